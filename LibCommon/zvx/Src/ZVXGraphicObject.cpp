#include "ZVXGraphicObject.h"

#include <algorithm>

#include "XMLDataSink.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXMLNames.h"
#include "ZVXNumberText.h"
#include "ZVXTextEncoding.h"

namespace {

const XMLPutEnum<ZVXLineType>::Pair kLineTypeNames[] = {
    {kZVXLineType_Solid, "Solid"},
    {kZVXLineType_Dashed, "Dashed"},
    {kZVXLineType_Bold, "Bold"},
    {kZVXLineType_Wavy, "Wavy"},
};

const XMLPutEnum<ZVXFillType>::Pair kFillTypeNames[] = {
    {kZVXFillType_Unspecified, "Unspecified"},
    {kZVXFillType_None, "None"},
    {kZVXFillType_Solid, "Solid"},
    {kZVXFillType_Shaded, "Shaded"},
};

// The drawing settings in the binary writing order, from the switches to the line heights.
const std::uint16_t kBinarySettingsOrder[] = {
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
    kZVXProp_LabelStyle,
    kZVXProp_CaptionStyle,
    kZVXProp_HashSpacing,
    kZVXProp_MarginWidth,
    kZVXProp_LineWidth,
    kZVXProp_BoldWidth,
    kZVXProp_BondLength,
    kZVXProp_BondSpacing,
    kZVXProp_BondSpacingAbs,
    kZVXProp_ChainAngle,
    kZVXProp_LabelJustification,
    kZVXProp_CaptionJustification,
    kZVXProp_AminoAcidTermini,
    kZVXProp_ShowSequenceTermini,
    kZVXProp_ShowSequenceBonds,
    kZVXProp_ResidueWrapCount,
    kZVXProp_ResidueBlockCount,
    kZVXProp_ResidueZigZag,
    kZVXProp_NumberResidueBlocks,
    kZVXProp_LabelLineHeight,
    kZVXProp_CaptionLineHeight,
};

// The same in the ZVXML writing order; a style's font tag stands for its four attributes.
const std::uint16_t kXMLSettingsOrder[] = {
    kZVXProp_FractionalWidths,
    kZVXProp_InterpretChemically,
    kZVXProp_ShowTerminalCarbonLabels,
    kZVXProp_ShowNonTerminalCarbonLabels,
    kZVXProp_HideImplicitHydrogens,
    kZVXProp_ShowAtomQuery,
    kZVXProp_ShowAtomStereo,
    kZVXProp_ShowAtomEnhancedStereo,
    kZVXProp_ShowAtomNumber,
    kZVXProp_ShowResidueID,
    kZVXProp_ShowBondQuery,
    kZVXProp_ShowBondRxn,
    kZVXProp_ShowBondStereo,
    kZVXProp_LabelStyleFont,
    kZVXProp_CaptionStyleFont,
    kZVXProp_HashSpacing,
    kZVXProp_MarginWidth,
    kZVXProp_LineWidth,
    kZVXProp_BoldWidth,
    kZVXProp_BondLength,
    kZVXProp_BondSpacing,
    kZVXProp_BondSpacingAbs,
    kZVXProp_ChainAngle,
    kZVXProp_LabelJustification,
    kZVXProp_CaptionJustification,
    kZVXProp_AminoAcidTermini,
    kZVXProp_ShowSequenceTermini,
    kZVXProp_ShowSequenceBonds,
    kZVXProp_ResidueWrapCount,
    kZVXProp_ResidueBlockCount,
    kZVXProp_ResidueZigZag,
    kZVXProp_NumberResidueBlocks,
    kZVXProp_LabelLineHeight,
    kZVXProp_CaptionLineHeight,
};

// Texts without a font of their own: held in the default legacy encoding, carried as UTF-8.
std::string ToXMLText(const std::string& text) { return StringToUnicode("", text, kZVXCharSetUnknown); }
std::string FromXMLText(const std::string& text) { return UnicodeToString(text); }

void PutAlpha(XMLDataSink& sink, std::uint16_t tag, std::uint16_t alpha)
{
    ZVXMLPutAttribute(sink, tag, std::string_view(ZVXValueToString(alpha / 65535.0, 4)));
}

}  // namespace

template <>
const XMLPutEnum<ZVXLineType>& ZVXNames<ZVXLineType>()
{
    static const XMLPutEnum<ZVXLineType> names(kLineTypeNames, kZVXLineType_Solid);
    return names;
}

template <>
const XMLPutEnum<ZVXFillType>& ZVXNames<ZVXFillType>()
{
    static const XMLPutEnum<ZVXFillType> names(kFillTypeNames, kZVXFillType_Unspecified);
    return names;
}

void ZVXPutAttribute(ZVXDataSink& sink, std::uint16_t tag, const std::vector<ZVXPropRep>& list)
{
    sink.PutAttributeHeader(tag, static_cast<std::uint32_t>(6 * list.size()));
    for (const ZVXPropRep& entry : list) {
        sink.Put(static_cast<std::uint32_t>(entry.objectID));
        sink.Put(entry.propertyTag);
    }
}

ZVXGraphicObject::ZVXGraphicObject(std::uint16_t tag, std::int32_t id)
    : ZVXObject(tag, id)
{
}

void ZVXGraphicObject::PropertyRepresented(const ZVXPropRep& property) { m_representedProperties.push_back(property); }

void ZVXGraphicObject::ChemicalProperty(const ZVXKelmiro& property) { m_chemicalProperties.push_back(property); }

const ZVXKelmiro& ZVXGraphicObject::ChemicalProperty(std::uint32_t index) const
{
    static const ZVXKelmiro kNone{0x4000, ZVXString()};
    return index < m_chemicalProperties.size() ? m_chemicalProperties[index] : kNone;
}

void ZVXGraphicObject::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    const auto checkLength = [&](bool ok) {
        if (!ok)
            throw invalid_zvx_error(GetID(), GetTag(), tag);
    };
    if (ZVXStoreKelmiro(source, tag, length, m_chemicalProperties))
        return;
    if (settings.StoreAttribute(source, tag, length, GetID(), GetTag()))
        return;
    switch (tag) {
    case kZVXProp_SupersededBy:
        supersededBy = static_cast<std::int32_t>(source.GetUINT(length));
        break;
    case kZVXProp_2DPosition: {
        checkLength(length == 8);
        ZVXPoint2D point;
        point.y = static_cast<std::int32_t>(source.GetUINT32());
        point.x = static_cast<std::int32_t>(source.GetUINT32());
        position2D.Set(point);
        break;
    }
    case kZVXProp_3DPosition: {
        checkLength(length == 12);
        ZVXPoint3D point;
        point.x = static_cast<std::int32_t>(source.GetUINT32());
        point.y = static_cast<std::int32_t>(source.GetUINT32());
        point.z = static_cast<std::int32_t>(source.GetUINT32());
        position3D.Set(point);
        break;
    }
    case kZVXProp_BoundingBox: {
        checkLength(length == 16);
        ZVXRectangle box;
        box.top = static_cast<std::int32_t>(source.GetUINT32());
        box.left = static_cast<std::int32_t>(source.GetUINT32());
        box.bottom = static_cast<std::int32_t>(source.GetUINT32());
        box.right = static_cast<std::int32_t>(source.GetUINT32());
        boundingBox.Set(box);
        break;
    }
    case kZVXProp_ZOrder:
        zOrder.Set(static_cast<std::uint16_t>(source.GetUINT(length)));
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
    case kZVXProp_Visible:
        // Unlike every other boolean, an empty value means "not visible".
        visible = length != 0 && source.GetINT(length) != 0;
        break;
    case kZVXProp_RepresentsProperty:
        checkLength(length % 6 == 0);
        for (std::uint32_t i = 0; i < length / 6; ++i) {
            ZVXPropRep entry;
            entry.objectID = static_cast<std::int32_t>(source.GetUINT32());
            entry.propertyTag = source.GetUINT16();
            m_representedProperties.push_back(entry);
        }
        break;
    case kZVXProp_IgnoreWarnings:
        ignoreWarnings = ZVXReadBoolean(source, length);
        break;
    case kZVXProp_ChemicalWarning:
        if (length != 0)
            warning.Read(source, length);
        break;
    case kZVXProp_LineType:
        lineType = static_cast<ZVXLineType>(source.GetUINT(length));
        break;
    case kZVXProp_FillType:
        fillType = static_cast<ZVXFillType>(source.GetUINT(length));
        break;
    default:
        ZVXObject::StoreAttribute(source, tag, length);
    }
}

void ZVXGraphicObject::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXObject::WriteAttributesTo(sink);
    if (supersededBy != 0)
        ZVXPutSizedInteger(sink, kZVXProp_SupersededBy, static_cast<std::uint32_t>(supersededBy), 4);
    if (position2D.present)
        sink.PutAttribute(kZVXProp_2DPosition, position2D.value);
    if (position3D.present) {
        sink.PutAttributeHeader(kZVXProp_3DPosition, 12);
        sink.Put(position3D.value);
    }
    if (boundingBox.present)
        sink.PutAttribute(kZVXProp_BoundingBox, boundingBox.value);
    if (zOrder.present)
        ZVXPutSizedInteger(sink, kZVXProp_ZOrder, zOrder.value, 2);
    if (foregroundColor.present)
        ZVXPutSizedInteger(sink, kZVXProp_ForegroundColor, foregroundColor.value, 4);
    if (backgroundColor.present)
        ZVXPutSizedInteger(sink, kZVXProp_BackgroundColor, backgroundColor.value, 4);
    if (foregroundAlpha.present)
        ZVXPutSizedInteger(sink, kZVXProp_ForegroundAlpha, foregroundAlpha.value, 2);
    if (backgroundAlpha.present)
        ZVXPutSizedInteger(sink, kZVXProp_BackgroundAlpha, backgroundAlpha.value, 2);
    if (!visible)
        ZVXPutSizedInteger(sink, kZVXProp_Visible, 0, 1);
    if (!m_representedProperties.empty())
        ZVXPutAttribute(sink, kZVXProp_RepresentsProperty, m_representedProperties);
    sink.PutAttribute(m_chemicalProperties);
    if (ignoreWarnings)
        sink.PutAttributeHeader(kZVXProp_IgnoreWarnings, 0);
    if (!warning.Text().empty())
        sink.PutAttributeZVXString(kZVXProp_ChemicalWarning, warning);
    for (std::uint16_t tag : kBinarySettingsOrder)
        settings.WriteAttribute(sink, tag);
    if (lineType != 0)
        ZVXPutSizedInteger(sink, kZVXProp_LineType, lineType, 2);
    if (fillType != 0)
        ZVXPutSizedInteger(sink, kZVXProp_FillType, fillType, 2);
}

void ZVXGraphicObject::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXObject::XMLWriteAttributes(sink);
    if (supersededBy != 0)
        ZVXMLPutAttribute(sink, kZVXProp_SupersededBy, supersededBy);
    if (position2D.present)
        ZVXMLPutAttribute(sink, kZVXProp_2DPosition, position2D.value);
    if (position3D.present)
        ZVXMLPutAttribute(sink, kZVXProp_3DPosition, position3D.value);
    if (boundingBox.present)
        ZVXMLPutAttribute(sink, kZVXProp_BoundingBox, boundingBox.value);
    if (zOrder.present)
        ZVXMLPutAttribute(sink, kZVXProp_ZOrder, zOrder.value);
    if (foregroundColor.present)
        ZVXMLPutAttribute(sink, kZVXProp_ForegroundColor, foregroundColor.value);
    if (backgroundColor.present)
        ZVXMLPutAttribute(sink, kZVXProp_BackgroundColor, backgroundColor.value);
    if (foregroundAlpha.present)
        PutAlpha(sink, kZVXProp_ForegroundAlpha, foregroundAlpha.value);
    if (backgroundAlpha.present)
        PutAlpha(sink, kZVXProp_BackgroundAlpha, backgroundAlpha.value);
    if (!visible)
        ZVXMLPutAttribute(sink, kZVXProp_Visible, false);
    if (ignoreWarnings)
        ZVXMLPutAttribute(sink, kZVXProp_IgnoreWarnings, true);
    if (!warning.Text().empty())
        ZVXMLPutAttribute(sink, kZVXProp_ChemicalWarning, std::string_view(ToXMLText(warning.Text())));
    for (std::uint16_t tag : kXMLSettingsOrder)
        settings.XMLWriteAttribute(sink, tag);
    if (lineType != 0)
        ZVXMLPutAttribute(sink, kZVXProp_LineType, std::string_view(ZVXNames<ZVXLineType>().asTokens(lineType)));
    if (fillType != 0)
        ZVXMLPutAttribute(sink, kZVXProp_FillType, std::string_view(ZVXNames<ZVXFillType>().lookup(fillType)));
    ZVXMLPutKelmiros(sink, m_chemicalProperties);
}

bool ZVXGraphicObject::XMLNeedToWriteContent() const { return !m_representedProperties.empty(); }

void ZVXGraphicObject::XMLWriteContent(XMLDataSink& sink) const
{
    for (const ZVXPropRep& entry : m_representedProperties) {
        sink << "<represent attribute=\"" << ZVXMLAttributeName(entry.propertyTag) << "\" object=\""
             << static_cast<long long>(entry.objectID) << "\"/>";
    }
}

std::optional<ZVXRectangle> ZVXGraphicObject::BoundsIncludingChildren() const
{
    std::optional<ZVXRectangle> bounds;
    if (boundingBox.present) {
        bounds = boundingBox.value;
    } else if (position2D.present) {
        const ZVXPoint2D& p = position2D.value;
        bounds = ZVXRectangle{p.y, p.x, p.y, p.x};
    }
    const std::optional<ZVXRectangle> children = ZVXObject::BoundsIncludingChildren();
    if (!bounds)
        return children;
    if (children) {
        bounds->top = std::min(bounds->top, children->top);
        bounds->left = std::min(bounds->left, children->left);
        bounds->bottom = std::max(bounds->bottom, children->bottom);
        bounds->right = std::max(bounds->right, children->right);
    }
    return bounds;
}

void ZVXGraphicObject::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    if (ZVXIsKelmiroTag(tag)) {
        m_chemicalProperties.push_back(ZVXKelmiro{tag, ZVXString(FromXMLText(value))});
        return;
    }
    if (settings.XMLStoreAttribute(tag, value))
        return;
    switch (tag) {
    case kZVXProp_SupersededBy:
        supersededBy = ZVXMLTextToInteger<std::int32_t>(value);
        break;
    case kZVXProp_2DPosition:
        position2D.Set(StringToZVXPoint2D(value));
        break;
    case kZVXProp_3DPosition:
        position3D.Set(StringToZVXPoint3D(value));
        break;
    case kZVXProp_BoundingBox:
        boundingBox.Set(StringToZVXRectangle(value));
        break;
    case kZVXProp_ZOrder:
        zOrder.Set(ZVXMLTextToInteger<std::uint16_t>(value));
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
    case kZVXProp_Visible:
        visible = ZVXMLTextIsTrue(value);
        break;
    case kZVXProp_IgnoreWarnings:
        ignoreWarnings = ZVXMLTextIsTrue(value);
        break;
    case kZVXProp_ChemicalWarning:
        warning = ZVXString(FromXMLText(value));
        break;
    case kZVXProp_LineType:
        lineType = ZVXNames<ZVXLineType>().lookupTokens(value);
        break;
    case kZVXProp_FillType:
        fillType = ZVXNames<ZVXFillType>().lookup(std::string_view(value));
        break;
    default:
        ZVXObject::XMLStoreAttribute(tag, value);
    }
}
