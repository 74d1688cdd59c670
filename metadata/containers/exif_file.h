// Image files as files: opening with type detection, creating output files, and numbers and
// byte runs at file positions in either byte order. Everything goes through MFILE, so the same
// calls work on disk files and on memory images.
#pragma once

#include "exif_errors.h"
#include "exif_filetype.h"
#include "exif_fs.h"
#include "exif_memfile.h"

#include <cstdint>

// Bytes exif_open_image reads to recognise a file.
inline constexpr std::int32_t EXIF_OPEN_PROBE_BYTES = 50;

// Opens `path` with the stdio `mode` and identifies it; 0, 1 (cannot open) or 49 (not an image,
// handle closed). On success the handle stands at offset 0.
exif_error exif_open_image(const char* path, const char* mode, exif_file_type* type_out, MFILE** handle_out);
// Creates `path` ("wb+", but never through a symbolic link nor over anything but a regular
// file: mfopen_output); a JPEG gets its start-of-image marker. 0, 1 or a write status. On 1
// errno tells why (exif_fs_strerror gives its text).
exif_error exif_create_image(const char* path, exif_file_type type, MFILE** handle_out);
void exif_close_file(MFILE* handle);

// An extracted file, written under a temporary name in the folder of its own name and renamed
// over that name only when complete. A file already under the name is replaced, never written
// through, so that every other name (hard link) of it keeps its contents; a write that fails
// leaves nothing behind and the name as it was.
class exif_output_file {
public:
    exif_output_file() = default;
    ~exif_output_file(); // an output never placed is closed and removed
    exif_output_file(const exif_output_file&) = delete;
    exif_output_file& operator=(const exif_output_file&) = delete;

    // Creates the temporary file for `name` as exif_create_image creates a file (a JPEG gets its
    // start marker, a failed open is reported under `name`): 0, 1 (errno tells why) or a write
    // status.
    exif_error create(const char* name, exif_file_type type);
    MFILE* get() const { return handle_; }
    // Closes the file and renames it to its name: 0, 12 when the close failed (the last writes
    // lost) or 1 when the rename failed; on failure errno tells why and the file is removed.
    exif_error place();

private:
    void discard();
    char name_[EXIF_PATH_MAX] = {};
    char temp_[EXIF_PATH_MAX] = {};
    MFILE* handle_ = nullptr;
    bool temp_exists_ = false;
};

// Reads up to `count` bytes at `offset` (how many into read_out, which may be null);
// 0, 10 (seek), 11 (I/O error) or 8 (fewer bytes).
exif_error exif_file_read_at(MFILE* handle, std::int32_t count, std::int32_t offset, void* buffer,
                             std::int32_t* read_out);
exif_error exif_file_seek(MFILE* handle, std::int32_t offset);
std::int32_t exif_file_tell(MFILE* handle);
// Positions a JPEG on its first marker after FF D8; any other type ends the process (-1).
exif_error seek_to_first_mark(MFILE* handle, exif_file_type type);

// Numbers at the current position; big_endian 1 for most significant byte first.
exif_error exif_file_put16(MFILE* handle, std::uint16_t value, std::uint8_t big_endian);
exif_error exif_file_put32(MFILE* handle, std::uint32_t value, std::uint8_t big_endian);
exif_error exif_file_get16(MFILE* handle, std::uint16_t* out, std::uint8_t big_endian);
exif_error exif_file_get32(MFILE* handle, std::uint32_t* out, std::uint8_t big_endian);
// The same at a file offset; any failure gives 10.
exif_error exif_file_put16_at(MFILE* handle, std::int32_t offset, std::uint8_t big_endian, std::uint16_t value);
exif_error exif_file_put32_at(MFILE* handle, std::int32_t offset, std::uint8_t big_endian, std::uint32_t value);
exif_error exif_file_get16_at(MFILE* handle, std::int32_t offset, std::uint8_t big_endian, std::uint16_t* out);
exif_error exif_file_get32_at(MFILE* handle, std::int32_t offset, std::uint8_t big_endian, std::uint32_t* out);
