// songdrop: puts one media file into the running player's playlist and starts playback.
// The core is portable; the platform side implements songdrop_player.
#pragma once

#include <bitset>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

// The player's message numbers; commands travel in WM_USER with the command in lParam.
constexpr std::uint32_t songdrop_wm_user = 0x400;
constexpr std::uint32_t songdrop_wm_command = 0x111;
constexpr std::uint32_t songdrop_wm_copydata = 0x4A;

constexpr std::int64_t songdrop_cmd_get_position = 105;
constexpr std::int64_t songdrop_cmd_seek = 106;
constexpr std::int64_t songdrop_cmd_clear_playlist = 101;
constexpr std::int64_t songdrop_cmd_set_current = 121;
constexpr std::int64_t songdrop_cmd_get_length = 124;
constexpr std::int64_t songdrop_cmd_get_current = 125;
constexpr std::int64_t songdrop_cmd_get_entry_path = 211;
constexpr std::int64_t songdrop_command_play = 40045;
constexpr std::uint32_t songdrop_copydata_enqueue = 100;

// One playlist path as the player keeps it: 259 characters and a NUL.
constexpr std::size_t songdrop_path_size = 260;

constexpr const char* songdrop_player_class = "Winamp v1.x";
constexpr const char* songdrop_player_program = "C:\\Program Files\\Winamp\\winamp.exe";
constexpr const char* songdrop_fallback_program = "C:\\windows\\notepad.exe";

// What the core needs from the platform. Handles, results and addresses are 64-bit here
// whatever the platform's width; 0 is "no window".
class songdrop_player {
public:
  virtual ~songdrop_player() = default;
  virtual std::int64_t find_window() = 0;
  virtual std::int64_t send_message(std::int64_t hwnd, std::uint32_t msg, std::int64_t wparam,
                                    std::int64_t lparam) = 0;
  // bytes holds the text and its NUL.
  virtual std::int64_t send_copydata(std::int64_t hwnd, std::uint32_t data,
                                     std::span<const char> bytes) = 0;
  virtual std::uint32_t window_process_id(std::int64_t hwnd) = 0;
  // Copies buffer.size() bytes from address in process pid; bytes copied, 0 on failure.
  virtual std::uint32_t read_memory(std::uint32_t pid, std::int64_t address,
                                    std::span<char> buffer) = 0;
  virtual void launch_player(const std::string& parameters) = 0;
  virtual void launch_fallback() = 0;
};

// The latest window lookup travels with the player it came from.
struct songdrop_session {
  songdrop_player& player;
  std::int64_t hwndWinamp = 0;
};

enum class songdrop_mode { AFTER, BEFORE, END };

// How the bytes of the command line's text make characters, as far as finding control
// characters needs: UTF-8, or a page of one-byte characters and two-byte ones that begin with a
// lead byte.
struct songdrop_code_set {
  bool utf8 = true;
  std::bitset<256> lead;     // not UTF-8: starts a two-byte character
  std::bitset<256> control;  // not UTF-8: alone, a C1 control character
};

// Text that songdrop did not write itself (its program name, an option, a file name) with each
// C0 control but tab, line feed and carriage return, each DEL and each C1 control character
// written as '?', so that no such text moves or reprograms the terminal.
std::string songdrop_mask_controls(std::string_view text, const songdrop_code_set& code_set);

unsigned long ReadWinampToLocal(songdrop_session& session, std::int64_t address, char* buffer,
                                unsigned long size);
int GetPlayingTrack(songdrop_session& session);
void enqueueFile(songdrop_session& session, const std::string& path);

// The whole program: returns its exit code, writes everything to out. code_set: how argv is
// encoded.
int songdrop_run(int argc, const char* const argv[], songdrop_player& player, std::ostream& out,
                 const songdrop_code_set& code_set);
