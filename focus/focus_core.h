// focus: reports the process behind the foreground window whenever it changes.
// The core is portable; each platform supplies the foreground source and the clock.
// Char is wchar_t on Windows (wide paths and output) and char on Linux (bytes).
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

template <class Char>
class focus_process {
public:
  virtual ~focus_process() = default;  // closes the process
  // The executable's full path; nullopt when the query fails.
  virtual std::optional<std::basic_string<Char>> image_path() = 0;
};

template <class Char>
class focus_source {
public:
  virtual ~focus_source() = default;
  virtual std::uint64_t foreground_window() = 0;                     // 0: none
  virtual std::uint32_t window_process_id(std::uint64_t window) = 0;  // 0: unknown
  virtual std::unique_ptr<focus_process<Char>> open_process(std::uint32_t pid) = 0;  // null: failed
  // The local time as 24 characters and a line feed; asked only when a line is written.
  virtual std::basic_string<Char> time_text() = 0;
};

struct focus_state {
  std::uint64_t last_window = 0;
  std::uint32_t last_pid = 0;  // survives while no window has the foreground
};

template <class Char>
std::basic_string<Char> focus_widen(std::string_view ascii) {
  return {ascii.begin(), ascii.end()};
}

// A path may hold any byte but the separator and NUL; control characters in it would break
// the one-line-per-change output (a line feed could even forge a report), so they become '?'.
template <class Char>
std::basic_string<Char> focus_clean_path(std::basic_string<Char> path) {
  for (Char& c : path) {
    const auto unit = static_cast<std::make_unsigned_t<Char>>(c);
    if (unit < 0x20 || unit == 0x7F) c = static_cast<Char>('?');
  }
  return path;
}

// One sample of the foreground: the line to write, or nothing when it did not change.
template <class Char>
std::optional<std::basic_string<Char>> focus_step(focus_state& state, focus_source<Char>& source) {
  using text = std::basic_string<Char>;
  const std::uint64_t window = source.foreground_window();
  if (window == state.last_window) return std::nullopt;
  state.last_window = window;
  if (window == 0) return focus_widen<Char>("No foreground application | ") + source.time_text();

  const std::uint32_t pid = source.window_process_id(window);
  if (pid == state.last_pid) return std::nullopt;
  state.last_pid = pid;

  const text id = focus_widen<Char>(std::to_string(pid));
  const auto process = source.open_process(pid);
  if (!process) return id + focus_widen<Char>(":Could not open process | ") + source.time_text();
  const text path = focus_clean_path(process->image_path().value_or(text{}));
  return id + focus_widen<Char>(":") + path + focus_widen<Char>(" | ") + source.time_text();
}

// C's asctime form, "%.3s %.3s%3d %.2d:%.2d:%.2d %d\n", with English names and no locale.
std::string focus_asctime(const std::tm& time);
