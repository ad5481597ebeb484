// Items bound to program variables and to the key paths of a dialog model; limits, spin stepping
// and the timer tick.
#include "CwWindow.h"

#include "PlatformGlue.h"

#include <cmath>

// ---- variables --------------------------------------------------------------------------------

void CwWindow::Assign(int first, int last, int* variable)
{
    // Only the pointer is kept, so the variable must stay alive as long as SetAssigns and
    // GetAssigns can run. The second table is keyed by the first item alone, so a later group with
    // the same first item replaces its range.
    m_radioGroups[{first, last}] = variable;
    m_radioRanges[first] = {first, last};
}

// The tables are asked in a fixed order, so an item bound to both a decimal and an integer counts
// as decimal. SetEditTextFilters picks the key filter and the validation from this number; 0 means
// no binding of these three kinds.
int CwWindow::AssignedAs(int item)
{
    if (m_decimals.count(item))
        return 3;
    if (m_integers.count(item))
        return 2;
    if (m_texts.count(item))
        return 1;
    return 0;
}

void CwWindow::SetAssigns()
{
    // The guard puts back the earlier value, not plain false, so a nested call leaves the flag set
    // until the outer one ends. It also works on an exception.
    struct Restore {
        bool& flag;
        bool previous;
        ~Restore() { flag = previous; }
    } restore{m_assigning, m_assigning};
    m_assigning = true;
    for (const auto& [item, strings] : m_listStrings) {
        // A list that already has rows is left alone, so repeated calls do not double its entries.
        if (ListGetCount(item) != 0)
            continue;
        std::vector<compat::CFStringRef> texts;
        for (const auto& text : strings)
            texts.push_back(text.get());
        // Rows go in before the integers are applied below, because ListSetSelect needs the row to
        // exist. The references in texts are borrowed from m_listStrings.
        AddDataItems(*this, item, texts);
    }
    for (const auto& [item, text] : m_texts)
        SetItemText(item, *text);
    for (const auto& [item, value] : m_integers) {
        const ItemTypeEnum kind = ItemType(item);
        if (kind == ItemTypeList || kind == ItemTypePopup)
            ListSetSelect(item, *value);
        else if (kind == ItemTypeEditText)
            SetItemInt(item, *value);
    }
    for (const auto& [item, value] : m_decimals)
        SetItemDouble(item, *value, 2);
    for (const auto& [item, mark] : m_checkMarks)
        SetCheck(item, *mark);
    for (const auto& [range, chosen] : m_radioGroups)
        SetRadio(range.first, range.second, *chosen);
    for (const auto& [item, on] : m_enableFlags)
        Enable(item, *on);
}

void CwWindow::GetAssigns()
{
    for (const auto& [item, text] : m_texts)
        *text = GetItemText(item);
    // The same kinds are handled as in SetAssigns; an integer bound to another kind of item keeps
    // its value.
    for (const auto& [item, value] : m_integers) {
        const ItemTypeEnum kind = ItemType(item);
        if (kind == ItemTypeList || kind == ItemTypePopup)
            *value = ListGetSelect(item);
        else if (kind == ItemTypeEditText)
            *value = GetItemInt(item);
    }
    for (const auto& [item, value] : m_decimals)
        *value = GetItemDouble(item);
    for (const auto& [item, mark] : m_checkMarks)
        *mark = static_cast<CheckMark>(GetCheck(item));
    for (const auto& [range, chosen] : m_radioGroups)
        *chosen = GetRadio(range.first, range.second);
    for (const auto& [item, on] : m_enableFlags)
        *on = IsEnabled(item);
}

void CwWindow::AddStringWide(int item, compat::CFStringRef text)
{
    // The table takes its own reference, since the caller goes on holding its own. The text
    // reaches the control when SetAssigns fills the empty list.
    m_listStrings[item].push_back(compat::CFRef<compat::CFStringRef>::Retain(text));
}

void CwWindow::AddStringWide(int item, const std::vector<compat::CFStringRef>& texts)
{
    for (const compat::CFStringRef text : texts)
        AddStringWide(item, text);
}

void CwWindow::AddString(int item, const std::string& text)
{
    m_listStrings[item].push_back(compat::CFRef<compat::CFStringRef>(UserStringFromString(text)));
}

void CwWindow::AddString(int item, const std::vector<std::string>& texts)
{
    for (const std::string& text : texts)
        AddString(item, text);
}

// ---- the model --------------------------------------------------------------------------------

void CwWindow::SetDialogModel(std::shared_ptr<IDialogModelBase> model,
                              const std::vector<ItemMapDefinition>& definitions)
{
    m_model = std::move(model);
    // The model is replaced even when there are no definitions; a null model makes the sync
    // methods return early.
    if (definitions.empty() || !m_model)
        return;
    for (const ItemMapDefinition& definition : definitions) {
        // Both directions are recorded: syncs that start at an item look up its path, while
        // RevertToDefault starts from paths and needs the item.
        m_itemPaths.emplace(definition.item, definition.keyPath);
        m_pathItems.emplace(definition.keyPath, definition.item);
        if (definition.kind == ItemTypeList || definition.kind == ItemTypePopup) {
            for (int row = 0, rows = m_model->GetTableRowsCount(definition.keyPath); row < rows; ++row) {
                const ZVVariant cell = m_model->GetTableCellValue(definition.keyPath, row);
                // Empty cells are left out without a gap, so three cells with an empty middle one
                // give two rows.
                if (cell.GetKind() != kZVVariantEmpty)
                    AddStringWide(definition.item, cell.AsUserString());
            }
        }
        const ZVVariant minimum = m_model->GetMinimumValueForPath(definition.keyPath);
        // The minimum decides whether the item gets limits at all; the maximum is not asked for
        // without it.
        if (minimum.GetKind() != kZVVariantEmpty)
            SetLimits(definition.item, minimum.AsDouble(),
                      m_model->GetMaximumValueForPath(definition.keyPath).AsDouble());
    }
}

std::string CwWindow::KeyPathForItemNumber(int item)
{
    const auto found = m_itemPaths.find(item);
    return found == m_itemPaths.end() ? std::string() : found->second;
}

int CwWindow::ItemNumberForKeyPath(const std::string& path)
{
    const auto found = m_pathItems.find(path);
    return found == m_pathItems.end() ? -1 : found->second;
}

void CwWindow::SyncModelToItem(const std::string& path, int item, const std::shared_ptr<IDialogModelBase>& model)
{
    if (!model)
        return;
    SetItemValue(item, model->GetValueForPath(path));
    Enable(item, model->ValueIsEnabled(path));
    Show(item, model->ValueIsVisible(path));
}

void CwWindow::SyncToModel()
{
    if (!m_model)
        return;
    // Despite the name, values go from the model to the items. Working on copies keeps the model
    // alive and the loop valid if a call below changes the members.
    const auto model = m_model;
    const auto paths = m_itemPaths;
    for (const auto& [item, path] : paths)
        SyncModelToItem(path, item, model);
}

void CwWindow::SyncItemToModel(int item)
{
    const auto model = m_model;
    if (!model)
        return;
    std::string path = KeyPathForItemNumber(item);
    if (path.empty()) {
        // A radio button without a path of its own uses that of its group. For item 7 in a group 5
        // to 8, the path of item 5 is taken and the value is read through item 5.
        const auto [first, last] = GetRadioLimits(item);
        if (first != 0 || last != 0) {
            path = KeyPathForItemNumber(first);
            item = first;
        }
    }
    if (path.empty())
        return;
    // The kind of the value now in the model decides how the item is read, so a number is not
    // stored as text.
    const ZVVariant current = model->GetValueForPath(path);
    model->SetValueForPath(GetItemValue(item, current.GetKind()), path);
    // A change of this one path reloads all mapped items, after the new value is stored.
    if (path == "selectedDisplayUnitsIndex")
        SyncToModel();
}

void CwWindow::SyncTableToModel(int item)
{
    const auto model = m_model;
    if (!model)
        return;
    const std::string path = KeyPathForItemNumber(item);
    // The rows go straight to the control here, not through m_listStrings, so the old ones must be
    // cleared first.
    ListClear(item);
    for (int row = 0, rows = model->GetTableRowsCount(path); row < rows; ++row) {
        const ZVVariant cell = model->GetTableCellValue(path, row);
        if (cell.GetKind() != kZVVariantEmpty)
            ListAddWide(item, cell.AsUserString());
    }
}

void CwWindow::SyncEnablesToModel()
{
    const auto model = m_model;
    if (!model)
        return;
    // Values are left out on purpose of this pass, so a text being typed is not rewritten.
    const auto paths = m_itemPaths;
    for (const auto& [item, path] : paths) {
        Enable(item, model->ValueIsEnabled(path));
        Show(item, model->ValueIsVisible(path));
    }
}

std::vector<std::string> CwWindow::RevertToDefault()
{
    const auto model = m_model;
    if (!model)
        return {};
    // The model resets itself first and names the paths it reset; just those are then read back
    // into items.
    const std::vector<std::string> reverted = model->RevertKnownPathsToDefaults();
    for (const std::string& path : reverted)
        SyncModelToItem(path, ItemNumberForKeyPath(path), model);
    return reverted;
}

void CwWindow::OnItemHit(int item)
{
    // The value is stored first, because the model's answers on enabling and visibility may depend
    // on it.
    SyncItemToModel(item);
    SyncEnablesToModel();
}

void CwWindow::OnItemChanged(int)
{
    // The argument is ignored; EventProc sets m_lastControlItem before it calls this.
    SyncItemToModel(m_lastControlItem);
    SyncEnablesToModel();
}

// ---- limits and checks ------------------------------------------------------------------------

void CwWindow::SetLimits(int item, double minimum, double maximum)
{
    MinMax& limits = m_limits[item];
    limits.minimum = minimum;
    limits.maximum = maximum;
}

bool CwWindow::WithinLimits(int item, double value)
{
    const auto found = m_limits.find(item);
    // Both ends are included, and an item without limits accepts any value.
    return found == m_limits.end() || !(value < found->second.minimum || value > found->second.maximum);
}

bool CwWindow::GetLimits(int item, double& minimum, double& maximum)
{
    const auto found = m_limits.find(item);
    // The outputs stay untouched on false, so callers must set them beforehand.
    if (found == m_limits.end())
        return false;
    minimum = found->second.minimum;
    maximum = found->second.maximum;
    return true;
}

int CwWindow::CheckLimits()
{
    for (const auto& [item, limits] : m_limits) {
        // An empty text is not an error here. The result is the first item found outside its
        // limits, or 0 when there is none.
        if (GetItemText(item).empty())
            continue;
        const double value = GetItemDouble(item);
        if (value < limits.minimum || value > limits.maximum)
            return item;
    }
    return 0;
}

void CwWindow::CollectIndeterminateCheckMarks()
{
    std::vector<int> items;
    GetItemIdentifiers(items);
    for (const int item : items)
        if (ItemType(item) == ItemTypeCheckBox && GetCheck(item) == kCheckMixed)
            m_mixedCheckBoxes.push_back(item);
}

void CwWindow::OnSpinControlChanged(int arrows, int delta)
{
    const int edit = FindSpinControlledItem(arrows);
    if (edit == -1 || edit == 0)
        return;
    int value = GetItemInt(edit) + delta;
    // The step stops at the limit: with a maximum of 20, a text of 15 and a delta of 10, the sum
    // 25 becomes 20.
    if (const auto found = m_limits.find(edit); found != m_limits.end()) {
        if (found->second.minimum > value)
            value = static_cast<int>(found->second.minimum);
        else if (value > found->second.maximum)
            value = static_cast<int>(found->second.maximum);
    }
    SetItemInt(edit, value);
    MoveFocus(edit);
    // All bound variables are refreshed, not just the one behind this edit text.
    GetAssigns();
}

void CwWindow::OnTimer(const LongPoint& mouse)
{
    if (!IsVisible())
        return;
    // The copy keeps the loop valid if setting a text leads to a change of m_limits.
    const auto limits = m_limits;
    for (const auto& [item, range] : limits) {
        const double value = GetItemDouble(item);
        // An empty text is spared so the user can clear a field before typing. With limits 10 to
        // 50, a typed 5 turns into 10 on the next tick.
        if (WithinLimits(item, value) || GetItemText(item).empty())
            continue;
        if (range.minimum > value)
            SetItemDouble(item, range.minimum, 2);
        if (range.maximum < value)
            SetItemDouble(item, range.maximum, 2);
    }
    if (GetPort()) {
        const CwPortBase::LongPoint local = GetPort()->GlobalToCurPoint(
            CwPortBase::ShortPoint(static_cast<short>(mouse.x), static_cast<short>(mouse.y), 0));
        // The highlight is dropped once the pointer is no longer over the highlighted item.
        if (FindItem(local, true) != GetHighlighted())
            SetHighlighted(-1);
    }
    OnIdle();
}
