#include "ZVXBorder.h"

#include "XMLDataSink.h"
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

ZVXBorder::ZVXBorder(std::int32_t id)
    : ZVXObject(kZVXObj_Border, id)
{
}

void ZVXBorder::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    switch (tag) {
    case kZVXProp_LineType:
        LineType = static_cast<ZVXLineType>(ZVXGetUnsignedValue(source, length));
        break;
    case kZVXProp_LineWidth:
        LineWidth = static_cast<std::int32_t>(ZVXGetUnsignedValue(source, length));
        hasLineWidth = true;
        break;
    case kZVXProp_ForegroundColor:
        color = static_cast<std::int32_t>(ZVXGetUnsignedValue(source, length));
        hasColor = true;
        break;
    case kZVXProp_ForegroundAlpha:
        alpha = static_cast<std::uint16_t>(ZVXGetUnsignedValue(source, length));
        hasAlpha = true;
        break;
    case kZVXProp_Side:
        Side = static_cast<ZVXSideType>(ZVXGetUnsignedValue(source, length));
        break;
    default:
        ZVXObject::StoreAttribute(source, tag, length);
    }
}

void ZVXBorder::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXObject::WriteAttributesTo(sink);
    if (LineType != 0)
        ZVXPutUnsignedAttribute(sink, kZVXProp_LineType, LineType, 1);
    if (hasLineWidth)
        ZVXPutSizedInteger(sink, kZVXProp_LineWidth, static_cast<std::uint32_t>(LineWidth), 4);
    // One byte as ever for the indices it holds; larger ones are written whole rather than cut
    // to their low byte.
    if (hasColor)
        ZVXPutUnsignedAttribute(sink, kZVXProp_ForegroundColor, static_cast<std::uint32_t>(color), 1);
    if (hasAlpha)
        ZVXPutSizedInteger(sink, kZVXProp_ForegroundAlpha, alpha, 2);
    if (Side != 0)
        ZVXPutUnsignedAttribute(sink, kZVXProp_Side, static_cast<std::uint32_t>(Side), 2);
}

std::string ZVXBorder::XMLObjectName() const { return "border"; }

void ZVXBorder::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXObject::XMLWriteAttributes(sink);
    if (LineType != 0)
        ZVXMLPutAttribute(sink, kZVXProp_LineType, std::string_view(ZVXNames<ZVXLineType>().asTokens(LineType)));
    if (hasLineWidth)
        ZVXMLPutAttribute(sink, kZVXProp_LineWidth, std::string_view(ZVXValueToString(LineWidth / 65536.0, 2)));
    if (hasColor)
        ZVXMLPutAttribute(sink, kZVXProp_ForegroundColor, color);
    if (hasAlpha)
        ZVXMLPutAttribute(sink, kZVXProp_ForegroundAlpha, std::string_view(ZVXValueToString(alpha / 65535.0, 4)));
    if (Side != 0)
        ZVXMLPutAttribute(sink, kZVXProp_Side, std::string_view(ZVXNames<ZVXSideType>().lookup(Side)));
}

ZVXObject* ZVXBorder::Clone() const { return new ZVXBorder(*this); }

std::uint16_t ZVXBorder::GetTag() const { return kZVXObj_Border; }

void ZVXBorder::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    switch (tag) {
    case kZVXProp_LineType:
        LineType = ZVXNames<ZVXLineType>().lookupTokens(value);
        break;
    case kZVXProp_LineWidth:
        LineWidth = ZVXMLTextToScaled<std::int32_t>(value, 65536.0);
        hasLineWidth = true;
        break;
    case kZVXProp_ForegroundColor:
        color = ZVXMLTextToInteger<std::int32_t>(value);
        hasColor = true;
        break;
    case kZVXProp_ForegroundAlpha:
        alpha = ZVXMLTextToScaled<std::uint16_t>(value, 65535.0);
        hasAlpha = true;
        break;
    case kZVXProp_Side:
        Side = ZVXNames<ZVXSideType>().lookup(std::string_view(value));
        break;
    default:
        ZVXObject::XMLStoreAttribute(tag, value);
    }
}
