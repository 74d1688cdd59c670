// Paths with control characters or non-ASCII text still give exactly one line per change, and
// no control character of a path or a display name reaches the terminal.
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

const focus_code_set kUtf8{};

focus_code_set single_byte(std::initializer_list<unsigned> controls) {
  focus_code_set set;
  set.utf8 = false;
  for (const unsigned byte : controls) set.control.set(byte);
  return set;
}

focus_code_set latin1() {
  focus_code_set set = single_byte({});
  for (unsigned byte = 0x80; byte <= 0x9F; ++byte) set.control.set(byte);
  return set;
}

// Windows 1252: five bytes stand for C1 controls, the rest of 0x80-0x9F for letters and signs.
const focus_code_set kCp1252 = single_byte({0x81, 0x8D, 0x8F, 0x90, 0x9D});

// Shift-JIS as Windows 932 has it: lead bytes 0x81-0x9F and 0xE0-0xFC, 0x80 alone is U+0080.
focus_code_set cp932() {
  focus_code_set set = single_byte({0x80});
  for (unsigned byte = 0x81; byte <= 0x9F; ++byte) set.lead.set(byte);
  for (unsigned byte = 0xE0; byte <= 0xFC; ++byte) set.lead.set(byte);
  return set;
}

struct MaskCase {
  const char* what;
  focus_code_set code_set;
  std::string text;
  std::string shown;
};

TEST(FocusMaskControls, NarrowTextIsWalkedInItsCodeSet) {
  const MaskCase cases[] = {
      {"plain text", kUtf8, "/usr/bin/a b~c", "/usr/bin/a b~c"},
      {"every C0 class and DEL", kUtf8, "a\x01\x08\x0b\x0c\x0e\x1f\x7f" "b", "a???????b"},
      {"tab, line feed and carriage return too", kUtf8, "a\tb\nc\rd", "a?b?c?d"},
      {"ESC sequences", kUtf8, "\x1b[2J\x1b]0;t\x07", "?[2J?]0;t?"},
      {"UTF-8 CSI and NEL, one mark each", kUtf8, "a\xc2\x9b" "2Jb\xc2\x85" "c", "a?2Jb?c"},
      {"UTF-8 C1 bounds", kUtf8, "\xc2\x80\xc2\x9f\xc2\xa0", "??\xc2\xa0"},
      {"UTF-8 letters keep bytes 0x80-0x9F of their own", kUtf8,
       "t\xc3\xabst/\xe6\x97\xa5\xe6\x9c\xac/\xf0\x9f\x98\x80",
       "t\xc3\xabst/\xe6\x97\xa5\xe6\x9c\xac/\xf0\x9f\x98\x80"},
      {"UTF-8: stray bytes are no characters", kUtf8, "\x9b\x85\xff\xc2", "\x9b\x85\xff\xc2"},
      {"UTF-8: C2 before a control", kUtf8, "\xc2\x1b[m", "\xc2?[m"},
      {"Latin-1: a lone CSI and NEL", latin1(), "a\x9b" "2Jb\x85" "c\x80\x9f", "a?2Jb?c??"},
      {"Latin-1: letters and C2 9B as two characters", latin1(), "t\xebst\xa0\xc2\x9b",
       "t\xebst\xa0\xc2?"},
      {"Windows 1252: its five C1 bytes", kCp1252, "\x81\x8d\x8f\x90\x9d", "?????"},
      {"Windows 1252: euro, ellipsis, quotes", kCp1252, "\x80\x85\x9b\x91\xeb",
       "\x80\x85\x9b\x91\xeb"},
      {"Windows 932: second bytes in 0x80-0x9F or ASCII belong to the letter", cp932(),
       "\x88\x9b\x83\x5c\x93\xfa", "\x88\x9b\x83\x5c\x93\xfa"},
      {"Windows 932: 0x80 alone, a lead byte before a control or at the end", cp932(),
       "\x80\x88\n\x88", "?\x88?\x88"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(focus_mask_controls<char>(c.text, c.code_set), c.shown) << c.what;
  }
}

TEST(FocusMaskControls, WideTextIsUtf16) {
  const std::wstring text =
      L"C:\\t\u00ebst\\\u65e5\\\x01\t\n\r\x1b[2J\x7f\u0080\u0085\u009b\u009f\u00a0\U0001F600";
  EXPECT_EQ(focus_mask_controls<wchar_t>(text, kUtf8),
            L"C:\\t\u00ebst\\\u65e5\\?????[2J?????\u00a0\U0001F600");
}

template <class Char>
std::basic_string<Char> line_for(const std::basic_string<Char>& path) {
  OneProcessSource<Char> source(path);
  focus_state state;
  const auto line = focus_step(state, source, kUtf8);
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
    {"C1 controls", "/tmp/a\xc2\x9b" "2Jb\xc2\x85" "c", "/tmp/a?2Jb?c"},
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
  EXPECT_EQ(line_for<wchar_t>(L"C:\\a\nb\rc\x7f\x1f\u0085\u009b.exe"),
            L"4711:C:\\a?b?c????.exe | Sat Dec 12 19:30:00 2026\n");
}

}  // namespace
