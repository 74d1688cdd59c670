// libFuzzer entry: the list tokenizer (field lists, code-page lists, NAME=VALUE lists). The first
// two bytes are the quote and separator characters; each reader runs over its own copy, as the
// tokenizer unescapes quoted values in place.
#include "fuzz_support.h"

#include "exif_list.h"

#include <vector>

namespace {

// The copy ends in a NUL, but each reader's end pointer stops before it, at the input's own size.
std::vector<char> copy_of(const std::uint8_t* data, std::size_t size)
{
    std::vector<char> text(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size);
    text.push_back('\0');
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Two bytes are needed for the quote and separator characters; longer inputs are skipped to
    // keep each run short.
    if (size < 2 || size > 0x10000)
        return 0;
    quindle_fuzz::prepare();
    const char quote = static_cast<char>(data[0]);
    const char separator = static_cast<char>(data[1]);
    data += 2;
    size -= 2;

    {
        std::vector<char> text = copy_of(data, size);
        char* cursor = text.data();
        char* end = text.data() + size;
        // One byte more than the limit given to the tokenizer, for the terminating NUL.
        char out[EXIF_LIST_VALUE_MAX + 1];
        // Each reader starts from a fresh tokenizer state with the same quote and separator.
        exif_list_reset(quote, separator);
        while (exif_list_next_token(&cursor, end, out, EXIF_LIST_VALUE_MAX) != EXIF_LIST_END) {
        }
    }
    {
        std::vector<char> text = copy_of(data, size);
        char* cursor = text.data();
        char* end = text.data() + size;
        exif_list_reset(quote, separator);
        // Names are read until an empty one comes back.
        while (exif_list_next_name(&cursor, end, quote)[0] != '\0') {
        }
    }
    {
        std::vector<char> text = copy_of(data, size);
        char* cursor = text.data();
        char* end = text.data() + size;
        char* name = nullptr;
        char* value = nullptr;
        exif_list_reset(quote, separator);
        // Pairs are read until neither a name nor a value is returned.
        do
            exif_list_next_pair(&cursor, end, &name, &value, quote);
        while (name != nullptr || value != nullptr);
    }
    {
        std::vector<char> text = copy_of(data, size);
        char* cursor = text.data();
        char* end = text.data() + size;
        char value[EXIF_LIST_VALUE_MAX + 1];
        exif_list_reset(quote, separator);
        // Values are read until the reader returns 0.
        while (exif_list_next_value(&cursor, end, value, EXIF_LIST_VALUE_MAX, quote, separator) != 0) {
        }
    }
    return 0;
}
