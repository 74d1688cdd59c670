#include "focus_core.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

struct Sample {
  std::uint64_t window;
  std::uint32_t pid;
  bool opens;
  std::optional<std::string> path;
};

template <class Char>
class ScriptedSource : public focus_source<Char> {
public:
  Sample sample{};
  int clock_reads = 0;

  std::uint64_t foreground_window() override { return sample.window; }
  std::uint32_t window_process_id(std::uint64_t window) override {
    EXPECT_EQ(window, sample.window);
    return sample.pid;
  }
  std::unique_ptr<focus_process<Char>> open_process(std::uint32_t pid) override {
    EXPECT_EQ(pid, sample.pid);
    if (!sample.opens) return nullptr;
    return std::make_unique<Process>(sample.path);
  }
  std::basic_string<Char> time_text() override {
    ++clock_reads;
    return focus_widen<Char>("Thu Jan  1 00:00:00 1970\n");
  }

private:
  class Process : public focus_process<Char> {
  public:
    explicit Process(std::optional<std::string> path) : path_(std::move(path)) {}
    std::optional<std::basic_string<Char>> image_path() override {
      if (!path_) return std::nullopt;
      return focus_widen<Char>(*path_);
    }

  private:
    std::optional<std::string> path_;
  };
};

constexpr const char* kTime = " | Thu Jan  1 00:00:00 1970\n";
const std::string kNone = std::string("No foreground application") + kTime;
std::string line(const std::string& head) { return head + kTime; }

struct Step {
  Sample sample;
  std::string expected;  // empty: nothing written
};

struct Script {
  const char* name;
  std::vector<Step> steps;
};

const Sample A1{0x100, 11, true, "/usr/bin/a"};
const Sample A2{0x101, 11, true, "/usr/bin/a"};
const Sample B1{0x200, 22, true, "/usr/bin/b"};
const Sample None{0, 0, false, std::nullopt};

const Script kScripts[] = {
    {"first window is always reported", {{A1, line("11:/usr/bin/a")}}},
    {"nothing while no window at start", {{None, ""}, {None, ""}, {A1, line("11:/usr/bin/a")}}},
    {"same window again writes nothing", {{A1, line("11:/usr/bin/a")}, {A1, ""}}},
    {"second window of the same process writes nothing",
     {{A1, line("11:/usr/bin/a")}, {A2, ""}, {A1, ""}}},
    {"another process is reported",
     {{A1, line("11:/usr/bin/a")}, {B1, line("22:/usr/bin/b")}, {A2, line("11:/usr/bin/a")}}},
    {"return to the same process after none writes nothing",
     {{A1, line("11:/usr/bin/a")}, {None, kNone}, {None, ""}, {A2, ""}}},
    {"return to another process after none is reported",
     {{A1, line("11:/usr/bin/a")}, {None, kNone}, {B1, line("22:/usr/bin/b")}, {None, kNone}}},
    {"process that cannot be opened",
     {{{0x300, 33, false, std::nullopt}, line("33:Could not open process")}}},
    {"path query that fails gives an empty path", {{{0x300, 33, true, std::nullopt}, line("33:")}}},
    {"unknown pid first writes nothing, later it is reported",
     {{{0x400, 0, false, std::nullopt}, ""},
      {A1, line("11:/usr/bin/a")},
      {{0x400, 0, false, std::nullopt}, line("0:Could not open process")}}},
};

TEST(FocusStep, ScriptedSamples) {
  for (const auto& script : kScripts) {
    ScriptedSource<char> source;
    focus_state state;
    int step = 0;
    for (const auto& s : script.steps) {
      source.sample = s.sample;
      const int reads_before = source.clock_reads;
      const auto out = focus_step(state, source, focus_code_set{});
      EXPECT_EQ(out.value_or(""), s.expected) << script.name << ", step " << step;
      EXPECT_EQ(out.has_value(), !s.expected.empty()) << script.name << ", step " << step;
      // The clock is read only for a line that is written.
      EXPECT_EQ(source.clock_reads - reads_before, out ? 1 : 0) << script.name;
      ++step;
    }
  }
}

TEST(FocusStep, WideLinesOnWindows) {
  ScriptedSource<wchar_t> source;
  focus_state state;
  source.sample = {0x100, 4294967295u, true, "C:\\a.exe"};
  EXPECT_EQ(focus_step(state, source, focus_code_set{}).value(), L"4294967295:C:\\a.exe | Thu Jan  1 00:00:00 1970\n");
  source.sample = None;
  EXPECT_EQ(focus_step(state, source, focus_code_set{}).value(), L"No foreground application | Thu Jan  1 00:00:00 1970\n");
}

TEST(FocusAsctime, EpochAndGlibcAgreement) {
  const std::time_t epoch = 0;
  std::tm tm{};
  ASSERT_NE(gmtime_r(&epoch, &tm), nullptr);
  EXPECT_EQ(focus_asctime(tm), "Thu Jan  1 00:00:00 1970\n");

  // Single- and two-digit days, every month and weekday, midnight and the last second.
  const std::time_t times[] = {951782399, 951782400, 1000000000, 1234567890, 1700000000,
                               1709251199, 1735689599, 1767225600, 2147483647, 4102444800};
  for (std::time_t t = 86400 * 3; t < 86400 * 400; t += 86400 * 31 + 3607) {
    ASSERT_NE(gmtime_r(&t, &tm), nullptr);
    char want[64];
    EXPECT_EQ(focus_asctime(tm), asctime_r(&tm, want)) << t;
  }
  for (const std::time_t t : times) {
    ASSERT_NE(gmtime_r(&t, &tm), nullptr);
    char want[64];
    const std::string got = focus_asctime(tm);
    EXPECT_EQ(got, asctime_r(&tm, want)) << t;
    EXPECT_EQ(got.size(), 25u) << t;
  }
}

}  // namespace
