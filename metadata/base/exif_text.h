// Small text and number helpers; ASCII only, whatever the locale.
#pragma once

#include <cstdint>

std::int32_t exif_str_upper(char* text);
std::int32_t exif_str_lower(char* text);
std::int32_t exif_str_find_nocase(const char* text, const char* pattern);
std::uint8_t exif_is_text(const void* data, std::int32_t n);
std::uint8_t exif_is_all_digits(const char* text);
std::uint8_t exif_hex_digit(char c);
std::uint8_t exif_parse_byte_number(const char* text, std::uint8_t* value);
void exif_spaces_to_zeros(char* text);
float exif_round(double x);
void exif_trace_dump(const char* text, std::int32_t count);

// ASCII classes and case for single bytes; never the <cctype> ones, which are undefined for negative chars.
constexpr bool exif_is_upper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool exif_is_lower(char c) { return c >= 'a' && c <= 'z'; }
constexpr bool exif_is_digit(char c) { return c >= '0' && c <= '9'; }
constexpr bool exif_is_alpha(char c) { return exif_is_upper(c) || exif_is_lower(c); }
constexpr char exif_to_upper(char c) { return exif_is_lower(c) ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char exif_to_lower(char c) { return exif_is_upper(c) ? static_cast<char>(c - 'A' + 'a') : c; }
