// Socket layer, status codes and the line protocol of the event client.
#pragma once

#include <cstdint>
#include <string>

// A stream socket handle as the platform gives it (SOCKET or a descriptor).
using sock_t = std::intptr_t;
inline constexpr sock_t sock_invalid = -1;

// Status codes of the layer; their texts come from sock_error_text.
enum sock_code : int {
    sock_ok = 0,
    sock_err_create = 1,
    sock_err_bind = 2,
    sock_err_hostname = 3,
    sock_err_connect = 4,
    sock_err_listen = 5,
    sock_err_send = 6,
    sock_err_ntp = 7,
    sock_err_winsock = 8,
    sock_err_version = 9,
    sock_err_packet = 10,
    sock_err_time = 11,
    sock_err_clock = 12,
    sock_err_login = 13,
};

extern int sock_last_error;
extern const char* sock_last_error_text;

// All but sock_error_text return 1 for success, 0 for failure (code in sock_last_error).
const char* sock_error_text();
int sock_startup();
int sock_cleanup();
int sock_connect(const char* address, int port, sock_t* sock);
int sock_close(sock_t* sock);

// Line protocol. The event and payload texts are rewritten in place and keep the change.
int sock_login(sock_t sock, const char* password);
int sock_send_payload(sock_t sock, std::string* payload);
int sock_send_event(sock_t sock, std::string& event, std::string* payload);
int sock_send_close(sock_t sock);
// Cuts the text at its first carriage return or line feed.
void strip_line_ends(std::string& text);
