/*
 * Drives rmeta_read_app5 over APP5 bodies built in memory and over a Ricoh sample file, checking
 * the fields added, their keys, definition rows, raw numbers and file offsets, and the exact trace
 * and error text. Body assembles a header, byte-order mark and records in either byte order. The
 * Rmeta fixture's read places a body at a chosen offset inside a memory file and calls the reader,
 * while start resets the settings and the image between the cases of one test. Truncated and
 * randomly mutated copies of the sample check that every added field lies within the body.
 */
#include "rmeta.h"

#include "exif_buf.h"
#include "exif_fields.h"
#include "exif_image.h"
#include "exif_memfile.h"
#include "exif_settings.h"
#include "exif_testing.h"
#include "exif_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// An APP5 body in either byte order.
struct Body {
    bool big_endian = true;
    Bytes bytes;

    // Writes the six header bytes ("RMETA" with its NUL by default), the byte-order mark and four
    // zero bytes, so the first record lands at offset 12 as the reader expects.
    explicit Body(bool be, const std::string& header = std::string("RMETA", 6)) : big_endian(be)
    {
        add(header);
        add(be ? "MM" : "II");
        add(std::string(4, '\0'));
    }
    Body& add(const std::string& s)
    {
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    // Writes the low 16 bits of v in the body's byte order.
    Body& u16(std::uint32_t v)
    {
        const auto hi = static_cast<std::uint8_t>(v >> 8);
        const auto lo = static_cast<std::uint8_t>(v);
        bytes.push_back(big_endian ? hi : lo);
        bytes.push_back(big_endian ? lo : hi);
        return *this;
    }
    // A record whose length field is the data length + 2 unless given.
    Body& record(std::uint16_t type, const std::string& data, std::int32_t length = -1)
    {
        // An explicit length lets cases write heads that disagree with their data.
        u16(type).u16(length >= 0 ? static_cast<std::uint32_t>(length) : static_cast<std::uint32_t>(data.size() + 2));
        return add(data);
    }
    // Here the length field equals the data length, 8 for "ASCII": two count bytes plus five
    // letters and a NUL, which is how the reader skips this record.
    Body& charset(std::uint16_t count = 5, const std::string& name = "ASCII")
    {
        // count, then length - 2 bytes: the text and its NUL
        u16(0).u16(static_cast<std::uint32_t>(name.size() + 3)).u16(count);
        return add(name + std::string(1, '\0'));
    }
};

// Texts each ended by a NUL, and a NUL of padding: the scan may look at two bytes past the
// record's data, and Ricoh's records are zero-padded.
std::string texts(std::initializer_list<std::string> list)
{
    std::string s;
    for (const auto& t : list)
        s += t + std::string(1, '\0');
    return s + std::string(1, '\0');
}

class Rmeta : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    // The settings and an empty record, for the next case.
    void start()
    {
        // Called again inside each loop case, since the image keeps its fields between reads and
        // reset_settings clears any trace level set earlier.
        quindle_test::reset_settings();
        exif_settings_ptr->cs_exif = EXIF_CP_UNKNOWN;
        exif_reset_image(*image, "dir", "photo.jpg");
    }
    void TearDown() override { quindle_test::reset_settings(); }

    // Reads `body` as if it stood at file offset `at` of a file, `length` announced.
    void read(const Bytes& body, std::int32_t at = 100, std::int32_t length = -1)
    {
        // Fills the `at` bytes before the body with 0xEE, so a field offset shows whether the
        // window offset was applied.
        file_bytes.assign(static_cast<std::size_t>(at), 0xEE);
        file_bytes.insert(file_bytes.end(), body.begin(), body.end());
        file_bytes.push_back(0xEE); // a byte after the segment, as a JPEG always has
        // file_bytes is a member so the memory file's buffer outlives the call.
        MFILE* f = mfopen_memfile(file_bytes.data(), static_cast<std::int32_t>(file_bytes.size()),
                                  static_cast<std::int32_t>(file_bytes.size()));
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(mfseek(f, at, EXIF_SEEK_SET), 0);
        // A length of -1 announces the body's own size; cases pass more to force a short read.
        rmeta_read_app5("dir", "photo.jpg", f, length >= 0 ? length : static_cast<std::int32_t>(body.size()),
                        image.get());
        mfclose(f);
    }
    std::string value(std::uint32_t i) const { return image->fields[i].value; }

    std::unique_ptr<exif_image> image = std::make_unique<exif_image>();
    Bytes file_bytes;
};

TEST_F(Rmeta, NamesThenValuesWithTheirKeysRowsAndPositions)
{
    // Both byte orders must give the same fields, keys and offsets.
    for (bool be : {true, false}) {
        SCOPED_TRACE(be ? "MM" : "II");
        start();
        Body b(be);
        b.charset().record(1, texts({"Sign", "Where"})).record(2, texts({"Stop", "Here"}));
        read(b.bytes);
        ASSERT_EQ(image->field_count, 4u);
        // Names take 0xF501 keys and values 0xF502, numbered from 1 within each kind.
        const std::uint32_t tags[] = {0xF5010001, 0xF5010002, 0xF5020001, 0xF5020002};
        const char* values[] = {"Sign", "Where", "Stop", "Here"};
        const char* names[] = {"Custom Field 1 Name", "Custom Field 2 Name", "Custom Field 1 Value",
                               "Custom Field 2 Value"};
        // body offset of each text: records from 12, the charset record takes 12 bytes
        const std::int64_t offsets[] = {28, 33, 44, 49};
        // The names head is at 24 and its data at 28; "Sign" and its NUL take 5 bytes, so "Where"
        // is at 33. The 12-byte names data ends at 40, the values head takes 4 bytes, so "Stop" is
        // at 44 and "Here" at 49.
        for (std::uint32_t i = 0; i < 4; ++i) {
            const exif_field& f = image->fields[i];
            EXPECT_EQ(static_cast<std::uint32_t>(f.tag), tags[i]);
            EXPECT_STREQ(f.value, values[i]);
            EXPECT_STREQ(f.name, names[i]);
            EXPECT_EQ(f.group, EXIF_GROUP_RICOH_CUSTOM);
            EXPECT_EQ(f.level, 0);
            EXPECT_EQ(f.seq, 0u);
            EXPECT_EQ(f.data_type, EXIF_TYPE_STRING);
            EXPECT_EQ(f.count, static_cast<std::int32_t>(std::strlen(values[i])));
            EXPECT_EQ(f.file_offset, 100 + offsets[i]);
            // raw[0] is the text's number within its kind: 1, 2, 1, 2.
            EXPECT_EQ(f.raw[0], i % 2 + 1);
            EXPECT_EQ(f.raw[1] | f.raw[2] | f.raw[3], 0);
            EXPECT_NE(f.def_row, 0);
            EXPECT_STREQ(exif_field_def_at(f.def_row).description, names[i]);
        }
    }
}

TEST_F(Rmeta, TextsAreConvertedFromTheExifCodePage)
{
    // Latin-1 in the file and UTF-8 on the command side: 0xE9 becomes C3 A9 and 0xC0 becomes C3
    // 80.
    exif_settings_ptr->cs_exif = EXIF_CP_LATIN1;
    exif_settings_ptr->cs_command = EXIF_CP_UTF8;
    exif_settings_ptr->trace = 1;
    Body b(true);
    b.record(1, texts({"Caf\xE9"})).record(2, texts({"\xC0 la carte\x85"}));
    quindle_test::MessageCapture capture;
    read(b.bytes);
    ASSERT_EQ(image->field_count, 2u);
    EXPECT_EQ(value(0), "Caf\xC3\xA9");
    EXPECT_EQ(value(1), "\xC3\x80 la carte?") << "U+0085, a C1 control";
    // The trace quotes them as the values show them.
    EXPECT_NE(capture.out().find("Field Name  1 = 'Caf\xC3\xA9'\n"), std::string::npos) << capture.out();
    EXPECT_NE(capture.out().find("Field Value 1 = '\xC3\x80 la carte?'\n"), std::string::npos) << capture.out();
    // the count stays the length of the text in the file
    EXPECT_EQ(image->fields[0].count, 4);
    EXPECT_EQ(image->fields[1].count, 11);
}

TEST_F(Rmeta, TextLimits)
{
    struct Case {
        const char* what;
        std::string names;
        std::vector<std::string> expected;
    } cases[] = {
        {"a sixth name is ignored", texts({"a", "b", "c", "d", "e", "f"}), {"a", "b", "c", "d", "e"}},
        {"an empty name ends the record", texts({"a", "", "c"}), {"a"}},
        {"a text at the block end needs no NUL", "a" + std::string(1, '\0') + "tail", {"a", "tail"}},
    };
    // Each case writes a single names record; "tail" ends at the window end, where its length is
    // taken up to the last byte.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        Body b(true);
        b.record(1, c.names);
        read(b.bytes);
        ASSERT_EQ(image->field_count, c.expected.size());
        for (std::uint32_t i = 0; i < image->field_count; ++i)
            EXPECT_EQ(value(i), c.expected[i]);
    }
}

TEST_F(Rmeta, FiveNamesAreCountedAcrossRecords)
{
    Body b(false);
    // The count is shared across records: the second record adds d and e, reaching five, and drops
    // f, while the values record still numbers from 1.
    b.record(1, texts({"a", "b", "c"})).record(1, texts({"d", "e", "f"})).record(2, texts({"v"}));
    read(b.bytes);
    ASSERT_EQ(image->field_count, 6u);
    EXPECT_EQ(value(4), "e");
    EXPECT_EQ(static_cast<std::uint32_t>(image->fields[4].tag), 0xF5010005u);
    EXPECT_EQ(static_cast<std::uint32_t>(image->fields[5].tag), 0xF5020001u);
}

TEST_F(Rmeta, BodiesThatAreNotRmetaAddNothing)
{
    exif_settings_ptr->trace = 1;
    struct Case {
        const char* what;
        Bytes body;
        const char* out;
        const char* err;
    } cases[] = {
        {"RMETA without its NUL", Body(true, "RMETAX").record(1, texts({"a"})).bytes,
         "APP5 block ignored, 'RMETA' header missing ('RMETAXMM')\n", ""},
        {"another APP5 kind", Bytes{'A', 'B', 0, 'x', 'y', 'z', 1, 2, 3, 4},
         "APP5 block ignored, 'RMETA' header missing ('AB')\n", ""},
        {"a body shorter than the byte order", Bytes{'R', 'M', 'E', 'T', 'A', 0, 'M'},
         "APP5 block ignored, 'RMETA' header missing ('RMETA')\n", ""},
        {"no NUL at all in the body", Bytes{'R', 'M', 'E'}, "APP5 block ignored, 'RMETA' header missing ('RME')\n",
         ""},
        {"a bad byte order", Body(true, std::string("RMETA", 6)).bytes, "   APP5 'RMETA' block found.\n",
         "RMETA: Invalid Byte order '0x4d4d'\n"},
    };
    // Case 4 starts as a valid "MM" body; its order is patched to "MI" here, with the error text
    // to match.
    cases[4].body[6] = 'M';
    cases[4].body[7] = 'I';
    cases[4].err = "RMETA: Invalid Byte order '0x4d49'\n";
    // The quoted header runs to the first NUL or the body end: "RMETAXMM" stops at the four zero
    // bytes, and the 7-byte body fails the eight-byte minimum before any compare.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        // start resets the settings, so the trace level is set again for each case.
        exif_settings_ptr->trace = 1;
        quindle_test::MessageCapture capture;
        read(c.body);
        EXPECT_EQ(image->field_count, 0u);
        EXPECT_EQ(capture.out(), c.out);
        EXPECT_EQ(capture.err(), c.err);
    }
}

TEST_F(Rmeta, TraceLinesOfAWholeSegment)
{
    exif_settings_ptr->trace = 1;
    Body b(true);
    b.charset().record(1, texts({"n1", "n2"})).record(2, texts({"v1"})).record(7, "xy");
    quindle_test::MessageCapture capture;
    read(b.bytes);
    // Level-1 lines carry three spaces and level-2 lines six. The type-7 record is skipped by its
    // length and ends the body exactly, so the closing check prints 2 - 0, and two names against
    // one value give the last line.
    EXPECT_EQ(capture.out(), "   APP5 'RMETA' block found.\n"
                             "   RMETA: Byte order is Motorola\n"
                             "   RMETA: Field 0, Length 8\n"
                             "      Character set is 'ASCII'\n"
                             "   RMETA: Field 1, Length 9\n"
                             "      Field Name  1 = 'n1'\n"
                             "      Field Name  2 = 'n2'\n"
                             "   RMETA: Field 2, Length 6\n"
                             "      Field Value 1 = 'v1'\n"
                             "   RMETA: Field 7, Length 4\n"
                             "   RMETA: Parsing did not finish exactly at end of block (2)\n"
                             "   RMETA: Number of field names (2) does not match number of field values (1)\n");
    EXPECT_EQ(capture.err(), "");
}

TEST_F(Rmeta, CharacterSetTracesHaveNoLineBreak)
{
    exif_settings_ptr->trace = 1;
    struct Case {
        std::uint16_t count;
        std::string name;
        const char* line;
    } cases[] = {
        {4, "ASCII", "      Unexpected character set length 4 (expected 5)   RMETA"},
        {5, "ASCIZ", "      Unexpected character set length '5' (expected 'ASCII')   RMETA"},
        {5, "ASCIIX", "      Unexpected character set length '5' (expected 'ASCII')   RMETA"},
    };
    // The mismatch traces end without a line break, so the next level-1 line continues the same
    // output line. "ASCIIX" has the right count but a six-letter text, so it gets the second
    // trace.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Body b(true);
        b.charset(c.count, c.name).record(1, texts({"a"})).record(2, texts({"b"}));
        quindle_test::MessageCapture capture;
        read(b.bytes);
        EXPECT_NE(capture.out().find(c.line), std::string::npos) << capture.out();
    }
}

TEST_F(Rmeta, HostileRecordLengthsEndTheWalk)
{
    exif_settings_ptr->trace = 1;
    struct Case {
        const char* what;
        std::int32_t length;
        std::uint32_t fields;
    } cases[] = {
        {"length 0", 0, 0},
        {"length 1", 1, 0},
        {"length past the end", 0xFFFF, 1},
    };
    // Lengths 0 and 1 end the walk right after the head. 0xFFFF lets the names scan add "a" before
    // stopping at the padding NUL, then its skip carries the cursor to or past the window end, so
    // the values record is never read.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        exif_settings_ptr->trace = 1;
        Body b(true);
        b.record(1, texts({"a"}), c.length).record(2, texts({"b"}));
        quindle_test::MessageCapture capture;
        read(b.bytes);
        EXPECT_EQ(image->field_count, c.fields);
        EXPECT_NE(capture.out().find("Parsing did not finish exactly at end of block"), std::string::npos);
    }
}

TEST_F(Rmeta, ShortReadAddsNothing)
{
    exif_settings_ptr->trace = 1;
    Body b(true);
    b.record(1, texts({"a"})).record(2, texts({"b"}));
    quindle_test::MessageCapture capture;
    // Placing the body at 10 with 5 more bytes announced than it holds makes the read stop at the
    // file end.
    read(b.bytes, 10, static_cast<std::int32_t>(b.bytes.size()) + 5);
    EXPECT_EQ(image->field_count, 0u);
    // the body and the one byte after it arrive
    EXPECT_EQ(capture.out(), "RMETA: APP5 data block too short (" + std::to_string(b.bytes.size() + 1) +
                                 ") to be a Photoshop IPTC data\n");
}

TEST_F(Rmeta, ReadErrorIsReported)
{
#ifdef _WIN32
    GTEST_SKIP() << "the Windows runtime reads nothing from a write-only stream without flagging an error";
#endif
    Body b(true);
    b.record(1, texts({"a"})).record(2, texts({"b"}));
    quindle_test::MessageCapture capture;
    // a stream opened for writing only fails to read with its error indicator set
    quindle_test::ScratchDir dir;
    const auto path = dir.write("a.jpg", std::string(b.bytes.begin(), b.bytes.end()));
    MFILE* f = mfopen(path.string().c_str(), "wb");
    ASSERT_NE(f, nullptr);
    rmeta_read_app5("dir", "a.jpg", f, static_cast<std::int32_t>(b.bytes.size()), image.get());
    mfclose(f);
    EXPECT_EQ(image->field_count, 0u);
    EXPECT_EQ(capture.err(), "Error: Can't read file a.jpg.\n");
}

TEST_F(Rmeta, AFullRecordStopsAtTheNextRecordHead)
{
    const std::uint8_t raw[4] = {};
    // Fills the image to one below EXIF_MAX_FIELDS, so the names record adds "a" and the add of
    // "b" fails.
    for (std::uint32_t i = 0; i + 1 < EXIF_MAX_FIELDS; ++i)
        exif_add_field(*image, 0, 0, 0, 1, 0, "x", "y", 0, 2, 1, raw);
    Body b(true);
    b.record(1, texts({"a", "b"})).record(2, texts({"c"}));
    // Drops the 12-byte header, so the window starts at the first record with offset 0.
    std::vector<std::uint8_t> data(b.bytes.begin() + 12, b.bytes.end());
    exif_buf buf;
    exif_buf_init(&buf, nullptr, data.data(), static_cast<std::int32_t>(data.size()), 0);
    buf.big_endian = 1;
    EXPECT_EQ(rmeta_parse_fields(&buf, image.get()), EXIF_ERR_TOO_MANY_FIELDS);
    // Cursor 9 is the names head (4) plus "a", "b" and the padding NUL (5): the walk went to the
    // record's end and stopped on the status.
    EXPECT_EQ(image->field_count, EXIF_MAX_FIELDS);
    EXPECT_STREQ(image->fields[EXIF_MAX_FIELDS - 1].value, "a");
    // the values record was never reached
    EXPECT_EQ(buf.cursor, 9);
}

Bytes read_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Caplio Pro G3: APP5 marker at 2520, body from 2524, segment length 416.
TEST_F(Rmeta, RicohSampleGivesItsFiveNamesAndValues)
{
    QUINDLE_REQUIRE_FIXTURE(path, "exiftool_Ricoh2.jpg");
    Bytes file = read_file(path);
    ASSERT_GT(file.size(), 2940u);
    // FF E5 is the APP5 marker; its length 416 counts its own two bytes, so the body read is 414
    // bytes.
    ASSERT_EQ(file[2520], 0xFF);
    ASSERT_EQ(file[2521], 0xE5);
    MFILE* f = mfopen_memfile(file.data(), static_cast<std::int32_t>(file.size()), static_cast<std::int32_t>(file.size()));
    ASSERT_EQ(mfseek(f, 2524, EXIF_SEEK_SET), 0);
    exif_settings_ptr->trace = 1;
    quindle_test::MessageCapture capture;
    rmeta_read_app5("dir", "exiftool_Ricoh2.jpg", f, 414, image.get());
    mfclose(f);
    // A complete walk leaves exactly two bytes after the last record and finds as many names as
    // values.
    EXPECT_EQ(capture.out().find("Parsing did not finish"), std::string::npos);
    EXPECT_EQ(capture.out().find("does not match"), std::string::npos);
    EXPECT_NE(capture.out().find("Character set is 'ASCII'\n"), std::string::npos);
    EXPECT_EQ(capture.err(), "");

    ASSERT_EQ(image->field_count, 10u);
    // These are file positions, because the window starts at 2524.
    EXPECT_EQ(image->fields[0].file_offset, 2554);
    EXPECT_EQ(image->fields[5].file_offset, 2728);
    // After the sort each name is followed by its value, as the tag check shows: F5010001,
    // F5020001, F5010002 and so on.
    exif_sort_fields(*image);
    const char* expected[] = {"Sign type", "Information", "Location", "Roundabout", "Lit",
                              "No",        "Condition",   "Good",     "Azimuth",    "E"};
    for (std::uint32_t i = 0; i < 10; ++i) {
        EXPECT_EQ(value(i), expected[i]);
        const std::uint32_t base = i % 2 == 0 ? 0xF5010000u : 0xF5020000u;
        EXPECT_EQ(static_cast<std::uint32_t>(image->fields[i].tag), base + i / 2 + 1);
    }
}

TEST_F(Rmeta, TruncatedRicohBodiesStayInside)
{
    QUINDLE_REQUIRE_FIXTURE(path, "exiftool_Ricoh2.jpg");
    const Bytes file = read_file(path);
    ASSERT_GT(file.size(), 2940u);
    const Bytes body(file.begin() + 2524, file.begin() + 2524 + 414);
    quindle_test::MessageCapture capture;
    // Every prefix from the empty body to the whole body.
    for (std::size_t cut = 0; cut <= body.size(); ++cut) {
        start();
        // exact-size heap copy so that the sanitizer sees any byte read past the cut
        const Bytes part(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(cut));
        // At file offset 1, a field inside the prefix ends at most at cut + 1.
        read(part, 1);
        ASSERT_LE(image->field_count, 10u) << cut;
        for (std::uint32_t i = 0; i < image->field_count; ++i)
            ASSERT_LE(image->fields[i].file_offset + image->fields[i].count, static_cast<std::int64_t>(cut) + 1);
    }
}

} // namespace

namespace {

// Random byte changes to the Ricoh body: every result stays inside the body.
TEST_F(Rmeta, MutatedRicohBodiesStayInside)
{
    QUINDLE_REQUIRE_FIXTURE(path, "exiftool_Ricoh2.jpg");
    const Bytes file = read_file(path);
    ASSERT_GT(file.size(), 2940u);
    const Bytes body(file.begin() + 2524, file.begin() + 2524 + 414);
    std::uint32_t seed = 12345;
    // A fixed-seed linear congruential generator, so every run mutates the same bytes.
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    quindle_test::MessageCapture capture;
    for (int round = 0; round < 2000; ++round) {
        Bytes mutated = body;
        // One to six bytes each take a value from the generator's top byte.
        for (int n = next() % 6 + 1; n > 0; --n)
            mutated[next() % mutated.size()] = static_cast<std::uint8_t>(next() >> 24);
        // record heads are where a change matters most
        if (round % 2 == 0)
            mutated[12 + next() % 4] = static_cast<std::uint8_t>(next() >> 24);
        start();
        read(mutated, 1);
        ASSERT_LE(image->field_count, 10u);
        for (std::uint32_t i = 0; i < image->field_count; ++i)
            ASSERT_LE(image->fields[i].file_offset + image->fields[i].count, 1 + 414);
    }
}

// The peer prints each pair as "RMETA:<name without blanks, words capitalised>": "<value>".
TEST_F(Rmeta, RicohSampleAgreesWithThePeerReading)
{
    QUINDLE_REQUIRE_FIXTURE(path, "exiftool_Ricoh2.jpg");
    const auto ref_path = quindle_test::fixtures_dir() / "ref" / "exiftool_Ricoh2.jpg.exiftool.print.json";
    QUINDLE_ASSERT_FIXTURE(ref_path);
    std::ifstream ref_in(ref_path);
    std::string ref(std::istreambuf_iterator<char>(ref_in), {});
    // Both the reference text and each expected line are lowercased, so letter case cannot cause a
    // mismatch.
    const auto lower = [](std::string t) {
        std::transform(t.begin(), t.end(), t.begin(), [](char c) { return exif_to_lower(c); });
        return t;
    };
    ref = lower(ref);
    Bytes file = read_file(path);
    MFILE* f = mfopen_memfile(file.data(), static_cast<std::int32_t>(file.size()), static_cast<std::int32_t>(file.size()));
    ASSERT_EQ(mfseek(f, 2524, EXIF_SEEK_SET), 0);
    rmeta_read_app5("dir", "exiftool_Ricoh2.jpg", f, 414, image.get());
    mfclose(f);
    ASSERT_EQ(image->field_count, 10u);
    // The first five fields are the names and the next five the values, in the order read; a name
    // with its blanks removed gives the reference key.
    for (std::uint32_t i = 0; i < 5; ++i) {
        std::string key = value(i);
        key.erase(std::remove(key.begin(), key.end(), ' '), key.end());
        const std::string line = "\"RMETA:" + key + "\": \"" + value(i + 5) + "\"";
        EXPECT_NE(ref.find(lower(line)), std::string::npos) << line;
    }
}

} // namespace
