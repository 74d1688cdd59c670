#include "focus_output_win32.h"

#include <windows.h>

#include <climits>
#include <cstdio>

namespace {

// Converts with the given flags and default character; empty when the page refuses them.
std::string convert(std::wstring_view line, UINT code_page, DWORD flags, const char* fallback) {
  if (line.empty() || line.size() > INT_MAX) return {};
  const int units = static_cast<int>(line.size());
  const int size =
      WideCharToMultiByte(code_page, flags, line.data(), units, nullptr, 0, fallback, nullptr);
  if (size <= 0) return {};
  std::string out(static_cast<std::size_t>(size), '\0');
  const int written =
      WideCharToMultiByte(code_page, flags, line.data(), units, out.data(), size, fallback, nullptr);
  if (written <= 0) return {};
  out.resize(static_cast<std::size_t>(written));
  return out;
}

}  // namespace

std::string focus_encode_line(std::wstring_view line, unsigned code_page) {
  // No best-fit look-alikes: a fullwidth backslash must not come out as a path separator.
  std::string out = convert(line, code_page, WC_NO_BEST_FIT_CHARS, "?");
  // UTF-8, UTF-7 and a few other pages take neither flags nor a default character; UTF-8
  // writes U+FFFD for what it cannot encode.
  if (out.empty()) out = convert(line, code_page, 0, nullptr);
  if (!out.empty() || line.empty()) return out;
  // A page that is not installed: plain ASCII still gives a whole line.
  out.reserve(line.size());
  for (const wchar_t c : line) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

void focus_write_line(std::wstring_view line) {
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (out != INVALID_HANDLE_VALUE && out != nullptr && GetConsoleMode(out, &mode)) {
    DWORD written = 0;
    WriteConsoleW(out, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    return;
  }
  UINT code_page = GetConsoleOutputCP();
  if (code_page == 0) code_page = GetOEMCP();
  const std::string bytes = focus_encode_line(line, code_page);
  // Text mode: the line feed goes out as CR LF, as it always did.
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  // Flushed at once: the program ends only when killed.
  std::fflush(stdout);
}
