#!/usr/bin/env bash
# Builds and tests every configuration: Linux (default), Linux under ASan+UBSan (asan) and
# 32-bit Windows under wine (windows); after the default tests pass, runs the README's picscribe
# and sqlite3 commands (scripts/check-readme-use.sh). Every step runs; the exit status is non-zero when any failed.
# Then lists the sample images with the Linux and the Windows picscribe in every output form and
# fails on any difference (compare, scripts/compare-builds.sh), and fuzzes the image reader for a
# minute (fuzz).
# Usage: scripts/test-all.sh [preset ...]   (default: default asan windows compare fuzz)
# CMAKE_BUILD_PARALLEL_LEVEL limits the build's jobs, CTEST_PARALLEL_LEVEL the tests' (the test
# presets run 8 at once, and a preset's job count outweighs the variable unless passed as -j) and
# the fuzz targets run at once.
# At the end it prints each stage's elapsed seconds, the README check apart from default's.
set -euo pipefail
cd "$(dirname "$0")/.."

presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(default asan windows compare fuzz)

bash scripts/install-deps.sh

xvfb_pid=""
wine_ready=""
timings=()
# Also when a build stops the run: the stages that ended until then.
cleanup() {
  if [ ${#timings[@]} -gt 0 ]; then
    echo "=== elapsed seconds per stage"
    printf '%s\n' "${timings[@]}"
  fi
  if command -v wineserver >/dev/null 2>&1 && [ -n "${WINEPREFIX:-}" ]; then
    wineserver -k >/dev/null 2>&1 || true
  fi
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

start_xvfb() {
  # A private X server for the window tests; wine must see it from its first start.
  [ -z "${DISPLAY:-}" ] || return 0
  local fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$fifo" >/dev/null 2>&1 &
  xvfb_pid=$!
  local n
  read -r -t 20 n <"$fifo" || { echo "test-all: Xvfb did not start" >&2; rm -f "$fifo"; return 1; }
  rm -f "$fifo"
  export DISPLAY=":$n"
}

prepare_wine() {
  export WINEARCH=win32 WINEDEBUG=-all WINEPREFIX="$PWD/build-windows/wineprefix"
  mkdir -p "$WINEPREFIX"
  # A persistent wineserver and a booted prefix: otherwise each test pays seconds of start-up.
  wineserver -p </dev/null >/dev/null 2>&1 || true  # one may be running already
  wine wineboot </dev/null >/dev/null 2>&1 || true
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v UseTakeFocus /d N /f </dev/null >/dev/null 2>&1 || true
  wine_ready=1
}

status=0
started=$SECONDS
# Records the seconds since `started` under a name, and starts counting again.
lap() {
  timings+=("$(printf '%-8s %6d s' "$1" $((SECONDS - started)))")
  started=$SECONDS
}
for p in "${presets[@]}"; do
  echo "=== preset $p"
  started=$SECONDS
  if [ "$p" = fuzz ]; then
    if ! bash metadata/fuzz/run-fuzz.sh "${QUINDLE_FUZZ_SECONDS:-60}"; then
      echo "=== fuzz: FAILED" >&2
      status=1
    fi
    lap "$p"
    continue
  fi
  if [ "$p" = compare ]; then
    for q in default windows; do
      cmake --preset "$q" >/dev/null
      cmake --build --preset "$q"
    done
    [ -n "$wine_ready" ] || { start_xvfb; prepare_wine; }
    if ! bash scripts/compare-builds.sh; then
      echo "=== compare: the Linux and Windows outputs differ" >&2
      status=1
    fi
    lap "$p"
    continue
  fi
  if [ "$p" = windows ]; then
    start_xvfb
    cmake --preset windows >/dev/null
    prepare_wine
  else
    cmake --preset "$p" >/dev/null
  fi
  cmake --build --preset "$p"
  if ! ctest --preset "$p" ${CTEST_PARALLEL_LEVEL:+-j "$CTEST_PARALLEL_LEVEL"}; then
    echo "=== preset $p: tests FAILED" >&2
    status=1
    lap "$p"
  elif [ "$p" = default ]; then
    lap "$p"
    if ! bash scripts/check-readme-use.sh; then
      echo "=== preset default: a command of the README FAILED" >&2
      status=1
    fi
    lap readme
  else
    lap "$p"
  fi
done
exit $status
