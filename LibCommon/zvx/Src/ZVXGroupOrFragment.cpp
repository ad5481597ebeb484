/*
 * Holds the attributes that groups and fragments have in common and moves them between memory,
 * binary data and XML. A single table ties each tag to a data member, and the store and write
 * methods for both formats work through it, passing tags it does not accept to the graphic object
 * base class. Bonds are connected as the last step of reading, and copying a fragment repeats that
 * join for the copied bonds. The two concrete classes add their own tag, XML element name and
 * cloning.
 */
#include "ZVXGroupOrFragment.h"

#include <algorithm>
#include <limits>

#include "XMLDataSink.h"
#include "XMLPutEnum.h"
#include "ZVXAttributeTable.h"
#include "ZVXAttributeValues.h"
#include "ZVXBond.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDrawingSettings.h"
#include "ZVXNode.h"

namespace {

const XMLPutEnum<ZVXSeqType>::Pair kSeqTypeNames[] = {
    {kZVXSeqType_Unknown, "Unknown"}, {kZVXSeqType_Peptide1, "Peptide1"}, {kZVXSeqType_Peptide3, "Peptide3"},
    {kZVXSeqType_DNA, "DNA"},         {kZVXSeqType_RNA, "RNA"},           {kZVXSeqType_Biopolymer, "Biopolymer"},
};

}  // namespace

template <>
const XMLPutEnum<ZVXSeqType>& ZVXNames<ZVXSeqType>()
{
    // Built on the first call and shared by later ones, so the returned reference stays valid.
    static const XMLPutEnum<ZVXSeqType> names(kSeqTypeNames, kZVXSeqType_Unknown);
    return names;
}

// ---- ZVXGroupOrFragment ----

namespace {

// Fixes the class argument of ZVXRow, so a row below names just the member, its codec and its
// write condition.
template <auto Member, class Codec, class When>
constexpr ZVXAttributeRow GroupOrFragmentRow(std::uint16_t tag)
{
    return ZVXRow<ZVXGroupOrFragment, Member, Codec, When>(tag);
}

// Written as 1 when set; an empty value is a set flag, as for every boolean, otherwise the
// first byte counts, and ZVXML says "yes" and nothing else.
struct Integral {
    using Value = bool;
    static Value Read(ZVXDataSource& source, std::uint32_t length, const ZVXObject&, std::uint16_t)
    {
        // A zero length leaves no byte to fetch, so this test has to come before GetBytes.
        if (length == 0)
            return true;
        std::uint8_t byte;
        source.GetBytes(&byte, 1);
        return byte != 0;
    }
    static void Write(ZVXDataSink& sink, std::uint16_t tag, Value value) { ZVXPutSizedInteger(sink, tag, value, 1); }
    static Value FromText(const std::string& text) { return text == "yes"; }
    static void Put(XMLDataSink& sink, std::uint16_t tag, Value value) { ZVXMLPutAttribute(sink, tag, value); }
    static constexpr Value kSamples[] = {true};
};

// In the last row the first Integral is the data member and the second is the codec struct above.
// A new data member needs a row here to take part in reading and writing through this table.
const ZVXAttributeTable kGroupAttributes({
    GroupOrFragmentRow<&ZVXGroupOrFragment::ConnectionOrder, zvxcodec::IDList, zvxwhen::NotEmpty>(
        ZVXGroupOrFragment::kZVXProp_ConnectionOrder),
    GroupOrFragmentRow<
        &ZVXGroupOrFragment::SequenceType,
        zvxcodec::Number<ZVXSeqType, ZVXBinaryInteger<1, ZVXPutWidth::Grows, ZVXGetWidth::IntegerWidth>, zvxtext::Name>,
        zvxwhen::NotDefault<kZVXSeqType_Unknown>>(ZVXGroupOrFragment::kZVXProp_SequenceType),
    GroupOrFragmentRow<&ZVXGroupOrFragment::Integral, Integral, zvxwhen::NotDefault<false>>(
        ZVXGroupOrFragment::kZVXProp_Integral),
});

}  // namespace

ZVXGroupOrFragment::ZVXGroupOrFragment(std::uint16_t tag, std::int32_t id)
    : ZVXGraphicObject(tag, id)
{
}

// The members are copied by hand, so a member added to the class must be added here too, or clones
// would silently lose its value.
ZVXGroupOrFragment::ZVXGroupOrFragment(const ZVXGroupOrFragment& other)
    : ZVXGraphicObject(other)
    , ConnectionOrder(other.ConnectionOrder)
    , SequenceType(other.SequenceType)
    , Integral(other.Integral)
{
}

ZVXGroupOrFragment::~ZVXGroupOrFragment() = default;

// Base tables come first and this one is appended. The pointer refers to a file-level constant, so
// callers must not delete it.
std::vector<const ZVXAttributeTable*> ZVXGroupOrFragment::AttributeTables() const
{
    auto tables = ZVXGraphicObject::AttributeTables();
    tables.push_back(&kGroupAttributes);
    return tables;
}

void ZVXGroupOrFragment::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    if (!kGroupAttributes.Read(*this, source, tag, length))
        ZVXGraphicObject::StoreAttribute(source, tag, length);
}

void ZVXGroupOrFragment::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXGraphicObject::WriteAttributesTo(sink);
    kGroupAttributes.Write(*this, sink);
}

// Bonds name their ends by ID, so they can be joined only once the contained objects have been
// read.
void ZVXGroupOrFragment::FinishReading()
{
    ZVXGraphicObject::FinishReading();
    ZVXBond::ConnectBonds(*this);
}

void ZVXGroupOrFragment::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXGraphicObject::XMLWriteAttributes(sink);
    kGroupAttributes.XMLWrite(*this, sink);
}

void ZVXGroupOrFragment::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    if (!kGroupAttributes.XMLRead(*this, tag, value))
        ZVXGraphicObject::XMLStoreAttribute(tag, value);
}

// ---- ZVXFragment ----

ZVXFragment::ZVXFragment(std::int32_t id)
    : ZVXGroupOrFragment(kTag, id)
{
}

ZVXFragment::ZVXFragment(const ZVXFragment& other)
    : ZVXGroupOrFragment(other)
{
    // The cloned nodes and bonds start unconnected; join them as the original was.
    for (const auto& entry : ContainedObjects(static_cast<ZVXDatumID>(ZVXBond::kTag))) {
        auto* bond = dynamic_cast<ZVXBond*>(entry.second);
        if (bond == nullptr)
            continue;
        // The lookup runs on this copy, so a bond holding IDs 5 and 7 is joined to the copied
        // nodes 5 and 7, not to those of the source fragment. An ID that finds nothing, or finds
        // something other than a node, is passed on as null.
        bond->Connects(dynamic_cast<ZVXNode*>(FindByID(bond->B)), dynamic_cast<ZVXNode*>(FindByID(bond->E)));
    }
}

ZVXFragment::~ZVXFragment() = default;

std::string ZVXFragment::XMLObjectName() const { return "fragment"; }

// Cloning runs the copy constructor above, which is what reconnects the bonds.
std::unique_ptr<ZVXObject> ZVXFragment::Clone() const { return std::make_unique<ZVXFragment>(*this); }

// ---- ZVXGroup ----

ZVXGroup::ZVXGroup(std::int32_t id)
    : ZVXGroupOrFragment(kTag, id)
{
}

ZVXGroup::ZVXGroup(const ZVXGroup& other) = default;

// Copies the part shared by both classes, so connection order, sequence type and the integral flag
// carry over from the fragment.
ZVXGroup::ZVXGroup(const ZVXFragment& fragment)
    : ZVXGroupOrFragment(fragment)
{
}

ZVXGroup::~ZVXGroup() = default;

std::string ZVXGroup::XMLObjectName() const { return "group"; }

std::unique_ptr<ZVXObject> ZVXGroup::Clone() const { return std::make_unique<ZVXGroup>(*this); }
