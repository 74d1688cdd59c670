#include "exif_setting_arrays.h"

#include "exif_buf.h"
#include "exif_format.h"
#include "exif_format_maker.h"
#include "exif_format_maker_text.h"
#include "exif_image.h"
#include "exif_model.h"
#include "exif_msg.h"
#include "exif_read_ctx.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The DiMAGE 7Hi has a setting that the other models lack: for them element 51 is item 53.
constexpr exif_maker_id kDimage7Hi = EXIF_MAKER_MINOLTA_DIMAGE_7HI;
constexpr std::uint32_t kSkippedItem = 52;

constexpr std::int32_t kCanonCustomFunctions = 0x000F;
constexpr std::int32_t kTagModel = 0x0110;

// The item rows of the custom functions follow the EOS D30 and D60: other Canon cameras number
// their functions each their own way. "EOS D6000" is not a D60.
bool custom_functions_follow_item_rows(const exif_image& image)
{
    const char* model = exif_find_value_by_tag(image, kTagModel);
    return exif_model_names(model, exif_cameras::eos_d30) || exif_model_names(model, exif_cameras::eos_d60);
}

bool is_canon_custom_functions(exif_group group, std::int32_t tag)
{
    return tag == kCanonCustomFunctions && exif_group_family(group) == EXIF_MAKER_CANON;
}

// Arrays that become items: the Canon custom functions only where their numbering is known.
bool expands(const exif_image& image, exif_group group, std::int32_t tag)
{
    if (!exif_maker_setting_array(group, tag))
        return false;
    return !is_canon_custom_functions(group, tag) || custom_functions_follow_item_rows(image);
}

// The elements that lie before the note's end. An array that starts outside the note (or in a
// note whose end is unknown) keeps its count: the note's size and the value's place disagree, and
// such values are read where they lie, as before.
std::uint32_t before_note_end(const exif_buf* value, exif_data_type type, std::uint32_t count, std::int64_t note_end)
{
    if (note_end < 0)
        return count;
    const std::int64_t room = note_end - exif_buf_offset(value);
    const std::int64_t size = exif_type_size(type);
    if (room <= 0)
        return count;
    if (size <= 0)
        return 0;
    return static_cast<std::uint32_t>(std::min<std::int64_t>(count, room / size));
}

// The elements the value's window holds.
std::uint32_t within_data(const exif_buf* value, exif_data_type type, std::uint32_t count)
{
    const std::int64_t size = exif_type_size(type);
    if (size <= 0)
        return 0;
    return static_cast<std::uint32_t>(std::min<std::int64_t>(count, exif_buf_remaining(value) / size));
}

// The custom functions' first word: their length in bytes, itself included; -1 without it.
std::int32_t length_word(const exif_buf* value)
{
    exif_buf at;
    exif_buf_copy(value, &at);
    if (exif_buf_peek(&at, 2) == nullptr)
        return -1;
    return exif_buf_get16(&at);
}

// A count beyond the first word was not written by the camera. Without that word there is
// nothing to go by.
std::uint32_t within_stated_length(const exif_buf* value, std::uint32_t count)
{
    const std::int32_t word = length_word(value);
    if (count == 0 || word < 0)
        return 0;
    return std::min<std::uint32_t>(count, static_cast<std::uint32_t>(word) / 2u);
}

// The custom functions are as long as their first word and their entry both say, even past the
// note's stated end (an EOS D30 note ends 4 bytes before them), within the data at hand. Where
// the two disagree, one of them is damaged, and the note's end bounds the array too.
std::uint32_t custom_functions_count(const exif_buf* value, std::uint32_t count, std::int64_t note_end)
{
    const std::uint32_t held = within_data(value, EXIF_TYPE_SHORT, count);
    const bool agree = static_cast<std::int64_t>(length_word(value)) == std::int64_t{2} * count;
    return within_stated_length(value, agree ? held : before_note_end(value, EXIF_TYPE_SHORT, held, note_end));
}

// The Canon rows of the custom-functions array: the one its items stand for (never listed) and
// the one it is shown under when they do not apply.
struct custom_function_rows {
    std::int32_t items = EXIF_FIELD_UNKNOWN_ROW;
    std::int32_t whole = EXIF_FIELD_UNKNOWN_ROW;
};

const custom_function_rows& canon_custom_function_rows()
{
    static const custom_function_rows rows = [] {
        custom_function_rows found;
        const auto defs = exif_field_defs();
        for (std::size_t r = 0; r < defs.size(); ++r) {
            if (defs[r].group != EXIF_GROUP_CANON || defs[r].tag != kCanonCustomFunctions)
                continue;
            std::int32_t& slot = defs[r].position == -2 ? found.items : found.whole;
            if (slot == EXIF_FIELD_UNKNOWN_ROW)
                slot = static_cast<std::int32_t>(r);
        }
        return found;
    }();
    return rows;
}

// Rows of one setting array, by item number: rows[i] is the first row of the group whose key is
// tag | i << 16, or 0. Built from one pass over the table, so each item costs no lookup.
std::vector<std::int32_t> item_rows(exif_group group, std::int32_t tag)
{
    std::vector<std::int32_t> rows;
    const auto defs = exif_field_defs();
    for (std::size_t r = 0; r < defs.size(); ++r) {
        const exif_field_def& def = defs[r];
        const auto key = static_cast<std::uint32_t>(def.tag);
        // Item numbers start at 1: the key with item 0 is the array's own row.
        if (def.group != group || (key & 0xFFFF) != static_cast<std::uint32_t>(tag) || (key >> 16) == 0)
            continue;
        const std::size_t item = key >> 16;
        if (rows.size() <= item)
            rows.resize(item + 1, 0);
        if (rows[item] == 0) // the first row with the key wins, as in the strict lookup
            rows[item] = static_cast<std::int32_t>(r);
    }
    return rows;
}

// Where an item goes and how its trace line reads.
struct item_place {
    exif_image* image;
    exif_group group;
    std::uint16_t level;
    std::uint32_t seq;
};

// Trace line for an expanded item; `padded_key` picks "0x%08x" over "0x%8x".
void trace_item(const item_place& at, std::int32_t row, std::int32_t key, exif_data_type type,
                std::int64_t file_offset, bool padded_key)
{
    const exif_field_def& def = exif_field_def_at(row);
    const auto shown_key = static_cast<unsigned>(key);
    const auto offset = static_cast<long long>(file_offset);
    const auto offset_octal = static_cast<unsigned long long>(file_offset);
    if (padded_key)
        exif_trace(at.level,
                   "IFD Entry: %s %-15s tag=0x%08x, level=%d, seq=%8x, data_type=%s, count=%d, "
                   "file_offset=%lld(0%llo)\n",
                   exif_group_name(at.group), def.nickname, shown_key, static_cast<int>(at.level),
                   static_cast<unsigned>(at.seq), exif_type_abbrev(type), 1, offset, offset_octal);
    else
        exif_trace(at.level,
                   "IFD Entry: %s %-15s tag=0x%8x, level=%d, seq=%8x, data_type=%s, count=%d, "
                   "file_offset=%lld(0%llo)\n",
                   exif_group_name(at.group), def.nickname, shown_key, static_cast<int>(at.level),
                   static_cast<unsigned>(at.seq), exif_type_abbrev(type), 1, offset, offset_octal);
}

// Appends the item (count 1) with the row's description as name; a full record drops it.
void add_item(const item_place& at, std::int32_t row, std::int32_t key, const char* text, std::int64_t file_offset,
              exif_data_type type)
{
    static constexpr std::uint8_t no_raw[4] = {0, 0, 0, 0};
    // A full record refuses the item; the array itself still follows.
    (void)exif_add_field(*at.image, static_cast<std::uint16_t>(at.group), at.level, at.seq, key, row,
                         exif_field_def_at(row).description, text, file_offset, type, 1, no_raw);
}

// Canon camera settings (0x0001) and shot information (0x0004): element 0 is the byte length,
// element i is item i.
void expand_canon_settings(const exif_buf* value, const item_place& at, std::int32_t tag, std::uint32_t count)
{
    const std::vector<std::int32_t> rows = item_rows(at.group, tag);
    // Items past the last one with a row add nothing, so the loop ends there.
    const std::uint64_t end = std::min<std::uint64_t>(count, rows.size());
    exif_buf work;
    exif_buf_copy(value, &work);
    (void)exif_buf_get16(&work);
    char text[maker_fmt::kTextMax + 1];
    for (std::uint32_t i = 1; i < end && !maker_fmt::too_many_errors(work); ++i) {
        const std::int32_t row = rows[i];
        if (row == 0) {
            (void)exif_buf_get16(&work);
            continue;
        }
        const std::int32_t key = exif_item_key(tag, static_cast<std::int32_t>(i));
        const std::int64_t position = exif_buf_offset(&work);
        trace_item(at, row, key, EXIF_TYPE_SHORT, position, false);
        exif_format_canon_setting(&work, key, exif_field_def_at(row), at.image->maker_id, text);
        add_item(at, row, key, text, position, EXIF_TYPE_SHORT);
    }
}

// Canon custom functions (0x000F): each element holds a function number (high byte) and its setting.
void expand_canon_custom_functions(const exif_buf* value, const item_place& at, std::uint32_t count)
{
    count = within_stated_length(value, count);
    const std::vector<std::int32_t> rows = item_rows(at.group, kCanonCustomFunctions);
    exif_buf work;
    exif_buf_copy(value, &work);
    (void)exif_buf_get16(&work);
    char text[maker_fmt::kTextMax + 1];
    for (std::uint32_t i = 1; i < count && !maker_fmt::too_many_errors(work); ++i) {
        const std::uint16_t element = exif_buf_get16(&work);
        const std::uint32_t function = element >> 8;
        if (function >= rows.size() || rows[function] == 0)
            continue;
        const std::int32_t row = rows[function];
        const std::int32_t key = exif_item_key(kCanonCustomFunctions, static_cast<std::int32_t>(function));
        // The setting byte is gone from the element already: the item sits after it.
        const std::int64_t position = exif_buf_offset(&work);
        trace_item(at, row, key, EXIF_TYPE_BYTE, position, true);
        std::uint8_t setting = static_cast<std::uint8_t>(element & 0xFF);
        exif_buf one{};
        exif_buf_init(&one, nullptr, &setting, 1, position);
        exif_format_enum_value(&one, exif_field_def_at(row).values, EXIF_TYPE_BYTE, 1, at.image->maker_id, text);
        add_item(at, row, key, text, position, EXIF_TYPE_BYTE);
    }
}

// Minolta camera settings: big-endian words whatever the file says.
void expand_minolta_settings(const exif_buf* value, const item_place& at, std::int32_t tag, std::uint32_t count)
{
    const std::vector<std::int32_t> rows = item_rows(at.group, tag);
    const exif_maker_id maker_id = at.image->maker_id;
    const char* model = exif_find_value_by_tag(*at.image, kTagModel);
    exif_buf work;
    exif_buf_copy(value, &work);
    work.big_endian = 1;
    // Element e is item e + 1 (but see item 52), the last element too.
    const std::uint32_t elements = count / 4;
    char text[maker_fmt::kTextMax + 1];
    std::uint32_t item = 1;
    for (std::uint32_t element = 0; element < elements && !maker_fmt::too_many_errors(work); ++element, ++item) {
        if (item == kSkippedItem && maker_id != kDimage7Hi)
            ++item;
        // Items past the last one with a row add nothing.
        if (item >= rows.size())
            break;
        const std::int32_t row = rows[item];
        if (row == 0) {
            (void)exif_buf_get32(&work);
            continue;
        }
        const std::int32_t key = exif_item_key(tag, static_cast<std::int32_t>(item));
        const std::int64_t position = exif_buf_offset(&work);
        trace_item(at, row, key, EXIF_TYPE_LONG, position, true);
        exif_format_minolta_setting(&work, item, exif_field_def_at(row), maker_id, model, text);
        add_item(at, row, key, text, position, EXIF_TYPE_LONG);
    }
}

} // namespace

void exif_expand_setting_array(exif_read_ctx& ctx, const exif_buf* value, exif_group group, std::int32_t tag,
                               std::uint32_t count, std::uint16_t level, std::uint32_t seq)
{
    const item_place at{ctx.image, group, level, seq};
    switch (group) {
    case EXIF_GROUP_CANON:
    case EXIF_GROUP_CANON_S100:
    case EXIF_GROUP_CANON_D30:
        // Element 0 is the array's byte length: fewer than two elements hold no item.
        if (tag == kCanonCustomFunctions) {
            if (count >= 2 && custom_functions_follow_item_rows(*ctx.image))
                expand_canon_custom_functions(value, at, count);
        } else if (count >= 2 && (tag == 0x0001 || tag == 0x0004)) {
            expand_canon_settings(value, at, tag, count);
        }
        return;
    case EXIF_GROUP_MINOLTA:
        if (tag == 0x0001 || tag == 0x0003)
            expand_minolta_settings(value, at, tag, count);
        return;
    default:
        return;
    }
}

std::uint32_t exif_setting_array_count(const exif_image& image, const exif_buf* value, exif_group group,
                                       std::int32_t tag, exif_data_type type, std::uint32_t count,
                                       std::int64_t note_end)
{
    if (!expands(image, group, tag))
        return count;
    if (is_canon_custom_functions(group, tag))
        return custom_functions_count(value, count, note_end);
    return before_note_end(value, type, count, note_end);
}

std::int32_t exif_setting_array_row(const exif_image& image, exif_group group, std::int32_t tag, std::int32_t row)
{
    // An entry that no row of the note names stays unknown.
    if (!is_canon_custom_functions(group, tag) || row == EXIF_FIELD_UNKNOWN_ROW)
        return row;
    const custom_function_rows& rows = canon_custom_function_rows();
    return custom_functions_follow_item_rows(image) ? rows.items : rows.whole;
}
