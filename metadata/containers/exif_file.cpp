/*
 * Reads, writes and positions image files through MFILE handles, which the tests use both for disk
 * files and for memory blocks. exif_open_image opens a path, reads a fixed-size probe from offset
 * 0, matches it against the signature table and seeks back to 0 before handing the handle out.
 * exif_create_image and exif_output_file::create both end in start_output, which reports a failed
 * open or, for JPEG, writes the start-of-image marker. exif_output_file writes under a temporary
 * name in the target's folder and renames it over the target in place(); discard() closes and
 * removes that file on each failure path and in the destructor. The number helpers encode and
 * decode 16- and 32-bit values in either byte order, and the _at forms seek first.
 */
#include "exif_file.h"

#include "exif_buf.h"
#include "exif_fs.h"
#include "exif_msg.h"
#include "exif_segments.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Emits the low n bytes of value, least significant first: little-endian stores them from out[0]
// upward, big-endian from out[n-1] downward, so 0x1234 with n 2 gives 12 34 big-endian and 34 12
// little-endian.
void encode(std::uint8_t* out, std::uint32_t value, int n, bool big_endian)
{
    for (int i = 0; i < n; ++i) {
        out[big_endian ? n - 1 - i : i] = static_cast<std::uint8_t>(value & 0xFF);
        value >>= 8;
    }
}

// Shifts bytes in most significant first: big-endian walks in[0] to in[n-1], little-endian walks
// from in[n-1] down, so bytes 34 12 read little-endian give 0x1234.
std::uint32_t decode(const std::uint8_t* in, int n, bool big_endian)
{
    std::uint32_t value = 0;
    for (int i = 0; i < n; ++i)
        value = (value << 8) | in[big_endian ? i : n - 1 - i];
    return value;
}

exif_error write_number(MFILE* handle, std::uint32_t value, int n, std::uint8_t big_endian,
                        const char* truncated_text)
{
    // Callers pass n as 2 or 4, so four bytes hold either width.
    std::uint8_t bytes[4];
    encode(bytes, value, n, big_endian != 0);
    // One element of n bytes: a memory block too small for it gets no partial number.
    if (mfwrite(bytes, static_cast<std::size_t>(n), 1, handle) == 1)
        return EXIF_OK;
    // A short write with the stream's error indicator set is an I/O failure reported with errno's
    // text; without it the memory block ran out of room and the caller's truncation message is
    // printed.
    if (mferror(handle) != 0)
        exif_print_error("Error: Can't write to file: %s\n", std::strerror(errno));
    else
        exif_print_error("%s", truncated_text);
    return EXIF_ERR_WRITE;
}

exif_error read_number(MFILE* handle, std::uint32_t* out, int n, std::uint8_t big_endian)
{
    std::uint8_t bytes[4];
    // Read as n one-byte items so got counts a partial read: three of four bytes gives got 3,
    // which fails the test below.
    const std::size_t got = mfread(bytes, 1, static_cast<std::size_t>(n), handle);
    if (got == static_cast<std::size_t>(n)) {
        *out = decode(bytes, n, big_endian != 0);
        return EXIF_OK;
    }
    *out = 0;
    if (mferror(handle) != 0) {
        exif_print_error("Error: Can't read file: %s\n", std::strerror(errno));
        return EXIF_ERR_READ;
    }
    // A short read without the error indicator prints nothing, unlike a write that falls short.
    return EXIF_ERR_END_OF_BUFFER;
}

} // namespace

exif_error exif_open_image(const char* path, const char* mode, exif_file_type* type_out, MFILE** handle_out)
{
    *type_out = EXIF_FILE_UNKNOWN;
    *handle_out = nullptr;
    MFILE* handle = mfopen(path, mode);
    if (handle == nullptr) {
        exif_print_error("Error: Can't open file %s: %s\n", path, std::strerror(errno));
        return EXIF_ERR_OPEN;
    }
    // A file shorter than the probe makes the read return end-of-buffer, so it is refused as not
    // an image even when its first bytes match a signature.
    std::uint8_t probe[EXIF_OPEN_PROBE_BYTES];
    std::int32_t got = 0;
    if (exif_file_read_at(handle, EXIF_OPEN_PROBE_BYTES, 0, probe, &got) != EXIF_OK) {
        exif_close_file(handle);
        return EXIF_ERR_NOT_IMAGE;
    }
    exif_buf buf{};
    // The buffer covers only the `got` bytes actually read.
    exif_buf_init(&buf, nullptr, probe, got, 0);
    const exif_file_type type = exif_identify_file_type(&buf);
    if (type == EXIF_FILE_UNKNOWN) {
        exif_close_file(handle);
        return EXIF_ERR_NOT_IMAGE;
    }
    // The probe read left the position at the probe's end; identification works on the copy, so
    // the handle must be moved back to 0 separately.
    const exif_error status = exif_file_seek(handle, 0);
    if (status != EXIF_OK) {
        // Not handed out: a caller that sees a failure has nothing to close.
        exif_close_file(handle);
        return status;
    }
    *type_out = type;
    *handle_out = handle;
    return EXIF_OK;
}

namespace {

// A new output as its type begins, or the failure (`error`) to open it reported under `name`:
// 0, 1 (errno tells why) or a write status.
exif_error start_output(MFILE* handle, int error, const char* name, exif_file_type type)
{
    // The open's error code arrives as an argument captured straight after the open, since the
    // message printing can overwrite errno before it is restored below.
    if (handle == nullptr) {
        exif_print_error("Error: Can't open file %s: %s\n", name, exif_fs_strerror(error));
        errno = error; // for the caller's own message
        return EXIF_ERR_OPEN;
    }
    // The marker FF D8 is written big-endian; every other type starts with an empty file.
    if (type == EXIF_FILE_JPEG)
        return exif_file_put16(handle, EXIF_MARKER_SOI, 1);
    return EXIF_OK;
}

} // namespace

exif_error exif_create_image(const char* path, exif_file_type type, MFILE** handle_out)
{
    MFILE* handle = mfopen_output(path);
    // Captured before any other call can change errno.
    const int error = errno;
    // The out-parameter is set only on success; on failure it keeps the caller's value.
    if (handle != nullptr)
        *handle_out = handle;
    return start_output(handle, error, path, type);
}

namespace {

// Where a name's folder part ends: just past its last separator (0 for a bare name).
std::size_t folder_length(const char* name)
{
    // Records the index just past the last separator: "sub/out.jpg" gives 4, so the temporary file
    // goes into "sub/"; where drives exist, "C:x.jpg" gives 2.
    std::size_t length = 0;
    for (std::size_t i = 0; name[i] != '\0'; ++i) {
        const char c = name[i];
        if (c == '/' || c == EXIF_PATH_SEP || (EXIF_PATH_HAS_DRIVES && c == ':'))
            length = i + 1;
    }
    return length;
}

} // namespace

exif_output_file::~exif_output_file() { discard(); }

void exif_output_file::discard()
{
    // Closes before removing, since the temporary file is still open; the flags are cleared so a
    // second call does nothing.
    if (handle_ != nullptr)
        exif_close_file(handle_);
    handle_ = nullptr;
    if (temp_exists_)
        std::remove(temp_);
    temp_exists_ = false;
}

exif_error exif_output_file::create(const char* name, exif_file_type type)
{
    // A repeated create first drops any output that was never placed.
    discard();
    const std::size_t name_length = std::strlen(name);
    const std::size_t folder = folder_length(name);
    int error = 0;
    // The name must fit together with its terminator; a length equal to the array size leaves no
    // room for it.
    if (name_length >= sizeof name_) {
        error = ENAMETOOLONG;
    } else {
        std::memcpy(name_, name, name_length + 1);
        // A read-only file keeps its contents, as it did when outputs were written in place.
        error = exif_fs_may_replace(name);
    }
    if (error == 0) {
        // The process id keeps runs apart; a name that is taken (by a run that was stopped, or
        // anything else) is passed over, never opened.
        for (std::uint32_t attempt = 0; attempt < 100; ++attempt) {
            // Room is counted from the folder prefix, and snprintf's return is checked against it,
            // so a name that would not fit is reported as too long rather than truncated.
            const int room = static_cast<int>(sizeof temp_ - folder);
            const int written = std::snprintf(temp_ + folder, static_cast<std::size_t>(room), "picscribe-%lx-%lu.tmp",
                                              static_cast<unsigned long>(exif_fs_process_id()),
                                              static_cast<unsigned long>(attempt));
            if (written < 0 || written >= room) {
                error = ENAMETOOLONG;
                break;
            }
            // The folder prefix is copied without a terminator, joining directly onto the
            // generated name already written after it.
            std::memcpy(temp_, name, folder);
            // Cleared so the errno read after a failed open comes from that open.
            errno = 0;
            handle_ = mfopen_new(temp_);
            error = handle_ == nullptr ? errno : 0;
            if (error != EEXIST)
                break;
        }
    }
    // Set only when the open succeeded, so a failed create leaves nothing for discard() to remove.
    temp_exists_ = handle_ != nullptr;
    return start_output(handle_, error, name, type);
}

exif_error exif_output_file::place()
{
    // Cleared before closing so that discard() on the failure path does not close the same handle
    // twice.
    MFILE* handle = handle_;
    handle_ = nullptr;
    errno = 0;
    if (mfclose(handle) != 0) {
        // Saved because discard() calls close and remove, which can change errno.
        const int error = errno;
        discard();
        errno = error;
        return EXIF_ERR_WRITE;
    }
    const int error = exif_fs_replace(temp_, name_);
    if (error != 0) {
        discard();
        errno = error;
        return EXIF_ERR_OPEN;
    }
    // After the rename the temporary name no longer exists, so the destructor's discard() removes
    // nothing.
    temp_exists_ = false;
    return EXIF_OK;
}

void exif_close_file(MFILE* handle)
{
    // A null handle is accepted so callers can close unconditionally; a failed close is only
    // reported.
    if (handle != nullptr && mfclose(handle) != 0)
        exif_print_error("Error closing file: %s\n", std::strerror(errno));
}

exif_error exif_file_read_at(MFILE* handle, std::int32_t count, std::int32_t offset, void* buffer,
                             std::int32_t* read_out)
{
    std::int32_t unused = 0;
    if (read_out == nullptr)
        read_out = &unused;
    *read_out = 0;
    // The seek happens even when count is 0 or less, so such a call still positions the handle.
    if (exif_file_seek(handle, offset) != EXIF_OK)
        return EXIF_ERR_SEEK;
    if (count <= 0)
        return EXIF_OK;
    const std::size_t got = mfread(buffer, 1, static_cast<std::size_t>(count), handle);
    *read_out = static_cast<std::int32_t>(got);
    // Only a read of nothing with the error indicator set counts as an I/O error; a partial read
    // falls through to end-of-buffer without a message.
    if (got == 0 && mferror(handle) != 0) {
        exif_print_error("Error: Can't read file: %s\n", std::strerror(errno));
        return EXIF_ERR_READ;
    }
    // Example: 16 bytes at offset 10 of a 20-byte image reads 10, sets read_out to 10 and returns
    // end-of-buffer.
    if (got < static_cast<std::size_t>(count))
        return EXIF_ERR_END_OF_BUFFER;
    return EXIF_OK;
}

exif_error exif_file_seek(MFILE* handle, std::int32_t offset)
{
    return mfseek(handle, offset, EXIF_SEEK_SET) == 0 ? EXIF_OK : EXIF_ERR_SEEK;
}

std::int32_t exif_file_tell(MFILE* handle)
{
    const std::int32_t at = mftell(handle);
    // A negative position is reported but still returned, so callers must check it themselves.
    if (at < 0)
        exif_print_error("Can't determine current file offset: %s\n", std::strerror(errno));
    return at;
}

exif_error seek_to_first_mark(MFILE* handle, exif_file_type type)
{
    if (type != EXIF_FILE_JPEG) {
        // Only the JPEG segment walk calls this; anything else is a programming error.
        exif_print_error("Internal Error: Unexpected file type %d in seek_to_first_mark\n", type);
        // The queued messages are flushed so the report is out before the process ends.
        exif_flush_messages();
        std::exit(-1);
    }
    // Offset 2 is just past the two-byte start-of-image marker FF D8.
    return exif_file_seek(handle, 2);
}

exif_error exif_file_put16(MFILE* handle, std::uint16_t value, std::uint8_t big_endian)
{
    return write_number(handle, value, 2, big_endian, "Error: Data truncated in file write\n");
}

exif_error exif_file_put32(MFILE* handle, std::uint32_t value, std::uint8_t big_endian)
{
    return write_number(handle, value, 4, big_endian, "Error: Data truncated if file write\n");
}

exif_error exif_file_get16(MFILE* handle, std::uint16_t* out, std::uint8_t big_endian)
{
    std::uint32_t value = 0;
    const exif_error status = read_number(handle, &value, 2, big_endian);
    *out = static_cast<std::uint16_t>(value);
    return status;
}

exif_error exif_file_get32(MFILE* handle, std::uint32_t* out, std::uint8_t big_endian)
{
    return read_number(handle, out, 4, big_endian);
}

exif_error exif_file_put16_at(MFILE* handle, std::int32_t offset, std::uint8_t big_endian, std::uint16_t value)
{
    // A failed write still prints its own message before its status is folded into the seek code.
    if (exif_file_seek(handle, offset) != EXIF_OK || exif_file_put16(handle, value, big_endian) != EXIF_OK)
        return EXIF_ERR_SEEK;
    return EXIF_OK;
}

exif_error exif_file_put32_at(MFILE* handle, std::int32_t offset, std::uint8_t big_endian, std::uint32_t value)
{
    if (exif_file_seek(handle, offset) != EXIF_OK || exif_file_put32(handle, value, big_endian) != EXIF_OK)
        return EXIF_ERR_SEEK;
    return EXIF_OK;
}

exif_error exif_file_get16_at(MFILE* handle, std::int32_t offset, std::uint8_t big_endian, std::uint16_t* out)
{
    if (exif_file_seek(handle, offset) != EXIF_OK) {
        *out = 0;
        return EXIF_ERR_SEEK;
    }
    return exif_file_get16(handle, out, big_endian) == EXIF_OK ? EXIF_OK : EXIF_ERR_SEEK;
}

exif_error exif_file_get32_at(MFILE* handle, std::int32_t offset, std::uint8_t big_endian, std::uint32_t* out)
{
    if (exif_file_seek(handle, offset) != EXIF_OK) {
        *out = 0;
        return EXIF_ERR_SEEK;
    }
    return exif_file_get32(handle, out, big_endian) == EXIF_OK ? EXIF_OK : EXIF_ERR_SEEK;
}
