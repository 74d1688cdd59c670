// The line protocol: greeting, challenge, MD5 answer, verdict; payload and event lines; close.
#include "netpoke_md5.h"
#include "netpoke_os.h"
#include "netpoke_sock.h"

#include <string_view>

namespace {

// A read takes at most this much, as the server has always been served.
constexpr std::size_t kReadMax = 1023;

// Sends the whole line, going on after a partial send; false on an error.
bool send_line(sock_t sock, std::string_view line)
{
    while (!line.empty()) {
        const long sent = os_send(sock, line.data(), line.size());
        if (sent <= 0)
            return false;
        line.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

// One read of a line; nothing read or an error gives the empty text.
std::string read_line(sock_t sock)
{
    char buffer[kReadMax];
    const long got = os_recv(sock, buffer, sizeof buffer);
    std::string text = got > 0 ? std::string(buffer, static_cast<std::size_t>(got)) : std::string();
    strip_line_ends(text);
    return text;
}

} // namespace

void strip_line_ends(std::string& text)
{
    const std::size_t end = text.find_first_of("\r\n");
    if (end != std::string::npos)
        text.resize(end);
}

int sock_login(sock_t sock, const char* password)
{
    send_line(sock, "fmuzhscfjggg\n");
    const std::string challenge = read_line(sock);
    send_line(sock, md5_hex_string(challenge + ":" + password) + "\n");
    if (read_line(sock) != "accept") {
        sock_last_error = sock_err_login;
        return 0;
    }
    return 1;
}

int sock_send_payload(sock_t sock, std::string* payload)
{
    // A "close" line from the server means no further events; so does a server that has gone.
    char buffer[kReadMax];
    long got = 0;
    switch (os_recv_nowait(sock, buffer, sizeof buffer, &got)) {
    case os_poll_result::closed:
        return 0;
    case os_poll_result::data: {
        std::string text(buffer, static_cast<std::size_t>(got));
        strip_line_ends(text);
        if (text == "close")
            return 0;
        break;
    }
    case os_poll_result::nothing:
        break;
    }
    if (payload == nullptr || payload->empty())
        return 1;
    // The payload must stay one line on the wire.
    for (char& c : *payload)
        if (c == '\n')
            c = ' ';
    return send_line(sock, "payload " + *payload + "\n") ? 1 : 0;
}

int sock_send_event(sock_t sock, std::string& event, std::string* payload)
{
    if (!sock_send_payload(sock, payload))
        return 0;
    // An event must not be taken for a payload line.
    if (event.starts_with("payload "))
        event[0] = 'P';
    return send_line(sock, event + "\n") ? 1 : 0;
}

int sock_send_close(sock_t sock)
{
    send_line(sock, "close\n");
    return 1;
}
