/*
 * Tests of the file handle. Memory handles are opened over a shared 10-byte block holding 4 bytes
 * of data, then read, written and seeked to check the bounds: the data end for reads, the block
 * end for writes, and refused seeks that leave the position unchanged and the error at 22. Stream
 * handles are checked against real files in a scratch directory, including one lent its whole
 * contents, whose log of calls must match the plain stream's log. Lent-block filling and moving,
 * failed opens, the stdin handle and the five-slot descriptor layer follow.
 */
#include "exif_memfile.h"

#include "exif_testing.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using quindle_test::MessageCapture;

namespace {

// Settings are reset both before and after each case, because one case sets quiet and would
// otherwise hide messages from the cases after it.
class MemFile : public ::testing::Test {
protected:
    void SetUp() override { quindle_test::reset_settings(); }
    void TearDown() override { quindle_test::reset_settings(); }
};

// A 10-byte block holding 4 bytes of data: the layout the memory-handle cases share.
struct Block {
    std::array<std::uint8_t, 10> bytes{'a', 'b', 'c', 'd', 0, 0, 0, 0, 0, 0};
    // Members are initialised in declaration order, so `bytes` already holds "abcd" when the
    // handle is opened over it.
    MFILE* handle = mfopen_memfile(bytes.data(), 10, 4);
    ~Block() { mfclose(handle); }
    // Shows how far the data end has moved; the write cases check that it grows only when a write
    // passes it.
    std::int64_t data_len() const { return handle->data_end - handle->mem_base; }
};

std::string slurp(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST_F(MemFile, ReadStopsAtDataEndAndCountsWholeElements)
{
    struct Case { std::size_t size, count; std::int32_t from; std::size_t result; std::int32_t pos_after; };
    // Fields are size, count, start, expected result and position after. For {3, 2, 0, 1, 4}, 6
    // bytes are asked from 0 but only 4 lie before the data end: all 4 are copied, yet only one
    // whole 3-byte element is counted. With SIZE_MAX x 2 the product overflows; the 4 bytes are
    // still copied and 0 is returned.
    const Case cases[] = {
        {1, 8, 0, 4, 4},  // cut at the data end
        {3, 2, 0, 1, 4},  // 4 bytes copied, one whole element
        {1, 2, 1, 2, 3},
        {1, 1, 4, 0, 4},  // at the data end
        {1, 1, 7, 0, 7},  // beyond the data end (a seek may go there)
        {0, 5, 0, 0, 0},
        {5, 0, 0, 0, 0},
        {SIZE_MAX, 2, 0, 0, 4}, // size x count overflows: all there is, no whole element
    };
    for (const auto& c : cases) {
        Block b;
        ASSERT_EQ(mfseek(b.handle, c.from, EXIF_SEEK_SET), 0);
        std::array<std::uint8_t, 16> out{};
        EXPECT_EQ(mfread(out.data(), c.size, c.count, b.handle), c.result) << c.size << "x" << c.count;
        EXPECT_EQ(mftell(b.handle), c.pos_after) << c.size << "x" << c.count;
        // The number of bytes copied is taken from how far the position moved.
        const auto copied = static_cast<std::size_t>(c.pos_after - c.from);
        EXPECT_EQ(std::memcmp(out.data(), b.bytes.data() + c.from, copied), 0);
        // `out` starts zeroed, so the byte just after the copied range must still be 0.
        EXPECT_EQ(out[copied], 0) << "nothing beyond the data end is copied";
    }
}

TEST_F(MemFile, SecondReadAtDataEndGivesNothing)
{
    Block b;
    std::array<std::uint8_t, 8> out{};
    // The first read takes all 4 data bytes and stops there; the second, starting at the data end,
    // gets nothing and leaves the position at 4.
    EXPECT_EQ(mfread(out.data(), 1, 8, b.handle), 4u);
    EXPECT_EQ(mfread(out.data(), 1, 8, b.handle), 0u);
    EXPECT_EQ(mftell(b.handle), 4);
}

TEST_F(MemFile, WriteStopsAtBlockEndAndMovesDataEndUp)
{
    struct Case { std::size_t size, count; std::int32_t from; std::size_t result; std::int32_t pos_after, data_len; };
    // Unlike reads, writes move only whole elements. {4, 2, 4, 1, 8, 8} has 6 bytes of room from
    // 4, so one 4-byte element is written, the position becomes 8 and the data end follows it. {4,
    // 2, 7, 0, 7, 4} has 3 bytes of room, less than one element, so nothing changes.
    const Case cases[] = {
        {1, 8, 4, 6, 10, 10}, // cut at the block end
        {4, 2, 4, 1, 8, 8},   // whole elements only
        {4, 2, 7, 0, 7, 4},   // not even one fits
        {1, 2, 0, 2, 2, 4},   // inside the data: data end stays
        {1, 1, 9, 1, 10, 10},
        {0, 3, 0, 0, 0, 4},
        {SIZE_MAX, 2, 0, 0, 0, 4},
    };
    const std::array<std::uint8_t, 8> src{'1', '2', '3', '4', '5', '6', '7', '8'};
    for (const auto& c : cases) {
        Block b;
        ASSERT_EQ(mfseek(b.handle, c.from, EXIF_SEEK_SET), 0);
        EXPECT_EQ(mfwrite(src.data(), c.size, c.count, b.handle), c.result) << c.size << "x" << c.count;
        EXPECT_EQ(mftell(b.handle), c.pos_after);
        EXPECT_EQ(b.data_len(), c.data_len);
        const auto written = static_cast<std::size_t>(c.pos_after - c.from);
        EXPECT_EQ(std::memcmp(b.bytes.data() + c.from, src.data(), written), 0);
    }
}

TEST_F(MemFile, SeekAcceptsTheBoundsEachWhenceAllows)
{
    struct Case { std::int32_t start; std::int32_t offset; int whence; bool ok; std::int32_t pos_after; const char* text; };
    // The accepted targets differ by whence. SEEK_SET takes 0..9. SEEK_CUR takes 3 + 7 = 10.
    // SEEK_END counts from the data end (4): 4 + 6 = 10 passes, 4 - 4 = 0 passes, and 4 - 5 is
    // refused. Offsets of INT32_MAX and INT32_MIN are refused outright rather than wrapping.
    const Case cases[] = {
        {0, 0, EXIF_SEEK_SET, true, 0, ""},
        {0, 9, EXIF_SEEK_SET, true, 9, ""},
        {0, 10, EXIF_SEEK_SET, false, 0, "Internal Error: Attempt to seek past end of memfile (SEEK_SET 10)\n"},
        {3, -1, EXIF_SEEK_SET, false, 3, "Internal Error: Attempt to seek past end of memfile (SEEK_SET -1)\n"},
        {3, 7, EXIF_SEEK_CUR, true, 10, ""},
        {3, 8, EXIF_SEEK_CUR, false, 3, "Internal Error: Attempt to seek past end of memfile (SEEK_CUR 8)\n"},
        {3, -3, EXIF_SEEK_CUR, true, 0, ""},
        {3, -4, EXIF_SEEK_CUR, false, 3, "Internal Error: Attempt to seek past end of memfile (SEEK_CUR -4)\n"},
        {0, 6, EXIF_SEEK_END, true, 10, ""}, // from the data end (4) up to the limit
        {0, 7, EXIF_SEEK_END, false, 0, "Internal Error: Attempt to seek past end of memfile (SEEK_END 7)\n"},
        {0, -4, EXIF_SEEK_END, true, 0, ""},
        {2, -5, EXIF_SEEK_END, false, 2, "Internal Error: Attempt to seek past end of memfile (SEEK_END -5)\n"},
        {1, INT32_MAX, EXIF_SEEK_CUR, false, 1, "Internal Error: Attempt to seek past end of memfile (SEEK_CUR 2147483647)\n"},
        {1, INT32_MIN, EXIF_SEEK_END, false, 1, "Internal Error: Attempt to seek past end of memfile (SEEK_END -2147483648)\n"},
        {4, 0, 5, false, 4, "Internal Error: Invalid whence past to mfseek(whence=5)\n"},
    };
    for (const auto& c : cases) {
        Block b;
        ASSERT_EQ(mfseek(b.handle, c.start, EXIF_SEEK_SET), 0);
        MessageCapture cap;
        const std::int32_t rc = mfseek(b.handle, c.offset, c.whence);
        EXPECT_EQ(rc == 0, c.ok) << c.offset << " whence " << c.whence;
        EXPECT_EQ(mftell(b.handle), c.pos_after) << c.offset << " whence " << c.whence;
        // Error 22 appears only on a refusal; an accepted seek leaves the error at 0.
        EXPECT_EQ(mferror(b.handle), c.ok ? 0 : 22);
        if (!c.ok) {
            // A refusal returns exactly 1, not just any non-zero value.
            EXPECT_EQ(rc, 1);
        }
        EXPECT_EQ(cap.err(), c.text);
    }
}

TEST_F(MemFile, RefusedSeekErrorLastsUntilTheNextReadOrWrite)
{
    Block b;
    MessageCapture cap;
    // Whence 5 is refused, and reading the error twice shows that asking for it does not clear it.
    EXPECT_EQ(mfseek(b.handle, 0, 5), 1);
    EXPECT_EQ(mferror(b.handle), 22);
    EXPECT_EQ(mferror(b.handle), 22);
    std::uint8_t byte = 0;
    EXPECT_EQ(mfread(&byte, 1, 1, b.handle), 1u);
    EXPECT_EQ(mferror(b.handle), 0);
    EXPECT_EQ(mfseek(b.handle, 11, EXIF_SEEK_SET), 1);
    // Even a write of zero elements clears the error left by the refused seek.
    EXPECT_EQ(mfwrite(&byte, 1, 0, b.handle), 0u);
    EXPECT_EQ(mferror(b.handle), 0);
    // TearDown resets this setting, so it does not reach the next test.
    exif_settings_ptr->quiet = 1;
    cap.clear();
    EXPECT_EQ(mfseek(b.handle, 11, EXIF_SEEK_SET), 1);
    EXPECT_EQ(cap.err(), "") << "quiet hides the text, not the refusal";
}

TEST_F(MemFile, OpenMemfileRefusesBadParameters)
{
    std::array<std::uint8_t, 4> block{};
    struct Case { void* data; std::int32_t capacity, data_length; };
    // The cases are null data, a zero or negative capacity, and a data length above the capacity
    // or below zero.
    const Case cases[] = {
        {nullptr, 4, 0}, {block.data(), 0, 0}, {block.data(), -1, 0},
        {block.data(), 4, 5}, {block.data(), 4, -1},
    };
    for (const auto& c : cases) {
        MessageCapture cap;
        EXPECT_EQ(mfopen_memfile(c.data, c.capacity, c.data_length), nullptr);
        // The middle of the message, which holds the data pointer, differs between cases, so only
        // its start and end are compared.
        const std::string expected_tail = "," + std::to_string(c.capacity) + ", " + std::to_string(c.data_length) + ")\n";
        EXPECT_TRUE(cap.err().starts_with("Internal Error: Invalid params passed to mfopen_memfile(0")) << cap.err();
        EXPECT_TRUE(cap.err().ends_with(expected_tail)) << cap.err();
    }
    MFILE* ok = mfopen_memfile(block.data(), 4, 4);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->limit - ok->mem_base, 4);
    // When the data length equals the capacity, the data end starts at the limit.
    EXPECT_EQ(ok->data_end, ok->limit);
    EXPECT_EQ(mfclose(ok), 0);
}

TEST_F(MemFile, StreamHandleWritesSeeksAndReadsAFile)
{
    quindle_test::ScratchDir dir;
    const auto path = (dir.path() / "out.bin").string();
    MFILE* h = mfopen(path.c_str(), "wb+");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(mfwrite("abcdef", 1, 6, h), 6u);
    EXPECT_EQ(mftell(h), 6);
    // In the 6-byte file, -4 from the end lands at 2, so a 2x1 read gets "cd"; a further +1 from
    // the current position leaves the handle at 5.
    EXPECT_EQ(mfseek(h, -4, EXIF_SEEK_END), 0);
    char two[2] = {};
    EXPECT_EQ(mfread(two, 2, 1, h), 1u);
    EXPECT_EQ(std::string(two, 2), "cd");
    EXPECT_EQ(mfseek(h, 1, EXIF_SEEK_CUR), 0);
    EXPECT_EQ(mftell(h), 5);
    EXPECT_NE(mfseek(h, -1, EXIF_SEEK_SET), 0);
    // Unlike a memory handle's refusal, the stream's refused negative seek leaves the error at 0.
    EXPECT_EQ(mferror(h), 0);
    EXPECT_EQ(mfclose(h), 0);
    EXPECT_EQ(slurp(path), "abcdef");
}

// A file handle lent the file's bytes answers every call as the stream itself would.
TEST_F(MemFile, HeldContentsBehaveLikeTheStream)
{
    struct Step {
        char op; // r: read size x count, s: seek, t: tell
        std::int32_t a;
        std::int32_t b;
    };
    // The steps mix in-range calls with a seek past the end, refused negative seeks, an unknown
    // whence (7) and a zero-size read, so the held run must follow the stream's rules in every
    // case.
    const Step steps[] = {
        {'t', 0, 0}, {'r', 1, 4}, {'s', 0, EXIF_SEEK_SET}, {'r', 1, 4}, {'t', 0, 0}, {'s', 10, EXIF_SEEK_SET}, {'r', 3, 2},  {'s', -5, EXIF_SEEK_CUR},
        {'r', 1, 100}, {'t', 0, 0}, {'s', -3, EXIF_SEEK_END}, {'r', 2, 2}, {'t', 0, 0},
        {'s', 1000, EXIF_SEEK_SET}, {'r', 1, 4}, {'t', 0, 0}, {'s', -1, EXIF_SEEK_SET}, {'t', 0, 0},
        {'s', -2000, EXIF_SEEK_CUR}, {'s', 0, 7}, {'s', 2, EXIF_SEEK_END}, {'t', 0, 0}, {'r', 0, 5},
        {'s', 5, EXIF_SEEK_SET},
    };
    const std::string bytes = "0123456789abcdefghijklmnopqrstuvwxyz";
    quindle_test::ScratchDir dir;
    const auto path = dir.write("in.bin", bytes).string();
    // What each step gives: the count or status, then the bytes read.
    const auto run = [&](bool held) {
        std::string log;
        MFILE* h = mfopen(path.c_str(), "rb");
        EXPECT_NE(h, nullptr);
        if (h == nullptr)
            return log;
        // Lent with only its first 5 bytes read: the rest arrive as they are asked for.
        std::string all(bytes.size(), '\0');
        // The held run reads only 5 bytes but lends the block with position all.size(). Both runs
        // therefore start at 36, where the streamed run's full read left its stream.
        EXPECT_EQ(mfread(all.data(), 1, held ? 5 : all.size(), h), held ? 5u : bytes.size());
        if (held)
            mflend_block(h, reinterpret_cast<std::uint8_t*>(all.data()), 0, static_cast<std::int64_t>(all.size()), 5,
                         true, static_cast<std::int64_t>(all.size()));
        for (const Step& st : steps) {
            char out[256] = {};
            if (st.op == 'r') {
                const std::size_t n = mfread(out, static_cast<std::size_t>(st.a), static_cast<std::size_t>(st.b), h);
                // `out` is zeroed for each step and read back up to its first NUL, so the log
                // holds exactly the bytes the read returned.
                log += "r" + std::to_string(n) + ":" + std::string(out) + " ";
            } else if (st.op == 's') {
                // Only success or refusal is logged, since the header promises nothing beyond
                // non-zero for a refused seek.
                log += "s" + std::to_string(mfseek(h, st.a, st.b) == 0 ? 0 : 1) + " ";
            } else {
                log += "t" + std::to_string(mftell(h)) + " ";
            }
        }
        // Given back, the stream carries on where the held position was.
        EXPECT_EQ(mfreturn_block(h), 0);
        char next[4] = {};
        const std::size_t n = mfread(next, 1, 3, h);
        // The last step seeks to 5, so if the stream resumes at the held position the three bytes
        // read are "567", giving "after:3567".
        log += "after:" + std::to_string(n) + std::string(next);
        EXPECT_EQ(mferror(h), 0);
        mfclose(h);
        return log;
    };
    const std::string streamed = run(false);
    EXPECT_EQ(run(true), streamed);
    // After a seek to 0, 1x4 gives "0123" and tell gives 4. Then a seek to 10 and a 3x2 read take
    // six bytes, "abcdef".
    EXPECT_NE(streamed.find("r4:0123 t4 s0 r2:abcdef"), std::string::npos) << streamed;
    EXPECT_NE(streamed.find("after:3567"), std::string::npos) << streamed;
}

TEST_F(MemFile, WritingThroughAHeldHandleGivesTheContentBack)
{
    quindle_test::ScratchDir dir;
    const auto path = dir.write("rw.bin", "abcdef").string();
    MFILE* h = mfopen(path.c_str(), "rb+");
    ASSERT_NE(h, nullptr);
    std::uint8_t held[] = {'a', 'b', 'c', 'd', 'e', 'f'};
    mflend_block(h, held, 0, 6, 6, true, 0);
    EXPECT_EQ(mfseek(h, 2, EXIF_SEEK_SET), 0);
    // The write lands in the file at offset 2; the content check after closing shows it reached
    // the file.
    EXPECT_EQ(mfwrite("ZZ", 1, 2, h), 2u);
    EXPECT_EQ(mftell(h), 4);
    EXPECT_EQ(mfclose(h), 0);
    EXPECT_EQ(slurp(path), "abZZef");
}

// A block standing for part of a file is filled as far as asked, ahead in steps, without moving
// the stream its callers use; moved on, it keeps what it held of the new part.
TEST_F(MemFile, LentBlockIsFilledOnDemandAndMovesOn)
{
    std::string bytes(100000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>('a' + i % 26);
    quindle_test::ScratchDir dir;
    const auto path = dir.write("big.bin", bytes).string();
    MFILE* h = mfopen(path.c_str(), "rb");
    ASSERT_NE(h, nullptr);
    std::vector<std::uint8_t> block(70000, 0xEE);
    ASSERT_EQ(mfread(block.data(), 1, 10, h), 10u);
    // Ten bytes have already been read, so the block is lent with 10 filled and the stream at 10.
    mflend_block(h, block.data(), 0, 70000, 10, false, 10);
    ASSERT_EQ(mfseek(h, 50, EXIF_SEEK_SET), 0);
    EXPECT_TRUE(mfblock_fill(h, 20000));
    // Filling reads ahead in steps, so it may go past 20000, but never past the block's length.
    EXPECT_GE(h->block_filled, 20000);
    EXPECT_LE(h->block_filled, 70000);
    EXPECT_EQ(std::memcmp(block.data(), bytes.data(), static_cast<std::size_t>(h->block_filled)), 0);
    // The byte after `block_filled` is still the 0xEE marker, so the count is exact and does not
    // lag behind what was read.
    EXPECT_EQ(block[static_cast<std::size_t>(h->block_filled)], 0xEE) << "read ahead beyond what it says";
    // The callers' stream is where they left it.
    EXPECT_EQ(mftell(h), 50);
    char c = 0;
    EXPECT_EQ(mfread(&c, 1, 1, h), 1u);
    EXPECT_EQ(c, bytes[50]);
    // Past its length nothing more is read.
    EXPECT_TRUE(mfblock_fill(h, 1000000));
    EXPECT_EQ(h->block_filled, 70000);
    EXPECT_EQ(std::memcmp(block.data(), bytes.data(), 70000), 0);
    // Moved on: the held part of the new range comes to the front, the rest is read later.
    mfblock_move(h, 60000, 40000);
    // The block held 0..70000; the new range starts at 60000, so the 10000 bytes from 60000 to
    // 70000 move to its front.
    EXPECT_EQ(h->block_filled, 10000);
    EXPECT_TRUE(mfblock_fill(h, 40000));
    // The remaining 30000 bytes, from 70000 to 100000, are read from the file by this fill.
    EXPECT_EQ(std::memcmp(block.data(), bytes.data() + 60000, 40000), 0);
    EXPECT_EQ(mfreturn_block(h), 0);
    EXPECT_EQ(mfclose(h), 0);
}

TEST_F(MemFile, BytesAFileNoLongerHasReadAsZeros)
{
    quindle_test::ScratchDir dir;
    const auto path = dir.write("shrinks.bin", std::string(5000, 'x')).string();
    MFILE* h = mfopen(path.c_str(), "rb");
    ASSERT_NE(h, nullptr);
    std::vector<std::uint8_t> block(8000, 0xEE);
    // The block says 8000 bytes; the file has 5000.
    mflend_block(h, block.data(), 0, 8000, 0, true, 0);
    // The file has only 5000 of the 8000 bytes the block claims, so the fill returns false. Bytes
    // 5000..7999, which held 0xEE, become zeros.
    EXPECT_FALSE(mfblock_fill(h, 8000));
    EXPECT_EQ(block[4999], 'x');
    EXPECT_EQ(block[5000], 0);
    EXPECT_EQ(block[7999], 0);
    EXPECT_EQ(mfclose(h), 0);
}

TEST_F(MemFile, FailedOpenIsSilentAndKeepsErrno)
{
    quindle_test::ScratchDir dir;
    MessageCapture cap;
    errno = 0;
    // A missing file yields null with errno left as ENOENT and nothing printed.
    EXPECT_EQ(mfopen((dir.path() / "missing.jpg").string().c_str(), "rb"), nullptr);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(cap.err(), "");
}

TEST_F(MemFile, ClosingTheStdinHandleLeavesStdinOpen)
{
    MFILE* h = mfopen_stdin();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->fp, stdin);
    // Closing the handle returns 0 and leaves stdin itself open, which the second handle and the
    // clear error state show.
    EXPECT_EQ(mfclose(h), 0);
    // A second handle over the same stream still works: nothing was closed.
    MFILE* again = mfopen_stdin();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(std::ferror(stdin), 0);
    mfclose(again);
}

TEST_F(MemFile, DescriptorLayerHasFiveSlots)
{
    std::array<std::uint8_t, 8> block{'x', 'y'};
    std::int32_t fds[5];
    for (std::int32_t i = 0; i < 5; ++i) {
        fds[i] = mopen_memfile(block.data(), 8, 2);
        // Slots are handed out lowest first, 0 to 4; a sixth open and mfind_free_fd both give -1
        // once all are taken.
        EXPECT_EQ(fds[i], i);
    }
    EXPECT_EQ(mfind_free_fd(), -1);
    EXPECT_EQ(mopen_memfile(block.data(), 8, 2), -1);
    char got[4] = {};
    // Only the 2 data bytes are read, not the 4 asked for.
    EXPECT_EQ(mread(fds[2], got, 4), 2);
    // Unlike mfseek, mseek returns the new position (1) on success; the write then lands at index
    // 1 and moves the position to 2.
    EXPECT_EQ(mseek(fds[2], 1, EXIF_SEEK_SET), 1);
    EXPECT_EQ(mwrite(fds[2], "Z", 1), 1);
    EXPECT_EQ(mtell(fds[2]), 2);
    EXPECT_EQ(block[1], 'Z');
    {
        MessageCapture cap;
        // Capacity is 8, so 9 is refused with -1 and the memory handle's message.
        EXPECT_EQ(mseek(fds[2], 9, EXIF_SEEK_SET), -1);
        EXPECT_EQ(cap.err(), "Internal Error: Attempt to seek past end of memfile (SEEK_SET 9)\n");
    }
    mclose(fds[3]);
    // Freeing slot 3 makes it the lowest free slot again.
    EXPECT_EQ(mfind_free_fd(), 3);
    for (std::int32_t fd : {0, 1, 2, 4})
        mclose(fd);
    EXPECT_EQ(mfind_free_fd(), 0);

    MessageCapture cap;
    mclose(3);
    EXPECT_EQ(mtell(7), -1);
    EXPECT_EQ(mseek(-1, 0, 0), -1);
    EXPECT_EQ(mread(5, got, 1), -1);
    EXPECT_EQ(mwrite(0, got, 1), -1);
    EXPECT_EQ(mopen_memfile(nullptr, 8, 0), -1);
    // The comparison starts at the first "mclose". Every slot is closed by now, so even fd 0 is
    // invalid; a null memory open prints both the inner open's message and the descriptor layer's.
    EXPECT_EQ(cap.err().substr(cap.err().find("mclose")),
              "mclose called with invalid fd (3)\n"
              "mtell called with invalid fd (7)\n"
              "mseek called with invalid fd (-1)\n"
              "mread called with invalid fd (5)\n"
              "mwrite called with invalid fd (0)\n"
              "Internal Error: Invalid params passed to mfopen_memfile(00,8, 0)\n"
              "Error: can't open file in mopen_memfile\n");
}

TEST_F(MemFile, DescriptorModesFromFlags)
{
    quindle_test::ScratchDir dir;
    const auto path = (dir.path() / "d.bin").string();
    MessageCapture cap;
    // BINARY alone opens for reading, which fails on a file that does not exist yet.
    EXPECT_EQ(mopen(path.c_str(), EXIF_MO_BINARY), -1) << "rb on a missing file";
    EXPECT_EQ(cap.err(), "Error: can't open file in mopen (mfopen failed)\n");
    cap.clear();

    const std::int32_t fd = mcreat(path.c_str(), EXIF_MO_WRONLY | EXIF_MO_BINARY);
    ASSERT_EQ(fd, 0);
    EXPECT_EQ(mwrite(fd, "hello", 5), 5);
    mclose(fd);
    EXPECT_EQ(slurp(path), "hello");

    // RDWR keeps the content and writes at offset 0, turning "hello" into "Jello".
    const std::int32_t rw = mopen(path.c_str(), EXIF_MO_RDWR | EXIF_MO_BINARY); // "rb+": keeps the content
    ASSERT_EQ(rw, 0);
    EXPECT_EQ(mwrite(rw, "J", 1), 1);
    mclose(rw);
    EXPECT_EQ(slurp(path), "Jello");

    const std::int32_t rd = mopen(path.c_str(), 0);
    ASSERT_EQ(rd, 0);
    char got[8] = {};
    EXPECT_EQ(mread(rd, got, 8), 5);
    mclose(rd);

    EXPECT_EQ(mopen(path.c_str(), EXIF_MO_CREAT), -1);
    EXPECT_EQ(mopen(path.c_str(), EXIF_MO_BINARY | EXIF_MO_TRUNC), -1);
    // CREAT and TRUNC are refused in mopen, and the message shows the whole flag value in hex:
    // 0x8200 is BINARY | TRUNC.
    EXPECT_EQ(cap.err(), "Unsupported mode flags detected in mopen, 0x100\n"
                         "Unsupported mode flags detected in mopen, 0x8200\n");
    // Each open reused slot 0 after the previous close, and the refused opens took no slot.
    EXPECT_EQ(mfind_free_fd(), 0);
}
