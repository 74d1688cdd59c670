// Exclusive file creation on Windows.
#include "make_samples.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

// Creates the file only if it does not already exist, in binary mode, and returns 0 on success or
// an errno value on failure.
int make_samples_create_new(const std::filesystem::path& path, const std::string& bytes)
{
    const int fd = ::_wopen(path.wstring().c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0)
        return errno;
    std::size_t done = 0;
    while (done < bytes.size()) {
        // Writes at most 1 MiB per call so that each chunk fits the unsigned count that _write
        // takes.
        const std::size_t chunk = std::min<std::size_t>(bytes.size() - done, 1u << 20);
        const int n = ::_write(fd, bytes.data() + done, static_cast<unsigned>(chunk));
        if (n <= 0) {
            // A write of zero bytes makes no progress, so it is reported as EIO instead of looping
            // forever.
            const int error = n < 0 ? errno : EIO;
            ::_close(fd);
            return error;
        }
        done += static_cast<std::size_t>(n);
    }
    // A failing close still counts as an error, because data may not have reached the file.
    return ::_close(fd) == 0 ? 0 : errno;
}
