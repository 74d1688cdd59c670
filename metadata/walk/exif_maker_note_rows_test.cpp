// Maker notes read with their own maker's rows only: tags another maker knows are unknown
// fields of the note, surprising types and counts do not cut the note short, sub-directories
// are found through the maker's other note types, and the Ricoh note forms are recognised.
#include "exif_encode.h"
#include "exif_fields.h"
#include "exif_image.h"
#include "exif_ifd_testing.h"
#include "exif_jpeg_testing.h"
#include "exif_read.h"
#include "exif_settings.h"
#include "exif_testing.h"
#include "iptc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using quindle_test::directory;
using quindle_test::Ent;
using quindle_test::Order;

// A JPEG whose EXIF block is a TIFF header and `body`, which starts at TIFF offset 8.
std::string exif_jpeg(const Order& o, const std::string& body)
{
    const std::string tiff = (o.big ? std::string("MM\0*", 4) : std::string("II*\0", 4)) + o.u32(8) + body;
    quindle_test::Jpeg jpeg;
    jpeg.segment(0xFFE1, std::string("Exif\0\0", 6) + tiff);
    jpeg.scan();
    return jpeg.bytes + quindle_test::be16(0xFFD9);
}

// The bytes of a maker note that starts at TIFF offset `at`.
using NoteBuilder = std::function<std::string(std::uint32_t at)>;

// A JPEG whose EXIF directory holds a maker note: IFD0 (Make, Model, EXIF pointer), the EXIF
// directory (maker note, colour space), then the note.
std::string camera_jpeg(const Order& o, const std::string& make, const std::string& model, const NoteBuilder& note)
{
    const auto ifd0 = [&](std::uint32_t exif_at) {
        return directory(o, {Order::text(0x010F, make), Order::text(0x0110, model), o.long1(0x8769, exif_at)}, 8);
    };
    const auto exif_at = static_cast<std::uint32_t>(8 + ifd0(0).size());
    const auto exif = [&](std::uint32_t note_at, std::uint32_t note_size) {
        return directory(o, {{0x927C, 7, note_size, o.u32(note_at)}, o.short1(0xA001, 1)}, exif_at);
    };
    const auto note_at = static_cast<std::uint32_t>(exif_at + exif(0, 0).size());
    const std::string note_bytes = note(note_at);
    return exif_jpeg(o, ifd0(exif_at) + exif(note_at, static_cast<std::uint32_t>(note_bytes.size())) + note_bytes);
}

// A note of a prefix and one directory right behind it.
NoteBuilder prefixed(const Order& o, const std::string& prefix, const std::vector<Ent>& entries)
{
    return [o, prefix, entries](std::uint32_t at) {
        return prefix + directory(o, entries, at + static_cast<std::uint32_t>(prefix.size()));
    };
}

bool is_standard_group(std::int32_t group)
{
    return group == 0 || group == 2 || group == 3 || group == 5 || group == 16 || group == 19;
}

class MakerNoteRows : public ::testing::Test {
protected:
    void SetUp() override { quindle_test::reset_settings(); }
    void TearDown() override { quindle_test::reset_settings(); }

    void read(const std::string& jpeg)
    {
        held = jpeg;
        messages.clear();
        exif_read_image_file("", "note.jpg", held.data(), static_cast<std::int32_t>(held.size()), &image, &iptc, 1);
        ASSERT_NE(image, nullptr);
    }

    std::vector<const exif_field*> in_group(std::int32_t group) const
    {
        std::vector<const exif_field*> v;
        for (std::uint32_t i = 0; i < image->field_count; ++i)
            if (image->fields[i].group == group)
                v.push_back(&image->fields[i]);
        return v;
    }
    const exif_field* find(std::int32_t group, std::int32_t tag) const
    {
        for (const exif_field* f : in_group(group))
            if (f->tag == tag)
                return f;
        return nullptr;
    }
    std::string value(std::int32_t group, std::int32_t tag) const
    {
        const exif_field* f = find(group, tag);
        return f != nullptr ? f->value : "<absent>";
    }

    std::string held;
    exif_image* image = nullptr;
    iptc_record_list* iptc = nullptr;
    quindle_test::MessageCapture messages;
};

std::string unknown_name(std::uint16_t tag)
{
    char name[32];
    std::snprintf(name, sizeof name, "Unknown Field 0x%.4x     ", tag);
    return name;
}

// Notes whose tags other makers' rows know with other types. Under those rows each of them was a
// format error, and the eleventh ended the note; now every entry is read, and a tag the note's
// own maker does not know is an unknown field of the note's group.
TEST_F(MakerNoteRows, NotesAreReadToTheirEndWithTheirOwnRows)
{
    const Order le{false};
    const Order be{true};
    struct Case {
        const char* what;
        Order order;
        const char* make;
        const char* model;
        std::string prefix;
        std::int32_t group;
        std::vector<std::uint16_t> foreign; // tags only other makers' rows know
        std::vector<Ent> own;               // entries of the note's own rows, some of surprising type or count
    };
    const std::vector<Case> cases = {
        {"Panasonic",
         le,
         "Panasonic",
         "DMC-LX7",
         std::string("Panasonic\0\0\0", 12),
         EXIF_GROUP_PANASONIC,
         {0x0032, 0x0034, 0x003A, 0x003E, 0x003F, 0x0047, 0x008B, 0x008D, 0x008E, 0x0090, 0x0091},
         {le.short1(0x0001, 2), le.long1(0x0023, 3), le.shorts(0x0024, {1, 2}), Order::bytes(0x4449, 7, "last")}},
        {"Canon",
         le,
         "Canon",
         "Canon PowerShot A2500",
         "",
         EXIF_GROUP_CANON,
         {0x0018, 0x001D, 0x0023, 0x0027, 0x0028, 0x002D, 0x0035, 0x0037},
         {le.short1(0x0008, 7), le.short1(0x000C, 9), Order::text(0x0006, "IMG:PowerShot A2500 JPEG"),
          le.short1(0x0094, 4)}},
        {"Nikon type 3",
         be,
         "NIKON",
         "E5000",
         "",
         EXIF_GROUP_NIKON_3,
         {0x0021, 0x0022, 0x0029, 0x002B, 0x002C, 0x002F, 0x0032, 0x0034, 0x0035, 0x003E, 0x003F},
         {be.long1(0x0002, 200), be.short1(0x0098, 1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Ent> entries = c.own;
        for (const std::uint16_t tag : c.foreign)
            entries.push_back(c.order.shorts(tag, {7, 8, 9})); // three shorts: no row of any maker fits
        std::sort(entries.begin(), entries.end(), [](const Ent& a, const Ent& b) { return a.tag < b.tag; });
        exif_settings_ptr->trace = 1;
        read(camera_jpeg(c.order, c.make, c.model, prefixed(c.order, c.prefix, entries)));

        EXPECT_EQ(messages.err(), "");
        const std::vector<const exif_field*> note = in_group(c.group);
        EXPECT_EQ(note.size(), entries.size());
        for (const std::uint16_t tag : c.foreign) {
            const exif_field* f = find(c.group, tag);
            ASSERT_NE(f, nullptr) << std::hex << tag;
            EXPECT_EQ(f->def_row, EXIF_FIELD_UNKNOWN_ROW) << std::hex << tag;
            EXPECT_EQ(std::string(f->name), unknown_name(tag));
            EXPECT_STREQ(f->value, "7 8 9");
        }
        for (const exif_field* f : note) {
            const exif_field_def& def = exif_field_def_at(f->def_row);
            if (f->def_row != EXIF_FIELD_UNKNOWN_ROW) {
                EXPECT_EQ(exif_group_family(def.group), exif_group_family(c.group)) << def.nickname;
            }
        }
        EXPECT_NE(find(c.group, c.own.back().tag), nullptr);
        // No other maker's row was even tried: the trace names the unknown row.
        for (const std::uint16_t tag : c.foreign) {
            char traced[40];
            std::snprintf(traced, sizeof traced, "%-15s tag=0x%04x", "unknown", tag);
            EXPECT_NE(messages.out().find(traced), std::string::npos) << traced;
        }
    }
}

// A type or count the note's own row does not expect is traced and shown as it is, and costs
// the walk nothing; outside maker notes the same surprises still count.
TEST_F(MakerNoteRows, OwnRowSurprisesAreShownNotCounted)
{
    const Order le{false};
    std::vector<Ent> entries;
    for (std::uint16_t tag = 0x0001; tag <= 0x0003; ++tag)
        entries.push_back(le.long1(tag, 70000 + tag)); // rows of type SHORT
    entries.push_back(le.shorts(0x0007, {1, 2}));      // row of count 1
    for (std::uint16_t tag = 0x001A; tag <= 0x0024; ++tag)
        if (tag != 0x001B && tag != 0x001D && tag != 0x001E)
            entries.push_back(le.long1(tag, 5));
    entries.push_back(Order::bytes(0x4449, 7, "last"));
    exif_settings_ptr->trace = 1;
    read(camera_jpeg(le, "Panasonic", "DMC-FZ30", prefixed(le, std::string("Panasonic\0\0\0", 12), entries)));
    EXPECT_EQ(messages.err(), "");
    EXPECT_EQ(in_group(EXIF_GROUP_PANASONIC).size(), entries.size());
    EXPECT_EQ(value(EXIF_GROUP_PANASONIC, 0x0001), "70001");
    ASSERT_NE(find(EXIF_GROUP_PANASONIC, 0x0001), nullptr);
    EXPECT_STREQ(find(EXIF_GROUP_PANASONIC, 0x0001)->name, "Quality");
    EXPECT_EQ(value(EXIF_GROUP_PANASONIC, 0x0007), "1 2");
    EXPECT_NE(messages.out().find("Warning: file note.jpg: Unexpected data type for field 'Quality' (0x1), "
                                  "expected UNSIGNED SHORT, actual UNSIGNED LONG.\n"),
              std::string::npos);
    EXPECT_NE(messages.out().find("Unexpected data repeat count for field 'Focus Mode', expected 1, actual 2\n"),
              std::string::npos);

    // What is truly broken still ends the note: entries of data types no reader knows.
    exif_settings_ptr->trace = 0;
    std::vector<Ent> broken;
    for (std::uint16_t tag = 0x0100; tag < 0x010C; ++tag)
        broken.push_back({tag, 0, 1, le.u16(1)});
    broken.push_back(Order::bytes(0x4449, 7, "last"));
    read(camera_jpeg(le, "Panasonic", "DMC-FZ30", prefixed(le, std::string("Panasonic\0\0\0", 12), broken)));
    EXPECT_EQ(messages.err(), "Error: (note.jpg) Too many format errors detected, EXIF data may be incomplete\n");
    EXPECT_EQ(find(EXIF_GROUP_PANASONIC, 0x4449), nullptr);
}

// The types and counts cameras write in Pentax notes draw no warning; several elements of a
// field named from a list are shown as numbers, a single one by its name.
TEST_F(MakerNoteRows, PentaxRowsTakeTheCamerasTypes)
{
    const Order be{true};
    const std::vector<Ent> entries = {
        be.shorts(0x0009, {0, 0}),
        be.short1(0x000A, 0),
        be.shorts(0x001F, {1, 0}),
        be.shorts(0x0020, {2, 0}),
        be.shorts(0x0021, {0, 0}),
        be.long1(0x002B, 0x01020304),
        be.long1(0x002C, 7),
        be.short1(0x003A, 1),
        be.shorts(0x0202, {10, 20, 30}),
        Order::bytes(0x0209, 7, std::string("\x01\x02\x03\x04\x05\x06", 6)),
        Order::bytes(0x020A, 7, std::string("\x00\x01\x02\x03", 4)),
        be.shorts(0x020D, {1, 2, 3}),
    };
    exif_settings_ptr->trace = 1;
    read(camera_jpeg(be, "PENTAX Corporation ", "PENTAX *ist D", prefixed(be, std::string("AOC\0MM", 6), entries)));
    EXPECT_EQ(messages.err(), "");
    EXPECT_EQ(messages.out().find("Unexpected data"), std::string::npos) << messages.out();
    EXPECT_EQ(in_group(EXIF_GROUP_PENTAX).size(), entries.size());
    EXPECT_EQ(value(EXIF_GROUP_PENTAX, 0x001F), "1 0");
    EXPECT_EQ(value(EXIF_GROUP_PENTAX, 0x002B), "16909060");
    EXPECT_EQ(value(EXIF_GROUP_PENTAX, 0x0202), "10 20 30");

    // The encoder names single values of these rows as before.
    std::uint8_t out[16] = {};
    std::int32_t n = 0;
    const auto saturation = static_cast<std::uint16_t>(exif_find_field_by_name("px-satur-comp"));
    ASSERT_EQ(exif_encode_field(saturation, 1, 3, "High", out, &n, 0), EXIF_OK);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(out[0] << 8 | out[1], 2);

    // A camera that writes one element gets the name.
    exif_settings_ptr->trace = 0;
    read(camera_jpeg(be, "PENTAX Corporation ", "PENTAX Optio 330",
                     prefixed(be, std::string("AOC\0MM", 6), {be.short1(0x001F, 2), be.short1(0x0020, 1)})));
    EXPECT_EQ(value(EXIF_GROUP_PENTAX, 0x001F), "High");
    EXPECT_EQ(value(EXIF_GROUP_PENTAX, 0x0020), "Normal");
}

// A Nikon type 2 note points to a preview directory with 0x0011, whose row is one of the
// Nikon type 3 rows: the directory is walked, with the standard rows of its TIFF tags.
TEST_F(MakerNoteRows, NikonType2PreviewDirectoryIsWalked)
{
    const Order be{true};
    const NoteBuilder note = [&](std::uint32_t at) {
        std::vector<Ent> entries = {Order::text(0x0003, "COLOR"), be.long1(0x0011, 0), Order::text(0x0004, "FINE")};
        std::sort(entries.begin(), entries.end(), [](const Ent& a, const Ent& b) { return a.tag < b.tag; });
        const auto preview_at = static_cast<std::uint32_t>(at + directory(be, entries, at).size());
        entries[2] = be.long1(0x0011, preview_at); // 0x0003, 0x0004, 0x0011
        const std::vector<Ent> preview = {
            be.short1(0x0103, 6),
            {0x011A, 5, 1, be.u32(300) + be.u32(1)},
            {0x011B, 5, 1, be.u32(300) + be.u32(1)},
            be.short1(0x0128, 2),
            be.long1(0x0201, 1234),
            be.long1(0x0202, 5678),
        };
        return directory(be, entries, at) + directory(be, preview, preview_at);
    };
    exif_settings_ptr->trace = 1;
    read(camera_jpeg(be, "NIKON", "E995", note));
    EXPECT_EQ(messages.err(), "");
    EXPECT_EQ(in_group(EXIF_GROUP_NIKON_2).size(), 2u); // 0x0011 opens the directory, it is no field
    EXPECT_EQ(find(EXIF_GROUP_NIKON_2, 0x0011), nullptr);
    const std::vector<const exif_field*> preview = in_group(EXIF_GROUP_NIKON_THUMBNAIL);
    ASSERT_EQ(preview.size(), 6u);
    for (const exif_field* f : preview) {
        EXPECT_EQ(f->level, 3);
        EXPECT_NE(f->def_row, EXIF_FIELD_UNKNOWN_ROW) << f->tag;
        EXPECT_TRUE(is_standard_group(exif_field_def_at(f->def_row).group)) << f->tag;
    }
    EXPECT_EQ(value(EXIF_GROUP_NIKON_THUMBNAIL, 0x0202), "5678");
    EXPECT_NE(messages.out().find("n3-thumb-offset tag=0x0011"), std::string::npos);
}

// 0x2001 opens a directory in Ricoh notes only; a Casio note keeps its text there.
TEST_F(MakerNoteRows, CasioTextIn0x2001StaysText)
{
    const Order be{true};
    read(camera_jpeg(be, "CASIO", "EX-Z750",
                     prefixed(be, "", {be.short1(0x0001, 1), be.short1(0x0002, 2), Order::text(0x2001, "0412ABCD")})));
    EXPECT_EQ(messages.err(), "");
    const exif_field* f = find(EXIF_GROUP_CASIO, 0x2001);
    ASSERT_NE(f, nullptr);
    EXPECT_STREQ(f->value, "0412ABCD");
    EXPECT_EQ(f->def_row, EXIF_FIELD_UNKNOWN_ROW);
    EXPECT_TRUE(in_group(EXIF_GROUP_RICOH_CAMERA_INFO).empty());
}

// Casio's later notes ("QVC" 00, a version word, then the directory, as the EX-Z3 writes them)
// number their tags otherwise than the notes without a header: 0x0002 is the preview size there,
// not the quality. Whatever the Make, such a note is read without the first layout's rows; a
// note without the header keeps them.
TEST_F(MakerNoteRows, CasioQvcNoteIsNotNamedByTheFirstLayoutsRows)
{
    const Order be{true};
    const std::vector<Ent> entries = {be.shorts(0x0002, {320, 240}), be.long1(0x0003, 26), be.long1(0x0004, 1412),
                                      be.short1(0x0014, 50), Order::bytes(0x0E00, 7, std::string("PrintIM\0000250", 12)),
                                      Order::text(0x3006, "New York")};
    const std::string qvc("QVC\0\0\0", 6);
    struct Case {
        const char* make;
        const char* model;
        std::string prefix;
        bool later_layout;
        std::vector<const char*> names; // of 0x0002, 0x0003, 0x0004, 0x0014
    };
    const std::vector<Case> cases = {
        {"CASIO COMPUTER CO.,LTD ", "EX-Z3", qvc, true, {}},
        {"CASIO", "EX-Z3", qvc, true, {}},
        {"CASIO", "QV-3000EX", "", false, {"Quality", "Focusing Mode", "Flash Mode", "CCD Sensitivity"}},
        {"CASIO", "QV-2000UX", "", false, {"Quality", "Focusing Mode", "Flash Mode", "CCD Sensitivity"}},
    };
    const std::vector<std::uint16_t> tags = {0x0002, 0x0003, 0x0004, 0x0014};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.make) + "/" + c.model);
        read(camera_jpeg(be, c.make, c.model, prefixed(be, c.prefix, entries)));
        EXPECT_EQ(messages.err(), "");
        ASSERT_EQ(in_group(EXIF_GROUP_CASIO).size(), entries.size());
        for (std::size_t i = 0; i < tags.size(); ++i) {
            const exif_field* f = find(EXIF_GROUP_CASIO, tags[i]);
            ASSERT_NE(f, nullptr) << tags[i];
            if (c.later_layout) {
                EXPECT_EQ(f->def_row, EXIF_FIELD_UNKNOWN_ROW) << tags[i];
                EXPECT_EQ(f->name, unknown_name(tags[i]));
            } else {
                EXPECT_EQ(f->name, std::string(c.names[i])) << tags[i];
            }
        }
        if (c.later_layout) {
            EXPECT_EQ(value(EXIF_GROUP_CASIO, 0x0002), "320 240");
            EXPECT_EQ(value(EXIF_GROUP_CASIO, 0x0014), "50");
            EXPECT_EQ(image->maker_id, EXIF_MAKER_CASIO_COMPUTER);
        }
        // Print Image Matching is one block in every note: both layouts take the lookup's row.
        EXPECT_EQ(find(EXIF_GROUP_CASIO, 0x0E00)->def_row, exif_find_field_def(EXIF_GROUP_CASIO, 0x0E00, false));
        EXPECT_EQ(value(EXIF_GROUP_CASIO, 0x3006), "New York");
        EXPECT_EQ(value(EXIF_GROUP_IMAGE, 0xA001), "sRGB"); // the EXIF directory keeps its rows
    }
}

// A later-layout note cut short anywhere reads what it holds and goes on with the file.
TEST_F(MakerNoteRows, CasioQvcNoteCutShort)
{
    const Order be{true};
    const std::string whole = prefixed(be, std::string("QVC\0\0\0", 6), {be.shorts(0x0002, {320, 240})})(0);
    for (std::size_t n = 0; n <= whole.size(); ++n) {
        SCOPED_TRACE(n);
        read(camera_jpeg(be, "CASIO COMPUTER CO.,LTD ", "EX-Z3", [&](std::uint32_t) { return whole.substr(0, n); }));
        EXPECT_EQ(value(EXIF_GROUP_IMAGE, 0xA001), "sRGB");
        for (const exif_field* f : in_group(EXIF_GROUP_CASIO))
            EXPECT_EQ(f->def_row, EXIF_FIELD_UNKNOWN_ROW);
    }
}

TEST_F(MakerNoteRows, RicohNoteForms)
{
    const Order be{true};
    const std::vector<Ent> entries = {Order::text(0x0001, "Rdc"), Order::text(0x0002, "Rev2219")};
    const std::string warning = "Warning: RICOH       Maker Note prefix is incorrect.\n";
    struct Case {
        const char* what;
        NoteBuilder note;
        bool walked;
        bool warns;
        bool lost = false; // the directory is thrown away, and said so
    };
    const std::vector<Case> cases = {
        {"the table's header", prefixed(be, std::string("Ricoh\xAA\0\0", 8), entries), true, false},
        {"another byte after the name", prefixed(be, std::string("Ricoh\xCF\0\0", 8), entries), true, false},
        {"the name in capitals", prefixed(be, std::string("RICOH\0\0\0", 8), entries), true, false},
        {"text, Rv", [](std::uint32_t) { return std::string("Rv0207;Rg1C;Bg1A;Gg40;"); }, false, false},
        {"text, Rev", [](std::uint32_t) { return std::string("Rev0206;Rg1C;Bg1A;Gg40;"); }, false, false},
        // No directory where the header puts it: still a note this reader does not know.
        {"header without a directory", [](std::uint32_t) { return std::string("Ricoh\0\0\0\xFF\xFFxxxxxxxxxxxx", 22); },
         true, true, true},
        {"no header", prefixed(be, "XYZXYZXY", entries), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        read(camera_jpeg(be, "RICOH      ", "Caplio RR30", c.note));
        const std::string lost =
            c.lost ? "Warning: (note.jpg) Maker note directory cannot be read; values left out\n" : "";
        EXPECT_EQ(messages.err(), (c.warns ? warning : "") + lost);
        EXPECT_EQ(find(EXIF_GROUP_IMAGE, 0x927C) == nullptr, c.walked);
        if (c.walked && !c.warns) {
            ASSERT_EQ(in_group(EXIF_GROUP_RICOH).size(), 2u);
            EXPECT_EQ(value(EXIF_GROUP_RICOH, 0x0002), "Rev2219");
        }
        EXPECT_EQ(image->maker_id, 33);
        EXPECT_EQ(value(EXIF_GROUP_IMAGE, 0xA001), "sRGB"); // the EXIF directory goes on
    }
    read(camera_jpeg(be, "RICOH      ", "Caplio RR30", [](std::uint32_t) { return std::string("Rv0207;Rg1C;"); }));
    EXPECT_EQ(value(EXIF_GROUP_IMAGE, 0x927C), "Rv0207;Rg1C;");
}

// An old-style JPEG TIFF's IFD0 (the JPEG table tags), the related-image size some PowerShots
// put in IFD0, and a GPS position error: tags that maker notes know with other meanings and
// types. Outside notes they take the standard rows or are unknown fields of their own
// directory, and none of them is a format error: the directory is read to its end.
TEST_F(MakerNoteRows, StandardDirectoriesTakeStandardRowsOnly)
{
    const Order le{false};
    const std::string zeros(12, '\0');
    const std::vector<std::uint16_t> foreign = {0x0200, 0x0203, 0x0205, 0x0206, 0x0207, 0x0208, 0x0209,
                                                0x0020, 0x0021, 0x0022, 0x0023, 0x0024};
    const auto ifd0 = [&](std::uint32_t gps_at) {
        std::vector<Ent> entries = {
            Order::text(0x010F, "Canon"), Order::text(0x0110, "Canon PowerShot S40"),
            le.short1(0x0200, 1),         le.long1(0x0201, 0),
            le.long1(0x0202, 0),          le.short1(0x0203, 0),
            le.shorts(0x0205, {1, 1, 1}), le.shorts(0x0206, {0, 0, 0}),
            {0x0207, 4, 3, zeros},        {0x0208, 4, 3, zeros},
            {0x0209, 4, 3, zeros},        le.short1(0x1001, 2272),
            le.short1(0x1002, 1704),      le.long1(0x8825, gps_at),
        };
        for (std::uint16_t tag = 0x0020; tag <= 0x0024; ++tag)
            entries.push_back(le.shorts(tag, {7, 8, 9}));
        std::sort(entries.begin(), entries.end(), [](const Ent& a, const Ent& b) { return a.tag < b.tag; });
        return directory(le, entries, 8);
    };
    const auto gps_at = static_cast<std::uint32_t>(8 + ifd0(0).size());
    const std::vector<Ent> gps = {{0x0000, 1, 4, std::string("\2\3\0\0", 4)},
                                  {0x001F, 5, 1, le.u32(165) + le.u32(1)},
                                  Order::text(0x001D, "2024:05:01")};
    exif_settings_ptr->trace = 1;
    read(exif_jpeg(le, ifd0(gps_at) + directory(le, gps, gps_at)));

    EXPECT_EQ(messages.err(), "");
    EXPECT_EQ(messages.out().find("Unexpected data"), std::string::npos) << messages.out();
    ASSERT_NE(find(EXIF_GROUP_CAMERA, 0x1001), nullptr);
    EXPECT_STREQ(find(EXIF_GROUP_CAMERA, 0x1001)->name, "Related Image Width");
    EXPECT_EQ(value(EXIF_GROUP_CAMERA, 0x1001), "2272");
    ASSERT_NE(find(EXIF_GROUP_CAMERA, 0x1002), nullptr);
    EXPECT_STREQ(find(EXIF_GROUP_CAMERA, 0x1002)->name, "Related Image Length");
    for (const std::uint16_t tag : foreign) {
        const exif_field* f = find(EXIF_GROUP_CAMERA, tag);
        ASSERT_NE(f, nullptr) << std::hex << tag;
        EXPECT_EQ(std::string(f->name), unknown_name(tag));
    }
    const exif_field* error = find(EXIF_GROUP_GPS, 0x001F);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(std::string(error->name), unknown_name(0x001F));
    EXPECT_EQ(value(EXIF_GROUP_GPS, 0x001D), "2024:05:01"); // the entry after it
    for (const std::int32_t group : {EXIF_GROUP_CAMERA, EXIF_GROUP_GPS}) {
        for (const exif_field* f : in_group(group)) {
            const std::int32_t row_group = exif_field_def_at(f->def_row).group;
            if (f->def_row != EXIF_FIELD_UNKNOWN_ROW) {
                EXPECT_TRUE(group == EXIF_GROUP_GPS ? row_group == EXIF_GROUP_GPS
                                                    : is_standard_group(row_group) && row_group != EXIF_GROUP_GPS)
                    << f->name;
            }
        }
    }
}

// Tag 0x0E00 is the Print Image Matching block in every maker's note, shown as a tag no row
// names is shown.
TEST_F(MakerNoteRows, EveryNoteNamesItsPrintImageMatchingBlock)
{
    const Order be{true};
    const Order le{false};
    const std::string block("PrintIM\0" "0300\0\0\0\1\0\1\0\0\0\0", 20);
    const auto entries = [&block](const Order& o) {
        return std::vector<Ent>{o.short1(0x0001, 1), Order::bytes(0x0E00, 7, block), Order::bytes(0x0E01, 7, block)};
    };
    const auto own_header = [](const Order& o, const std::string& prefix, const std::vector<Ent>& es) -> NoteBuilder {
        return [o, prefix, es](std::uint32_t) {
            return prefix + (o.big ? std::string("MM\0*", 4) : std::string("II*\0", 4)) + o.u32(8) +
                   directory(o, es, 8);
        };
    };
    struct Case {
        const char* make;
        const char* model;
        Order order;
        NoteBuilder note;
        std::int32_t group;
    };
    const std::vector<Case> cases = {
        {"NIKON", "E995", be, prefixed(be, "", entries(be)), EXIF_GROUP_NIKON_2},
        {"NIKON CORPORATION", "NIKON D70", le,
         own_header(le, std::string("Nikon\0\2\x10\0\0", 10), entries(le)), EXIF_GROUP_NIKON_3},
        {"RICOH      ", "Caplio R1", be, prefixed(be, std::string("Ricoh\xAA\0\0", 8), entries(be)), EXIF_GROUP_RICOH},
        {"OLYMPUS OPTICAL CO.,LTD", "C5050Z", le, prefixed(le, std::string("OLYMP\0\1\0", 8), entries(le)),
         EXIF_GROUP_OLYMPUS_3},
        {"CASIO", "QV-R51", be, prefixed(be, "", entries(be)), EXIF_GROUP_CASIO},
        {"Minolta Co., Ltd.", "DiMAGE 7", be, prefixed(be, "", entries(be)), EXIF_GROUP_MINOLTA},
        {"PENTAX Corporation ", "PENTAX *ist D", be, prefixed(be, std::string("AOC\0MM", 6), entries(be)),
         EXIF_GROUP_PENTAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.make);
        read(camera_jpeg(c.order, c.make, c.model, c.note));
        EXPECT_EQ(messages.err(), "");
        const exif_field* pim = find(c.group, 0x0E00);
        ASSERT_NE(pim, nullptr);
        EXPECT_STREQ(pim->name, "Print Image Matching");
        EXPECT_EQ(value(c.group, 0x0E00), value(c.group, 0x0E01));
        EXPECT_EQ(value(c.group, 0x0E00).rfind("5072696e74494d00", 0), 0u) << value(c.group, 0x0E00);
    }
}

TEST(MakerNoteRowLookup, ANoteGroupFallsBackOnItsOwnMakersRowsOnly)
{
    const auto nickname = [](std::int32_t group, std::int32_t tag) {
        return std::string(exif_field_def_at(exif_find_field_def(group, tag, false)).nickname);
    };
    EXPECT_EQ(nickname(EXIF_GROUP_PANASONIC, 0x0091), "unknown");
    EXPECT_EQ(nickname(EXIF_GROUP_NIKON_3, 0x002F), "unknown");
    EXPECT_EQ(nickname(EXIF_GROUP_CASIO, 0x2001), "unknown");
    EXPECT_EQ(nickname(EXIF_GROUP_RICOH, 0x1003), "unknown");
    EXPECT_EQ(nickname(EXIF_GROUP_NIKON_2, 0x0011), "n3-thumb-offset");
    EXPECT_EQ(nickname(EXIF_GROUP_RICOH_CAMERA_INFO, 0x0005), "ro-0005");
    EXPECT_EQ(nickname(EXIF_GROUP_NIKON_THUMBNAIL, 0x0201), "tf-if-offset");
    EXPECT_EQ(nickname(EXIF_GROUP_NIKON_THUMBNAIL, 0x0E00), "unknown"); // only maker rows have it
    // Outside notes: the standard rows, GPS its own only.
    EXPECT_EQ(nickname(EXIF_GROUP_TIFF_IMAGE_1, 0x0100), "tf-width");
    EXPECT_EQ(nickname(EXIF_GROUP_CAMERA, 0x1001), "iop-width");
    EXPECT_EQ(nickname(EXIF_GROUP_CAMERA_EMBEDDED, 0x0201), "tf-if-offset");
    EXPECT_EQ(nickname(EXIF_GROUP_CAMERA, 0x0207), "unknown");
    EXPECT_EQ(nickname(EXIF_GROUP_TIFF_IMAGE_1_0, 0x0011), "unknown");
    EXPECT_EQ(nickname(EXIF_GROUP_UNKNOWN, 0x8769), "exif-offset");
    EXPECT_EQ(nickname(EXIF_GROUP_GPS, 0x001F), "unknown");
    EXPECT_EQ(nickname(EXIF_GROUP_GPS, 0x0001), "gps-lat-ref");
    EXPECT_EQ(nickname(EXIF_GROUP_IMAGE, 0x0001), "iop-index");
    // 0x0E00 in every note, with the note's own row where it has one.
    EXPECT_EQ(nickname(EXIF_GROUP_NIKON_3, 0x0E00), "px-print-im");
    EXPECT_EQ(nickname(EXIF_GROUP_EPSON, 0x0E00), "px-print-im");
    EXPECT_EQ(nickname(EXIF_GROUP_MINOLTA, 0x0E00), "mn-pim");
    EXPECT_EQ(nickname(EXIF_GROUP_CASIO, 0x0E00), "cs-0e00");
    EXPECT_EQ(exif_find_field_def(EXIF_GROUP_RICOH, 0x0E00, true), 0);
    EXPECT_EQ(exif_group_family(EXIF_GROUP_OLYMPUS_1), exif_group_family(EXIF_GROUP_OLYMPUS_2));
    EXPECT_NE(exif_group_family(EXIF_GROUP_OLYMPUS_1), exif_group_family(EXIF_GROUP_EPSON));
    EXPECT_EQ(exif_group_family(EXIF_GROUP_IMAGE), 0);
}

// Over the sample files: no field of a maker note carries a row of another maker (0x0E00 is
// Print Image Matching in all), no field of a standard directory a maker's row, and the Ricoh
// notes of both header forms read without a warning.
TEST(MakerNoteRowFixtures, NoFieldHasAnotherFamilysRow)
{
    const std::filesystem::path root = quindle_test::fixtures_dir();
    QUINDLE_ASSERT_FIXTURE(root / "images");
    QUINDLE_ASSERT_FIXTURE(root / "camera" / "images");
    quindle_test::reset_settings();
    int notes = 0;
    for (const auto& dir : {root / "images", root / "camera" / "images"}) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
            const std::string path = entry.path().string();
            exif_image* image = nullptr;
            iptc_record_list* iptc = nullptr;
            quindle_test::MessageCapture messages;
            exif_read_image_file("", path.c_str(), nullptr, 0, &image, &iptc, 1);
            for (std::uint32_t i = 0; i < image->field_count; ++i) {
                const exif_field& f = image->fields[i];
                const std::int32_t family = exif_group_family(f.group);
                if (family == 0) {
                    // Standard directories: standard rows, GPS its own.
                    const std::int32_t row_group = exif_field_def_at(f.def_row).group;
                    if (f.def_row != EXIF_FIELD_UNKNOWN_ROW && f.group != EXIF_GROUP_CANON_RAW &&
                        f.group != EXIF_GROUP_RICOH_CUSTOM) {
                        EXPECT_TRUE(f.group == EXIF_GROUP_GPS ? row_group == EXIF_GROUP_GPS
                                                              : is_standard_group(row_group) && row_group != EXIF_GROUP_GPS)
                            << entry.path().filename() << " " << f.name;
                    }
                    continue;
                }
                ++notes;
                if (f.def_row != EXIF_FIELD_UNKNOWN_ROW && f.tag != 0x0E00) {
                    EXPECT_EQ(exif_group_family(exif_field_def_at(f.def_row).group), family)
                        << entry.path().filename() << " " << f.name;
                }
                if (f.tag == 0x0E00) {
                    EXPECT_STREQ(f.name, "Print Image Matching") << entry.path().filename();
                }
            }
            const std::string name = entry.path().filename().string();
            if (name == "exiftool_Ricoh.jpg" || name == "exiftool_Ricoh2.jpg") {
                EXPECT_EQ(messages.err(), "") << name;
            }
        }
    }
    EXPECT_GT(notes, 100);
}

// SX-type Olympus cameras number their JPEG qualities from 0 (SQ 0, HQ 1, SHQ 2), the others from
// 1. The camera type (0x0207) follows the quality in the note, so the walker looks ahead for it.
TEST_F(MakerNoteRows, OlympusQualityFollowsTheCameraType)
{
    const Order be{true};
    const char* const sq = "Standard quality (SQ)";
    const char* const hq = "High quality (HQ)";
    const char* const shq = "Super high quality (SHQ)";
    const struct {
        const char* what;
        std::vector<Ent> camera_type; // the 0x0207 entry, if any
        std::uint32_t quality;
        const char* expected;
    } cases[] = {
        {"SX756 SQ", {Order::text(0x0207, "SX756")}, 0, sq},
        {"SX756 HQ", {Order::text(0x0207, "SX756")}, 1, hq},
        {"SX756 SHQ", {Order::text(0x0207, "SX756")}, 2, shq},
        {"SX756, code not known", {Order::text(0x0207, "SX756")}, 3, "3"},
        {"SX151 counts from 1", {Order::text(0x0207, "SX151")}, 1, sq},
        {"SX151 SHQ", {Order::text(0x0207, "SX151")}, 3, shq},
        {"SX1510 is of the SX kind", {Order::text(0x0207, "SX1510")}, 1, hq},
        {"D4322 counts from 0", {Order::text(0x0207, "D4322")}, 1, hq},
        {"other types count from 1", {Order::text(0x0207, "SR951")}, 1, sq},
        {"other types, uncompressed", {Order::text(0x0207, "SR951")}, 4, "Super high quality, uncompressed"},
        {"no camera type", {}, 1, sq},
        {"type text in the entry itself", {Order::bytes(0x0207, 2, std::string("SX1\0", 4))}, 1, hq},
        {"type as numbers", {be.shorts(0x0207, {0x5358, 0x3735})}, 1, sq},
        {"type beyond the data", {{0x0207, 2, 6, be.u32(0x7FFFFFF0)}}, 1, sq},
    };
    const auto note_with = [&](const std::vector<Ent>& camera_type, std::uint32_t quality) {
        std::vector<Ent> entries = {be.short1(0x0201, quality), be.short1(0x0202, 0)};
        entries.insert(entries.end(), camera_type.begin(), camera_type.end());
        entries.push_back(Order::bytes(0x0209, 7, "OLYMPUS DIGITAL CAMERA"));
        return prefixed(be, std::string("OLYMP\0\1\0", 8), entries);
    };
    // C-4040Z and C-40Z notes are of type 3, the C920Z's of type 1.
    const std::pair<const char*, std::int32_t> models[] = {{"C4040Z", EXIF_GROUP_OLYMPUS_3},
                                                           {"C920Z,D450Z", EXIF_GROUP_OLYMPUS_1}};
    for (const auto& [model, group] : models) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(model) + ": " + c.what);
            read(camera_jpeg(be, "OLYMPUS OPTICAL CO.,LTD", model, note_with(c.camera_type, c.quality)));
            EXPECT_EQ(value(group, 0x0201), c.expected);
            EXPECT_EQ(value(group, 0x0209), "OLYMPUS DIGITAL CAMERA"); // the walk goes on past the type
            EXPECT_EQ(messages.err(), "");
        }
    }
    // Raw values stay the stored numbers.
    exif_settings_ptr->raw_values = 1;
    read(camera_jpeg(be, "OLYMPUS OPTICAL CO.,LTD", "C4040Z", note_with({Order::text(0x0207, "SX756")}, 1)));
    EXPECT_EQ(value(EXIF_GROUP_OLYMPUS_3, 0x0201), "1");
}

// Panasonic 0x000F: two bytes that name the autofocus area; the oldest models wrote only 0, 1
// and 0, 16 for spot mode on and off.
TEST_F(MakerNoteRows, PanasonicSpotModeNamesTheFocusArea)
{
    const Order le{false};
    const struct {
        std::string bytes;
        const char* expected;
    } cases[] = {
        {std::string("\x00\x01", 2), "9-area or spot mode on"},
        {std::string("\x00\x10", 2), "3-area (high speed) or spot mode off"},
        {std::string("\x01\x00", 2), "Spot focusing"},
        {std::string("\x01\x01", 2), "5-area"},
        {std::string("\x10\x00", 2), "1-area"},
        {std::string("\x10\x10", 2), "1-area (high speed)"},
        {std::string("\x20\x00", 2), "Tracking or 3-area (auto)"},
        {std::string("\x40\x00", 2), "Face detection"},
        {std::string("\x00\x00", 2), "Unknown value"},
        {std::string("\x20\x01", 2), "Unknown value"},
    };
    for (const auto& c : cases) {
        read(camera_jpeg(le, "Panasonic", "DMC-FZ30",
                         prefixed(le, std::string("Panasonic\0\0\0", 12),
                                  {le.short1(0x0001, 2), Order::bytes(0x000F, 1, c.bytes)})));
        EXPECT_EQ(value(EXIF_GROUP_PANASONIC, 0x000F), c.expected)
            << static_cast<int>(c.bytes[0]) << "," << static_cast<int>(c.bytes[1]);
    }
}

} // namespace
