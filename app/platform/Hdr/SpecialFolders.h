// Special folders: where support files and the folders "GUI", "Templates", "Stationery",
// "Samples", "Scripts" and "Nicknames" lie.
//
// They exist in up to three places: inside the bundle (the data tree's "SpecialPurpose" folder,
// read-only), in the folders of the items search path (a preference), and in the program's
// folder "Tolvarine" inside the user's Documents folder. The active search path is the stored one
// followed by the bundle's folders, so the user's folders win. Documents is $XDG_DOCUMENTS_DIR,
// else the XDG_DOCUMENTS_DIR line of user-dirs.dirs in the configuration folder, else
// ~/Documents. Nothing is cached: each call looks at the disk. Main thread only.
#pragma once

#include "CwFile.h"
#include "FileReference.h"
#include "TimeRec.h"

#include "compatResources.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

extern const char* const kScriptsFolderName;

std::string GetTemplatesName();
std::string GetStationeryName();
std::string GetSamplesName();
std::string GetScriptsName();
std::string GetGUIName();
std::string GetNicknameFolderName();
std::u16string GetWideNicknameFolderName();
// The items folder's name (numbered string 17) as a new string the caller releases.
compat::CFStringRef GetZelvaneItemsName();

// Writes the maker's domain (where the search path is stored) to disk.
void SyncZVItemsSearchPath();
// Empty on this platform.
std::vector<CwFile> GetSystemDefaultZVItemsSearchPath();
std::vector<CwFile> GetActiveZVItemsSearchPath();
// The bundle's items folder, "GUI", "Templates" and "Stationery" that exist, in that order.
std::vector<std::shared_ptr<FileReference>> GetEmbeddedInstallLocation();
// "SpecialPurpose" in the bundle, whether it exists or not; empty without a bundle.
std::shared_ptr<FileReference> GetSpecialPurposeDirectory();

// The first folder of the active path holding a file of that name: 0 and the file, else the
// last status (-43 when none).
OSErr GetSupportingFile(const std::string& name, CwFile* file);
// Every folder of that name along the active path, once each: a child of each entry, or, for an
// entry that is itself an items folder or has the name, its sibling. 0 when one was found.
OSErr GetSupportingFolders(const std::string& name, std::vector<CwFile>& folders, bool firstOnly);
OSErr GetSupportingFolder(const std::string& name, CwFile* folder);
// The first items folder along the active path that may be written to; -43 when none.
OSErr GetWriteableZVItemsFolder(CwFile* folder);
// The support file named by numbered string `stringId`, found along the active path; the file
// object is made when the pointer holds none.
OSErr InitZelvaneFolderFile(std::int16_t stringId, std::unique_ptr<CwFile>* file);
// A null file stores the file-error message for action 532 and returns 941.
OSErr InitZelvaneFolderFile(const std::string& name, CwFile* file);

// Reads the support text file of numbered string `stringId` when it changed on disk since
// `lastRead` (or `changed` is set): then the text is replaced, `changed` set and `lastRead`
// moved to the file's time. A failure stores a file-error message and returns 941 (-108 for any
// other exception).
OSErr ReadZelvaneFolderTextFile(std::int16_t stringId, bool& changed, TimeRec& lastRead, std::string& text);
// True when the file must be read and is now open for reading; throws a 16-bit status.
bool OpenZelvaneFolderTextFile(CwFile* file, TimeRec* fileTime, const TimeRec& lastRead, bool changed);

std::shared_ptr<FileReference> GetUserDocumentDirectory(bool create);
std::shared_ptr<FileReference> GetUserTolvarineDocumentsDirectory(bool create);
std::shared_ptr<FileReference> GetUserTemplatesDirectory(bool create);
std::shared_ptr<FileReference> GetUserStationeryDirectory(bool create);
std::shared_ptr<FileReference> GetNicknameSaveLocation(bool create);
// The user's nickname folder, the first items folder's "Nicknames", the bundle's.
std::vector<std::shared_ptr<FileReference>> GetNicknamesLocations(bool create);
// The ".zvxml" files of the nickname folders, the first folder winning for a name; the bundle's
// files whose names the user removed are left out.
std::vector<std::shared_ptr<FileReference>> GetActiveNicknameFiles();
std::set<std::u16string> GetIgnoredEmbeddedNicknames();
void ClearIgnoredEmbeddedNicknames();
// Deletes a nickname file the user may delete; a read-only one's name is added to the ignore
// list instead.
void RemoveNicknameFile(const std::shared_ptr<FileReference>& file);

// The file in the user's folder when it exists there, else in the bundle's folder of that name.
std::shared_ptr<FileReference> GetSpecialFileWide(const std::u16string& name,
                                                  const std::shared_ptr<FileReference>& userFolder,
                                                  const std::string& bundleFolderName);
std::shared_ptr<FileReference> FindTemplateFileWide(const std::u16string& name);
std::shared_ptr<FileReference> FindStationeryFileWide(const std::u16string& name);

// Puts the handle into the file's resource file under type, id and name (its first 255 bytes),
// replacing a resource of that type and id; the resource calls' status.
OSErr ReplaceResource(CwFile* file, compat::Handle resource, compat::ResType type, std::int16_t id,
                      const std::string& name);

// Opens URLs in the desktop's handler for them.
class CICInstance {
public:
    explicit CICInstance(compat::FourCharCode signature);
    ~CICInstance();
    // Opens an http, https, mailto or file URL (xdg-open, the URL as its one argument); any other
    // text, or a failure to start the opener, throws MacError. The selection is the whole URL.
    void LaunchURL(const std::string& url, std::int32_t* selectionStart, std::int32_t* selectionEnd,
                   const std::string& hint);
    bool WasUsed() const { return m_used; }
    compat::FourCharCode Signature() const { return m_signature; }

private:
    compat::FourCharCode m_signature;
    bool m_used = false;
};

// Closes the file's forks when it goes out of scope (those still open, of a file that exists).
class StFileCloser {
public:
    explicit StFileCloser(CwFile* file)
        : m_file(file)
    {
    }
    virtual ~StFileCloser();
    StFileCloser(const StFileCloser&) = delete;
    StFileCloser& operator=(const StFileCloser&) = delete;

private:
    CwFile* m_file;
};

bool StringHasPrefix(compat::CFStringRef string, compat::CFStringRef prefix);
