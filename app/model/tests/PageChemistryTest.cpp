// The page's idle work on changed structures: which object goes first, the budget of a call, the
// neighbours told, and the analysis errors it keeps.

#include "AppModelTestBed.h"

#include "MoleculeAnalyzer.h"

#include <gtest/gtest.h>

using namespace testbed;

namespace {

// Structures by object (an object alone unless given), with the order they were asked for.
class StructureTools : public TestTools {
public:
    // Stands in for the search that finds a whole structure from one member. The log shows which
    // objects the page chose and in what order; members taken along with a chosen object do not
    // appear in it.
    std::vector<ZVObject*> StructureSetContaining(ZVObject& object) override
    {
        asked.push_back(&object);
        const auto found = structures.find(&object);
        return found != structures.end() ? found->second : std::vector<ZVObject*>{&object};
    }
    std::map<const ZVObject*, std::vector<ZVObject*>> structures;
    std::vector<ZVObject*> asked;
};

class RecordingArrows : public ZvArrowService {
public:
    void OnChemistryChange(ZVArrow& arrow, ZVObject* object) override { told.emplace_back(&arrow, object); }
    std::vector<std::pair<ZVArrow*, ZVObject*>> told;
};

// Keeps a copy of the set from each call, so a test can check both the number of passes and what
// each one covered.
class RecordingCIP : public TestAnalysis {
public:
    void CalculateCIPStereochemistry(const ZVObjectSet<ZVObject*>& objects) override { sets.push_back(objects); }
    std::vector<ZVObjectSet<ZVObject*>> sets;
};

class RecordingGrids : public TestReactions {
public:
    void OnGridChemistryChange(ZVStoichiometryGrid& grid, ZVObject* object) override
    {
        told.emplace_back(&grid, object);
    }
    std::vector<std::pair<ZVStoichiometryGrid*, ZVObject*>> told;
};

// The hover updates serve as the sign that error marks were redrawn.
class RecordingView : public TestView {
public:
    void UpdateObjectHit(Document&, ZVObject*, bool, bool) override { ++hoverUpdates; }
    void NotifyDataChangedWhenIdle(Document&) override { ++dataNotifications; }
    int hoverUpdates = 0;
    int dataNotifications = 0;
};

class CancellingUndo : public TestSelections {
public:
    void CancelSavedUndo(Document&) override { ++cancellations; }
    int cancellations = 0;
};

// Builds a page whose services are replaced by recorders. The slots follow TestServices, so they
// override its defaults, and the document comes last, so it sees the recorders from the start and
// is destroyed while they are still installed.
struct PageChemistryTest : ::testing::Test {
    PageChemistryTest()
    {
        // Without this preference the page leaves its error list alone, and most tests below could
        // not see the check run.
        services.preferences->values["showChemicalWarnings"] = ZVVariant(true);
        // Visible without a window of its own.
        document.SetResponsibilityForDrawingEnvironment(false);
    }

    // Plants the errors of the all-objects analyzer as though its checks had found them.
    void PlantErrors(std::vector<AnalysisError> errors)
    {
        // The fields can be set through a const reference because they are mutable. The flag marks
        // the check as done, so the planted list stands in for a computed one.
        const MoleculeAnalyzer& analyzer = page.AllObjects().GetAnalyzer();
        analyzer.graphicErrorsChecked = true;
        analyzer.errors = std::move(errors);
    }

    TestServices services;
    std::shared_ptr<StructureTools> tools = std::make_shared<StructureTools>();
    std::shared_ptr<RecordingArrows> arrows = std::make_shared<RecordingArrows>();
    std::shared_ptr<RecordingCIP> cip = std::make_shared<RecordingCIP>();
    std::shared_ptr<RecordingGrids> grids = std::make_shared<RecordingGrids>();
    std::shared_ptr<RecordingView> view = std::make_shared<RecordingView>();
    ScopedService<ZvToolService> toolSlot{ZvServices::Tools(), tools};
    ScopedService<ZvArrowService> arrowSlot{ZvServices::Arrows(), arrows};
    ScopedService<ZvAnalysisService> analysisSlot{ZvServices::Analysis(), cip};
    ScopedService<ZvReactionService> reactionSlot{ZvServices::Reactions(), grids};
    ScopedService<ZvViewService> viewSlot{ZvServices::View(), view};
    std::shared_ptr<CancellingUndo> undo = std::make_shared<CancellingUndo>();
    ScopedService<ZvSelectionService> undoSlot{ZvServices::Selection(), undo};
    TestDocument document;
    Page& page = document.NewPage();
};

TEST_F(PageChemistryTest, AnAtomGoesFirstThenTheLowestIndex)
{
    auto* caption = Make<TestText>(page);  // index 1
    Make<TestObject>(page);
    auto* bond = Make<TestBond>(page);  // index 3
    Make<TestObject>(page);
    auto* atom = Make<TestAtom>(page);  // index 5
    ASSERT_EQ(caption->GetIndex(), 1);
    ASSERT_EQ(bond->GetIndex(), 3);
    ASSERT_EQ(atom->GetIndex(), 5);
    // By index the order would be 1, 3, 5. The atom's precedence makes it 5, 1, 3, whatever order
    // the set itself keeps.
    page.ChangedChemistry() = {caption, bond, atom};
    page.ProcessSomeChangedChemistry();
    EXPECT_EQ(tools->asked, (std::vector<ZVObject*>{atom, caption, bond}));
    EXPECT_TRUE(page.ChangedChemistry().empty());
}

TEST_F(PageChemistryTest, ACallStopsOnceTwoHundredObjectsAreDone)
{
    std::vector<std::vector<ZVObject*>> structures(3);
    for (auto& structure : structures)
        for (int i = 0; i < 150; ++i)
            structure.push_back(Make<TestObject>(page));
    // A second loop is needed because the map stores copies: mapping members while a structure was
    // still being filled would store partial lists.
    for (const auto& structure : structures)
        for (ZVObject* member : structure) {
            tools->structures[member] = structure;
            page.ChangedChemistry().insert(member);
        }

    page.ProcessSomeChangedChemistry();
    // After the first structure 150 objects are done, which is under 200, so a second follows.
    // That makes 300 and ends the call with the third untouched. The budget is checked between
    // structures and does not split one.
    EXPECT_EQ(tools->asked.size(), 2u);
    EXPECT_EQ(page.ChangedChemistry().size(), 150u);
    EXPECT_FALSE(page.IsTimeToCheckForErrors());
    EXPECT_EQ(view->hoverUpdates, 0);
    // Marks shown from before: the check waited for the whole set.
    const AnalysisError stale(structures[0][0], 5, "Unusual valence");
    // Planted between the two calls, so that the check after the last structure has something to
    // replace.
    page.AnalysisErrors() = {stale};

    page.ProcessSomeChangedChemistry();
    EXPECT_EQ(tools->asked.size(), 3u);
    EXPECT_TRUE(page.ChangedChemistry().empty());
    // The check ran (clearing the flag), found other errors and redrew them.
    EXPECT_FALSE(page.IsTimeToCheckForErrors());
    EXPECT_TRUE(page.GetAnalysisErrors().empty());
    EXPECT_EQ(view->hoverUpdates, 1);
}

TEST_F(PageChemistryTest, APassTellsArrowsAtomsCIPPropertiesAndGrids)
{
    auto* arrow = Make<TestArrow>(page);
    ZVStoichiometryGrid* grid = page.MakeZVStoichiometryGrid(-1);
    // The page's list holds only a pointer to this local object, which dies before the page does.
    // The list is therefore emptied right after the pass, ahead of any assertion that could leave
    // the test early.
    TestChemicalProperty property;
    page.ChemicalProperties().push_back(&property);
    auto* atom = Make<TestAtom>(page);
    auto* bond = Make<TestBond>(page);
    // Only the atom is mapped to the pair. It is chosen first and takes the bond with it, so the
    // bond gets no pass of its own.
    tools->structures[atom] = {atom, bond};
    page.ChangedChemistry() = {atom, bond};
    // Making the objects may already have sent notices, and only those of the pass are to be
    // counted.
    arrows->told.clear();
    grids->told.clear();

    page.ProcessSomeChangedChemistry();
    page.ChemicalProperties().clear();

    EXPECT_EQ(arrows->told.size(), 2u);  // once per member of the changed set
    EXPECT_EQ(arrows->told.front().first, arrow);
    ASSERT_EQ(cip->sets.size(), 1u);
    EXPECT_EQ(cip->sets[0], (ZVObjectSet<ZVObject*>{atom, bond}));
    EXPECT_EQ(property.propertyUpdates, 1);
    // Unlike the arrow, which hears of both members, the grid is told once per structure, with the
    // chosen object.
    ASSERT_EQ(grids->told.size(), 1u);
    EXPECT_EQ(grids->told[0], std::make_pair(grid, static_cast<ZVObject*>(atom)));
    EXPECT_TRUE(page.ChangedChemistry().empty());
}

TEST_F(PageChemistryTest, AStructureSetWithoutTheChosenObjectStillUsesItUp)
{
    auto* object = Make<TestObject>(page);
    tools->structures[object] = {};
    page.ChangedChemistry() = {object};
    // The chosen object must leave the set even when its structure comes back empty, or this call,
    // which runs until the set is empty, would not end.
    page.ProcessAllChangedChemistry();
    EXPECT_TRUE(page.ChangedChemistry().empty());
    EXPECT_EQ(tools->asked.size(), 1u);
}

TEST_F(PageChemistryTest, ANullEntryIsDropped)
{
    page.ChangedChemistry() = {nullptr};
    page.ProcessSomeChangedChemistry();
    EXPECT_TRUE(page.ChangedChemistry().empty());
    // The structure search takes a reference, so a null entry has to be dropped before it is
    // asked.
    EXPECT_TRUE(tools->asked.empty());
}

TEST_F(PageChemistryTest, StaleErrorsGoWhenTheLastObjectWasDeleted)
{
    auto* object = Make<TestObject>(page);
    page.AnalysisErrors() = {AnalysisError(object, 5, "Unusual valence")};
    // Delete takes the object off the page but does not free it. The test still holds it and frees
    // it at the end, once the error list no longer refers to it.
    object->Delete();
    ASSERT_TRUE(page.GetObjects().empty());
    // With the check not due, the stale errors can go only because the page has no objects left.
    page.SetTimeToCheckForErrors(false);

    page.ProcessSomeChangedChemistry();
    EXPECT_TRUE(page.GetAnalysisErrors().empty());
    EXPECT_EQ(view->hoverUpdates, 1);
    delete object;
}

TEST_F(PageChemistryTest, WithWarningsOffTheErrorListNeverChanges)
{
    services.preferences->values["showChemicalWarnings"] = ZVVariant(false);
    auto* object = Make<TestObject>(page);
    const std::vector<AnalysisError> shown = {AnalysisError(object, 5, "Unusual valence")};
    // The page keeps even an error it would otherwise replace, since this object has no such fault
    // planted in the analyzer.
    page.AnalysisErrors() = shown;
    page.ChangedChemistry() = {object};
    page.ProcessAllChangedChemistry();
    EXPECT_EQ(page.GetAnalysisErrors(), shown);
    // The check stays due for when the warnings come on.
    EXPECT_TRUE(page.IsTimeToCheckForErrors());
    EXPECT_EQ(view->hoverUpdates, 0);
}

TEST_F(PageChemistryTest, NothingToDoDoesNothing)
{
    page.ProcessAllChangedChemistry();
    page.ProcessSomeChangedChemistry();
    EXPECT_TRUE(tools->asked.empty());
    // An idle call must not start a CIP calculation, not even one for an empty set.
    EXPECT_TRUE(cip->sets.empty());
    EXPECT_EQ(view->hoverUpdates, 0);
}

TEST_F(PageChemistryTest, UnchangedErrorsAreNotRedrawnUnlessTheCheckWasDueOnEntry)
{
    auto* object = Make<TestObject>(page);
    page.ChangedChemistry() = {object};
    page.ProcessSomeChangedChemistry();  // the set ran empty: the check became due and ran
    EXPECT_EQ(view->hoverUpdates, 0);
    // The error list is empty before and after both calls. Only the flag set ahead of the second
    // one forces the redraw.
    page.SetTimeToCheckForErrors(true);
    page.ProcessSomeChangedChemistry();
    EXPECT_EQ(view->hoverUpdates, 1);
}

TEST_F(PageChemistryTest, KindTwoAboutATextCountsOnlyOnABondedAtomsLabel)
{
    auto* caption = Make<TestText>(page);
    auto* label = Make<TestText>(page);
    auto* atom = Make<TestAtom>(page);
    auto* other = Make<TestAtom>(page);
    // Without this bond the label's atom would stand alone, and the label's error would be dropped
    // like the caption's.
    Connect(page, *atom, *other);
    label->labelAtom = atom;
    // Built directly and not through Make, so it knows the page but is not among its objects.
    TestObject offPage(&page);
    PlantErrors({AnalysisError(caption, 2, "Unrecognized text"), AnalysisError(label, 2, "Unrecognized text"),
                 AnalysisError(caption, 7, "Unbalanced parentheses"), AnalysisError(&offPage, 5, "Unusual valence")});

    // Of the four planted errors two remain. Kind 2 on the caption goes because it labels no atom,
    // and the last one goes because its object is not on the page. Kind 7 on the same caption
    // stays, as the label rule concerns kind 2 only.
    page.UpdateAnalysisErrors();
    EXPECT_EQ(page.GetAnalysisErrors(),
              (std::vector<AnalysisError>{AnalysisError(label, 2, "Unrecognized text"),
                                          AnalysisError(caption, 7, "Unbalanced parentheses")}));
}

TEST_F(PageChemistryTest, AnAtomMadeInAdvanceAndNotUsedLeavesWithItsUndoRecord)
{
    auto* unused = Make<TestAtom>(page);
    page.ChangedChemistry().insert(unused);
    document.NewObjects() = {unused};
    page.CleanUpUnusedAtom(true, unused);
    EXPECT_FALSE(page.IsOnPage(unused));
    EXPECT_TRUE(page.ChangedChemistry().empty());
    EXPECT_TRUE(document.NewObjects().empty());
    EXPECT_EQ(undo->cancellations, 1);
    // The clean-up removes the atom from the page and both lists but leaves the memory to the
    // caller.
    delete unused;

    // A bonded atom stays; the record goes only when there is nothing to undo.
    auto* used = Make<TestAtom>(page);
    Connect(page, *used, *Make<TestAtom>(page));
    // With label 210 the record is kept and the count stays at 1. With label 200 it is cancelled
    // although the atom itself stays.
    document.SetUndoLabel(210);
    page.CleanUpUnusedAtom(true, used);
    EXPECT_TRUE(page.IsOnPage(used));
    EXPECT_EQ(undo->cancellations, 1);
    document.SetUndoLabel(200);
    page.CleanUpUnusedAtom(true, used);
    EXPECT_EQ(undo->cancellations, 2);
}

}  // namespace
