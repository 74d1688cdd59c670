// Windows: the UTF-16 arguments of wmain converted to the command code page and back.
#include "exif_getopt.h"

#include "exif_charset.h"
#include "exif_getopt_internal.h"
#include "exif_settings.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <vector>

namespace {

constexpr char kConversionFailure[] = "argv conversion failure";
// Every argument gets room for the failure text at least.
constexpr std::size_t kMinArgRoom = sizeof kConversionFailure;

std::int32_t utf16_bytes(const wchar_t* text)
{
    return text != nullptr ? static_cast<std::int32_t>(std::wcslen(text) * 2) : 0;
}

std::size_t block_capacity(void* block)
{
    return static_cast<std::size_t>(exif_mem_header_of(block)->total_size) - sizeof(exif_alloc_header);
}

// Converts each argument into its own slot of the block, one after the other; `convert` gives
// false for a failed conversion, which leaves the fixed failure text.
template <typename Convert>
void fill_slots(std::int32_t argc, char** array, const std::vector<std::size_t>& rooms, Convert convert)
{
    char* p = array[0];
    for (std::int32_t i = 0; i < argc; ++i) {
        const std::size_t room = rooms[static_cast<std::size_t>(i)];
        if (!convert(i, p, static_cast<std::int32_t>(room)))
            std::memcpy(p, kConversionFailure, sizeof kConversionFailure);
        array[i] = p;
        p += room;
    }
}

std::size_t sum(const std::vector<std::size_t>& rooms)
{
    std::size_t total = 0;
    for (std::size_t r : rooms)
        total += r;
    return total;
}

} // namespace

void exif_argv_from_wide(std::int32_t argc, exif_main_char* const* wide, char*** narrow)
{
    const exif_codepage cp = exif_settings_ptr->cs_command;
    std::vector<std::size_t> rooms(static_cast<std::size_t>(std::max(argc, 0)));
    for (std::int32_t i = 0; i < argc; ++i) {
        const std::int32_t need = wide[i] != nullptr ? charset_wide_to_cmd_length(wide[i], -1, cp) : 1;
        rooms[static_cast<std::size_t>(i)] = std::max(static_cast<std::size_t>(std::max(need, 1)), kMinArgRoom);
    }
    const std::size_t total = sum(rooms);
    char** array = *narrow;
    if (array == nullptr) {
        array = exif_argv_alloc<char>(argc, total, __LINE__);
    } else if (total > block_capacity(array[0])) {
        // The texts grew: a new block under the same array. No text pointer is kept across this.
        char* block = exif_argv_alloc_block<char>(total, __LINE__);
        exif_mfree(array[0], "AV");
        array[0] = block;
    }
    fill_slots(argc, array, rooms, [wide](std::int32_t i, char* dst, std::int32_t room) {
        const std::int32_t bytes = utf16_bytes(wide[i]);
        const std::int32_t result = charset_wide_to_cmd(wide[i], bytes, dst, room);
        return bytes == 0 || result > 1;
    });
    *narrow = array;
}

void exif_argv_to_wide(std::int32_t argc, char* const* narrow, exif_main_char*** wide)
{
    std::size_t units = 0;
    for (std::int32_t i = 0; i < argc; ++i)
        units += (narrow[i] != nullptr ? std::strlen(narrow[i]) : 0) + 1;
    wchar_t** array = exif_argv_alloc<wchar_t>(argc, units, __LINE__);
    wchar_t* p = array[0];
    for (std::int32_t i = 0; i < argc; ++i) {
        const std::size_t length = narrow[i] != nullptr ? std::strlen(narrow[i]) : 0;
        // One ANSI byte never gives more than one UTF-16 unit; the last unit is the terminator.
        const std::int32_t bytes = length > 0 ? charset_ansi_to_wide(narrow[i], static_cast<std::int32_t>(length), p,
                                                                      static_cast<std::int32_t>(length * 2))
                                              : 0;
        p[bytes > 0 ? bytes / 2 : 0] = L'\0';
        array[i] = p;
        p += length + 1;
    }
    *wide = array;
}

void exif_normalise_wide_argv(std::int32_t argc, exif_main_char* const* wide, exif_main_char*** out)
{
    const exif_codepage saved = exif_settings_ptr->cs_command;
    exif_codepage oem = 0;
    if (!charset_parse("OEM", &oem)) {
        exif_print_error("Fatal Error: Can't convert default fileout code page to numeric value.\n");
        exif_flush_messages();
        std::exit(-1);
    }
    exif_settings_ptr->cs_command = oem;
    char** oem_text = nullptr;
    exif_argv_from_wide(argc, wide, &oem_text);
    // The OEM bytes read as ANSI: what an ANSI editor wrote into the batch file.
    exif_argv_to_wide(argc, oem_text, out);
    exif_free_argv(oem_text);
    exif_settings_ptr->cs_command = saved;
}

void exif_convert_argv(std::int32_t argc, char** ansi, char*** converted)
{
    if (*converted != nullptr && *converted != ansi)
        exif_free_argv(*converted);
    if (charset_cmd_is_acp()) {
        *converted = ansi;
        return;
    }
    // An ANSI character takes at most three bytes in any command code page (UTF-8 included).
    std::vector<std::size_t> rooms(static_cast<std::size_t>(std::max(argc, 0)));
    for (std::int32_t i = 0; i < argc; ++i) {
        const std::size_t length = ansi[i] != nullptr ? std::strlen(ansi[i]) : 0;
        rooms[static_cast<std::size_t>(i)] = std::max(length * 3 + 1, kMinArgRoom);
    }
    char** array = exif_argv_alloc<char>(argc, sum(rooms), __LINE__);
    fill_slots(argc, array, rooms, [ansi](std::int32_t i, char* dst, std::int32_t room) {
        const std::int32_t length = ansi[i] != nullptr ? static_cast<std::int32_t>(std::strlen(ansi[i])) : 0;
        if (length == 0) {
            dst[0] = '\0';
            return true;
        }
        return charset_ansi_to_cmd(ansi[i], length, dst, room) > 1;
    });
    *converted = array;
}

void exif_free_argv(wchar_t** vector)
{
    if (vector == nullptr)
        return;
    exif_mfree(vector[0], "AV");
    exif_mfree(vector, "AA");
}
