// Test-only stand-in for the media player: a hidden window of the player's class that answers
// its messages from a playlist in this process's memory and logs every message it gets. Like the
// real player it drops, without a word, a path longer than its 259-character entries. It prints
// the ANSI code page, then "ready".
//   songdrop_standin LOG [--current N] [--position N] [--no-nul K] [--bogus K] [ENTRY...]
//   songdrop_standin --close CLASS   (waits for a window of CLASS, closes it, waits till gone)
#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Every stored entry is at least this many bytes: 259 characters plus a NUL.
constexpr std::size_t entry_size = 260;
// Length of the unterminated entry that --no-nul plants. It is longer than entry_size, so a reader
// expecting a NUL within 260 bytes finds none.
constexpr std::size_t no_nul_size = 300;
constexpr LRESULT bogus_address = 0x10;  // the lowest 64 KiB are never mapped
constexpr UINT safety_timer_ms = 20000;

// State shared by main, the window procedure and the final log. It is global because window_proc
// has no other way to reach it.
struct standin {
  std::FILE* log = nullptr;
  std::vector<std::vector<char>> entries;
  long current = 0;
  long position = 0;
  bool playing = false;
  // Index whose address request returns bogus_address instead of a real entry; -1 matches no
  // index.
  long bogus_at = -1;
};

standin player;

std::vector<char> make_entry(const char* text, std::size_t length) {
  // Short texts are zero-padded to entry_size, and longer ones get one byte more than their length
  // for the NUL. Example: a 3-byte text gives 260 bytes, a 300-byte text gives 301.
  std::vector<char> entry(length + 1 > entry_size ? length + 1 : entry_size, '\0');
  std::memcpy(entry.data(), text, length);
  return entry;
}

void log_line(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(player.log, format, args);
  va_end(args);
  // Flushed on every line so the log is complete up to the last message even if the process is
  // killed.
  std::fflush(player.log);
}

LRESULT user_message(WPARAM wparam, LPARAM lparam) {
  // wparam carries the argument and lparam selects the request. Unknown requests answer 0 and
  // change nothing.
  const long index = static_cast<long>(wparam);
  switch (lparam) {
    case 105: return player.position;
    case 106: player.position = index; return 0;
    case 124: return static_cast<LRESULT>(player.entries.size());
    case 125: return player.current;
    // Empties the playlist and resets current, position and playing together.
    case 101:
      player.entries.clear();
      player.current = 0;
      player.position = 0;
      player.playing = false;
      return 0;
    case 121: player.current = index; return 0;
    case 211:
      // The bogus check comes before the range check, so --bogus can name an index past the end.
      if (index == player.bogus_at) return bogus_address;
      if (index < 0 || static_cast<std::size_t>(index) >= player.entries.size()) return 0;
      // Returns an address inside this process, which songdrop must read through its
      // memory-reading call. The address stays valid only until entries is changed.
      return reinterpret_cast<LRESULT>(player.entries[static_cast<std::size_t>(index)].data());
    default: return 0;
  }
}

LRESULT CALLBACK window_proc(HWND window, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_USER:
      log_line("user %ld %ld\n", static_cast<long>(wparam), static_cast<long>(lparam));
      return user_message(wparam, lparam);
    case WM_COMMAND:
      log_line("command %ld %ld\n", static_cast<long>(wparam), static_cast<long>(lparam));
      // Only the low word is compared, so any high word in wparam still counts.
      if (LOWORD(wparam) == 40045) player.playing = true;
      return 0;
    case WM_COPYDATA: {
      const auto* record = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
      const char* bytes = static_cast<const char*>(record->lpData);
      // strnlen stops at cbData, so an unterminated record is never read past its buffer. A null
      // lpData counts as empty.
      const std::size_t length = bytes ? strnlen(bytes, record->cbData) : 0;
      log_line("copydata %ld %lu %lu %.*s\n", static_cast<long>(wparam),
               static_cast<unsigned long>(record->dwData),
               static_cast<unsigned long>(record->cbData), static_cast<int>(length), bytes);
      // Anything with dwData other than 100 is refused the same way: logged, answered FALSE, and
      // not stored.
      if (record->dwData != 100 || length > entry_size - 1) return FALSE;
      player.entries.push_back(make_entry(bytes, length));
      return TRUE;
    }
    case WM_TIMER:
    // Both the safety timer and a close request destroy the window, and WM_DESTROY then ends the
    // message loop.
    case WM_CLOSE: DestroyWindow(window); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcA(window, msg, wparam, lparam);
  }
}

void log_final_state() {
  for (std::size_t i = 0; i < player.entries.size(); ++i)
    log_line("final entry %u %.*s\n", static_cast<unsigned>(i),
             static_cast<int>(strnlen(player.entries[i].data(), player.entries[i].size())),
             player.entries[i].data());
  log_line("final current %ld\n", player.current);
  log_line("final position %ld\n", player.position);
  log_line("final playing %d\n", player.playing ? 1 : 0);
}

int close_window(const char* window_class) {
  HWND window = nullptr;
  // Polls up to 200 times at 50 ms, about ten seconds, for the window to appear.
  for (int i = 0; i < 200 && !window; ++i) {
    window = FindWindowA(window_class, nullptr);
    if (!window) Sleep(50);
  }
  if (!window) {
    std::printf("no window of class %s\n", window_class);
    return 1;
  }
  // Posted rather than sent, so this process never blocks inside the target's window procedure.
  PostMessageA(window, WM_CLOSE, 0, 0);
  for (int i = 0; i < 200; ++i) {
    if (!IsWindow(window)) return 0;
    Sleep(50);
  }
  std::printf("window of class %s did not close\n", window_class);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // --close is recognised only with exactly one class name after it.
  if (argc == 3 && std::string_view(argv[1]) == "--close") return close_window(argv[2]);
  if (argc < 2) {
    std::printf("usage: songdrop_standin LOG [options] [ENTRY...]\n");
    return 2;
  }
  player.log = std::fopen(argv[1], "wb");
  if (!player.log) {
    std::printf("cannot write %s\n", argv[1]);
    return 2;
  }
  long no_nul_at = -1;
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // An option in last place has no value, so it falls through and becomes an entry itself.
    if (i + 1 < argc && arg == "--current") player.current = std::atol(argv[++i]);
    else if (i + 1 < argc && arg == "--position") player.position = std::atol(argv[++i]);
    else if (i + 1 < argc && arg == "--no-nul") no_nul_at = std::atol(argv[++i]);
    else if (i + 1 < argc && arg == "--bogus") player.bogus_at = std::atol(argv[++i]);
    else player.entries.push_back(make_entry(argv[i], arg.size()));
  }
  // Applied after parsing, so the index may name an entry given later on the command line. An
  // index out of range is ignored.
  if (no_nul_at >= 0 && static_cast<std::size_t>(no_nul_at) < player.entries.size())
    player.entries[static_cast<std::size_t>(no_nul_at)].assign(no_nul_size, 'x');

  WNDCLASSA window_class{};
  window_class.lpfnWndProc = window_proc;
  window_class.hInstance = GetModuleHandleA(nullptr);
  window_class.lpszClassName = "Winamp v1.x";
  if (!RegisterClassA(&window_class)) return 2;
  // Never shown, so it never takes the foreground.
  HWND window = CreateWindowExA(0, window_class.lpszClassName, "songdrop stand-in",
                                WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                window_class.hInstance, nullptr);
  if (!window) return 2;
  // Started before "ready" is printed, so the limit covers the whole test.
  SetTimer(window, 1, safety_timer_ms, nullptr);
  // The page songdrop's arguments arrive in, for the test to know its bytes.
  std::printf("acp %u\nready\n", GetACP());
  std::fflush(stdout);

  MSG msg;
  // GetMessageA returns 0 after PostQuitMessage and -1 on error, and either ends the loop.
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  // Logged only after the window is gone, so the final state reflects every message handled.
  log_final_state();
  std::fclose(player.log);
  return 0;
}
