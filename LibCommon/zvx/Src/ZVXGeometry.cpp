#include "ZVXGeometry.h"

#include <stdexcept>

#include "XMLDataSink.h"
#include "ZVXAttributeTable.h"
#include "ZVXAttributeValues.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXIDList.h"
#include "ZVXNumberText.h"

namespace {

const XMLPutEnum<ZVXGeometricFeature>::Pair kGeometricFeatureNames[] = {
    {kZVXGeometricFeature_Undefined, "Undefined"},
    {kZVXGeometricFeature_PointFromPointPointDistance, "PointFromPointPointDistance"},
    {kZVXGeometricFeature_PointFromPointPointPercentage, "PointFromPointPointPercentage"},
    {kZVXGeometricFeature_PointFromPointNormalDistance, "PointFromPointNormalDistance"},
    {kZVXGeometricFeature_LineFromPoints, "LineFromPoints"},
    {kZVXGeometricFeature_PlaneFromPoints, "PlaneFromPoints"},
    {kZVXGeometricFeature_PlaneFromPointLine, "PlaneFromPointLine"},
    {kZVXGeometricFeature_CentroidFromPoints, "CentroidFromPoints"},
    {kZVXGeometricFeature_NormalFromPointPlane, "NormalFromPointPlane"},
};

const XMLPutEnum<ZVXConstraintType>::Pair kConstraintTypeNames[] = {
    {kZVXConstraintType_Undefined, "Undefined"},
    {kZVXConstraintType_Distance, "Distance"},
    {kZVXConstraintType_Angle, "Angle"},
    {kZVXConstraintType_ExclusionSphere, "ExclusionSphere"},
};

// The binary basis list: ids in order, refused when the length is not a multiple of four or an
// id is negative; ZVXML writes each id after a space, so the text begins with one.
struct Basis {
    using Value = std::vector<std::int32_t>;
    static Value Read(ZVXDataSource& source, std::uint32_t length, const ZVXObject&, std::uint16_t)
    {
        if (length % 4 != 0)
            throw std::runtime_error("Bad basis objects attribute");
        Value ids;
        ids.reserve(length / 4);
        for (std::uint32_t i = 0; i < length / 4; ++i) {
            const auto id = static_cast<std::int32_t>(source.GetUINT32());
            if (id < 0)
                throw std::runtime_error("Illegal obj# in basis objects list");
            ids.push_back(id);
        }
        return ids;
    }
    static void Write(ZVXDataSink& sink, std::uint16_t tag, const Value& value)
    {
        ZVXPutIDsAttribute(sink, tag, value);
    }
    static Value FromText(const std::string& text) { return ZVXMLTextToIDList(text); }
    static void Put(XMLDataSink& sink, std::uint16_t tag, const Value& ids)
    {
        ZVXMLPutAttributeStart(sink, tag);
        for (std::int32_t id : ids)
            sink << ' ' << id;
        ZVXMLPutAttributeEnd(sink);
    }
    static inline const Value kSamples[] = {{3, 70000}};
};

template <class Owner, auto Member, class Codec, class When = zvxwhen::NotDefault<false>>
constexpr ZVXAttributeRow GeometryRow(std::uint16_t tag)
{
    return ZVXRow<Owner, Member, Codec, When>(tag);
}

template <class T>
using Kind = zvxcodec::Fixed<T, 1, zvxtext::Name>;
using zvxcodec::Real;
using zvxcodec::Switch;
using zvxwhen::NotEmpty;

const ZVXAttributeTable kGeometryAttributes({
    GeometryRow<ZVXGeometry, &ZVXGeometry::GeometricFeature, Kind<ZVXGeometricFeature>,
                zvxwhen::NotDefault<kZVXGeometricFeature_Undefined>>(kZVXProp_GeometricFeature),
    // A NaN differs from 0 and is written.
    GeometryRow<ZVXGeometry, &ZVXGeometry::RelationValue, Real, zvxwhen::NotZero>(kZVXProp_RelationValue),
    GeometryRow<ZVXGeometry, &ZVXGeometry::PointIsDirected, Switch>(kZVXProp_PointIsDirected),
    GeometryRow<ZVXGeometry, &ZVXGeometry::BasisObjects, Basis, NotEmpty>(kZVXProp_BasisObjects),
});

const ZVXAttributeTable kConstraintAttributes({
    GeometryRow<ZVXConstraint, &ZVXConstraint::ConstraintType, Kind<ZVXConstraintType>,
                zvxwhen::NotDefault<kZVXConstraintType_Undefined>>(kZVXProp_ConstraintType),
    GeometryRow<ZVXConstraint, &ZVXConstraint::ConstraintMin, Real, zvxwhen::Always>(kZVXProp_ConstraintMin),
    GeometryRow<ZVXConstraint, &ZVXConstraint::ConstraintMax, Real, zvxwhen::Always>(kZVXProp_ConstraintMax),
    GeometryRow<ZVXConstraint, &ZVXConstraint::IgnoreUnconnectedAtoms, Switch>(kZVXProp_IgnoreUnconnectedAtoms),
    GeometryRow<ZVXConstraint, &ZVXConstraint::DihedralIsChiral, Switch>(kZVXProp_DihedralIsChiral),
    GeometryRow<ZVXConstraint, &ZVXConstraint::BasisObjects, Basis, NotEmpty>(kZVXProp_BasisObjects),
});

}  // namespace

template <>
const XMLPutEnum<ZVXGeometricFeature>& ZVXNames<ZVXGeometricFeature>()
{
    static const XMLPutEnum<ZVXGeometricFeature> names(kGeometricFeatureNames, kZVXGeometricFeature_Undefined);
    return names;
}

template <>
const XMLPutEnum<ZVXConstraintType>& ZVXNames<ZVXConstraintType>()
{
    static const XMLPutEnum<ZVXConstraintType> names(kConstraintTypeNames, kZVXConstraintType_Undefined);
    return names;
}

// ---- ZVXGeometry ----

ZVXGeometry::ZVXGeometry(std::int32_t id)
    : ZVXGraphicObject(kZVXObj_Geometry, id)
{
}

std::vector<const ZVXAttributeTable*> ZVXGeometry::AttributeTables() const
{
    auto tables = ZVXGraphicObject::AttributeTables();
    tables.push_back(&kGeometryAttributes);
    return tables;
}

void ZVXGeometry::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    if (!kGeometryAttributes.Read(*this, source, tag, length))
        ZVXGraphicObject::StoreAttribute(source, tag, length);
}

void ZVXGeometry::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXGraphicObject::WriteAttributesTo(sink);
    kGeometryAttributes.Write(*this, sink);
}

std::string ZVXGeometry::XMLObjectName() const { return "geometry"; }

void ZVXGeometry::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXGraphicObject::XMLWriteAttributes(sink);
    kGeometryAttributes.XMLWrite(*this, sink);
}

std::unique_ptr<ZVXObject> ZVXGeometry::Clone() const { return std::make_unique<ZVXGeometry>(*this); }

std::uint16_t ZVXGeometry::GetTag() const { return kZVXObj_Geometry; }

void ZVXGeometry::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    if (!kGeometryAttributes.XMLRead(*this, tag, value))
        ZVXGraphicObject::XMLStoreAttribute(tag, value);
}

// ---- ZVXConstraint ----

ZVXConstraint::ZVXConstraint(std::int32_t id)
    : ZVXGraphicObject(kZVXObj_Constraint, id)
{
}

std::vector<const ZVXAttributeTable*> ZVXConstraint::AttributeTables() const
{
    auto tables = ZVXGraphicObject::AttributeTables();
    tables.push_back(&kConstraintAttributes);
    return tables;
}

void ZVXConstraint::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    if (!kConstraintAttributes.Read(*this, source, tag, length))
        ZVXGraphicObject::StoreAttribute(source, tag, length);
}

void ZVXConstraint::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXGraphicObject::WriteAttributesTo(sink);
    kConstraintAttributes.Write(*this, sink);
}

std::string ZVXConstraint::XMLObjectName() const { return "constraint"; }

void ZVXConstraint::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXGraphicObject::XMLWriteAttributes(sink);
    kConstraintAttributes.XMLWrite(*this, sink);
}

std::unique_ptr<ZVXObject> ZVXConstraint::Clone() const { return std::make_unique<ZVXConstraint>(*this); }

std::uint16_t ZVXConstraint::GetTag() const { return kZVXObj_Constraint; }

void ZVXConstraint::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    if (!kConstraintAttributes.XMLRead(*this, tag, value))
        ZVXGraphicObject::XMLStoreAttribute(tag, value);
}
