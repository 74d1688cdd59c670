/*
 * Implements the test network and process helpers with Winsock and Win32 calls. Winsock starts
 * once per process, and sockets are marked non-inheritable, since tn_run starts children with
 * handle inheritance on. Waits use select. tn_run maps a Unix path onto a drive path, quotes the
 * arguments into one command line, and runs the program with NUL as input and temporary files as
 * output. It waits with a timeout, then reads and deletes the files.
 */
#include "netpoke_testnet.h"

#include <winsock2.h>
#include <windows.h>

#include <fstream>
#include <sstream>

namespace netpoke_test {

void tn_startup()
{
    // A function-local static runs WSAStartup only on the first call, even with several threads.
    // Its result is not used.
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    (void)started;
}

tn_socket tn_listen_loopback(int* port)
{
    // Starts Winsock here too, so a listener works even when the test did not call tn_startup.
    tn_startup();
    const SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET)
        return tn_none;
    // Clears the inherit flag, because CreateProcessA below passes TRUE for handle inheritance.
    SetHandleInformation(reinterpret_cast<HANDLE>(s), HANDLE_FLAG_INHERIT, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    at.sin_port = 0;
    int len = sizeof at;
    if (bind(s, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 || listen(s, 16) != 0 ||
        getsockname(s, reinterpret_cast<sockaddr*>(&at), &len) != 0) {
        closesocket(s);
        return tn_none;
    }
    *port = ntohs(at.sin_port);
    return static_cast<tn_socket>(s);
}

tn_socket tn_accept(tn_socket listener, int timeout_ms)
{
    if (!tn_readable(listener, timeout_ms))
        return tn_none;
    const SOCKET s = accept(static_cast<SOCKET>(listener), nullptr, nullptr);
    if (s != INVALID_SOCKET)
        SetHandleInformation(reinterpret_cast<HANDLE>(s), HANDLE_FLAG_INHERIT, 0);
    return s == INVALID_SOCKET ? tn_none : static_cast<tn_socket>(s);
}

bool tn_readable(tn_socket sock, int timeout_ms)
{
    fd_set set;
    FD_ZERO(&set);
    FD_SET(static_cast<SOCKET>(sock), &set);
    // Splits milliseconds into seconds and microseconds: 5000 gives {5, 0}, and 1500 gives {1,
    // 500000}. Winsock ignores select's first argument.
    timeval wait{timeout_ms / 1000, (timeout_ms % 1000) * 1000};
    return select(0, &set, nullptr, nullptr, &wait) > 0;
}

long tn_recv(tn_socket sock, char* data, std::size_t length)
{
    const int n = recv(static_cast<SOCKET>(sock), data, static_cast<int>(length), 0);
    // Maps SOCKET_ERROR to -1, as the header promises.
    return n == SOCKET_ERROR ? -1 : n;
}

bool tn_send(tn_socket sock, std::string_view data)
{
    while (!data.empty()) {
        const int n = send(static_cast<SOCKET>(sock), data.data(), static_cast<int>(data.size()), 0);
        if (n <= 0)
            return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void tn_close(tn_socket sock)
{
    if (sock != tn_none)
        closesocket(static_cast<SOCKET>(sock));
}

namespace {

std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// Quotes only when needed, following the usual Windows argument-splitting rules. Backslashes are
// literal except before a quote. Before a quote they are doubled plus one, and at the end they are
// doubled before the closing quote. For example, a\"b becomes "a\\\"b", and an empty argument
// becomes "".
std::string quote(const std::string& arg)
{
    if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos)
        return arg;
    std::string q = "\"";
    std::size_t slashes = 0;
    for (char c : arg) {
        if (c == '\\') {
            ++slashes;
            continue;
        }
        q.append(c == '"' ? slashes * 2 + 1 : slashes, '\\');
        slashes = 0;
        q += c;
    }
    q.append(slashes * 2, '\\');
    return q + "\"";
}

HANDLE inheritable_file(const std::string& path)
{
    // bInheritHandle TRUE lets the child receive the handle. CREATE_ALWAYS truncates any old file
    // of that name.
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    return CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa,
                       CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

run_result tn_run(const std::string& unix_or_windows_path, const std::vector<std::string>& args,
                  int timeout_ms)
{
    run_result result;
    // The build hands over a Unix path; under wine the root is drive Z:.
    std::string program = unix_or_windows_path;
    // A path like /tmp/prog becomes Z:\tmp\prog.
    if (program.starts_with("/"))
        program = "Z:" + program;
    for (char& c : program)
        if (c == '/')
            c = '\\';
    char dir[MAX_PATH];
    GetTempPathA(sizeof dir, dir);
    // The stem is built from the temp directory, the process id and the tick count, for example
    // netpoke-1234-5678, with .out and .err added.
    const std::string stem = std::string(dir) + "netpoke-" + std::to_string(GetCurrentProcessId()) +
                             "-" + std::to_string(GetTickCount());
    const std::string out_name = stem + ".out", err_name = stem + ".err";
    HANDLE out = inheritable_file(out_name);
    HANDLE err = inheritable_file(err_name);
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    // Input comes from NUL, so the child reads end of file. The handle is inheritable like the
    // output files.
    HANDLE in = CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa, OPEN_EXISTING,
                            0, nullptr);

    std::string command = quote(program);
    for (const std::string& a : args)
        command += " " + quote(a);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = in;
    si.hStdOutput = out;
    si.hStdError = err;
    PROCESS_INFORMATION pi{};
    // CreateProcessA may modify the command buffer, so it gets mutable data. Inheritance TRUE is
    // what hands over the three standard handles.
    if (!CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &si, &pi)) {
        // -1000 marks a program that never started.
        result.exit_code = -1000;
    } else {
        if (WaitForSingleObject(pi.hProcess, static_cast<DWORD>(timeout_ms)) != WAIT_OBJECT_0) {
            // A timed-out run ends with exit code 1 and timed_out set. The second wait makes sure
            // it is gone before the exit code is read.
            TerminateProcess(pi.hProcess, 1);
            WaitForSingleObject(pi.hProcess, INFINITE);
            result.timed_out = true;
        }
        DWORD code = 0;
        GetExitCodeProcess(pi.hProcess, &code);
        result.exit_code = static_cast<int>(code);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    // The output files are closed before they are read and deleted. The child has ended or never
    // started by this point.
    CloseHandle(out);
    CloseHandle(err);
    CloseHandle(in);
    result.out = slurp(out_name);
    result.err = slurp(err_name);
    DeleteFileA(out_name.c_str());
    DeleteFileA(err_name.c_str());
    return result;
}

} // namespace netpoke_test
