// The .exi of real samples, read by the peer reader (exiftool, when installed): its EXIF, IPTC
// and FlashPix groups are those of the source.
#include "exif_exi.h"

#include "exif_fs.h"
#include "exif_image.h"
#include "exif_settings.h"
#include "exif_testing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

using quindle_test::MessageCapture;
namespace fs = std::filesystem;

namespace {

bool have_exiftool() { return std::system("command -v exiftool >/dev/null 2>&1") == 0; }

// The peer's reading of the groups a .exi carries, file after file, without the lines naming
// the files and without file positions (they move with the segments).
std::string peer_groups(const std::string& files)
{
    const std::string command = "exiftool -j -G0 -a -u -n -EXIF:all -IPTC:all -FlashPix:all " + files + " 2>/dev/null";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return out;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, got);
    pclose(pipe);
    std::istringstream lines(out);
    std::string line;
    std::string kept;
    while (std::getline(lines, line))
        if (line.find("\"SourceFile\"") == std::string::npos && line.find("Offset\"") == std::string::npos)
            kept += line + "\n";
    return kept;
}

TEST(ExiPeer, PeerReadsTheSameMetadataFromTheExi)
{
    if (!have_exiftool())
        GTEST_SKIP() << "exiftool is not installed (Debian package libimage-exiftool-perl)";
    // Not here: a file with two separate Photoshop blocks, whose .exi carries the second (the
    // one the reader lists) while the peer shows the first.
    const char* const samples[] = {
        "exiftool_Kodak.jpg", "exiv2_smiley2.jpg",    "exiftool_IPTC.jpg",  "exiv2_Reagan.jpg",
        "exiftool_Minolta.mrw", "exiftool_Canon.jpg", "exiv2_bug1062.jpg", "exiv2_FurnaceCreekInn.jpg",
    };
    for (const char* sample : samples) {
        QUINDLE_ASSERT_FIXTURE(quindle_test::fixture_image(sample));
    }
    quindle_test::reset_settings();
    quindle_test::ScratchDir scratch;
    exif_cwd_mark here;
    ASSERT_EQ(here.remember(), 0);
    ASSERT_EQ(exif_fs_chdir(scratch.path().string().c_str()), 0);
    exif_created_list* created = exif_created_list_new(__LINE__);
    ASSERT_NE(created, nullptr);
    std::string sources;
    std::string outputs;
    for (const char* sample : samples) {
        const fs::path path = quindle_test::fixture_image(sample);
        SCOPED_TRACE(sample);
        exif_reset_image(exif_image_record, ".", sample);
        MessageCapture capture;
        ASSERT_EQ(exif_extract_exi_file(path.string().c_str(), sample, created), EXIF_OK) << capture.err();
        sources += " '" + path.string() + "'";
        outputs += " '" + (scratch.path() / fs::path(sample).replace_extension(".exi")).string() + "'";
    }
    const std::string source = peer_groups(sources);
    EXPECT_NE(source.find("\"EXIF:Make\": "), std::string::npos) << source;
    EXPECT_NE(source.find("\"FlashPix:"), std::string::npos) << source;
    EXPECT_NE(source.find("\"IPTC:"), std::string::npos) << source;
    EXPECT_EQ(peer_groups(outputs), source);
    exif_created_list_free(created);
    here.go_back();
    exif_reset_image(exif_image_record, "", "");
    quindle_test::reset_settings();
}

} // namespace
