// The editing operations of plasmid maps and their undo steps.

#include "PlasmidMap.h"
#include "PlasmidUndo.h"

#include "CurrentTool.h"
#include "DocScale.h"
#include "Document.h"
#include "Page.h"
#include "ZVObjectUndo.h"
#include "ZvPreferenceService.h"
#include "ZvServices.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"

#include <algorithm>
#include <cmath>

namespace {

// Changes a plasmid map's size, ring, caption, regions and markers, and holds the steps that take
// those changes back. An undoable edit first hands RecordPlasmidUndo a step that copies the
// current state, then changes the field or list, then invalidates. Both halves work on the same
// state: the map's two lists, a region's own marker list and the deleted flag. Performing a step
// files its opposite, directly or through the setter it calls, and that is how redo arises. A
// delete step owns the object it holds until Perform gives the object back.
constexpr double kPlasmidEditPi = 3.14159265358979323846;

// Gives null for a part that is on no page, so a step can be built for such a part too.
CwDocument* DocumentOfPart(const ZVObject& object)
{
    return object.GetPage() ? object.GetPage()->GetDocument() : nullptr;
}

// Compares pointers, not contents: two markers at the same position are still different items.
template <class List, class Item>
bool Holds(const List& list, const Item* item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

// ================================ operations ================================

void ZVPlasmidMapObject::SetNumberBasePairs(long n)
{
    // Zero and negative counts become 1, so position 1 always exists on the ring.
    if (n <= 0)
        n = 1;
    // An unchanged count still goes on while there is no caption, so that the caption gets made.
    // The second comparison below then keeps such a call out of the undo history.
    if (n == m_basePairs && m_label)
        return;
    SetLabel(std::to_string(n) + " bp");
    if (n != m_basePairs) {
        // The caption needs no record of its own: UndoSetBasePairs performs through this setter,
        // which rebuilds the text from the number.
        RecordPlasmidUndo(*this, std::make_unique<UndoSetBasePairs>(*this));
        m_basePairs = n;
        Invalidate();
        NoteModified();
    }
}

void ZVPlasmidMapObject::SetRingRadius(double r)
{
    if (r == m_radius)
        return;
    // The step copies the radius in its constructor, so it must be built before the assignment.
    RecordPlasmidUndo(*this, std::make_unique<UndoSetRingRadius>(*this));
    m_radius = r;
    Invalidate();
}

// Makes the caption on first use and touches its text only when it differs. Both parts run with
// undo disabled, so the caption leaves no steps of its own.
void ZVPlasmidMapObject::SetLabel(const std::string& text)
{
    if (!m_label) {
        UndoDisabler noUndo(this);
        m_label = ZvServices::TextObjects()->MakeCaptionText(GetPage(), nullptr);
        m_label->SetParent(this);
        m_label->SetJust(1);
        m_label->SetVisible(m_showBasePairs);
    }
    if (text != m_label->GetText()) {
        UndoDisabler noUndo(this);
        m_label->ResetLineStarts();
        m_label->SetText(text, false);
        Invalidate();
    }
}

void ZVPlasmidMapObject::ShowBasePairs(bool show)
{
    if (show == m_showBasePairs)
        return;
    // The flag is set before SetLabel runs, because a caption made there takes its visibility from
    // m_showBasePairs.
    m_showBasePairs = show;
    if (show && !m_label)
        SetLabel("");
    if (m_label)
        m_label->SetVisible(show);
    Invalidate();
}

// Adds a region whose ends both lie in 1 to m_basePairs with start strictly below end; otherwise
// it returns null and changes nothing. On a map of 5000 base pairs, 200 to 4800 is accepted, while
// 4800 to 200 is refused, so a region cannot run across the zero point.
ZVPlasmidRegion* ZVPlasmidMapObject::AddPlasmidRegion(long start, long end, double offset)
{
    if (!(start > 0 && end > 0 && start < end && start <= m_basePairs && end <= m_basePairs))
        return nullptr;
    // The step copies the region list while the new region is not yet in it. On undo, the
    // difference between the two lists tells which region to delete.
    RecordPlasmidUndo(*this, std::make_unique<UndoAddRemovePlasmidRegion>(*this, true));
    auto* region = new ZVPlasmidRegion(GetPage(), this, NextNumber());
    {
        // Undo is off while the new region is styled, so the setters add no steps beside the one
        // recorded above.
        UndoDisabler noUndo(this);
        region->SetDrawSettings(GetOwnDrawSettings());
        region->SetColor(GetColor());
        region->SetStart(start);
        region->SetEnd(end);
        region->SetOffset(offset);
        region->ApplySubtype(11);
        region->SetFaded(true);
        region->SetHeadPositionTail(kZVXArrowHeadPosition_Full);
        region->SetHeadPositionStart(kZVXArrowHeadPosition_None);
    }
    m_regions.push_back(region);
    // Follows the list change here and in DeleteRegion, so it works on the updated list.
    SyncRegionFaces();
    region->Update(true, 0);
    Invalidate();
    Validate();
    NoteModified();
    return region;
}

// Adds a marker at a position from 1 to m_basePairs; a negative distance is refused. If the arrow
// passed in is a plasmid region, the marker brackets it and stands in two lists, the map's and the
// region's. Null or another kind of arrow gives an ordinary marker.
ZVPlasmidMarkerObject* ZVPlasmidMapObject::AddPlasmidMarker(long position, double distance, ZVArrow* bracketed)
{
    auto* region = dynamic_cast<ZVPlasmidRegion*>(bracketed);
    if (position < 1 || position > m_basePairs || distance < 0)
        return nullptr;
    // Copies the map's marker list and, for a bracketing marker, the region's list as well, so it
    // must come before either push_back.
    RecordPlasmidUndo(*this, std::make_unique<UndoAddRemovePlasmidMarker>(*this, region, true));
    auto* marker = new ZVPlasmidMarkerObject(GetPage(), this, NextNumber());
    {
        UndoDisabler noUndo(this);
        marker->SetColor(GetColor());
        marker->MoveTo({m_centre.x, m_centre.y - 2 * m_radius, m_centre.z});
        marker->SetMarkerValue(position, false, distance);
    }
    m_markers.push_back(marker);
    if (region) {
        // DeleteMarker finds the region again through this owner, so the owner and the region's
        // list have to be set together.
        marker->SetOwner(region);
        region->Markers().push_back(marker);
    }
    Invalidate();
    NoteModified();
    return marker;
}

// Takes a marker out of the map's list and out of its region's list, then deletes it. Text editing
// ends and the map is marked modified even when the marker is null or not in the list; beyond
// that, such a call does nothing, so a second delete of the same marker has no effect on the
// lists.
void ZVPlasmidMapObject::DeleteMarker(ZVPlasmidMarkerObject* marker)
{
    if (Page* page = GetPage())
        page->EndEditing();
    NoteModified();
    if (!marker || !Holds(m_markers, marker))
        return;
    auto* region = dynamic_cast<ZVPlasmidRegion*>(marker->GetOwner());
    // The owner alone is not enough: the step saves and restores the region's list only if the
    // marker is really in it.
    if (region && Holds(region->Markers(), marker)) {
        RecordPlasmidUndo(*this, std::make_unique<UndoAddRemovePlasmidMarker>(*this, region, false));
        auto& list = region->Markers();
        list.erase(std::remove(list.begin(), list.end(), marker), list.end());
    } else {
        RecordPlasmidUndo(*this, std::make_unique<UndoAddRemovePlasmidMarker>(*this, nullptr, false));
    }
    // Taken while the marker is still in the list, so that the area reported to the page at the
    // end is the one the map covered with it.
    const Rect before = GetBounds();
    m_markers.erase(std::remove(m_markers.begin(), m_markers.end(), marker), m_markers.end());
    marker->Delete();
    Invalidate();
    NoteModified();
    if (Page* page = GetPage()) {
        // Widens the old bounds on each side by the tolerance times the page scale: a tolerance of
        // 5 at scale 2 adds 10.
        double grow = ZvServices::Preferences()->GetPrefInteger("tolerance");
        if (const DocScale* scale = page->GetScale())
            grow *= scale->scale;
        Rect r = before;
        r.left -= grow;
        r.top -= grow;
        r.right += grow;
        r.bottom += grow;
        page->ModifiedRect(r);
    }
}

// Deletes a region together with the markers that bracket it. The region list is recorded first,
// then each marker goes through DeleteMarker and files its own step, and the region itself goes
// last.
void ZVPlasmidMapObject::DeleteRegion(ZVPlasmidRegion* region)
{
    NoteModified();
    if (!region || !Holds(m_regions, region))
        return;
    RecordPlasmidUndo(*this, std::make_unique<UndoAddRemovePlasmidRegion>(*this, false));
    while (!region->Markers().empty()) {
        ZVPlasmidMarkerObject* marker = region->Markers().front();
        // The size shows whether DeleteMarker shortened the region's list. If not, the front entry
        // is erased below, so each pass removes at least one entry and the loop ends.
        const std::size_t before = region->Markers().size();
        DeleteMarker(marker);
        // A bracketing marker no longer in the map's list only leaves the region's.
        if (region->Markers().size() == before)
            region->Markers().erase(region->Markers().begin());
    }
    m_regions.erase(std::remove(m_regions.begin(), m_regions.end(), region), m_regions.end());
    SyncRegionFaces();
    region->Delete();
    Invalidate();
    NoteModified();
}

// Deletes the markers whose numbers are selected, or all of them when no numbers are selected.
// They are gathered first, because DeleteMarker erases from m_markers and would invalidate a loop
// running over it.
void ZVPlasmidMapObject::DeleteMarker()
{
    std::vector<ZVPlasmidMarkerObject*> doomed;
    for (ZVPlasmidMarkerObject* marker : m_markers)
        if (!GetSelectedSet().HasNumbers() || GetSelectedSet().Numbers().count(marker->Number()) != 0)
            doomed.push_back(marker);
    for (ZVPlasmidMarkerObject* marker : doomed)
        DeleteMarker(marker);
}

// Same rule as for markers: no selected numbers means all regions, and the copy keeps the loop
// independent of m_regions.
void ZVPlasmidMapObject::DeleteRegion()
{
    std::vector<ZVPlasmidRegion*> doomed;
    for (ZVPlasmidRegion* region : m_regions)
        if (!GetSelectedSet().HasNumbers() || GetSelectedSet().Numbers().count(region->Number()) != 0)
            doomed.push_back(region);
    for (ZVPlasmidRegion* region : doomed)
        DeleteRegion(region);
}

// A lookup that finds nothing is harmless here, since the pointer overload accepts null.
void ZVPlasmidMapObject::DeleteMarker(int subIndex) { DeleteMarker(GetPlasmidMarker(subIndex)); }

void ZVPlasmidMapObject::DeleteRegion(int subIndex) { DeleteRegion(GetRegion(subIndex)); }

void ZVPlasmidMapObject::ShiftMarker(ZVPlasmidMarkerObject* marker, long position, double distance)
{
    if (!marker)
        return;
    RecordPlasmidUndo(*this, std::make_unique<UndoMoveMarker>(*marker));
    {
        // The step above already holds the state before the move.
        UndoDisabler noUndo(this);
        marker->SetMarkerValue(position, true, distance);
    }
    Invalidate();
}

void ZVPlasmidMapObject::OffsetPlasmid(ZVPlasmidRegion* region, double offset)
{
    if (!region)
        return;
    RecordPlasmidUndo(*this, std::make_unique<UndoMoveRegion>(*region));
    region->SetOffset(offset);
    region->Update(false, 0);
    region->ModifiedBounds();
}

// Moves one end of a region. Only the range 1 to m_basePairs is tested here; that start stays
// below end is tested by the overload taking a number, so a direct caller has to see to it.
void ZVPlasmidMapObject::ShiftPlasmid(ZVPlasmidRegion* region, long position, bool isStart, double distance)
{
    if (!region || position < 1 || position > m_basePairs)
        return;
    RecordPlasmidUndo(*this, std::make_unique<UndoMoveRegion>(*region));
    if (isStart)
        region->SetStart(position);
    else
        region->SetEnd(position);
    {
        UndoDisabler noUndo(this);
        region->Update(true, distance);
    }
    Invalidate();
}

// Looks for a marker first and then for a region with that number; -1 means no part. For a marker,
// isStart plays no role.
void ZVPlasmidMapObject::ShiftPlasmid(int number, long position, bool isStart, double distance)
{
    if (number == -1)
        return;
    if (ZVPlasmidMarkerObject* marker = GetPlasmidMarker(number)) {
        ShiftMarker(marker, position, distance);
    } else if (ZVPlasmidRegion* region = GetRegion(number)) {
        // An end may not reach or pass the other one. For a region from 100 to 400, the start can
        // move to 399 but a move to 400 is ignored.
        if (isStart ? position >= region->GetEnd() : position <= region->GetStart())
            return;
        ShiftPlasmid(region, position, isStart, distance);
    }
    Invalidate();
}

// Turns a point into a base pair position by its angle around the centre, measured from the
// direction of base pair 0, and passes it to the overload above. The point's distance from the
// centre does not affect the position.
void ZVPlasmidMapObject::ShiftPlasmid(int number, const Point& point, bool isStart, double distance)
{
    if (number == -1)
        return;
    const Point p0 = GetPointOnRing(0, 0);
    const double ux = p0.x - m_centre.x, uy = p0.y - m_centre.y;
    const double vx = point.x - m_centre.x, vy = point.y - m_centre.y;
    const double lengths = std::hypot(ux, uy) * std::hypot(vx, vy);
    // The centre has no angle: the part stays where it is.
    if (!(lengths > 1e-10))
        return;
    // The dot product gives an angle from 0 to 180 degrees. Rounding can push the quotient
    // slightly past 1, where acos returns NaN, hence the clamp.
    double theta = std::acos(std::clamp((ux * vx + uy * vy) / lengths, -1.0, 1.0)) * 180.0 / kPlasmidEditPi;
    // The sign of the cross product tells the two halves of the circle apart. With base pair 0 at
    // (0, -10) from the centre and 4000 base pairs, a point at (10, 0) gives 90 degrees and
    // position 1000; a point at (-10, 0) gives a negative sign, 270 degrees and position 3000.
    if (ux * vy - vx * uy < 0)
        theta = 360.0 - theta;
    const long position = static_cast<long>(theta * static_cast<double>(m_basePairs) / 360.0);
    ShiftPlasmid(number, position, isStart, distance);
    Invalidate();
}

// A click inside a marker's text starts editing it, and a click elsewhere on a marker does
// nothing. A click on a region moves its arrowhead to the other end.
void ZVPlasmidMapObject::OnMouseClick(const Point& point)
{
    const int n = GetSubObjectHit(point);
    if (n == -1)
        return;
    if (ZVPlasmidMarkerObject* marker = GetPlasmidMarker(n)) {
        if (marker->GetTextRect().left <= point.x && point.x <= marker->GetTextRect().right &&
            marker->GetTextRect().top <= point.y && point.y <= marker->GetTextRect().bottom) {
            marker->SetEditable(true);
            marker->Select();
        }
        return;
    }
    ZVPlasmidRegion* region = GetRegion(n);
    if (!region)
        return;
    region->Invalidate();
    const int start = region->GetHeadPositionStart();
    const int tail = region->GetHeadPositionTail();
    const bool headAtStart = start >= 2 && start <= 4;
    const bool headAtTail = tail >= 2 && tail <= 4;
    // Flips only when exactly one end has a head. With heads at both ends or at neither, or with
    // head size 0, the arrow stays as it is.
    if (region->GetHeadSize() != 0 && headAtStart != headAtTail) {
        if (headAtTail) {
            region->SetHeadPositionTail(kZVXArrowHeadPosition_None);
            region->SetHeadPositionStart(kZVXArrowHeadPosition_Full);
        } else {
            region->SetHeadPositionStart(kZVXArrowHeadPosition_None);
            region->SetHeadPositionTail(kZVXArrowHeadPosition_Full);
        }
    }
    Invalidate();
    NoteModified();
}

// Deletes the selected parts if there are any, otherwise the whole map. The map also goes when
// numbers are selected but none of them matches a marker or region.
void ZVPlasmidMapObject::Delete()
{
    if (IsDeleted())
        return;
    if (GetSelectedSet().HasNumbers()) {
        bool deleted = false;
        // A copy, so the loop does not depend on the selected set staying unchanged while parts
        // are deleted.
        const std::set<int> numbers = GetSelectedSet().Numbers();
        for (int n : numbers) {
            if (ZVPlasmidMarkerObject* marker = GetPlasmidMarker(n)) {
                DeleteMarker(marker);
                deleted = true;
            } else if (ZVPlasmidRegion* region = GetRegion(n)) {
                DeleteRegion(region);
                deleted = true;
            }
        }
        if (deleted) {
            SetLassoed(false);
            return;
        }
    }
    // From here on the step refers to the map, and its destructor frees a map that is marked
    // deleted. When undo is disabled the step stays in this local, so nothing may use the map
    // after this function returns.
    auto step = std::make_unique<UndoDeleteZVPlasmidMap>(*this);
    if (!IsUndoing())
        ModifiedBounds();
    SetDeleted(true);
    const bool noUndo = IsUndoDisabled();
    if (!noUndo)
        UndoByObject(std::move(step));
    if (Page* page = GetPage())
        page->RemoveObject(this);
    // Without undo the step is dropped here and takes the map with it.
}

// ================================ undo steps ================================

UndoSetBasePairs::UndoSetBasePairs(ZVPlasmidMapObject& map)
    : UndoCommand(DocumentOfPart(map), kUndoLabelPlasmidSize)
    , m_map(&map)
    , m_basePairs(map.GetNumberBasePairs())
{
}

// The setter records the present count before changing it, which supplies the redo step.
void UndoSetBasePairs::Perform() { m_map->SetNumberBasePairs(m_basePairs); }

UndoSetRingRadius::UndoSetRingRadius(ZVPlasmidMapObject& map)
    : UndoCommand(DocumentOfPart(map), kUndoLabelPlasmidSize)
    , m_map(&map)
    , m_radius(map.GetRingRadius())
{
}

void UndoSetRingRadius::Perform() { m_map->SetRingRadius(m_radius); }

UndoMovePlasmidMap::UndoMovePlasmidMap(ZVPlasmidMapObject& map)
    : UndoCommand(DocumentOfPart(map), kUndoLabelPlasmidMove)
    , m_map(&map)
    , m_centre(map.GetCentre())
    , m_radius(map.GetRingRadius())
{
}

void UndoMovePlasmidMap::Perform()
{
    // Built from the map's present centre, so it must be filed before SetPos.
    UndoByObject(std::make_unique<UndoMovePlasmidMap>(*m_map));
    m_map->SetPos(m_centre);
    m_map->Invalidate();
    m_map->ModifiedBounds();
}

UndoMoveMarker::UndoMoveMarker(ZVPlasmidMarkerObject& marker)
    : UndoCommand(DocumentOfPart(marker), kUndoLabelPlasmidMove)
    , m_marker(&marker)
    , m_value(marker.GetPosition())
    , m_offset(marker.GetPositioningOffset())
    , m_place(marker.GetPlace())
    , m_text(marker.GetText())
{
}

// Restores the value first and then lays the saved text, place and offset over it, so these win
// over anything SetMarkerValue derives. The opposite step is filed before the first change.
void UndoMoveMarker::Perform()
{
    UndoByObject(std::make_unique<UndoMoveMarker>(*m_marker));
    {
        UndoDisabler noUndo(m_marker);
        m_marker->SetMarkerValue(m_value, false, 0);
        if (m_marker->GetText() != m_text)
            m_marker->SetText(m_text, false);
        m_marker->MoveTo(m_place);
        m_marker->SetPositioningOffset(m_offset);
    }
    m_marker->ZVObject::Invalidate();
    if (ZVPlasmidMapObject* map = m_marker->GetMap()) {
        map->Invalidate();
        map->ModifiedBounds();
    }
}

UndoChangeMarkerOffset::UndoChangeMarkerOffset(ZVPlasmidMarkerObject& marker)
    : UndoCommand(DocumentOfPart(marker), kUndoLabelPlasmidMove)
    , m_marker(&marker)
    , m_offset(marker.GetPositioningOffset())
{
}

void UndoChangeMarkerOffset::Perform()
{
    UndoByObject(std::make_unique<UndoChangeMarkerOffset>(*m_marker));
    {
        UndoDisabler noUndo(m_marker);
        m_marker->SetPositioningOffset(m_offset);
    }
    if (ZVPlasmidMapObject* map = m_marker->GetMap()) {
        map->Invalidate();
        map->ModifiedBounds();
    }
}

UndoMoveRegion::UndoMoveRegion(ZVPlasmidRegion& region)
    : UndoCommand(DocumentOfPart(region), kUndoLabelPlasmidMove)
    , m_region(&region)
    , m_start(region.GetStart())
    , m_end(region.GetEnd())
    , m_offset(region.GetOffset())
{
}

// Start, end and offset go back together, and a single Update follows once all three are set.
void UndoMoveRegion::Perform()
{
    UndoByObject(std::make_unique<UndoMoveRegion>(*m_region));
    UndoDisabler noUndo(m_region);
    m_region->SetStart(m_start);
    m_region->SetEnd(m_end);
    m_region->SetOffset(m_offset);
    m_region->Update(false, 0);
    m_region->Invalidate();
    if (ZVPlasmidMapObject* map = m_region->GetMap()) {
        map->Invalidate();
        map->ModifiedBounds();
    }
}

// Keeps a copy of the whole region list rather than one region, so undo also restores the order.
// The flag says whether the recorded edit added or removed; it picks the menu label and decides
// whether Perform deletes anything.
UndoAddRemovePlasmidRegion::UndoAddRemovePlasmidRegion(ZVPlasmidMapObject& map, bool adding)
    : UndoCommand(DocumentOfPart(map), adding ? kUndoLabelPlasmidAdd : kUndoLabelPlasmidDelete)
    , m_map(&map)
    , m_regions(map.Regions())
    , m_adding(adding)
{
}

void UndoAddRemovePlasmidRegion::Perform()
{
    // The opposite step copies the list as it is now. If the record holds A and B and the map
    // holds A, B and C, Perform deletes C and puts back A and B, while the new step keeps A, B and
    // C for redo.
    UndoByObject(std::make_unique<UndoAddRemovePlasmidRegion>(*m_map, !m_adding));
    // Regions added since the record was made are deleted; their delete steps hold them.
    if (m_adding) {
        // Gathered before deleting, so that a change to the map's list during Delete cannot
        // disturb the loop.
        std::vector<ZVPlasmidRegion*> added;
        for (ZVPlasmidRegion* region : m_map->Regions())
            if (!Holds(m_regions, region))
                added.push_back(region);
        for (ZVPlasmidRegion* region : added)
            region->Delete();
    }
    m_map->SetRegionList(m_regions);
    m_map->ChemistryChanged();
    m_map->Invalidate();
    m_map->ModifiedBounds();
}

UndoAddRemovePlasmidMarker::UndoAddRemovePlasmidMarker(ZVPlasmidMapObject& map, ZVPlasmidRegion* region, bool adding)
    : UndoCommand(DocumentOfPart(map), adding ? kUndoLabelPlasmidAdd : kUndoLabelPlasmidDelete)
    , m_map(&map)
    , m_markers(map.Markers())
    , m_region(region)
    , m_adding(adding)
{
    // With no region, the step covers the map's list alone and Perform leaves the region lists
    // untouched.
    if (region)
        m_regionMarkers = region->Markers();
}

void UndoAddRemovePlasmidMarker::Perform()
{
    UndoByObject(std::make_unique<UndoAddRemovePlasmidMarker>(*m_map, m_region, !m_adding));
    // Markers added since the record was made are deleted; their delete steps hold them.
    if (m_adding) {
        std::vector<ZVPlasmidMarkerObject*> added;
        for (ZVPlasmidMarkerObject* marker : m_map->Markers())
            if (!Holds(m_markers, marker))
                added.push_back(marker);
        for (ZVPlasmidMarkerObject* marker : added)
            marker->Delete();
    }
    m_map->SetMarkerList(m_markers);
    // Both lists go back in the same step; otherwise a marker could bracket a region without being
    // in the map's list, or the reverse.
    if (m_region) {
        m_region->Markers() = m_regionMarkers;
        m_region->Invalidate();
    }
    m_map->Invalidate();
    m_map->ModifiedBounds();
}

UndoDeleteRegion::UndoDeleteRegion(ZVPlasmidRegion& region)
    : UndoCommand(DocumentOfPart(region), kUndoLabelPlasmidDelete)
    , m_region(&region)
{
}

// Frees the region if the step is dropped without having been performed. A region that is no
// longer deleted, or that the map's list holds again, belongs to the map and is left alone.
UndoDeleteRegion::~UndoDeleteRegion()
{
    if (m_region && m_region->IsDeleted() && !(m_region->GetMap() && Holds(m_region->GetMap()->Regions(), m_region)))
        delete m_region;
}

void UndoDeleteRegion::Perform()
{
    ZVPlasmidRegion* region = m_region;
    // Clearing the pointer gives up ownership, so the destructor no longer considers the region.
    m_region = nullptr;
    if (!region)
        return;
    // Only the deleted flag is undone here; the region returns to the map's list through
    // UndoAddRemovePlasmidRegion.
    region->SetDeleted(false);
    UndoByObject(std::make_unique<UndoCreateObject>(region));
    if (ZVPlasmidMapObject* map = region->GetMap()) {
        // With the selection tool active the restored region comes back selected; with another
        // tool its number is taken out of the selection.
        if (static_cast<ToolID>(ZvServices::Tools()->GetCurrentTool()) == kSelectionTool)
            map->GetSelectedSet().Insert(region->Number());
        else
            map->GetSelectedSet().RemoveNumber(region->Number());
    }
}

UndoDeletePlasmidMarker::UndoDeletePlasmidMarker(ZVPlasmidMarkerObject& marker)
    : UndoCommand(DocumentOfPart(marker), kUndoLabelPlasmidDelete)
    , m_marker(&marker)
    , m_map(marker.GetMap())
{
}

// Same ownership rule as for regions, with the map kept in the step itself.
UndoDeletePlasmidMarker::~UndoDeletePlasmidMarker()
{
    if (m_marker && m_marker->IsDeleted() && !(m_map && Holds(m_map->Markers(), m_marker)))
        delete m_marker;
}

void UndoDeletePlasmidMarker::Perform()
{
    ZVPlasmidMarkerObject* marker = m_marker;
    m_marker = nullptr;
    if (!marker || !m_map)
        return;
    marker->SetDeleted(false);
    // Redo deletes it again through the map.
    UndoByObject(std::make_unique<UndoCreateObject>(marker));
    // Puts the marker back only if it is missing, because a duplicate entry would have it handled
    // twice by loops over the list.
    if (!Holds(m_map->Markers(), marker)) {
        std::vector<ZVPlasmidMarkerObject*> markers = m_map->Markers();
        markers.push_back(marker);
        m_map->SetMarkerList(markers);
    }
    m_map->Invalidate();
}

UndoDeleteZVPlasmidMap::UndoDeleteZVPlasmidMap(ZVPlasmidMapObject& map)
    : UndoCommand(DocumentOfPart(map), kUndoLabelPlasmidDelete)
    , m_map(&map)
{
}

// The step is the last holder of a deleted map. After Perform the pointer is null and nothing is
// freed.
UndoDeleteZVPlasmidMap::~UndoDeleteZVPlasmidMap()
{
    if (m_map && m_map->IsDeleted())
        delete m_map;
}

void UndoDeleteZVPlasmidMap::Perform()
{
    ZVPlasmidMapObject* map = m_map;
    m_map = nullptr;
    if (!map)
        return;
    map->SetDeleted(false);
    UndoByObject(std::make_unique<UndoCreateObject>(map));
    Page* page = map->GetPage();
    if (!page)
        return;
    // The counterpart of RemoveObject in Delete. The flag was cleared above, so the page receives
    // a map that already counts as live.
    page->InsertObject(map);
    map->SetLassoed(static_cast<ToolID>(ZvServices::Tools()->GetCurrentTool()) == kSelectionTool);
    if (Document* document = page->GetDocument())
        document->AddNewObject(map);
    page->InvalWindow(map->GetBounds());
}
