// Minolta maker-note values and the expansion of its camera-settings arrays into fields.
#include "exif_format_maker.h"

#include "exif_buf.h"
#include "exif_format.h"
#include "exif_format_maker_text.h"
#include "exif_settings.h"

#include <algorithm>
#include <cmath>

using maker_fmt::text_out;

namespace {

// The DiMAGE 7Hi has a setting that the other models lack: for them element 51 is item 53.
constexpr exif_maker_id kDimage7Hi = EXIF_MAKER_MINOLTA_DIMAGE_7HI;
constexpr std::uint32_t kSkippedItem = 52;

// Items whose words are scaled or packed; every other item shows the plain number.
bool has_formula(std::uint32_t item)
{
    switch (item) {
    case 9: case 10: case 11: case 14: case 17: case 19: case 20: case 22: case 23: case 24:
    case 29: case 30: case 31: case 32: case 33: case 36: case 42: case 45:
        return true;
    default:
        return false;
    }
}

void render_formula(std::uint32_t item, std::uint32_t v, char* text)
{
    text_out out(text);
    const double x = v;
    switch (item) {
    case 9:
    case 11:
        out.fixed(x / 8 - 1, 2);
        return;
    case 10:
        out.fixed(x / 8 - 6, 2);
        return;
    case 14:
        out.fixed(x / 3 - 2, 2);
        return;
    case 17:
        out.format("%d", static_cast<int>(static_cast<std::int32_t>(v + 1u)));
        return;
    case 19:
        out.fixed(x / 256, 3);
        return;
    case 20:
        out.fixed(x / 1000, 3);
        return;
    case 22:
        // Date: year, month and day packed into one word.
        out.format("%d/%2d/%2d", static_cast<int>(v >> 16), static_cast<int>((v >> 8) & 0xFF),
                   static_cast<int>(v & 0xFF));
        for (const int pos : {5, 8})
            if (out.length() > pos && text[pos] == ' ')
                text[pos] = '0';
        return;
    case 23:
        out.format("%d:%02d:%02d", static_cast<int>(v >> 16), static_cast<int>((v >> 8) & 0xFF),
                   static_cast<int>(v & 0xFF));
        return;
    case 24:
        out.fixed(std::pow(2.0, x / 16 - 0.5), 1, 3);
        return;
    case 29:
    case 30:
    case 31:
        out.fixed(std::pow(2.0, x / 256), 2, 3);
        return;
    case 36:
        out.fixed((x - 6) / 3, 2, 3);
        return;
    case 45:
        out.fixed(x / 8 - 6, 2, 3);
        return;
    default: // 32, 33, 42
        out.format("%d", static_cast<int>(static_cast<std::int32_t>(v - 3u)));
        return;
    }
}

void expand_settings(const exif_buf* ctx, const maker_fmt::item_place& at, std::int32_t tag, std::uint32_t count,
                     exif_maker_id maker_id)
{
    const std::vector<std::int32_t> rows = maker_fmt::item_rows(at.group, tag);
    exif_buf work;
    exif_buf_copy(ctx, &work);
    work.big_endian = 1;
    // Item i is element i - 1, and the last element is never read.
    const std::uint32_t elements = count / 4;
    char text[maker_fmt::kTextMax + 1];
    std::uint32_t item = 1;
    for (std::uint32_t element = 0; element + 1 < elements && !maker_fmt::too_many_errors(work); ++element, ++item) {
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
        maker_fmt::trace_item(at, row, key, EXIF_TYPE_LONG, position, true);
        const exif_field_def& def = exif_field_def_at(row);
        if (exif_settings_ptr->raw_values) {
            exif_format_raw_value(&work, EXIF_TYPE_LONG, 1, text);
        } else if (!def.values.empty()) {
            exif_format_enum_value(&work, def.values, EXIF_TYPE_LONG, 1, maker_id, text);
        } else if (has_formula(item)) {
            render_formula(item, exif_buf_get32(&work), text);
        } else {
            exif_format_typed_value(&work, EXIF_TYPE_LONG, 1, text);
        }
        maker_fmt::add_item(at, row, key, text, position, EXIF_TYPE_LONG);
    }
}

} // namespace

void exif_format_minolta_tag(exif_buf* ctx, exif_image* image, std::int32_t tag, exif_data_type type,
                             std::uint32_t count, exif_maker_id maker_id, exif_group group, std::uint16_t level,
                             std::uint32_t seq, char* text)
{
    if (tag == 0x0001 || tag == 0x0003) {
        expand_settings(ctx, maker_fmt::item_place{image, group, level, seq}, tag, count, maker_id);
        if (exif_settings_ptr->raw_values)
            exif_format_raw_value(ctx, type, count, text);
        else
            exif_format_typed_value(ctx, type, count, text);
        return;
    }
    // Minolta notes are big-endian whatever the file says.
    exif_buf work;
    exif_buf_copy(ctx, &work);
    work.big_endian = 1;
    exif_format_typed_value(&work, type, count, text);
    ctx->error_count = work.error_count;
}
