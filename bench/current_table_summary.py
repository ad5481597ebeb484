#!/usr/bin/env python3
"""Medians and spreads of the rounds that bench/current_table_round.sh wrote to one file.

Ratio = reference / ours at the medians of the rounds; the spread is the lowest and highest
ratio of a single round. Unfinished rounds are left out.
"""
import re
import statistics as st
import sys


def number(pattern, text):
    return float(re.search(pattern, text).group(1))


def section(name, text):
    found = re.search(r"-- " + name + r"\n(.*?)(?=\n-- |\Z)", text, re.S)
    return found.group(1) if found else ""


def search_total(prefix, text):
    total = 0.0
    for hit in re.finditer(r"^" + prefix + r"/\d+\s+([\d.]+) (ms|us)", text, re.M):
        total += float(hit.group(1)) * (1.0 if hit.group(2) == "ms" else 1e-3)
    return total


def main():
    rows = {}

    def add(key, ours, reference):
        rows.setdefault(key, []).append((ours, reference))

    for text in open(sys.argv[1]).read().split("== round")[1:]:
        if "CCCCCC                 screen" not in text:
            continue
        cip, cip_ref = section("cip ours", text), section("cip ref", text)
        for key, ours, theirs in [("cip all", "nci_all", "nci"),
                                  ("cip with", "nci_with_stereo_units", "nci with units"),
                                  ("cip without", "nci_without_stereo_units", "nci without units"),
                                  ("cip isomers", "nci_stereoisomers", "stereoisomers")]:
            add(key, number(ours + r" .*?per_molecule_us=([\d.]+)", cip),
                number(theirs + r"\s+labeler\s+\d+ molecules\s+([\d.]+)", cip_ref))
            add(key + " (legacy)", number(ours + r" .*?per_molecule_us=([\d.]+)", cip),
                number(r"(?m)^" + theirs + r"\s+legacy\s+\d+ molecules\s+([\d.]+)", cip_ref))
        layout = section("layout ours", text)
        add("layout", number(r"NciLayout_median.*?layout_us=([\d.]+)", layout),
            number(r"median of \d+ passes ([\d.]+) us", section("layout ref", text)))
        defects = re.search(r"with_close_pair=(\d+) with_crossing=(\d+)", layout)
        if defects:
            print("close pairs / crossings", defects.groups())
        identity, identity_ref = section("identity ours", text), section("identity ref", text)
        add("code", number(r"NciFirstCode .*?per_molecule_us=([\d.]+)", identity),
            number(r"canonical\s+([\d.]+)", identity_ref))
        add("read", number(r"NciReadUnperceived .*?per_molecule_us=([\d.]+)", identity),
            number(r"read unsanitized\s+([\d.]+)", identity_ref))
        search, search_ref = section("search ours", text), section("search ref", text)
        add("screen", search_total("Screen", search),
            sum(float(x) for x in re.findall(r"screen\s+([\d.]+) ms", search_ref)))
        add("count", search_total("Count", search),
            sum(float(x) for x in re.findall(r"count\s+([\d.]+) ms", search_ref)))
    for key, values in rows.items():
        ours = st.median(a for a, _ in values)
        reference = st.median(b for _, b in values)
        ratios = [b / a for a, b in values]
        print(f"{key:20s} ours {ours:9.3f} reference {reference:9.3f} ratio {reference / ours:5.2f}x "
              f"spread {min(ratios):.2f}-{max(ratios):.2f} rounds {len(values)}")


if __name__ == "__main__":
    main()
