/*
 * Reads and writes plasmid maps, their markers and their regions. The three classes share one
 * pattern: a small table of integers is tried first, and whatever it does not know goes to the
 * base class. The bases differ: a map is a graphic object, a marker is an object tag with a type
 * and value, and a region is an arrow. Writers put the class's own integers ahead of the base
 * attributes in both formats.
 */
#include "ZVXPlasmidMap.h"

#include "XMLDataSink.h"
#include "ZVXAttributeTable.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDrawingSettings.h"
#include "ZVXNumberText.h"

namespace {

// The owner is a parameter because three classes share this row. A table must name the class it
// belongs to, as its members are reached through that type.
template <class Owner, auto Member>
constexpr ZVXAttributeRow PlasmidMapRow(std::uint16_t tag)
{
    // The integers of this file: read in the width the attribute declares, written in four
    // bytes, always.
    return ZVXRow<Owner, Member, zvxcodec::Fixed<std::int32_t, 4>, zvxwhen::Always>(tag);
}

// No value counts as a default here, so a map with a radius of 0 still writes the attribute.
const ZVXAttributeTable kMapAttributes({
    PlasmidMapRow<ZVXPlasmidMap, &ZVXPlasmidMap::NumberBasePairs>(kZVXProp_NumberBasePairs),
    PlasmidMapRow<ZVXPlasmidMap, &ZVXPlasmidMap::RingRadius>(kZVXProp_RingRadius),
});

const ZVXAttributeTable kMarkerAttributes({
    PlasmidMapRow<ZVXPlasmidMarker, &ZVXPlasmidMarker::MarkerOffset>(kZVXProp_MarkerOffset),
    PlasmidMapRow<ZVXPlasmidMarker, &ZVXPlasmidMarker::MarkerAngle>(kZVXProp_MarkerAngle),
});

const ZVXAttributeTable kRegionAttributes({
    PlasmidMapRow<ZVXPlasmidRegion, &ZVXPlasmidRegion::RegionStart>(kZVXProp_RegionStart),
    PlasmidMapRow<ZVXPlasmidRegion, &ZVXPlasmidRegion::RegionEnd>(kZVXProp_RegionEnd),
    PlasmidMapRow<ZVXPlasmidRegion, &ZVXPlasmidRegion::RegionOffset>(kZVXProp_RegionOffset),
});

}  // namespace

// ---- ZVXPlasmidMap ----

ZVXPlasmidMap::ZVXPlasmidMap(std::int32_t id)
    : ZVXGraphicObject(kZVXObj_PlasmidMap, id)
{
}

std::string ZVXPlasmidMap::XMLObjectName() const { return "plasmidmap"; }

// Overridden so that a copy made through a base pointer stays a plasmid map and keeps its own
// integers.
std::unique_ptr<ZVXObject> ZVXPlasmidMap::Clone() const { return std::make_unique<ZVXPlasmidMap>(*this); }

std::uint16_t ZVXPlasmidMap::GetTag() const { return kZVXObj_PlasmidMap; }

// The list starts with the base tables, although the writers below put this class's table first;
// list order and output order are separate.
std::vector<const ZVXAttributeTable*> ZVXPlasmidMap::AttributeTables() const
{
    auto tables = ZVXGraphicObject::AttributeTables();
    tables.push_back(&kMapAttributes);
    return tables;
}

// The attribute is consumed once, by the table or by the base class, so the source is left at the
// next one either way.
void ZVXPlasmidMap::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    if (!kMapAttributes.Read(*this, source, tag, length))
        ZVXGraphicObject::StoreAttribute(source, tag, length);
}

void ZVXPlasmidMap::WriteAttributesTo(ZVXDataSink& sink) const
{
    kMapAttributes.Write(*this, sink);
    ZVXGraphicObject::WriteAttributesTo(sink);
}

void ZVXPlasmidMap::XMLWriteAttributes(XMLDataSink& sink) const
{
    kMapAttributes.XMLWrite(*this, sink);
    ZVXGraphicObject::XMLWriteAttributes(sink);
}

void ZVXPlasmidMap::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    if (!kMapAttributes.XMLRead(*this, tag, value))
        ZVXGraphicObject::XMLStoreAttribute(tag, value);
}

// ---- ZVXPlasmidMarker ----

ZVXPlasmidMarker::ZVXPlasmidMarker(std::int32_t id)
    : ZVXObjectTag(kZVXObj_PlasmidMarker, id)
{
}

std::string ZVXPlasmidMarker::XMLObjectName() const { return "plasmidmarker"; }

// Without this override the clone of ZVXObjectTag would apply, and the copy would be a plain tag
// without offset and angle.
std::unique_ptr<ZVXObject> ZVXPlasmidMarker::Clone() const { return std::make_unique<ZVXPlasmidMarker>(*this); }

std::uint16_t ZVXPlasmidMarker::GetTag() const { return kZVXObj_PlasmidMarker; }

std::vector<const ZVXAttributeTable*> ZVXPlasmidMarker::AttributeTables() const
{
    auto tables = ZVXObjectTag::AttributeTables();
    tables.push_back(&kMarkerAttributes);
    return tables;
}

// The tag type and value are not in the marker's table and so reach ZVXObjectTag, which interprets
// the value by the type stored before it.
void ZVXPlasmidMarker::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    if (!kMarkerAttributes.Read(*this, source, tag, length))
        ZVXObjectTag::StoreAttribute(source, tag, length);
}

// Offset and angle may precede the tag type because their form does not depend on it. The base
// call still writes type before value, and that order is the one that matters.
void ZVXPlasmidMarker::WriteAttributesTo(ZVXDataSink& sink) const
{
    kMarkerAttributes.Write(*this, sink);
    ZVXObjectTag::WriteAttributesTo(sink);
}

void ZVXPlasmidMarker::XMLWriteAttributes(XMLDataSink& sink) const
{
    kMarkerAttributes.XMLWrite(*this, sink);
    ZVXObjectTag::XMLWriteAttributes(sink);
}

void ZVXPlasmidMarker::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    if (!kMarkerAttributes.XMLRead(*this, tag, value))
        ZVXObjectTag::XMLStoreAttribute(tag, value);
}

// ---- ZVXPlasmidRegion ----

ZVXPlasmidRegion::ZVXPlasmidRegion(std::int32_t id)
    : ZVXArrow(kZVXObj_PlasmidRegion, id)
{
}

std::string ZVXPlasmidRegion::XMLObjectName() const { return "plasmidregion"; }

std::unique_ptr<ZVXObject> ZVXPlasmidRegion::Clone() const { return std::make_unique<ZVXPlasmidRegion>(*this); }

std::uint16_t ZVXPlasmidRegion::GetTag() const { return kZVXObj_PlasmidRegion; }

// The arrow's tables come first, so a region also offers whatever attributes an arrow reports.
std::vector<const ZVXAttributeTable*> ZVXPlasmidRegion::AttributeTables() const
{
    auto tables = ZVXArrow::AttributeTables();
    tables.push_back(&kRegionAttributes);
    return tables;
}

// Start, end and offset are taken here; arrow attributes fall through to ZVXArrow and from there
// to its own handling.
void ZVXPlasmidRegion::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    if (!kRegionAttributes.Read(*this, source, tag, length))
        ZVXArrow::StoreAttribute(source, tag, length);
}

void ZVXPlasmidRegion::WriteAttributesTo(ZVXDataSink& sink) const
{
    kRegionAttributes.Write(*this, sink);
    ZVXArrow::WriteAttributesTo(sink);
}

void ZVXPlasmidRegion::XMLWriteAttributes(XMLDataSink& sink) const
{
    kRegionAttributes.XMLWrite(*this, sink);
    ZVXArrow::XMLWriteAttributes(sink);
}

// Uses the same table as the binary reader, so a row added to kRegionAttributes serves both
// formats at once.
void ZVXPlasmidRegion::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    if (!kRegionAttributes.XMLRead(*this, tag, value))
        ZVXArrow::XMLStoreAttribute(tag, value);
}
