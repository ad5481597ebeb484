#pragma once
// The preferences window, run application-modal over the preferences value model: "prefs."
// paths straight to the preference store, plus the values that are not single preferences (the
// display unit by list position, the documents folder, the editable list of items folders, the
// lists that fill the pop-ups) and the switch to the Tarnel drawing mode. Apply redraws every
// document window so that changed display preferences show at once.

#include "CwFile.h"
#include "ModalDialogController.h"
#include "PreferenceModel.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class FileReference;

namespace ToolbarContext {
class Theme;
}

// The NMR engine's solvent names in its index order, filled by the program at start-up; while
// it is unfilled (the plug-in, tests) the solvent list is empty.
using SolventTypesSource = std::function<std::vector<std::string>()>;
void SetSolventTypesSource(SolventTypesSource source);

// The first-run window at its installation step, run over the preferences window; true when an
// installation finished. The program fills it at start-up; while it is unfilled (the plug-in,
// tests) the Reinstall button is disabled.
using ReinstallRunner = std::function<bool()>;
void SetReinstallRunner(ReinstallRunner runner);

class ZVPreferencesDialogModel : public PreferenceModel {
public:
    ZVPreferencesDialogModel();

    bool CanPathBeHandled(const std::string& path) override;
    ZVVariant ExtractValueForPath(const std::string& path) override;
    bool SetValueForPath(const ZVVariant& value, const std::string& path) override;
    ZVVariant GetDefaultValueForPath(const std::string& path) override;
    bool ValueIsEnabled(const std::string& path) override;
    // The four "saveWith" switches only in the custom installation.
    bool ValueIsVisible(const std::string& path) override;
    int GetTableRowsCount(const std::string& path) override;
    ZVVariant GetTableCellValue(const std::string& path, int row) override;
    // The pending values (telling of a changed theme once they are stored), then the items
    // folders, the documents folder and the stationery when they were edited.
    void Commit() override;
    std::vector<std::string> RevertKnownPathsToDefaults() override;
    ValidationRecord ValidateDialog() override { return {}; }

    // The items folders, loaded from the program's search path on first need.
    void SearchPathItemUp(int index);
    void SearchPathItemDown(int index);
    void AddSearchPath(const std::shared_ptr<FileReference>& folder);
    void RemoveSearchPathItem(int index);
    // Drops the edits of the folder list: the next request reads the program's list again; the
    // embedded nicknames the user chose to ignore are forgotten at once.
    void ResetSearchPaths();
    const std::vector<CwFile>& GetFolders();
    // The Tarnel drawing mode, as pending values (with its style sheet and theme when they are
    // installed); the paths it set.
    std::vector<std::string> SetTarnelMode();
    // The position of the first installed theme with that identifier; -1 when none.
    int GetThemeIndexForID(const std::string& id) const;
    int GetSelectedThemeIndex();
    // Sets "prefs.currentThemeName" to the theme at that position; nothing outside the list.
    void SetSelectedThemeIndex(int index);
    // The first "New Document.zvs" among the items folders, or null.
    std::shared_ptr<FileReference> GetDefaultStationeryFile();
    bool HasItemChanged(const std::string& path) const;

    const std::vector<ZVVariant>& GetUnitNames() const { return m_unitNames; }
    const std::vector<ZVVariant>& GetSaveFormats() const { return m_saveFormats; }
    const std::vector<ZVVariant>& GetOpenFormats() const { return m_openFormats; }
    const std::vector<ZVVariant>& GetSolventNames() const { return m_solventNames; }
    // The display names of the installed themes, in their order (unnamed ones left out).
    std::vector<ZVVariant> GetThemesNames() const;
    // The themes of the program's GUI configuration folder; empty without a GUI description.
    static std::vector<std::shared_ptr<ToolbarContext::Theme>> GetInstalledThemeList();

private:
    const std::vector<ZVVariant>* ListForPath(const std::string& path);

    std::vector<CwFile> m_folders;
    bool m_foldersLoaded = false;
    std::shared_ptr<FileReference> m_documentsFolder;
    std::shared_ptr<FileReference> m_stationery;
    std::vector<ZVVariant> m_unitNames;
    std::vector<ZVVariant> m_saveFormats;
    std::vector<ZVVariant> m_openFormats;
    std::vector<ZVVariant> m_solventNames;
    std::vector<ZVVariant> m_themeNames;
};

// Items: 1 OK, 2 Cancel, 3 Apply, 4 Use Defaults, 5 the tab list, 6 the tab row; the tabs' own
// items from 7 (see the window's binding table): the general tab's later items from 28, then one
// check box per switch, a field and its caption per number, and the solvent pop-up.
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
        kAutoSave = 28,
        kUseOpenFormat = 29,
        kOpenFormat = 30,
        kThemePopup = 31,
        kStationery = 34,
        kChooseStationery = 35,
        kFirstSwitch = 38,
    };
    PreferencesDialogMac();

    std::vector<std::string> ListForKey(const std::string& key) override;
    bool Apply() override;
    void UseDefaults() override;
    void OnInitDialog() override;

    void SetTarnelMode();
    void ReloadItemsTable();
    // The choosers of a documents folder, an items folder and the default stationery: sheets on
    // this window whose answers arrive from the event loop.
    void ChooseDocumentLocation();
    void AddZelvaneLocation();
    void ChooseDefaultStationeryLocation();
    // Runs the installation again; when it finishes, the folder list shows the program's items
    // search path again (edits made to it are dropped).
    void Reinstall();
    // The Reinstall button, after the solvent pop-up and its caption.
    static int ReinstallItem();
    // The item of a preference's check box or number field; 0 when the window has none.
    static int ItemForPreference(const std::string& key);

protected:
    void ButtonHit(const ItemBinding& binding) override;
    void OnItemHit(int item) override;
    // Switches the model hides stay hidden whichever tab shows.
    void TabDidChange(int tab) override;

private:
    ZVPreferencesDialogModel* Model();
    void HideInvisibleItems();
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Opens the preferences window and returns when it closes; 0.
std::int16_t PrefDialog();
// Command 'pref' "showApplicationPreferences".
void RegisterPreferencesCommand();
