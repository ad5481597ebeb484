#include "ZVXBioShape.h"

#include "XMLDataSink.h"
#include "ZVXAttributeValues.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDrawingSettings.h"
#include "ZVXShapeAttributes.h"

namespace {

const XMLPutEnum<ZVXBioShapeType>::Pair kBioShapeTypeNames[] = {
    {kZVXBioShapeType_Undefined, "Undefined"},
    {kZVXBioShapeType_1SubstrateEnzyme, "1SubstrateEnzyme"},
    {kZVXBioShapeType_2SubstrateEnzyme, "2SubstrateEnzyme"},
    {kZVXBioShapeType_Receptor, "Receptor"},
    {kZVXBioShapeType_GProteinAlpha, "GProteinAlpha"},
    {kZVXBioShapeType_GProteinBeta, "GProteinBeta"},
    {kZVXBioShapeType_GProteinGamma, "GProteinGamma"},
    {kZVXBioShapeType_Immunoglobin, "Immunoglobin"},
    {kZVXBioShapeType_IonChannel, "IonChannel"},
    {kZVXBioShapeType_EndoplasmicReticulum, "EndoplasmicReticulum"},
    {kZVXBioShapeType_Golgi, "Golgi"},
    {kZVXBioShapeType_MembraneLine, "MembraneLine"},
    {kZVXBioShapeType_MembraneArc, "MembraneArc"},
    {kZVXBioShapeType_MembraneEllipse, "MembraneEllipse"},
    {kZVXBioShapeType_MembraneMicelle, "MembraneMicelle"},
    {kZVXBioShapeType_DNA, "DNA"},
    {kZVXBioShapeType_HelixProtein, "HelixProtein"},
    {kZVXBioShapeType_Mitochondrion, "Mitochondrion"},
    {kZVXBioShapeType_Cloud, "Cloud"},
    {kZVXBioShapeType_tRNA, "tRNA"},
    {kZVXBioShapeType_RibosomeA, "RibosomeA"},
    {kZVXBioShapeType_RibosomeB, "RibosomeB"},
};

// The fifteen sizes and angles in writing order, and whether each is an angle (written as plain
// degrees) or a size (points with two decimals).
struct ValueAttribute {
    ZVXFlagged<std::int32_t> ZVXBioShape::*field;
    std::uint16_t tag;
    bool angle;
};

const ValueAttribute kValues[] = {
    {&ZVXBioShape::EnzymeReceptorSize, kZVXProp_EnzymeReceptorSize, false},
    {&ZVXBioShape::NeckWidth, kZVXProp_NeckWidth, false},
    {&ZVXBioShape::GproteinUpperHeight, kZVXProp_GproteinUpperHeight, false},
    {&ZVXBioShape::MembraneElementSize, kZVXProp_MembraneElementSize, false},
    {&ZVXBioShape::MembraneStartAngle, kZVXProp_MembraneStartAngle, true},
    {&ZVXBioShape::MembraneEndAngle, kZVXProp_MembraneEndAngle, true},
    {&ZVXBioShape::DNAWaveHeight, kZVXProp_DNAWaveHeight, false},
    {&ZVXBioShape::DNAWaveLength, kZVXProp_DNAWaveLength, false},
    {&ZVXBioShape::DNAWaveWidth, kZVXProp_DNAWaveWidth, false},
    {&ZVXBioShape::DNAWaveOffset, kZVXProp_DNAWaveOffset, false},
    {&ZVXBioShape::CylinderWidth, kZVXProp_CylinderWidth, false},
    {&ZVXBioShape::CylinderHeight, kZVXProp_CylinderHeight, false},
    {&ZVXBioShape::CylinderDistance, kZVXProp_CylinderDistance, false},
    {&ZVXBioShape::PipeWidth, kZVXProp_PipeWidth, false},
    {&ZVXBioShape::HelixProteinExtra, kZVXProp_HelixProteinExtra, false},
};

const ValueAttribute* FindValue(std::uint16_t tag)
{
    for (const ValueAttribute& value : kValues)
        if (value.tag == tag)
            return &value;
    return nullptr;
}

// x, y and z; a longer value's extra bytes are dropped by the attribute source, a shorter one
// fails there.
ZVXPoint3D Read3DPoint(ZVXDataSource& source)
{
    ZVXPoint3D point;
    point.x = static_cast<std::int32_t>(source.GetUINT32());
    point.y = static_cast<std::int32_t>(source.GetUINT32());
    point.z = static_cast<std::int32_t>(source.GetUINT32());
    return point;
}

}  // namespace

template <>
const XMLPutEnum<ZVXBioShapeType>& ZVXNames<ZVXBioShapeType>()
{
    static const XMLPutEnum<ZVXBioShapeType> names(kBioShapeTypeNames, kZVXBioShapeType_Undefined);
    return names;
}

ZVXBioShape::ZVXBioShape(std::int32_t id)
    : ZVXGraphicObject(kZVXObj_BioShape, id)
{
}

std::string ZVXBioShape::XMLObjectName() const { return "bioshape"; }

ZVXObject* ZVXBioShape::Clone() const { return new ZVXBioShape(*this); }

std::uint16_t ZVXBioShape::GetTag() const { return kZVXObj_BioShape; }

void ZVXBioShape::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    if (const ValueAttribute* value = FindValue(tag)) {
        (this->*value->field).Set(static_cast<std::int32_t>(source.GetUINT(length)));
        return;
    }
    switch (tag) {
    case kZVXProp_BioShapeType:
        BioShapeType = static_cast<ZVXBioShapeType>(source.GetUINT(length));
        break;
    case kZVXProp_MajorAxisEnd3D:
        MajorAxisEnd3D.Set(Read3DPoint(source));
        break;
    case kZVXProp_MinorAxisEnd3D:
        MinorAxisEnd3D.Set(Read3DPoint(source));
        break;
    case kZVXProp_FadePercent:
        FadePercent.Set(static_cast<std::int16_t>(source.GetUINT(length)));
        break;
    default:
        ZVXGraphicObject::StoreAttribute(source, tag, length);
    }
}

void ZVXBioShape::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXGraphicObject::WriteAttributesTo(sink);
    if (BioShapeType != kZVXBioShapeType_Undefined)
        ZVXPutUnsignedAttribute(sink, kZVXProp_BioShapeType, static_cast<std::uint32_t>(BioShapeType), 2);
    if (MajorAxisEnd3D.present)
        ZVXPut3DPoint(sink, kZVXProp_MajorAxisEnd3D, MajorAxisEnd3D.value);
    if (MinorAxisEnd3D.present)
        ZVXPut3DPoint(sink, kZVXProp_MinorAxisEnd3D, MinorAxisEnd3D.value);
    if (FadePercent.present)
        ZVXPutSizedInteger(sink, kZVXProp_FadePercent, static_cast<std::uint16_t>(FadePercent.value), 2);
    for (const ValueAttribute& value : kValues) {
        const ZVXFlagged<std::int32_t>& field = this->*value.field;
        if (field.present)
            ZVXPutSizedInteger(sink, value.tag, static_cast<std::uint32_t>(field.value), 4);
    }
}

void ZVXBioShape::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXGraphicObject::XMLWriteAttributes(sink);
    if (BioShapeType != kZVXBioShapeType_Undefined)
        ZVXMLPutAttribute(sink, kZVXProp_BioShapeType,
                          std::string_view(ZVXNames<ZVXBioShapeType>().lookup(BioShapeType)));
    if (MajorAxisEnd3D.present)
        ZVXMLPutAttribute(sink, kZVXProp_MajorAxisEnd3D, MajorAxisEnd3D.value);
    if (MinorAxisEnd3D.present)
        ZVXMLPutAttribute(sink, kZVXProp_MinorAxisEnd3D, MinorAxisEnd3D.value);
    if (FadePercent.present)
        ZVXMLPutAttribute(sink, kZVXProp_FadePercent, FadePercent.value);
    for (const ValueAttribute& value : kValues) {
        const ZVXFlagged<std::int32_t>& field = this->*value.field;
        if (!field.present)
            continue;
        if (value.angle)
            ZVXMLPutAttribute(sink, value.tag, field.value / 65536.0);
        else
            ZVXMLPutAttribute(sink, value.tag, std::string_view(ZVXCoordinateToText(field.value)));
    }
}

void ZVXBioShape::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    if (const ValueAttribute* attribute = FindValue(tag)) {
        // An angle is brought into 0 to 360 degrees, a size taken as it stands.
        (this->*attribute->field).Set(attribute->angle ? ZVXChainAngleFromText(value) : ZVXCoordinateFromText(value));
        return;
    }
    switch (tag) {
    case kZVXProp_BioShapeType:
        BioShapeType = ZVXNames<ZVXBioShapeType>().lookup(std::string_view(value));
        break;
    case kZVXProp_MajorAxisEnd3D:
        MajorAxisEnd3D.Set(StringToZVXPoint3D(value));
        break;
    case kZVXProp_MinorAxisEnd3D:
        MinorAxisEnd3D.Set(StringToZVXPoint3D(value));
        break;
    case kZVXProp_FadePercent:
        FadePercent.Set(ZVXMLTextToInt16(value));
        break;
    default:
        ZVXGraphicObject::XMLStoreAttribute(tag, value);
    }
}
