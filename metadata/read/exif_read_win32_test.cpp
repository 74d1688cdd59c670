// Windows-only reader cases: names use the platform's separator.
#include "exif_read.h"

#include "exif_image.h"
#include "exif_testing.h"
#include "iptc.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ReaderWin32, ANameWithSlashesIsRecordedWithBackslashes)
{
    quindle_test::reset_settings();
    iptc_init_field_table();
    quindle_test::ScratchDir scratch;
    // Start-of-image, then a scan marker, and no APP1 segment: the read fails with
    // EXIF_ERR_NO_EXIF yet still records the names, size and dates.
    scratch.write("a.jpg", std::string("\xFF\xD8\xFF\xDA\x00\x02", 6));
    std::string name = scratch.path().string() + "/a.jpg";
    // Every backslash becomes a slash, so the reader must turn each one back.
    for (char& c : name)
        if (c == '\\')
            c = '/';
    exif_image* image = nullptr;
    iptc_record_list* iptc = nullptr;
    quindle_test::MessageCapture messages;
    EXPECT_EQ(exif_read_image_file("C:\\pics", name.c_str(), nullptr, 0, &image, &iptc, 1), EXIF_ERR_NO_EXIF);
    std::string want = name;
    for (char& c : want)
        if (c == '/')
            c = '\\';
    EXPECT_EQ(std::string(image->file_name), want);
    // A single separator joins the directory and the name.
    EXPECT_EQ(std::string(image->full_path), "C:\\pics\\" + name);
    EXPECT_EQ(image->file_size, 6u);
    // A real creation time replaces the placeholder that exif_reset_image writes.
    EXPECT_NE(std::string(image->file_date_created), "YYYY:MM:DD HH:MM:SS");
}

} // namespace
