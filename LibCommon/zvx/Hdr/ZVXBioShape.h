#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "XMLPutEnum.h"
#include "ZVXGraphicObject.h"
#include "ZVXValueTypes.h"

inline constexpr ZVXDatumID kZVXObj_BioShape = ZVXDatumID(0x8025);

// ---- attribute tags ----

inline constexpr ZVXDatumID kZVXProp_BioShapeType = ZVXDatumID(0x0AC0);
inline constexpr ZVXDatumID kZVXProp_EnzymeReceptorSize = ZVXDatumID(0x0AC1);
inline constexpr ZVXDatumID kZVXProp_NeckWidth = ZVXDatumID(0x0AC2);
inline constexpr ZVXDatumID kZVXProp_CylinderWidth = ZVXDatumID(0x0AC3);
inline constexpr ZVXDatumID kZVXProp_CylinderHeight = ZVXDatumID(0x0AC4);
inline constexpr ZVXDatumID kZVXProp_CylinderDistance = ZVXDatumID(0x0AC5);
inline constexpr ZVXDatumID kZVXProp_PipeWidth = ZVXDatumID(0x0AC6);
inline constexpr ZVXDatumID kZVXProp_HelixProteinExtra = ZVXDatumID(0x0AC7);
inline constexpr ZVXDatumID kZVXProp_MembraneElementSize = ZVXDatumID(0x0AC8);
// Degrees times 65536.
inline constexpr ZVXDatumID kZVXProp_MembraneStartAngle = ZVXDatumID(0x0AC9);
inline constexpr ZVXDatumID kZVXProp_MembraneEndAngle = ZVXDatumID(0x0ACA);
inline constexpr ZVXDatumID kZVXProp_DNAWaveLength = ZVXDatumID(0x0ACB);
inline constexpr ZVXDatumID kZVXProp_DNAWaveWidth = ZVXDatumID(0x0ACC);
inline constexpr ZVXDatumID kZVXProp_DNAWaveOffset = ZVXDatumID(0x0ACD);
inline constexpr ZVXDatumID kZVXProp_DNAWaveHeight = ZVXDatumID(0x0ACE);
inline constexpr ZVXDatumID kZVXProp_GproteinUpperHeight = ZVXDatumID(0x0ACF);

// ---- enumerations ----

// The kind of biological shape. Other numbers may arrive in binary input and are kept.
enum ZVXBioShapeType : std::int32_t {
    kZVXBioShapeType_Undefined = 0,
    kZVXBioShapeType_1SubstrateEnzyme = 1,
    kZVXBioShapeType_2SubstrateEnzyme = 2,
    kZVXBioShapeType_Receptor = 3,
    kZVXBioShapeType_GProteinAlpha = 4,
    kZVXBioShapeType_GProteinBeta = 5,
    kZVXBioShapeType_GProteinGamma = 6,
    kZVXBioShapeType_Immunoglobin = 7,
    kZVXBioShapeType_IonChannel = 8,
    kZVXBioShapeType_EndoplasmicReticulum = 9,
    kZVXBioShapeType_Golgi = 10,
    kZVXBioShapeType_MembraneLine = 11,
    kZVXBioShapeType_MembraneArc = 12,
    kZVXBioShapeType_MembraneEllipse = 13,
    kZVXBioShapeType_MembraneMicelle = 14,
    kZVXBioShapeType_DNA = 15,
    kZVXBioShapeType_HelixProtein = 16,
    kZVXBioShapeType_Mitochondrion = 17,
    kZVXBioShapeType_Cloud = 18,
    kZVXBioShapeType_tRNA = 19,
    kZVXBioShapeType_RibosomeA = 20,
    kZVXBioShapeType_RibosomeB = 21,
};
// Default Undefined.
template <>
const XMLPutEnum<ZVXBioShapeType>& ZVXNames<ZVXBioShapeType>();

// A biological shape: an enzyme, receptor, membrane, DNA strand, helix protein, organelle and
// the like, drawn along its axis ends with the sizes its kind uses. Every value but the kind
// has a presence flag and is written only when the flag is set, whatever the kind; the kind is
// written when it is not Undefined.
class ZVXBioShape : public ZVXGraphicObject {
public:
    explicit ZVXBioShape(std::int32_t id);
    ZVXBioShape(const ZVXBioShape& other) = default;
    ~ZVXBioShape() override = default;

    void StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length) override;
    void WriteAttributesTo(ZVXDataSink& sink) const override;
    std::string XMLObjectName() const override;
    void XMLWriteAttributes(XMLDataSink& sink) const override;
    std::unique_ptr<ZVXObject> Clone() const override;
    std::uint16_t GetTag() const override;
    void XMLStoreAttribute(std::uint16_t tag, const std::string& value) override;
    std::vector<const ZVXAttributeTable*> AttributeTables() const override;

    ZVXBioShapeType BioShapeType = kZVXBioShapeType_Undefined;
    ZVXFlagged<ZVXPoint3D> MajorAxisEnd3D;
    ZVXFlagged<ZVXPoint3D> MinorAxisEnd3D;
    // Tenths of a percent; 1000 is no fade.
    ZVXFlagged<std::int16_t> FadePercent{1000, false};

    // Coordinates (times 65536), except the two membrane angles (degrees times 65536), in the
    // order they are written. The comment names the kinds that draw with each.
    ZVXFlagged<std::int32_t> EnzymeReceptorSize;  // 1SubstrateEnzyme
    ZVXFlagged<std::int32_t> NeckWidth;  // Receptor
    ZVXFlagged<std::int32_t> GproteinUpperHeight;  // GProteinGamma
    ZVXFlagged<std::int32_t> MembraneElementSize;  // the four membranes
    ZVXFlagged<std::int32_t> MembraneStartAngle;  // MembraneArc
    ZVXFlagged<std::int32_t> MembraneEndAngle;  // MembraneArc
    ZVXFlagged<std::int32_t> DNAWaveHeight;  // DNA
    ZVXFlagged<std::int32_t> DNAWaveLength;  // DNA
    ZVXFlagged<std::int32_t> DNAWaveWidth;  // DNA
    ZVXFlagged<std::int32_t> DNAWaveOffset;  // DNA
    ZVXFlagged<std::int32_t> CylinderWidth;  // HelixProtein
    ZVXFlagged<std::int32_t> CylinderHeight;  // HelixProtein
    ZVXFlagged<std::int32_t> CylinderDistance;  // HelixProtein
    ZVXFlagged<std::int32_t> PipeWidth;  // HelixProtein
    ZVXFlagged<std::int32_t> HelixProteinExtra;  // HelixProtein
};
