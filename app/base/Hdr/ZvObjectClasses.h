#pragma once
// The classes that the page's factories make for the kinds of the exchange format: which
// orbital, biological shape, symbol, geometry or constraint class stands for a kind value. The
// page chooses the class and the subsystem that owns it constructs it through its service slot.

#include "ZVXBioShape.h"
#include "ZVXGeometry.h"
#include "ZVXGraphic.h"

#include <cstdint>
#include <optional>

enum class OrbitalClass : std::int32_t { kSingleLobe, kP, kSP, kDZ2, kDXY };
enum class BioShapeClass : std::int32_t { kBioShape, kOrnamentedShape, kDNA, kHelixProtein, kMitochondrion, kTRNA };
enum class SymbolClass : std::int32_t { kSymbol, kRelStereo };
enum class GeometryClass : std::int32_t {
    kPointFromPointPointDistance,
    kPointFromPointPointPercentage,
    kPointFromPointNormalDistance,
    kLineFromPoints,
    kPlaneFromPoints,
    kPlaneFromPointLine,
    kCentroidFromPoints,
    kNormalFromPointPlane,
};
enum class ConstraintClass : std::int32_t { kDistance, kAngle, kSphere };

// None for a kind that names no class (the factory then makes nothing).
std::optional<OrbitalClass> OrbitalClassFor(ZVXOrbitalType kind);
std::optional<BioShapeClass> BioShapeClassFor(ZVXBioShapeType kind);
SymbolClass SymbolClassFor(ZVXSymbolType kind);
std::optional<GeometryClass> GeometryClassFor(ZVXGeometricFeature feature);
std::optional<ConstraintClass> ConstraintClassFor(ZVXConstraintType kind);

// The class names, for messages and tests.
const char* ClassName(OrbitalClass c);
const char* ClassName(BioShapeClass c);
const char* ClassName(SymbolClass c);
const char* ClassName(GeometryClass c);
const char* ClassName(ConstraintClass c);
