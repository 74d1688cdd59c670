// Cross-checks the value-name lists against a peer reader's tag tables (testdata/reference):
// every value we name must be a value the peer also knows for that tag.
#include "exif_fields.h"
#include "exif_testing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

// SetUp checks this path and read_peer_tables opens it, so a failure message names the very file
// that was read.
std::filesystem::path peer_tables_path()
{
    return quindle_test::fixtures_dir() / "reference" / "peer-tag-tables.xml";
}

std::string read_peer_tables()
{
    // Binary mode keeps the bytes as stored; a file that will not open leaves the stream empty,
    // the function returns an empty string, and SetUp stops the test on it.
    std::ifstream in(peer_tables_path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Value keys the peer lists for one tag of one table; empty when it lists none.
std::set<std::string> peer_keys(const std::string& xml, const std::string& table, int tag)
{
    std::set<std::string> keys;
    // A plain text search, not an XML parse: it needs attributes in single quotes exactly as
    // written and takes the first table of that name.
    const std::size_t t = xml.find("<table name='" + table + "'");
    if (t == std::string::npos)
        return keys;
    const std::size_t t_end = xml.find("</table>", t);
    // The tag is sought in decimal from the table's start, so 0x1002 is looked for as id '4098'; a
    // match past the table's close belongs to a later table and yields no keys.
    const std::size_t g = xml.find("<tag id='" + std::to_string(tag) + "'", t);
    if (g == std::string::npos || g > t_end)
        return keys;
    const std::size_t g_end = xml.find("</tag>", g);
    // Every key between the tag's opening and its close is taken; restarting at k + 1 moves past
    // the key just read.
    for (std::size_t k = xml.find("<key id='", g); k != std::string::npos && k < g_end;
         k = xml.find("<key id='", k + 1)) {
        // 9 is the length of "<key id='", so start points at the key's first character and the key
        // runs up to the next quote.
        const std::size_t start = k + 9;
        keys.insert(xml.substr(start, xml.find('\'', start) - start));
    }
    return keys;
}

// Exact, case-sensitive nickname match over the whole table; nullptr when no row has it.
const exif_field_def* find_def(const char* nickname)
{
    for (const exif_field_def& d : exif_field_defs())
        if (std::strcmp(d.nickname, nickname) == 0)
            return &d;
    return nullptr;
}

class PeerTables : public ::testing::Test {
protected:
    void SetUp() override
    {
        QUINDLE_ASSERT_FIXTURE(peer_tables_path());
        xml = read_peer_tables();
        // An empty text would give every tag an empty key set, which expect_known passes, so the
        // fixture fails here instead.
        ASSERT_FALSE(xml.empty()) << peer_tables_path();
    }
    std::string xml;
};

// Scalar codes are compared as decimal text (value 2 as "2"); a byte code only by its first byte,
// as a one-character string.
void expect_known(const std::set<std::string>& keys, exif_value_list list, const std::string& what)
{
    if (keys.empty())
        return; // the peer names no values for this tag
    if (list.names != nullptr) {
        for (const exif_value_name* v = list.names; v->nickname != nullptr; ++v) {
            EXPECT_TRUE(keys.count(std::to_string(v->value))) << what << ": value " << v->value << " " << v->description;
        }
    }
    if (list.bytes != nullptr) {
        for (const exif_value_bytes* v = list.bytes; v->nickname != nullptr; ++v) {
            EXPECT_TRUE(keys.count(std::string(1, static_cast<char>(v->bytes[0])))) << what << ": " << v->description;
        }
    }
}

} // namespace

TEST_F(PeerTables, StandardListsNameOnlyValuesThePeerKnows)
{
    int checked = 0;
    for (const exif_field_def& d : exif_field_defs()) {
        // These five groups are looked up in the peer's Exif::Main table and group 16 in
        // GPS::Main; rows of other groups, or without a value list, are skipped.
        const bool exif = d.group == 0 || d.group == 2 || d.group == 3 || d.group == 5 || d.group == 19;
        if (d.values.empty() || !(exif || d.group == 16))
            continue;
        const auto keys = peer_keys(xml, exif ? "Exif::Main" : "GPS::Main", d.tag);
        expect_known(keys, d.values, d.nickname);
        // Only tags the peer gives keys for are counted, so a wrong table name or a file format
        // that empties every lookup fails the bound below instead of passing.
        checked += !keys.empty();
    }
    EXPECT_GT(checked, 40);
}

TEST_F(PeerTables, SampleOfMakerListsAgrees)
{
    struct Sample {
        const char* nickname;
        const char* table;
        int tag;
    };
    const Sample samples[] = {
        {"cn-macro-mode", "Canon::CameraSettings", 1},
        {"cn-easy-shoot", "Canon::CameraSettings", 11},
        {"cn-white-bal", "Canon::ShotInfo", 7},
        {"cs-quality", "Casio::Main", 2},
        {"cs-white-bal", "Casio::Main", 7},
        {"fu-white-bal", "FujiFilm::Main", 0x1002},
        {"fu-picture-mode", "FujiFilm::Main", 0x1031},
        {"mns1-exp-mode", "Minolta::CameraSettings", 1}, // item 2 is the peer's index 1
        {"mns1-drive-mode", "Minolta::CameraSettings", 6},
        {"mn-quality", "Minolta::Main", 0x0102},
        {"pn-quality", "Panasonic::Main", 0x0001},
        {"pn-shoot-mode", "Panasonic::Main", 0x001F},
        {"px-quality", "Pentax::Main", 0x0008},
        {"px-white-bal", "Pentax::Main", 0x0019},
        {"ol-macro", "Olympus::Main", 0x0202},
    };
    for (const Sample& s : samples) {
        const exif_field_def* d = find_def(s.nickname);
        ASSERT_NE(d, nullptr) << s.nickname;
        const auto keys = peer_keys(xml, s.table, s.tag);
        // Unlike the standard test, each sample must find peer keys, since expect_known silently
        // accepts an empty set.
        EXPECT_FALSE(keys.empty()) << s.nickname;
        expect_known(keys, d->values, s.nickname);
    }
}
