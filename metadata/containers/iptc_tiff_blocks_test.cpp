// IPTC held by a TIFF file in tag 0x83BB, in the 0x0404 resource of its Photoshop tag 0x8649,
// or in both: each value is read once, from 0x83BB when it has datasets, whatever the order of
// the two tags.
#include "exif_read.h"

#include "exif_image.h"
#include "exif_settings.h"
#include "exif_testing.h"
#include "iptc.h"
#include "iptc_tiff_testing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace quindle_test::iptc_files;
using quindle_test::bytes::text;

// Each test reads whole files through exif_read_image_file, then inspects the global iptc_records
// that the read filled. Values are converted to UTF-8.
class IptcTiffBlocks : public ::testing::Test {
protected:
    void SetUp() override
    {
        quindle_test::reset_settings();
        exif_settings_ptr->cs_command = EXIF_CP_UTF8;
        iptc_init_field_table();
    }
    void TearDown() override
    {
        iptc_reset("", "");
        quindle_test::reset_settings();
    }

    exif_error read(const Bytes& file, const char* name = "image.tif")
    {
        exif_image* image = nullptr;
        iptc_record_list* list = nullptr;
        // The image and list outputs are discarded; results are checked through the globals only.
        return exif_read_image_file("dir", name, file.data(), static_cast<std::int32_t>(file.size()), &image, &list, 1);
    }

    static std::string value(const char* key) { return iptc_get_value(iptc_find_field(key)); }

    // Entries of the list on the field's row: a value read twice shows up here.
    static int occurrences(const char* key)
    {
        const std::int32_t row = iptc_find_field(key);
        int n = 0;
        // Counts entries instead of joining text, because a value read twice would show up as an
        // extra entry.
        for (int i = 0; i < iptc_records.count; ++i)
            n += iptc_records.records[i].row == row ? 1 : 0;
        return n;
    }

    quindle_test::MessageCapture messages;
};

// Four record 2 datasets, so four entries: a version whose two bytes come out as "4", a caption,
// and two keywords.
const Bytes kDatasets = dataset(2, 0, std::string("\0\x04", 2)) + dataset(2, 120, "Harbour at dusk") +
                        dataset(2, 25, "boats") + dataset(2, 25, "night");

Bytes photoshop_block(const Bytes& datasets)
{
    // The URL resource follows the IIM datasets, so a file with this block gains a fifth entry
    // from it.
    return resource(IPTC_RES_IIM, datasets) + resource(IPTC_RES_URL, text("http://example.org/"));
}

TEST_F(IptcTiffBlocks, EpsPreviewWithOnlyAPhotoshopTagGivesItsIptc)
{
    for (const bool big_endian : {true, false}) {
        SCOPED_TRACE(big_endian ? "MM preview" : "II preview");
        const Bytes file = eps_dos(tiff({{0x010F, 2, 4, text("Cam")}, photoshop_tag(photoshop_block(kDatasets))},
                                        big_endian));
        // The TIFF preview sits inside an EPS file and carries only the Photoshop tag. The 5
        // entries are its four datasets plus the URL.
        read(file, "drawing.eps");
        EXPECT_EQ(value("ip-version"), "4");
        EXPECT_EQ(value("ip-caption"), "Harbour at dusk");
        EXPECT_EQ(value("ip-keyword"), "boats; night");
        EXPECT_EQ(value("ip-url"), "http://example.org/");
        EXPECT_EQ(iptc_records.count, 5);
        EXPECT_EQ(messages.err(), "");
    }
}

TEST_F(IptcTiffBlocks, IptcHeldTwiceIsReadOnceInEitherTagOrder)
{
    const TiffEntry iptc = iptc_tag(kDatasets);
    const TiffEntry photoshop = photoshop_tag(photoshop_block(kDatasets));
    const struct {
        const char* what;
        std::vector<TiffEntry> entries;
    } cases[] = {
        {"0x83BB first", {iptc, photoshop}},
        {"0x8649 first", {photoshop, iptc}},
    };
    for (const auto& c : cases) {
        for (const bool big_endian : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (big_endian ? ", MM" : ", II"));
            read(tiff(c.entries, big_endian));
            EXPECT_EQ(value("ip-caption"), "Harbour at dusk");
            EXPECT_EQ(value("ip-keyword"), "boats; night");
            EXPECT_EQ(occurrences("ip-caption"), 1);
            EXPECT_EQ(occurrences("ip-keyword"), 2);
            EXPECT_EQ(value("ip-url"), "http://example.org/");
            // Five entries means four datasets plus the URL: the block's second copy of the
            // datasets added nothing.
            EXPECT_EQ(iptc_records.count, 5);
            // Every entry and the table agree on where each field starts and how often it occurs.
            for (int i = 0; i < iptc_records.count; ++i) {
                const iptc_record& r = iptc_records.records[i];
                EXPECT_EQ(r.index, i);
                // After the duplicate copy is dropped, every entry's index matches its position,
                // and each row's first field matches the lookup, whichever tag came first.
                EXPECT_EQ(iptc_find_record(r.row), static_cast<std::int32_t>(iptc_field_defs[r.row].first));
            }
        }
    }
}

TEST_F(IptcTiffBlocks, TheIptcTagIsReadWhateverItsDeclaredType)
{
    // The trailing zero byte makes the length odd.
    const Bytes datasets = kDatasets + Bytes{0}; // an odd length, as bytes may have
    const struct {
        const char* what;
        TiffEntry entry;
    } types[] = {
        {"LONG", iptc_tag(datasets)},
        {"UNDEFINED", {0x83BB, 7, static_cast<std::uint32_t>(datasets.size()), datasets}},
        {"BYTE", {0x83BB, 1, static_cast<std::uint32_t>(datasets.size()), datasets}},
    };
    const TiffEntry photoshop = photoshop_tag(photoshop_block(kDatasets));
    for (const auto& t : types) {
        for (const bool big_endian : {true, false}) {
            const struct {
                const char* what;
                std::vector<TiffEntry> entries;
            } layouts[] = {
                {"alone", {t.entry}},
                {"before 0x8649", {t.entry, photoshop}},
                {"after 0x8649", {photoshop, t.entry}},
            };
            for (const auto& l : layouts) {
                SCOPED_TRACE(std::string(t.what) + ", " + l.what + (big_endian ? ", MM" : ", II"));
                messages.clear();
                read(tiff(l.entries, big_endian));
                EXPECT_EQ(value("ip-version"), "4");
                EXPECT_EQ(value("ip-caption"), "Harbour at dusk");
                EXPECT_EQ(value("ip-keyword"), "boats; night");
                EXPECT_EQ(occurrences("ip-keyword"), 2);
                // Alone the tag gives the four datasets; alongside the Photoshop tag the URL makes
                // five.
                EXPECT_EQ(iptc_records.count, l.entries.size() == 1 ? 4 : 5);
                EXPECT_EQ(messages.err(), "");
            }
        }
    }
}

TEST_F(IptcTiffBlocks, TheIptcTagWinsWhenTheTwoCopiesDiffer)
{
    const Bytes ours = dataset(2, 120, "From the IPTC tag") + dataset(2, 25, "tag");
    const Bytes theirs = dataset(2, 120, "From the Photoshop tag") + dataset(2, 25, "block") + dataset(2, 105, "Headline");
    for (const bool iptc_first : {true, false}) {
        SCOPED_TRACE(iptc_first ? "0x83BB first" : "0x8649 first");
        const TiffEntry iptc = iptc_tag(ours);
        const TiffEntry photoshop = photoshop_tag(photoshop_block(theirs));
        read(tiff(iptc_first ? std::vector<TiffEntry>{iptc, photoshop} : std::vector<TiffEntry>{photoshop, iptc}));
        EXPECT_EQ(value("ip-caption"), "From the IPTC tag");
        EXPECT_EQ(value("ip-keyword"), "tag");
        EXPECT_EQ(value("ip-headline"), "");
        EXPECT_EQ(value("ip-url"), "http://example.org/");
        // All of the Photoshop copy's datasets are dropped, even the headline, which 0x83BB lacks.
        // Its URL resource is still read, so the count is caption, keyword and URL: 3.
        EXPECT_EQ(iptc_records.count, 3);
    }
}

TEST_F(IptcTiffBlocks, AnIptcTagWithoutDatasetsLeavesThePhotoshopCopy)
{
    for (const bool iptc_first : {true, false}) {
        SCOPED_TRACE(iptc_first ? "0x83BB first" : "0x8649 first");
        // Eight zero bytes hold no dataset, so this tag does not displace the Photoshop copy.
        const TiffEntry empty_iptc = iptc_tag(Bytes(8, 0));
        const TiffEntry photoshop = photoshop_tag(photoshop_block(kDatasets));
        read(tiff(iptc_first ? std::vector<TiffEntry>{empty_iptc, photoshop}
                             : std::vector<TiffEntry>{photoshop, empty_iptc}));
        EXPECT_EQ(value("ip-caption"), "Harbour at dusk");
        EXPECT_EQ(value("ip-keyword"), "boats; night");
    }
}

TEST_F(IptcTiffBlocks, NothingCarriesOverToTheNextFile)
{
    read(tiff({iptc_tag(dataset(2, 120, "First file"))}));
    ASSERT_EQ(value("ip-caption"), "First file");
    // The next file has only the Photoshop tag: its copy is read.
    read(tiff({photoshop_tag(photoshop_block(dataset(2, 120, "Second file")))}));
    // Neither the first file's caption nor its 0x83BB datasets may affect how the second file's
    // Photoshop copy is read.
    EXPECT_EQ(value("ip-caption"), "Second file");
}

class IptcRemove : public ::testing::Test {
protected:
    void SetUp() override
    {
        quindle_test::reset_settings();
        iptc_init_field_table();
        iptc_reset("dir", "file");
    }
    void TearDown() override { iptc_reset("", ""); }

    void add(const char* key, const std::string& text, std::uint8_t source)
    {
        // run_source tags the entry with the given source and is set back to IPTC_SOURCE_OTHER
        // right after, so later adds are not tagged with it.
        iptc_records.run_source = source;
        const std::int32_t row = iptc_find_field(key);
        iptc_add_record(&iptc_records, row, IPTC_RES_IIM, iptc_field_defs[row].record, iptc_field_defs[row].dataset,
                        text.data(), static_cast<std::int32_t>(text.size()), "", 0, 0, 0);
        iptc_records.run_source = IPTC_SOURCE_OTHER;
    }
};

TEST_F(IptcRemove, RemovingASourceKeepsTheListAndTableInStep)
{
    add("ip-keyword", "a", IPTC_SOURCE_TIFF_PHOTOSHOP);
    add("ip-caption", "old", IPTC_SOURCE_TIFF_PHOTOSHOP);
    add("ip-keyword", "b", IPTC_SOURCE_OTHER);
    add("ip-keyword", "c", IPTC_SOURCE_OTHER);
    add("ip-city", "Town", IPTC_SOURCE_OTHER);
    ASSERT_EQ(iptc_get_value(iptc_find_field("ip-keyword")), std::string("a; b; c"));

    iptc_remove_records(&iptc_records, IPTC_SOURCE_TIFF_PHOTOSHOP);
    // Removing the Photoshop source drops keyword a and the caption. That leaves 3 entries, with
    // keyword b as the keyword row's first entry and city renumbered to index 2.
    ASSERT_EQ(iptc_records.count, 3);
    const std::int32_t keyword = iptc_find_field("ip-keyword");
    const std::int32_t caption = iptc_find_field("ip-caption");
    EXPECT_EQ(iptc_field_defs[keyword].count, 2);
    EXPECT_EQ(iptc_field_defs[keyword].first, 0);
    EXPECT_EQ(iptc_field_defs[caption].count, 0);
    EXPECT_EQ(iptc_get_value(keyword), std::string("b; c"));
    EXPECT_EQ(iptc_get_value(caption), std::string(""));
    EXPECT_EQ(iptc_get_value(iptc_find_field("ip-city")), std::string("Town"));
    EXPECT_EQ(iptc_records.records[2].index, 2);

    // A non-repeatable field whose value went may be set again.
    add("ip-caption", "new", IPTC_SOURCE_OTHER);
    // The caption row's count fell back to 0, so its one allowed occurrence is free again.
    EXPECT_EQ(iptc_get_value(caption), std::string("new"));

    // Nothing of that source left: nothing changes.
    iptc_remove_records(&iptc_records, IPTC_SOURCE_TIFF_PHOTOSHOP);
    // Four entries: the three kept plus the new caption, none of which came from the Photoshop
    // source.
    EXPECT_EQ(iptc_records.count, 4);
}

} // namespace
