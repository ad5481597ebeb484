#!/usr/bin/env python3
"""Writes the NMR shift engine's seven key files into the data tree's "NMR Data" folder.

    tools/data/make_nmr_key_files.py [--keys FILE] [OUTPUT_FOLDER]

The files hold substructure base shifts, substituent increment tables and coupling constants
in the layout the engine's readers take (records of name, header, atoms and bonds ended by a
one-character line; tables of a name, a column count, lines of a substituent and its values
ended by "*"; coupling lines of a path text, a tab and the constant in Hz). Shifts are
integers: tenths of a ppm for 13C, hundredths for 1H; "_" marks no value.

Without --keys the files are written as plain text, which the engine reads as stored when no
key is configured (the program's default). With --keys (a file of lines "name = text" with the
common part under "fixed", the same file the engine reads through TOLVARINE_NMR_KEYS) each file
is RC4-enciphered under its name's key, as the engine deciphers it.

Every number comes from textbook tables, written down here with the table it comes from:

  [P]  E. Pretsch, P. Buehlmann, M. Badertscher: Structure Determination of Organic Compounds,
       Tables of Spectral Data, 4th ed., Springer 2009 (13C and 1H increment tables for alkanes,
       alkenes and benzenes; 1H base values 0.86, 1.37, 1.50 for CH3, CH2, CH; alkene base
       5.25 with geminal, cis and trans increments; benzene base 7.26 and 128.5).
  [S]  R. M. Silverstein, F. X. Webster, D. J. Kiemle: Spectrometric Identification of Organic
       Compounds, 7th ed., Wiley 2005 (13C alpha, beta and gamma shifts of substituents on
       alkanes; coupling constants of common fragments).
  [GP] D. M. Grant, E. G. Paul, J. Am. Chem. Soc. 86 (1964) 2984 (alkane carbons: -2.3 plus
       9.1 alpha, 9.4 beta, -2.5 gamma, 0.3 delta per carbon, and the steric corrections).
  [G]  H. E. Gottlieb, V. Kotlyar, A. Nudelman, J. Org. Chem. 62 (1997) 7512 (shifts of common
       compounds in CDCl3 and DMSO-d6: benzene, pyridine, parent carbonyl compounds, and the
       exchangeable OH and NH protons of the DMSO set).

Parent shifts that set a class's base (acetone for ketones, methyl acetate for esters, ...)
are those compounds' measured shifts [G]; an aryl correction of a class is the measured
difference between the aryl and the methyl compound of the class, both from [G].
"""

import argparse
import pathlib
import sys

TOP = pathlib.Path(__file__).resolve().parents[2]
DEFAULT_OUT = TOP / "data" / "share" / "tolvarine" / "SpecialPurpose" / "NMR Data"

NO = None  # no value in a table: "_"

PHENYL = "1C*C*C*C*C*C*1"


# ---- Records --------------------------------------------------------------------------------


def record(name, atoms, bonds, word="", corrections=(), relaxed=False):
    """One substructure: atoms as (symbol, letter, shift, valence) with letter/shift/valence
    optional; bonds as (first, second, order) numbered from 1, 0 the attachment point."""
    lines = [("!" if relaxed else "") + name]
    lines.append(f"{len(atoms)} {len(bonds)} {len(corrections)}" + (f" {word}" if word else ""))
    lines += list(corrections)
    for atom in atoms:
        symbol, letter, shift, valence = (tuple(atom) + (None, None, None))[:4]
        text = symbol
        if letter is not None:
            text += f"\t{letter}{shift}"
        if valence is not None:
            text += f"\t{valence}"
        lines.append(text)
    lines += [f"{a} {b} {order}" for a, b, order in bonds]
    lines.append("*")
    return "\n".join(lines) + "\n"


def table(name, columns, rows):
    """One increment table: rows as (substituent notation, values...)."""
    lines = [name, str(columns)]
    for notation, *values in rows:
        assert len(values) == columns, (name, notation)
        lines.append(notation + "\t" + "\t".join("_" if v is None else str(v) for v in values))
    lines.append("*")
    return "\n".join(lines) + "\n"


def ring(n, order=4):
    return [(i, i % n + 1, order) for i in range(1, n + 1)]


# A record that no molecule atom matches (nine hydrogens): it only carries a correction table.
def holder(name):
    return record(name, [("C", None, None, 9)], [])


# ---- 13C --------------------------------------------------------------------------------------

# Benzene substituent increments, ipso, ortho, meta, para, in tenths of a ppm [P]; lines in
# the order they are tried (longer notations before their beginnings).
C13_BENZENE = [
    ("C(=O)OC", 20, 12, -1, 43),  # COOCH3
    ("C(=O)O", 21, 16, -1, 52),  # COOH
    ("C(=O)N", 50, -12, 1, 34),  # CONH2
    ("C(=O)C", 89, 1, -1, 44),  # COCH3
    ("C=O", 82, 12, 5, 58),  # CHO
    ("C+N", -157, 36, 7, 43),  # CN
    ("C=C", 89, -23, -1, -8),  # CH=CH2
    (PHENYL, 131, -11, 4, -12),  # C6H5
    ("C", 93, 7, -1, -29),  # CH3 (alkyl)
    ("OC(=O)C", 224, -71, 4, -32),  # OCOCH3
    ("OC", 314, -144, 10, -77),  # OCH3
    ("O", 269, -128, 14, -74),  # OH
    ("NC(=O)C", 97, -81, 2, -44),  # NHCOCH3
    ("N", 182, -134, 8, -100),  # NH2
    ("F", 348, -130, 16, -44),
    ("Cl", 64, 2, 10, -20),
    ("Br", -54, 34, 22, -10),
    ("I", -323, 99, 26, -4),
]

# Alkene substituent increments on the carbon that bears the substituent and on the other
# double-bond carbon, in tenths, to the ethylene base 123.3 [P].
C13_ALKENE = [
    ("C(=O)OC", 63, 70),  # COOCH3
    ("C(=O)O", 50, 98),  # COOH
    ("C(=O)C", 150, 58),  # COCH3
    ("C=O", 153, 145),  # CHO
    ("C+N", -151, 142),  # CN
    (PHENYL, 125, -110),  # C6H5
    ("C", 129, -74),  # CH3 (alkyl)
    ("OC(=O)C", 184, -267),  # OCOCH3
    ("OC", 294, -389),  # OCH3
    ("Cl", 28, -61),
    ("Br", -86, -9),
]

# Alkane carbons: shift of the substituent's alpha, beta, gamma and delta carbon in tenths,
# and 1 in the last column for the lines whose alpha match takes the steric correction.
# Carbon from [GP]; the others from [S] (terminal positions), aryl and aryloxy from [P].
C13_ALKANE = [
    ("C(=O)OC", 20 * 10, 3 * 10, -2 * 10, 0, 0),  # COOR
    ("C(=O)O", 21 * 10, 3 * 10, -2 * 10, 0, 0),  # COOH
    ("C(=O)N", 22 * 10, 25, -5, 0, 0),  # CONH2
    ("C(=O)C", 30 * 10, 1 * 10, -2 * 10, 0, 0),  # COR
    ("C=O", 31 * 10, 0, -2 * 10, 0, 0),  # CHO
    ("C+N", 4 * 10, 3 * 10, -3 * 10, 0, 0),  # CN
    ("C=C", 20 * 10, 6 * 10, -5, 0, 0),  # CH=CH2
    ("C+C", 45, 55, -35, 0, 0),  # C#CH
    (PHENYL, 23 * 10, 9 * 10, -2 * 10, 0, 0),  # C6H5
    ("OC(=O)C", 51 * 10, 6 * 10, -3 * 10, 0, 0),  # OCOR
    ("O" + PHENYL, 57 * 10, 7 * 10, -4 * 10, 0, 0),  # OC6H5
    ("OC", 58 * 10, 8 * 10, -4 * 10, 0, 0),  # OR
    ("O", 48 * 10, 10 * 10, -5 * 10, 0, 0),  # OH
    ("NC(=O)C", 33 * 10, 8 * 10, -5 * 10, 0, 0),  # NHCOR
    ("N", 29 * 10, 11 * 10, -5 * 10, 0, 0),  # NH2
    ("S", 11 * 10, 12 * 10, -4 * 10, 0, 0),  # SH
    ("F", 68 * 10, 9 * 10, -4 * 10, 0, 0),
    ("Cl", 31 * 10, 11 * 10, -4 * 10, 0, 0),
    ("Br", 20 * 10, 11 * 10, -3 * 10, 0, 0),
    ("I", -6 * 10, 11 * 10, -1 * 10, 0, 0),
    ("C", 91, 94, -25, 3, 1),  # carbon [GP]
]

# Steric corrections [GP], in tenths: for the observed carbon (primary, secondary, tertiary,
# quaternary) by its alpha carbon's kind (columns: primary ... quaternary). Rings use the chain
# values (one block per ring class: none, 3, 4, 5, 6 or more atoms).
C13_STERIC = [
    (0, 0, -11, -34),
    (0, 0, -25, -72),
    (0, -37, -95, -150),
    (-15, -84, -150, -250),
]


def carbon13():
    subs = []
    incs = []
    # Ring records first: the engine ring-classifies the records up to the first one without
    # rings. Benzene 128.4, pyridine 149.9, 123.7, 135.9 [G].
    subs.append(record("benzene", [("C", "a", 1284)] * 6, ring(6)))
    # Cyclohexane 26.9 [G]: the chain increments overshoot a ring of six by 5 ppm.
    subs.append(record("cyclohexane", [("C", "a", 269)] * 6, ring(6, 1)))
    subs.append(
        record("pyridine", [("N",), ("C", "a", 1499), ("C", "a", 1237), ("C", "a", 1359), ("C", "a", 1237), ("C", "a", 1499)], ring(6))
    )
    # A substituted benzene carbon (letter a) with its ortho (b), meta (c) and para (d) carbons;
    # relaxed, so that each substituent of a ring adds its own increments.
    phenyl = [("C", "a", 1285, None), ("C", "b", 1285), ("C", "c", 1285), ("C", "d", 1285), ("C", "c", 1285), ("C", "b", 1285)]
    subs.append(record("phenyl", phenyl, ring(6) + [(1, 0, 1)], relaxed=True))
    incs.append(table("phenyl", 4, C13_BENZENE))

    # Carbonyl and nitrile carbons: parent compounds of each class; the aryl line is the step
    # from the methyl to the phenyl compound of the class. Esters, acids and amides come before
    # ketones, whose record would take any carbonyl carbon with two single bonds.
    subs.append(record("ester", [("O",), ("C", "a", 1714), ("O",)], [(2, 3, 2), (1, 2, 1), (1, 0, 1), (2, 0, 1)]))
    incs.append(table("ester", 1, [(PHENYL, -44), ("C", 0)]))  # ethyl acetate 171.4 [G], methyl benzoate 167.0 [P]
    subs.append(record("carboxylic acid", [("O",), ("C", "a", 1760), ("O",)], [(2, 3, 2), (1, 2, 1), (2, 0, 1)]))
    incs.append(table("carboxylic acid", 1, [(PHENYL, -34), ("C", 0)]))  # acetic acid 176.0 [G], benzoic acid 172.6 [P]
    subs.append(record("amide", [("N",), ("C", "a", 1730), ("O",)], [(2, 3, 2), (1, 2, 1), (2, 0, 1)], relaxed=True))
    subs.append(record("ketone", [("C", "a", 2071), ("O",)], [(1, 2, 2), (1, 0, 1), (1, 0, 1)]))
    incs.append(table("ketone", 1, [(PHENYL, -90), ("C", 0)]))  # acetone 207.1 [G], acetophenone 198.1 [P]
    subs.append(record("aldehyde", [("C", "a", 2005), ("O",)], [(1, 2, 2), (1, 0, 1)]))
    incs.append(table("aldehyde", 1, [(PHENYL, -82), ("C", 0)]))  # acetaldehyde 200.5, benzaldehyde 192.3 [P]
    subs.append(record("nitrile", [("C", "a", 1164), ("N",)], [(1, 2, 3), (1, 0, 1)]))
    incs.append(table("nitrile", 1, [(PHENYL, 23), ("C", 0)]))  # acetonitrile 116.4 [G], benzonitrile 118.7 [P]

    # Alkene carbons: ethylene 123.3 [P], substituents by the relaxed record at each
    # substituted carbon (a) and its partner (b).
    subs.append(record("ethylene", [("C", "a", 1233), ("C", "a", 1233)], [(1, 2, 2)]))
    subs.append(record("alkene", [("C", "a", 1233), ("C", "b", 1233)], [(1, 2, 2), (1, 0, 1)], relaxed=True))
    incs.append(table("alkene", 2, C13_ALKENE))

    # Saturated carbons by the alpha to delta shells [GP], [S].
    subs.append(record("methane", [("C", "a", -23)], []))
    for name, attachments in (("methyl", 1), ("methylene", 2), ("methine", 3), ("quaternary carbon", 4)):
        subs.append(record(name, [("C", "a", -23)], [(1, 0, 1)] * attachments, word="delta"))
        incs.append(table(name, 5, C13_ALKANE))
    subs.append(holder("steric corrections"))
    incs.append(table("steric corrections", 4, [(f"s{c}{t}",) + C13_STERIC[t] for c in range(5) for t in range(4)]))
    # No gamma correction across double bonds or in chairs is taken: zero in every column.
    subs.append(holder("gamma corrections"))
    incs.append(table("gamma corrections", 4, [("gamma", 0, 0, 0, 0)]))
    subs.append(holder("alpha corrections"))
    incs.append(table("alpha corrections", 1, []))
    return "!version 1\n" + "".join(subs), "!version 1\n" + "".join(incs)


# ---- 1H ---------------------------------------------------------------------------------------

# Benzene protons: ortho, meta, para increments in hundredths to 7.26 [P]; ipso has no proton.
H1_BENZENE = [
    ("C(=O)OC", 71, 11, 21),  # COOCH3
    ("C(=O)O", 85, 18, 27),  # COOH
    ("C(=O)N", 61, 10, 17),  # CONH2
    ("C(=O)C", 62, 14, 21),  # COCH3
    ("C=O", 56, 22, 29),  # CHO
    ("C+N", 36, 18, 28),  # CN
    ("C=C", 6, -3, -10),  # CH=CH2
    (PHENYL, 37, 20, 10),  # C6H5
    ("C", -18, -11, -21),  # CH3 (alkyl)
    ("OC(=O)C", -25, 3, -13),  # OCOCH3
    ("OC", -48, -9, -44),  # OCH3
    ("O", -56, -12, -45),  # OH
    ("NC(=O)C", 12, -7, -28),  # NHCOCH3
    ("N", -75, -25, -65),  # NH2
    ("F", -26, 0, -20),
    ("Cl", 3, -2, -9),
    ("Br", 18, -8, -4),
    ("I", 39, -21, 0),
]

# Alkene protons: geminal, cis and trans increments in hundredths to 5.25 [P]; the last three
# columns (conjugated substituents) are not used.
H1_ALKENE = [
    ("C(=O)OC", 80, 118, 55),  # COOR
    ("C(=O)O", 97, 141, 71),  # COOH
    ("C(=O)C", 110, 112, 87),  # COR
    ("C=O", 102, 95, 117),  # CHO
    ("C+N", 27, 75, 55),  # CN
    (PHENYL, 138, 36, -7),  # C6H5
    ("C", 45, -22, -28),  # alkyl
    ("OC(=O)C", 211, -35, -64),  # OCOR
    ("OC", 122, -107, -121),  # OR
    ("Cl", 108, 18, 13),
    ("Br", 107, 45, 55),
]

# CH3, CH2 and CH protons: alpha and beta increments in hundredths to 0.86, 1.37, 1.50 [P].
# Chain carbons are the frame of the base values; their own substituents count as beta.
H1_ALKANE = [
    ("C(=O)OC", 110, 28),  # COOR
    ("C(=O)O", 116, 30),  # COOH
    ("C(=O)N", 102, 20),  # CONH2
    ("C(=O)" + PHENYL, 170, 35),  # COC6H5
    ("C(=O)C", 123, 20),  # COR
    ("C=O", 110, 40),  # CHO
    ("C+N", 112, 45),  # CN
    ("C=C", 75, 10),  # C=C
    ("C+C", 90, 5),  # C#C
    (PHENYL, 145, 35),  # C6H5
    ("OC(=O)C", 288, 38),  # OCOR
    ("O" + PHENYL, 294, 45),  # OC6H5
    ("OC", 236, 13),  # OR
    ("O", 247, 25),  # OH
    ("NC(=O)C", 227, 35),  # NHCOR
    ("N", 150, 15),  # NR2
    ("S", 164, 45),  # SR
    ("F", 328, 25),
    ("Cl", 230, 53),
    ("Br", 218, 60),
    ("I", 200, 90),
    ("C", 0, 0),  # alkyl: the base values' own frame
]


def proton1(dmso):
    subs = []
    incs = []
    # Exchangeable protons differ most between the solvents [G]: alcohol OH 1.3 (CDCl3) and
    # 4.3 (DMSO, ethanol 4.63, methanol 4.01); phenol OH 5.0 and 9.3; carboxylic OH 11.0 and
    # 12.0; amine NH2 1.2 and 1.5, aniline 3.6 and 4.9. The carbon-bound protons shift by less
    # than 0.15 ppm between them and take the CDCl3 values in both sets.
    alcohol, phenol, acid, amine, aniline = (430, 930, 1200, 150, 490) if dmso else (130, 500, 1100, 120, 360)
    subs.append(record("benzene", [("C", "a", 736)] * 6, ring(6)))  # 7.36 [G]
    subs.append(record("cyclohexane", [("C", "a", 143)] * 6, ring(6, 1)))  # 1.43 [G]
    subs.append(record("pyridine", [("N",), ("C", "a", 862), ("C", "a", 729), ("C", "a", 768), ("C", "a", 729), ("C", "a", 862)], ring(6)))  # [G]
    phenyl = [("C", "a", 726, None), ("C", "b", 726), ("C", "c", 726), ("C", "d", 726), ("C", "c", 726), ("C", "b", 726)]
    subs.append(record("phenyl", phenyl, ring(6) + [(1, 0, 1)], relaxed=True))
    incs.append(table("phenyl", 4, [(n, NO, o, m, p) for n, o, m, p in H1_BENZENE]))

    # Aldehyde proton: acetaldehyde 9.80, benzaldehyde 10.02 [G]; carboxylic and hydroxy
    # protons by solvent, phenols by their aryl line.
    subs.append(record("aldehyde", [("C", "a", 980), ("O",)], [(1, 2, 2), (1, 0, 1)]))
    incs.append(table("aldehyde", 1, [(PHENYL, 22), ("C", 0)]))
    subs.append(record("carboxylic acid", [("O", "a", acid), ("C",), ("O",)], [(2, 3, 2), (1, 2, 1), (2, 0, 1)]))
    subs.append(record("hydroxy", [("O", "a", alcohol)], [(1, 0, 1)]))
    incs.append(table("hydroxy", 1, [(PHENYL, phenol - alcohol), ("C", 0)]))
    subs.append(record("amino", [("N", "a", amine)], [(1, 0, 1)]))
    incs.append(table("amino", 1, [(PHENYL, aniline - amine), ("C", 0)]))

    # Alkene protons: ethylene 5.40 [G]; substituted alkenes from 5.25 [P].
    subs.append(record("ethylene", [("C", "a", 540), ("C", "a", 540)], [(1, 2, 2)]))
    subs.append(record("1-ethylene", [("C", "a", 525), ("C", "b", 525)], [(1, 2, 2), (1, 0, 1)], word="trans", relaxed=True))
    incs.append(table("1-ethylene", 6, [row + (NO, NO, NO) for row in H1_ALKENE]))

    subs.append(record("methane", [("C", "a", 23)], []))  # 0.23
    for name, attachments, base in (("methyl", 1, 86), ("methylene", 2, 137), ("methine", 3, 150)):
        subs.append(record(name, [("C", "a", base)], [(1, 0, 1)] * attachments, word="alpha"))
        incs.append(table(name, 2, H1_ALKANE))
    return "!version 1\n" + "".join(subs), "!version 1\n" + "".join(incs)


# ---- Couplings --------------------------------------------------------------------------------


def couplings():
    """Path texts of the engine's coupling search with typical constants in Hz [S]."""
    lines = ["!version 1"]
    suffix = {1: "", 2: "H", 3: "H2"}
    # Vicinal protons of two saturated carbons, 7.0 Hz (free rotation), every pair of CH, CH2
    # and CH3 groups; the text names the remaining hydrogens of each carbon.
    for a in (1, 2, 3):
        for b in (1, 2, 3):
            lines.append(f"H-C{suffix[a]}-C{suffix[b]}-H\t7.0")
    # Benzene ring protons: ortho 7.5, meta 1.5, para 0.7 Hz; the carbons between them may carry
    # a proton or a substituent.
    lines.append("H-C*C-H\t7.5")
    for mid in ("C", "CH"):
        lines.append(f"H-C*{mid}*C-H\t1.5")
    for m1 in ("C", "CH"):
        for m2 in ("C", "CH"):
            lines.append(f"H-C*{m1}*{m2}*C-H\t0.7")
    # Aldehyde proton to the protons of the alpha carbon, 2.5 Hz.
    for b in (1, 2, 3):
        lines.append(f"H-C(sp2)-C{suffix[b]}-H\t2.5")
    return "\n".join(lines) + "\n"


# ---- Output -----------------------------------------------------------------------------------


def rc4(key, data):
    s = list(range(256))
    j = 0
    for i in range(256):
        j = (j + s[i] + key[i % len(key)]) % 256
        s[i], s[j] = s[j], s[i]
    out = bytearray()
    x = y = 0
    for byte in data:
        x = (x + 1) % 256
        y = (y + s[x]) % 256
        s[x], s[y] = s[y], s[x]
        out.append(byte ^ s[(s[x] + s[y]) % 256])
    return bytes(out)


def key_bytes(text):
    if len(text) % 2:
        text += "0"
    digits = "0123456789abcdefABCDEF"
    out = []
    for i in range(0, len(text) - 1, 2):
        high, low = text[i], text[i + 1]
        if high not in digits:
            out.append(0)
        elif low not in digits:
            out.append(int(high, 16))
        else:
            out.append(int(high + low, 16))
    return bytes(out)


def read_keys(path):
    keys = {}
    for line in pathlib.Path(path).read_text().splitlines():
        line = line.strip()
        if line and not line.startswith("#") and "=" in line:
            name, text = line.split("=", 1)
            keys[name.strip()] = text.strip()
    return keys


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--keys", help="key file: encipher each file under its key")
    parser.add_argument("output", nargs="?", default=str(DEFAULT_OUT))
    args = parser.parse_args()
    out = pathlib.Path(args.output)
    out.mkdir(parents=True, exist_ok=True)
    c13 = carbon13()
    h0 = proton1(False)
    h1 = proton1(True)
    files = {
        "substrkey.c13": c13[0],
        "incremkey.c13": c13[1],
        "substrkey0.h1": h0[0],
        "incremkey0.h1": h0[1],
        "substrkey1.h1": h1[0],
        "incremkey1.h1": h1[1],
        "couplkey.h1": couplings(),
    }
    keys = read_keys(args.keys) if args.keys else None
    for name, text in files.items():
        data = text.encode("ascii")
        if keys is not None:
            if name not in keys or "fixed" not in keys:
                sys.exit(f"no key for {name}")
            data = rc4(key_bytes(keys[name] + keys["fixed"]), data)
        (out / name).write_bytes(data)


if __name__ == "__main__":
    main()
