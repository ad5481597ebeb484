/*
 * Runs the modal editor for RLogic conditions, with the dialog holding the controls and m_model
 * holding the list and the entry being edited. A hit first copies the controls into the model's
 * entry, the model then checks it and changes its list, and RebuildList and ShowEntry copy the
 * result back to the screen. Nothing reaches the page until item 1 is hit, which calls the model's
 * Apply. The menu handler at the end opens the dialog for the page of a selection.
 */
#include "RLogicDialog.h"

#include "CwAlert.h"
#include "DocumentSheet.h"
#include "Page.h"
#include "RLogicObject.h"
#include "ZvSelection.h"

#include <memory>

namespace {

constexpr CommandNumber kEditSelectedTextCommand = 480;

}  // namespace

RLogicDialog::RLogicDialog(Page* page)
    : CwModal(kRLogicDialogID)
    , m_page(page)
    , m_model(page)
{
    AssignCheck(kRestHItem, &m_restH);
    AssignText(kOccurrenceItem, &m_occurrence);
}

void RLogicDialog::OnInitDialog()
{
    // The pop-ups have to be filled before Reset, because SelectChoice picks their entries by
    // position.
    ListInit(kListItem);
    ListClear(kGroupItem);
    ListClear(kThenGroupItem);
    for (const std::string& group : m_model.GroupChoices()) {
        ListAdd(kGroupItem, group);
        ListAdd(kThenGroupItem, group);
    }
    if (!m_model.HasGroups())
        for (const int item : {kAddItem, kDeleteItem, kEditItem})
            Enable(item, false);
    RebuildList();
    Reset();
    CwModal::OnInitDialog();
}

void RLogicDialog::RebuildList()
{
    ListClear(kListItem);
    for (const std::string& row : m_model.ListRows())
        ListAdd(kListItem, row);
}

void RLogicDialog::SelectChoice(int item, const std::string& group)
{
    // The empty entry is the last one; a group not offered leaves the pop-up as it was.
    const int row = group.empty() ? ListGetCount(item) - 1 : ListFindText(item, group);
    if (row >= 0)
        ListSetSelect(item, row);
}

void RLogicDialog::Reset()
{
    m_model.Reset();
    ShowEntry();
    ListSetSelect(kListItem, -1);
    Enable(kEditItem, false);
    Enable(kDeleteItem, false);
    // Item 1 is the button that OnItemHit answers with Apply.
    Enable(1, m_model.CanApply());
    MoveFocus(kGroupItem);
}

void RLogicDialog::ShowEntry()
{
    m_restH = m_model.entry.restH ? kCheckOn : kCheckOff;
    m_occurrence = m_model.entry.occurrence;
    SetCheck(kRestHItem, m_restH);
    SetItemText(kOccurrenceItem, m_occurrence);
    SelectChoice(kGroupItem, m_model.entry.group);
    SelectChoice(kThenGroupItem, m_model.entry.ifThenGroup);
}

void RLogicDialog::ReadEntry()
{
    // GetAssigns has to run first: the next line reads m_occurrence and m_restH, which the
    // constructor bound to their controls.
    GetAssigns();
    m_model.entry = RLogicItem{GetItemText(kGroupItem), m_occurrence, GetItemText(kThenGroupItem), m_restH == kCheckOn};
    m_model.selectedRow = ListGetSelect(kListItem);
}

bool RLogicDialog::CheckInput(int item, bool alert)
{
    // Only a hit on the group pop-up asks for the test against groups already listed.
    const bool valid = IsValidRLogicEntry(m_model.entry, m_model.Items(), item == kGroupItem);
    if (!valid && alert)
        StringAlert(kStopAlert, kInvalidRLogicEntry, nullptr);
    return valid;
}

void RLogicDialog::OnItemHit(int item)
{
    // The cases below work on m_model.entry and selectedRow, so the controls are read first. The
    // test relies on the numeric order of the item constants.
    if (item >= kAddItem && item <= kListItem)
        ReadEntry();
    switch (item) {
    case kGroupItem:
    case kThenGroupItem:
        Enable(kAddItem, CheckInput(item, false));
        break;
    case kListItem:
        if (m_model.CanEdit()) {
            m_model.ChooseRow(m_model.selectedRow);
            ShowEntry();
            Enable(kEditItem, true);
            Enable(kDeleteItem, true);
        }
        break;
    case kAddItem:
        // The check raises the alert for a bad entry, and the short circuit then keeps the list
        // and the controls as they are.
        if (CheckInput(kAddItem, true) && m_model.Add()) {
            RebuildList();
            Reset();
        }
        break;
    case kEditItem:
        if (CheckInput(kEditItem, true) && m_model.CanEdit() && m_model.Edit()) {
            RebuildList();
            Reset();
        }
        break;
    case kDeleteItem:
        if (m_model.CanEdit()) {
            m_model.Delete();
            RebuildList();
            Reset();
        }
        break;
    case 1:
        m_model.Apply();
        break;
    default:
        break;
    }
    // The base class sees the hit last, so for item 1 the model has already been applied to the
    // page.
    CwModal::OnItemHit(item);
}

void RLogicDialog::OnItemChanged(int item)
{
    CwModal::OnItemChanged(item);
    if (item != kOccurrenceItem)
        return;
    ReadEntry();
    Enable(kAddItem, CheckInput(kOccurrenceItem, false));
}

void ContextRLogicMenu(const ZvSelection& selection, CommandNumber command)
{
    if (command != kRLogicQueryCommand && command != kEditSelectedTextCommand)
        return;
    Page* page = selection.GetPage();
    if (page == nullptr)
        return;
    // Editing ends before the dialog is built, since the model's constructor reads the page's
    // texts.
    page->EndEditing();
    RunDialogForDocument(std::make_unique<RLogicDialog>(page), page->GetDocument());
}

void RegisterRLogicQueryCommand()
{
    // The handler registers itself and lives as long as the program.
    new VoidCommandHandlerWhichobjCmd(kRLogicQueryCommand, "showRLogicQueryDialog", ContextRLogicMenu,
                                      EnableIfRLogicCreatable, nullptr);
}
