#include "ZVXGraphic.h"

#include "XMLDataSink.h"
#include "ZVXAttributeValues.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDrawingSettings.h"

namespace {

const XMLPutEnum<ZVXGraphicType>::Pair kGraphicTypeNames[] = {
    {kZVXGraphicType_Undefined, "Undefined"}, {kZVXGraphicType_Line, "Line"},     {kZVXGraphicType_Arc, "Arc"},
    {kZVXGraphicType_Rectangle, "Rectangle"}, {kZVXGraphicType_Oval, "Oval"},     {kZVXGraphicType_Orbital, "Orbital"},
    {kZVXGraphicType_Bracket, "Bracket"},     {kZVXGraphicType_Symbol, "Symbol"},
};

const XMLPutEnum<ZVXArrowType>::Pair kArrowTypeNames[] = {
    {kZVXArrowType_NoHead, "NoHead"},
    {kZVXArrowType_HalfHead, "HalfHead"},
    {kZVXArrowType_FullHead, "FullHead"},
    {kZVXArrowType_Resonance, "Resonance"},
    {kZVXArrowType_Equilibrium, "Equilibrium"},
    {kZVXArrowType_Hollow, "Hollow"},
    {kZVXArrowType_RetroSynthetic, "RetroSynthetic"},
};

const XMLPutEnum<ZVXBracketType>::Pair kBracketTypeNames[] = {
    {kZVXBracketType_RoundPair, "RoundPair"}, {kZVXBracketType_SquarePair, "SquarePair"},
    {kZVXBracketType_CurlyPair, "CurlyPair"}, {kZVXBracketType_Square, "Square"},
    {kZVXBracketType_Curly, "Curly"},         {kZVXBracketType_Round, "Round"},
};

const XMLPutEnum<ZVXRectangleType>::Pair kRectangleTypeNames[] = {
    {kZVXRectangleType_Plain, "Plain"},   {kZVXRectangleType_RoundEdge, "RoundEdge"},
    {kZVXRectangleType_Shadow, "Shadow"}, {kZVXRectangleType_Shaded, "Shaded"},
    {kZVXRectangleType_Filled, "Filled"}, {kZVXRectangleType_Dashed, "Dashed"},
    {kZVXRectangleType_Bold, "Bold"},
};

const XMLPutEnum<ZVXOvalType>::Pair kOvalTypeNames[] = {
    {kZVXOvalType_Circle, "Circle"}, {kZVXOvalType_Shaded, "Shaded"}, {kZVXOvalType_Filled, "Filled"},
    {kZVXOvalType_Dashed, "Dashed"}, {kZVXOvalType_Bold, "Bold"},     {kZVXOvalType_Shadowed, "Shadowed"},
};

const XMLPutEnum<ZVXSymbolType>::Pair kSymbolTypeNames[] = {
    {kZVXSymbolType_LonePair, "LonePair"},
    {kZVXSymbolType_Electron, "Electron"},
    {kZVXSymbolType_RadicalCation, "RadicalCation"},
    {kZVXSymbolType_RadicalAnion, "RadicalAnion"},
    {kZVXSymbolType_CirclePlus, "CirclePlus"},
    {kZVXSymbolType_CircleMinus, "CircleMinus"},
    {kZVXSymbolType_Dagger, "Dagger"},
    {kZVXSymbolType_DoubleDagger, "DoubleDagger"},
    {kZVXSymbolType_Plus, "Plus"},
    {kZVXSymbolType_Minus, "Minus"},
    {kZVXSymbolType_Racemic, "Racemic"},
    {kZVXSymbolType_Absolute, "Absolute"},
    {kZVXSymbolType_Relative, "Relative"},
    {kZVXSymbolType_LonePairBar, "LonePairBar"},
};

const XMLPutEnum<ZVXOrbitalType>::Pair kOrbitalTypeNames[] = {
    {ZVXOrbitalType(0), "s"},
    {ZVXOrbitalType(1), "oval"},
    {ZVXOrbitalType(2), "lobe"},
    {ZVXOrbitalType(3), "p"},
    {ZVXOrbitalType(4), "hybridPlus"},
    {ZVXOrbitalType(5), "hybridMinus"},
    {ZVXOrbitalType(6), "dz2Plus"},
    {ZVXOrbitalType(7), "dz2Minus"},
    {ZVXOrbitalType(8), "dxy"},
    {ZVXOrbitalType(256), "sShaded"},
    {ZVXOrbitalType(257), "ovalShaded"},
    {ZVXOrbitalType(258), "lobeShaded"},
    {ZVXOrbitalType(259), "pShaded"},
    {ZVXOrbitalType(512), "sFilled"},
    {ZVXOrbitalType(513), "ovalFilled"},
    {ZVXOrbitalType(514), "lobeFilled"},
    {ZVXOrbitalType(515), "pFilled"},
    {ZVXOrbitalType(516), "hybridPlusFilled"},
    {ZVXOrbitalType(517), "hybridMinusFilled"},
    {ZVXOrbitalType(518), "dz2PlusFilled"},
    {ZVXOrbitalType(519), "dz2MinusFilled"},
    {ZVXOrbitalType(520), "dxyFilled"},
};

const XMLPutEnum<ZVXFrameType>::Pair kFrameTypeNames[] = {
    {kZVXFrameType_Unspecified, "Unspecified"}, {kZVXFrameType_None, "None"},     {kZVXFrameType_Plain, "Plain"},
    {kZVXFrameType_RoundEdge, "RoundEdge"},     {kZVXFrameType_Shadow, "Shadow"}, {kZVXFrameType_Shaded, "Shaded"},
    {kZVXFrameType_Filled, "Filled"},           {kZVXFrameType_Dashed, "Dashed"}, {kZVXFrameType_Bold, "Bold"},
};

const XMLPutEnum<ZVXBracketUsage>::Pair kBracketUsageNames[] = {
    {kZVXBracketUsage_Unspecified, "Unspecified"},
    {kZVXBracketUsage_SRU, "SRU"},
    {kZVXBracketUsage_Monomer, "Monomer"},
    {kZVXBracketUsage_Mer, "Mer"},
    {kZVXBracketUsage_Copolymer, "Copolymer"},
    {kZVXBracketUsage_CopolymerAlternating, "CopolymerAlternating"},
    {kZVXBracketUsage_CopolymerRandom, "CopolymerRandom"},
    {kZVXBracketUsage_CopolymerBlock, "CopolymerBlock"},
    {kZVXBracketUsage_Crosslink, "Crosslink"},
    {kZVXBracketUsage_Graft, "Graft"},
    {kZVXBracketUsage_Modification, "Modification"},
    {kZVXBracketUsage_Component, "Component"},
    {kZVXBracketUsage_MixtureUnordered, "MixtureUnordered"},
    {kZVXBracketUsage_MixtureOrdered, "MixtureOrdered"},
    {kZVXBracketUsage_MultipleGroup, "MultipleGroup"},
    {kZVXBracketUsage_Generic, "Generic"},
    {kZVXBracketUsage_Anypolymer, "Anypolymer"},
};

const XMLPutEnum<ZVXPolymerRepeatPattern>::Pair kPolymerRepeatPatternNames[] = {
    {kZVXPolymerRepeatPattern_HeadToTail, "HeadToTail"},
    {kZVXPolymerRepeatPattern_HeadToHead, "HeadToHead"},
    {kZVXPolymerRepeatPattern_EitherUnknown, "EitherUnknown"},
};

const XMLPutEnum<ZVXPolymerFlipType>::Pair kPolymerFlipTypeNames[] = {
    {kZVXPolymerFlipType_Unspecified, "Unspecified"},
    {kZVXPolymerFlipType_NoFlip, "NoFlip"},
    {kZVXPolymerFlipType_Flip, "Flip"},
};

template <class T>
void PutName(XMLDataSink& sink, std::uint16_t tag, const XMLPutEnum<T>& names, T value)
{
    ZVXMLPutAttribute(sink, tag, std::string_view(names.lookup(value)));
}

template <class T>
void PutBits(XMLDataSink& sink, std::uint16_t tag, const XMLPutEnum<T>& names, T value)
{
    ZVXMLPutAttribute(sink, tag, std::string_view(names.asTokens(value)));
}

void PutInt16(ZVXDataSink& sink, std::uint16_t tag, std::int16_t value)
{
    ZVXPutSizedInteger(sink, tag, static_cast<std::uint16_t>(value), 2);
}

// The usual width, or a wider one for a number read from a file that it cannot hold.
template <class T>
void PutEnum(ZVXDataSink& sink, std::uint16_t tag, T value, std::uint32_t width)
{
    ZVXPutUnsignedAttribute(sink, tag, static_cast<std::uint32_t>(value), width);
}

}  // namespace

template <>
const XMLPutEnum<ZVXGraphicType>& ZVXNames<ZVXGraphicType>()
{
    static const XMLPutEnum<ZVXGraphicType> names(kGraphicTypeNames, kZVXGraphicType_Undefined);
    return names;
}

template <>
const XMLPutEnum<ZVXArrowType>& ZVXNames<ZVXArrowType>()
{
    static const XMLPutEnum<ZVXArrowType> names(kArrowTypeNames, kZVXArrowType_NoHead);
    return names;
}

template <>
const XMLPutEnum<ZVXBracketType>& ZVXNames<ZVXBracketType>()
{
    static const XMLPutEnum<ZVXBracketType> names(kBracketTypeNames, kZVXBracketType_RoundPair);
    return names;
}

template <>
const XMLPutEnum<ZVXRectangleType>& ZVXNames<ZVXRectangleType>()
{
    static const XMLPutEnum<ZVXRectangleType> names(kRectangleTypeNames, kZVXRectangleType_Plain);
    return names;
}

template <>
const XMLPutEnum<ZVXOvalType>& ZVXNames<ZVXOvalType>()
{
    static const XMLPutEnum<ZVXOvalType> names(kOvalTypeNames, kZVXOvalType_Circle);
    return names;
}

template <>
const XMLPutEnum<ZVXSymbolType>& ZVXNames<ZVXSymbolType>()
{
    static const XMLPutEnum<ZVXSymbolType> names(kSymbolTypeNames, kZVXSymbolType_LonePair);
    return names;
}

template <>
const XMLPutEnum<ZVXOrbitalType>& ZVXNames<ZVXOrbitalType>()
{
    static const XMLPutEnum<ZVXOrbitalType> names(kOrbitalTypeNames, kZVXOrbitalType_s);
    return names;
}

template <>
const XMLPutEnum<ZVXFrameType>& ZVXNames<ZVXFrameType>()
{
    static const XMLPutEnum<ZVXFrameType> names(kFrameTypeNames, kZVXFrameType_Unspecified);
    return names;
}

template <>
const XMLPutEnum<ZVXBracketUsage>& ZVXNames<ZVXBracketUsage>()
{
    static const XMLPutEnum<ZVXBracketUsage> names(kBracketUsageNames, kZVXBracketUsage_Unspecified);
    return names;
}

template <>
const XMLPutEnum<ZVXPolymerRepeatPattern>& ZVXNames<ZVXPolymerRepeatPattern>()
{
    static const XMLPutEnum<ZVXPolymerRepeatPattern> names(kPolymerRepeatPatternNames,
                                                           kZVXPolymerRepeatPattern_HeadToTail);
    return names;
}

template <>
const XMLPutEnum<ZVXPolymerFlipType>& ZVXNames<ZVXPolymerFlipType>()
{
    static const XMLPutEnum<ZVXPolymerFlipType> names(kPolymerFlipTypeNames, kZVXPolymerFlipType_Unspecified);
    return names;
}

ZVXGraphic::ZVXGraphic(std::int32_t id)
    : ZVXGraphicObject(kZVXObj_Graphic, id)
{
}

std::string ZVXGraphic::XMLObjectName() const { return "graphic"; }

ZVXObject* ZVXGraphic::Clone() const { return new ZVXGraphic(*this); }

std::uint16_t ZVXGraphic::GetTag() const { return kZVXObj_Graphic; }

std::vector<const ZVXAttributeTable*> ZVXGraphic::AttributeTables() const
{
    return ZVXGraphicObject::AttributeTables();
}

void ZVXGraphic::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    const auto point = [&](ZVXPoint3D& value, bool& present) {
        value = ZVXRead3DPoint(source, length, GetID(), GetTag(), tag);
        present = true;
    };
    const auto number = [&] { return source.GetUINT(length); };
    const auto int16 = [&] { return static_cast<std::int16_t>(number()); };
    switch (tag) {
    case kZVXProp_GraphicType:
        GraphicType = static_cast<ZVXGraphicType>(number());
        break;
    case kZVXProp_ArrowType:
        ArrowType = static_cast<ZVXArrowType>(number());
        break;
    case kZVXProp_RectangleType:
        RectangleType = static_cast<ZVXRectangleType>(number());
        break;
    case kZVXProp_OvalType:
        OvalType = static_cast<ZVXOvalType>(number());
        break;
    case kZVXProp_OrbitalType:
        OrbitalType = static_cast<ZVXOrbitalType>(number());
        break;
    case kZVXProp_BracketType:
        BracketType = static_cast<ZVXBracketType>(number());
        break;
    case kZVXProp_SymbolType:
        SymbolType = static_cast<ZVXSymbolType>(number());
        break;
    case kZVXProp_FrameType:
        FrameType = static_cast<ZVXFrameType>(number());
        break;
    case kZVXProp_HeadSize:
        HeadSize = int16();
        break;
    case kZVXProp_AngularSize:
        AngularSize = int16();
        break;
    case kZVXProp_CornerRadius:
        CornerRadius = int16();
        break;
    case kZVXProp_FadePercent:
        FadePercent = int16();
        break;
    case kZVXProp_LipSize:
        LipSize = int16();
        break;
    case kZVXProp_ShadowSize:
        ShadowSize = int16();
        break;
    case kZVXProp_BracketUsage:
        BracketUsage = static_cast<ZVXBracketUsage>(number());
        break;
    case kZVXProp_PolymerRepeatPattern:
        PolymerRepeatPattern = static_cast<ZVXPolymerRepeatPattern>(number());
        break;
    case kZVXProp_PolymerFlipType:
        PolymerFlipType = static_cast<ZVXPolymerFlipType>(number());
        break;
    case kZVXProp_Head3D:
        point(Head3D, hasHead3D);
        break;
    case kZVXProp_Tail3D:
        point(Tail3D, hasTail3D);
        break;
    case kZVXProp_Center3D:
        point(Center3D, hasCenter3D);
        break;
    case kZVXProp_MajorAxisEnd3D:
        point(MajorAxisEnd3D, hasMajorAxisEnd3D);
        break;
    case kZVXProp_MinorAxisEnd3D:
        point(MinorAxisEnd3D, hasMinorAxisEnd3D);
        break;
    default:
        ZVXGraphicObject::StoreAttribute(source, tag, length);
    }
}

void ZVXGraphic::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXGraphicObject::WriteAttributesTo(sink);
    PutEnum(sink, kZVXProp_GraphicType, GraphicType, 2);
    if (ArrowType != 0)
        PutEnum(sink, kZVXProp_ArrowType, ArrowType, 2);
    if (GraphicType == kZVXGraphicType_Rectangle)
        PutEnum(sink, kZVXProp_RectangleType, RectangleType, 2);
    // An oval always names its type, an orbital only a type other than 0.
    if (GraphicType == kZVXGraphicType_Oval || (GraphicType == kZVXGraphicType_Orbital && OvalType != 0))
        PutEnum(sink, kZVXProp_OvalType, OvalType, 2);
    if (GraphicType == kZVXGraphicType_Orbital)
        PutEnum(sink, kZVXProp_OrbitalType, OrbitalType, 2);
    if (GraphicType == kZVXGraphicType_Bracket)
        PutEnum(sink, kZVXProp_BracketType, BracketType, 2);
    if (GraphicType == kZVXGraphicType_Symbol)
        PutEnum(sink, kZVXProp_SymbolType, SymbolType, 2);
    if (FrameType != 0)
        PutEnum(sink, kZVXProp_FrameType, FrameType, 2);
    if (HeadSize != 0)
        PutInt16(sink, kZVXProp_HeadSize, HeadSize);
    if (AngularSize != 0)
        PutInt16(sink, kZVXProp_AngularSize, AngularSize);
    if (CornerRadius != 0)
        PutInt16(sink, kZVXProp_CornerRadius, CornerRadius);
    if (FadePercent != 1000)
        PutInt16(sink, kZVXProp_FadePercent, FadePercent);
    if (LipSize != 0)
        PutInt16(sink, kZVXProp_LipSize, LipSize);
    if (BracketUsage != 0)
        PutEnum(sink, kZVXProp_BracketUsage, BracketUsage, 1);
    if (PolymerRepeatPattern != 0)
        PutEnum(sink, kZVXProp_PolymerRepeatPattern, PolymerRepeatPattern, 1);
    if (PolymerFlipType != 0)
        PutEnum(sink, kZVXProp_PolymerFlipType, PolymerFlipType, 1);
    if (hasHead3D)
        ZVXPut3DPoint(sink, kZVXProp_Head3D, Head3D);
    if (hasTail3D)
        ZVXPut3DPoint(sink, kZVXProp_Tail3D, Tail3D);
    if (ShadowSize != 0)
        PutInt16(sink, kZVXProp_ShadowSize, ShadowSize);
    if (hasCenter3D)
        ZVXPut3DPoint(sink, kZVXProp_Center3D, Center3D);
    if (hasMajorAxisEnd3D)
        ZVXPut3DPoint(sink, kZVXProp_MajorAxisEnd3D, MajorAxisEnd3D);
    if (hasMinorAxisEnd3D)
        ZVXPut3DPoint(sink, kZVXProp_MinorAxisEnd3D, MinorAxisEnd3D);
}

void ZVXGraphic::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXGraphicObject::XMLWriteAttributes(sink);
    PutName(sink, kZVXProp_GraphicType, ZVXNames<ZVXGraphicType>(), GraphicType);
    if (ArrowType != 0)
        PutName(sink, kZVXProp_ArrowType, ZVXNames<ZVXArrowType>(), ArrowType);
    if (GraphicType == kZVXGraphicType_Rectangle)
        PutBits(sink, kZVXProp_RectangleType, ZVXNames<ZVXRectangleType>(), RectangleType);
    if (GraphicType == kZVXGraphicType_Oval || (GraphicType == kZVXGraphicType_Orbital && OvalType != 0))
        PutBits(sink, kZVXProp_OvalType, ZVXNames<ZVXOvalType>(), OvalType);
    if (GraphicType == kZVXGraphicType_Orbital)
        PutName(sink, kZVXProp_OrbitalType, ZVXNames<ZVXOrbitalType>(), OrbitalType);
    if (GraphicType == kZVXGraphicType_Bracket)
        PutName(sink, kZVXProp_BracketType, ZVXNames<ZVXBracketType>(), BracketType);
    if (GraphicType == kZVXGraphicType_Symbol)
        PutName(sink, kZVXProp_SymbolType, ZVXNames<ZVXSymbolType>(), SymbolType);
    if (FrameType != 0)
        PutBits(sink, kZVXProp_FrameType, ZVXNames<ZVXFrameType>(), FrameType);
    if (HeadSize != 0)
        ZVXMLPutAttribute(sink, kZVXProp_HeadSize, HeadSize);
    if (AngularSize != 0)
        ZVXMLPutTenths(sink, kZVXProp_AngularSize, AngularSize);
    if (CornerRadius != 0)
        ZVXMLPutAttribute(sink, kZVXProp_CornerRadius, CornerRadius);
    if (FadePercent != 1000)
        ZVXMLPutAttribute(sink, kZVXProp_FadePercent, FadePercent);
    if (LipSize != 0)
        ZVXMLPutAttribute(sink, kZVXProp_LipSize, LipSize);
    if (BracketUsage != 0)
        PutName(sink, kZVXProp_BracketUsage, ZVXNames<ZVXBracketUsage>(), BracketUsage);
    if (PolymerRepeatPattern != 0)
        PutName(sink, kZVXProp_PolymerRepeatPattern, ZVXNames<ZVXPolymerRepeatPattern>(), PolymerRepeatPattern);
    if (PolymerFlipType != 0)
        PutName(sink, kZVXProp_PolymerFlipType, ZVXNames<ZVXPolymerFlipType>(), PolymerFlipType);
    if (hasHead3D)
        ZVXMLPutAttribute(sink, kZVXProp_Head3D, Head3D);
    if (hasTail3D)
        ZVXMLPutAttribute(sink, kZVXProp_Tail3D, Tail3D);
    if (ShadowSize != 0)
        ZVXMLPutAttribute(sink, kZVXProp_ShadowSize, ShadowSize);
    if (hasCenter3D)
        ZVXMLPutAttribute(sink, kZVXProp_Center3D, Center3D);
    if (hasMajorAxisEnd3D)
        ZVXMLPutAttribute(sink, kZVXProp_MajorAxisEnd3D, MajorAxisEnd3D);
    if (hasMinorAxisEnd3D)
        ZVXMLPutAttribute(sink, kZVXProp_MinorAxisEnd3D, MinorAxisEnd3D);
}

void ZVXGraphic::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    const auto point = [&](ZVXPoint3D& field, bool& present) {
        field = StringToZVXPoint3D(value);
        present = true;
    };
    switch (tag) {
    case kZVXProp_GraphicType:
        GraphicType = ZVXNames<ZVXGraphicType>().lookup(value);
        break;
    case kZVXProp_ArrowType:
        ArrowType = ZVXNames<ZVXArrowType>().lookup(value);
        break;
    case kZVXProp_RectangleType:
        RectangleType = ZVXNames<ZVXRectangleType>().lookupTokens(value);
        break;
    case kZVXProp_OvalType:
        OvalType = ZVXNames<ZVXOvalType>().lookupTokens(value);
        break;
    case kZVXProp_OrbitalType:
        OrbitalType = ZVXNames<ZVXOrbitalType>().lookup(value);
        break;
    case kZVXProp_BracketType:
        BracketType = ZVXNames<ZVXBracketType>().lookup(value);
        break;
    case kZVXProp_SymbolType:
        SymbolType = ZVXNames<ZVXSymbolType>().lookup(value);
        break;
    case kZVXProp_FrameType:
        FrameType = ZVXNames<ZVXFrameType>().lookupTokens(value);
        break;
    case kZVXProp_HeadSize:
        HeadSize = ZVXMLTextToInt16(value);
        break;
    case kZVXProp_AngularSize:
        AngularSize = ZVXMLTenthsFromText(value);
        break;
    case kZVXProp_CornerRadius:
        CornerRadius = ZVXMLTextToInt16(value);
        break;
    case kZVXProp_FadePercent:
        FadePercent = ZVXMLTextToInt16(value);
        break;
    case kZVXProp_LipSize:
        LipSize = ZVXMLTextToInt16(value);
        break;
    case kZVXProp_ShadowSize:
        ShadowSize = ZVXMLTextToInt16(value);
        break;
    case kZVXProp_BracketUsage:
        BracketUsage = ZVXNames<ZVXBracketUsage>().lookup(value);
        break;
    case kZVXProp_PolymerRepeatPattern:
        PolymerRepeatPattern = ZVXNames<ZVXPolymerRepeatPattern>().lookup(value);
        break;
    case kZVXProp_PolymerFlipType:
        PolymerFlipType = ZVXNames<ZVXPolymerFlipType>().lookup(value);
        break;
    case kZVXProp_Head3D:
        point(Head3D, hasHead3D);
        break;
    case kZVXProp_Tail3D:
        point(Tail3D, hasTail3D);
        break;
    case kZVXProp_Center3D:
        point(Center3D, hasCenter3D);
        break;
    case kZVXProp_MajorAxisEnd3D:
        point(MajorAxisEnd3D, hasMajorAxisEnd3D);
        break;
    case kZVXProp_MinorAxisEnd3D:
        point(MinorAxisEnd3D, hasMinorAxisEnd3D);
        break;
    default:
        ZVXGraphicObject::XMLStoreAttribute(tag, value);
    }
}
