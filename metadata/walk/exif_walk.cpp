// The image file directory walker.
//
// Directory:  count (2) | count x entry (12) | next directory offset (4)
// Entry:      tag (2) | data type (2) | count (4) | value, or its offset when longer than 4 bytes
//
// Offsets count from the TIFF header (the buffer's base), which maker notes may move. Every
// chain is bounded twice: by its format errors and by the guard of the file read (directories
// seen, depth, directory count), so hostile offsets can neither loop nor recurse without end.
#include "exif_walk.h"

#include "exif_buf.h"
#include "exif_embedded.h"
#include "exif_format.h"
#include "exif_format_maker.h"
#include "exif_image.h"
#include "exif_msg.h"
#include "exif_note_placement.h"
#include "exif_ricoh_camera_info.h"
#include "exif_settings.h"
#include "exif_setting_arrays.h"
#include "exif_walk_window.h"
#include "iptc.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::uint32_t kMaxEntries = EXIF_WALK_MAX_ENTRIES;
constexpr std::uint32_t kMaxFormatErrors = 10;
constexpr std::int64_t kMaxDirectoryBytes = 2 + 12 * kMaxEntries + 4;

constexpr std::int32_t kTagMakerNote = 0x927C;
constexpr std::int32_t kTagRicohSubIfd = 0x2001;
constexpr std::int32_t kTagMake = 0x010F;
constexpr std::int32_t kTagModel = 0x0110;
constexpr std::int32_t kTagThumbOffset = 0x0201;
constexpr std::int32_t kTagThumbLength = 0x0202;
constexpr std::int32_t kTagIptc = 0x83BB;
constexpr std::int32_t kTagPhotoshop = 0x8649;
constexpr std::int32_t kTagOlympusQuality = 0x0201;
constexpr std::int32_t kTagOlympusCameraType = 0x0207;

void add_errors(exif_buf* buf, std::int32_t n)
{
    buf->error_count = n > INT32_MAX - buf->error_count ? INT32_MAX : buf->error_count + n;
}

const exif_maker& maker_row(std::int32_t id)
{
    return exif_makers[id >= 0 && id < EXIF_MAKER_COUNT ? id : EXIF_MAKER_GENERIC];
}

void apply_byte_order(exif_buf* buf, std::int16_t order)
{
    switch (order) {
    case EXIF_NOTE_ORDER_AS_FILE:
        break;
    case EXIF_NOTE_BIG_ENDIAN:
        buf->big_endian = 1;
        break;
    case EXIF_NOTE_LITTLE_ENDIAN:
        buf->big_endian = 0;
        break;
    default:
        exif_print_error("Internal Error: Unknown Maker Note byte ordering %d\n", order);
        break;
    }
}

// "MM" at the buffer's base; false when the base cannot be reached.
bool read_order_at_base(exif_buf* buf, exif_work_block& block, std::uint8_t* big_endian)
{
    if (exif_walk_seek_at(buf, 0, block) != EXIF_OK)
        return false;
    const std::uint8_t* p = exif_buf_peek(buf, 2);
    if (p == nullptr)
        return false;
    *big_endian = p[0] == 'M' && p[1] == 'M' ? 1 : 0;
    return true;
}

// Who the guard remembers a directory by: the file position, or block and index for
// decoded bytes that have no file position of their own.
exif_walk_dir_key directory_key(const exif_buf* buf)
{
    if (!exif_walk_can_reload(buf))
        return {buf->data, buf->cursor};
    return {nullptr, exif_buf_offset(buf)};
}

bool seen_before(const exif_walk_guard& guard, const exif_walk_dir_key& key)
{
    const std::int32_t n = std::clamp(guard.dir_count, 0, EXIF_WALK_MAX_DIRS);
    for (std::int32_t i = 0; i < n; ++i)
        if (guard.dirs[i].block == key.block && guard.dirs[i].position == key.position)
            return true;
    return false;
}

class depth_scope {
public:
    explicit depth_scope(exif_walk_guard& guard) : guard_(guard) { ++guard_.depth; }
    ~depth_scope() { --guard_.depth; }
    depth_scope(const depth_scope&) = delete;
    depth_scope& operator=(const depth_scope&) = delete;

private:
    exif_walk_guard& guard_;
};

// Counts a directory met; false once the file has met its share.
bool count_visit(exif_walk_guard& guard)
{
    if (guard.visits >= EXIF_WALK_MAX_DIRS)
        return false;
    ++guard.visits;
    return true;
}

bool visits_left(const exif_walk_guard& guard) { return guard.visits < EXIF_WALK_MAX_DIRS; }

bool is_thumbnail_group(exif_group group)
{
    return group == EXIF_GROUP_THUMBNAIL || group == EXIF_GROUP_NIKON_THUMBNAIL || (group >= EXIF_GROUP_TIFF_IMAGE && group <= EXIF_GROUP_TIFF_IMAGE_1_4);
}

// A decimal integer at the start of a value text; 0 when there is none.
std::int64_t leading_number(const char* text)
{
    bool negative = false;
    if (*text == '-') {
        negative = true;
        ++text;
    }
    std::int64_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        value = value < (INT64_MAX - 9) / 10 ? value * 10 + (*text - '0') : INT64_MAX;
    return negative ? -value : value;
}

void trace_note_bytes(std::uint16_t level, const exif_buf* note, bool positioned)
{
    if (!exif_settings_ptr->trace)
        return;
    char line[64] = "buf_p=";
    const std::int64_t n = positioned ? std::min<std::int64_t>(8, exif_buf_remaining(note)) : 0;
    const std::uint8_t* bytes = n > 0 ? exif_buf_peek(note, n) : nullptr;
    for (std::int64_t i = 0; bytes != nullptr && i < n; ++i) {
        const std::size_t used = std::strlen(line);
        std::snprintf(line + used, sizeof line - used, i == 0 ? "0x%02x" : " %02x", bytes[i]);
    }
    exif_trace(level, "%s\n", line);
}

// `in_block` marks a chain read from a memory-only block (embedded EXIF): its offsets are
// positions in that block, not in the file. `note_end` is where the maker note the chain lies in
// ends (a file offset, as exif_buf_offset gives; -1 outside a note or when unknown).
exif_error walk_chain(exif_read_ctx& ctx, exif_buf* buffer, std::int64_t offset, std::int32_t parent,
                      std::uint16_t level, std::uint32_t seq, bool in_maker_note, bool in_block,
                      std::int64_t note_end);

struct entry_place {
    std::int32_t parent;
    std::uint32_t seq;
    std::uint16_t level;
    bool in_maker_note;    // the chain came through 0x927C, or lies below one that did
    bool in_block;         // offsets are positions in a memory-only block, not in the file
    std::int64_t note_end; // as walk_chain has it
    // An Olympus note of a camera that numbers its JPEG qualities from 0.
    bool quality_from_zero = false;
    // The directory's group, worked out again only when the maker changes (a Model entry may
    // name it half-way through a directory).
    mutable exif_group group = EXIF_GROUP_UNKNOWN;
    mutable std::int32_t group_maker = INT32_MIN;
};

// IPTC datasets (0x83BB) and Photoshop resources (0x8649) go to the read's IPTC list; the
// entry itself keeps a short text.
void read_container_value(exif_read_ctx& ctx, const exif_buf* value, std::uint16_t tag, exif_data_type type,
                          std::uint32_t count)
{
    if (tag != kTagIptc && tag != kTagPhotoshop)
        return;
    exif_buf block;
    exif_buf_narrow(value, &block, std::int64_t{exif_type_size(type)} * count);
    if (tag == kTagIptc)
        iptc_read_tiff_datasets(&block, ctx.iptc);
    else
        iptc_parse_photoshop_block(ctx, &block, IPTC_BLOCK_TIFF);
}

// Chooses the rendering of a value entry. Returns the entry's format errors (0 or 1).
std::uint32_t format_value(exif_read_ctx& ctx, exif_buf* value, std::int32_t row, exif_group group,
                           std::uint16_t tag, exif_data_type type, std::uint32_t count, std::uint16_t level,
                           std::uint32_t seq, std::int64_t note_end, char* text)
{
    exif_image& image = *ctx.image;
    const exif_field_def& def = exif_field_def_at(row);
    const char* const label = exif_row_label(row, type);
    // Some cameras store signed numbers under the unsigned type: the value reads as they mean it.
    const exif_data_type shown = exif_maker_element_type(group, tag, type);
    if (exif_settings_ptr->raw_values) {
        // Setting arrays still expand into their items, which show raw values themselves.
        if (exif_maker_setting_array(group, tag) && exif_type_matches(type, def)) {
            const std::uint32_t held = exif_setting_array_count(image, value, group, tag, type, count, note_end);
            exif_expand_setting_array(ctx, value, group, tag, held, level, seq);
            exif_format_maker_value(value, group, tag, shown, held, image.maker_id, text);
        } else {
            exif_format_raw_value(value, shown, count, text);
        }
        return 0;
    }
    if (!exif_type_matches(type, def)) {
        std::uint32_t errors = 0;
        if (row != EXIF_FIELD_UNKNOWN_ROW) {
            exif_trace(level, "Warning: file %s: Unexpected data type for field '%s' (0x%x), expected %s, actual %s.\n",
                       image.file_name, label, tag, exif_type_name(def.data_type), exif_type_name(type));
            errors = 1;
        }
        exif_format_typed_value(value, shown, count, text);
        return errors;
    }
    if (def.count != 0 && static_cast<std::int64_t>(def.count) != static_cast<std::int64_t>(count)) {
        exif_trace(level, "Warning: file %s - Unexpected data repeat count for field '%s', expected %d, actual %u\n",
                   image.file_name, label, def.count, count);
        exif_format_typed_value(value, shown, count, text);
        return 1;
    }
    if (!def.values.empty()) {
        // A list of single numbers names no value of several: some cameras write a second
        // element that others leave out.
        if (def.values.names != nullptr && count != 1)
            exif_format_typed_value(value, shown, count, text);
        else
            exif_format_enum_value(value, def.values, shown, count, image.maker_id, text);
        return 0;
    }
    switch (exif_formatter_for_group(group)) {
    case exif_formatter::std_tag:
        read_container_value(ctx, value, tag, type, count);
        exif_format_std_tag(value, tag, type, count, image.maker_id, text);
        break;
    case exif_formatter::maker: {
        std::uint32_t held = count;
        if (exif_maker_setting_array(group, tag)) {
            held = exif_setting_array_count(image, value, group, tag, type, count, note_end);
            exif_expand_setting_array(ctx, value, group, tag, held, level, seq);
        }
        // The Canon body number's form depends on the body, which only the Model names.
        if (exif_canon_body_number(group, tag))
            exif_format_canon_body_number(value, exif_find_value_by_tag(image, kTagModel), text);
        else
            exif_format_maker_value(value, group, tag, shown, held, image.maker_id, text);
        break;
    }
    case exif_formatter::typed:
        exif_format_typed_value(value, shown, count, text);
        break;
    }
    return 0;
}

// SX-type Olympus cameras number their JPEG qualities from 0. The camera type (0x0207) stands
// after the quality (0x0201), so the directory at the cursor is searched for it before its
// entries are read.
bool olympus_quality_from_zero(exif_read_ctx& ctx, const exif_buf* directory, std::uint32_t entries)
{
    exif_buf entry = *directory;
    for (std::uint32_t i = 0; i < entries && exif_buf_peek(&entry, 12) != nullptr; ++i) {
        exif_buf value = entry;
        const exif_ifd_entry fields = exif_read_ifd_entry_fields(&entry);
        if (fields.tag != kTagOlympusCameraType)
            continue;
        if (exif_type_size(fields.type) != 1)
            return false;
        // Enough of the text to tell the types apart.
        char camera_type[8] = {};
        const std::int64_t n = std::min<std::int64_t>(fields.count, sizeof camera_type - 1);
        exif_work_block block(ctx.spares);
        if (!fields.value_elsewhere())
            exif_buf_skip(&value, 8);
        else if (exif_walk_seek_whole(&value, fields.value, n, block) != EXIF_OK)
            return false;
        const std::uint8_t* bytes = exif_buf_peek(&value, n);
        if (bytes == nullptr)
            return false;
        std::memcpy(camera_type, bytes, static_cast<std::size_t>(n));
        return exif_olympus_quality_from_zero(camera_type);
    }
    return false;
}

// The quality of a camera that numbers from 0, where format_value would name it from the list.
bool names_quality_from_zero(const entry_place& at, exif_group group, std::uint16_t tag, exif_data_type type,
                             std::uint32_t count, const exif_field_def& def)
{
    return at.quality_from_zero && tag == kTagOlympusQuality &&
           exif_group_family(group) == EXIF_MAKER_OLYMPUS_C920Z && def.values.names != nullptr && count == 1 &&
           exif_type_matches(type, def) && !exif_settings_ptr->raw_values;
}

// The members of a sub-directory array (0x014A with a count other than 1).
exif_error walk_array(const exif_buf* buffer, exif_buf* priv, const entry_place& at, std::uint16_t tag,
                      exif_data_type type, std::uint32_t count, exif_group group, std::int32_t row,
                      exif_read_ctx& ctx, std::uint32_t* errors_out)
{
    exif_buf array = *priv;
    const std::uint32_t array_offset = exif_buf_get32(&array);
    exif_trace(at.level, "\n");
    exif_trace(at.level, "IFD Entry: %s %-15s tag=0x%04x, level=%d, seq=%8x, data_type=%s, val_offset=%u(0%o)\n",
               exif_group_name(group), exif_field_def_at(row).nickname, tag, at.level, at.seq,
               exif_type_abbrev(type), array_offset, array_offset);
    std::uint32_t members = count;
    if (members > static_cast<std::uint32_t>(EXIF_WALK_MAX_ARRAY)) {
        exif_trace(at.level, "Number of IFDs in multi-IFD tag (%u) exceeds maximum (%d). Remaining IFDs ignored.\n",
                   count, EXIF_WALK_MAX_ARRAY);
        *errors_out = 1;
        members = EXIF_WALK_MAX_ARRAY;
    }
    if (members == 0)
        return EXIF_OK;
    exif_work_block block(ctx.spares);
    if (exif_walk_seek_whole(&array, array_offset, std::int64_t{4} * members, block) != EXIF_OK) {
        exif_trace(at.level, "Pointer to IFD offsets (%u) out of bounds. Field 0x%.4x ignored.\n", array_offset, tag);
        *errors_out = 1;
        return EXIF_OK;
    }
    exif_error status = EXIF_OK;
    for (std::uint32_t k = 0; k < members && visits_left(ctx.guard); ++k) {
        if (exif_buf_peek(&array, 4) == nullptr) {
            exif_trace(at.level, "IFD#%u offset in multi-IFD tag out of bounds. Remaining IFDs ignored.\n", k);
            *errors_out = 1;
            break;
        }
        const std::uint32_t member_offset = exif_buf_get32(&array);
        exif_trace(at.level + 1, "Entering IFD#%u in multi-IFD tag, offset %u\n", k, member_offset);
        exif_trace(at.level + 1, "Entering nested IFD, offset=%u\n", member_offset);
        exif_buf nested = *buffer;
        status = walk_chain(ctx, &nested, member_offset, tag, static_cast<std::uint16_t>(at.level + 1),
                            (members << 16) + k, at.in_maker_note, at.in_block, at.note_end);
    }
    return status;
}

// A hidden row opens a directory; inside a maker note only a row of the note's own maker does.
bool opens_directory(const exif_field_def& def, exif_group group, bool in_maker_note)
{
    if (def.hidden == 0)
        return false;
    if (!in_maker_note)
        return true;
    const std::int32_t family = exif_group_family(def.group);
    return family != 0 && family == exif_group_family(group);
}

bool check_note(exif_buf* note, std::uint32_t note_offset, std::int32_t* maker_id, std::uint16_t level);

// In a note of a form whose tags its group's rows do not describe, a row of the group names a
// tag of the other form. Print Image Matching is the same block in every note: the lookup decides.
bool names_another_form(std::int32_t row, exif_group group, std::uint16_t tag, std::int32_t maker_id)
{
    return maker_row(maker_id).group_rows == 0 && row != EXIF_FIELD_UNKNOWN_ROW &&
           exif_field_def_at(row).group == group && tag != EXIF_TAG_PRINT_IM;
}

exif_error read_entry(exif_read_ctx& ctx, exif_buf* buffer, const entry_place& at, std::uint32_t* errors_out)
{
    exif_image* image = ctx.image;
    *errors_out = 0;
    const std::uint16_t tag = exif_buf_get16(buffer);
    const exif_data_type type = exif_buf_get16(buffer);
    const std::uint32_t count = exif_buf_get32(buffer);
    exif_buf priv = *buffer;
    priv.error_count = 0;
    std::uint8_t raw[4] = {};
    if (exif_buf_get_bytes(buffer, raw, 4) != EXIF_OK)
        exif_buf_get32(buffer); // counts the short entry

    if (type < EXIF_TYPE_BYTE || type > EXIF_TYPE_IPTC_TIME) {
        exif_trace(at.level, "Warning: (%s) Field 0x%.4x has unknown field data type %d, field ignored\n",
                   image->file_name, tag, type);
        *errors_out = 1;
        return EXIF_OK;
    }
    if (at.group_maker != image->maker_id) {
        at.group = exif_resolve_group(at.parent, at.seq, image->maker_id);
        at.group_maker = image->maker_id;
    }
    const exif_group group = at.group;
    // A directory of a note that no rule names (one further down the note's chain) has no
    // maker's rows to take, and no other family's rows belong in a note. The Ricoh
    // camera-information directory numbers its tags afresh: the note's rows name none of them.
    const bool no_rows =
        at.in_maker_note && (group == EXIF_GROUP_UNKNOWN || group == EXIF_GROUP_RICOH_CAMERA_INFO);
    std::int32_t row = exif_find_field_def(group, tag, no_rows);
    if (at.in_maker_note && names_another_form(row, group, tag, image->maker_id))
        row = EXIF_FIELD_UNKNOWN_ROW;
    row = exif_setting_array_row(*image, group, tag, row);
    const exif_field_def& def = exif_field_def_at(row);

    const bool sub_directory =
        opens_directory(def, group, at.in_maker_note) ||
        (tag == kTagMakerNote && maker_row(image->maker_id).has_ifd != 0);
    if (sub_directory && count != 1 && tag != kTagMakerNote && tag != kTagRicohSubIfd)
        return walk_array(buffer, &priv, at, tag, type, count, group, row, ctx, errors_out);
    if (sub_directory) {
        exif_buf field = priv;
        const std::uint32_t sub_offset = exif_buf_get32(&field);
        bool walk = true;
        if (tag == kTagMakerNote) {
            exif_buf note = priv;
            walk = check_note(&note, sub_offset, &image->maker_id, at.level) &&
                   maker_row(image->maker_id).offset_mode != EXIF_NOTE_NO_IFD;
        }
        if (walk) {
            exif_trace(at.level, "\n");
            exif_trace(at.level,
                       "IFD Entry: %s %-15s tag=0x%04x, level=%d, seq=%8x, data_type=%s, count=%u, val_offset=%u(0%o)\n",
                       exif_group_name(group), def.nickname, tag, at.level, at.seq, exif_type_abbrev(type), count,
                       sub_offset, sub_offset);
            exif_trace(at.level + 1, "Entering nested IFD, offset=%u\n", sub_offset);
            // The nested chain's errors stay with it.
            return walk_chain(ctx, &priv, sub_offset, tag, static_cast<std::uint16_t>(at.level + 1), 0,
                              at.in_maker_note || tag == kTagMakerNote, at.in_block, at.note_end);
        }
    }

    exif_work_block value_block(ctx.spares);
    const std::int64_t size = std::int64_t{exif_type_size(type)} * count;
    if (size > 4) {
        const std::uint32_t value_offset = exif_buf_get32(&priv);
        if (exif_walk_seek_whole(&priv, value_offset, size, value_block) != EXIF_OK) {
            exif_trace(at.level, "Pointer to value of field 0x%.4x (%u) out of bounds. Field ignored.\n", tag,
                       value_offset);
            *errors_out = 1;
            add_errors(buffer, priv.error_count);
            return EXIF_OK;
        }
    }
    const std::int64_t file_offset = exif_buf_offset(&priv);
    exif_trace(at.level,
               "IFD Entry: %s %-15s tag=0x%04x, level=%d, seq=%8x, data_type=%s, count=%u, file_offset=%lld(0%llo)\n",
               exif_group_name(group), def.nickname, tag, at.level, at.seq, exif_type_abbrev(type), count,
               static_cast<long long>(file_offset), static_cast<unsigned long long>(file_offset));

    char text[EXIF_VALUE_TEXT_SIZE];
    exif_buf value = priv;
    std::uint32_t mismatches = 0;
    if (names_quality_from_zero(at, group, tag, type, count, def))
        exif_format_olympus_quality_from_zero(&value, def.values, image->maker_id, text);
    else
        mismatches = format_value(ctx, &value, row, group, tag, type, count, at.level, at.seq, at.note_end, text);
    // Maker notes differ from camera to camera: a surprising type or count there is shown as it
    // is, and only what is truly broken counts towards ending the note's walk.
    *errors_out = at.in_maker_note ? 0 : mismatches;

    char unknown_name[EXIF_FIELD_NAME_MAX + 1];
    const char* name = exif_row_label(row, type);
    if (row == EXIF_FIELD_UNKNOWN_ROW) {
        std::snprintf(unknown_name, sizeof unknown_name, "Unknown Field 0x%.4x     ", tag);
        name = unknown_name;
    }
    const exif_error status = exif_add_field(*image, static_cast<std::uint16_t>(group), at.level, at.seq, tag, row,
                                             name, text, file_offset, type, static_cast<std::int32_t>(count), raw);
    if (row != EXIF_FIELD_UNKNOWN_ROW) {
        // Inside a maker note only a row of the note's own group names the model.
        if (tag == kTagModel && (!at.in_maker_note || def.group == group))
            image->maker_id = exif_identify_maker(exif_find_value_by_tag(*image, kTagMake), text);
        // A thumbnail inside a memory-only block has no file position to extract it from.
        const bool file_thumbnail = is_thumbnail_group(group) && !at.in_block;
        if (tag == kTagThumbLength && file_thumbnail)
            image->thumb_length = leading_number(text);
        if (tag == kTagThumbOffset && file_thumbnail)
            image->thumb_offset = exif_buf_file_offset_of(&priv, leading_number(text));
    }
    add_errors(buffer, value.error_count);
    return status;
}

// The entry at the cursor keeps its value elsewhere (more than 4 bytes); *tag is its tag.
bool value_elsewhere(const exif_buf* buffer, std::uint16_t* tag)
{
    exif_buf at = *buffer;
    if (exif_buf_peek(&at, 12) == nullptr)
        return false;
    const exif_ifd_entry entry = exif_read_ifd_entry_fields(&at);
    *tag = entry.tag;
    return entry.value_elsewhere();
}

exif_error walk_chain(exif_read_ctx& ctx, exif_buf* buffer, std::int64_t offset, std::int32_t parent,
                      std::uint16_t level, std::uint32_t seq, bool in_maker_note, bool in_block,
                      std::int64_t note_end)
{
    buffer->error_count = 0;
    exif_image* image = ctx.image;
    exif_walk_guard& guard = ctx.guard;
    // A maker note whose first directory is thrown away is not lost in silence: the trace says
    // why, one warning that it is gone.
    const auto first_ignored = [&](bool first = true) {
        if (first && parent == kTagMakerNote)
            exif_print_warning("Warning: (%s) Maker note directory cannot be read; values left out\n",
                               image->file_name);
    };
    if (!count_visit(guard)) {
        exif_trace(level, "Number of IFDs exceeds maximum (%d). IFD ignored.\n", EXIF_WALK_MAX_DIRS);
        first_ignored();
        return EXIF_OK; // one format error, this chain's only one
    }
    if (guard.depth >= EXIF_WALK_MAX_DEPTH) {
        // One format error for this chain, which is all it has: nothing more to report.
        exif_trace(level, "IFD nesting deeper than %d levels. IFD ignored.\n", EXIF_WALK_MAX_DEPTH);
        first_ignored();
        return EXIF_OK;
    }
    depth_scope depth(guard);
    exif_work_block block(ctx.spares);
    std::uint32_t errors = 0;
    std::int64_t start = offset;
    bool reachable = true;
    exif_leave_out leave_out = exif_leave_out::none; // a note whose values cannot be placed

    if (parent == kTagMakerNote) {
        const exif_maker& maker = maker_row(image->maker_id);
        // Taken before the note's own order and base apply: the size is the note's entry's count.
        const std::int64_t note_size = exif_maker_note_size(buffer, offset);
        note_end = note_size > 0 ? exif_buf_file_offset_of(buffer, offset + note_size) : -1;
        switch (maker.offset_mode) {
        case EXIF_NOTE_FROM_NOTE:
            buffer->base += offset;
            apply_byte_order(buffer, maker.byte_order);
            start = maker.prefix_length;
            image->maker_note_big_endian = 0;
            break;
        case EXIF_NOTE_OWN_HEADER:
            buffer->base += offset + maker.prefix_length;
            start = 8;
            reachable = read_order_at_base(buffer, block, &buffer->big_endian);
            image->maker_note_big_endian = buffer->big_endian;
            break;
        default: {
            // The note's own entry is read in the file's order, the note in its own.
            const std::int64_t directory = offset + maker.prefix_length;
            apply_byte_order(buffer, maker.byte_order);
            const bool other_order = exif_note_in_other_order(buffer, directory);
            if (other_order) {
                exif_swap_byte_order(buffer);
                const char* const note_order = buffer->big_endian != 0 ? "big" : "little";
                const char* const stated_order = buffer->big_endian != 0 ? "little" : "big";
                if (maker.byte_order == EXIF_NOTE_ORDER_AS_FILE)
                    exif_trace(level, "Maker note written %s-endian in a %s-endian file: read in its own order.\n",
                               note_order, stated_order);
                else
                    exif_trace(level,
                               "Maker note written %s-endian though its header says %s-endian: read in its own "
                               "order.\n",
                               note_order, stated_order);
            }
            exif_note_placement place;
            if (maker.may_move != 0) {
                const std::int64_t file_size = in_block ? -1
                                               : image->file_size > 0 ? static_cast<std::int64_t>(image->file_size)
                                                                      : exif_buf_source_size(buffer);
                place = exif_place_canon_note(buffer, offset, note_size, file_size, level, block);
            } else if (other_order) {
                place = exif_place_other_order_note(buffer, offset, directory, note_size, level, block);
            }
            // The directory stays where it is; the base moves so that its values are found.
            buffer->base += place.shift;
            start -= place.shift;
            leave_out = place.leave_out;
            start += maker.prefix_length;
            break;
        }
        }
    } else if (parent == kTagRicohSubIfd) {
        start += EXIF_RICOH_CAMERA_INFO_HEADER;
        exif_buf directory = *buffer;
        if (exif_walk_seek_whole(&directory, start, kMaxDirectoryBytes, block) == EXIF_OK) {
            // The directory stays where it is; the base moves to where its values count from.
            const std::int64_t shift = exif_ricoh_camera_info_shift(buffer, &directory, offset);
            buffer->base += shift;
            start -= shift;
        }
    } else if (parent == EXIF_PARENT_EMBEDDED) {
        in_block = in_block || buffer->memory_only != 0;
        start = 8;
        reachable = read_order_at_base(buffer, block, &buffer->big_endian);
        parent = EXIF_PARENT_IFD0;
    }
    if (!reachable) {
        exif_trace(level, "TIFF header of nested IFD out of bounds. IFD ignored.\n");
        first_ignored();
        return EXIF_OK; // one format error, this chain's only one
    }

    if (leave_out == exif_leave_out::outside)
        exif_print_warning("Warning: (%s) Canon maker note values point outside the note; values left out\n",
                           image->file_name);
    else if (leave_out == exif_leave_out::settings)
        exif_print_warning("Warning: (%s) Canon maker note fails its own settings check; values left out\n",
                           image->file_name);

    exif_error status = EXIF_OK;
    for (bool first = true;; first = false) {
        if (!first && !count_visit(guard)) {
            exif_trace(level, "Number of IFDs exceeds maximum (%d). IFD ignored.\n", EXIF_WALK_MAX_DIRS);
            ++errors;
            break;
        }
        if (exif_walk_seek_whole(buffer, start, kMaxDirectoryBytes, block) != EXIF_OK) {
            exif_trace(level, "Pointer to next IFD (%lld) out of bounds. IFD ignored.\n", static_cast<long long>(start));
            ++errors;
            first_ignored(first);
            break;
        }
        const exif_walk_dir_key key = directory_key(buffer);
        if (seen_before(guard, key)) {
            exif_trace(level, "IFD at offset %lld was read before. IFD ignored.\n", static_cast<long long>(start));
            ++errors;
            first_ignored(first);
            break;
        }
        if (guard.dir_count < EXIF_WALK_MAX_DIRS)
            guard.dirs[guard.dir_count++] = key;

        const std::uint16_t entries = exif_buf_get16(buffer);
        exif_trace(level, "IFD contains %d entries, parent=%x, seq=0x%x\n", entries,
                   static_cast<std::uint32_t>(parent), seq);
        if (entries > kMaxEntries) {
            exif_trace(level, "Number of IFD entries (%d) exceed maximum sane value (%d). IFD ignored.\n", entries,
                       kMaxEntries);
            ++errors;
            first_ignored(first);
            break;
        }
        const bool quality_from_zero =
            parent == kTagMakerNote &&
            exif_group_family(exif_resolve_group(parent, seq, image->maker_id)) == EXIF_MAKER_OLYMPUS_C920Z &&
            olympus_quality_from_zero(ctx, buffer, entries);
        const entry_place here{parent, seq, level, in_maker_note, in_block, note_end, quality_from_zero};
        for (std::uint32_t i = 0; i < entries && status == EXIF_OK && errors <= kMaxFormatErrors; ++i) {
            if (std::uint16_t tag = 0; leave_out != exif_leave_out::none && value_elsewhere(buffer, &tag)) {
                exif_trace(level,
                           leave_out == exif_leave_out::outside
                               ? "Value of field 0x%.4x left out: it points outside the maker note.\n"
                               : "Value of field 0x%.4x left out: the maker note's settings check fails.\n",
                           tag);
                exif_buf_skip(buffer, 12);
                continue;
            }
            std::uint32_t entry_errors = 0;
            status = read_entry(ctx, buffer, here, &entry_errors);
            errors += entry_errors;
        }
        // A directory cut off by the end of the data ends its chain, without a word.
        if (exif_buf_peek(buffer, 4) == nullptr)
            break;
        const std::uint32_t next = exif_buf_get32(buffer);
        ++seq;
        if (status != EXIF_OK || errors + static_cast<std::uint32_t>(std::max(buffer->error_count, 0)) > kMaxFormatErrors ||
            next == 0)
            break;
        start = next;
    }
    if (static_cast<std::int64_t>(errors) + buffer->error_count > kMaxFormatErrors)
        exif_print_error("Error: (%s) Too many format errors detected, EXIF data may be incomplete\n",
                         image->file_name);
    return status;
}

} // namespace

exif_error exif_walk_ifd_chain(exif_read_ctx& ctx, exif_buf* buffer, std::uint32_t offset, std::int32_t parent,
                               std::uint16_t level, std::uint32_t seq)
{
    if (ctx.guard.depth <= 0) {
        // A walk that no other walk called reads a new file.
        ctx.guard.depth = 0;
        ctx.guard.dir_count = 0;
        ctx.guard.visits = 0;
    }
    return walk_chain(ctx, buffer, offset, parent, level, seq, false, false, -1);
}

exif_error exif_read_ifd_chain(exif_buf* buffer, std::uint32_t offset, std::int32_t parent, std::uint16_t level,
                               std::uint32_t seq, exif_image* image)
{
    exif_read_ctx ctx(image, &iptc_records, exif_walk_embedded_exif);
    return exif_walk_ifd_chain(ctx, buffer, offset, parent, level, seq);
}

exif_error exif_walk_ifd_entry(exif_read_ctx& ctx, exif_buf* buffer, std::int32_t parent, std::uint32_t seq,
                               std::uint16_t level, std::uint32_t* errors_out)
{
    return read_entry(ctx, buffer, entry_place{parent, seq, level, parent == kTagMakerNote, false, -1}, errors_out);
}

exif_error exif_read_ifd_entry(exif_buf* buffer, std::int32_t parent, std::uint32_t seq, std::uint16_t level,
                               exif_image* image, std::uint32_t* errors_out)
{
    exif_read_ctx ctx(image, &iptc_records, exif_walk_embedded_exif);
    return exif_walk_ifd_entry(ctx, buffer, parent, seq, level, errors_out);
}

namespace {

constexpr std::int64_t kRicohHeaderLength = 8;
// A note whose directory has no more entries than this is not of its maker's layout.
constexpr std::uint16_t kTooFewEntries = 5;

// Recognises the note's layout; false when it is of a known form that holds no directory.
bool check_note(exif_buf* note, std::uint32_t note_offset, std::int32_t* maker_id, std::uint16_t level)
{
    exif_work_block block;
    const exif_buf at_entry = *note;
    const bool positioned = exif_walk_seek_whole(note, note_offset, 16, block) == EXIF_OK;
    // Only bytes the window holds are compared; a prefix that runs past it does not match.
    const auto begins_with = [&](const void* prefix, std::int64_t n) {
        const std::uint8_t* p = positioned && n > 0 ? exif_buf_peek(note, n) : nullptr;
        return p != nullptr && std::memcmp(p, prefix, static_cast<std::size_t>(n)) == 0;
    };
    const auto has_prefix = [&](const exif_maker& m) {
        return m.prefix_length > 0 && begins_with(m.prefix, m.prefix_length);
    };

    const exif_maker& m = maker_row(*maker_id);
    switch (m.check) {
    case EXIF_NOTE_CHECK_ENTRIES:
        // Counted in the order the note is read in (its maker's row keeps the file's).
        if (exif_note_in_other_order(&at_entry, std::int64_t{note_offset} + m.prefix_length))
            exif_swap_byte_order(note);
        if (positioned && exif_buf_peek(note, 2) != nullptr && exif_buf_get16(note) <= kTooFewEntries)
            *maker_id = EXIF_MAKER_GENERIC;
        return true;
    case EXIF_NOTE_CHECK_FORMS: {
        const exif_note_forms& forms = *m.forms;
        for (std::int32_t k = 0; k < forms.count; ++k) {
            if (has_prefix(maker_row(forms.ids[k]))) {
                *maker_id = forms.ids[k];
                return true;
            }
        }
        if (forms.signature == nullptr)
            return true;
        const std::size_t n = std::strlen(forms.signature);
        if (n == 0 || begins_with(forms.signature, static_cast<std::int64_t>(n))) {
            *maker_id = EXIF_MAKER_GENERIC;
            exif_print_warning("%s", forms.warning);
        }
        return true;
    }
    case EXIF_NOTE_CHECK_TEXT: {
        if (has_prefix(m))
            break;
        // Some cameras write their settings as text ("Rv0207;Rg1C;..."): nothing to walk.
        if (begins_with("Rv", 2) || begins_with("Rev", 3))
            return false;
        // The other header spells the name in either case and follows it with other bytes;
        // its directory stands where the table's header puts it, in either byte order (the
        // walk reads a note copied into a file of the other order in its own).
        const std::uint8_t* p = positioned ? exif_buf_peek(note, 5) : nullptr;
        const bool ricoh_header = p != nullptr && std::equal(p, p + 5, "ricoh", [](std::uint8_t a, char b) {
                                      return (a >= 'A' && a <= 'Z' ? a + ('a' - 'A') : a) == b;
                                  });
        if (ricoh_header && exif_plausible_in_either_order(&at_entry, std::int64_t{note_offset} + kRicohHeaderLength))
            return true;
        break;
    }
    default:
        break;
    }
    if (m.prefix_length > 0 && !has_prefix(m)) {
        exif_print_warning("Warning: %s Maker Note prefix is incorrect.\n", m.make);
        trace_note_bytes(level, note, positioned);
    }
    return true;
}

} // namespace

void exif_check_maker_note(exif_buf* note, std::uint32_t note_offset, std::int32_t* maker_id, std::uint16_t level)
{
    check_note(note, note_offset, maker_id, level);
}
