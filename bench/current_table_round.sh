#!/bin/bash
# One round of every pair of the "Current figures" table in bench/README.md: ours, then the
# reference's script, on one core (first argument, default 11). Run it several times into one
# file and give that file to bench/current_table_summary.py for the medians and spreads.
C=${1:-11}
T="taskset -c $C"
cd "$(dirname "$0")/.." || exit 1
B=build/default/bench
echo "== round $(date -u +%H:%M:%S) load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "-- cip ours"; $T $B/bench_LibVR_cip --benchmark_filter=Nci 2>/dev/null | grep Nci
echo "-- cip ref"; $T /usr/bin/python3 bench/time_rdkit_cip.py 2>/dev/null
echo "-- layout ours"
$T $B/bench_LibSDG_nci --benchmark_repetitions=3 --benchmark_min_time=1 --benchmark_report_aggregates_only=true 2>/dev/null |
    grep -E "median|mean"
echo "-- layout ref"; $T /usr/bin/python3 bench/rdkit_layout.py --rounds 1 2>/dev/null
echo "-- identity ours"
$T $B/bench_VRSmiles_identity --benchmark_filter='NciFirstCode|NciReadUnperceived' --benchmark_min_time=2 2>/dev/null | grep Nci
echo "-- identity ref"; $T /usr/bin/python3 tools/fixtures/time_rdkit_identity.py --nci --repetitions 1 --no-memory 2>/dev/null
echo "-- search ours"; $T $B/bench_VRExchange_search --benchmark_filter='^(Screen|Count)/' 2>/dev/null | grep -E "^(Screen|Count)"
echo "-- search ref"; $T /usr/bin/python3 tools/fixtures/make_search_counts.py --time 2>/dev/null
