/*
 * Exercises how metadata segments are located and copied. exif_find_blocks walks either a JPEG's
 * marker segments or an MRW file's named blocks, and it fills an exif_block_info with offset and
 * length pairs for APP1, the FPXR chunks in APP2, the APP13 Photoshop run and the start of a WAVE
 * audio stream. Each test builds its bytes with the Jpeg, fpxr, property_set and Mrw helpers and
 * wraps them in a MemFile memory handle. It then compares the located offsets with the positions
 * the builders returned, which are those of each segment's length field. The copy functions move
 * the located bytes into a sink MemFile, and the tests check what written() returns.
 */
#include "exif_jpeg.h"

#include "exif_jpeg_testing.h"
#include "exif_testing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace quindle_test;
using namespace std::string_literals;

namespace {

// Shared by every test here; reset_settings runs both before and after each test, so every test
// starts from the same settings.
class Segments : public ::testing::Test {
protected:
    void SetUp() override { reset_settings(); }
    void TearDown() override { reset_settings(); }
};

// A 34-byte APP1 body: the 6-byte Exif header, an 8-byte big-endian TIFF header and 20 filler
// bytes. Its segment's length field reads 36.
const std::string kExifBody = "Exif\0\0"s + "MM\0\x2A\0\0\0\x08"s + std::string(20, 'e');
// 14 bytes, the terminating zero included; in the tests below, APP13 bodies that begin with it are
// treated as Photoshop blocks.
const std::string kPhotoshop = "Photoshop 3.0\0"s;
// 16 bytes that follow kPhotoshop only in a run's first segment; continuation segments below start
// their text right after the header instead.
const std::string kResource = "8BIM\x04\x04\0\0\0\0\0\x04"s + "\x1C\x02\x00\x00"s;

// Runs exif_find_blocks over a memory copy of bytes and fills blocks in place; the type defaults
// to JPEG.
exif_error find(const std::string& bytes, exif_block_info* blocks, exif_file_type type = EXIF_FILE_JPEG)
{
    MemFile file(bytes);
    return exif_find_blocks(file.handle, type, blocks);
}

// The audio header of a first chunk: property set, then the WAVE file's start.
std::string first_audio_chunk(const std::string& wave) { return property_set() + wave; }

} // namespace

TEST_F(Segments, FindsApp1App2App13AndStopsOnceAllAreKnown)
{
    Jpeg jpeg;
    jpeg.segment(0xFFE0, "JFIF\0\x01\x02"s);
    const std::int32_t app1 = jpeg.segment(0xFFE1, kExifBody);
    const std::int32_t app2 = jpeg.segment(0xFFE2, fpxr(1, 0, 0, "contents"));
    // The body is 14 bytes, so the located length is 16.
    const std::int32_t app13 = jpeg.segment(0xFFED, "no header here");
    // Past this point the walk has all three: a later APP13 would otherwise replace the first.
    jpeg.segment(0xFFED, "another one");
    jpeg.scan();

    // Non-zero presets show which fields the walk resets: the APP5 pair survives, while
    // audio_offset goes back to 0.
    exif_block_info blocks{};
    blocks.app5_offset = 77;
    blocks.app5_length = 5;
    blocks.audio_offset = 99;
    ASSERT_EQ(find(jpeg.bytes, &blocks), EXIF_OK);
    EXPECT_EQ(blocks.app1_offset, app1);
    // Lengths count the 2-byte length field as well: a 34-byte body gives 36.
    EXPECT_EQ(blocks.app1_length, static_cast<std::int32_t>(kExifBody.size() + 2));
    EXPECT_EQ(blocks.app2_offset, app2);
    EXPECT_EQ(blocks.app13_offset, app13);
    EXPECT_EQ(blocks.app13_length, 16);
    // The APP5 pair is the APP walk's; everything else is cleared.
    EXPECT_EQ(blocks.app5_offset, 77);
    EXPECT_EQ(blocks.app5_length, 5);
    EXPECT_EQ(blocks.audio_offset, 0);
}

TEST_F(Segments, NoMetadataSegmentsGivesNoExif)
{
    Jpeg jpeg;
    // A non-APP segment only, so the walk meets no APP1, no FPXR APP2 and no APP13 before the
    // scan.
    jpeg.segment(0xFFC0, "\x08\x00\x10\x00\x20\x03"s + std::string(9, '\0'));
    jpeg.scan();
    exif_block_info blocks{};
    EXPECT_EQ(find(jpeg.bytes, &blocks), EXIF_ERR_NO_EXIF);
    EXPECT_EQ(blocks.app1_offset, 0);
}

TEST_F(Segments, OnlyJpegAndMrwHaveBlocks)
{
    exif_block_info blocks{};
    // Even with a TIFF-style start, each of these types is refused with EXIF_ERR_NOT_RECOGNISED;
    // streaming type names the case that fails.
    for (exif_file_type type : {EXIF_FILE_TIFF, EXIF_FILE_RAF, EXIF_FILE_CRW, EXIF_FILE_EPS_DOS, EXIF_FILE_UNKNOWN})
        EXPECT_EQ(find("II*\0"s + std::string(60, '\0'), &blocks, type), EXIF_ERR_NOT_RECOGNISED) << type;
}

TEST_F(Segments, App2RunSpansEveryFpxrSegment)
{
    Jpeg jpeg;
    // 12 bytes cannot hold an FPXR header: not counted.
    jpeg.segment(0xFFE2, "FPXR\0\0\x02\0\0\0"s);
    const std::int32_t first = jpeg.segment(0xFFE2, fpxr(1, 0, 0, "toc"));
    jpeg.segment(0xFFE2, "ICC_PROFILE\0"s + std::string(20, 'i'));
    jpeg.segment(0xFFE2, fpxr(2, 3, 0x10, std::string(40, 'd')));
    jpeg.segment(0xFFE2, fpxr(2, 3, 0x38, std::string(7, 'd')));
    jpeg.scan();
    exif_block_info blocks{};
    ASSERT_EQ(find(jpeg.bytes, &blocks), EXIF_OK);
    EXPECT_EQ(blocks.app2_offset, first);
    // Each FPXR length value is its 13-byte header plus its data plus 2 for the length field: 18,
    // 55 and 22.
    const std::int32_t l1 = 15 + 3, l2 = 15 + 40, l3 = 15 + 7;
    // The first FPXR counts from its length field and later ones add their 2 marker bytes, while
    // the ICC segment between them adds nothing: 18 + 57 + 24 = 99, not the 135 a contiguous span
    // would give.
    EXPECT_EQ(blocks.app2_length, l1 + (l2 + 2) + (l3 + 2));
    // No chunk here starts a WAVE stream, so no audio is located.
    EXPECT_EQ(blocks.audio_offset, 0);
}

TEST_F(Segments, AudioIsTheDataAfterThePropertySetOfAWaveStream)
{
    Jpeg jpeg;
    // A first chunk (stream offset 0) whose data after the property set does not start a WAVE file
    // is passed over; the walk goes on to index 4.
    jpeg.segment(0xFFE2, fpxr(2, 1, 0, first_audio_chunk("not a wave file at all")));
    const std::int32_t app2 = jpeg.segment(0xFFE2, fpxr(2, 4, 0, first_audio_chunk(wave_start(40) + "abcd")));
    const std::int32_t next = jpeg.pos();
    jpeg.segment(0xFFE2, fpxr(2, 4, 16, "efgh"));
    jpeg.scan();
    exif_block_info blocks{};
    ASSERT_EQ(find(jpeg.bytes, &blocks), EXIF_OK);
    EXPECT_EQ(blocks.audio_index, 4);
    // The offset adds 2 for the length field, 13 for the FPXR header and 28 for the property set,
    // which lands on "RIFF", as the last check confirms.
    EXPECT_EQ(blocks.audio_offset, app2 + 2 + 13 + 28);
    // The 16-byte WAVE start plus "abcd" gives the 20 audio bytes held in this segment.
    EXPECT_EQ(blocks.audio_length, 20);
    // audio_next is the position of the following segment's marker, where a later audio walk
    // resumes.
    EXPECT_EQ(blocks.audio_next, next);
    EXPECT_EQ(jpeg.bytes.substr(static_cast<std::size_t>(blocks.audio_offset), 4), "RIFF");
}

TEST_F(Segments, ShortOrBrokenSegmentsEndTheWalk)
{
    struct Case {
        const char* what;
        std::uint16_t broken_length;
    };
    // Both lengths are below the 2 bytes the length field itself occupies, so neither can describe
    // a real segment.
    for (const Case& c : {Case{"length 0", 0}, Case{"length 1", 1}}) {
        Jpeg jpeg;
        const std::int32_t app1 = jpeg.segment(0xFFE1, kExifBody);
        // A marker and a length field with no body; the walk stops here.
        jpeg.raw_segment(0xFFE0, c.broken_length);
        jpeg.segment(0xFFED, kPhotoshop + kResource);
        jpeg.scan();
        exif_block_info blocks{};
        // APP1 was found before the break, so the status is still OK, and the APP13 after it is
        // never reached.
        EXPECT_EQ(find(jpeg.bytes, &blocks), EXIF_OK) << c.what;
        EXPECT_EQ(blocks.app1_offset, app1) << c.what;
        EXPECT_EQ(blocks.app13_offset, 0) << c.what;

        Jpeg bare;
        bare.raw_segment(0xFFE1, c.broken_length);
        bare.scan();
        // With the broken segment first, nothing is located.
        EXPECT_EQ(find(bare.bytes, &blocks), EXIF_ERR_NO_EXIF) << c.what;
    }
}

TEST_F(Segments, TruncatedJpegEndsWithAStatusAtEveryLength)
{
    Jpeg jpeg;
    jpeg.segment(0xFFE0, "JFIF\0"s);
    jpeg.segment(0xFFE1, kExifBody);
    jpeg.segment(0xFFE2, fpxr(2, 0, 0, first_audio_chunk(wave_start(40) + "abcd")));
    jpeg.segment(0xFFED, kPhotoshop + kResource);
    jpeg.segment(0xFFED, kPhotoshop + "tail of the block"s);
    jpeg.scan();
    // Every prefix from empty to whole, so cuts fall inside markers, length fields, the FPXR
    // header and the property set.
    for (std::size_t n = 0; n <= jpeg.bytes.size(); ++n) {
        MessageCapture cap;
        exif_block_info blocks{};
        MemFile file(jpeg.bytes.substr(0, n));
        const exif_error status = exif_find_blocks(file.handle, EXIF_FILE_JPEG, &blocks);
        EXPECT_TRUE(status == EXIF_OK || status == EXIF_ERR_NO_EXIF || status == EXIF_ERR_END_OF_BUFFER ||
                    status == EXIF_ERR_SEEK)
            << n << " gave " << status;
        // Whatever a cut leaves, a located APP13 offset never points past the bytes that exist.
        EXPECT_LE(blocks.app13_offset, static_cast<std::int32_t>(n)) << n;
    }
}

TEST_F(Segments, SplitPhotoshopBlockIsOneLocation)
{
    Jpeg jpeg;
    jpeg.segment(0xFFE1, kExifBody);
    jpeg.segment(0xFFE2, fpxr(1, 0, 0, "toc"));
    const std::int32_t first = jpeg.segment(0xFFED, kPhotoshop + kResource);
    // Continuations repeat the header but do not start with a resource.
    jpeg.segment(0xFFED, kPhotoshop + "rest of the IPTC dataset"s);
    jpeg.segment(0xFFED, kPhotoshop + "and more"s);
    jpeg.segment(0xFFE0, "JFIF\0"s);
    jpeg.scan();
    exif_block_info blocks{};
    ASSERT_EQ(find(jpeg.bytes, &blocks), EXIF_OK);
    EXPECT_EQ(blocks.app13_offset, first);
    // 14 + 16 + 2 = 32 for the first segment.
    const std::int32_t l1 = static_cast<std::int32_t>(kPhotoshop.size() + kResource.size() + 2);
    // 24 and 8 text bytes after the 14-byte header, each with its 2-byte length field.
    const std::int32_t l2 = 14 + 24 + 2, l3 = 14 + 8 + 2;
    // Continuations add their 2 marker bytes: 32 + 42 + 26 = 100.
    EXPECT_EQ(blocks.app13_length, l1 + (l2 + 2) + (l3 + 2));
    // The run is contiguous: the located bytes end where the next segment starts.
    EXPECT_EQ(jpeg.bytes.substr(static_cast<std::size_t>(blocks.app13_offset + blocks.app13_length), 2), "\xFF\xE0"s);
}

TEST_F(Segments, App13ChoiceKeepsThePhotoshopBlock)
{
    struct Case {
        const char* what;
        std::vector<std::string> bodies; // APP13 bodies in file order
        int expected;                    // index of the located one
    };
    const std::string ps = kPhotoshop + kResource;
    const Case cases[] = {
        {"a later Photoshop block replaces an earlier one", {ps, ps}, 1},
        {"a segment without the header does not hide one with it", {ps, "Adobe_CM"}, 0},
        {"a Photoshop block replaces one without the header", {"Adobe_CM", ps}, 1},
        {"without any header the last one stands", {"Adobe_CM", "other"}, 1},
    };
    for (const Case& c : cases) {
        Jpeg jpeg;
        std::vector<std::int32_t> at;
        for (const std::string& body : c.bodies) {
            at.push_back(jpeg.segment(0xFFED, body));
            jpeg.segment(0xFFE0, "JFIF\0"s); // not a continuation
        }
        jpeg.scan();
        exif_block_info blocks{};
        ASSERT_EQ(find(jpeg.bytes, &blocks), EXIF_OK) << c.what;
        // expected selects among the length-field positions recorded in file order.
        EXPECT_EQ(blocks.app13_offset, at[static_cast<std::size_t>(c.expected)]) << c.what;
    }
}

TEST_F(Segments, FpxrHeaderParse)
{
    struct Case {
        const char* what;
        std::string body;
        std::int32_t length; // segment length passed; 0 = body + 2
        std::int32_t result;
        std::int32_t data_skip; // data offset from the body start; -1 = no data located
        std::int32_t data_length;
        std::uint32_t stream_offset;
    };
    // A 28-byte property set followed by a 16-byte WAVE start, 44 bytes in all.
    const std::string audio = first_audio_chunk(wave_start(8));
    // Per these cases, the result is -1 when the body is not a usable FPXR header (too short,
    // wrong tag or non-zero version), -2 for a contents list (type 1) and the chunk index
    // otherwise. Data is located only past the 13-byte header, and for a first chunk only past a
    // 28-byte property set that has the expected mark and at least one section.
    const Case cases[] = {
        {"segment shorter than the header", fpxr(2, 1, 5, ""), 14, -1, -1, 0, 0},
        {"header alone", fpxr(2, 1, 5, ""), 0, 1, 13, 0, 5},
        {"not FPXR", "FPXQ\0\0\x02\0\x01\0\0\0\x05"s + "data", 0, -1, -1, 0, 0},
        {"version 1", fpxr(2, 1, 5, "data", 1), 0, -1, -1, 0, 0},
        {"contents list chunk", fpxr(1, 1, 0, "data"), 0, -2, -1, 0, 0},
        {"later chunk", fpxr(2, 7, 0x1234, "data"), 0, 7, 13, 4, 0x1234},
        {"first chunk", fpxr(2, 0x102, 0, audio), 0, 0x102, 13 + 28, static_cast<std::int32_t>(audio.size() - 28), 0},
        {"first chunk without room for its property set", fpxr(2, 3, 0, std::string(27, 'p')), 0, 3, -1, 0, 0},
        {"first chunk with a bad byte-order mark", fpxr(2, 3, 0, property_set(1, 0xFEFF) + "x"), 0, 3, -1, 0, 0},
        {"first chunk without sections", fpxr(2, 3, 0, property_set(0) + "x"), 0, 3, -1, 0, 0},
    };
    for (const Case& c : cases) {
        // SOI, the APP2 marker and a placeholder length. The handle is seeked past them to the
        // body's first byte, which is where exif_fpxr_parse expects to start reading.
        const std::string prefix = "\xFF\xD8\xFF\xE2\0\0"s;
        MemFile file(prefix + c.body);
        mfseek(file.handle, static_cast<std::int32_t>(prefix.size()), EXIF_SEEK_SET);
        // The segment length counts its own 2 bytes, so a 17-byte body is passed as 19.
        const std::int32_t length = c.length != 0 ? c.length : static_cast<std::int32_t>(c.body.size() + 2);
        // Sentinels show that the outputs are written even when a header is rejected: such cases
        // expect 0 for all three.
        std::int32_t data_offset = -9, data_length = -9;
        std::uint32_t stream_offset = 99;
        EXPECT_EQ(exif_fpxr_parse(file.handle, length, &data_offset, &stream_offset, &data_length), c.result)
            << c.what;
        // No located data means data_offset is 0; otherwise it is a file position, the 6 prefix
        // bytes plus the skip.
        const std::int32_t expected_offset =
            c.data_skip < 0 ? 0 : static_cast<std::int32_t>(prefix.size()) + c.data_skip;
        EXPECT_EQ(data_offset, expected_offset) << c.what;
        EXPECT_EQ(data_length, c.data_length) << c.what;
        EXPECT_EQ(stream_offset, c.stream_offset) << c.what;
    }
}

TEST_F(Segments, WaveTestNeedsTwelveBytesAndASeekableOffset)
{
    // 16 bytes, with "RIFF", a 4-byte size and "WAVE" starting at offset 2.
    MemFile file("xxRIFF\0\0\0\0WAVEyy"s);
    // Twelve bytes hold the RIFF tag, the size and the WAVE tag. Offset 2 with 12 passes, 11 is
    // too short, offset 3 is misplaced, and offset 8 would need bytes up to 20 of 16.
    EXPECT_TRUE(exif_is_wave_at(file.handle, 2, 12));
    EXPECT_FALSE(exif_is_wave_at(file.handle, 2, 11));
    EXPECT_FALSE(exif_is_wave_at(file.handle, 3, 12));
    EXPECT_FALSE(exif_is_wave_at(file.handle, 8, 12)); // runs past the end
    MessageCapture cap;
    // An offset far past the data fails to seek and prints the seek message with exif_strerror's
    // text.
    EXPECT_FALSE(exif_is_wave_at(file.handle, 1 << 20, 12));
    EXPECT_NE(cap.err().find("Error: Can't seek to audio file offset: "s + exif_strerror(EXIF_ERR_SEEK) + "\n"),
              std::string::npos);
}

TEST_F(Segments, AudioStreamIsReassembledFromItsChunks)
{
    // 16 + 16 + 20 + 8 = 60 bytes, stored below in chunks of 28, 20 and 12.
    const std::string wave = wave_start(52) + std::string(16, 'A') + std::string(20, 'B') + std::string(8, 'C');
    Jpeg jpeg;
    jpeg.segment(0xFFE1, kExifBody);
    // Stream index 2 begins here, with only the first 28 WAVE bytes after the property set.
    jpeg.segment(0xFFE2, fpxr(2, 2, 0, first_audio_chunk(wave.substr(0, 28))));
    // A chunk of another stream (index 5) must not enter the output.
    jpeg.segment(0xFFE2, fpxr(2, 5, 8, "other stream"));
    jpeg.segment(0xFFE2, fpxr(2, 2, 28, wave.substr(28, 20)));
    // A non-FPXR segment between chunks does not end the stream.
    jpeg.segment(0xFFE0, "JFIF\0"s);
    jpeg.segment(0xFFE2, fpxr(2, 2, 48, "")); // no data: nothing to add
    // A contents list carrying the same index is not audio data.
    jpeg.segment(0xFFE2, fpxr(1, 2, 0, "contents"));
    jpeg.segment(0xFFE2, fpxr(2, 2, 48, wave.substr(48)));
    jpeg.scan();
    // Placed after the scan marker, so neither walk reaches it; otherwise the output would gain
    // "after the scan".
    jpeg.segment(0xFFE2, fpxr(2, 2, 99, "after the scan"));

    MemFile source(jpeg.bytes);
    exif_block_info blocks{};
    ASSERT_EQ(exif_find_blocks(source.handle, EXIF_FILE_JPEG, &blocks), EXIF_OK);
    ASSERT_GT(blocks.audio_offset, 0);
    MemFile out = MemFile::sink(1024);
    // The first 28 bytes come straight from the located range. exif_extract_audio appends the
    // rest, resuming its walk at audio_next and taking only index-2 data.
    ASSERT_EQ(exif_copy_range(source.handle, blocks.audio_offset, out.handle, 0, blocks.audio_length), EXIF_OK);
    ASSERT_EQ(exif_extract_audio(source.handle, out.handle, blocks.audio_index, blocks.audio_next), EXIF_OK);
    // 28 + 20 + 12 = 60 bytes: the whole stream, in order.
    EXPECT_EQ(out.written(), wave);
}

TEST_F(Segments, AudioWalkStopsAtBrokenSegmentsAndReportsFailures)
{
    Jpeg jpeg;
    // start is where the first APP2 marker goes, used as the walk's resume position.
    const std::int32_t start = jpeg.pos();
    jpeg.segment(0xFFE2, fpxr(2, 2, 8, "kept"));
    jpeg.raw_segment(0xFFE2, 1);
    jpeg.segment(0xFFE2, fpxr(2, 2, 12, "never reached"));
    {
        MemFile source(jpeg.bytes);
        MemFile out = MemFile::sink(64);
        // The output is just "kept", with no 8-byte gap, so chunk data is appended in walk order
        // rather than placed at its stream offset. The length-1 segment ends the walk with OK.
        EXPECT_EQ(exif_extract_audio(source.handle, out.handle, 2, start), EXIF_OK);
        EXPECT_EQ(out.written(), "kept");
    }
    {
        MemFile source(jpeg.bytes);
        MemFile out = MemFile::sink(64);
        MessageCapture cap;
        // A resume position past the data gives a seek failure.
        EXPECT_EQ(exif_extract_audio(source.handle, out.handle, 2, 1 << 20), EXIF_ERR_SEEK);
    }
    {
        MemFile source(jpeg.bytes);
        MemFile out = MemFile::sink(2);
        MessageCapture cap;
        // A 2-byte sink cannot take 4 bytes, and both the truncated-write message and the audio
        // copy message are printed.
        EXPECT_EQ(exif_extract_audio(source.handle, out.handle, 2, start), EXIF_ERR_WRITE);
        EXPECT_NE(cap.err().find("Error: Data truncated in file write\n"), std::string::npos);
        EXPECT_NE(cap.err().find("Error: Can't copy audio stream to file: "), std::string::npos);
    }
}

namespace {

// 00 "MRM", area length, then named blocks.
struct Mrw {
    // Named blocks laid end to end, each a 4-byte name, a big-endian 32-bit length and its data.
    std::string blocks;
    // Takes any length field, so the field can disagree with the data. It returns where the data
    // sits in bytes(), counting the 8-byte signature and area length: a first 24-byte block gives
    // 8 + 32 - 24 = 16.
    std::int32_t block(const char name[4], const std::string& data, std::uint32_t length_field)
    {
        blocks += std::string(name, 4) + be32(length_field) + data;
        return static_cast<std::int32_t>(8 + blocks.size() - data.size());
    }
    std::int32_t block(const char name[4], const std::string& data)
    {
        return block(name, data, static_cast<std::uint32_t>(data.size()));
    }
    std::string bytes(std::int64_t area_delta = 0) const
    {
        // area_delta moves the declared area length away from the real size; a negative value ends
        // the area early.
        return "\0MRM"s + be32(static_cast<std::uint32_t>(blocks.size() + area_delta)) + blocks;
    }
};

// 24 bytes: a big-endian TIFF header and 16 filler bytes.
const std::string kTiff = "MM\0\x2A\0\0\0\x08"s + std::string(16, 't');

} // namespace

TEST_F(Segments, MrwTtwBlockIsFoundAndTheHandleLeftOnIt)
{
    Mrw mrw;
    mrw.block("\0PRD", std::string(24, 'p'));
    // PRD takes 8 + 24 = 32 bytes after the 8-byte file header, so the TTW data starts at 8 + 32 +
    // 8 = 48.
    const std::int32_t ttw = mrw.block("\0TTW", kTiff);
    mrw.block("\0WBG", std::string(12, 'w'));
    MemFile file(mrw.bytes());
    exif_block_info blocks{};
    ASSERT_EQ(exif_find_blocks(file.handle, EXIF_FILE_MRW, &blocks), EXIF_OK);
    EXPECT_EQ(blocks.app1_offset, ttw);
    EXPECT_EQ(blocks.app1_length, static_cast<std::int32_t>(kTiff.size()));
    // The handle is left at the TTW data, position 48.
    EXPECT_EQ(mftell(file.handle), ttw);
}

TEST_F(Segments, MrwSearchEndsOnBadOrMissingBlocks)
{
    struct Case {
        const char* what;
        std::string bytes;
    };
    Mrw none;
    none.block("\0PRD", std::string(24, 'p'));
    none.block("\0WBG", std::string(12, 'w'));
    Mrw beyond; // the TTW header lies past the first 2048 bytes
    // 8 + 8 + 2100 puts the TTW header at 2116.
    beyond.block("\0PAD", std::string(2100, 'p'));
    beyond.block("\0TTW", kTiff);
    Mrw huge; // a length that jumps far past the data
    // An empty block whose length field claims 0xFFFFFFF0 bytes; the search is still expected to
    // end with no Exif and app1_offset 0.
    huge.block("\0PRD", "", 0xFFFFFFF0u);
    huge.block("\0TTW", kTiff);
    Mrw outside; // the TTW block starts past the end of the block area
    outside.block("\0PRD", std::string(24, 'p'));
    // The blocks total 64 bytes, and the -40 below declares only 24. The area then ends at 32,
    // before the TTW header at 40.
    outside.block("\0TTW", kTiff);
    const Case cases[] = {
        {"no TTW block", none.bytes()},
        {"TTW beyond the probe", beyond.bytes()},
        {"block length near 2^32", huge.bytes()},
        {"area ends before TTW", outside.bytes(-40)},
        {"signature only", "\0MRM"s},
    };
    for (const Case& c : cases) {
        MessageCapture cap;
        exif_block_info blocks{};
        EXPECT_EQ(find(c.bytes, &blocks, EXIF_FILE_MRW), EXIF_ERR_NO_EXIF) << c.what;
        EXPECT_EQ(blocks.app1_offset, 0) << c.what;
    }
}

TEST_F(Segments, MrwZeroLengthBlocksStillAdvance)
{
    Mrw mrw;
    // Forty empty blocks of 8 header bytes each put the TTW data at 8 + 320 + 8 = 336, so each
    // step has to move past its own header.
    for (int i = 0; i < 40; ++i)
        mrw.block("\0PAD", "");
    const std::int32_t ttw = mrw.block("\0TTW", kTiff);
    exif_block_info blocks{};
    ASSERT_EQ(find(mrw.bytes(), &blocks, EXIF_FILE_MRW), EXIF_OK);
    EXPECT_EQ(blocks.app1_offset, ttw);
}

TEST_F(Segments, MrwTruncationSweep)
{
    Mrw mrw;
    mrw.block("\0PRD", std::string(24, 'p'));
    mrw.block("\0TTW", kTiff);
    const std::string bytes = mrw.bytes();
    // Every prefix length, including cuts inside the signature, a block header and the TIFF data.
    for (std::size_t n = 0; n <= bytes.size(); ++n) {
        MessageCapture cap;
        exif_block_info blocks{};
        const exif_error status = find(bytes.substr(0, n), &blocks, EXIF_FILE_MRW);
        // A TTW header that ends the data leaves nowhere to seek to in a memory block: 10.
        EXPECT_TRUE(status == EXIF_OK || status == EXIF_ERR_NO_EXIF || status == EXIF_ERR_READ ||
                    status == EXIF_ERR_SEEK)
            << n << " gave " << status;
    }
}

TEST_F(Segments, EmptyMrwCannotBeRead)
{
    MessageCapture cap;
    exif_block_info blocks{};
    EXPECT_EQ(find("", &blocks, EXIF_FILE_MRW), EXIF_ERR_READ);
    // rfind at position 0 checks that the message starts with this prefix.
    EXPECT_EQ(cap.err().rfind("Can't read Minolta RAW file: ", 0), 0u);
}

TEST_F(Segments, App1CopiedFromJpegAsItStands)
{
    Jpeg jpeg;
    jpeg.segment(0xFFE0, "JFIF\0"s);
    const std::int32_t app1 = jpeg.segment(0xFFE1, kExifBody);
    jpeg.scan();
    MemFile source(jpeg.bytes);
    exif_block_info blocks{};
    ASSERT_EQ(exif_find_blocks(source.handle, EXIF_FILE_JPEG, &blocks), EXIF_OK);
    MemFile out = MemFile::sink(256);
    ASSERT_EQ(exif_copy(source.handle, EXIF_FILE_JPEG, &blocks, out.handle), EXIF_OK);
    // From app1 - 2, which is the marker, come 38 bytes unchanged: 2 for the marker, 2 for the
    // length and 34 for the body.
    EXPECT_EQ(out.written(), jpeg.bytes.substr(static_cast<std::size_t>(app1 - 2), kExifBody.size() + 4));
}

TEST_F(Segments, App1BuiltFromMrwUpToTheSegmentLimit)
{
    // 65527 TIFF bytes plus the 6-byte Exif header and the 2-byte length field make 65535, the
    // largest 16-bit length; 0xFFF8 would need 65536.
    for (std::uint32_t ttw_length : {0xFFF7u, 0xFFF8u}) {
        Mrw mrw;
        mrw.block("\0PRD", std::string(24, 'p'));
        // kTiff padded with 'x' up to ttw_length bytes.
        const std::string tiff = kTiff + std::string(ttw_length - kTiff.size(), 'x');
        mrw.block("\0TTW", tiff);
        MemFile source(mrw.bytes());
        exif_block_info blocks{};
        ASSERT_EQ(exif_find_blocks(source.handle, EXIF_FILE_MRW, &blocks), EXIF_OK);
        MemFile out = MemFile::sink(0x20000);
        MessageCapture cap;
        const exif_error status = exif_copy(source.handle, EXIF_FILE_MRW, &blocks, out.handle);
        if (ttw_length == 0xFFF7u) {
            ASSERT_EQ(status, EXIF_OK);
            // The built segment: the APP1 marker, length 0xFFFF, the Exif header, then the TTW
            // data as it stands.
            EXPECT_EQ(out.written(), "\xFF\xE1\xFF\xFF"s + "Exif\0\0"s + tiff);
        } else {
            EXPECT_EQ(status, EXIF_ERR_EXIF_TOO_LONG);
            EXPECT_EQ(cap.err(), "Error: Minolta EXIF data too long for JPG file.\n");
            // The refusal comes before any byte is written.
            EXPECT_EQ(out.written(), "");
        }
    }
}

TEST_F(Segments, App1FromMrwStopsWhenTheDestinationIsFull)
{
    Mrw mrw;
    mrw.block("\0TTW", kTiff);
    MemFile source(mrw.bytes());
    exif_block_info blocks{};
    ASSERT_EQ(exif_find_blocks(source.handle, EXIF_FILE_MRW, &blocks), EXIF_OK);
    MemFile out = MemFile::sink(6); // room for marker and length only
    MessageCapture cap;
    EXPECT_EQ(exif_copy(source.handle, EXIF_FILE_MRW, &blocks, out.handle), EXIF_ERR_WRITE);
    // After 4 bytes of marker and length, only 2 of the 6 Exif header bytes fit, so the failure
    // names offset 4.
    EXPECT_EQ(cap.err().rfind("Error: Write failed for Exif header at offset 4: ", 0), 0u) << cap.err();
}

TEST_F(Segments, EmptyMrwTtwBlockCopiesNoFileData)
{
    Mrw mrw;
    mrw.block("\0TTW", "");
    mrw.block("\0PAD", std::string(100, 'p'));
    MemFile source(mrw.bytes());
    exif_block_info blocks{};
    ASSERT_EQ(exif_find_blocks(source.handle, EXIF_FILE_MRW, &blocks), EXIF_OK);
    MemFile out = MemFile::sink(512);
    ASSERT_EQ(exif_copy(source.handle, EXIF_FILE_MRW, &blocks, out.handle), EXIF_OK);
    // Length 8 = 6 + 2 with no TTW bytes, and the following PAD block is not copied.
    EXPECT_EQ(out.written(), "\xFF\xE1\0\x08"s + "Exif\0\0"s);
}

TEST_F(Segments, CopyFromAnotherTypeIsAnInternalError)
{
    MemFile source("II*\0"s);
    MemFile out = MemFile::sink(64);
    exif_block_info blocks{};
    MessageCapture cap;
    // The message carries the numeric file type, and nothing reaches the destination.
    EXPECT_EQ(exif_copy(source.handle, EXIF_FILE_TIFF, &blocks, out.handle), EXIF_ERR_INTERNAL);
    EXPECT_EQ(cap.err(), "Internal Error: Unexpected file type 3 in exif_copy\n");
    EXPECT_EQ(out.written(), "");
}

TEST_F(Segments, CopySegmentWritesMarkerThenBytes)
{
    MemFile source("0123456789"s);
    MemFile out = MemFile::sink(64);
    // Only the marker is written before the bytes, because located offsets already point at a
    // length field; the 4 bytes from offset 3 are "3456".
    ASSERT_EQ(exif_copy_segment(source.handle, out.handle, 0xFFED, 3, 4), EXIF_OK);
    EXPECT_EQ(out.written(), "\xFF\xED" "3456"s);
}

TEST_F(Segments, CopyRangeSeeksOnlyTheSidesGiven)
{
    MemFile source("abcdefgh"s);
    // out starts with 8 bytes of data and 8 spare bytes.
    MemFile out("ABCDEFGH"s, 8);
    mfseek(source.handle, 6, EXIF_SEEK_SET);
    // -1 leaves the source at 6, so "gh" lands at destination offset 2.
    ASSERT_EQ(exif_copy_range(source.handle, -1, out.handle, 2, 2), EXIF_OK);
    EXPECT_EQ(out.written(), "ABghEFGH");
    // -1 on the destination keeps writing at 4, just after the previous write, so "abc" replaces
    // "EFG".
    ASSERT_EQ(exif_copy_range(source.handle, 0, out.handle, -1, 3), EXIF_OK);
    EXPECT_EQ(out.written(), "ABghabcH");
    MessageCapture cap;
    // A seek past either handle's data fails, on the source side here and on the destination side
    // next.
    EXPECT_EQ(exif_copy_range(source.handle, 1 << 20, out.handle, -1, 3), EXIF_ERR_SEEK);
    EXPECT_EQ(exif_copy_range(source.handle, 0, out.handle, 1 << 20, 3), EXIF_ERR_SEEK);
}

TEST_F(Segments, CopyBytesToTheEndTakesTwoPassesOver300KiB)
{
    std::string data(300 * 1024, '\0');
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i * 7 + i / 251);
    MemFile source(data);
    MemFile out = MemFile::sink(data.size());
    // Length 0 copies until the source ends.
    ASSERT_EQ(exif_copy_bytes(source.handle, out.handle, 0), EXIF_OK);
    EXPECT_EQ(out.written(), data);
}

TEST_F(Segments, CopyBytesReportsShortSourcesAndDestinations)
{
    {
        MemFile source("abc"s);
        MemFile out = MemFile::sink(16);
        MessageCapture cap;
        // Asking for more than the source holds gives END_OF_BUFFER and prints nothing.
        EXPECT_EQ(exif_copy_bytes(source.handle, out.handle, 4), EXIF_ERR_END_OF_BUFFER);
        EXPECT_EQ(cap.err(), "");
    }
    {
        MemFile source("abcdef"s);
        MemFile out = MemFile::sink(4);
        MessageCapture cap;
        // Six bytes into a 4-byte sink fail as a truncated write.
        EXPECT_EQ(exif_copy_bytes(source.handle, out.handle, 6), EXIF_ERR_WRITE);
        EXPECT_EQ(cap.err(), "Error: Data truncated in file write\n");
    }
    {
        MemFile source("abc"s);
        MemFile out = MemFile::sink(16);
        // A length equal to the source size copies everything and succeeds.
        EXPECT_EQ(exif_copy_bytes(source.handle, out.handle, 3), EXIF_OK);
        EXPECT_EQ(out.written(), "abc");
    }
}

TEST_F(Segments, CopyToDiskFileAndFailedWrite)
{
    ScratchDir dir;
    const auto in_path = dir.write("in.bin", "some bytes to copy");
    MFILE* source = mfopen(in_path.string().c_str(), "rb");
    ASSERT_NE(source, nullptr);
    // A stream opened for reading only: the write fails with its error indicator set.
    MFILE* read_only = mfopen(in_path.string().c_str(), "rb");
    ASSERT_NE(read_only, nullptr);
    MessageCapture cap;
    EXPECT_EQ(exif_copy_bytes(source, read_only, 0), EXIF_ERR_WRITE);
    EXPECT_EQ(cap.err().rfind("Error: Can't write to file: ", 0), 0u);
    mfclose(read_only);
    mfclose(source);
}

// Segment locations of sample files, as exiftool 12.57 -v3 reports them (body position - 2,
// body size + 2).
TEST_F(Segments, SampleFileLocationsMatchThePeerReader)
{
    struct Case {
        const char* file;
        exif_file_type type;
        std::int32_t app1_offset, app1_length, app2_offset, app2_length, app13_offset, app13_length;
    };
    // Offsets and lengths come from the other reader's output; a zero pair marks a segment the
    // file lacks.
    const Case cases[] = {
        {"exifsamples_DSCN0010.jpg", EXIF_FILE_JPEG, 0x0004, 11258, 0, 0, 0, 0},
        // Five FPXR segments, the first a contents list (type 1).
        {"exiftool_Kodak.jpg", EXIF_FILE_JPEG, 0x0004, 1688, 0x069E, 356 + 697 + 63 + 105 + 211, 0, 0},
        {"exiftool_IPTC.jpg", EXIF_FILE_JPEG, 0, 0, 0, 0, 0x0016, 9564},
        {"exiftool_GPS.jpg", EXIF_FILE_JPEG, 0x0004, 1074, 0, 0, 0x0438, 302},
        // Two complete Photoshop blocks: the later one stands.
        {"exiv2_iptc-psAPP13-wIPTC1-psAPP13-wIPTC2.jpg", EXIF_FILE_JPEG, 0x0016, 1248, 0, 0, 0x3616, 8672},
        // An ICC profile in APP2 is no FPXR segment.
        {"exiv2_Reagan.jpg", EXIF_FILE_JPEG, 0x0004, 5718, 0, 0, 0x165C, 3038},
        {"exiv2_smiley2.jpg", EXIF_FILE_JPEG, 0x0202, 8576, 0, 0, 0x004A, 438},
        {"exiftool_Minolta.mrw", EXIF_FILE_MRW, 48, 2180, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        QUINDLE_REQUIRE_FIXTURE(path, c.file);
        MemFile file(slurp(path));
        exif_block_info blocks{};
        ASSERT_EQ(exif_find_blocks(file.handle, c.type, &blocks), EXIF_OK) << c.file;
        EXPECT_EQ(blocks.app1_offset, c.app1_offset) << c.file;
        EXPECT_EQ(blocks.app1_length, c.app1_length) << c.file;
        EXPECT_EQ(blocks.app2_offset, c.app2_offset) << c.file;
        EXPECT_EQ(blocks.app2_length, c.app2_length) << c.file;
        EXPECT_EQ(blocks.app13_offset, c.app13_offset) << c.file;
        EXPECT_EQ(blocks.app13_length, c.app13_length) << c.file;
    }
}

TEST_F(Segments, EverySampleFileIsWalkedWithoutHarm)
{
    // Each file is walked both as JPEG and as MRW, whatever it really is. The status is ignored,
    // and the checks only require located offsets to stay within the file.
    const auto dir = fixtures_dir();
    QUINDLE_ASSERT_FIXTURE(dir / "images");
    for (const auto& entry : std::filesystem::directory_iterator(dir / "images")) {
        const std::string bytes = slurp(entry.path());
        for (exif_file_type type : {EXIF_FILE_JPEG, EXIF_FILE_MRW}) {
            MessageCapture cap;
            MemFile file(bytes);
            exif_block_info blocks{};
            exif_find_blocks(file.handle, type, &blocks);
            const auto size = static_cast<std::int64_t>(bytes.size());
            EXPECT_LE(std::int64_t{blocks.app1_offset}, size) << entry.path();
            EXPECT_LE(std::int64_t{blocks.app13_offset}, size) << entry.path();
        }
    }
}

// The metadata-only JPEG built from sample files: its segments are found again, unchanged.
TEST_F(Segments, SampleSegmentsSurviveACopyRoundTrip)
{
    for (const char* name : {"exiftool_Kodak.jpg", "exiftool_GPS.jpg", "exiv2_iptc-psAPP13-wIPTC1-psAPP13-wIPTC2.jpg",
                             "exiv2_smiley2.jpg", "exiftool_Minolta.mrw"}) {
        QUINDLE_REQUIRE_FIXTURE(path, name);
        const std::string bytes = slurp(path);
        // Files starting with the MRW signature are walked as MRW; all the others are walked as
        // JPEG.
        const exif_file_type type = bytes.compare(0, 4, "\0MRM"s) == 0 ? EXIF_FILE_MRW : EXIF_FILE_JPEG;
        MemFile source(bytes);
        exif_block_info blocks{};
        ASSERT_EQ(exif_find_blocks(source.handle, type, &blocks), EXIF_OK) << name;

        MemFile out = MemFile::sink(bytes.size() + 64);
        // SOI first; then APP1 through exif_copy (built anew for MRW), APP2 and APP13 through
        // exif_copy_segment, and finally a bare scan marker that ends the second walk.
        ASSERT_EQ(exif_file_put16(out.handle, 0xFFD8, 1), EXIF_OK);
        // An offset of 0 means the segment was not found, so nothing is copied for it.
        if (blocks.app1_offset > 0) {
            ASSERT_EQ(exif_copy(source.handle, type, &blocks, out.handle), EXIF_OK) << name;
        }
        if (blocks.app2_offset > 0) {
            ASSERT_EQ(exif_copy_segment(source.handle, out.handle, 0xFFE2, blocks.app2_offset, blocks.app2_length),
                      EXIF_OK);
        }
        if (blocks.app13_offset > 0) {
            ASSERT_EQ(exif_copy_segment(source.handle, out.handle, 0xFFED, blocks.app13_offset, blocks.app13_length),
                      EXIF_OK);
        }
        ASSERT_EQ(exif_file_put16(out.handle, 0xFFDA, 1), EXIF_OK);

        const std::string copy = out.written();
        MemFile again(copy);
        exif_block_info found{};
        ASSERT_EQ(exif_find_blocks(again.handle, EXIF_FILE_JPEG, &found), EXIF_OK) << name;
        // A segment as located (length field and body) is found again with the same bytes.
        const auto same = [&](std::int32_t at, std::int32_t length, std::int32_t at_copy, std::int32_t length_copy) {
            EXPECT_EQ(length_copy, length) << name;
            EXPECT_EQ(copy.substr(static_cast<std::size_t>(at_copy), static_cast<std::size_t>(length)),
                      bytes.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(length)))
                << name;
        };
        if (type == EXIF_FILE_MRW) {
            // The TTW block behind a length field and "Exif" 00 00.
            EXPECT_EQ(found.app1_length, blocks.app1_length + 8) << name;
            // From just past the length field to the end of the copy come the Exif header, the TTW
            // bytes, then the closing scan marker.
            EXPECT_EQ(copy.substr(static_cast<std::size_t>(found.app1_offset) + 2),
                      "Exif\0\0"s + bytes.substr(static_cast<std::size_t>(blocks.app1_offset),
                                                static_cast<std::size_t>(blocks.app1_length)) +
                          "\xFF\xDA"s);
        } else {
            same(blocks.app1_offset, blocks.app1_length, found.app1_offset, found.app1_length);
        }
        if (blocks.app2_offset > 0) {
            same(blocks.app2_offset, blocks.app2_length, found.app2_offset, found.app2_length);
        }
        if (blocks.app13_offset > 0) {
            same(blocks.app13_offset, blocks.app13_length, found.app13_offset, found.app13_length);
        }
    }
}
