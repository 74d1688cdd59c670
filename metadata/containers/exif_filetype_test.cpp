/*
 * Checks how files are identified from their first bytes, and how that identification feeds
 * opening a file. `identify` copies bytes into an `exif_buf` and calls `exif_identify_file_type`,
 * then reports the type, the byte-order flag and the cursor. The tests cover each signature, near
 * misses, cut-short signatures from the magic table, matching at the cursor, the trace line, the
 * type-info table, and the sample fixtures opened through `exif_open_image`. The fixture resets
 * the shared settings before and after each test, so the trace flag that one test sets does not
 * carry into the next.
 */
#include "exif_filetype.h"

#include "exif_buf.h"
#include "exif_file.h"
#include "exif_testing.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using quindle_test::MessageCapture;

namespace {

class FileType : public ::testing::Test {
protected:
    void SetUp() override { quindle_test::reset_settings(); }
    void TearDown() override { quindle_test::reset_settings(); }
};

// The outcome of one identification: the type found, the byte-order flag as the call left it, and
// the cursor position afterwards.
struct Identified {
    exif_file_type type;
    std::uint8_t big_endian;
    std::int64_t cursor;
};

// Identifies over a heap copy of exactly the given bytes, starting with big_endian = 7 so
// that an untouched byte order shows.
Identified identify(const std::string& bytes, std::size_t at = 0)
{
    // A `std::string` keeps a NUL after its last byte. The vector copy has nothing past its end,
    // so a read beyond the window cannot be hidden by matching that NUL.
    std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
    exif_buf buf{};
    // The last argument is the window's file offset, 0 here.
    exif_buf_init(&buf, nullptr, data.data(), static_cast<std::int32_t>(data.size()), 0);
    buf.big_endian = 7;
    // Moves the cursor so that matching can start partway into the window; with `at` 0 this does
    // nothing.
    exif_buf_skip(&buf, static_cast<std::uint32_t>(at));
    const exif_file_type type = exif_identify_file_type(&buf);
    // On a match the cursor lies just past the signature (2 for JPEG); on no match it is expected
    // to stay where it was.
    return {type, buf.big_endian, exif_buf_pos(&buf)};
}

// Reads at most `limit` bytes. Shorter files give fewer, and the resize to `gcount` drops the
// unfilled zeros so the result is exactly what was read.
std::string read_prefix(const std::filesystem::path& path, std::size_t limit)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes(limit, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(limit));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// Appended after signatures to show that the bytes following a signature do not change the result.
const std::string kTail = "\x01\x02\x03\x04 and some more bytes";

} // namespace

TEST_F(FileType, EverySignatureWithItsByteOrderAndCursor)
{
    using namespace std::string_literals;
    // `mm` is the expected `big_endian` value: 1 for big-endian (MM), 0 for little-endian (II).
    // `cursor` is the signature length. For example, "FUJIFILMCCD-RAW" is 15 bytes,
    // "%!PS-Adobe-3.0 EPSF-3.0" is 23, and II + 4 bytes + "HEAPCCDR" is 14.
    struct Case { std::string bytes; exif_file_type type; std::uint8_t mm; std::int64_t cursor; };
    const Case cases[] = {
        {"\xFF\xD8"s + kTail, EXIF_FILE_JPEG, 1, 2},
        {"\xFF\xD8\x00\x00"s, EXIF_FILE_JPEG, 1, 2}, // whatever follows
        {"MM\x00\x2A"s + kTail, EXIF_FILE_TIFF, 1, 4},
        {"II\x2A\x00"s + kTail, EXIF_FILE_TIFF, 0, 4},
        {"FUJIFILMCCD-RAW 0201FF393"s, EXIF_FILE_RAF, 1, 15},
        {"\x00MRM\x00\x00\x0A\x0C"s, EXIF_FILE_MRW, 1, 4},
        {"MM\x00\x10\x00\x00HEAPCCDR"s + kTail, EXIF_FILE_CRW, 1, 14},
        {"II\x1A\x00\x00\x00HEAPCCDR"s + kTail, EXIF_FILE_CRW, 0, 14},
        {"%!PS-Adobe-3.0 EPSF-3.0\r\n"s, EXIF_FILE_EPSF, 0, 23},
        {"\xC5\xD0\xD3\xC6\x20\x00\x00\x00"s, EXIF_FILE_EPS_DOS, 0, 4},
    };
    for (const auto& c : cases) {
        const Identified got = identify(c.bytes);
        EXPECT_EQ(got.type, c.type) << c.bytes;
        EXPECT_EQ(got.big_endian, c.mm) << c.bytes;
        EXPECT_EQ(got.cursor, c.cursor) << c.bytes;
    }
}

TEST_F(FileType, NearMissesAreUnknownAndLeaveTheBufferAlone)
{
    using namespace std::string_literals;
    const std::string cases[] = {
        ""s,
        "MM\x00"s,                                  // the 4-byte TIFF magic does not fit
        "%!PS-Adobe-3.0\n"s,                        // PostScript, but no EPSF line
        "%!PS-Adobe-3.0 EPSF-2.0\n"s,
        "%!ps-adobe-3.0 epsf-3.0\n"s,               // bytes, not text: case counts
        "MM\x00\x2B\x00\x00\x00\x08"s,              // BigTIFF
        "MM\x00\x00\x00\x1AHEAPCCDR"s,              // big-endian CRW with its header length: not in the table
        "II\x0E\x00\x00\x00HEAPCCDR"s,              // header length 14
        "FUJIFILM<\x2Ftiff:Ma"s,
        "RIFF\x24\x00\x00\x00WAVEfmt "s,            // Wave Audio has no signature row
        "\xFF\xD9"s,
        "\x89PNG\r\n\x1A\n"s,
        "\xC5\xD0\xD3"s,
    };
    for (const auto& bytes : cases) {
        const Identified got = identify(bytes);
        EXPECT_EQ(got.type, EXIF_FILE_UNKNOWN) << bytes;
        // 7 is the sentinel from `identify`: a failed match must leave both the byte order and the
        // cursor untouched.
        EXPECT_EQ(got.big_endian, 7) << bytes;
        EXPECT_EQ(got.cursor, 0) << bytes;
    }
}

// Every signature cut short by one or more bytes: never a match, never a read past the window.
TEST_F(FileType, TruncatedSignaturesNeverMatch)
{
    // Every proper prefix of each row must fail, and the whole signature must match. The last row
    // has `id_len` 0 (checked in TypeTable), so both checks are skipped for it.
    for (const exif_file_magic& row : exif_file_magics) {
        const std::string magic(row.magic, static_cast<std::size_t>(row.id_len));
        for (std::size_t len = 0; len < magic.size(); ++len)
            EXPECT_EQ(identify(magic.substr(0, len)).type, EXIF_FILE_UNKNOWN) << row.label << " cut to " << len;
        if (row.id_len > 0) {
            EXPECT_EQ(identify(magic).type, row.type) << row.label << " whole";
        }
    }
}

TEST_F(FileType, MatchesAtTheCursorNotTheWindowStart)
{
    // The window is "abc" followed by FF D8 with the cursor at 3. The match is made there, so the
    // cursor ends at 3 + 2 = 5.
    const Identified got = identify(std::string("abc\xFF\xD8", 5), 3);
    EXPECT_EQ(got.type, EXIF_FILE_JPEG);
    EXPECT_EQ(got.cursor, 5);
    // With the cursor at 1 only D8 remains, so the JPEG signature is not found.
    EXPECT_EQ(identify(std::string("\xFF\xD8", 2), 1).type, EXIF_FILE_UNKNOWN);
}

TEST_F(FileType, TraceLineNamesTheMatch)
{
    MessageCapture cap;
    // With trace on, a match prints one line naming the type number, its label, the signature
    // length and the byte-order flag. An unknown file prints nothing. With trace off, even a match
    // prints nothing.
    exif_settings_ptr->trace = 1;
    identify(std::string("II\x1A\x00\x00\x00HEAPCCDR", 14));
    EXPECT_EQ(cap.out(), "Image file type 5 (Canon .CRW), id_len 14, byte_order_mm 0\n\n");
    cap.clear();
    identify("plain text");
    EXPECT_EQ(cap.out(), "");
    exif_settings_ptr->trace = 0;
    identify(std::string("\xFF\xD8", 2));
    EXPECT_EQ(cap.out(), "");
}

TEST_F(FileType, TypeTable)
{
    // Out-of-range values (8, 9, -1, 0x7FFF) all give the "Unknown" row. Only RAF has a nonzero
    // `raf_offset_pos` (86), and only the two EPS types have the `eps` flag set.
    struct Case { int type; const char* name; std::int32_t raf; std::uint8_t eps; };
    const Case cases[] = {
        {0, "Fujifilm .RAF", 86, 0}, {1, "Minolta .MRW", 0, 0}, {2, "JPEG", 0, 0},
        {3, "TIFF", 0, 0}, {4, "Wave Audio", 0, 0}, {5, "Canon .CRW", 0, 0},
        {6, "EPSF-3.0", 0, 1}, {7, "EPS DOS", 0, 1}, {8, "Unknown", 0, 0},
        {9, "Unknown", 0, 0}, {-1, "Unknown", 0, 0}, {0x7FFF, "Unknown", 0, 0},
    };
    for (const auto& c : cases) {
        const exif_file_type_info& row = exif_file_type_info_of(c.type);
        EXPECT_STREQ(row.name, c.name) << c.type;
        EXPECT_EQ(row.raf_offset_pos, c.raf) << c.type;
        EXPECT_EQ(row.eps, c.eps) << c.type;
    }
    // The magic table ends in a row with `id_len` 0 and type `EXIF_FILE_UNKNOWN`.
    EXPECT_EQ(exif_file_magics[EXIF_FILE_MAGIC_COUNT - 1].id_len, 0);
    EXPECT_EQ(exif_file_magics[EXIF_FILE_MAGIC_COUNT - 1].type, EXIF_FILE_UNKNOWN);
}

// The sample images: each one's signature against the format its manifest names. Three
// robustness samples carry damaged or foreign headers and are not images by the table.
TEST_F(FileType, SampleImagesMatchTheirManifest)
{
    const auto dir = quindle_test::fixtures_dir();
    QUINDLE_ASSERT_FIXTURE(dir / "MANIFEST.tsv");
    const std::map<std::string, exif_file_type> by_format = {
        {"JPEG", EXIF_FILE_JPEG}, {"TIFF", EXIF_FILE_TIFF}, {"RAF", EXIF_FILE_RAF}, {"MRW", EXIF_FILE_MRW},
        {"CRW", EXIF_FILE_CRW}, {"EPSF-3.0", EXIF_FILE_EPSF}, {"DOS EPS", EXIF_FILE_EPS_DOS},
    };
    // These samples override their manifest format: their headers do not match any table
    // signature, so UNKNOWN is expected for them.
    const std::map<std::string, exif_file_type> damaged = {
        {"exiv2_issue_1791_old.raf", EXIF_FILE_UNKNOWN},  // "FUJIFILM<" then XML, no CCD-RAW
        {"exiv2_issue_1097_poc.crw", EXIF_FILE_UNKNOWN},  // MM 00 00 00 80: no CRW-MM header
        {"exiv2_issue_9324_poc.crw", EXIF_FILE_UNKNOWN},  // II with header length 14
    };
    std::ifstream manifest(dir / "MANIFEST.tsv");
    std::string line;
    // Skips the manifest's header row.
    std::getline(manifest, line); // header
    int checked = 0;
    std::map<exif_file_type, int> seen;
    while (std::getline(manifest, line)) {
        std::vector<std::string> cols;
        std::stringstream row(line);
        for (std::string col; std::getline(row, col, '\t');)
            cols.push_back(col);
        // Column 0 is the file name and column 3 the format name, so every row needs at least four
        // columns.
        ASSERT_GE(cols.size(), 4u) << line;
        const std::string& name = cols[0];
        QUINDLE_REQUIRE_FIXTURE(file, name);
        ASSERT_TRUE(by_format.count(cols[3])) << "format " << cols[3] << " of " << name;
        const auto broken = damaged.find(name);
        const exif_file_type expected = broken != damaged.end() ? broken->second : by_format.at(cols[3]);

        // Identification needs only the start of the file; 256 KiB is read so that large samples
        // stay cheap.
        const std::string head = read_prefix(file, 256 * 1024);
        EXPECT_EQ(identify(head).type, expected) << name;

        // Opening needs 50 readable bytes as well as a signature.
        exif_file_type type = EXIF_FILE_JPEG;
        MFILE* handle = nullptr;
        const exif_error status = exif_open_image(file.string().c_str(), "rb", &type, &handle);
        // A sample is refused if its signature is unknown or it is shorter than 50 bytes, even
        // when the signature matches.
        if (expected == EXIF_FILE_UNKNOWN || head.size() < 50) {
            EXPECT_EQ(status, EXIF_ERR_NOT_IMAGE) << name;
            EXPECT_EQ(type, EXIF_FILE_UNKNOWN) << name;
            EXPECT_EQ(handle, nullptr) << name;
        } else {
            EXPECT_EQ(status, EXIF_OK) << name;
            EXPECT_EQ(type, expected) << name;
            ASSERT_NE(handle, nullptr) << name;
            // An opened file is handed back positioned at offset 0.
            EXPECT_EQ(exif_file_tell(handle), 0) << name;
            exif_close_file(handle);
            ++seen[expected];
        }
        ++checked;
    }
    EXPECT_GT(checked, 0);
    // `seen` counts only samples that opened, so each listed type needs at least one sample that
    // opens successfully.
    for (exif_file_type t : {EXIF_FILE_JPEG, EXIF_FILE_TIFF, EXIF_FILE_RAF, EXIF_FILE_MRW, EXIF_FILE_CRW,
                             EXIF_FILE_EPSF, EXIF_FILE_EPS_DOS})
        EXPECT_GT(seen[t], 0) << "no sample opened as " << exif_file_type_info_of(t).name;
}
