/*
 * Finds the folders and files the program works with: the user's documents tree, the items folders
 * on the search path and the folders bundled with the executable. Most lookups go through
 * GetActiveZVItemsSearchPath, which puts the stored path before the embedded folders, so the first
 * match favours the user's own setup. Nickname, template and stationery lookups likewise try the
 * user's folder before the bundled one. The rest reads text files that changed since the last
 * read, replaces resources and opens URLs in another program.
 */
#include "SpecialFolders.h"

#include "ErrorReporting.h"
#include "FileNameText.h"
#include "PreferenceStore.h"
#include "ResourceStrings.h"
#include "compatErrorLog.h"

#include "MacError.h"
#include "ZvTextObjectService.h"
#include "compatCFBundle.h"
#include "compatCFPreferences.h"
#include "compatFiles.h"

#include <cmath>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using compat::CFRef;

const char* const kScriptsFolderName = "Scripts";

namespace {

constexpr const char* kIgnoredNicknamesKey = "Ignored Embedded Nicknames";
constexpr std::int16_t kItemsFolderNameString = 17;
constexpr std::int16_t kOpenFileAction = 532;
constexpr std::int16_t kReadFileAction = 533;

// The name comes from a string resource and is empty when that resource is missing; callers handle
// the empty case themselves.
std::string ItemsFolderName() { return Rsrc_GetString(kItemsFolderNameString, "", "", "", ""); }

std::u16string Wide(const std::string& text) { return FileTextFromBytes(text); }

// HOME counts only as an absolute path: a value such as "work" is ignored and the account database
// is asked instead. The result is empty if neither source gives a folder.
std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return home;
    const passwd* user = ::getpwuid(::geteuid());
    return user && user->pw_dir ? user->pw_dir : "";
}

// The Documents folder as the desktop names it.
std::string DocumentsPath()
{
    const std::string home = HomeFolder();
    // The sources are tried in order: this variable, then the user-dirs.dirs file, then
    // "Documents" under the home folder. A relative value is ignored.
    if (const char* documents = std::getenv("XDG_DOCUMENTS_DIR"); documents && documents[0] == '/')
        return documents;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string configFolder = config && config[0] == '/' ? config : home.empty() ? "" : home + "/.config";
    if (!configFolder.empty()) {
        // Lines such as XDG_DOCUMENTS_DIR="$HOME/Documents": "$HOME" or an absolute path.
        if (const auto text = compat::ReadFileLimited(configFolder + "/user-dirs.dirs", 64 * 1024)) {
            std::size_t start = 0;
            while (start < text->size()) {
                std::size_t end = text->find('\n', start);
                if (end == std::string::npos)
                    end = text->size();
                std::string line = text->substr(start, end - start);
                start = end + 1;
                const std::string key = "XDG_DOCUMENTS_DIR=\"";
                // The size test matters for a line that holds only the key and its opening quote:
                // that quote would also pass as the closing one, and the length computed below
                // would wrap around.
                if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"')
                    continue;
                std::string value = line.substr(key.size(), line.size() - key.size() - 1);
                // Dropping the five characters of "$HOME" leaves the rest of the path: with home
                // "/home/u", "$HOME/Papers" becomes "/home/u/Papers".
                if (value.rfind("$HOME", 0) == 0 && !home.empty())
                    value = home + value.substr(5);
                // An unusable value does not end the search; later lines are still examined, and
                // the first acceptable one wins.
                if (!value.empty() && value.front() == '/' && value.find('"') == std::string::npos)
                    return value;
            }
        }
    }
    return home.empty() ? std::string() : home + "/Documents";
}

// A missing value or one that is not an array gives an empty list, and elements that are not
// strings are skipped.
std::vector<std::u16string> ReadStringList(const char* key, const char* section)
{
    std::vector<std::u16string> strings;
    const CFRef<compat::CFTypeRef> value(RetrievePrefValue(key, section));
    if (const auto* array = compat::CFCast<compat::CFArray>(value.get()))
        for (const auto& element : array->Values())
            if (const auto* text = compat::CFCast<compat::CFString>(element.get()))
                strings.push_back(text->Units());
    return strings;
}

void WriteStringList(const char* key, const std::vector<std::u16string>& strings, const char* section)
{
    compat::CFMutableArrayRef array = compat::CFArrayCreateMutable();
    for (const std::u16string& text : strings) {
        CFRef<compat::CFStringRef> string(compat::CFStringCreateWithCharacters(text));
        // The wrapper releases its string at the end of each pass, so the array has to hold a
        // reference of its own.
        compat::CFArrayAppendValue(array, string.get());
    }
    // SetPrefValue takes over the array, so it is not released here.
    SetPrefValue(key, section, array);
}

// A resolved folder of the path, with links followed; false for entries to skip.
bool ResolvedFolder(const CwFile& entry, FSRef* folder)
{
    // The order matters: the entry's reference is filled in first and then updated in place by
    // following links. On false, the folder may already have been written to and must not be used.
    bool isFolder = false;
    return entry.GetFileFSRef(folder) == compat::noErr && entry.IsDirectory() &&
        CwFile::ResolveFileAlias(*folder, &isFolder, nullptr) == compat::noErr && isFolder;
}

// A null folder gives null, which lets the directory functions below chain without tests. Without
// create, the reference returned may name an item that does not exist.
std::shared_ptr<FileReference> SubItem(const std::shared_ptr<FileReference>& folder, const std::u16string& name,
                                       bool create)
{
    if (!folder)
        return nullptr;
    std::shared_ptr<FileReference> item = folder->GetNamedSubItem(name);
    if (create && (!item || !item->ActuallyExists()))
        item = CwFile(folder).CreateSubdirectory(name);
    return item;
}

}  // namespace

std::string GetTemplatesName() { return "Templates"; }
std::string GetStationeryName() { return "Stationery"; }
std::string GetSamplesName() { return "Samples"; }
std::string GetScriptsName() { return kScriptsFolderName; }
std::string GetGUIName() { return "GUI"; }
std::string GetNicknameFolderName() { return "Nicknames"; }
std::u16string GetWideNicknameFolderName() { return u"Nicknames"; }

// The caller receives a newly created string and has to release it.
compat::CFStringRef GetZelvaneItemsName()
{
    return compat::CFStringCreateWithBytes(ItemsFolderName(), compat::kCFStringEncodingUTF8);
}

void SyncZVItemsSearchPath() { SyncAppPrefs(); }

std::vector<CwFile> GetSystemDefaultZVItemsSearchPath() { return {}; }

// Builds the reference without looking at the disk, so callers must check that the folder exists.
std::shared_ptr<FileReference> GetSpecialPurposeDirectory()
{
    compat::CFBundleRef bundle = MacFileReference::SGetExecutableBundle();
    CFRef<compat::CFURLRef> resources(compat::CFBundleCopyResourcesDirectoryURL(bundle));
    if (!resources)
        return nullptr;
    CFRef<compat::CFURLRef> url(
        compat::CFURLCreateCopyAppendingPathComponent(resources.get(), compat::CFSTR("SpecialPurpose"), true));
    return url ? std::make_shared<MacFileReference>(url.get()) : nullptr;
}

// Returns those of the four bundled folders that really exist as directories, in a fixed order
// that later becomes their search order.
std::vector<std::shared_ptr<FileReference>> GetEmbeddedInstallLocation()
{
    std::vector<std::shared_ptr<FileReference>> found;
    const std::shared_ptr<FileReference> special = GetSpecialPurposeDirectory();
    const CFRef<compat::CFURLRef> url(MacFileReference::SGetCFURL(special, false));
    const auto path = compat::CFURLGetFileSystemRepresentation(url.get());
    FSRef folder;
    if (!special || !path || MakeFSRef(*path, &folder) != compat::noErr)
        return found;
    std::string items = ItemsFolderName();
    // Without the resource string a fixed name is used, so the bundled items folder can still be
    // found.
    if (items.empty())
        items = "Zelvane Items";
    for (const std::string& name : {items, GetGUIName(), GetTemplatesName(), GetStationeryName()}) {
        CwFile candidate;
        candidate.SetParentFSRef(folder);
        if (candidate.SetName(name) == compat::noErr && candidate.GetFileFSRef(nullptr) == compat::noErr &&
            candidate.IsDirectory())
            found.push_back(candidate.GetReference());
    }
    return found;
}

std::vector<CwFile> GetActiveZVItemsSearchPath()
{
    std::vector<CwFile> path = GetZVItemsSearchPath();
    for (const auto& reference : GetEmbeddedInstallLocation())
        path.emplace_back(reference);
    return path;
}

// Tries the name in each folder of the active path and stops at the first one that exists. After a
// failure, file may still point at the last candidate, and the status is that of the last test. An
// empty name tests without naming a child.
OSErr GetSupportingFile(const std::string& name, CwFile* file)
{
    const std::vector<CwFile> path = GetActiveZVItemsSearchPath();
    if (path.empty() || !file)
        return compat::fnfErr;
    OSErr status = compat::fnfErr;
    for (const CwFile& entry : path) {
        FSRef folder;
        if (!ResolvedFolder(entry, &folder))
            continue;
        file->SetParentFSRef(folder);
        // The same name would be refused in every folder, so a bad one ends the search at once.
        if (!name.empty() && file->SetName(name) != compat::noErr)
            return compat::bdNamErr;
        status = file->TestExist();
        if (status == compat::noErr)
            return compat::noErr;
    }
    return status;
}

// Appends matching folders to the vector without clearing it. Pass an empty one: leftover entries
// would turn a failed search into noErr at the end.
OSErr GetSupportingFolders(const std::string& name, std::vector<CwFile>& folders, bool firstOnly)
{
    const std::vector<CwFile> path = GetActiveZVItemsSearchPath();
    const std::u16string wanted = Wide(name);
    const std::u16string items = Wide(ItemsFolderName());
    OSErr status = compat::fnfErr;
    std::set<CwFile> tested;
    for (const CwFile& entry : path) {
        FSRef folder;
        if (!ResolvedFolder(entry, &folder))
            continue;
        CwFile resolved;
        resolved.SetFileFSRef(folder);
        std::u16string entryName;
        resolved.GetNameUnicode(&entryName);
        CwFile candidate;
        // With "Scripts" wanted, an entry "/opt/tools" is searched for "/opt/tools/Scripts". An
        // entry "/opt/Scripts", or an items folder in "/opt", leads to its parent and so to
        // "/opt/Scripts".
        if (entryName != wanted && entryName != items) {
            candidate.SetParentFSRef(folder);
        } else {
            // The entry is a folder of that name or an items folder: look beside it.
            FSRef parent;
            if (resolved.GetParentFSRef(&parent) != compat::noErr || parent.path.empty())
                continue;
            candidate.SetParentFSRef(parent);
        }
        if (candidate.SetName(wanted) != compat::noErr)
            return compat::bdNamErr;
        // Several entries can lead to the same candidate, for example two that lie side by side.
        // Remembering tested ones, found or not, avoids listing a folder twice.
        if (tested.count(candidate))
            continue;
        status = candidate.TestExist();
        if (status == compat::noErr) {
            folders.push_back(candidate);
            if (firstOnly)
                return compat::noErr;
        }
        tested.insert(candidate);
    }
    return folders.empty() ? status : compat::noErr;
}

OSErr GetSupportingFolder(const std::string& name, CwFile* folder)
{
    std::vector<CwFile> folders;
    const OSErr status = GetSupportingFolders(name, folders, true);
    // With noErr the vector holds at least one folder, so front() is valid. A null folder just
    // asks whether one exists.
    if (status == compat::noErr && folder)
        *folder = folders.front();
    return status;
}

// Returns the first items folder on the active path that can be written to. Folder may be null
// when the caller needs only the status.
OSErr GetWriteableZVItemsFolder(CwFile* folder)
{
    const std::string items = ItemsFolderName();
    for (const CwFile& entry : GetActiveZVItemsSearchPath()) {
        if (entry.GetFileFSRef(nullptr) != compat::noErr || !entry.IsDirectory())
            continue;
        // An entry whose path contains the items name anywhere is tested itself; any other is
        // searched for a child of that name. With the name "Items", "/srv/Items/GUI" is used
        // directly, while "/srv/shared" leads to "/srv/shared/Items".
        if (items.empty() || entry.GetFullPathNameForExternC().find(items) == std::string::npos) {
            CwFile child;
            FSRef parent;
            entry.GetFileFSRef(&parent);
            child.SetParentFSRef(parent);
            // With an empty items name no child can be formed, so every entry is passed over and
            // the result is fnfErr.
            if (!items.empty() && child.SetName(items) == compat::noErr &&
                child.GetFileFSRef(nullptr) == compat::noErr && child.IsWriteableDirectory()) {
                if (folder)
                    *folder = child;
                return compat::noErr;
            }
        } else if (entry.IsWriteableDirectory()) {
            if (folder)
                *folder = entry;
            return compat::noErr;
        }
    }
    return compat::fnfErr;
}

OSErr InitZelvaneFolderFile(std::int16_t stringId, std::unique_ptr<CwFile>* file)
{
    if (!file)
        return compat::paramErr;
    // An object the caller already supplied is reused; a new one is made only for an empty
    // pointer.
    if (!*file)
        *file = std::make_unique<CwFile>();
    return InitZelvaneFolderFile(Rsrc_GetString(stringId), file->get());
}

OSErr InitZelvaneFolderFile(const std::string& name, CwFile* file)
{
    if (!file)
        return AppFileErr(name, kOpenFileAction, compat::fnfErr);
    return GetSupportingFile(name, file);
}

// True means that the file is now open for reading and the caller must close it. False means that
// it has not changed since lastRead and was not opened. Failures are thrown as error numbers,
// which ReadZelvaneFolderTextFile catches.
bool OpenZelvaneFolderTextFile(CwFile* file, TimeRec* fileTime, const TimeRec& lastRead, bool changed)
{
    TimeRec modified;
    OSErr status = file->GetModTime(&modified);
    if (status != compat::noErr)
        throw AppFileErr(*file, kReadFileAction, status);
    if (fileTime)
        *fileTime = modified;
    // Equal times count as already read: lastRead 100 with a modification time of 100 skips the
    // file, 101 opens it. Passing changed as true forces the read.
    if (!changed && lastRead.GetAbsoluteTime() >= modified.GetAbsoluteTime())
        return false;
    FinderFileType diskType = 0;
    status = file->GetFileTypeFromDisk(&diskType);
    if (status == compat::noErr) {
        file->SetForWriting(false);
        status = file->Open(compat::FourCC("ZVTD"));
    }
    if (status != compat::noErr)
        throw AppFileErr(*file, kOpenFileAction, status);
    return true;
}

// Reads the file only if needed; noErr with changed still false means that text is still current.
// On an error, text, changed and lastRead keep their earlier values.
OSErr ReadZelvaneFolderTextFile(std::int16_t stringId, bool& changed, TimeRec& lastRead, std::string& text)
{
    TimeRec fileTime(std::nan(""));
    std::unique_ptr<CwFile> file;
    const OSErr found = InitZelvaneFolderFile(stringId, &file);
    if (found != compat::noErr)
        return found;
    // Declared after the file so that it is destroyed first, and outside the try block so that the
    // file is closed on every way out.
    StFileCloser closer(file.get());
    try {
        if (OpenZelvaneFolderTextFile(file.get(), &fileTime, lastRead, changed)) {
            std::int64_t size = 0;
            OSErr status = file->GetDataForkSize(&size);
            std::string bytes;
            if (status == compat::noErr) {
                bytes.resize(static_cast<std::size_t>(size));
                status = file->ReadRaw(bytes);
            }
            if (status != compat::noErr)
                throw AppFileErr(*file, kReadFileAction, status);
            // The outputs are assigned only after the whole read has succeeded.
            text = std::move(bytes);
            changed = true;
            // This time was taken before reading, so a later modification made during the read
            // still looks newer at the next call.
            lastRead = fileTime;
        }
        return compat::noErr;
    } catch (std::int16_t status) {
        return status;
    } catch (...) {
        // Exceptions other than error numbers are logged here, because the caller sees only a
        // general memory error.
        compat::LogCurrentError("reading a special folder's file");
        return compat::memFullErr;
    }
}

std::shared_ptr<FileReference> GetUserDocumentDirectory(bool create)
{
    const std::string path = DocumentsPath();
    if (path.empty())
        return nullptr;
    struct stat info { };
    // Only the last folder of the path is made, with the umask applied. A failure is not reported:
    // the reference is returned even if nothing exists there, and only a non-folder in its place
    // gives null.
    if (create && ::stat(path.c_str(), &info) != 0)
        ::mkdir(path.c_str(), 0777);
    if (::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode))
        return nullptr;
    return std::make_shared<MacFileReference>(FileTextFromBytes(path));
}

std::shared_ptr<FileReference> GetUserTolvarineDocumentsDirectory(bool create)
{
    return SubItem(GetUserDocumentDirectory(create), u"Tolvarine", create);
}

// With create, each level is made on the way down: Documents, then "Tolvarine", then "Templates".
std::shared_ptr<FileReference> GetUserTemplatesDirectory(bool create)
{
    return SubItem(GetUserTolvarineDocumentsDirectory(create), Wide(GetTemplatesName()), create);
}

std::shared_ptr<FileReference> GetUserStationeryDirectory(bool create)
{
    return SubItem(GetUserTolvarineDocumentsDirectory(create), Wide(GetStationeryName()), create);
}

std::shared_ptr<FileReference> GetNicknameSaveLocation(bool create)
{
    const std::shared_ptr<FileReference> documents = GetUserTolvarineDocumentsDirectory(create);
    if (!documents || !documents->IsDirectory())
        return nullptr;
    const std::shared_ptr<FileReference> nicknames = documents->GetNamedSubItem(GetWideNicknameFolderName());
    // An existing item of that name that is not a folder gives null, and nothing is created over
    // it.
    if (nicknames && nicknames->ActuallyExists())
        return nicknames->IsDirectory() ? nicknames : nullptr;
    return create ? CwFile(documents).CreateSubdirectory(GetWideNicknameFolderName()) : nullptr;
}

// The order is the precedence used by GetActiveNicknameFiles: the user's save folder, then the
// items search path, then the bundled folder.
std::vector<std::shared_ptr<FileReference>> GetNicknamesLocations(bool create)
{
    std::vector<std::shared_ptr<FileReference>> locations;
    if (auto saved = GetNicknameSaveLocation(create); saved && saved->IsDirectory())
        locations.push_back(saved);
    CwFile items;
    if (InitZelvaneFolderFile(GetNicknameFolderName(), &items) == compat::noErr && items.IsDirectory())
        if (auto reference = items.GetReference(); reference && reference->IsDirectory())
            locations.push_back(reference);
    if (const auto special = GetSpecialPurposeDirectory(); special && special->ActuallyExists())
        if (auto bundled = special->GetNamedSubItem(GetWideNicknameFolderName());
            bundled && bundled->ActuallyExists() && bundled->IsDirectory())
            locations.push_back(bundled);
    return locations;
}

// Lists one file per name; the first location that offers a name wins, so a user's file hides a
// bundled one of the same name.
std::vector<std::shared_ptr<FileReference>> GetActiveNicknameFiles()
{
    std::vector<std::shared_ptr<FileReference>> files;
    const auto locations = GetNicknamesLocations(false);
    const auto special = GetSpecialPurposeDirectory();
    const bool bundled = special && special->ActuallyExists();
    const std::set<std::u16string> ignored = GetIgnoredEmbeddedNicknames();
    std::set<std::u16string> taken;
    for (const auto& location : locations) {
        if (!location->ActuallyExists())
            continue;
        // Ignored names apply only in locations that cannot be written to, and only while the
        // bundled folder exists.
        const bool readOnly = bundled && !location->CanIWriteHere();
        std::vector<std::shared_ptr<FileReference>> children;
        location->GetSubfiles(children);
        for (const auto& child : children) {
            if (!child->HasExtension("zvxml"))
                continue;
            const std::u16string name = child->GetName();
            // An ignored file is not entered in taken, so a later writable location can still
            // supply that name.
            if (taken.count(name) || (readOnly && ignored.count(name)))
                continue;
            taken.insert(name);
            files.push_back(child);
        }
    }
    return files;
}

std::set<std::u16string> GetIgnoredEmbeddedNicknames()
{
    const auto names = ReadStringList(kIgnoredNicknamesKey, kGeneralSection);
    return std::set<std::u16string>(names.begin(), names.end());
}

void ClearIgnoredEmbeddedNicknames()
{
    // The empty list is stored first, so anything that looks it up while the nicknames are being
    // cleared finds no ignored names.
    WriteStringList(kIgnoredNicknamesKey, {}, kGeneralSection);
    ZvServices::TextObjects()->ClearNicknames();
}

// A file in a writable place is deleted. One that cannot be removed has its name added to the
// ignored list instead, which keeps GetActiveNicknameFiles from returning it.
void RemoveNicknameFile(const std::shared_ptr<FileReference>& file)
{
    if (!file)
        return;
    if (file->CanIWriteHere()) {
        CwFile(file).DeleteFile();
        return;
    }
    auto names = ReadStringList(kIgnoredNicknamesKey, kGeneralSection);
    // Just the name is stored, not the path, and repeats do no harm because readers turn the list
    // into a set.
    names.push_back(file->GetName());
    WriteStringList(kIgnoredNicknamesKey, names, kGeneralSection);
}

// An existing file in the user's folder wins, then the bundled folder of the given name. The
// result can refer to a file that does not exist, from either place, so callers must test for
// existence.
std::shared_ptr<FileReference> GetSpecialFileWide(const std::u16string& name,
                                                  const std::shared_ptr<FileReference>& userFolder,
                                                  const std::string& bundleFolderName)
{
    std::shared_ptr<FileReference> result;
    if (userFolder && userFolder->ActuallyExists()) {
        result = userFolder->GetNamedSubItem(name);
        if (result && result->ActuallyExists())
            return result;
    }
    const std::u16string folderName = Wide(bundleFolderName);
    for (const auto& folder : GetEmbeddedInstallLocation())
        if (folder->GetName() == folderName && folder->ActuallyExists())
            return folder->GetNamedSubItem(name);
    return result;
}

std::shared_ptr<FileReference> FindTemplateFileWide(const std::u16string& name)
{
    return GetSpecialFileWide(name, GetUserTemplatesDirectory(false), GetTemplatesName());
}

std::shared_ptr<FileReference> FindStationeryFileWide(const std::u16string& name)
{
    return GetSpecialFileWide(name, GetUserStationeryDirectory(false), GetStationeryName());
}

// Puts the resource into the file under the given type and id, replacing what is there. The
// current resource file is global state, so it is remembered and restored on each path that
// changes it.
OSErr ReplaceResource(CwFile* file, compat::Handle resource, compat::ResType type, std::int16_t id,
                      const std::string& name)
{
    if (!file || !resource)
        return compat::paramErr;
    const std::int16_t remembered = compat::CurResFile();
    if (file->GetResourceRefNum() == 0 || file->TestExist() != compat::noErr) {
        file->SetForWriting(true);
        const OSErr opened = file->OpenRsrc();
        if (opened != compat::noErr) {
            compat::UseResFile(remembered);
            return opened;
        }
    }
    Rsrc_SetCurResFile(file->GetResourceRefNum());
    // A resource name is stored with a one-byte length, which limits it to 255 bytes.
    const std::string shortName = name.size() > 255 ? name.substr(0, 255) : name;
    // Get1Resource searches only the current resource file, which is why that was switched above;
    // a match in another open file must not be touched.
    compat::Handle existing = compat::Get1Resource(type, id);
    // The handle is already this file's resource, so adding it again would be wrong: it is given
    // its id and name and marked as changed.
    if (existing == resource) {
        compat::SetResInfo(resource, id, shortName);
        if (compat::ResError() == compat::noErr)
            compat::ChangedResource(resource);
    } else {
        if (existing) {
            // The old resource is removed first, or the file would hold two with the same type and
            // id. Once removed, its handle no longer belongs to the file and must be disposed of
            // here.
            compat::RemoveResource(existing);
            compat::DisposeHandle(existing);
        }
        compat::AddResource(resource, type, id, shortName);
    }
    // The result is read before switching back, because UseResFile sets ResError anew.
    const OSErr status = compat::ResError();
    compat::UseResFile(remembered);
    return status;
}

CICInstance::CICInstance(compat::FourCharCode signature)
    : m_signature(signature)
{
}

CICInstance::~CICInstance() = default;

void CICInstance::LaunchURL(const std::string& url, std::int32_t* selectionStart, std::int32_t* selectionEnd,
                            const std::string&)
{
    m_used = true;
    // Null selection pointers stand for the whole text: 0 to the length of the URL. The selection
    // does not narrow what is opened; the full URL is passed on.
    const std::int32_t start = selectionStart ? *selectionStart : 0;
    const std::int32_t end = selectionEnd ? *selectionEnd : static_cast<std::int32_t>(url.size());
    // Outside text reaches another program here: only a well-formed URL of a kind meant to be
    // opened is handed over, as one argument, never through a shell.
    CFRef<compat::CFStringRef> text = compat::CFStringFromUTF8(url);
    CFRef<compat::CFURLRef> parsed(compat::CFURLCreateWithString(text.get()));
    const std::string scheme = compat::CFURLGetScheme(parsed.get());
    if (!parsed || (scheme != "http" && scheme != "https" && scheme != "mailto" && scheme != "file"))
        throw MacError(compat::paramErr);
    // A nonzero result is treated as an errno value and thrown as the matching file status,
    // leaving the caller's selection untouched.
    const int error = LaunchExternalProgram({"xdg-open", url});
    if (error != 0)
        throw MacError(FileStatusFromErrno(error));
    if (selectionStart)
        *selectionStart = start;
    if (selectionEnd)
        *selectionEnd = end;
}

// Closes whichever forks are still open but does not delete the file object, which must outlive
// this one. A null file is allowed.
StFileCloser::~StFileCloser()
{
    if (!m_file)
        return;
    if (m_file->IsDataForkOpen() && m_file->TestExist() == compat::noErr)
        m_file->Close();
    if (m_file->GetResourceRefNum() != 0 && m_file->TestExist() == compat::noErr)
        m_file->CloseRsrc();
}

bool StringHasPrefix(compat::CFStringRef string, compat::CFStringRef prefix)
{
    return compat::CFStringHasPrefix(string, prefix);
}
