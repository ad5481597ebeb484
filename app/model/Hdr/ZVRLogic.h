#pragma once
// The R-group logic text: one row of conditions per R-group, shown as its text.
// Declared here with what the drawing-object model asks of it; its own subsystem fills it in.

#include "ZVText.h"

#include <string>
#include <vector>

// One row: the R-group, its occurrence condition, the group its if-then condition names, and
// whether the rest of its sites carry hydrogen.
struct RLogicItem {
    std::string group;
    std::string occurrence;
    std::string ifThenGroup;
    bool restH = false;

    bool operator==(const RLogicItem&) const = default;
};

class ZVRLogic : public ZVText {
public:
    using ZVText::ZVText;

    bool IsRLogic() const override { return true; }
    const std::vector<RLogicItem>& GetItems() const { return m_items; }
    void SetItems(std::vector<RLogicItem> items) { m_items = std::move(items); }

    // A logic node with the counter's next id: one row child per item (each with the counter's
    // next id), then the text's own attributes.
    std::unique_ptr<ZVXObject> WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const override;
    void WriteZVX(const ZvSelection& selection, std::int32_t& nextID, ZVXGraphicObject* node) const override;
    // The common attributes, then the rows of a logic node in child order in place of the old
    // ones, and the text rebuilt from them.
    void ReadZVX(const ZVXGraphicObject* object, FontConversionTable& fonts) override;

private:
    std::vector<RLogicItem> m_items;
};
