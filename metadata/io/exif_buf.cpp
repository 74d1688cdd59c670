#include "exif_buf.h"

#include "exif_msg.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

namespace {

// a + b, held at the int64 limits instead of wrapping; such positions are never inside a window.
std::int64_t sat_add(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? INT64_MAX : INT64_MIN;
    return sum;
}

// The one bounds check: n bytes from index `at` lie inside the window. Written so that
// nothing can overflow: at is compared with the ends before any difference is taken.
bool holds(const exif_buf* buf, std::int64_t at, std::int64_t n)
{
    if (n < 0 || at < buf->start || at > buf->last + 1)
        return false;
    return buf->last - at >= n - 1;
}

// Where a failed read or skip leaves the cursor: on the last byte (the window start when empty).
std::int64_t last_position(const exif_buf* buf) { return std::max(buf->last, buf->start); }

void count_error(exif_buf* buf)
{
    if (buf->error_count < INT32_MAX)
        ++buf->error_count;
}

std::uint32_t compose(const std::uint8_t* p, int n, bool big_endian)
{
    std::uint32_t value = 0;
    for (int i = 0; i < n; ++i)
        value = (value << 8) | p[big_endian ? i : n - 1 - i];
    return value;
}

void store(std::uint8_t* p, std::uint32_t value, int n, bool big_endian)
{
    for (int i = 0; i < n; ++i) {
        p[big_endian ? n - 1 - i : i] = static_cast<std::uint8_t>(value & 0xFF);
        value >>= 8;
    }
}

// A window may lie in a block lent to its file, which is read as far as it is looked at: the n
// bytes from index `at` are made present before they are read or written.
void fill(const exif_buf* buf, std::int64_t at, std::int64_t n)
{
    if (buf->file == nullptr || n <= 0)
        return;
    mfblock_need(buf->file, buf->data, at + n);
}

// Bytes at `at` for a read of n, or null; the caller handles the failure.
const std::uint8_t* bytes_at(const exif_buf* buf, std::int64_t at, std::int64_t n)
{
    if (!holds(buf, at, n))
        return nullptr;
    fill(buf, at, n);
    return buf->data + at;
}

// Bytes at the cursor for a fixed-size read, or null; the caller handles the failure.
const std::uint8_t* at_cursor(const exif_buf* buf, int n) { return bytes_at(buf, buf->cursor, n); }

int put(exif_buf* buf, const void* bytes, std::int64_t n, int line)
{
    if (!holds(buf, buf->cursor, n)) {
        exif_print_error("Error: Attempt to write past end of buffer(%d), exiting\n", line);
        return 1;
    }
    fill(buf, buf->cursor, n); // a later fill must not write over these bytes
    if (n > 0)
        std::memcpy(buf->data + buf->cursor, bytes, static_cast<std::size_t>(n));
    buf->cursor += n;
    return 0;
}

} // namespace

exif_error exif_buf_init(exif_buf* buf, MFILE* file, std::uint8_t* data, std::int32_t length,
                         std::int64_t window_offset)
{
    const std::int32_t size = std::max<std::int32_t>(length, 0);
    buf->error_count = 0;
    buf->file = file;
    buf->file_type = EXIF_FILE_UNKNOWN;
    buf->window_offset = window_offset;
    buf->length = size;
    buf->data = data;
    buf->start = 0;
    buf->cursor = 0;
    buf->base = 0;
    buf->last = size - 1;
    buf->memory_only = file == nullptr ? 1 : 0;
    return EXIF_OK;
}

std::int64_t exif_buf_offset(const exif_buf* buf) { return buf->window_offset + (buf->cursor - buf->start); }

std::int64_t exif_buf_file_offset_of(const exif_buf* buf, std::int64_t offset)
{
    return sat_add(buf->window_offset, sat_add(buf->base - buf->start, offset));
}

void exif_buf_copy(const exif_buf* from, exif_buf* to) { *to = *from; }

void exif_buf_rebase(exif_buf* buf, std::uint8_t* block, std::int32_t block_length)
{
    buf->cursor -= buf->start;
    buf->base -= buf->start;
    buf->start = 0;
    buf->last = std::max<std::int32_t>(block_length, 0) - 1;
    buf->data = block;
}

exif_error exif_buf_seek(exif_buf* buf, std::int64_t offset, std::uint8_t* spare_block,
                         std::int32_t spare_length)
{
    // A JPEG APP1 segment is at most 64 KiB, so no offset inside it reaches 0xFFFF.
    if (buf->file_type == EXIF_FILE_JPEG && (offset < 0 || offset >= 0xFFFF)) {
        exif_trace(0, "Warning: Invalid offset detected: %d\n",
                   static_cast<std::int32_t>(static_cast<std::uint32_t>(offset)));
        return EXIF_ERR_INVALID_OFFSET;
    }
    const std::int64_t target = sat_add(buf->base, offset);
    // A target on the last byte itself reloads, so that a value starting there gets a window.
    if (target >= buf->start && target < buf->last) {
        buf->cursor = target;
        return EXIF_OK;
    }
    if (buf->memory_only || buf->file == nullptr)
        return EXIF_ERR_END_OF_BUFFER; // decoded bytes: there is no file to reload them from
    if (spare_block == nullptr || spare_length <= 0) {
        exif_print_error("Internal Error: No alt buffer specified when when setting buffer offset.\n");
        return EXIF_ERR_END_OF_BUFFER;
    }
    const std::int64_t position = exif_buf_file_offset_of(buf, offset);
    if (position < 0 || position > INT32_MAX)
        return EXIF_ERR_SEEK;

    exif_buf_rebase(buf, spare_block, spare_length);
    // Until the read has filled it, the spare block holds nothing of the file: an empty window.
    buf->last = buf->start - 1;
    buf->cursor = buf->start;
    // Past the end of the data nothing can arrive: out of bounds, like any unreachable offset.
    // (A memory handle would refuse the seek with a message of its own.)
    const std::int64_t size = exif_buf_source_size(buf);
    if (size >= 0 && position >= size)
        return EXIF_ERR_END_OF_BUFFER;
    if (mfseek(buf->file, static_cast<std::int32_t>(position), EXIF_SEEK_SET) != 0)
        return EXIF_ERR_SEEK;
    const std::int32_t wanted = std::min(buf->length, spare_length);
    errno = 0;
    const std::size_t got =
        wanted > 0 ? mfread(buf->data, 1, static_cast<std::size_t>(wanted), buf->file) : 0;
    const int read_errno = errno;
    if (got == 0) {
        // Nothing arrived without a fault: the file ends before the target.
        if (wanted <= 0 || mferror(buf->file) == 0)
            return EXIF_ERR_END_OF_BUFFER;
        exif_print_error("Can't read context data: %s\n", std::strerror(read_errno != 0 ? read_errno : EIO));
        return EXIF_ERR_READ;
    }
    // After a short read only the bytes that arrived count as the window.
    buf->last = buf->start + static_cast<std::int64_t>(got) - 1;
    buf->base = buf->start - offset;
    buf->window_offset = position;
    buf->cursor = buf->start;
    return EXIF_OK;
}

std::int64_t exif_buf_source_size(const exif_buf* buf)
{
    if (buf->memory_only || buf->file == nullptr)
        return -1;
    return mfknown_size(buf->file);
}

void exif_buf_skip(exif_buf* buf, std::uint32_t n)
{
    if (!holds(buf, buf->cursor, n)) {
        exif_print_error("Error: Attempt to skip past end of buffer(%u,%d), exiting\n", n, __LINE__);
        buf->cursor = last_position(buf);
        return;
    }
    buf->cursor += n;
}

exif_error exif_buf_narrow(const exif_buf* from, exif_buf* to, std::int64_t n)
{
    *to = *from;
    const std::int64_t begin = std::clamp(from->cursor, from->start, std::max(from->last + 1, from->start));
    const std::int64_t available = std::max<std::int64_t>(from->last + 1 - begin, 0);
    const std::int64_t take = std::clamp<std::int64_t>(n, 0, available);
    to->start = begin;
    to->cursor = begin;
    to->last = begin + take - 1;
    to->window_offset = from->window_offset + (begin - from->start);
    to->length = static_cast<std::int32_t>(take);
    to->memory_only = 1;
    fill(from, begin, take);
    return take == n ? EXIF_OK : EXIF_ERR_END_OF_BUFFER;
}

void exif_buf_set_base(exif_buf* buf) { buf->base = buf->cursor; }

std::int64_t exif_buf_pos(const exif_buf* buf) { return buf->cursor - buf->start; }

std::int64_t exif_buf_remaining(const exif_buf* buf)
{
    if (!holds(buf, buf->cursor, 0))
        return 0;
    return buf->last + 1 - buf->cursor;
}

exif_error exif_buf_set_pos(exif_buf* buf, std::int64_t pos)
{
    const std::int64_t at = sat_add(buf->start, pos);
    if (pos < 0 || !holds(buf, at, 0))
        return EXIF_ERR_END_OF_BUFFER;
    buf->cursor = at;
    return EXIF_OK;
}

const std::uint8_t* exif_buf_peek(const exif_buf* buf, std::int64_t n) { return bytes_at(buf, buf->cursor, n); }

const std::uint8_t* exif_buf_peek_at(const exif_buf* buf, std::int64_t offset, std::int64_t n)
{
    return bytes_at(buf, sat_add(buf->base, offset), n);
}

void exif_buf_fill(const exif_buf* buf)
{
    if (buf->last >= buf->start)
        fill(buf, buf->start, buf->last + 1 - buf->start);
}

exif_error exif_buf_get_bytes(exif_buf* buf, void* dest, std::int64_t n)
{
    const std::uint8_t* p = bytes_at(buf, buf->cursor, n);
    if (p == nullptr)
        return EXIF_ERR_END_OF_BUFFER;
    if (n > 0)
        std::memcpy(dest, p, static_cast<std::size_t>(n));
    buf->cursor += n;
    return EXIF_OK;
}

std::uint32_t exif_buf_get32(exif_buf* buf)
{
    const std::uint8_t* p = at_cursor(buf, 4);
    if (p == nullptr) {
        exif_print_error("Error: Attempt to read past end of buffer(%d).\n", __LINE__);
        buf->cursor = last_position(buf);
        count_error(buf);
        return EXIF_BUF_FILLER32;
    }
    buf->cursor += 4;
    return compose(p, 4, buf->big_endian != 0);
}

std::uint16_t exif_buf_get16(exif_buf* buf)
{
    const std::uint8_t* p = at_cursor(buf, 2);
    if (p == nullptr) {
        exif_print_error("Error: Attempt to read past end of buffer(%d).\n", __LINE__);
        count_error(buf);
        return EXIF_BUF_FILLER16;
    }
    buf->cursor += 2;
    return static_cast<std::uint16_t>(compose(p, 2, buf->big_endian != 0));
}

std::uint16_t exif_buf_get16_be(exif_buf* buf)
{
    const std::uint8_t* p = at_cursor(buf, 2);
    if (p == nullptr) {
        exif_print_error("Error: Attempt to read past end of buffer(%d).\n", __LINE__);
        return EXIF_BUF_FILLER16;
    }
    buf->cursor += 2;
    return static_cast<std::uint16_t>(compose(p, 2, true));
}

std::uint32_t exif_rd32(exif_buf* buf)
{
    const std::uint8_t* p = at_cursor(buf, 4);
    if (p == nullptr) {
        exif_print_error("Error: Attempt to read past end of buffer(%d)\n", __LINE__);
        count_error(buf);
        return EXIF_BUF_FILLER32;
    }
    buf->cursor += 4;
    return compose(p, 4, buf->big_endian != 0);
}

std::uint16_t exif_rd16(exif_buf* buf)
{
    const std::uint8_t* p = at_cursor(buf, 2);
    if (p == nullptr) {
        exif_print_error("Error: Attempt to read past end of buffer (%d)\n", __LINE__);
        count_error(buf);
        return EXIF_BUF_FILLER16;
    }
    buf->cursor += 2;
    return static_cast<std::uint16_t>(compose(p, 2, buf->big_endian != 0));
}

float exif_buf_get_rational_float(exif_buf* buf, std::uint8_t* is_fraction)
{
    const std::uint32_t numerator = exif_buf_get32(buf);
    const std::uint32_t denominator = exif_buf_get32(buf);
    if (is_fraction != nullptr)
        *is_fraction = denominator > 1 ? 1 : 0;
    if (denominator == 0)
        return 0.0f;
    return static_cast<float>(numerator) / static_cast<float>(denominator);
}

int exif_buf_put16(exif_buf* buf, std::uint16_t value)
{
    std::uint8_t bytes[2];
    store(bytes, value, 2, buf->big_endian != 0);
    return put(buf, bytes, 2, __LINE__);
}

int exif_buf_put16_be(exif_buf* buf, std::uint16_t value)
{
    std::uint8_t bytes[2];
    store(bytes, value, 2, true);
    return put(buf, bytes, 2, __LINE__);
}

int exif_buf_put32(exif_buf* buf, std::uint32_t value)
{
    std::uint8_t bytes[4];
    store(bytes, value, 4, buf->big_endian != 0);
    return put(buf, bytes, 4, __LINE__);
}

int exif_buf_put_bytes(exif_buf* buf, const void* source, std::uint16_t n)
{
    return put(buf, source, n, __LINE__);
}
