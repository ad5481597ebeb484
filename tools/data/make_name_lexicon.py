#!/usr/bin/env python3
"""Writes the name engine's lexicon file from its text table.

    tools/data/make_name_lexicon.py [table] [output]

defaults: tools/data/name_lexicon.txt and "data/share/tolvarine/SpecialPurpose/Zelvane Items/NameToStructure.dat". Type and
subtype texts are read from the engine's own token tables, so the codes cannot drift apart.
"""
import os
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
TABLES = ROOT / "LibNameToStructure" / "src" / "NameToStruct" / "ns_tokentypes.cpp"

ELEMENTS = {"H": 1, "B": 5, "C": 6, "N": 7, "O": 8, "F": 9, "Na": 11, "Si": 14, "P": 15, "S": 16,
            "Cl": 17, "K": 19, "Li": 3, "Mg": 12, "Ca": 20, "Ba": 56, "Se": 34, "Br": 35, "Te": 52, "I": 53,
            "Al": 13, "Cr": 24, "Mn": 25, "Fe": 26, "Co": 27, "Ni": 28, "Cu": 29, "Zn": 30, "Ge": 32, "As": 33,
            "Ag": 47, "Sn": 50, "Sb": 51, "Hg": 80, "Pt": 78, "Au": 79, "Pb": 82}
ELEMENTS.update({"Ti": 22, "V": 23, "Os": 76, "Xe": 54})
ELEMENTS.update({"Rb": 37, "Sr": 38, "Cs": 55})
ELEMENTS.update({"Be": 4, "Sc": 21, "Ga": 31, "Y": 39, "Zr": 40, "Nb": 41, "Mo": 42, "Tc": 43,
                 "Ru": 44, "Rh": 45, "Pd": 46, "Cd": 48, "In": 49, "La": 57, "Ce": 58, "Pr": 59,
                 "Nd": 60, "Pm": 61, "Sm": 62, "Eu": 63, "Gd": 64, "Tb": 65, "Dy": 66, "Ho": 67,
                 "Er": 68, "Tm": 69, "Yb": 70, "Lu": 71, "Hf": 72, "Ta": 73, "W": 74, "Re": 75,
                 "Ir": 77, "Tl": 81, "Fr": 87, "Ra": 88, "Ac": 89, "Th": 90, "Pa": 91, "U": 92,
                 "Np": 93, "Pu": 94, "Am": 95, "Cm": 96, "Bk": 97, "Cf": 98, "Es": 99, "Fm": 100,
                 "Md": 101, "No": 102, "Lr": 103})
ELEMENTS.update({"He": 2, "Ne": 10, "Ar": 18, "Kr": 36, "Rn": 86, "At": 85, "Bi": 83})


def code_tables():
    text = TABLES.read_text()
    tables = {}
    for name in ("kTokenTypeRows", "kTokenSubtypeRows"):
        body = text[text.index(name):]
        body = body[:body.index("{0, nullptr}")]
        tables[name] = {t: int(c) for c, t in re.findall(r'\{(\d+), "([^"]+)"\}', body)}
    return tables["kTokenTypeRows"], tables["kTokenSubtypeRows"]


def number16(value):
    """The file's 16-bit form: negative v is 2048 - v, with bit 0x0800 set."""
    if not -2047 <= value <= 2047:
        raise ValueError(f"number out of range: {value}")
    word = value if value >= 0 else 2048 - value
    return bytes([word & 0xFF, word >> 8])


def string(text):
    data = text.encode("latin-1")
    if len(data) > 127:
        raise ValueError(f"string too long: {text}")
    return bytes([len(data)]) + data


def signed(value):
    if not -128 <= value <= 127:
        raise ValueError(f"byte out of range: {value}")
    return bytes([value & 0xFF])


def pairs(field):
    out = []
    for item in field.split():
        a, b = item.split(":")
        out.append((int(a), int(b)))
    return out


def token_record(fields, types, subtypes, line):
    name, type_text, subtype_text, value, locants, attach_in, attach_out, atoms, bonds, details = fields
    if type_text not in types or subtype_text not in subtypes:
        raise ValueError(f"line {line}: unknown type or subtype")
    out = string(name) + bytes([types[type_text], subtypes[subtype_text]]) + number16(int(value))
    loc = []
    for item in locants.split():
        if item in ("~", "=", "Ane", "Ine"):
            loc.append((item, 0))
        else:
            text, atom = item.rsplit(":", 1)
            # The engine looks locants up in the lower case of the cleaned name, so "N'" would
            # never be found and the element fallback would choose the atom instead.
            if text != text.lower():
                raise ValueError(f"line {line}: locant {text!r} of {name!r} is not lower case")
            loc.append((text, int(atom)))
    out += bytes([len(loc)]) + b"".join(string(t) + signed(a) for t, a in loc)
    for field in (attach_in, attach_out):
        entries = pairs(field)
        out += bytes([len(entries)]) + b"".join(signed(a) + signed(o) for a, o in entries)
    symbols = atoms.split()
    out += signed(len(symbols)) + b"".join(signed(ELEMENTS[s]) for s in symbols)
    groups = {"charge": [], "iso": [], "stereo": [], "radical": [], "valence": [], "bstereo": []}
    for item in details.split():
        kind, index, val = item.split(":")
        groups[kind].append((int(index), val))
    for kind in ("charge", "iso", "stereo", "radical", "valence"):
        out += number16(len(groups[kind]))
    for kind in ("charge", "iso"):
        out += b"".join(signed(i) + number16(int(v)) for i, v in groups[kind])
    for kind in ("stereo", "radical"):
        out += b"".join(signed(i) + v.encode("ascii")[:1] for i, v in groups[kind])
    out += b"".join(signed(i) + number16(int(v)) for i, v in groups["valence"])
    bond_list = []
    for item in bonds.split():
        ends, order = item.split(":")
        a, b = ends.split("-")
        bond_list.append((int(a), int(b), int(order)))
    out += number16(len(bond_list)) + b"".join(signed(a) + signed(b) + signed(o) for a, b, o in bond_list)
    out += number16(len(groups["bstereo"]))
    out += b"".join(signed(i) + v.encode("ascii")[:1] for i, v in groups["bstereo"])
    return out


def main():
    table = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "tools" / "data" / "name_lexicon.txt"
    output = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else ROOT / "data" / "share" / "tolvarine" / "SpecialPurpose" / "Zelvane Items" / "NameToStructure.dat"
    types, subtypes = code_tables()
    records, typos, errors = [], [], []
    for number, raw in enumerate(table.read_text().splitlines(), 1):
        if not raw.strip() or raw.lstrip().startswith("#"):
            continue
        fields = [f.strip() for f in raw.split("|")]
        if fields[0] == "typo":
            typos.append((fields[1], fields[2] if len(fields) > 2 else ""))
            continue
        if len(fields) != 10:
            raise ValueError(f"line {number}: expected 10 fields, found {len(fields)}")
        try:
            records.append(token_record(fields, types, subtypes, number))
        except ValueError as error:
            errors.append(str(error))
    if errors:
        sys.exit("\n".join(errors))
    data = f"{len(records)}\n".encode("ascii") + b"".join(records)
    data += number16(len(typos)) + b"".join(string(k) + string(r) for k, r in typos)
    # A reader that has the file open reads its records as it needs them: the new file takes
    # the old one's place whole, never rewritten under it.
    fresh = output.with_name(output.name + ".new")
    fresh.write_bytes(data)
    os.replace(fresh, output)
    print(f"{output}: {len(records)} tokens, {len(typos)} typo pairs, {len(data)} bytes")


if __name__ == "__main__":
    main()
