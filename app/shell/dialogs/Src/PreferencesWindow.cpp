/*
 * Runs the preferences dialog, from the command that opens it to the writing back of what the user
 * chose. The model turns key paths into values, lists and enabled or visible states, and holds the
 * search folders, documents folder and stationery file as working copies until Commit writes them
 * out. The window is a table of bindings from item numbers to those paths; button hits change the
 * model and then announce the changed path so that the item is refreshed. PrefDialog joins the two
 * with automatic committing off. Two slots, for the solvent names and the reinstall action, are
 * filled from outside through setters.
 */
#include "PreferencesWindow.h"

#include "ClosingRoad.h"
#include "CommandStash.h"
#include "DocumentsDirectory.h"
#include "FileReference.h"
#include "PlatformGlue.h"
#include "PlatformHooks.h"
#include "PreferenceItems.h"
#include "PreferenceStore.h"
#include "ResourceStrings.h"

#include "DocumentFiles.h"
#include "GuiContext.h"
#include "GuiFolder.h"
#include "SpecialFolders.h"
#include "VersionInfo.h"

#include "compatDialogs.h"
#include "compatOpenSheet.h"

#include <algorithm>
#include <iterator>

namespace {

// The paths without "prefs." are the dialog's own: the model translates them into a stored
// preference, or into a file or folder it holds itself, before the base class sees them.
constexpr const char* kUnitIndex = "selectedDisplayUnitsIndex";
constexpr const char* kSolventIndex = "nmrHSolventIndex";
constexpr const char* kDocumentFolderPath = "documentFolderPath";
// Despite its "prefs." prefix this path names the folder table, whose rows come from GetFolders
// and not from a stored value.
constexpr const char* kFolders = "prefs.zelvaneitems.path";
constexpr const char* kThemeIndex = "selectedThemeIndex";
constexpr const char* kStationeryPath = "defaultStationeryPadPath";
// The Reinstall button is enabled while the program's installer fills its slot.
constexpr const char* kReinstall = "reinstall";
constexpr const char* kReinstallEnabled = "reinstall.isEnabled";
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

// Serves for files as well as folders. An unset reference and one whose target no longer exists
// both give an empty string, so the dialog shows no path rather than a stale one.
std::string FolderPath(const std::shared_ptr<FileReference>& folder)
{
    if (!folder || !folder->ActuallyExists())
        return {};
    return CwFile(folder).GetFullPathName();
}

// The part after the last dot, so "prefs.saveFormat" gives "saveFormat". A path without a dot
// comes back whole, which lets the callers compare prefixed and bare paths alike.
std::string Terminus(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(dot + 1);
}

// A static inside a function is built at first use, so the setter may be called before this file's
// own globals would have been initialized.
SolventTypesSource& SolventSource()
{
    static SolventTypesSource source;
    return source;
}

// The first existing file (not a folder) of that name in the folders, in order.
std::shared_ptr<FileReference> FindInFolders(const std::vector<CwFile>& folders, const std::u16string& name)
{
    for (const CwFile& folder : folders) {
        const std::shared_ptr<FileReference> reference = folder.GetReference();
        // A folder on the list may have been moved or deleted since it was added; such entries are
        // passed over and the search goes on with the next.
        if (!reference || !reference->ActuallyExists())
            continue;
        if (auto item = reference->GetNamedSubItem(name); item && item->ActuallyExists() && !item->IsDirectory())
            return item;
    }
    return nullptr;
}

}  // namespace

void SetSolventTypesSource(SolventTypesSource source) { SolventSource() = std::move(source); }

namespace {

// Empty until SetReinstallRunner is called. ValueIsEnabled reads this slot for the button's state,
// and Reinstall tests it again before running.
ReinstallRunner& ReinstallSlot()
{
    static ReinstallRunner runner;
    return runner;
}

}  // namespace

void SetReinstallRunner(ReinstallRunner runner) { ReinstallSlot() = std::move(runner); }

// ---- the model --------------------------------------------------------------------------------

ZVPreferencesDialogModel::ZVPreferencesDialogModel()
{
    // Order matters here: row 0 stands for unit code 1, so the fallback names must keep the same
    // order as the resource list.
    std::vector<std::string> units = Rsrc_GetStringList(kUnitNamesList);
    if (units.empty())
        units = {"Inches", "Centimeters", "Points", "Picas"};
    m_unitNames = Texts(units);
    m_saveFormats = Texts(GetFileTypeList(true));
    m_openFormats = Texts(GetFileTypeList(false));
    // The plug-in has no NMR engine; nor has a run whose slot is unfilled.
    if (SolventSource() && !IsPluginVersion())
        m_solventNames = Texts(SolventSource()());
}

std::vector<std::shared_ptr<ToolbarContext::Theme>> ZVPreferencesDialogModel::GetInstalledThemeList()
{
    // Kept in one place because the theme lookups below all start from this list; an exception
    // becomes an empty list, which they treat as "no such theme".
    try {
        return ToolbarContext::Context::SGetAvailableThemes(VersionInfo::SCreate()->GetUIConfigFolderName());
    } catch (const std::exception&) {
        // No GUI description is loaded: no themes to choose from.
        return {};
    }
}

std::vector<ZVVariant> ZVPreferencesDialogModel::GetThemesNames() const
{
    std::vector<ZVVariant> names;
    for (const auto& theme : GetInstalledThemeList())
        if (theme && theme->GetContent() && !theme->GetContent()->empty())
            names.emplace_back(*theme->GetContent());
    return names;
}

// Gives the position in the installed list, or -1 when no theme has that ID. The position holds
// only as long as the set of installed themes stays the same, which is why the ID is what gets
// stored.
int ZVPreferencesDialogModel::GetThemeIndexForID(const std::string& id) const
{
    const auto themes = GetInstalledThemeList();
    for (std::size_t i = 0; i < themes.size(); ++i)
        if (themes[i] && themes[i]->GetUniqueID() == id)
            return static_cast<int>(i);
    return -1;
}

int ZVPreferencesDialogModel::GetSelectedThemeIndex()
{
    return GetThemeIndexForID(GetValueForPath("prefs.currentThemeName").AsString());
}

// The index is turned back into a theme ID before it is stored. An index out of range, such as the
// -1 of an empty selection, leaves the current theme as it was.
void ZVPreferencesDialogModel::SetSelectedThemeIndex(int index)
{
    const auto themes = GetInstalledThemeList();
    if (index >= 0 && index < static_cast<int>(themes.size()) && themes[std::size_t(index)])
        SetValueForPath(ZVVariant(themes[std::size_t(index)]->GetUniqueID()), "prefs.currentThemeName");
}

std::shared_ptr<FileReference> ZVPreferencesDialogModel::GetDefaultStationeryFile()
{
    // The system's default items search path is empty on this platform, so only the dialog's
    // folders are searched.
    return FindInFolders(GetFolders(), u"New Document.zvs");
}

// A change may be recorded under the bare key or under the "prefs." form, so both are asked:
// "currentThemeName" also finds a change to "prefs.currentThemeName".
bool ZVPreferencesDialogModel::HasItemChanged(const std::string& path) const
{
    return DoesPathHaveAnOutstandingChange(path) || DoesPathHaveAnOutstandingChange("prefs." + path);
}

// Clearing the flag is enough to drop uncommitted folder edits: the next GetFolders overwrites
// m_folders with the program's list. Until then Commit leaves the search path alone, so the old
// entries still in m_folders are not written.
void ZVPreferencesDialogModel::ResetSearchPaths()
{
    m_foldersLoaded = false;
    ClearIgnoredEmbeddedNicknames();
}

// A new path that the model handles itself has to be added here as well as to the extract, set and
// default methods below.
bool ZVPreferencesDialogModel::CanPathBeHandled(const std::string& path)
{
    return PreferenceModel::CanPathBeHandled(path) || path == kThemeIndex || path == kStationeryPath ||
        path == kDocumentFolderPath || path == kUnitIndex || path == kSolventIndex || path == kFolders ||
        path == kReinstallEnabled;
}

ZVVariant ZVPreferencesDialogModel::ExtractValueForPath(const std::string& path)
{
    // Stored unit codes start at 1 and pop-up rows at 0, so code 3 is row 2. SetValueForPath adds
    // the 1 back.
    if (path == kUnitIndex)
        return ZVVariant(static_cast<std::int32_t>(GetValueForPath("prefs.prefUnit").AsInt() - 1));
    // Shifted the other way from the unit: a stored -1 becomes index 0 and a stored 0 becomes
    // index 1. SetValueForPath takes the 1 off again.
    if (path == kSolventIndex)
        return ZVVariant(static_cast<std::int32_t>(GetValueForPath("prefs.nmrHSolvent").AsInt() + 1));
    if (path == kThemeIndex)
        return ZVVariant(static_cast<std::int32_t>(GetSelectedThemeIndex()));
    // Loaded at the first request and then kept, so a file chosen in the dialog is not replaced by
    // the last one used. A result of 0 from GetLastStationeryPad means that a file was found.
    if (path == kStationeryPath) {
        if (!m_stationery) {
            CwFile last;
            if (GetLastStationeryPad(last) == 0)
                m_stationery = last.GetReference();
        }
        return ZVVariant(FolderPath(m_stationery));
    }
    // Same pattern as the stationery: once a folder is held, the program's setting is not asked
    // again. A missing folder is not kept, so the next request tries afresh.
    if (path == kDocumentFolderPath) {
        if (!m_documentsFolder)
            if (auto folder = GetDocumentsDirectory(); folder && folder->ActuallyExists())
                m_documentsFolder = folder;
        return ZVVariant(FolderPath(m_documentsFolder));
    }
    // A placeholder. The table gets its contents through GetTableRowsCount and GetTableCellValue.
    if (path == kFolders)
        return ZVVariant(false);
    return PreferenceModel::ExtractValueForPath(path);
}

bool ZVPreferencesDialogModel::SetValueForPath(const ZVVariant& value, const std::string& path)
{
    // The call comes back into this method with the "prefs." path, which none of the branches
    // match, and so ends in the base class as an ordinary preference. Row 2 is stored as unit code
    // 3.
    if (path == kUnitIndex)
        return SetValueForPath(ZVVariant(static_cast<std::int32_t>(value.AsInt() + 1)), "prefs.prefUnit");
    // Reported as handled even when the index names no theme and nothing is stored.
    if (path == kThemeIndex) {
        SetSelectedThemeIndex(value.AsInt());
        return true;
    }
    // Held in the member and not in the preference store; Commit saves it. The path is not checked
    // here, but reading it back gives an empty string if the file does not exist.
    if (path == kStationeryPath) {
        m_stationery = FileReference::SCreate(FileReference::SConvertStringToUniString(value.AsString()));
        return true;
    }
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
    // This is -1, no selection, when the default theme is not installed.
    if (path == kThemeIndex)
        return ZVVariant(static_cast<std::int32_t>(GetThemeIndexForID("ZelvaneThemeID")));
    if (path == kStationeryPath)
        return ZVVariant(FolderPath(GetDefaultStationeryFile()));
    if (path == kDocumentFolderPath)
        return ZVVariant(FolderPath(DefaultDocumentFolder()));
    if (path == kFolders)
        return {};
    return PreferenceModel::GetDefaultValueForPath(path);
}

// A format pop-up and the document folder follow the check box that switches them on, read through
// the model, so an uncommitted click on the box already counts.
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
    // Tests whether the slot holds a runner; the runner itself is not called.
    if (path == kReinstall)
        return static_cast<bool>(ReinstallSlot());
    return PreferenceModel::ValueIsEnabled(path);
}

// The four ZVX saving switches need both conditions: not the plug-in, and IsVoskVersion true.
// HideInvisibleItems applies the answer to the check boxes.
bool ZVPreferencesDialogModel::ValueIsVisible(const std::string& path)
{
    const std::string terminus = Terminus(path);
    if (terminus == "saveWithZVXLabel" || terminus == "saveTIFFWithZVX" || terminus == "saveEPSWithZVX" ||
        terminus == "saveMolFileWithZVX")
        return !IsPluginVersion() && IsVoskVersion();
    return PreferenceModel::ValueIsVisible(path);
}

// Null means that the path has no list. The pointer leads to a member of the model, so it must not
// outlive the model, and the theme list behind it is refilled by the next request for that path.
const std::vector<ZVVariant>* ZVPreferencesDialogModel::ListForPath(const std::string& path)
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
    if (terminus == kThemeIndex) {
        // Fetched anew each time: themes are read from the GUI folder.
        m_themeNames = GetThemesNames();
        return &m_themeNames;
    }
    return nullptr;
}

// A path without a list counts as an empty table.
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
        // Rows are compared as signed numbers. Cast to an unsigned type first, a row of -1 would
        // turn into a huge index.
        if (row < 0 || row >= static_cast<int>(folders.size()))
            return {};
        return ZVVariant(folders[static_cast<std::size_t>(row)].GetFullPathName());
    }
    const std::vector<ZVVariant>* list = ListForPath(path);
    if (!list || row < 0 || row >= static_cast<int>(list->size()))
        return {};
    return (*list)[static_cast<std::size_t>(row)];
}

// Loads the program's search path once and from then on returns the working copy that the buttons
// edit. The reference is to the model's own list, so later edits show through it, and adding or
// removing a folder invalidates references to its elements.
const std::vector<CwFile>& ZVPreferencesDialogModel::GetFolders()
{
    if (!m_foldersLoaded) {
        m_folders = GetZVItemsSearchPath();
        m_foldersLoaded = true;
    }
    return m_folders;
}

// Earlier folders are searched first, so moving one up raises its priority. With three folders,
// index 2 trades places with index 1; index 0 and the -1 of no selection change nothing.
void ZVPreferencesDialogModel::SearchPathItemUp(int index)
{
    // Called for its loading effect: without it an edit made before the table was first read would
    // work on an empty list.
    GetFolders();
    if (index > 0 && index < static_cast<int>(m_folders.size()))
        std::swap(m_folders[static_cast<std::size_t>(index)], m_folders[static_cast<std::size_t>(index - 1)]);
}

void ZVPreferencesDialogModel::SearchPathItemDown(int index)
{
    GetFolders();
    // The last folder has no successor: with three folders, index 2 fails because 2 + 1 is not
    // below 3.
    if (index >= 0 && index + 1 < static_cast<int>(m_folders.size()))
        std::swap(m_folders[static_cast<std::size_t>(index)], m_folders[static_cast<std::size_t>(index + 1)]);
}

// The new folder goes to the end and so is searched last. Duplicates are not filtered out.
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

// Applies a preset of two switches, a stationery file and a theme, and returns the paths it set so
// that the window can refresh those items. The file and the theme are left alone, and out of the
// result, when they cannot be found. Nothing is written out until Commit.
std::vector<std::string> ZVPreferencesDialogModel::SetTarnelMode()
{
    std::vector<std::string> changed;
    SetValueForPath(ZVVariant(true), "prefs.sproutRingsInsteadOfSpiro");
    changed.push_back("prefs.sproutRingsInsteadOfSpiro");
    SetValueForPath(ZVVariant(false), "prefs.openingStationeryChangesDefault");
    changed.push_back("prefs.openingStationeryChangesDefault");
    // The folders as they stand: none when the list was never loaded.
    const std::vector<CwFile> none;
    if (auto sheet = FindInFolders(m_foldersLoaded ? m_folders : none, u"Tarnel Styles.zvs")) {
        SetValueForPath(ZVVariant(CwFile(sheet).GetFullPathName()), kStationeryPath);
        changed.push_back(kStationeryPath);
    }
    // The index goes through SetSelectedThemeIndex, which turns it back into the ID, so the stored
    // value is the same as after a choice in the pop-up.
    if (const int theme = GetThemeIndexForID("TarnelThemeID"); theme != -1) {
        SetValueForPath(ZVVariant(static_cast<std::int32_t>(theme)), kThemeIndex);
        changed.push_back(kThemeIndex);
    }
    return changed;
}

void ZVPreferencesDialogModel::Commit()
{
    // Asked before the base class commits, while the change still counts as outstanding. The
    // toolbars are synchronized afterwards, when the new theme name has been stored.
    const bool themeChanged = HasItemChanged("currentThemeName");
    PreferenceModel::Commit();
    if (themeChanged)
        ToolbarContext::SyncToPreferredTheme();
    // The flag guards against writing a list that was never read: m_folders would then be empty
    // and would replace the program's search path.
    if (m_foldersLoaded)
        SetZVItemsSearchPath(m_folders);
    // Set by a choice and also by merely reading the path, so a folder that was shown but not
    // changed is written back as it was. The same goes for the stationery below.
    if (m_documentsFolder)
        SetDocumentsDirectory(m_documentsFolder);
    if (m_stationery) {
        const CwFile stationery(m_stationery);
        SaveLastStationeryPad(&stationery);
    }
}

std::vector<std::string> ZVPreferencesDialogModel::RevertKnownPathsToDefaults()
{
    std::vector<std::string> reverted = PreferenceModel::RevertKnownPathsToDefaults();
    if (m_foldersLoaded) {
        // The program's own list stands for the default list here.
        m_foldersLoaded = false;
        // The base class does not know the working list, so its path is added by hand. If the list
        // was never loaded, there is nothing to drop and nothing to report.
        reverted.push_back(kFolders);
    }
    return reverted;
}

// ---- the window -------------------------------------------------------------------------------

namespace {

// A switch on a tab: one check box bound to "prefs." plus the key.
struct PreferenceCheck {
    // Without the "prefs." prefix, which Pref adds; ItemForPreference compares against this bare
    // form.
    const char* key;
    int tab;
};
// A number on a tab: a field and its caption.
struct PreferenceNumber {
    const char* key;
    int tab;
    // True for whole numbers; the field's formatter then refuses fractions.
    bool integral;
};

// In item order from PreferencesDialogMac::kFirstSwitch; the numbers follow, then the solvent
// pop-up with its caption.
constexpr PreferenceCheck kPreferenceChecks[] = {
    {"fixedLength", 1},
    {"fixedAngle", 1},
    {"autoLasso", 1},
    {"autoLabels", 1},
    {"tryToCapitalizeLabels", 1},
    {"rectifyHydrogens", 1},
    {"labelOnExpand", 1},
    {"includeStereoParens", 1},
    {"suppressWideStereo", 1},
    {"disablePerspectiveStereoPerception", 1},
    {"disableLonePairDiradicals", 1},
    {"showAttachRank", 1},
    {"autoRxnMap", 1},
    {"showRxnMap", 1},
    {"enableSequenceEdit", 1},
    {"slideGuides", 1},
    {"dragAndDrop", 1},
    {"lblOptReturn", 1},
    {"ttlOptReturn", 1},
    {"useInPlaceEditiong", 1},
    {"autoMarkRegion", 3},
    {"splitters", 3},
    {"expandGenericCleanGeneratedMols", 3},
    {"showXHair", 4},
    {"showRulers", 4},
    {"displayAntialiased", 4},
    {"showChemicalWarnings", 4},
    {"showRxnInterpretation", 4},
    {"showRxnMapViewOnly", 4},
    {"showStereoViewOnly", 4},
    {"showRxnIndViewOnly", 4},
    {"drawFooter", 4},
    {"printBGColor", 4},
    {"checkFileExtensionsWhenLaunching", 4},
    {"showWarnValence", 5},
    {"showWarnParens", 5},
    {"showWarnIsotopes", 5},
    {"showWarnStrayBonds", 5},
    {"showWarnStrayAtoms", 5},
    {"showWarnUndefinedStereo", 5},
    {"showWarnAmbigStereo", 5},
    {"showWarnStereoBtw", 5},
    {"showWarnLinearAtoms", 5},
    {"showWarnMisc", 5},
    {"checkCopy", 5},
    {"putStructure", 6},
    {"putSketch", 6},
    {"putZVX", 6},
    {"putPostScript", 6},
    {"putPSHeader", 6},
    {"saveZVXAsBase64", 6},
    {"gifTransparent", 6},
    {"gifAntialiased", 6},
    {"paginatePDFs", 6},
    {"embedMetadataInPDFs", 6},
    {"useAntialiasedMetafiles", 6},
    {"psPreviewUsesWMF", 6},
    {"psPreviewUsesTIFF", 6},
    {"saveTIFFWithZVX", 6},
    {"saveEPSWithZVX", 6},
    {"saveMolFileWithZVX", 6},
    {"pastePropertyFormula", 7},
    {"pastePropertyExactMass", 7},
    {"pastePropertyMolWt", 7},
    {"pastePropertyAnalysis", 7},
    {"pastePropertyMOverZ", 7},
    {"pasteChemicalPropertyBoilingPoint", 7},
    {"pasteChemicalPropertyMeltingPoint", 7},
    {"pasteChemicalPropertyCriticalTemperature", 7},
    {"pasteChemicalPropertyCriticalVolume", 7},
    {"pasteChemicalPropertyCriticalPressure", 7},
    {"pasteChemicalPropertyGibbsEnergy", 7},
    {"pasteChemicalPropertyLogP", 7},
    {"pasteChemicalPropertyLogS", 7},
    {"pasteChemicalPropertyMR", 7},
    {"pasteChemicalPropertyHenrysLaw", 7},
    {"pasteChemicalPropertyHeatOfFormation", 7},
    {"pasteChemicalPropertyPSA", 7},
    {"pasteChemicalPropertyRUdeD", 7},
    {"pasteChemicalPropertyCMR", 7},
    {"pasteChemicalPropertyPKA", 7},
    {"nmrHSystemData", 8},
    {"nmrHUserData", 8},
    {"nmrCSystemData", 8},
    {"fragmentationAutoUpdate", 8},
    {"fragmentationHighlightTypeMass", 8},
    {"fragmentationHighlightTypeFormula", 8},
    {"fragmentationHighlightTypeFragment", 8},
    {"fragmentationHighlightTypeIsotopes", 8},
};
// The order decides the item numbers, so an entry put in or moved shifts the items after it, and
// the dialog's items must be numbered to match.
constexpr PreferenceNumber kPreferenceNumbers[] = {
    {"tableRowsDefault", 3, true}, {"tableColsDefault", 3, true},        {"tlcLanesDefault", 3, true},
    {"basePairsDefault", 3, true}, {"splineSmoothing", 3, false},        {"splinePrecision", 3, false},
    {"shadowRatio", 3, false},     {"expandGenericMaxNumMols", 3, true}, {"analyzeDecimals", 3, true},
    {"tiffResolution", 6, true},   {"pngResolution", 6, true},           {"graphicsOutputBorder", 6, false},
    {"nmrHFrequency", 8, true},
};

constexpr int kSwitchCount = static_cast<int>(std::size(kPreferenceChecks));
// A number takes two items, the field and then its caption. "tiffResolution" is at position 9 in
// the table, so its field is kFirstNumber + 18 and its caption kFirstNumber + 19.
constexpr int kFirstNumber = PreferencesDialogMac::kFirstSwitch + kSwitchCount;
// The 13 numbers take 26 items, so the solvent pop-up is kFirstNumber + 26, its caption comes next
// and the Reinstall button after that.
constexpr int kSolventPopup = kFirstNumber + 2 * static_cast<int>(std::size(kPreferenceNumbers));
constexpr int kNMRTab = 8;

std::string Pref(const char* key) { return std::string("prefs.") + key; }

// Builds the whole table that ties item numbers to paths, kinds, lists and tabs. The buttons with
// ButtonAction::None are acted on in ButtonHit, by item number, so a new one needs a case there
// too.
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
    // Captions are items 24 to 27; the first three belong to tab 0 and the last, item 27, to tab
    // 2.
    const int captionTabs[] = {0, 0, 0, 2};
    for (int i = 0; i < 4; ++i)
        bindings.push_back(ItemBinding::Field(24 + i, {}, K::Static).OnTab(captionTabs[i]));
    // The rest of the general tab: automatic saving, the open format, the theme, the stationery
    // and the questions when saving.
    bindings.push_back(ItemBinding::Field(P::kAutoSave, "prefs.autoSave", K::Check).OnTab(0));
    bindings.push_back(ItemBinding::Field(P::kUseOpenFormat, "prefs.useOpenFormat", K::Check).OnTab(0));
    bindings.push_back(ItemBinding::Field(P::kOpenFormat, "prefs.openFormat", K::Popup)
                           .RowsFrom("openFormats")
                           .EnabledBy("prefs.openFormat.isEnabled")
                           .OnTab(0));
    bindings.push_back(ItemBinding::Field(P::kThemePopup, kThemeIndex, K::Popup).RowsFrom("themeNames").OnTab(0));
    bindings.push_back(ItemBinding::Field(P::kThemePopup + 1, {}, K::Static).OnTab(0));
    bindings.push_back(ItemBinding::Field(P::kThemePopup + 2, {}, K::Static).OnTab(0));
    bindings.push_back(ItemBinding::Field(P::kStationery, kStationeryPath, K::Label).OnTab(0));
    bindings.push_back(ItemBinding::Button(P::kChooseStationery, ButtonAction::None).OnTab(0));
    bindings.push_back(ItemBinding::Field(P::kChooseStationery + 1, "prefs.warnAboutDataLoss", K::Check).OnTab(0));
    bindings.push_back(ItemBinding::Field(P::kChooseStationery + 2, "prefs.promptForComment", K::Check).OnTab(0));
    // One counter runs through both loops, so the order here must agree with kFirstNumber,
    // kSolventPopup and ItemForPreference. After the second loop it equals kSolventPopup.
    int item = P::kFirstSwitch;
    for (const PreferenceCheck& check : kPreferenceChecks)
        bindings.push_back(ItemBinding::Field(item++, Pref(check.key), K::Check).OnTab(check.tab));
    for (const PreferenceNumber& number : kPreferenceNumbers) {
        // A formatter for each field, since allowsFloats differs between them and a shared one
        // would give all the fields the last setting.
        auto formatter = std::make_shared<ContinuouslyValidatingNumberFormatter>();
        formatter->allowsFloats = !number.integral;
        bindings.push_back(ItemBinding::Field(item++, Pref(number.key), K::Text, formatter).OnTab(number.tab));
        bindings.push_back(ItemBinding::Field(item++, {}, K::Static).OnTab(number.tab));
    }
    // The solvent by the engine's own index, which is the stored value.
    bindings.push_back(
        ItemBinding::Field(kSolventPopup, "prefs.nmrHSolvent", K::Popup).RowsFrom("solventNames").OnTab(kNMRTab));
    bindings.push_back(ItemBinding::Field(kSolventPopup + 1, {}, K::Static).OnTab(kNMRTab));
    bindings.push_back(
        ItemBinding::Button(kSolventPopup + 2, ButtonAction::None).EnabledBy(kReinstallEnabled).OnTab(2));
    return bindings;
}

// Asks, on the window, for one folder or one stationery file; the chosen path goes to the
// completion, which is not called when the user cancels or the window has gone meanwhile.
void ChooseOnWindow(compat::WindowRef window, const std::shared_ptr<bool>& alive, const std::string& prompt,
                    bool folder, std::function<void(const std::string&)> chosen)
{
    compat::OpenSheetRequest request;
    request.prompt = prompt;
    request.chooseFolders = folder;
    request.canCreateFolders = folder;
    // Limits the choice to stationery files; a folder request leaves the types unset.
    if (!folder)
        request.fileTypes = {"zvs"};
    // The reply may arrive after the window is gone, and the completions use its "this" pointer.
    // Holding the token weakly lets it expire with the window; a shared copy in the lambda would
    // keep it alive and defeat the test.
    const std::weak_ptr<bool> open = alive;
    compat::RunOpenSheet(window, request, [open, chosen = std::move(chosen)](const compat::OpenSheetReply& reply) {
        if (!open.expired() && reply.accepted && !reply.path.empty())
            chosen(reply.path);
    });
}

}  // namespace

PreferencesDialogMac::PreferencesDialogMac()
    : ModalDialogController(kResourceID, PreferenceBindings())
{
}

// Null when the data model is of another type; the callers then do nothing or return an empty
// result.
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
    // GetThemesNames returns by value, so its result needs a home that lasts until the loop below
    // has read it. The other lists are members of the model and can be pointed to directly.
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
    // Comes after the base class has set up the items, so that hiding has the last word.
    HideInvisibleItems();
}

// Goes through the check boxes alone, and only hides: an item that the model allows keeps the
// state the tab has given it.
void PreferencesDialogMac::HideInvisibleItems()
{
    ZVPreferencesDialogModel* model = Model();
    if (!model)
        return;
    for (const ItemBinding& binding : GetBindings())
        if (binding.kind == ItemBindingKind::Check && !binding.keyPath.empty() &&
            !model->ValueIsVisible(binding.keyPath))
            Show(binding.item, false);
}

// Repeated at each tab change, so that switches ruled out by the model stay hidden on the tab that
// has just come up.
void PreferencesDialogMac::TabDidChange(int) { HideInvisibleItems(); }

void PreferencesDialogMac::OnItemHit(int item)
{
    ModalDialogController::OnItemHit(item);
    // A click in the list selects the tab of the same number. With no row selected the result is
    // negative and the tab stays; the cast to an unsigned index would otherwise make it huge.
    if (item == kTabList && ListGetSelect(kTabList) >= 0)
        SetSelectedTab(ControlIndexSet{{static_cast<std::size_t>(ListGetSelect(kTabList))}});
}

bool PreferencesDialogMac::Apply()
{
    const bool applied = ModalDialogController::Apply();
    // Preferences affect how open documents are drawn, so the windows are redrawn, but not when
    // applying failed and nothing should look different.
    if (applied)
        RedrawAllWindows();
    return applied;
}

void PreferencesDialogMac::UseDefaults()
{
    ModalDialogController::UseDefaults();
    // The rows of the folder table live outside the stored values, so the table is told separately
    // to read them again.
    ReloadItemsTable();
}

void PreferencesDialogMac::ReloadItemsTable() { ValueChangedForKey(kFolders); }

void PreferencesDialogMac::SetTarnelMode()
{
    // The model reports what it really set, so items whose file or theme was not found are not
    // refreshed.
    if (ZVPreferencesDialogModel* model = Model())
        for (const std::string& path : model->SetTarnelMode())
            ValueChangedForKey(path);
}

void PreferencesDialogMac::ButtonHit(const ItemBinding& binding)
{
    ZVPreferencesDialogModel* model = Model();
    if (!model)
        return;
    // May be negative when no folder is selected; the model's methods ignore such a row.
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
    // The cases that open a sheet return at once, since the answer comes later and its completion
    // does the refreshing. Those that break have already changed the list and share the reload at
    // the end.
    case kFolderAdd:
        AddZelvaneLocation();
        return;
    case kChooseDocumentFolder:
        ChooseDocumentLocation();
        return;
    case kChooseStationery:
        ChooseDefaultStationeryLocation();
        return;
    case kTarnelMode:
        SetTarnelMode();
        return;
    default:
        // ReinstallItem is computed by a function, not a constant, so it cannot be a case label
        // and is compared here.
        if (binding.item == ReinstallItem())
            Reinstall();
        return;
    }
    ReloadItemsTable();
}

void PreferencesDialogMac::AddZelvaneLocation()
{
    // The model is looked up when the reply comes and not when the sheet opens, so no pointer to
    // it is kept meanwhile.
    ChooseOnWindow(GetWindow(), m_alive, "Choose Zelvane Items or GUI folder", true, [this](const std::string& path) {
        if (ZVPreferencesDialogModel* model = Model()) {
            model->AddSearchPath(FileReference::SCreate(FileReference::SConvertStringToUniString(path)));
            ReloadItemsTable();
        }
    });
}

void PreferencesDialogMac::ChooseDocumentLocation()
{
    ChooseOnWindow(GetWindow(), m_alive, "Choose Default Document Folder", true, [this](const std::string& path) {
        if (ZVPreferencesDialogModel* model = Model()) {
            // Goes to the model's working copy; the program's documents folder changes at Commit.
            model->SetValueForPath(ZVVariant(path), kDocumentFolderPath);
            ValueChangedForKey(kDocumentFolderPath);
        }
    });
}

void PreferencesDialogMac::ChooseDefaultStationeryLocation()
{
    ChooseOnWindow(GetWindow(), m_alive, "Choose Default Stationery", false, [this](const std::string& path) {
        if (ZVPreferencesDialogModel* model = Model()) {
            model->SetValueForPath(ZVVariant(path), kStationeryPath);
            ValueChangedForKey(kStationeryPath);
        }
    });
}

int PreferencesDialogMac::ReinstallItem() { return kSolventPopup + 2; }

void PreferencesDialogMac::Reinstall()
{
    // A copy, so the runner stays whole while it runs even if the slot is refilled. An empty slot
    // or a result of false ends here, with the folder list untouched.
    const ReinstallRunner runner = ReinstallSlot();
    if (!runner || !runner())
        return;
    if (ZVPreferencesDialogModel* model = Model()) {
        // The list is read again after a successful run, so the table shows the search path as it
        // now stands. Folder edits not yet committed are lost.
        model->ResetSearchPaths();
        ReloadItemsTable();
    }
}

// Takes the bare key, without "prefs.", and counts in the same order as PreferenceBindings.
// "fixedAngle" gives kFirstSwitch + 1 and "tableColsDefault" gives kFirstNumber + 2, since the
// caption of the number before it takes an item. Keys in neither table, the solvent among them,
// give 0.
int PreferencesDialogMac::ItemForPreference(const std::string& key)
{
    int item = kFirstSwitch;
    for (const PreferenceCheck& check : kPreferenceChecks) {
        if (key == check.key)
            return item;
        ++item;
    }
    for (const PreferenceNumber& number : kPreferenceNumbers) {
        if (key == number.key)
            return item;
        item += 2;
    }
    return 0;
}

std::int16_t PrefDialog()
{
    auto model = std::make_shared<ZVPreferencesDialogModel>();
    // Set before the window gets the model, so that edits stay pending until they are committed.
    model->SetAutoCommit(false);
    auto controller = std::make_unique<PreferencesDialogMac>();
    controller->SetDataModel(model);
    // The controller is handed over to the dialog code, so it must not be used after this call.
    // There is no document, as the preferences belong to the program as a whole.
    ModalDialogController::DisplayModalDialogForDocument(std::move(controller), nullptr);
    return 0;
}

namespace {

// The visitor is ignored: the command stays available whatever document or selection there is.
EnableStatus EnableAlwaysForPreferences(EnableVisitor*) { return kEnabled; }

}  // namespace

void RegisterPreferencesCommand()
{
    // The test makes a second call harmless: a handler already registered for the command is kept
    // and no other is created.
    if (!CommandStash::Instance().HasHandler(kShowPreferences))
        new OSErrCommandHandlerVoid(kShowPreferences, "showApplicationPreferences", PrefDialog,
                                    EnableAlwaysForPreferences, nullptr);
}
