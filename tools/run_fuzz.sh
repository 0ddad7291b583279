#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs the cloud save record fuzzer for a while.
# Usage: tools/run_fuzz.sh BUILD_DIR [SECONDS]   (SECONDS defaults to 20)
# Exits non-zero when the build fails or the fuzzer finds a crash; the crashing input is
# left in BUILD_DIR/artifacts/.
set -euo pipefail

if [[ $# -lt 1 ]]; then
  echo "usage: $0 BUILD_DIR [SECONDS]" >&2
  exit 2
fi
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
mkdir -p "$1"
build=$(cd "$1" && pwd)
seconds=${2:-20}
if ! [[ $seconds =~ ^[0-9]+$ ]]; then
  echo "SECONDS must be a whole number, got '$seconds'" >&2
  exit 2
fi

CC=clang CXX=clang++ cmake -S "$root/tests/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build"

corpus="$build/corpus/cloud_save"
artifacts="$build/artifacts"
mkdir -p "$corpus" "$artifacts"

# Seeds: an empty record, a small new-game-like one and one with a two-byte length prefix.
head -c 15 /dev/zero >"$corpus/seed_empty"
printf '\x2a\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x0d0.0.-1,1.4.0,\x021,\x00' >"$corpus/seed_small"
{
  head -c 12 /dev/zero
  printf '\xac\x02'
  head -c 300 /dev/zero | tr '\0' 'a'
  printf '\x00\x00'
} >"$corpus/seed_long"

"$build/cloud_save_fuzz" -max_total_time="$seconds" -artifact_prefix="$artifacts/" "$corpus"
