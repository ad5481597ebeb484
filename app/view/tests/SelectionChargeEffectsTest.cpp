// Which charge, radical and lone-pair marks and which "+" or dash captions act on which atom, and
// the valences an atom uses and has left once they are counted.

#include "SelectionChargeEffects.h"

#include "AtomTestKit.h"
#include "ZVSymbol.h"
#include "ZvSelection.h"
#include "qkPeriodicTable.h"

#include <gtest/gtest.h>

namespace {

using namespace testbed;
using Point = ZVObject::Point;

// The tool slot's double with the real bookkeeping of each selection.
class ChargeCountingTools : public TestTools {
public:
    // The valence functions are handed a selection and no effects object, so the charges they read
    // have to come through this slot.
    std::shared_ptr<ChargeEffects> MakeChargeEffects(const ZvSelection& selection) override
    {
        return std::make_shared<SelectionChargeEffects>(selection);
    }
};

// The test document's bond length 600 and caption size 240 give a reach of 300 units.
struct ChargeEffectsTest : AtomPageTest {
    // Declared before the slot that takes it, because members are initialised in order of
    // declaration.
    std::shared_ptr<ChargeCountingTools> tools = std::make_shared<ChargeCountingTools>();
    ScopedService<ZvToolService> toolSlot{ZvServices::Tools(), tools};

    // Places a mark as a small box about one point. In these tests kind 8 is a plus, 9 a minus, 1
    // a radical, 2 a radical cation and 0 a lone pair. Start and end coincide, so a test that
    // needs a line sets them itself.
    TestSymbol* Symbol(int kind, double x, double y)
    {
        auto* symbol = dynamic_cast<TestSymbol*>(page.MakeZVSymbol(ZVXSymbolType(kind), -1));
        symbol->SetPos({x, y, 0});
        symbol->bounds = {y - 5, x - 5, y + 5, x + 5};
        symbol->start = symbol->end = {x, y, 0};
        return symbol;
    }
    // A free caption, not tied to an atom as a label is; its rectangle is given as top, left,
    // bottom, right.
    TestText* Caption(const std::string& text, double x, double y)
    {
        TestText* caption = Make<TestText>(page);
        caption->text = text;
        caption->position = {x, y, 0};
        caption->bounds = {y - 10, x - 10, y + 10, x + 10};
        return caption;
    }
    TestText& LabelAt(ZVAtom* atom, const std::string& text)
    {
        TestText& label = Label(atom, text);
        label.SetLabelAtom(atom);
        const Point at = atom->GetPos();
        // The box begins at the atom and is one character width per letter, so a mark's position
        // along it picks out a character.
        label.bounds = {at.y - 100, at.x, at.y + 100, at.x + text.size() * label.charWidth};
        return label;
    }
    // Builds a new object at each call, so marks must be placed first, and a changed preference
    // shows up at the next call.
    SelectionChargeEffects Effects() { return SelectionChargeEffects(page.AllObjects()); }
};

TEST_F(ChargeEffectsTest, ChargeSymbolsActOnTheNearestAtomAndItsNearestLabelCharacter)
{
    ZVAtom* nitrogen = AtomAt(0, 0);
    LabelAt(nitrogen, "NH3");
    ZVAtom* oxygen = AtomAt(2000, 0);
    LabelAt(oxygen, "O");
    Bond(nitrogen, AtomAt(-600, 0));
    // 340 is beyond the reach of 300 from the atom's own position, so it is the label that brings
    // this mark within reach.
    TestSymbol* plus = Symbol(8, 340, 0);  // just right of the "3"
    // hypot(150, 80) = 170 units from the oxygen, well within reach.
    TestSymbol* minus = Symbol(9, 2150, -80);
    TestSymbol* free = Symbol(8, 5000, 5000);

    const SelectionChargeEffects effects = Effects();
    EXPECT_EQ(effects.GetObjectCharge(nitrogen), 1);  // ammonium
    EXPECT_EQ(effects.GetObjectCharge(oxygen), -1);  // alkoxide
    EXPECT_EQ(effects.GetObjectCharge(nitrogen->GetLabel()), 1);  // the label answers for its atom
    EXPECT_EQ(effects.GetAssignedObject(plus), nitrogen);
    EXPECT_EQ(effects.GetAssignedObject(minus), oxygen);
    EXPECT_EQ(effects.GetAssignedObject(free), nullptr);
    ASSERT_EQ(effects.GetChargeRecords(plus).size(), 1u);
    // Characters count from 0, so 2 is the "3" of "NH3".
    EXPECT_EQ(effects.GetChargeRecords(plus)[0].character, 2);
    EXPECT_EQ(effects.GetChargeRecords(minus)[0].character, 0);
    EXPECT_TRUE(effects.GetChargeRecords(free).empty());
    // The mark far from both atoms is not counted.
    EXPECT_EQ(effects.CountChargeObjects(), 2);
    EXPECT_EQ(effects.GetObjectRadical(nitrogen), 0);
}

TEST_F(ChargeEffectsTest, RadicalsCountTheirElectrons)
{
    ZVAtom* doublet = AtomAt(0, 0);
    ZVAtom* singlet = AtomAt(3000, 0);
    ZVAtom* cation = AtomAt(6000, 0);
    Symbol(1, 100, 0);
    Symbol(1, 3100, 0);
    Symbol(1, 2900, 0);
    TestSymbol* radicalCation = Symbol(2, 6100, 0);

    const SelectionChargeEffects effects = Effects();
    // The value is a spin state, not a count of electrons: one dot gives 2 (doublet), two dots
    // give 1 (singlet), and 0 means no radical. The bonds and the sum below count electrons
    // instead.
    EXPECT_EQ(effects.GetObjectRadical(doublet), 2);
    EXPECT_EQ(effects.GetBondsFromRadical(doublet), 1);
    EXPECT_EQ(effects.GetObjectRadical(singlet), 1);
    EXPECT_EQ(effects.GetBondsFromRadical(singlet), 2);
    EXPECT_DOUBLE_EQ(effects.GetRadicalSum(singlet), 2);
    // A radical cation is both.
    EXPECT_EQ(effects.GetObjectCharge(cation), 1);
    EXPECT_EQ(effects.GetObjectRadical(cation), 2);
    // One mark leaves two records, one for the charge and one for the radical.
    EXPECT_EQ(effects.GetChargeRecords(radicalCation).size(), 2u);
}

TEST_F(ChargeEffectsTest, ALonePairIsADiradicalOnABareVertexOnly)
{
    ZVAtom* bare = AtomAt(0, 0);
    ZVAtom* labelled = AtomAt(3000, 0);
    LabelAt(labelled, "O");
    for (const double x : {0.0, 3000.0}) {
        TestSymbol* pair = Symbol(0, x + 150, 0);
        pair->start = {x + 150, -20, 0};
        pair->end = {x + 150, 20, 0};
    }
    EXPECT_DOUBLE_EQ(Effects().GetRadicalSum(bare), 2);
    // The pair's two electrons read as a singlet, just as two separate dots would.
    EXPECT_EQ(Effects().GetObjectRadical(bare), 1);
    EXPECT_DOUBLE_EQ(Effects().GetRadicalSum(labelled), 0);
    EXPECT_EQ(Effects().CountChargeObjects(), 2);  // the labelled atom's pair is still its own

    // With the preference set, even the bare vertex gets no radical from its pair.
    services.preferences->SetPrefBool("disableLonePairDiradicals", true);
    EXPECT_DOUBLE_EQ(Effects().GetRadicalSum(bare), 0);
}

TEST_F(ChargeEffectsTest, OneCharacterCaptionsAreCharges)
{
    ZVAtom* first = AtomAt(0, 0);
    ZVAtom* second = AtomAt(3000, 0);
    ZVAtom* third = AtomAt(6000, 0);
    TestText* plus = Caption("+", 150, 0);
    Caption("\xD0", 3150, 0);  // the en dash of the caption encoding
    // Within reach of the third atom, but two characters long, so it adds no charge.
    TestText* two = Caption("+-", 6150, 0);

    const SelectionChargeEffects effects = Effects();
    EXPECT_EQ(effects.GetObjectCharge(first), 1);
    EXPECT_EQ(effects.GetObjectCharge(second), -1);
    EXPECT_EQ(effects.GetObjectCharge(third), 0);
    EXPECT_TRUE(effects.IsChargeText(plus));
    EXPECT_FALSE(effects.IsChargeText(two));
}

TEST_F(ChargeEffectsTest, DativeBondsChargeTheirEnds)
{
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(600, 0);
    ZVAtom* c = AtomAt(1200, 0);
    // Type 12 gives its first atom +1 and its second -1; type 13 does the reverse.
    Bond(a, b, 1, 12);
    Bond(c, b, 1, 13);
    EXPECT_EQ(GetAtomDativeCharges(*a), 1);
    // The -1 comes from the bond with a, the +1 from the bond with c.
    EXPECT_EQ(GetAtomDativeCharges(*b), -1 + 1);
    EXPECT_EQ(GetAtomDativeCharges(*c), -1);
    Bond(b, AtomAt(600, 600), 2, 12);  // a double bond is never dative
    EXPECT_EQ(GetAtomDativeCharges(*b), 0);
}

TEST_F(ChargeEffectsTest, AromaticBondsCountOneAndAHalfAsTheElementAllows)
{
    struct Case {
        // Carbon takes the one and a half rounded down: 2 * 1.5 = 3, and 3 * 1.5 = 4.5 gives 4.
        // Nitrogen stops at 3 for three bonds, while sulfur's two and oxygen's single bond count
        // one each.
        int element;
        int aromatic;
        int sbo;
    } const cases[] = {{6, 2, 3}, {6, 3, 4}, {7, 2, 3}, {7, 3, 3}, {16, 2, 2}, {8, 1, 1}};
    for (const Case& c : cases) {
        ZVAtom* centre = AtomAt(0, 0);
        // The set outlives a case, so it is emptied first. The bonds are drawn as single; being in
        // this set is what makes them aromatic.
        services.selections->aromaticBonds.clear();
        for (int i = 0; i < c.aromatic; ++i)
            services.selections->aromaticBonds.insert(Bond(centre, AtomAt(600 * (i + 1), 600), 1));
        // A fresh selection asks the selection slot for its aromatic bonds again.
        const ZvSetSelection selection(&page, ZVObjectSet<ZVObject*>{}, false);
        EXPECT_EQ(SBO(*centre, selection, c.element), c.sbo)
            << "element " << c.element << " with " << c.aromatic << " aromatic bonds";
    }
}

TEST_F(ChargeEffectsTest, ValencesUsedAndLeftReadTheCharges)
{
    qk::qkPeriodicTable elements;
    elements.LoadDefault();
    qk::qkPeriodicTable* const previous = qk::qkPeriodicTable::SetPTable(elements);
    // A shared pointer runs its deleter even on null, so the earlier table returns on every way
    // out of the test. Being declared after the local table, it is destroyed first, before that
    // table goes.
    const std::shared_ptr<void> restore(nullptr, [previous](void*) { qk::qkPeriodicTable::SetPTable(*previous); });

    // Ethene as drawn: each carbon uses two valences and has two hydrogens left.
    ZVAtom* c1 = AtomAt(0, 0);
    ZVAtom* c2 = AtomAt(600, 0);
    Bond(c1, c2, 2);
    EXPECT_EQ(UsedValences(*c1, page.AllObjects(), 6), 2);
    EXPECT_EQ(UnusedValences(*c1, page.AllObjects(), 6), 2);

    // Methylamine, then methylammonium and a methyl radical.
    ZVAtom* n = AtomAt(3000, 0);
    Bond(n, AtomAt(3600, 0));
    ZVAtom* radical = AtomAt(6000, 0);
    // Three for nitrogen less the one bond drawn.
    EXPECT_EQ(UnusedValences(*n, page.AllObjects(), 7), 2);
    Symbol(8, 3000, 150);
    Symbol(1, 6000, 150);
    // The selection keeps the charge effects it worked out for the calls above; without this the
    // two new marks would go unseen.
    page.AllObjects().InvalidateChargeEffects();
    // The positive charge raises nitrogen to four valences, less one bond.
    EXPECT_EQ(UnusedValences(*n, page.AllObjects(), 7), 3);
    // No bond is drawn here: the unpaired electron itself uses one of carbon's four valences.
    EXPECT_EQ(UsedValences(*radical, page.AllObjects(), 6), 1);
    EXPECT_EQ(UnusedValences(*radical, page.AllObjects(), 6), 3);
}

}  // namespace
