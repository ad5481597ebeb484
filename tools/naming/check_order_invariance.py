#!/usr/bin/python3
"""Whether the namer gives one name whatever order the atoms are drawn in: names K random atom
orders (random SMILES of the same molecule, made by RDKit) of each molecule with measure_names
and lists the molecules whose names differ between orders. Not run by CI (it takes minutes).

    check_order_invariance.py MEASURE_NAMES LEXICON INPUT [-k K] [--seed S] [--only TEXT]
                              [--from-table] [--jobs N] [--kekule]

INPUT is a SMILES file (SMILES first on each line) or, with --from-table, a measure_names table
(its named rows only). --only TEXT keeps the molecules whose name (tables) or SMILES (files)
holds TEXT, e.g. "[" for fused names. --kekule adds each order once more with its aromatic rings
drawn as alternating single and double bonds (the Kekule form that order gives), so that a name
that depends on where the drawing puts the double bonds of a benzene ring shows too. Each varying molecule is listed with its names and a
kind: "stereo" (only the leading stereo descriptors differ), "locants" (the names differ in
their numbers only, e.g. a fused system numbered two ways or double bonds placed two ways),
"words" (other letters differ) or "refused" (some orders are named, others refused).
"""
import argparse
import collections
import os
import re
import subprocess
import sys
import tempfile

from rdkit import Chem, RDLogger

kNotNamed = "\0"  # marks a refusal or an unread SMILES in place of a name


def read_molecules(path, from_table, only):
    molecules = []
    for line in open(path, encoding="utf-8"):
        if from_table:
            fields = line.rstrip("\n").split("\t")
            if len(fields) < 4 or fields[2] != "named":
                continue
            smiles, name = fields[1], fields[3]
            if only and only not in name:
                continue
        else:
            parts = line.split()
            if not parts:
                continue
            smiles = parts[0]
            if only and only not in smiles:
                continue
        molecules.append(smiles)
    return molecules


def kekule_form(smiles):
    """The SMILES with its aromatic bonds written as single and double bonds, atoms in the same
    order; None when it has no aromatic bond or cannot be kekulized."""
    mol = Chem.MolFromSmiles(smiles)
    if mol is None or not any(b.GetIsAromatic() for b in mol.GetBonds()):
        return None
    try:
        Chem.Kekulize(mol, clearAromaticFlags=True)
    except Exception:
        return None
    return Chem.MolToSmiles(mol, canonical=False, kekuleSmiles=True)


def random_orders(smiles, k, rng_seed, kekule=False):
    """The SMILES as given and up to k other atom orders of it, the same on every run; with
    kekule, each order is followed by its Kekule form."""
    mol = Chem.MolFromSmiles(smiles)
    if mol is None:
        return []
    orders = [smiles]
    canonical = Chem.MolToSmiles(mol)
    # RDKit writes the configuration of a three-bonded centre (a sulfoxide, a bridgehead
    # nitrogen) in some random orders so that other readers take it inverted: such a molecule is
    # only tried in its own order.
    if any(a.GetChiralTag() != Chem.ChiralType.CHI_UNSPECIFIED and a.GetDegree() == 3 and a.GetTotalNumHs() == 0
           for a in mol.GetAtoms()):
        k = 0
    # A configuration RDKit does not keep (an aromatic nitrogen, a sulfilimine sulfur) is gone
    # from every random order, which would then differ from the drawing by the missing
    # descriptor alone: such a molecule is only tried in its own order too, and not in its
    # Kekule form, which RDKit writes without it as well.
    if canonical.count("@") < smiles.count("@"):
        return orders
    for other in Chem.MolToRandomSmilesVect(mol, 4 * k, randomSeed=rng_seed):
        if len(orders) > k:
            break
        # A random order must be the same molecule: a ring-closure double bond can come out with
        # its E/Z turned over, which would be a fault of the order, not of the namer.
        again = Chem.MolFromSmiles(other)
        if other not in orders and again is not None and Chem.MolToSmiles(again) == canonical:
            orders.append(other)
    if kekule:
        drawn = []
        for order in orders:
            drawn.append(order)
            form = kekule_form(order)
            again = Chem.MolFromSmiles(form) if form else None
            if form and form not in drawn and again is not None and Chem.MolToSmiles(again) == canonical:
                drawn.append(form)
        orders = drawn
    return orders


def run_names(measure, lexicon, smiles_list, jobs):
    """Names of every SMILES in smiles_list, in order, run in `jobs` parallel parts."""
    with tempfile.TemporaryDirectory() as scratch:
        size = (len(smiles_list) + jobs - 1) // jobs
        processes = []
        for j in range(jobs):
            part = smiles_list[j * size : (j + 1) * size]
            path = os.path.join(scratch, f"part{j}.smi")
            with open(path, "w") as f:
                f.write("".join(s + "\n" for s in part))
            out = open(os.path.join(scratch, f"part{j}.tsv"), "w")
            processes.append((subprocess.Popen([measure, lexicon, path], stdout=out, stderr=subprocess.DEVNULL), out))
        names = []
        for j, (process, out) in enumerate(processes):
            process.wait()
            out.close()
            for line in open(os.path.join(scratch, f"part{j}.tsv"), encoding="utf-8"):
                fields = line.rstrip("\n").split("\t")
                status = fields[2] if len(fields) > 2 else "unread"
                names.append(fields[3] if status == "named" else f"{kNotNamed}{status}")
    return names


def kind_of(names):
    if any(n.startswith(kNotNamed) for n in names):
        return "refused"
    # A leading stereo descriptor set, e.g. "(S)-" against "(4S)-".
    unstereo = {re.sub(r"^\([0-9a-zA-Z,]*[RSEZ]\)-", "", n) for n in names}
    if len(unstereo) == 1:
        return "stereo"
    skeletons = {re.sub(r"[0-9]+[a-z]?|[,'()\-]", "", n) for n in names}
    return "locants" if len(skeletons) == 1 else "words"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("measure")
    parser.add_argument("lexicon")
    parser.add_argument("input")
    parser.add_argument("-k", type=int, default=5)
    parser.add_argument("--seed", type=int, default=42)
    parser.add_argument("--only")
    parser.add_argument("--from-table", action="store_true")
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--kekule", action="store_true")
    args = parser.parse_args()
    RDLogger.DisableLog("rdApp.*")

    molecules = read_molecules(args.input, args.from_table, args.only)
    flat, owner = [], []
    for index, smiles in enumerate(molecules):
        for order in random_orders(smiles, args.k, args.seed, args.kekule):
            flat.append(order)
            owner.append(index)
    names = run_names(args.measure, args.lexicon, flat, args.jobs)
    by_molecule = collections.defaultdict(list)
    for index, order, name in zip(owner, flat, names):
        by_molecule[index].append((order, name))

    kinds = collections.Counter()
    for index, smiles in enumerate(molecules):
        rows = by_molecule.get(index, [])
        distinct = collections.Counter(name for _, name in rows)
        if len(distinct) <= 1:
            continue
        kind = kind_of(list(distinct))
        kinds[kind] += 1
        print(f"{kind}\t{smiles}")
        for name, count in distinct.most_common():
            example = next(order for order, n in rows if n == name)
            print(f"\t{count}x\t{name}\t{example}")
    total = len(molecules)
    varying = sum(kinds.values())
    summary = ", ".join(f"{k} {v}" for k, v in sorted(kinds.items()))
    print(f"# {total} molecules, {len(flat)} orders: {varying} vary ({summary or 'none'})")


if __name__ == "__main__":
    main()
