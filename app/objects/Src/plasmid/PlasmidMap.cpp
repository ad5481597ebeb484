/*
 * Lays out, draws and edits a circular map whose markers and regions sit on a ring by base-pair
 * position. The map holds the centre, the radius and the number of base pairs; markers and regions
 * point back to it and ask it for ring points. Setters store a value and invalidate the map, and
 * Validate then places the ring, tick, label, markers and regions again before bounds are read or
 * anything is drawn. A selected set of part numbers, kept by the map, decides which parts
 * recolouring and highlighting apply to. Parts are raw pointers: the map's destructor frees those
 * still in its lists, and a deleted part leaves its list first.
 */
#include "PlasmidMap.h"

#include "CurrentTool.h"
#include "Document.h"
#include "GraphicShapes.h"
#include "ObjectHighlighterBase.h"
#include "Page.h"
#include "PlasmidUndo.h"
#include "ZVGraphic.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"

#include "ZVXDrawingSettings.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPlasmidMapPi = 3.14159265358979323846;
// A fraction of the ring radius, used both as the step between trial offsets of a region and as
// the length added to a marker's distance. With a radius of 200 one step is 10.
constexpr double kLiftStep = 0.05;
// An exchange file may carry a radius of 0; the overlap searches then stop after this many steps.
constexpr int kMaxLiftSteps = 1000;

constexpr ToolID kArrowTool = static_cast<ToolID>(1);

bool IsMapTool(ToolID tool)
{
    return tool == kArrowTool || tool == kSelectionTool || tool == kTextTool || tool == kPlasmidMapTool;
}

double Planar(const ZVObject::Point& p) { return std::sqrt(p.x * p.x + p.y * p.y); }
double Full(const ZVObject::Point& p) { return std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z); }

// The small slack widens the box on both sides, so a point exactly on the right or bottom edge
// counts as inside and a box of zero size still contains its own corner.
bool Contains(const ZVObject::Rect& r, const ZVObject::Point& p)
{
    return r.left <= p.x + 1e-10 && p.x < r.right + 1e-10 && r.top <= p.y + 1e-10 && p.y < r.bottom + 1e-10;
}

ZVObject::Rect GrownPlasmidBounds(ZVObject::Rect r, double by)
{
    r.left -= by;
    r.top -= by;
    r.right += by;
    r.bottom += by;
    return r;
}

// The list is static because callers return it by reference, and the reference has to outlive the
// call.
const std::vector<CaptionStyleElement>& NoStyles()
{
    static const std::vector<CaptionStyleElement> none;
    return none;
}

}  // namespace

// Takes over the step and passes it on, or destroys it unused when undo is disabled. Callers build
// the step before they change the object, so that it can still read the old state.
void RecordPlasmidUndo(ZVObject& object, std::unique_ptr<UndoCommand> step)
{
    if (!object.IsUndoDisabled())
        object.UndoByObject(std::move(step));
}

// ================================ region ================================

ZVPlasmidRegion::ZVPlasmidRegion(Page* page, ZVPlasmidMapObject* map, std::int32_t number)
    : ZVArrowObject(page)
    , m_map(map)
    , m_number(number)
{
    SetParent(map);
}

// Only the list goes: the markers belong to the map.
ZVPlasmidRegion::~ZVPlasmidRegion() = default;

void ZVPlasmidRegion::SetStart(long start)
{
    if (start == m_start)
        return;
    m_start = start;
    if (m_map)
        m_map->Invalidate();
}

void ZVPlasmidRegion::SetEnd(long end)
{
    if (end == m_end)
        return;
    m_end = end;
    if (m_map)
        m_map->Invalidate();
}

// The offset is a fraction of the ring radius and not a length: 0.1 on a radius of 200 puts the
// region 20 outside the ring, and a negative value puts it inside.
void ZVPlasmidRegion::SetOffset(double offset)
{
    if (offset == m_offset)
        return;
    m_offset = offset;
    if (m_map)
        m_map->Invalidate();
}

const std::vector<CaptionStyleElement>& ZVPlasmidRegion::GetTextStyles() const { return NoStyles(); }

// Lays the arc out from its start and end positions. With recompute false the stored offset is
// used and the offset argument is ignored, which is how the map's Validate calls it. With
// recompute true the argument is tried first, and on a collision a free offset is searched for and
// stored.
void ZVPlasmidRegion::Update(bool recompute, double offset)
{
    if (!m_map)
        return;
    const double n = static_cast<double>(m_map->GetNumberBasePairs());
    const double arc = static_cast<double>(m_end - m_start) / n * 360.0;
    // Regions of one degree or less, and those whose end lies before their start, keep their old
    // geometry. On 3600 base pairs a span of 900 gives 90 degrees and goes on, while a span of 5
    // gives 0.5 and stops here. The negated test also stops a NaN.
    if (!(arc > 1.0))
        return;
    // Layout runs again on each validation, so the setters below must not leave undo steps behind.
    UndoDisabler noUndo(this);
    SetArcAngle(arc);
    // Puts both ends at the same distance from the centre, a fraction f of the radius away from
    // the ring.
    auto place = [this](double f) {
        SetStartAndTail(m_map->GetPointOnRing(static_cast<double>(m_start), f),
                        m_map->GetPointOnRing(static_cast<double>(m_end), f));
    };
    if (!recompute) {
        place(m_offset);
    } else {
        place(offset);
        SetOffset(offset);
        if (Overlaps()) {
            // The search restarts on the ring itself and not at the offset that was asked for, so
            // the region ends up at the lowest free step. With a radius of 100, a needed gap of 7
            // and a neighbour at offset 0, it tries 0 (gap 0), 0.05 (gap 5) and 0.10 (gap 10), and
            // stays at 0.10.
            double trial = 0;
            int steps = 0;
            do {
                place(trial);
                SetOffset(trial);
                trial += kLiftStep;
            } while (Overlaps() && ++steps < kMaxLiftSteps);
        }
    }
    // The first and last markers in the region's list follow its start and end. With a single
    // marker, front and back are the same one, and it finishes at the end position.
    if (!m_markers.empty()) {
        m_map->ShiftMarker(m_markers.front(), m_start, 0);
        m_map->ShiftMarker(m_markers.back(), m_end, 0);
    }
    ModifiedBounds();
}

// Two regions collide when their base ranges meet and their arcs are too close in distance from
// the centre. The distances come from the head points, so the region has to be placed before this
// is asked.
bool ZVPlasmidRegion::Overlaps() const
{
    if (!m_map)
        return false;
    const Point c = m_map->GetCentre();
    const double mine = Planar(GetHeadPoint() - c);
    const double lineWidth = IsBold() ? GetPropBoldWid() : GetPropLineWid();
    for (const ZVPlasmidRegion* other : m_map->Regions()) {
        // Both comparisons include equality, so the ranges 100 to 200 and 200 to 300 count as
        // meeting.
        if (other == this || !(other->m_start <= m_end && m_start <= other->m_end))
            continue;
        const long g = static_cast<long>(std::fabs(mine - Planar(other->GetHeadPoint() - c)) + 0.5);
        const double spacing = std::max(GetShaftSpacing(), other->GetShaftSpacing());
        // The gap is rounded to the nearest whole number, while the needed width is cut down
        // twice. A spacing of 2.5 gives 5.5, cut to 5; times a line width of 1.5 that is 7.5, cut
        // to 7. A gap of 6.4 then rounds to 6 and collides, and 6.5 rounds to 7 and is free.
        const long w = static_cast<long>(static_cast<long>(2 * spacing + 0.5) * lineWidth);
        if (g < w)
            return true;
    }
    return false;
}

// Regions and markers look themselves up in the same set of numbers on the map, so a number must
// not be shared between the two kinds.
bool ZVPlasmidRegion::IsLassoed() const
{
    return m_map != nullptr && m_map->GetSelectedSet().Numbers().count(m_number) != 0;
}

bool ZVPlasmidRegion::IsHitByTool(ToolID tool, const Point& point, bool shift, bool option) const
{
    if (ZVArrowObject::IsHitByTool(tool, point, shift, option))
        return true;
    // Beyond what the arrow accepts, the map tool takes hold of the region as long as shift is up
    // and the region is not already selected.
    return tool == kPlasmidMapTool && !shift && !IsLassoed();
}

void ZVPlasmidRegion::GetAdjustmentPoints(bool first, bool, std::vector<Point>& points) const
{
    const ToolID tool = static_cast<ToolID>(ZvServices::Tools()->GetCurrentTool());
    if (IsLassoed() || first || !(tool == kSelectionTool || tool == kPlasmidMapTool || tool == kArrowTool))
        return;
    points.push_back(GetTailPoint());
    points.push_back(GetHeadPoint());
    points.push_back(GetMidPoint());
    if (GetHeadSize() == 0)
        return;
    // A value of 2 offers both barbs of that end, 3 the one fetched with true and 4 the one
    // fetched with false. Other values add no barb points.
    const int start = GetHeadPositionStart();
    const int tail = GetHeadPositionTail();
    if (start == 2 || start == 3)
        points.push_back(GetHeadBarb(true));
    if (start == 2 || start == 4)
        points.push_back(GetHeadBarb(false));
    if (tail == 2 || tail == 3)
        points.push_back(GetTailBarb(true));
    if (tail == 2 || tail == 4)
        points.push_back(GetTailBarb(false));
}

// With undo enabled the object stays allocated after this call, out of the map's list, so that the
// undo step can bring it back. With undo disabled it frees itself, and the caller must not touch
// the pointer afterwards.
void ZVPlasmidRegion::Delete()
{
    if (IsDeleted())
        return;
    const bool noUndo = IsUndoDisabled();
    // The step is built while the region is still in the map's list and not yet marked as deleted.
    if (!noUndo)
        UndoByObject(std::make_unique<UndoDeleteRegion>(*this));
    ModifiedBounds();
    SetDeleted(true);
    // A region deleted by a redo leaves the map's list itself.
    if (m_map && std::find(m_map->Regions().begin(), m_map->Regions().end(), this) != m_map->Regions().end()) {
        // The list is changed through SetRegionList and not in place, because that call also
        // refreshes the second list the map keeps of its regions.
        std::vector<ZVPlasmidRegion*> regions = m_map->Regions();
        regions.erase(std::find(regions.begin(), regions.end(), this));
        m_map->SetRegionList(regions);
    }
    if (Page* page = GetPage())
        page->InvalWindow(GetBounds());
    Invalidate();
    // This has to stay the last statement, since no member may be read once the object is gone.
    if (noUndo)
        delete this;
}

// ================================ marker ================================

ZVPlasmidMarkerObject::ZVPlasmidMarkerObject(Page* page, ZVPlasmidMapObject* map, std::int32_t number)
    : ZVTextObjectOf(page)
    , m_map(map)
    , m_number(number)
    , m_owner(map)
{
    SetParent(map);
    // Undo is switched off for the whole document while the tether is built, so creating a marker
    // does not add steps for its parts.
    UndoDisabler noUndo(page ? page->GetDocument() : nullptr);
    m_tether = std::make_unique<ZVArrowObject>(page);
    m_tether->SetParent(map);
    SetJust(1);
}

ZVPlasmidMarkerObject::~ZVPlasmidMarkerObject() = default;

const std::string& ZVPlasmidMarkerObject::GetName() const
{
    static const std::string name = "marker";
    return name;
}

// Compares positions and nothing else: two markers at 1200 match even if their texts differ. A tag
// of another type fails the cast and does not match.
bool ZVPlasmidMarkerObject::ValueMatches(const ZVObjectTag& other) const
{
    const auto* marker = dynamic_cast<const ZVPlasmidMarkerObject*>(&other);
    return marker != nullptr && marker->GetPosition() == GetPosition();
}

// Stores the offset from the map's centre without moving the text. The move happens in
// PlaceAtOffset, which the map's Validate calls for its markers. The undo step is taken before the
// assignment so that it sees the old offset.
void ZVPlasmidMarkerObject::SetPositioningOffset(const qk::PointTemplate3D<double>& offset)
{
    if (offset.x == m_offset.x && offset.y == m_offset.y && offset.z == m_offset.z)
        return;
    RecordPlasmidUndo(*this, std::make_unique<UndoChangeMarkerOffset>(*this));
    m_offset = offset;
}

void ZVPlasmidMarkerObject::OnValueChange(const std::string& startingText)
{
    // The edited text names the new position when it reads as a number.
    const std::string text = GetText();
    char* end = nullptr;
    // Leading digits are enough: "1200 bp" reads as 1200. When no number can be read, end stays at
    // the beginning of the text and the marker keeps its position.
    const long typed = std::strtol(text.c_str(), &end, 10);
    if (m_map == nullptr || end == text.c_str() || text == startingText)
        return;
    // From here on the label is rewritten whenever the marker moves.
    m_follows = true;
    m_map->ShiftMarker(this, typed, 0);
}

// A marker that is already invalid has passed this on to the map before, so the call stops here
// and does not repeat the work.
void ZVPlasmidMarkerObject::Invalidate() const
{
    if (!IsValid())
        return;
    ZVTextObjectOf::Invalidate();
    if (m_map)
        m_map->Invalidate();
}

// Steps for a marker are entered through its map. Without a map the step is destroyed with the
// argument.
void ZVPlasmidMarkerObject::UndoByObject(std::unique_ptr<UndoCommand> step)
{
    if (m_map)
        m_map->UndoByObject(std::move(step));
}

// Keeps the reference point used by the tether and the raw text position equal. It leaves the
// stored offset alone, so a caller that wants the move to last must update the offset too, or the
// next layout puts the text back.
void ZVPlasmidMarkerObject::MoveTo(const Point& position)
{
    m_place = position;
    SetRawPosition(position);
    ResetLineStarts();
}

void ZVPlasmidMarkerObject::PlaceAtOffset()
{
    if (m_map)
        MoveTo(m_map->GetCentre() + m_offset);
}

// A box of zero size at the marker's point on the ring, in the order top, left, bottom, right.
// PlaceTether reads the point back from its left and top.
ZVObject::Rect ZVPlasmidMarkerObject::GetParentBounds() const
{
    if (!m_map)
        return {};
    const Point p = m_map->GetPointOnRing(static_cast<double>(GetPosition()), 0);
    return {p.y, p.x, p.y, p.x};
}

// The flag breaks the recursion that measuring the text would cause. The tether is placed after
// the text has been validated.
void ZVPlasmidMarkerObject::Validate() const
{
    if (IsValid() || m_validating)
        return;
    // Measuring the text validates it again.
    m_validating = true;
    ZVTextObjectOf::Validate();
    PlaceTether();
    m_validating = false;
}

void ZVPlasmidMarkerObject::PlaceTether() const
{
    if (!m_tether || !m_map)
        return;
    // The tether runs from the ring to the text's reference point, which does not depend on how
    // the text happens to be laid out.
    const Rect parent = GetParentBounds();
    const Point ring(parent.left, parent.top, 0);
    const Point from = m_place;
    // The tether is laid out anew from a const method at each validation, and that must not be
    // recorded as an edit.
    UndoDisabler noUndo(const_cast<ZVArrowObject*>(m_tether.get()));
    m_tether->Invalidate();
    m_tether->SetStartAndEnd(ring, {from.x, from.y, 0});
    m_tether->SetColor(GetColor());
    m_tether->Validate();
}

ZVObject::Rect ZVPlasmidMarkerObject::GetBoundsWithoutTags() const
{
    Rect r = GetTextRect();
    if (m_tether)
        r = r | m_tether->GetBounds();
    return r;
}

void ZVPlasmidMarkerObject::DrawMarker(CwPortBase*& port, PostScriptSink* sink) const
{
    if (!IsVisible())
        return;
    Validate();
    ZVTextObjectOf::Draw(port, sink);
    if (m_tether)
        m_tether->Draw(port, sink);
}

bool ZVPlasmidMarkerObject::IsLassoed() const
{
    return m_map != nullptr && m_map->GetSelectedSet().Numbers().count(m_number) != 0;
}

bool ZVPlasmidMarkerObject::IsHitByTool(ToolID tool, const Point&, bool, bool) const
{
    return tool == kDeleteTool || tool == kSelectionTool || tool == kTextTool || tool == kPlasmidMapTool;
}

// The marker's own text box is widened by the tolerance before the test, so texts that nearly
// touch also count. Tethers are left out of the comparison.
bool ZVPlasmidMarkerObject::Overlaps() const
{
    if (!m_map)
        return false;
    const Rect mine = GrownPlasmidBounds(GetTextRect(), GetInternTolerance());
    for (const ZVPlasmidMarkerObject* other : m_map->Markers())
        if (other != this && mine.Overlaps(other->GetTextRect()))
            return true;
    return false;
}

// Moves the marker to a base position and carries its text along. A nonzero distance sets how far
// the text stands from its ring point, and 0 keeps the distance it has. With avoid set, the text
// is pushed outward until it is clear of the other texts, and the result tells whether that push
// happened.
bool ZVPlasmidMarkerObject::SetMarkerValue(long position, bool avoid, double distance)
{
    if (!m_map)
        return false;
    RecordPlasmidUndo(*this, std::make_unique<UndoMoveMarker>(*this));
    const long n = m_map->GetNumberBasePairs();
    // Positions are clamped to 1 up to the number of base pairs: on a map of 5000, 0 becomes 1 and
    // 5200 becomes 5000.
    const long v = position <= 0 ? 1 : std::min(position, n);
    const long old = GetPosition();
    const std::string oldText = std::to_string(old);
    const Point c = m_map->GetCentre();
    if (v != old) {
        // The text turns about the centre by the same angle as the marker. On 4000 base pairs,
        // going from 1000 to 2000 is a quarter turn, and a text at (60, 0) from the centre goes to
        // (0, 60). With y growing downward this runs clockwise, as in GetPointOnRing. The z value
        // is carried over unchanged.
        const double angle = static_cast<double>(v - old) / static_cast<double>(n) * 2 * kPlasmidMapPi;
        const Point d = m_place - c;
        const double cs = std::cos(angle), sn = std::sin(angle);
        MoveTo({c.x + d.x * cs - d.y * sn, c.y + d.x * sn + d.y * cs, m_place.z});
        m_map->Invalidate();
    }
    StorePosition(v);
    // The label follows the value: the old number in it becomes the new one.
    const std::string text = GetText();
    // Only the first occurrence of the old number is replaced, so "1000 bp" becomes "2000 bp" and
    // the rest of the text survives. A text that does not contain the old number is left as it is.
    if (m_follows) {
        const std::string now = std::to_string(v);
        if (text.empty()) {
            UndoDisabler noUndo(this);
            SetText(now, false);
        } else if (const auto at = text.find(oldText); at != std::string::npos && oldText != now) {
            UndoDisabler noUndo(this);
            SetText(text.substr(0, at) + now + text.substr(at + oldText.size()), false);
        }
    }
    ZVTextObjectOf::Invalidate();
    const Point p = m_map->GetPointOnRing(static_cast<double>(v), 0);
    Point d = m_place - p;
    // Scales the direction from ring point to text to the wanted length: (30, 40) with distance
    // 100 is doubled to (60, 80). A text lying on its ring point has no direction, and the test
    // keeps that case from dividing by zero.
    if (distance != 0 && Full(d) > 1e-10) {
        d = d * (distance / Full(d));
        MoveTo(p + d);
        m_map->Invalidate();
    }
    bool moved = false;
    if (avoid) {
        const double r = m_map->GetRingRadius();
        int steps = 0;
        // Each round lengthens the line from ring point to text by a twentieth of the radius while
        // keeping its direction. With a radius of 200 a text 50 away is tried at 60, then 70, and
        // so on. The step limit ends the loop when no room is found or the radius is 0.
        while (Overlaps() && steps++ < kMaxLiftSteps) {
            const double full = Full(d);
            if (full > 1e-10)
                d = d * ((kLiftStep * r + Planar(d)) / full);
            MoveTo(p + d);
            ZVTextObjectOf::Invalidate();
            m_map->Invalidate();
            moved = true;
        }
    }
    // The offset must be taken after the last move, because the map's next Validate places the
    // text from it and would otherwise undo everything above.
    m_offset = m_place - c;
    ZVTextObjectOf::Invalidate();
    return moved;
}

void ZVPlasmidMarkerObject::Delete()
{
    if (IsDeleted())
        return;
    const bool noUndo = IsUndoDisabled();
    // While a step is being undone the modified bounds are not reported from here.
    if (!IsUndoing())
        ModifiedBounds();
    SetDeleted(true);
    if (Page* page = GetPage())
        page->InvalWindow(GetBounds());
    // A marker deleted by a redo or by undoing its addition leaves the map's list itself.
    if (m_map && std::find(m_map->Markers().begin(), m_map->Markers().end(), this) != m_map->Markers().end()) {
        std::vector<ZVPlasmidMarkerObject*> markers = m_map->Markers();
        markers.erase(std::find(markers.begin(), markers.end(), this));
        m_map->SetMarkerList(markers);
    }
    // With undo enabled the marker lives on outside the list, held for this step. The pointer to
    // the map is still needed here, so the object is freed, if at all, as the last act.
    if (!noUndo && m_map)
        m_map->UndoByObject(std::make_unique<UndoDeletePlasmidMarker>(*this));
    if (noUndo)
        delete this;
}

// ================================ map ================================

ZVPlasmidMapObject::ZVPlasmidMapObject(Page* page)
    : ZVPlasmidMap(page)
{
    const long preferred = ZvServices::Preferences()->GetPrefInteger(kBasePairsPreference);
    m_basePairs = preferred;
    Init();
}

ZVPlasmidMapObject::~ZVPlasmidMapObject()
{
    // Makes NoteModified keep quiet while the parts below are being torn down.
    m_destroying = true;
    UndoDisabler noUndo(GetPage() ? GetPage()->GetDocument() : nullptr);
    // Parts left in the lists are the map's; those removed belong to undo steps.
    for (ZVPlasmidMarkerObject* marker : m_markers)
        delete marker;
    for (ZVPlasmidRegion* region : m_regions)
        delete region;
}

void ZVPlasmidMapObject::Init()
{
    // Ring angles divide by the number of base pairs, so a preference of 0 or less must not get
    // through.
    if (m_basePairs < 1)
        m_basePairs = 1;
    // A new ring starts with a radius of two bond lengths, centred on the page when there is one.
    m_radius = 2 * GetDrawSetting(kZVXProp_BondLength).AsDouble();
    Page* page = GetPage();
    if (page) {
        const Rect r = page->GetPageInternRectInOwnCoords();
        m_centre = {(r.left + r.right) / 2, (r.top + r.bottom) / 2, 0};
    }
    {
        UndoDisabler noUndo(page ? page->GetDocument() : nullptr);
        // The ring and the tick are created once and kept when Init runs again.
        if (!m_ring) {
            m_ring = NewEllipse(page);
            m_ring->SetParent(this);
        }
        if (!m_tick) {
            m_tick = std::make_unique<ZVArrowObject>(page);
            m_tick->SetParent(this);
        }
    }
    Invalidate();
}

const std::vector<CaptionStyleElement>& ZVPlasmidMapObject::GetTextStyles() const
{
    return m_label ? m_label->GetStyles() : NoStyles();
}

void ZVPlasmidMapObject::SyncRegionFaces() { m_regionFaces.assign(m_regions.begin(), m_regions.end()); }

// Replaces the list without freeing anything: a region that is left out stays allocated and needs
// another owner. The parallel list has to be rebuilt at the same time so that both name the same
// regions.
void ZVPlasmidMapObject::SetRegionList(const std::vector<ZVPlasmidRegion*>& regions)
{
    m_regions = regions;
    SyncRegionFaces();
}

void ZVPlasmidMapObject::SetMarkerList(const std::vector<ZVPlasmidMarkerObject*>& markers) { m_markers = markers; }

ZVPlasmidMarkerObject* ZVPlasmidMapObject::GetPlasmidMarker(int number) const
{
    for (ZVPlasmidMarkerObject* marker : m_markers)
        if (marker->Number() == number)
            return marker;
    return nullptr;
}

// A number that belongs to a marker gives null here, even before the regions are searched.
ZVPlasmidRegion* ZVPlasmidMapObject::GetRegion(int number) const
{
    if (IsMarker(number))
        return nullptr;
    for (ZVPlasmidRegion* region : m_regions)
        if (region->Number() == number)
            return region;
    return nullptr;
}

// Position 0 is at the top and positions grow clockwise, since y grows downward. On 4000 base
// pairs with a radius of 200, position 1000 is a quarter turn and gives the point 200 to the right
// of the centre; an offset of 0.1 makes that 220.
ZVObject::Point ZVPlasmidMapObject::GetPointOnRing(double position, double offset) const
{
    const double theta = 2 * kPlasmidMapPi * position / static_cast<double>(m_basePairs);
    const double d = m_radius * (1 + offset);
    return {m_centre.x + d * std::sin(theta), m_centre.y - d * std::cos(theta), m_centre.z};
}

bool ZVPlasmidMapObject::ValidSetting(ZVXDatumID id) const
{
    return id == kZVXProp_BoldWidth || id == kZVXProp_LineWidth || id == kZVXProp_HashSpacing ||
        id == kZVXProp_ForegroundColor;
}

void ZVPlasmidMapObject::NoteModified() const
{
    if (GetPage() != nullptr && !m_destroying)
        ModifiedBounds();
}

void ZVPlasmidMapObject::Invalidate() const
{
    if (!IsValid())
        return;
    ZVPlasmidMap::Invalidate();
}

// Rebuilds the parts from the map's centre, radius, colour and settings. The base class is
// validated last, so invalidations sent by the parts during the work find the map still invalid
// and return at once.
void ZVPlasmidMapObject::Validate() const
{
    if (IsValid())
        return;
    UndoDisabler noUndo(const_cast<ZVPlasmidMapObject*>(this));
    const ZVColor colour = GetColor();
    if (m_ring) {
        m_ring->Invalidate();
        m_ring->SetDrawSettings(GetOwnDrawSettings());
        m_ring->SetColor(colour);
        m_ring->SetMajorAxis({m_radius, 0, 0});
        m_ring->SetMinorAxis({0, m_radius, 0});
        m_ring->SetCenter(m_centre);
        m_ring->SetHighlighted(IsHighlighted());
        m_ring->Validate();
    }
    if (m_tick) {
        m_tick->Invalidate();
        m_tick->SetDrawSettings(GetOwnDrawSettings());
        const Point p0 = GetPointOnRing(0, 0);
        // A twentieth of the radius to either side of the ring: with a radius of 200 the tick runs
        // from 210 to 190 from the centre.
        const Point d = (p0 - m_centre) * (1.0 / 20);
        m_tick->SetStartAndEnd(p0 + d, p0 - d);
        m_tick->SetHighlighted(IsHighlighted());
        m_tick->SetColor(colour);
        m_tick->Validate();
    }
    if (m_label && m_label->IsVisible()) {
        m_label->Invalidate();
        m_label->SetRawPosition(m_centre);
        m_label->SetColor(colour);
        m_label->Validate();
    }
    for (ZVPlasmidMarkerObject* marker : m_markers) {
        // The qualified call marks the marker itself as stale and goes past its own Invalidate,
        // which would pass the change on to the map. The text is then put back at centre plus
        // offset.
        marker->ZVObject::Invalidate();
        marker->PlaceAtOffset();
        marker->Validate();
    }
    // The regions come after the markers because Update may shift the markers at a region's ends.
    // False keeps the stored offsets, so a plain redraw does not start a new search for free room.
    for (ZVPlasmidRegion* region : m_regions)
        region->Update(false, 0);
    ZVPlasmidMap::Validate();
}

ZVObject::Rect ZVPlasmidMapObject::GetBoundsWithoutTags() const
{
    // The parts hold outdated geometry until the map has been validated, so this has to come
    // before their bounds are joined.
    Validate();
    Rect r = m_ring ? m_ring->GetBounds() : Rect();
    for (const ZVPlasmidMarkerObject* marker : m_markers)
        r = r | marker->GetBoundsWithoutTags();
    if (m_tick)
        r = r | m_tick->GetBounds();
    if (m_label && m_label->IsVisible())
        r = r | m_label->GetBounds();
    for (const ZVPlasmidRegion* region : m_regions)
        r = r | region->GetBounds();
    return r;
}

// Moving the centre is enough to move the whole map: ring points, marker texts and the label are
// derived from it at the next validation.
void ZVPlasmidMapObject::SetPos(const Point& point)
{
    if (point.x == m_centre.x && point.y == m_centre.y && point.z == m_centre.z)
        return;
    m_centre = point;
    Invalidate();
}

void ZVPlasmidMapObject::DrawGraphics(CwPortBase*& port, PostScriptSink* sink) const
{
    if (!IsVisible())
        return;
    Validate();
    if (m_ring)
        m_ring->Draw(port, sink);
    if (m_tick)
        m_tick->Draw(port, sink);
    for (const ZVPlasmidMarkerObject* marker : m_markers)
        marker->DrawMarker(port, sink);
    for (const ZVPlasmidRegion* region : m_regions)
        region->Draw(port, sink);
    if (m_label && m_label->IsVisible())
        m_label->Draw(port, sink);
}

void ZVPlasmidMapObject::Transform(const qk::MatrixTemplate2D<double>& m)
{
    ZVPlasmidMap::Transform(m);
    RecordPlasmidUndo(*this, std::make_unique<UndoMovePlasmidMap>(*this));
    // With individual parts selected, the map as a whole keeps its centre and size.
    if (GetSelectedSet().HasNumbers())
        return;
    // Squared lengths of the matrix rows for x and y. Both are 1 for a move or a turn, as with
    // cos² + sin², and then just the centre is carried through the matrix.
    const double sx = m.a * m.a + m.c * m.c;
    const double sy = m.b * m.b + m.d * m.d;
    if (std::fabs(sx - 1) <= 1e-6 && std::fabs(sy - 1) <= 1e-6) {
        SetPos({m.a * m_centre.x + m.c * m_centre.y + m.e, m.b * m_centre.x + m.d * m_centre.y + m.f, m_centre.z});
        return;
    }
    // The scale is taken from the x row: with a and d at 2 and b and c at 0, sx is 4 and s is 2,
    // so a radius of 50 becomes 100 and a marker offset of (0, -60) becomes (0, -120).
    const double s = std::sqrt(sx);
    SetRingRadius(m_radius * s);
    for (ZVPlasmidMarkerObject* marker : m_markers) {
        UndoDisabler noUndo(this);
        marker->SetPositioningOffset(marker->GetPositioningOffset() * s);
    }
    for (ZVPlasmidRegion* region : m_regions)
        region->SetOffset(region->GetOffset() * s);
    Invalidate();
}

void ZVPlasmidMapObject::SetPaletteTool() const { ZvServices::Tools()->SetLastTool(kPlasmidMapTool, 0); }

void ZVPlasmidMapObject::AddToPage(Page& page) { page.InsertObject(this); }

void ZVPlasmidMapObject::RemoveFromPage()
{
    Page* page = GetPage();
    if (!page)
        return;
    auto& maps = page->PlasmidMaps();
    maps.erase(std::remove(maps.begin(), maps.end(), this), maps.end());
    // Keeps the document from holding on to a map that has left the page.
    if (Document* document = page->GetDocument(); document && document->GetHotKeyObject() == this)
        document->SetHotKeyObject(nullptr);
}

// ---- hit testing and selection ----

bool ZVPlasmidMapObject::Near(const Point& point) const
{
    return Contains(GrownPlasmidBounds(GetBounds(), GetInternTolerance()), point);
}

// The order decides who wins where parts lie on top of each other: marker texts first, then
// regions, then tethers. A click on a region crossed by a tether therefore gets the region. Points
// outside the widened bounds are turned away early.
ZVObject* ZVPlasmidMapObject::GetSubObjectHitObject(const Point& point) const
{
    if (!Near(point))
        return nullptr;
    for (ZVPlasmidMarkerObject* marker : m_markers)
        if (Contains(marker->GetTextRect(), point))
            return marker;
    for (ZVPlasmidRegion* region : m_regions)
        if (region->Near(point))
            return region;
    for (ZVPlasmidMarkerObject* marker : m_markers)
        if (marker->Tether() && marker->Tether()->Near(point))
            return marker;
    return nullptr;
}

int ZVPlasmidMapObject::GetSubObjectHit(const Point& point) const
{
    ZVObject* hit = GetSubObjectHitObject(point);
    if (auto* marker = dynamic_cast<ZVPlasmidMarkerObject*>(hit))
        return marker->Number();
    if (auto* region = dynamic_cast<ZVPlasmidRegion*>(hit))
        return region->Number();
    return -1;
}

// The part under the point decides for itself, and its refusal is final. The two tools below count
// just where no part is hit.
bool ZVPlasmidMapObject::IsHitByTool(ToolID tool, const Point& point, bool shift, bool option) const
{
    if (ZVObject* hit = GetSubObjectHitObject(point))
        return hit->IsHitByTool(tool, point, shift, option);
    return tool == kSelectionTool || tool == kPlasmidMapTool;
}

// A drag of a single part starts only when nothing is selected, neither in this map nor on the
// page, and when the point really hits a marker or region.
bool ZVPlasmidMapObject::WillTrack(const Point& point, int, bool, bool, bool, bool) const
{
    if (!IsMapTool(static_cast<ToolID>(ZvServices::Tools()->GetCurrentTool())))
        return false;
    if (!GetSelectedSet().IsNothing())
        return false;
    Page* page = GetPage();
    if (page && page->IsAnythingLassoed())
        return false;
    return GetSubObjectHit(point) != -1;
}

void ZVPlasmidMapObject::UpdateCursor(short& cursor, ToolID tool, const Point& point, bool, bool option) const
{
    if (!IsMapTool(tool))
        return;
    ZVObject* hit = GetSubObjectHitObject(point);
    if (auto* region = dynamic_cast<ZVPlasmidRegion*>(hit)) {
        if (tool == kTextTool)
            return;
        // The qualified call asks the arrow which of its parts is hit. Parts 0 and 1 are the ends
        // that the region tracker drags as start and end, and 2 is the middle, which it uses to
        // change the offset.
        const int part = region->ZVArrowObject::GetSubObjectHit(point);
        if (part == 0 || part == 1)
            cursor = 135;
        else if (part == 2)
            cursor = 136;
        else if (part != -1)
            cursor = 311;
    } else if (auto* marker = dynamic_cast<ZVPlasmidMarkerObject*>(hit)) {
        if (tool == kTextTool) {
            if (Contains(GrownPlasmidBounds(marker->GetTextRect(), GetInternTolerance()), point))
                cursor = 304;
        } else if (Contains(marker->GetTextRect(), point)) {
            cursor = option ? 135 : 128;
        } else {
            cursor = 136;
        }
    }
}

void ZVPlasmidMapObject::GetAdjustmentPoints(bool first, bool second, std::vector<Point>& points) const
{
    if (!GetSelectedSet().IsNothing() || first)
        return;
    const ToolID tool = static_cast<ToolID>(ZvServices::Tools()->GetCurrentTool());
    if (!(tool == kPlasmidMapTool || tool == kSelectionTool || tool == kArrowTool))
        return;
    // Offers handles for the region last hit and for no other. A hit on a marker yields null from
    // GetRegion and adds nothing.
    if (const ZVPlasmidRegion* region = GetRegion(GetSubIndexOfHit()))
        region->GetAdjustmentPoints(false, second, points);
}

void ZVPlasmidMapObject::HighlightObject(const ObjectHighlighterBase& highlighter) const
{
    const int hit = GetSubIndexOfHit();
    if (const ZVPlasmidMarkerObject* marker = GetPlasmidMarker(hit))
        highlighter.Frame(marker->GetTextRect());
    else if (const ZVPlasmidRegion* region = GetRegion(hit))
        highlighter.Frame(region->GetBounds());
    else
        ZVPlasmidMap::HighlightObject(highlighter);
}

void ZVPlasmidMapObject::DrawLassoHighlight(const ObjectHighlighterBase& highlighter) const
{
    if (!GetSelectedSet().HasNumbers()) {
        ZVPlasmidMap::DrawLassoHighlight(highlighter);
        return;
    }
    for (int n : GetSelectedSet().Numbers()) {
        if (const ZVPlasmidMarkerObject* marker = GetPlasmidMarker(n))
            highlighter.Frame(marker->GetTextRect());
        else if (const ZVPlasmidRegion* region = GetRegion(n))
            highlighter.Frame(region->GetBounds());
        else if (m_label && n == m_label->GetID())
            highlighter.Frame(m_label->GetBounds());
    }
}

ZVObject::Rect ZVPlasmidMapObject::GetSubselectionBounds() const
{
    if (!GetSelectedSet().HasNumbers())
        return GetBounds();
    Rect r;
    bool any = false;
    for (int n : GetSelectedSet().Numbers()) {
        if (const ZVPlasmidMarkerObject* marker = GetPlasmidMarker(n)) {
            r = r | marker->GetTextRect();
            any = true;
        } else if (const ZVPlasmidRegion* region = GetRegion(n)) {
            r = r | region->GetBounds();
            any = true;
        }
    }
    // Selected numbers that match neither a marker nor a region, such as the label's ID, add no
    // box. If nothing else was selected, the bounds of the whole map are returned.
    return any ? r : GetBounds();
}

bool ZVPlasmidMapObject::IsInPolygon(const CwPoly& polygon) const
{
    return ZVObject::IsInPolygon(polygon, GetBounds());
}

// Although const, this rewrites the map's own selected set and returns a reference to it, so the
// previous selection is lost and the next call changes what the caller holds.
const SubIndex& ZVPlasmidMapObject::GetSubObjectsInPolygon(const CwPoly& polygon) const
{
    SubIndex& set = const_cast<ZVPlasmidMapObject*>(this)->GetSelectedSet();
    set.Clear();
    if (IsInPolygon(polygon)) {
        // A map that is enclosed as a whole is entered under its own ID, and its parts are not
        // listed.
        set.Insert(GetID());
        return set;
    }
    if (m_label && m_label->IsVisible() && ZVObject::IsInPolygon(polygon, m_label->GetBounds()))
        set.Insert(m_label->GetID());
    // Enclosing either the tether or the text is enough to pick the marker.
    for (const ZVPlasmidMarkerObject* marker : m_markers) {
        if (marker->Tether() && ZVObject::IsInPolygon(polygon, marker->Tether()->GetBounds()))
            set.Insert(marker->Number());
        if (ZVObject::IsInPolygon(polygon, marker->GetTextRect()))
            set.Insert(marker->Number());
    }
    for (const ZVPlasmidRegion* region : m_regions)
        if (ZVObject::IsInPolygon(polygon, region->GetBounds()))
            set.Insert(region->Number());
    return set;
}

// Makes the same tests as GetSubObjectsInPolygon but stops at the first match and leaves the
// selection alone. A change to what counts as enclosed has to be made in both.
bool ZVPlasmidMapObject::IsSubObjectInPolygon(const CwPoly& polygon) const
{
    if (IsInPolygon(polygon))
        return true;
    if (m_label && m_label->IsVisible() && ZVObject::IsInPolygon(polygon, m_label->GetBounds()))
        return true;
    for (const ZVPlasmidMarkerObject* marker : m_markers)
        if ((marker->Tether() && ZVObject::IsInPolygon(polygon, marker->Tether()->GetBounds())) ||
            ZVObject::IsInPolygon(polygon, marker->GetTextRect()))
            return true;
    for (const ZVPlasmidRegion* region : m_regions)
        if (ZVObject::IsInPolygon(polygon, region->GetBounds()))
            return true;
    return false;
}

std::set<ZVColor> ZVPlasmidMapObject::GetSelectedColorSet() const
{
    std::set<ZVColor> colours;
    const bool all = !GetSelectedSet().HasNumbers();
    if (all)
        colours = ZVPlasmidMap::GetSelectedColorSet();
    for (const ZVPlasmidMarkerObject* marker : m_markers)
        if (all || marker->IsLassoed())
            colours.insert(marker->GetColor());
    for (const ZVPlasmidRegion* region : m_regions)
        if (all || region->IsLassoed())
            colours.insert(region->GetColor());
    return colours;
}

// Without selected numbers the colour goes to the markers, the regions and the map itself;
// otherwise just to the selected parts. Ring, tick and label take the map's colour at the next
// validation, so they are not set here.
void ZVPlasmidMapObject::SetColor(const ZVColor& colour)
{
    const bool all = !GetSelectedSet().HasNumbers();
    for (ZVPlasmidMarkerObject* marker : m_markers)
        if (all || marker->IsLassoed()) {
            marker->SetColor(colour);
            if (marker->Tether())
                marker->Tether()->SetColor(colour);
        }
    for (ZVPlasmidRegion* region : m_regions)
        if (all || region->IsLassoed())
            region->SetColor(colour);
    if (all)
        ZVPlasmidMap::SetColor(colour);
    Invalidate();
    if (Page* page = GetPage()) {
        ModifiedBounds();
        page->AllObjects().Invalidate();
        page->LassoedOnly().Invalidate();
    }
}

std::unique_ptr<ZVPlasmidMap> NewPlasmidMap(Page* page) { return std::make_unique<ZVPlasmidMapObject>(page); }
