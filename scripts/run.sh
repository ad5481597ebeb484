#!/usr/bin/env bash
# The README's run command: set-up and a build of what the program needs (no tests, no
# benchmarks), one line per stage; package and build output go to the log named at the end. Its
# main job is a headless run of Tolvarine on its sample document, which leaves the window's
# picture in build/run.png.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/logging.sh
jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8
log_to build/run.log 4

stage "Installing the missing Debian packages" bash scripts/setup.sh
# The tests share build/default: the next "cmake --preset default" turns them back on.
stage "Configuring build/default without tests and benchmarks" \
  cmake --preset default -DTOLVARINE_BUILD_TESTS=OFF -DTOLVARINE_BUILD_BENCH=OFF
stage "Building Tolvarine and Vintrell ($jobs jobs)" cmake --build --preset default --parallel "$jobs"

sample=build/default/share/tolvarine/SpecialPurpose/Samples/Benzene.zvx
picture=build/run.png
rm -rf "$picture"
# A profile of its own, so that the run neither reads nor changes the user's preferences.
profile=build/run-profile
rm -rf "$profile"
mkdir -p "$profile"
stopped=build/run-stopped.txt
rm -f "$stopped"
# The program stops with "service is not installed" where it needs a part that is not built yet:
# that is reported, not taken for a failure of the run.
run_sample() {
  local status=0
  env HOME="$PWD/$profile" XDG_CONFIG_HOME="$PWD/$profile/.config" XDG_DOCUMENTS_DIR="$PWD/$profile/Documents" \
    TOLVARINE_HEADLESS_PICTURE="$picture" build/default/bin/tolvarine --headless "$sample" 2>"$stopped" || status=$?
  cat "$stopped"
  if [ "$status" -ne 0 ] && grep -q "service is not installed" "$stopped"; then
    return 0
  fi
  rm -f "$stopped"
  return "$status"
}
stage "Running Tolvarine headless on $sample" run_sample
echo "The whole log is build/run.log."
if [ -f "$picture" ]; then
  echo "Tolvarine opened its sample $sample without a screen and drew its window into $picture."
else
  echo "Tolvarine started without a screen on its sample $sample and stopped where it needs a part that is not built yet: $(tr '\n' ' ' <"$stopped")"
fi
