// Builders for the IPTC tests that read whole files: IIM datasets, Photoshop resources, a
// one-directory TIFF in either byte order and a DOS EPS with a TIFF preview.
#pragma once

#include "exif_bytes_testing.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quindle_test::iptc_files {

using bytes::Bytes;
using bytes::operator+;

inline Bytes dataset(std::uint8_t record, std::uint8_t number, const std::string& value)
{
    return Bytes{0x1C, record, number} + bytes::be16(static_cast<std::uint32_t>(value.size())) + bytes::text(value);
}

// One "8BIM" resource with an empty name, padded to even.
inline Bytes resource(std::uint16_t id, const Bytes& data)
{
    Bytes r = bytes::text("8BIM") + bytes::be16(id) + Bytes{0, 0} + bytes::be32(static_cast<std::uint32_t>(data.size())) + data;
    if (r.size() % 2 != 0)
        r.push_back(0);
    return r;
}

// "1B 25 47": the character set dataset's value for UTF-8.
inline const std::string kUtf8Escape = "\x1B%G";

struct TiffEntry {
    std::uint16_t tag;
    std::uint16_t type;
    std::uint32_t count;
    Bytes value; // up to 4 bytes inline, else placed after the directory
};

inline Bytes word(std::uint32_t v, int n, bool big_endian)
{
    Bytes out;
    for (int i = 0; i < n; ++i) {
        const int shift = big_endian ? 8 * (n - 1 - i) : 8 * i;
        out.push_back(static_cast<std::uint8_t>(v >> shift));
    }
    return out;
}

// A TIFF with one directory holding the entries in the order given (hostile orders included).
inline Bytes tiff(const std::vector<TiffEntry>& entries, bool big_endian = true)
{
    Bytes out = big_endian ? Bytes{'M', 'M', 0, 42} : Bytes{'I', 'I', 42, 0};
    out = out + word(8, 4, big_endian);
    auto data_at = static_cast<std::uint32_t>(8 + 2 + 12 * entries.size() + 4);
    Bytes dir = word(static_cast<std::uint32_t>(entries.size()), 2, big_endian);
    Bytes data;
    for (const TiffEntry& e : entries) {
        dir = dir + word(e.tag, 2, big_endian) + word(e.type, 2, big_endian) + word(e.count, 4, big_endian);
        if (e.value.size() <= 4) {
            Bytes inline_value = e.value;
            inline_value.resize(4, 0);
            dir = dir + inline_value;
            continue;
        }
        dir = dir + word(data_at + static_cast<std::uint32_t>(data.size()), 4, big_endian);
        data = data + e.value;
        if (data.size() % 2 != 0)
            data.push_back(0);
    }
    return out + dir + word(0, 4, big_endian) + data;
}

// Tag 0x83BB as LONGs (the datasets padded with zeros to whole LONGs) and tag 0x8649 as bytes.
inline TiffEntry iptc_tag(Bytes datasets)
{
    datasets.resize((datasets.size() + 3) / 4 * 4, 0);
    return {0x83BB, 4, static_cast<std::uint32_t>(datasets.size() / 4), datasets};
}
inline TiffEntry photoshop_tag(const Bytes& resources)
{
    return {0x8649, 1, static_cast<std::uint32_t>(resources.size()), resources};
}

// A DOS EPS: the binary header, a short PostScript section and the TIFF preview.
inline Bytes eps_dos(const Bytes& tiff_preview)
{
    const Bytes postscript = bytes::text("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 1 1\n%%EOF\n");
    const std::uint32_t ps_at = 30;
    const auto tiff_at = static_cast<std::uint32_t>(ps_at + postscript.size());
    return Bytes{0xC5, 0xD0, 0xD3, 0xC6} + word(ps_at, 4, false) + word(static_cast<std::uint32_t>(postscript.size()), 4, false) +
           word(0, 4, false) + word(0, 4, false) + word(tiff_at, 4, false) +
           word(static_cast<std::uint32_t>(tiff_preview.size()), 4, false) + Bytes{0xFF, 0xFF} + postscript + tiff_preview;
}

} // namespace quindle_test::iptc_files
