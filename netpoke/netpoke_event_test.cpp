// The login loop and the run, in process: the in-memory screen against the test server.
#include "netpoke_event.h"
#include "netpoke_md5.h"
#include "netpoke_screen_testing.h"
#include "netpoke_server_testing.h"
#include "netpoke_sock.h"

#include <gtest/gtest.h>

using namespace netpoke_test;

namespace {

// Runs netpoke_main against a fake_server on loopback with an argv built from strings, and reads
// the results back from an in-memory screen 80 columns wide and 200 rows high.
class EventRun : public ::testing::Test {
protected:
    // Done once for the whole suite.
    static void SetUpTestSuite() { tn_startup(); }

    // netpoke 127.0.0.1 <port> <password> <rest...>
    void run(const fake_server& server, const std::string& password, std::vector<std::string> rest)
    {
        std::vector<std::string> args = {"netpoke", "127.0.0.1", server.port_text(), password};
        args.insert(args.end(), rest.begin(), rest.end());
        std::vector<const char*> argv;
        for (const std::string& a : args)
            argv.push_back(a.c_str());
        // A null entry follows the last argument, as in a process's argv; args keeps every string
        // alive during the call.
        argv.push_back(nullptr);
        exit_code = netpoke_main(static_cast<int>(args.size()), argv.data());
    }

    // Row of the first line whose text begins with the given text, or -1.
    int find_row(const std::string& start) const
    {
        const screen_state& s = const_cast<screen_fixture&>(fixture).screen();
        for (int r = 0; r < s.height; ++r)
            if (s.text(r).starts_with(start))
                return r;
        return -1;
    }

    screen_fixture fixture{80, 200};
    int exit_code = -99;
};

// Builds the bytes a server records from one connection: a fixed first line, the MD5 hex of
// "challenge:password", then the given protocol lines.
std::string wire(const std::string& challenge, const std::string& password, const std::string& lines)
{
    return "fmuzhscfjggg\n" + md5_hex_string(challenge + ":" + password) + "\n" + lines;
}

// A script whose server refuses the login answer.
connection_script refusing()
{
    connection_script s;
    s.reply = connection_script::verdict::refuse;
    return s;
}

// A script whose server closes the connection after the given number of events.
connection_script closing_after(int events)
{
    connection_script s;
    s.close_after_event = events;
    return s;
}

} // namespace

TEST(EventAtoi, ReadsLikeTheRuntime)
{
    struct Case { const char* text; int value; };
    constexpr Case cases[] = {
        {"1024", 1024}, {"  42", 42}, {"+7", 7}, {"-1", -1}, {"12abc", 12}, {"abc", 0}, {"", 0},
        {"- 5", 0}, {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(event_atoi(c.text), c.value) << '"' << c.text << '"';
}

TEST_F(EventRun, StatusRunShowsSettingsAndProgress)
{
    fake_server server("pw");
    run(server, "pw", {"ev", "pl", "status"});
    EXPECT_EQ(exit_code, 0);
    const auto recs = server.finish();
    ASSERT_EQ(recs.size(), 1u);
    // The one connection carries the payload line, then the event, then the close line.
    EXPECT_EQ(recs[0].received, wire("4f1c9e2a", "pw", "payload pl\nev\nclose\n"));

    screen_state& s = fixture.screen();
    EXPECT_EQ(s.title, "netpoke");
    EXPECT_TRUE(s.closed);
    // The run waited for Enter exactly once.
    EXPECT_EQ(s.reads, 1);
    struct Row { const char* text; std::uint16_t attr; };
    const std::string port_line = " Connecting on port  : " + server.port_text();
    // The first sixteen rows: the banner in 0x1F, the status lines in 0x1A and everything else in
    // the base 0x17; the headers are cut to the 80-column width.
    const Row rows[] = {
        {"Ostrane netpoke 2.0", 0x1F},
        {"", 0x17},
        {"-[Settings]-----------------------------------------------------------------------", 0x17},
        {"", 0x17},
        {" Connecting to server: 127.0.0.1", 0x17},
        {port_line.c_str(), 0x17},
        {" Sending eventstring : ev", 0x17},
        {" Sending Payload     : pl", 0x17},
        {"", 0x17},
        {"", 0x17},
        {"-[Status]-------------------------------------------------------------------------", 0x17},
        {"", 0x17},
        {" Connected", 0x1A},
        {" Logged in", 0x1A},
        {" Event sent", 0x1A},
        {" Disconnected", 0x1A},
    };
    for (int r = 0; r < static_cast<int>(std::size(rows)); ++r) {
        const std::string expected = std::string(rows[r].text).substr(0, 80);
        EXPECT_EQ(s.text(r), expected) << "row " << r;
        EXPECT_TRUE(s.attrs_are(r, 0, static_cast<int>(expected.size()), rows[r].attr)) << "row " << r;
    }
    EXPECT_EQ(s.text(16), "");
    EXPECT_EQ(s.text(198), "");
    // The prompt sits on the last of the 200 rows, with blank rows between it and the status
    // lines.
    EXPECT_EQ(s.text(199), "Press [enter] to exit.");
}

TEST_F(EventRun, StressTestRewritesCountedLinesInPlace)
{
    fake_server server("pw");
    // Nine arguments in all, so the numbers count: three events per login, no pause and two
    // logins.
    run(server, "pw", {"ev", "", "StressTest", "3", "0", "2"});
    const auto recs = server.finish();
    ASSERT_EQ(recs.size(), 2u);
    for (const auto& rec : recs)
        EXPECT_EQ(rec.received, wire("4f1c9e2a", "pw", "ev\nev\nev\nclose\n"));

    screen_state& s = fixture.screen();
    EXPECT_EQ(s.text(7), " Sending Payload     :");
    EXPECT_EQ(s.text(9), " Stresstest settings");
    EXPECT_TRUE(s.attrs_are(9, 0, 20, 0x1F));
    EXPECT_EQ(s.text(10), " Event repeat: 3");
    EXPECT_EQ(s.text(11), " Event sleep : 0");
    EXPECT_EQ(s.text(12), " Login repeat: 2");
    const int connected = find_row(" Connected");
    ASSERT_GT(connected, 12);
    // Both logins wrote their counted lines on the same rows, so only the second login's text is
    // left.
    EXPECT_EQ(s.text(connected), " Connected (loop=2)");
    EXPECT_EQ(s.text(connected + 1), " Logged in");
    EXPECT_EQ(s.text(connected + 2), " Event sent (loop=3)");
    EXPECT_EQ(s.text(connected + 3), " Disconnected");
    EXPECT_EQ(s.text(connected + 4), "");
    // The trailing blanks are written too, in the status colour.
    EXPECT_TRUE(s.attrs_are(connected, 0, 29, 0x1A));
    EXPECT_TRUE(s.attrs_are(connected + 2, 0, 28, 0x1A));
    EXPECT_EQ(s.at(connected, 29).attr, 0x17);
}

TEST_F(EventRun, CountedLinesEraseLongerEarlierText)
{
    fake_server server("pw");
    run(server, "pw", {"ev", "", "stresstest", "12", "0", "1"});
    server.finish();
    const int row = find_row(" Event sent");
    ASSERT_GE(row, 0);
    // Written first as "(loop=10)" and later as "(loop=12)"; one line only.
    EXPECT_EQ(fixture.screen().text(row), " Event sent (loop=12)");
    // The event row is rewritten in place, so Disconnected falls on the very next row.
    EXPECT_EQ(fixture.screen().text(row + 1), " Disconnected");
}

TEST_F(EventRun, StressTestWithOneEventShowsItUncounted)
{
    fake_server server("pw");
    run(server, "pw", {"ev", "", "stresstest", "1", "0", "1"});
    server.finish();
    // Stress mode still counts logins, but a single event per login is shown without a count.
    EXPECT_EQ(find_row(" Connected (loop=1)"), find_row(" Connected"));
    EXPECT_GE(find_row(" Event sent"), 0);
    EXPECT_EQ(fixture.screen().text(find_row(" Event sent")), " Event sent");
}

TEST_F(EventRun, StressTestNumbersNeedExactlyNineArguments)
{
    struct Case { std::vector<std::string> rest; int repeat, sleep, logins; };
    // Only the case with exactly nine arguments takes its numbers, and its negative sleep is kept
    // as given; every case still enters stress mode, opens the console and makes one connection.
    const Case cases[] = {
        {{"ev", "", "stresstest", "1000"}, 1, 0, 1},
        {{"ev", "", "stresstest", "2", "0"}, 1, 0, 1},
        {{"ev", "", "stresstest", "2", "0", "1", "9"}, 1, 0, 1},
        {{"ev", "", "stresstest", "2", "-5", "1"}, 2, -5, 1},
    };
    for (const Case& c : cases) {
        fake_server server("pw");
        screen_fixture screen;
        run(server, "pw", c.rest);
        EXPECT_EQ(event_repeat, c.repeat);
        EXPECT_EQ(sleep_ms, c.sleep);
        EXPECT_EQ(login_repeat, c.logins);
        EXPECT_EQ(stress_mode, 1);
        EXPECT_TRUE(screen.screen().open);
        EXPECT_EQ(server.finish().size(), 1u);
    }
}

TEST_F(EventRun, ZeroRepeatsShowSettingsAndNeverConnect)
{
    fake_server server("pw");
    // With no logins the run still shows both blocks, but the row after the blank under Status
    // stays empty and nothing connects.
    run(server, "pw", {"ev", "", "stresstest", "0", "0", "0"});
    EXPECT_TRUE(server.finish().empty());
    const int status = find_row("-[Status]");
    ASSERT_GT(status, 0);
    EXPECT_EQ(fixture.screen().text(status + 2), "");
    EXPECT_EQ(find_row(" Connected"), -1);
}

TEST_F(EventRun, ModeWordsIgnoreCaseAndOtherWordsRunSilently)
{
    struct Case { std::vector<std::string> rest; bool console; const char* wire_tail; };
    // Only an exact mode word, in any case, opens the console; prefixes and unknown words still
    // send the event.
    const Case cases[] = {
        {{"ev", "pl", "STATUS"}, true, "payload pl\nev\nclose\n"},
        {{"ev", "pl", "stat"}, false, "payload pl\nev\nclose\n"},
        {{"ev", "pl", "quiet"}, false, "payload pl\nev\nclose\n"},
        {{"ev"}, false, "ev\nclose\n"},
        // Without a payload the mode word is taken as the payload.
        {{"ev", "status"}, false, "payload status\nev\nclose\n"},
    };
    for (const Case& c : cases) {
        fake_server server("pw");
        screen_fixture screen;
        run(server, "pw", c.rest);
        EXPECT_EQ(exit_code, 0);
        EXPECT_EQ(screen.screen().open, c.console) << c.rest.back();
        const auto recs = server.finish();
        ASSERT_EQ(recs.size(), 1u);
        EXPECT_EQ(recs[0].received, wire("4f1c9e2a", "pw", c.wire_tail)) << c.rest.back();
    }
}

TEST_F(EventRun, ConnectFailureShowsTheStatusTextAndEnds)
{
    int port = 0;
    // Listening and closing at once leaves a loopback port that refuses the connect.
    tn_close(tn_listen_loopback(&port));
    std::vector<const char*> argv = {"netpoke", "127.0.0.1", nullptr, "pw", "ev", "", "status", nullptr};
    const std::string port_text = std::to_string(port);
    argv[2] = port_text.c_str();
    // Six arguments with an empty payload in status mode; the failed connect gives exit code 1.
    EXPECT_EQ(netpoke_main(7, argv.data()), 1);
    const int row = find_row(" Could not connect socket");
    ASSERT_GT(row, 0);
    screen_state& s = fixture.screen();
    // Cell 0 is the blank in the base colour, and the 24 characters of the message after it are in
    // the error colour.
    EXPECT_EQ(s.at(row, 0).attr, 0x17);
    EXPECT_TRUE(s.attrs_are(row, 1, 24, 0x1C));
    EXPECT_EQ(s.text(row + 1), "");
    // No retry line follows, because a failed connect is not retried.
    EXPECT_EQ(find_row(" Connection"), -1);
}

TEST_F(EventRun, RefusedLoginEndsAfterOneAttempt)
{
    // The server expects "secret" while the client answers for "guess".
    fake_server server("secret", {refusing()});
    run(server, "guess", {"ev", "", "status"});
    const auto recs = server.finish();
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_FALSE(recs[0].answer_ok);
    EXPECT_TRUE(recs[0].client_closed);
    const int row = find_row(" Password incorrect or no access to server.");
    ASSERT_GT(row, 0);
    // The 43-cell message is all in the error colour, right under the Connected line, and no
    // Logged in line appears.
    EXPECT_TRUE(fixture.screen().attrs_are(row, 0, 43, 0x1C));
    EXPECT_EQ(fixture.screen().text(row - 1), " Connected");
    EXPECT_EQ(find_row(" Logged in"), -1);
}

TEST_F(EventRun, FailedSendsReconnectFiveTimesThenGiveUp)
{
    // Every connection's server closes before any event arrives.
    fake_server server("pw", {closing_after(0)});
    // An event holding a space and a payload holding a newline show how these texts are displayed.
    run(server, "pw", {"payload x", "a\nb", "status"});
    const auto recs = server.finish();
    // Six connections in all: the first attempt plus five retries.
    ASSERT_EQ(recs.size(), 6u);
    for (const auto& rec : recs) {
        // The close line was waiting: no event and no logout line, only the end of stream.
        EXPECT_EQ(rec.received, wire("4f1c9e2a", "pw", ""));
        EXPECT_TRUE(rec.client_closed);
    }
    screen_state& s = fixture.screen();
    int retrying = 0, settings = 0;
    for (int r = 0; r < s.height; ++r) {
        retrying += s.text(r) == " Connection closed, retrying.";
        settings += s.text(r).starts_with("-[Settings]");
    }
    EXPECT_EQ(retrying, 5);
    EXPECT_EQ(settings, 6);
    const int gave_up = find_row(" Connection keeps failing, giving up.");
    ASSERT_GT(gave_up, 0);
    EXPECT_TRUE(s.attrs_are(gave_up, 0, 37, 0x1C));
    // The poll stopped every send before the texts were rewritten, so every block shows them as given.
    EXPECT_EQ(s.text(6), " Sending eventstring : payload x");
    EXPECT_EQ(s.text(7), " Sending Payload     : a");
    // The payload's newline starts a new row, so its second part lands at column 0 of row 8.
    EXPECT_EQ(s.text(8), "b");
    const int second = find_row(" Connection closed, retrying.") + 1;
    // The next block starts right after the retry line; its header of 11 characters and 69 dashes
    // fills 80 cells.
    EXPECT_EQ(s.text(second), "-[Settings]" + std::string(69, '-'));
    // The header, a blank, the server and the port rows come first, so the event line is four rows
    // down.
    EXPECT_EQ(s.text(second + 4), " Sending eventstring : payload x");
    EXPECT_EQ(s.text(second + 5), " Sending Payload     : a");
}

TEST_F(EventRun, StressTestGivesUpAtTheFirstFailedSend)
{
    // "close" follows event 1; the 200 ms pause lets it arrive before the next poll.
    fake_server server("pw", {closing_after(1)});
    // Stress mode with three events per login, 200 ms pauses and one login.
    run(server, "pw", {"ev", "", "stresstest", "3", "200", "1"});
    const auto recs = server.finish();
    ASSERT_EQ(recs.size(), 1u);
    // Only the first event reached the server.
    EXPECT_EQ(recs[0].received, wire("4f1c9e2a", "pw", "ev\n"));
    EXPECT_EQ(fixture.screen().text(find_row(" Event sent")), " Event sent (loop=1)");
    EXPECT_GE(find_row(" Connection keeps failing, giving up."), 0);
    // Stress mode gives up at once, so no retry line appears, and no Disconnected either, since
    // the attempt ended inside the event loop.
    EXPECT_EQ(find_row(" Connection closed"), -1);
    EXPECT_EQ(find_row(" Disconnected"), -1);
}

TEST_F(EventRun, OneEventPerLoginNeverPollsALaterCloseLine)
{
    // The second script is never used, because only one connection is made.
    fake_server server("pw", {closing_after(1), connection_script{}});
    run(server, "pw", {"ev", "", "status"});
    // One event per login: the close line is never polled on the first connection.
    const auto recs = server.finish();
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(recs[0].received, wire("4f1c9e2a", "pw", "ev\nclose\n"));
}

TEST_F(EventRun, AReconnectStartsTheLoopOverAndCanSucceed)
{
    fake_server server("pw", {closing_after(0), connection_script{}});
    run(server, "pw", {"ev", "", "status"});
    const auto recs = server.finish();
    ASSERT_EQ(recs.size(), 2u);
    // The first connection carries only the handshake; the second carries the event and the close
    // line.
    EXPECT_EQ(recs[0].received, wire("4f1c9e2a", "pw", ""));
    EXPECT_EQ(recs[1].received, wire("4f1c9e2a", "pw", "ev\nclose\n"));
    screen_state& s = fixture.screen();
    const int retry = find_row(" Connection closed, retrying.");
    ASSERT_GT(retry, 0);
    // The failed attempt shows Connected and Logged in but no Event sent, since that line is
    // written only after a send succeeds.
    EXPECT_EQ(s.text(retry - 2), " Connected");
    EXPECT_EQ(s.text(retry - 1), " Logged in");
    EXPECT_EQ(s.text(retry + 1).substr(0, 11), "-[Settings]");
    // The new block puts Status eight rows below its header, at retry+9; after a blank row the
    // status lines start at retry+11, with Logged in at retry+12.
    EXPECT_EQ(s.text(retry + 9).substr(0, 9), "-[Status]");
    EXPECT_EQ(s.text(retry + 11), " Connected");
    EXPECT_EQ(s.text(retry + 13), " Event sent");
    EXPECT_EQ(s.text(retry + 14), " Disconnected");
}
