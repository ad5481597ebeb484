#pragma once
// What the R-logic query dialog edits: a working list of conditions, taken from the lassoed
// R-logic texts, and the condition being entered. The R-logic texts change only when the list is
// applied.

#include "CommandStash.h"
#include "ZVRLogic.h"

#include <string>
#include <vector>

class EnableVisitor;
class Page;

class RLogicDialogModel {
public:
    explicit RLogicDialogModel(Page* page);

    // The non-empty titles of the page's alternative groups, then one empty entry: the choices
    // of both group popups.
    const std::vector<std::string>& GroupChoices() const { return m_groups; }
    const std::vector<RLogicItem>& Items() const { return m_items; }
    // The one-line text of every condition, in order.
    std::vector<std::string> ListRows() const;

    // The entry fields: R group, occurrence, IF-THEN group, rest-H.
    RLogicItem entry;
    // The selected list row, -1 for none.
    int selectedRow = -1;

    // Back to an empty entry: rest-H off, occurrence ">0", no row.
    void Reset();
    // Whether Add may be pressed after the group popup (true) or another field changed.
    bool CanAdd(bool groupChanged) const;
    bool CanEdit() const { return selectedRow >= 0 && selectedRow < static_cast<int>(m_items.size()); }
    bool CanApply() const { return !m_items.empty(); }
    // The page has no alternative group: Add, Edit and Delete stay disabled.
    bool HasGroups() const { return m_groups.size() > 1; }
    // Shows the chosen row in the entry fields.
    void ChooseRow(int row);
    // False (and nothing changes) when the entry is invalid: the dialog then alerts.
    bool Add();
    bool Edit();
    void Delete();
    // The list to every lassoed R-logic text, else to a new one at the centre of the page
    // rectangle; nothing for an empty list.
    void Apply();

private:
    Page* m_page;
    std::vector<std::string> m_groups;
    std::vector<RLogicItem> m_items;
};

// The alert the dialog shows for an invalid entry.
inline constexpr const char* kInvalidRLogicEntry = "Invalid syntax for R-Logic creation.";

// Enabled while the document's current page holds an alternative group.
EnableStatus EnableIfRLogicCreatable(EnableVisitor* visitor);
