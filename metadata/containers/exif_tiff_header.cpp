#include "exif_tiff_header.h"

#include "exif_file.h"
#include "exif_filetype.h"
#include "exif_jpeg.h"
#include "exif_msg.h"
#include "exif_segments.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

constexpr std::uint16_t kTiffMagic = 42;

bool holds_first_window(const exif_buf* buffer)
{
    return buffer->window_offset == 0 && buffer->start == 0 && buffer->cursor >= 0;
}

// The first window covers the whole file: the wanted window is its tail, so the cursor moves
// there and nothing is read. Bytes from `position` to the end, or -1 when this does not apply.
std::int32_t window_from_whole_file(exif_buf* buffer, const exif_tiff_header_ctx* ctx, std::int64_t position)
{
    // A position at or past the end is left to the file, which reports it its own way.
    if (ctx->file_length < 0 || !holds_first_window(buffer) || buffer->last + 1 != ctx->file_length ||
        position >= ctx->file_length)
        return -1;
    buffer->error_count = 0;
    buffer->cursor = position;
    buffer->base = position;
    return static_cast<std::int32_t>(ctx->file_length - position);
}

// The first window is a full block and the wanted one starts inside it: its held part moves to
// the front and only the bytes after the block are read. Bytes in the new window, or -1 when
// this does not apply.
std::int32_t window_from_full_block(exif_buf* buffer, const exif_tiff_header_ctx* ctx, std::int32_t want,
                                    std::int64_t position)
{
    const std::int64_t held = buffer->last + 1;
    // Memory images are left to the memory handle, which refuses seeks past its data itself.
    if (buffer->file->fp == nullptr || !holds_first_window(buffer) || held != want || position <= 0 ||
        position >= held)
        return -1;
    MFILE* file = buffer->file;
    if (file->block == buffer->data) {
        // A block lent to the file and read as far as looked at: it moves on with the window.
        const auto size = static_cast<std::int64_t>(std::min<std::uint64_t>(ctx->image->file_size, INT64_MAX));
        if (size <= position)
            return -1;
        const auto length = static_cast<std::int32_t>(std::min<std::int64_t>(want, size - position));
        mfblock_move(file, position, length);
        exif_buf_init(buffer, file, buffer->data, length, position);
        return length;
    }
    const auto kept = static_cast<std::int32_t>(held - position);
    std::memmove(buffer->data, buffer->data + position, static_cast<std::size_t>(kept));
    std::int32_t got = kept;
    if (exif_file_seek(buffer->file, static_cast<std::int32_t>(held)) == EXIF_OK)
        got += static_cast<std::int32_t>(
            mfread(buffer->data + kept, 1, static_cast<std::size_t>(want - kept), buffer->file));
    exif_buf_init(buffer, buffer->file, buffer->data, got, position);
    return got;
}

// Loads the window at file position `position` into the buffer's data block. The file type
// survives the reset, so the JPEG offset limit and the EPS flag keep applying. Bytes from the
// position on in the window, or 0 when nothing could be read there.
std::int32_t load_window(exif_buf* buffer, const exif_tiff_header_ctx* ctx, std::int64_t position)
{
    if (buffer->file == nullptr || buffer->data == nullptr || ctx->block_size <= 0 || position < 0 ||
        position > INT32_MAX)
        return 0;
    const std::int32_t want = std::min(ctx->block_size, EXIF_TIFF_WINDOW_BYTES);
    const exif_file_type type = buffer->file_type;
    std::int32_t got = window_from_whole_file(buffer, ctx, position);
    if (got < 0)
        got = window_from_full_block(buffer, ctx, want, position);
    if (got < 0) {
        if (exif_file_seek(buffer->file, static_cast<std::int32_t>(position)) != EXIF_OK)
            return 0;
        got = static_cast<std::int32_t>(mfread(buffer->data, 1, static_cast<std::size_t>(want), buffer->file));
        if (got > 0)
            exif_buf_init(buffer, buffer->file, buffer->data, got, position);
    }
    if (got == 0)
        return 0;
    buffer->file_type = type;
    // The window ends with the file, but later reloads elsewhere may take a whole block: a first
    // IFD near the end of a TIFF file must not shrink every window after it.
    buffer->length = want;
    return got;
}

// Up to n bytes at a file position: from the window when it holds them, else from the file.
std::int32_t bytes_at(const exif_buf* buffer, std::int64_t position, std::uint8_t* out, std::int32_t n)
{
    const std::int64_t offset = position - buffer->window_offset + buffer->start - buffer->base;
    if (const std::uint8_t* held = exif_buf_peek_at(buffer, offset, n); held != nullptr) {
        std::memcpy(out, held, static_cast<std::size_t>(n));
        return n;
    }
    if (buffer->memory_only || buffer->file == nullptr || position < 0 || position > INT32_MAX)
        return 0;
    std::int32_t got = 0;
    exif_file_read_at(buffer->file, n, static_cast<std::int32_t>(position), out, &got);
    return got;
}

// The file's length as far as it is known (a memory image's data, the bytes held when they are
// the whole file, the size the reader found); -1 when it is not.
std::int64_t known_length(const exif_buf* buffer, const exif_tiff_header_ctx* ctx)
{
    if (buffer->file != nullptr && buffer->file->fp == nullptr)
        return buffer->file->data_end - buffer->file->mem_base;
    if (ctx->file_length >= 0)
        return ctx->file_length;
    if (ctx->image->file_size > 0)
        return static_cast<std::int64_t>(std::min<std::uint64_t>(ctx->image->file_size, INT64_MAX));
    return -1;
}

// A first IFD (or a DOS EPS file's TIFF preview) that cannot be reached leaves the file without
// fields: said here, as nothing after the header search would tell why. `what` names the part.
exif_error unreachable_ifd(const exif_buf* buffer, const exif_tiff_header_ctx* ctx, std::int64_t first_ifd,
                           const char* what = "first directory")
{
    const char* name = ctx->image->file_name;
    const std::int64_t length = known_length(buffer, ctx);
    if (first_ifd > INT32_MAX && (length < 0 || first_ifd < length))
        exif_print_error("Error: file %s: %s lies 2 GiB or more into the file, where nothing is read\n", name, what);
    else if (length < 0 && buffer->file != nullptr && mferror(buffer->file) != 0)
        exif_print_error("Error: Can't read file %s.\n", name);
    else
        exif_print_error("Error: file %s: %s lies beyond the end of the file\n", name, what);
    return EXIF_ERR_SEEK;
}

// After a JPEG APP1 marker and length: "Exif" 00 and one more byte (not examined), then the
// TIFF header. Every failure is "no EXIF data".
exif_error read_exif_app1_header(exif_buf* buffer, std::int64_t* first_ifd_offset_out,
                                 const exif_tiff_header_ctx* ctx)
{
    const std::uint8_t* id = exif_buf_peek(buffer, 6);
    if (id == nullptr || std::memcmp(id, "Exif\0", 5) != 0)
        return EXIF_ERR_NO_EXIF;
    exif_buf_skip(buffer, 6);
    return exif_read_tiff_header(buffer, first_ifd_offset_out, ctx) == EXIF_OK ? EXIF_OK : EXIF_ERR_NO_EXIF;
}

exif_error locate_jpeg(exif_buf* buffer, std::int64_t* first_ifd_offset_out, const exif_tiff_header_ctx* ctx)
{
    if (exif_find_jpeg_app1(buffer, ctx) != EXIF_OK)
        return EXIF_ERR_NO_EXIF;
    return read_exif_app1_header(buffer, first_ifd_offset_out, ctx);
}

// Fujifilm RAF: the BE16 at file offset 86 is the position of an embedded JPEG whose first
// segment is its APP1; its "Exif" header begins 6 bytes on (SOI, APP1 marker, length).
exif_error locate_raf(exif_buf* buffer, std::int64_t* first_ifd_offset_out, const exif_tiff_header_ctx* ctx)
{
    if (buffer->file == nullptr)
        return EXIF_ERR_NO_EXIF;
    std::uint16_t jpeg_at = 0;
    if (exif_file_get16_at(buffer->file, exif_file_types[EXIF_FILE_RAF].raf_offset_pos, 1, &jpeg_at) != EXIF_OK)
        return EXIF_ERR_NO_EXIF;
    exif_trace(0, "Fujifilm .RAF meta block is at offset %d (0%o 0x%x)\n", jpeg_at, jpeg_at, jpeg_at);
    // The embedded APP1 must lie inside the first window.
    if (exif_buf_set_pos(buffer, std::int64_t{jpeg_at} + 6) != EXIF_OK)
        return EXIF_ERR_NO_EXIF;
    return read_exif_app1_header(buffer, first_ifd_offset_out, ctx);
}

exif_error locate_mrw(exif_buf* buffer, std::int64_t* first_ifd_offset_out, const exif_tiff_header_ctx* ctx)
{
    std::int64_t offset = 0;
    std::int64_t length = 0;
    if (exif_mrw_find_ttw(buffer, &offset, &length) != EXIF_OK)
        return EXIF_ERR_NO_EXIF;
    return exif_read_tiff_header(buffer, first_ifd_offset_out, ctx) == EXIF_OK ? EXIF_OK : EXIF_ERR_NO_EXIF;
}

} // namespace

exif_error exif_locate_tiff_header(exif_buf* buffer, std::int64_t* first_ifd_offset_out,
                                   const exif_tiff_header_ctx* ctx)
{
    switch (buffer->file_type) {
    case EXIF_FILE_JPEG:
        return locate_jpeg(buffer, first_ifd_offset_out, ctx);
    case EXIF_FILE_RAF:
        return locate_raf(buffer, first_ifd_offset_out, ctx);
    case EXIF_FILE_MRW:
        return locate_mrw(buffer, first_ifd_offset_out, ctx);
    case EXIF_FILE_TIFF:
        return exif_locate_tiff_ifd(buffer, first_ifd_offset_out, ctx);
    case EXIF_FILE_EPS_DOS:
        return exif_locate_eps_dos_tiff(buffer, first_ifd_offset_out, ctx);
    case EXIF_FILE_CRW:
    case EXIF_FILE_EPSF:
        return EXIF_ERR_NO_EXIF; // read by their own readers
    default:
        return EXIF_ERR_NOT_IMAGE;
    }
}

exif_error exif_find_jpeg_app1(exif_buf* buffer, const exif_tiff_header_ctx* ctx)
{
    // Only marker and length are read per segment; the window is loaded once, at APP1.
    const std::int64_t first = exif_buf_offset(buffer);
    exif_segment_walk walk(
        [buffer](std::int64_t pos, std::uint8_t* out) { return static_cast<int>(bytes_at(buffer, pos, out, 4)); },
        first);
    while (walk.next() && walk.segment().marker != EXIF_MARKER_APP1) {
    }
    const exif_segment& s = walk.segment();
    // An APP1 marker is taken whatever its length says; nothing checks the FF prefix.
    if (s.marker != EXIF_MARKER_APP1 || walk.stop() == exif_segment_stop::short_marker) {
        switch (walk.stop()) {
        case exif_segment_stop::short_marker:
        case exif_segment_stop::short_length:
            return EXIF_ERR_READ;
        default:
            return EXIF_ERR_NO_EXIF; // the start of scan, or a broken chain
        }
    }
    if (s.pos != first) {
        if (load_window(buffer, ctx, s.pos) < 4)
            return EXIF_ERR_READ;
        buffer->file_type = EXIF_FILE_JPEG;
    }
    if (exif_buf_remaining(buffer) < 4)
        return EXIF_ERR_READ;
    exif_buf_skip(buffer, 4); // marker and length: the cursor is on the body
    return EXIF_OK;
}

exif_error exif_read_tiff_header(exif_buf* buffer, std::int64_t* first_ifd_offset_out,
                                 const exif_tiff_header_ctx* ctx)
{
    // 0 "II" or "MM"   2 42 in that order   4 offset of the first IFD from byte 0
    exif_buf_set_base(buffer);
    const std::uint8_t* order = exif_buf_peek(buffer, 2);
    if (order != nullptr && order[0] == 'I' && order[1] == 'I') {
        buffer->big_endian = 0;
    } else if (order != nullptr && order[0] == 'M' && order[1] == 'M') {
        buffer->big_endian = 1;
    } else {
        buffer->big_endian = 0;
        return EXIF_ERR_BYTE_ORDER_UNKNOWN;
    }
    exif_buf_skip(buffer, 2);
    ctx->image->big_endian = buffer->big_endian;
    const std::uint16_t magic = exif_buf_get16(buffer);
    if (magic != kTiffMagic) {
        exif_print_error("Error: file %s -TIFF tag value %x incorrect (expected %x)\n",
                         ctx->image->file_name, magic, kTiffMagic);
        return EXIF_ERR_TIFF_TAG_MISSING;
    }
    // A header cut before its offset is no header: the filler is no offset to walk from.
    if (exif_buf_remaining(buffer) < 4)
        return EXIF_ERR_END_OF_BUFFER;
    *first_ifd_offset_out = exif_buf_get32(buffer);
    return EXIF_OK;
}

exif_error exif_locate_tiff_ifd(exif_buf* buffer, std::int64_t* first_ifd_offset_out,
                                const exif_tiff_header_ctx* ctx)
{
    // The identification took the byte order from the signature; the offset follows it.
    const std::uint8_t* field = exif_buf_peek(buffer, 4);
    if (field == nullptr)
        return EXIF_ERR_SEEK;
    const std::int64_t first_ifd = exif_buf_get32(buffer);
    const std::int64_t length = known_length(buffer, ctx);
    if ((length >= 0 && first_ifd >= length) || first_ifd > INT32_MAX || load_window(buffer, ctx, first_ifd) == 0)
        return unreachable_ifd(buffer, ctx, first_ifd);
    // TIFF offsets still count from the file start.
    buffer->base = buffer->cursor - first_ifd;
    *first_ifd_offset_out = first_ifd;
    return EXIF_OK;
}

exif_error exif_locate_eps_dos_tiff(exif_buf* buffer, std::int64_t* first_ifd_offset_out,
                                    const exif_tiff_header_ctx* ctx)
{
    // DOS EPS header (little-endian): C5 D0 D3 C6, PostScript offset and length, WMF offset
    // and length, TIFF offset (byte 20) and length, checksum.
    if (exif_buf_set_pos(buffer, 20) != EXIF_OK)
        return EXIF_ERR_SEEK;
    const std::uint8_t* field = exif_buf_peek(buffer, 4);
    if (field == nullptr)
        return EXIF_ERR_SEEK;
    const std::int64_t tiff_at = std::int64_t{field[0]} | (std::int64_t{field[1]} << 8) |
                                 (std::int64_t{field[2]} << 16) | (std::int64_t{field[3]} << 24);
    const std::int64_t length = known_length(buffer, ctx);
    if ((length >= 0 && tiff_at >= length) || tiff_at > INT32_MAX || load_window(buffer, ctx, tiff_at) == 0)
        return unreachable_ifd(buffer, ctx, tiff_at, "TIFF preview");

    exif_error status = EXIF_OK;
    const std::uint8_t* order = exif_buf_peek(buffer, 2);
    if (order != nullptr && order[0] == 'I' && order[1] == 'I') {
        buffer->big_endian = 0;
        exif_buf_skip(buffer, 2);
    } else if (order != nullptr && order[0] == 'M' && order[1] == 'M') {
        buffer->big_endian = 1;
        exif_buf_skip(buffer, 2);
    } else {
        const std::uint16_t value = exif_buf_get16(buffer);
        exif_trace(0, "EPS: File contains invalid byte order %4x\n", value);
        status = EXIF_ERR_BYTE_ORDER_UNKNOWN;
    }
    if (status == EXIF_OK)
        ctx->image->big_endian = buffer->big_endian;
    if (exif_buf_get16(buffer) != kTiffMagic)
        return EXIF_ERR_TIFF_TAG_MISSING;
    if (exif_buf_remaining(buffer) < 4)
        return EXIF_ERR_SEEK; // the preview ends inside its header
    *first_ifd_offset_out = exif_buf_get32(buffer);
    return status;
}
