/*
 * MFILE handles read and write either a caller's memory block or a stdio stream, and every call
 * picks the mode by whether fp is null. A stream handle can also be lent a block. While that block
 * is the whole file from offset 0, reads, tell and seek go to the block, which mfblock_fill fills
 * lazily from the stream, and the first write calls mfreturn_block to move the stream to the
 * block's position. In memory mode, pos and data_end stay between mem_base and limit. On top of
 * the handles sits a process-wide table of EXIF_MFD_SLOTS entries, addressed by small integer
 * descriptors through open, read, write, seek, tell and close calls.
 */
#include "exif_memfile.h"

#include "exif_alloc.h"
#include "exif_fs.h"
#include "exif_msg.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <new>

namespace {

// Allocates through the typed allocator under the tag "FH" and sets every field to null, zero or
// false, so a new handle has no stream, no memory and no lent block. On failure it prints an error
// and returns null.
MFILE* new_handle()
{
    auto* handle = static_cast<MFILE*>(exif_malloc(sizeof(MFILE), "FH", __LINE__));
    if (handle == nullptr) {
        exif_print_error("Error: Can't allocate MFILE handle\n");
        return nullptr;
    }
    *handle = MFILE{nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0, 0, 0, 0, false, nullptr};
    return handle;
}

// A null fp means memory mode: true for memfile handles, false for files and stdin.
bool is_memory(const MFILE* handle) { return handle->fp == nullptr; }
// Reads of the handle come from the lent block.
bool is_held(const MFILE* handle) { return handle->block != nullptr && handle->block_is_file; }

// The stream's buffer comes with the handle: stdio would otherwise ask the system for the
// file's block size before the first read.
constexpr std::size_t kStreamBufferBytes = 4096;

// The pointer's distance from mem_base, which is the index that tell and seek work with.
std::int64_t index_of(const MFILE* handle, const std::uint8_t* p) { return p - handle->mem_base; }

// Bytes asked for by size x count, saturated: a product beyond any block is simply "all there is".
std::uint64_t wanted_bytes(std::size_t size, std::size_t count)
{
    // For example, size 8 with count 2^62 overflows 64 bits and gives UINT64_MAX, which the
    // callers then cut down to the bytes available.
    std::uint64_t bytes = 0;
    if (__builtin_mul_overflow(static_cast<std::uint64_t>(size), static_cast<std::uint64_t>(count), &bytes))
        return UINT64_MAX;
    return bytes;
}

} // namespace

MFILE* mfopen_memfile(void* data, std::int32_t capacity, std::int32_t data_length)
{
    // Null data, a capacity below 1, a negative length, or a length past capacity is rejected with
    // an internal-error message and a null result.
    if (data == nullptr || capacity < 1 || data_length < 0 || data_length > capacity) {
        exif_print_error("Internal Error: Invalid params passed to mfopen_memfile(0%lx,%d, %d)\n",
                         static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(data)), capacity,
                         data_length);
        return nullptr;
    }
    MFILE* handle = new_handle();
    if (handle == nullptr)
        return nullptr;
    auto* base = static_cast<std::uint8_t*>(data);
    // Reads stop at data_end and writes stop at limit. For example, capacity 100 with data_length
    // 40 can read 40 bytes but write up to 100.
    handle->capacity = capacity;
    handle->mem_base = base;
    handle->pos = base;
    handle->data_end = base + data_length;
    handle->limit = base + capacity;
    return handle;
}

namespace {

// A handle over the stream `open` gives; the handle comes first, so that nothing is opened
// (or created) when there is none. Null when the open fails, errno the open's.
template <typename Open>
MFILE* stream_handle(Open open)
{
    MFILE* handle = new_handle();
    if (handle == nullptr)
        return nullptr;
    handle->fp = open();
    if (handle->fp == nullptr) {
        // The callers print strerror(errno) of the open, not of the free.
        const int saved = errno;
        exif_mfree(handle, "FH");
        errno = saved;
        return nullptr;
    }
    // Not from the typed allocator: the stream's buffer is no block of the library's own.
    handle->stream_buffer = new (std::nothrow) char[kStreamBufferBytes];
    // If the buffer cannot be allocated, or setvbuf refuses it, the stream keeps stdio's own
    // buffer and the handle is still returned.
    if (handle->stream_buffer != nullptr &&
        std::setvbuf(handle->fp, handle->stream_buffer, _IOFBF, kStreamBufferBytes) != 0) {
        delete[] handle->stream_buffer;
        handle->stream_buffer = nullptr;
    }
    return handle;
}

} // namespace

MFILE* mfopen(const char* path, const char* mode)
{
    return stream_handle([&] { return std::fopen(path, mode); });
}

MFILE* mfopen_output(const char* path)
{
    // The create refuses links and non-regular files and empties an existing regular file.
    return stream_handle([&] { return exif_fs_create_file(path); });
}

MFILE* mfopen_new(const char* path)
{
    // The create fails on any existing name.
    return stream_handle([&] { return exif_fs_create_new(path); });
}

void mflend_block(MFILE* handle, std::uint8_t* block, std::int64_t offset, std::int64_t length, std::int64_t filled,
                  bool whole_file, std::int64_t position)
{
    // The lend is silently ignored for a null handle, a memory handle, stdin, a null block,
    // negative values, or filled beyond length.
    if (handle == nullptr || is_memory(handle) || handle->fp == stdin || block == nullptr || offset < 0 ||
        length < 0 || filled < 0 || filled > length || position < 0)
        return;
    handle->block = block;
    handle->block_offset = offset;
    handle->block_length = length;
    handle->block_filled = filled;
    // Only a block that starts at offset 0 and covers the whole file serves the handle's reads;
    // block_pos is then the handle's read position.
    handle->block_is_file = whole_file && offset == 0;
    handle->block_pos = position;
}

bool mfblock_fill(MFILE* handle, std::int64_t end)
{
    if (handle == nullptr || handle->block == nullptr)
        return false;
    // The end is clamped to block_length, and a range that is already filled returns true without
    // reading.
    end = std::min(end, handle->block_length);
    if (end <= handle->block_filled)
        return true;
    // Read ahead: a walk that needs one more byte soon needs the next ones too.
    constexpr std::int64_t kStep = 0x4000;
    // For example, with 1000 bytes filled, end 1001 and length 100000, the target is max(1001,
    // 2000, 17384) = 17384, so 16384 bytes are read in one go.
    const std::int64_t target =
        std::min(handle->block_length, std::max({end, 2 * handle->block_filled, handle->block_filled + kStep}));
    const std::int64_t from = handle->block_offset + handle->block_filled;
    const std::int64_t want = target - handle->block_filled;
    // The stream's position is the callers' unless the block serves the handle's reads.
    const long resume = handle->block_is_file ? 0 : std::ftell(handle->fp);
    std::size_t got = 0;
    // A start past LONG_MAX is not sought, so got stays 0 and the whole range becomes zeros.
    if (from <= LONG_MAX && std::fseek(handle->fp, static_cast<long>(from), SEEK_SET) == 0)
        got = std::fread(handle->block + handle->block_filled, 1, static_cast<std::size_t>(want), handle->fp);
    if (!handle->block_is_file && resume >= 0)
        std::fseek(handle->fp, resume, SEEK_SET);
    // After a short read the rest is zeroed and still counted as filled, so it is never read
    // again. The result tells whether every byte came from the file.
    if (static_cast<std::int64_t>(got) < want)
        std::memset(handle->block + handle->block_filled + got, 0, static_cast<std::size_t>(want) - got);
    handle->block_filled = target;
    return static_cast<std::int64_t>(got) == want;
}

// Slides the block window forward: already-filled bytes past the new start move to the front, and
// the block stops serving the handle's reads. An offset before the current window is ignored.
void mfblock_move(MFILE* handle, std::int64_t offset, std::int64_t length)
{
    if (handle == nullptr || handle->block == nullptr || offset < handle->block_offset || length < 0)
        return;
    const std::int64_t skip = offset - handle->block_offset;
    // For example, a block at 0 with 500 bytes filled, moved to 200, keeps 300 bytes; moved to
    // 800, it keeps none and filling starts over.
    const std::int64_t kept = std::max<std::int64_t>(handle->block_filled - skip, 0);
    if (kept > 0)
        std::memmove(handle->block, handle->block + skip, static_cast<std::size_t>(kept));
    handle->block_offset = offset;
    handle->block_length = length;
    handle->block_filled = std::min(kept, length);
    handle->block_is_file = false;
}

void mfblock_need(MFILE* handle, const std::uint8_t* data, std::int64_t end)
{
    // Filling happens only when data is the block's start; any other pointer is left alone.
    if (handle != nullptr && handle->block != nullptr && data == handle->block && end > handle->block_filled)
        mfblock_fill(handle, end);
}

// Gives the size without asking the stream: data_end for memory, the block length for a held
// block, and -1 otherwise.
std::int64_t mfknown_size(const MFILE* handle)
{
    if (is_memory(handle))
        return handle->data_end - handle->mem_base;
    if (is_held(handle))
        return handle->block_length;
    return -1;
}

std::int32_t mfreturn_block(MFILE* handle)
{
    if (handle == nullptr || handle->block == nullptr)
        return 0;
    // The block is always detached. Only a block that served reads needs the stream moved to
    // block_pos, so that stream reads carry on where the block's ended. The result is 1 when that
    // position cannot be set.
    const bool was_file = handle->block_is_file;
    handle->block = nullptr;
    handle->block_is_file = false;
    if (!was_file)
        return 0;
    if (handle->block_pos > LONG_MAX)
        return 1;
    return std::fseek(handle->fp, static_cast<long>(handle->block_pos), SEEK_SET) == 0 ? 0 : 1;
}

MFILE* mfopen_stdin()
{
    MFILE* handle = new_handle();
    // Because fp is stdin, mfclose leaves the stream open and mflend_block refuses this handle.
    if (handle != nullptr)
        handle->fp = stdin;
    return handle;
}

std::int32_t mfclose(MFILE* handle)
{
    if (handle == nullptr)
        return 0;
    std::int32_t result = 0;
    if (handle->fp != nullptr && handle->fp != stdin)
        result = std::fclose(handle->fp);
    // The stream buffer is freed only after fclose, which may still flush through it.
    delete[] handle->stream_buffer;
    exif_mfree(handle, "FH");
    return result;
}

std::size_t mfread(void* buffer, std::size_t size, std::size_t count, MFILE* handle)
{
    // error is cleared on every call, so mferror reports only the latest memory-mode failure.
    handle->error = 0;
    if (is_held(handle)) {
        // As fread: a partial last element is read and passed, but not counted.
        if (size == 0 || count == 0 || handle->block_pos >= handle->block_length)
            return 0;
        const auto available = static_cast<std::uint64_t>(handle->block_length - handle->block_pos);
        const std::uint64_t n = std::min(wanted_bytes(size, count), available);
        mfblock_fill(handle, handle->block_pos + static_cast<std::int64_t>(n));
        std::memcpy(buffer, handle->block + handle->block_pos, static_cast<std::size_t>(n));
        handle->block_pos += static_cast<std::int64_t>(n);
        // For example, size 4 and count 3 with 10 bytes left copies 10 bytes but returns 2.
        return static_cast<std::size_t>(n / size);
    }
    if (!is_memory(handle))
        return std::fread(buffer, size, count, handle->fp);
    if (size == 0 || count == 0 || handle->pos >= handle->data_end)
        return 0;
    const std::uint64_t available = static_cast<std::uint64_t>(handle->data_end - handle->pos);
    const std::uint64_t n = std::min(wanted_bytes(size, count), available);
    std::memcpy(buffer, handle->pos, static_cast<std::size_t>(n));
    handle->pos += n;
    return static_cast<std::size_t>(n / size);
}

std::size_t mfwrite(const void* buffer, std::size_t size, std::size_t count, MFILE* handle)
{
    handle->error = 0;
    // A held block is given back first so that the stream writes at block_pos; if that fails,
    // nothing is written.
    if (is_held(handle) && mfreturn_block(handle) != 0)
        return 0;
    if (!is_memory(handle))
        return std::fwrite(buffer, size, count, handle->fp);
    if (size == 0 || count == 0 || handle->pos >= handle->limit)
        return 0;
    const std::uint64_t room = static_cast<std::uint64_t>(handle->limit - handle->pos);
    // Only whole elements are written. For example, size 4 and count 3 with 10 bytes of room
    // writes 2 elements, which is 8 bytes.
    const std::uint64_t elements = std::min(static_cast<std::uint64_t>(count), room / size);
    if (elements == 0)
        return 0;
    const std::uint64_t n = elements * size; // <= room, so no overflow
    std::memcpy(handle->pos, buffer, static_cast<std::size_t>(n));
    handle->pos += n;
    // A write past data_end makes those bytes readable.
    if (handle->pos > handle->data_end)
        handle->data_end = handle->pos;
    return static_cast<std::size_t>(elements);
}

std::int32_t mftell(MFILE* handle)
{
    if (is_memory(handle))
        return static_cast<std::int32_t>(index_of(handle, handle->pos));
    if (is_held(handle))
        return handle->block_pos > INT32_MAX ? -1 : static_cast<std::int32_t>(handle->block_pos);
    const long at = std::ftell(handle->fp);
    if (at < 0 || at > INT32_MAX)
        return -1;
    return static_cast<std::int32_t>(at);
}

std::int32_t mfseek(MFILE* handle, std::int32_t offset, int whence)
{
    // A held block returns -1 with EINVAL for an unknown whence or a negative target, unlike
    // memory mode, which returns 1.
    if (is_held(handle)) {
        // A file's rules: any position from 0 on, also past the end.
        std::int64_t from = 0;
        if (whence == EXIF_SEEK_CUR)
            from = handle->block_pos;
        else if (whence == EXIF_SEEK_END)
            from = handle->block_length;
        else if (whence != EXIF_SEEK_SET)
            from = -1;
        const std::int64_t target = from + offset;
        if (from < 0 || target < 0) {
            errno = EINVAL;
            return -1;
        }
        handle->block_pos = target;
        return 0;
    }
    if (!is_memory(handle))
        return std::fseek(handle->fp, offset, whence);

    // Targets are indices from mem_base; a pointer is formed only once the index is accepted.
    std::int64_t target = 0;
    bool accepted = false;
    switch (whence) {
    case EXIF_SEEK_SET:
        target = offset;
        // SEEK_SET must land before capacity, while the relative forms may land exactly on
        // capacity.
        accepted = offset >= 0 && offset < handle->capacity;
        if (!accepted)
            exif_print_error("Internal Error: Attempt to seek past end of memfile (SEEK_SET %ld)\n",
                             static_cast<long>(offset));
        break;
    case EXIF_SEEK_CUR:
        // For example, with capacity 100 and pos at 90, offset 10 gives 100 and is accepted, while
        // offset 11 is refused.
        target = index_of(handle, handle->pos) + offset;
        accepted = target >= 0 && target <= handle->capacity;
        if (!accepted)
            exif_print_error("Internal Error: Attempt to seek past end of memfile (SEEK_CUR %ld)\n",
                             static_cast<long>(offset));
        break;
    case EXIF_SEEK_END:
        // SEEK_END is measured from data_end, not from capacity.
        target = index_of(handle, handle->data_end) + offset;
        accepted = target >= 0 && target <= handle->capacity;
        if (!accepted)
            exif_print_error("Internal Error: Attempt to seek past end of memfile (SEEK_END %ld)\n",
                             static_cast<long>(offset));
        break;
    default:
        exif_print_error("Internal Error: Invalid whence past to mfseek(whence=%d)\n", whence);
        break;
    }
    // A refused seek leaves pos unchanged and records the error for mferror.
    if (!accepted) {
        handle->error = EXIF_MFILE_EINVAL;
        return 1;
    }
    handle->pos = handle->mem_base + target;
    return 0;
}

std::int32_t mferror(MFILE* handle)
{
    if (!is_memory(handle))
        return std::ferror(handle->fp);
    return handle->error;
}

// ---- Descriptor layer ----------------------------------------------------------------------

namespace {

// One table for the whole process; a null slot is free.
MFILE* slots[EXIF_MFD_SLOTS] = {};

MFILE* slot_handle(std::int32_t fd)
{
    if (fd < 0 || fd >= EXIF_MFD_SLOTS)
        return nullptr;
    return slots[fd];
}

// Maps flags to fopen modes. Exactly EXIF_MO_BINARY gives "rb" and 0 gives "r". A write bit gives
// "wb+" with create or truncate and "rb+" without. Anything else gives null, so mcreat(path, 0) is
// refused because it adds no write bit.
const char* mode_for_flags(std::int32_t flags)
{
    if (flags == EXIF_MO_BINARY)
        return "rb";
    if (flags == 0)
        return "r";
    if ((flags & (EXIF_MO_WRONLY | EXIF_MO_RDWR)) != 0)
        return (flags & (EXIF_MO_CREAT | EXIF_MO_TRUNC)) != 0 ? "wb+" : "rb+";
    return nullptr;
}

} // namespace

std::int32_t mfind_free_fd()
{
    // Returns the lowest free slot, or -1 when all of them are taken.
    for (std::int32_t fd = 0; fd < EXIF_MFD_SLOTS; ++fd) {
        if (slots[fd] == nullptr)
            return fd;
    }
    return -1;
}

std::int32_t mopen_memfile(void* data, std::int32_t capacity, std::int32_t data_length)
{
    const std::int32_t fd = mfind_free_fd();
    if (fd < 0)
        return -1;
    // A failed open leaves the slot null, so it stays free.
    slots[fd] = mfopen_memfile(data, capacity, data_length);
    if (slots[fd] == nullptr) {
        exif_print_error("Error: can't open file in mopen_memfile\n");
        return -1;
    }
    return fd;
}

std::int32_t mopen(const char* path, std::int32_t flags)
{
    const std::int32_t fd = mfind_free_fd();
    if (fd < 0)
        return -1;
    // The mode is checked before anything is opened, so refused flags never touch the file.
    const char* mode = mode_for_flags(flags);
    if (mode == nullptr) {
        exif_print_error("Unsupported mode flags detected in mopen, 0x%x\n", static_cast<unsigned>(flags));
        return -1;
    }
    slots[fd] = mfopen(path, mode);
    if (slots[fd] == nullptr) {
        exif_print_error("Error: can't open file in mopen (mfopen failed)\n");
        return -1;
    }
    return fd;
}

std::int32_t mcreat(const char* path, std::int32_t flags)
{
    return mopen(path, flags | EXIF_MO_CREAT | EXIF_MO_TRUNC);
}

void mclose(std::int32_t fd)
{
    MFILE* handle = slot_handle(fd);
    if (handle == nullptr) {
        exif_print_error("mclose called with invalid fd (%d)\n", fd);
        return;
    }
    mfclose(handle);
    // The slot is cleared after the close, so the descriptor can be handed out again.
    slots[fd] = nullptr;
}

std::int32_t mtell(std::int32_t fd)
{
    MFILE* handle = slot_handle(fd);
    if (handle == nullptr) {
        exif_print_error("mtell called with invalid fd (%d)\n", fd);
        return -1;
    }
    return mftell(handle);
}

std::int32_t mseek(std::int32_t fd, std::int32_t offset, int whence)
{
    MFILE* handle = slot_handle(fd);
    if (handle == nullptr) {
        exif_print_error("mseek called with invalid fd (%d)\n", fd);
        return -1;
    }
    if (mfseek(handle, offset, whence) != 0)
        return -1;
    // Like lseek, it returns the new position, or -1 on failure.
    return mftell(handle);
}

std::int32_t mread(std::int32_t fd, void* buffer, std::int32_t n)
{
    MFILE* handle = slot_handle(fd);
    if (handle == nullptr) {
        exif_print_error("mread called with invalid fd (%d)\n", fd);
        return -1;
    }
    // A count of zero or less returns 0 without touching the handle. Because size is 1, the result
    // counts bytes.
    if (n <= 0)
        return 0;
    return static_cast<std::int32_t>(mfread(buffer, 1, static_cast<std::size_t>(n), handle));
}

std::int32_t mwrite(std::int32_t fd, const void* buffer, std::int32_t n)
{
    MFILE* handle = slot_handle(fd);
    if (handle == nullptr) {
        exif_print_error("mwrite called with invalid fd (%d)\n", fd);
        return -1;
    }
    if (n <= 0)
        return 0;
    // The same rules as mread hold: a count of zero or less gives 0, and the result counts bytes
    // written.
    return static_cast<std::int32_t>(mfwrite(buffer, 1, static_cast<std::size_t>(n), handle));
}
