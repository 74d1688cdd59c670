/*
 * Exercises the Photoshop resource parser for IPTC data. Helper functions build IIM datasets, 8BIM
 * resources and an APP13 header byte by byte, and the IptcParse fixture feeds each block through
 * iptc_parse_photoshop_block, then reads back the global iptc_records table. Every test starts
 * from a reset of settings and records, because parsing appends to shared global state. Settings
 * such as raw_values, trace and no_warnings change how values are rendered and which messages
 * appear. The IptcApp13 fixture adds an in-memory file so segment readers and the writer can be
 * checked against file offsets. The last tests compare sample images with a peer tool's JSON
 * readings and cut real segments at every length.
 */
#include "iptc.h"

#include "exif_buf.h"
#include "exif_embedded.h"
#include "exif_image.h"
#include "exif_memfile.h"
#include "exif_settings.h"
#include "exif_bytes_testing.h"
#include "exif_testing.h"
#include "exif_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace quindle_test::bytes;


// Builds one IIM dataset: the 0x1C mark, the record and dataset numbers, a big-endian 16-bit
// length, then the data. For example, dataset(2, 120, "Cap") is 1C 02 78 00 03 followed by the
// three letters, a five-byte header in all.
Bytes dataset(std::uint8_t record, std::uint8_t number, const Bytes& data)
{
    return Bytes{0x1C, record, number} + be16(static_cast<std::uint32_t>(data.size())) + data;
}

// One "8BIM" resource as Photoshop writes it; `size` overrides the size field.
Bytes resource(std::uint16_t id, const std::string& name, const Bytes& data, std::int64_t size = -1)
{
    // Signature and 16-bit id, then the name as one length byte followed by its characters.
    Bytes r = text("8BIM") + be16(id) + Bytes{static_cast<std::uint8_t>(name.size())} + text(name);
    // The prefix plus name is padded to an even size. An empty name gives 4+2+1 = 7 bytes and gets
    // a pad byte, while "a" gives 8 bytes and gets none.
    if (r.size() % 2 != 0)
        r.push_back(0);
    // A negative size means the real data length. An explicit size lets tests write a size field
    // larger than the data, such as 0xFFFFFFFF, without changing the bytes that follow.
    r = r + be32(static_cast<std::uint32_t>(size >= 0 ? size : static_cast<std::int64_t>(data.size()))) + data;
    // Data is padded to an even length as well, and the pad byte is not counted in the size field.
    if (r.size() % 2 != 0)
        r.push_back(0);
    return r;
}

// The APP13 body starts with "Photoshop 3.0" and its zero byte, a 14-byte header; that is the 14
// used in the offset checks below.
Bytes app13(const Bytes& resources) { return text("Photoshop 3.0") + Bytes{0} + resources; }

// Fixture that puts settings, the field table and the records into a known state before each test
// and clears them after. Records and row counters are global, so without this one test's values
// would be seen by the next.
class IptcParse : public ::testing::Test {
protected:
    void SetUp() override
    {
        quindle_test::reset_settings();
        // No IPTC code page is assumed unless a test sets one; the sample-image test picks Latin-1
        // itself.
        exif_settings_ptr->cs_iptc = EXIF_CP_UNKNOWN;
        // Builds the field table that row lookups such as iptc_find_field_by_id rely on, before
        // any parse.
        iptc_init_field_table();
        // The file name given here shows up in messages, for example "photo.jpg" in the
        // too-many-fields warning.
        iptc_reset("dir", "photo.jpg");
    }
    void TearDown() override
    {
        iptc_reset("", "");
        quindle_test::reset_settings();
    }

    // Parses a built block as if it lay at window_offset in a file. A record's file_offset is
    // window_offset plus its position in the block, which is why tests pass 1000 or 500 and
    // subtract it again. The block is moved into held so the buffer and any values pointing into
    // it outlive the call. With ctx set, the overload taking a read context is used, which is what
    // lets embedded EXIF reach an image.
    exif_error parse(Bytes block, std::uint8_t mode, std::int64_t window_offset = 0, std::uint8_t big_endian = 1,
                     exif_file_type type = EXIF_FILE_UNKNOWN)
    {
        held = std::move(block);
        exif_buf buf;
        exif_buf_init(&buf, nullptr, held.data(), static_cast<std::int32_t>(held.size()), window_offset);
        buf.big_endian = big_endian;
        buf.file_type = type;
        return ctx != nullptr ? iptc_parse_photoshop_block(*ctx, &buf, mode) : iptc_parse_photoshop_block(&buf, mode);
    }

    // Copies each value by value_len rather than up to a terminator, so values compare exactly as
    // stored.
    std::vector<std::string> values() const
    {
        std::vector<std::string> v;
        for (int i = 0; i < iptc_records.count; ++i)
            v.emplace_back(iptc_records.records[i].value, static_cast<std::size_t>(iptc_records.records[i].value_len));
        return v;
    }

    // Callers check iptc_records.count first, because i indexes the records array directly.
    const iptc_record& entry(int i) const { return iptc_records.records[i]; }

    // Owns the last parsed block. A record's file_offset minus the window offset indexes into it,
    // as the memcmp loop below relies on.
    Bytes held;
    exif_read_ctx* ctx = nullptr; // the read the blocks belong to; none: the result record's
    // Collects standard output and standard error so tests can compare trace lines and warnings.
    quindle_test::MessageCapture messages;
};

TEST_F(IptcParse, DatasetValuesAreRenderedByTheirRowType)
{
    // Expected renderings follow from the bytes. 12 34 56 gives 0x1234 = 4660, with the third byte
    // ignored. 00 01 00 00 gives 65536, FF FF FF FE gives -2 as a signed 32-bit number, and 01 00
    // gives 256. An eight-digit date gains slashes unless raw_values is set. Coded values are
    // shown by name, and a code with no name is shown as a number or as "Unknown value".
    const struct {
        std::uint8_t record;
        std::uint8_t number;
        Bytes data;
        bool raw;
        std::string expected;
    } cases[] = {
        {2, 120, text("A caption"), false, "A caption"},
        {2, 55, text("20240131"), false, "2024/01/31"},
        {2, 55, text("20240131"), true, "20240131"},
        {2, 55, text("2024"), false, "2024"},             // too short for a date: as stored
        {2, 60, text("101500+0100"), false, "101500+0100"}, // times as stored
        {2, 0, Bytes{0, 4}, false, "4"},
        {2, 0, Bytes{7}, false, "7"},
        {2, 0, Bytes{}, false, ""},
        {3, 20, Bytes{0x12, 0x34, 0x56}, false, "4660"},   // only the first two bytes count
        {7, 90, Bytes{0, 1, 0, 0}, false, "65536"},         // IIM numbers are big-endian
        {7, 90, Bytes{0xFF, 0xFF, 0xFF, 0xFE}, false, "-2"},
        {7, 90, Bytes{1, 0}, false, "256"},                 // short number: the bytes it has
        {3, 60, Bytes{1, 2, 255}, false, "1 2 255"},
        {2, 131, text("P"), false, "Portrait"},
        {2, 131, text("P"), true, "P"},
        {2, 131, text("X"), false, "88"},
        {2, 42, text("02"), false, "Object Replace"},
        {2, 42, text("99"), false, "Unknown value"},
        {1, 90, Bytes{0x1B, 0x25, 0x47}, false, "UCS Transformation Format (UTF-8)"},
        {3, 102, Bytes{2}, false, "180"},
        {3, 102, Bytes{2}, true, "2"},
        {2, 250, text("odd one"), false, "odd one"},
    };
    // Each case is one dataset in a 0x0404 resource inside an APP13 block, parsed after a fresh
    // reset, so its record is always at index 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.record) + ":" + std::to_string(c.number) + (c.raw ? " raw" : ""));
        iptc_reset("dir", "photo.jpg");
        exif_settings_ptr->raw_values = c.raw;
        ASSERT_EQ(parse(app13(resource(0x0404, "", dataset(c.record, c.number, c.data))), IPTC_BLOCK_APP13), EXIF_OK);
        ASSERT_EQ(iptc_records.count, 1);
        EXPECT_EQ(values()[0], c.expected);
        // The record's row is the one the field table gives for this resource id, record and
        // dataset.
        EXPECT_EQ(entry(0).row, iptc_find_field_by_id(0x0404, c.record, c.number));
        // file_len is the stored length, whatever the rendering: 3 bytes for the 7-character "1 2
        // 255".
        EXPECT_EQ(entry(0).file_len, static_cast<std::int32_t>(c.data.size()));
    }
}

TEST_F(IptcParse, LongByteValuesStopAtWholeNumbers)
{
    // Rendered in full, 800 values of 200 would take 800*3 + 799 spaces = 3199 characters. The
    // checks expect the value to be cut to at most 1999 characters and to end on a whole " 200".
    ASSERT_EQ(parse(app13(resource(0x0404, "", dataset(3, 60, Bytes(800, 200)))), IPTC_BLOCK_APP13), EXIF_OK);
    const std::string v = values()[0];
    EXPECT_LE(v.size(), 1999u);
    EXPECT_GT(v.size(), 1990u);
    EXPECT_EQ(v.substr(v.size() - 4), " 200");
}

TEST_F(IptcParse, ResourcesBecomeRecordsWithTheirIdsNamesAndOffsets)
{
    const Bytes block = app13(resource(0x0404, "IIM", dataset(2, 120, text("Cap")) + dataset(2, 25, text("k1")) +
                                                          dataset(2, 25, text("k2"))) +
                              resource(0x040B, "", text("http://x")) + resource(0x040A, "", Bytes{1, 0}) +
                              resource(0x03ED, "Res", Bytes(16, 9)) + resource(0x0422, "", text("MM")));
    // A window offset of 1000 shifts every file_offset by 1000.
    ASSERT_EQ(parse(block, IPTC_BLOCK_APP13, 1000), EXIF_OK);
    // Seven records: three datasets, then one each for the 0x040B, 0x040A, 0x03ED and 0x0422
    // resources.
    ASSERT_EQ(iptc_records.count, 7);
    // 0x040A data 01 00 renders as Yes, and the row-0 resource 0x03ED renders as the fixed text
    // "Opaque data".
    EXPECT_EQ(values(), (std::vector<std::string>{"Cap", "k1", "k2", "http://x", "Yes", "Opaque data", "MM"}));
    EXPECT_STREQ(entry(0).res_name, "IIM");
    EXPECT_EQ(entry(0).res_name_len, 3);
    // For "IIM", the length byte plus three characters already make the prefix even, so the name
    // field takes 4 bytes; 1000 + 33 = 1033.
    EXPECT_EQ(entry(0).file_offset, 1000 + 14 + 4 + 2 + 4 + 4 + 5); // header, 8BIM, id, name, size, dataset header
    EXPECT_EQ(entry(3).row, 105);
    EXPECT_EQ(entry(3).res_id, 0x040B);
    // Non-IIM resources carry record and dataset 0, and their row is found from the resource id
    // alone.
    EXPECT_EQ(entry(3).record, 0);
    EXPECT_EQ(entry(3).dataset, 0);
    EXPECT_EQ(entry(3).file_len, 8);
    EXPECT_EQ(entry(4).row, 104);
    EXPECT_EQ(entry(4).file_len, 2);
    // Row 0 marks a resource with no table row, yet the record still keeps its id, name and
    // length.
    EXPECT_EQ(entry(5).row, 0);
    EXPECT_EQ(entry(5).res_id, 0x03ED);
    EXPECT_STREQ(entry(5).res_name, "Res");
    EXPECT_EQ(entry(5).file_len, 16);
    EXPECT_EQ(entry(6).row, 106);
    // iptc_get_value joins repeated datasets of one row with "; ", here the two 2:25 values held
    // by row 26.
    EXPECT_STREQ(iptc_get_value(26), "k1; k2");
    // For a value copied straight from the block, its first two bytes equal the block bytes at
    // file_offset. The exceptions are the 0x040A flag (rendered Yes) and row-0 resources (fixed
    // text), as the expected bool encodes.
    for (int i = 0; i < iptc_records.count; ++i)
        EXPECT_EQ(std::memcmp(held.data() + (entry(i).file_offset - 1000), entry(i).value, 2) == 0,
                  entry(i).res_id != 0x040A && entry(i).row != 0)
            << i;
}

TEST_F(IptcParse, CopyrightFlagIsA16BitNumberInBufferOrder)
{
    // The flag is read as a 16-bit number in buffer order, taking in the pad byte when the data is
    // one byte. 01 plus pad 00, big-endian, gives 256 raw, which is nonzero and so Yes. 01 00
    // little-endian gives 1, and empty data gives No. Of 00 01 07 07, only the first two bytes
    // count.
    const struct {
        Bytes data;
        std::uint8_t big_endian;
        bool raw;
        const char* expected;
    } cases[] = {
        {Bytes{1}, 1, false, "Yes"},        {Bytes{1}, 1, true, "256"},  // flag byte and its pad byte
        {Bytes{0, 0}, 1, false, "No"},      {Bytes{1, 0}, 0, true, "1"}, {Bytes{}, 1, false, "No"},
        {Bytes{0, 1, 7, 7}, 1, true, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.data));
        iptc_reset("dir", "photo.jpg");
        exif_settings_ptr->raw_values = c.raw;
        // TIFF mode, so a bare resource needs no "Photoshop 3.0" header.
        ASSERT_EQ(parse(resource(0x040A, "", c.data), IPTC_BLOCK_TIFF, 0, c.big_endian), EXIF_OK);
        ASSERT_EQ(iptc_records.count, 1);
        EXPECT_EQ(values()[0], c.expected);
        // file_len never exceeds the bytes the resource holds, 4 in the longest case.
        EXPECT_LE(entry(0).file_len, 4);
    }
}

TEST_F(IptcParse, EachModeTreatsHeaderAndDatasetsItsOwnWay)
{
    const Bytes body = resource(0x0404, "", dataset(2, 120, text("Cap"))) + resource(0x040B, "", text("u"));

    // APP13 mode requires the Photoshop header; without it nothing is read and a format error is
    // returned.
    EXPECT_EQ(parse(body, IPTC_BLOCK_APP13), EXIF_ERR_IPTC_FORMAT);
    EXPECT_EQ(iptc_records.count, 0);

    EXPECT_EQ(parse(app13(body), IPTC_BLOCK_APP13), EXIF_OK);
    EXPECT_EQ(values(), (std::vector<std::string>{"Cap", "u"}));

    iptc_reset("dir", "photo.jpg");
    // TIFF mode reads a headerless block, datasets included.
    EXPECT_EQ(parse(body, IPTC_BLOCK_TIFF), EXIF_OK);
    EXPECT_EQ(values(), (std::vector<std::string>{"Cap", "u"}));

    // Once a 0x83BB tag gave the file's datasets, the TIFF block's own copy is skipped.
    iptc_reset("dir", "photo.jpg");
    // Setting the flag directly gives the state that an earlier 0x83BB read leaves. The 0x0404
    // datasets are then skipped, but other resources still become records.
    iptc_records.tiff_tag_read = 1;
    EXPECT_EQ(parse(body, IPTC_BLOCK_TIFF), EXIF_OK);
    EXPECT_EQ(values(), (std::vector<std::string>{"u"}));

    iptc_reset("dir", "photo.jpg");
    // EPS mode also reads a headerless block, datasets included.
    EXPECT_EQ(parse(body, IPTC_BLOCK_EPS), EXIF_OK);
    EXPECT_EQ(values(), (std::vector<std::string>{"Cap", "u"}));
}

TEST_F(IptcParse, HeaderTracesAreWrittenUnderTrace)
{
    exif_settings_ptr->trace = 1;
    // A header with a different Photoshop version is refused, with the trace line checked below.
    parse(text("Photoshop 2.5") + Bytes{0}, IPTC_BLOCK_APP13);
    EXPECT_EQ(messages.out(), "APP13 Block does not contain Photoshop IPTC data\n");
    messages.clear();
    // The trailing "8BIx" is no valid signature. The walk ends after the URL, and the trace prints
    // the four bytes in hex.
    parse(app13(resource(0x040B, "", text("u"))) + text("8BIx"), IPTC_BLOCK_APP13);
    EXPECT_EQ(messages.out(), "IPTC: Photoshop header detected\nIPTC: Image URL (len 1): u\n"
                              "IPTC: Chunk header not found: 38424978\n");
}

TEST_F(IptcParse, NamesWithAndWithoutPadByteFindTheSize)
{
    // Name lengths 0 to 3 cover both padding cases, and 255 is the largest a length byte can hold.
    for (const std::string& name : std::vector<std::string>{"", "a", "ab", "abc", std::string(255, 'n')}) {
        SCOPED_TRACE(name.size());
        iptc_reset("dir", "photo.jpg");
        ASSERT_EQ(parse(resource(0x040B, name, text("url")) + resource(0x040B, "", text("x")), IPTC_BLOCK_TIFF), EXIF_OK);
        ASSERT_EQ(iptc_records.count, 1); // the second URL is over the row's one occurrence
        EXPECT_EQ(values()[0], "url");
        // The whole name is kept, including the 255-character one.
        EXPECT_EQ(entry(0).res_name, name);
    }
}

TEST_F(IptcParse, SizesAreRead32BitAndClampedToTheBlock)
{
    // A size of 64 KiB or more is taken whole: the walk ends with the block.
    ASSERT_EQ(parse(resource(0x040B, "", text("hello"), 0x10005), IPTC_BLOCK_TIFF), EXIF_OK);
    ASSERT_EQ(iptc_records.count, 1);
    EXPECT_STREQ(entry(0).value, "hello");
    // The size field says 0x10005, but the block ends after "hello" and its pad byte, so file_len
    // is cut to 6.
    EXPECT_EQ(entry(0).file_len, 6); // the data and its pad byte are all the block has

    iptc_reset("dir", "photo.jpg");
    // A size of 0xFFFFFFFF swallows the URL resource that follows, leaving one record.
    ASSERT_EQ(parse(resource(0x03E8, "", text("abc"), 0xFFFFFFFF) + resource(0x040B, "", text("u")), IPTC_BLOCK_TIFF),
              EXIF_OK);
    ASSERT_EQ(iptc_records.count, 1);
    // 3 data bytes, 1 pad byte, the URL resource's 12-byte header (4+2+2+4), then "u" and its pad:
    // 18 bytes.
    EXPECT_EQ(entry(0).file_len, 3 + 1 + 12 + 2); // the rest of the block
    EXPECT_EQ(values()[0], "Opaque data");

    // A resource larger than 64 KiB, then another one: both found.
    iptc_reset("dir", "photo.jpg");
    // 70000 is over 65535, so only a 32-bit size read lands the walk on the next resource.
    ASSERT_EQ(parse(resource(0x03E8, "", Bytes(70000, 1)) + resource(0x040B, "", text("after")), IPTC_BLOCK_EPS),
              EXIF_OK);
    EXPECT_EQ(values(), (std::vector<std::string>{"Opaque data", "after"}));
    EXPECT_EQ(entry(0).file_len, 70000);
}

TEST_F(IptcParse, BrokenResourcesEndTheBlockKeepingEarlierValues)
{
    const Bytes good = resource(0x040B, "", text("u"));
    // Each tail breaks one step of reading a resource. "no signature" has a wrong signature, "name
    // past the end" has a name length of 200 with five bytes left, and "size past the end" has a
    // size field with only two of its four bytes. "two bytes" has a signature cut short.
    const struct {
        const char* what;
        Bytes tail;
    } cases[] = {
        {"no signature", text("8BIN") + be16(0x040B) + Bytes{0, 0} + be32(0)},
        {"name past the end", text("8BIM") + be16(0x03E8) + Bytes{200} + text("short")},
        {"size past the end", text("8BIM") + be16(0x03E8) + Bytes{0, 0, 0, 0}},
        {"two bytes", text("8B")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        iptc_reset("dir", "photo.jpg");
        // Every case returns a format error but keeps the URL record read before it.
        EXPECT_EQ(parse(good + c.tail, IPTC_BLOCK_TIFF), EXIF_ERR_IPTC_FORMAT);
        EXPECT_EQ(values(), (std::vector<std::string>{"u"}));
    }
    // With trace off, broken resources print nothing to standard error.
    EXPECT_EQ(messages.err(), "");
}

TEST_F(IptcParse, DatasetRunningPastItsResourceIsCutWithAWarning)
{
    Bytes iim = dataset(2, 120, text("0123456789"));
    // Dropping the last 4 bytes leaves the length field at 10 while the resource holds only 6 data
    // bytes.
    iim.resize(iim.size() - 4);
    ASSERT_EQ(parse(resource(0x0404, "", iim) + resource(0x040B, "", text("u")), IPTC_BLOCK_EPS), EXIF_OK);
    // The dataset is cut at its resource's end, and the next resource is still read.
    EXPECT_EQ(values(), (std::vector<std::string>{"012345", "u"}));
    EXPECT_EQ(entry(0).file_len, 6);
    EXPECT_EQ(messages.err(), "Warning: IPTC Field ip-caption long than remaining data length, truncating\n");
}

TEST_F(IptcParse, MarksOtherThan1CAreSkippedAndZeroEndsTheWalk)
{
    exif_settings_ptr->trace = 1;
    // Between the datasets sit 1D 02, which is not the 0x1C mark and is skipped with a warning.
    // Then come 00 00, which ends the dataset walk, so "never" is not read.
    const Bytes iim = dataset(2, 120, text("one")) + Bytes{0x1D, 0x02} + dataset(2, 25, text("two")) + Bytes{0, 0} +
                      dataset(2, 25, text("never"));
    ASSERT_EQ(parse(resource(0x0404, "", iim), IPTC_BLOCK_EPS), EXIF_OK);
    EXPECT_EQ(values(), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(messages.err(), "Warning: IPTC Caption field mark missing (1d02)\n");
    EXPECT_NE(messages.out().find("IPTC: Mark=1c02, Field=2:120, Name=one, Len=3, Rem="), std::string::npos);
    EXPECT_NE(messages.out().find("IPTC: field mark of 0x0000 ignored\n"), std::string::npos);
}

TEST_F(IptcParse, DatasetsStopAtTheRecordLimitButTheBlockGoesOn)
{
    Bytes iim;
    // 250 keyword datasets, more than IPTC_MAX_RECORDS, which the checks below show to be 200 (k0
    // through k199).
    for (int i = 0; i < 250; ++i)
        iim = iim + dataset(2, 25, text("k" + std::to_string(i)));
    ASSERT_EQ(parse(resource(0x0404, "", iim) + resource(0x040B, "", text("u")), IPTC_BLOCK_EPS), EXIF_OK);
    EXPECT_EQ(iptc_records.count, IPTC_MAX_RECORDS);
    EXPECT_EQ(values().back(), "k199");
    // Row 105, the URL row, gets no occurrence: once the table is full the following resource adds
    // no record, yet the parse returns EXIF_OK.
    EXPECT_EQ(iptc_field_defs[105].count, 0);
    EXPECT_EQ(messages.err(), "Warning: Too many IPTC fields in photo.jpg, further values ignored\n");

    exif_buf buf;
    Bytes more = dataset(2, 120, text("c"));
    exif_buf_init(&buf, nullptr, more.data(), static_cast<std::int32_t>(more.size()), 0);
    // Called directly on a full table, iptc_read_datasets reports the limit instead of reading.
    EXPECT_EQ(iptc_read_datasets(&buf, &iptc_records, "", 0), EXIF_ERR_TOO_MANY_IPTC);
}

TEST_F(IptcParse, EveryTruncationOfABlockIsReadSafely)
{
    const Bytes full = app13(resource(0x0404, "IIM", dataset(1, 90, Bytes{0x1B, 0x25, 0x47}) +
                                                         dataset(2, 55, text("20240131")) +
                                                         dataset(2, 120, text("A caption")) +
                                                         dataset(3, 60, Bytes{1, 2, 3}) + dataset(7, 90, Bytes{0, 0, 1, 0})) +
                             resource(0x040B, "u", text("http://example.com")) + resource(0x040A, "", Bytes{1}) +
                             resource(0x0422, "", text("MM")) + resource(0x03ED, "odd", Bytes(7, 1)));
    // Warnings are off so the many truncated prefixes print nothing.
    exif_settings_ptr->no_warnings = 1;
    ASSERT_EQ(parse(full, IPTC_BLOCK_APP13), EXIF_OK);
    const int complete = iptc_records.count;
    // Nine records: five datasets and four other resources.
    ASSERT_EQ(complete, 9);
    // Every prefix, from empty to whole, is parsed after a fresh reset.
    for (std::size_t cut = 0; cut <= full.size(); ++cut) {
        SCOPED_TRACE(cut);
        iptc_reset("dir", "photo.jpg");
        const exif_error status = parse(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut)),
                                        IPTC_BLOCK_APP13);
        EXPECT_TRUE(status == EXIF_OK || status == EXIF_ERR_IPTC_FORMAT);
        EXPECT_LE(iptc_records.count, complete);
        for (int i = 0; i < iptc_records.count; ++i) {
            // No record claims bytes beyond the cut. With window offset 0, file_offset plus
            // file_len is a position within the prefix.
            EXPECT_LE(entry(i).file_offset + entry(i).file_len, static_cast<std::int64_t>(cut));
            // Each value is terminated within its value_len.
            EXPECT_EQ(std::strlen(entry(i).value) <= static_cast<std::size_t>(entry(i).value_len), true);
        }
    }
}

TEST_F(IptcParse, GetBytesCopiesUpToTheLastByteAndRefusesMore)
{
    Bytes data = text("abcd");
    exif_buf buf;
    exif_buf_init(&buf, nullptr, data.data(), 4, 0);
    char out[8] = {};
    // Four bytes from a four-byte buffer succeed.
    EXPECT_EQ(get_bytes(&buf, out, 4), EXIF_OK);
    EXPECT_EQ(std::string(out, 4), "abcd");
    exif_buf_init(&buf, nullptr, data.data(), 4, 0);
    // Asking for one byte more fails and leaves the position at 0, so nothing is consumed on
    // failure.
    EXPECT_EQ(get_bytes(&buf, out, 5), EXIF_ERR_END_OF_BUFFER);
    EXPECT_EQ(exif_buf_pos(&buf), 0);
}

TEST_F(IptcParse, EmbeddedExifIsWalkedOnlyFromEpsFiles)
{
    exif_settings_ptr->trace = 1;
    // A TIFF structure whose IFD0 holds Make = "Abc" inline.
    const Bytes exif = text("MM") + Bytes{0, 42, 0, 0, 0, 8} + be16(1) + be16(0x010F) + be16(2) + be32(4) +
                       text("Abc") + Bytes{0} + be32(0);
    // A URL resource, then a 0x0422 resource whose data is the TIFF structure.
    const Bytes block = resource(0x040B, "", text("u")) + resource(0x0422, "", exif);
    auto image = std::make_unique<exif_image>();
    ASSERT_EQ(exif_reset_image(*image, "dir", "photo.eps"), EXIF_OK);
    // The read context ties together the image, the records and the walker for embedded EXIF;
    // parse uses it once ctx is set.
    exif_read_ctx read(image.get(), &iptc_records, exif_walk_embedded_exif);
    ctx = &read;

    // From APP13 with an unknown file type, the embedded structure is traced and ignored, while
    // both resources still become records.
    ASSERT_EQ(parse(app13(block), IPTC_BLOCK_APP13, 500), EXIF_OK);
    EXPECT_EQ(image->field_count, 0u);
    EXPECT_NE(messages.out().find("IPTC: Embedded EXIF present but ignored for file type 'Unknown'(8)\n"),
              std::string::npos);
    EXPECT_EQ(iptc_records.count, 2);

    iptc_reset("dir", "photo.eps");
    // The same resources in TIFF mode with an EPS (DOS) buffer type: now the walk runs and adds
    // Make to the image.
    ASSERT_EQ(parse(block, IPTC_BLOCK_TIFF, 500, 1, EXIF_FILE_EPS_DOS), EXIF_OK);
    ASSERT_EQ(image->field_count, 1u);
    const exif_field& make = image->fields[0];
    EXPECT_EQ(make.tag, 0x010F);
    EXPECT_EQ(make.group, EXIF_GROUP_CAMERA); // the embedded chain reads as IFD0
    EXPECT_STREQ(make.value, "Abc");
    // Here 14 is the whole URL resource (12-byte header, "u", pad), not an APP13 header. Then come
    // the 0x0422 header, the 8-byte TIFF header, the 2-byte entry count, and tag, type and count
    // before the inline value: 544.
    EXPECT_EQ(make.file_offset, 500 + 14 + 12 + 8 + 2 + 8); // the resource data is the TIFF header
    // The guard is cleared after the walk, so a later block can walk again.
    EXPECT_EQ(read.guard.embedded_active, 0);
    EXPECT_NE(messages.out().find("IPTC: Embedded EXIF: 'MM' to be processed for image type"), std::string::npos);

    // No embedded walk starts inside another one: a trace line and one format error.
    read.guard.embedded_active = 1;
    held = block;
    exif_buf buf;
    exif_buf_init(&buf, nullptr, held.data(), static_cast<std::int32_t>(held.size()), 500);
    buf.file_type = EXIF_FILE_EPS_DOS;
    buf.big_endian = 1;
    messages.clear();
    ASSERT_EQ(iptc_parse_photoshop_block(read, &buf, IPTC_BLOCK_TIFF), EXIF_OK);
    EXPECT_EQ(image->field_count, 1u);
    // The refused nested walk counts one error on the buffer, though the parse still returns
    // EXIF_OK.
    EXPECT_EQ(buf.error_count, 1);
    EXPECT_NE(messages.out().find("IPTC: Embedded EXIF inside embedded EXIF ignored\n"), std::string::npos);
}

// APP13 segments read from a file: value offsets are file positions.
class IptcApp13 : public IptcParse {
protected:
    // Keeps the bytes in file_bytes so the memory file opened on them stays valid until mfclose.
    MFILE* open_memory(Bytes bytes)
    {
        file_bytes = std::move(bytes);
        return mfopen_memfile(file_bytes.data(), static_cast<std::int32_t>(file_bytes.size()),
                              static_cast<std::int32_t>(file_bytes.size()));
    }
    Bytes file_bytes;
};

TEST_F(IptcApp13, SegmentBodyIsParsedWithFileOffsets)
{
    const Bytes body = app13(resource(0x0404, "", dataset(2, 120, text("Cap"))));
    // 100 zero bytes in front make file offsets differ from block offsets.
    MFILE* f = open_memory(Bytes(100, 0) + body);
    // The file is positioned at the start of the body, where the read begins.
    ASSERT_EQ(mfseek(f, 100, EXIF_SEEK_SET), 0);
    EXPECT_EQ(iptc_read_app13("dir", "photo.jpg", f, static_cast<std::int32_t>(body.size())), EXIF_OK);
    ASSERT_EQ(iptc_records.count, 1);
    // file_offset indexes the whole file; the byte there is the caption's first letter.
    EXPECT_EQ(file_bytes.at(static_cast<std::size_t>(entry(0).file_offset)), 'C');
    mfclose(f);

    iptc_reset("dir", "photo.jpg");
    exif_settings_ptr->trace = 1;
    f = open_memory(body);
    // A length 10 bytes beyond what the file holds fails before any parse, and the trace gives the
    // size actually available.
    EXPECT_EQ(iptc_read_app13("dir", "photo.jpg", f, static_cast<std::int32_t>(body.size()) + 10),
              EXIF_ERR_IPTC_FORMAT);
    EXPECT_EQ(iptc_records.count, 0);
    EXPECT_EQ(messages.out(), "IPTC: APP13 data block too short (" + std::to_string(body.size()) +
                                  ") to be a Photoshop IPTC data\n");
    mfclose(f);
}

TEST_F(IptcApp13, SplitBlockIsJoinedAndMappedBackToItsSegments)
{
    const std::string caption(60, 'c');
    const Bytes block = app13(resource(0x0404, "", dataset(2, 25, text("first")) + dataset(2, 120, text(caption))) +
                              resource(0x040B, "", text("u")));
    // The block is cut inside the caption; the second segment repeats the header.
    const std::size_t cut = 40;
    // The first segment is the block's first 40 bytes; the second segment repeats the 14-byte
    // header before the rest.
    const Bytes seg1(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(cut));
    const Bytes seg2 = app13(Bytes(block.begin() + static_cast<std::ptrdiff_t>(cut), block.end()));
    // Ten filler bytes, segment 1, four bytes FF ED 00 00, then segment 2.
    const Bytes file = Bytes(10, 0xAA) + seg1 + Bytes{0xFF, 0xED, 0, 0} + seg2;
    MFILE* f = open_memory(file);
    // Each entry gives a segment's file position and length; the second starts after the four
    // separating bytes.
    const iptc_app13_segment segments[] = {{10, static_cast<std::int32_t>(seg1.size())},
                                           {static_cast<std::int64_t>(10 + seg1.size() + 4),
                                            static_cast<std::int32_t>(seg2.size())}};
    // The run reader joins the segments without the second header, as the intact caption shows,
    // and parses them as one block.
    ASSERT_EQ(iptc_read_app13_run("dir", "photo.jpg", f, segments, 2), EXIF_OK);
    EXPECT_EQ(values(), (std::vector<std::string>{"first", caption, "u"}));
    // Caption bytes before and after the cut sit where the file holds them.
    const std::int64_t at = entry(1).file_offset;
    EXPECT_EQ(file.at(static_cast<std::size_t>(at)), 'c');
    const std::int64_t url_at = entry(2).file_offset;
    EXPECT_EQ(file.at(static_cast<std::size_t>(url_at)), 'u');
    // The URL lies in the second segment, past the four separating bytes and the repeated 14-byte
    // header.
    EXPECT_GT(url_at, static_cast<std::int64_t>(10 + seg1.size() + 4 + 14));
    // 10 filler bytes + 14 header + 12 resource header + 5 dataset header = 41.
    EXPECT_EQ(entry(0).file_offset, 10 + 14 + 12 + 5);
    mfclose(f);
}

TEST_F(IptcApp13, WrittenBlockParsesBackToTheSameValues)
{
    quindle_test::ScratchDir dir;
    const Bytes block = app13(resource(0x0404, "IIM", dataset(2, 120, text("Cap")) + dataset(2, 25, text("k1")) +
                                                          dataset(2, 25, text("k2"))) +
                              resource(0x040B, "n", text("http://x")) + resource(0x03ED, "", Bytes(5, 3)));
    // A minimal JPEG: SOI, the APP13 marker, and a length that counts its own two bytes.
    const Bytes file = Bytes{0xFF, 0xD8, 0xFF, 0xED} + be16(static_cast<std::uint32_t>(block.size() + 2)) + block;
    // Written to disk under the path the records are reset with, which the writer opens when it
    // copies values from the file (see the missing-file case below).
    const auto path = dir.write("in.jpg", std::string(file.begin(), file.end()));
    MFILE* f = open_memory(file);
    // Skips the 6 bytes of SOI, marker and length to reach the body.
    ASSERT_EQ(mfseek(f, 6, EXIF_SEEK_SET), 0);
    iptc_reset(dir.path().string().c_str(), path.string().c_str());
    ASSERT_EQ(iptc_read_app13("d", path.string().c_str(), f, static_cast<std::int32_t>(block.size())), EXIF_OK);
    mfclose(f);
    const std::vector<std::string> first = values();
    ASSERT_EQ(first.size(), 5u);

    static const std::uint8_t replacement[] = {'N', 'e', 'w'};
    // Giving record 0 a new value replaces the caption; the other records are written as read.
    iptc_records.records[0].new_value = replacement;
    iptc_records.records[0].new_len = 3;
    std::vector<std::uint8_t> out(IPTC_BLOCK_MAX);
    iptc_block wb;
    iptc_block_init(&wb, out.data(), static_cast<std::int32_t>(out.size()));
    ASSERT_EQ(iptc_write_photoshop_block(&iptc_records, &wb), EXIF_OK);
    ASSERT_GT(wb.length, 4);
    EXPECT_EQ(out[0], 0xFF);
    EXPECT_EQ(out[1], 0xED);
    // Bytes 2 and 3 hold the big-endian segment length, which counts itself but not the marker:
    // wb.length - 2.
    EXPECT_EQ((out[2] << 8 | out[3]), wb.length - 2);
    Bytes expected_block = block;
    // The caption data sits at 14 header + 14 (signature, id, 4-byte name field, size) + 5 dataset
    // header = 33. "New" is as long as "Cap", so nothing else moves.
    std::memcpy(expected_block.data() + 14 + 14 + 5, "New", 3); // same layout, only the caption changed
    EXPECT_EQ(Bytes(out.begin() + 4, out.begin() + wb.length), expected_block);

    iptc_reset("d", path.string().c_str());
    // Parsing the written body back gives the first reading with only the caption changed, and the
    // name "n" kept.
    ASSERT_EQ(parse(Bytes(out.begin() + 4, out.begin() + wb.length), IPTC_BLOCK_APP13), EXIF_OK);
    std::vector<std::string> expected = first;
    expected[0] = "New";
    EXPECT_EQ(values(), expected);
    EXPECT_STREQ(entry(3).res_name, "n");
}

TEST_F(IptcApp13, WriterRefusesBlocksOverTheSegmentLimit)
{
    // Two 60000-byte values together exceed what the writer accepts for one block.
    static const std::uint8_t big[60000] = {};
    for (int i = 0; i < 2; ++i) {
        // Two records for resource ids 0x0400 and 0x0401, each given the 60000-byte new value.
        iptc_add_record(&iptc_records, 0, static_cast<std::uint16_t>(0x0400 + i), 0, 0, "", 0, "", 0, 0, 0);
        iptc_records.records[i].new_value = big;
        iptc_records.records[i].new_len = sizeof big;
    }
    std::vector<std::uint8_t> out(IPTC_BLOCK_MAX);
    iptc_block wb;
    iptc_block_init(&wb, out.data(), static_cast<std::int32_t>(out.size()));
    EXPECT_EQ(iptc_write_photoshop_block(&iptc_records, &wb), EXIF_ERR_EXIF_TOO_LONG);
    // On refusal the output length is left at 0.
    EXPECT_EQ(wb.length, 0);

    // Values copied from a file that is gone: a clear error.
    iptc_reset("d", "/nonexistent/dir/photo.jpg");
    // A record with no new value has to be copied from the image file, which cannot be opened
    // here.
    iptc_add_record(&iptc_records, 0, 0x0400, 0, 0, "", 0, "", 0, 10, 4);
    EXPECT_EQ(iptc_write_photoshop_block(&iptc_records, &wb), EXIF_ERR_OPEN);
    EXPECT_NE(messages.err().find("Error: Can't open image file /nonexistent/dir/photo.jpg: "), std::string::npos);
}

TEST_F(IptcApp13, DumpIsATraceListing)
{
    iptc_add_record(&iptc_records, 58, 0x0404, 2, 120, "Cap", 3, "", 0, 8, 3);
    // Without trace the dump prints nothing.
    iptc_dump_fields(&iptc_records);
    EXPECT_EQ(messages.out(), "");
    exif_settings_ptr->trace = 1;
    iptc_dump_fields(&iptc_records);
    // A two-line heading, then one tab-separated line per record, with the value after the
    // right-aligned field name.
    EXPECT_EQ(messages.out(), "IPTC field dump\nidx\tfield\tseq\tfile\n"
                              "58\t0x404-2:120\t0/0\t010+3\t                  Caption : Cap\n");
}

} // namespace

namespace {

// The few shapes of the peer's JSON that the IPTC readings use: strings, numbers and lists of them.
class RefReading {
public:
    // Holds the whole JSON text; every lookup scans the text directly, with no parse tree.
    explicit RefReading(std::string json) : json_(std::move(json)) {}

    // Every "IPTC:..." name in the reading.
    std::vector<std::string> iptc_names() const
    {
        std::vector<std::string> names;
        // Each quote followed by IPTC: yields the text up to the next quote, in document order, so
        // a repeated name is listed again.
        for (std::size_t at = json_.find("\"IPTC:"); at != std::string::npos; at = json_.find("\"IPTC:", at + 1))
            names.push_back(json_.substr(at + 1, json_.find('"', at + 1) - at - 1));
        return names;
    }

    // The value of a name, a list joined with "; ".
    std::string value(const std::string& name) const
    {
        // Callers pass names taken from iptc_names, so the quoted name is present.
        std::size_t at = json_.find("\"" + name + "\"");
        // name.size() + 2 skips the name and its two quotes before looking for the colon.
        at = json_.find(':', at + name.size() + 2) + 1;
        while (json_[at] == ' ')
            ++at;
        // Anything other than a list is one scalar.
        if (json_[at] != '[')
            return scalar(at);
        std::string joined;
        ++at;
        while (true) {
            // Separators between list items are skipped, and scalar then moves at past each item.
            while (json_[at] == ' ' || json_[at] == '\n' || json_[at] == ',')
                ++at;
            if (json_[at] == ']')
                return joined;
            joined += (joined.empty() ? "" : "; ") + scalar(at);
        }
    }

private:
    // Reads one JSON scalar starting at at and leaves at just past it. An unquoted number runs to
    // the next comma, newline, bracket or brace; a string is unescaped up to its closing quote.
    std::string scalar(std::size_t& at) const
    {
        std::string out;
        if (json_[at] != '"') {
            while (json_[at] != ',' && json_[at] != '\n' && json_[at] != ']' && json_[at] != '}')
                out += json_[at++];
            return out;
        }
        for (++at; json_[at] != '"'; ++at) {
            if (json_[at] != '\\') {
                out += json_[at];
                continue;
            }
            const char e = json_[++at];
            if (e == 'u') {
                const unsigned cp = static_cast<unsigned>(std::stoul(json_.substr(at + 1, 4), nullptr, 16));
                at += 4;
                if (cp < 0x80) {
                    out += static_cast<char>(cp);
                } else if (cp < 0x800) {
                    out += static_cast<char>(0xC0 | cp >> 6);
                    out += static_cast<char>(0x80 | (cp & 0x3F));
                } else {
                    out += static_cast<char>(0xE0 | cp >> 12);
                    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
                    out += static_cast<char>(0x80 | (cp & 0x3F));
                }
            } else {
                out += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
            }
        }
        // Steps past the closing quote.
        ++at;
        return out;
    }

    std::string json_;
};

// Reads the whole file in binary; a path that cannot be opened gives an empty string.
std::string read_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Removes every occurrence of c, so dates and times can be compared without separators.
std::string without(std::string s, char c)
{
    s.erase(std::remove(s.begin(), s.end(), c), s.end());
    return s;
}

TEST_F(IptcApp13, SampleImagesGiveThePeerReadersIptcValues)
{
    // Maps each peer tag name to the key iptc_find_field accepts; a name in a reading that is
    // missing here fails the test.
    const struct {
        const char* peer;
        const char* key;
    } names[] = {
        {"IPTC:EnvelopeRecordVersion", "ip1-version"},
        {"IPTC:ApplicationRecordVersion", "ip-version"},
        {"IPTC:Caption-Abstract", "ip-caption"},
        {"IPTC:Writer-Editor", "ip-cap-writer"},
        {"IPTC:Headline", "ip-headline"},
        {"IPTC:SpecialInstructions", "ip-instructions"},
        {"IPTC:By-line", "ip-byline"},
        {"IPTC:By-lineTitle", "ip-byline-title"},
        {"IPTC:Credit", "ip-credit"},
        {"IPTC:Source", "ip-source"},
        {"IPTC:ObjectName", "ip-object"},
        {"IPTC:DateCreated", "ip-date"},
        {"IPTC:TimeCreated", "ip-time"},
        {"IPTC:DigitalCreationDate", "ip-digi-date"},
        {"IPTC:DigitalCreationTime", "ip-digi-time"},
        {"IPTC:City", "ip-city"},
        {"IPTC:Province-State", "ip-state-prov"},
        {"IPTC:Country-PrimaryLocationName", "ip-country"},
        {"IPTC:OriginalTransmissionReference", "ip-orig-ref"},
        {"IPTC:Category", "ip-category"},
        {"IPTC:SupplementalCategories", "ip-suppcat"},
        {"IPTC:Keywords", "ip-keyword"},
        {"IPTC:CopyrightNotice", "ip-copyright"},
        {"IPTC:Urgency", "ip-urgency"},
        {"IPTC:CodedCharacterSet", "ip1-char-set"},
    };
    // Where we differ from the peer on purpose.
    const struct {
        const char* file;
        const char* key;
        const char* ours;
        const char* why;
    } differences[] = {
        {"exiv2_iptc-psAPP13-wIPTC1-psAPP13-wIPTC2.jpg", "ip-credit", "This is credit number two",
         "each Photoshop APP13 segment replaces the values of the one before; the peer keeps the first"},
    };
    const char* files[] = {"exiftool_IPTC.jpg", "exiftool_GPS.jpg", "exiv2_FurnaceCreekInn.jpg", "exiv2_Reagan.jpg",
                           "exiv2_bug1062.jpg", "exiv2_iptc-psAPP13-wIPTC1-psAPP13-wIPTC2.jpg", "exiv2_smiley2.jpg",
                           "exiv2_table.jpg"};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        QUINDLE_REQUIRE_FIXTURE(path, file);
        const std::filesystem::path reading =
            quindle_test::fixtures_dir() / "ref" / (std::string(file) + ".exiftool.json");
        QUINDLE_ASSERT_FIXTURE(reading);
        const RefReading ref(read_file(reading));
        // The default IPTC code page; a file whose 1:90 names UTF-8 is read as UTF-8 by itself.
        exif_settings_ptr->cs_iptc = EXIF_CP_LATIN1;
        exif_settings_ptr->cs_command = EXIF_CP_UTF8;

        // The APP walk in brief: each Photoshop APP13 segment starts the values afresh.
        const std::string image = read_file(path);
        MFILE* f = open_memory(Bytes(image.begin(), image.end()));
        // Walks JPEG segments after the 2-byte SOI. Each has a marker pair and a big-endian length
        // counting the length bytes, so the next segment starts 2 + length on. The walk stops at
        // the start-of-scan marker 0xDA or when fewer than four bytes remain.
        for (std::size_t at = 2; at + 4 <= image.size() && static_cast<std::uint8_t>(image[at + 1]) != 0xDA;) {
            const auto length = static_cast<std::size_t>(static_cast<std::uint8_t>(image[at + 2]) << 8 |
                                                         static_cast<std::uint8_t>(image[at + 3]));
            // Only APP13 bodies that start with "Photoshop 3.0" are read, each after a reset, so
            // the last such segment's values remain; this is the difference listed for the
            // two-segment sample.
            if (static_cast<std::uint8_t>(image[at + 1]) == 0xED && image.compare(at + 4, 13, "Photoshop 3.0") == 0) {
                iptc_reset("", file);
                ASSERT_EQ(mfseek(f, static_cast<std::int32_t>(at + 4), EXIF_SEEK_SET), 0);
                // length - 2 is the body size without the length field.
                EXPECT_EQ(iptc_read_app13("", file, f, static_cast<std::int32_t>(length - 2)), EXIF_OK);
            }
            at += 2 + length;
        }
        mfclose(f);

        // Every IPTC name in the reading must map to a key and match our value.
        for (const std::string& name : ref.iptc_names()) {
            SCOPED_TRACE(name);
            const auto* mapped = std::find_if(std::begin(names), std::end(names),
                                              [&](const auto& n) { return name == n.peer; });
            ASSERT_NE(mapped, std::end(names)) << "no key for this reading";
            const std::int32_t row = iptc_find_field(mapped->key);
            std::string ours = iptc_get_value(row);
            std::string theirs = ref.value(name);
            const auto* diff = std::find_if(std::begin(differences), std::end(differences), [&](const auto& d) {
                return std::strcmp(d.file, file) == 0 && std::strcmp(d.key, mapped->key) == 0;
            });
            if (diff != std::end(differences)) {
                EXPECT_EQ(ours, diff->ours) << diff->why;
                continue;
            }
            if (row == 11) // the character set is shown by its name
                theirs = "UCS Transformation Format (UTF-8)";
            const std::uint16_t type = iptc_field_defs[row].data_type;
            // Slashes and colons are removed from both sides, so a date shown with slashes and one
            // shown with colons both reduce to eight digits.
            if (type == EXIF_TYPE_IPTC_DATE || type == EXIF_TYPE_IPTC_TIME) {
                ours = without(without(ours, '/'), ':');
                theirs = without(theirs, ':');
            }
            EXPECT_EQ(ours, theirs);
        }
    }
}

} // namespace

namespace {

TEST_F(IptcParse, SampleSegmentsCutAtEveryLengthAreReadSafely)
{
    exif_settings_ptr->no_warnings = 1;
    for (const char* file : {"exiftool_IPTC.jpg", "exiv2_Reagan.jpg", "exiv2_table.jpg"}) {
        SCOPED_TRACE(file);
        QUINDLE_REQUIRE_FIXTURE(path, file);
        const std::string image = read_file(path);
        // The first "Photoshop 3.0" in the image is taken as the body start, and the two bytes
        // before it as the segment length.
        const std::size_t at = image.find("Photoshop 3.0");
        ASSERT_NE(at, std::string::npos);
        // Minus 2, because the length counts its own two bytes.
        const auto length = static_cast<std::size_t>(static_cast<std::uint8_t>(image[at - 2]) << 8 |
                                                     static_cast<std::uint8_t>(image[at - 1])) - 2;
        const Bytes body(image.begin() + static_cast<std::ptrdiff_t>(at),
                         image.begin() + static_cast<std::ptrdiff_t>(at + length));
        ASSERT_EQ(parse(body, IPTC_BLOCK_APP13), EXIF_OK);
        const int complete = iptc_records.count;
        EXPECT_GT(complete, 0);
        // Every strict prefix is parsed after a fresh reset; the full body was checked just above.
        for (std::size_t cut = 0; cut < body.size(); ++cut) {
            iptc_reset("dir", file);
            const exif_error status = parse(Bytes(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(cut)),
                                            IPTC_BLOCK_APP13);
            // A cut may end in a format error, but in no status other than these two.
            ASSERT_TRUE(status == EXIF_OK || status == EXIF_ERR_IPTC_FORMAT) << cut;
            ASSERT_LE(iptc_records.count, complete) << cut;
        }
    }
}

} // namespace
