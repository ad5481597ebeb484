/*
 * Checks the small value types of the model: sub-object indices, references to a hit, object sets,
 * drawing order and the two-way map between atoms and table rows. The SubIndex test needs no
 * document, while the others draw their objects on a page of the shared fixture. In several of
 * these types -1 is a special value, standing for the whole object, for no index or for an atom
 * that is not mapped.
 */
#include "AppModelTestBed.h"

#include "AtomBondTable.h"

#include <gtest/gtest.h>

using namespace testbed;

namespace {

TEST(SubIndex, WholeObjectAndNumbers)
{
    EXPECT_TRUE(SubIndex().IsNothing());
    const SubIndex all(-1);
    EXPECT_TRUE(all.IsAll());
    EXPECT_FALSE(all.HasNumbers());
    EXPECT_EQ(SubIndex(4).Numbers(), std::set<int>{4});

    SubIndex s(2);
    s.Insert(1);
    s.Insert(2);
    EXPECT_EQ(s.Numbers(), (std::set<int>{1, 2}));
    s.Insert(-1);  // -1 makes anything "all"
    EXPECT_TRUE(s.IsAll());
    EXPECT_FALSE(s.HasNumbers());

    SubIndex a(-1);
    a.Insert(5);  // a number joins an "all" set and the mark stays
    EXPECT_TRUE(a.IsAll());
    EXPECT_EQ(a.Numbers(), std::set<int>{5});
    a.Erase(SubIndex(7));  // erasing anything from "all" empties it
    EXPECT_TRUE(a.IsNothing());

    SubIndex numbers(1);
    numbers.Insert(SubIndex(3));
    EXPECT_EQ(numbers.Numbers(), (std::set<int>{1, 3}));
    numbers.Erase(SubIndex(1));
    EXPECT_EQ(numbers.Numbers(), std::set<int>{3});
    // Inserting "all" drops the numbers already there, so {3} becomes "all" with no numbers. The
    // opposite order, a number put into "all", keeps both.
    numbers.Insert(SubIndex(-1));
    EXPECT_TRUE(numbers.IsAll());
    EXPECT_FALSE(numbers.HasNumbers());
    SubIndex other(8);
    // Erasing "all" removes whatever the set holds, here the 8.
    other.Erase(SubIndex(-1));
    EXPECT_TRUE(other.IsNothing());
}

// Members are built in the order declared, so the document must stand before the page reference
// that is taken from it.
struct ObjectValues : ::testing::Test {
    TestServices services;
    TestDocument document;
    Page& page = document.NewPage();
};

TEST_F(ObjectValues, SubobjectReferencesCompareWithTheHit)
{
    auto* object = Make<TestObject>(page);
    SubIndex hit(3);
    hit.Insert(5);
    object->SetSubIndexOfHit(hit);
    // A hit with several numbers reads back as a single one, here 3 from {3, 5}.
    EXPECT_EQ(object->GetSubIndexOfHit(), 3);

    ZVSubobjectRef ref;
    EXPECT_TRUE(ref.IsSame(nullptr));
    // Assignment records the object together with its hit at that moment; later hits do not change
    // the reference.
    ref = object;
    EXPECT_EQ(ref.subIndex, 3);
    EXPECT_TRUE(ref.IsSame(object));
    EXPECT_FALSE(ref.IsSame(nullptr));

    // Another sub-object is hit: the same only when the hit is not sub-selectable.
    object->SetSubIndexOfHit(SubIndex(4));
    EXPECT_TRUE(ref.IsSame(object));
    object->subselectable = true;
    EXPECT_FALSE(ref.IsSame(object));
    object->SetSubIndexOfHit(SubIndex(-1));
    EXPECT_EQ(object->GetSubIndexOfHit(), -1);
    EXPECT_FALSE(ref.IsSame(object));
    ref = nullptr;
    EXPECT_EQ(ref.subIndex, -1);
}

TEST_F(ObjectValues, ObjectSetsMeasureAndSubtract)
{
    auto* a = Make<TestObject>(page);
    auto* b = Make<TestObject>(page);
    auto* hidden = Make<TestObject>(page);
    auto* deleted = Make<TestObject>(page);
    a->bounds = {10, 20, 30, 40};
    b->bounds = {-5, 25, 15, 60};
    hidden->bounds = {-100, -100, 100, 100};
    hidden->SetVisible(false);
    deleted->bounds = hidden->bounds;
    deleted->SetDeleted(true);
    EXPECT_TRUE(ZVObjectSet<ZVObject*>{}.GetRect().IsNull(0));
    // The hidden and deleted objects reach 100 units each way, so counting either would move all
    // four edges. From a and b the top is min(10, -5) = -5, the left min(20, 25) = 20, the bottom
    // max(30, 15) = 30 and the right max(40, 60) = 60.
    const auto rect = ZVObjectSet<ZVObject*>{a, b, hidden, deleted, nullptr}.GetRect();
    EXPECT_EQ(rect.top, -5);
    EXPECT_EQ(rect.left, 20);
    EXPECT_EQ(rect.bottom, 30);
    EXPECT_EQ(rect.right, 60);

    auto* atom1 = Make<TestAtom>(page);
    auto* atom2 = Make<TestAtom>(page);
    auto* atom3 = Make<TestAtom>(page);
    ZVObjectSet<ZVAtom*> atoms{atom1, atom2, atom3};
    // The set taken away may hold another pointer type and objects that are not in this one: a is
    // simply ignored.
    atoms.Subtract(ZVObjectSet<ZVObject*>{a, atom3, atom1});
    EXPECT_EQ(atoms, ZVObjectSet<ZVAtom*>{atom2});
}

TEST_F(ObjectValues, DrawingOrderIsByIndexWithNullAsMinusOne)
{
    auto* a = Make<TestObject>(page);
    auto* b = Make<TestObject>(page);
    const ZVless less;
    EXPECT_TRUE(less(a, b));
    EXPECT_FALSE(less(b, a));
    EXPECT_TRUE(less(nullptr, a));
    TestObject loose(nullptr);  // index -1
    // Null and the loose object both rank as -1. An ordering used by sorted containers must never
    // put each of two items before the other.
    EXPECT_FALSE(less(nullptr, &loose) && less(&loose, nullptr));
    EXPECT_TRUE(less(&loose, a));
    EXPECT_EQ(ObjectIndex(7).Get(), 7);
}

TEST_F(ObjectValues, AtomBondTableMapsLookUpBothWays)
{
    DerivedAtomBondTable derived;
    const ZVAtom* atom = Make<TestAtom>(page);
    const ZVAtom* other = Make<TestAtom>(page);
    derived.table.atoms.resize(3);
    derived.table.atoms[1].symbol = "OH";
    derived.table.bonds.push_back(BondTabEntry{});
    derived.atomMap.Map(atom, 1);
    derived.atomMap.MapIndex(2, nullptr);  // an atom made inside an expanded label
    EXPECT_EQ(derived.atomMap[atom], 1);
    EXPECT_EQ(derived.atomMap[other], -1);
    EXPECT_EQ(derived.atomMap[1], atom);
    EXPECT_EQ(derived.atomMap[2], nullptr);
    EXPECT_EQ(derived.atomMap[0], nullptr);
    // The unmapped atom is left out of the result instead of adding a -1.
    EXPECT_EQ(derived.GraphToAbt_AtomSet({atom, other}), std::set<int>{1});

    // The copy must own its table, so the later change to "NH2" may not show in it, while its map
    // still finds the same atom.
    const DerivedAtomBondTable copy = derived;
    derived.table.atoms[1].symbol = "NH2";
    EXPECT_EQ(copy.table.atoms[1].symbol, "OH");
    EXPECT_EQ(copy.atomMap[atom], 1);
    EXPECT_EQ(copy.table.bonds.size(), 1u);
    EXPECT_EQ(copy.table.bonds[0].order, 1);
}

}  // namespace
