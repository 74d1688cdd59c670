// Linux side of the platform layer.
#include "exif_win.h"

#include <unicode/ucnv.h>

#include <langinfo.h>
#include <locale.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------------------------
// Code pages, through ICU
// ---------------------------------------------------------------------------------------------

namespace {

struct ConverterClose {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterClose>;

struct OpenConverter {
    exif_codepage cp;
    ConverterPtr conv; // null: the code page cannot be opened
    bool ascii_straight; // 0x00-0x7F map to U+0000-U+007F without asking ICU
    bool utf8;           // ASCII is itself in UTF-8, though it is no single-byte page
};

// What ACP, OEM and THREAD_ACP stand for; UTF-8 until the locale has been read.
std::string locale_code_set = "UTF-8";
std::vector<OpenConverter> open_converters;

// Windows refuses code pages such as 1200 (UTF-16) for byte text; ICU would open them.
ConverterPtr open_by_name(const std::string& name)
{
    UErrorCode e = U_ZERO_ERROR;
    ConverterPtr c(ucnv_open(name.c_str(), &e));
    // Aliases such as windows-1252 give U_AMBIGUOUS_ALIAS_WARNING, which is no failure.
    if (U_FAILURE(e) || !c || ucnv_getMinCharSize(c.get()) > 1)
        return {};
    e = U_ZERO_ERROR;
    ucnv_setSubstChars(c.get(), "?", 1, &e);
    if (U_FAILURE(e))
        return {};
    return c;
}

ConverterPtr open_code_page(exif_codepage cp)
{
    switch (cp) {
    case EXIF_CP_ACP:
    case EXIF_CP_OEM:
    case EXIF_CP_THREAD_ACP:
        return open_by_name(locale_code_set);
    case EXIF_CP_MAC:
    case 10000:
        return open_by_name("macintosh");
    case EXIF_CP_LATIN1:
        return open_by_name("ISO-8859-1");
    default:
        break;
    }
    if (cp < 0)
        return {};
    const std::string number = std::to_string(cp);
    if (ConverterPtr c = open_by_name("windows-" + number))
        return c;
    return open_by_name("cp" + number);
}

// Single-byte pages whose 'A' is 0x41. ICU's IBM tables for 437, 850 and friends swap
// 0x1A, 0x1C and 0x7F around; Windows maps the whole ASCII range straight.
bool is_ascii_single_byte(UConverter* c)
{
    if (ucnv_getMaxCharSize(c) != 1)
        return false;
    UErrorCode e = U_ZERO_ERROR;
    UChar unit = 0;
    ucnv_reset(c);
    const int32_t n = ucnv_toUChars(c, &unit, 1, "A", 1, &e);
    if (U_FAILURE(e) || n != 1 || unit != 0x41)
        return false;
    e = U_ZERO_ERROR;
    char byte = 0;
    const UChar a = 0x41;
    ucnv_reset(c);
    const int32_t m = ucnv_fromUChars(c, &byte, 1, &a, 1, &e);
    ucnv_reset(c);
    return !U_FAILURE(e) && m == 1 && byte == 'A';
}

// Null when the code page cannot be opened; failures are remembered too, since ICU looks
// for a data file each time it is asked for an unknown name.
OpenConverter* converter_for(exif_codepage cp)
{
    for (OpenConverter& oc : open_converters)
        if (oc.cp == cp)
            return oc.conv ? &oc : nullptr;
    ConverterPtr c = open_code_page(cp);
    const bool straight = c && is_ascii_single_byte(c.get());
    const bool utf8 = c && ucnv_getType(c.get()) == UCNV_UTF8;
    open_converters.push_back(OpenConverter{cp, std::move(c), straight, utf8});
    return open_converters.back().conv ? &open_converters.back() : nullptr;
}

// Appends `src` converted by `icu_call` (ucnv_toUChars or ucnv_fromUChars) to `out`.
template <typename Unit, typename Text, typename IcuCall>
bool icu_append(UConverter* c, IcuCall icu_call, const Unit* src, int32_t len, Text& out)
{
    UErrorCode e = U_ZERO_ERROR;
    ucnv_reset(c);
    const int32_t need = icu_call(c, nullptr, 0, src, len, &e);
    if (e != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(e))
        return false;
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(need));
    e = U_ZERO_ERROR;
    ucnv_reset(c);
    const int32_t got = icu_call(c, out.data() + at, need, src, len, &e);
    return !U_FAILURE(e) && got == need;
}

constexpr bool is_ascii(char16_t u) { return u < 0x80; }
constexpr bool is_ascii(char b) { return static_cast<unsigned char>(b) < 0x80; }

// As icu_append; on pages with ascii_straight, ASCII units go straight and only the runs
// between them go through ICU (single-byte pages keep no state, and surrogates are never
// ASCII, so a pair is never split between runs).
template <typename Unit, typename Text, typename IcuCall>
bool convert_runs(const OpenConverter& oc, IcuCall icu_call, const Unit* src, int32_t len, Text& out)
{
    if (!oc.ascii_straight)
        return icu_append(oc.conv.get(), icu_call, src, len, out);
    int32_t i = 0;
    while (i < len) {
        int32_t j = i;
        if (is_ascii(src[i])) {
            while (j < len && is_ascii(src[j]))
                out.push_back(static_cast<typename Text::value_type>(src[j++]));
        } else {
            while (j < len && !is_ascii(src[j]))
                ++j;
            if (!icu_append(oc.conv.get(), icu_call, src + i, j - i, out))
                return false;
        }
        i = j;
    }
    return true;
}

// ICU's own name of the character set behind a code page; empty when it cannot be opened.
std::string canonical_name(exif_codepage cp)
{
    const OpenConverter* oc = converter_for(cp);
    if (oc == nullptr)
        return {};
    UErrorCode e = U_ZERO_ERROR;
    const char* name = ucnv_getName(oc->conv.get(), &e);
    return U_FAILURE(e) || name == nullptr ? std::string() : std::string(name);
}

template <typename Text, typename Unit>
std::int32_t hand_out(const Text& text, Unit* dst, std::int32_t room, std::uint32_t* error)
{
    const auto n = static_cast<std::int32_t>(text.size());
    if (room == 0)
        return n;
    if (n > room) {
        *error = EXIF_WIN_ERROR_INSUFFICIENT_BUFFER;
        return 0;
    }
    std::memcpy(dst, text.data(), static_cast<std::size_t>(n) * sizeof(Unit));
    return n;
}

// Both directions of the code-page conversion, with the Windows calls' checks and errors.
template <typename Text, typename Unit, typename IcuCall>
std::int32_t convert(exif_codepage cp, IcuCall icu_call, const Unit* src, std::int32_t src_len,
                     typename Text::value_type* dst, std::int32_t room, std::uint32_t* error)
{
    *error = 0;
    OpenConverter* oc = nullptr;
    if (src == nullptr || src_len <= 0 || room < 0 || (room > 0 && dst == nullptr) ||
        (oc = converter_for(cp)) == nullptr) {
        *error = EXIF_WIN_ERROR_INVALID_PARAMETER;
        return 0;
    }
    Text text;
    if (!convert_runs(*oc, icu_call, src, src_len, text) || text.empty()) {
        *error = EXIF_WIN_ERROR_NO_UNICODE_TRANSLATION;
        return 0;
    }
    return hand_out(text, dst, room, error);
}

} // namespace

std::int32_t exif_win_to_wide(exif_codepage cp, const char* src, std::int32_t src_len, char16_t* dst,
                              std::int32_t dst_units, std::uint32_t* error)
{
    return convert<std::u16string>(cp, ucnv_toUChars, src, src_len, dst, dst_units, error);
}

std::int32_t exif_win_from_wide(exif_codepage cp, const char16_t* src, std::int32_t src_units, char* dst,
                                std::int32_t dst_bytes, std::uint32_t* error)
{
    return convert<std::string>(cp, ucnv_fromUChars, src, src_units, dst, dst_bytes, error);
}

std::uint8_t exif_win_ascii_straight(exif_codepage cp)
{
    const OpenConverter* oc = converter_for(cp);
    return oc != nullptr && (oc->ascii_straight || oc->utf8) ? 1 : 0;
}

std::int32_t exif_win_max_char_size(exif_codepage cp)
{
    const OpenConverter* oc = converter_for(cp);
    if (oc == nullptr)
        return 0;
    // ICU counts UTF-8 in bytes per UTF-16 unit (3); a character outside the BMP takes 4.
    return oc->utf8 ? 4 : ucnv_getMaxCharSize(oc->conv.get());
}

std::uint8_t exif_win_is_utf8(exif_codepage cp)
{
    const OpenConverter* oc = converter_for(cp);
    return oc != nullptr && oc->utf8 ? 1 : 0;
}

void exif_win_codepages_init()
{
    // newlocale leaves the process locale alone; setlocale would also move the decimal point.
    std::string code_set = "UTF-8";
    if (locale_t loc = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr)); loc != nullptr) {
        const char* name = nl_langinfo_l(CODESET, loc);
        // The C locale says ASCII; its bytes are best read as UTF-8.
        if (name != nullptr && *name != '\0' && std::strcmp(name, "ANSI_X3.4-1968") != 0)
            code_set = name;
        freelocale(loc);
    }
    if (!open_by_name(code_set))
        code_set = "UTF-8";
    locale_code_set = code_set;
    std::erase_if(open_converters, [](const OpenConverter& oc) {
        return oc.cp == EXIF_CP_ACP || oc.cp == EXIF_CP_OEM || oc.cp == EXIF_CP_THREAD_ACP;
    });
}

std::uint8_t exif_win_codepages_differ(exif_codepage a, exif_codepage b)
{
    if (a == b)
        return 0;
    if (a == EXIF_CP_UNKNOWN || b == EXIF_CP_UNKNOWN)
        return 1;
    // Two numbers may name one character set (ACP and 65001 in a UTF-8 locale).
    const std::string name_a = canonical_name(a);
    const std::string name_b = canonical_name(b);
    return name_a.empty() || name_a != name_b ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Console
// ---------------------------------------------------------------------------------------------

std::uint8_t exif_win_stdout_is_console() { return isatty(STDOUT_FILENO) == 1 ? 1 : 0; }
