#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "XMLPutEnum.h"
#include "ZVXDatumID.h"
#include "ZVXValueTypes.h"

class XMLDataSink;
class ZVXDataSink;
class ZVXDataSource;

// The drawing settings that a document carries for the whole drawing and that drawn objects
// may carry for themselves (fonts, metrics, line heights, display switches, sequence display),
// with their attribute forms, which the two share.

// ---- attribute tags ----

inline constexpr ZVXDatumID kZVXProp_BoundingBox = ZVXDatumID(0x0204);
inline constexpr ZVXDatumID kZVXProp_ForegroundColor = ZVXDatumID(0x0301);
inline constexpr ZVXDatumID kZVXProp_BackgroundColor = ZVXDatumID(0x0302);
inline constexpr ZVXDatumID kZVXProp_ForegroundAlpha = ZVXDatumID(0x0306);
inline constexpr ZVXDatumID kZVXProp_BackgroundAlpha = ZVXDatumID(0x0307);

inline constexpr ZVXDatumID kZVXProp_ShowAtomQuery = ZVXDatumID(0x043A);
inline constexpr ZVXDatumID kZVXProp_ShowAtomStereo = ZVXDatumID(0x043B);
inline constexpr ZVXDatumID kZVXProp_ShowAtomNumber = ZVXDatumID(0x043C);
inline constexpr ZVXDatumID kZVXProp_ShowTerminalCarbonLabels = ZVXDatumID(0x0442);
inline constexpr ZVXDatumID kZVXProp_ShowNonTerminalCarbonLabels = ZVXDatumID(0x0443);
inline constexpr ZVXDatumID kZVXProp_HideImplicitHydrogens = ZVXDatumID(0x0444);
inline constexpr ZVXDatumID kZVXProp_ShowAtomEnhancedStereo = ZVXDatumID(0x0445);
inline constexpr ZVXDatumID kZVXProp_ShowResidueID = ZVXDatumID(0x044A);
inline constexpr ZVXDatumID kZVXProp_ShowBondQuery = ZVXDatumID(0x060C);
inline constexpr ZVXDatumID kZVXProp_ShowBondStereo = ZVXDatumID(0x060D);
inline constexpr ZVXDatumID kZVXProp_ShowBondRxn = ZVXDatumID(0x060F);
inline constexpr ZVXDatumID kZVXProp_LabelLineHeight = ZVXDatumID(0x0706);
inline constexpr ZVXDatumID kZVXProp_CaptionLineHeight = ZVXDatumID(0x0707);
inline constexpr ZVXDatumID kZVXProp_InterpretChemically = ZVXDatumID(0x0708);

inline constexpr ZVXDatumID kZVXProp_ChainAngle = ZVXDatumID(0x0803);
inline constexpr ZVXDatumID kZVXProp_BondSpacing = ZVXDatumID(0x0804);
inline constexpr ZVXDatumID kZVXProp_BondLength = ZVXDatumID(0x0805);
inline constexpr ZVXDatumID kZVXProp_BoldWidth = ZVXDatumID(0x0806);
inline constexpr ZVXDatumID kZVXProp_LineWidth = ZVXDatumID(0x0807);
inline constexpr ZVXDatumID kZVXProp_MarginWidth = ZVXDatumID(0x0808);
inline constexpr ZVXDatumID kZVXProp_HashSpacing = ZVXDatumID(0x0809);
// Binary form of the label and caption styles (font, face, size, colour).
inline constexpr ZVXDatumID kZVXProp_LabelStyle = ZVXDatumID(0x080A);
inline constexpr ZVXDatumID kZVXProp_CaptionStyle = ZVXDatumID(0x080B);
inline constexpr ZVXDatumID kZVXProp_CaptionJustification = ZVXDatumID(0x080C);
inline constexpr ZVXDatumID kZVXProp_FractionalWidths = ZVXDatumID(0x080D);
// ZVXML form of the label and caption styles, one attribute per field.
inline constexpr ZVXDatumID kZVXProp_LabelStyleFont = ZVXDatumID(0x081A);
inline constexpr ZVXDatumID kZVXProp_CaptionStyleFont = ZVXDatumID(0x081B);
inline constexpr ZVXDatumID kZVXProp_LabelStyleSize = ZVXDatumID(0x081C);
inline constexpr ZVXDatumID kZVXProp_CaptionStyleSize = ZVXDatumID(0x081D);
inline constexpr ZVXDatumID kZVXProp_LabelStyleFace = ZVXDatumID(0x081E);
inline constexpr ZVXDatumID kZVXProp_CaptionStyleFace = ZVXDatumID(0x081F);
inline constexpr ZVXDatumID kZVXProp_LabelStyleColor = ZVXDatumID(0x0820);
inline constexpr ZVXDatumID kZVXProp_CaptionStyleColor = ZVXDatumID(0x0821);
inline constexpr ZVXDatumID kZVXProp_BondSpacingAbs = ZVXDatumID(0x0822);
inline constexpr ZVXDatumID kZVXProp_LabelJustification = ZVXDatumID(0x0823);
inline constexpr ZVXDatumID kZVXProp_AminoAcidTermini = ZVXDatumID(0x0828);
inline constexpr ZVXDatumID kZVXProp_ShowSequenceTermini = ZVXDatumID(0x0829);
inline constexpr ZVXDatumID kZVXProp_ShowSequenceBonds = ZVXDatumID(0x082A);
inline constexpr ZVXDatumID kZVXProp_ResidueWrapCount = ZVXDatumID(0x082B);
inline constexpr ZVXDatumID kZVXProp_ResidueBlockCount = ZVXDatumID(0x082C);
inline constexpr ZVXDatumID kZVXProp_ResidueZigZag = ZVXDatumID(0x082D);
inline constexpr ZVXDatumID kZVXProp_NumberResidueBlocks = ZVXDatumID(0x082E);

// The chemical-property texts: 21 tags from name to pKa.
inline constexpr ZVXDatumID kZVXProp_Kelmiro_First = ZVXDatumID(0x0BB4);  // KelmiroName
inline constexpr ZVXDatumID kZVXProp_Kelmiro_Last = ZVXDatumID(0x0BC8);  // KelmiroPKa

inline constexpr bool ZVXIsKelmiroTag(std::uint16_t tag)
{
    return tag >= kZVXProp_Kelmiro_First && tag <= kZVXProp_Kelmiro_Last;
}

class ZVXDataSource;
class XMLDataSink;
struct ZVXKelmiro;

// Reads a chemical-property text attribute into the list; false when the tag is not one.
bool ZVXStoreKelmiro(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length,
                     std::vector<ZVXKelmiro>& properties);

// Writes the first text of each chemical-property tag: an XML element cannot repeat an
// attribute name, so a second text under one tag would make the whole file unreadable.
void ZVXMLPutKelmiros(XMLDataSink& sink, const std::vector<ZVXKelmiro>& properties);

// ---- enumerations ----

// Alignment of the lines of a text, and the label and caption justification settings.
enum ZVXTextJustification : std::int32_t {
    kZVXTextJustification_Right = -1,
    kZVXTextJustification_Left = 0,
    kZVXTextJustification_Center = 1,
    kZVXTextJustification_Full = 2,
    kZVXTextJustification_Above = 3,
    kZVXTextJustification_Below = 4,
    kZVXTextJustification_Auto = 5,
    kZVXTextJustification_Best = 6,
};
// Default Left.
template <>
const XMLPutEnum<ZVXTextJustification>& ZVXNames<ZVXTextJustification>();

// Which termini a drawn peptide sequence shows; written as a token list, read as one name.
enum ZVXAminoAcidTermini : std::int32_t {
    kZVXAminoAcidTermini_HOH = 1,
    kZVXAminoAcidTermini_NH2COOH = 2,
};
// Default HOH.
template <>
const XMLPutEnum<ZVXAminoAcidTermini>& ZVXNames<ZVXAminoAcidTermini>();

// ---- attribute value helpers ----

// A binary boolean: a zero-length value is true, otherwise the unsigned integer of the stored
// length is tested for not 0.
bool ZVXReadBoolean(ZVXDataSource& source, std::uint32_t length);
// A ZVXML boolean: "yes" or "true".
bool ZVXMLTextIsTrue(std::string_view text);

// An attribute record holding an integer of 1, 2 or 4 bytes.
void ZVXPutSizedInteger(ZVXDataSink& sink, std::uint16_t tag, std::uint32_t value, unsigned width);

// An enumeration value in one byte as the format has it, or in 2 or 4 when one byte cannot hold
// it (readers take any of these widths), so that no value is cut to its low byte.
void ZVXPutCompactSigned(ZVXDataSink& sink, std::uint16_t tag, std::int32_t value);
void ZVXPutCompactUnsigned(ZVXDataSink& sink, std::uint16_t tag, std::uint32_t value);

// A coordinate in points with 2 decimals, and back (times 65536, saturated).
std::string ZVXCoordinateToText(std::int32_t value);
std::int32_t ZVXCoordinateFromText(std::string_view text);

// Line heights: 0 variable, 1 automatic, any other value a coordinate.
// Binary value of the stored length: a 2-byte value of 2 or more is in twentieths of a point.
std::int32_t ZVXReadLineHeight(ZVXDataSource& source, std::uint32_t length);
// The attribute record: 2 bytes holding 0, 1, or the height in twentieths of a point, rounded.
// A height that twentieths cannot carry (one that would round to 0 or 1, a negative one, or one
// above 65535 twentieths) is written in its 4 bytes instead, which readers take as they are.
void ZVXPutLineHeight(ZVXDataSink& sink, std::uint16_t tag, std::int32_t value);
// "variable", "auto", or the height in points with 2 decimals; and back.
std::string ZVXLineHeightToText(std::int32_t value);
std::int32_t ZVXLineHeightFromText(std::string_view text);

// Chain angles, degrees times 65536. A 2-byte binary value is in tenths of a degree.
std::int32_t ZVXReadChainAngle(ZVXDataSource& source, std::uint32_t length);
// A negative ZVXML angle is brought into 0 to 360 degrees first.
std::int32_t ZVXChainAngleFromText(std::string_view text);

// The drawing settings of a document or of a drawn object, each with its presence flag. The
// owner reads and writes them through the rows of ZVXSettingsAttributes.h, in its own order,
// and the two font styles through the members below.
struct ZVXDrawingSettings {
    ZVXFlagged<bool> fractionalWidths;
    ZVXFlagged<bool> interpretChemically;
    ZVXFlagged<bool> showAtomQuery;
    ZVXFlagged<bool> showAtomStereo;
    ZVXFlagged<bool> showAtomEnhancedStereo;
    ZVXFlagged<bool> showAtomNumber;
    ZVXFlagged<bool> showResidueID;
    ZVXFlagged<bool> showBondQuery;
    ZVXFlagged<bool> showBondRxn;
    ZVXFlagged<bool> showBondStereo;
    ZVXFlagged<bool> showTerminalCarbonLabels;
    ZVXFlagged<bool> showNonTerminalCarbonLabels;
    ZVXFlagged<bool> hideImplicitHydrogens;

    // The binary form is written whenever the font is set (not 0xFFFF), the ZVXML form only
    // when the flag is set.
    ZVXFlagged<ZVXFontStyle> labelStyle;
    ZVXFlagged<ZVXFontStyle> captionStyle;

    // Coordinates (times 65536).
    ZVXFlagged<std::int32_t> hashSpacing;
    ZVXFlagged<std::int32_t> marginWidth;
    ZVXFlagged<std::int32_t> lineWidth;
    ZVXFlagged<std::int32_t> boldWidth;
    ZVXFlagged<std::int32_t> bondLength;
    // Tenths of a percent of the bond length.
    ZVXFlagged<std::uint16_t> bondSpacing;
    ZVXFlagged<std::int32_t> bondSpacingAbs;
    // Degrees times 65536.
    ZVXFlagged<std::int32_t> chainAngle;
    ZVXFlagged<std::int32_t> labelLineHeight;
    ZVXFlagged<std::int32_t> captionLineHeight;
    ZVXFlagged<ZVXTextJustification> labelJustification{kZVXTextJustification_Auto};
    ZVXFlagged<ZVXTextJustification> captionJustification{kZVXTextJustification_Auto};

    ZVXFlagged<ZVXAminoAcidTermini> aminoAcidTermini{kZVXAminoAcidTermini_HOH};
    ZVXFlagged<bool> showSequenceTermini{true};
    ZVXFlagged<bool> showSequenceBonds{true};
    ZVXFlagged<std::uint16_t> residueWrapCount{40};
    ZVXFlagged<std::uint16_t> residueBlockCount{40};
    ZVXFlagged<bool> residueZigZag{true};
    ZVXFlagged<bool> numberResidueBlocks;

    // Reads a binary style record (label or caption) and sets its flag; false (nothing read) for
    // another tag. A style of a length other than 8 throws invalid_zvx_error for the object.
    bool StoreStyle(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length, std::int32_t objectID,
                    std::uint16_t objectTag);
    // One of the four ZVXML attributes of a style.
    bool XMLStoreStyle(std::uint16_t tag, std::string_view text);

    // The binary records of the label and the caption style, each whenever its font is set (not
    // 0xFFFF); the ZVXML attributes of each style whose flag is set.
    void WriteStyles(ZVXDataSink& sink) const;
    void XMLWriteStyles(XMLDataSink& sink) const;

    friend bool operator==(const ZVXDrawingSettings&, const ZVXDrawingSettings&) = default;
};
