// Canon notes that editing software moved without rewriting their value offsets. A footer that
// names where the note was written puts the values right; without one (or with a footer that
// cannot be true), the note's own layout does: cameras write the values right after the
// directory (or a few bytes later), and the camera-settings array opens with its length in
// bytes. Values the layout cannot place are left out with one warning. Each file is read as
// memory and as a file, in both byte orders, and the readings must agree; a note copied
// unchanged into a file of the other byte order reads as it does in its own.
#include "exif_read_twice_testing.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace {

using quindle_test::be16;
using quindle_test::be32;
using quindle_test::le16;
using quindle_test::le32;

constexpr std::uint32_t kWrittenAt = 300;    // where the camera wrote the note
constexpr std::uint32_t kJpegTiffStart = 12; // FF D8, APP1 marker and length, "Exif\0\0"
constexpr std::uint16_t kSettingsLength = 8; // the settings array's first word: its 4 shorts

struct Order {
    bool big;
    std::string u16(std::uint32_t v) const { return big ? be16(v) : le16(v); }
    std::string u32(std::uint32_t v) const { return big ? be32(v) : le32(v); }
    std::string entry(std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::uint32_t value) const
    {
        return u16(tag) + u16(type) + u32(count) + u32(value);
    }
    std::string directory(const std::vector<std::string>& entries) const
    {
        std::string d = u16(static_cast<std::uint32_t>(entries.size()));
        for (const std::string& e : entries)
            d += e;
        return d + u32(0);
    }
    std::string mark() const { return big ? std::string("MM\0*", 4) : std::string("II*\0", 4); }
    std::string footer_naming(std::uint32_t offset) const { return mark() + u32(offset); }
};

constexpr std::uint16_t kNoSettings = 0;     // the note holds no camera-settings array

// Where a note's bytes stand besides its directory.
struct Layout {
    std::uint32_t gap = 0;     // between the directory's end and the first value
    std::uint32_t padding = 0; // after the footer
};

// A Canon note whose value offsets say it lies at `values_at`, ending in `footer` (8 bytes or none).
std::string canon_note(const Order& o, std::uint32_t values_at, const std::string& footer,
                       std::uint16_t settings_length = kSettingsLength, Layout layout = {})
{
    const std::uint32_t v = values_at + layout.gap;
    // Without a settings array the first value is one of no meaning to the placement.
    const std::uint16_t first_tag = settings_length == kNoSettings ? 0x00FF : 0x0001;
    const std::string dir = o.directory({
        o.entry(first_tag, 3, 4, v + 78), // settings: macro mode 2, quality 3
        o.entry(0x0003, 3, 4, v + 86),
        o.entry(0x0006, 2, 21, v + 94),   // image type
        o.entry(0x0007, 2, 22, v + 116),  // firmware
        o.entry(0x0008, 4, 1, 1000012),   // image number, inline
        o.entry(0x000C, 4, 1, 0x12345),   // serial number, inline
    });
    std::string note = dir + std::string(layout.gap, '\0');
    for (const std::uint32_t word : {std::uint32_t{settings_length}, 2u, 0u, 3u, 1u, 2u, 3u, 4u})
        note += o.u16(word);
    note += std::string("IMG:PowerShot X JPEG\0\0", 22) + std::string("Firmware Version 1.00\0", 22);
    return note + (footer.empty() ? std::string(8, '\0') : footer) + std::string(layout.padding, '\0');
}

// IFD0 with Make and Model, the EXIF directory with the note at `note_at`, the rest zeros.
std::string canon_tiff(const Order& o, std::uint32_t note_at, const std::string& note)
{
    std::string t = o.mark() + o.u32(8);
    const auto put = [&t](std::uint32_t at, const std::string& data) {
        if (t.size() < at + data.size())
            t.resize(at + data.size(), '\0');
        t.replace(at, data.size(), data);
    };
    put(8, o.directory({o.entry(0x010F, 2, 6, 60), o.entry(0x0110, 2, 18, 70), o.entry(0x8769, 4, 1, 100)}));
    put(60, std::string("Canon\0", 6));
    put(70, std::string("Canon PowerShot X\0", 18));
    put(100, o.directory({o.entry(0x927C, 7, static_cast<std::uint32_t>(note.size()), note_at)}));
    put(1200, std::string(4, '\0'));
    put(note_at, note);
    return t;
}

// Left out: values that lie outside the note, or that lie inside it where its settings deny them.
enum class Expect { read_right, left_out, denied };

struct Case {
    const char* what;
    std::uint32_t note_at;
    std::uint32_t values_at;
    std::int64_t footer_names; // the offset the footer names; -1: no footer
    std::uint16_t settings_length;
    Expect expect;
    Layout layout = {};
};

constexpr std::int64_t kNoFooter = -1;

// The note in `note_order`, the file around it in `file_order`.
std::string canon_jpeg(const Order& file_order, const Order& note_order, const Case& c)
{
    const std::string footer =
        c.footer_names < 0 ? "" : note_order.footer_naming(static_cast<std::uint32_t>(c.footer_names));
    return quindle_test::jpeg_with_exif(canon_tiff(
        file_order, c.note_at, canon_note(note_order, c.values_at, footer, c.settings_length, c.layout)));
}

std::string canon_jpeg(const Order& o, const Case& c) { return canon_jpeg(o, o, c); }

const std::string kLeftOut = "Warning: (built.jpg) Canon maker note values point outside the note; values left out\n";
const std::string kDenied = "Warning: (built.jpg) Canon maker note fails its own settings check; values left out\n";

// Reads the file as a file and as memory and checks what the case expects of both.
void expect_reading(const std::string& jpeg, const Case& c)
{
    quindle_test::ReadTwice reader;
    const quindle_test::Reading from_file = reader.file(jpeg);
    const quindle_test::Reading in_memory = reader.memory(jpeg);
    EXPECT_EQ(from_file.fields, in_memory.fields);
    EXPECT_EQ(from_file.err.empty(), in_memory.err.empty()); // the file is named by its path

    // Values kept in the entries are right either way.
    EXPECT_EQ(reader.value(0x0008), "100-0012");
    EXPECT_EQ(reader.value(0x000C), "0000074565");
    if (c.expect == Expect::read_right) {
        EXPECT_EQ(in_memory.err, "");
        if (c.settings_length != kNoSettings) {
            EXPECT_EQ(reader.value(0x00010001), "Normal");
            EXPECT_EQ(reader.value(0x00030001), "Fine");
        }
        EXPECT_EQ(reader.value(0x0006), "IMG:PowerShot X JPEG");
        EXPECT_EQ(reader.value(0x0007), "Firmware Version 1.00");
        // File positions are where the values lie now.
        EXPECT_EQ(reader.offset(0x0006), kJpegTiffStart + c.note_at + 94 + c.layout.gap);
    } else {
        EXPECT_EQ(in_memory.err, c.expect == Expect::denied ? kDenied : kLeftOut);
        for (const std::int32_t tag : {0x0001, 0x00010001, 0x00030001, 0x0003, 0x0006, 0x0007})
            EXPECT_EQ(reader.value(tag), "<absent>") << std::hex << tag;
    }
}

// Each case in a little-endian and in a big-endian file.
void expect_in_both_orders(std::span<const Case> cases)
{
    for (const bool big : {false, true}) {
        const Order o{big};
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (big ? ", big-endian" : ", little-endian"));
            expect_reading(canon_jpeg(o, c), c);
        }
    }
}

TEST(CanonNotePlacement, ValuesAreReadWhereTheyLieOrLeftOut)
{
    constexpr std::uint16_t ok = kSettingsLength;
    const Case cases[] = {
        {"in place with its footer", kWrittenAt, kWrittenAt, kWrittenAt, ok, Expect::read_right},
        {"in place without a footer", kWrittenAt, kWrittenAt, kNoFooter, ok, Expect::read_right},
        {"moved back by 128", kWrittenAt - 128, kWrittenAt, kWrittenAt, ok, Expect::read_right},
        {"moved on by 54", kWrittenAt + 54, kWrittenAt, kWrittenAt, ok, Expect::read_right},
        {"moved on by 256", kWrittenAt + 256, kWrittenAt, kWrittenAt, ok, Expect::read_right},
        // Some editors rewrite the offsets but leave the footer as it was.
        {"offsets rewritten, footer stale", kWrittenAt + 256, kWrittenAt + 256, kWrittenAt, ok, Expect::read_right},
        // Without a footer: a small move leaves the offsets inside the note, at the wrong place.
        {"moved on by 30 without a footer", kWrittenAt + 30, kWrittenAt, kNoFooter, ok, Expect::read_right},
        {"moved back by 30 without a footer", kWrittenAt - 30, kWrittenAt, kNoFooter, ok, Expect::read_right},
        {"moved on by 280 without a footer", kWrittenAt + 280, kWrittenAt, kNoFooter, ok, Expect::read_right},
        {"moved on by 600 without a footer", kWrittenAt + 600, kWrittenAt, kNoFooter, ok, Expect::read_right},
        // Footers that cannot be true are passed over; the layout tells the move.
        {"footer 0x10000 off, moved", kWrittenAt + 256, kWrittenAt, kWrittenAt + 0x10000, ok, Expect::read_right},
        {"footer 0x10000 off, in place", kWrittenAt, kWrittenAt, kWrittenAt + 0x10000, ok, Expect::read_right},
        {"footer 8 off, denied by the settings", kWrittenAt + 256, kWrittenAt, kWrittenAt + 8, ok,
         Expect::read_right},
        {"footer far beyond the file", kWrittenAt + 30, kWrittenAt, 0xFFFFFFF0, ok, Expect::read_right},
        // Settings whose length word is wrong wherever the values are put: nothing is shown.
        {"in place, settings denying it", kWrittenAt, kWrittenAt, kNoFooter, 9, Expect::denied},
        {"moved on by 30, settings denying it", kWrittenAt + 30, kWrittenAt, kNoFooter, 9, Expect::denied},
        {"moved on by 600, settings denying it", kWrittenAt + 600, kWrittenAt, kNoFooter, 9, Expect::left_out},
        {"moved with its footer, settings denying it", kWrittenAt + 256, kWrittenAt, kWrittenAt, 9,
         Expect::left_out},
        // Offsets no JPEG can reach prove nothing.
        {"values said to lie 64 KiB on", kWrittenAt, kWrittenAt + 0x10000, kNoFooter, ok, Expect::left_out},
    };
    expect_in_both_orders(cases);
}

// Some cameras (an EOS 20D) leave bytes between the directory and the first value, and some
// editors put the footer before a few bytes of padding. The footer is looked for in the note's
// last 16 bytes at even positions; the layout tries gaps of up to 16 bytes, the smallest first.
TEST(CanonNotePlacement, ValuesAfterAGapAndFootersBeforePadding)
{
    constexpr std::uint16_t ok = kSettingsLength;
    constexpr std::uint16_t none = kNoSettings;
    const Case cases[] = {
        {"moved back by 30, gap 2, footer before 2 bytes", kWrittenAt - 30, kWrittenAt, kWrittenAt, ok,
         Expect::read_right, {2, 2}},
        {"moved back by 30, gap 2, no footer", kWrittenAt - 30, kWrittenAt, kNoFooter, ok, Expect::read_right, {2, 2}},
        {"moved on by 30, gap 16, no footer", kWrittenAt + 30, kWrittenAt, kNoFooter, ok, Expect::read_right, {16, 0}},
        {"moved back by 30, gap 6, no footer", kWrittenAt - 30, kWrittenAt, kNoFooter, ok, Expect::read_right, {6, 0}},
        {"in place, gap 2", kWrittenAt, kWrittenAt, kNoFooter, ok, Expect::read_right, {2, 0}},
        // A gap beyond what cameras leave is not looked for.
        {"moved on by 30, gap 18, no footer", kWrittenAt + 30, kWrittenAt, kNoFooter, ok, Expect::denied, {18, 0}},
        {"moved back by 30, gap 2, settings denying it", kWrittenAt - 30, kWrittenAt, kNoFooter, 9, Expect::left_out,
         {2, 0}},
        // Without a settings array only the footer can place the values.
        {"no settings, footer at the end", kWrittenAt + 256, kWrittenAt, kWrittenAt, none, Expect::read_right},
        {"no settings, footer before 2 bytes", kWrittenAt + 256, kWrittenAt, kWrittenAt, none, Expect::read_right,
         {0, 2}},
        {"no settings, footer before 8 bytes", kWrittenAt + 256, kWrittenAt, kWrittenAt, none, Expect::read_right,
         {0, 8}},
        {"no settings, footer before 10 bytes", kWrittenAt + 256, kWrittenAt, kWrittenAt, none, Expect::left_out,
         {0, 10}},
        // One byte more before the footer puts it at an odd position: no footer.
        {"no settings, footer at an odd position", kWrittenAt + 256, kWrittenAt, kWrittenAt, none, Expect::left_out,
         {1, 1}},
    };
    expect_in_both_orders(cases);
}

// Editors that re-save a file in the other byte order copy the note as the camera wrote it:
// the note, its values, its footer and its placement are read in the note's own order, and
// give what the same note gives in a file of its own order.
TEST(CanonNotePlacement, NoteInTheOtherByteOrderReadsAsInItsOwn)
{
    constexpr std::uint16_t ok = kSettingsLength;
    const Case cases[] = {
        {"in place with its footer", kWrittenAt, kWrittenAt, kWrittenAt, ok, Expect::read_right},
        {"in place without a footer", kWrittenAt, kWrittenAt, kNoFooter, ok, Expect::read_right},
        {"moved on by 62 with its footer", kWrittenAt + 62, kWrittenAt, kWrittenAt, ok, Expect::read_right},
        {"moved back by 164 with its footer", kWrittenAt - 164, kWrittenAt, kWrittenAt, ok, Expect::read_right},
        {"moved back by 164 without a footer", kWrittenAt - 164, kWrittenAt, kNoFooter, ok, Expect::read_right},
        {"moved on by 280 without a footer", kWrittenAt + 280, kWrittenAt, kNoFooter, ok, Expect::read_right},
        {"moved back by 30, gap 2, footer before 2 bytes", kWrittenAt - 30, kWrittenAt, kWrittenAt, ok,
         Expect::read_right, {2, 2}},
        {"moved on by 30, settings denying it", kWrittenAt + 30, kWrittenAt, kNoFooter, 9, Expect::denied},
    };
    for (const bool file_big : {false, true}) {
        const Order file{file_big}, note{!file_big};
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (file_big ? ", big-endian file" : ", little-endian file"));
            const std::string jpeg = canon_jpeg(file, note, c);
            expect_reading(jpeg, c);
            quindle_test::ReadTwice own;
            own.memory(canon_jpeg(note, c));
            const std::string own_settings = own.value(0x00010001) + own.value(0x00030001);
            quindle_test::ReadTwice other;
            other.memory(jpeg);
            EXPECT_EQ(other.value(0x00010001) + other.value(0x00030001), own_settings);
        }
    }
}

// The trace says in which order the note is read; the readable output has no word of it.
TEST(CanonNotePlacement, TraceNamesTheNotesOwnOrder)
{
    const Case c{"moved on by 62", kWrittenAt + 62, kWrittenAt, kWrittenAt, kSettingsLength, Expect::read_right};
    quindle_test::ReadTwice reader;
    exif_settings_ptr->trace = 1;
    const quindle_test::Reading reading = reader.memory(canon_jpeg(Order{true}, Order{false}, c));
    EXPECT_NE(reading.out.find("Maker note written little-endian in a big-endian file: read in its own order.\n"
                               "      Maker note moved by 62 bytes since it was written"),
              std::string::npos)
        << reading.out;
    EXPECT_EQ(reading.err, "");
}

// The trace says by how much a note was moved, whatever told it; a note read as it stands
// says nothing of a move.
TEST(CanonNotePlacement, TraceNamesTheMove)
{
    constexpr std::uint16_t ok = kSettingsLength;
    const struct {
        Case c;
        const char* traced; // nullptr: no move traced
    } cases[] = {
        {{"footer", kWrittenAt + 256, kWrittenAt, kWrittenAt, ok, Expect::read_right}, "moved by 256 bytes"},
        {{"layout, on", kWrittenAt + 30, kWrittenAt, kNoFooter, ok, Expect::read_right}, "moved by 30 bytes"},
        {{"layout, back", kWrittenAt - 30, kWrittenAt, kNoFooter, ok, Expect::read_right}, "moved by -30 bytes"},
        {{"damaged footer", kWrittenAt + 280, kWrittenAt, kWrittenAt + 0x10000, ok, Expect::read_right},
         "moved by 280 bytes"},
        {{"in place", kWrittenAt, kWrittenAt, kNoFooter, ok, Expect::read_right}, nullptr},
    };
    for (const auto& [c, traced] : cases) {
        SCOPED_TRACE(c.what);
        quindle_test::ReadTwice reader;
        exif_settings_ptr->trace = 1;
        const quindle_test::Reading reading = reader.memory(canon_jpeg(Order{false}, c));
        const std::string::size_type at = reading.out.find("Maker note moved by ");
        if (traced == nullptr) {
            EXPECT_EQ(at, std::string::npos);
            continue;
        }
        EXPECT_NE(reading.out.find(std::string("Maker note ") + traced +
                                   " since it was written: value offsets adjusted.\n"),
                  std::string::npos)
            << reading.out;
        EXPECT_EQ(reading.out.find("Maker note moved by ", at + 1), std::string::npos);
    }
}

// /q silences the warning like any other.
TEST(CanonNotePlacement, WarningFollowsTheNoWarningsSetting)
{
    const Case denied{"settings denying it", kWrittenAt + 600, kWrittenAt, kNoFooter, 9, Expect::left_out};
    quindle_test::ReadTwice reader;
    exif_settings_ptr->no_warnings = 1;
    const quindle_test::Reading reading = reader.memory(canon_jpeg(Order{false}, denied));
    EXPECT_EQ(reading.err, "");
    EXPECT_EQ(reader.value(0x0006), "<absent>");
}

} // namespace
