// Test-side platform helpers: loopback listening sockets and running the built program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace netpoke_test {

using tn_socket = std::intptr_t;
inline constexpr tn_socket tn_none = -1;

// Starts the platform's sockets for the test process (once).
void tn_startup();
// Listens on 127.0.0.1 at a free port, which it reports.
tn_socket tn_listen_loopback(int* port);
// The next connection, or tn_none after timeout_ms.
tn_socket tn_accept(tn_socket listener, int timeout_ms);
// True when the socket has bytes or end of stream to read within timeout_ms.
bool tn_readable(tn_socket sock, int timeout_ms);
// One read: bytes, 0 at end of stream, -1 on error.
long tn_recv(tn_socket sock, char* data, std::size_t length);
bool tn_send(tn_socket sock, std::string_view data);
void tn_close(tn_socket sock);

struct run_result {
    int exit_code = 0;
    bool timed_out = false;
    std::string out;
    std::string err;
};
// Runs the program with the arguments (argv[0] excluded), without a terminal and with an empty
// standard input; killed after timeout_ms.
run_result tn_run(const std::string& program, const std::vector<std::string>& args, int timeout_ms);

} // namespace netpoke_test
