// Making, repeating and aligning atom labels, the attachment characters of their bonds and the
// point a label is anchored at.

#include "AtomTestKit.h"

#include <cmath>
#include <numbers>

using namespace testbed;

namespace {

struct LabelMakingTest : AtomPageTest {
    TestText* LabelOf(const ZVAtom* atom) { return dynamic_cast<TestText*>(atom->GetLabel()); }
    // An atom with bonds to neighbours in the given directions (degrees), 100 units away.
    ZVAtom* AtomWithBondsAt(std::initializer_list<double> degrees)
    {
        ZVAtom* atom = AtomAt(0, 0);
        for (const double d : degrees) {
            const double a = d * std::numbers::pi / 180;
            Bond(atom, AtomAt(100 * std::cos(a), 100 * std::sin(a)));
        }
        return atom;
    }
};

TEST_F(LabelMakingTest, SetLabelMakesANewLabelInPlaceOfAnEmptyOne)
{
    ZVAtom* atom = AtomAt(0, 0);
    atom->SetLabel("OH");
    TestText* first = LabelOf(atom);
    EXPECT_EQ(first->text, "OH");
    atom->SetLabel("NH2");
    EXPECT_EQ(LabelOf(atom), first);  // a label with text is reused
    first->text.clear();
    atom->SetLabel("Cl");
    EXPECT_NE(LabelOf(atom), first);
    EXPECT_EQ(LabelOf(atom)->text, "Cl");
    EXPECT_EQ(services.labels->labelsMade, 2);
}

TEST_F(LabelMakingTest, RepeatingWithoutAnotherLabelledAtomOnlyBeeps)
{
    ZVAtom* atom = AtomAt(0, 0);
    atom->RepeatLabel();  // no last labelled atom
    page.SetLastLabelledAtom(atom);
    atom->RepeatLabel();  // the atom itself
    ZVAtom* plain = AtomAt(100, 0);
    page.SetLastLabelledAtom(plain);
    atom->RepeatLabel();  // a plain last atom
    EXPECT_EQ(services.platform->beeps, 3);
    EXPECT_EQ(atom->GetLabel(), nullptr);

    ZVAtom* source = AtomAt(200, 0);
    source->SetLabel("OMe");
    source->StoreAtomType(kAtomLabelRight);
    page.SetLastLabelledAtom(source);
    ZVAtom* other = AtomAt(300, 0);
    ZVBond* bond = Bond(atom, other);
    bond->SetBeginAttachment(7);
    atom->RepeatLabel();
    EXPECT_EQ(services.platform->beeps, 3);
    EXPECT_EQ(LabelOf(atom)->text, "OMe");
    EXPECT_EQ(atom->GetAtomType(), kAtomLabelRight);
    EXPECT_EQ(bond->AttachmentAt(atom), 2);  // moved onto the last character
}

// A residue's first bond attaches at the first character, its second at the last and the others
// in the middle; other atoms only keep their bonds within the label.
TEST_F(LabelMakingTest, BondAttachmentsFollowTheLabelLength)
{
    struct Case {
        bool residue;
        int length;
        std::vector<int> before;
        std::vector<int> after;
    };
    const Case cases[] = {
        {true, 3, {-1, -1, -1}, {0, 2, 1}},
        {true, 5, {-1, -1, -1, -1}, {0, 4, 2, 2}},
        {true, 1, {0, 2}, {-1, -1}},
        {false, 3, {-1, 2, 3, 6}, {-1, 2, 2, 2}},
    };
    for (const Case& c : cases) {
        ZVAtom* atom = AtomAt(0, 0);
        std::vector<ZVBond*> bonds;
        for (const int at : c.before) {
            bonds.push_back(Bond(atom, AtomAt(100, 0)));
            bonds.back()->SetBeginAttachment(static_cast<std::int8_t>(at));
        }
        if (c.residue) {
            atom->SetLabel("Ala");
            atom->StoreExternalConnectionType(kConnectionPeptide);
        }
        atom->CheckBondAttachments(c.length);
        std::vector<int> after;
        for (const ZVBond* bond : bonds)
            after.push_back(bond->AttachmentAt(atom));
        EXPECT_EQ(after, c.after) << c.length;
    }
}

TEST_F(LabelMakingTest, AOneBondLabelReadsAwayFromItsNeighbour)
{
    for (const auto& [dx, expected] :
         {std::pair{10.0, kAtomLabelLeft}, std::pair{10.5, kAtomLabelRight}, std::pair{-50.0, kAtomLabelLeft}}) {
        ZVAtom* atom = AtomAt(0, 0);
        Bond(atom, AtomAt(dx, 30));
        TestText& label = Label(atom, "OH");
        EXPECT_EQ(atom->SetupPositionForLabel(&label), expected) << dx;
        EXPECT_EQ(label.justification, expected);  // no bond attaches at a particular character
    }
    // A rotated label measures in its own frame: a quarter turn makes the neighbour below.
    ZVAtom* atom = AtomAt(0, 0);
    Bond(atom, AtomAt(0, 50));
    TestText& label = Label(atom, "OH");
    label.rotation = 90;
    EXPECT_EQ(atom->SetupPositionForLabel(&label), kAtomLabelRight);
}

TEST_F(LabelMakingTest, AnIsolatedHydrideFormulaReadsFromTheRight)
{
    CaptionStyleElement formula;
    formula.face = 96;
    const CaptionStyleElement plain;
    struct Case {
        const char* text;
        CaptionStyleElement run;
        std::int32_t expected;
    };
    for (const Case& c : {Case{"ClH", formula, kAtomLabelRight}, Case{"SH2", formula, kAtomLabelRight},
                          Case{"HCl", formula, kAtomLabelLeft}, Case{"ClH", plain, kAtomLabelLeft}}) {
        ZVAtom* atom = AtomAt(0, 0);
        TestText& label = Label(atom, c.text);
        label.styles = {c.run};
        EXPECT_EQ(atom->SetupPositionForLabel(&label), c.expected) << c.text;
    }
}

// With two bonds, an element (bare or charged) reads from the left whatever the directions,
// unless a two-letter label sits in a gap under 1.1 pi: then it is centred.
TEST_F(LabelMakingTest, ElementLabelsWithSeveralBondsReadFromTheLeft)
{
    struct Case {
        const char* text;
        std::initializer_list<double> bonds;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"Na+", {0, 180}, kAtomLabelLeft},
        {"Na+", {150, 210}, kAtomLabelLeft},
        {"Br", {150, 210}, kAtomLabelLeft},  // a wide gap on the right
        {"Br", {0, 180}, kAtomLabelCentered},  // both gaps are pi
        {"Na+", {0, 120, 240}, kAtomLabelLeft},
        // Other labels follow the widest gap: the text runs into it.
        {"OMe", {150, 210}, kAtomLabelLeft},
        {"OMe", {-30, 30}, kAtomLabelRight},
        {"OMe", {60, 120}, kAtomLabelAbove},  // y grows downward: the gap is on top
        {"OMe", {-60, -120}, kAtomLabelBelow},
    };
    for (const Case& c : cases) {
        ZVAtom* atom = AtomWithBondsAt(c.bonds);
        TestText& label = Label(atom, c.text);
        EXPECT_EQ(atom->SetupPositionForLabel(&label), c.expected) << c.text << " " << *c.bonds.begin();
    }
}

TEST_F(LabelMakingTest, ABondAtACharacterKeepsTheChosenAlignment)
{
    ZVAtom* atom = AtomAt(0, 0);
    Bond(atom, AtomAt(100, 0))->SetBeginAttachment(2);
    TestText& label = Label(atom, "OMe");
    label.justification = kAtomLabelAbove;
    EXPECT_EQ(atom->SetupPositionForLabel(&label), kAtomLabelAbove);
    label.justification = kAtomLabelAuto;
    EXPECT_EQ(atom->SetupPositionForLabel(&label), kAtomLabelRight);
    EXPECT_EQ(label.justification, kAtomLabelRight);

    ZVAtom* residue = AtomAt(0, 0);
    residue->SetLabel("Ala");
    residue->StoreExternalConnectionType(kConnectionPeptide);
    EXPECT_EQ(residue->SetupPositionForLabel(LabelOf(residue)), kAtomLabelCentered);
}

// A lone double bond that is drawn to one side moves the label sideways towards its middle:
// by max(5 x line width, 2 x bond spacing) / 4.
TEST_F(LabelMakingTest, TheLabelOfALoneDoubleBondSitsTowardsItsMiddle)
{
    ZVAtom* atom = AtomAt(0, 0);
    ZVAtom* carbon = AtomAt(100, 0);
    ZVBond* bond = Bond(atom, carbon, 2);
    Bond(carbon, AtomAt(150, 87));
    const double w = std::max(5 * bond->GetPropLineWid(), 2 * bond->GetPropBondSpacing()) / 4;
    ASSERT_GT(w, 0);
    const ZVObject::Point p = atom->GetLabelPoint();
    EXPECT_NEAR(p.x, 0, 1e-9);
    EXPECT_NEAR(std::abs(p.y), w, 1e-9);
    // Towards the side the second line is drawn on: the side of the carbon's other bond.
    EXPECT_GT(p.y, 0);

    ZVAtom* single = AtomAt(0, 0);
    Bond(single, AtomAt(100, 0));
    ZVAtom* twoBonds = AtomWithBondsAt({0, 120});
    for (const ZVAtom* a : {single, twoBonds}) {
        EXPECT_EQ(a->GetLabelPoint().x, a->GetPos().x);
        EXPECT_EQ(a->GetLabelPoint().y, a->GetPos().y);
    }
}

}  // namespace
