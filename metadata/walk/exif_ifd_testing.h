// Builders of TIFF directories in either byte order for the walker's tests.
#pragma once

#include "exif_jpeg_testing.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace quindle_test {

// One directory entry with its whole value; values of more than 4 bytes go behind the directory.
struct Ent {
    std::uint16_t tag;
    std::uint16_t type;
    std::uint32_t count;
    std::string value;
};

struct Order {
    bool big;
    std::string u16(std::uint32_t v) const { return big ? be16(v) : le16(v); }
    std::string u32(std::uint32_t v) const { return big ? be32(v) : le32(v); }
    Ent short1(std::uint16_t tag, std::uint32_t v) const { return {tag, 3, 1, u16(v)}; }
    Ent shorts(std::uint16_t tag, std::initializer_list<std::uint32_t> vs) const
    {
        std::string s;
        for (const std::uint32_t v : vs)
            s += u16(v);
        return {tag, 3, static_cast<std::uint32_t>(vs.size()), s};
    }
    Ent long1(std::uint16_t tag, std::uint32_t v) const { return {tag, 4, 1, u32(v)}; }
    Ent rational(std::uint16_t tag, std::uint32_t n, std::uint32_t d) const { return {tag, 5, 1, u32(n) + u32(d)}; }
    static Ent text(std::uint16_t tag, const std::string& s)
    {
        return {tag, 2, static_cast<std::uint32_t>(s.size() + 1), s + std::string(1, '\0')};
    }
    static Ent bytes(std::uint16_t tag, std::uint16_t type, const std::string& s)
    {
        return {tag, type, static_cast<std::uint32_t>(s.size()), s};
    }
};

// What a directory holds beside its entries.
struct DirectoryForm {
    std::uint32_t next = 0;    // the next-directory offset
    bool next_word = true;     // false: no next-directory word at all (the Caplio RR1 writes none)
    std::uint32_t origin = 0;  // the TIFF offset that value offsets count from
};

// A directory placed at TIFF offset `at`, its long values right behind it.
inline std::string directory(const Order& o, const std::vector<Ent>& entries, std::uint32_t at,
                             const DirectoryForm& form = {})
{
    std::string dir = o.u16(static_cast<std::uint32_t>(entries.size()));
    std::string data;
    const auto data_at = static_cast<std::uint32_t>(at + 2 + 12 * entries.size() + (form.next_word ? 4 : 0));
    for (const Ent& e : entries) {
        dir += o.u16(e.tag) + o.u16(e.type) + o.u32(e.count);
        if (e.value.size() <= 4) {
            dir += e.value + std::string(4 - e.value.size(), '\0');
        } else {
            dir += o.u32(data_at + static_cast<std::uint32_t>(data.size()) - form.origin);
            data += e.value;
            if (data.size() % 2 != 0)
                data += '\0';
        }
    }
    return dir + (form.next_word ? o.u32(form.next) : "") + data;
}

} // namespace quindle_test
