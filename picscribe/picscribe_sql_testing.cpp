/*
 * Test helpers that fill the global result record and IPTC list, and build small JPEGs for the SQL
 * tests. reset empties both for a new path, select parses the columns with ';' as the line-break
 * replacement, and add_row and add_iptc look a name up in the field tables and append a value
 * under it. jpeg_with_texts builds a little-endian TIFF with IFD0 pointing to an EXIF IFD, wraps
 * IPTC record 2 in a Photoshop resource, and adds a frame header, a scan and the end marker. A
 * failed ASSERT ends only the helper, not the calling test.
 */
#include "picscribe_sql_testing.h"

#include "picscribe.h"

#include "exif_fields.h"
#include "exif_jpeg_testing.h"
#include "exif_image.h"
#include "iptc.h"

#include <gtest/gtest.h>

#include <vector>

namespace picscribe_test {

void SqlRecords::reset(const char* directory, const char* name)
{
    // The IPTC list and the EXIF record are both cleared, so values from a previous image cannot
    // leak into the next statement.
    iptc_reset(directory, name);
    ASSERT_EQ(exif_reset_image(exif_image_record, directory, name), EXIF_OK);
}

void SqlRecords::select(const char* list)
{
    // The replacement is set before the list is parsed, so every test that selects prints line
    // breaks as ';' unless it changes the option later.
    lister_options_record.newline_replacement = ';';
    ASSERT_EQ(lister_parse_field_list(list), 0) << list;
}

void SqlRecords::add_row(const char* nickname, std::int32_t nth, const char* value)
{
    // Starts at the first row with this nickname; each step searches again from the row after the
    // last one found. For nth 1 this gives the second row, and it gives -1 when there are fewer
    // rows.
    std::int32_t row = exif_find_field_by_name(nickname);
    for (std::int32_t i = 0; i < nth && row >= 0; ++i)
        row = exif_find_field_by_name_from(nickname, row + 1);
    ASSERT_GE(row, 0) << nickname;
    const exif_field_def& def = exif_field_def_at(row);
    // Four zero raw bytes with a count of 1; the text value passed beside them is what the output
    // prints.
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

namespace {

using quindle_test::be16;
using quindle_test::be32;
using quindle_test::le16;
using quindle_test::le32;

struct Entry {
    std::uint16_t tag;
    std::uint16_t type;
    std::uint32_t count;
    std::string value; // the whole value; four bytes or fewer stand in the entry
};

// A little-endian IFD at `at` (from the TIFF start) whose out-of-line values follow it.
std::string ifd(const std::vector<Entry>& entries, std::uint32_t at)
{
    // The entry count is 16 bits, and each entry takes 12 bytes: tag, type, count, then a value or
    // an offset.
    std::string table = le16(static_cast<std::uint32_t>(entries.size()));
    std::string data;
    // Out-of-line values start after the count (2), the entries (12 each) and the next-IFD offset
    // (4). For example, two entries at offset 8 give 8 + 2 + 24 + 4 = 38.
    const std::uint32_t data_at = at + 2 + 12 * static_cast<std::uint32_t>(entries.size()) + 4;
    for (const Entry& e : entries) {
        table += le16(e.tag) + le16(e.type) + le32(e.count);
        // A value of four bytes or fewer is stored in the entry itself, padded with zeros.
        if (e.value.size() <= 4) {
            table += e.value + std::string(4 - e.value.size(), '\0');
        } else {
            table += le32(data_at + static_cast<std::uint32_t>(data.size()));
            data += e.value;
            // Padding keeps every following out-of-line value at an even offset.
            if (data.size() % 2 != 0)
                data += '\0';
        }
    }
    // A next-IFD offset of 0 ends the chain after this IFD.
    return table + le32(0) + data;
}

Entry ascii(std::uint16_t tag, const std::string& text)
{
    // The ASCII count includes the terminating NUL.
    return {tag, 2, static_cast<std::uint32_t>(text.size() + 1), text + std::string(1, '\0')};
}

} // namespace

std::string jpeg_with_texts(const std::string& date_taken, const std::string& comment, const std::string& caption,
                            const std::string& version)
{
    // The EXIF pointer starts as 0 and is patched once IFD0's size is known. The size does not
    // depend on the pointer, which fits inline in four bytes.
    std::vector<Entry> ifd0{ascii(0x010F, "Quindle"), {0x8769, 4, 1, le32(0)}};
    const std::uint32_t exif_at = 8 + static_cast<std::uint32_t>(ifd(ifd0, 8).size());
    ifd0.back().value = le32(exif_at);
    // "II*\0" marks a little-endian TIFF, whose IFD0 starts at offset 8, just after this header.
    const std::string tiff = std::string("II*\0", 4) + le32(8) + ifd(ifd0, 8) +
                             ifd({{0x9000, 7, static_cast<std::uint32_t>(version.size()), version},
                                  ascii(0x9003, date_taken),
                                  {0x9286, 7, static_cast<std::uint32_t>(comment.size()), comment}},
                                 exif_at);
    // Record 2: its version, then the caption.
    const std::string iptc = std::string("\x1C\x02\x00", 3) + be16(2) + std::string("\0\x02", 2) +
                             std::string("\x1C\x02\x78", 3) + be16(static_cast<std::uint32_t>(caption.size())) +
                             caption;
    // The IPTC data goes in resource 0x0404 with an empty name (the two zero bytes) and a 32-bit
    // length, and is padded to an even size.
    std::string photoshop = std::string("Photoshop 3.0\0", 14) + "8BIM" + be16(0x0404) + std::string(2, '\0') +
                            be32(static_cast<std::uint32_t>(iptc.size())) + iptc;
    if (iptc.size() % 2 != 0)
        photoshop += '\0';
    quindle_test::Jpeg j;
    j.segment(0xFFE1, std::string("Exif\0\0", 6) + tiff);
    j.segment(0xFFED, photoshop);
    j.segment(0xFFC0, std::string("\x08\x00\x10\x00\x20\x01\x01\x11\x00", 9)); // 32 x 16
    // The scan comes before the end-of-image marker, which closes the file.
    j.scan();
    j.bytes += be16(0xFFD9);
    return j.bytes;
}

} // namespace picscribe_test
