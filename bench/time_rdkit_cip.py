#!/usr/bin/python3
"""Times the reference toolkit's CIP labels on the sets of bench_LibVR_cip's NCI cases. Run by
hand from the top of the checkout with Debian's /usr/bin/python3 and python3-rdkit, on one core
(taskset -c N); CI never runs it.

  nci             /usr/share/RDKit/Data/NCI/first_5K.smi, sanitized molecules read once
  with / without  those with and without a potential stereo unit (FindPotentialStereo)
  stereoisomers   bench/data/nci_stereoisomers.smi

Each timing is AssignStereochemistry(cleanIt=True, force=True) and, apart,
rdCIPLabeler.AssignCIPLabels, called on the molecule as it stands: both compute their labels
afresh each time (as our side makes a fresh calculation over a molecule whose perceptions are
kept), so no copy is made and none is subtracted. The Python call is included. The median of
five repetitions, in microseconds per molecule.

--make-stereoisomers writes bench/data/nci_stereoisomers.smi: for each NCI molecule with a
potential stereo unit left open, its first stereoisomer (EnumerateStereoisomers, only the open
units, at most one), as canonical SMILES.
"""

import statistics
import sys
import time

from rdkit import Chem, RDLogger
from rdkit.Chem import rdCIPLabeler
from rdkit.Chem.EnumerateStereoisomers import EnumerateStereoisomers, StereoEnumerationOptions

NCI = "/usr/share/RDKit/Data/NCI/first_5K.smi"
ISOMERS = "bench/data/nci_stereoisomers.smi"
REPETITIONS = 5
ROUNDS = 5


def read(path):
    out = []
    for line in open(path):
        fields = line.split()
        if not fields:
            continue
        mol = Chem.MolFromSmiles(fields[0])
        if mol is not None:
            out.append(mol)
    return out


def make_stereoisomers():
    options = StereoEnumerationOptions(onlyUnassigned=True, maxIsomers=1, unique=True)
    lines = []
    for mol in read(NCI):
        if Chem.FindPotentialStereo(mol):
            lines.extend(Chem.MolToSmiles(isomer) for isomer in EnumerateStereoisomers(mol, options=options))
    with open(ISOMERS, "w") as out:
        out.write("\n".join(lines) + "\n")
    print(f"{len(lines)} stereoisomers written to {ISOMERS}")


def per_molecule_us(molecules, work):
    start = time.perf_counter()
    for _ in range(ROUNDS):
        for mol in molecules:
            work(mol)
    return 1e6 * (time.perf_counter() - start) / (ROUNDS * len(molecules))


def legacy(mol):
    Chem.AssignStereochemistry(mol, cleanIt=True, force=True)


def labeler(mol):
    rdCIPLabeler.AssignCIPLabels(mol)


def main():
    RDLogger.DisableLog("rdApp.*")
    if "--make-stereoisomers" in sys.argv:
        make_stereoisomers()
        return
    nci = read(NCI)
    sets = {
        "nci": nci,
        "nci with units": [m for m in nci if Chem.FindPotentialStereo(m)],
        "nci without units": [m for m in nci if not Chem.FindPotentialStereo(m)],
        "stereoisomers": read(ISOMERS),
    }
    results = {}
    for _ in range(REPETITIONS):
        for name, molecules in sets.items():
            for kind, work in (("legacy", legacy), ("labeler", labeler)):
                results.setdefault((name, kind), []).append(per_molecule_us(molecules, work))
    for (name, kind), times in results.items():
        print(f"{name:20s} {kind:8s} {len(sets[name]):5d} molecules  {statistics.median(times):7.2f} us")


if __name__ == "__main__":
    main()
