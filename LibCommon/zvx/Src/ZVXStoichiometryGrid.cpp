#include "ZVXStoichiometryGrid.h"

#include "XMLDataSink.h"
#include "ZVXAttributeTable.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXNumberText.h"
#include "ZVXTextEncoding.h"

namespace {

template <class Owner, auto Member, class Codec, class When = zvxwhen::NotDefault<false>>
constexpr ZVXAttributeRow StoichiometryGridRow(std::uint16_t tag)
{
    return ZVXRow<Owner, Member, Codec, When>(tag);
}

// Read from any declared length; ZVXML decimal, saturated to the type.
template <class T, unsigned Width>
using Integer = zvxcodec::Fixed<T, Width>;
// Two bytes whatever the declared length; ZVXML decimal.
template <class T>
using Short = zvxcodec::Number<T, ZVXBinaryInteger<2, ZVXPutWidth::Fixed, ZVXGetWidth::OwnWidth>, zvxtext::Integer>;

// The data type as its number.
struct TypeNumber : zvxtext::Integer {
    template <class T>
    static T From(const std::string& text)
    {
        return static_cast<T>(ZVXMLTextToInteger<std::int32_t>(text));
    }
    template <class T>
    static void Put(XMLDataSink& sink, std::uint16_t tag, T value)
    {
        ZVXMLPutAttribute(sink, tag, static_cast<std::int32_t>(value));
    }
    static constexpr int kSamples[] = {2};
};

using Component = ZVXSGComponent;
using Datum = ZVXSGDatum;
using zvxcodec::Switch;

const ZVXAttributeTable kComponentAttributes({
    StoichiometryGridRow<Component, &Component::Width, Integer<std::int32_t, 4>, zvxwhen::Always>(
        kZVXProp_SGComponent_Width),
    StoichiometryGridRow<Component, &Component::ReferenceID, Integer<std::int16_t, 2>, zvxwhen::NotDefault<-1>>(
        kZVXProp_ComponentReferenceID),
    StoichiometryGridRow<Component, &Component::IsReactant, Switch>(kZVXProp_ComponentIsReactant),
    StoichiometryGridRow<Component, &Component::IsHeader, Switch>(kZVXProp_ComponentIsHeader),
});

// The value lies between the two tables: its type says whether it is a text or a real.
const ZVXAttributeTable kDatumTypeAttributes({
    StoichiometryGridRow<
        Datum, &Datum::DataType,
        zvxcodec::Number<ZVXSGDataType, ZVXBinaryInteger<2, ZVXPutWidth::Fixed, ZVXGetWidth::OwnWidth>, TypeNumber>,
        zvxwhen::NotDefault<kZVXSGDataType_None>>(kZVXProp_SGDataType),
});

const ZVXAttributeTable kDatumAttributes({
    StoichiometryGridRow<Datum, &Datum::PropertyType, Short<ZVXSGPropertyType>, zvxwhen::NotDefault<0>>(
        kZVXProp_SGPropertyType),
    StoichiometryGridRow<Datum, &Datum::IsReadOnly, Switch>(kZVXProp_SGDatum_IsReadOnly),
    StoichiometryGridRow<Datum, &Datum::IsEdited, Switch>(kZVXProp_SGDatum_IsEdited),
    StoichiometryGridRow<Datum, &Datum::IsHidden, Switch>(kZVXProp_SGDatum_IsHidden),
});

const ZVXAttributeTable* const kDatumTables[] = {&kDatumTypeAttributes, &kDatumAttributes};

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

std::unique_ptr<ZVXObject> ZVXStoichiometryGrid::Clone() const { return std::make_unique<ZVXStoichiometryGrid>(*this); }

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

std::vector<const ZVXAttributeTable*> ZVXSGComponent::AttributeTables() const
{
    auto tables = ZVXGraphicObject::AttributeTables();
    tables.push_back(&kComponentAttributes);
    return tables;
}

void ZVXSGComponent::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    if (!kComponentAttributes.Read(*this, source, tag, length))
        ZVXGraphicObject::StoreAttribute(source, tag, length);
}

void ZVXSGComponent::WriteAttributesTo(ZVXDataSink& sink) const
{
    kComponentAttributes.Write(*this, sink);
    ZVXGraphicObject::WriteAttributesTo(sink);
}

std::string ZVXSGComponent::XMLObjectName() const { return "sgcomponent"; }

void ZVXSGComponent::XMLWriteAttributes(XMLDataSink& sink) const
{
    kComponentAttributes.XMLWrite(*this, sink);
    ZVXGraphicObject::XMLWriteAttributes(sink);
}

std::unique_ptr<ZVXObject> ZVXSGComponent::Clone() const { return std::make_unique<ZVXSGComponent>(*this); }

std::uint16_t ZVXSGComponent::GetTag() const { return kZVXObj_SGComponent; }

void ZVXSGComponent::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    if (!kComponentAttributes.XMLRead(*this, tag, value))
        ZVXGraphicObject::XMLStoreAttribute(tag, value);
}

// ---- ZVXSGDatum ----

ZVXSGDatum::ZVXSGDatum(std::int32_t id)
    : ZVXGraphicObject(kZVXObj_SGDatum, id)
{
}

std::vector<const ZVXAttributeTable*> ZVXSGDatum::AttributeTables() const
{
    auto tables = ZVXGraphicObject::AttributeTables();
    tables.insert(tables.end(), std::begin(kDatumTables), std::end(kDatumTables));
    return tables;
}

void ZVXSGDatum::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    for (const ZVXAttributeTable* table : kDatumTables)
        if (table->Read(*this, source, tag, length))
            return;
    if (tag != kZVXProp_SGDataValue)
        ZVXGraphicObject::StoreAttribute(source, tag, length);
    else if (DataType == kZVXSGDataType_Text)
        TextValue = source.GetString(length);
    else
        RealValue = source.GetFLOAT64();
}

void ZVXSGDatum::WriteAttributesTo(ZVXDataSink& sink) const
{
    kDatumTypeAttributes.Write(*this, sink);
    if (DataType == kZVXSGDataType_Text) {
        sink.PutAttributeString(kZVXProp_SGDataValue, TextValue);
    } else {
        sink.PutAttributeHeader(kZVXProp_SGDataValue, 8);
        sink.Put(RealValue);
    }
    kDatumAttributes.Write(*this, sink);
    ZVXGraphicObject::WriteAttributesTo(sink);
}

std::string ZVXSGDatum::XMLObjectName() const { return "sgdatum"; }

void ZVXSGDatum::XMLWriteAttributes(XMLDataSink& sink) const
{
    kDatumTypeAttributes.XMLWrite(*this, sink);
    if (DataType == kZVXSGDataType_Text)
        ZVXMLPutPlainText(sink, kZVXProp_SGDataValue, TextValue);
    else
        ZVXMLPutAttribute(sink, kZVXProp_SGDataValue, RealValue);
    kDatumAttributes.XMLWrite(*this, sink);
    ZVXGraphicObject::XMLWriteAttributes(sink);
}

std::unique_ptr<ZVXObject> ZVXSGDatum::Clone() const { return std::make_unique<ZVXSGDatum>(*this); }

std::uint16_t ZVXSGDatum::GetTag() const { return kZVXObj_SGDatum; }

void ZVXSGDatum::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    for (const ZVXAttributeTable* table : kDatumTables)
        if (table->XMLRead(*this, tag, value))
            return;
    if (tag != kZVXProp_SGDataValue)
        ZVXGraphicObject::XMLStoreAttribute(tag, value);
    else if (DataType == kZVXSGDataType_Text)
        TextValue = UnicodeToString(value);
    else
        RealValue = ZVXMLTextToDouble(value);
}
