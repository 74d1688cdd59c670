// The sample generator: what it writes is read back field by field by the library's image reader
// and by the built picscribe, the JPEGs are well formed, and it never writes into a folder that
// holds anything.
#include "make_samples.h"

#include "exif_image.h"
#include "exif_read.h"
#include "exif_testing.h"
#include "iptc.h"
#include "picscribe_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Reads the whole file as raw bytes; a missing file gives an empty string.
std::string slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Goes through unsigned char, so bytes above 0x7F come out as 128 to 255 rather than as negative
// values.
unsigned byte_at(const std::string& s, std::size_t at) { return static_cast<unsigned char>(s[at]); }

class MakeSamples : public ::testing::Test {
protected:
    // Each test starts and ends with reset settings, and the IPTC field table is initialised
    // before any read.
    void SetUp() override
    {
        quindle_test::reset_settings();
        iptc_init_field_table();
    }
    void TearDown() override { quindle_test::reset_settings(); }

    // Writes the samples into a new folder under the scratch folder; the generator's listing of
    // written files goes to the captured output.
    fs::path write_samples()
    {
        // The folder does not exist yet, so the generator's create path is the one taken.
        const fs::path folder = scratch.path() / "samples";
        ::testing::internal::CaptureStdout();
        const int result = make_samples_write(folder);
        written = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(result, 0);
        return folder;
    }

    exif_error read(const fs::path& path)
    {
        image = nullptr;
        iptc = nullptr;
        const std::string name = path.string();
        return exif_read_image_file("", name.c_str(), nullptr, 0, &image, &iptc, 1);
    }
    std::string value(std::uint16_t group, std::int32_t tag) const
    {
        for (std::uint32_t i = 0; i < image->field_count; ++i)
            if (image->fields[i].group == group && image->fields[i].tag == tag)
                return image->fields[i].value;
        return "<none>";
    }
    // Only record 2 is read, and repeated datasets are joined with "|" in file order. The three
    // keywords give "harbour|boats|dawn".
    std::string iptc_values(std::uint8_t dataset) const
    {
        std::string all;
        for (std::uint16_t i = 0; i < iptc->count; ++i)
            if (iptc->records[i].record == 2 && iptc->records[i].dataset == dataset)
                all += (all.empty() ? "" : "|") + std::string(iptc->records[i].value, iptc->records[i].value_len);
        return all.empty() ? "<none>" : all;
    }

    quindle_test::ScratchDir scratch;
    std::string written;
    exif_image* image = nullptr;
    iptc_record_list* iptc = nullptr;
};

struct FieldCase {
    std::uint16_t group; // 0 main directory, 2 EXIF, 3 thumbnail directory, 16 GPS
    std::int32_t tag;
    const char* value;
};

TEST_F(MakeSamples, CameraJpegCarriesCameraExposureGpsAndThumbnail)
{
    const fs::path camera = write_samples() / "camera.jpg";
    ASSERT_EQ(read(camera), EXIF_OK);
    EXPECT_EQ(image->file_type, EXIF_FILE_JPEG);
    EXPECT_EQ(image->big_endian, 1);
    // The rationals 1/250 and 56/10 come back as "1/250" and "5.6". The latitude triple 54/1,
    // 19/1, 2134/100 comes back as "54 19 21.340".
    const FieldCase cases[] = {
        {0, 0x010F, "Quindle"},
        {0, 0x0110, "QS-100"},
        {0, 0x0112, "Rotated 90 right"},
        {0, 0x0132, "2024:06:21 07:52:40"},
        {2, 0x829A, "1/250"},
        {2, 0x829D, "5.6"},
        {2, 0x8827, "200"},
        {2, 0x9003, "2024:06:21 07:45:03"},
        {2, 0x920A, "35.00"},
        {2, 0x9286, "Fishing boats leaving the harbour"},
        {16, 0x0001, "North"},
        {16, 0x0002, "54 19 21.340"},
        {16, 0x0003, "East"},
        {16, 0x0004, "010 09 44.10"},
        {3, 0x0103, "JPEG (old style)"},
    };
    for (const FieldCase& c : cases)
        EXPECT_EQ(value(c.group, c.tag), c.value) << "group " << c.group << " tag " << std::hex << c.tag;

    // The thumbnail's offset counts from the TIFF header, 12 bytes into the file (SOI, APP1
    // marker and length, "Exif\0\0"); a complete JPEG must sit there.
    const std::string bytes = slurp(camera);
    const std::size_t offset = std::stoul(value(3, 0x0201)) + 12;
    const std::size_t length = std::stoul(value(3, 0x0202));
    // The bound is checked first, so substr never runs past the end of the file.
    ASSERT_LE(offset + length, bytes.size());
    const std::string thumbnail = bytes.substr(offset, length);
    EXPECT_EQ(thumbnail.substr(0, 2), "\xFF\xD8");
    EXPECT_EQ(thumbnail.substr(length - 2), "\xFF\xD9");
}

TEST_F(MakeSamples, CaptionedJpegCarriesIptcAndNoExif)
{
    // The caption file has no APP1, so the reader reports no EXIF yet still fills the IPTC list.
    ASSERT_EQ(read(write_samples() / "caption.jpg"), EXIF_ERR_NO_EXIF);
    EXPECT_EQ(image->field_count, 0u);
    EXPECT_EQ(iptc_values(5), "Morning harbour");
    EXPECT_EQ(iptc_values(25), "harbour|boats|dawn");
    EXPECT_EQ(iptc_values(80), "Ada Sample");
    EXPECT_EQ(iptc_values(90), "Kiel");
    EXPECT_EQ(iptc_values(116), "(c) 2024 Ada Sample");
    EXPECT_EQ(iptc_values(120), "Fishing boats leave the harbour at first light.");
}

TEST_F(MakeSamples, ScannedTiffIsLittleEndianWithItsStripInTheFile)
{
    const fs::path scan = write_samples() / "scan.tif";
    ASSERT_EQ(read(scan), EXIF_OK);
    EXPECT_EQ(image->file_type, EXIF_FILE_TIFF);
    EXPECT_EQ(image->big_endian, 0);
    const FieldCase cases[] = {
        {0, 0x0100, "8"},
        {0, 0x0101, "8"},
        {0, 0x010E, "Grey ramp test chart"},
        {0, 0x010F, "Quindle"},
        {0, 0x0110, "QS-Scan 2"},
        {0, 0x013B, "Ada Sample"},
        {0, 0x8298, "(c) 2024 Ada Sample"},
        {2, 0x9003, "2024:07:02 14:09:41"},
    };
    for (const FieldCase& c : cases)
        EXPECT_EQ(value(c.group, c.tag), c.value) << "tag " << std::hex << c.tag;
    // The 64 pixel bytes end the file exactly where the strip says.
    const std::size_t strip = std::stoul(value(0, 0x0111));
    // The strip offset plus its byte count equals the file size, because the generator puts the
    // strip last.
    EXPECT_EQ(strip + std::stoul(value(0, 0x0117)), slurp(scan).size());
}

TEST_F(MakeSamples, PlainJpegHasNoMetadata)
{
    ASSERT_EQ(read(write_samples() / "plain.jpg"), EXIF_ERR_NO_EXIF);
    EXPECT_EQ(image->field_count, 0u);
    EXPECT_EQ(iptc->count, 0);
}

// The program walks the folder in name order: camera, caption, plain, scan. The list form gives
// every selected column of a file that has any metadata; IPTC columns are written for each.
TEST_F(MakeSamples, PicscribeListsEachSamplesKeyFields)
{
    // Named relative to the scratch folder: on Windows an absolute name like /tmp/... reads as options.
    write_samples();
    // In both runs, the bare JPEG produces no output line, only this warning.
    const std::string plain_warning = "Warning: Image file samples"s + EXIF_IMAGE_PATH_SEP +
                                      "plain.jpg does not contain EXIF or IPTC information\n";

    const picscribe_test::RunResult list = picscribe_test::run_picscribe(
        {"/o", "ln", "/f", "make,model,date-taken,exp-time,f-number,iso-speed,gps-latitude,gps-lat-ref,artist,ip-byline,ip-caption",
         "samples"},
        scratch.path());
    EXPECT_EQ(list.exit_code, 0);
    // Each file with metadata gives one line with all eleven columns, and empty columns are left
    // as bare commas. The camera file fills the first eight, the captioned file only the two IPTC
    // columns, and the scan fills make, model, date and artist.
    EXPECT_EQ(list.out,
              "make=\"Quindle\",model=\"QS-100\",date-taken=\"2024:06:21 07:45:03\",exp-time=\"1/250\","
              "f-number=\"5.6\",iso-speed=\"200\",gps-latitude=\"54 19 21.340\",gps-lat-ref=\"North\",,,\n"
              ",,,,,,,,,ip-byline=\"Ada Sample\",ip-caption=\"Fishing boats leave the harbour at first light.\"\n"
              "make=\"Quindle\",model=\"QS-Scan 2\",date-taken=\"2024:07:02 14:09:41\",,,,,,artist=\"Ada Sample\",,\n");
    EXPECT_EQ(list.err, plain_warning);

    const picscribe_test::RunResult readable = picscribe_test::run_picscribe({"samples"}, scratch.path());
    EXPECT_EQ(readable.exit_code, 0);
    EXPECT_EQ(readable.err, plain_warning);
    // 141 is the thumbnail's size: SOI 2 plus the frame's 69 + 13 + 44 + 10 + 1 + 2 bytes.
    for (const char* line : {"  Orientation              : Rotated 90 right\n",
                             "  User Comment             : Fishing boats leaving the harbour\n",
                             "  Thumbnail Length         : 141\n", "  Longitude                : 010 09 44.10\n",
                             "  Keywords                 : harbour; boats; dawn\n",
                             "  Image Description        : Grey ramp test chart\n"})
        EXPECT_NE(readable.out.find(line), std::string::npos) << line;
}

// Segment by segment from SOI to the scan, every length inside the file, then entropy data
// and EOI at the very end: what a strict decoder needs.
TEST_F(MakeSamples, EveryJpegIsWellFormedAndEveryFileIsListed)
{
    const fs::path folder = write_samples();
    std::vector<std::string> listed;
    // Every sample is compared with its bytes on disk, and its path is added to the expected
    // listing. The TIFF skips the JPEG walk.
    for (const sample_file& sample : make_samples_build()) {
        listed.push_back((folder / sample.name).string() + "\n");
        EXPECT_EQ(slurp(folder / sample.name), sample.bytes) << sample.name;
        if (sample.name.ends_with(".tif"))
            continue;
        SCOPED_TRACE(sample.name);
        const std::string& b = sample.bytes;
        ASSERT_EQ(b.substr(0, 2), "\xFF\xD8");
        std::size_t at = 2;
        std::vector<unsigned> markers;
        // The next marker is at at + 2 + length. The camera's thumbnail sits inside the APP1 body
        // and is stepped over whole.
        while (true) {
            ASSERT_LE(at + 4, b.size());
            ASSERT_EQ(byte_at(b, at), 0xFFu);
            const unsigned marker = byte_at(b, at + 1);
            const std::size_t length = byte_at(b, at + 2) << 8 | byte_at(b, at + 3);
            ASSERT_GE(length, 2u);
            ASSERT_LE(at + 2 + length, b.size());
            markers.push_back(marker);
            at += 2 + length;
            if (marker == 0xDA)
                break;
        }
        for (const unsigned needed : {0xDBu, 0xC0u, 0xC4u})
            EXPECT_NE(std::find(markers.begin(), markers.end(), needed), markers.end()) << std::hex << needed;
        // After SOS only 3 bytes remain: the single scan byte and EOI.
        ASSERT_EQ(b.size() - at, 3u) << "one byte of scan data, then EOI";
        EXPECT_EQ(b.substr(at + 1), "\xFF\xD9");
    }
    std::string expected;
    for (const std::string& line : listed)
        expected += line;
    // The listing names each file once, in build order.
    EXPECT_EQ(written, expected);
}

TEST_F(MakeSamples, CreatesMissingParentFolders)
{
    // Two folder levels are missing, so the parent "a" is created as well.
    const fs::path folder = scratch.path() / "a" / "b";
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(make_samples_write(folder), 0);
    ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(fs::exists(folder / "camera.jpg"));
}

// Nothing is written, and nothing there changes, unless the folder is new or empty.
TEST_F(MakeSamples, RefusesAFolderThatHoldsAnythingAndAPathThatIsAFile)
{
    const fs::path own = scratch.write("keep.jpg", "mine");
    // Writing the samples first also makes the scratch folder itself non-empty.
    const fs::path again = write_samples();
    const std::string camera_before = slurp(again / "camera.jpg");
    fs::create_directory(scratch.path() / "holds-folder");
    fs::create_directory(scratch.path() / "holds-folder" / "sub");

    // The refused targets are a folder of files, the samples folder, a folder holding only a
    // subfolder (folders count as contents) and a plain file.
    const struct {
        fs::path target;
        const char* message;
    } cases[] = {
        {scratch.path(), " is not empty; give a new or empty folder\n"},
        {again, " is not empty; give a new or empty folder\n"},
        {scratch.path() / "holds-folder", " is not empty; give a new or empty folder\n"},
        {own, " exists and is not a folder\n"},
    };
    for (const auto& c : cases) {
        ::testing::internal::CaptureStderr();
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(make_samples_write(c.target), 1) << c.target;
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "make_samples: " + c.target.string() + c.message);
    }
    // After all the refusals, the existing file and the samples are unchanged, and no sample has
    // appeared in any refused place.
    EXPECT_EQ(slurp(own), "mine");
    EXPECT_EQ(slurp(again / "camera.jpg"), camera_before);
    EXPECT_FALSE(fs::exists(scratch.path() / "camera.jpg"));
    EXPECT_FALSE(fs::exists(scratch.path() / "holds-folder" / "camera.jpg"));
}

TEST_F(MakeSamples, NeverReplacesAnExistingFile)
{
    const fs::path own = scratch.write("plain.jpg", "mine");
    // Only a nonzero errno is checked, not which errno it is.
    EXPECT_NE(make_samples_create_new(own, "other bytes"), 0);
    EXPECT_EQ(slurp(own), "mine");
    EXPECT_EQ(make_samples_create_new(scratch.path() / "new.jpg", "bytes"), 0);
    EXPECT_EQ(slurp(scratch.path() / "new.jpg"), "bytes");
}

} // namespace
