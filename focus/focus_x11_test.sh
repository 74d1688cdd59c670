#!/usr/bin/env bash
# focus under Xvfb: two processes, three windows, then none; with evilwm ("wm": the EWMH
# active window) or without a window manager ("nowm": the input focus). "noxres" is "wm" on a
# server without X-Resource: pids come from _NET_WM_PID, and B's is ignored because it names
# another host. "ctlname" is "nowm" in a UTF-8 locale with the helper copied to a file name that
# holds line feeds, a forged report, escape sequences and C1 controls (CSI and NEL in UTF-8):
# each change must still give one line, with each control character as one '?'.
# Usage: focus_x11_test.sh wm|nowm|noxres|ctlname FOCUS TESTWIN
set -u
mode=$1
focus=$2
testwin=$3

for tool in Xvfb evilwm xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

tmp=$(mktemp -d)
bg=()
cleanup() {
  local p
  for p in "${bg[@]}"; do kill "$p" 2>/dev/null; done
  for p in "${bg[@]}"; do wait "$p" 2>/dev/null; done
  rm -rf "$tmp"
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; echo "--- focus output:"; cat "$tmp/out"; exit 1; }

# Waits up to about 5 s until FILE has at least N lines.
wait_lines() {
  local file=$1 n=$2 i
  for i in $(seq 50); do
    [ "$(wc -l <"$file" 2>/dev/null || echo 0)" -ge "$n" ] && return 0
    sleep 0.1
  done
  return 1
}

# Shown as the helper's path: the file's path with each control character as '?'.
helper=$(realpath "$testwin")
focus_env=()
if [ "$mode" = ctlname ]; then
  mode=nowm
  name=$'x\n4242:forged | Mon Jan  1 00:00:00 2024\n\t\e[2J\x7f\x01\xc2\x9b1m\xc2\x85\xc3\xab.exe'
  cp "$testwin" "$tmp/$name" || { echo "FAIL: cannot copy the helper"; exit 1; }
  testwin="$tmp/$name"
  helper="$(realpath "$tmp")/x?4242:forged | Mon Jan  1 00:00:00 2024???[2J???1m?"$'\xc3\xab.exe'
  focus_env=(LC_ALL=C.UTF-8)
fi

xvfb_options=()
b_options=()
if [ "$mode" = noxres ]; then
  xvfb_options=(-extension X-Resource)
  mode=wm
  b_options=(--remote)
  b_line='^0:Could not open process'
fi
mkfifo "$tmp/xfd"
Xvfb -displayfd 3 -nolisten tcp -screen 0 800x600x24 "${xvfb_options[@]}" 3>"$tmp/xfd" </dev/null >/dev/null 2>&1 &
bg+=($!)
read -r -t 20 display <"$tmp/xfd" || { echo "SKIP: Xvfb did not start"; exit 77; }
export DISPLAY=":$display"

if [ "$mode" = wm ]; then
  evilwm -fn fixed </dev/null >"$tmp/wm.log" 2>&1 &
  bg+=($!)
  "$testwin" --wait-wm || fail "evilwm did not come up: $(cat "$tmp/wm.log")"
fi

# focus writes to a pipe, as in "focus | tee log".
mkfifo "$tmp/pipe"
cat "$tmp/pipe" >"$tmp/out" &
cat_pid=$!
bg+=($cat_pid)
env "${focus_env[@]}" "$focus" >"$tmp/pipe" </dev/null &
focus_pid=$!
bg+=($focus_pid)

hold() { sleep 0.35; }  # more than three samples
window_id() { awk -v t="$2" '$1 == t { print $2 }' "$1"; }
activate() {
  if [ "$mode" = wm ]; then
    timeout 5 xdotool windowactivate --sync "$1" >/dev/null 2>&1 || fail "cannot activate $1"
  else
    timeout 5 xdotool windowfocus --sync "$1" >/dev/null 2>&1 || fail "cannot focus $1"
  fi
}

hold
[ ! -s "$tmp/out" ] || fail "output before any window"

if [ "$mode" = wm ]; then
  # 1. A maps two windows.
  "$testwin" --net-wm-pid A1 A2 >"$tmp/a" </dev/null &
  bg+=($!)
  wait_lines "$tmp/a" 3 || fail "helper A did not start"
  activate "$(window_id "$tmp/a" A1)"
  wait_lines "$tmp/out" 1 || fail "no line for A"
  hold
  # 2. A's second window: same process, no line.
  activate "$(window_id "$tmp/a" A2)"
  hold
  [ "$(wc -l <"$tmp/out")" -eq 1 ] || fail "a line for A's second window"
  # 3. B, without _NET_WM_PID.
  "$testwin" "${b_options[@]}" B1 >"$tmp/b" </dev/null &
  b_pid=$!
  bg+=($b_pid)
  wait_lines "$tmp/b" 2 || fail "helper B did not start"
  activate "$(window_id "$tmp/b" B1)"
  wait_lines "$tmp/out" 2 || fail "no line for B"
  hold
  # 4. Back to A.
  activate "$(window_id "$tmp/a" A1)"
  wait_lines "$tmp/out" 3 || fail "no line for A again"
  hold
  # 5. Close every window.
  kill "$b_pid"
  wait "$b_pid" 2>/dev/null
  hold
  a_pid=$(awk '$1 == "pid" { print $2 }' "$tmp/a")
  kill "$a_pid"
  wait_lines "$tmp/out" 4 || fail "no line for the empty desktop"
  hold

else
  # Without a window manager, focus reverts to the root when the focused window goes.
  "$testwin" A1 >"$tmp/a" </dev/null &
  a_pid=$!
  bg+=($a_pid)
  wait_lines "$tmp/a" 2 || fail "helper A did not start"
  hold
  [ ! -s "$tmp/out" ] || fail "a line before any window had the focus"
  activate "$(window_id "$tmp/a" A1)"
  wait_lines "$tmp/out" 1 || fail "no line for A"
  hold
  "$testwin" B1 >"$tmp/b" </dev/null &
  b_pid=$!
  bg+=($b_pid)
  wait_lines "$tmp/b" 2 || fail "helper B did not start"
  activate "$(window_id "$tmp/b" B1)"
  wait_lines "$tmp/out" 2 || fail "no line for B"
  hold
  kill "$b_pid"
  wait "$b_pid" 2>/dev/null
  wait_lines "$tmp/out" 3 || fail "no line when the focused window went"
  hold
  activate "$(window_id "$tmp/a" A1)"
  wait_lines "$tmp/out" 4 || fail "no line for A again"
  hold
fi

kill -TERM "$focus_pid"
wait "$focus_pid" 2>/dev/null
wait "$cat_pid"  # the reader ends once the pipe is closed

helper=$(printf '%s' "$helper" | sed 's/[][\\.*^$|+?(){}]/\\&/g')
time_re='(Sun|Mon|Tue|Wed|Thu|Fri|Sat) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [ 1-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-6][0-9] [0-9]{4}'
expected=(
  "^$a_pid:$helper \\| $time_re\$"
  "${b_line:-^$b_pid:$helper} \\| $time_re\$"
  "^$a_pid:$helper \\| $time_re\$"
  "^No foreground application \\| $time_re\$"
)
if [ "$mode" = nowm ]; then
  expected=("${expected[0]}" "${expected[1]}" "${expected[3]}" "${expected[2]}")
fi
! grep -q '^4242:' "$tmp/out" || fail "a forged line"
mapfile -t got <"$tmp/out"
[ "${#got[@]}" -eq "${#expected[@]}" ] || fail "${#got[@]} lines, want ${#expected[@]}"
for i in "${!expected[@]}"; do
  [[ ${got[$i]} =~ ${expected[$i]} ]] || fail "line $((i + 1)) does not match ${expected[$i]}"
done
cat "$tmp/out"
echo "focus X11 test passed"
