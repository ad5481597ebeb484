#include <gtest/gtest.h>

#include "NMRExchange.h"
#include "NMRTestKit.h"

using nmrtest::TestMolecule;

namespace {

std::unique_ptr<ExchangeType> Canonical(Spinquill::Molecule& molecule)
{
    auto exchange = std::make_unique<ExchangeType>(7);
    ReadInput(&molecule, exchange.get());
    exchange->MakeCanonical();
    return exchange;
}

int RingSizeOf(const ExchangeType& exchange, int id) { return exchange.a[exchange.FindIndex(id)]->ringSize; }

}  // namespace

TEST(NMRExchange, RingSizes)
{
    // Methylcyclopropane, and indane's shared atoms lying in a five- and a six-membered ring.
    TestMolecule cyclopropane;
    int c1 = cyclopropane.Atom("C"), c2 = cyclopropane.Atom("C"), c3 = cyclopropane.Atom("C");
    int methyl = cyclopropane.Atom("C");
    cyclopropane.Bond(c1, c2);
    cyclopropane.Bond(c2, c3);
    cyclopropane.Bond(c3, c1);
    cyclopropane.Bond(c1, methyl);
    auto exchange = Canonical(cyclopropane);
    EXPECT_EQ(RingSizeOf(*exchange, c1), 3);
    EXPECT_EQ(RingSizeOf(*exchange, methyl), 0);

    TestMolecule indane;
    std::vector<int> ids;
    for (int i = 0; i < 9; ++i)
        ids.push_back(indane.Atom("C"));
    for (int i = 0; i < 6; ++i)
        indane.Bond(ids[i], ids[(i + 1) % 6], i % 2 ? 1 : 2);
    indane.Bond(ids[0], ids[6]);
    indane.Bond(ids[6], ids[7]);
    indane.Bond(ids[7], ids[8]);
    indane.Bond(ids[8], ids[5]);
    exchange = Canonical(indane);
    EXPECT_EQ(RingSizeOf(*exchange, ids[0]), 5);
    EXPECT_EQ(RingSizeOf(*exchange, ids[5]), 5);
    EXPECT_EQ(RingSizeOf(*exchange, ids[2]), 6);
    EXPECT_EQ(RingSizeOf(*exchange, ids[7]), 5);
}

TEST(NMRExchange, CanonicalOrderFollowsElementRingAndNeighbours)
{
    // Allyl methyl ether written in an unhelpful order: O first by weight, then the ring-free
    // carbons, the one with the heavier neighbourhood first.
    TestMolecule molecule;
    int methyl = molecule.Atom("C"), terminal = molecule.Atom("C"), middle = molecule.Atom("C");
    int ch2 = molecule.Atom("C"), oxygen = molecule.Atom("O");
    molecule.Bond(terminal, middle, 2);
    molecule.Bond(middle, ch2);
    molecule.Bond(ch2, oxygen);
    molecule.Bond(oxygen, methyl);
    auto exchange = Canonical(molecule);
    EXPECT_EQ(exchange->a[0]->id, oxygen);
    // The carbons next to O outrank the others; the allylic one has the heavier second shell.
    EXPECT_EQ(exchange->a[1]->id, ch2);
    EXPECT_EQ(exchange->a[2]->id, methyl);
    // =CH2 against the middle carbon: the middle one has two neighbours.
    EXPECT_EQ(exchange->a[3]->id, middle);
    EXPECT_EQ(exchange->a[4]->id, terminal);
    // Bonds follow the new order.
    for (const auto& bond : exchange->b) {
        EXPECT_EQ(exchange->a[bond->atom1]->id, bond->id1);
        EXPECT_EQ(exchange->a[bond->atom2]->id, bond->id2);
    }

    // A ring carbon sorts before a chain carbon; the smaller ring first.
    TestMolecule rings;
    int chain = rings.Atom("C");
    std::vector<int> six, three;
    for (int i = 0; i < 6; ++i)
        six.push_back(rings.Atom("C"));
    for (int i = 0; i < 3; ++i)
        three.push_back(rings.Atom("C"));
    for (int i = 0; i < 6; ++i)
        rings.Bond(six[i], six[(i + 1) % 6]);
    for (int i = 0; i < 3; ++i)
        rings.Bond(three[i], three[(i + 1) % 3]);
    rings.Bond(chain, six[0]);
    rings.Bond(chain, three[0]);
    exchange = Canonical(rings);
    EXPECT_EQ(exchange->a[0]->ringSize, 3);
    EXPECT_EQ(exchange->a.back()->id, chain);
}

TEST(NMRExchange, DoubleBondOutweighsSingle)
{
    // Propene: of the two terminal carbons the doubly bonded one is heavier.
    TestMolecule propene;
    int methyl = propene.Atom("C"), middle = propene.Atom("C"), methylene = propene.Atom("C");
    propene.Bond(methyl, middle, 1);
    propene.Bond(middle, methylene, 2);
    auto exchange = Canonical(propene);
    EXPECT_EQ(exchange->a[0]->id, middle);
    EXPECT_EQ(exchange->a[1]->id, methylene);
    EXPECT_EQ(exchange->a[2]->id, methyl);
}

TEST(NMRExchange, SingleAtomAndLookups)
{
    TestMolecule molecule;
    molecule.Atom("N");
    auto exchange = Canonical(molecule);
    ASSERT_EQ(exchange->nAtoms(), 1);
    EXPECT_EQ(exchange->a[0]->atomicNumber, 7);
    EXPECT_EQ(exchange->a[0]->ringSize, 0);
    EXPECT_EQ(exchange->a[0]->sortWeight->root->ringSize, 100000);
    EXPECT_EQ(exchange->FindIndex(42), 3000);

    ExchangeType bonds(7);
    const int b = bonds.NewBond();
    bonds.b[b]->id1 = 5;
    bonds.b[b]->id2 = 9;
    bool reversed = false;
    EXPECT_EQ(bonds.FindBond(9, 5, reversed), 0);
    EXPECT_TRUE(reversed);
    EXPECT_EQ(bonds.FindBond(5, 9, reversed), 0);
    EXPECT_FALSE(reversed);
    reversed = true;
    EXPECT_EQ(bonds.FindBond(1, 2, reversed), -1);
    EXPECT_TRUE(reversed);
}

TEST(NMRExchange, TooManyRingsFails)
{
    // Seven mutually bonded atoms hold far more than 501 distinct cycles.
    TestMolecule clique;
    for (int i = 0; i < 7; ++i)
        clique.Atom("C");
    for (int i = 1; i <= 7; ++i)
        for (int j = i + 1; j <= 7; ++j)
            clique.Bond(i, j);
    ExchangeType exchange(7);
    ReadInput(&clique, &exchange);
    try {
        exchange.MakeCanonical();
        FAIL() << "no error";
    } catch (int code) {
        EXPECT_EQ(code, -41);
    }
    nmrtest::ResetEngine();
    Spinquill::Results results;
    EXPECT_EQ(CalcNMR(&clique, 1, &results, 400, 0, true, false, 0, 0, 5001, 0.8),
              "Spinquill can't handle this complex ring system in an appropriate way!");
}

TEST(NMRExchange, RingNormalisation)
{
    const std::vector<int> path = {9, 4, 7, 2, 8};
    CycleManager::MolCycle ring(1, path);
    // Starts at the smallest index and runs towards its smaller ring neighbour.
    EXPECT_EQ(ring.atoms, (std::vector<int>{2, 7, 4, 8}));
    CycleManager::MolCycle same(0, std::vector<int>{8, 4, 7, 2});
    EXPECT_TRUE(ring.Equals(same));
    CycleManager::MolCycle shorter(0, std::vector<int>{1, 2, 3});
    EXPECT_LT(shorter.CompareTo(ring), 0);
}
