// The platform under the event client: sockets, pauses and the console device.
#pragma once

#include "netpoke_sock.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class con_backend;

// 0 when the socket library runs, else the status code (8 or 9).
int os_sock_startup();
bool os_sock_cleanup();
// IPv4 address in network byte order: dotted text first, then a host lookup.
bool os_resolve(const char* address, std::uint32_t* addr);
sock_t os_socket_tcp();
bool os_connect(sock_t sock, std::uint32_t addr, std::uint16_t port);
// One send call; bytes sent or -1. Never raises SIGPIPE.
long os_send(sock_t sock, const char* data, std::size_t length);
// One blocking read; bytes read, 0 at end of stream, -1 on error.
long os_recv(sock_t sock, char* data, std::size_t length);

enum class os_poll_result { data, nothing, closed };
// One read that does not wait; *got is set when data came.
os_poll_result os_recv_nowait(sock_t sock, char* data, std::size_t length, long* got);
void os_shutdown_send(sock_t sock);
void os_closesocket(sock_t sock);

// A negative or zero pause makes none.
void os_sleep_ms(int ms);

// The console device of this platform (terminal, plain transcript or Windows console).
std::unique_ptr<con_backend> os_console_open();
