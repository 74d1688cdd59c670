#!/usr/bin/env bash
# Runs, as written and in order, from the checkout's root, every command of the README's "Use"
# section and every other picscribe and sqlite3 command of the README, after writing the sample
# images afresh into build/samples (needs the default build: build/bin/).
# A command is a line indented by four blanks, one whole command per line: in the section
# between the heading "## Use" and the next "## " heading every such line, elsewhere those that
# run build/bin/picscribe or sqlite3. The check fails when the README shows a command that is
# not run so: a line that starts, after any indentation, with "build/bin/" or "sqlite3 ", or an
# indented line that runs build/bin/picscribe or sqlite3, indented other than by four blanks.
# Each command runs under `bash -e -o pipefail` and fails the check when it exits non-zero, when
# its standard error has a line with the word "error" or warns of an unknown field name (other
# warnings are fine), when it changes anything outside build/ in a place it names, and when it
# writes nothing: to standard output,
# to the file named by a trailing "> FILE", or, for a command that runs sqlite3 on a database,
# into that database's table "pictures" (a table there at all, and for a load piped into
# sqlite3 more rows than before).
# The places a command names are the paths of its words (a word with a '/', the file of a
# "> FILE", the database of sqlite3), each cut before a wildcard or a name template ('*', '?',
# '['), which leaves the folder the names are made in, and the folder of each named file, where
# picscribe writes what it extracts beside an image. Only these are compared before and after
# the command: whatever else writes into the checkout meanwhile (another build, a clone in a
# subfolder, an editor's swap file) is not the command's doing. A write to a place no word
# names, such as a name template without a folder, is not seen.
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

# A line that runs picscribe or sqlite3 (an awk condition on `line`, the text after indentation).
runs='(index(line, "build/bin/picscribe") > 0 || line ~ /(^|[|;&][ \t]*)sqlite3[ \t]/)'
mapfile -t commands < <(awk '/^## /{in_use = ($0 == "## Use"); next}
  /^    [^ \t]/{line = substr($0, 5); if (in_use || '"$runs"') print line}' "$readme")
if ! awk '/^## /{in_use = ($0 == "## Use"); next} in_use && /^    [^ \t]/{found = 1} END{exit !found}' "$readme"; then
  echo "check-readme-use: $readme has no commands under \"## Use\"" >&2
  exit 1
fi
# Shown but not run: a command indented otherwise is silently left out of the list above.
mapfile -t stray < <(awk '/^    [^ \t]/{next}
  {line = $0; sub(/^[ \t]+/, "", line)}
  line ~ /^(build\/bin\/|sqlite3 )/ || ($0 ~ /^[ \t]/ && '"$runs"') {print}' "$readme")

rm -rf -- build/samples
build/bin/make_samples build/samples >/dev/null

work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
root=$PWD

failed=0
for line in "${stray[@]}"; do
  echo "check-readme-use: FAILED: the README shows a command not indented by four blanks, which is not run" >&2
  echo "  line: $line" >&2
  failed=1
done

# The rows of table "pictures" in a database, or nothing when it has no such table.
rows() { sqlite3 "$1" 'SELECT count(*) FROM pictures' 2>/dev/null || true; }

# Sets `deep` (folders and files compared with all they hold) and `shallow` (folders compared
# one level deep) to the places that command $1 names outside the build folders, as ./PATH.
# $2 and $3: the file of its "> FILE" and its database, which are words of it already.
places() {
  local command=${1//\$\{PWD\}/$root} word path cut place
  command=${command//\$PWD/$root}
  deep=()
  shallow=()
  local -a words
  mapfile -t words < <(printf '%s\n' "$command" | tr -s "|;&<>()'\"\` \t" '\n')
  for word in "${words[@]}"; do
    [[ $word == */* || ( -n $word && ( $word == "$2" || $word == "$3" ) ) ]] || continue
    cut=${word%%[*?[]*}
    if [ "$cut" != "$word" ]; then
      path=${cut%/*}
      [[ $cut == */* ]] || path=.
    else
      path=$word
    fi
    path=$(realpath -m -s -- "${path:-/}")
    case $path in
      "$root") place=. ;;
      "$root"/*) place=./${path#"$root"/} ;;
      *) continue ;;
    esac
    case $place/ in
      ./.git/* | ./build/* | ./build-*/*) continue ;;
    esac
    deep+=("$place")
    if [ "$cut" = "$word" ] && [ -f "$place" ]; then
      shallow+=("$(dirname -- "$place")")
    fi
  done
}

# One line per entry of the places: path, kind, size, modification and change times.
snapshot() {
  local skip=(\( -path ./.git -o -path ./build -o -path './build-*' \) -prune -o)
  local format='%p\t%y\t%s\t%T@\t%C@\n'
  {
    [ ${#deep[@]} -eq 0 ] || find "${deep[@]}" "${skip[@]}" -printf "$format" 2>/dev/null || true
    [ ${#shallow[@]} -eq 0 ] || find "${shallow[@]}" -maxdepth 1 "${skip[@]}" -printf "$format" 2>/dev/null || true
  } | LC_ALL=C sort -u
}

for command in "${commands[@]}"; do
  echo "\$ $command"
  target=""
  if [[ $command =~ \>[[:space:]]*([^[:space:]\>]+)[[:space:]]*$ ]]; then
    target=${BASH_REMATCH[1]}
    rm -f -- "$target"  # so that an earlier run's file cannot stand in for this one's
  fi
  database=""
  load=""
  if [[ $command =~ (^|[|;&][[:space:]]*)sqlite3([[:space:]]+-[^[:space:]]+)*[[:space:]]+([^[:space:]\'\"]+) ]]; then
    database=${BASH_REMATCH[3]}
    [[ $command =~ \|[[:space:]]*sqlite3[[:space:]] ]] && load=1
  fi
  before=$([ -z "$load" ] || rows "$database")
  places "$command" "$target" "$database"
  snapshot >"$work/before"
  sleep 0.05  # writes of the command then carry a later time stamp than the snapshot
  code=0
  timeout 120 bash -e -o pipefail -c "$command" </dev/null >"$work/out" 2>"$work/err" || code=$?
  snapshot >"$work/after"
  outside=$(LC_ALL=C comm -3 "$work/before" "$work/after" | sed 's/^\t//' | cut -f1 | LC_ALL=C sort -u)
  reasons=()
  [ "$code" -eq 0 ] || reasons+=("exit status $code")
  if grep -qiw error "$work/err"; then reasons+=("error on standard error"); fi
  if grep -q "Unknown field name" "$work/err"; then reasons+=("unknown field name"); fi
  if [ -n "$outside" ]; then reasons+=("changed files outside build/: $(echo $outside)"); fi
  if [ -n "$database" ]; then
    after=$(rows "$database")
    if [ -z "$after" ]; then
      reasons+=("$database has no table pictures")
    elif [ -n "$load" ] && [ "$after" -le "${before:-0}" ]; then
      reasons+=("the load added no row to pictures in $database (${before:-0} before, $after after)")
    fi
  elif [ -n "$target" ]; then
    [ -s "$target" ] || reasons+=("$target is empty")
  elif [ ! -s "$work/out" ]; then
    reasons+=("no output")
  fi
  if [ ${#reasons[@]} -gt 0 ]; then
    for reason in "${reasons[@]}"; do
      echo "check-readme-use: FAILED: $reason" >&2
    done
    echo "  command: $command" >&2
    sed 's/^/  stderr: /' "$work/err" >&2
    failed=1
  fi
done

if [ "$failed" -ne 0 ]; then
  exit 1
fi
echo "check-readme-use: all ${#commands[@]} commands of $readme ran"
