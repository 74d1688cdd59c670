// Running the built program on Linux: fork and exec, output into files, a time limit.
#include "picscribe_testing.h"

#include "exif_testing.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace picscribe_test {

namespace {

// Thirty seconds of wall time before the child is killed, measured on steady_clock so a change of
// the system clock cannot shorten or stretch it.
constexpr int kRunLimitMs = 30000;

// Reads the whole file as raw bytes; a file that cannot be opened yields an empty string.
std::string slurp(const char* name)
{
    std::ifstream in(name, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// mkstemp overwrites the template's trailing characters in place, so afterwards the caller's
// buffer holds the real name, which is later used to read and unlink the file; any failure aborts
// the whole test process.
int temp_file(char* name_template)
{
    const int fd = ::mkstemp(name_template);
    if (fd < 0)
        std::abort();
    return fd;
}

} // namespace

namespace {

// The child's three standard streams are temporary files rather than pipes, so the parent never
// has to drain output while it polls; an address_space of zero means no memory limit.
RunResult run(const std::vector<std::string>& args, const std::filesystem::path& cwd, const std::string& stdin_text,
              std::uint64_t address_space)
{
    RunResult result;
    std::string in_name = quindle_test::temp_template("picscribe-in");
    std::string out_name = quindle_test::temp_template("picscribe-out");
    std::string err_name = quindle_test::temp_template("picscribe-err");
    const int in_fd = temp_file(in_name.data());
    const int out_fd = temp_file(out_name.data());
    const int err_fd = temp_file(err_name.data());
    // The child inherits this same open file description, so without rewinding to offset 0 it
    // would start reading at end of file and see empty input.
    if (::write(in_fd, stdin_text.data(), stdin_text.size()) != static_cast<ssize_t>(stdin_text.size()))
        std::abort();
    ::lseek(in_fd, 0, SEEK_SET);

    // argv[0] is the binary's path and the list ends in nullptr as execv needs; the pointers point
    // into args, which outlives the exec.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(PICSCRIBE_BINARY));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    // Only the child runs this block; it exits with 126 if chdir fails and 127 if exec fails, and
    // those come back as ordinary exit codes in the result.
    if (pid == 0) {
        ::dup2(in_fd, 0);
        ::dup2(out_fd, 1);
        ::dup2(err_fd, 2);
        if (!cwd.empty() && ::chdir(cwd.c_str()) != 0)
            ::_exit(126);
        if (address_space != 0) {
            // Soft and hard limit are the same byte count, so the child cannot raise its own
            // limit.
            const rlimit limit{address_space, address_space};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        ::execv(PICSCRIBE_BINARY, argv.data());
        ::_exit(127);
    }
    ::close(in_fd);
    ::close(out_fd);
    ::close(err_fd);
    // Polls every 2 ms with WNOHANG instead of blocking so the deadline can be checked; after a
    // timeout the killed child is still reaped with a blocking wait.
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kRunLimitMs);
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        // On a waitpid error, -1 is not an exited status, so exit_code becomes -1.
        if (done < 0) {
            status = -1;
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            result.timed_out = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A child ended by a signal, including the timeout's SIGKILL, reports -1.
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = slurp(out_name.c_str());
    result.err = slurp(err_name.c_str());
    ::unlink(in_name.c_str());
    ::unlink(out_name.c_str());
    ::unlink(err_name.c_str());
    return result;
}

} // namespace

RunResult run_picscribe(const std::vector<std::string>& args, const std::filesystem::path& cwd,
                        const std::string& stdin_text)
{
    return run(args, cwd, stdin_text, 0);
}

RunResult run_picscribe_limited(const std::vector<std::string>& args, const std::filesystem::path& cwd,
                                std::uint64_t address_space)
{
    return run(args, cwd, "", address_space);
}

} // namespace picscribe_test
