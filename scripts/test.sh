#!/usr/bin/env bash
# Set-up, build and every test: unit tests, then a short run of each fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8
bash scripts/setup.sh
bash scripts/build.sh default
ctest --preset default --parallel "$jobs"

# Fuzz targets: sanitizer build of the fuzzers only, a fixed number of runs each.
bash scripts/build.sh sanitize --target fuzz_all
shopt -s nullglob
for fuzzer in build/sanitize/fuzz/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  corpus=fuzz/corpus/${name#fuzz_}
  args=(-runs="${FUZZ_RUNS:-20000}" -seed=1 -max_len=4096)
  work=$(mktemp -d)
  log=$(mktemp)
  dirs=("$work")
  [ -d "$corpus" ] && dirs+=("$corpus")
  echo "== $name"
  status=0
  "$fuzzer" "${args[@]}" "${dirs[@]}" >"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$log" >&2
    echo "$name failed (exit $status)" >&2
    rm -rf "$work" "$log"
    exit 1
  fi
  tail -n 1 "$log"
  rm -rf "$work" "$log"
done
echo "all tests passed"
