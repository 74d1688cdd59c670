/*
 * Checks the search for the TIFF header that carries EXIF across several containers: JPEG APP1, a
 * JPEG inside RAF, the MRW TTW block, bare TIFF and the DOS EPS preview. Most tests build bytes
 * with small builders and open them as an in-memory file. They then go through locate, which reads
 * the first block into a buffer, identifies the type, runs exif_locate_tiff_header and collects
 * the status, first IFD, header file position, cursor and printed messages. Other tests call the
 * APP1 finder and the header reader directly, compare windows cut from held bytes with windows
 * read again, or check results against reference readings of sample files. All tests share one
 * result record, and the settings are reset around each test.
 */
#include "exif_tiff_header.h"

#include "exif_jpeg.h"
#include "exif_jpeg_testing.h"
#include "exif_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using namespace quindle_test;
using namespace std::string_literals;

namespace {

class TiffHeader : public ::testing::Test {
protected:
    // Several tests turn on trace in the shared settings, so the settings are reset both before
    // and after each test and no test sees another's choices.
    void SetUp() override { reset_settings(); }
    void TearDown() override { reset_settings(); }
};

// What locating the header gave, set up as the image reader sets it up: the first block of
// the file in a buffer at file offset 0, the type identified and stored in the buffer.
struct Located {
    exif_file_type type = EXIF_FILE_UNKNOWN;
    exif_error status = -1;
    std::int64_t first_ifd = -1;
    std::int64_t base = -1;        // file position of the header (TIFF offset 0)
    std::int64_t window_at = -1;   // file position of the cursor afterwards
    // 9 is neither byte-order value; locate always overwrites it with the record's order after the
    // search.
    std::uint8_t big_endian = 9;   // as the record receives it
    // The buffer's own order after the search, which the header reader can set even where it
    // leaves the record alone.
    std::uint8_t buffer_big_endian = 9;
    std::string out, err;
};

// One result record for all the tests here (it is large); name and order set for each use.
exif_image& record(std::uint8_t big_endian)
{
    // Allocated once and kept for the whole run. Every call rewrites the file name, which error
    // messages such as the wrong-magic one print, and the starting byte order.
    static const std::unique_ptr<exif_image> image = std::make_unique<exif_image>();
    std::snprintf(image->file_name, sizeof image->file_name, "%s", "name.jpg");
    image->big_endian = big_endian;
    return *image;
}

// Reads at most block_size bytes as the first window, with buffer offset 0 at file offset 0. It
// then identifies the type and seeds the record with the order identification left in the buffer.
// Messages printed during identification are cleared, so out and err hold only what the header
// search printed.
Located locate(const std::string& bytes, std::int32_t block_size = EXIF_TIFF_WINDOW_BYTES)
{
    MessageCapture cap;
    MemFile file(bytes);
    std::vector<std::uint8_t> block(static_cast<std::size_t>(block_size));
    const std::size_t got = mfread(block.data(), 1, block.size(), file.handle);
    exif_buf buf{};
    exif_buf_init(&buf, file.handle, block.data(), static_cast<std::int32_t>(got), 0);
    Located r;
    r.type = exif_identify_file_type(&buf);
    buf.file_type = r.type;
    exif_image& image = record(buf.big_endian);
    const exif_tiff_header_ctx ctx{block_size, &image};
    cap.clear();
    r.status = exif_locate_tiff_header(&buf, &r.first_ifd, &ctx);
    // The search rebases the buffer so that its offset 0 is the TIFF header; mapping 0 back gives
    // the header's file position.
    r.base = exif_buf_file_offset_of(&buf, 0);
    r.window_at = exif_buf_offset(&buf);
    r.buffer_big_endian = buf.big_endian;
    r.big_endian = image.big_endian;
    r.out = cap.out();
    r.err = cap.err();
    return r;
}

// Eight-byte TIFF headers, big- and little-endian: order mark, 42, then the first IFD at offset 8
// from the header.
const std::string kTiffMM = "MM\0\x2A\0\0\0\x08"s;
const std::string kTiffII = "II\x2A\0\x08\0\0\0"s;

// An APP1 body: the six-byte identifier, the header, then filler standing for the IFD. Tests vary
// the identifier to break it.
std::string exif_app1(const std::string& tiff, const std::string& id = "Exif\0\0"s) { return id + tiff + "IFD..."; }

} // namespace

TEST_F(TiffHeader, JpegApp1Header)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::uint16_t, std::string>> segments;
        exif_error status;
        std::int64_t base;
        std::uint8_t big_endian;
    };
    // Expected base is where the TIFF header starts in the file. With APP1 first it is SOI 2 +
    // marker 2 + length 2 + identifier 6 = 12. Each segment ahead of it adds marker 2 + length 2 +
    // body: APP0 "JFIF\0" adds 9 and APP2 "ICC" adds 7, giving 28. The failing cases show that the
    // search stops at a scan marker, stops at the first APP1 even when it is not Exif, and does
    // not check the identifier's sixth byte.
    const Case cases[] = {
        {"APP1 first", {{0xFFE1, exif_app1(kTiffMM)}}, 0, 12, 1},
        {"after APP0 and APP2", {{0xFFE0, "JFIF\0"s}, {0xFFE2, "ICC"}, {0xFFE1, exif_app1(kTiffII)}}, 0, 12 + 9 + 7, 0},
        {"any sixth byte", {{0xFFE1, exif_app1(kTiffII, "Exif\0X"s)}}, 0, 12, 0},
        {"scan first", {{0xFFDA, "scan"}, {0xFFE1, exif_app1(kTiffMM)}}, 3, -1, 1},
        {"no Exif header", {{0xFFE1, exif_app1(kTiffMM, "Exif0\0"s)}}, 3, -1, 1},
        {"XMP in the first APP1", {{0xFFE1, "http://ns.adobe.com/xap/1.0/\0"s}, {0xFFE1, exif_app1(kTiffMM)}}, 3, -1, 1},
        {"bad byte order", {{0xFFE1, exif_app1("XX\0\x2A\0\0\0\x08"s)}}, 3, -1, 1},
        {"APP1 too short for the Exif header", {{0xFFE1, ""}}, 3, -1, 1},
    };
    for (const Case& c : cases) {
        Jpeg jpeg;
        for (const auto& [marker, body] : c.segments)
            jpeg.segment(marker, body);
        jpeg.scan();
        const Located r = locate(jpeg.bytes);
        EXPECT_EQ(r.status, c.status) << c.what;
        if (c.status == EXIF_OK) {
            // The cursor is left at the first IFD, 8 bytes into the header, so window_at is base +
            // 8.
            EXPECT_EQ(r.first_ifd, 8) << c.what;
            EXPECT_EQ(r.base, c.base) << c.what;
            EXPECT_EQ(r.window_at, c.base + 8) << c.what;
        }
        // Also checked on failure, so a failed search must still leave the record's order as
        // expected.
        EXPECT_EQ(r.big_endian, c.big_endian) << c.what;
        EXPECT_EQ(r.err, "") << c.what;
    }
}

// A magic of 0x2B instead of 0x2A is reported on the error stream with the record's file name,
// while the JPEG search still returns no-EXIF rather than a status of its own.
TEST_F(TiffHeader, WrongMagicIsReportedButJpegSaysNoExif)
{
    Jpeg jpeg;
    jpeg.segment(0xFFE1, exif_app1("MM\0\x2B\0\0\0\x08"s));
    jpeg.scan();
    const Located r = locate(jpeg.bytes);
    EXPECT_EQ(r.status, EXIF_ERR_NO_EXIF);
    EXPECT_EQ(r.err, "Error: file name.jpg -TIFF tag value 2b incorrect (expected 2a)\n");
}

TEST_F(TiffHeader, BrokenSegmentChainsGiveNoExif)
{
    // Segment lengths 0 and 1 are shorter than the two-byte length field they include, so the
    // chain cannot be followed past them; both must end as no-EXIF.
    for (std::uint16_t length : {0, 1}) {
        Jpeg jpeg;
        jpeg.raw_segment(0xFFE0, length);
        jpeg.segment(0xFFE1, exif_app1(kTiffMM));
        EXPECT_EQ(locate(jpeg.bytes).status, EXIF_ERR_NO_EXIF) << length;
    }
    // Lengths that lead past the end of the file.
    Jpeg jpeg;
    // A length of 0xFFFF points the next marker past the end of the file.
    jpeg.raw_segment(0xFFE0, 0xFFFF);
    jpeg.segment(0xFFE1, exif_app1(kTiffMM));
    EXPECT_EQ(locate(jpeg.bytes).status, EXIF_ERR_NO_EXIF);
}

TEST_F(TiffHeader, App1BeyondTheFirstWindowIsLoadedOnce)
{
    Jpeg jpeg;
    jpeg.segment(0xFFE0, std::string(300, 'j'));
    jpeg.segment(0xFFEE, std::string(500, 'a'));
    const std::int32_t app1 = jpeg.segment(0xFFE1, exif_app1(kTiffII));
    jpeg.scan();
    // A 64-byte block: the first window ends long before APP1.
    const Located r = locate(jpeg.bytes, 64);
    ASSERT_EQ(r.status, EXIF_OK);
    EXPECT_EQ(r.base, app1 + 2 + 6);
    EXPECT_EQ(r.big_endian, 0);
    EXPECT_EQ(r.first_ifd, 8);
}

// Runs exif_find_jpeg_app1 on its own, with the cursor moved past SOI by hand. A found APP1 leaves
// the cursor at 6 (SOI 2 + marker 2 + length 2), on the identifier. A scan marker and the three
// truncations give their own statuses: a lone 0xFF, a marker with no length, and a segment with
// nothing after it.
TEST_F(TiffHeader, FindApp1Statuses)
{
    struct Case {
        const char* what;
        std::string bytes;
        exif_error status;
    };
    const Case cases[] = {
        {"APP1", "\xFF\xD8\xFF\xE1\0\x08"s + "Exif\0\0"s, 0},
        {"scan", "\xFF\xD8\xFF\xDA\0\x08"s, 3},
        {"one byte of a marker", "\xFF\xD8\xFF"s, 11},
        {"marker without length", "\xFF\xD8\xFF\xE0"s, 11},
        {"next marker missing", "\xFF\xD8\xFF\xE0\0\x04zz"s, 11},
    };
    for (const Case& c : cases) {
        MessageCapture cap;
        MemFile file(c.bytes);
        std::vector<std::uint8_t> block(64);
        const std::size_t got = mfread(block.data(), 1, block.size(), file.handle);
        exif_buf buf{};
        exif_buf_init(&buf, file.handle, block.data(), static_cast<std::int32_t>(got), 0);
        buf.file_type = EXIF_FILE_JPEG;
        exif_buf_skip(&buf, 2);
        const exif_tiff_header_ctx ctx{64, &record(1)};
        EXPECT_EQ(exif_find_jpeg_app1(&buf, &ctx), c.status) << c.what;
        if (c.status == EXIF_OK) {
            EXPECT_EQ(exif_buf_offset(&buf), 6) << c.what;
        }
    }
}

TEST_F(TiffHeader, JpegTruncationSweep)
{
    Jpeg jpeg;
    jpeg.segment(0xFFE0, "JFIF\0"s);
    jpeg.segment(0xFFE1, exif_app1(kTiffMM));
    jpeg.scan();
    // Every prefix from 2 bytes up, with 16-byte windows so even short prefixes cross window ends.
    // A cut anywhere may give only success or no-EXIF.
    for (std::size_t n = 2; n <= jpeg.bytes.size(); ++n) {
        const Located r = locate(jpeg.bytes.substr(0, n), 16);
        EXPECT_TRUE(r.status == EXIF_OK || r.status == EXIF_ERR_NO_EXIF) << n << " gave " << r.status;
    }
}

namespace {

// A RAF file: signature, header, the BE16 JPEG position at 86, then the embedded JPEG.
std::string raf(std::uint16_t jpeg_at, const std::string& jpeg)
{
    // 28 signature bytes, zero-padded to 84. The 32-bit big-endian field at 84..87 holds the JPEG
    // position with its high half 0. Padding then runs up to jpeg_at, which must be at least 88 or
    // resize would cut the field.
    std::string bytes = "FUJIFILMCCD-RAW 0201FF383501"s;
    bytes.resize(84, '\0');
    bytes += be16(0) + be16(jpeg_at);
    bytes.resize(jpeg_at, '\0');
    return bytes + jpeg;
}

std::string small_jpeg(const std::string& tiff)
{
    Jpeg jpeg;
    jpeg.segment(0xFFE1, exif_app1(tiff));
    jpeg.scan();
    return jpeg.bytes;
}

} // namespace

TEST_F(TiffHeader, RafEmbeddedJpeg)
{
    exif_settings_ptr->trace = 1;
    // The embedded JPEG starts at 100 and its header lies 12 bytes in, as in a bare JPEG, so base
    // is 112. Trace output names the position.
    Located r = locate(raf(100, small_jpeg(kTiffII)));
    ASSERT_EQ(r.type, EXIF_FILE_RAF);
    EXPECT_EQ(r.status, EXIF_OK);
    EXPECT_EQ(r.base, 112);
    EXPECT_EQ(r.big_endian, 0);
    EXPECT_NE(r.out.find("Fujifilm .RAF meta block is at offset 100 (0144 0x64)\n"), std::string::npos);

    // The position lies past the first window: no EXIF, nothing read out of bounds.
    r = locate(raf(100, small_jpeg(kTiffII)), 96);
    EXPECT_EQ(r.status, EXIF_ERR_NO_EXIF);
    std::string cut = raf(200, small_jpeg(kTiffII)).substr(0, 150);
    EXPECT_EQ(locate(cut).status, EXIF_ERR_NO_EXIF);
    EXPECT_EQ(locate(raf(100, small_jpeg("MM\0\x2B\0\0\0\x08"s))).status, EXIF_ERR_NO_EXIF);
    // Too short to hold the position field.
    EXPECT_EQ(locate(raf(100, "").substr(0, 87)).status, EXIF_ERR_NO_EXIF);
}

TEST_F(TiffHeader, MrwTtwBlock)
{
    // PRD with 4 data bytes takes 8 + 4 = 12, then the TTW block's 8-byte head follows. After the
    // 8-byte MRM head, the TIFF header starts at 8 + 12 + 8 = 28.
    const std::string blocks = "\0PRD"s + be32(4) + "prd!" + "\0TTW"s + be32(16) + kTiffII + "ifd bytes";
    const std::string mrw = "\0MRM"s + be32(static_cast<std::uint32_t>(blocks.size())) + blocks;
    Located r = locate(mrw);
    ASSERT_EQ(r.type, EXIF_FILE_MRW);
    EXPECT_EQ(r.status, EXIF_OK);
    EXPECT_EQ(r.base, 8 + 12 + 8);
    EXPECT_EQ(r.big_endian, 0);
    // A TTW block holding no TIFF header, and none at all.
    std::string bad = mrw;
    // Byte 28 is the first order byte of the TTW block's TIFF header.
    bad[28] = 'X';
    EXPECT_EQ(locate(bad).status, EXIF_ERR_NO_EXIF);
    // An MRM whose only block is PRD.
    EXPECT_EQ(locate("\0MRM"s + be32(12) + "\0PRD"s + be32(4) + "prd!").status, EXIF_ERR_NO_EXIF);
}

TEST_F(TiffHeader, PlainTiffWindowStartsAtTheFirstIfd)
{
    // Header with the first IFD at 16, past 8 padding bytes, then an empty IFD (count 0, next
    // pointer 0). For a bare TIFF the header is at file offset 0 and the cursor moves to the IFD
    // itself, so window_at equals first_ifd.
    const std::string tiff = "II\x2A\0"s + le32(16) + "padding!" + le16(0) + le32(0);
    Located r = locate(tiff);
    ASSERT_EQ(r.type, EXIF_FILE_TIFF);
    EXPECT_EQ(r.status, EXIF_OK);
    EXPECT_EQ(r.first_ifd, 16);
    EXPECT_EQ(r.base, 0);
    EXPECT_EQ(r.window_at, 16);

    // These files are 13 bytes, so IFD offsets 1000 and 0x80000000 both lie past the end. A 6-byte
    // file holds only part of the offset; all three fail to seek.
    EXPECT_EQ(locate("MM\0\x2A"s + be32(1000) + "short").status, EXIF_ERR_SEEK);
    EXPECT_EQ(locate("MM\0\x2A"s + be32(0x80000000u) + "short").status, EXIF_ERR_SEEK);
    EXPECT_EQ(locate("MM\0\x2A\0\0"s).status, EXIF_ERR_SEEK);
}

TEST_F(TiffHeader, IfdAtTheEndDoesNotShrinkLaterWindows)
{
    // The first IFD closes the file; its values lie in the 3000 bytes before it.
    const std::string tiff = "II\x2A\0"s + le32(3008) + std::string(3000, 'v') + le16(0) + le32(0);
    MemFile file(tiff);
    std::vector<std::uint8_t> block(4096), spare(4096);
    const std::size_t got = mfread(block.data(), 1, block.size(), file.handle);
    exif_buf buf{};
    exif_buf_init(&buf, file.handle, block.data(), static_cast<std::int32_t>(got), 0);
    buf.file_type = exif_identify_file_type(&buf);
    const exif_tiff_header_ctx ctx{4096, &record(0)};
    std::int64_t first = 0;
    ASSERT_EQ(exif_locate_tiff_header(&buf, &first, &ctx), EXIF_OK);
    EXPECT_EQ(exif_buf_remaining(&buf), 6);
    ASSERT_EQ(exif_buf_seek(&buf, 8, spare.data(), 4096), EXIF_OK);
    EXPECT_EQ(exif_buf_remaining(&buf), 3006);
}

namespace {

// DOS EPS binary header (little-endian offsets), then the TIFF preview at `tiff_at`.
std::string eps_dos(std::uint32_t tiff_at, const std::string& tiff)
{
    // 30 header bytes: the magic, four zero words, the preview position at 20 and its length at
    // 24, then 0xFFFF at 28. Spaces pad up to tiff_at when it lies beyond, so with 40 the preview
    // starts at byte 40.
    std::string bytes = "\xC5\xD0\xD3\xC6"s + le32(0) + le32(0) + le32(0) + le32(0) + le32(tiff_at) +
                        le32(static_cast<std::uint32_t>(tiff.size())) + le16(0xFFFF);
    bytes.resize(std::max<std::size_t>(bytes.size(), tiff_at), ' ');
    return bytes + tiff;
}

} // namespace

TEST_F(TiffHeader, EpsDosTiffPreview)
{
    struct Case {
        const char* what;
        std::string bytes;
        exif_error status;
        std::uint8_t big_endian;
    };
    // In the cut cases, 4000 points beyond a 40-byte file, 22 bytes end inside the position field,
    // and 46 bytes leave 6 of the preview's 8 header bytes. An unrecognised order mark still
    // yields base 40 and first IFD 8 with its own status, and is named on the trace output.
    const Case cases[] = {
        {"MM preview", eps_dos(40, kTiffMM), 0, 1},
        {"II preview", eps_dos(40, kTiffII), 0, 0},
        {"unknown order, then 42", eps_dos(40, "XY\x2A\0\x08\0\0\0"s), 4, 0},
        {"unknown order, no 42", eps_dos(40, "XY\x2B\0\x08\0\0\0"s), 7, 0},
        {"no 42", eps_dos(40, "MM\0\x2B\0\0\0\x08"s), 7, 1},
        {"preview past the end", eps_dos(4000, "").substr(0, 40), 10, 0},
        {"header cut short", eps_dos(40, kTiffMM).substr(0, 22), 10, 0},
        {"preview cut inside its header", eps_dos(40, kTiffMM).substr(0, 46), 10, 1},
    };
    for (const Case& c : cases) {
        exif_settings_ptr->trace = 1;
        const Located r = locate(c.bytes);
        ASSERT_EQ(r.type, EXIF_FILE_EPS_DOS) << c.what;
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.big_endian, c.big_endian) << c.what;
        if (c.status == EXIF_OK || c.status == EXIF_ERR_BYTE_ORDER_UNKNOWN) {
            EXPECT_EQ(r.base, 40) << c.what;
            EXPECT_EQ(r.first_ifd, 8) << c.what;
        }
        if (c.status == EXIF_ERR_BYTE_ORDER_UNKNOWN) {
            EXPECT_NE(r.out.find("EPS: File contains invalid byte order 5958\n"), std::string::npos) << r.out;
        }
    }
}

namespace {

// The window a header search leaves behind: where its cursor stands, its bytes from there on,
// and how a reload would read.
struct Window {
    exif_error status = -1;
    std::int64_t first_ifd = -1;
    std::int64_t base = -1;
    std::int64_t cursor_at = -1;
    // From the cursor to the end of the window.
    std::string rest;
    std::int32_t reload_length = -1;
};

// Same first read as locate, but the context also gives the file length: -1 when unknown, or the
// count of bytes read when the caller knows the whole file fit in the block. With a length given,
// a wanted window can be cut from the bytes already held.
Window window_after_search(MFILE* handle, std::int64_t file_length_known)
{
    std::vector<std::uint8_t> block(EXIF_TIFF_WINDOW_BYTES);
    const std::size_t got = mfread(block.data(), 1, block.size(), handle);
    exif_buf buf{};
    exif_buf_init(&buf, handle, block.data(), static_cast<std::int32_t>(got), 0);
    buf.file_type = exif_identify_file_type(&buf);
    const exif_tiff_header_ctx ctx{EXIF_TIFF_WINDOW_BYTES, &record(buf.big_endian),
                                   file_length_known < 0 ? -1 : static_cast<std::int64_t>(got)};
    Window w;
    w.status = exif_locate_tiff_header(&buf, &w.first_ifd, &ctx);
    w.base = exif_buf_file_offset_of(&buf, 0);
    w.cursor_at = exif_buf_offset(&buf);
    const std::int64_t n = exif_buf_remaining(&buf);
    // When peek returns null, rest stays empty.
    if (const std::uint8_t* p = exif_buf_peek(&buf, n))
        w.rest.assign(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n));
    w.reload_length = buf.length;
    return w;
}

} // namespace

// A window wanted inside the bytes already read is taken from them: from the whole file, or
// moved to the front of a full block and completed from the file. Either way it must hold what
// reading it again would give.
TEST_F(TiffHeader, WindowsTakenFromHeldBytesMatchWindowsReadAgain)
{
    Jpeg jpeg;
    jpeg.segment(0xFFE0, "JFIF\0"s);
    jpeg.segment(0xFFE2, std::string(3000, 'c'));
    jpeg.segment(0xFFE1, exif_app1(kTiffMM));
    jpeg.scan();
    std::string tiff = "II\x2A\0"s + le32(8) + le16(0) + le32(0);
    // One JPEG whose 3000-byte APP2 puts APP1 well into the block, padded past a block or to
    // exactly a block, plus a bare TIFF and a DOS EPS, each in a small and a larger-than-a-block
    // form.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"small JPEG", jpeg.bytes},
        {"JPEG longer than a block", jpeg.bytes + std::string(300000, 'x')},
        {"JPEG exactly a block long", jpeg.bytes + std::string(EXIF_TIFF_WINDOW_BYTES - jpeg.bytes.size(), 'x')},
        {"small TIFF", tiff},
        {"TIFF longer than a block", tiff + std::string(400000, 't')},
        {"small DOS EPS", eps_dos(40, kTiffMM)},
        {"DOS EPS longer than a block", eps_dos(40, kTiffII) + std::string(300000, 'e')},
    };
    ScratchDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MessageCapture cap;
        // Read again: a memory image, and no length known.
        MemFile memory(c.bytes);
        // The reference: in memory with no length known, so every wanted window is read from the
        // file.
        const Window again = window_after_search(memory.handle, -1);
        ASSERT_EQ(again.status, EXIF_OK);
        // Taken from the bytes held: a real file, its length known when it fits the block.
        const std::filesystem::path path = dir.write("f.bin", c.bytes);
        MFILE* file = mfopen(path.string().c_str(), "rb");
        ASSERT_NE(file, nullptr);
        // Only a file shorter than the block is declared fully held; the exact-block case counts
        // as unknown length.
        const Window held = window_after_search(file, c.bytes.size() < EXIF_TIFF_WINDOW_BYTES ? 1 : -1);
        mfclose(file);
        EXPECT_EQ(held.status, again.status);
        EXPECT_EQ(held.first_ifd, again.first_ifd);
        EXPECT_EQ(held.base, again.base);
        EXPECT_EQ(held.cursor_at, again.cursor_at);
        EXPECT_EQ(held.rest.size(), again.rest.size());
        EXPECT_TRUE(held.rest == again.rest);
        EXPECT_EQ(held.reload_length, again.reload_length);
        EXPECT_EQ(cap.err(), "");
    }
}

TEST_F(TiffHeader, TypesWithoutATiffHeader)
{
    // A type identified without a TIFF header and a PostScript-only EPS give no EXIF; a WAVE file
    // is rejected as not an image.
    EXPECT_EQ(locate("II\x1A\0\0\0HEAPCCDR"s + std::string(20, '\0')).status, EXIF_ERR_NO_EXIF);
    EXPECT_EQ(locate("%!PS-Adobe-3.0 EPSF-3.0\n"s).status, EXIF_ERR_NO_EXIF);
    EXPECT_EQ(locate("RIFF....WAVE"s).status, EXIF_ERR_NOT_IMAGE);

    std::vector<std::uint8_t> block(8);
    exif_buf buf{};
    // With no file handle and the type set to WAVE, the status must come from the type alone,
    // before any read.
    exif_buf_init(&buf, nullptr, block.data(), 8, 0);
    buf.file_type = EXIF_FILE_WAVE;
    std::int64_t first = 0;
    const exif_tiff_header_ctx ctx{8, &record(1)};
    EXPECT_EQ(exif_locate_tiff_header(&buf, &first, &ctx), EXIF_ERR_NOT_IMAGE);
}

TEST_F(TiffHeader, HeaderReaderMovesTheBaseAndSetsTheOrder)
{
    struct Case {
        std::string bytes;
        exif_error status;
        std::uint8_t big_endian; // the buffer's afterwards
        std::uint8_t recorded;   // what the record holds (9: untouched)
    };
    // The first 2 bytes are skipped and the buffer starts at file offset 500, so the header is at
    // 502 in every case, success or not. MM with offset 00 00 01 02 and II with 02 01 00 00 both
    // give first IFD 0x102. A mixed or cut-off order mark sets the buffer to 0 and leaves the
    // record at 9. A wrong 42, or an offset cut short, still records the order first.
    const Case cases[] = {
        {"..MM\0\x2A\0\0\x01\x02"s, 0, 1, 1},
        {"..II\x2A\0\x02\x01\0\0"s, 0, 0, 0},
        {"..IM\x2A\0\x02\x01\0\0"s, 4, 0, 9},
        {"..M"s, 4, 0, 9},
        {"..II\x2B\0\x02\x01\0\0"s, 7, 0, 0},
        {"..MM\0\x2A\0\0"s, 8, 1, 1}, // cut before the offset ends
    };
    for (const Case& c : cases) {
        std::string bytes = c.bytes;
        exif_buf buf{};
        exif_buf_init(&buf, nullptr, reinterpret_cast<std::uint8_t*>(bytes.data()),
                      static_cast<std::int32_t>(bytes.size()), 500);
        // Starts big-endian so that a switch to little-endian shows.
        buf.big_endian = 1;
        exif_buf_skip(&buf, 2);
        exif_image& image = record(9);
        const exif_tiff_header_ctx ctx{0, &image};
        std::int64_t first = 0;
        MessageCapture cap;
        EXPECT_EQ(exif_read_tiff_header(&buf, &first, &ctx), c.status) << c.bytes;
        EXPECT_EQ(buf.big_endian, c.big_endian) << c.bytes;
        EXPECT_EQ(image.big_endian, c.recorded) << c.bytes;
        EXPECT_EQ(exif_buf_file_offset_of(&buf, 0), 502) << c.bytes;
        if (c.status == EXIF_OK) {
            EXPECT_EQ(first, 0x102) << c.bytes;
        }
    }
}

namespace {

// Unsigned value of n bytes at `at`. Big-endian takes them in order and little-endian from the
// last back, so 01 02 gives 0x0102 or 0x0201. There is no bounds check; callers test with fits
// first.
std::uint32_t number(const std::string& bytes, std::int64_t at, int n, bool big_endian)
{
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) {
        const auto b = static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(at + (big_endian ? i : n - 1 - i))]);
        v = (v << 8) | b;
    }
    return v;
}

// The thumbnail offset (tag 0x0201 of IFD1), read straight from the file bytes; -1 when absent.
std::int64_t thumbnail_value(const std::string& bytes, std::int64_t base, std::int64_t first_ifd, bool big_endian)
{
    // Walks IFD0: its count, then 12-byte entries, then the 4-byte offset of IFD1 relative to
    // base. For example, 3 entries put that offset at IFD0 + 2 + 36. In IFD1 it takes the value
    // field, 8 bytes into the entry, of the first 0x0201 entry. Any read that would fall outside
    // the bytes gives -1.
    const auto fits = [&](std::int64_t at, std::int64_t n) {
        return at >= 0 && at + n <= static_cast<std::int64_t>(bytes.size());
    };
    std::int64_t ifd0 = base + first_ifd;
    if (!fits(ifd0, 2))
        return -1;
    const std::int64_t count0 = number(bytes, ifd0, 2, big_endian);
    if (!fits(ifd0 + 2 + 12 * count0, 4))
        return -1;
    const std::int64_t ifd1 = base + number(bytes, ifd0 + 2 + 12 * count0, 4, big_endian);
    if (!fits(ifd1, 2))
        return -1;
    const std::int64_t count1 = number(bytes, ifd1, 2, big_endian);
    // Stops at the first entry that does not fit whole.
    for (std::int64_t i = 0; i < count1 && fits(ifd1 + 2 + 12 * i, 12); ++i) {
        const std::int64_t entry = ifd1 + 2 + 12 * i;
        if (number(bytes, entry, 2, big_endian) == 0x0201)
            return number(bytes, entry + 8, 4, big_endian);
    }
    return -1;
}

} // namespace

// The peer's thumbnail offsets are absolute file positions: header position + IFD1's 0x0201.
TEST_F(TiffHeader, SampleThumbnailsSitWhereThePeerFindsThem)
{
    const auto dir = fixtures_dir();
    QUINDLE_ASSERT_FIXTURE(dir / "ref" / "thumbnails.tsv");
    // Rows are name, length, sha and offset separated by tabs; only the name and offset are used.
    std::istringstream tsv(slurp(dir / "ref" / "thumbnails.tsv"));
    std::string line;
    std::getline(tsv, line); // column names
    int checked = 0;
    while (std::getline(tsv, line)) {
        std::istringstream row(line);
        std::string name, length, sha, offset;
        std::getline(row, name, '\t');
        std::getline(row, length, '\t');
        std::getline(row, sha, '\t');
        std::getline(row, offset, '\t');
        QUINDLE_REQUIRE_FIXTURE(path, name);
        const std::string bytes = slurp(path);
        const Located r = locate(bytes);
        ASSERT_EQ(r.status, EXIF_OK) << name;
        const std::int64_t value = thumbnail_value(bytes, r.base, r.first_ifd, r.big_endian != 0);
        ASSERT_GE(value, 0) << name;
        // Our base plus the IFD value must equal the peer's absolute offset.
        EXPECT_EQ(r.base + value, std::stoll(offset)) << name;
        ++checked;
    }
    // Keeps a reference file with no rows from passing without checking anything.
    EXPECT_GT(checked, 0);
}

// Byte order as the peer reads it, for every sample whose type keeps its header in a place
// this module knows; where the peer found no EXIF, neither do we.
TEST_F(TiffHeader, SampleByteOrdersMatchThePeerReader)
{
    const auto dir = fixtures_dir();
    QUINDLE_ASSERT_FIXTURE(dir / "images");
    // Deliberate differences.
    const std::string peer_refuses[] = {
        // The stream ends right after APP1; the peer rejects the file, we read the APP1 it holds.
        "exiv2_1-string-format.jpg",
    };
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "images")) {
        const std::string name = entry.path().filename().string();
        const std::filesystem::path reading = dir / "ref" / (name + ".exiftool.json");
        // Samples without a reference reading are skipped.
        if (!expect_fixture(reading))
            continue;
        const std::string ref = slurp(reading);
        const Located r = locate(slurp(entry.path()));
        // Only types whose header this module locates are compared.
        if (r.type != EXIF_FILE_JPEG && r.type != EXIF_FILE_RAF && r.type != EXIF_FILE_MRW && r.type != EXIF_FILE_TIFF)
            continue;
        // The peer writes the order as a JSON string; its first two characters are compared with
        // "MM".
        const std::string key = "\"File:ExifByteOrder\": \"";
        const std::size_t at = ref.find(key);
        // No order in the reading means the peer found no EXIF, so the search must fail too,
        // except for the listed file.
        if (at == std::string::npos) {
            if (std::find(std::begin(peer_refuses), std::end(peer_refuses), name) == std::end(peer_refuses)) {
                EXPECT_NE(r.status, EXIF_OK) << name;
            }
            continue;
        }
        ASSERT_EQ(r.status, EXIF_OK) << name;
        EXPECT_EQ(r.big_endian, ref.compare(at + key.size(), 2, "MM") == 0 ? 1 : 0) << name;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// Every sample cut at many lengths: header location and segment search end with a status.
TEST_F(TiffHeader, SampleFilesCutAtManyLengths)
{
    const auto dir = fixtures_dir();
    QUINDLE_ASSERT_FIXTURE(dir / "images");
    // Statuses allowed from the header search and from exif_find_blocks on any cut.
    const exif_error header_statuses[] = {EXIF_OK, EXIF_ERR_NO_EXIF, EXIF_ERR_BYTE_ORDER_UNKNOWN,
                                          EXIF_ERR_TIFF_TAG_MISSING, EXIF_ERR_SEEK, EXIF_ERR_NOT_IMAGE};
    const exif_error block_statuses[] = {EXIF_OK, EXIF_ERR_NO_EXIF, EXIF_ERR_END_OF_BUFFER, EXIF_ERR_SEEK,
                                         EXIF_ERR_READ};
    for (const auto& entry : std::filesystem::directory_iterator(dir / "images")) {
        const std::string bytes = slurp(entry.path());
        std::vector<std::size_t> cuts;
        // Every length up to 64 bytes, then 40 evenly spaced cuts, where k = 40 gives the whole
        // file. For example, a 4000-byte file adds 100, 200, up to 4000.
        for (std::size_t n = 0; n <= 64 && n <= bytes.size(); ++n)
            cuts.push_back(n);
        for (std::size_t k = 1; k <= 40; ++k)
            cuts.push_back(bytes.size() * k / 40);
        for (std::size_t n : cuts) {
            const std::string cut = bytes.substr(0, n);
            const Located r = locate(cut, 4096);
            EXPECT_NE(std::find(std::begin(header_statuses), std::end(header_statuses), r.status),
                      std::end(header_statuses))
                << entry.path() << " cut at " << n << " gave " << r.status;
            // The block search for JPEG and MRW runs on each cut, whatever the file's own type.
            for (exif_file_type type : {EXIF_FILE_JPEG, EXIF_FILE_MRW}) {
                MessageCapture cap;
                MemFile file(cut);
                exif_block_info blocks{};
                const exif_error status = exif_find_blocks(file.handle, type, &blocks);
                EXPECT_NE(std::find(std::begin(block_statuses), std::end(block_statuses), status),
                          std::end(block_statuses))
                    << entry.path() << " cut at " << n << " gave " << status;
            }
        }
    }
}
