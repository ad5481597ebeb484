/*
 * Checks the atom query and stereo commands by number, through the menu's own paths for running a
 * command and asking its status. Each test starts with a new fixture, puts lassoed atoms on its
 * page, and then compares query fields, undo labels or menu marks. In the marks, 0 is unchecked, 1
 * is a dash for atoms that differ, and 2 is a check.
 */
#include "ContextTestKit.h"

#include <gtest/gtest.h>

namespace {

using namespace contextkit;
using testbed::Make;
using testbed::TestAtom;

class AtomQuery : public ::testing::Test {
protected:
    // Lassoing makes the atom part of the selection the commands work on. Atoms from earlier calls
    // stay lassoed, so two calls give a selection of two.
    TestAtom* Lassoed()
    {
        auto* atom = Make<TestAtom>(f.page);
        atom->SetLassoed(true);
        return atom;
    }
    Fixture f;
};

TEST_F(AtomQuery, OnlyAtomsWithAnotherValueChangeAndRecordUndo)
{
    TestAtom* a = Lassoed();
    TestAtom* b = Lassoed();
    // This atom already has the value command 805 sets, so the single undo label expected below
    // must come from the other atom.
    a->QueryFieldsForEdit().ringBondCount = 4;
    f.document.undoSteps.clear();  // the steps that made the atoms
    RunCommand(f.page, 805);  // spiro or higher
    EXPECT_EQ(b->GetQueryFields().ringBondCount, 4);
    EXPECT_EQ(f.document.UndoLabels(), std::vector<std::int32_t>{kUndoLabelAtomType});
    f.document.PerformUndoSteps();
    // After undo the changed atom is back at its initial -1, while the one that had 4 beforehand
    // still has it.
    EXPECT_EQ(b->GetQueryFields().ringBondCount, -1);
    EXPECT_EQ(a->GetQueryFields().ringBondCount, 4);
}

TEST_F(AtomQuery, SubstituentMarksShowADashWhereTheAtomsDiffer)
{
    Lassoed()->QueryFieldsForEdit().substituentKind = 2;  // up to 2
    Lassoed()->QueryFieldsForEdit().substituentKind = 3;  // exactly 2
    // With both counts at 2 the atoms differ in kind alone. Item 760 matches the first and 765 the
    // second, so each shows a dash, and the other items match neither.
    for (auto* atom : f.page.LassoedOnly().RefreshCachedAtoms())
        atom->QueryFieldsForEdit().substituentCount = 2;
    for (CommandNumber item = 752; item <= 767; ++item) {
        SCOPED_TRACE(item);
        EXPECT_EQ(StatusOf(f.document, item).enable, kEnabled);
        EXPECT_EQ(StatusOf(f.document, item).selection, item == 760 || item == 765 ? 1 : 0);
    }
}

TEST_F(AtomQuery, ChecksFollowEachPropertysOwnNumbering)
{
    // One atom with untouched fields: the marks expected here are those of the initial values.
    TestAtom* atom = Lassoed();
    const struct {
        CommandNumber item;
        SelectionStatus mark;
    } cases[] = {
        {752, 2},  // no substituent query
        {800, 2},  // ring bonds -1: any
        {785, 2},  // implicit hydrogens allowed
        {784, 0}, {881, 2},  // abnormal valence not allowed
        {880, 0}, {816, 2}, {864, 2}, {890, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StatusOf(f.document, c.item).selection, c.mark) << c.item;
    atom->QueryFieldsForEdit().substituentKind = 1;
    // No item stands for this count, so none may be checked, including 752, which was checked
    // while there was no substituent query.
    atom->QueryFieldsForEdit().substituentCount = 5;  // beyond the items
    for (CommandNumber item = 752; item <= 767; ++item)
        EXPECT_EQ(StatusOf(f.document, item).selection, 0) << item;
}

TEST_F(AtomQuery, AnOrGroupTakesTheSmallestFreeNumber)
{
    // These atoms are not lassoed but still occupy groups 1 and 3. The smallest free number is
    // therefore 2, and both lassoed atoms must share it instead of getting one each.
    for (int group : {1, 3}) {
        auto* other = Make<TestAtom>(f.page);
        other->QueryFieldsForEdit().enhancedStereoType = 3;
        other->QueryFieldsForEdit().enhancedStereoGroup = static_cast<std::int16_t>(group);
    }
    TestAtom* a = Lassoed();
    TestAtom* b = Lassoed();
    RunCommand(f.page, 1187);
    for (TestAtom* atom : {a, b}) {
        EXPECT_EQ(atom->GetQueryFields().enhancedStereoType, 3);
        EXPECT_EQ(atom->GetQueryFields().enhancedStereoGroup, 2);
    }
}

TEST_F(AtomQuery, MarkingCheckedAbsoluteClearsAndClearAllNeedsAMark)
{
    TestAtom* a = Lassoed();
    EXPECT_EQ(StatusOf(f.document, 1185).enable, kDisabled);
    a->QueryFieldsForEdit().enhancedStereoType = 2;
    EXPECT_EQ(StatusOf(f.document, 1185).enable, kEnabled);
    EXPECT_EQ(StatusOf(f.document, 1186).selection, 2);
    // The mark is set, so the first run clears the type to 0; the second finds it unset and sets
    // it to 2 again.
    RunCommand(f.page, 1186);
    EXPECT_EQ(a->GetQueryFields().enhancedStereoType, 0);
    RunCommand(f.page, 1186);
    EXPECT_EQ(a->GetQueryFields().enhancedStereoType, 2);
}

TEST_F(AtomQuery, StereoSwitchShowsADashThenTurnsEveryAtomOnThenOff)
{
    TestAtom* a = Lassoed();
    TestAtom* b = Lassoed();
    // One on and one off gives the dash. The first run must turn both on, not swap them; the
    // second finds both on and turns both off.
    a->SetDrawSetting(kZVXProp_ShowAtomStereo, ZVVariant(true));
    b->SetDrawSetting(kZVXProp_ShowAtomStereo, ZVVariant(false));
    EXPECT_EQ(StatusOf(f.document, 429).selection, 1);
    RunCommand(f.page, 429);
    EXPECT_TRUE(a->GetDrawSetting(kZVXProp_ShowAtomStereo).AsBool());
    EXPECT_TRUE(b->GetDrawSetting(kZVXProp_ShowAtomStereo).AsBool());
    RunCommand(f.page, 429);
    EXPECT_FALSE(a->GetDrawSetting(kZVXProp_ShowAtomStereo).AsBool());
    EXPECT_FALSE(b->GetDrawSetting(kZVXProp_ShowAtomStereo).AsBool());
}

TEST_F(AtomQuery, EditingALabelIsOfferedForAnUnlabelledAtom)
{
    Lassoed();
    // A labelled atom's label is edited through "editSelectedText" (with real labels in
    // CaptionCommands).
    EXPECT_EQ(StatusOf(f.document, 416).enable, kEnabled);
}

}  // namespace
