// Paths with control characters or non-ASCII text still give exactly one line per change.
#include "focus_core.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

template <class Char>
class OneProcessSource : public focus_source<Char> {
public:
  explicit OneProcessSource(std::basic_string<Char> path) : path_(std::move(path)) {}

  std::uint64_t foreground_window() override { return 0x100; }
  std::uint32_t window_process_id(std::uint64_t) override { return 4711; }
  std::unique_ptr<focus_process<Char>> open_process(std::uint32_t) override {
    return std::make_unique<Process>(path_);
  }
  std::basic_string<Char> time_text() override {
    return focus_widen<Char>("Sat Dec 12 19:30:00 2026\n");
  }

private:
  class Process : public focus_process<Char> {
  public:
    explicit Process(std::basic_string<Char> path) : path_(std::move(path)) {}
    std::optional<std::basic_string<Char>> image_path() override { return path_; }

  private:
    std::basic_string<Char> path_;
  };
  std::basic_string<Char> path_;
};

template <class Char>
std::basic_string<Char> line_for(const std::basic_string<Char>& path) {
  OneProcessSource<Char> source(path);
  focus_state state;
  const auto line = focus_step(state, source);
  EXPECT_TRUE(line.has_value());
  const auto text = line.value_or(std::basic_string<Char>{});
  EXPECT_EQ(std::count(text.begin(), text.end(), static_cast<Char>('\n')), 1);
  EXPECT_EQ(text.substr(text.empty() ? 0 : text.size() - 1), focus_widen<Char>("\n"));
  return text;
}

struct PathCase {
  const char* what;
  std::string path;
  std::string shown;
};

const PathCase kPathCases[] = {
    {"line feeds cannot forge a report",
     "/tmp/x\n4242:forged | Mon Jan  1 00:00:00 2024\ny",
     "/tmp/x?4242:forged | Mon Jan  1 00:00:00 2024?y"},
    {"carriage return, tab, escape, delete, 0x01 and 0x1F",
     "/a\rb\tc\x1b[2Jd\x7f" "e\x01\x1f",
     "/a?b?c?[2Jd?e??"},
    // Bytes from 0x80 up are the file name's own text (UTF-8 or not) and pass unchanged.
    {"UTF-8 and other high bytes", "/tmp/t\xc3\xabst/\xe6\x97\xa5\xe6\x9c\xac/\x85\xff",
     "/tmp/t\xc3\xabst/\xe6\x97\xa5\xe6\x9c\xac/\x85\xff"},
    {"space and tilde are printable", "/a b/~c", "/a b/~c"},
};

TEST(FocusPath, ControlBytesBecomeQuestionMarks) {
  for (const auto& c : kPathCases) {
    EXPECT_EQ(line_for<char>(c.path), "4711:" + c.shown + " | Sat Dec 12 19:30:00 2026\n")
        << c.what;
  }
}

TEST(FocusPath, WidePathsKeepTheirTextAndLoseTheirControls) {
  EXPECT_EQ(line_for<wchar_t>(L"C:\\\u65e5\u672c\\t\u00ebst\\np.exe"),
            L"4711:C:\\\u65e5\u672c\\t\u00ebst\\np.exe | Sat Dec 12 19:30:00 2026\n");
  EXPECT_EQ(line_for<wchar_t>(L"C:\\a\nb\rc\x7f\x1f\u0085.exe"),
            L"4711:C:\\a?b?c??\u0085.exe | Sat Dec 12 19:30:00 2026\n");
}

}  // namespace
