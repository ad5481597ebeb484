/*
 * Checks what page objects do in common: lasso state, undo recording, drawing order, grouping,
 * invalidation, drawing, error display and destruction. The objects are small test subclasses that
 * count or log the calls they receive, and the test services do the same for the view, the shell
 * and the platform. A typical test builds its objects, clears document.undoSteps, makes a change
 * and then compares undo labels, counters and state. Counters only add up, so some tests read them
 * before the change and compare the difference. The tick count, gDeferUpdate and
 * gScaleAtomLabelsAndSettings are shared by the whole process and must be put back after use.
 */
#include "AppModelTestBed.h"

#include "ZVObjectUndo.h"
#include "compatTicks.h"

#include <gtest/gtest.h>

using namespace testbed;

namespace {

// The services are declared before the document, so they exist when it is built and are destroyed
// after it. The page belongs to the document, and an object made on it needs no delete unless a
// test takes it off the page.
struct ObjectTest : ::testing::Test {
    // Lasso times come from the tick count, so it is pinned to 1000 to make them predictable. The
    // destructor's nullopt ends the pinning, so that later tests do not inherit it.
    ObjectTest() { compat::SetTickCountForTesting(1000); }
    ~ObjectTest() override { compat::SetTickCountForTesting(std::nullopt); }

    TestServices services;
    TestDocument document;
    Page& page = document.NewPage();
};

// ---- lasso ----

TEST_F(ObjectTest, LassoingKeepsOrStampsTheTime)
{
    auto* object = Make<TestObject>(page);
    // Without this flag, lassoing a sub-index would lasso the whole object.
    object->subselectable = true;
    // Asking for the lassoed objects now builds the empty selection. The check near the end then
    // shows that lassoing drops it, as an outdated selection would not contain the object.
    EXPECT_TRUE(Lassoed(page).GetObjects().empty());
    object->SetLassoed(true);
    EXPECT_TRUE(object->GetSelectedSet().IsAll());
    EXPECT_EQ(object->GetLassoTime(), 1000u);
    const int menus = services.shell->menuInvalidations;

    compat::SetTickCountForTesting(2000);
    object->SetLassoed(true);  // already lassoed as a whole: nothing changes
    EXPECT_EQ(object->GetLassoTime(), 1000u);
    EXPECT_EQ(services.shell->menuInvalidations, menus);

    object->SetLassoed(false);
    object->SetLassoed(SubIndex(3), true);
    EXPECT_EQ(object->GetLassoTime(), 2000u);  // nothing was lassoed: a new time
    compat::SetTickCountForTesting(3000);
    // Something is lassoed already, so the second number joins the set and the time stays 2000
    // although the clock reads 3000.
    object->SetLassoed(SubIndex(4), true);
    EXPECT_EQ(object->GetLassoTime(), 2000u);
    EXPECT_EQ(object->GetSelectedSet().Numbers(), (std::set<int>{3, 4}));
    object->SetLassoed(true);  // the sub-selection becomes the whole, stamped anew
    EXPECT_TRUE(object->GetSelectedSet().IsAll());
    EXPECT_FALSE(object->GetSelectedSet().HasNumbers());
    EXPECT_EQ(object->GetLassoTime(), 3000u);
    EXPECT_EQ(Lassoed(page).GetObjects().count(object), 1u);  // the lassoed selection was dropped
    EXPECT_GT(LassoedStyle(page).invalidations, 0);
}

TEST_F(ObjectTest, ALassoedSubObjectStopsWholeObjectOperations)
{
    auto* object = Make<TestObject>(page);
    object->subselectable = true;
    // Reads the current state on each call, before any lasso and again after the whole object is
    // lassoed. CanDistort is asked only here and not in the separate checks for the sub-selection.
    const auto capable = [object] {
        return object->CanScale() && object->CanRotate() && object->CanFlip() && object->CanCopy() &&
            object->CanDistort();
    };
    EXPECT_TRUE(capable());
    object->SetLassoed(SubIndex(2), true);
    EXPECT_TRUE(object->IsSubObjectLassoed(2));
    EXPECT_EQ(object->GetNumSubselected(), 1);
    EXPECT_FALSE(object->CanScale());
    EXPECT_FALSE(object->CanRotate());
    EXPECT_FALSE(object->CanFlip());
    EXPECT_FALSE(object->CanCopy());
    // Going from one number to the whole object lifts the restriction again.
    object->SetLassoed(true);
    EXPECT_TRUE(capable());
}

TEST_F(ObjectTest, SubSelectionsAddAndRemoveNumbers)
{
    auto* object = Make<TestObject>(page);
    // AddSelected stores the number even though this object is not subselectable. SetLassoed with
    // a sub-index, at the end of the test, falls back to the whole object instead.
    object->AddSelected(5);
    EXPECT_EQ(object->GetSelectedSet().Numbers(), std::set<int>{5});
    EXPECT_FALSE(object->GetSelectedSet().IsAll());
    EXPECT_EQ(object->GetLassoTime(), 1000u);
    object->AddSelected(6);
    object->RemoveSelected(5);
    EXPECT_TRUE(object->IsAnythingLassoed());
    // Taking out the last number leaves nothing lassoed; an empty set of numbers does not turn
    // into the whole object.
    object->RemoveSelected(6);
    EXPECT_FALSE(object->IsAnythingLassoed());
    // Minus one stands for the whole object, not for a number in the set.
    object->AddSelected(-1);
    EXPECT_TRUE(object->GetSelectedSet().IsAll());
    object->ClearSelected();
    EXPECT_TRUE(object->GetSelectedSet().IsNothing());

    // Without sub-selection the whole object is lassoed.
    object->SetLassoed(SubIndex(7), true);
    EXPECT_TRUE(object->GetSelectedSet().IsAll());
}

TEST_F(ObjectTest, LassoingTellsTheGroupAndUnlassoesVisibleTags)
{
    auto* group = Make<TestGroup>(page);
    auto* object = Make<TestObject>(page);
    object->SetGroup(group);
    auto* shown = TestTag::Attach(*object, "number");
    auto* hidden = TestTag::Attach(*object, "stereo");
    // Hidden before the first lasso, so neither of the two changes reaches this tag.
    hidden->SetVisible(false);
    object->SetLassoed(true);
    object->SetLassoed(false);
    EXPECT_EQ(group->lassoNotices, (std::vector<std::pair<ZVObject*, bool>>{{object, true}, {object, false}}));
    // The visible tag is unlassoed when its object is lassoed and again when it is released, hence
    // 2.
    EXPECT_EQ(shown->unlassoings, 2);
    EXPECT_EQ(hidden->unlassoings, 0);
}

// ---- visibility, undo ----

TEST_F(ObjectTest, HidingUnlassoesAndRecordsOneStep)
{
    auto* object = Make<TestObject>(page);
    document.undoSteps.clear();
    // Lassoing adds neither an undo step nor a modified area, so the single step and single area
    // counted below both come from hiding.
    object->SetLassoed(true);
    object->SetVisible(false);
    EXPECT_FALSE(object->IsAnythingLassoed());
    EXPECT_FALSE(object->WillDraw());
    EXPECT_EQ(document.UndoLabels(), std::vector<std::int32_t>{250});
    EXPECT_EQ(document.modifiedRects.size(), 1u);
    // The object is hidden already, so the call leaves no second step.
    object->SetVisible(false);
    EXPECT_EQ(document.undoSteps.size(), 1u);

    document.PerformUndoSteps();
    EXPECT_TRUE(object->IsVisible());
    EXPECT_EQ(document.UndoLabels(), std::vector<std::int32_t>{250});  // the inverse

    // A temporary change redraws but is not undoable. The areas add up to 3: hiding, its undo and
    // this call.
    object->SetTemporarilyInvisible(true);
    EXPECT_EQ(document.undoSteps.size(), 1u);
    EXPECT_FALSE(object->WillDraw());
    EXPECT_EQ(document.modifiedRects.size(), 3u);
    // While the counter is above zero, the change adds no modified area. The decrement must
    // follow, because the counter is global.
    ++gDeferUpdate;
    object->SetTemporarilyInvisible(false);
    --gDeferUpdate;
    EXPECT_EQ(document.modifiedRects.size(), 3u);
}

TEST_F(ObjectTest, UndoStepsReachTheTopMostAncestorOnly)
{
    auto* grandparent = Make<TestObject>(page);
    auto* parent = Make<TestObject>(page);
    auto* child = Make<TestObject>(page);
    // Builds a chain of three, child to parent to grandparent. Whether the child's step is kept
    // depends on the top of the chain being on its page, not on the parent in between.
    parent->SetParent(grandparent);
    child->SetParent(parent);
    page.RemoveObject(parent);  // an ancestor off its page still passes steps on
    document.undoSteps.clear();

    child->SetVisible(false);
    EXPECT_EQ(document.UndoLabels(), std::vector<std::int32_t>{250});
    page.RemoveObject(grandparent);
    child->SetVisible(true);
    EXPECT_EQ(document.undoSteps.size(), 1u);  // the top-most one is off its page: dropped
    // Replaying lets the step through although the top-most ancestor is still off its page, which
    // raises the count from 1 to 2.
    document.SetReplayingUndo(true);
    child->SetVisible(false);
    document.SetReplayingUndo(false);
    EXPECT_EQ(document.undoSteps.size(), 2u);  // except while undo is replayed
    // Objects taken off the page are no longer deleted with it, so the test deletes these two. The
    // child is still on the page and is left to it.
    delete grandparent;
    delete parent;
}

TEST_F(ObjectTest, ObjectsWithoutAPageOrUndoRecordNothing)
{
    // Lives on the stack because no page will own it. With a null page, undo counts as disabled
    // and the setters still change the state.
    TestObject loose(nullptr);
    loose.SetVisible(false);
    loose.SetHighlighted(true);
    EXPECT_TRUE(loose.IsUndoDisabled());
    EXPECT_FALSE(loose.IsUndoing());
    loose.SetIndex(9);
    EXPECT_EQ(loose.GetIndex(), 9);

    auto* object = Make<TestObject>(page);
    document.undoSteps.clear();
    // Raises the document's disable count for as long as it lives or until EnableUndo is called.
    // It can be given an object or, as below, the document itself.
    UndoDisabler quiet(object);
    EXPECT_TRUE(object->IsUndoDisabled());
    object->SetHighlighted(true);
    EXPECT_TRUE(object->IsHighlighted());
    {
        // Disablers nest by counting: the count is 2 in this block and falls back to 1 at its end.
        UndoDisabler nested(&document);
        EXPECT_EQ(document.GetUndoDisableCount(), 2);
    }
    // The second call finds nothing left to release, so the count stops at 0 and does not go below
    // it.
    quiet.EnableUndo().EnableUndo();  // releases once
    EXPECT_EQ(document.GetUndoDisableCount(), 0);
    // This is the only highlight change on record; the one made while undo was disabled left no
    // step.
    object->SetHighlighted(false);
    EXPECT_EQ(document.UndoLabels(), std::vector<std::int32_t>{211});
}

TEST_F(ObjectTest, ParentChangesRecordAndLeaveTheChangedSet)
{
    auto* parent = Make<TestObject>(page);
    auto* child = Make<TestObject>(page);
    // Filed by hand, so that its absence afterwards can only come from gaining a parent.
    page.ChangedChemistry().insert(child);
    document.undoSteps.clear();
    child->SetParent(parent);
    EXPECT_EQ(page.ChangedChemistry().count(child), 0u);
    EXPECT_EQ(document.UndoLabels(), std::vector<std::int32_t>{213});
    // The same parent again is no change and records nothing.
    child->SetParent(parent);
    EXPECT_EQ(document.undoSteps.size(), 1u);
    document.PerformUndoSteps();
    EXPECT_EQ(child->GetParent(), nullptr);
}

// ---- drawing order ----

TEST_F(ObjectTest, BringToFrontAlwaysRaisesAnObjectOnItsPage)
{
    auto* back = Make<TestObject>(page);
    auto* front = Make<TestObject>(page);
    document.undoSteps.clear();
    // The objects start with indices 1 and 2. The front one is on top already and is still raised
    // to 3, one above the highest index, which leaves a gap at 2.
    front->BringToFront();
    EXPECT_EQ(front->GetIndex(), 3);
    EXPECT_EQ(document.UndoLabels(), std::vector<std::int32_t>{203});
    EXPECT_EQ(*page.GetObjects().rbegin(), front);

    page.RemoveObject(back);
    // Off its page the object keeps index 1 and no step is added.
    back->BringToFront();
    EXPECT_EQ(back->GetIndex(), 1);
    EXPECT_EQ(document.undoSteps.size(), 1u);

    document.PerformUndoSteps();  // back to 2, recording the inverse
    EXPECT_EQ(front->GetIndex(), 2);
    EXPECT_EQ(document.UndoLabels(), std::vector<std::int32_t>{203});
    // The removed object no longer belongs to the page, so the test has to delete it.
    delete back;
}

TEST_F(ObjectTest, SendToBackBringsEveryOtherObjectForward)
{
    auto* alone = Make<TestObject>(page);
    document.undoSteps.clear();
    // There is no other object to bring forward, so nothing is recorded and the index stays 1.
    alone->SendToBack();
    EXPECT_TRUE(document.undoSteps.empty());
    EXPECT_EQ(alone->GetIndex(), 1);

    auto* b = Make<TestObject>(page);
    auto* c = Make<TestObject>(page);
    auto* d = Make<TestObject>(page);
    document.undoSteps.clear();
    // The other three objects, alone, c and d, are each brought forward with a step of their own,
    // which makes three times 203. Their order among themselves is kept.
    b->SendToBack();
    EXPECT_EQ(document.UndoLabels(), (std::vector<std::int32_t>{203, 203, 203}));
    const std::vector<ZVObject*> order(page.GetObjects().begin(), page.GetObjects().end());
    EXPECT_EQ(order, (std::vector<ZVObject*>{b, alone, c, d}));
}

// ---- groups ----

TEST_F(ObjectTest, AnObjectThatCannotBeInAFragmentJoinsTheNearestGroup)
{
    auto* outer = Make<TestGroup>(page);
    auto* fragment = Make<TestFragment>(page);
    fragment->SetGroup(outer);
    auto* object = Make<TestObject>(page);
    // The object does not accept a fragment as its group, so the call climbs from the fragment to
    // outer and makes the object a member there.
    object->SetGroup(fragment);
    EXPECT_EQ(object->GetOwnGroup(), outer);
    EXPECT_EQ(outer->members.count(object), 1u);
    EXPECT_EQ(object->GetFragment(), nullptr);
    EXPECT_EQ(object->GetZVGroup(), outer);

    auto* atom = Make<TestAtom>(page);
    // Has to be set before SetGroup, which decides then and there whether the fragment is
    // acceptable.
    atom->canBeInFragment = true;
    atom->SetGroup(fragment);
    EXPECT_EQ(atom->GetOwnGroup(), fragment);
    EXPECT_EQ(atom->GetFragment(), fragment);
    // The lookup does not climb from the fragment to outer, although the fragment is a member of
    // it.
    EXPECT_EQ(atom->GetZVGroup(), nullptr);

    auto* loner = Make<TestObject>(page);
    auto* lonely = Make<TestFragment>(page);
    // This fragment has no group around it, so the climb ends with nothing and the object stays
    // ungrouped.
    loner->SetGroup(lonely);
    EXPECT_EQ(loner->GetOwnGroup(), nullptr);

    // Passing null leaves the group, and the fragment's member list is updated too.
    atom->SetGroup(nullptr);
    EXPECT_EQ(fragment->members.count(atom), 0u);
}

TEST_F(ObjectTest, GroupChangesWithUndoTellTheNewGroup)
{
    auto* group = Make<TestGroup>(page);
    auto* object = Make<TestObject>(page);
    document.undoSteps.clear();
    // Besides recording the step, this tells the new group that its chemistry changed.
    object->SetGroupWithUndo(group);
    EXPECT_EQ(document.UndoLabels(), std::vector<std::int32_t>{214});
    EXPECT_EQ(group->chemistryChanges, 1);
    // The object is a member already, so no further step is recorded.
    object->SetGroupWithUndo(group);
    EXPECT_EQ(document.undoSteps.size(), 1u);
    document.PerformUndoSteps();
    EXPECT_EQ(object->GetOwnGroup(), nullptr);
    EXPECT_EQ(object->GetGroup(false), nullptr);
    // With the flag set, the same group is found through both GetGroup(false) and
    // GetIntegralGroup.
    group->integral = true;
    object->SetGroup(group);
    EXPECT_EQ(object->GetGroup(false), group);
    EXPECT_EQ(object->GetIntegralGroup(), group);
}

TEST_F(ObjectTest, ObjectsInTheSameGroupTakeDependentGeometryAlong)
{
    auto* a = Make<TestObject>(page);
    auto* b = Make<TestObject>(page);
    auto* other = Make<TestObject>(page);
    // The plane depends on the line, which comes later in the list: the scan is repeated.
    auto* plane = Make<TestGeometry>(page);
    auto* line = Make<TestGeometry>(page);
    auto* elsewhere = Make<TestGeometry>(page);
    auto* distance = Make<TestConstraint>(page);
    auto* unrelated = Make<TestConstraint>(page);
    // A geometry or constraint comes along only when its whole basis is in the set. From {a, b}
    // the first scan takes line, which then completes plane; with plane in, distance follows. The
    // geometry elsewhere stays out because other is not in the group.
    line->basis = {a, b};
    plane->basis = {line, a};
    elsewhere->basis = {a, other};
    distance->basis = {plane, b};
    unrelated->basis = {other};

    auto* group = Make<TestGroup>(page);
    a->SetGroup(group);
    b->SetGroup(group);
    ZVObjectSet<ZVObject*> objects;
    a->GetObjectsInSameGroup(&objects, false);
    EXPECT_EQ(objects, (ZVObjectSet<ZVObject*>{a, b, line, plane, distance}));

    objects.clear();
    // An ungrouped object stands alone. The constraint unrelated rests on it only and comes along,
    // whereas elsewhere also needs a.
    other->GetObjectsInSameGroup(&objects, false);
    EXPECT_EQ(objects, (ZVObjectSet<ZVObject*>{other, unrelated}));
}

// ---- chemistry, invalidation, bounds ----

TEST_F(ObjectTest, ChemistryChangesAreFiledForTheChemistryPass)
{
    auto* group = Make<TestGroup>(page);
    auto* object = Make<TestObject>(page);
    auto* child = Make<TestObject>(page);
    object->SetGroup(group);
    child->SetParent(object);
    // The object needs a tag, and has to be valid, for the recalculation to show as a loss of
    // validity further down.
    TestTag::Attach(*object, "number")->Validate();
    object->Validate();
    // Both selections are built before their stamps are read, so that the differences below come
    // from the chemistry change and not from the first build.
    AllOf(page).GetObjects();
    Lassoed(page).GetObjects();
    const std::int32_t allStamp = AllOf(page).GetChemistryRefCon();
    const std::int32_t lassoStamp = Lassoed(page).GetChemistryRefCon();

    object->ChemistryChanged();
    EXPECT_EQ(page.ChangedChemistry().count(object), 1u);
    EXPECT_EQ(group->chemistryChanges, 1);
    EXPECT_FALSE(object->IsValid());  // its tags were recalculated
    EXPECT_NE(AllOf(page).GetChemistryRefCon(), allStamp);
    EXPECT_NE(Lassoed(page).GetChemistryRefCon(), lassoStamp);

    child->ChemistryChanged();
    EXPECT_EQ(page.ChangedChemistry().count(child), 0u);  // it has a parent

    page.RemoveObject(object);
    // The object was filed earlier in this test, so the set is emptied before checking that an
    // object off its page is not filed.
    page.ChangedChemistry().clear();
    object->ChemistryChanged();
    EXPECT_TRUE(page.ChangedChemistry().empty());
    delete object;
}

TEST_F(ObjectTest, InvalidationSpreadsToWhatDependsOnTheObject)
{
    auto* object = Make<TestObject>(page);
    auto* group = Make<TestGroup>(page);
    object->SetGroup(group);
    auto* tag = TestTag::Attach(*object, "number");
    auto* geometry = Make<TestGeometry>(page);
    geometry->basis = {object};
    auto* constraint = Make<TestConstraint>(page);
    constraint->basis = {object};
    auto* attached = Make<TestArrow>(page);
    // Arrows name their ends by object ID, not by pointer, and either end is enough to depend on
    // the object.
    attached->target = object->GetID();
    auto* deletedArrow = Make<TestArrow>(page);
    deletedArrow->source = object->GetID();
    deletedArrow->SetDeleted(true);
    auto* freeArrow = Make<TestArrow>(page);
    document.SetPort(TestPort());
    // Everything is validated first, because an object that is already invalid does not pass the
    // invalidation on.
    for (ZVObject* o :
         std::vector<ZVObject*>{object, group, tag, geometry, constraint, attached, deletedArrow, freeArrow})
        o->Validate();
    object->SetLassoed(true);
    // Makes the selection work out its lasso rectangle, so that the invalidation has one to
    // discard and redraw.
    Lassoed(page).GetLassoRect();
    const int validations = services.view->validationRequests;
    const std::size_t invalidated = services.platform->invalidated.size();
    const std::size_t highlightRedraws = services.platform->highlightRedraws.size();

    // One call reaches the object's tag, group, geometry, constraint and attached arrow. The
    // deleted arrow is passed over although it names the object as its source, and so is the arrow
    // with no link to it.
    object->Invalidate();
    EXPECT_EQ(object->invalidations, 1);
    EXPECT_EQ(tag->invalidations, 1);
    EXPECT_EQ(services.platform->invalidated.size(), invalidated + 1);  // the valid tag's area
    EXPECT_EQ(geometry->invalidations, 1);
    EXPECT_EQ(constraint->invalidations, 1);
    EXPECT_EQ(attached->invalidations, 1);
    EXPECT_EQ(deletedArrow->invalidations, 0);
    EXPECT_EQ(freeArrow->invalidations, 0);
    EXPECT_EQ(group->invalidations, 1);
    EXPECT_EQ(services.platform->highlightRedraws.size(), highlightRedraws + 1);  // the lasso rectangle went
    // The object and the four page objects it invalidated ask for validation.
    EXPECT_EQ(services.view->validationRequests, validations + 5);

    object->Invalidate();  // already invalid: nothing more
    EXPECT_EQ(tag->invalidations, 1);
    // The five requests came from the object, its geometry, its constraint, the attached arrow and
    // the group; the tag is not among them.
    EXPECT_EQ(services.view->validationRequests, validations + 5);
    // Takes the port back before the document is destroyed.
    document.SetPort(nullptr);
}

TEST_F(ObjectTest, ValidationAddsThePixelBoundsToTheAreaToRedraw)
{
    auto* a = Make<TestObject>(page);
    auto* b = Make<TestObject>(page);
    // Rectangles are given as top, left, bottom, right. Twenty units make one pixel here, so the
    // union of both, with bottom 120 and right 160, ends at 6 and 8.
    a->bounds = {0, 0, 40, 40};
    b->bounds = {100, 100, 120, 160};
    a->Validate();
    b->Validate();
    const auto area = document.GetPendingRedrawRect();
    EXPECT_EQ(area.top, 0);
    EXPECT_EQ(area.left, 0);
    EXPECT_EQ(area.bottom, 6);
    EXPECT_EQ(area.right, 8);

    auto* hidden = Make<TestObject>(page);
    // If it counted, this rectangle would push the bottom to 400 / 20 = 20. A hidden object
    // becomes valid without adding to the area.
    hidden->bounds = {0, 0, 400, 400};
    hidden->SetVisible(false);
    hidden->Validate();
    EXPECT_TRUE(hidden->IsValid());
    EXPECT_EQ(document.GetPendingRedrawRect().bottom, 6);
}

TEST_F(ObjectTest, BoundsTakeInTheTagsThatDraw)
{
    auto* object = Make<TestObject>(page);
    object->bounds = {0, 0, 10, 10};
    auto* shown = TestTag::Attach(*object, "number");
    // The tag reaches beyond the object at the top, with -5 against 0, and at the right, with 30
    // against 10. The bottom stays the object's own 10, since the tag ends at 3.
    shown->bounds = {-5, 2, 3, 30};
    auto* hidden = TestTag::Attach(*object, "stereo");
    hidden->bounds = {0, 0, 500, 500};
    hidden->SetVisible(false);
    const auto bounds = object->GetBounds();
    EXPECT_EQ(bounds.top, -5);
    EXPECT_EQ(bounds.right, 30);
    EXPECT_EQ(bounds.bottom, 10);
    // The bounds of the sub-selection take in the visible tag as well.
    EXPECT_EQ(object->GetSubselectionBounds().right, 30);

    // A horizontal line keeps its zero height but shows at least one pixel of width.
    auto* line = Make<TestObject>(page);
    // The width of 0.1 unit is far below one pixel and is widened to at least 1, while the height
    // of 0 is left alone.
    line->bounds = {20, 0, 20, 0.1};
    const auto pixels = line->GetCurBounds();
    EXPECT_EQ(pixels.bottom - pixels.top, 0);
    EXPECT_GE(pixels.right - pixels.left, 1);
}

// ---- drawing ----

struct DrawCase {
    const char* name;
    bool port;
    bool sink;
    // Matters only when sink is set: such a sink receives the text pass as well as the graphic
    // pass.
    bool nonGraphicSink;
    // The expected calls in the exact order in which they are made.
    std::vector<std::string> log;
};

TEST_F(ObjectTest, DrawSendsEachPassWhereItBelongs)
{
    // The enter call appears only when there are both a port and a sink. For a graphic sink, exit
    // comes before the text, which then goes to the port alone; a sink that takes text gets both
    // passes, and no exit is logged.
    const DrawCase cases[] = {
        {"port only", true, false, false, {"graphic to port", "text to port"}},
        {"port and graphic sink",
         true,
         true,
         false,
         {"enter", "graphic to port", "graphic to sink", "exit", "text to port"}},
        {"port and text sink",
         true,
         true,
         true,
         {"enter", "graphic to port", "graphic to sink", "text to port", "text to sink"}},
        {"graphic sink only", false, true, false, {"graphic to sink"}},
        {"text sink only", false, true, true, {"graphic to sink", "text to sink"}},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* object = Make<TestObject>(page);
        object->drawsGraphic = true;
        // The text pass runs only when a visible tag exists, so each object gets one.
        TestTag::Attach(*object, "number");
        RecordingPsSink sink;
        sink.nonGraphic = c.nonGraphicSink;
        // Object and sink write into the same list, which is what makes the order between their
        // calls visible.
        object->drawLog = &sink.log;
        CwPortBase* port = c.port ? TestPort() : nullptr;
        object->Draw(port, c.sink ? &sink : nullptr);
        EXPECT_EQ(sink.log, c.log);
        // Drawing validates the object first if need be; nothing here has called Validate.
        EXPECT_TRUE(object->IsValid());
    }
}

TEST_F(ObjectTest, NothingDrawsWhileDeferredOrHidden)
{
    auto* object = Make<TestObject>(page);
    object->drawsGraphic = true;
    std::vector<std::string> log;
    object->drawLog = &log;
    CwPortBase* port = TestPort();
    ++gDeferUpdate;
    object->Draw(port, nullptr);
    --gDeferUpdate;
    object->SetVisible(false);
    object->Draw(port, nullptr);
    EXPECT_TRUE(log.empty());
    // Neither refused call got as far as the watch cursor. The one that draws later ticks it once.
    EXPECT_EQ(services.platform->watchCursorTicks, 0);

    object->SetVisible(true);
    object->SetTemporarilyInvisible(true);  // not tested by Draw
    object->Draw(port, nullptr);
    EXPECT_EQ(log, std::vector<std::string>{"graphic to port"});  // no visible tag: no text pass
    EXPECT_EQ(services.platform->watchCursorTicks, 1);
}

// ---- errors ----

TEST_F(ObjectTest, ErrorKindsChooseTheirPreference)
{
    auto* object = Make<TestObject>(page);
    // A null preference marks a kind that is never highlighted. Kinds without an entry of their
    // own, such as 99, fall under showWarnMisc.
    const struct {
        std::int32_t kind;
        const char* preference;
    } kinds[] = {{0, nullptr},
                 {14, nullptr},
                 {1, "showWarnValence"},
                 {4, "showWarnValence"},
                 {3, "showWarnParens"},
                 {6, "showWarnIsotopes"},
                 {7, "showWarnStrayBonds"},
                 {8, "showWarnStrayAtoms"},
                 {9, "showWarnStrayAtoms"},
                 {13, "showWarnStrayAtoms"},
                 {10, "showWarnUndefinedStereo"},
                 {11, "showWarnAmbigStereo"},
                 {12, "showWarnStereoBtw"},
                 {15, "showWarnLinearAtoms"},
                 {2, "showWarnMisc"},
                 {5, "showWarnMisc"},
                 {16, "showWarnMisc"},
                 {99, "showWarnMisc"}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        const AnalysisError error(object, k.kind, "message");
        // No preference has a value yet the first time it comes up, so a missing value counts as
        // on.
        EXPECT_EQ(object->ShouldHighlightError(error), k.preference != nullptr);
        if (k.preference == nullptr)
            continue;
        services.preferences->values[k.preference] = ZVVariant(false);
        EXPECT_FALSE(object->ShouldHighlightError(error));
        // Several kinds share one preference, so it is switched on again before the next kind is
        // tried.
        services.preferences->values[k.preference] = ZVVariant(true);
    }
    // Kind 1 would be shown for this object, but the error names another one, here null.
    EXPECT_FALSE(object->ShouldHighlightError(AnalysisError(nullptr, 1, "another object")));
}

TEST_F(ObjectTest, OnlyTheFirstErrorOfAnObjectCounts)
{
    auto* object = Make<TestObject>(page);
    auto* other = Make<TestObject>(page);
    // The page's list mixes objects. For this one the first entry is the stray bond of kind 7, and
    // the valence error of kind 1 follows it.
    page.AnalysisErrors() = {AnalysisError(other, 1, "other"), AnalysisError(object, 7, "stray bond"),
                             AnalysisError(object, 1, "valence")};
    services.preferences->values["showWarnStrayBonds"] = ZVVariant(false);
    // The argument says whether the preferences for single kinds count. With false the stray bond
    // is enough; with true it is switched off and the search does not go on to the valence error.
    EXPECT_TRUE(object->IsInError(false));
    EXPECT_FALSE(object->IsInError(true));  // the second error's preference does not matter
    EXPECT_EQ(object->GetErrors(false).size(), 2u);
    // GetErrors tests every error of the object in turn, unlike IsInError, and so still returns
    // the valence error.
    ASSERT_EQ(object->GetErrors(true).size(), 1u);
    EXPECT_EQ(object->GetErrors(true)[0]->message, "valence");

    // In a view-only document the filtered list is empty, while the unfiltered question is still
    // answered with yes.
    document.SetViewOnly(true);
    EXPECT_TRUE(object->IsInError(false));
    EXPECT_TRUE(object->GetErrors(true).empty());
    document.SetViewOnly(false);

    object->SetIgnoreErrors(true);
    EXPECT_TRUE(object->GetErrors(true).empty());
    object->SetIgnoreErrors(false);

    // This general switch overrides even the question that ignores the single preferences.
    services.preferences->values["showChemicalWarnings"] = ZVVariant(false);
    EXPECT_FALSE(object->IsInError(false));
    // Errors compare by value, so a newly built one equals the stored one. The message takes part
    // and its case matters.
    EXPECT_EQ(AnalysisError(object, 1, "valence"), page.GetAnalysisErrors()[2]);
    EXPECT_NE(AnalysisError(object, 1, "Valence"), page.GetAnalysisErrors()[2]);
}

// ---- transforms, tags, destruction ----

TEST_F(ObjectTest, TransformsAndFlipsMoveTheTags)
{
    auto* object = Make<TestObject>(page);
    auto* tag = TestTag::Attach(*object, "number");
    object->Flip(FlipType{1}, {0, 0, 0}, false);
    EXPECT_EQ(tag->flips, std::vector<FlipType>{FlipType{1}});
    EXPECT_EQ(page.ChangedChemistry().count(object), 1u);

    // A quarter turn, which changes no lengths: both diagonal factors are 0.
    qk::MatrixTemplate2D<double> rotation;
    rotation.a = 0;
    rotation.b = 1;
    rotation.c = -1;
    rotation.d = 0;
    gScaleAtomLabelsAndSettings = true;
    object->Transform(rotation);  // no scaling: the settings stay
    // The 3D transform of the object does not reach the tag, so transforms3D stays 0;
    // TransformTags below passes one on directly.
    object->Transform(qk::MatrixTemplate3D<double>());
    EXPECT_EQ(tag->transforms2D, 1);
    EXPECT_EQ(tag->transforms3D, 0);
    gScaleAtomLabelsAndSettings = false;
    qk::MatrixTemplate2D<double> doubling;
    doubling.a = doubling.d = 2;
    object->Transform(doubling);
    object->TransformTags(qk::MatrixTemplate3D<double>());
    // One 2D transform came from the rotation and one from the doubling, so tags follow whether
    // the global switch is on or off.
    EXPECT_EQ(tag->transforms2D, 2);
    EXPECT_EQ(tag->transforms3D, 1);
}

// With the switch set, a scaling transform scales the length settings by its larger axis factor,
// or by the smaller one when the larger is exactly 1.
TEST_F(ObjectTest, ScalingTransformsScaleTheSettings)
{
    struct Case {
        double a, d;
        double lineWidth;
    };
    // The line width starts at 20. Factors 2 and 1 give 20 * 2 = 40, and 0.5 and 3 give 20 * 3 =
    // 60. For 1 and 0.5 the larger is exactly 1, so the smaller is used: 20 * 0.5 = 10.
    for (const Case& c : {Case{2, 1, 40}, Case{1, 0.5, 10}, Case{0.5, 3, 60}}) {
        auto* object = Make<TestObject>(page);
        object->takesAllSettings = true;
        qk::MatrixTemplate2D<double> m;
        m.a = c.a;
        m.d = c.d;
        gScaleAtomLabelsAndSettings = true;
        object->Transform(m);
        // The switch is global and has to be off again before the next object and the next test.
        gScaleAtomLabelsAndSettings = false;
        EXPECT_DOUBLE_EQ(object->GetDrawSetting(kZVXProp_LineWidth).AsDouble(), c.lineWidth) << c.a << " " << c.d;
    }
    auto* untouched = Make<TestObject>(page);
    untouched->takesAllSettings = true;
    qk::MatrixTemplate2D<double> m;
    m.a = 2;
    untouched->Transform(m);  // the switch is off
    // No setting of its own is stored, not even one with an unchanged value.
    EXPECT_TRUE(untouched->GetOwnDrawSettings().empty());
}

TEST_F(ObjectTest, RecalculatingTagsRedrawsThoseThatShow)
{
    auto* object = Make<TestObject>(page);
    auto* number = TestTag::Attach(*object, "number", "12");
    // Gives the tag a style, so that the recalculation can be seen to clear it.
    number->styles.push_back(CaptionStyleElement{});
    auto* empty = TestTag::Attach(*object, "stereo", "");
    EXPECT_EQ(object->GetTag("number"), number);
    EXPECT_EQ(object->GetTag("query"), nullptr);
    object->Validate();
    number->Validate();
    empty->Validate();

    // Recalculating while undo is replayed also adds to the undo area, which is checked below.
    document.SetReplayingUndo(true);
    object->RecalculateTag("number", true);
    document.SetReplayingUndo(false);
    EXPECT_FALSE(object->IsValid());
    EXPECT_FALSE(number->IsValid());
    EXPECT_TRUE(number->styles.empty());
    EXPECT_FALSE(IsEmptyRect(document.GetUndoArea()));
    EXPECT_EQ(document.modifiedRects.size(), 1u);  // the valid tag's old area

    object->Validate();
    // This tag has no text and shows nothing, so it and the object both stay valid.
    object->RecalculateTag("stereo", false);
    EXPECT_TRUE(empty->IsValid());
    EXPECT_TRUE(object->IsValid());
    // The object has no tag of this name, and the call passes without effect.
    object->RecalculateTag("query", false);
    // Goes through all the tags; the number tag has text and shows, which is enough to invalidate
    // the object.
    object->RecalculateTags(false);
    EXPECT_FALSE(object->IsValid());  // a tag is visible
}

TEST_F(ObjectTest, DestructionDeletesTheTagsAndLeavesGroupAndRegistry)
{
    auto* group = Make<TestGroup>(page);
    auto* object = Make<TestObject>(page);
    object->SetGroup(group);
    int alive = 0;
    // Counts its living instances in a variable of the test. The count is held by reference, so it
    // can still be read after the tags are gone.
    struct CountedTag : TestTag {
        CountedTag(Page* page, int& alive)
            : TestTag(page, "number")
            , alive(alive)
        {
            ++alive;
        }
        ~CountedTag() override { --alive; }
        int& alive;
    };
    // The object takes ownership of the tags. Two with the same name are accepted, and both must
    // be deleted with the object.
    object->AttachTag(new CountedTag(&page, alive));
    object->AttachTag(new CountedTag(&page, alive));
    // Read while the object still exists, since the lookup below needs the ID after the deletion.
    const std::int32_t id = object->GetID();
    // Taken off the page first, so that the page does not keep a pointer to a deleted object.
    page.RemoveObject(object);
    delete object;
    EXPECT_EQ(alive, 0);
    EXPECT_TRUE(group->members.empty());
    EXPECT_EQ(page.GetObjectByID(id), nullptr);
    // Only the group is left in the registry.
    EXPECT_EQ(page.GetRegistry().size(), 1u);
}

}  // namespace
