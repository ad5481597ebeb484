// The application's bundle: the data tree (share/tolvarine, compatDataTree.h) plays the bundle
// and its resources folder, and "Info.plist" there, when present, is its information dictionary.
#pragma once

#include "compatCFURL.h"

#include <filesystem>
#include <optional>

namespace compat {

// The identifier of the application's preference domain when the information dictionary names
// none.
inline constexpr const char* kDefaultBundleIdentifier = "org.tolvarine.Tolvarine";
// An information dictionary larger than this is not read.
inline constexpr std::size_t kInfoPlistMaxBytes = 1024 * 1024;

class CFBundle final : public CFObject {
public:
    static constexpr CFTypeID kTypeID = kCFBundleTypeID;
    explicit CFBundle(std::filesystem::path folder)
        : m_folder(std::move(folder))
    {
    }
    CFTypeID TypeID() const override { return kTypeID; }
    const std::filesystem::path& Folder() const { return m_folder; }
    // Read on first use: an empty dictionary when the file is missing, unreadable, too large or
    // not a dictionary.
    CFDictionaryRef InfoDictionary() const;

private:
    std::filesystem::path m_folder;
    mutable CFRef<CFDictionaryRef> m_info;
};
using CFBundleRef = const CFBundle*;

// The application's bundle (lent), or null when the program has no data tree.
CFBundleRef CFBundleGetMainBundle();
// The main bundle when the identifier is its own; null otherwise (there are no other bundles).
CFBundleRef CFBundleGetBundleWithIdentifier(CFStringRef identifier);
CFDictionaryRef CFBundleGetInfoDictionary(CFBundleRef bundle);
CFTypeRef CFBundleGetValueForInfoDictionaryKey(CFBundleRef bundle, CFStringRef key);
// "CFBundleIdentifier" of the information dictionary when it is a non-empty string, else
// kDefaultBundleIdentifier (lent).
CFStringRef CFBundleGetIdentifier(CFBundleRef bundle);
CFURLRef CFBundleCopyBundleURL(CFBundleRef bundle);
CFURLRef CFBundleCopyResourcesDirectoryURL(CFBundleRef bundle);
// The resource "name.type" (or "name" when the type is null or empty) inside the subfolder of the
// resources folder, when it exists; null otherwise. Names holding "/" or a ".." step find nothing.
CFURLRef CFBundleCopyResourceURL(CFBundleRef bundle, CFStringRef name, CFStringRef type, CFStringRef subfolder);

// Tests: the main bundle's folder (the data tree when empty), read afresh on the next call.
void SetMainBundleFolderForTesting(std::optional<std::filesystem::path> folder);

}  // namespace compat
