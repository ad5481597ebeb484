#include "ZVXChemicalProperty.h"

#include <stdexcept>

#include "XMLDataSink.h"
#include "ZVXAttributeValues.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDrawingSettings.h"
#include "ZVXGeometry.h"
#include "ZVXIDList.h"
#include "ZVXNumberText.h"
#include "ZVXTextEncoding.h"

namespace {

// 4 bytes per entry; negative entries are dropped.
std::vector<std::int32_t> ReadList(ZVXDataSource& source, std::uint32_t length, const char* error)
{
    if (length % 4 != 0)
        throw std::runtime_error(error);
    std::vector<std::int32_t> list;
    for (std::uint32_t i = 0; i < length / 4; ++i) {
        const auto value = static_cast<std::int32_t>(source.GetUINT32());
        if (value >= 0)
            list.push_back(value);
    }
    return list;
}

}  // namespace

ZVXChemicalProperty::ZVXChemicalProperty(std::int32_t id)
    : ZVXObject(kZVXObj_ChemicalProperty, id)
{
}

void ZVXChemicalProperty::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    switch (tag) {
    case kZVXProp_ChemicalPropertyDisplayID:
        ChemicalPropertyDisplayID = source.GetINT(length);
        break;
    case kZVXProp_ChemicalProperty_Name:
        Name = source.GetString(length);
        break;
    case kZVXProp_ChemicalPropertyIsActive:
        ChemicalPropertyIsActive = ZVXReadBoolean(source, length);
        break;
    case kZVXProp_ChemicalPropertyType:
        ChemicalPropertyType = ReadList(source, length, "Bad property types attribute");
        break;
    case kZVXProp_PositioningType:
        PositioningType = static_cast<ZVXPositioningType>(source.GetINT(length));
        break;
    case kZVXProp_PositioningAngle:
        PositioningAngle = static_cast<std::int32_t>(source.GetUINT32());
        break;
    case kZVXProp_PositioningOffset:
        if (length != 8)
            throw invalid_zvx_error(GetID(), GetTag(), tag);
        PositioningOffset.y = static_cast<std::int32_t>(source.GetUINT32());
        PositioningOffset.x = static_cast<std::int32_t>(source.GetUINT32());
        break;
    case kZVXProp_BasisObjects:
        BasisObjects = ReadList(source, length, "Bad basis objects attribute");
        break;
    default:
        ZVXObject::StoreAttribute(source, tag, length);
    }
}

void ZVXChemicalProperty::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXObject::WriteAttributesTo(sink);
    ZVXPutSizedInteger(sink, kZVXProp_ChemicalPropertyDisplayID, static_cast<std::uint32_t>(ChemicalPropertyDisplayID),
                       4);
    if (!Name.empty())
        sink.PutAttributeString(kZVXProp_ChemicalProperty_Name, Name);
    if (ChemicalPropertyIsActive)
        sink.PutAttributeHeader(kZVXProp_ChemicalPropertyIsActive, 0);
    if (!ChemicalPropertyType.empty())
        ZVXPutIDsAttribute(sink, kZVXProp_ChemicalPropertyType, ChemicalPropertyType);
    if (PositioningType != 0)
        ZVXPutSizedInteger(sink, kZVXProp_PositioningType, static_cast<std::uint32_t>(PositioningType), 1);
    if (PositioningAngle != 0)
        ZVXPutSizedInteger(sink, kZVXProp_PositioningAngle, static_cast<std::uint32_t>(PositioningAngle), 4);
    if (PositioningOffset.x != 0 || PositioningOffset.y != 0)
        sink.PutAttribute(kZVXProp_PositioningOffset, PositioningOffset);
    if (!BasisObjects.empty())
        ZVXPutIDsAttribute(sink, kZVXProp_BasisObjects, BasisObjects);
}

std::string ZVXChemicalProperty::XMLObjectName() const { return "chemicalproperty"; }

void ZVXChemicalProperty::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXObject::XMLWriteAttributes(sink);
    ZVXMLPutAttribute(sink, kZVXProp_ChemicalPropertyDisplayID, ChemicalPropertyDisplayID);
    if (!Name.empty())
        ZVXMLPutAttribute(sink, kZVXProp_ChemicalProperty_Name,
                          std::string_view(StringToUnicode("", Name, kZVXCharSetUnknown)));
    if (ChemicalPropertyIsActive)
        ZVXMLPutAttribute(sink, kZVXProp_ChemicalPropertyIsActive, true);
    if (!ChemicalPropertyType.empty())
        ZVXMLPutAttribute(sink, kZVXProp_ChemicalPropertyType, ChemicalPropertyType);
    if (PositioningType != 0)
        ZVXMLPutAttribute(sink, kZVXProp_PositioningType,
                          std::string_view(ZVXNames<ZVXPositioningType>().lookup(PositioningType)));
    if (PositioningAngle != 0)
        ZVXMLPutAttribute(sink, kZVXProp_PositioningAngle, PositioningAngle / 65536.0);
    if (PositioningOffset.x != 0 || PositioningOffset.y != 0)
        ZVXMLPutAttribute(sink, kZVXProp_PositioningOffset, PositioningOffset);
    if (!BasisObjects.empty())
        ZVXMLPutAttribute(sink, kZVXProp_BasisObjects, BasisObjects);
}

ZVXObject* ZVXChemicalProperty::Clone() const { return new ZVXChemicalProperty(*this); }

std::uint16_t ZVXChemicalProperty::GetTag() const { return kZVXObj_ChemicalProperty; }

void ZVXChemicalProperty::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    switch (tag) {
    case kZVXProp_ChemicalPropertyDisplayID:
        ChemicalPropertyDisplayID = ZVXMLTextToInteger<std::int32_t>(value);
        break;
    case kZVXProp_ChemicalProperty_Name:
        Name = UnicodeToString(value);
        break;
    case kZVXProp_ChemicalPropertyIsActive:
        ChemicalPropertyIsActive = ZVXMLTextIsTrue(value);
        break;
    case kZVXProp_ChemicalPropertyType:
        ChemicalPropertyType = ZVXMLTextToIDList(value);
        break;
    case kZVXProp_PositioningType:
        PositioningType = ZVXNames<ZVXPositioningType>().lookup(std::string_view(value));
        break;
    case kZVXProp_PositioningAngle:
        PositioningAngle = ZVXPositioningAngleFromText(value);
        break;
    case kZVXProp_PositioningOffset:
        PositioningOffset = StringToZVXPoint2D(value);
        break;
    case kZVXProp_BasisObjects:
        BasisObjects = ZVXMLTextToIDList(value);
        break;
    default:
        ZVXObject::XMLStoreAttribute(tag, value);
    }
}
