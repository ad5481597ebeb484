#include "ZVXBond.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <vector>

#include "XMLDataSink.h"
#include "XMLPutEnum.h"
#include "ZVXAttributeTable.h"
#include "ZVXAttributeValues.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDrawingSettings.h"
#include "ZVXNode.h"
#include "ZVXNodeLists.h"
#include "ZVXNumberText.h"
#include "ZVXReadChildren.h"
#include "qkVectorPool.h"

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

// A new bond holds Unspecified, but an unknown name reads as Linear.
const XMLPutEnum<ZVXConnectivity>::Pair kConnectivityNames[] = {
    {kZVXConnectivity_Unspecified, "Unspecified"}, {kZVXConnectivity_Linear, "Linear"},
    {kZVXConnectivity_Bridged, "Bridged"},         {kZVXConnectivity_Staggered, "Staggered"},
    {kZVXConnectivity_Cyclic, "Cyclic"},
};

// Names read back as the first match, the values with bit 8 set.
const XMLPutEnum<ZVXBondDoublePosition>::Pair kDoublePositionNames[] = {
    {kZVXBondDoublePosition_UserCenter, "Center"}, {kZVXBondDoublePosition_UserRight, "Right"},
    {kZVXBondDoublePosition_UserLeft, "Left"},     {kZVXBondDoublePosition_AutoCenter, "Center"},
    {kZVXBondDoublePosition_AutoRight, "Right"},   {kZVXBondDoublePosition_AutoLeft, "Left"},
};

const XMLPutEnum<ZVXBondTopology>::Pair kTopologyNames[] = {
    {kZVXBondTopology_Unspecified, "Unspecified"},
    {kZVXBondTopology_Ring, "Ring"},
    {kZVXBondTopology_Chain, "Chain"},
    {kZVXBondTopology_RingOrChain, "RingOrChain"},
};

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

const XMLPutEnum<ZVXBondCIPType>::Pair kBondCIPNames[] = {
    {kZVXCIPBond_Undetermined, "U"},
    {kZVXCIPBond_None, "N"},
    {kZVXCIPBond_E, "E"},
    {kZVXCIPBond_Z, "Z"},
};

const char kMissingEnds[] = "Bonds must have a Begin and an End";
const char kNotABond[] = "Object with bond tag is not a bond";

std::unique_ptr<std::vector<std::int32_t>> CopyList(const std::unique_ptr<std::vector<std::int32_t>>& list)
{
    return list ? std::make_unique<std::vector<std::int32_t>>(*list) : nullptr;
}

bool HasEntries(const std::unique_ptr<std::vector<std::int32_t>>& list) { return list && !list->empty(); }

// The room of id lists of bonds that went, kept for the bonds of the next read: a drawn ring's
// bonds each carry one.
struct ZVXBondIDListsTag;
using ZVXBondIDLists = qkVectorPool<std::int32_t, 16384, 16, ZVXBondIDListsTag>;

std::unique_ptr<std::vector<std::int32_t>> ReadIDs(ZVXDataSource& source, std::uint32_t length)
{
    auto list = std::make_unique<std::vector<std::int32_t>>();
    ZVXBondIDLists::Take(*list);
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

ZVXBond& AsBond(ZVXObject* object)
{
    auto* bond = ZVXCast<ZVXBond>(object);
    if (bond == nullptr)
        throw std::logic_error(kNotABond);
    return *bond;
}

}  // namespace

template <>
const XMLPutEnum<ZVXBondOrder>& ZVXNames<ZVXBondOrder>()
{
    static const XMLPutEnum<ZVXBondOrder> names(kOrderNames, kZVXBondOrder_Single);
    return names;
}

template <>
const XMLPutEnum<ZVXBondDoublePosition>& ZVXNames<ZVXBondDoublePosition>()
{
    static const XMLPutEnum<ZVXBondDoublePosition> names(kDoublePositionNames, kZVXBondDoublePosition_AutoCenter);
    return names;
}

template <>
const XMLPutEnum<ZVXBondDisplay>& ZVXNames<ZVXBondDisplay>()
{
    static const XMLPutEnum<ZVXBondDisplay> names(kDisplayNames, kZVXBondDisplay_Solid);
    return names;
}

template <>
const XMLPutEnum<ZVXConnectivity>& ZVXNames<ZVXConnectivity>()
{
    static const XMLPutEnum<ZVXConnectivity> names(kConnectivityNames, kZVXConnectivity_Linear);
    return names;
}

template <>
const XMLPutEnum<ZVXBondTopology>& ZVXNames<ZVXBondTopology>()
{
    static const XMLPutEnum<ZVXBondTopology> names(kTopologyNames, kZVXBondTopology_Unspecified);
    return names;
}

template <>
const XMLPutEnum<ZVXBondCIPType>& ZVXNames<ZVXBondCIPType>()
{
    static const XMLPutEnum<ZVXBondCIPType> names(kBondCIPNames, kZVXCIPBond_Undetermined);
    return names;
}

template <>
const XMLPutEnum<ZVXBondReactionParticipation>& ZVXNames<ZVXBondReactionParticipation>()
{
    static const XMLPutEnum<ZVXBondReactionParticipation> names(kParticipationNames,
                                                                kZVXBondRxnParticipation_Unspecified);
    return names;
}

namespace {

template <auto Member, class Codec, class When = zvxwhen::NoFlag>
constexpr ZVXAttributeRow BondRow(std::uint16_t tag)
{
    return ZVXRow<ZVXBond, Member, Codec, When>(tag);
}

// Integers are read in the width they were stored with (1, 2 or 4 bytes).
template <class T, unsigned Width, ZVXPutWidth Put = ZVXPutWidth::Grows, class Text = zvxtext::Name>
using Integer = zvxcodec::Number<T, ZVXBinaryInteger<Width, Put, ZVXGetWidth::IntegerWidth>, Text>;
using End = Integer<std::int32_t, 4, ZVXPutWidth::Fixed, zvxtext::Integer>;
using Attach = Integer<std::int16_t, 1, ZVXPutWidth::Grows, zvxtext::Integer>;
using zvxwhen::NotDefault;

// An attachment index is written when it is one (not negative).
struct Attached : zvxwhen::NoFlag {
    static bool Present(const ZVXBond&, std::int16_t value) { return value >= 0; }
};

// The order and the double bond's position lie between the tables: any order has a form of its
// own, and ZVXML names only a position the user chose. The lists are held only when given.
constexpr ZVXAttributeRow kEndRows[] = {
    BondRow<&ZVXBond::B, End, zvxwhen::Always>(ZVXBond::kZVXProp_Bond_B),
    BondRow<&ZVXBond::E, End, zvxwhen::Always>(ZVXBond::kZVXProp_Bond_E),
};
const ZVXAttributeTable kEndAttributes = ZVXAttributeTable::Fixed<kEndRows>();

constexpr ZVXAttributeRow kDrawingRows[] = {
    BondRow<&ZVXBond::Connectivity, Integer<ZVXConnectivity, 2>, NotDefault<kZVXConnectivity_Unspecified>>(
        ZVXBond::kZVXProp_Bond_Connectivity),
    BondRow<&ZVXBond::Display, Integer<ZVXBondDisplay, 2>, NotDefault<kZVXBondDisplay_Solid>>(
        ZVXBond::kZVXProp_Bond_Display),
    BondRow<&ZVXBond::Display2, Integer<ZVXBondDisplay, 2>, NotDefault<kZVXBondDisplay_Solid>>(
        ZVXBond::kZVXProp_Bond_Display2),
};
const ZVXAttributeTable kDrawingAttributes = ZVXAttributeTable::Fixed<kDrawingRows>();

constexpr ZVXAttributeRow kQueryRows[] = {
    BondRow<&ZVXBond::Topology, Integer<ZVXBondTopology, 1>, NotDefault<kZVXBondTopology_Unspecified>>(
        ZVXBond::kZVXProp_Bond_Topology),
    BondRow<&ZVXBond::RxnParticipation, Integer<ZVXBondReactionParticipation, 1>,
            NotDefault<kZVXBondRxnParticipation_Unspecified>>(ZVXBond::kZVXProp_Bond_RxnParticipation),
    BondRow<
        &ZVXBond::BS,
        zvxcodec::Number<ZVXBondCIPType, ZVXBinaryInteger<1, ZVXPutWidth::GrowsSigned, ZVXGetWidth::SignedIntegerWidth>,
                         zvxtext::Name>,
        NotDefault<kZVXCIPBond_Undetermined>>(ZVXBond::kZVXProp_Bond_BS),
};
const ZVXAttributeTable kQueryAttributes = ZVXAttributeTable::Fixed<kQueryRows>();

constexpr ZVXAttributeRow kAttachRows[] = {
    BondRow<&ZVXBond::BeginAttach, Attach, Attached>(ZVXBond::kZVXProp_Bond_BeginAttach),
    BondRow<&ZVXBond::EndAttach, Attach, Attached>(ZVXBond::kZVXProp_Bond_EndAttach),
};
const ZVXAttributeTable kAttachAttributes = ZVXAttributeTable::Fixed<kAttachRows>();

const ZVXAttributeTable* const kBondTables[] = {&kEndAttributes, &kDrawingAttributes, &kQueryAttributes,
                                                &kAttachAttributes};
constexpr auto kReadBegin = ZVXRowReader<kEndRows>(ZVXBond::kZVXProp_Bond_B);
constexpr auto kReadEnd = ZVXRowReader<kEndRows>(ZVXBond::kZVXProp_Bond_E);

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

ZVXBond::~ZVXBond()
{
    for (std::vector<std::int32_t>* list : {BondCircularOrdering.get(), CrossingBonds.get()})
        if (list)
            ZVXBondIDLists::Keep(*list);
}

std::unique_ptr<ZVXObject> ZVXBond::Clone() const { return std::make_unique<ZVXBond>(*this); }

std::string ZVXBond::XMLObjectName() const { return "b"; }

std::vector<const ZVXAttributeTable*> ZVXBond::AttributeTables() const
{
    auto tables = ZVXGraphicObject::AttributeTables();
    tables.insert(tables.end(), std::begin(kBondTables), std::end(kBondTables));
    return tables;
}

void ZVXBond::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    // The two ends, nearly all that most bonds carry, by their rows' readers at once.
    if (tag == kZVXProp_Bond_B) {
        kReadBegin(*this, source, length, tag);
        return;
    }
    if (tag == kZVXProp_Bond_E) {
        kReadEnd(*this, source, length, tag);
        return;
    }
    StoreOtherAttribute(source, tag, length);
}

void ZVXBond::StoreOtherAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    for (const ZVXAttributeTable* table : kBondTables)
        if (table->Read(*this, source, tag, length))
            return;
    switch (tag) {
    case kZVXProp_Bond_Order: {
        const std::uint32_t value = ZVXGetUnsignedValue(source, length);
        // All ones in one or two bytes means any order.
        if ((length == 1 && value == 0xFF) || (length == 2 && value == 0xFFFF))
            Order = kZVXBondOrder_Any;
        else
            Order = static_cast<ZVXBondOrder>(value);
        break;
    }
    case kZVXProp_Bond_DoublePosition:
        DoublePosition = static_cast<ZVXBondDoublePosition>(ZVXGetUnsignedValue(source, length));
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
    kEndAttributes.Write(*this, sink);
    if (Order != kZVXBondOrder_Single) {
        // Two bytes, all ones for any order; a value that two bytes would change takes four.
        const bool fits = Order == kZVXBondOrder_Any || (Order >= 0 && Order < 0xFFFF);
        ZVXPutSizedInteger(sink, kZVXProp_Bond_Order, std::uint32_t(Order), fits ? 2 : 4);
    }
    kDrawingAttributes.Write(*this, sink);
    if (DoublePosition != kZVXBondDoublePosition_AutoCenter)
        ZVXPutUnsignedAttribute(sink, kZVXProp_Bond_DoublePosition, DoublePosition, 2);
    kQueryAttributes.Write(*this, sink);
    kAttachAttributes.Write(*this, sink);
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
    kEndAttributes.XMLWrite(*this, sink);
    if (Order != kZVXBondOrder_Single) {
        if ((Order & 0xFFFF) == 0xFFFF)
            ZVXMLPutAttribute(sink, kZVXProp_Bond_Order, std::string_view(kAnyOrder));
        else
            ZVXMLPutAttribute(sink, kZVXProp_Bond_Order, std::string_view(ZVXNames<ZVXBondOrder>().asTokens(Order)));
    }
    kDrawingAttributes.XMLWrite(*this, sink);
    if (DoublePosition == kZVXBondDoublePosition_UserCenter || DoublePosition == kZVXBondDoublePosition_UserRight ||
        DoublePosition == kZVXBondDoublePosition_UserLeft)
        ZVXMLPutAttribute(sink, kZVXProp_Bond_DoublePosition,
                          std::string_view(ZVXNames<ZVXBondDoublePosition>().lookup(DoublePosition)));
    kQueryAttributes.XMLWrite(*this, sink);
    if (HasEntries(BondCircularOrdering))
        ZVXMLPutAttribute(sink, kZVXProp_Bond_BondCircularOrdering, *BondCircularOrdering);
    if (HasEntries(CrossingBonds))
        ZVXMLPutAttribute(sink, kZVXProp_Bond_CrossingBonds, *CrossingBonds);
    kAttachAttributes.XMLWrite(*this, sink);
}

void ZVXBond::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    for (const ZVXAttributeTable* table : kBondTables)
        if (table->XMLRead(*this, tag, value))
            return;
    switch (tag) {
    case kZVXProp_Bond_Order:
        Order = value == kAnyOrder ? kZVXBondOrder_Any : ZVXNames<ZVXBondOrder>().lookupTokens(value);
        break;
    case kZVXProp_Bond_DoublePosition:
        DoublePosition = ZVXNames<ZVXBondDoublePosition>().lookup(std::string_view(value));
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

namespace {

void AppendLinks(ZVXBond* bond, ZVXNode* begin, ZVXNode* end)
{
    begin->connectedBonds.push_back(bond);
    end->connectedBonds.push_back(bond);
    begin->connectedNodes.push_back(end);
    end->connectedNodes.push_back(begin);
}

}  // namespace

void ZVXBond::Connects(ZVXNode* begin, ZVXNode* end)
{
    if (begin == nullptr || end == nullptr)
        return;
    beginNode = begin;
    endNode = end;
    B = begin->GetID();
    E = end->GetID();
    // Room for the usual number of bonds at a node, so that the lists grow once; the room of
    // lists of nodes that are gone is taken first.
    constexpr std::size_t kUsualBonds = 4;
    for (ZVXNode* node : {begin, end})
        if (node->connectedBonds.capacity() == 0) {
            ZVXNodeBondLists::Take(node->connectedBonds, kUsualBonds);
            ZVXNodeNeighbourLists::Take(node->connectedNodes, kUsualBonds);
        }
    AppendLinks(this, begin, end);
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

// ---- connecting after a read ----

namespace {

// The object whose FinishReading runs on this thread, and the notes read with its children.
constinit thread_local const ZVXObject* t_finishingObject = nullptr;
constinit thread_local const ZVXReadChildren* t_finishingNotes = nullptr;

// A node of the connection's index, and a bond with the index slots of its two ends.
struct ZVXConnectSlot {
    ZVXNode* node = nullptr;
    bool taken = false;
};
struct ZVXConnectEnds {
    ZVXBond* bond;
    std::ptrdiff_t begin, end;
};

// The lists of the last large notes, kept for the next read on the thread: grown afresh in
// every read, they had the C library search its free lists for a new block at each doubling.
struct SpareNotes {
    std::vector<ZVXReadChildren::NodeNote> nodes;
    std::vector<ZVXReadChildren::BondNote> bonds;
    // The working lists of connecting an object's bonds, kept for the next object: a page of
    // small fragments made and freed three lists for each.
    std::vector<ZVXConnectSlot> slots;
    std::vector<ZVXConnectEnds> ends;
    std::vector<std::uint32_t> counts;
};
constinit thread_local SpareNotes* t_spareNotes = nullptr;
constinit thread_local bool t_spareNotesGone = false;
// At most this many entries of each list stay kept (a megabyte each).
constexpr std::size_t kMaxSpareNotes = 1 << 16;

SpareNotes* Spares()
{
    if (t_spareNotes == nullptr && !t_spareNotesGone) {
        static thread_local struct Owner {
            SpareNotes spares;
            Owner() { t_spareNotes = &spares; }
            ~Owner()
            {
                t_spareNotes = nullptr;
                t_spareNotesGone = true;
            }
        } owner;
    }
    return t_spareNotes;
}

// Appends, growing into the kept list when that has more room.
template <class T>
void Append(std::vector<T>& list, std::vector<T> SpareNotes::*spareList, const T& value)
{
    if (list.size() == list.capacity())
        if (SpareNotes* spares = Spares(); spares && (spares->*spareList).capacity() > list.capacity()) {
            std::vector<T>& spare = spares->*spareList;
            spare.assign(list.begin(), list.end());
            list.swap(spare);
        }
    list.push_back(value);
}

// The room of the kept list, for a list that has none.
template <class T>
void TakeSpare(std::vector<T>& list, std::vector<T> SpareNotes::*spareList) noexcept
{
    if (SpareNotes* spares = Spares(); spares && list.capacity() == 0)
        list.swap(spares->*spareList);
}

template <class T>
void KeepSpare(std::vector<T>& list, std::vector<T>& spare) noexcept
{
    if (list.capacity() > spare.capacity() && list.capacity() <= kMaxSpareNotes) {
        list.clear();
        list.swap(spare);
    }
}

}  // namespace

ZVXReadChildren::~ZVXReadChildren()
{
    if (nodes.capacity() == 0 && bonds.capacity() == 0)
        return;
    if (SpareNotes* spares = Spares()) {
        KeepSpare(nodes, spares->nodes);
        KeepSpare(bonds, spares->bonds);
    }
}

namespace {
// The value by a load of its own. The two ends were just stored one by one, behind the many
// stores of making the bond: one load of both, which the compiler makes of two, cannot take
// them from the stores and waits until every one of those has reached the cache.
[[gnu::always_inline]] inline std::int32_t LoadAlone(const std::int32_t& value)
{
    return *static_cast<const volatile std::int32_t*>(&value);
}

// ZVXCast in place: the call it was compiled into cost a note of every node and bond.
template <class T>
[[gnu::always_inline]] inline T* NotedAs(ZVXObject& child)
{
    if (typeid(child) == typeid(T))
        return static_cast<T*>(&child);
    return dynamic_cast<T*>(&child);
}
}  // namespace

void ZVXReadChildren::Note(ZVXObject& child, std::uint16_t tag)
{
    ++children;
    if (tag < kZVXObj_Node) {
        hidingIDs.push_back(child.GetID());
    } else if (tag == kZVXObj_Node) {
        if (const std::int32_t id = child.GetID(); id != 0)
            Append(nodes, &SpareNotes::nodes, NodeNote{id, NotedAs<ZVXNode>(child)});
    } else if (tag == ZVXBond::kTag) {
        if (auto* bond = NotedAs<ZVXBond>(child))
            Append(bonds, &SpareNotes::bonds, BondNote{bond, LoadAlone(bond->B), LoadAlone(bond->E)});
        else
            bondsAreBonds = false;
    }
}

ZVXReadChildren& ZVXReadLevels::Deeper(unsigned depth)
{
    if (depth >= m_levels.size())
        m_levels.resize(depth + 1);
    if (!m_levels[depth])
        m_levels[depth] = std::make_unique<ZVXReadChildren>();
    return *m_levels[depth];
}

const ZVXReadChildren* ZVXReadChildren::Of(const ZVXObject& object)
{
    if (t_finishingObject != &object || t_finishingNotes == nullptr ||
        t_finishingNotes->children != object.Children().size())
        return nullptr;
    return t_finishingNotes;
}

ZVXReadChildren::Finishing::Finishing(const ZVXObject& object, const ZVXReadChildren& notes)
    : m_previousObject(t_finishingObject)
    , m_previousNotes(t_finishingNotes)
{
    t_finishingObject = &object;
    t_finishingNotes = &notes;
}

ZVXReadChildren::Finishing::~Finishing()
{
    t_finishingObject = m_previousObject;
    t_finishingNotes = m_previousNotes;
}

namespace {

// How many bonds ahead the connection asks for the memory it will touch.
constexpr std::size_t kAhead = 8;
// The least room a node's lists are given when bonds connect from a read's notes.
constexpr std::size_t kFewestBondsRoom = 3;

inline void Prefetch(const void* address) { __builtin_prefetch(address); }

// The nodes among an object's children by id, as FindByID answers (the first child with an id,
// when that child is a node), without building the object's own id map: a fragment's ids are
// nearly always one dense run, so a table indexed by id serves; otherwise a sorted list.
class NodeIndex {
public:
    NodeIndex(const std::vector<ZVXReadChildren::NodeNote>& nodes, const std::vector<std::int32_t>& hidingIDs)
    {
        if (nodes.empty())
            return;
        TakeSpare(m_slots, &SpareNotes::slots);
        m_slots.clear();
        const auto byID = [](const auto& a, const auto& b) { return a.id < b.id; };
        const auto [low, high] = std::minmax_element(nodes.begin(), nodes.end(), byID);
        m_low = low->id;
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high->id) - m_low) + 1;
        if (span <= 4 * static_cast<std::uint64_t>(nodes.size()) + 64) {
            m_dense = true;
            m_slots.assign(static_cast<std::size_t>(span), Slot{});
            for (const auto& [id, node] : nodes) {
                Slot& slot = m_slots[static_cast<std::size_t>(id - m_low)];
                if (!slot.taken)
                    slot = Slot{node, true};
            }
        } else {
            std::vector<ZVXReadChildren::NodeNote> sorted(nodes);
            std::stable_sort(sorted.begin(), sorted.end(), byID);
            for (const auto& [id, node] : sorted) {
                if (!m_ids.empty() && m_ids.back() == id)
                    continue;
                m_ids.push_back(id);
                m_slots.push_back(Slot{node, true});
            }
        }
        for (const std::int32_t id : hidingIDs)
            if (const std::ptrdiff_t slot = Find(id); slot >= 0)
                m_slots[static_cast<std::size_t>(slot)].node = nullptr;
    }

    std::size_t Size() const { return m_slots.size(); }
    ZVXNode* Node(std::ptrdiff_t slot) const
    {
        return slot < 0 ? nullptr : m_slots[static_cast<std::size_t>(slot)].node;
    }

    // The slot of the node that the id names, or -1.
    std::ptrdiff_t Find(std::int32_t id) const
    {
        if (m_dense) {
            const std::int64_t offset = static_cast<std::int64_t>(id) - m_low;
            if (offset < 0 || offset >= static_cast<std::int64_t>(m_slots.size()) ||
                m_slots[static_cast<std::size_t>(offset)].node == nullptr)
                return -1;
            return static_cast<std::ptrdiff_t>(offset);
        }
        auto it = std::lower_bound(m_ids.begin(), m_ids.end(), id);
        if (it == m_ids.end() || *it != id || m_slots[static_cast<std::size_t>(it - m_ids.begin())].node == nullptr)
            return -1;
        return it - m_ids.begin();
    }

    NodeIndex(const NodeIndex&) = delete;
    NodeIndex& operator=(const NodeIndex&) = delete;
    ~NodeIndex()
    {
        if (SpareNotes* spares = Spares())
            KeepSpare(m_slots, spares->slots);
    }

private:
    using Slot = ZVXConnectSlot;
    bool m_dense = false;
    std::int64_t m_low = 0;
    std::vector<Slot> m_slots;
    std::vector<std::int32_t> m_ids;  // ascending, with the sorted list's slots
};

// The notes of an object's children as they stand, for a tree that was not just read.
ZVXReadChildren NoteChildren(const ZVXObject& object)
{
    ZVXReadChildren notes;
    for (const auto& [tag, child] : object.Children()) {
        if (tag > ZVXBond::kTag)
            break;
        if (tag == ZVXBond::kTag) {
            ZVXBond& bond = AsBond(child);
            notes.bonds.push_back(ZVXReadChildren::BondNote{&bond, bond.B, bond.E});
        } else {
            notes.Note(*child, tag);
        }
    }
    return notes;
}

// Connects each bond whose two ends the index holds, in the order of the notes.
void ConnectNoted(const NodeIndex& index, const std::vector<ZVXReadChildren::BondNote>& bonds)
{
    using Ends = ZVXConnectEnds;
    std::vector<Ends> ends;
    TakeSpare(ends, &SpareNotes::ends);
    ends.clear();
    ends.reserve(bonds.size());
    // Each node's lists grow once, to the number of bond ends that name it.
    std::vector<std::uint32_t> counts;
    TakeSpare(counts, &SpareNotes::counts);
    counts.assign(index.Size(), 0);
    for (const ZVXReadChildren::BondNote& note : bonds) {
        const Ends found{note.bond, index.Find(note.begin), index.Find(note.end)};
        for (const std::ptrdiff_t slot : {found.begin, found.end})
            if (slot >= 0)
                ++counts[static_cast<std::size_t>(slot)];
        if (found.begin >= 0 && found.end >= 0)
            ends.push_back(found);
    }
    const std::size_t slots = index.Size();
    for (std::size_t slot = 0; slot < slots; ++slot) {
        if (slot + kAhead < slots && counts[slot + kAhead] != 0)
            Prefetch(&index.Node(static_cast<std::ptrdiff_t>(slot + kAhead))->connectedBonds);
        if (counts[slot] != 0) {
            ZVXNode* node = index.Node(static_cast<std::ptrdiff_t>(slot));
            // A fresh list gets room for at least three, which costs the C library no more than
            // one, so that the room it gives back suits most nodes of the next read.
            const std::size_t room = std::max<std::size_t>(counts[slot], kFewestBondsRoom);
            ZVXNodeNeighbourLists::Take(node->connectedNodes, room);
            ZVXNodeBondLists::Take(node->connectedBonds, room);
            node->connectedNodes.reserve(node->connectedNodes.size() + counts[slot]);
            node->connectedBonds.reserve(node->connectedBonds.size() + counts[slot]);
        }
    }
    // The bonds and nodes lie all over a large tree: each is asked for some bonds ahead, so
    // that its memory arrives while earlier bonds connect.
    const std::size_t count = ends.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) {
            const Ends& later = ends[i + kAhead];
            Prefetch(&later.bond->beginNode);
            Prefetch(&index.Node(later.begin)->connectedBonds);
            Prefetch(&index.Node(later.end)->connectedBonds);
        }
        ZVXBond* bond = ends[i].bond;
        ZVXNode* begin = index.Node(ends[i].begin);
        ZVXNode* end = index.Node(ends[i].end);
        // The nodes were found by the bond's B and E, so those stay as they are.
        bond->beginNode = begin;
        bond->endNode = end;
        AppendLinks(bond, begin, end);
    }
    if (SpareNotes* spares = Spares()) {
        KeepSpare(ends, spares->ends);
        KeepSpare(counts, spares->counts);
    }
}

}  // namespace

void ZVXBond::ConnectBonds(ZVXObject& object)
{
    if (const ZVXReadChildren* notes = ZVXReadChildren::Of(object); notes && notes->bondsAreBonds) {
        if (!notes->bonds.empty())
            ConnectNoted(NodeIndex(notes->nodes, notes->hidingIDs), notes->bonds);
        return;
    }
    if (object.ContainedObjects(static_cast<ZVXDatumID>(kTag)).empty())
        return;
    const ZVXReadChildren notes = NoteChildren(object);
    ConnectNoted(NodeIndex(notes.nodes, notes.hidingIDs), notes.bonds);
}
