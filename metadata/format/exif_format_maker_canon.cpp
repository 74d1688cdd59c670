// Canon maker-note values and the expansion of its setting arrays into fields.
#include "exif_format_maker.h"

#include "exif_buf.h"
#include "exif_format.h"
#include "exif_format_maker_text.h"
#include "exif_settings.h"

#include <algorithm>

using maker_fmt::text_out;

namespace {

constexpr std::int32_t kSelfTimerKey = exif_item_key(0x0001, 2);
constexpr std::int32_t kFlashDetailsKey = exif_item_key(0x0001, 0x1D);

struct flash_bit {
    std::uint16_t mask;
    const char* text;
};
// Flash details bits, in the order they are named.
constexpr flash_bit kFlashBits[] = {
    {0x4000, "External "}, {0x2000, "Internal "}, {0x0800, "FpSyncUsed "},
    {0x0080, "RearCurtainSync "}, {0x0010, "FpSyncEnabled "},
};

// Every blank among the first n characters becomes '0'.
void blanks_to_zeros(char* text, int n)
{
    for (int i = 0; i < n && text[i] != '\0'; ++i)
        if (text[i] == ' ')
            text[i] = '0';
}

void render_setting(exif_buf* work, std::int32_t key, const exif_field_def& def, exif_maker_id maker_id,
                    char* text)
{
    if (exif_settings_ptr->raw_values) {
        exif_format_raw_value(work, EXIF_TYPE_SHORT, 1, text);
    } else if (!def.values.empty()) {
        exif_format_enum_value(work, def.values, EXIF_TYPE_SHORT, 1, maker_id, text);
    } else if (key == kSelfTimerKey) {
        const std::uint16_t v = exif_buf_get16(work);
        text_out out(text);
        if (v == 0) {
            out.put("Off");
        } else {
            // Tenths of a second; the stored text ends in a newline.
            out.fixed(v / 10.0, 1);
            out.put("sec\n");
        }
    } else if (key == kFlashDetailsKey) {
        const std::uint16_t v = exif_buf_get16(work);
        text_out out(text);
        if (v == 0)
            out.put("None");
        for (const flash_bit& bit : kFlashBits)
            if ((v & bit.mask) != 0)
                out.put(bit.text);
    } else {
        exif_format_typed_value(work, EXIF_TYPE_SHORT, 1, text);
    }
}

// Camera settings (0x0001) and shot information (0x0004): element 0 is the byte length,
// element i is item i.
void expand_settings(const exif_buf* ctx, const maker_fmt::item_place& at, std::int32_t tag, std::uint32_t count,
                     exif_maker_id maker_id)
{
    const std::vector<std::int32_t> rows = maker_fmt::item_rows(at.group, tag);
    // Items past the last one with a row add nothing, so the loop ends there.
    const std::uint64_t end = std::min<std::uint64_t>(count, rows.size());
    exif_buf work;
    exif_buf_copy(ctx, &work);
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
        maker_fmt::trace_item(at, row, key, EXIF_TYPE_SHORT, position, false);
        render_setting(&work, key, exif_field_def_at(row), maker_id, text);
        maker_fmt::add_item(at, row, key, text, position, EXIF_TYPE_SHORT);
    }
}

// Custom functions (0x000F): each element holds a function number (high byte) and its setting.
void expand_custom_functions(const exif_buf* ctx, const maker_fmt::item_place& at, std::uint32_t count,
                             exif_maker_id maker_id)
{
    const std::vector<std::int32_t> rows = maker_fmt::item_rows(at.group, 0x000F);
    exif_buf work;
    exif_buf_copy(ctx, &work);
    (void)exif_buf_get16(&work);
    char text[maker_fmt::kTextMax + 1];
    for (std::uint32_t i = 1; i < count && !maker_fmt::too_many_errors(work); ++i) {
        const std::uint16_t element = exif_buf_get16(&work);
        const std::uint32_t function = element >> 8;
        if (function >= rows.size() || rows[function] == 0)
            continue;
        const std::int32_t row = rows[function];
        const std::int32_t key = exif_item_key(0x000F, static_cast<std::int32_t>(function));
        // The setting byte is gone from the element already: the item sits after it.
        const std::int64_t position = exif_buf_offset(&work);
        maker_fmt::trace_item(at, row, key, EXIF_TYPE_BYTE, position, true);
        std::uint8_t setting = static_cast<std::uint8_t>(element & 0xFF);
        exif_buf one{};
        exif_buf_init(&one, nullptr, &setting, 1, position);
        exif_format_enum_value(&one, exif_field_def_at(row).values, EXIF_TYPE_BYTE, 1, maker_id, text);
        maker_fmt::add_item(at, row, key, text, position, EXIF_TYPE_BYTE);
    }
}

} // namespace

void exif_format_canon_tag(exif_buf* ctx, exif_image* image, std::int32_t tag, exif_data_type type,
                           std::uint32_t count, exif_maker_id maker_id, exif_group group, std::uint16_t level,
                           std::uint32_t seq, char* text)
{
    const maker_fmt::item_place at{image, group, level, seq};
    switch (tag) {
    case 0x0001:
    case 0x0004:
    case 0x000F:
        // Element 0 is the array's byte length: fewer than two elements hold no item.
        if (count >= 2 && tag == 0x000F)
            expand_custom_functions(ctx, at, count, maker_id);
        else if (count >= 2)
            expand_settings(ctx, at, tag, count, maker_id);
        // The array itself is shown as its elements.
        if (exif_settings_ptr->raw_values)
            exif_format_raw_value(ctx, type, count, text);
        else
            exif_format_typed_value(ctx, type, count, text);
        return;
    case 0x0008: {
        // Image number: directory and file number, "100-0012".
        const std::uint32_t v = exif_buf_get32(ctx);
        text_out(text).format("%3u-%4u", v / 10000, v % 10000);
        blanks_to_zeros(text, 8);
        return;
    }
    case 0x000C: {
        const std::uint32_t v = exif_buf_get32(ctx);
        text_out(text).format("%04X%05u", v >> 16, v & 0xFFFF);
        blanks_to_zeros(text, 8);
        return;
    }
    default:
        exif_format_typed_value(ctx, type, count, text);
        return;
    }
}
