// Through the built program: a TIFF whose first directory lies beyond the end of the file is
// reported like any other unreadable file, and the run goes on with the next one.
#include "picscribe_testing.h"

#include "exif_jpeg_testing.h"
#include "exif_testing.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;
using picscribe_test::run_picscribe;
using quindle_test::be16;
using quindle_test::be32;

TEST(UnreachableFirstIfd, SaidOnStandardErrorAndTheRunGoesOn)
{
    quindle_test::ScratchDir dir;
    dir.write("beyond.tif", "MM\0\x2A"s + be32(4000) + std::string(32, '\0'));
    dir.write("good.tif", "MM\0\x2A"s + be32(8) + be16(1) + be16(0x100) + be16(3) + be32(1) + be16(640) + be16(0) +
                              be32(0));
    const auto run = run_picscribe({"/o", "ln", "/f", "file-name,main-width", "beyond.tif", "good.tif"}, dir.path());
    ASSERT_FALSE(run.timed_out);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.err, "Error: file beyond.tif: first directory lies beyond the end of the file\n");
    EXPECT_EQ(run.out, "file-name=\"beyond.tif\"\nfile-name=\"good.tif\",main-width=\"640\"\n");
}
