#!/usr/bin/python3
"""Isotope-labelled copies of the molecules of a SMILES file that hold a carboxylic acid or acid
halide group, for measuring the isotope descriptors of acid names: one copy per label, each
with one labelled atom (13C on the acid carbon, on its carbon neighbour and on a far carbon;
deuterium on that neighbour, on the far carbon and on the acid's OH; 18O on the acid's OH; a
halide's halogen given another mass), tagged by the label.

    make_labelled_acids.py molecules.smi labelled.smi    (run with the RDKit python)
"""
import sys

from rdkit import Chem, RDLogger

RDLogger.DisableLog("rdApp.*")
ACID = Chem.MolFromSmarts("[CX3](=O)[OX2H1]")
HALIDE = Chem.MolFromSmarts("[CX3](=O)[Cl,Br,F,I]")
# A mass number of each halogen within the reader's reach of its standard mass.
HALOGEN_MASS = {"F": 18, "Cl": 37, "Br": 81, "I": 125}


def with_deuterium(mol, atom):
    """A copy with one hydrogen of the atom as an explicit deuterium."""
    copy = Chem.RWMol(mol)
    hydrogen = Chem.Atom(1)
    hydrogen.SetIsotope(2)
    added = copy.AddAtom(hydrogen)
    copy.AddBond(atom, added, Chem.BondType.SINGLE)
    carrier = copy.GetAtomWithIdx(atom)
    carrier.SetNumExplicitHs(max(0, carrier.GetTotalNumHs() - 1))
    carrier.SetNoImplicit(True)
    return copy


def with_mass(mol, atom, mass):
    copy = Chem.RWMol(mol)
    copy.GetAtomWithIdx(atom).SetIsotope(mass)
    return copy


def labelled_copies(mol):
    acids = mol.GetSubstructMatches(ACID)
    hits = acids or mol.GetSubstructMatches(HALIDE)
    if not hits:
        return []
    centre, _, single = hits[0]
    copies = [("c13acid", with_mass(mol, centre, 13))]
    near = [n.GetIdx() for n in mol.GetAtomWithIdx(centre).GetNeighbors() if n.GetSymbol() == "C"]
    if near:
        copies.append(("c13alpha", with_mass(mol, near[0], 13)))
        if mol.GetAtomWithIdx(near[0]).GetTotalNumHs() > 0:
            copies.append(("dalpha", with_deuterium(mol, near[0])))
    far = [a.GetIdx() for a in mol.GetAtoms() if a.GetSymbol() == "C" and a.GetIdx() != centre and a.GetIdx() not in near]
    if far:
        copies.append(("c13far", with_mass(mol, far[-1], 13)))
        bearing = [a for a in far if mol.GetAtomWithIdx(a).GetTotalNumHs() > 0]
        if bearing:
            copies.append(("dfar", with_deuterium(mol, bearing[-1])))
    if acids:
        copies.append(("dacid", with_deuterium(mol, single)))
        copies.append(("o18", with_mass(mol, single, 18)))
    else:
        symbol = mol.GetAtomWithIdx(single).GetSymbol()
        copies.append(("halogen", with_mass(mol, single, HALOGEN_MASS[symbol])))
    return copies


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1]) as source, open(sys.argv[2], "w") as out:
        for line in source:
            fields = line.split()
            mol = Chem.MolFromSmiles(fields[0]) if fields else None
            if mol is None:
                continue
            for tag, copy in labelled_copies(mol):
                try:
                    Chem.SanitizeMol(copy)
                except Exception:
                    continue
                # The source's id with the label's tag keeps every copy apart in a comparison.
                ident = f"{fields[1]}-{tag}" if len(fields) > 1 else tag
                out.write(f"{Chem.MolToSmiles(copy)} {ident}\n")


if __name__ == "__main__":
    main()
