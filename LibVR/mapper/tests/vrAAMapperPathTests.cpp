/*
 * Exercises the path, an ordered list of atom pairs that also keeps a set and a partner vector for
 * either side. Adding, taking a subrange and unwinding to a snapshot all have to leave these views
 * in agreement with the entries, which a shared helper verifies. Partner vectors grow on demand
 * and hold -1 for unmapped atoms. The last test covers the sort order of pairs of component atoms.
 */
#include "vrAAMapperPath.h"

#include "vrMolBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// A bond of -1 means that the pair was not reached through a bond, as for the first pair of a
// fragment.
PathEntry Entry(int reactant, int product, int reactantBond = -1, int productBond = -1)
{
    PathEntry e;
    e.m_reactantAtom = reactant;
    e.m_productAtom = product;
    e.m_reactantBond = reactantBond;
    e.m_productBond = productBond;
    return e;
}

// Sets and vectors agree with the entries (later entries winning).
void ExpectConsistent(const vrAAMapper_Path& path)
{
    for (int r = 0; r < path.ReactantAtoms().Size(); ++r) {
        bool inEntries = std::any_of(path.Entries().begin(), path.Entries().end(),
                                     [&](const PathEntry& e) { return e.m_reactantAtom == r; });
        EXPECT_EQ(inEntries, path.ReactantAtoms().IsMem(r)) << r;
        // Partners of mapped atoms are left to the single tests, because with redundant pairs an
        // earlier entry no longer matches the vector.
        if (!inEntries) {
            EXPECT_EQ(-1, path.ProductOf(r)) << r;
        }
    }
    for (const auto& e : path.Entries())
        EXPECT_TRUE(path.ProductAtoms().IsMem(e.m_productAtom));
}

TEST(AAMapperPath, AddGrowsPartnerVectorsWithUnmappedSlots)
{
    vrAAMapper_Path path(10, 10);
    EXPECT_TRUE(path.ReactantToProduct().empty());
    path.Add(Entry(4, 1));
    // The vectors grow just far enough for the atom added: reactant atom 4 needs 5 slots, product
    // atom 1 needs 2, although the path allows 10 atoms on both sides.
    ASSERT_EQ(5u, path.ReactantToProduct().size());
    EXPECT_EQ((std::vector<int>{-1, -1, -1, -1, 1}), path.ReactantToProduct());
    EXPECT_EQ((std::vector<int>{-1, 4}), path.ProductToReactant());
    EXPECT_EQ(1, path.ProductOf(4));
    EXPECT_EQ(4, path.ReactantOf(1));
    // Atom 9 lies beyond the end of the vector and must read as unmapped too.
    EXPECT_EQ(-1, path.ProductOf(9));
    ExpectConsistent(path);
}

TEST(AAMapperPath, RedundantPairLaterEntryWins)
{
    vrAAMapper_Path path(5, 5);
    path.Add(Entry(2, 0));
    path.Add(Entry(2, 3));
    EXPECT_EQ(2, path.Count());
    EXPECT_EQ(3, path.ProductOf(2));
    // The first pair keeps its entry and its product slot, so product atoms 0 and 3 both lead back
    // to reactant atom 2. With redundant pairs the two vectors are not inverses of each other.
    EXPECT_EQ(2, path.ReactantOf(0));
    EXPECT_EQ(2, path.ReactantOf(3));
    EXPECT_EQ(2, path.ProductAtoms().Count());
}

TEST(AAMapperPath, SubrangeTakesEntriesInOrder)
{
    vrAAMapper_Path path(6, 6);
    for (int i = 0; i < 4; ++i)
        path.Add(Entry(i, 5 - i, i - 1, i - 1));

    // Both ends are included, so 1 to 2 gives two entries.
    auto middle = path.Subrange(1, 2);
    ASSERT_EQ(2, middle.Count());
    EXPECT_EQ(1, middle[0].m_reactantAtom);
    EXPECT_EQ(2, middle[1].m_reactantAtom);
    EXPECT_EQ(1, middle[1].m_reactantBond);
    // The sets keep the size of the whole path, not of the part taken.
    EXPECT_EQ(6, middle.ReactantAtoms().Size());
    ExpectConsistent(middle);

    // Without a last index the range runs to the end, here entries 2 and 3.
    EXPECT_EQ(2, path.Subrange(2).Count());
    EXPECT_TRUE(path.Subrange(4).IsEmpty());  // first at the entry count, last -1
    EXPECT_TRUE(path.Subrange(3, 1).IsEmpty());
}

TEST(AAMapperPath, UnwindToRestoresSnapshot)
{
    vrAAMapper_Path path(8, 8);
    path.Add(Entry(0, 1));
    vrAAMapper_Path::PathFreezeStruct afterOne(path);
    // Atoms 6 and 7 lengthen the vectors after the snapshot, so unwinding has to undo slots that
    // did not exist when it was taken.
    path.Add(Entry(6, 7, 0, 0));
    path.Add(Entry(3, 2));
    path.UnwindTo(afterOne);
    EXPECT_EQ(1, path.Count());
    EXPECT_EQ(1, path.ProductOf(0));
    EXPECT_EQ(-1, path.ProductOf(6));
    EXPECT_FALSE(path.ProductAtoms().IsMem(7));
    ExpectConsistent(path);

    // A snapshot of an emptied path keeps the vector lengths it had, all unmapped.
    path.Add(Entry(6, 7));
    path.Empty();
    vrAAMapper_Path::PathFreezeStruct empty(path);
    // Atoms 1 and 2 fit into the slots already there, so unwinding must set them back to -1;
    // restoring the length alone would not do.
    path.Add(Entry(1, 1));
    path.Add(Entry(2, 2));
    path.UnwindTo(empty);
    EXPECT_TRUE(path.IsEmpty());
    // Atom pair 6, 7 had stretched the vectors to 7 and 8 slots.
    EXPECT_EQ(std::vector<int>(7, -1), path.ReactantToProduct());
    EXPECT_EQ(std::vector<int>(8, -1), path.ProductToReactant());
    EXPECT_TRUE(path.ReactantAtoms().IsEmpty());
    EXPECT_TRUE(path.ProductAtoms().IsEmpty());
}

TEST(AAMapperPath, IntersectsOnEitherSide)
{
    vrAAMapper_Path a(6, 6), b(6, 6), c(6, 6), d(6, 6);
    a.Add(Entry(0, 0));
    a.Add(Entry(1, 1));
    b.Add(Entry(4, 1));  // shares only a product atom
    c.Add(Entry(1, 5));  // shares only a reactant atom
    d.Add(Entry(2, 2));
    EXPECT_TRUE(a.Intersects(b));
    EXPECT_TRUE(b.Intersects(a));
    EXPECT_TRUE(a.Intersects(c));
    EXPECT_FALSE(a.Intersects(d));
}

TEST(AAMapperPath, ProductAtomsOfCurrentFragment)
{
    vrAAMapper_Path path(6, 6);
    path.Add(Entry(0, 4));
    path.Add(Entry(1, 3));
    path.Add(Entry(2, 0));
    // The current fragment starts at entry 1, so product atom 4 of entry 0 is left out.
    path.m_fragmentStart = 1;
    auto atoms = path.AtomsInPathFrag_P();
    EXPECT_EQ(2, atoms.Count());
    EXPECT_TRUE(atoms.IsMem(3));
    EXPECT_TRUE(atoms.IsMem(0));
    EXPECT_FALSE(atoms.IsMem(4));
}

TEST(AAMapperPath, AtomPairsSortByReactantThenProduct)
{
    auto m1 = MakeMol(4, {});
    auto m2 = MakeMol(4, {});
    auto pair = [](const vrMolecule& r, int ra, const vrMolecule& p, int pa) {
        return vrSimpleAtomPair{vrComponentAtom{&r, ra}, vrComponentAtom{&p, pa}};
    };
    // All reactant atoms lie in one molecule and all product atoms in another, so the expected
    // order rests on atom numbers and not on where the molecules are in memory.
    std::vector<vrSimpleAtomPair> pairs{pair(*m1, 3, *m2, 0), pair(*m1, 2, *m2, 1), pair(*m1, 2, *m2, 0)};
    std::sort(pairs.begin(), pairs.end());
    EXPECT_EQ(pair(*m1, 2, *m2, 0), pairs[0]);
    EXPECT_EQ(pair(*m1, 2, *m2, 1), pairs[1]);
    EXPECT_EQ(pair(*m1, 3, *m2, 0), pairs[2]);
}

}  // namespace
