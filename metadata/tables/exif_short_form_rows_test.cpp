// Rows whose names hold only for an entry of 16-bit integers: any other form of the tag shows
// under its neutral name.
#include "exif_fields.h"
#include "exif_tables.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::int32_t ricoh_row(std::int32_t tag) { return exif_find_field_def(EXIF_GROUP_RICOH, tag, true); }

TEST(ShortFormRows, RicohNamesHoldForSixteenBitEntriesOnly)
{
    const struct {
        std::int32_t tag;
        exif_data_type type;
        const char* name;
    } cases[] = {
        {0x1001, EXIF_TYPE_SHORT, "Exposure Program"}, {0x1001, EXIF_TYPE_SSHORT, "Exposure Program"},
        {0x1001, EXIF_TYPE_UNDEFINED, "Ricoh 0x1001"}, {0x1001, EXIF_TYPE_LONG, "Ricoh 0x1001"},
        {0x1001, EXIF_TYPE_BYTE, "Ricoh 0x1001"},      {0x1002, EXIF_TYPE_SHORT, "Drive Mode"},
        {0x1002, EXIF_TYPE_LONG, "Ricoh 0x1002"},      {0x1002, EXIF_TYPE_SLONG, "Ricoh 0x1002"},
        // Every other row keeps its name whatever the form.
        {0x0002, EXIF_TYPE_UNDEFINED, "Firmware Version"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(exif_row_label(ricoh_row(c.tag), c.type), c.name) << std::hex << c.tag << " type " << c.type;
    // The same tags of another maker are no Ricoh rows.
    const std::int32_t casio = exif_find_field_def(EXIF_GROUP_CASIO, 0x1001, false);
    EXPECT_STREQ(exif_row_label(casio, EXIF_TYPE_LONG), exif_field_def_at(casio).description);
}

TEST(ShortFormRows, EachNamesARowOfItsGroup)
{
    for (const exif_short_form_row& r : exif_short_form_rows) {
        const std::int32_t row = exif_find_field_def(r.group, r.tag, true);
        EXPECT_NE(row, EXIF_FIELD_UNKNOWN_ROW) << std::hex << r.tag;
        EXPECT_STRNE(exif_field_def_at(row).description, r.other_name);
    }
}

} // namespace
