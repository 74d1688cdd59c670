// Stand-in for the template value lookup until the template values module lands: a field
// nickname takes the value of that field in the image record, an IPTC key its dataset text.
#include "exif_fields.h"
#include "exif_image.h"
#include "exif_template.h"
#include "iptc.h"

exif_error exif_subst_value(const char* name, const char** value)
{
    if (const std::int32_t row = exif_find_field_by_name(name); row >= 0) {
        const exif_field_def& def = exif_field_def_at(row);
        for (std::uint32_t i = 0; i < exif_image_record.field_count && i < EXIF_MAX_FIELDS; ++i) {
            const exif_field& f = exif_image_record.fields[i];
            if (f.tag == def.tag && f.group == static_cast<std::uint16_t>(def.group)) {
                *value = f.value;
                return EXIF_OK;
            }
        }
        return EXIF_ERR_FIELD_NOT_PRESENT;
    }
    if (const std::int32_t row = iptc_find_field(name); row >= 0) {
        const char* text = iptc_get_value(row);
        if (text == nullptr || *text == '\0')
            return EXIF_ERR_FIELD_NOT_PRESENT;
        *value = text;
        return EXIF_OK;
    }
    return EXIF_ERR_UNKNOWN_FIELD;
}
