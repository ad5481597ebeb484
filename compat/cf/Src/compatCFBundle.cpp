/*
 * Serves one main bundle, a folder with an optional Info.plist and resource files, through Core
 * Foundation style calls. CFBundleGetMainBundle makes it on first use, from a testing folder or
 * the data tree, and keeps it behind a lock. The identifier and other values come from the
 * Info.plist, read at the first question about it. Resource lookups join checked names to the
 * folder and ask the file system.
 */
#include "compatCFBundle.h"

#include "compatCFPropertyList.h"
#include "compatDataTree.h"
#include "compatFiles.h"

#include <mutex>
#include <sys/stat.h>

namespace compat {

namespace {

struct MainBundle {
    std::mutex lock;
    bool made = false;
    std::optional<std::filesystem::path> folderForTesting;
    CFRef<CFBundleRef> bundle;
};

MainBundle& TheMainBundle()
{
    static MainBundle main;
    return main;
}

// A plain name is one step of a path: it cannot climb, restart at the root, or be cut short at a
// NUL when used as a C string.
bool IsPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
        name.find('\0') == std::string::npos;
}

}  // namespace

CFDictionaryRef CFBundle::InfoDictionary() const
{
    // The result is kept, even the empty dictionary that stands in for an absent or unusable file,
    // so later changes to the file are not seen.
    if (!m_info) {
        CFRef<CFTypeRef> value;
        if (const auto bytes = ReadFileLimited(m_folder / "Info.plist", kInfoPlistMaxBytes))
            value.reset(CFPropertyListCreateWithData(*bytes, kCFPropertyListImmutable));
        if (CFCast<CFDictionary>(value.get()))
            m_info.reset(CFCast<CFDictionary>(value.release()));
        else
            m_info.reset(CFDictionaryCreateMutable());
    }
    return m_info.get();
}

CFBundleRef CFBundleGetMainBundle()
{
    MainBundle& main = TheMainBundle();
    std::lock_guard<std::mutex> guard(main.lock);
    if (!main.made) {
        // Set before the folder is looked up, so a failure is remembered too: later calls return
        // null without another try until the testing setter clears the flag.
        main.made = true;
        std::filesystem::path folder;
        if (main.folderForTesting) {
            folder = *main.folderForTesting;
        } else {
            try {
                folder = DataTreeDirectory();
            } catch (const std::exception&) {
                return nullptr;  // no data tree installed: no main bundle, which callers check for
            }
        }
        main.bundle.reset(new CFBundle(folder));
    }
    return main.bundle.get();
}

void SetMainBundleFolderForTesting(std::optional<std::filesystem::path> folder)
{
    MainBundle& main = TheMainBundle();
    std::lock_guard<std::mutex> guard(main.lock);
    main.folderForTesting = std::move(folder);
    main.made = false;
    main.bundle.reset();
}

CFBundleRef CFBundleGetBundleWithIdentifier(CFStringRef identifier)
{
    CFBundleRef main = CFBundleGetMainBundle();
    return main && CFEqual(CFBundleGetIdentifier(main), identifier) ? main : nullptr;
}

CFDictionaryRef CFBundleGetInfoDictionary(CFBundleRef bundle) { return bundle ? bundle->InfoDictionary() : nullptr; }

CFTypeRef CFBundleGetValueForInfoDictionaryKey(CFBundleRef bundle, CFStringRef key)
{
    return CFDictionaryGetValue(CFBundleGetInfoDictionary(bundle), key);
}

CFStringRef CFBundleGetIdentifier(CFBundleRef bundle)
{
    if (!bundle)
        return nullptr;
    // A missing, empty or non-string entry gives the default, so a bundle without an Info.plist
    // still has an identifier.
    CFStringRef identifier =
        CFCast<CFString>(CFBundleGetValueForInfoDictionaryKey(bundle, CFSTR("CFBundleIdentifier")));
    return identifier && CFStringGetLength(identifier) > 0 ? identifier : CFSTR(kDefaultBundleIdentifier);
}

CFURLRef CFBundleCopyBundleURL(CFBundleRef bundle)
{
    return bundle ? CFURLCreateWithFileSystemPath(bundle->Folder().string(), true) : nullptr;
}

CFURLRef CFBundleCopyResourcesDirectoryURL(CFBundleRef bundle) { return CFBundleCopyBundleURL(bundle); }

CFURLRef CFBundleCopyResourceURL(CFBundleRef bundle, CFStringRef name, CFStringRef type, CFStringRef subfolder)
{
    if (!bundle || !name)
        return nullptr;
    std::string file = CFStringToUTF8(name);
    const std::string extension = CFStringToUTF8(type);
    if (!extension.empty())
        file += "." + extension;
    // Tested after the extension is joined, so a slash in either part is caught: "a" with type
    // "b/c" makes "a.b/c", which is refused.
    if (!IsPlainName(file))
        return nullptr;
    std::filesystem::path path = bundle->Folder();
    if (subfolder && CFStringGetLength(subfolder) > 0) {
        const std::string folder = CFStringToUTF8(subfolder);
        // An absolute subfolder fails at its first step, "/"; otherwise /= would drop the bundle
        // folder. A trailing slash gives an empty last step and fails too.
        for (const auto& step : std::filesystem::path(folder))
            if (!IsPlainName(step.string()))
                return nullptr;
        path /= folder;
    }
    path /= file;
    struct stat info { };
    if (::stat(path.c_str(), &info) != 0)
        return nullptr;
    return CFURLCreateWithFileSystemPath(path.string(), S_ISDIR(info.st_mode));
}

}  // namespace compat
