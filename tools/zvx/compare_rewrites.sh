#!/bin/bash
# Compares what two builds' binary readers make of the exchange files: the two benchmark
# documents and every binary exchange file of the fuzz corpora and samples/, each read as a
# document and as a tree, from memory and through a stream, and written in both forms.
#   cmake --build --preset default --target zvx_rewrites   (once in each checkout)
#   tools/zvx/compare_rewrites.sh BEFORE/build/default/bench/zvx_rewrites build/default/bench/zvx_rewrites
set -euo pipefail
before=$1
after=$2
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
cd "$top"
mapfile -t files < <(find fuzz/corpus -path 'fuzz/corpus/zvx_*' -type f | sort; find samples -name '*.zvx' -type f | sort)
"$before" --documents "$work/documents"
files+=("$work/documents/bench_nci800.zvx" "$work/documents/bench_ladder13000.zvx")
"$before" --rewrite "$work/before" "${files[@]}"
"$after" --rewrite "$work/after" "${files[@]}"
if diff -rq "$work/before" "$work/after"; then
    echo "identical: $(ls "$work/after" | wc -l) outputs of ${#files[@]} files (the two benchmark documents among them)"
    rm -rf "$work"
else
    echo "outputs differ; both kept in $work" >&2
    exit 1
fi
