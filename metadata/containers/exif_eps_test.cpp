/*
 * Tests the EPS Photoshop block reader from its parts up. Table tests cover eps_hex_byte and
 * eps_next_hex_line on exact-size copies. Decode tests run eps_decode_hex over a Window with the
 * cursor on the first character, checking status, bytes, the "EP" tag, printed errors and
 * allocation count. The EpsRead fixture builds the buffer the top-level reader would hand over,
 * with a memfile behind a possibly shorter or shifted window. It then checks parsed IPTC values,
 * embedded EXIF fields, traces and allocations. The last tests use sample files, truncated and
 * with random digit changes, and require only expected statuses.
 */
#include "exif_eps.h"

#include "exif_alloc.h"
#include "exif_buf.h"
#include "exif_embedded.h"
#include "exif_image.h"
#include "exif_read_ctx.h"
#include "exif_memfile.h"
#include "exif_settings.h"
#include "exif_bytes_testing.h"
#include "exif_testing.h"
#include "exif_walk.h"
#include "iptc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace quindle_test::bytes;

// Two upper-case digits per byte, high nibble first, as EPS hex lines carry them.
std::string hex(const Bytes& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    for (std::uint8_t b : bytes) {
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

Bytes resource(std::uint16_t id, const Bytes& data)
{
    // A 12-byte head ("8BIM", id, two zero bytes, 32-bit length) before the data, with a zero
    // appended for odd sizes. For example, resource(0x040A, {1, 0}) is 14 bytes.
    Bytes r = text("8BIM") + be16(id) + Bytes{0, 0} + be32(static_cast<std::uint32_t>(data.size())) + data;
    if (r.size() % 2 != 0)
        r.push_back(0);
    return r;
}

Bytes dataset(std::uint8_t record, std::uint8_t number, const std::string& data)
{
    // A dataset head is five bytes: 0x1C, record, number and a 16-bit big-endian length.
    return Bytes{0x1C, record, number} + be16(static_cast<std::uint32_t>(data.size())) + text(data);
}

// An EPSF-3.0 text with `block` as hex lines of `per_line` bytes after the directive line.
std::string eps_file(const Bytes& block, const std::string& directive = "%BeginPhotoshop: ",
                     const std::string& count = "", std::size_t per_line = 32)
{
    // Without its CR, the first line is 23 characters long, the cursor position EpsRead::read sets
    // as "after the signature".
    std::string s = "%!PS-Adobe-3.0 EPSF-3.0\r%%Title: t.eps\r";
    // An empty `count` announces the block's real size; tests pass other text here to exercise the
    // count parsing.
    s += directive + (count.empty() ? std::to_string(block.size()) : count) + "\r";
    for (std::size_t i = 0; i < block.size(); i += per_line)
        s += "% " + hex(Bytes(block.begin() + static_cast<std::ptrdiff_t>(i),
                              block.begin() + static_cast<std::ptrdiff_t>(std::min(block.size(), i + per_line)))) +
             "\r";
    // The closing "%EndPhotoshop" line is a '%' not followed by a blank, so the decoder stops
    // there.
    return s + "%EndPhotoshop\r%%EOF\r";
}

// A window over `chars` with the cursor on the first character (a decode starts from there).
struct Window {
    Bytes bytes;
    exif_buf buf{};
    explicit Window(const std::string& chars) : bytes(chars.begin(), chars.end())
    {
        // No file handle and window offset 0: the decoder can only read these bytes.
        exif_buf_init(&buf, nullptr, bytes.data(), static_cast<std::int32_t>(bytes.size()), 0);
    }
};

TEST(EpsHex, ByteFromTwoDigits)
{
    const struct {
        const char* chars;
        std::size_t usable;
        std::uint16_t expected;
    } cases[] = {
        {"3f", 2, 0x3F}, {"A0", 2, 0xA0}, {"a0", 2, 0xA0}, {"09", 2, 0x09}, {"G0", 2, EPS_NO_BYTE},
        {"0g", 2, EPS_NO_BYTE}, {"3 ", 2, EPS_NO_BYTE}, {"3f", 1, EPS_NO_BYTE}, {"3f", 0, EPS_NO_BYTE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chars);
        // exact-size copy: nothing past `usable` may be read
        const Bytes bytes(c.chars, c.chars + c.usable);
        EXPECT_EQ(eps_hex_byte(bytes.data(), bytes.data() + bytes.size()), c.expected);
    }
}

TEST(EpsHex, NextHexLine)
{
    const struct {
        const char* chars;
        bool found;
        std::ptrdiff_t pos;
    } cases[] = {
        {"xx\r% 38", true, 5},    {"% 38", true, 2},   {"\r%EndPhotoshop", false, 1},
        {"no percent", false, 10}, {"ab%", false, 3}, {"", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chars);
        const Bytes bytes(c.chars, c.chars + std::strlen(c.chars));
        const std::uint8_t* pos = bytes.data();
        EXPECT_EQ(eps_next_hex_line(pos, bytes.data() + bytes.size()), c.found);
        EXPECT_EQ(pos - bytes.data(), c.pos);
    }
}

class EpsDecode : public ::testing::Test {
protected:
    void SetUp() override { quindle_test::reset_settings(); }
};

TEST_F(EpsDecode, StatusesBytesAndMessages)
{
    const struct {
        const char* what;
        std::string chars;
        std::int32_t count;
        exif_error status;
        std::string bytes;
        std::string err;
    } cases[] = {
        {"one line", ": 4\r% 3842494D\r%EndPhotoshop\r", 4, EXIF_OK, "8BIM", ""},
        {"lower case, LF lines", "\n% 3842\n% 494d\n%End", 4, EXIF_OK, "8BIM", ""},
        {"a blank ends a line's digits", "% 3842 \r% 494D\r%End", 4, EXIF_OK, "8BIM", ""},
        {"digits beyond the count are not read", "% 384249XX", 3, EXIF_OK, "8BI", ""},
        {"a pair ending on the window's last byte", "% 3842", 2, EXIF_OK, "8B", ""},
        {"fewer bytes than announced", "% 3842\r%EndPhotoshop\r", 4, EXIF_ERR_HEX_ODD, "",
         "EPS hex decode error: final len 2 != expected len 4\n"},
        {"no hex line at all", "\r%EndPhotoshop\r", 4, EXIF_ERR_HEX_ODD, "",
         "EPS hex decode error: final len 0 != expected len 4\n"},
        {"a letter G", "% 38G2494D\r", 4, EXIF_ERR_HEX_DIGITS, "",
         "Error: Invalid hexadecimal character found\nEPS hex decode error: invalid hex char found\n"},
        {"an odd digit before the line end", "% 384\r% 2494D\r", 4, EXIF_ERR_HEX_DIGITS, "",
         "Error: Invalid hexadecimal character found\nEPS hex decode error: invalid hex char found\n"},
        {"lines run to the window end", "% 3842\r% 49", 4, EXIF_ERR_END_OF_BUFFER, "",
         "EPS hex decode error: ran off end og buffer\n"},
        {"a '%' as the last character", "% 3842\r%", 4, EXIF_ERR_END_OF_BUFFER, "",
         "EPS hex decode error: ran off end og buffer\n"},
        {"an empty window", "", 4, EXIF_ERR_END_OF_BUFFER, "", "EPS hex decode error: ran off end og buffer\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Window w(c.chars);
        quindle_test::MessageCapture capture;
        // A non-null start value shows that a failing decode sets *out to null itself.
        std::uint8_t* out = reinterpret_cast<std::uint8_t*>(1);
        ASSERT_EQ(eps_decode_hex(&w.buf, c.count, &out), c.status);
        EXPECT_EQ(capture.err(), c.err);
        if (c.status == EXIF_OK) {
            ASSERT_NE(out, nullptr);
            EXPECT_EQ(std::string(reinterpret_cast<char*>(out), static_cast<std::size_t>(c.count)), c.bytes);
            // The allocator header shows the block was tagged "EP", which is the tag the caller
            // must free it with.
            EXPECT_EQ(exif_mem_header_of(out)->tag1, 'E');
            EXPECT_EQ(exif_mem_header_of(out)->tag2, 'P');
            exif_mfree(out, "EP");
        } else {
            EXPECT_EQ(out, nullptr);
        }
    }
}

TEST_F(EpsDecode, AHugeCountAllocatesOnlyWhatTheWindowCanHold)
{
    // The window is 25 characters, so room is min(INT32_MAX, 25 / 2) = 12 bytes. The four bytes
    // decode, and the "%End" line stops the loop.
    Window w("% 3842494D\r%EndPhotoshop\r");
    const std::int32_t before = exif_alloc_counter();
    std::uint8_t* out = nullptr;
    quindle_test::MessageCapture capture;
    EXPECT_EQ(eps_decode_hex(&w.buf, INT32_MAX, &out), EXIF_ERR_HEX_ODD);
    EXPECT_EQ(capture.err(), "EPS hex decode error: final len 4 != expected len 2147483647\n");
    EXPECT_EQ(exif_alloc_counter(), before + 1); // one block, of at most half the window, already freed
}

class EpsRead : public ::testing::Test {
protected:
    void SetUp() override
    {
        quindle_test::reset_settings();
        // Every read starts from reset settings with this IPTC character-set value and a freshly
        // built field table.
        exif_settings_ptr->cs_iptc = EXIF_CP_UNKNOWN;
        iptc_init_field_table();
    }
    void TearDown() override
    {
        iptc_reset("", "");
        quindle_test::reset_settings();
    }

    // Reads `file` as the top-level reader leaves it: a window of the first `window` bytes,
    // starting at `window_at`, with the cursor after the signature. Every read starts afresh,
    // with an empty record, no IPTC values and a read context of its own.
    exif_error read(const std::string& file, std::int32_t window = 256 * 1024, std::int32_t window_at = 0)
    {
        iptc_reset("dir", "t.eps");
        exif_reset_image(*image, "dir", "t.eps");
        // Each read gets its own context over the fixture's image and IPTC records.
        exif_read_ctx ctx(image.get(), &iptc_records, exif_walk_embedded_exif);
        file_bytes = Bytes(file.begin(), file.end());
        const auto size = static_cast<std::int32_t>(file_bytes.size());
        const std::int32_t from = std::min(window_at, size);
        window_bytes = Bytes(file_bytes.begin() + from, file_bytes.begin() + std::min(size, from + window));
        // The memfile spans the whole file, so a reload from the file start can reach bytes
        // outside the window.
        handle = mfopen_memfile(file_bytes.data(), size, size);
        exif_buf_init(&buf, handle, window_bytes.data(), static_cast<std::int32_t>(window_bytes.size()), from);
        // The requested window size, not the bytes actually copied: eps_read_photoshop sizes its
        // reload storage from it.
        buf.length = window;
        buf.file_type = EXIF_FILE_EPSF;
        buf.big_endian = 0;
        // 23 is the length of "%!PS-Adobe-3.0 EPSF-3.0". Files shorter than that get the cursor
        // one past the last byte.
        buf.cursor = std::min<std::int64_t>(23, buf.last + 1);
        // Copied before the call so tests can show the caller's buffer did not move.
        saved = buf;
        const std::int32_t before = exif_alloc_counter();
        const exif_error status = eps_read_photoshop(ctx, "dir", "t.eps", &buf);
        // Allocations made during the call; decoding makes one and parsing none, as the EpsRead
        // tests expect.
        allocations = exif_alloc_counter() - before;
        mfclose(handle);
        return status;
    }

    std::vector<std::string> values() const
    {
        std::vector<std::string> v;
        for (int i = 0; i < iptc_records.count; ++i)
            if (iptc_records.records[i].value != nullptr)
                v.emplace_back(iptc_records.records[i].value,
                               static_cast<std::size_t>(iptc_records.records[i].value_len));
        return v;
    }

    std::unique_ptr<exif_image> image = std::make_unique<exif_image>();
    Bytes file_bytes;
    Bytes window_bytes;
    MFILE* handle = nullptr;
    exif_buf buf{};
    exif_buf saved{};
    std::int32_t allocations = 0;
};

Bytes keywords_block()
{
    // Two record-2 dataset-25 values and one dataset-5 value in a 0x0404 resource, then a 0x040A
    // resource holding 01 00: 38 + 14 = 52 bytes in all.
    return resource(0x0404, dataset(2, 25, "one") + dataset(2, 25, "two") + dataset(2, 5, "Title")) +
           resource(0x040A, Bytes{1, 0});
}

TEST_F(EpsRead, DecodesAndParsesTheBlockInEpsMode)
{
    exif_settings_ptr->trace = 1;
    quindle_test::MessageCapture capture;
    // Lower case plus two blanks after the colon exercise the case-blind search and read_count's
    // blank skipping. The 14-byte lines give several hex lines.
    ASSERT_EQ(read(eps_file(keywords_block(), "%beginphotoshop:  ", "", 14)), EXIF_OK);
    // rfind(..., 0) == 0 checks that the trace starts with the byte-count line.
    EXPECT_EQ(capture.out().rfind("EPSF V3.0: Photoshop block byte count = " +
                                      std::to_string(keywords_block().size()) + "\n",
                                  0),
              0u);
    const auto v = values();
    // the IIM resource is read; the copyright flag is little-endian like the file
    EXPECT_NE(std::find(v.begin(), v.end(), "one"), v.end());
    EXPECT_NE(std::find(v.begin(), v.end(), "two"), v.end());
    EXPECT_NE(std::find(v.begin(), v.end(), "Title"), v.end());
    EXPECT_NE(std::find(v.begin(), v.end(), "Yes"), v.end());
    // the caller's buffer did not move
    EXPECT_EQ(buf.cursor, saved.cursor);
    EXPECT_EQ(buf.data, saved.data);
}

TEST_F(EpsRead, TheBlockKeepsTheFilesLittleEndianOrder)
{
    // a copyright flag stored 01 00 reads 1, not the 256 of a big-endian APP13 block
    exif_settings_ptr->raw_values = 1;
    // With raw_values set, the flag is shown as a number rather than as "Yes".
    ASSERT_EQ(read(eps_file(resource(0x040A, Bytes{1, 0}))), EXIF_OK);
    ASSERT_EQ(values().size(), 1u);
    EXPECT_EQ(values()[0], "1");
}

TEST_F(EpsRead, BlockPositionsAreDecodedPositions)
{
    ASSERT_EQ(read(eps_file(resource(0x0404, dataset(2, 5, "Title")))), EXIF_OK);
    ASSERT_EQ(iptc_records.count, 1);
    // resource head 12 bytes, dataset head 5
    EXPECT_EQ(iptc_records.records[0].file_offset, 17);
}

TEST_F(EpsRead, UnusableCountsAndMissingDirectivesGiveNoExif)
{
    const std::string block = hex(keywords_block());
    const struct {
        const char* what;
        std::string file;
        exif_error status;
        const char* trace;
    } cases[] = {
        {"no directive", "%!PS-Adobe-3.0 EPSF-3.0\r%%EOF\r", EXIF_ERR_NO_EXIF,
         "EPSF V3.0 file does not contain a '%BeginPhotoshop:' directive.\n"},
        {"a NUL before the directive", eps_file(keywords_block()).insert(5, 1, '\0'), EXIF_ERR_NO_EXIF,
         "EPSF V3.0 file does not contain a '%BeginPhotoshop:' directive.\n"},
        {"count 0", eps_file(keywords_block(), "%BeginPhotoshop: ", "0"), EXIF_ERR_NO_EXIF,
         "EPSF V3.0: Photoshop block byte count = 0\n"},
        {"count -5", eps_file(keywords_block(), "%BeginPhotoshop: ", "-5"), EXIF_ERR_NO_EXIF,
         "EPSF V3.0: Photoshop block byte count = -5\n"},
        {"count 2", eps_file(keywords_block(), "%BeginPhotoshop: ", "2"), EXIF_ERR_NO_EXIF,
         "EPSF V3.0: Photoshop block byte count = 2\n"},
        {"count abc", eps_file(keywords_block(), "%BeginPhotoshop: ", "abc"), EXIF_ERR_NO_EXIF,
         "EPSF V3.0: Photoshop block byte count = 0\n"},
        {"count 2^32", eps_file(keywords_block(), "%BeginPhotoshop: ", "4294967296"), EXIF_ERR_HEX_ODD,
         "EPSF V3.0: Photoshop block byte count = 2147483647\n"},
        {"directive at the window end", "%!PS-Adobe-3.0 EPSF-3.0\r%BeginPhotoshop:", EXIF_ERR_NO_EXIF,
         "EPSF V3.0: Photoshop block byte count = 0\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exif_settings_ptr->trace = 1;
        quindle_test::MessageCapture capture;
        EXPECT_EQ(read(c.file), c.status);
        EXPECT_EQ(capture.out(), c.trace);
        EXPECT_EQ(iptc_records.count, 0);
        // No EXIF is returned before any decode, so no allocation is made. Every other status
        // comes from a decode that allocated once.
        EXPECT_EQ(allocations, c.status == EXIF_ERR_NO_EXIF ? 0 : 1);
    }
}

TEST_F(EpsRead, ABlockRunningPastTheWindowGivesEndOfBuffer)
{
    const std::string file = eps_file(keywords_block());
    quindle_test::MessageCapture capture;
    // the window ends after a whole pair of the last hex line
    EXPECT_EQ(read(file, static_cast<std::int32_t>(file.find("%EndPhotoshop") - 1 - 10)), EXIF_ERR_END_OF_BUFFER);
    EXPECT_EQ(capture.err(), "EPS hex decode error: ran off end og buffer\n");
    EXPECT_EQ(iptc_records.count, 0);
}

TEST_F(EpsRead, OnlyTheFirst256KiBAreDecoded)
{
    // a block of 140000 bytes needs 280000 hex digits: its lines run past 256 KiB
    const Bytes block = resource(0x0425, Bytes(140000 - 12, 0x41));
    const std::string file = eps_file(block);
    ASSERT_GT(file.size(), 256u * 1024);
    quindle_test::MessageCapture capture;
    // The window covers the whole file, so the limit, not the window, ends the decoding.
    EXPECT_EQ(read(file, static_cast<std::int32_t>(file.size())), EXIF_ERR_END_OF_BUFFER);
    EXPECT_EQ(capture.err(), "EPS hex decode error: ran off end og buffer\n");
    EXPECT_EQ(allocations, 1);

    // the same block announced smaller ends inside the limit
    EXPECT_EQ(read(eps_file(Bytes(block.begin(), block.begin() + 1000))), EXIF_OK);
}

TEST_F(EpsRead, AWindowElsewhereIsReloadedFromTheFileStart)
{
    const std::string file = eps_file(keywords_block());
    // A window of 4096 bytes starting at file offset 100 forces the reload from the file start.
    // The block's four values are still found.
    ASSERT_EQ(read(file, 4096, 100), EXIF_OK);
    EXPECT_EQ(values().size(), 4u);
    EXPECT_EQ(buf.data, saved.data);
    // The caller's window keeps its own offset; only the copy was reloaded.
    EXPECT_EQ(buf.window_offset, 100);
}

// A TIFF structure with one IFD0 entry.
Bytes tiff_with(std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::uint32_t value)
{
    // Big-endian TIFF: "MM", 42, IFD0 at 8, one 12-byte entry at offset 10, then a zero next-IFD
    // offset. A SHORT value of 1 sits in the entry's first two value bytes, hence 0x00010000.
    return text("MM") + be16(42) + be32(8) + be16(1) + be16(tag) + be16(type) + be32(count) + be32(value) + be32(0);
}

const exif_field* find_field(const exif_image& image, std::int32_t tag)
{
    for (std::uint32_t i = 0; i < image.field_count; ++i)
        if (image.fields[i].tag == tag)
            return &image.fields[i];
    return nullptr;
}

TEST_F(EpsRead, EmbeddedExifIsWalkedFromTheDecodedBlock)
{
    // orientation 1, its value in the entry
    const Bytes block = resource(0x0404, dataset(2, 5, "T")) + resource(0x0422, tiff_with(0x0112, 3, 1, 0x00010000));
    ASSERT_EQ(read(eps_file(block)), EXIF_OK);
    const exif_field* f = find_field(*image, 0x0112);
    ASSERT_NE(f, nullptr);
    // TIFF offset 0 is the resource data's position in the decoded block (18 + 12); the value
    // sits 8 bytes into the entry at offset 10
    EXPECT_EQ(f->file_offset, 30 + 10 + 8);
}

TEST_F(EpsRead, EmbeddedOffsetsOutsideTheBlockReadNoFileText)
{
    // an image description 16 bytes long, said to lie far beyond the decoded block
    for (std::uint32_t offset : {200u, 0x10000u, 0xFFFFFFF0u}) {
        SCOPED_TRACE(offset);
        quindle_test::MessageCapture capture;
        // The 1000 'Z's after the file text are bytes a read outside the decoded block could pick
        // up; no field value may contain them or "EPSF".
        read(eps_file(resource(0x0422, tiff_with(0x010E, 2, 16, offset))) + std::string(1000, 'Z'));
        for (std::uint32_t i = 0; i < image->field_count; ++i) {
            EXPECT_EQ(std::string(image->fields[i].value).find("EPSF"), std::string::npos);
            EXPECT_EQ(std::string(image->fields[i].value).find("ZZ"), std::string::npos);
        }
    }
}

TEST_F(EpsRead, DecodeFailuresPassTheirStatus)
{
    std::string bad = eps_file(keywords_block());
    // The first "% " in the file begins the first hex line (the header has none). Offset 4 is that
    // line's third hex digit.
    bad[bad.find("% ") + 4] = 'G';
    quindle_test::MessageCapture capture;
    EXPECT_EQ(read(bad), EXIF_ERR_HEX_DIGITS);
    // An announced 80 bytes against the block's 52 leaves the decode short.
    EXPECT_EQ(read(eps_file(keywords_block(), "%BeginPhotoshop: ", "80")), EXIF_ERR_HEX_ODD);
    EXPECT_EQ(iptc_records.count, 0);
}

Bytes read_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

TEST_F(EpsRead, PostScriptSampleGivesItsIptcDatasets)
{
    QUINDLE_REQUIRE_FIXTURE(path, "exiftool_PostScript.eps");
    const Bytes file = read_file(path);
    exif_settings_ptr->trace = 1;
    quindle_test::MessageCapture capture;
    ASSERT_EQ(read(std::string(file.begin(), file.end())), EXIF_OK);
    EXPECT_NE(capture.out().find("EPSF V3.0: Photoshop block byte count = 398\n"), std::string::npos);
    const auto v = values();
    for (const char* expected : {"ExifTool", "Test", "XMP", "amazing", "image", "utilities", "A witty caption",
                                 "Phil Harvey", "Kingston", "Copyright 2004 Phil Harvey"})
        EXPECT_NE(std::find(v.begin(), v.end(), expected), v.end()) << expected;
    // The IIM record-2 dataset-55 value must be found and contain the year.
    const std::int32_t row = iptc_find_field_by_id(IPTC_RES_IIM, 2, 55);
    ASSERT_GT(row, 0);
    ASSERT_NE(iptc_get_value(row), nullptr);
    EXPECT_NE(std::string(iptc_get_value(row)).find("2004"), std::string::npos);
    // This sample carries only IIM data, so no EXIF field is filled.
    EXPECT_EQ(image->field_count, 0u);
}

TEST_F(EpsRead, PhotoshopCs5SampleWalksItsEmbeddedExif)
{
    QUINDLE_REQUIRE_FIXTURE(path, "exiv2old_eps-flat_photoshop-cs5-ascii.eps");
    const Bytes file = read_file(path);
    exif_settings_ptr->trace = 1;
    quindle_test::MessageCapture capture;
    ASSERT_EQ(read(std::string(file.begin(), file.end())), EXIF_OK);
    EXPECT_NE(capture.out().find("EPSF V3.0: Photoshop block byte count = 3394\n"), std::string::npos);
    const struct {
        std::int32_t tag;
        const char* value;
    } expected[] = {
        {0x0112, "Normal"}, {0x011A, "240"}, {0x0128, "Inch"}, {0x0131, "Adobe Photoshop CS5 Macintosh"},
        {0x0132, "2011:03:25 17:25:06"}, {0xA001, "Uncalibrated"}, {0xA002, "37"}, {0xA003, "47"},
        {0x0201, "302"}, {0x0202, "0"},
    };
    for (const auto& e : expected) {
        const exif_field* f = find_field(*image, e.tag);
        ASSERT_NE(f, nullptr) << std::hex << e.tag;
        EXPECT_STREQ(f->value, e.value);
    }
    // no IIM resource here, only Photoshop resources (0x0422 among them)
    bool exif_resource = false;
    for (int i = 0; i < iptc_records.count; ++i) {
        // Every record stays at record 0, showing that Photoshop resources are listed but no IIM
        // datasets.
        EXPECT_EQ(iptc_records.records[i].record, 0);
        exif_resource = exif_resource || iptc_records.records[i].res_id == IPTC_RES_EXIF;
    }
    EXPECT_TRUE(exif_resource);
}

TEST_F(EpsRead, TruncatedSamplesStayInside)
{
    for (const char* name : {"exiftool_PostScript.eps", "exiv2old_eps-flat_photoshop-cs5-ascii.eps"}) {
        QUINDLE_REQUIRE_FIXTURE(path, name);
        const Bytes file = read_file(path);
        // Files over 20000 bytes are cut every 7 bytes, others at every byte, up to 8000 bytes.
        const std::size_t step = file.size() > 20000 ? 7 : 1;
        quindle_test::MessageCapture capture;
        // Cuts start at 24, one past the 23-byte signature the cursor is put after.
        for (std::size_t cut = 24; cut <= std::min<std::size_t>(file.size(), 8000); cut += step) {
            const exif_error status = read(std::string(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(cut)));
            ASSERT_TRUE(status == EXIF_OK || status == EXIF_ERR_NO_EXIF || status == EXIF_ERR_END_OF_BUFFER ||
                        status == EXIF_ERR_HEX_DIGITS)
                << name << " cut at " << cut << ": " << status;
        }
    }
}

// Random changes to the hex digits of both samples: decoding and parsing stay inside.
TEST_F(EpsRead, MutatedSamplesStayInside)
{
    for (const char* name : {"exiftool_PostScript.eps", "exiv2old_eps-flat_photoshop-cs5-ascii.eps"}) {
        QUINDLE_REQUIRE_FIXTURE(path, name);
        const Bytes file = read_file(path);
        const std::string whole(file.begin(), file.end());
        const std::size_t first = whole.find("% ", whole.find("%BeginPhotoshop:"));
        const std::size_t last = whole.find("%EndPhotoshop");
        ASSERT_NE(first, std::string::npos);
        ASSERT_NE(last, std::string::npos);
        static const char digits[] = "0123456789ABCDEF";
        std::uint32_t seed = 777;
        // A fixed seed and a linear congruential step give the same 300 rounds on every run.
        const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
        quindle_test::MessageCapture capture;
        for (int round = 0; round < 300; ++round) {
            std::string mutated = whole;
            for (int n = next() % 8 + 1; n > 0; --n) {
                // Positions run from the first hex digit up to just before "%EndPhotoshop".
                const std::size_t at = first + 2 + next() % (last - first - 2);
                // Separators are left alone, so the line structure stays and only digits (or other
                // text in the range) change. Decoding can then still finish, and only the parser
                // may object.
                if (mutated[at] != '\r' && mutated[at] != '\n' && mutated[at] != '%' && mutated[at] != ' ')
                    mutated[at] = digits[next() % 16];
            }
            const exif_error status = read(mutated);
            ASSERT_TRUE(status == EXIF_OK || status == EXIF_ERR_IPTC_FORMAT) << name << " round " << round;
        }
    }
}

} // namespace
