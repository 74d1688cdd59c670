// The walk on every platform: path texts with the platform's separator, the return to the
// start directory, and files that are not images.
#include "picscribe_testing.h"

#include "exif_fs.h"
#include "exif_testing.h"

#include <gtest/gtest.h>

#include <filesystem>

using picscribe_test::run_picscribe;

namespace {

std::string visited(const std::string& path)
{
    return "Warning: Image file " + path + " does not contain EXIF or IPTC information\n";
}

std::string join(std::initializer_list<const char*> parts)
{
    std::string text;
    for (const char* p : parts) {
        if (!text.empty())
            text += EXIF_PATH_SEP;
        text += p;
    }
    return text;
}

} // namespace

TEST(WalkEverywhere, SubdirectoriesOnlyWithRecurseAndFilesByTheirDirectoryText)
{
    quindle_test::ScratchDir scratch;
    std::filesystem::create_directories(scratch.path() / "tree" / "sub");
    const std::string jpeg = picscribe_test::plain_jpeg();
    scratch.write("tree/a.jpg", jpeg);
    scratch.write("tree/b.txt", "text");
    scratch.write("tree/sub/c.jpg", jpeg);
    scratch.write("tree/sub/empty.jpg", "");

    const auto flat = run_picscribe({"tree"}, scratch.path());
    EXPECT_EQ(flat.exit_code, 0);
    EXPECT_EQ(flat.err, visited(join({"tree", "a.jpg"})));

    const auto deep = run_picscribe({"/r", "tree"}, scratch.path());
    EXPECT_EQ(deep.err, visited(join({"tree", "a.jpg"})) + visited(join({"tree", "sub", "c.jpg"})));
    EXPECT_EQ(deep.out, "");

    // a file argument with a directory part, then one relative to the start directory again
    const std::string not_image = "Error: Cannot extract EXIF fields: File is not a recognised image file type\n";
    const auto files = run_picscribe(
        {join({"tree", "sub", "c.jpg"}), join({"tree", "a.jpg"}), join({"tree", "b.txt"}), join({"tree", "sub", "empty.jpg"})},
        scratch.path());
    EXPECT_EQ(files.exit_code, 0);
    EXPECT_EQ(files.err, visited(join({"tree", "sub", "c.jpg"})) + visited(join({"tree", "a.jpg"})) + not_image +
                             not_image);
}

TEST(RunEverywhere, FileWithoutMetadataIsShownWhenAPseudoFieldIsListed)
{
    quindle_test::ScratchDir scratch;
    scratch.write("a.jpg", picscribe_test::plain_jpeg());
    // readable output of an image without EXIF or IPTC: the heading and the empty line
    const auto shown = run_picscribe({"/f", "file-name", "a.jpg"}, scratch.path());
    EXPECT_EQ(shown.exit_code, 0);
    EXPECT_EQ(shown.out, "FILE: a.jpg\n\n");
    EXPECT_EQ(shown.err, "");
    // /y first is accepted; options alone touch no file
    const auto options_only = run_picscribe({"/y", "/q", "/r"}, scratch.path());
    EXPECT_EQ(options_only.exit_code, 0);
    EXPECT_EQ(options_only.out, "");
    EXPECT_EQ(options_only.err, "");
}

TEST(RunEverywhere, ListAndTemplateOutputOfTheBuiltProgram)
{
    quindle_test::ScratchDir scratch;
    scratch.write("a.jpg", picscribe_test::plain_jpeg());
    scratch.write("b.jpg", picscribe_test::plain_jpeg());
    scratch.write("t.txt", "[exif-head]\r\nH\r\n[exif-file]\r\nF:[file-name]\r\n[EXIF-TAIL]\r\nT\r\n");

    // the header line once, then a line per image; an image without metadata is listed
    // because a pseudo-field is named
    const auto list = run_picscribe({"/o", "LH", "/f", "file-name,make", "a.jpg", "b.jpg"}, scratch.path());
    EXPECT_EQ(list.exit_code, 0);
    EXPECT_EQ(list.out, "file-name,make\na.jpg\nb.jpg\n");
    EXPECT_EQ(list.err, "");
    // the header also without any file
    EXPECT_EQ(run_picscribe({"/o", "lh", "/f", "file-name,make"}, scratch.path()).out, "file-name,make\n");
    // without a pseudo-field such an image is only warned about
    const auto plain = run_picscribe({"/o", "l", "a.jpg"}, scratch.path());
    EXPECT_EQ(plain.out, "");
    EXPECT_EQ(plain.err, "Warning: Image file a.jpg does not contain EXIF or IPTC information\n");

    // a template: head before the first image, the file section per image, tail after the last
    const std::string inline_template = "[exif-head]\nH\n[exif-file]\nF:[file-name]\n[exif-tail]\nT\n";
    const auto inline_run = run_picscribe({"/o", "t", "/s", inline_template, "a.jpg", "b.jpg"}, scratch.path());
    EXPECT_EQ(inline_run.exit_code, 0);
    EXPECT_EQ(inline_run.out, "H\nF:a.jpg\nF:b.jpg\nT\n");
    EXPECT_EQ(inline_run.err, "");
    // from a CR LF file: the markers still swallow their line ends
    EXPECT_EQ(run_picscribe({"/o", "t", "/s", "@t.txt", "b.jpg"}, scratch.path()).out, "H\nF:b.jpg\nT\n");
    // from standard input, and head and tail also without any file
    EXPECT_EQ(run_picscribe({"/s", "@-", "/o", "t"}, scratch.path(), inline_template).out, "H\nT\n");
    // standard input gives at most 10000 bytes
    const std::string filler(10000, 'x');
    EXPECT_EQ(run_picscribe({"/s", "@-", "/o", "t", "a.jpg"}, scratch.path(), filler + "[file-name]").out, filler);
}
