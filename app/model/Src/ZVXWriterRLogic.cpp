// R-group logic in the exchange tree: its rows as children of its text node, and back.

#include "ZVRLogic.h"

#include "ZVXWriter.h"
#include "ZVXWriterSupport.h"
#include "ZvQueryService.h"
#include "ZvServices.h"

#include "ZVXRLogic.h"

// The node takes its id before the overload below numbers the rows and title, so its id is lower
// than any of theirs.
std::unique_ptr<ZVXObject> ZVRLogic::WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const
{
    auto node = std::make_unique<ZVXRLogic>(++nextID);
    WriteZVX(selection, nextID, node.get());
    return node;
}

void ZVRLogic::WriteZVX(const ZvSelection& selection, std::int32_t& nextID, ZVXGraphicObject* node) const
{
    // A node of another type is left untouched and uses up no id.
    auto* logic = dynamic_cast<ZVXRLogic*>(node);
    if (logic == nullptr)
        return;
    for (const RLogicItem& item : m_items) {
        auto row = std::make_unique<ZVXRLogicItem>(++nextID);
        row->RLogicGroup = item.group;
        row->RLogicOccurrence = item.occurrence;
        row->RLogicIfThenGroup = item.ifThenGroup;
        row->RLogicRestH = item.restH;
        logic->AddChild(std::move(row));
    }
    // The title comes after the rows, so ids it takes follow the rows' ids.
    WriteZVXTitle(selection, nextID, *this, *logic);
}

void ZVRLogic::ReadZVX(const ZVXGraphicObject* object, FontConversionTable& fonts)
{
    // The text part is read even when the object holds no logic; m_items then stays as it was.
    ZVText::ReadZVX(object, fonts);
    const auto* logic = dynamic_cast<const ZVXRLogic*>(object);
    if (logic == nullptr)
        return;
    std::vector<RLogicItem> items;
    for (const auto& [tag, child] : logic->ContainedObjects(kZVXObj_RLogicItem)) {
        const auto* row = dynamic_cast<const ZVXRLogicItem*>(child);
        if (row == nullptr)
            continue;
        items.push_back({row->RLogicGroup, row->RLogicOccurrence, row->RLogicIfThenGroup, row->RLogicRestH});
    }
    // The collected rows replace the old ones as a whole, so a logic node without rows empties the
    // list. UpdateRLogic comes last because it is handed this object with its new rows.
    m_items = std::move(items);
    ZvServices::Queries()->UpdateRLogic(*this);
}
