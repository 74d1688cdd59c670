// A read's context goes with its values: EXIF embedded in a Photoshop block of a TIFF tag is
// walked into the record of the read that met it, under the same guard.
#include "exif_read_ctx.h"

#include "exif_buf.h"
#include "exif_embedded.h"
#include "exif_image.h"
#include "exif_settings.h"
#include "exif_bytes_testing.h"
#include "exif_testing.h"
#include "exif_walk.h"
#include "iptc.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace quindle_test::bytes;

// A big-endian TIFF structure whose IFD0 holds the given entries (12 bytes each) and whose
// values follow the directory; `values` are counted from offset 8 + 2 + 12n + 4.
Bytes tiff(const Bytes& entries, std::uint32_t n, const Bytes& values)
{
    return text("MM") + Bytes{0, 42} + be32(8) + be16(n) + entries + be32(0) + values;
}

std::uint32_t values_at(std::uint32_t n) { return 8 + 2 + 12 * n + 4; }

// A TIFF whose only entry is Make "Abc", held inline.
Bytes make_only() { return tiff(be16(0x010F) + be16(2) + be32(4) + text("Abc") + Bytes{0}, 1, {}); }

// A Photoshop block with one 0x0422 resource holding `exif`.
Bytes embedded_resource(const Bytes& exif)
{
    Bytes r = text("8BIM") + be16(0x0422) + Bytes{0, 0} + be32(static_cast<std::uint32_t>(exif.size())) + exif;
    if (r.size() % 2 != 0)
        r.push_back(0);
    return r;
}

// A TIFF whose only entry is a 0x8649 tag holding `block`.
Bytes with_photoshop(const Bytes& block)
{
    return tiff(be16(0x8649) + be16(1) + be32(static_cast<std::uint32_t>(block.size())) + be32(values_at(1)), 1,
                block);
}

class ReadContextEmbedded : public ::testing::Test {
protected:
    void SetUp() override
    {
        quindle_test::reset_settings();
        iptc_init_field_table();
        iptc_reset("", "t.eps");
    }
    void TearDown() override
    {
        iptc_reset("", "");
        quindle_test::reset_settings();
    }

    // Walks `bytes` as the TIFF part of an EPS file, with a context of its own.
    exif_error walk(const Bytes& bytes, exif_read_ctx& ctx)
    {
        held = bytes;
        exif_buf buf;
        exif_buf_init(&buf, nullptr, held.data(), static_cast<std::int32_t>(held.size()), 0);
        buf.file_type = EXIF_FILE_EPS_DOS;
        buf.big_endian = 1;
        return exif_walk_ifd_chain(ctx, &buf, 8, EXIF_PARENT_IFD0, 0, 0);
    }

    Bytes held;
};

TEST_F(ReadContextEmbedded, EmbeddedFieldsGoToTheRecordOfTheRead)
{
    exif_reset_image(exif_image_record, "", "other.eps");
    auto image = std::make_unique<exif_image>();
    exif_reset_image(*image, "", "t.eps");
    exif_read_ctx ctx(image.get(), &iptc_records, exif_walk_embedded_exif);
    ASSERT_EQ(walk(with_photoshop(embedded_resource(make_only())), ctx), EXIF_OK);

    // The embedded Make first (met while the 0x8649 value was read), then the tag itself.
    ASSERT_EQ(image->field_count, 2u);
    EXPECT_EQ(image->fields[0].tag, 0x010F);
    EXPECT_STREQ(image->fields[0].value, "Abc");
    EXPECT_EQ(image->fields[1].tag, 0x8649);
    EXPECT_STREQ(image->fields[1].value, "Binary data.");
    EXPECT_EQ(exif_image_record.field_count, 0u);
    EXPECT_EQ(ctx.guard.embedded_active, 0);
    EXPECT_EQ(ctx.guard.depth, 0);
    // The embedded chain counts against the read's directories: IFD0 and the embedded IFD0.
    EXPECT_EQ(ctx.guard.visits, 2);
    EXPECT_EQ(iptc_records.count, 1); // the 0x0422 resource itself
}

TEST_F(ReadContextEmbedded, NoEmbeddedWalkStartsInsideAnother)
{
    exif_settings_ptr->trace = 1;
    quindle_test::MessageCapture messages;
    auto image = std::make_unique<exif_image>();
    exif_reset_image(*image, "", "t.eps");
    exif_read_ctx ctx(image.get(), &iptc_records, exif_walk_embedded_exif);
    // The embedded TIFF holds a Photoshop block of its own, with EXIF embedded again.
    const Bytes inner = with_photoshop(embedded_resource(make_only()));
    ASSERT_EQ(walk(with_photoshop(embedded_resource(inner)), ctx), EXIF_OK);

    EXPECT_NE(messages.out().find("IPTC: Embedded EXIF inside embedded EXIF ignored\n"), std::string::npos);
    // Both 0x8649 tags are listed; the innermost Make is not.
    ASSERT_EQ(image->field_count, 2u);
    EXPECT_EQ(image->fields[0].tag, 0x8649);
    EXPECT_EQ(image->fields[1].tag, 0x8649);
    EXPECT_EQ(ctx.guard.embedded_active, 0);

    // A second read has a context of its own: nothing of the first one's guard is left in it.
    auto second = std::make_unique<exif_image>();
    exif_reset_image(*second, "", "t.eps");
    exif_read_ctx next(second.get(), &iptc_records, exif_walk_embedded_exif);
    ASSERT_EQ(walk(with_photoshop(embedded_resource(make_only())), next), EXIF_OK);
    EXPECT_EQ(second->field_count, 2u);
    EXPECT_EQ(image->field_count, 2u);
}

} // namespace
