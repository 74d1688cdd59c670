/*
 * Tests opening with type detection, creating outputs, positioned reads, numbers in both byte
 * orders and the temporary-then-rename output, against a scratch folder and in-memory images.
 * ImageFile resets settings around each test and owns the scratch folder; MemImage builds memory
 * images whose byte i holds i, so an offset can be read off the value found there. OutputFile
 * additionally moves into the scratch folder and back, so relative output names land inside it.
 * MessageCapture collects printed errors, letting each test check for silence or for exact message
 * text.
 */
#include "exif_file.h"

#include "exif_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using quindle_test::MessageCapture;
using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

class ImageFile : public ::testing::Test {
protected:
    void SetUp() override { quindle_test::reset_settings(); }
    void TearDown() override { quindle_test::reset_settings(); }
    quindle_test::ScratchDir dir;
};

// Binary mode keeps the bytes exactly as stored, with no newline translation.
std::string slurp(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A memory image of `data_length` bytes 0, 1, 2, ... in a block of `capacity`.
struct MemImage {
    std::vector<std::uint8_t> block;
    MFILE* handle;
    // The whole capacity is filled, including bytes past data_length, so a write that lands there
    // shows up as a changed value (block[6] starts as 6).
    MemImage(std::int32_t data_length, std::int32_t capacity) : block(static_cast<std::size_t>(capacity))
    {
        for (std::size_t i = 0; i < block.size(); ++i)
            block[i] = static_cast<std::uint8_t>(i);
        // The tests treat data_length as the readable end and capacity as the limit for seeks and
        // writes.
        handle = mfopen_memfile(block.data(), capacity, data_length);
    }
    ~MemImage() { mfclose(handle); }
};


// An output written under a passing name in the current folder.
class OutputFile : public ImageFile {
protected:
    void SetUp() override
    {
        ImageFile::SetUp();
        // The current folder is remembered before leaving it so TearDown can return there.
        ASSERT_EQ(here.remember(), 0);
        ASSERT_EQ(exif_fs_chdir(dir.path().string().c_str()), 0);
    }
    void TearDown() override
    {
        // Returns to the remembered folder before the base cleanup runs.
        here.go_back();
        ImageFile::TearDown();
    }
    exif_cwd_mark here;
};

// The start-of-image bytes that a created JPEG output begins with.
const std::string kSoi("\xFF\xD8", 2);

} // namespace

TEST_F(ImageFile, OpenIdentifiesAndRewinds)
{
    // The little-endian TIFF signature plus 46 filler bytes makes exactly 50, the probe size, so
    // the probe read is complete.
    const auto path = dir.write("a.tif", "II\x2A\x00"s + std::string(46, 'x'));
    // Type and handle start with other values so the test sees both overwritten.
    exif_file_type type = EXIF_FILE_JPEG;
    MFILE* handle = nullptr;
    MessageCapture cap;
    ASSERT_EQ(exif_open_image(path.string().c_str(), "rb", &type, &handle), EXIF_OK);
    EXPECT_EQ(type, EXIF_FILE_TIFF);
    ASSERT_NE(handle, nullptr);
    // Offset 0 shows the handle was rewound after the 50-byte probe read.
    EXPECT_EQ(exif_file_tell(handle), 0);
    exif_close_file(handle);
    EXPECT_EQ(cap.err(), "");
}

TEST_F(ImageFile, OpenRefusesShortAndUnknownFiles)
{
    struct Case { const char* name; std::string bytes; };
    // "49.tif" has a TIFF signature but is one byte short of the probe; "text.jpg" is long enough
    // but matches no signature; "empty.jpg" yields nothing to read.
    const Case cases[] = {
        {"short.tif", "II\x2A\x00"s + std::string(16, 'x')}, // 20 bytes: the 50-byte probe comes back short
        {"49.tif", "II\x2A\x00"s + std::string(45, 'x')},
        {"text.jpg", std::string(80, 'x')},
        {"empty.jpg", ""},
    };
    for (const auto& c : cases) {
        const auto path = dir.write(c.name, c.bytes);
        exif_file_type type = EXIF_FILE_JPEG;
        // A non-null dummy pointer, never dereferenced, shows that a refusal resets the handle to
        // null.
        MFILE* handle = reinterpret_cast<MFILE*>(&type);
        MessageCapture cap;
        EXPECT_EQ(exif_open_image(path.string().c_str(), "rb", &type, &handle), EXIF_ERR_NOT_IMAGE) << c.name;
        EXPECT_EQ(type, EXIF_FILE_UNKNOWN) << c.name;
        EXPECT_EQ(handle, nullptr) << c.name;
        // Refusals print nothing, since the open itself succeeded.
        EXPECT_EQ(cap.err(), "") << c.name;
    }
}

TEST_F(ImageFile, OpenReportsAMissingFile)
{
    const auto path = (dir.path() / "missing.jpg").string();
    exif_file_type type = EXIF_FILE_JPEG;
    MFILE* handle = nullptr;
    MessageCapture cap;
    EXPECT_EQ(exif_open_image(path.c_str(), "rb", &type, &handle), EXIF_ERR_OPEN);
    EXPECT_EQ(type, EXIF_FILE_UNKNOWN);
    EXPECT_EQ(cap.err(), "Error: Can't open file " + path + ": " + std::strerror(ENOENT) + "\n");
}

TEST_F(ImageFile, CreateWritesTheJpegMarkerOnly)
{
    struct Case { exif_file_type type; std::string content; };
    const Case cases[] = {{EXIF_FILE_JPEG, "\xFF\xD8"s}, {EXIF_FILE_TIFF, ""}};
    for (const auto& c : cases) {
        // Each case gets its own file, named from the type's numeric value.
        const auto path = dir.path() / ("out" + std::to_string(c.type));
        // Existing content shows that create truncates the file.
        std::ofstream(path) << "old content";
        MFILE* handle = nullptr;
        ASSERT_EQ(exif_create_image(path.string().c_str(), c.type, &handle), EXIF_OK);
        ASSERT_NE(handle, nullptr);
        exif_close_file(handle);
        EXPECT_EQ(slurp(path), c.content);
    }
    MessageCapture cap;
    MFILE* handle = nullptr;
    // Folders that do not exist make the open fail with ENOENT, reported under the given path.
    const auto bad = (dir.path() / "no" / "such" / "dir.jpg").string();
    EXPECT_EQ(exif_create_image(bad.c_str(), EXIF_FILE_JPEG, &handle), EXIF_ERR_OPEN);
    EXPECT_EQ(cap.err(), "Error: Can't open file " + bad + ": " + std::strerror(ENOENT) + "\n");
}

TEST_F(ImageFile, ReadAtStatuses)
{
    MemImage image(20, 32);
    std::array<std::uint8_t, 16> out{};
    std::int32_t got = -1;
    MessageCapture cap;
    // Byte i holds i, so the first byte read at offset 4 is 4.
    EXPECT_EQ(exif_file_read_at(image.handle, 8, 4, out.data(), &got), EXIF_OK);
    EXPECT_EQ(got, 8);
    EXPECT_EQ(out[0], 4);
    // Only bytes 10 to 19 hold data, so 10 of the 16 come back along with end-of-buffer.
    EXPECT_EQ(exif_file_read_at(image.handle, 16, 10, out.data(), &got), EXIF_ERR_END_OF_BUFFER);
    EXPECT_EQ(got, 10);
    // Offset 25 lies past the data but inside the 32-byte block: the seek succeeds and nothing is
    // read.
    EXPECT_EQ(exif_file_read_at(image.handle, 4, 25, out.data(), &got), EXIF_ERR_END_OF_BUFFER);
    EXPECT_EQ(got, 0);
    EXPECT_EQ(cap.err(), "");
    // Offset 40 is past the block, so the seek fails and read_out stays 0.
    EXPECT_EQ(exif_file_read_at(image.handle, 4, 40, out.data(), &got), EXIF_ERR_SEEK);
    EXPECT_EQ(got, 0);

    // A disk file accepts a seek past its end; the read then comes back short.
    const auto path = dir.write("small.bin", "abcdef");
    MFILE* file = mfopen(path.string().c_str(), "rb");
    ASSERT_NE(file, nullptr);
    // Seeking to 100 in a 6-byte disk file succeeds, and the read returns nothing.
    EXPECT_EQ(exif_file_read_at(file, 4, 100, out.data(), &got), EXIF_ERR_END_OF_BUFFER);
    EXPECT_EQ(got, 0);
    EXPECT_EQ(exif_file_read_at(file, 6, 0, out.data(), &got), EXIF_OK);
    EXPECT_EQ(std::string(out.begin(), out.begin() + 6), "abcdef");
    EXPECT_EQ(exif_file_seek(file, -1), EXIF_ERR_SEEK);
    exif_close_file(file);
}

TEST_F(ImageFile, ReadErrorOfTheStreamIsReported)
{
#ifdef _WIN32
    GTEST_SKIP() << "the Windows runtime reads nothing from a write-only stream without flagging an error";
#endif
    // Reading a stream opened for writing only fails with the error indicator set.
    const auto path = dir.path() / "wo.bin";
    // Opened for writing only, so a read sets the stream's error indicator.
    MFILE* file = mfopen(path.string().c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::array<std::uint8_t, 4> out{};
    std::int32_t got = -1;
    std::uint32_t value = 7;
    MessageCapture cap;
    errno = 0;
    EXPECT_EQ(exif_file_read_at(file, 4, 0, out.data(), &got), EXIF_ERR_READ);
    EXPECT_TRUE(cap.err().starts_with("Error: Can't read file: ")) << cap.err();
    cap.clear();
    // Reading at the current position fails the same way and zeroes value, which started as 7.
    EXPECT_EQ(exif_file_get32(file, &value, 1), EXIF_ERR_READ);
    EXPECT_EQ(value, 0u);
    EXPECT_TRUE(cap.err().starts_with("Error: Can't read file: ")) << cap.err();
    exif_close_file(file);
}

TEST_F(ImageFile, NumbersInBothByteOrders)
{
    // mm 1 selects big-endian, most significant byte first.
    struct Case { int bits; std::uint32_t value; std::uint8_t mm; std::vector<std::uint8_t> bytes; };
    const Case cases[] = {
        {16, 0x1234, 1, {0x12, 0x34}},
        {16, 0x1234, 0, {0x34, 0x12}},
        {32, 0x12345678, 1, {0x12, 0x34, 0x56, 0x78}},
        {32, 0x12345678, 0, {0x78, 0x56, 0x34, 0x12}},
        {32, 0xFFFFFFFE, 1, {0xFF, 0xFF, 0xFF, 0xFE}},
    };
    for (const auto& c : cases) {
        std::array<std::uint8_t, 8> block{};
        // An empty 8-byte block, so only the write puts bytes in it.
        MFILE* h = mfopen_memfile(block.data(), 8, 0);
        const exif_error put = c.bits == 16 ? exif_file_put16(h, static_cast<std::uint16_t>(c.value), c.mm)
                                            : exif_file_put32(h, c.value, c.mm);
        EXPECT_EQ(put, EXIF_OK);
        EXPECT_EQ(std::vector<std::uint8_t>(block.begin(), block.begin() + c.bits / 8), c.bytes);
        ASSERT_EQ(exif_file_seek(h, 0), EXIF_OK);
        if (c.bits == 16) {
            std::uint16_t v = 0;
            EXPECT_EQ(exif_file_get16(h, &v, c.mm), EXIF_OK);
            EXPECT_EQ(v, c.value);
            // The positioned form rereads offset 0 after the plain read has moved past it.
            EXPECT_EQ(exif_file_get16_at(h, 0, c.mm, &v), EXIF_OK);
            EXPECT_EQ(v, c.value);
        } else {
            std::uint32_t v = 0;
            EXPECT_EQ(exif_file_get32(h, &v, c.mm), EXIF_OK);
            EXPECT_EQ(v, c.value);
            EXPECT_EQ(exif_file_get32_at(h, 0, c.mm, &v), EXIF_OK);
            EXPECT_EQ(v, c.value);
        }
        mfclose(h);
    }
}

TEST_F(ImageFile, ShortReadsAndWrites)
{
    // 5 data bytes in a 7-byte block.
    MemImage image(5, 7);
    MessageCapture cap;
    std::uint32_t v32 = 1;
    std::uint16_t v16 = 1;
    ASSERT_EQ(exif_file_seek(image.handle, 2), EXIF_OK);
    // From offset 2 only bytes 2 to 4 hold data, three of the four needed.
    EXPECT_EQ(exif_file_get32(image.handle, &v32, 1), EXIF_ERR_END_OF_BUFFER) << "3 bytes left";
    ASSERT_EQ(exif_file_seek(image.handle, 4), EXIF_OK);
    // Offset 4 leaves one byte for a two-byte read.
    EXPECT_EQ(exif_file_get16(image.handle, &v16, 0), EXIF_ERR_END_OF_BUFFER);
    EXPECT_EQ(cap.err(), "") << "a short read is silent";

    ASSERT_EQ(exif_file_seek(image.handle, 6), EXIF_OK);
    // At offset 6 a two-byte number needs bytes 6 and 7, but the block ends at 7, so nothing is
    // written; the four-byte write fails too.
    EXPECT_EQ(exif_file_put16(image.handle, 0xABCD, 1), EXIF_ERR_WRITE);
    EXPECT_EQ(exif_file_put32(image.handle, 0xABCD, 1), EXIF_ERR_WRITE);
    EXPECT_EQ(cap.err(), "Error: Data truncated in file write\n"
                         "Error: Data truncated if file write\n");
    EXPECT_EQ(image.block[6], 6) << "no partial number written";

    // Positioned forms give 10 for any failure.
    cap.clear();
    // Bytes 3 to 6 run past the data end at 5, so the short read surfaces as the seek code.
    EXPECT_EQ(exif_file_get32_at(image.handle, 3, 1, &v32), EXIF_ERR_SEEK);
    // Offset 9 lies beyond the 7-byte block, so the seek itself fails.
    EXPECT_EQ(exif_file_get16_at(image.handle, 9, 1, &v16), EXIF_ERR_SEEK);
    EXPECT_EQ(exif_file_get32_at(image.handle, 9, 1, &v32), EXIF_ERR_SEEK);
    EXPECT_EQ(exif_file_put16_at(image.handle, 6, 1, 0x1111), EXIF_ERR_SEEK);
    EXPECT_EQ(exif_file_put32_at(image.handle, 9, 1, 0x1111), EXIF_ERR_SEEK);
    // Big-endian 0x1122 at offset 5 puts 11 at byte 5 and 22 at byte 6, past the data end but
    // inside the block.
    EXPECT_EQ(exif_file_put16_at(image.handle, 5, 1, 0x1122), EXIF_OK);
    // Little-endian 0x44332211 puts its low byte 11 first, at byte 1.
    EXPECT_EQ(exif_file_put32_at(image.handle, 1, 0, 0x44332211), EXIF_OK);
    EXPECT_EQ(image.block[1], 0x11);
    EXPECT_EQ(image.block[5], 0x11);
    EXPECT_EQ(image.block[6], 0x22);
}

TEST_F(ImageFile, WriteErrorOfTheStreamIsReported)
{
    const auto path = dir.write("ro.bin", "abcd");
    // A read-only stream sets the error indicator on write, so the I/O message appears instead of
    // the truncation text and the file is unchanged.
    MFILE* file = mfopen(path.string().c_str(), "rb");
    ASSERT_NE(file, nullptr);
    MessageCapture cap;
    EXPECT_EQ(exif_file_put16(file, 0x1234, 1), EXIF_ERR_WRITE);
    EXPECT_TRUE(cap.err().starts_with("Error: Can't write to file: ")) << cap.err();
    exif_close_file(file);
    EXPECT_EQ(slurp(path), "abcd");
}

TEST_F(ImageFile, TellAndFirstMark)
{
    MemImage image(10, 10);
    EXPECT_EQ(exif_file_tell(image.handle), 0);
    // The first mark sits just past FF D8, at offset 2.
    EXPECT_EQ(seek_to_first_mark(image.handle, EXIF_FILE_JPEG), EXIF_OK);
    EXPECT_EQ(exif_file_tell(image.handle), 2);
    // In a one-byte image, offset 2 is out of reach: the seek code comes back and the process goes
    // on.
    MemImage tiny(1, 1);
    MessageCapture cap;
    EXPECT_EQ(seek_to_first_mark(tiny.handle, EXIF_FILE_JPEG), EXIF_ERR_SEEK);
}

using ImageFileDeathTest = ImageFile;

TEST_F(ImageFileDeathTest, FirstMarkOfAnotherTypeEndsTheProcess)
{
    // The exit runs in a child process; the printed type number is TIFF's numeric value.
    EXPECT_EXIT(
        {
            MemImage image(10, 10);
            seek_to_first_mark(image.handle, EXIF_FILE_TIFF);
        },
        ::testing::ExitedWithCode(quindle_test::kExitMinusOne),
        "Internal Error: Unexpected file type 3 in seek_to_first_mark");
}

TEST_F(OutputFile, TakesItsNameOnlyWhenComplete)
{
    fs::create_directory(dir.path() / "sub");
    // An earlier file under the target name, to show it survives until place().
    dir.write("sub/out.jpg", "an earlier output");
    // Lists the folder's names, sorted, so leftover temporary files would show up.
    const auto entries = [&] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path() / "sub"))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> only_out{"out.jpg"};
    {
        exif_output_file out;
        ASSERT_EQ(out.create("sub/out.jpg", EXIF_FILE_JPEG), EXIF_OK);
        // Written under another name of the same folder; the name still holds the earlier file.
        EXPECT_EQ(entries().size(), 2u);
        EXPECT_EQ(slurp(dir.path() / "sub" / "out.jpg"), "an earlier output");
        // Raw bytes written after the marker that create already put in.
        ASSERT_EQ(mfwrite("new", 1, 3, out.get()), 3u);
        ASSERT_EQ(out.place(), EXIF_OK);
    }
    // Only the final name remains; the temporary name was consumed by the rename.
    EXPECT_EQ(entries(), only_out);
    EXPECT_EQ(slurp(dir.path() / "sub" / "out.jpg"), kSoi + "new");

    // Given up before it is complete: gone, and the name keeps what it held.
    {
        exif_output_file out;
        // WAVE gets no marker; leaving the scope without place() lets the destructor remove the
        // partial file.
        ASSERT_EQ(out.create("sub/out.jpg", EXIF_FILE_WAVE), EXIF_OK);
        ASSERT_EQ(mfwrite("partial", 1, 7, out.get()), 7u);
    }
    EXPECT_EQ(entries(), only_out);
    EXPECT_EQ(slurp(dir.path() / "sub" / "out.jpg"), kSoi + "new");

    // The name turned into a folder meanwhile: the rename fails and the file goes.
    {
        exif_output_file out;
        ASSERT_EQ(out.create("sub/later", EXIF_FILE_WAVE), EXIF_OK);
        // A folder that is not empty now holds the name, so the rename cannot replace it.
        fs::create_directory(dir.path() / "sub" / "later");
        dir.write("sub/later/inside", "x");
        errno = 0;
        // A failed rename gives the open code with errno set, and the temporary file is removed.
        EXPECT_EQ(out.place(), EXIF_ERR_OPEN);
        EXPECT_NE(errno, 0);
    }
    // The folder that was put in the way stays; no temporary file is left beside it.
    EXPECT_EQ(entries(), (std::vector<std::string>{"later", "out.jpg"}));

    // No folder to write in: reported under the output's own name.
    MessageCapture capture;
    exif_output_file out;
    errno = 0;
    // The missing folder makes the temporary file's open fail, reported under the output's own
    // name with ENOENT.
    EXPECT_EQ(out.create("none/out.jpg", EXIF_FILE_JPEG), EXIF_ERR_OPEN);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(capture.err(), "Error: Can't open file none/out.jpg: " + std::string(std::strerror(ENOENT)) + "\n");
    EXPECT_FALSE(fs::exists(dir.path() / "none"));
}
