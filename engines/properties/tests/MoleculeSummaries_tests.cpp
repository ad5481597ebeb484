/*
 * Checks the sum formula, charge, weight and symbol sort on molecules whose elements and types are
 * set by hand. The fixture supplies a new container and filled tables for each test. The formula
 * and the sort both work on the shared list Index_for_mark, which is why its order is checked as
 * well as the returned text.
 */
#include "MoleculeBuilder.h"
#include "MolfileText.h"

#include <gtest/gtest.h>

namespace PropertyEngine {
namespace {

using testing::AddMolecule;
using testing::AtomSpec;

class MoleculeSummaries : public testing::EngineTables { };

TEST_F(MoleculeSummaries, SumFormulaWritesCarbonHydrogenThenSymbolOrder)
{
    struct Case {
        char const* what;
        std::vector<AtomSpec> atoms;
        char const* formula;
    };
    std::vector<AtomSpec> const chloroform{{6, 1}, {1, 4}, {17, 24}, {17, 24}, {17, 24}};
    std::vector<AtomSpec> const dodecane(12, AtomSpec{6, 1});
    std::vector<AtomSpec> many;
    for (int16_t e : {3, 4, 5, 7, 8, 9, 11, 12, 13, 14, 15, 16, 19, 20, 26})
        many.push_back({e, 0});
    // Carbon is followed by a space and every later symbol is preceded by one, so carbon dioxide
    // has two spaces and sodium chloride starts with one. The five pseudo atoms give counts that
    // add up to four, so one of them is not written. In the last case the eleven entries up to Na1
    // fill exactly 40 characters, and O, P, S and Si are dropped.
    Case const cases[] = {
        {"empty", {}, ""},
        {"sodium chloride", {{11, 111}, {17, 24}}, " Cl1 Na1"},
        {"carbon dioxide", {{8, 8}, {6, 40}, {8, 8}}, "C1  O2"},
        {"chloroform", chloroform, "C1 H1 Cl3"},
        {"water", {{8, 2}, {1, 4}, {1, 4}}, "H2 O1"},
        {"two-digit counts", dodecane, "C12 "},
        {"pseudo atoms", {{0, 15}, {0, 34}, {0, 35}, {0, 35}, {0, 36}}, " Du1 LP1 ~2"},
        {"cut at 40 characters", many, " Al1 B1 Be1 Ca1 F1 Fe1 K1 Li1 Mg1 N1 Na1"},
    };
    for (Case const& c : cases) {
        m->Delallatoms();
        // The atoms are in a vector, which cannot be passed as AddMolecule's initializer list, so
        // its steps are repeated here.
        int16_t const first = static_cast<int16_t>(m->NumberOfAtoms + 1);
        m->Newatom(static_cast<int16_t>(c.atoms.size()));
        for (size_t i = 0; i < c.atoms.size(); ++i) {
            m->Atom(first + static_cast<int>(i)).Element = c.atoms[i].element;
            m->Atom(first + static_cast<int>(i)).AtomType = c.atoms[i].type;
        }
        (*m->MoleculeEnds)[1] = m->NumberOfAtoms;
        m->NumberOfMolecules = 1;
        EXPECT_EQ(m->Sum_formula(1), c.formula) << c.what;
    }
    // The element list is left in symbol order.
    EXPECT_EQ(Molunit::Index_for_mark[1], 89);  // Ac
    EXPECT_EQ(Molunit::Index_for_mark[2], 47);  // Ag
}

TEST_F(MoleculeSummaries, ChargeFollowsTheTypesAndWeightTheElements)
{
    AddMolecule(*m, {{7, 14}, {8, 42}});  // N3+ and O3-
    AddMolecule(*m, {{6, 46}, {6, 17}});  // C3+ and P3D- carry no charge here
    // No Charge field is set, so the sum comes from the types: the first five add up to +5 and
    // type 42 takes one away, leaving 4.
    AddMolecule(*m, {{7, 37}, {8, 39}, {7, 41}, {7, 44}, {15, 45}, {8, 42}});
    AddMolecule(*m, {{6, 1}, {1, 4}, {1, 4}, {1, 4}, {1, 4}});
    AddMolecule(*m, {{0, 15}});
    EXPECT_EQ(m->Charge_of_molecule(1), 0);
    EXPECT_EQ(m->Charge_of_molecule(2), 0);
    EXPECT_EQ(m->Charge_of_molecule(3), 4);
    EXPECT_DOUBLE_EQ(m->Mol_weight(4), 12.011 + 4 * 1.00794);
    EXPECT_DOUBLE_EQ(m->Mol_weight(5), 1.00794) << "an atom without element weighs as the lone pair";
}

// A list of fewer than two entries has nothing to compare; the call with 2 then shows that the
// same entries do get swapped.
TEST_F(MoleculeSummaries, SortingOneOrNoEntryChangesNothing)
{
    Molunit::Index_for_mark[1] = 17;
    Molunit::Index_for_mark[2] = 6;
    for (int16_t n : {0, 1}) {
        m->Shell2_atom_labels(n);
        EXPECT_EQ(Molunit::Index_for_mark[1], 17);
        EXPECT_EQ(Molunit::Index_for_mark[2], 6);
    }
    m->Shell2_atom_labels(2);
    EXPECT_EQ(Molunit::Index_for_mark[1], 6);  // "C" before "Cl"
}

}  // namespace
}  // namespace PropertyEngine
