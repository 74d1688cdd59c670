// Exclusive file creation on Linux.
#include "make_samples.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

int make_samples_create_new(const std::filesystem::path& path, const std::string& bytes)
{
    // O_EXCL makes open fail when the file already exists, so an existing file is never touched.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno;
    std::size_t done = 0;
    // write may accept fewer bytes than asked, so the loop resumes. EINTR is retried, and a
    // zero-byte write is reported as EIO.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : EIO;
            ::close(fd);
            return error;
        }
        done += static_cast<std::size_t>(n);
    }
    return ::close(fd) == 0 ? 0 : errno;
}
