// Texts taken from a file come out valid in the command code page: user comments whatever their
// character code claims, and the date-taken parts however hostile the value they are cut from.
#include "exif_format.h"
#include "exif_template.h"

#include "exif_buf.h"
#include "exif_bytes_testing.h"
#include "exif_fields.h"
#include "exif_image.h"
#include "exif_settings.h"
#include "exif_testing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace quindle_test::bytes;

// Well-formed UTF-8: no stray continuation byte, no cut or overlong sequence, no surrogate.
bool valid_utf8(const std::string& s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        int more = 0;
        std::uint32_t cp = 0;
        if (b < 0x80) {
            ++i;
            continue;
        }
        if (b >= 0xC2 && b <= 0xDF) {
            more = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            more = 2;
            cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            more = 3;
            cp = b & 0x07;
        } else {
            return false;
        }
        if (i + more >= s.size())
            return false;
        for (int k = 1; k <= more; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80)
                return false;
            cp = cp << 6 | (c & 0x3F);
        }
        const bool overlong = (more == 2 && cp < 0x800) || (more == 3 && cp < 0x10000);
        if (overlong || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
            return false;
        i += static_cast<std::size_t>(more) + 1;
    }
    return true;
}

TEST(Utf8Check, TellsWellFormedFromBroken)
{
    EXPECT_TRUE(valid_utf8("plain \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"));
    for (const char* bad : {"0\xC2", "\x80", "\xC3\x28", "\xE2\x82", "\xED\xA0\x80", "\xC0\xAF", "\xF5\x80\x80\x80"})
        EXPECT_FALSE(valid_utf8(bad)) << bad;
}

class OutputCodePage : public ::testing::Test {
protected:
    void SetUp() override
    {
        quindle_test::reset_settings();
        // The Linux output code page, named so that the cases read the same on every platform.
        exif_settings_ptr->cs_command = EXIF_CP_UTF8;
        ASSERT_EQ(exif_reset_image(image, "", "a.jpg"), EXIF_OK);
    }
    void TearDown() override
    {
        exif_reset_image(image, "", "");
        quindle_test::reset_settings();
    }

    std::string comment(const Bytes& bytes)
    {
        held = bytes;
        exif_buf ctx;
        exif_buf_init(&ctx, nullptr, held.data(), static_cast<std::int32_t>(held.size()), 0);
        char out[EXIF_VALUE_TEXT_SIZE];
        exif_format_std_tag(&ctx, 0x9286, EXIF_TYPE_UNDEFINED, static_cast<std::uint32_t>(held.size()), 0, out);
        return out;
    }

    // The eight date names after a date-taken field with this value.
    std::string date_parts(const std::string& value)
    {
        exif_reset_image(image, "", "a.jpg");
        const std::int32_t row = exif_find_field_by_name("date-taken");
        const exif_field_def& def = exif_field_def_at(row);
        const std::uint8_t raw[4] = {};
        EXPECT_EQ(exif_add_field(image, static_cast<std::uint16_t>(def.group), 0, 0, def.tag, row, def.description,
                                 value.c_str(), 0, def.data_type, 1, raw),
                  EXIF_OK);
        std::string joined;
        for (const char* name : {"yyyy", "yy", "mm", "mmm", "dd", "hr", "min", "sec"}) {
            const char* part = nullptr;
            EXPECT_EQ(exif_subst_value(name, &part), EXIF_OK) << name;
            const std::string text = part != nullptr ? part : "";
            if (exif_settings_ptr->cs_command == EXIF_CP_UTF8) {
                EXPECT_TRUE(valid_utf8(text)) << name << " of " << value << ": " << text;
            }
            joined += (joined.empty() ? "" : "|") + text;
        }
        return joined;
    }

    exif_image& image = exif_image_record;
    Bytes held;
};

TEST_F(OutputCodePage, UserCommentBytesAreConvertedWhateverTheirCode)
{
    const Bytes ascii = text("ASCII") + Bytes{0, 0, 0};
    const struct {
        exif_codepage exif;
        Bytes bytes;
        const char* expected;
    } cases[] = {
        // What a phone writes under "ASCII": binary, read in the EXIF code page (Latin-1 by default),
        // its control characters (here U+0080 and U+0001) masked.
        {EXIF_CP_LATIN1, ascii + Bytes{'b', 0x80, 0xC2, 0xFF, 0x01, 'x'}, "b?\xC3\x82\xC3\xBF?x"},
        {EXIF_CP_LATIN1, ascii + Bytes{'a', 0xE9, 0, 'b', 0, 0}, "a\xC3\xA9\nb"},
        // Bytes the EXIF code page cannot take are replaced, never copied.
        {EXIF_CP_UTF8, ascii + Bytes{'c', 0xC3, 0xA9, ' ', 0xFF, 0xC2}, "c\xC3\xA9 \xEF\xBF\xBD\xEF\xBF\xBD"},
        // An undefined code (eight zero bytes) is read the same way.
        {1252, Bytes(8, 0) + Bytes{0x80, ' ', 'e', 'u', 'r', 'o'}, "\xE2\x82\xAC euro"},
        // Plain ASCII stays as it was, lines and all.
        {EXIF_CP_LATIN1, ascii + text("ab") + Bytes{0} + text("cd") + Bytes{0, 0}, "ab\ncd"},
    };
    for (const auto& c : cases) {
        exif_settings_ptr->cs_exif = c.exif;
        const std::string out = comment(c.bytes);
        EXPECT_EQ(out, c.expected);
        EXPECT_TRUE(valid_utf8(out)) << out;
    }
    // UNKNOWN asks for the bytes as they are.
    exif_settings_ptr->cs_exif = EXIF_CP_UNKNOWN;
    EXPECT_EQ(comment(ascii + Bytes{'b', 0x80, 0, 'c'}), "b\x80\nc");
}

TEST_F(OutputCodePage, TextTagsOfAnyTypeAreConverted)
{
    exif_settings_ptr->cs_exif = EXIF_CP_LATIN1;
    const struct {
        std::int32_t tag;
        exif_data_type type;
        Bytes bytes;
        bool excel;
        const char* expected;
    } cases[] = {
        // Versions are text written as UNDEFINED bytes.
        {0x9000, EXIF_TYPE_UNDEFINED, {'0', '2', 0xE9, '0'}, false, "02\xC3\xA9" "0"},
        {0xA000, EXIF_TYPE_UNDEFINED, {0xFF, 0xFE, 0x80, 0x81}, false, "\xC3\xBF\xC3\xBE??"},
        {0x9000, EXIF_TYPE_UNDEFINED, text("0220"), false, "0220"},
        // The spreadsheet form puts its slashes on characters, not on bytes.
        {0x9003, EXIF_TYPE_STRING, text("2003:05:07 10:11:12") + Bytes{0}, true, "2003/05/07 10:11:12"},
        {0x9003, EXIF_TYPE_STRING, text("200") + Bytes{0xE9} + text(":05:07 10:11:12") + Bytes{0}, true,
         "200\xC3\xA9/05/07 10:11:12"},
        {0x9003, EXIF_TYPE_STRING, Bytes{0xE9, 0xE9, 0xE9, 0xE9, 0xE9, 0xE9, 0xE9, 0xE9}, true,
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9/\xC3\xA9\xC3\xA9/"},
        {0x9003, EXIF_TYPE_STRING, Bytes{0xE9, 0xE9, 0xE9, 0xE9, 0xE9, 0xE9, 0xE9}, true,
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
    };
    for (const auto& c : cases) {
        exif_settings_ptr->excel_mode = c.excel ? 1 : 0;
        held = c.bytes;
        exif_buf ctx;
        exif_buf_init(&ctx, nullptr, held.data(), static_cast<std::int32_t>(held.size()), 0);
        char out[EXIF_VALUE_TEXT_SIZE];
        exif_format_std_tag(&ctx, c.tag, c.type, static_cast<std::uint32_t>(held.size()), 0, out);
        EXPECT_EQ(std::string(out), c.expected) << std::hex << c.tag;
        EXPECT_TRUE(valid_utf8(out)) << out;
    }
    // A character outside the 16-bit range counts once, though it takes two UTF-16 units.
    exif_settings_ptr->cs_exif = EXIF_CP_UTF8;
    exif_settings_ptr->excel_mode = 1;
    held = text("200\xF0\x9F\x98\x80:05:07");
    exif_buf ctx;
    exif_buf_init(&ctx, nullptr, held.data(), static_cast<std::int32_t>(held.size()), 0);
    char out[EXIF_VALUE_TEXT_SIZE];
    exif_format_std_tag(&ctx, 0x9003, EXIF_TYPE_STRING, static_cast<std::uint32_t>(held.size()), 0, out);
    EXPECT_EQ(std::string(out), "200\xF0\x9F\x98\x80/05/07");
}

TEST_F(OutputCodePage, LongBinaryCommentIsCutToWholeCharacters)
{
    // 1999 bytes that each become two: the text ends after a whole character.
    exif_settings_ptr->cs_exif = EXIF_CP_LATIN1;
    const std::string out = comment(text("ASCII") + Bytes{0, 0, 0} + Bytes(2500, 0xE9));
    EXPECT_EQ(out.size(), 1998u);
    EXPECT_TRUE(valid_utf8(out));
}

TEST_F(OutputCodePage, DatePartsNeverCutInsideACharacter)
{
    const struct {
        const char* value;
        const char* parts;
    } cases[] = {
        {"2004:12:31 23:59:58", "2004|04|12|Dec|31|23|59|58"},
        // Positions count characters; a part too wide for its field keeps its whole characters.
        {"200\xE2\x82\xAC:05:07 10:11:12", "200|0|05|May|07|10|11|12"},
        {"2004:0\xC3\xA9:07 10:11:12", "2004|04|0|xxx|07|10|11|12"},
        {"2004:05:0\xF0\x9F\x98\x80 10:11:12", "2004|04|05|May|0|10|11|12"},
        {"\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9|||xxx||||"},
        // Bytes that are no character at all (a value copied raw) count as one replaced each.
        {"2004:\xFF" "5:07 10:11:12", "2004|04||xxx|07|10|11|12"},
        // A C2 that ends a value could begin a C1 control with what follows it.
        {"0\xC2", "0?|||xxx||||"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(date_parts(c.value), c.parts) << c.value;
}

TEST_F(OutputCodePage, DatePartsKeepDoubleByteCharactersWhole)
{
    // Shift-JIS: the lead byte 0x82 and its trail byte 0xA0 are one character.
    exif_settings_ptr->cs_command = 932;
    const struct {
        const char* value;
        const char* parts;
    } cases[] = {
        {"200\x82\xA0:05:07 10:11:12", "200|0|05|May|07|10|11|12"},
        {"2004:\x82\xA0" "5:07 10:11:12", "2004|04|\x82\xA0|xxx|07|10|11|12"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(date_parts(c.value), c.parts) << c.value;
}

} // namespace
