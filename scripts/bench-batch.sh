#!/usr/bin/env bash
# Batch benchmark (not a test): copies the sample images (testdata/images) into a temporary tree
# of at least N image files (default 5000), lists it with `picscribe /r /o a` and `/r /o l` into
# /dev/null and reports files per second and peak memory. Where exiv2 is installed, `exiv2 -pa` reads the same
# files in the same run and the throughput ratio is printed. Peak memory is also taken on a tenth
# of the tree, to show whether it grows with the number of files.
# Usage: scripts/bench-batch.sh [N]
set -euo pipefail
cd "$(dirname "$0")/.."

want="${1:-5000}"
case "$want" in
  '' | *[!0-9]*) echo "bench-batch: N must be a number of files" >&2; exit 2 ;;
esac
images="${QUINDLE_FIXTURES:-$PWD/testdata}/images"
if [ ! -d "$images" ]; then
  echo "bench-batch: no sample images at $images (the project's testdata/, or \$QUINDLE_FIXTURES)" >&2
  exit 1
fi
if [ ! -x /usr/bin/time ]; then
  echo "bench-batch: /usr/bin/time is missing (Debian package time; scripts/install-deps.sh)" >&2
  exit 1
fi

cmake --preset default >/dev/null
cmake --build --preset default --target picscribe >/dev/null
picscribe="$PWD/build/bin/picscribe"

mapfile -t sources < <(find "$images" -maxdepth 1 -type f | LC_ALL=C sort)
if [ ${#sources[@]} -eq 0 ]; then
  echo "bench-batch: no files in $images" >&2
  exit 1
fi

# The tree: rounds of one copy of every sample each, ten rounds to a group folder.
work="$(mktemp -d "${TMPDIR:-/tmp}/bench-batch.XXXXXX")"
trap 'rm -rf -- "$work"' EXIT
tree="$work/tree"
rounds=$(( (want + ${#sources[@]} - 1) / ${#sources[@]} ))
for ((r = 0; r < rounds; r++)); do
  dir="$tree/g$((r / 10))/r$r"
  mkdir -p "$dir"
  cp -- "${sources[@]}" "$dir/"
done
find "$tree" -type f -print0 | LC_ALL=C sort -z > "$work/files"
files=$(tr -cd '\0' < "$work/files" | wc -c)
small=$(find "$tree/g0" -type f | wc -l)
echo "tree: $files files ($(du -sh "$tree" | cut -f1)) from ${#sources[@]} samples, in $rounds folders"

# measure LABEL FILES COMMAND...: best wall time of three runs and the peak resident memory,
# output dropped. Sets rate (files per second) and peak_kb.
measure() {
  local label="$1" count="$2" best="" start end secs
  shift 2
  peak_kb=0
  for _ in 1 2 3; do
    start=$(date +%s%N)
    /usr/bin/time -f '%M' -o "$work/time" "$@" >/dev/null 2>&1 || true
    end=$(date +%s%N)
    secs=$(( end - start ))
    if [ -z "$best" ] || [ "$secs" -lt "$best" ]; then best=$secs; fi
    # time puts "Command exited with non-zero status N" first when the command fails.
    kb=$(tail -n 1 "$work/time")
    if [ "$kb" -gt "$peak_kb" ]; then peak_kb=$kb; fi
  done
  rate=$(awk -v n="$count" -v ns="$best" 'BEGIN { printf "%.0f", (ns > 0 ? n * 1e9 / ns : 0) }')
  printf '%-34s %6d files %8.3f s %9s files/s %8d kB peak\n' "$label" "$count" \
    "$(awk -v ns="$best" 'BEGIN { printf "%.3f", ns / 1e9 }')" "$rate" "$peak_kb"
}

# One unmeasured pass so every run finds the files in the page cache.
"$picscribe" /r /o a "$tree" >/dev/null 2>&1 || true

measure "picscribe /r /o a" "$files" "$picscribe" /r /o a "$tree"
rate_a=$rate peak_a=$peak_kb
measure "picscribe /r /o l" "$files" "$picscribe" /r /o l "$tree"
rate_l=$rate
measure "picscribe /r /o a (tenth of tree)" "$small" "$picscribe" /r /o a "$tree/g0"
echo "picscribe peak memory: $peak_kb kB for $small files, $peak_a kB for $files files"

if command -v exiv2 >/dev/null 2>&1; then
  measure "exiv2 -pa" "$files" xargs -0 -a "$work/files" exiv2 -pa
  awk -v a="$rate_a" -v l="$rate_l" -v e="$rate" 'BEGIN {
    if (e > 0) printf "throughput ratio picscribe/exiv2: %.1fx (/o a), %.1fx (/o l)\n", a / e, l / e }'
else
  echo "exiv2 not installed (Debian package exiv2): no comparison"
fi
