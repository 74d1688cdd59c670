// Template output: loading the /s template.
#include "picscribe.h"

#include "metadata.h"

#include <cstdint>
#include <cstring>

namespace {

// Buffer size used when the name after '@' starts with '-', because then no file size is taken.
constexpr std::int32_t kStdinTemplateMax = 10000;

// Allocates one extra byte for the terminating NUL. On failure, and also for INT32_MAX, it prints
// the error and returns nullptr.
char* allocate(std::int32_t size)
{
    // size + 1 must stay a 32-bit count for the reader.
    auto* buffer = size < INT32_MAX
                       ? static_cast<char*>(exif_malloc(static_cast<std::size_t>(size) + 1, "TM", __LINE__))
                       : nullptr;
    if (buffer == nullptr)
        exif_print_error("Error: Can't allocate %d bytes of memory for template\n", size);
    return buffer;
}

} // namespace

bool lister_load_template(const char* argument)
{
    lister_options& o = lister_options_record;
    // A second /s replaces the first.
    exif_mfree(o.template_text, "TM");
    o.template_text = nullptr;
    o.template_len = 0;

    char* buffer = nullptr;
    std::int32_t length = 0;
    if (argument[0] == '@') {
        const char* name = argument + 1;
        std::int32_t size = kStdinTemplateMax;
        if (name[0] != '-') {
            size = exif_file_size(name);
            if (size <= 0) {
                exif_print_error("Error: Can't determine size of template file '%s', or file is empty\n", name);
                return true;
            }
        }
        buffer = allocate(size);
        if (buffer == nullptr)
            return true;
        // The reader gets size + 1 bytes of room, and its returned count becomes the template
        // length.
        length = exif_read_list_file(name, buffer, size + 1);
    } else {
        length = static_cast<std::int32_t>(std::strlen(argument));
        buffer = allocate(length);
        if (buffer == nullptr)
            return true;
        // Copies the terminating NUL as well, which is what the extra byte was allocated for.
        std::memcpy(buffer, argument, static_cast<std::size_t>(length) + 1);
    }
    o.template_text = buffer;
    o.template_len = length;
    // Returns true on failure. An empty template counts as failure too, even though its buffer
    // stays stored in the options.
    return length == 0;
}

exif_error lister_print_template_file()
{
    const lister_options& o = lister_options_record;
    return exif_expand_template(o.template_text, o.template_len, EXIF_SECTION_FILE, nullptr, 0);
}
