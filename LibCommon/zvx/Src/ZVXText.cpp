#include "ZVXText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "XMLDataSink.h"
#include "ZVXAttributeTable.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXFontTable.h"
#include "ZVXNumberText.h"
#include "ZVXTextEncoding.h"
#include "invalid_zvx_error.h"

namespace {

// The names of the node's label display, which a text's label alignment takes.
const XMLPutEnum<std::int32_t>::Pair kLabelAlignmentNames[] = {
    {0, "Auto"}, {1, "Left"}, {2, "Center"}, {3, "Right"}, {4, "Above"}, {5, "Below"}, {6, "Best"},
};

const XMLPutEnum<std::int32_t>& LabelAlignmentNames()
{
    static const XMLPutEnum<std::int32_t> names(kLabelAlignmentNames, 0);
    return names;
}

// Label alignments of older files: 7 to 9 and 13 to 15 stand for Left, Center, Right, Above,
// Below and Auto.
std::int32_t CurrentLabelAlignment(std::uint32_t value)
{
    switch (value) {
    case 7:
        return 1;
    case 8:
        return 2;
    case 9:
        return 3;
    case 13:
        return 4;
    case 14:
        return 5;
    case 15:
        return 0;
    default:
        return static_cast<std::int32_t>(value);
    }
}

// Whitespace-separated 16-bit numbers up to the first text that is not one.
std::vector<std::uint16_t> ParseLineStarts(std::string_view text)
{
    std::vector<std::uint16_t> starts;
    std::size_t pos = 0;
    for (;;) {
        while (pos < text.size() && std::strchr(" \t\r\n", text[pos]) != nullptr)
            ++pos;
        if (pos == text.size())
            break;
        std::uint16_t value = 0;
        const auto result = std::from_chars(text.data() + pos, text.data() + text.size(), value);
        const bool endsHere = result.ptr == text.data() + text.size() || std::strchr(" \t\r\n", *result.ptr) != nullptr;
        if (result.ec != std::errc() || !endsHere)
            break;
        starts.push_back(value);
        pos = static_cast<std::size_t>(result.ptr - text.data());
    }
    return starts;
}

// The name and character set of a run's font in the current table; without a table or an entry
// for the font, none (no name, character set 0), as the reader takes it too.
ZVXFontTableEntry RunFont(const XMLDataSink& sink, std::uint16_t font)
{
    if (const ZVXFontTable* table = sink.CurrentFontTable()) {
        try {
            return table->LookupFont(font);
        } catch (const std::runtime_error&) {
        }
    }
    return ZVXFontTableEntry();
}

void PutRun(XMLDataSink& sink, const std::string& text, const ZVXStyle& run, std::size_t end)
{
    sink << "<s font=\"" << (run.font == 0xFFFF ? -1 : static_cast<int>(run.font)) << "\" size=\"" << run.size / 20.0
         << '"';
    if (run.color != 3) {
        sink << " color=\"" << static_cast<unsigned>(run.color) << '"';
        if (run.alphaSet)
            sink << " alpha=\"" << static_cast<unsigned>(run.alpha) << '"';
    }
    if (run.face != 0)
        sink << " face=\"" << static_cast<unsigned>(run.face) << '"';
    sink << '>';
    if (run.startChar < end) {
        const std::string_view chars = std::string_view(text).substr(run.startChar, end - run.startChar);
        const ZVXFontTableEntry font = RunFont(sink, run.font);
        XMLPutContent(sink, StringToUnicode(font.name, chars, font.charSet));
    }
    sink << "</s>";
}

template <auto Member, class Codec, class When = zvxwhen::NotDefault<0>>
constexpr ZVXAttributeRow TextRow(std::uint16_t tag)
{
    return ZVXRow<ZVXText, Member, Codec, When>(tag);
}

// The label alignment: older values read as today's, the fewest bytes written, ZVXML by the
// names of the node's label display.
struct LabelAlignment {
    using Value = std::int32_t;
    static Value Read(ZVXDataSource& source, std::uint32_t length, const ZVXObject&, std::uint16_t)
    {
        return CurrentLabelAlignment(source.GetUINT(length));
    }
    static void Write(ZVXDataSink& sink, std::uint16_t tag, Value value)
    {
        ZVXPutCompactUnsigned(sink, tag, static_cast<std::uint32_t>(value));
    }
    static Value FromText(const std::string& text) { return LabelAlignmentNames().lookup(std::string_view(text)); }
    static void Put(XMLDataSink& sink, std::uint16_t tag, Value value)
    {
        ZVXMLPutAttribute(sink, tag, std::string_view(LabelAlignmentNames().lookup(value)));
    }
    static constexpr Value kSamples[] = {4};
};

// The word-wrap width: whole points in 2 bytes, a width they cannot carry in 4 bytes of fixed
// point; ZVXML in points.
struct WrapWidth {
    using Value = std::int32_t;
    static Value Read(ZVXDataSource& source, std::uint32_t length, const ZVXObject&, std::uint16_t)
    {
        const std::uint32_t value = source.GetUINT(length);
        return length == 2 ? ZVXSaturate<std::int32_t>(value * 65536.0) : static_cast<std::int32_t>(value);
    }
    static void Write(ZVXDataSink& sink, std::uint16_t tag, Value value)
    {
        const double points = std::trunc(value / 65536.0 + 0.5);
        if (points >= 1 && points <= 0xFFFF)
            ZVXPutSizedInteger(sink, tag, static_cast<std::uint32_t>(points), 2);
        else
            ZVXPutSizedInteger(sink, tag, static_cast<std::uint32_t>(value), 4);
    }
    static Value FromText(const std::string& text) { return ZVXCoordinateFromText(text); }
    static void Put(XMLDataSink& sink, std::uint16_t tag, Value value)
    {
        ZVXMLPutAttribute(sink, tag, std::string_view(ZVXCoordinateToText(value)));
    }
    static constexpr Value kSamples[] = {200 * 65536, 65536 / 4};
};

// Line starts: a 16-bit count and as many 16-bit positions, the length matching exactly.
struct LineStarts {
    using Value = std::vector<std::uint16_t>;
    static Value Read(ZVXDataSource& source, std::uint32_t length, const ZVXObject& owner, std::uint16_t tag)
    {
        const std::uint32_t count = length >= 2 ? source.GetUINT16() : 0;
        if (length < 2 || length != 2 + 2 * count)
            throw invalid_zvx_error(owner.GetID(), owner.GetTag(), tag);
        Value starts(count);
        for (std::uint16_t& start : starts)
            start = source.GetUINT16();
        return starts;
    }
    static void Write(ZVXDataSink& sink, std::uint16_t tag, const Value& value)
    {
        // The count is 16 bits, and so are the positions a list can point to.
        const std::size_t count = std::min<std::size_t>(value.size(), 0xFFFF);
        sink.PutAttributeHeader(tag, static_cast<std::uint32_t>(2 + 2 * count));
        sink.Put(static_cast<std::uint16_t>(count));
        for (std::size_t i = 0; i < count; ++i)
            sink.Put(value[i]);
    }
    static Value FromText(const std::string& text) { return ParseLineStarts(text); }
    static void Put(XMLDataSink& sink, std::uint16_t tag, const Value& value) { ZVXMLPutAttribute(sink, tag, value); }
    static inline const Value kSamples[] = {{0, 12, 40}};
};

// The line height lies between the two tables: binary writes it always, ZVXML only when set.
const ZVXAttributeTable kTextAttributes({
    TextRow<&ZVXText::rotationAngle, zvxcodec::Fixed<std::uint32_t, 4>>(kZVXProp_RotationAngle),
    TextRow<&ZVXText::justification,
            zvxcodec::Number<ZVXTextJustification,
                             ZVXBinaryInteger<1, ZVXPutWidth::CompactSigned, ZVXGetWidth::SignedAnyLength>,
                             zvxtext::Name>>(kZVXProp_Justification),
});

const ZVXAttributeTable kTextLayoutAttributes({
    TextRow<&ZVXText::wordWrapWidth, WrapWidth>(kZVXProp_WordWrapWidth),
    TextRow<&ZVXText::labelAlignment, LabelAlignment>(kZVXProp_LabelAlignment),
    TextRow<&ZVXText::lineStarts, LineStarts, zvxwhen::NotEmpty>(kZVXProp_LineStarts),
});

const ZVXAttributeTable* const kTextTables[] = {&kTextAttributes, &kTextLayoutAttributes};

}  // namespace

// ---- ZVXText ----

ZVXText::ZVXText(std::int32_t id, std::string plainText)
    : ZVXGraphicObject(kZVXObj_Text, id)
    , text(std::move(plainText))
{
}

std::string ZVXText::XMLObjectName() const { return "t"; }

std::unique_ptr<ZVXObject> ZVXText::Clone() const { return std::make_unique<ZVXText>(*this); }

std::uint16_t ZVXText::GetTag() const { return kZVXObj_Text; }

void ZVXText::AppendText(const ZVXString& more) { text += more; }

std::vector<const ZVXAttributeTable*> ZVXText::AttributeTables() const
{
    auto tables = ZVXGraphicObject::AttributeTables();
    tables.insert(tables.end(), std::begin(kTextTables), std::end(kTextTables));
    return tables;
}

void ZVXText::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    for (const ZVXAttributeTable* table : kTextTables)
        if (table->Read(*this, source, tag, length))
            return;
    if (tag == kZVXProp_LineHeight)
        lineHeight = ZVXReadLineHeight(source, length);
    // The characters and their styles: ZVXML carries them as the element's content.
    else if (tag == kZVXProp_Text)
        text.Read(source, length);
    else
        ZVXGraphicObject::StoreAttribute(source, tag, length);
}

void ZVXText::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXGraphicObject::WriteAttributesTo(sink);
    kTextAttributes.Write(*this, sink);
    ZVXPutLineHeight(sink, kZVXProp_LineHeight, lineHeight);
    kTextLayoutAttributes.Write(*this, sink);
    if (!text.Text().empty())
        sink.PutAttributeZVXString(kZVXProp_Text, text);
}

void ZVXText::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXGraphicObject::XMLWriteAttributes(sink);
    kTextAttributes.XMLWrite(*this, sink);
    if (lineHeight != 0)
        ZVXMLPutAttribute(sink, kZVXProp_LineHeight,
                          std::string_view(lineHeight == 1 ? std::string("auto") : ZVXCoordinateToText(lineHeight)));
    kTextLayoutAttributes.XMLWrite(*this, sink);
}

bool ZVXText::XMLNeedToWriteContent() const { return true; }

void ZVXText::XMLWriteContent(XMLDataSink& sink) const
{
    // A text can show another object's property like any drawn object; its "represent"
    // elements come first so that they are not lost.
    ZVXGraphicObject::XMLWriteContent(sink);
    const std::string& chars = text.Text();
    const std::vector<ZVXStyle>& runs = text.Styles();
    if (runs.empty() || runs.front().startChar > 0) {
        const std::size_t end =
            runs.empty() ? chars.size() : std::min<std::size_t>(runs.front().startChar, chars.size());
        const std::string_view plain = std::string_view(chars).substr(0, end);
        sink << "<s>";
        XMLPutContent(sink, plain);
        sink << "</s>";
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        std::size_t end = i + 1 < runs.size() ? runs[i + 1].startChar : chars.size();
        end = std::min(end, chars.size());
        PutRun(sink, chars, runs[i], end);
    }
}

void ZVXText::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    for (const ZVXAttributeTable* table : kTextTables)
        if (table->XMLRead(*this, tag, value))
            return;
    if (tag == kZVXProp_LineHeight)
        lineHeight = ZVXLineHeightFromText(value);
    else
        ZVXGraphicObject::XMLStoreAttribute(tag, value);
}

// ---- ZVXMLStringReader ----

ZVXMLStringReader::ZVXMLStringReader(const char* const* attributes)
{
    bool hasRun = false;
    ZVXStyle run;
    for (const char* const* a = attributes; a && *a; a += 2) {
        const std::string_view name = a[0];
        const std::string_view value = a[1];
        if (name == "font") {
            // -1 stands for "no font"; 65535 written as such means no run at all.
            const long long font = ZVXMLTextToLongLong(value);
            hasRun = font != 65535;
            run.font = static_cast<std::uint16_t>(font);
        } else if (name == "size") {
            run.size = ZVXMLTextToScaled<std::uint16_t>(value, 20.0);
        } else if (name == "face") {
            run.face = ZVXMLTextToInteger<std::uint16_t>(value);
        } else if (name == "color") {
            run.color = ZVXMLTextToInteger<std::uint16_t>(value);
        } else if (name == "alpha") {
            run.alpha = ZVXMLTextToInteger<std::uint16_t>(value);
            run.alphaSet = true;
        }
    }
    if (hasRun)
        m_string.Styles().push_back(run);
}

void ZVXMLStringReader::AddCharacterData(std::string_view data)
{
    std::string& chars = m_string.Text();
    const std::size_t start = chars.size();
    chars += data;
    std::replace(chars.begin() + static_cast<std::ptrdiff_t>(start), chars.end(), '\n', '\r');
}

ZVXString ZVXMLStringReader::Finish(const ZVXFontTable* fonts) const
{
    ZVXString result = m_string;
    if (result.Styles().empty())
        return result;
    // A font the table does not have, or no table, is no font at all, as for the writer: the
    // characters are converted the same way both ways, so that they do not grow on every round.
    ZVXFontTableEntry font;
    if (fonts) {
        try {
            font = fonts->LookupFont(result.Styles().front().font);
        } catch (const std::runtime_error&) {
        }
    }
    result.Text() = UnicodeToString(font.name, font.charSet, result.Text());
    return result;
}
