#!/usr/bin/env bash
# songdrop.exe under wine against the stand-in player: output, exit code and the player's log.
# Usage: songdrop_wine_test.sh CASE SONGDROP_EXE STANDIN_EXE
set -u
case_name=$1
songdrop=$2
standin=$3

command -v wine >/dev/null || { echo "SKIP: wine is not installed"; exit 77; }
[ -n "${DISPLAY:-}" ] || { echo "SKIP: DISPLAY is not set; wine needs an X server for windows"; exit 77; }
export WINEDEBUG=-all

tmp=$(mktemp -d)
standin_pid=""
notepad=0
cleanup() {
  if [ -n "$standin_pid" ]; then
    kill -9 "$standin_pid" 2>/dev/null
    wait "$standin_pid" 2>/dev/null
  fi
  [ "$notepad" = 0 ] || wine "$standin" --close Notepad </dev/null >/dev/null 2>&1
  rm -rf "$tmp"
}
trap cleanup EXIT

fail() {
  echo "FAIL ($case_name): $*"
  echo "--- songdrop output:"; cat "$tmp/out" 2>/dev/null
  echo "--- player log:"; cat "$tmp/log" 2>/dev/null
  exit 1
}

start_standin() {
  wine "$standin" "Z:$tmp/log" "$@" </dev/null >"$tmp/ready" 2>&1 &
  standin_pid=$!
  local i
  for i in $(seq 100); do
    grep -q ready "$tmp/ready" 2>/dev/null && return 0
    kill -0 "$standin_pid" 2>/dev/null || break
    sleep 0.1
  done
  fail "the stand-in player did not come up: $(cat "$tmp/ready")"
}

stop_standin() {
  wine "$standin" --close "Winamp v1.x" </dev/null >"$tmp/close" 2>&1 ||
    fail "cannot close the stand-in: $(cat "$tmp/close")"
  local i
  for i in $(seq 50); do
    kill -0 "$standin_pid" 2>/dev/null || break
    sleep 0.1
  done
  wait "$standin_pid" 2>/dev/null
  standin_pid=""
}

# Runs songdrop.exe; its console output arrives with CR LF line ends.
run_songdrop() {
  wine "$songdrop" "$@" </dev/null >"$tmp/out.raw" 2>"$tmp/err"
  code=$?
  tr -d '\r' <"$tmp/out.raw" | sed 's/^Usage: .*songdrop\(\.exe\)\? \[/Usage: PROGRAM [/' >"$tmp/out"
}

expect() {  # expect CODE OUTPUT LOG
  [ "$code" -eq "$1" ] || fail "exit code $code, want $1"
  printf '%s' "$2" | cmp -s - "$tmp/out" || fail "output differs; want:
$2"
  [ $# -lt 3 ] || printf '%s' "$3" | cmp -s - "$tmp/log" || fail "player log differs; want:
$3"
}

file='C:\music\new song.mp3'
first=$'* songdrop.exe!!\n'
usage=$'Usage: PROGRAM [-abe | --help ] file\n-a\tEnqueue song immediately after currently playing song\n-b\tEnqueue song before currently playing song\n-e\tEnqueue song at the end of playlist\n\nNOTE: WINAMP MUST BE ON\n'
position=$'\t(currentPositionInCurrentSong is 5000)\n'
read_three=$'user 0 105\nuser 0 124\nuser 0 211\nuser 1 211\nuser 2 211\n'
unchanged=$'final entry 0 a.mp3\nfinal entry 1 b.mp3\nfinal entry 2 c.mp3\nfinal current 1\nfinal position 5000\nfinal playing 0\n'
three=(--current 1 --position 5000 a.mp3 b.mp3 c.mp3)
# The player keeps 259 characters of a path and drops a longer one.
longest='C:\music\'$(printf 'n%.0s' $(seq 250))
long=${longest}n
refused='Error: The player did not take '"$long"$', playlist left unchanged\n'
# Emptying the playlist reset the current entry and the position; nothing set them again.
put_back=$'final entry 0 a.mp3\nfinal entry 1 b.mp3\nfinal entry 2 c.mp3\nfinal current 0\nfinal position 0\nfinal playing 0\n'

case $case_name in
  empty_after | empty_before | empty_end)
    mode=-${case_name#empty_}
    mode=${mode:0:2}
    start_standin --position 1234
    run_songdrop "$mode" "$file"
    stop_standin
    expect 0 "$first"$'\t(currentPositionInCurrentSong is 1234)\n' \
      $'user 0 105\nuser 0 124\ncopydata 0 100 22 '"$file"$'\nuser 0 124\nuser 0 121\ncommand 40045 0\n'$'final entry 0 '"$file"$'\nfinal current 0\nfinal position 1234\nfinal playing 1\n'
    ;;
  three_after)
    start_standin "${three[@]}"
    run_songdrop -a "$file"
    stop_standin
    expect 0 "$first$position"$'\t(Current track is 1)\n' \
      "$read_three"$'user 0 125\nuser 0 101\ncopydata 0 100 6 a.mp3\ncopydata 0 100 6 b.mp3\ncopydata 0 100 22 '"$file"$'\nuser 0 124\ncopydata 0 100 6 c.mp3\nuser 1 121\ncommand 40045 0\nuser 5000 106\n'$'final entry 0 a.mp3\nfinal entry 1 b.mp3\nfinal entry 2 '"$file"$'\nfinal entry 3 c.mp3\nfinal current 1\nfinal position 5000\nfinal playing 1\n'
    ;;
  three_before)
    start_standin "${three[@]}"
    run_songdrop -b "$file"
    stop_standin
    expect 0 "$first$position"$'\t(Current track is 1)\n' \
      "$read_three"$'user 0 125\nuser 0 101\ncopydata 0 100 6 a.mp3\ncopydata 0 100 22 '"$file"$'\nuser 0 124\ncopydata 0 100 6 b.mp3\ncopydata 0 100 6 c.mp3\nuser 1 121\ncommand 40045 0\n'$'final entry 0 a.mp3\nfinal entry 1 '"$file"$'\nfinal entry 2 b.mp3\nfinal entry 3 c.mp3\nfinal current 1\nfinal position 0\nfinal playing 1\n'
    ;;
  three_end)
    start_standin "${three[@]}"
    run_songdrop -e "$file"
    stop_standin
    expect 0 "$first$position" \
      $'user 0 105\nuser 0 124\ncopydata 0 100 22 '"$file"$'\nuser 0 124\nuser 3 121\ncommand 40045 0\n'$'final entry 0 a.mp3\nfinal entry 1 b.mp3\nfinal entry 2 c.mp3\nfinal entry 3 '"$file"$'\nfinal current 3\nfinal position 5000\nfinal playing 1\n'
    ;;
  refused_end)
    start_standin "${three[@]}"
    run_songdrop -e "$long"
    stop_standin
    expect 1 "$first$position$refused" \
      $'user 0 105\nuser 0 124\ncopydata 0 100 261 '"$long"$'\nuser 0 124\n'"$unchanged"
    ;;
  refused_after)
    start_standin "${three[@]}"
    run_songdrop -a "$long"
    stop_standin
    expect 1 "$first$position"$'\t(Current track is 1)\n'"$refused" \
      "$read_three"$'user 0 125\nuser 0 101\ncopydata 0 100 6 a.mp3\ncopydata 0 100 6 b.mp3\ncopydata 0 100 261 '"$long"$'\nuser 0 124\ncopydata 0 100 6 c.mp3\n'"$put_back"
    ;;
  refused_before)
    start_standin "${three[@]}"
    run_songdrop -b "$long"
    stop_standin
    expect 1 "$first$position"$'\t(Current track is 1)\n'"$refused" \
      "$read_three"$'user 0 125\nuser 0 101\ncopydata 0 100 6 a.mp3\ncopydata 0 100 261 '"$long"$'\nuser 0 124\ncopydata 0 100 6 b.mp3\ncopydata 0 100 6 c.mp3\n'"$put_back"
    ;;
  longest_end)
    start_standin "${three[@]}"
    run_songdrop -e "$longest"
    stop_standin
    expect 0 "$first$position" \
      $'user 0 105\nuser 0 124\ncopydata 0 100 260 '"$longest"$'\nuser 0 124\nuser 3 121\ncommand 40045 0\n'$'final entry 0 a.mp3\nfinal entry 1 b.mp3\nfinal entry 2 c.mp3\nfinal entry 3 '"$longest"$'\nfinal current 3\nfinal position 5000\nfinal playing 1\n'
    ;;
  read_fails)
    start_standin --bogus 1 "${three[@]}"
    run_songdrop -b "$file"
    stop_standin
    expect 1 "$first$position"$'Error: Cannot read playlist entry 1 from the player, playlist left unchanged\n' \
      $'user 0 105\nuser 0 124\nuser 0 211\nuser 1 211\n'"$unchanged"
    ;;
  no_nul)
    start_standin --no-nul 2 "${three[@]}"
    run_songdrop -a "$file"
    stop_standin
    expect 1 "$first$position"$'Error: Playlist entry 2 is longer than 259 characters, playlist left unchanged\n' \
      "$read_three${unchanged/final entry 2 c.mp3/final entry 2 $(printf 'x%.0s' $(seq 300))}"
    ;;
  current_low | current_high)
    [ "$case_name" = current_low ] && current=-1 || current=3
    start_standin --current "$current" --position 5000 a.mp3 b.mp3 c.mp3
    run_songdrop -a "$file"
    stop_standin
    expect 1 "$first$position"$'\t(Current track is '"$current"$')\nError: Current track '"$current"$' is outside the playlist of 3 entries, playlist left unchanged\n' \
      "$read_three"$'user 0 125\n'"${unchanged/final current 1/final current $current}"
    ;;
  refused_controls | unknown_controls)
    # Control characters reach songdrop from a UTF-8 command line as UTF-16, then in the ANSI
    # code page: U+0081 there is the byte 0x81, a C1 control in Windows 1252.
    start_standin "${three[@]}"
    acp=$(tr -d '\r' <"$tmp/ready" | awk '$1 == "acp" { print $2; exit }')
    if [ "$acp" != 1252 ]; then
      stop_standin
      echo "SKIP: the ANSI code page is ${acp:-unknown}, not 1252"
      exit 77
    fi
    controls=$'\e[2J\xc2\x81\x01\x7f\t\xc3\xab'
    shown=$'?[2J???\t\xeb'     # as songdrop writes it
    given=$'\e[2J\x81\x01\x7f\t\xeb'  # as the player gets it
    if [ "$case_name" = unknown_controls ]; then
      LC_ALL=C.UTF-8 run_songdrop "-$controls" "$file"
      stop_standin
      expect 1 "$first"'Unknown option: -'"$shown"$'\n'"$usage" "$unchanged"
    else
      long_head='C:\music\'$(printf 'n%.0s' $(seq 250))
      LC_ALL=C.UTF-8 run_songdrop -e "$long_head$controls"
      stop_standin
      expect 1 "$first$position"'Error: The player did not take '"$long_head$shown"$', playlist left unchanged\n' \
        $'user 0 105\nuser 0 124\ncopydata 0 100 269 '"$long_head$given"$'\nuser 0 124\n'"$unchanged"
    fi
    ;;
  usage)
    start_standin "${three[@]}"
    run_songdrop --help "$file"
    stop_standin
    expect 1 "$first$usage" "$unchanged"
    ;;
  unknown_option)
    start_standin "${three[@]}"
    run_songdrop -A "$file"
    stop_standin
    expect 1 "$first"$'Unknown option: -A\n'"$usage" "$unchanged"
    ;;
  no_player)
    notepad=1
    run_songdrop -a "$file"
    expect 1 "$first"
    wine "$standin" --close Notepad </dev/null >"$tmp/close" 2>&1 ||
      fail "the fallback did not open: $(cat "$tmp/close")"
    notepad=0
    ;;
  *)
    echo "unknown case $case_name"
    exit 2
    ;;
esac
echo "songdrop wine case $case_name passed"
