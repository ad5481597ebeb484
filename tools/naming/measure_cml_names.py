#!/usr/bin/python3
"""Reads the names of a folder of CML files through the name reader and judges each structure by
its standard InChI against the one Open Babel's obabel (the judge, never part of the program)
computes from the file's own atoms and bonds.

    measure_cml_names.py <measure_names> <lexicon.dat> <folder> [--list] [--table out.tsv]

The folder used for the figures in LibNameToStructure/README.md is Debian's
chemical-structures-data (/usr/share/chemical-structures): one <name> per file. A name is
"parsed" when the reader gives a structure, "right" when its InChI is the file's, and "right
ignoring stereo" when the two agree once the stereo layers are dropped. --list prints every name
that is not right; --table writes name, file InChI and our InChI for each file.
"""
import glob
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from summarize_names import inchis  # noqa: E402


# Files of that collection whose atoms are not the compound their name states, judged instead by
# the structure the name means (file name below the folder: SMILES, reason). A SMILES of None
# judges the name by its constitution only.
KNOWN_FLAWS = {
    "nitroalkanes/nitromethane.cml": ("C[N+](=O)[O-]", "nitro group drawn without its charges"),
    "nitroalkanes/nitroethane.cml": ("CC[N+](=O)[O-]", "nitro group drawn without its charges"),
    "aromatics/nitrobenzene.cml": ("[O-][N+](=O)c1ccccc1", "nitro group drawn without its charges"),
    "aromatics/2-chloro-4-nitroaniline.cml": ("Nc1ccc(cc1Cl)[N+](=O)[O-]", "nitro group drawn without its charges"),
    "aromatics/4_bis_4-dimethylaminophenyl_methylene-2_5-cyclohexadien-1-iminium.cml": (
        "C1=CC(=[NH2+])C=CC1=C(c1ccc(cc1)N(C)C)c1ccc(cc1)N(C)C", "iminium drawn without its charge"),
    "aromatics/3-bromophenol.cml": ("Oc1ccccc1Br", "3-bromophenol named 2-Bromophenol"),
    "alkanes/3R-3-ethyl-2_5-dimethylhexane.cml": ("CC[C@H](CC(C)C)C(C)C", "the (3S) isomer named (3R)"),
    "polycyclic_alkanes/1R-camphor.cml": (None, "(1R,4R)-camphor named (1R,4S), a form the bridge cannot take"),
}


def names_of(folder):
    """(name, path) for every CML file below the folder, in path order."""
    found = []
    for path in sorted(glob.glob(os.path.join(folder, "**", "*.cml"), recursive=True)):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        for name in re.findall(r"<name[^>]*>(.*?)</name>", text, re.S):
            found.append((" ".join(name.split()), path))
    return found


def inchi_of_file(path):
    out = subprocess.run(["obabel", "-icml", path, "-oinchi"], capture_output=True, text=True).stdout.split()
    return out[0] if out and out[0].startswith("InChI=") else None


def inchis_of_smiles(smiles_list):
    """The standard InChI of each SMILES, None for an empty one or where obabel gives none."""
    found = inchis([smiles or "C" for smiles in smiles_list])
    return [inchi if smiles else None for smiles, inchi in zip(smiles_list, found)]


def without_stereo(inchi):
    return "/".join(layer for layer in inchi.split("/") if layer[:1] not in ("t", "m", "s", "b")) if inchi else inchi


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    tool, lexicon, folder = sys.argv[1:4]
    entries = names_of(folder)
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False, encoding="utf-8") as f:
        for name, _ in entries:
            f.write(name + "\n")
        names_path = f.name
    try:
        out = subprocess.run([tool, lexicon, "--read", names_path], capture_output=True, text=True).stdout
    finally:
        os.unlink(names_path)
    rows = [line.split("\t") for line in out.splitlines()]
    if len(rows) != len(entries):
        sys.exit(f"the reader answered {len(rows)} lines for {len(entries)} names")
    ours = inchis_of_smiles([row[1] if len(row) > 1 else "" for row in rows])
    flaws = {os.path.join(folder, path): flaw for path, flaw in KNOWN_FLAWS.items()}
    fixed = dict(zip(flaws, inchis_of_smiles([smiles for smiles, _ in flaws.values()])))
    parsed = right = right_flat = 0
    table = []
    for (name, path), row, got in zip(entries, rows, ours):
        want = inchi_of_file(path)
        flat_only = False
        if path in flaws:
            flat_only = flaws[path][0] is None
            want = want if flat_only else fixed[path]
        smiles = row[1] if len(row) > 1 else ""
        message = row[2] if len(row) > 2 else ""
        if smiles:
            parsed += 1
        verdict = "refused"
        if smiles and got == want and not flat_only:
            right += 1
            right_flat += 1
            verdict = "right"
        elif smiles and without_stereo(got) == without_stereo(want):
            right_flat += 1
            verdict = "stereo"
        elif smiles:
            verdict = "WRONG"
        table.append((name, want or "", got or "", verdict, message))
        if "--list" in sys.argv and verdict != "right":
            print(verdict, name, smiles, message, want, got, sep="\t")
    if "--table" in sys.argv:
        with open(sys.argv[sys.argv.index("--table") + 1], "w", encoding="utf-8") as f:
            for line in table:
                f.write("\t".join(line) + "\n")
    wrong = parsed - right_flat
    missing = [path for path in flaws if not os.path.exists(path)]
    if missing:
        print("known flaws not found:", " ".join(missing))
    print(f"names {len(entries)}: parsed {parsed}, right {right} ({right_flat} ignoring stereo), "
          f"wrong structures {wrong}, refused {len(entries) - parsed}")


main()
