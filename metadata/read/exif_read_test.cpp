// The top-level reader over small files built here: statuses, names, the APP segment walk with
// its Photoshop blocks, frame sizes, sorting and hostile directory structures.
#include "exif_read.h"

#include "exif_image.h"
#include "exif_jpeg_testing.h"
#include "exif_settings.h"
#include "exif_testing.h"
#include "iptc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using quindle_test::be16;
using quindle_test::be32;
using quindle_test::Jpeg;

// A big-endian TIFF structure: directories placed at chosen offsets of a growing byte string.
struct Tiff {
    // The header is the big-endian mark, 42 ('*') and a first-directory offset of 8, so a
    // directory written at offset 8 becomes IFD0.
    std::string bytes = "MM\0*"s + be32(8);

    struct Entry {
        std::uint16_t tag;
        std::uint16_t type;
        std::uint32_t count;
        std::uint32_t value; // inline value (left-aligned for shorts) or offset
    };

    // Writes a directory at `offset` (the string grows as needed); returns the offset after it.
    std::uint32_t ifd(std::uint32_t offset, const std::vector<Entry>& entries, std::uint32_t next = 0)
    {
        // A directory is a 2-byte count, 12 bytes per entry and a 4-byte next offset; two entries
        // take 2 + 24 + 4 = 30 bytes. A single short is written as its two bytes followed by two
        // zero bytes. Every other entry writes value as a full 4-byte word.
        std::string d = be16(static_cast<std::uint32_t>(entries.size()));
        for (const Entry& e : entries)
            d += be16(e.tag) + be16(e.type) + be32(e.count) +
                 (e.type == 3 && e.count == 1 ? be16(e.value) + be16(0) : be32(e.value));
        d += be32(next);
        put(offset, d);
        return offset + static_cast<std::uint32_t>(d.size());
    }
    void put(std::uint32_t offset, const std::string& data)
    {
        // Zero bytes pad the string when the data reaches past its end. Directories and values can
        // therefore be placed in any order, and any gaps stay zero.
        if (bytes.size() < offset + data.size())
            bytes.resize(offset + data.size(), '\0');
        bytes.replace(offset, data.size(), data);
    }
};

// The body of an APP1 segment: the six-byte "Exif\0\0" header followed by the TIFF bytes.
std::string exif_app1(const Tiff& t) { return "Exif\0\0"s + t.bytes; }

// IIM dataset and Photoshop block builders.
std::string dataset(std::uint8_t record, std::uint8_t number, const std::string& value)
{
    // An IIM dataset: the tag marker 0x1C, the record, the dataset number, a 2-byte big-endian
    // length, then the value.
    return "\x1C"s + static_cast<char>(record) + static_cast<char>(number) + be16(static_cast<std::uint32_t>(value.size())) +
           value;
}
std::string iim_resource(const std::string& datasets)
{
    // A Photoshop resource: "8BIM", the resource id, an empty name as two zero bytes, a 4-byte
    // size and the data. It is padded to an even length, and the pad byte is not counted in the
    // size.
    std::string r = "8BIM"s + be16(IPTC_RES_IIM) + "\0\0"s + be32(static_cast<std::uint32_t>(datasets.size())) + datasets;
    if (r.size() % 2 != 0)
        r += '\0';
    return r;
}
// The APP13 header includes its terminating zero, so it is 14 bytes long.
const std::string kPhotoshop = "Photoshop 3.0\0"s;

// Error output without the memory handle's notices: the APP1 search seeks a memory image past
// its end when the chain runs off it, which a file would take silently.
std::string without_memfile_notices(const std::string& err)
{
    std::string kept;
    std::size_t at = 0;
    while (at < err.size()) {
        // For a last line with no newline, find gives npos, so min picks size - 1 and the line
        // runs to the end of err.
        const std::size_t end = std::min(err.find('\n', at), err.size() - 1) + 1;
        const std::string line = err.substr(at, end - at);
        if (line.rfind("Internal Error: Attempt to seek past end of memfile", 0) != 0)
            kept += line;
        at = end;
    }
    return kept;
}

std::string sof(std::uint16_t height, std::uint16_t width)
{
    // The frame header body: precision 8, then the height before the width, then three components
    // of three bytes each.
    return "\x08"s + be16(height) + be16(width) + "\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01"s;
}

class Reader : public ::testing::Test {
protected:
    void SetUp() override
    {
        quindle_test::reset_settings();
        exif_settings_ptr->cs_iptc = EXIF_CP_UNKNOWN;
        exif_settings_ptr->cs_exif = EXIF_CP_UNKNOWN;
        iptc_init_field_table();
    }
    void TearDown() override { quindle_test::reset_settings(); }

    // read clears both pointers first, so each test sees that the reader itself hands the records
    // out. By default it sorts, uses "dir" as the directory and "photo.jpg" as the name.
    exif_error read(const std::string& bytes, std::uint8_t sort = 1, const char* dir = "dir", const char* name = "photo.jpg")
    {
        image = nullptr;
        iptc = nullptr;
        return exif_read_image_file(dir, name, bytes.data(), static_cast<std::int32_t>(bytes.size()), &image, &iptc, sort);
    }
    static std::string iptc_value(std::uint8_t record, std::uint8_t number)
    {
        const char* v = iptc_get_value(iptc_find_field_by_id(IPTC_RES_IIM, record, number));
        return v == nullptr ? "<none>" : v;
    }
    // Returns the first field with the tag, whatever its group.
    const exif_field* field(std::int32_t tag) const
    {
        for (std::uint32_t i = 0; i < image->field_count; ++i)
            if (image->fields[i].tag == tag)
                return &image->fields[i];
        return nullptr;
    }

    exif_image* image = nullptr;
    iptc_record_list* iptc = nullptr;
};

TEST_F(Reader, TooShortOrUnknownFilesAreNoImagesAndShortJpegsHaveNoExif)
{
    const struct {
        const char* what;
        std::string bytes;
        exif_error status;
        std::uint16_t type;
    } cases[] = {
        {"empty", "", EXIF_ERR_NOT_IMAGE, EXIF_FILE_UNKNOWN},
        {"five bytes of a JPEG", "\xFF\xD8\xFF\xE1\x00"s, EXIF_ERR_NOT_IMAGE, EXIF_FILE_UNKNOWN},
        {"no known signature", "GIF89a and more", EXIF_ERR_NOT_IMAGE, EXIF_FILE_UNKNOWN},
        {"six-byte JPEG, second segment missing", "\xFF\xD8\xFF\xE0\x00\x10"s, EXIF_ERR_NO_EXIF, EXIF_FILE_JPEG},
        {"JPEG with only a scan", "\xFF\xD8\xFF\xDA\x00\x08"s + std::string(6, '\0'), EXIF_ERR_NO_EXIF, EXIF_FILE_JPEG},
    };
    quindle_test::MessageCapture messages;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(read(c.bytes), c.status);
        // Even refused input gets the shared records exif_image_record and iptc_records handed
        // out, so both outputs are set for every status.
        ASSERT_EQ(image, &exif_image_record);
        ASSERT_EQ(iptc, &iptc_records);
        EXPECT_EQ(image->file_type, c.type);
        EXPECT_EQ(image->field_count, 0u);
        // The full path is the directory, the platform separator and the name, even for bytes read
        // from memory. Memory reads leave the size at 0 and the date at its placeholder.
        EXPECT_EQ(std::string(image->full_path), "dir"s + EXIF_IMAGE_PATH_SEP + "photo.jpg");
        EXPECT_STREQ(image->file_date_mod, "YYYY:MM:DD HH:MM:SS");
        EXPECT_EQ(image->file_size, 0u);
    }
    // Only the memory handle's seek notices are dropped. Nothing else may reach the error output.
    EXPECT_EQ(without_memfile_notices(messages.err()), "");
}

TEST_F(Reader, OpenFailuresReturnOneWithTheRecordsHandedOut)
{
    quindle_test::ScratchDir scratch;
    const std::string missing = (scratch.path() / "missing.jpg").string();
    quindle_test::MessageCapture messages;
    // A missing file gives EXIF_ERR_OPEN with the ENOENT text, and the recorded file name stays
    // empty.
    EXPECT_EQ(exif_read_image_file("", missing.c_str(), nullptr, 0, &image, &iptc, 1), EXIF_ERR_OPEN);
    EXPECT_EQ(image, &exif_image_record);
    EXPECT_EQ(iptc, &iptc_records);
    EXPECT_EQ(messages.err(), "Error: Can't open file " + missing + ": " + std::strerror(ENOENT) + "\n");
    EXPECT_STREQ(image->file_name, "");

    // Directory, separator and name that do not fit the record are refused, not cut.
    const std::string dir(EXIF_PATH_MAX - 5, 'd');
    // The directory alone is EXIF_PATH_MAX - 5 bytes long. With the separator and the 8-byte
    // "name.jpg", the path needs EXIF_PATH_MAX + 4 bytes. Reading from disk and from memory must
    // both refuse it with ENAMETOOLONG and leave full_path empty.
    for (const bool from_memory : {false, true}) {
        messages.clear();
        const std::string jpeg = "\xFF\xD8\xFF\xDA\x00\x02"s;
        const exif_error status = exif_read_image_file(dir.c_str(), "name.jpg", from_memory ? jpeg.data() : nullptr,
                                                       6, &image, &iptc, 1);
        EXPECT_EQ(status, EXIF_ERR_OPEN);
        EXPECT_EQ(messages.err(), "Error: Can't open file name.jpg: "s + std::strerror(ENAMETOOLONG) + "\n");
        EXPECT_STREQ(image->full_path, "");
    }
}

TEST_F(Reader, FilesAreNamedSizedAndDated)
{
    quindle_test::ScratchDir scratch;
    // About the smallest JPEG: one APP0 segment of length 4 and a scan. The read therefore finds
    // no EXIF.
    const std::string bytes = "\xFF\xD8\xFF\xE0\x00\x04zz\xFF\xDA\x00\x02"s;
    const std::string path = scratch.write("a.jpg", bytes).string();
    quindle_test::MessageCapture messages;
    // Tracing makes the reader print the opening line and the APP mark list that are checked
    // below.
    exif_settings_ptr->trace = 1;
    EXPECT_EQ(exif_read_image_file("some dir", path.c_str(), nullptr, 0, &image, &iptc, 1), EXIF_ERR_NO_EXIF);
    std::string recorded = path;
#ifdef _WIN32
    std::replace(recorded.begin(), recorded.end(), '/', '\\'); // the file name takes the platform's separator
#endif
    EXPECT_EQ(std::string(image->file_name), recorded);
    EXPECT_STREQ(image->dir_name, "some dir");
    EXPECT_EQ(std::string(image->full_path), "some dir"s + EXIF_IMAGE_PATH_SEP + path);
    // Read from disk, the size is the file's real length. Both dates are set from the file in the
    // 19-character "YYYY:MM:DD HH:MM:SS" form.
    EXPECT_EQ(image->file_size, bytes.size());
    for (const char* date : {image->file_date_mod, image->file_date_created}) {
        EXPECT_NE(std::string(date), "YYYY:MM:DD HH:MM:SS");
        EXPECT_EQ(std::strlen(date), 19u) << date;
    }
    EXPECT_EQ(messages.out().rfind("Opening file " + path + "\n\n", 0), 0u) << messages.out();
    EXPECT_NE(messages.out().find("\n\nAPP Marks...\nAPP mark=ffe0, len=4\n"), std::string::npos);
    EXPECT_EQ(messages.err(), "");
}

TEST_F(Reader, AJpegWithoutExifStillGivesIptcLocationsAndFrameSize)
{
    Jpeg jpeg;
    const std::string first_body = kPhotoshop + iim_resource(dataset(2, 120, "first caption"));
    jpeg.segment(0xFFED, first_body);
    jpeg.segment(0xFFC4, "\x00\x01\x02\x03"s); // a Huffman table, no frame
    jpeg.segment(0xFFC0, sof(480, 640));
    const std::string second_body = kPhotoshop + iim_resource(dataset(2, 120, "second caption"));
    const std::int32_t app13 = jpeg.segment(0xFFED, second_body);
    jpeg.segment(0xFFC2, sof(600, 800)); // the last frame header before the scan counts
    jpeg.scan();
    quindle_test::MessageCapture messages;
    // The status says there is no EXIF, yet the frame size and the IPTC values are still filled
    // from the other segments.
    EXPECT_EQ(read(jpeg.bytes), EXIF_ERR_NO_EXIF);
    EXPECT_EQ(image->width, 800);
    EXPECT_EQ(image->height, 600);
    // Two blocks: the list holds the second's values, and the location is that block's too, so
    // that a .exi made from the read holds what the listing shows.
    EXPECT_EQ(iptc_value(2, 120), "second caption");
    EXPECT_EQ(iptc->count, 1);
    // The recorded APP13 place is that of the second segment: its returned offset, and its body
    // length plus 2.
    EXPECT_EQ(image->blocks.app13_offset, app13);
    EXPECT_EQ(image->blocks.app13_length, static_cast<std::int32_t>(second_body.size() + 2));
    EXPECT_STREQ(iptc->file_name, "photo.jpg");
}

TEST_F(Reader, APhotoshopBlockSplitOverSegmentsIsReadWhole)
{
    // One IIM resource whose datasets run on into a second segment, which repeats the header.
    const std::string resource = iim_resource(dataset(2, 25, "alpha") + dataset(2, 25, "beta") +
                                              dataset(2, 120, "a caption that crosses the segment border"));
    // The cut falls 20 bytes before the resource's end, inside the last caption. The caption's
    // value therefore runs on into the next segment.
    const std::size_t cut = resource.size() - 20;
    Jpeg jpeg;
    const std::int32_t first = jpeg.segment(0xFFED, kPhotoshop + resource.substr(0, cut));
    const std::int32_t second = jpeg.segment(0xFFED, kPhotoshop + resource.substr(cut));
    // A segment without the header does not drop the block's values.
    jpeg.segment(0xFFED, "Adobe_CM\0"s);
    jpeg.scan();
    quindle_test::MessageCapture messages;
    exif_settings_ptr->trace = 1;
    EXPECT_EQ(read(jpeg.bytes), EXIF_ERR_NO_EXIF);
    EXPECT_EQ(iptc_value(2, 25), "alpha; beta");
    EXPECT_EQ(iptc_value(2, 120), "a caption that crosses the segment border");
    // Trace output shows that the segment without the header is recognised and passed over.
    EXPECT_NE(messages.out().find("APP13 Block does not contain Photoshop IPTC data\n"), std::string::npos);
    EXPECT_EQ(image->blocks.app13_offset, first);
    // The block starts at the first segment. l1 is the gap between the two returned offsets less
    // 2, and l2 is the second segment's body plus 2. The recorded length is l1 + l2 + 2.
    const std::int32_t l1 = second - first - 2;
    const std::int32_t l2 = static_cast<std::int32_t>(kPhotoshop.size() + resource.size() - cut + 2);
    EXPECT_EQ(image->blocks.app13_length, l1 + l2 + 2);

    // Value offsets are file positions, also across the segment border.
    const std::string caption = "a caption that crosses the segment border";
    // Each caption record's file_offset must point at the caption's own bytes in the JPEG, even
    // though its value was joined from two segments.
    for (std::uint16_t i = 0; i < iptc->count; ++i) {
        const iptc_record& r = iptc->records[i];
        if (r.dataset != 120)
            continue;
        const std::size_t at = static_cast<std::size_t>(r.file_offset);
        ASSERT_LT(at, jpeg.bytes.size());
        EXPECT_EQ(jpeg.bytes.substr(at, 9), caption.substr(0, 9));
    }
}

TEST_F(Reader, SegmentLocationsRmetaAndAudio)
{
    Jpeg jpeg;
    // Only the first APP5 is recorded. Its length is the 3-byte body plus 2, and only its text
    // appears in the trace.
    const std::int32_t app5 = jpeg.segment(0xFFE5, "AB\0"s);
    jpeg.segment(0xFFE5, "CD\0"s);
    jpeg.segment(0xFFE2, "ICC_PROFILE\0"s); // not FPXR: not counted
    const std::string wave = "RIFF"s + quindle_test::le32(40) + "WAVEfmt ";
    // The APP2 place starts at the first FPXR segment, and its length runs to 2 bytes before the
    // APP1's returned offset.
    const std::int32_t app2 = jpeg.segment(0xFFE2, quindle_test::fpxr(1, 0, 0, ""));
    jpeg.segment(0xFFE2, quindle_test::fpxr(2, 3, 0, quindle_test::property_set() + wave + "abcd"));
    const std::int32_t third = jpeg.segment(0xFFE2, quindle_test::fpxr(2, 3, 16, "efgh"));
    // Only the first APP1 with the Exif header is recorded, with length 8 + 2 = 10; the XMP APP1
    // after it leaves that alone. The body is too short for a TIFF header, hence no EXIF.
    const std::int32_t app1 = jpeg.segment(0xFFE1, "Exif\0\0MM"s);
    jpeg.segment(0xFFE1, "http://ns.adobe.com/xap/1.0/\0"s);
    jpeg.scan();
    quindle_test::MessageCapture messages;
    exif_settings_ptr->trace = 1;
    EXPECT_EQ(read(jpeg.bytes), EXIF_ERR_NO_EXIF);
    const exif_block_info& b = image->blocks;
    EXPECT_EQ(b.app5_offset, app5);
    EXPECT_EQ(b.app5_length, 5);
    EXPECT_NE(messages.out().find("('AB')"), std::string::npos) << messages.out();
    EXPECT_EQ(messages.out().find("('CD')"), std::string::npos);
    EXPECT_EQ(b.app1_offset, app1);
    EXPECT_EQ(b.app1_length, 10);
    EXPECT_EQ(b.app2_offset, app2);
    EXPECT_EQ(b.app2_length, app1 - 2 - app2);
    // The audio lies in FPXR stream index 3. Its length is the RIFF data plus the four bytes
    // "abcd" in the same segment. audio_next is 2 bytes before the third FPXR segment's returned
    // offset, where "efgh" continues the stream.
    EXPECT_EQ(b.audio_index, 3);
    EXPECT_EQ(jpeg.bytes.substr(static_cast<std::size_t>(b.audio_offset), 4), "RIFF");
    EXPECT_EQ(b.audio_length, static_cast<std::int32_t>(wave.size() + 4));
    EXPECT_EQ(b.audio_next, third - 2);
}

TEST_F(Reader, BrokenSegmentChainsEndTheWalkQuietly)
{
    const struct {
        const char* what;
        std::string tail;
    } cases[] = {
        {"length 0", "\xFF\xC0\x00\x00"s + sof(1, 2)},
        {"length 1", "\xFF\xC0\x00\x01"s + sof(1, 2)},
        {"segment past the end", "\xFF\xE1\xFF\xF0"s + "Exif"},
        {"marker without length", "\xFF"s},
        {"SOF body cut short", "\xFF\xC0\x00\x11\x08\x00"s},
        {"SOF segment too short for a frame size", "\xFF\xC0\x00\x04\x08\x00\xFF\xE0\x00\x05"s},
    };
    // Length 0 and length 1 are shorter than the 2-byte length field itself, and 0xFFF0 reaches
    // past the data. After a valid APP0, each broken tail must end the walk with no frame size and
    // no message apart from memory seek notices.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Jpeg jpeg;
        jpeg.segment(0xFFE0, "JFIF\0"s);
        jpeg.bytes += c.tail;
        quindle_test::MessageCapture messages;
        EXPECT_EQ(read(jpeg.bytes), EXIF_ERR_NO_EXIF);
        EXPECT_EQ(image->width, 0);
        EXPECT_EQ(image->height, 0);
        EXPECT_EQ(without_memfile_notices(messages.err()), "");
    }
}

// A JPEG with an EXIF block: IFD0 (tags out of order, an EXIF pointer), the EXIF directory, IFD1.
Tiff camera()
{
    // IFD0 at 8 holds 4 entries (54 bytes): model, make, orientation 6 and an EXIF pointer to 100.
    // The EXIF directory sits at 100 and IFD1 at 160, pointing to a 4-byte thumbnail at 220.
    // "Maker" sits at 200 (6 bytes with its zero) and "Camera" at 206 (7 bytes).
    Tiff t;
    t.put(200, "Maker\0"s + "Camera\0"s);
    const std::uint32_t ifd1 = 160;
    t.ifd(8, {{0x0110, 2, 7, 206}, {0x010F, 2, 6, 200}, {0x0112, 3, 1, 6}, {0x8769, 4, 1, 100}}, ifd1);
    t.ifd(100, {{0xA002, 3, 1, 640}, {0x8827, 3, 1, 200}});
    t.ifd(ifd1, {{0x0201, 4, 1, 220}, {0x0202, 4, 1, 4}});
    t.put(220, "\xFF\xD8\xFF\xD9"s);
    return t;
}

TEST_F(Reader, FieldsAreSortedOnlyAfterASuccessfulReadWithSortSet)
{
    Jpeg jpeg;
    const std::int32_t app1 = jpeg.segment(0xFFE1, exif_app1(camera()));
    jpeg.scan();
    quindle_test::MessageCapture messages;
    // With sort off, the fields stay in reading order, so the model (0x0110) leads.
    ASSERT_EQ(read(jpeg.bytes, 0), EXIF_OK);
    ASSERT_GE(image->field_count, 6u);
    EXPECT_EQ(image->fields[0].tag, 0x0110); // reading order
    // The thumbnail offset is a file position: the segment's returned offset, plus 8 bytes to the
    // TIFF header, plus the TIFF offset 220.
    EXPECT_EQ(image->thumb_offset, app1 + 8 + 220);
    EXPECT_EQ(image->thumb_length, 4);
    EXPECT_STREQ(field(0x010F)->value, "Maker");

    // With sort on, neighbours must be in exif_compare_entries order, and the make (0x010F) then
    // leads.
    ASSERT_EQ(read(jpeg.bytes, 1), EXIF_OK);
    for (std::uint32_t i = 1; i < image->field_count; ++i)
        EXPECT_LE(exif_compare_entries(image->fields[i - 1], image->fields[i]), 0) << i;
    EXPECT_EQ(image->fields[0].tag, 0x010F);
    EXPECT_EQ(messages.err(), "");

    // More than 200 fields: status 9, and the fields stay in reading order.
    Tiff big;
    std::vector<Tiff::Entry> entries;
    // Tags run down from 0xC000. Two directories of 150 entries give 300 fields, more than the
    // record holds.
    for (std::uint16_t i = 0; i < 150; ++i)
        entries.push_back({static_cast<std::uint16_t>(0xC000 - i), 3, 1, i});
    // The second directory starts right after the first: 8 + 2 + 150 × 12 + 4 = 1814.
    const std::uint32_t second = 8 + 2 + 150 * 12 + 4;
    big.ifd(8, entries, second);
    big.ifd(second, entries);
    Jpeg full;
    full.segment(0xFFE1, exif_app1(big));
    full.scan();
    // The field limit is hit, so the count is capped. The fields stay unsorted despite sort being
    // on, and 0xC000 still leads.
    EXPECT_EQ(read(full.bytes, 1), EXIF_ERR_TOO_MANY_FIELDS);
    EXPECT_EQ(image->field_count, EXIF_MAX_FIELDS);
    EXPECT_EQ(image->fields[0].tag, 0xC000);
}

TEST_F(Reader, HostileDirectoriesEndWithAStatus)
{
    const struct {
        const char* what;
        Tiff tiff;
        std::uint32_t orientations; // how often the 0x0112 entries are listed
    } cases[] = {
        {"IFD0 names itself as next", [] { Tiff t; t.ifd(8, {{0x0112, 3, 1, 1}}, 8); return t; }(), 1},
        {"EXIF pointer back to IFD0", [] { Tiff t; t.ifd(8, {{0x0112, 3, 1, 1}, {0x8769, 4, 1, 8}}); return t; }(), 1},
        {"two directories pointing at each other",
         [] { Tiff t; t.ifd(8, {{0x0112, 3, 1, 1}}, 40); t.ifd(40, {{0x0112, 3, 1, 1}}, 8); return t; }(), 2},
        {"count near 2^32",
         [] { Tiff t; t.ifd(8, {{0x010F, 2, 0xFFFFFFF0u, 30}, {0x0111, 4, 0x40000001u, 30}, {0x0112, 3, 1, 1}}); return t; }(), 1},
        {"value offset past the end",
         [] { Tiff t; t.ifd(8, {{0x010F, 2, 20, 0xFFF0}, {0x0110, 2, 20, 0x7FFFFFFF}, {0x0112, 3, 1, 1}}); return t; }(), 1},
        {"sub-directory array past the end", [] { Tiff t; t.ifd(8, {{0x014A, 4, 3, 0xFF00}, {0x0112, 3, 1, 1}}); return t; }(), 1},
        {"next directory past the end", [] { Tiff t; t.ifd(8, {{0x0112, 3, 1, 1}}, 0xFFFFFFF0u); return t; }(), 1},
        {"entry count beyond the data", [] { Tiff t; t.put(8, be16(0xFFFF)); return t; }(), 0},
    };
    // Each structure is read both as a TIFF file and inside a JPEG APP1. The orientation count
    // shows that each directory was listed once despite the loops. The mutual pair gives 2, and a
    // count of 0xFFFF with no entries behind it gives 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool as_tiff : {false, true}) {
            SCOPED_TRACE(as_tiff ? "TIFF file" : "JPEG file");
            std::string bytes = c.tiff.bytes;
            if (!as_tiff) {
                Jpeg jpeg;
                jpeg.segment(0xFFE1, exif_app1(c.tiff));
                jpeg.scan();
                bytes = jpeg.bytes;
            }
            quindle_test::MessageCapture messages;
            const exif_error status = read(bytes, 1, "", as_tiff ? "t.tif" : "t.jpg");
            // In the count case, 0x40000001 longs take 0x100000004 bytes, which wraps to 4 in 32
            // bits. Whatever such a structure does, the read must end with one of these statuses.
            EXPECT_TRUE(status == EXIF_OK || status == EXIF_ERR_END_OF_BUFFER || status == EXIF_ERR_SEEK ||
                        status == EXIF_ERR_READ || status == EXIF_ERR_INVALID_OFFSET)
                << status;
            std::uint32_t orientations = 0;
            for (std::uint32_t i = 0; i < image->field_count; ++i)
                orientations += image->fields[i].tag == 0x0112 ? 1 : 0;
            EXPECT_EQ(orientations, c.orientations);
        }
    }
}

// A file is read only as far as it is looked at, from a first part of 64 KiB; an image in
// memory is there whole. Both must give the same reading, wherever the data lies: before and
// after the first part, in a file that fits the first block and in one that does not.
TEST_F(Reader, FilesReadAsFarAsLookedAtReadAsTheirBytes)
{
    // Places the make, the EXIF directory and the model at chosen offsets. The EXIF directory has
    // the date 40 bytes after it and the exposure rational 1/250 80 bytes after it.
    const auto tiff_with_values = [](std::uint32_t make_at, std::uint32_t exif_at, std::uint32_t model_at) {
        Tiff t;
        t.ifd(8, {{0x010F, 2, 9, make_at}, {0x0110, 2, 12, model_at}, {0x8769, 4, 1, exif_at}});
        t.put(make_at, "Make one\0"s);
        t.put(model_at, "Model three\0"s);
        t.ifd(exif_at, {{0x9003, 2, 20, exif_at + 40}, {0x829A, 5, 1, exif_at + 80}});
        t.put(exif_at + 40, "2004:05:06 07:08:09\0"s);
        t.put(exif_at + 80, be32(1) + be32(250));
        return t;
    };
    const auto jpeg_with = [&](std::size_t lead, const Tiff& t, std::size_t tail) {
        Jpeg jpeg;
        // Segments of at most 64 KiB push the EXIF block as far on as wanted.
        for (std::size_t left = lead; left > 0;) {
            const std::size_t n = std::min<std::size_t>(left, 60000);
            jpeg.segment(0xFFE2, std::string(n, 'p'));
            left -= n;
        }
        jpeg.segment(0xFFE1, exif_app1(t));
        jpeg.segment(0xFFED, kPhotoshop + iim_resource(dataset(2, 120, "caption")));
        jpeg.segment(0xFFC0, sof(480, 640));
        jpeg.scan();
        // Filler bytes after the scan make the file longer than the data it holds.
        return jpeg.bytes + std::string(tail, 's');
    };
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"EXIF inside the first part", jpeg_with(0, tiff_with_values(100, 200, 300), 100000)},
        // The EXIF directory begins 20 bytes before the first part ends.
        {"EXIF across the first part's end", jpeg_with(60000, tiff_with_values(100, 5500, 3000), 100000)},
        {"EXIF after the first part", jpeg_with(70000, tiff_with_values(100, 200, 300), 20000)},
        {"EXIF after the first part of a long file", jpeg_with(70000, tiff_with_values(100, 40000, 300), 900000)},
        {"EXIF near the first block's end", jpeg_with(240000, tiff_with_values(100, 20000, 300), 50000)},
        {"TIFF with values past the first part", tiff_with_values(70000, 100000, 200000).bytes},
        {"TIFF with values past the first block", tiff_with_values(70000, 300000, 500000).bytes + "tail"s},
    };
    quindle_test::ScratchDir scratch;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // How the reading came out, as text.
        const auto reading = [this](exif_error status) {
            std::string text = "status " + std::to_string(status) + " size " + std::to_string(image->width) + "x" +
                               std::to_string(image->height) + " iptc " + iptc_value(2, 120) + "\n";
            for (std::uint32_t i = 0; i < image->field_count; ++i) {
                const exif_field& f = image->fields[i];
                text += std::to_string(f.group) + " " + std::to_string(f.tag) + " @" + std::to_string(f.file_offset) +
                        " " + f.value + "\n";
            }
            return text;
        };
        std::string in_memory, from_file, memory_err, file_err;
        {
            quindle_test::MessageCapture messages;
            in_memory = reading(read(c.bytes));
            // Only the memory read's seek notices are removed. The file read's messages are
            // compared as they are.
            memory_err = without_memfile_notices(messages.err());
        }
        const std::string path = scratch.write("lazy.jpg", c.bytes).string();
        {
            quindle_test::MessageCapture messages;
            from_file = reading(exif_read_image_file("dir", path.c_str(), nullptr, 0, &image, &iptc, 1));
            file_err = messages.err();
        }
        // The reading and the remaining messages must both match. The make and the date must also
        // appear, which proves each case really reached IFD0 and the EXIF directory.
        EXPECT_EQ(from_file, in_memory);
        EXPECT_EQ(file_err, memory_err);
        EXPECT_NE(in_memory.find("Make one"), std::string::npos) << in_memory;
        EXPECT_NE(in_memory.find("2004:05:06 07:08:09"), std::string::npos) << in_memory;
    }
}

TEST_F(Reader, FrameSizeOfAJpegFile)
{
    quindle_test::ScratchDir scratch;
    Jpeg jpeg;
    jpeg.segment(0xFFE0, std::string(60, 'j'));
    jpeg.segment(0xFFC1, sof(33, 44));
    jpeg.segment(0xFFC0, sof(55, 66)); // the scan stops at the first frame header
    jpeg.scan();
    std::int32_t width = -1, height = -1;
    // exif_get_jpeg_size takes the first frame header, unlike the full reader, which takes the
    // last one before the scan. Here 0xFFC1 gives 44 × 33.
    EXPECT_EQ(exif_get_jpeg_size(scratch.write("a.jpg", jpeg.bytes).string().c_str(), &width, &height), EXIF_OK);
    EXPECT_EQ(width, 44);
    EXPECT_EQ(height, 33);

    // Other types give 0 x 0; files under 50 bytes cannot be opened for it.
    const std::string tiff = "II*\0"s + std::string(60, '\0');
    // The outputs are set to -1 first, to show that a file of another type overwrites them with 0.
    width = height = -1;
    EXPECT_EQ(exif_get_jpeg_size(scratch.write("b.tif", tiff).string().c_str(), &width, &height), EXIF_OK);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    quindle_test::MessageCapture messages;
    // A 6-byte file is refused with EXIF_ERR_NOT_IMAGE and the message below.
    const std::string small = scratch.write("c.jpg", "\xFF\xD8\xFF\xDA\x00\x02"s).string();
    EXPECT_EQ(exif_get_jpeg_size(small.c_str(), &width, &height), EXIF_ERR_NOT_IMAGE);
    EXPECT_EQ(messages.err(), "Error: Can't open file " + small + " to determine image size.\n");

    // No frame header before the scan, or a broken chain: the outputs stay as they were.
    for (const std::string& bytes : {"\xFF\xD8\xFF\xE0\x00\x04zz\xFF\xDA\x00\x02"s, "\xFF\xD8\xFF\xE0\x00\x01\xFF\xC0"s}) {
        quindle_test::MemFile f(bytes);
        // The outputs are set to 7 to show that they stay untouched in both cases: a JPEG whose
        // scan comes before any frame header, and one whose APP0 length of 1 breaks the chain.
        width = height = 7;
        exif_scan_jpeg_sof(f.handle, &width, &height);
        EXPECT_EQ(width, 7);
        EXPECT_EQ(height, 7);
    }
}

} // namespace
