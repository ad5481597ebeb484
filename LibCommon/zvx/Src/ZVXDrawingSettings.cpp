/*
 * Converts drawing settings between the integers kept in memory, binary attributes and XML
 * attribute text. Coordinates, line heights and chain angles are held as fixed-point numbers with
 * 65536 to the unit, and the readers scale the shorter two-byte forms up to that. Label and
 * caption styles share one pair of XML helpers, told apart by a table of tags. The store functions
 * return false for a tag that is not theirs, so a caller can offer the same attribute elsewhere.
 */
#include "ZVXDrawingSettings.h"

#include <cmath>

#include "XMLDataSink.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXNumberText.h"
#include "ZVXString.h"
#include "ZVXTextEncoding.h"
#include "invalid_zvx_error.h"

namespace {

constexpr double kFixedOne = 65536.0;

const XMLPutEnum<ZVXTextJustification>::Pair kJustificationNames[] = {
    {kZVXTextJustification_Right, "Right"},   {kZVXTextJustification_Left, "Left"},
    {kZVXTextJustification_Center, "Center"}, {kZVXTextJustification_Full, "Full"},
    {kZVXTextJustification_Above, "Above"},   {kZVXTextJustification_Below, "Below"},
    {kZVXTextJustification_Auto, "Auto"},     {kZVXTextJustification_Best, "Best"},
};

const XMLPutEnum<ZVXAminoAcidTermini>::Pair kTerminiNames[] = {
    {kZVXAminoAcidTermini_HOH, "HOH"},
    {kZVXAminoAcidTermini_NH2COOH, "NH2COOH"},
};

// The ZVXML attributes of one style and the binary tag that carries the whole style.
struct StyleTags {
    // One tag per XML attribute, since XML spreads over four attributes what the binary form packs
    // into one.
    std::uint16_t binary, font, size, face, color;
};
constexpr StyleTags kLabelTags{kZVXProp_LabelStyle, kZVXProp_LabelStyleFont, kZVXProp_LabelStyleSize,
                               kZVXProp_LabelStyleFace, kZVXProp_LabelStyleColor};
constexpr StyleTags kCaptionTags{kZVXProp_CaptionStyle, kZVXProp_CaptionStyleFont, kZVXProp_CaptionStyleSize,
                                 kZVXProp_CaptionStyleFace, kZVXProp_CaptionStyleColor};

// Parts holding their "not set" value are left out: font 0xFFFF, size 0, face 0, color 3 or
// 0xFFFF. Size is kept in twentieths, so 240 is written as 12.
void PutStyleXML(XMLDataSink& sink, const ZVXFlagged<ZVXFontStyle>& style, const StyleTags& tags)
{
    if (!style.present)
        return;
    const ZVXFontStyle& s = style.value;
    if (s.font != 0xFFFF)
        ZVXMLPutAttribute(sink, tags.font, s.font);
    if (s.size != 0)
        ZVXMLPutAttribute(sink, tags.size, s.size / 20.0);
    if (s.face != 0)
        ZVXMLPutAttribute(sink, tags.face, s.face);
    if (s.color != 3 && s.color != 0xFFFF)
        ZVXMLPutAttribute(sink, tags.color, s.color);
}

// Stores one part of a style; the other parts keep what they had. A single known attribute is
// enough to mark the whole style present, and PutStyleXML relies on that mark.
bool StoreStyleXML(ZVXFlagged<ZVXFontStyle>& style, const StyleTags& tags, std::uint16_t tag, std::string_view text)
{
    if (tag == tags.font)
        style.value.font = ZVXMLTextToInteger<std::uint16_t>(text);
    else if (tag == tags.size)
        style.value.size = ZVXMLTextToScaled<std::uint16_t>(text, 20.0);
    else if (tag == tags.face)
        style.value.face = ZVXMLTextToInteger<std::uint16_t>(text);
    else if (tag == tags.color)
        style.value.color = ZVXMLTextToInteger<std::uint16_t>(text);
    else
        return false;
    style.present = true;
    return true;
}

}  // namespace

template <>
const XMLPutEnum<ZVXTextJustification>& ZVXNames<ZVXTextJustification>()
{
    // Built on the first call, so users in other static initializers do not depend on the order of
    // initialization. The reference stays good until the program ends.
    static const XMLPutEnum<ZVXTextJustification> names(kJustificationNames, kZVXTextJustification_Left);
    return names;
}

template <>
const XMLPutEnum<ZVXAminoAcidTermini>& ZVXNames<ZVXAminoAcidTermini>()
{
    static const XMLPutEnum<ZVXAminoAcidTermini> names(kTerminiNames, kZVXAminoAcidTermini_HOH);
    return names;
}

// An attribute without data counts as true: its mere presence is the value. The length test comes
// first, so nothing is read in that case.
bool ZVXReadBoolean(ZVXDataSource& source, std::uint32_t length) { return length == 0 || source.GetUINT(length) != 0; }

// Matching is exact and case-sensitive; "Yes" and "1" are both false.
bool ZVXMLTextIsTrue(std::string_view text) { return text == "yes" || text == "true"; }

// The width announced in the header must equal the bytes that follow. Widths other than 1 and 2
// put four bytes, so callers pass 1, 2 or 4. Higher bits of the value are dropped without a check.
void ZVXPutSizedInteger(ZVXDataSink& sink, std::uint16_t tag, std::uint32_t value, unsigned width)
{
    sink.PutAttributeHeader(tag, width);
    switch (width) {
    case 1: {
        const auto byte = static_cast<std::uint8_t>(value);
        sink.Put(&byte, 1);
        break;
    }
    case 2:
        sink.Put(static_cast<std::uint16_t>(value));
        break;
    default:
        sink.Put(value);
        break;
    }
}

void ZVXPutCompactSigned(ZVXDataSink& sink, std::uint16_t tag, std::int32_t value)
{
    // The narrowest width that keeps the sign: -1 takes one byte (0xFF), 200 takes two because one
    // signed byte ends at 127, and 40000 takes four.
    const unsigned width = value >= -128 && value <= 127 ? 1 : value >= -32768 && value <= 32767 ? 2 : 4;
    ZVXPutSizedInteger(sink, tag, static_cast<std::uint32_t>(value), width);
}

void ZVXPutCompactUnsigned(ZVXDataSink& sink, std::uint16_t tag, std::uint32_t value)
{
    // Without a sign 200 still fits one byte, so a reader has to know which of the two compact
    // forms a tag uses.
    ZVXPutSizedInteger(sink, tag, value, value <= 0xFF ? 1 : value <= 0xFFFF ? 2 : 4);
}

std::string ZVXCoordinateToText(std::int32_t value) { return ZVXValueToString(value / kFixedOne, 2); }

// "1.5" becomes 98304, that is 1.5 times 65536.
std::int32_t ZVXCoordinateFromText(std::string_view text) { return ZVXMLTextToScaled<std::int32_t>(text, kFixedOne); }

std::int32_t ZVXReadLineHeight(ZVXDataSource& source, std::uint32_t length)
{
    // The length decides the unit. Two bytes hold twentieths, so 240 gives 240 * 65536 / 20 =
    // 786432, or 12.0; the largest product, 65535 * 65536, still fits 32 unsigned bits. The values
    // 0 and 1 are codes, not heights, and pass unscaled, as do values of other lengths.
    const std::uint32_t value = source.GetUINT(length);
    if (length == 2 && value >= 2)
        return static_cast<std::int32_t>(value * 65536 / 20);
    return static_cast<std::int32_t>(value);
}

void ZVXPutLineHeight(ZVXDataSink& sink, std::uint16_t tag, std::int32_t value)
{
    // The codes 0 and 1 must stay unscaled; ZVXReadLineHeight takes them back as they are.
    if (value == 0 || value == 1) {
        ZVXPutSizedInteger(sink, tag, static_cast<std::uint32_t>(value), 2);
        return;
    }
    // Rounded to the nearest twentieth: 786432 gives 240 and goes out in two bytes. A result below
    // 2 would be read back as a code, and one above 65535 does not fit, so those heights go out
    // unscaled in four bytes.
    const double twentieths = std::trunc(value * 20.0 / kFixedOne + 0.5);
    if (twentieths >= 2 && twentieths <= 0xFFFF)
        ZVXPutSizedInteger(sink, tag, static_cast<std::uint32_t>(twentieths), 2);
    else
        ZVXPutSizedInteger(sink, tag, static_cast<std::uint32_t>(value), 4);
}

std::string ZVXLineHeightToText(std::int32_t value)
{
    if (value == 0)
        return "variable";
    if (value == 1)
        return "auto";
    return ZVXCoordinateToText(value);
}

std::int32_t ZVXLineHeightFromText(std::string_view text)
{
    if (text == "auto")
        return 1;
    if (text == "variable")
        return 0;
    return ZVXCoordinateFromText(text);
}

std::int32_t ZVXReadChainAngle(ZVXDataSource& source, std::uint32_t length)
{
    // Two bytes hold tenths of a degree: 1200 gives 1200 * 65536 / 10 = 7864320, which is 120
    // degrees. Other lengths already carry the fixed-point value.
    const std::uint32_t value = source.GetUINT(length);
    if (length == 2)
        return static_cast<std::int32_t>(value * 65536 / 10);
    return static_cast<std::int32_t>(value);
}

std::int32_t ZVXChainAngleFromText(std::string_view text)
{
    // Only negative angles are wrapped: -90 becomes 270 and is stored as 17694720, while 450 stays
    // 450.
    double degrees = ZVXMLTextToDouble(text);
    // One step into range, however far below zero the text is.
    if (degrees < 0) {
        degrees = std::fmod(degrees, 360.0);
        if (degrees < 0)
            degrees += 360.0;
    }
    return ZVXSaturate<std::int32_t>(degrees * kFixedOne + 0.5);
}

// ---- ZVXDrawingSettings ----

bool ZVXDrawingSettings::StoreStyle(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length,
                                    std::int32_t objectID, std::uint16_t objectTag)
{
    // Nothing has been read when false is returned, so the source still stands at the attribute's
    // data.
    if (tag != kZVXProp_LabelStyle && tag != kZVXProp_CaptionStyle)
        return false;
    // Checked before reading: the four 16-bit fields below take exactly 8 bytes. Their order is
    // font, face, size, color, with face ahead of size.
    if (length != 8)
        throw invalid_zvx_error(objectID, objectTag, tag);
    ZVXFontStyle style;
    style.font = source.GetUINT16();
    style.face = source.GetUINT16();
    style.size = source.GetUINT16();
    style.color = source.GetUINT16();
    (tag == kZVXProp_LabelStyle ? labelStyle : captionStyle).Set(style);
    return true;
}

bool ZVXDrawingSettings::XMLStoreStyle(std::uint16_t tag, std::string_view text)
{
    // The caption style is tried only if the tag was none of the label style's.
    return StoreStyleXML(labelStyle, kLabelTags, tag, text) || StoreStyleXML(captionStyle, kCaptionTags, tag, text);
}

void ZVXDrawingSettings::WriteStyles(ZVXDataSink& sink) const
{
    // The font alone decides here: a style with font 0xFFFF is not written, whatever its other
    // parts hold. The XML side goes by the present flag instead.
    if (labelStyle.value.font != 0xFFFF)
        sink.PutAttribute(kZVXProp_LabelStyle, labelStyle.value);
    if (captionStyle.value.font != 0xFFFF)
        sink.PutAttribute(kZVXProp_CaptionStyle, captionStyle.value);
}

void ZVXDrawingSettings::XMLWriteStyles(XMLDataSink& sink) const
{
    PutStyleXML(sink, labelStyle, kLabelTags);
    PutStyleXML(sink, captionStyle, kCaptionTags);
}

// Properties are appended in reading order, and a repeated tag is kept as a further entry.
bool ZVXStoreKelmiro(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length,
                     std::vector<ZVXKelmiro>& properties)
{
    if (!ZVXIsKelmiroTag(tag))
        return false;
    ZVXKelmiro property{tag, ZVXString()};
    property.text.Read(source, length);
    properties.push_back(std::move(property));
    return true;
}

void ZVXMLPutKelmiros(XMLDataSink& sink, const std::vector<ZVXKelmiro>& properties)
{
    // One bit per tag, counted from the first Kelmiro tag. An XML element may not carry the same
    // attribute twice, so the first property of a tag is written and later ones are skipped.
    std::uint32_t written = 0;
    for (const ZVXKelmiro& property : properties) {
        if (!ZVXIsKelmiroTag(property.tag))
            continue;
        const std::uint32_t bit = 1u << (property.tag - kZVXProp_Kelmiro_First);
        if ((written & bit) != 0)
            continue;
        written |= bit;
        ZVXMLPutAttribute(sink, property.tag,
                          std::string_view(StringToUnicode("", property.text.Text(), kZVXCharSetUnknown)));
    }
}
