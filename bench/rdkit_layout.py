#!/usr/bin/python3
"""Times the reference toolkit's default depiction (rdDepictor.Compute2DCoords) as
bench_LibSDG_nci and bench_LibSDG_growth time ours: the NCI SMILES read once and sanitized
(rings perceived), then laid out pass after pass over the set, per molecule the layout call
alone; and ladders, acenes and chains built as the growth benchmark builds them. Measuring
only; run by hand with Debian's /usr/bin/python3 and python3-rdkit on one core, e.g.

    taskset -c 3 bench/rdkit_layout.py [--rounds 5] [--growth 100,1000] [smiles file]
"""

import argparse
import statistics
import time

from rdkit import Chem, RDLogger
from rdkit.Chem import rdDepictor

NCI = "/usr/share/RDKit/Data/NCI/first_5K.smi"


def ladder(atoms):
    k = atoms // 2 - 1
    mol = Chem.RWMol()
    for _ in range(2 * (k + 1)):
        mol.AddAtom(Chem.Atom(6))
    for i in range(k):
        mol.AddBond(i, i + 1, Chem.BondType.SINGLE)
        mol.AddBond(k + 1 + i, k + 2 + i, Chem.BondType.SINGLE)
    for i in range(k + 1):
        mol.AddBond(i, k + 1 + i, Chem.BondType.SINGLE)
    m = mol.GetMol()
    Chem.SanitizeMol(m)
    return m


def acene(atoms):
    k = (atoms - 2) // 4
    row = 2 * k + 1
    mol = Chem.RWMol()
    for _ in range(2 * row):
        mol.AddAtom(Chem.Atom(6))
    for side in range(2):
        for j in range(row - 1):
            mol.AddBond(side * row + j, side * row + j + 1, Chem.BondType.SINGLE)
    for j in range(0, row, 2):
        mol.AddBond(j, row + j, Chem.BondType.SINGLE)
    # The graph with single bonds: the depiction places atoms by the graph and ring systems,
    # not by bond orders.
    m = mol.GetMol()
    Chem.SanitizeMol(m)
    return m


def chain(atoms):
    return Chem.MolFromSmiles("C" * atoms)


def time_layout(mol, rounds):
    best = []
    for _ in range(rounds):
        start = time.perf_counter()
        rdDepictor.Compute2DCoords(mol)
        best.append(time.perf_counter() - start)
    return statistics.median(best)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("smiles", nargs="?", default=NCI)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--growth", default="", help="atom counts, e.g. 100,1000")
    args = parser.parse_args()
    RDLogger.DisableLog("rdApp.*")

    mols = []
    with open(args.smiles) as f:
        for line in f:
            fields = line.split()
            if fields:
                mol = Chem.MolFromSmiles(fields[0])
                if mol is not None:
                    mols.append(mol)
    passes = []
    for _ in range(args.rounds):
        total = 0.0
        for mol in mols:
            start = time.perf_counter()
            rdDepictor.Compute2DCoords(mol)
            total += time.perf_counter() - start
        passes.append(1e6 * total / len(mols))
    print(f"NCI layout: {len(mols)} molecules, median of {args.rounds} passes "
          f"{statistics.median(passes):.1f} us per molecule (passes: "
          + ", ".join(f"{p:.1f}" for p in passes) + ")")

    for n in [int(x) for x in args.growth.split(",") if x]:
        for name, make in (("ladder", ladder), ("acene", acene), ("chain", chain)):
            mol = make(n)
            print(f"{name}/{n}: {1e3 * time_layout(mol, 3 if n <= 1000 else 1):.2f} ms "
                  f"({mol.GetNumAtoms()} atoms)")


if __name__ == "__main__":
    main()
