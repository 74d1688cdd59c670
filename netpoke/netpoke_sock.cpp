// Status codes and the connection calls: open, orderly close, library start and stop.
#include "netpoke_sock.h"

#include "netpoke_os.h"

int sock_last_error = 0;
const char* sock_last_error_text = nullptr;

namespace {

// Texts as the server's documentation has always shown them, typos included.
constexpr const char* kErrorTexts[] = {
    "Success",
    "Could not create socket",
    "Could not bind socket",
    "Cannot find hostname",
    "Could not connect socket",
    "Could not start listening",
    "Could not send",
    "No respone from NTP server",
    "Could not open Winsock 32",
    "Incorrect Winsock version returned (need 2.2)",
    "Incorrect Packet size recieved",
    "Time out of bounds",
    "Could not set clock (no access ?)",
    "Incorrect password or no access to server",
};

} // namespace

const char* sock_error_text()
{
    constexpr int count = sizeof kErrorTexts / sizeof kErrorTexts[0];
    sock_last_error_text =
        sock_last_error >= 0 && sock_last_error < count ? kErrorTexts[sock_last_error] : "SNTP error";
    return sock_last_error_text;
}

int sock_startup()
{
    const int code = os_sock_startup();
    sock_last_error = code;
    return code == sock_ok ? 1 : 0;
}

int sock_cleanup()
{
    return os_sock_cleanup() ? 1 : 0;
}

int sock_connect(const char* address, int port, sock_t* sock)
{
    sock_last_error = sock_ok;
    std::uint32_t addr = 0;
    if (!os_resolve(address, &addr)) {
        sock_last_error = sock_err_hostname;
        return 0;
    }
    *sock = os_socket_tcp();
    if (*sock == sock_invalid) {
        sock_last_error = sock_err_create;
        return 0;
    }
    // Only the low 16 bits name the port: 65536 + p is p, -1 is 65535.
    const auto port16 = static_cast<std::uint16_t>(static_cast<unsigned>(port) & 0xFFFFu);
    if (!os_connect(*sock, addr, port16)) {
        sock_last_error = sock_err_connect;
        os_closesocket(*sock);
        return 0;
    }
    return 1;
}

int sock_close(sock_t* sock)
{
    os_shutdown_send(*sock);
    // Wait for the server to close its side; what it still sends is of no interest.
    char discard[100];
    while (os_recv(*sock, discard, sizeof discard) > 0) {
    }
    os_closesocket(*sock);
    return 1;
}
