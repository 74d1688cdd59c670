#!/usr/bin/env bash
# The README's Use check passes on the README and fails on copies that break it the ways a
# newcomer would meet: a misspelt field name (picscribe only warns), in the Use section or
# outside it, a command indented by three or five blanks (which the check would otherwise leave
# out), and a load into sqlite3 that adds no row (picscribe exits with 0 after a file it cannot
# read, so sqlite3 -bail does not stop it).
# Usage: scripts/check-readme-use-test.sh   (needs the default build: build/bin/)
set -euo pipefail
cd "$(dirname "$0")/.."

work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
status=0

bash scripts/check-readme-use.sh README.md >"$work/out" 2>&1 || {
  echo "check-readme-use-test: the check fails on README.md itself" >&2
  cat "$work/out" >&2
  exit 1
}

cases=0
# refused NAME SED-EXPRESSION TEXT: the README changed by the expression fails the check with TEXT.
refused() {
  cases=$((cases + 1))
  sed "$2" README.md >"$work/$1.md"
  if cmp -s README.md "$work/$1.md"; then
    echo "check-readme-use-test: $1: the README no longer holds the line this case changes" >&2
    status=1
  elif bash scripts/check-readme-use.sh "$work/$1.md" >"$work/out" 2>&1; then
    echo "check-readme-use-test: $1: the check passed" >&2
    status=1
  elif ! grep -qF -- "$3" "$work/out"; then
    echo "check-readme-use-test: $1: the check failed without saying \"$3\"" >&2
    cat "$work/out" >&2
    status=1
  fi
}

refused misspelt 's|/f file-name,date-taken,make,model,|/f file-name,date-taken,make,modle,|' \
  'FAILED: unknown field name'
refused three-blanks 's|^    build/bin/picscribe /l n$|   build/bin/picscribe /l n|' 'not indented by four blanks'
refused five-blanks 's|^    mkdir -p build/thumbs|     mkdir -p build/thumbs|' 'not indented by four blanks'
refused sqlite3-three-blanks 's|^    sqlite3 build/pics.db|   sqlite3 build/pics.db|' 'not indented by four blanks'
refused misspelt-outside-use 's|model,date-taken build/samples/\*\.jpg |modle,date-taken build/samples/*.jpg |' \
  'FAILED: unknown field name'
refused no-rows 's|build/samples/\*\.jpg |*.jpg |' 'FAILED: the load added no row to pictures in build/pics.db'
[ "$status" -ne 0 ] || echo "check-readme-use-test: $cases broken READMEs refused, README.md passes"
exit $status
