#include "ZVXGeometry.h"

#include <stdexcept>

#include "XMLDataSink.h"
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

// The binary basis list: ids in order; a negative id is refused.
std::vector<std::int32_t> ReadBasisObjects(ZVXDataSource& source, std::uint32_t length)
{
    if (length % 4 != 0)
        throw std::runtime_error("Bad basis objects attribute");
    std::vector<std::int32_t> ids;
    ids.reserve(length / 4);
    for (std::uint32_t i = 0; i < length / 4; ++i) {
        const auto id = static_cast<std::int32_t>(source.GetUINT32());
        if (id < 0)
            throw std::runtime_error("Illegal obj# in basis objects list");
        ids.push_back(id);
    }
    return ids;
}

// Each id after a space, so the text begins with one.
void XMLPutBasisObjects(XMLDataSink& sink, const std::vector<std::int32_t>& ids)
{
    ZVXMLPutAttributeStart(sink, kZVXProp_BasisObjects);
    for (std::int32_t id : ids)
        sink << ' ' << id;
    ZVXMLPutAttributeEnd(sink);
}

void PutFlag(ZVXDataSink& sink, std::uint16_t tag) { sink.PutAttributeHeader(tag, 0); }

void PutDouble(ZVXDataSink& sink, std::uint16_t tag, double value)
{
    sink.PutAttributeHeader(tag, 8);
    sink.Put(value);
}

}  // namespace

const XMLPutEnum<ZVXGeometricFeature> sXMLGeometricFeature(kGeometricFeatureNames, kZVXGeometricFeature_Undefined);
const XMLPutEnum<ZVXConstraintType> sXMLConstraintType(kConstraintTypeNames, kZVXConstraintType_Undefined);

// ---- ZVXGeometry ----

ZVXGeometry::ZVXGeometry(std::int32_t id)
    : ZVXGraphicObject(kZVXObj_Geometry, id)
{
}

void ZVXGeometry::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    switch (tag) {
    case kZVXProp_GeometricFeature:
        GeometricFeature = static_cast<ZVXGeometricFeature>(source.GetUINT(length));
        break;
    case kZVXProp_RelationValue:
        RelationValue = source.GetFLOAT64();
        break;
    case kZVXProp_PointIsDirected:
        PointIsDirected = ZVXReadBoolean(source, length);
        break;
    case kZVXProp_BasisObjects:
        BasisObjects = ReadBasisObjects(source, length);
        break;
    default:
        ZVXGraphicObject::StoreAttribute(source, tag, length);
    }
}

void ZVXGeometry::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXGraphicObject::WriteAttributesTo(sink);
    if (GeometricFeature != 0)
        ZVXPutSizedInteger(sink, kZVXProp_GeometricFeature, static_cast<std::uint32_t>(GeometricFeature), 1);
    if (RelationValue != 0.0)  // true for a NaN, which is written
        PutDouble(sink, kZVXProp_RelationValue, RelationValue);
    if (PointIsDirected)
        PutFlag(sink, kZVXProp_PointIsDirected);
    if (!BasisObjects.empty())
        ZVXPutIDsAttribute(sink, kZVXProp_BasisObjects, BasisObjects);
}

std::string ZVXGeometry::XMLObjectName() const { return "geometry"; }

void ZVXGeometry::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXGraphicObject::XMLWriteAttributes(sink);
    if (GeometricFeature != 0)
        ZVXMLPutAttribute(sink, kZVXProp_GeometricFeature,
                          std::string_view(sXMLGeometricFeature.lookup(GeometricFeature)));
    if (RelationValue != 0.0)
        ZVXMLPutAttribute(sink, kZVXProp_RelationValue, RelationValue);
    if (PointIsDirected)
        ZVXMLPutAttribute(sink, kZVXProp_PointIsDirected, true);
    if (!BasisObjects.empty())
        XMLPutBasisObjects(sink, BasisObjects);
}

ZVXObject* ZVXGeometry::Clone() const { return new ZVXGeometry(*this); }

std::uint16_t ZVXGeometry::GetTag() const { return kZVXObj_Geometry; }

void ZVXGeometry::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    switch (tag) {
    case kZVXProp_GeometricFeature:
        GeometricFeature = sXMLGeometricFeature.lookup(std::string_view(value));
        break;
    case kZVXProp_RelationValue:
        RelationValue = ZVXMLTextToDouble(value);
        break;
    case kZVXProp_PointIsDirected:
        PointIsDirected = ZVXMLTextIsTrue(value);
        break;
    case kZVXProp_BasisObjects:
        BasisObjects = ZVXMLTextToIDList(value);
        break;
    default:
        ZVXGraphicObject::XMLStoreAttribute(tag, value);
    }
}

// ---- ZVXConstraint ----

ZVXConstraint::ZVXConstraint(std::int32_t id)
    : ZVXGraphicObject(kZVXObj_Constraint, id)
{
}

void ZVXConstraint::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    switch (tag) {
    case kZVXProp_ConstraintType:
        ConstraintType = static_cast<ZVXConstraintType>(source.GetUINT(length));
        break;
    case kZVXProp_ConstraintMin:
        ConstraintMin = source.GetFLOAT64();
        break;
    case kZVXProp_ConstraintMax:
        ConstraintMax = source.GetFLOAT64();
        break;
    case kZVXProp_IgnoreUnconnectedAtoms:
        IgnoreUnconnectedAtoms = ZVXReadBoolean(source, length);
        break;
    case kZVXProp_DihedralIsChiral:
        DihedralIsChiral = ZVXReadBoolean(source, length);
        break;
    case kZVXProp_BasisObjects:
        BasisObjects = ReadBasisObjects(source, length);
        break;
    default:
        ZVXGraphicObject::StoreAttribute(source, tag, length);
    }
}

void ZVXConstraint::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXGraphicObject::WriteAttributesTo(sink);
    if (ConstraintType != 0)
        ZVXPutSizedInteger(sink, kZVXProp_ConstraintType, static_cast<std::uint32_t>(ConstraintType), 1);
    PutDouble(sink, kZVXProp_ConstraintMin, ConstraintMin);
    PutDouble(sink, kZVXProp_ConstraintMax, ConstraintMax);
    if (IgnoreUnconnectedAtoms)
        PutFlag(sink, kZVXProp_IgnoreUnconnectedAtoms);
    if (DihedralIsChiral)
        PutFlag(sink, kZVXProp_DihedralIsChiral);
    if (!BasisObjects.empty())
        ZVXPutIDsAttribute(sink, kZVXProp_BasisObjects, BasisObjects);
}

std::string ZVXConstraint::XMLObjectName() const { return "constraint"; }

void ZVXConstraint::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXGraphicObject::XMLWriteAttributes(sink);
    if (ConstraintType != 0)
        ZVXMLPutAttribute(sink, kZVXProp_ConstraintType, std::string_view(sXMLConstraintType.lookup(ConstraintType)));
    ZVXMLPutAttribute(sink, kZVXProp_ConstraintMin, ConstraintMin);
    ZVXMLPutAttribute(sink, kZVXProp_ConstraintMax, ConstraintMax);
    if (IgnoreUnconnectedAtoms)
        ZVXMLPutAttribute(sink, kZVXProp_IgnoreUnconnectedAtoms, true);
    if (DihedralIsChiral)
        ZVXMLPutAttribute(sink, kZVXProp_DihedralIsChiral, true);
    if (!BasisObjects.empty())
        XMLPutBasisObjects(sink, BasisObjects);
}

ZVXObject* ZVXConstraint::Clone() const { return new ZVXConstraint(*this); }

std::uint16_t ZVXConstraint::GetTag() const { return kZVXObj_Constraint; }

void ZVXConstraint::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    switch (tag) {
    case kZVXProp_ConstraintType:
        ConstraintType = sXMLConstraintType.lookup(std::string_view(value));
        break;
    case kZVXProp_ConstraintMin:
        ConstraintMin = ZVXMLTextToDouble(value);
        break;
    case kZVXProp_ConstraintMax:
        ConstraintMax = ZVXMLTextToDouble(value);
        break;
    case kZVXProp_IgnoreUnconnectedAtoms:
        IgnoreUnconnectedAtoms = ZVXMLTextIsTrue(value);
        break;
    case kZVXProp_DihedralIsChiral:
        DihedralIsChiral = ZVXMLTextIsTrue(value);
        break;
    case kZVXProp_BasisObjects:
        BasisObjects = ZVXMLTextToIDList(value);
        break;
    default:
        ZVXGraphicObject::XMLStoreAttribute(tag, value);
    }
}
