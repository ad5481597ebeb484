// The drag and resize trackers: sub-selections kept over a move, copy mode and the modifier
// keys, what a move applies and records, the blanking of a whole page, and the ruler box.

#include "AppModelTestBed.h"
#include "DocumentWindowKit.h"
#include "InputTestKit.h"
#include "PasteTestKit.h"
#include "RecordingPort.h"

#include "CommandDispatch.h"
#include "CommandStash.h"
#include "CwFile.h"
#include "CwOverlayDrawer.h"
#include "DragTrackers.h"
#include "ZVAtom.h"
#include "ZVAtomUndo.h"
#include "ZVBond.h"
#include "ZVGroupLikeThing.h"
#include "ZVSymbol.h"
#include "ZVXWriter.h"
#include "ZvDocumentIOService.h"
#include "ZvToolService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

using namespace testbed;

using inputkit::Movable;
using TrackerTools = inputkit::MoveTools;
using Point = qk::PointTemplate3D<double>;

// Chargeable objects: the atom of the page nearest the point.
class ChargeTools : public TrackerTools {
public:
    // Reduces the symbol to the centre of its bounds and hands over to the point search, so both
    // entry points share one distance limit. The symbol passed on and the trailing 1 are ignored
    // there.
    ZVObject* FindClosestChargeableObject(const ZvSelection& all, const ZVSymbol& symbol) override
    {
        const ZVObject::Rect b = symbol.GetBounds();
        return FindClosestChargeableObjectAtPoint(all, {(b.left + b.right) / 2, (b.top + b.bottom) / 2, 0}, &symbol, 1);
    }
    // Considers only atoms and measures to the centre of their bounds, not to their positions. The
    // result is null when no atom lies within the limit, and at equal distances the atom met first
    // wins because the comparison is strict.
    ZVObject* FindClosestChargeableObjectAtPoint(const ZvSelection& all, const qk::PointTemplate3D<double>& p,
                                                 const ZVObject*, int) override
    {
        ZVObject* nearest = nullptr;
        // Squared distances are compared, which spares the square root: 500 units become 250000,
        // and an atom exactly that far away is not taken.
        double best = 500 * 500;
        for (ZVAtom* atom : all.RefreshCachedAtoms()) {
            const ZVObject::Rect b = atom->GetBounds();
            const double dx = (b.left + b.right) / 2 - p.x;
            const double dy = (b.top + b.bottom) / 2 - p.y;
            if (dx * dx + dy * dy < best) {
                best = dx * dx + dy * dy;
                nearest = atom;
            }
        }
        return nearest;
    }
};

// Gives each test a page of 12000 by 16000 units, a recording port and replaceable tools. Member
// order matters: the services and the tool slot are declared before the document, so they outlive
// it, while the port is declared after it and goes first.
class DragTrackers : public ::testing::Test {
protected:
    DragTrackers()
    {
        page = &document.NewPage();
        document.SetPort(&port);
        document.SetPageRectOnly({0, 0, 16000, 12000});
        // The last command is static state that outlives a test. Without the reset, a test
        // expecting 0 could see the command of the test before it.
        CommandHandler::SSetLastCommand(0);
    }
    // The destructor body runs before any member is destroyed, so the document lets go of the port
    // while the port still exists.
    ~DragTrackers() override { document.ClearPort(); }

    // Rectangles are initialised as top, left, bottom, right, whereas points are x, y, z. The
    // position starts at the top left corner of the bounds, so after a move it equals that corner
    // plus the offset.
    Movable& Object(const qk::RectTemplate<double>& bounds)
    {
        Movable& object = *Make<Movable>(*page);
        object.bounds = bounds;
        object.position = {bounds.left, bounds.top, 0};
        object.subselectable = true;
        return object;
    }

    TestServices services;
    std::shared_ptr<TrackerTools> tools = std::make_shared<TrackerTools>();
    ScopedService<ZvToolService> toolSlot{ZvServices::Tools(), tools};
    TestDocument document;
    RecordingPort port;
    Page* page = nullptr;
};

// Saving turns each selected number into its own object and number pair and then selects the
// objects whole. Restoring gives the numbers back and also edits the saved set itself, dropping
// the pairs of deleted objects.
TEST_F(DragTrackers, SubselectionsAreFlattenedForTheMoveAndRestoredWithoutDeletedObjects)
{
    Movable& a = Object({0, 0, 100, 100});
    Movable& b = Object({200, 200, 300, 300});
    a.AddSelected(1);
    a.AddSelected(3);
    b.AddSelected(2);
    SubselectionSet saved;
    SaveLassoedSubselections(saved, *page, true);
    EXPECT_EQ(saved, (SubselectionSet{{&a, 1}, {&a, 3}, {&b, 2}}));
    EXPECT_TRUE(a.GetSelectedSet().IsAll());  // lassoed whole while it moves
    EXPECT_FALSE(a.GetSelectedSet().HasNumbers());

    // The deletion has to fall between saving and restoring, since that is when a saved pointer
    // can refer to an object no longer wanted.
    b.SetDeleted(true);  // deleted during the drag
    RestoreLassoedSubselections(saved);
    EXPECT_EQ(a.GetSelectedSet().Numbers(), (std::set<int>{1, 3}));
    EXPECT_FALSE(a.GetSelectedSet().IsAll());
    EXPECT_EQ(saved, (SubselectionSet{{&a, 1}, {&a, 3}}));
}

// The third constructor argument is the initial copy mode. It does not stick: the modifiers
// reported last decide, so a drag begun as a copy turns into a move once command is reported up.
TEST_F(DragTrackers, CommandTogglesCopyDuringADrag)
{
    Object({0, 0, 100, 100}).SetLassoed(true);
    DragTrackingHandler move(page, {50, 50, 0}, false, true, false);
    EXPECT_FALSE(move.IsCopying());
    EXPECT_TRUE(move.KeyModifiersChanged(true, false, false, false));
    EXPECT_TRUE(move.IsCopying());
    EXPECT_TRUE(move.KeyModifiersChanged(false, false, false, false));
    EXPECT_FALSE(move.IsCopying());

    DragTrackingHandler copy(page, {50, 50, 0}, true, true, false);
    EXPECT_TRUE(copy.IsCopying());
    EXPECT_TRUE(copy.KeyModifiersChanged(false, false, true, true));  // shift with command up: a move
    EXPECT_FALSE(copy.IsCopying());
}

// An object that snaps its drag offset to whole hundreds, as arrows and shapes snap.
class Snapping : public Movable {
public:
    using Movable::Movable;
    // Returns the correction to be added to the offset, not the snapped offset itself. An offset
    // of 230, -40 rounds to 200, 0 and therefore yields -30, 40.
    Point SnapWhenDragging(const Point& offset) const override
    {
        return {std::round(offset.x / 100) * 100 - offset.x, std::round(offset.y / 100) * 100 - offset.y, 0};
    }
};

// Snapping is asked of the object only when it is dragged alone; with a second lassoed object the
// point passes through unchanged, which keeps the objects' relative positions free of one object's
// rounding.
TEST_F(DragTrackers, ALoneObjectSnapsWhileDraggedAndTwoNever)
{
    auto& lone = *Make<Snapping>(*page);
    lone.bounds = {1000, 1000, 2000, 2000};
    lone.SetLassoed(true);
    {
        DragTrackingHandler drag(page, {1500, 1500, 0}, false, true, false);
        drag.PrepareTracking();
        drag.SetNewPoint(Point{1730, 1460, 0});
        // The drag is 230 right and 40 up from 1500, 1500. The correction of -30, 40 turns 1730,
        // 1460 into 1700, 1500.
        const Point p = drag.ConstrainedPoint();
        EXPECT_DOUBLE_EQ(p.x, 1700);
        EXPECT_DOUBLE_EQ(p.y, 1500);
    }
    Object({3000, 3000, 4000, 4000}).SetLassoed(true);
    // The first drag has already read the list of lassoed objects, so it must be invalidated for
    // the second object to count.
    page->LassoedOnly().Invalidate();
    DragTrackingHandler drag(page, {1500, 1500, 0}, false, true, false);
    drag.PrepareTracking();
    drag.SetNewPoint(Point{1730, 1460, 0});
    EXPECT_DOUBLE_EQ(drag.ConstrainedPoint().x, 1730);
}

// Runs the full cycle: prepare, set the new point, finish. The offset is the new point minus the
// press, here 200, 100, and it must reach three places alike: the object, the undo step and the
// parameters of the repeatable command.
TEST_F(DragTrackers, AMoveOnThePageTranslatesTheObjectsAsOneMoveStep)
{
    Movable& a = Object({1000, 1000, 2000, 2000});
    a.SetLassoed(true);
    DragTrackingHandler drag(page, {1500, 1500, 0}, false, true, false);
    drag.PrepareTracking();
    drag.SetNewPoint(TrackingHandlerBase::Point{1700, 1600, 0});
    drag.FinishTracking();
    EXPECT_DOUBLE_EQ(a.position.x, 1200);
    EXPECT_DOUBLE_EQ(a.position.y, 1100);
    EXPECT_EQ(document.UndoLabel(), 203);
    EXPECT_EQ(CommandHandler::SLastCommand(), kFakeMoveCommand);
    EXPECT_DOUBLE_EQ(gLastParam1, 200);
    EXPECT_DOUBLE_EQ(gLastParam2, 100);
    EXPECT_EQ(tools->finishedMoves, 1);
}

// Nudges are relative and accumulate on the tracker's previous point, unlike SetNewPoint, which
// takes an absolute one. The steps 20, 0 and 20, -40 sum to 40, -40, and the lasso receives that
// sum as a single move.
TEST_F(DragTrackers, AKeyboardNudgeMovesTheLassoByItsSteps)
{
    Movable& a = Object({1000, 1000, 2000, 2000});
    a.SetLassoed(true);
    const std::shared_ptr<DragTrackingHandler> drag = PrepareLassoDrag(page, {1000, 1500, 0}, false);
    // The pointer is dereferenced below, so the test has to stop here if no drag could be
    // prepared.
    ASSERT_NE(drag, nullptr);
    RunLassoDrag(*drag);
    NudgeLassoDrag(*drag, 20, 0);
    NudgeLassoDrag(*drag, 20, -40);
    // The drag starts at x 1000, and two steps of 20 bring the previous point to 1040 before
    // anything is finished.
    EXPECT_DOUBLE_EQ(drag->GetPreviousPoint().x, 1040);
    drag->FinishDragLasso(true, true);
    EXPECT_DOUBLE_EQ(a.position.x, 1040);
    EXPECT_DOUBLE_EQ(a.position.y, 960);
    EXPECT_EQ(document.UndoLabel(), 203);
}

TEST_F(DragTrackers, AZeroOffsetRecordsNeitherUndoNorRepeat)
{
    Movable& a = Object({1000, 1000, 2000, 2000});
    a.SetLassoed(true);
    // The label is compared with its own earlier value, so the test does not depend on what the
    // set-up left there.
    const std::int32_t label = document.UndoLabel();
    DragTrackingHandler drag(page, {1500, 1500, 0}, false, true, false);
    drag.PrepareTracking();
    drag.FinishTracking();
    EXPECT_DOUBLE_EQ(a.position.x, 1000);
    EXPECT_EQ(document.UndoLabel(), label);
    EXPECT_EQ(CommandHandler::SLastCommand(), 0u);
    EXPECT_EQ(tools->finishedMoves, 0);

    // A resize follows the same rule. It is pressed on the bottom right corner of the object,
    // which is still where it was because the drag above had no offset.
    ResizeTracker resize(page, {2000, 2000, 0});
    EXPECT_EQ(resize.FinishTracking(), 0);  // released where pressed: nothing is resized
    EXPECT_EQ(CommandHandler::SLastCommand(), 0u);
}

// Preparing a drag takes away the crossings between moving and staying bonds. Finishing without an
// offset puts them back and records nothing, while a real move leaves them off and records one
// undo step that can restore them.
TEST_F(DragTrackers, AMovingBondLosesItsCrossingsWithBondsThatStayUntilAMoveKeepsThatWithUndo)
{
    // The moving bond runs level at y 5000 from x 0 to 2000, and the staying one upright at x 1000
    // from y 4000 to 6000, so they meet at 1000, 5000.
    ZVAtom* a = page->MakeZVAtom({0, 5000, 0}, nullptr, -1);
    ZVAtom* b = page->MakeZVAtom({2000, 5000, 0}, nullptr, -1);
    ZVAtom* c = page->MakeZVAtom({1000, 4000, 0}, nullptr, -1);
    ZVAtom* d = page->MakeZVAtom({1000, 6000, 0}, nullptr, -1);
    ZVBond* moving = page->MakeZVBond(a, b, 1, 1, -1, -1, -1);
    ZVBond* staying = page->MakeZVBond(c, d, 1, 1, -1, -1, -1);
    moving->AddBondCrossing(staying);
    // Both end atoms are lassoed along with their bond; the upright bond and its atoms stay
    // behind.
    for (ZVObject* object : std::initializer_list<ZVObject*>{a, b, moving})
        object->SetLassoed(true);
    page->AllObjects().Invalidate();
    page->LassoedOnly().Invalidate();
    // A crossing is kept by both bonds, so both sides are checked; one left on a single bond
    // counts as lost.
    const auto crossed = [&] { return moving->GetCrossings().count(staying) && staying->GetCrossings().count(moving); };
    // Drops whatever the set-up recorded, so that the steps found later come from the drags alone.
    document.undoSteps.clear();

    {
        DragTrackingHandler drag(page, {1000, 5000, 0}, false, true, false);
        drag.PrepareTracking();
        EXPECT_TRUE(moving->GetCrossings().empty()) << "no crossing is drawn while it moves";
        drag.FinishTracking();  // released where it was pressed
    }
    EXPECT_TRUE(crossed());
    EXPECT_TRUE(document.undoSteps.empty());

    DragTrackingHandler drag(page, {1000, 5000, 0}, false, true, false);
    drag.PrepareTracking();
    // Moving 3000 down puts the level bond at y 8000, well past the lower end of the upright one
    // at 6000, so there is nothing left to cross.
    drag.SetNewPoint(TrackingHandlerBase::Point{1000, 8000, 0});
    drag.FinishTracking();
    EXPECT_TRUE(moving->GetCrossings().empty());
    EXPECT_EQ(std::count_if(document.undoSteps.begin(), document.undoSteps.end(),
                            [](const auto& step) { return dynamic_cast<UndoChangeCrossings*>(step.get()); }),
              1);
    document.PerformUndoSteps();
    EXPECT_TRUE(crossed()) << "undoing the move crosses them again";
}

// What happens on a drop depends on the page the drag started from. A main page object dropped
// over a cell simply moves on the main page, while a cell's object dropped outside is carried to
// the main page through the copy path.
TEST_F(DragTrackers, ObjectsDroppedOnATableCellStayAndCellObjectsDroppedOutsideLeaveTheCell)
{
    ScopedService<ZvDocumentIOService> writer{ZvServices::DocumentIO(), MakeDocumentWriter()};
    windowkit::RealTextServices fonts;
    ScopedService<ZvViewService> readSettings{ZvServices::View(), std::make_shared<PasteView>()};
    TestCells cells(document);
    Page& cell = cells.AddTable(*page);
    cell.SetInternRect({2000, 2000, 4000, 4000});  // pixels 100 to 200 at the page's scale
    // Points in the cell count from its own corner. With the origin at 2000, 2000, the cell point
    // -1000, -1000 is the main page point 1000, 1000.
    cell.GetScale()->currentOrigin = cell.GetPagePosition();
    Point inCell;
    // One pixel is 20 page units, so pixel 150, 120 is page point 3000, 2400, which is 1000, 400
    // from the cell's corner.
    EXPECT_EQ(&PageUnderPixel(*page, {150, 120, 0}, inCell), &cell);
    EXPECT_DOUBLE_EQ(inCell.x, 1000);
    EXPECT_DOUBLE_EQ(inCell.y, 400);
    EXPECT_EQ(&PageUnderPixel(*page, {200, 150, 0}, inCell), page) << "right and bottom edges are outside";

    // Dropped on the cell: moved on the main page.
    Movable& object = Object({500, 500, 1000, 1000});
    object.SetLassoed(true);
    {
        DragTrackingHandler drag(page, {750, 750, 0}, false, true, false);
        drag.PrepareTracking();
        // This point lies inside the cell's rectangle of 2000 to 4000. The offset is 2250, which
        // takes the object from 500 to 2750.
        drag.SetNewPoint(Point{3000, 3000, 0});
        drag.FinishTracking();
    }
    EXPECT_EQ(CommandHandler::SLastCommand(), kFakeMoveCommand);
    EXPECT_DOUBLE_EQ(object.position.x, 2750);
    object.SetLassoed(false);

    // A cell's atom copied outside the table stays in the cell too; moved, it leaves the cell.
    ZVAtom* atom = cell.MakeZVAtom({500, 500, 0}, nullptr, -1);
    atom->SetLassoed(true);
    cell.LassoedOnly().Invalidate();
    {
        DragTrackingHandler copy(&cell, {500, 500, 0}, true, true, false);
        copy.PrepareTracking();
        copy.SetNewPoint(Point{-1000, -1000, 0});
        copy.FinishTracking();
    }
    EXPECT_EQ(cell.AllObjects().RefreshCachedAtoms().size(), 1u);
    // The set's first element is dereferenced next, so its size is asserted first. The copy is
    // then deleted so that a single atom after the next drag can only be the moved one.
    ASSERT_EQ(page->AllObjects().RefreshCachedAtoms().size(), 1u);
    (*page->AllObjects().RefreshCachedAtoms().begin())->Delete();
    page->AllObjects().Invalidate();
    atom->SetLassoed(true);
    cell.LassoedOnly().Invalidate();
    DragTrackingHandler drag(&cell, {500, 500, 0}, false, true, false);
    drag.PrepareTracking();
    drag.SetNewPoint(Point{-1000, -1000, 0});  // main page point 1000, 1000
    drag.FinishTracking();
    // Leaving the cell is recorded as a copy onto the main page, although the undo label is that
    // of a move and the cell ends up empty.
    EXPECT_EQ(CommandHandler::SLastCommand(), kFakeCopyCommand);
    EXPECT_EQ(gLastParam6, page);
    EXPECT_TRUE(cell.AllObjects().RefreshCachedAtoms().empty());
    const auto& moved = page->AllObjects().RefreshCachedAtoms();
    ASSERT_EQ(moved.size(), 1u);
    // The offset of -1500 takes the atom from 500 to -1000 in the cell, which is 1000 on the main
    // page.
    EXPECT_NEAR((*moved.begin())->GetPos().x, 1000, 1e-6);
    EXPECT_NEAR((*moved.begin())->GetPos().y, 1000, 1e-6);
    EXPECT_EQ(document.UndoLabel(), 203);
    document.undoSteps.clear();  // they hold the cell's atom, which needs its page
}

// A property text that records being told its structures moved.
class MovedProperty : public TestChemicalProperty {
public:
    // Only counts the calls; the property's text is not recalculated here, so the tests see who
    // was told and nothing else.
    void UpdateOnMove(const ZvSelection&) override { ++movesHeard; }
    int movesHeard = 0;
};

// The page's changed chemistry is processed after a move under properties: nothing to show here.
class QuietAnalysis : public TestAnalysis {
public:
    void CalculateCIPStereochemistry(const ZVObjectSet<ZVObject*>&) override { }
};

// Two questions are kept apart: whether the text travels with the drag, and whether the property
// is told of the move. Absolute positioning stops the first but not the second; an empty basis
// stops both.
TEST_F(DragTrackers, PropertyTextsFollowTheirStructuresUnlessPlacedOnThePage)
{
    ScopedService<ZvAnalysisService> analysis{ZvServices::Analysis(), std::make_shared<QuietAnalysis>()};
    Movable& structure = Object({1000, 1000, 2000, 2000});
    structure.SetLassoed(true);
    // Without an object that stays, the lasso would cover the whole page, and then no extra moving
    // objects are gathered at all.
    Object({6000, 6000, 7000, 7000});  // another structure, not lassoed
    MovedProperty follows;
    MovedProperty placed;
    MovedProperty elsewhere;
    // The three differ only in positioning and basis, so any difference in the outcome comes from
    // those two.
    for (MovedProperty* property : {&follows, &placed, &elsewhere}) {
        auto* text = Make<TestText>(*page);
        text->bounds = {2500, 1000, 2800, 2000};
        property->display = text;
        property->basis = {&structure};
        property->active = false;
        page->ChemicalProperties().push_back(property);
    }
    placed.positioning = kPositioningAbsolute;
    elsewhere.basis = {};
    page->AllObjects().Invalidate();

    DragTrackingHandler drag(page, {1500, 1500, 0}, false, true, false);
    drag.PrepareTracking();
    EXPECT_TRUE(drag.ExtraMovingObjects().count(follows.display));
    EXPECT_FALSE(drag.ExtraMovingObjects().count(placed.display));
    EXPECT_FALSE(drag.ExtraMovingObjects().count(elsewhere.display));
    drag.SetNewPoint(Point{1700, 1500, 0});
    drag.FinishTracking();
    // Every property of the moved structure hears of it; the unrelated one does not.
    EXPECT_EQ(follows.movesHeard, 1);
    EXPECT_EQ(placed.movesHeard, 1);
    EXPECT_EQ(elsewhere.movesHeard, 0);
    // The page holds plain pointers to properties that are locals of this test, and it outlives
    // them, so the list is emptied before they go.
    page->ChemicalProperties().clear();
}

// Followers are found through their links: the centroid because one of its two basis objects
// moves, the constraint only by way of the centroid, the arrow by the ID of its source. The
// geometry based on the staying object alone must not follow.
TEST_F(DragTrackers, GeometriesConstraintsAndArrowsOfTheStructureFollowIt)
{
    Movable& structure = Object({1000, 1000, 2000, 2000});
    structure.SetLassoed(true);
    Movable& other = Object({6000, 6000, 7000, 7000});
    auto* centroid = Make<TestGeometry>(*page);
    centroid->basis = {&structure, &other};
    centroid->bounds = {4000, 4000, 4100, 9000};  // far out: the blanking must reach it
    auto* distance = Make<TestConstraint>(*page);
    distance->basis = {centroid};
    distance->bounds = {4000, 4000, 4100, 4100};
    auto* arrow = Make<TestArrow>(*page);
    arrow->SetArrowSource(structure.GetID());
    arrow->SetArrowTarget(-1);
    arrow->bounds = {2000, 2000, 2100, 2100};
    auto* unrelated = Make<TestGeometry>(*page);
    unrelated->basis = {&other};
    unrelated->bounds = {4000, 4000, 4100, 4100};
    page->AllObjects().Invalidate();

    DragTrackingHandler drag(page, {1500, 1500, 0}, false, true, false);
    drag.PrepareTracking();
    for (ZVObject* follower :
         {static_cast<ZVObject*>(centroid), static_cast<ZVObject*>(distance), static_cast<ZVObject*>(arrow)}) {
        EXPECT_TRUE(drag.ExtraMovingObjects().count(follower));
        // An object is either moved or redrawn in place; a follower found in this list would be
        // drawn at its old position as well.
        const auto& redraw = drag.GetObjectsToRedraw();
        EXPECT_EQ(std::count(redraw.begin(), redraw.end(), follower), 0);
    }
    EXPECT_FALSE(drag.ExtraMovingObjects().count(unrelated));
    const auto& redraw = drag.GetObjectsToRedraw();
    EXPECT_EQ(std::count(redraw.begin(), redraw.end(), unrelated), 1);
    ASSERT_NE(drag.GetBlankingRect(), nullptr);
    // The centroid's right edge is 9000, far beyond the lassoed structure at 2000, so the
    // rectangle must be joined from the followers' bounds too.
    EXPECT_GE(drag.GetBlankingRect()->right, 9000);
    drag.FinishTracking();
}

// When everything moves, nothing remains to be redrawn or gathered, and the blanking rectangle is
// the page drawn in by 1 on each side: 16000 gives 15999 at the bottom and 12000 gives 11999 at
// the right.
TEST_F(DragTrackers, DraggingEverythingOfTheMainPageBlanksThePageInterior)
{
    Object({1000, 1000, 2000, 2000}).SetLassoed(true);
    Object({3000, 3000, 4000, 4000}).SetLassoed(true);
    DragTrackingHandler drag(page, {1500, 1500, 0}, false, true, false);
    drag.PrepareTracking();
    ASSERT_NE(drag.GetBlankingRect(), nullptr);
    const auto& blank = *drag.GetBlankingRect();
    EXPECT_DOUBLE_EQ(blank.top, 1);
    EXPECT_DOUBLE_EQ(blank.left, 1);
    EXPECT_DOUBLE_EQ(blank.bottom, 15999);
    EXPECT_DOUBLE_EQ(blank.right, 11999);
    EXPECT_TRUE(drag.ExtraMovingObjects().empty());
    EXPECT_TRUE(drag.GetObjectsToRedraw().empty());
}

// The pressed point selects the handle, and the opposite corner becomes the fixed anchor. The
// bounds span x 1000 to 3000 and y 1000 to 2000, so a press at 3000, 1000 anchors at 1000, 2000.
TEST_F(DragTrackers, ResizeFindsTheHandleUnderThePress)
{
    Object({1000, 1000, 2000, 3000}).SetLassoed(true);
    ResizeTracker corner(page, {3000, 1000, 0});  // the top right corner
    EXPECT_EQ(corner.Handle(), qk::kTopRight);
    EXPECT_EQ(corner.AnchorHandle(), qk::kBottomLeft);
    EXPECT_DOUBLE_EQ(corner.GetAnchorPoint().x, 1000);
    EXPECT_DOUBLE_EQ(corner.GetAnchorPoint().y, 2000);
}

// A ruler overlay whose port records invalidations.
class OverlayPort : public RecordingPort {
public:
    // Counts whole-overlay invalidations, so a test can tell one redraw from several.
    void InvalAll() override { ++invalidations; }
    int invalidations = 0;
};

// Each overlay is invalidated at most once per call, even when two of its coordinates change, and
// an overlay whose coordinates stay the same is left alone. Index 0 is the top ruler and index 1
// the left one.
TEST_F(DragTrackers, ARulerBoxChangingEveryCoordinateRedrawsBothOverlays)
{
    OverlayPort topPort;
    OverlayPort leftPort;
    document.SetRulerOverlay(0, std::make_shared<CwOverlayDrawer>(&topPort));
    document.SetRulerOverlay(1, std::make_shared<CwOverlayDrawer>(&leftPort));
    TrackRulerBox(document, {10, 20, 30, 40});
    EXPECT_EQ(topPort.invalidations, 1);
    EXPECT_EQ(leftPort.invalidations, 1);
    // The second value, the box's left side, goes from 20 to 25. It matters only to the top ruler,
    // so the left count stays at 1.
    TrackRulerBox(document, {10, 25, 30, 40});  // only across: the top ruler
    EXPECT_EQ(topPort.invalidations, 2);
    EXPECT_EQ(leftPort.invalidations, 1);
    EXPECT_EQ(document.GetRulerBox(1), 25);
}

// ---- dropping files ----

class TrackerDropView : public TestView {
public:
    // The view type is noted before the status is looked at, so failed attempts show up too. On
    // failure the out pointer is left untouched, as a caller must not rely on it then.
    short App_OpenDocument(Document** out, CwFile*, int viewType, std::uint32_t) override
    {
        openedViewTypes.push_back(viewType);
        if (openStatus != 0)
            return openStatus;
        *out = opened;
        return 0;
    }
    // Only notes the document and destroys nothing, so a test may hand out a document that lives
    // on its own stack.
    std::int16_t CloseDocWindow(Document* document) override
    {
        closed.push_back(document);
        return 0;
    }
    short openStatus = 0;
    // Not owned; the test that sets it keeps the document alive for the length of the drop.
    Document* opened = nullptr;
    std::vector<int> openedViewTypes;
    std::vector<Document*> closed;
};

// Puts a real file in the temporary directory, overwriting one of the same name. The stream is a
// temporary object and is closed at the end of its statement, so the content is written before the
// path is handed on.
CwFile ExistingFile(const std::string& name)
{
    const auto path = std::filesystem::temp_directory_path() / name;
    std::ofstream(path) << "x";
    CwFile file;
    file.SetFullPathName(path.string());
    return file;
}

// The result is 0 as for a drop that worked, so the empty list of openings is what shows that the
// file was recognised and skipped.
TEST_F(DragTrackers, DroppingTheDocumentsOwnFileDoesNothing)
{
    auto view = std::make_shared<TrackerDropView>();
    ScopedService<ZvViewService> slot{ZvServices::View(), view};
    CwFile own = ExistingFile("tolvarine-drop-own.zvx");
    document.SetCurFile(own);
    EXPECT_EQ(DropFileOnDocument(own, document, {0, 0, 0}), 0);
    EXPECT_TRUE(view->openedViewTypes.empty());
}

// The opening status is returned as it came. The page still holds its one object, and no close is
// requested because no document was ever opened.
TEST_F(DragTrackers, AFileThatCannotBeOpenedLeavesTheDocumentUnchangedWithTheError)
{
    auto view = std::make_shared<TrackerDropView>();
    ScopedService<ZvViewService> slot{ZvServices::View(), view};
    view->openStatus = -39;
    Object({0, 0, 100, 100});
    CwFile other = ExistingFile("tolvarine-drop-bad.zvx");
    EXPECT_EQ(DropFileOnDocument(other, document, {500, 500, 0}), -39);
    EXPECT_EQ(view->openedViewTypes, (std::vector<int>{2}));  // opened without a window
    EXPECT_EQ(page->GetObjects().size(), 1u);
    EXPECT_TRUE(view->closed.empty());
}

// The drop borrows the source document for reading and must close it exactly once; leaving it open
// or closing the target instead would both change the recorded list.
TEST_F(DragTrackers, AFileOpenedForTheDropIsClosedAgain)
{
    auto view = std::make_shared<TrackerDropView>();
    ScopedService<ZvViewService> slot{ZvServices::View(), view};
    TestDocument source;
    source.NewPage();
    view->opened = &source;
    CwFile other = ExistingFile("tolvarine-drop-other.zvx");
    DropFileOnDocument(other, document, {500, 500, 0});
    EXPECT_EQ(view->closed, (std::vector<Document*>{&source}));
}

// Works in two steps around a move: FindCloseObjects notes each affected symbol with its nearest
// atom beforehand, and UpdateCloseObjects compares that with the nearest atom afterwards. Calling
// the first one after the move would record the new atom and hide the change.
TEST_F(DragTrackers, AChargeFollowsTheAtomItIsMovedTo)
{
    ScopedService<ZvToolService> chargeSlot{ZvServices::Tools(), std::make_shared<ChargeTools>()};
    // The right atom's fragment lies in a group: a sign belonging to it joins that group (a sign
    // is never in a fragment itself).
    ZVGroup* group = page->MakeZVGroup(-1);
    ZVFragment* right = page->MakeZVFragment(-1);
    right->SetGroup(group);
    ZVAtom* a = page->MakeZVAtom({0, 0, 0}, nullptr, -1);
    ZVAtom* b = page->MakeZVAtom({2000, 0, 0}, right, -1);
    auto* plus = static_cast<TestSymbol*>(page->MakeZVSymbol(ZVXSymbolType(8), -1));
    // The centre is x 100, y -100. Its squared distance to the atom at the origin is about 20000,
    // within the limit of 250000, while the atom at 2000 is far outside it.
    plus->bounds = {-150, 50, -50, 150};
    page->AllObjects().Invalidate();

    // Moved together with its atom: nothing to re-attach.
    EXPECT_TRUE(FindCloseObjects(ZVObjectSet<ZVObject*>{a, plus}).empty());
    // The atom moved away from it: recorded.
    EXPECT_EQ(FindCloseObjects(ZVObjectSet<ZVObject*>{a}), (CloseObjectMap{{plus, a}}));

    // Moved alone next to the other atom: it joins that atom's group.
    const CloseObjectMap close = FindCloseObjects(ZVObjectSet<ZVObject*>{plus});
    EXPECT_EQ(close, (CloseObjectMap{{plus, a}}));
    // The centre is now 2100, -100, as far from the right atom as it was from the left one before.
    plus->bounds = {-150, 2050, -50, 2150};
    // Emptied so that the counts below show only what the update itself marks.
    page->ChangedChemistry().clear();
    UpdateCloseObjects(close);
    EXPECT_EQ(plus->GetOwnGroup(), group);
    // Both atoms' charges changed: their hydrogens are worked out again.
    EXPECT_EQ(page->ChangedChemistry().count(a), 1u);
    EXPECT_EQ(page->ChangedChemistry().count(b), 1u);

    // Moved back next to where it began: it leaves the group again.
    const CloseObjectMap back = FindCloseObjects(ZVObjectSet<ZVObject*>{plus});
    EXPECT_EQ(back, (CloseObjectMap{{plus, b}}));
    plus->bounds = {-150, 50, -50, 150};
    UpdateCloseObjects(back);
    // The left atom was made without a fragment, so it has no group to pass on and the sign ends
    // up with none.
    EXPECT_EQ(plus->GetOwnGroup(), nullptr);
}

}  // namespace
