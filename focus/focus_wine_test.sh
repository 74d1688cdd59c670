#!/usr/bin/env bash
# focus.exe under wine (no window manager, UseTakeFocus=N): two processes, three windows, none.
# Modes:
#   plain    the helpers run from the build folder; focus writes to a file.
#   names    helper A runs from C:\日本\, B from C:\tëst\; focus writes to a file, in the code
#            page the helper reports, with '?' for what that page lacks.
#   console  as "names", but focus writes to a console (a pseudo-terminal), in wide text.
#   ctlname  as "console", but B runs from C:\t<CSI>st<NEL>\ (U+009B, U+0085), which must show
#            as C:\t?st?\ and never reach the terminal.
# Usage: focus_wine_test.sh plain|names|console|ctlname FOCUS_EXE TESTWIN_EXE
set -u
mode=$1
dir_b=tëst
shown_b='C:\tëst\focus_testwin.exe'
if [ "$mode" = ctlname ]; then
  mode=console
  dir_b=$'t\xc2\x9bst\xc2\x85'
  shown_b='C:\t?st?\focus_testwin.exe'
fi
focus=$2
testwin=$3

command -v wine >/dev/null || { echo "SKIP: wine is not installed"; exit 77; }
command -v xdotool >/dev/null || { echo "SKIP: xdotool is not installed"; exit 77; }
[ -n "${DISPLAY:-}" ] || { echo "SKIP: DISPLAY is not set; wine needs an X server for windows"; exit 77; }
if [ "$mode" = console ]; then
  command -v script >/dev/null || { echo "SKIP: script (util-linux) is not installed"; exit 77; }
fi
export WINEDEBUG=-all
# wine opens a file whose Unix name is not ASCII only under a UTF-8 locale.
[ "$mode" = plain ] || export LC_ALL=C.UTF-8

tmp=$(mktemp -d)
bg=()
copies=()
# Every process below this one (script, sh, wine) by its id.
descendants() {
  local child
  for child in $(ps -o pid= --ppid "$1" 2>/dev/null); do
    descendants "$child"
    echo "$child"
  done
}
cleanup() {
  local p
  for p in "${bg[@]}"; do
    for c in $(descendants "$p"); do kill -9 "$c" 2>/dev/null; done
    kill -9 "$p" 2>/dev/null
  done
  for p in "${bg[@]}"; do wait "$p" 2>/dev/null; done
  for p in "${copies[@]}"; do rm -f "$p" && rmdir "$(dirname "$p")" 2>/dev/null; done
  rm -rf "$tmp"
}
trap cleanup EXIT

# Console output carries the terminal's cursor switches around each write.
raw_out() { sed 's/\x1b\[[0-9;?]*[A-Za-z]//g' <"$tmp/out" | tr -d '\r'; }
fail() { echo "FAIL: $*"; echo "--- focus output:"; raw_out; exit 1; }

# The lines that count: wine's desktop process explorer.exe may take the foreground any time.
lines() { raw_out | grep -av '^[0-9]*:[^|]*\\explorer\.exe | '; }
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

start_helper() {  # start_helper FILE EXE TITLE...
  local file=$1 exe=$2 i
  shift 2
  wine "$exe" "$@" </dev/null >"$file" 2>&1 &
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

# The helpers' programs; "names" and "console" copy them into the prefix's drive C.
exe_a=$testwin
exe_b=$testwin
if [ "$mode" != plain ]; then
  drive_c="${WINEPREFIX:-$HOME/.wine}/drive_c"
  [ -d "$drive_c" ] || wine wineboot </dev/null >/dev/null 2>&1
  [ -d "$drive_c" ] || fail "no drive C in the wine prefix"
  for dir in 日本 "$dir_b"; do
    mkdir -p "$drive_c/$dir" || fail "cannot make C:\\$dir"
    cp "$testwin" "$drive_c/$dir/focus_testwin.exe" || fail "cannot copy the helper to C:\\$dir"
    copies+=("$drive_c/$dir/focus_testwin.exe")
  done
  exe_a="$drive_c/日本/focus_testwin.exe"
  exe_b="$drive_c/$dir_b/focus_testwin.exe"
fi

if [ "$mode" = console ]; then
  script -qfec "wine '$focus'" /dev/null </dev/null >"$tmp/out" 2>&1 &
else
  wine "$focus" </dev/null >"$tmp/out" 2>&1 &
fi
focus_pid=$!
bg+=($focus_pid)

# 1. A opens two windows; wine activates them itself.
start_helper "$tmp/a" "$exe_a" A1 A2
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
start_helper "$tmp/b" "$exe_b" B1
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

for c in $(descendants "$focus_pid"); do kill -9 "$c" 2>/dev/null; done
kill -9 "$focus_pid" 2>/dev/null
wait "$focus_pid" 2>/dev/null

# TEXT in code page CP, one character at a time: '?' for a character the page lacks.
encode() {
  local cp=$1 text=$2 i char bytes charset=CP$1
  [ "$cp" = 65001 ] && charset=UTF-8
  for ((i = 0; i < ${#text}; i++)); do
    char=${text:i:1}
    if bytes=$(printf '%s' "$char" | iconv -f UTF-8 -t "$charset" 2>/dev/null); then
      printf '%s' "$bytes"
    else
      printf '?'
    fi
  done
}
case $mode in
  plain)
    path_a_re='[A-Z]:\\.*\\focus_testwin\.exe'
    path_b_re=$path_a_re
    ;;
  *)
    # A redirected line is written in the helper's code page; a console takes wide text, which
    # wine shows in UTF-8.
    cp=65001
    [ "$mode" = console ] || cp=$(tr -d '\r' <"$tmp/a" | awk '$1 == "cp" { print $2; exit }')
    [ -n "$cp" ] || fail "the helper did not tell its code page"
    path_a=$(encode "$cp" 'C:\日本\focus_testwin.exe')
    path_b=$(encode "$cp" "$shown_b")
    export LC_ALL=C  # from here on the lines are compared byte by byte
    path_a_re=$(printf '%s' "$path_a" | sed 's/[][\\.*^$|+?(){}]/\\&/g')
    path_b_re=$(printf '%s' "$path_b" | sed 's/[][\\.*^$|+?(){}]/\\&/g')
    ;;
esac

time_re='(Sun|Mon|Tue|Wed|Thu|Fri|Sat) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [ 0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-6][0-9] [0-9]{4}'
expected=(
  "^$a:$path_a_re \\| $time_re\$"
  "^$b:$path_b_re \\| $time_re\$"
  "^$a:$path_a_re \\| $time_re\$"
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
raw_out
echo "focus wine test ($1) passed"
