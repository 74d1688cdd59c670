// Which maker-note formatter renders an entry, by the group of its directory.
#include "exif_format_maker.h"

#include "exif_format.h"
#include "exif_image.h"

void exif_format_maker_value(exif_buf* ctx, exif_image* image, exif_group group, std::int32_t tag,
                             exif_data_type type, std::uint32_t count, std::uint16_t level, std::uint32_t seq,
                             char* out)
{
    const exif_maker_id maker = image->maker_id;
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
        exif_format_canon_tag(ctx, image, tag, type, count, maker, group, level, seq, out);
        return;
    case EXIF_GROUP_FUJIFILM:
        exif_format_fuji_tag(ctx, tag, type, count, maker, out);
        return;
    case EXIF_GROUP_GPS:
        exif_format_gps_tag(ctx, tag, type, count, maker, out);
        return;
    case EXIF_GROUP_MINOLTA:
        exif_format_minolta_tag(ctx, image, tag, type, count, maker, group, level, seq, out);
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

bool exif_maker_expands_in_raw_mode(exif_group group, std::int32_t tag)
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
