/*
 * A loopback test server that speaks the login and event protocol from a background thread, one
 * connection at a time. Each connection follows a connection_script, chosen by connection order
 * with the last script reused, which can drop the client at a given stage, refuse the answer or
 * send "close" after a given event. Everything read is kept in a connection_record, and finish
 * stops the thread and hands back those records. line_reader reassembles lines across reads and
 * polls the stop flag, so finish is never blocked by a silent client.
 */
#include "netpoke_server_testing.h"

#include "netpoke_md5.h"

#include <chrono>
#include <optional>

namespace netpoke_test {

namespace {

// The accept loop ends after this long even if nobody calls finish.
constexpr auto kServerLife = std::chrono::seconds(30);
// Longest silence a read waits for before giving up on the client.
constexpr int kReadWaitMs = 10000;

// Lines reassembled across reads, whatever pieces the client sends them in.
class line_reader {
public:
    line_reader(tn_socket sock, connection_record& rec, const std::atomic<bool>& stop)
        : sock_(sock), rec_(rec), stop_(stop) {}

    // The next line without its "\n"; nothing at end of stream, on an error or after the wait.
    std::optional<std::string> next()
    {
        for (;;) {
            const std::size_t end = pending_.find('\n');
            if (end != std::string::npos) {
                std::string line = pending_.substr(0, end);
                pending_.erase(0, end + 1);
                rec_.lines.push_back(line);
                return line;
            }
            if (!fill())
                return std::nullopt;
        }
    }

    // Reads and records until the client ends its side.
    void drain()
    {
        while (fill()) {
        }
    }

private:
    // Waits in 50 ms slices, so a stop request or 10 s of silence ends the wait; data read is
    // recorded twice, once raw and once for splitting into lines.
    bool fill()
    {
        int waited = 0;
        while (!tn_readable(sock_, 50)) {
            waited += 50;
            if (waited >= kReadWaitMs || stop_)
                return false;
        }
        char buffer[4096];
        const long n = tn_recv(sock_, buffer, sizeof buffer);
        if (n <= 0) {
            // Only a clean end of stream counts as the client closing; an error leaves
            // client_closed as it was.
            rec_.client_closed = n == 0;
            return false;
        }
        rec_.received.append(buffer, static_cast<std::size_t>(n));
        pending_.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    tn_socket sock_;
    connection_record& rec_;
    const std::atomic<bool>& stop_;
    std::string pending_;
};

} // namespace

fake_server::fake_server(std::string password, std::vector<connection_script> scripts)
    : password_(std::move(password)), scripts_(std::move(scripts))
{
    listener_ = tn_listen_loopback(&port_);
    if (listener_ != tn_none)
        thread_ = std::thread([this] { run(); });
}

fake_server::~fake_server()
{
    finish();
}

std::vector<connection_record> fake_server::finish()
{
    // The thread sees stop_ within one 50 ms accept or read slice and returns.
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    tn_close(listener_);
    listener_ = tn_none;
    std::lock_guard lock(mutex_);
    return records_;
}

void fake_server::run()
{
    const auto deadline = std::chrono::steady_clock::now() + kServerLife;
    std::size_t served = 0;
    // Serves at most 64 connections, one after another; a new one is accepted only after the last
    // has been fully served.
    while (!stop_ && std::chrono::steady_clock::now() < deadline && served < 64) {
        const tn_socket sock = tn_accept(listener_, 50);
        if (sock == tn_none)
            continue;
        // Connection n uses script n, or the last script once n passes the end.
        const connection_script& script = scripts_[std::min(served, scripts_.size() - 1)];
        connection_record rec;
        serve(sock, script, rec);
        tn_close(sock);
        std::lock_guard lock(mutex_);
        records_.push_back(std::move(rec));
        ++served;
    }
}

void fake_server::serve(tn_socket sock, const connection_script& script, connection_record& rec)
{
    using drop = connection_script::drop;
    using verdict = connection_script::verdict;
    line_reader reader(sock, rec, stop_);
    if (script.drop_at == drop::at_connect)
        return;
    const auto greeting = reader.next();
    // greeting_ok is recorded even for a wrong greeting; only a missing one stops the exchange.
    rec.greeting_ok = greeting && *greeting == "fmuzhscfjggg";
    if (!greeting || script.drop_at == drop::after_greeting)
        return;
    tn_send(sock, script.challenge + script.challenge_end + script.challenge_extra);
    if (script.drop_at == drop::after_challenge)
        return;
    const auto answer = reader.next();
    if (!answer)
        return;
    // The expected answer is the MD5 hex of challenge, ":" and password, the same rule as the
    // client's login.
    rec.answer_ok = *answer == md5_hex_string(script.challenge + ":" + password_);

    switch (script.reply) {
    case verdict::accept:
        if (script.close_after_event == 0) {
            // Exactly the 1023 bytes of the login's read, so "close" waits for the first poll.
            std::string reply = script.accept_text;
            reply.resize(1023, 'x');
            tn_send(sock, reply + "close\n");
        } else {
            tn_send(sock, script.accept_text);
        }
        break;
    case verdict::refuse:
        tn_send(sock, script.refuse_text);
        break;
    case verdict::hang_up:
        return;
    }

    int events = 0;
    // Payload and close lines are skipped, so close_after_event counts events only; with 1,
    // "close" goes out right after the first event line.
    while (const auto line = reader.next()) {
        if (line->starts_with("payload ") || *line == "close")
            continue;
        if (++events == script.close_after_event)
            tn_send(sock, "close\n");
    }
    // Our side closes only once the client has ended its own.
    reader.drain();
}

} // namespace netpoke_test
