#!/usr/bin/env bash
# Fuzzes the image reader with libFuzzer under ASan+UBSan, seeded with the sample images.
# Usage: metadata/fuzz/run-fuzz.sh [seconds]   (default 60; 0 runs until stopped)
# New inputs collect in build-fuzz/corpus, crashing ones in build-fuzz/artifacts; replay one with
#   build-fuzz/bin/metadata_fuzz build-fuzz/artifacts/crash-...
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds="${1:-60}"
fixtures="${QUINDLE_FIXTURES:-$PWD/../shared/fixtures}"
build=build-fuzz

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DQUINDLE_SANITIZE=ON -DQUINDLE_FUZZ=ON >/dev/null
cmake --build "$build" --target metadata_fuzz

mkdir -p "$build/corpus" "$build/artifacts"
seeds=()
if [ -d "$fixtures/images" ]; then
  seeds+=("$fixtures/images")
else
  echo "run-fuzz: no sample images at $fixtures/images; starting from an empty corpus" >&2
fi

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# New inputs go to the first folder; the sample images are only read.
exec "$build/bin/metadata_fuzz" "$build/corpus" "${seeds[@]}" \
  -max_total_time="$seconds" -max_len=131072 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$build/artifacts/" -print_final_stats=1
