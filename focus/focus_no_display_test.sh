#!/usr/bin/env bash
# focus with no X display: one error line on stderr, nothing on stdout, exit 1.
# Usage: focus_no_display_test.sh FOCUS
set -u
focus=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

env -u DISPLAY timeout 10 "$focus" >"$tmp/out" 2>"$tmp/err" </dev/null
code=$?
fail=0
[ "$code" -eq 1 ] || { echo "exit code $code, want 1"; fail=1; }
[ ! -s "$tmp/out" ] || { echo "unexpected stdout:"; cat "$tmp/out"; fail=1; }
printf "Error: Cannot open X display ''\n" | cmp -s - "$tmp/err" ||
  { echo "unexpected stderr:"; cat "$tmp/err"; fail=1; }
exit $fail
