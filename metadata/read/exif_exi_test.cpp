/*
 * Tests the .exi extraction in both forms (file and memory) on JPEG sources built byte by byte
 * from segment helpers, and on real samples. Each test runs in a fixture whose scratch folder is
 * the working directory, so the names expanded from the exi template land there. A source is
 * written, the image record is pointed at it (the template takes its names from that record), and
 * extraction runs. The checks cover the output bytes, the captured messages and the created list.
 * The tests that pass the read's segment map (`located`) show that the segments are then not
 * looked for again.
 */
#include "exif_exi.h"

#include "exif_alloc.h"
#include "exif_fields.h"
#include "exif_file.h"
#include "exif_fs.h"
#include "exif_image.h"
#include "exif_jpeg.h"
#include "exif_read.h"
#include "exif_testing.h"
#include "iptc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using quindle_test::MessageCapture;
namespace fs = std::filesystem;

namespace {

// Builds a marker segment: 0xFF, the marker byte, then a big-endian length that counts its own two
// bytes plus the body. For example, a 16-byte body gives a length of 18, written as 00 12.
std::string segment(std::uint8_t marker, const std::string& body)
{
    const std::size_t length = body.size() + 2;
    std::string s{'\xFF', static_cast<char>(marker), static_cast<char>(length >> 8), static_cast<char>(length & 0xFF)};
    return s + body;
}

const std::string kSoi("\xFF\xD8", 2);
// The bare start-of-scan marker that the writer appends after the copied segments. Expected
// outputs end with it, never with the whole of kScan.
const std::string kSos("\xFF\xDA", 2);
// A scan header and some entropy-coded bytes, then the end of image: none of it may reach the .exi.
const std::string kScan =
    segment(0xDA, std::string("\x01\x01\x00\x00\x3F\x00", 6)) + std::string(64, '\x12') + "\xFF\xD9";

// A minimal EXIF body: a big-endian TIFF header whose first directory has no entries.
const std::string kApp1 = segment(0xE1, std::string("Exif\0\0MM\0\x2A\0\0\0\x08\0\0", 16));
// A Photoshop block with one empty resource of type 0x0404, which is enough for the block finder
// to locate an APP13.
const std::string kApp13 = segment(0xED, std::string("Photoshop 3.0\0" "8BIM\x04\x04\0\0\0\0\0\0", 26));
// An APP2 that is not FlashPix. It must never be copied, and a JPEG that has only this segment
// counts as having no metadata.
const std::string kIcc = segment(0xE2, std::string("ICC_PROFILE\0\x01\x01 some profile", 25));

// An FPXR segment: type 1 (contents list) or a type-2 chunk of `index` at `stream_offset`.
std::string fpxr(std::uint8_t type, std::uint16_t index, std::uint32_t stream_offset, const std::string& data)
{
    std::string body("FPXR\0\0", 6);
    body += static_cast<char>(type);
    // Only type-2 chunks carry the index and the stream offset. For example, fpxr(2, 1, 40, ...)
    // adds 00 01 and then 00 00 00 28 before the data.
    if (type == 2) {
        body += static_cast<char>(index >> 8);
        body += static_cast<char>(index & 0xFF);
        for (int shift = 24; shift >= 0; shift -= 8)
            body += static_cast<char>((stream_offset >> shift) & 0xFF);
    }
    return segment(0xE2, body + data);
}

// Reads the whole file as bytes. A file that does not exist gives an empty string.
std::string read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ExiExtraction : public ::testing::Test {
protected:
    // Inputs recorded by an earlier test are cleared here, so they cannot make this test's outputs
    // refused. The chdir puts the expanded relative names inside the scratch folder.
    void SetUp() override
    {
        quindle_test::reset_settings();
        exif_input_clear();
        ASSERT_EQ(here.remember(), 0);
        ASSERT_EQ(exif_fs_chdir(scratch.path().string().c_str()), 0);
        created = exif_created_list_new(__LINE__);
        ASSERT_NE(created, nullptr);
    }
    // Frees the created list before returning to the earlier directory. The image record and
    // settings are reset so that the next test expands its template from a clean state.
    void TearDown() override
    {
        exif_created_list_free(created);
        exif_input_clear();
        here.go_back();
        exif_reset_image(exif_image_record, "", "");
        quindle_test::reset_settings();
    }

    // Writes the source, points the record at it (the template reads its names from there)
    // and extracts; the status.
    exif_error extract(const std::string& name, const std::string& bytes)
    {
        scratch.write(name, bytes);
        return extract_existing(name);
    }
    // The display name is prefixed with "shown/", which lets the message checks tell the name
    // shown apart from the path that was opened.
    exif_error extract_existing(const std::string& name)
    {
        EXPECT_EQ(exif_reset_image(exif_image_record, ".", name.c_str()), EXIF_OK);
        return exif_extract_exi_file(name.c_str(), ("shown/" + name).c_str(), created);
    }
    // The settings only point at the text, so it is kept in template_text and must outlive the
    // extraction that reads it.
    void set_template(const std::string& text)
    {
        template_text = text;
        exif_settings_ptr->exi_template = template_text.c_str();
        exif_settings_ptr->exi_template_len = static_cast<std::int32_t>(template_text.size());
    }

    quindle_test::ScratchDir scratch;
    exif_cwd_mark here;
    exif_created_list* created = nullptr;
    std::string template_text;
};

// The output order is always APP1, then the FlashPix APP2s, then APP13, whatever order the source
// has. Only the first APP1 is copied, and the scan header and entropy-coded data are dropped. The
// memory form must give exactly the same bytes as the file.
TEST_F(ExiExtraction, SegmentsInFixedOrderThenStartOfScan)
{
    struct Case {
        const char* what;
        std::string source;
        std::string expected;
    };
    const std::string first = fpxr(1, 0, 0, "contents");
    const std::string chunk = fpxr(2, 1, 40, "stream bytes");
    const Case cases[] = {
        {"APP1 and APP13", kSoi + kApp1 + kApp13 + kScan, kSoi + kApp1 + kApp13 + kSos},
        {"APP13 before APP1", kSoi + kApp13 + kApp1 + kScan, kSoi + kApp1 + kApp13 + kSos},
        {"APP13 alone", kSoi + segment(0xE0, "JFIF") + kApp13 + kScan, kSoi + kApp13 + kSos},
        {"only the first APP1", kSoi + kApp1 + segment(0xE1, "http://ns.adobe.com/xap/1.0/") + kScan,
         kSoi + kApp1 + kSos},
        // Every FlashPix segment whole with its own marker, the ICC profile between them left out.
        {"FPXR around an ICC APP2", kSoi + kApp1 + first + kIcc + chunk + kApp13 + kScan,
         kSoi + kApp1 + first + chunk + kApp13 + kSos},
        {"FPXR after APP13", kSoi + kApp1 + first + kApp13 + chunk + kScan,
         kSoi + kApp1 + first + chunk + kApp13 + kSos},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MessageCapture capture;
        // The same source name is reused for every case, so each run replaces the previous
        // photo.exi; it is not an input.
        ASSERT_EQ(extract("photo.jpg", c.source), EXIF_OK);
        EXPECT_EQ(read_file(scratch.path() / "photo.exi"), c.expected);
        EXPECT_EQ(capture.out(), "EXIF fields extracted from shown/photo.jpg into photo.exi\n");
        EXPECT_EQ(capture.err(), "");
        EXPECT_EQ(exif_created_list_has(created, "photo.exi"), 1);

        std::uint8_t* block = nullptr;
        std::int32_t length = 0;
        ASSERT_EQ(exif_extract_exi_memory("photo.jpg", "photo.jpg", &block, &length), EXIF_OK);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(block), static_cast<std::size_t>(length)), c.expected);
        // The block is released with the same "EF" tag under which the memory form allocated it.
        exif_mfree(block, "EF");
    }
}

TEST_F(ExiExtraction, SourcesWithoutSegmentsGiveNoFile)
{
    struct Case {
        const char* what;
        std::string name;
        std::string source;
        exif_error status;
        std::string warning;
    };
    // A little-endian TIFF header with an empty first directory. The file is recognised, but it
    // has no separate EXIF block to extract.
    const std::string tiff = std::string("II*\0\x08\0\0\0\0\0\0\0", 12) + std::string(64, '\0');
    const Case cases[] = {
        {"JPEG without metadata", "plain.jpg", kSoi + segment(0xE0, "JFIF") + kScan, EXIF_ERR_NO_EXIF,
         "Warning: Can't extract meta data from shown/plain.jpg: file does not contain any meta data\n"},
        {"JPEG with an ICC APP2 only", "icc.jpg", kSoi + kIcc + kScan, EXIF_ERR_NO_EXIF,
         "Warning: Can't extract meta data from shown/icc.jpg: file does not contain any meta data\n"},
        {"TIFF", "plain.tif", tiff, EXIF_ERR_NOT_RECOGNISED,
         "Warning: File shown/plain.tif does not contain a separate EXIF Data block.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from non-null sentinels: after the memory run, the checks below show that a
        // failure still resets *block_out to null and *length_out to 0.
        std::uint8_t* block = reinterpret_cast<std::uint8_t*>(&block);
        std::int32_t length = 7;
        // Pass 0 uses the file form and pass 1 the memory form. Both must give the same status and
        // the same single warning, and neither may print anything to standard output.
        for (int memory = 0; memory < 2; ++memory) {
            MessageCapture capture;
            scratch.write(c.name, c.source);
            exif_reset_image(exif_image_record, ".", c.name.c_str());
            const exif_error status =
                memory ? exif_extract_exi_memory(c.name.c_str(), ("shown/" + c.name).c_str(), &block, &length)
                       : exif_extract_exi_file(c.name.c_str(), ("shown/" + c.name).c_str(), created);
            EXPECT_EQ(status, c.status);
            EXPECT_EQ(capture.err(), c.warning);
            EXPECT_EQ(capture.out(), "");
        }
        EXPECT_EQ(block, nullptr);
        EXPECT_EQ(length, 0);
        EXPECT_FALSE(fs::exists(scratch.path() / (fs::path(c.name).stem().string() + ".exi")));
        // The file form never reaches the point where a name is added to the created list.
        EXPECT_EQ(created->count, 0);
    }
}

TEST_F(ExiExtraction, MissingSourceIsReportedWithTheSystemText)
{
    MessageCapture capture;
    exif_reset_image(exif_image_record, ".", "missing.jpg");
    // The open fails with errno set to ENOENT, so the message carries the system text rather than
    // the status's own text. The check looks for this line within whatever else was printed.
    EXPECT_EQ(exif_extract_exi_file("missing.jpg", "missing.jpg", created), EXIF_ERR_OPEN);
    const std::string expected = "Error: Can't open JPEG file missing.jpg: " + std::string(std::strerror(ENOENT)) + "\n";
    EXPECT_NE(capture.err().find(expected), std::string::npos) << capture.err();
    EXPECT_FALSE(fs::exists(scratch.path() / "missing.exi"));
}

TEST_F(ExiExtraction, App1LengthLimit)
{
    // The length argument is the APP1's length field, so the body is two bytes shorter than it.
    const auto app1_of = [](std::size_t length) {
        std::string body("Exif\0\0", 6);
        body.resize(length - 2, 'x');
        return segment(0xE1, body);
    };
    {
        MessageCapture capture;
        // The block finder's APP1 length is the length field itself, and the limit adds the 8
        // bytes an MRW header would take, even for a JPEG. So 65527 + 8 = 65535 still fits, while
        // 65528 + 8 = 65536 exceeds 0xFFFF.
        EXPECT_EQ(extract("fits.jpg", kSoi + app1_of(65527) + kScan), EXIF_OK);
        EXPECT_EQ(read_file(scratch.path() / "fits.exi"), kSoi + app1_of(65527) + kSos);
    }
    MessageCapture capture;
    EXPECT_EQ(extract("long.jpg", kSoi + app1_of(65528) + kScan), EXIF_ERR_EXIF_TOO_LONG);
    // The name is expanded before the length check, so even this refusal names the output file.
    EXPECT_EQ(capture.err(), "Error: Can't extract EXIF fields into file long.exi: EXIF data structure too long\n");
    EXPECT_FALSE(fs::exists(scratch.path() / "long.exi"));
}

TEST_F(ExiExtraction, NeverOverAnInputOrANonRegularFile)
{
    const std::string source = kSoi + kApp1 + kScan;
    const std::string other = "other input";
    scratch.write("other.jpg", other);
    // A directory that sits where "[file-base].exi" expands to, which the "a directory" case
    // relies on.
    fs::create_directory(scratch.path() / "photo.exi");
    struct Case {
        const char* what;
        std::string templ;
        std::string reason;
        std::string shown;
    };
    const Case cases[] = {
        {"the source itself", "[file-name]", "would overwrite an input file", "photo.jpg"},
        {"another input", "other.jpg", "would overwrite an input file", "other.jpg"},
        {"a directory", "[file-base].exi", "not a regular file", "photo.exi"},
        {"a name too long", std::string(EXIF_PATH_MAX + 10, 'n'), std::strerror(ENAMETOOLONG),
         std::string(EXIF_PATH_MAX - 1, 'n')},
    };
    exif_input_add("other.jpg");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_template(c.templ);
        MessageCapture capture;
        // Every kind of refusal returns EXIF_ERR_OPEN before any file is created.
        EXPECT_EQ(extract("photo.jpg", source), EXIF_ERR_OPEN);
        EXPECT_EQ(capture.err(), "Error: Can't create EXIF Save file " + c.shown + ": " + c.reason + "\n");
        EXPECT_EQ(capture.out(), "");
        EXPECT_EQ(created->count, 0);
    }
    EXPECT_EQ(read_file(scratch.path() / "photo.jpg"), source);
    EXPECT_EQ(read_file(scratch.path() / "other.jpg"), other);

#ifndef _WIN32
    // A link to an input is that input.
    fs::create_symlink("other.jpg", scratch.path() / "link.exi");
    // The link is refused as a link, before its target is even examined, so the input behind it
    // stays unchanged.
    set_template("link.exi");
    MessageCapture capture;
    EXPECT_EQ(extract("photo.jpg", source), EXIF_ERR_OPEN);
    EXPECT_EQ(read_file(scratch.path() / "other.jpg"), other);
#endif
}

TEST_F(ExiExtraction, ExistingOutputIsReplacedAndValuesStayInTheFolder)
{
    const std::string source = kSoi + kApp1 + kScan;
    scratch.write("photo.exi", "an earlier run's output, not an input");
    {
        MessageCapture quiet;
        ASSERT_EQ(extract("photo.jpg", source), EXIF_OK);
    }
    EXPECT_EQ(read_file(scratch.path() / "photo.exi"), kSoi + kApp1 + kSos);

    // A value that looks like a path never leads out of the folder.
    set_template("[make].exi");
    // The record is reset first so that the template finds only the added make value, whose
    // slashes are turned into '-' in the expanded name.
    exif_reset_image(exif_image_record, ".", "photo.jpg");
    const std::int32_t row = exif_find_field_by_name("make");
    ASSERT_GE(row, 0);
    const exif_field_def& def = exif_field_def_at(row);
    const std::uint8_t raw[4] = {};
    ASSERT_EQ(exif_add_field(exif_image_record, static_cast<std::uint16_t>(def.group), 0, 0, def.tag, row, "Make",
                             "../../up", 0, def.data_type, 1, raw),
              EXIF_OK);
    MessageCapture capture;
    ASSERT_EQ(exif_extract_exi_file("photo.jpg", "photo.jpg", created), EXIF_OK);
    EXPECT_EQ(capture.out(), "EXIF fields extracted from photo.jpg into ..-..-up.exi\n");
    EXPECT_TRUE(fs::exists(scratch.path() / "..-..-up.exi"));
    // The expanded name stays a single component inside the scratch folder and never climbs to a
    // parent folder.
    EXPECT_FALSE(fs::exists(scratch.path().parent_path().parent_path() / "up.exi"));
}

TEST_F(ExiExtraction, AFailedWriteLeavesTheEarlierOutputAndNoOtherFile)
{
    scratch.write("photo.exi", "an earlier run's output");
    scratch.write("photo.jpg", kSoi + kApp13 + kScan);
    // The Photoshop segment as located claims more bytes than the file holds.
    exif_block_info located{};
    // The located block starts four bytes in, after the start-of-image marker and the APP13's own
    // marker. Its length of 5000 runs past the end of the file, so the copy fails partway through.
    located.app13_offset = 4;
    located.app13_length = 5000;
    exif_reset_image(exif_image_record, ".", "photo.jpg");
    MessageCapture capture;
    EXPECT_NE(exif_extract_exi_file("photo.jpg", "photo.jpg", created, &located), EXIF_OK);
    EXPECT_EQ(capture.out(), "");
    EXPECT_EQ(read_file(scratch.path() / "photo.exi"), "an earlier run's output");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(scratch.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // The earlier output is untouched and nothing else was left behind. The bytes are only placed
    // under the output name after every segment has been written.
    EXPECT_EQ(names, (std::vector<std::string>{"photo.exi", "photo.jpg"}));
}

// The real samples: the .exi holds the source's segments byte for byte, and a marker walk over
// it finds them again.
TEST_F(ExiExtraction, RealSamplesReadBack)
{
    const char* const samples[] = {
        "exiftool_Kodak.jpg",       "exiv2_smiley2.jpg", "exiv2_iptc-psAPP13-wIPTC1-psAPP13-wIPTC2.jpg",
        "exiftool_Canon.jpg",       "exiv2_Reagan.jpg",  "exiftool_IPTC.jpg",
        "exiftool_Minolta.mrw",     "exiv2_bug1062.jpg", "exifsamples_DSCN0010.jpg",
    };
    for (const char* sample : samples) {
        QUINDLE_REQUIRE_FIXTURE(path, sample);
        SCOPED_TRACE(sample);
        const std::string bytes = read_file(path);
        MessageCapture capture;
        // The sample is saved without an extension, so its type comes from its content. The output
        // is source.exi.
        ASSERT_EQ(extract("source", bytes), EXIF_OK);
        const std::string exi = read_file(scratch.path() / "source.exi");

        // The source's segments as the block finder locates them.
        MFILE* in = nullptr;
        exif_file_type type = EXIF_FILE_UNKNOWN;
        ASSERT_EQ(exif_open_image("source", "rb", &type, &in), EXIF_OK);
        exif_block_info src{};
        ASSERT_EQ(exif_find_blocks(in, type, &src), EXIF_OK);
        exif_close_file(in);

        MFILE* back = nullptr;
        exif_file_type back_type = EXIF_FILE_UNKNOWN;
        ASSERT_EQ(exif_open_image("source.exi", "rb", &back_type, &back), EXIF_OK);
        EXPECT_EQ(back_type, EXIF_FILE_JPEG);
        exif_block_info got{};
        // A marker walk over the .exi must locate the segments again, and the .exi is always
        // opened as a JPEG, even when the source was an MRW.
        ASSERT_EQ(exif_find_blocks(back, back_type, &got), EXIF_OK);
        exif_close_file(back);

        const auto slice = [](const std::string& s, std::int32_t offset, std::int32_t length) {
            return s.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
        };
        if (type == EXIF_FILE_JPEG) {
            EXPECT_EQ(slice(exi, got.app1_offset, got.app1_length), slice(bytes, src.app1_offset, src.app1_length));
        } else {
            // MRW: "Exif" 00 00 and the TTW block.
            EXPECT_EQ(got.app1_length, src.app1_length + 8);
            EXPECT_EQ(slice(exi, got.app1_offset + 2, 6), std::string("Exif\0\0", 6));
            EXPECT_EQ(slice(exi, got.app1_offset + 8, src.app1_length), slice(bytes, src.app1_offset, src.app1_length));
        }
        EXPECT_EQ(got.app2_offset > 0, src.app2_offset > 0);
        if (src.app2_offset > 0) {
            // Only the first FlashPix segment that the finder reports is compared byte for byte.
            EXPECT_EQ(slice(exi, got.app2_offset, got.app2_length), slice(bytes, src.app2_offset, src.app2_length));
        }
        EXPECT_EQ(slice(exi, got.app13_offset, got.app13_length), slice(bytes, src.app13_offset, src.app13_length));
        // Only whether an audio segment is present must match between source and .exi.
        EXPECT_EQ(got.audio_offset > 0, src.audio_offset > 0);
        EXPECT_EQ(exi.substr(exi.size() - 2), kSos);

        std::uint8_t* block = nullptr;
        std::int32_t length = 0;
        ASSERT_EQ(exif_extract_exi_memory("source", "source", &block, &length), EXIF_OK);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(block), static_cast<std::size_t>(length)), exi);
        exif_mfree(block, "EF");
    }
}

// The .exi of a JPEG is written from where the read found its segments: the file is not walked
// a second time, and what the .exi holds is what the listing showed.

// A Photoshop block holding one caption (2:120).
std::string photoshop_caption(const std::string& text)
{
    // The dataset length is written as a zero byte followed by one length byte, so this helper
    // only holds captions shorter than 256 bytes.
    const std::string dataset = std::string("\x1C\x02\x78\0", 4) + static_cast<char>(text.size()) + text;
    // The resource size is likewise three zero bytes and then one length byte. For example, "kept"
    // gives a 9-byte dataset and a 35-byte body, which is padded to 36; the segment length is then
    // 38.
    std::string body = std::string("Photoshop 3.0\0" "8BIM\x04\x04\0\0\0\0\0", 25) + static_cast<char>(dataset.size()) + dataset;
    // The padding keeps the segment body an even number of bytes.
    if (body.size() % 2 != 0)
        body += '\0';
    return segment(0xED, body);
}

// Reads the file as the lister does and extracts its .exi from the read's segment map.
exif_error read_and_extract(const quindle_test::ScratchDir& scratch, exif_created_list* created,
                            const std::string& name, const std::string& bytes)
{
    scratch.write(name, bytes);
    exif_image* image = nullptr;
    iptc_record_list* iptc = nullptr;
    exif_read_image_file(".", name.c_str(), nullptr, 0, &image, &iptc, 1);
    return exif_extract_exi_file(name.c_str(), name.c_str(), created, &image->blocks);
}

TEST_F(ExiExtraction, FromTheReadAFileThatEndsBeforeItsScanStillGivesItsSegments)
{
    const std::string bytes = kSoi + kApp1 + photoshop_caption("kept");
    {
        // Walked again, the file's missing start of scan is a read failure and nothing is written.
        MessageCapture messages;
        // Walked again by the block finder, the file ends before any start of scan, which is a
        // read failure.
        EXPECT_EQ(extract("cut.jpg", bytes), EXIF_ERR_END_OF_BUFFER);
        EXPECT_FALSE(fs::exists(scratch.path() / "cut.exi"));
    }
    MessageCapture messages;
    ASSERT_EQ(read_and_extract(scratch, created, "cut.jpg", bytes), EXIF_OK) << messages.err();
    // The read's map is enough to write the file, and the writer still appends a start of scan
    // that the source itself never had.
    EXPECT_EQ(read_file(scratch.path() / "cut.exi"), kSoi + kApp1 + photoshop_caption("kept") + kSos);
    EXPECT_EQ(messages.err(), "");
}

TEST_F(ExiExtraction, FromTheReadHoldsThePhotoshopBlockWhoseValuesTheListingShows)
{
    // Two Photoshop blocks, separated by a quantisation-table segment. The listing shows the
    // second block's caption, and the .exi must carry that same block.
    const std::string bytes = kSoi + kApp1 + photoshop_caption("first") + segment(0xDB, std::string(4, '\0')) +
                              photoshop_caption("second") + kSos;
    MessageCapture messages;
    ASSERT_EQ(read_and_extract(scratch, created, "two.jpg", bytes), EXIF_OK) << messages.err();
    EXPECT_EQ(std::string(iptc_get_value(iptc_find_field_by_id(0x0404, 2, 120))), "second");
    EXPECT_EQ(read_file(scratch.path() / "two.exi"), kSoi + kApp1 + photoshop_caption("second") + kSos);

    // Read back, the .exi lists the same caption.
    exif_image* image = nullptr;
    iptc_record_list* iptc = nullptr;
    exif_read_image_file(".", "two.exi", nullptr, 0, &image, &iptc, 1);
    EXPECT_EQ(std::string(iptc_get_value(iptc_find_field_by_id(0x0404, 2, 120))), "second");
    // The fixture's TearDown does not reset IPTC state, so this test clears the records it read
    // itself.
    iptc_reset("", "");
}

} // namespace
