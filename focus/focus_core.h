// focus: reports the process behind the foreground window whenever it changes.
// The core is portable; each platform supplies the foreground source and the clock.
// Char is wchar_t on Windows (wide paths and output) and char on Linux (bytes).
#pragma once

#include <bitset>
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

// How the bytes of a narrow text make characters, as far as finding control characters needs:
// UTF-8, or a page of one-byte characters and two-byte ones that begin with a lead byte.
struct focus_code_set {
  bool utf8 = true;
  std::bitset<256> lead;     // not UTF-8: starts a two-byte character
  std::bitset<256> control;  // not UTF-8: alone, a C1 control character
};

// Text that focus did not write itself (a path, the display's name) may carry characters a
// terminal acts on. Each C0 control, DEL and C1 control becomes '?', tab, line feed and carriage
// return too: a line feed could forge a report, and each report must stay one line. Wide text
// is UTF-16, whose units below U+00A0 are the characters themselves; narrow text is walked by
// character in its code set, so a letter's own bytes are never taken for a control.
template <class Char>
std::basic_string<Char> focus_mask_controls(std::basic_string_view<Char> text,
                                            const focus_code_set& code_set) {
  std::basic_string<Char> out;
  out.reserve(text.size());
  const auto unit_at = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<Char>>(text[i]));
  };
  const auto is_c0 = [](std::uint32_t unit) { return unit < 0x20 || unit == 0x7F; };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::uint32_t unit = unit_at(i);
    bool masked = is_c0(unit);
    std::size_t length = 1;
    if (!masked && unit >= 0x80) {
      if constexpr (sizeof(Char) > 1) {
        masked = unit <= 0x9F;
      } else if (code_set.utf8) {
        // U+0080 to U+009F; any other byte, a stray one too, is no control character.
        masked = unit == 0xC2 && i + 1 < text.size() && unit_at(i + 1) >= 0x80 &&
                 unit_at(i + 1) <= 0x9F;
        if (masked) length = 2;
      } else if (code_set.lead[unit] && i + 1 < text.size() && !is_c0(unit_at(i + 1))) {
        length = 2;  // the second byte belongs to the character, whatever its value
      } else {
        masked = code_set.control[unit];
      }
    }
    if (masked)
      out += static_cast<Char>('?');
    else
      out.append(text.substr(i, length));
    i += length - 1;
  }
  return out;
}

// One sample of the foreground: the line to write, or nothing when it did not change.
// code_set: how the platform's narrow paths are encoded; wide paths need none.
template <class Char>
std::optional<std::basic_string<Char>> focus_step(focus_state& state, focus_source<Char>& source,
                                                  const focus_code_set& code_set) {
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
  const text path = focus_mask_controls<Char>(process->image_path().value_or(text{}), code_set);
  return id + focus_widen<Char>(":") + path + focus_widen<Char>(" | ") + source.time_text();
}

// C's asctime form, "%.3s %.3s%3d %.2d:%.2d:%.2d %d\n", with English names and no locale.
std::string focus_asctime(const std::tm& time);
