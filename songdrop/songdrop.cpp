/*
 * Drives a media player through window messages so that one file lands in its playlist before the
 * current song, after it or at the end, and then starts playback. songdrop_run checks the
 * arguments and looks for the player's window. With a window, run_with_player either appends the
 * file directly (empty playlist or END), or copies every entry path out of the player's memory,
 * clears the playlist and enqueues the copies again with the file placed next to the current
 * track. Whether the player took the file is judged only by the playlist length growing.
 */
#include "songdrop.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace {

void print_usage(std::ostream& out, const std::string& program) {
  out << "Usage: " << program
      << " [-abe | --help ] file\n"
         "-a\tEnqueue song immediately after currently playing song\n"
         "-b\tEnqueue song before currently playing song\n"
         "-e\tEnqueue song at the end of playlist\n"
         "\n"
         "NOTE: WINAMP MUST BE ON\n";
}

// Only exact strings match, so combined flags such as -ab or an upper-case -A yield nullopt and
// are reported as unknown.
std::optional<songdrop_mode> parse_mode(std::string_view option) {
  if (option == "-a") return songdrop_mode::AFTER;
  if (option == "-b") return songdrop_mode::BEFORE;
  if (option == "-e") return songdrop_mode::END;
  return std::nullopt;
}

// Commands go as the user message with the argument in wparam and the command number in lparam;
// the reply is the player's answer, such as a count, an index or an address.
std::int64_t send_command(songdrop_session& session, std::int64_t command, std::int64_t argument = 0) {
  return session.player.send_message(session.hwndWinamp, songdrop_wm_user, argument, command);
}

void start_playback(songdrop_session& session) {
  // Play travels differently from send_command: it is the command message with
  // songdrop_command_play in wparam and 0 in lparam.
  session.player.send_message(session.hwndWinamp, songdrop_wm_command, songdrop_command_play, 0);
}

// The player answers the copy-data message without saying whether it took the file (it refuses
// paths longer than it keeps); only a playlist that grew tells.
bool enqueue_and_check(songdrop_session& session, const std::string& file, int before) {
  enqueueFile(session, file);
  // before is the length the playlist has without the file; e.g. rebuilding three entries with
  // AFTER and current 1 passes 2, so a length of 3 after the send means the file went in.
  return send_command(session, songdrop_cmd_get_length) > before;
}

int report_refused(const std::string& shown_file, std::ostream& out) {
  out << "Error: The player did not take " << shown_file << ", playlist left unchanged\n";
  return 1;
}

// Reads every playlist path before anything changes, so that a failure leaves the player alone.
// Returns false after printing the reason.
bool copy_playlist(songdrop_session& session, int count, std::vector<std::string>& entries,
                   std::ostream& out) {
  // One buffer is reused for every entry; a successful read overwrites all of it, so no bytes from
  // an earlier path survive before the NUL search.
  std::array<char, songdrop_path_size> scratch{};
  for (int i = 0; i < count; ++i) {
    // The reply is an address inside the player's process, which is then read across processes.
    const std::int64_t address = send_command(session, songdrop_cmd_get_entry_path, i);
    // ReadWinampToLocal turns any partial copy into 0, so only a full buffer counts as success.
    if (ReadWinampToLocal(session, address, scratch.data(), scratch.size()) != scratch.size()) {
      out << "Error: Cannot read playlist entry " << i
          << " from the player, playlist left unchanged\n";
      return false;
    }
    const auto nul = std::find(scratch.begin(), scratch.end(), '\0');
    // A 259-character path puts its NUL in the last byte; a buffer with no NUL cannot be put back,
    // so the run stops before anything is cleared.
    if (nul == scratch.end()) {
      out << "Error: Playlist entry " << i
          << " is longer than 259 characters, playlist left unchanged\n";
      return false;
    }
    entries.emplace_back(scratch.begin(), nul);
  }
  return true;
}

// shown_file: the file as messages quote it.
int run_with_player(songdrop_session& session, songdrop_mode mode, const std::string& file,
                    const std::string& shown_file, std::ostream& out) {
  // Saved before any change, because clearing the playlist resets playback; only AFTER seeks back
  // to it at the end.
  const auto position = static_cast<int>(send_command(session, songdrop_cmd_get_position));
  const auto count = static_cast<int>(send_command(session, songdrop_cmd_get_length));
  out << "\t(currentPositionInCurrentSong is " << position << ")\n";

  // An empty or negative count takes this branch in every mode, with before clamped to 0;
  // set_current then gets the old count, the index the appended file received, e.g. 3 entries give
  // index 3.
  if (count <= 0 || mode == songdrop_mode::END) {
    if (!enqueue_and_check(session, file, std::max(count, 0)))
      return report_refused(shown_file, out);
    send_command(session, songdrop_cmd_set_current, count);
    start_playback(session);
    return 0;
  }

  std::vector<std::string> entries;
  if (!copy_playlist(session, count, entries, out)) return 1;

  // A current track outside 0 to count-1 would leave no slot for the file in the rebuild loop, so
  // it is rejected while the playlist is still intact.
  const int current = GetPlayingTrack(session);
  out << "\t(Current track is " << current << ")\n";
  if (current < 0 || current >= count) {
    out << "Error: Current track " << current << " is outside the playlist of " << count
        << " entries, playlist left unchanged\n";
    return 1;
  }

  // From here on the playlist is rebuilt in order from entries; a refused file does not stop the
  // loop, so every original entry goes back.
  send_command(session, songdrop_cmd_clear_playlist);
  bool taken = true;
  for (int i = 0; i < count; ++i) {
    const auto& entry = entries[static_cast<std::size_t>(i)];
    // The entries put back so far are what the emptied playlist holds before the file.
    if (i == current && mode == songdrop_mode::BEFORE) taken = enqueue_and_check(session, file, i);
    enqueueFile(session, entry);
    // Entry i is already back here, so i+1 entries precede the file; e.g. current 1 gives before =
    // 2.
    if (i == current && mode == songdrop_mode::AFTER) taken = enqueue_and_check(session, file, i + 1);
  }
  // The rest went back all the same, so the playlist is what it was.
  if (!taken) return report_refused(shown_file, out);
  // The old current index now names the new file with BEFORE and the song that was playing with
  // AFTER.
  send_command(session, songdrop_cmd_set_current, current);
  start_playback(session);
  // Only AFTER resumes the old song, so only it seeks back to the saved position; with BEFORE the
  // new file plays from its start.
  if (mode == songdrop_mode::AFTER) send_command(session, songdrop_cmd_seek, position);
  return 0;
}

int run_without_player(songdrop_session& session, const std::string& file) {
  // The quoted file goes as the launch parameter, and the window is looked up once right after.
  session.player.launch_player("\"" + file + "\"");
  session.hwndWinamp = session.player.find_window();
  // Without a window the fallback program is started; the enqueue and set_current below still go
  // out, to whatever handle enqueueFile finds.
  if (session.hwndWinamp == 0) session.player.launch_fallback();
  enqueueFile(session, file);
  const std::int64_t count = send_command(session, songdrop_cmd_get_length);
  send_command(session, songdrop_cmd_set_current, count);
  // The exit code is 1 even when a player window appeared and got the file.
  return 1;
}

// The C0 controls but tab, line feed and carriage return, and DEL.
bool masked_ascii(unsigned byte) {
  return (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') || byte == 0x7F;
}

}  // namespace

// Walks characters, not bytes: each step takes length bytes (1 or 2) and emits them unchanged or
// one '?', so a two-byte C1 control costs a single mark.
std::string songdrop_mask_controls(std::string_view text, const songdrop_code_set& code_set) {
  std::string out;
  out.reserve(text.size());
  const auto byte_at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned byte = byte_at(i);
    bool masked = masked_ascii(byte);
    std::size_t length = 1;
    // Bytes below 0x80 are fully decided by masked_ascii; only high bytes depend on the code set.
    if (!masked && byte >= 0x80) {
      if (code_set.utf8) {
        // U+0080 to U+009F; any other byte, a stray one too, is no control character.
        masked = byte == 0xC2 && i + 1 < text.size() && byte_at(i + 1) >= 0x80 &&
                 byte_at(i + 1) <= 0x9F;
        if (masked) length = 2;
      } else if (code_set.lead[byte] && i + 1 < text.size() && byte_at(i + 1) >= 0x20 &&
                 byte_at(i + 1) != 0x7F) {
        length = 2;  // the second byte belongs to the character, whatever its value
      } else {
        // A lead byte whose follower is missing, a C0 control or DEL lands here and is judged
        // alone; e.g. in Windows 932, 0x88 0x1B keeps 0x88 and masks 0x1B on the next step.
        masked = code_set.control[byte];
      }
    }
    if (masked)
      out += '?';
    else
      out.append(text.substr(i, length));
    // Skips the second byte of a two-byte character; the loop's ++i supplies the final step.
    i += length - 1;
  }
  return out;
}

unsigned long ReadWinampToLocal(songdrop_session& session, std::int64_t address, char* buffer,
                                unsigned long size) {
  // The owning process is looked up afresh from the current handle on every read.
  const std::uint32_t pid = session.player.window_process_id(session.hwndWinamp);
  const std::uint32_t copied = session.player.read_memory(pid, address, {buffer, size});
  // Partial copies are reported as 0, so callers compare only against size.
  return copied == size ? size : 0;
}

int GetPlayingTrack(songdrop_session& session) {
  return static_cast<int>(send_command(session, songdrop_cmd_get_current));
}

void enqueueFile(songdrop_session& session, const std::string& path) {
  // The window is looked up before every enqueue and replaces the session's handle, so later
  // commands follow it; a zero handle is still sent the copy-data.
  session.hwndWinamp = session.player.find_window();
  // The span includes the NUL of c_str(), e.g. new.mp3 goes as 8 bytes.
  session.player.send_copydata(session.hwndWinamp, songdrop_copydata_enqueue,
                               {path.c_str(), path.size() + 1});
}

int songdrop_run(int argc, const char* const argv[], songdrop_player& player, std::ostream& out,
                 const songdrop_code_set& code_set) {
  out << "* songdrop.exe!!\n";
  // argv[0] comes from outside, so it is masked too; an argc of 0 falls back to a fixed name.
  const std::string program = songdrop_mask_controls(argc > 0 ? argv[0] : "songdrop", code_set);
  // Any count other than two arguments, or --help as the option, prints usage and returns 1 before
  // any player call.
  if (argc != 3 || std::string_view(argv[1]) == "--help") {
    print_usage(out, program);
    return 1;
  }
  const auto mode = parse_mode(argv[1]);
  if (!mode) {
    out << "Unknown option: " << songdrop_mask_controls(argv[1], code_set) << "\n";
    print_usage(out, program);
    return 1;
  }

  // The player gets the file as given; only what is written to the terminal is masked.
  const std::string file = argv[2];
  songdrop_session session{player};
  // A zero handle means no player window is open.
  session.hwndWinamp = player.find_window();
  if (session.hwndWinamp != 0)
    return run_with_player(session, *mode, file, songdrop_mask_controls(file, code_set), out);
  return run_without_player(session, file);
}
