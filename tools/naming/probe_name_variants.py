#!/usr/bin/python3
"""Reads our namer's names rewritten the ways chemists also write them, and counts per rewrite
how many read back to the same structure, to another one, or not at all.

    probe_name_variants.py <lexicon.dat> <measure_names> names.tsv... [--show KIND] [--limit N]

Each names.tsv is a measure_names table (column 4 the name, column 5 our reader's SMILES of it).
A rewrite is judged against the read of the name as written, by standard InChI (obabel judges).
"""
import collections
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from summarize_names import inchis  # noqa: E402


def enclosure_marks(name):
    """Nested parentheses as ( [ { from the inside out; fusion brackets stay as they are."""
    stack, pairs = [], []
    for i, c in enumerate(name):
        if c == "(":
            stack.append(i)
        elif c == ")" and stack:
            pairs.append((stack.pop(), i))
    if stack:
        return None
    height = {}
    for open_at, close_at in sorted(pairs, key=lambda p: p[1] - p[0]):
        inner = [height[p] for p in height if open_at < p[0] and p[1] < close_at]
        height[(open_at, close_at)] = 1 + max(inner, default=0)
    if max(height.values(), default=0) < 2:
        return None
    out = list(name)
    for (open_at, close_at), h in height.items():
        mark = "([{"[(h - 1) % 3]
        out[open_at], out[close_at] = mark, ")]}"[(h - 1) % 3]
    return "".join(out)


def word_swap(pairs):
    def rewrite(name):
        new = name
        for old, repl in pairs:
            new = re.sub(old, repl, new)
        return new if new != name else None
    return rewrite


# One prefix word or one enclosed group (two levels deep at most), as the acyl's substituent.
GROUP = r"(?:[a-z]+|\((?:[^()]|\((?:[^()]|\([^()]*\))*\))*\)[a-z]*)"


def acetyl_without_locant(name):
    new = re.sub(r"(^|[(\s])(?:2,2,2-(tri)|2,2-(di)|2-)(" + GROUP + r")ethano(yl|ate|ic acid|amide|nitrile)",
                 lambda m: m.group(1) + (m.group(2) or m.group(3) or "") + m.group(4) + "acet"
                 + {"yl": "yl", "ate": "ate", "ic acid": "ic acid", "amide": "amide", "nitrile": "onitrile"}[m.group(5)],
                 name)
    return new if new != name else None


def top_level(name):
    """The name with every enclosed part taken out."""
    out, depth = [], 0
    for c in name:
        depth += c in "([{"
        if depth == 0:
            out.append(c)
        depth -= c in ")]}"
    return "".join(out)


def lone_benzene_locant(name):
    m = re.fullmatch(r"((?:\([A-Z]\)-)?)(.*benzene)", name)
    rest = m.group(2) if m else ""
    if m and re.fullmatch(r"[a-z]*benzene", top_level(rest)) and rest != "benzene" and not re.match(r"(di|tri|tetra|penta|hexa|bis|tris)", rest):
        return m.group(1) + "1-" + rest
    return None


STEMS = "meth|eth|prop|but|pent|hex|hept|oct|non|dec"


def old_locants(name):
    """Locants of a chain's suffix before the whole word, as the older rules wrote it."""
    m = re.fullmatch(r"(.*?)(" + STEMS + r")(an-(\d+)-|ane-(\d+(?:,\d+)+)-(di|tri))(ol|one|amine)", name)
    # The stem must be the whole chain word: "undecanol" is no "un" before "decanol".
    if not m or (m.group(1) and not re.search(r"[a-z)\]]$", m.group(1))) or " " in m.group(1) or \
            re.search(r"(un|do|tri|tetr|tetra|pent|penta|hex|hexa|hept|hepta|oct|octa|non|nona|cos|icosa)$", m.group(1)):
        return None
    locants = m.group(4) or m.group(5)
    word = m.group(2) + "ane" + (m.group(6) or "") + m.group(7)
    if not m.group(6):
        word = m.group(2) + "an" + m.group(7)
    return (m.group(1) + "-" if m.group(1) else "") + locants + "-" + word


def substituent_word(word, repl, many=None):
    """A whole substituent word written another way (bis- form for a di- multiplied one)."""
    def rewrite(name):
        new = name
        if many:
            new = re.sub(r"(?<![a-z])di-?" + word + r"(?![a-z])", many, new)
        new = re.sub(r"(?<=[-(])" + word + r"(?![a-z])", repl, new)
        new = re.sub(r"^" + word + r"(?= )", repl.strip("()"), new)
        return new if new != name else None
    return rewrite

LOCANT_SET = re.compile(r"(?:\d+[a-z]?'*|N\d*'*|[NOS])(?:,(?:\d+[a-z]?'*|N\d*'*|[NOS]))*-")


def swapped_prefixes(name):
    """The first two located prefixes of the name's own word in the other order."""
    if " " in name:
        return None
    starts, depth, i = [], 0, 0
    lead = re.match(r"(?:\([^()]*\)-)?", name).end()
    i = lead
    while i < len(name):
        c = name[i]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif depth == 0 and (i == lead or (name[i - 1] == "-" and re.match(r"[a-z)\]]", name[i - 2]))):
            m = LOCANT_SET.match(name, i)
            if m:
                starts.append(i)
                i = m.end()
                continue
        i += 1
    if len(starts) < 3:
        return None
    a, b, c = starts[0], starts[1], starts[2]
    first, second = name[a:b], name[b:c]
    # Both must be substituent prefixes, not the parent's own word and its ending's locants.
    prefix = re.compile(r".*(?:yl|o|oxy|ylidene|[)\]])-")
    if not (prefix.fullmatch(first) and prefix.fullmatch(second)):
        return None
    return name[:a] + second + first + name[c:]


REWRITES = {
    "enclosures": enclosure_marks,
    "acetic": word_swap([(r"ethanoic acid", "acetic acid"), (r"ethanoate", "acetate"),
                         (r"ethanamide", "acetamide"), (r"ethanoyl", "acetyl"), (r"ethanenitrile", "acetonitrile")]),
    "acetyl-locant": acetyl_without_locant,
    "benzenesulfon": word_swap([(r"benzene-1-sulfon", "benzenesulfon")]),
    "benzenamine": word_swap([(r"aniline\b", "benzenamine")]),
    "thio": word_swap([(r"(?<=[a-z\)\]])(?<!di)sulfanyl(?!idene)", "thio")]),
    "dithio": word_swap([(r"(?<=[a-z\)\]])disulfanyl(?!idene)", "dithio")]),
    "thiobis": word_swap([(r"(?<!di)sulfanediyl(?=bis)", "thio")]),
    "dithiobis": word_swap([(r"disulfanediyl(?=bis)", "dithio")]),
    "benzene-1": lone_benzene_locant,
    # Acceptable forms of general nomenclature for unsubstituted groups, both ways.
    "isopropyl": substituent_word("isopropyl", "(propan-2-yl)", "bis(propan-2-yl)"),
    "tert-butyl": substituent_word("tert-butyl", "(2-methylpropan-2-yl)", "bis(2-methylpropan-2-yl)"),
    "dimethylethyl": substituent_word("tert-butyl", "(1,1-dimethylethyl)", "bis(1,1-dimethylethyl)"),
    "tolyl": word_swap([(r"\(p-tolyl\)", "(4-methylphenyl)"), (r"\(o-tolyl\)", "(2-methylphenyl)"),
                        (r"\(m-tolyl\)", "(3-methylphenyl)"), (r"(?<![(a-z])p-tolyl", "(4-methylphenyl)")]),
    "benzyl": substituent_word("benzyl", "(phenylmethyl)", "bis(phenylmethyl)"),
    "allyl": word_swap([(r"\(prop-2-en-1-yl\)", "allyl")]),
    "vinyl": word_swap([(r"(?<=[(])ethenyl(?![a-z])", "vinyl"), (r"(?<=\d-)ethenyl(?![a-z])", "vinyl")]),
    "hetaryl": word_swap([(r"\(pyridin-(\d)-yl\)", r"(\1-pyridyl)"), (r"\(thiophen-(\d)-yl\)", r"(\1-thienyl)"),
                          (r"\(furan-(\d)-yl\)", r"(\1-furyl)"), (r"\(naphthalen-(\d)-yl\)", r"(\1-naphthyl)")]),
    "piperidino": word_swap([(r"\(piperidin-1-yl\)", "piperidino"), (r"\(morpholin-4-yl\)", "morpholino")]),
    "anilino": word_swap([(r"\(phenylamino\)", "anilino")]),
    "hydrazino": word_swap([(r"hydrazinyl(?!idene)", "hydrazino")]),
    "ethylene": word_swap([(r"\(ethane-1,2-diyl\)", "ethylene")]),
    "ethanol": word_swap([(r"ethan-1-(ol|one|amine)\b", r"ethan\1")]),
    "indicated-H": word_swap([(r"(?:(?<=[a-z\]])-|(?<![\dA-Za-z-]))1H-(indol|pyrrol|benzimidazol|pyrazol)(?!o)", r"\1"),
                              (r"(?:(?<=[a-z\]])-|(?<![\dA-Za-z-]))9H-(carbazol|fluoren)(?!o)", r"\1")]),
    "old-locants": old_locants,
    "prefix-order": swapped_prefixes,
    "ortho-para": word_swap([(r"\(2-([a-z]+)phenyl\)", r"(o-\1phenyl)"), (r"\(3-([a-z]+)phenyl\)", r"(m-\1phenyl)"),
                             (r"\(4-([a-z]+)phenyl\)", r"(p-\1phenyl)")]),
}


def main():
    lexicon, reader, tables = sys.argv[1], sys.argv[2], [a for a in sys.argv[3:] if a.endswith(".tsv")]
    show = sys.argv[sys.argv.index("--show") + 1] if "--show" in sys.argv else None
    limit = int(sys.argv[sys.argv.index("--limit") + 1]) if "--limit" in sys.argv else 20
    written = {}
    for path in tables:
        for line in open(path, encoding="utf-8"):
            r = line.rstrip("\n").split("\t")
            if len(r) > 4 and r[2] == "named" and r[4]:
                written.setdefault(r[3], r[4])
    variants = []  # (kind, name as written, rewritten name)
    for name in written:
        for kind, rewrite in REWRITES.items():
            new = rewrite(name)
            if new:
                variants.append((kind, name, new))
    unique = sorted({v[2] for v in variants})
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write("\n".join(unique) + "\n")
        path = f.name
    try:
        out = subprocess.run([reader, lexicon, "--read", path], capture_output=True, text=True).stdout
    finally:
        os.unlink(path)
    read = {}
    for line in out.splitlines():
        parts = line.split("\t")
        if len(parts) >= 3:
            read[parts[0]] = (parts[1], parts[2])
    smiles = sorted({written[v[1]] for v in variants} | {s for s, _ in read.values() if s})
    inchi = dict(zip(smiles, inchis(smiles)))
    counts = collections.defaultdict(collections.Counter)
    shown = collections.Counter()
    for kind, name, new in variants:
        back, message = read.get(new, ("", "not read"))
        if not back:
            verdict = "refused"
        elif inchi.get(back) and inchi.get(back) == inchi.get(written[name]):
            verdict = "same"
        else:
            verdict = "other"
        counts[kind][verdict] += 1
        if show and (show == kind or show == verdict or show == f"{kind}:{verdict}") and verdict != "same" \
                and shown[kind] < limit:
            shown[kind] += 1
            print(verdict.upper(), kind, new, back or message, written[name], sep="\t")
    print(f"{'rewrite':16s} {'names':>6s} {'same':>6s} {'other':>6s} {'refused':>7s}")
    for kind in REWRITES:
        c = counts[kind]
        print(f"{kind:16s} {sum(c.values()):6d} {c['same']:6d} {c['other']:6d} {c['refused']:7d}")


if __name__ == "__main__":
    main()
