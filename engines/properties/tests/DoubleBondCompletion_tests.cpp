#include "MoleculeBuilder.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace PropertyEngine {
namespace {

using testing::AddMolecule;
using testing::Bond;
using testing::NewMolecule;

int16_t Order(CBaseFunc const& m, int16_t a, int16_t b)
{
    AtomRecord const& r = m.Atom(a);
    for (int s = 1; s <= r.NeighbourCount; ++s)
        if (r.Neighbours[static_cast<size_t>(s)] == b)
            return r.BondOrders[static_cast<size_t>(s)];
    return 0;
}

int Doubles(CBaseFunc const& m, int16_t a)
{
    int n = 0;
    AtomRecord const& r = m.Atom(a);
    for (int s = 1; s <= r.NeighbourCount; ++s)
        n += r.BondOrders[static_cast<size_t>(s)] == 2;
    return n;
}

// Bonds given as pairs, each neighbour list in the order the pairs are listed.
void Bonds(CBaseFunc& m, std::vector<std::pair<int16_t, int16_t>> const& pairs, int16_t order)
{
    for (auto [a, b] : pairs)
        Bond(m, a, b, order, order);
}

struct AromaticCase {
    char const* what;
    std::vector<int16_t> types;  // ring atoms 1..n
    std::vector<std::pair<int16_t, int16_t>> bonds;
    std::vector<std::pair<int16_t, int16_t>> doubles;  // expected, empty: any one per atom
};

TEST(DoubleBondCompletion, AromaticRingsGetOneAlternatingArrangement)
{
    AromaticCase const cases[] = {
        {"benzene", {5, 5, 5, 5, 5, 5}, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}}, {{1, 2}, {3, 4}, {5, 6}}},
        {"pyridine", {11, 5, 5, 5, 5, 5}, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}}, {}},
        {"naphthalene",
         {5, 5, 5, 5, 5, 5, 5, 5, 5, 5},
         {{1, 2}, {1, 10}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {5, 10}, {6, 7}, {7, 8}, {8, 9}, {9, 10}},
         {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}}},
    };
    for (AromaticCase const& c : cases) {
        auto m = NewMolecule();
        int16_t const n = static_cast<int16_t>(c.types.size());
        m->Newatom(n);
        for (int16_t i = 1; i <= n; ++i) {
            m->Atom(i).AtomType = c.types[static_cast<size_t>(i - 1)];
            m->Atom(i).Element = c.types[static_cast<size_t>(i - 1)] == 11 ? 7 : 6;
        }
        m->NumberOfMolecules = 1;
        (*m->MoleculeEnds)[1] = n;
        Bonds(*m, c.bonds, 4);
        // Hydrogens on the atoms with two ring neighbours, listed after the ring.
        for (int16_t i = 1; i <= n; ++i)
            if (m->Atom(i).NeighbourCount == 2 && m->Atom(i).AtomType == 5) {
                m->Newatom(1);
                int16_t const h = m->NumberOfAtoms;
                m->Atom(h).Element = 1;
                m->Atom(h).AtomType = 4;
                (*m->MoleculeEnds)[1] = h;
                Bond(*m, i, h, 1, 1);
            }

        m->Doublebondscomplement(1, false);

        for (int16_t i = 1; i <= n; ++i) {
            EXPECT_EQ(Doubles(*m, i), 1) << c.what << " atom " << i;
            EXPECT_EQ(m->Atom(i).Mark, 0) << c.what << " atom " << i;
            EXPECT_NE(m->Atom(i).AtomType, 5) << c.what << ": aromatic carbons become C2";
            EXPECT_NE(m->Atom(i).AtomType, 11) << c.what << ": aromatic nitrogens become N2";
        }
        for (auto [a, b] : c.doubles)
            EXPECT_EQ(Order(*m, a, b), 2) << c.what << " " << a << "-" << b;
        for (auto [a, b] : c.bonds)
            EXPECT_NE(Order(*m, a, b), 4) << c.what;
    }
}

TEST(DoubleBondCompletion, KeepLeavesAromaticBondsAndStillConvertsTypes)
{
    auto m = NewMolecule();
    testing::AddBenzene(*m);
    for (int16_t i = 1; i <= 6; ++i)
        for (int s = 1; s <= m->Atom(i).NeighbourCount; ++s)
            if (m->Atom(i).Neighbours[static_cast<size_t>(s)] <= 6)
                m->Atom(i).BondOrders[static_cast<size_t>(s)] = 4;
    m->Doublebondscomplement(1, true);
    for (int16_t i = 1; i <= 6; ++i) {
        EXPECT_EQ(Order(*m, i, static_cast<int16_t>(i % 6 + 1)), 4);
        EXPECT_EQ(m->Atom(i).AtomType, 6);
        EXPECT_EQ(m->Atom(i).Mark, 0);
    }
}

TEST(DoubleBondCompletion, FailedBranchIsTakenBackAndTheOtherTried)
{
    // 4-1-2-3: C2 atoms 1 and 2, terminal O2 atoms 3 and 4; atom 1 lists 2 before 4.
    auto m = NewMolecule();
    AddMolecule(*m, {{6, 6}, {6, 6}, {8, 8}, {8, 8}});
    Bonds(*m, {{1, 2}, {1, 4}, {2, 3}}, 1);
    m->Doublebondscomplement(1, false);
    EXPECT_EQ(Order(*m, 1, 2), 1);
    EXPECT_EQ(Order(*m, 1, 4), 2);
    EXPECT_EQ(Order(*m, 2, 3), 2);
    for (int16_t i = 1; i <= 4; ++i)
        EXPECT_EQ(m->Atom(i).Mark, 0) << i;
}

TEST(DoubleBondCompletion, CarbonylIsRebuiltAndTerminalOxygenPairedDirectly)
{
    // O2 listed before its C2 carbon, which carries two C3 neighbours.
    auto m = NewMolecule();
    AddMolecule(*m, {{8, 8}, {6, 6}, {6, 1}, {6, 1}});
    Bond(*m, 1, 2, 2, 2);
    Bonds(*m, {{2, 3}, {2, 4}}, 1);
    m->Doublebondscomplement(1, false);
    EXPECT_EQ(Order(*m, 1, 2), 2);
    EXPECT_EQ(Order(*m, 2, 3), 1);
    EXPECT_EQ(m->Atom(1).Mark, 0);
    EXPECT_EQ(m->Atom(2).Mark, 0);
}

TEST(DoubleBondCompletion, SatisfiedAndImpossibleAtoms)
{
    for (bool keep : {false, true}) {
        // Nitro: the O2 on an NPL3 nitrogen is never marked, its double bond stays.
        auto m = NewMolecule();
        AddMolecule(*m, {{6, 1}, {7, 13}, {8, 8}, {8, 42}});
        Bond(*m, 1, 2, 1, 1);
        Bond(*m, 2, 3, 2, 2);
        Bond(*m, 2, 4, 1, 1);
        m->Doublebondscomplement(1, keep);
        EXPECT_EQ(Order(*m, 2, 3), 2) << keep;
        EXPECT_EQ(m->Atom(3).Mark, 0) << keep;
    }
    // A C2 among C3 atoms has no partner: it stays marked and loses its double bond.
    auto m = NewMolecule();
    AddMolecule(*m, {{6, 6}, {6, 1}, {6, 1}, {6, 1}});
    Bond(*m, 1, 2, 2, 2);
    Bonds(*m, {{1, 3}, {1, 4}}, 1);
    m->Doublebondscomplement(1, false);
    EXPECT_EQ(Doubles(*m, 1), 0);
    EXPECT_EQ(m->Atom(1).Mark, 1);
}

TEST(DoubleBondCompletion, FourNeighbourNeedingAtomEndsTheScan)
{
    // A damaged type (C2 with four neighbours, two of them needing) starts a search that can log
    // nothing; the scan must still end.
    auto m = NewMolecule();
    AddMolecule(*m, {{6, 6}, {6, 6}, {6, 6}, {6, 1}, {6, 1}});
    Bonds(*m, {{1, 2}, {1, 3}, {1, 4}, {1, 5}}, 1);
    m->Doublebondscomplement(1, false);
    EXPECT_EQ(Doubles(*m, 1), 0);
}

}  // namespace
}  // namespace PropertyEngine
