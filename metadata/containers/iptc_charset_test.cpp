// The character set an IPTC record names for itself (dataset 1:90): "ESC % G" makes its texts
// UTF-8, wherever the dataset stands among them, unless the user chose the IPTC code page.
#include "iptc.h"

#include "exif_buf.h"
#include "exif_embedded.h"
#include "exif_env_testing.h"
#include "exif_image.h"
#include "exif_read.h"
#include "exif_settings_init.h"
#include "exif_testing.h"
#include "iptc_tiff_testing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace quindle_test::iptc_files;
using quindle_test::ScopedEnv;

// "Photographer's" with U+00ED as the apostrophe, as UTF-8 bytes; read as Latin-1 the two bytes
// become two characters.
const std::string kUtf8Text = "Photographer\xC3\xADs";
const std::string kAsLatin1 = "Photographer\xC3\x83\xC2\xADs";
// Ä in Latin-1: not valid UTF-8 on its own.
const std::string kLatin1Text = "M\xC4rz";
const std::string kLatin1Shown = "M\xC3\x84rz";

class IptcCharset : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    void TearDown() override
    {
        iptc_reset("", "");
        quindle_test::reset_settings();
    }

    // Settings as the program starts them (the environment read again), output in UTF-8.
    void start()
    {
        quindle_test::reset_settings();
        exif_settings_ptr->cs_command = EXIF_CP_UTF8;
        iptc_init_field_table();
        iptc_reset("dir", "photo.jpg");
    }

    // The datasets as the 0x0404 resource of an APP13 Photoshop block, with a URL resource.
    void parse(const Bytes& datasets, const Bytes& url = text("http://example.org/"))
    {
        held = text("Photoshop 3.0") + Bytes{0} + resource(IPTC_RES_IIM, datasets) + resource(IPTC_RES_URL, url);
        exif_buf buf;
        exif_buf_init(&buf, nullptr, held.data(), static_cast<std::int32_t>(held.size()), 0);
        buf.big_endian = 1;
        ASSERT_EQ(iptc_parse_photoshop_block(&buf, IPTC_BLOCK_APP13), EXIF_OK);
    }

    static std::string value(const char* key) { return iptc_get_value(iptc_find_field(key)); }

    static Bytes text(const std::string& s) { return quindle_test::bytes::text(s); }

    ScopedEnv iptc_env_{"QUINDLE_CS_IPTC", nullptr};
    Bytes held;
    quindle_test::MessageCapture messages;
};

TEST_F(IptcCharset, Utf8NamedByTheRecordDecodesItsTextsWhereverItStands)
{
    const Bytes byline = dataset(2, 80, kUtf8Text);
    const Bytes caption = dataset(2, 120, "Caf\xC3\xA9");
    const Bytes utf8 = dataset(1, 90, kUtf8Escape);
    const struct {
        const char* what;
        Bytes datasets;
        std::string byline;
        std::string caption;
    } cases[] = {
        {"character set first", utf8 + byline + caption, kUtf8Text, "Caf\xC3\xA9"},
        {"character set between", byline + utf8 + caption, kUtf8Text, "Caf\xC3\xA9"},
        {"character set last", byline + caption + utf8, kUtf8Text, "Caf\xC3\xA9"},
        {"no character set", byline + caption, kAsLatin1, "Caf\xC3\x83\xC2\xA9"},
        {"Latin-1 named", dataset(1, 90, "\x1B/A") + byline, kAsLatin1, ""},
        {"only the first character set counts", dataset(1, 90, "\x1B/A") + byline + utf8, kAsLatin1, ""},
        {"escape cut short", dataset(1, 90, "\x1B%") + byline, kAsLatin1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        iptc_reset("dir", "photo.jpg");
        parse(c.datasets);
        EXPECT_EQ(value("ip-byline"), c.byline);
        EXPECT_EQ(value("ip-caption"), c.caption);
    }
}

TEST_F(IptcCharset, OnlyTheIimTextsFollowTheRecordsCharacterSet)
{
    // The URL is a Photoshop resource beside the record, not one of its datasets.
    parse(dataset(1, 90, kUtf8Escape) + dataset(2, 80, kUtf8Text), text(kLatin1Text));
    EXPECT_EQ(value("ip-byline"), kUtf8Text);
    EXPECT_EQ(value("ip-url"), kLatin1Shown);
    EXPECT_EQ(value("ip1-char-set"), "UCS Transformation Format (UTF-8)");
}

TEST_F(IptcCharset, ACodePageTheUserChoseWins)
{
    const Bytes datasets = dataset(1, 90, kUtf8Escape) + dataset(2, 80, kUtf8Text);
    const struct {
        const char* what;
        const char* env;     // QUINDLE_CS_IPTC, or none
        const char* option;  // /p value, or none
        std::string byline;
    } cases[] = {
        {"nothing chosen", nullptr, nullptr, kUtf8Text},
        {"/p IPTC=LATIN1", nullptr, "IPTC=latin1", kAsLatin1},
        {"/p IPTC=UTF-8", nullptr, "iptc=UTF-8", kUtf8Text},
        {"/p IPTC=UNKNOWN copies the bytes", nullptr, "IPTC=unknown", kUtf8Text},
        {"/p EXIF only", nullptr, "EXIF=1252", kUtf8Text},
        {"/p with a bad IPTC name", nullptr, "IPTC=nonsense", kUtf8Text},
        {"environment", "LATIN1", nullptr, kAsLatin1},
        {"environment with a bad name", "nonsense", nullptr, kUtf8Text},
        {"environment, then /p", "LATIN1", "IPTC=UTF8", kUtf8Text},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ScopedEnv env("QUINDLE_CS_IPTC", c.env);
        start();
        if (c.option != nullptr) {
            std::string option = c.option;
            exif_parse_charset_option(option.data());
        }
        parse(datasets);
        EXPECT_EQ(value("ip-byline"), c.byline);
    }
}

TEST_F(IptcCharset, TheChoiceIsForgottenWhenTheSettingsStartAgain)
{
    std::string option = "IPTC=LATIN1";
    exif_parse_charset_option(option.data());
    EXPECT_EQ(exif_settings_ptr->cs_iptc_given, 1);
    start();
    EXPECT_EQ(exif_settings_ptr->cs_iptc_given, 0);
    EXPECT_EQ(exif_settings_ptr->cs_iptc, EXIF_CP_LATIN1);
}

TEST_F(IptcCharset, TiffIptcTagNamingUtf8IsReadAsUtf8FileByFile)
{
    const auto read = [](const Bytes& file) {
        exif_image* image = nullptr;
        iptc_record_list* list = nullptr;
        exif_read_image_file("dir", "image.tif", file.data(), static_cast<std::int32_t>(file.size()), &image, &list, 1);
    };
    const Bytes named = dataset(2, 80, kUtf8Text) + dataset(1, 90, kUtf8Escape) + dataset(2, 25, "Caf\xC3\xA9") +
                        dataset(2, 25, "Bar");
    for (const bool big_endian : {true, false}) {
        SCOPED_TRACE(big_endian ? "MM" : "II");
        read(tiff({iptc_tag(named)}, big_endian));
        EXPECT_EQ(value("ip-byline"), kUtf8Text);
        EXPECT_EQ(value("ip-keyword"), "Caf\xC3\xA9; Bar");
        // The next file names no character set: the default code page again.
        read(tiff({iptc_tag(dataset(2, 80, kLatin1Text))}, big_endian));
        EXPECT_EQ(value("ip-byline"), kLatin1Shown);
        // Nor does the settings record keep anything of the file.
        EXPECT_EQ(exif_settings_ptr->cs_iptc, EXIF_CP_LATIN1);
    }
}

} // namespace
