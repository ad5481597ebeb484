/*
 * Checks how Analysis_of_smallest_cycles finds the smallest rings of a molecule, groups them into
 * blocks and marks aromatic bonds. The helpers turn a string of element symbols and a list of
 * edges into a molecule, run the analysis with the global settings in Wm01, and read back ring
 * sets, atom marks and bond kinds. Atoms in edges and ring sets count from 1 within their
 * molecule, while Atom() takes the number in the whole container. The later tests change one atom
 * or the mode of a ring and watch whether its bonds turn aromatic.
 */
#include "MoleculeBuilder.h"
#include "Wm01.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace PropertyEngine {
namespace {

using testing::AddBenzene;
using testing::Bond;
using testing::NewMolecule;

// One bond for AddGraph, written as three numbers: {1, 6, 2} is a double bond between atoms 1 and
// 6.
struct Edge {
    int a, b, kind;
};

// Atomic number of the symbols used here. Text other than H, C, N or O falls through to sulfur, so
// a further element needs its own line.
int16_t ElementOf(std::string const& symbol)
{
    if (symbol == "H")
        return 1;
    if (symbol == "C")
        return 6;
    if (symbol == "N")
        return 7;
    if (symbol == "O")
        return 8;
    return 16;  // "S"
}

// Appends one molecule: space-separated element symbols, bonds between 1-based atom numbers of
// the molecule with their kind (the order is stored the same).
int16_t AddGraph(CBaseFunc& m, std::string const& symbols, std::vector<Edge> const& edges)
{
    std::vector<std::string> labels;
    std::istringstream in(symbols);
    for (std::string s; in >> s;)
        labels.push_back(s);
    // Taken before Newatom raises the atom count; afterwards it would point past the new atoms.
    int16_t const first = static_cast<int16_t>(m.NumberOfAtoms + 1);
    m.Newatom(static_cast<int16_t>(labels.size()));
    for (size_t i = 0; i < labels.size(); ++i) {
        AtomRecord& r = m.Atom(first + static_cast<int>(i));
        r.Element = ElementOf(labels[i]);
        r.Label = labels[i];
    }
    // The molecule ends at the last atom added. Seven atoms after a molecule of three start at 4
    // and end at 10.
    ++m.NumberOfMolecules;
    (*m.MoleculeEnds)[static_cast<size_t>(m.NumberOfMolecules)] = m.NumberOfAtoms;
    // Shifts the numbers from the molecule to the container: with first = 4, atom 1 of an edge
    // becomes 4 and atom 7 becomes 10.
    for (Edge const& e : edges)
        Bond(m, static_cast<int16_t>(first + e.a - 1), static_cast<int16_t>(first + e.b - 1),
             static_cast<int16_t>(e.kind), static_cast<int16_t>(e.kind));
    return first;
}

// The trailing space does no harm, because AddGraph splits at white space, and it lets texts be
// joined as they are.
std::string Carbons(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "C ";
    return s;
}

// Bond i runs from atom i to the next, and the last one closes the ring: n = 6 ends with 6-1.
// Without kinds the bonds are single; otherwise kinds must hold at least n values, one for each
// bond in that order.
std::vector<Edge> Cycle(int n, std::vector<int> kinds = {})
{
    std::vector<Edge> e;
    for (int i = 1; i <= n; ++i)
        e.push_back({i, i % n + 1, kinds.empty() ? 1 : kinds[static_cast<size_t>(i - 1)]});
    return e;
}

// A ladder of n squares: atoms 1..n+1 along the top, n+2..2n+2 along the bottom.
int16_t AddLadder(CBaseFunc& m, int n)
{
    std::vector<Edge> e;
    // Each step adds a rung, and a rail piece on both sides except at the last rung. For n = 1 the
    // bonds are 1-3, 1-2, 3-4 and 2-4, one square on four atoms.
    for (int i = 1; i <= n + 1; ++i) {
        e.push_back({i, n + 1 + i, 1});
        if (i <= n) {
            e.push_back({i, i + 1, 1});
            e.push_back({n + 1 + i, n + 2 + i, 1});
        }
    }
    return AddGraph(m, Carbons(2 * n + 2), e);
}

// What one run reports: the flag set through the reference and the global error number.
struct Result {
    uint8_t failed;
    int16_t error;
};

// Runs the analysis with known global settings. Tests on ring finding use the default mode; those
// on aromatic bonds pass their own.
Result Analyse(CBaseFunc& m, int16_t molecule, int16_t mode = 1, bool eachCycle = true)
{
    // The error number is global, so a failure in an earlier run would otherwise be taken for one
    // of this run.
    Wm01::Ferror = 0;
    Wm01::Analysis_of_each_cycle = eachCycle;
    // Neither 0 nor 1, so a run that never sets the flag fails both kinds of expectation.
    uint8_t failed = 7;
    m.Analysis_of_smallest_cycles(molecule, failed, mode);
    // Switched off again so that no later test inherits it.
    Wm01::Analysis_of_each_cycle = false;
    return {failed, Wm01::Ferror};
}

// Kind of the bond as stored at atom a, or -1 if b is not among its neighbours. Both atoms keep
// their own copy, so a test that cares about both asks twice with the atoms exchanged.
int Kind(CBaseFunc const& m, int a, int b)
{
    AtomRecord const& r = m.Atom(a);
    for (int s = 1; s <= r.NeighbourCount; ++s)
        if (r.Neighbours[static_cast<size_t>(s)] == b)
            return r.BondKinds[static_cast<size_t>(s)];
    return -1;
}

// Builds the set that ring sets are compared with; the order of the numbers does not matter.
EngineSet Positions(std::initializer_list<int> ps)
{
    EngineSet s;
    for (int p : ps)
        s.Include(p);
    return s;
}

// Sorting makes the comparison independent of the order in which the rings were found, so expected
// sizes must be listed in ascending order.
std::vector<int> SortedSizes(CBaseFunc const& m)
{
    std::vector<int> sizes;
    for (int k = 1; k <= m.NumberOfCycles; ++k)
        sizes.push_back(m.CycleSizes[static_cast<size_t>(k)]);
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

TEST(RingPerception, ChainHasNoRingAndItsLeavesArePeeled)
{
    auto m = NewMolecule();
    AddGraph(*m, "C C C", {{1, 2, 1}, {2, 3, 1}});
    auto const r = Analyse(*m, 1);
    EXPECT_EQ(r.failed, 0);
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(m->NumberOfCycles, 0);
    EXPECT_EQ(m->NumberOfRingBlocks, 0);
    // The middle carbon is left with no unmarked neighbour, never with exactly one.
    EXPECT_EQ(m->Atom(1).Mark, 1);
    EXPECT_EQ(m->Atom(2).Mark, 0);
    EXPECT_EQ(m->Atom(3).Mark, 1);
}

TEST(RingPerception, BenzeneWithHydrogensIsOneSixRing)
{
    auto m = NewMolecule();
    AddBenzene(*m);
    ASSERT_EQ(Analyse(*m, 1).failed, 0);
    // Six ring bonds and six bonds to hydrogen.
    EXPECT_EQ(m->NumberOfBonds, 12);
    ASSERT_EQ(m->NumberOfCycles, 1);
    EXPECT_EQ(m->CycleSizes[1], 6);
    EXPECT_EQ((*m->Cycles)[1], Positions({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(m->NumberOfRingBlocks, 1);
    EXPECT_EQ(m->NumberOfFusionBonds, 0);
    EXPECT_EQ(m->Max_ring(), 6);
    // The hydrogens are leaves and get peeled off with mark 1; the ring carbons keep mark 0.
    for (int h = 7; h <= 12; ++h)
        EXPECT_EQ(m->Atom(h).Mark, 1) << h;
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(m->Atom(c).Mark, 0) << c;
    // The one simple cycle of the block is the ring itself.
    EXPECT_EQ(m->SimpleCycles, Positions({1}));
}

TEST(RingPerception, RingsOfALaterMoleculeAreRelativeToItsFirstAtom)
{
    auto m = NewMolecule();
    AddGraph(*m, "C C C", {{1, 2, 1}, {2, 3, 1}});
    AddGraph(*m, "O " + Carbons(6), [] {
        // The oxygen comes first, which makes the carbons atoms 2 to 7. Both ends of each ring
        // bond move up by one, so 6-1 becomes 7-2, and the last edge ties the oxygen to the ring.
        auto e = Cycle(6);
        for (Edge& x : e) {
            ++x.a;
            ++x.b;
        }
        e.push_back({1, 2, 1});
        return e;
    }());
    ASSERT_EQ(Analyse(*m, 2).failed, 0);
    ASSERT_EQ(m->NumberOfCycles, 1);
    // In the container the ring atoms are 5 to 10. The set counts from the molecule's first atom,
    // 4, so they appear as 2 to 7.
    EXPECT_EQ((*m->Cycles)[1], Positions({2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(m->Atom(4).Mark, 1);  // the hydroxy oxygen
}

// The smallest rings the ring sums settle on, the blocks, and the bonds shared within blocks.
TEST(RingPerception, SmallestRingsBlocksAndFusionBonds)
{
    struct Case {
        char const* name;
        int atoms;
        std::vector<Edge> bonds;
        // The number of rings is bonds minus atoms plus one for a connected molecule: cubane has
        // 12 - 8 + 1 = 5, adamantane 12 - 10 + 1 = 3.
        std::vector<int> sizes;
        // Here fusion is the number of bonds that lie in two of the chosen rings. Cubane's five
        // faces have 20 sides on 12 bonds, which leaves 8 shared; adamantane's three rings have 18
        // sides on 12 bonds, which leaves 6.
        int blocks, fusion;
    };
    // Takes the first list by value and returns the longer copy, so calls can be nested to add
    // several groups of bonds.
    auto join = [](std::vector<Edge> a, std::vector<Edge> const& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    std::vector<Case> const cases = {
        {"cyclohexane", 6, Cycle(6), {6}, 1, 0},
        {"naphthalene", 10, join(Cycle(10), {{1, 6, 1}}), {6, 6}, 1, 1},
        // Spiro[4.4]nonane: atom 1 is shared, no bond is.
        {"spiro",
         9,
         {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}, {5, 1, 1}, {1, 6, 1}, {6, 7, 1}, {7, 8, 1}, {8, 9, 1}, {9, 1, 1}},
         {5, 5},
         2,
         0},
        // Norbornane: bridgeheads 1 and 4; the six-ring is the sum of the two five-rings.
        {"norbornane", 7, join(Cycle(6), {{1, 7, 1}, {7, 4, 1}}), {5, 5}, 1, 2},
        // Biphenyl: the bond between the rings is numbered but lies in no ring.
        {"biphenyl",
         12,
         join(join(Cycle(6), {{7, 8, 1}, {8, 9, 1}, {9, 10, 1}, {10, 11, 1}, {11, 12, 1}, {12, 7, 1}}), {{1, 7, 1}}),
         {6, 6},
         2,
         0},
        // Two rings joined by a two-bond chain.
        {"chain-joined",
         9,
         join(Cycle(4), {{4, 5, 1}, {5, 6, 1}, {6, 7, 1}, {7, 8, 1}, {8, 9, 1}, {9, 6, 1}}),
         {4, 4},
         2,
         0},
        // Cubane: five of the six faces; the edges of the sixth lie in one chosen face only.
        {"cubane",
         8,
         join(join(Cycle(4), {{5, 6, 1}, {6, 7, 1}, {7, 8, 1}, {8, 5, 1}}),
              {{1, 5, 1}, {2, 6, 1}, {3, 7, 1}, {4, 8, 1}}),
         {4, 4, 4, 4, 4},
         1,
         8},
        // Adamantane: bridgeheads 1..4, the bridge between each pair of them is atoms 5..10.
        {"adamantane",
         10,
         {{1, 5, 1},
          {5, 2, 1},
          {1, 6, 1},
          {6, 3, 1},
          {1, 7, 1},
          {7, 4, 1},
          {2, 8, 1},
          {8, 3, 1},
          {2, 9, 1},
          {9, 4, 1},
          {3, 10, 1},
          {10, 4, 1}},
         {6, 6, 6},
         1,
         6},
    };
    for (Case const& c : cases) {
        auto m = NewMolecule();
        AddGraph(*m, Carbons(c.atoms), c.bonds);
        auto const r = Analyse(*m, 1);
        EXPECT_EQ(r.failed, 0) << c.name;
        EXPECT_EQ(SortedSizes(*m), c.sizes) << c.name;
        EXPECT_EQ(m->NumberOfRingBlocks, c.blocks) << c.name;
        EXPECT_EQ(m->NumberOfFusionBonds, c.fusion) << c.name;
        // A ring's set must hold as many atoms as its stored size says; a lost or foreign atom
        // would break this even where the sizes are right.
        for (int k = 1; k <= m->NumberOfCycles; ++k)
            EXPECT_EQ((*m->Cycles)[static_cast<size_t>(k)].Count(), m->CycleSizes[static_cast<size_t>(k)]) << c.name;
    }
}

TEST(RingPerception, NaphthaleneGivesThreeSimpleCyclesAndEndsAromatic)
{
    auto m = NewMolecule();
    // Kekule form with the fusion bond 1-6 double.
    auto bonds = Cycle(10, {1, 2, 1, 2, 1, 1, 2, 1, 2, 1});
    // Now each atom has exactly one double bond: 2-3, 4-5, 7-8 and 9-10 along the rim and 1-6
    // across. That makes five double bonds, or ten electrons.
    bonds.push_back({1, 6, 2});
    AddGraph(*m, Carbons(10), bonds);
    ASSERT_EQ(Analyse(*m, 1, 0).failed, 0);
    // Two six-rings and the ten-ring perimeter, in the order they are tested.
    EXPECT_EQ(m->SimpleCycles, Positions({1, 2, 3}));
    // Ten atoms, so the second entry is the perimeter and not one of the six-rings.
    EXPECT_EQ((*m->Physchem6)[2].Count(), 10);
    // All eleven bonds must be aromatic, the fusion bond too, in the copies at both of their
    // atoms.
    for (Edge const& e : bonds) {
        EXPECT_EQ(Kind(*m, e.a, e.b), 4) << e.a << "-" << e.b;
        EXPECT_EQ(Kind(*m, e.b, e.a), 4) << e.a << "-" << e.b;
    }
}

TEST(RingPerception, WithoutTheSwitchNoBondIsMarked)
{
    auto m = NewMolecule();
    AddGraph(*m, Carbons(6), Cycle(6, {2, 1, 2, 1, 2, 1}));
    // With Analysis_of_each_cycle off the ring is still found and counted, but the alternating
    // bonds keep their kinds 2 and 1.
    ASSERT_EQ(Analyse(*m, 1, 0, false).failed, 0);
    EXPECT_EQ(m->NumberOfCycles, 1);
    EXPECT_EQ(Kind(*m, 1, 2), 2);
    EXPECT_EQ(Kind(*m, 2, 3), 1);
}

TEST(RingPerception, LimitsOfAtomsAndRings)
{
    struct Case {
        char const* name;
        int ladder;  // squares of one ladder; 0 for a chain of `chain` atoms
        int chain;
        bool eachCycle;
        bool fails;
    };
    // A ladder of n squares is one block with n smallest rings. The one of 41 squares has 2 * 41 +
    // 2 = 84 atoms, so the limit of 100 atoms is not what stops it. The chain of 101 atoms fails
    // although it has no ring at all. The switch matters too: 20 rings pass with it off, while 9
    // are too many with it on.
    std::vector<Case> const cases = {
        {"100 atoms", 0, 100, true, false},
        {"101 atoms", 0, 101, true, true},
        {"block of 20 cycles, switch off", 20, 0, false, false},
        {"block of 21 cycles", 21, 0, false, true},
        {"41 cycles", 41, 0, false, true},
        {"block of 4 cycles, switch on", 4, 0, true, false},
        {"block of 9 cycles overflows the cycle store", 9, 0, true, true},
    };
    for (Case const& c : cases) {
        auto m = NewMolecule();
        if (c.ladder)
            AddLadder(*m, c.ladder);
        else {
            std::vector<Edge> e;
            for (int i = 1; i < c.chain; ++i)
                e.push_back({i, i + 1, 1});
            AddGraph(*m, Carbons(c.chain), e);
        }
        auto const r = Analyse(*m, 1, 1, c.eachCycle);
        EXPECT_EQ(r.failed, c.fails ? 1 : 0) << c.name;
        // The limits share one error number; the flag and the number have to agree.
        EXPECT_EQ(r.error, c.fails ? 12 : 0) << c.name;
        if (c.fails) {
            // A failed run leaves no partial result behind: no rings are counted and the marks are
            // back at 0, even if peeling had begun.
            EXPECT_EQ(m->NumberOfCycles, 0) << c.name;
            for (int a = 1; a <= m->NumberOfAtoms; ++a)
                ASSERT_EQ(m->Atom(a).Mark, 0) << c.name << " atom " << a;
        } else
            EXPECT_EQ(m->NumberOfCycles, c.ladder) << c.name;
    }
}

// Rings with an atom off the double-bond pattern: only the molecule's last atom may fill the
// gap, with two electrons (lone pair, carbanion) or none (carbocation).
TEST(RingAromaticity, FiveAndSevenRings)
{
    struct Case {
        char const* name;
        std::string atoms;  // the ring atoms in ring order; extra atoms follow
        std::vector<int> kinds;  // ring bonds i - (i+1)
        std::vector<Edge> extra;
        int charge;  // of the ring's last atom
        int hydrogens;
        bool aromatic;
    };
    // Six electrons make these rings aromatic: pyrrole has 4 from two double bonds and 2 from
    // nitrogen, tropylium 6 from three double bonds and none from the cation. Cyclopentadiene has
    // the bonds of its anion, but its last carbon carries two hydrogens and no charge, so nothing
    // fills the gap. In the case with a hydrogen after it, nitrogen is atom 5 of 6 and no longer
    // the last atom.
    std::vector<Case> const cases = {
        {"pyrrole, N last", "C C C C N", {2, 1, 2, 1, 1}, {}, 0, 1, true},
        {"furan, O last", "C C C C O", {2, 1, 2, 1, 1}, {}, 0, 0, true},
        {"thiophene, S last", "C C C C S", {2, 1, 2, 1, 1}, {}, 0, 0, true},
        {"pyrrole, N first", "N C C C C", {1, 2, 1, 2, 1}, {}, 0, 1, false},
        {"pyrrole with a hydrogen after it", "C C C C N H", {2, 1, 2, 1, 1}, {{5, 6, 1}}, 0, 1, false},
        {"pyrrolium, N+ last", "C C C C N", {2, 1, 2, 1, 1}, {}, 1, 2, false},
        {"cyclopentadiene", "C C C C C", {2, 1, 2, 1, 1}, {}, 0, 2, false},
        {"cyclopentadienyl anion", "C C C C C", {2, 1, 2, 1, 1}, {}, -1, 1, true},
        {"tropylium", "C C C C C C C", {2, 1, 2, 1, 2, 1, 1}, {}, 1, 1, true},
    };
    for (Case const& c : cases) {
        auto m = NewMolecule();
        auto const size = static_cast<int>(c.kinds.size());
        auto bonds = Cycle(size, c.kinds);
        bonds.insert(bonds.end(), c.extra.begin(), c.extra.end());
        int16_t const first = AddGraph(*m, c.atoms, bonds);
        bool const heteroFirst = c.atoms[0] == 'N';
        // With nitrogen first the odd atom is the first of the ring, otherwise the last: first = 1
        // and size = 5 give atom 5.
        int const odd = heteroFirst ? first : first + size - 1;  // the atom off the pattern
        m->Atom(odd).Charge = static_cast<int16_t>(c.charge);
        m->Atom(odd).HydrogenCount = static_cast<int16_t>(c.hydrogens);
        ASSERT_EQ(Analyse(*m, 1, 0).failed, 0) << c.name;
        for (int i = 1; i <= size; ++i) {
            int const a = first + i - 1, b = first + i % size;
            // Aromatic bonds at the odd atom get kind 5 and the others 4. For pyrrole with
            // nitrogen last, bonds 4-5 and 5-1 become 5, while 1-2, 2-3 and 3-4 become 4. A ring
            // that is refused keeps the kinds it came with.
            int const expected = !c.aromatic ? c.kinds[static_cast<size_t>(i - 1)] : (a == odd || b == odd) ? 5 : 4;
            EXPECT_EQ(Kind(*m, a, b), expected) << c.name << " bond " << i;
            EXPECT_EQ(Kind(*m, b, a), expected) << c.name << " bond " << i;
        }
    }
}

TEST(RingAromaticity, ElectronCountsInBothModes)
{
    struct Case {
        char const* name;
        std::string atoms;
        std::vector<int> kinds;
        int16_t mode;
        bool aromatic;
    };
    // Cyclooctatetraene separates the modes: its four double bonds give 8 electrons, which does
    // not fit 4n + 2, so mode 0 refuses it and mode 1 accepts it. Mode 1 still needs the
    // alternating pattern, as cyclohexene and the dihydropyrazines show.
    std::vector<Case> const cases = {
        {"benzene, strict", "C C C C C C", {2, 1, 2, 1, 2, 1}, 0, true},
        {"pyridine, strict", "N C C C C C", {2, 1, 2, 1, 2, 1}, 0, true},
        {"ring already aromatic", "C C C C C C", {4, 4, 4, 4, 4, 4}, 0, true},
        {"cyclooctatetraene, strict", "C C C C C C C C", {2, 1, 2, 1, 2, 1, 2, 1}, 0, false},
        {"cyclooctatetraene, counted", "C C C C C C C C", {2, 1, 2, 1, 2, 1, 2, 1}, 1, true},
        {"cyclohexene", "C C C C C C", {2, 1, 1, 1, 1, 1}, 1, false},
        // Two atoms off the pattern, neither or one of them the last atom.
        {"1,4-dihydropyrazine", "N C C N C C", {1, 2, 1, 1, 2, 1}, 1, false},
        {"1,4-dihydropyrazine, N last", "C C N C C N", {2, 1, 1, 2, 1, 1}, 1, false},
    };
    for (Case const& c : cases) {
        auto m = NewMolecule();
        auto const size = static_cast<int>(c.kinds.size());
        AddGraph(*m, c.atoms, Cycle(size, c.kinds));
        ASSERT_EQ(Analyse(*m, 1, c.mode).failed, 0) << c.name;
        // None of these rings has an odd atom that fills a gap, so an aromatic result means kind 4
        // all round.
        for (int i = 1; i <= size; ++i)
            EXPECT_EQ(Kind(*m, i, i % size + 1), c.aromatic ? 4 : c.kinds[static_cast<size_t>(i - 1)])
                << c.name << " bond " << i;
    }
}

}  // namespace
}  // namespace PropertyEngine
