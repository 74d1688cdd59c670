#include "songdrop.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace {

void print_usage(std::ostream& out, const char* program) {
  out << "Usage: " << program
      << " [-abe | --help ] file\n"
         "-a\tEnqueue song immediately after currently playing song\n"
         "-b\tEnqueue song before currently playing song\n"
         "-e\tEnqueue song at the end of playlist\n"
         "\n"
         "NOTE: WINAMP MUST BE ON\n";
}

std::optional<songdrop_mode> parse_mode(std::string_view option) {
  if (option == "-a") return songdrop_mode::AFTER;
  if (option == "-b") return songdrop_mode::BEFORE;
  if (option == "-e") return songdrop_mode::END;
  return std::nullopt;
}

std::int64_t send_command(songdrop_session& session, std::int64_t command, std::int64_t argument = 0) {
  return session.player.send_message(session.hwndWinamp, songdrop_wm_user, argument, command);
}

void start_playback(songdrop_session& session) {
  session.player.send_message(session.hwndWinamp, songdrop_wm_command, songdrop_command_play, 0);
}

// The player answers the copy-data message without saying whether it took the file (it refuses
// paths longer than it keeps); only a playlist that grew tells.
bool enqueue_and_check(songdrop_session& session, const std::string& file, int before) {
  enqueueFile(session, file);
  return send_command(session, songdrop_cmd_get_length) > before;
}

int report_refused(const std::string& file, std::ostream& out) {
  out << "Error: The player did not take " << file << ", playlist left unchanged\n";
  return 1;
}

// Reads every playlist path before anything changes, so that a failure leaves the player alone.
// Returns false after printing the reason.
bool copy_playlist(songdrop_session& session, int count, std::vector<std::string>& entries,
                   std::ostream& out) {
  std::array<char, songdrop_path_size> scratch{};
  for (int i = 0; i < count; ++i) {
    const std::int64_t address = send_command(session, songdrop_cmd_get_entry_path, i);
    if (ReadWinampToLocal(session, address, scratch.data(), scratch.size()) != scratch.size()) {
      out << "Error: Cannot read playlist entry " << i
          << " from the player, playlist left unchanged\n";
      return false;
    }
    const auto nul = std::find(scratch.begin(), scratch.end(), '\0');
    if (nul == scratch.end()) {
      out << "Error: Playlist entry " << i
          << " is longer than 259 characters, playlist left unchanged\n";
      return false;
    }
    entries.emplace_back(scratch.begin(), nul);
  }
  return true;
}

int run_with_player(songdrop_session& session, songdrop_mode mode, const std::string& file,
                    std::ostream& out) {
  const auto position = static_cast<int>(send_command(session, songdrop_cmd_get_position));
  const auto count = static_cast<int>(send_command(session, songdrop_cmd_get_length));
  out << "\t(currentPositionInCurrentSong is " << position << ")\n";

  if (count <= 0 || mode == songdrop_mode::END) {
    if (!enqueue_and_check(session, file, std::max(count, 0))) return report_refused(file, out);
    send_command(session, songdrop_cmd_set_current, count);
    start_playback(session);
    return 0;
  }

  std::vector<std::string> entries;
  if (!copy_playlist(session, count, entries, out)) return 1;

  const int current = GetPlayingTrack(session);
  out << "\t(Current track is " << current << ")\n";
  if (current < 0 || current >= count) {
    out << "Error: Current track " << current << " is outside the playlist of " << count
        << " entries, playlist left unchanged\n";
    return 1;
  }

  send_command(session, songdrop_cmd_clear_playlist);
  bool taken = true;
  for (int i = 0; i < count; ++i) {
    const auto& entry = entries[static_cast<std::size_t>(i)];
    // The entries put back so far are what the emptied playlist holds before the file.
    if (i == current && mode == songdrop_mode::BEFORE) taken = enqueue_and_check(session, file, i);
    enqueueFile(session, entry);
    if (i == current && mode == songdrop_mode::AFTER) taken = enqueue_and_check(session, file, i + 1);
  }
  // The rest went back all the same, so the playlist is what it was.
  if (!taken) return report_refused(file, out);
  send_command(session, songdrop_cmd_set_current, current);
  start_playback(session);
  if (mode == songdrop_mode::AFTER) send_command(session, songdrop_cmd_seek, position);
  return 0;
}

int run_without_player(songdrop_session& session, const std::string& file) {
  session.player.launch_player("\"" + file + "\"");
  session.hwndWinamp = session.player.find_window();
  if (session.hwndWinamp == 0) session.player.launch_fallback();
  enqueueFile(session, file);
  const std::int64_t count = send_command(session, songdrop_cmd_get_length);
  send_command(session, songdrop_cmd_set_current, count);
  return 1;
}

}  // namespace

unsigned long ReadWinampToLocal(songdrop_session& session, std::int64_t address, char* buffer,
                                unsigned long size) {
  const std::uint32_t pid = session.player.window_process_id(session.hwndWinamp);
  const std::uint32_t copied = session.player.read_memory(pid, address, {buffer, size});
  return copied == size ? size : 0;
}

int GetPlayingTrack(songdrop_session& session) {
  return static_cast<int>(send_command(session, songdrop_cmd_get_current));
}

void enqueueFile(songdrop_session& session, const std::string& path) {
  session.hwndWinamp = session.player.find_window();
  session.player.send_copydata(session.hwndWinamp, songdrop_copydata_enqueue,
                               {path.c_str(), path.size() + 1});
}

int songdrop_run(int argc, const char* const argv[], songdrop_player& player, std::ostream& out) {
  out << "* songdrop.exe!!\n";
  const char* program = argc > 0 ? argv[0] : "songdrop";
  if (argc != 3 || std::string_view(argv[1]) == "--help") {
    print_usage(out, program);
    return 1;
  }
  const auto mode = parse_mode(argv[1]);
  if (!mode) {
    out << "Unknown option: " << argv[1] << "\n";
    print_usage(out, program);
    return 1;
  }

  const std::string file = argv[2];
  songdrop_session session{player};
  session.hwndWinamp = player.find_window();
  if (session.hwndWinamp != 0) return run_with_player(session, *mode, file, out);
  return run_without_player(session, file);
}
