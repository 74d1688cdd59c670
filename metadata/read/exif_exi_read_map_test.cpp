// The .exi of a JPEG is written from where the read found its segments: the file is not walked a
// second time, and what the .exi holds is what the listing showed.
#include "exif_exi.h"

#include "exif_fs.h"
#include "exif_image.h"
#include "exif_names.h"
#include "exif_read.h"
#include "exif_jpeg_testing.h"
#include "exif_testing.h"
#include "iptc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using quindle_test::be16;
using quindle_test::slurp;

std::string segment(std::uint16_t marker, const std::string& body)
{
    return be16(marker) + be16(static_cast<std::uint32_t>(body.size() + 2)) + body;
}

// A Photoshop block holding one caption (2:120).
std::string photoshop_caption(const std::string& text)
{
    const std::string dataset = std::string("\x1C\x02\x78", 3) + be16(static_cast<std::uint32_t>(text.size())) + text;
    std::string body = std::string("Photoshop 3.0\0" "8BIM\x04\x04\0\0\0\0", 24) +
                       be16(static_cast<std::uint32_t>(dataset.size())) + dataset;
    if (body.size() % 2 != 0)
        body += '\0';
    return segment(0xFFED, body);
}

const std::string kSoi("\xFF\xD8", 2);
const std::string kSos("\xFF\xDA", 2);
const std::string kApp1 = segment(0xFFE1, std::string("Exif\0\0MM\0\x2A\0\0\0\x08\0\0", 16));

class ExiFromTheRead : public ::testing::Test {
protected:
    void SetUp() override
    {
        quindle_test::reset_settings();
        exif_input_clear();
        ASSERT_EQ(here.remember(), 0);
        ASSERT_EQ(exif_fs_chdir(scratch.path().string().c_str()), 0);
        created = exif_created_list_new(__LINE__);
        ASSERT_NE(created, nullptr);
    }
    void TearDown() override
    {
        exif_created_list_free(created);
        here.go_back();
        exif_reset_image(exif_image_record, "", "");
        iptc_reset("", "");
        quindle_test::reset_settings();
    }

    // Reads the file as the lister does and extracts its .exi from the read's segment map.
    exif_error read_and_extract(const std::string& name, const std::string& bytes)
    {
        scratch.write(name, bytes);
        exif_image* image = nullptr;
        iptc_record_list* iptc = nullptr;
        exif_read_image_file(".", name.c_str(), nullptr, 0, &image, &iptc, 1);
        return exif_extract_exi_file(name.c_str(), name.c_str(), created, &image->blocks);
    }

    quindle_test::ScratchDir scratch;
    exif_cwd_mark here;
    exif_created_list* created = nullptr;
};

TEST_F(ExiFromTheRead, AFileThatEndsBeforeItsScanStillGivesItsSegments)
{
    const std::string bytes = kSoi + kApp1 + photoshop_caption("kept");
    {
        // Walked again, the file's missing start of scan is a read failure and nothing is written.
        quindle_test::MessageCapture messages;
        scratch.write("cut.jpg", bytes);
        EXPECT_EQ(exif_reset_image(exif_image_record, ".", "cut.jpg"), EXIF_OK);
        EXPECT_EQ(exif_extract_exi_file("cut.jpg", "cut.jpg", created), EXIF_ERR_END_OF_BUFFER);
        EXPECT_FALSE(fs::exists(scratch.path() / "cut.exi"));
    }
    quindle_test::MessageCapture messages;
    ASSERT_EQ(read_and_extract("cut.jpg", bytes), EXIF_OK) << messages.err();
    EXPECT_EQ(slurp(scratch.path() / "cut.exi"), kSoi + kApp1 + photoshop_caption("kept") + kSos);
    EXPECT_EQ(messages.err(), "");
}

TEST_F(ExiFromTheRead, HoldsThePhotoshopBlockWhoseValuesTheListingShows)
{
    const std::string bytes =
        kSoi + kApp1 + photoshop_caption("first") + segment(0xFFDB, std::string(4, '\0')) + photoshop_caption("second") + kSos;
    quindle_test::MessageCapture messages;
    ASSERT_EQ(read_and_extract("two.jpg", bytes), EXIF_OK) << messages.err();
    EXPECT_EQ(std::string(iptc_get_value(iptc_find_field_by_id(0x0404, 2, 120))), "second");
    EXPECT_EQ(slurp(scratch.path() / "two.exi"), kSoi + kApp1 + photoshop_caption("second") + kSos);

    // Read back, the .exi lists the same caption.
    exif_image* image = nullptr;
    iptc_record_list* iptc = nullptr;
    exif_read_image_file(".", "two.exi", nullptr, 0, &image, &iptc, 1);
    EXPECT_EQ(std::string(iptc_get_value(iptc_find_field_by_id(0x0404, 2, 120))), "second");
}

} // namespace
