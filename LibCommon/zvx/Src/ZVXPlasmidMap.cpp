#include "ZVXPlasmidMap.h"

#include "XMLDataSink.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDrawingSettings.h"
#include "ZVXNumberText.h"

namespace {

// The integers of this file: read in the width the attribute declares, written in four bytes,
// and in ZVXML read from their leading digits (saturated).
std::int32_t GetInt32(ZVXDataSource& source, std::uint32_t length)
{
    return static_cast<std::int32_t>(source.GetUINT(length));
}

void PutInt32(ZVXDataSink& sink, std::uint16_t tag, std::int32_t value)
{
    ZVXPutSizedInteger(sink, tag, static_cast<std::uint32_t>(value), 4);
}

std::int32_t Int32FromText(const std::string& text) { return ZVXMLTextToInteger<std::int32_t>(text); }

}  // namespace

// ---- ZVXPlasmidMap ----

ZVXPlasmidMap::ZVXPlasmidMap(std::int32_t id)
    : ZVXGraphicObject(kZVXObj_PlasmidMap, id)
{
}

std::string ZVXPlasmidMap::XMLObjectName() const { return "plasmidmap"; }

ZVXObject* ZVXPlasmidMap::Clone() const { return new ZVXPlasmidMap(*this); }

std::uint16_t ZVXPlasmidMap::GetTag() const { return kZVXObj_PlasmidMap; }

void ZVXPlasmidMap::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    switch (tag) {
    case kZVXProp_NumberBasePairs:
        NumberBasePairs = GetInt32(source, length);
        break;
    case kZVXProp_RingRadius:
        RingRadius = GetInt32(source, length);
        break;
    default:
        ZVXGraphicObject::StoreAttribute(source, tag, length);
    }
}

void ZVXPlasmidMap::WriteAttributesTo(ZVXDataSink& sink) const
{
    PutInt32(sink, kZVXProp_NumberBasePairs, NumberBasePairs);
    PutInt32(sink, kZVXProp_RingRadius, RingRadius);
    ZVXGraphicObject::WriteAttributesTo(sink);
}

void ZVXPlasmidMap::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXMLPutAttribute(sink, kZVXProp_NumberBasePairs, NumberBasePairs);
    ZVXMLPutAttribute(sink, kZVXProp_RingRadius, RingRadius);
    ZVXGraphicObject::XMLWriteAttributes(sink);
}

void ZVXPlasmidMap::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    switch (tag) {
    case kZVXProp_NumberBasePairs:
        NumberBasePairs = Int32FromText(value);
        break;
    case kZVXProp_RingRadius:
        RingRadius = Int32FromText(value);
        break;
    default:
        ZVXGraphicObject::XMLStoreAttribute(tag, value);
    }
}

// ---- ZVXPlasmidMarker ----

ZVXPlasmidMarker::ZVXPlasmidMarker(std::int32_t id)
    : ZVXObjectTag(kZVXObj_PlasmidMarker, id)
{
}

std::string ZVXPlasmidMarker::XMLObjectName() const { return "plasmidmarker"; }

ZVXObject* ZVXPlasmidMarker::Clone() const { return new ZVXPlasmidMarker(*this); }

std::uint16_t ZVXPlasmidMarker::GetTag() const { return kZVXObj_PlasmidMarker; }

void ZVXPlasmidMarker::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    switch (tag) {
    case kZVXProp_MarkerOffset:
        MarkerOffset = GetInt32(source, length);
        break;
    case kZVXProp_MarkerAngle:
        MarkerAngle = GetInt32(source, length);
        break;
    default:
        ZVXObjectTag::StoreAttribute(source, tag, length);
    }
}

void ZVXPlasmidMarker::WriteAttributesTo(ZVXDataSink& sink) const
{
    PutInt32(sink, kZVXProp_MarkerOffset, MarkerOffset);
    PutInt32(sink, kZVXProp_MarkerAngle, MarkerAngle);
    ZVXObjectTag::WriteAttributesTo(sink);
}

void ZVXPlasmidMarker::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXMLPutAttribute(sink, kZVXProp_MarkerOffset, MarkerOffset);
    ZVXMLPutAttribute(sink, kZVXProp_MarkerAngle, MarkerAngle);
    ZVXObjectTag::XMLWriteAttributes(sink);
}

void ZVXPlasmidMarker::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    switch (tag) {
    case kZVXProp_MarkerOffset:
        MarkerOffset = Int32FromText(value);
        break;
    case kZVXProp_MarkerAngle:
        MarkerAngle = Int32FromText(value);
        break;
    default:
        ZVXObjectTag::XMLStoreAttribute(tag, value);
    }
}

// ---- ZVXPlasmidRegion ----

ZVXPlasmidRegion::ZVXPlasmidRegion(std::int32_t id)
    : ZVXArrow(kZVXObj_PlasmidRegion, id)
{
}

std::string ZVXPlasmidRegion::XMLObjectName() const { return "plasmidregion"; }

ZVXObject* ZVXPlasmidRegion::Clone() const { return new ZVXPlasmidRegion(*this); }

std::uint16_t ZVXPlasmidRegion::GetTag() const { return kZVXObj_PlasmidRegion; }

void ZVXPlasmidRegion::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    switch (tag) {
    case kZVXProp_RegionStart:
        RegionStart = GetInt32(source, length);
        break;
    case kZVXProp_RegionEnd:
        RegionEnd = GetInt32(source, length);
        break;
    case kZVXProp_RegionOffset:
        RegionOffset = GetInt32(source, length);
        break;
    default:
        ZVXArrow::StoreAttribute(source, tag, length);
    }
}

void ZVXPlasmidRegion::WriteAttributesTo(ZVXDataSink& sink) const
{
    PutInt32(sink, kZVXProp_RegionStart, RegionStart);
    PutInt32(sink, kZVXProp_RegionEnd, RegionEnd);
    PutInt32(sink, kZVXProp_RegionOffset, RegionOffset);
    ZVXArrow::WriteAttributesTo(sink);
}

void ZVXPlasmidRegion::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXMLPutAttribute(sink, kZVXProp_RegionStart, RegionStart);
    ZVXMLPutAttribute(sink, kZVXProp_RegionEnd, RegionEnd);
    ZVXMLPutAttribute(sink, kZVXProp_RegionOffset, RegionOffset);
    ZVXArrow::XMLWriteAttributes(sink);
}

void ZVXPlasmidRegion::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    switch (tag) {
    case kZVXProp_RegionStart:
        RegionStart = Int32FromText(value);
        break;
    case kZVXProp_RegionEnd:
        RegionEnd = Int32FromText(value);
        break;
    case kZVXProp_RegionOffset:
        RegionOffset = Int32FromText(value);
        break;
    default:
        ZVXArrow::XMLStoreAttribute(tag, value);
    }
}
