// Stand-ins for the template-language calls that have not landed in the library. The program
// refuses list and template output until they do, so only the tests reach them: the date
// split leaves the parts as the test set them, a name template comes back unexpanded, and a
// template expands to nothing.
#include "exif_image.h"
#include "exif_template.h"
#include "picscribe_pending.h"

#include <algorithm>
#include <cstring>

void exif_split_date_taken(exif_image& /*image*/) {}

exif_error exif_expand_filename(const char* text, std::int32_t length, char* buffer, std::uint16_t capacity)
{
    if (capacity == 0)
        return EXIF_ERR_TEXT_TOO_LONG;
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(length), capacity - 1u);
    std::memcpy(buffer, text, n);
    buffer[n] = '\0';
    return EXIF_OK;
}

exif_error exif_expand_template(const char* /*text*/, std::int32_t /*length*/, std::uint16_t /*section*/,
                                char* buffer, std::uint16_t capacity)
{
    if (buffer != nullptr && capacity > 0)
        buffer[0] = '\0';
    return EXIF_ERR_NO_NICKNAMES;
}
