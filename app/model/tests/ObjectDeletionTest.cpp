// Deleting: erasing and clearing, the atoms a bond leaves, fragments cut in two, arrows that go
// with their bond, and undoing a deletion.

#include "ChemistryTestKit.h"

#include "ObjectDeletion.h"
#include "ZVChemicalProperty.h"
#include "ZVGraphic.h"
#include "ZVGroupLikeThing.h"
#include "ZVPictDesc.h"

#include <gtest/gtest.h>

using namespace testbed;

namespace {

// The page's object list and each atom's bond list are separate records of the same bond, so a
// deletion has to change both. The two helpers let a test check each record by itself.
struct ObjectDeletionTest : ChemistryTest {
    // The tests' property displays live on their stacks; the page must not release them.
    ~ObjectDeletionTest() override { page.ChemicalProperties().clear(); }
    bool OnPage(const ZVObject* object) const { return page.IsOnPage(object); }
    static bool Holds(const ZVAtom* atom, const ZVBond* bond)
    {
        // Pointers are compared without looking into the bond, so the check also works for a bond
        // that has been deleted and taken off the page.
        const std::vector<ZVBond*>& bonds = atom->GetBonds();
        return std::find(bonds.begin(), bonds.end(), bond) != bonds.end();
    }
};

TEST_F(ObjectDeletionTest, ClearingOneLabelledBondedAtomRemovesOnlyItsLabel)
{
    ZVAtom* c = AtomAt(0, 0);
    ZVAtom* o = AtomAt(100, 0);
    Bond(c, o);
    Scripted(o, "OH", Element(8, "O", 1));
    // Marking the atom's type as coming from its label lets the end of the test see it fall back
    // to kAtomPlain once the label is gone.
    o->StoreAtomType(kAtomLabelAuto);
    ZvSetSelection one(&page, ZVObjectSet<ZVObject*>{o}, false);
    // With a single labelled, bonded atom selected, clearing works in two stages: this call strips
    // the label and stops there. The atom and its bond to c must remain, so a failure here would
    // break the chain at the first clear.
    one.Clear(true);
    EXPECT_TRUE(OnPage(o));
    EXPECT_EQ(o->GetLabel(), nullptr);
    EXPECT_EQ(o->GetAtomType(), kAtomPlain);
    EXPECT_EQ(o->GetBonds().size(), 1u);
}

TEST_F(ObjectDeletionTest, ABondWithoutItsAtomsTakesTheAtomsThatCannotStandAlone)
{
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(100, 0);
    ZVBond* bond = Bond(a, b);
    // Just b may stand without bonds. One deletion therefore shows both outcomes: a goes with its
    // last bond, b stays with an empty bond list.
    b->SurvivesWithNoBonds(true);
    ZvSetSelection one(&page, ZVObjectSet<ZVObject*>{bond}, false);
    one.Clear(true);
    EXPECT_FALSE(OnPage(bond));
    EXPECT_FALSE(OnPage(a));
    EXPECT_TRUE(OnPage(b));
    EXPECT_TRUE(b->GetBonds().empty());
}

TEST_F(ObjectDeletionTest, ClearingAnAtomWithItsBondsLeavesTheNeighbours)
{
    ZVAtom* left = AtomAt(0, 0);
    ZVAtom* middle = AtomAt(100, 0);
    ZVAtom* right = AtomAt(200, 0);
    ZVBond* b1 = Bond(left, middle);
    ZVBond* b2 = Bond(middle, right);
    // The two outer bonds give left and right something to hold on to after b1 and b2 go. Without
    // them both would lose their last bond and be removed for that reason, as atom a is in the
    // test above.
    Bond(left, AtomAt(0, 100));
    Bond(right, AtomAt(200, 100));
    ZvSetSelection held(&page, ZVObjectSet<ZVObject*>{middle, b1, b2}, false);
    // The document keeps pointers to a hot-key object and a hit object. Both are aimed here at
    // things about to be cleared, so that the checks below prove Clear lets go of them; the hit's
    // sub-index must fall from 0 to -1 as well.
    document.SetHotKeyObject(b1);
    document.SetObjectHit(middle, 0);
    held.Clear(true);
    EXPECT_EQ(document.GetHotKeyObject(), nullptr);
    EXPECT_EQ(document.GetObjectHit(), nullptr);
    EXPECT_EQ(document.GetObjectHitSubIndex(), -1);
    EXPECT_FALSE(OnPage(middle));
    EXPECT_TRUE(OnPage(left));
    EXPECT_TRUE(OnPage(right));
    // Left started with two bonds and lost b1, so the one that remains is its outer bond.
    EXPECT_EQ(left->GetBonds().size(), 1u);
    EXPECT_EQ(document.UndoLabel(), kUndoLabelDelete);
    EXPECT_TRUE(page.IsTimeToCheckForErrors());
}

TEST_F(ObjectDeletionTest, TheEraserTakesOneOrderAtATime)
{
    // The stepwise results below are expected with this tool current, so it is set before the
    // first deletion.
    services.tools->currentTool = 5;
    struct Case {
        std::int8_t order;
        std::int8_t type;
        std::int8_t newOrder;
        // A negative value means the resulting type is not compared. The triple bond uses it: its
        // order drops from 3 to 2, and the new double bond's type is left open.
        std::int8_t newType;
    };
    // A new double bond's display is its own (the automatic side is stored as it validates).
    for (const Case c : {Case{3, 1, 2, -1}, Case{2, 0x10, 1, 6}, Case{2, 0, 1, 1}}) {
        ZVBond* bond = Bond(AtomAt(0, 0), AtomAt(100, 0), c.order, c.type);
        DoDelete(bond, false, true);
        ASSERT_TRUE(OnPage(bond));
        EXPECT_EQ(bond->GetOrder(), c.newOrder);
        if (c.newType >= 0) {
            EXPECT_EQ(bond->GetType(), c.newType) << int(c.order) << " " << int(c.type);
        }
    }
    // A single bond has no lower order to fall to, so the same call that reduced the others takes
    // this one off the page.
    ZVBond* single = Bond(AtomAt(0, 0), AtomAt(100, 0));
    DoDelete(single, false, true);
    EXPECT_FALSE(OnPage(single));
}

TEST_F(ObjectDeletionTest, CuttingAFragmentMovesTheSmallerPartIntoANewFragment)
{
    ZVFragment* fragment = page.MakeZVFragment(-1);
    std::vector<ZVAtom*> chain;
    for (int i = 0; i < 5; ++i)
        chain.push_back(AtomAt(100.0 * i, 0, fragment));
    std::vector<ZVBond*> bonds;
    for (int i = 0; i < 4; ++i) {
        bonds.push_back(Bond(chain[static_cast<std::size_t>(i)], chain[static_cast<std::size_t>(i + 1)]));
        // The bonds are placed in the fragment explicitly, so finding bonds[0] in another group
        // afterwards means that the cut moved it.
        bonds.back()->SetGroup(fragment);
    }
    // Set before the cut so that the new fragment has a value to take over from the old one.
    fragment->SetSequenceType(kZVXSeqType_Peptide3);
    // bonds[1] joins atoms 1 and 2, so the cut leaves parts of two and three atoms. The two-atom
    // part (atoms 0 and 1 with bonds[0]) moves to a new fragment, and atoms 2 to 4 keep the
    // original.
    DoDelBond(bonds[1], true);
    ZVGroupLikeThing* part = chain[0]->GetOwnGroup();
    ASSERT_NE(part, nullptr);
    EXPECT_NE(part, fragment);
    EXPECT_EQ(chain[1]->GetOwnGroup(), part);
    EXPECT_EQ(bonds[0]->GetOwnGroup(), part);
    EXPECT_EQ(part->GetSequenceType(), kZVXSeqType_Peptide3);
    for (std::size_t i : {2u, 3u, 4u})
        EXPECT_EQ(chain[i]->GetOwnGroup(), fragment);
}

TEST_F(ObjectDeletionTest, DeletingTwiceDoesNothingAndUndoPutsTheBondBack)
{
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(100, 0);
    // Both atoms may stand alone, so the deletion concerns the bond by itself and the undo has no
    // atoms to bring back.
    a->SurvivesWithNoBonds(true);
    b->SurvivesWithNoBonds(true);
    ZVBond* bond = Bond(a, b);
    // Building the molecule may have recorded steps of its own. They are dropped so that the undo
    // below replays nothing but the deletion.
    document.undoSteps.clear();
    bond->Delete();
    // The count after the first deletion is the baseline. Deleting again, directly or through
    // DoDelete, must add no step, or one undo would try to restore the bond twice.
    const std::size_t steps = document.undoSteps.size();
    bond->Delete();
    DoDelete(bond, true, true);
    EXPECT_EQ(document.undoSteps.size(), steps);
    EXPECT_FALSE(Holds(a, bond));

    document.PerformUndoSteps();
    EXPECT_TRUE(OnPage(bond));
    EXPECT_FALSE(bond->IsDeleted());
    EXPECT_TRUE(Holds(a, bond));
    EXPECT_TRUE(Holds(b, bond));
}

TEST_F(ObjectDeletionTest, AFormulaTextStaysWithTheNearerPartOfACutMolecule)
{
    // Four atoms in a row at the height with their three bonds.
    const auto row = [this](double y, std::vector<ZVAtom*>& atoms, std::vector<ZVBond*>& bonds) {
        for (int i = 0; i < 4; ++i)
            atoms.push_back(AtomAt(600.0 * i, y));
        for (std::size_t i = 0; i < 3; ++i)
            bonds.push_back(Bond(atoms[i], atoms[i + 1]));
    };
    // a-b-c-d cut between b and c; the text lies beside c-d.
    std::vector<ZVAtom*> chain;
    std::vector<ZVBond*> bonds;
    row(0, chain, bonds);
    // The atom that carries the text is far away and not in the formula's basis, so it has no part
    // in the cut.
    TestText& text = Label(AtomAt(5000, 5000), "C4H10");
    // The text lies 600 from chain[3] at (1800, 0), but about 1342 from chain[1] at (600, 0), the
    // closest atom of the other part. The c-d part therefore keeps the existing display.
    text.position = ZVObject::Point(1800, 600, 0);
    TestChemicalProperty formula;
    formula.display = &text;
    formula.types = {3, 5};
    formula.basis = {chain[0], chain[1], chain[2], chain[3], bonds[0], bonds[1], bonds[2]};
    page.ChemicalProperties().push_back(&formula);

    DoDelBond(bonds[1], true);
    EXPECT_EQ(std::set<ZVObject*>(formula.basis.begin(), formula.basis.end()),
              (std::set<ZVObject*>{chain[2], chain[3], bonds[2]}));
    // The formula shows two property types, and the part that lost it gets one new display for
    // each, in the same order. Both rest on a, b and their bond, and each has been updated once.
    ASSERT_EQ(services.analysis->addedDisplays.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const TestChemicalProperty& made = *services.analysis->addedDisplays[i];
        EXPECT_EQ(made.types, std::vector<ZVXChemicalPropertyType>{formula.types[i]});
        EXPECT_EQ(std::set<ZVObject*>(made.basis.begin(), made.basis.end()),
                  (std::set<ZVObject*>{chain[0], chain[1], bonds[0]}));
        EXPECT_EQ(made.propertyUpdates, 1);
    }

    // A molecule deleted whole takes its display.
    DoDelBond(bonds[2], true);
    EXPECT_TRUE(formula.deleted);

    // A part with a display of its own gets none.
    std::vector<ZVAtom*> more;
    std::vector<ZVBond*> moreBonds;
    row(3000, more, moreBonds);
    TestChemicalProperty whole;
    whole.display = &text;
    whole.types = {3};
    whole.basis = {more[0], more[1], more[2], more[3], moreBonds[0], moreBonds[1], moreBonds[2]};
    TestChemicalProperty own;
    // One atom of the a-b part is enough for that part to count as having a display of its own.
    own.basis = {more[0]};
    page.ChemicalProperties().push_back(&whole);
    page.ChemicalProperties().push_back(&own);
    DoDelBond(moreBonds[1], true);
    EXPECT_EQ(whole.basis.size(), 3u);
    // Still the two displays made by the first cut: this cut reduced the basis of whole from seven
    // objects to three and added nothing.
    EXPECT_EQ(services.analysis->addedDisplays.size(), 2u);
}

TEST_F(ObjectDeletionTest, ClearingAStructureTakesTheDisplayItsWholeBasisLeavesBehind)
{
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(600, 0);
    ZVBond* ab = Bond(a, b);
    ZVObject* caption = page.MakeZVRectangle(-1);
    ZVObject* other = page.MakeZVRectangle(-1);
    TestChemicalProperty formula;
    formula.parent = caption;
    formula.basis = {a, b, ab};
    TestChemicalProperty partly;
    partly.parent = other;
    // This basis holds one atom outside the selection, so part of it outlives the clearing and its
    // rectangle must stay. The basis of formula is covered completely, so its rectangle goes.
    partly.basis = {a, b, ab, AtomAt(0, 600)};
    page.ChemicalProperties().push_back(&formula);
    page.ChemicalProperties().push_back(&partly);
    ZvSetSelection held(&page, ZVObjectSet<ZVObject*>{a, b, ab}, false);
    held.Clear(true);
    EXPECT_FALSE(OnPage(ab));
    EXPECT_FALSE(OnPage(caption));
    EXPECT_TRUE(OnPage(other));
}

TEST_F(ObjectDeletionTest, PicturesAndGroupsComeBackWholeLassoedUnderTheLasso)
{
    auto* picture = new ZVPictDesc(&page);
    // A picture is registered twice, in the page's list of pictures and as a page object.
    page.PictLikeThings().push_back(picture);
    page.AddObject(picture, -1);
    ZVGroupLikeThing* group = page.MakeZVGroup(-1);
    document.undoSteps.clear();

    picture->Delete();
    // The repeated call must leave the single recorded step as it is.
    picture->Delete();
    EXPECT_TRUE(picture->IsDeleted());
    EXPECT_FALSE(OnPage(picture));
    ASSERT_EQ(document.undoSteps.size(), 1u);
    EXPECT_EQ(document.undoSteps[0]->GetLabel(), kUndoLabelDelete);

    // What the group's own deletion does with the step.
    group->UndoByObject(std::make_unique<UndoDeleteGroupLikeThing>(group));
    group->SetDeleted(true);
    page.RemoveObject(group);
    EXPECT_EQ(document.undoSteps.back()->GetLabel(), kUndoLabelDeleteGroup);

    // With 6 current the restored objects come back lassoed, with 3 they do not; the rest of the
    // outcome is the same in both rounds.
    for (const std::int32_t tool : {6, 3}) {
        services.tools->currentTool = tool;
        // Emptied each round so that a count of 1 below belongs to this undo and not to the one
        // before.
        document.NewObjects().clear();
        document.PerformUndoSteps();
        // The element type is spelled out because picture and group have different pointer types,
        // from which a plain braced list could not deduce one.
        for (ZVObject* object : std::initializer_list<ZVObject*>{picture, group}) {
            EXPECT_FALSE(object->IsDeleted());
            EXPECT_TRUE(OnPage(object));
            EXPECT_EQ(object->IsAnythingLassoed(), tool == 6);
            EXPECT_EQ(document.NewObjects().count(object), 1u);
        }
        // Each put back recorded the step that deletes it again; delete both for the next round.
        EXPECT_EQ(document.undoSteps.size(), 2u);
        document.undoSteps.clear();
        if (tool == 6) {
            picture->Delete();
            group->UndoByObject(std::make_unique<UndoDeleteGroupLikeThing>(group));
            group->SetDeleted(true);
            page.RemoveObject(group);
        }
    }
}

TEST_F(ObjectDeletionTest, ABondTakesTheArrowsPushingFromOrToItNotThoseOfItsAtoms)
{
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(100, 0);
    // The atoms must outlive the bond. Otherwise the arrow to a would lose its target too, and the
    // test could not tell the two cases apart.
    a->SurvivesWithNoBonds(true);
    b->SurvivesWithNoBonds(true);
    ZVBond* bond = Bond(a, b);
    auto* fromBond = static_cast<TestArrow*>(page.MakeZVArrow(-1));
    // Arrows name their ends by object ID, not by pointer.
    fromBond->source = bond->GetID();
    auto* toBond = static_cast<TestArrow*>(page.MakeZVArrow(-1));
    toBond->target = bond->GetID();
    auto* toAtom = static_cast<TestArrow*>(page.MakeZVArrow(-1));
    toAtom->target = a->GetID();
    bond->Delete();
    EXPECT_TRUE(fromBond->IsDeleted());
    EXPECT_TRUE(toBond->IsDeleted());
    EXPECT_FALSE(toAtom->IsDeleted());
}

TEST_F(ObjectDeletionTest, ResidueTerminiLabels)
{
    // Existing objects keep the setting they had: each nitrogen is made after it.
    auto nitrogen = [this](int termini) {
        document.SetDrawSetting(kZVXProp_AminoAcidTermini, ZVVariant(termini));
        ZVAtom* n = AtomAt(0, 0);
        Scripted(n, "N", Element(7, "N"));
        return n;
    };
    std::string label;
    std::string alias;
    GetLabelAndAliasForResidue(nitrogen(0), label, alias);
    EXPECT_EQ(label, "H");
    EXPECT_EQ(alias, "NH2");
    GetLabelAndAliasForResidue(nitrogen(1), label, alias);
    EXPECT_EQ(label, "H");
    EXPECT_EQ(alias, "");
    // This atom is no nitrogen. The strings still hold the previous results, so the empty label
    // shows that the call overwrites the old "H".
    GetLabelAndAliasForResidue(AtomAt(100, 0), label, alias);
    EXPECT_EQ(label, "");
}

TEST_F(ObjectDeletionTest, ANewTerminusGoesOneBondFurtherAtAFreeLengthWithTheResiduesSettings)
{
    ZVAtom* residue = AtomAt(600, 0);
    Bond(AtomAt(0, 0), residue);
    // An own setting on the residue keeps the comparison of settings at the end from being one of
    // two empty maps.
    residue->SetDrawSetting(kZVXProp_LineWidth, ZVVariant(3.0));
    ZVAtom* nitrogen = AtomAt(-600, 0);
    Scripted(nitrogen, "N", Element(7, "N"));

    ZVAtom* terminus = ReplaceTermini(residue, nitrogen);
    ASSERT_NE(terminus, nullptr);
    // The neighbour lies at 0 and the residue at 600, so the terminus continues the same line by
    // the same distance: 600 + 600 = 1200.
    EXPECT_EQ(terminus->GetPos().x, 1200);
    EXPECT_EQ(terminus->GetPos().y, 0);
    ASSERT_EQ(services.tools->droppedBonds.size(), 1u);
    EXPECT_EQ(services.tools->droppedBonds[0].begin, residue);
    EXPECT_FALSE(services.tools->droppedBonds[0].fixedLength);
    // The bond was dropped with fixed length off, yet the tool's setting reads true afterwards, so
    // the switch lasts no longer than the drop.
    EXPECT_TRUE(services.tools->fixedLength);
    EXPECT_EQ(terminus->GetOwnDrawSettings(), residue->GetOwnDrawSettings());

    // A residue without bonds, or without an expanded residue and no neighbour, gets none.
    EXPECT_EQ(ReplaceTermini(AtomAt(0, 600), nitrogen), nullptr);
    EXPECT_EQ(ReplaceTermini(residue, nullptr), nullptr);
}

}  // namespace
