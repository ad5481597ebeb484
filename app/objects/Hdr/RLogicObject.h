#pragma once
// The R-group logic text: a caption that cannot be edited in place and whose text is always
// rebuilt from its rows.

#include "ZVRLogic.h"
#include "ZVTextObject.h"

#include <string>
#include <vector>

extern template class ZVTextObjectOf<ZVRLogic>;

class RLogicObject : public ZVTextObjectOf<ZVRLogic> {
public:
    explicit RLogicObject(Page* page);

    // Rebuilds the text from the rows: one line per condition, the THEN target's own condition
    // shown in the THEN line instead of a line of its own.
    void Update();
    // Also forgets the page's R-logic list entry and the document's hotkey object.
    void RemoveFromPage() override;
    bool IsRLogic() const override { return true; }
};

// The text of one row. The one-line form ends in a blank; the multi-line form puts the THEN line
// on a line of its own, with the occurrence of the row that the THEN group names in `items`.
std::string GetRLogicString(const RLogicItem& item, bool multiLine, const std::vector<RLogicItem>& items);

// The condition being entered is valid: a group, other than the IF-THEN group, an occurrence of
// digits, "-", "<", ">", "," and blanks only, and (when the group popup itself changed) a group
// that no row has yet.
bool IsValidRLogicEntry(const RLogicItem& entry, const std::vector<RLogicItem>& items, bool groupChanged);
