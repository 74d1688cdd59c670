// Canon Raw values come only from the records that hold them: at the fixed offset when the
// heap directory puts the expected record there, else from that record elsewhere, else not
// at all. Only a record that contradicts its heap draws the warning (its length word says more
// than the heap gives it, or it ends inside a field); fields beyond the end of a record written
// shorter, as its length word says, are left out quietly. Hostile heaps are walked within hard
// bounds.
#include "exif_crw.h"

#include "exif_crw_testing.h"
#include "exif_fields.h"
#include "exif_image.h"
#include "exif_memfile.h"
#include "exif_settings.h"
#include "exif_testing.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using quindle_test::crw::Bytes;
using quindle_test::crw::Record;
using quindle_test::crw::Writer;
using Values = std::map<std::string, std::string>;

const std::string kLayoutWarning = std::string("Warning: Canon Raw file dir") + EXIF_PATH_SEP +
                                   "x.crw is not laid out as expected: fields whose records are too short to hold "
                                   "them were left out\n";

class CrwLayout : public ::testing::Test, protected quindle_test::crw::Reading {
protected:
    // The fields of `file` by nickname, read into a fresh record; what the read printed in `err`.
    Values read(Bytes file, bool be, std::string* err = nullptr, exif_error* status = nullptr)
    {
        start();
        quindle_test::MessageCapture capture;
        MFILE* f = mfopen_memfile(file.data(), static_cast<std::int32_t>(file.size()),
                                  static_cast<std::int32_t>(file.size()));
        const exif_error s = exif_read_crw("dir", "x.crw", f, be ? 1 : 0, image.get());
        mfclose(f);
        if (status != nullptr)
            *status = s;
        if (err != nullptr)
            *err = capture.err();
        return by_nickname();
    }
};

TEST_F(CrwLayout, AnotherArrangementGivesTheSameValues)
{
    for (bool be : {false, true}) {
        SCOPED_TRACE(be ? "MM" : "II");
        const Writer w(be);
        const Values expected = read(camera_file(w, quindle_test::crw::reference_properties(w)), be);
        ASSERT_EQ(expected.size(), 47u);
        std::string err;
        EXPECT_EQ(read(camera_file(w, quindle_test::crw::other_properties(w)), be, &err), expected);
        EXPECT_EQ(err, ""); // values from their own records are right: nothing to warn about
        // the same values, read at other places
        std::uint32_t moved = 0;
        for (std::uint32_t i = 0; i < image->field_count; ++i)
            moved += image->fields[i].file_offset != (image->fields[i].tag & 0xFFFF) ? 1 : 0;
        EXPECT_GT(moved, 40u);
    }
}

// One change to the reference arrangement each: props are image info, time stamp, the
// description heap, the camera object heap (owner, make and model, the camera-details heap with
// firmware and serial number) and the camera data heap (shot info, settings, custom, focal).
TEST_F(CrwLayout, TheRecordThatHoldsAnOffsetDecides)
{
    // the shot info fields beyond its first 0x20 bytes
    const std::map<std::string, std::string> after_0x20 = {
        {"crw-aeb-seq", ""},   {"crw-aeb-value", ""}, {"crw-focus-lower", ""},   {"crw-focus-upper", ""},
        {"crw-aperture", ""}, {"crw-shutter", ""},   {"crw-bulb-duration", ""}};
    const struct {
        const char* what;
        std::function<void(const Writer&, std::vector<Record>&)> change;
        std::map<std::string, std::string> differs; // "" means left out
        bool warns = false; // a record that contradicts its heap
    } cases[] = {
        {"another record where the owner belongs, and no owner record",
         [](const Writer&, std::vector<Record>& p) { p[3].kids[0].tag = 0x0816; }, {{"crw-owner", ""}}},
        {"the description's tag only outside its heap",
         [](const Writer&, std::vector<Record>& p) {
             p[2].kids[0].tag = 0x0816;
             p.push_back(Record{0x0805, Writer::text("a user comment", 256)});
         },
         {{"crw-file-format", ""}}},
        {"a make one letter longer",
         [](const Writer&, std::vector<Record>& p) {
             p[3].kids[1].data = Writer::text(std::string("Canonx\0Canon EOS D60", 20), 32);
         },
         {{"crw-vendor", "Canonx"}}},
        {"a make and model record without a zero byte",
         [](const Writer&, std::vector<Record>& p) { p[3].kids[1].data = Writer::text(std::string(32, 'C'), 32); },
         // no Model to name the EOS body: the serial number as stored
         {{"crw-vendor", std::string(32, 'C')}, {"crw-model", ""}, {"crw-serial-num", "560123456"}},
         true},
        {"a make and model record that holds the make alone",
         [](const Writer&, std::vector<Record>& p) { p[3].kids[1].data = Writer::text("Canon", 6); },
         {{"crw-model", ""}, {"crw-serial-num", "560123456"}},
         true},
        {"an owner text that fills its short record",
         [](const Writer&, std::vector<Record>& p) { p[3].kids[0].data = Writer::text("Jane Owner", 10); },
         {}},
        {"a shot info record that ends before its later fields, though its length word says more",
         [](const Writer&, std::vector<Record>& p) { p[4].kids[0].data.resize(0x20); },
         after_0x20,
         true},
        {"a shorter shot info record, as its length word says",
         [](const Writer& w, std::vector<Record>& p) {
             p[4].kids[0].data.resize(0x20);
             w.put(p[4].kids[0].data, 0, 0x20, 2);
         },
         after_0x20},
        // big-endian, the 32-bit view of the bulb duration begins inside the record
        {"a shot info record that ends right before the bulb duration, as its length word says",
         [](const Writer& w, std::vector<Record>& p) {
             p[4].kids[0].data.resize(0x30);
             w.put(p[4].kids[0].data, 0, 0x30, 2);
         },
         {{"crw-bulb-duration", ""}}},
        {"a settings record of an older camera, shorter as its length word says",
         [](const Writer& w, std::vector<Record>& p) {
             p[4].kids[1].data.resize(0x50);
             w.put(p[4].kids[1].data, 0, 0x50, 2);
         },
         {{"crw-param-tone", ""}}},
        {"a settings record whose length word says more than its heap gives it",
         [](const Writer&, std::vector<Record>& p) { p[4].kids[1].data.resize(0x50); },
         {{"crw-param-tone", ""}},
         true},
        {"a shot info record that ends inside the aperture, as its length word says",
         [](const Writer& w, std::vector<Record>& p) {
             p[4].kids[0].data.resize(0x2B);
             w.put(p[4].kids[0].data, 0, 0x2B, 2);
         },
         {{"crw-aperture", ""}, {"crw-shutter", ""}, {"crw-bulb-duration", ""}},
         true},
        {"a bulb duration whose 32 bits are not its 16-bit element",
         [](const Writer& w, std::vector<Record>& p) { w.put(p[4].kids[0].data, w.big_endian() ? 0x2E : 0x32, 1, 2); },
         {{"crw-bulb-duration", ""}},
         true},
        {"a time stamp and an image info record moved elsewhere in their heap",
         [](const Writer&, std::vector<Record>& p) {
             p[0].at = 0x60;
             p[1].at = 0x80;
         },
         {}},
        {"a serial number kept in its directory entry",
         [](const Writer& w, std::vector<Record>& p) {
             p[3].kids[2].kids[1] = Record{0x580B, w.u32s({560123456u, 7})};
         },
         {}},
        {"no custom functions record",
         [](const Writer&, std::vector<Record>& p) { p[4].kids.erase(p[4].kids.begin() + 2); },
         {{"crw-custom-2", ""}, {"crw-custom-3", ""}, {"crw-custom-4", ""}, {"crw-custom-5", ""},
          {"crw-custom-6", ""}, {"crw-custom-7", ""}, {"crw-custom-8", ""}, {"crw-custom-9", ""},
          {"crw-custom-10", ""}, {"crw-custom-11", ""}, {"crw-custom-12", ""}, {"crw-custom-13", ""},
          {"crw-custom-14", ""}, {"crw-custom-15", ""}}},
    };
    for (bool be : {false, true}) {
        const Writer w(be);
        const Values reference = read(camera_file(w, quindle_test::crw::reference_properties(w)), be);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(be ? "MM: " : "II: ") + c.what);
            auto props = quindle_test::crw::reference_properties(w);
            c.change(w, props);
            Values expected = reference;
            for (const auto& [name, value] : c.differs) {
                if (value.empty())
                    expected.erase(name);
                else
                    expected[name] = value;
            }
            std::string err;
            EXPECT_EQ(read(camera_file(w, props), be, &err), expected);
            EXPECT_EQ(err, c.warns ? kLayoutWarning : "");
        }
    }
}

// A heap that holds itself many times over, and directories that claim more than their heap.
TEST_F(CrwLayout, HostileHeapsAreWalkedWithinBounds)
{
    for (bool be : {false, true}) {
        SCOPED_TRACE(be ? "MM" : "II");
        const Writer w(be);
        // 16 bytes of data, then 0xFFFF entries that each name the whole heap as a heap inside it
        Bytes heap(16, 0x20);
        const std::uint32_t total = 16 + 2 + 0xFFFF * 10 + 4;
        w.put(heap, heap.size(), 0xFFFF, 2);
        for (int i = 0; i < 0xFFFF; ++i) {
            w.put(heap, heap.size(), 0x3000, 2);
            w.put(heap, heap.size(), total, 4);
            w.put(heap, heap.size(), 0, 4);
        }
        w.put(heap, heap.size(), 16, 4);
        Bytes file = w.file({});
        file.resize(26);
        file.insert(file.end(), heap.begin(), heap.end());
        std::string err;
        exif_error status = EXIF_OK;
        EXPECT_EQ(read(file, be, &err, &status), Values{});
        EXPECT_EQ(status, EXIF_OK);
        EXPECT_EQ(err, ""); // no record that should hold a field

        // a count beyond the directory's room, a directory offset beyond the heap
        auto props = quindle_test::crw::reference_properties(w);
        Bytes good = camera_file(w, props);
        Bytes counted = good;
        const std::size_t root_dir = good.size() - 4 - 2 - 3 * 10;
        w.put(counted, root_dir, 0xFFFF, 2);
        EXPECT_EQ(read(counted, be, &err, &status).size(), 47u);
        Bytes pointed = good;
        w.put(pointed, pointed.size() - 4, 0xFFFFFFF0u, 4);
        read(pointed, be, &err, &status);
        EXPECT_EQ(status, EXIF_ERR_END_OF_BUFFER); // the meta block's end word is that pointer
    }
}

TEST_F(CrwLayout, DamagedSampleOfNestedHeaps)
{
    QUINDLE_REQUIRE_FIXTURE(path, "exiv2_issue_1097_poc.crw");
    std::ifstream in(path, std::ios::binary);
    const Bytes file{std::istreambuf_iterator<char>(in), {}};
    for (bool be : {false, true}) {
        exif_error status = EXIF_OK;
        std::string err;
        const Values v = read(file, be, &err, &status);
        EXPECT_LE(v.size(), 47u);
    }
}

} // namespace
