/*
 * Drags, copies and resizes the lassoed objects of a page, and inserts the contents of dropped
 * files. Both trackers share a base that sorts the page's objects into moving, stretching and
 * still ones and takes out the crossings between moving and staying bonds. Mouse steps draw a
 * preview and leave the objects as they were; the real change is made when tracking finishes. At
 * that point the removed crossings are either handed to the undo step or put back.
 * PrepareDragLasso has to run before a drag's drawing steps, which rely on the sets and rectangles
 * it fills.
 */
#include "DragTrackers.h"
#include "StructureMoves.h"

#include "CommandDispatch.h"
#include "CommandStash.h"
#include "CwFile.h"
#include "CwOverlayDrawer.h"
#include "CwPortBase.h"
#include "DocScale.h"
#include "Document.h"
#include "DocumentDragDrop.h"
#include "DocumentFiles.h"
#include "InputPolling.h"
#include "Page.h"
#include "PortGuards.h"
#include "ToolState.h"
#include "TrackingStatistics.h"
#include "UndoCommand.h"
#include "ZVAtom.h"
#include "ZVAtomUndo.h"
#include "ZVBond.h"
#include "ZVChemicalProperty.h"
#include "ZVGeometry.h"
#include "ZVGroupLikeThing.h"
#include "ZVObject.h"
#include "ZVTable.h"
#include "ZVText.h"
#include "ZVXReader.h"
#include "ZVXWriter.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvSelectionService.h"
#include "ZvToolService.h"
#include "ZvViewService.h"

#include "ZVXDocument.h"

#include "compatEvents.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using Point = qk::PointTemplate3D<double>;
using Rect = qk::RectTemplate<double>;

// Undo labels.
constexpr std::int32_t kUndoMove = 203;
constexpr std::int32_t kUndoResize = 205;

// Atom types that follow a selected bond whose end they are.
bool FollowsItsBond(const ZVAtom& atom)
{
    const std::int32_t type = atom.GetAtomType();
    return type == 1 || type == 16 || type == 17;
}

// Multiplying a pixel distance by this gives page units, which is how tolerances and margins keep
// their size on screen at any zoom.
double UnitsPerPixel(const Page& page) { return page.GetScale() ? page.GetScale()->scale : kScreenScale; }

qk::RectTemplate<long> ToPixels(const Page& page, const Rect& r)
{
    return page.GetScale() ? page.GetScale()->InternToCurRect(r) : qk::RectTemplate<long>{};
}

Rect Grown(const Rect& r, double by) { return {r.top - by, r.left - by, r.bottom + by, r.right + by}; }

// The rectangle's fields run top, left, bottom, right, so dy comes before dx in the initialiser.
Rect Shifted(const Rect& r, double dx, double dy) { return {r.top + dy, r.left + dx, r.bottom + dy, r.right + dx}; }

qk::MatrixTemplate2D<double> Translation(double dx, double dy)
{
    qk::MatrixTemplate2D<double> m;
    m.e = dx;
    m.f = dy;
    return m;
}

template <class T>
std::vector<T> AsVector(const ZVObjectSet<T>& set)
{
    return {set.begin(), set.end()};
}

// Some basis object of the property is among the objects.
bool BasisMeets(const ZVChemicalProperty& property, const ZVObjectSet<ZVObject*>& objects)
{
    return std::any_of(objects.begin(), objects.end(),
                       [&property](const ZVObject* object) { return property.HasBasisObject(object); });
}

}  // namespace

// Finds the innermost table cell page under the pixel, or the given page when no cell is hit. The
// pixel is tested against each cell's rectangle as it is; the point handed back is in the
// coordinates of the page found, not of the page passed in.
Page& PageUnderPixel(Page& page, const qk::PointTemplate3D<long>& pixel, Point& point)
{
    Page* under = &page;
    // Tables nest: each pass goes one cell page deeper, and pages own their cells.
    for (bool deeper = true; deeper;) {
        deeper = false;
        for (ZVTable* table : under->Tables()) {
            if (!table || table->IsDeleted() || !table->IsVisible())
                continue;
            for (std::size_t i = 0; i < CellPageCount(*table) && !deeper; ++i) {
                Page* cell = table->GetCellPages()[i];
                if (!cell || !cell->GetScale())
                    continue;
                const qk::RectTemplate<long> r = cell->GetCurRect();
                // Right and bottom edges do not count as inside, so neighbouring cells never both
                // claim a pixel: with cells from 0 to 100 and 100 to 200, x = 100 belongs to the
                // second.
                if (pixel.x >= r.left && pixel.x < r.right && pixel.y >= r.top && pixel.y < r.bottom) {
                    under = cell;
                    deeper = true;
                }
            }
            // The page under the pixel has changed, so the walk over the outer page's tables ends
            // here and the next pass starts with the tables of the cell.
            if (deeper)
                break;
        }
    }
    const DocScale* scale = under->GetScale();
    point = scale ? Point(scale->CurToInternXCoord(pixel.x), scale->CurToInternYCoord(pixel.y), 0) : Point{};
    return *under;
}

// Climbs from the cell through its containing pages, so any depth of nesting counts. For a cell of
// a table that sits in a cell of a table on the page, the second pass answers true. A page that is
// in no table gives false.
bool IsInTableOn(const Page& cell, const Page& page)
{
    for (const Page* inner = &cell; inner->GetContainingTable();) {
        if (inner->GetContainingTable()->GetPage() == &page)
            return true;
        inner = inner->GetContainingPage();
        if (!inner)
            break;
    }
    return false;
}

// Splits what a move affects into bonds that move whole, bonds that stretch and atoms that move.
// The moved and atoms sets are overwritten, but the stretched set is mostly added to, so callers
// should pass it empty.
void GetMovingAtomSets(const ZvSelection& selection, ZVObjectSet<ZVBond*>* moved, ZVObjectSet<ZVBond*>* stretched,
                       ZVObjectSet<ZVAtom*>* atoms)
{
    *moved = selection.RefreshCachedBonds();
    *atoms = selection.RefreshCachedAtoms();
    // When the whole page is selected no atom stays behind, so nothing can stretch and the
    // selected bonds are the answer.
    if (selection.ContainsAllObjects() || (moved->empty() && atoms->empty()))
        return;
    for (ZVBond* bond : *moved)
        for (ZVAtom* end : {bond->GetAtom1(), bond->GetAtom2()})
            if (end && FollowsItsBond(*end))
                atoms->insert(end);
    // The selected bonds have served to find their following ends. The set is now rebuilt from the
    // atoms, which also brings in unselected bonds that hang on a moving atom.
    moved->clear();
    const Page* page = selection.GetPage();
    if (!page)
        return;
    // A moving atom on the page shows that the page has atoms; only without one are they counted.
    const bool atomsOnPage = std::any_of(atoms->begin(), atoms->end(),
                                         [page](const ZVAtom* atom) { return atom && page->IsOnPage(atom); }) ||
        !page->AllObjects().RefreshCachedAtoms().empty();
    if (!atomsOnPage)
        return;
    BondsAdjacentToAtomSet(*atoms, *moved);
    if (moved->empty()) {
        stretched->clear();
        return;
    }
    // A moving bond stretches when one of its ends is an atom of the page that stays: only the
    // moving bonds are looked at, so a move costs what it moves, not what the page holds.
    const auto stays = [&](const ZVAtom* end) {
        // The const_cast serves the lookup alone, since the set's keys are pointers to non-const
        // atoms.
        return end && atoms->count(const_cast<ZVAtom*>(end)) == 0 && page->IsOnPage(end);
    };
    // In a chain A-B-C with B and C moving, both bonds touch a moving atom. A stays, so A-B goes
    // to the stretched set and is then subtracted, leaving B-C as the one that moves whole.
    for (ZVBond* bond : *moved)
        if (stays(bond->GetAtom1()) || stays(bond->GetAtom2()))
            stretched->insert(bond);
    moved->Subtract(*stretched);
}

// Shows the extent of the box, given in window pixels, as marks in the rulers. The four slots hold
// top, left, bottom and right, and -1 stands for no mark. With both overlays present their ports
// are merely invalidated; otherwise the marks are drawn straight into the document's port.
void TrackRulerBox(Document& document, const qk::RectTemplate<long>& box)
{
    const int stored[4] = {document.GetRulerBox(0), document.GetRulerBox(1), document.GetRulerBox(2),
                           document.GetRulerBox(3)};
    int next[4] = {static_cast<int>(box.top), static_cast<int>(box.left), static_cast<int>(box.bottom),
                   static_cast<int>(box.right)};
    const auto& top = document.GetRulerOverlay(0);
    const auto& left = document.GetRulerOverlay(1);
    if (top && left) {
        // Left and right positions are marked along the top ruler, top and bottom positions along
        // the left one, so a change redraws just the ruler it concerns.
        if (next[1] != stored[1] || next[3] != stored[3])
            if (CwPortBase* port = top->GetPort())
                port->InvalAll();
        if (next[0] != stored[0] || next[2] != stored[2])
            if (CwPortBase* port = left->GetPort())
                port->InvalAll();
    } else if (CwPortBase* port = document.GetPort()) {
        PenStateRestore pen(port);
        ClipRegionRestore clip(port);
        const qk::RectTemplate<long> pane = document.GetDrawingPaneRect();
        const qk::RectTemplate<long> portRect = port->GetRect();
        // Top and bottom are checked against the pane's top and bottom, left and right against
        // its left and right, edges included.
        for (int i = 0; i < 4; ++i) {
            const bool vertical = i == 0 || i == 2;
            const long low = vertical ? pane.top : pane.left;
            const long high = vertical ? pane.bottom : pane.right;
            if (next[i] < low || next[i] > high)
                next[i] = -1;
        }
        port->SetPenSize(1);
        const auto mark = [&](int side, int at) {
            // This also catches the -1 of a side that has no mark, both when erasing and when
            // drawing.
            if (at <= 0)
                return;
            if (side == 0 || side == 2) {  // in the left ruler
                port->MovePenAbs(portRect.left + 1, at);
                port->DrawLineAbs(portRect.left + 1 + 13, at);
            } else {  // in the top ruler
                const long y = portRect.top + 1 + document.GetTemplatePaneHeight();
                port->MovePenAbs(at, y);
                port->DrawLineAbs(at, y + 13);
            }
        };
        for (int i = 0; i < 4; ++i) {
            // An unchanged mark is left alone, which spares it being erased and drawn again.
            if (next[i] == stored[i])
                continue;
            // The old mark is painted over in the background colour, the new one drawn in gray.
            port->SetForeColor(ZVColor(kColorMethodBackground));
            mark(i, stored[i]);
            port->SetForeColor(ZVColor(RGBColor{0x8000, 0x8000, 0x8000}));
            mark(i, next[i]);
        }
    }
    // The new values are stored last, because the old ones were needed to see what changed and
    // where to erase. On the direct path, sides outside the pane have become -1 by now.
    for (int i = 0; i < 4; ++i)
        document.SetRulerBox(i, next[i]);
}

// ---- the shared base ----

DragOrResizeBase::DragOrResizeBase(Page* page, const Point& start)
    : TrackingHandler(page, start, true, false)
    , m_savedScaleAtomLabels(gScaleAtomLabelsAndSettings)
{
}

// Resizing changes this global setting while the mouse moves. The constructor saved it, so it
// comes back however the tracking ends.
DragOrResizeBase::~DragOrResizeBase() { gScaleAtomLabelsAndSettings = m_savedScaleAtomLabels; }

// What is stored in m_saved is given back by the base's FinishTracking. The lasso is reported as
// modified just when something was actually stored.
void DragOrResizeBase::SaveMyLassoedSubselections()
{
    SaveLassoedSubselections(m_saved, *GetPage(), true);
    if (!m_saved.empty())
        GetPage()->ModifiedLasso();
}

// Works out the area to blank, the objects to draw again in it and those that stay, and adds to
// m_extraMoving what moves along without being lassoed. The sets m_movingAtoms and m_redrawBonds
// must be filled beforehand. The rect is also an output: it grows by the property texts that
// follow.
void DragOrResizeBase::GetMovingObjects(const ZVObjectSet<ZVBond*>& bonds, Rect& rect, bool withPropertyTexts)
{
    Page& page = *GetPage();
    Document* document = page.GetDocument();
    const ZvLassoedOnly& lassoed = page.LassoedOnly();
    if (document && document->GetMainPage() == &page && lassoed.ContainsAllObjects()) {
        // Everything moves: the whole page interior is blanked.
        const Rect g = GetBounds();
        Rect inner{g.top + 1, g.left + 1, g.bottom - 1, g.right - 1};
        // Shrinking by 1 on each side could turn a very small page inside out: a width from 0 to 1
        // gives left 1 and right 0, and right is then raised to 1.
        inner.bottom = std::max(inner.bottom, inner.top);
        inner.right = std::max(inner.right, inner.left);
        SetBlankingRect(inner);
        return;
    }
    ZVObjectSet<ZVBond*> joined = bonds;
    joined.insert(m_redrawBonds.begin(), m_redrawBonds.end());
    // A moving bond no longer crosses the bonds that stay. The records of the crossings go to the
    // move's undo step once the move is made; a drag that changes nothing puts them back.
    for (ZVBond* bond : joined) {
        if (bond->GetCrossings().empty())
            continue;
        // The record has to be made before the first crossing of this bond is removed, so that it
        // holds the full set.
        m_crossingRecords.emplace_back(bond, std::make_unique<UndoChangeCrossings>(bond));
        // A copy is walked because RemoveBondCrossing changes the bond's own set during the loop.
        const ZVObjectSet<ZVBond*> partners = bond->GetCrossings();
        // A crossing between two bonds that both move stays valid, so only partners outside the
        // joined set are parted from the bond.
        for (ZVBond* other : partners)
            if (!joined.count(other)) {
                bond->RemoveBondCrossing(other);
                m_removedCrossings.emplace_back(bond, other);
                other->Invalidate();
            }
    }
    const ZVObjectSet<ZVObject*>& moving = lassoed.RefreshCachedAllSelectableObjects();
    // Geometry objects, constraints and attached arrows are drawn where they will be once their
    // basis has moved.
    const ZVObjectSet<ZVObject*> dependents = GetGeometriesAndConstraintsFromObjects(moving);
    // The texts of chemical properties follow their structures, unless placed on the page itself.
    ZVObjectSet<ZVObject*> propertyTexts;
    if (withPropertyTexts)
        for (ZVChemicalProperty* property : page.ChemicalProperties())
            if (property && property->GetPositioning() != kPositioningAbsolute && BasisMeets(*property, moving))
                if (ZVText* display = property->GetDisplay())
                    propertyTexts.insert(display);
    if (!propertyTexts.empty())
        rect = qk::operator|(rect, propertyTexts.GetRect());
    // The blanked area covers the moving objects and whatever changes shape with them, and is then
    // widened by the tolerance converted to page units.
    Rect blank = qk::operator|(rect, m_redraw);
    if (!m_redrawBonds.empty())
        blank = qk::operator|(blank, m_redrawBonds.GetRect());
    if (!dependents.empty())
        blank = qk::operator|(blank, dependents.GetRect());
    blank = Grown(blank, TolerancePixels() * UnitsPerPixel(page));
    SetBlankingRect(blank);

    std::vector<ZVObject*> redraw;
    std::vector<ZVObject*> still;
    // Touching edges count as meeting, so an object that just borders on the blanked area is drawn
    // again too.
    const auto meets = [&blank](const Rect& b) {
        return b.left <= blank.right && b.right >= blank.left && b.top <= blank.bottom && b.bottom >= blank.top;
    };
    for (ZVObject* object : page.GetObjects()) {
        // For an object that is no atom or no bond the cast gives null, and the lookup then simply
        // finds nothing.
        if (moving.count(object) || dependents.count(object) || propertyTexts.count(object) ||
            m_movingAtoms.count(dynamic_cast<ZVAtom*>(object)) || m_redrawBonds.count(dynamic_cast<ZVBond*>(object)))
            continue;
        // Every object that stays goes into one list; the redraw list is the part of it whose
        // bounds meet the blanked area.
        still.push_back(object);
        if (meets(object->GetBounds()))
            redraw.push_back(object);
    }
    m_extraMoving.insert(m_movingAtoms.begin(), m_movingAtoms.end());
    m_extraMoving.insert(m_redrawBonds.begin(), m_redrawBonds.end());
    m_extraMoving.insert(dependents.begin(), dependents.end());
    m_extraMoving.insert(propertyTexts.begin(), propertyTexts.end());
    SetObjectsToRedraw(redraw);
    SetNonMovingObjects(still);
}

void DragOrResizeBase::InitRulers()
{
    Document* document = GetDocument();
    if (!document || !document->ShowRulers())
        return;
    // Resetting the slots first keeps positions from an earlier tracking from being taken for
    // marks that are still on the ruler.
    for (int i = 0; i < 4; ++i)
        document->SetRulerBox(i, -1);
    TrackRulerBox(*document, ToPixels(*GetPage(), m_redraw));
}

// Hands the crossing records to the undo step of a move that is really made. Clearing the removed
// pairs is what stops FinishTracking from joining them again, so this must be called before it.
void DragOrResizeBase::KeepRemovedCrossings()
{
    for (auto& [bond, record] : m_crossingRecords)
        bond->UndoByObject(std::move(record));
    m_crossingRecords.clear();
    m_removedCrossings.clear();
}

// Puts back what tracking changed temporarily: crossings, lassoed subselections, scroll bars and
// ruler marks. The lists are emptied as they are used, so a second call, as happens at the end of
// a drag, does not add the crossings or restore the subselections twice.
std::int16_t DragOrResizeBase::FinishTracking()
{
    for (const auto& [bond, other] : m_removedCrossings) {
        bond->AddBondCrossing(other);
        other->Invalidate();
    }
    m_removedCrossings.clear();
    m_crossingRecords.clear();
    if (!m_saved.empty()) {
        RestoreLassoedSubselections(m_saved);
        m_saved.clear();
    }
    Document* document = GetDocument();
    if (!document)
        return 0;
    document->SetScrollBarsVisibility();
    // A box of -1 on all sides erases the marks.
    if (document->ShowRulers())
        TrackRulerBox(*document, {-1, -1, -1, -1});
    document->OffscreenInvalidate();
    GetPage()->LassoedOnly().InvalidateLassoRect();
    if (CwPortBase* port = document->GetPort(); port && !m_redrawBonds.empty())
        port->InvalRect(ToPixels(*GetPage(), m_redrawBonds.GetRect()));
    return 0;
}

// ---- resizing ----

ResizeTracker::ResizeTracker(Page* page, const Point& start, const std::optional<Point>& anchor)
    : DragOrResizeBase(page, start)
    , m_anchor(anchor)
{
    if (!page)
        return;
    // The key's state at the start counts until KeyModifiersChanged reports another one.
    m_nonProportional = KB_TestKeyDown(19);
    SaveMyLassoedSubselections();
    const double scale = UnitsPerPixel(*page);
    m_tolerance = TolerancePixels() * scale;
    const ZvLassoedOnly& lassoed = page->LassoedOnly();
    auto& tools = ZvServices::Tools().Get();
    const double margin = tools.GetLassoMargin(false) * scale;
    // Finds out which handle the press hit. The boxes of partly lassoed fragments are tried first,
    // and the first box with a handle near the point wins. Each box gets the lasso margin and
    // minimum size, so that its edges are tested with that enlargement.
    for (const auto& [fragment, objects] : lassoed.RefreshCachedPartialFragments()) {
        Rect r = Grown(objects.GetRect(), margin);
        tools.EnforceMinimumLassoSize(r, page->GetScale());
        m_handle = qk::PointNearRectCornerOrSide2D(start, r, m_tolerance, lassoed.CanDistort(), lassoed.CanResize());
        if (m_handle != qk::kNoCornerOrSide)
            break;
    }
    // Single objects are tried only when no partial fragment had a handle at the point.
    if (m_handle == qk::kNoCornerOrSide)
        for (ZVObject* object : lassoed.RefreshCachedAllSelectableObjects()) {
            // An object inside a lassoed group takes the group's handles; a group answers itself
            // as its own group, and a whole structure (its fragment in no group) keeps its own.
            if (ZVGroupLikeThing* group = object->GetGroup(false); group && group != object && lassoed.Contains(group))
                continue;
            Rect r = Grown(object->GetBounds(), margin);
            tools.EnforceMinimumLassoSize(r, page->GetScale());
            m_handle = qk::PointNearRectCornerOrSide2D(start, r, m_tolerance, object->CanDistort(), true);
            if (m_handle != qk::kNoCornerOrSide)
                break;
        }
    // The side or corner opposite the dragged one stays fixed: dragging the bottom right corner
    // keeps the top left one in place.
    m_anchorHandle = qk::OppositeCornerOrSide(m_handle);
    m_objectsRect = lassoed.GetAllSelectableObjectsRect();
    m_rect = qk::operator|(lassoed.GetLassoRect(), lassoed.GetActualObjectsRect());
    // An anchor given by the caller wins. Otherwise it lies on the bare rectangle of the objects,
    // without the lasso margin.
    if (!m_anchor)
        m_anchor = qk::EdgePoint(m_objectsRect, m_anchorHandle);
    const ZVObjectSet<ZVObject*>& objects = lassoed.RefreshCachedAllSelectableObjects();
    // Unlike a drag, a resize puts the lassoed objects themselves into m_extraMoving, because
    // OnMouseMove resizes and draws that set as a whole.
    m_extraMoving.insert(objects.begin(), objects.end());
    ZVObjectSet<ZVBond*> movingBonds;
    GetMovingAtomSets(lassoed, &movingBonds, &m_stretching, &m_movingAtoms);
    m_redrawBonds = movingBonds;
    // What remains are bonds that change without being lassoed themselves; the stretching ones are
    // added whether lassoed or not.
    m_redrawBonds.Subtract(lassoed.RefreshCachedBonds());
    m_redrawBonds.insert(m_stretching.begin(), m_stretching.end());
    m_extraMoving.insert(m_stretching.begin(), m_stretching.end());
    MouseSelectionTrackingStatistics::SUpdate(m_objectsRect, m_objectsRect, m_objectsRect,
                                              MouseSelectionTrackingStatistics::kResize);
    GetMovingObjects(movingBonds, m_objectsRect, false);
    InitRulers();
}

// For a real page the constructor has set m_anchor, so the lasso rectangle is a fallback for a
// tracker built without a page.
TrackingHandlerBase::Point ResizeTracker::GetAnchorPoint() const
{
    if (m_anchor)
        return *m_anchor;
    return qk::EdgePoint(m_rect, m_anchorHandle);
}

bool ResizeTracker::KeyModifiersChanged(bool, bool, bool, bool shift2)
{
    const bool changed = m_nonProportional != shift2;
    m_nonProportional = shift2;
    return changed;
}

// Draws a preview by really resizing the objects, drawing them and undoing the resize within the
// same call. The factors it leaves in m_factors are what FinishTracking starts from.
void ResizeTracker::OnMouseMove()
{
    Page& page = *GetPage();
    Document* document = GetDocument();
    // On the first step the redraw area is still empty and starts from the lasso rectangle widened
    // by the tolerance. Later steps only enlarge it.
    if (m_redraw.IsNull(1e-10))
        m_redraw = Grown(m_rect, m_tolerance);
    ResizeStepInput in;
    in.handle = m_handle;
    in.start = GetStartPoint();
    in.anchor = GetAnchorPoint();
    // The mouse may leave the page, so the nearest point inside the bounds is used for the
    // factors.
    in.point = qk::GetNearestPoint(GetBounds(), GetCurrentPoint());
    in.margin = ZvServices::Tools()->GetLassoMargin(false) * UnitsPerPixel(page);
    in.nonProportional = m_nonProportional;
    in.rect = m_rect;
    const bool side = m_handle == qk::kRightSide || m_handle == qk::kLeftSide || m_handle == qk::kBottomSide ||
        m_handle == qk::kTopSide;
    const ZvLassoedOnly& lassoed = page.LassoedOnly();
    // Pulling a side distorts the objects, so labels keep their size. At a corner the key reverses
    // the default: with the key up, labels scale if the lasso yields a single label and do not
    // scale otherwise.
    if (side)
        gScaleAtomLabelsAndSettings = false;
    else
        gScaleAtomLabelsAndSettings = KB_TestKeyDown(17) != (lassoed.OneLabel() != nullptr);
    m_factors = ComputeResizeFactors(in);
    if (document && document->ShowRulers())
        TrackRulerBox(*document, ToPixels(page, m_redraw));
    for (ZVBond* bond : m_stretching)
        for (ZVAtom* atom : {bond->GetAtom1(), bond->GetAtom2()})
            if (atom)
                m_redraw = qk::operator|(m_redraw, atom->GetBounds());
    // With both factors at exactly 1 there is nothing to preview, and no undo step is opened or
    // performed.
    const bool resizes = m_factors.effectiveHorizontal != 1.0 || m_factors.effectiveVertical != 1.0;
    if (resizes && document) {
        // Closing any open undo step first makes the preview a step of its own, so the PerformUndo
        // further down takes back the preview and nothing made earlier.
        ZvServices::Selection()->EndRecordUndo(*document);
        document->SetUndoLabel(kUndoResize);
        Point anchor = in.anchor;
        const ZvSetSelection moving(&page, m_extraMoving, false);
        ZvServices::Tools()->ResizeStructure(moving, m_factors.effectiveHorizontal, m_factors.effectiveVertical, true,
                                             &anchor, false);
    }
    Rect resized;
    CwPortBase* port = GetPort();
    for (ZVObject* object : m_extraMoving) {
        if (!object->WillDraw())
            continue;
        if (port)
            object->Draw(port, nullptr);
        const Rect b = object->GetBounds();
        // The rectangle starts out empty at the origin, so the first bounds replace it. Uniting
        // them with it would stretch the area to the page's corner.
        const bool degenerate =
            std::fabs(resized.right - resized.left) <= 1e-10 || std::fabs(resized.bottom - resized.top) <= 1e-10;
        resized = degenerate ? b : qk::operator|(resized, b);
    }
    m_redraw = qk::operator|(m_redraw, resized);
    // The preview is undone at once: the objects keep their size until the mouse goes up.
    if (resizes && document)
        ZvServices::Selection()->PerformUndo(*document);
    MouseSelectionTrackingStatistics::SUpdate(m_objectsRect, resized, resized,
                                              MouseSelectionTrackingStatistics::kResize);
    m_label.clear();
    // The label gives one percentage and is shown for proportional resizing; otherwise it stays
    // empty.
    if (!m_nonProportional) {
        m_label = ResizePercentLabel(m_factors, m_objectsRect, resized);
        m_labelRect = DrawTextLabel(m_label, {resized.right, resized.top, 0}, 0);
    }
}

std::int16_t ResizeTracker::FinishTracking()
{
    const Point& now = GetCurrentPoint();
    const Point& start = GetStartPoint();
    // A press and release at the same point changes nothing and goes straight to the base, which
    // puts the removed crossings back.
    if (now.x != start.x || now.y != start.y || now.z != start.z) {
        Page& page = *GetPage();
        const ResizeFactors end = FinalResizeFactors(m_handle, m_factors);
        Point anchor = GetAnchorPoint();
        // The parameters are stored along with the command number, so the last command carries the
        // values it was run with.
        gLastParam1 = end.effectiveHorizontal;
        gLastParam2 = end.effectiveVertical;
        gLastParam4 = anchor;
        CommandHandler::SSetLastCommand(kFakeResizeCommand);
        // The crossing records join the undo step before the objects change, and the removed pairs
        // are dropped so that the base does not restore them.
        KeepRemovedCrossings();
        // This is the lasting resize. The label setting is still the one chosen by the last mouse
        // step, since the destructor is what puts the old one back.
        ZvServices::Tools()->ResizeStructure(page.LassoedOnly(), end.effectiveHorizontal, end.effectiveVertical, false,
                                             &anchor, false);
        page.SetTimeToCheckForErrors(true);
        if (!page.ChemicalProperties().empty())
            page.ProcessSomeChangedChemistry();
        if (CwPortBase* port = page.GetPort())
            port->InvalRect(m_labelRect);
    }
    return DragOrResizeBase::FinishTracking();
}

// ---- dragging ----

DragTrackingHandler::DragTrackingHandler(Page* page, const Point& start, bool copy, bool useWorkBuffer, bool handOff)
    : DragOrResizeBase(page, start)
    , m_copy(copy)
    , m_startedInCopy(copy)
    , m_useWorkBuffer(useWorkBuffer)
    , m_handOff(handOff)
{
}

// Fills the rectangles and sets that the drawing steps work from, hides the cursor and, for a
// move, blanks the objects at their old place. FinishDragLasso shows the cursor again, so it has
// to be reached once this has run.
std::int16_t DragTrackingHandler::PrepareDragLasso()
{
    Page& page = *GetPage();
    Document* document = GetDocument();
    SaveMyLassoedSubselections();
    const ZvLassoedOnly& lassoed = page.LassoedOnly();
    Rect outline = qk::operator|(lassoed.GetLassoRect(), lassoed.GetActualObjectsRect());
    if (document) {
        const Rect& g = document->GetPageRect();
        // The outline is clipped to the page without being turned inside out: on a page ending at
        // 500, an outline from 520 to 560 gets the right edge 500, which is then raised to 520.
        outline.top = std::max(outline.top, g.top);
        outline.left = std::max(outline.left, g.left);
        outline.bottom = std::max(std::min(outline.bottom, g.bottom), outline.top);
        outline.right = std::max(std::min(outline.right, g.right), outline.left);
    }
    m_outline = m_rect = m_redraw = m_startOutline = outline;
    m_startObjectsRect = lassoed.GetAllSelectableObjectsRect();
    if (document && page.GetScale())
        m_limit = InitialDragLimit(page.GetScale()->CurToInternRect(document->GetDrawingPaneRect()), GetStartPoint(),
                                   m_startObjectsRect);
    SetCursorVisibility(false);
    const ZVObjectSet<ZVObject*>& objects = lassoed.RefreshCachedAllSelectableObjects();
    // A copy of the set is kept, because the drawing steps need the objects as they were lassoed
    // at the start.
    m_startObjects = objects;
    GetMovingAtomSets(lassoed, &m_movingBonds, &m_stretching, &m_movingAtoms);
    m_redrawBonds = m_movingBonds;
    m_redrawBonds.Subtract(lassoed.RefreshCachedBonds());
    m_redrawBonds.insert(m_stretching.begin(), m_stretching.end());
    m_extraMoving.insert(m_stretching.begin(), m_stretching.end());
    // A copy leaves the originals visible and connected, so nothing is blanked and no crossings
    // are removed.
    if (!m_copy) {
        // GetMovingObjects may enlarge the rectangle by property texts. A local one is passed so
        // that m_startObjectsRect keeps to the objects, from which the drag limits are worked out.
        Rect r = m_startObjectsRect;
        GetMovingObjects(m_movingBonds, r, true);
        AutoScroll();
    }
    InitRulers();
    return 0;
}

// Applies the constraint key or the snapping, scrolls if needed and keeps the result within
// m_limit. The returned point can therefore differ from the current one, and the drawing and
// finishing code both take their offset from it.
TrackingHandlerBase::Point DragTrackingHandler::ConstrainedPoint()
{
    Point p = GetCurrentPoint();
    const Point& s = GetStartPoint();
    if (KB_TestKeyDown(19)) {
        p = ShiftConstrainedPoint(p, s);
    } else if (m_startObjects.size() == 1) {
        // The object is asked with the whole offset from the start, not with the last step, and
        // answers with a correction to add. Snapping applies to a single dragged object.
        const Point snap = (*m_startObjects.begin())->SnapWhenDragging({p.x - s.x, p.y - s.y, 0});
        p.x += snap.x;
        p.y += snap.y;
        SetNewPoint(p);
    }
    Page& page = *GetPage();
    // The limit is worked out anew each time because the visible part of the page changes when the
    // view scrolls.
    if (const Document* document = GetDocument(); document && page.GetScale())
        m_limit = DragLimitRect(page.GetScale()->CurToInternRect(document->GetDrawingPaneRect()),
                                page.GetPageInternRectInOwnCoords(), s, m_startObjectsRect);
    MaybeScroll(false);
    return qk::GetNearestPoint(m_limit, p);
}

// Scrolls when the moving area reaches the limit. With useMouse the position is read from the
// window, which lets the timer keep scrolling while the mouse is held still.
void DragTrackingHandler::MaybeScroll(bool useMouse)
{
    Page& page = *GetPage();
    const DocScale* scale = page.GetScale();
    CwPortBase* window = page.GetPort();
    if (!scale || !window)
        return;
    Point p = GetCurrentPoint();
    if (useMouse) {
        const qk::PointTemplate3D<long> mouse = window->GetMousePos();
        p = {scale->CurToInternXCoord(mouse.x), scale->CurToInternYCoord(mouse.y), 0};
    }
    const Point& previous = GetPreviousPoint();
    // The redraw area still belongs to the previous point, so it is shifted by the step made since
    // then.
    const Rect moving = Shifted(m_redraw, p.x - previous.x, p.y - previous.y);
    qk::RectTemplate<long> limit = ToPixels(page, m_limit);
    const qk::PointTemplate3D<long> at(scale->InternToCurXCoord(p.x), scale->InternToCurYCoord(p.y), 0);
    if (!ScrAutoScrollRect(at, ToPixels(page, moving), &limit, false, page.AllObjects()))
        return;
    window->SetClipRect(window->GetRect());
    UseWorkBuffer(false);
    Document* document = GetDocument();
    const Rect dirty = DirtyRect();
    // After scrolling, the window content is out of place everywhere, so the whole pane is copied
    // from the buffer. The dirty rectangle is enlarged for that copy alone and then given back its
    // former value.
    if (document)
        DirtyRect() = scale->CurToInternRect(document->GetDrawingPaneRect());
    CopyBuffer();
    DirtyRect() = dirty;
}

void DragTrackingHandler::DrawStep()
{
    Page& page = *GetPage();
    Document* document = GetDocument();
    CwPortBase* window = page.GetPort();
    if (!document || !window)
        return;
    ClipRegionRestore clip(window);
    // Clipping to the pane keeps the feedback off the rulers; the guard above restores the old
    // clip region when the step ends.
    window->SetClipRect(document->GetDrawingPaneRect());
    // The dirty rectangle is emptied first, then DoDragLasso sets it and CopyBuffer brings the
    // result to the window.
    DirtyRect() = {};
    DoDragLasso();
    CopyBuffer();
}

// Called back by Drag_DoDrag during the drag with the tracker passed in by DoDragDrop. Without a
// pixel the current point goes back to the start, so the feedback returns to where the drag began.
void DragTrackingHandler::TrackDragDrop(TrackingHandlerBase* base, const qk::PointTemplate3D<long>* pixel)
{
    auto* tracker = dynamic_cast<DragTrackingHandler*>(base);
    if (!tracker)
        return;
    const Point before = tracker->GetCurrentPoint();
    if (pixel)
        tracker->SetNewPoint(*pixel);
    else
        tracker->SetNewPoint(tracker->GetStartPoint());
    const Point& now = tracker->GetCurrentPoint();
    const bool moved = now.x != before.x || now.y != before.y || now.z != before.z;
    // Pressing or releasing the copy key changes the picture even when the mouse is still. A drag
    // that began as a copy does not switch.
    const bool copySwitch = !tracker->m_startedInCopy && tracker->m_copy != KB_TestKeyDown(17) && Mouse_IsDown() &&
        tracker->GetPage()->LassoedOnly().CanCopy();
    if (!moved && !copySwitch)
        return;
    tracker->DrawStep();
    // The next step shifts its rectangles by the distance from this point, so it must be updated
    // after drawing and not before.
    tracker->SetPreviousPoint(tracker->GetCurrentPoint());
}

void DragTrackingHandler::AutoScrollTimer(DragTrackingHandler* tracker)
{
    if (tracker)
        tracker->MaybeScroll(true);
}

// Runs the whole drag within the call and finishes it here, so there is no handler left to return
// and the result is null on every path.
std::shared_ptr<TrackingHandlerBase> DoDragDrop(Page& page, int kind, const qk::PointTemplate3D<long>& press, bool copy)
{
    const DocScale* scale = page.GetScale();
    CwPortBase* port = page.GetPort();
    if (!scale || !port)
        return nullptr;
    const Point start{scale->CurToInternXCoord(press.x), scale->CurToInternYCoord(press.y), 0};
    DragTrackingHandler tracker(&page, start, copy && page.LassoedOnly().CanCopy(), true, false);
    if (!tracker.IsValid() || tracker.PrepareDragLasso() != 0)
        return nullptr;
    // The timer's callback refers to the local tracker, so it must be removed before the tracker
    // goes out of scope.
    compat::EventLoopTimerRef timer = compat::InstallEventLoopTimer(
        0, 0.05, [&tracker](compat::EventLoopTimerRef) { DragTrackingHandler::AutoScrollTimer(&tracker); });
    tracker.DrawStep();
    bool inside = false;
    const std::int16_t status = Drag_DoDrag(port, press, kind, &DragTrackingHandler::TrackDragDrop, &tracker, &inside);
    compat::RemoveEventLoopTimer(timer);
    // The drag is applied when it succeeded and ended inside. Otherwise the point is set back to
    // the start and the redraw area invalidated.
    const bool here = status == 0 && inside;
    if (!here) {
        tracker.SetNewPoint(start);
        page.InvalWindow(tracker.RedrawRect());
    }
    // This runs for a refused drag as well, because it also shows the cursor again and puts the
    // removed crossings back.
    tracker.FinishDragLasso(false, here);
    return nullptr;
}

bool DragTrackingHandler::KeyModifiersChanged(bool command, bool, bool, bool)
{
    const bool changed = m_copy != command;
    m_copy = command;
    return changed;
}

// Draws one step of the drag and leaves the objects where they were. It shifts the rectangles by
// the distance from the previous point, so the caller must set the previous point after each step.
void DragTrackingHandler::DoDragLasso()
{
    Page& page = *GetPage();
    Document* document = GetDocument();
    const Point p = ConstrainedPoint();
    const Point& previous = GetPreviousPoint();
    // Rectangles move by the last step and objects by the whole offset. With start 10, previous 30
    // and now 35, the rectangle shifts by 5 while the objects are drawn 25 from home.
    m_redraw = Shifted(m_redraw, p.x - previous.x, p.y - previous.y);
    m_outline = Shifted(m_outline, p.x - previous.x, p.y - previous.y);
    if (document && document->ShowRulers())
        TrackRulerBox(*document, ToPixels(page, m_redraw));
    const ZvLassoedOnly& lassoed = page.LassoedOnly();
    if (!m_startedInCopy && m_copy != KB_TestKeyDown(17) && Mouse_IsDown() && lassoed.CanCopy()) {
        // Switching between move and copy makes the originals appear or vanish, so their old
        // outline and the affected bonds join the area to redraw.
        m_redraw = qk::operator|(qk::operator|(m_redraw, m_redrawBonds.GetRect()), m_startOutline);
        m_copy = !m_copy;
    }
    for (ZVBond* bond : m_movingBonds)
        for (ZVAtom* atom : {bond->GetAtom1(), bond->GetAtom2()})
            if (atom)
                m_redraw = qk::operator|(m_redraw, atom->GetBounds());
    if (m_useWorkBuffer)
        UseWorkBuffer(m_copy);
    const Point& s = GetStartPoint();
    const double dx = p.x - s.x;
    const double dy = p.y - s.y;
    CwPortBase* port = GetPort();
    for (ZVObject* object : m_extraMoving) {
        if (!object->WillDraw())
            continue;
        // These objects really are moved for drawing and then moved back by the opposite offset,
        // so they end up in their old place.
        object->Transform(Translation(dx, dy));
        if (port)
            object->Draw(port, nullptr);
        object->Transform(Translation(-dx, -dy));
    }
    if (DocScale* scale = page.GetScale(); scale && port) {
        // The lassoed objects are drawn at their new place by moving the view, not the objects.
        scale->documentOrigin.x -= dx;
        scale->documentOrigin.y -= dy;
        // Objects in m_extraMoving were drawn in the loop above and are skipped here, or they
        // would be drawn twice.
        for (ZVObject* object : m_startObjects)
            if (object->WillDraw() && !m_extraMoving.count(object))
                object->Draw(port, nullptr);
        // The origin must be restored before the scale is used again, as it is below for the dirty
        // rectangle.
        scale->documentOrigin.x += dx;
        scale->documentOrigin.y += dy;
    }
    m_redraw = qk::operator|(m_redraw, Shifted(m_startObjectsRect, dx, dy));
    // No update may paint over the feedback; the whole buffer goes to the window.
    if (CwPortBase* window = page.GetPort())
        window->ValidateRect(window->GetRect());
    if (DocScale* scale = page.GetScale(); scale && port)
        DirtyRect() = scale->CurToInternRect(port->GetRect());
    MouseSelectionTrackingStatistics::SUpdate({s.y, s.x, p.y, p.x}, {}, Shifted(m_startObjectsRect, dx, dy), 15);
}

// Ends the drag and, if asked to apply it, carries it out: as a move in place, or through
// CopyStructure for a copy or another page. Every path shows the cursor and runs the base's
// FinishTracking.
void DragTrackingHandler::FinishDragLasso(bool stayOnThisPage, bool apply)
{
    const Point p = ConstrainedPoint();
    const Point& s = GetStartPoint();
    const double dx = p.x - s.x;
    const double dy = p.y - s.y;
    SetCursorVisibility(true);
    // A drag that ends where it began makes no undo step and leaves the objects untouched.
    if (!apply || (dx == 0 && dy == 0)) {
        DragOrResizeBase::FinishTracking();
        return;
    }
    Page& page = *GetPage();
    Document* document = GetDocument();
    // The page under the end point takes the objects; the cells of this page's tables leave them
    // here.
    Page* target = &page;
    // The end point is in this page's coordinates and is replaced by the matching point of the
    // other page when the target changes.
    Point end = p;
    if (!stayOnThisPage && document && document->GetMainPage() && page.GetScale()) {
        const DocScale& scale = *page.GetScale();
        Point inPage;
        Page& under = PageUnderPixel(*document->GetMainPage(),
                                     {scale.InternToCurXCoord(p.x), scale.InternToCurYCoord(p.y), 0}, inPage);
        if (&under != &page && !IsInTableOn(under, page)) {
            target = &under;
            end = inPage;
        }
    }
    // The counter is raised for the whole change and lowered once below, so no return may be added
    // in between.
    ++gDeferUpdate;
    const ZvLassoedOnly& lassoed = page.LassoedOnly();
    // Moving to another page is also a copy followed by clearing the originals; m_copy tells
    // CopyStructure whether they stay.
    if (m_copy || target != &page) {
        gLastParam4 = s;
        gLastParam5 = end;
        gLastParam6 = target;
        gLastParam7 = m_copy;
        CommandHandler::SSetLastCommand(kFakeCopyCommand);
        CopyStructure(lassoed, s, end, *target, m_copy);
        m_outline = m_redraw;
        if (target != &page)
            target->ModifiedLasso();
        if (m_copy)
            target->LassoedOnly().Invalidate();
        else if (document)
            document->SetUndoLabel(kUndoMove);
    } else {
        gLastParam1 = dx;
        gLastParam2 = dy;
        CommandHandler::SSetLastCommand(kFakeMoveCommand);
        MouseSelectionTrackingStatistics::SUpdateDistanceAndAngle(s, p);
        KeepRemovedCrossings();
        ZVObjectSet<ZVObject*> moving = lassoed.RefreshCachedAllSelectableObjects();
        // End atoms that follow a selected bond are added, since they move without being selected.
        moving.insert(m_movingAtoms.begin(), m_movingAtoms.end());
        // Closeness is recorded before the objects move and brought up to date by
        // UpdateCloseObjects after they have.
        const CloseObjectMap close = FindCloseObjects(moving);
        if (document)
            document->SetUndoLabel(kUndoMove);
        const ZvSetSelection set(&page, moving, false);
        for (ZVObject* object : moving) {
            object->Transform(Translation(dx, dy));
            object->UpdateOnMove(set);
            // Atoms, bonds and groups are left out here; their side of the change is dealt with by
            // FinishMovingAtoms and the steps after it.
            if (!dynamic_cast<ZVAtom*>(object) && !dynamic_cast<ZVBond*>(object) &&
                !dynamic_cast<ZVGroupLikeThing*>(object))
                object->ChemistryChanged();
        }
        ZvServices::Tools()->FinishMovingAtoms(page, AsVector(m_movingBonds), AsVector(m_stretching),
                                               AsVector(m_movingAtoms), false);
        // A property hears of its moved structures; one that does not recompute itself places
        // its text again when the text stayed.
        const ZVObjectSet<ZVObject*>& lassoedObjects = lassoed.RefreshCachedAllSelectableObjects();
        for (ZVChemicalProperty* property : page.ChemicalProperties()) {
            if (!property)
                continue;
            // One moved basis object is enough to let the property know, so the first one found is
            // told and the rest are not searched.
            const auto first = std::find_if(lassoedObjects.begin(), lassoedObjects.end(),
                                            [property](const ZVObject* o) { return property->HasBasisObject(o); });
            if (first == lassoedObjects.end())
                continue;
            (*first)->ChemistryChanged();
            if (!property->IsActive() && !moving.count(property->GetDisplay()))
                property->UpdateOnMove(lassoed);
        }
        for (ZVObject* object : moving)
            if (ZVFragment* fragment = object->GetFragment(); fragment && !lassoed.Contains(fragment))
                fragment->InvalidateFragmentationAnalyzer();
        UpdateCloseObjects(close);
        page.SetTimeToCheckForErrors(true);
        if (!page.ChemicalProperties().empty())
            page.ProcessSomeChangedChemistry();
        // Both the old and the new place have to be covered by the outline.
        m_outline = qk::operator|(m_startOutline, m_redraw);
        page.ModifiedLasso();
        page.ModifiedRect(m_redrawBonds.GetRect());
    }
    --gDeferUpdate;
    DragOrResizeBase::FinishTracking();
}

std::int16_t DragTrackingHandler::FinishTracking()
{
    // This already runs the base's FinishTracking. The call further down finds the crossings and
    // saved subselections gone and does not restore them again.
    FinishDragLasso(false, true);
    Page& page = *GetPage();
    if (m_startedInCopy && !KB_TestKeyDown(17) && page.LassoedOnly().CanCopy())
        m_redraw = qk::operator|(qk::operator|(m_redraw, m_redrawBonds.GetRect()), m_startOutline);
    DragOrResizeBase::FinishTracking();
    page.InvalWindow(m_redraw);
    return 0;
}

// Copies by writing the selection to a ZVX tree and reading that into the target page with an
// offset. The new objects end up lassoed. Without the copy flag, a transfer to another page then
// clears the originals.
std::int16_t CopyStructure(const ZvSelection& selection, const qk::PointTemplate3D<double>& start,
                           const qk::PointTemplate3D<double>& end, Page& target, bool copy)
{
    // The texts of the selection's chemical properties go with it.
    std::optional<ZvSetSelection> withTexts;
    if (const auto& properties = selection.RefreshCachedProperties(); !properties.empty()) {
        ZVObjectSet<ZVObject*> objects = selection.RefreshCachedObjects();
        for (ZVChemicalProperty* property : properties)
            if (ZVText* display = property ? property->GetDisplay() : nullptr)
                objects.insert(display);
        withTexts.emplace(selection.GetPage(), objects, false);
    }
    // The reference may point into withTexts, which is why that optional lives in the function's
    // scope and not inside the block that fills it.
    const ZvSelection& copied = withTexts ? static_cast<const ZvSelection&>(*withTexts) : selection;
    if (&target == selection.GetPage())
        MouseSelectionTrackingStatistics::SUpdateDistanceAndAngle(start, end);
    std::unique_ptr<ZVXDocument> tree;
    if (WriteZVX(copied, tree, kZVXWriteSelection) != 0 || !tree)
        return 0;
    Document* document = target.GetDocument();
    if (document) {
        document->NothingLassoed();
        // Emptied before reading, so that afterwards the set holds what this insertion added and
        // the lassoing below marks nothing else.
        document->NewObjects().clear();
    }
    // The offset is end minus start: from (100, 50) to (160, 20) the copy lands 60 to the right
    // and 30 higher.
    const std::int16_t status = ReadZVX(&target, tree.get(), kZVXReadInsert, static_cast<PastePreference>(3), nullptr,
                                        {end.x - start.x, end.y - start.y, 0});
    if (status != 0)
        return status;
    if (document)
        for (ZVObject* object : document->NewObjects())
            object->SetLassoed(true);
    // The originals are cleared only after the insertion has succeeded, so a failed one leaves
    // them in place.
    if (&target != selection.GetPage() && !copy)
        copied.Clear(true);
    return 0;
}

// Inserts the main page of the file's document into the target, centred on the drop point.
// Dropping a document's own file on it does nothing.
std::int16_t DropFileOnDocument(CwFile& file, Document& target, const qk::PointTemplate3D<double>& drop)
{
    if (target.GetCurFile() && *target.GetCurFile() == file)
        return 0;
    Document* source = FileToDocument(file);
    // A document that was already open is read as it is and stays open; one opened for the drop is
    // closed again at the end, also when the insertion failed.
    const bool openedForDrop = source == nullptr;
    if (openedForDrop) {
        const short status = ZvServices::View()->App_OpenDocument(&source, &file, 2, 0);
        // An opening that reports success but yields no document must still come back as an error,
        // hence the fixed code.
        if (status != 0 || !source)
            return status != 0 ? status : -43;
    }
    std::int16_t status = 0;
    Page* into = target.GetMainPage();
    Page* from = source->GetMainPage();
    if (into && from) {
        target.NewObjects().clear();
        std::unique_ptr<ZVXDocument> tree;
        status = WriteZVX(from->AllObjects(), tree, kZVXWriteSelection);
        if (status == 0 && tree)
            status = ReadZVX(into, tree.get(), kZVXReadInsert, static_cast<PastePreference>(0), nullptr, {0, 0, 0});
        if (status == 0) {
            // The objects were read without an offset and are now centred on the drop. A rectangle
            // 200 wide and 100 high at the origin, dropped at (300, 300), shifts by 200 and 250.
            const Rect r = target.NewObjects().GetRect();
            const double dx = drop.x - (r.left + r.right) / 2;
            const double dy = drop.y - (r.top + r.bottom) / 2;
            // The shift is part of placing the new objects and is not to be recorded for undo on
            // its own.
            UndoDisabler noUndo(&target);
            for (ZVObject* object : target.NewObjects())
                object->Transform(Translation(dx, dy));
        }
    }
    if (openedForDrop)
        ZvServices::View()->CloseDocWindow(source);
    return status;
}

// Builds a drag handler that is ready to draw, or gives null when preparing fails. The caller
// shares ownership and has to finish the drag.
std::shared_ptr<DragTrackingHandler> PrepareLassoDrag(Page* page, const qk::PointTemplate3D<double>& point, bool copy)
{
    auto handler = std::make_shared<DragTrackingHandler>(page, point, copy, true, false);
    return handler->PrepareDragLasso() == 0 ? handler : nullptr;
}

// Draws one step at the handler's current point and shows it. The previous point is left as it is,
// unlike in NudgeLassoDrag.
void RunLassoDrag(DragTrackingHandler& handler)
{
    handler.UseWorkBuffer(false);
    handler.DoDragLasso();
    handler.CopyBuffer();
}

// Moves the drag on by an offset from the current point, so repeated calls add up: two nudges of 5
// ask for 10, subject to snapping and the drag limit.
void NudgeLassoDrag(DragTrackingHandler& handler, double dx, double dy)
{
    const qk::PointTemplate3D<double> at = handler.GetCurrentPoint();
    handler.SetNewPoint(qk::PointTemplate3D<double>(at.x + dx, at.y + dy, at.z));
    handler.DoDragLasso();
    handler.CopyBuffer();
    // DoDragLasso shifts its rectangles by the distance between the two points, so they are made
    // equal after drawing; done earlier, the shift would be lost.
    handler.SetPreviousPoint(handler.GetCurrentPoint());
}
