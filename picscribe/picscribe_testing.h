// Helpers of the lister's tests: running the built program, small files, and putting the
// global records back between in-process cases.
#pragma once

#include "picscribe.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace picscribe_test {

struct RunResult {
    int exit_code = -1;
    std::string out;
    std::string err;
    bool timed_out = false;
};

// Runs the built picscribe in `cwd` (the test's own when empty) with `stdin_text` as its
// standard input. A run that does not end within the limit is killed and marked.
RunResult run_picscribe(const std::vector<std::string>& args, const std::filesystem::path& cwd = {},
                        const std::string& stdin_text = "");

#ifndef _WIN32
// The same with the child's address space held to `address_space` bytes.
RunResult run_picscribe_limited(const std::vector<std::string>& args, const std::filesystem::path& cwd,
                                std::uint64_t address_space);
#endif

// A small JPEG with no EXIF and no IPTC data.
std::string plain_jpeg();

// The cells of an /o ln line: nickname -> value (the first column of a name), escapes undone.
std::map<std::string, std::string> ln_cells(const std::string& line);

// The text without its trailing blanks.
std::string trim_right(std::string text);

// PICSCRIBE_UPDATE_GOLDEN=1: the tests that compare with recorded files (the field listing's
// golden file, the regress cases' .out and .err) write them anew from what they get.
bool rewrite_recorded_files();
// The command that runs the tests matching `filter` with that switch, from the checkout's root,
// under this build's preset (or, for a folder configured without one, on this build folder).
std::string rewrite_command(const std::string& filter);

// The settings, the option record, the getopt scan and both tables' list positions back to
// their start-up state.
class CleanRecords {
public:
    CleanRecords();
    ~CleanRecords();
    CleanRecords(const CleanRecords&) = delete;
    CleanRecords& operator=(const CleanRecords&) = delete;

private:
    std::vector<std::int32_t> iptc_positions_;
};

// lister_parse_options over these arguments (the program name comes first); keeps the narrow
// vector alive until the object goes.
class ParsedCommand {
public:
    explicit ParsedCommand(std::vector<std::string> args);
    ~ParsedCommand();
    ParsedCommand(const ParsedCommand&) = delete;
    ParsedCommand& operator=(const ParsedCommand&) = delete;
    std::int32_t result() const { return result_; }
    char** narrow() const { return narrow_; }

private:
    std::vector<std::basic_string<exif_main_char>> texts_;
    std::vector<exif_main_char*> wide_;
    char** narrow_ = nullptr;
    std::int32_t result_ = 0;
};

} // namespace picscribe_test
