#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ZVXGraphicObject.h"

class ZVXBond;

// Kinds of node.
enum ZVXNodeType : std::int32_t {
    kZVXNodeType_Unspecified = 0,
    kZVXNodeType_Element = 1,
    kZVXNodeType_ElementList = 2,
    kZVXNodeType_ElementListNickname = 3,
    kZVXNodeType_Nickname = 4,
    kZVXNodeType_Fragment = 5,
    kZVXNodeType_Formula = 6,
    kZVXNodeType_GenericNickname = 7,
    kZVXNodeType_AnonymousAlternativeGroup = 8,
    kZVXNodeType_NamedAlternativeGroup = 9,
    kZVXNodeType_MultiAttachment = 10,
    kZVXNodeType_VariableAttachment = 11,
    kZVXNodeType_ExternalConnectionPoint = 12,
    kZVXNodeType_LinkNode = 13,
};
// The node's enumerations are written by their ZVXML names (ZVXGraphicObject.h brings
// XMLPutEnum).
template <>
const XMLPutEnum<ZVXNodeType>& ZVXNames<ZVXNodeType>();

// Alignment of a node's label.
enum ZVXLabelDisplay : std::int32_t {
    kZVXLabelDisplay_Auto = 0,
    kZVXLabelDisplay_Left = 1,
    kZVXLabelDisplay_Center = 2,
    kZVXLabelDisplay_Right = 3,
    kZVXLabelDisplay_Above = 4,
    kZVXLabelDisplay_Below = 5,
    kZVXLabelDisplay_Best = 6,
};
template <>
const XMLPutEnum<ZVXLabelDisplay>& ZVXNames<ZVXLabelDisplay>();

enum ZVXRadical : std::int32_t {
    kZVXRadical_None = 0,
    kZVXRadical_Singlet = 1,
    kZVXRadical_Doublet = 2,
    kZVXRadical_Triplet = 3,
};
template <>
const XMLPutEnum<ZVXRadical>& ZVXNames<ZVXRadical>();

enum ZVXRingBondCount : std::int32_t {
    kZVXRingBondCount_Unspecified = -1,
    kZVXRingBondCount_NoRingBonds = 0,
    kZVXRingBondCount_AsDrawn = 1,
    kZVXRingBondCount_SimpleRing = 2,
    kZVXRingBondCount_Fusion = 3,
    kZVXRingBondCount_SpiroOrHigher = 4,
};
template <>
const XMLPutEnum<ZVXRingBondCount>& ZVXNames<ZVXRingBondCount>();

enum ZVXUnsaturation : std::int32_t {
    kZVXUnsaturation_Unspecified = 0,
    kZVXUnsaturation_MustBeAbsent = 1,
    kZVXUnsaturation_MustBePresent = 2,
};
template <>
const XMLPutEnum<ZVXUnsaturation>& ZVXNames<ZVXUnsaturation>();

enum ZVXReactionStereo : std::int32_t {
    kZVXReactionStereo_Unspecified = 0,
    kZVXReactionStereo_Inversion = 1,
    kZVXReactionStereo_Retention = 2,
};
template <>
const XMLPutEnum<ZVXReactionStereo>& ZVXNames<ZVXReactionStereo>();

enum ZVXTranslation : std::int32_t {
    kZVXTranslation_Equal = 0,
    kZVXTranslation_Broad = 1,
    kZVXTranslation_Narrow = 2,
    kZVXTranslation_Any = 3,
};
template <>
const XMLPutEnum<ZVXTranslation>& ZVXNames<ZVXTranslation>();

enum ZVXAbundance : std::int32_t {
    kZVXAbundance_Unspecified = 0,
    kZVXAbundance_Any = 1,
    kZVXAbundance_Natural = 2,
    kZVXAbundance_Enriched = 3,
    kZVXAbundance_Deficient = 4,
    kZVXAbundance_Nonnatural = 5,
};
template <>
const XMLPutEnum<ZVXAbundance>& ZVXNames<ZVXAbundance>();

// 5 has no name.
enum ZVXExternalConnectionType : std::int32_t {
    kZVXExternalConnectionType_Unspecified = 0,
    kZVXExternalConnectionType_Diamond = 1,
    kZVXExternalConnectionType_Star = 2,
    kZVXExternalConnectionType_PolymerBead = 3,
    kZVXExternalConnectionType_Wavy = 4,
    kZVXExternalConnectionType_Peptide = 6,
    kZVXExternalConnectionType_DNA = 7,
    kZVXExternalConnectionType_RNA = 8,
    kZVXExternalConnectionType_Terminus = 9,
};
template <>
const XMLPutEnum<ZVXExternalConnectionType>& ZVXNames<ZVXExternalConnectionType>();

// The values 1, 10 and 12 to 16 are named after the number of ligands ("1", "5" to "10").
enum ZVXAtomGeometry : std::int32_t {
    kZVXAtomGeometry_Unknown = 0,
    kZVXAtomGeometry_1Ligand = 1,
    kZVXAtomGeometry_Linear = 2,
    kZVXAtomGeometry_Bent = 3,
    kZVXAtomGeometry_TrigonalPlanar = 4,
    kZVXAtomGeometry_TrigonalPyramidal = 5,
    kZVXAtomGeometry_SquarePlanar = 6,
    kZVXAtomGeometry_Tetrahedral = 7,
    kZVXAtomGeometry_TrigonalBipyramidal = 8,
    kZVXAtomGeometry_SquarePyramidal = 9,
    kZVXAtomGeometry_5Ligand = 10,
    kZVXAtomGeometry_Octahedral = 11,
    kZVXAtomGeometry_6Ligand = 12,
    kZVXAtomGeometry_7Ligand = 13,
    kZVXAtomGeometry_8Ligand = 14,
    kZVXAtomGeometry_9Ligand = 15,
    kZVXAtomGeometry_10Ligand = 16,
};
template <>
const XMLPutEnum<ZVXAtomGeometry>& ZVXNames<ZVXAtomGeometry>();

// CIP descriptor of an atom; lower case for pseudo-asymmetric centres.
enum ZVXAtomCIPType : std::int32_t {
    kZVXCIPAtom_Undetermined = 0,
    kZVXCIPAtom_None = 1,
    kZVXCIPAtom_R = 2,
    kZVXCIPAtom_S = 3,
    kZVXCIPAtom_r = 4,
    kZVXCIPAtom_s = 5,
    kZVXCIPAtom_Unspecified = 6,
};
template <>
const XMLPutEnum<ZVXAtomCIPType>& ZVXNames<ZVXAtomCIPType>();

enum ZVXEnhancedStereoType : std::int32_t {
    kZVXEnhancedStereo_Unspecified = 0,
    kZVXEnhancedStereo_None = 1,
    kZVXEnhancedStereo_Absolute = 2,
    kZVXEnhancedStereo_Or = 3,
    kZVXEnhancedStereo_And = 4,
};
template <>
const XMLPutEnum<ZVXEnhancedStereoType>& ZVXNames<ZVXEnhancedStereoType>();

// One node of a drawn structure: an atom, or an element list, nickname, fragment, alternative
// group, attachment point or link node. Every setting is a public field; an optional list is
// null until read or set, and an empty list is written like an absent one.
class ZVXNode : public ZVXGraphicObject {
public:
    static constexpr std::uint16_t kTag = 0x8004;

    // The node's attribute tags, named after their ZVXML names.
    enum : std::uint16_t {
        kZVXProp_Node_NodeType = 0x0400,
        kZVXProp_Node_LabelDisplay = 0x0401,
        kZVXProp_Node_Element = 0x0402,
        kZVXProp_Node_ElementList = 0x0403,
        kZVXProp_Node_Isotope = 0x0420,
        kZVXProp_Node_Charge = 0x0421,
        kZVXProp_Node_Radical = 0x0422,
        kZVXProp_Node_FreeSites = 0x0423,
        kZVXProp_Node_ImplicitHydrogens = 0x0424,
        kZVXProp_Node_RingBondCount = 0x0425,
        kZVXProp_Node_UnsaturatedBonds = 0x0426,
        kZVXProp_Node_RxnChange = 0x0427,
        kZVXProp_Node_RxnStereo = 0x0428,
        kZVXProp_Node_AbnormalValence = 0x0429,
        kZVXProp_Node_NumHydrogens = 0x042B,
        kZVXProp_Node_HDot = 0x042E,
        kZVXProp_Node_HDash = 0x042F,
        kZVXProp_Node_Geometry = 0x0430,
        kZVXProp_Node_BondOrdering = 0x0431,
        kZVXProp_Node_Attachments = 0x0432,
        kZVXProp_Node_GenericNickname = 0x0433,
        kZVXProp_Node_AltGroupID = 0x0434,
        kZVXProp_Node_SubstituentsUpTo = 0x0435,
        kZVXProp_Node_SubstituentsExactly = 0x0436,
        kZVXProp_Node_AS = 0x0437,
        kZVXProp_Node_Translation = 0x0438,
        kZVXProp_Node_AtomNumber = 0x0439,
        kZVXProp_Node_LinkCountLow = 0x043D,
        kZVXProp_Node_LinkCountHigh = 0x043E,
        kZVXProp_Node_IsotopicAbundance = 0x043F,
        kZVXProp_Node_ExternalConnectionType = 0x0440,
        kZVXProp_Node_GenericList = 0x0441,
        kZVXProp_Node_EnhancedStereoType = 0x0446,
        kZVXProp_Node_EnhancedStereoGroupNum = 0x0447,
        kZVXProp_Node_NeedsClean = 0x0448,
        kZVXProp_Node_ResidueID = 0x0449,
    };

    // Charge is fixed point with 24 fraction bits: +1 is this.
    static constexpr std::int32_t kChargeUnit = 1 << 24;
    // NumHydrogens when no count is given.
    static constexpr std::uint16_t kNoHydrogenCount = 0xFFFF;

    explicit ZVXNode(std::int32_t id);
    // Deep copy of the fields, lists, children and raw attributes; the copy is not connected.
    ZVXNode(const ZVXNode& other);
    ~ZVXNode() override;

    void StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length) override;
    void WriteAttributesTo(ZVXDataSink& sink) const override;
    std::string XMLObjectName() const override;
    void XMLWriteAttributes(XMLDataSink& sink) const override;
    std::unique_ptr<ZVXObject> Clone() const override;
    std::uint16_t GetTag() const override { return kTag; }
    void XMLStoreAttribute(std::uint16_t tag, const std::string& value) override;
    std::vector<const ZVXAttributeTable*> AttributeTables() const override;

    std::int32_t Charge = 0;
    ZVXNodeType NodeType = kZVXNodeType_Element;
    std::uint16_t Element = 6;
    std::uint16_t NumHydrogens = kNoHydrogenCount;
    std::int16_t Isotope = 0;
    ZVXRadical Radical = kZVXRadical_None;
    // Which of FreeSites, SubstituentsUpTo and SubstituentsExactly was read last (its tag), and
    // its count; 0 for none.
    std::uint16_t substituentsKind = 0;
    std::int8_t substituentsCount = 0;
    ZVXRingBondCount RingBondCount = kZVXRingBondCount_Unspecified;
    ZVXUnsaturation UnsaturatedBonds = kZVXUnsaturation_Unspecified;
    ZVXReactionStereo RxnStereo = kZVXReactionStereo_Unspecified;
    ZVXTranslation Translation = kZVXTranslation_Equal;
    bool ImplicitHydrogens = false;
    bool AbnormalValence = false;
    bool RxnChange = false;
    ZVXAbundance IsotopicAbundance = kZVXAbundance_Unspecified;
    ZVXExternalConnectionType ExternalConnectionType = kZVXExternalConnectionType_Unspecified;
    ZVXAtomGeometry Geometry = kZVXAtomGeometry_Unknown;
    ZVXAtomCIPType AS = kZVXCIPAtom_Undetermined;
    std::int32_t AltGroupID = 0;
    ZVXLabelDisplay LabelDisplay = kZVXLabelDisplay_Auto;
    // The tag of HDot or HDash when the node carries that mark; 0 for none.
    std::uint16_t hydrogenMark = 0;
    // Held apart, as few nodes carry them.
    ZVXRareText GenericNickname;
    std::string AtomNumber;
    ZVXRareText ResidueID;
    // The bonds ending here in the order they were connected, and the node at the other end of
    // each; filled by ZVXBond::Connects, not owned.
    std::vector<ZVXBond*> connectedBonds;
    std::vector<ZVXNode*> connectedNodes;
    std::unique_ptr<std::vector<std::int32_t>> BondOrdering;
    std::unique_ptr<std::vector<std::int32_t>> Attachments;
    std::unique_ptr<std::vector<std::int16_t>> ElementList;
    std::unique_ptr<std::vector<std::string>> GenericList;
    // The element list or generic list names what the node must not be.
    bool notList = false;
    std::int16_t LinkCountLow = 1;
    std::int16_t LinkCountHigh = 1;
    ZVXEnhancedStereoType EnhancedStereoType = kZVXEnhancedStereo_Unspecified;
    std::int16_t EnhancedStereoGroupNum = 0;
    bool NeedsClean = false;

private:
    // StoreAttribute for the tags it does not read at once, apart so that those reads pay
    // for none of this one's registers.
    void StoreOtherAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length);
};
