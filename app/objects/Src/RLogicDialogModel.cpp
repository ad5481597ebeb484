/*
 * Holds the working list of conditions behind the dialog and writes it to the page. The
 * constructor gathers the group names and the items of the lassoed texts, the editing methods
 * change only m_items, and Apply hands the list to the lassoed texts or to a new one. Entry and
 * selectedRow are the shared state between the dialog and the editing methods, and a successful
 * change resets both.
 */
#include "RLogicDialogModel.h"

#include "RLogicObject.h"

#include "Document.h"
#include "EnableVisitor.h"
#include "Page.h"
#include "UndoCommand.h"
#include "ZVAltGroup.h"
#include "ZvSelection.h"

RLogicDialogModel::RLogicDialogModel(Page* page)
    : m_page(page)
{
    if (page != nullptr) {
        for (const ZVAltGroup* group : page->AllObjects().RefreshCachedAltGroups())
            if (!group->GetText().empty())
                m_groups.push_back(group->GetText());
        // Two lassoed texts that share a condition list it once.
        for (const ZVRLogic* logic : page->LassoedOnly().RefreshCachedRLogics())
            for (const RLogicItem& item : logic->GetItems()) {
                // Items count as equal when their one-line strings match, so the comparison
                // follows what the list displays.
                const std::string row = GetRLogicString(item, false, m_items);
                bool listed = false;
                for (const RLogicItem& other : m_items)
                    listed = listed || GetRLogicString(other, false, m_items) == row;
                if (!listed)
                    m_items.push_back(item);
            }
    }
    // The empty choice goes in last, where the dialog's SelectChoice expects it, and is there even
    // without a page.
    m_groups.emplace_back();
    Reset();
}

std::vector<std::string> RLogicDialogModel::ListRows() const
{
    std::vector<std::string> rows;
    for (const RLogicItem& item : m_items)
        rows.push_back(GetRLogicString(item, false, m_items));
    return rows;
}

void RLogicDialogModel::Reset()
{
    entry = RLogicItem{"", ">0", "", false};
    selectedRow = -1;
}

bool RLogicDialogModel::CanAdd(bool groupChanged) const
{
    return HasGroups() && IsValidRLogicEntry(entry, m_items, groupChanged);
}

void RLogicDialogModel::ChooseRow(int row)
{
    // A row outside the list, such as -1 for no selection, leaves the entry untouched.
    if (row < 0 || row >= static_cast<int>(m_items.size()))
        return;
    selectedRow = row;
    entry = m_items[static_cast<std::size_t>(row)];
}

bool RLogicDialogModel::Add()
{
    if (!IsValidRLogicEntry(entry, m_items, false))
        return false;
    m_items.push_back(entry);
    Reset();
    return true;
}

bool RLogicDialogModel::Edit()
{
    if (!IsValidRLogicEntry(entry, m_items, false))
        return false;
    if (CanEdit()) {
        m_items[static_cast<std::size_t>(selectedRow)] = entry;
        Reset();
    }
    return true;
}

void RLogicDialogModel::Delete()
{
    if (!CanEdit())
        return;
    m_items.erase(m_items.begin() + selectedRow);
    Reset();
}

void RLogicDialogModel::Apply()
{
    // An empty list changes nothing on the page, so lassoed texts keep the items they had.
    if (m_items.empty() || m_page == nullptr)
        return;
    const ZVObjectSet<ZVRLogic*>& lassoed = m_page->LassoedOnly().RefreshCachedRLogics();
    if (!lassoed.empty()) {
        // Every lassoed text receives the whole merged list, not just the items it contributed. No
        // new text is made in this case.
        for (ZVRLogic* logic : lassoed) {
            logic->SetItems(m_items);
            if (auto* own = dynamic_cast<RLogicObject*>(logic))
                own->Update();
        }
        return;
    }
    Document* document = m_page->GetDocument();
    if (document != nullptr)
        document->NewObjects().clear();
    auto* logic = dynamic_cast<RLogicObject*>(m_page->MakeZVRLogic(0));
    if (logic == nullptr)
        return;
    logic->SetItems(m_items);
    logic->Update();
    if (document != nullptr) {
        // The new text goes to the middle of the page: edges at 0 and 540 give 270. This follows
        // Update, which sets the text.
        const qk::RectTemplate<double>& r = document->GetPageRect();
        logic->SetPos(ZVObject::Point((r.left + r.right) / 2, (r.top + r.bottom) / 2, 0));
    }
    logic->ModifiedBounds();
}

EnableStatus EnableIfRLogicCreatable(EnableVisitor* visitor)
{
    Document* document = visitor != nullptr ? visitor->GetDocument() : nullptr;
    if (document == nullptr || document->GetMainPage() == nullptr)
        return kDisabled;
    return document->GetMainPage()->AllObjects().RefreshCachedAltGroups().empty() ? kDisabled : kEnabled;
}
