// The derived atom-bond table of a selection: labels expanded or kept whole, attachment atoms,
// hydrogens, dative bonds, attachment points, H-dot hydrogens, free charges on a lone metal.

#include "ChemistryTestKit.h"

#include "AtomBondTable.h"

#include <gtest/gtest.h>

using namespace testbed;

namespace {

struct AtomBondTableTest : ChemistryTest {
    // Looks the row up through atomMap. An atom left out of the table maps to -1, which becomes a
    // huge size_t, so at() throws instead of reading outside the vector.
    const AtomTabEntry& AtomOf(const DerivedAtomBondTable& t, const ZVAtom* atom)
    {
        return t.table.atoms.at(static_cast<std::size_t>(t.atomMap[atom]));
    }
    const BondTabEntry& BondOf(const DerivedAtomBondTable& t, const ZVBond* bond)
    {
        return t.table.bonds.at(static_cast<std::size_t>(t.bondMap[bond]));
    }
    // A nickname of two atoms, O (the attachment atom, at 100, 0) bonded to C (120, 0).
    ScriptedStructure Methoxy()
    {
        ScriptedStructure s;
        LabelAtomEntry o;
        o.element = 8;
        o.symbol = "O";
        o.position[0] = 100;
        LabelAtomEntry c;
        c.symbol = "C";
        c.hydrogens = 3;
        c.position[0] = 120;
        s.atoms = {o, c};
        // The numbers index s.atoms, and -1 stands for the bond that comes from outside the label.
        // The first entry therefore makes the O the attachment atom, and the second is the inner O
        // to C bond.
        s.bonds = {LabelBondEntry{-1, 0, 1, 1}, LabelBondEntry{0, 1, 1, 1}};
        s.classification = 4;
        s.result = 0;
        return s;
    }
};

// With no flags, the one-atom label Cl gives its element, while OMe stays a single row with
// element 0 and its text as symbol. The table thus has three atoms and only the two drawn bonds.
TEST_F(AtomBondTableTest, FlagsZeroExpandOnlySingleElementsAndKeepNicknamesWhole)
{
    ZVAtom* c = AtomAt(0, 0);
    ZVAtom* cl = AtomAt(30, 0);
    ZVAtom* ome = AtomAt(0, 30);
    Bond(c, cl);
    Bond(c, ome);
    Scripted(cl, "Cl", Element(17, "Cl"));
    Scripted(ome, "OMe", Methoxy());

    const DerivedAtomBondTable t(All(), 0);
    ASSERT_EQ(t.table.atoms.size(), 3u);
    EXPECT_EQ(AtomOf(t, cl).element, 17);
    EXPECT_EQ(AtomOf(t, ome).symbol, "OMe");
    EXPECT_EQ(AtomOf(t, ome).element, 0);
    EXPECT_EQ(AtomOf(t, c).element, 6);
    // Four valences less the two drawn bonds leave 2.
    EXPECT_EQ(AtomOf(t, c).hydrogens, 2);
    EXPECT_EQ(t.table.bonds.size(), 2u);
    // The map works both ways: an atom pointer gives an index, or -1 when there is none, and an
    // index gives the atom, or null when it is out of range, as 99 is here.
    EXPECT_EQ(t.atomMap[static_cast<const ZVAtom*>(nullptr)], -1);
    EXPECT_EQ(t.atomMap[99], nullptr);
}

// The label's structure is shifted as a whole so that its O, at (100, 0), lands on the drawn atom
// at (50, 50). The shift of -50 in x takes the C from 120 to 70.
TEST_F(AtomBondTableTest, ExpandedNicknameLandsItsAttachmentAtomOnTheDrawingAtom)
{
    ZVAtom* c = AtomAt(0, 50);
    ZVAtom* ome = AtomAt(50, 50);
    ZVBond* bond = Bond(c, ome);
    Scripted(ome, "OMe", Methoxy());

    const DerivedAtomBondTable t(All(), kAbtExpandLabels);
    ASSERT_EQ(t.table.atoms.size(), 3u);
    const AtomTabEntry& o = AtomOf(t, ome);
    EXPECT_EQ(o.element, 8);
    EXPECT_DOUBLE_EQ(o.position[0], 50);
    EXPECT_DOUBLE_EQ(o.position[1], 50);
    // Atoms of one label take consecutive rows in the label's order, so the C follows the O. It
    // maps back to null since no drawn atom stands for it.
    const int carbonOfLabel = t.atomMap[ome] + 1;
    EXPECT_EQ(t.atomMap[carbonOfLabel], nullptr);
    EXPECT_DOUBLE_EQ(t.table.atoms[static_cast<std::size_t>(carbonOfLabel)].position[0], 70);
    const BondTabEntry& drawn = BondOf(t, bond);
    EXPECT_EQ(drawn.begin, t.atomMap[c]);
    EXPECT_EQ(drawn.end, t.atomMap[ome]);
    // The label's inner bond has no drawing bond; the O holds both bonds.
    EXPECT_EQ(t.bondMap[0], nullptr);
    EXPECT_EQ(o.bonds.size(), 2u);
}

TEST_F(AtomBondTableTest, TwoAttachmentAtomsTakeTheFirstTwoBondsAndAThirdTheAtomsOwnIndex)
{
    ScriptedStructure s;
    LabelAtomEntry a;
    a.symbol = "C";
    LabelAtomEntry b;
    b.symbol = "C";
    s.atoms = {a, b};
    // Two entries with -1 make both atoms attachment atoms, atom 0 ranking before atom 1.
    s.bonds = {LabelBondEntry{-1, 0, 1, 1}, LabelBondEntry{-1, 1, 1, 1}, LabelBondEntry{0, 1, 1, 1}};
    s.classification = 4;
    s.result = 0;
    ZVAtom* x = AtomAt(0, 0);
    Scripted(x, "X2", s);
    // The order in which these three bonds are made decides which attachment atom each one gets.
    ZVBond* first = Bond(AtomAt(-30, 0), x);
    ZVBond* second = Bond(AtomAt(30, 0), x);
    ZVBond* third = Bond(AtomAt(0, 30), x);

    const DerivedAtomBondTable t(All(), kAbtExpandLabels);
    // The drawn atom maps to the first of its two rows. The first bond ends there, the second one
    // row later, and the third falls back to this index.
    const int base = t.atomMap[x];
    EXPECT_EQ(BondOf(t, first).end, base);
    EXPECT_EQ(BondOf(t, second).end, base + 1);
    EXPECT_EQ(BondOf(t, third).end, base);
}

// The count is four less the bonds and is not cut off at zero: four bonds give 0 and five give -1.
// A carbon with a dative bond (display 12) gets 0 and is not marked implicit, where a plain single
// bond would leave it 3.
TEST_F(AtomBondTableTest, UnlabelledCarbonHydrogens)
{
    ZVAtom* four = AtomAt(0, 0);
    for (int i = 0; i < 4; ++i)
        Bond(four, AtomAt(10.0 * i, 40));
    ZVAtom* five = AtomAt(200, 0);
    for (int i = 0; i < 5; ++i)
        Bond(five, AtomAt(200 + 10.0 * i, 40));
    ZVAtom* dative = AtomAt(400, 0);
    Bond(dative, AtomAt(430, 0), 1, 12);

    const DerivedAtomBondTable t(All(), 0);
    EXPECT_EQ(AtomOf(t, four).hydrogens, 0);
    EXPECT_EQ(AtomOf(t, four).hydrogensImplicit, 1);
    EXPECT_EQ(AtomOf(t, five).hydrogens, -1);
    EXPECT_EQ(AtomOf(t, dative).hydrogens, 0);
    EXPECT_EQ(AtomOf(t, dative).hydrogensImplicit, 0);
}

// The number of bonds at the atom where the dative bond begins decides the outcome. S, with three,
// gets a double bond and no charges. N, with four, keeps a plain single bond and takes +1, while
// the O at the other end takes -1.
TEST_F(AtomBondTableTest, DativeBondsResolveToDoubleBondsOrChargePairs)
{
    // Dimethyl sulfoxide: S (three table bonds) to O.
    ZVAtom* s = AtomAt(0, 0);
    ZVAtom* o1 = AtomAt(0, -30);
    Scripted(s, "S", Element(16, "S"));
    Scripted(o1, "O", Element(8, "O"));
    ZVBond* so = Bond(s, o1, 1, 12);
    Bond(s, AtomAt(-30, 20));
    Bond(s, AtomAt(30, 20));
    // Trimethylamine oxide: N has four table bonds.
    ZVAtom* n = AtomAt(200, 0);
    ZVAtom* o2 = AtomAt(200, -30);
    Scripted(n, "N", Element(7, "N"));
    Scripted(o2, "O", Element(8, "O"));
    ZVBond* no = Bond(n, o2, 1, 12);
    for (int i = 0; i < 3; ++i)
        Bond(n, AtomAt(180 + 20.0 * i, 30));

    const DerivedAtomBondTable t(All(), kAbtResolveDative);
    EXPECT_EQ(BondOf(t, so).order, 2);
    EXPECT_EQ(BondOf(t, so).display, 0);
    EXPECT_EQ(AtomOf(t, s).charge, 0);
    EXPECT_EQ(AtomOf(t, o1).charge, 0);
    EXPECT_EQ(BondOf(t, no).order, 1);
    EXPECT_EQ(BondOf(t, no).display, 1);
    EXPECT_EQ(AtomOf(t, n).charge, 1);
    EXPECT_EQ(AtomOf(t, o2).charge, -1);
}

// A bond to a left-out point stores the negated rank of that point in place of a row index. The
// second starred point of the fragment gives -2, even though the first has no bond. The loose
// point, with no connection type stored, gives -1.
TEST_F(AtomBondTableTest, AttachmentPointsAreLeftOutAndBondsEndAtMinusTheirRank)
{
    ZVFragment* fragment = page.MakeZVFragment(-1);
    ZVAtom* first = AtomAt(0, 0, fragment);
    ZVAtom* second = AtomAt(100, 0, fragment);
    for (ZVAtom* point : {first, second}) {
        point->StoreAtomType(kAtomExternalConnection);
        point->StoreExternalConnectionType(kConnectionStar);
    }
    ZVAtom* carbon = AtomAt(130, 0, fragment);
    ZVBond* ranked = Bond(second, carbon);
    ZVAtom* loose = AtomAt(300, 0);
    loose->StoreAtomType(kAtomExternalConnection);
    ZVBond* unranked = Bond(loose, AtomAt(330, 0));

    const DerivedAtomBondTable t(All(), 0);
    EXPECT_EQ(t.atomMap[second], -1);
    EXPECT_EQ(BondOf(t, ranked).begin, -2);
    EXPECT_EQ(BondOf(t, ranked).end, t.atomMap[carbon]);
    EXPECT_EQ(BondOf(t, unranked).begin, -1);

    const DerivedAtomBondTable kept(All(), kAbtKeepAttachmentPoints);
    // With the flag set the point has a row of its own, so its index is no longer negative.
    EXPECT_GE(kept.atomMap[second], 0);
}

TEST_F(AtomBondTableTest, HydrogenDotBecomesAnAtomTenUnitsToTheRight)
{
    ZVAtom* dot = AtomAt(50, 50);
    dot->StoreAtomType(kAtomHydrogenDot);
    for (int i = 0; i < 3; ++i)
        Bond(dot, AtomAt(20.0 + 30 * i, 90));

    // The table without the flag is the baseline: the dot's atom must lose exactly one hydrogen,
    // which returns as one extra row.
    const DerivedAtomBondTable plain(All(), 0);
    const DerivedAtomBondTable t(All(), kAbtHydrogenDotAtoms);
    EXPECT_EQ(AtomOf(t, dot).hydrogens, AtomOf(plain, dot).hydrogens - 1);
    ASSERT_EQ(t.table.atoms.size(), plain.table.atoms.size() + 1);
    // The new hydrogen is appended as the last row, at x 50 + 10 = 60, and its bond is the last
    // bond. No drawn atom stands behind it, so its index maps to null.
    const AtomTabEntry& h = t.table.atoms.back();
    EXPECT_EQ(h.element, 1);
    EXPECT_DOUBLE_EQ(h.position[0], 60);
    EXPECT_EQ(t.table.bonds.back().display, 7);
    EXPECT_EQ(t.atomMap[static_cast<int>(t.table.atoms.size()) - 1], nullptr);
}

// The two free plus symbols add up to 2 on the only metal. Counting the held minus would give 1.
// Once there are two metals the charges go to neither of them.
TEST_F(AtomBondTableTest, FreeChargesGoToTheOneMetalOnly)
{
    ZVAtom* na = AtomAt(0, 0);
    Scripted(na, "Na", Element(11, "Na"));
    Symbol(kZVXSymbolType_Plus, 100, 100);
    Symbol(kZVXSymbolType_CirclePlus, 120, 100);
    TestSymbol* held = Symbol(kZVXSymbolType_Minus, 140, 100);
    Charges().assigned[held] = na;  // belongs to an atom: not free
    {
        const DerivedAtomBondTable t(All(), 0);
        EXPECT_EQ(AtomOf(t, na).charge, 2);
    }
    ZVAtom* second = AtomAt(300, 0);
    Scripted(second, "Na", Element(11, "Na"));
    // The selection keeps derived data between calls, so it has to be told that the page has
    // changed before the next table is built.
    All().Invalidate();
    const DerivedAtomBondTable t(All(), 0);
    EXPECT_EQ(AtomOf(t, na).charge, 0);
    EXPECT_EQ(AtomOf(t, second).charge, 0);
}

TEST_F(AtomBondTableTest, AromaticBondsBecomeMarkedDoubleBondsWithBitTwo)
{
    Ring(6);
    Circle();
    const DerivedAtomBondTable t(All(), kAbtAromaticAsDouble);
    // Every ring bond becomes order 2, not every other one, and display 0x40 marks it as having
    // been aromatic.
    for (const BondTabEntry& bond : t.table.bonds) {
        EXPECT_EQ(bond.order, 2);
        EXPECT_EQ(bond.display, 0x40);
    }
    const DerivedAtomBondTable& cached = All().GetDerivedAtomBondTable();
    // Comparing addresses shows that the second call returns the stored table and does not build
    // another.
    EXPECT_EQ(&cached, &All().GetDerivedAtomBondTable());
    EXPECT_EQ(cached.table.bonds.size(), 6u);
}

}  // namespace
