/*
 * Reads the metadata block of a Canon Raw file and turns each Canon Raw row of the field table
 * into a field of the image record. One 32-bit word at a fixed position and two words counted from
 * the end of the file locate the block, which is copied whole into memory and wrapped in an
 * exif_buf. exif_read_crw then walks the Canon Raw rows, points the buffer cursor at each row's
 * offset and formats the value there. Last, it records where the thumbnail lies and frees the
 * block. A refused seek prints its own message, so callers only pass the status on.
 */
#include "exif_crw.h"

#include "exif_alloc.h"
#include "exif_buf.h"
#include "exif_date.h"
#include "exif_file.h"
#include "exif_format.h"
#include "exif_image.h"
#include "exif_memfile.h"
#include "exif_msg.h"
#include "exif_settings.h"
#include "exif_text.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Block offsets of the fields rendered here rather than by the common formatters.
constexpr std::int32_t offset_date = 0x000;
constexpr std::int32_t offset_focus_lower = 0x2AA;
constexpr std::int32_t offset_focus_upper = 0x2AC;
constexpr std::int32_t offset_shutter = 0x2B0;
constexpr std::int32_t offset_shutter_delay = 0x2BE;
// The custom range is inclusive at both ends, and every row whose offset lies in it shows only the
// low byte of its 16-bit word.
constexpr std::int32_t offset_custom_first = 0xF1C;
constexpr std::int32_t offset_custom_last = 0xF36;

// Compared with the shutter word read as signed 16 bits, before any power of two is taken.
constexpr std::int16_t shutter_bulb = -208;
// An all-ones focus word prints as Infinity instead of 655.350.
constexpr std::uint16_t focus_infinity = 0xFFFF;

// What a refused seek left behind: a memory handle keeps its error number in the handle.
const char* seek_error_text(MFILE* file)
{
    // A handle with no stdio stream and a nonzero stored error uses that stored error; any other
    // handle reports errno, which seek clears before the call.
    const int code = file->fp == nullptr && file->error != 0 ? file->error : errno;
    return std::strerror(code);
}

// Moves to `offset` from the start (whence SET) or from the end; false after the message.
bool seek(MFILE* file, std::int32_t offset, int whence, const char* what)
{
    // Cleared so that an errno left by an earlier call cannot be reported as the cause of this
    // seek.
    errno = 0;
    if (mfseek(file, offset, whence) == 0)
        return true;
    exif_print_error("Error: Can't seek to Canon Raw %s offset: %s\n", what, seek_error_text(file));
    return false;
}

// The 32-bit word at a position; the seek's 10 (after its message) or the read's status.
exif_error word_at(MFILE* file, std::int32_t offset, int whence, const char* what, std::uint8_t big_endian,
                   std::uint32_t* out)
{
    if (!seek(file, offset, whence, what))
        return EXIF_ERR_SEEK;
    // The word is read in the file's byte order, and a read failure status is returned unchanged.
    return exif_file_get32(file, out, big_endian);
}

// Gives the size of the file in bytes, or -1 when its end cannot be reached; the position is left
// at the end.
std::int64_t file_length(MFILE* file)
{
    if (mfseek(file, 0, EXIF_SEEK_END) != 0)
        return -1;
    return mftell(file);
}

// First Canon Raw row of the field table, found once.
std::int32_t first_crw_row()
{
    // Stays -1 when the table has no Canon Raw row, so the table is scanned again on the next
    // call; a row once found is kept for the life of the process.
    static std::int32_t cached = -1;
    if (cached < 0) {
        const auto defs = exif_field_defs();
        // Stops at the first match; exif_read_crw reads on from here only while rows stay in the
        // Canon Raw group.
        for (std::size_t i = 0; i < defs.size() && cached < 0; ++i)
            if (defs[i].group == EXIF_GROUP_CANON_RAW)
                cached = static_cast<std::int32_t>(i);
    }
    return cached;
}

} // namespace

// Loads the block into a newly allocated buffer held by context->data, which the caller frees with
// exif_mfree and the tag "CR", as exif_read_crw does.
exif_error exif_crw_load_meta(MFILE* file, std::uint8_t big_endian, exif_buf* context, std::int64_t* block_size)
{
    std::uint32_t header = 0;
    std::uint32_t start_word = 0;
    std::uint32_t end_word = 0;
    // The header length is read first, then the start word, then the end word; the first failing
    // step's status is returned and the later words are not read.
    exif_error status = word_at(file, EXIF_CRW_HEADER_LEN_POS, EXIF_SEEK_SET, "header len", big_endian, &header);
    if (status == EXIF_OK)
        status = word_at(file, EXIF_CRW_META_START_FROM_END, EXIF_SEEK_END, "Meta data start", big_endian,
                         &start_word);
    if (status == EXIF_OK)
        status = word_at(file, EXIF_CRW_META_END_FROM_END, EXIF_SEEK_END, "Meta data end", big_endian, &end_word);
    if (status != EXIF_OK)
        return status;

    // Three unsigned words: their sums cannot wrap in 64 bits.
    const std::int64_t start = static_cast<std::int64_t>(start_word) + header;
    const std::int64_t end = static_cast<std::int64_t>(end_word) + header;
    // Example: a header of 26 with a start word of 100 and an end word of 600 gives start 126, end
    // 626 and a 500-byte block, which needs a file of at least 626 bytes.
    const std::int64_t size = end - start;
    const std::int64_t length = file_length(file);
    std::uint8_t* block = nullptr;
    if (size == 0)
        block = static_cast<std::uint8_t*>(exif_malloc(0, "CR", __LINE__));
    // An empty or inverted block is reported as an allocation failure.
    if (size <= 0) {
        exif_print_error("Error: Can't allocate memory for Canon Raw info block\n");
        return EXIF_ERR_NO_MEMORY;
    }
    // A block that is not wholly in the file reads short: no allocation, no message.
    if (length < 0 || end > length)
        return EXIF_ERR_END_OF_BUFFER;
    block = static_cast<std::uint8_t*>(exif_malloc(static_cast<std::size_t>(size), "CR", __LINE__));
    if (block == nullptr) {
        exif_print_error("Error: Can't allocate memory for Canon Raw info block\n");
        return EXIF_ERR_NO_MEMORY;
    }
    std::int32_t got = 0;
    // The size and the offset are narrowed to 32 bits for the read; a read that returns fewer
    // bytes than asked counts as EXIF_ERR_READ.
    status = exif_file_read_at(file, static_cast<std::int32_t>(size), static_cast<std::int32_t>(start), block, &got);
    if (status == EXIF_OK && got < size)
        status = EXIF_ERR_READ;
    if (status != EXIF_OK) {
        // On any read failure the block is freed here and context is left untouched.
        exif_mfree(block, "CR");
        return status;
    }
    // The block is a copy of file bytes; nothing beyond it is ever reloaded.
    exif_buf_init(context, nullptr, block, static_cast<std::int32_t>(size), start);
    context->big_endian = big_endian;
    context->file_type = EXIF_FILE_CRW;
    *block_size = size;
    return EXIF_OK;
}

// The position is counted from the header length like the metadata block; if any seek or read
// fails, both outputs keep what the caller put there.
void exif_crw_thumbnail_pos(MFILE* file, std::uint8_t big_endian, std::int64_t* position, std::int64_t* length)
{
    std::uint32_t header = 0;
    std::uint32_t start = 0;
    std::uint32_t size = 0;
    if (word_at(file, EXIF_CRW_HEADER_LEN_POS, EXIF_SEEK_SET, "header len", big_endian, &header) != EXIF_OK ||
        word_at(file, EXIF_CRW_THUMB_START_FROM_END, EXIF_SEEK_END, "Meta thumb start", big_endian, &start) !=
            EXIF_OK ||
        word_at(file, EXIF_CRW_THUMB_SIZE_FROM_END, EXIF_SEEK_END, "Meta thumb size", big_endian, &size) != EXIF_OK)
        return;
    *position = static_cast<std::int64_t>(start) + header;
    *length = size;
}

// Shutter words are base-2 exponents in 32nds: a value of 96 gives t 3 and p 8, printed 1/8, and
// 64 gives 1/4. Below t 2 the time itself is printed: 32 gives 0.5 and -32 gives 2.0.
void exif_crw_format_shutter(std::int16_t value, char* out)
{
    if (value == shutter_bulb) {
        std::snprintf(out, EXIF_VALUE_TEXT_SIZE, "Bulb");
        return;
    }
    const double t = value / 32.0;
    const double p = std::pow(2.0, t);
    if (value > 0 && t >= 2) {
        // exif_round holds the value to the 32-bit range; the float of INT32_MAX rounds above it
        const double rounded = exif_round(p);
        const std::int32_t whole = rounded >= static_cast<double>(INT32_MAX) ? INT32_MAX
                                                                              : static_cast<std::int32_t>(rounded);
        std::snprintf(out, EXIF_VALUE_TEXT_SIZE, "1/%d", whole);
        return;
    }
    std::snprintf(out, EXIF_VALUE_TEXT_SIZE, "%.1f", 1.0 / p);
}

// Choices come in this order: the raw_values setting, then the row's enumerated values, then the
// block offset taken from the low 16 bits of the tag. The context cursor must already point at the
// field.
void exif_crw_format_field(exif_buf* context, const exif_field_def& def, exif_data_type type, std::uint32_t count,
                           const exif_image& image, char* out)
{
    out[0] = '\0';
    if (exif_settings_ptr->raw_values) {
        exif_format_raw_value(context, type, count, out);
        return;
    }
    if (!def.values.empty()) {
        exif_format_enum_value(context, def.values, type, 1, image.maker_id, out);
        return;
    }
    const std::int32_t offset = def.tag & 0xFFFF;
    if (offset == offset_date) {
        // The 32-bit word is taken as signed before it is widened, so 0xFFFFFFFF becomes -1
        // seconds, not 4294967295.
        const std::int64_t seconds = static_cast<std::int32_t>(exif_buf_get32(context));
        exif_format_time(&seconds, out);
    } else if (offset == offset_focus_lower || offset == offset_focus_upper) {
        const std::uint16_t v = exif_buf_get16(context);
        if (v == focus_infinity)
            std::snprintf(out, EXIF_VALUE_TEXT_SIZE, "Infinity");
        else
            std::snprintf(out, EXIF_VALUE_TEXT_SIZE, "%.3f", v * 0.01);
    } else if (offset == offset_shutter) {
        exif_crw_format_shutter(static_cast<std::int16_t>(exif_buf_get16(context)), out);
    } else if (offset == offset_shutter_delay) {
        // Tenths: a word of 15 prints 1.50.
        std::snprintf(out, EXIF_VALUE_TEXT_SIZE, "%.2f", exif_buf_get16(context) * 0.1);
    } else if (offset >= offset_custom_first && offset <= offset_custom_last) {
        // Only the low byte counts, so a word of 0x0203 prints 3.
        std::snprintf(out, EXIF_VALUE_TEXT_SIZE, "%hu", static_cast<unsigned short>(exif_buf_get16(context) & 0xFF));
    } else {
        exif_format_typed_value(context, type, count, out);
    }
}

// The two path arguments are unused. A bad block returns its status before any field is added,
// while a table with no Canon Raw rows flushes the messages and ends the process with -1.
exif_error exif_read_crw(const char*, const char*, MFILE* file, std::uint8_t big_endian, exif_image* image)
{
    exif_buf context;
    std::int64_t size = 0;
    const exif_error status = exif_crw_load_meta(file, big_endian, &context, &size);
    if (status != EXIF_OK)
        return status;

    const std::int32_t first = first_crw_row();
    if (first < 0) {
        exif_print_error("Internal Error: Can't find Canon Raw field definitions\n");
        exif_flush_messages();
        std::exit(-1);
    }
    const auto defs = exif_field_defs();
    for (std::size_t row = static_cast<std::size_t>(first); row < defs.size() && defs[row].group == EXIF_GROUP_CANON_RAW;
         ++row) {
        const exif_field_def& def = defs[row];
        const std::int32_t offset = def.tag & 0xFFFF;
        // The number of bytes the row's value takes up: a type size of 2 with a count of 3 needs
        // 6.
        const std::int64_t need = static_cast<std::int64_t>(exif_type_size(def.data_type)) * def.count;
        // Rows whose value would run past the end of the block are skipped without a message.
        if (offset + need > size)
            continue;
        context.cursor = context.start + offset;
        // Values of up to four bytes are also copied raw into this zeroed array; larger values
        // pass it on as all zeros.
        std::uint8_t raw[4] = {};
        if (need <= 4)
            std::memcpy(raw, context.data + context.cursor, static_cast<std::size_t>(need));
        char text[EXIF_VALUE_TEXT_SIZE];
        exif_crw_format_field(&context, def, def.data_type, static_cast<std::uint32_t>(def.count), *image, text);
        exif_add_field(*image, EXIF_GROUP_CANON_RAW, 1, 0, def.tag, static_cast<std::int32_t>(row), def.description,
                       text, offset, def.data_type, def.count, raw);
    }
    // A failure to find the thumbnail is not an error here, and the image keeps the thumbnail
    // position it already had.
    exif_crw_thumbnail_pos(file, big_endian, &image->thumb_offset, &image->thumb_length);
    // Freed only after every field is formatted, since formatting reads from the block.
    exif_mfree(context.data, "CR");
    return EXIF_OK;
}
