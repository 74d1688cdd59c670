#include "exif_fields.h"
#include "exif_image.h"
#include "exif_tables.h"
#include "exif_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

std::int32_t row_of(const char* nickname)
{
    const auto rows = exif_field_defs();
    for (std::size_t i = 0; i + 1 < rows.size(); ++i)
        if (std::strcmp(rows[i].nickname, nickname) == 0)
            return static_cast<std::int32_t>(i);
    return -1;
}

const exif_field_def& def_of(const char* nickname)
{
    const std::int32_t row = row_of(nickname);
    EXPECT_GE(row, 0) << nickname;
    return exif_field_def_at(row < 0 ? 0 : row);
}

class FieldTable : public ::testing::Test {
protected:
    void SetUp() override { exif_reset_field_positions(); }
    void TearDown() override { exif_reset_field_positions(); }
};

} // namespace

TEST_F(FieldTable, GroupsAreContiguousInTableOrderWithTheirRowCounts)
{
    const std::vector<std::pair<exif_group, int>> expected = {
        {40, 1},  {5, 5},   {0, 50},  {2, 58},  {3, 29},  {16, 31}, {11, 68}, {10, 29},
        {28, 2},  {15, 18}, {17, 135}, {8, 11}, {9, 18},  {18, 45}, {6, 11},  {14, 52},
        {7, 53},  {31, 25}, {29, 82}, {35, 8},  {36, 15}, {19, 30}, {30, 48}, {39, 10},
    };
    const auto rows = exif_field_defs();
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(exif_field_def_count() + 1));
    std::vector<std::pair<exif_group, int>> runs;
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        if (runs.empty() || runs.back().first != rows[i].group)
            runs.push_back({rows[i].group, 0});
        ++runs.back().second;
    }
    EXPECT_EQ(runs, expected);

    const exif_field_def& end = rows.back();
    EXPECT_EQ(end.tag, -1);
    EXPECT_STREQ(end.nickname, "end-table");
    EXPECT_STREQ(end.description, "**** End of of Table ****");

    const exif_field_def& unknown = rows[0];
    EXPECT_EQ(unknown.tag, 0xFFFF);
    EXPECT_EQ(unknown.group, 40);
    EXPECT_STREQ(unknown.nickname, "unknown");
    EXPECT_STREQ(unknown.description, "Unknown Field Tag");
    EXPECT_EQ(unknown.data_type, 7);
    EXPECT_EQ(unknown.count, 0);
}

// The count was once a constant kept by hand: a row added to a group's array pushed the table's
// last row past it, and every lookup that stops at the count lost that row.
TEST_F(FieldTable, CountCoversEveryRowOfEveryGroupArray)
{
    std::size_t in_arrays = 0;
    for (const auto* part :
         {&exif_rows_unknown, &exif_rows_interop, &exif_rows_ifd0, &exif_rows_exif, &exif_rows_thumbnail,
          &exif_rows_gps, &exif_rows_canon, &exif_rows_casio, &exif_rows_epson, &exif_rows_fujifilm,
          &exif_rows_minolta, &exif_rows_nikon1, &exif_rows_nikon2, &exif_rows_nikon3, &exif_rows_olympus1,
          &exif_rows_olympus3, &exif_rows_olympus2, &exif_rows_panasonic, &exif_rows_pentax, &exif_rows_ricoh,
          &exif_rows_ricoh_camera_info, &exif_rows_tiff, &exif_rows_canon_raw, &exif_rows_ricoh_custom})
        in_arrays += part->size();
    EXPECT_EQ(static_cast<std::size_t>(exif_field_def_count()), in_arrays);

    const std::int32_t last = exif_field_def_count() - 1;
    EXPECT_STREQ(exif_field_def_at(last).nickname, "rc-value5");
    EXPECT_EQ(exif_find_field_by_name("rc-value5"), last);
    EXPECT_EQ(exif_find_field_def(EXIF_GROUP_RICOH_CUSTOM, EXIF_RMETA_VALUE_KEY_BASE + 5, true), last);
    auto image = std::make_unique<exif_image>();
    image->field_count = 1;
    image->fields[0].group = EXIF_GROUP_RICOH_CUSTOM;
    image->fields[0].tag = EXIF_RMETA_VALUE_KEY_BASE + 5;
    EXPECT_EQ(exif_find_entry_for_def(*image, last), 0);
}

TEST_F(FieldTable, TotalsByTypeFlagAndPosition)
{
    std::map<int, int> by_type;
    int hidden = 0, date = 0, editable = 0, common = 0, exif_common = 0, standard = 0, maker = 0;
    int sql = 0, listed = 0, help = 0, pos_builtin = 0, pos_never = 0, pos_none = 0;
    const auto rows = exif_field_defs();
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        const exif_field_def& d = rows[i];
        ++by_type[d.data_type];
        hidden += d.hidden;
        date += d.is_date;
        editable += d.editable;
        common += d.common;
        exif_common += d.common && !d.hidden && (d.group == 0 || d.group == 2);
        standard += d.standard == 'S';
        maker += d.standard == '-';
        sql += d.sql_quote;
        listed += !d.values.empty();
        help += d.help != nullptr;
        pos_builtin += d.position >= 0 && d.position <= 10;
        pos_never += d.position == -2;
        pos_none += d.position == -1;
        EXPECT_LE(std::strlen(d.nickname), 21u) << d.nickname;
        EXPECT_LE(std::strlen(d.description), 27u) << d.nickname;
    }
    // Pentax rows carry the types that cameras write.
    const std::map<int, int> expected_types = {{1, 15}, {2, 109}, {3, 281}, {4, 181}, {5, 65}, {6, 1},
                                               {7, 77}, {8, 55},  {9, 5},   {10, 19}, {16, 26}};
    EXPECT_EQ(by_type, expected_types);
    EXPECT_EQ(hidden, 6);
    EXPECT_EQ(date, 6);
    EXPECT_EQ(editable, 617);
    EXPECT_EQ(common, 137);
    EXPECT_EQ(exif_common, 76);
    EXPECT_EQ(standard, 192);
    EXPECT_EQ(maker, 642);
    EXPECT_EQ(sql, 590);
    EXPECT_EQ(listed, 211);
    EXPECT_EQ(help, 20);
    EXPECT_EQ(pos_builtin, 12);
    EXPECT_EQ(pos_never, 9);
    EXPECT_EQ(pos_none, 813);
}

TEST_F(FieldTable, TellingRowsHoldTheirFixedColumns)
{
    for (const char* nick : {"sub-ifd", "exif-offset", "gps-offset", "inter-offset", "n3-thumb-offset", "ro-2001"})
        EXPECT_TRUE(def_of(nick).hidden) << nick;
    for (const char* nick : {"date-mod", "spec-sens", "date-taken", "date-digi", "th-date-mod", "tf-date-mod"})
        EXPECT_TRUE(def_of(nick).is_date) << nick;

    const std::vector<std::pair<const char*, int>> positions = {
        {"width", 0}, {"height", 1}, {"exp-time", 2}, {"f-number", 3}, {"date-taken", 4}, {"spec-sens", 4},
        {"exp-prog", 5}, {"shutter", 6}, {"aperture", 7}, {"exp-bias", 8}, {"meter-mode", 9}, {"flash", 10},
        {"iptc-fields", -2}, {"photoshop", -2}, {"exif-offset", -2}, {"gps-offset", -2}, {"cn-0001", -2},
        {"cn-0004", -2}, {"cn-custfunc", -2}, {"mn-settings1", -2}, {"mn-settings2", -2}, {"make", -1},
    };
    for (const auto& [nick, pos] : positions)
        EXPECT_EQ(def_of(nick).position, pos) << nick;

    // Array rows carry no list and take any count, so their items can appear.
    for (const char* nick : {"cn-0001", "cn-0004", "cn-custfunc"}) {
        EXPECT_EQ(def_of(nick).data_type, 3) << nick;
        EXPECT_EQ(def_of(nick).count, 0) << nick;
        EXPECT_TRUE(def_of(nick).values.empty()) << nick;
    }
    for (const char* nick : {"mn-settings1", "mn-settings2"}) {
        EXPECT_EQ(def_of(nick).data_type, 7) << nick;
        EXPECT_EQ(def_of(nick).count, 0) << nick;
    }
    EXPECT_EQ(def_of("iptc-fields").data_type, 4);
    EXPECT_TRUE(exif_type_matches(1, def_of("photoshop")));

    const exif_field_def& crw = def_of("crw-focus-lower");
    EXPECT_EQ(crw.tag, 0xF02AC); // the lower distance is the later of the two shot-info words
    EXPECT_STREQ(crw.description, "Focus Distance Lower (m)");
    EXPECT_EQ(crw.data_type, 8);
    EXPECT_EQ(crw.count, 1);
    EXPECT_STREQ(def_of("rc-value3").description, "Custom Field 3 Value");
    EXPECT_EQ(static_cast<std::uint32_t>(def_of("rc-value3").tag), 0xF5020003u);

    EXPECT_STREQ(def_of("exif-ver").help, "'0210', or in the range '0220' to '0229' inclusive.");
    EXPECT_STREQ(def_of("gps-longitude").help,
                 "Longitude specified as either 'ddd mm.mm' (eg. 415 27.50)\n             or as 'ddd mm ss' (eg. 145 27 30)");

    // Flag exceptions fixed by rule.
    for (const char* nick : {"maker-note", "inter-offset", "tf-sample-pix", "n3-thumb-offset", "cn-0004",
                             "cn-flash-bias", "mns2-exp-mode", "crw-iso", "rc-name1", "unknown"})
        EXPECT_FALSE(def_of(nick).editable) << nick;
    for (const char* nick : {"sub-ifd", "mn-settings1", "cn-custfunc", "cn-noise-reduct", "gps-ver"})
        EXPECT_TRUE(def_of(nick).editable) << nick;
    for (const char* nick : {"th-artist", "tf-image-type", "xp-rating", "sfr", "gps-latitude", "cn-quality"})
        EXPECT_FALSE(def_of(nick).common) << nick;
    for (const char* nick : {"unknown", "th-make", "iop-index", "tf-copyright", "exif-offset"})
        EXPECT_TRUE(def_of(nick).common) << nick;
    EXPECT_EQ(def_of("xp-title").standard, '-');
    EXPECT_EQ(def_of("gps-area").standard, 'S');
    EXPECT_EQ(def_of("print-im").standard, 'S');
    EXPECT_EQ(def_of("fu-quality").standard, '-');

    // Rows kept as they stand, duplicates included.
    EXPECT_EQ(def_of("ri-0005").tag, 0x0004);
    EXPECT_EQ(def_of("n1-0020").tag, 0x0009);
    EXPECT_EQ(def_of("mn-0006").tag, 0x0106);
    EXPECT_EQ(std::strlen("mns1-embedded-profile"), 21u);
    EXPECT_GE(row_of("mns1-flashFired"), 0);
}

TEST_F(FieldTable, ListFormsFollowTheRowCount)
{
    const auto rows = exif_field_defs();
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        const exif_field_def& d = rows[i];
        if (d.values.empty())
            continue;
        EXPECT_NE(d.data_type, 5) << d.nickname;
        EXPECT_NE(d.data_type, 10) << d.nickname;
        // Any count (cameras differ) names single values from a scalar list.
        if (d.count == 1 || d.count == 0)
            EXPECT_NE(d.values.names, nullptr) << d.nickname << " needs a scalar list";
        else
            EXPECT_NE(d.values.bytes, nullptr) << d.nickname << " needs a byte list";
    }
}

TEST_F(FieldTable, ValueListRowsAreCompleteAndKeyedRowsComeFirst)
{
    std::set<const void*> seen;
    const auto rows = exif_field_defs();
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        const exif_value_list list = rows[i].values;
        if (list.names != nullptr && seen.insert(list.names).second) {
            bool generic_seen = false;
            for (const exif_value_name* v = list.names; v->nickname != nullptr; ++v) {
                EXPECT_NE(v->description, nullptr);
                EXPECT_NE(v->abbrev, nullptr);
                if (v->maker == 0)
                    generic_seen = true;
                else {
                    EXPECT_TRUE(v->maker == 13 || v->maker == 14 || v->maker == 15 || v->maker == 18) << v->maker;
                    EXPECT_FALSE(generic_seen) << rows[i].nickname << ": keyed row after a generic one";
                }
            }
        }
        if (list.bytes != nullptr && seen.insert(list.bytes).second) {
            for (const exif_value_bytes* v = list.bytes; v->nickname != nullptr; ++v) {
                EXPECT_NE(v->description, nullptr);
                EXPECT_NE(v->abbrev, nullptr);
                EXPECT_EQ(v->length, rows[i].count) << rows[i].nickname;
                EXPECT_EQ(v->maker, 0);
            }
        }
    }
}

TEST(FieldGroups, TitlesAreStoredWithTheirBlanks)
{
    EXPECT_STREQ(exif_group_names[0], "Camera   ");
    EXPECT_STREQ(exif_group_names[2], "Image    ");
    EXPECT_STREQ(exif_group_names[3], "Thumbnail");
    EXPECT_STREQ(exif_group_names[5], "InterOp  ");
    EXPECT_STREQ(exif_group_names[19], "TIFF Image ");
    EXPECT_STREQ(exif_group_names[20], "TIFF Image 1");
    EXPECT_STREQ(exif_group_names[40], "Unknown  ");
    EXPECT_STREQ(exif_group_name(41), "Unknown  ");
    EXPECT_STREQ(exif_group_name(-1), "Unknown  ");
}

TEST(FieldGroups, ResolverRules)
{
    struct Case {
        std::int32_t parent;
        std::uint32_t seq;
        std::int32_t maker;
        exif_group group;
    };
    const Case cases[] = {
        {EXIF_PARENT_IFD0, 0, 0, 0},
        {EXIF_PARENT_IFD0, 1, 5, 3},
        {EXIF_PARENT_IFD0, 3, 0, 22},
        {EXIF_PARENT_IFD0, 4, 0, 40},
        {EXIF_PARENT_TIFF_FILE, 1, 0, 20},
        {EXIF_PARENT_EMBEDDED, 0, 0, 1},
        {0x8769, 0, 11, 2},
        {0x8825, 0, 0, 16},
        {0xA005, 0, 0, 5},
        {0x0011, 0, 30, 34},
        {0x014A, 8, 0, 38},
        {0x014A, (3u << 16) | 2u, 0, 25}, // only the index half of seq counts
        {0x927C, 0, 1, 11},
        {0x927C, 0, 14, 10},
        {0x927C, 0, 31, 18},
        {0x927C, 0, 29, 8},
        {0x927C, 0, 0, 40},
        {0x927C, 0, 20, 40},
        {0x927C, 0, 34, 40},
        {0x2001, 0, 33, 36},
        {0x2001, 0, 1, 40},
        {0x1234, 0, 0, 40},
    };
    for (const Case& c : cases)
        EXPECT_EQ(exif_resolve_group(c.parent, c.seq, c.maker), c.group)
            << std::hex << c.parent << " seq " << c.seq << " maker " << std::dec << c.maker;

    EXPECT_EQ(exif_group_rules[EXIF_GROUP_RULE_COUNT - 1].group, EXIF_GROUP_UNKNOWN);
    for (std::int32_t i = 0; i + 1 < EXIF_GROUP_RULE_COUNT; ++i)
        EXPECT_NE(exif_group_rules[i].group, EXIF_GROUP_UNKNOWN);
    EXPECT_EQ(exif_group_parent_tag(2), static_cast<std::int16_t>(0x8769));
    EXPECT_EQ(exif_group_parent_tag(0), -1); // low half of the IFD0 marker
    EXPECT_EQ(exif_group_parent_tag(12), -1);
}

TEST(Makers, IdentifiedByExactMakeAndModel)
{
    struct Case {
        const char* make;
        const char* model;
        exif_maker_id id;
    };
    const Case cases[] = {
        {"PENTAX Corporation ", "Optio", 3},
        {"PENTAX Corporation", "Optio", 4},
        {"NIKON", "E5000", 23},
        {"NIKON", "E990", 27},
        {"NIKON CORPORATION", "NIKON D1 ", 24},
        {"NIKON CORPORATION", "NIKON D1", 28},
        {"OLYMPUS OPTICAL CO.,LTD", "C920Z,D450Z", 8},
        {"OLYMPUS OPTICAL CO.,LTD", "C920Z", 12},
        {"OLYMPUS OPTICAL CO.,LTD", "E-10        ", 10},
        {"OLYMPUS CORPORATION    ", "E-1", 11},
        {"CASIO", "QV-8000SX", 14},
        {"CASIO", "QV-3000", 16},
        {"casio", "QV-8000SX", 0},
        {"Minolta Co., Ltd.", "DiMAGE G500", 20},
        {"RICOH      ", "Caplio", 33},
        {"RICOH", "Caplio", 0},
        {"Canon", "", 1},
        {"End of Table Mark", "", 0},
        {"Generic", "NeVer MaTcH", 0},
        {nullptr, "QV-2000UX", 13},
        {nullptr, "Not YeT Determined", 34},
        {nullptr, "", 0}, // no Make: the any-model rows do not claim the note
        {nullptr, "E-1", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(exif_identify_maker(c.make, c.model), c.id)
            << (c.make ? c.make : "(none)") << " / " << c.model;
}

TEST(Makers, TableRowsAndPrefixes)
{
    EXPECT_EQ(exif_makers[EXIF_MAKER_COUNT].id, -1);
    EXPECT_STREQ(exif_makers[EXIF_MAKER_COUNT].make, "End of Table Mark");
    for (std::int32_t i = 0; i < EXIF_MAKER_COUNT; ++i)
        EXPECT_EQ(exif_makers[i].id, i);
    const exif_maker& nikon3 = exif_makers[31];
    ASSERT_EQ(nikon3.prefix_length, 10);
    EXPECT_EQ(std::memcmp(nikon3.prefix, "Nikon\0\2\x10\0\0", 10), 0);
    EXPECT_EQ(nikon3.offset_mode, 3);
    EXPECT_EQ(exif_makers[2].byte_order, 2);
    EXPECT_EQ(exif_makers[6].byte_order, 1);
    EXPECT_EQ(exif_makers[33].prefix[5], 0xAA);
    EXPECT_EQ(exif_makers[20].has_ifd, 0);
}

TEST(DataTypes, NamesSizesAndSafeAccessors)
{
    EXPECT_EQ(exif_type_size(5), 8);
    EXPECT_EQ(exif_type_size(13), 4);
    EXPECT_EQ(exif_type_size(15), 1);
    EXPECT_EQ(exif_type_size(16), 0);
    EXPECT_EQ(exif_type_size(0xFFFF), 0);
    EXPECT_STREQ(exif_type_name(16), "UNSIGNED SHORT or UNSIGNED_LONG");
    EXPECT_STREQ(exif_type_abbrev(16), "USL");
    EXPECT_STREQ(exif_type_name(10), "SIGNED RATIONAL");
    EXPECT_STREQ(exif_type_abbrev(13), "IFD");
    EXPECT_STREQ(exif_type_name(15), "ZERO");
    EXPECT_STREQ(exif_type_abbrev(200), "???");
}

TEST_F(FieldTable, TypeCheck)
{
    auto with_type = [](exif_data_type type, std::int32_t tag = 0x1234) {
        exif_field_def d = exif_field_def_at(0);
        d.data_type = type;
        d.tag = tag;
        return d;
    };
    struct Case {
        exif_data_type row;
        exif_data_type entry;
        bool ok;
    };
    const Case cases[] = {
        {16, 3, true}, {16, 4, true}, {16, 8, false}, {16, 16, false},
        {3, 3, true},  {3, 4, false}, {4, 3, false},
        {1, 2, true},  {2, 1, true},  {7, 1, false}, {1, 7, false},
        {8, 3, true},  {3, 8, false}, {9, 4, true},  {4, 9, false}, {10, 5, true}, {5, 10, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(exif_type_matches(c.entry, with_type(c.row)), c.ok) << c.row << " <- " << c.entry;
    EXPECT_TRUE(exif_type_matches(1, with_type(4, 0x83BB)));
    EXPECT_TRUE(exif_type_matches(1, with_type(3, 0x83BB)));
    EXPECT_TRUE(exif_type_matches(7, with_type(4, 0x83BB)));
    EXPECT_FALSE(exif_type_matches(3, with_type(4, 0x83BB)));
    EXPECT_TRUE(exif_type_matches(1, def_of("iptc-fields")));
}

TEST_F(FieldTable, RowByGroupAndTag)
{
    const std::int32_t tf_width = row_of("tf-width");
    // Group 20 has no rows: the fallback takes the last standard row with the tag.
    EXPECT_EQ(exif_find_field_def(20, 0x0100, false), tf_width);
    EXPECT_EQ(exif_find_field_def(20, 0x0100, true), 0);
    EXPECT_EQ(exif_find_field_def(0, 0x0100, false), row_of("main-width"));
    EXPECT_EQ(exif_find_field_def(3, 0x0100, true), row_of("th-width"));
    EXPECT_EQ(exif_find_field_def(2, 0x9286, true), row_of("comment"));
    EXPECT_EQ(exif_find_field_def(0, 0x9286, true), row_of("comment-old"));
    EXPECT_EQ(exif_find_field_def(2, 0xBEEF, false), 0);
    // A sub-directory pointer in a numbered TIFF group reaches the group-0 row.
    EXPECT_EQ(exif_find_field_def(23, 0x014A, false), row_of("sub-ifd"));
    // Full 32-bit keys: an item never stands in for its array, nor the reverse.
    EXPECT_EQ(exif_find_field_def(11, 0x00010001, true), row_of("cn-macro-mode"));
    EXPECT_EQ(exif_find_field_def(11, 0x00060001, true), 0);
    EXPECT_EQ(exif_find_field_def(11, 0x0001, true), row_of("cn-0001"));
    EXPECT_EQ(exif_find_field_def(17, 0x00020001, true), row_of("mns1-exp-mode"));
    EXPECT_EQ(exif_find_field_def(39, static_cast<std::int32_t>(0xF5010002u), true), row_of("rc-name2"));
    // Neighbouring Nikon tags of unknown meaning each have a name of their own.
    EXPECT_EQ(exif_find_field_def(18, 0x0091, true), row_of("n3-0091"));
    const exif_field_def& n3_0097 = exif_field_def_at(exif_find_field_def(18, 0x0097, true));
    EXPECT_STREQ(n3_0097.nickname, "n3-0097");
    EXPECT_STREQ(n3_0097.description, "Nikon 0x0097");
}

// A nickname is a list column, an SQL column and a template name: two tags under one name give
// two columns of that name with different data. Rows of one tag (its key) may share a name.
TEST_F(FieldTable, ANicknameNamesOneTag)
{
    // Both Pentax digital-zoom tags (0x000A, 0x001E) hold one setting: one column.
    const std::set<std::string> one_value_two_tags = {"px-zoom"};
    std::map<std::string, std::int32_t> tag_of; // names are matched whatever their case
    const auto rows = exif_field_defs();
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        std::string name = rows[i].nickname;
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        const auto [first, added] = tag_of.emplace(name, rows[i].tag);
        if (!added && first->second != rows[i].tag && !one_value_two_tags.contains(first->first))
            ADD_FAILURE() << first->first << " names tags 0x" << std::hex << first->second << " and 0x" << rows[i].tag;
    }
}

// The indexed lookup against its definition, a scan of the table in order: every tag of the
// table and some that are not there, in every group and both modes.
TEST_F(FieldTable, RowLookupAgreesWithATableScan)
{
    const auto rows = exif_field_defs();
    // A maker-note group falls back on its own maker's rows (0x0E00 on the Pentax Print Image
    // Matching row when the maker has no row of it), GPS on nothing, every other group on the
    // standard rows of the TIFF-form directories.
    const std::int32_t print_im = row_of("px-print-im");
    const auto may_stand_in = [](std::int32_t group, std::int32_t row_group) {
        if (exif_group_family(group) != 0)
            return exif_group_family(row_group) == exif_group_family(group);
        if (group == EXIF_GROUP_GPS)
            return false;
        return row_group == 0 || row_group == 2 || row_group == 3 || row_group == 5 || row_group == 19;
    };
    const auto scan = [&rows, &may_stand_in, print_im](std::int32_t group, std::int32_t tag, bool strict) {
        std::int32_t last_with_tag = 0;
        for (std::size_t i = 0; i < rows.size() && rows[i].tag != -1; ++i) {
            if (rows[i].tag != tag)
                continue;
            if (rows[i].group == group)
                return static_cast<std::int32_t>(i);
            if (may_stand_in(group, rows[i].group))
                last_with_tag = static_cast<std::int32_t>(i);
        }
        if (strict)
            return 0;
        return tag == 0x0E00 && exif_group_family(group) != 0 ? print_im : last_with_tag;
    };
    std::set<std::int32_t> tags = {0, 1, 0xBEEF, 0x7FFFFFFF, -2};
    for (std::size_t i = 0; i < rows.size() && rows[i].tag != -1; ++i) {
        tags.insert(rows[i].tag);
        tags.insert(rows[i].tag + 1);
    }
    int compared = 0;
    for (const std::int32_t tag : tags) {
        for (std::int32_t group = -1; group <= EXIF_GROUP_COUNT; ++group) {
            for (const bool strict : {false, true}) {
                ASSERT_EQ(exif_find_field_def(group, tag, strict), scan(group, tag, strict))
                    << "group " << group << " tag 0x" << std::hex << tag << (strict ? " strict" : "");
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 10000);
}

TEST_F(FieldTable, RowByNickname)
{
    EXPECT_EQ(exif_find_field_by_name("DATE-TAKEN"), row_of("date-taken"));
    EXPECT_EQ(exif_find_field_by_name("date"), -1);
    EXPECT_EQ(exif_find_field_by_name("exif-offset"), -1);
    EXPECT_EQ(exif_find_field_by_name(""), -1);
    EXPECT_EQ(exif_find_field_by_name(nullptr), -1);

    std::vector<std::string> dates;
    for (std::int32_t r = exif_find_field_by_name("date*"); r >= 0; r = exif_find_field_by_name_from("date*", r + 1))
        dates.emplace_back(exif_field_def_at(r).nickname);
    EXPECT_EQ(dates, (std::vector<std::string>{"date-mod", "date-taken", "date-digi"}));
    EXPECT_EQ(exif_find_field_by_name("DATE-T*"), row_of("date-taken"));
    EXPECT_EQ(exif_find_field_by_name("Make"), row_of("make"));

    std::vector<std::int32_t> zooms;
    for (std::int32_t r = exif_find_field_by_name("px-zoom"); r >= 0; r = exif_find_field_by_name_from("px-zoom", r + 1))
        zooms.push_back(exif_field_def_at(r).tag);
    EXPECT_EQ(zooms, (std::vector<std::int32_t>{0x000A, 0x001E}));

    int visible = 0;
    for (std::int32_t r = exif_find_field_by_name("*"); r >= 0; r = exif_find_field_by_name_from("*", r + 1))
        ++visible;
    EXPECT_EQ(visible, exif_field_def_count() - 6);
    EXPECT_EQ(exif_find_field_by_name_from("make", exif_field_def_count()), -1);
    EXPECT_EQ(exif_find_field_by_name_from("make", 5000), -1);
}

TEST_F(FieldTable, PositionsAreWritableAndRestorable)
{
    const std::int32_t make = row_of("make");
    EXPECT_EQ(exif_field_position(make), -1);
    exif_set_field_position(make, 7);
    EXPECT_EQ(exif_field_position(make), 7);
    EXPECT_EQ(exif_field_def_at(make).position, -1);
    exif_reset_field_positions();
    EXPECT_EQ(exif_field_position(make), -1);
    EXPECT_EQ(exif_field_position(row_of("flash")), 10);
    EXPECT_EQ(exif_field_position(-3), -1);
}

TEST(ValueLists, CasioFlashModeDependsOnTheModel)
{
    const exif_value_list list = def_of("cs-flash-mode").values;
    const char* text = nullptr;
    ASSERT_TRUE(exif_name_from_value(list, 14, 4, &text));
    EXPECT_STREQ(text, "Off");
    ASSERT_TRUE(exif_name_from_value(list, 13, 4, &text));
    EXPECT_STREQ(text, "Red Eye Reduction");
    ASSERT_TRUE(exif_name_from_value(list, 15, 5, &text));
    EXPECT_STREQ(text, "Red Eye Reduction");
    EXPECT_FALSE(exif_name_from_value(list, 0, 4, &text));
    ASSERT_TRUE(exif_name_from_value(list, 16, 1, &text));
    EXPECT_STREQ(text, "Auto");
    // Query maker 34 sees the rows of every maker; the first wins.
    ASSERT_TRUE(exif_name_from_value(list, 34, 4, &text));
    EXPECT_STREQ(text, "Red Eye Reduction");
}

TEST(ValueLists, TellingRowsOfCasioAndMinolta)
{
    const exif_value_list rec = def_of("cs-rec-mode").values;
    const char* text = nullptr;
    struct Case {
        exif_maker_id maker;
        std::int32_t value;
        const char* text;
    };
    const Case cases[] = {{13, 2, "Panorama"},   {13, 3, "Night Scene"}, {13, 4, "Portrait"},
                          {13, 5, "Landscape"},  {14, 7, "Panorama"},    {14, 10, "Night Scene"},
                          {14, 15, "Portrait"},  {14, 16, "Landscape"},  {13, 1, "Single Shutter"},
                          {0, 1, "Single Shutter"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(exif_name_from_value(rec, c.maker, c.value, &text)) << c.maker << "/" << c.value;
        EXPECT_STREQ(text, c.text);
    }
    EXPECT_FALSE(exif_name_from_value(rec, 14, 2, &text));

    const exif_value_list dim = def_of("mns1-image-dim").values;
    ASSERT_TRUE(exif_name_from_value(dim, 18, 0, &text));
    EXPECT_STREQ(text, "2048x1536");
    ASSERT_TRUE(exif_name_from_value(dim, 22, 0, &text));
    EXPECT_STREQ(text, "2560x1920");
    EXPECT_EQ(def_of("mns2-image-dim").values.names, dim.names);
}

TEST(ValueLists, ByteListsAndTheFormGuard)
{
    const exif_value_list lat = def_of("gps-lat-ref").values;
    const std::uint8_t north[] = {'N', 0};
    const std::uint8_t north_short[] = {'N'};
    const char* text = nullptr;
    ASSERT_TRUE(exif_name_from_bytes(lat, 0, north, 2, &text));
    EXPECT_STREQ(text, "North");
    EXPECT_FALSE(exif_name_from_bytes(lat, 0, north_short, 1, &text));
    EXPECT_EQ(def_of("gps-dest-lat-ref").values.bytes, lat.bytes);
    // A list of the other form finds nothing.
    EXPECT_FALSE(exif_name_from_value(lat, 0, 'N', &text));
    EXPECT_FALSE(exif_name_from_bytes(def_of("orient").values, 0, north, 2, &text));
    EXPECT_FALSE(exif_name_from_value(exif_value_list{}, 0, 1, &text));

    const std::uint8_t* bytes = nullptr;
    std::int32_t length = 0;
    ASSERT_TRUE(exif_bytes_from_name(lat, 0, "south", &bytes, &length));
    EXPECT_EQ(length, 2);
    EXPECT_EQ(bytes[0], 'S');
    std::int32_t value = 0;
    EXPECT_FALSE(exif_value_from_name(lat, 0, "south", &value));
}

TEST(ValueLists, NameToValueAcceptsNicknameAbbreviationOrDescription)
{
    const exif_value_list list = def_of("res-unit").values;
    std::int32_t value = 0;
    ASSERT_TRUE(exif_value_from_name(list, 0, "INCH", &value));
    EXPECT_EQ(value, 2);
    ASSERT_TRUE(exif_value_from_name(list, 0, "cm", &value));
    EXPECT_EQ(value, 3);
    ASSERT_TRUE(exif_value_from_name(list, 0, "centimetre", &value));
    EXPECT_EQ(value, 3);
    EXPECT_FALSE(exif_value_from_name(list, 0, "furlong", &value));

    const exif_value_list casio = def_of("cs-flash-mode").values;
    ASSERT_TRUE(exif_value_from_name(casio, 14, "off", &value));
    EXPECT_EQ(value, 4);
    ASSERT_TRUE(exif_value_from_name(casio, 13, "off", &value));
    EXPECT_EQ(value, 3);
    EXPECT_FALSE(exif_value_from_name(casio, 0, "off", &value));
}

TEST(ValueLists, SharedListsAreShared)
{
    const std::vector<std::pair<const char*, const char*>> pairs = {
        {"main-comp", "th-comp"},          {"main-comp", "tf-comp"},       {"orient", "tf-orient"},
        {"mns1-flash-mode", "mns2-flash-mode"}, {"ol-jpg-qual", "olc2500l-jpg-qual"},
        {"gps-mov-dir-ref", "gps-dest-bear-ref"}, {"gps-long-ref", "gps-dest-long-ref"},
    };
    for (const auto& [a, b] : pairs) {
        EXPECT_EQ(def_of(a).values.names, def_of(b).values.names) << a << " " << b;
        EXPECT_EQ(def_of(a).values.bytes, def_of(b).values.bytes) << a << " " << b;
    }
}

TEST(EntryLookups, FindDecodedFieldsByRowAndTag)
{
    static exif_image image;
    ASSERT_EQ(exif_reset_image(image, "d", "f.jpg"), EXIF_OK);
    const std::uint8_t raw[4] = {};
    exif_add_field(image, 0, 0, 0, 0x010F, row_of("make"), "Make", "Canon", 100, 2, 6, raw);
    exif_add_field(image, 2, 1, 0, 0x829A, row_of("exp-time"), "Exposure Time", "1/60", 240, 5, 1, raw);
    EXPECT_EQ(exif_find_entry_for_def(image, row_of("exp-time")), 1);
    EXPECT_EQ(exif_find_entry_for_def(image, row_of("th-make")), -1);
    EXPECT_EQ(exif_find_entry_for_def(image, -1), -1);
    EXPECT_EQ(exif_entry_value_offset(image, 2, 0x829A), 240);
    EXPECT_EQ(exif_entry_value_offset(image, 3, 0x829A), -1);
    EXPECT_EQ(exif_entry_value_offset_by_tag(image, 0x010F), 100);
    EXPECT_EQ(exif_entry_value_offset_by_tag(image, 0x0110), -1);
}

TEST(ValueLists, TotalsOfTheDistinctLists)
{
    std::set<const exif_value_name*> scalar;
    std::set<const exif_value_bytes*> bytes;
    const auto rows = exif_field_defs();
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        if (rows[i].values.names != nullptr)
            scalar.insert(rows[i].values.names);
        if (rows[i].values.bytes != nullptr)
            bytes.insert(rows[i].values.bytes);
    }
    int scalar_rows = 0, byte_rows = 0;
    for (const exif_value_name* l : scalar)
        scalar_rows += exif_value_list_length(l);
    for (const exif_value_bytes* l : bytes)
        byte_rows += exif_value_list_length(l);
    EXPECT_EQ(scalar.size(), 143u);
    EXPECT_EQ(scalar_rows, 696);
    EXPECT_EQ(bytes.size(), 11u);
    EXPECT_EQ(byte_rows, 148);
    EXPECT_EQ(exif_value_list_length(def_of("px-lens-id").values), 94);
}

TEST(ValueLists, NamesAreUnambiguousWithinAList)
{
    // The encoders take the first row whose nickname or abbreviation matches, so no two rows
    // of one maker key may share either.
    auto lower = [](const char* s) {
        std::string out(s);
        for (char& c : out)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return out;
    };
    std::set<const void*> seen;
    const auto rows = exif_field_defs();
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        const exif_value_list list = rows[i].values;
        std::set<std::pair<std::int32_t, std::string>> names;
        if (list.names != nullptr && seen.insert(list.names).second) {
            for (const exif_value_name* v = list.names; v->nickname != nullptr; ++v) {
                EXPECT_TRUE(names.insert({v->maker, "n:" + lower(v->nickname)}).second) << v->nickname;
                EXPECT_TRUE(names.insert({v->maker, "a:" + lower(v->abbrev)}).second) << v->abbrev;
            }
        }
        if (list.bytes != nullptr && seen.insert(list.bytes).second) {
            for (const exif_value_bytes* v = list.bytes; v->nickname != nullptr; ++v) {
                EXPECT_TRUE(names.insert({v->maker, "n:" + lower(v->nickname)}).second) << v->nickname;
                EXPECT_TRUE(names.insert({v->maker, "a:" + lower(v->abbrev)}).second) << v->abbrev;
            }
        }
    }
}
