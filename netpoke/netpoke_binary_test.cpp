// The built program against the test server: the wire exchanges and the failure paths of a
// silent run, which are the same on every platform.
#include "netpoke_md5.h"
#include "netpoke_server_testing.h"

#include <gtest/gtest.h>

using namespace netpoke_test;

namespace {

// A label longer than 63 characters cannot be put in a DNS query: the lookup fails on this
// machine and no query leaves it.
const char* const kUnresolvable =
    "no-such-host-" "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" ".invalid";

// Time limit for one run of the binary; each test checks timed_out is false, so a run that hangs
// fails the test instead of blocking it.
constexpr int kRunLimitMs = 20000;

// Builds the argument list loopback address, port text and password, followed by the rest (event,
// payload, mode words), and runs the built binary with the time limit.
run_result run_netpoke(const std::string& port, const std::string& password, std::vector<std::string> rest)
{
    std::vector<std::string> args = {"127.0.0.1", port, password};
    args.insert(args.end(), rest.begin(), rest.end());
    return tn_run(NETPOKE_BINARY, args, kRunLimitMs);
}

// The exact bytes the server must receive: the greeting line, then the hex MD5 of
// "challenge:password" as the answer line, then the lines after the login; for example challenge
// "abc" and an empty password hash "abc:".
std::string wire(const std::string& challenge, const std::string& password, const std::string& lines)
{
    return "fmuzhscfjggg\n" + md5_hex_string(challenge + ":" + password) + "\n" + lines;
}

class Binary : public ::testing::Test {
protected:
    // Runs once, before any test of the suite starts a server or a run.
    static void SetUpTestSuite() { tn_startup(); }
};

} // namespace

TEST_F(Binary, SilentRunsSendTheLinesAndWriteNothing)
{
    // challenge_end is the line ending the server puts after the challenge, challenge_extra is
    // further bytes it sends after that, and tail is everything expected after the answer line.
    struct Case {
        const char* what;
        std::vector<std::string> rest;
        const char* password;
        const char* challenge;
        const char* challenge_end;
        const char* challenge_extra;
        const char* tail;
    };
    // A payload line goes before the event line, an empty payload sends none, a line feed in the
    // payload becomes a blank, an event starting "payload " goes out as "Payload " so it cannot be
    // read as a payload line, and a trailing mode word leaves the run silent.
    const Case cases[] = {
        {"event alone", {"MapTopQRS"}, "pw", "4f1c9e2a", "\n", "", "MapTopQRS\nclose\n"},
        {"payload and event", {"ev", "some payload"}, "pw", "4f1c9e2a", "\n", "", "payload some payload\nev\nclose\n"},
        {"empty payload", {"ev", ""}, "pw", "4f1c9e2a", "\n", "", "ev\nclose\n"},
        {"line feed in the payload", {"ev", "a\nb"}, "pw", "4f1c9e2a", "\n", "", "payload a b\nev\nclose\n"},
        {"event that looks like a payload line", {"payload x"}, "pw", "4f1c9e2a", "\n", "", "Payload x\nclose\n"},
        {"other mode word", {"ev", "p", "stat"}, "pw", "4f1c9e2a", "\n", "", "payload p\nev\nclose\n"},
        {"challenge with CR LF and more", {"ev"}, "pw", "abc", "\r\n", "more\n", "ev\nclose\n"},
        {"empty password", {"ev"}, "", "abc", "\n", "", "ev\nclose\n"},
    };
    // Each case gets its own server, so the records hold only that run's connections.
    for (const Case& c : cases) {
        connection_script script;
        script.challenge = c.challenge;
        script.challenge_end = c.challenge_end;
        script.challenge_extra = c.challenge_extra;
        fake_server server(c.password, {script});
        const run_result r = run_netpoke(server.port_text(), c.password, c.rest);
        const auto recs = server.finish();
        EXPECT_FALSE(r.timed_out) << c.what;
        EXPECT_EQ(r.exit_code, 0) << c.what;
        EXPECT_EQ(r.out, "") << c.what;
        EXPECT_EQ(r.err, "") << c.what;
        // ASSERT so that recs[0] is never read when no connection was recorded.
        ASSERT_EQ(recs.size(), 1u) << c.what;
        EXPECT_TRUE(recs[0].answer_ok) << c.what;
        EXPECT_EQ(recs[0].received, wire(c.challenge, c.password, c.tail)) << c.what;
        EXPECT_TRUE(recs[0].client_closed) << c.what;
    }
}

// Leading blank and sign are skipped, digits are read up to the first non-digit, and the value
// wraps: port 40000 is passed as " +105536xyz", and 105536 - 65536 = 40000.
TEST_F(Binary, PortTextIsReadLikeTheRuntimeAndTakenModulo65536)
{
    fake_server server("pw");
    const run_result r = run_netpoke(" +" + std::to_string(server.port() + 65536) + "xyz", "pw", {"ev"});
    EXPECT_EQ(r.exit_code, 0);
    // A single recorded connection shows the run reached the server's own port.
    ASSERT_EQ(server.finish().size(), 1u);
}

TEST_F(Binary, FailuresEndTheRunWithStatusOne)
{
    using verdict = connection_script::verdict;
    using drop = connection_script::drop;
    struct Case {
        const char* what;
        connection_script script;
        const char* password;
        std::size_t connections;
        const char* first_wire;  // nullptr: not compared
    };
    // Scripts for each failure: the server refuses the answer, hangs up instead of replying, sends
    // a close line before the first event, or drops the connection at a given step.
    connection_script refuse;
    refuse.reply = verdict::refuse;
    connection_script hang_up;
    hang_up.reply = verdict::hang_up;
    connection_script close_first;
    close_first.close_after_event = 0;
    connection_script drop_connect, drop_greeting, drop_challenge;
    drop_connect.drop_at = drop::at_connect;
    drop_greeting.drop_at = drop::after_greeting;
    drop_challenge.drop_at = drop::after_challenge;
    // For a drop after the greeting or the challenge, only the greeting line may have been sent:
    // no answer goes out to a dropped challenge.
    const Case cases[] = {
        {"wrong password", refuse, "guess", 1, nullptr},
        {"no reply", hang_up, "pw", 1, nullptr},
        {"dropped at connect", drop_connect, "pw", 1, nullptr},
        {"dropped after the greeting", drop_greeting, "pw", 1, "fmuzhscfjggg\n"},
        {"dropped after the challenge", drop_challenge, "pw", 1, "fmuzhscfjggg\n"},
        // Five reconnects, then it gives up; no event ever goes out.
        {"close line before every event", close_first, "pw", 6, nullptr},
    };
    for (const Case& c : cases) {
        fake_server server("pw", {c.script});
        const run_result r = run_netpoke(server.port_text(), c.password, {"ev", "pl"});
        const auto recs = server.finish();
        EXPECT_FALSE(r.timed_out) << c.what;
        EXPECT_EQ(r.exit_code, 1) << c.what;
        // A silent run writes nothing to either stream, even when it fails.
        EXPECT_EQ(r.out + r.err, "") << c.what;
        ASSERT_EQ(recs.size(), c.connections) << c.what;
        if (c.first_wire) {
            EXPECT_EQ(recs[0].received, c.first_wire) << c.what;
        }
        // Every case fails before the event or the close line reaches any connection.
        for (const auto& rec : recs) {
            EXPECT_EQ(rec.received.find("ev\n"), std::string::npos) << c.what;
            EXPECT_EQ(rec.received.find("close\n"), std::string::npos) << c.what;
        }
    }
}

TEST_F(Binary, ConnectFailuresEndTheRunWithStatusOne)
{
    // Listening and closing at once yields a loopback port with nothing listening on it, so the
    // connect is refused.
    int port = 0;
    tn_close(tn_listen_loopback(&port));
    // The same port is used with the unresolvable name, where the lookup fails before any connect.
    for (const char* address : {"127.0.0.1", kUnresolvable}) {
        const run_result r = tn_run(NETPOKE_BINARY, {address, std::to_string(port), "pw", "ev"}, kRunLimitMs);
        EXPECT_FALSE(r.timed_out) << address;
        EXPECT_EQ(r.exit_code, 1) << address;
        EXPECT_EQ(r.out + r.err, "") << address;
    }
}

// Arguments thousands of characters long must go out whole, with nothing cut off.
TEST_F(Binary, LongArgumentsGoOutWhole)
{
    const std::string password(2000, 'p');
    const std::string event(3000, 'e');
    const std::string payload(3000, 'y');
    fake_server server(password);
    const run_result r = run_netpoke(server.port_text(), password, {event, payload});
    EXPECT_EQ(r.exit_code, 0);
    const auto recs = server.finish();
    ASSERT_EQ(recs.size(), 1u);
    // No script is given, so this relies on the server's default challenge being "4f1c9e2a".
    EXPECT_EQ(recs[0].received, wire("4f1c9e2a", password, "payload " + payload + "\n" + event + "\nclose\n"));
}
