/*
 * Keeps preference values per domain in property list files under one folder, with changes held in
 * memory until a synchronize call. Setting and copying resolve the domain to a name, load its file
 * into the shared store if needed, and work on pending changes laid over the loaded values.
 * CFPreferencesSynchronize applies the pending changes to a fresh copy of the file and replaces
 * it. The host argument is ignored, and a user other than the current one is refused.
 */
#include "compatCFPreferences.h"

#include "compatCFBundle.h"
#include "compatCFPropertyList.h"
#include "compatFiles.h"

#include <cerrno>
#include <cstdlib>
#include <map>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace compat {

const CFStringRef kCFPreferencesCurrentApplication = CFSTR("kCFPreferencesCurrentApplication");
const CFStringRef kCFPreferencesAnyApplication = CFSTR("kCFPreferencesAnyApplication");
const CFStringRef kCFPreferencesCurrentUser = CFSTR("kCFPreferencesCurrentUser");
const CFStringRef kCFPreferencesAnyUser = CFSTR("kCFPreferencesAnyUser");
const CFStringRef kCFPreferencesCurrentHost = CFSTR("kCFPreferencesCurrentHost");
const CFStringRef kCFPreferencesAnyHost = CFSTR("kCFPreferencesAnyHost");

namespace {

struct Domain {
    bool loaded = false;
    bool unreadable = false;  // the file exists but holds no dictionary we can read
    CFRef<CFDictionaryRef> values;
    // Changes not yet written: a null value removes the key.
    std::map<std::u16string, std::pair<CFRef<CFStringRef>, CFRef<CFTypeRef>>> pending;
};

struct Store {
    std::optional<std::filesystem::path> folderForTesting;
    std::map<std::string, Domain> domains;
};

Store& TheStore()
{
    static Store store;
    return store;
}

}  // namespace

// The name becomes a file name, so slashes are refused, and so is a leading dot, which rules out
// "..". At the 200-byte limit, ".plist" and ".bad" bring it to 210 bytes, within the 255 that
// common file systems allow.
bool IsPreferenceDomainName(const std::string& name)
{
    if (name.empty() || name.size() > 200 || name[0] == '.')
        return false;
    for (const char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
              c == '_'))
            return false;
    return true;
}

namespace {

// The domain's name, or empty when it is not one we keep.
std::string DomainName(CFStringRef domain)
{
    if (!domain)
        return {};
    if (CFEqual(domain, kCFPreferencesCurrentApplication)) {
        // Without a main bundle the default identifier still gives the application a domain.
        CFBundleRef main = CFBundleGetMainBundle();
        return main ? CFStringToUTF8(CFBundleGetIdentifier(main)) : std::string(kDefaultBundleIdentifier);
    }
    const std::string name = CFStringToUTF8(domain);
    return IsPreferenceDomainName(name) ? name : std::string();
}

bool IsCurrentUser(CFStringRef user) { return user && CFEqual(user, kCFPreferencesCurrentUser); }

std::filesystem::path FileOf(const std::string& name) { return PreferencesFolder() / (name + ".plist"); }

// The dictionary in the domain's file: empty when there is no file; `unreadable` when there is
// one we cannot use.
CFRef<CFDictionaryRef> ReadDomainFile(const std::string& name, bool& unreadable)
{
    unreadable = false;
    const std::filesystem::path file = FileOf(name);
    int error = 0;
    const auto bytes = ReadFileLimited(file, kPropertyListMaxBytes, &error);
    if (!bytes) {
        // A missing file is a normal empty domain; another error means there may be contents that
        // must not be overwritten unnoticed.
        unreadable = error != ENOENT;
        return CFRef<CFDictionaryRef>(CFDictionaryCreateMutable());
    }
    CFRef<CFTypeRef> value(CFPropertyListCreateWithData(*bytes, kCFPropertyListMutableContainers));
    if (!CFCast<CFDictionary>(value.get())) {
        unreadable = true;
        return CFRef<CFDictionaryRef>(CFDictionaryCreateMutable());
    }
    return CFRef<CFDictionaryRef>(CFCast<CFDictionary>(value.release()));
}

Domain* Find(CFStringRef domainRef)
{
    const std::string name = DomainName(domainRef);
    if (name.empty())
        return nullptr;
    // A map node stays put when other domains are added, so the returned pointer holds until the
    // testing setter clears the map.
    Domain& domain = TheStore().domains[name];
    if (!domain.loaded) {
        domain.values = ReadDomainFile(name, domain.unreadable);
        domain.loaded = true;
    }
    return &domain;
}

// Creates the folder and its missing parents; the folder itself is private to the user.
bool MakeFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    if (std::filesystem::is_directory(folder, error))
        return true;
    std::filesystem::create_directories(folder.parent_path(), error);
    // Mode 0700 goes to this last folder, not to parents made above. EEXIST can mean that another
    // process made it in between or that a plain file has the name, which the final is_directory
    // settles.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    return std::filesystem::is_directory(folder, error);
}

}  // namespace

std::filesystem::path PreferencesFolder()
{
    const Store& store = TheStore();
    if (store.folderForTesting)
        return *store.folderForTesting;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative path is ignored, here and in HOME below. With HOME=/home/u and no XDG_CONFIG_HOME
    // the result is /home/u/.config/tolvarine.
    if (config && config[0] == '/')
        return std::filesystem::path(config) / "tolvarine";
    const char* home = std::getenv("HOME");
    std::string homeFolder = home && home[0] == '/' ? home : "";
    if (homeFolder.empty()) {
        if (const passwd* user = ::getpwuid(::geteuid()); user && user->pw_dir)
            homeFolder = user->pw_dir;
    }
    return std::filesystem::path(homeFolder.empty() ? "/" : homeFolder) / ".config" / "tolvarine";
}

std::optional<std::filesystem::path> PreferencesFileOfDomain(CFStringRef domain)
{
    const std::string name = DomainName(domain);
    if (name.empty())
        return std::nullopt;
    return FileOf(name);
}

void SetPreferencesFolderForTesting(std::optional<std::filesystem::path> folder)
{
    Store& store = TheStore();
    store.folderForTesting = std::move(folder);
    // Values cached from the old folder must not answer for the new one; unwritten changes are
    // dropped with them.
    store.domains.clear();
}

void CFPreferencesSetValue(CFStringRef key, CFPropertyListRef value, CFStringRef domainRef, CFStringRef user,
                           CFStringRef)
{
    if (!key || !IsCurrentUser(user))
        return;
    Domain* domain = Find(domainRef);
    if (!domain)
        return;
    // Keyed by the text, so a second change to an equal key replaces the first. A null value is
    // recorded as a removal.
    domain->pending[key->Units()] = {CFRef<CFStringRef>::Retain(key), CFRef<CFTypeRef>::Retain(value)};
}

CFPropertyListRef CFPreferencesCopyValue(CFStringRef key, CFStringRef domainRef, CFStringRef user, CFStringRef)
{
    if (!key || !IsCurrentUser(user))
        return nullptr;
    Domain* domain = Find(domainRef);
    if (!domain)
        return nullptr;
    // A pending entry decides even when it is a removal, so the stored value does not show
    // through.
    const auto changed = domain->pending.find(key->Units());
    if (changed != domain->pending.end())
        return CFRetain(changed->second.second.get());
    return CFRetain(CFDictionaryGetValue(domain->values.get(), key));
}

void CFPreferencesSetAppValue(CFStringRef key, CFPropertyListRef value, CFStringRef domain)
{
    CFPreferencesSetValue(key, value, domain, kCFPreferencesCurrentUser, kCFPreferencesAnyHost);
}

CFPropertyListRef CFPreferencesCopyAppValue(CFStringRef key, CFStringRef domain)
{
    return CFPreferencesCopyValue(key, domain, kCFPreferencesCurrentUser, kCFPreferencesAnyHost);
}

bool CFPreferencesSynchronize(CFStringRef domainRef, CFStringRef user, CFStringRef)
{
    if (!IsCurrentUser(user))
        return false;
    const std::string name = DomainName(domainRef);
    Domain* domain = Find(domainRef);
    if (!domain)
        return false;
    if (domain->pending.empty()) {
        domain->loaded = false;  // the next read sees what other processes wrote
        return true;
    }
    bool unreadable = false;
    // Starting from the file rather than the cached values keeps what others wrote meanwhile. If
    // it now holds a=1, b=3 and a=5 is pending, the result is a=5, b=3.
    CFRef<CFDictionaryRef> fresh = ReadDomainFile(name, unreadable);
    // The object is mutable despite its const reference: ReadDomainFile returns dictionaries made
    // by CFDictionaryCreateMutable, called there or in the property list reader.
    auto* values = const_cast<CFDictionary*>(fresh.get());
    for (const auto& [units, change] : domain->pending) {
        if (change.second)
            CFDictionarySetValue(values, change.first.get(), change.second.get());
        else
            CFDictionaryRemoveValue(values, change.first.get());
    }
    // One value with no XML form fails the whole write. The failures from here on leave pending as
    // it was, so a later call can try again.
    const auto xml = CFPropertyListCreateXMLData(values);
    if (!xml || !MakeFolder(PreferencesFolder()))
        return false;
    const std::filesystem::path file = FileOf(name);
    if (unreadable) {
        std::error_code error;
        // Moves the unusable file aside before a new one takes its place. An error matters only if
        // the file is still there.
        std::filesystem::rename(file, file.string() + ".bad", error);
        if (error && std::filesystem::exists(file))
            return false;
    }
    if (WriteFileAtomically(file, *xml, 0600) != 0)
        return false;
    domain->values = std::move(fresh);
    domain->unreadable = false;
    domain->pending.clear();
    return true;
}

bool CFPreferencesAppSynchronize(CFStringRef domain)
{
    return CFPreferencesSynchronize(domain, kCFPreferencesCurrentUser, kCFPreferencesAnyHost);
}

}  // namespace compat
