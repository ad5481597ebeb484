#include "ZVXGEPPlate.h"

#include "XMLDataSink.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDrawingSettings.h"
#include "ZVXNumberText.h"

namespace {

void PutInt32(ZVXDataSink& sink, std::uint16_t tag, std::int32_t value)
{
    ZVXPutSizedInteger(sink, tag, static_cast<std::uint32_t>(value), 4);
}

// Four bytes whatever the declared length: fewer fail in the attribute source, more are
// dropped there.
std::int32_t GetInt32(ZVXDataSource& source) { return static_cast<std::int32_t>(source.GetUINT32()); }

}  // namespace

// ---- ZVXGEPPlate ----

ZVXGEPPlate::ZVXGEPPlate(std::int32_t id)
    : ZVXPlateBase(kZVXObj_GEPPlate, id)
{
}

std::string ZVXGEPPlate::XMLObjectName() const { return "gepplate"; }

ZVXObject* ZVXGEPPlate::Clone() const { return new ZVXGEPPlate(*this); }

std::uint16_t ZVXGEPPlate::GetTag() const { return kZVXObj_GEPPlate; }

std::uint16_t ZVXGEPPlate::GetItemTypeID() const { return kZVXObj_GEPBand; }

void ZVXGEPPlate::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    switch (tag) {
    case kZVXProp_UnitID:
        UnitID = GetInt32(source);
        break;
    case kZVXProp_StartRange:
        StartRange = GetInt32(source);
        break;
    case kZVXProp_EndRange:
        EndRange = GetInt32(source);
        break;
    case kZVXProp_LabelsAngle:
        LabelsAngle = GetInt32(source);
        break;
    case kZVXProp_AxisWidth:
        AxisWidth = source.GetFLOAT64();
        break;
    case kZVXProp_ShowScale:
        ShowScale = true;
        break;
    default:
        ZVXPlateBase::StoreAttribute(source, tag, length);
    }
}

void ZVXGEPPlate::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXPlateBase::WriteAttributesTo(sink);
    if (UnitID != 0)
        PutInt32(sink, kZVXProp_UnitID, UnitID);
    if (StartRange < EndRange) {
        PutInt32(sink, kZVXProp_StartRange, StartRange);
        PutInt32(sink, kZVXProp_EndRange, EndRange);
    }
    if (ShowScale) {
        ZVXPutFlagAttribute(sink, kZVXProp_ShowScale, true);
        ZVXPutRealAttribute(sink, kZVXProp_AxisWidth, AxisWidth);
    }
    if (LabelsAngle != 0)
        PutInt32(sink, kZVXProp_LabelsAngle, LabelsAngle);
}

void ZVXGEPPlate::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXPlateBase::XMLWriteAttributes(sink);
    if (UnitID != 0)
        ZVXMLPutAttribute(sink, kZVXProp_UnitID, UnitID);
    if (StartRange < EndRange) {
        ZVXMLPutAttribute(sink, kZVXProp_StartRange, StartRange);
        ZVXMLPutAttribute(sink, kZVXProp_EndRange, EndRange);
    }
    if (ShowScale) {
        ZVXMLPutFlagAttribute(sink, kZVXProp_ShowScale, true);
        ZVXMLPutAttribute(sink, kZVXProp_AxisWidth, AxisWidth);
    }
    if (LabelsAngle != 0)
        ZVXMLPutAttribute(sink, kZVXProp_LabelsAngle, LabelsAngle);
}

void ZVXGEPPlate::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    switch (tag) {
    case kZVXProp_UnitID:
        UnitID = ZVXMLTextToInteger<std::int32_t>(value);
        break;
    case kZVXProp_StartRange:
        StartRange = ZVXMLTextToInteger<std::int32_t>(value);
        break;
    case kZVXProp_EndRange:
        EndRange = ZVXMLTextToInteger<std::int32_t>(value);
        break;
    case kZVXProp_LabelsAngle:
        LabelsAngle = ZVXMLTextToInteger<std::int32_t>(value);
        break;
    case kZVXProp_AxisWidth:
        AxisWidth = ZVXMLTextToDouble(value);
        break;
    case kZVXProp_ShowScale:
        ShowScale = ZVXMLTextIsTrue(value);
        break;
    default:
        ZVXPlateBase::XMLStoreAttribute(tag, value);
    }
}

// ---- ZVXGEPLane ----

ZVXGEPLane::ZVXGEPLane(std::int32_t id)
    : ZVXPlateLane(kZVXObj_GEPLane, id)
{
}

std::string ZVXGEPLane::XMLObjectName() const { return "geplane"; }

ZVXObject* ZVXGEPLane::Clone() const { return new ZVXGEPLane(*this); }

std::uint16_t ZVXGEPLane::GetTag() const { return kZVXObj_GEPLane; }

// ---- ZVXGEPBand ----

ZVXGEPBand::ZVXGEPBand(std::int32_t id)
    : ZVXPlateItemBase(kZVXObj_GEPBand, id)
{
}

std::string ZVXGEPBand::XMLObjectName() const { return "gepband"; }

ZVXObject* ZVXGEPBand::Clone() const { return new ZVXGEPBand(*this); }

std::uint16_t ZVXGEPBand::GetTag() const { return kZVXObj_GEPBand; }

void ZVXGEPBand::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    switch (tag) {
    case kZVXProp_BandValue:
        BandValue = GetInt32(source);
        break;
    case kZVXProp_ShowValue:
        ShowValue = true;
        break;
    default:
        ZVXPlateItemBase::StoreAttribute(source, tag, length);
    }
}

void ZVXGEPBand::WriteAttributesTo(ZVXDataSink& sink) const
{
    PutInt32(sink, kZVXProp_BandValue, BandValue);
    ZVXPutFlagAttribute(sink, kZVXProp_ShowValue, ShowValue);
    ZVXPlateItemBase::WriteAttributesTo(sink);
}

void ZVXGEPBand::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXMLPutAttribute(sink, kZVXProp_BandValue, BandValue);
    ZVXMLPutFlagAttribute(sink, kZVXProp_ShowValue, ShowValue);
    ZVXPlateItemBase::XMLWriteAttributes(sink);
}

void ZVXGEPBand::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    switch (tag) {
    case kZVXProp_BandValue:
        BandValue = ZVXMLTextToInteger<std::int32_t>(value);
        break;
    case kZVXProp_ShowValue:
        ShowValue = ZVXMLTextIsTrue(value);
        break;
    default:
        ZVXPlateItemBase::XMLStoreAttribute(tag, value);
    }
}

// ---- ZVXBandMarker ----

ZVXBandMarker::ZVXBandMarker(std::int32_t id)
    : ZVXObjectTag(kZVXObj_BandMarker, id)
{
}

std::string ZVXBandMarker::XMLObjectName() const { return "marker"; }

ZVXObject* ZVXBandMarker::Clone() const { return new ZVXBandMarker(*this); }

std::uint16_t ZVXBandMarker::GetTag() const { return kZVXObj_BandMarker; }
