// The built program's console on Linux: the plain transcript without a terminal, and the
// terminal itself inside tmux.
#include "netpoke_server_testing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace netpoke_test;

namespace {

constexpr int kRunLimitMs = 20000;

std::string dashes_to_80(const std::string& start)
{
    return start + std::string(80 - start.size(), '-') + "\n";
}

std::string settings_transcript(const std::string& port, const std::string& event, const std::string& payload,
                                const std::string& address = "127.0.0.1")
{
    return "Ostrane netpoke 2.0\n\n" + dashes_to_80("-[Settings]") + " Connecting to server: " + address + "\n" +
           " Connecting on port  : " + port + "\n Sending eventstring : " + event +
           "\n Sending Payload     : " + payload + "\n\n\n" + dashes_to_80("-[Status]");
}

// The bytes of a text that a terminal acts on and the masking rule forbids: C0 controls (tab,
// line feed and carriage return only where allowed), DEL and UTF-8 C1 controls; empty when none.
std::string forbidden_controls(const std::string& text, const std::string& allowed = "\t\n\r")
{
    std::string found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        const bool c1 = b == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (((b < 0x20 || b == 0x7F) && allowed.find(text[i]) == std::string::npos) || c1) {
            char at[48];
            std::snprintf(at, sizeof at, "byte 0x%02X%s at %zu; ", b, c1 ? " (C1 pair)" : "", i);
            found += at;
        }
    }
    return found;
}

// An environment variable set for the programs the test starts, and set back afterwards.
class scoped_env {
public:
    scoped_env(const char* name, const std::string& value) : name_(name)
    {
        if (const char* old = std::getenv(name)) {
            had_ = true;
            old_ = old;
        }
        setenv(name, value.c_str(), 1);
    }
    ~scoped_env()
    {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }
    scoped_env(const scoped_env&) = delete;
    scoped_env& operator=(const scoped_env&) = delete;

private:
    const char* name_;
    bool had_ = false;
    std::string old_;
};

// Output of a shell command.
std::string shell(const std::string& command)
{
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, p)) > 0)
            out.append(buffer, n);
        pclose(p);
    }
    return out;
}

// Quoted for the shell: every byte but the single quote as it is.
std::string sh_quote(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

// A folder of the test's own, removed with everything in it: under QUINDLE_TEST_TMP (the build
// folder's tmp/ under ctest), else under TMPDIR, else under /tmp.
class scratch_folder {
public:
    scratch_folder() : scratch_folder(default_root()) {}
    explicit scratch_folder(const std::string& root)
    {
        std::error_code ec;
        std::filesystem::create_directories(root, ec);
        std::string name = root + "/np-XXXXXX";
        if (mkdtemp(name.data()) != nullptr)
            path_ = name;
    }
    ~scratch_folder()
    {
        std::error_code ec;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ec);
    }
    scratch_folder(const scratch_folder&) = delete;
    scratch_folder& operator=(const scratch_folder&) = delete;

    bool ok() const { return !path_.empty(); }
    const std::string& path() const { return path_; }

    static std::string tmpdir()
    {
        const char* dir = std::getenv("TMPDIR");
        return dir != nullptr && *dir != '\0' ? dir : "/tmp";
    }

private:
    static std::string default_root()
    {
        const char* dir = std::getenv("QUINDLE_TEST_TMP");
        return dir != nullptr && *dir != '\0' ? dir : tmpdir();
    }

    std::string path_;
};

// The state letter of a process (R, S, Z, ...) from /proc; '?' where it cannot be read.
char process_state(int pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // "pid (name) S ...": the name may hold blanks and parentheses, the state follows the last ')'.
    const std::size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() ? stat[close + 2] : '?';
}

// A tmux server of the test's own, with one 80x25 session running a command. Its socket lies in
// the test's scratch folder (or, where that path is too long for a socket, in a folder of its own
// under TMPDIR or /tmp), never in tmux's shared folder; the server is killed and the socket gone
// when the session object goes, also when the test fails.
class tmux_session {
public:
    // record: every byte the program writes to the terminal also goes to a file (raw()).
    explicit tmux_session(const std::string& command, bool record = false)
    {
        if (!scratch_.ok()) {
            ADD_FAILURE() << "no scratch folder";
            return;
        }
        constexpr std::size_t kSocketPathLimit = sizeof(sockaddr_un{}.sun_path);
        socket_ = scratch_.path() + "/tmux";
        if (socket_.size() >= kSocketPathLimit) {
            for (const std::string& root : {scratch_folder::tmpdir(), std::string("/tmp")}) {
                socket_folder_ = std::make_unique<scratch_folder>(root);
                socket_ = socket_folder_->path() + "/tmux";
                if (socket_folder_->ok() && socket_.size() < kSocketPathLimit)
                    break;
            }
        }
        prefix_ = "env -u TMUX tmux -S " + sh_quote(socket_) + " -f /dev/null ";
        const std::string gate = scratch_.path() + "/go";
        raw_ = scratch_.path() + "/raw";
        // The command waits for the recording to be in place before it writes anything.
        std::ofstream(scratch_.path() + "/run.sh")
            << (record ? "while [ ! -e " + sh_quote(gate) + " ]; do sleep 0.02; done; " : "") << command
            << "; echo exit=$?; sleep 10\n";
        shell(prefix_ + "new-session -d -s S -x 80 -y 25 " + sh_quote("sh " + sh_quote(scratch_.path() + "/run.sh")));
        server_pid_ = std::atoi(display("#{pid}").c_str());
        if (record) {
            shell(prefix_ + "pipe-pane -O -t S " + sh_quote("cat > " + sh_quote(raw_)));
            std::ofstream{gate};
        }
    }

    ~tmux_session()
    {
        if (!prefix_.empty())
            shell(prefix_ + "kill-server 2>/dev/null");
        // A bounded wait for the server to go; one that stays is ended by its own id. A server
        // that has ended stays a zombie until the process that inherited it reaps it.
        const auto gone = [this] {
            for (int i = 0; i < 100; ++i) {
                if (kill(server_pid_, 0) != 0 || process_state(server_pid_) == 'Z')
                    return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            return false;
        };
        if (server_pid_ > 0 && !gone()) {
            kill(server_pid_, SIGKILL);
            gone();
        }
        if (!socket_.empty())
            unlink(socket_.c_str());
    }

    tmux_session(const tmux_session&) = delete;
    tmux_session& operator=(const tmux_session&) = delete;

    std::string capture(bool escapes = false) { return shell(prefix_ + "capture-pane -t S -p" + (escapes ? " -e" : "")); }
    std::string display(const std::string& format) { return shell(prefix_ + "display -p -t S " + sh_quote(format)); }
    void enter() { keys("Enter"); }
    void keys(const std::string& keys) { shell(prefix_ + "send-keys -t S " + keys); }

    // Waits, bounded, until the pane shows the text.
    bool wait_for(const std::string& text)
    {
        for (int i = 0; i < 200; ++i) {
            if (capture().find(text) != std::string::npos)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // What the terminal received, once it holds the text (bounded wait).
    std::string raw(const std::string& until)
    {
        std::string bytes;
        for (int i = 0; i < 200; ++i) {
            std::ifstream in(raw_, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            if (bytes.find(until) != std::string::npos)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return bytes;
    }

private:
    scratch_folder scratch_;
    std::unique_ptr<scratch_folder> socket_folder_;
    std::string socket_;
    std::string prefix_;
    std::string raw_;
    int server_pid_ = 0;
};

bool have_tmux()
{
    return shell("command -v tmux").find("tmux") != std::string::npos;
}

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return lines;
}

class Plain : public ::testing::Test {
protected:
    static void SetUpTestSuite() { tn_startup(); }
};

} // namespace

TEST_F(Plain, UsageTranscriptGoesToStandardErrorAndExits255)
{
    const std::string expected =
        "Ostrane netpoke 2.0\n\n" + dashes_to_80("-[Usage]") +
        "\nnetpoke <address> <port> <password> <eventstring> <payload> [status/stresstest] "
        "[event-repeat] [sleep] [login-repeat]\n\n" +
        dashes_to_80("-[Example]") +
        "To simply send a command without any windows opening do this:\n"
        "netpoke 127.0.0.1 1024 MapTopQRS dtqoj You\n\n"
        "To simple send a command with feedback do this:\n"
        "netpoke 127.0.0.1 1024 MapTopQRS dtqoj You status\n\n"
        "To test your connection/Ostrane processing speed/Network do this:\n"
        "netpoke 127.0.0.1 1024 MapTopQRS dtqoj You stresstest 1000 0 10\n\n"
        "The exit status is 0 when every event was sent, else 1.\n";
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"127.0.0.1"}, {"127.0.0.1", "1024", "pw"}}) {
        const run_result r = tn_run(NETPOKE_BINARY, args, kRunLimitMs);
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(r.exit_code, 255);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, expected);
    }
}

TEST_F(Plain, StatusRunTranscript)
{
    fake_server server("pw");
    const run_result r = tn_run(NETPOKE_BINARY, {"127.0.0.1", server.port_text(), "pw", "ev", "pl", "status"},
                                kRunLimitMs);
    server.finish();
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, settings_transcript(server.port_text(), "ev", "pl") +
                         " Connected\n Logged in\n Event sent\n Disconnected\n");
}

TEST_F(Plain, FailureRowsShowTheirLines)
{
    int free_port = 0;
    tn_close(tn_listen_loopback(&free_port));
    connection_script refuse;
    refuse.reply = connection_script::verdict::refuse;
    connection_script close_first;
    close_first.close_after_event = 0;
    connection_script close_after_one;
    close_after_one.close_after_event = 1;

    struct Case {
        const char* what;
        connection_script script;
        std::vector<std::string> rest;  // after the password
        const char* password;
        std::string tail;               // after the first settings block
    };
    const Case cases[] = {
        {"connect fails", {}, {"ev", "", "status"}, "pw", " Could not connect socket\n"},
        {"login refused", refuse, {"ev", "", "status"}, "guess",
         " Connected\n Password incorrect or no access to server.\n"},
        {"stress test gives up at once", close_after_one, {"ev", "", "stresstest", "3", "200", "1"}, "pw",
         " Connected (loop=1)          \n Logged in\n Event sent (loop=1)        \n"
         " Connection keeps failing, giving up.\n"},
    };
    for (const Case& c : cases) {
        fake_server server("pw", {c.script});
        const std::string port = std::string(c.what) == "connect fails" ? std::to_string(free_port) : server.port_text();
        std::vector<std::string> args = {"127.0.0.1", port, c.password};
        args.insert(args.end(), c.rest.begin(), c.rest.end());
        const run_result r = tn_run(NETPOKE_BINARY, args, kRunLimitMs);
        server.finish();
        EXPECT_EQ(r.exit_code, 1) << c.what;
        std::string head = settings_transcript(port, "ev", "");
        if (c.rest.size() > 3)
            head = "Ostrane netpoke 2.0\n\n" + dashes_to_80("-[Settings]") + " Connecting to server: 127.0.0.1\n" +
                   " Connecting on port  : " + port + "\n Sending eventstring : ev\n Sending Payload     : \n" +
                   "\n Stresstest settings\n Event repeat: 3\n Event sleep : 200\n Login repeat: 1\n\n\n" +
                   dashes_to_80("-[Status]");
        EXPECT_EQ(r.err, head + c.tail) << c.what;
    }

    // Outside the stress test: six attempts, each with its own settings block.
    fake_server server("pw", {close_first});
    const run_result r = tn_run(NETPOKE_BINARY, {"127.0.0.1", server.port_text(), "pw", "ev", "", "status"},
                                kRunLimitMs);
    EXPECT_EQ(server.finish().size(), 6u);
    EXPECT_EQ(r.exit_code, 1);
    const std::string attempt = settings_transcript(server.port_text(), "ev", "").substr(21) +
                                " Connected\n Logged in\n";
    std::string expected = "Ostrane netpoke 2.0\n\n";
    for (int i = 0; i < 6; ++i)
        expected += attempt + (i < 5 ? " Connection closed, retrying.\n" : " Connection keeps failing, giving up.\n");
    EXPECT_EQ(r.err, expected);
}

TEST_F(Plain, SilentRunWritesNothing)
{
    fake_server server("pw");
    const run_result r = tn_run(NETPOKE_BINARY, {"127.0.0.1", server.port_text(), "pw", "ev", "pl", "quiet"},
                                kRunLimitMs);
    EXPECT_EQ(server.finish().size(), 1u);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
}

// Texts from the command line, with what the masking makes of them on standard error.
const std::string kEventWithControls = "ev\x1b]0;pwned\x07\xc2\x9b" "31m";
const std::string kEventMasked = "ev?]0;pwned??31m";
const std::string kPayloadWithControls = "x\x1b[2Jy\xc2\x85z\x7f\x01\tq";
const std::string kPayloadMasked = "x?[2Jy?z??\tq";

TEST_F(Plain, ControlCharactersFromTheCommandLineAreMaskedOnStandardError)
{
    fake_server server("pw");
    const std::string port = "+" + server.port_text() + "\x1b[2J";
    const run_result r =
        tn_run(NETPOKE_BINARY, {"127.0.0.1", port, "pw", kEventWithControls, kPayloadWithControls, "status"},
               kRunLimitMs);
    const auto recs = server.finish();
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, settings_transcript("+" + server.port_text() + "?[2J", kEventMasked, kPayloadMasked) +
                         " Connected\n Logged in\n Event sent\n Disconnected\n");
    EXPECT_EQ(forbidden_controls(r.err), "");
    // Only what is shown is masked: the server gets the texts as they were given.
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_NE(recs[0].received.find("payload " + kPayloadWithControls + "\n" + kEventWithControls + "\nclose\n"),
              std::string::npos);

    // An address that cannot be found (its first label is longer than a DNS query takes).
    const std::string address = "no-such-host-\x1b[2J\xc2\x9b\x07" + std::string(64, 'x') + ".invalid";
    const run_result bad = tn_run(NETPOKE_BINARY, {address, "1", "pw", "ev", "", "status"}, kRunLimitMs);
    EXPECT_EQ(bad.exit_code, 1);
    EXPECT_EQ(bad.err, settings_transcript("1", "ev", "", "no-such-host-?[2J??" + std::string(64, 'x') + ".invalid") +
                           " Cannot find hostname\n");
    EXPECT_EQ(forbidden_controls(bad.err), "");
}

TEST_F(Plain, TextsWithoutControlCharactersAreWrittenAsTheyWere)
{
    fake_server server("pw");
    const std::string event = "\xc3\xa9v\xc3\xa9nement \xe2\x82\xac \xe6\x97\xa5";
    const std::string payload = "\xc3\x9c\xc5\x9b\xe2\x80\x93 a\tb \xc2\xa0!";
    const run_result r = tn_run(NETPOKE_BINARY, {"127.0.0.1", server.port_text(), "pw", event, payload, "status"},
                                kRunLimitMs);
    server.finish();
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.err, settings_transcript(server.port_text(), event, payload) +
                         " Connected\n Logged in\n Event sent\n Disconnected\n");
}

TEST_F(Plain, TextsAreReadInTheLocalesCodeSet)
{
    // A Latin-1 locale of the test's own: there a lone byte 0x9B is CSI, and 0xE9 the letter e acute.
    scratch_folder locales;
    ASSERT_TRUE(locales.ok());
    const std::string made = shell("localedef -i C -f ISO-8859-1 " + sh_quote(locales.path() + "/C.ISO-8859-1") +
                                   " >/dev/null 2>&1 && echo made");
    if (made != "made\n")
        GTEST_SKIP() << "localedef cannot make an ISO-8859-1 locale here";
    const scoped_env path("LOCPATH", locales.path());
    // The C library's newlocale keeps the list it makes of LOCPATH to the end (a leak that only a
    // LOCPATH shows); the leak check of the sanitizer build is told so, and nothing else.
    std::ofstream(locales.path() + "/lsan.supp") << "leak:__argz_add_sep\n";
    const char* lsan = std::getenv("LSAN_OPTIONS");
    const scoped_env leaks("LSAN_OPTIONS", (lsan != nullptr && *lsan != '\0' ? std::string(lsan) + ":" : std::string()) +
                                               "print_suppressions=0:suppressions=" + locales.path() + "/lsan.supp");
    const std::string event = "\xc2\x9b" "ev";
    const std::string payload = "x\x9b" "2Jy\xe9\x85";
    struct Case {
        const char* locale;
        std::string event;
        std::string payload;
    };
    const Case cases[] = {
        {"C.ISO-8859-1", "\xc2?ev", "x?2Jy\xe9?"},
        // The C locale's ASCII is read as UTF-8: C2 9B is one character, CSI.
        {"C", "?ev", payload},
    };
    for (const Case& c : cases) {
        const scoped_env all("LC_ALL", c.locale);
        fake_server server("pw");
        const run_result r =
            tn_run(NETPOKE_BINARY, {"127.0.0.1", server.port_text(), "pw", event, payload, "status"}, kRunLimitMs);
        server.finish();
        EXPECT_EQ(r.exit_code, 0) << c.locale;
        EXPECT_EQ(r.err, settings_transcript(server.port_text(), c.event, c.payload) +
                             " Connected\n Logged in\n Event sent\n Disconnected\n")
            << c.locale;
    }
}

TEST(Terminal, UsageScreenInTmux)
{
    if (!have_tmux())
        GTEST_SKIP() << "tmux is not installed";
    tmux_session tmux(std::string(NETPOKE_BINARY) + " a b c");
    ASSERT_TRUE(tmux.wait_for("Press [enter] to exit."));
    const std::vector<std::string> rows = lines_of(tmux.capture());
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[0], "Ostrane netpoke 2.0");
    EXPECT_EQ(rows[2], dashes_to_80("-[Usage]").substr(0, 80));
    EXPECT_EQ(rows[3], "");
    EXPECT_EQ(rows[5], "netpoke <address> <port> <password> <eventstring> <payload> [status/stresstest]");
    EXPECT_EQ(rows[6], "[event-repeat] [sleep] [login-repeat]");
    EXPECT_EQ(rows[8], dashes_to_80("-[Example]").substr(0, 80));
    EXPECT_EQ(rows[9], "");
    EXPECT_EQ(rows[17], "netpoke 127.0.0.1 1024 MapTopQRS dtqoj You stresstest 1000 0 10");
    EXPECT_EQ(rows[19], "The exit status is 0 when every event was sent, else 1.");
    EXPECT_EQ(rows[24], "Press [enter] to exit.");

    const std::string coloured = tmux.capture(true);
    EXPECT_NE(coloured.find("\x1b[97m\x1b[44mOstrane netpoke 2.0"), std::string::npos) << coloured;
    EXPECT_NE(coloured.find("\x1b[91mnetpoke <address>"), std::string::npos) << coloured;
    EXPECT_NE(coloured.find("\x1b[97mnetpoke 127.0.0.1 1024 MapTopQRS dtqoj You status"), std::string::npos);
    EXPECT_EQ(tmux.display("#{cursor_x},#{cursor_y}"), "22,24\n");
    EXPECT_EQ(tmux.display("#{pane_title}"), "netpoke\n");

    tmux.enter();
    ASSERT_TRUE(tmux.wait_for("exit=255"));
    // Back on the main screen, where nothing of the console is left.
    const std::vector<std::string> after = lines_of(tmux.capture());
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after[0], "exit=255");
    EXPECT_EQ(tmux.capture().find("Press [enter]"), std::string::npos);
}

TEST(Terminal, InterruptRestoresTheTerminal)
{
    if (!have_tmux())
        GTEST_SKIP() << "tmux is not installed";
    // After the interrupt the shell reads a line with echo: the typed word must show.
    // The shell traps the interrupt so that it lives on to report the status.
    tmux_session tmux("trap true INT; " + std::string(NETPOKE_BINARY) + "; echo exit=$?; read -r line");
    ASSERT_TRUE(tmux.wait_for("Press [enter] to exit."));
    tmux.keys("C-c");
    ASSERT_TRUE(tmux.wait_for("exit=130"));
    const std::vector<std::string> after = lines_of(tmux.capture());
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after[0], "exit=130");
    tmux.keys("typed");
    EXPECT_TRUE(tmux.wait_for("typed"));
    EXPECT_EQ(tmux.capture(true).find("\x1b[44m"), std::string::npos);
}

TEST(Terminal, StatusRunInTmux)
{
    if (!have_tmux())
        GTEST_SKIP() << "tmux is not installed";
    tn_startup();
    fake_server server("pw");
    tmux_session tmux(std::string(NETPOKE_BINARY) + " 127.0.0.1 " + server.port_text() + " pw ev pl status");
    ASSERT_TRUE(tmux.wait_for("Press [enter] to exit."));
    const std::vector<std::string> rows = lines_of(tmux.capture());
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[2], dashes_to_80("-[Settings]").substr(0, 80));
    EXPECT_EQ(rows[7], " Sending Payload     : pl");
    EXPECT_EQ(rows[10], dashes_to_80("-[Status]").substr(0, 80));
    EXPECT_EQ(rows[12], " Connected");
    EXPECT_EQ(rows[13], " Logged in");
    EXPECT_EQ(rows[14], " Event sent");
    EXPECT_EQ(rows[15], " Disconnected");
    EXPECT_EQ(rows[24], "Press [enter] to exit.");
    const std::string coloured = tmux.capture(true);
    EXPECT_NE(coloured.find("\x1b[92m Connected"), std::string::npos) << coloured;
    tmux.enter();
    EXPECT_TRUE(tmux.wait_for("exit=0"));
    EXPECT_EQ(server.finish().size(), 1u);
}

TEST(Terminal, StressRunRewritesLinesInTmux)
{
    if (!have_tmux())
        GTEST_SKIP() << "tmux is not installed";
    tn_startup();
    fake_server server("pw");
    tmux_session tmux(std::string(NETPOKE_BINARY) + " 127.0.0.1 " + server.port_text() +
                      " pw ev \"\" stresstest 12 0 3");
    ASSERT_TRUE(tmux.wait_for("Press [enter] to exit."));
    const std::vector<std::string> rows = lines_of(tmux.capture());
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[17], " Connected (loop=3)");
    EXPECT_EQ(rows[18], " Logged in");
    EXPECT_EQ(rows[19], " Event sent (loop=12)");
    EXPECT_EQ(rows[20], " Disconnected");
    EXPECT_EQ(rows[21], "");
    tmux.enter();
    EXPECT_TRUE(tmux.wait_for("exit=0"));
    EXPECT_EQ(server.finish().size(), 3u);
}

TEST(Terminal, WideAndControlTextsKeepTheRowsInPlace)
{
    if (!have_tmux())
        GTEST_SKIP() << "tmux is not installed";
    tn_startup();
    fake_server server("pw");
    std::string event;
    for (int i = 0; i < 100; ++i)
        event += "\xc3\xa9";  // é: two bytes, one column
    // An escape sequence in a payload must not reach the terminal as one.
    tmux_session tmux(std::string(NETPOKE_BINARY) + " 127.0.0.1 " + server.port_text() + " pw " + event +
                      " \"$(printf \"x\\033[2Jy\")\" stresstest 3 0 2");
    ASSERT_TRUE(tmux.wait_for("Press [enter] to exit."));
    const std::vector<std::string> rows = lines_of(tmux.capture());
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[0], "Ostrane netpoke 2.0");
    std::string first = " Sending eventstring : ";
    for (int i = 0; i < 57; ++i)
        first += "\xc3\xa9";
    EXPECT_EQ(rows[6], first);
    EXPECT_EQ(rows[8], " Sending Payload     : x?[2Jy");
    EXPECT_EQ(rows[18], " Connected (loop=2)");
    EXPECT_EQ(rows[19], " Logged in");
    EXPECT_EQ(rows[20], " Event sent (loop=3)");
    EXPECT_EQ(rows[21], " Disconnected");
    tmux.enter();
    EXPECT_TRUE(tmux.wait_for("exit=0"));
    EXPECT_EQ(server.finish().size(), 2u);
}

TEST(Terminal, ControlCharactersFromTheCommandLineNeverReachTheTerminal)
{
    if (!have_tmux())
        GTEST_SKIP() << "tmux is not installed";
    tn_startup();
    fake_server server("pw");
    const std::string port = "+" + server.port_text() + "\x1b[2J";
    tmux_session tmux(std::string(NETPOKE_BINARY) + " 127.0.0.1 " + sh_quote(port) + " pw " +
                          sh_quote(kEventWithControls) + " " + sh_quote(kPayloadWithControls) + " status",
                      true);
    ASSERT_TRUE(tmux.wait_for("Press [enter] to exit."));
    const std::vector<std::string> rows = lines_of(tmux.capture());
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[0], "Ostrane netpoke 2.0");
    EXPECT_EQ(rows[4], " Connecting to server: 127.0.0.1");
    EXPECT_EQ(rows[5], " Connecting on port  : +" + server.port_text() + "?[2J");
    EXPECT_EQ(rows[6], " Sending eventstring : " + kEventMasked);
    // The screen is stricter still: a tab would move the cursor it keeps track of.
    EXPECT_EQ(rows[7], " Sending Payload     : x?[2Jy?z???q");
    EXPECT_EQ(rows[12], " Connected");
    EXPECT_EQ(rows[15], " Disconnected");
    EXPECT_EQ(tmux.display("#{pane_title}"), "netpoke\n");
    tmux.enter();
    EXPECT_TRUE(tmux.wait_for("exit=0"));
    EXPECT_EQ(server.finish().size(), 1u);

    // Byte for byte what the terminal got: netpoke's own sequences, and nothing of the texts'.
    const std::string raw = tmux.raw("exit=0");
    EXPECT_NE(raw.find(" Sending eventstring : " + kEventMasked), std::string::npos) << raw;
    EXPECT_NE(raw.find(" Sending Payload     : x?[2Jy?z???q"), std::string::npos) << raw;
    EXPECT_EQ(raw.find("\x1b]0;pwned"), std::string::npos);
    EXPECT_EQ(raw.find("x\x1b[2Jy"), std::string::npos);
    const std::regex own("\x1b\\[(\\?1049[hl]|H|0m|0;(37|91|92|97);44m|2J|[0-9]+[ABG]|[0-9]+;1H)|\x1b\\]0;netpoke\x07");
    EXPECT_EQ(forbidden_controls(std::regex_replace(raw, own, ""), "\r\n"), "") << raw;
}
