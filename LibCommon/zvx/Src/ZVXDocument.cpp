#include "ZVXDocument.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "XMLDataSink.h"
#include "ZVXAttributeTable.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXNumberText.h"
#include "ZVXSettingsAttributes.h"
#include "ZVXText.h"
#include "ZVXTextEncoding.h"
#include "invalid_zvx_error.h"

namespace {

const char kPrintRecordSizeError[] = "MacPrintInfo wrong size";
const char kPrintRecordTextError[] = "print record must be exactly 120 bytes";

// Window placement in ZVXML: the two values times 65536, as files have always held them; read
// back as two decimal integers, each divided by 65536 again, so that what was written reads back.
struct WindowPoint : zvxcodec::Point2D {
    static Value FromText(const std::string& text)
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
        return Value{coordinate(values[0]), coordinate(values[1])};
    }
    static void Put(XMLDataSink& sink, std::uint16_t tag, const Value& point)
    {
        ZVXMLPutAttributeStart(sink, tag);
        sink << static_cast<long long>(point.x) * 65536 << ' ' << static_cast<long long>(point.y) * 65536;
        ZVXMLPutAttributeEnd(sink);
    }
    static constexpr Value kSamples[] = {{40, 300}};
};

// Bytes kept for the program that wrote them: binary as they are, ZVXML in hex.
struct HexBytes {
    using Value = std::string;
    static Value Read(ZVXDataSource& source, std::uint32_t length, const ZVXObject&, std::uint16_t)
    {
        return source.GetString(length);
    }
    static void Write(ZVXDataSink& sink, std::uint16_t tag, const Value& value)
    {
        sink.PutAttribute(tag, value.data(), static_cast<std::uint32_t>(value.size()));
    }
    static Value FromText(const std::string& text)
    {
        const std::vector<std::uint8_t> bytes = HexToBinary(text);
        return Value(bytes.begin(), bytes.end());
    }
    static void Put(XMLDataSink& sink, std::uint16_t tag, const Value& value)
    {
        ZVXMLPutAttribute(
            sink, tag,
            std::string_view(BinaryToHex(reinterpret_cast<const std::uint8_t*>(value.data()), value.size())));
    }
    static inline const Value kSamples[] = {std::string("\x01\xFE"
                                                        "keep",
                                                        6)};
};

// The print record: exactly its size in both forms, ZVXML in hex.
struct PrintRecord {
    using Value = std::array<std::uint8_t, ZVXDocument::kPrintRecordSize>;
    static Value Read(ZVXDataSource& source, std::uint32_t length, const ZVXObject&, std::uint16_t)
    {
        if (length != ZVXDocument::kPrintRecordSize)
            throw std::runtime_error(kPrintRecordSizeError);
        Value record;
        source.GetBytes(record.data(), record.size());
        return record;
    }
    static void Write(ZVXDataSink& sink, std::uint16_t tag, const Value& value)
    {
        sink.PutAttribute(tag, value.data(), ZVXDocument::kPrintRecordSize);
    }
    static Value FromText(const std::string& text)
    {
        const std::vector<std::uint8_t> bytes = HexToBinary(text);
        if (bytes.size() != ZVXDocument::kPrintRecordSize)
            throw std::runtime_error(kPrintRecordTextError);
        Value record;
        std::copy(bytes.begin(), bytes.end(), record.begin());
        return record;
    }
    static void Put(XMLDataSink& sink, std::uint16_t tag, const Value& value)
    {
        ZVXMLPutAttribute(sink, tag, std::string_view(BinaryToHex(value.data(), value.size())));
    }
    static inline const Value kSamples[] = {Value{1, 2, 3}};
};

// Zoomed or not: presence alone means zoomed, a window that is not zoomed says so with a 0.
struct Zoomed {
    using Value = bool;
    static Value Read(ZVXDataSource& source, std::uint32_t length, const ZVXObject&, std::uint16_t)
    {
        return ZVXReadBoolean(source, length);
    }
    static void Write(ZVXDataSink& sink, std::uint16_t tag, Value value)
    {
        if (value)
            sink.PutAttributeHeader(tag, 0);
        else
            ZVXPutSizedInteger(sink, tag, 0, 1);
    }
    static Value FromText(const std::string& text) { return ZVXMLTextIsTrue(text); }
    static void Put(XMLDataSink& sink, std::uint16_t tag, Value value) { ZVXMLPutAttribute(sink, tag, value); }
    static constexpr Value kSamples[] = {false};
};

// The magnification: ZVXML as its unsigned 16 bits.
struct Unsigned16 : zvxtext::Integer {
    template <class T>
    static T From(const std::string& text)
    {
        return static_cast<T>(ZVXMLTextToInteger<std::uint16_t>(text));
    }
    template <class T>
    static void Put(XMLDataSink& sink, std::uint16_t tag, T value)
    {
        ZVXMLPutAttribute(sink, tag, static_cast<std::uint16_t>(value));
    }
};

template <auto Member, class Codec, class When = zvxwhen::Set>
constexpr ZVXAttributeRow DocumentRow(std::uint16_t tag)
{
    return ZVXRow<ZVXDocument, Member, Codec, When>(tag);
}

template <class T, class Text = zvxtext::Integer>
using Short = zvxcodec::Fixed<T, 2, Text>;
using zvxcodec::PlainText;
using zvxcodec::Point2D;
using zvxcodec::Rectangle;
using zvxwhen::NotEmpty;

// Five tables, because the drawing settings, the colour and font tables and the chemical
// properties fall between them, in each form at a place of their own.
const ZVXAttributeTable kWindowAttributes({
    DocumentRow<&ZVXDocument::creationProgram, PlainText, NotEmpty>(kZVXProp_CreationProgram),
    DocumentRow<&ZVXDocument::name, PlainText, NotEmpty>(kZVXProp_Name),
    DocumentRow<&ZVXDocument::comment, PlainText, NotEmpty>(kZVXProp_Comment),
    DocumentRow<&ZVXDocument::cartridgeData, HexBytes, NotEmpty>(kZVXProp_CartridgeData),
    DocumentRow<&ZVXDocument::boundingBox, Rectangle>(kZVXProp_BoundingBox),
    DocumentRow<&ZVXDocument::windowPosition, WindowPoint>(kZVXProp_WindowPosition),
    DocumentRow<&ZVXDocument::windowSize, WindowPoint>(kZVXProp_WindowSize),
    DocumentRow<&ZVXDocument::windowIsZoomed, Zoomed>(kZVXProp_WindowIsZoomed),
});

const ZVXAttributeTable kMagnificationAttributes({
    DocumentRow<&ZVXDocument::magnification, Short<std::int16_t, Unsigned16>>(kZVXProp_Magnification),
});

const ZVXAttributeTable kMarginAttributes({
    DocumentRow<&ZVXDocument::printMargins, Rectangle>(kZVXProp_PrintMargins),
});

const ZVXAttributeTable kColorAttributes({
    DocumentRow<&ZVXDocument::foregroundColor, Short<std::uint16_t>>(kZVXProp_ForegroundColor),
    DocumentRow<&ZVXDocument::backgroundColor, Short<std::uint16_t>>(kZVXProp_BackgroundColor),
    DocumentRow<&ZVXDocument::foregroundAlpha, Short<std::uint16_t, zvxtext::Alpha>>(kZVXProp_ForegroundAlpha),
    DocumentRow<&ZVXDocument::backgroundAlpha, Short<std::uint16_t, zvxtext::Alpha>>(kZVXProp_BackgroundAlpha),
});

const ZVXAttributeTable kPrintAttributes({
    DocumentRow<&ZVXDocument::printRecord, PrintRecord>(kZVXProp_MacPrintInfo),
    DocumentRow<&ZVXDocument::fixInPlaceExtent, Point2D>(kZVXProp_FixInPlaceExtent),
    DocumentRow<&ZVXDocument::fixInPlaceGap, Point2D>(kZVXProp_FixInPlaceGap),
});

const ZVXAttributeTable kSwitchAttributes = ZVXAttributeTable::Fixed<zvxsettings::kSwitches<ZVXDocument>>();
const ZVXAttributeTable kMetricAttributes = ZVXAttributeTable::Fixed<zvxsettings::kMetrics<ZVXDocument>>();

const ZVXAttributeTable* const kDocumentTables[] = {&kWindowAttributes, &kSwitchAttributes, &kMagnificationAttributes,
                                                    &kMetricAttributes, &kMarginAttributes, &kColorAttributes,
                                                    &kPrintAttributes};
const ZVXAttributeReader kDocumentReader{&kWindowAttributes, &kSwitchAttributes, &kMagnificationAttributes,
                                         &kMetricAttributes, &kMarginAttributes, &kColorAttributes,
                                         &kPrintAttributes};

}  // namespace

ZVXDocument::ZVXDocument(std::int32_t id)
    : ZVXObject(kZVXObj_Document, id)
{
}

ZVXDocument::~ZVXDocument() = default;

std::string ZVXDocument::XMLObjectName() const { return "ZVXML"; }

std::unique_ptr<ZVXObject> ZVXDocument::Clone() const { return std::make_unique<ZVXDocument>(*this); }

std::uint16_t ZVXDocument::GetTag() const { return kZVXObj_Document; }

std::vector<const ZVXAttributeTable*> ZVXDocument::AttributeTables() const
{
    auto tables = ZVXObject::AttributeTables();
    tables.insert(tables.end(), std::begin(kDocumentTables), std::end(kDocumentTables));
    return tables;
}

void ZVXDocument::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    if (ZVXStoreKelmiro(source, tag, length, chemicalProperties))
        return;
    if (settings.StoreStyle(source, tag, length, GetID(), GetTag()))
        return;
    if (kDocumentReader.Read(*this, source, tag, length))
        return;
    if (tag == kZVXProp_ColorTable)
        colorTable.Read(source, length);
    else if (tag == kZVXProp_FontTable)
        fontTable.Read(source, length);
    else
        ZVXObject::StoreAttribute(source, tag, length);
}

void ZVXDocument::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXObject::WriteAttributesTo(sink);
    kWindowAttributes.Write(*this, sink);
    kSwitchAttributes.Write(*this, sink);
    kMagnificationAttributes.Write(*this, sink);
    settings.WriteStyles(sink);
    kMetricAttributes.Write(*this, sink);
    kMarginAttributes.Write(*this, sink);
    kColorAttributes.Write(*this, sink);
    if (colorTable.size() > 0)
        colorTable.Write(sink);
    if (!fontTable.empty())
        fontTable.Write(sink);
    kPrintAttributes.Write(*this, sink);
    sink.PutAttribute(chemicalProperties);
}

void ZVXDocument::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXObject::XMLWriteAttributes(sink);
    kWindowAttributes.XMLWrite(*this, sink);
    kSwitchAttributes.XMLWrite(*this, sink);
    kMagnificationAttributes.XMLWrite(*this, sink);
    settings.XMLWriteStyles(sink);
    kMetricAttributes.XMLWrite(*this, sink);
    kMarginAttributes.XMLWrite(*this, sink);
    kPrintAttributes.XMLWrite(*this, sink);
    ZVXMLPutKelmiros(sink, chemicalProperties);
    kColorAttributes.XMLWrite(*this, sink);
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
    if (settings.XMLStoreStyle(tag, value))
        return;
    if (kDocumentReader.XMLRead(*this, tag, value))
        return;
    ZVXObject::XMLStoreAttribute(tag, value);
}
