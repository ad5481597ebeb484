#pragma once
// The controller of every dialog window that edits values of a dialog value model. The window
// is a dialog resource; a table of the window's own binds its items to model paths (item number,
// path, kind, formatter). Every read and write of an item goes through the model as one call on
// the whole path, so the model's formatting suffixes (".inDisplayUnits", ".index", ...) apply.
// Edits stay pending in the model until Apply or OK validates and commits them; Cancel leaves
// the model's store untouched and the pending values go with the model. A controller given no
// model of its own makes a preference model that commits every change at once.
//
// Tabs: a "tabs" item is the tab row; items bound with a tab number are shown only while that
// tab is selected. "selectedTab" is the tab row's index as an index set.
// Main thread only.

#include "CwModal.h"
#include "DialogControlValue.h"
#include "DialogModelBase.h"
#include "ValueFormatters.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class Document;

enum class ItemBindingKind {
    Check,  // a check box: a boolean or three-state path
    Radio,  // radio buttons item..lastItem: the chosen one's position, an integer path
    Popup,  // a pop-up or list: the chosen row, an integer path; rows from `rowsKey`
    Text,  // an edit text, through its formatter when it has one
    Label,  // a static text showing the value
    Table,  // a list showing a model table's column `keyPath`
    Tabs,  // the tab row ("selectedTab")
    Button,  // a button running `action`
    Static,  // an item with no value of its own (a caption), shown with its tab
};

enum class ButtonAction { None, Apply, Commit, Close, UseDefaults, Command };

struct ItemBinding {
    int item = 0;
    std::string keyPath;
    ItemBindingKind kind = ItemBindingKind::Label;
    std::shared_ptr<NumberFormatter> formatter;
    // The last item of a radio group.
    int lastItem = 0;
    // The tab the item sits on; -1 for every tab.
    int tab = -1;
    // The key whose list fills a pop-up's rows (answered by ListForKey), or empty.
    std::string rowsKey;
    // A path read as a boolean that enables the item, or empty.
    std::string enabledPath;
    ButtonAction action = ButtonAction::None;
    // The registered command a Command button runs.
    std::string command;

    static ItemBinding Field(int item, std::string path, ItemBindingKind kind,
                             std::shared_ptr<NumberFormatter> formatter = nullptr)
    {
        ItemBinding binding;
        binding.item = item;
        binding.keyPath = std::move(path);
        binding.kind = kind;
        binding.formatter = std::move(formatter);
        return binding;
    }
    static ItemBinding Radios(int first, int last, std::string path)
    {
        ItemBinding binding = Field(first, std::move(path), ItemBindingKind::Radio);
        binding.lastItem = last;
        return binding;
    }
    static ItemBinding Button(int item, ButtonAction action, std::string command = {})
    {
        ItemBinding binding = Field(item, {}, ItemBindingKind::Button);
        binding.action = action;
        binding.command = std::move(command);
        return binding;
    }
    ItemBinding OnTab(int index) const
    {
        ItemBinding binding = *this;
        binding.tab = index;
        return binding;
    }
    ItemBinding EnabledBy(std::string path) const
    {
        ItemBinding binding = *this;
        binding.enabledPath = std::move(path);
        return binding;
    }
    ItemBinding RowsFrom(std::string key) const
    {
        ItemBinding binding = *this;
        binding.rowsKey = std::move(key);
        return binding;
    }
};

class ModalDialogController : public CwModal {
public:
    ModalDialogController(short resourceId, std::vector<ItemBinding> bindings);
    ~ModalDialogController() override;

    // The model; when none is set, a preference model that commits at once.
    DialogModelBase& GetDataModel();
    void SetDataModel(std::shared_ptr<DialogModelBase> model);

    // The binding bridge, by model path (plus "selectedTab" and the ".asImage" form of colours).
    virtual ControlValue ValueForKeyPath(const std::string& path);
    virtual void SetValueForKeyPath(const ControlValue& value, const std::string& path);
    // The lists that fill pop-ups, by key; empty here.
    virtual std::vector<std::string> ListForKey(const std::string& key);

    ControlIndexSet SelectedTab();
    void SetSelectedTab(const ControlIndexSet& tab);
    void RemoveTabAtIndex(int index);
    int TabCount();

    // Every item reads its value again; runs at the next pass when scheduled.
    void RevalidateBindings();
    void ScheduleRevalidation() { m_revalidationScheduled = true; }
    bool IsRevalidationScheduled() const { return m_revalidationScheduled; }
    // Announces that the values under a key changed: its items read them again.
    void ValueChangedForKey(const std::string& key);
    // Attaches the model to every display-units formatter (null detaches them).
    void SetupTextEditFields(DialogModelBase* model);

    // A sheet on the document's window (returns at once), or application-modal without one. In
    // the plug-in always application-modal. The controller is deleted when the sheet ends; an
    // application-modal one stays with the caller. The result is the modal run's code (1 OK,
    // 0 Cancel), or 0 for a sheet.
    static short DisplayModalDialogForDocument(std::unique_ptr<ModalDialogController> controller, Document* document);

    // The buttons. Apply: end editing, validate, commit, stay open; false when it stopped.
    virtual bool Apply();
    // OK: end editing, validate, apply, then end the run with 1; false while the window stays.
    virtual bool Commit();
    // Cancel: ends the run with 0, commits nothing.
    virtual void Close();
    virtual void UseDefaults();
    // `fromOK` is set when OK asks; subclasses ask more.
    virtual bool Validate(bool fromOK);
    virtual void ShowAlertWithString(const std::string& text);
    // Ends every pending text edit: typed texts go through their formatters to the model; false
    // (with the formatter's message shown) when one refuses its text.
    virtual bool EndEditing();
    // Runs the registered command of that name; false when there is none.
    bool TryToPerform(const std::string& name);

    // A table's rows: the largest row count over its columns.
    int NumberOfRowsInTable(const std::vector<std::string>& columns);
    virtual void TableSelectionDidChange(int item);
    virtual bool HandleTable(int item, const std::string& column, int row, const ZVVariant& value);

    // False in the application, true in the plug-in, so that windows can depend on it.
    static bool IsPlugin();
    // Runs a scheduled refresh now (the next event or timer tick does it otherwise).
    void RunPendingWork() { RunScheduledRevalidation(); }

    // The code the run ended with (1 OK, 0 Cancel, -1 still open).
    int GetEndCode() const { return m_endCode; }
    const std::vector<ItemBinding>& GetBindings() const { return m_bindings; }
    const ItemBinding* BindingForItem(int item) const;

    void OnInitDialog() override;
    void OnItemHit(int item) override;
    void OnItemChanged(int) override { }
    bool CheckItemForExit(int item) override;
    bool OnClickCloseBox() override { return false; }
    compat::OSStatus EventProc(compat::EventHandlerCallRef callRef, compat::Event& event) override;
    void OnTimer(const LongPoint& mouse) override;

protected:
    void ShowItemValue(const ItemBinding& binding);
    // The item's value as a control value.
    ControlValue ItemControlValue(const ItemBinding& binding);
    void ShowTab(int tab);
    virtual void TabDidChange(int) { }
    virtual void ButtonHit(const ItemBinding& binding);
    // Set while an alert is up in a subclass's question; the run then stays open.
    bool m_endRequested = false;

private:
    void WriteItem(const ItemBinding& binding);
    void RunScheduledRevalidation();

    std::vector<ItemBinding> m_bindings;
    std::shared_ptr<DialogModelBase> m_model;
    std::map<int, std::string> m_shownTexts;
    bool m_revalidationScheduled = false;
    bool m_showing = false;
    int m_endCode = -1;
    int m_hiddenTab = -1;
    std::map<int, int> m_radioChoices;
};
