// A small event server for the tests: loopback only, bounded in time and in connections.
#pragma once

#include "netpoke_testnet.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace netpoke_test {

// What the server does on one connection.
struct connection_script {
    enum class verdict { accept, refuse, hang_up };
    enum class drop { none, at_connect, after_greeting, after_challenge };

    std::string challenge = "4f1c9e2a";
    std::string challenge_end = "\n";
    std::string challenge_extra;  // further bytes in the challenge's write
    verdict reply = verdict::accept;
    std::string accept_text = "accept\n";
    std::string refuse_text = "deny\n";
    drop drop_at = drop::none;
    // 0: a "close" line right behind the reply; k > 0: once event line k has arrived.
    int close_after_event = -1;
};

// What the server saw on one connection.
struct connection_record {
    std::string received;            // every byte, in order
    std::vector<std::string> lines;  // the same, cut into lines (without "\n")
    bool greeting_ok = false;
    bool answer_ok = false;
    bool client_closed = false;      // end of stream seen from the client
};

class fake_server {
public:
    // Connection i follows scripts[i], the last script for all further ones.
    fake_server(std::string password, std::vector<connection_script> scripts);
    explicit fake_server(std::string password) : fake_server(std::move(password), {connection_script{}}) {}
    ~fake_server();
    fake_server(const fake_server&) = delete;
    fake_server& operator=(const fake_server&) = delete;

    int port() const { return port_; }
    std::string port_text() const { return std::to_string(port_); }
    // Stops accepting, waits for the server to finish and hands over what it saw.
    std::vector<connection_record> finish();

private:
    void run();
    void serve(tn_socket sock, const connection_script& script, connection_record& rec);

    std::string password_;
    std::vector<connection_script> scripts_;
    tn_socket listener_ = tn_none;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<connection_record> records_;
    std::thread thread_;
};

} // namespace netpoke_test
