#pragma once
// The preferences window, run application-modal over the preferences value model: "prefs."
// paths straight to the preference store, plus the values that are not single preferences (the
// display unit by list position, the documents folder, the editable list of items folders, the
// lists that fill the pop-ups) and the switch to the Tarnel drawing mode. Apply redraws every
// document window so that changed display preferences show at once.

#include "CwFile.h"
#include "ModalDialogController.h"
#include "PreferenceModel.h"

#include <memory>
#include <string>
#include <vector>

class FileReference;

class ZVPreferencesDialogModel : public PreferenceModel {
public:
    ZVPreferencesDialogModel();

    bool CanPathBeHandled(const std::string& path) override;
    ZVVariant ExtractValueForPath(const std::string& path) override;
    bool SetValueForPath(const ZVVariant& value, const std::string& path) override;
    ZVVariant GetDefaultValueForPath(const std::string& path) override;
    bool ValueIsEnabled(const std::string& path) override;
    int GetTableRowsCount(const std::string& path) override;
    ZVVariant GetTableCellValue(const std::string& path, int row) override;
    // The pending values, then the items folders and the documents folder when they were edited.
    void Commit() override;
    std::vector<std::string> RevertKnownPathsToDefaults() override;
    ValidationRecord ValidateDialog() override { return {}; }

    // The items folders, loaded from the program's search path on first need.
    void SearchPathItemUp(int index);
    void SearchPathItemDown(int index);
    void AddSearchPath(const std::shared_ptr<FileReference>& folder);
    void RemoveSearchPathItem(int index);
    // Drops the edits of the folder list: the next request reads the program's list again.
    void ResetSearchPaths() { m_foldersLoaded = false; }
    const std::vector<CwFile>& GetFolders();
    // The Tarnel drawing mode, as pending values; the paths it set.
    std::vector<std::string> SetTarnelMode();

    const std::vector<ZVVariant>& GetUnitNames() const { return m_unitNames; }
    const std::vector<ZVVariant>& GetSaveFormats() const { return m_saveFormats; }
    const std::vector<ZVVariant>& GetOpenFormats() const { return m_openFormats; }
    const std::vector<ZVVariant>& GetSolventNames() const { return m_solventNames; }
    // No toolbar themes are installed here: always empty.
    std::vector<ZVVariant> GetThemesNames() const { return {}; }

private:
    const std::vector<ZVVariant>* ListForPath(const std::string& path) const;

    std::vector<CwFile> m_folders;
    bool m_foldersLoaded = false;
    std::shared_ptr<FileReference> m_documentsFolder;
    std::vector<ZVVariant> m_unitNames;
    std::vector<ZVVariant> m_saveFormats;
    std::vector<ZVVariant> m_openFormats;
    std::vector<ZVVariant> m_solventNames;
};

// Items: 1 OK, 2 Cancel, 3 Apply, 4 Use Defaults, 5 the tab list, 6 the tab row; the tabs' own
// items from 7 (see the window's binding table).
class PreferencesDialogMac : public ModalDialogController {
public:
    static constexpr short kResourceID = 343;
    enum : int {
        kTabList = 5,
        kTabRow = 6,
        kUnitPopup = 7,
        kItemsFolders = 12,
        kFolderUp = 13,
        kFolderDown = 14,
        kFolderRemove = 15,
        kFolderRestore = 16,
        kFolderAdd = 17,
        kTarnelMode = 18,
        kDocumentFolder = 19,
        kChooseDocumentFolder = 20,
    };
    PreferencesDialogMac();

    std::vector<std::string> ListForKey(const std::string& key) override;
    bool Apply() override;
    void UseDefaults() override;
    void OnInitDialog() override;

    void SetTarnelMode();
    void ReloadItemsTable();

protected:
    void ButtonHit(const ItemBinding& binding) override;
    void OnItemHit(int item) override;

private:
    ZVPreferencesDialogModel* Model();
};

// Opens the preferences window and returns when it closes; 0.
std::int16_t PrefDialog();
// Command 'pref' "showApplicationPreferences".
void RegisterPreferencesCommand();
