// Running the built program on Windows (and under wine): CreateProcess with the standard
// handles in temporary files, a time limit.
#include "picscribe_testing.h"

#include <fstream>
#include <sstream>
#include <windows.h>

namespace picscribe_test {

namespace {

// Sixty seconds, twice the POSIX runner's limit.
constexpr DWORD kRunLimitMs = 60000;

// Reads the whole file as raw bytes; a file that cannot be opened yields an empty string.
std::string slurp(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// The console streams are in text mode: every line ends in CR LF.
std::string text_mode_lines(std::string text)
{
    // Drops each CR that directly precedes an LF and keeps a lone CR, so for example "a\r\nb\r"
    // becomes "a\nb\r".
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            out += text[i];
    return out;
}

// Quotes one argument for the child's command-line parser: backslashes are doubled only before a
// quote, and each inner quote is escaped; for example a\"b becomes "a\\\"b" with three
// backslashes.
std::string quote(const std::string& arg)
{
    // An empty argument is still quoted, so it survives as a separate empty argument.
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
    // Trailing backslashes are doubled so that they do not escape the closing quote.
    q.append(slashes * 2, '\\');
    return q + "\"";
}

HANDLE inheritable(const std::string& path, DWORD access, DWORD disposition)
{
    // bInheritHandle is TRUE, so CreateProcess, called with inheritance on, passes these handles
    // to the child as its standard streams.
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    return CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

RunResult run_picscribe(const std::vector<std::string>& args, const std::filesystem::path& cwd,
                        const std::string& stdin_text)
{
    RunResult result;
    // The build hands over a Unix path; under wine the root is drive Z:.
    std::string program = PICSCRIBE_BINARY;
    // For example /x/y.exe becomes Z:\x\y.exe.
    if (program.starts_with("/"))
        program = "Z:" + program;
    for (char& c : program)
        if (c == '/')
            c = '\\';
    char dir[MAX_PATH];
    GetTempPathA(sizeof dir, dir);
    // The process id together with this counter keeps the file names of successive runs apart.
    static int serial = 0;
    const std::string stem = std::string(dir) + "picscribe-" + std::to_string(GetCurrentProcessId()) + "-" +
                             std::to_string(++serial);
    const std::string in_name = stem + ".in", out_name = stem + ".out", err_name = stem + ".err";
    // The temporary ofstream writes and closes the input file before it is reopened for reading.
    std::ofstream(in_name, std::ios::binary).write(stdin_text.data(), static_cast<std::streamsize>(stdin_text.size()));
    HANDLE in = inheritable(in_name, GENERIC_READ, OPEN_EXISTING);
    HANDLE out = inheritable(out_name, GENERIC_WRITE, CREATE_ALWAYS);
    HANDLE err = inheritable(err_name, GENERIC_WRITE, CREATE_ALWAYS);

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
    const std::string cwd_text = cwd.string();
    if (!CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        cwd.empty() ? nullptr : cwd_text.c_str(), &si, &pi)) {
        // -1000 marks a process that never started; the output files stay empty.
        result.exit_code = -1000;
    } else {
        // Any result other than signaled, a timeout or a wait failure, terminates the child with
        // code 1, so a timed-out run reports exit code 1.
        if (WaitForSingleObject(pi.hProcess, kRunLimitMs) != WAIT_OBJECT_0) {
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
    // The parent's copies are closed before the files are read back and deleted.
    CloseHandle(in);
    CloseHandle(out);
    CloseHandle(err);
    result.out = text_mode_lines(slurp(out_name));
    result.err = text_mode_lines(slurp(err_name));
    DeleteFileA(in_name.c_str());
    DeleteFileA(out_name.c_str());
    DeleteFileA(err_name.c_str());
    return result;
}

} // namespace picscribe_test
