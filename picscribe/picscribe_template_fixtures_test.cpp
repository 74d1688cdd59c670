// The built program on the sample files: a template name gives what its list column gives,
// for every file and every name the program lists.
#include "picscribe_testing.h"

#include "exif_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using picscribe_test::run_picscribe;
namespace fs = std::filesystem;

namespace {

// Between two names of the template: printable text no sample value holds (a control byte
// would reach the output masked).
const std::string kMarker = "{#|#}";

// Every name of the field-name listing, pseudo-fields first.
std::vector<std::string> listed_names()
{
    const picscribe_test::RunResult listing = run_picscribe({"/l", "n"});
    std::vector<std::string> names;
    std::istringstream lines(listing.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.size() < 3 || line.compare(0, 2, "  ") != 0 || !(line[2] >= 'a' && line[2] <= 'z'))
            continue;
        names.push_back(line.substr(2, line.find(' ', 2) - 2));
    }
    return names;
}

// Field lists of the names, each short enough for one /f.
std::vector<std::vector<std::string>> field_lists(const std::vector<std::string>& names)
{
    std::vector<std::vector<std::string>> lists(1);
    std::size_t length = 0;
    for (const std::string& name : names) {
        if (length + name.size() + 1 >= LISTER_FIELD_LIST_MAX) {
            lists.emplace_back();
            length = 0;
        }
        lists.back().push_back(name);
        length += name.size() + 1;
    }
    return lists;
}

bool starts_cell(const std::string& line, std::size_t at, const std::set<std::string>& names)
{
    const auto equals = line.find("=\"", at);
    return equals != std::string::npos && names.count(line.substr(at, equals - at)) != 0;
}

// The cells of one ln line (name="value", the quote character escaped inside) by name, each
// value as written between its quotes. A quote ends a value where the next cell or the line's
// end follows it.
bool read_cells(const std::string& line, const std::set<std::string>& names,
                std::map<std::string, std::vector<std::string>>& cells)
{
    std::size_t at = 0;
    const std::size_t end = line.size();
    while (at < end) {
        if (line[at] == ',') {
            ++at;
            continue;
        }
        if (!starts_cell(line, at, names))
            return false;
        const auto equals = line.find("=\"", at);
        const std::string name = line.substr(at, equals - at);
        std::size_t quote = equals + 1;
        for (;;) {
            quote = line.find('"', quote + 1);
            if (quote == std::string::npos)
                return false;
            std::size_t next = quote + 1;
            while (next < end && line[next] == ',')
                ++next;
            if (next == end || (next > quote + 1 && starts_cell(line, next, names)))
                break;
        }
        cells[name].push_back(line.substr(equals + 2, quote - equals - 2));
        at = quote + 1;
    }
    return true;
}

// A template value as an ln cell writes it: line breaks become the ';' of the list.
std::string as_cell(std::string value)
{
    std::replace(value.begin(), value.end(), '\r', ';');
    std::replace(value.begin(), value.end(), '\n', ';');
    return value;
}

class TemplateAgainstList : public ::testing::TestWithParam<const char*> {};

TEST_P(TemplateAgainstList, EveryNameGivesItsListValue)
{
    const fs::path dir = quindle_test::fixtures_dir() / GetParam();
    QUINDLE_ASSERT_FIXTURE(dir);
    const std::vector<std::string> names = listed_names();
    ASSERT_GT(names.size(), 100u);
    std::string templ;
    for (const std::string& name : names)
        templ += (templ.empty() ? "[" : kMarker + "[") + name + "]";
    const auto lists = field_lists(names);

    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file())
            files.push_back(entry.path().filename());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());

    int compared = 0;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        const picscribe_test::RunResult t = run_picscribe({"/o", "t", "/s", templ, file.string()}, dir);
        std::map<std::string, std::vector<std::string>> cells;
        std::set<std::string> unknown;
        bool listed = false;
        for (const auto& list : lists) {
            std::string joined;
            for (const std::string& name : list)
                joined += (joined.empty() ? "" : ",") + name;
            const picscribe_test::RunResult l = run_picscribe({"/o", "ln", "/f", joined, file.string()}, dir);
            const std::set<std::string> in_list(list.begin(), list.end());
            std::string line = l.out;
            if (!line.empty() && line.back() == '\n')
                line.pop_back();
            listed = listed || !line.empty();
            ASSERT_TRUE(read_cells(line, in_list, cells)) << line;
            for (const std::string& name : list)
                if (l.err.find("Warning: Unknown field name '" + name + "' ignored.") != std::string::npos)
                    unknown.insert(name);
        }
        if (t.out.empty()) {
            // A file that cannot be read gives no line in either form.
            EXPECT_FALSE(listed);
            continue;
        }
        std::vector<std::string> values;
        for (std::size_t from = 0;;) {
            const auto next = t.out.find(kMarker, from);
            values.push_back(t.out.substr(from, next == std::string::npos ? std::string::npos : next - from));
            if (next == std::string::npos)
                break;
            from = next + kMarker.size();
        }
        ASSERT_EQ(values.size(), names.size());
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string& name = names[i];
            if (unknown.count(name) != 0) {
                // A name no list takes is no template name either: it stays as written.
                EXPECT_EQ(values[i], "[" + name + "]");
                continue;
            }
            // A name of several rows gives the first of its columns that holds a value.
            const auto cell = cells.find(name);
            const std::string listed_value = cell == cells.end() ? "" : cell->second.front();
            EXPECT_EQ(as_cell(values[i]), listed_value) << name;
            ++compared;
        }
    }
    EXPECT_GT(compared, 0);
}

INSTANTIATE_TEST_SUITE_P(Samples, TemplateAgainstList, ::testing::Values("images", "camera/images"),
                         [](const auto& info) { return std::string(info.index == 0 ? "Images" : "Camera"); });

} // namespace
