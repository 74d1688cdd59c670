// GPS directory values: version, time stamp and the degree/minute/second positions.
#include "exif_format_maker.h"

#include "exif_buf.h"
#include "exif_format.h"
#include "exif_format_maker_text.h"

using maker_fmt::text_out;

namespace {

struct gps_part {
    float value;          // 0 for a zero denominator
    std::uint8_t fraction; // denominator above 1
};

gps_part read_part(exif_buf* ctx)
{
    gps_part part{};
    part.value = exif_buf_get_rational_float(ctx, &part.fraction);
    return part;
}

// Degrees, minutes, seconds; longitudes take three digits of degrees and two decimals.
void position(exif_buf* ctx, bool longitude, char* text)
{
    const gps_part degrees = read_part(ctx);
    const gps_part minutes = read_part(ctx);
    const gps_part seconds = read_part(ctx);
    const int degree_width = longitude ? 3 : 2;
    const int decimals = longitude ? 2 : 3;
    text_out out(text);
    out.fixed(degrees.value, 0, degree_width);
    out.put(" ");
    if (minutes.fraction) {
        // This layout shows no seconds: any there are go into the minutes rather than being lost.
        const double folded = static_cast<double>(minutes.value) + static_cast<double>(seconds.value) / 60.0;
        out.fixed(folded, decimals, 5);
    } else {
        out.fixed(minutes.value, 0, 2);
        out.put(" ");
        if (seconds.fraction)
            out.fixed(seconds.value, decimals, 5);
        else
            out.fixed(seconds.value, 0, 2);
    }
    // Fixed-width fields: each starts with zeros rather than blanks.
    const int first = longitude ? 4 : 3;
    maker_fmt::zero_fill_from(text, 0);
    maker_fmt::zero_fill_from(text, first);
    if (!minutes.fraction)
        maker_fmt::zero_fill_from(text, first + 3);
}

} // namespace

void exif_format_gps_tag(exif_buf* ctx, std::int32_t tag, exif_data_type type, std::uint32_t count,
                         exif_maker_id /*maker_id*/, char* text)
{
    switch (tag) {
    case 0x0000: {
        std::uint8_t v[4];
        for (auto& byte : v)
            byte = maker_fmt::get_byte(ctx);
        text_out(text).format("%d.%d.%d.%d", v[0], v[1], v[2], v[3]);
        return;
    }
    case 0x0007: {
        text_out out(text);
        for (int i = 0; i < 3; ++i) {
            if (i > 0)
                out.put(":");
            out.fixed(exif_buf_get_rational_float(ctx, nullptr), 0, 2);
        }
        return;
    }
    case 0x0002:
    case 0x0014:
        position(ctx, false, text);
        return;
    case 0x0004:
    case 0x0016:
        position(ctx, true, text);
        return;
    default:
        exif_format_typed_value(ctx, type, count, text);
        return;
    }
}
