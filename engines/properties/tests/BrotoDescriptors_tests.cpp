/*
 * Checks the text descriptors that Wm116f builds for atoms, together with the two sorts behind
 * them. A molecule is written as a string of atom types and a list of links, its bond codes are
 * prepared and refined, and the descriptor of an atom is then read from those codes. The
 * refinement has to run first because it supplies the codes the descriptor prints. For ordinary
 * molecules the result must also be a key of the Broto table, while the edge cases are compared as
 * text alone.
 */
#include "Fch_tab.h"
#include "Tab.h"
#include "TypedMoleculeBuilder.h"
#include "Wm116c.h"
#include "Wm116f.h"
#include "Wm159.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace PropertyEngine {
namespace {

using testing::AddTyped;
using testing::kAromaticSix;
using testing::kKekuleSix;
using testing::Link;
using testing::NewMolecule;
using testing::PrepareWorkingCodes;
using testing::Ring;

// Adds a table-driven check to the shared fixture, so a molecule is one entry with its types,
// links and expected texts.
class BrotoDescriptors : public testing::TypedMoleculeTest {
protected:
    struct Case {
        char const* name;
        char const* types;
        std::vector<Link> links;
        std::vector<std::string> descriptors;  // atom by atom; hydrogens are not described
    };

    // Descriptors after the driver's preparation and the turn of aromatic codes into 5.
    static void Check(std::vector<Case> const& cases, bool keys)
    {
        for (Case const& c : cases) {
            SCOPED_TRACE(c.name);
            auto m = NewMolecule();
            int16_t const first = AddTyped(*m, c.types, c.links);
            PrepareWorkingCodes(*m, 1);
            Wm116c::Refinement_connectivity_matrix_for_broto(*m, 1);
            for (size_t i = 0; i < c.descriptors.size(); ++i) {
                // An empty entry skips its atom, so a list can name just the atoms of interest;
                // atoms past the end of the list are not checked either.
                if (c.descriptors[i].empty())
                    continue;
                // Descriptors are listed by position from 0, so adding the first atom's number
                // gives the atom to describe.
                std::string const d = Wm116f::Broto_descriptor(*m, static_cast<int16_t>(first + static_cast<int>(i)));
                EXPECT_EQ(d, c.descriptors[i]) << "atom " << i + 1;
                if (keys) {
                    EXPECT_GT(Fch_tab::Broto_row(d), 0) << d;
                }
            }
        }
    }
};

TEST_F(BrotoDescriptors, AtomsOfSmallMoleculesAreKeysOfTheTable)
{
    // A carbon lists the codes of its bonds to heavy atoms, largest first: the acid carbon with
    // =O, OH and CH3 gives "C 211". Another element gives one term per heavy neighbour, the bond
    // code and in brackets that neighbour's further bonds: the OH oxygen of the acid reads "O
    // 1(C21)". The symbol fills two characters, hence "Cl1(C55)" without a blank.
    Check({{"ethanol",
            "C3 C3 O3 H H H H H H",
            {{1, 2}, {2, 3}, {3, 4}, {1, 5}, {1, 6}, {1, 7}, {2, 8}, {2, 9}},
            {"C 1", "C 11", "O 1(C1)"}},
           {"acetic acid",
            "C3 C2 O2 O3 H H H H",
            {{1, 2}, {2, 3, 2}, {2, 4}, {4, 5}, {1, 6}, {1, 7}, {1, 8}},
            {"C 1", "C 211", "O 2(C11)", "O 1(C21)"}},
           {"diethyl ether", "C3 C3 O3 C3 C3", {{1, 2}, {2, 3}, {3, 4}, {4, 5}}, {"C 1", "C 11", "O 1(C1)1(C1)"}},
           {"chlorobenzene, Kekule bonds",
            "CAR CAR CAR CAR CAR CAR CL H H H H H",
            Ring(kKekuleSix, {{1, 7}, {2, 8}, {3, 9}, {4, 10}, {5, 11}, {6, 12}}),
            {"C 551", "C 55", "C 55", "C 55", "C 55", "C 55", "Cl1(C55)"}},
           {"pyridine", "NAR CAR CAR CAR CAR CAR", Ring(kAromaticSix), {"N 5(C5)5(C5)"}},
           {"nitrobenzene",
            "CAR CAR CAR CAR CAR CAR NPL3 O2 O2",
            Ring(kAromaticSix, {{1, 7}, {7, 8, 2}, {7, 9, 2}}),
            {"C 551", "C 55", "", "", "", "", "N 6(Z)6(Z)1(C55)", "O 6(Z)", "O 6(Z)"}},
           {"fluoroethane", "F C3 C3", {{1, 2}, {2, 3}}, {"F 1(C1)"}},
           {"nitrogen trifluoride", "F N3 F F", {{1, 2}, {2, 3}, {2, 4}}, {"F 1(Z)"}},
           // An aromatic nitrogen beside another and beside a fusion carbon, with an ethyl group.
           {"N-ethyl ring nitrogen",
            "NAR NAR CAR CAR CAR C3 C3",
            {{1, 2, 5}, {1, 3, 5}, {3, 4, 5}, {3, 5, 5}, {1, 6}, {6, 7}},
            {"N 5(Z5)5(C55)1(C1)"}}},
          true);
}

TEST_F(BrotoDescriptors, AtomsWithoutHeavyNeighboursOrBeyondTheTable)
{
    // Hydrogens add nothing, so the padded symbol is the whole descriptor; the table lookup is
    // switched off for these two.
    Check({{"methane", "C3 H H H H", {{1, 2}, {1, 3}, {1, 4}, {1, 5}}, {"C "}},
           {"water", "O3 H H", {{1, 2}, {1, 3}}, {"O "}}},
          false);

    auto m = NewMolecule();
    // A carbon neighbour without a bond back to the atom (a one-sided record) joins by 0.
    int16_t const lone = AddTyped(*m, "O3 C3 C3", {{2, 3}});
    Wm116c::Refinement_connectivity_matrix(*m, 1);
    // The one-sided record is planted after the refinement has run. It claims kind 1, yet the term
    // starts with 0; the 1 in brackets is the carbon's bond to the other carbon.
    AtomRecord& r = m->Atom(lone);
    r.NeighbourCount = 1;
    r.Neighbours[1] = static_cast<int16_t>(lone + 1);
    r.BondKinds[1] = 1;
    EXPECT_EQ(Wm116f::Broto_descriptor(*m, lone), "O 0(C1)");

    // Code 4 left towards a non-carbon adds an empty term, which sorts last and writes nothing.
    int16_t const o = AddTyped(*m, "O3 NAR C3", {{1, 2, 5}, {1, 3}});
    Wm116c::Refinement_connectivity_matrix(*m, 2);
    EXPECT_EQ(Wm116f::Broto_descriptor(*m, o), "O 1(C)");

    // Five neighbours of seven characters each: two for the symbol and four terms fill the 30.
    std::string types = "S3";
    std::vector<Link> links;
    // Atom c = 2, 6, 10, 14, 18 is bonded to the sulphur and to the three atoms after it, so each
    // neighbour gives "1(C111)". Two characters and four such terms make 30, and the fifth is
    // dropped.
    for (int i = 0; i < 5; ++i) {
        types += " C3 C3 C3 C3";
        int const c = 2 + 4 * i;
        links.insert(links.end(), {{1, c}, {c, c + 1}, {c, c + 2}, {c, c + 3}});
    }
    int16_t const s = AddTyped(*m, types, links);
    Wm116c::Refinement_connectivity_matrix(*m, 3);
    EXPECT_EQ(Wm116f::Broto_descriptor(*m, s), "S 1(C111)1(C111)1(C111)1(C111)");
}

TEST_F(BrotoDescriptors, SortsPutTheLargestFirst)
{
    Wm116f::Codes codes{0, 1, 5, 2, 5, 1, 6, 3, 9};
    // Sorts positions 1 to 6; the 3 and 9 behind them stay in place, although 9 is the largest
    // value.
    Wm116f::Shel2(6, codes);
    EXPECT_EQ((Wm116f::Codes{0, 6, 5, 5, 2, 1, 1, 3, 9}), codes);

    // Descending text order: Z comes before C, and "5(C55)" before "5(C5)" because a digit ranks
    // above the closing bracket.
    std::vector<std::string> const order = {"6(Z)",   "5(Z5)", "5(C55)", "5(C51)", "5(C5)", "2(Z)",
                                            "2(C11)", "1(Z)",  "1(C55)", "1(C21)", "1(C2)", "1(C111)",
                                            "1(C11)", "1(C1)", "1(C)",   ""};
    // Eight at a time, shuffled, come out in that order.
    for (size_t start : {size_t{0}, size_t{8}}) {
        Wm116f::Terms terms;
        // Since 3 and 8 share no factor, the step fills each slot from 1 to 8 once, in the order
        // 1, 4, 7, 2, 5, 8, 3, 6.
        for (size_t i = 0; i < 8; ++i)
            terms[1 + (i * 3) % 8] = order[start + i];
        Wm116f::Shel2str(8, terms);
        for (size_t i = 0; i < 8; ++i)
            EXPECT_EQ(terms[i + 1], order[start + i]);
    }
}

}  // namespace
}  // namespace PropertyEngine
