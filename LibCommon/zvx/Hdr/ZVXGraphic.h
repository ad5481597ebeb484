#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "XMLPutEnum.h"
#include "ZVXGraphicObject.h"
#include "ZVXShapeAttributes.h"
#include "ZVXValueTypes.h"

inline constexpr ZVXDatumID kZVXObj_Graphic = ZVXDatumID(0x8007);

// ---- attribute tags ----

inline constexpr ZVXDatumID kZVXProp_GraphicType = ZVXDatumID(0x0A00);
inline constexpr ZVXDatumID kZVXProp_ArrowType = ZVXDatumID(0x0A02);
inline constexpr ZVXDatumID kZVXProp_RectangleType = ZVXDatumID(0x0A03);
inline constexpr ZVXDatumID kZVXProp_OvalType = ZVXDatumID(0x0A04);
inline constexpr ZVXDatumID kZVXProp_OrbitalType = ZVXDatumID(0x0A05);
inline constexpr ZVXDatumID kZVXProp_BracketType = ZVXDatumID(0x0A06);
inline constexpr ZVXDatumID kZVXProp_SymbolType = ZVXDatumID(0x0A07);
inline constexpr ZVXDatumID kZVXProp_LipSize = ZVXDatumID(0x0A22);
inline constexpr ZVXDatumID kZVXProp_BracketUsage = ZVXDatumID(0x0A24);
inline constexpr ZVXDatumID kZVXProp_PolymerRepeatPattern = ZVXDatumID(0x0A25);
inline constexpr ZVXDatumID kZVXProp_PolymerFlipType = ZVXDatumID(0x0A26);
inline constexpr ZVXDatumID kZVXProp_ShadowSize = ZVXDatumID(0x0A32);
inline constexpr ZVXDatumID kZVXProp_CornerRadius = ZVXDatumID(0x0A3C);
inline constexpr ZVXDatumID kZVXProp_FrameType = ZVXDatumID(0x0A3D);

// ---- enumerations ----
// Each holds whatever number binary input gave; ZVXML writes a number without a name as the
// name of its table's default, and reads an unknown name as the default.

enum ZVXGraphicType : std::int32_t {
    kZVXGraphicType_Undefined = 0,
    kZVXGraphicType_Line = 1,
    kZVXGraphicType_Arc = 2,
    kZVXGraphicType_Rectangle = 3,
    kZVXGraphicType_Oval = 4,
    kZVXGraphicType_Orbital = 5,
    kZVXGraphicType_Bracket = 6,
    kZVXGraphicType_Symbol = 7,
};
template <>
const XMLPutEnum<ZVXGraphicType>& ZVXNames<ZVXGraphicType>();

// One value, not a set of bits.
enum ZVXArrowType : std::int32_t {
    kZVXArrowType_NoHead = 0,
    kZVXArrowType_HalfHead = 1,
    kZVXArrowType_FullHead = 2,
    kZVXArrowType_Resonance = 4,
    kZVXArrowType_Equilibrium = 8,
    kZVXArrowType_Hollow = 16,
    kZVXArrowType_RetroSynthetic = 32,
};
template <>
const XMLPutEnum<ZVXArrowType>& ZVXNames<ZVXArrowType>();

enum ZVXBracketType : std::int32_t {
    kZVXBracketType_RoundPair = 0,
    kZVXBracketType_SquarePair = 1,
    kZVXBracketType_CurlyPair = 2,
    kZVXBracketType_Square = 3,
    kZVXBracketType_Curly = 4,
    kZVXBracketType_Round = 5,
};
template <>
const XMLPutEnum<ZVXBracketType>& ZVXNames<ZVXBracketType>();

// A set of bits.
enum ZVXRectangleType : std::int32_t {
    kZVXRectangleType_Plain = 0,
    kZVXRectangleType_RoundEdge = 1,
    kZVXRectangleType_Shadow = 2,
    kZVXRectangleType_Shaded = 4,
    kZVXRectangleType_Filled = 8,
    kZVXRectangleType_Dashed = 16,
    kZVXRectangleType_Bold = 32,
};
template <>
const XMLPutEnum<ZVXRectangleType>& ZVXNames<ZVXRectangleType>();

// A set of bits; 0 has no name (the default is Circle).
enum ZVXOvalType : std::int32_t {
    kZVXOvalType_Circle = 1,
    kZVXOvalType_Shaded = 2,
    kZVXOvalType_Filled = 4,
    kZVXOvalType_Dashed = 8,
    kZVXOvalType_Bold = 16,
    kZVXOvalType_Shadowed = 32,
};
template <>
const XMLPutEnum<ZVXOvalType>& ZVXNames<ZVXOvalType>();

enum ZVXSymbolType : std::int32_t {
    kZVXSymbolType_LonePair = 0,
    kZVXSymbolType_Electron = 1,
    kZVXSymbolType_RadicalCation = 2,
    kZVXSymbolType_RadicalAnion = 3,
    kZVXSymbolType_CirclePlus = 4,
    kZVXSymbolType_CircleMinus = 5,
    kZVXSymbolType_Dagger = 6,
    kZVXSymbolType_DoubleDagger = 7,
    kZVXSymbolType_Plus = 8,
    kZVXSymbolType_Minus = 9,
    kZVXSymbolType_Racemic = 10,
    kZVXSymbolType_Absolute = 11,
    kZVXSymbolType_Relative = 12,
    kZVXSymbolType_LonePairBar = 13,
};
template <>
const XMLPutEnum<ZVXSymbolType>& ZVXNames<ZVXSymbolType>();

// The low byte is the shape; the two flags add shading or filling.
enum ZVXOrbitalType : std::int32_t {
    kZVXOrbitalType_s = 0,
    kZVXOrbitalType_oval = 1,
    kZVXOrbitalType_lobe = 2,
    kZVXOrbitalType_p = 3,
    kZVXOrbitalType_hybridPlus = 4,
    kZVXOrbitalType_hybridMinus = 5,
    kZVXOrbitalType_dz2Plus = 6,
    kZVXOrbitalType_dz2Minus = 7,
    kZVXOrbitalType_dxy = 8,
    kZVXOrbitalType_ShadedFlag = 0x100,
    kZVXOrbitalType_FilledFlag = 0x200,
};
template <>
const XMLPutEnum<ZVXOrbitalType>& ZVXNames<ZVXOrbitalType>();

// A set of bits.
enum ZVXFrameType : std::int32_t {
    kZVXFrameType_Unspecified = 0,
    kZVXFrameType_None = 1,
    kZVXFrameType_Plain = 2,
    kZVXFrameType_RoundEdge = 4,
    kZVXFrameType_Shadow = 8,
    kZVXFrameType_Shaded = 16,
    kZVXFrameType_Filled = 32,
    kZVXFrameType_Dashed = 64,
    kZVXFrameType_Bold = 128,
};
template <>
const XMLPutEnum<ZVXFrameType>& ZVXNames<ZVXFrameType>();

// What a pair of brackets means. 1 and 2 have no name and are written as Unspecified.
enum ZVXBracketUsage : std::int32_t {
    kZVXBracketUsage_Unspecified = 0,
    kZVXBracketUsage_SRU = 3,
    kZVXBracketUsage_Monomer = 4,
    kZVXBracketUsage_Mer = 5,
    kZVXBracketUsage_Copolymer = 6,
    kZVXBracketUsage_CopolymerAlternating = 7,
    kZVXBracketUsage_CopolymerRandom = 8,
    kZVXBracketUsage_CopolymerBlock = 9,
    kZVXBracketUsage_Crosslink = 10,
    kZVXBracketUsage_Graft = 11,
    kZVXBracketUsage_Modification = 12,
    kZVXBracketUsage_Component = 13,
    kZVXBracketUsage_MixtureUnordered = 14,
    kZVXBracketUsage_MixtureOrdered = 15,
    kZVXBracketUsage_MultipleGroup = 16,
    kZVXBracketUsage_Generic = 17,
    kZVXBracketUsage_Anypolymer = 18,
};
template <>
const XMLPutEnum<ZVXBracketUsage>& ZVXNames<ZVXBracketUsage>();

enum ZVXPolymerRepeatPattern : std::int32_t {
    kZVXPolymerRepeatPattern_HeadToTail = 0,
    kZVXPolymerRepeatPattern_HeadToHead = 1,
    kZVXPolymerRepeatPattern_EitherUnknown = 2,
};
template <>
const XMLPutEnum<ZVXPolymerRepeatPattern>& ZVXNames<ZVXPolymerRepeatPattern>();

enum ZVXPolymerFlipType : std::int32_t {
    kZVXPolymerFlipType_Unspecified = 0,
    kZVXPolymerFlipType_NoFlip = 1,
    kZVXPolymerFlipType_Flip = 2,
};
template <>
const XMLPutEnum<ZVXPolymerFlipType>& ZVXNames<ZVXPolymerFlipType>();

// A simple drawn shape: a line or arc (with heads when it has an arrow type), a rectangle, an
// oval, an orbital, a bracket or a chemical symbol, chosen by the graphic type. The attribute
// that refines a shape is read whatever the type, but written only for its own shape.
class ZVXGraphic : public ZVXGraphicObject {
public:
    explicit ZVXGraphic(std::int32_t id);
    ZVXGraphic(const ZVXGraphic& other) = default;
    ~ZVXGraphic() override = default;

    void StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length) override;
    void WriteAttributesTo(ZVXDataSink& sink) const override;
    std::string XMLObjectName() const override;
    void XMLWriteAttributes(XMLDataSink& sink) const override;
    std::unique_ptr<ZVXObject> Clone() const override;
    std::uint16_t GetTag() const override;
    void XMLStoreAttribute(std::uint16_t tag, const std::string& value) override;
    std::vector<const ZVXAttributeTable*> AttributeTables() const override;

    ZVXGraphicType GraphicType = kZVXGraphicType_Undefined;
    ZVXArrowType ArrowType = kZVXArrowType_NoHead;
    ZVXBracketType BracketType = kZVXBracketType_RoundPair;
    ZVXRectangleType RectangleType = kZVXRectangleType_Plain;
    ZVXOvalType OvalType = ZVXOvalType(0);
    ZVXSymbolType SymbolType = kZVXSymbolType_LonePair;
    ZVXOrbitalType OrbitalType = kZVXOrbitalType_s;
    ZVXFrameType FrameType = kZVXFrameType_Unspecified;
    std::int16_t HeadSize = 0;
    // Tenths of a degree.
    std::int16_t AngularSize = 0;
    std::int16_t LipSize = 0;
    ZVXBracketUsage BracketUsage = kZVXBracketUsage_Unspecified;
    ZVXPolymerRepeatPattern PolymerRepeatPattern = kZVXPolymerRepeatPattern_HeadToTail;
    ZVXPolymerFlipType PolymerFlipType = kZVXPolymerFlipType_Unspecified;
    // Each 3D point counts only when its flag is set.
    ZVXFlagged<ZVXPoint3D> Head3D;
    ZVXFlagged<ZVXPoint3D> Tail3D;
    std::int16_t ShadowSize = 0;
    ZVXFlagged<ZVXPoint3D> Center3D;
    ZVXFlagged<ZVXPoint3D> MajorAxisEnd3D;
    ZVXFlagged<ZVXPoint3D> MinorAxisEnd3D;
    std::int16_t CornerRadius = 0;
    // Tenths of a percent; 1000 is no fade.
    std::int16_t FadePercent = 1000;
};
