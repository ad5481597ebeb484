/*
 * Tests how Wm24 judges an atom type by the bonds and neighbours around the atom. The molecules
 * are built by hand from pairs of element and type, and the fixture fills the type table the check
 * relies on. One test runs a list of types with their neighbours, one reads the text that
 * describes an atom's surroundings, and the last watches which atoms of a molecule are marked as
 * invalid.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "MoleculeBuilder.h"
#include "Tab.h"
#include "Wm24.h"

namespace {

using namespace PropertyEngine;
using namespace PropertyEngine::testing;

class TypeValidity : public ::testing::Test {
protected:
    void SetUp() override { Tab::Initatomtab(); }
    void TearDown() override { Tab::Disposeatomtab(); }
};

struct Neighbour {
    int16_t order;
    int16_t type;
};

struct Case {
    char const* what;
    int16_t type;
    std::vector<Neighbour> neighbours;
    bool valid;
};

// One atom of the given type bonded to neighbours of the given types; the neighbours' own
// elements are left 0, so only the type table can tell the check their elements.
bool Valid(Case const& c)
{
    auto m = NewMolecule();
    int16_t const a = AddMolecule(*m, {{0, c.type}});
    // Each neighbour goes in through a call of its own and is then bonded to the atom; the verdict
    // concerns that atom alone.
    for (Neighbour const& n : c.neighbours) {
        int16_t const b = AddMolecule(*m, {{0, n.type}});
        Bond(*m, a, b, n.order, n.order);
    }
    return Wm24::Validity_of_one_dorudo_type(*m, a);
}

TEST_F(TypeValidity, RulesOfTheTypes)
{
    constexpr int16_t C3 = 1, O3 = 2, H = 4, CAR = 5, C2 = 6, O2 = 8, NPL3 = 13, DU = 15, LP = 34, CL = 24;
    // Many cases differ from another in one point. NPL3 with two double bonds passes with oxygens
    // and fails with chlorines, so the neighbours' elements count and not just the bond orders.
    // Ether oxygen may have no lone pair or two, but not one.
    Case const cases[] = {
        {"hydrogen on a single bond", H, {{1, C3}}, true},
        {"hydrogen on a double bond", H, {{2, C3}}, false},
        {"hydrogen alone", H, {}, false},
        {"carbonyl carbon", C2, {{1, C3}, {2, O2}, {1, H}}, true},
        {"C2 with three single bonds", C2, {{1, C3}, {1, O2}, {1, H}}, false},
        {"ether oxygen", O3, {{1, C3}, {1, C3}}, true},
        {"ether oxygen with two lone pairs", O3, {{1, C3}, {1, C3}, {1, LP}, {1, LP}}, true},
        {"ether oxygen with one lone pair", O3, {{1, C3}, {1, C3}, {1, LP}}, false},
        {"nitro nitrogen", NPL3, {{1, C3}, {2, O2}, {2, O2}}, true},
        {"NPL3 doubly bonded to chlorine", NPL3, {{1, C3}, {2, CL}, {2, CL}}, false},
        {"aromatic carbon 1 5 5", CAR, {{1, H}, {5, CAR}, {5, CAR}}, true},
        {"aromatic carbon 1 1 5", CAR, {{1, H}, {1, C3}, {5, CAR}}, true},
        {"aromatic carbon 5 5 5", CAR, {{5, CAR}, {5, CAR}, {5, CAR}}, true},
        {"aromatic carbon 2 5 5", CAR, {{2, C3}, {5, CAR}, {5, CAR}}, false},
        {"dummy with anything", DU, {{3, C3}, {2, C3}}, true},
        {"wildcard never", 36, {{1, C3}}, false},
        {"type above 52 never", 53, {{1, C3}}, false},
        {"methane carbon", C3, {{1, H}, {1, H}, {1, H}, {1, H}}, true},
        {"chloride with three lone pairs", CL, {{1, C3}, {1, LP}, {1, LP}, {1, LP}}, true},
    };
    for (Case const& c : cases)
        EXPECT_EQ(Valid(c), c.valid) << c.what;
}

TEST_F(TypeValidity, SurroundingsKeepTheSixSmallestEntries)
{
    auto m = NewMolecule();
    int16_t const a = AddMolecule(*m, {{0, 18}});
    for (int16_t t : {24, 1, 4, 4, 1, 8, 4, 1}) {  // Cl, C, H, H, C, O, H, C
        int16_t const b = AddMolecule(*m, {{0, t}});
        Bond(*m, a, b, 1, 1);
    }
    // An entry is the bond order, a blank and the atomic number, and entries are joined without a
    // separator. Three hydrogens give "1 1" each and three carbons "1 6" each; oxygen, "1 8", and
    // chlorine, "1 17", are larger and drop out.
    EXPECT_EQ(Wm24::Type_surroundings(*m, a), "1 11 11 11 61 61 6");
}

TEST_F(TypeValidity, MarksOnlyTheInvalidAtomsOfTheMolecule)
{
    auto m = NewMolecule();
    // Molecule 1: H-C(=O)-H typed with a C3 carbon, which a double bond makes invalid.
    int16_t const c = AddMolecule(*m, {{6, 1}, {8, 8}, {1, 4}, {1, 4}});
    Bond(*m, c, c + 1, 2, 2);
    Bond(*m, c, c + 2, 1, 1);
    Bond(*m, c, c + 3, 1, 1);
    int16_t const other = AddMolecule(*m, {{1, 4}});  // a lone hydrogen: invalid, but not looked at
    m->Atom(other).Mark = 1;
    // Both marks are preset: this oxygen is valid and must be cleared, while the hydrogen of
    // molecule 2 must keep its mark.
    m->Atom(c + 1).Mark = 1;

    EXPECT_FALSE(Wm24::Validity_of_dorudo_types(*m, 1));
    EXPECT_EQ(m->Atom(c).Mark, 1);
    EXPECT_EQ(m->Atom(c + 1).Mark, 0);
    EXPECT_EQ(m->Atom(c + 2).Mark, 0);
    EXPECT_EQ(m->Atom(other).Mark, 1);

    // With C2 the bond orders 2, 1, 1 are valid, and the second run has to clear the mark the
    // first one set.
    m->Atom(c).AtomType = 6;  // C2
    EXPECT_TRUE(Wm24::Validity_of_dorudo_types(*m, 1));
    EXPECT_EQ(m->Atom(c).Mark, 0);
}

}  // namespace
