// Plasmid maps, regions and markers in the exchange tree. Lengths are document units times
// 65536 / 20, truncated when written.

#include "PlasmidMap.h"

#include "ZVGraphic.h"
#include "ZVXWriter.h"
#include "ZvDocumentIOService.h"
#include "ZvServices.h"

#include "ZVXPlasmidMap.h"
#include "ZVXText.h"

#include <algorithm>
#include <cmath>

namespace {

// Writes a plasmid map with its regions and markers as a tree of exchange nodes, and reads the
// region and marker fields back. The map's writer drives the others: it hangs regions below the
// map and bracketing markers below their region. Lengths pass through one fixed-point conversion
// in each direction, while base pair counts and region ends stay plain integers. A marker is
// stored relative to the ring, so its map's centre and radius must be in place before it is read.
constexpr double kPlasmidExchangePi = 3.14159265358979323846;
constexpr double kFixedPerUnit = 65536.0 / 20.0;
constexpr double kUnitsPerFixed = 20.0 / 65536.0;

// The cast drops the fraction: a length of 20 becomes 65536, while 1 becomes 3276 instead of
// 3276.8 and reads back as about 0.9998.
std::int32_t Fixed(double v) { return static_cast<std::int32_t>(v * kFixedPerUnit); }

}  // namespace

// ---- map ----

std::unique_ptr<ZVXObject> ZVPlasmidMapObject::WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const
{
    auto node = std::make_unique<ZVXPlasmidMap>(GetID());
    // A negative index leaves the order unset; the cast would turn -1 into 65535.
    if (GetIndex() >= 0)
        node->zOrder.Set(static_cast<std::uint16_t>(GetIndex()));
    node->position2D.Set({Fixed(m_centre.x), Fixed(m_centre.y)});
    node->NumberBasePairs = static_cast<std::int32_t>(m_basePairs);
    node->RingRadius = Fixed(m_radius);
    // Bracketing markers are in the map's list as well as in their region's. Remembering those
    // already written below a region keeps them from appearing a second time: with markers A, B
    // and C and a region holding A and B, only C becomes a direct child of the map.
    std::vector<const ZVPlasmidMarkerObject*> bracketing;
    for (const ZVPlasmidRegion* region : m_regions) {
        std::unique_ptr<ZVXObject> regionNode = region->WriteZVX(selection, nextID);
        for (const ZVPlasmidMarkerObject* marker : region->Markers()) {
            regionNode->AddChild(marker->WriteZVX(selection, nextID));
            bracketing.push_back(marker);
        }
        node->AddChild(std::move(regionNode));
    }
    for (const ZVPlasmidMarkerObject* marker : m_markers)
        if (std::find(bracketing.begin(), bracketing.end(), marker) == bracketing.end())
            node->AddChild(marker->WriteZVX(selection, nextID));
    // The common attributes bring the map's tags.
    WriteZVObjectToZVX(selection, nextID, this, node.get());
    if (m_label)
        node->AddChild(WriteZVXTitle(selection, nextID, *m_label));
    if (m_ring)
        node->AddChild(m_ring->WriteZVX(selection, nextID));
    return node;
}

void ZVPlasmidMapObject::ReadZVX(const ZVXGraphicObject* node, FontConversionTable& fonts)
{
    // The exchange reader builds the parts; the map reads only the common attributes.
    ZVPlasmidMap::ReadZVX(node, fonts);
}

// ---- region ----

std::unique_ptr<ZVXObject> ZVPlasmidRegion::WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const
{
    auto node = std::make_unique<ZVXPlasmidRegion>(m_number);
    WriteZVX(selection, nextID, node.get());
    WriteZVObjectToZVX(selection, nextID, this, node.get());
    return node;
}

// Fills in a node made by the caller. A node of another type is left untouched, as in the other
// node overloads for regions and markers.
void ZVPlasmidRegion::WriteZVX(const ZvSelection& selection, std::int32_t& nextID, ZVXGraphicObject* out) const
{
    auto* node = dynamic_cast<ZVXPlasmidRegion*>(out);
    if (!node)
        return;
    node->RegionStart = static_cast<std::int32_t>(m_start);
    node->RegionEnd = static_cast<std::int32_t>(m_end);
    node->RegionOffset = Fixed(m_offset);
    ZVArrowObject::WriteZVX(selection, nextID, node);
}

void ZVPlasmidRegion::ReadZVX(const ZVXGraphicObject* out, FontConversionTable& fonts)
{
    const auto* node = dynamic_cast<const ZVXPlasmidRegion*>(out);
    if (!node)
        return;
    SetStart(node->RegionStart);
    SetEnd(node->RegionEnd);
    // Only the offset is scaled back; start and end were written as plain numbers.
    SetOffset(node->RegionOffset * kUnitsPerFixed);
    ZVArrowObject::ReadZVX(node, fonts);
}

// ---- marker ----

std::unique_ptr<ZVXObject> ZVPlasmidMarkerObject::WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const
{
    auto node = std::make_unique<ZVXPlasmidMarker>(m_number);
    WriteZVX(selection, nextID, node.get());
    WriteZVObjectToZVX(selection, nextID, this, node.get());
    return node;
}

// Stores the marker's place in polar form around the map's centre, so a marker without a map
// writes nothing.
void ZVPlasmidMarkerObject::WriteZVX(const ZvSelection& selection, std::int32_t& nextID, ZVXGraphicObject* out) const
{
    auto* node = dynamic_cast<ZVXPlasmidMarker*>(out);
    if (!node || !m_map)
        return;
    const Point c = m_map->GetCentre();
    const double r = m_map->GetRingRadius();
    const double d = std::hypot(m_place.x - c.x, m_place.y - c.y);
    // The distance beyond the ring as a share of the radius: a marker at 1.2 radii gives 0.2,
    // stored as 655. A radius of 0 stores 0, which avoids the division.
    node->MarkerOffset = r > 0 ? Fixed(d / r - 1) : 0;
    // The direction as the clockwise position from base pair 0, in base pairs, scaled like a
    // length; the reader takes the same form.
    const Point p0 = m_map->GetPointOnRing(0, 0);
    double phi = std::atan2(m_place.y - c.y, m_place.x - c.x) - std::atan2(p0.y - c.y, p0.x - c.x);
    // The difference of two atan2 results can be negative; adding a full turn brings it into the
    // range from 0 up to one turn. With 4000 base pairs, a quarter turn is position 1000 before
    // scaling.
    while (phi < 0)
        phi += 2 * kPlasmidExchangePi;
    node->MarkerAngle = Fixed(static_cast<double>(m_map->GetNumberBasePairs()) * phi / (2 * kPlasmidExchangePi));
    if (m_tether)
        node->AddChild(m_tether->WriteZVX(selection, nextID));
    node->Name = GetName();
    // Without a value the node keeps its default, so the reader can tell the two cases apart by
    // the type it holds.
    if (m_hasValue)
        node->SetLongValue(static_cast<std::int32_t>(m_value));
    node->visible = IsVisible();
    node->PositioningType = kZVXPositioningType_Offset;
    node->PositioningOffset = ZVXPoint2D{Fixed(m_offset.x), Fixed(m_offset.y)};
    if (!GetText().empty())
        node->AddChild(WriteZVXTitle(selection, nextID, *this));
}

// Rebuilds the offset from angle and distance instead of taking the stored positioning offset.
void ZVPlasmidMarkerObject::ReadZVX(const ZVXGraphicObject* out, FontConversionTable&)
{
    const auto* node = dynamic_cast<const ZVXPlasmidMarker*>(out);
    if (!node || !m_map)
        return;
    // Has to come before the direction is worked out, because the fallback below uses the stored
    // position.
    if (const auto* n = std::get_if<std::int32_t>(&node->Value()))
        StorePosition(*n);
    SetVisible(node->visible);
    const Point c = m_map->GetCentre();
    Point direction;
    // A stored angle takes precedence over the position. An angle of 0 is treated as not given,
    // and the direction then comes from the marker's own base pair.
    if (node->MarkerAngle != 0) {
        const Point p = m_map->GetPointOnRing(node->MarkerAngle * kUnitsPerFixed, 0);
        direction = p - c;
    } else {
        direction = m_map->GetPointOnRing(static_cast<double>(GetPosition()), 0) - c;
    }
    const double length = std::hypot(direction.x, direction.y);
    // With a ring of radius 0 there may be no direction to scale, so the marker keeps its offset
    // and the division by zero is avoided.
    if (length > 1e-10) {
        // Reverses the writer's ratio: a stored share of 0.2 on a ring of radius 50 places the
        // marker 60 from the centre.
        const double to = (node->MarkerOffset * kUnitsPerFixed + 1) * m_map->GetRingRadius();
        m_offset = direction * (to / length);
        PlaceAtOffset();
    }
}
