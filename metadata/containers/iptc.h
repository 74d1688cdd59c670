// IPTC: the values found in the current file (record list and string pool), the Photoshop
// resource and IIM dataset parser, and the APP13 block writer. The field table is iptc_table.h.
#pragma once

#include "exif_errors.h"
#include "exif_fields.h"
#include "iptc_table.h"

#include <cstdint>
#include <string>

struct exif_buf;
struct exif_read_ctx;
struct MFILE;

// Longest file or directory name kept with the values: the platform's path limit.
#ifdef _WIN32
inline constexpr std::int32_t IPTC_PATH_MAX = 260;
#else
inline constexpr std::int32_t IPTC_PATH_MAX = 4096;
#endif

inline constexpr std::int32_t IPTC_MAX_RECORDS = 200;
inline constexpr std::int32_t IPTC_POOL_SIZE = 20000;
inline constexpr std::int32_t IPTC_VALUE_MAX = 1999;  // longest rendered dataset text
inline constexpr std::int32_t IPTC_BLOCK_MAX = 65535; // largest APP13 segment the writer builds

// Where a record's IIM datasets were read from, so that one copy of the same IPTC held twice in
// a TIFF file (tag 0x83BB and the 0x0404 resource of tag 0x8649) can give way to the other.
enum iptc_source : std::uint8_t {
    IPTC_SOURCE_OTHER = 0,
    IPTC_SOURCE_TIFF_TAG = 1,       // tag 0x83BB
    IPTC_SOURCE_TIFF_PHOTOSHOP = 2, // resource 0x0404 inside tag 0x8649
};

struct iptc_record {
    std::uint16_t row;
    std::uint16_t res_id;
    std::uint16_t record;
    std::uint8_t dataset;
    std::uint16_t index;
    char res_name[256];
    std::uint16_t res_name_len;
    const char* value;         // in the pool, command code page
    std::int32_t value_len;    // EPS blocks are not held to 16-bit sizes
    const std::uint8_t* new_value; // writer side: replacement bytes, or none
    std::uint16_t new_len;
    std::int64_t file_offset;
    std::int32_t file_len;
    std::uint8_t source;       // iptc_source
};

struct iptc_record_list {
    std::uint16_t count;
    char file_name[IPTC_PATH_MAX];
    char dir_name[IPTC_PATH_MAX];
    std::uint16_t url_row;
    std::uint16_t copyright_row;
    std::uint16_t exif_row;
    std::uint16_t version_rows[3];
    std::uint8_t full_warned;  // the "too many fields" warning was given for this file
    // State of the dataset run being read: where it comes from, and whether its 1:90 dataset
    // names UTF-8 (its texts are then decoded as UTF-8 unless the user chose cs_iptc).
    std::uint8_t run_source;
    std::uint8_t run_utf8;
    std::uint8_t tiff_tag_read; // a 0x83BB tag of this file held datasets
    const char* joined[IPTC_FIELD_COUNT]; // joined texts of repeated fields, built once per file
    iptc_record records[IPTC_MAX_RECORDS];
};

// The values of the file just read.
extern iptc_record_list iptc_records;

// Titles of the record groups, by record number (0 = Photoshop resources).
extern const char* const iptc_record_names[10];

void iptc_init_field_table();
void iptc_reset(const char* directory, const char* file_name);
const char* iptc_record_group_name(std::int32_t record);
std::int32_t iptc_find_field_by_name_from(const char* key, std::int32_t start_row);
std::int32_t iptc_find_field(const char* key);
std::int32_t iptc_find_field_by_id(std::uint16_t res_id, std::uint16_t record, std::uint8_t dataset);
exif_error iptc_add_record(iptc_record_list* list, std::int32_t row, std::uint16_t res_id,
                           std::uint16_t record, std::uint8_t dataset, const char* value,
                           std::int32_t value_len, const char* res_name, std::int32_t res_name_len,
                           std::int64_t file_offset, std::int32_t file_len);
std::int32_t iptc_find_record(std::int32_t row);
// File text of a resource `res_id` quoted in a trace line: converted from the code page its value
// is read in, masked, cut at its first zero byte.
std::string iptc_quoted(const iptc_record_list& list, std::uint16_t res_id, const char* bytes, std::int64_t length);
// Removes the records read from `source`; counts, first indexes and joined texts follow.
void iptc_remove_records(iptc_record_list* list, std::uint8_t source);
const char* iptc_get_value(std::int32_t row);
void iptc_align_even(exif_buf* buf, std::uint8_t write_nul);

// The string pool. It starts with IPTC_POOL_SIZE bytes and takes more blocks when full, so a
// stored text never moves; only memory that cannot be had leaves a text out.
void iptc_pool_reset();
// Stores n bytes and a NUL; none when memory cannot be had.
const char* iptc_pool_add(const void* bytes, std::int32_t n);
// The write position with at least n free bytes behind it (taking a new block when needed),
// for a text written in place and then passed to iptc_pool_advance; none when memory cannot be had.
char* iptc_pool_reserve(std::int32_t n);
void iptc_pool_advance(std::int32_t n);
// Extends the last string by n bytes (never reaching back before its start). Returns the
// string's start, which moves when its block is full; none when memory cannot be had.
const char* iptc_pool_append(const void* bytes, std::int32_t n);
std::int32_t iptc_pool_free_space();

// Photoshop blocks come in three kinds: an APP13 segment body ("Photoshop 3.0" header), a TIFF
// 0x8649 value (no header; its IIM resource gives way to datasets of a 0x83BB tag, which holds
// the same IPTC) and an EPS hex block (no header).
enum iptc_block_mode : std::uint8_t {
    IPTC_BLOCK_TIFF = 0,
    IPTC_BLOCK_APP13 = 1,
    IPTC_BLOCK_EPS = 2,
};

// A piece of a Photoshop block: where its bytes start in the block and in the file.
struct iptc_block_piece {
    std::int64_t block_pos;
    std::int64_t file_pos;
};

// Maps block positions to file positions for a block put together from several APP13 segments.
struct iptc_block_map {
    const iptc_block_piece* pieces; // ascending block_pos, the first at 0
    std::int32_t count;
};

// One APP13 segment of a split Photoshop block: file position of its body and the body length.
struct iptc_app13_segment {
    std::int64_t body_offset;
    std::int32_t length;
};

// Reads the bodies of consecutive APP13 segments that make one Photoshop block (each after the
// first loses its 14-byte header) and parses the joined block once.
exif_error iptc_read_app13_run(exif_read_ctx& ctx, const char* file_name, MFILE* file,
                               const iptc_app13_segment* segments, std::int32_t count);
// Values go to the context's IPTC list; EXIF embedded in an EPS block is walked into its record
// by the context's walker.
exif_error iptc_parse_photoshop_block(exif_read_ctx& ctx, exif_buf* buf, std::uint8_t mode,
                                      const iptc_block_map* map = nullptr);
exif_error iptc_read_datasets(exif_buf* buf, iptc_record_list* list, const char* res_name,
                              std::int32_t res_name_len);
// The datasets of a TIFF 0x83BB tag. When it holds any, they replace those read from the IIM
// resource of a 0x8649 tag of the same file, and later such resources are skipped.
exif_error iptc_read_tiff_datasets(exif_buf* buf, iptc_record_list* list);
exif_error iptc_read_datasets_mapped(exif_buf* buf, iptc_record_list* list, const char* res_name,
                                     std::int32_t res_name_len, const iptc_block_map* map);
void iptc_decode_value(exif_buf* buf, std::int32_t row, std::int32_t length, char* text,
                       const char** value, std::int32_t* value_len);
// Bounded copy of n bytes from the cursor: 0, or 8 with nothing copied when fewer are left.
exif_error get_bytes(exif_buf* buf, void* dest, std::int32_t n);

// Writer side: an APP13 segment built from the record list.
struct iptc_block {
    std::uint8_t* data;
    std::int32_t capacity;
    std::int32_t length;
};

void iptc_block_init(iptc_block* block, std::uint8_t* data, std::int32_t capacity);
exif_error iptc_write_photoshop_block(const iptc_record_list* list, iptc_block* block);
// Writes the datasets of list entries first.. while they are IIM entries; *next gets the first
// entry after them.
exif_error iptc_write_datasets(const iptc_record_list* list, std::int32_t first, iptc_block* block,
                               MFILE* image, std::int32_t* next);
// A typed text as the stored bytes of row `row`, kept in the pool until the next iptc_reset.
// 0, or 54 when the text was cut to the field's longest value (the value is set then too).
exif_error iptc_encode_field(std::int32_t row, const char* text, const std::uint8_t** value, std::int32_t* length);
void iptc_dump_fields(const iptc_record_list* list);
