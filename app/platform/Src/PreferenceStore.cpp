/*
 * Stores and reads preferences as property-list values under composed keys, choosing the place
 * from the section name. Typed writers turn a value into a native object and pass it to
 * SetPrefValue, which consumes it; typed readers take an owned object from RetrievePrefValue and
 * convert it or fall back. Sections matching GetProfGeneralSection go to the maker's domain, where
 * administrators use a shared plist file and others their own preferences; other sections belong
 * to the current application, user and host. The administrator answer, the test root and the items
 * search path are kept in function-local statics for the life of the process.
 */
#include "PreferenceStore.h"

#include "PlatformGlue.h"

#include "AliasRecord.h"
#include "FileReference.h"
#include "SpecialFolders.h"
#include "VersionInfo.h"

#include "ZVXTextEOL.h"
#include "compatCFPreferences.h"
#include "compatFiles.h"

#include <cerrno>
#include <cstdlib>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using compat::CFRef;

namespace {

// While this is empty, SharedRoot uses the built-in root; a value put here replaces it for each
// later path lookup.
std::optional<std::filesystem::path>& SharedRootForTesting()
{
    static std::optional<std::filesystem::path> root;
    return root;
}

// Three states: empty means not worked out yet, while true and false are remembered answers.
std::optional<bool>& AdministratorFlag()
{
    static std::optional<bool> flag;
    return flag;
}

std::vector<CwFile>& ItemsSearchPath()
{
    static std::vector<CwFile> folders;
    return folders;
}

// A null section and kGeneralSection both give the bare key, so they address the same entry.
// Otherwise the section is put in front: key "Width" in section "Tools" becomes "Tools:Width". A
// null key counts as an empty name.
std::string ComposedKey(const char* key, const char* section)
{
    const std::string name = key ? key : "";
    if (!section || std::string(section) == kGeneralSection)
        return name;
    return std::string(section) + ":" + name;
}

// Callers test the result and give up when no string could be made, so a key that fails here is
// neither stored nor found.
CFRef<compat::CFStringRef> KeyString(const char* key, const char* section)
{
    return CFRef<compat::CFStringRef>(
        compat::CFStringCreateWithBytes(ComposedKey(key, section), compat::kCFStringEncodingASCII));
}

compat::CFStringRef MakerDomain() { return compat::CFSTR(kMakerPreferenceDomain); }

std::string AdministratorGroupName()
{
    const char* name = std::getenv(kAdministratorGroupVariable);
    // A variable that is set but empty counts as unset and gives the default group name.
    return name && *name ? name : kDefaultAdministratorGroup;
}

// The administrators' group, or -1 when the system has no such group.
gid_t AdministratorGroup()
{
    // getgrnam returns storage that later group lookups may overwrite, so just the number is taken
    // out.
    const group* entry = ::getgrnam(AdministratorGroupName().c_str());
    return entry ? entry->gr_gid : static_cast<gid_t>(-1);
}

std::filesystem::path SharedRoot()
{
    return SharedRootForTesting() ? *SharedRootForTesting() : std::filesystem::path(kSharedPreferencesRoot);
}

// Makes each missing folder of the path (from the top); a new one gets 2775 and the group.
int MakeSharedFolders(const std::string& path, gid_t group)
{
    // Only the parts before a slash are made, so the last component is left for the file itself:
    // "/a/b/c.plist" tries "/a" and then "/a/b". Starting at 1 skips the leading slash, which
    // would give an empty folder name.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (::mkdir(folder.c_str(), 02775) != 0) {
            // An existing folder keeps its group and mode; only folders created by this call are
            // adjusted below.
            if (errno == EEXIST)
                continue;
            return errno;
        }
        // A folder made just now: its group and mode exactly, whatever the umask.
        if (group != static_cast<gid_t>(-1) && ::chown(folder.c_str(), static_cast<uid_t>(-1), group) != 0)
            return errno;
        // mkdir applies the umask and need not honour the set-group-ID bit, so the mode is set
        // again. That bit makes entries created inside inherit the folder's group, which keeps the
        // files shared among administrators.
        if (::chmod(folder.c_str(), 02775) != 0)
            return errno;
    }
    return 0;
}

// The result is empty when the file has no file reference; WritePrefVector then drops that entry.
CFRef<compat::CFURLRef> FileURL(const CwFile& file)
{
    FSRef ref;
    if (file.GetFileFSRef(&ref) != 0)
        return {};
    struct stat folderInfo { };
    // The URL has to be told whether it names a folder. A path that cannot be examined is treated
    // as a plain file.
    const bool folder = ::stat(ref.path.c_str(), &folderInfo) == 0 && S_ISDIR(folderInfo.st_mode);
    return CFRef<compat::CFURLRef>(compat::CFURLCreateWithFileSystemPath(ref.path, folder));
}

}  // namespace

// ---- core operations ---------------------------------------------------------------------------

void SetPrefValue(const char* key, const char* section, compat::CFPropertyListRef value)
{
    // This function takes over the caller's reference. Wrapping it first releases it on every
    // path, including the early return when the key is unusable.
    CFRef<compat::CFTypeRef> owned(value);
    const CFRef<compat::CFStringRef> stored = KeyString(key, section);
    if (!stored)
        return;
    if (!UseQKPrefFile(section))
        compat::CFPreferencesSetValue(stored.get(), owned.get(), compat::kCFPreferencesCurrentApplication,
                                      compat::kCFPreferencesCurrentUser, compat::kCFPreferencesCurrentHost);
    else if (AmIAnAdministrator())
        CFPreferences_SetSharedAppValue(stored.get(), owned.get(), MakerDomain());
    else
        compat::CFPreferencesSetAppValue(stored.get(), owned.get(), MakerDomain());
}

// The caller owns the returned object and must release it; null means that no value was found.
compat::CFPropertyListRef RetrievePrefValue(const char* key, const char* section)
{
    const CFRef<compat::CFStringRef> stored = KeyString(key, section);
    if (!stored)
        return nullptr;
    if (!UseQKPrefFile(section))
        return compat::CFPreferencesCopyValue(stored.get(), compat::kCFPreferencesCurrentApplication,
                                              compat::kCFPreferencesCurrentUser, compat::kCFPreferencesCurrentHost);
    // Administrators read from the place SetPrefValue writes to for them, so a value they have
    // just stored is the one they get back.
    if (AmIAnAdministrator())
        return CFPreferences_CopySharedAppValue(stored.get(), MakerDomain());
    // For other users their own value hides the shared one, which serves as a default until they
    // set theirs.
    if (compat::CFPropertyListRef own = compat::CFPreferencesCopyAppValue(stored.get(), MakerDomain()))
        return own;
    return CFPreferences_CopySharedAppValue(stored.get(), MakerDomain());
}

bool IsPrefSet(const char* key, const char* section)
{
    // Retrieval hands over a reference, so the temporary wrapper is needed to release it after the
    // test.
    return CFRef<compat::CFTypeRef>(RetrievePrefValue(key, section)).get() != nullptr;
}

std::string GetProfGeneralSection() { return VersionInfo::SCreate()->GetPreferenceSectionName(); }

// A null section never matches, which sends it to the current application's preferences.
bool UseQKPrefFile(const char* section) { return section && GetProfGeneralSection() == section; }

// Compares the groups of the effective user with the administrators' group. The result is cached,
// so later changes to group membership or to the group variable are not noticed until the flag is
// reset.
bool AmIAnAdministrator()
{
    std::optional<bool>& flag = AdministratorFlag();
    if (flag)
        return *flag;
    // Storing false before the lookups caches a negative answer as well when the user or the group
    // cannot be found.
    flag = false;
    const passwd* user = ::getpwuid(::geteuid());
    const gid_t administrators = AdministratorGroup();
    if (!user || administrators == static_cast<gid_t>(-1))
        return false;
    // Every group of the user, the primary one included.
    std::vector<gid_t> groups(32);
    // getgrouplist uses this both ways: it takes the room available and gives back the number of
    // groups. With 40 groups the first call fails and reports 40, the buffer grows to 40 and the
    // second call succeeds.
    int count = static_cast<int>(groups.size());
    while (::getgrouplist(user->pw_name, user->pw_gid, groups.data(), &count) < 0) {
        // If the failed call did not ask for more room, doubling guarantees that the buffer grows
        // and the loop makes progress.
        if (count <= static_cast<int>(groups.size()))
            count = static_cast<int>(groups.size()) * 2;
        groups.resize(static_cast<std::size_t>(count));
    }
    // The buffer may be longer than the list, so only the first count entries are meaningful.
    for (int i = 0; i < count; ++i)
        if (groups[static_cast<std::size_t>(i)] == administrators)
            flag = true;
    return *flag;
}

bool SyncPrefs() { return compat::CFPreferencesAppSynchronize(compat::kCFPreferencesCurrentApplication); }

// The maker's domain is flushed separately from the application's own; SyncPrefs does not cover
// it.
bool SyncAppPrefs() { return compat::CFPreferencesAppSynchronize(MakerDomain()); }

int DefaultEOL() { return kEOL_LF; }

std::shared_ptr<FileReference> DefaultDocumentFolder() { return GetUserDocumentDirectory(true); }

char GetPreferencePathSeparator() { return ':'; }

// ---- typed writers -----------------------------------------------------------------------------

void WritePref(const char* key, std::int32_t value, const char* section)
{
    SetPrefValue(key, section, compat::CFNumberCreate(value));
}

// Text is stored as raw data, not as a string object, so its bytes survive unchanged whatever
// their encoding. ReadRegPrefString relies on this form.
void WritePref(const char* key, const std::string& text, const char* section)
{
    SetPrefValue(key, section, compat::CFDataCreate(text));
}

void WritePref(const char* key, const CwFile* file, const char* section)
{
    compat::Handle alias = nullptr;
    // A missing file or one that yields no alias is stored as a null value, so ReadPrefFile later
    // finds nothing and returns an empty file.
    if (!file || file->GetAlias(&alias) != 0 || !alias) {
        SetPrefValue(key, section, nullptr);
        return;
    }
    SetPrefValue(key, section, compat::CFDataCreate(std::string_view(*alias, compat::GetHandleSize(alias))));
}

// Files are stored as URL strings in their given order. One without a usable URL is left out, so
// the stored array can be shorter than the input.
void WritePrefVector(const char* key, const std::vector<CwFile>& files, const char* section)
{
    CFRef<compat::CFMutableArrayRef> array(compat::CFArrayCreateMutable());
    for (const CwFile& file : files) {
        const CFRef<compat::CFURLRef> url = FileURL(file);
        compat::CFStringRef text = compat::CFURLGetString(url.get());
        if (text && compat::CFStringGetLength(text) > 0)
            compat::CFArrayAppendValue(array.get(), text);
    }
    // release() gives up this wrapper's reference because SetPrefValue will release the array
    // itself; passing get() would release it twice.
    SetPrefValue(key, section, array.release());
}

void WritePrefVariant(const char* key, const ZVVariant& value, const char* section)
{
    // A variant without a native form leaves the stored value as it was, rather than clearing it.
    if (compat::CFTypeRef native = GetNativeFromVariant(value))
        SetPrefValue(key, section, native);
}

void WritePrefVariantVector(const char* key, const std::vector<ZVVariant>& values, const char* section)
{
    CFRef<compat::CFMutableArrayRef> array(compat::CFArrayCreateMutable());
    for (const ZVVariant& value : values) {
        const CFRef<compat::CFTypeRef> native(GetNativeFromVariant(value));
        // Elements that cannot be converted are skipped, so positions in the stored array may
        // differ from those in the vector.
        if (native)
            compat::CFArrayAppendValue(array.get(), native.get());
    }
    SetPrefValue(key, section, array.release());
}

// ---- typed readers -----------------------------------------------------------------------------

std::int32_t ReadPrefLong(const char* key, std::int32_t fallback, const char* section)
{
    const CFRef<compat::CFTypeRef> value(RetrievePrefValue(key, section));
    std::int32_t number = 0;
    // The fallback is for a missing value or one that does not convert; a stored 0 is returned as
    // 0.
    if (compat::CFNumberGetValue(compat::CFCast<compat::CFNumber>(value.get()), &number))
        return number;
    return fallback;
}

std::int32_t ReadRegPrefLong(const char* key, std::int32_t fallback, const char* section)
{
    return ReadPrefLong(key, fallback, section);
}

// Accepts both string objects and the raw data that WritePref stores. A stored empty text is
// returned as empty and does not trigger the fallback.
std::string ReadPrefString(const char* key, const std::string& fallback, const char* section)
{
    const CFRef<compat::CFTypeRef> value(RetrievePrefValue(key, section));
    if (const auto* text = compat::CFCast<compat::CFString>(value.get()))
        return compat::CFStringToUTF8(text);
    if (const auto* data = compat::CFCast<compat::CFData>(value.get()))
        return data->Bytes();
    return fallback;
}

// Accepts raw data only: a value stored as a string object gives the fallback here, although
// ReadPrefString would return it.
std::string ReadRegPrefString(const char* key, const std::string& fallback, const char* section)
{
    const CFRef<compat::CFTypeRef> value(RetrievePrefValue(key, section));
    if (const auto* data = compat::CFCast<compat::CFData>(value.get()))
        return data->Bytes();
    return fallback;
}

// The string is an in-out reference owned by the caller. With no stored value it stays untouched;
// otherwise the old one is released and replaced, and it ends up null if the value is neither
// string nor data.
void ReadRegPrefCFString(const char* key, compat::CFStringRef* string, const char* section)
{
    CFRef<compat::CFTypeRef> value(RetrievePrefValue(key, section));
    if (!value || !string)
        return;
    compat::CFRelease(*string);
    *string = nullptr;
    // The retrieved object is itself the result, so its reference is moved to the caller instead
    // of being released by the wrapper.
    if (compat::CFCast<compat::CFString>(value.get()))
        *string = compat::CFCast<compat::CFString>(value.release());
    else if (const auto* data = compat::CFCast<compat::CFData>(value.get()))
        *string = compat::CFStringCreateWithBytes(data->Bytes(), compat::kCFStringEncodingUTF8);
}

CwFile ReadPrefFile(const char* key, const char* section)
{
    CwFile file;
    const CFRef<compat::CFTypeRef> value(RetrievePrefValue(key, section));
    const auto* data = compat::CFCast<compat::CFData>(value.get());
    // The bytes must decode as an alias record before any of them are put into a handle; otherwise
    // the empty file is returned.
    if (!data || data->Bytes().empty() || !DecodeAliasRecord(data->Bytes()))
        return file;
    compat::Handle alias = compat::NewHandle(data->Bytes().size());
    if (!alias)
        return file;
    std::copy(data->Bytes().begin(), data->Bytes().end(), *alias);
    file.SetAlias(alias);
    // The handle still belongs to this function after SetAlias, and may be disposed only once
    // SetAlias has used it.
    compat::DisposeHandle(alias);
    return file;
}

ZVVariant ReadPrefVariant(const char* key, const ZVVariant& fallback, const char* section)
{
    const CFRef<compat::CFTypeRef> value(RetrievePrefValue(key, section));
    if (!value)
        return fallback;
    // The kind of the fallback decides which type the stored value is converted to. An empty
    // result means that the conversion failed, so the fallback is used.
    ZVVariant read = GetVariantFromNativeType(value.get(), fallback.GetKind());
    return read.GetKind() == kZVVariantEmpty ? fallback : read;
}

std::vector<ZVVariant> ReadPrefVariantVector(ZVVariantDataType kind, const char* key, const char* section)
{
    std::vector<ZVVariant> values;
    const CFRef<compat::CFTypeRef> value(RetrievePrefValue(key, section));
    const auto* array = compat::CFCast<compat::CFArray>(value.get());
    if (!array)
        return values;
    for (const auto& element : array->Values()) {
        ZVVariant read = GetVariantFromNativeType(element.get(), kind);
        // An element that does not come back as exactly the requested kind is dropped, so the
        // result holds a single kind but may be shorter than the stored array.
        if (read.GetKind() == kind)
            values.push_back(std::move(read));
    }
    return values;
}

// Reverses WritePrefVector: URL string to path to file reference. Entries for which no reference
// can be made are skipped, so writing the result back would remove them from the stored list.
std::vector<CwFile> ReadPrefFileVector(const char* key, const char* section)
{
    std::vector<CwFile> files;
    const CFRef<compat::CFTypeRef> value(RetrievePrefValue(key, section));
    const auto* array = compat::CFCast<compat::CFArray>(value.get());
    if (!array)
        return files;
    for (const auto& element : array->Values()) {
        const auto* text = compat::CFCast<compat::CFString>(element.get());
        if (!text || compat::CFStringGetLength(text) == 0)
            continue;
        const CFRef<compat::CFURLRef> url(compat::CFURLCreateWithString(text));
        const auto path = compat::CFURLGetFileSystemRepresentation(url.get());
        FSRef ref;
        if (!path || MakeFSRef(*path, &ref) != 0)
            continue;
        CwFile file;
        file.SetFileFSRef(ref);
        files.push_back(file);
    }
    return files;
}

// ---- the shared file ---------------------------------------------------------------------------

compat::CFURLRef CFPreferences_CopySharedCFURLRef(compat::CFStringRef domain)
{
    if (!domain)
        return nullptr;
    std::string name;
    // This constant is a marker rather than a name, so the main bundle's identifier takes its
    // place in the file name.
    if (compat::CFEqual(domain, compat::kCFPreferencesCurrentApplication)) {
        compat::CFBundleRef main = compat::CFBundleGetMainBundle();
        if (!main)
            return nullptr;
        name = compat::CFStringToUTF8(compat::CFBundleGetIdentifier(main));
    } else {
        name = compat::CFStringToUTF8(domain);
    }
    // The domain names a file: only a plain reverse-DNS name may, so no domain can point outside
    // the shared folder.
    if (name.size() > 1023 || !compat::IsPreferenceDomainName(name))
        return nullptr;
    // A domain "org.example.app" gives "Preferences/org.example.app.plist" below the shared root.
    const std::string path = (SharedRoot() / "Preferences" / (name + ".plist")).string();
    if (path.size() > 1023)
        return nullptr;  // a longer path is refused, never cut
    return compat::CFURLCreateWithFileSystemPath(path, false);
}

compat::CFPropertyListRef CFProperty_CreateFromXMLFile(compat::CFURLRef url,
                                                       compat::CFPropertyListMutabilityOptions options)
{
    const auto path = compat::CFURLGetFileSystemRepresentation(url);
    return path ? compat::CFPropertyListCreateFromFile(*path, options) : nullptr;
}

// Looks in the shared file first and falls back to the ordinary preferences when the file, its
// dictionary or the key is missing. The caller owns the result.
compat::CFPropertyListRef CFPreferences_CopySharedAppValue(compat::CFStringRef key, compat::CFStringRef domain)
{
    const CFRef<compat::CFURLRef> url(CFPreferences_CopySharedCFURLRef(domain));
    if (key && url) {
        const CFRef<compat::CFTypeRef> list(CFProperty_CreateFromXMLFile(url.get(), compat::kCFPropertyListImmutable));
        // The dictionary owns the value and is released on leaving this block, so the value needs
        // a reference of its own before it is returned.
        if (compat::CFTypeRef value =
                compat::CFDictionaryGetValue(compat::CFCast<compat::CFDictionary>(list.get()), key))
            return compat::CFRetain(value);
    }
    return compat::CFPreferencesCopyAppValue(key, domain);
}

// Reads the whole file, changes one key and writes everything back, so the other keys are
// preserved. The value stays owned by the caller. False means that nothing was written to the
// plist.
bool CFPreferences_SetSharedAppValue(compat::CFStringRef key, compat::CFPropertyListRef value,
                                     compat::CFStringRef domain)
{
    const CFRef<compat::CFURLRef> url(CFPreferences_CopySharedCFURLRef(domain));
    if (!url || !key)
        return false;
    CFRef<compat::CFTypeRef> list(CFProperty_CreateFromXMLFile(url.get(), compat::kCFPropertyListMutableContainers));
    CFRef<compat::CFMutableDictionaryRef> dictionary;
    // If the file is absent or holds something other than a dictionary, the write starts from an
    // empty one.
    if (const auto* read = compat::CFCast<compat::CFDictionary>(list.get()))
        dictionary.reset(compat::CFDictionaryCreateMutableCopy(read));
    else
        dictionary.reset(compat::CFDictionaryCreateMutable());
    // A null value removes the key, which lets reads fall through to the ordinary preferences
    // again.
    if (value)
        compat::CFDictionarySetValue(dictionary.get(), key, value);
    else
        compat::CFDictionaryRemoveValue(dictionary.get(), key);
    const auto path = compat::CFURLGetFileSystemRepresentation(url.get());
    const auto xml = compat::CFPropertyListCreateXMLData(dictionary.get());
    if (!path || !xml)
        return false;
    const gid_t group = AdministratorGroup();
    // The folders must exist before the file can be written into them; on a fresh system this
    // makes the whole chain.
    if (MakeSharedFolders(*path, group) != 0)
        return false;
    // Mode 0664 with the administrators' group lets another member update the same file.
    return compat::WriteFileAtomically(*path, *xml, 0664, group) == 0;
}

// ---- the stored items search path --------------------------------------------------------------

const std::vector<CwFile>& GetZVItemsSearchPath() { return ItemsSearchPath(); }

// Changes the list in memory, stores it and then flushes the maker's domain, which is where a
// value in this section is kept.
void SetZVItemsSearchPath(const std::vector<CwFile>& folders)
{
    ItemsSearchPath() = folders;
    WritePrefVector("Zelvane Items Paths", folders, GetProfGeneralSection().c_str());
    SyncZVItemsSearchPath();
}

// Changes only the list in memory; the stored preference keeps its old value.
void ReplaceZVItemsSearchPath(const std::vector<CwFile>& folders) { ItemsSearchPath() = folders; }

bool WriteDirtyPreferences() { return SyncPrefs(); }

// ---- tests -------------------------------------------------------------------------------------

void SetSharedPreferencesRootForTesting(std::optional<std::filesystem::path> root)
{
    SharedRootForTesting() = std::move(root);
}

// Needed between tests that change the administrators' group, because the answer is otherwise
// worked out once per process.
void ResetAdministratorFlagForTesting() { AdministratorFlag().reset(); }
