#include "ZvObjectClasses.h"

std::optional<OrbitalClass> OrbitalClassFor(ZVXOrbitalType kind)
{
    switch (static_cast<std::int32_t>(kind)) {
    case 2:
    case 258:
    case 514:
        return OrbitalClass::kSingleLobe;
    case 3:
    case 259:
    case 515:
        return OrbitalClass::kP;
    case 4:
    case 5:
    case 516:
    case 517:
        return OrbitalClass::kSP;
    case 6:
    case 7:
    case 518:
    case 519:
        return OrbitalClass::kDZ2;
    case 8:
    case 520:
        return OrbitalClass::kDXY;
    default:
        return std::nullopt;
    }
}

std::optional<BioShapeClass> BioShapeClassFor(ZVXBioShapeType kind)
{
    switch (static_cast<std::int32_t>(kind)) {
    case 0:
        return std::nullopt;
    case 11:
    case 12:
    case 13:
    case 14:
        return BioShapeClass::kOrnamentedShape;
    case 15:
        return BioShapeClass::kDNA;
    case 16:
        return BioShapeClass::kHelixProtein;
    case 17:
        return BioShapeClass::kMitochondrion;
    case 19:
        return BioShapeClass::kTRNA;
    default:
        return BioShapeClass::kBioShape;
    }
}

SymbolClass SymbolClassFor(ZVXSymbolType kind)
{
    const std::int32_t value = kind;
    return value >= 10 && value <= 12 ? SymbolClass::kRelStereo : SymbolClass::kSymbol;
}

std::optional<GeometryClass> GeometryClassFor(ZVXGeometricFeature feature)
{
    const std::int32_t value = feature;
    if (value < 1 || value > 8)
        return std::nullopt;
    return static_cast<GeometryClass>(value - 1);
}

std::optional<ConstraintClass> ConstraintClassFor(ZVXConstraintType kind)
{
    const std::int32_t value = kind;
    if (value < 1 || value > 3)
        return std::nullopt;
    return static_cast<ConstraintClass>(value - 1);
}

const char* ClassName(OrbitalClass c)
{
    switch (c) {
    case OrbitalClass::kSingleLobe:
        return "ZVGraphicOrbitalSingleLobe";
    case OrbitalClass::kP:
        return "ZVGraphicOrbitalP";
    case OrbitalClass::kSP:
        return "ZVGraphicOrbitalSP";
    case OrbitalClass::kDZ2:
        return "ZVGraphicOrbitalDZ2";
    case OrbitalClass::kDXY:
        return "ZVGraphicOrbitalDXY";
    }
    return "";
}

const char* ClassName(BioShapeClass c)
{
    switch (c) {
    case BioShapeClass::kBioShape:
        return "ZVBioShape";
    case BioShapeClass::kOrnamentedShape:
        return "ZVOrnamentedShape";
    case BioShapeClass::kDNA:
        return "ZVGraphicDNA";
    case BioShapeClass::kHelixProtein:
        return "ZVGraphicHelixProtein";
    case BioShapeClass::kMitochondrion:
        return "ZVMitochondrion";
    case BioShapeClass::kTRNA:
        return "ZVGraphictRNA";
    }
    return "";
}

const char* ClassName(SymbolClass c) { return c == SymbolClass::kRelStereo ? "ZVSymbolRelStereo" : "ZVSymbol"; }

const char* ClassName(GeometryClass c)
{
    switch (c) {
    case GeometryClass::kPointFromPointPointDistance:
        return "ZVGeometryPointFromPointPointDistance";
    case GeometryClass::kPointFromPointPointPercentage:
        return "ZVGeometryPointFromPointPointPercentage";
    case GeometryClass::kPointFromPointNormalDistance:
        return "ZVGeometryPointFromPointNormalDistance";
    case GeometryClass::kLineFromPoints:
        return "ZVGeometryLineFromPoints";
    case GeometryClass::kPlaneFromPoints:
        return "ZVGeometryPlaneFromPoints";
    case GeometryClass::kPlaneFromPointLine:
        return "ZVGeometryPlaneFromPointLine";
    case GeometryClass::kCentroidFromPoints:
        return "ZVGeometryCentroidFromPoints";
    case GeometryClass::kNormalFromPointPlane:
        return "ZVGeometryNormalFromPointPlane";
    }
    return "";
}

const char* ClassName(ConstraintClass c)
{
    switch (c) {
    case ConstraintClass::kDistance:
        return "ZVConstraintDistance";
    case ConstraintClass::kAngle:
        return "ZVConstraintAngle";
    case ConstraintClass::kSphere:
        return "ZVConstraintSphere";
    }
    return "";
}
