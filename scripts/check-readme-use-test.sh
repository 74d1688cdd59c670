#!/usr/bin/env bash
# The README's Use check passes on the README and fails on copies that break it the ways a
# newcomer would meet: a misspelt field name (picscribe only warns), in the Use section or
# outside it, a command indented by three or five blanks (which the check would otherwise leave
# out), and a load into sqlite3 that adds no row (picscribe exits with 0 after a file it cannot
# read, so sqlite3 -bail does not stop it). In a checkout of its own, while another program
# writes into that checkout the whole time (an editor's swap file, a clone in a subfolder), the
# check passes, and a command that writes outside build/ still fails it.
# Usage: scripts/check-readme-use-test.sh   (needs the default build: build/bin/)
set -euo pipefail
cd "$(dirname "$0")/.."

work=$(mktemp -d)
writer=""
trap '[ -z "$writer" ] || kill "$writer" 2>/dev/null; rm -rf -- "$work"' EXIT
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
# checked_elsewhere NAME README: runs the check on README in a checkout of its own (the script,
# links to the built programs and the test data), while a writer of its own writes into that
# checkout's root and a subfolder; the check's output is in $work/NAME.out, its status in `code`.
checked_elsewhere() {
  local co=$work/$1
  mkdir -p "$co/scripts" "$co/build/bin"
  cp scripts/check-readme-use.sh "$co/scripts/"
  cp "$2" "$co/README.md"
  ln -s "$PWD/build/bin/picscribe" "$PWD/build/bin/make_samples" "$co/build/bin/"
  ln -s "$PWD/testdata" "$co/testdata"
  (
    while :; do
      date +%s%N >"$co/.README.md.swp"
      mkdir -p "$co/clone/.git"
      date +%s%N >"$co/clone/.git/index"
      sleep 0.02
    done
  ) &
  writer=$!
  code=0
  bash "$co/scripts/check-readme-use.sh" >"$work/$1.out" 2>&1 || code=$?
  kill "$writer"
  wait "$writer" 2>/dev/null || true
  writer=""
  # Created is enough: a kill between the truncation and the write of `>` leaves it empty.
  if [ ! -e "$co/clone/.git/index" ]; then
    echo "check-readme-use-test: $1: the writer wrote nothing" >&2
    status=1
  fi
}

cases=$((cases + 1))
checked_elsewhere unrelated-writes README.md
if [ "$code" -ne 0 ]; then
  echo "check-readme-use-test: unrelated-writes: files another program wrote failed the check" >&2
  cat "$work/unrelated-writes.out" >&2
  status=1
fi

cases=$((cases + 1))
sed 's|mkdir -p build/thumbs && build/bin/picscribe /t "$PWD/build/thumbs/|mkdir -p thumbs \&\& build/bin/picscribe /t "$PWD/thumbs/|' \
  README.md >"$work/thumbs-outside.md"
if cmp -s README.md "$work/thumbs-outside.md"; then
  echo "check-readme-use-test: thumbs-outside: the README no longer holds the line this case changes" >&2
  status=1
else
  checked_elsewhere thumbs-outside "$work/thumbs-outside.md"
  if [ "$code" -eq 0 ] || ! grep -q 'FAILED: changed files outside build/: ./thumbs' "$work/thumbs-outside.out" ||
    grep -q 'README.md.swp\|clone' "$work/thumbs-outside.out"; then
    echo "check-readme-use-test: thumbs-outside: the check did not fail on ./thumbs alone" >&2
    cat "$work/thumbs-outside.out" >&2
    status=1
  fi
fi

[ "$status" -ne 0 ] || echo "check-readme-use-test: $cases cases as expected, README.md passes"
exit $status
