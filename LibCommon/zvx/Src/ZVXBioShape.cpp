#include "ZVXBioShape.h"

#include "XMLDataSink.h"
#include "ZVXAttributeTable.h"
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

// x, y and z; a longer value's extra bytes are dropped by the attribute source, a shorter one
// fails there.
struct Point3D : zvxcodec::Point3D {
    static Value Read(ZVXDataSource& source, std::uint32_t, const ZVXObject&, std::uint16_t)
    {
        Value point;
        point.x = static_cast<std::int32_t>(source.GetUINT32());
        point.y = static_cast<std::int32_t>(source.GetUINT32());
        point.z = static_cast<std::int32_t>(source.GetUINT32());
        return point;
    }
};

template <class Text>
using Value32 = zvxcodec::Fixed<std::int32_t, 4, Text>;
// Sizes in points with two decimals.
using Size = Value32<zvxtext::Scaled<65536, 2>>;
using Angle = Value32<zvxtext::Degrees>;

template <auto Member, class Codec, class When = zvxwhen::Set>
constexpr ZVXAttributeRow BioShapeRow(std::uint16_t tag)
{
    return ZVXRow<ZVXBioShape, Member, Codec, When>(tag);
}

const ZVXAttributeTable kBioShapeAttributes({
    BioShapeRow<&ZVXBioShape::BioShapeType, zvxcodec::Enum<ZVXBioShapeType, 2>,
                zvxwhen::NotDefault<kZVXBioShapeType_Undefined>>(kZVXProp_BioShapeType),
    BioShapeRow<&ZVXBioShape::MajorAxisEnd3D, Point3D>(kZVXProp_MajorAxisEnd3D),
    BioShapeRow<&ZVXBioShape::MinorAxisEnd3D, Point3D>(kZVXProp_MinorAxisEnd3D),
    BioShapeRow<&ZVXBioShape::FadePercent, zvxcodec::Int16>(kZVXProp_FadePercent),
    BioShapeRow<&ZVXBioShape::EnzymeReceptorSize, Size>(kZVXProp_EnzymeReceptorSize),
    BioShapeRow<&ZVXBioShape::NeckWidth, Size>(kZVXProp_NeckWidth),
    BioShapeRow<&ZVXBioShape::GproteinUpperHeight, Size>(kZVXProp_GproteinUpperHeight),
    BioShapeRow<&ZVXBioShape::MembraneElementSize, Size>(kZVXProp_MembraneElementSize),
    BioShapeRow<&ZVXBioShape::MembraneStartAngle, Angle>(kZVXProp_MembraneStartAngle),
    BioShapeRow<&ZVXBioShape::MembraneEndAngle, Angle>(kZVXProp_MembraneEndAngle),
    BioShapeRow<&ZVXBioShape::DNAWaveHeight, Size>(kZVXProp_DNAWaveHeight),
    BioShapeRow<&ZVXBioShape::DNAWaveLength, Size>(kZVXProp_DNAWaveLength),
    BioShapeRow<&ZVXBioShape::DNAWaveWidth, Size>(kZVXProp_DNAWaveWidth),
    BioShapeRow<&ZVXBioShape::DNAWaveOffset, Size>(kZVXProp_DNAWaveOffset),
    BioShapeRow<&ZVXBioShape::CylinderWidth, Size>(kZVXProp_CylinderWidth),
    BioShapeRow<&ZVXBioShape::CylinderHeight, Size>(kZVXProp_CylinderHeight),
    BioShapeRow<&ZVXBioShape::CylinderDistance, Size>(kZVXProp_CylinderDistance),
    BioShapeRow<&ZVXBioShape::PipeWidth, Size>(kZVXProp_PipeWidth),
    BioShapeRow<&ZVXBioShape::HelixProteinExtra, Size>(kZVXProp_HelixProteinExtra),
});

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

std::unique_ptr<ZVXObject> ZVXBioShape::Clone() const { return std::make_unique<ZVXBioShape>(*this); }

std::uint16_t ZVXBioShape::GetTag() const { return kZVXObj_BioShape; }

std::vector<const ZVXAttributeTable*> ZVXBioShape::AttributeTables() const
{
    auto tables = ZVXGraphicObject::AttributeTables();
    tables.push_back(&kBioShapeAttributes);
    return tables;
}

void ZVXBioShape::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    if (!kBioShapeAttributes.Read(*this, source, tag, length))
        ZVXGraphicObject::StoreAttribute(source, tag, length);
}

void ZVXBioShape::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXGraphicObject::WriteAttributesTo(sink);
    kBioShapeAttributes.Write(*this, sink);
}

void ZVXBioShape::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXGraphicObject::XMLWriteAttributes(sink);
    kBioShapeAttributes.XMLWrite(*this, sink);
}

void ZVXBioShape::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    if (!kBioShapeAttributes.XMLRead(*this, tag, value))
        ZVXGraphicObject::XMLStoreAttribute(tag, value);
}
