// The Photoshop parser hands the TIFF structure of a 0x0422 resource to the walker its read
// context names, and to nothing when the context names none.
#include "iptc.h"

#include "exif_buf.h"
#include "exif_read_ctx.h"
#include "exif_settings.h"
#include "exif_bytes_testing.h"
#include "exif_testing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace quindle_test::bytes;

// What the walker was handed, call by call.
struct walker_call {
    Bytes from_base;          // the bytes between the cursor and the narrowed window's end
    std::int64_t file_offset; // file position of TIFF offset 0
    std::uint8_t embedded_active;
};

struct recording_ctx : exif_read_ctx {
    explicit recording_ctx(exif_embedded_walk walker) : exif_read_ctx(nullptr, &iptc_records, walker) {}
    std::vector<walker_call> calls;
};

exif_error record_call(exif_read_ctx& ctx, exif_buf* exif)
{
    const std::int64_t n = exif_buf_remaining(exif);
    const std::uint8_t* p = exif_buf_peek(exif, n);
    static_cast<recording_ctx&>(ctx).calls.push_back(
        walker_call{Bytes(p, p + n), exif_buf_file_offset_of(exif, 0), ctx.guard.embedded_active});
    return EXIF_OK;
}

class IptcEmbeddedWalker : public ::testing::Test {
protected:
    void SetUp() override
    {
        quindle_test::reset_settings();
        iptc_init_field_table();
        iptc_reset("dir", "t.eps");
    }
    void TearDown() override
    {
        iptc_reset("", "");
        quindle_test::reset_settings();
    }

    // An EPS Photoshop block at file position 300: a URL resource, then a 0x0422 resource
    // holding `tiff` (odd-sized, so a pad byte follows it).
    exif_error parse(exif_read_ctx& ctx, const Bytes& tiff)
    {
        held = text("8BIM") + be16(0x040B) + Bytes{0, 0} + be32(2) + text("ab") + text("8BIM") + be16(0x0422) +
               Bytes{0, 0} + be32(static_cast<std::uint32_t>(tiff.size())) + tiff + Bytes{0};
        exif_buf buf;
        exif_buf_init(&buf, nullptr, held.data(), static_cast<std::int32_t>(held.size()), 300);
        buf.file_type = EXIF_FILE_EPS_DOS;
        buf.big_endian = 1;
        return iptc_parse_photoshop_block(ctx, &buf, IPTC_BLOCK_EPS);
    }

    Bytes held;
};

TEST_F(IptcEmbeddedWalker, TheResourceDataGoesToTheContextsWalker)
{
    const Bytes tiff = text("MM") + Bytes{0, 42} + be32(8) + Bytes{7};
    recording_ctx ctx(record_call);
    ASSERT_EQ(parse(ctx, tiff), EXIF_OK);

    ASSERT_EQ(ctx.calls.size(), 1u);
    EXPECT_EQ(ctx.calls[0].from_base, tiff); // no pad byte, nothing of the next resource
    EXPECT_EQ(ctx.calls[0].file_offset, 300 + 14 + 12); // after the URL resource and the header
    EXPECT_EQ(ctx.calls[0].embedded_active, 1);
    EXPECT_EQ(ctx.guard.embedded_active, 0);
    EXPECT_EQ(iptc_records.count, 2);
}

TEST_F(IptcEmbeddedWalker, WithoutAWalkerTheResourceIsKeptAndNothingIsWalked)
{
    exif_settings_ptr->trace = 1;
    quindle_test::MessageCapture messages;
    recording_ctx ctx(nullptr);
    ASSERT_EQ(parse(ctx, text("MM") + Bytes{0, 42} + be32(8) + Bytes{7}), EXIF_OK);

    EXPECT_TRUE(ctx.calls.empty());
    EXPECT_EQ(ctx.guard.embedded_active, 0);
    EXPECT_EQ(iptc_records.count, 2);
    EXPECT_NE(messages.out().find("IPTC: Embedded EXIF: 'MM' to be processed"), std::string::npos);
}

} // namespace
