#!/usr/bin/env bash
# The README's run command: set-up and a build of what the program needs (no tests, no
# benchmarks), one line per stage; package and build output go to the log named at the end. Its
# main job is a headless run of Tolvarine on its sample document and on a molfile of another
# program, which leave the windows' pictures in build/run.png and build/run-molfile.png.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/logging.sh
jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8
log_to build/run.log 5

stage "Installing the missing Debian packages" bash scripts/setup.sh
# The tests share build/default: the next "cmake --preset default" turns them back on.
stage "Configuring build/default without tests and benchmarks" \
  cmake --preset default -DTOLVARINE_BUILD_TESTS=OFF -DTOLVARINE_BUILD_BENCH=OFF
stage "Building Tolvarine and Vintrell ($jobs jobs)" cmake --build --preset default --parallel "$jobs"

sample=build/default/share/tolvarine/SpecialPurpose/Samples/Benzene.zvx
# A molfile written by another program (Open Babel's 2D aspirin, negative coordinates).
molfile=samples/aspirin.mol
# One run per document, each with a profile of its own, so that no run reads or changes the
# user's preferences. A run fails on a non-zero status, anything on the error stream, or no
# picture left behind.
run_headless() {
  local document=$1 picture=$2 profile=${2%.png}-profile errors=${2%.png}-errors.txt status=0
  rm -rf "$picture" "$profile" "$errors"
  mkdir -p "$profile"
  env HOME="$PWD/$profile" XDG_CONFIG_HOME="$PWD/$profile/.config" XDG_DOCUMENTS_DIR="$PWD/$profile/Documents" \
    TOLVARINE_HEADLESS_PICTURE="$picture" build/default/bin/tolvarine --headless "$document" 2>"$errors" || status=$?
  cat "$errors"
  if [ "$status" -ne 0 ]; then
    echo "tolvarine exited with status $status on $document"
    return "$status"
  fi
  if [ -s "$errors" ]; then
    echo "tolvarine reported errors on $document"
    return 1
  fi
  if [ ! -s "$picture" ]; then
    echo "tolvarine left no picture of $document in $picture"
    return 1
  fi
  rm -rf "$profile" "$errors"
}
stage "Running Tolvarine headless on $sample" run_headless "$sample" build/run.png
stage "Running Tolvarine headless on $molfile" run_headless "$molfile" build/run-molfile.png
echo "The whole log is build/run.log."
echo "Tolvarine opened its sample $sample and the molfile $molfile without a screen and drew their windows into build/run.png and build/run-molfile.png."
