// Canon Raw files for the tests, built from records: each heap holds its records' data in
// order (or at a chosen offset), then its directory, then the directory's offset in 4 bytes.
#pragma once

#include "exif_charset.h"
#include "exif_fields.h"
#include "exif_image.h"
#include "exif_settings.h"
#include "exif_testing.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quindle_test::crw {

using Bytes = std::vector<std::uint8_t>;

// A record to read Canon Raw files into, under the settings the tests read them with (EXIF text
// copied unchanged). start() makes it ready for the next file.
struct Reading {
    Reading() { start(); }
    ~Reading() { quindle_test::reset_settings(); }
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

    void start()
    {
        quindle_test::reset_settings();
        exif_settings_ptr->cs_exif = EXIF_CP_UNKNOWN;
        exif_reset_image(*image, "dir", "x.crw");
    }

    // The values read, by nickname.
    std::map<std::string, std::string> by_nickname() const
    {
        std::map<std::string, std::string> m;
        for (std::uint32_t i = 0; i < image->field_count; ++i)
            m[exif_field_def_at(image->fields[i].def_row).nickname] = image->fields[i].value;
        return m;
    }

    std::unique_ptr<exif_image> image = std::make_unique<exif_image>();
};

struct Record {
    Record(std::uint16_t t, Bytes d = {}, std::vector<Record> k = {}, std::int64_t a = -1)
        : tag(t), data(std::move(d)), kids(std::move(k)), at(a)
    {
    }
    std::uint16_t tag;
    Bytes data;               // records stored in the entry (0x4000): their 8 bytes
    std::vector<Record> kids; // heaps (kinds 0x2800, 0x3000)
    std::int64_t at;          // offset in its heap; -1: right after the record before
};

inline bool is_heap(std::uint16_t tag) { return (tag & 0x3800) == 0x2800 || (tag & 0x3800) == 0x3000; }

class Writer {
public:
    explicit Writer(bool big_endian) : be_(big_endian) {}

    bool big_endian() const { return be_; }

    void put(Bytes& to, std::size_t at, std::uint32_t v, int n) const
    {
        if (to.size() < at + static_cast<std::size_t>(n))
            to.resize(at + static_cast<std::size_t>(n), 0);
        for (int i = 0; i < n; ++i)
            to[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * (be_ ? n - 1 - i : i)));
    }
    Bytes num(std::uint32_t v, int n) const
    {
        Bytes b;
        put(b, 0, v, n);
        return b;
    }
    Bytes u32s(std::initializer_list<std::uint32_t> values) const
    {
        Bytes b;
        for (std::uint32_t v : values)
            put(b, b.size(), v, 4);
        return b;
    }
    // `text` zero-padded (or cut) to `size` bytes.
    static Bytes text(const std::string& s, std::size_t size)
    {
        Bytes b(size, 0);
        std::memcpy(b.data(), s.data(), std::min(size, s.size()));
        return b;
    }

    Bytes heap(const std::vector<Record>& records) const
    {
        Bytes data;
        Bytes dir = num(static_cast<std::uint32_t>(records.size()), 2);
        for (const Record& r : records) {
            Bytes entry = num(r.tag, 2);
            if ((r.tag & 0xC000) == 0x4000) {
                Bytes eight = r.data;
                eight.resize(8, 0);
                entry.insert(entry.end(), eight.begin(), eight.end());
            } else {
                const Bytes body = is_heap(r.tag) ? heap(r.kids) : r.data;
                const std::size_t offset = r.at >= 0 ? static_cast<std::size_t>(r.at) : data.size();
                if (data.size() < offset + body.size())
                    data.resize(offset + body.size(), 0);
                std::copy(body.begin(), body.end(), data.begin() + static_cast<std::ptrdiff_t>(offset));
                put(entry, 2, static_cast<std::uint32_t>(body.size()), 4);
                put(entry, 6, static_cast<std::uint32_t>(offset), 4);
            }
            dir.insert(dir.end(), entry.begin(), entry.end());
        }
        const auto dir_at = static_cast<std::uint32_t>(data.size());
        data.insert(data.end(), dir.begin(), dir.end());
        put(data, data.size(), dir_at, 4);
        return data;
    }

    // Header ("II"/"MM", its length, "HEAPCCDR") and the root heap.
    Bytes file(const std::vector<Record>& root, std::uint32_t header = 26) const
    {
        Bytes f(header, 0);
        f[0] = f[1] = be_ ? 'M' : 'I';
        put(f, 2, header, 4);
        std::memcpy(f.data() + 6, "HEAPCCDR", 8);
        const Bytes h = heap(root);
        f.insert(f.end(), h.begin(), h.end());
        return f;
    }

private:
    bool be_;
};

// Camera data in one camera's arrangement, every record where the fixed offsets of the reader
// expect it (the image info first, so the time stamp follows it), with a value for each field
// kind. `first` chooses which of the two records that both belong at offset 0 comes first.
inline std::vector<Record> reference_properties(const Writer& w, std::uint16_t first = 0x1810)
{
    const Record stamp{0x180E, w.u32s({1000000000u, 0, 0})};
    const Record info{0x1810, w.u32s({2048, 1360, 0x3F800000u, 90, 8, 24, 0x101})};

    Bytes shot(0x36, 0);
    w.put(shot, 0, 0x36, 2);
    w.put(shot, 0x04, 160, 2);      // ISO, 5 EV
    w.put(shot, 0x0C, 0xFFE0, 2);   // exposure compensation
    w.put(shot, 0x0E, 3, 2);        // white balance
    w.put(shot, 0x12, 0xFFFD, 2);   // photo in sequence
    w.put(shot, 0x1E, 0xFFEC, 2);   // flash compensation, -2/3 EV
    w.put(shot, 0x26, 0xFFFF, 2);   // focus distance upper
    w.put(shot, 0x28, 250, 2);      // focus distance lower
    w.put(shot, 0x2A, 160, 2);      // aperture
    w.put(shot, 0x2C, 96, 2);       // shutter
    w.put(shot, 0x30, 3, 2);        // bulb duration
    Bytes settings(0x5C, 0);
    w.put(settings, 0, 0x5C, 2);
    w.put(settings, 0x04, 15, 2);   // self timer
    w.put(settings, 0x08, 3, 2);    // flash mode
    w.put(settings, 0x0A, 1, 2);    // drive mode
    w.put(settings, 0x22, 12345, 2); // metering
    w.put(settings, 0x2E, 135, 2);  // zoom upper
    w.put(settings, 0x30, 18, 2);   // zoom lower; no focal units
    Bytes custom(0x20, 0);
    w.put(custom, 0, 0x20, 2);
    w.put(custom, 0x04, 0x0102, 2);
    w.put(custom, 0x1E, 0xFFFF, 2);
    Bytes focal(8, 0);
    w.put(focal, 2, 35, 2);

    Record description{0x2804, {}, {{0x0805, Writer::text("CRW file format", 32)}}, 0x178};
    Record identity{0x2807,
                    {},
                    {{0x0810, Writer::text("Jane Owner", 32)},
                     {0x080A, Writer::text(std::string("Canon\0Canon EOS D60", 19), 32)},
                     {0x3004,
                      {},
                      {{0x080B, Writer::text("Firmware Version 1.0.2", 32)}, {0x180B, w.num(560123456u, 4), {}, 0x24}},
                      0x40}},
                    0x1D2};
    Record camera{0x300B,
                  {},
                  {{0x102A, shot},
                   {0x102D, settings},
                   {0x1033, custom, {}, 0xF18 - 0x284},
                   {0x1029, focal, {}, 0x152C - 0x284}},
                  0x284};
    std::vector<Record> props;
    props.push_back(first == 0x1810 ? info : stamp);
    props.push_back(first == 0x1810 ? stamp : info);
    props.push_back(std::move(description));
    props.push_back(std::move(identity));
    props.push_back(std::move(camera));
    return props;
}

// The same values in another camera's arrangement: records in another order and packed, the
// focal length and the serial number kept in their directory entries, and a user comment with
// the tag of the file description outside the description heap.
inline std::vector<Record> other_properties(const Writer& w)
{
    std::vector<Record> ref = reference_properties(w);
    const Record& info = ref[0];
    const Record& stamp = ref[1];
    const Record& description = ref[2];
    const Record& identity = ref[3];
    const Record& camera = ref[4];
    const Record& firmware = identity.kids[2].kids[0];
    Bytes serial = identity.kids[2].kids[1].data;
    serial.resize(8, 0);
    Bytes focal = camera.kids[3].data;
    return {info,
            {0x5029, focal},
            {0x0805, Writer::text("a user comment, not the file format", 256)},
            stamp,
            {0x2807, {}, {identity.kids[1], {0x3004, {}, {{0x580B, serial}, firmware}}, identity.kids[0]}},
            {0x300B, {}, {camera.kids[1], {0x1093, Bytes(18, 0x11)}, camera.kids[0], camera.kids[2]}},
            {description.tag, {}, description.kids}};
}

// The whole file: raw data, the embedded JPEG (the thumbnail words name it) and the properties last.
inline Bytes camera_file(const Writer& w, std::vector<Record> props, const Bytes& jpeg = Bytes(4, 0xFF))
{
    return w.file({{0x2005, Bytes(16, 0x55)}, {0x2007, jpeg}, {0x300A, {}, std::move(props)}});
}

} // namespace quindle_test::crw
