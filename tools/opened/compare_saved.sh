#!/bin/bash
# Saves the same files through two builds' save_opened and compares what each wrote, byte for
# byte: 200 and all 1,000 records of the SD-open bench's file, plain and with the chiral flag (the
# whole file is moved onto its grown page once placed), the first 200 and all 365 records of
# egfr.sdf, and the first 200 lines of the NCI and ChEMBL SMILES sets.
#   tools/opened/compare_saved.sh <save_opened before> <save_opened after> [scratch folder]
# The bench's files are those bench_AppStartup_sd_open writes (run it once first).
set -u
before=$1
after=$2
scratch=${3:-/tmp/tolvarine-compare-saved}
bench=/tmp/tolvarine-bench-sd-open
rm -rf "$scratch"
mkdir -p "$scratch/in"
first_records() {  # count, source, target
    awk -v n="$1" '{print} /^\$\$\$\$/ {if (++k == n) exit}' "$2" >"$3"
}
for f in records-1000 records-1000-chiral; do
    [ -f "$bench/$f.sdf" ] || { echo "run bench_AppStartup_sd_open first ($bench/$f.sdf)"; exit 2; }
    first_records 200 "$bench/$f.sdf" "$scratch/in/bench-200${f#records-1000}.sdf"
    cp "$bench/$f.sdf" "$scratch/in/bench-1000${f#records-1000}.sdf"
done
egfr=/usr/share/RDKit/Contrib/PBF/testData/egfr.sdf
first_records 200 "$egfr" "$scratch/in/egfr-200.sdf"
cp "$egfr" "$scratch/in/egfr-all.sdf"
head -200 /usr/share/RDKit/Data/NCI/first_5K.smi >"$scratch/in/nci-200.smi"
head -200 /usr/share/RDKit/Contrib/FreeWilson/data/CHEMBL2321810.smi >"$scratch/in/chembl-200.smi"
status=0
for side in before after; do
    program=${!side}
    for input in "$scratch"/in/*; do
        "$program" "$scratch/$side" "$input" 2>"$scratch/$side.$(basename "$input").err" || status=1
    done
done
for saved in "$scratch"/before/*; do
    name=$(basename "$saved")
    if cmp -s "$saved" "$scratch/after/$name"; then
        echo "same       $name ($(stat -c %s "$saved") bytes)"
    else
        echo "DIFFERENT  $name"
        status=1
    fi
done
[ "$(ls "$scratch/before" | wc -l)" -eq 16 ] && [ "$(ls "$scratch/after" | wc -l)" -eq 16 ] || { echo "missing files"; status=1; }
exit $status
