#!/usr/bin/env bash
# focus with no X display: one error line on stderr, nothing on stdout, exit 1. The display's
# name is quoted with each control character as '?', walked in the locale's code set: "utf8"
# in C.UTF-8, "latin1" in an ISO-8859-1 locale built for the test (skipped without localedef).
# Usage: focus_no_display_test.sh utf8|latin1 FOCUS
set -u
mode=$1
focus=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail=0
locale_env=()  # the locale focus runs in; this shell keeps its own
# check DISPLAY_OR_UNSET EXPECTED_STDERR
check() {
  if [ "$1" = unset ]; then
    env -u DISPLAY "${locale_env[@]}" timeout 10 "$focus" >"$tmp/out" 2>"$tmp/err" </dev/null
  else
    env DISPLAY="$1" "${locale_env[@]}" timeout 10 "$focus" >"$tmp/out" 2>"$tmp/err" </dev/null
  fi
  local code=$?
  [ "$code" -eq 1 ] || { echo "exit code $code, want 1"; fail=1; }
  [ ! -s "$tmp/out" ] || { echo "unexpected stdout:"; od -c "$tmp/out"; fail=1; }
  printf '%s' "$2" | cmp -s - "$tmp/err" ||
    { echo "stderr differs; want:"; printf '%s' "$2" | od -c; echo "got:"; od -c "$tmp/err"; fail=1; }
}

# No display number, so Xlib refuses the name without looking anything up.
hostile=$':\e]0;title\a\e[2J\xc2\x9b1m\xc2\x85\x01\x7f\t\n\r\x9b\xe6\x97\xa5\xc3\xab'
case $mode in
  utf8)
    locale_env=(LC_ALL=C.UTF-8)
    check unset $'Error: Cannot open X display \'\'\n'
    check ':x' $'Error: Cannot open X display \':x\'\n'
    # CSI and NEL in UTF-8 are one mark each; a stray 0x9B is no character and passes.
    check "$hostile" $'Error: Cannot open X display \':?]0;title??[2J?1m??????\x9b\xe6\x97\xa5\xc3\xab\'\n'
    ;;
  latin1)
    command -v localedef >/dev/null || { echo "SKIP: localedef is not installed"; exit 77; }
    localedef -i en_US -f ISO-8859-1 "$tmp/en_US.ISO-8859-1" >/dev/null 2>&1 ||
      { echo "SKIP: cannot build an ISO-8859-1 locale"; exit 77; }
    locale_env=(LOCPATH="$tmp" LC_ALL=en_US.ISO-8859-1)
    [ "$(env "${locale_env[@]}" locale charmap 2>/dev/null)" = ISO-8859-1 ] ||
      { echo "SKIP: the built locale is not in use"; exit 77; }
    # Every byte 0x80-0x9F alone is a C1 control; C2 is the letter Â.
    check "$hostile" $'Error: Cannot open X display \':?]0;title??[2J\xc2?1m\xc2???????\xe6?\xa5\xc3\xab\'\n'
    ;;
  *)
    echo "unknown mode $mode"
    exit 2
    ;;
esac
exit $fail
