// Files of 2 GiB and more (sparse, so they cost no disk): their metadata is read as long as it
// lies below 2 GiB; a first directory 2 GiB or more into a TIFF is reported, not read.
#include "exif_read.h"

#include "exif_jpeg_testing.h"
#include "exif_testing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

using namespace std::string_literals;
using quindle_test::be16;
using quindle_test::be32;
using quindle_test::MessageCapture;

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;

class LargeFiles : public ::testing::Test {
protected:
    void SetUp() override { quindle_test::reset_settings(); }
    void TearDown() override { quindle_test::reset_settings(); }

    // `head` at 0, `tail` at `tail_at`, the file `size` bytes long and sparse in between;
    // false when the file system would really have to store it.
    bool write_sparse(const fs::path& path, const std::string& head, std::uint64_t tail_at, const std::string& tail,
                      std::uint64_t size)
    {
        {
            std::ofstream out(path, std::ios::binary);
            out.write(head.data(), static_cast<std::streamsize>(head.size()));
            if (!tail.empty()) {
                out.seekp(static_cast<std::streamoff>(tail_at));
                out.write(tail.data(), static_cast<std::streamsize>(tail.size()));
            }
        }
        fs::resize_file(path, size);
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 && static_cast<std::uint64_t>(st.st_blocks) * 512 < 16 * 1024 * 1024;
    }

    quindle_test::ScratchDir dir;
};

struct Reading {
    exif_error status = -1;
    std::uint64_t size = 0;
    std::string fields; // "name=value;" in order
    std::string err;
};

Reading read(const fs::path& path)
{
    MessageCapture capture;
    exif_image* image = nullptr;
    iptc_record_list* iptc = nullptr;
    Reading r;
    r.status = exif_read_image_file("", path.c_str(), nullptr, 0, &image, &iptc, 1);
    r.size = image->file_size;
    for (std::uint32_t i = 0; i < image->field_count; ++i)
        r.fields += std::string(image->fields[i].name) + "=" + image->fields[i].value + ";";
    r.err = capture.err();
    return r;
}

// A directory with the image width and the make, its text right behind it.
std::string ifd_at(std::uint64_t at)
{
    const auto text_at = static_cast<std::uint32_t>(at + 2 + 2 * 12 + 4);
    return be16(2) + be16(0x100) + be16(3) + be32(1) + be16(640) + be16(0) + be16(0x10F) + be16(2) + be32(6) +
           be32(text_at) + be32(0) + "Maker"s + '\0';
}

TEST_F(LargeFiles, TiffFirstDirectoryBelowAndBeyondTwoGiB)
{
    struct Case {
        const char* what;
        std::uint64_t first_ifd;
        std::uint64_t size;
        exif_error status;
        bool fields;
        std::string err;
    };
    const fs::path path = dir.path() / "large.tif";
    const Case cases[] = {
        {"just below 2 GiB", 2 * kGiB - 64, 2 * kGiB + 4096, EXIF_OK, true, ""},
        {"at 3 GiB", 3 * kGiB, 3 * kGiB + 4096, EXIF_ERR_SEEK, false,
         "Error: file " + path.string() + ": first directory lies 2 GiB or more into the file, where nothing is read\n"},
        {"beyond the end of a 3 GiB file", 3 * kGiB + 8192, 3 * kGiB + 4096, EXIF_ERR_SEEK, false,
         "Error: file " + path.string() + ": first directory lies beyond the end of the file\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string head = "MM\0\x2A"s + be32(static_cast<std::uint32_t>(c.first_ifd));
        if (!write_sparse(path, head, c.first_ifd, c.first_ifd < c.size ? ifd_at(c.first_ifd) : "", c.size))
            GTEST_SKIP() << "the file system does not keep large files sparse";
        const Reading r = read(path);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.size, c.size);
        EXPECT_EQ(r.fields, c.fields ? "Image Width=640;Make=Maker;" : "");
        EXPECT_EQ(r.err, c.err);
    }
}

TEST_F(LargeFiles, JpegOfTwoGiBAndMoreIsRead)
{
    // EXIF right at the start, then nothing but the sparse rest.
    const std::string tiff = "MM\0\x2A"s + be32(8) + ifd_at(8);
    quindle_test::Jpeg jpeg;
    jpeg.segment(0xFFE1, "Exif\0\0"s + tiff);
    jpeg.scan();
    for (const std::uint64_t size : {2 * kGiB, 4 * kGiB, 5 * kGiB}) {
        SCOPED_TRACE(size);
        const fs::path path = dir.path() / "large.jpg";
        if (!write_sparse(path, jpeg.bytes, 0, "", size))
            GTEST_SKIP() << "the file system does not keep large files sparse";
        const Reading r = read(path);
        EXPECT_EQ(r.status, EXIF_OK);
        EXPECT_EQ(r.size, size);
        EXPECT_EQ(r.fields, "Image Width=640;Make=Maker;");
        EXPECT_EQ(r.err, "");
        fs::remove(path);
    }
}

} // namespace
