/*
 * Copies a JPEG APP5 segment body from the file handle, checks its RMETA header and byte-order
 * mark, and turns the name and value texts of its records into fields of the Ricoh custom group.
 * rmeta_read_app5 wraps the copy in an exif_buf window whose offset is the body's file position.
 * It sets the window's byte order and leaves the cursor at body offset 12 for rmeta_parse_fields.
 * The walker reads each type and length head and hands name and value records to add_texts, which
 * keeps one running count per kind across the whole segment. Problems become trace lines or error
 * messages; the only non-OK status returned comes from adding a field.
 */
#include "rmeta.h"

#include "exif_buf.h"
#include "exif_charset.h"
#include "exif_fields.h"
#include "exif_file.h"
#include "exif_image.h"
#include "exif_memfile.h"
#include "exif_msg.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// APP5 body as Ricoh writes it:
//   0  "RMETA\0"
//   6  "MM" or "II"
//   8  2 bytes, 10  4 bytes (not interpreted)
//   12 records: type (2), length (2) = data length + 2, data
constexpr char rmeta_header[6] = {'R', 'M', 'E', 'T', 'A', '\0'};
// Eight bytes must be present before the six-byte header compare and the two-byte peek at offset
// 6, so both stay inside the window.
constexpr std::int32_t rmeta_min_body = 8; // header and byte order

constexpr std::uint16_t record_charset = 0;
constexpr std::uint16_t record_names = 1;
constexpr std::uint16_t record_values = 2;

// Length of the text at window position `at`: up to its NUL or the window end.
std::int64_t text_length_at(const exif_buf* buf, std::int64_t at)
{
    // Returns 0 when `at` is already past the window end, as the character-set branch can ask
    // after its count took the last bytes.
    std::int64_t n = 0;
    while (at + n <= buf->last && buf->data[at + n] != 0)
        ++n;
    return n;
}

// The "at most" form of a window text for a "%.*s" trace.
int shown(std::int64_t n) { return static_cast<int>(std::min<std::int64_t>(n, EXIF_FIELD_VALUE_MAX)); }

// Name or value texts of one record, from its data start; `taken` counts across the segment.
exif_error add_texts(exif_buf* buf, exif_image* image, std::int64_t data_start, std::uint16_t length,
                     bool names, std::int32_t* taken)
{
    exif_error status = EXIF_OK;
    // Tags are the base plus the running number, so the fourth name is base + 4 even when it came
    // from a second names record.
    const std::int32_t key_base = names ? EXIF_RMETA_NAME_KEY_BASE : EXIF_RMETA_VALUE_KEY_BASE;
    std::int64_t pos = data_start;
    // Stops at an empty text, the window end, the fifth text of the kind, or once pos is `length`
    // bytes past the data start; since the length field is two more than the data, the scan can
    // look up to two bytes past the record's data.
    while (pos <= buf->last && buf->data[pos] != 0 && pos - data_start < length && *taken < RMETA_MAX_TEXTS) {
        const std::int64_t n = text_length_at(buf, pos);
        const std::int32_t number = ++*taken;
        const std::int32_t tag = static_cast<std::int32_t>(static_cast<std::uint32_t>(key_base) + number);
        const std::int32_t row = exif_find_field_def(EXIF_GROUP_RICOH_CUSTOM, tag, true);
        const char* text = reinterpret_cast<const char*>(buf->data + pos);
        if (exif_trace_on())
            exif_trace(2, names ? "Field Name  %d = '%s'\n" : "Field Value %d = '%s'\n", number,
                       charset_quoted_exif(text, shown(n)).c_str());
        char value[EXIF_FIELD_VALUE_MAX + 1];
        // The stored value is converted for the command side and holds at most
        // EXIF_FIELD_VALUE_MAX bytes, while the count passed below stays n, the text's length in
        // the file.
        charset_exif_to_cmd(text, shown(n), value, sizeof value);
        const std::uint8_t raw[4] = {static_cast<std::uint8_t>(number), 0, 0, 0};
        status = exif_add_field(*image, EXIF_GROUP_RICOH_CUSTOM, 0, 0, tag, row, exif_field_def_at(row).description,
                                value, buf->window_offset + (pos - buf->start), EXIF_TYPE_STRING,
                                static_cast<std::int32_t>(n), raw);
        // Steps past the text and its NUL; a text that ends at the window end puts pos past last,
        // which ends the loop.
        pos += n + 1;
    }
    return status;
}

} // namespace

void rmeta_read_app5(const char*, const char* file_name, MFILE* file, std::int32_t length, exif_image* image)
{
    const std::int32_t position = exif_file_tell(file);
    // A negative length reads nothing, and one above RMETA_WORK_AREA reads only that much and then
    // fails the short-read test below.
    const std::int32_t wanted = std::clamp(length, 0, RMETA_WORK_AREA);
    std::vector<std::uint8_t> body(static_cast<std::size_t>(std::max(wanted, 1)));
    const std::size_t got = wanted > 0 ? mfread(body.data(), 1, static_cast<std::size_t>(wanted), file) : 0;
    if (mferror(file)) {
        exif_print_error("Error: Can't read file %s.\n", file_name);
        return;
    }
    // got is compared with the announced length, not with wanted, so a clamped or short read adds
    // nothing.
    if (static_cast<std::int64_t>(got) < length) {
        exif_trace(0, "RMETA: APP5 data block too short (%d) to be a Photoshop IPTC data\n",
                   static_cast<std::int32_t>(got));
        return;
    }
    // The body is a copy: it never reloads from the file.
    exif_buf buf;
    // The window offset is the body's file position, so every field offset comes out as a file
    // offset.
    exif_buf_init(&buf, nullptr, body.data(), static_cast<std::int32_t>(got), position);
    if (got < rmeta_min_body || std::memcmp(body.data(), rmeta_header, sizeof rmeta_header) != 0) {
        if (exif_trace_on())
            exif_trace(0, "APP5 block ignored, 'RMETA' header missing ('%s')\n",
                       charset_quoted_exif(reinterpret_cast<const char*>(body.data()), shown(text_length_at(&buf, 0))).c_str());
        return;
    }
    exif_trace(1, "APP5 'RMETA' block found.\n");
    exif_buf_skip(&buf, sizeof rmeta_header);
    const std::uint8_t* order = exif_buf_peek(&buf, 2);
    if (order[0] == 'M' && order[1] == 'M') {
        buf.big_endian = 1;
        exif_trace(1, "RMETA: Byte order is Motorola\n");
    } else if (order[0] == 'I' && order[1] == 'I') {
        buf.big_endian = 0;
        exif_trace(1, "RMETA: Byte order is Intel\n");
    } else {
        exif_print_error("RMETA: Invalid Byte order '0x%02x%02x'\n", order[0], order[1]);
        return;
    }
    // The order mark is looked at, not consumed: 2 + 4 more bytes put the first record at body
    // offset 12, the only start from which the Caplio Pro G3 sample parses cleanly.
    exif_buf_skip(&buf, 2);
    exif_buf_skip(&buf, 4);
    rmeta_parse_fields(&buf, image);
}

exif_error rmeta_parse_fields(exif_buf* buf, exif_image* image)
{
    exif_error status = EXIF_OK;
    std::int32_t names = 0;
    std::int32_t values = 0;
    // Runs while at least six bytes remain from the cursor; the check after the loop counts a walk
    // that leaves exactly two bytes as finished.
    while (buf->cursor + 4 < buf->last && status == EXIF_OK) {
        const std::uint16_t type = exif_buf_get16(buf);
        const std::uint16_t length = exif_buf_get16(buf);
        exif_trace(1, "RMETA: Field %d, Length %d\n", type, length);
        // The length counts itself; anything shorter would step backwards or nowhere.
        if (length < 2)
            break;
        const std::int64_t data_start = buf->cursor;
        switch (type) {
        case record_charset: {
            const std::uint16_t count = exif_buf_get16(buf);
            const std::int64_t n = text_length_at(buf, buf->cursor);
            // min keeps the pointer inside the window when the count took the last bytes; n is
            // then 0 and nothing is read through it.
            const char* text = reinterpret_cast<const char*>(buf->data + std::min(buf->cursor, buf->last));
            if (count != 5)
                exif_trace(2, "Unexpected character set length %d (expected %d)", count, 5);
            else if (n != 5 || std::memcmp(text, "ASCII", 5) != 0)
                exif_trace(2, "Unexpected character set length '%d' (expected '%s')", count, "ASCII");
            else
                exif_trace(2, "Character set is '%s'\n", charset_quoted_exif(text, shown(n)).c_str());
            // The count was already consumed, so this skip ends `length` bytes after data_start: 8
            // for the count, "ASCII" and its NUL.
            exif_buf_skip(buf, length - 2u);
            break;
        }
        case record_names:
        case record_values:
            if (type == record_names)
                status = add_texts(buf, image, data_start, length, true, &names);
            else
                status = add_texts(buf, image, data_start, length, false, &values);
            // add_texts may stop anywhere inside the record, so the cursor goes back to the data
            // start and then skips exactly the record's data.
            buf->cursor = data_start;
            exif_buf_skip(buf, length - 2u);
            break;
        default:
            exif_buf_skip(buf, length - 2u);
            break;
        }
    }
    // max keeps the count at 0 when a long record length has carried the cursor past the window
    // end.
    const std::int64_t left = std::max<std::int64_t>(buf->last + 1 - buf->cursor, 0);
    // The trace prints 2 - left, e.g. 2 when the walk used every byte.
    if (left != 2)
        exif_trace(1, "RMETA: Parsing did not finish exactly at end of block (%d)\n",
                   static_cast<std::int32_t>(2 - left));
    if (names != values)
        exif_trace(1, "RMETA: Number of field names (%d) does not match number of field values (%d)\n", names,
                   values);
    return status;
}
