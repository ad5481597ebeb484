#include "ZVXGraphic.h"

#include "XMLDataSink.h"
#include "ZVXAttributeTable.h"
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

namespace {

template <auto Member, class Codec, class When = zvxwhen::NotDefault<0>>
constexpr ZVXAttributeRow GraphicRow(std::uint16_t tag)
{
    return ZVXRow<ZVXGraphic, Member, Codec, When>(tag);
}

template <class T, unsigned Width = 2>
using Enum = zvxcodec::Enum<T, Width>;
template <class T>
using Bits = zvxcodec::Number<T, ZVXBinaryInteger<2, ZVXPutWidth::Grows, ZVXGetWidth::AnyLength>, zvxtext::Tokens>;
using zvxcodec::Int16;
using zvxcodec::Point3D;

// A kind's own type is written for a graphic of that kind.
template <ZVXGraphicType Kind>
struct OfKind : zvxwhen::NoFlag {
    template <class Value>
    static bool Present(const ZVXGraphic& graphic, const Value&)
    {
        return graphic.GraphicType == Kind;
    }
    static void Prepare(ZVXGraphic& graphic) { graphic.GraphicType = Kind; }
};

// An oval always names its type, an orbital only a type other than 0.
struct OvalKind : OfKind<kZVXGraphicType_Oval> {
    static bool Present(const ZVXGraphic& graphic, ZVXOvalType value)
    {
        return graphic.GraphicType == kZVXGraphicType_Oval ||
            (graphic.GraphicType == kZVXGraphicType_Orbital && value != 0);
    }
};

const ZVXAttributeTable kGraphicAttributes({
    GraphicRow<&ZVXGraphic::GraphicType, Enum<ZVXGraphicType>, zvxwhen::Always>(kZVXProp_GraphicType),
    GraphicRow<&ZVXGraphic::ArrowType, Enum<ZVXArrowType>>(kZVXProp_ArrowType),
    GraphicRow<&ZVXGraphic::RectangleType, Bits<ZVXRectangleType>, OfKind<kZVXGraphicType_Rectangle>>(
        kZVXProp_RectangleType),
    GraphicRow<&ZVXGraphic::OvalType, Bits<ZVXOvalType>, OvalKind>(kZVXProp_OvalType),
    GraphicRow<&ZVXGraphic::OrbitalType, Enum<ZVXOrbitalType>, OfKind<kZVXGraphicType_Orbital>>(kZVXProp_OrbitalType),
    GraphicRow<&ZVXGraphic::BracketType, Enum<ZVXBracketType>, OfKind<kZVXGraphicType_Bracket>>(kZVXProp_BracketType),
    GraphicRow<&ZVXGraphic::SymbolType, Enum<ZVXSymbolType>, OfKind<kZVXGraphicType_Symbol>>(kZVXProp_SymbolType),
    GraphicRow<&ZVXGraphic::FrameType, Bits<ZVXFrameType>>(kZVXProp_FrameType),
    GraphicRow<&ZVXGraphic::HeadSize, Int16>(kZVXProp_HeadSize),
    GraphicRow<&ZVXGraphic::AngularSize, zvxcodec::Tenths>(kZVXProp_AngularSize),
    GraphicRow<&ZVXGraphic::CornerRadius, Int16>(kZVXProp_CornerRadius),
    GraphicRow<&ZVXGraphic::FadePercent, Int16, zvxwhen::NotDefault<1000>>(kZVXProp_FadePercent),
    GraphicRow<&ZVXGraphic::LipSize, Int16>(kZVXProp_LipSize),
    GraphicRow<&ZVXGraphic::BracketUsage, Enum<ZVXBracketUsage, 1>>(kZVXProp_BracketUsage),
    GraphicRow<&ZVXGraphic::PolymerRepeatPattern, Enum<ZVXPolymerRepeatPattern, 1>>(kZVXProp_PolymerRepeatPattern),
    GraphicRow<&ZVXGraphic::PolymerFlipType, Enum<ZVXPolymerFlipType, 1>>(kZVXProp_PolymerFlipType),
    GraphicRow<&ZVXGraphic::Head3D, Point3D, zvxwhen::Set>(kZVXProp_Head3D),
    GraphicRow<&ZVXGraphic::Tail3D, Point3D, zvxwhen::Set>(kZVXProp_Tail3D),
    GraphicRow<&ZVXGraphic::ShadowSize, Int16>(kZVXProp_ShadowSize),
    GraphicRow<&ZVXGraphic::Center3D, Point3D, zvxwhen::Set>(kZVXProp_Center3D),
    GraphicRow<&ZVXGraphic::MajorAxisEnd3D, Point3D, zvxwhen::Set>(kZVXProp_MajorAxisEnd3D),
    GraphicRow<&ZVXGraphic::MinorAxisEnd3D, Point3D, zvxwhen::Set>(kZVXProp_MinorAxisEnd3D),
});

}  // namespace

ZVXGraphic::ZVXGraphic(std::int32_t id)
    : ZVXGraphicObject(kZVXObj_Graphic, id)
{
}

std::string ZVXGraphic::XMLObjectName() const { return "graphic"; }

std::unique_ptr<ZVXObject> ZVXGraphic::Clone() const { return std::make_unique<ZVXGraphic>(*this); }

std::uint16_t ZVXGraphic::GetTag() const { return kZVXObj_Graphic; }

std::vector<const ZVXAttributeTable*> ZVXGraphic::AttributeTables() const
{
    auto tables = ZVXGraphicObject::AttributeTables();
    tables.push_back(&kGraphicAttributes);
    return tables;
}

void ZVXGraphic::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    if (!kGraphicAttributes.Read(*this, source, tag, length))
        ZVXGraphicObject::StoreAttribute(source, tag, length);
}

void ZVXGraphic::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXGraphicObject::WriteAttributesTo(sink);
    kGraphicAttributes.Write(*this, sink);
}

void ZVXGraphic::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXGraphicObject::XMLWriteAttributes(sink);
    kGraphicAttributes.XMLWrite(*this, sink);
}

void ZVXGraphic::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    if (!kGraphicAttributes.XMLRead(*this, tag, value))
        ZVXGraphicObject::XMLStoreAttribute(tag, value);
}
