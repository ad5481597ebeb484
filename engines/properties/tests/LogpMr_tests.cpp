/*
 * Runs the log P and molar refractivity estimates with atom codes supplied by the test instead of
 * derived from the structure. The fixture builds ethane, loads the shared tables and swaps the
 * routines in Wm116a::Routines for functions that read global maps by atom number. Tests then
 * alter a code, a descriptor or an atom type, call Run(), and compare report lines, status and the
 * result slots in Wm01. The last two tests build their own molecules, for the atom limit and the
 * conjugation term.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Fch_tab.h"
#include "MoleculeBuilder.h"
#include "Ownmenu.h"
#include "Strunit.h"
#include "Tab.h"
#include "Wm116a.h"

namespace {

using namespace PropertyEngine;
using namespace PropertyEngine::testing;

// Atom codes and Broto descriptors set by hand, by atom number.
std::map<int16_t, std::string> g_codes, g_descriptors;

// A free function cannot reach the fixture, hence the global maps. An atom without an entry gets
// an empty text, because operator[] adds one.
std::string Hand_code(CBaseFunc&, int16_t, int16_t atom) { return g_codes[atom]; }
std::string Hand_descriptor(CBaseFunc&, int16_t atom) { return g_descriptors[atom]; }

// Splits at carriage returns and keeps blank lines, so an index matches the report's own line
// count from 0. Text after the last line end fails the test and is left out of the result.
std::vector<std::string> ReportLines(std::string const& report)
{
    std::vector<std::string> lines;
    std::string line;
    for (char ch : report) {
        if (ch == '\r') {
            lines.push_back(line);
            line.clear();
        } else {
            line += ch;
        }
    }
    EXPECT_TRUE(line.empty()) << "text after the last line end";
    return lines;
}

std::string const kRule = "   " + std::string(72, '*');

class LogpMr : public ::testing::Test {
protected:
    void SetUp() override
    {
        Tab::Initatomtab();
        Fch_tab::Initfchtab();
        Ownmenu::Assignmessages();
        // Routines outlasts the test, so the original set is saved before the swap. Without the
        // restore in TearDown later tests would still get the hand codes.
        saved_ = Wm116a::Routines;
        Wm116a::Routines.Code_hal_and_hydrogen = Wm116a::Routines.Kodc = Wm116a::Routines.Kods = &Hand_code;
        Wm116a::Routines.Broto_descriptor = &Hand_descriptor;
        m_ = NewMolecule();
        // Ethane: carbons 1 and 2, hydrogens 3..8.
        int16_t const c = AddMolecule(*m_, {{6, 1}, {6, 1}, {1, 4}, {1, 4}, {1, 4}, {1, 4}, {1, 4}, {1, 4}});
        // In the loop below h / 3 is 0 for the first three hydrogens and 1 for the rest, so atoms
        // 3 to 5 go on carbon 1 and 6 to 8 on carbon 2.
        Bond(*m_, c, c + 1, 1, 1);
        for (int16_t h = 0; h < 6; ++h)
            Bond(*m_, static_cast<int16_t>(c + h / 3), static_cast<int16_t>(c + 2 + h), 1, 1);
        for (int16_t i = 1; i <= 8; ++i) {
            m_->Atom(i).SelectMark = "*";
            g_codes[i] = i <= 2 ? "C 1H1H1H1R" : "H 40";
            g_descriptors[i] = i <= 2 ? "C 1" : "";
        }
    }
    void TearDown() override
    {
        Wm116a::Routines = saved_;
        g_codes.clear();
        g_descriptors.clear();
        Ownmenu::Disposemessages();
        Fch_tab::Diposefchtab();
        Tab::Disposeatomtab();
    }

    // The result slots are not cleared here, so a slot can hold an earlier run's result unless the
    // calculation overwrites it.
    std::vector<std::string> Run(int16_t kind, int16_t& status)
    {
        std::vector<char> report(Strunit::Report_size, 0);
        Wm116a::Logp_mr_topological(*m_, 1, kind, status, report.data());
        return ReportLines(report.data());
    }

    Wm116a::Coding_routines saved_{};
    std::unique_ptr<CMolUnit> m_;
};

TEST_F(LogpMr, LogpOfEthaneByAllThreeMethods)
{
    int16_t status = -1;
    std::vector<std::string> const expected = {
        "",
        kRule,
        "    Estimation of logarithm of Partition Coefficient [n-Octanol/Water] Log(p)",
        kRule,
        "",
        "   Log(p)........:     1.33",
        "   St..deviation.:     0.47",
        "   by Crippen's fragmentation: J.Chem.Inf.Comput.Sci.,27,21(1987).",
        "",
        "   Log(p)........:     1.30",
        "   St..deviation.:     0.49",
        "   by Viswanadhan's fragmentation: J.Chem.Inf.Comput.Sci.,29,163(1989).",
        "",
        "",
        "   Estimation using Broto's fragmentation method",
        "   Log(p)........:     1.26",
        "   St..deviation.:     0.03",
        "   by Broto's method: Eur.J.Med.Chem.- Chim.Theor.,19,71(1984).",
        "",
    };
    EXPECT_EQ(Run(Wm116a::Kind_logp, status), expected);
    EXPECT_EQ(status, 0);
    Wm01::PhyschemProperties const& p = *Wm01::Physchem_properties;
    // Crippen gives -1.2074 + 2.5404 = 1.333 and Viswanadhan -1.3542 + 2.6508 = 1.2966, printed as
    // 1.33 and 1.30. Broto's 1.262 comes from the two carbons alone.
    EXPECT_NEAR(p[1].Value, 2 * -0.6037 + 6 * 0.4234, 1e-9);
    EXPECT_DOUBLE_EQ(p[1].StandardError, 0.47);
    EXPECT_NEAR(p[2].Value, 2 * -0.6771 + 6 * 0.4418, 1e-9);
    EXPECT_NEAR(p[3].Value, 2 * 0.631, 1e-9);
    EXPECT_TRUE(p[1].Available && p[2].Available && p[3].Available);
    EXPECT_FALSE(p[5].Available);
    EXPECT_FALSE(Wm01::Analysis_of_each_cycle);
}

TEST_F(LogpMr, MolarRefractionHasItsUnitAndNoBrotoBlock)
{
    int16_t status = -1;
    std::vector<std::string> const lines = Run(Wm116a::Kind_mr, status);
    // Five header lines and two blocks of four make 13. The test stops here on a mismatch, since
    // the indexes below could run past a shorter list.
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[2], "    Estimation of Molar Refractivity");
    EXPECT_EQ(lines[5], "   MR............:    11.48 [cm.cm.cm/mol]");
    EXPECT_EQ(lines[6], "   St..deviation.:     1.27");
    EXPECT_EQ(lines[9], "   MR............:    11.00 [cm.cm.cm/mol]");
    EXPECT_EQ(lines[10], "   St..deviation.:     0.77");
    EXPECT_NEAR((*Wm01::Physchem_properties)[5].Value, 2 * 2.3 + 6 * 1.1461, 1e-9);
    EXPECT_NEAR((*Wm01::Physchem_properties)[6].Value, 2 * 2.968 + 6 * 0.8447, 1e-9);
}

TEST_F(LogpMr, ACodeWithoutLogpValuesSpoilsOnlyLogp)
{
    g_codes[1] = "C 1X3R";  // in the table, its logP columns carry the no-value mark
    int16_t status = -1;
    std::vector<std::string> lines = Run(Wm116a::Kind_logp, status);
    // A failed method prints no deviation line, so its block has three lines instead of four, and
    // these six lines cover both methods.
    std::vector<std::string> const blocks(lines.begin() + 5, lines.begin() + 11);
    std::vector<std::string> const expected = {
        "   Missing fragment.", "   by Crippen's fragmentation: J.Chem.Inf.Comput.Sci.,27,21(1987).",      "",
        "   Missing fragment.", "   by Viswanadhan's fragmentation: J.Chem.Inf.Comput.Sci.,29,163(1989).", ""};
    EXPECT_EQ(blocks, expected);
    EXPECT_FALSE((*Wm01::Physchem_properties)[1].Available);

    lines = Run(Wm116a::Kind_mr, status);
    // rfind at position 0 tests whether the line starts with the label, leaving the number open.
    // The code that spoiled log P still has refractivity values.
    EXPECT_EQ(lines[5].rfind("   MR............:", 0), 0u) << lines[5];
    EXPECT_TRUE((*Wm01::Physchem_properties)[5].Available);
}

TEST_F(LogpMr, ACodeNotInTheTableLeavesBareMissingLines)
{
    // The atom type decides whether a routine is asked, so the hand code of atom 1 goes unused and
    // XXXX appears in its place.
    m_->Atom(1).AtomType = 32;  // silicon: no coding routine
    int16_t status = -1;
    (*Wm01::Physchem_properties)[5].Available = 0;
    std::vector<std::string> const lines = Run(Wm116a::Kind_mr, status);
    std::vector<std::string> const expected = {"   XXXX  Non available value ", "   Missing fragment.",
                                               "   Missing fragment."};
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 5, lines.end()), expected);
    EXPECT_EQ(status, 2);
    EXPECT_FALSE((*Wm01::Physchem_properties)[5].Available);
}

TEST_F(LogpMr, AMissingBrotoFragmentEndsWithoutAValue)
{
    // Carbon 1 keeps a known descriptor, so one unknown fragment is enough to withhold the Broto
    // total.
    g_descriptors[2] = "no such fragment";
    int16_t status = -1;
    std::vector<std::string> const lines = Run(Wm116a::Kind_logp, status);
    std::vector<std::string> const tail(lines.end() - 3, lines.end());
    std::vector<std::string> const expected = {
        "   no such fragment  Non available value ",
        "   Log(p) can't be calculated by Broto's method:", "    Eur.J.Med.Chem.- Chim.Theor.,19,71(1984)."};
    EXPECT_EQ(tail, expected);
    EXPECT_EQ(status, 2);
}

TEST_F(LogpMr, MoreThanOneHundredAtomsGiveTheHeaderOnly)
{
    auto big = NewMolecule();
    std::vector<AtomSpec> atoms(101, AtomSpec{1, 4});
    big->Newatom(101);
    big->NumberOfMolecules = 1;
    (*big->MoleculeEnds)[1] = 101;
    std::vector<char> report(Strunit::Report_size, 0);
    int16_t status = -1;
    Wm116a::Logp_mr_topological(*big, 1, Wm116a::Kind_logp, status, report.data());
    // Status 1 sets the size limit apart from the 2 of a missing fragment. The five lines are the
    // blank, rule, title, rule and blank that open a report.
    EXPECT_EQ(status, 1);
    EXPECT_EQ(ReportLines(report.data()).size(), 5u);
}

TEST_F(LogpMr, ConjugationCountsEachMultipleBondAndConjugatedNeighbour)
{
    // Buta-1,3-diene's carbons: C1=C2-C3=C4.
    auto m = NewMolecule();
    int16_t const c = AddMolecule(*m, {{6, 6}, {6, 6}, {6, 6}, {6, 6}});
    Bond(*m, c, c + 1, 2, 2);
    Bond(*m, c + 1, c + 2, 1, 1);
    Bond(*m, c + 2, c + 3, 2, 2);
    double inc = 0, dev = 0;
    Wm116a::Calculation_of_conjugation(*m, c + 1, inc, dev);
    EXPECT_NEAR(inc, 0.27, 1e-12);
    EXPECT_NEAR(dev, 0.019, 1e-12);
    // inc still holds 0.27 on entry, so 0.0 shows that the function overwrites it instead of
    // adding. This end carbon has a double bond but no single bond to a conjugated neighbour.
    Wm116a::Calculation_of_conjugation(*m, c, inc, dev);
    EXPECT_EQ(inc, 0.0);
}

}  // namespace
