#include "ZVXBond.h"

#include <cstddef>
#include <map>
#include <stdexcept>

#include "XMLDataSink.h"
#include "XMLPutEnum.h"
#include "ZVXAttributeValues.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDrawingSettings.h"
#include "ZVXNode.h"
#include "ZVXNumberText.h"

namespace {

const XMLPutEnum<ZVXBondOrder>::Pair kOrderNames[] = {
    {kZVXBondOrder_Single, "1"},          {kZVXBondOrder_Double, "2"},
    {kZVXBondOrder_Triple, "3"},          {kZVXBondOrder_Quadruple, "4"},
    {kZVXBondOrder_Quintuple, "5"},       {kZVXBondOrder_Hextuple, "6"},
    {kZVXBondOrder_Half, "0.5"},          {kZVXBondOrder_OneHalf, "1.5"},
    {kZVXBondOrder_TwoHalf, "2.5"},       {kZVXBondOrder_ThreeHalf, "3.5"},
    {kZVXBondOrder_FourHalf, "4.5"},      {kZVXBondOrder_FiveHalf, "5.5"},
    {kZVXBondOrder_Dative, "dative"},     {kZVXBondOrder_Ionic, "ionic"},
    {kZVXBondOrder_Hydrogen, "hydrogen"}, {kZVXBondOrder_ThreeCenter, "threecenter"},
};
const XMLPutEnum<ZVXBondOrder> kOrders(kOrderNames, kZVXBondOrder_Single);
const char kAnyOrder[] = "any";

const XMLPutEnum<ZVXBondDisplay>::Pair kDisplayNames[] = {
    {kZVXBondDisplay_Solid, "Solid"},
    {kZVXBondDisplay_Dash, "Dash"},
    {kZVXBondDisplay_Hash, "Hash"},
    {kZVXBondDisplay_WedgedHashBegin, "WedgedHashBegin"},
    {kZVXBondDisplay_WedgedHashEnd, "WedgedHashEnd"},
    {kZVXBondDisplay_Bold, "Bold"},
    {kZVXBondDisplay_WedgeBegin, "WedgeBegin"},
    {kZVXBondDisplay_WedgeEnd, "WedgeEnd"},
    {kZVXBondDisplay_Wavy, "Wavy"},
    {kZVXBondDisplay_HollowWedgeBegin, "HollowWedgeBegin"},
    {kZVXBondDisplay_HollowWedgeEnd, "HollowWedgeEnd"},
    {kZVXBondDisplay_WavyWedgeBegin, "WavyWedgeBegin"},
    {kZVXBondDisplay_WavyWedgeEnd, "WavyWedgeEnd"},
    {kZVXBondDisplay_Dot, "Dot"},
    {kZVXBondDisplay_DashDot, "DashDot"},
};
const XMLPutEnum<ZVXBondDisplay> kDisplays(kDisplayNames, kZVXBondDisplay_Solid);

// A new bond holds Unspecified, but an unknown name reads as Linear.
const XMLPutEnum<ZVXConnectivity>::Pair kConnectivityNames[] = {
    {kZVXConnectivity_Unspecified, "Unspecified"}, {kZVXConnectivity_Linear, "Linear"},
    {kZVXConnectivity_Bridged, "Bridged"},         {kZVXConnectivity_Staggered, "Staggered"},
    {kZVXConnectivity_Cyclic, "Cyclic"},
};
const XMLPutEnum<ZVXConnectivity> kConnectivities(kConnectivityNames, kZVXConnectivity_Linear);

// Names read back as the first match, the values with bit 8 set.
const XMLPutEnum<ZVXBondDoublePosition>::Pair kDoublePositionNames[] = {
    {kZVXBondDoublePosition_UserCenter, "Center"}, {kZVXBondDoublePosition_UserRight, "Right"},
    {kZVXBondDoublePosition_UserLeft, "Left"},     {kZVXBondDoublePosition_AutoCenter, "Center"},
    {kZVXBondDoublePosition_AutoRight, "Right"},   {kZVXBondDoublePosition_AutoLeft, "Left"},
};
const XMLPutEnum<ZVXBondDoublePosition> kDoublePositions(kDoublePositionNames, kZVXBondDoublePosition_AutoCenter);

const XMLPutEnum<ZVXBondTopology>::Pair kTopologyNames[] = {
    {kZVXBondTopology_Unspecified, "Unspecified"},
    {kZVXBondTopology_Ring, "Ring"},
    {kZVXBondTopology_Chain, "Chain"},
    {kZVXBondTopology_RingOrChain, "RingOrChain"},
};
const XMLPutEnum<ZVXBondTopology> kTopologies(kTopologyNames, kZVXBondTopology_Unspecified);

const XMLPutEnum<ZVXBondReactionParticipation>::Pair kParticipationNames[] = {
    {kZVXBondRxnParticipation_Unspecified, "Unspecified"},
    {kZVXBondRxnParticipation_ReactionCenter, "ReactionCenter"},
    {kZVXBondRxnParticipation_MakeOrBreak, "MakeOrBreak"},
    {kZVXBondRxnParticipation_ChangeType, "ChangeType"},
    {kZVXBondRxnParticipation_MakeAndChange, "MakeAndChange"},
    {kZVXBondRxnParticipation_NotReactionCenter, "NotReactionCenter"},
    {kZVXBondRxnParticipation_NoChange, "NoChange"},
    {kZVXBondRxnParticipation_Unmapped, "Unmapped"},
};
const XMLPutEnum<ZVXBondReactionParticipation> kParticipations(kParticipationNames,
                                                               kZVXBondRxnParticipation_Unspecified);

const XMLPutEnum<ZVXBondCIPType>::Pair kBondCIPNames[] = {
    {kZVXCIPBond_Undetermined, "U"},
    {kZVXCIPBond_None, "N"},
    {kZVXCIPBond_E, "E"},
    {kZVXCIPBond_Z, "Z"},
};
const XMLPutEnum<ZVXBondCIPType> kBondCIPs(kBondCIPNames, kZVXCIPBond_Undetermined);

const char kMissingEnds[] = "Bonds must have a Begin and an End";
const char kNotABond[] = "Object with bond tag is not a bond";

std::unique_ptr<std::vector<std::int32_t>> CopyList(const std::unique_ptr<std::vector<std::int32_t>>& list)
{
    return list ? std::make_unique<std::vector<std::int32_t>>(*list) : nullptr;
}

bool HasEntries(const std::unique_ptr<std::vector<std::int32_t>>& list) { return list && !list->empty(); }

std::unique_ptr<std::vector<std::int32_t>> ReadIDs(ZVXDataSource& source, std::uint32_t length)
{
    auto list = std::make_unique<std::vector<std::int32_t>>();
    ZVXGetIDs(source, length, *list);
    return list;
}

// One id for each run of decimal digits; any other character only separates them.
std::unique_ptr<std::vector<std::int32_t>> ReadSomeIDs(std::string_view text)
{
    auto list = std::make_unique<std::vector<std::int32_t>>();
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] < '0' || text[pos] > '9') {
            ++pos;
            continue;
        }
        std::size_t end = pos;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9')
            ++end;
        list->push_back(ZVXMLTextToInteger<std::int32_t>(text.substr(pos, end - pos)));
        pos = end;
    }
    return list;
}

template <class Enum>
void PutEnumAttribute(XMLDataSink& sink, std::uint16_t tag, const XMLPutEnum<Enum>& names, Enum value)
{
    ZVXMLPutAttribute(sink, tag, std::string_view(names.lookup(value)));
}

ZVXBond& AsBond(ZVXObject* object)
{
    auto* bond = dynamic_cast<ZVXBond*>(object);
    if (bond == nullptr)
        throw std::logic_error(kNotABond);
    return *bond;
}

}  // namespace

ZVXBond::ZVXBond(std::int32_t id)
    : ZVXGraphicObject(kTag, id)
{
}

ZVXBond::ZVXBond(const ZVXBond& other)
    : ZVXGraphicObject(other)
    , B(other.B)
    , E(other.E)
    , Order(other.Order)
    , Display(other.Display)
    , Display2(other.Display2)
    , Connectivity(other.Connectivity)
    , DoublePosition(other.DoublePosition)
    , Topology(other.Topology)
    , RxnParticipation(other.RxnParticipation)
    , BS(other.BS)
    , BondCircularOrdering(CopyList(other.BondCircularOrdering))
    , CrossingBonds(CopyList(other.CrossingBonds))
    , BeginAttach(other.BeginAttach)
    , EndAttach(other.EndAttach)
{
}

ZVXBond::~ZVXBond() = default;

ZVXObject* ZVXBond::Clone() const { return new ZVXBond(*this); }

std::string ZVXBond::XMLObjectName() const { return "b"; }

void ZVXBond::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    switch (tag) {
    case kZVXProp_Bond_B:
        B = static_cast<std::int32_t>(ZVXGetUnsignedValue(source, length));
        break;
    case kZVXProp_Bond_E:
        E = static_cast<std::int32_t>(ZVXGetUnsignedValue(source, length));
        break;
    case kZVXProp_Bond_Order: {
        const std::uint32_t value = ZVXGetUnsignedValue(source, length);
        // All ones in one or two bytes means any order.
        if ((length == 1 && value == 0xFF) || (length == 2 && value == 0xFFFF))
            Order = kZVXBondOrder_Any;
        else
            Order = static_cast<ZVXBondOrder>(value);
        break;
    }
    case kZVXProp_Bond_Connectivity:
        Connectivity = static_cast<ZVXConnectivity>(ZVXGetUnsignedValue(source, length));
        break;
    case kZVXProp_Bond_Display:
        Display = static_cast<ZVXBondDisplay>(ZVXGetUnsignedValue(source, length));
        break;
    case kZVXProp_Bond_Display2:
        Display2 = static_cast<ZVXBondDisplay>(ZVXGetUnsignedValue(source, length));
        break;
    case kZVXProp_Bond_DoublePosition:
        DoublePosition = static_cast<ZVXBondDoublePosition>(ZVXGetUnsignedValue(source, length));
        break;
    case kZVXProp_Bond_Topology:
        Topology = static_cast<ZVXBondTopology>(ZVXGetUnsignedValue(source, length));
        break;
    case kZVXProp_Bond_RxnParticipation:
        RxnParticipation = static_cast<ZVXBondReactionParticipation>(ZVXGetUnsignedValue(source, length));
        break;
    case kZVXProp_Bond_BS:
        BS = static_cast<ZVXBondCIPType>(ZVXGetSignedValue(source, length));
        break;
    case kZVXProp_Bond_BeginAttach:
        BeginAttach = static_cast<std::int16_t>(ZVXGetUnsignedValue(source, length));
        break;
    case kZVXProp_Bond_EndAttach:
        EndAttach = static_cast<std::int16_t>(ZVXGetUnsignedValue(source, length));
        break;
    case kZVXProp_Bond_BondCircularOrdering:
        BondCircularOrdering = ReadIDs(source, length);
        break;
    case kZVXProp_Bond_CrossingBonds:
        CrossingBonds = ReadIDs(source, length);
        break;
    default:
        ZVXGraphicObject::StoreAttribute(source, tag, length);
    }
}

void ZVXBond::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXGraphicObject::WriteAttributesTo(sink);
    ZVXPutSizedInteger(sink, kZVXProp_Bond_B, std::uint32_t(B), 4);
    ZVXPutSizedInteger(sink, kZVXProp_Bond_E, std::uint32_t(E), 4);
    if (Order != kZVXBondOrder_Single) {
        // Two bytes, all ones for any order; a value that two bytes would change takes four.
        const bool fits = Order == kZVXBondOrder_Any || (Order >= 0 && Order < 0xFFFF);
        ZVXPutSizedInteger(sink, kZVXProp_Bond_Order, std::uint32_t(Order), fits ? 2 : 4);
    }
    if (Connectivity != kZVXConnectivity_Unspecified)
        ZVXPutUnsignedAttribute(sink, kZVXProp_Bond_Connectivity, Connectivity, 2);
    if (Display != kZVXBondDisplay_Solid)
        ZVXPutUnsignedAttribute(sink, kZVXProp_Bond_Display, Display, 2);
    if (Display2 != kZVXBondDisplay_Solid)
        ZVXPutUnsignedAttribute(sink, kZVXProp_Bond_Display2, Display2, 2);
    if (DoublePosition != kZVXBondDoublePosition_AutoCenter)
        ZVXPutUnsignedAttribute(sink, kZVXProp_Bond_DoublePosition, DoublePosition, 2);
    if (Topology != kZVXBondTopology_Unspecified)
        ZVXPutUnsignedAttribute(sink, kZVXProp_Bond_Topology, Topology, 1);
    if (RxnParticipation != kZVXBondRxnParticipation_Unspecified)
        ZVXPutUnsignedAttribute(sink, kZVXProp_Bond_RxnParticipation, RxnParticipation, 1);
    if (BS != kZVXCIPBond_Undetermined)
        ZVXPutSignedAttribute(sink, kZVXProp_Bond_BS, BS, 1);
    if (BeginAttach >= 0)
        ZVXPutUnsignedAttribute(sink, kZVXProp_Bond_BeginAttach, BeginAttach, 1);
    if (EndAttach >= 0)
        ZVXPutUnsignedAttribute(sink, kZVXProp_Bond_EndAttach, EndAttach, 1);
    if (HasEntries(BondCircularOrdering))
        ZVXPutIDsAttribute(sink, kZVXProp_Bond_BondCircularOrdering, *BondCircularOrdering);
    if (HasEntries(CrossingBonds))
        ZVXPutIDsAttribute(sink, kZVXProp_Bond_CrossingBonds, *CrossingBonds);
}

void ZVXBond::FinishReading()
{
    ZVXGraphicObject::FinishReading();
    if (B == 0 || E == 0)
        throw std::runtime_error(kMissingEnds);
}

void ZVXBond::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXGraphicObject::XMLWriteAttributes(sink);
    ZVXMLPutAttribute(sink, kZVXProp_Bond_B, B);
    ZVXMLPutAttribute(sink, kZVXProp_Bond_E, E);
    if (Order != kZVXBondOrder_Single) {
        if ((Order & 0xFFFF) == 0xFFFF)
            ZVXMLPutAttribute(sink, kZVXProp_Bond_Order, std::string_view(kAnyOrder));
        else
            ZVXMLPutAttribute(sink, kZVXProp_Bond_Order, std::string_view(kOrders.asTokens(Order)));
    }
    if (Connectivity != kZVXConnectivity_Unspecified)
        PutEnumAttribute(sink, kZVXProp_Bond_Connectivity, kConnectivities, Connectivity);
    if (Display != kZVXBondDisplay_Solid)
        PutEnumAttribute(sink, kZVXProp_Bond_Display, kDisplays, Display);
    if (Display2 != kZVXBondDisplay_Solid)
        PutEnumAttribute(sink, kZVXProp_Bond_Display2, kDisplays, Display2);
    if (DoublePosition == kZVXBondDoublePosition_UserCenter || DoublePosition == kZVXBondDoublePosition_UserRight ||
        DoublePosition == kZVXBondDoublePosition_UserLeft)
        PutEnumAttribute(sink, kZVXProp_Bond_DoublePosition, kDoublePositions, DoublePosition);
    if (Topology != kZVXBondTopology_Unspecified)
        PutEnumAttribute(sink, kZVXProp_Bond_Topology, kTopologies, Topology);
    if (RxnParticipation != kZVXBondRxnParticipation_Unspecified)
        PutEnumAttribute(sink, kZVXProp_Bond_RxnParticipation, kParticipations, RxnParticipation);
    if (BS != kZVXCIPBond_Undetermined)
        PutEnumAttribute(sink, kZVXProp_Bond_BS, kBondCIPs, BS);
    if (HasEntries(BondCircularOrdering))
        ZVXMLPutAttribute(sink, kZVXProp_Bond_BondCircularOrdering, *BondCircularOrdering);
    if (HasEntries(CrossingBonds))
        ZVXMLPutAttribute(sink, kZVXProp_Bond_CrossingBonds, *CrossingBonds);
    if (BeginAttach >= 0)
        ZVXMLPutAttribute(sink, kZVXProp_Bond_BeginAttach, BeginAttach);
    if (EndAttach >= 0)
        ZVXMLPutAttribute(sink, kZVXProp_Bond_EndAttach, EndAttach);
}

void ZVXBond::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    switch (tag) {
    case kZVXProp_Bond_B:
        B = ZVXMLTextToInteger<std::int32_t>(value);
        break;
    case kZVXProp_Bond_E:
        E = ZVXMLTextToInteger<std::int32_t>(value);
        break;
    case kZVXProp_Bond_Order:
        Order = value == kAnyOrder ? kZVXBondOrder_Any : kOrders.lookupTokens(value);
        break;
    case kZVXProp_Bond_Connectivity:
        Connectivity = kConnectivities.lookup(std::string_view(value));
        break;
    case kZVXProp_Bond_Display:
        Display = kDisplays.lookup(std::string_view(value));
        break;
    case kZVXProp_Bond_Display2:
        Display2 = kDisplays.lookup(std::string_view(value));
        break;
    case kZVXProp_Bond_DoublePosition:
        DoublePosition = kDoublePositions.lookup(std::string_view(value));
        break;
    case kZVXProp_Bond_Topology:
        Topology = kTopologies.lookup(std::string_view(value));
        break;
    case kZVXProp_Bond_RxnParticipation:
        RxnParticipation = kParticipations.lookup(std::string_view(value));
        break;
    case kZVXProp_Bond_BS:
        BS = kBondCIPs.lookup(std::string_view(value));
        break;
    case kZVXProp_Bond_BeginAttach:
        BeginAttach = ZVXMLTextToInteger<std::int16_t>(value);
        break;
    case kZVXProp_Bond_EndAttach:
        EndAttach = ZVXMLTextToInteger<std::int16_t>(value);
        break;
    case kZVXProp_Bond_BondCircularOrdering:
        BondCircularOrdering = ReadSomeIDs(value);
        break;
    case kZVXProp_Bond_CrossingBonds:
        CrossingBonds = ReadSomeIDs(value);
        break;
    default:
        ZVXGraphicObject::XMLStoreAttribute(tag, value);
    }
}

void ZVXBond::Connects(ZVXNode* begin, ZVXNode* end)
{
    if (begin == nullptr || end == nullptr)
        return;
    beginNode = begin;
    endNode = end;
    B = begin->GetID();
    E = end->GetID();
    begin->connectedBonds.push_back(this);
    end->connectedBonds.push_back(this);
    begin->connectedNodes.push_back(end);
    end->connectedNodes.push_back(begin);
}

namespace {

// Removes the first entry of the bond from the node's lists, with the neighbour at the same place.
void Unlink(ZVXNode* node, const ZVXBond* bond)
{
    if (!node)
        return;
    auto& bonds = node->connectedBonds;
    auto& neighbours = node->connectedNodes;
    for (std::size_t i = 0; i < bonds.size(); ++i) {
        if (bonds[i] != bond)
            continue;
        bonds.erase(bonds.begin() + static_cast<std::ptrdiff_t>(i));
        if (i < neighbours.size())
            neighbours.erase(neighbours.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

}  // namespace

void ZVXBond::Disconnect()
{
    // A bond from a node to itself is listed there twice, and goes twice.
    Unlink(beginNode, this);
    Unlink(endNode, this);
    beginNode = nullptr;
    endNode = nullptr;
}

ZVXNode* ZVXBond::OtherNode(const ZVXNode* node) const
{
    if (node == beginNode)
        return endNode;
    if (node == endNode)
        return beginNode;
    return nullptr;
}

void ZVXBond::ConnectBonds(ZVXObject& object)
{
    const ZVXObjectsRange bonds = object.ContainedObjects(static_cast<ZVXDatumID>(kTag));
    if (bonds.empty())
        return;
    // Each node's lists grow once, to the number of bond ends that name it.
    std::map<std::int32_t, std::size_t> ends;
    for (const auto& entry : bonds) {
        const ZVXBond& bond = AsBond(entry.second);
        ++ends[bond.B];
        ++ends[bond.E];
    }
    for (const auto& [id, count] : ends) {
        if (auto* node = dynamic_cast<ZVXNode*>(object.FindByID(id))) {
            node->connectedNodes.reserve(node->connectedNodes.size() + count);
            node->connectedBonds.reserve(node->connectedBonds.size() + count);
        }
    }
    for (const auto& entry : bonds) {
        ZVXBond& bond = AsBond(entry.second);
        auto* begin = dynamic_cast<ZVXNode*>(object.FindByID(bond.B));
        auto* end = dynamic_cast<ZVXNode*>(object.FindByID(bond.E));
        if (begin != nullptr && end != nullptr)
            bond.Connects(begin, end);
    }
}
