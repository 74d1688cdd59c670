// Linux sockets and pauses under the event client. Sockets need no library start here.
#include "netpoke_os.h"

#include <arpa/inet.h>
#include <cerrno>
#include <ctime>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// Nothing to start on this platform, so startup always succeeds.
int os_sock_startup()
{
    return sock_ok;
}

bool os_sock_cleanup()
{
    return true;
}

bool os_resolve(const char* address, std::uint32_t* addr)
{
    const in_addr_t dotted = inet_addr(address);
    if (dotted != INADDR_NONE) {
        *addr = dotted;
        return true;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(address, nullptr, &hints, &found) != 0 || found == nullptr)
        return false;
    bool ok = false;
    // Takes the first IPv4 entry; a list with none leaves *addr untouched and gives false.
    for (const addrinfo* a = found; a != nullptr; a = a->ai_next) {
        if (a->ai_family == AF_INET && a->ai_addr != nullptr) {
            *addr = reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr.s_addr;
            ok = true;
            break;
        }
    }
    // The list is released on both the found and not-found paths once getaddrinfo succeeded.
    freeaddrinfo(found);
    return ok;
}

sock_t os_socket_tcp()
{
    return socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
}

bool os_connect(sock_t sock, std::uint32_t addr, std::uint16_t port)
{
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = addr;
    to.sin_port = htons(port);
    return connect(static_cast<int>(sock), reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0;
}

long os_send(sock_t sock, const char* data, std::size_t length)
{
    // A server that has gone gives an error, never SIGPIPE.
    return send(static_cast<int>(sock), data, length, MSG_NOSIGNAL);
}

long os_recv(sock_t sock, char* data, std::size_t length)
{
    return recv(static_cast<int>(sock), data, length, 0);
}

os_poll_result os_recv_nowait(sock_t sock, char* data, std::size_t length, long* got)
{
    *got = recv(static_cast<int>(sock), data, length, MSG_DONTWAIT);
    // Data is reported even when fewer bytes than length arrived.
    if (*got > 0)
        return os_poll_result::data;
    // Only "no data yet" counts as nothing; 0 (the peer ended its side) and any other error both
    // count as closed.
    if (*got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return os_poll_result::nothing;
    return os_poll_result::closed;
}

void os_shutdown_send(sock_t sock)
{
    shutdown(static_cast<int>(sock), SHUT_WR);
}

void os_closesocket(sock_t sock)
{
    close(static_cast<int>(sock));
}

void os_sleep_ms(int ms)
{
    if (ms <= 0)
        return;
    // 1500 ms becomes 1 s plus 500000000 ns; after a signal, nanosleep leaves the remaining time
    // in left and the loop sleeps it out.
    timespec left{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}
