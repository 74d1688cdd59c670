#!/usr/bin/env bash
# Builds picscribe (Linux, default preset) and lists the metadata of the sample images.
# Usage: scripts/run-samples.sh [picscribe options and files]
#   Without arguments it reads every image in ../shared/fixtures/images (or $QUINDLE_FIXTURES/images).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --native-only
cmake --preset default >/dev/null
cmake --build --preset default --target picscribe

if [ $# -gt 0 ]; then
  exec build/bin/picscribe "$@"
fi
images="${QUINDLE_FIXTURES:-$PWD/../shared/fixtures}/images"
if [ ! -d "$images" ]; then
  echo "run-samples: no sample images at $images (set QUINDLE_FIXTURES or name files)" >&2
  exit 1
fi
exec build/bin/picscribe "$images"
