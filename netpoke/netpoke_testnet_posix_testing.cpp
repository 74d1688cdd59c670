#include "netpoke_testnet.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace netpoke_test {

void tn_startup()
{
    // A client that has gone must not end the test process.
    signal(SIGPIPE, SIG_IGN);
}

tn_socket tn_listen_loopback(int* port)
{
    // SOCK_CLOEXEC keeps this socket out of programs that tn_run later executes.
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return tn_none;
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port, which getsockname reads back.
    at.sin_port = 0;
    socklen_t len = sizeof at;
    if (bind(s, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 || listen(s, 16) != 0 ||
        getsockname(s, reinterpret_cast<sockaddr*>(&at), &len) != 0) {
        close(s);
        return tn_none;
    }
    *port = ntohs(at.sin_port);
    return s;
}

tn_socket tn_accept(tn_socket listener, int timeout_ms)
{
    if (!tn_readable(listener, timeout_ms))
        return tn_none;
    // accept4 with SOCK_CLOEXEC keeps accepted sockets out of child programs too.
    const int s = accept4(static_cast<int>(listener), nullptr, nullptr, SOCK_CLOEXEC);
    return s < 0 ? tn_none : s;
}

bool tn_readable(tn_socket sock, int timeout_ms)
{
    pollfd p{static_cast<int>(sock), POLLIN, 0};
    int n;
    // Retries after a signal with the full timeout each time. A peer's hang-up or an error also
    // counts as ready, since poll returns it.
    while ((n = poll(&p, 1, timeout_ms)) < 0 && errno == EINTR) {
    }
    return n > 0;
}

long tn_recv(tn_socket sock, char* data, std::size_t length)
{
    return recv(static_cast<int>(sock), data, length, 0);
}

bool tn_send(tn_socket sock, std::string_view data)
{
    while (!data.empty()) {
        // MSG_NOSIGNAL makes a send to a closed peer fail with an error instead of raising
        // SIGPIPE. The loop resumes after partial sends.
        const long n = send(static_cast<int>(sock), data.data(), data.size(), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void tn_close(tn_socket sock)
{
    if (sock != tn_none)
        close(static_cast<int>(sock));
}

namespace {

std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// A mkstemp template in $TMPDIR, or in /tmp when that is not set.
std::string temp_template(const char* prefix)
{
    const char* dir = std::getenv("TMPDIR");
    // An empty TMPDIR is treated as unset.
    return std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/" + prefix + "-XXXXXX";
}

} // namespace

run_result tn_run(const std::string& program, const std::vector<std::string>& args, int timeout_ms)
{
    run_result result;
    std::string out_name = temp_template("netpoke-out");
    std::string err_name = temp_template("netpoke-err");
    // mkstemp fills in the XXXXXX in place, so the names then hold the real paths that slurp and
    // unlink use afterwards.
    const int out_fd = mkstemp(out_name.data());
    const int err_fd = mkstemp(err_name.data());
    std::vector<char*> argv;
    // execv takes non-const pointers. The vector must end with nullptr.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        // A new session has no controlling terminal.
        setsid();
        // Standard input reads from /dev/null, so a program that reads it gets end of file at
        // once.
        const int null_fd = open("/dev/null", O_RDONLY);
        dup2(null_fd, 0);
        dup2(out_fd, 1);
        dup2(err_fd, 2);
        execv(program.c_str(), argv.data());
        // If execv fails, the child exits with 127 without running the parent's exit handlers.
        _exit(127);
    }
    close(out_fd);
    close(err_fd);
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        // Polls every 5 ms. A waitpid error gives status -1, which is reported as exit code -1.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        if (done < 0) {
            status = -1;
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            // Kills with SIGKILL, then waits again, so the child is reaped before its output is
            // read.
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            result.timed_out = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A child that was killed or ended by a signal, including by the timeout, reports -1.
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = slurp(out_name);
    result.err = slurp(err_name);
    unlink(out_name.c_str());
    unlink(err_name.c_str());
    return result;
}

} // namespace netpoke_test
