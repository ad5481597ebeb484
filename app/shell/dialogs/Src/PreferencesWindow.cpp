#include "PreferencesWindow.h"

#include "ClosingRoad.h"
#include "CommandStash.h"
#include "DocumentsDirectory.h"
#include "FileReference.h"
#include "PreferenceItems.h"
#include "PreferenceStore.h"
#include "ResourceStrings.h"

#include "compatDialogs.h"
#include "compatFileDialogs.h"

#include <algorithm>

namespace {

constexpr const char* kUnitIndex = "selectedDisplayUnitsIndex";
constexpr const char* kSolventIndex = "nmrHSolventIndex";
constexpr const char* kDocumentFolderPath = "documentFolderPath";
constexpr const char* kFolders = "prefs.zelvaneitems.path";
constexpr CommandNumber kShowPreferences = 0x70726566;  // 'pref'
// The display unit names, one per unit code from 1.
constexpr std::int16_t kUnitNamesList = 25;

std::vector<ZVVariant> Texts(const std::vector<std::string>& texts)
{
    std::vector<ZVVariant> variants;
    for (const std::string& text : texts)
        variants.emplace_back(text);
    return variants;
}

std::string FolderPath(const std::shared_ptr<FileReference>& folder)
{
    if (!folder || !folder->ActuallyExists())
        return {};
    return CwFile(folder).GetFullPathName();
}

std::string Terminus(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(dot + 1);
}

}  // namespace

// ---- the model --------------------------------------------------------------------------------

ZVPreferencesDialogModel::ZVPreferencesDialogModel()
{
    std::vector<std::string> units = Rsrc_GetStringList(kUnitNamesList);
    if (units.empty())
        units = {"Inches", "Centimeters", "Points", "Picas"};
    m_unitNames = Texts(units);
    m_saveFormats = Texts(GetFileTypeList(true));
    m_openFormats = Texts(GetFileTypeList(false));
}

bool ZVPreferencesDialogModel::CanPathBeHandled(const std::string& path)
{
    return PreferenceModel::CanPathBeHandled(path) || path == kUnitIndex || path == kSolventIndex ||
        path == kDocumentFolderPath || path == kFolders;
}

ZVVariant ZVPreferencesDialogModel::ExtractValueForPath(const std::string& path)
{
    if (path == kUnitIndex)
        return ZVVariant(static_cast<std::int32_t>(GetValueForPath("prefs.prefUnit").AsInt() - 1));
    if (path == kSolventIndex)
        return ZVVariant(static_cast<std::int32_t>(GetValueForPath("prefs.nmrHSolvent").AsInt() + 1));
    if (path == kDocumentFolderPath) {
        if (!m_documentsFolder)
            if (auto folder = GetDocumentsDirectory(); folder && folder->ActuallyExists())
                m_documentsFolder = folder;
        return ZVVariant(FolderPath(m_documentsFolder));
    }
    if (path == kFolders)
        return ZVVariant(false);
    return PreferenceModel::ExtractValueForPath(path);
}

bool ZVPreferencesDialogModel::SetValueForPath(const ZVVariant& value, const std::string& path)
{
    if (path == kUnitIndex)
        return SetValueForPath(ZVVariant(static_cast<std::int32_t>(value.AsInt() + 1)), "prefs.prefUnit");
    if (path == kDocumentFolderPath) {
        m_documentsFolder = FileReference::SCreate(FileReference::SConvertStringToUniString(value.AsString()));
        return true;
    }
    if (path == kSolventIndex)
        return SetValueForPath(ZVVariant(static_cast<std::int32_t>(value.AsInt() - 1)), "prefs.nmrHSolvent");
    return PreferenceModel::SetValueForPath(value, path);
}

ZVVariant ZVPreferencesDialogModel::GetDefaultValueForPath(const std::string& path)
{
    if (path == kUnitIndex)
        return ZVVariant(std::int32_t(0));
    if (path == kSolventIndex)
        return GetPrefVariant("nmrHSolvent");
    if (path == kDocumentFolderPath)
        return ZVVariant(std::string());
    if (path == kFolders)
        return {};
    return PreferenceModel::GetDefaultValueForPath(path);
}

bool ZVPreferencesDialogModel::ValueIsEnabled(const std::string& path)
{
    if (path == kFolders)
        return true;
    const std::string terminus = Terminus(path);
    if (terminus == "openFormat")
        return GetValueForPath("prefs.useOpenFormat").AsBool();
    if (terminus == "saveFormat")
        return GetValueForPath("prefs.useSaveFormat").AsBool();
    if (terminus == kDocumentFolderPath)
        return GetValueForPath("prefs.useDocsDirectory").AsBool();
    return PreferenceModel::ValueIsEnabled(path);
}

const std::vector<ZVVariant>* ZVPreferencesDialogModel::ListForPath(const std::string& path) const
{
    const std::string terminus = Terminus(path);
    if (terminus == "saveFormat")
        return &m_saveFormats;
    if (terminus == "openFormat")
        return &m_openFormats;
    if (terminus == "prefUnit" || path == kUnitIndex)
        return &m_unitNames;
    if (terminus == "nmrHSolvent" || path == kSolventIndex)
        return &m_solventNames;
    return nullptr;
}

int ZVPreferencesDialogModel::GetTableRowsCount(const std::string& path)
{
    if (path == kFolders)
        return static_cast<int>(GetFolders().size());
    const std::vector<ZVVariant>* list = ListForPath(path);
    return list ? static_cast<int>(list->size()) : 0;
}

ZVVariant ZVPreferencesDialogModel::GetTableCellValue(const std::string& path, int row)
{
    if (path == kFolders) {
        const std::vector<CwFile>& folders = GetFolders();
        if (row < 0 || row >= static_cast<int>(folders.size()))
            return {};
        return ZVVariant(folders[static_cast<std::size_t>(row)].GetFullPathName());
    }
    const std::vector<ZVVariant>* list = ListForPath(path);
    if (!list || row < 0 || row >= static_cast<int>(list->size()))
        return {};
    return (*list)[static_cast<std::size_t>(row)];
}

const std::vector<CwFile>& ZVPreferencesDialogModel::GetFolders()
{
    if (!m_foldersLoaded) {
        m_folders = GetZVItemsSearchPath();
        m_foldersLoaded = true;
    }
    return m_folders;
}

void ZVPreferencesDialogModel::SearchPathItemUp(int index)
{
    GetFolders();
    if (index > 0 && index < static_cast<int>(m_folders.size()))
        std::swap(m_folders[static_cast<std::size_t>(index)], m_folders[static_cast<std::size_t>(index - 1)]);
}

void ZVPreferencesDialogModel::SearchPathItemDown(int index)
{
    GetFolders();
    if (index >= 0 && index + 1 < static_cast<int>(m_folders.size()))
        std::swap(m_folders[static_cast<std::size_t>(index)], m_folders[static_cast<std::size_t>(index + 1)]);
}

void ZVPreferencesDialogModel::AddSearchPath(const std::shared_ptr<FileReference>& folder)
{
    GetFolders();
    m_folders.emplace_back(folder);
}

void ZVPreferencesDialogModel::RemoveSearchPathItem(int index)
{
    GetFolders();
    if (index >= 0 && index < static_cast<int>(m_folders.size()))
        m_folders.erase(m_folders.begin() + index);
}

std::vector<std::string> ZVPreferencesDialogModel::SetTarnelMode()
{
    std::vector<std::string> changed;
    SetValueForPath(ZVVariant(true), "prefs.sproutRingsInsteadOfSpiro");
    changed.push_back("prefs.sproutRingsInsteadOfSpiro");
    SetValueForPath(ZVVariant(false), "prefs.openingStationeryChangesDefault");
    changed.push_back("prefs.openingStationeryChangesDefault");
    return changed;
}

void ZVPreferencesDialogModel::Commit()
{
    PreferenceModel::Commit();
    if (m_foldersLoaded)
        SetZVItemsSearchPath(m_folders);
    if (m_documentsFolder)
        SetDocumentsDirectory(m_documentsFolder);
}

std::vector<std::string> ZVPreferencesDialogModel::RevertKnownPathsToDefaults()
{
    std::vector<std::string> reverted = PreferenceModel::RevertKnownPathsToDefaults();
    if (m_foldersLoaded) {
        // The program's own list stands for the default list here.
        m_foldersLoaded = false;
        reverted.push_back(kFolders);
    }
    return reverted;
}

// ---- the window -------------------------------------------------------------------------------

namespace {

std::vector<ItemBinding> PreferenceBindings()
{
    using K = ItemBindingKind;
    using P = PreferencesDialogMac;
    std::vector<ItemBinding> bindings{
        ItemBinding::Button(3, ButtonAction::Apply),
        ItemBinding::Button(4, ButtonAction::UseDefaults),
        ItemBinding::Field(P::kTabList, {}, K::Static),
        ItemBinding::Field(P::kTabRow, "selectedTab", K::Tabs),
        ItemBinding::Field(P::kUnitPopup, kUnitIndex, K::Popup).RowsFrom("unitNames").OnTab(0),
        ItemBinding::Field(8, "prefs.tolerance", K::Text, std::make_shared<ContinuouslyValidatingNumberFormatter>())
            .OnTab(0),
        ItemBinding::Field(9, "prefs.autoSaveMinutes", K::Text,
                           std::make_shared<ContinuouslyValidatingNumberFormatter>())
            .OnTab(0),
        ItemBinding::Field(10, "prefs.useSaveFormat", K::Check).OnTab(0),
        ItemBinding::Field(11, "prefs.saveFormat", K::Popup)
            .RowsFrom("saveFormats")
            .EnabledBy("prefs.saveFormat.isEnabled")
            .OnTab(0),
        ItemBinding::Field(P::kItemsFolders, kFolders, K::Table).OnTab(2),
        ItemBinding::Button(P::kFolderUp, ButtonAction::None).OnTab(2),
        ItemBinding::Button(P::kFolderDown, ButtonAction::None).OnTab(2),
        ItemBinding::Button(P::kFolderRemove, ButtonAction::None).OnTab(2),
        ItemBinding::Button(P::kFolderRestore, ButtonAction::None).OnTab(2),
        ItemBinding::Button(P::kFolderAdd, ButtonAction::None).OnTab(2),
        ItemBinding::Button(P::kTarnelMode, ButtonAction::None).OnTab(1),
        ItemBinding::Field(P::kDocumentFolder, kDocumentFolderPath, K::Label)
            .EnabledBy("documentFolderPath.isEnabled")
            .OnTab(2),
        ItemBinding::Button(P::kChooseDocumentFolder, ButtonAction::None).OnTab(2),
        ItemBinding::Field(21, "prefs.useDocsDirectory", K::Check).OnTab(2),
        ItemBinding::Field(22, "prefs.sproutRingsInsteadOfSpiro", K::Check).OnTab(1),
        ItemBinding::Field(23, "prefs.openingStationeryChangesDefault", K::Check).OnTab(1),
    };
    const int captionTabs[] = {0, 0, 0, 2};
    for (int i = 0; i < 4; ++i)
        bindings.push_back(ItemBinding::Field(24 + i, {}, K::Static).OnTab(captionTabs[i]));
    return bindings;
}

// Asks for one folder; empty when the user cancels.
std::string ChooseFolder(const std::string& title)
{
    compat::OpenDialogRequest request;
    request.title = title;
    request.filter = [](const std::string&, bool folder) { return folder; };
    const compat::OpenDialogReply reply = compat::RunOpenDialog(request);
    return reply.accepted && !reply.paths.empty() ? reply.paths.front() : std::string();
}

}  // namespace

PreferencesDialogMac::PreferencesDialogMac()
    : ModalDialogController(kResourceID, PreferenceBindings())
{
}

ZVPreferencesDialogModel* PreferencesDialogMac::Model()
{
    return dynamic_cast<ZVPreferencesDialogModel*>(&GetDataModel());
}

std::vector<std::string> PreferencesDialogMac::ListForKey(const std::string& key)
{
    ZVPreferencesDialogModel* model = Model();
    if (!model)
        return {};
    const std::vector<ZVVariant>* list = nullptr;
    std::vector<ZVVariant> themes;
    if (key == "unitNames")
        list = &model->GetUnitNames();
    else if (key == "saveFormats")
        list = &model->GetSaveFormats();
    else if (key == "openFormats")
        list = &model->GetOpenFormats();
    else if (key == "solventNames")
        list = &model->GetSolventNames();
    else if (key == "themeNames")
        list = &(themes = model->GetThemesNames());
    std::vector<std::string> texts;
    if (list)
        for (const ZVVariant& entry : *list)
            texts.push_back(entry.AsString());
    return texts;
}

void PreferencesDialogMac::OnInitDialog()
{
    // The tab list shows one row per tab, labelled like the tabs.
    ListClear(kTabList);
    if (const compat::DialogItemRef tabs = GetItemControlRef(kTabRow))
        for (const std::string& title : tabs->Rows())
            ListAdd(kTabList, title);
    ModalDialogController::OnInitDialog();
}

void PreferencesDialogMac::OnItemHit(int item)
{
    ModalDialogController::OnItemHit(item);
    if (item == kTabList && ListGetSelect(kTabList) >= 0)
        SetSelectedTab(ControlIndexSet{{static_cast<std::size_t>(ListGetSelect(kTabList))}});
}

bool PreferencesDialogMac::Apply()
{
    const bool applied = ModalDialogController::Apply();
    if (applied)
        RedrawAllWindows();
    return applied;
}

void PreferencesDialogMac::UseDefaults()
{
    ModalDialogController::UseDefaults();
    ReloadItemsTable();
}

void PreferencesDialogMac::ReloadItemsTable() { ValueChangedForKey(kFolders); }

void PreferencesDialogMac::SetTarnelMode()
{
    if (ZVPreferencesDialogModel* model = Model())
        for (const std::string& path : model->SetTarnelMode())
            ValueChangedForKey(path);
}

void PreferencesDialogMac::ButtonHit(const ItemBinding& binding)
{
    ZVPreferencesDialogModel* model = Model();
    if (!model)
        return;
    const int row = ListGetSelect(kItemsFolders);
    switch (binding.item) {
    case kFolderUp:
        model->SearchPathItemUp(row);
        break;
    case kFolderDown:
        model->SearchPathItemDown(row);
        break;
    case kFolderRemove:
        model->RemoveSearchPathItem(row);
        break;
    case kFolderRestore:
        model->ResetSearchPaths();
        break;
    case kFolderAdd: {
        const std::string path = ChooseFolder("Choose Zelvane Items or GUI folder");
        if (!path.empty())
            model->AddSearchPath(FileReference::SCreate(FileReference::SConvertStringToUniString(path)));
        break;
    }
    case kChooseDocumentFolder: {
        const std::string path = ChooseFolder("Choose Default Document Folder");
        if (!path.empty()) {
            model->SetValueForPath(ZVVariant(path), kDocumentFolderPath);
            ValueChangedForKey(kDocumentFolderPath);
        }
        return;
    }
    case kTarnelMode:
        SetTarnelMode();
        return;
    default:
        return;
    }
    ReloadItemsTable();
}

std::int16_t PrefDialog()
{
    auto model = std::make_shared<ZVPreferencesDialogModel>();
    model->SetAutoCommit(false);
    auto controller = std::make_unique<PreferencesDialogMac>();
    controller->SetDataModel(model);
    ModalDialogController::DisplayModalDialogForDocument(std::move(controller), nullptr);
    return 0;
}

namespace {

EnableStatus EnableAlwaysForPreferences(EnableVisitor*) { return kEnabled; }

}  // namespace

void RegisterPreferencesCommand()
{
    if (!CommandStash::Instance().HasHandler(kShowPreferences))
        new OSErrCommandHandlerVoid(kShowPreferences, "showApplicationPreferences", PrefDialog,
                                    EnableAlwaysForPreferences, nullptr);
}
