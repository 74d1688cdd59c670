/*
 * Tests iptc_encode_field on real field keys: the stored bytes for each data type, value names,
 * rows that cannot be edited, cutting and refusing long texts, code-page conversion, template
 * expansion and how long pool values live. Each case runs through encode_row, which reports the
 * return code, the bytes and the length. The length starts at a sentinel, so a test can tell when
 * the encoder did not write it. The fixture resets settings, the image record and the IPTC state
 * before and after each test, so pool values and code pages do not carry over.
 */
#include "iptc.h"

#include "exif_encode.h"
#include "exif_image.h"
#include "exif_settings.h"
#include "exif_testing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A length the encoder never writes, so it shows that an error left the output alone.
constexpr std::int32_t kUnset = -7;

struct Outcome {
    exif_error rc;
    std::string bytes;
    std::int32_t length;
};

Outcome encode_row(std::int32_t row, const std::string& text)
{
    const std::uint8_t* value = nullptr;
    Outcome o{EXIF_OK, {}, kUnset};
    o.rc = iptc_encode_field(row, text.c_str(), &value, &o.length);
    // Bytes are copied only when a value pointer and a length were both written.
    if (value != nullptr && o.length >= 0)
        o.bytes.assign(reinterpret_cast<const char*>(value), static_cast<std::size_t>(o.length));
    return o;
}

Outcome encode(const char* key, const std::string& text)
{
    const std::int32_t row = iptc_find_field(key);
    // Every key must be found at a real row; row 0 is the one that cannot be edited.
    EXPECT_GT(row, 0) << key;
    return encode_row(row, text);
}

class IptcEncode : public ::testing::Test {
protected:
    void SetUp() override
    {
        quindle_test::reset_settings();
        exif_reset_image(exif_image_record, "", "");
        iptc_init_field_table();
        iptc_reset("", "");
    }
    void TearDown() override
    {
        iptc_reset("", "");
        quindle_test::reset_settings();
        exif_reset_image(exif_image_record, "", "");
    }
};

struct Case {
    const char* key;
    std::string text;
    exif_error rc;
    // For 54, the expected bytes are the shortened value.
    std::string bytes; // also checked with 54, where the cut value is handed back
};

} // namespace

TEST_F(IptcEncode, StoredFormsByType)
{
    const std::vector<Case> cases = {
        {"ip-caption", "Hello", EXIF_OK, "Hello"},
        {"ip-caption", "", EXIF_OK, ""},
        {"ip-urgency", "5", EXIF_OK, "5"},
        {"ip-category", "ABCD", EXIF_ERR_TRUNCATING, "ABC"},
        // Numbers are big-endian IIM values, one element at most.
        {"ip-version", "2", EXIF_OK, std::string("\x00\x02", 2)},
        {"ip7-max-subfile", "70000", EXIF_OK, std::string("\x00\x01\x11\x70", 4)},
        {"ip-version", "70000", EXIF_ERR_INVALID_NUMBER, ""},
        {"ip-version", "two", EXIF_ERR_INVALID_NUMBER, ""},
        {"ip-version", "1,2", EXIF_ERR_TOO_MANY_VALUES, ""},
        {"ip-version", "", EXIF_ERR_TOO_FEW_VALUES, ""},
        // Dates as CCYYMMDD, without a terminator.
        {"ip-date", "2006-06-15", EXIF_OK, "20060615"},
        {"ip-rel-date", "2006:06:15 10:20:30", EXIF_OK, "20060615"},
        {"ip-date", "yesterday", EXIF_ERR_DATE_FORMAT, ""},
        // Times and bytes without a value list have no encoder.
        {"ip-time", "10:20:30", EXIF_ERR_FORMAT_UNSUPPORTED, ""},
        {"ip3-color-rep", "01", EXIF_ERR_FORMAT_UNSUPPORTED, ""},
    };
    for (const Case& c : cases) {
        const Outcome o = encode(c.key, c.text);
        EXPECT_EQ(o.rc, c.rc) << c.key << " '" << c.text << "'";
        // On a hard error only the sentinel is checked, because nothing should have been stored.
        if (c.rc == EXIF_OK || c.rc == EXIF_ERR_TRUNCATING)
            EXPECT_EQ(o.bytes, c.bytes) << c.key << " '" << c.text << "'";
        else
            EXPECT_EQ(o.length, kUnset) << c.key << " '" << c.text << "'";
    }
}

TEST_F(IptcEncode, ValueNames)
{
    const std::vector<Case> cases = {
        {"ip-image-orient", "landscape", EXIF_OK, "L"},     // a number stored as its character
        {"ip-image-orient", "P", EXIF_OK, "P"},
        {"ip-copyrighted", "yes", EXIF_OK, std::string("\x01\x00", 2)},
        {"ip-copyrighted", "No", EXIF_OK, std::string("\x00\x00", 2)},
        {"ip3-supp-type", "logo", EXIF_OK, std::string("\x02", 1)},
        {"ip-action-advised", "Object Replace", EXIF_OK, "02"},
        {"ip-audio-type", "ms", EXIF_OK, "2M"},
        {"ip1-char-set", "196", EXIF_OK, "\x1b%G"},
        {"ip-image-orient", "sideways", EXIF_ERR_INVALID_VALUE, ""},
        {"ip-action-advised", "02", EXIF_ERR_INVALID_VALUE, ""},
    };
    for (const Case& c : cases) {
        const Outcome o = encode(c.key, c.text);
        EXPECT_EQ(o.rc, c.rc) << c.key << " '" << c.text << "'";
        // Here bytes are compared in every case; on error they stay empty.
        EXPECT_EQ(o.bytes, c.bytes) << c.key << " '" << c.text << "'";
    }
}

TEST_F(IptcEncode, RowsThatCannotBeEdited)
{
    // Row 0 is within range but not editable, so it fails the editable check and not the range
    // check.
    EXPECT_EQ(encode_row(0, "x").rc, EXIF_ERR_NOT_EDITABLE);
    EXPECT_EQ(encode("ip-exif", "x").rc, EXIF_ERR_NOT_EDITABLE);
    EXPECT_EQ(encode_row(IPTC_FIELD_COUNT, "x").rc, EXIF_ERR_UNKNOWN_FIELD);
    EXPECT_EQ(encode_row(-1, "x").rc, EXIF_ERR_UNKNOWN_FIELD);
    EXPECT_EQ(encode_row(-1, "x").length, kUnset);
}

TEST_F(IptcEncode, LongTextsAreCutOrRefusedNeverFatal)
{
    // 2000 characters pass expansion but exceed the caption's limit, so they are cut to 1999 and
    // still stored.
    const Outcome longest = encode("ip-caption", std::string(2000, 'c'));
    EXPECT_EQ(longest.rc, EXIF_ERR_TRUNCATING);
    EXPECT_EQ(longest.length, 1999);
    EXPECT_EQ(longest.bytes, std::string(1999, 'c'));

    // One more character is refused before any field limit applies, so nothing is stored.
    const Outcome over = encode("ip-caption", std::string(2001, 'c'));
    EXPECT_EQ(over.rc, EXIF_ERR_TEXT_TOO_LONG);
    EXPECT_EQ(over.length, kUnset);
}

TEST_F(IptcEncode, CutKeepsWholeCharacters)
{
    exif_settings_ptr->cs_command = EXIF_CP_UTF8;
    exif_settings_ptr->cs_iptc = EXIF_CP_UTF8;
    // Two two-byte characters in a field of three bytes: only the first fits.
    const Outcome o = encode("ip-category", "\xC3\xA9\xC3\xA9");
    EXPECT_EQ(o.rc, EXIF_ERR_TRUNCATING);
    EXPECT_EQ(o.bytes, "\xC3\xA9");
}

TEST_F(IptcEncode, TextGoesToTheIptcCodePage)
{
    exif_settings_ptr->cs_command = EXIF_CP_UTF8;
    exif_settings_ptr->cs_iptc = EXIF_CP_LATIN1;
    // ü is C3 BC in UTF-8 and the single byte FC in Latin-1, so the stored value is one byte
    // shorter.
    EXPECT_EQ(encode("ip-city", "Z\xC3\xBCrich").bytes, "Z\xFCrich");
}

TEST_F(IptcEncode, TemplateValuesAndPoolLifetime)
{
    const std::int32_t make = exif_find_field_by_name("make");
    const std::uint8_t raw[4] = {};
    // Adds a Make field of "Canon" so that "[make]" in the caption text has a value to expand to.
    ASSERT_EQ(exif_add_field(exif_image_record, EXIF_GROUP_CAMERA, 0, 0, 0x010F, make, "Make", "Canon", 0,
                             EXIF_TYPE_STRING, 6, raw),
              EXIF_OK);
    const std::uint8_t* first = nullptr;
    std::int32_t first_length = 0;
    ASSERT_EQ(iptc_encode_field(iptc_find_field("ip-caption"), "[make] photo", &first, &first_length), EXIF_OK);
    // A second value is added to the pool between storing the first one and reading it back.
    const Outcome second = encode("ip-headline", "Another");
    EXPECT_EQ(second.rc, EXIF_OK);
    // Both values stay in the pool until the next reset.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(first), static_cast<std::size_t>(first_length)),
              "Canon photo");
}

TEST_F(IptcEncode, HostileTextsNeverCrashOrOverrun)
{
    quindle_test::MessageCapture capture; // the list reader reports stray quotes and '='
    const std::vector<std::string> texts = {
        std::string(2000, ','), std::string(2000, '"'), std::string(2000, '['), "1=2=3", "\"1\",\"2\"",
        std::string("\x80\xff\x01\x7f"), "\\", std::string(1999, '9'), std::string(2000, '\xC3'),
    };
    // Every row is tried, including row 0 and the rows that cannot be edited, each with every
    // text.
    for (std::int32_t row = 0; row < IPTC_FIELD_COUNT; ++row) {
        for (const std::string& text : texts) {
            const Outcome o = encode_row(row, text);
            if (o.rc == EXIF_OK || o.rc == EXIF_ERR_TRUNCATING) {
                EXPECT_GE(o.length, 0) << iptc_field_defs[row].key;
                // Number fields limit elements, not bytes, so one LONG element needs 4 bytes even
                // when max_len is 1.
                EXPECT_LE(o.length, std::max<std::int32_t>(iptc_field_defs[row].max_len, 4)) << iptc_field_defs[row].key;
            } else {
                EXPECT_EQ(o.length, kUnset) << iptc_field_defs[row].key;
            }
        }
    }
}
