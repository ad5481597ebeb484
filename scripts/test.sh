#!/usr/bin/env bash
# Set-up, build and every test: unit tests, then a short run of each fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh default
ctest --preset default --parallel "$(nproc)"

# Fuzz targets: sanitizer build of the fuzzers only, a fixed number of runs each.
bash scripts/build.sh sanitize --target fuzz_all
shopt -s nullglob
for fuzzer in build/sanitize/fuzz/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  corpus=fuzz/corpus/${name#fuzz_}
  args=(-runs="${FUZZ_RUNS:-20000}" -seed=1 -max_len=4096)
  echo "== $name"
  if [ -d "$corpus" ]; then
    work=$(mktemp -d)
    "$fuzzer" "${args[@]}" "$work" "$corpus" 2>&1 | tail -n 3
    rm -rf "$work"
  else
    "$fuzzer" "${args[@]}" 2>&1 | tail -n 3
  fi
  [ "${PIPESTATUS[0]}" -eq 0 ] || { echo "$name failed" >&2; exit 1; }
done
echo "all tests passed"
