#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "XMLPutEnum.h"
#include "ZVXGraphicObject.h"

class ZVXNode;

// A bond order is a set of bits, each an order the bond may have; -1 is any order.
enum ZVXBondOrder : std::int32_t {
    kZVXBondOrder_Any = -1,
    kZVXBondOrder_Single = 0x0001,
    kZVXBondOrder_Double = 0x0002,
    kZVXBondOrder_Triple = 0x0004,
    kZVXBondOrder_Quadruple = 0x0008,
    kZVXBondOrder_Quintuple = 0x0010,
    kZVXBondOrder_Hextuple = 0x0020,
    kZVXBondOrder_Half = 0x0040,
    kZVXBondOrder_OneHalf = 0x0080,
    kZVXBondOrder_TwoHalf = 0x0100,
    kZVXBondOrder_ThreeHalf = 0x0200,
    kZVXBondOrder_FourHalf = 0x0400,
    kZVXBondOrder_FiveHalf = 0x0800,
    kZVXBondOrder_Dative = 0x1000,
    kZVXBondOrder_Ionic = 0x2000,
    kZVXBondOrder_Hydrogen = 0x4000,
    kZVXBondOrder_ThreeCenter = 0x8000,
};
// The names of the bits; any order is written "any" by the bond itself.
template <>
const XMLPutEnum<ZVXBondOrder>& ZVXNames<ZVXBondOrder>();

enum ZVXBondDisplay : std::int32_t {
    kZVXBondDisplay_Solid = 0,
    kZVXBondDisplay_Dash = 1,
    kZVXBondDisplay_Hash = 2,
    kZVXBondDisplay_WedgedHashBegin = 3,
    kZVXBondDisplay_WedgedHashEnd = 4,
    kZVXBondDisplay_Bold = 5,
    kZVXBondDisplay_WedgeBegin = 6,
    kZVXBondDisplay_WedgeEnd = 7,
    kZVXBondDisplay_Wavy = 8,
    kZVXBondDisplay_HollowWedgeBegin = 9,
    kZVXBondDisplay_HollowWedgeEnd = 10,
    kZVXBondDisplay_WavyWedgeBegin = 11,
    kZVXBondDisplay_WavyWedgeEnd = 12,
    kZVXBondDisplay_Dot = 13,
    kZVXBondDisplay_DashDot = 14,
};
template <>
const XMLPutEnum<ZVXBondDisplay>& ZVXNames<ZVXBondDisplay>();

enum ZVXConnectivity : std::int32_t {
    kZVXConnectivity_Unspecified = 0,
    kZVXConnectivity_Linear = 1,
    kZVXConnectivity_Bridged = 2,
    kZVXConnectivity_Staggered = 3,
    kZVXConnectivity_Cyclic = 4,
};
template <>
const XMLPutEnum<ZVXConnectivity>& ZVXNames<ZVXConnectivity>();

// Where the second line of a double bond lies. Files hold either the plain values or the
// same positions with bit 8 set (the names read back as the latter).
enum ZVXBondDoublePosition : std::int32_t {
    kZVXBondDoublePosition_AutoCenter = 0x0000,
    kZVXBondDoublePosition_AutoRight = 0x0001,
    kZVXBondDoublePosition_AutoLeft = 0x0002,
    kZVXBondDoublePosition_UserCenter = 0x0100,
    kZVXBondDoublePosition_UserRight = 0x0101,
    kZVXBondDoublePosition_UserLeft = 0x0102,
};
template <>
const XMLPutEnum<ZVXBondDoublePosition>& ZVXNames<ZVXBondDoublePosition>();

enum ZVXBondTopology : std::int32_t {
    kZVXBondTopology_Unspecified = 0,
    kZVXBondTopology_Ring = 1,
    kZVXBondTopology_Chain = 2,
    kZVXBondTopology_RingOrChain = 3,
};
template <>
const XMLPutEnum<ZVXBondTopology>& ZVXNames<ZVXBondTopology>();

enum ZVXBondReactionParticipation : std::int32_t {
    kZVXBondRxnParticipation_Unspecified = 0,
    kZVXBondRxnParticipation_ReactionCenter = 1,
    kZVXBondRxnParticipation_MakeOrBreak = 2,
    kZVXBondRxnParticipation_ChangeType = 3,
    kZVXBondRxnParticipation_MakeAndChange = 4,
    kZVXBondRxnParticipation_NotReactionCenter = 5,
    kZVXBondRxnParticipation_NoChange = 6,
    kZVXBondRxnParticipation_Unmapped = 7,
};
template <>
const XMLPutEnum<ZVXBondReactionParticipation>& ZVXNames<ZVXBondReactionParticipation>();

enum ZVXBondCIPType : std::int32_t {
    kZVXCIPBond_Undetermined = 0,
    kZVXCIPBond_None = 1,
    kZVXCIPBond_E = 2,
    kZVXCIPBond_Z = 3,
};
template <>
const XMLPutEnum<ZVXBondCIPType>& ZVXNames<ZVXBondCIPType>();

// A bond between two nodes, named by their ids in B and E. Once connected (by the parent's
// connection pass after reading, or by Connects) it also refers to the two nodes, which it does
// not own.
class ZVXBond : public ZVXGraphicObject {
public:
    static constexpr std::uint16_t kTag = 0x8005;

    // The bond's attribute tags, named after their ZVXML names.
    enum : std::uint16_t {
        kZVXProp_Bond_Order = 0x0600,
        kZVXProp_Bond_Display = 0x0601,
        kZVXProp_Bond_Display2 = 0x0602,
        kZVXProp_Bond_DoublePosition = 0x0603,
        kZVXProp_Bond_B = 0x0604,
        kZVXProp_Bond_E = 0x0605,
        kZVXProp_Bond_Topology = 0x0606,
        kZVXProp_Bond_RxnParticipation = 0x0607,
        kZVXProp_Bond_BeginAttach = 0x0608,
        kZVXProp_Bond_EndAttach = 0x0609,
        kZVXProp_Bond_BS = 0x060A,
        kZVXProp_Bond_BondCircularOrdering = 0x060B,
        kZVXProp_Bond_CrossingBonds = 0x060E,
        kZVXProp_Bond_Connectivity = 0x0610,
    };

    explicit ZVXBond(std::int32_t id);
    // Deep copy; the copy keeps B and E but is not connected.
    ZVXBond(const ZVXBond& other);
    ~ZVXBond() override;

    void StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length) override;
    void WriteAttributesTo(ZVXDataSink& sink) const override;
    // Throws std::runtime_error when B or E is 0.
    void FinishReading() override;
    std::string XMLObjectName() const override;
    void XMLWriteAttributes(XMLDataSink& sink) const override;
    std::unique_ptr<ZVXObject> Clone() const override;
    std::uint16_t GetTag() const override { return kTag; }
    void XMLStoreAttribute(std::uint16_t tag, const std::string& value) override;
    std::vector<const ZVXAttributeTable*> AttributeTables() const override;

    // Joins the bond to its two nodes: sets beginNode, endNode, B and E, and appends the bond
    // and the other node to each node's lists. Nothing happens when either node is null;
    // connecting twice records the bond twice.
    void Connects(ZVXNode* begin, ZVXNode* end);
    // Undoes Connects: takes the bond (and the node across it) out of both nodes' lists and
    // forgets its nodes; B and E stay. Call it before deleting a connected bond or one of its
    // nodes, so that no node keeps a pointer to a deleted object.
    void Disconnect();
    // The node at the other end, or null when the node is neither end.
    ZVXNode* OtherNode(const ZVXNode* node) const;
    // Connects each bond among the object's direct children to the nodes among them that its
    // B and E name; bonds whose ends are not both such nodes stay unconnected. A child with the
    // bond tag that is not a ZVXBond throws std::logic_error.
    static void ConnectBonds(ZVXObject& object);

    std::int32_t B = 0;
    std::int32_t E = 0;
    ZVXBondOrder Order = kZVXBondOrder_Single;
    ZVXBondDisplay Display = kZVXBondDisplay_Solid;
    ZVXBondDisplay Display2 = kZVXBondDisplay_Solid;
    ZVXConnectivity Connectivity = kZVXConnectivity_Unspecified;
    ZVXBondDoublePosition DoublePosition = kZVXBondDoublePosition_AutoCenter;
    ZVXBondTopology Topology = kZVXBondTopology_Unspecified;
    ZVXBondReactionParticipation RxnParticipation = kZVXBondRxnParticipation_Unspecified;
    ZVXBondCIPType BS = kZVXCIPBond_Undetermined;
    ZVXNode* beginNode = nullptr;
    ZVXNode* endNode = nullptr;
    std::unique_ptr<std::vector<std::int32_t>> BondCircularOrdering;
    std::unique_ptr<std::vector<std::int32_t>> CrossingBonds;
    // Attachment numbers at the ends; -1 for none.
    std::int16_t BeginAttach = -1;
    std::int16_t EndAttach = -1;

private:
    // StoreAttribute for the tags other than the ends, apart so that reading an end pays for
    // none of this one's registers.
    void StoreOtherAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length);
};
