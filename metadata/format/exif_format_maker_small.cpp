// Nikon, Panasonic, Casio, Olympus, Epson and Fujifilm maker-note values.
#include "exif_format_maker.h"

#include "exif_buf.h"
#include "exif_format.h"
#include "exif_format_maker_text.h"
#include "exif_model.h"

#include <iterator>

using maker_fmt::text_out;

namespace {

// Turns maker-note tag values into display text: each exif_format_*_tag function takes the value
// buffer, tag, type and count, handles a few tags itself by reading raw words and writing through
// text_out, and hands every other tag to exif_format_typed_value. Every read advances the buffer's
// cursor, so each handler must read its fields in their stored order. The helpers above them cover
// the rational-with-suffix, special-mode and focus-position layouts.
// exif_olympus_quality_from_zero picks cameras whose quality codes start at 0, and
// exif_format_olympus_quality_from_zero shifts such a code onto the value list's 1-based codes;
// exif_maker_element_type makes one tag signed for one maker family.
float unsigned_rational(exif_buf* ctx) { return exif_buf_get_rational_float(ctx, nullptr); }

// Same quotient, but "0.0" for a zero denominator is part of the text rules of these tags.
void put_scaled(text_out& out, exif_buf* ctx, const char* suffix)
{
    // Always one decimal place: a ratio of 53/10 with suffix "x" reads "5.3x".
    out.fixed(unsigned_rational(ctx), 1);
    out.put(suffix);
}

// Special mode: mode, sequence number, panorama direction.
void olympus_special_mode(exif_buf* ctx, char* text)
{
    static constexpr const char* modes[] = {"Normal", "Unknown", "Fast", "Panorama"};
    static constexpr const char* directions[] = {"Left to Right", "Right to Left", "Bottom to Top", "Top to Bottom"};
    text_out out(text);
    // All three words are read before any test, so the cursor moves past all 12 bytes whatever the
    // mode turns out to be.
    const std::uint32_t mode = exif_buf_get32(ctx);
    const std::uint32_t sequence = exif_buf_get32(ctx);
    const std::uint32_t direction = exif_buf_get32(ctx);
    // Modes 0 to 3 index the name table and anything else prints as a number; words 3, 2, 1 give
    // "Panorama, 2, Left to Right".
    if (mode < 4)
        out.format("%s, %d", modes[mode], static_cast<int>(sequence));
    else
        out.format("%d, %d", static_cast<int>(mode), static_cast<int>(sequence));
    // Direction is stored 1-based, hence the minus one; 0 or anything above 4 prints as the
    // number.
    if (direction >= 1 && direction <= 4)
        out.format(", %s", directions[direction - 1]);
    else
        out.format(", %d", static_cast<int>(direction));
}

// AF focus position: area in b (a, c, d zero), or in a when b, c, d read 0, 143, 2.
void nikon_focus_position(exif_buf* ctx, char* text)
{
    static constexpr const char* areas[] = {"Centre", "Top", "Bottom", "Left", "Right"};
    text_out out(text);
    const std::uint16_t a = exif_buf_get16(ctx);
    const std::uint16_t b = exif_buf_get16(ctx);
    const std::uint16_t c = exif_buf_get16(ctx);
    const std::uint16_t d = exif_buf_get16(ctx);
    // First layout, area in b: halves 0, 3, 0, 0 give "Left".
    if (a == 0 && c == 0 && d == 0) {
        if (b < 5)
            out.put(areas[b]);
        else
            out.format("Unknown value #2 %d", b);
    } else if (b == 0 && c == 143 && d == 2) {
        // Second layout keeps the area in a's high byte with a zero low byte: a = 0x0200 gives
        // area 2, "Bottom"; any other a prints as unknown.
        if ((a & 0xFF) == 0 && (a >> 8) < 5)
            out.put(areas[a >> 8]);
        else
            out.format("Unknown value #1 %d", a);
    } else {
        // Neither layout matches, so all four halves print as they stand.
        out.format("%d,%d,%d,%d", a, b, c, d);
    }
}

} // namespace

void exif_format_nikon1_tag(exif_buf* ctx, std::int32_t tag, exif_data_type type, std::uint32_t count,
                            exif_maker_id /*maker_id*/, char* text)
{
    // Tag 0x000A is one rational shown as a multiple with an "x" suffix.
    if (tag == 0x000A) {
        // A zero denominator reads as 0.
        text_out out(text);
        put_scaled(out, ctx, "x");
        return;
    }
    exif_format_typed_value(ctx, type, count, text);
}

void exif_format_nikon2_tag(exif_buf* ctx, std::int32_t tag, exif_data_type type, std::uint32_t count,
                            exif_maker_id /*maker_id*/, char* text)
{
    switch (tag) {
    case 0x0002: {
        text_out out(text);
        const std::uint16_t a = exif_buf_get16(ctx);
        const std::uint16_t b = exif_buf_get16(ctx);
        // A zero first half is dropped: halves 0, 100 read "100", while 2, 100 read "2,100".
        if (a == 0)
            out.format("%d", b);
        else
            out.format("%d,%d", a, b);
        return;
    }
    case 0x0085: {
        text_out out(text);
        put_scaled(out, ctx, "");
        return;
    }
    case 0x0086: {
        text_out out(text);
        put_scaled(out, ctx, "x");
        return;
    }
    case 0x0088:
        nikon_focus_position(ctx, text);
        return;
    default:
        exif_format_typed_value(ctx, type, count, text);
        return;
    }
}

void exif_format_nikon3_tag(exif_buf* ctx, std::int32_t tag, exif_data_type type, std::uint32_t count,
                            exif_maker_id /*maker_id*/, char* text)
{
    if (tag == 0x000E) {
        // Exposure difference in twelfths of a stop; negative values are one step off.
        auto v = static_cast<std::int32_t>(static_cast<std::int8_t>(maker_fmt::get_byte(ctx)));
        // Worked: byte 0xF4 is -12, moved to -11, giving "-0.92"; byte 0x0C gives "1.00".
        if (v < 0)
            ++v;
        text_out(text).fixed(static_cast<float>(v) / 12.0f, 2);
        return;
    }
    exif_format_typed_value(ctx, type, count, text);
}

void exif_format_panasonic_tag(exif_buf* ctx, std::int32_t tag, exif_data_type type, std::uint32_t count,
                               exif_maker_id /*maker_id*/, char* text)
{
    if (tag == 0x0023 || tag == 0x0024) {
        // Thirds of a step.
        const auto v = static_cast<std::int16_t>(exif_buf_get16(ctx));
        // The half is read as signed: 0xFFFD is -3, giving "-1.00"; 2 gives "0.67".
        text_out(text).fixed(v * 0.333333333, 2);
        return;
    }
    exif_format_typed_value(ctx, type, count, text);
}

void exif_format_casio_tag(exif_buf* ctx, std::int32_t tag, exif_data_type type, std::uint32_t count,
                           exif_maker_id /*maker_id*/, char* text)
{
    if (tag == 0x0011) {
        const std::uint16_t v = exif_buf_get16(ctx);
        // Decimal then hexadecimal: 255 reads "255 (0xff)".
        text_out(text).format("%d (0x%x)", v, v);
        return;
    }
    exif_format_typed_value(ctx, type, count, text);
}

void exif_format_olympus_tag(exif_buf* ctx, std::int32_t tag, exif_data_type type, std::uint32_t count,
                             exif_maker_id /*maker_id*/, char* text)
{
    switch (tag) {
    case 0x0200:
        olympus_special_mode(ctx, text);
        return;
    case 0x0209:
        maker_fmt::put_string_bytes(ctx, count, text);
        return;
    default:
        exif_format_typed_value(ctx, type, count, text);
        return;
    }
}

bool exif_olympus_quality_from_zero(std::string_view camera_type)
{
    using namespace exif_cameras;
    // The sx151 exclusion applies only inside the broader sx match, so a name on both lists counts
    // from 1.
    return exif_model_names(camera_type, olympus_d4322) ||
           (exif_model_names(camera_type, olympus_sx) && !exif_model_names(camera_type, olympus_sx151));
}

void exif_format_olympus_quality_from_zero(exif_buf* ctx, exif_value_list values, exif_maker_id maker_id,
                                           char* text)
{
    // SQ, HQ and SHQ as the cameras that count from 1 write them; other codes of these cameras
    // are not known.
    static constexpr std::uint16_t counted_from_one[] = {1, 2, 3};
    const std::uint16_t code = exif_buf_get16(ctx);
    const char* name = nullptr;
    text_out out(text);
    // The bound check comes before the index: code 0 looks up value 1 and code 2 value 3; code 3
    // and up, or a value with no name, prints the number.
    if (code < std::size(counted_from_one) && exif_name_from_value(values, maker_id, counted_from_one[code], &name))
        out.put(name);
    else
        out.format("%d", code);
}

exif_data_type exif_maker_element_type(exif_group group, std::int32_t tag, exif_data_type type)
{
    // Only a SHORT declaration of tag 0x1011 in this one family becomes signed; other types, tags
    // and groups keep their declared type.
    if (tag == 0x1011 && type == EXIF_TYPE_SHORT && exif_group_family(group) == EXIF_MAKER_OLYMPUS_C920Z)
        return EXIF_TYPE_SSHORT;
    return type;
}

void exif_format_epson_tag(exif_buf* ctx, std::int32_t tag, exif_data_type type, std::uint32_t count,
                           exif_maker_id /*maker_id*/, char* text)
{
    if (tag == 0x0209) {
        maker_fmt::put_string_bytes(ctx, count, text);
        return;
    }
    exif_format_typed_value(ctx, type, count, text);
}

void exif_format_fuji_tag(exif_buf* ctx, std::int32_t /*tag*/, exif_data_type type, std::uint32_t count,
                          exif_maker_id /*maker_id*/, char* text)
{
    // No tag is special here; every value follows its declared type and count.
    exif_format_typed_value(ctx, type, count, text);
}
