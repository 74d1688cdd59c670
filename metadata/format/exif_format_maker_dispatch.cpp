// Which maker-note formatter renders an entry, by the group of its directory.
#include "exif_format_maker.h"

#include "exif_format.h"

namespace {

using maker_formatter = void (*)(exif_buf*, std::int32_t, exif_data_type, std::uint32_t, exif_maker_id, char*);

// Pairs a maker-note group with the function that renders its entries.
struct group_formatter {
    exif_group group;
    maker_formatter format;
};

constexpr group_formatter kFormatters[] = {
    {EXIF_GROUP_OLYMPUS_1, exif_format_olympus_tag},   {EXIF_GROUP_OLYMPUS_3, exif_format_olympus_tag},
    {EXIF_GROUP_NIKON_1, exif_format_nikon1_tag},      {EXIF_GROUP_NIKON_2, exif_format_nikon2_tag},
    {EXIF_GROUP_NIKON_3, exif_format_nikon3_tag},      {EXIF_GROUP_CASIO, exif_format_casio_tag},
    {EXIF_GROUP_CANON, exif_format_canon_tag},         {EXIF_GROUP_CANON_S100, exif_format_canon_tag},
    {EXIF_GROUP_CANON_D30, exif_format_canon_tag},     {EXIF_GROUP_FUJIFILM, exif_format_fuji_tag},
    {EXIF_GROUP_GPS, exif_format_gps_tag},             {EXIF_GROUP_MINOLTA, exif_format_minolta_tag},
    {EXIF_GROUP_EPSON, exif_format_epson_tag},         {EXIF_GROUP_PANASONIC, exif_format_panasonic_tag},
};

} // namespace

// Passes the buffer, tag, type, count and maker id on unchanged, and the chosen formatter writes
// its text into out.
void exif_format_maker_value(exif_buf* ctx, exif_group group, std::int32_t tag, exif_data_type type,
                             std::uint32_t count, exif_maker_id maker, char* out)
{
    for (const group_formatter& f : kFormatters) {
        if (f.group == group) {
            f.format(ctx, tag, type, count, maker, out);
            return;
        }
    }
    // A group without a formatter of its own gives the interpreted rendering.
    exif_format_typed_value(ctx, type, count, out);
}

// True only for the arrays whose elements are expanded into separate item fields: tags 0x0001,
// 0x0004 and 0x000F in the Canon groups, and 0x0001 and 0x0003 for Minolta.
bool exif_maker_setting_array(exif_group group, std::int32_t tag)
{
    switch (group) {
    case EXIF_GROUP_CANON:
    case EXIF_GROUP_CANON_S100:
    case EXIF_GROUP_CANON_D30:
        return tag == 0x0001 || tag == 0x0004 || tag == 0x000F;
    case EXIF_GROUP_MINOLTA:
        return tag == 0x0001 || tag == 0x0003;
    default:
        return false;
    }
}
