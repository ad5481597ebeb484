/*
 * Turns a mouse press on or near a plate into the tracker that follows the drag, and holds those
 * trackers. TrackPlate sorts the press by hit number: plate handles, TLC lines, lanes, items and
 * item handles each lead to their own tracker, while a press with no plate under it drags out a
 * new plate or opens the placement dialog. During a drag the trackers change the plate, or draw a
 * preview of it, and widen the dirty rectangle. FinishTracking then settles the change; where an
 * undo record is built from the live plate, the old values must be in place at that moment.
 */
#include "PlateTracking.h"

#include "CurrentTool.h"
#include "Cursors.h"
#include "Document.h"
#include "InputPolling.h"
#include "Page.h"
#include "PlatePlacement.h"

#include <algorithm>
#include <cmath>

namespace {

using Point = qk::PointTemplate3D<double>;
using Rect = qk::RectTemplate<double>;

// Label numbers handed to the undo objects, one for each kind of edit below.
constexpr std::int32_t kLabelResizePlate = 205;
constexpr std::int32_t kLabelOrigin = 255;
constexpr std::int32_t kLabelSolventFront = 256;
constexpr std::int32_t kLabelResizeBand = 258;

double TrackPlaneDistance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The foot of the point on the ray from a through b, pushed out to at least m from a.
Point FootAtLeast(const Point& point, const Point& a, const Point& b, double m)
{
    // The line is clamped at a but runs on past b, so a drag can lengthen an edge without limit
    // yet never turn it round. The direction comes from b - a, so the two points must differ.
    Point q = qk::NearestPointOnLine2D(point, a, b, false, true);
    if (TrackPlaneDistance(q, a) < m) {
        Point d = b - a;
        d.ScaleTo(m);
        q = a + d;
    }
    return q;
}

// Unlike FootAtLeast, this clamps at both ends, so the result never leaves the segment.
Point NearestOnSegment(const Point& p, const Point& a, const Point& b)
{
    return qk::NearestPointOnLine2D(p, a, b, false, false);
}

// Distance at right angles to the endless line through a and b, without a sign. For a (0, 0), b
// (10, 0) and p (3, 4) the cross product is -40, and 40 / 10 gives 4. When a and b coincide there
// is no line, so the distance to a is used.
double LineDistance(const Point& p, const Point& a, const Point& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    if (length == 0)
        return TrackPlaneDistance(p, a);
    return std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / length;
}

Rect Joined(const Rect& a, const Rect& b)
{
    // An area with neither width nor height counts as empty. Joining it would otherwise stretch
    // the result to wherever that empty point lies.
    if (a.left == a.right && a.top == a.bottom)
        return b;
    return {std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom), std::max(a.right, b.right)};
}

Rect GrownTrackedPlate(Rect r, double t)
{
    r.left -= t;
    r.top -= t;
    r.right += t;
    r.bottom += t;
    return r;
}

// Draws the plate into the tracker's buffer and takes its bounds into the refresh area.
void DrawInto(TrackingHandlerBase& tracker, const PlateCore& plate)
{
    CwPortBase* port = tracker.GetPort();
    if (port)
        plate.Plate().DrawGraphicQD(port);
    // The area grows even when there is no port to draw on, and it is only ever widened here, so
    // it covers earlier positions of the plate as well as the current one.
    tracker.DirtyRect() = Joined(tracker.DirtyRect(), plate.Plate().GetBounds());
}

// Shared by both plate kinds; gel selects the tools, the handled result and the kind of plate to
// make. A null plate fails the cast, leaves core null and goes straight to the part that creates
// one. A returned tracker means a drag begins, while nullptr means there is none to follow.
template <class Plate>
TrackerHandle TrackPlate(Page* page, Plate* plate, const TrackPoint& point, int clicks, bool shift, bool option,
                         bool command, bool stillDown, bool& handled, bool gel)
{
    auto* core = dynamic_cast<PlateCore*>(plate);
    int hit = -1;
    if (core) {
        const ToolID tool = GetCurrentTool();
        // When the plate declines the press, handled is set only if the current tool is not one of
        // those listed. For the listed tools it stays as the caller set it.
        if (!plate->WillTrack(point, clicks, shift, option, command, stillDown)) {
            const bool passOn = gel ? (tool == kSelectionTool || tool == kGEPPlateTool)
                                    : (tool == kSelectionTool || tool == kTLCPlateTool || tool == kTextTool);
            if (!passOn)
                handled = true;
            return nullptr;
        }
        handled = gel;
        hit = plate->GetSubObjectHit(point);
        if (clicks != 0) {
            OnDoubleClick(*page, *core, option, hit);
            handled = true;
            return nullptr;
        }
        // Hits 1 to 15 are combinations of the four edge bits used by MovePlateHandles and fall
        // through to the resize below. Everything else is settled inside this block.
        if (hit < 1 || hit > 15) {
            if (hit != -1 && !stillDown) {
                handled = core->OnMouseClick(hit, point, option);
                return nullptr;
            }
            // The gel test comes first because the static_cast is valid only for a TLC plate.
            if (!gel && (hit == kPlateOriginLine || hit == kPlateSolventFront))
                return std::make_shared<TLCLineTracker>(*static_cast<ZVTLCPlateObject*>(core), point, hit);
            if (hit >= 256)
                return TrackPlateItem(*core, hit, point, gel && option);
            return nullptr;
        }
    }
    if (stillDown) {
        // Only an edge or corner hit gets here with a core, since the block above returns for all
        // others.
        if (core && hit != -1)
            return std::make_shared<PlateResizeTracker>(*core, point, false);
        if (Document* document = page->GetDocument())
            document->NewObjects().clear();
        ZVObject* made =
            gel ? static_cast<ZVObject*>(page->MakeZVGEPPlate(-1)) : static_cast<ZVObject*>(page->MakeZVTLCPlate(-1));
        auto* fresh = dynamic_cast<PlateCore*>(made);
        if (!fresh)
            return nullptr;
        // The plate needs a position and a real size before the tracker is built, because the
        // tracker's constructor reads the corners and works out a lane count from them.
        ConfigurePlate(*fresh, point);
        return std::make_shared<PlateResizeTracker>(*fresh, point, true);
    }
    RunPlacePlateDialog(*page, point, gel);
    return nullptr;
}

}  // namespace

TrackerHandle TrackTLCPlateObject(Page* page, ZVTLCPlate* plate, const TrackPoint& point, int clicks, bool shift,
                                  bool option, bool command, bool stillDown, bool& handled)
{
    return TrackPlate(page, plate, point, clicks, shift, option, command, stillDown, handled, false);
}

TrackerHandle TrackGEPPlateObject(Page* page, ZVGEPPlate* plate, const TrackPoint& point, int clicks, bool shift,
                                  bool option, bool command, bool stillDown, bool& handled)
{
    return TrackPlate(page, plate, point, clicks, shift, option, command, stillDown, handled, true);
}

// Decodes the hit step by step: lane, then item, then side. No item means the lane itself is
// dragged, no side means the item is moved, and a side means the item is resized. Indexes past the
// end of the lanes or items give nullptr.
TrackerHandle TrackPlateItem(PlateCore& plate, int hit, const TrackPoint& point, bool labelMode)
{
    const int lane = plate.GetLaneNumFromSubIndex(hit);
    if (lane < 0 || lane >= static_cast<int>(plate.Lanes().size()))
        return nullptr;
    const int item = plate.GetItemNumberFromSubIndex(hit);
    if (item < 0)
        return std::make_shared<PlateLaneTracker>(plate, point, lane);
    const int side = plate.GetItemSideFromSubIndex(hit);
    if (side <= 0) {
        if (item < static_cast<int>(plate.Lanes()[lane]->Items().size()))
            return std::make_shared<PlateItemTracker>(plate, point, lane, item, labelMode);
        return nullptr;
    }
    PlateItem* target = plate.ItemFromSubIndex(hit);
    // The resizers depend on the concrete item type, so both the item and the plate must match
    // before one is made.
    if (auto* spot = dynamic_cast<TLCSpot*>(target); spot && dynamic_cast<ZVTLCPlateObject*>(&plate))
        return std::make_shared<TLCSpotResizer>(plate, point, *spot, lane, side);
    if (auto* band = dynamic_cast<GelBand*>(target); band && dynamic_cast<ZVGEPPlateObject*>(&plate))
        return std::make_shared<GEPBandResizer>(plate, point, *band, lane, side);
    return nullptr;
}

void ConfigurePlate(PlateCore& plate, const TrackPoint& point)
{
    const double w = plate.GetMinimumWidth();
    const double h = plate.GetMinimumHeight();
    plate.Plate().SetPos(point);
    // Read after SetPos, so the minimum-size rectangle is laid out from the new position.
    const Point tl = plate.TL();
    plate.SetCorners(tl, tl + Point(w, 0, 0), tl + Point(w, h, 0), tl + Point(0, h, 0));
}

void OnDoubleClick(Page& page, PlateCore& plate, bool option, int hit)
{
    ZVPlateBase& object = plate.Plate();
    // With option held, the earlier selection is kept and the hit item is added to it. A hit that
    // maps to no item lassoes the whole plate.
    if (!option)
        object.ClearSelected();
    if (plate.ItemFromSubIndex(hit))
        object.AddSelected(hit);
    else
        object.SetLassoed(true);
    page.ModifiedLasso();
}

// The flags are bits: 1 top, 2 right, 4 bottom, 8 left, so 6 is the bottom right corner. Each step
// slides one corner along its own edge and moves its neighbour by the same vector, which keeps
// opposite sides parallel on a rotated plate too. The steps run in turn on corners already moved,
// so a corner drag combines two of them.
void MovePlateHandles(PlateCore& plate, int flags, const TrackPoint& c, double minWidth, double minHeight)
{
    Point tl = plate.TL();
    Point tr = plate.TR();
    Point br = plate.BR();
    Point bl = plate.BL();
    if (flags & 1) {
        tl = FootAtLeast(c, bl, tl, minHeight);
        tr = br + (tl - bl);
    }
    if (flags & 2) {
        tr = FootAtLeast(c, tl, tr, minWidth);
        br = bl + (tr - tl);
    }
    if (flags & 4) {
        bl = FootAtLeast(c, tl, bl, minHeight);
        br = tr + (bl - tl);
    }
    if (flags & 8) {
        tl = FootAtLeast(c, tr, tl, minWidth);
        bl = br + (tl - tr);
    }
    plate.SetCorners(tl, tr, br, bl);
}

// ---- resizing a plate ----

PlateResizeTracker::PlateResizeTracker(PlateCore& plate, const Point& start, bool isNew)
    : OneObjectTrackingHandler(&plate.Plate(), start, false, false)
    , m_plate(&plate)
    , m_new(isNew)
    , m_flags(6)
    , m_tl(plate.TL())
    , m_tr(plate.TR())
    , m_br(plate.BR())
    , m_bl(plate.BL())
    , m_minWidth(plate.GetMinimumWidth())
    , m_minHeight(plate.GetMinimumHeight())
{
    if (isNew) {
        SetProperNumLanes();
    } else {
        const int hit = plate.Plate().GetSubObjectHit(start);
        // A start point that hits no handle is treated as a drag of the bottom right corner.
        m_flags = hit >= 1 && hit <= 15 ? hit : 6;
    }
}

void PlateResizeTracker::GrowRefresh(const Rect& r) { DirtyRect() = Joined(DirtyRect(), r); }

void PlateResizeTracker::OnMouseMove()
{
    if (m_new)
        AdjustPlateSize();
    else
        ResizeCurrentPlate(false);
}

// Lays out a new plate between the start point and the pointer, whichever way the drag goes. Going
// from (100, 100) to (60, 40) is up and left, so the flags are 1 + 8 = 9 and the bottom right
// corner is pinned to (100, 100).
void PlateResizeTracker::AdjustPlateSize()
{
    const Point border = m_plate->GetPlateBorder();
    // The width limit is that of a single lane plus borders, so the plate can shrink again after
    // earlier moves have added lanes.
    m_minWidth = 2 * std::hypot(border.x, border.y) + m_plate->GetMinimumLaneWidth();
    m_minHeight = m_plate->GetMinimumHeight();
    ZVPlateBase& plate = m_plate->Plate();
    // The old bounds must be taken before the corners move, or the previous image would be left
    // out of the refresh.
    GrowRefresh(GrownTrackedPlate(plate.GetBounds(), plate.GetInternTolerance()));
    const Point start = GetStartPoint();
    const Point current = GetCurrentPoint();
    const bool up = current.y < start.y;
    const bool left = current.x < start.x;
    Point anchor;
    if (up && left) {
        m_flags = 9;
        anchor = m_plate->BR();
    } else if (up) {
        m_flags = 3;
        anchor = m_plate->BL();
    } else if (left) {
        m_flags = 12;
        anchor = m_plate->TR();
    } else {
        m_flags = 6;
        anchor = m_plate->TL();
    }
    const Point shift = start - anchor;
    m_plate->SetCorners(m_plate->TL() + shift, m_plate->TR() + shift, m_plate->BR() + shift, m_plate->BL() + shift);
    MovePlateHandles(*m_plate, m_flags, current, m_minWidth, m_minHeight);
    // The lane count depends on the new width, so it is set after the corners and before drawing.
    SetProperNumLanes();
    DrawInto(*this, *m_plate);
}

// Fits as many lanes of minimum width as the top edge holds between the borders, but at least one.
// An edge of 108 with a border of (3, 4) leaves 98; at a lane width of 20 that is 4.9, so 4 lanes.
// Taking the lane width as at least 1 avoids a division by zero.
void PlateResizeTracker::SetProperNumLanes()
{
    UndoDisabler noUndo(&m_plate->Plate());
    const Point border = m_plate->GetPlateBorder();
    const double usable = TrackPlaneDistance(m_plate->TL(), m_plate->TR()) - 2 * std::hypot(border.x, border.y);
    const int n =
        std::max(1, static_cast<int>(std::trunc(std::trunc(usable) / std::max(m_plate->GetMinimumLaneWidth(), 1.0))));
    while (static_cast<int>(m_plate->Lanes().size()) > n) {
        m_plate->RemoveLane(m_plate->Lanes().back());
        // The selection may refer to the lane just removed, so it is dropped with it.
        m_plate->Plate().ClearSelected();
    }
    while (static_cast<int>(m_plate->Lanes().size()) < n)
        m_plate->AppendLane(1);
}

// Previews a resize, or carries it out when finish is true. A preview restores the starting
// corners after drawing, so each move is worked out from the original shape and rounding does not
// add up.
void PlateResizeTracker::ResizeCurrentPlate(bool finish)
{
    ZVPlateBase& plate = m_plate->Plate();
    // Recorded while the plate still has its starting corners, before undo is disabled and the
    // corners move.
    if (finish)
        RecordPlateUndo(*m_plate, m_plate->CreateUndoMoveObject(kLabelResizePlate));
    GrowRefresh(GrownTrackedPlate(plate.GetBounds(), plate.GetInternTolerance()));
    UndoDisabler noUndo(&plate);
    MovePlateHandles(*m_plate, m_flags, GetCurrentPoint(), m_minWidth, m_minHeight);
    if (finish)
        return;
    DrawInto(*this, *m_plate);
    m_plate->SetCorners(m_tl, m_tr, m_br, m_bl);
}

std::int16_t PlateResizeTracker::FinishTracking()
{
    ZVPlateBase& plate = m_plate->Plate();
    if (m_new) {
        // The new plate is thrown away only if its top and left edges are both shorter than the
        // minimum width.
        if (m_minWidth > TrackPlaneDistance(m_plate->TL(), m_plate->TR()) &&
            m_minWidth > TrackPlaneDistance(m_plate->TL(), m_plate->BL())) {
            Document* document = plate.GetPage() ? plate.GetPage()->GetDocument() : nullptr;
            // Read before Delete, so the deletion cannot affect the answer. If the document was
            // unmodified, its modified mark and saved undo are cleared again.
            const bool modified = document && document->IsModified();
            plate.Delete();
            if (document && !modified) {
                document->ClearModified();
                document->CancelSavedUndo();
            }
            return 0;
        }
        if (Page* page = plate.GetPage(); page && page->GetDocument())
            page->GetDocument()->AddNewObject(&plate);
        plate.ModifiedBounds();
        return OneObjectTrackingHandler::FinishTracking();
    }
    // A drag that ends exactly where it began leaves the plate alone and adds no undo record.
    if (!(GetCurrentPoint() == GetStartPoint()))
        ResizeCurrentPlate(true);
    return OneObjectTrackingHandler::FinishTracking();
}

// ---- the TLC lines ----

TLCLineTracker::TLCLineTracker(ZVTLCPlateObject& plate, const Point& start, int line)
    : OneObjectTrackingHandler(&plate, start, false, false)
    , m_plate(&plate)
    , m_line(line)
    , m_saved(line == kPlateOriginLine ? plate.GetBottomMarginFraction() : plate.GetTopMarginFraction())
{
}

// Moves one line and leaves the other fraction as it is. The allowed stretch stops 1% short of the
// plate edge and 1% short of the other line, so the two cannot cross. With a top fraction of 0.1,
// the origin can lie from 0.01 to 0.89 of the height above the bottom edge.
void TLCLineTracker::UpdatePos()
{
    const Point tl = m_plate->TL();
    const Point bl = m_plate->BL();
    const double height = TrackPlaneDistance(tl, bl);
    if (height == 0)
        return;
    const double o = m_plate->GetBottomMarginFraction();
    const double s = m_plate->GetTopMarginFraction();
    if (m_line == kPlateOriginLine) {
        const Point q = NearestOnSegment(GetCurrentPoint(), bl + (tl - bl) * 0.01, tl + (bl - tl) * (0.01 + s));
        m_plate->SetFractions(TrackPlaneDistance(q, bl) / height, s);
    } else {
        const Point q = NearestOnSegment(GetCurrentPoint(), tl + (bl - tl) * 0.01, bl + (tl - bl) * (0.01 + o));
        m_plate->SetFractions(o, TrackPlaneDistance(q, tl) / height);
    }
}

void TLCLineTracker::OnMouseMove()
{
    UpdatePos();
    DrawInto(*this, *m_plate);
}

std::int16_t TLCLineTracker::FinishTracking()
{
    const bool origin = m_line == kPlateOriginLine;
    const double o = m_plate->GetBottomMarginFraction();
    const double s = m_plate->GetTopMarginFraction();
    // The undo object is built from the plate, so the fraction from before the drag is put back
    // for that moment and the new pair is set again afterwards.
    m_plate->SetFractions(origin ? m_saved : o, origin ? s : m_saved);
    RecordPlateUndo(*m_plate, std::make_unique<UndoMoveTLCPlate>(*m_plate, origin ? kLabelOrigin : kLabelSolventFront));
    m_plate->SetFractions(o, s);
    return OneObjectTrackingHandler::FinishTracking();
}

// ---- moving items ----

PlateItemTracker::PlateItemTracker(PlateCore& plate, const Point& start, int lane, int item, bool labelMode)
    : OneObjectTrackingHandler(&plate.Plate(), start, false, false)
    , m_plate(&plate)
    , m_labelMode(labelMode)
    , m_lane(lane)
    , m_base(plate.GetLaneBase(lane))
    , m_top(m_base + (plate.TopMarginLeft() - plate.BottomMarginLeft()))
    , m_item(plate.Lanes()[lane]->Items()[item])
{
    m_distance = m_item->GetDistanceToBase();
    m_showValue = m_item->GetShowValue();
    m_copying = IsCopying();
}

// Ignores its arguments and asks IsCopying instead. Returns true only if the copy state really
// changed; the cursor is 129 while copying and 128 otherwise.
bool PlateItemTracker::KeyModifiersChanged(bool, bool, bool, bool)
{
    const bool copying = IsCopying();
    Cursor_SetCursor(static_cast<std::int16_t>(128 + (copying ? 1 : 0)));
    const bool changed = copying != m_copying;
    m_copying = copying;
    return changed;
}

// Gives 0 at the lane's base and 1 at its top, and stays within that range because the point is
// clamped to the segment. A point 30 along a run of 120 gives 0.25; a run of zero gives 0.
double PlateItemTracker::FractionAt(const Point& point) const
{
    const Point q = NearestOnSegment(point, m_base, m_top);
    const double run = TrackPlaneDistance(m_top, m_base);
    return run > 0 ? TrackPlaneDistance(q, m_base) / run : 0;
}

void PlateItemTracker::OnMouseMove()
{
    UndoDisabler noUndo(&m_plate->Plate());
    m_item->SetDistance(FractionAt(GetCurrentPoint()));
    DrawInto(*this, *m_plate);
    // While copying, the plate is drawn a second time with the item back at its old place, so both
    // the copy and the original show.
    if (m_copying) {
        m_item->SetDistance(m_distance);
        DrawInto(*this, *m_plate);
    }
}

std::int16_t PlateItemTracker::FinishTracking()
{
    {
        // Undoes the preview without recording it, so the real change further down starts from the
        // original values.
        UndoDisabler noUndo(&m_plate->Plate());
        m_item->SetDistance(m_distance);
        m_item->SetShowValue(m_showValue);
    }
    PlateLaneBase* own = m_item->GetLane();
    if (!(GetCurrentPoint() == GetStartPoint())) {
        const int target = m_plate->Plate().GetSubObjectHit(GetCurrentPoint()) >= 256
            ? m_plate->GetLaneNumFromSubIndex(m_plate->Plate().GetSubObjectHit(GetCurrentPoint()))
            : -1;
        const int lanes = static_cast<int>(m_plate->Lanes().size());
        // Copying onto another lane adds the clone without setting a distance from the drop point;
        // that height is used only within the item's own lane. The lane takes over the pointer
        // given up by release.
        if (m_copying && target >= 0 && target < lanes && m_plate->Lanes()[target] != own) {
            std::unique_ptr<PlateItem> clone = m_item->CloneItem();
            m_plate->Lanes()[target]->AddItem(clone.release());
        } else {
            const double f = FractionAt(GetCurrentPoint());
            if (m_copying) {
                std::unique_ptr<PlateItem> clone = m_item->CloneItem();
                {
                    // The clone gets its distance before it joins the lane, with undo off, which
                    // leaves AddItem as the step outside the disabler.
                    UndoDisabler noUndo(&m_plate->Plate());
                    clone->SetDistance(f);
                }
                own->AddItem(clone.release());
            } else {
                m_item->SetDistance(f);
            }
        }
        // A new distance can change the item's place in the order, so the lane is sorted again.
        own->SortItems();
    }
    return OneObjectTrackingHandler::FinishTracking();
}

// ---- moving lanes ----

PlateLaneTracker::PlateLaneTracker(PlateCore& plate, const Point& start, int lane)
    : OneObjectTrackingHandler(&plate.Plate(), start, false, false)
    , m_plate(&plate)
    , m_lane(lane)
    , m_copying(IsCopying())
    , m_base(plate.GetLaneBase(lane))
{
}

bool PlateLaneTracker::KeyModifiersChanged(bool, bool, bool, bool)
{
    const bool copying = IsCopying();
    Cursor_SetCursor(static_cast<std::int16_t>(128 + (copying ? 1 : 0)));
    const bool changed = copying != m_copying;
    m_copying = copying;
    return changed;
}

// Keeps the pointer's position on the bottom margin at least half a lane from either end. With
// four lanes of 10, the result lies between 5 and 35.
PlateLaneTracker::Point PlateLaneTracker::GetLanePos(const Point& point) const
{
    const Point d = m_plate->LaneDelta();
    return NearestOnSegment(point, m_plate->BottomMarginLeft() + d * 0.5, m_plate->BottomMarginRight() - d * 0.5);
}

int PlateLaneTracker::GetLaneNumber(const Point& point) const
{
    const Point d = m_plate->LaneDelta();
    const double step = std::hypot(d.x, d.y);
    if (step == 0)
        return -1;
    // Counts whole lanes from the left margin: a position of 25 with a step of 10 gives 2. The
    // half-lane limit in GetLanePos keeps the far end from counting as one lane too many.
    const int k =
        static_cast<int>(std::trunc(TrackPlaneDistance(GetLanePos(point), m_plate->BottomMarginLeft()) / step));
    if (m_copying)
        return k;
    return point.x > m_base.x ? k - 1 : k;
}

void PlateLaneTracker::OnMouseMove()
{
    UndoDisabler noUndo(&m_plate->Plate());
    PlateLaneBase* lane = m_plate->Lanes()[m_lane];
    // A moved lane is hidden just for the drawing and shown again at once, so the plate does not
    // keep a hidden lane between moves. A copied lane stays in view.
    if (!m_copying)
        lane->SetVisible(false);
    DrawInto(*this, *m_plate);
    if (!m_copying)
        lane->SetVisible(true);
}

std::int16_t PlateLaneTracker::FinishTracking()
{
    const int i = GetLaneNumber(GetCurrentPoint());
    if (i != -1) {
        const int lanes = static_cast<int>(m_plate->Lanes().size());
        // A copy may go in after the last lane, so its index can equal the lane count, while a
        // move must name an existing lane. An answer of -1, as for lanes with no width, changes
        // nothing.
        if (m_copying)
            m_plate->DuplicateLane(m_lane, std::clamp(i, 0, lanes));
        else if (i != m_lane)
            m_plate->MoveLanes(m_lane, std::clamp(i, 0, lanes - 1));
    }
    m_plate->Plate().Invalidate();
    return OneObjectTrackingHandler::FinishTracking();
}

// ---- resizing items ----

PlateItemResizer::PlateItemResizer(PlateCore& plate, const Point& start, PlateItem& item, int lane, int side)
    : OneObjectTrackingHandler(&plate.Plate(), start, false, false)
    , m_plate(&plate)
    , m_item(&item)
    , m_side(side)
    , m_reference(item.GetActualCenter())
    , m_base(plate.GetLaneBase(lane))
    , m_width(item.GetWidth())
    , m_height(item.GetHeight())
{
    const double d = TrackPlaneDistance(m_reference, start);
    // Divides the pointer distance in corner drags, so zero is replaced by 1.
    m_startDistance = d == 0 ? 1 : d;
}

// Sides 1 and 5 set the width, 3 and 7 the height, and the others scale both. The size is twice
// the pointer's offset from the reference point: 50 against 62 from the left edge gives a width of
// 24, or MaxWidth if that is less.
void PlateItemResizer::OnMouseMove()
{
    const Point c = GetCurrentPoint();
    if (m_side == 1 || m_side == 5) {
        const double d = std::fabs(LineDistance(c, m_plate->TL(), m_plate->BL()) -
                                   LineDistance(m_reference, m_plate->TL(), m_plate->BL()));
        m_item->SetWidth(std::min(2 * d, m_item->MaxWidth()));
    } else if (m_side == 3 || m_side == 7) {
        const double d = std::fabs(LineDistance(c, m_plate->BL(), m_plate->BR()) -
                                   LineDistance(m_reference, m_plate->BL(), m_plate->BR()));
        m_item->SetHeight(std::min(2 * d, m_item->MaxHeight()));
    } else {
        // The ratio applies to the sizes from the start of the drag, so it does not build up from
        // move to move. Starting 10 away and now 15 away gives 1.5, turning a height of 8 into 12.
        const double r = TrackPlaneDistance(m_reference, c) / m_startDistance;
        m_item->SetHeight(std::min(m_height * r, m_item->MaxHeight()));
        m_item->SetWidth(std::min(m_width * r, m_item->MaxWidth()));
    }
    OnEndMouseMove();
}

// Last step of each resize move, also called directly by the spot resizer when it changes a tail.
void PlateItemResizer::OnEndMouseMove()
{
    m_item->Invalidate();
    DrawInto(*this, *m_plate);
}

TLCSpotResizer::TLCSpotResizer(PlateCore& plate, const Point& start, TLCSpot& spot, int lane, int side)
    : PlateItemResizer(plate, start, spot, lane, side)
    , m_tail(spot.GetTail())
{
    // For a tail below minus half the height, the drag is measured from the spot's distance point
    // on the lane instead of its actual centre.
    if (side == 3 && m_tail < -0.5 * m_height)
        m_reference = m_base + (plate.TopMarginLeft() - plate.BottomMarginLeft()) * spot.GetDistanceToBase();
}

// Side 3 changes the tail; the other sides resize as for any item. Dragging further towards the
// bottom edge makes the tail longer.
void TLCSpotResizer::OnMouseMove()
{
    if (m_side != 3) {
        PlateItemResizer::OnMouseMove();
        return;
    }
    auto& spot = static_cast<TLCSpot&>(*m_item);
    const double a = LineDistance(m_reference, m_plate->BL(), m_plate->BR());
    const double b = LineDistance(GetCurrentPoint(), m_plate->BL(), m_plate->BR());
    // With both heights 16, a = 50 and b = 30 give 20 - 8 = 12. With b = 43 the result is -1,
    // doubled to -2, which lies in the band from -2 to 0 and snaps to 0. The limits are applied
    // after the doubling and before the snap.
    double t = (a - b) - 0.5 * spot.GetActualHeight();
    if (t < 0)
        t *= 2;
    t = std::min(std::max(t, -spot.GetHeight()), spot.MaxTail());
    if (t >= -spot.GetHeight() / 8 && t <= 0)
        t = 0;
    spot.SetTail(t);
    OnEndMouseMove();
}

std::int16_t TLCSpotResizer::FinishTracking()
{
    auto& spot = static_cast<TLCSpot&>(*m_item);
    const double w = spot.GetWidth();
    const double h = spot.GetHeight();
    const double t = spot.GetTail();
    // Without a change no undo is recorded. Otherwise the starting values go back in while the
    // undo object is made, and the new ones follow.
    if (w != m_width || h != m_height || t != m_tail) {
        spot.SetWidth(m_width);
        spot.SetHeight(m_height);
        spot.SetTail(m_tail);
        RecordPlateUndo(*m_plate, m_plate->CreateUndoMoveItem(&spot));
        spot.SetWidth(w);
        spot.SetHeight(h);
        spot.SetTail(t);
        spot.Invalidate();
    }
    return OneObjectTrackingHandler::FinishTracking();
}

GEPBandResizer::GEPBandResizer(PlateCore& plate, const Point& start, GelBand& band, int lane, int side)
    : PlateItemResizer(plate, start, band, lane, side)
{
}

std::int16_t GEPBandResizer::FinishTracking()
{
    const double w = m_item->GetWidth();
    const double h = m_item->GetHeight();
    // Works as for the spot, but with width and height only. The cast to GelBand holds because the
    // constructor accepts nothing else.
    if (w != m_width || h != m_height) {
        m_item->SetWidth(m_width);
        m_item->SetHeight(m_height);
        RecordPlateUndo(*m_plate, std::make_unique<UndoMoveGEPBand>(static_cast<GelBand&>(*m_item), kLabelResizeBand));
        m_item->SetWidth(w);
        m_item->SetHeight(h);
    }
    return OneObjectTrackingHandler::FinishTracking();
}
