#include "ZVXGroupOrFragment.h"

#include <algorithm>
#include <limits>

#include "XMLDataSink.h"
#include "XMLPutEnum.h"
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
const XMLPutEnum<ZVXSeqType> kSeqTypes(kSeqTypeNames, kZVXSeqType_Unknown);

}  // namespace

// ---- ZVXGroupOrFragment ----

ZVXGroupOrFragment::ZVXGroupOrFragment(std::uint16_t tag, std::int32_t id)
    : ZVXGraphicObject(tag, id)
{
}

ZVXGroupOrFragment::ZVXGroupOrFragment(const ZVXGroupOrFragment& other)
    : ZVXGraphicObject(other)
    , ConnectionOrder(other.ConnectionOrder)
    , SequenceType(other.SequenceType)
    , Integral(other.Integral)
{
}

ZVXGroupOrFragment::~ZVXGroupOrFragment() = default;

void ZVXGroupOrFragment::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    switch (tag) {
    case kZVXProp_ConnectionOrder:
        ZVXGetIDs(source, length, ConnectionOrder);
        break;
    case kZVXProp_SequenceType:
        SequenceType = static_cast<ZVXSeqType>(ZVXGetUnsignedValue(source, length));
        break;
    case kZVXProp_Integral: {
        // An empty value is a set flag, as for every boolean; otherwise the first byte counts.
        bool integral = true;
        if (length != 0) {
            std::uint8_t byte;
            source.GetBytes(&byte, 1);
            integral = byte != 0;
        }
        Integral = integral;
        break;
    }
    default:
        ZVXGraphicObject::StoreAttribute(source, tag, length);
    }
}

void ZVXGroupOrFragment::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXGraphicObject::WriteAttributesTo(sink);
    if (!ConnectionOrder.empty())
        ZVXPutIDsAttribute(sink, kZVXProp_ConnectionOrder, ConnectionOrder);
    if (SequenceType != kZVXSeqType_Unknown)
        ZVXPutUnsignedAttribute(sink, kZVXProp_SequenceType, SequenceType, 1);
    if (Integral)
        ZVXPutSizedInteger(sink, kZVXProp_Integral, 1, 1);
}

void ZVXGroupOrFragment::FinishReading()
{
    ZVXGraphicObject::FinishReading();
    ZVXBond::ConnectBonds(*this);
}

void ZVXGroupOrFragment::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXGraphicObject::XMLWriteAttributes(sink);
    if (!ConnectionOrder.empty())
        ZVXMLPutAttribute(sink, kZVXProp_ConnectionOrder, ConnectionOrder);
    if (SequenceType != kZVXSeqType_Unknown)
        ZVXMLPutAttribute(sink, kZVXProp_SequenceType, std::string_view(kSeqTypes.lookup(SequenceType)));
    if (Integral)
        ZVXMLPutAttribute(sink, kZVXProp_Integral, true);
}

void ZVXGroupOrFragment::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    switch (tag) {
    case kZVXProp_ConnectionOrder: {
        ConnectionOrder.clear();
        for (long long id : ZVXMLTextToIntegerList(value))
            ConnectionOrder.push_back(static_cast<std::int32_t>(std::clamp<long long>(
                id, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max())));
        break;
    }
    case kZVXProp_SequenceType:
        SequenceType = kSeqTypes.lookup(std::string_view(value));
        break;
    case kZVXProp_Integral:
        Integral = value == "yes";
        break;
    default:
        ZVXGraphicObject::XMLStoreAttribute(tag, value);
    }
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
        bond->Connects(dynamic_cast<ZVXNode*>(FindByID(bond->B)), dynamic_cast<ZVXNode*>(FindByID(bond->E)));
    }
}

ZVXFragment::~ZVXFragment() = default;

std::string ZVXFragment::XMLObjectName() const { return "fragment"; }

ZVXObject* ZVXFragment::Clone() const { return new ZVXFragment(*this); }

// ---- ZVXGroup ----

ZVXGroup::ZVXGroup(std::int32_t id)
    : ZVXGroupOrFragment(kTag, id)
{
}

ZVXGroup::ZVXGroup(const ZVXGroup& other) = default;

ZVXGroup::ZVXGroup(const ZVXFragment& fragment)
    : ZVXGroupOrFragment(fragment)
{
}

ZVXGroup::~ZVXGroup() = default;

std::string ZVXGroup::XMLObjectName() const { return "group"; }

ZVXObject* ZVXGroup::Clone() const { return new ZVXGroup(*this); }
