/*
 * Checks the atom and group predicates of CBaseFunc on fragments that are bonded by hand, without
 * hydrogen completion or ring perception. Many of the calls take a molecule number, an atom number
 * and an output that receives the atom found; the tests preset that output with an unlikely value
 * to see whether a call writes it, because the methods differ in this. Ring tests enter the cycle
 * themselves, and the last test compares neighbour codes over the possible bonding orders.
 */
#include "MoleculeBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace PropertyEngine {
namespace {

using testing::AddBenzene;
using testing::AddMolecule;
using testing::Bond;
using testing::NewMolecule;

int16_t At(int16_t a, int i) { return static_cast<int16_t>(a + i); }

TEST(AtomPredicates, HydrogenNeighbourTestsIgnoreTheAtomsOwnElement)
{
    auto m = NewMolecule();
    int16_t const c = AddMolecule(*m, {{6, 1}, {1, 4}, {8, 2}, {1, 4}});
    Bond(*m, c, At(c, 1), 1, 1);
    Bond(*m, c, At(c, 2), 1, 1);
    Bond(*m, At(c, 2), At(c, 3), 1, 1);
    // The carbon and the oxygen each hold a hydrogen, and both pass, although the carbon is no
    // oxygen.
    for (int16_t atom : {c, At(c, 2)}) {
        EXPECT_TRUE(m->Atom_is_in_hydroxy_group(1, atom));
        EXPECT_TRUE(m->Oxygen_is_in_hydroxy(atom));
    }
    EXPECT_FALSE(m->Oxygen_is_in_hydroxy(At(c, 1)));
    int16_t found = -5;
    EXPECT_EQ(m->Hydroxy_group_is_connected(1, c, found), 1);
    EXPECT_EQ(found, At(c, 2));
    found = -5;
    // The neighbour of this hydrogen is the carbon, which holds a hydrogen too, yet it does not
    // count as a hydroxy group here. The counter is thus stricter than the two predicates above.
    EXPECT_EQ(m->Hydroxy_group_is_connected(1, At(c, 1), found), 0);
    EXPECT_EQ(found, -5) << "found is written only when an atom qualifies";
}

TEST(AtomPredicates, CarbonylCounterCountsEachOxygenOfTheCarbon)
{
    auto m = NewMolecule();
    // Acetone-like: O2 = C2(C3)(C3); a carboxyl C2(=O2)(O3-H) on the second carbon.
    int16_t const o = AddMolecule(*m, {{8, 8}, {6, 6}, {6, 1}, {6, 6}, {8, 8}, {8, 2}, {1, 4}});
    Bond(*m, o, At(o, 1), 2, 2);
    Bond(*m, At(o, 1), At(o, 2), 1, 1);
    Bond(*m, At(o, 2), At(o, 3), 1, 1);
    Bond(*m, At(o, 3), At(o, 4), 2, 2);
    Bond(*m, At(o, 3), At(o, 5), 1, 1);
    Bond(*m, At(o, 5), At(o, 6), 1, 1);

    int16_t found = 99;
    // The start atom is itself the carbonyl oxygen of its neighbour, and it is not excluded from
    // the count.
    EXPECT_EQ(m->Carbonyl_group_is_connected(1, o, found), 1);
    EXPECT_EQ(found, At(o, 1));
    found = 99;
    EXPECT_EQ(m->Carbonyl_group_is_connected(1, At(o, 6), found), 0);
    EXPECT_EQ(found, 0) << "cleared on entry";

    EXPECT_TRUE(m->Carbon_is_in_carbonyl_group(1, At(o, 1), found));
    EXPECT_EQ(found, o);
    // The middle carbon touches both the ketone carbon and the carboxyl carbon, and just the
    // second one counts.
    EXPECT_EQ(m->Cooh_is_connected(1, At(o, 2)), 1);
    EXPECT_EQ(m->Cooh_is_connected(1, At(o, 1)), 0);
    EXPECT_TRUE(m->Carbon_is_in_carbonyl(At(o, 3)));
    EXPECT_FALSE(m->Carbon_is_in_carbonyl(At(o, 2)));
}

TEST(AtomPredicates, NitroAndSulphonylNeedThreeNeighboursOnTheAtom)
{
    auto m = NewMolecule();
    // C(-NO2)(-SO2-C)(-C): the carbon has three neighbours; a second carbon carries the groups too
    // but has four neighbours.
    int16_t const c = AddMolecule(*m, {{6, 1}, {7, 0}, {8, 8}, {8, 8}, {16, 22}, {8, 8}, {8, 8}, {6, 1}, {6, 1}});
    Bond(*m, c, At(c, 1), 1, 1);
    Bond(*m, At(c, 1), At(c, 2), 6, 6);
    Bond(*m, At(c, 1), At(c, 3), 6, 6);
    Bond(*m, c, At(c, 4), 1, 1);
    Bond(*m, At(c, 4), At(c, 5), 2, 2);
    Bond(*m, At(c, 4), At(c, 6), 2, 2);
    Bond(*m, At(c, 4), At(c, 7), 1, 1);
    Bond(*m, c, At(c, 8), 1, 1);
    int16_t found = 0;
    EXPECT_EQ(m->No2_group_is_connected(1, c, found), 1);
    EXPECT_EQ(found, At(c, 1));
    EXPECT_EQ(m->So2_group_is_connected(1, c, found), 1);
    EXPECT_EQ(found, At(c, 4));
    EXPECT_TRUE(m->Nitrogen_is_in_nitro(At(c, 1)));

    // Bonds the same pair again instead of adding an atom: the neighbour count rises from three to
    // four while both groups stay intact, so the zeros below come from the count alone.
    Bond(*m, c, At(c, 8), 1, 1);  // a fourth slot
    EXPECT_EQ(m->No2_group_is_connected(1, c, found), 0);
    EXPECT_EQ(m->So2_group_is_connected(1, c, found), 0);
    // Two bonds of kind 6 made the nitrogen a nitro nitrogen above; a third one rules it out.
    Bond(*m, At(c, 1), At(c, 8), 6, 6);  // three nitro-kind bonds
    EXPECT_FALSE(m->Nitrogen_is_in_nitro(At(c, 1)));
}

TEST(AtomPredicates, Ch2CounterSkipsTheExcludedAtomAsFound)
{
    auto m = NewMolecule();
    // X - CH2 - (H, H, C)
    int16_t const x = AddMolecule(*m, {{8, 2}, {6, 1}, {1, 4}, {1, 4}, {6, 1}});
    for (int i : {0, 2, 3, 4})
        Bond(*m, At(x, 1), At(x, i), 1, 1);
    int16_t found = 42;
    // The second argument is the excluded atom. Here it is the CH2 itself, which is still counted
    // as 1 but not reported, so found keeps 42. With 0 in the next call no atom is excluded and
    // found is written.
    EXPECT_EQ(m->Ch2_is_connected(1, At(x, 1), x, found), 1);
    EXPECT_EQ(found, 42);
    EXPECT_EQ(m->Ch2_is_connected(1, 0, x, found), 1);
    EXPECT_EQ(found, At(x, 1));
    EXPECT_EQ(m->C_sp3_is_connected(1, x, found), 1);
    EXPECT_EQ(m->O_sp3_is_connected(1, At(x, 1), found), 0) << "the oxygen has one neighbour";
}

TEST(AtomPredicates, RingTestsReadThePerceivedRings)
{
    auto m = NewMolecule();
    AddMolecule(*m, {{8}});
    // Pyridine as molecule 2 (atoms 2..7, N at position 1), benzene as molecule 3.
    int16_t const n = AddMolecule(*m, {{7, 11}, {6, 5}, {6, 5}, {6, 5}, {6, 5}, {6, 5}});
    for (int i = 0; i < 6; ++i)
        Bond(*m, At(n, i), At(n, (i + 1) % 6), 5, 4);
    EXPECT_FALSE(m->Atom_in_cycle(2, n)) << "no rings perceived";

    // The ring is entered by hand. Its members are positions within the molecule, not atom
    // numbers: atom 2 is position 1 and atom 7, tested below, is position 6.
    m->NumberOfCycles = 1;
    for (int p = 1; p <= 6; ++p)
        (*m->Cycles)[1].Include(p);
    EXPECT_TRUE(m->Atom_in_cycle(2, At(n, 5)));
    EXPECT_TRUE(m->Cycle_is_pyridine(2, 1));
    EXPECT_TRUE(m->Atom_is_in_pyridine(2, At(n, 2)));

    m->Atom(At(n, 3)).Element = 7;  // a diazine
    EXPECT_FALSE(m->Cycle_is_pyridine(2, 1));
    m->Atom(At(n, 3)).Element = 6;
    m->Atom(At(n, 2)).BondKinds[1] = 1;  // one atom no longer aromatic
    m->Atom(At(n, 2)).BondKinds[2] = 1;
    EXPECT_FALSE(m->Cycle_is_pyridine(2, 1));
    EXPECT_FALSE(m->Atom_is_in_pyridine(2, At(n, 2)));

    // Since cycles hold positions, cycle 1 entered for the pyridine can be read against molecule 3
    // as well.
    AddBenzene(*m);
    EXPECT_FALSE(m->Cycle_is_pyridine(3, 1)) << "a carbocycle";
}

TEST(AtomPredicates, ChainSequenceSortsTheCodes)
{
    auto m = NewMolecule();
    std::array<std::string, 9> codes{"", "C3", "O2", "C1", "H", "zz"};
    m->Chain_sequence(1, codes);
    EXPECT_EQ(codes[1], "C3");
    // The first argument is how many codes to sort, starting at index 1: C3, O2, C1, H become C1,
    // C3, H, O2 in text order. With a count of 1 above, nothing moves.
    m->Chain_sequence(4, codes);
    EXPECT_EQ(codes, (std::array<std::string, 9>{"", "C1", "C3", "H", "O2", "zz"}));
}

TEST(NeighbourCode, PiecesSortedWhateverTheSlotOrder)
{
    // Each neighbour gives a piece of three characters, the bond order and the element number
    // padded to two: order 2 to element 8 is "2 8", order 1 to element 17 is "117". The case with
    // eight neighbours stops after six pieces, 18 characters.
    struct Case {
        std::vector<std::pair<int16_t, int16_t>> neighbours;  // bond order, element
        char const* code;
    };
    Case const cases[] = {
        {{{2, 8}, {1, 6}, {1, 1}}, "1 11 62 8"},  // formyl carbon
        {{{1, 8}, {2, 8}, {1, 6}}, "1 61 82 8"},  // carboxyl carbon
        {{{1, 6}, {1, 1}, {1, 1}}, "1 11 11 6"},  // amino nitrogen
        {{{1, 17}, {3, 7}}, "1173 7"},
        {{}, ""},
        {{{1, 6}, {1, 6}, {1, 6}, {1, 6}, {1, 6}, {1, 6}, {1, 1}, {1, 1}}, "1 11 11 61 61 61 6"},
    };
    for (Case const& c : cases) {
        auto order = c.neighbours;
        // next_permutation reaches every arrangement only when it starts from the sorted one. The
        // size limit in the loop condition keeps the eight-neighbour case to a single pass.
        std::sort(order.begin(), order.end());
        do {
            // A fresh molecule for each arrangement, since the slots of the centre are filled in
            // the order of the Bond calls.
            auto m = NewMolecule();
            int16_t const centre = AddMolecule(*m, {{6}});
            for (auto [bond, element] : order) {
                int16_t const n = AddMolecule(*m, {{element}});
                Bond(*m, centre, n, bond, bond);
            }
            // Preset with other text, so the comparison fails if the method appends instead of
            // replacing.
            std::string code = "old";
            m->Atom_surroundings(1, centre, code);
            EXPECT_EQ(code, c.code);
        } while (order.size() < 6 && std::next_permutation(order.begin(), order.end()));
    }
}

}  // namespace
}  // namespace PropertyEngine
