/*
 * Checks the element table that Wm159::Atominfsetup fills, then the two lookups from symbol to
 * number and the lookup from number to name. The fixture fills the table before each test, so no
 * test relies on another having run. Expected numbers are compared exactly, without a tolerance.
 */
#include <gtest/gtest.h>

#include "Wm159.h"

namespace {

class ElementTable : public ::testing::Test {
protected:
    void SetUp() override { Wm159::Atominfsetup(); }
};

TEST_F(ElementTable, RowsHoldTheirValues)
{
    // Row 0 is the lone pair, not an element. The loop below starts at 1 because looking up "LP"
    // gives 0, the same answer as for an unknown symbol.
    auto const& lp = Wm159::Atom_inf[0];
    EXPECT_EQ(lp.Element_symbol, "LP");
    EXPECT_EQ(lp.Atomic_mass, 1.00794);  // a lone pair weighs as much as a hydrogen
    auto const& c = Wm159::Atom_inf[6];
    EXPECT_EQ(c.Element_symbol, "C");
    EXPECT_EQ(c.Electronegativity, 26);
    EXPECT_EQ(c.Covalent_radius[1], 760);
    EXPECT_EQ(c.Covalent_radius[2], 669);
    EXPECT_EQ(c.Covalent_radius[3], 606);
    EXPECT_EQ(c.Atomic_mass, 12.011);
    EXPECT_EQ(Wm159::Atom_inf[4].Atomic_mass, 9.0128);
    EXPECT_EQ(Wm159::Atom_inf[17].Covalent_radius[2], 890);
    EXPECT_EQ(Wm159::Atom_inf[48].Element_symbol, "Cd");
    EXPECT_EQ(Wm159::Atom_inf[55].Element_symbol, "Cs");
    EXPECT_EQ(Wm159::Atom_inf[82].Electronegativity, 19);
    EXPECT_EQ(Wm159::Atom_inf[104].Element_symbol, "Ku");
    EXPECT_EQ(Wm159::Atom_inf[104].Atomic_mass, 261.1087);
    // Symbols are unique, so a lookup by symbol finds each row.
    for (int n = 1; n <= Wm159::kLastElement; ++n)
        EXPECT_EQ(Wm159::Atomnumbersmiles(Wm159::Atom_inf[static_cast<size_t>(n)].Element_symbol), n);
}

TEST_F(ElementTable, LookupBySymbolIgnoresCaseOnlyWhereItShould)
{
    struct Case {
        char const* Symbol;
        int Any_case;
        int Smiles;
    };
    // Atomnumber takes "NO" for element 102, while Atomnumbersmiles wants "No" and gives 0. Yet
    // the second still accepts a lone "c" or "s" in lower case, though not "cl" or "se". Blanks
    // are not trimmed by either.
    Case const cases[] = {
        {"Cl", 17, 17}, {"CL", 17, 0}, {"cl", 17, 0}, {"cL", 17, 0},    {"c", 6, 6},    {"C", 6, 6},
        {"car", 6, 0},  {"CAR", 6, 0}, {"nar", 7, 0}, {"Ku", 104, 104}, {"NO", 102, 0}, {"No", 102, 102},
        {"CO", 27, 0},  {"HE", 2, 0},  {"se", 34, 0}, {"s", 16, 16},    {"LP", 0, 0},   {"X", 0, 0},
        {"D", 0, 0},    {"C ", 0, 0},  {" C", 0, 0},  {"", 0, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.Symbol);
        EXPECT_EQ(Wm159::Atomnumber(c.Symbol), c.Any_case);
        EXPECT_EQ(Wm159::Atomnumbersmiles(c.Symbol), c.Smiles);
    }
}

TEST_F(ElementTable, NamesKeepTheirSpellingAndOutOfRangeIsEmpty)
{
    EXPECT_EQ(Wm159::Atom_name(0), "Noname");
    EXPECT_EQ(Wm159::Atom_name(16), "Sulphur");
    EXPECT_EQ(Wm159::Atom_name(30), "Zinck");
    EXPECT_EQ(Wm159::Atom_name(104), "Kurcatovium");
    // 105 and -1 lie just outside the rows 0 to 104 and give an empty string, whereas row 0 has a
    // real name.
    EXPECT_EQ(Wm159::Atom_name(105), "");
    EXPECT_EQ(Wm159::Atom_name(-1), "");
}

}  // namespace
