#include "exif_charset.h"

#include "exif_msg.h"
#include "exif_text.h"
#include "exif_win.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct codepage_name {
    const char* name;
    exif_codepage cp;
};

// Matched in this order; the first name of a code page is the one shown.
constexpr codepage_name codepage_names[] = {
    {"ACP", EXIF_CP_ACP},         {"THREAD_ACP", EXIF_CP_THREAD_ACP}, {"MAC", EXIF_CP_MAC},
    {"OEM", EXIF_CP_OEM},         {"UTF-7", EXIF_CP_UTF7},            {"UTF7", EXIF_CP_UTF7},
    {"UTF-8", EXIF_CP_UTF8},      {"UTF8", EXIF_CP_UTF8},             {"LATIN-1", EXIF_CP_LATIN1},
    {"LATIN1", EXIF_CP_LATIN1},   {"UNKNOWN", EXIF_CP_UNKNOWN},
};

struct error_name {
    std::uint32_t code;
    const char* name;
};

constexpr error_name decode_error_names[] = {
    {EXIF_WIN_ERROR_INSUFFICIENT_BUFFER, "ERROR_INSUFFICIENT_BUFFER"},
    {EXIF_WIN_ERROR_INVALID_FLAGS, "ERROR_INVALID_FLAGS"},
    {EXIF_WIN_ERROR_INVALID_PARAMETER, "ERROR_INVALID_PARAMETER"},
    {EXIF_WIN_ERROR_NO_UNICODE_TRANSLATION, "ERROR_NO_UNICODE_TRANSLATION"},
};

char shown_number[CHARSET_NAME_MAX];

void trace_decode_failure(std::uint32_t error)
{
    for (const error_name& e : decode_error_names) {
        if (e.code == error) {
            exif_trace(0, "MultiByteToWideChar returned %s\n", e.name);
            return;
        }
    }
    exif_trace(0, "MultiByteToWideChar returned %d\n", static_cast<int>(error));
}

constexpr bool is_high_surrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
constexpr bool is_low_surrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// A cut after k units must not separate the halves of a surrogate pair.
std::int32_t whole_characters(const std::u16string& units, std::int32_t k)
{
    if (k > 0 && k < static_cast<std::int32_t>(units.size()) && is_high_surrogate(units[k - 1]) &&
        is_low_surrogate(units[k]))
        return k - 1;
    return k;
}

// The whole source, however long: the work area is sized from it, so decoding never cuts.
bool decode(exif_codepage cp, const char* src, std::int32_t length, std::u16string& units, std::uint32_t& error)
{
    const std::int32_t need = exif_win_to_wide(cp, src, length, nullptr, 0, &error);
    if (need <= 0)
        return false;
    units.resize(static_cast<std::size_t>(need));
    const std::int32_t got = exif_win_to_wide(cp, src, length, units.data(), need, &error);
    if (got <= 0)
        return false;
    units.resize(static_cast<std::size_t>(got));
    return true;
}

std::int32_t encoded_length(exif_codepage cp, const std::u16string& units, std::int32_t k)
{
    std::uint32_t error = 0;
    return k == 0 ? 0 : exif_win_from_wide(cp, units.data(), k, nullptr, 0, &error);
}

// Writes the longest prefix of whole characters that fits in `cap` bytes; -1 on failure.
std::int32_t encode_fitting(exif_codepage cp, const std::u16string& units, char* dst, std::int32_t cap)
{
    const auto n = static_cast<std::int32_t>(units.size());
    if (n == 0 || cap <= 0)
        return 0;
    std::int32_t k = n;
    const std::int32_t need = encoded_length(cp, units, n);
    if (need <= 0)
        return -1;
    if (need > cap) {
        // Longest prefix whose encoding fits: the encoded length grows with the prefix.
        std::int32_t lo = 0;
        std::int32_t hi = n - 1;
        while (lo < hi) {
            const std::int32_t mid = lo + (hi - lo + 1) / 2;
            const std::int32_t len = encoded_length(cp, units, mid);
            if (len > 0 && len <= cap)
                lo = mid;
            else
                hi = mid - 1;
        }
        k = whole_characters(units, lo);
        if (k == 0)
            return 0;
    }
    std::uint32_t error = 0;
    const std::int32_t written = exif_win_from_wide(cp, units.data(), k, dst, cap, &error);
    return written > 0 ? written : -1;
}

std::int32_t empty_text(char* dst)
{
    dst[0] = '\0';
    return 1;
}

// The units in `to`, cut to whole characters and terminated; the text length plus one.
std::int32_t encode_terminated(exif_codepage to, const std::u16string& units, char* dst, std::int32_t room)
{
    const std::int32_t n = encode_fitting(to, units, dst, room - 1);
    if (n < 0)
        return empty_text(dst);
    dst[n] = '\0';
    return n + 1;
}

constexpr bool is_control_unit(std::uint32_t u)
{
    return (u != 0 && u < 0x20 && u != '\t' && u != '\n' && u != '\r') || (u >= 0x7F && u <= 0x9F);
}

// Printable ASCII, tab, LF, CR and the zero byte: bytes no page reads as a control. Eight at a
// time, since nearly every text is such: a word with a byte below 0x20, 0x7F or above is left to
// the byte loop. Loads go through memcpy: file data has no alignment.
[[gnu::always_inline]] inline bool is_plain_ascii(const char* src, std::int32_t length)
{
    constexpr std::uint64_t ones = 0x0101010101010101u;
    constexpr std::uint64_t highs = 0x8080808080808080u;
    std::int32_t i = 0;
    for (; length - i >= 8; i += 8) {
        std::uint64_t w = 0;
        std::memcpy(&w, src + i, sizeof w);
        const std::uint64_t below_space = (w - 0x20 * ones) & ~w;
        const std::uint64_t del = ((w ^ 0x7F * ones) - ones) & ~(w ^ 0x7F * ones);
        if (((w | below_space | del) & highs) != 0)
            break;
    }
    for (; i < length; ++i) {
        const auto b = static_cast<unsigned char>(src[i]);
        // One compare for the printable range; the rest are rare.
        if (static_cast<unsigned char>(b - 0x20) >= 0x5F && (b >= 0x80 || is_control_unit(b)))
            return false;
    }
    return true;
}

bool is_ascii_text(const char* src, std::int32_t length)
{
    for (std::int32_t i = 0; i < length; ++i)
        if (static_cast<unsigned char>(src[i]) >= 0x80)
            return false;
    return true;
}

// Strict UTF-8 (no overlong form, surrogate or value above U+10FFFF) that holds at least one
// sequence of more than one byte: text no single-byte page would have written by chance.
bool is_multibyte_utf8(const char* src, std::int32_t length)
{
    const auto* b = reinterpret_cast<const unsigned char*>(src);
    bool multibyte = false;
    for (std::int32_t i = 0; i < length;) {
        const unsigned char lead = b[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::int32_t extra = 0;
        unsigned char low = 0x80; // bounds of the second byte
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (extra >= length - i)
            return false;
        if (b[i + 1] < low || b[i + 1] > high)
            return false;
        for (std::int32_t k = 2; k <= extra; ++k)
            if (b[i + k] < 0x80 || b[i + k] > 0xBF)
                return false;
        multibyte = true;
        i += extra + 1;
    }
    return multibyte;
}

enum class on_failure { silent, trace };

// What a terminal would act on: kept in text the user gave, masked in text read from a file.
enum class controls { keep, mask };

void mask_ascii_controls(char* text, std::int32_t n)
{
    for (std::int32_t i = 0; i < n; ++i)
        if (is_control_unit(static_cast<unsigned char>(text[i])))
            text[i] = '?';
}

// From code page `from` to `to` through UTF-16; the result is the text length plus one.
// Masked controls are written as '?' before the text is encoded, so every page is covered
// character by character, whatever its bytes.
std::int32_t convert(exif_codepage from, exif_codepage to, const char* src, std::int32_t length, char* dst,
                     std::int32_t room, on_failure report, controls mask)
{
    if (room <= 0)
        return 0;
    if (length <= 0)
        return empty_text(dst);
    // Most metadata text is ASCII: where both pages keep ASCII as it is, the conversion would
    // hand back the same bytes.
    const bool plain = mask == controls::mask && is_plain_ascii(src, length);
    if ((plain || is_ascii_text(src, length)) && exif_win_ascii_straight(from) != 0 &&
        exif_win_ascii_straight(to) != 0) {
        const std::int32_t n = std::min(length, room - 1);
        std::memcpy(dst, src, static_cast<std::size_t>(n));
        dst[n] = '\0';
        if (mask == controls::mask && !plain)
            mask_ascii_controls(dst, n);
        return n + 1;
    }
    std::u16string units;
    std::uint32_t error = 0;
    if (!decode(from, src, length, units, error)) {
        if (report == on_failure::trace)
            trace_decode_failure(error);
        return empty_text(dst);
    }
    if (mask == controls::mask)
        std::replace_if(units.begin(), units.end(), [](char16_t u) { return is_control_unit(u); }, u'?');
    return encode_terminated(to, units, dst, room);
}

// UNKNOWN: the bytes unchanged, cut to the room and terminated; the count copied.
std::int32_t copy_terminated(const char* src, std::int32_t length, char* dst, std::int32_t room)
{
    if (room <= 0)
        return 0;
    const std::int32_t n = std::clamp(length, 0, room - 1);
    if (n > 0)
        std::memcpy(dst, src, static_cast<std::size_t>(n));
    dst[n] = '\0';
    return n;
}

std::int32_t mask_bytes(char* text, std::int32_t n, exif_codepage cp);

// UNKNOWN file text: copied as it stands, then masked as text of the command code page, which
// is how the terminal will read it.
std::int32_t copy_masked(const char* src, std::int32_t length, char* dst, std::int32_t room)
{
    if (room <= 0)
        return 0;
    return mask_bytes(dst, copy_terminated(src, length, dst, room), exif_settings_ptr->cs_command);
}

// Text between the command code page and a file's code page `file_cp`; while that is UNKNOWN
// the bytes are copied unchanged.
std::int32_t convert_file_text(exif_codepage file_cp, exif_codepage from, exif_codepage to, const char* src,
                               std::int32_t length, char* dst, std::int32_t room)
{
    if (file_cp == EXIF_CP_UNKNOWN)
        return copy_terminated(src, length, dst, room);
    return convert(from, to, src, length, dst, room, on_failure::silent, controls::keep);
}

std::int32_t to_wide(exif_codepage from, const char* src, std::int32_t length, void* dst, std::int32_t room)
{
    if (length <= 0 || room < 2)
        return 0;
    std::u16string units;
    std::uint32_t error = 0;
    if (!decode(from, src, length, units, error))
        return 0;
    const std::int32_t k = whole_characters(units, std::min(static_cast<std::int32_t>(units.size()), room / 2));
    auto* out = static_cast<unsigned char*>(dst);
    for (std::int32_t i = 0; i < k; ++i) {
        out[2 * i] = static_cast<unsigned char>(units[i] & 0xFF);
        out[2 * i + 1] = static_cast<unsigned char>(units[i] >> 8);
    }
    return 2 * k;
}

// UTF-16LE bytes to units; built from the bytes, since file data has no alignment.
std::u16string units_from_bytes(const void* src, std::int32_t length)
{
    const auto* bytes = static_cast<const unsigned char*>(src);
    std::u16string units;
    if (length <= 0 || bytes == nullptr)
        return units;
    units.resize(static_cast<std::size_t>(length / 2));
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return units;
}

} // namespace

std::uint8_t charset_parse(const char* name, exif_codepage* out)
{
    char text[CHARSET_NAME_MAX + 1];
    std::size_t n = 0;
    while (n < CHARSET_NAME_MAX && name[n] != '\0') {
        text[n] = name[n];
        ++n;
    }
    text[n] = '\0';
    exif_str_upper(text);
    for (const codepage_name& row : codepage_names) {
        if (std::strcmp(text, row.name) == 0) {
            *out = row.cp;
            return 1;
        }
    }
    if (!exif_is_digit(text[0]))
        return 0;
    // The number at the start; what follows it is ignored. Huge numbers stop at INT32_MAX.
    std::int64_t value = 0;
    for (const char* p = text; exif_is_digit(*p); ++p)
        value = std::min<std::int64_t>(value * 10 + (*p - '0'), INT32_MAX);
    *out = static_cast<exif_codepage>(value);
    exif_print_out("Code Page '%d' recognised (entered as numeric value)\n", static_cast<int>(value));
    return 1;
}

std::uint8_t charset_is_acp_or_oem(exif_codepage cp) { return cp == EXIF_CP_ACP || cp == EXIF_CP_OEM ? 1 : 0; }

std::uint8_t charset_cmd_is_acp() { return exif_settings_ptr->cs_command == EXIF_CP_ACP ? 1 : 0; }

const char* charset_name(exif_codepage cp)
{
    for (const codepage_name& row : codepage_names)
        if (row.cp == cp)
            return row.name;
    std::snprintf(shown_number, sizeof shown_number, "%d", static_cast<int>(cp));
    return shown_number;
}

std::uint8_t charset_differ(exif_codepage a, exif_codepage b) { return exif_win_codepages_differ(a, b); }

std::int32_t charset_iptc_to_cmd(const char* src, std::int32_t length, char* dst, std::int32_t room)
{
    const exif_settings& s = *exif_settings_ptr;
    if (s.cs_iptc == EXIF_CP_UNKNOWN)
        return room <= 0 ? 0 : copy_masked(src, length, dst, room) + 1;
    return convert(s.cs_iptc, s.cs_command, src, length, dst, room, on_failure::trace, controls::mask);
}

std::int32_t charset_exif_to_cmd(const char* src, std::int32_t length, char* dst, std::int32_t room)
{
    const exif_settings& s = *exif_settings_ptr;
    if (s.cs_exif_given == 0 && length > 0) {
        // Many writers put UTF-8 where EXIF asks for ASCII. Unless the user chose a page, text
        // that can only be UTF-8 is read as such. Judged up to the first zero byte: the text
        // shown ends there, whatever follows it.
        const void* nul = std::memchr(src, 0, static_cast<std::size_t>(length));
        const auto shown = static_cast<std::int32_t>(nul != nullptr ? static_cast<const char*>(nul) - src : length);
        if (is_multibyte_utf8(src, shown))
            return convert(EXIF_CP_UTF8, s.cs_command, src, shown, dst, room, on_failure::silent, controls::mask);
    }
    if (s.cs_exif == EXIF_CP_UNKNOWN)
        return copy_masked(src, length, dst, room);
    return convert(s.cs_exif, s.cs_command, src, length, dst, room, on_failure::silent, controls::mask);
}

std::int32_t charset_cmd_to_exif(const char* src, std::int32_t length, char* dst, std::int32_t room)
{
    const exif_settings& s = *exif_settings_ptr;
    return convert_file_text(s.cs_exif, s.cs_command, s.cs_exif, src, length, dst, room);
}

std::int32_t charset_filein_to_cmd(const char* src, std::int32_t length, char* dst, std::int32_t room)
{
    const exif_settings& s = *exif_settings_ptr;
    return convert_file_text(s.cs_input, s.cs_input, s.cs_command, src, length, dst, room);
}

std::int32_t charset_cmd_to_iptc(const char* src, std::int32_t length, char* dst, std::int32_t room)
{
    const exif_settings& s = *exif_settings_ptr;
    return convert_file_text(s.cs_iptc, s.cs_command, s.cs_iptc, src, length, dst, room);
}

std::int32_t charset_ansi_to_cmd(const char* src, std::int32_t length, char* dst, std::int32_t room)
{
    return convert(EXIF_CP_ACP, exif_settings_ptr->cs_command, src, length, dst, room, on_failure::trace,
                   controls::keep);
}

std::int32_t charset_cmd_to_wide(const char* src, std::int32_t length, void* dst, std::int32_t room)
{
    return to_wide(exif_settings_ptr->cs_command, src, length, dst, room);
}

std::int32_t charset_ansi_to_wide(const char* src, std::int32_t length, void* dst, std::int32_t room)
{
    return to_wide(EXIF_CP_ACP, src, length, dst, room);
}

std::int32_t charset_wide_to_cmd(const void* src, std::int32_t length, char* dst, std::int32_t room)
{
    if (room <= 0)
        return 0;
    return encode_terminated(exif_settings_ptr->cs_command, units_from_bytes(src, length), dst, room);
}

std::int32_t charset_wide_text_to_cmd(const void* src, std::int32_t length, char* dst, std::int32_t room)
{
    if (room <= 0)
        return 0;
    std::u16string units = units_from_bytes(src, length);
    std::replace_if(units.begin(), units.end(), [](char16_t u) { return is_control_unit(u); }, u'?');
    return encode_terminated(exif_settings_ptr->cs_command, units, dst, room);
}

std::int32_t charset_wide_to_cmd_length(const void* src, std::int32_t length, exif_codepage cp)
{
    std::int32_t terminator = 0;
    if (length < 0) {
        const auto* bytes = static_cast<const unsigned char*>(src);
        length = 0;
        while (bytes[length] != 0 || bytes[length + 1] != 0)
            length += 2;
        terminator = 1;
    }
    const std::u16string units = units_from_bytes(src, length);
    if (units.empty())
        return terminator;
    std::uint32_t error = 0;
    const std::int32_t n = exif_win_from_wide(cp, units.data(), static_cast<std::int32_t>(units.size()), nullptr, 0,
                                              &error);
    return n > 0 ? n + terminator : 0;
}

namespace {

constexpr bool is_utf8_continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Bytes of the UTF-8 sequence that `lead` begins; 1 for a byte that begins none.
constexpr std::int32_t utf8_sequence_length(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 1;
}

// The walks below write in place behind where they read (out <= i): the character of `length`
// bytes at i goes to out, or one '?' for it when masked. Returns the next place to write.
std::int32_t put_character(unsigned char* b, std::int32_t out, std::int32_t i, std::int32_t length, bool masked)
{
    if (masked) {
        b[out] = '?';
        return out + 1;
    }
    std::memmove(b + out, b + i, static_cast<std::size_t>(length));
    return out + length;
}

// C1 controls are C2 80 to C2 9F. A C2 that ends the text is masked too: the next text written
// could complete it (C2 at the end of one field, 9B at the start of the next). Other bytes that
// form no character are kept, as the terminal will replace them.
std::int32_t mask_utf8(unsigned char* b, std::int32_t n)
{
    std::int32_t out = 0;
    for (std::int32_t i = 0; i < n;) {
        const std::int32_t need = utf8_sequence_length(b[i]);
        std::int32_t got = 1;
        while (got < need && i + got < n && is_utf8_continuation(b[i + got]))
            ++got;
        if (b[i] == 0xC2 && i + 1 == n) {
            b[out++] = '?';
            break;
        }
        out = put_character(b, out, i, got, b[i] == 0xC2 && got == 2 && b[i + 1] <= 0x9F);
        i += got;
    }
    b[out] = 0;
    return out;
}

// In a page other than UTF-8, a byte the page cannot read is no safer than a control: the
// terminal's own reading of it is unknown (932 on Windows reads a lone 0x80 as U+0080).
constexpr bool masked_in_page(char16_t u) { return is_control_unit(u) || u == 0xFFFD; }

// One byte for each character: the unit decoded from a byte stands beside it.
void mask_single_byte(unsigned char* b, std::int32_t n, exif_codepage cp)
{
    std::u16string units(static_cast<std::size_t>(n), u'\0');
    std::uint32_t error = 0;
    if (exif_win_to_wide(cp, reinterpret_cast<const char*>(b), n, units.data(), n, &error) != n)
        return;
    for (std::int32_t i = 0; i < n; ++i)
        if (b[i] >= 0x80 && masked_in_page(units[static_cast<std::size_t>(i)]))
            b[i] = '?';
}

// Pages of up to `size` bytes a character (Shift-JIS, GBK, ...), walked character by character:
// at each non-ASCII byte, the longest run that decodes to one character is that character. A
// byte that decodes to nothing alone is left as it is and the walk goes on after it, unless the
// text ends before a character could, or with a lead byte: that open end is masked, as a C2 is
// in UTF-8.
std::int32_t mask_multi_byte(unsigned char* b, std::int32_t n, exif_codepage cp, std::int32_t size)
{
    std::int32_t out = 0;
    for (std::int32_t i = 0; i < n;) {
        if (b[i] < 0x80) {
            b[out++] = b[i++];
            continue;
        }
        char16_t units[4] = {};
        // A lead byte that ends the text: it and 0xA1, a trail byte in every double-byte page,
        // make one character. (Decoded alone, Windows gives it a character of its own.)
        if (i == n - 1) {
            const char pair[2] = {static_cast<char>(b[i]), static_cast<char>(0xA1)};
            std::uint32_t error = 0;
            if (exif_win_to_wide(cp, pair, 2, units, 4, &error) == 1) {
                b[out++] = '?';
                break;
            }
        }
        std::int32_t k = std::min(size, n - i);
        for (; k > 0; --k) {
            std::uint32_t error = 0;
            const std::int32_t got =
                exif_win_to_wide(cp, reinterpret_cast<const char*>(b + i), k, units, 4, &error);
            if (got == 1 || (got == 2 && is_high_surrogate(units[0]) && is_low_surrogate(units[1])))
                break;
        }
        if (k == 0) {
            if (n - i < size) {
                b[out++] = '?';
                break;
            }
            b[out++] = b[i++];
            continue;
        }
        out = put_character(b, out, i, k, masked_in_page(units[0]));
        i += k;
    }
    b[out] = 0;
    return out;
}

// Bytes of a quoted text: up to `length` or the first zero byte.
std::int32_t quoted_length(const char* bytes, std::int64_t length)
{
    if (bytes == nullptr || length <= 0)
        return 0;
    const void* nul = std::memchr(bytes, 0, static_cast<std::size_t>(length));
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(nul != nullptr ? static_cast<const char*>(nul) - bytes : length, INT32_MAX / 4 - 1));
}

// Room for the widest conversion of n bytes: four bytes for each, and the terminator.
std::int32_t quoted_room(std::int32_t n) { return 4 * n + 1; }

std::int32_t mask_bytes(char* text, std::int32_t n, exif_codepage cp)
{
    auto* b = reinterpret_cast<unsigned char*>(text);
    bool high = false;
    for (std::int32_t i = 0; i < n; ++i) {
        if (b[i] >= 0x80)
            high = true;
        else if (is_control_unit(b[i]))
            b[i] = '?';
    }
    if (!high)
        return n;
    if (exif_win_is_utf8(cp) != 0)
        return mask_utf8(b, n);
    const std::int32_t size = exif_win_max_char_size(cp);
    if (size == 1)
        mask_single_byte(b, n, cp);
    else if (size > 1)
        return mask_multi_byte(b, n, cp, size);
    return n;
}

} // namespace

std::int32_t charset_mask_controls(char* text, exif_codepage cp)
{
    return mask_bytes(text, static_cast<std::int32_t>(std::strlen(text)), cp);
}

void charset_mask_output(std::string& text)
{
    const auto n = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), INT32_MAX - 1));
    if (is_plain_ascii(text.data(), n))
        return;
    text.resize(static_cast<std::size_t>(mask_bytes(text.data(), n, exif_settings_ptr->cs_command)));
}

const char* charset_shown(const char* text, std::string& scratch)
{
    const std::size_t length = std::strlen(text);
    if (length < INT32_MAX && is_plain_ascii(text, static_cast<std::int32_t>(length)))
        return text;
    scratch.assign(text, length);
    charset_mask_output(scratch);
    return scratch.c_str();
}

std::int32_t charset_close_open_end(char* text, std::int32_t length, exif_codepage cp)
{
    auto* b = reinterpret_cast<unsigned char*>(text);
    if (length <= 0 || b[length - 1] < 0x80)
        return length;
    if (exif_win_is_utf8(cp) != 0) {
        // Only C2 begins a C1 control.
        if (b[length - 1] == 0xC2)
            b[length - 1] = '?';
        return length;
    }
    if (exif_win_max_char_size(cp) <= 1)
        return length;
    return mask_bytes(text, length, cp);
}

std::string charset_quoted(const char* bytes, std::int64_t length, exif_codepage from)
{
    const std::int32_t n = quoted_length(bytes, length);
    if (n == 0)
        return {};
    std::string text(static_cast<std::size_t>(quoted_room(n)), '\0');
    const auto room = static_cast<std::int32_t>(text.size());
    const std::int32_t written =
        from == EXIF_CP_UNKNOWN
            ? copy_masked(bytes, n, text.data(), room)
            : convert(from, exif_settings_ptr->cs_command, bytes, n, text.data(), room, on_failure::silent,
                      controls::mask) - 1;
    text.resize(static_cast<std::size_t>(std::max(written, 0)));
    return text;
}

std::string charset_quoted_exif(const char* bytes, std::int64_t length)
{
    const std::int32_t n = quoted_length(bytes, length);
    if (n == 0)
        return {};
    std::string text(static_cast<std::size_t>(quoted_room(n)), '\0');
    charset_exif_to_cmd(bytes, n, text.data(), static_cast<std::int32_t>(text.size()));
    text.resize(std::strlen(text.c_str()));
    return text;
}

int exif_strnicmp(const char* a, const char* b, std::int32_t n)
{
    for (std::int32_t i = 0; i < n; ++i) {
        if (a[i] == '\0' || b[i] == '\0') {
            if (a[i] == b[i])
                return 0;
            return a[i] == '\0' ? -1 : 1;
        }
        const auto ca = static_cast<std::int8_t>(exif_to_lower(a[i]));
        const auto cb = static_cast<std::int8_t>(exif_to_lower(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return 0;
}

int exif_stricmp(const char* a, const char* b) { return exif_strnicmp(a, b, INT32_MAX); }
