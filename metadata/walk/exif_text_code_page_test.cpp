// EXIF texts of a whole file, in the standard directories and in a maker note: text that can
// only be UTF-8 is read as UTF-8 unless the user chose the EXIF code page; other text keeps
// that page (Latin-1 by default).
#include "exif_env_testing.h"
#include "exif_image.h"
#include "exif_jpeg_testing.h"
#include "exif_read.h"
#include "exif_settings.h"
#include "exif_settings_init.h"
#include "exif_testing.h"
#include "iptc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using quindle_test::le16;
using quindle_test::le32;

struct Ent {
    std::uint16_t tag;
    std::uint16_t type;
    std::string value; // the whole value; text carries its NUL
};

// A little-endian directory at TIFF offset `at`, its long values right behind it.
std::string directory(const std::vector<Ent>& entries, std::uint32_t at)
{
    std::string dir = le16(static_cast<std::uint32_t>(entries.size()));
    std::string data;
    const auto data_at = static_cast<std::uint32_t>(at + 2 + 12 * entries.size() + 4);
    for (const Ent& e : entries) {
        const std::size_t unit = e.type == 4 ? 4 : 1; // LONG, or a type of single bytes
        dir += le16(e.tag) + le16(e.type) + le32(static_cast<std::uint32_t>(e.value.size() / unit));
        if (e.value.size() <= 4) {
            dir += e.value + std::string(4 - e.value.size(), '\0');
        } else {
            dir += le32(data_at + static_cast<std::uint32_t>(data.size()));
            data += e.value + std::string(e.value.size() % 2, '\0');
        }
    }
    return dir + le32(0) + data;
}

Ent text(std::uint16_t tag, const std::string& s) { return {tag, 2, s + std::string(1, '\0')}; }

const std::string kArtist = "Photographer\xC3\xADs Mate";   // UTF-8
const std::string kDescription = "caf\xE9 cr\xE8me";       // Latin-1
const std::string kComment = "K\xC3\xB6ln";                 // UTF-8 under the ASCII code
const std::string kOwner = "J\xC3\xBCrgen";                 // UTF-8, in the maker note
const std::string kImageType = "IMG:\xE9t\xE9";             // Latin-1, in the maker note

// IFD0 (Make, Model, description, artist, EXIF pointer), the EXIF directory (user comment, a Canon note
// placed behind the comment).
std::string camera_jpeg()
{
    const std::string comment = std::string("ASCII\0\0\0", 8) + kComment + '\0';
    const auto ifd0 = [&](std::uint32_t exif_at) {
        return directory({text(0x010F, "Canon"), text(0x0110, "Canon EOS 20D"), text(0x010E, kDescription),
                          text(0x013B, kArtist), {0x8769, 4, le32(exif_at)}},
                         8);
    };
    const auto exif_at = static_cast<std::uint32_t>(8 + ifd0(0).size());
    const auto note_at = static_cast<std::uint32_t>(exif_at + 2 + 2 * 12 + 4 + comment.size() + comment.size() % 2);
    // A Canon note of five entries or fewer is taken for no note at all.
    const std::string note = directory({text(0x0006, kImageType), text(0x0007, "Firmware 1.0"), {0x0008, 4, le32(1001)},
                                        text(0x0009, kOwner), {0x000C, 4, le32(1234)}, {0x0010, 4, le32(0x80000175)}},
                                       note_at);
    const std::string tiff = std::string("II*\0", 4) + le32(8) + ifd0(exif_at) +
                             directory({{0x9286, 7, comment}, {0x927C, 7, note}}, exif_at);
    quindle_test::Jpeg jpeg;
    jpeg.segment(0xFFE1, std::string("Exif\0\0", 6) + tiff);
    jpeg.scan();
    return jpeg.bytes + quindle_test::be16(0xFFD9);
}

class ExifTextCodePage : public ::testing::Test {
protected:
    void SetUp() override
    {
        quindle_test::reset_settings();
        iptc_init_field_table();
        exif_settings_ptr->cs_command = EXIF_CP_UTF8;
    }
    void TearDown() override { quindle_test::reset_settings(); }

    void read()
    {
        held = camera_jpeg();
        exif_read_image_file("", "texts.jpg", held.data(), static_cast<std::int32_t>(held.size()), &image, &iptc, 1);
        ASSERT_NE(image, nullptr);
    }
    std::string value(std::int32_t tag) const
    {
        for (std::uint32_t i = 0; i < image->field_count; ++i)
            if (image->fields[i].tag == tag)
                return image->fields[i].value;
        return "<absent>";
    }

    std::string held;
    exif_image* image = nullptr;
    iptc_record_list* iptc = nullptr;
    quindle_test::MessageCapture messages;
};

TEST_F(ExifTextCodePage, Utf8TextIsReadAsUtf8AndOtherTextInTheDefaultPage)
{
    for (const bool raw : {false, true}) {
        SCOPED_TRACE(raw ? "raw values" : "formatted values");
        exif_settings_ptr->raw_values = raw ? 1 : 0;
        read();
        EXPECT_EQ(value(0x013B), "Photographer\xC3\xADs Mate");
        EXPECT_EQ(value(0x010E), "caf\xC3\xA9 cr\xC3\xA8me");
        EXPECT_EQ(value(0x0009), "J\xC3\xBCrgen");
        EXPECT_EQ(value(0x0006), "IMG:\xC3\xA9t\xC3\xA9");
        if (!raw) {
            EXPECT_EQ(value(0x9286), "K\xC3\xB6ln");
        }
    }
    EXPECT_EQ(messages.err(), "");
}

TEST_F(ExifTextCodePage, AChosenPageReadsEveryText)
{
    const struct {
        const char* option; // /p value, or the environment's
        bool environment;
    } cases[] = {{"EXIF=LATIN1", false}, {"latin-1", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        {
            quindle_test::ScopedEnv env("QUINDLE_CS_EXIF", c.environment ? c.option : nullptr);
            exif_settings_init(0, 0);
        }
        if (!c.environment) {
            std::string option = c.option;
            ASSERT_EQ(exif_parse_charset_option(option.data()), 0);
        }
        exif_settings_ptr->cs_command = EXIF_CP_UTF8;
        read();
        // Each UTF-8 byte is a Latin-1 character of its own.
        EXPECT_EQ(value(0x013B), "Photographer\xC3\x83\xC2\xADs Mate");
        EXPECT_EQ(value(0x9286), "K\xC3\x83\xC2\xB6ln");
        EXPECT_EQ(value(0x0009), "J\xC3\x83\xC2\xBCrgen");
        EXPECT_EQ(value(0x010E), "caf\xC3\xA9 cr\xC3\xA8me");
    }
}

} // namespace
