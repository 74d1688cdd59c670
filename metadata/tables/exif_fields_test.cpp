/*
 * Checks the field table and the lookups built on it: rows taken from per-group arrays behind an
 * unknown row at index 0 and closed by an end-table row, the column rules each row keeps, the
 * group resolver, maker identification, data type names and matching, value lists in scalar and
 * byte form, and entry lookups in a decoded image. Lookups by group and tag return a row index,
 * with 0 as the unknown row; name lookups return -1 on a miss. List positions are state that
 * outlives a test, so the FieldTable fixture resets them before and after each one.
 */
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
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Stops before the last row, the end-table row, and returns the first row with exactly this
// nickname (case counts), or -1.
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
    // A nickname not found records a failure but still yields row 0, the unknown row, so the
    // caller's checks run on and fail rather than indexing with -1.
    const std::int32_t row = row_of(nickname);
    EXPECT_GE(row, 0) << nickname;
    return exif_field_def_at(row < 0 ? 0 : row);
}

// A row as the rule tests name it: index, tag, group and nickname.
std::string row_name(std::size_t row)
{
    // Array items print with their item number above the low 16 bits, e.g. crw-focus-lower as tag
    // 0xf02ac.
    const exif_field_def& d = exif_field_defs()[row];
    std::ostringstream text;
    text << "row " << row << " (tag 0x" << std::hex << static_cast<std::uint32_t>(d.tag) << std::dec << ", group "
         << d.group << ", " << (d.nickname != nullptr ? d.nickname : "no nickname") << ")";
    return text.str();
}

// The groups of the standard TIFF-form directories: IFD0, the EXIF, IFD1, interoperability and
// TIFF image directories.
bool is_standard_group(exif_group group)
{
    // Both this helper and the standard-directory rules of ColumnsOfEveryRowAgree rest on these
    // five groups; GPS is not among them.
    return group == EXIF_GROUP_CAMERA || group == EXIF_GROUP_IMAGE || group == EXIF_GROUP_THUMBNAIL ||
           group == EXIF_GROUP_INTEROP || group == EXIF_GROUP_TIFF_IMAGE;
}

// The tags whose entries point to a directory that the resolver gives a group; the maker note
// is listed as a field, and the start markers are no tags.
std::set<std::int32_t> directory_pointer_tags()
{
    // The rules end at the first rule of group EXIF_GROUP_UNKNOWN; a set is used because one
    // parent tag can head several rules, as 0x014A does with different seq values in
    // ResolverRules.
    std::set<std::int32_t> tags;
    for (const exif_group_rule* r = exif_group_rules; r->group != EXIF_GROUP_UNKNOWN; ++r)
        if (r->parent_tag >= 0 && r->parent_tag <= 0xFFFF && r->parent_tag != 0x927C)
            tags.insert(r->parent_tag);
    return tags;
}

class FieldTable : public ::testing::Test {
protected:
    // exif_set_field_position changes state that outlives a test, so positions are restored on
    // both sides of each test.
    void SetUp() override { exif_reset_field_positions(); }
    void TearDown() override { exif_reset_field_positions(); }
};

} // namespace

// The table is its group arrays joined in order, each array one whole group: the lookups stop at
// the count and the Canon Raw reader walks its group's rows as one run.
TEST_F(FieldTable, EachGroupArrayHoldsOneWholeGroupInTableOrder)
{
    // Walks the arrays and the table side by side; row counts the table rows matched so far.
    const auto rows = exif_field_defs();
    const auto arrays = exif_row_arrays();
    std::map<exif_group, std::size_t> array_of_group;
    std::size_t row = 0;
    for (std::size_t a = 0; a < arrays.size(); ++a) {
        ASSERT_FALSE(arrays[a].empty()) << "group array " << a << " is empty";
        const exif_group group = arrays[a].front().group;
        // emplace keeps the first array seen for a group, so a group met again reports both array
        // indexes.
        if (const auto [first, added] = array_of_group.emplace(group, a); !added)
            ADD_FAILURE() << row_name(row) << ": group " << group << " has rows in arrays " << first->second << " and "
                          << a << ": the rows of a group stand together in one array";
        for (const exif_field_def& d : arrays[a]) {
            // row + 1 keeps the arrays from running into the end-table row, which belongs to no
            // array.
            ASSERT_LT(row + 1, rows.size()) << "the table ends before the rows of group array " << a;
            // Nicknames are compared as pointers: the table must hold the arrays' own strings, not
            // copies of them.
            EXPECT_TRUE(rows[row].tag == d.tag && rows[row].nickname == d.nickname)
                << row_name(row) << ": the table differs from its group arrays";
            if (d.group != group)
                ADD_FAILURE() << row_name(row) << ": in the array of group " << group
                              << ": an array holds the rows of one group";
            ++row;
        }
    }
    EXPECT_EQ(row, static_cast<std::size_t>(exif_field_def_count())) << "the row count is the rows of the arrays";
    // The table is the counted rows plus the end-table row, and the lookups stop at the count.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(exif_field_def_count() + 1));

    const exif_field_def& end = rows.back();
    EXPECT_EQ(end.tag, -1);
    EXPECT_STREQ(end.nickname, "end-table");
    EXPECT_STREQ(end.description, "**** End of of Table ****");

    // Row 0 is the unknown row that strict lookups return on a miss; group 40 is the group titled
    // "Unknown  " in TitlesAreStoredWithTheirBlanks.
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
TEST_F(FieldTable, LookupsReachTheLastRowOfTheLastArray)
{
    // The last row of the last array must be the table's last counted row, at index count - 1.
    const exif_field_def& last_def = exif_row_arrays().back().back();
    const std::int32_t last = exif_field_def_count() - 1;
    EXPECT_STREQ(exif_field_def_at(last).nickname, last_def.nickname);
    // Name lookups skip hidden rows (RowByNickname finds no exif-offset), so only a visible last
    // row can be found by name.
    if (!last_def.hidden) {
        EXPECT_EQ(exif_find_field_by_name_from(last_def.nickname, last), last);
    }
    EXPECT_EQ(exif_find_field_def(last_def.group, last_def.tag, true), last);
    // A one-entry image whose only entry carries the last row's group and tag must give entry 0.
    auto image = std::make_unique<exif_image>();
    image->field_count = 1;
    image->fields[0].group = last_def.group;
    image->fields[0].tag = last_def.tag;
    EXPECT_EQ(exif_find_entry_for_def(*image, last), 0);
}

// What the walker, the lister, the SQL writer and the encoders make of a row's columns: each
// rule holds for every row, and a failure names the row and the rule.
TEST_F(FieldTable, ColumnsOfEveryRowAgree)
{
    // Gathers hidden-row tags and list columns over all rows for the two whole-table checks after
    // the loop.
    const auto rows = exif_field_defs();
    const std::set<std::int32_t> pointers = directory_pointer_tags();
    std::set<std::int32_t> pointers_with_rows;
    std::set<std::int32_t> columns;
    const auto broken = [](std::size_t row, const std::string& rule) {
        ADD_FAILURE() << row_name(row) << ": " << rule;
    };
    // i + 1 leaves out the end-table row, as in every rule loop of this file.
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        const exif_field_def& d = rows[i];
        // 21 is the longest a nickname may be; mns1-embedded-profile sits exactly at it.
        if (d.nickname == nullptr || d.nickname[0] == '\0' || std::strlen(d.nickname) > 21)
            broken(i, "a nickname has 1 to 21 characters");
        if (d.description == nullptr || std::strlen(d.description) > 27)
            broken(i, "a description has at most 27 characters");
        // TIFF types 1 to 10, or 16, which TypeCheck shows accepts either a SHORT or a LONG entry.
        if (!((d.data_type >= EXIF_TYPE_BYTE && d.data_type <= EXIF_TYPE_SRATIONAL) ||
              d.data_type == EXIF_TYPE_SHORT_OR_LONG))
            broken(i, "the type is a TIFF type 1-10 or 16 (short or long)");
        if (d.hidden) {
            // The walker opens a directory behind a hidden row; the resolver names its group.
            if (!pointers.contains(d.tag))
                broken(i, "a hidden row points to a directory: its tag is a parent tag of the group resolver");
            pointers_with_rows.insert(d.tag);
            if (!d.values.empty() || d.position >= 0)
                broken(i, "a hidden row has no value list and no list column");
        }
        // A date text "YYYY:MM:DD HH:MM:SS" has 19 characters, 20 with its terminating zero, hence
        // count 20; count 0 takes any length.
        if (d.is_date && (d.data_type != EXIF_TYPE_STRING || (d.count != 0 && d.count != 20) || !d.values.empty()))
            broken(i, "a date row holds text \"YYYY:MM:DD HH:MM:SS\" (count 20 or any) and no value list");
        // In SQL only a plain number goes bare: a text such as "007", a named code or a quotient
        // would otherwise read back as a number in one row and as text in the next.
        const bool text_like = d.data_type == EXIF_TYPE_STRING || d.data_type == EXIF_TYPE_UNDEFINED ||
                               d.data_type == EXIF_TYPE_RATIONAL || d.data_type == EXIF_TYPE_SRATIONAL;
        if ((text_like || !d.values.empty()) && !d.sql_quote)
            broken(i, "text, undefined, rational and value-list rows carry the SQL quote flag");
        // The unknown row is exempt: it is marked common, yet its group is 40.
        if (d.common && !is_standard_group(d.group) && i != EXIF_FIELD_UNKNOWN_ROW)
            broken(i, "\"exif-common\" rows belong to the standard directories");
        if (d.standard != 'S' && d.standard != '-')
            broken(i, "the standard attribute is 'S' or '-'");
        if (d.standard == 'S' && !is_standard_group(d.group) && d.group != EXIF_GROUP_GPS)
            broken(i, "a standard field ('S') belongs to a standard directory or GPS");
        // The encoders write TIFF entries: Canon Raw records, RMETA fields and unknown tags are none.
        if (d.editable && (d.group == EXIF_GROUP_CANON_RAW || d.group == EXIF_GROUP_RICOH_CUSTOM ||
                           d.group == EXIF_GROUP_UNKNOWN))
            broken(i, "rows of Canon Raw, Ricoh custom fields and the unknown row are not editable");
        // -2 marks a row never listed (the settings-array rows checked below), -1 a row outside
        // the default list such as make, and 0-499 a default list column.
        if (d.position < -2 || d.position > 499)
            broken(i, "the list column is -2, -1 or 0-499");
        if (d.position >= 0)
            columns.insert(d.position);
        // An item of a settings array (item << 16 | tag) is listed; its array row never is.
        const auto item = static_cast<std::uint32_t>(d.tag) >> 16;
        // Canon Raw and Ricoh custom rows use their high bits otherwise (rc-value3 is 0xF5020003)
        // and are not array items.
        if (item != 0 && d.group != EXIF_GROUP_CANON_RAW && d.group != EXIF_GROUP_RICOH_CUSTOM) {
            const std::int32_t array = exif_find_field_def(d.group, d.tag & 0xFFFF, true);
            // The array row must stand at a lower index than its item; one found later fails the
            // order rule.
            if (array == EXIF_FIELD_UNKNOWN_ROW || static_cast<std::size_t>(array) > i)
                broken(i, "an array item follows the row of its array in its group");
            else if (exif_field_def_at(array).position != -2)
                broken(static_cast<std::size_t>(array), "the row of a settings array is never listable (-2)");
        }
    }
    // The reverse of the hidden-row rule: each pointer tag the resolver knows must be opened by at
    // least one hidden row.
    for (const std::int32_t tag : pointers)
        EXPECT_TRUE(pointers_with_rows.contains(tag))
            << "tag 0x" << std::hex << tag << ": a directory the resolver names is opened by a hidden row";
    // The default list has no gap.
    for (std::int32_t column = 0; !columns.empty() && column <= *columns.rbegin(); ++column)
        EXPECT_TRUE(columns.contains(column)) << "no row takes list column " << column;
}

TEST_F(FieldTable, TellingRowsHoldTheirFixedColumns)
{
    // The hidden-row rule makes each of these tags a directory pointer, so its row must be hidden.
    for (const char* nick : {"sub-ifd", "exif-offset", "gps-offset", "inter-offset", "n3-thumb-offset", "ro-2001"})
        EXPECT_TRUE(def_of(nick).hidden) << nick;
    for (const char* nick : {"date-mod", "spec-sens", "date-taken", "date-digi", "th-date-mod", "tf-date-mod"})
        EXPECT_TRUE(def_of(nick).is_date) << nick;

    // date-taken and spec-sens both take column 4, so one column number can belong to two rows.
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
        // Type 3 is the TIFF SHORT; count 0 accepts any number of words.
        EXPECT_EQ(def_of(nick).data_type, 3) << nick;
        EXPECT_EQ(def_of(nick).count, 0) << nick;
        EXPECT_TRUE(def_of(nick).values.empty()) << nick;
    }
    for (const char* nick : {"mn-settings1", "mn-settings2"}) {
        // Type 7 is the TIFF UNDEFINED type, read as raw bytes.
        EXPECT_EQ(def_of(nick).data_type, 7) << nick;
        EXPECT_EQ(def_of(nick).count, 0) << nick;
    }
    EXPECT_EQ(def_of("iptc-fields").data_type, 4);
    // The photoshop row accepts an entry of type 1 (BYTE).
    EXPECT_TRUE(exif_type_matches(1, def_of("photoshop")));

    const exif_field_def& crw = def_of("crw-focus-lower");
    EXPECT_EQ(crw.tag, 0xF02AC); // the lower distance is the later of the two shot-info words
    EXPECT_STREQ(crw.description, "Focus Distance Lower (m)");
    EXPECT_EQ(crw.data_type, 8);
    EXPECT_EQ(crw.count, 1);
    EXPECT_STREQ(def_of("rc-value3").description, "Custom Field 3 Value");
    // The Ricoh custom tag keeps all 32 bits; the cast compares it unsigned, since the signed
    // field holds it as a negative number.
    EXPECT_EQ(static_cast<std::uint32_t>(def_of("rc-value3").tag), 0xF5020003u);

    // Help texts are checked character for character, including the embedded newline and indent of
    // the longitude help.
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
    // A plain length check: this nickname is exactly the 21-character limit that
    // ColumnsOfEveryRowAgree enforces.
    EXPECT_EQ(std::strlen("mns1-embedded-profile"), 21u);
    // row_of matches case exactly, so this finds the row only under its mixed-case spelling.
    EXPECT_GE(row_of("mns1-flashFired"), 0);
}

TEST_F(FieldTable, ListFormsFollowTheRowCount)
{
    const auto rows = exif_field_defs();
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        const exif_field_def& d = rows[i];
        if (d.values.empty())
            continue;
        // A quotient has no single code to look up, so rational rows carry no list.
        if (d.data_type == EXIF_TYPE_RATIONAL || d.data_type == EXIF_TYPE_SRATIONAL)
            ADD_FAILURE() << row_name(i) << ": a rational row has no value list";
        // Any count (cameras differ) names single values from a scalar list.
        if ((d.count == 1 || d.count == 0) && d.values.names == nullptr)
            ADD_FAILURE() << row_name(i) << ": a row of one value (or any count) needs a scalar list";
        // A byte list names a whole multi-value field: gps-lat-ref matches the two bytes 'N', 0 as
        // North.
        if (d.count > 1 && d.values.bytes == nullptr)
            ADD_FAILURE() << row_name(i) << ": a row of several values needs a byte list";
    }
}

namespace {

// The lowest and highest code an entry of the type can give the lookup: a byte or a 16-bit
// word, read signed or unsigned; 32-bit values may be any.
std::pair<std::int64_t, std::int64_t> code_range(exif_data_type type)
{
    // Example: a SHORT row's list may hold 65535 or -32768 but not 70000; text and undefined types
    // are read a byte at a time and share the byte range. Any other type gives the full 32-bit
    // range, which no stored code can leave.
    switch (type) {
    case EXIF_TYPE_BYTE:
    case EXIF_TYPE_STRING:
    case EXIF_TYPE_SBYTE:
    case EXIF_TYPE_UNDEFINED:
        return {-128, 255};
    case EXIF_TYPE_SHORT:
    case EXIF_TYPE_SSHORT:
        return {-32768, 65535};
    default:
        return {INT32_MIN, INT32_MAX};
    }
}

// One value row of a list as the rule tests name it: position, maker key, code, description.
std::string code_text(const exif_value_name& v) { return std::to_string(v.value); }
// Prints up to four bytes in hex, with the length clamped to 0-4 so it never reads outside the
// array; 'N', 0 prints as "4e 0".
std::string code_text(const exif_value_bytes& v)
{
    std::ostringstream text;
    text << std::hex;
    for (std::int32_t k = 0; k < std::clamp(v.length, 0, 4); ++k)
        text << (k > 0 ? " " : "") << static_cast<unsigned>(v.bytes[k]);
    return text.str();
}

// The value row's position is its distance from the list's first row.
template <typename Value>
std::string value_name(const Value* list, const Value* v)
{
    std::ostringstream text;
    text << "value row " << (v - list) << " (maker " << v->maker << ", code " << code_text(*v) << ", "
         << (v->description != nullptr ? v->description : "no description") << ")";
    return text.str();
}

// The rules every value list keeps, for the row that names it; a failure names the row, the
// value row and the rule.
template <typename Value, typename Code>
void check_value_list(std::size_t row, const Value* list, Code code_of)
{
    // Codes are kept per maker key, with the code type taken from code_of: an int for scalar
    // lists, a byte string for byte lists.
    const exif_field_def& d = exif_field_defs()[row];
    bool generic_seen = false;
    std::set<std::pair<std::int32_t, decltype(code_of(*list))>> codes;
    for (const Value* v = list; v->nickname != nullptr; ++v) {
        const auto broken = [&](const char* rule) {
            ADD_FAILURE() << row_name(row) << ": " << value_name(list, v) << ": " << rule;
        };
        if (v->description == nullptr || v->abbrev == nullptr)
            broken("a value row has a description, a nickname and an abbreviation");
        if (v->maker == exif_tables::ALL_MAKERS) {
            generic_seen = true;
        } else {
            // A key is the maker id the walker gives the notes of this row's group.
            if (exif_resolve_group(0x927C, 0, v->maker) != d.group)
                broken("a keyed value row names a maker whose note is of the row's group");
            // Once an ALL_MAKERS row has been seen, any keyed row after it fails, since lookups
            // take the first match.
            if (generic_seen)
                broken("keyed value rows stand before the rows for all makers (ALL_MAKERS): the first match wins");
        }
        // insert fails on a repeated (maker, code) pair; a generic row and a keyed row may still
        // share a code.
        if (!codes.insert({v->maker, code_of(*v)}).second)
            broken("a code stands once in a list for one maker key: the later row is never reached");
    }
}

} // namespace

TEST_F(FieldTable, ValueListsKeepTheirRules)
{
    const auto rows = exif_field_defs();
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        const exif_field_def& d = rows[i];
        if (const exif_value_name* list = d.values.names) {
            check_value_list(i, list, [](const exif_value_name& v) { return v.value; });
            // Each scalar code must fit what an entry of the row's type can hold; see code_range.
            const auto [low, high] = code_range(d.data_type);
            for (const exif_value_name* v = list; v->nickname != nullptr; ++v)
                if (v->value < low || v->value > high)
                    ADD_FAILURE() << row_name(i) << ": " << value_name(list, v)
                                  << ": the code does not fit the row's type (" << exif_type_name(d.data_type) << ")";
        }
        if (const exif_value_bytes* list = d.values.bytes) {
            // The byte code is the string of its first length bytes, clamped to 0-4 as in
            // code_text.
            check_value_list(i, list, [](const exif_value_bytes& v) {
                return std::string(reinterpret_cast<const char*>(v.bytes),
                                   static_cast<std::size_t>(std::clamp(v.length, 0, 4)));
            });
            // A byte string's length must equal the row's count: gps-lat-ref's 'N', 0 is two
            // bytes, and a lone 'N' is not matched.
            for (const exif_value_bytes* v = list; v->nickname != nullptr; ++v)
                if (v->length != d.count)
                    ADD_FAILURE() << row_name(i) << ": " << value_name(list, v)
                                  << ": a byte string is as long as the row's count";
        }
    }
}

TEST(FieldGroups, TitlesAreStoredWithTheirBlanks)
{
    // Titles keep their trailing blanks, and each comparison includes them.
    EXPECT_STREQ(exif_group_names[0], "Camera   ");
    EXPECT_STREQ(exif_group_names[2], "Image    ");
    EXPECT_STREQ(exif_group_names[3], "Thumbnail");
    EXPECT_STREQ(exif_group_names[5], "InterOp  ");
    EXPECT_STREQ(exif_group_names[19], "TIFF Image ");
    EXPECT_STREQ(exif_group_names[20], "TIFF Image 1");
    EXPECT_STREQ(exif_group_names[40], "Unknown  ");
    // exif_group_name guards its index: 41 and -1 lie outside the table and come back as the
    // unknown title, while exif_group_names is indexed directly.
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
    // Under the IFD0 marker the seq picks the group (0 gives 0, 1 gives 3, 3 gives 22, 4 gives 40)
    // whatever the maker; under 0x927C the maker decides, and makers 0, 20 and 34 get group 40.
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

    // The rules end with one EXIF_GROUP_UNKNOWN rule and no earlier rule uses that group, which
    // lets directory_pointer_tags stop there.
    EXPECT_EQ(exif_group_rules[EXIF_GROUP_RULE_COUNT - 1].group, EXIF_GROUP_UNKNOWN);
    for (std::int32_t i = 0; i + 1 < EXIF_GROUP_RULE_COUNT; ++i)
        EXPECT_NE(exif_group_rules[i].group, EXIF_GROUP_UNKNOWN);
    EXPECT_EQ(exif_group_parent_tag(2), static_cast<std::int16_t>(0x8769));
    EXPECT_EQ(exif_group_parent_tag(0), -1); // low half of the IFD0 marker
    // Group 12 has no parent tag and gives -1.
    EXPECT_EQ(exif_group_parent_tag(12), -1);
}

TEST(Makers, IdentifiedByExactMakeAndModel)
{
    struct Case {
        const char* make;
        const char* model;
        exif_maker_id id;
    };
    // Make and model match exactly, trailing blanks and case included: "PENTAX Corporation " is
    // maker 3 and without the blank 4, while "casio" is none. A null Make matches only rows keyed
    // by model alone; make Canon with an empty model gives 1.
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
    // The maker table is indexed by id: each counted row's id equals its index, and one end row
    // with id -1 follows them.
    EXPECT_EQ(exif_makers[EXIF_MAKER_COUNT].id, -1);
    EXPECT_STREQ(exif_makers[EXIF_MAKER_COUNT].make, "End of Table Mark");
    for (std::int32_t i = 0; i < EXIF_MAKER_COUNT; ++i)
        EXPECT_EQ(exif_makers[i].id, i);
    const exif_maker& nikon3 = exif_makers[31];
    ASSERT_EQ(nikon3.prefix_length, 10);
    // memcmp over all 10 bytes checks past the embedded zero bytes, where a string compare would
    // stop.
    EXPECT_EQ(std::memcmp(nikon3.prefix, "Nikon\0\2\x10\0\0", 10), 0);
    EXPECT_EQ(nikon3.offset_mode, 3);
    EXPECT_EQ(exif_makers[2].byte_order, 2);
    EXPECT_EQ(exif_makers[6].byte_order, 1);
    EXPECT_EQ(exif_makers[33].prefix[5], 0xAA);
    EXPECT_EQ(exif_makers[20].has_ifd, 0);
}

TEST(DataTypes, NamesSizesAndSafeAccessors)
{
    // A RATIONAL takes 8 bytes; type 16 has no fixed size, since the entry is either a SHORT or a
    // LONG, and an unknown type also gives 0.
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
    // A copy of row 0 with only type and tag changed, so each case tests the type rule alone.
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
    // Row type 16 takes a SHORT or a LONG entry but not 16 itself; BYTE and ASCII (1, 2) swap both
    // ways; a signed row takes the unsigned entry of its width (8 from 3, 9 from 4, 10 from 5),
    // but an unsigned row never takes the signed one.
    const Case cases[] = {
        {16, 3, true}, {16, 4, true}, {16, 8, false}, {16, 16, false},
        {3, 3, true},  {3, 4, false}, {4, 3, false},
        {1, 2, true},  {2, 1, true},  {7, 1, false}, {1, 7, false},
        {8, 3, true},  {3, 8, false}, {9, 4, true},  {4, 9, false}, {10, 5, true}, {5, 10, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(exif_type_matches(c.entry, with_type(c.row)), c.ok) << c.row << " <- " << c.entry;
    // Rows of tag 0x83BB are looser: a LONG or SHORT row takes a BYTE entry and a LONG row an
    // UNDEFINED one, though a LONG row still refuses a SHORT.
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
    // The same tag in group 0 has a row of its own, apart from group 2's comment row.
    EXPECT_EQ(exif_find_field_def(0, 0x9286, true), row_of("comment-old"));
    EXPECT_EQ(exif_find_field_def(2, 0xBEEF, false), 0);
    // A sub-directory pointer in a numbered TIFF group reaches the group-0 row.
    EXPECT_EQ(exif_find_field_def(23, 0x014A, false), row_of("sub-ifd"));
    // Full 32-bit keys: an item never stands in for its array, nor the reverse.
    EXPECT_EQ(exif_find_field_def(11, 0x00010001, true), row_of("cn-macro-mode"));
    // Item 6 of array 0x0001 has no row, so strict gives 0, not the array row.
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
        // Lowered copies, so names that differ only in case count as one name.
        std::string name = rows[i].nickname;
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        // The first row seen keeps the name's tag; a later row with another tag fails unless the
        // name is allowed two tags.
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
    // A group with a nonzero family may borrow a row from any group of the same family.
    const auto may_stand_in = [](std::int32_t group, std::int32_t row_group) {
        if (exif_group_family(group) != 0)
            return exif_group_family(row_group) == exif_group_family(group);
        if (group == EXIF_GROUP_GPS)
            return false;
        return row_group == 0 || row_group == 2 || row_group == 3 || row_group == 5 || row_group == 19;
    };
    // The first row in the asked group wins; otherwise the last row of a group that may stand in
    // is kept. Example: group 20 with tag 0x0100 has no row of its own, so non-strict ends on
    // tf-width and strict on 0.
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
    // Besides every tag of the table, tag + 1 of each and a few more values probe misses next to
    // hits, among them 0, -2 and the largest int32.
    std::set<std::int32_t> tags = {0, 1, 0xBEEF, 0x7FFFFFFF, -2};
    for (std::size_t i = 0; i < rows.size() && rows[i].tag != -1; ++i) {
        tags.insert(rows[i].tag);
        tags.insert(rows[i].tag + 1);
    }
    int compared = 0;
    for (const std::int32_t tag : tags) {
        // Groups -1 and EXIF_GROUP_COUNT lie just outside the group range on both sides.
        for (std::int32_t group = -1; group <= EXIF_GROUP_COUNT; ++group) {
            for (const bool strict : {false, true}) {
                // ASSERT stops at the first mismatch; the message names group, tag and mode.
                ASSERT_EQ(exif_find_field_def(group, tag, strict), scan(group, tag, strict))
                    << "group " << group << " tag 0x" << std::hex << tag << (strict ? " strict" : "");
                ++compared;
            }
        }
    }
    // A floor on the number of comparisons, so an empty table cannot pass by comparing nothing.
    EXPECT_GT(compared, 10000);
}

TEST_F(FieldTable, RowByNickname)
{
    // Name lookup ignores case and skips hidden rows such as exif-offset; an empty or null name
    // finds nothing, and so does a partial name without '*'.
    EXPECT_EQ(exif_find_field_by_name("DATE-TAKEN"), row_of("date-taken"));
    EXPECT_EQ(exif_find_field_by_name("date"), -1);
    EXPECT_EQ(exif_find_field_by_name("exif-offset"), -1);
    EXPECT_EQ(exif_find_field_by_name(""), -1);
    EXPECT_EQ(exif_find_field_by_name(nullptr), -1);

    std::vector<std::string> dates;
    // A trailing '*' matches by prefix; each next match is sought from one past the last, giving
    // the date rows in table order.
    for (std::int32_t r = exif_find_field_by_name("date*"); r >= 0; r = exif_find_field_by_name_from("date*", r + 1))
        dates.emplace_back(exif_field_def_at(r).nickname);
    EXPECT_EQ(dates, (std::vector<std::string>{"date-mod", "date-taken", "date-digi"}));
    EXPECT_EQ(exif_find_field_by_name("DATE-T*"), row_of("date-taken"));
    EXPECT_EQ(exif_find_field_by_name("Make"), row_of("make"));

    std::vector<std::int32_t> zooms;
    // Two rows share px-zoom, so stepping on from each match finds both tags.
    for (std::int32_t r = exif_find_field_by_name("px-zoom"); r >= 0; r = exif_find_field_by_name_from("px-zoom", r + 1))
        zooms.push_back(exif_field_def_at(r).tag);
    EXPECT_EQ(zooms, (std::vector<std::int32_t>{0x000A, 0x001E}));

    std::vector<std::int32_t> visible;
    // "*" must reach exactly the rows that are not hidden, in table order.
    for (std::int32_t r = exif_find_field_by_name("*"); r >= 0; r = exif_find_field_by_name_from("*", r + 1))
        visible.push_back(r);
    std::vector<std::int32_t> not_hidden;
    for (std::int32_t r = 0; r < exif_field_def_count(); ++r)
        if (!exif_field_def_at(r).hidden)
            not_hidden.push_back(r);
    EXPECT_EQ(visible, not_hidden);
    // A start at or past the row count finds nothing.
    EXPECT_EQ(exif_find_field_by_name_from("make", exif_field_def_count()), -1);
    EXPECT_EQ(exif_find_field_by_name_from("make", 5000), -1);
}

TEST_F(FieldTable, PositionsAreWritableAndRestorable)
{
    const std::int32_t make = row_of("make");
    EXPECT_EQ(exif_field_position(make), -1);
    // Setting a position changes only the working value; the row's own position column stays -1.
    exif_set_field_position(make, 7);
    EXPECT_EQ(exif_field_position(make), 7);
    EXPECT_EQ(exif_field_def_at(make).position, -1);
    // The reset brings back each row's column: make to -1, flash to 10.
    exif_reset_field_positions();
    EXPECT_EQ(exif_field_position(make), -1);
    EXPECT_EQ(exif_field_position(row_of("flash")), 10);
    // A row outside the table gives -1.
    EXPECT_EQ(exif_field_position(-3), -1);
}

TEST(ValueLists, CasioFlashModeDependsOnTheModel)
{
    const exif_value_list list = def_of("cs-flash-mode").values;
    const char* text = nullptr;
    // Value 4 means Off for maker 14 but Red Eye Reduction for maker 13; maker 0 finds nothing for
    // value 0.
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
    // The same scene carries different codes for makers 13 and 14; value 1 gives Single Shutter
    // for maker 13 and for maker 0.
    const Case cases[] = {{13, 2, "Panorama"},   {13, 3, "Night Scene"}, {13, 4, "Portrait"},
                          {13, 5, "Landscape"},  {14, 7, "Panorama"},    {14, 10, "Night Scene"},
                          {14, 15, "Portrait"},  {14, 16, "Landscape"},  {13, 1, "Single Shutter"},
                          {0, 1, "Single Shutter"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(exif_name_from_value(rec, c.maker, c.value, &text)) << c.maker << "/" << c.value;
        EXPECT_STREQ(text, c.text);
    }
    // Maker 14 has no row for code 2, which maker 13 names Panorama.
    EXPECT_FALSE(exif_name_from_value(rec, 14, 2, &text));

    const exif_value_list dim = def_of("mns1-image-dim").values;
    ASSERT_TRUE(exif_name_from_value(dim, 18, 0, &text));
    EXPECT_STREQ(text, "2048x1536");
    ASSERT_TRUE(exif_name_from_value(dim, 22, 0, &text));
    EXPECT_STREQ(text, "2560x1920");
    // mns2-image-dim points at the very same list as mns1-image-dim.
    EXPECT_EQ(def_of("mns2-image-dim").values.names, dim.names);
}

TEST(ValueLists, ByteListsAndTheFormGuard)
{
    const exif_value_list lat = def_of("gps-lat-ref").values;
    const std::uint8_t north[] = {'N', 0};
    const std::uint8_t north_short[] = {'N'};
    const char* text = nullptr;
    // A byte name matches only at its full length: 'N', 0 is North, a lone 'N' is not.
    ASSERT_TRUE(exif_name_from_bytes(lat, 0, north, 2, &text));
    EXPECT_STREQ(text, "North");
    EXPECT_FALSE(exif_name_from_bytes(lat, 0, north_short, 1, &text));
    EXPECT_EQ(def_of("gps-dest-lat-ref").values.bytes, lat.bytes);
    // A list of the other form finds nothing.
    EXPECT_FALSE(exif_name_from_value(lat, 0, 'N', &text));
    EXPECT_FALSE(exif_name_from_bytes(def_of("orient").values, 0, north, 2, &text));
    // An empty list finds nothing.
    EXPECT_FALSE(exif_name_from_value(exif_value_list{}, 0, 1, &text));

    const std::uint8_t* bytes = nullptr;
    std::int32_t length = 0;
    // Lower-case "south" still finds a row, one whose stored string is two bytes starting with
    // 'S'.
    ASSERT_TRUE(exif_bytes_from_name(lat, 0, "south", &bytes, &length));
    EXPECT_EQ(length, 2);
    EXPECT_EQ(bytes[0], 'S');
    std::int32_t value = 0;
    // The scalar lookup refuses a byte list even for a name that is in it.
    EXPECT_FALSE(exif_value_from_name(lat, 0, "south", &value));
}

TEST(ValueLists, NameToValueAcceptsNicknameAbbreviationOrDescription)
{
    const exif_value_list list = def_of("res-unit").values;
    std::int32_t value = 0;
    // A name may be the value's nickname, abbreviation or description, matched whatever its case.
    ASSERT_TRUE(exif_value_from_name(list, 0, "INCH", &value));
    EXPECT_EQ(value, 2);
    ASSERT_TRUE(exif_value_from_name(list, 0, "cm", &value));
    EXPECT_EQ(value, 3);
    ASSERT_TRUE(exif_value_from_name(list, 0, "centimetre", &value));
    EXPECT_EQ(value, 3);
    EXPECT_FALSE(exif_value_from_name(list, 0, "furlong", &value));

    const exif_value_list casio = def_of("cs-flash-mode").values;
    // For maker 14 "off" is 4, for maker 13 it is 3, and maker 0 finds no such row.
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
        // Pointer equality: both rows use one list, not two equal lists.
        EXPECT_EQ(def_of(a).values.names, def_of(b).values.names) << a << " " << b;
        EXPECT_EQ(def_of(a).values.bytes, def_of(b).values.bytes) << a << " " << b;
    }
}

TEST(EntryLookups, FindDecodedFieldsByRowAndTag)
{
    static exif_image image;
    ASSERT_EQ(exif_reset_image(image, "d", "f.jpg"), EXIF_OK);
    const std::uint8_t raw[4] = {};
    // Two entries, at index 0 and 1: make with value offset 100 and exp-time with value offset
    // 240, which the offset lookups below return.
    exif_add_field(image, 0, 0, 0, 0x010F, row_of("make"), "Make", "Canon", 100, 2, 6, raw);
    exif_add_field(image, 2, 1, 0, 0x829A, row_of("exp-time"), "Exposure Time", "1/60", 240, 5, 1, raw);
    EXPECT_EQ(exif_find_entry_for_def(image, row_of("exp-time")), 1);
    // No entry was added for th-make, and row -1 finds nothing.
    EXPECT_EQ(exif_find_entry_for_def(image, row_of("th-make")), -1);
    EXPECT_EQ(exif_find_entry_for_def(image, -1), -1);
    EXPECT_EQ(exif_entry_value_offset(image, 2, 0x829A), 240);
    // The same tag under group 3 finds nothing; the by-tag lookup looks at the tag alone.
    EXPECT_EQ(exif_entry_value_offset(image, 3, 0x829A), -1);
    EXPECT_EQ(exif_entry_value_offset_by_tag(image, 0x010F), 100);
    EXPECT_EQ(exif_entry_value_offset_by_tag(image, 0x0110), -1);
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
    // Shared lists are checked once, keyed by the list's address.
    std::set<const void*> seen;
    const auto rows = exif_field_defs();
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        const exif_value_list list = rows[i].values;
        // The n: and a: prefixes keep nicknames and abbreviations apart, so a nickname may equal
        // an abbreviation; each name is unique only within its maker key.
        std::set<std::pair<std::int32_t, std::string>> names;
        if (list.names != nullptr && seen.insert(list.names).second) {
            for (const exif_value_name* v = list.names; v->nickname != nullptr; ++v) {
                EXPECT_TRUE(names.insert({v->maker, "n:" + lower(v->nickname)}).second)
                    << row_name(i) << ": value nickname " << v->nickname << " twice for maker " << v->maker;
                EXPECT_TRUE(names.insert({v->maker, "a:" + lower(v->abbrev)}).second)
                    << row_name(i) << ": abbreviation " << v->abbrev << " twice for maker " << v->maker;
            }
        }
        if (list.bytes != nullptr && seen.insert(list.bytes).second) {
            for (const exif_value_bytes* v = list.bytes; v->nickname != nullptr; ++v) {
                EXPECT_TRUE(names.insert({v->maker, "n:" + lower(v->nickname)}).second)
                    << row_name(i) << ": value nickname " << v->nickname << " twice for maker " << v->maker;
                EXPECT_TRUE(names.insert({v->maker, "a:" + lower(v->abbrev)}).second)
                    << row_name(i) << ": abbreviation " << v->abbrev << " twice for maker " << v->maker;
            }
        }
    }
}
