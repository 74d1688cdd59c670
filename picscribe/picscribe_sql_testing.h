// Helpers of the SQL output tests: a result record filled by nickname, a field selection, and
// small JPEGs holding the texts that must load into a database.
#pragma once

#include <cstdint>
#include <string>

namespace picscribe_test {

class SqlRecords {
public:
    // The result record and the IPTC list emptied, as for a new file.
    void reset(const char* directory, const char* name);
    // Selects the columns of a field list; line breaks become ';'.
    void select(const char* list);
    // Appends a field of the first row (or the nth row) with this nickname.
    void add(const char* nickname, const char* value) { add_row(nickname, 0, value); }
    void add_row(const char* nickname, std::int32_t nth, const char* value);
    void add_iptc(const char* key, const std::string& value);
};

// A JPEG whose EXIF holds a make, a date taken, a user comment of type UNDEFINED (its 8-byte
// character code included in `comment`) and an EXIF version of four UNDEFINED bytes, and whose
// IPTC holds a caption; each as given.
std::string jpeg_with_texts(const std::string& date_taken, const std::string& comment, const std::string& caption,
                            const std::string& version = "0220");

} // namespace picscribe_test
