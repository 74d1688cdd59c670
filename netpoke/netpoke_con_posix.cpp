// Console devices on Linux: the controlling terminal through escape sequences and termios,
// or, without a terminal, a plain transcript on standard error.
#include "netpoke_con.h"
#include "netpoke_os.h"
#include "netpoke_text_posix.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <string>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

void write_all(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

// Console attributes as SGR parameters; anything unknown shows in the base colour.
struct sgr_row { std::uint16_t attr; const char* sequence; };
constexpr sgr_row kSgr[] = {
    {con_base, "\x1b[0;37;44m"},
    {con_error, "\x1b[0;91;44m"},
    {con_status, "\x1b[0;92;44m"},
    {con_highlight, "\x1b[0;97;44m"},
};

const char* sgr_for(std::uint16_t attr)
{
    for (const sgr_row& row : kSgr)
        if (row.attr == attr)
            return row.sequence;
    return kSgr[0].sequence;
}

// What a signal must undo; plain data so the handler may use it.
struct terminal_restore {
    volatile sig_atomic_t armed = 0;
    int fd = -1;
    termios saved{};
    volatile sig_atomic_t termios_changed = 0;
};
terminal_restore restore_state;

constexpr char kLeaveScreen[] = "\x1b[0m\x1b[?1049l";

void on_signal(int sig)
{
    if (restore_state.armed) {
        if (restore_state.termios_changed)
            tcsetattr(restore_state.fd, TCSANOW, &restore_state.saved);
        (void)!::write(restore_state.fd, kLeaveScreen, sizeof kLeaveScreen - 1);
    }
    signal(sig, SIG_DFL);
    raise(sig);
}

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The controlling terminal on its alternate screen; the cursor is tracked from what is written.
class terminal_console final : public con_backend {
public:
    explicit terminal_console(int fd) : fd_(fd)
    {
        winsize size{};
        if (ioctl(fd_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
            width_ = size.ws_col;
            height_ = size.ws_row;
        }
        restore_state.fd = fd_;
        restore_state.termios_changed = 0;
        restore_state.armed = 1;
        for (std::size_t i = 0; i < std::size(kSignals); ++i) {
            struct sigaction action{};
            action.sa_handler = on_signal;
            sigemptyset(&action.sa_mask);
            sigaction(kSignals[i], &action, &old_actions_[i]);
        }
        write_all(fd_, "\x1b[?1049h\x1b[H");
    }

    ~terminal_console() override
    {
        write_all(fd_, kLeaveScreen);
        for (std::size_t i = 0; i < std::size(kSignals); ++i)
            sigaction(kSignals[i], &old_actions_[i], nullptr);
        restore_state.armed = 0;
        close(fd_);
    }

    void title(const char* text) override
    {
        write_all(fd_, std::string("\x1b]0;") + text + "\x07");
    }

    void attribute(std::uint16_t attr) override { write_all(fd_, sgr_for(attr)); }

    void write(std::string_view text) override
    {
        std::string out;
        for (char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            // UTF-8 continuation bytes belong to the character before them and take no column.
            const bool continuation = (byte & 0xC0) == 0x80;
            if (!continuation && column_ == width_)
                wrap(out);
            if (c == '\n') {
                out += "\r\n";
                ++row_;
                column_ = 0;
            } else if (c == '\r') {
                out += '\r';
                column_ = 0;
            } else {
                // Other control bytes would move the terminal's cursor behind our back.
                out += byte < 0x20 || byte == 0x7f ? '?' : c;
                if (!continuation)
                    ++column_;
            }
        }
        // A console moves to the next row at once; a terminal would hold a pending wrap.
        if (column_ == width_)
            wrap(out);
        write_all(fd_, out);
    }

    bool cursor(int* row, int* column) override
    {
        *row = row_;
        *column = column_;
        return true;
    }

    void set_cursor(int row, int column) override
    {
        // Relative moves, so a rewrite in place survives the screen having scrolled.
        std::string out;
        if (row < row_)
            out += "\x1b[" + std::to_string(row_ - row) + "A";
        else if (row > row_)
            out += "\x1b[" + std::to_string(row - row_) + "B";
        out += "\x1b[" + std::to_string(column + 1) + "G";
        write_all(fd_, out);
        row_ = row;
        column_ = column;
    }

    int width() override { return width_; }
    int column() override { return column_; }

    void paint(std::uint16_t attr) override
    {
        // Erasing with a background colour set paints the fresh screen.
        write_all(fd_, std::string(sgr_for(attr)) + "\x1b[2J");
    }

    bool to_prompt_row() override
    {
        write_all(fd_, "\x1b[" + std::to_string(height_ - 1) + ";1H");
        row_ = std::max(row_, height_ - 2);
        column_ = 0;
        return true;
    }

    void read_enter() override
    {
        termios saved{};
        const bool have = tcgetattr(fd_, &saved) == 0;
        if (have) {
            restore_state.saved = saved;
            termios line = saved;
            line.c_lflag |= ICANON;
            line.c_lflag &= ~static_cast<tcflag_t>(ECHO);
            tcsetattr(fd_, TCSANOW, &line);
            restore_state.termios_changed = 1;
        }
        char c = 0;
        while (read(fd_, &c, 1) < 0 && errno == EINTR) {
        }
        if (have) {
            tcsetattr(fd_, TCSANOW, &saved);
            restore_state.termios_changed = 0;
        }
    }

    const text_page& page() override { return text_page_locale(); }

private:
    void wrap(std::string& out)
    {
        out += "\r\n";
        ++row_;
        column_ = 0;
    }

    int fd_;
    int width_ = 80;
    int height_ = 25;
    int row_ = 0;
    int column_ = 0;
    struct sigaction old_actions_[3]{};
};

// Without a terminal: the same texts in the same order on standard error, nothing else.
class plain_console final : public con_backend {
public:
    void title(const char*) override {}
    void attribute(std::uint16_t) override {}

    void write(std::string_view text) override
    {
        for (char c : text) {
            if (c == '\n' || c == '\r')
                column_ = 0;
            else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
                ++column_;
        }
        write_all(STDERR_FILENO, text);
    }

    bool cursor(int*, int*) override { return false; }
    void set_cursor(int, int) override {}
    int width() override { return 80; }
    int column() override { return column_; }
    void paint(std::uint16_t) override {}
    bool to_prompt_row() override { return false; }
    void read_enter() override {}
    const text_page& page() override { return text_page_locale(); }

private:
    int column_ = 0;
};

} // namespace

std::unique_ptr<con_backend> os_console_open()
{
    const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::make_unique<plain_console>();
    return std::make_unique<terminal_console>(fd);
}
