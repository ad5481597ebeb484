#!/usr/bin/python3
"""Checks of the choices a name makes that a read-back by InChI cannot see: the name reads back
to its structure whatever its principal group, prefix order or numbering, so each check
recomputes one choice from the structure or the name itself.

    check_name_choices.py classes names.tsv...   a suffix junior to a group the structure holds
    check_name_choices.py order names.tsv...     prefixes out of alphanumerical order
    check_name_choices.py benzene names.tsv...   a benzene parent whose locant set is not lowest
    check_name_choices.py rings names.tsv...     a ring parent of fixed numbering (quinoline, indole,
                                                 pyrazole ...) whose locants are not the lowest, or
                                                 whose indicated hydrogen its mancude form lacks
    check_name_choices.py letters names.tsv...   an ester word after an element letter ("S-",
                                                 "O,O-") that is compound and not enclosed whole,
                                                 or letters citing more O or S ester atoms than the
                                                 structure has
    check_name_choices.py diamines names.tsv...  an alkane-1,n-diamine whose N-prefixes would take
                                                 lower locants numbered from the other end

The tables are those of measure_names (number, SMILES, named/refused, name, ...). Each check
prints its suspects (set, number, SMILES, name, reason) and a count; a suspect is for a chemist
to read, not a fault by itself (retained names, functional class names and tautomers show up).
"""
import itertools
import os
import re
import sys
from collections import defaultdict

from rdkit import Chem, RDLogger

RDLogger.DisableLog("rdApp.*")


def named_rows(paths):
    """(set, number, SMILES, name) of every named row of the tables."""
    for path in paths:
        tag = os.path.basename(path).split(".")[0]
        with open(path) as table:
            for line in table:
                cols = line.rstrip("\n").split("\t")
                if len(cols) >= 4 and cols[2] == "named":
                    yield tag, cols[0], cols[1], cols[3]


def mask(name):
    """The name with everything inside enclosing marks replaced by '#': its top level only."""
    out, depth = [], 0
    for ch in name:
        if ch in "([{":
            depth += 1
            out.append(ch if depth == 1 else "#")
        elif ch in ")]}":
            out.append(ch if depth == 1 else "#")
            depth -= 1
        else:
            out.append("#" if depth > 0 else ch)
    return "".join(out)


# ---- classes: the suffix's class against the senior class the structure holds ----

# Seniority of the classes, as the group kinds number them (sn_basetype.h): lower is senior.
RANK = {
    "carboxylic acid": 26, "carbonic acid": 31, "sulfonic acid": 30, "sulfinic acid": 30,
    "phosphonic acid": 33, "arsonic acid": 34, "boronic acid": 37,
    "carboxylic ester": 40, "carbonic ester": 45, "sulfonic ester": 44,
    "carboxylic acid halide": 53, "sulfonyl halide": 55,
    "carboxamide": 74, "anhydride": 39, "hydrazide": 84, "sulfonamide": 75, "urea": 76,
    "nitrile": 86, "aldehyde": 87, "ketone": 89, "alcohol": 92, "thiol": 92.5,
    "amine": 94, "imine": 96, "none": 200,
}

PATTERNS = [
    ("carboxylic acid", "[CX3;$(C([#6,#1])),$([CH1])](=O)[OX2H1]"),
    ("carbonic acid", "[CX3]([N,O])(=O)[OX2H1]"),
    ("sulfonic acid", "[SX4]([#6])(=O)(=O)[OX2H1]"),
    ("sulfinic acid", "[SX3]([#6])(=O)[OX2H1]"),
    ("phosphonic acid", "[PX4]([#6])(=O)([OX2H1])[OX2H1]"),
    ("arsonic acid", "[AsX4]([#6])(=O)([OX2H1])[OX2H1]"),
    ("boronic acid", "[BX3]([#6])([OX2H1])[OX2H1]"),
    ("carboxylic ester", "[CX3;$(C[#6]),$([CH1])](=O)!@[OX2][#6]"),
    ("carbonic ester", "[CX3]([NX3,OX2])(=O)!@[OX2][#6]"),
    ("sulfonic ester", "[SX4]([#6])(=O)(=O)!@[OX2][#6]"),
    ("carboxylic acid halide", "[CX3;$(C[#6]),$([CH1])](=O)[F,Cl,Br,I]"),
    ("sulfonyl halide", "[SX4]([#6])(=O)(=O)[F,Cl,Br,I]"),
    # amides whose nitrogen is acyclic (a ring nitrogen makes a ketone-like or hydride name)
    ("carboxamide", "[CX3;$(C[#6]),$([CH1]);!R](=O)[NX3;!R;!$(NN)]"),
    ("sulfonamide", "[SX4]([#6])(=O)(=O)[NX3;!R;!$(NN)]"),
    ("urea", "[NX3;!R;!$(NN)][CX3;!R](=O)[NX3;!R;!$(NN)]"),
    ("nitrile", "[CX2]([#6])#[NX1]"),
    ("aldehyde", "[CX3H1;$(C[#6])](=O)"),
    ("ketone", "[#6][CX3](=O)[#6]"),
    ("alcohol", "[OX2H1][#6;!$(C=[O,S,N])]"),
    ("thiol", "[SX2H1][#6;!$(C=[O,S,N])]"),
    ("amine", "[NX3;H2,H1;!R;!$(N[C,S,P]=[O,S,N]);!$(N[N,O]);!$(Na);!$(N-a)][CX4]"),
    ("imine", "[CX3]=[NX2;!R;!$(N[O,N])][H,#6]"),
]
PATTERNS = [(k, Chem.MolFromSmarts(s)) for k, s in PATTERNS]


def structure_classes(mol):
    """The classes of suffix-able groups the structure holds."""
    found = set()
    for kind, patt in PATTERNS:
        if mol.HasSubstructMatch(patt):
            found.add(kind)
    return found


SUFFIXES = [
    (r"anhydride$", "anhydride"),
    (r"semicarbazide$|guanidine$", "urea"),
    (r"hydrazide$|carbazide$|hydrazine$|carboximidamide$|amidine$", "hydrazide"),
    (r"sulfonic acid$|sulfinic acid$", "sulfonic acid"),
    (r"phosphonic acid$|phosphinic acid$", "phosphonic acid"),
    (r"arsonic acid$", "arsonic acid"),
    (r"boronic acid$", "boronic acid"),
    (r"carbamic acid$|carbonic acid$", "carbonic acid"),
    (r"acid$", "carboxylic acid"),
    (r"sulfonate$|sulfinate$", "sulfonic ester"),
    (r"carbamate$|carbonate$", "carbonic ester"),
    (r"oate$|ate$", "carboxylic ester"),
    (r"sulfonyl (chloride|fluoride|bromide|iodide)$", "sulfonyl halide"),
    (r"oyl (chloride|fluoride|bromide|iodide)$|carbonyl (chloride|fluoride|bromide|iodide)$",
     "carboxylic acid halide"),
    (r"sulfonamide$|sulfinamide$", "sulfonamide"),
    (r"urea$", "urea"),
    (r"amide$|anilide$", "carboxamide"),
    (r"nitrile$", "nitrile"),
    (r"aldehyde$|al$", "aldehyde"),
    (r"one$", "ketone"),
    (r"thiol$", "thiol"),
    (r"ol$|phenol$", "alcohol"),
    (r"amine$|aniline$", "amine"),
    (r"imine$", "imine"),
]


def suffix_class(name):
    """The class of the name's suffix, its functional modifiers and isotope tails set aside."""
    name = re.sub(r"(-\d+[A-Za-z]*)+$", "", name)  # isotope tails such as -18O
    name = re.sub(r"\)+$", "", name)
    name = re.sub(r" ((\d+(,\d+)*-)?(di|tri)?(oxime|hydrazone|oxide|dioxide|sulfide|semicarbazone))+$", "", name)
    for regex, kind in SUFFIXES:
        if re.search(regex, name):
            return kind
    return "none"



def check_classes(paths):
    hits = defaultdict(list)
    for tag, number, smiles, name in named_rows(paths):
        # Salts and charged forms take their own names.
        if "." in smiles or "+" in smiles or "-]" in smiles or " compound with " in name:
            continue
        mol = Chem.MolFromSmiles(smiles)
        if mol is None:
            continue
        cited = suffix_class(name)
        present = structure_classes(mol)
        senior = min(present, key=lambda k: RANK[k], default=None)
        if senior is None or RANK[senior] >= RANK[cited]:
            continue
        if {senior, cited} <= {"carboxamide", "urea"} or {senior, cited} <= {"sulfonic acid", "sulfonic ester"}:
            continue
        hits[(senior, cited)].append((tag, number, smiles, name))
    total = 0
    for (senior, cited), rows in sorted(hits.items(), key=lambda kv: -len(kv[1])):
        for row in rows:
            print(*row, f"{senior} held, {cited} cited", sep="\t")
        total += len(rows)
    print(f"{total} suspects", file=sys.stderr)


# ---- order: alphanumerical order of the top-level prefixes ----

LOCANT = r"(?:\d+[a-z]?'*|[A-Z][a-z]?'*(?:\d+)?|\d+\(\d+\)|[a-z]'+)"
LOCANTS = re.compile(r"(?:(?<=^)|(?<=-))(" + LOCANT + r"(?:," + LOCANT + r")*)-")
MULT = r"(?:di|tri|tetra|penta|hexa|hepta|octa|nona|deca|undeca|dodeca|bis|tris|tetrakis|pentakis|hexakis)"
SIMPLE = ("fluoro chloro bromo iodo nitro nitroso methyl ethyl propyl butyl pentyl hexyl heptyl octyl nonyl decyl "
          "phenyl benzyl methoxy ethoxy propoxy butoxy phenoxy benzyloxy hydroxy amino oxo cyano sulfanyl formyl "
          "acetyl ethenyl isopropyl isobutyl carboxy sulfo thioxo imino azido methylidene ethylidene trifluoromethyl "
          "hydroperoxy sulfamoyl carbamoyl acetamido benzoyl tolyl vinyl allyl prop-2-en-1-yl").split()
SIMPLE_RE = re.compile(r"^(" + MULT + r")?(" + "|".join(sorted(SIMPLE, key=len, reverse=True)) + r")(?=[a-z\[(])")


def key_of(piece):
    """The alphanumerical key of one prefix piece (None for pieces that take no part)."""
    p = piece
    if re.fullmatch(r"(" + MULT + r")?hydro", p) or p in ("dehydro",):
        return None
    if p.startswith("(") or re.match(MULT + r"\(", p) or p.startswith("["):
        inner = p[p.index("(") + 1:] if "(" in p else p
        inner = re.sub(r"^\([0-9a-zA-Z,']+\)-", "", inner)
        inner = re.sub(LOCANT + r"(," + LOCANT + r")*-", "", inner)
        inner = re.sub(r"\b(tert|sec|o|m|p)-", "", inner)
        return re.sub(r"[^a-z]", "", inner) or None
    p = re.sub(r"^" + MULT + r"-?(?=[a-z])", "", p) if not re.match(
        r"^(diazo|triazan|(un|do|tri|tetra|penta|hexa|hepta|octa|nona)dec|(do|tri|tetra)cos|tricont)", p) else p
    p = re.sub(r"^-?(tert|sec|o|m|p|cis|trans)-", "", p)
    return re.sub(r"[^a-z]", "", p) or None


def prefixes(name):
    """The prefix pieces of the name's top level, in order, and whether the parse is trusted."""
    word = name.split(" ")[-1] if " " in name and not re.search(r" acid$| oxide$", name) else name
    if re.search(r" acid$", name):
        word = name.rsplit(" ", 1)[0] if name.count(" ") >= 1 else name
        word = word.split(" ")[-1]
    # leading stereodescriptors
    word = re.sub(r"^\((?:[0-9]*[RSEZrs],?|[0-9a-z]+[RSEZ],?)+\)-", "", word)
    m = mask(word)
    cuts = [(mm.start(1), mm.end(0)) for mm in LOCANTS.finditer(m)]
    pieces, last = [], 0
    bounds = []
    for start, end in cuts:
        bounds.append((last, start))
        last = end
    bounds.append((last, len(word)))
    for a, b in bounds:
        piece = word[a:b].rstrip("-")
        if piece:
            pieces.append(piece)
    if len(pieces) < 2:
        return [], word
    # the last piece holds the parent; its leading simple prefix, if any, is the last prefix
    out = pieces[:-1]
    tail = pieces[-1]
    sm = SIMPLE_RE.match(tail)
    if sm and not re.match(r"(di|tri|tetra)?(oxo|thio|aza)", sm.group(0)) and not re.match(r".*(ylidene|yl)[a-z]", tail[:len(sm.group(0))+8]):
        out.append(sm.group(0))
    # a piece that is a parent with suffix locants ("propan", "ol"): cut at the first non-prefix
    trusted = []
    for p in out:
        if re.search(r"(yl|o|oxy|ylidene|ylene|amino|amido|imino|ido|yloxy|ylsulfanyl|sulfonyl|carbonyl|oyl|"
                     r"ylamino|yl\)|\)|io|ylthio|ylidyne)$", p):
            trusted.append(p)
        else:
            break
    return trusted, word


def check_order(paths):
    total = 0
    for tag, number, smiles, name in named_rows(paths):
        pref, _ = prefixes(name)
        keys = [(key_of(p), p) for p in pref]
        keys = [(k, p) for k, p in keys if k]
        for (k1, p1), (k2, p2) in zip(keys, keys[1:]):
            if k1 > k2:
                print(tag, number, smiles, name, f"{p1} before {p2}", sep="\t")
                total += 1
                break
    print(f"{total} suspects", file=sys.stderr)


# ---- benzene: the lowest locant set on a benzene parent ----

BENZENE_SUFFIXES = [
    (r"phenol$", "[OX2H1]"), (r"benzene-([\d,]+)-(?:di|tri|tetra)?ol$", "[OX2H1]"),
    (r"benzoic acid$", "[CX3](=O)[OX2H1]"), (r"benzene-([\d,]+)-(?:di|tri|tetra)?carboxylic acid$", "[CX3](=O)[OX2H1]"),
    (r"benzaldehyde$", "[CX3H1]=O"), (r"benzonitrile$", "C#N"),
    (r"benzene-([\d,]+)-(?:di|tri|tetra)?sulfonic acid$", "S(=O)(=O)[OX2H1]"),
    (r"benzene-([\d,]+)-(?:di|tri|tetra)?sulfonamide$", "S(=O)(=O)[NX3]"),
    (r"benzamide$", "[CX3](=O)[NX3]"), (r"aniline$", "[NX3;H2,H1,H0;!$(NC=O)]"),
    (r"benzene-([\d,]+)-(?:di|tri|tetra)?amine$", "[NX3;!$(NC=O);!$(NS=O)]"),
    (r"benzene$", None),
]

RING = Chem.MolFromSmarts("c1ccccc1")
IMPLIED = ("phenol", "benzoic acid", "benzaldehyde", "benzonitrile", "benzamide", "aniline")


def check_benzene(paths):
    total = 0
    for tag, number, smiles, name in named_rows(paths):
        if " " in name.replace(" acid", ""):
            continue
        top = mask(name)
        rule = next(((r, s) for r, s in BENZENE_SUFFIXES if re.search(r, top)), None)
        if not rule or re.search(r"(naphth|biphenyl|benzo|[a-z\]]benzene|[a-z]phenol|phenyl$)", top.replace("#", "")):
            continue
        mol = Chem.MolFromSmiles(smiles)
        rings = mol.GetSubstructMatches(RING) if mol is not None else ()
        if len(rings) != 1:
            continue
        ring = list(rings[0])
        order = [ring[0]]
        while len(order) < 6:
            nxt = [n.GetIdx() for n in mol.GetAtomWithIdx(order[-1]).GetNeighbors()
                   if n.GetIdx() in ring and n.GetIdx() not in order]
            if not nxt:
                break
            order.append(nxt[0])
        if len(order) < 6:
            continue
        principal = set()
        if rule[1]:
            for m in mol.GetSubstructMatches(Chem.MolFromSmarts(rule[1])):
                principal.update(a for a in ring if mol.GetBondBetweenAtoms(a, m[0]))
        substituents = {a: sum(1 for n in mol.GetAtomWithIdx(a).GetNeighbors() if n.GetIdx() not in ring)
                        for a in ring}
        best = None
        for start in range(6):
            for step in (1, -1):
                number_of = {order[(start + step * k) % 6]: k + 1 for k in range(6)}
                key = (sorted(number_of[a] for a in principal),
                       sorted(number_of[a] for a in ring for _ in range(substituents[a])))
                best = key if best is None or key < best else best
        locants = []
        for mm in re.finditer(r"(?:^|-)([1-6](?:,[1-6])*)-", top):
            locants += [int(x) for x in mm.group(1).split(",")]
        locants += [1 for word in IMPLIED if top.endswith(word)]
        locants.sort()
        if len(locants) == len(best[1]) and locants > best[1]:
            print(tag, number, smiles, name, f"lowest {best[1]}, given {locants}", sep="\t")
            total += 1
    print(f"{total} suspects", file=sys.stderr)


# ---- rings: ring parents of fixed numbering ----

# Each parent as SMILES whose map numbers are its locants (100 + n stands for "na", 200 + n for
# "nb"); the name's stem as the key.
RING_PARENTS = {
    "naphthalen": "[c:1]1[c:2][c:3][c:4][c:104]2[c:5][c:6][c:7][c:8][c:108]12",
    "quinolin": "[n:1]1[c:2][c:3][c:4][c:104]2[c:5][c:6][c:7][c:8][c:108]12",
    "isoquinolin": "[c:1]1[n:2][c:3][c:4][c:104]2[c:5][c:6][c:7][c:8][c:108]12",
    "quinazolin": "[n:1]1[c:2][n:3][c:4][c:104]2[c:5][c:6][c:7][c:8][c:108]12",
    "quinoxalin": "[n:1]1[c:2][c:3][n:4][c:104]2[c:5][c:6][c:7][c:8][c:108]12",
    "cinnolin": "[n:1]1[n:2][c:3][c:4][c:104]2[c:5][c:6][c:7][c:8][c:108]12",
    "phthalazin": "[c:1]1[n:2][n:3][c:4][c:104]2[c:5][c:6][c:7][c:8][c:108]12",
    "1,8-naphthyridin": "[n:1]1[c:2][c:3][c:4][c:104]2[c:5][c:6][c:7][n:8][c:108]12",
    "1,5-naphthyridin": "[n:1]1[c:2][c:3][c:4][c:104]2[n:5][c:6][c:7][c:8][c:108]12",
    "1,6-naphthyridin": "[n:1]1[c:2][c:3][c:4][c:104]2[c:5][n:6][c:7][c:8][c:108]12",
    "pteridin": "[n:1]1[c:2][n:3][c:4][c:104]2[n:5][c:6][c:7][n:8][c:108]12",
    "chromen": "[o:1]1[c:2][c:3][c:4][c:104]2[c:5][c:6][c:7][c:8][c:108]12",
    "isochromen": "[c:1]1[o:2][c:3][c:4][c:104]2[c:5][c:6][c:7][c:8][c:108]12",
    "thiochromen": "[s:1]1[c:2][c:3][c:4][c:104]2[c:5][c:6][c:7][c:8][c:108]12",
    "benzo[b][1,4]dioxin": "[o:1]1[c:2][c:3][o:4][c:104]2[c:5][c:6][c:7][c:8][c:108]12",
    "benzo[b][1,4]oxazin": "[o:1]1[c:2][c:3][n:4][c:104]2[c:5][c:6][c:7][c:8][c:108]12",
    "benzo[b][1,4]thiazin": "[s:1]1[c:2][c:3][n:4][c:104]2[c:5][c:6][c:7][c:8][c:108]12",
    "inden": "[c:1]1[c:2][c:3][c:103]2[c:4][c:5][c:6][c:7][c:107]12",
    "indol": "[n:1]1[c:2][c:3][c:103]2[c:4][c:5][c:6][c:7][c:107]12",
    "benzofuran": "[o:1]1[c:2][c:3][c:103]2[c:4][c:5][c:6][c:7][c:107]12",
    "benzothiophen": "[s:1]1[c:2][c:3][c:103]2[c:4][c:5][c:6][c:7][c:107]12",
    "benzimidazol": "[n:1]1[c:2][n:3][c:103]2[c:4][c:5][c:6][c:7][c:107]12",
    "benzoxazol": "[o:1]1[c:2][n:3][c:103]2[c:4][c:5][c:6][c:7][c:107]12",
    "benzothiazol": "[s:1]1[c:2][n:3][c:103]2[c:4][c:5][c:6][c:7][c:107]12",
    "1,2-benzoxazol": "[o:1]1[n:2][c:3][c:103]2[c:4][c:5][c:6][c:7][c:107]12",
    "1,2-benzothiazol": "[s:1]1[n:2][c:3][c:103]2[c:4][c:5][c:6][c:7][c:107]12",
    "indazol": "[n:1]1[n:2][c:3][c:103]2[c:4][c:5][c:6][c:7][c:107]12",
    "benzotriazol": "[n:1]1[n:2][n:3][c:103]2[c:4][c:5][c:6][c:7][c:107]12",
    "benzo[d][1,3]dioxol": "[o:1]1[c:2][o:3][c:103]2[c:4][c:5][c:6][c:7][c:107]12",
    "anthracen": "[c:1]1[c:2][c:3][c:4][c:104]2[c:10][c:110]3[c:5][c:6][c:7][c:8][c:108]3[c:9][c:109]12",
    "acridin": "[c:1]1[c:2][c:3][c:4][c:104]2[n:10][c:110]3[c:5][c:6][c:7][c:8][c:108]3[c:9][c:109]12",
    "xanthen": "[c:1]1[c:2][c:3][c:4][c:104]2[o:10][c:110]3[c:5][c:6][c:7][c:8][c:108]3[c:9][c:109]12",
    "phenanthren": "[c:1]1[c:2][c:3][c:4][c:104]2[c:204]3[c:5][c:6][c:7][c:8][c:108]3[c:9][c:10][c:110]12",
    "fluoren": "[c:1]1[c:2][c:3][c:4][c:104]2[c:204]3[c:5][c:6][c:7][c:8][c:108]3[c:9][c:109]12",
    "carbazol": "[c:1]1[c:2][c:3][c:4][c:104]2[c:204]3[c:5][c:6][c:7][c:8][c:108]3[n:9][c:109]12",
    "purin": "[n:1]1[c:2][n:3][c:4]2[c:5]([c:6]1)[n:7][c:8][n:9]2",
    "pyridin": "[n:1]1[c:2][c:3][c:4][c:5][c:6]1",
    "pyrimidin": "[n:1]1[c:2][n:3][c:4][c:5][c:6]1",
    "pyrazin": "[n:1]1[c:2][c:3][n:4][c:5][c:6]1",
    "pyridazin": "[n:1]1[n:2][c:3][c:4][c:5][c:6]1",
    "1,3,5-triazin": "[n:1]1[c:2][n:3][c:4][n:5][c:6]1",
    "1,2,4-triazin": "[n:1]1[n:2][c:3][n:4][c:5][c:6]1",
    "pyran": "[o:1]1[c:2][c:3][c:4][c:5][c:6]1",
    "thiopyran": "[s:1]1[c:2][c:3][c:4][c:5][c:6]1",
    "thiophen": "[s:1]1[c:2][c:3][c:4][c:5]1",
    "furan": "[o:1]1[c:2][c:3][c:4][c:5]1",
    "pyrrol": "[n:1]1[c:2][c:3][c:4][c:5]1",
    "pyrazol": "[n:1]1[n:2][c:3][c:4][c:5]1",
    "imidazol": "[n:1]1[c:2][n:3][c:4][c:5]1",
    "thiazol": "[s:1]1[c:2][n:3][c:4][c:5]1",
    "oxazol": "[o:1]1[c:2][n:3][c:4][c:5]1",
    "isoxazol": "[o:1]1[n:2][c:3][c:4][c:5]1",
    "isothiazol": "[s:1]1[n:2][c:3][c:4][c:5]1",
    "1,2,4-triazol": "[n:1]1[n:2][c:3][n:4][c:5]1",
    "1,2,3-triazol": "[n:1]1[n:2][n:3][c:4][c:5]1",
    "tetrazol": "[n:1]1[n:2][n:3][n:4][c:5]1",
    "1,3,4-oxadiazol": "[o:1]1[c:2][n:3][n:4][c:5]1",
    "1,2,4-oxadiazol": "[o:1]1[n:2][c:3][n:4][c:5]1",
    "1,3,4-thiadiazol": "[s:1]1[c:2][n:3][n:4][c:5]1",
    "1,2,4-thiadiazol": "[s:1]1[n:2][c:3][n:4][c:5]1",
}
# The same parents under the names with heteroatom locants in front.
for _alias, _key in [("1,3-benzothiazol", "benzothiazol"), ("1,3-benzoxazol", "benzoxazol"),
                     ("1-benzofuran", "benzofuran"), ("1-benzothiophen", "benzothiophen"),
                     ("1,3-thiazol", "thiazol"), ("1,3-oxazol", "oxazol"), ("1,2-oxazol", "isoxazol"),
                     ("1,2,3-benzotriazol", "benzotriazol"), ("1,3-benzodioxol", "benzo[d][1,3]dioxol"),
                     ("1,4-benzodioxin", "benzo[b][1,4]dioxin")]:
    RING_PARENTS[_alias] = RING_PARENTS[_key]


def ring_query(smiles):
    """The parent as a query of any bonds, so that hydro derivatives match it too."""
    query = Chem.RWMol(Chem.MolFromSmarts(smiles))
    for atom in query.GetAtoms():
        plain = Chem.AtomFromSmarts(f"[#{atom.GetAtomicNum()}]")
        plain.SetAtomMapNum(atom.GetAtomMapNum())
        query.ReplaceAtom(atom.GetIdx(), plain)
    for bond in query.GetBonds():
        query.ReplaceBond(bond.GetIdx(), Chem.BondFromSmarts("~"))
    return query.GetMol()


RING_QUERIES = {key: ring_query(smiles) for key, smiles in RING_PARENTS.items()}
# Suffixes: the group by the atom bonded to the ring; None where the ring atom holds it by a
# double bond (a ring ketone, thione or imine).
RING_SUFFIXES = [
    ("carboxylic acid", "[CX3](=O)[OX2H1]"), ("carboxylate", "[CX3](=O)[OX2,OX1-]"),
    ("carboxamide", "[CX3](=O)[NX3]"), ("carbaldehyde", "[CX3H1]=O"), ("carbonitrile", "C#N"),
    ("carbohydrazide", "[CX3](=O)N[NX3]"), ("sulfonamide", "S(=O)(=O)N"), ("ol", "[OX2H1]"),
    ("amine", "[NX3;!R;!$(N~[!#6;!#1]);!$(NC=[O,S,N]);!$(N=*)]"),
    ("one", None), ("thione", None), ("imine", None),
]
RING_SUFFIX_QUERY = {k: Chem.MolFromSmarts(s) for k, s in RING_SUFFIXES if s}
EXOCYCLIC = {"one": 8, "thione": 16, "imine": 7}
RING_MULT = r"(?:di|tri|tetra|penta|hexa)?"


def ring_locant(text):
    m = re.fullmatch(r"(\d+)([ab]?)", text)
    return int(m.group(1)) + {"": 0, "a": 0.5, "b": 0.6}[m.group(2)] if m else None


def ring_name_parts(name):
    """(parent, indicated H, suffix, suffix locants, added H, hydro locants, prefix locants) of a
    name whose top level is one of the parents; None for any other name."""
    word = name
    if " " in word:
        first, rest = word.split(" ", 1)
        if not (re.fullmatch(r"(methyl|ethyl|propyl|butyl|tert-butyl|benzyl)", first) and rest.endswith("ate")
                and " " not in rest):
            return None
        word = rest
    word = re.sub(r"^\([^()]*\)-", "", word)
    word = re.sub(r"\((\d+[a-z]?H(?:,\d+[a-z]?H)*)\)", lambda m: "<" + m.group(1) + ">", word)
    top = mask(word)
    if re.search(r"ium|ide$|spiro|'|ylidene", top):
        return None
    for key in sorted(RING_PARENTS, key=len, reverse=True):
        m = re.match(r"^(?P<pre>.*?)(?:(?P<ih>\d+[a-z]?(?:,\d+[a-z]?)*)H-)?(?<![a-z\]])" + re.escape(key) +
                     r"(?:e)?(?:-(?P<sl>\d+[a-z]?(?:,\d+[a-z]?)*)(?:<(?P<ah>[^>]*)>)?-" + RING_MULT +
                     r")?(?P<suf>[a-z ]*)$", top)
        if m is None:
            continue
        pre, suf = m.group("pre"), m.group("suf").strip()
        # a fusion prefix or other word glued to the parent makes it another parent
        if re.search(r"[a-z]$", pre) and not re.search(
                r"(hydro|chloro|bromo|fluoro|iodo|nitro|nitroso|oxo|thioxo|imino|amino|hydroxy|methoxy|ethoxy|"
                r"cyano|azido|oxy|sulfanyl|phenoxy|yl)$", pre):
            return None
        suffix = None
        if suf:
            suffix = next((k for k, _ in RING_SUFFIXES if re.fullmatch(RING_MULT + k, suf)), None)
            if suffix is None:
                return None
        sl = [ring_locant(x) for x in (m.group("sl") or "").split(",") if x]
        if suffix and not sl:
            return None
        hydro, pl = [], []
        for g in re.finditer(r"(?:^|[-\s\[])((?:[A-Z]\d*'*|\d+[a-z]?)(?:,(?:[A-Z]\d*'*|\d+[a-z]?))*)-(?=([a-z#(]*))", pre):
            locants = [ring_locant(x) for x in g.group(1).split(",") if not x[0].isupper()]
            (hydro if re.match(r"(di|tetra|hexa|octa|deca|dodeca)?hydro(?!x)", g.group(2)) else pl).extend(locants)
        if re.search("hydro(?!x)", re.sub(r"\d[\d,a-z]*-(di|tetra|hexa|octa|deca|dodeca)?hydro(?!x)", "", pre)):
            return None  # hydro prefixes without locants
        if re.search(r"[a-z]", re.sub(r"[#()\-\[\],\d]|N\d*'*", "", pre)) and not pl:
            return None  # prefixes without locants: every position substituted
        ih = [ring_locant(x) for x in m.group("ih").split(",")] if m.group("ih") else []
        ah = [ring_locant(x[:-1]) for x in m.group("ah").split(",")] if m.group("ah") else []
        if None in ih + ah + sl + pl + hydro:
            return None
        return key, ih, suffix, sl, ah, hydro, pl
    return None


def pairs_up(atoms, neighbours):
    """Whether the atoms pair off along bonds, each in one pair: a mancude arrangement."""
    if not atoms:
        return True
    first = min(atoms)
    return any(pairs_up(atoms - {first, other}, neighbours) for other in neighbours[first] if other in atoms)


def ring_keys(mol, query, suffix, counts):
    """The locant sets (indicated H, principal groups, added H, hydro, prefixes) of every
    numbering and every way to cite the saturated positions with the name's counts; None when
    the structure does not hold the parent once or the suffix count differs."""
    matches = mol.GetSubstructMatches(query, uniquify=False)
    if not matches or len({frozenset(mm) for mm in matches}) != 1:
        return None
    ring = set(matches[0])
    if any(len(set(r) & ring) >= 2 and not set(r) <= ring for r in mol.GetRingInfo().AtomRings()):
        return None  # fused to more rings: another parent
    carriers = {a for a in ring if mol.GetAtomWithIdx(a).GetAtomicNum() in (6, 7)}
    neighbours = {a: [n.GetIdx() for n in mol.GetAtomWithIdx(a).GetNeighbors() if n.GetIdx() in carriers]
                  for a in carriers}
    saturated = [a for a in carriers if not any(
        b.GetBondTypeAsDouble() == 2 and b.GetOtherAtomIdx(a) in ring for b in mol.GetAtomWithIdx(a).GetBonds())]
    principal, ketones = [], []
    if suffix in EXOCYCLIC:
        for a in ring:
            for b in mol.GetAtomWithIdx(a).GetBonds():
                other = b.GetOtherAtom(mol.GetAtomWithIdx(a))
                if other.GetIdx() not in ring and b.GetBondTypeAsDouble() == 2 and other.GetAtomicNum() == EXOCYCLIC[suffix]:
                    principal.append(a)
                    ketones.append(a)
    elif suffix:
        for gm in mol.GetSubstructMatches(RING_SUFFIX_QUERY[suffix]):
            principal += [n.GetIdx() for n in mol.GetAtomWithIdx(gm[0]).GetNeighbors() if n.GetIdx() in ring]
    n_ih, n_sl, n_ah, n_hydro = counts
    if len(principal) != n_sl:
        return None
    substituted = []
    for a in ring:
        outside = sum(1 for n in mol.GetAtomWithIdx(a).GetNeighbors() if n.GetIdx() not in ring)
        substituted += [a] * (outside - principal.count(a))
    keys = []
    for mm in matches:
        loc = {}
        for q, a in zip(query.GetAtoms(), mm):
            n = q.GetAtomMapNum()
            loc[a] = n if n < 100 else n - 100 + 0.5 if n < 200 else n - 200 + 0.6
        of = lambda atoms: sorted(loc[a] for a in atoms)
        for ih in itertools.combinations(saturated, n_ih):
            if not pairs_up(carriers - set(ih), neighbours):
                continue  # no such mancude parent
            rest = [a for a in saturated if a not in ih and a not in ketones]
            for ah in itertools.combinations(rest, n_ah):
                hydro = [a for a in rest if a not in ah]
                if len(hydro) == n_hydro:
                    keys.append((of(ih), of(principal), of(ah), of(hydro), of(substituted)))
    return keys


def check_rings(paths):
    seen = set()
    total = checked = 0
    for tag, number, smiles, name in named_rows(paths):
        if smiles in seen or "." in smiles or "+" in smiles or "-]" in smiles:
            continue
        seen.add(smiles)
        parts = ring_name_parts(name)
        if parts is None:
            continue
        key, ih, suffix, sl, ah, hydro, pl = parts
        mol = Chem.MolFromSmiles(smiles)
        if mol is None:
            continue
        Chem.Kekulize(mol, clearAromaticFlags=True)
        keys = ring_keys(mol, RING_QUERIES[key], suffix, (len(ih), len(sl), len(ah), len(hydro)))
        if keys is None:
            continue
        checked += 1
        given = (sorted(ih), sorted(sl), sorted(ah), sorted(hydro), sorted(pl))
        if given not in keys:
            reason = "no numbering gives these locants (an indicated hydrogen the mancude parent lacks?)"
        elif given != min(keys):
            reason = f"not lowest: {min(keys)}"
        else:
            continue
        print(tag, number, smiles, name, reason, sep="\t")
        total += 1
    print(f"{checked} names checked, {total} suspects", file=sys.stderr)


# ---- letters: the element letters of ester words and the words behind them ----

LETTERS = re.compile(r"(?:(?<=^)|(?<=[ (\[-]))((?:[OS]'*,)*[OS]'*)-")
# A chalcogen between an acid centre (P, As, or a carbon with a terminal =O/=S/=N) and a carbon
# or sulfur group, or the oxygen of an oxime or hydroxylamine with a group on it.
ESTER_CHALCOGEN = Chem.MolFromSmarts(
    "[$([O,S;X2;!R](-[#6,#16])-[$([P,As]),$([CX3]=[O,S,N])]),$([OX2;!R](-[#6])-[#7;!R])]")


def wholly_enclosed(word):
    """Whether the word is one enclosed unit, not a compound one that opens with marks."""
    if not word.startswith(("(", "[")):
        return False
    depth = 0
    for at, ch in enumerate(word):
        depth += 1 if ch in "([" else -1 if ch in ")]" else 0
        if depth == 0:
            return at == len(word) - 1
    return False


def letter_words(name):
    """(letters, word) of each top-level ester word cited after element letters."""
    top = mask(name)
    for m in LETTERS.finditer(top):
        end = top.find(" ", m.end())
        if end < 0:
            continue
        yield m.group(1), name[m.end():end]


def check_letters(paths):
    total = checked = 0
    for tag, number, smiles, name in named_rows(paths):
        plain = re.sub(r"</?i>", "", name)
        words = list(letter_words(plain))
        if not words:
            continue
        mol = Chem.MolFromSmiles(smiles)
        if mol is None:
            continue
        checked += 1
        reasons = []
        for letters, word in words:
            bare = re.sub(r"^(di|tri|bis|tris)(?=\()", "", word)
            bare = re.sub(r"^(tert|sec)-", "", bare)
            if re.search(r"[0-9,'()\[\]-]", bare) and not wholly_enclosed(bare):
                reasons.append(f"{letters}-{word}: not enclosed whole")
        held = {"O": 0, "S": 0}
        for match in mol.GetSubstructMatches(ESTER_CHALCOGEN):
            held[mol.GetAtomWithIdx(match[0]).GetSymbol()] += 1
        for element in "OS":
            cited = sum(letters.replace("'", "").split(",").count(element) for letters, _ in words)
            if cited > held[element]:
                reasons.append(f"{cited} {element}- letters, {held[element]} such atoms")
        for reason in reasons:
            print(tag, number, smiles, name, reason, sep="\t")
            total += 1
    print(f"{checked} names checked, {total} suspects", file=sys.stderr)


# ---- diamines: the N-locants of a chain diamine that reads alike from both ends ----

def check_diamines(paths):
    total = checked = 0
    for tag, number, smiles, name in named_rows(paths):
        plain = re.sub(r"</?(i|sup)>", "", name)
        found = re.search(r"[a-z]ane-1,(\d+)-diamine(?= |$)", plain)
        if not found:
            continue
        last = found.group(1)
        top = mask(plain[:found.start()])
        if re.search(r"(?:^|-)\d", top):  # C-locants of its own: not alike from both ends
            continue
        cited = re.findall(r"(?:^|[-,])N(\d+)(?=[,-])", top)
        if not cited:
            continue
        checked += 1
        given = sorted(int(x) for x in cited)
        other = sorted(int(last) if x == "1" else 1 if x == last else int(x) for x in cited)
        if other < given:
            print(tag, number, smiles, name, f"N-locants {given}, {other} from the other end", sep="\t")
            total += 1
    print(f"{checked} names checked, {total} suspects", file=sys.stderr)


def main():
    checks = {"classes": check_classes, "order": check_order, "benzene": check_benzene, "rings": check_rings,
              "letters": check_letters, "diamines": check_diamines}
    if len(sys.argv) < 3 or sys.argv[1] not in checks:
        sys.exit(__doc__)
    checks[sys.argv[1]](sys.argv[2:])


if __name__ == "__main__":
    main()
