// Reading what every drawn exchange object may carry: visibility, the warnings switch and the
// drawing settings, which become the object's own settings exactly as the file gives them.

#include "ZVObject.h"

#include "DocScale.h"
#include "DocSettings.h"
#include "FontConversionTable.h"
#include "ZvPlatformService.h"

#include "ZVXGraphicObject.h"

#include <cstdint>

namespace {

// 16.16 fixed-point points to document units.
double FixedToUnits(std::int32_t value) { return value * kScreenScale / 65536.0; }

// 0 and 1 are codes (variable, automatic), any other height a length.
std::int32_t LineHeight(std::int32_t value)
{
    // Negative values also pass through unchanged, not only the two codes.
    if (value < 2)
        return value;
    // The product is formed in 64 bits, since heights above about 1638 points would overflow 32. A
    // height of 12 points is 786432 in the file and becomes 240.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(value) * 20 / 65536);
}

}  // namespace

// Writes straight into the settings map instead of going through SetDrawSetting, so no undo step
// is recorded and a value equal to the document's is still kept as the object's own.
void ZVObject::ReadZVX(const ZVXGraphicObject* x, FontConversionTable& fonts)
{
    ZvServices::Platform()->WatchCursorTimer_Tick();
    SetVisible(x->visible);
    // The bounds are marked modified only when the switch really changes.
    if (x->ignoreWarnings != m_ignoreErrors) {
        m_ignoreErrors = x->ignoreWarnings;
        ModifiedBounds();
    }

    // The common gate: a setting that this object does not accept is dropped silently.
    const auto store = [this](ZVXDatumID id, ZVVariant value) {
        if (ValidSetting(id))
            m_drawSettings[id] = std::move(value);
    };
    // Absent and false differ: an absent flag leaves the map as it was, while a present false is
    // stored as false.
    const auto storeFlag = [&store](ZVXDatumID id, const ZVXFlagged<bool>& flag) {
        if (flag.present)
            store(id, ZVVariant(flag.value));
    };
    // Takes flagged values of any type that converts, and stores them as 32-bit integers so that
    // the variants are uniform.
    const auto storeInt = [&store](ZVXDatumID id, const auto& flagged) {
        if (flagged.present)
            store(id, ZVVariant(static_cast<std::int32_t>(flagged.value)));
    };
    const auto storeStyle = [&](const ZVXFlagged<ZVXFontStyle>& style, ZVXDatumID font, ZVXDatumID face,
                                ZVXDatumID size) {
        if (!style.present)
            return;
        // 0xFFFF marks a part of the style that is not given, and each part is tested separately.
        // ValidSetting is asked before the translation, so the font table is not consulted for a
        // font that would be dropped.
        if (style.value.font != 0xFFFF && ValidSetting(font))
            store(font,
                  ZVVariant(static_cast<std::int32_t>(fonts.TranslateFont(static_cast<short>(style.value.font)))));
        if (style.value.face != 0xFFFF)
            store(face, ZVVariant(static_cast<std::int32_t>(style.value.face)));
        // The size is in twentieths of a point: 240 is 12 points, which is then multiplied by the
        // screen scale. Zero counts as not given.
        if (style.value.size != 0 && style.value.size != 0xFFFF)
            store(size, ZVVariant(style.value.size / 20.0 * kScreenScale));
    };
    // For lengths that make no sense at zero or below; such a value leaves the setting untouched.
    // storeLength accepts them.
    const auto storePositiveLength = [&store](ZVXDatumID id, const ZVXFlagged<std::int32_t>& flagged) {
        if (flagged.present && FixedToUnits(flagged.value) > 0)
            store(id, ZVVariant(FixedToUnits(flagged.value)));
    };
    const auto storeLength = [&store](ZVXDatumID id, const ZVXFlagged<std::int32_t>& flagged) {
        if (flagged.present)
            store(id, ZVVariant(FixedToUnits(flagged.value)));
    };

    const ZVXDrawingSettings& s = x->settings;
    storeStyle(s.captionStyle, kZVXProp_CaptionStyleFont, kZVXProp_CaptionStyleFace, kZVXProp_CaptionStyleSize);
    storeStyle(s.labelStyle, kZVXProp_LabelStyleFont, kZVXProp_LabelStyleFace, kZVXProp_LabelStyleSize);
    // Fixed-point degrees, not a length, so the screen scale is left out: 7864320 becomes 120.
    if (s.chainAngle.present)
        store(kZVXProp_ChainAngle, ZVVariant(s.chainAngle.value / 65536.0));
    // One answer governs all the spacing entries, which are then written directly so that the
    // value and its type go in together.
    if (ValidSetting(kZVXProp_BondSpacing)) {
        // The absolute spacing wins when both are present. It is stored with its sign reversed,
        // and type 1 tells it from the relative one.
        if (s.bondSpacingAbs.present) {
            m_drawSettings[kZVXProp_BondSpacingAbs] = ZVVariant(-FixedToUnits(s.bondSpacingAbs.value));
            m_drawSettings[kZVXProp_BondSpacingType] = ZVVariant(1);
        } else if (s.bondSpacing.present) {
            // The file value is in thousandths: 180 becomes 0.18.
            m_drawSettings[kZVXProp_BondSpacing] = ZVVariant(s.bondSpacing.value / 1000.0);
            m_drawSettings[kZVXProp_BondSpacingType] = ZVVariant(0);
        }
    }
    storePositiveLength(kZVXProp_BondLength, s.bondLength);
    storePositiveLength(kZVXProp_BoldWidth, s.boldWidth);
    storePositiveLength(kZVXProp_LineWidth, s.lineWidth);
    storeLength(kZVXProp_MarginWidth, s.marginWidth);
    storeLength(kZVXProp_HashSpacing, s.hashSpacing);
    storeFlag(kZVXProp_FractionalWidths, s.fractionalWidths);
    storeFlag(kZVXProp_InterpretChemically, s.interpretChemically);
    storeInt(kZVXProp_LabelJustification, s.labelJustification);
    storeInt(kZVXProp_CaptionJustification, s.captionJustification);
    storeInt(kZVXProp_AminoAcidTermini, s.aminoAcidTermini);
    storeFlag(kZVXProp_ShowSequenceTermini, s.showSequenceTermini);
    storeFlag(kZVXProp_ShowSequenceBonds, s.showSequenceBonds);
    storeInt(kZVXProp_ResidueWrapCount, s.residueWrapCount);
    storeInt(kZVXProp_ResidueBlockCount, s.residueBlockCount);
    storeFlag(kZVXProp_ResidueZigZag, s.residueZigZag);
    storeFlag(kZVXProp_NumberResidueBlocks, s.numberResidueBlocks);
    if (s.captionLineHeight.present)
        store(kZVXProp_CaptionLineHeight, ZVVariant(LineHeight(s.captionLineHeight.value)));
    if (s.labelLineHeight.present)
        store(kZVXProp_LabelLineHeight, ZVVariant(LineHeight(s.labelLineHeight.value)));
    storeFlag(kZVXProp_ShowAtomQuery, s.showAtomQuery);
    storeFlag(kZVXProp_ShowAtomStereo, s.showAtomStereo);
    storeFlag(kZVXProp_ShowAtomEnhancedStereo, s.showAtomEnhancedStereo);
    storeFlag(kZVXProp_ShowAtomNumber, s.showAtomNumber);
    storeFlag(kZVXProp_ShowResidueID, s.showResidueID);
    storeFlag(kZVXProp_ShowBondQuery, s.showBondQuery);
    storeFlag(kZVXProp_ShowBondRxn, s.showBondRxn);
    storeFlag(kZVXProp_ShowBondStereo, s.showBondStereo);
    storeFlag(kZVXProp_ShowTerminalCarbonLabels, s.showTerminalCarbonLabels);
    storeFlag(kZVXProp_ShowNonTerminalCarbonLabels, s.showNonTerminalCarbonLabels);
    storeFlag(kZVXProp_HideImplicitHydrogens, s.hideImplicitHydrogens);

    // Comes last, so a property whose tag equals a setting stored above replaces it, and of two
    // properties with the same tag the later one stays.
    for (const ZVXKelmiro& property : x->ChemicalProperties())
        store(static_cast<ZVXDatumID>(property.tag), ZVVariant(property.text.Text()));
}
