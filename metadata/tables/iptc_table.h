// The IPTC field table: one row per known IIM dataset or Photoshop resource.
#pragma once

#include "exif_fields.h"

#include <cstdint>

inline constexpr std::int32_t IPTC_FIELD_COUNT = 107; // rows of iptc_field_defs before the end row

// Photoshop resource ids.
inline constexpr std::uint16_t IPTC_RES_IIM = 0x0404;
inline constexpr std::uint16_t IPTC_RES_COPYRIGHT = 0x040A;
inline constexpr std::uint16_t IPTC_RES_URL = 0x040B;
inline constexpr std::uint16_t IPTC_RES_EXIF = 0x0422;
inline constexpr std::uint16_t IPTC_RES_END = 0xFFFF;

// One known IIM dataset or Photoshop resource. count, first and position change at run time.
struct iptc_field_def {
    std::uint16_t res_id;
    std::uint16_t record;
    std::uint8_t dataset;
    const char* key;
    const char* label;
    exif_data_type data_type;  // bytes, string, short, long, IPTC date or IPTC time
    std::uint16_t max_len;
    std::uint16_t max_count;   // 1, or 999 for repeatable fields
    std::uint16_t count;       // occurrences stored for the current file
    std::uint16_t first;       // list index of the first occurrence
    std::uint8_t editable;
    std::uint8_t standard;
    std::int32_t position;     // list column: -1 not selected, -2 never listable
    exif_value_list values;    // value names, or none
    const char* help;
};

// IPTC_FIELD_COUNT rows and the end row (res_id IPTC_RES_END).
extern iptc_field_def iptc_field_defs[IPTC_FIELD_COUNT + 1];
