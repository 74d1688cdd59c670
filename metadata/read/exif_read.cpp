// The top-level image reader and the JPEG APP segment walk.
#include "exif_read.h"

#include "exif_alloc.h"
#include "exif_buf.h"
#include "exif_crw.h"
#include "exif_date.h"
#include "exif_embedded.h"
#include "exif_eps.h"
#include "exif_file.h"
#include "exif_filetype.h"
#include "exif_image.h"
#include "exif_jpeg.h"
#include "exif_msg.h"
#include "exif_tiff_header.h"
#include "exif_walk.h"
#include "iptc.h"
#include "rmeta.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

namespace {

// A SOF body as read: precision, height, width and what follows. A segment shorter than its
// length field and those first five bytes holds no frame size.
constexpr std::int32_t kSofBodyBytes = 13;
constexpr std::uint16_t kSofMinLength = 7;
// Precision, height and width: the start of a SOF body.
constexpr std::size_t kSofSizeBytes = 5;

// What a file's first read takes: its headers and EXIF block in nearly every case.
constexpr std::int64_t kFirstReadBytes = 0x10000;

std::uint16_t be16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }

// The 256 KiB first block of a read.
class work_block {
public:
    work_block() : data_(static_cast<std::uint8_t*>(exif_malloc(EXIF_READ_BLOCK_BYTES, "CB", __LINE__))) {}
    ~work_block() { exif_mfree(data_, "CB"); }
    work_block(const work_block&) = delete;
    work_block& operator=(const work_block&) = delete;
    std::uint8_t* get() const { return data_; }

private:
    std::uint8_t* data_;
};

void report_name_too_long(const char* name)
{
    exif_print_error("Error: Can't open file %s: %s\n", name == nullptr ? "" : name, std::strerror(ENAMETOOLONG));
}

// Seeks to a file position. A memory image ends at its data, where a file would read nothing more.
bool seek_within(MFILE* handle, std::int64_t position)
{
    if (position < 0 || position > INT32_MAX)
        return false;
    if (handle->fp == nullptr && position >= handle->data_end - handle->mem_base)
        return false;
    return mfseek(handle, static_cast<std::int32_t>(position), EXIF_SEEK_SET) == 0;
}

// Reads up to n bytes at a file position; the count read, 0 when the seek fails.
std::size_t read_at(MFILE* handle, std::int64_t position, std::uint8_t* out, std::size_t n)
{
    if (!seek_within(handle, position))
        return 0;
    return mfread(out, 1, n, handle);
}

// The segment walk's reads: up to 4 bytes at a position.
auto segment_reader(MFILE* handle)
{
    return [handle](std::int64_t pos, std::uint8_t* out) { return static_cast<int>(read_at(handle, pos, out, 4)); };
}

} // namespace

void exif_read_sof_size(MFILE* handle, std::int32_t* width_out, std::int32_t* height_out)
{
    std::uint8_t body[kSofBodyBytes];
    const std::size_t got = mfread(body, 1, sizeof body, handle);
    if (got < 5)
        return; // no frame size in the bytes there
    *height_out = be16(body + 1);
    *width_out = be16(body + 3);
}

void exif_scan_jpeg_sof(MFILE* handle, std::int32_t* width_out, std::int32_t* height_out)
{
    exif_segment_walk walk(segment_reader(handle), EXIF_FIRST_SEGMENT_POS);
    while (walk.next()) {
        const exif_segment& s = walk.segment();
        if (!exif_marker_is_sof(s.marker))
            continue;
        std::uint8_t size[kSofSizeBytes];
        if (s.length >= kSofMinLength && read_at(handle, s.pos + 4, size, sizeof size) == sizeof size) {
            *height_out = be16(size + 1);
            *width_out = be16(size + 3);
        }
        return;
    }
}

exif_error exif_get_jpeg_size(const char* path, std::int32_t* width_out, std::int32_t* height_out)
{
    *width_out = 0;
    *height_out = 0;
    exif_file_type type = EXIF_FILE_UNKNOWN;
    MFILE* handle = nullptr;
    const exif_error status = exif_open_image(path, "rb", &type, &handle);
    if (status != EXIF_OK) {
        exif_print_error("Error: Can't open file %s to determine image size.\n", path);
        return status;
    }
    if (type == EXIF_FILE_JPEG)
        exif_scan_jpeg_sof(handle, width_out, height_out);
    exif_close_file(handle);
    return EXIF_OK;
}

namespace {

void walk_app_markers(exif_read_ctx& ctx, const char* directory, const char* name, MFILE* handle,
                      std::int32_t* width_out, std::int32_t* height_out)
{
    exif_image& image = *ctx.image;
    exif_block_info& blocks = image.blocks;
    exif_trace(0, "\n\nAPP Marks...\n");
    blocks = exif_block_info{};

    // The APP13 segments of the Photoshop block being gathered; parsed once the block has ended.
    std::vector<iptc_app13_segment> run;
    const auto finish_run = [&] {
        if (run.empty())
            return;
        // Each block replaces what an earlier block gave.
        iptc_reset(directory, name);
        iptc_read_app13_run(ctx, name, handle, run.data(), static_cast<std::int32_t>(run.size()));
        run.clear();
    };

    exif_block_recorder recorder(blocks);
    exif_segment_walk walk(segment_reader(handle), EXIF_FIRST_SEGMENT_POS);
    while (walk.next()) {
        const exif_segment& s = walk.segment();
        exif_trace(0, "APP mark=%x, len=%d\n", s.marker, s.length);
        const std::int32_t body_length = s.length - 2;
        exif_app13_kind kind{};
        if (s.marker == EXIF_MARKER_APP13)
            kind = exif_read_app13_kind(handle, s);
        if (!recorder.continues_photoshop(kind))
            finish_run();
        // Readers below start at the body. An empty body at the very end of a memory image
        // cannot be sought to, but there is nothing there to read either.
        if (!seek_within(handle, s.pos + 4) && body_length > 0)
            break;

        // Only an APP2 moves the handle here, and no other reader below wants it.
        recorder.take(handle, s, kind);
        if (exif_marker_is_sof(s.marker)) {
            if (s.length >= kSofMinLength)
                exif_read_sof_size(handle, width_out, height_out);
        } else if (s.marker == EXIF_MARKER_APP5) {
            if (blocks.app5_offset == 0) {
                blocks.app5_offset = static_cast<std::int32_t>(s.pos + 2);
                blocks.app5_length = s.length;
                rmeta_read_app5(directory, name, handle, body_length, &image);
            }
        } else if (s.marker == EXIF_MARKER_APP13) {
            if (kind.photoshop)
                run.push_back(iptc_app13_segment{s.pos + 4, body_length});
            else
                // Not a Photoshop block: the values of an earlier one stay.
                exif_trace(0, "APP13 Block does not contain Photoshop IPTC data\n");
        }
    }
    finish_run();
}

} // namespace

void exif_walk_app_markers(const char* directory, const char* name, MFILE* handle, std::int32_t* width_out,
                           std::int32_t* height_out)
{
    exif_read_ctx ctx(&exif_image_record, &iptc_records, exif_walk_embedded_exif);
    walk_app_markers(ctx, directory, name, handle, width_out, height_out);
}

MFILE* exif_open_for_listing(const char* directory, const char* name)
{
    exif_image& image = exif_image_record;
    if (name == nullptr)
        name = "";
    exif_trace(0, "Opening file %s\n\n", name);
    if (!exif_image_set_names(image, directory, name)) {
        report_name_too_long(name);
        return nullptr;
    }
    MFILE* handle = mfopen(name, "rb");
    if (handle == nullptr) {
        exif_print_error("Error: Can't open file %s: %s\n", name, std::strerror(errno));
        image.file_name[0] = '\0';
        return nullptr;
    }
#ifdef _WIN32
    // Messages name the file with the platform's separator.
    for (char* p = image.file_name; *p != '\0'; ++p)
        if (*p == '/')
            *p = '\\';
#endif
    exif_read_file_status status{};
    if (const int error = exif_read_status_of(handle, &status); error != 0) {
        exif_print_warning("Warning: Can't determine size of file %s: %s\n", name, std::strerror(error));
        image.file_size = 0;
        return handle;
    }
    image.file_size = static_cast<std::uint64_t>(status.size);
    exif_format_time(&status.modified, image.file_date_mod);
    // Often the same moment: the local-time conversion is then done once.
    if (status.created == status.modified)
        std::memcpy(image.file_date_created, image.file_date_mod, sizeof image.file_date_created);
    else
        exif_format_time(&status.created, image.file_date_created);
    return handle;
}

void exif_close_listed(MFILE* handle)
{
    if (handle == nullptr)
        return;
    if (mfclose(handle) != 0)
        exif_print_error("Error: Can't close file %s: %s\n", exif_image_record.file_name, std::strerror(errno));
}

exif_error exif_read_image_file(const char* directory, const char* name, const void* memory_image,
                                std::int32_t memory_size, exif_image** image_out, iptc_record_list** iptc_out,
                                std::uint8_t sort)
{
    exif_image& image = exif_image_record;
    iptc_reset(directory, name);
    *iptc_out = &iptc_records;
    exif_reset_image(image, directory, name);
    image.file_type = EXIF_FILE_UNKNOWN;
    *image_out = &image;
    exif_read_ctx read(&image, &iptc_records, exif_walk_embedded_exif);

    MFILE* handle = nullptr;
    if (memory_image == nullptr) {
        handle = exif_open_for_listing(directory, name);
    } else if (!exif_image_set_names(image, directory, name)) {
        report_name_too_long(name);
    } else {
        // The memory handle only reads from the block; an empty image still gets a handle.
        static std::uint8_t empty_image[1];
        if (memory_size > 0)
            handle = mfopen_memfile(const_cast<void*>(memory_image), memory_size, memory_size);
        else
            handle = mfopen_memfile(empty_image, 1, 0);
    }
    if (handle == nullptr)
        return EXIF_ERR_OPEN;

    work_block block;
    if (block.get() == nullptr) {
        exif_close_listed(handle);
        return EXIF_ERR_NO_MEMORY;
    }
    // A file of known size lends the block to its handle and is read only as far as it is looked
    // at, from a first part that holds the headers of most files; the window still stands for
    // the file's first 256 KiB. Anything else is read whole at once.
    std::int64_t window_length = 0;
    bool whole_file = false;
    if (memory_image == nullptr && image.file_size > 0) {
        const auto length = static_cast<std::int64_t>(std::min<std::uint64_t>(image.file_size, EXIF_READ_BLOCK_BYTES));
        const std::int64_t first = std::min(length, kFirstReadBytes);
        const auto got = static_cast<std::int64_t>(mfread(block.get(), 1, static_cast<std::size_t>(first), handle));
        // A file shorter than its size said is all there: what was read.
        window_length = got < first ? got : length;
        whole_file = window_length < EXIF_READ_BLOCK_BYTES;
        mflend_block(handle, block.get(), 0, window_length, std::min(got, window_length), whole_file, window_length);
    } else {
        window_length = static_cast<std::int64_t>(mfread(block.get(), 1, EXIF_READ_BLOCK_BYTES, handle));
        whole_file = window_length < EXIF_READ_BLOCK_BYTES;
    }
    if (mferror(handle) != 0) {
        exif_print_error("Error: Can't read file %s.\n", name == nullptr ? "" : name);
        exif_close_listed(handle);
        return EXIF_ERR_READ;
    }
    const std::size_t got = static_cast<std::size_t>(window_length);

    exif_error status = EXIF_OK;
    exif_file_type type = EXIF_FILE_UNKNOWN;
    // The first window is exactly the bytes read, or that the block stands for.
    exif_buf buf;
    exif_buf_init(&buf, handle, block.get(), static_cast<std::int32_t>(got), 0);
    if (got < 6) {
        status = EXIF_ERR_NOT_IMAGE;
    } else {
        type = exif_identify_file_type(&buf);
        if (type == EXIF_FILE_UNKNOWN) {
            status = EXIF_ERR_NOT_IMAGE;
        } else {
            buf.file_type = type;
            image.file_type = static_cast<std::uint16_t>(type);
            image.big_endian = buf.big_endian;
            const exif_tiff_header_ctx ctx{EXIF_READ_BLOCK_BYTES, &image,
                                           whole_file ? static_cast<std::int64_t>(got) : -1};
            std::int64_t first_ifd = 0;
            status = exif_locate_tiff_header(&buf, &first_ifd, &ctx);
            if (status == EXIF_OK) {
                const std::int32_t parent = exif_file_type_info_of(type).eps ? EXIF_PARENT_TIFF_FILE : EXIF_PARENT_IFD0;
                status = exif_walk_ifd_chain(read, &buf, static_cast<std::uint32_t>(first_ifd), parent, 0, 0);
            }
        }
    }

    switch (type) {
    case EXIF_FILE_JPEG:
        walk_app_markers(read, directory, name, handle, &image.width, &image.height);
        break;
    case EXIF_FILE_CRW:
        status = exif_read_crw(directory, name, handle, buf.big_endian, &image);
        break;
    case EXIF_FILE_EPSF:
        status = eps_read_photoshop(read, directory, name, &buf);
        break;
    default:
        break;
    }

    exif_close_listed(handle);
    if (status == EXIF_OK && sort != 0)
        exif_sort_fields(image);
    return status;
}
