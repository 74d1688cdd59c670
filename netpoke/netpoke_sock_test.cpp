// Status codes, connections and the line protocol, against the test server on loopback.
#include "netpoke_md5.h"
#include "netpoke_server_testing.h"
#include "netpoke_sock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>

using namespace netpoke_test;

namespace {

// A label longer than 63 characters cannot be put in a DNS query: the lookup fails on this
// machine and no query leaves it.
const char* const kUnresolvable =
    "no-such-host-" "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" ".invalid";

// Fixture for the whole suite: it starts the test-side sockets and then the client layer once,
// before any test. On POSIX, tn_startup makes a write to a vanished peer fail rather than end the
// process. The result of sock_startup is not checked.
class SockTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        tn_startup();
        sock_startup();
    }
};

// A connection made by the client layer, with the server's end in the test's hands.
struct wire_link {
    // The library's handle. It is closed only through sock_close or finish_client, never by the
    // destructor.
    sock_t client = sock_invalid;
    // The accepted end. It stays tn_none when the connect or the accept fails, so each test checks
    // it with ASSERT_NE before use.
    tn_socket server = tn_none;

    // Makes exactly one connection. The listener is closed right after one accept. The 5 s bound
    // keeps a failed connect from hanging the constructor.
    wire_link()
    {
        int port = 0;
        const tn_socket listener = tn_listen_loopback(&port);
        if (sock_connect("127.0.0.1", port, &client))
            server = tn_accept(listener, 5000);
        tn_close(listener);
    }
    // tn_close skips tn_none, so the ends that finish_client or a test already closed and reset
    // are not closed twice.
    ~wire_link() { tn_close(server); }

    // Everything the client sent until it ends its side (bounded).
    std::string read_to_end()
    {
        std::string all;
        char buffer[4096];
        // Ends on 5 s of silence, at end of stream (n == 0) or on an error. So a client that never
        // shuts down yields what it sent within that time.
        while (tn_readable(server, 5000)) {
            const long n = tn_recv(server, buffer, sizeof buffer);
            if (n <= 0)
                break;
            all.append(buffer, static_cast<std::size_t>(n));
        }
        return all;
    }

    // The client logs out; the server's end sees the rest and closes.
    std::string finish_client()
    {
        // The close line goes out first. sock_close then shuts the client's sending side and
        // blocks until the peer closes, so it runs on another thread while this one drains to end
        // of stream and closes the server end, which lets that drain loop finish.
        sock_send_close(client);
        auto closing = std::async(std::launch::async, [this] { return sock_close(&client); });
        std::string rest = read_to_end();
        tn_close(server);
        server = tn_none;
        closing.get();
        return rest;
    }
};

// The answer a correct login sends: the hex MD5 of challenge, ':' and password, plus a newline.
// With challenge "abc" and an empty password, the text hashed is "abc:".
std::string answer_for(const std::string& challenge, const std::string& password)
{
    return md5_hex_string(challenge + ":" + password) + "\n";
}

// One login against the test server; returns the login's result and what the server saw.
struct login_outcome {
    // sock_login's return value, or 0 when the connect failed.
    int result;
    // sock_last_error right after the login, or -1 when the connect failed.
    int code;
    // The server's record of the first connection. It is left empty when the server recorded none.
    connection_record rec;
};

// Uses a fresh server per call, so each login sees a first connection. The client's password and
// the server's can differ, which lets a wrong answer be tested. The close line is sent only after
// a successful login, while sock_close runs whenever the connect worked.
login_outcome login_once(const connection_script& script, const std::string& password,
                         const std::string& server_password)
{
    fake_server server(server_password, {script});
    sock_t s = sock_invalid;
    login_outcome out{0, -1, {}};
    if (sock_connect("127.0.0.1", server.port(), &s)) {
        // Resets the code, so out.code shows only what the login set.
        sock_last_error = 0;
        out.result = sock_login(s, password.c_str());
        out.code = sock_last_error;
        if (out.result)
            sock_send_close(s);
        sock_close(&s);
    }
    // The records are read only after finish, once the server's thread has ended.
    auto recs = server.finish();
    if (!recs.empty())
        out.rec = recs.front();
    return out;
}

} // namespace

// Codes 0 to 13 each map to their text, with the spelling as stored. Anything outside that range,
// 14, 42 or -1, falls through the bounds check to "SNTP error".
TEST_F(SockTest, ErrorTextsCoverEveryCodeAndNameOthersSntp)
{
    struct Case { int code; const char* text; };
    constexpr Case cases[] = {
        {0, "Success"},
        {1, "Could not create socket"},
        {2, "Could not bind socket"},
        {3, "Cannot find hostname"},
        {4, "Could not connect socket"},
        {5, "Could not start listening"},
        {6, "Could not send"},
        {7, "No respone from NTP server"},
        {8, "Could not open Winsock 32"},
        {9, "Incorrect Winsock version returned (need 2.2)"},
        {10, "Incorrect Packet size recieved"},
        {11, "Time out of bounds"},
        {12, "Could not set clock (no access ?)"},
        {13, "Incorrect password or no access to server"},
        {14, "SNTP error"},
        {42, "SNTP error"},
        {-1, "SNTP error"},
    };
    for (const Case& c : cases) {
        sock_last_error = c.code;
        EXPECT_STREQ(sock_error_text(), c.text) << c.code;
        // The pointer stored in sock_last_error_text is the one returned.
        EXPECT_EQ(sock_last_error_text, sock_error_text()) << c.code;
    }
    // Leaves the code at 0 so later tests do not start from the last case's -1.
    sock_last_error = 0;
}

// The handle is preset to 12345 and the code to 99. This shows a failed lookup returns before
// anything is written to the handle and replaces the old code with 3.
TEST_F(SockTest, UnknownHostFailsWithCode3AndLeavesTheSocketAlone)
{
    sock_t s = 12345;
    sock_last_error = 99;
    EXPECT_EQ(sock_connect(kUnresolvable, 80, &s), 0);
    EXPECT_EQ(sock_last_error, 3);
    EXPECT_STREQ(sock_error_text(), "Cannot find hostname");
    EXPECT_EQ(s, 12345);
}

TEST_F(SockTest, NobodyListeningFailsWithCode4)
{
    int port = 0;
    // The port comes from a listener that was just closed, so the connect is refused. The failed
    // socket is closed by sock_connect, but its value is not reset.
    tn_close(tn_listen_loopback(&port));  // a port that was free a moment ago
    sock_t s = sock_invalid;
    EXPECT_EQ(sock_connect("127.0.0.1", port, &s), 0);
    EXPECT_EQ(sock_last_error, 4);
    EXPECT_NE(s, sock_invalid);  // the closed handle stays in the variable
}

// The port is passed plus 65536. Only its low 16 bits are used, so it reaches the same server. The
// code is preset to 4 to show that a successful connect resets it to 0.
TEST_F(SockTest, ConnectSetsCodeZeroAndUsesTheLow16BitsOfThePort)
{
    fake_server server("pw");
    sock_t s = sock_invalid;
    sock_last_error = 4;
    ASSERT_EQ(sock_connect("127.0.0.1", server.port() + 65536, &s), 1);
    EXPECT_EQ(sock_last_error, 0);
    EXPECT_EQ(sock_login(s, "pw"), 1);
    sock_send_close(s);
    EXPECT_EQ(sock_close(&s), 1);
    ASSERT_EQ(server.finish().size(), 1u);
}

// The async result is true only if sock_close returned after server_closed was set. A sock_close
// that did not wait for the peer would already have returned during the 100 ms sleep and fail the
// timeout check at 382.
TEST_F(SockTest, CloseWaitsForTheServerToCloseItsSide)
{
    wire_link l;
    ASSERT_NE(l.server, tn_none);
    std::atomic<bool> server_closed{false};
    auto closing = std::async(std::launch::async, [&] {
        const int r = sock_close(&l.client);
        return r == 1 && server_closed.load();
    });
    // The client's shutdown shows as end of stream; only then does the server close.
    ASSERT_TRUE(tn_readable(l.server, 5000));
    char c;
    // A read of 0 bytes is end of stream: the client shut its sending side before closing.
    EXPECT_EQ(tn_recv(l.server, &c, 1), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(closing.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
    server_closed = true;
    tn_close(l.server);
    l.server = tn_none;
    EXPECT_TRUE(closing.get());
}

// The answer is computed over the challenge text alone. That excludes its CR or LF and any extra
// line sent behind it, and holds even when no line end arrives at all. A successful login is
// followed by exactly greeting, answer and close line.
TEST_F(SockTest, LoginSendsGreetingAndTheDigestOfChallengeColonPassword)
{
    struct Case {
        const char* what;
        const char* challenge;
        const char* end;
        const char* extra;
        const char* password;
    };
    const Case cases[] = {
        {"plain line", "4f1c9e2a", "\n", "", "secret"},
        {"CR LF and more behind it", "abc", "\r\n", "further text\n", "pw"},
        {"empty password hashes challenge and colon", "abc", "\n", "", ""},
        {"no line end", "abc", "", "", "pw"},
    };
    for (const Case& c : cases) {
        connection_script script;
        script.challenge = c.challenge;
        script.challenge_end = c.end;
        script.challenge_extra = c.extra;
        const login_outcome out = login_once(script, c.password, c.password);
        EXPECT_EQ(out.result, 1) << c.what;
        EXPECT_TRUE(out.rec.answer_ok) << c.what;
        EXPECT_EQ(out.rec.received,
                  "fmuzhscfjggg\n" + answer_for(c.challenge, c.password) + "close\n") << c.what;
        EXPECT_TRUE(out.rec.client_closed) << c.what;
    }
}

// Accepted: "accept" followed by LF, by CR LF, by nothing, or by further lines. Refused with code
// 13: another case, a trailing space, a longer word or an empty line. Both texts carry the case's
// reply, so whichever verdict the script uses sends it.
TEST_F(SockTest, OnlyTheExactReplyAcceptLogsIn)
{
    struct Case { const char* reply; bool accepted; };
    constexpr Case cases[] = {
        {"accept\n", true},
        {"accept\r\n", true},
        {"accept", true},
        {"accept\nclose\n", true},
        {"Accept\n", false},
        {"accept \n", false},
        {"acceptance\n", false},
        {"\n", false},
        {"deny\n", false},
    };
    for (const Case& c : cases) {
        connection_script script;
        // Ten letters, so a shorter reply must be compared by its own bytes.
        script.challenge = "abcdefghij";
        script.reply = c.accepted ? connection_script::verdict::accept : connection_script::verdict::refuse;
        script.accept_text = c.reply;
        script.refuse_text = c.reply;
        const login_outcome out = login_once(script, "pw", "pw");
        EXPECT_EQ(out.result, c.accepted ? 1 : 0) << c.reply;
        if (!c.accepted) {
            EXPECT_EQ(out.code, 13) << c.reply;
        }
    }
}

// Whether the server drops at connect, after the greeting, after the challenge, or instead of a
// reply, the login reports code 13, not a send or connect code.
TEST_F(SockTest, LoginFailsWith13WhenTheServerDropsAtAnyStep)
{
    using drop = connection_script::drop;
    struct Case { const char* what; drop at; connection_script::verdict reply; };
    const Case cases[] = {
        {"at connect", drop::at_connect, connection_script::verdict::accept},
        {"after greeting", drop::after_greeting, connection_script::verdict::accept},
        {"after challenge", drop::after_challenge, connection_script::verdict::accept},
        {"instead of a reply", drop::none, connection_script::verdict::hang_up},
    };
    for (const Case& c : cases) {
        connection_script script;
        script.drop_at = c.at;
        script.reply = c.reply;
        const login_outcome out = login_once(script, "pw", "pw");
        EXPECT_EQ(out.result, 0) << c.what;
        EXPECT_EQ(out.code, 13) << c.what;
    }
}

// The client still sends an answer built from its own password. After the refusal, login_once
// sends no close line, so the server sees only greeting and answer, and still sees the client
// close.
TEST_F(SockTest, WrongPasswordGivesAWrongAnswerAndARefusal)
{
    connection_script script;
    script.reply = connection_script::verdict::refuse;
    const login_outcome out = login_once(script, "guess", "secret");
    EXPECT_EQ(out.result, 0);
    EXPECT_EQ(out.code, 13);
    EXPECT_FALSE(out.rec.answer_ok);
    EXPECT_EQ(out.rec.received, "fmuzhscfjggg\n" + answer_for("4f1c9e2a", "guess"));
    EXPECT_TRUE(out.rec.client_closed);
}

// Before the event, the client reads what is waiting. It stops, returning 0 and sending nothing,
// only when the first line is exactly "close", with or without a CR or LF after it. "closed",
// "Close", and a "close" behind another line all let the event go out.
TEST_F(SockTest, PollBeforeEachEventStopsOnlyAtACloseLine)
{
    struct Case { const char* waiting; bool sent; };
    constexpr Case cases[] = {
        {"", true},
        {"close\n", false},
        {"close", false},
        {"close\r\nmore", false},
        {"closed\n", true},
        {"x\nclose\n", true},
        {"Close\n", true},
    };
    for (const Case& c : cases) {
        wire_link l;
        ASSERT_NE(l.server, tn_none);
        if (*c.waiting != '\0') {
            tn_send(l.server, c.waiting);
            // Waits until the bytes have reached the client, so its poll cannot run before they
            // arrive.
            ASSERT_TRUE(tn_readable(static_cast<tn_socket>(l.client), 5000));
        }
        std::string event = "ev";
        std::string payload = "p";
        EXPECT_EQ(sock_send_event(l.client, event, &payload), c.sent ? 1 : 0) << c.waiting;
        // When sent, the payload line comes before the event line. The trailing close line comes
        // from finish_client.
        EXPECT_EQ(l.finish_client(), c.sent ? "payload p\nev\nclose\n" : "close\n") << c.waiting;
    }
}

// The server end is closed before the event. The client's poll then sees end of stream and fails,
// yet sock_close on that socket still returns 1.
TEST_F(SockTest, PollFailsWhenTheServerHasClosed)
{
    wire_link l;
    ASSERT_NE(l.server, tn_none);
    tn_close(l.server);
    l.server = tn_none;
    ASSERT_TRUE(tn_readable(static_cast<tn_socket>(l.client), 5000));
    std::string event = "ev";
    EXPECT_EQ(sock_send_event(l.client, event, nullptr), 0);
    EXPECT_EQ(sock_close(&l.client), 1);
}

// An empty or absent payload sends no payload line. In a payload, LF becomes a space and CR stays.
// An event starting with lowercase "payload " is rewritten to "Payload ", and that change stays in
// the caller's string. "payloadx", "Payload" and "PAYLOAD" are left as they are, and so is a
// payload whose own text starts "payload ".
TEST_F(SockTest, PayloadAndEventLinesAndTheirRewrites)
{
    struct Case {
        const char* event;
        const char* payload;  // nullptr: none
        const char* wire;
        const char* event_after;
        const char* payload_after;
    };
    const Case cases[] = {
        {"ev", nullptr, "ev\n", "ev", nullptr},
        {"ev", "", "ev\n", "ev", ""},
        {"ev", "two\nwords", "payload two words\nev\n", "ev", "two words"},
        {"ev", "a\rb\n", "payload a\rb \nev\n", "ev", "a\rb "},
        {"payload x", nullptr, "Payload x\n", "Payload x", nullptr},
        {"payloadx", nullptr, "payloadx\n", "payloadx", nullptr},
        {"Payload x", nullptr, "Payload x\n", "Payload x", nullptr},
        {"PAYLOAD x", nullptr, "PAYLOAD x\n", "PAYLOAD x", nullptr},
        {"payload ", "payload ", "payload payload \nPayload \n", "Payload ", "payload "},
    };
    for (const Case& c : cases) {
        wire_link l;
        ASSERT_NE(l.server, tn_none);
        std::string event = c.event;
        std::string payload = c.payload ? c.payload : "";
        EXPECT_EQ(sock_send_event(l.client, event, c.payload ? &payload : nullptr), 1) << c.event;
        EXPECT_EQ(event, c.event_after);
        if (c.payload) {
            EXPECT_EQ(payload, c.payload_after);
        }
        EXPECT_EQ(l.finish_client(), std::string(c.wire) + "close\n") << c.event;
    }
}

// A 3000-byte password, a 1000-byte challenge, a 200000-byte payload and a 5000-byte event all
// arrive whole. That gives five lines: greeting, answer, payload, event and close.
TEST_F(SockTest, LongTextsGoOutWhole)
{
    const std::string password(3000, 'p');
    connection_script script;
    script.challenge = std::string(1000, 'c');
    fake_server server(password, {script});
    sock_t s = sock_invalid;
    ASSERT_EQ(sock_connect("127.0.0.1", server.port(), &s), 1);
    ASSERT_EQ(sock_login(s, password.c_str()), 1);
    std::string event(5000, 'e');
    std::string payload(200000, 'y');
    EXPECT_EQ(sock_send_event(s, event, &payload), 1);
    sock_send_close(s);
    sock_close(&s);
    const auto recs = server.finish();
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_TRUE(recs[0].answer_ok);
    ASSERT_EQ(recs[0].lines.size(), 5u);
    EXPECT_EQ(recs[0].lines[2], "payload " + payload);
    EXPECT_EQ(recs[0].lines[3], event);
    EXPECT_EQ(recs[0].lines[4], "close");
}

// Cuts at the first CR or LF, whichever comes first. A text that starts with a line end becomes
// empty, and "a\rb\nc" keeps only "a".
TEST_F(SockTest, StripLineEndsCutsAtTheFirstLineEnd)
{
    struct Case { const char* in; const char* out; };
    constexpr Case cases[] = {
        {"", ""}, {"abc", "abc"}, {"abc\r\nx", "abc"}, {"\nabc", ""}, {"a\rb\nc", "a"},
    };
    for (const Case& c : cases) {
        std::string text = c.in;
        strip_line_ends(text);
        EXPECT_EQ(text, c.out) << c.in;
    }
}
