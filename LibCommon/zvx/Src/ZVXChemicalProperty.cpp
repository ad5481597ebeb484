#include "ZVXChemicalProperty.h"

#include <stdexcept>

#include "XMLDataSink.h"
#include "ZVXAttributeTable.h"
#include "ZVXAttributeValues.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDrawingSettings.h"
#include "ZVXGeometry.h"
#include "ZVXIDList.h"
#include "ZVXNumberText.h"
#include "ZVXTextEncoding.h"

namespace {

const char kBadTypes[] = "Bad property types attribute";
const char kBadBasis[] = "Bad basis objects attribute";

// Four bytes per entry, refused when the length is not a multiple of four; negative entries are
// dropped.
template <const char* Error>
struct NonNegativeList {
    using Value = std::vector<std::int32_t>;
    static Value Read(ZVXDataSource& source, std::uint32_t length, const ZVXObject&, std::uint16_t)
    {
        if (length % 4 != 0)
            throw std::runtime_error(Error);
        Value list;
        for (std::uint32_t i = 0; i < length / 4; ++i) {
            const auto value = static_cast<std::int32_t>(source.GetUINT32());
            if (value >= 0)
                list.push_back(value);
        }
        return list;
    }
    static void Write(ZVXDataSink& sink, std::uint16_t tag, const Value& value)
    {
        zvxcodec::IDList::Write(sink, tag, value);
    }
    static Value FromText(const std::string& text) { return zvxcodec::IDList::FromText(text); }
    static void Put(XMLDataSink& sink, std::uint16_t tag, const Value& value)
    {
        zvxcodec::IDList::Put(sink, tag, value);
    }
    static inline const Value kSamples[] = {{3, 70000}};
};

// Fixed point degrees: four bytes read whatever the length; ZVXML in degrees.
using PropertyAngle =
    zvxcodec::Number<std::int32_t, ZVXBinaryInteger<4, ZVXPutWidth::Fixed, ZVXGetWidth::OwnWidth>, zvxtext::Degrees>;

template <auto Member, class Codec, class When = zvxwhen::NotDefault<0>>
constexpr ZVXAttributeRow ChemicalPropertyRow(std::uint16_t tag)
{
    return ZVXRow<ZVXChemicalProperty, Member, Codec, When>(tag);
}

template <class T, unsigned Width, class Text = zvxtext::Integer>
using Signed = zvxcodec::Number<T, ZVXBinaryInteger<Width, ZVXPutWidth::Fixed, ZVXGetWidth::SignedAnyLength>, Text>;

const ZVXAttributeTable kPropertyAttributes({
    ChemicalPropertyRow<&ZVXChemicalProperty::ChemicalPropertyDisplayID, Signed<std::int32_t, 4>, zvxwhen::Always>(
        kZVXProp_ChemicalPropertyDisplayID),
    ChemicalPropertyRow<&ZVXChemicalProperty::Name, zvxcodec::String, zvxwhen::NotEmpty>(
        kZVXProp_ChemicalProperty_Name),
    ChemicalPropertyRow<&ZVXChemicalProperty::ChemicalPropertyIsActive, zvxcodec::Switch, zvxwhen::NotDefault<false>>(
        kZVXProp_ChemicalPropertyIsActive),
    ChemicalPropertyRow<&ZVXChemicalProperty::ChemicalPropertyType, NonNegativeList<kBadTypes>, zvxwhen::NotEmpty>(
        kZVXProp_ChemicalPropertyType),
    ChemicalPropertyRow<&ZVXChemicalProperty::PositioningType, Signed<ZVXPositioningType, 1, zvxtext::Name>>(
        kZVXProp_PositioningType),
    ChemicalPropertyRow<&ZVXChemicalProperty::PositioningAngle, PropertyAngle>(kZVXProp_PositioningAngle),
    ChemicalPropertyRow<&ZVXChemicalProperty::PositioningOffset, zvxcodec::Point2D, zvxwhen::NotOrigin>(
        kZVXProp_PositioningOffset),
    ChemicalPropertyRow<&ZVXChemicalProperty::BasisObjects, NonNegativeList<kBadBasis>, zvxwhen::NotEmpty>(
        kZVXProp_BasisObjects),
});

}  // namespace

ZVXChemicalProperty::ZVXChemicalProperty(std::int32_t id)
    : ZVXObject(kZVXObj_ChemicalProperty, id)
{
}

std::vector<const ZVXAttributeTable*> ZVXChemicalProperty::AttributeTables() const
{
    auto tables = ZVXObject::AttributeTables();
    tables.push_back(&kPropertyAttributes);
    return tables;
}

void ZVXChemicalProperty::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    if (!kPropertyAttributes.Read(*this, source, tag, length))
        ZVXObject::StoreAttribute(source, tag, length);
}

void ZVXChemicalProperty::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXObject::WriteAttributesTo(sink);
    kPropertyAttributes.Write(*this, sink);
}

std::string ZVXChemicalProperty::XMLObjectName() const { return "chemicalproperty"; }

void ZVXChemicalProperty::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXObject::XMLWriteAttributes(sink);
    kPropertyAttributes.XMLWrite(*this, sink);
}

std::unique_ptr<ZVXObject> ZVXChemicalProperty::Clone() const { return std::make_unique<ZVXChemicalProperty>(*this); }

std::uint16_t ZVXChemicalProperty::GetTag() const { return kZVXObj_ChemicalProperty; }

void ZVXChemicalProperty::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    if (!kPropertyAttributes.XMLRead(*this, tag, value))
        ZVXObject::XMLStoreAttribute(tag, value);
}
