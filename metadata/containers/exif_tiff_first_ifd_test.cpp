// A TIFF whose first directory, or a DOS EPS file whose TIFF preview, lies beyond the end of the
// file: the read fails with a seek status and says why, from a file or a memory image, small or
// larger than one window.
#include "exif_read.h"

#include "exif_jpeg_testing.h"
#include "exif_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

using namespace std::string_literals;
using quindle_test::be16;
using quindle_test::be32;
using quindle_test::le32;
using quindle_test::MessageCapture;

namespace {

class FirstIfd : public ::testing::Test {
protected:
    void SetUp() override { quindle_test::reset_settings(); }
    void TearDown() override { quindle_test::reset_settings(); }
};

struct Reading {
    exif_error status = -1;
    std::uint32_t fields = 0;
    std::string err;
};

Reading read(const std::string& path, const std::string& bytes, bool from_memory)
{
    MessageCapture capture;
    exif_image* image = nullptr;
    iptc_record_list* iptc = nullptr;
    Reading r;
    r.status = exif_read_image_file("", path.c_str(), from_memory ? bytes.data() : nullptr,
                                    static_cast<std::int32_t>(bytes.size()), &image, &iptc, 1);
    r.fields = image->field_count;
    r.err = capture.err();
    return r;
}

// A big-endian TIFF of `size` bytes whose header points at `first_ifd`.
std::string tiff(std::uint32_t first_ifd, std::size_t size)
{
    std::string bytes = "MM\0\x2A"s + be32(first_ifd);
    bytes.resize(size, '\0');
    return bytes;
}

// Files of a small and a large size whose part `what` is put at or beyond their end by
// make(offset, size): each read fails with a seek status and names the part.
template <typename Make>
void expect_unreachable(const std::string& name, const std::string& what, Make make,
                        std::initializer_list<std::uint32_t> beyond_extra)
{
    quindle_test::ScratchDir dir;
    for (const std::size_t size : {std::size_t{64}, std::size_t{300 * 1024}}) {
        const auto end = static_cast<std::uint32_t>(size);
        std::vector<std::uint32_t> offsets{end, end + 1000};
        offsets.insert(offsets.end(), beyond_extra);
        for (const std::uint32_t offset : offsets) {
            const std::string bytes = make(offset, size);
            const std::string path = dir.write(name, bytes).string();
            std::string shown = path;
#ifdef _WIN32
            // Messages name a file read from disk with the platform's separator.
            std::replace(shown.begin(), shown.end(), '/', '\\');
#endif
            for (const bool from_memory : {false, true}) {
                SCOPED_TRACE("size " + std::to_string(size) + ", " + what + " at " + std::to_string(offset) +
                             (from_memory ? ", memory" : ", file"));
                const Reading r = read(path, bytes, from_memory);
                EXPECT_EQ(r.status, EXIF_ERR_SEEK);
                EXPECT_EQ(r.fields, 0u);
                EXPECT_EQ(r.err, "Error: file " + (from_memory ? path : shown) + ": " + what +
                                     " lies beyond the end of the file\n");
            }
        }
    }
}

TEST_F(FirstIfd, BeyondTheEndIsSaidAndFails)
{
    expect_unreachable("beyond.tif", "first directory", tiff, {0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu});
}

TEST_F(FirstIfd, ADirectoryThatEndsTheFileIsRead)
{
    quindle_test::ScratchDir dir;
    // The last 18 bytes: one entry (image width 640) and no next directory.
    for (const std::size_t size : {std::size_t{40}, std::size_t{300 * 1024}}) {
        const auto at = static_cast<std::uint32_t>(size - 18);
        std::string bytes = tiff(at, at);
        bytes += be16(1) + be16(0x100) + be16(3) + be32(1) + be16(640) + be16(0) + be32(0);
        const std::string path = dir.write("last.tif", bytes).string();
        for (const bool from_memory : {false, true}) {
            SCOPED_TRACE("size " + std::to_string(size) + (from_memory ? ", memory" : ", file"));
            const Reading r = read(path, bytes, from_memory);
            EXPECT_EQ(r.status, EXIF_OK);
            EXPECT_EQ(r.fields, 1u);
            EXPECT_EQ(r.err, "");
        }
    }
}

// A DOS EPS file of `size` bytes whose header puts a TIFF preview of 100 bytes at `tiff_at`.
std::string dos_eps(std::uint32_t tiff_at, std::size_t size)
{
    std::string bytes = "\xC5\xD0\xD3\xC6"s + le32(32) + le32(0) + le32(0) + le32(0) + le32(tiff_at) + le32(100) +
                        "\xFF\xFF"s;
    bytes.resize(size, ' ');
    return bytes;
}

TEST_F(FirstIfd, ADosEpsPreviewBeyondTheEndIsSaidAndFails)
{
    expect_unreachable("beyond.eps", "TIFF preview", dos_eps, {0x80000000u, 0xFFFFFFFFu});
}

} // namespace
