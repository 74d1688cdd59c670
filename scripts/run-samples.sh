#!/usr/bin/env bash
# Builds picscribe and make_samples (Linux, default preset), writes the sample images afresh into
# build/samples and lists them: the readable form, then a list with a header line.
# Usage: scripts/run-samples.sh                 the samples
#        scripts/run-samples.sh OPTIONS FILES   picscribe on your own files
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --native-only
cmake --preset default >/dev/null
cmake --build --preset default --target picscribe make_samples

if [ $# -gt 0 ]; then
  exec build/bin/picscribe "$@"
fi

# build/samples is this script's own output: made again on every run.
samples=build/samples
rm -rf -- "$samples"
build/bin/make_samples "$samples" >/dev/null

status=0
echo "\$ picscribe $samples"
build/bin/picscribe "$samples" || status=$?
echo
echo "\$ picscribe /o lh /f make,model,date-taken $samples"
build/bin/picscribe /o lh /f make,model,date-taken "$samples" || status=$?
exit $status
