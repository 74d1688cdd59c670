#!/usr/bin/env bash
# focus.exe under wine (no window manager, UseTakeFocus=N): two processes, three windows, none.
# Usage: focus_wine_test.sh FOCUS_EXE TESTWIN_EXE
set -u
focus=$1
testwin=$2

command -v wine >/dev/null || { echo "SKIP: wine is not installed"; exit 77; }
command -v xdotool >/dev/null || { echo "SKIP: xdotool is not installed"; exit 77; }
[ -n "${DISPLAY:-}" ] || { echo "SKIP: DISPLAY is not set; wine needs an X server for windows"; exit 77; }
export WINEDEBUG=-all

tmp=$(mktemp -d)
bg=()
cleanup() {
  local p
  for p in "${bg[@]}"; do kill -9 "$p" 2>/dev/null; done
  for p in "${bg[@]}"; do wait "$p" 2>/dev/null; done
  rm -rf "$tmp"
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; echo "--- focus output:"; tr -d '\r' <"$tmp/out"; exit 1; }

# The lines that count: wine's desktop process explorer.exe may take the foreground any time.
lines() { tr -d '\r' <"$tmp/out" | grep -v '^[0-9]*:[^|]*\\explorer\.exe | '; }
count() { lines | wc -l; }
last_line() { lines | tail -n 1; }

# Waits up to about SECONDS for more than N lines that count.
wait_more() {
  local n=$1 tenths=$(($2 * 10)) i
  for ((i = 0; i < tenths; i++)); do
    [ "$(count)" -gt "$n" ] && return 0
    sleep 0.1
  done
  return 1
}

start_helper() {  # start_helper FILE TITLE...
  local file=$1 i
  shift
  wine "$testwin" "$@" </dev/null >"$file" 2>&1 &
  bg+=($!)
  for i in $(seq 100); do
    grep -q ready "$file" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "helper $* did not start: $(cat "$file")"
}
helper_pid() { tr -d '\r' <"$1" | awk '$1 == "pid" { print $2; exit }'; }

# Raises and focuses the X window of TITLE; with "click", clicks into it as well.
focus_window() {
  local id
  id=$(xdotool search --name "^$1\$" 2>/dev/null | head -n 1)
  [ -n "$id" ] || return 1
  xdotool windowraise "$id" windowfocus "$id" >/dev/null 2>&1
  [ "${2:-}" != click ] || xdotool mousemove --window "$id" 100 40 click 1 >/dev/null 2>&1
}

# Switches to window TITLE until the last line is one for PID. Wine activates a new window
# itself, so its line may already be there.
switch_to() {  # switch_to TITLE PID
  local title=$1 pid=$2 try n
  for try in 1 2 3 4 5; do
    [[ $(last_line) == "$pid:"* ]] && return 0
    n=$(count)
    if [ "$try" -le 2 ]; then focus_window "$title"; else focus_window "$title" click; fi
    wait_more "$n" 2
  done
  [[ $(last_line) == "$pid:"* ]] || fail "no line for $title (pid $pid)"
}

wine "$focus" </dev/null >"$tmp/out" 2>&1 &
focus_pid=$!
bg+=($focus_pid)

# 1. A opens two windows; wine activates them itself.
start_helper "$tmp/a" A1 A2
a=$(helper_pid "$tmp/a")
switch_to A1 "$a"
# 2. A's second window: same process, nothing written. An explorer line in between spoils
# the step, so it is tried again.
quiet=0
for try in 1 2 3 4 5; do
  n=$(count)
  all=$(tr -d '\r' <"$tmp/out" | wc -l)
  focus_window A2
  sleep 0.5
  [ "$(count)" -eq "$n" ] || fail "a line for A's second window"
  if [ "$(tr -d '\r' <"$tmp/out" | wc -l)" -eq "$all" ]; then quiet=1; break; fi
  focus_window A1
  wait_more "$n" 1
done
[ "$quiet" = 1 ] || fail "A's second window never took the foreground quietly"
# 3. B opens one window.
start_helper "$tmp/b" B1
b=$(helper_pid "$tmp/b")
switch_to B1 "$b"
# 4. Back to A.
switch_to A1 "$a"
# 5. Close every window.
n=$(count)
for p in "${bg[@]}"; do
  [ "$p" = "$focus_pid" ] || kill -9 "$p" 2>/dev/null
done
wait_more "$n" 5 || fail "no line for the empty desktop"
sleep 0.3

kill -9 "$focus_pid"
wait "$focus_pid" 2>/dev/null

time_re='(Sun|Mon|Tue|Wed|Thu|Fri|Sat) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [ 0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-6][0-9] [0-9]{4}'
path_re='[A-Z]:\\.*\\focus_testwin\.exe'
expected=(
  "^$a:$path_re \\| $time_re\$"
  "^$b:$path_re \\| $time_re\$"
  "^$a:$path_re \\| $time_re\$"
  "^No foreground application \\| $time_re\$"
)
# Under load wine may pass through "no active window" while it moves the foreground from one
# process to another; such a moment is a true line of focus, but not one this script asked
# for, so only the final empty desktop is compared.
mapfile -t all_lines < <(lines)
got=()
for i in "${!all_lines[@]}"; do
  if [[ ${all_lines[$i]} == "No foreground application | "* ]] && [ "$i" -lt $((${#all_lines[@]} - 1)) ]; then
    continue
  fi
  got+=("${all_lines[$i]}")
done
[ "${#got[@]}" -eq "${#expected[@]}" ] || fail "${#got[@]} lines, want ${#expected[@]}"
for i in "${!expected[@]}"; do
  [[ ${got[$i]} =~ ${expected[$i]} ]] || fail "line $((i + 1)) does not match ${expected[$i]}"
done
tr -d '\r' <"$tmp/out"
echo "focus wine test passed"
