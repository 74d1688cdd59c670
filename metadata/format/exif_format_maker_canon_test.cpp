/*
 * Tests how the Canon maker-note arrays become separate item fields, and how the Canon tag
 * formatter renders their text. Each case writes elements into a heap block and wraps it in an
 * exif_buf whose file offsets start at 1000. It then does what the walker does:
 * exif_expand_setting_array adds one field per named item to a fresh exif_image, and
 * exif_format_canon_tag then renders the whole array from the same buffer. Cases that need several
 * records call start() again, which resets the global settings and the image. Cases that depend on
 * the camera model first add a Model field with from_eos_d30.
 */
#include "exif_format_maker.h"

#include "exif_buf.h"
#include "exif_embedded.h"
#include "exif_image.h"
#include "exif_read_ctx.h"
#include "exif_setting_arrays.h"
#include "exif_settings.h"
#include "exif_testing.h"
#include "iptc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// File position reported for the first value byte. Every expected file_offset below is this plus
// the byte position inside the array, so element 3 of a 16-bit array gives 1000 + 6.
constexpr std::int64_t kValueOffset = 1000;

class CanonFormat : public ::testing::Test {
protected:
    // Every case begins from the state start() builds, so a case that calls start() again part-way
    // sees what a fresh case sees.
    void SetUp() override { start(); }
    // The settings and an empty record, for the next case.
    void start()
    {
        quindle_test::reset_settings();
        image = std::make_unique<exif_image>();
        exif_reset_image(*image, "", "canon.jpg");
    }
    // Cases switch raw mode and tracing on through the global settings, so these are reset again
    // after each case.
    void TearDown() override { quindle_test::reset_settings(); }

    // Formats `elements` (unsigned 16-bit, in the given order) as Canon tag `tag`.
    std::string format(std::int32_t tag, const std::vector<std::uint16_t>& elements, exif_group group = 11,
                       std::uint32_t count = UINT32_MAX, bool big_endian = false, exif_data_type type = 3)
    {
        // Each element becomes two bytes, low byte first unless big_endian is set, so 0x0102 is
        // stored as 02 01 in little-endian order.
        bytes.clear();
        for (const std::uint16_t e : elements) {
            const std::uint8_t hi = static_cast<std::uint8_t>(e >> 8), lo = static_cast<std::uint8_t>(e);
            bytes.push_back(big_endian ? hi : lo);
            bytes.push_back(big_endian ? lo : hi);
        }
        // UINT32_MAX means no count was given, and the count becomes the element count: {12, 1,
        // 25} is passed as count 3. An explicit count tests a count that disagrees with the bytes.
        return format_bytes(tag, group, count == UINT32_MAX ? static_cast<std::uint32_t>(elements.size()) : count,
                            big_endian, type);
    }

    std::string format_bytes(std::int32_t tag, exif_group group, std::uint32_t count, bool big_endian,
                             exif_data_type type)
    {
        // One spare byte keeps the block non-empty when bytes is empty. The block is a member, so
        // the bytes stay alive until the next call replaces them.
        block = std::make_unique<std::uint8_t[]>(bytes.size() + 1);
        if (!bytes.empty())
            std::memcpy(block.get(), bytes.data(), bytes.size());
        exif_buf buf{};
        // The buffer spans only the array's bytes, so reads past the last element fail rather than
        // reaching other data. kValueOffset is the position reported for byte 0.
        exif_buf_init(&buf, nullptr, block.get(), static_cast<std::int32_t>(bytes.size()), kValueOffset);
        buf.big_endian = big_endian ? 1 : 0;
        char text[2000];
        // As the walker does: the items first, then the array's own text.
        exif_read_ctx read(image.get(), &iptc_records, exif_walk_embedded_exif);
        // Level 2 and sequence 0x10 are passed through unchanged, and
        // CameraSettingsExpandIntoItems checks that every item carries them.
        exif_expand_setting_array(read, &buf, group, tag, count, 2, 0x10);
        // The text is formatted from the buffer after expansion, as the walker does.
        // ArrayTextIsReadFromTheCallersContext shows the cursor still ends at the array's end.
        exif_format_canon_tag(&buf, tag, type, count, 0, text);
        // Kept so a case can check where the caller's cursor was left.
        cursor_after = buf.cursor;
        return text;
    }

    // Has no bound check of its own; index only below image->field_count.
    const exif_field& field(std::uint32_t i) const { return image->fields[i]; }

    // The record of an EOS D30, whose custom functions the item rows name: its Model is field 0.
    void from_eos_d30()
    {
        static constexpr std::uint8_t raw[4] = {};
        // Tag 0x0110 with string type 2 and count 14, the 13 characters of the model plus its
        // terminator. The assertion ends the case if the record refuses the field.
        ASSERT_EQ(exif_add_field(*image, 0, 0, 0, 0x0110, 0, "Model", "Canon EOS D30", 0, 2, 14, raw), EXIF_OK);
    }

    std::unique_ptr<exif_image> image;
    std::vector<std::uint8_t> bytes;
    std::unique_ptr<std::uint8_t[]> block;
    std::int64_t cursor_after = 0;
};

// Looks up the definition row of a packed key in group 11, the default group here. The key holds
// the item number above the array tag, so item 2 of array 0x0001 is 0x00020001.
std::int32_t row_of(std::int32_t key) { return exif_find_field_def(11, key, true); }

TEST_F(CanonFormat, CameraSettingsExpandIntoItems)
{
    // Byte length, then macro, self-timer, quality, flash mode, drive mode.
    const std::string text = format(0x0001, {12, 1, 25, 3, 0, 1});
    // The array text lists every element in decimal, the leading byte length included, while the
    // items hold interpreted values.
    EXPECT_EQ(text, "12 1 25 3 0 1");
    // Six elements give five items, one for each element after the byte length.
    ASSERT_EQ(image->field_count, 5u);
    const struct {
        std::int32_t key;
        const char* value;
    } expected[] = {
        {0x00010001, "Macro"}, {0x00020001, "2.5sec\n"}, {0x00030001, "Fine"},
        {0x00040001, "Flash off"}, {0x00050001, "Continuous"},
    };
    for (std::uint32_t i = 0; i < 5; ++i) {
        const exif_field& f = field(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(f.tag, expected[i].key);
        EXPECT_EQ(f.def_row, row_of(expected[i].key));
        EXPECT_STREQ(f.name, exif_field_def_at(f.def_row).description);
        // The self-timer is stored in tenths of a second, so 25 shows as 2.5sec, with the newline
        // the formatter appends.
        EXPECT_STREQ(f.value, expected[i].value);
        EXPECT_EQ(f.group, 11);
        EXPECT_EQ(f.level, 2);
        EXPECT_EQ(f.seq, 0x10u);
        EXPECT_EQ(f.data_type, 3);
        EXPECT_EQ(f.count, 1);
        // Item n sits at element n, so its offset is 1000 + 2n: item 1 at 1002, item 5 at 1010.
        EXPECT_EQ(f.file_offset, kValueOffset + 2 * (i + 1));
    }
}

TEST_F(CanonFormat, ItemsWithoutARowConsumeTheirElement)
{
    // Items 6 and 8 have no row; item 7 (focus mode) must still read element 7.
    std::vector<std::uint16_t> e(8, 0);
    e[7] = 3;
    // Eight elements, with only element 7 non-zero.
    format(0x0001, e);
    ASSERT_GE(image->field_count, 1u);
    // The last field must be item 7 with element 7's value. If a row-less item did not consume its
    // element, focus mode would read the wrong element.
    const exif_field& last = field(image->field_count - 1);
    EXPECT_EQ(last.tag, 0x00070001);
    EXPECT_STREQ(last.value, "Manual focus");
    // Element 7 starts at byte 14.
    EXPECT_EQ(last.file_offset, kValueOffset + 14);
}

TEST_F(CanonFormat, ShotInformationUsesItsOwnRows)
{
    std::vector<std::uint16_t> e(20, 0);
    e[9] = 4;     // sequence number
    e[19] = 321;  // subject distance
    format(0x0004, e);
    ASSERT_EQ(image->field_count, 5u); // 7, 9, 14, 15, 19 have rows
    // Field 1 is the second item with a row, item 9. Its element holds 4, which is shown as a
    // plain number.
    EXPECT_EQ(field(1).tag, 0x00090004);
    EXPECT_STREQ(field(1).value, "4");
    // Item 19 is 0x13 in the key, and its element starts at byte 38 = 2 x 19.
    EXPECT_EQ(field(4).tag, 0x00130004);
    EXPECT_STREQ(field(4).value, "321");
    EXPECT_EQ(field(4).file_offset, kValueOffset + 38);
}

TEST_F(CanonFormat, SelfTimerAndFlashDetails)
{
    // Item 2 is the self-timer in tenths of a second: 0 gives Off and 100 gives 10.0sec. Item 0x1D
    // is the flash details, one name per set bit, each followed by a blank. A value whose bits
    // have no names, like 0x0001, gives an empty string.
    const struct {
        std::int32_t item;
        std::uint16_t element;
        const char* expected;
    } cases[] = {
        {2, 0, "Off"},
        {2, 25, "2.5sec\n"},
        {2, 100, "10.0sec\n"},
        {0x1D, 0, "None"},
        {0x1D, 0x4010, "External FpSyncEnabled "},
        {0x1D, 0x6890, "External Internal FpSyncUsed RearCurtainSync FpSyncEnabled "},
        {0x1D, 0x0001, ""},
    };
    // Each case starts a fresh record. Its array is just long enough to reach the item under test,
    // with all other elements zero, so that item is the last field added.
    for (const auto& c : cases) {
        start();
        std::vector<std::uint16_t> e(static_cast<std::size_t>(c.item) + 1, 0);
        e[static_cast<std::size_t>(c.item)] = c.element;
        format(0x0001, e);
        const exif_field& last = field(image->field_count - 1);
        // exif_item_key(1, item) gives the same packed key as the literals above, with the item in
        // the high half.
        EXPECT_EQ(last.tag, exif_item_key(1, c.item));
        EXPECT_STREQ(last.value, c.expected) << c.element;
    }
}

// Later cameras write the speed itself with bit 0x4000 set, or 32767 where only the EXIF data
// holds it; the older codes keep their names, and raw mode keeps the number. A flagged speed of
// 0, or a code with the top bit set, is no speed: it shows as the code.
TEST_F(CanonFormat, IsoSpeedItem)
{
    // Worked cases: 16484 is 0x4000 + 100, so ISO 100. 0x4000 alone is a flagged speed of 0, shown
    // as 16384. 0x7FFE gives ISO 16382. 20 and 100 have no listed name and show as numbers.
    const struct {
        std::uint16_t element;
        bool raw;
        const char* expected;
    } cases[] = {
        {0, false, "Not used"},
        {15, false, "Auto"},
        {17, false, "ISO 100"},
        {19, false, "ISO 400"},
        {20, false, "20"},
        {100, false, "100"},
        {0x3FFF, false, "16383"},
        {16484, false, "ISO 100"},
        {0x4000 + 3200, false, "ISO 3200"},
        {0x4000, false, "16384"},
        {0x4001, false, "ISO 1"},
        {0x7FFE, false, "ISO 16382"},
        {0x8000, false, "32768"},
        {0xC064, false, "49252"},
        {0xFFFF, false, "65535"},
        {32767, false, "Not recorded here"},
        {16484, true, "16484"},
        {32767, true, "32767"},
    };
    for (const auto& c : cases) {
        start();
        // Raw mode is a global setting that start() clears, so it is set again after each start().
        exif_settings_ptr->raw_values = c.raw ? 1 : 0;
        // 0x11 elements reach item 0x10, the ISO speed, as the last element.
        std::vector<std::uint16_t> e(0x11, 0);
        e[0x10] = c.element;
        format(0x0001, e);
        const exif_field& last = field(image->field_count - 1);
        EXPECT_EQ(last.tag, exif_item_key(1, 0x10));
        EXPECT_STREQ(last.value, c.expected) << c.element << (c.raw ? " raw" : "");
    }
}

// Every code of the item gives a speed, a listed name or the code.
TEST_F(CanonFormat, EveryIsoSpeedCodeGivesAValueOrItself)
{
    // Calls the per-item formatter directly with the ISO row, bypassing array expansion, so no
    // fields are added.
    const exif_field_def& def = exif_field_def_at(row_of(exif_item_key(1, 0x10)));
    char out[2000];
    // The counter is 32-bit so the loop can end after 0xFFFF; a 16-bit counter would wrap to 0 and
    // never stop.
    for (std::uint32_t code = 0; code <= 0xFFFF; ++code) {
        // Each code is stored little-endian, matching the buffer's default byte order.
        std::uint8_t le[2] = {static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(code >> 8)};
        exif_buf buf{};
        exif_buf_init(&buf, nullptr, le, 2, kValueOffset);
        exif_format_canon_setting(&buf, exif_item_key(1, 0x10), def, 0, out);
        // ASSERT stops at the first failing code instead of reporting every one of 65536.
        ASSERT_TRUE(quindle_test::shows_value_or_code(out, code));
    }
}

TEST_F(CanonFormat, ShortArraysGiveNoItems)
{
    // A single element is only the byte length, so there are no items, yet the text still shows
    // it.
    EXPECT_EQ(format(0x0001, {42}), "42");
    EXPECT_EQ(image->field_count, 0u);
    EXPECT_EQ(format(0x0001, {}), "");
    EXPECT_EQ(image->field_count, 0u);
    // An explicit count of 0 with no bytes gives empty text and no items for the custom-function
    // array too.
    EXPECT_EQ(format(0x000F, {}, 11, 0), "");
    EXPECT_EQ(image->field_count, 0u);
}

TEST_F(CanonFormat, OtherCanonGroupsHaveNoItemRows)
{
    for (const exif_group group : {12, 13}) {
        start();
        // The Model makes the record look like a D30, so field_count staying at 1 means only the
        // Model is there and no item was added.
        from_eos_d30();
        EXPECT_EQ(format(0x0001, {12, 1, 25, 3}, group), "12 1 25 3");
        EXPECT_EQ(image->field_count, 1u) << group;
        format(0x000F, {4, 0x0101}, group);
        EXPECT_EQ(image->field_count, 1u) << group;
    }
}

TEST_F(CanonFormat, ArrayTextIsReadFromTheCallersContext)
{
    // Big-endian, and the caller's cursor ends after the whole array whatever the items read.
    EXPECT_EQ(format(0x0001, {6, 2, 0}, 11, UINT32_MAX, true), "6 2 0");
    // Three 16-bit elements leave the cursor at 6. Buffer positions count from the block, not from
    // kValueOffset.
    EXPECT_EQ(cursor_after, 6);
    // Item 1 reads element 1 as 2 in big-endian order; little-endian would have read 0x0200.
    EXPECT_STREQ(field(0).value, "Normal");
}

TEST_F(CanonFormat, CustomFunctionsTakeFunctionAndSetting)
{
    from_eos_d30();
    // Function 1 setting 1, function 2 setting 3, function 0x30 (no row), function 13 setting 0.
    const std::string text = format(0x000F, {10, 0x0101, 0x0203, 0x3001, 0x0D00});
    // The text shows each element whole: 0x0101 is 257, 0x3001 is 12289.
    EXPECT_EQ(text, "10 257 515 12289 3328");
    // The Model plus three items; the element for function 0x30 adds nothing.
    ASSERT_EQ(image->field_count, 4u);
    const struct {
        std::int32_t key;
        std::int64_t offset;
        std::int32_t setting;
    } expected[] = {{0x0001000F, 4, 1}, {0x0002000F, 6, 3}, {0x000D000F, 10, 0}};
    for (std::uint32_t i = 0; i < 3; ++i) {
        // i + 1 skips the Model in field 0.
        const exif_field& f = field(i + 1);
        SCOPED_TRACE(i);
        EXPECT_EQ(f.tag, expected[i].key);
        EXPECT_EQ(f.def_row, row_of(expected[i].key));
        const char* name = nullptr;
        // The expected text is the setting's name from the row's own value list, so the test
        // follows the table.
        ASSERT_TRUE(exif_name_from_value(exif_field_def_at(f.def_row).values, 0, expected[i].setting, &name));
        EXPECT_STREQ(f.value, name);
        // The position is after the element.
        EXPECT_EQ(f.file_offset, kValueOffset + expected[i].offset);
        // Each item is one byte, the setting; the other byte of the element is the function
        // number.
        EXPECT_EQ(f.data_type, 1);
        EXPECT_EQ(f.count, 1);
        EXPECT_EQ(f.level, 2);
    }
}

TEST_F(CanonFormat, CustomFunctionZeroIsNoItem)
{
    // Function number 0 would name the array's own row.
    from_eos_d30();
    // 0x0001 is function 0 with setting 1, so only the Model remains.
    format(0x000F, {4, 0x0001});
    EXPECT_EQ(image->field_count, 1u);
}

TEST_F(CanonFormat, ImageNumbers)
{
    const struct {
        std::uint32_t v;
        const char* expected;
    } cases[] = {
        {1000012, "100-0012"},
        {1181861, "118-1861"},
        {12, "000-0012"},
        {0xFFFFFFFFu, "429496-7295"},
    };
    // Stored little-endian as one 32-bit element. The text is v / 10000 padded to three digits, a
    // dash, then v % 10000 padded to four: 1181861 gives 118-1861. A quotient over 999 just grows,
    // as 0xFFFFFFFF gives 429496-7295.
    for (const auto& c : cases) {
        bytes = {static_cast<std::uint8_t>(c.v), static_cast<std::uint8_t>(c.v >> 8),
                 static_cast<std::uint8_t>(c.v >> 16), static_cast<std::uint8_t>(c.v >> 24)};
        EXPECT_EQ(format_bytes(0x0008, 11, 1, false, 4), c.expected) << c.v;
    }
    // Tag 0x0008 is not a setting array, so nothing is expanded.
    EXPECT_EQ(image->field_count, 0u);
}

// Only the EOS D30 splits its body number into a hexadecimal prefix and a decimal half; the
// EOS-1D bodies write six decimal digits, every other body (or a file without a Model) ten.
TEST_F(CanonFormat, BodyNumberTakesTheFormOfItsBody)
{
    // The D30 form prints the high 16 bits as four hex digits and the low 16 bits as five decimal
    // digits: 0x21610000 + 13030 gives 2161 then 13030. The EOS-1D form pads to six digits, so
    // 1234 gives 001234, but wider numbers keep all their digits. The ten-digit form pads
    // 0x00560005, which is 5636101. D300 is not treated as a D30.
    const struct {
        const char* model;
        std::uint32_t v;
        const char* expected;
    } cases[] = {
        {"Canon EOS D30", 0x21610000u + 13030, "216113030"},
        {"Canon EOS D30", 0x00560005u, "005600005"},
        {"Canon EOS D30", 0xFFFFFFFFu, "FFFF65535"},
        {"Canon EOS D300", 0x00560005u, "0005636101"},
        {"Canon EOS-1D Mark III", 500292, "500292"},
        {"Canon EOS-1Ds", 1234, "001234"},
        {"Canon EOS-1D", 12345678, "12345678"},
        {"Canon EOS 20D", 1731000068, "1731000068"},
        {"Canon EOS DIGITAL REBEL", 560018150, "0560018150"},
        {"Canon EOS 20D", 0xFFFFFFFFu, "4294967295"},
        {"Canon PowerShot S40", 0, "0000000000"},
        {nullptr, 500292, "0000500292"},
    };
    for (const auto& c : cases) {
        // Written big-endian here, matching buf.big_endian below.
        bytes = {static_cast<std::uint8_t>(c.v >> 24), static_cast<std::uint8_t>(c.v >> 16),
                 static_cast<std::uint8_t>(c.v >> 8), static_cast<std::uint8_t>(c.v)};
        exif_buf buf{};
        exif_buf_init(&buf, nullptr, bytes.data(), static_cast<std::int32_t>(bytes.size()), kValueOffset);
        buf.big_endian = 1;
        char text[2000];
        // Called directly with the model text; a null model takes the ten-digit form.
        exif_format_canon_body_number(&buf, c.model, text);
        EXPECT_STREQ(text, c.expected) << (c.model != nullptr ? c.model : "no model") << " " << c.v;
        // Every form consumes exactly four bytes.
        EXPECT_EQ(buf.cursor, 4);
    }
    // The formatter of the group, which has no model, gives the ten digits.
    bytes = {0x05, 0x00, 0x56, 0x00};
    EXPECT_EQ(format_bytes(0x000C, 11, 1, false, 4), "0005636101");
    // Tag 0x000C counts as a body number in groups 11 and 13 but not in 17, and tag 0x0008 never
    // counts.
    EXPECT_TRUE(exif_canon_body_number(11, 0x000C));
    EXPECT_TRUE(exif_canon_body_number(13, 0x000C));
    EXPECT_FALSE(exif_canon_body_number(11, 0x0008));
    EXPECT_FALSE(exif_canon_body_number(17, 0x000C));
}

TEST_F(CanonFormat, OtherTagsTakeTheInterpretedRendering)
{
    // String type 2 with six bytes; the trailing zero is not part of the text.
    bytes = {'P', 'o', 'w', 'e', 'r', 0};
    EXPECT_EQ(format_bytes(0x0006, 11, 6, false, 2), "Power");
    // Tag 0x0002 is not an expanded array, so its shorts are simply listed.
    EXPECT_EQ(format(0x0002, {1, 2, 3}), "1 2 3");
}

TEST_F(CanonFormat, RawModeKeepsTheSettingsAsNumbers)
{
    exif_settings_ptr->raw_values = 1;
    // Four elements give three items, each keeping its stored number.
    EXPECT_EQ(format(0x0001, {8, 1, 25, 3}), "8 1 25 3");
    ASSERT_EQ(image->field_count, 3u);
    EXPECT_STREQ(field(0).value, "1");
    EXPECT_STREQ(field(1).value, "25");
    EXPECT_STREQ(field(2).value, "3");
    // Custom functions keep their value names.
    start();
    exif_settings_ptr->raw_values = 1;
    from_eos_d30();
    format(0x000F, {4, 0x0101});
    ASSERT_EQ(image->field_count, 2u);
    // Setting 1 of function 1 still shows its name in raw mode.
    EXPECT_STREQ(field(1).value, "On");
}

TEST_F(CanonFormat, FullRecordDropsItemsSilently)
{
    static constexpr std::uint8_t raw[4] = {};
    // 198 filler fields leave the record two short of 200 before the array is expanded.
    for (int i = 0; i < 198; ++i)
        exif_add_field(*image, 0, 0, 0, 0x0100 + i, 0, "f", "v", 0, 3, 1, raw);
    quindle_test::MessageCapture capture;
    // Five items are tried but only items 1 and 2 fit. The rest are dropped with nothing on the
    // error stream, and the array text is unchanged.
    EXPECT_EQ(format(0x0001, {12, 1, 25, 3, 0, 1}), "12 1 25 3 0 1");
    EXPECT_EQ(image->field_count, 200u);
    EXPECT_EQ(field(198).tag, 0x00010001);
    EXPECT_EQ(field(199).tag, 0x00020001);
    EXPECT_EQ(capture.err(), "");
}

TEST_F(CanonFormat, HostileCountsEndAtTheWindow)
{
    quindle_test::MessageCapture capture;
    // A count near 2^32 over six bytes: items 1 and 2, then rows 3, 4, 5, 7, 10-13 get filler values
    // until the eleventh failed read ends the loop.
    bytes = {6, 0, 1, 0, 2, 0};
    format_bytes(0x0001, 11, 0xFFFFFFFFu, false, 3);
    // Ten fields: items 1, 2, 3, 4, 5, 7, 10, 11, 12 and 13, ending with key 0x000D0001.
    ASSERT_EQ(image->field_count, 10u);
    EXPECT_STREQ(field(1).value, "0.2sec\n");
    EXPECT_EQ(field(9).tag, 0x000D0001);
    start();
    from_eos_d30();
    // Byte length 6, then 0x0101 (function 1, setting 1) and 0x0200 (function 2, setting 0) in
    // little-endian order. The huge count adds only these two items to the Model.
    bytes = {6, 0, 0x01, 0x01, 0x00, 0x02};
    format_bytes(0x000F, 11, 0xFFFFFFFFu, false, 3);
    EXPECT_EQ(image->field_count, 3u);
    // Many valid custom functions, as long as the first word allows: the record fills, nothing
    // else happens.
    start();
    from_eos_d30();
    std::vector<std::uint16_t> many(100000, 0x0101);
    // A first word of 0xFFFE lets the array run far past the record's capacity, and field_count
    // stops at EXIF_MAX_FIELDS.
    many[0] = 0xFFFE;
    format(0x000F, many);
    EXPECT_EQ(image->field_count, EXIF_MAX_FIELDS);
}

TEST_F(CanonFormat, TraceLinesOfItems)
{
    // With tracing on, each added item prints one line to the captured output.
    exif_settings_ptr->trace = 1;
    from_eos_d30();
    quindle_test::MessageCapture capture;
    format(0x0001, {4, 1});
    format(0x000F, {4, 0x0101});
    const std::string title = exif_group_name(11);
    // Each line shows the group title, the padded row nickname, the packed key in hex, and the
    // sequence 0x10 in hex. It then shows the type name, USH for the 16-bit item and UBY for the
    // one-byte custom function, and the offset in decimal with its octal form in brackets: 1002 is
    // octal 1752.
    const std::string expected =
        "      IFD Entry: " + title + " cn-macro-mode   tag=0x   10001, level=2, seq=      10, data_type=USH, "
        "count=1, file_offset=1002(01752)\n"
        "      IFD Entry: " + title + " cn-noise-reduct tag=0x0001000f, level=2, seq=      10, data_type=UBY, "
        "count=1, file_offset=1004(01754)\n";
    EXPECT_EQ(capture.out(), expected);
}

} // namespace
