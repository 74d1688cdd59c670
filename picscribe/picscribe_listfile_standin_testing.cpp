// Stand-in for the library's list-file reader until it lands: no code-page conversion,
// the CR of every CR LF pair dropped, "-..." reads standard input.
#include "exif_list.h"

#include "exif_memfile.h"
#include "exif_msg.h"

#include <cerrno>
#include <cstring>

std::int32_t exif_read_list_file(const char* path, char* buffer, std::int32_t size)
{
    if (size <= 0)
        return 0;
    buffer[0] = '\0';
    const bool from_stdin = path[0] == '-';
    MFILE* file = from_stdin ? mfopen_stdin() : mfopen(path, "rb");
    if (file == nullptr) {
        exif_print_error("Error: Can't open file list file %s: %s\n", path, std::strerror(errno));
        return 0;
    }
    const std::size_t got = mfread(buffer, 1, static_cast<std::size_t>(size - 1), file);
    mfclose(file); // frees the handle; standard input itself stays open
    std::size_t out = 0;
    for (std::size_t i = 0; i < got; ++i)
        if (!(buffer[i] == '\r' && i + 1 < got && buffer[i + 1] == '\n'))
            buffer[out++] = buffer[i];
    buffer[out] = '\0';
    return static_cast<std::int32_t>(out);
}
