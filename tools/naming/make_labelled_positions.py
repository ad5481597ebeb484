#!/usr/bin/python3
"""One-label copies of the molecules a measure_names table names, one copy per kind of position
(the first atom of the kind): 13C, 15N or 18O at ketones, alcohols, phenols, ester oxygens,
ethers, amides, amines, ring atoms and chains, or one deuterium on an amine, amide, aromatic or
ester alkyl carbon. Output: SMILES<TAB>kind, for measuring the isotope descriptors by kind.

    make_labelled_positions.py names.tsv > labelled.smi    (run with the RDKit python)
"""
import sys
from rdkit import Chem, RDLogger
RDLogger.DisableLog("rdApp.*")
KINDS = [
    ("ketoneO", "[CX3](=[OX1:1])([#6])[#6]", 18),
    ("alcoholO", "[OX2H1:1][CX4]", 18),
    ("phenolO", "[OX2H1:1]c", 18),
    ("esterCarbonylO", "[CX3](=[OX1:1])[OX2][#6]", 18),
    ("esterAlkoxyO", "[CX3](=O)[OX2:1][#6]", 18),
    ("etherO", "[OX2:1]([CX4,c])[CX4,c]", 18),
    ("amideN", "[NX3:1][CX3]=[OX1]", 15),
    ("amineNH2", "[NX3H2:1][CX4,c]", 15),
    ("aminoAcidN", "[NX3H2:1][CX4][CX3](=O)[OX2H1]", 15),
    ("ringAromN", "[n:1]", 15),
    ("ringAromC", "[cH1:1]", 13),
    ("chainCH3", "[CH3:1][#6]", 13),
    ("ringCH2", "[CH2R:1]", 13),
    ("ketoneC", "[CX3:1](=O)([#6])[#6]", 13),
    ("nitroN", "[NX3+:1](=O)[O-]", 15),
    ("sulfonylO", "[SX4](=[OX1:1])=O", 18),
]
def labelled(mol, idx, mass):
    m = Chem.RWMol(mol)
    m.GetAtomWithIdx(idx).SetIsotope(mass)
    return Chem.MolToSmiles(m)
def dlab(mol, idx):
    m = Chem.RWMol(mol)
    h = Chem.Atom(1); h.SetIsotope(2)
    k = m.AddAtom(h); m.AddBond(idx, k, Chem.BondType.SINGLE)
    a = m.GetAtomWithIdx(idx); a.SetNumExplicitHs(max(0, a.GetTotalNumHs() - 1)); a.SetNoImplicit(True)
    try:
        Chem.SanitizeMol(m)
    except Exception:
        return None
    return Chem.MolToSmiles(m)
pats = [(k, Chem.MolFromSmarts(s), mass) for k, s, mass in KINDS]
DK = [("D_amineN", Chem.MolFromSmarts("[NX3;H1,H2;!$(NC=O):1]")), ("D_amideN", Chem.MolFromSmarts("[NX3;H1,H2:1]C=O")),
      ("D_aromC", Chem.MolFromSmarts("[cH1:1]")), ("D_esterAlkylC", Chem.MolFromSmarts("[CX4;H1,H2,H3:1]OC=O"))]
for line in open(sys.argv[1]):
    f = line.rstrip("\n").split("\t")
    if len(f) < 4 or f[2] != "named" or "." in f[1] or "[" in f[1] and any(c.isdigit() for c in f[1].split("[")[1][:1]):
        continue
    mol = Chem.MolFromSmiles(f[1])
    if mol is None:
        continue
    for kind, pat, mass in pats:
        hits = mol.GetSubstructMatches(pat)
        if hits:
            idx = [h[i] for h in hits[:1] for i in range(len(h)) if pat.GetAtomWithIdx(i).GetAtomMapNum() == 1][0]
            print(labelled(mol, idx, mass) + "\t" + kind)
    for kind, pat in DK:
        hits = mol.GetSubstructMatches(pat)
        if hits:
            s = dlab(mol, hits[0][0])
            if s:
                print(s + "\t" + kind)
