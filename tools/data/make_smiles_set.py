#!/usr/bin/python3
"""Writes bench/data/smiles_set.smi: one SMILES a line, from the records of two structure files
of Debian's rdkit-data package (cdk2.sdf, then first_200.props.sdf), in file order.

Run once by hand from the top of the checkout with Debian's /usr/bin/python3, python3-rdkit and
rdkit-data; the output is committed and the benchmarks only read it. With --time it also prints
how long the toolkit takes to parse the set without sanitizing, for comparison with
bench_LibCommon_smiles.
"""
import sys
import time

from rdkit import Chem

SOURCES = [
    "/usr/share/RDKit/Contrib/Fastcluster/testdata/cdk2.sdf",
    "/usr/share/RDKit/Data/NCI/first_200.props.sdf",
]
OUTPUT = "bench/data/smiles_set.smi"

if "--time" in sys.argv:
    lines = open(OUTPUT).read().split("\n")
    lines = [l for l in lines if l]
    best = None
    for _ in range(20):
        t0 = time.perf_counter()
        for s in lines:
            Chem.MolFromSmiles(s, sanitize=False)
        t = time.perf_counter() - t0
        best = t if best is None else min(best, t)
    print("%d lines, best of 20: %.1f us per line" % (len(lines), best / len(lines) * 1e6))
    sys.exit(0)

out = []
for path in SOURCES:
    for mol in Chem.SDMolSupplier(path):
        if mol is not None:
            out.append(Chem.MolToSmiles(mol))
with open(OUTPUT, "w") as f:
    f.write("\n".join(out) + "\n")
print("%d lines" % len(out))
