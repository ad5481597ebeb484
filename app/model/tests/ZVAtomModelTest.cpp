// Atoms and bonds made by the page's factories, atom types and their undo steps, and the atom's
// small setters.

#include "AtomTestKit.h"

#include "ZVAtomUndo.h"

using namespace testbed;

namespace {

using AtomFactoryTest = AtomPageTest;

// Three ways to ask for an impossible bond (the same atom twice, no end, no begin) each return
// null and leave no trace: no bond on the page or on the atom, no new id and no undo step.
TEST_F(AtomFactoryTest, ABondNeedsTwoDifferentAtomsAndChangesNothingOtherwise)
{
    ZVAtom* a = AtomAt(0, 0);
    // Both baselines are taken after the atom is made, so the comparison below measures nothing
    // but the three refused calls.
    const auto ids = page.GetIDMap().size();
    const auto steps = document.undoSteps.size();
    EXPECT_EQ(Bond(a, a), nullptr);
    EXPECT_EQ(Bond(a, nullptr), nullptr);
    EXPECT_EQ(Bond(nullptr, a), nullptr);
    EXPECT_TRUE(page.Bonds().empty());
    EXPECT_TRUE(a->GetBonds().empty());
    EXPECT_EQ(page.GetIDMap().size(), ids);
    EXPECT_EQ(document.undoSteps.size(), steps);
}

TEST_F(AtomFactoryTest, AnAtomGetsItsOwnFragmentOrJoinsTheGivenOne)
{
    ZVAtom* loose = AtomAt(0, 0);
    TestFragment* own = FragmentOf(loose);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->members.count(loose));
    EXPECT_EQ(loose->GetPos().x, 0);

    // The test lassoes only the fragment, and does so before the atom is made in it; the atom must
    // still report itself as lassoed.
    ZVFragment* lassoed = page.MakeZVFragment(-1);
    lassoed->SetLassoed(true);
    ZVAtom* joined = AtomAt(5, 7, lassoed);
    EXPECT_EQ(joined->GetOwnGroup(), lassoed);
    EXPECT_TRUE(joined->IsAnythingLassoed());
    EXPECT_EQ(joined->GetPos().y, 7);

    // A group that is no fragment does not take atoms: a new fragment does.
    ZVGroup* group = page.MakeZVGroup(-1);
    ZVAtom* other = AtomAt(1, 1, group);
    EXPECT_NE(other->GetOwnGroup(), group);
    EXPECT_TRUE(other->GetOwnGroup()->IsFragment());
}

TEST_F(AtomFactoryTest, NewAtomsAndBondsAwaitTheChemistryPassButGroupsDoNot)
{
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(600, 0);
    ZVBond* bond = Bond(a, b);
    ZVGroup* group = page.MakeZVGroup(-1);
    const auto& changed = page.ChangedChemistry();
    EXPECT_TRUE(changed.count(a) && changed.count(b) && changed.count(bond));
    EXPECT_FALSE(changed.count(group));
    // Compared as vectors, so the page has to list its atoms in the order they were made, not
    // merely hold them.
    EXPECT_EQ(page.Atoms(), (std::vector<ZVAtom*>{a, b}));
    EXPECT_EQ(page.Bonds(), std::vector<ZVBond*>{bond});
}

TEST_F(AtomFactoryTest, ABondJoinsItsAtomsInOrderAndMergesTheirFragments)
{
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(600, 0);
    // The label has to be on the atom before the bond is made, because an end without a label
    // loses its attachment character. In "OH" the requested character 1 is the H, the last valid
    // index.
    Label(b, "OH");
    ZVBond* bond = Bond(a, b, 2, 9, 3, 1);
    EXPECT_EQ(bond->GetAtom1(), a);
    EXPECT_EQ(bond->GetAtom2(), b);
    EXPECT_EQ(bond->GetOrder(), 2);
    EXPECT_EQ(bond->GetType(), 9);
    // The unlabelled begin keeps no attachment character, the labelled end keeps the asked one.
    EXPECT_EQ(bond->GetBeginAttachment(), -1);
    EXPECT_EQ(bond->GetEndAttachment(), 1);
    EXPECT_EQ(a->GetBonds(), std::vector<ZVBond*>{bond});
    EXPECT_EQ(b->GetBonds(), std::vector<ZVBond*>{bond});
    EXPECT_EQ(a->GetOwnGroup(), b->GetOwnGroup());
    EXPECT_EQ(bond->GetOwnGroup(), a->GetOwnGroup());
    // Filed for the bond index after the crossing check.
    EXPECT_EQ(services.tools->crossChecked, std::vector<ZVBond*>{bond});
    EXPECT_TRUE(page.BondsAwaitingIndex().count(bond));
}

TEST_F(AtomFactoryTest, DeferredCrossChecksLeaveTheBondIndexAlone)
{
    // Set before the bonds are made. No crossing check may then run, yet both bonds must still be
    // waiting for the index, so the filing cannot depend on the check.
    services.tools->deferCrossCheck = true;
    ZVBond* first = Bond(AtomAt(0, 0), AtomAt(600, 0));
    ZVBond* second = Bond(AtomAt(0, 600), AtomAt(600, 600));
    EXPECT_TRUE(services.tools->crossChecked.empty());
    EXPECT_EQ(page.BondsAwaitingIndex(), (ZVObjectSet<ZVBond*>{first, second}));
}

TEST_F(AtomFactoryTest, AFailedConstructionLeavesThePageAsItWas)
{
    // The factory throws while the fragment is being made. The exception must reach the caller,
    // and neither the group list nor the object list may keep an entry for the half-made object.
    services.factories->failNext = true;
    EXPECT_THROW(page.MakeZVFragment(-1), std::runtime_error);
    EXPECT_TRUE(page.Groups().empty());
    EXPECT_TRUE(page.GetObjects().empty());
}

using AtomTypeTest = AtomPageTest;

// For an alignment the type alone decides whether there is anything to do, so 8 over 8 records no
// step. For type 16 the second argument carries the connection kind: 16 over 16 can still change
// the kind, here to 2, and must not be cut short.
TEST_F(AtomTypeTest, TheSameAlignmentReturnsAtOnceButConnectionRequestsAlwaysRun)
{
    ZVAtom* atom = AtomAt(0, 0);
    atom->SetType(8, 0);
    EXPECT_EQ(atom->GetAtomType(), 8);
    document.undoSteps.clear();
    atom->SetType(8, 0);
    EXPECT_TRUE(document.undoSteps.empty());

    atom->SetType(16, 0);
    document.undoSteps.clear();
    atom->SetType(16, 2);
    EXPECT_EQ(atom->GetExternalConnectionType(), 2);
    EXPECT_FALSE(document.undoSteps.empty());
}

TEST_F(AtomTypeTest, ConnectionRequestCodesMapToKinds)
{
    struct Case {
        std::int32_t request;
        std::int32_t kind;
    };
    // The kind is the request code minus 115, so 116 gives 1 and 125 gives 10. The atom itself
    // ends as type 16, and the 77 passed as second argument is ignored because the code already
    // names the kind.
    for (const Case c : {Case{116, 1}, Case{117, 2}, Case{118, 3}, Case{119, 4}, Case{120, 5}, Case{125, 10}}) {
        ZVAtom* atom = AtomAt(0, 0);
        atom->SetType(c.request, 77);
        EXPECT_EQ(atom->GetAtomType(), 16) << c.request;
        EXPECT_EQ(atom->GetExternalConnectionType(), c.kind) << c.request;
    }
}

TEST_F(AtomTypeTest, AnAttachmentKindIsRefusedOnAnAtomWithSeveralBondsButTheQueryIsReset)
{
    ZVAtom* centre = AtomAt(0, 0);
    for (int i = 0; i < 3; ++i)
        Bond(centre, AtomAt(600 * (i - 1), 600));
    // Kinds 3 and 6 are accepted in spite of the three bonds; it is kind 1, requested further
    // down, that is refused. The kind then stays at 6 while the query fields are still cleared.
    centre->SetType(16, 3);
    EXPECT_EQ(centre->GetAtomType(), 16);
    EXPECT_EQ(centre->GetExternalConnectionType(), 3);
    centre->SetType(16, 6);
    EXPECT_EQ(centre->GetExternalConnectionType(), 6);

    // Emptied here so that the undo below takes back just the refused request; the earlier steps
    // would otherwise carry the kind back past 6.
    document.undoSteps.clear();
    centre->QueryFieldsForEdit().ringBondCount = 2;
    centre->QueryFieldsForEdit().translation = 1;
    ASSERT_TRUE(centre->UsesProperties());
    centre->SetType(16, 1);
    EXPECT_EQ(centre->GetExternalConnectionType(), 6);
    EXPECT_FALSE(centre->UsesProperties());
    // The query fields come back with undo, and the type step does not reset them again.
    document.PerformUndoSteps();
    EXPECT_EQ(centre->GetQueryFields().ringBondCount, 2);
    EXPECT_EQ(centre->GetExternalConnectionType(), 6);
}

TEST_F(AtomTypeTest, BecomingPlainDropsTheLabelAndTheBondsAttachmentCharacters)
{
    ZVAtom* atom = AtomAt(0, 0);
    ZVAtom* other = AtomAt(600, 0);
    TestText& label = Label(atom, "CH3");
    // A labelled new atom still has type 1, and asking for the type an atom already has returns at
    // once. Storing 7 first gives the later SetType(1, 0) a real change to make.
    atom->StoreAtomType(7);
    ZVBond* bond = Bond(atom, other, 1, 1, 2, -1);
    ASSERT_EQ(bond->GetBeginAttachment(), 2);
    document.undoSteps.clear();
    atom->SetType(1, 0);
    EXPECT_EQ(atom->GetAtomType(), 1);
    EXPECT_EQ(atom->GetLabel(), nullptr);
    // Deletion sets a flag and leaves the object readable, which is why the reference can still be
    // used here, up to the delete that ends the test.
    EXPECT_TRUE(label.IsDeleted());
    EXPECT_EQ(bond->GetBeginAttachment(), -1);
    EXPECT_EQ(document.UndoLabel(), 207);
    const auto labels = document.UndoLabels();
    EXPECT_EQ(labels.front(), 213);  // the type comes back first
    EXPECT_NE(std::find(labels.begin(), labels.end(), 206), labels.end());
    delete &label;  // the label's own deletion step would hold it
}

TEST_F(AtomTypeTest, KeepingTheLabelChangesOnlyTheAlignment)
{
    ZVAtom* atom = AtomAt(0, 0);
    TestText& label = Label(atom, "OH");
    document.undoSteps.clear();
    atom->SetType(9, 0);
    EXPECT_EQ(atom->GetLabel(), &label);
    // Going from type 1 to 9 keeps the very same label object and resets its lines once; nothing
    // is rebuilt.
    EXPECT_EQ(label.lineResets, 1);
    EXPECT_EQ(document.UndoLabels().back(), 213);
    document.PerformUndoSteps();
    EXPECT_EQ(atom->GetAtomType(), 1);
}

TEST_F(AtomTypeTest, LeavingAMultiCentreNodeRecordsItsValues)
{
    ZVAtom* atom = AtomAt(0, 0);
    atom->StoreAtomType(17);
    atom->SetCIPStereo(2);
    document.undoSteps.clear();
    atom->SetType(1, 0);
    // Stops the test before front() is called on an empty list.
    ASSERT_FALSE(document.undoSteps.empty());
    EXPECT_NE(dynamic_cast<UndoAtomType*>(document.undoSteps.front().get()), nullptr);
    EXPECT_EQ(document.UndoLabel(), 248);
    // Overwrites the descriptor after the step was recorded. Getting 2 back therefore proves that
    // undo writes the stored value, rather than finding it untouched.
    atom->StoreCIPStereo(0);
    document.PerformUndoSteps();
    EXPECT_EQ(atom->GetAtomType(), 17);
    EXPECT_EQ(atom->GetCIPStereo(), 2);
}

TEST(AtomTypeCodes, LabelDisplaysConvertBothWays)
{
    // Indexed by display value. Displays 1 to 6 survive the round trip, for example 4 to 13 and
    // back to 4. Displays 7 and 8 share 15 with display 0, and 15 converts back to 0, so they do
    // not.
    const std::int32_t types[] = {15, 7, 8, 9, 13, 14, 126, 15, 15};
    for (int display = 0; display <= 8; ++display) {
        EXPECT_EQ(ConvertZVXLabelDisplay(display), types[display]) << display;
        if (display >= 1 && display <= 6) {
            EXPECT_EQ(ConvertZelvaneAtomType(types[display]), display);
        }
    }
    EXPECT_EQ(ConvertZVXLabelDisplay(-1), 15);
    for (const std::int32_t type : {1, 15, 16, 17, 10})
        EXPECT_EQ(ConvertZelvaneAtomType(type), 0) << type;
}

using AtomSetterTest = AtomPageTest;

TEST_F(AtomSetterTest, TheDescriptorRedrawsOnlyWhenItsShownTextChanges)
{
    ZVAtom* atom = AtomAt(0, 0);
    // The descriptor has to be shown for this test: without visible text, the change to 2 would
    // give no reason to redraw.
    atom->SetDrawSetting(kZVXProp_ShowAtomStereo, ZVVariant(true));
    atom->StoreCIPStereo(6);
    document.modifiedRects.clear();
    atom->SetCIPStereo(1);  // one "no text" value for another
    EXPECT_EQ(atom->GetCIPStereo(), 1);
    EXPECT_TRUE(document.modifiedRects.empty());
    EXPECT_FALSE(page.ChangedChemistry().count(atom));  // perceived now

    atom->SetCIPStereo(2);
    EXPECT_FALSE(document.modifiedRects.empty());
    document.undoSteps.clear();
    atom->SetCIPStereo(2);
    EXPECT_TRUE(document.undoSteps.empty());
}

TEST_F(AtomSetterTest, AnEmptyAtomNumberHidesTheNumber)
{
    ZVAtom* atom = AtomAt(0, 0);
    atom->SetDrawSetting(kZVXProp_ShowAtomNumber, ZVVariant(true));
    atom->SetAtomNum("12");
    EXPECT_TRUE(atom->HasAtomNumber());
    // Clearing the number also switches the show setting off. The second clearing finds nothing to
    // change and must record no undo step.
    atom->SetAtomNum("");
    EXPECT_FALSE(atom->GetDrawSetting(kZVXProp_ShowAtomNumber).AsBool());
    EXPECT_FALSE(atom->HasAtomNumber());
    document.undoSteps.clear();
    atom->SetAtomNum("");
    EXPECT_TRUE(document.undoSteps.empty());
}

TEST_F(AtomSetterTest, MergingMovesTheSmallerGroupAndThisOneOnATie)
{
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(100, 0);
    // Both groups are noted before merging, since afterwards the atoms no longer tell which group
    // each began in. With one atom on each side it is a tie, so the asking atom's group gives way
    // and a ends in gb.
    ZVGroupLikeThing* ga = a->GetOwnGroup();
    ZVGroupLikeThing* gb = b->GetOwnGroup();
    a->MergeGroups(b);
    EXPECT_EQ(a->GetOwnGroup(), gb);

    ZVAtom* c = AtomAt(200, 0);
    ZVAtom* d = AtomAt(300, 0, c->GetOwnGroup());
    ZVGroupLikeThing* gc = c->GetOwnGroup();
    ASSERT_EQ(d->GetOwnGroup(), gc);
    // Two members against one: the one moves, whoever asks.
    a->MergeGroups(c);
    EXPECT_EQ(a->GetOwnGroup(), gc);
    // b never asked for a merge, but it shares a group with a, and the whole group moves.
    EXPECT_EQ(b->GetOwnGroup(), gc);
    (void)ga;
}

TEST_F(AtomSetterTest, AnAtomSurvivesWithoutBondsByLabelOrKind)
{
    services.labels->scripts["C"] = ScriptedStructure{{LabelAtomEntry{6}}, {}, 1};
    ZVAtom* plain = AtomAt(0, 0);
    EXPECT_FALSE(plain->SurvivesWithNoBonds());
    // With an argument the call sets the answer instead of computing it, so an otherwise doomed
    // plain atom now survives.
    plain->SurvivesWithNoBonds(true);
    EXPECT_TRUE(plain->SurvivesWithNoBonds());

    ZVAtom* node = AtomAt(0, 0);
    node->StoreAtomType(17);
    EXPECT_TRUE(node->SurvivesWithNoBonds());

    ZVAtom* carbon = AtomAt(0, 0);
    Label(carbon, "C");
    EXPECT_TRUE(carbon->SurvivesWithNoBonds());  // terminal carbons are not labelled by default
    carbon->SetDrawSetting(kZVXProp_ShowTerminalCarbonLabels, ZVVariant(true));
    EXPECT_FALSE(carbon->SurvivesWithNoBonds());  // its automatic label goes with it

    ZVAtom* oxygen = AtomAt(0, 0);
    Label(oxygen, "OH");
    // The same setting that dooms the carbon above leaves this atom alone, because its label is
    // not an automatic carbon label.
    oxygen->SetDrawSetting(kZVXProp_ShowTerminalCarbonLabels, ZVVariant(true));
    services.labels->scripts["OH"] = ScriptedStructure{{LabelAtomEntry{8}, LabelAtomEntry{1}}, {}, 0};
    EXPECT_TRUE(oxygen->SurvivesWithNoBonds());
}

TEST_F(AtomSetterTest, PlainCarbonNeedsOneUnchargedCarbonOfNaturalIsotope)
{
    struct Case {
        const char* text;
        ScriptedStructure parse;
        bool plain;
    };
    // The entry's fields run element, isotope, charge: {6, 13} is carbon with a set isotope and
    // {6, 0, 1} is carbon with charge 1. "OMe" fails by having two atoms, although one of them is
    // carbon.
    const Case cases[] = {
        {"C", {{LabelAtomEntry{6}}, {}, 1}, true},
        {"CH3", {{LabelAtomEntry{6}}, {}, 1}, true},
        {"N", {{LabelAtomEntry{7}}, {}, 1}, false},
        {"13C", {{LabelAtomEntry{6, 13}}, {}, 1}, false},
        {"C+", {{LabelAtomEntry{6, 0, 1}}, {}, 1}, false},
        {"OMe", {{LabelAtomEntry{8}, LabelAtomEntry{6}}, {}, 2}, false},
    };
    for (const Case& c : cases) {
        services.labels->scripts[c.text] = c.parse;
        ZVAtom* atom = AtomAt(0, 0);
        Label(atom, c.text);
        EXPECT_EQ(atom->IsPlainCarbon(), c.plain) << c.text;
    }
    // An atom without a label counts as plain carbon, with no parse involved.
    EXPECT_TRUE(AtomAt(0, 0)->IsPlainCarbon());
}

TEST_F(AtomSetterTest, ElementTestsReadTheTextThenTheParse)
{
    services.labels->scripts["CH2OH"] = ScriptedStructure{{LabelAtomEntry{6}, LabelAtomEntry{8}}, {}, 0};
    services.labels->scripts["H2O"] = ScriptedStructure{{LabelAtomEntry{1}, LabelAtomEntry{8}}, {}, 0};
    const auto labelled = [this](const char* text) {
        ZVAtom* atom = AtomAt(0, 0);
        Label(atom, text);
        return atom;
    };
    // The flag allows hydrogens beside the element: "NH2" is nitrogen with it and not without it.
    // These labels have no script here, so the text alone must settle them, whereas "H2O" starts
    // with another symbol and needs its parse.
    EXPECT_TRUE(labelled("N")->IsElement(7, false));
    EXPECT_TRUE(labelled("NH2")->IsElement(7, true));
    EXPECT_FALSE(labelled("NH2")->IsElement(7, false));
    EXPECT_TRUE(labelled("H2O")->IsElement(8, true));
    EXPECT_FALSE(labelled("H2O")->IsElement(8, false));
    EXPECT_FALSE(labelled("CH2OH")->IsElement(8, true));
    EXPECT_FALSE(labelled("Xy")->IsElement(8, true));  // no parse
    // An unlabelled atom is not element 6 here, although IsPlainCarbon accepts it; the two tests
    // are not interchangeable.
    EXPECT_FALSE(AtomAt(0, 0)->IsElement(6, true));

    EXPECT_TRUE(labelled("Cl")->LabelHasSingleElement());
    // Digits and a charge do not count as further elements, but the hydrogens of "CH3" do.
    EXPECT_TRUE(labelled("Hg2+")->LabelHasSingleElement());
    EXPECT_FALSE(labelled("CH3")->LabelHasSingleElement());
}

}  // namespace
