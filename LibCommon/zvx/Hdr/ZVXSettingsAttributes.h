#pragma once

#include <cstdint>

#include "ZVXAttributeTable.h"
#include "ZVXDrawingSettings.h"

// The rows of the drawing settings, for each class that holds them as its member `settings`
// (the document and every drawn object). The owners write them between attributes of their own,
// each in its own order, so the rows come as two lists: the display switches, and the metrics
// with the sequence settings. The two font styles are by hand (ZVXDrawingSettings): one binary
// record stands for four ZVXML attributes.

namespace zvxsettings {

// A yes-or-no written in one byte; any value read as an integer (empty is yes); ZVXML "yes" or
// "no".
struct Boolean {
    using Value = bool;
    static Value Read(ZVXDataSource& source, std::uint32_t length, const ZVXObject&, std::uint16_t)
    {
        return ZVXReadBoolean(source, length);
    }
    static void Write(ZVXDataSink& sink, std::uint16_t tag, Value value)
    {
        ZVXPutSizedInteger(sink, tag, value ? 1 : 0, 1);
    }
    static Value FromText(const std::string& text) { return ZVXMLTextIsTrue(text); }
    static void Put(XMLDataSink& sink, std::uint16_t tag, Value value) { ZVXMLPutAttribute(sink, tag, value); }
    static constexpr Value kSamples[] = {false};
};

// A number of Unit, ZVXML a decimal number as reals are written.
template <int Unit>
struct Units {
    template <class T>
    static T From(const std::string& text)
    {
        return ZVXMLTextToScaled<T>(text, Unit);
    }
    template <class T>
    static void Put(XMLDataSink& sink, std::uint16_t tag, T value)
    {
        ZVXMLPutAttribute(sink, tag, value / static_cast<double>(Unit));
    }
    static constexpr int kSamples[] = {Unit * 3 / 2};
};

// A coordinate: four bytes, any declared length read; ZVXML points with two decimals.
using Coordinate = zvxcodec::Fixed<std::int32_t, 4, zvxtext::Scaled<65536, 2>>;

// Tenths of a percent of the bond length: two bytes, any declared length read.
using BondSpacing = zvxcodec::Fixed<std::uint16_t, 2, Units<10>>;

// Degrees times 65536: four bytes, or two in tenths of a degree; ZVXML degrees.
struct ChainAngle : zvxcodec::Fixed<std::int32_t, 4, zvxtext::Degrees> {
    static Value Read(ZVXDataSource& source, std::uint32_t length, const ZVXObject&, std::uint16_t)
    {
        return ZVXReadChainAngle(source, length);
    }
};

// An enumeration in one byte as the format has it, wider when one byte cannot hold it, read
// signed from any declared length.
template <class T, class Text = zvxtext::Name>
using Compact =
    zvxcodec::Number<T, ZVXBinaryInteger<1, ZVXPutWidth::CompactSigned, ZVXGetWidth::SignedAnyLength>, Text>;

// The termini a sequence shows are written as a token list and read as one name.
struct TerminiText : zvxtext::Tokens {
    template <class T>
    static T From(const std::string& text)
    {
        return zvxtext::Name::From<T>(text);
    }
};

// A residue count: one byte as ever for the counts it can hold, two for larger ones, so that they
// are not cut off; read signed from any declared length.
struct ResidueCount : zvxcodec::Fixed<std::uint16_t, 2> {
    static Value Read(ZVXDataSource& source, std::uint32_t length, const ZVXObject&, std::uint16_t)
    {
        return static_cast<Value>(source.GetINT(length));
    }
    static void Write(ZVXDataSink& sink, std::uint16_t tag, Value value)
    {
        ZVXPutSizedInteger(sink, tag, value, value <= 127 ? 1 : 2);
    }
    static constexpr Value kSamples[] = {200};
};

// A line height: 0 variable, 1 automatic, else a coordinate written in twentieths of a point.
struct LineHeight {
    using Value = std::int32_t;
    static Value Read(ZVXDataSource& source, std::uint32_t length, const ZVXObject&, std::uint16_t)
    {
        return ZVXReadLineHeight(source, length);
    }
    static void Write(ZVXDataSink& sink, std::uint16_t tag, Value value) { ZVXPutLineHeight(sink, tag, value); }
    static Value FromText(const std::string& text) { return ZVXLineHeightFromText(text); }
    static void Put(XMLDataSink& sink, std::uint16_t tag, Value value)
    {
        ZVXMLPutAttribute(sink, tag, std::string_view(ZVXLineHeightToText(value)));
    }
    static constexpr Value kSamples[] = {12 * 65536, 1, 0};
};

template <class Owner, auto Member, class Codec, class When = zvxwhen::Set>
constexpr ZVXAttributeRow Row(std::uint16_t tag)
{
    return ZVXRow<Owner, ZVXNestedMember<&Owner::settings, Member>{}, Codec, When>(tag);
}

// The display switches, in the binary order of both owners.
template <class Owner>
inline constexpr ZVXAttributeRow kSwitches[] = {
    Row<Owner, &ZVXDrawingSettings::fractionalWidths, Boolean>(kZVXProp_FractionalWidths),
    Row<Owner, &ZVXDrawingSettings::interpretChemically, Boolean>(kZVXProp_InterpretChemically),
    Row<Owner, &ZVXDrawingSettings::showAtomQuery, Boolean>(kZVXProp_ShowAtomQuery),
    Row<Owner, &ZVXDrawingSettings::showAtomStereo, Boolean>(kZVXProp_ShowAtomStereo),
    Row<Owner, &ZVXDrawingSettings::showAtomEnhancedStereo, Boolean>(kZVXProp_ShowAtomEnhancedStereo),
    Row<Owner, &ZVXDrawingSettings::showAtomNumber, Boolean>(kZVXProp_ShowAtomNumber),
    Row<Owner, &ZVXDrawingSettings::showResidueID, Boolean>(kZVXProp_ShowResidueID),
    Row<Owner, &ZVXDrawingSettings::showBondQuery, Boolean>(kZVXProp_ShowBondQuery),
    Row<Owner, &ZVXDrawingSettings::showBondRxn, Boolean>(kZVXProp_ShowBondRxn),
    Row<Owner, &ZVXDrawingSettings::showBondStereo, Boolean>(kZVXProp_ShowBondStereo),
    Row<Owner, &ZVXDrawingSettings::showTerminalCarbonLabels, Boolean>(kZVXProp_ShowTerminalCarbonLabels),
    Row<Owner, &ZVXDrawingSettings::showNonTerminalCarbonLabels, Boolean>(kZVXProp_ShowNonTerminalCarbonLabels),
    Row<Owner, &ZVXDrawingSettings::hideImplicitHydrogens, Boolean>(kZVXProp_HideImplicitHydrogens),
};

// The metrics and the sequence settings, in the order of both owners and both forms. A label's
// line height is left out when variable, a caption's when automatic: what each reads as when
// absent.
template <class Owner>
inline constexpr ZVXAttributeRow kMetrics[] = {
    Row<Owner, &ZVXDrawingSettings::hashSpacing, Coordinate>(kZVXProp_HashSpacing),
    Row<Owner, &ZVXDrawingSettings::marginWidth, Coordinate>(kZVXProp_MarginWidth),
    Row<Owner, &ZVXDrawingSettings::lineWidth, Coordinate>(kZVXProp_LineWidth),
    Row<Owner, &ZVXDrawingSettings::boldWidth, Coordinate>(kZVXProp_BoldWidth),
    Row<Owner, &ZVXDrawingSettings::bondLength, Coordinate>(kZVXProp_BondLength),
    Row<Owner, &ZVXDrawingSettings::bondSpacing, BondSpacing>(kZVXProp_BondSpacing),
    Row<Owner, &ZVXDrawingSettings::bondSpacingAbs, Coordinate>(kZVXProp_BondSpacingAbs),
    Row<Owner, &ZVXDrawingSettings::chainAngle, ChainAngle>(kZVXProp_ChainAngle),
    Row<Owner, &ZVXDrawingSettings::labelJustification, Compact<ZVXTextJustification>>(kZVXProp_LabelJustification),
    Row<Owner, &ZVXDrawingSettings::captionJustification, Compact<ZVXTextJustification>>(kZVXProp_CaptionJustification),
    Row<Owner, &ZVXDrawingSettings::aminoAcidTermini, Compact<ZVXAminoAcidTermini, TerminiText>>(
        kZVXProp_AminoAcidTermini),
    Row<Owner, &ZVXDrawingSettings::showSequenceTermini, Boolean>(kZVXProp_ShowSequenceTermini),
    Row<Owner, &ZVXDrawingSettings::showSequenceBonds, Boolean>(kZVXProp_ShowSequenceBonds),
    Row<Owner, &ZVXDrawingSettings::residueWrapCount, ResidueCount>(kZVXProp_ResidueWrapCount),
    Row<Owner, &ZVXDrawingSettings::residueBlockCount, ResidueCount>(kZVXProp_ResidueBlockCount),
    Row<Owner, &ZVXDrawingSettings::residueZigZag, Boolean>(kZVXProp_ResidueZigZag),
    Row<Owner, &ZVXDrawingSettings::numberResidueBlocks, Boolean>(kZVXProp_NumberResidueBlocks),
    Row<Owner, &ZVXDrawingSettings::labelLineHeight, LineHeight, zvxwhen::SetAndNot<0>>(kZVXProp_LabelLineHeight),
    Row<Owner, &ZVXDrawingSettings::captionLineHeight, LineHeight, zvxwhen::SetAndNot<1>>(kZVXProp_CaptionLineHeight),
};

}  // namespace zvxsettings
