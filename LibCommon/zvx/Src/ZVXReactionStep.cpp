#include "ZVXReactionStep.h"

#include <stdexcept>

#include "XMLDataSink.h"
#include "ZVXAttributeValues.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXIDList.h"

namespace {

struct IDListRow {
    std::uint16_t tag;
    std::vector<std::int32_t> ZVXReactionStep::*list;
    const char* badLength;
    const char* badID;
};

// In writing order.
const IDListRow kIDLists[] = {
    {kZVXProp_ReactionStepReactants, &ZVXReactionStep::ReactionStepReactants, "Bad reactants attribute",
     "Illegal obj# in reactants map"},
    {kZVXProp_ReactionStepProducts, &ZVXReactionStep::ReactionStepProducts, "Bad products attribute",
     "Illegal obj# in products map"},
    {kZVXProp_ReactionStepPlusses, &ZVXReactionStep::ReactionStepPlusses, "Bad plusses attribute",
     "Illegal obj# in plusses map"},
    {kZVXProp_ReactionStepArrows, &ZVXReactionStep::ReactionStepArrows, "Bad arrows attribute",
     "Illegal obj# in arrows map"},
    {kZVXProp_ReactionStepObjectsAboveArrow, &ZVXReactionStep::ReactionStepObjectsAboveArrow,
     "Bad objects above arrow attribute", "Illegal obj# in objects above arrow map"},
    {kZVXProp_ReactionStepObjectsBelowArrow, &ZVXReactionStep::ReactionStepObjectsBelowArrow,
     "Bad objects below arrow attribute", "Illegal obj# in objects below arrow map"},
};

struct PairListRow {
    std::uint16_t tag;
    std::vector<ZVXIDPair> ZVXReactionStep::*list;
};

const PairListRow kPairLists[] = {
    {kZVXProp_ReactionStepAtomMap, &ZVXReactionStep::ReactionStepAtomMap},
    {kZVXProp_ReactionStepAtomMapManual, &ZVXReactionStep::ReactionStepAtomMapManual},
    {kZVXProp_ReactionStepAtomMapAuto, &ZVXReactionStep::ReactionStepAtomMapAuto},
};

const IDListRow* FindIDList(std::uint16_t tag)
{
    for (const IDListRow& row : kIDLists)
        if (row.tag == tag)
            return &row;
    return nullptr;
}

const PairListRow* FindPairList(std::uint16_t tag)
{
    for (const PairListRow& row : kPairLists)
        if (row.tag == tag)
            return &row;
    return nullptr;
}

std::int32_t ReadID(ZVXDataSource& source) { return static_cast<std::int32_t>(source.GetUINT32()); }

}  // namespace

ZVXReactionScheme::ZVXReactionScheme(std::int32_t id)
    : ZVXObject(kZVXObj_ReactionScheme, id)
{
}

std::string ZVXReactionScheme::XMLObjectName() const { return "scheme"; }

std::unique_ptr<ZVXObject> ZVXReactionScheme::Clone() const { return std::make_unique<ZVXReactionScheme>(*this); }

std::uint16_t ZVXReactionScheme::GetTag() const { return kZVXObj_ReactionScheme; }

ZVXReactionStep::ZVXReactionStep(std::int32_t id)
    : ZVXObject(kZVXObj_ReactionStep, id)
{
}

void ZVXReactionStep::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    if (const IDListRow* row = FindIDList(tag)) {
        if (length % 4 != 0)
            throw std::runtime_error(row->badLength);
        std::vector<std::int32_t>& list = this->*row->list;
        list.clear();
        for (std::uint32_t i = 0; i < length / 4; ++i) {
            const std::int32_t id = ReadID(source);
            if (id < 0)
                throw std::runtime_error(row->badID);
            list.push_back(id);
        }
        return;
    }
    if (const PairListRow* row = FindPairList(tag)) {
        if (length % 8 != 0)
            throw std::runtime_error("Bad atom-atom map attribute");
        std::vector<ZVXIDPair>& list = this->*row->list;
        list.clear();
        for (std::uint32_t i = 0; i < length / 8; ++i) {
            const std::int32_t first = ReadID(source);
            const std::int32_t second = ReadID(source);
            if (first < 0 || second < 0)
                throw std::runtime_error("Illegal obj# in atom-atom map");
            list.emplace_back(first, second);
        }
        return;
    }
    ZVXObject::StoreAttribute(source, tag, length);
}

void ZVXReactionStep::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXObject::WriteAttributesTo(sink);
    for (const IDListRow& row : kIDLists)
        if (!(this->*row.list).empty())
            ZVXPutIDsAttribute(sink, row.tag, this->*row.list);
    for (const PairListRow& row : kPairLists)
        if (!(this->*row.list).empty())
            ZVXPutIDPairList(sink, row.tag, this->*row.list);
}

std::string ZVXReactionStep::XMLObjectName() const { return "step"; }

void ZVXReactionStep::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXObject::XMLWriteAttributes(sink);
    for (const IDListRow& row : kIDLists)
        if (!(this->*row.list).empty())
            ZVXMLPutAttribute(sink, row.tag, this->*row.list);
    for (const PairListRow& row : kPairLists)
        if (!(this->*row.list).empty())
            ZVXMLPutIDPairList(sink, row.tag, this->*row.list);
}

std::unique_ptr<ZVXObject> ZVXReactionStep::Clone() const { return std::make_unique<ZVXReactionStep>(*this); }

std::uint16_t ZVXReactionStep::GetTag() const { return kZVXObj_ReactionStep; }

void ZVXReactionStep::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    if (const IDListRow* row = FindIDList(tag))
        this->*row->list = ZVXMLTextToIDList(value);
    else if (const PairListRow* row = FindPairList(tag))
        this->*row->list = ZVXMLTextToIDPairs(value);
    else
        ZVXObject::XMLStoreAttribute(tag, value);
}
