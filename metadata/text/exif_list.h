// Lists of names and NAME=VALUE pairs (field lists, the /p code-page list, encoder lists),
// and reading such a list or a template from a file or standard input.
#pragma once

#include <cstdint>

inline constexpr std::int32_t EXIF_LIST_NAME_MAX = 50;    // longer names are cut
inline constexpr std::int32_t EXIF_LIST_VALUE_MAX = 2000; // longer values are cut

// Token kinds of exif_list_next_token.
enum : std::int32_t { EXIF_LIST_NAME = 1, EXIF_LIST_VALUE = 2, EXIF_LIST_END = 3 };

// Starts a new list: between items, with this quote character and value separator.
void exif_list_reset(char quote, char separator);

// Next token of the text from *cursor up to `end` (where the text's terminator must be); moves
// *cursor past what it consumed. The token goes to `out`, cut to `capacity` characters (and to
// the name or value limit), and terminated: out needs capacity + 1 bytes. Quoted values are
// unescaped in place, so the text must be writable.
std::int32_t exif_list_next_token(char** cursor, char* end, char* out, std::int32_t capacity);

// Next name of a list, in a buffer the next call overwrites; the empty text at the end.
// Values met on the way are reported and skipped.
char* exif_list_next_name(char** cursor, char* end, char quote);

// Next NAME=VALUE pair, in buffers the next call overwrites; both null at the end.
void exif_list_next_pair(char** cursor, char* end, char** name, char** value, char quote);

// Next value of a list of values with this separator, into `value` (capacity + 1 bytes);
// 1 when a value was taken, else 0.
std::uint8_t exif_list_next_value(char** cursor, char* end, char* value, std::int32_t capacity, char quote,
                                  char separator);

// Reads a list file ("-..." is standard input) into buffer (size bytes, terminated), converted
// from the input code page to the command code page. Returns the length of the text; 0 when
// the file cannot be opened.
std::int32_t exif_read_list_file(const char* path, char* buffer, std::int32_t size);
