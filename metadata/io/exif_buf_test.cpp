/*
 * Drives the bounded reading buffer through its public functions only: init, the readers and
 * writers at the cursor, skip, copy, rebase, narrow, positions, peeks and seeks that reload the
 * window. Two helpers build the inputs: `Window` puts a memory-only window over a heap vector of
 * exactly its size, and `MemImage` opens a memory file whose data ends inside a larger block, so a
 * seek can pass the data end. Several tests set the global quiet, trace and no_warnings flags
 * directly, so the fixture resets settings around each test. Sweeps cover every window length and
 * cursor position up to small bounds, and table cases show where the readers differ.
 */
#include "exif_buf.h"

#include "exif_testing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numeric>
#include <regex>
#include <string>
#include <vector>

using quindle_test::MessageCapture;

namespace {

// Settings are reset on both entry and exit, so a flag a test leaves set cannot change the
// messages another test expects.
class Buf : public ::testing::Test {
protected:
    void SetUp() override { quindle_test::reset_settings(); }
    void TearDown() override { quindle_test::reset_settings(); }
};

// `regex_match` must cover the whole text, so an extra or missing message line makes the
// comparison fail.
bool matches(const std::string& text, const std::string& pattern)
{
    return std::regex_match(text, std::regex(pattern));
}

// Bytes 0, 1, 2, ... so that a value read tells where it came from.
std::vector<std::uint8_t> counting(std::size_t n)
{
    // Each byte's value is its index, so a value read shows which bytes it came from.
    std::vector<std::uint8_t> v(n);
    // Incrementing `uint8_t` wraps after 255, so in blocks over 256 bytes, byte i holds i mod 256.
    // For example, file offset 0x1000C holds 0x0C.
    std::iota(v.begin(), v.end(), std::uint8_t{0});
    return v;
}

// A window over a heap block of exactly its own size, so the sanitizers see any stray byte.
struct Window {
    // `buf.data` points into this vector's storage, so the vector must outlive every use of `buf`.
    std::vector<std::uint8_t> bytes;
    exif_buf buf{};
    Window(std::vector<std::uint8_t> b, std::int64_t offset, std::uint8_t big_endian, MFILE* file = nullptr)
        : bytes(std::move(b))
    {
        // Byte order is set after init because init leaves `big_endian` as it was.
        exif_buf_init(&buf, file, bytes.data(), static_cast<std::int32_t>(bytes.size()), offset);
        buf.big_endian = big_endian;
    }
};

// A memory "file" of n counting bytes inside a larger block, so a seek may pass its data end.
struct MemImage {
    std::vector<std::uint8_t> block;
    MFILE* file;
    // `block` is declared before `file`, so it is filled before the memory file is opened over it.
    MemImage(std::size_t n, std::size_t capacity) : block(counting(capacity))
    {
        // The block's full capacity is handed over, but only the first n bytes count as file data.
        file = mfopen_memfile(block.data(), static_cast<std::int32_t>(capacity), static_cast<std::int32_t>(n));
    }
    // The file is closed in the destructor body, which runs before `block` is freed.
    ~MemImage() { mfclose(file); }
};

// Compares all twelve fields of `exif_buf`, so a refused seek can be shown to have changed nothing
// at all.
bool same_record(const exif_buf& a, const exif_buf& b)
{
    return a.error_count == b.error_count && a.file == b.file && a.file_type == b.file_type &&
           a.window_offset == b.window_offset && a.length == b.length && a.cursor == b.cursor &&
           a.start == b.start && a.last == b.last && a.big_endian == b.big_endian && a.base == b.base &&
           a.data == b.data && a.memory_only == b.memory_only;
}

} // namespace

TEST_F(Buf, InitDescribesTheWindowAndLeavesByteOrderAlone)
{
    std::vector<std::uint8_t> bytes(6);
    exif_buf buf{};
    // Non-default values are set first so the test can show that init keeps the byte order but
    // resets the error count.
    buf.big_endian = 1;
    buf.error_count = 9;
    EXPECT_EQ(exif_buf_init(&buf, nullptr, bytes.data(), 6, 100), EXIF_OK);
    EXPECT_EQ(buf.error_count, 0);
    EXPECT_EQ(buf.file_type, EXIF_FILE_UNKNOWN);
    EXPECT_EQ(buf.big_endian, 1);
    EXPECT_EQ(buf.length, 6);
    // `last` is inclusive, so six bytes give last - start = 5.
    EXPECT_EQ(buf.last - buf.start, 5);
    EXPECT_EQ(buf.cursor, buf.start);
    EXPECT_EQ(buf.base, buf.start);
    EXPECT_EQ(buf.memory_only, 1) << "no file: nothing to reload from";
    EXPECT_EQ(exif_buf_offset(&buf), 100);
    // The file offset of a TIFF offset is window_offset + (base - start) + offset, here 100 + 0 +
    // 4.
    EXPECT_EQ(exif_buf_file_offset_of(&buf, 4), 104);
    EXPECT_EQ(exif_buf_remaining(&buf), 6);

    // A negative length is treated as empty: length 0, nothing remaining, and every peek refused.
    EXPECT_EQ(exif_buf_init(&buf, nullptr, bytes.data(), -5, 0), EXIF_OK);
    EXPECT_EQ(buf.length, 0);
    EXPECT_EQ(exif_buf_remaining(&buf), 0);
    EXPECT_EQ(exif_buf_peek(&buf, 1), nullptr);
}

TEST_F(Buf, Get32BigEndianThenPastTheEnd)
{
    Window w({0, 1, 2, 3}, 1000, 1);
    MessageCapture cap;
    // Big-endian bytes 00 01 02 03 read as 0x00010203. The cursor may then stand one past the last
    // byte.
    EXPECT_EQ(exif_buf_get32(&w.buf), 0x00010203u);
    EXPECT_EQ(w.buf.cursor, w.buf.last + 1);
    EXPECT_EQ(exif_buf_offset(&w.buf), 1004);
    EXPECT_EQ(cap.err(), "");
    // A failed get32 also pulls the cursor back onto the last byte, so the file offset drops from
    // 1004 to 1003.
    EXPECT_EQ(exif_buf_get32(&w.buf), 0xDEADBEAFu);
    EXPECT_EQ(w.buf.error_count, 1);
    EXPECT_EQ(w.buf.cursor, w.buf.last);
    EXPECT_EQ(exif_buf_offset(&w.buf), 1003);
    EXPECT_TRUE(matches(cap.err(), R"(Error: Attempt to read past end of buffer\(\d+\)\.\n)")) << cap.err();
}

TEST_F(Buf, LittleEndianAndTheAlwaysBigEndianReader)
{
    Window w({0, 1, 2, 3}, 0, 0);
    // With little-endian order, the same four bytes read as 0x03020100.
    EXPECT_EQ(exif_buf_get32(&w.buf), 0x03020100u);
    w.buf.cursor = w.buf.start;
    EXPECT_EQ(exif_buf_get16(&w.buf), 0x0100);
    // exif_rd16 follows `big_endian` like get16 does. It reads bytes 2 and 3 after get16 moved the
    // cursor, giving 0x0302.
    EXPECT_EQ(exif_rd16(&w.buf), 0x0302);
    w.buf.cursor = w.buf.start;
    // get16_be reads 0x0001 whatever the flag, as the repeat with big_endian set shows.
    EXPECT_EQ(exif_buf_get16_be(&w.buf), 1);
    w.buf.big_endian = 1;
    w.buf.cursor = w.buf.start;
    EXPECT_EQ(exif_buf_get16_be(&w.buf), 1);
    w.buf.cursor = w.buf.start;
    EXPECT_EQ(exif_rd32(&w.buf), 0x00010203u);
}

TEST_F(Buf, ReadersPastTheEndDifferInCursorCountAndText)
{
    // On a read past the end, only get32 moves the cursor (to `last`). get16_be counts no error.
    // rd32 drops the final period from the message, and rd16 adds a space before the parenthesis.
    struct Case {
        const char* name;
        std::uint32_t (*read)(exif_buf*);
        std::int64_t left;        // bytes left before the read
        std::uint32_t filler;
        bool cursor_to_last;
        int count_step;
        const char* text;
    };
    const Case cases[] = {
        {"get32", [](exif_buf* b) { return exif_buf_get32(b); }, 3, 0xDEADBEAF, true, 1,
         R"(Error: Attempt to read past end of buffer\(\d+\)\.\n)"},
        {"get16", [](exif_buf* b) { return std::uint32_t{exif_buf_get16(b)}; }, 1, 0xDEAD, false, 1,
         R"(Error: Attempt to read past end of buffer\(\d+\)\.\n)"},
        {"get16_be", [](exif_buf* b) { return std::uint32_t{exif_buf_get16_be(b)}; }, 1, 0xDEAD, false, 0,
         R"(Error: Attempt to read past end of buffer\(\d+\)\.\n)"},
        {"rd32", [](exif_buf* b) { return exif_rd32(b); }, 3, 0xDEADBEAF, false, 1,
         R"(Error: Attempt to read past end of buffer\(\d+\)\n)"},
        {"rd16", [](exif_buf* b) { return std::uint32_t{exif_rd16(b)}; }, 1, 0xDEAD, false, 1,
         R"(Error: Attempt to read past end of buffer \(\d+\)\n)"},
    };
    for (const auto& c : cases) {
        Window w(counting(8), 0, 1);
        // Positioning at 8 - left leaves one byte fewer than each reader needs: 3 for 32-bit
        // readers, 1 for 16-bit ones.
        ASSERT_EQ(exif_buf_set_pos(&w.buf, 8 - c.left), EXIF_OK);
        const std::int64_t before = w.buf.cursor;
        MessageCapture cap;
        EXPECT_EQ(c.read(&w.buf), c.filler) << c.name;
        EXPECT_EQ(w.buf.cursor, c.cursor_to_last ? w.buf.last : before) << c.name;
        EXPECT_EQ(w.buf.error_count, c.count_step) << c.name;
        EXPECT_TRUE(matches(cap.err(), c.text)) << c.name << ": " << cap.err();
        // Under quiet, the same failing read prints nothing. Error counts are not checked here.
        exif_settings_ptr->quiet = 1;
        cap.clear();
        c.read(&w.buf);
        EXPECT_EQ(cap.err(), "") << c.name << " under quiet";
        exif_settings_ptr->quiet = 0;
    }
}

// Every reader at every cursor position of every window length from 0 to 8: a value from the
// window's own bytes or the filler, and no byte outside the window touched (asan checks that).
TEST_F(Buf, TruncationSweepOverReadersAndSkip)
{
    for (std::size_t len = 0; len <= 8; ++len) {
        // `at` runs to len + 1, so the cursor may start one or two places past the window's end.
        for (std::size_t at = 0; at <= len + 1; ++at) {
            for (int reader = 0; reader < 6; ++reader) {
                Window w(counting(len), 50, 1);
                w.buf.cursor = w.buf.start + static_cast<std::int64_t>(at); // may stand past the end
                // Bytes each reader needs: 4 for get32 and rd32, 3 for skip(3), 2 for the 16-bit
                // readers.
                const std::size_t need = (reader == 0 || reader == 3) ? 4 : (reader == 5 ? 3 : 2);
                const bool fits = at + need <= len;
                exif_settings_ptr->quiet = 1;
                std::uint32_t got = 0;
                switch (reader) {
                case 0: got = exif_buf_get32(&w.buf); break;
                case 1: got = exif_buf_get16(&w.buf); break;
                case 2: got = exif_buf_get16_be(&w.buf); break;
                case 3: got = exif_rd32(&w.buf); break;
                case 4: got = exif_rd16(&w.buf); break;
                case 5: exif_buf_skip(&w.buf, 3); break;
                }
                const auto label = "len " + std::to_string(len) + " at " + std::to_string(at) + " reader " +
                                   std::to_string(reader);
                if (fits) {
                    std::uint32_t expected = 0;
                    // Builds the big-endian value of the counting bytes. For example, at = 2 with
                    // need = 4 gives 0x02030405.
                    for (std::size_t i = 0; i < need; ++i)
                        expected = (expected << 8) | static_cast<std::uint32_t>(at + i);
                    if (reader != 5) {
                        EXPECT_EQ(got, expected) << label;
                    }
                    EXPECT_EQ(exif_buf_pos(&w.buf), static_cast<std::int64_t>(at + need)) << label;
                    EXPECT_EQ(w.buf.error_count, 0) << label;
                } else {
                    if (reader != 5) {
                        // The filler matches the read's width: the 32-bit filler for 4-byte reads,
                        // 0xDEAD for 2-byte ones.
                        EXPECT_EQ(got, need == 4 ? 0xDEADBEAFu : 0xDEADu) << label;
                    }
                    // Whatever the failure, the cursor stays no lower than `start` and no higher
                    // than last + 2.
                    EXPECT_GE(w.buf.cursor, w.buf.start) << label;
                    EXPECT_LE(w.buf.cursor, w.buf.last + 2) << label;
                    // get16_be and skip leave the error count at 0 on failure; every other reader
                    // counts one.
                    EXPECT_EQ(w.buf.error_count, (reader == 2 || reader == 5) ? 0 : 1) << label;
                }
            }
        }
    }
}

TEST_F(Buf, CursorBeforeTheWindowStartIsRefusedToo)
{
    auto bytes = counting(8);
    exif_buf parent{};
    exif_buf_init(&parent, nullptr, bytes.data(), 8, 0);
    exif_buf_skip(&parent, 4);
    exif_buf child{};
    ASSERT_EQ(exif_buf_narrow(&parent, &child, 4), EXIF_OK);
    // The child covers parent bytes 4 to 7. Bytes 2 and 3 lie in the same block but outside the
    // child's window, and every access below must refuse them.
    child.cursor = child.start - 2; // bytes 2 and 3 are in the block, but not in this window
    MessageCapture cap;
    EXPECT_EQ(exif_buf_get16(&child), 0xDEAD);
    EXPECT_EQ(exif_buf_peek(&child, 1), nullptr);
    std::uint8_t out[2] = {};
    EXPECT_EQ(exif_buf_get_bytes(&child, out, 2), EXIF_ERR_END_OF_BUFFER);
    EXPECT_NE(exif_buf_put16(&child, 0x1111), 0);
    // The refused put16 left the block's byte 2 unchanged.
    EXPECT_EQ(bytes[2], 2);
    EXPECT_EQ(exif_buf_remaining(&child), 0);
}

TEST_F(Buf, SkipByTheRestIsSilentOneMoreStopsOnTheLastByte)
{
    Window w(counting(6), 0, 0);
    exif_buf_skip(&w.buf, 2);
    MessageCapture cap;
    // Skipping exactly the four remaining bytes is silent and leaves the cursor at last + 1. A
    // skip of 0 from there is also silent.
    exif_buf_skip(&w.buf, 4);
    EXPECT_EQ(cap.err(), "");
    EXPECT_EQ(w.buf.cursor, w.buf.last + 1);
    exif_buf_skip(&w.buf, 0);
    EXPECT_EQ(cap.err(), "");

    w.buf.cursor = w.buf.start + 2;
    // Five bytes from position 2 is one too many. The cursor is put on the last byte, and the
    // error count stays 0 because skips are not counted.
    exif_buf_skip(&w.buf, 5);
    EXPECT_TRUE(matches(cap.err(), R"(Error: Attempt to skip past end of buffer\(5,\d+\), exiting\n)")) << cap.err();
    EXPECT_EQ(w.buf.cursor, w.buf.last);
    EXPECT_EQ(w.buf.error_count, 0);

    cap.clear();
    // The full unsigned count appears in the message, and the cursor still stops on the last byte.
    exif_buf_skip(&w.buf, 0xFFFFFFFFu); // would wrap a 32-bit position
    EXPECT_TRUE(matches(cap.err(), R"(Error: Attempt to skip past end of buffer\(4294967295,\d+\), exiting\n)"))
        << cap.err();
    EXPECT_EQ(w.buf.cursor, w.buf.last);
}

TEST_F(Buf, RationalAsFloat)
{
    struct Case { std::uint32_t num, den; float value; std::uint8_t is_fraction; };
    // In these cases, `is_fraction` is 1 exactly when the denominator is neither 0 nor 1, so 0/5
    // is a fraction. A zero denominator gives 0. 0xFFFFFFFF/1 rounds to 2^32 as a float.
    const Case cases[] = {
        {1, 0, 0.0f, 0}, {1, 1, 1.0f, 0}, {1, 250, 0.004f, 1}, {0, 5, 0.0f, 1},
        {0xFFFFFFFF, 1, 4294967296.0f, 0}, {3, 2, 1.5f, 1},
    };
    for (const auto& c : cases) {
        // Numerator then denominator, each stored little-endian to match the window's byte order.
        std::vector<std::uint8_t> bytes = {
            static_cast<std::uint8_t>(c.num), static_cast<std::uint8_t>(c.num >> 8),
            static_cast<std::uint8_t>(c.num >> 16), static_cast<std::uint8_t>(c.num >> 24),
            static_cast<std::uint8_t>(c.den), static_cast<std::uint8_t>(c.den >> 8),
            static_cast<std::uint8_t>(c.den >> 16), static_cast<std::uint8_t>(c.den >> 24)};
        Window w(bytes, 0, 0);
        // Preset to 9 to show the reader always writes the flag.
        std::uint8_t is_fraction = 9;
        EXPECT_FLOAT_EQ(exif_buf_get_rational_float(&w.buf, &is_fraction), c.value) << c.num << "/" << c.den;
        EXPECT_EQ(is_fraction, c.is_fraction) << c.num << "/" << c.den;
        // Both 32-bit words are consumed, 8 bytes in all.
        EXPECT_EQ(exif_buf_remaining(&w.buf), 0);
    }
}

TEST_F(Buf, WritersRefuseWhatDoesNotFitAndSayWhy)
{
    struct Case { const char* name; int (*write)(exif_buf*); std::vector<std::uint8_t> expected; };
    const Case cases[] = {
        {"put16 II", [](exif_buf* b) { b->big_endian = 0; return exif_buf_put16(b, 0x1234); }, {0x34, 0x12}},
        {"put16 MM", [](exif_buf* b) { b->big_endian = 1; return exif_buf_put16(b, 0x1234); }, {0x12, 0x34}},
        {"put16_be", [](exif_buf* b) { b->big_endian = 0; return exif_buf_put16_be(b, 0x1234); }, {0x12, 0x34}},
        {"put32 II", [](exif_buf* b) { b->big_endian = 0; return exif_buf_put32(b, 0x12345678); },
         {0x78, 0x56, 0x34, 0x12}},
        {"put32 MM", [](exif_buf* b) { b->big_endian = 1; return exif_buf_put32(b, 0x12345678); },
         {0x12, 0x34, 0x56, 0x78}},
        {"put_bytes", [](exif_buf* b) { return exif_buf_put_bytes(b, "abc", 3); }, {'a', 'b', 'c'}},
    };
    for (const auto& c : cases) {
        const std::size_t n = c.expected.size();
        // Each writer runs twice: with one byte too few (n - 1) and with exactly n.
        for (std::size_t room = n - 1; room <= n; ++room) {
            std::vector<std::uint8_t> bytes(room, 0xEE);
            exif_buf buf{};
            exif_buf_init(&buf, nullptr, bytes.data(), static_cast<std::int32_t>(room), 0);
            MessageCapture cap;
            const int rc = c.write(&buf);
            if (room == n) {
                EXPECT_EQ(rc, 0) << c.name;
                EXPECT_EQ(bytes, c.expected) << c.name;
                EXPECT_EQ(exif_buf_pos(&buf), static_cast<std::int64_t>(n));
                EXPECT_EQ(cap.err(), "");
            } else {
                EXPECT_NE(rc, 0) << c.name;
                // A refused write touches no byte, leaves the cursor at 0 and counts no error.
                // Writers only print.
                EXPECT_EQ(bytes, std::vector<std::uint8_t>(room, 0xEE)) << c.name << ": nothing written";
                EXPECT_EQ(exif_buf_pos(&buf), 0);
                EXPECT_EQ(buf.error_count, 0);
                EXPECT_TRUE(matches(cap.err(), R"(Error: Attempt to write past end of buffer\(\d+\), exiting\n)"))
                    << cap.err();
            }
        }
    }
    std::vector<std::uint8_t> empty;
    exif_buf buf{};
    exif_buf_init(&buf, nullptr, empty.data(), 0, 0);
    // Zero bytes into an empty window succeed, even with a null source.
    EXPECT_EQ(exif_buf_put_bytes(&buf, nullptr, 0), 0);
}

TEST_F(Buf, CopyIsIndependentOfItsParent)
{
    Window w(counting(8), 20, 1);
    w.buf.error_count = 3;
    exif_buf copy{};
    exif_buf_copy(&w.buf, &copy);
    EXPECT_EQ(copy.error_count, 3);
    EXPECT_EQ(copy.big_endian, 1);
    exif_settings_ptr->quiet = 1;
    // The copy shares the data block but has its own cursor and count. After the successful read,
    // skip(4) reaches the end and the failing get16 raises the copy's count from 3 to 4.
    EXPECT_EQ(exif_buf_get32(&copy), 0x00010203u);
    exif_buf_skip(&copy, 4);
    exif_buf_get16(&copy);
    EXPECT_EQ(copy.error_count, 4);
    // The parent's count and cursor are untouched by anything done to the copy.
    EXPECT_EQ(w.buf.error_count, 3);
    EXPECT_EQ(exif_buf_pos(&w.buf), 0);
}

TEST_F(Buf, RebaseKeepsCursorAndBaseDistances)
{
    auto first = counting(16);
    std::vector<std::uint8_t> second(32, 0x77);
    exif_buf buf{};
    exif_buf_init(&buf, nullptr, first.data(), 16, 300);
    exif_buf_skip(&buf, 2);
    exif_buf_set_base(&buf);
    exif_buf_skip(&buf, 3);
    // Before the rebase: window_offset 300, base at position 2, cursor at position 5.
    exif_buf_rebase(&buf, second.data(), 32);
    EXPECT_EQ(exif_buf_pos(&buf), 5);
    EXPECT_EQ(buf.base - buf.start, 2);
    // The window now spans the 32-byte block, but `length` keeps 16, the size a reload reads, and
    // window_offset stays 300.
    EXPECT_EQ(buf.last - buf.start, 31);
    EXPECT_EQ(buf.window_offset, 300);
    EXPECT_EQ(buf.length, 16);
    EXPECT_EQ(exif_buf_peek(&buf, 1), second.data() + 5);
    // 300 + (base - start = 2) + 1 = 303.
    EXPECT_EQ(exif_buf_file_offset_of(&buf, 1), 303);
}

TEST_F(Buf, PeekGetBytesAndPositions)
{
    Window w(counting(6), 40, 0);
    ASSERT_NE(exif_buf_peek(&w.buf, 6), nullptr);
    EXPECT_EQ(exif_buf_peek(&w.buf, 7), nullptr);
    // A negative count is refused like an oversize one.
    EXPECT_EQ(exif_buf_peek(&w.buf, -1), nullptr);
    std::uint8_t out[4] = {9, 9, 9, 9};
    EXPECT_EQ(exif_buf_get_bytes(&w.buf, out, 4), EXIF_OK);
    EXPECT_EQ(out[3], 3);
    EXPECT_EQ(exif_buf_remaining(&w.buf), 2);
    out[0] = 9;
    // Only 2 bytes are left, so nothing is copied, the destination keeps 9, the cursor stays at 4
    // and no error is counted.
    EXPECT_EQ(exif_buf_get_bytes(&w.buf, out, 3), EXIF_ERR_END_OF_BUFFER);
    EXPECT_EQ(out[0], 9);
    EXPECT_EQ(exif_buf_pos(&w.buf), 4);
    EXPECT_EQ(w.buf.error_count, 0);

    // Position 6 equals the window size and is allowed. It is the place just past the last byte,
    // at file offset 40 + 6.
    EXPECT_EQ(exif_buf_set_pos(&w.buf, 6), EXIF_OK);
    EXPECT_EQ(exif_buf_offset(&w.buf), 46);
    EXPECT_EQ(exif_buf_set_pos(&w.buf, 7), EXIF_ERR_END_OF_BUFFER);
    EXPECT_EQ(exif_buf_set_pos(&w.buf, -1), EXIF_ERR_END_OF_BUFFER);
    EXPECT_EQ(exif_buf_set_pos(&w.buf, INT64_MAX), EXIF_ERR_END_OF_BUFFER);
    // None of the refused moves shifted the cursor.
    EXPECT_EQ(exif_buf_pos(&w.buf), 6);

    exif_buf_set_pos(&w.buf, 2);
    exif_buf_set_base(&w.buf);
    exif_buf_set_pos(&w.buf, 0);
    // peek_at ignores the cursor: TIFF offset 3 from base position 2 is window position 5, which
    // holds byte 5.
    const std::uint8_t* p = exif_buf_peek_at(&w.buf, 3, 1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(*p, 5);
    // Two bytes from position 5 would need position 6, which is outside the window.
    EXPECT_EQ(exif_buf_peek_at(&w.buf, 3, 2), nullptr);
    EXPECT_EQ(exif_buf_peek_at(&w.buf, -3, 1), nullptr);
    EXPECT_EQ(exif_buf_peek_at(&w.buf, INT64_MAX, 1), nullptr);
    // 40 + 2 + 3 = 45.
    EXPECT_EQ(exif_buf_file_offset_of(&w.buf, 3), 45);
}

TEST_F(Buf, NarrowClampsToTheParentsBytesAndKeepsOffsets)
{
    Window w(counting(10), 500, 1);
    w.buf.file_type = EXIF_FILE_TIFF;
    exif_buf_skip(&w.buf, 1);
    exif_buf_set_base(&w.buf);
    exif_buf_skip(&w.buf, 5);
    exif_buf sub{};
    // Parent: 10 bytes at offset 500, base at position 1, cursor at position 6. The sub-window is
    // bytes 6 and 7 at file offset 506.
    EXPECT_EQ(exif_buf_narrow(&w.buf, &sub, 2), EXIF_OK);
    EXPECT_EQ(exif_buf_offset(&sub), 506);
    // 500 + 1 + 5 = 506: the copied base still sits at the parent's position 1.
    EXPECT_EQ(exif_buf_file_offset_of(&sub, 5), 506) << "TIFF offsets still count from the parent's base";
    EXPECT_EQ(exif_buf_remaining(&sub), 2);
    EXPECT_EQ(sub.memory_only, 1);
    EXPECT_EQ(sub.file_type, EXIF_FILE_TIFF);
    EXPECT_EQ(exif_buf_get16(&sub), 0x0607);
    exif_settings_ptr->quiet = 1;
    EXPECT_EQ(exif_buf_get16(&sub), 0xDEAD) << "byte 8 is the parent's, not the value's";
    EXPECT_EQ(w.buf.error_count, 0);
    EXPECT_EQ(exif_buf_pos(&w.buf), 6);

    exif_buf cut{};
    EXPECT_EQ(exif_buf_narrow(&w.buf, &cut, 100), EXIF_ERR_END_OF_BUFFER);
    // 100 is cut to the 4 bytes from position 6 to the parent's end. `length` shrinks too, so the
    // cut copy never claims more.
    EXPECT_EQ(exif_buf_remaining(&cut), 4);
    EXPECT_EQ(cut.length, 4);
    EXPECT_EQ(exif_buf_narrow(&w.buf, &cut, -1), EXIF_ERR_END_OF_BUFFER);
    EXPECT_EQ(exif_buf_remaining(&cut), 0);

    // A parent cursor past its end gives an empty window at the end.
    w.buf.cursor = w.buf.last + 5;
    EXPECT_EQ(exif_buf_narrow(&w.buf, &cut, 1), EXIF_ERR_END_OF_BUFFER);
    // The empty window sits at the parent's end, 500 + 10.
    EXPECT_EQ(exif_buf_offset(&cut), 510);
    EXPECT_EQ(exif_buf_peek(&cut, 1), nullptr);

    // A seek inside the sub-window works; outside it there is nothing to reload from.
    std::vector<std::uint8_t> spare(16);
    MessageCapture cap;
    exif_settings_ptr->quiet = 0;
    // TIFF 5 is file 506, inside the sub-window, so the cursor just moves.
    EXPECT_EQ(exif_buf_seek(&sub, 5, spare.data(), 16), EXIF_OK);
    EXPECT_EQ(exif_buf_offset(&sub), 506);
    // TIFF 7 is file 508, outside the two-byte sub-window. Being memory-only, it fails quietly
    // instead of reloading.
    EXPECT_EQ(exif_buf_seek(&sub, 7, spare.data(), 16), EXIF_ERR_END_OF_BUFFER);
    EXPECT_EQ(cap.err(), "");
}

TEST_F(Buf, SeekInsideTheWindowMovesOnlyTheCursor)
{
    MemImage image(64, 64);
    exif_buf buf{};
    exif_buf_init(&buf, image.file, image.block.data(), 16, 0);
    std::vector<std::uint8_t> spare(16);
    // Offset 14 is before the last byte (15), so the window is not reloaded.
    EXPECT_EQ(exif_buf_seek(&buf, 14, spare.data(), 16), EXIF_OK);
    EXPECT_EQ(buf.data, image.block.data());
    EXPECT_EQ(exif_buf_offset(&buf), 14);
    // No spare block is needed when no reload happens.
    EXPECT_EQ(exif_buf_seek(&buf, 0, nullptr, 0), EXIF_OK);
    EXPECT_EQ(exif_buf_offset(&buf), 0);
}

TEST_F(Buf, SeekToTheLastByteReloadsSoTheTargetComesFirst)
{
    MemImage image(64, 64);
    exif_buf buf{};
    exif_buf_init(&buf, image.file, image.block.data(), 16, 0);
    buf.file_type = EXIF_FILE_TIFF;
    buf.big_endian = 1;
    std::vector<std::uint8_t> spare(16, 0xEE);
    // Offset 15 is the window's last byte, not strictly before it, so the window reloads into the
    // spare block starting at the target.
    EXPECT_EQ(exif_buf_seek(&buf, 15, spare.data(), 16), EXIF_OK);
    EXPECT_EQ(buf.data, spare.data());
    EXPECT_EQ(buf.window_offset, 15);
    EXPECT_EQ(exif_buf_pos(&buf), 0);
    // Base now lies 15 before start, outside the window, so TIFF 0 still maps to file 0.
    EXPECT_EQ(buf.base, buf.start - 15);
    // Big-endian bytes 15 to 18 of the image.
    EXPECT_EQ(exif_buf_get32(&buf), 0x0F101112u);
    EXPECT_EQ(exif_buf_file_offset_of(&buf, 0), 0);
    EXPECT_EQ(exif_buf_offset(&buf), 19);
}

TEST_F(Buf, SeekOutsideTheWindowReloadsAtThatOffset)
{
    MemImage image(0x20000, 0x20000);
    exif_buf buf{};
    exif_buf_init(&buf, image.file, image.block.data(), 256, 0);
    buf.file_type = EXIF_FILE_TIFF;
    buf.big_endian = 1;
    // The TIFF header sits at file offset 12: offsets count from there.
    exif_buf_skip(&buf, 12);
    exif_buf_set_base(&buf);
    std::vector<std::uint8_t> spare(256);
    // TIFF 0x10000 plus base 12 gives file 0x1000C. The reload reads the full 256 bytes.
    EXPECT_EQ(exif_buf_seek(&buf, 0x10000, spare.data(), 256), EXIF_OK);
    EXPECT_EQ(buf.window_offset, 0x1000C);
    EXPECT_EQ(exif_buf_offset(&buf), 0x1000C);
    EXPECT_EQ(exif_buf_remaining(&buf), 256);
    // Counting bytes wrap, so file 0x1000C and 0x1000D hold 0x0C and 0x0D.
    EXPECT_EQ(exif_buf_get16(&buf), 0x0C0D);
    // Back to the start: the header is outside the new window, so it reloads again.
    std::vector<std::uint8_t> spare2(256);
    EXPECT_EQ(exif_buf_seek(&buf, 0, spare2.data(), 256), EXIF_OK);
    EXPECT_EQ(buf.window_offset, 12);
    EXPECT_EQ(*exif_buf_peek(&buf, 1), 12);
}

TEST_F(Buf, JpegOffsetsOf0xFFFFOrMoreAreRefused)
{
    MemImage image(0x20000, 0x20000);
    exif_buf buf{};
    exif_buf_init(&buf, image.file, image.block.data(), 256, 0);
    // The limit on offsets applies when `file_type` is JPEG.
    buf.file_type = EXIF_FILE_JPEG;
    exif_buf_skip(&buf, 4);
    std::vector<std::uint8_t> spare(256);
    MessageCapture cap;
    exif_settings_ptr->trace = 1;
    EXPECT_EQ(exif_buf_seek(&buf, 0x10000, spare.data(), 256), EXIF_ERR_INVALID_OFFSET);
    // The warning goes to standard output, and only with trace on. The cursor and window are
    // unchanged.
    EXPECT_EQ(cap.out(), "Warning: Invalid offset detected: 65536\n");
    EXPECT_EQ(cap.err(), "");
    EXPECT_EQ(exif_buf_pos(&buf), 4);
    EXPECT_EQ(buf.data, image.block.data());
    cap.clear();
    EXPECT_EQ(exif_buf_seek(&buf, 0xFFFFFFFFu, spare.data(), 256), EXIF_ERR_INVALID_OFFSET);
    // 0xFFFFFFFF prints as -1.
    EXPECT_EQ(cap.out(), "Warning: Invalid offset detected: -1\n");
    exif_settings_ptr->trace = 0;
    exif_settings_ptr->no_warnings = 1;
    cap.clear();
    // 0xFFFF is itself refused. With trace off, nothing is printed even though only warnings are
    // disabled.
    EXPECT_EQ(exif_buf_seek(&buf, 0xFFFF, spare.data(), 256), EXIF_ERR_INVALID_OFFSET);
    EXPECT_EQ(cap.out(), "") << "the line is a trace line";
    // The largest accepted offset reloads into the spare block.
    EXPECT_EQ(exif_buf_seek(&buf, 0xFFFE, spare.data(), 256), EXIF_OK);
    EXPECT_EQ(exif_buf_offset(&buf), 0xFFFE);
}

TEST_F(Buf, SeekFailures)
{
    MemImage image(100, 200);
    std::vector<std::uint8_t> spare(64, 0xEE);

    exif_buf buf{};
    exif_buf_init(&buf, image.file, image.block.data(), 16, 0);
    buf.file_type = EXIF_FILE_TIFF;
    {
        MessageCapture cap;
        // A null spare block, or one of length 0, is refused with an internal error line and
        // status END_OF_BUFFER, and the window is kept.
        EXPECT_EQ(exif_buf_seek(&buf, 40, nullptr, 64), EXIF_ERR_END_OF_BUFFER);
        EXPECT_EQ(exif_buf_seek(&buf, 40, spare.data(), 0), EXIF_ERR_END_OF_BUFFER);
        EXPECT_EQ(cap.err(), "Internal Error: No alt buffer specified when when setting buffer offset.\n"
                             "Internal Error: No alt buffer specified when when setting buffer offset.\n");
        EXPECT_EQ(buf.data, image.block.data());
    }
    {
        // File positions beyond 32 bits or before the file are refused before anything changes.
        exif_buf_skip(&buf, 8);
        exif_buf_set_base(&buf);
        const exif_buf before = buf;
        MessageCapture cap;
        // With base 8: -9 gives file -1 and 0x7FFFFFF8 gives 0x80000000. The INT64 extremes
        // overflow. All are refused before any field or spare byte changes.
        EXPECT_EQ(exif_buf_seek(&buf, -9, spare.data(), 64), EXIF_ERR_SEEK);
        EXPECT_EQ(exif_buf_seek(&buf, 0x7FFFFFF8, spare.data(), 64), EXIF_ERR_SEEK);
        EXPECT_EQ(exif_buf_seek(&buf, INT64_MIN, spare.data(), 64), EXIF_ERR_SEEK);
        EXPECT_EQ(exif_buf_seek(&buf, INT64_MAX, spare.data(), 64), EXIF_ERR_SEEK);
        EXPECT_TRUE(same_record(before, buf));
        EXPECT_EQ(cap.err(), "");
        EXPECT_EQ(spare[0], 0xEE);
    }
    {
        // Past the data end of the memory image (inside its block) and beyond the block: out
        // of bounds, without a message; the spare block's old bytes are no window.
        for (const std::int64_t offset : {std::int64_t{150 - 8}, std::int64_t{250}}) {
            exif_buf_init(&buf, image.file, image.block.data(), 16, 0);
            exif_buf_skip(&buf, 8);
            exif_buf_set_base(&buf);
            MessageCapture cap;
            EXPECT_EQ(exif_buf_seek(&buf, offset, spare.data(), 64), EXIF_ERR_END_OF_BUFFER) << offset;
            EXPECT_EQ(cap.err(), "") << offset;
            // The failed reload leaves an empty window, so the spare block's stale bytes cannot be
            // read.
            EXPECT_EQ(exif_buf_peek(&buf, 1), nullptr) << offset;
            EXPECT_EQ(exif_buf_remaining(&buf), 0) << offset;
        }
    }
    {
        // A memory-only window never reloads and prints nothing.
        exif_buf_init(&buf, image.file, image.block.data(), 16, 0);
        // The window keeps its file, but `memory_only` forbids reloading, and copy keeps the flag.
        buf.memory_only = 1;
        exif_buf copy{};
        exif_buf_copy(&buf, &copy);
        MessageCapture cap;
        EXPECT_EQ(exif_buf_seek(&copy, 40, spare.data(), 64), EXIF_ERR_END_OF_BUFFER);
        EXPECT_EQ(cap.err(), "");
        EXPECT_EQ(copy.data, image.block.data());
    }
}

TEST_F(Buf, ShortReloadCountsOnlyTheBytesThatArrived)
{
    MemImage image(100, 100);
    exif_buf buf{};
    exif_buf_init(&buf, image.file, image.block.data(), 32, 0);
    buf.big_endian = 1;
    std::vector<std::uint8_t> spare(64, 0xEE);
    // Only 3 of the 32 requested bytes exist past offset 97, so the window covers just those 3.
    EXPECT_EQ(exif_buf_seek(&buf, 97, spare.data(), 64), EXIF_OK);
    EXPECT_EQ(exif_buf_remaining(&buf), 3);
    EXPECT_EQ(buf.length, 32) << "later reloads still read the full size";
    exif_settings_ptr->quiet = 1;
    // One byte short, so the read returns the filler instead of reading stale spare bytes.
    EXPECT_EQ(exif_buf_get32(&buf), 0xDEADBEAFu) << "the 4th byte would be stale spare memory";
    // A spare block smaller than the window size is never overfilled.
    std::vector<std::uint8_t> small(4);
    // The reload is limited to the spare block's 4 bytes, though `length` is 32.
    EXPECT_EQ(exif_buf_seek(&buf, 10, small.data(), 4), EXIF_OK);
    EXPECT_EQ(exif_buf_remaining(&buf), 4);
    // Bytes 10 to 13 of the image, read big-endian.
    EXPECT_EQ(exif_buf_get32(&buf), 0x0A0B0C0Du);
}

// Every window length over a 24-byte image, every offset from 0 to 30: either the cursor
// stands on the file's byte at that offset, or the seek failed with a status.
TEST_F(Buf, SeekSweepOverWindowLengthsAndOffsets)
{
    exif_settings_ptr->quiet = 1;
    for (std::int32_t len = 0; len <= 8; ++len) {
        for (std::int64_t offset = 0; offset <= 30; ++offset) {
            MemImage image(24, 32);
            // The window is a separate vector holding the image's first len bytes, so a reload
            // shows up as a change of `data`.
            std::vector<std::uint8_t> window(image.block.begin(), image.block.begin() + len);
            // The spare block is the window's size, with at least 1 byte so `data()` is a real
            // block.
            std::vector<std::uint8_t> spare(static_cast<std::size_t>(len > 0 ? len : 1), 0xEE);
            exif_buf buf{};
            exif_buf_init(&buf, image.file, window.data(), len, 0);
            buf.file_type = EXIF_FILE_TIFF;
            const exif_error rc = exif_buf_seek(&buf, offset, spare.data(), static_cast<std::int32_t>(spare.size()));
            const auto label = "len " + std::to_string(len) + " offset " + std::to_string(offset);
            if (rc == EXIF_OK) {
                EXPECT_EQ(exif_buf_offset(&buf), offset) << label;
                const std::uint8_t* p = exif_buf_peek(&buf, 1);
                ASSERT_NE(p, nullptr) << label;
                EXPECT_EQ(*p, offset) << label;
            } else {
                // Failure is only expected where the target is at or past the 24 data bytes, or
                // where the window is empty.
                EXPECT_TRUE(offset >= 24 || len == 0) << label << " status " << rc;
                EXPECT_EQ(exif_buf_peek(&buf, 1) == nullptr, true) << label;
            }
        }
    }
}
