// Program entry and the login loop.
#include "netpoke_event.h"

#include "netpoke_con.h"
#include "netpoke_os.h"
#include "netpoke_sock.h"

#include <climits>
#include <cstdio>
#include <optional>

// Set again by event_run before each run; these defaults mean one login with one event and no
// pauses.
int event_repeat = 1;
int sleep_ms = 0;
int login_repeat = 1;
int stress_mode = 0;

namespace {

// Compares ASCII letters without regard to case and is true only when both texts end together, so
// "STATUS" matches "status" while "stat" does not.
bool equal_nocase(const char* a, const char* b)
{
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(*a) != lower(*b))
            return false;
    }
    return *a == *b;
}

void write_settings_block(const char* address, const char* port, const std::string& event,
                          const std::string* payload)
{
    con_header("Settings");
    // The texts come from the command line: shown with their control characters masked.
    const auto line = [](const char* label, const char* text) {
        con_write(label);
        con_write_text(text);
        con_write("\n");
    };
    line(" Connecting to server: ", address);
    line(" Connecting on port  : ", port);
    line(" Sending eventstring : ", event.c_str());
    line(" Sending Payload     : ", payload != nullptr ? payload->c_str() : nullptr);
    if (stress_mode) {
        con_write_highlight("\n Stresstest settings\n");
        // Three lines, each with a number of at most 11 characters, fit within 120 bytes.
        char numbers[120];
        std::snprintf(numbers, sizeof numbers, " Event repeat: %d\n Event sleep : %d\n Login repeat: %d\n",
                      event_repeat, sleep_ms, login_repeat);
        con_write(numbers);
    }
    con_write("\n\n");
    con_header("Status");
}

// Cursor to a remembered row, or remember the current one; -1 means unset.
void row_mark(int* row)
{
    // The first call on an unset row records it; later calls put the cursor back there, so counted
    // lines rewrite one row instead of scrolling down.
    if (*row == -1)
        *row = con_cursor_row();
    else
        con_set_cursor_row(*row);
}

} // namespace

int event_atoi(const char* text)
{
    // The blanks skipped are space and tab through carriage return.
    while (*text == ' ' || (*text >= '\t' && *text <= '\r'))
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    long long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        // Saturate instead of overflowing; INT_MIN's magnitude is one more than INT_MAX.
        if (value <= static_cast<long long>(INT_MAX) + 1)
            value = value * 10 + (*text - '0');
    }
    if (negative)
        value = -value;
    // Digits are added only while value is at most 2147483648, so it never passes 21474836489:
    // "99999999999" stops at 9999999999 and clamps to INT_MAX, and its negative clamps to INT_MIN.
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

bool event_login_loop(const char* address, const char* port, const char* password,
                      std::string& event, std::string* payload, int retry)
{
    // The port text is converted once per call; text without leading digits becomes 0.
    const int port_number = event_atoi(port);
    // A reconnect starts the whole loop over: settings, header, fresh rows, logins from 1.
    for (;;) {
        write_settings_block(address, port, event, payload);
        int connection_row = -1;
        int event_row = -1;
        sock_t sock = sock_invalid;
        bool send_failed = false;

        // A login_repeat of 0 or less skips this loop; with no failed send the call then returns
        // true without connecting.
        for (int login = 1; login <= login_repeat && !send_failed; ++login) {
            row_mark(&connection_row);
            // A failed connect ends the whole call at once, with no retry; the leading blank keeps
            // column 0 in the base colour ahead of the error text.
            if (!sock_connect(address, port_number, &sock)) {
                con_write(" ");
                con_write_error((std::string(sock_error_text()) + "\n").c_str());
                return false;
            }
            char line[64];
            if (stress_mode)
                std::snprintf(line, sizeof line, " Connected (loop=%d)          \n", login);
            else
                std::snprintf(line, sizeof line, " Connected\n");
            con_write_status(line);

            if (!sock_login(sock, password)) {
                sock_close(&sock);
                con_write_error(" Password incorrect or no access to server.\n");
                return false;
            }
            con_write_status(" Logged in\n");

            for (int n = 1; n <= event_repeat; ++n) {
                // A failed send ends this attempt's logins; its socket is closed after the loop.
                if (!sock_send_event(sock, event, payload)) {
                    send_failed = true;
                    break;
                }
                row_mark(&event_row);
                // With exactly one event the line is uncounted and no pause follows it; otherwise
                // each pause comes before its counted line is written.
                if (event_repeat == 1) {
                    con_write_status(" Event sent\n");
                } else {
                    std::snprintf(line, sizeof line, " Event sent (loop=%d)        \n", n);
                    os_sleep_ms(sleep_ms);
                    con_write_status(line);
                }
            }
            if (send_failed)
                break;

            sock_send_close(sock);
            sock_close(&sock);
            con_write_status(" Disconnected\n");
            if (sleep_ms > 0)
                os_sleep_ms(sleep_ms);
        }
        if (!send_failed)
            return true;

        sock_close(&sock);
        ++retry;
        // retry counts failed attempts from the caller's start value; from 0, the sixth failure
        // gives up, so at most six connections are made with five retry messages, and stress mode
        // gives up at the first failure.
        if (retry >= 6 || stress_mode) {
            con_write_error(" Connection keeps failing, giving up.\n");
            return false;
        }
        con_write_error(" Connection closed, retrying.\n");
    }
}

bool event_run(int argc, const char* const* argv)
{
    // Reset here so each call starts from the defaults, whatever an earlier run left.
    event_repeat = 1;
    sleep_ms = 0;
    login_repeat = 1;
    stress_mode = 0;

    const int args = argc - 1;
    if (args >= 6) {
        // The mode word is argv[6] only when at least six arguments follow the program name; with
        // five, argv[5] is the payload even if it reads "status".
        const char* mode = argv[6];
        if (equal_nocase(mode, "status")) {
            // Only "status" and "stresstest" open the console; any other word runs with no
            // console.
            con_open();
            stress_mode = 0;
        } else if (equal_nocase(mode, "stresstest")) {
            // The three numbers are read only with exactly nine arguments; otherwise the defaults
            // set above stay.
            if (args == 9) {
                event_repeat = event_atoi(argv[7]);
                sleep_ms = event_atoi(argv[8]);
                login_repeat = event_atoi(argv[9]);
            }
            con_open();
            stress_mode = 1;
        }
    }
    con_set_title("netpoke");
    con_paint();
    con_write_highlight("Ostrane netpoke 2.0\n\n");

    sock_startup();
    // One modifiable copy of each text for the whole run, reconnects included.
    std::string event = argv[4];
    std::optional<std::string> payload;
    if (args >= 5)
        payload = argv[5];
    const bool sent =
        event_login_loop(argv[1], argv[2], argv[3], event, payload ? &*payload : nullptr, 0);
    sock_cleanup();
    con_wait_enter();
    con_close();
    return sent;
}

int netpoke_main(int argc, const char* const* argv)
{
    // The address, the port, the password and the event are all required.
    if (argc - 1 < 4) {
        con_usage_screen();
        return -1;
    }
    // A calling script must be able to tell a run that sent nothing.
    return event_run(argc, argv) ? 0 : 1;
}
