/*
 * Checks the typed allocator's header contents, its serial counting, its refusal messages and
 * their silencing, and the process exit on a tag mismatch, capturing messages with MessageCapture.
 */
#include "exif_alloc.h"

#include "exif_testing.h"

#include <gtest/gtest.h>

#include <cstdint>

using quindle_test::MessageCapture;

class TypedAllocator : public ::testing::Test {
protected:
    // Resets the shared settings so that a quiet flag set by one test does not carry into the
    // next.
    void SetUp() override { quindle_test::reset_settings(); }
};

TEST_F(TypedAllocator, LabelsEveryBlockAndCountsOnlySuccesses)
{
    const std::int32_t before = exif_alloc_counter();
    void* a = exif_malloc(10, "CB", 42);
    void* b = exif_malloc(3, "C", 43);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    const exif_alloc_header* ha = exif_mem_header_of(a);
    const exif_alloc_header* hb = exif_mem_header_of(b);
    EXPECT_EQ(reinterpret_cast<const char*>(ha) + 16, static_cast<const char*>(a));
    EXPECT_EQ(ha->marker1, 'E');
    EXPECT_EQ(ha->marker2, 'X');
    EXPECT_EQ(ha->tag1, 'C');
    EXPECT_EQ(ha->tag2, 'B');
    // 10 requested bytes plus the 16-byte header.
    EXPECT_EQ(ha->total_size, 26);
    EXPECT_EQ(ha->line, 42);
    // Serials follow call order: a gets the counter's earlier value and b the next one.
    EXPECT_EQ(ha->serial, before);
    EXPECT_EQ(hb->serial, before + 1);
    EXPECT_EQ(hb->tag2, '\0');
    exif_mfree(a, "CB");
    exif_mfree(b, "C");
    // Freeing does not roll the counter back; it counts allocations made, not blocks alive.
    EXPECT_EQ(exif_alloc_counter(), before + 2);
}

TEST_F(TypedAllocator, RefusesZeroAndOversizedRequestsWithoutCounting)
{
    MessageCapture cap;
    const std::int32_t before = exif_alloc_counter();
    EXPECT_EQ(exif_malloc(0, "CB", 10), nullptr);
    EXPECT_EQ(cap.err(), "Attempt to allocate zero bytes: Type=CB, Line=10, Size=0\n");
    cap.clear();
    // size + 16 would not fit the header's signed 32-bit total.
    EXPECT_EQ(exif_malloc(0x7FFFFFF0u, "EP", 11), nullptr);
    // 0x7FFFFFF0 is one above max_request, so no malloc is tried and the size is printed in
    // decimal.
    EXPECT_EQ(cap.err(), "Can't allocate memory: Type=EP, Line=11, Size=2147483632\n");
    EXPECT_EQ(exif_alloc_counter(), before);
}

TEST_F(TypedAllocator, QuietHidesTheTextsButNotTheResult)
{
    MessageCapture cap;
    // quiet silences exif_print_error, so the refusal still returns null but writes nothing.
    exif_settings_ptr->quiet = 1;
    EXPECT_EQ(exif_malloc(0, "CB", 1), nullptr);
    EXPECT_EQ(cap.err(), "");
}

TEST_F(TypedAllocator, FreeingNullDoesNothing)
{
    MessageCapture cap;
    exif_mfree(nullptr, "TM");
    EXPECT_EQ(cap.err(), "");
}

using TypedAllocatorDeathTest = TypedAllocator;

// The expected text joins the stored header bytes "EXCB" with "EX" and the tag passed to
// exif_mfree.
TEST_F(TypedAllocatorDeathTest, WrongTagEndsTheProcess)
{
    EXPECT_EXIT(
        {
            void* p = exif_malloc(8, "CB", 5);
            exif_mfree(p, "CR");
        },
        ::testing::ExitedWithCode(quindle_test::kExitMinusOne),
        "Interal Error: exif_mfree buffer type incorrect \\('EXCB' != 'EXCR'\\)");
}

// A one-character tag stores NUL as its second byte, which cannot match the 'B' of "CB".
TEST_F(TypedAllocatorDeathTest, OneCharacterTagOnlyMatchesItself)
{
    EXPECT_EXIT(
        {
            void* p = exif_malloc(8, "C", 5);
            exif_mfree(p, "CB");
        },
        ::testing::ExitedWithCode(quindle_test::kExitMinusOne), "buffer type incorrect");
}

// quiet hides the report, so any output is accepted, but the exit with -1 still happens.
TEST_F(TypedAllocatorDeathTest, QuietDoesNotStopTheExit)
{
    EXPECT_EXIT(
        {
            exif_settings_ptr->quiet = 1;
            void* p = exif_malloc(8, "CB", 5);
            exif_mfree(p, "TM");
        },
        ::testing::ExitedWithCode(quindle_test::kExitMinusOne), "");
}
