// songdrop for Windows: the player is reached through its main window's messages.
#include "songdrop.h"

#include <windows.h>
#include <shellapi.h>

#include <iostream>

namespace {

// All access rights as the player's older Windows knew them; newer headers define more bits.
constexpr DWORD all_access = 0x1F0FFF;

// Handles cross the songdrop_player interface as 64-bit integers. The round trip through uintptr_t
// turns one back into the HWND it came from.
HWND to_hwnd(std::int64_t handle) {
  return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(handle));
}

class win32_player : public songdrop_player {
public:
  // Returns zero when no top-level window of songdrop_player_class exists, because FindWindowA
  // then yields a null HWND.
  std::int64_t find_window() override {
    return static_cast<std::int64_t>(
        reinterpret_cast<std::uintptr_t>(FindWindowA(songdrop_player_class, nullptr)));
  }

  std::int64_t send_message(std::int64_t hwnd, std::uint32_t msg, std::int64_t wparam,
                            std::int64_t lparam) override {
    // SendMessageA blocks until the player's window procedure returns, so the result is the
    // player's own answer to msg.
    return SendMessageA(to_hwnd(hwnd), msg, static_cast<WPARAM>(wparam),
                        static_cast<LPARAM>(lparam));
  }

  std::int64_t send_copydata(std::int64_t hwnd, std::uint32_t data,
                             std::span<const char> bytes) override {
    COPYDATASTRUCT record{};
    record.dwData = data;
    // The count is taken up to the terminating NUL and includes it, so the receiver gets a
    // terminated string. Example: "a.mp3" gives cbData 6.
    record.cbData = static_cast<DWORD>(lstrlenA(bytes.data()) + 1);
    record.lpData = const_cast<char*>(bytes.data());
    // The record lives on this stack frame. That is enough because SendMessageA returns only after
    // the player has handled WM_COPYDATA, and the system copies the data into the receiving
    // process.
    return SendMessageA(to_hwnd(hwnd), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record));
  }

  std::uint32_t window_process_id(std::int64_t hwnd) override {
    DWORD pid = 0;
    // Only the process id is kept; the returned thread id is dropped.
    GetWindowThreadProcessId(to_hwnd(hwnd), &pid);
    return pid;
  }

  std::uint32_t read_memory(std::uint32_t pid, std::int64_t address,
                            std::span<char> buffer) override {
    // Each call opens and closes its own handle, so no handle outlives a read. A failed open
    // reports zero bytes, the same as a failed read.
    HANDLE process = OpenProcess(all_access, FALSE, pid);
    if (!process) return 0;
    SIZE_T copied = 0;
    const BOOL ok = ReadProcessMemory(
        process, reinterpret_cast<LPCVOID>(static_cast<std::uintptr_t>(address)), buffer.data(),
        buffer.size(), &copied);
    CloseHandle(process);
    // Callers see the count of bytes copied, and 0 both for failure and for nothing read.
    return ok ? static_cast<std::uint32_t>(copied) : 0;
  }

  void launch_player(const std::string& parameters) override {
    ShellExecuteA(nullptr, "open", songdrop_player_program, parameters.c_str(), nullptr,
                  SW_SHOWNORMAL);
  }

  void launch_fallback() override {
    ShellExecuteA(nullptr, "open", songdrop_fallback_program, nullptr, nullptr, SW_SHOWNORMAL);
  }
};

// argv comes in the ANSI code page, and songdrop writes it out in that page unchanged.
songdrop_code_set ansi_code_set() {
  songdrop_code_set code_set;
  const UINT page = GetACP();
  // On a UTF-8 page the default code_set is returned unchanged, with no lead or control bytes
  // marked.
  if (page == CP_UTF8) return code_set;
  code_set.utf8 = false;
  // Only bytes 0x80 to 0xFF are classified, so ASCII bytes are never marked.
  for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
    const char c = static_cast<char>(byte);
    wchar_t wide = 0;
    // A lead byte starts a two-byte character, so it is marked and never decoded alone. Any other
    // byte that decodes by itself to U+0080 through U+009F is marked as control; for example, a
    // byte mapping to U+0085 is marked.
    if (IsDBCSLeadByteEx(page, static_cast<BYTE>(byte)))
      code_set.lead.set(byte);
    else if (MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, &c, 1, &wide, 1) == 1 &&
             wide >= 0x80 && wide <= 0x9F)
      code_set.control.set(byte);
  }
  return code_set;
}

}  // namespace

int main(int argc, char** argv) {
  win32_player player;
  // The code-page table is built once, before songdrop_run starts talking to the player.
  const int code = songdrop_run(argc, argv, player, std::cout, ansi_code_set());
  std::cout.flush();
  return code;
}
