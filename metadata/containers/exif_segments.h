// JPEG markers and the one walk over a JPEG's segments.
//
// Segment:  marker (2, big-endian, FF xx) | length (2, big-endian, counts itself) | body (length - 2)
//
// The next marker follows at marker position + 2 + length. FF DA (start of scan) ends the
// metadata and carries no length worth reading. Segment positions are kept to 32 bits, as the
// block record holds them.
#pragma once

#include <climits>
#include <cstdint>

inline constexpr std::uint16_t EXIF_MARKER_SOI = 0xFFD8;
inline constexpr std::uint16_t EXIF_MARKER_APP1 = 0xFFE1;
inline constexpr std::uint16_t EXIF_MARKER_APP2 = 0xFFE2;
inline constexpr std::uint16_t EXIF_MARKER_APP5 = 0xFFE5;
inline constexpr std::uint16_t EXIF_MARKER_APP13 = 0xFFED;
inline constexpr std::uint16_t EXIF_MARKER_SOS = 0xFFDA;

// The first marker after the start-of-image marker.
inline constexpr std::int64_t EXIF_FIRST_SEGMENT_POS = 2;

// Start-of-frame markers: C0-C3, C5-C7, C9-CB, CD-CF (C4, C8 and CC are no frames).
constexpr bool exif_marker_is_sof(std::uint16_t marker)
{
    return marker >= 0xFFC0 && marker <= 0xFFCF && marker != 0xFFC4 && marker != 0xFFC8 && marker != 0xFFCC;
}

// "Photoshop 3.0" and its NUL open a Photoshop APP13 body; resources begin "8BIM".
inline constexpr char EXIF_PHOTOSHOP_ID[] = "Photoshop 3.0";
inline constexpr std::int32_t EXIF_PHOTOSHOP_ID_LENGTH = 13;
inline constexpr std::int32_t EXIF_PHOTOSHOP_HEADER_BYTES = 14;

struct exif_segment {
    std::int64_t pos;     // of the marker
    std::uint16_t marker;
    std::uint16_t length; // 0 until read
    std::int64_t next;    // marker position of the segment after it
};

// Why a walk ended.
enum class exif_segment_stop : std::uint8_t {
    none,
    scan,         // FF DA
    short_marker, // fewer than 2 bytes at the marker position
    short_length, // the marker was read, its length was not
    broken,       // a length below 2
    too_far,      // the next position no longer fits 32 bits
};

// Walks the segments from a marker position. `read(pos, out)` puts up to the 4 bytes at pos into
// out and returns how many it could read. next() gives each segment in turn; at the end, stop()
// says why and segment() holds what was read of the last one (its marker, when it was read).
template <typename Read>
class exif_segment_walk {
public:
    exif_segment_walk(Read read, std::int64_t start) : read_(read), pos_(start) {}

    bool next()
    {
        if (stop_ != exif_segment_stop::none)
            return false;
        std::uint8_t head[4] = {};
        const int got = read_(pos_, head);
        seg_ = exif_segment{pos_, 0, 0, pos_};
        if (got < 2)
            return end(exif_segment_stop::short_marker);
        seg_.marker = be16(head);
        if (seg_.marker == EXIF_MARKER_SOS)
            return end(exif_segment_stop::scan);
        if (got < 4)
            return end(exif_segment_stop::short_length);
        seg_.length = be16(head + 2);
        if (seg_.length < 2)
            return end(exif_segment_stop::broken);
        seg_.next = pos_ + 2 + seg_.length;
        if (seg_.next > INT32_MAX)
            return end(exif_segment_stop::too_far);
        pos_ = seg_.next;
        return true;
    }

    const exif_segment& segment() const { return seg_; }
    exif_segment_stop stop() const { return stop_; }

private:
    static std::uint16_t be16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }
    bool end(exif_segment_stop why)
    {
        stop_ = why;
        return false;
    }

    Read read_;
    std::int64_t pos_;
    exif_segment seg_{};
    exif_segment_stop stop_ = exif_segment_stop::none;
};
