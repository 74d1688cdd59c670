// Sample image builders and the writer that puts them into a folder.
#include "make_samples.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>

namespace {

using namespace std::string_literals;

// be16(0x1234) gives 0x12 then 0x34. Only the low 16 bits of `v` are used, so bits above them are
// dropped. JPEG marker and length fields, and IIM lengths, are written this way whatever the TIFF
// byte order is.
std::string be16(std::uint32_t v) { return {static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)}; }

// A JPEG marker segment: marker, length (which counts itself) and body.
std::string segment(std::uint16_t marker, const std::string& body)
{
    // The length field covers its own two bytes plus the body, so a 14-byte body gets the length
    // 16. A body above 65533 bytes does not fit the 16-bit field.
    return be16(marker) + be16(static_cast<std::uint32_t>(body.size() + 2)) + body;
}

// TIFF structure in one byte order: directory entries with their values, and whole directories
// laid out at a known offset with their out-of-line values right behind them.
class TiffWriter {
public:
    // The entry's type tells a reader how to size each of its `count` values.
    enum Type : std::uint16_t { BYTE = 1, ASCII = 2, SHORT = 3, LONG = 4, RATIONAL = 5, UNDEFINED = 7 };

    // One 12-byte directory slot before layout. `count` is in units of the type. The length of
    // `data` decides whether the value sits in the slot or out of line.
    struct Entry {
        std::uint16_t tag;
        std::uint16_t type;
        std::uint32_t count;
        std::string data; // the value bytes, already in the file's byte order
    };

    // `little_` sets the byte order of every multi-byte value this writer produces, the header
    // mark included.
    explicit TiffWriter(bool little_endian) : little_(little_endian) {}

    // The 8-byte header is the byte-order mark, 42 in that order, then the offset of the first
    // directory. This is why each caller puts that directory at 8.
    std::string header(std::uint32_t first_ifd) const { return (little_ ? "II"s : "MM"s) + u16(42) + u32(first_ifd); }

    // u16(0x1234) gives 0x34 0x12 in little-endian order and 0x12 0x34 in big-endian order. Bits
    // above the low 16 are ignored.
    std::string u16(std::uint32_t v) const
    {
        const char lo = static_cast<char>(v & 0xFF);
        const char hi = static_cast<char>((v >> 8) & 0xFF);
        return little_ ? std::string{lo, hi} : std::string{hi, lo};
    }
    // Built from two u16 halves, with the low half first in little-endian order, so little-endian
    // u32(0x00010002) is 02 00 01 00.
    std::string u32(std::uint32_t v) const
    {
        return little_ ? u16(v & 0xFFFF) + u16(v >> 16) : u16(v >> 16) + u16(v & 0xFFFF);
    }

    // The count includes the terminating NUL, so "make_samples 1.0" becomes 17 bytes with count
    // 17. That value goes out of line and takes 18 bytes once padded.
    Entry ascii(std::uint16_t tag, const std::string& text) const
    {
        return {tag, ASCII, static_cast<std::uint32_t>(text.size() + 1), text + '\0'};
    }
    Entry short_value(std::uint16_t tag, std::uint16_t v) const { return {tag, SHORT, 1, u16(v)}; }
    Entry long_value(std::uint16_t tag, std::uint32_t v) const { return {tag, LONG, 1, u32(v)}; }
    // Each pair is written as numerator then denominator, two u32s, and the count is the number of
    // pairs. Even one rational needs 8 bytes, so it is always stored out of line.
    Entry rationals(std::uint16_t tag, std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> values) const
    {
        std::string data;
        for (const auto& [num, den] : values)
            data += u32(num) + u32(den);
        return {tag, RATIONAL, static_cast<std::uint32_t>(values.size()), data};
    }
    // No byte order is applied to `data`, and the count is its byte length, which fits types whose
    // values are single bytes.
    static Entry bytes(std::uint16_t tag, std::uint16_t type, const std::string& data)
    {
        return {tag, type, static_cast<std::uint32_t>(data.size()), data};
    }

    // Bytes a directory takes with its out-of-line values (each kept at an even offset).
    static std::uint32_t size(const std::vector<Entry>& entries)
    {
        // 2 bytes for the entry count, 12 per entry and 4 for the next-directory offset, plus each
        // value longer than 4 bytes rounded up to even. The scan's EXIF directory holds a 20-byte
        // date and a short, so it takes 2 + 24 + 4 + 20 = 50.
        std::uint32_t n = 2 + 12 * static_cast<std::uint32_t>(entries.size()) + 4;
        for (const Entry& e : entries)
            if (e.data.size() > 4)
                n += static_cast<std::uint32_t>((e.data.size() + 1) & ~std::size_t{1});
        return n;
    }

    // The directory as it stands at offset `at` (entries in ascending tag order), then its values.
    std::string directory(const std::vector<Entry>& entries, std::uint32_t at, std::uint32_t next) const
    {
        std::string table = u16(static_cast<std::uint32_t>(entries.size()));
        std::string values;
        // Out-of-line values start right after the table and the next pointer. This must agree
        // with size(), because callers place the following directory at at + size(entries).
        std::uint32_t value_at = at + 2 + 12 * static_cast<std::uint32_t>(entries.size()) + 4;
        // Entries are written in the order given and are not sorted, so each caller lists them by
        // ascending tag.
        for (const Entry& e : entries) {
            table += u16(e.tag) + u16(e.type) + u32(e.count);
            // Values of up to 4 bytes are stored in the slot itself, left-aligned and zero-filled.
            if (e.data.size() <= 4) {
                table += e.data + std::string(4 - e.data.size(), '\0');
                continue;
            }
            // The slot holds the value's absolute offset. `values` has even length before each
            // append, so every value starts at an even offset when `at` is even.
            table += u32(value_at + static_cast<std::uint32_t>(values.size()));
            values += e.data;
            // This padding matches the rounding in size(), so the output length equals
            // size(entries).
            if (values.size() % 2 != 0)
                values += '\0';
        }
        // `next` is the offset of the following directory in the chain, or 0 where the chain ends.
        return table + u32(next) + values;
    }

private:
    bool little_;
};

// JFIF 1.01, no thumbnail, 72 dpi.
std::string jfif_app0() { return segment(0xFFE0, "JFIF\0\x01\x01\x01"s + be16(72) + be16(72) + "\0\0"s); }

// A camera's JPEG: big-endian EXIF with the camera, exposure, GPS position and a thumbnail.
sample_file camera_jpeg()
{
    const TiffWriter t(false);
    // The thumbnail is SOI plus the frame, and the frame ends with EOI, so the thumbnail is a
    // whole JPEG of its own.
    const std::string thumbnail = "\xFF\xD8"s + make_samples_jpeg_frame();

    // The directory depends on the two pointers it carries. It is built once with placeholder
    // zeros for sizing, then again with the real offsets.
    const auto ifd0 = [&](std::uint32_t exif_at, std::uint32_t gps_at) {
        return std::vector<TiffWriter::Entry>{
            t.ascii(0x010F, "Quindle"),
            t.ascii(0x0110, "QS-100"),
            t.short_value(0x0112, 6),
            t.rationals(0x011A, {{72, 1}}),
            t.rationals(0x011B, {{72, 1}}),
            t.short_value(0x0128, 2),
            t.ascii(0x0131, "make_samples 1.0"),
            t.ascii(0x0132, "2024:06:21 07:52:40"),
            t.short_value(0x0213, 1),
            t.long_value(0x8769, exif_at),
            t.long_value(0x8825, gps_at),
        };
    };
    const std::vector<TiffWriter::Entry> exif = {
        t.rationals(0x829A, {{1, 250}}),
        t.rationals(0x829D, {{56, 10}}),
        t.short_value(0x8822, 2),
        t.short_value(0x8827, 200),
        TiffWriter::bytes(0x9000, TiffWriter::UNDEFINED, "0231"),
        t.ascii(0x9003, "2024:06:21 07:45:03"),
        t.ascii(0x9004, "2024:06:21 07:45:03"),
        TiffWriter::bytes(0x9101, TiffWriter::UNDEFINED, "\x01\x02\x03\x00"s),
        t.short_value(0x9209, 16),
        t.rationals(0x920A, {{35, 1}}),
        TiffWriter::bytes(0x9286, TiffWriter::UNDEFINED, "ASCII\0\0\0"s + "Fishing boats leaving the harbour"),
        TiffWriter::bytes(0xA000, TiffWriter::UNDEFINED, "0100"),
        t.short_value(0xA001, 1),
        t.long_value(0xA002, 8),
        t.long_value(0xA003, 8),
    };
    const std::vector<TiffWriter::Entry> gps = {
        TiffWriter::bytes(0x0000, TiffWriter::BYTE, "\x02\x03\x00\x00"s),
        t.ascii(0x0001, "N"),
        t.rationals(0x0002, {{54, 1}, {19, 1}, {2134, 100}}),
        t.ascii(0x0003, "E"),
        t.rationals(0x0004, {{10, 1}, {9, 1}, {4410, 100}}),
        TiffWriter::bytes(0x0005, TiffWriter::BYTE, "\x00"s),
        t.rationals(0x0006, {{12, 1}}),
    };
    // This is done for the same reason as ifd0: the thumbnail's offset is unknown until every
    // directory before it has been sized.
    const auto ifd1 = [&](std::uint32_t thumbnail_at) {
        return std::vector<TiffWriter::Entry>{
            t.short_value(0x0103, 6),
            t.rationals(0x011A, {{72, 1}}),
            t.rationals(0x011B, {{72, 1}}),
            t.short_value(0x0128, 2),
            t.long_value(0x0201, thumbnail_at),
            t.long_value(0x0202, static_cast<std::uint32_t>(thumbnail.size())),
        };
    };

    // Pointer values do not change a directory's size, so the layout comes from placeholders.
    const std::uint32_t ifd0_at = 8;
    // File order is header, main directory at 8, EXIF, GPS, thumbnail directory, then the
    // thumbnail bytes. Each start is the previous start plus its size().
    const std::uint32_t exif_at = ifd0_at + TiffWriter::size(ifd0(0, 0));
    const std::uint32_t gps_at = exif_at + TiffWriter::size(exif);
    const std::uint32_t ifd1_at = gps_at + TiffWriter::size(gps);
    const std::uint32_t thumbnail_at = ifd1_at + TiffWriter::size(ifd1(0));

    // Offsets count from the header's first byte, so positions in this string are exactly the
    // offsets written into it. Only the main directory's next pointer is set, linking to the
    // thumbnail directory.
    const std::string tiff = t.header(ifd0_at) + t.directory(ifd0(exif_at, gps_at), ifd0_at, ifd1_at) +
                             t.directory(exif, exif_at, 0) + t.directory(gps, gps_at, 0) +
                             t.directory(ifd1(thumbnail_at), ifd1_at, 0) + thumbnail;
    // The whole TIFF block goes into a single APP1 segment, so it must stay within that segment's
    // 16-bit length.
    return {"camera.jpg", "\xFF\xD8"s + segment(0xFFE1, "Exif\0\0"s + tiff) + make_samples_jpeg_frame()};
}

// An IIM dataset: tag marker, record, number, 16-bit length, value.
std::string dataset(std::uint8_t record, std::uint8_t number, const std::string& value)
{
    // Record and number are one byte each, and the length is big-endian through be16, so values
    // longer than 65535 bytes do not fit.
    return "\x1C"s + static_cast<char>(record) + static_cast<char>(number) +
           be16(static_cast<std::uint32_t>(value.size())) + value;
}

// A JPEG as an editor saves it after captioning: JFIF and a Photoshop block with IPTC datasets.
sample_file captioned_jpeg()
{
    // Dataset 2:25 appears three times to give a repeated field, which readers collect in file
    // order.
    const std::string datasets = dataset(2, 0, "\x00\x04"s) + dataset(2, 5, "Morning harbour") +
                                 dataset(2, 25, "harbour") + dataset(2, 25, "boats") + dataset(2, 25, "dawn") +
                                 dataset(2, 80, "Ada Sample") + dataset(2, 90, "Kiel") + dataset(2, 101, "Germany") +
                                 dataset(2, 116, "(c) 2024 Ada Sample") +
                                 dataset(2, 120, "Fishing boats leave the harbour at first light.");
    // Photoshop image resource: signature, id, empty even-padded name, size, data padded to even.
    std::string resource = "8BIM"s + be16(0x0404) + "\0\0"s + be16(0) + be16(static_cast<std::uint32_t>(datasets.size())) +
                           datasets;
    // The name is two zero bytes, and be16(0) followed by be16(size) forms a 4-byte big-endian
    // data size. The data is then padded to an even length here.
    if (resource.size() % 2 != 0)
        resource += '\0';
    // No APP1 segment is written, so this file carries IPTC data but no EXIF.
    return {"caption.jpg",
            "\xFF\xD8"s + jfif_app0() + segment(0xFFED, "Photoshop 3.0\0"s + resource) + make_samples_jpeg_frame()};
}

// A scanner's little-endian TIFF: an uncompressed 8x8 grey ramp with its description and an
// EXIF directory holding the scan date.
sample_file scanned_tiff()
{
    const TiffWriter t(true);
    // One byte per pixel, 64 in all. The value (row*8+col)*4 runs from 0 to 252, so it fits in a
    // byte.
    std::string pixels;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
            pixels += static_cast<char>((row * 8 + col) * 4);

    const auto ifd0 = [&](std::uint32_t strip_at, std::uint32_t exif_at) {
        return std::vector<TiffWriter::Entry>{
            t.short_value(0x0100, 8),
            t.short_value(0x0101, 8),
            t.short_value(0x0102, 8),
            t.short_value(0x0103, 1),
            t.short_value(0x0106, 1),
            t.ascii(0x010E, "Grey ramp test chart"),
            t.ascii(0x010F, "Quindle"),
            t.ascii(0x0110, "QS-Scan 2"),
            t.long_value(0x0111, strip_at),
            t.short_value(0x0115, 1),
            t.short_value(0x0116, 8),
            t.long_value(0x0117, static_cast<std::uint32_t>(pixels.size())),
            t.rationals(0x011A, {{300, 1}}),
            t.rationals(0x011B, {{300, 1}}),
            t.short_value(0x0128, 2),
            t.ascii(0x0131, "make_samples 1.0"),
            t.ascii(0x0132, "2024:07:02 14:10:00"),
            t.ascii(0x013B, "Ada Sample"),
            t.ascii(0x8298, "(c) 2024 Ada Sample"),
            t.long_value(0x8769, exif_at),
        };
    };
    const std::vector<TiffWriter::Entry> exif = {
        t.ascii(0x9003, "2024:07:02 14:09:41"),
        t.short_value(0xA001, 1),
    };
    // Order is header, main directory at 8, EXIF directory, then the pixel strip. The strip ends
    // the file, and the main directory's next pointer is 0.
    const std::uint32_t ifd0_at = 8;
    const std::uint32_t exif_at = ifd0_at + TiffWriter::size(ifd0(0, 0));
    const std::uint32_t strip_at = exif_at + TiffWriter::size(exif);
    return {"scan.tif", t.header(ifd0_at) + t.directory(ifd0(strip_at, exif_at), ifd0_at, 0) +
                            t.directory(exif, exif_at, 0) + pixels};
}

// A JPEG with no metadata at all, as a web export leaves it.
sample_file plain_jpeg() { return {"plain.jpg", "\xFF\xD8"s + jfif_app0() + make_samples_jpeg_frame()}; }

} // namespace

// Used by every JPEG sample and by the thumbnail. Callers prepend only SOI and any metadata
// segments.
std::string make_samples_jpeg_frame()
{
    // One grey component, all quantisation steps 1, and Huffman tables of one 1-bit code each
    // (DC difference category 0, AC end of block): the scan is the two bits 00, padded with ones.
    const std::string dqt = segment(0xFFDB, "\x00"s + std::string(64, '\x01'));
    const std::string sof = segment(0xFFC0, "\x08"s + be16(8) + be16(8) + "\x01\x01\x11\x00"s);
    const std::string one_code = "\x01"s + std::string(15, '\0') + "\x00"s;
    const std::string dht = segment(0xFFC4, "\x00"s + one_code) + segment(0xFFC4, "\x10"s + one_code);
    const std::string sos = segment(0xFFDA, "\x01\x01\x00\x00\x3F\x00"s);
    // After the SOS segment come the single entropy-coded byte and the EOI marker.
    return dqt + sof + dht + sos + "\x3F"s + "\xFF\xD9"s;
}

// This order is the write order and the order of the printed listing.
std::vector<sample_file> make_samples_build()
{
    return {camera_jpeg(), captioned_jpeg(), scanned_tiff(), plain_jpeg()};
}

int make_samples_write(const std::filesystem::path& folder)
{
    const std::string shown = folder.string();
    std::error_code error;
    // An existing path must be an empty folder; a missing one is created along with any missing
    // parents. If exists() fails, it returns false with `error` set, and creation is tried.
    if (std::filesystem::exists(folder, error)) {
        if (!std::filesystem::is_directory(folder, error)) {
            std::fprintf(stderr, "make_samples: %s exists and is not a folder\n", shown.c_str());
            return 1;
        }
        // An error from is_empty is treated as not empty, so a folder that cannot be listed is
        // refused.
        if (!std::filesystem::is_empty(folder, error) || error) {
            std::fprintf(stderr, "make_samples: %s is not empty; give a new or empty folder\n", shown.c_str());
            return 1;
        }
    } else if (!std::filesystem::create_directories(folder, error)) {
        std::fprintf(stderr, "make_samples: can't create %s: %s\n", shown.c_str(), error.message().c_str());
        return 1;
    }
    // The first failure stops the loop and returns 1, and files already written stay in place.
    // Each file written prints its path on standard output.
    for (const sample_file& sample : make_samples_build()) {
        const std::filesystem::path path = folder / sample.name;
        if (const int code = make_samples_create_new(path, sample.bytes); code != 0) {
            std::fprintf(stderr, "make_samples: can't write %s: %s\n", path.string().c_str(),
                         std::generic_category().message(code).c_str());
            return 1;
        }
        std::printf("%s\n", path.string().c_str());
    }
    // 0 only when every sample has been written.
    return 0;
}
