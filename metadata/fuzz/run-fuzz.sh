#!/usr/bin/env bash
# Fuzzes the parsers with libFuzzer under ASan+UBSan, one process per target, seeded with the
# sample images (testdata/, or $QUINDLE_FIXTURES) and the seeds beside this script.
# Usage: metadata/fuzz/run-fuzz.sh [seconds] [target ...]
#   seconds: how long each target runs (default 60; 0 runs until stopped)
#   targets: read photoshop crw eps rmeta template fieldlist render (default: all)
# CMAKE_BUILD_PARALLEL_LEVEL limits the build's jobs, CTEST_PARALLEL_LEVEL how many targets run
# at once (default: all; the others start as those end, so the run takes longer).
# New inputs collect in build-fuzz/corpus/TARGET, failing ones in build-fuzz/artifacts/TARGET,
# each target's log in build-fuzz/TARGET.log; the files a target writes to read an input back
# go to a folder of its own under build-fuzz/, removed at the end. Replay one with
#   build-fuzz/bin/metadata_fuzz_TARGET build-fuzz/artifacts/TARGET/crash-...
# (picscribe_fuzz_render for render), or in any build with the matching *_replay program.
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(read photoshop crw eps rmeta template fieldlist render)
fixtures="${QUINDLE_FIXTURES:-$PWD/testdata}"
if [ ! -d "$fixtures/images" ]; then
  echo "run-fuzz: no sample images at $fixtures/images (the project's testdata/, or \$QUINDLE_FIXTURES)" >&2
  exit 1
fi
seeds_dir="$PWD/metadata/fuzz/seeds"
build=build-fuzz
at_once=${CTEST_PARALLEL_LEVEL:-${#targets[@]}}
case "$at_once" in
  '' | *[!0-9]* | 0) echo "run-fuzz: CTEST_PARALLEL_LEVEL must be a number of targets, not '$at_once'" >&2; exit 2 ;;
esac
if [ "$seconds" = 0 ] && [ "$at_once" -lt ${#targets[@]} ]; then
  echo "run-fuzz: with 0 seconds (until stopped) only $at_once of ${#targets[@]} targets would ever run; name fewer targets or raise CTEST_PARALLEL_LEVEL" >&2
  exit 2
fi

# Text inputs stay short: their parsers meet nothing longer.
max_len() { case "$1" in template|fieldlist) echo 8192 ;; *) echo 131072 ;; esac; }
binary() { [ "$1" = render ] && echo "$build/bin/picscribe_fuzz_render" || echo "$build/bin/metadata_fuzz_$1"; }

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DQUINDLE_SANITIZE=ON -DQUINDLE_FUZZ=ON >/dev/null
build_targets=()
for t in "${targets[@]}"; do build_targets+=("$(basename "$(binary "$t")")"); done
cmake --build "$build" --target "${build_targets[@]}"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The read target writes each input to a file: there, not in the shared temporary folder, and
# gone even when a target dies without cleaning up.
TMPDIR=$(mktemp -d "$PWD/$build/tmp.XXXXXX")
export TMPDIR
trap 'rm -rf -- "$TMPDIR"' EXIT

start() {
  local t=$1
  mkdir -p "$build/corpus/$t" "$build/artifacts/$t"
  local seeds=()
  [ -d "$seeds_dir/$t" ] && seeds+=("$seeds_dir/$t")
  seeds+=("$fixtures/images")
  # New inputs go to the first folder; the seeds are only read.
  "$(binary "$t")" "$build/corpus/$t" "${seeds[@]}" \
    -max_total_time="$seconds" -max_len="$(max_len "$t")" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/artifacts/$t/" -print_final_stats=1 >"$build/$t.log" 2>&1
}

status=0
declare -A target_of
# Waits for one running target and reports it.
finish_one() {
  local pid="" code=0
  wait -n -p pid || code=$?
  local t=${target_of[$pid]}
  if [ "$code" -eq 0 ]; then
    echo "run-fuzz: $t: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$build/$t.log" | grep -o '[0-9]*$') runs, no finding"
  else
    echo "run-fuzz: $t: FAILED, see $build/$t.log and $build/artifacts/$t/" >&2
    tail -40 "$build/$t.log" >&2
    status=1
  fi
}

running=0
for t in "${targets[@]}"; do
  if [ "$running" -ge "$at_once" ]; then
    finish_one
    running=$((running - 1))
  fi
  start "$t" &
  target_of[$!]=$t
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  finish_one
  running=$((running - 1))
done
exit $status
