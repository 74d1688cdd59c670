// The top of the event client: entry, mode word, settings block and the login loop.
#pragma once

#include <string>

extern int event_repeat;  // events per login
extern int sleep_ms;      // pause after each counted event and each logout
extern int login_repeat;  // login cycles
extern int stress_mode;   // 1 in "stresstest": counted lines, no reconnects

// Decimal text as the C runtime reads it (blanks, sign, digits), saturated to int.
int event_atoi(const char* text);

// One whole run with the process's arguments (argv[0] is the program); true when every event
// was sent.
bool event_run(int argc, const char* const* argv);

// Connect, log in, send the events, log out; after a failed send start over, at most six times
// in all. The event and payload texts keep what the protocol rewrote in them. True when every
// event of the last attempt was sent; false after a failed connect, a refused login or giving up.
bool event_login_loop(const char* address, const char* port, const char* password,
                      std::string& event, std::string* payload, int retry);

// The program: the usage screen (-1) with fewer than four arguments, else a run: 0 when every
// event was sent, 1 when one was not.
int netpoke_main(int argc, const char* const* argv);
