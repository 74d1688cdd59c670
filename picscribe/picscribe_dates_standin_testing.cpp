// Test-only stand-ins for two template-language calls that have not landed in the library:
// the date split leaves the parts as the test set them, and a name template comes back
// unexpanded. The tests of values that need the real ones wait for them.
#include "exif_image.h"
#include "exif_template.h"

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
