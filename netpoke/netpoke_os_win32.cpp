// Windows Sockets 1.1 and pauses under the event client.
#include "netpoke_os.h"

#include <winsock2.h>
#include <windows.h>

// Asks for Winsock 1.1; a library that cannot give that version is released again at once, so a
// failed startup needs no cleanup.
int os_sock_startup()
{
    WSADATA data;
    if (WSAStartup(MAKEWORD(1, 1), &data) != 0)
        return sock_err_winsock;
    if (LOBYTE(data.wVersion) != 1 || HIBYTE(data.wVersion) != 1) {
        WSACleanup();
        return sock_err_version;
    }
    return sock_ok;
}

bool os_sock_cleanup()
{
    return WSACleanup() == 0;
}

bool os_resolve(const char* address, std::uint32_t* addr)
{
    const unsigned long dotted = inet_addr(address);
    if (dotted != INADDR_NONE) {
        *addr = static_cast<std::uint32_t>(dotted);
        return true;
    }
    // Falls back to a name lookup and takes the first IPv4 address of the host.
    const hostent* host = gethostbyname(address);
    if (host == nullptr || host->h_addrtype != AF_INET || host->h_addr_list == nullptr ||
        host->h_addr_list[0] == nullptr)
        return false;
    in_addr first;
    memcpy(&first, host->h_addr_list[0], sizeof first);
    *addr = first.s_addr;
    return true;
}

sock_t os_socket_tcp()
{
    const SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    // Maps the library's invalid socket to sock_invalid, since SOCKET and sock_t need not share
    // it.
    return s == INVALID_SOCKET ? sock_invalid : static_cast<sock_t>(s);
}

bool os_connect(sock_t sock, std::uint32_t addr, std::uint16_t port)
{
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = addr;
    to.sin_port = htons(port);
    return connect(static_cast<SOCKET>(sock), reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0;
}

long os_send(sock_t sock, const char* data, std::size_t length)
{
    // send takes an int length, so at most 2^30 bytes go per call; send_line in the protocol code
    // loops until the rest is sent.
    const int chunk = length > 0x40000000u ? 0x40000000 : static_cast<int>(length);
    const int sent = send(static_cast<SOCKET>(sock), data, chunk, 0);
    return sent == SOCKET_ERROR ? -1 : sent;
}

long os_recv(sock_t sock, char* data, std::size_t length)
{
    const int got = recv(static_cast<SOCKET>(sock), data, static_cast<int>(length), 0);
    return got == SOCKET_ERROR ? -1 : got;
}

os_poll_result os_recv_nowait(sock_t sock, char* data, std::size_t length, long* got)
{
    const SOCKET s = static_cast<SOCKET>(sock);
    u_long on = 1;
    // The socket is non-blocking only for this one read and blocking again before return, so
    // os_recv keeps waiting as usual.
    ioctlsocket(s, FIONBIO, &on);
    const int n = recv(s, data, static_cast<int>(length), 0);
    // The error is captured before the second ioctlsocket, which could otherwise change
    // WSAGetLastError.
    const int error = n == SOCKET_ERROR ? WSAGetLastError() : 0;
    u_long off = 0;
    ioctlsocket(s, FIONBIO, &off);
    *got = n == SOCKET_ERROR ? -1 : n;
    if (n > 0)
        return os_poll_result::data;
    if (n == SOCKET_ERROR && error == WSAEWOULDBLOCK)
        return os_poll_result::nothing;
    return os_poll_result::closed;
}

void os_shutdown_send(sock_t sock)
{
    shutdown(static_cast<SOCKET>(sock), SD_SEND);
}

void os_closesocket(sock_t sock)
{
    closesocket(static_cast<SOCKET>(sock));
}

void os_sleep_ms(int ms)
{
    // Zero or negative pauses skip the call entirely.
    if (ms > 0)
        Sleep(static_cast<DWORD>(ms));
}
