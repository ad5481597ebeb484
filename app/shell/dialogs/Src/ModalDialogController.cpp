/*
 * Connects the items of a dialog window to paths in a data model through a table of bindings. A
 * hit on a check box, radio group or pop-up writes to the model at once, while text stays in its
 * field until EndEditing reads it, which Apply and Commit do before they validate. In the other
 * direction ValueChangedForKey and RevalidateBindings read the model and show the items again.
 * While a value is being shown m_showing is set, so that the resulting hit is not taken for the
 * user's. Exit items end in Commit or Close, which leave their result in m_endCode.
 */
#include "ModalDialogController.h"

#include "CommandDispatch.h"
#include "CommandStash.h"
#include "Cursors.h"
#include "PlatformGlue.h"
#include "PlatformHooks.h"
#include "PreferenceModel.h"

#include "compatAlerts.h"

#include <cmath>
#include <cstdlib>

namespace {

// This path is answered by the controller itself and does not reach the model.
constexpr const char* kSelectedTab = "selectedTab";
// A colour path with this ending yields a swatch instead of the plain colour.
constexpr const char* kImageSuffix = ".asImage";

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// "document.minValue" gives "document"; a path without a dot is returned whole.
std::string FirstComponent(const std::string& path)
{
    const std::size_t dot = path.find('.');
    return dot == std::string::npos ? path : path.substr(0, dot);
}

// Whether a change announced under `key` reaches the binding's path.
bool KeyCovers(const std::string& key, const std::string& path)
{
    // The added dot makes the match stop at a whole component: "document" covers "document.unit"
    // but not "documents.unit".
    return !path.empty() && (path == key || path.rfind(key + ".", 0) == 0);
}

}  // namespace

ModalDialogController::ModalDialogController(short resourceId, std::vector<ItemBinding> bindings)
    : CwModal(resourceId)
    , m_bindings(std::move(bindings))
{
    // A radio group is one binding spanning item to lastItem, and its choice is kept under the
    // group's first item.
    for (const ItemBinding& binding : m_bindings)
        if (binding.kind == ItemBindingKind::Radio && binding.lastItem >= binding.item)
            Assign(binding.item, binding.lastItem, &m_radioChoices[binding.item]);
}

// The formatters are shared and may outlive the controller, so their plain pointers to the model
// are cleared here.
ModalDialogController::~ModalDialogController() { SetupTextEditFields(nullptr); }

bool ModalDialogController::IsPlugin() { return IsPluginVersion(); }

DialogModelBase& ModalDialogController::GetDataModel()
{
    // A dialog that was given no model edits the preferences, with auto-commit on. The model is
    // made on first use, so a window that sets its own should do so before anything asks for one.
    if (!m_model) {
        auto model = std::make_shared<PreferenceModel>();
        model->SetAutoCommit(true);
        m_model = model;
        CwWindow::SetDialogModel(m_model, {});
    }
    return *m_model;
}

void ModalDialogController::SetDataModel(std::shared_ptr<DialogModelBase> model)
{
    Cursor_ArrowCursor();
    if (model == m_model)
        return;
    m_model = std::move(model);
    CwWindow::SetDialogModel(m_model, {});
    // The length formatters hold a plain pointer to the model. They must be moved to the new one
    // here, since the old model may have been freed by the assignment above.
    SetupTextEditFields(m_model.get());
}

const ItemBinding* ModalDialogController::BindingForItem(int item) const
{
    for (const ItemBinding& binding : m_bindings) {
        if (binding.item == item)
            return &binding;
        // The later buttons of a radio group have no binding of their own: for a group from 5 to
        // 6, item 6 finds the binding of item 5.
        if (binding.kind == ItemBindingKind::Radio && item > binding.item && item <= binding.lastItem)
            return &binding;
    }
    return nullptr;
}

// ---- the binding bridge -----------------------------------------------------------------------

ControlValue ModalDialogController::ValueForKeyPath(const std::string& keyPath)
{
    if (keyPath == kSelectedTab)
        return SelectedTab();
    std::string path = keyPath;
    const bool image = EndsWith(path, kImageSuffix);
    // The model knows the colour only under the path without the suffix.
    if (image)
        path.erase(path.size() - std::char_traits<char>::length(kImageSuffix));
    DialogModelBase& model = GetDataModel();
    if (path.empty())
        return {};
    model.AddPath(path);
    const ZVVariant value = model.GetValueForPath(path);
    switch (value.GetKind()) {
    case kZVVariantBool:
        return ControlNumber::Bool(value.AsBool());
    case kZVVariantInt:
        return ControlNumber::Integer(value.AsInt());
    case kZVVariantDouble:
        return ControlNumber::Real(value.AsDouble());
    case kZVVariantText:
    case kZVVariantPlatformString:
        return value.AsString();
    case kZVVariantColor:
        if (image)
            return ControlSwatch{value.GetColor(), 24};
        return value.GetColor();
    case kZVVariantTristate:
        // Not set shows as the mixed state; "no" shows unchecked rather than checked.
        if (value.AsTristate() == kTristateNotSet)
            return ControlNumber::Integer(-1);
        return ControlNumber::Integer(value.AsTristate() == kTristateNo ? 0 : 1);
    // An empty value becomes nil, which shows as empty text, an unchecked box, or no choice in a
    // radio group or pop-up.
    case kZVVariantEmpty:
    default:
        return {};
    }
}

void ModalDialogController::SetValueForKeyPath(const ControlValue& given, const std::string& path)
{
    // Nil is stored as empty text, which the conversions below turn into false or 0 for a boolean
    // or number path.
    const ControlValue value = IsNil(given) ? ControlValue(std::string()) : given;
    if (path == kSelectedTab) {
        if (const auto* set = std::get_if<ControlIndexSet>(&value))
            SetSelectedTab(*set);
        return;
    }
    if (path.empty())
        return;
    DialogModelBase& model = GetDataModel();
    // The kind of value the path holds now decides how the new one is converted, so an edit does
    // not change an integer path into a text path.
    const ZVVariantDataType kind = model.GetValueForPath(path).GetKind();
    std::optional<ZVVariant> converted;
    bool mixed = false;
    if (const auto* number = std::get_if<ControlNumber>(&value)) {
        switch (kind) {
        case kZVVariantBool:
        case kZVVariantTristate:
            // A check box in its mixed state stores true and shows the stored value again.
            mixed = number->IntValue() == -1;
            converted = ZVVariant(number->BoolValue());
            break;
        case kZVVariantInt:
            converted = ZVVariant(static_cast<std::int32_t>(number->IntValue()));
            break;
        case kZVVariantDouble:
            converted = ZVVariant(number->DoubleValue());
            break;
        case kZVVariantText:
            converted = ZVVariant(number->StringValue());
            break;
        case kZVVariantPlatformString:
            converted =
                ZVVariant(compat::CFRef<compat::CFStringRef>(UserStringFromString(number->StringValue())).get());
            break;
        // A number has no meaning as a colour; nothing is converted and the stored colour stays.
        case kZVVariantColor:
            break;
        // For a path with no kind to follow, a whole number is stored as an integer and others as
        // a double: 12.0 becomes 12, 2.5 stays 2.5.
        default: {
            const double x = number->DoubleValue();
            if (std::isnan(x) || x != static_cast<double>(number->IntValue()))
                converted = ZVVariant(x);
            else
                converted = ZVVariant(static_cast<std::int32_t>(number->IntValue()));
            break;
        }
        }
    } else if (const auto* text = std::get_if<std::string>(&value)) {
        switch (kind) {
        case kZVVariantBool:
        case kZVVariantTristate:
            // The comparison is exact, so "yes" and "1" count as false.
            converted = ZVVariant(*text == "true" || *text == "YES");
            break;
        case kZVVariantInt:
            // Reads the leading digits and ignores the rest: "12 pt" gives 12, and text without a
            // number gives 0.
            converted = ZVVariant(static_cast<std::int32_t>(std::atoi(text->c_str())));
            break;
        case kZVVariantDouble:
            converted = ZVVariant(std::atof(text->c_str()));
            break;
        case kZVVariantText:
            converted = ZVVariant(*text);
            break;
        case kZVVariantColor:
            break;
        case kZVVariantPlatformString:
        default:
            converted = ZVVariant(compat::CFRef<compat::CFStringRef>(UserStringFromString(*text)).get());
            break;
        }
    } else if (const auto* colour = std::get_if<ZVColor>(&value)) {
        converted = ZVVariant(*colour);
    }
    // A value with no conversion, such as an index set, leaves the model untouched.
    if (converted)
        model.SetValueForPath(*converted, path);
    // The box still shows the mixed mark although true was written, so it is read back now and the
    // other items follow at the next refresh.
    if (mixed) {
        ValueChangedForKey(path);
        ScheduleRevalidation();
    }
    // Other items may depend on a chosen index. The refresh is put off rather than run here, in
    // the middle of handling a hit.
    if (kind == kZVVariantInt && EndsWith(path, ".index"))
        ScheduleRevalidation();
    if (path == "prefs.prefUnit" || path == "selectedDisplayUnitsIndex") {
        // Every length is shown again in the new unit; a pending edit ends first.
        EndEditing();
        ScheduleRevalidation();
    }
}

std::vector<std::string> ModalDialogController::ListForKey(const std::string&) { return {}; }

// ---- tabs -------------------------------------------------------------------------------------

namespace {

const ItemBinding* TabRow(const std::vector<ItemBinding>& bindings)
{
    for (const ItemBinding& binding : bindings)
        if (binding.kind == ItemBindingKind::Tabs)
            return &binding;
    return nullptr;
}

}  // namespace

ControlIndexSet ModalDialogController::SelectedTab()
{
    const ItemBinding* row = TabRow(m_bindings);
    // The result holds one index in all cases, 0 when there is no tab row or no selection, so
    // callers may take the front without a test.
    if (!row || !GetItemControlRef(row->item))
        return ControlIndexSet{{0}};
    const int selected = ListGetSelect(row->item);
    return ControlIndexSet{{static_cast<std::size_t>(selected < 0 ? 0 : selected)}};
}

void ModalDialogController::SetSelectedTab(const ControlIndexSet& tab)
{
    const ItemBinding* row = TabRow(m_bindings);
    if (!row || tab.indexes.empty())
        return;
    // A tab row has a single selection, so further indexes in the set are ignored.
    const int index = static_cast<int>(tab.indexes.front());
    if (index >= TabCount())
        return;
    ListSetSelect(row->item, index);
    ShowTab(index);
}

int ModalDialogController::TabCount()
{
    const ItemBinding* row = TabRow(m_bindings);
    return row ? ListGetCount(row->item) : 0;
}

void ModalDialogController::RemoveTabAtIndex(int index)
{
    const ItemBinding* row = TabRow(m_bindings);
    if (!row || index < 0 || index >= TabCount())
        return;
    // The row must lose its tab before the bindings are renumbered and ShowTab runs, because the
    // selection read at the end counts in the new numbering.
    ListRemove(row->item, index);
    // Items of later tabs move down one tab; those of the removed one are never shown.
    for (ItemBinding& binding : m_bindings) {
        // Removing tab 1 of four turns 2 into 1 and 3 into 2, and items of tab 1 get -2. They
        // cannot get -1, which marks items that belong to no tab and stay visible.
        if (binding.tab == index)
            binding.tab = -2;
        else if (binding.tab > index)
            --binding.tab;
    }
    ShowTab(SelectedTab().indexes.front());
}

void ModalDialogController::ShowTab(int tab)
{
    if (!TabRow(m_bindings))
        return;
    for (const ItemBinding& binding : m_bindings) {
        // Items outside the tabs keep the visibility they have.
        if (binding.tab == -1)
            continue;
        const bool on = binding.tab == tab;
        // A radio group is shown or hidden as a whole, though just its first item is in the table.
        const int last = binding.kind == ItemBindingKind::Radio ? binding.lastItem : binding.item;
        for (int item = binding.item; item <= last; ++item)
            CwWindow::Show(item, on);
    }
    SetupTextEditFields(m_model.get());
    // Called last, so an override finds the items of the new tab already shown.
    TabDidChange(tab);
}

// ---- showing values ---------------------------------------------------------------------------

namespace {

std::string TextOf(const ControlValue& value, const NumberFormatter* formatter)
{
    if (const auto* number = std::get_if<ControlNumber>(&value)) {
        // A length is in internal units and needs its formatter for the unit text; for other
        // numbers the formatter plays no part in showing.
        if (const auto* lengths = dynamic_cast<const DisplayUnitsFormatter*>(formatter))
            return lengths->StringForObjectValue(number->DoubleValue());
        if (number->integral)
            return number->StringValue();
        char buffer[40];
        // "%g" keeps six significant digits and drops trailing zeros: 2.50 shows as "2.5" and
        // 1234567.0 as "1.23457e+06".
        std::snprintf(buffer, sizeof buffer, "%g", number->DoubleValue());
        return buffer;
    }
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    return {};
}

}  // namespace

void ModalDialogController::ShowItemValue(const ItemBinding& binding)
{
    // A binding may name an item the window does not have, or one not created yet.
    if (!GetItemControlRef(binding.item))
        return;
    // Setting a control can report a hit like a click does; OnItemHit ignores hits while this is
    // set. The guard below clears it on each way out, exceptions included.
    m_showing = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_showing};
    switch (binding.kind) {
    case ItemBindingKind::Check: {
        const ControlValue value = ValueForKeyPath(binding.keyPath);
        const auto* number = std::get_if<ControlNumber>(&value);
        const int n = number ? number->IntValue() : 0;
        // -1 is the mixed state, as ValueForKeyPath returns it for a tristate that is not set.
        SetCheck(binding.item, n == -1 ? kCheckMixed : (n != 0 ? kCheckOn : kCheckOff));
        break;
    }
    case ItemBindingKind::Radio: {
        const ControlValue value = ValueForKeyPath(binding.keyPath);
        const auto* number = std::get_if<ControlNumber>(&value);
        // The value counts from the group's first item: 1 in a group starting at item 5 selects
        // item 6. Without a number no button is selected.
        SetRadio(binding.item, binding.lastItem, number ? binding.item + number->IntValue() : -1);
        break;
    }
    case ItemBindingKind::Popup: {
        // The rows are filled once, while the list is empty; later refreshes change only the
        // selection.
        if (!binding.rowsKey.empty() && ListGetCount(binding.item) == 0)
            for (const std::string& row : ListForKey(binding.rowsKey))
                ListAdd(binding.item, row);
        const ControlValue value = ValueForKeyPath(binding.keyPath);
        const auto* number = std::get_if<ControlNumber>(&value);
        ListSetSelect(binding.item, number ? number->IntValue() : -1);
        break;
    }
    case ItemBindingKind::Text:
    case ItemBindingKind::Label:
        // The shown text is remembered because EndEditing recognises an edit by comparing the
        // field with it.
        m_shownTexts[binding.item] = TextOf(ValueForKeyPath(binding.keyPath), binding.formatter.get());
        SetItemText(binding.item, m_shownTexts[binding.item]);
        break;
    case ItemBindingKind::Table: {
        // Tables are rebuilt from the model on each refresh, unlike pop-up rows.
        ListClear(binding.item);
        DialogModelBase& model = GetDataModel();
        for (int row = 0, rows = model.GetTableRowsCount(binding.keyPath); row < rows; ++row)
            ListAdd(binding.item, model.GetTableCellValue(binding.keyPath, row).AsString());
        break;
    }
    case ItemBindingKind::Tabs:
    case ItemBindingKind::Button:
    case ItemBindingKind::Static:
        break;
    }
    if (!binding.enabledPath.empty()) {
        // Runs for all kinds of item, so a button can follow a path too. A path without a number
        // disables the item.
        const ControlValue on = ValueForKeyPath(binding.enabledPath);
        const auto* number = std::get_if<ControlNumber>(&on);
        Enable(binding.item, number && number->BoolValue());
    }
}

ControlValue ModalDialogController::ItemControlValue(const ItemBinding& binding)
{
    switch (binding.kind) {
    case ItemBindingKind::Check: {
        const int mark = GetCheck(binding.item);
        return ControlNumber::Integer(mark == kCheckMixed ? -1 : (mark != 0 ? 1 : 0));
    }
    case ItemBindingKind::Radio: {
        const int chosen = GetRadio(binding.item, binding.lastItem);
        // The reverse of ShowItemValue: item 6 chosen in a group from 5 gives 1, and no choice
        // gives -1.
        return ControlNumber::Integer(chosen < 0 ? -1 : chosen - binding.item);
    }
    case ItemBindingKind::Popup:
        return ControlNumber::Integer(ListGetSelect(binding.item));
    case ItemBindingKind::Text:
        return GetItemText(binding.item);
    default:
        return {};
    }
}

void ModalDialogController::WriteItem(const ItemBinding& binding)
{
    // Choices go to the model at once. A text field is just cleaned here, since a half-typed
    // number should not be stored.
    switch (binding.kind) {
    case ItemBindingKind::Check:
    case ItemBindingKind::Radio:
    case ItemBindingKind::Popup:
        SetValueForKeyPath(ItemControlValue(binding), binding.keyPath);
        break;
    case ItemBindingKind::Text: {
        // Every keystroke is checked by the formatter, which hands back the cleaned text.
        if (binding.formatter) {
            std::string cleaned;
            if (!binding.formatter->IsPartialStringValid(GetItemText(binding.item), &cleaned)) {
                // Replacing the text must not count as another keystroke. m_shownTexts is left as
                // it was, so the cleaned text still differs from the shown one and is picked up as
                // an edit.
                m_showing = true;
                SetItemText(binding.item, cleaned);
                m_showing = false;
            }
        }
        break;
    }
    case ItemBindingKind::Tabs:
        ShowTab(ListGetSelect(binding.item));
        break;
    default:
        break;
    }
}

void ModalDialogController::ValueChangedForKey(const std::string& key)
{
    // An item is also shown again when the path that enables it changes, even if its value did
    // not.
    for (const ItemBinding& binding : m_bindings)
        if (KeyCovers(key, binding.keyPath) || KeyCovers(key, binding.enabledPath))
            ShowItemValue(binding);
}

void ModalDialogController::RevalidateBindings()
{
    // Cleared first, so a refresh asked for during this pass stays scheduled for the next one.
    m_revalidationScheduled = false;
    std::set<std::string> keys;
    // Paths are cut to their first component and collected in a set, so many paths under
    // "document" cause one pass over the bindings for that key. Paths starting with a dot have no
    // such component and are left out.
    for (const std::string& path : GetDataModel().GetKnownPaths())
        if (!path.empty() && path[0] != '.')
            keys.insert(FirstComponent(path));
    for (const std::string& key : keys)
        ValueChangedForKey(key);
    SetupTextEditFields(m_model.get());
}

void ModalDialogController::RunScheduledRevalidation()
{
    if (m_revalidationScheduled)
        RevalidateBindings();
}

void ModalDialogController::SetupTextEditFields(DialogModelBase* model)
{
    for (const ItemBinding& binding : m_bindings) {
        auto* lengths = dynamic_cast<DisplayUnitsFormatter*>(binding.formatter.get());
        if (!lengths)
            continue;
        // Null detaches the formatter, which then takes its unit from the preference.
        lengths->SetDataModel(model);
        // With no model there is nothing to redraw, which is the case when the destructor calls
        // this.
        if (model && GetItemControlRef(binding.item))
            DrawItem(binding.item);
    }
}

// ---- the run ----------------------------------------------------------------------------------

short ModalDialogController::DisplayModalDialogForDocument(std::unique_ptr<ModalDialogController> controller,
                                                           Document* document)
{
    // A plug-in has no document window of its own to carry a sheet, so the dialog runs by itself.
    if (IsPlugin())
        document = nullptr;
    if (document != nullptr && GetDocumentWindow(document) != nullptr) {
        // The sheet deletes its controller (and with it the model) when an exit item ends it.
        if (controller->DoModal(document) == 0)
            controller.release();
        // For a sheet this is not the user's answer, which comes later; callers cannot tell OK
        // from Cancel by it.
        return 0;
    }
    controller->DoModal(nullptr);
    // 1 after a successful Commit, 0 after Close, and -1 if the dialog ended through neither.
    return static_cast<short>(controller->GetEndCode());
}

void ModalDialogController::OnInitDialog()
{
    CwModal::OnInitDialog();
    m_endCode = -1;
    // Must come before the values are shown, because the length formatters take the display unit
    // from the model.
    SetupTextEditFields(&GetDataModel());
    for (const ItemBinding& binding : m_bindings)
        ShowItemValue(binding);
    // Comes last, so items of the other tabs are hidden after their values have been set.
    ShowTab(SelectedTab().indexes.front());
}

void ModalDialogController::OnItemHit(int item)
{
    // Hits caused by the controller's own updates would write the shown value back to the model.
    if (m_showing)
        return;
    if (const ItemBinding* binding = BindingForItem(item))
        WriteItem(*binding);
}

bool ModalDialogController::CheckItemForExit(int item)
{
    // True ends the dialog. Items 1 and 2 act as OK and Cancel when they have no binding; a button
    // binding on them replaces that with its own action.
    const ItemBinding* binding = BindingForItem(item);
    ButtonAction action = ButtonAction::None;
    if (binding && binding->kind == ItemBindingKind::Button)
        action = binding->action;
    else if (!binding && item == 1)
        action = ButtonAction::Commit;
    else if (!binding && item == 2)
        action = ButtonAction::Close;
    switch (action) {
    case ButtonAction::Commit:
        // An edit that cannot be read or a failed check keeps the dialog open.
        if (!Commit())
            return false;
        // The window is going away, so a refresh still waiting is dropped.
        m_revalidationScheduled = false;
        return true;
    case ButtonAction::Close:
        Close();
        m_revalidationScheduled = false;
        return true;
    case ButtonAction::Apply:
        // The dialog stays open whether or not applying succeeded.
        Apply();
        return false;
    case ButtonAction::UseDefaults:
        UseDefaults();
        return false;
    case ButtonAction::Command:
        TryToPerform(binding->command);
        return false;
    case ButtonAction::None:
        // Buttons without a fixed action are left to the subclass, and clicks on other kinds of
        // item do nothing here.
        if (binding && binding->kind == ItemBindingKind::Button)
            ButtonHit(*binding);
        return false;
    }
    return false;
}

void ModalDialogController::ButtonHit(const ItemBinding&) { }

compat::OSStatus ModalDialogController::EventProc(compat::EventHandlerCallRef callRef, compat::Event& event)
{
    // A refresh scheduled by the last change runs before the next event is handled.
    RunScheduledRevalidation();
    return CwModal::EventProc(callRef, event);
}

void ModalDialogController::OnTimer(const LongPoint& mouse)
{
    // The second place that runs a waiting refresh, so that it also happens while no event
    // arrives.
    RunScheduledRevalidation();
    CwModal::OnTimer(mouse);
}

// ---- the buttons ------------------------------------------------------------------------------

bool ModalDialogController::EndEditing()
{
    // A field whose text differs from what it was last shown holds an edit.
    for (const ItemBinding& field : m_bindings) {
        // Fields on hidden tabs are read too, since what counts is that the control exists.
        if (field.kind != ItemBindingKind::Text || !GetItemControlRef(field.item))
            continue;
        const int item = field.item;
        const ItemBinding* binding = &field;
        const std::string text = GetItemText(item);
        // Text typed and then changed back is no edit, which keeps a rounded display from
        // overwriting the exact stored value.
        if (const auto shown = m_shownTexts.find(item); shown != m_shownTexts.end() && shown->second == text)
            continue;
        ControlValue value = text;
        if (const auto* lengths = dynamic_cast<const DisplayUnitsFormatter*>(binding->formatter.get())) {
            double length = 0;
            std::string error;
            // The first unreadable length stops the pass, with the focus back in its field. Edits
            // of fields earlier in the table have already been written by then.
            if (!lengths->GetObjectValue(text, &length, &error)) {
                if (!error.empty())
                    ShowAlertWithString(error);
                MoveFocus(item);
                return false;
            }
            value = ControlNumber::Real(length);
        } else if (binding->formatter) {
            char* end = nullptr;
            const double x = std::strtod(text.c_str(), &end);
            // If strtod read nothing the value is nil, which SetValueForKeyPath stores as empty
            // text or 0. Trailing text is ignored, so "12x" gives 12.
            value = (end == text.c_str()) ? ControlValue() : ControlValue(ControlNumber::Real(x));
        }
        // Recorded before the write, because storing a new display unit calls EndEditing again,
        // and that inner call must not find this field still edited.
        m_shownTexts[item] = text;
        SetValueForKeyPath(value, binding->keyPath);
    }
    return true;
}

bool ModalDialogController::Validate(bool)
{
    // The argument, true for OK and false for Apply, matters only to overrides.
    const ValidationRecord record = GetDataModel().ValidateDialog();
    if (record.HasErrors()) {
        ShowAlertWithString(CFStringToStdString(record.GetErrorMessage()));
        return false;
    }
    return true;
}

void ModalDialogController::ShowAlertWithString(const std::string& text)
{
    compat::DialogRef alert = nullptr;
    compat::AlertStdCFStringAlertParamRec params;
    params.defaultText = compat::kAlertDefaultOKText;
    if (compat::CreateStandardAlert(compat::kAlertCautionAlert, text, "", &params, &alert) != compat::noErr)
        return;
    std::int16_t hit = 0;
    compat::RunStandardAlert(alert, &hit);
}

bool ModalDialogController::Apply()
{
    // The order counts: edits must reach the model before it is validated, and the model commits
    // only after passing.
    if (!EndEditing())
        return false;
    if (!Validate(false))
        return false;
    GetDataModel().Commit();
    return true;
}

bool ModalDialogController::Commit()
{
    if (!EndEditing())
        return false;
    // Apply below validates once more, with false. An override therefore runs twice for one OK,
    // and one that asks the user something has to remember the answer.
    if (!Validate(true))
        return false;
    Apply();
    // DisplayModalDialogForDocument returns this code when the dialog does not run as a sheet.
    m_endCode = 1;
    return true;
}

// Text still in the fields is not read and the model is not committed; values that an
// auto-committing model already took are not undone.
void ModalDialogController::Close() { m_endCode = 0; }

void ModalDialogController::UseDefaults()
{
    std::set<std::string> keys;
    // The reverted paths are gathered by root, so items sharing a root are refreshed together; a
    // path without a root stands for itself.
    for (const std::string& path : GetDataModel().RevertKnownPathsToDefaults()) {
        const std::string root = DialogModelBase::SGetPathRoot(path);
        keys.insert(root.empty() ? path : root);
    }
    for (const std::string& key : keys)
        ValueChangedForKey(key);
}

bool ModalDialogController::TryToPerform(const std::string& name)
{
    const CommandNumber number = GetCommandForName(name);
    // 0 stands for a name no command has; from HandleCommand below, 0 means the command was
    // carried out.
    if (number == 0)
        return false;
    return HandleCommand(number, nullptr) == 0;
}

// ---- tables -----------------------------------------------------------------------------------

int ModalDialogController::NumberOfRowsInTable(const std::vector<std::string>& columns)
{
    // The longest column decides: columns of 3 and 5 rows give 5, and no columns give 0.
    int rows = 0;
    for (const std::string& column : columns)
        rows = std::max(rows, GetDataModel().GetTableRowsCount(column));
    return rows;
}

void ModalDialogController::TableSelectionDidChange(int item)
{
    const ItemBinding* binding = BindingForItem(item);
    // Only tables bound to a path report their selection.
    if (!binding || binding->kind != ItemBindingKind::Table || binding->keyPath.empty())
        return;
    const int row = ListGetSelect(item);
    HandleTable(item, binding->keyPath, row, GetDataModel().GetTableCellValue(binding->keyPath, row));
}

// By default a selection has no effect; a window that reacts to its table overrides this.
bool ModalDialogController::HandleTable(int, const std::string&, int, const ZVVariant&) { return false; }
