#include "ZVXDocument.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "XMLDataSink.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXNumberText.h"
#include "ZVXText.h"
#include "ZVXTextEncoding.h"
#include "invalid_zvx_error.h"

namespace {

// The display switches and the magnification, in the order both writers use.
const std::uint16_t kSwitchesOrder[] = {
    kZVXProp_FractionalWidths,
    kZVXProp_InterpretChemically,
    kZVXProp_ShowAtomQuery,
    kZVXProp_ShowAtomStereo,
    kZVXProp_ShowAtomEnhancedStereo,
    kZVXProp_ShowAtomNumber,
    kZVXProp_ShowResidueID,
    kZVXProp_ShowBondQuery,
    kZVXProp_ShowBondRxn,
    kZVXProp_ShowBondStereo,
    kZVXProp_ShowTerminalCarbonLabels,
    kZVXProp_ShowNonTerminalCarbonLabels,
    kZVXProp_HideImplicitHydrogens,
};

// The metrics to the line heights, in the order both writers use.
const std::uint16_t kMetricsOrder[] = {
    kZVXProp_HashSpacing,         kZVXProp_MarginWidth,
    kZVXProp_LineWidth,           kZVXProp_BoldWidth,
    kZVXProp_BondLength,          kZVXProp_BondSpacing,
    kZVXProp_BondSpacingAbs,      kZVXProp_ChainAngle,
    kZVXProp_LabelJustification,  kZVXProp_CaptionJustification,
    kZVXProp_AminoAcidTermini,    kZVXProp_ShowSequenceTermini,
    kZVXProp_ShowSequenceBonds,   kZVXProp_ResidueWrapCount,
    kZVXProp_ResidueBlockCount,   kZVXProp_ResidueZigZag,
    kZVXProp_NumberResidueBlocks, kZVXProp_LabelLineHeight,
    kZVXProp_CaptionLineHeight,
};

const char kPrintRecordSizeError[] = "MacPrintInfo wrong size";
const char kPrintRecordTextError[] = "print record must be exactly 120 bytes";

// The document's own texts in ZVXML: held in the default legacy encoding, carried as UTF-8.
std::string ToXMLText(const std::string& text) { return StringToUnicode("", text, kZVXCharSetUnknown); }

ZVXPoint2D ReadPoint(ZVXDataSource& source)
{
    ZVXPoint2D point;
    point.y = static_cast<std::int32_t>(source.GetUINT32());
    point.x = static_cast<std::int32_t>(source.GetUINT32());
    return point;
}

ZVXRectangle ReadRectangle(ZVXDataSource& source)
{
    ZVXRectangle rect;
    rect.top = static_cast<std::int32_t>(source.GetUINT32());
    rect.left = static_cast<std::int32_t>(source.GetUINT32());
    rect.bottom = static_cast<std::int32_t>(source.GetUINT32());
    rect.right = static_cast<std::int32_t>(source.GetUINT32());
    return rect;
}

// Window placement in ZVXML: the two values times 65536, as files have always held them.
void PutWindowPoint(XMLDataSink& sink, std::uint16_t tag, const ZVXPoint2D& point)
{
    ZVXMLPutAttributeStart(sink, tag);
    sink << static_cast<long long>(point.x) * 65536 << ' ' << static_cast<long long>(point.y) * 65536;
    ZVXMLPutAttributeEnd(sink);
}

// Two decimal integers, each divided by 65536 again, so that what was written reads back.
ZVXPoint2D WindowPointFromText(const std::string& text)
{
    long long values[2] = {0, 0};
    const char* pos = text.c_str();
    for (long long& value : values) {
        char* end = nullptr;
        value = std::strtoll(pos, &end, 10);
        if (end == pos)
            break;
        pos = end;
    }
    const auto coordinate = [](long long value) {
        value /= 65536;
        return static_cast<std::int32_t>(std::clamp<long long>(value, std::numeric_limits<std::int32_t>::min(),
                                                               std::numeric_limits<std::int32_t>::max()));
    };
    return ZVXPoint2D{coordinate(values[0]), coordinate(values[1])};
}

void PutAlpha(XMLDataSink& sink, std::uint16_t tag, std::uint16_t alpha)
{
    ZVXMLPutAttribute(sink, tag, std::string_view(ZVXValueToString(alpha / 65535.0, 4)));
}

}  // namespace

ZVXDocument::ZVXDocument(std::int32_t id)
    : ZVXObject(kZVXObj_Document, id)
{
}

ZVXDocument::~ZVXDocument() = default;

std::string ZVXDocument::XMLObjectName() const { return "ZVXML"; }

ZVXObject* ZVXDocument::Clone() const { return new ZVXDocument(*this); }

std::uint16_t ZVXDocument::GetTag() const { return kZVXObj_Document; }

std::vector<const ZVXAttributeTable*> ZVXDocument::AttributeTables() const { return ZVXObject::AttributeTables(); }

void ZVXDocument::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    const auto checkLength = [&](std::uint32_t expected) {
        if (length != expected)
            throw invalid_zvx_error(GetID(), GetTag(), tag);
    };
    if (ZVXStoreKelmiro(source, tag, length, chemicalProperties))
        return;
    if (settings.StoreAttribute(source, tag, length, GetID(), GetTag()))
        return;
    switch (tag) {
    case kZVXProp_CreationProgram:
        creationProgram.Read(source, length);
        break;
    case kZVXProp_Name:
        name.Read(source, length);
        break;
    case kZVXProp_Comment:
        comment.Read(source, length);
        break;
    case kZVXProp_CartridgeData:
        cartridgeData = source.GetString(length);
        break;
    case kZVXProp_BoundingBox:
        checkLength(16);
        boundingBox.Set(ReadRectangle(source));
        break;
    case kZVXProp_PrintMargins:
        checkLength(16);
        printMargins.Set(ReadRectangle(source));
        break;
    case kZVXProp_WindowPosition:
        checkLength(8);
        windowPosition.Set(ReadPoint(source));
        break;
    case kZVXProp_WindowSize:
        checkLength(8);
        windowSize.Set(ReadPoint(source));
        break;
    case kZVXProp_FixInPlaceExtent:
        checkLength(8);
        fixInPlaceExtent.Set(ReadPoint(source));
        break;
    case kZVXProp_FixInPlaceGap:
        checkLength(8);
        fixInPlaceGap.Set(ReadPoint(source));
        break;
    case kZVXProp_WindowIsZoomed:
        windowIsZoomed.Set(ZVXReadBoolean(source, length));
        break;
    case kZVXProp_Magnification:
        magnification.Set(static_cast<std::int16_t>(source.GetUINT(length)));
        break;
    case kZVXProp_ForegroundColor:
        foregroundColor.Set(static_cast<std::uint16_t>(source.GetUINT(length)));
        break;
    case kZVXProp_BackgroundColor:
        backgroundColor.Set(static_cast<std::uint16_t>(source.GetUINT(length)));
        break;
    case kZVXProp_ForegroundAlpha:
        foregroundAlpha.Set(static_cast<std::uint16_t>(source.GetUINT(length)));
        break;
    case kZVXProp_BackgroundAlpha:
        backgroundAlpha.Set(static_cast<std::uint16_t>(source.GetUINT(length)));
        break;
    case kZVXProp_ColorTable:
        colorTable.Read(source, length);
        break;
    case kZVXProp_FontTable:
        fontTable.Read(source, length);
        break;
    case kZVXProp_MacPrintInfo: {
        if (length != kPrintRecordSize)
            throw std::runtime_error(kPrintRecordSizeError);
        std::array<std::uint8_t, kPrintRecordSize> record;
        source.GetBytes(record.data(), record.size());
        printRecord.Set(record);
        break;
    }
    default:
        ZVXObject::StoreAttribute(source, tag, length);
    }
}

void ZVXDocument::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXObject::WriteAttributesTo(sink);
    if (!creationProgram.Text().empty())
        sink.PutAttributeZVXString(kZVXProp_CreationProgram, creationProgram);
    if (!name.Text().empty())
        sink.PutAttributeZVXString(kZVXProp_Name, name);
    if (!comment.Text().empty())
        sink.PutAttributeZVXString(kZVXProp_Comment, comment);
    if (!cartridgeData.empty())
        sink.PutAttribute(kZVXProp_CartridgeData, cartridgeData.data(),
                          static_cast<std::uint32_t>(cartridgeData.size()));
    if (boundingBox.present)
        sink.PutAttribute(kZVXProp_BoundingBox, boundingBox.value);
    if (windowPosition.present)
        sink.PutAttribute(kZVXProp_WindowPosition, windowPosition.value);
    if (windowSize.present)
        sink.PutAttribute(kZVXProp_WindowSize, windowSize.value);
    if (windowIsZoomed.present) {
        // Presence alone means zoomed; a window that is not zoomed says so with a 0.
        if (windowIsZoomed.value)
            sink.PutAttributeHeader(kZVXProp_WindowIsZoomed, 0);
        else
            ZVXPutSizedInteger(sink, kZVXProp_WindowIsZoomed, 0, 1);
    }
    for (std::uint16_t tag : kSwitchesOrder)
        settings.WriteAttribute(sink, tag);
    if (magnification.present)
        ZVXPutSizedInteger(sink, kZVXProp_Magnification, static_cast<std::uint16_t>(magnification.value), 2);
    settings.WriteAttribute(sink, kZVXProp_LabelStyle);
    settings.WriteAttribute(sink, kZVXProp_CaptionStyle);
    for (std::uint16_t tag : kMetricsOrder)
        settings.WriteAttribute(sink, tag);
    if (printMargins.present)
        sink.PutAttribute(kZVXProp_PrintMargins, printMargins.value);
    if (foregroundColor.present)
        ZVXPutSizedInteger(sink, kZVXProp_ForegroundColor, foregroundColor.value, 2);
    if (backgroundColor.present)
        ZVXPutSizedInteger(sink, kZVXProp_BackgroundColor, backgroundColor.value, 2);
    if (foregroundAlpha.present)
        ZVXPutSizedInteger(sink, kZVXProp_ForegroundAlpha, foregroundAlpha.value, 2);
    if (backgroundAlpha.present)
        ZVXPutSizedInteger(sink, kZVXProp_BackgroundAlpha, backgroundAlpha.value, 2);
    if (colorTable.size() > 0)
        colorTable.Write(sink);
    if (!fontTable.empty())
        fontTable.Write(sink);
    if (printRecord.present)
        sink.PutAttribute(kZVXProp_MacPrintInfo, printRecord.value.data(), kPrintRecordSize);
    if (fixInPlaceExtent.present)
        sink.PutAttribute(kZVXProp_FixInPlaceExtent, fixInPlaceExtent.value);
    if (fixInPlaceGap.present)
        sink.PutAttribute(kZVXProp_FixInPlaceGap, fixInPlaceGap.value);
    sink.PutAttribute(chemicalProperties);
}

void ZVXDocument::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXObject::XMLWriteAttributes(sink);
    if (!creationProgram.Text().empty())
        ZVXMLPutAttribute(sink, kZVXProp_CreationProgram, std::string_view(ToXMLText(creationProgram.Text())));
    if (!name.Text().empty())
        ZVXMLPutAttribute(sink, kZVXProp_Name, std::string_view(ToXMLText(name.Text())));
    if (!comment.Text().empty())
        ZVXMLPutAttribute(sink, kZVXProp_Comment, std::string_view(ToXMLText(comment.Text())));
    if (!cartridgeData.empty())
        ZVXMLPutAttribute(sink, kZVXProp_CartridgeData,
                          std::string_view(BinaryToHex(reinterpret_cast<const std::uint8_t*>(cartridgeData.data()),
                                                       cartridgeData.size())));
    if (boundingBox.present)
        ZVXMLPutAttribute(sink, kZVXProp_BoundingBox, boundingBox.value);
    if (windowPosition.present)
        PutWindowPoint(sink, kZVXProp_WindowPosition, windowPosition.value);
    if (windowSize.present)
        PutWindowPoint(sink, kZVXProp_WindowSize, windowSize.value);
    if (windowIsZoomed.present)
        ZVXMLPutAttribute(sink, kZVXProp_WindowIsZoomed, windowIsZoomed.value);
    for (std::uint16_t tag : kSwitchesOrder)
        settings.XMLWriteAttribute(sink, tag);
    if (magnification.present)
        ZVXMLPutAttribute(sink, kZVXProp_Magnification, static_cast<std::uint16_t>(magnification.value));
    settings.XMLWriteAttribute(sink, kZVXProp_LabelStyleFont);
    settings.XMLWriteAttribute(sink, kZVXProp_CaptionStyleFont);
    for (std::uint16_t tag : kMetricsOrder)
        settings.XMLWriteAttribute(sink, tag);
    if (printMargins.present)
        ZVXMLPutAttribute(sink, kZVXProp_PrintMargins, printMargins.value);
    if (printRecord.present)
        ZVXMLPutAttribute(sink, kZVXProp_MacPrintInfo,
                          std::string_view(BinaryToHex(printRecord.value.data(), kPrintRecordSize)));
    if (fixInPlaceExtent.present)
        ZVXMLPutAttribute(sink, kZVXProp_FixInPlaceExtent, fixInPlaceExtent.value);
    if (fixInPlaceGap.present)
        ZVXMLPutAttribute(sink, kZVXProp_FixInPlaceGap, fixInPlaceGap.value);
    ZVXMLPutKelmiros(sink, chemicalProperties);
    if (foregroundColor.present)
        ZVXMLPutAttribute(sink, kZVXProp_ForegroundColor, foregroundColor.value);
    if (backgroundColor.present)
        ZVXMLPutAttribute(sink, kZVXProp_BackgroundColor, backgroundColor.value);
    if (foregroundAlpha.present)
        PutAlpha(sink, kZVXProp_ForegroundAlpha, foregroundAlpha.value);
    if (backgroundAlpha.present)
        PutAlpha(sink, kZVXProp_BackgroundAlpha, backgroundAlpha.value);
}

bool ZVXDocument::XMLNeedToWriteContent() const { return colorTable.size() > 0 || !fontTable.empty(); }

void ZVXDocument::XMLWriteContent(XMLDataSink& sink) const
{
    if (colorTable.size() > 0)
        colorTable.XMLWrite(sink);
    if (!fontTable.empty()) {
        sink.PushFontTable(fontTable);
        fontTable.XMLWrite(sink);
    }
}

void ZVXDocument::XMLWriteContentDone(XMLDataSink& sink) const
{
    if (!fontTable.empty())
        sink.PopFontTable(fontTable);
}

void ZVXDocument::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    if (ZVXIsKelmiroTag(tag)) {
        chemicalProperties.push_back(ZVXKelmiro{tag, ZVXString(UnicodeToString(value))});
        return;
    }
    if (settings.XMLStoreAttribute(tag, value))
        return;
    switch (tag) {
    case kZVXProp_CreationProgram:
        creationProgram = ZVXString(UnicodeToString(value));
        break;
    case kZVXProp_Name:
        name = ZVXString(UnicodeToString(value));
        break;
    case kZVXProp_Comment:
        comment = ZVXString(UnicodeToString(value));
        break;
    case kZVXProp_CartridgeData: {
        const std::vector<std::uint8_t> bytes = HexToBinary(value);
        cartridgeData.assign(bytes.begin(), bytes.end());
        break;
    }
    case kZVXProp_BoundingBox:
        boundingBox.Set(StringToZVXRectangle(value));
        break;
    case kZVXProp_PrintMargins:
        printMargins.Set(StringToZVXRectangle(value));
        break;
    case kZVXProp_WindowPosition:
        windowPosition.Set(WindowPointFromText(value));
        break;
    case kZVXProp_WindowSize:
        windowSize.Set(WindowPointFromText(value));
        break;
    case kZVXProp_FixInPlaceExtent:
        fixInPlaceExtent.Set(StringToZVXPoint2D(value));
        break;
    case kZVXProp_FixInPlaceGap:
        fixInPlaceGap.Set(StringToZVXPoint2D(value));
        break;
    case kZVXProp_WindowIsZoomed:
        windowIsZoomed.Set(ZVXMLTextIsTrue(value));
        break;
    case kZVXProp_Magnification:
        magnification.Set(static_cast<std::int16_t>(ZVXMLTextToInteger<std::uint16_t>(value)));
        break;
    case kZVXProp_ForegroundColor:
        foregroundColor.Set(ZVXMLTextToInteger<std::uint16_t>(value));
        break;
    case kZVXProp_BackgroundColor:
        backgroundColor.Set(ZVXMLTextToInteger<std::uint16_t>(value));
        break;
    case kZVXProp_ForegroundAlpha:
        foregroundAlpha.Set(ZVXMLTextToScaled<std::uint16_t>(value, 65535.0));
        break;
    case kZVXProp_BackgroundAlpha:
        backgroundAlpha.Set(ZVXMLTextToScaled<std::uint16_t>(value, 65535.0));
        break;
    case kZVXProp_MacPrintInfo: {
        const std::vector<std::uint8_t> bytes = HexToBinary(value);
        if (bytes.size() != kPrintRecordSize)
            throw std::runtime_error(kPrintRecordTextError);
        std::array<std::uint8_t, kPrintRecordSize> record;
        std::copy(bytes.begin(), bytes.end(), record.begin());
        printRecord.Set(record);
        break;
    }
    default:
        ZVXObject::XMLStoreAttribute(tag, value);
    }
}
