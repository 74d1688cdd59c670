// Byte builders for the segment and header tests: JPEG segments, FPXR chunks, MRW blocks,
// and memory handles over the result.
#pragma once

#include "metadata.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace quindle_test {

inline std::string be16(std::uint32_t v)
{
    return {static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)};
}
inline std::string be32(std::uint32_t v) { return be16(v >> 16) + be16(v & 0xFFFF); }
inline std::string le16(std::uint32_t v)
{
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}
inline std::string le32(std::uint32_t v) { return le16(v & 0xFFFF) + le16(v >> 16); }

// A JPEG written segment by segment; pos() is where the next marker goes.
struct Jpeg {
    std::string bytes = std::string("\xFF\xD8", 2);
    std::int32_t pos() const { return static_cast<std::int32_t>(bytes.size()); }
    // Appends a segment; returns the position of its length field.
    std::int32_t segment(std::uint16_t marker, const std::string& body)
    {
        bytes += be16(marker) + be16(static_cast<std::uint32_t>(body.size() + 2));
        bytes += body;
        return pos() - static_cast<std::int32_t>(body.size()) - 2;
    }
    // A marker with a length field that does not match any body.
    void raw_segment(std::uint16_t marker, std::uint16_t length) { bytes += be16(marker) + be16(length); }
    void scan() { bytes += be16(0xFFDA) + be16(8) + std::string(6, '\0') + "image data"; }
};

// The FPXR header of an APP2 body.
inline std::string fpxr(std::uint8_t type, std::uint16_t index, std::uint32_t stream_offset, const std::string& data,
                        std::uint8_t version = 0)
{
    return std::string("FPXR\0", 5) + static_cast<char>(version) + static_cast<char>(type) + be16(index) +
           be32(stream_offset) + data;
}

// The 28-byte property-set header before a stream's first chunk.
inline std::string property_set(std::uint32_t sections = 1, std::uint16_t mark = 0xFFFE)
{
    return le16(mark) + le16(0) + le32(0x00020005) + std::string(16, 'c') + le32(sections);
}

inline std::string wave_start(std::uint32_t size) { return "RIFF" + le32(size) + "WAVEfmt "; }

// A memory handle over a copy of `bytes`, with room to grow for writes.
struct MemFile {
    std::vector<std::uint8_t> block;
    MFILE* handle = nullptr;
    explicit MemFile(const std::string& bytes, std::size_t spare = 0) : block(bytes.size() + spare + 1)
    {
        std::copy(bytes.begin(), bytes.end(), block.begin());
        // A memory handle needs a capacity of at least one byte, even over no data.
        const std::size_t capacity = std::max<std::size_t>(bytes.size() + spare, 1);
        handle = mfopen_memfile(block.data(), static_cast<std::int32_t>(capacity),
                                static_cast<std::int32_t>(bytes.size()));
    }
    // Empty, `capacity` bytes to write into.
    static MemFile sink(std::size_t capacity) { return MemFile(std::string(), capacity); }
    MemFile(MemFile&& other) noexcept : block(std::move(other.block)), handle(other.handle) { other.handle = nullptr; }
    MemFile(const MemFile&) = delete;
    MemFile& operator=(const MemFile&) = delete;
    ~MemFile()
    {
        if (handle != nullptr)
            mfclose(handle);
    }
    // What has been written: the block up to the handle's data end.
    std::string written() const
    {
        return std::string(reinterpret_cast<const char*>(block.data()),
                           static_cast<std::size_t>(handle->data_end - handle->mem_base));
    }
};

inline std::string slurp(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace quindle_test
