// Canon custom functions (0x000F) become named items only for the EOS D30 and D60, whose numbering
// the item rows follow; every other model shows the array whole under its listable row. An
// expanded array is read no further than its stated length and its maker note.
#include "exif_setting_arrays.h"

#include "exif_buf.h"
#include "exif_canon_note_testing.h"
#include "exif_embedded.h"
#include "exif_fields.h"
#include "exif_image.h"
#include "exif_read.h"
#include "exif_read_ctx.h"
#include "exif_settings.h"
#include "exif_testing.h"
#include "iptc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kCustomFunctions = 0x000F;

// The row the strict lookup finds, which the items stand for, and the listable one after it.
std::int32_t items_row() { return exif_find_field_def(EXIF_GROUP_CANON, kCustomFunctions, true); }
std::int32_t whole_row() { return items_row() + 1; }

class CanonCustomFunctions : public ::testing::Test {
protected:
    void SetUp() override { quindle_test::reset_settings(); }
    void TearDown() override { quindle_test::reset_settings(); }

    // Reads the built JPEG; the fields of the Canon note go to `note`.
    void read(const std::string& model, const quindle_test::CanonCustomFunctionsArray& array = {})
    {
        held = quindle_test::canon_custom_functions_jpeg(model, array);
        quindle_test::MessageCapture messages;
        iptc_record_list* iptc = nullptr;
        exif_read_image_file("", "canon.jpg", held.data(), static_cast<std::int32_t>(held.size()), &image, &iptc, 1);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(messages.err(), "");
        note.clear();
        for (std::uint32_t i = 0; i < image->field_count; ++i)
            if (image->fields[i].group == EXIF_GROUP_CANON)
                note.push_back(&image->fields[i]);
    }

    std::string held;
    exif_image* image = nullptr;
    std::vector<const exif_field*> note;
};

} // namespace

TEST_F(CanonCustomFunctions, ListableRowFollowsTheArrayRow)
{
    const exif_field_def& items = exif_field_def_at(items_row());
    const exif_field_def& whole = exif_field_def_at(whole_row());
    EXPECT_EQ(items.position, -2);
    EXPECT_EQ(whole.position, -1);
    for (const exif_field_def* def : {&items, &whole}) {
        EXPECT_EQ(def->tag, kCustomFunctions);
        EXPECT_EQ(def->group, EXIF_GROUP_CANON);
        EXPECT_STREQ(def->nickname, "cn-custfunc");
        EXPECT_STREQ(def->description, "Custom Functions");
        EXPECT_EQ(def->data_type, EXIF_TYPE_SHORT);
        EXPECT_EQ(def->count, 0);
        EXPECT_TRUE(def->values.empty());
    }
    EXPECT_EQ(whole.editable, items.editable);
    EXPECT_EQ(whole.sql_quote, items.sql_quote);
}

TEST_F(CanonCustomFunctions, NamedItemsOnlyForTheEosD30AndD60)
{
    const struct {
        const char* model;
        bool named;
    } cases[] = {
        {"Canon EOS D30", true},
        {"Canon EOS D60", true},
        {"Canon EOS D60 ", true}, // trailing blanks, as some cameras pad the text
        {"EOS D30", true},
        {"Canon EOS 20D", false},
        {"Canon EOS 30D", false},
        {"Canon EOS 350D DIGITAL", false},
        {"Canon EOS D6000", false}, // "EOS D60" followed by a digit
        {"Canon EOS D30x", false},
        {"Canon EOS-D30", false},
        {"Canon EOS D600 / EOS D60", true}, // the first "EOS D60" is a near miss, the second is not
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        read(c.model);
        std::vector<std::string> shown;
        for (const exif_field* f : note)
            if (static_cast<std::uint32_t>(f->tag) >> 16 != 0 || f->tag == kCustomFunctions)
                shown.push_back(std::string(f->name) + "=" + f->value + "@" + std::to_string(f->def_row));
        const std::string array = "Custom Functions=" + std::string(quindle_test::kCanonCustomFunctionWords) + "@";
        const auto item = [](const char* shown_as, std::int32_t function) {
            const std::int32_t row = exif_find_field_def(EXIF_GROUP_CANON, function << 16 | kCustomFunctions, true);
            return shown_as + ("@" + std::to_string(row));
        };
        // The record is sorted: the array, then its items by function number.
        if (c.named)
            EXPECT_EQ(shown, (std::vector<std::string>{array + std::to_string(items_row()),
                                                       item("Long Exp. Noise Reduction=On", 1),
                                                       item("Tv/Av and Exposure Level=1/2 stop", 4),
                                                       item("Shutter Curtain Sync=2nd-curtain sync", 8),
                                                       item("Sensor Cleaning=Disable", 13)}));
        else
            EXPECT_EQ(shown, std::vector<std::string>{array + std::to_string(whole_row())});
        // The rest of the note reads the same either way.
        EXPECT_EQ(note.size(), (c.named ? 10u : 6u));
    }
}

TEST_F(CanonCustomFunctions, RawValuesKeepTheArrayWholeToo)
{
    exif_settings_ptr->raw_values = 1;
    read("Canon EOS 20D");
    ASSERT_EQ(note.size(), 6u);
    EXPECT_EQ(note.back()->tag, kCustomFunctions);
    EXPECT_EQ(note.back()->def_row, whole_row());
    EXPECT_STREQ(note.back()->value, quindle_test::kCanonCustomFunctionWords);
    read("Canon EOS D30");
    EXPECT_EQ(note.size(), 10u);
}

// The row choice on its own: only the custom functions of a Canon group move, in either direction.
TEST(CanonCustomFunctionRow, OnlyCanonCustomFunctionsMove)
{
    auto image = std::make_unique<exif_image>();
    exif_reset_image(*image, "", "canon.jpg");
    const auto with_model = [&](const char* model) {
        exif_reset_image(*image, "", "canon.jpg");
        static constexpr std::uint8_t raw[4] = {};
        if (model == nullptr)
            return;
        const auto count = static_cast<std::int32_t>(std::strlen(model) + 1);
        ASSERT_EQ(exif_add_field(*image, EXIF_GROUP_CAMERA, 0, 0, 0x0110, exif_find_field_def(0, 0x0110, true),
                                 "Model", model, 0, EXIF_TYPE_STRING, count, raw),
                  EXIF_OK);
    };
    with_model(nullptr); // without a Model no numbering is known
    EXPECT_EQ(exif_setting_array_row(*image, EXIF_GROUP_CANON, kCustomFunctions, items_row()), whole_row());
    with_model("Canon EOS 20D");
    EXPECT_EQ(exif_setting_array_row(*image, EXIF_GROUP_CANON, kCustomFunctions, items_row()), whole_row());
    // The other Canon groups have no rows of their own: their lookup falls on the last row of the tag.
    for (const exif_group group : {EXIF_GROUP_CANON_S100, EXIF_GROUP_CANON_D30}) {
        const std::int32_t found = exif_find_field_def(group, kCustomFunctions, false);
        with_model("Canon EOS 20D");
        EXPECT_EQ(exif_setting_array_row(*image, group, kCustomFunctions, found), whole_row()) << group;
        with_model("Canon EOS D30");
        EXPECT_EQ(exif_setting_array_row(*image, group, kCustomFunctions, found), items_row()) << group;
    }
    with_model("Canon EOS 20D");
    const std::int32_t settings = exif_find_field_def(EXIF_GROUP_CANON, 0x0001, true);
    EXPECT_EQ(exif_setting_array_row(*image, EXIF_GROUP_CANON, 0x0001, settings), settings);
    EXPECT_EQ(exif_setting_array_row(*image, EXIF_GROUP_CANON, kCustomFunctions, EXIF_FIELD_UNKNOWN_ROW),
              EXIF_FIELD_UNKNOWN_ROW);
    const std::int32_t pentax = exif_find_field_def(EXIF_GROUP_PENTAX, kCustomFunctions, true);
    EXPECT_EQ(exif_setting_array_row(*image, EXIF_GROUP_PENTAX, kCustomFunctions, pentax), pentax);
}

// Expanded on its own, as the walker does before it appends the array: no Model, no items.
TEST(CanonCustomFunctionRow, ExpansionNeedsTheModel)
{
    auto image = std::make_unique<exif_image>();
    exif_reset_image(*image, "", "canon.jpg");
    std::uint8_t words[] = {6, 0, 0x01, 0x01, 0x01, 0x08};
    exif_buf value{};
    exif_buf_init(&value, nullptr, words, sizeof words, 100);
    exif_read_ctx read(image.get(), &iptc_records, exif_walk_embedded_exif);
    exif_expand_setting_array(read, &value, EXIF_GROUP_CANON, kCustomFunctions, 3, 2, 0);
    EXPECT_EQ(image->field_count, 0u);
}

namespace {

// Words behind the note that would read as custom functions 1 to 15, each set to 1.
std::string functions_behind_the_note()
{
    std::string words;
    for (std::uint32_t function = 1; function <= 15; ++function)
        words += quindle_test::le16(function << 8 | 1);
    return words;
}

// The items of the note, and the array's own (never shown) text, as "name=value".
std::vector<std::string> items_and_array(const std::vector<const exif_field*>& note)
{
    std::vector<std::string> shown;
    for (const exif_field* f : note)
        if (static_cast<std::uint32_t>(f->tag) >> 16 != 0 || f->tag == kCustomFunctions)
            shown.push_back(std::string(f->name) + "=" + f->value);
    return shown;
}

} // namespace

// Counts no camera wrote, also with the first word damaged (then the note's end bounds the
// array): the items and the array's text are those of the camera's file, and nothing is read
// behind the array (the read checks that no message is printed).
TEST_F(CanonCustomFunctions, ACorruptedCountReadsAsTheCameraWroteIt)
{
    read("Canon EOS D30");
    const std::vector<std::string> written = items_and_array(note);
    ASSERT_EQ(written.size(), 5u);
    const struct {
        std::uint32_t count;
        std::uint32_t length_word;
    } cases[] = {{200, 10}, {65535, 10}, {0xFFFFFFFF, 10}, {6, 10}, {65535, 0xFFFF}, {200, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " elements, first word " + std::to_string(c.length_word));
        read("Canon EOS D30", {c.count, c.length_word, functions_behind_the_note()});
        std::vector<std::string> expected = written;
        if (c.length_word != 10)
            expected[0] = "Custom Functions=" + std::to_string(c.length_word) + " 257 2049 1024 3328";
        EXPECT_EQ(items_and_array(note), expected);
    }
}

// A first word shorter than the count ends the items, as a shorter count does.
TEST_F(CanonCustomFunctions, TheFirstWordEndsTheItems)
{
    read("Canon EOS D30", {5, 6, ""});
    EXPECT_EQ(items_and_array(note), (std::vector<std::string>{"Custom Functions=6 257 2049",
                                                               "Long Exp. Noise Reduction=On",
                                                               "Shutter Curtain Sync=2nd-curtain sync"}));
    read("Canon EOS D30", {5, 0, ""});
    EXPECT_EQ(items_and_array(note), std::vector<std::string>{"Custom Functions="});
}

// The array's own length word outweighs the note's stated size: an EOS D30 note states 4 bytes
// fewer than its custom functions run to, and all of them are read.
TEST_F(CanonCustomFunctions, TheFirstWordOutweighsTheNotesStatedSize)
{
    read("Canon EOS D30");
    const std::vector<std::string> written = items_and_array(note);
    for (std::uint32_t short_by : {2u, 4u}) {
        SCOPED_TRACE(short_by);
        read("Canon EOS D30", {5, 10, functions_behind_the_note(), short_by});
        EXPECT_EQ(items_and_array(note), written);
    }
}

// On other models the array is not expanded: it shows whole with the count its entry states.
TEST_F(CanonCustomFunctions, OtherModelsKeepTheStatedCount)
{
    read("Canon EOS 20D", {6, 10, quindle_test::le16(0x0D00)});
    EXPECT_EQ(items_and_array(note),
              std::vector<std::string>{"Custom Functions=" + std::string(quindle_test::kCanonCustomFunctionWords) +
                                       " 3328"});
}

// The bound on its own, for every array the walker expands: `count` elements of `type` at file
// offset 100, the note ending at `note_end`.
TEST(SettingArrayCount, CutAtTheNoteEndAndTheStatedLength)
{
    auto image = std::make_unique<exif_image>();
    const auto with_model = [&](const char* model) {
        exif_reset_image(*image, "", "camera.jpg");
        static constexpr std::uint8_t raw[4] = {};
        const auto count = static_cast<std::int32_t>(std::strlen(model) + 1);
        ASSERT_EQ(exif_add_field(*image, EXIF_GROUP_CAMERA, 0, 0, 0x0110, exif_find_field_def(0, 0x0110, true),
                                 "Model", model, 0, EXIF_TYPE_STRING, count, raw),
                  EXIF_OK);
    };
    // First word 10: five elements by the Canon rule.
    std::uint8_t words[40] = {10, 0};
    const struct {
        const char* model;
        exif_group group;
        std::int32_t tag;
        exif_data_type type;
        std::uint32_t count;
        std::int64_t note_end;
        std::uint32_t held;
    } cases[] = {
        {"Canon EOS D30", EXIF_GROUP_CANON, kCustomFunctions, EXIF_TYPE_SHORT, 5, -1, 5},
        {"Canon EOS D30", EXIF_GROUP_CANON, kCustomFunctions, EXIF_TYPE_SHORT, 3, -1, 3},
        {"Canon EOS D30", EXIF_GROUP_CANON, kCustomFunctions, EXIF_TYPE_SHORT, 65535, -1, 5},
        {"Canon EOS D60", EXIF_GROUP_CANON_D30, kCustomFunctions, EXIF_TYPE_SHORT, 200, 1000, 5},
        {"Canon EOS D30", EXIF_GROUP_CANON, kCustomFunctions, EXIF_TYPE_SHORT, 65535, 107, 3}, // half an element
        {"Canon EOS D30", EXIF_GROUP_CANON, kCustomFunctions, EXIF_TYPE_SHORT, 65535, 102, 1},
        // The first word and the count agree: the note's end does not cut the array, the data does.
        {"Canon EOS D30", EXIF_GROUP_CANON, kCustomFunctions, EXIF_TYPE_SHORT, 5, 107, 5},
        {"Canon EOS D30", EXIF_GROUP_CANON, kCustomFunctions, EXIF_TYPE_SHORT, 5, 102, 5},
        {"Canon EOS D30", EXIF_GROUP_CANON, kCustomFunctions, EXIF_TYPE_SHORT, 4, 102, 1},
        // An array placed outside the note: only its own length word bounds it.
        {"Canon EOS D30", EXIF_GROUP_CANON, kCustomFunctions, EXIF_TYPE_SHORT, 65535, 100, 5},
        {"Canon EOS D30", EXIF_GROUP_CANON, kCustomFunctions, EXIF_TYPE_SHORT, 65535, 50, 5},
        {"DiMAGE 7Hi", EXIF_GROUP_MINOLTA, 0x0001, EXIF_TYPE_UNDEFINED, 4000, 50, 4000},
        {"Canon EOS 20D", EXIF_GROUP_CANON, kCustomFunctions, EXIF_TYPE_SHORT, 65535, 110, 65535}, // not expanded
        {"Canon EOS D30", EXIF_GROUP_CANON, 0x0001, EXIF_TYPE_SHORT, 65535, -1, 65535}, // no length rule
        {"Canon EOS D30", EXIF_GROUP_CANON, 0x0004, EXIF_TYPE_SHORT, 65535, 120, 10},
        {"Canon EOS 20D", EXIF_GROUP_CANON_S100, 0x0001, EXIF_TYPE_SHORT, 30, 140, 20},
        {"DiMAGE 7Hi", EXIF_GROUP_MINOLTA, 0x0001, EXIF_TYPE_UNDEFINED, 4000, 140, 40},
        {"DiMAGE 7Hi", EXIF_GROUP_MINOLTA, 0x0003, EXIF_TYPE_UNDEFINED, 24, 140, 24},
        {"Canon EOS D30", EXIF_GROUP_CANON, 0x0006, EXIF_TYPE_STRING, 65535, 110, 65535}, // no setting array
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " tag " + std::to_string(c.tag) + " count " + std::to_string(c.count) +
                     " note end " + std::to_string(c.note_end));
        with_model(c.model);
        exif_buf value{};
        exif_buf_init(&value, nullptr, words, sizeof words, 100);
        EXPECT_EQ(exif_setting_array_count(*image, &value, c.group, c.tag, c.type, c.count, c.note_end), c.held);
        EXPECT_EQ(value.cursor, value.start);
    }
    // First word 50 and count 25 agree, but the data holds only 20 elements.
    with_model("Canon EOS D30");
    std::uint8_t long_words[40] = {50, 0};
    exif_buf value{};
    exif_buf_init(&value, nullptr, long_words, sizeof long_words, 100);
    EXPECT_EQ(exif_setting_array_count(*image, &value, EXIF_GROUP_CANON, kCustomFunctions, EXIF_TYPE_SHORT, 25, 110),
              20u);
}
