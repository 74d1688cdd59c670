/*
 * Tests songdrop_run and songdrop_mask_controls against FakePlayer, an in-memory player that
 * applies the same command numbers to a playlist vector and logs each call as a string. Each test
 * runs the tool through run(), which prepends a program name and captures output and exit code,
 * then compares the output, the call log or its filtered changes(), and the resulting playlist.
 * Knobs on the fake (a failing read, an entry without NUL, a window that appears late, and the
 * refusal of long paths) drive the error paths. Code-set helpers build UTF-8, Latin-1, Windows
 * 1252 and Windows 932 tables for the masking cases.
 */
#include "songdrop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

constexpr std::int64_t kWindow = 0x4711;
constexpr std::uint32_t kPid = 77;
// Entry i lives at kEntryBase + i * kEntryStride, so read_memory can turn an address back into an
// index; e.g. 0x12000 gives index 2.
constexpr std::int64_t kEntryBase = 0x10000;
constexpr std::int64_t kEntryStride = 0x1000;

// A simulated player: applies the messages to its playlist and records every call in order.
class FakePlayer : public songdrop_player {
public:
  std::vector<std::string> playlist;
  // Returned for the get-current command; tests set it to -1 or the playlist size to reach the
  // out-of-range rejection.
  int current = 0;
  int position = 0;
  bool playing = false;
  // With false, find_window never returns the window.
  bool running = true;
  int lookups_until_window = 0;  // window absent for this many lookups, then present
  int fail_read_at = -1;         // entry whose read fails
  int no_nul_at = -1;            // entry whose 260 bytes hold no NUL
  // Log strings such as find, pid, msg with hex message and decimal parameters, copy, read, launch
  // and fallback, which tests compare exactly.
  std::vector<std::string> calls;

  std::int64_t find_window() override {
    calls.push_back("find");
    // lookups_until_window is used up before running is consulted, so a late window appears on a
    // chosen lookup.
    if (lookups_until_window > 0) {
      --lookups_until_window;
      return 0;
    }
    return running ? kWindow : 0;
  }

  std::int64_t send_message(std::int64_t hwnd, std::uint32_t msg, std::int64_t wparam,
                            std::int64_t lparam) override {
    std::ostringstream call;
    // The message number is logged in hex, so the user message reads 400 and the command message
    // 111; wparam and lparam stay decimal.
    call << "msg " << (hwnd == kWindow ? "" : "(no window) ") << std::hex << msg << std::dec
         << " " << wparam << " " << lparam;
    calls.push_back(call.str());
    // Messages to any other handle are logged but change nothing and answer 0, as a missing window
    // would.
    if (hwnd != kWindow) return 0;
    if (msg == songdrop_wm_command && wparam == songdrop_command_play) playing = true;
    if (msg != songdrop_wm_user) return 0;
    // The cases mirror the songdrop_cmd_ constants from the header.
    switch (lparam) {
      case 105: return position;
      case 106: position = static_cast<int>(wparam); return 0;
      // Clearing also resets current and position, which is why a rebuild ends at position 0
      // unless a seek follows.
      case 101: playlist.clear(); current = 0; position = 0; return 0;
      case 121: current = static_cast<int>(wparam); return 0;
      case 124: return static_cast<std::int64_t>(playlist.size());
      case 125: return current;
      case 211:
        // Out-of-range entries answer 0, which read_memory rejects because it lies below
        // kEntryBase.
        if (wparam < 0 || wparam >= static_cast<std::int64_t>(playlist.size())) return 0;
        return kEntryBase + wparam * kEntryStride;
      default: return 0;
    }
  }

  std::int64_t send_copydata(std::int64_t hwnd, std::uint32_t data,
                             std::span<const char> bytes) override {
    // strnlen stops at the NUL the tool sends, so text is the bare path while the logged size
    // includes the NUL, e.g. copy 100 8 new.mp3.
    std::string text(bytes.data(), strnlen(bytes.data(), bytes.size()));
    calls.push_back((hwnd == kWindow ? "copy " : "copy (no window) ") + std::to_string(data) +
                    " " + std::to_string(bytes.size()) + " " + text);
    if (hwnd != kWindow || data != songdrop_copydata_enqueue) return 0;
    // Like the real player: a path longer than its entries hold is dropped without a word.
    if (text.size() > songdrop_path_size - 1) return 0;
    playlist.push_back(text);
    return 1;
  }

  std::uint32_t window_process_id(std::int64_t hwnd) override {
    calls.push_back("pid");
    return hwnd == kWindow ? kPid : 0;
  }

  std::uint32_t read_memory(std::uint32_t pid, std::int64_t address,
                            std::span<char> buffer) override {
    // Integer division maps the address back to an entry index; the log records that index even
    // when the read is refused.
    const std::int64_t index = (address - kEntryBase) / kEntryStride;
    calls.push_back("read " + std::to_string(index) + " " + std::to_string(buffer.size()));
    if (pid != kPid || address < kEntryBase || index >= static_cast<std::int64_t>(playlist.size()))
      return 0;
    if (index == fail_read_at) return 0;
    // Filling with 'x' first means a no_nul_at entry returns all 260 bytes without any NUL.
    std::fill(buffer.begin(), buffer.end(), 'x');
    if (index != no_nul_at) {
      const std::string& path = playlist[static_cast<std::size_t>(index)];
      // Longer paths are cut to buffer.size() - 1 bytes so the NUL always fits in a readable
      // entry.
      const std::size_t n = std::min(path.size(), buffer.size() - 1);
      std::copy_n(path.begin(), n, buffer.begin());
      buffer[n] = '\0';
    }
    // Success reports the whole buffer, which the tool's full-read check needs.
    return static_cast<std::uint32_t>(buffer.size());
  }

  void launch_player(const std::string& parameters) override {
    calls.push_back("launch " + parameters);
  }
  void launch_fallback() override { calls.push_back("fallback"); }

  // The calls that change the playlist or playback.
  std::vector<std::string> changes() const {
    std::vector<std::string> out;
    // Keeps copies, the clear, set_current and seek by their lparam suffix, and any command
    // message such as play; lookups, pid queries, reads and length or position queries drop out.
    for (const auto& c : calls)
      if (c.starts_with("copy") || c == "msg 400 0 101" || c.ends_with(" 121") ||
          c.ends_with(" 106") || c.starts_with("msg 111"))
        out.push_back(c);
    return out;
  }
};

struct RunResult {
  int code;
  std::string out;
};

// Default code set: UTF-8, with no lead or control bytes.
const songdrop_code_set kUtf8{};

// A single-byte set whose listed bytes count as C1 controls and which has no lead bytes.
songdrop_code_set single_byte(std::initializer_list<unsigned> controls) {
  songdrop_code_set set;
  set.utf8 = false;
  for (const unsigned byte : controls) set.control.set(byte);
  return set;
}

// Latin-1: every byte from 0x80 to 0x9F is a C1 control.
songdrop_code_set latin1() {
  songdrop_code_set set = single_byte({});
  for (unsigned byte = 0x80; byte <= 0x9F; ++byte) set.control.set(byte);
  return set;
}

// Windows 1252: five bytes stand for C1 controls, the rest of 0x80-0x9F for letters and signs.
const songdrop_code_set kCp1252 = single_byte({0x81, 0x8D, 0x8F, 0x90, 0x9D});

// Shift-JIS as Windows 932 has it: lead bytes 0x81-0x9F and 0xE0-0xFC, 0x80 alone is U+0080.
songdrop_code_set cp932() {
  // 0x80 is marked as a control, so alone it is masked; lead bytes then pull in the next byte
  // unless it is a C0 control, DEL or absent.
  songdrop_code_set set = single_byte({0x80});
  for (unsigned byte = 0x81; byte <= 0x9F; ++byte) set.lead.set(byte);
  for (unsigned byte = 0xE0; byte <= 0xFC; ++byte) set.lead.set(byte);
  return set;
}

RunResult run(FakePlayer& player, std::vector<const char*> args,
              const songdrop_code_set& code_set = kUtf8, const char* program = "songdrop") {
  // The program name becomes argv[0], so tests list only the arguments and argc counts the name as
  // well.
  args.insert(args.begin(), program);
  std::ostringstream out;
  const int code = songdrop_run(static_cast<int>(args.size()), args.data(), player, out, code_set);
  return {code, out.str()};
}

// Usage for the default program name; tests that use another name patch the first line.
const std::string kUsage =
    "Usage: songdrop [-abe | --help ] file\n"
    "-a\tEnqueue song immediately after currently playing song\n"
    "-b\tEnqueue song before currently playing song\n"
    "-e\tEnqueue song at the end of playlist\n"
    "\n"
    "NOTE: WINAMP MUST BE ON\n";

struct ArgCase {
  std::vector<const char*> args;
  std::string expected;
};

// Every case prints usage and leaves calls empty, which shows the arguments are checked before any
// window lookup.
TEST(SongdropArguments, ErrorsPrintUsageAndTouchNoPlayer) {
  const ArgCase cases[] = {
      {{}, "* songdrop.exe!!\n" + kUsage},
      {{"-a"}, "* songdrop.exe!!\n" + kUsage},
      {{"--help"}, "* songdrop.exe!!\n" + kUsage},
      {{"--help", "song.mp3"}, "* songdrop.exe!!\n" + kUsage},
      {{"-a", "song.mp3", "extra"}, "* songdrop.exe!!\n" + kUsage},
      {{"-A", "song.mp3"}, "* songdrop.exe!!\nUnknown option: -A\n" + kUsage},
      {{"-ab", "song.mp3"}, "* songdrop.exe!!\nUnknown option: -ab\n" + kUsage},
      {{"-", "song.mp3"}, "* songdrop.exe!!\nUnknown option: -\n" + kUsage},
      {{"song.mp3", "-a"}, "* songdrop.exe!!\nUnknown option: song.mp3\n" + kUsage},
  };
  for (const auto& c : cases) {
    FakePlayer player;
    const RunResult r = run(player, c.args);
    EXPECT_EQ(r.code, 1) << c.expected;
    EXPECT_EQ(r.out, c.expected);
    EXPECT_THAT(player.calls, IsEmpty()) << c.expected;
  }
}

struct MaskCase {
  const char* what;
  songdrop_code_set code_set;
  std::string text;
  std::string shown;
};

TEST(SongdropMaskControls, TextIsWalkedInItsCodeSet) {
  // Worked cases: in UTF-8, 0xC2 0x9B is one C1 character and gives one '?', while the same bytes
  // in Latin-1 are a letter and a control, giving 0xC2 then '?'; in Windows 932 the pair 0x88 0x9B
  // is one character and stays.
  const MaskCase cases[] = {
      {"plain text", kUtf8, "C:\\My Music\\a b~c.mp3", "C:\\My Music\\a b~c.mp3"},
      {"every C0 class and DEL", kUtf8, "a\x01\x08\x0b\x0c\x0e\x1f\x7f" "b", "a???????b"},
      {"tab, line feed and carriage return stay", kUtf8, "a\tb\nc\rd", "a\tb\nc\rd"},
      {"ESC sequences", kUtf8, "\x1b[2J\x1b]0;t\x07", "?[2J?]0;t?"},
      {"UTF-8 CSI and NEL, one mark each", kUtf8, "a\xc2\x9b" "2Jb\xc2\x85" "c", "a?2Jb?c"},
      {"UTF-8 C1 bounds", kUtf8, "\xc2\x80\xc2\x9f\xc2\xa0", "??\xc2\xa0"},
      {"UTF-8 letters keep bytes 0x80-0x9F of their own", kUtf8,
       "t\xc3\xabst\\\xe6\x97\xa5\xe6\x9c\xac\\\xf0\x9f\x98\x80",
       "t\xc3\xabst\\\xe6\x97\xa5\xe6\x9c\xac\\\xf0\x9f\x98\x80"},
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
       "\x80\x88\x1b\x88\t\x88", "?\x88?\x88\t\x88"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(songdrop_mask_controls(c.text, c.code_set), c.shown) << c.what;
  }
}

TEST(SongdropMessages, CommandLineTextIsShownWithoutControlCharacters) {
  // An unknown option, and the program's own name in the usage text.
  {
    FakePlayer player;
    // Both the option and argv[0] carry ESC and C1 sequences; each control character becomes one
    // '?' while the printable text around it stays.
    const RunResult r = run(player, {"-\x1b[2J\xc2\x9b" "1m\x01", "new.mp3"}, kUtf8,
                            "song\x1b]0;x\x07" "drop\xc2\x85");
    EXPECT_EQ(r.code, 1);
    std::string usage = kUsage;
    // Only the program name in the first usage line differs from kUsage.
    usage.replace(0, std::string("Usage: songdrop").size(), "Usage: song?]0;x?drop?");
    EXPECT_EQ(r.out, "* songdrop.exe!!\nUnknown option: -?[2J?1m?\n" + usage);
    EXPECT_THAT(player.calls, IsEmpty());
  }
  // A file the player does not take, in UTF-8 and in Latin-1; the player got it as given.
  const std::string head = "C:\\" + std::string(240, 'n');
  // At 262 bytes the path is too long for the fake, so the run reports a refusal; the logged size
  // of 263 is that length plus the NUL.
  const std::string path = head + "\x1b[2J\xc2\x9b" "1m\xc2\x85\x7f\t\x9b\xc3\xab.mp3";  // 262 bytes
  // UTF-8 masks 0xC2 0x9B and 0xC2 0x85 as one mark each and keeps the stray 0x9B; Latin-1 keeps
  // each 0xC2 as a letter and masks every 0x9B and 0x85, the stray one too.
  const struct {
    songdrop_code_set code_set;
    std::string shown;
  } sets[] = {
      {kUtf8, head + "?[2J?1m??\t\x9b\xc3\xab.mp3"},
      {latin1(), head + "?[2J\xc2?1m\xc2??\t?\xc3\xab.mp3"},
  };
  for (const auto& c : sets) {
    FakePlayer player;
    const RunResult r = run(player, {"-e", path.c_str()}, c.code_set);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "* songdrop.exe!!\n\t(currentPositionInCurrentSong is 0)\n"
                     "Error: The player did not take " + c.shown + ", playlist left unchanged\n");
    // The player receives the unmasked path; only the printed message is masked.
    EXPECT_THAT(player.calls, Contains("copy 100 263 " + path));
  }
}

TEST(SongdropEmptyPlaylist, EveryModeAddsTheFileAndPlaysIt) {
  // With an empty playlist every mode takes the append branch, and the old count of 0 makes
  // set_current point at the new entry.
  for (const char* mode : {"-a", "-b", "-e"}) {
    FakePlayer player;
    player.position = 1234;
    const RunResult r = run(player, {mode, "new.mp3"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "* songdrop.exe!!\n\t(currentPositionInCurrentSong is 1234)\n");
    // No entry reads, no clear and no seek appear, whatever the mode.
    EXPECT_THAT(player.calls,
                ElementsAre("find", "msg 400 0 105", "msg 400 0 124", "find",
                            "copy 100 8 new.mp3", "msg 400 0 124", "msg 400 0 121",
                            "msg 111 40045 0"))
        << mode;
    EXPECT_THAT(player.playlist, ElementsAre("new.mp3"));
    EXPECT_EQ(player.current, 0);
    EXPECT_TRUE(player.playing);
  }
}

struct ModeCase {
  const char* mode;
  std::vector<std::string> order;
  int current;
  int position;  // after the run
  // Whether the seek back to 5000 was sent.
  bool seeks;
};

TEST(SongdropThreeEntries, ModesPlaceTheFileAroundTheCurrentSong) {
  // Starting from a, b, c with b playing at 5000: BEFORE puts the file at 1 and plays it from 0;
  // AFTER puts it at 2, plays b again and seeks to 5000; END appends at 3 without a clear, so the
  // position stays.
  const ModeCase cases[] = {
      {"-b", {"a.mp3", "new.mp3", "b.mp3", "c.mp3"}, 1, 0, false},
      {"-a", {"a.mp3", "b.mp3", "new.mp3", "c.mp3"}, 1, 5000, true},
      {"-e", {"a.mp3", "b.mp3", "c.mp3", "new.mp3"}, 3, 5000, false},
  };
  for (const auto& c : cases) {
    FakePlayer player;
    player.playlist = {"a.mp3", "b.mp3", "c.mp3"};
    player.current = 1;
    player.position = 5000;
    const RunResult r = run(player, {c.mode, "new.mp3"});
    EXPECT_EQ(r.code, 0) << c.mode;
    EXPECT_EQ(player.playlist, c.order) << c.mode;
    EXPECT_EQ(player.current, c.current) << c.mode;
    EXPECT_TRUE(player.playing) << c.mode;
    // The count converts to bool: one seek gives true, none gives false.
    const bool seeked = std::count(player.calls.begin(), player.calls.end(), "msg 400 5000 106");
    EXPECT_EQ(seeked, c.seeks) << c.mode;
    // Emptying the playlist stops the song; only the seek brings the position back.
    EXPECT_EQ(player.position, c.position) << c.mode;
  }
}

TEST(SongdropThreeEntries, AfterReadsEverythingFirstThenRebuilds) {
  FakePlayer player;
  player.playlist = {"a.mp3", "b.mp3", "c.mp3"};
  player.current = 1;
  player.position = 5000;
  const RunResult r = run(player, {"-a", "C:\\music\\new.mp3"});
  EXPECT_EQ(r.out,
            "* songdrop.exe!!\n\t(currentPositionInCurrentSong is 5000)\n"
            "\t(Current track is 1)\n");
  // Every entry is queried, its process looked up and 260 bytes read before the clear, and the
  // length check follows the file's copy directly.
  EXPECT_THAT(player.calls,
              ElementsAre("find", "msg 400 0 105", "msg 400 0 124",  //
                          "msg 400 0 211", "pid", "read 0 260",      //
                          "msg 400 1 211", "pid", "read 1 260",      //
                          "msg 400 2 211", "pid", "read 2 260",      //
                          "msg 400 0 125", "msg 400 0 101",          //
                          "find", "copy 100 6 a.mp3",                //
                          "find", "copy 100 6 b.mp3",                //
                          "find", "copy 100 17 C:\\music\\new.mp3",  //
                          "msg 400 0 124",                           //
                          "find", "copy 100 6 c.mp3",                //
                          "msg 400 1 121", "msg 111 40045 0", "msg 400 5000 106"));
}

TEST(SongdropThreeEntries, EndAppendsWithoutReadingThePlaylist) {
  FakePlayer player;
  player.playlist = {"a.mp3", "b.mp3", "c.mp3"};
  player.current = 1;
  const RunResult r = run(player, {"-e", "new.mp3"});
  EXPECT_EQ(r.out, "* songdrop.exe!!\n\t(currentPositionInCurrentSong is 0)\n");
  // changes() hides the queries, so this shows that END sends neither a clear nor any rebuild.
  EXPECT_THAT(player.changes(),
              ElementsAre("copy 100 8 new.mp3", "msg 400 3 121", "msg 111 40045 0"));
}

TEST(SongdropThreeEntries, LongestPathThatFitsIsKept) {
  FakePlayer player;
  // 259 characters plus the NUL fill the 260-byte buffer exactly and still round-trip through the
  // rebuild.
  const std::string longest(259, 'p');
  player.playlist = {"a.mp3", longest};
  player.current = 0;
  EXPECT_EQ(run(player, {"-b", "new.mp3"}).code, 0);
  EXPECT_THAT(player.playlist, ElementsAre("new.mp3", "a.mp3", longest));
}

struct FailureCase {
  const char* name;
  int fail_read_at;
  int no_nul_at;
  int current;
  std::string tail;  // output after the position line
};

TEST(SongdropFailures, PlaylistIsLeftAloneAndTheRunFails) {
  // Two cases fail while copying and two on the current-track check at either end; the copy
  // failures stop before the current-track line is printed.
  const FailureCase cases[] = {
      {"read fails", 1, -1, 1,
       "Error: Cannot read playlist entry 1 from the player, playlist left unchanged\n"},
      {"no NUL", -1, 2, 1,
       "Error: Playlist entry 2 is longer than 259 characters, playlist left unchanged\n"},
      {"current -1", -1, -1, -1,
       "\t(Current track is -1)\n"
       "Error: Current track -1 is outside the playlist of 3 entries, playlist left unchanged\n"},
      {"current n", -1, -1, 3,
       "\t(Current track is 3)\n"
       "Error: Current track 3 is outside the playlist of 3 entries, playlist left unchanged\n"},
  };
  for (const auto& c : cases) {
    for (const char* mode : {"-a", "-b"}) {
      FakePlayer player;
      player.playlist = {"a.mp3", "b.mp3", "c.mp3"};
      player.current = c.current;
      player.position = 42;
      player.fail_read_at = c.fail_read_at;
      player.no_nul_at = c.no_nul_at;
      const RunResult r = run(player, {mode, "new.mp3"});
      EXPECT_EQ(r.code, 1) << c.name << " " << mode;
      EXPECT_EQ(r.out, "* songdrop.exe!!\n\t(currentPositionInCurrentSong is 42)\n" + c.tail)
          << c.name << " " << mode;
      // For both -a and -b, nothing in changes() was sent and playback never started.
      EXPECT_THAT(player.changes(), IsEmpty()) << c.name << " " << mode;
      EXPECT_THAT(player.playlist, ElementsAre("a.mp3", "b.mp3", "c.mp3"));
      EXPECT_EQ(player.current, c.current);
      EXPECT_FALSE(player.playing);
    }
  }
}

TEST(SongdropFailures, ReadingStopsAtTheFirstFailedEntry) {
  FakePlayer player;
  player.playlist = {"a.mp3", "b.mp3", "c.mp3"};
  player.fail_read_at = 0;
  run(player, {"-b", "new.mp3"});
  // Reading stops at entry 0, so entries 1 and 2 are never queried or read.
  EXPECT_EQ(std::count(player.calls.begin(), player.calls.end(), "msg 400 0 211"), 1);
  EXPECT_EQ(std::count_if(player.calls.begin(), player.calls.end(),
                          [](const std::string& c) { return c.starts_with("read"); }),
            1);
}

struct RefusedCase {
  const char* mode;
  std::vector<std::string> playlist;
  int current;
  std::vector<std::string> changes;  // what the tool did to the playlist; the long path is "LONG"
};

TEST(SongdropRefused, AFileThePlayerDoesNotTakeLeavesThePlaylistAndFails) {
  // 9 + 251 = 260 characters, one more than the fake keeps, so every send of this path is refused.
  const std::string path = "C:\\music\\" + std::string(251, 'n');  // 260 characters
  // 261 is the path length plus the NUL.
  const std::string copy_long = "copy 100 261 " + path;
  // Rebuilds still put every original entry back around the refused file; END and empty playlists
  // try the file once and change nothing else.
  const RefusedCase cases[] = {
      {"-e", {"a.mp3", "b.mp3", "c.mp3"}, 1, {"LONG"}},
      {"-a", {"a.mp3", "b.mp3", "c.mp3"}, 1,
       {"msg 400 0 101", "copy 100 6 a.mp3", "copy 100 6 b.mp3", "LONG", "copy 100 6 c.mp3"}},
      {"-b", {"a.mp3", "b.mp3", "c.mp3"}, 1,
       {"msg 400 0 101", "copy 100 6 a.mp3", "LONG", "copy 100 6 b.mp3", "copy 100 6 c.mp3"}},
      // The file at either end of the rebuilt list.
      {"-b", {"a.mp3", "b.mp3"}, 0, {"msg 400 0 101", "LONG", "copy 100 6 a.mp3", "copy 100 6 b.mp3"}},
      {"-a", {"a.mp3", "b.mp3"}, 1, {"msg 400 0 101", "copy 100 6 a.mp3", "copy 100 6 b.mp3", "LONG"}},
      {"-a", {}, 0, {"LONG"}},
      {"-b", {}, 0, {"LONG"}},
      {"-e", {}, 0, {"LONG"}},
  };
  for (const auto& c : cases) {
    const std::string what = std::string(c.mode) + " with " + std::to_string(c.playlist.size());
    FakePlayer player;
    player.playlist = c.playlist;
    player.current = c.current;
    player.position = 5000;
    const RunResult r = run(player, {c.mode, path.c_str()});
    EXPECT_EQ(r.code, 1) << what;
    // Only the rebuild path prints the current-track line, and only it has more than one change.
    const bool rebuilt = c.changes.size() > 1;
    EXPECT_EQ(r.out, "* songdrop.exe!!\n\t(currentPositionInCurrentSong is 5000)\n" +
                         std::string(rebuilt ? "\t(Current track is " + std::to_string(c.current) + ")\n" : "") +
                         "Error: The player did not take " + path + ", playlist left unchanged\n")
        << what;
    std::vector<std::string> expected = c.changes;
    std::replace(expected.begin(), expected.end(), std::string("LONG"), copy_long);
    // No current-entry change, no play, no seek.
    EXPECT_EQ(player.changes(), expected) << what;
    EXPECT_EQ(player.playlist, c.playlist) << what;
    EXPECT_FALSE(player.playing) << what;
    // The length is asked for right after the file went out.
    const auto sent = std::find(player.calls.begin(), player.calls.end(), copy_long);
    ASSERT_NE(sent, player.calls.end()) << what;
    ASSERT_NE(sent + 1, player.calls.end()) << what;
    EXPECT_EQ(*(sent + 1), "msg 400 0 124") << what;
    // A rebuild's clear resets the fake's current and position, so they are checked only where no
    // clear happened.
    if (!rebuilt) {
      EXPECT_EQ(player.current, c.current) << what;
      EXPECT_EQ(player.position, 5000) << what;
    }
  }
}

TEST(SongdropRefused, TheLongestPathThePlayerTakesIsAdded) {
  // 9 + 250 = 259 characters, the longest the fake keeps; each mode must add it once and start
  // playback.
  const std::string path = "C:\\music\\" + std::string(250, 'n');  // 259 characters
  for (const char* mode : {"-a", "-b", "-e"}) {
    FakePlayer player;
    player.playlist = {"a.mp3", "b.mp3"};
    player.current = 0;
    const RunResult r = run(player, {mode, path.c_str()});
    EXPECT_EQ(r.code, 0) << mode;
    EXPECT_THAT(r.out, Not(HasSubstr("Error"))) << mode;
    EXPECT_EQ(player.playlist.size(), 3u) << mode;
    EXPECT_EQ(std::count(player.playlist.begin(), player.playlist.end(), path), 1) << mode;
    EXPECT_TRUE(player.playing) << mode;
  }
}

TEST(SongdropNotRunning, StartsThePlayerThenTheFallbackAndFails) {
  FakePlayer player;
  player.running = false;
  const RunResult r = run(player, {"-a", "C:\\My Music\\new song.mp3"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "* songdrop.exe!!\n");
  // With no window at all, launch, fallback and enqueue all happen and the later messages go to
  // the zero handle; 25 is the 24-character path plus NUL.
  EXPECT_THAT(player.calls,
              ElementsAre("find", "launch \"C:\\My Music\\new song.mp3\"", "find", "fallback",
                          "find", "copy (no window) 100 25 C:\\My Music\\new song.mp3",
                          "msg (no window) 400 0 124", "msg (no window) 400 0 121"));
}

TEST(SongdropNotRunning, WindowAppearingAfterTheLaunchGetsTheFileButTheRunStillFails) {
  FakePlayer player;
  player.lookups_until_window = 1;
  player.playlist = {"a.mp3"};
  const RunResult r = run(player, {"-e", "new.mp3"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "* songdrop.exe!!\n");
  // The first lookup misses and the one after the launch finds the window, so the fallback is
  // skipped; set_current receives the length read after the enqueue, 2 here, and the exit code is
  // still 1.
  EXPECT_THAT(player.calls, ElementsAre("find", "launch \"new.mp3\"", "find", "find",
                                        "copy 100 8 new.mp3", "msg 400 0 124", "msg 400 2 121"));
}

}  // namespace
