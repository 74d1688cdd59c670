#!/usr/bin/env bash
# Runs every command of the README's "Use" section as written, from the checkout's root, after
# writing the sample images afresh into build/samples (needs the default build: build/bin/).
# A command is a line indented by four blanks between the heading "## Use" and the next "## "
# heading, one whole command per line. The check fails when the section shows a command that is
# not run so: a line that starts, after any indentation, with "build/bin/", or an indented line
# that holds "build/bin/picscribe", indented other than by four blanks. Each command runs under
# `bash -e -o pipefail` and fails the check when it exits non-zero, when its standard error has a
# line with the word "error" or warns of an unknown field name (other warnings are fine), when it
# writes nothing (to standard output, or to the file named by a trailing "> FILE"), or when it
# changes anything outside build/ (other build folders are not looked at: other builds may be
# writing there).
# Usage: scripts/check-readme-use.sh [README]   (default: the checkout's README.md)
set -euo pipefail
readme=""
if [ $# -gt 0 ]; then
  readme=$(realpath -- "$1")
fi
cd "$(dirname "$0")/.."
readme=${readme:-README.md}
[ -f "$readme" ] || { echo "check-readme-use: $readme is missing" >&2; exit 1; }

for program in build/bin/picscribe build/bin/make_samples; do
  if [ ! -x "$program" ]; then
    echo "check-readme-use: $program is missing (cmake --build --preset default)" >&2
    exit 1
  fi
done

use_lines() { awk '/^## /{in_use = ($0 == "## Use"); next} in_use' "$readme"; }
mapfile -t commands < <(use_lines | awk '/^    [^ \t]/{sub(/^    /, ""); print}')
if [ ${#commands[@]} -eq 0 ]; then
  echo "check-readme-use: $readme has no commands under \"## Use\"" >&2
  exit 1
fi
# Shown but not run: a command indented otherwise is silently left out of the list above.
mapfile -t stray < <(use_lines | awk '/^    [^ \t]/{next}
  {line = $0; sub(/^[ \t]+/, "", line)}
  line ~ /^build\/bin\// || ($0 ~ /^[ \t]/ && index(line, "build/bin/picscribe") > 0) {print}')

rm -rf -- build/samples
build/bin/make_samples build/samples >/dev/null

work=$(mktemp -d)
mark=$(mktemp build/check-readme-use.XXXXXX)
trap 'rm -rf -- "$work" "$mark"' EXIT

failed=0
fail() {
  echo "check-readme-use: FAILED: $1" >&2
  echo "  command: $2" >&2
  sed 's/^/  stderr: /' "$work/err" >&2
  failed=1
}

for line in "${stray[@]}"; do
  echo "check-readme-use: FAILED: the Use section shows a command not indented by four blanks, which is not run" >&2
  echo "  line: $line" >&2
  failed=1
done

for command in "${commands[@]}"; do
  echo "\$ $command"
  target=""
  if [[ $command =~ \>[[:space:]]*([^[:space:]\>]+)[[:space:]]*$ ]]; then
    target=${BASH_REMATCH[1]}
    rm -f -- "$target"  # so that an earlier run's file cannot stand in for this one's
  fi
  touch "$mark"
  sleep 0.05  # writes of the command then carry a later time stamp than the mark
  code=0
  timeout 120 bash -e -o pipefail -c "$command" </dev/null >"$work/out" 2>"$work/err" || code=$?
  outside=$(find . \( -path ./.git -o -path ./build -o -path './build-*' \) -prune -o -cnewer "$mark" -print)
  if [ "$code" -ne 0 ]; then
    fail "exit status $code" "$command"
  elif grep -qiw error "$work/err"; then
    fail "error on standard error" "$command"
  elif grep -q "Unknown field name" "$work/err"; then
    fail "unknown field name" "$command"
  elif [ -n "$target" ] && [ ! -s "$target" ]; then
    fail "$target is empty" "$command"
  elif [ -z "$target" ] && [ ! -s "$work/out" ]; then
    fail "no output" "$command"
  elif [ -n "$outside" ]; then
    fail "changed files outside build/: $(echo $outside)" "$command"
  fi
done

if [ "$failed" -ne 0 ]; then
  exit 1
fi
echo "check-readme-use: all ${#commands[@]} commands of the Use section of $readme ran"
