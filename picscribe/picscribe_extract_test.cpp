// Thumbnail and audio extraction: the bytes, the names, and never a file lost.
#include "picscribe_digest_testing.h"
#include "picscribe_extract.h"
#include "picscribe_testing.h"

#include "exif_exi.h"
#include "exif_fields.h"
#include "exif_file.h"
#include "exif_fs.h"
#include "exif_image.h"
#include "exif_jpeg.h"
#include "exif_settings.h"
#include "exif_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using quindle_test::MessageCapture;
namespace fs = std::filesystem;

namespace {

// Drives the extraction functions directly in the test process, over small JPEGs built byte by
// byte and over sample images with recorded thumbnail digests. The Extraction fixture moves the
// working folder into a scratch folder, so relative output names land there, and keeps a
// created-file list for the thumbnail calls. Each test fills the shared image record through
// read_as, then either sets the thumbnail's offset and length or finds the FlashPix blocks itself.
// It then checks the status, the captured messages and the files in the folder. The helpers build
// JPEG segments, big- and little-endian integers, FPXR chunks and a WAVE file.
std::string read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The two length bytes count themselves plus the body, high byte first: a 6-byte body gives a
// length of 8, written as 0x00 0x08.
std::string segment(std::uint8_t marker, const std::string& body)
{
    const std::size_t length = body.size() + 2;
    std::string s{'\xFF', static_cast<char>(marker), static_cast<char>(length >> 8), static_cast<char>(length & 0xFF)};
    return s + body;
}

// Big-endian: be16(0x1234) gives the bytes 0x12 0x34, and be32 joins the high and low halves.
std::string be16(std::uint16_t v) { return {static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)}; }
std::string be32(std::uint32_t v) { return be16(static_cast<std::uint16_t>(v >> 16)) + be16(static_cast<std::uint16_t>(v)); }
// Little-endian, lowest byte first: le32(8000) gives 0x40 0x1F 0x00 0x00.
std::string le32(std::uint32_t v)
{
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF), static_cast<char>((v >> 16) & 0xFF),
            static_cast<char>(v >> 24)};
}

// A type-2 FPXR chunk of stream `index` at `stream_offset`; the first chunk carries the
// property-set header (byte-order mark, format, class id, one section) before its data.
std::string fpxr_chunk(std::uint16_t index, std::uint32_t stream_offset, const std::string& data)
{
    // The 7-byte header is followed by the stream index and the offset, both big-endian. The
    // offset places this chunk's data within its stream.
    std::string body = std::string("FPXR\0\0\x02", 7) + be16(index) + be32(stream_offset);
    if (stream_offset == 0)
        body += std::string("\xFE\xFF\0\0", 4) + le32(0x00020005) + std::string(16, '\x11') + le32(1);
    return segment(0xE2, body + data);
}

// The full path the record gives a file of the folder "pics".
std::string shown(const std::string& name) { return "pics" + std::string(1, EXIF_IMAGE_PATH_SEP) + name; }

const std::string kSoi("\xFF\xD8", 2);
// A 10-byte start-of-scan segment, 64 bytes of scan data and the end-of-image marker: 76 bytes in
// all.
const std::string kScan =
    segment(0xDA, std::string("\x01\x01\x00\x00\x3F\x00", 6)) + std::string(64, '\x12') + "\xFF\xD9";

// A small valid WAVE file: 8-bit mono PCM, 40 samples.
std::string wave_file()
{
    std::string samples;
    // The samples step by 9 over eight values, from 128 to 191, so each fits in one byte.
    for (int i = 0; i < 40; ++i)
        samples += static_cast<char>(128 + (i % 8) * 9);
    std::string fmt = std::string("\x01\0\x01\0", 4) + le32(8000) + le32(8000) + std::string("\x01\0\x08\0", 4);
    std::string body = "WAVE" + std::string("fmt ") + le32(16) + fmt + "data" + le32(40) + samples;
    // body is 4 + 4 + 4 + 16 + 4 + 4 + 40 = 76 bytes, and the RIFF header adds 8, giving the 84
    // that the audio test asserts.
    return "RIFF" + le32(static_cast<std::uint32_t>(body.size())) + body;
}

class Extraction : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The input list is shared state; clearing it keeps names added by an earlier test from
        // being refused here.
        exif_input_clear();
        // Outputs are written relative to the current folder, so the folder is remembered,
        // switched to scratch, and restored in TearDown.
        ASSERT_EQ(here.remember(), 0);
        ASSERT_EQ(exif_fs_chdir(scratch.path().string().c_str()), 0);
        created = exif_created_list_new(__LINE__);
        ASSERT_NE(created, nullptr);
    }
    void TearDown() override
    {
        // The shared image record is also reset, so a later test does not see this test's fields
        // or blocks.
        exif_created_list_free(created);
        exif_input_clear();
        here.go_back();
        exif_reset_image(image, "", "");
    }

    // The record as the reader leaves it for a file of the scratch folder.
    void read_as(const std::string& name)
    {
        // The record names the folder "pics", which only appears in messages (see shown());
        // file_size is measured from the scratch copy.
        ASSERT_EQ(exif_reset_image(image, "pics", name.c_str()), EXIF_OK);
        image.file_size = fs::file_size(scratch.path() / name);
    }
    void set_thumb_template(const std::string& text)
    {
        // The settings keep only a pointer and a length, so the text is held in a fixture member
        // that outlives the call.
        thumb_template = text;
        exif_settings_ptr->thumb_template = thumb_template.c_str();
        exif_settings_ptr->thumb_template_len = static_cast<std::int32_t>(thumb_template.size());
    }
    std::vector<std::string> files() const
    {
        std::vector<std::string> names;
        // Sorted so that tests can compare the whole folder against a fixed list.
        for (const auto& entry : fs::directory_iterator(scratch.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    picscribe_test::CleanRecords clean;
    quindle_test::ScratchDir scratch;
    exif_cwd_mark here;
    exif_created_list* created = nullptr;
    // A reference to the one shared record, not a copy: the extraction functions read whatever the
    // tests write into it.
    exif_image& image = exif_image_record;
    std::string thumb_template;
};

// Every thumbnail the peer extracts from the samples, byte for byte.
TEST_F(Extraction, ThumbnailsOfTheSamplesMatchThePeer)
{
    const fs::path dir = quindle_test::fixtures_dir();
    QUINDLE_ASSERT_FIXTURE(dir / "ref" / "thumbnails.tsv");
    std::ifstream table(dir / "ref" / "thumbnails.tsv");
    std::string line;
    std::getline(table, line); // column names
    int checked = 0;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string file;
        std::int64_t length = 0;
        std::string digest;
        std::int64_t offset = 0;
        // Each row gives the file, the thumbnail length, its SHA-256 hex digest and its offset, in
        // that order.
        fields >> file >> length >> digest >> offset;
        SCOPED_TRACE(file);
        // Samples are copied into scratch because outputs are written to the current folder.
        fs::copy_file(dir / "images" / file, scratch.path() / file, fs::copy_options::overwrite_existing);
        read_as(file);
        // The offset and length come from the table, not from parsing, so only the extraction
        // itself is tested.
        image.thumb_offset = offset;
        image.thumb_length = length;
        MessageCapture capture;
        ASSERT_EQ(lister_extract_thumbnail(&image, created), EXIF_OK) << capture.err();
        const std::string thumb_name = fs::path(file).stem().string() + "-th.jpg";
        EXPECT_EQ(capture.out(), "Thumbnail extracted from " + shown(file) + " into " + thumb_name + "\n");
        const std::string thumb = read_file(scratch.path() / thumb_name);
        EXPECT_EQ(static_cast<std::int64_t>(thumb.size()), length);
        EXPECT_EQ(picscribe_test::sha256_hex(thumb), digest);
        // A successful thumbnail is added to created under its name relative to the current
        // folder.
        EXPECT_EQ(exif_created_list_has(created, thumb_name.c_str()), 1);
        ++checked;
    }
    // Makes sure an empty table cannot pass without checking anything.
    EXPECT_GT(checked, 0);
}

TEST_F(Extraction, ThumbnailLocationsThatAreNoThumbnail)
{
    // photo.jpg is 2 + 76 + 100 = 178 bytes; the range cases are measured against this size.
    scratch.write("photo.jpg", kSoi + kScan + std::string(100, 'x'));
    struct Case {
        const char* what;
        std::int64_t offset;
        std::int64_t length;
        exif_error status;
        std::string err;
    };
    const std::string range_error = "Error: Can't extract thumbnail from photo.jpg: " +
                                    std::string(exif_strerror(EXIF_ERR_END_OF_BUFFER)) + "\n";
    const std::string none = "Warning: File " + shown("photo.jpg") + " does not contain a thumbnail image\n";
    // An offset of 0, or a zero or negative length, counts as no thumbnail. A range that reaches
    // past 178 bytes, starts past the end or starts before 0 is a range error. In the last case
    // offset plus length would overflow int64_t, and the expected status is still the range error.
    const Case cases[] = {
        {"no offset", 0, 100, EXIF_ERR_NO_THUMBNAIL, none},
        {"empty (Photoshop's IFD1)", 20, 0, EXIF_ERR_NO_THUMBNAIL, none},
        {"negative length", 20, -5, EXIF_ERR_NO_THUMBNAIL, none},
        {"past the end", 20, 1000, EXIF_ERR_END_OF_BUFFER, range_error},
        {"starts at the end", 180, 1, EXIF_ERR_END_OF_BUFFER, range_error},
        {"negative offset", -4, 10, EXIF_ERR_END_OF_BUFFER, range_error},
        {"sum past 64 bits of sense", 20, INT64_MAX - 10, EXIF_ERR_END_OF_BUFFER, range_error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        read_as("photo.jpg");
        image.thumb_offset = c.offset;
        image.thumb_length = c.length;
        MessageCapture capture;
        EXPECT_EQ(lister_extract_thumbnail(&image, created), c.status);
        EXPECT_EQ(capture.err(), c.err);
        EXPECT_EQ(capture.out(), "");
        // After each case the folder holds only the input: a failed extraction creates no file.
        EXPECT_EQ(files(), std::vector<std::string>{"photo.jpg"});
    }
    // Warnings go with /q.
    exif_settings_ptr->no_warnings = 1;
    // With /q set the same no-thumbnail status comes back, but stderr stays empty.
    read_as("photo.jpg");
    MessageCapture capture;
    EXPECT_EQ(lister_extract_thumbnail(&image, created), EXIF_ERR_NO_THUMBNAIL);
    EXPECT_EQ(capture.err(), "");
}

TEST_F(Extraction, OutputNamesNeverReplaceAnInputNorLeaveTheFolder)
{
    const std::string source = kSoi + kScan + std::string(100, 'x');
    scratch.write("photo.jpg", source);
    scratch.write("other.jpg", "another input");
    fs::create_directory(scratch.path() / "adir");
    // other.jpg is registered as an input of the run, so its name is protected like the image's
    // own.
    exif_input_add("other.jpg");
    struct Case {
        const char* what;
        std::string templ;
        std::string shown;
        std::string reason;
    };
    // The overlong template is shown cut to EXIF_PATH_MAX − 1 characters, and the reason is
    // strerror's ENAMETOOLONG text.
    const Case cases[] = {
        {"the image itself", "[file-name]", "photo.jpg", "would overwrite an input file"},
        {"another input of the run", "other.jpg", "other.jpg", "would overwrite an input file"},
        {"a directory", "adir", "adir", "not a regular file"},
        {"too long", std::string(EXIF_PATH_MAX + 1, 'n'), std::string(EXIF_PATH_MAX - 1, 'n'),
         std::strerror(ENAMETOOLONG)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_thumb_template(c.templ);
        read_as("photo.jpg");
        // A range inside photo.jpg's bytes, so only the output name can make the call fail.
        image.thumb_offset = 2;
        image.thumb_length = 10;
        MessageCapture capture;
        EXPECT_EQ(lister_extract_thumbnail(&image, created), EXIF_ERR_OPEN);
        EXPECT_EQ(capture.err(), "Error: Can't create thumbnail file " + c.shown + ": " + c.reason + "\n");
        EXPECT_EQ(capture.out(), "");
    }
    EXPECT_EQ(read_file(scratch.path() / "photo.jpg"), source);
    EXPECT_EQ(read_file(scratch.path() / "other.jpg"), "another input");
    // None of the failed calls added a name to created.
    EXPECT_EQ(created->count, 0);

    // Values that look like paths stay names in the current folder; the template's own text
    // (here none) is the only way to name another folder.
    set_thumb_template("[make]-th.jpg");
    const std::int32_t row = exif_find_field_by_name("make");
    ASSERT_GE(row, 0);
    const exif_field_def& def = exif_field_def_at(row);
    const std::uint8_t raw[4] = {};
    // Either kind of slash becomes '-', and a value of just ".." becomes "--", so the output never
    // leaves the current folder. "../../up" keeps its dots but loses its slashes.
    for (const char* make : {"../../up", "..", "a/b\\c"}) {
        read_as("photo.jpg");
        ASSERT_EQ(exif_add_field(image, static_cast<std::uint16_t>(def.group), 0, 0, def.tag, row, "Make", make, 0,
                                 def.data_type, 1, raw),
                  EXIF_OK);
        image.thumb_offset = 2;
        image.thumb_length = 10;
        MessageCapture capture;
        EXPECT_EQ(lister_extract_thumbnail(&image, created), EXIF_OK) << capture.err();
    }
    EXPECT_EQ(files(), (std::vector<std::string>{"---th.jpg", "..-..-up-th.jpg", "a-b-c-th.jpg", "adir", "other.jpg",
                                                 "photo.jpg"}));
    // ---th.jpg came from the ".." make; its bytes are the 10 bytes from offset 2 set before each
    // call.
    EXPECT_EQ(read_file(scratch.path() / "---th.jpg"), source.substr(2, 10));
}

TEST_F(Extraction, AnEarlierOutputIsReplaced)
{
    scratch.write("a.jpg", kSoi + std::string(50, 'a') + kScan);
    scratch.write("a-th.jpg", "an older and much longer thumbnail file than the new one");
    read_as("a.jpg");
    // kSoi is 2 bytes long, so offset 4 lands inside the run of 'a's.
    image.thumb_offset = 4;
    image.thumb_length = 6;
    MessageCapture capture;
    ASSERT_EQ(lister_extract_thumbnail(&image, created), EXIF_OK);
    // Exactly 6 bytes remain: the longer old file leaves no tail, so it was truncated or replaced
    // rather than partly overwritten.
    EXPECT_EQ(read_file(scratch.path() / "a-th.jpg"), std::string(6, 'a'));
}

TEST_F(Extraction, WaveFromFlashPixChunks)
{
    const std::string wave = wave_file();
    ASSERT_EQ(wave.size(), 84u);
    // Stream 3's WAVE is split at 30 and 60 across three chunks. Between them sit another stream's
    // chunk, an empty chunk, a 12-byte FPXR segment and an ICC segment. The output must still be
    // the 84 bytes in order.
    const std::string jpeg = kSoi + segment(0xE1, std::string("Exif\0\0", 6)) +
                             segment(0xE2, std::string("FPXR\0\0\x01\0\x01", 9) + "contents list") +
                             fpxr_chunk(3, 0, wave.substr(0, 30)) +
                             fpxr_chunk(4, 30, "another stream's bytes") +
                             fpxr_chunk(3, 30, wave.substr(30, 30)) +
                             fpxr_chunk(3, 60, "") +                                       // L = 15: empty
                             segment(0xE2, std::string("FPXR\0\0\x02\0\x03\0", 10)) +      // 12 bytes
                             segment(0xE2, std::string("ICC_PROFILE\0\x01\x01", 14)) +
                             fpxr_chunk(3, 60, wave.substr(60)) + kScan;
    scratch.write("voice.jpg", jpeg);
    read_as("voice.jpg");
    {
        MFILE* in = nullptr;
        exif_file_type type = EXIF_FILE_UNKNOWN;
        ASSERT_EQ(exif_open_image("voice.jpg", "rb", &type, &in), EXIF_OK);
        // The blocks are located here, as the reader would do, so that image.blocks holds the
        // FlashPix audio location.
        ASSERT_EQ(exif_find_blocks(in, type, &image.blocks), EXIF_OK);
        exif_close_file(in);
    }
    ASSERT_GT(image.blocks.audio_offset, 0);
    MessageCapture capture;
    ASSERT_EQ(lister_extract_audio(&image), EXIF_OK) << capture.err();
    EXPECT_EQ(capture.out(), "Audio stream extracted from " + shown("voice.jpg") + " into voice.wav\n");
    EXPECT_EQ(read_file(scratch.path() / "voice.wav"), wave);
    // Audio extraction takes no created list, so voice.wav is not recorded there.
    EXPECT_EQ(exif_created_list_has(created, "voice.wav"), 0);

    // Never over an input, and no audio is a warning.
    exif_settings_ptr->audio_template = "[file-name]";
    exif_settings_ptr->audio_template_len = 11;
    capture.clear();
    EXPECT_EQ(lister_extract_audio(&image), EXIF_ERR_OPEN);
    EXPECT_EQ(capture.err(), "Error: Can't create audio file voice.jpg: would overwrite an input file\n");
    EXPECT_EQ(read_file(scratch.path() / "voice.jpg"), jpeg);
    // Clearing the blocks removes the audio location, so the next call finds no audio.
    image.blocks = exif_block_info{};
    capture.clear();
    EXPECT_EQ(lister_extract_audio(&image), EXIF_ERR_NO_AUDIO);
    EXPECT_EQ(capture.err(), "Warning: File " + shown("voice.jpg") + " does not contain FlashPix Audio data\n");
}

TEST_F(Extraction, AFailedCopyLeavesNoFile)
{
    // The stream claims a chunk that the file no longer holds.
    const std::string wave = wave_file();
    // The first chunk carries the first 40 WAVE bytes and the second the remaining 44. Cutting 20
    // bytes off the file leaves the second chunk short.
    std::string jpeg = kSoi + fpxr_chunk(1, 0, wave.substr(0, 40)) + fpxr_chunk(1, 40, wave.substr(40));
    scratch.write("cut.jpg", jpeg.substr(0, jpeg.size() - 20));
    scratch.write("cut.wav", "an earlier run's output");
    read_as("cut.jpg");
    MFILE* in = nullptr;
    exif_file_type type = EXIF_FILE_UNKNOWN;
    ASSERT_EQ(exif_open_image("cut.jpg", "rb", &type, &in), EXIF_OK);
    // Its status is not checked: the cut file may be reported as short, but the audio location
    // must still be found, as asserted next.
    exif_find_blocks(in, type, &image.blocks);
    exif_close_file(in);
    ASSERT_GT(image.blocks.audio_offset, 0);
    MessageCapture capture;
    EXPECT_NE(lister_extract_audio(&image), EXIF_OK);
    EXPECT_NE(capture.err().find("Error: Can't extract complete audio stream from cut.jpg: "), std::string::npos)
        << capture.err();
    EXPECT_EQ(capture.out(), "");
    // Nothing half-written is left, and the earlier output is as it was.
    EXPECT_EQ(files(), (std::vector<std::string>{"cut.jpg", "cut.wav"}));
    EXPECT_EQ(read_file(scratch.path() / "cut.wav"), "an earlier run's output");
}

} // namespace
