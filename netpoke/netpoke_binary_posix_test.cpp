// The built program's console on Linux: the plain transcript without a terminal, and the
// terminal itself inside tmux.
#include "netpoke_server_testing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <unistd.h>

using namespace netpoke_test;

namespace {

constexpr int kRunLimitMs = 20000;

std::string dashes_to_80(const std::string& start)
{
    return start + std::string(80 - start.size(), '-') + "\n";
}

std::string settings_transcript(const std::string& port, const std::string& event, const std::string& payload)
{
    return "Ostrane netpoke 2.0\n\n" + dashes_to_80("-[Settings]") + " Connecting to server: 127.0.0.1\n" +
           " Connecting on port  : " + port + "\n Sending eventstring : " + event +
           "\n Sending Payload     : " + payload + "\n\n\n" + dashes_to_80("-[Status]");
}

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

// A tmux server of the test's own, with one 80x25 session running a command.
class tmux_session {
public:
    explicit tmux_session(const std::string& command)
        : prefix_("env -u TMUX tmux -L netpoke-test-" + std::to_string(getpid()) + " -f /dev/null ")
    {
        shell(prefix_ + "new-session -d -s S -x 80 -y 25 '" + command + "; echo exit=$?; sleep 10'");
    }
    ~tmux_session() { shell(prefix_ + "kill-server 2>/dev/null"); }

    std::string capture(bool escapes = false) { return shell(prefix_ + "capture-pane -t S -p" + (escapes ? " -e" : "")); }
    std::string display(const std::string& format) { return shell(prefix_ + "display -p -t S '" + format + "'"); }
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

private:
    std::string prefix_;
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
