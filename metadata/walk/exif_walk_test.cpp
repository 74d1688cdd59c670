#include "exif_walk.h"

#include "exif_buf.h"
#include "exif_embedded.h"
#include "exif_image.h"
#include "exif_memfile.h"
#include "exif_settings.h"
#include "exif_bytes_testing.h"
#include "exif_testing.h"
#include "iptc.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace quindle_test::bytes;

// Numbers in one byte order.
struct Order {
    bool big;
    Bytes u16(std::uint32_t v) const
    {
        const auto hi = static_cast<std::uint8_t>(v >> 8), lo = static_cast<std::uint8_t>(v);
        return big ? Bytes{hi, lo} : Bytes{lo, hi};
    }
    Bytes u32(std::uint32_t v) const
    {
        return big ? u16(v >> 16) + u16(v & 0xFFFF) : u16(v & 0xFFFF) + u16(v >> 16);
    }
};

struct Entry {
    std::uint16_t tag;
    std::uint16_t type;
    std::uint32_t count;
    Bytes value; // the 4 bytes of the value field
};

Bytes ifd_bytes(const Order& o, const std::vector<Entry>& entries, std::uint32_t next)
{
    Bytes b = o.u16(static_cast<std::uint32_t>(entries.size()));
    for (const Entry& e : entries) {
        Bytes value = e.value;
        value.resize(4, 0);
        b = b + o.u16(e.tag) + o.u16(e.type) + o.u32(e.count) + value;
    }
    return b + o.u32(next);
}

// A TIFF structure built in memory: header, then pieces appended at even offsets.
class Tiff {
public:
    explicit Tiff(bool big_endian = true) : o{big_endian}
    {
        bytes = big_endian ? text("MM") + Bytes{0, 42} : text("II") + Bytes{42, 0};
        bytes = bytes + o.u32(8);
    }

    std::uint32_t end() const { return static_cast<std::uint32_t>(bytes.size()); }
    std::uint32_t add(const Bytes& piece)
    {
        if (bytes.size() % 2 != 0)
            bytes.push_back(0);
        const std::uint32_t at = end();
        bytes = bytes + piece;
        return at;
    }
    std::uint32_t ifd(const std::vector<Entry>& entries, std::uint32_t next = 0)
    {
        return add(ifd_bytes(o, entries, next));
    }
    void set_first(std::uint32_t offset) { patch32(4, offset); }
    void patch32(std::uint32_t at, std::uint32_t v)
    {
        const Bytes b = o.u32(v);
        std::copy(b.begin(), b.end(), bytes.begin() + at);
    }

    Entry u16(std::uint16_t tag, std::uint16_t v) const { return {tag, 3, 1, o.u16(v)}; }
    Entry u32(std::uint16_t tag, std::uint32_t v, std::uint16_t type = 4) const { return {tag, type, 1, o.u32(v)}; }
    Entry at(std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::uint32_t offset) const
    {
        return {tag, type, count, o.u32(offset)};
    }
    // A string value, inline when it fits.
    Entry str(std::uint16_t tag, const std::string& s)
    {
        Bytes v = text(s) + Bytes{0};
        const auto count = static_cast<std::uint32_t>(v.size());
        if (v.size() <= 4)
            return {tag, 2, count, v};
        return at(tag, 2, count, add(v));
    }
    Entry rational(std::uint16_t tag, std::uint32_t n, std::uint32_t d)
    {
        return at(tag, 5, 1, add(o.u32(n) + o.u32(d)));
    }

    Order o;
    Bytes bytes;
};

// One read of a built file: its record and its read context, fresh for every case.
class WalkRun {
public:
    WalkRun() : image(std::make_unique<exif_image>())
    {
        exif_reset_image(*image, "", "test.tif");
        ctx = std::make_unique<exif_read_ctx>(image.get(), &iptc_records, exif_walk_embedded_exif);
    }
    ~WalkRun()
    {
        if (file != nullptr)
            mfclose(file);
    }
    WalkRun(const WalkRun&) = delete;
    WalkRun& operator=(const WalkRun&) = delete;

    // Walks `tiff` from its first directory as a memory block.
    exif_error walk(const Bytes& tiff, std::int32_t parent = EXIF_PARENT_IFD0,
                    exif_file_type type = EXIF_FILE_TIFF)
    {
        held = tiff;
        exif_buf buf;
        exif_buf_init(&buf, nullptr, held.data(), static_cast<std::int32_t>(held.size()), 0);
        return walk_buffer(buf, parent, type);
    }

    // Walks `tiff` through a file handle with a window of `window` bytes, so that targets
    // beyond it reload.
    exif_error walk_file(const Bytes& tiff, std::int32_t window, exif_file_type type = EXIF_FILE_TIFF)
    {
        held = tiff;
        if (file != nullptr)
            mfclose(file);
        file = mfopen_memfile(held.data(), static_cast<std::int32_t>(held.size()), static_cast<std::int32_t>(held.size()));
        first_window.assign(static_cast<std::size_t>(window), 0);
        const auto got =
            file != nullptr ? static_cast<std::int32_t>(mfread(first_window.data(), 1, first_window.size(), file)) : 0;
        exif_buf buf;
        exif_buf_init(&buf, file, first_window.data(), got, 0);
        buf.length = window;
        return walk_buffer(buf, EXIF_PARENT_IFD0, type);
    }

    exif_error walk_buffer(exif_buf& buf, std::int32_t parent, exif_file_type type)
    {
        buf.file_type = type;
        buf.big_endian = held.size() >= 2 && held[0] == 'M' ? 1 : 0;
        const std::uint32_t first = held.size() >= 8 ? read32(buf.big_endian != 0, 4) : 8;
        return exif_walk_ifd_chain(*ctx, &buf, parent == EXIF_PARENT_EMBEDDED ? 0 : first, parent, 0, 0);
    }

    std::uint32_t read32(bool big, std::size_t at) const
    {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = v << 8 | held[at + static_cast<std::size_t>(big ? i : 3 - i)];
        return v;
    }

    const exif_field* field(std::int32_t tag) const
    {
        for (std::uint32_t i = 0; i < image->field_count; ++i)
            if (image->fields[i].tag == tag)
                return &image->fields[i];
        return nullptr;
    }
    std::string value(std::int32_t tag) const
    {
        const exif_field* f = field(tag);
        return f != nullptr ? f->value : "<absent>";
    }

    std::unique_ptr<exif_image> image;
    std::unique_ptr<exif_read_ctx> ctx;
    Bytes held;
    Bytes first_window;
    MFILE* file = nullptr;
};

// A test's first read comes with the fixture; a case of a table makes a WalkRun of its own.
class Walk : public ::testing::Test, public WalkRun {
protected:
    void SetUp() override { quindle_test::reset_settings(); }
    void TearDown() override { quindle_test::reset_settings(); }

    std::size_t occurrences(const std::string& s) const
    {
        std::size_t n = 0;
        for (std::size_t at = messages.out().find(s); at != std::string::npos; at = messages.out().find(s, at + 1))
            ++n;
        return n;
    }

    // Runs `check(case, file_big, run)` on a fresh walk with the trace on, for each case in a
    // little-endian and in a big-endian file.
    template <class Case, std::size_t N, class Check>
    void each_case_in_both_orders(const Case (&cases)[N], Check check)
    {
        for (const bool file_big : {false, true}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.what) + (file_big ? ", big-endian file" : ", little-endian file"));
                WalkRun run;
                messages.clear();
                exif_settings_ptr->trace = 1;
                check(c, file_big, run);
            }
        }
    }

    quindle_test::MessageCapture messages;
};

// IFD0 -> EXIF IFD and GPS IFD, then IFD1 with a thumbnail, in both byte orders.
Tiff camera_file(bool big_endian)
{
    Tiff t(big_endian);
    const std::uint32_t gps = t.ifd({t.u16(0x0005, 0)});
    const Entry exposure = t.rational(0x829A, 10, 1250);
    const Entry fnumber = t.rational(0x829D, 28, 10);
    const std::uint32_t exif = t.ifd({exposure, fnumber, t.u16(0xA001, 1)});
    const Entry thumb_offset = t.u32(0x0201, 0x1234);
    const std::uint32_t ifd1 = t.ifd({thumb_offset, t.u32(0x0202, 999)});
    const Entry make = t.str(0x010F, "Canon");
    const Entry model = t.str(0x0110, "Canon EOS");
    const std::uint32_t ifd0 =
        t.ifd({make, model, t.u16(0x0112, 3), t.u32(0x8769, exif), t.u32(0x8825, gps), t.u16(0xC0DE, 7)}, ifd1);
    t.set_first(ifd0);
    return t;
}

class WalkOrders : public Walk, public ::testing::WithParamInterface<bool> {};

TEST_P(WalkOrders, ChainSubDirectoriesAndThumbnail)
{
    const Tiff t = camera_file(GetParam());
    ASSERT_EQ(walk(t.bytes), EXIF_OK);

    EXPECT_EQ(value(0x010F), "Canon");
    EXPECT_EQ(value(0x0110), "Canon EOS");
    EXPECT_EQ(value(0x0112), "Rotated 180");
    EXPECT_EQ(value(0x829A), "1/125");
    EXPECT_EQ(value(0x829D), "2.8");
    EXPECT_EQ(image->maker_id, 1); // Canon, from Make and Model

    const exif_field* exposure = field(0x829A);
    ASSERT_NE(exposure, nullptr);
    EXPECT_EQ(exposure->group, EXIF_GROUP_IMAGE);
    EXPECT_EQ(exposure->level, 1);
    EXPECT_EQ(exposure->seq, 0u);
    EXPECT_EQ(field(0x0005)->group, EXIF_GROUP_GPS);
    EXPECT_EQ(field(0x0201)->group, EXIF_GROUP_THUMBNAIL);
    EXPECT_EQ(field(0x0201)->seq, 1u);

    // Sub-directory tags are not fields; an unknown tag is named by its number.
    EXPECT_EQ(field(0x8769), nullptr);
    EXPECT_EQ(field(0x8825), nullptr);
    EXPECT_STREQ(field(0xC0DE)->name, "Unknown Field 0xc0de     ");
    EXPECT_EQ(field(0xC0DE)->def_row, 0);

    // The thumbnail offset is a file position; in memory the TIFF header is at 0.
    EXPECT_EQ(image->thumb_offset, 0x1234);
    EXPECT_EQ(image->thumb_length, 999);
    // The file offset of a value held by offset is where it lies.
    EXPECT_EQ(t.bytes[static_cast<std::size_t>(field(0x010F)->file_offset)], 'C');
}

INSTANTIATE_TEST_SUITE_P(ByteOrders, WalkOrders, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "MM" : "II"; });

TEST_F(Walk, TraceShowsTheThreeEntryForms)
{
    exif_settings_ptr->trace = 1;
    Tiff t;
    const std::uint32_t sub = t.ifd({t.u16(0xA001, 1)});
    const std::uint32_t array = t.add(t.o.u32(sub) + t.o.u32(sub));
    const std::uint32_t ifd0 = t.ifd({t.u32(0x8769, sub), t.at(0x014A, 4, 2, array)});
    t.set_first(ifd0);
    ASSERT_EQ(walk(t.bytes), EXIF_OK);
    const std::string& out = messages.out();
    EXPECT_NE(out.find("IFD contains 2 entries, parent=ffffffff, seq=0x0\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\nIFD Entry: Camera " /* group title */), std::string::npos) << out;
    char octal[16];
    std::snprintf(octal, sizeof octal, "%o", sub);
    EXPECT_NE(out.find("tag=0x8769, level=0, seq=       0, data_type=ULG, count=1, val_offset=" + std::to_string(sub) +
                       "(0" + octal + ")\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("   Entering nested IFD, offset=" + std::to_string(sub) + "\n"), std::string::npos);
    EXPECT_NE(out.find("   IFD Entry: "), std::string::npos); // one level in: three blanks
    EXPECT_NE(out.find("tag=0x014a, level=0, seq=       0, data_type=ULG, val_offset="), std::string::npos) << out;
    EXPECT_NE(out.find("   Entering IFD#1 in multi-IFD tag, offset " + std::to_string(sub) + "\n"), std::string::npos);
    EXPECT_NE(out.find("data_type=USH, count=1, file_offset="), std::string::npos);
}

TEST_F(Walk, EntryLimitAndUnknownDataTypes)
{
    for (const std::uint32_t n : {200u, 201u}) {
        WalkRun run;
        messages.clear();
        exif_settings_ptr->trace = 1;
        Tiff t;
        std::vector<Entry> entries;
        for (std::uint32_t i = 0; i < n; ++i)
            entries.push_back(t.u16(static_cast<std::uint16_t>(0xC000 + i), 1));
        t.set_first(t.ifd(entries));
        ASSERT_EQ(run.walk(t.bytes), EXIF_OK);
        if (n == 200) {
            EXPECT_EQ(run.image->field_count, 200u);
        } else {
            EXPECT_EQ(run.image->field_count, 0u);
            EXPECT_NE(messages.out().find("Number of IFD entries (201) exceed maximum sane value (200). IFD ignored.\n"),
                      std::string::npos);
        }
    }

    WalkRun run2;
    messages.clear();
    exif_settings_ptr->trace = 1;
    Tiff t;
    t.set_first(t.ifd({{0xC001, 0, 1, {}}, {0xC002, 16, 1, {}}, t.u16(0xC003, 5)}));
    ASSERT_EQ(run2.walk(t.bytes), EXIF_OK);
    EXPECT_EQ(run2.image->field_count, 1u);
    EXPECT_EQ(run2.value(0xC003), "5");
    EXPECT_NE(messages.out().find("Warning: (test.tif) Field 0xc001 has unknown field data type 0, field ignored\n"),
              std::string::npos);
    EXPECT_NE(messages.out().find("Field 0xc002 has unknown field data type 16"), std::string::npos);
    EXPECT_EQ(messages.err(), ""); // these warnings are trace lines
}

TEST_F(Walk, TypeAndCountMismatchesFormatGenerically)
{
    exif_settings_ptr->trace = 1;
    Tiff t;
    // Orientation as a LONG, and with two values: both rendered as plain numbers.
    const std::uint32_t exif = t.ifd({t.at(0x829A, 3, 1, 0)}); // exposure time as a SHORT
    t.set_first(t.ifd({t.u32(0x0112, 3), t.u32(0x8769, exif)}));
    ASSERT_EQ(walk(t.bytes), EXIF_OK);
    EXPECT_EQ(value(0x0112), "3");
    EXPECT_NE(messages.out().find("Warning: file test.tif: Unexpected data type for field 'Orientation' (0x112), "
                                  "expected UNSIGNED SHORT, actual UNSIGNED LONG.\n"),
              std::string::npos);

    WalkRun run;
    messages.clear();
    exif_settings_ptr->trace = 1;
    Tiff c;
    c.set_first(c.ifd({{0x0112, 3, 2, c.o.u16(1) + c.o.u16(2)}}));
    ASSERT_EQ(run.walk(c.bytes), EXIF_OK);
    EXPECT_EQ(run.value(0x0112), "1 2");
    EXPECT_NE(messages.out().find("Warning: file test.tif - Unexpected data repeat count for field 'Orientation', "
                                  "expected 1, actual 2\n"),
              std::string::npos);
}

// Directories that lead back to themselves end the walk; their fields are read once.
TEST_F(Walk, LoopsAreCutByTheGuard)
{
    struct Case {
        const char* name;
        std::uint32_t next_of_ifd1; // 0: IFD1 ends the chain
        bool sub_points_back;
        bool empty_directories;
    };
    for (const Case c : {Case{"next names itself", 1, false, false}, Case{"IFD1 leads back to IFD0", 2, false, false},
                         Case{"EXIF IFD points at IFD0", 0, true, false},
                         Case{"empty directories in a ring", 2, false, true}}) {
        WalkRun run;
        messages.clear();
        exif_settings_ptr->trace = 1;
        Tiff t;
        const std::uint32_t ifd0_at = 8;
        const std::uint32_t ifd1_at = c.empty_directories ? 8 + 6 : 8 + 2 + 12 * 2 + 4;
        std::vector<Entry> ifd0 = {t.u16(0xC001, 1), t.u32(0x8769, c.sub_points_back ? ifd0_at : 0)};
        std::vector<Entry> ifd1 = {t.u16(0xC002, 2)};
        if (!c.sub_points_back)
            ifd0[1] = t.u16(0xC003, 3);
        if (c.empty_directories) {
            ifd0.clear();
            ifd1.clear();
        }
        const std::uint32_t next1 = c.next_of_ifd1 == 1 ? ifd1_at : c.next_of_ifd1 == 2 ? ifd0_at : 0;
        ASSERT_EQ(t.ifd(ifd0, ifd1_at), ifd0_at) << c.name;
        ASSERT_EQ(t.ifd(ifd1, next1), ifd1_at) << c.name;
        ASSERT_EQ(run.walk(t.bytes), EXIF_OK) << c.name;
        if (!c.empty_directories) {
            EXPECT_EQ(run.image->field_count, c.sub_points_back ? 2u : 3u) << c.name;
        }
        EXPECT_EQ(occurrences("was read before. IFD ignored.\n"), 1u) << c.name << messages.out();
    }
}

TEST_F(Walk, DepthAndDirectoryCountAreBounded)
{
    exif_settings_ptr->trace = 1;
    // 20 EXIF IFDs, each pointing to the next: 16 levels are read.
    Tiff t;
    std::uint32_t child = 0;
    for (int i = 0; i < 20; ++i) {
        std::vector<Entry> entries = {t.u16(static_cast<std::uint16_t>(0xC000 + i), 1)};
        if (child != 0)
            entries.push_back(t.u32(0x8769, child));
        child = t.ifd(entries);
    }
    t.set_first(child);
    ASSERT_EQ(walk(t.bytes), EXIF_OK);
    EXPECT_EQ(image->field_count, 16u);
    EXPECT_EQ(occurrences("IFD nesting deeper than 16 levels. IFD ignored.\n"), 1u);

    // A chain of 1100 empty directories stops at the 1000th.
    WalkRun run;
    messages.clear();
    exif_settings_ptr->trace = 1;
    Tiff chain;
    for (std::uint32_t i = 0; i < 1100; ++i)
        chain.ifd({}, i + 1 < 1100 ? 8 + 6 * (i + 1) : 0);
    ASSERT_EQ(run.walk(chain.bytes), EXIF_OK);
    EXPECT_EQ(occurrences("IFD contains 0 entries"), 1000u);
    EXPECT_EQ(occurrences("Number of IFDs exceeds maximum (1000). IFD ignored.\n"), 1u);
    // A new top-level walk is a new file for the guard.
    messages.clear();
    ASSERT_EQ(run.walk(chain.bytes), EXIF_OK);
    EXPECT_EQ(occurrences("IFD contains 0 entries"), 1000u);
}

TEST_F(Walk, SubIfdArrays)
{
    struct Case {
        std::uint32_t count;
        std::uint32_t members_present; // offsets written into the array
        bool array_offset_valid;
        std::vector<std::uint32_t> seqs;
        std::uint32_t fields;
    };
    const std::vector<Case> cases = {
        {1, 1, true, {0}, 1},
        {3, 3, true, {0x30000, 0x30001, 0x30002}, 3},
        {0, 0, true, {}, 0},
        {3, 3, false, {}, 0},
        {3, 2, true, {0x30000, 0x30001}, 2}, // the array runs past the end: stops at the first missing offset
        {300, 3, true, {256u << 16, (256u << 16) + 1, (256u << 16) + 2}, 3},
    };
    for (const Case& c : cases) {
        WalkRun run;
        messages.clear();
        exif_settings_ptr->trace = 1;
        Tiff t;
        std::vector<std::uint32_t> subs;
        for (std::uint32_t k = 0; k < std::max(c.members_present, 1u); ++k)
            subs.push_back(t.ifd({t.u16(static_cast<std::uint16_t>(0xC100 + k), static_cast<std::uint16_t>(k))}));
        const std::uint32_t trailer = t.ifd({t.u16(0xC0FF, 9)}); // shows that the chain goes on
        if (c.count == 1) {
            t.set_first(t.ifd({t.u32(0x014A, subs[0]), t.u32(0xC0FE, 1)}, trailer));
        } else {
            const std::uint32_t ifd0 = t.ifd({t.at(0x014A, 4, c.count, 0), t.u32(0xC0FE, 1)}, trailer);
            t.set_first(ifd0);
            // The array comes last, so that a count beyond its offsets runs past the end.
            Bytes offsets;
            for (std::uint32_t k = 0; k < c.members_present; ++k)
                offsets = offsets + t.o.u32(subs[k]);
            const std::uint32_t array_at = t.add(offsets);
            t.patch32(ifd0 + 2 + 8, c.array_offset_valid ? array_at : 0x7FFFFFF0);
        }
        ASSERT_EQ(run.walk(t.bytes), EXIF_OK) << c.count;
        std::vector<std::uint32_t> seqs;
        for (std::uint32_t i = 0; i < run.image->field_count; ++i)
            if ((run.image->fields[i].tag & 0xFF00) == 0xC100)
                seqs.push_back(run.image->fields[i].seq);
        EXPECT_EQ(seqs, c.seqs) << c.count;
        EXPECT_EQ(run.value(0xC0FF), "9") << c.count;
        EXPECT_EQ(run.value(0xC0FE), "1") << c.count;
    }
}

// Values whose offset leads nowhere are skipped; the rest of the walk goes on.
TEST_F(Walk, ValueOffsetsThatCannotBePositioned)
{
    exif_settings_ptr->trace = 1;
    Tiff t;
    const std::uint32_t ifd1 = t.ifd({t.u16(0xC002, 2)});
    t.set_first(t.ifd({t.at(0x010F, 2, 10, 0xFFFFFF00), t.at(0xC003, 2, 10, 0x7FFFFFFF), t.u16(0xC001, 1)}, ifd1));
    ASSERT_EQ(walk(t.bytes), EXIF_OK);
    EXPECT_EQ(field(0x010F), nullptr);
    EXPECT_EQ(value(0xC001), "1");
    EXPECT_EQ(value(0xC002), "2");
    EXPECT_EQ(occurrences("out of bounds. Field ignored.\n"), 2u);

    // In a JPEG an offset of 0xFFFF or more is refused: the value is skipped, a directory too.
    WalkRun run;
    messages.clear();
    exif_settings_ptr->trace = 1;
    Tiff j;
    j.set_first(j.ifd({j.at(0x010F, 2, 10, 0xFFFF), j.u16(0xC001, 1)}, 0x10000));
    ASSERT_EQ(run.walk(j.bytes, EXIF_PARENT_IFD0, EXIF_FILE_JPEG), EXIF_OK);
    EXPECT_EQ(run.value(0xC001), "1");
    EXPECT_EQ(run.field(0x010F), nullptr);
    EXPECT_EQ(occurrences("Warning: Invalid offset detected: 65535\n"), 1u);
    EXPECT_EQ(occurrences("Pointer to next IFD (65536) out of bounds. IFD ignored.\n"), 1u);
}

// Sizes are counted in 64 bits: a count whose 32-bit product wraps to a small size is no
// inline value.
TEST_F(Walk, HugeCountsAreNotInline)
{
    const struct {
        std::uint16_t type;
        std::uint32_t count;
    } cases[] = {{4, 0x40000000}, {3, 0x80000000}, {5, 0x20000000}, {7, 0xFFFFFFFF}, {5, 0xFFFFFFFF}, {2, 0xFFFFFFFF}};
    for (const auto& c : cases) {
        WalkRun run;
        messages.clear();
        Tiff t;
        const std::uint32_t data = t.add(Bytes(16, 0x41));
        t.set_first(t.ifd({t.at(0xC001, c.type, c.count, data), t.u16(0xC002, 2)}));
        ASSERT_EQ(run.walk(t.bytes), EXIF_OK);
        const exif_field* f = run.field(0xC001);
        ASSERT_NE(f, nullptr) << c.type;
        EXPECT_EQ(f->file_offset, data) << c.type; // the pointed-to bytes, not the value field
        EXPECT_EQ(run.value(0xC002), "2") << c.type;
        EXPECT_LE(std::string(f->value).size(), 1999u);
    }
}

TEST_F(Walk, TenFormatErrorsEndAChainAndStayInIt)
{
    Tiff t;
    std::vector<Entry> bad;
    for (int i = 0; i < 15; ++i)
        bad.push_back({static_cast<std::uint16_t>(0xC000 + i), 99, 1, {}});
    const std::vector<Entry> good = {t.u16(0xC100, 1)};

    // In IFD0: the 11th error stops it before its last good entry and before IFD1.
    std::vector<Entry> ifd0 = bad;
    ifd0.push_back(good[0]);
    const std::uint32_t ifd1 = t.ifd({t.u16(0xC200, 2)});
    t.set_first(t.ifd(ifd0, ifd1));
    ASSERT_EQ(walk(t.bytes), EXIF_OK);
    EXPECT_EQ(image->field_count, 0u);
    EXPECT_EQ(messages.err(), "Error: (test.tif) Too many format errors detected, EXIF data may be incomplete\n");

    // In the EXIF IFD: only that chain stops; IFD0 goes on to IFD1 and its thumbnail.
    WalkRun run;
    messages.clear();
    Tiff n;
    const std::uint32_t exif = n.ifd(bad);
    const std::uint32_t thumb = n.ifd({n.u32(0x0201, 100), n.u32(0x0202, 50)});
    n.set_first(n.ifd({n.u32(0x8769, exif), n.u16(0xC100, 1)}, thumb));
    ASSERT_EQ(run.walk(n.bytes), EXIF_OK);
    EXPECT_EQ(run.value(0xC100), "1");
    EXPECT_EQ(run.image->thumb_length, 50);
    EXPECT_EQ(messages.err(), "Error: (test.tif) Too many format errors detected, EXIF data may be incomplete\n");
}

TEST_F(Walk, TheTwoHundredAndFirstFieldEndsTheWalk)
{
    Tiff t;
    std::vector<Entry> a, b;
    for (int i = 0; i < 150; ++i) {
        a.push_back(t.u16(static_cast<std::uint16_t>(0xC000 + i), 1));
        b.push_back(t.u16(static_cast<std::uint16_t>(0xD000 + i), 1));
    }
    const std::uint32_t ifd1 = t.ifd(b);
    t.set_first(t.ifd(a, ifd1));
    EXPECT_EQ(walk(t.bytes), EXIF_ERR_TOO_MANY_FIELDS);
    EXPECT_EQ(image->field_count, 200u);
}

// Values and directories outside the loaded window are read through a reload.
TEST_F(Walk, FileWindowsReloadForFarTargets)
{
    for (const std::int32_t window : {96, 128, 4096}) {
        WalkRun run;
        messages.clear();
        const Tiff t = camera_file(true);
        ASSERT_EQ(run.walk_file(t.bytes, window), EXIF_OK) << window;
        EXPECT_EQ(run.value(0x010F), "Canon") << window;
        EXPECT_EQ(run.value(0x829A), "1/125") << window;
        EXPECT_EQ(run.value(0x0202), "999") << window;
        EXPECT_EQ(messages.err(), "") << window;
    }
}

// ---- maker notes ---------------------------------------------------------------------------

// IFD0 (Make, Model) -> EXIF IFD (maker note, then an entry after it) -> IFD1 (thumbnail).
struct NoteFile {
    Tiff t;
    std::uint32_t note_at = 0;
};

// `note` is built by a function of the offset it will land at.
template <typename Build>
NoteFile with_note(bool big_endian, const std::string& make, const std::string& model, Build build)
{
    NoteFile f{Tiff(big_endian)};
    Tiff& t = f.t;
    const Entry make_entry = t.str(0x010F, make);
    const Entry model_entry = t.str(0x0110, model);
    f.note_at = t.end() + (t.end() % 2);
    const Bytes note = build(f.note_at);
    t.add(note);
    const std::uint32_t exif = t.ifd({t.at(0x927C, 7, static_cast<std::uint32_t>(note.size()), f.note_at),
                                      t.u16(0xA001, 1)});
    const std::uint32_t ifd1 = t.ifd({t.u32(0x0202, 77)});
    t.set_first(t.ifd({make_entry, model_entry, t.u32(0x8769, exif)}, ifd1));
    return f;
}

std::vector<const exif_field*> note_fields(const exif_image& image)
{
    std::vector<const exif_field*> v;
    for (std::uint32_t i = 0; i < image.field_count; ++i)
        if (image.fields[i].level == 2)
            v.push_back(&image.fields[i]);
    return v;
}

TEST_F(Walk, CanonNotesOfFewEntriesAreListed)
{
    for (const std::uint32_t entries : {5u, 6u}) {
        WalkRun run;
        messages.clear();
        const Order be{true};
        NoteFile f = with_note(true, "Canon", "Canon EOS", [&](std::uint32_t) {
            std::vector<Entry> e;
            for (std::uint32_t i = 0; i < entries; ++i)
                e.push_back({static_cast<std::uint16_t>(0xC000 + i), 3, 1, be.u16(i)});
            return ifd_bytes(be, e, 0);
        });
        ASSERT_EQ(run.walk(f.t.bytes), EXIF_OK);
        if (entries == 5) {
            EXPECT_EQ(run.image->maker_id, 0);
            ASSERT_NE(run.field(0x927C), nullptr);
            EXPECT_STREQ(run.field(0x927C)->name, "Maker Note");
            EXPECT_TRUE(note_fields(*run.image).empty());
        } else {
            EXPECT_EQ(run.image->maker_id, 1);
            EXPECT_EQ(run.field(0x927C), nullptr);
            ASSERT_EQ(note_fields(*run.image).size(), 6u);
            EXPECT_EQ(note_fields(*run.image)[5]->group, EXIF_GROUP_CANON);
        }
        EXPECT_EQ(run.value(0xA001), "sRGB");
        EXPECT_EQ(run.image->thumb_length, 77);
    }
}

// Inside a maker note a tag known only to another maker is an unknown field that opens no
// directory, and a Model there does not change the maker.
TEST_F(Walk, RowsOfOtherGroupsInsideANoteOnlyName)
{
    const Order be{true};
    NoteFile f = with_note(true, "Canon", "Canon EOS", [&](std::uint32_t at) {
        const std::uint32_t model_at = at + 2 + 12 * 7 + 4;
        std::vector<Entry> e = {{0x0011, 4, 1, be.u32(8)}, {0x0110, 2, 6, be.u32(model_at)}};
        for (std::uint16_t i = 0; i < 5; ++i)
            e.push_back({static_cast<std::uint16_t>(0xC000 + i), 3, 1, be.u16(i)});
        return ifd_bytes(be, e, 0) + text("NIKON") + Bytes{0};
    });
    ASSERT_EQ(walk(f.t.bytes), EXIF_OK);
    const exif_field* walked_not = field(0x0011);
    ASSERT_NE(walked_not, nullptr);
    EXPECT_EQ(walked_not->value, std::string("8"));
    EXPECT_EQ(walked_not->group, EXIF_GROUP_CANON);
    EXPECT_EQ(walked_not->def_row, 0);
    EXPECT_EQ(image->maker_id, 1);
    ASSERT_EQ(note_fields(*image).size(), 7u);
}

TEST_F(Walk, NikonNoteWithItsOwnHeader)
{
    const Order le{false};
    NoteFile f = with_note(true, "NIKON CORPORATION", "NIKON D70", [&](std::uint32_t) {
        // Offsets inside count from the note's own TIFF header, 10 bytes in.
        const std::vector<Entry> e = {{0xC001, 3, 1, le.u16(0x0102)}, {0xC002, 2, 6, le.u32(8 + 2 + 24 + 4)}};
        return text("Nikon") + Bytes{0, 2, 0, 0, 0} + text("II") + Bytes{42, 0} + le.u32(8) + ifd_bytes(le, e, 0) +
               text("inner") + Bytes{0};
    });
    ASSERT_EQ(walk(f.t.bytes), EXIF_OK);
    EXPECT_EQ(image->maker_id, 30);
    EXPECT_EQ(image->maker_note_big_endian, 0);
    EXPECT_EQ(value(0xC001), "258"); // little-endian inside a big-endian file
    EXPECT_EQ(value(0xC002), "inner");
    EXPECT_EQ(field(0xC002)->file_offset, f.note_at + 10 + 8 + 2 + 24 + 4);
    EXPECT_EQ(field(0xC001)->group, EXIF_GROUP_NIKON_3);
    EXPECT_EQ(value(0xA001), "sRGB"); // the EXIF IFD keeps its own order
}

TEST_F(Walk, NikonHeaderBeyondTheDataEndsOnlyThatChain)
{
    exif_settings_ptr->trace = 1;
    // The 10-byte prefix is all there is: the note's TIFF header lies past the end.
    NoteFile f = with_note(true, "NIKON CORPORATION", "NIKON D70",
                           [](std::uint32_t) { return text("Nikon") + Bytes{0, 2, 0, 0, 0}; });
    // Move the note to the very end so that nothing follows it.
    Tiff& t = f.t;
    const std::uint32_t moved = t.add(text("Nikon") + Bytes{0, 2, 0, 0, 0});
    for (std::size_t i = 8; i + 12 <= t.bytes.size(); ++i) {
        // Repoint the maker-note entry (tag 92 7C, type 00 07) at the moved note.
        if (t.bytes[i] == 0x92 && t.bytes[i + 1] == 0x7C && t.bytes[i + 2] == 0 && t.bytes[i + 3] == 7) {
            t.patch32(static_cast<std::uint32_t>(i + 8), moved);
            break;
        }
    }
    ASSERT_EQ(walk(t.bytes), EXIF_OK);
    EXPECT_EQ(image->maker_id, 30);
    EXPECT_EQ(occurrences("TIFF header of nested IFD out of bounds. IFD ignored.\n"), 1u);
    EXPECT_EQ(value(0xA001), "sRGB");
    EXPECT_EQ(image->thumb_length, 77);
}

TEST_F(Walk, NikonNoteOfAnotherVersionIsNotWalked)
{
    NoteFile f = with_note(true, "NIKON CORPORATION", "NIKON D70",
                           [](std::uint32_t) { return text("Nikon") + Bytes{0, 3, 0, 0, 0, 0, 0, 0, 0}; });
    ASSERT_EQ(walk(f.t.bytes), EXIF_OK);
    EXPECT_EQ(image->maker_id, 0);
    EXPECT_NE(field(0x927C), nullptr);
    EXPECT_EQ(messages.err(), "Warning: Unrecognised Nikon Maker Note format. Maker note will not be interpretted\n");

    WalkRun run;
    messages.clear();
    exif_settings_ptr->no_warnings = 1;
    ASSERT_EQ(run.walk(f.t.bytes), EXIF_OK);
    EXPECT_EQ(messages.err(), "");
}

TEST_F(Walk, PentaxNoteSwitchesToBigEndianInsideOnly)
{
    const Order be{true};
    NoteFile f = with_note(false, "PENTAX Corporation ", "PENTAX Optio", [&](std::uint32_t) {
        return text("AOC") + Bytes{0} + text("MM") + ifd_bytes(be, {{0xC001, 3, 1, be.u16(0x0102)}}, 0);
    });
    ASSERT_EQ(walk(f.t.bytes), EXIF_OK);
    EXPECT_EQ(image->maker_id, 6);
    EXPECT_EQ(value(0xC001), "258");
    EXPECT_EQ(field(0xC001)->group, EXIF_GROUP_PENTAX);
    EXPECT_EQ(value(0xA001), "sRGB");
    EXPECT_EQ(image->thumb_length, 77);

    WalkRun run;
    messages.clear();
    NoteFile bad = with_note(false, "PENTAX Corporation ", "PENTAX Optio",
                             [&](std::uint32_t) { return text("XYZ") + Bytes(20, 0); });
    ASSERT_EQ(run.walk(bad.t.bytes), EXIF_OK);
    EXPECT_EQ(run.image->maker_id, 0);
    EXPECT_EQ(messages.err(), "Warning: Unrecognised Pentax Maker Note format. Maker note will not be interpretted\n");
}

TEST_F(Walk, FujifilmOffsetsCountFromTheNote)
{
    const Order le{false};
    NoteFile f = with_note(true, "FUJIFILM", "FinePix", [&](std::uint32_t) {
        const std::vector<Entry> e = {{0xC001, 3, 1, le.u16(0x0102)}, {0xC002, 2, 6, le.u32(12 + 2 + 24 + 4)}};
        return text("FUJIFILM") + le.u32(12) + ifd_bytes(le, e, 0) + text("fuji!") + Bytes{0};
    });
    ASSERT_EQ(walk(f.t.bytes), EXIF_OK);
    EXPECT_EQ(image->maker_id, 2);
    EXPECT_EQ(image->maker_note_big_endian, 0);
    EXPECT_EQ(value(0xC001), "258");
    EXPECT_EQ(value(0xC002), "fuji!");
    EXPECT_EQ(field(0xC002)->file_offset, f.note_at + 12 + 2 + 24 + 4);
    EXPECT_EQ(field(0xC001)->group, EXIF_GROUP_FUJIFILM);
}

TEST_F(Walk, WrongPrefixWarnsAndTheNoteIsStillWalked)
{
    const Order be{true};
    const auto build = [&](std::uint32_t) {
        return text("OLYMPXX") + Bytes{0} + ifd_bytes(be, {{0xC001, 3, 1, be.u16(7)}}, 0);
    };
    NoteFile f = with_note(true, "OLYMPUS OPTICAL CO.,LTD", "C-1", build);
    ASSERT_EQ(walk(f.t.bytes), EXIF_OK);
    EXPECT_EQ(image->maker_id, 12);
    EXPECT_EQ(value(0xC001), "7");
    EXPECT_EQ(messages.err(), "Warning: OLYMPUS OPTICAL CO.,LTD Maker Note prefix is incorrect.\n");
    EXPECT_EQ(messages.out(), ""); // the byte dump is a trace line

    WalkRun run;
    messages.clear();
    exif_settings_ptr->trace = 1;
    ASSERT_EQ(run.walk(f.t.bytes), EXIF_OK);
    EXPECT_NE(messages.out().find("buf_p=0x4f 4c 59 4d 50 58 58 00\n"), std::string::npos) << messages.out();

    // A note that ends before the prefix does: only the bytes there are compared and shown.
    WalkRun run2;
    messages.clear();
    exif_settings_ptr->trace = 1;
    Tiff t;
    const Entry make = t.str(0x010F, "OLYMPUS OPTICAL CO.,LTD");
    const Entry model = t.str(0x0110, "C-1");
    const std::uint32_t exif = t.ifd({t.at(0x927C, 7, 8, 0)});
    t.set_first(t.ifd({make, model, t.u32(0x8769, exif)}));
    const std::uint32_t note_at = t.add(text("OLY"));
    t.patch32(exif + 2 + 8, note_at);
    ASSERT_EQ(run2.walk(t.bytes), EXIF_OK);
    EXPECT_NE(messages.out().find("buf_p=0x4f 4c 59\n"), std::string::npos) << messages.out();
}

// A note of `prefix` and a directory in `o`: a short 0x0102, a text after the directory, and
// `more` further shorts.
Bytes note_in(const Order& o, const Bytes& prefix, std::uint32_t at, std::uint16_t more = 0)
{
    const auto text_at = static_cast<std::uint32_t>(at + prefix.size() + 2 + 12 * (2 + more) + 4);
    std::vector<Entry> e = {{0xC001, 3, 1, o.u16(0x0102)}, {0xC002, 2, 6, o.u32(text_at)}};
    for (std::uint16_t i = 0; i < more; ++i)
        e.push_back({static_cast<std::uint16_t>(0xC003 + i), 3, 1, o.u16(i)});
    return prefix + ifd_bytes(o, e, 0) + text("inner") + Bytes{0};
}

// Editors that re-save a file in the other byte order copy maker notes unchanged: a note whose
// directory reads only in the other order is read whole in it, whatever its maker.
TEST_F(Walk, NotesInTheOtherByteOrderAreReadInTheirOwn)
{
    const struct {
        const char* what;
        bool file_big;
        const char* make;
        const char* model;
        Bytes prefix;
        std::uint16_t more;
        std::int32_t maker;
    } cases[] = {
        {"Canon, little-endian in big-endian", true, "Canon", "Canon EOS", {}, 4, EXIF_MAKER_CANON},
        {"Casio QVC, big-endian in little-endian", false, "CASIO COMPUTER CO.,LTD ", "EX-Z3",
         text("QVC") + Bytes{0, 0, 0}, 0, EXIF_MAKER_CASIO_COMPUTER},
        {"Casio QVC told by its header", false, "CASIO", "EX-Z3", text("QVC") + Bytes{0, 0, 0}, 0,
         EXIF_MAKER_CASIO_COMPUTER},
        {"Nikon type 1, big-endian in little-endian", false, "NIKON", "E990", text("Nikon") + Bytes{0, 1, 0}, 0,
         EXIF_MAKER_NIKON_TYPE_1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WalkRun run;
        messages.clear();
        const Order note_order{!c.file_big};
        const NoteFile f = with_note(c.file_big, c.make, c.model,
                                     [&](std::uint32_t at) { return note_in(note_order, c.prefix, at, c.more); });
        ASSERT_EQ(run.walk(f.t.bytes), EXIF_OK);
        EXPECT_EQ(run.image->maker_id, c.maker);
        EXPECT_EQ(run.value(0xC001), "258");
        EXPECT_EQ(run.value(0xC002), "inner");
        ASSERT_NE(run.field(0xC002), nullptr);
        EXPECT_EQ(run.field(0xC002)->file_offset, f.note_at + c.prefix.size() + 2 + 12 * (2 + c.more) + 4);
        EXPECT_EQ(note_fields(*run.image).size(), 2u + c.more);
        EXPECT_EQ(messages.err(), "");
        // The file's own directories keep the file's order.
        EXPECT_EQ(run.value(0xA001), "sRGB");
        EXPECT_EQ(run.image->thumb_length, 77);
    }
}

// An editor that re-saved a Casio file in the other byte order also moved the note, leaving its
// value offsets as they were. Values that do not follow the directory are moved by the smallest
// even gap after it that puts them all inside the note; a note in the file's own order, or
// whose values already follow its directory, is read as it stands.
TEST_F(Walk, MovedNotesInTheOtherByteOrderArePlacedAfterTheirDirectory)
{
    const Bytes qvc = text("QVC") + Bytes{0, 0, 0};
    const struct {
        const char* what;
        std::int64_t stored_off; // how far the stored value offsets lie from the values
        bool other_order;
        bool read_right;
        const char* trace; // the move the trace reports, or nullptr for none
    } cases[] = {
        {"in place", 0, true, true, nullptr},
        {"moved back by 24", 24, true, true, "Maker note moved by -24 bytes since it was written"},
        {"moved on by 24", -24, true, true, "Maker note moved by 24 bytes since it was written"},
        {"moved back far", 5000, true, true, "Maker note moved by -5000 bytes since it was written"},
        {"moved back by 24, the file's own order", 24, false, false, nullptr},
    };
    each_case_in_both_orders(cases, [&](const auto& c, bool file_big, WalkRun& run) {
        const Order note_order{c.other_order ? !file_big : file_big};
        const NoteFile f = with_note(file_big, "CASIO COMPUTER CO.,LTD ", "EX-Z3", [&](std::uint32_t at) {
            return note_in(note_order, qvc, static_cast<std::uint32_t>(at + c.stored_off), 1);
        });
        ASSERT_EQ(run.walk(f.t.bytes), EXIF_OK);
        EXPECT_EQ(run.value(0xC001), "258");
        EXPECT_EQ(run.value(0xC003), "0");
        EXPECT_EQ(run.value(0xC002) == "inner", c.read_right) << run.value(0xC002);
        if (c.read_right) {
            ASSERT_NE(run.field(0xC002), nullptr);
            EXPECT_EQ(run.field(0xC002)->file_offset, f.note_at + qvc.size() + 2 + 12 * 3 + 4);
        }
        EXPECT_EQ(occurrences("Maker note moved by"), c.trace != nullptr ? 1u : 0u);
        if (c.trace != nullptr) {
            EXPECT_EQ(occurrences(c.trace), 1u) << messages.out();
        }
        EXPECT_EQ(messages.err(), "");
    });
}

// A moved note whose values cannot all be put inside it, however they are moved, is read as
// it stands; so is one whose values start right after its entries when it has no next-directory
// word, and one whose values start a few bytes after its directory, all inside it.
TEST_F(Walk, OtherOrderNotesWithoutAPlacementReadAsTheyStand)
{
    const Bytes qvc = text("QVC") + Bytes{0, 0, 0};
    for (const bool file_big : {false, true}) {
        SCOPED_TRACE(file_big ? "big-endian file" : "little-endian file");
        const Order o{!file_big};
        // Two texts said to lie 100 bytes apart in a note that holds 12 bytes of values.
        const auto spread = [&](std::uint32_t at) {
            const auto first = static_cast<std::uint32_t>(at + qvc.size() + 2 + 36 + 4 + 40);
            const std::vector<Entry> e = {
                {0xC001, 3, 1, o.u16(0x0102)}, {0xC002, 2, 6, o.u32(first)}, {0xC003, 2, 6, o.u32(first + 100)}};
            return qvc + ifd_bytes(o, e, 0) + text("inner") + Bytes{0} + text("outer") + Bytes{0};
        };
        // No next-directory word: the text follows the entries.
        const auto no_next_word = [&](std::uint32_t at) {
            const std::vector<Entry> e = {{0xC001, 3, 1, o.u16(0x0102)},
                                          {0xC002, 2, 6, o.u32(static_cast<std::uint32_t>(at + qvc.size() + 2 + 24))}};
            Bytes dir = ifd_bytes(o, e, 0);
            dir.resize(dir.size() - 4);
            return qvc + dir + text("inner") + Bytes{0};
        };
        // Two bytes between the directory and the text, as some cameras leave them.
        const auto gap = [&](std::uint32_t at) {
            const auto text_at = static_cast<std::uint32_t>(at + qvc.size() + 2 + 24 + 4 + 2);
            const std::vector<Entry> e = {{0xC001, 3, 1, o.u16(0x0102)}, {0xC002, 2, 6, o.u32(text_at)}};
            return qvc + ifd_bytes(o, e, 0) + Bytes{0, 0} + text("inner") + Bytes{0};
        };
        using builder = std::function<Bytes(std::uint32_t)>;
        for (const auto& [build, read_right] :
             {std::pair{builder(spread), false}, std::pair{builder(no_next_word), true}, std::pair{builder(gap), true}}) {
            WalkRun run;
            messages.clear();
            exif_settings_ptr->trace = 1;
            const NoteFile f = with_note(file_big, "CASIO COMPUTER CO.,LTD ", "EX-Z3", build);
            ASSERT_EQ(run.walk(f.t.bytes), EXIF_OK);
            EXPECT_EQ(run.value(0xC001), "258");
            if (read_right) {
                EXPECT_EQ(run.value(0xC002), "inner");
            }
            EXPECT_EQ(occurrences("Maker note moved by"), 0u);
            EXPECT_EQ(messages.err(), "");
        }
        EXPECT_EQ(occurrences("Maker note written"), 1u); // the last note's, read in its own order
    }
}

// A Pentax note whose header states one byte order but whose directory is written in the
// other is read in the directory's order, whole and without a warning; one whose header fits
// reads as before.
TEST_F(Walk, PentaxNoteHeaderStatingTheOtherOrder)
{
    const struct {
        const char* what;
        const char* header;
        bool directory_big;
        std::int32_t maker;
        const char* trace;
    } cases[] = {
        {"MM stated, little-endian directory", "MM", false, EXIF_MAKER_PENTAX_MM,
         "Maker note written little-endian though its header says big-endian: read in its own order.\n"},
        {"II stated, big-endian directory", "II", true, EXIF_MAKER_PENTAX_II,
         "Maker note written big-endian though its header says little-endian: read in its own order.\n"},
        {"MM stated, big-endian directory", "MM", true, EXIF_MAKER_PENTAX_MM, nullptr},
    };
    each_case_in_both_orders(cases, [&](const auto& c, bool file_big, WalkRun& run) {
        const Order note_order{c.directory_big};
        const NoteFile f = with_note(file_big, "PENTAX Corporation ", "PENTAX Optio", [&](std::uint32_t at) {
            return note_in(note_order, text("AOC") + Bytes{0} + text(c.header), at, 90);
        });
        ASSERT_EQ(run.walk(f.t.bytes), EXIF_OK);
        EXPECT_EQ(run.image->maker_id, c.maker);
        EXPECT_EQ(note_fields(*run.image).size(), 92u);
        EXPECT_EQ(run.value(0xC001), "258");
        EXPECT_EQ(run.value(0xC002), "inner");
        EXPECT_EQ(messages.err(), "");
        EXPECT_EQ(occurrences("read in its own order"), c.trace != nullptr ? 1u : 0u);
        if (c.trace != nullptr) {
            EXPECT_EQ(occurrences(c.trace), 1u) << messages.out();
        }
        EXPECT_EQ(run.value(0xA001), "sRGB");
    });
}

// Offset value of the file's maker-note entry, pointed at `offset`.
void repoint_note(Tiff& t, std::uint32_t offset)
{
    const Bytes tag = t.o.u16(0x927C) + t.o.u16(7);
    for (std::size_t i = 8; i + 12 <= t.bytes.size(); ++i) {
        if (std::equal(tag.begin(), tag.end(), t.bytes.begin() + static_cast<std::ptrdiff_t>(i))) {
            t.patch32(static_cast<std::uint32_t>(i + 8), offset);
            return;
        }
    }
    ADD_FAILURE() << "no maker-note entry";
}

// A maker note whose first directory is thrown away says so in one warning naming the file; a
// later directory of the note that cannot be read is only traced, as before.
TEST_F(Walk, ANoteDirectoryThrownAwayIsNamedOnce)
{
    const std::string warning = "Warning: (test.tif) Maker note directory cannot be read; values left out\n";
    const Order be{true}, le{false};
    // Types that no directory holds: a count that fits in the other order is not enough.
    const Bytes invalid_types = Bytes{3, 0} + Bytes(3 * 12, 0xEE) + Bytes(4, 0);
    const struct {
        const char* what;
        std::function<void(NoteFile&)> build;
        bool warns;
    } cases[] = {
        {"count over the limit in both orders",
         [](NoteFile& f) {
             f = with_note(true, "Canon", "Canon EOS", [](std::uint32_t) { return Bytes{0xFF, 0xFF} + Bytes(40, 0); });
         },
         true},
        {"a count that fits only with invalid types",
         [&](NoteFile& f) { f = with_note(true, "Canon", "Canon EOS", [&](std::uint32_t) { return invalid_types; }); },
         true},
        {"the note beyond the data",
         [&](NoteFile& f) {
             f = with_note(true, "Canon", "Canon EOS", [&](std::uint32_t at) { return note_in(be, {}, at, 4); });
             repoint_note(f.t, 0x70000);
         },
         true},
        {"the note's directory read before",
         [&](NoteFile& f) {
             f = with_note(false, "KONICA MINOLTA ", "DiMAGE A2",
                           [&](std::uint32_t at) { return note_in(le, {}, at); });
             const std::uint32_t ifd0 = static_cast<std::uint32_t>(f.t.bytes[4] | f.t.bytes[5] << 8);
             repoint_note(f.t, ifd0);
         },
         true},
        {"a later directory of the note beyond the data",
         [&](NoteFile& f) {
             f = with_note(true, "Canon", "Canon EOS", [&](std::uint32_t at) {
                 Bytes note = note_in(be, {}, at, 4);
                 const Bytes next = be.u32(0x70000);
                 std::copy(next.begin(), next.end(), note.end() - 10); // before the text "inner\0"
                 return note;
             });
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NoteFile f{Tiff()};
        c.build(f);
        for (const bool quiet : {false, true}) {
            WalkRun run;
            messages.clear();
            exif_settings_ptr->no_warnings = quiet ? 1 : 0;
            ASSERT_EQ(run.walk(f.t.bytes), EXIF_OK);
            EXPECT_EQ(messages.err(), c.warns && !quiet ? warning : "");
            // The directory that holds the note goes on.
            EXPECT_EQ(run.value(0xA001), "sRGB");
        }
    }
}

// Every prefix of a file full of nested structures reads without a fault.
TEST_F(Walk, TruncationSweep)
{
    const Order le{false};
    NoteFile f = with_note(true, "NIKON CORPORATION", "NIKON D70", [&](std::uint32_t) {
        const std::vector<Entry> e = {{0xC001, 3, 1, le.u16(0x0102)}, {0xC002, 2, 6, le.u32(8 + 2 + 24 + 4)}};
        return text("Nikon") + Bytes{0, 2, 0, 0, 0} + text("II") + Bytes{42, 0} + le.u32(8) + ifd_bytes(le, e, 0) +
               text("inner") + Bytes{0};
    });
    const Bytes whole = f.t.bytes + camera_file(true).bytes;
    exif_settings_ptr->trace = 1;
    for (std::size_t n = 0; n <= whole.size(); ++n) {
        for (const bool through_file : {false, true}) {
            WalkRun run;
            messages.clear();
            const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
            const exif_error status = through_file ? run.walk_file(cut, 96) : run.walk(cut);
            EXPECT_TRUE(status == EXIF_OK || status == EXIF_ERR_TOO_MANY_FIELDS) << n;
            EXPECT_LE(run.image->field_count, EXIF_MAX_FIELDS);
        }
    }
}

} // namespace

namespace {

// IPTC datasets in 0x83BB and Photoshop resources in 0x8649 go to the IPTC record list.
TEST_F(Walk, IptcAndPhotoshopBlocksAreHandedOn)
{
    iptc_init_field_table();
    iptc_reset("", "test.tif");
    Tiff t;
    Bytes datasets = Bytes{0x1C, 2, 5, 0, 5} + text("Title");
    datasets.resize(12, 0); // LONGs: padded to whole elements
    const std::uint32_t iptc_at = t.add(datasets);
    const Bytes url = text("8BIM") + Bytes{0x04, 0x0B, 0, 0} + Bytes{0, 0, 0, 4} + text("http");
    const std::uint32_t ps_at = t.add(url);
    // A block whose count reaches past the data is cut at its end.
    t.set_first(t.ifd({t.at(0x83BB, 4, 3, iptc_at), t.at(0x8649, 1, static_cast<std::uint32_t>(url.size()) + 1000, ps_at)}));
    ASSERT_EQ(walk(t.bytes), EXIF_OK);
    EXPECT_EQ(value(0x83BB), "See separate IPTC fields.");
    EXPECT_EQ(value(0x8649), "Binary data.");
    std::vector<std::string> values;
    for (int i = 0; i < iptc_records.count; ++i)
        values.emplace_back(iptc_records.records[i].value, static_cast<std::size_t>(iptc_records.records[i].value_len));
    EXPECT_EQ(values, (std::vector<std::string>{"Title", "http"}));
    EXPECT_EQ(iptc_records.records[0].file_offset, iptc_at + 5);
    iptc_reset("", "");
}

} // namespace

namespace {

// EXIF data embedded in a Photoshop resource: the header at the base gives the order, the
// first directory is at 8, and the chain reads as IFD0.
TEST_F(Walk, EmbeddedChainsReadTheirOwnHeader)
{
    exif_settings_ptr->trace = 1;
    Tiff t(false);
    ASSERT_EQ(t.ifd({t.u16(0x0112, 1)}), 8u);
    t.patch32(8 + 2 + 12, t.ifd({t.u32(0x0202, 5)}));
    held = t.bytes;
    exif_buf buf;
    exif_buf_init(&buf, nullptr, held.data(), static_cast<std::int32_t>(held.size()), 0);
    buf.big_endian = 1; // whatever the caller's order was
    ASSERT_EQ(exif_read_ifd_chain(&buf, 0, EXIF_PARENT_EMBEDDED, 0, 0, image.get()), EXIF_OK);
    EXPECT_EQ(value(0x0112), "Normal");
    EXPECT_EQ(field(0x0112)->group, EXIF_GROUP_CAMERA);
    EXPECT_EQ(field(0x0202)->group, EXIF_GROUP_THUMBNAIL);

    // A block too short for the header ends that chain with one format error.
    WalkRun run;
    messages.clear();
    exif_settings_ptr->trace = 1;
    run.held = {'I'};
    exif_buf_init(&buf, nullptr, run.held.data(), 1, 0);
    ASSERT_EQ(exif_read_ifd_chain(&buf, 0, EXIF_PARENT_EMBEDDED, 0, 0, run.image.get()), EXIF_OK);
    EXPECT_EQ(run.image->field_count, 0u);
    EXPECT_EQ(occurrences("TIFF header of nested IFD out of bounds. IFD ignored.\n"), 1u);
}

// Thumbnail tags of an embedded chain are listed, but their offsets count in the decoded
// block, not in the file: the record keeps the thumbnail the file itself gave.
TEST_F(Walk, EmbeddedThumbnailTagsDoNotMoveTheFileThumbnail)
{
    Tiff t(true);
    ASSERT_EQ(t.ifd({t.u16(0x0112, 1)}), 8u);
    t.patch32(8 + 2 + 12, t.ifd({t.u32(0x0201, 0x40), t.u32(0x0202, 321)}));
    for (const std::int64_t file_thumb : {0, 0x2000}) {
        WalkRun run;
        messages.clear();
        run.image->thumb_offset = file_thumb;
        run.image->thumb_length = file_thumb / 2;
        run.held = t.bytes;
        exif_buf buf;
        exif_buf_init(&buf, nullptr, run.held.data(), static_cast<std::int32_t>(run.held.size()), 0);
        ASSERT_EQ(buf.memory_only, 1);
        ASSERT_EQ(exif_read_ifd_chain(&buf, 0, EXIF_PARENT_EMBEDDED, 0, 0, run.image.get()), EXIF_OK);
        EXPECT_EQ(run.value(0x0201), "64");
        EXPECT_EQ(run.value(0x0202), "321");
        EXPECT_EQ(run.field(0x0201)->group, EXIF_GROUP_THUMBNAIL);
        EXPECT_EQ(run.image->thumb_offset, file_thumb);
        EXPECT_EQ(run.image->thumb_length, file_thumb / 2);
    }
}

} // namespace

namespace {

// Arrays that fan out to one directory again and again cost one directory each, up to the
// file's share: the directory is read once and the walk ends.
TEST_F(Walk, FanOutToOneDirectoryIsBounded)
{
    Tiff t;
    const std::uint32_t array_at = 8;
    const std::uint32_t d_at = array_at + 256 * 4;
    Bytes offsets;
    for (int k = 0; k < 256; ++k)
        offsets = offsets + t.o.u32(d_at);
    ASSERT_EQ(t.add(offsets), array_at);
    ASSERT_EQ(t.ifd({t.u16(0xC001, 1), t.at(0x014A, 4, 256, array_at)}), d_at);
    std::vector<Entry> fan(200, t.at(0x014A, 4, 256, array_at));
    t.set_first(t.ifd(fan));
    ASSERT_EQ(walk(t.bytes), EXIF_OK);
    EXPECT_EQ(image->field_count, 1u);
    EXPECT_EQ(ctx->guard.visits, EXIF_WALK_MAX_DIRS);
}

} // namespace
