/*
 * Prepares the folders the program starts from and lists the files found in them.
 * ReadPreferencesAndValidateDir loads the preferences, then asks the user for folders until the
 * items search path yields the elements file and a GUI folder, or until a dialog ends without a
 * choice. GetStartupItems walks the active search path and returns its files with their types,
 * moving broken links aside on disk as it goes. Both work on the program-wide search path, so
 * preferences must be read before the path is checked.
 */
#include "AppStartup.h"
#include "DocumentFiles.h"
#include "DocumentsDirectory.h"
#include "FileNameText.h"
#include "FileReference.h"
#include "GuiContext.h"

#include "CwAlert.h"
#include "CwFile.h"
#include "ErrorReporting.h"
#include "FileTypes.h"
#include "PreferenceItems.h"
#include "PreferenceStore.h"
#include "ResourceStrings.h"
#include "SpecialFolders.h"

#include "compatHeadless.h"

#include <filesystem>
#include <memory>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr std::int16_t kItemsFolderNameString = 17;
constexpr std::int16_t kBrokenLinksFolderString = 27;
constexpr std::int16_t kElementsFileString = 69;
constexpr std::int16_t kLocateItemsFolderString = 517;
constexpr std::int16_t kBrokenLinkAlert = 538;
constexpr FinderFileType kTextFileType = 0x54455854;  // 'TEXT'
constexpr const char* kLocateGUIFolderPrompt =
    "Please locate the Zelvane GUI folder (which contains your toolbar definitions).";

// Drops the entries that are not existing folders; duplicates stay.
void CleanupPathList(std::vector<CwFile>& list)
{
    // Erasing invalidates the old iterators, so the loop continues from the one erase returns and
    // asks for end() each round.
    for (auto entry = list.begin(); entry != list.end();)
        entry = entry->IsDirectory() ? entry + 1 : list.erase(entry);
}

// Shrinks the caller's list to existing folders, then looks for the elements file. That lookup is
// not given the list, so a caller testing a new path has to install it with
// ReplaceZVItemsSearchPath first.
bool ValidZVItemsFolderInPath(std::vector<CwFile>& list)
{
    CleanupPathList(list);
    if (list.empty())
        return false;
    std::unique_ptr<CwFile> file;
    return InitZelvaneFolderFile(kElementsFileString, &file) == 0;
}

// A GUI folder of the path serves the preferred theme or the default one.
bool HasValidGUIFolder() { return ToolbarContext::Context::SHasValidGUIFolder(); }

// Asks for a folder: 0 with the folder, the dialog's status (cancel included) without one. A
// batch run has nobody to ask, which counts as a cancel.
std::int16_t AskForFolder(const std::string& prompt, std::unique_ptr<CwFile>& chosen)
{
    OSErr status = 0;
    try {
        chosen = AskUserForDirectory(prompt, nullptr, &status);
    } catch (const compat::HeadlessStall&) {
        return compat::userCanceledErr;
    }
    // A dialog that gives neither a folder nor an error yields 0 here, which is why the callers
    // test the pointer as well.
    return chosen ? 0 : status;
}

// The stored items search path replaces the default when it names folders that still exist.
void ReadPreferences()
{
    ReadTypedPreferences();
    // A folder read back is a new reference, so it is written back with every preference the
    // loading converted.
    if (const CwFile documents = ReadPrefFile("Documents Directory", "General"); documents.IsDirectory())
        SetDocumentsDirectory(FileReference::SCreate(FileTextFromBytes(documents.GetFullPathNameForExternC())));
    const std::vector<CwFile> stored = ReadPrefFileVector("Zelvane Items Paths", GetProfGeneralSection().c_str());
    // An empty stored list must not replace the path, or the default folders would be lost.
    if (!stored.empty())
        ReplaceZVItemsSearchPath(stored);
    // Without a stored pad only the New item's title is brought up to date.
    const CwFile stationery = ReadPrefFile("Last Used Stationery", "General");
    SaveLastStationeryPad(stationery.GetFullPathNameForExternC().empty() ? nullptr : &stationery);
}

// is_symlink looks at the link itself while exists follows it to the target, so a link that is
// there but leads nowhere passes both tests.
bool IsBrokenLink(const fs::directory_entry& entry)
{
    std::error_code error;
    return entry.is_symlink(error) && !fs::exists(entry.path(), error);
}

// A link that leads nowhere goes into the visited folder's folder for broken links.
void MoveBrokenLink(const fs::path& folder, const fs::path& link)
{
    const std::string holderName = Rsrc_GetString(kBrokenLinksFolderString);
    StringAlert(kCautionAlert, kBrokenLinkAlert, nullptr, link.filename().string(), holderName);
    std::error_code error;
    const fs::path holder = folder / holderName;
    // A holder folder that already exists is not an error, so the error code is tested and not the
    // returned bool.
    fs::create_directory(holder, error);
    if (!error)
        fs::rename(link, holder / link.filename(), error);
    if (error)
        ErrCheck(kStopAlert, compat::ioErr, nullptr);
}

// Takes only the files directly in the folder. Subfolders are skipped, and with them the holder
// that MoveBrokenLink may have just created.
void CollectFolder(const fs::path& folder, std::vector<CwFile*>& out)
{
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        const fs::directory_entry& entry = *entries;
        if (IsBrokenLink(entry)) {
            MoveBrokenLink(folder, entry.path());
            continue;
        }
        // The next increment resets the error, so an entry that cannot be examined is skipped
        // without ending the walk.
        if (entry.is_directory(error) || error)
            continue;
        auto file = std::make_unique<CwFile>();
        file->SetFullPathName(entry.path().string());
        FinderFileType type = 0;
        file->GetFileTypeFromDisk(&type);
        // Plain text says little about the content, so the file name may refine it. The type from
        // the name wins only if it can be reopened; otherwise the disk's type stays and the file
        // is still listed.
        if (type == kTextFileType || !IsReopenableFileType(type)) {
            const ExtensionMap byName(entry.path().filename().string());
            if (IsReopenableFileType(byName.fileType))
                type = byName.fileType;
        }
        file->type = type;
        // Ownership passes to the list as a raw pointer; whoever receives it has to delete the
        // objects.
        out.push_back(file.release());
    }
}

}  // namespace

std::int16_t GetStartupItems(std::vector<CwFile*>& out)
{
    // Drops the pointers already in the list without deleting their objects.
    out.clear();
    const std::string itemsName = Rsrc_GetString(kItemsFolderNameString);
    for (const CwFile& folder : GetActiveZVItemsSearchPath()) {
        const std::string path = folder.GetFullPathName();
        if (path.empty())
            continue;
        // The empty first entry stands for the search folder itself. A folder /data is visited as
        // /data, then as its items, templates and stationery subfolders, where these exist.
        for (const std::string& sub : {std::string(), itemsName, GetTemplatesName(), GetStationeryName()}) {
            const fs::path visited = sub.empty() ? fs::path(path) : fs::path(path) / sub;
            std::error_code error;
            if (fs::is_directory(visited, error))
                CollectFolder(visited, out);
        }
    }
    return 0;
}

// Returns 0 once both folders are found, otherwise the status of the dialog that gave no folder.
std::int16_t ReadPreferencesAndValidateDir()
{
    ReadPreferences();
    std::vector<CwFile> active = GetActiveZVItemsSearchPath();
    if (!ValidZVItemsFolderInPath(active)) {
        std::vector<CwFile> path = GetZVItemsSearchPath();
        bool appended = false;
        for (;;) {
            // The path has to be installed before the check, which searches the installed one. A
            // folder that does not help stays in the list while the user is asked again.
            ReplaceZVItemsSearchPath(path);
            if (ValidZVItemsFolderInPath(path))
                break;
            std::unique_ptr<CwFile> chosen;
            if (const std::int16_t status = AskForFolder(Rsrc_GetString(kLocateItemsFolderString), chosen);
                status != 0 || !chosen)
                return status;
            path.push_back(*chosen);
            appended = true;
        }
        // Runs only when the user added a folder; a path that passed on the first round stays as
        // installed above.
        if (appended)
            SetZVItemsSearchPath(path);
    }
    while (!HasValidGUIFolder()) {
        std::unique_ptr<CwFile> chosen;
        if (const std::int16_t status = AskForFolder(kLocateGUIFolderPrompt, chosen); status != 0 || !chosen)
            return status;
        std::vector<CwFile> path = GetZVItemsSearchPath();
        path.push_back(*chosen);
        SetZVItemsSearchPath(path);
        if (HasValidGUIFolder())
            return 0;
        // Unlike the loop above, a folder without a usable GUI is withdrawn. With path A and
        // choice B, A and B are tried together, then A alone is set again before the next
        // question.
        path.pop_back();
        SetZVItemsSearchPath(path);
    }
    return 0;
}
