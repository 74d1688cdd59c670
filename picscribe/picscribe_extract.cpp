// Thumbnail and FlashPix audio extraction: the bytes the reader located, copied into a file of
// their own whose name comes from a template.
#include "picscribe_extract.h"

#include "metadata.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

// The text for a failed file step: the system's where the step failed in a system call,
// otherwise the status's own (a short read sets no errno).
const char* failure_text(exif_error status, int saved_errno)
{
    const bool system = status == EXIF_ERR_OPEN || status == EXIF_ERR_READ || status == EXIF_ERR_WRITE ||
                        status == EXIF_ERR_SEEK;
    return system && saved_errno != 0 ? exif_fs_strerror(saved_errno) : exif_strerror(status);
}

class Source {
public:
    ~Source() { exif_close_file(handle_); }
    MFILE** slot() { return &handle_; }
    MFILE* get() const { return handle_; }

private:
    MFILE* handle_ = nullptr;
};

// Expands the template into `name` and makes sure writing it loses nothing: false (after the
// create-failure message) when the name did not fit, is a symbolic link, an input of the run or
// no regular file.
bool output_name(const char* templ, std::int32_t length, const char* source, const char* message,
                 char (&name)[EXIF_PATH_MAX])
{
    const char* reason = nullptr;
    if (exif_expand_filename(templ, length, name, static_cast<std::uint16_t>(sizeof name)) != EXIF_OK)
        reason = std::strerror(ENAMETOOLONG);
    else
        exif_output_refused(name, source, &reason);
    if (reason == nullptr)
        return true;
    exif_print_error(message, name, reason);
    return false;
}

// Creates the new file (under its temporary name); false after the message.
bool create(const char* name, exif_file_type type, const char* message, exif_output_file& file)
{
    errno = 0;
    const exif_error status = file.create(name, type);
    if (status == EXIF_OK)
        return true;
    exif_print_error(message, name, failure_text(status, errno));
    return false;
}

// Puts the finished file in place: 0, or the failed step's status after the message
// (`create_message` when the rename failed, `write_message` naming the source when the last
// writes did).
exif_error place(exif_output_file& file, const char* name, const char* create_message, const char* write_message,
                 const char* source)
{
    const exif_error status = file.place();
    if (status == EXIF_OK)
        return status;
    const char* reason = exif_fs_strerror(errno);
    if (status == EXIF_ERR_WRITE)
        exif_print_error(write_message, source, reason);
    else
        exif_print_error(create_message, name, reason);
    return status;
}

} // namespace

exif_error lister_extract_thumbnail(const exif_image* image, exif_created_list* created)
{
    if (image->thumb_offset == 0 || image->thumb_length <= 0) {
        exif_print_warning("Warning: File %s does not contain a thumbnail image\n", image->full_path);
        return EXIF_ERR_NO_THUMBNAIL;
    }
    // The location comes from the file's own data: it must lie inside the file.
    exif_fs_status status_of_image{};
    const int stat_error = exif_fs_stat(image->file_name, &status_of_image);
    if (stat_error != 0) {
        exif_print_error("Error: Can't open image file %s: %s\n", image->file_name, std::strerror(stat_error));
        return EXIF_ERR_OPEN;
    }
    const std::int64_t offset = image->thumb_offset;
    const std::int64_t length = image->thumb_length;
    if (offset <= 0 || offset >= status_of_image.size || length > status_of_image.size - offset ||
        offset + length > INT32_MAX) {
        exif_print_error("Error: Can't extract thumbnail from %s: %s\n", image->file_name,
                         exif_strerror(EXIF_ERR_END_OF_BUFFER));
        return EXIF_ERR_END_OF_BUFFER;
    }

    const exif_settings& s = *exif_settings_ptr;
    char name[EXIF_PATH_MAX];
    static constexpr char kCreateFailed[] = "Error: Can't create thumbnail file %s: %s\n";
    if (!output_name(s.thumb_template, s.thumb_template_len, image->file_name, kCreateFailed, name))
        return EXIF_ERR_OPEN;
    exif_output_file out;
    if (!create(name, EXIF_FILE_JPEG, kCreateFailed, out))
        return EXIF_ERR_OPEN;
    exif_created_list_add(created, name);

    Source in;
    exif_file_type type = EXIF_FILE_UNKNOWN;
    errno = 0;
    exif_error status = exif_open_image(image->file_name, "rb", &type, in.slot());
    if (status != EXIF_OK) {
        exif_print_error("Error: Can't open image file %s: %s\n", image->file_name, failure_text(status, errno));
        return status;
    }
    // Over the start marker written at creation: the file holds exactly the embedded bytes.
    errno = 0;
    status = exif_copy_range(in.get(), static_cast<std::int32_t>(offset), out.get(), 0,
                             static_cast<std::int32_t>(length));
    if (status != EXIF_OK) {
        exif_print_error("Error: Can't extract thumbnail from %s: %s\n", image->file_name,
                         failure_text(status, errno));
        return status;
    }
    status = place(out, name, kCreateFailed, "Error: Can't extract thumbnail from %s: %s\n", image->file_name);
    if (status != EXIF_OK)
        return status;
    exif_print_out("Thumbnail extracted from %s into %s\n", image->full_path, name);
    return EXIF_OK;
}

exif_error lister_extract_audio(const exif_image* image)
{
    const exif_block_info& b = image->blocks;
    if (b.audio_offset == 0) {
        exif_print_warning("Warning: File %s does not contain FlashPix Audio data\n", image->full_path);
        return EXIF_ERR_NO_AUDIO;
    }
    const exif_settings& s = *exif_settings_ptr;
    char name[EXIF_PATH_MAX];
    static constexpr char kCreateFailed[] = "Error: Can't create audio file %s: %s\n";
    if (!output_name(s.audio_template, s.audio_template_len, image->file_name, kCreateFailed, name))
        return EXIF_ERR_OPEN;
    // Not a created file: a walk passes a WAVE file over anyway.
    exif_output_file out;
    if (!create(name, EXIF_FILE_WAVE, kCreateFailed, out))
        return EXIF_ERR_OPEN;

    Source in;
    exif_file_type type = EXIF_FILE_UNKNOWN;
    errno = 0;
    exif_error status = exif_open_image(image->file_name, "rb", &type, in.slot());
    if (status != EXIF_OK) {
        exif_print_error("Error: Can't open JPEG file %s: %s\n", image->file_name, failure_text(status, errno));
        return status;
    }
    // A located first chunk holds at least "RIFF" .. "WAVE"; count 0 would copy to the end.
    if (b.audio_length > 0) {
        errno = 0;
        status = exif_copy_range(in.get(), b.audio_offset, out.get(), 0, b.audio_length);
        if (status != EXIF_OK) {
            exif_print_error("Error: Can't extract audio stream from %s: %s\n", image->file_name,
                             failure_text(status, errno));
            return status;
        }
    }
    errno = 0;
    status = exif_extract_audio(in.get(), out.get(), b.audio_index, b.audio_next);
    if (status != EXIF_OK) {
        exif_print_error("Error: Can't extract complete audio stream from %s: %s\n", image->file_name,
                         failure_text(status, errno));
        return status;
    }
    status = place(out, name, kCreateFailed, "Error: Can't extract audio stream from %s: %s\n", image->file_name);
    if (status != EXIF_OK)
        return status;
    exif_print_out("Audio stream extracted from %s into %s\n", image->full_path, name);
    return EXIF_OK;
}
