#!/usr/bin/env bash
# Lists every #include of a library header that goes from a lower folder of metadata/ to a
# higher one. From the bottom: base io text tables record containers format walk read, and
# writing on top of them all. Exits 1 when there is any such include.
# Usage: scripts/check-layers.sh [--tests]   (--tests also looks at the tests of each folder)
set -euo pipefail
cd "$(dirname "$0")/../metadata"

layers=(base io text tables record containers format walk read writing)
with_tests=0
[ "${1:-}" != "--tests" ] || with_tests=1

declare -A rank_of_layer home_of_header
for i in "${!layers[@]}"; do
  rank_of_layer[${layers[$i]}]=$i
done
for layer in "${layers[@]}"; do
  for header in "$layer"/*.h; do
    [ -e "$header" ] || continue
    home_of_header[$(basename "$header")]=$layer
  done
done

is_test() {
  case "$1" in
    *_test.cpp | *_testing.cpp | *_testing.h) return 0 ;;
    *) return 1 ;;
  esac
}

found=0
for layer in "${layers[@]}"; do
  for file in "$layer"/*.cpp "$layer"/*.h; do
    [ -e "$file" ] || continue
    if is_test "$file" && [ "$with_tests" -eq 0 ]; then
      continue
    fi
    while IFS= read -r header; do
      target=${home_of_header[$header]:-}
      [ -n "$target" ] || continue
      if [ "${rank_of_layer[$target]}" -gt "${rank_of_layer[$layer]}" ]; then
        echo "metadata/$file: $header ($layer -> $target)"
        found=1
      fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
  done
done

if [ "$found" -ne 0 ]; then
  echo "check-layers: includes that go upwards (listed above)" >&2
  exit 1
fi
echo "check-layers: every include goes downwards or stays in its folder"
