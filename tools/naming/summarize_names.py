#!/usr/bin/python3
"""Figures of a measure_names run: named share, refusals by text, read-back agreement by InChI
(standard InChI of the input and of the read-back structure, made by Open Babel's obabel, which
serves here only as the judge), and the mean naming time.

    summarize_names.py names.tsv [--list-kind TEXT] [--mismatches]
"""
import collections
import os
import subprocess
import sys
import tempfile


def inchis(smiles_list):
    """The standard InChI of each SMILES (None where obabel gives none), in one obabel run."""
    with tempfile.NamedTemporaryFile("w", suffix=".smi", delete=False) as f:
        for i, smiles in enumerate(smiles_list):
            f.write(f"{smiles} m{i}\n")
        path = f.name
    try:
        out = subprocess.run(["obabel", "-ismi", path, "-oinchi", "-xt"], capture_output=True, text=True).stdout
    finally:
        os.unlink(path)
    found = {}
    for line in out.splitlines():
        parts = line.split()
        if len(parts) >= 2 and parts[0].startswith("InChI="):
            found[parts[-1]] = parts[0]
    return [found.get(f"m{i}") for i in range(len(smiles_list))]


def main():
    path = sys.argv[1]
    list_kind = sys.argv[sys.argv.index("--list-kind") + 1] if "--list-kind" in sys.argv else None
    show_mismatches = "--mismatches" in sys.argv
    rows = [line.rstrip("\n").split("\t") for line in open(path, encoding="utf-8")]
    kinds = collections.Counter()
    named = unread_names = agree = disagree = 0
    micros = []
    pairs = [(r[1], r[4]) for r in rows if r[2] == "named" and r[4]]
    flat = inchis([x for pair in pairs for x in pair])
    same = {pairs[i]: flat[2 * i] is not None and flat[2 * i] == flat[2 * i + 1] for i in range(len(pairs))}
    for number, smiles, status, text, back, message, time in rows:
        micros.append(int(time))
        if status == "refused":
            kinds[text] += 1
            if list_kind and list_kind in text:
                print("REFUSED", smiles, text)
            continue
        if status != "named":
            kinds["(unread SMILES)"] += 1
            continue
        named += 1
        if not back:
            unread_names += 1
            if show_mismatches:
                print("UNREAD", smiles, text, message, sep="\t")
            continue
        if same[(smiles, back)]:
            agree += 1
        else:
            disagree += 1
            if show_mismatches:
                print("DIFFERS", smiles, text, back, sep="\t")
    total = len(rows)
    print(f"molecules {total}, named {named} ({100.0 * named / total:.1f} %), refused {total - named}")
    print(f"read back: same InChI {agree}, other InChI {disagree}, not read {unread_names}")
    print(f"mean naming time {sum(micros) / len(micros) / 1000.0:.3f} ms")
    for text, count in kinds.most_common():
        print(f"{count:5d}  {text}")


if __name__ == "__main__":
    main()
