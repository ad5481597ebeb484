#include "ZVXBorder.h"

#include "XMLDataSink.h"
#include "ZVXAttributeTable.h"
#include "ZVXAttributeValues.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDrawingSettings.h"
#include "ZVXNumberText.h"

namespace {

const XMLPutEnum<ZVXSideType>::Pair kSideTypeNames[] = {
    {kZVXSideType_Undefined, "undefined"}, {kZVXSideType_Top, "top"},     {kZVXSideType_Left, "left"},
    {kZVXSideType_Bottom, "bottom"},       {kZVXSideType_Right, "right"},
};

}  // namespace

template <>
const XMLPutEnum<ZVXSideType>& ZVXNames<ZVXSideType>()
{
    static const XMLPutEnum<ZVXSideType> names(kSideTypeNames, kZVXSideType_Undefined);
    return names;
}

namespace {

template <auto Member, class Codec, class When = zvxwhen::NotDefault<0>>
constexpr ZVXAttributeRow BorderRow(std::uint16_t tag)
{
    return ZVXRow<ZVXBorder, Member, Codec, When>(tag);
}

// Integers of 1, 2 or 4 bytes; the width written, or wider when the value needs it.
template <unsigned Width>
using Grows = ZVXBinaryInteger<Width, ZVXPutWidth::Grows, ZVXGetWidth::IntegerWidth>;
template <unsigned Width>
using Fixed = ZVXBinaryInteger<Width, ZVXPutWidth::Fixed, ZVXGetWidth::IntegerWidth>;
using zvxcodec::Number;

const ZVXAttributeTable kBorderAttributes({
    BorderRow<&ZVXBorder::LineType, Number<ZVXLineType, Grows<1>, zvxtext::Tokens>>(kZVXProp_LineType),
    BorderRow<&ZVXBorder::LineWidth, Number<std::int32_t, Fixed<4>, zvxtext::Scaled<65536, 2>>, zvxwhen::Set>(
        kZVXProp_LineWidth),
    // One byte as ever for the indices it holds; larger ones are written whole rather than cut
    // to their low byte.
    BorderRow<&ZVXBorder::color, Number<std::int32_t, Grows<1>, zvxtext::Integer>, zvxwhen::Set>(
        kZVXProp_ForegroundColor),
    BorderRow<&ZVXBorder::alpha, Number<std::uint16_t, Fixed<2>, zvxtext::Scaled<65535, 4>>, zvxwhen::Set>(
        kZVXProp_ForegroundAlpha),
    BorderRow<&ZVXBorder::Side, Number<ZVXSideType, Grows<2>, zvxtext::Name>>(kZVXProp_Side),
});

}  // namespace

ZVXBorder::ZVXBorder(std::int32_t id)
    : ZVXObject(kZVXObj_Border, id)
{
}

std::vector<const ZVXAttributeTable*> ZVXBorder::AttributeTables() const
{
    auto tables = ZVXObject::AttributeTables();
    tables.push_back(&kBorderAttributes);
    return tables;
}

void ZVXBorder::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    if (!kBorderAttributes.Read(*this, source, tag, length))
        ZVXObject::StoreAttribute(source, tag, length);
}

void ZVXBorder::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXObject::WriteAttributesTo(sink);
    kBorderAttributes.Write(*this, sink);
}

std::string ZVXBorder::XMLObjectName() const { return "border"; }

void ZVXBorder::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXObject::XMLWriteAttributes(sink);
    kBorderAttributes.XMLWrite(*this, sink);
}

std::unique_ptr<ZVXObject> ZVXBorder::Clone() const { return std::make_unique<ZVXBorder>(*this); }

std::uint16_t ZVXBorder::GetTag() const { return kZVXObj_Border; }

void ZVXBorder::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    if (!kBorderAttributes.XMLRead(*this, tag, value))
        ZVXObject::XMLStoreAttribute(tag, value);
}
