#include "exif_exi.h"

#include "exif_alloc.h"
#include "exif_file.h"
#include "exif_fs.h"
#include "exif_jpeg.h"
#include "exif_memfile.h"
#include "exif_msg.h"
#include "exif_settings.h"
#include "exif_template_values.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <utility>

namespace {

// An APP1 segment's length field and the MRW "Exif" header must fit 16 bits.
constexpr std::int64_t kApp1Room = 0xFFFF;
constexpr std::int64_t kMrwApp1Extra = 8;

using FileId = std::pair<std::uint64_t, std::uint64_t>;

std::set<FileId>& inputs()
{
    static std::set<FileId> ids;
    return ids;
}

struct FileCloser {
    void operator()(MFILE* handle) const { exif_close_file(handle); }
};
using File = std::unique_ptr<MFILE, FileCloser>;

struct BlockFree {
    void operator()(std::uint8_t* block) const { exif_mfree(block, "EF"); }
};
using Block = std::unique_ptr<std::uint8_t, BlockFree>;

// The text for a failed step: the system's when it set errno, else the status's own.
const char* failure_text(exif_error status, int saved_errno)
{
    if (saved_errno != 0)
        return exif_fs_strerror(saved_errno);
    return exif_strerror(status);
}

// A source opened and its segments located (steps that both forms share).
struct Source {
    File handle;
    exif_file_type type = EXIF_FILE_UNKNOWN;
    exif_block_info blocks{};
};

// `located`, when given, holds where the read of a JPEG found its segments: they are not
// looked for again.
exif_error open_source(const char* path, const char* display, const exif_block_info* located, Source& source)
{
    errno = 0;
    MFILE* handle = nullptr;
    exif_error status = exif_open_image(path, "rb", &source.type, &handle);
    const int saved = errno;
    if (status != EXIF_OK) {
        exif_print_error("Error: Can't open JPEG file %s: %s\n", path,
                         failure_text(status, status == EXIF_ERR_OPEN ? saved : 0));
        return status;
    }
    source.handle.reset(handle);
    if (located != nullptr && source.type == EXIF_FILE_JPEG) {
        source.blocks = *located;
        const exif_block_info& b = source.blocks;
        status = b.app1_offset == 0 && b.app2_offset == 0 && b.app13_offset == 0 ? EXIF_ERR_NO_EXIF : EXIF_OK;
    } else {
        status = exif_find_blocks(handle, source.type, &source.blocks);
    }
    if (status == EXIF_ERR_NOT_RECOGNISED)
        exif_print_warning("Warning: File %s does not contain a separate EXIF Data block.\n", display);
    else if (status == EXIF_ERR_NO_EXIF)
        exif_print_warning("Warning: Can't extract meta data from %s: file does not contain any meta data\n",
                           display);
    else if (status != EXIF_OK)
        exif_print_warning("Warning: Error reading %s: %s\n", display, exif_strerror(status));
    return status;
}

bool app1_too_long(const Source& source)
{
    return source.blocks.app1_offset > 0 && std::int64_t{source.blocks.app1_length} + kMrwApp1Extra > kApp1Room;
}

// Calls visit(length field position, length) for every FlashPix APP2 segment from the marker
// at `start` up to the start of scan. A chain that breaks off ends the walk like the start of
// scan does. Stops at the first failed visit.
template <typename Visit>
exif_error for_each_fpxr_segment(MFILE* handle, std::int32_t start, Visit visit)
{
    exif_error walk_end = EXIF_OK;
    return exif_for_each_fpxr(
        handle, start,
        [&](const exif_fpxr_chunk& chunk) -> exif_error {
            return visit(static_cast<std::int32_t>(chunk.segment.pos + 2), std::int32_t{chunk.segment.length});
        },
        &walk_end);
}

// Bytes the FlashPix segments take in the output, markers included.
std::int64_t fpxr_bytes(const Source& source)
{
    if (source.blocks.app2_offset <= 0)
        return 0;
    std::int64_t total = 0;
    for_each_fpxr_segment(source.handle.get(), source.blocks.app2_offset - 2, [&](std::int32_t, std::int32_t length) {
        total += 2 + length;
        return EXIF_OK;
    });
    return total;
}

// Writes the located segments in the order APP1, APP2, APP13, every one tried, then the start
// of scan when all of them were copied. The status of the first failure, or 0.
exif_error write_segments(Source& source, MFILE* out)
{
    MFILE* in = source.handle.get();
    const exif_block_info& b = source.blocks;
    exif_error status = EXIF_OK;
    auto keep_first = [&status](exif_error step) {
        if (status == EXIF_OK)
            status = step;
    };
    if (b.app1_offset > 0)
        keep_first(exif_copy(in, source.type, &b, out));
    if (b.app2_offset > 0)
        keep_first(for_each_fpxr_segment(in, b.app2_offset - 2, [&](std::int32_t at, std::int32_t length) {
            return exif_copy_segment(in, out, EXIF_MARKER_APP2, at, length);
        }));
    if (b.app13_offset > 0)
        keep_first(exif_copy_segment(in, out, EXIF_MARKER_APP13, b.app13_offset, b.app13_length));
    if (status == EXIF_OK)
        status = exif_file_put16(out, EXIF_MARKER_SOS, 1);
    return status;
}

} // namespace

void exif_input_add(const char* path)
{
    exif_file_id id{};
    if (exif_fs_file_id(path, &id) == 0)
        inputs().insert({id.volume, id.index});
}

void exif_input_clear() { inputs().clear(); }

std::uint8_t exif_input_has(const char* path)
{
    exif_file_id id{};
    if (exif_fs_file_id(path, &id) != 0)
        return 0;
    return inputs().count({id.volume, id.index}) != 0 ? 1 : 0;
}

std::int32_t exif_output_refused(const char* name, const char* source, const char** reason)
{
    // A link is never written through, wherever it leads (or whether it leads anywhere).
    if (exif_fs_is_link(name) != 0) {
        *reason = exif_fs_strerror(EXIF_FS_ERR_LINK);
        return 1;
    }
    exif_fs_status status{};
    if (exif_fs_stat(name, &status) != 0)
        return 0; // nothing there yet (any other trouble shows when the file is created)
    if (status.kind != exif_fs_kind::regular) {
        *reason = exif_fs_strerror(EXIF_FS_ERR_NOT_REGULAR);
        return 1;
    }
    if (exif_fs_same_file(name, source) != 0 || exif_input_has(name) != 0) {
        *reason = "would overwrite an input file";
        return 1;
    }
    return 0;
}

exif_error exif_extract_exi_file(const char* source_path, const char* display, exif_created_list* created,
                                 const exif_block_info* located)
{
    Source source;
    exif_error status = open_source(source_path, display, located, source);
    if (status != EXIF_OK)
        return status;

    const exif_settings& settings = *exif_settings_ptr;
    char name[EXIF_PATH_MAX];
    const bool name_fits = exif_expand_filename(settings.exi_template, settings.exi_template_len, name,
                                                static_cast<std::uint16_t>(sizeof name)) == EXIF_OK;
    if (app1_too_long(source)) {
        exif_print_error("Error: Can't extract EXIF fields into file %s: %s\n", name,
                         exif_strerror(EXIF_ERR_EXIF_TOO_LONG));
        return EXIF_ERR_EXIF_TOO_LONG;
    }
    const char* reason = nullptr;
    if (!name_fits)
        reason = std::strerror(ENAMETOOLONG);
    else
        exif_output_refused(name, source_path, &reason);
    if (reason != nullptr) {
        exif_print_error("Error: Can't create EXIF Save file %s: %s\n", name, reason);
        return EXIF_ERR_OPEN;
    }

    errno = 0;
    exif_output_file out;
    status = out.create(name, EXIF_FILE_JPEG);
    if (status != EXIF_OK) {
        exif_print_error("Error: Can't create EXIF Save file %s: %s\n", name, failure_text(status, errno));
        return status;
    }
    exif_created_list_add(created, name);

    errno = 0;
    status = write_segments(source, out.get());
    int write_error = errno;
    if (status == EXIF_OK) {
        // Buffered bytes reach the disk only now: a failure here is a failed write too.
        status = out.place();
        write_error = errno;
        if (status == EXIF_ERR_WRITE)
            exif_print_error("Error: Can't write to file: %s\n", std::strerror(write_error));
        else if (status != EXIF_OK)
            exif_print_error("Error: Can't create EXIF Save file %s: %s\n", name, exif_fs_strerror(write_error));
        else
            exif_print_out("EXIF fields extracted from %s into %s\n", display, name);
    }
    // The write's own line names no file: this one says which input and output it was.
    if (status == EXIF_ERR_WRITE)
        exif_print_error("Error: Can't extract EXIF fields from %s into %s: %s\n", display, name,
                         failure_text(status, write_error));
    return status;
}

exif_error exif_extract_exi_memory(const char* source_path, const char* display, std::uint8_t** block_out,
                                   std::int32_t* length_out)
{
    *block_out = nullptr;
    *length_out = 0;
    Source source;
    exif_error status = open_source(source_path, display, nullptr, source);
    if (status != EXIF_OK)
        return status;
    if (app1_too_long(source)) {
        exif_print_error("Error: Can't extract EXIF fields into file %s: %s\n", "memory",
                         exif_strerror(EXIF_ERR_EXIF_TOO_LONG));
        return EXIF_ERR_EXIF_TOO_LONG;
    }

    // Two bytes for each marker; an MRW's APP1 gains its "Exif" header and length field.
    const exif_block_info& b = source.blocks;
    std::int64_t size = 2 + 2; // start of image, start of scan
    if (b.app1_offset > 0)
        size += 2 + std::int64_t{b.app1_length} + (source.type == EXIF_FILE_MRW ? kMrwApp1Extra : 0);
    size += fpxr_bytes(source);
    if (b.app13_offset > 0)
        size += 2 + std::int64_t{b.app13_length};
    if (size > INT32_MAX) {
        exif_print_error("Error: Can't allocate in-memory .exi buffer: %s\n", std::strerror(ENOMEM));
        return EXIF_ERR_NO_MEMORY;
    }
    // MRW: the block finder left the handle on the TTW data, where exif_copy reads it from.
    if (source.type == EXIF_FILE_MRW && exif_file_seek(source.handle.get(), b.app1_offset) != EXIF_OK)
        return EXIF_ERR_SEEK;

    errno = 0;
    Block block(static_cast<std::uint8_t*>(exif_malloc(static_cast<std::size_t>(size), "EF", __LINE__)));
    if (!block) {
        exif_print_error("Error: Can't allocate in-memory .exi buffer: %s\n", std::strerror(errno != 0 ? errno : ENOMEM));
        return EXIF_ERR_NO_MEMORY;
    }
    File out(mfopen_memfile(block.get(), static_cast<std::int32_t>(size), 0));
    if (!out) {
        exif_print_error("Error: Can't open in-memory .exi file in-memory file: %s\n", std::strerror(errno));
        return EXIF_ERR_NO_MEMORY;
    }
    status = exif_file_put16(out.get(), EXIF_MARKER_SOI, 1);
    if (status == EXIF_OK)
        status = write_segments(source, out.get());
    const std::int32_t length = mftell(out.get());
    out.reset();
    if (status != EXIF_OK)
        return status;
    *length_out = length;
    *block_out = block.release();
    return EXIF_OK;
}
