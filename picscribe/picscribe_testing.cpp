/*
 * Fixtures and inputs for in-process picscribe tests. CleanRecords resets the globals and saves
 * each IPTC field's list position when built, and on destruction frees the option record's
 * template text, restores those positions and resets again. ParsedCommand widens its arguments,
 * parses them and frees the narrow vector it gets back.
 */
#include "picscribe_testing.h"

#include "exif_fields.h"
#include "exif_testing.h"
#include "iptc.h"

#include <cstdlib>

namespace picscribe_test {

std::string plain_jpeg()
{
    std::string jpeg("\xFF\xD8", 2);
    // JFIF APP0
    jpeg += std::string("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
    // a comment, so the file is not too short to be recognised
    jpeg += std::string("\xFF\xFE\x00\x42", 4) + std::string(0x40, 'x');
    jpeg += std::string("\xFF\xD9", 2);
    return jpeg;
}

CleanRecords::CleanRecords()
{
    quindle_test::reset_settings();
    exif_getopt_reset();
    for (std::int32_t row = 0; row < IPTC_FIELD_COUNT; ++row)
        iptc_positions_.push_back(iptc_field_defs[row].position);
}

CleanRecords::~CleanRecords()
{
    // Freed before the record is reset, since the reset would drop the only pointer to this text.
    exif_mfree(lister_options_record.template_text, "TM");
    lister_options_record = lister_options{};
    for (std::int32_t row = 0; row < IPTC_FIELD_COUNT; ++row)
        iptc_field_defs[row].position = iptc_positions_[static_cast<std::size_t>(row)];
    exif_reset_field_positions();
    exif_getopt_reset();
    quindle_test::reset_settings();
}

ParsedCommand::ParsedCommand(std::vector<std::string> args)
{
    args.insert(args.begin(), "picscribe");
    for (const std::string& a : args)
        texts_.emplace_back(a.begin(), a.end()); // ASCII widens unchanged
    // Pointers are taken only after texts_ has stopped growing, because a reallocation in
    // emplace_back could move the strings' buffers.
    for (auto& t : texts_)
        wide_.push_back(t.data());
    // A null entry ends the vector, as in argv; the count passed to the parser does not include
    // it.
    wide_.push_back(nullptr);
    result_ = lister_parse_options(static_cast<std::int32_t>(args.size()), wide_.data(), &narrow_);
}

ParsedCommand::~ParsedCommand() { exif_free_argv(narrow_); }

// Example: make="A\"B",model="X" gives make -> A"B and model -> X. A repeated name keeps its first
// value, and a part with no =" ends the scan.
std::map<std::string, std::string> ln_cells(const std::string& line)
{
    std::map<std::string, std::string> cells;
    std::size_t at = 0;
    while (at < line.size() && line[at] != '\n') {
        if (line[at] == ',') {
            ++at;
            continue;
        }
        const std::size_t eq = line.find("=\"", at);
        if (eq == std::string::npos)
            break;
        std::string value;
        std::size_t i = eq + 2;
        for (; i < line.size() && line[i] != '"'; ++i) {
            if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '"')
                ++i;
            value += line[i];
        }
        cells.emplace(line.substr(at, eq - at), value);
        at = i + 1;
    }
    return cells;
}

std::string trim_right(std::string text)
{
    // For an all-blank text, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
    // text is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

bool rewrite_recorded_files()
{
    // Only the exact text 1 turns rewriting on.
    const char* update = std::getenv("PICSCRIBE_UPDATE_GOLDEN");
    return update != nullptr && std::string(update) == "1";
}

std::string rewrite_command(const std::string& filter)
{
    // The tests run under several presets: the command reruns the one whose run failed.
    const std::string preset = QUINDLE_PRESET;
    const std::string tests = preset.empty() ? std::string("--test-dir ") + QUINDLE_BUILD_DIR : "--preset " + preset;
    return "  PICSCRIBE_UPDATE_GOLDEN=1 ctest " + tests + " -R " + filter;
}

} // namespace picscribe_test
