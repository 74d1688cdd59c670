// The exit status tells a calling script whether the event went out: in process, against the
// test server, over the in-memory screen.
#include "netpoke_event.h"
#include "netpoke_screen_testing.h"
#include "netpoke_server_testing.h"

#include <gtest/gtest.h>

using namespace netpoke_test;

namespace {

using verdict = connection_script::verdict;
using drop = connection_script::drop;

connection_script refusing()
{
    connection_script s;
    s.reply = verdict::refuse;
    return s;
}

connection_script dropping_at_connect()
{
    connection_script s;
    s.drop_at = drop::at_connect;
    return s;
}

connection_script closing_after(int events)
{
    connection_script s;
    s.close_after_event = events;
    return s;
}

// netpoke 127.0.0.1 <port> pw <rest...>
int run(const std::string& port, const std::vector<std::string>& rest)
{
    std::vector<std::string> args = {"netpoke", "127.0.0.1", port, "pw"};
    args.insert(args.end(), rest.begin(), rest.end());
    std::vector<const char*> argv;
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    argv.push_back(nullptr);
    return netpoke_main(static_cast<int>(args.size()), argv.data());
}

class ExitStatus : public ::testing::Test {
protected:
    static void SetUpTestSuite() { tn_startup(); }
};

} // namespace

TEST_F(ExitStatus, ZeroOnlyWhenEveryEventWasSent)
{
    struct Case {
        const char* what;
        std::vector<connection_script> scripts;  // the last one serves every further connection
        std::vector<std::string> rest;           // after the password
        int status;
        std::size_t connections;
    };
    const std::vector<std::string> stress = {"ev", "", "stresstest", "3", "0", "2"};
    const Case cases[] = {
        {"silent run, sent", {{}}, {"ev"}, 0, 1},
        {"status run, sent", {{}}, {"ev", "pl", "status"}, 0, 1},
        {"silent run, refused", {refusing()}, {"ev"}, 1, 1},
        {"status run, dropped at login", {dropping_at_connect()}, {"ev", "pl", "status"}, 1, 1},
        {"a reconnect that then sends", {closing_after(0), {}}, {"ev", "", "status"}, 0, 2},
        {"giving up after five reconnects", {closing_after(0)}, {"ev", "", "status"}, 1, 6},
        {"stress test, every event sent", {{}}, stress, 0, 2},
        // The first login sent all its events; the second never got to send one.
        {"stress test, second login refused", {{}, refusing()}, stress, 1, 2},
        {"stress test, second login dropped", {{}, dropping_at_connect()}, stress, 1, 2},
        // "close" after event 1; the pause lets it arrive before the next send.
        {"stress test, a send fails", {closing_after(1)}, {"ev", "", "stresstest", "3", "200", "1"}, 1, 1},
        // Nothing asked for, nothing failed.
        {"stress test of zero logins", {{}}, {"ev", "", "stresstest", "1", "0", "0"}, 0, 0},
    };
    for (const Case& c : cases) {
        screen_fixture screen(80, 200);
        fake_server server("pw", c.scripts);
        EXPECT_EQ(run(server.port_text(), c.rest), c.status) << c.what;
        EXPECT_EQ(server.finish().size(), c.connections) << c.what;
    }
}

TEST_F(ExitStatus, NobodyListeningIsOne)
{
    int port = 0;
    tn_close(tn_listen_loopback(&port));
    for (const char* mode : {"quiet", "status", "stresstest"}) {
        screen_fixture screen;
        EXPECT_EQ(run(std::to_string(port), {"ev", "", mode}), 1) << mode;
    }
}

TEST_F(ExitStatus, UsageScreenKeepsItsOwnStatus)
{
    screen_fixture screen;
    const char* argv[] = {"netpoke", "127.0.0.1", "1024", "pw", nullptr};
    EXPECT_EQ(netpoke_main(4, argv), -1);
    EXPECT_TRUE(screen.screen().closed);
}
