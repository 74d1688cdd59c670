// Which maker-note formatter renders an entry, by the group of its directory.
#include "exif_format_maker.h"

#include "exif_format.h"

void exif_format_maker_value(exif_buf* ctx, exif_group group, std::int32_t tag, exif_data_type type,
                             std::uint32_t count, exif_maker_id maker, char* out)
{
    switch (group) {
    case EXIF_GROUP_OLYMPUS_1:
    case EXIF_GROUP_OLYMPUS_3:
        exif_format_olympus_tag(ctx, tag, type, count, maker, out);
        return;
    case EXIF_GROUP_NIKON_1:
        exif_format_nikon1_tag(ctx, tag, type, count, maker, out);
        return;
    case EXIF_GROUP_NIKON_2:
        exif_format_nikon2_tag(ctx, tag, type, count, maker, out);
        return;
    case EXIF_GROUP_CASIO:
        exif_format_casio_tag(ctx, tag, type, count, maker, out);
        return;
    case EXIF_GROUP_CANON:
    case EXIF_GROUP_CANON_S100:
    case EXIF_GROUP_CANON_D30:
        exif_format_canon_tag(ctx, tag, type, count, maker, out);
        return;
    case EXIF_GROUP_FUJIFILM:
        exif_format_fuji_tag(ctx, tag, type, count, maker, out);
        return;
    case EXIF_GROUP_GPS:
        exif_format_gps_tag(ctx, tag, type, count, maker, out);
        return;
    case EXIF_GROUP_MINOLTA:
        exif_format_minolta_tag(ctx, tag, type, count, maker, out);
        return;
    case EXIF_GROUP_NIKON_3:
        exif_format_nikon3_tag(ctx, tag, type, count, maker, out);
        return;
    case EXIF_GROUP_EPSON:
        exif_format_epson_tag(ctx, tag, type, count, maker, out);
        return;
    case EXIF_GROUP_PANASONIC:
        exif_format_panasonic_tag(ctx, tag, type, count, maker, out);
        return;
    default:
        exif_format_typed_value(ctx, type, count, out);
        return;
    }
}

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
