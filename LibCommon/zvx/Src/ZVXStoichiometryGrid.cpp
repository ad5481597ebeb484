#include "ZVXStoichiometryGrid.h"

#include "XMLDataSink.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXNumberText.h"
#include "ZVXTextEncoding.h"

namespace {
void PutFlag(ZVXDataSink& sink, std::uint16_t tag) { sink.PutAttributeHeader(tag, 0); }
}  // namespace

// ---- ZVXStoichiometryGrid ----

ZVXStoichiometryGrid::ZVXStoichiometryGrid(std::int32_t id)
    : ZVXGraphicObject(kZVXObj_StoichiometryGrid, id)
{
}

void ZVXStoichiometryGrid::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    ZVXGraphicObject::StoreAttribute(source, tag, length);
}

void ZVXStoichiometryGrid::WriteAttributesTo(ZVXDataSink& sink) const { ZVXGraphicObject::WriteAttributesTo(sink); }

std::string ZVXStoichiometryGrid::XMLObjectName() const { return "stoichiometrygrid"; }

void ZVXStoichiometryGrid::XMLWriteAttributes(XMLDataSink& sink) const { ZVXGraphicObject::XMLWriteAttributes(sink); }

ZVXObject* ZVXStoichiometryGrid::Clone() const { return new ZVXStoichiometryGrid(*this); }

std::uint16_t ZVXStoichiometryGrid::GetTag() const { return kZVXObj_StoichiometryGrid; }

void ZVXStoichiometryGrid::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    ZVXGraphicObject::XMLStoreAttribute(tag, value);
}

// ---- ZVXSGComponent ----

ZVXSGComponent::ZVXSGComponent(std::int32_t id)
    : ZVXGraphicObject(kZVXObj_SGComponent, id)
{
}

void ZVXSGComponent::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    switch (tag) {
    case kZVXProp_SGComponent_Width:
        Width = static_cast<std::int32_t>(source.GetUINT(length));
        break;
    case kZVXProp_ComponentReferenceID:
        ReferenceID = static_cast<std::int16_t>(source.GetUINT(length));
        break;
    case kZVXProp_ComponentIsReactant:
        IsReactant = ZVXReadBoolean(source, length);
        break;
    case kZVXProp_ComponentIsHeader:
        IsHeader = ZVXReadBoolean(source, length);
        break;
    default:
        ZVXGraphicObject::StoreAttribute(source, tag, length);
    }
}

void ZVXSGComponent::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXPutSizedInteger(sink, kZVXProp_SGComponent_Width, static_cast<std::uint32_t>(Width), 4);
    if (ReferenceID != -1)
        ZVXPutSizedInteger(sink, kZVXProp_ComponentReferenceID, static_cast<std::uint16_t>(ReferenceID), 2);
    if (IsReactant)
        PutFlag(sink, kZVXProp_ComponentIsReactant);
    if (IsHeader)
        PutFlag(sink, kZVXProp_ComponentIsHeader);
    ZVXGraphicObject::WriteAttributesTo(sink);
}

std::string ZVXSGComponent::XMLObjectName() const { return "sgcomponent"; }

void ZVXSGComponent::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXMLPutAttribute(sink, kZVXProp_SGComponent_Width, Width);
    if (ReferenceID != -1)
        ZVXMLPutAttribute(sink, kZVXProp_ComponentReferenceID, ReferenceID);
    if (IsReactant)
        ZVXMLPutAttribute(sink, kZVXProp_ComponentIsReactant, true);
    if (IsHeader)
        ZVXMLPutAttribute(sink, kZVXProp_ComponentIsHeader, true);
    ZVXGraphicObject::XMLWriteAttributes(sink);
}

ZVXObject* ZVXSGComponent::Clone() const { return new ZVXSGComponent(*this); }

std::uint16_t ZVXSGComponent::GetTag() const { return kZVXObj_SGComponent; }

void ZVXSGComponent::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    switch (tag) {
    case kZVXProp_SGComponent_Width:
        Width = ZVXMLTextToInteger<std::int32_t>(value);
        break;
    case kZVXProp_ComponentReferenceID:
        ReferenceID = ZVXMLTextToInteger<std::int16_t>(value);
        break;
    case kZVXProp_ComponentIsReactant:
        IsReactant = ZVXMLTextIsTrue(value);
        break;
    case kZVXProp_ComponentIsHeader:
        IsHeader = ZVXMLTextIsTrue(value);
        break;
    default:
        ZVXGraphicObject::XMLStoreAttribute(tag, value);
    }
}

// ---- ZVXSGDatum ----

ZVXSGDatum::ZVXSGDatum(std::int32_t id)
    : ZVXGraphicObject(kZVXObj_SGDatum, id)
{
}

void ZVXSGDatum::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    switch (tag) {
    case kZVXProp_SGDataType:
        DataType = static_cast<ZVXSGDataType>(source.GetUINT16());
        break;
    case kZVXProp_SGDataValue:
        if (DataType == kZVXSGDataType_Text)
            TextValue = source.GetString(length);
        else
            RealValue = source.GetFLOAT64();
        break;
    case kZVXProp_SGPropertyType:
        PropertyType = source.GetUINT16();
        break;
    case kZVXProp_SGDatum_IsReadOnly:
        IsReadOnly = ZVXReadBoolean(source, length);
        break;
    case kZVXProp_SGDatum_IsEdited:
        IsEdited = ZVXReadBoolean(source, length);
        break;
    case kZVXProp_SGDatum_IsHidden:
        IsHidden = ZVXReadBoolean(source, length);
        break;
    default:
        ZVXGraphicObject::StoreAttribute(source, tag, length);
    }
}

void ZVXSGDatum::WriteAttributesTo(ZVXDataSink& sink) const
{
    if (DataType != 0)
        ZVXPutSizedInteger(sink, kZVXProp_SGDataType, static_cast<std::uint16_t>(DataType), 2);
    if (DataType == kZVXSGDataType_Text) {
        sink.PutAttributeString(kZVXProp_SGDataValue, TextValue);
    } else {
        sink.PutAttributeHeader(kZVXProp_SGDataValue, 8);
        sink.Put(RealValue);
    }
    if (PropertyType != 0)
        ZVXPutSizedInteger(sink, kZVXProp_SGPropertyType, static_cast<std::uint16_t>(PropertyType), 2);
    if (IsReadOnly)
        PutFlag(sink, kZVXProp_SGDatum_IsReadOnly);
    if (IsEdited)
        PutFlag(sink, kZVXProp_SGDatum_IsEdited);
    if (IsHidden)
        PutFlag(sink, kZVXProp_SGDatum_IsHidden);
    ZVXGraphicObject::WriteAttributesTo(sink);
}

std::string ZVXSGDatum::XMLObjectName() const { return "sgdatum"; }

void ZVXSGDatum::XMLWriteAttributes(XMLDataSink& sink) const
{
    if (DataType != 0)
        ZVXMLPutAttribute(sink, kZVXProp_SGDataType, static_cast<std::int32_t>(DataType));
    if (DataType == kZVXSGDataType_Text)
        ZVXMLPutPlainText(sink, kZVXProp_SGDataValue, TextValue);
    else
        ZVXMLPutAttribute(sink, kZVXProp_SGDataValue, RealValue);
    if (PropertyType != 0)
        ZVXMLPutAttribute(sink, kZVXProp_SGPropertyType, PropertyType);
    if (IsReadOnly)
        ZVXMLPutAttribute(sink, kZVXProp_SGDatum_IsReadOnly, true);
    if (IsEdited)
        ZVXMLPutAttribute(sink, kZVXProp_SGDatum_IsEdited, true);
    if (IsHidden)
        ZVXMLPutAttribute(sink, kZVXProp_SGDatum_IsHidden, true);
    ZVXGraphicObject::XMLWriteAttributes(sink);
}

ZVXObject* ZVXSGDatum::Clone() const { return new ZVXSGDatum(*this); }

std::uint16_t ZVXSGDatum::GetTag() const { return kZVXObj_SGDatum; }

void ZVXSGDatum::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    switch (tag) {
    case kZVXProp_SGDataType:
        DataType = static_cast<ZVXSGDataType>(ZVXMLTextToInteger<std::int32_t>(value));
        break;
    case kZVXProp_SGDataValue:
        if (DataType == kZVXSGDataType_Text)
            TextValue = UnicodeToString(value);
        else
            RealValue = ZVXMLTextToDouble(value);
        break;
    case kZVXProp_SGPropertyType:
        PropertyType = ZVXMLTextToInteger<std::int32_t>(value);
        break;
    case kZVXProp_SGDatum_IsReadOnly:
        IsReadOnly = ZVXMLTextIsTrue(value);
        break;
    case kZVXProp_SGDatum_IsEdited:
        IsEdited = ZVXMLTextIsTrue(value);
        break;
    case kZVXProp_SGDatum_IsHidden:
        IsHidden = ZVXMLTextIsTrue(value);
        break;
    default:
        ZVXGraphicObject::XMLStoreAttribute(tag, value);
    }
}
