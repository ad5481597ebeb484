#!/usr/bin/env bash
# Set-up, build and every test: unit tests, then a short run of each fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8
x11_jobs=$((2 * jobs))
source scripts/logging.sh

# Each stage's wall time and CPU time (user and system, of everything it started), and at the
# end, failed or not, the total against CI's limit of 90 minutes.
stage_names=()
stage_walls=()
stage_cpus=()
started=$SECONDS
times_file=$(mktemp)
child_cpu() {
  # The second line of "times" (run in this shell, not a subshell): user and system time of the
  # finished children, in CPU_SECONDS.
  times >"$times_file"
  CPU_SECONDS=$(awk 'NR == 2 { n = split($0, t, " "); s = 0
    for (i = 1; i <= n; i++) { split(t[i], p, "m"); s += p[1] * 60 + p[2] }
    printf "%d", s }' "$times_file")
}
timed() {
  local name=$1 start=$SECONDS cpu
  shift
  child_cpu
  cpu=$CPU_SECONDS
  "$@"
  child_cpu
  stage_names+=("$name")
  stage_walls+=($((SECONDS - start)))
  stage_cpus+=($((CPU_SECONDS - cpu)))
}
summary() {
  local i total=$((SECONDS - started)) left
  echo "---- stages (wall time, CPU time):"
  for i in "${!stage_names[@]}"; do
    printf '%-22s %3dm%02ds %7d CPU-s\n' "${stage_names[$i]}" $((stage_walls[i] / 60)) \
      $((stage_walls[i] % 60)) "${stage_cpus[$i]}"
  done
  child_cpu
  printf '%-22s %3dm%02ds %7d CPU-s\n' total $((total / 60)) $((total % 60)) "$CPU_SECONDS"
  rm -f "$times_file"
  left=$((90 * 60 - total))
  if [ "$left" -ge 0 ]; then
    echo "$((left / 60))m$((left % 60))s of CI's 90 minutes left"
  else
    echo "$((-left / 60))m$((-left % 60))s over CI's 90 minutes"
  fi
}
trap summary EXIT

timed setup bash scripts/setup.sh
# Every C++ source follows .clang-format (scripts/check_format.sh --fix rewrites).
timed "format check" bash scripts/check_format.sh
timed "default build" bash scripts/build.sh default
# The targets form a one-way stack: no cycle, no include of a header from a target above.
python3 scripts/check_levels.py build/default
# No library source compiled in a unit with others has a name of its own that could change what
# another source of the unit calls.
python3 scripts/unity_alone.py build/default --check cmake/LibraryAlone.cmake
# Every numbered alert the program can show has its text.
python3 scripts/check_alert_texts.py
# No catch-all outside the tests swallows a failure without a word of why.
python3 scripts/check_catches.py
timed "unit tests" ctest --preset default --parallel "$jobs" --label-exclude X11
print_skipped_tests build/default
# Tests of real windows: each under an X server of its own (scripts/x11_test.sh, which ctest
# starts them with), several at once; they mostly wait for the program's windows, so they run
# two to a core. A test that fails is run once more and its first failure stays in the log: the
# dialog smoke test has crashed once in about forty runs here, not yet reproduced under a debugger.
timed "window tests" ctest --preset default --label-regex X11 --parallel "$x11_jobs" --repeat until-pass:2
print_skipped_tests build/default

# The tests that follow the user's locale (label "locale"), once more under a decimal comma.
if [ "$(LC_ALL=de_DE.UTF-8 locale decimal_point 2>/dev/null)" != "," ]; then
  echo "the locale de_DE.UTF-8 is missing: run scripts/setup.sh as root" >&2
  exit 1
fi
timed "locale tests" env LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 ctest --preset default --parallel "$jobs" --label-regex '^locale$'
print_skipped_tests build/default

# The sanitizer build (clang, address and undefined-behaviour sanitizers): the fuzz targets, and
# the unit tests of the libraries that read and write outside data (files, exchange trees) once
# more.
sanitized=(LibCommon/filters/FileFilters_tests LibCommon/zvx/ZVX_tests LibCommon/base/LibCommon_tests)
timed "sanitize build" bash scripts/build.sh sanitize --target fuzz_all "${sanitized[@]##*/}"
python3 scripts/check_levels.py build/sanitize
# Each test program in one process, so the sanitizers start once per program.
run_sanitized() {
  (cd "build/sanitize/$(dirname "$1")" && "./$(basename "$1")" --gtest_brief=1) \
    || { echo "the sanitized $(basename "$1") failed" >&2; return 1; }
}
export -f run_sanitized

# Fuzz targets, several at once: each runs every seed of its corpus, then new inputs for a few
# seconds (FUZZ_SECONDS) or up to a number of runs (FUZZ_RUNS), whichever ends first, so that a
# slow target costs seconds, not minutes.
run_fuzzer() {
  local fuzzer=$1 name corpus work log status=0
  name=$(basename "$fuzzer")
  corpus=fuzz/corpus/${name#fuzz_}
  work=$(mktemp -d)
  log=$(mktemp)
  local dirs=("$work")
  [ -d "$corpus" ] && dirs+=("$corpus")
  # File readers try long inputs from the start, and any one input (their "hostile_" seeds among
  # them) that takes more than 10 s or 2 GB fails the run.
  local readers=" AppGui_description AppObjects_label AppObjects_spectrum_file AppShell_pdf_metadata AppView_rtf AppPlatform_pict CompatImages_data mdl_ctab mdl_molfile mdl_sd_file mdl_sketch read_any_file cml_reader xml_document_tree zvx_ml_parser zvx_document_storage zvt_reader generic_text smiles_parser PropertyEngine_molfile PropertyEngine_database PropertyEngine_smiles NameToStructure_lexicon FragLogP_database FragLogP_smiles CompatAppleEvents_descriptor "
  local limits=()
  [[ $readers == *" ${name#fuzz_} "* ]] && limits=(-len_control=0 -timeout=10 -rss_limit_mb=2048)
  # Each run of the database target rebuilds and writes the whole fragment database image.
  local runs="${FUZZ_RUNS:-20000}"
  [[ ${name#fuzz_} == FragLogP_database ]] && runs=$((runs / 5))
  # Each run of the page-read target lays out a whole drawing with the program's own services.
  [[ ${name#fuzz_} == AppStartup_page_read ]] && runs=$((runs / 10))
  "$fuzzer" -runs="$runs" -max_total_time="${FUZZ_SECONDS:-5}" -seed=1 -max_len=4096 "${limits[@]}" "${dirs[@]}" >"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    { tail -n 60 "$log"; echo "$name failed (exit $status)"; } >&2
  else
    echo "== $name: $(tail -n 1 "$log")"
  fi
  rm -rf "$work" "$log"
  return "$status"
}
export -f run_fuzzer
# The name reader's seeds take it a minute and a half on its own: it is the first fuzz target
# in the queue, right after the sanitized programs, so that it ends with the others.
fuzzers=()
for fuzzer in build/sanitize/fuzz/fuzz_NameToStructure_name build/sanitize/fuzz/fuzz_*; do
  [ -x "$fuzzer" ] && [ -f "$fuzzer" ] && [[ " ${fuzzers[*]} " != *" $fuzzer "* ]] && fuzzers+=("$fuzzer")
done
# The sanitized tests and the fuzz runs share the cores: one sanitized test takes minutes on one
# core while the rest end in seconds, so the sanitized programs go first, longest first, and the
# fuzz targets take the other cores meanwhile.
run_sanitized_and_fuzz() {
  {
    for program in "${sanitized[@]}"; do echo "sanitized $program"; done
    for fuzzer in "${fuzzers[@]}"; do echo "fuzz $fuzzer"; done
  } | xargs -P "$jobs" -L 1 bash -c 'if [ "$1" = sanitized ]; then run_sanitized "$2"; else run_fuzzer "$2"; fi' _ \
    || { echo "a sanitized test or a fuzz target failed" >&2; return 1; }
}
timed "sanitized tests and fuzz runs" run_sanitized_and_fuzz
echo "all tests passed"
