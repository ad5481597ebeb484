#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "XMLPutEnum.h"
#include "ZVXGraphicObject.h"

// Query geometry: derived points, lines and planes, and constraints on the objects they name.

inline constexpr ZVXDatumID kZVXObj_Geometry = ZVXDatumID(0x801B);
inline constexpr ZVXDatumID kZVXObj_Constraint = ZVXDatumID(0x801C);

inline constexpr ZVXDatumID kZVXProp_GeometricFeature = ZVXDatumID(0x0B80);
inline constexpr ZVXDatumID kZVXProp_RelationValue = ZVXDatumID(0x0B81);
inline constexpr ZVXDatumID kZVXProp_BasisObjects = ZVXDatumID(0x0B82);
inline constexpr ZVXDatumID kZVXProp_ConstraintType = ZVXDatumID(0x0B83);
inline constexpr ZVXDatumID kZVXProp_ConstraintMin = ZVXDatumID(0x0B84);
inline constexpr ZVXDatumID kZVXProp_ConstraintMax = ZVXDatumID(0x0B85);
inline constexpr ZVXDatumID kZVXProp_IgnoreUnconnectedAtoms = ZVXDatumID(0x0B86);
inline constexpr ZVXDatumID kZVXProp_DihedralIsChiral = ZVXDatumID(0x0B87);
inline constexpr ZVXDatumID kZVXProp_PointIsDirected = ZVXDatumID(0x0B88);

// How a geometry object is constructed from its basis objects. A field holds any number read
// from a binary file.
enum ZVXGeometricFeature : std::int32_t {
    kZVXGeometricFeature_Undefined = 0,
    kZVXGeometricFeature_PointFromPointPointDistance = 1,
    kZVXGeometricFeature_PointFromPointPointPercentage = 2,
    kZVXGeometricFeature_PointFromPointNormalDistance = 3,
    kZVXGeometricFeature_LineFromPoints = 4,
    kZVXGeometricFeature_PlaneFromPoints = 5,
    kZVXGeometricFeature_PlaneFromPointLine = 6,
    kZVXGeometricFeature_CentroidFromPoints = 7,
    kZVXGeometricFeature_NormalFromPointPlane = 8,
};
// Default Undefined.
template <>
const XMLPutEnum<ZVXGeometricFeature>& ZVXNames<ZVXGeometricFeature>();

enum ZVXConstraintType : std::int32_t {
    kZVXConstraintType_Undefined = 0,
    kZVXConstraintType_Distance = 1,
    kZVXConstraintType_Angle = 2,
    kZVXConstraintType_ExclusionSphere = 3,
};
// Default Undefined.
template <>
const XMLPutEnum<ZVXConstraintType>& ZVXNames<ZVXConstraintType>();

// A point, line, plane, centroid or normal built from basis objects (atoms or other geometry
// objects, by id, in order).
class ZVXGeometry : public ZVXGraphicObject {
public:
    explicit ZVXGeometry(std::int32_t id);
    ZVXGeometry(const ZVXGeometry& other) = default;

    void StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length) override;
    void WriteAttributesTo(ZVXDataSink& sink) const override;
    std::string XMLObjectName() const override;
    void XMLWriteAttributes(XMLDataSink& sink) const override;
    std::unique_ptr<ZVXObject> Clone() const override;
    std::uint16_t GetTag() const override;
    void XMLStoreAttribute(std::uint16_t tag, const std::string& value) override;
    std::vector<const ZVXAttributeTable*> AttributeTables() const override;

    ZVXGeometricFeature GeometricFeature = kZVXGeometricFeature_Undefined;
    // A distance or a percentage, by feature.
    double RelationValue = 0.0;
    bool PointIsDirected = false;
    std::vector<std::int32_t> BasisObjects;
};

// A distance, angle or exclusion sphere constraint on its basis objects.
class ZVXConstraint : public ZVXGraphicObject {
public:
    explicit ZVXConstraint(std::int32_t id);
    ZVXConstraint(const ZVXConstraint& other) = default;

    void StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length) override;
    void WriteAttributesTo(ZVXDataSink& sink) const override;
    std::string XMLObjectName() const override;
    void XMLWriteAttributes(XMLDataSink& sink) const override;
    std::unique_ptr<ZVXObject> Clone() const override;
    std::uint16_t GetTag() const override;
    void XMLStoreAttribute(std::uint16_t tag, const std::string& value) override;
    std::vector<const ZVXAttributeTable*> AttributeTables() const override;

    ZVXConstraintType ConstraintType = kZVXConstraintType_Undefined;
    double ConstraintMin = 0.0;
    double ConstraintMax = 0.0;
    bool IgnoreUnconnectedAtoms = false;
    // A dihedral angle constraint tells its two mirror forms apart.
    bool DihedralIsChiral = false;
    std::vector<std::int32_t> BasisObjects;
};
