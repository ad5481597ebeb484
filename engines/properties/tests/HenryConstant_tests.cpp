#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Common.h"
#include "Dunprop1.h"
#include "Dunprop4.h"
#include "EngineStarted.h"
#include "MoleculeBuilder.h"
#include "MolfileText.h"
#include "Strunit.h"
#include "Wm01.h"
#include "Wm340.h"

namespace {

using namespace PropertyEngine;
using namespace PropertyEngine::testing;

// Atom types of the engine's type table used here.
enum : int16_t { C3 = 1, O3 = 2, H = 4, CAR = 5, C2 = 6, O2 = 8, N2 = 9, NAM = 12, CL = 24, BR = 25, K = 27 };

struct Heavy {
    int16_t element, type;
    int hydrogens = 0;
};
struct Link {
    int a, b;
    int16_t order = 1;
};

// One molecule of heavy atoms with their hydrogens appended after the last of them. The working
// bond codes are left 0: the preparation must write them from the bond types.
std::unique_ptr<CMolUnit> Build(std::vector<Heavy> const& heavy, std::vector<Link> const& links)
{
    auto m = NewMolecule();
    int hydrogens = 0;
    for (Heavy const& a : heavy)
        hydrogens += a.hydrogens;
    int const n = static_cast<int>(heavy.size());
    m->Newatom(static_cast<int16_t>(n + hydrogens));
    for (int i = 1; i <= n; ++i) {
        m->Atom(i).Element = heavy[static_cast<size_t>(i - 1)].element;
        m->Atom(i).AtomType = heavy[static_cast<size_t>(i - 1)].type;
    }
    for (Link const& l : links)
        Bond(*m, static_cast<int16_t>(l.a), static_cast<int16_t>(l.b), l.order, 0);
    int h = n;
    for (int i = 1; i <= n; ++i)
        for (int j = 0; j < heavy[static_cast<size_t>(i - 1)].hydrogens; ++j) {
            m->Atom(++h).Element = 1;
            m->Atom(h).AtomType = H;
            Bond(*m, static_cast<int16_t>(i), static_cast<int16_t>(h), 1, 0);
        }
    m->NumberOfMolecules = 1;
    (*m->MoleculeEnds)[1] = m->NumberOfAtoms;
    return m;
}

std::unique_ptr<CMolUnit> Methane() { return Build({{6, C3, 4}}, {}); }
std::unique_ptr<CMolUnit> Ethanol() { return Build({{6, C3, 3}, {6, C3, 2}, {8, O3, 1}}, {{1, 2}, {2, 3}}); }
std::unique_ptr<CMolUnit> Benzene()  // drawn with alternating single and double bonds
{
    std::vector<Link> ring;
    for (int i = 0; i < 6; ++i)
        ring.push_back({i + 1, (i + 1) % 6 + 1, static_cast<int16_t>(i % 2 ? 1 : 2)});
    return Build(std::vector<Heavy>(6, {6, CAR, 1}), ring);
}
std::unique_ptr<CMolUnit> Chloroform()
{
    return Build({{6, C3, 1}, {17, CL}, {17, CL}, {17, CL}}, {{1, 2}, {1, 3}, {1, 4}});
}
std::unique_ptr<CMolUnit> Acetone()
{
    return Build({{6, C3, 3}, {6, C2}, {6, C3, 3}, {8, O2}}, {{1, 2}, {2, 3}, {2, 4, 2}});
}
// A bond from an olefinic carbon to bromine has no contribution; the regression takes it.
std::unique_ptr<CMolUnit> Vinyl_bromide() { return Build({{6, C2, 2}, {6, C2, 1}, {35, BR}}, {{1, 2, 2}, {2, 3}}); }
// Potassium has no atom class and no regression group.
std::unique_ptr<CMolUnit> Methylpotassium() { return Build({{6, C3, 3}, {19, K}}, {{1, 2}}); }
std::unique_ptr<CMolUnit> Carbon_chain(int n)
{
    std::vector<Link> chain;
    for (int i = 1; i < n; ++i)
        chain.push_back({i, i + 1});
    return Build(std::vector<Heavy>(static_cast<size_t>(n), {6, C3}), chain);
}

int16_t Kind(CMolUnit const& m, int atom, int neighbour)
{
    AtomRecord const& a = m.Atom(atom);
    for (int s = 1; s <= a.NeighbourCount; ++s)
        if (a.Neighbours[static_cast<size_t>(s)] == neighbour)
            return a.BondKinds[static_cast<size_t>(s)];
    return -1;
}

std::vector<std::string> Lines(std::string const& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\r', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "text after the last line end";
    return lines;
}

// The engine set up on an empty database; the molecules are the test's own.
class HenryConstant : public EngineStarted {
protected:
    struct Estimate {
        int16_t status = -1;
        double value = 99.0, error = 99.0;
    };
    static Estimate Run(CMolUnit& m, int16_t method)
    {
        Estimate e;
        Wm340::Calculation_henry_constant(m, 1, method, e.value, e.error, e.status);
        return e;
    }

    // The driver's report lines for molecule m in the given unit.
    std::vector<std::string> Drive(CMolUnit& m, int32_t unit = 3)
    {
        Wm01::Unitsforhenryconstant = unit;
        Dunprop4::Henry_methodsfalse();
        std::vector<char> report(Strunit::Report_size, 0);
        Wm340::Physchem_henry_constant_calculation(m, report.data());
        Wm01::Unitsforhenryconstant = 3;
        return Lines(report.data());
    }
    static Wm01::PhyschemEntry const& Entry(int k) { return (*Wm01::Physchem_properties)[k]; }
};

TEST_F(HenryConstant, BothMethodsAgainstTheirOwnArithmetic)
{
    struct Case {
        char const* name;
        std::unique_ptr<CMolUnit> (*make)();
        double bonds, bonds_error;
        int16_t regression_status;
        double regression;
    };
    double const sqrt2 = std::sqrt(2.0), sqrt3 = std::sqrt(3.0);
    Case const cases[] = {
        // 4 C-H and the saturated, ring-free correction; no group and no heavy-atom bond.
        {"methane", &Methane, 4 * -0.1197 - 0.75, 0.062, 0, -(0.37 - 0.31 + 4 * 0.30)},
        // C-C, 5 C-H, C-OH, OH-H and the one-hydroxy correction; one alcohol group.
        {"ethanol", &Ethanol, 0.1163 - 5 * 0.1197 + 1.0855 + 3.2318 - 0.2, 0.061, 0,
         -(0.37 - 2 * 0.31 + 6 * 0.30 - 4.64 - 0.34 * 2 / sqrt2)},
        // 6 aromatic C-C and 6 aromatic C-H, no correction; the class of alkyl benzenes.
        {"benzene", &Benzene, 6 * 0.2638 - 6 * 0.1543, 0.063, 0, -(0.37 - 6 * 0.31 + 6 * 0.30 - 0.34 * 3)},
        // C-H and 3 C-Cl; three chlorines are three polar groups.
        {"chloroform", &Chloroform, -0.1197 + 3 * 0.3335, 0.272, 3, 99.0},
        // 2 C-CO, 6 C-H, C=O without a value; the ketone class; one ketone group.
        {"acetone", &Acetone, 2 * 1.7057 - 6 * 0.1197, 0.073, 0,
         -(0.37 - 3 * 0.31 + 6 * 0.30 - 3.34 - 0.34 * 3 / sqrt3)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = c.make();
        Estimate const bonds = Run(*m, Wm340::Method_bond_contribution);
        EXPECT_EQ(bonds.status, 0);
        EXPECT_NEAR(bonds.value, c.bonds, 1e-12);
        EXPECT_DOUBLE_EQ(bonds.error, c.bonds_error);

        Estimate const regression = Run(*m, Wm340::Method_regression);
        EXPECT_EQ(regression.status, c.regression_status);
        EXPECT_NEAR(regression.value, c.regression, 1e-12);
        EXPECT_DOUBLE_EQ(regression.error, 0.2);
        for (int a = 1; a <= m->NumberOfAtoms; ++a)
            EXPECT_EQ(m->Atom(a).Mark, 0) << "atom " << a;
    }
}

// Rings drawn with alternating bonds where aromatic.
std::unique_ptr<CMolUnit> Ring(std::vector<Heavy> const& atoms, bool alternating, std::vector<Link> more = {})
{
    int const n = static_cast<int>(atoms.size());
    for (int i = 0; i < n; ++i)
        more.push_back({i + 1, (i + 1) % n + 1, static_cast<int16_t>(alternating && i % 2 == 0 ? 2 : 1)});
    return Build(atoms, more);
}

TEST_F(HenryConstant, CorrectionsAndCompoundClassesOfTheBondMethod)
{
    Heavy const ch2{6, C3, 2}, ether{8, O3}, ch{6, CAR, 1}, nar{7, 11};
    struct Case {
        char const* name;
        std::unique_ptr<CMolUnit> m;
        double value, error;
    };
    Case const cases[] = {
        {"one atom", Build({{17, CL}}, {}), -0.75, 0.062},
        {"cyclohexane", Ring(std::vector<Heavy>(6, ch2), false), 6 * 0.1163 - 12 * 0.1197 - 0.28, 0.062},
        // The ring of three is no cyclic ether but an epoxide.
        {"oxirane", Ring({ch2, ch2, ether}, false), 0.1163 + 2 * 1.0855 - 4 * 0.1197 + 0.5, 0.236},
        {"oxolane", Ring({ch2, ch2, ch2, ch2, ether}, false), 3 * 0.1163 + 2 * 1.0855 - 8 * 0.1197 + 0.9, 0.236},
        {"1,1-dimethoxyethane",
         Build({{6, C3, 1}, {8, O3}, {8, O3}, {6, C3, 3}, {6, C3, 3}, {6, C3, 3}},
               {{1, 2}, {1, 3}, {2, 4}, {3, 5}, {1, 6}}),
         4 * 1.0855 + 0.1163 - 10 * 0.1197 - 0.7, 0.236},
        {"ethylene glycol", Build({{6, C3, 2}, {6, C3, 2}, {8, O3, 1}, {8, O3, 1}}, {{1, 2}, {1, 3}, {2, 4}}),
         0.1163 - 4 * 0.1197 + 2 * 1.0855 + 2 * 3.2318 - 3.0, 0.061},
        // One bare aromatic atom: no correction, but its own class.
        {"pyridine", Ring({nar, ch, ch, ch, ch, ch}, true), 2 * 1.6282 + 4 * 0.2638 - 5 * 0.1543, 0.117},
        {"pyrazine", Ring({nar, ch, ch, nar, ch, ch}, true), 4 * 1.6282 + 2 * 0.2638 - 4 * 0.1543 - 2.5, 0.34},
        // Hydrogen numbered before its neighbours: the bonds read from their hydrogen end.
        {"methylamine", Build({{1, H}, {7, 3, 1}, {6, C3, 3}}, {{1, 2}, {2, 3}}), 1.3001 + 2 * 1.2835 - 3 * 0.1197,
         0.108},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Estimate const e = Run(*c.m, Wm340::Method_bond_contribution);
        EXPECT_EQ(e.status, 0);
        EXPECT_NEAR(e.value, c.value, 1e-12);
        EXPECT_DOUBLE_EQ(e.error, c.error);
    }
}

TEST_F(HenryConstant, MethodsThatCannotTreatTheMolecule)
{
    // Potassium has no class: the method stops at its bond, the first one met.
    auto m = Methylpotassium();
    Estimate e = Run(*m, Wm340::Method_bond_contribution);
    EXPECT_EQ(e.status, 2);
    EXPECT_EQ(e.value, 0.0);
    EXPECT_EQ(e.error, 0.34);
    e = Run(*m, Wm340::Method_regression);  // an atom no group covers
    EXPECT_EQ(e.status, 2);
    EXPECT_EQ(e.value, 99.0);

    // No row for the olefinic carbon-bromine bond; the bonds before it are already summed.
    m = Vinyl_bromide();
    e = Run(*m, Wm340::Method_bond_contribution);
    EXPECT_EQ(e.status, 2);
    EXPECT_NEAR(e.value, 0.0 + 2 * -0.1005, 1e-12);  // C=C (0) and the first carbon's hydrogens
    e = Run(*m, Wm340::Method_regression);
    EXPECT_EQ(e.status, 0);
    EXPECT_NEAR(e.value, -(0.37 - 2 * 0.31 + 3 * 0.30 - 1.22 - 0.34 * 2 / std::sqrt(2.0)), 1e-12);

    // A method code without a method: tables made and released, nothing computed.
    m = Ethanol();
    e = Run(*m, 2);
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.value, 99.0);
    EXPECT_EQ(e.error, 99.0);
    EXPECT_EQ(Wm340::Bond_contributions_to_lh, nullptr);
    EXPECT_EQ(Wm340::Number_of_bond, nullptr);
}

TEST_F(HenryConstant, PreparationWritesTheWorkingBondCodes)
{
    // Nitromethane with a pentavalent nitrogen: both N=O bonds get code 6 at either end.
    auto m = Build({{6, C3, 3}, {7, N2}, {8, O2}, {8, O2}}, {{1, 2}, {2, 3, 2}, {2, 4, 2}});
    Estimate e = Run(*m, Wm340::Method_bond_contribution);
    EXPECT_EQ((std::vector{Kind(*m, 2, 3), Kind(*m, 3, 2), Kind(*m, 2, 4), Kind(*m, 4, 2), Kind(*m, 1, 2)}),
              (std::vector<int16_t>{6, 6, 6, 6, 1}));
    EXPECT_EQ(e.status, 0);
    EXPECT_NEAR(e.value, 3.1231 - 3 * 0.1197, 1e-12);  // C-NO2, two N=O without a value
    EXPECT_EQ(e.error, 0.34);  // no class

    // Drawn with separated charges the bond types add up to 4: no nitro marks.
    m = Build({{6, C3, 3}, {7, N2}, {8, O2}, {8, O3}}, {{1, 2}, {2, 3, 2}, {2, 4}});
    Run(*m, 2);
    EXPECT_EQ((std::vector{Kind(*m, 2, 3), Kind(*m, 2, 4)}), (std::vector<int16_t>{2, 1}));

    // An amide bond counts as single, an aromatic bond as aromatic.
    m = Build({{6, C2, 1}, {7, NAM, 2}, {6, CAR}, {6, CAR}}, {{1, 2, 4}, {3, 4, 5}});
    Run(*m, 2);
    EXPECT_EQ((std::vector{Kind(*m, 1, 2), Kind(*m, 3, 4)}), (std::vector<int16_t>{1, 4}));

    // A hundred atoms are estimated; one more is refused before any bond is touched.
    m = Carbon_chain(100);
    e = Run(*m, Wm340::Method_bond_contribution);
    EXPECT_EQ(e.status, 0);
    EXPECT_NEAR(e.value, 99 * 0.1163 - 0.75, 1e-12);
    m = Carbon_chain(101);
    e = Run(*m, Wm340::Method_bond_contribution);
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.value, 99.0);
    EXPECT_EQ(Kind(*m, 1, 2), 0);
}

TEST_F(HenryConstant, ReportBlockOfBothMethods)
{
    auto m = Ethanol();
    std::vector<std::string> const lines = Drive(*m);
    std::string const error(14, ' ');
    std::vector<std::string> const expected = {
        "   ",
        "   " + std::string(72, '*'),
        "   Estimation of Henry's Constant (H)",
        "   " + std::string(72, '*'),
        "   ",
        "   1. method: H = 3.635 log[unitless]",
        error + "     Estimation of mean error..: 0.0610",
        "   ",
        "   2. method: H = 3.571 log[unitless]",
        error + "     Estimation of mean error..: 0.200",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_NEAR(Entry(7).Value, 3.6351, 1e-12);
    EXPECT_DOUBLE_EQ(Entry(7).StandardError, 0.061);
    EXPECT_NEAR(Entry(8).Value, -(0.37 - 0.62 + 1.8 - 4.64 - 0.34 * std::sqrt(2.0)), 1e-12);
    EXPECT_DOUBLE_EQ(Entry(8).StandardError, 0.2);
    EXPECT_TRUE(Entry(7).Available && Entry(8).Available);
    EXPECT_EQ(Wm01::Ferror, 0);
}

TEST_F(HenryConstant, ValuesInTheChosenUnit)
{
    auto m = Ethanol();
    auto in_unit_4 = [](double v) { return 0.024466189 * std::pow(10.0, -v); };
    double const v = 3.6351, e = 0.061;
    std::vector<std::string> lines = Drive(*m, 4);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[5], "   1. method: H = " + Common::Realtostr(false, Entry(7).Value) + " [atm.m.m.m.m/mol]");
    EXPECT_NEAR(Entry(7).Value / in_unit_4(v), 1.0, 1e-9);
    EXPECT_NEAR(Entry(7).StandardError / (std::fabs(in_unit_4(v + e) - in_unit_4(v - e)) / 2), 1.0, 1e-9);

    // A unit of another property has no conversion: the numbers stay log(1/H) under its label.
    lines = Drive(*m, 1);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[5], "   1. method: H = 3.635 [mm Hg]");
    EXPECT_NEAR(Entry(7).Value, v, 1e-12);
    EXPECT_NEAR(Entry(7).StandardError, e, 1e-12);
}

TEST_F(HenryConstant, ReportBlocksOfMethodsThatCannotBeUsed)
{
    std::string const rule = "   " + std::string(72, '*'), title = "   Estimation of Henry's Constant (H)";
    std::string const n1 = "   1. method: The Method is not usable for this type of molecule";
    std::string const n2 = "   2. method: The Method is not usable for this type of molecule.";
    struct Case {
        char const* name;
        std::unique_ptr<CMolUnit> (*make)();
        std::vector<std::string> lines;
        bool first, second;
    };
    Case const cases[] = {
        {"chloroform: two or more polar groups",
         &Chloroform,
         {rule, title, rule, "   ", "   1. method: H = 0.881 log[unitless]",
          "        Estimation of mean error..: 0.272", "   ", n2,
          "        Two or more polar groups is in the compound."},
         true,
         false},
        {"vinyl bromide: no bond value",
         &Vinyl_bromide,
         {rule, title, rule, "   ", n1, "   ", "   2. method: H = 1.051 log[unitless]",
          std::string(14, ' ') + "     Estimation of mean error..: 0.200"},
         false,
         true},
        {"methylpotassium: neither", &Methylpotassium, {rule, title, rule, "   ", n1, "   ", n2}, false, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = c.make();
        EXPECT_EQ(Drive(*m), c.lines);
        EXPECT_EQ(Entry(7).Available != 0, c.first);
        EXPECT_EQ(Entry(8).Available != 0, c.second);
        EXPECT_EQ(Wm01::Ferror, 0);
    }

    // Too large for either method: no lines, and the error says so.
    auto m = Carbon_chain(101);
    EXPECT_TRUE(Drive(*m).empty());
    EXPECT_EQ(Wm01::Ferror, 2);
    EXPECT_FALSE(Entry(7).Available || Entry(8).Available);
}

// Kekule benzene as drawn: the ring perception finds it aromatic.
std::string Benzene_molfile()
{
    std::vector<MolAtom> atoms;
    std::vector<MolBond> bonds;
    for (int i = 0; i < 6; ++i) {
        double const angle = i * 3.141592653589793 / 3;
        atoms.push_back({"C", 0, 1.4 * std::cos(angle), 1.4 * std::sin(angle)});
        bonds.push_back({i + 1, (i + 1) % 6 + 1, i % 2 ? 1 : 2});
    }
    return Molfile(atoms, bonds);
}

// The whole report road: the engine reads, types and completes the molfile itself.
TEST_F(HenryConstant, BlockOfTheFullReport)
{
    struct Case {
        char const* name;
        std::string molfile;
        char const* first;
        char const* second;
    };
    Case const cases[] = {
        {"ethanol", Molfile({{"C"}, {"C", 0, 1.5}, {"O", 0, 2.25, 1.3}}, {{1, 2}, {2, 3}}),
         "   1. method: H = 3.635 log[unitless]\r", "   2. method: H = 3.571 log[unitless]\r"},
        {"acetone", Molfile({{"C"}, {"C", 0, 1.5}, {"C", 0, 3.0}, {"O", 0, 1.5, 1.5}}, {{1, 2}, {2, 3}, {2, 4, 2}}),
         "   1. method: H = 2.693 log[unitless]\r", "   2. method: H = 2.689 log[unitless]\r"},
        {"benzene", Benzene_molfile(), "   1. method: H = 0.657 log[unitless]\r",
         "   2. method: H = 0.710 log[unitless]\r"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<char> report(Strunit::Report_size + 1, 0);
        char* buffer = report.data();
        EXPECT_EQ(Halcot_WP_GenerateFullReport_FromMolecule(c.molfile.c_str(), false, &buffer), 0);
        std::string const text = report.data();
        size_t const first = text.find(c.first);
        ASSERT_NE(first, std::string::npos) << text;
        EXPECT_LT(text.find("Estimation of Molar Refractivity"), first);
        EXPECT_LT(first, text.find(c.second));
        EXPECT_NE(text.find(c.second), std::string::npos) << text;
    }
}

}  // namespace
