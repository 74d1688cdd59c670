// Photoshop image resources and the IPTC IIM datasets of resource 0x0404.
//
// Photoshop block (numbers big-endian, padding counted from the block start):
//   ["Photoshop 3.0" 00]                  APP13 segments only
//   "8BIM" id:2 name_len:1 name pad-to-even size:4 data pad-to-even    repeated
// IIM dataset (IPTC-NAA IIM 4.2, section 1.5; the extended-length form is not used):
//   1C record:1 dataset:1 length:2 data
#include "iptc.h"

#include "exif_alloc.h"
#include "exif_buf.h"
#include "exif_charset.h"
#include "exif_fields.h"
#include "exif_filetype.h"
#include "exif_memfile.h"
#include "exif_msg.h"
#include "exif_read_ctx.h"
#include "exif_settings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

namespace {

constexpr char photoshop_header[] = "Photoshop 3.0";
constexpr std::int64_t photoshop_header_len = 13;
constexpr std::int64_t photoshop_header_size = 14; // with its NUL
constexpr char resource_signature[] = "8BIM";
constexpr std::uint8_t iim_tag_marker = 0x1C;
constexpr std::int64_t dataset_header_len = 5;

// Reads n bytes most significant first without any bounds check, so callers pass n of at most 4
// with n bytes behind the pointer; bytes 01 02 give 258.
std::uint32_t big_endian_value(const std::uint8_t* p, std::int64_t n)
{
    std::uint32_t value = 0;
    for (std::int64_t i = 0; i < n; ++i)
        value = value << 8 | p[i];
    return value;
}

// File position of the cursor; a block joined from several segments maps back to its segment.
std::int64_t file_position(const exif_buf* buf, const iptc_block_map* map)
{
    // Without a map the buffer's own offset is the answer, which is the case for a block read in
    // one piece.
    const std::int64_t at = exif_buf_offset(buf);
    if (map == nullptr || map->count <= 0)
        return at;
    const iptc_block_piece* piece = map->pieces;
    // Takes the last piece whose block_pos is not past the cursor; with pieces {0, 100} and {500,
    // 900}, cursor 520 maps to 900 + 20 = 920 and cursor 499 to 100 + 499 = 599.
    for (std::int32_t i = 1; i < map->count && map->pieces[i].block_pos <= at; ++i)
        piece = &map->pieces[i];
    return piece->file_pos + (at - piece->block_pos);
}

// Moves the cursor to a window position, or to the window's end when the position lies beyond.
void move_to(exif_buf* buf, std::int64_t pos)
{
    // The end of the window is the cursor position plus what remains, so a length read from
    // damaged data cannot carry the cursor past the window or below 0.
    const std::int64_t end = exif_buf_pos(buf) + exif_buf_remaining(buf);
    exif_buf_set_pos(buf, std::clamp<std::int64_t>(pos, 0, end));
}

std::int32_t format_number(char* text, long long value)
{
    // The caller's text holds IPTC_VALUE_MAX + 1 bytes, so snprintf never overruns it; the return
    // value is the number of characters written.
    return std::snprintf(text, IPTC_VALUE_MAX + 1, "%lld", value);
}

// Bytes as decimal numbers separated by blanks; whole numbers only, at most IPTC_VALUE_MAX characters.
std::int32_t format_bytes(char* text, const std::uint8_t* bytes, std::int32_t n)
{
    std::int32_t len = 0;
    text[0] = '\0';
    for (std::int32_t i = 0; i < n; ++i) {
        // Holds a blank, at most three digits and the NUL.
        char piece[8];
        const int w = std::snprintf(piece, sizeof piece, i == 0 ? "%d" : " %d", bytes[i]);
        // Stops before a number that would not fit whole, so the text never ends in a partial
        // number; bytes {7, 200} give "7 200", length 5.
        if (len + w > IPTC_VALUE_MAX)
            break;
        // Copies the piece's NUL too, so the text stays terminated after every number.
        std::memcpy(text + len, piece, static_cast<std::size_t>(w) + 1);
        len += w;
    }
    return len;
}

// Name of a value from the row's list: a single byte is looked up as a number, anything longer
// as a byte string.
std::int32_t format_named_value(char* text, const iptc_field_def& def, const std::uint8_t* bytes,
                                std::int32_t n)
{
    const char* name = nullptr;
    // A single byte with no name in the list shows as its number, e.g. 2 gives "2"; a longer value
    // with no match gives "Unknown value" instead of its bytes.
    if (n == 1) {
        const std::int32_t value = bytes[0];
        if (exif_name_from_value(def.values, EXIF_MAKER_ANY, value, &name))
            return std::snprintf(text, IPTC_VALUE_MAX + 1, "%s", name);
        return format_number(text, value);
    }
    if (exif_name_from_bytes(def.values, EXIF_MAKER_ANY, bytes, n, &name))
        return std::snprintf(text, IPTC_VALUE_MAX + 1, "%s", name);
    return std::snprintf(text, IPTC_VALUE_MAX + 1, "%s", "Unknown value");
}

// What a run of datasets holds, seen before any of it is read: whether it has a dataset at
// all, and whether its character set dataset (1:90, the first one) is "ESC % G", UTF-8. The walk
// is the one read_datasets makes.
struct run_outline {
    bool any = false;
    bool utf8 = false;
};

constexpr std::uint8_t charset_record = 1;
constexpr std::uint8_t charset_dataset = 90;
constexpr std::uint8_t utf8_escape[] = {0x1B, 0x25, 0x47};

run_outline outline_datasets(const exif_buf* buf)
{
    // Walks the bytes through a pointer of its own, leaving the buffer's cursor where it is, so
    // that read_datasets can still read the whole run afterwards.
    run_outline outline;
    const std::int64_t n = exif_buf_remaining(buf);
    const std::uint8_t* p = n > 0 ? exif_buf_peek(buf, n) : nullptr;
    if (p == nullptr)
        return outline;
    bool charset_seen = false;
    // Starts non-zero so the loop runs; a zero mark ends this walk just as it ends read_datasets.
    std::uint32_t mark = 1;
    std::int64_t pos = 0;
    while (n - pos >= dataset_header_len && mark != 0) {
        mark = big_endian_value(p + pos, 2);
        pos += 2;
        // A mark without 0x1C skips only its two bytes, the same step read_datasets takes after
        // its warning, so both walks stay in step.
        if (mark >> 8 != iim_tag_marker)
            continue;
        const std::uint8_t dataset = p[pos];
        // Clamped to the bytes left, so pos never passes n even when the length field is too
        // large.
        const std::int64_t length = std::min<std::int64_t>(big_endian_value(p + pos + 1, 2), n - pos - 3);
        pos += 3;
        outline.any = true;
        // Only the first 1:90 decides; a later UTF-8 one after a Latin-1 one changes nothing.
        if ((mark & 0xFF) == charset_record && dataset == charset_dataset && !charset_seen) {
            charset_seen = true;
            // A 1:90 value shorter than three bytes, such as an escape cut short after two, does
            // not make the run UTF-8.
            outline.utf8 = length >= static_cast<std::int64_t>(sizeof utf8_escape) &&
                           std::memcmp(p + pos, utf8_escape, sizeof utf8_escape) == 0;
        }
        pos += length;
    }
    return outline;
}

// The list's run state for the length of one dataset run.
class run_scope {
public:
    // Saves the list's run state and puts it back in the destructor, so a nested run leaves the
    // outer one as it found it, on every return path.
    run_scope(iptc_record_list* list, std::uint8_t source, bool utf8)
        : list_(list), source_(list->run_source), utf8_(list->run_utf8)
    {
        list->run_source = source;
        list->run_utf8 = utf8 ? 1 : 0;
    }
    ~run_scope()
    {
        list_->run_source = source_;
        list_->run_utf8 = utf8_;
    }
    // Copying is deleted so the saved state is restored exactly once.
    run_scope(const run_scope&) = delete;
    run_scope& operator=(const run_scope&) = delete;

private:
    iptc_record_list* list_;
    std::uint8_t source_;
    std::uint8_t utf8_;
};

// Reads datasets from the cursor one after another, renders each through its field table row and
// adds it as a record; the walk stops at a zero mark, at fewer than 5 bytes left, or when adding a
// record fails.
exif_error read_datasets(exif_buf* buf, iptc_record_list* list, const char* res_name,
                         std::int32_t res_name_len, const iptc_block_map* map)
{
    // The character set dataset may follow the texts it applies to.
    const run_scope run(list, list->run_source, outline_datasets(buf).utf8);
    // Reused for every dataset; the decoded value may point into it or straight into the buffer.
    char text[IPTC_VALUE_MAX + 1];
    std::uint16_t mark = 1;
    exif_error status = EXIF_OK;
    while (exif_buf_remaining(buf) >= dataset_header_len && mark != 0 && status == EXIF_OK) {
        mark = exif_buf_get16_be(buf);
        if (mark >> 8 == iim_tag_marker) {
            const auto record = static_cast<std::uint8_t>(mark & 0xFF);
            // The loop condition leaves at least three bytes after the mark, so the peek has data.
            const std::uint8_t dataset = *exif_buf_peek(buf, 1);
            exif_buf_skip(buf, 1);
            std::int32_t length = exif_buf_get16_be(buf);
            const std::int64_t data_pos = exif_buf_pos(buf);
            const std::int32_t row = iptc_find_field_by_id(IPTC_RES_IIM, record, dataset);
            const std::int64_t left = exif_buf_remaining(buf);
            // A length beyond what remains is cut to the remainder: length 100 with 40 bytes left
            // reads 40 bytes.
            if (length > left) {
                exif_print_warning("Warning: IPTC Field %s long than remaining data length, truncating\n",
                                   iptc_field_defs[row].key);
                length = static_cast<std::int32_t>(left);
            }
            // Taken before decoding moves the cursor, so it names the first data byte in the file.
            const std::int64_t file_offset = file_position(buf, map);
            const char* value = nullptr;
            std::int32_t value_len = 0;
            iptc_decode_value(buf, row, length, text, &value, &value_len);
            if (exif_trace_on())
                exif_trace(0, "IPTC: Mark=%4x, Field=%d:%d, Name=%s, Len=%d, Rem=%lld\n", mark, record, dataset,
                           iptc_quoted(*list, IPTC_RES_IIM, value, value_len).c_str(), length,
                           static_cast<long long>(exif_buf_remaining(buf)));
            status = iptc_add_record(list, row, IPTC_RES_IIM, record, dataset, value, value_len, res_name,
                                     res_name_len, file_offset, length);
            // Repositions by the length itself rather than trusting how far decoding moved the
            // cursor.
            move_to(buf, data_pos + length);
        } else if (mark != 0) {
            // The cursor has advanced only the two mark bytes, so the walk goes on looking for the
            // next 0x1C from there.
            exif_print_warning("Warning: IPTC Caption field mark missing (%x)\n", mark);
        } else {
            exif_trace(0, "IPTC: field mark of 0x0000 ignored\n");
        }
    }
    return status;
}

// The 0x0422 resource of an EPS file holds a TIFF structure, walked by the context's walker. No
// embedded walk starts inside another one: that refusal counts as a format error of the block's
// buffer, which belongs to the entry whose value the block is.
void walk_embedded_exif(exif_read_ctx& ctx, exif_buf* data, std::int64_t size, exif_file_type type)
{
    const exif_file_type_info& info = exif_file_type_info_of(type);
    // Only EPS file types walk the structure; other types keep just the record added by the
    // caller.
    if (!info.eps) {
        exif_trace(0, "IPTC: Embedded EXIF present but ignored for file type '%s'(%d)\n", info.name, type);
        return;
    }
    if (exif_trace_on()) {
        const auto* text = reinterpret_cast<const char*>(exif_buf_peek(data, size));
        exif_trace(0, "IPTC: Embedded EXIF: '%s' to be processed for image type '%s'(%d)\n",
                   iptc_quoted(*ctx.iptc, IPTC_RES_EXIF, text, text != nullptr ? size : 0).c_str(), info.name, type);
    }
    // A refused nested walk counts as an error on the block's buffer, not on the embedded one.
    if (ctx.guard.embedded_active) {
        exif_trace(0, "IPTC: Embedded EXIF inside embedded EXIF ignored\n");
        ++data->error_count;
        return;
    }
    // Without a walker the record has already been added and nothing else happens.
    if (ctx.walk_embedded == nullptr)
        return;
    exif_buf exif;
    // The window is narrowed to `size` bytes so the walker sees neither the pad byte nor the next
    // resource, and the base makes TIFF offset 0 the resource's first data byte.
    exif_buf_narrow(data, &exif, size);
    exif_buf_set_base(&exif);
    // Set only around the call, so a later 0x0422 resource of the same block can be walked again.
    ctx.guard.embedded_active = 1;
    ctx.walk_embedded(ctx, &exif);
    ctx.guard.embedded_active = 0;
}

// One resource whose data starts at the cursor of `data` and runs `size` bytes (`extent` with
// its pad byte).
void handle_resource(exif_read_ctx& ctx, exif_buf* data, std::uint16_t id, const char* name,
                     std::int32_t name_len, std::int64_t size, std::int64_t extent, std::uint8_t mode,
                     const iptc_block_map* map)
{
    iptc_record_list* list = ctx.iptc;
    // Read before any handler moves the cursor, so the record points at the resource's first data
    // byte.
    const std::int64_t file_offset = file_position(data, map);
    const auto* bytes = reinterpret_cast<const char*>(exif_buf_peek(data, size));
    const auto size32 = static_cast<std::int32_t>(size);
    switch (id) {
    case IPTC_RES_IIM: {
        // A TIFF file's 0x83BB tag holds the same IPTC: it wins, so that no value shows twice.
        if (mode == IPTC_BLOCK_TIFF && list->tiff_tag_read != 0)
            return;
        exif_buf datasets;
        exif_buf_narrow(data, &datasets, size);
        // Datasets of a TIFF block are marked as coming from its resource, so a later 0x83BB tag
        // can remove them; the UTF-8 state of the enclosing run is carried in, and read_datasets
        // then sets its own.
        const run_scope run(list, mode == IPTC_BLOCK_TIFF ? IPTC_SOURCE_TIFF_PHOTOSHOP : IPTC_SOURCE_OTHER,
                            list->run_utf8 != 0);
        iptc_read_datasets_mapped(&datasets, list, name, name_len, map);
        return;
    }
    case IPTC_RES_URL:
        if (size == 0)
            exif_trace(0, "IPTC: Image URL (len %d)\n", size32);
        else if (exif_trace_on())
            exif_trace(0, "IPTC: Image URL (len %d): %s\n", size32, iptc_quoted(*list, id, bytes, size32).c_str());
        iptc_add_record(list, list->url_row, id, 0, 0, bytes, size32, name, name_len, file_offset, size32);
        return;
    case IPTC_RES_EXIF:
        iptc_add_record(list, list->exif_row, id, 0, 0, bytes, size32, name, name_len, file_offset, size32);
        walk_embedded_exif(ctx, data, size, data->file_type);
        return;
    case IPTC_RES_COPYRIGHT: {
        // A one-byte flag is followed by its pad byte; the 16-bit read takes both.
        std::uint8_t flag[2] = {0, 0};
        // A one-byte flag with its pad makes extent 2; data 01 00 read big-endian gives 256, which
        // shows as "Yes", and little-endian gives 1.
        const std::int64_t n = std::min<std::int64_t>(extent, 2);
        std::memcpy(flag, exif_buf_peek(data, n), static_cast<std::size_t>(n));
        const std::uint16_t value = data->big_endian ? static_cast<std::uint16_t>(flag[0] << 8 | flag[1])
                                                     : static_cast<std::uint16_t>(flag[1] << 8 | flag[0]);
        char number[8];
        std::snprintf(number, sizeof number, "%d", value);
        // With raw values the number itself is stored instead of Yes or No.
        const char* text = exif_settings_ptr->raw_values ? number : (value != 0 ? "Yes" : "No");
        exif_trace(0, "IPTC: Copyright Flag: %s=%s\n", number, text);
        iptc_add_record(list, list->copyright_row, id, 0, 0, text, static_cast<std::int32_t>(std::strlen(text)),
                        name, name_len, file_offset, static_cast<std::int32_t>(std::min<std::int64_t>(extent, 4)));
        return;
    }
    default: {
        static constexpr char opaque[] = "Opaque data";
        if (exif_trace_on())
            exif_trace(0, "IPTC: Type=%4x, Name=%s, Len=%d\n", id, iptc_quoted(*list, id, name, name_len).c_str(), size32);
        // Unknown resources go to row 0 with a fixed text, keeping their id, name, offset and
        // size.
        iptc_add_record(list, 0, id, 0, 0, opaque, sizeof opaque - 1, name, name_len, file_offset, size32);
        return;
    }
    }
}

} // namespace

exif_error get_bytes(exif_buf* buf, void* dest, std::int32_t n)
{
    return exif_buf_get_bytes(buf, dest, n);
}

exif_error iptc_parse_photoshop_block(exif_read_ctx& ctx, exif_buf* buf, std::uint8_t mode, const iptc_block_map* map)
{
    if (mode == IPTC_BLOCK_APP13) {
        // Only the 13 visible characters are compared; the NUL after them is passed over by the
        // even alignment below.
        const std::uint8_t* header = exif_buf_peek(buf, photoshop_header_len);
        if (header == nullptr || std::memcmp(header, photoshop_header, photoshop_header_len) != 0) {
            exif_trace(0, "APP13 Block does not contain Photoshop IPTC data\n");
            return EXIF_ERR_IPTC_FORMAT;
        }
        exif_trace(0, "IPTC: Photoshop header detected\n");
        exif_buf_skip(buf, photoshop_header_len);
        // Alignment counts from the block start, so 13 bytes become 14.
        iptc_align_even(buf, 0);
    }
    // A single leftover byte, such as a trailing pad, ends the walk without an error.
    while (exif_buf_remaining(buf) >= 2) {
        const std::uint8_t* sig = exif_buf_peek(buf, 4);
        // Any other signature ends the walk with a format error; the records added before it stay
        // in the list.
        if (sig == nullptr || std::memcmp(sig, resource_signature, 4) != 0) {
            std::uint8_t shown[4] = {0, 0, 0, 0};
            const std::int64_t have = std::min<std::int64_t>(exif_buf_remaining(buf), 4);
            std::memcpy(shown, exif_buf_peek(buf, have), static_cast<std::size_t>(have));
            exif_trace(0, "IPTC: Chunk header not found: %x%x%x%x\n", shown[0], shown[1], shown[2], shown[3]);
            return EXIF_ERR_IPTC_FORMAT;
        }
        exif_buf_skip(buf, 4);
        const std::uint8_t* id_and_len = exif_buf_peek(buf, 3);
        if (id_and_len == nullptr)
            return EXIF_ERR_IPTC_FORMAT;
        const auto id = static_cast<std::uint16_t>(big_endian_value(id_and_len, 2));
        const std::uint8_t name_len = id_and_len[2];
        exif_buf_skip(buf, 3);
        char name[256];
        // name_len is at most 255, so the name and its NUL fit in 256 bytes.
        if (get_bytes(buf, name, name_len) != EXIF_OK)
            return EXIF_ERR_IPTC_FORMAT;
        name[name_len] = '\0';
        // The name's length byte and the name together are padded to even: with an empty name the
        // 7 bytes after an even resource start become 8.
        iptc_align_even(buf, 0);
        const std::uint8_t* size_field = exif_buf_peek(buf, 4);
        if (size_field == nullptr)
            return EXIF_ERR_IPTC_FORMAT;
        exif_buf_skip(buf, 4);

        // The size is clamped to the block, so a damaged size ends the walk at the block's end.
        const std::int64_t data_pos = exif_buf_pos(buf);
        const std::int64_t left = exif_buf_remaining(buf);
        // A size field of 1000 with 40 bytes left becomes 40.
        const std::int64_t size = std::min<std::int64_t>(big_endian_value(size_field, 4), left);
        // An odd size adds its pad byte, 5 becoming 6, but never past the block.
        const std::int64_t extent = std::min<std::int64_t>(size + (size & 1), left);
        handle_resource(ctx, buf, id, name, name_len, size, extent, mode, map);
        // Repositions from the data start whatever the handler consumed, then skips the pad to
        // reach the next signature.
        move_to(buf, data_pos + size);
        iptc_align_even(buf, 0);
    }
    return EXIF_OK;
}

exif_error iptc_read_datasets(exif_buf* buf, iptc_record_list* list, const char* res_name,
                              std::int32_t res_name_len)
{
    // Positions are given in the buffer's own offsets, with no segment map.
    return read_datasets(buf, list, res_name, res_name_len, nullptr);
}

exif_error iptc_read_datasets_mapped(exif_buf* buf, iptc_record_list* list, const char* res_name,
                                     std::int32_t res_name_len, const iptc_block_map* map)
{
    return read_datasets(buf, list, res_name, res_name_len, map);
}

exif_error iptc_read_tiff_datasets(exif_buf* buf, iptc_record_list* list)
{
    // The tag may come after the 0x8649 tag whose resource was read already (directories out of
    // order): its datasets then take the place of that resource's.
    if (outline_datasets(buf).any) {
        // Only a tag holding at least one dataset takes the place of the resource's values; an
        // empty tag leaves them as they are.
        iptc_remove_records(list, IPTC_SOURCE_TIFF_PHOTOSHOP);
        // From now on a 0x0404 resource read in a TIFF block is skipped by handle_resource.
        list->tiff_tag_read = 1;
    }
    const run_scope run(list, IPTC_SOURCE_TIFF_TAG, list->run_utf8 != 0);
    return read_datasets(buf, list, "", 0, nullptr);
}

void iptc_decode_value(exif_buf* buf, std::int32_t row, std::int32_t length, char* text,
                       const char** value, std::int32_t* value_len)
{
    // A row outside the table falls back to row 0's definition.
    if (row < 0 || row >= IPTC_FIELD_COUNT)
        row = 0;
    const iptc_field_def& def = iptc_field_defs[row];
    // A negative length gives 0 and a length past the window gives what remains.
    const std::int32_t n = static_cast<std::int32_t>(std::clamp<std::int64_t>(length, 0, exif_buf_remaining(buf)));
    const std::uint8_t* bytes = exif_buf_peek(buf, n);
    // The cursor moves past the data before formatting, so callers find it at the next dataset.
    exif_buf_skip(buf, static_cast<std::uint32_t>(n));
    text[0] = '\0';
    *value = text;
    *value_len = 0;
    // Empty data renders as an empty text of length 0.
    if (n == 0)
        return;

    const bool raw = exif_settings_ptr->raw_values != 0;
    // A field with a list of named values uses it before any data type, unless raw values are
    // asked for.
    if (!raw && !def.values.empty()) {
        *value_len = format_named_value(text, def, bytes, n);
        return;
    }
    // Eight or more date bytes become the first four, a slash, the next two, a slash and the next
    // two: "12345678" gives "1234/56/78"; bytes past the eighth are not shown.
    if (!raw && def.data_type == EXIF_TYPE_IPTC_DATE && n >= 8) {
        const char date[] = {static_cast<char>(bytes[0]), static_cast<char>(bytes[1]), static_cast<char>(bytes[2]),
                             static_cast<char>(bytes[3]), '/', static_cast<char>(bytes[4]),
                             static_cast<char>(bytes[5]), '/', static_cast<char>(bytes[6]),
                             static_cast<char>(bytes[7])};
        std::memcpy(text, date, sizeof date);
        text[sizeof date] = '\0';
        *value_len = sizeof date;
        return;
    }
    switch (def.data_type) {
    case EXIF_TYPE_BYTE:
        *value_len = format_bytes(text, bytes, n);
        return;
    case EXIF_TYPE_SHORT:
        // IIM numbers are big-endian; a shorter dataset is read from the bytes it has.
        *value_len = format_number(text, big_endian_value(bytes, std::min(n, 2)));
        return;
    case EXIF_TYPE_LONG:
        *value_len = format_number(text, static_cast<std::int32_t>(big_endian_value(bytes, std::min(n, 4))));
        return;
    default:
        *value = reinterpret_cast<const char*>(bytes);
        *value_len = n;
        return;
    }
}

namespace {

// Bytes of one segment's body, from the typed allocator.
struct body_block {
    std::uint8_t* data = nullptr;
    explicit body_block(std::int64_t n)
        : data(static_cast<std::uint8_t*>(exif_malloc(static_cast<std::size_t>(std::max<std::int64_t>(n, 1)), "CB", __LINE__)))
    {
    }
    ~body_block() { exif_mfree(data, "CB"); }
    body_block(const body_block&) = delete;
    body_block& operator=(const body_block&) = delete;
};

} // namespace

exif_error iptc_read_app13_run(exif_read_ctx& ctx, const char* file_name, MFILE* file,
                               const iptc_app13_segment* segments, std::int32_t count)
{
    // A run without segments has nothing to parse.
    if (count <= 0)
        return EXIF_ERR_IPTC_FORMAT;
    std::int64_t total = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int64_t skip = i == 0 ? 0 : photoshop_header_size;
        // Each length is capped at IPTC_BLOCK_MAX and every segment after the first loses its
        // 14-byte header: lengths 65535 and 1000 give 65535 + 986 = 66521.
        total += std::max<std::int64_t>(std::min(segments[i].length, IPTC_BLOCK_MAX) - skip, 0);
    }
    body_block body(total);
    if (body.data == nullptr)
        return EXIF_ERR_NO_MEMORY;
    std::vector<iptc_block_piece> pieces;
    std::int64_t filled = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t length = std::clamp(segments[i].length, 0, IPTC_BLOCK_MAX);
        // A later segment shorter than the header contributes no bytes.
        const std::int64_t skip = i == 0 ? 0 : std::min<std::int64_t>(photoshop_header_size, length);
        const std::int64_t from = segments[i].body_offset + skip;
        const std::int64_t want = length - skip;
        // Seeks only when the file is not already there; a position beyond the 32-bit range cannot
        // be sought.
        bool positioned = mftell(file) == from;
        if (!positioned && from >= 0 && from <= std::numeric_limits<std::int32_t>::max())
            positioned = mfseek(file, static_cast<std::int32_t>(from), EXIF_SEEK_SET) == 0;
        std::size_t got = 0;
        if (positioned)
            got = mfread(body.data + filled, 1, static_cast<std::size_t>(want), file);
        // A failed seek or read reports the error and returns EXIF_OK without parsing anything.
        if (!positioned || mferror(file)) {
            exif_print_error("Error: Can't read file %s.\n", file_name);
            return EXIF_OK;
        }
        // Fewer bytes than the segment claims end the run with a format error.
        if (static_cast<std::int64_t>(got) < want) {
            exif_trace(0, "IPTC: APP13 data block too short (%d) to be a Photoshop IPTC data\n",
                       static_cast<std::int32_t>(filled + got));
            return EXIF_ERR_IPTC_FORMAT;
        }
        // Each piece starts at the bytes filled so far, so block positions ascend from 0 as the
        // map requires.
        pieces.push_back(iptc_block_piece{filled, from});
        filled += want;
    }
    exif_buf buf;
    exif_buf_init(&buf, nullptr, body.data, static_cast<std::int32_t>(filled), 0);
    buf.big_endian = 1;
    // The map points into the vector, which lives until the parse returns.
    const iptc_block_map map{pieces.data(), static_cast<std::int32_t>(pieces.size())};
    return iptc_parse_photoshop_block(ctx, &buf, IPTC_BLOCK_APP13, &map);
}
