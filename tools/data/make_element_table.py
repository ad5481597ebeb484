#!/usr/bin/python3
"""Builds the compiled-in default element table of LibCommon.

Run once by hand with Debian's python3 and the packages bodr (10) and
python3-periodictable (1.6.0); the output is committed and the build never
runs this script:

    /usr/bin/python3 tools/data/make_element_table.py > LibCommon/base/Src/qkDefaultElementTable.cpp

Element lines: symbol, atomic number, average mass, valences, name,
ionization energy (kJ/mol), Pauling electronegativity, melting and boiling
points (degrees Celsius), density, radius (pm), group, period and discovery.
Each element line is followed by its isotope lines, in order of mass number:
exact mass and natural abundance in percent (0 for a nuclide that is not
natural), and the isotope's own symbol for D and T. Every nuclide that
periodictable lists is there (its masses: NIST's Atomic Weights and Isotopic
Compositions, from the 1995 atomic mass evaluation), so that a labelled atom
drawn with a radionuclide such as 14C, 18F or 125I keeps its element.
"""

import sys
import xml.etree.ElementTree as ET
from decimal import Decimal, ROUND_HALF_UP, ROUND_DOWN

import periodictable

BODR_ELEMENTS = "/usr/share/bodr/elements.xml"
CML = "{http://www.xml-cml.org/schema}"
LAST_Z = 112
EV_TO_KJ_PER_MOL = Decimal("96.485")
KELVIN_OFFSET = Decimal("273.15")

# Allowed valences, preferred value first. These decide implicit hydrogen
# counts everywhere in the program.
VALENCES = [
    ("(1)", "H F"),
    ("(0)", "He Ne Ar Rn"),
    ("(0,1)", "Li Na K Rb Cs Fr"),
    ("(0,2)", "Be Mg Ca Sr Ba Ra"),
    ("(3)", "B Al N"),
    ("(4)", "C Si"),
    ("(2)", "O"),
    ("(3,5)", "P As Sb Bi"),
    ("(2,4,6)", "S Se Te"),
    ("(1,3,5,7)", "Cl Br I At"),
    ("(2,3)", "Ga"),
    ("(4,2)", "Ge Sn Pb"),
    ("(0,2)", "Kr"),
    ("(1,2,3)", "In"),
    ("(0,2,4,6)", "Xe"),
    ("(1,3)", "Tl"),
    ("(2,3,4,6)", "Po"),
]

# Technetium's table mass is that of its longest-known isotope, 99Tc.
MASS_OVERRIDES = {"Tc": "98.906265"}

# Lines kept exactly as the program has always shipped them.
FIXED_ELEMENT_LINES = {
    "H": "H      1   1.008      (1)\tHydrogen\t1312.0\t2.2\t-259.14\t-252.87\t0.07\t25\t1 1 {discovery}",
    "C": "C      6   12.011     (4)\tCarbon\t1086.5\t2.55\t3527\t4000\t2.267\t70\t14 2 Prehistoric",
    "Cl": "Cl    17   35.45     (1,3,5,7)\tChlorine\t1251.2\t3.16\t-101.55\t-34.04\t1.56\t100\t17 3 {discovery}",
    "Sc": "Sc    21   44.955912   ()\tScandium\t633.1\t1.36\t1541\t2830\t2.985\t160\t3 4 {discovery}",
    "Ge": "Ge    32   72.63      (4,2)\tGermanium\t762\t2.01\t938.25\t2820\t5.323\t125\t14 4 {discovery}",
}
FIXED_ISOTOPE_LINES = {
    "H": {1: "1.0078250321\t99.9885", 2: "2.0141017780\t0.0115\tD", 3: "3.0160492675\t0\tT"},
    "C": {12: "12.0000000\t98.93", 13: "13.0033548378\t1.07"},
}


def valence_text(symbol):
    for text, symbols in VALENCES:
        if symbol in symbols.split():
            return text
    return "()"


def group_of(z):
    """Group 1-18 from the atomic number; lanthanides and actinides count as group 3."""
    if z == 1:
        return 1
    if z == 2:
        return 18
    if z <= 18:
        start = 3 if z <= 10 else 11
        offset = z - start
        return offset + 1 if offset < 2 else offset + 11
    if z <= 54:
        return z - (18 if z <= 36 else 36)
    start = 55 if z <= 86 else 87
    offset = z - start
    if offset < 2:
        return offset + 1
    if offset <= 16:
        return 3
    return offset - 13


def read_bodr():
    elements = {}
    root = ET.parse(BODR_ELEMENTS).getroot()
    for atom in root.findall(CML + "atom"):
        fields = {}
        for child in atom:
            ref = child.get("dictRef")
            if ref is None:
                continue
            key = ref.split(":", 1)[1]
            fields[key] = child.get("value") if child.tag == CML + "label" else child.text
        z = int(fields["atomicNumber"])
        if 1 <= z <= LAST_Z:
            elements[z] = fields
    return elements


def fixed(value, places):
    quantum = Decimal(1).scaleb(-places)
    return str(value.quantize(quantum, rounding=ROUND_HALF_UP))


def number_or_zero(text, convert):
    if text is None:
        return "0"
    value = Decimal(text)
    if value == 0:
        return "0"
    return convert(value)


def element_line(z, bodr, pt_element):
    symbol = bodr["symbol"]
    year = int(bodr["discoveryDate"])
    discovery = "Prehistoric" if year == 0 else str(year)
    if symbol in FIXED_ELEMENT_LINES:
        return FIXED_ELEMENT_LINES[symbol].format(discovery=discovery)
    mass = MASS_OVERRIDES.get(symbol, bodr["mass"])
    ionization = number_or_zero(bodr.get("ionization"), lambda v: fixed(v * EV_TO_KJ_PER_MOL, 1))
    electronegativity = number_or_zero(bodr.get("electronegativityPauling"), lambda v: "%g" % v)
    melting = number_or_zero(bodr.get("meltingpoint"), lambda v: fixed(v - KELVIN_OFFSET, 2))
    boiling = number_or_zero(bodr.get("boilingpoint"), lambda v: fixed(v - KELVIN_OFFSET, 2))
    density = repr(pt_element.density) if pt_element.density else "0"
    radius = "0"
    if pt_element.covalent_radius:
        radius = str(int((Decimal(repr(pt_element.covalent_radius)) * 100).to_integral_value(ROUND_DOWN)))
    head = "%-2s%6d   %-10s %s" % (symbol, z, mass, valence_text(symbol))
    columns = [head, bodr["name"], ionization, electronegativity, melting, boiling, density, radius]
    return "\t".join(columns) + "\t%d %s %s" % (group_of(z), bodr["period"], discovery)


def isotope_lines(symbol, pt_element):
    fixed_lines = FIXED_ISOTOPE_LINES.get(symbol, {})
    lines = []
    for iso in pt_element:
        # A nuclide listed without a mass (277Hs, 281Ds, 285Cn) says nothing of use.
        if not iso.mass:
            continue
        # The table's reader takes the mass number from the rounded mass.
        if int(Decimal(repr(iso.mass)).to_integral_value(ROUND_HALF_UP)) != iso.isotope:
            raise SystemExit("mass of %d%s does not round to its mass number" % (iso.isotope, symbol))
        lines.append(fixed_lines.get(iso.isotope, "%s\t%s" % (repr(iso.mass), repr(iso.abundance))))
    return lines


def build_lines():
    bodr = read_bodr()
    lines = []
    for z in range(1, LAST_Z + 1):
        pt_element = periodictable.elements[z]
        if pt_element.symbol != bodr[z]["symbol"]:
            raise SystemExit("symbol mismatch at %d" % z)
        lines.append(element_line(z, bodr[z], pt_element))
        lines.extend("\t" * 5 + iso for iso in isotope_lines(bodr[z]["symbol"], pt_element))
    return lines


def c_literal(line):
    return '"' + line.replace("\\", "\\\\").replace('"', '\\"').replace("\t", "\\t") + '"'


def main():
    lines = build_lines()
    element_count = sum(1 for line in lines if not line.startswith("\t"))
    if len(lines) != 3042 or element_count != 112:
        raise SystemExit("unexpected table size: %d lines, %d elements" % (len(lines), element_count))
    out = sys.stdout
    out.write("// Generated by tools/data/make_element_table.py from bodr %s and periodictable %s.\n"
              % ("10", periodictable.__version__))
    out.write("// Do not edit by hand: change the generator and run it again.\n\n")
    out.write('#include "qkPeriodicTable.h"\n\n')
    out.write("namespace qk {\n\n")
    out.write("// %d lines (%d elements, %d isotopes), joined by single line feeds.\n"
              % (len(lines), element_count, len(lines) - element_count))
    out.write("const char kDefaultElementTableText[] =\n")
    for i, line in enumerate(lines):
        tail = "\\n" if i + 1 < len(lines) else ""
        out.write("    " + c_literal(line)[:-1] + tail + '"' + (";\n" if i + 1 == len(lines) else "\n"))
    out.write("\n}  // namespace qk\n")


if __name__ == "__main__":
    main()
