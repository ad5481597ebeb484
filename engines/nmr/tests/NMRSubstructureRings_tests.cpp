/*
 * Hand-built substructures go through ResourceManager's atom and ring classification, and the
 * resulting classes, bond orders and ring counts are checked. Classified lays out the atoms and
 * bonds, runs ClassifySubAtom over the atoms and then ClassifySubRings over the whole, so the
 * assertions see the state after both steps. The last test reads its records from a text table
 * instead and walks the linked list that the ResourceManager singleton keeps.
 */
#include <gtest/gtest.h>

#include "NMRTestKit.h"

using Spinquill::ResourceManager;

namespace {

struct BondSpec {
    int a, b, order;  // atom indices from 0
};

// A substructure of the given element codes and bonds, classified as the reader does it.
std::unique_ptr<SubstructureType> Classified(const std::vector<int>& elements, const std::vector<BondSpec>& bonds)
{
    auto sub = std::make_unique<SubstructureType>();
    sub->nAtoms = static_cast<int>(elements.size());
    sub->nBonds = static_cast<int>(bonds.size());
    sub->atoms.resize(elements.size());
    for (size_t i = 0; i < elements.size(); ++i)
        sub->atoms[i].element = elements[i];
    for (const BondSpec& bond : bonds) {
        for (auto [from, to] : {std::pair{bond.a, bond.b}, std::pair{bond.b, bond.a}}) {
            SubAtomType& atom = sub->atoms[from];
            atom.neighbors[atom.nNeighbors] = to;
            // The count moves on only with this second write, so a partner and its bond order
            // share one slot.
            atom.bondOrders[atom.nNeighbors++] = bond.order;
        }
    }
    ResourceManager& resources = ResourceManager::GetInstance();
    for (int i = 0; i < sub->nAtoms; ++i)
        resources.ClassifySubAtom(sub.get(), i);
    resources.ClassifySubRings(sub.get());
    return sub;
}

// Closes the last atom back to the first and repeats the orders around the ring: size 6 with {2,
// 1} gives 2 1 2 1 2 1. The list of orders must not be empty, as its size is the divisor.
std::vector<BondSpec> Ring(int size, const std::vector<int>& orders, int offset = 0)
{
    std::vector<BondSpec> bonds;
    for (int i = 0; i < size; ++i)
        bonds.push_back({offset + i, offset + (i + 1) % size, orders[i % orders.size()]});
    return bonds;
}

bool AllAromatic(const SubstructureType& sub, int count)
{
    for (int i = 0; i < count; ++i)
        if (sub.atoms[i].atomClass != 400)
            return false;
    return true;
}

constexpr int C = 7, N = 10, O = 13;

}  // namespace

TEST(NMRSubstructureRings, AtomClasses)
{
    // Ketene-like carbon: single to C, double to O, double to C: the heavier partner wins.
    auto sub = Classified({C, C, O, C}, {{0, 1, 1}, {0, 2, 2}, {0, 3, 2}});
    // The class is the bond order times 100 plus the partner's element code: 2 * 100 + 13 for O,
    // where the double bond to C would give 207.
    EXPECT_EQ(sub->atoms[0].atomClass, 213);
    auto nitrile = Classified({C, N}, {{0, 1, 3}});
    EXPECT_EQ(nitrile->atoms[0].atomClass, 310);
    EXPECT_EQ(nitrile->nRings, 0);
    auto alkane = Classified({C, C, C}, {{0, 1, 1}, {1, 2, 1}});
    EXPECT_EQ(alkane->atoms[1].atomClass, 100);
    auto lone = Classified({C}, {});
    EXPECT_EQ(lone->atoms[0].atomClass, 100);
}

TEST(NMRSubstructureRings, AromaticRings)
{
    auto cyclohexane = Classified({C, C, C, C, C, C}, Ring(6, {1}));
    EXPECT_EQ(cyclohexane->nRings, 1);
    for (const SubAtomType& atom : cyclohexane->atoms) {
        EXPECT_EQ(atom.nRings, 1);
        EXPECT_EQ(atom.smallestRing, 6);
        EXPECT_EQ(atom.atomClass, 100);
    }

    auto benzene = Classified({C, C, C, C, C, C}, Ring(6, {2, 1}));
    EXPECT_TRUE(AllAromatic(*benzene, 6));
    EXPECT_EQ(benzene->atoms[0].bondOrders[0], 4);
    EXPECT_EQ(benzene->atoms[0].bondOrders[1], 4);

    // Cyclopentadiene stays as drawn; pyrrole becomes aromatic.
    auto cyclopentadiene = Classified({C, C, C, C, C}, Ring(5, {2, 1, 2, 1, 1}));
    // Atom 4 has two single ring bonds in both molecules; only its element, C here and N in
    // pyrrole, makes the difference.
    EXPECT_FALSE(AllAromatic(*cyclopentadiene, 5));
    auto pyrrole = Classified({C, C, C, C, N}, Ring(5, {2, 1, 2, 1, 1}));
    EXPECT_TRUE(AllAromatic(*pyrrole, 5));
    for (const SubAtomType& atom : pyrrole->atoms)
        EXPECT_EQ(atom.bondOrders[0] + atom.bondOrders[1], 8);

    // Naphthalene in a Kekulé form whose second ring passes only once the first is aromatic.
    std::vector<BondSpec> naphthalene = {{0, 1, 1}, {1, 2, 2}, {2, 3, 1}, {3, 4, 2}, {4, 5, 1}, {5, 0, 2},
                                         {4, 6, 1}, {6, 7, 2}, {7, 8, 1}, {8, 9, 2}, {9, 5, 1}};
    auto fused = Classified({C, C, C, C, C, C, C, C, C, C}, naphthalene);
    // Two six-membered rings share the bond 4-5, and the ten-atom outline around both counts as
    // the third ring.
    EXPECT_EQ(fused->nRings, 3);
    EXPECT_TRUE(AllAromatic(*fused, 10));

    // Exocyclic double bonds break the ring: to O (partner code not accepted) and to C (not a
    // ring atom).
    std::vector<BondSpec> quinoid = Ring(6, {1, 2, 1, 2, 1, 1});
    quinoid.push_back({0, 6, 2});
    EXPECT_FALSE(AllAromatic(*Classified({C, C, C, C, C, C, O}, quinoid), 6));
    EXPECT_FALSE(AllAromatic(*Classified({C, C, C, C, C, C, C}, quinoid), 6));
}

TEST(NMRSubstructureRings, RingsOnlyUntilTheFirstAcyclicRecord)
{
    nmrtest::ResetEngine();
    nmrtest::DataFolder folder;
    folder.Write("substrkey.c13",
                 "ring\n3 3 0\nC\nC\nC\n1 2 1\n2 3 1\n3 1 1\n*\n"
                 "chain\n2 1 0\nC\nC\n1 2 1\n*\n"
                 "late ring\n3 3 0\nC\nC\nC\n1 2 1\n2 3 1\n3 1 1\n*\n");
    ResourceManager& resources = ResourceManager::GetInstance();
    resources.Load_Substructures(folder.Path(), 7);
    ASSERT_NE(resources.subList, nullptr);
    EXPECT_EQ(resources.subList->nRings, 1);
    EXPECT_EQ(resources.firstAcyclicSub, resources.subList->next);
    // The third record is drawn as a ring, yet its count stays 0 because the chain before it ended
    // the ring search, so a table has to list its ring records first.
    EXPECT_EQ(resources.subList->next->next->nRings, 0);
    // The singleton outlives this test, so the list is freed and its pointer cleared.
    ResourceManager::DeleteSub(resources.subList);
    resources.subList = nullptr;
}
