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
    std::uint16_t binary, font, size, face, color;
};
constexpr StyleTags kLabelTags{kZVXProp_LabelStyle, kZVXProp_LabelStyleFont, kZVXProp_LabelStyleSize,
                               kZVXProp_LabelStyleFace, kZVXProp_LabelStyleColor};
constexpr StyleTags kCaptionTags{kZVXProp_CaptionStyle, kZVXProp_CaptionStyleFont, kZVXProp_CaptionStyleSize,
                                 kZVXProp_CaptionStyleFace, kZVXProp_CaptionStyleColor};

template <class Settings>
auto SwitchOf(Settings& s, std::uint16_t tag) -> decltype(&s.fractionalWidths)
{
    switch (tag) {
    case kZVXProp_FractionalWidths:
        return &s.fractionalWidths;
    case kZVXProp_InterpretChemically:
        return &s.interpretChemically;
    case kZVXProp_ShowAtomQuery:
        return &s.showAtomQuery;
    case kZVXProp_ShowAtomStereo:
        return &s.showAtomStereo;
    case kZVXProp_ShowAtomEnhancedStereo:
        return &s.showAtomEnhancedStereo;
    case kZVXProp_ShowAtomNumber:
        return &s.showAtomNumber;
    case kZVXProp_ShowResidueID:
        return &s.showResidueID;
    case kZVXProp_ShowBondQuery:
        return &s.showBondQuery;
    case kZVXProp_ShowBondRxn:
        return &s.showBondRxn;
    case kZVXProp_ShowBondStereo:
        return &s.showBondStereo;
    case kZVXProp_ShowTerminalCarbonLabels:
        return &s.showTerminalCarbonLabels;
    case kZVXProp_ShowNonTerminalCarbonLabels:
        return &s.showNonTerminalCarbonLabels;
    case kZVXProp_HideImplicitHydrogens:
        return &s.hideImplicitHydrogens;
    case kZVXProp_ShowSequenceTermini:
        return &s.showSequenceTermini;
    case kZVXProp_ShowSequenceBonds:
        return &s.showSequenceBonds;
    case kZVXProp_ResidueZigZag:
        return &s.residueZigZag;
    case kZVXProp_NumberResidueBlocks:
        return &s.numberResidueBlocks;
    default:
        return nullptr;
    }
}

// The five coordinates written with two decimals.
template <class Settings>
auto CoordinateOf(Settings& s, std::uint16_t tag) -> decltype(&s.hashSpacing)
{
    switch (tag) {
    case kZVXProp_HashSpacing:
        return &s.hashSpacing;
    case kZVXProp_MarginWidth:
        return &s.marginWidth;
    case kZVXProp_LineWidth:
        return &s.lineWidth;
    case kZVXProp_BoldWidth:
        return &s.boldWidth;
    case kZVXProp_BondLength:
        return &s.bondLength;
    case kZVXProp_BondSpacingAbs:
        return &s.bondSpacingAbs;
    default:
        return nullptr;
    }
}

template <class Settings>
auto JustificationOf(Settings& s, std::uint16_t tag) -> decltype(&s.labelJustification)
{
    switch (tag) {
    case kZVXProp_LabelJustification:
        return &s.labelJustification;
    case kZVXProp_CaptionJustification:
        return &s.captionJustification;
    default:
        return nullptr;
    }
}

template <class Settings>
auto ResidueCountOf(Settings& s, std::uint16_t tag) -> decltype(&s.residueWrapCount)
{
    switch (tag) {
    case kZVXProp_ResidueWrapCount:
        return &s.residueWrapCount;
    case kZVXProp_ResidueBlockCount:
        return &s.residueBlockCount;
    default:
        return nullptr;
    }
}

template <class Settings>
auto LineHeightOf(Settings& s, std::uint16_t tag) -> decltype(&s.labelLineHeight)
{
    switch (tag) {
    case kZVXProp_LabelLineHeight:
        return &s.labelLineHeight;
    case kZVXProp_CaptionLineHeight:
        return &s.captionLineHeight;
    default:
        return nullptr;
    }
}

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
    static const XMLPutEnum<ZVXTextJustification> names(kJustificationNames, kZVXTextJustification_Left);
    return names;
}

template <>
const XMLPutEnum<ZVXAminoAcidTermini>& ZVXNames<ZVXAminoAcidTermini>()
{
    static const XMLPutEnum<ZVXAminoAcidTermini> names(kTerminiNames, kZVXAminoAcidTermini_HOH);
    return names;
}

bool ZVXReadBoolean(ZVXDataSource& source, std::uint32_t length) { return length == 0 || source.GetUINT(length) != 0; }

bool ZVXMLTextIsTrue(std::string_view text) { return text == "yes" || text == "true"; }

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
    const unsigned width = value >= -128 && value <= 127 ? 1 : value >= -32768 && value <= 32767 ? 2 : 4;
    ZVXPutSizedInteger(sink, tag, static_cast<std::uint32_t>(value), width);
}

void ZVXPutCompactUnsigned(ZVXDataSink& sink, std::uint16_t tag, std::uint32_t value)
{
    ZVXPutSizedInteger(sink, tag, value, value <= 0xFF ? 1 : value <= 0xFFFF ? 2 : 4);
}

std::string ZVXCoordinateToText(std::int32_t value) { return ZVXValueToString(value / kFixedOne, 2); }

std::int32_t ZVXCoordinateFromText(std::string_view text) { return ZVXMLTextToScaled<std::int32_t>(text, kFixedOne); }

std::int32_t ZVXReadLineHeight(ZVXDataSource& source, std::uint32_t length)
{
    const std::uint32_t value = source.GetUINT(length);
    if (length == 2 && value >= 2)
        return static_cast<std::int32_t>(value * 65536 / 20);
    return static_cast<std::int32_t>(value);
}

void ZVXPutLineHeight(ZVXDataSink& sink, std::uint16_t tag, std::int32_t value)
{
    if (value == 0 || value == 1) {
        ZVXPutSizedInteger(sink, tag, static_cast<std::uint32_t>(value), 2);
        return;
    }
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
    const std::uint32_t value = source.GetUINT(length);
    if (length == 2)
        return static_cast<std::int32_t>(value * 65536 / 10);
    return static_cast<std::int32_t>(value);
}

std::int32_t ZVXChainAngleFromText(std::string_view text)
{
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

bool ZVXDrawingSettings::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length,
                                        std::int32_t objectID, std::uint16_t objectTag)
{
    if (auto* flag = SwitchOf(*this, tag)) {
        flag->Set(ZVXReadBoolean(source, length));
    } else if (auto* coordinate = CoordinateOf(*this, tag)) {
        coordinate->Set(static_cast<std::int32_t>(source.GetUINT(length)));
    } else if (auto* justification = JustificationOf(*this, tag)) {
        justification->Set(static_cast<ZVXTextJustification>(source.GetINT(length)));
    } else if (auto* count = ResidueCountOf(*this, tag)) {
        count->Set(static_cast<std::uint16_t>(source.GetINT(length)));
    } else if (auto* height = LineHeightOf(*this, tag)) {
        height->Set(ZVXReadLineHeight(source, length));
    } else if (tag == kZVXProp_LabelStyle || tag == kZVXProp_CaptionStyle) {
        if (length != 8)
            throw invalid_zvx_error(objectID, objectTag, tag);
        ZVXFontStyle style;
        style.font = source.GetUINT16();
        style.face = source.GetUINT16();
        style.size = source.GetUINT16();
        style.color = source.GetUINT16();
        (tag == kZVXProp_LabelStyle ? labelStyle : captionStyle).Set(style);
    } else if (tag == kZVXProp_BondSpacing) {
        bondSpacing.Set(static_cast<std::uint16_t>(source.GetUINT(length)));
    } else if (tag == kZVXProp_ChainAngle) {
        chainAngle.Set(ZVXReadChainAngle(source, length));
    } else if (tag == kZVXProp_AminoAcidTermini) {
        aminoAcidTermini.Set(static_cast<ZVXAminoAcidTermini>(source.GetINT(length)));
    } else {
        return false;
    }
    return true;
}

bool ZVXDrawingSettings::XMLStoreAttribute(std::uint16_t tag, std::string_view text)
{
    if (auto* flag = SwitchOf(*this, tag)) {
        flag->Set(ZVXMLTextIsTrue(text));
    } else if (auto* coordinate = CoordinateOf(*this, tag)) {
        coordinate->Set(ZVXCoordinateFromText(text));
    } else if (auto* justification = JustificationOf(*this, tag)) {
        justification->Set(ZVXNames<ZVXTextJustification>().lookup(text));
    } else if (auto* count = ResidueCountOf(*this, tag)) {
        count->Set(ZVXMLTextToInteger<std::uint16_t>(text));
    } else if (auto* height = LineHeightOf(*this, tag)) {
        height->Set(ZVXLineHeightFromText(text));
    } else if (tag == kZVXProp_BondSpacing) {
        bondSpacing.Set(ZVXMLTextToScaled<std::uint16_t>(text, 10.0));
    } else if (tag == kZVXProp_ChainAngle) {
        chainAngle.Set(ZVXChainAngleFromText(text));
    } else if (tag == kZVXProp_AminoAcidTermini) {
        aminoAcidTermini.Set(ZVXNames<ZVXAminoAcidTermini>().lookup(text));
    } else {
        return StoreStyleXML(labelStyle, kLabelTags, tag, text) || StoreStyleXML(captionStyle, kCaptionTags, tag, text);
    }
    return true;
}

void ZVXDrawingSettings::WriteAttribute(ZVXDataSink& sink, std::uint16_t tag) const
{
    if (const auto* flag = SwitchOf(*this, tag)) {
        if (flag->present)
            ZVXPutSizedInteger(sink, tag, flag->value ? 1 : 0, 1);
    } else if (const auto* coordinate = CoordinateOf(*this, tag)) {
        if (coordinate->present)
            ZVXPutSizedInteger(sink, tag, static_cast<std::uint32_t>(coordinate->value), 4);
    } else if (const auto* justification = JustificationOf(*this, tag)) {
        if (justification->present)
            ZVXPutCompactSigned(sink, tag, justification->value);
    } else if (const auto* count = ResidueCountOf(*this, tag)) {
        // One byte as ever for the counts it can hold, so that larger ones are not cut off.
        if (count->present)
            ZVXPutSizedInteger(sink, tag, count->value, count->value <= 127 ? 1 : 2);
    } else if (tag == kZVXProp_LabelLineHeight) {
        if (labelLineHeight.present && labelLineHeight.value != 0)
            ZVXPutLineHeight(sink, tag, labelLineHeight.value);
    } else if (tag == kZVXProp_CaptionLineHeight) {
        if (captionLineHeight.present && captionLineHeight.value != 1)
            ZVXPutLineHeight(sink, tag, captionLineHeight.value);
    } else if (tag == kZVXProp_LabelStyle || tag == kZVXProp_CaptionStyle) {
        const ZVXFontStyle& style = (tag == kZVXProp_LabelStyle ? labelStyle : captionStyle).value;
        if (style.font != 0xFFFF)
            sink.PutAttribute(tag, style);
    } else if (tag == kZVXProp_BondSpacing) {
        if (bondSpacing.present)
            ZVXPutSizedInteger(sink, tag, bondSpacing.value, 2);
    } else if (tag == kZVXProp_ChainAngle) {
        if (chainAngle.present)
            ZVXPutSizedInteger(sink, tag, static_cast<std::uint32_t>(chainAngle.value), 4);
    } else if (tag == kZVXProp_AminoAcidTermini) {
        if (aminoAcidTermini.present)
            ZVXPutCompactSigned(sink, tag, aminoAcidTermini.value);
    }
}

void ZVXDrawingSettings::XMLWriteAttribute(XMLDataSink& sink, std::uint16_t tag) const
{
    if (const auto* flag = SwitchOf(*this, tag)) {
        if (flag->present)
            ZVXMLPutAttribute(sink, tag, flag->value);
    } else if (const auto* coordinate = CoordinateOf(*this, tag)) {
        if (coordinate->present)
            ZVXMLPutAttribute(sink, tag, std::string_view(ZVXCoordinateToText(coordinate->value)));
    } else if (const auto* justification = JustificationOf(*this, tag)) {
        if (justification->present)
            ZVXMLPutAttribute(sink, tag,
                              std::string_view(ZVXNames<ZVXTextJustification>().lookup(justification->value)));
    } else if (const auto* count = ResidueCountOf(*this, tag)) {
        if (count->present)
            ZVXMLPutAttribute(sink, tag, count->value);
    } else if (tag == kZVXProp_LabelLineHeight) {
        if (labelLineHeight.present && labelLineHeight.value != 0)
            ZVXMLPutAttribute(sink, tag, std::string_view(ZVXLineHeightToText(labelLineHeight.value)));
    } else if (tag == kZVXProp_CaptionLineHeight) {
        if (captionLineHeight.present && captionLineHeight.value != 1)
            ZVXMLPutAttribute(sink, tag, std::string_view(ZVXLineHeightToText(captionLineHeight.value)));
    } else if (tag == kZVXProp_LabelStyleFont) {
        PutStyleXML(sink, labelStyle, kLabelTags);
    } else if (tag == kZVXProp_CaptionStyleFont) {
        PutStyleXML(sink, captionStyle, kCaptionTags);
    } else if (tag == kZVXProp_BondSpacing) {
        if (bondSpacing.present)
            ZVXMLPutAttribute(sink, tag, bondSpacing.value / 10.0);
    } else if (tag == kZVXProp_ChainAngle) {
        if (chainAngle.present)
            ZVXMLPutAttribute(sink, tag, chainAngle.value / kFixedOne);
    } else if (tag == kZVXProp_AminoAcidTermini) {
        if (aminoAcidTermini.present)
            ZVXMLPutAttribute(sink, tag,
                              std::string_view(ZVXNames<ZVXAminoAcidTermini>().asTokens(aminoAcidTermini.value)));
    }
}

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
