/*
 * Checks the name and path helpers with gtest: exact matching in the created list and its two exit
 * limits, path kinds and status queries on a scratch directory, taking apart and building names
 * from tables of awkward cases, the exact-fit and overlong boundaries, sanitising under both path
 * conventions, and positioned writes and byte matches on real and memory files. The fixture resets
 * the settings before and after each test, so a flag such as quiet does not carry into the next
 * test. Death tests run their body in a child process and match its standard error, so bodies
 * expecting the assertion text first reroute all messages with all_to_stderr.
 */
#include "exif_names.h"

#include "exif_testing.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using quindle_test::MessageCapture;
using quindle_test::ScratchDir;

namespace {

// The examples are written with '/'; the Windows build uses its own separator.
std::string sep(std::string text)
{
    // Only '/' is rewritten, so where the separator is '/' the text comes back unchanged.
    for (char& c : text)
        if (c == '/')
            c = EXIF_PATH_SEP;
    return text;
}

// Death tests look at standard error only; this sink sends standard-output texts there too.
void all_to_stderr(exif_stream, const char* text, std::size_t length, void*)
{
    // The stream argument is ignored: every message, whichever stream it was meant for, lands on
    // standard error, where EXPECT_EXIT can see the text assert_failed prints to standard output.
    std::fwrite(text, 1, length, stderr);
}

// The assertion text with any source line; gtest's regex dialect differs between the builds.
#if GTEST_USES_POSIX_RE
const std::string kAssertText = "^ASSERT failed at [0-9]+ in .*exif_names\\.cpp\n$";
#else
// The simple regex dialect spells a digit \d and the POSIX branch [0-9]; both anchor the whole
// text, so nothing else may be printed.
const std::string kAssertText = "^ASSERT failed at \\d+ in .*exif_names\\.cpp\n$";
#endif

class Names : public ::testing::Test {
protected:
    void SetUp() override { quindle_test::reset_settings(); }
    void TearDown() override { quindle_test::reset_settings(); }
};

} // namespace

TEST_F(Names, CreatedListMatchesNamesExactlyIncludingCase)
{
    exif_created_list* list = exif_created_list_new(__LINE__);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count, 0);
    EXPECT_EQ(exif_created_list_has(list, "a-th.jpg"), 0);
    exif_created_list_add(list, "a-th.jpg");
    exif_created_list_add(list, "b.exi");
    EXPECT_EQ(list->count, 2);
    EXPECT_EQ(exif_created_list_has(list, "a-th.jpg"), 1);
    EXPECT_EQ(exif_created_list_has(list, "b.exi"), 1);
    // A case change, a missing final byte and a trailing blank each make a different name, since
    // strcmp compares every byte.
    EXPECT_EQ(exif_created_list_has(list, "A-TH.JPG"), 0);
    EXPECT_EQ(exif_created_list_has(list, "a-th.jp"), 0);
    EXPECT_EQ(exif_created_list_has(list, "a-th.jpg "), 0);
    exif_created_list_free(list);
}

TEST_F(Names, CreatedListTakesTheLongestNameThatFits)
{
    exif_created_list* list = exif_created_list_new(__LINE__);
    ASSERT_NE(list, nullptr);
    const std::string n256(256, 'x');
    // EXIF_PATH_MAX - 1 characters is the longest name list_add keeps, leaving one byte for the
    // terminator.
    const std::string longest(static_cast<std::size_t>(EXIF_PATH_MAX - 1), 'y');
    exif_created_list_add(list, n256.c_str());
    exif_created_list_add(list, longest.c_str());
    EXPECT_EQ(exif_created_list_has(list, n256.c_str()), 1);
    EXPECT_EQ(exif_created_list_has(list, longest.c_str()), 1);
    exif_created_list_free(list);
}

TEST_F(Names, CreatedListOverlongNameEndsTheRun)
{
    // One over the limit: EXIF_PATH_MAX characters would need EXIF_PATH_MAX + 1 bytes.
    const std::string too_long(static_cast<std::size_t>(EXIF_PATH_MAX), 'z');
    EXPECT_EXIT(
        {
            exif_created_list* list = exif_created_list_new(__LINE__);
            exif_created_list_add(list, too_long.c_str());
        },
        ::testing::ExitedWithCode(1), "^Error: File name 'z+' too long - exiting\n$");
}

TEST_F(Names, CreatedListThousandAndFirstNameEndsTheRun)
{
    EXPECT_EXIT(
        {
            exif_created_list* list = exif_created_list_new(__LINE__);
            for (int i = 0; i < 1000; ++i)
                exif_created_list_add(list, std::to_string(i).c_str());
            std::fprintf(stderr, "1000 stored\n");
            exif_created_list_add(list, "one-more");
        },
        ::testing::ExitedWithCode(1), "^1000 stored\nError: Max number of temp files created \\(1000\\) - exiting\n$");
}

TEST_F(Names, CreatedListExitIsNotSilencedByQuiet)
{
    EXPECT_EXIT(
        {
            exif_settings_ptr->quiet = 1;
            exif_created_list* list = exif_created_list_new(__LINE__);
            exif_created_list_add(list, std::string(static_cast<std::size_t>(EXIF_PATH_MAX), 'z').c_str());
        },
        ::testing::ExitedWithCode(1), "^$");
}

TEST_F(Names, PathKindOfDotsDirectoriesFilesAndMissingPaths)
{
    ScratchDir dir;
    const std::string file = dir.write("a.jpg", "abc").string();
    const std::string sub = (dir.path() / "sub").string();
    std::filesystem::create_directory(sub);
    const std::string missing = (dir.path() / "missing.jpg").string();

    MessageCapture cap;
    EXPECT_EQ(exif_path_kind("."), EXIF_KIND_DOT);
    EXPECT_EQ(exif_path_kind(".."), EXIF_KIND_DOT_DOT);
    EXPECT_EQ(exif_path_kind(sub.c_str()), EXIF_KIND_DIRECTORY);
    EXPECT_EQ(exif_path_kind(file.c_str()), EXIF_KIND_FILE);
    // Status queries that succeed print nothing; only the missing path below reports.
    EXPECT_EQ(cap.err(), "");
    EXPECT_EQ(exif_path_kind(missing.c_str()), EXIF_KIND_UNKNOWN);
    // The message carries the system text for ENOENT from the failed status query.
    EXPECT_EQ(cap.err(), "Error: file " + missing + ": can't determine file type: " + std::strerror(ENOENT) + "\n");
    EXPECT_EQ(cap.out(), "");
}

TEST_F(Names, PathKindComparesDotsByExactText)
{
    // "./." and "../." are directories by their status, not the two dot kinds.
    EXPECT_EQ(exif_path_kind(sep("./.").c_str()), EXIF_KIND_DIRECTORY);
    EXPECT_EQ(exif_path_kind(sep("../.").c_str()), EXIF_KIND_DIRECTORY);
}

TEST_F(Names, FileExistsAndSize)
{
    ScratchDir dir;
    const std::string file = dir.write("five.jpg", "12345").string();
    const std::string empty = dir.write("empty.jpg", "").string();
    const std::string missing = (dir.path() / "none.jpg").string();
    MessageCapture cap;
    EXPECT_EQ(exif_file_exists(file.c_str()), 1);
    // A directory also counts as existing.
    EXPECT_EQ(exif_file_exists(dir.path().string().c_str()), 1);
    EXPECT_EQ(exif_file_exists(missing.c_str()), 0);
    EXPECT_EQ(exif_file_size(file.c_str()), 5);
    // An empty file and a missing one both report 0, so the size alone cannot tell them apart.
    EXPECT_EQ(exif_file_size(empty.c_str()), 0);
    EXPECT_EQ(exif_file_size(missing.c_str()), 0);
    EXPECT_EQ(cap.err(), "") << "these queries report nothing";
}

TEST_F(Names, GetcwdGivesTheCurrentDirectory)
{
    char buffer[EXIF_PATH_MAX];
    ASSERT_EQ(exif_getcwd(buffer), buffer);
    // Compared as filesystem paths, element by element, rather than as raw text.
    EXPECT_EQ(std::filesystem::path(buffer), std::filesystem::current_path());
}

TEST_F(Names, TakingNamesApartAndBuildingThem)
{
    struct Case {
        const char* name;
        const char* extension;
        const char* stripped;
        const char* suffixed; // with "-be"
        const char* numbered; // with 3
    };
    // "dir.old/image" shows the last dot is found anywhere in the text, even in the directory
    // part; ".profile" shows numbering keeps a leading dot in the name while the other helpers
    // treat it as an extension.
    const Case cases[] = {
        {"photo.tar.gz", "gz", "photo.tar", "photo.tar-be.gz", "photo.tar(3).gz"},
        {"image", "", "image", "image-be", "image(3)"},
        {".profile", "profile", "", "-be.profile", ".profile(3)"},
        {"a.", "", "a", "a-be.", "a(3)."},
        {"dir.old/image", "old/image", "dir", "dir-be.old/image", "dir(3).old/image"},
        {"", "", "", "-be", "(3)"},
    };
    for (const auto& c : cases) {
        const std::string name = sep(c.name);
        char out[EXIF_PATH_MAX];
        EXPECT_EQ(exif_name_extension(name.c_str(), out), 0);
        EXPECT_STREQ(out, sep(c.extension).c_str()) << c.name;
        EXPECT_EQ(exif_name_strip_extension(name.c_str(), out), 0);
        EXPECT_STREQ(out, sep(c.stripped).c_str()) << c.name;
        EXPECT_EQ(exif_name_insert_suffix(name.c_str(), "-be", out), 0);
        EXPECT_STREQ(out, sep(c.suffixed).c_str()) << c.name;
        // exif_numbered_name returns nothing; a result that does not fit ends the process instead.
        exif_numbered_name(name.c_str(), 3, out);
        EXPECT_STREQ(out, sep(c.numbered).c_str()) << c.name;
    }
}

TEST_F(Names, NumberedNameTakesAtMost99)
{
    struct Case {
        std::int32_t n;
        const char* expected;
    };
    // 100 and 150 both become 99, the cap.
    const Case cases[] = {{0, "a(0).jpg"}, {1, "a(1).jpg"}, {99, "a(99).jpg"}, {100, "a(99).jpg"}, {150, "a(99).jpg"}};
    for (const auto& c : cases) {
        char out[EXIF_PATH_MAX];
        exif_numbered_name("a.jpg", c.n, out);
        EXPECT_STREQ(out, c.expected) << c.n;
    }
}

TEST_F(Names, ReplaceExtension)
{
    struct Case {
        const char* name;
        const char* expected;
    };
    const Case cases[] = {{"a.b.jpg", "a.b.exi"}, {"image", "image.exi"}, {".jpg", ".exi"}, {"a.", "a.exi"}};
    for (const auto& c : cases) {
        char out[EXIF_PATH_MAX];
        exif_name_replace_extension(c.name, "exi", out);
        EXPECT_STREQ(out, c.expected) << c.name;
    }
}

TEST_F(Names, ResultsThatFitExactlyAreKeptWhole)
{
    const std::size_t room = static_cast<std::size_t>(EXIF_PATH_MAX - 1);
    char out[EXIF_PATH_MAX];
    // room - 7 + 3 for "-be" + 4 for ".jpg" equals room, the longest result put_whole accepts.
    const std::string base(room - 7, 'n'); // base + "-be" + ".jpg" fills the buffer
    EXPECT_EQ(exif_name_insert_suffix((base + ".jpg").c_str(), "-be", out), 0);
    EXPECT_EQ(std::string(out), base + "-be.jpg");
    // room - 8 + 4 for "(99)" + 4 for ".jpg" is room again; 99 gives the widest capped number.
    const std::string base2(room - 8, 'n'); // base2 + "(99)" + ".jpg"
    exif_numbered_name((base2 + ".jpg").c_str(), 99, out);
    EXPECT_EQ(std::string(out), base2 + "(99).jpg");
}

TEST_F(Names, OverlongResultsAreRefusedNotCut)
{
    // EXIF_PATH_MAX - 7 + 4 for "-bee" + 4 for ".jpg" is EXIF_PATH_MAX + 1, two characters over
    // the room.
    const std::string base(static_cast<std::size_t>(EXIF_PATH_MAX - 7), 'n');
    char out[EXIF_PATH_MAX];
    // "old" is planted first to show a refused result leaves the empty text, not the earlier
    // contents.
    std::strcpy(out, "old");
    EXPECT_EQ(exif_name_insert_suffix((base + ".jpg").c_str(), "-bee", out), 1);
    EXPECT_STREQ(out, "");

    const std::string whole(static_cast<std::size_t>(EXIF_PATH_MAX), 'w');
    std::strcpy(out, "old");
    // With no dot the whole name is the stem, EXIF_PATH_MAX characters, one over the room.
    EXPECT_EQ(exif_name_strip_extension(whole.c_str(), out), 1);
    EXPECT_STREQ(out, "");
    // "." + whole gives whole as the extension, again one over; whole + ".jpg" strips back to it
    // as well.
    EXPECT_EQ(exif_name_extension(("." + whole).c_str(), out), 1);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(exif_name_strip_extension((whole + ".jpg").c_str(), out), 1);
}

TEST_F(Names, NumberedNameThatDoesNotFitStopsWithTheAssertion)
{
    // EXIF_PATH_MAX - 7 + 4 for "(10)" + 4 for ".jpg" is EXIF_PATH_MAX + 1.
    const std::string base(static_cast<std::size_t>(EXIF_PATH_MAX - 7), 'n');
    EXPECT_EXIT(
        {
            exif_set_sink(all_to_stderr, nullptr);
            char out[EXIF_PATH_MAX];
            exif_numbered_name((base + ".jpg").c_str(), 10, out);
        },
        ::testing::ExitedWithCode(1), kAssertText);
}

TEST_F(Names, ReplacedExtensionThatDoesNotFitStopsWithTheAssertion)
{
    // The old ".j" is dropped, then EXIF_PATH_MAX - 4 + 5 for ".jpeg" is EXIF_PATH_MAX + 1.
    const std::string base(static_cast<std::size_t>(EXIF_PATH_MAX - 4), 'n');
    EXPECT_EXIT(
        {
            exif_set_sink(all_to_stderr, nullptr);
            char out[EXIF_PATH_MAX];
            exif_name_replace_extension((base + ".j").c_str(), "jpeg", out);
        },
        ::testing::ExitedWithCode(1), kAssertText);
}

TEST_F(Names, SplitDirectoryAndName)
{
    struct Case {
        const char* path;
        const char* directory;
        const char* name;
    };
    // "pics/" ends in its separator, so the name is empty; "D:/a.jpg" gives "D:" with no
    // separator, while "/image.jpg" keeps "/" as the root.
    const Case cases[] = {
        {"image.jpg", "", "image.jpg"},
        {"/image.jpg", "/", "image.jpg"},
        {"pics/sub/image.jpg", "pics/sub", "image.jpg"},
        {"D:/pics/image.jpg", "D:/pics", "image.jpg"},
        {"D:/a.jpg", "D:", "a.jpg"},
        {"pics/", "pics", ""},
    };
    for (const auto& c : cases) {
        const std::string path = sep(c.path);
        char directory[EXIF_PATH_MAX];
        const char* name = nullptr;
        EXPECT_EQ(exif_name_split_dir(path.c_str(), directory, &name), 0);
        EXPECT_STREQ(directory, sep(c.directory).c_str()) << c.path;
        EXPECT_STREQ(name, c.name) << c.path;
        // Pointer equality checks that the name lies inside the path itself, as its tail.
        EXPECT_EQ(name, path.c_str() + path.size() - std::strlen(c.name)) << "the name points into the path";
    }
}

TEST_F(Names, SplitRefusesADirectoryPartThatDoesNotFit)
{
    // The directory part alone is EXIF_PATH_MAX characters, one over the room.
    const std::string path = std::string(static_cast<std::size_t>(EXIF_PATH_MAX), 'd') + EXIF_PATH_SEP + "a.jpg";
    char directory[EXIF_PATH_MAX];
    const char* name = nullptr;
    EXPECT_EQ(exif_name_split_dir(path.c_str(), directory, &name), 1);
    EXPECT_STREQ(directory, "");
    // On refusal the name points at the start of the path.
    EXPECT_EQ(name, path.c_str());
}

TEST_F(Names, ReplaceCharsOfASet)
{
    char text[] = "a,b;c,,d";
    exif_replace_chars(text, ",;", '_');
    EXPECT_STREQ(text, "a_b_c__d");
}

TEST_F(Names, SanitisePathKeepsSeparatorsAndDrive)
{
    struct Case {
        const char* text;
        const char* linux_result;
        const char* windows_result;
    };
    // The Linux results replace both the backslash and the drive colon, since no drive rule
    // applies there; the Windows results keep "D:\" and replace the forward slash instead.
    const Case cases[] = {
        {"a:b", "a-b", "a-b"},
        {"D:\\a:b*c.jpg", "D--a-b-c.jpg", "D:\\a-b-c.jpg"},
        {"dir/x?y\"z<>|.jpg", "dir/x-y-z---.jpg", "dir-x-y-z---.jpg"},
        {"d:\\", "d--", "d:\\"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        exif_sanitise_path(text.data(), '-');
        EXPECT_EQ(text, EXIF_PATH_HAS_DRIVES ? c.windows_result : c.linux_result) << c.text;
    }
}

TEST_F(Names, SanitiseNameReplacesSeparatorsReservedAndControlBytes)
{
    // \x01, \x1f and \x7f are control bytes; the two bytes 0xC3 0xA9 are above 0x7F and stay.
    std::string text = "a\\b/c:d*e?f\"g<h>i|j\x01k\x1fl\x7fm n\xc3\xa9.jpg";
    exif_sanitise_name(text.data(), '-', 0);
    EXPECT_EQ(text, "a-b-c-d-e-f-g-h-i-j-k-l-m n\xc3\xa9.jpg");
    // The second pass, with with_space, changes only the blank, as everything else was already
    // replaced.
    exif_sanitise_name(text.data(), '_', 1);
    EXPECT_EQ(text, "a-b-c-d-e-f-g-h-i-j-k-l-m_n\xc3\xa9.jpg");
}

TEST_F(Names, WriteBlockAtPlacesBytesInAFile)
{
    ScratchDir dir;
    const std::string path = (dir.path() / "out.jpg").string();
    MFILE* f = mfopen(path.c_str(), "wb+");
    ASSERT_NE(f, nullptr);
    MessageCapture cap;
    EXPECT_EQ(exif_write_block_at(f, "out.jpg", "ABCD", 4, 0), EXIF_OK);
    // Offset 6 lies past the current 4-byte end, so bytes 4 and 5 read back as zeros.
    EXPECT_EQ(exif_write_block_at(f, "out.jpg", "xy", 2, 6), EXIF_OK); // past the end: a gap of zeros
    EXPECT_EQ(exif_write_block_at(f, "out.jpg", "b", 1, 1), EXIF_OK);
    // Zero length at offset 2 writes nothing and still succeeds.
    EXPECT_EQ(exif_write_block_at(f, "out.jpg", "", 0, 2), EXIF_OK);
    mfclose(f);
    EXPECT_EQ(cap.err(), "");
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string("AbCD\0\0xy", 8));
}

TEST_F(Names, WriteBlockAtReportsRefusedSeeksAndShortWrites)
{
    unsigned char block[8] = {};
    MFILE* m = mfopen_memfile(block, sizeof block, 0);
    ASSERT_NE(m, nullptr);
    MessageCapture cap;
    // Offset 8 on the 8-byte block is refused by the seek, giving EXIF_ERR_SEEK.
    EXPECT_EQ(exif_write_block_at(m, "mem", "abc", 3, 8), EXIF_ERR_SEEK);
    EXPECT_NE(cap.err().find("Error: Seek failed for file write mem: "), std::string::npos) << cap.err();
    cap.clear();
    // 6 bytes at offset 4 would end at 10, past the 8-byte block; the write fails as a whole and
    // byte 4 stays 0.
    EXPECT_EQ(exif_write_block_at(m, "mem", "abcdef", 6, 4), EXIF_ERR_WRITE);
    EXPECT_EQ(cap.err().rfind("Error: Write failed for mem at offset 4: ", 0), 0u) << cap.err();
    EXPECT_EQ(block[4], 0) << "an element that does not fit is not written in part";
    cap.clear();
    // 4 bytes at offset 4 end exactly at 8 and fit.
    EXPECT_EQ(exif_write_block_at(m, "mem", "abcd", 4, 4), EXIF_OK);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(block) + 4, 4), "abcd");
    // The seek to 0 succeeds, then the negative length is refused as a write error.
    EXPECT_EQ(exif_write_block_at(m, "mem", "abc", -1, 0), EXIF_ERR_WRITE);
    mfclose(m);
}

TEST_F(Names, MatchBytesComparesInPlaceAndKeepsThePosition)
{
    unsigned char data[] = {'A', 'B', 'C', 'D', 'E', 'F'};
    MFILE* m = mfopen_memfile(data, sizeof data, sizeof data);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(mfseek(m, 2, EXIF_SEEK_SET), 0);
    struct Case {
        const char* bytes;
        std::int32_t n;
        std::uint8_t expected;
    };
    // From position 2 four bytes remain: "CDEF" uses all of them, "CDEFG" asks for one more and
    // fails, and n = 0 matches without reading.
    const Case cases[] = {{"CD", 2, 1}, {"CDEF", 4, 1}, {"CX", 2, 0}, {"CDEFG", 5, 0}, {"", 0, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(exif_file_match_bytes(m, c.bytes, c.n), c.expected) << c.bytes;
        // Every case, matching or not, leaves the position at 2.
        EXPECT_EQ(mftell(m), 2) << c.bytes;
    }
    ASSERT_EQ(mfseek(m, 0, EXIF_SEEK_END), 0);
    MessageCapture cap;
    // At the end the read gets nothing, so no backward seek is made and the position stays 6.
    EXPECT_EQ(exif_file_match_bytes(m, "A", 1), 0) << "nothing to read at the end";
    EXPECT_EQ(mftell(m), 6);
    EXPECT_EQ(cap.err(), "");
    mfclose(m);
}

TEST_F(Names, MatchBytesOfMoreThan100StopsWithTheAssertion)
{
    // 101 is one over the 100-byte limit, which is checked before anything is read.
    EXPECT_EXIT(
        {
            exif_set_sink(all_to_stderr, nullptr);
            unsigned char data[200] = {};
            MFILE* m = mfopen_memfile(data, sizeof data, sizeof data);
            exif_file_match_bytes(m, data, 101);
        },
        ::testing::ExitedWithCode(1), kAssertText);
}
