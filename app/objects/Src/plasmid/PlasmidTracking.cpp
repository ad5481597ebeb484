/*
 * Turns mouse presses and drags on a circular map into new maps, moved markers and changed
 * regions. An entry point decides what was pressed and returns a tracker, or null when nothing is
 * to be dragged. PrepareTracking settles what is being dragged and records an undo step,
 * OnMouseMove applies the current pointer position to the map and draws it, and FinishTracking
 * refreshes the display. The trackers hold plain pointers to the map and its parts, so these have
 * to outlive the drag.
 */
#include "PlasmidTracking.h"

#include "CurrentTool.h"
#include "Document.h"
#include "Page.h"
#include "PlasmidDialogs.h"
#include "PlasmidUndo.h"
#include "ZvServices.h"
#include "ZvToolService.h"

#include "ZVXDrawingSettings.h"

#include <algorithm>
#include <cmath>

namespace {

using PlasmidTrackPoint = ZVObject::Point;
using PlasmidTrackRect = ZVObject::Rect;

// A first rectangle of zero size stands for "nothing yet" and is replaced, since joining it would
// stretch the result to its corner. The fields are given in the order top, left, bottom, right.
PlasmidTrackRect Joined(const PlasmidTrackRect& a, const PlasmidTrackRect& b)
{
    if (a.left == a.right && a.top == a.bottom)
        return b;
    return {std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom), std::max(a.right, b.right)};
}

void DrawMap(TrackingHandlerBase& tracker, const ZVPlasmidMapObject& map)
{
    if (CwPortBase* port = tracker.GetPort())
        map.Draw(port, nullptr);
}

// Adds the map's present bounds to the area to be repainted, so places the map has covered earlier
// in the drag stay included.
void GrowByMap(TrackingHandlerBase& tracker, const ZVPlasmidMapObject& map)
{
    tracker.DirtyRect() = Joined(tracker.DirtyRect(), map.GetBounds());
}

// Drops the point onto the endless line through a and b; t is not limited to 0 to 1, so the result
// may lie beyond either end. For a (0, 0), b (0, 10) and p (5, 20), t is 200 / 100 = 2 and the
// result is (0, 20). If a and b coincide, a is returned.
PlasmidTrackPoint NearestOnPlasmidLine(const PlasmidTrackPoint& p, const PlasmidTrackPoint& a,
                                       const PlasmidTrackPoint& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    if (!(length > 1e-20))
        return a;
    const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / length;
    return {a.x + t * dx, a.y + t * dy, a.z};
}

bool InText(const PlasmidTrackRect& r, const PlasmidTrackPoint& p)
{
    return r.left <= p.x + 1e-10 && p.x < r.right + 1e-10 && r.top <= p.y + 1e-10 && p.y < r.bottom + 1e-10;
}

void FinishOnPane(const ZVPlasmidMapObject& map)
{
    if (Page* page = map.GetPage())
        if (Document* document = page->GetDocument())
            page->InvalWindowPixels(document->GetDrawingPaneRect());
    map.ModifiedBounds();
}

}  // namespace

// ================================ entry points ================================

TrackerHandle TrackPlasmidMapObject(Page* page, ZVPlasmidMap* given, const TrackPoint& point, int clicks, bool,
                                    bool option, bool, bool stillDown, bool& handled)
{
    if (!page)
        return nullptr;
    auto* map = dynamic_cast<ZVPlasmidMapObject*>(given);
    if (!map)
        map = dynamic_cast<ZVPlasmidMapObject*>(page->FindObject(point, nullptr));
    // A map that declines here, for instance because the point hits none of its parts, does not
    // end the call: with the map tool a new map can still be started below.
    if (map && map->WillTrack(point, clicks, false, option, false, false)) {
        handled = true;
        if (stillDown) {
            const int hit = map->GetSubObjectHit(point);
            if (ZVPlasmidMarkerObject* marker = map->GetPlasmidMarker(hit))
                return TrackPlasmidMarkerObject(page, marker, point, option);
            if (ZVPlasmidRegion* region = map->GetRegion(hit))
                return TrackPlasmidRegionObject(page, region, point);
            return nullptr;
        }
        // The click is handed back as not handled, so the selection tool's own behaviour can take
        // over.
        if (clicks != 0 && ZvServices::Tools()->GetCurrentTool() == kSelectionTool) {
            handled = false;
            return nullptr;
        }
        map->OnMouseClick(point);
        return nullptr;
    }
    if (ZvServices::Tools()->GetCurrentTool() != kPlasmidMapTool)
        return nullptr;
    // A plain click places a map without a drag, and so no tracker is needed.
    if (!stillDown) {
        PlacePlasmidMap(page, point);
        return nullptr;
    }
    Document* document = page->GetDocument();
    // The document's list of new objects is emptied first, so that it names just the map made
    // here.
    if (document)
        document->NewObjects().clear();
    auto* made = dynamic_cast<ZVPlasmidMapObject*>(page->MakeZVPlasmidMap(-1));
    if (!made)
        return nullptr;
    if (document)
        document->AddNewObject(made);
    // The centre is fixed at the point of the press; the drag that follows changes the radius.
    made->SetPos(point);
    made->SetLabel(std::to_string(made->GetNumberBasePairs()) + " bp");
    made->ModifiedBounds();
    return std::make_shared<PlasmidMapTracker>(*made, point);
}

TrackerHandle TrackPlasmidMarkerObject(Page*, ZVPlasmidMarker* marker, const TrackPoint& point, bool option)
{
    auto* object = dynamic_cast<ZVPlasmidMarkerObject*>(marker);
    // The tracker uses the map without checking it, so a marker without one must be turned away
    // here.
    if (!object || !object->GetMap())
        return nullptr;
    return std::make_shared<PlasmidMarkerTracker>(*object, point, option);
}

TrackerHandle TrackPlasmidRegionObject(Page*, ZVPlasmidRegion* region, const TrackPoint& point)
{
    if (!region || !region->GetMap())
        return nullptr;
    return std::make_shared<PlasmidRegionTracker>(*region, point);
}

// ================================ a new map ================================

PlasmidMapTracker::PlasmidMapTracker(ZVPlasmidMapObject& map, const PlasmidTrackPoint& start)
    : OneObjectTrackingHandler(&map, start, true, false)
    , m_map(&map)
{
}

void PlasmidMapTracker::OnMouseMove()
{
    {
        UndoDisabler noUndo(m_map);
        m_map->SetPos(GetStartPoint());
        const double dragged =
            std::hypot(GetCurrentPoint().x - GetStartPoint().x, GetCurrentPoint().y - GetStartPoint().y);
        // The radius follows the distance from the press but does not fall below one bond length.
        // A drag by (30, 40) gives 50, or 60 if the bond length is 60.
        m_map->SetRingRadius(std::max(dragged, m_map->GetDrawSetting(kZVXProp_BondLength).AsDouble()));
    }
    DrawMap(*this, *m_map);
}

std::int16_t PlasmidMapTracker::FinishTracking()
{
    const std::int16_t result = OneObjectTrackingHandler::FinishTracking();
    m_map->Invalidate();
    return result;
}

// ================================ markers ================================

PlasmidMarkerTracker::PlasmidMarkerTracker(ZVPlasmidMarkerObject& marker, const PlasmidTrackPoint& start, bool radial)
    : OneObjectTrackingHandler(marker.GetMap(), start, true, false)
    , m_marker(&marker)
    , m_map(marker.GetMap())
    , m_radial(radial)
    , m_leaderLength(0)
{
    // The tether's length is measured once, at the start, and handed to ShiftPlasmid for each move
    // of a slide. Without a tether it stays 0.
    if (const ZVArrowObject* tether = marker.Tether())
        m_leaderLength = std::hypot(tether->GetHeadPoint().x - tether->GetEndPoint().x,
                                    tether->GetHeadPoint().y - tether->GetEndPoint().y);
}

void PlasmidMarkerTracker::PrepareTracking()
{
    const PlasmidTrackPoint start = GetStartPoint();
    // The spot that was pressed chooses the mode: on the text it is moved freely or along its
    // radius, on the tether the marker slides along the ring. The text is tested first and wins
    // where both overlap.
    if (InText(m_marker->GetTextRect(), start))
        m_mode = m_radial ? kRadial : kFree;
    else if (m_marker->Tether() && m_marker->Tether()->Near(start))
        m_mode = kSlide;
    // A press that hit neither text nor tether ends the tracking before an undo step is recorded.
    if (m_mode == kNothing) {
        SetInvalid();
        return;
    }
    if (!m_map->IsUndoDisabled())
        m_map->UndoByObject(std::make_unique<UndoMoveMarker>(*m_marker));
    OneObjectTrackingHandler::PrepareTracking();
}

// Pressing or releasing option during the drag switches between free and radial movement. A slide
// is not affected.
bool PlasmidMarkerTracker::KeyModifiersChanged(bool, bool option, bool, bool)
{
    if (option && m_mode == kFree)
        m_mode = kRadial;
    else if (!option && m_mode == kRadial)
        m_mode = kFree;
    return true;
}

void PlasmidMarkerTracker::OnMouseMove()
{
    if (m_mode == kSlide) {
        {
            // The drag's step was recorded in PrepareTracking, so the shifts made while the
            // pointer moves are kept out of undo. The scope ends before drawing.
            UndoDisabler noUndo(m_map);
            m_map->ShiftPlasmid(m_marker->Number(), GetCurrentPoint(), false, m_leaderLength);
        }
        DrawMap(*this, *m_map);
        GrowByMap(*this, *m_map);
        if (m_marker->Tether())
            DrawTextLabel("Marker: " + std::to_string(m_marker->GetPosition()) + " bp",
                          m_marker->Tether()->GetMidPoint(), 1);
        return;
    }
    if (m_mode != kRadial && m_mode != kFree)
        return;
    const PlasmidTrackPoint c = m_map->GetCentre();
    const PlasmidTrackPoint target =
        m_mode == kFree ? GetCurrentPoint() : NearestOnPlasmidLine(GetCurrentPoint(), m_marker->GetPlace(), c);
    PlasmidTrackPoint offset = target - c;
    // With a radius of 100, an offset of (30, 40) is 50 long and is doubled to (60, 80). The
    // second length, which includes z, is tested to avoid dividing by zero.
    const double planar = std::hypot(offset.x, offset.y);
    const double full = std::sqrt(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z);
    // A text is never put inside the ring.
    if (m_map->GetRingRadius() > planar && full > 1e-10)
        offset = offset * (m_map->GetRingRadius() / full);
    const auto now = m_marker->GetPositioningOffset();
    // Setting the offset just stores it, so PlaceAtOffset must follow to move the text, and the
    // map has to be invalidated before its bounds are read again.
    if (offset.x != now.x || offset.y != now.y || offset.z != now.z) {
        m_marker->SetPositioningOffset(offset);
        m_marker->PlaceAtOffset();
        m_map->Invalidate();
        GrowByMap(*this, *m_map);
    }
    DrawMap(*this, *m_map);
}

std::int16_t PlasmidMarkerTracker::FinishTracking()
{
    if (m_mode == kNothing)
        return 0;
    FinishOnPane(*m_map);
    return OneObjectTrackingHandler::FinishTracking();
}

// ================================ regions ================================

PlasmidRegionTracker::PlasmidRegionTracker(ZVPlasmidRegion& region, const PlasmidTrackPoint& start)
    : OneObjectTrackingHandler(region.GetMap(), start, true, false)
    , m_region(&region)
    , m_map(region.GetMap())
{
}

void PlasmidRegionTracker::PrepareTracking()
{
    // The part is chosen once, at the press, and kept for the whole drag even if the pointer
    // crosses another part. The offset is remembered so that dragging an end can pass on the same
    // distance from the ring.
    m_part = m_region->ZVArrowObject::GetSubObjectHit(GetStartPoint());
    m_offset = m_region->GetOffset();
    if (!m_map->IsUndoDisabled())
        m_map->UndoByObject(std::make_unique<UndoMoveRegion>(*m_region));
    OneObjectTrackingHandler::PrepareTracking();
}

void PlasmidRegionTracker::ReportValue(const PlasmidTrackPoint& point, const std::string& text)
{
    const PlasmidTrackPoint tail = m_region->GetEndPoint();
    PlasmidTrackPoint v = point - tail;
    const double length = std::hypot(v.x, v.y);
    // Puts the text 500 units past the point, on the line coming from the tail. With the tail at
    // (0, 0) and the point at (30, 40) the length is 50, and the text goes to (330, 440). If both
    // points coincide, it is drawn at the point itself.
    const PlasmidTrackPoint at = length > 1e-10 ? point + v * (500 / length) : point + v * 500;
    DrawTextLabel(text, at, 0);
}

void PlasmidRegionTracker::OnMouseMove()
{
    UndoDisabler noUndo(m_map);
    const PlasmidTrackPoint p = GetCurrentPoint();
    switch (m_part) {
    case 0:
        // True shifts the start and false, in the next case, the end. The region and map are
        // validated before the value is shown, so that the text is placed by the new geometry.
        m_map->ShiftPlasmid(m_region->Number(), p, true, m_offset);
        m_region->Validate();
        m_map->Validate();
        ReportValue(m_region->GetHeadPoint(), "Start: " + std::to_string(m_region->GetStart()) + " bp");
        break;
    case 1:
        m_map->ShiftPlasmid(m_region->Number(), p, false, m_offset);
        m_region->Validate();
        m_map->Validate();
        ReportValue(m_region->GetTailPoint(), "End: " + std::to_string(m_region->GetEnd()) + " bp");
        break;
    case 2: {
        const PlasmidTrackPoint m = m_region->GetMidPoint();
        const PlasmidTrackPoint c = m_region->GetCenter();
        // Only the pointer's movement along the line from the arc's middle to its centre counts;
        // sideways movement changes nothing.
        const PlasmidTrackPoint foot = NearestOnPlasmidLine(p, m, c);
        const double d = std::hypot(foot.x - c.x, foot.y - c.y);
        const double r = m_map->GetRingRadius();
        // The reverse of GetPointOnRing, which multiplies the radius by 1 + offset: with r at 200,
        // a distance of 230 gives 0.15 and 180 gives -0.1. A radius of 0 would divide by zero and
        // is skipped.
        if (r > 0)
            m_map->OffsetPlasmid(m_region, (d - r) / r);
        m_region->Validate();
        m_map->Validate();
        break;
    }
    case 4:
    case 5:
    case 7:
    case 8:
        // These parts resize the arrow head, and the part number is passed on so that
        // ComputeHeadSize knows which handle was moved.
        m_region->ComputeHeadSize(m_part, p);
        m_region->Validate();
        m_map->Validate();
        break;
    default:
        // Other parts, including a press that hit none, change nothing and skip the drawing below.
        return;
    }
    DrawMap(*this, *m_map);
    GrowByMap(*this, *m_map);
}

std::int16_t PlasmidRegionTracker::FinishTracking()
{
    FinishOnPane(*m_map);
    return OneObjectTrackingHandler::FinishTracking();
}
