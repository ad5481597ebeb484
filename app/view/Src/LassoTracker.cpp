// The selection tool: what a mouse-down selects, drags or starts, and the lasso and marquee
// regions with the rule that decides at the release what they select.

#include "ToolTrackersB.h"

#include "ToolTrackers.h"

#include "CwPoly.h"
#include "CwPortBase.h"
#include "Document.h"
#include "DragTrackers.h"
#include "GraphicPrimitive.h"
#include "ObjectHighlighterBase.h"
#include "Page.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVGroupLikeThing.h"
#include "ZVObjectTag.h"
#include "ZVStoichiometryGrid.h"
#include "ZVTable.h"
#include "ZvDialogService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvToolService.h"

#include <cmath>

namespace {

// The object, its group or any group around that one is integral. The walk goes through the
// holders themselves: a group's own GetGroup(false) answers the group, not the one around it.
bool InIntegralGroup(const ZVObject* object)
{
    // The object itself is tested first, because the walk below starts at its holder and would
    // miss an object that is an integral group in its own right.
    if (const auto* group = dynamic_cast<const ZVGroupLikeThing*>(object); group != nullptr && group->IsIntegral())
        return true;
    // Membership cannot loop, but a corrupted chain must not hang the window either.
    int depth = 0;
    // The walk ends at the first holder that has no holder, and an object without any group skips
    // it altogether. A chain longer than 1000 levels is given up and answered as not integral.
    for (const ZVGroupLikeThing* group = object->GetOwnGroup(); group != nullptr && depth < 1000;
         group = group->GetOwnGroup(), ++depth)
        if (group->IsIntegral())
            return true;
    return false;
}

}  // namespace

// The saved subselections are kept as the tracker's own copy, because FinishTracking erases
// entries from it while the caller's set stays as it was. TrackLasso passes its shift flag as
// toggle.
SelectionTracker::SelectionTracker(Page* page, const Point& start, bool hideWarnings, bool drawLasso, bool toggle,
                                   const SavedSubselections& saved)
    : TrackingHandler(page, start, hideWarnings, drawLasso)
    , m_toggle(toggle)
    , m_saved(saved)
{
}

// Both stroke primitives go in before the shape, so the region is drawn with the pen and colour
// set ahead of it. Without a port there is nothing to draw on and the call does nothing.
void SelectionTracker::RenderSelectionRegion(GraphicPrimitive& primitive)
{
    CwPortBase* port = GetPort();
    if (port == nullptr)
        return;
    std::unique_ptr<ObjectHighlighterBase> highlighter =
        ZvServices::Tools()->MakeHighlighter(kHitBoxHighlighter, *GetPage(), port, nullptr);
    GraphicPrimitive pen(GraphicPrimitive::kSetStrokeColor);
    pen.width = 4;
    highlighter->AddPrimitive(pen);
    highlighter->AddPrimitive(
        GraphicPrimitive(port->CalcBackgroundComplementColor(), GraphicPrimitive::kSetStrokeColor));
    highlighter->AddPrimitive(primitive);
}

// The derived tracker supplies the region through GetCompletionPolygon. The order matters: atoms
// are decided first, bonds follow from the atoms found inside, and then everything else is decided
// by its bounds or its parts. The saved subselections that were not settled on the way are put
// back at the end.
std::int16_t SelectionTracker::FinishTracking()
{
    Page* page = GetPage();
    const std::unique_ptr<CwPoly> region = GetCompletionPolygon();
    const Rect box = region->GetBounds();
    const bool t = m_toggle;
    // A region without width or height selects nothing: a marquee pulled exactly sideways has
    // equal top and bottom and goes straight to the cleanup.
    if (box.right - box.left > 1e-10 && box.bottom - box.top > 1e-10) {
        ZVObjectSet<ZVAtom*> inside;
        for (ZVAtom* atom : page->Atoms())
            if (!atom->IsDeleted() && atom->WillDraw() && region->IsInside(atom->GetPos().x, atom->GetPos().y)) {
                inside.insert(atom);
                // With toggle an atom inside changes its state, so a selected one goes out.
                // Without it each atom inside ends up selected, whatever it was before.
                atom->SetLassoed(t ? !atom->IsAnythingLassoed() : true);
            }
        // Bonds flip by their own state before this release, not their atoms'.
        const ZVObjectSet<ZVBond*> wereLassoed = page->LassoedOnly().RefreshCachedBonds();
        // A bond needs both of its atoms inside. In a chain A-B-C with A and B in the region, bond
        // A-B is taken and B-C is not.
        for (ZVBond* bond : page->Bonds())
            if (!bond->IsDeleted() && inside.count(bond->GetAtom1()) != 0 && inside.count(bond->GetAtom2()) != 0)
                bond->SetLassoed(t ? wereLassoed.count(bond) == 0 : true);

        const ZVOrderedObjects objects = page->GetObjects();
        for (ZVObject* object : objects) {
            if (object->IsDeleted() || !object->WillDraw() || dynamic_cast<ZVAtom*>(object) != nullptr ||
                dynamic_cast<ZVBond*>(object) != nullptr)
                continue;
            const SubIndex parts = object->GetSubObjectsInPolygon(*region);
            const bool wasLassoed = object->IsAnythingLassoed();
            // True when the region was drawn within the object, for example a small lasso inside a
            // large one. The position test below is then skipped, so that circling the object's
            // reference point by chance does not take the whole object.
            const bool drawnInside = object->GetBoundsAsPoly().IsInside(box);
            const Rect bounds = object->GetBounds();
            const TrackPoint at = object->GetPos();
            // First way to be taken whole: the reference point lies in the region and in the
            // object's own bounds, and the parts found cannot be selected separately.
            if (!drawnInside && region->IsInside(at.x, at.y) && qk::PointInRectHalfOpen(at, bounds) &&
                !object->IsSubselectable(parts)) {
                object->SetLassoed(t ? !wasLassoed : true);
                continue;
            }
            // Second way to be taken whole: the region holds the complete bounds, even if the
            // object has selectable parts.
            if (region->IsInside(bounds)) {
                object->SetLassoed(t ? !wasLassoed : true);
                continue;
            }
            if (!object->IsSubObjectInPolygon(*region))
                continue;
            // What remains is a choice of parts. With toggle it is the difference of the two sets,
            // both ways: with parts 2 and 3 saved and 3 and 4 in the region, 4 comes in, 3 goes
            // out and 2 stays, which gives 2 and 4.
            SubIndex chosen;
            if (!t) {
                chosen = parts;
            } else {
                for (int n : parts.Numbers())
                    if (m_saved.count({object, n}) == 0)
                        chosen.Insert(n);
                for (const auto& [owner, n] : m_saved)
                    if (owner == object && parts.Numbers().count(n) == 0)
                        chosen.Insert(n);
            }
            // The object is cleared as a whole before the chosen parts are set, so no earlier part
            // lingers. If nothing was chosen it stays unselected.
            object->SetLassoed(false);
            if (!chosen.IsNothing())
                object->SetLassoed(chosen, true);
            // The object's entries must leave the saved set, or the cleanup below would bring back
            // parts that were just toggled off. The iterator is taken from erase, since the erased
            // one is no longer valid.
            for (auto it = m_saved.begin(); it != m_saved.end();)
                it = it->first == object ? m_saved.erase(it) : std::next(it);
        }
    }
    CwPortBase* port = page->GetDocument() != nullptr ? page->GetDocument()->GetPort() : nullptr;
    CleanupAfterLassoingDrag(port, page, true, m_saved);
    return 0;
}

LassoTracker::LassoTracker(const Point& start, Page* page, bool toggle, const SavedSubselections& saved)
    : SelectionTracker(page, start, false, true, toggle, saved)
    , m_points{start}
    , m_startPoint(start)
{
}

void LassoTracker::OnMouseMove()
{
    const Point c = GetCurrentPoint();
    DirtyRect() = qk::operator|(DirtyRect(), CopiedRect());
    // A rectangle that is still empty at the origin is replaced by the point instead of being
    // stretched to it. With a first point at x 50 and y 80, stretching would cover the page from
    // 0,0 to that point.
    DirtyRect() = qk::IsEmptyRect(DirtyRect()) && DirtyRect().left == 0 && DirtyRect().top == 0
        ? Rect{c.y, c.x, c.y, c.x}
        : Rect{std::min(DirtyRect().top, c.y), std::min(DirtyRect().left, c.x), std::max(DirtyRect().bottom, c.y),
               std::max(DirtyRect().right, c.x)};
    m_points.push_back(c);
    GraphicPrimitive outline(m_points, GraphicPrimitive::kStroke, 1, GraphicPrimitive::kPolygon, true);
    RenderSelectionRegion(outline);
}

// The region is built from a copy of the points, closed by adding the start once more, so the
// points collected during the drag are not changed.
std::unique_ptr<CwPoly> LassoTracker::GetCompletionPolygon() const
{
    std::vector<Point> points = m_points;
    points.push_back(m_startPoint);
    auto polygon = std::make_unique<CwPoly>(std::move(points), GetPage()->GetScale());
    // One pixel on every side, so that a region drawn along an atom still takes it in.
    polygon->Inflate(1, 1);
    return polygon;
}

// The offscreen picture is invalidated so that the lasso drawn during the drag disappears with the
// next drawing. The selecting itself is left to the base class, which calls back for the polygon.
std::int16_t LassoTracker::FinishTracking()
{
    if (Document* document = GetDocument())
        document->OffscreenInvalidate();
    return SelectionTracker::FinishTracking();
}

MarqueeTracker::MarqueeTracker(Page* page, const Point& start, bool toggle, const SavedSubselections& saved)
    : SelectionTracker(page, start, false, true, toggle, saved)
{
}

void MarqueeTracker::OnMouseMove()
{
    // The corner follows the point of the preceding mouse event.
    const Point s = GetStartPoint();
    const Point c = GetPreviousPoint();
    // The corners are sorted, so the drag may go in any direction: from 100,50 to 40,90 the
    // rectangle has left 40, top 50, right 100 and bottom 90.
    const Rect r{std::min(s.y, c.y), std::min(s.x, c.x), std::max(s.y, c.y), std::max(s.x, c.x)};
    if (qk::IsEmptyRect(DirtyRect()))
        DirtyRect() = r;
    m_rect = r;
    const double tolerance = ZvServices::Preferences()->GetPrefDouble("tolerance");
    // Both sides must exceed the tolerance before the box is drawn. This governs the drawing here
    // only: m_rect is kept either way, and the release selects by it even if no box was shown.
    m_shown = r.bottom - r.top > tolerance && r.right - r.left > tolerance;
    if (m_shown) {
        GraphicPrimitive box(r, GraphicPrimitive::kStroke, 0, GraphicPrimitive::kRectangle, 0);
        RenderSelectionRegion(box);
    }
    // The new rectangle is added to the dirty area instead of replacing it, so that a box that
    // shrinks still has its former outline redrawn.
    DirtyRect() = qk::operator|(DirtyRect(), r);
}

// Unlike the lasso, the marquee is not inflated: its corners are used exactly as they were
// dragged.
std::unique_ptr<CwPoly> MarqueeTracker::GetCompletionPolygon() const
{
    const Rect& r = m_rect;
    return std::make_unique<CwPoly>(
        std::vector<Point>{{r.left, r.top, 0}, {r.right, r.top, 0}, {r.right, r.bottom, 0}, {r.left, r.bottom, 0}},
        GetPage()->GetScale());
}

std::int16_t MarqueeTracker::FinishTracking()
{
    if (Document* document = GetDocument())
        document->OffscreenInvalidate();
    return SelectionTracker::FinishTracking();
}

// The object's part is taken from the hit stored on it, so the caller has to store the hit first,
// as TrackLasso does. With wholeGroup the members of its group are then set as whole objects,
// after the part.
void SetGroupLassoed(ZVObject* object, bool lassoed, bool wholeGroup)
{
    object->SetLassoed(object->GetSubIndexesOfHit(), lassoed);
    if (!wholeGroup)
        return;
    ZVObjectSet<ZVObject*> group;
    object->GetObjectsInSameGroup(&group, true);
    for (ZVObject* member : group)
        member->SetLassoed(lassoed);
}

// The result is a corner of the tag's bounds to turn around, not an angle. The rotation is first
// turned into its opposite within the circle: 0 gives left and bottom, -90 becomes 90 and gives
// right and bottom, and 90 becomes 270 and gives left and top.
TrackPoint GetRotationAngle(ZVObjectTag* tag)
{
    const int a = tag->GetRotation();
    int x = a <= 0 ? -a : 360 - a;
    while (x > 360)
        x -= 360;
    const qk::RectTemplate<double> b = tag->GetBounds();
    if (x >= 0 && x < 90)
        return {b.left, b.bottom, 0};
    if (x >= 90 && x < 180)
        return {b.right, b.bottom, 0};
    if (x >= 180 && x < 270)
        return {b.right, b.top, 0};
    return {b.left, b.top, 0};
}

// With the button up, only a redraw is asked for and the saved parts are ignored. With it down,
// the saved parts are selected again from a local copy, and the page is told that its selection
// changed.
void CleanupAfterLassoingDrag(CwPortBase*& /*port*/, Page* page, bool stillDown, const SavedSubselections& saved)
{
    if (!stillDown) {
        // The feedback is erased by drawing the page again.
        if (Document* document = page->GetDocument())
            document->OffscreenInvalidate();
        return;
    }
    if (!saved.empty()) {
        SavedSubselections restore = saved;
        RestoreLassoedSubselections(restore);
        page->ModifiedLasso();
    }
}

namespace {

// A shift-click in a table selected as a whole: the selection becomes every cell but the one
// clicked (and a cell already among the selected ones goes out of it).
void ToggleTableCell(ZVTable& table, int cell)
{
    // A selection of everything holds no single cells to remove one from, so it is first written
    // out as numbers. Cells count along the rows: with 3 columns, row 1 and column 2 give cell 5.
    // In a table of 2 rows, clicking cell 5 leaves 0 to 4.
    if (table.GetSelectedSet().IsAll()) {
        const int rows = static_cast<int>(table.GetRowEdges().size()) - 1;
        const int columns = static_cast<int>(table.GetColumnEdges().size()) - 1;
        table.ClearSelected();
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column)
                table.AddSelected(column + row * columns);
    }
    if (table.IsSubObjectLassoed(cell))
        table.RemoveSelected(cell);
    else
        table.AddSelected(cell);
}

}  // namespace

// The stages run in a fixed order, and the first that applies ends the call: table, handles of the
// selection, object under the point, empty spot. An empty handle means that nothing is left to
// track, because the click was dealt with at once or had no effect.
TrackerHandle TrackLasso(Page* page, const qk::PointTemplate3D<long>& window, int clicks, bool shift, bool option,
                         bool command, bool stillDown, bool copyDrag)
{
    const DocScale* scale = page->GetScale();
    TrackPoint p(scale->CurToInternXCoord(window.x), scale->CurToInternYCoord(window.y), 0);

    // Tables: their row and column headers select rows and columns; a click in a cell goes to the
    // cell's own page unless the cell is selected.
    if (ZVTable* table = page->FindTable(p)) {
        const SubIndex& cells = table->GetSelectedSet();
        if (!table->IsAnythingLassoed() || cells.HasNumbers()) {
            if (const int row = table->HittingRow(p); row >= 0) {
                table->SelectRow(row, shift, command);
                return {};
            }
            if (const int column = table->HittingCol(p); column >= 0) {
                table->SelectCol(column, shift, command);
                return {};
            }
        } else if (cells.IsAll() && shift && table->HittingRowLine(p) == -1 && table->HittingColLine(p) == -1) {
            // The click is used up here even if it hit no cell, so a shift-click on a table
            // selected as a whole does not reach the object rules below.
            if (const int cell = table->HittingCell(p); cell >= 0) {
                ToggleTableCell(*table, cell);
                if (Page* owner = table->GetPage())
                    owner->ModifiedLasso();
            }
            return {};
        }
        if (!table->IsCellSelected(p)) {
            const int cell = table->HittingCell(p);
            const std::vector<Page*>& pages = table->GetCellPages();
            if (cell >= 0 && static_cast<std::size_t>(cell) < pages.size() && pages[cell] != nullptr &&
                pages[cell]->GetScale() != nullptr) {
                // The point is converted before the page is switched, and the two must change
                // together: everything from here on looks up objects and the selection on the
                // cell's page, in that page's coordinates.
                p = table->ConvertToCellCoords(cell, p);
                page = pages[cell];
            }
        }
    }

    Document* document = page->GetDocument();
    ZvToolService& tools = ZvServices::Tools().Get();
    // A page without a document counts as read-only. Handles and drags are then refused, while
    // selecting still works.
    const bool writable = document != nullptr && document->Writable();

    const int handle = tools.Resizing(*page, window);
    // In the three handle branches a nonzero click count acts on the selection at once, by a
    // dialog or a reset, and a zero count may start a drag.
    if (handle >= 101 && handle <= 108) {
        if (!writable)
            return {};
        if (clicks != 0) {
            ZvServices::Dialogs()->ScaleSelection(page->LassoedOnly());
            return {};
        }
        return tools.MakeResizeTracker(*page, p, nullptr);
    }
    if (handle == 3) {
        if (!writable)
            return {};
        if (clicks != 0) {
            // A centroid of all zeros reads as not set: the rotation branch below then reports
            // that no pivot was given.
            page->LassoedOnly().SetCentroid({0, 0, 0});
            return {};
        }
        // Without option nothing is returned here, and the click goes on to the object rules as if
        // no handle had been hit.
        if (option)
            return TrackCentroid(page, p);
    } else if (handle == 2) {
        if (!writable)
            return {};
        if (clicks != 0) {
            ZvServices::Dialogs()->RotateSelection(page->LassoedOnly());
            return {};
        }
        ZvLassoedOnly& lasso = page->LassoedOnly();
        TrackPoint pivot = lasso.GetCentroid();
        const ZVObjectSet<ZVObject*>& lassoed = lasso.RefreshCachedObjects();
        // A lane label that is selected alone turns around a corner of its own bounds instead of
        // the selection's centroid.
        if (lassoed.size() == 1)
            if (auto* tag = dynamic_cast<ZVObjectTag*>(*lassoed.begin());
                tag != nullptr && tag->GetName() == "lanelabel")
                pivot = GetRotationAngle(tag);
        const bool given = pivot.x != 0 || pivot.y != 0 || pivot.z != 0;
        TrackerHandle rotate = TrackRotate(lasso, p, given, pivot);
        lasso.InvalidateLassoRect();
        return rotate;
    }

    ZVObject* object = page->FindObjectOrTag(p, nullptr);
    // On a nonzero click count the owner stands in for its tag, so the selection grows from the
    // owner and its group.
    if (auto* tag = dynamic_cast<ZVObjectTag*>(object); tag != nullptr && clicks != 0 && tag->GetOwner() != nullptr)
        object = tag->GetOwner();
    if (auto* grid = dynamic_cast<ZVStoichiometryGrid*>(object);
        grid != nullptr && clicks == 0 && !stillDown && (!grid->IsAnythingLassoed() || grid->GetNumSubselected() > 0)) {
        // An empty tracker alone would not tell whether the grid used the click, so the flag says
        // it separately. If neither is set, the grid is treated like any other object.
        bool handled = false;
        TrackerHandle tracker = TrackStoichiometryGrid(page, grid, p, 0, shift, option, command, false, handled);
        if (tracker || handled)
            return tracker;
    }
    bool wasLassoed = false;
    if (object != nullptr) {
        // The hit part is stored on the object now, because the rules below and SetGroupLassoed
        // ask the object for it.
        SubIndex hit(object->GetSubObjectHit(p));
        if (object->IsSubselectable(hit))
            object->SetSubIndexOfHit(hit);
        const auto* tag = dynamic_cast<ZVObjectTag*>(object);
        wasLassoed = object->IsAnythingLassoed() ||
            (tag != nullptr && tag->GetOwner() != nullptr && tag->GetOwner()->IsAnythingLassoed());
    }

    ZvLassoedOnly& lasso = page->LassoedOnly();
    const bool inLasso = lasso.PointInLasso(p);
    bool keepSelection = false;
    if (lasso.GetNumItemsLassoed() > 0) {
        // Without shift, the old selection goes when the click hits an unselected object, an empty
        // spot outside the selection, or an unselected part of an object that has other parts
        // selected. An empty spot inside the selection keeps it, so that it can be dragged from
        // there.
        bool deselect = false;
        if (shift)
            deselect = false;
        else if (!wasLassoed && (!inLasso || object != nullptr))
            deselect = true;
        else if (object == nullptr)
            keepSelection = true;
        else
            deselect = object->GetNumSubselected() > 0 && !object->IsSubObjectLassoed(object->GetSubIndexOfHit());
        // The selection belongs to one page, so a shift-click on an object of another page drops
        // it instead of adding to it.
        if (shift && object != nullptr && lasso.GetPageOfLasso() != object->GetPage())
            deselect = true;
        if (deselect && !keepSelection) {
            tools.NothingLassoed(*page);
            // The object counts as newly clicked once the selection is gone; otherwise the
            // branches below would not select it again.
            wasLassoed = false;
        }
    }
    (void)command;

    // Taken after the clearing above, so that only parts which survived the click can be restored
    // later.
    SavedSubselections saved;
    if (stillDown)
        SaveLassoedSubselections(saved, *page, true);

    if (object != nullptr) {
        const bool integral = InIntegralGroup(object);
        if (wasLassoed && tools.GetCurrentToolSubType() == 2 && stillDown)
            return TrackRotate3D(lasso, p);
        if (!wasLassoed) {
            auto* atom = dynamic_cast<ZVAtom*>(object);
            // A plain press on an unselected atom with bonds goes to TrackShift. With the button
            // up, for an atom without bonds or for a member of an integral group, the object is
            // selected in the usual way.
            if (!stillDown || integral || atom == nullptr || atom->GetBonds().empty()) {
                SetGroupLassoed(object, true, clicks != 0);
            } else {
                // An unselected atom with bonds is dragged alone, as with the bond tool and shift.
                return TrackShift(page, atom, p, clicks, shift, option, command, true, false);
            }
        } else if (clicks == 0 && object->GetNumSubselected() > 0 &&
                   !object->IsSubObjectLassoed(object->GetSubIndexOfHit())) {
            SetGroupLassoed(object, true, false);
        } else if (clicks != 0) {
            ZVObjectSet<ZVObject*> group;
            object->GetObjectsInSameGroup(&group, false);
            bool some = false;
            bool all = true;
            // A group that is selected in part is completed, or cleared with shift. If all members
            // are selected already, or none is, nothing changes here.
            for (ZVObject* member : group) {
                some = some || member->IsAnythingLassoed();
                all = all && member->IsAnythingLassoed();
            }
            if (some && !all)
                SetGroupLassoed(object, !shift, true);
        } else if (shift && !stillDown) {
            // Deselecting waits until the button is up, so that a shift-press on a selected object
            // can still begin a drag.
            SetGroupLassoed(object, false, clicks != 0);
        }
        if (object->IsAnythingLassoed() && stillDown && writable)
            return std::make_shared<DragTrackingHandler>(page, p, copyDrag, true, false);
        CwPortBase* port = document != nullptr ? document->GetPort() : nullptr;
        CleanupAfterLassoingDrag(port, page, stillDown, saved);
        return {};
    }

    if (!stillDown)
        return {};
    if (lasso.GetNumItemsLassoed() == 0 || !inLasso) {
        if (lasso.GetNumItemsLassoed() > 0 && !shift)
            tools.NothingLassoed(*page);
        // Option swaps the two shapes: subtype 0 draws a lasso and with option a marquee, and any
        // other subtype does the reverse.
        const bool marquee = (tools.GetCurrentToolSubType() != 0) != option;
        if (marquee)
            return std::make_shared<MarqueeTracker>(page, p, shift, saved);
        return std::make_shared<LassoTracker>(p, page, shift, saved);
    }
    // An empty spot inside the selection acts on the whole selection: subtype 2 turns it and the
    // others drag it.
    if (tools.GetCurrentToolSubType() == 2)
        return TrackRotate3D(lasso, p);
    if (writable)
        return std::make_shared<DragTrackingHandler>(page, p, copyDrag, true, false);
    return {};
}
