#!/usr/bin/python3
"""Compare the stereo descriptors our names carry with an independent CIP labeller.

Our read-back test cannot see a wrong R/S or E/Z label: the reader perceives CIP with the
same core, and InChI parities do not depend on CIP ranks. This script counts the R, S, r, s,
E and Z descriptors in each name and compares that multiset with the labels RDKit's new
CIP labeller gives on the named SMILES.

Counting follows the name: multiplying prefixes (bis, tris, di ...) multiply the descriptors
they enclose, a symmetric "X-ic anhydride" counts its acid twice, fumar-/male-/cinnam- stand
for E/Z/E and D-/L- amino acid words for their R/S. Labels RDKit gives to centres a proton
shift undoes (an N-H cation, a P or S acid centre) are left out, as our names leave them out.
One disagreement is RDKit's: a P(=N)(-N) ring centre of a cyclophosphazene gets R/S from one
Kekule structure, though the two ring branches are the same by the mesomeric duplicate rule.

Usage: check_cip_labels.py TABLE.tsv [...]   (columns: id, SMILES, status, name, ...)
Prints one line per mismatch (set, id, labels|words, ours, theirs, SMILES, name) and a
summary; "words" lines are rel/DL names, whose descriptors this count does not see.
"""
import re
import sys
from collections import Counter

from rdkit import Chem, RDLogger
from rdkit.Chem import rdCIPLabeler

RDLogger.DisableLog("rdApp.*")

KINDS = ("R", "S", "r", "s", "E", "Z")
# One token of a descriptor list: an optional locant (digits with letter and primes, or an
# element symbol such as N), then the descriptor.
LOCANT = r"(?:[0-9]+[a-z]?[0-9]*'*(?:\([0-9]+\))?|[A-Z][a-z]?[0-9]*'*)"
TOKEN = re.compile(r"^(?:rel-)?(?:" + LOCANT + r")?(R|S|r|s|E|Z|RS|SR|rs|sr|M|P)\*?$")
GROUP = re.compile(r"\(([^()]*(?:\([0-9]+\)[^()]*)*)\)")


MULTIPLIERS = {"bis": 2, "tris": 3, "tetrakis": 4, "pentakis": 5, "hexakis": 6, "heptakis": 7,
               "octakis": 8}
# "bis(" may follow a word ("diylbis("); "di(" only starts one ("6,22-di((R)-sec-butyl)").
MULTIPLIER = re.compile(r"(" + "|".join(MULTIPLIERS) + r"|(?:^|[^a-z])(?:di|tri|tetra))$")
MULTIPLIERS.update({"di": 2, "tri": 3, "tetra": 4})
# Retained names whose configuration is part of the name.
IMPLIED = [(re.compile(r"fumar"), "E"), (re.compile(r"male(ic|ate)"), "Z"),
           (re.compile(r"cinnam"), "E")]


WORDS = re.compile(r"(^|[^A-Za-z])(DL|rel)-")
# "X-oic anhydride" of one acid: its descriptors stand for both halves.
SYMMETRIC_ANHYDRIDE = re.compile(r"^[^ ]*ic anhydride$")


# D-/L- amino acid words: the descriptors they stand for (L is S but for the sulfur acids).
AMINO_WORD = re.compile(r"(?:^|[^A-Za-z])(D|L)-(allo-)?([a-z]+)")
AMINO_CIP = {("L", "", "cystein"): "R", ("D", "", "cystein"): "S", ("L", "", "cystin"): "RR",
             ("D", "", "cystin"): "SS", ("L", "", "threonin"): "SR", ("D", "", "threonin"): "RS",
             ("L", "allo-", "threonin"): "SS", ("D", "allo-", "threonin"): "RR",
             ("L", "", "isoleucin"): "SS", ("D", "", "isoleucin"): "RR",
             ("L", "allo-", "isoleucin"): "SR", ("D", "allo-", "isoleucin"): "RS"}


def amino_descriptors(name):
    found = Counter()
    for m in AMINO_WORD.finditer(name):
        letter, allo, word = m.groups()
        key = next((k for k in AMINO_CIP if k[0] == letter and k[1] == (allo or "")
                    and word.startswith(k[2])), None)
        for kind in AMINO_CIP[key] if key else ("S" if letter == "L" else "R"):
            found[kind] += 1
    return found


def multiplier_at(name, pos):
    """Product of the multiplying prefixes (bis, tris ...) on the brackets that enclose pos."""
    factor, depth = 1, 0
    for i in range(pos - 1, -1, -1):
        c = name[i]
        if c in ")]}":
            depth += 1
        elif c in "([{":
            if depth:
                depth -= 1
                continue
            m = MULTIPLIER.search(name[:i])
            if m:
                factor *= MULTIPLIERS[m.group(1).lstrip("-,0123456789'()[] ")]
    return factor


def name_descriptors(name):
    found = Counter()
    for m in GROUP.finditer(name):
        tokens = m.group(1).split(",")
        hits = [TOKEN.match(t.strip()) for t in tokens]
        if not all(hits):
            continue
        factor = multiplier_at(name, m.start())
        for h in hits:
            if h.group(1) in KINDS:
                found[h.group(1)] += factor
    if SYMMETRIC_ANHYDRIDE.search(name):
        for kind in found:
            found[kind] *= 2
    for pattern, kind in IMPLIED:
        found[kind] += len(pattern.findall(name))
    found.update(amino_descriptors(name))
    return +found


def exchangeable(atom):
    """A centre whose configuration a proton shift undoes: an N-H cation, or a P or S acid
    centre with a terminal double-bonded O (or S) and a terminal OH/O- (or SH/S-) of the same
    element. P(=S)(O-) stays a centre: its two terminal atoms differ."""
    if atom.GetSymbol() == "N":
        return atom.GetFormalCharge() > 0 and atom.GetTotalNumHs() > 0
    if atom.GetSymbol() not in ("P", "S"):
        return False
    double, single = set(), set()
    for b in atom.GetBonds():
        o = b.GetOtherAtom(atom)
        if o.GetSymbol() not in ("O", "S") or o.GetDegree() != 1:
            continue
        if b.GetBondType() == Chem.BondType.DOUBLE:
            double.add(o.GetSymbol())
        elif o.GetTotalNumHs() > 0 or o.GetFormalCharge() < 0:
            single.add(o.GetSymbol())
    return bool(double & single)


def labels_as_cations(smiles):
    """Labels of the neutral chiral N atoms, each written as [N@H+]. RDKit's SMILES reader gives
    the mirror image of a three-coordinate N that carries a ring-closure digit
    (C1CCC[N@]2O[C@H]2CC1), where the lone pair should stand in the implicit hydrogen's
    place, and drops N centres next to a double bond or an aryl ring (N-imino aziridines,
    N-aryl oxaziridines), whose inversion is slow; written with the hydrogen, each centre
    is read as written."""
    if "[N@" not in smiles:
        return None
    mol = Chem.MolFromSmiles(re.sub(r"\[N@(@?)\]", r"[N@\1H+]", smiles))
    if mol is None:
        return None
    try:
        rdCIPLabeler.AssignCIPLabels(mol)
    except Exception:  # as in rdkit_descriptors: the labeller gives up on some digraphs
        return None
    return {a.GetIdx(): a.GetProp("_CIPCode") for a in mol.GetAtoms()
            if a.HasProp("_CIPCode") and a.GetSymbol() == "N" and a.GetTotalNumHs() == 1
            and a.GetFormalCharge() == 1 and a.GetDegree() == 3}


def rdkit_descriptors(smiles, nitrogens_as_cations=False):
    mol = Chem.MolFromSmiles(smiles)
    if mol is None:
        return None
    try:
        rdCIPLabeler.AssignCIPLabels(mol)
    except Exception:  # the labeller gives up on some large digraphs
        return None
    atom_labels = {a.GetIdx(): a.GetProp("_CIPCode") for a in mol.GetAtoms()
                   if a.HasProp("_CIPCode") and not exchangeable(a)}
    if nitrogens_as_cations:
        labels = labels_as_cations(smiles)
        if labels is None:
            return None
        # Only where the plain reading has a neutral N: an [N@H+] written as such stays out.
        atom_labels.update({i: k for i, k in labels.items()
                            if mol.GetAtomWithIdx(i).GetFormalCharge() == 0})
    found = Counter(atom_labels.values())
    for b in mol.GetBonds():
        if b.HasProp("_CIPCode"):
            found[b.GetProp("_CIPCode")] += 1
    return Counter({k: v for k, v in found.items() if k in KINDS})


def show(c):
    return "".join(f"{c[k]}{k}" for k in KINDS if c[k]) or "-"


def main(paths):
    total = mismatched = failed = 0
    sys.stdout.reconfigure(line_buffering=True)
    for path in paths:
        tag = path.rsplit("/", 1)[-1].rsplit(".", 1)[0]
        with open(path, encoding="utf-8") as f:
            for line in f:
                cols = line.rstrip("\n").split("\t")
                if len(cols) < 4 or cols[2] != "named":
                    continue
                ours = name_descriptors(cols[3])
                theirs = rdkit_descriptors(cols[1])
                total += 1
                if theirs is None:
                    failed += 1
                    continue
                if ours != theirs:
                    # Only where the plain reading disagrees: the cation changes its neighbours' ranks.
                    theirs = rdkit_descriptors(cols[1], nitrogens_as_cations=True) or theirs
                if ours != theirs:
                    # rel and DL names carry their configuration in words this count skips.
                    kind = "words" if WORDS.search(cols[3]) else "labels"
                    mismatched += kind == "labels"
                    print(f"{tag}\t{cols[0]}\t{kind}\t{show(ours)}\t{show(theirs)}\t{cols[1]}\t{cols[3]}")
    print(f"# {total} named, {mismatched} mismatched (besides rel/DL names), {failed} not labelled", file=sys.stderr)


if __name__ == "__main__":
    main(sys.argv[1:])
