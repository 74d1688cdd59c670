// Linux-only reader cases: a name that opens but cannot be read.
#include "exif_read.h"

#include "exif_image.h"
#include "exif_testing.h"
#include "iptc.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ReaderPosix, AFirstBlockThatCannotBeReadGivesElevenAndNoFields)
{
    quindle_test::reset_settings();
    iptc_init_field_table();
    quindle_test::ScratchDir scratch;
    // A directory opens for reading here, but reading it fails.
    const std::string dir = scratch.path().string();
    exif_image* image = nullptr;
    iptc_record_list* iptc = nullptr;
    quindle_test::MessageCapture messages;
    EXPECT_EQ(exif_read_image_file("", dir.c_str(), nullptr, 0, &image, &iptc, 1), EXIF_ERR_READ);
    EXPECT_EQ(messages.err(), "Error: Can't read file " + dir + ".\n");
    EXPECT_EQ(image->field_count, 0u);
    EXPECT_STREQ(image->file_name, dir.c_str());
    // Names are recorded as given: a '/' stays a '/'.
    EXPECT_NE(std::string(image->file_name).find('/'), std::string::npos);
}

} // namespace
