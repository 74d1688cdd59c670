#include "picscribe_sql_testing.h"

#include "picscribe.h"

#include "exif_fields.h"
#include "exif_image.h"
#include "iptc.h"

#include <gtest/gtest.h>

namespace picscribe_test {

void SqlRecords::reset(const char* directory, const char* name)
{
    iptc_reset(directory, name);
    ASSERT_EQ(exif_reset_image(exif_image_record, directory, name), EXIF_OK);
}

void SqlRecords::select(const char* list)
{
    lister_options_record.newline_replacement = ';';
    ASSERT_EQ(lister_parse_field_list(list), 0) << list;
}

void SqlRecords::add_row(const char* nickname, std::int32_t nth, const char* value)
{
    std::int32_t row = exif_find_field_by_name(nickname);
    for (std::int32_t i = 0; i < nth && row >= 0; ++i)
        row = exif_find_field_by_name_from(nickname, row + 1);
    ASSERT_GE(row, 0) << nickname;
    const exif_field_def& def = exif_field_def_at(row);
    const std::uint8_t raw[4] = {};
    ASSERT_EQ(exif_add_field(exif_image_record, static_cast<std::uint16_t>(def.group), 0, 0, def.tag, row,
                             def.description, value, 0, def.data_type, 1, raw),
              EXIF_OK);
}

void SqlRecords::add_iptc(const char* key, const std::string& value)
{
    const std::int32_t row = iptc_find_field(key);
    ASSERT_GE(row, 0) << key;
    const iptc_field_def& def = iptc_field_defs[row];
    ASSERT_EQ(iptc_add_record(&iptc_records, row, def.res_id, def.record, def.dataset, value.data(),
                              static_cast<std::int32_t>(value.size()), "", 0, 0,
                              static_cast<std::int32_t>(value.size())),
              EXIF_OK);
}

} // namespace picscribe_test
