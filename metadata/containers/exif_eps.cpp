/*
 * Finds the Photoshop block of an EPSF-3.0 file and hands its decoded bytes to the Photoshop
 * resource parser. eps_read_photoshop works on a copy of the caller's buffer. It reloads that copy
 * from the file start when the window lies elsewhere, and caps it to EPS_SEARCH_LIMIT bytes from
 * the cursor. It then searches the text before the first NUL for the directive, ignoring case, and
 * reads the decimal byte count after it. eps_decode_hex walks the "% " hex lines with
 * eps_next_hex_line and eps_hex_byte. The decoded bytes become a memory-only buffer of their own,
 * freed once the parser returns.
 */
#include "exif_eps.h"

#include "exif_alloc.h"
#include "exif_buf.h"
#include "exif_msg.h"
#include "exif_read_ctx.h"
#include "iptc.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

namespace {

// The length of "%BeginPhotoshop:" (1 + 5 + 9 + 1 characters), so the cursor lands just after the
// colon, where the byte count starts.
constexpr std::int64_t directive_length = 16;

// ASCII-only folding: bytes outside 'A' to 'Z', including bytes above 127, are compared unchanged.
char lower(std::uint8_t c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); }

int hex_digit(std::uint8_t c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// One past the last window byte the reader may look at, from window position `from`.
std::int64_t window_end(const exif_buf* buf, std::int64_t from)
{
    // A position outside [start, last] gives an empty range, so callers read nothing. Otherwise,
    // with start 0 and last 999, from 100 gives min(1000, 100 + 262144) = 1000.
    if (from < buf->start || from > buf->last)
        return from;
    return std::min(buf->last + 1, from + EPS_SEARCH_LIMIT);
}

// The window's text from `from`: it ends at its first NUL.
std::int64_t text_end(const exif_buf* buf, std::int64_t from)
{
    const std::int64_t end = window_end(buf, from);
    if (end <= from)
        return from;
    // A NUL ends the text: a directive after it is not found, which gives "no directive".
    const void* nul = std::memchr(buf->data + from, 0, static_cast<std::size_t>(end - from));
    return nul != nullptr ? static_cast<const std::uint8_t*>(nul) - buf->data : end;
}

// Case-insensitive search of `pattern` in data[from, end); the match's position or -1.
std::int64_t find_nocase(const std::uint8_t* data, std::int64_t from, std::int64_t end, const char* pattern)
{
    const auto n = static_cast<std::int64_t>(std::strlen(pattern));
    // The loop runs only while the whole pattern still fits before `end`, so data[at + i] never
    // reaches `end` or beyond.
    for (std::int64_t at = from; end - at >= n; ++at) {
        std::int64_t i = 0;
        while (i < n && lower(data[at + i]) == lower(static_cast<std::uint8_t>(pattern[i])))
            ++i;
        if (i == n)
            return at;
    }
    return -1;
}

bool is_space(std::uint8_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Decimal number in data[at, end) after optional blanks and sign, held to the 32-bit range;
// false when there are no digits.
bool read_count(const std::uint8_t* data, std::int64_t at, std::int64_t end, std::int32_t* count)
{
    // Leading blanks are skipped, so a count such as "  398" after the directive still reads.
    while (at < end && is_space(data[at]))
        ++at;
    bool negative = false;
    if (at < end && (data[at] == '+' || data[at] == '-'))
        negative = data[at++] == '-';
    std::int64_t value = 0;
    bool digits = false;
    for (; at < end && data[at] >= '0' && data[at] <= '9'; ++at) {
        digits = true;
        // Capping at INT32_MAX + 1 keeps value * 10 inside 64 bits for any run of digits and still
        // lets "-2147483648" reach INT32_MIN. For example "4294967296" stops at 2147483648 and
        // clamps to 2147483647.
        value = std::min<std::int64_t>(value * 10 + (data[at] - '0'), std::int64_t{INT32_MAX} + 1);
    }
    value = negative ? -value : value;
    *count = static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
    return digits;
}

} // namespace

bool eps_next_hex_line(const std::uint8_t*& pos, const std::uint8_t* end)
{
    while (pos < end && *pos != '%')
        ++pos;
    // No '%' was found, or it is the last character: there is no line, and pos is left at end.
    if (end - pos < 2) {
        pos = end;
        return false;
    }
    // A '%' followed by anything but a blank, such as "%EndPhotoshop", ends the hex lines with pos
    // left on the '%'.
    if (pos[1] != ' ')
        return false;
    pos += 2;
    return true;
}

std::uint16_t eps_hex_byte(const std::uint8_t* pos, const std::uint8_t* end)
{
    // pos >= end is tested first, so the subtraction is only done for a non-empty range.
    if (pos >= end || end - pos < 2)
        return EPS_NO_BYTE;
    const int high = hex_digit(pos[0]);
    const int low = hex_digit(pos[1]);
    if (high < 0 || low < 0)
        return EPS_NO_BYTE;
    return static_cast<std::uint16_t>(high << 4 | low);
}

exif_error eps_decode_hex(exif_buf* buf, std::int32_t count, std::uint8_t** out)
{
    *out = nullptr;
    // The max keeps the clamp's upper bound at least `start` even for an empty window (last <
    // start). A cursor one past `last` then yields an empty range from window_end.
    const std::int64_t from = std::clamp(buf->cursor, buf->start, std::max(buf->last + 1, buf->start));
    const std::uint8_t* pos = buf->data + from;
    const std::uint8_t* const end = buf->data + window_end(buf, from);
    // Every byte takes two characters, so the window bounds what can be decoded.
    const std::int64_t room = std::max<std::int64_t>(std::min<std::int64_t>(count, (end - pos) / 2), 1);
    auto* bytes = static_cast<std::uint8_t*>(exif_malloc(static_cast<std::size_t>(room), "EP", __LINE__));
    if (bytes == nullptr)
        return EXIF_ERR_NO_MEMORY;

    std::int64_t decoded = 0;
    bool invalid = false;
    bool open = eps_next_hex_line(pos, end);
    while (decoded < count && open && pos < end) {
        // `room` bounds the writes, so a count larger than the window never writes past the
        // allocation.
        for (std::uint16_t b; decoded < count && decoded < room && (b = eps_hex_byte(pos, end)) != EPS_NO_BYTE;
             pos += 2)
            bytes[decoded++] = static_cast<std::uint8_t>(b);
        if (decoded == count || pos >= end)
            break;
        // A blank, CR or LF ends a line's digits, and decoding resumes after the next "% ". Any
        // other character, such as an odd digit followed by the line end, is treated as invalid.
        if (*pos == ' ' || *pos == '\r' || *pos == '\n') {
            open = eps_next_hex_line(pos, end);
        } else {
            exif_print_error("Error: Invalid hexadecimal character found\n");
            invalid = true;
            break;
        }
    }
    if (decoded == count) {
        *out = bytes;
        return EXIF_OK;
    }
    exif_mfree(bytes, "EP");
    // Running off the window takes precedence over the other failure reasons. A short block that
    // stopped at a line such as "%EndPhotoshop" reaches the final message instead.
    if (pos >= end) {
        exif_print_error("EPS hex decode error: ran off end og buffer\n");
        return EXIF_ERR_END_OF_BUFFER;
    }
    if (invalid) {
        exif_print_error("EPS hex decode error: invalid hex char found\n");
        return EXIF_ERR_HEX_DIGITS;
    }
    exif_print_error("EPS hex decode error: final len %d != expected len %d\n", static_cast<std::int32_t>(decoded),
                     count);
    return EXIF_ERR_HEX_ODD;
}

exif_error eps_read_photoshop(exif_read_ctx& ctx, const char*, const char*, exif_buf* buf)
{
    // Work on a copy: the caller's buffer stays where it was.
    exif_buf file;
    exif_buf_copy(buf, &file);
    std::vector<std::uint8_t> spare;
    // The amount to seek from window position 0 back to the file's first byte.
    const std::int64_t to_file_start = -exif_buf_file_offset_of(&file, 0);
    // A window that already starts at the file start and holds bytes is reused as is. Otherwise
    // the file start is reloaded into `spare`, which is sized from the buffer's length (at least
    // 1) and lives until this function returns.
    if (file.window_offset == 0 && file.last >= file.start) {
        file.cursor = file.start;
    } else {
        spare.resize(static_cast<std::size_t>(std::max(file.length, 1)));
        const exif_error status =
            exif_buf_seek(&file, to_file_start, spare.data(), static_cast<std::int32_t>(spare.size()));
        if (status != EXIF_OK)
            return status;
    }

    // Only the file's first 256 KiB are looked at, by the search and by the decoding, which
    // both read the window's bytes directly.
    file.last = std::min(file.last, file.cursor + EPS_SEARCH_LIMIT - 1);
    exif_buf_fill(&file);
    const std::int64_t end = text_end(&file, file.cursor);
    const std::int64_t at = find_nocase(file.data, file.cursor, end, EPS_PHOTOSHOP_DIRECTIVE);
    if (at < 0) {
        exif_trace(0, "EPSF V3.0 file does not contain a '%s' directive.\n", EPS_PHOTOSHOP_DIRECTIVE);
        return EXIF_ERR_NO_EXIF;
    }
    // The count is read from just after the directive up to the end of the text; with no digits
    // there the result is no EXIF, without decoding.
    file.cursor = at + directive_length;
    std::int32_t count = 0;
    const bool has_number = read_count(file.data, file.cursor, end, &count);
    exif_trace(0, "EPSF V3.0: Photoshop block byte count = %d\n", count);
    // No resource fits in two bytes: there is no usable block.
    if (!has_number || count <= 2)
        return EXIF_ERR_NO_EXIF;

    std::uint8_t* bytes = nullptr;
    // Decoding starts at the cursor, which is still on the count. The count's digits are skipped,
    // since eps_next_hex_line moves to the next '%' first.
    const exif_error decoded = eps_decode_hex(&file, count, &bytes);
    if (decoded != EXIF_OK)
        return decoded;

    // The decoded bytes in place of the file: positions are block positions, and nothing reloads.
    exif_buf block;
    // Starting from a copy keeps the file's other settings, such as its byte order, which the
    // tests show reaching the parser's reading of little-endian values.
    exif_buf_copy(&file, &block);
    // With no file and memory_only set, a read past `last` cannot reload from the file, so
    // embedded offsets beyond the block read no file text.
    block.file = nullptr;
    block.memory_only = 1;
    block.data = bytes;
    block.start = 0;
    block.cursor = 0;
    block.base = 0;
    // The window is exactly the decoded block, so block position 0 is the first decoded byte.
    block.last = count - 1;
    block.length = count;
    block.window_offset = 0;
    block.error_count = 0;
    const exif_error status = iptc_parse_photoshop_block(ctx, &block, IPTC_BLOCK_EPS);
    // The decoded bytes are freed after the parse, on success and on failure alike.
    exif_mfree(bytes, "EP");
    return status;
}
