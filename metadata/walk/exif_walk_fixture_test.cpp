// The walker over the EXIF data of real sample files, compared with a peer reader's readings.
// The TIFF header is found here by a plain segment scan; the library's own finder has its tests.
#include "exif_walk.h"

#include "exif_buf.h"
#include "exif_image.h"
#include "exif_memfile.h"
#include "exif_settings.h"
#include "exif_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes read_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string read_text(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Position of the TIFF header: a TIFF file's start, or the body of a JPEG's "Exif" APP1; -1 when none.
std::int64_t tiff_start(const Bytes& b, bool* jpeg)
{
    *jpeg = false;
    // A TIFF file begins "II" with 42 in its low byte at index 2, or "MM" with 42 at index 3, so
    // the header sits at offset 0; any other non-JPEG input yields -1.
    if (b.size() >= 4 && ((b[0] == 'I' && b[1] == 'I' && b[2] == 42) || (b[0] == 'M' && b[1] == 'M' && b[3] == 42)))
        return 0;
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8)
        return -1;
    *jpeg = true;
    std::size_t at = 2;
    // Segments are followed only while each begins with a 0xFF marker and the loop stops at
    // start-of-scan (0xDA), because coded image data follows that marker and has no segment
    // lengths.
    while (at + 4 <= b.size() && b[at] == 0xFF && b[at + 1] != 0xDA) {
        // The big-endian segment length counts its own two bytes but not the two marker bytes, so
        // the step below is 2 + length; an APP0 at 2 with length 16 moves the scan to 20.
        const std::size_t length = static_cast<std::size_t>(b[at + 2]) << 8 | b[at + 3];
        // A length below 2 cannot even cover the length field itself, so the scan gives up.
        if (length < 2)
            return -1;
        // The APP1 body starts with "Exif" and two zero bytes at at+4..at+9, so the TIFF header
        // begins at at+10.
        if (b[at + 1] == 0xE1 && at + 10 <= b.size() && std::equal(b.begin() + static_cast<std::ptrdiff_t>(at) + 4,
                                                                   b.begin() + static_cast<std::ptrdiff_t>(at) + 10,
                                                                   "Exif\0\0"))
            return static_cast<std::int64_t>(at + 10);
        at += 2 + length;
    }
    return -1;
}

// The peer's value of "Group:Tag" as text: a JSON string or number; empty when absent.
std::string ref_value(const std::string& json, const std::string& key)
{
    // This matches only the peer's layout of a quoted key, a colon and one space; a key not
    // written that way reads as absent.
    const std::string quoted = "\"" + key + "\": ";
    const std::size_t at = json.find(quoted);
    if (at == std::string::npos)
        return {};
    std::size_t p = at + quoted.size();
    // A quoted value runs to the next quote; otherwise the value is a bare number ending at a
    // comma, newline or closing brace.
    if (json[p] == '"') {
        const std::size_t end = json.find('"', p + 1);
        return json.substr(p + 1, end - p - 1);
    }
    const std::size_t end = json.find_first_of(",\n}", p);
    return json.substr(p, end - p);
}

// Our exposure-time text ("1/125", "2.0") as a number.
double exposure_seconds(const std::string& text)
{
    // rfind with position 0 is a starts-with test: "1/125" gives 1/125 = 0.008, while "2.0" falls
    // through to give 2.
    if (text.rfind("1/", 0) == 0)
        return 1.0 / std::strtod(text.c_str() + 2, nullptr);
    return std::strtod(text.c_str(), nullptr);
}

struct Thumb {
    std::int64_t length = 0;
    std::int64_t offset = 0;
};

// Each TSV row is file, length, hash, offset; the hash column is read only to reach the offset. A
// file with no row gets a zero length, which the test treats as no thumbnail to compare.
Thumb ref_thumbnail(const std::string& tsv, const std::string& name)
{
    std::istringstream lines(tsv);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream cols(line);
        std::string file, length, sha, offset;
        if (std::getline(cols, file, '\t') && file == name && std::getline(cols, length, '\t') &&
            std::getline(cols, sha, '\t') && std::getline(cols, offset, '\t'))
            return {std::atoll(length.c_str()), std::atoll(offset.c_str())};
    }
    return {};
}

// Linear scan returning the first field that matches both tag and group, or null when none does.
const exif_field* find(const exif_image& image, std::int32_t tag, exif_group group)
{
    for (std::uint32_t i = 0; i < image.field_count; ++i)
        if (image.fields[i].tag == tag && image.fields[i].group == group)
            return &image.fields[i];
    return nullptr;
}

TEST(WalkFixtures, RealFilesAgreeWithThePeerReadings)
{
    const std::filesystem::path dir = quindle_test::fixtures_dir();
    QUINDLE_ASSERT_FIXTURE(dir / "images");
    QUINDLE_ASSERT_FIXTURE(dir / "ref" / "thumbnails.tsv");
    // Settings are reset and messages captured so the walk's output depends only on the file and
    // stays off the console.
    quindle_test::reset_settings();
    quindle_test::MessageCapture messages;
    const std::string thumbs = read_text(dir / "ref" / "thumbnails.tsv");
    // One image record is reused for every file and reset before each walk.
    auto image = std::make_unique<exif_image>();
    int walked = 0;

    for (const auto& entry : std::filesystem::directory_iterator(dir / "images")) {
        const std::string name = entry.path().filename().string();
        const Bytes bytes = read_file(entry.path());
        bool jpeg = false;
        const std::int64_t start = tiff_start(bytes, &jpeg);
        // Files without a header, or with fewer than 8 bytes after it for the header plus the
        // first directory offset, are skipped and not counted.
        if (start < 0 || static_cast<std::size_t>(start) + 8 > bytes.size())
            continue;
        SCOPED_TRACE(name);
        exif_reset_image(*image, "", name.c_str());
        // The copy begins at the TIFF header, so directory offsets, which count from the header,
        // index held directly.
        Bytes held(bytes.begin() + start, bytes.end());
        exif_buf buf;
        exif_buf_init(&buf, nullptr, held.data(), static_cast<std::int32_t>(held.size()), start);
        buf.file_type = jpeg ? EXIF_FILE_JPEG : EXIF_FILE_TIFF;
        buf.big_endian = held[0] == 'M' ? 1 : 0;
        // A copy reads the first directory's offset from bytes 4..7, leaving buf's cursor where
        // the walk expects it.
        exif_buf first = buf;
        const std::uint32_t ifd0 = exif_buf_get32((exif_buf_skip(&first, 4), &first));
        const exif_error status = exif_read_ifd_chain(&buf, ifd0, EXIF_PARENT_IFD0, 0, 0, image.get());
        ++walked;
        // A full record still counts as a finished walk.
        EXPECT_TRUE(status == EXIF_OK || status == EXIF_ERR_TOO_MANY_FIELDS) << status;

        const std::filesystem::path reading = dir / "ref" / (name + ".exiftool.json");
        if (!quindle_test::expect_fixture(reading))
            continue;
        const std::string json = read_text(reading);
        const struct {
            const char* key;
            std::int32_t tag;
            exif_group group;
        } texts[] = {{"IFD0:Make", 0x010F, 0}, {"IFD0:Model", 0x0110, 0}, {"ExifIFD:DateTimeOriginal", 0x9003, 2}};
        for (const auto& t : texts) {
            const std::string want = ref_value(json, t.key);
            const exif_field* f = find(*image, t.tag, t.group);
            // Absent on both sides passes; absent on only one side fails.
            if (want.empty() || f == nullptr) {
                EXPECT_EQ(want.empty(), f == nullptr) << t.key;
                continue;
            }
            std::string got = f->value;
            // If the value is all blanks, find_last_not_of gives npos, npos + 1 wraps to 0, and
            // the whole text is erased.
            got.erase(got.find_last_not_of(' ') + 1); // the peer drops trailing blanks
            EXPECT_EQ(got, want) << t.key;
        }
        if (const exif_field* f = find(*image, 0x829D, 2); f != nullptr && !ref_value(json, "ExifIFD:FNumber").empty()) {
            // The 0.051 tolerance allows the peer's value and ours to differ by a rounding step in
            // the first decimal.
            EXPECT_NEAR(std::strtod(f->value, nullptr), std::strtod(ref_value(json, "ExifIFD:FNumber").c_str(), nullptr),
                        0.051);
        }
        if (const exif_field* f = find(*image, 0x829A, 2);
            f != nullptr && !ref_value(json, "ExifIFD:ExposureTime").empty()) {
            const double want = std::strtod(ref_value(json, "ExifIFD:ExposureTime").c_str(), nullptr);
            // The tolerance is 2% plus 0.051: for 1/125 s, want is 0.008 and the allowed gap is
            // 0.00016 + 0.051.
            EXPECT_NEAR(exposure_seconds(f->value), want, want * 0.02 + 0.051) << f->value;
        }
        const Thumb thumb = ref_thumbnail(thumbs, name);
        if (thumb.length != 0) {
            EXPECT_EQ(image->thumb_length, thumb.length);
            EXPECT_EQ(image->thumb_offset, thumb.offset);
        }
    }
    // At least 11 files must have had a TIFF header, so an emptied image folder cannot pass
    // silently.
    EXPECT_GT(walked, 10);
}

// A Canon note that an editor copied unchanged (little-endian) into a big-endian file and moved
// by 62 bytes, its footer telling where it was: read in its own order, its values where the
// footer puts them, as the peer reads them.
TEST(WalkFixtures, CanonNoteInTheOtherByteOrderReadsAsThePeerReadsIt)
{
    const std::filesystem::path dir = quindle_test::fixtures_dir();
    const std::string name = "exifsamples_tests_28-hex_value.jpg";
    const std::filesystem::path path = dir / "camera" / "images" / name;
    const std::filesystem::path reading = dir / "camera" / "ref" / (name + ".exiftool.print.json");
    QUINDLE_ASSERT_FIXTURE(path);
    QUINDLE_ASSERT_FIXTURE(reading);
    const std::string json = read_text(reading);
    quindle_test::reset_settings();
    quindle_test::MessageCapture messages;
    const Bytes bytes = read_file(path);
    bool jpeg = false;
    const std::int64_t start = tiff_start(bytes, &jpeg);
    // A positive start means the header was found inside a JPEG, not at offset 0.
    ASSERT_GT(start, 0);
    Bytes held(bytes.begin() + start, bytes.end());
    // The file itself is big-endian, unlike the little-endian note it carries.
    ASSERT_EQ(held[0], 'M');
    auto image = std::make_unique<exif_image>();
    exif_reset_image(*image, "", name.c_str());
    exif_buf buf;
    exif_buf_init(&buf, nullptr, held.data(), static_cast<std::int32_t>(held.size()), start);
    buf.file_type = EXIF_FILE_JPEG;
    buf.big_endian = 1;
    exif_buf first = buf;
    exif_buf_skip(&first, 4);
    // Unlike the broad test, only a plain success is accepted here, and no error message may be
    // printed.
    ASSERT_EQ(exif_read_ifd_chain(&buf, exif_buf_get32(&first), EXIF_PARENT_IFD0, 0, 0, image.get()), EXIF_OK);
    EXPECT_EQ(messages.err(), "");

    // Array items are keyed tag | item << 16.
    const struct {
        const char* key;
        std::int32_t tag;
    } values[] = {
        {"Canon:CanonImageType", 0x0006}, {"Canon:CanonFirmwareVersion", 0x0007}, {"Canon:FileNumber", 0x0008},
        {"Canon:MacroMode", 0x00010001},  {"Canon:SelfTimer", 0x00020001},        {"Canon:Quality", 0x00030001},
        {"Canon:FocusMode", 0x00070001},  {"Canon:EasyMode", 0x000B0001},         {"Canon:WhiteBalance", 0x00070004},
    };
    for (const auto& v : values) {
        const exif_field* f = find(*image, v.tag, EXIF_GROUP_CANON);
        ASSERT_NE(f, nullptr) << v.key;
        EXPECT_EQ(f->value, ref_value(json, v.key)) << v.key;
    }
    // Every entry of the note's directory (17 in its own order) is read.
    std::uint32_t entries = 0;
    for (std::uint32_t i = 0; i < image->field_count; ++i)
        entries += image->fields[i].group == EXIF_GROUP_CANON && image->fields[i].tag <= 0xFFFF ? 1 : 0;
    EXPECT_EQ(entries, 17u);
}

} // namespace

namespace {

// Hostile variants of the real files: random bytes of the EXIF data changed. Every walk ends
// with a status; the sanitizer build checks that no byte outside the data is touched.
TEST(WalkFixtures, MutatedFilesWalkCleanly)
{
    const std::filesystem::path dir = quindle_test::fixtures_dir();
    QUINDLE_ASSERT_FIXTURE(dir / "images");
    quindle_test::reset_settings();
    quindle_test::MessageCapture messages;
    auto image = std::make_unique<exif_image>();
    std::mt19937 random(20261212);
    for (const auto& entry : std::filesystem::directory_iterator(dir / "images")) {
        const std::string name = entry.path().filename().string();
        const Bytes bytes = read_file(entry.path());
        bool jpeg = false;
        const std::int64_t start = tiff_start(bytes, &jpeg);
        if (start < 0 || static_cast<std::size_t>(start) + 8 > bytes.size())
            continue;
        SCOPED_TRACE(name);
        // Each copy is capped at 0x10000 bytes from the header; since at least 8 bytes remain,
        // held.size() - 1 below is never negative.
        const Bytes original(bytes.begin() + start, bytes.begin() + std::min<std::int64_t>(start + 0x10000, static_cast<std::int64_t>(bytes.size())));
        for (int round = 0; round < 60; ++round) {
            Bytes held = original;
            std::uniform_int_distribution<std::size_t> at(0, held.size() - 1);
            // Rounds cycle through 1 to 8 changed bytes: round 0 changes one, round 7 eight, round
            // 8 one again.
            const int changes = 1 + round % 8;
            for (int i = 0; i < changes; ++i)
                held[at(random)] = static_cast<std::uint8_t>(random());
            exif_reset_image(*image, "", name.c_str());
            // Odd rounds read through a file handle with a small window, so that far offsets reload.
            MFILE* file = round % 2 != 0 ? mfopen_memfile(held.data(), static_cast<std::int32_t>(held.size()),
                                                          static_cast<std::int32_t>(held.size()))
                                         : nullptr;
            // A 1024-byte window holds the first part of the memory file; reads beyond it must go
            // back to the handle.
            Bytes window(file != nullptr ? 1024 : 0);
            exif_buf buf;
            if (file != nullptr) {
                const auto got = static_cast<std::int32_t>(mfread(window.data(), 1, window.size(), file));
                // The base offset is 0 because the memory file holds only the copy starting at the
                // header.
                exif_buf_init(&buf, file, window.data(), got, 0);
                // The length is set to the window's capacity rather than to the count that was
                // read.
                buf.length = static_cast<std::int32_t>(window.size());
            } else {
                exif_buf_init(&buf, nullptr, held.data(), static_cast<std::int32_t>(held.size()), start);
            }
            buf.file_type = jpeg ? EXIF_FILE_JPEG : EXIF_FILE_TIFF;
            // A mutated first byte that is not 'M' makes the walk little-endian.
            buf.big_endian = held[0] == 'M' ? 1 : 0;
            exif_buf first = buf;
            exif_buf_skip(&first, 4);
            const exif_error status = exif_read_ifd_chain(&buf, exif_buf_get32(&first), EXIF_PARENT_IFD0, 0, 0, image.get());
            EXPECT_TRUE(status == EXIF_OK || status == EXIF_ERR_TOO_MANY_FIELDS) << status;
            // Even with corrupted counts and offsets, the record never grows past its fixed limit.
            EXPECT_LE(image->field_count, EXIF_MAX_FIELDS);
            // The memory file is closed each round, since a new one is opened for every odd round.
            if (file != nullptr)
                mfclose(file);
        }
    }
}

} // namespace
