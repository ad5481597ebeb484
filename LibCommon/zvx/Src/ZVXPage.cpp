#include "ZVXPage.h"

#include "XMLDataSink.h"
#include "XMLPutEnum.h"
#include "ZVXAttributeValues.h"
#include "ZVXBond.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDrawingSettings.h"
#include "ZVXNumberText.h"
#include "ZVXTextEncoding.h"

namespace {

const XMLPutEnum<ZVXPageDefinition>::Pair kPageDefinitionNames[] = {
    {kZVXPageDefinition_Undefined, "Undefined"},
    {kZVXPageDefinition_Center, "Center"},
    {kZVXPageDefinition_TL4, "TL4"},
    {kZVXPageDefinition_IDTerm, "IDTerm"},
    {kZVXPageDefinition_FlushLeft, "FlushLeft"},
    {kZVXPageDefinition_FlushRight, "FlushRight"},
    {kZVXPageDefinition_Reaction1, "Reaction1"},
    {kZVXPageDefinition_Reaction2, "Reaction2"},
    {kZVXPageDefinition_MulticolumnTL4, "MulticolumnTL4"},
    {kZVXPageDefinition_MulticolumnNonTL4, "MulticolumnNonTL4"},
    {kZVXPageDefinition_UserDefined, "UserDefined"},
};

const char kPoster[] = "poster";
constexpr double kFixedUnit = 65536.0;

std::string FixedText(std::int32_t value) { return ZVXValueToString(value / kFixedUnit, 2); }

std::int32_t FixedFromText(std::string_view text) { return ZVXMLTextToScaled<std::int32_t>(text, kFixedUnit); }

void PutFixed(XMLDataSink& sink, std::uint16_t tag, std::int32_t value)
{
    ZVXMLPutAttribute(sink, tag, std::string_view(FixedText(value)));
}

void ReadRectangle(ZVXDataSource& source, std::uint32_t length, const ZVXObject& page, std::uint16_t tag,
                   ZVXRectangle& rect, bool& flag)
{
    if (length != 16)
        throw invalid_zvx_error(page.GetID(), page.GetTag(), tag);
    rect = ZVXGetRectangle(source);
    flag = true;
}

void ReadFixed(ZVXDataSource& source, std::uint32_t length, std::int32_t& value, bool& flag)
{
    value = static_cast<std::int32_t>(ZVXGetUnsignedValue(source, length));
    flag = true;
}

}  // namespace

template <>
const XMLPutEnum<ZVXPageDefinition>& ZVXNames<ZVXPageDefinition>()
{
    static const XMLPutEnum<ZVXPageDefinition> names(kPageDefinitionNames, kZVXPageDefinition_Undefined);
    return names;
}

ZVXPage::ZVXPage(std::int32_t id)
    : ZVXObject(kTag, id)
{
}

ZVXPage::ZVXPage(const ZVXPage& other) = default;

ZVXPage::~ZVXPage() = default;

ZVXObject* ZVXPage::Clone() const { return new ZVXPage(*this); }

std::string ZVXPage::XMLObjectName() const { return "page"; }

void ZVXPage::FinishReading()
{
    ZVXObject::FinishReading();
    ZVXBond::ConnectBonds(*this);
}

std::vector<const ZVXAttributeTable*> ZVXPage::AttributeTables() const { return ZVXObject::AttributeTables(); }

void ZVXPage::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    switch (tag) {
    case kZVXProp_Page_BoundingBox:
        ReadRectangle(source, length, *this, tag, BoundingBox, hasBoundingBox);
        break;
    case kZVXProp_Page_BoundsInParent:
        ReadRectangle(source, length, *this, tag, BoundsInParent, hasBoundsInParent);
        break;
    case kZVXProp_Page_bgcolor:
        bgcolor = static_cast<std::uint16_t>(ZVXGetUnsignedValue(source, length));
        hasBgcolor = true;
        break;
    case kZVXProp_Page_Width:
        ReadFixed(source, length, Width, hasWidth);
        break;
    case kZVXProp_Page_Height:
        ReadFixed(source, length, Height, hasHeight);
        break;
    case kZVXProp_Page_HeaderPosition:
        ReadFixed(source, length, HeaderPosition, hasHeaderPosition);
        break;
    case kZVXProp_Page_FooterPosition:
        ReadFixed(source, length, FooterPosition, hasFooterPosition);
        break;
    case kZVXProp_Page_PageOverlap:
        ReadFixed(source, length, PageOverlap, hasPageOverlap);
        break;
    case kZVXProp_Page_PrintTrimMarks:
        PrintTrimMarks = ZVXGetBooleanValue(source, length);
        hasPrintTrimMarks = true;
        break;
    case kZVXProp_Page_HeightPages:
        HeightPages = static_cast<std::uint16_t>(ZVXGetUnsignedValue(source, length));
        hasHeightPages = true;
        break;
    case kZVXProp_Page_WidthPages:
        WidthPages = static_cast<std::uint16_t>(ZVXGetUnsignedValue(source, length));
        hasWidthPages = true;
        break;
    case kZVXProp_Page_Header:
        Header.Read(source, length);
        break;
    case kZVXProp_Page_Footer:
        Footer.Read(source, length);
        break;
    case kZVXProp_Page_DrawingSpace:
        DrawingSpace = static_cast<std::int32_t>(ZVXGetUnsignedValue(source, length));
        break;
    case kZVXProp_Page_SplitterPositions:
        ZVXGetIDs(source, length, SplitterPositions);
        break;
    case kZVXProp_Page_PageDefinition: {
        // The first byte; whatever follows it is not used.
        std::uint8_t byte;
        source.GetBytes(&byte, 1);
        PageDefinition = static_cast<ZVXPageDefinition>(byte);
        break;
    }
    default:
        ZVXObject::StoreAttribute(source, tag, length);
    }
}

void ZVXPage::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXObject::WriteAttributesTo(sink);
    if (hasBoundingBox)
        sink.PutAttribute(kZVXProp_Page_BoundingBox, BoundingBox);
    if (hasBgcolor)
        ZVXPutSizedInteger(sink, kZVXProp_Page_bgcolor, bgcolor, 4);
    if (hasWidth)
        ZVXPutSizedInteger(sink, kZVXProp_Page_Width, std::uint32_t(Width), 4);
    if (hasHeight)
        ZVXPutSizedInteger(sink, kZVXProp_Page_Height, std::uint32_t(Height), 4);
    if (hasHeaderPosition)
        ZVXPutSizedInteger(sink, kZVXProp_Page_HeaderPosition, std::uint32_t(HeaderPosition), 4);
    if (hasFooterPosition)
        ZVXPutSizedInteger(sink, kZVXProp_Page_FooterPosition, std::uint32_t(FooterPosition), 4);
    if (hasPageOverlap)
        ZVXPutSizedInteger(sink, kZVXProp_Page_PageOverlap, std::uint32_t(PageOverlap), 4);
    if (hasPrintTrimMarks && PrintTrimMarks)
        sink.PutAttributeHeader(kZVXProp_Page_PrintTrimMarks, 0);
    if (hasHeightPages)
        ZVXPutSizedInteger(sink, kZVXProp_Page_HeightPages, HeightPages, 2);
    if (hasWidthPages)
        ZVXPutSizedInteger(sink, kZVXProp_Page_WidthPages, WidthPages, 2);
    if (!Header.Text().empty())
        sink.PutAttributeZVXString(kZVXProp_Page_Header, Header);
    if (!Footer.Text().empty())
        sink.PutAttributeZVXString(kZVXProp_Page_Footer, Footer);
    if (DrawingSpace != 0)
        ZVXPutUnsignedAttribute(sink, kZVXProp_Page_DrawingSpace, DrawingSpace, 1);
    if (!SplitterPositions.empty())
        ZVXPutIDsAttribute(sink, kZVXProp_Page_SplitterPositions, SplitterPositions);
    if (PageDefinition != kZVXPageDefinition_Undefined)
        ZVXPutSizedInteger(sink, kZVXProp_Page_PageDefinition, std::uint32_t(PageDefinition), 1);
    if (hasBoundsInParent)
        sink.PutAttribute(kZVXProp_Page_BoundsInParent, BoundsInParent);
}

void ZVXPage::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXObject::XMLWriteAttributes(sink);
    if (hasBoundingBox)
        ZVXMLPutAttribute(sink, kZVXProp_Page_BoundingBox, BoundingBox);
    if (hasBgcolor)
        ZVXMLPutAttribute(sink, kZVXProp_Page_bgcolor, bgcolor);
    if (hasWidth)
        PutFixed(sink, kZVXProp_Page_Width, Width);
    if (hasHeight)
        PutFixed(sink, kZVXProp_Page_Height, Height);
    if (hasHeaderPosition)
        PutFixed(sink, kZVXProp_Page_HeaderPosition, HeaderPosition);
    if (hasFooterPosition)
        PutFixed(sink, kZVXProp_Page_FooterPosition, FooterPosition);
    if (hasPageOverlap)
        PutFixed(sink, kZVXProp_Page_PageOverlap, PageOverlap);
    if (hasPrintTrimMarks && PrintTrimMarks)
        ZVXMLPutAttribute(sink, kZVXProp_Page_PrintTrimMarks, true);
    if (hasHeightPages)
        ZVXMLPutAttribute(sink, kZVXProp_Page_HeightPages, HeightPages);
    if (hasWidthPages)
        ZVXMLPutAttribute(sink, kZVXProp_Page_WidthPages, WidthPages);
    if (!Header.Text().empty())
        ZVXMLPutAttribute(sink, kZVXProp_Page_Header,
                          std::string_view(StringToUnicode({}, Header.Text(), kZVXCharSetUnknown)));
    if (!Footer.Text().empty())
        ZVXMLPutAttribute(sink, kZVXProp_Page_Footer,
                          std::string_view(StringToUnicode({}, Footer.Text(), kZVXCharSetUnknown)));
    if (DrawingSpace != 0)
        ZVXMLPutAttribute(sink, kZVXProp_Page_DrawingSpace, std::string_view(kPoster));
    if (!SplitterPositions.empty()) {
        ZVXMLPutAttributeStart(sink, kZVXProp_Page_SplitterPositions);
        for (std::size_t i = 0; i < SplitterPositions.size(); ++i) {
            if (i != 0)
                sink << ' ';
            sink << FixedText(SplitterPositions[i]);
        }
        ZVXMLPutAttributeEnd(sink);
    }
    if (PageDefinition != kZVXPageDefinition_Undefined)
        ZVXMLPutAttribute(sink, kZVXProp_Page_PageDefinition,
                          std::string_view(ZVXNames<ZVXPageDefinition>().lookup(PageDefinition)));
    if (hasBoundsInParent)
        ZVXMLPutAttribute(sink, kZVXProp_Page_BoundsInParent, BoundsInParent);
}

void ZVXPage::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    switch (tag) {
    case kZVXProp_Page_BoundingBox:
        BoundingBox = StringToZVXRectangle(value);
        hasBoundingBox = true;
        break;
    case kZVXProp_Page_BoundsInParent:
        BoundsInParent = StringToZVXRectangle(value);
        hasBoundsInParent = true;
        break;
    case kZVXProp_Page_bgcolor:
        bgcolor = ZVXMLTextToInteger<std::uint16_t>(value);
        hasBgcolor = true;
        break;
    case kZVXProp_Page_Width:
        Width = FixedFromText(value);
        hasWidth = true;
        break;
    case kZVXProp_Page_Height:
        Height = FixedFromText(value);
        hasHeight = true;
        break;
    case kZVXProp_Page_HeaderPosition:
        HeaderPosition = FixedFromText(value);
        hasHeaderPosition = true;
        break;
    case kZVXProp_Page_FooterPosition:
        FooterPosition = FixedFromText(value);
        hasFooterPosition = true;
        break;
    case kZVXProp_Page_PageOverlap:
        PageOverlap = FixedFromText(value);
        hasPageOverlap = true;
        break;
    case kZVXProp_Page_PrintTrimMarks:
        PrintTrimMarks = ZVXMLTextIsTrue(value);
        hasPrintTrimMarks = true;
        break;
    case kZVXProp_Page_HeightPages:
        HeightPages = ZVXMLTextToInteger<std::uint16_t>(value);
        hasHeightPages = true;
        break;
    case kZVXProp_Page_WidthPages:
        WidthPages = ZVXMLTextToInteger<std::uint16_t>(value);
        hasWidthPages = true;
        break;
    case kZVXProp_Page_Header:
        Header = ZVXString(UnicodeToString(value));
        break;
    case kZVXProp_Page_Footer:
        Footer = ZVXString(UnicodeToString(value));
        break;
    case kZVXProp_Page_DrawingSpace:
        DrawingSpace = value == kPoster ? 1 : 0;
        break;
    case kZVXProp_Page_SplitterPositions:
        SplitterPositions.clear();
        for (double number : ZVXMLTextToNumberList(value))
            SplitterPositions.push_back(ZVXSaturate<std::int32_t>(number * kFixedUnit));
        break;
    case kZVXProp_Page_PageDefinition:
        PageDefinition = ZVXNames<ZVXPageDefinition>().lookup(std::string_view(value));
        break;
    default:
        ZVXObject::XMLStoreAttribute(tag, value);
    }
}
