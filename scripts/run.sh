#!/usr/bin/env bash
# The README's run command: set-up and a build of what the program needs (no tests, no
# benchmarks), one line per stage; package and build output go to the log named at the end.
# Until the application exists, the last line says what is built and what is not.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/logging.sh
jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8
log_to build/run.log 3

stage "Installing the missing Debian packages" bash scripts/setup.sh
# The tests share build/default: the next "cmake --preset default" turns them back on.
stage "Configuring build/default without tests and benchmarks" \
  cmake --preset default -DTOLVARINE_BUILD_TESTS=OFF -DTOLVARINE_BUILD_BENCH=OFF
stage "Building the libraries ($jobs jobs)" cmake --build --preset default --parallel "$jobs"

libraries=$(find build/default -name 'lib*.a' -printf '%f\n' | sed 's/^lib//; s/\.a$//' | sort -f)
echo "The whole log is build/run.log."
echo "Built: the libraries $(echo $libraries | sed 's/ /, /g') in build/default." \
  "Not built yet: the application, ZelvanePlugin and Vintrell, so there is no program to run."
