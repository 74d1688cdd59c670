// Reads one built file twice, as a memory image and as a file on disk, and gives each reading
// as text with what it printed; plus a little-endian TIFF builder for placing pieces at chosen
// offsets.
#pragma once

#include "exif_image.h"
#include "exif_jpeg_testing.h"
#include "exif_read.h"
#include "exif_settings.h"
#include "exif_testing.h"
#include "iptc.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quindle_test {

// A little-endian TIFF structure whose pieces are written at chosen offsets.
struct LeTiff {
    std::string bytes = std::string("II*\0", 4) + le32(8);

    struct Entry {
        std::uint16_t tag;
        std::uint16_t type;
        std::uint32_t count;
        std::string value; // the 4 bytes of the value field
    };
    static Entry at(std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::uint32_t offset)
    {
        return {tag, type, count, le32(offset)};
    }
    static Entry u32(std::uint16_t tag, std::uint32_t v) { return {tag, 4, 1, le32(v)}; }

    static std::string directory(const std::vector<Entry>& entries, std::uint32_t next = 0)
    {
        std::string d = le16(static_cast<std::uint32_t>(entries.size()));
        for (const Entry& e : entries)
            d += le16(e.tag) + le16(e.type) + le32(e.count) + (e.value + std::string(4, '\0')).substr(0, 4);
        return d + le32(next);
    }
    void put(std::uint32_t offset, const std::string& data)
    {
        if (bytes.size() < offset + data.size())
            bytes.resize(offset + data.size(), '\0');
        bytes.replace(offset, data.size(), data);
    }
};

struct Reading {
    std::string fields; // status, then one line per field: group, tag, file offset, value
    std::string err;
    std::string out;
};

class ReadTwice {
public:
    ReadTwice()
    {
        reset_settings();
        exif_settings_ptr->cs_exif = EXIF_CP_UNKNOWN;
        iptc_init_field_table();
    }
    ~ReadTwice() { reset_settings(); }
    ReadTwice(const ReadTwice&) = delete;
    ReadTwice& operator=(const ReadTwice&) = delete;

    Reading memory(const std::string& bytes)
    {
        MessageCapture messages;
        const exif_error status = exif_read_image_file("dir", "built.jpg", bytes.data(),
                                                       static_cast<std::int32_t>(bytes.size()), &image, &iptc, 1);
        return {describe(status), messages.err(), messages.out()};
    }
    Reading file(const std::string& bytes)
    {
        const std::string path = scratch.write("built.jpg", bytes).string();
        MessageCapture messages;
        const exif_error status = exif_read_image_file("dir", path.c_str(), nullptr, 0, &image, &iptc, 1);
        return {describe(status), messages.err(), messages.out()};
    }

    // The value of the first field with the tag in the last reading, or "<absent>".
    std::string value(std::int32_t tag) const
    {
        for (std::uint32_t i = 0; i < image->field_count; ++i)
            if (image->fields[i].tag == tag)
                return image->fields[i].value;
        return "<absent>";
    }

    // The file offset of the first field with the tag, or -1.
    std::int64_t offset(std::int32_t tag) const
    {
        for (std::uint32_t i = 0; i < image->field_count; ++i)
            if (image->fields[i].tag == tag)
                return image->fields[i].file_offset;
        return -1;
    }

    exif_image* image = nullptr;

private:
    std::string describe(exif_error status) const
    {
        std::string text = "status " + std::to_string(status) + "\n";
        for (std::uint32_t i = 0; i < image->field_count; ++i) {
            const exif_field& f = image->fields[i];
            text += std::to_string(f.group) + " " + std::to_string(f.tag) + " @" + std::to_string(f.file_offset) + " " +
                    f.value + "\n";
        }
        return text;
    }

    iptc_record_list* iptc = nullptr;
    ScratchDir scratch;
};

// A JPEG holding the TIFF structure in its APP1 segment, then `tail` bytes of scan data.
inline std::string jpeg_with_exif(const std::string& tiff, std::size_t tail = 64)
{
    Jpeg jpeg;
    jpeg.segment(0xFFE1, std::string("Exif\0\0", 6) + tiff);
    jpeg.scan();
    return jpeg.bytes + std::string(tail, 's');
}

} // namespace quindle_test
