// The program's handle on one file or folder on disk.
//
// A file object names its file in one of three ways: by a file system reference (FSRef: the
// resolved absolute path with its device and inode), by the reference of its folder plus a name,
// or by an alias record (AliasRecord.h); each form is derived from the others on first need and
// kept. It also owns the open data fork with its 4096-byte buffer, the open resource file (the
// hidden ".<name>.rsrc" beside the file, compatResources.h), the Finder type it creates files
// with, and the safe exchange of a freshly written file with the one it replaces.
//
// Symbolic links play the part of alias files: a reference follows a chain of links to its end
// (a chain that never ends names no file, -43). Finder type, creator and flags live in the
// extended attribute "user.tolvarine.finderinfo" (10 bytes, big-endian type, creator, flags);
// where the file system refuses extended attributes they read as 0 and are not written. A file
// without any write permission bit is locked.
//
// Statuses are 16-bit file statuses: 0, -43 file not found, -50 parameter error, -38 file not
// open, -47 busy, -48 duplicate name, -37 bad name, -54 permission ... Main thread only.
#pragma once

#include "FileTypes.h"

#include "compatCFBase.h"
#include "compatHandles.h"

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class FileReference;
class TimeRec;

using OSErr = std::int16_t;

// A file system reference: the absolute path with every link resolved, and the file's device
// and inode. Two references are equal when they name the same device and inode.
struct FSRef {
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FSRef& other) const
    {
        return !path.empty() && !other.path.empty() && device == other.device && inode == other.inode;
    }
};

// The reference of an existing file or folder (links followed); its status otherwise.
OSErr MakeFSRef(const std::string& path, FSRef* ref);

// Direction of the data-fork buffer.
enum RWFlag { kReadBuffer = 0, kWriteBuffer = 1 };

// Finder flags: the stationery bit.
inline constexpr std::uint16_t kIsStationery = 0x0800;

class CwFile {
public:
    CwFile();
    // The file of an existing reference; else its parent folder (when that exists) and its name.
    explicit CwFile(const std::shared_ptr<FileReference>& reference);
    CwFile(const CwFile& other);
    CwFile& operator=(const CwFile& other);
    virtual ~CwFile();

    // Empties the object (closes nothing: callers close forks first).
    void Init();

    // Same file on disk (device and inode); false when either does not resolve.
    bool operator==(const CwFile& other) const;
    // Orders by full path (bytes), so a set treats two objects naming one path as one.
    bool operator<(const CwFile& other) const;

    // ---- naming ------------------------------------------------------------------------------
    void SetFileFSRef(const FSRef& ref);
    void SetParentFSRef(const FSRef& parent);
    OSErr SetParentTo(const CwFile& parent);
    // -37 (bdNamErr), changing nothing, for a name that cannot name a folder entry: empty, "."
    // or "..", holding "/" or NUL, over 255 units or over 255 bytes on disk.
    OSErr SetName(const std::u16string& name);
    // Bytes: ASCII as it is; other text as UTF-8 when it is valid UTF-8, else as Mac Roman.
    OSErr SetName(const std::string& name);
    // Keeps a copy of the handle's alias record.
    void SetAlias(compat::Handle alias);
    // An existing path becomes the reference; otherwise the folder is the path up to its last
    // "/" and the name what follows (no "/": an empty name).
    void SetFullPathName(const std::string& path);

    // ---- resolution --------------------------------------------------------------------------
    OSErr GetFileFSRef(FSRef* ref) const;
    OSErr GetParentFSRef(FSRef* parent) const;
    OSErr GetNameUnicode(std::u16string* name) const;
    // Made on first use from the resolved file; stays owned by the file object.
    OSErr GetAlias(compat::Handle* alias) const;
    std::shared_ptr<FileReference> GetReference() const;
    // Follows a chain of links in place; isFolder and wasAlias (may be null) say what it found.
    static OSErr ResolveFileAlias(FSRef& ref, bool* isFolder, bool* wasAlias);

    // ---- names and paths ---------------------------------------------------------------------
    // The name in Mac Roman, or UTF-8 when Mac Roman cannot hold it; "" without a name.
    std::string GetName() const;
    std::string GetDisplayName() const;
    // The text after the last "." when the file-type table knows it as an extension, else "".
    std::string GetExtension() const;
    // Replaces the known extension (keeping the dot) by the bytes, or appends them to the whole
    // name; the SetName status.
    OSErr ChangeExtensionTo(const std::string& extension);
    // The resolved file's path (POSIX style; other styles do not exist here), in Mac Roman or
    // UTF-8 when Mac Roman cannot hold it, at most 2048 bytes; "" when it does not resolve.
    std::string GetFullPathName() const;
    // The path as the file system takes it, for C libraries; "" when it does not resolve.
    std::string GetFullPathNameForExternC() const;
    // A new string (the caller releases it), or null: with fullPath the POSIX path (null when
    // the file does not resolve), else the name; withoutExtension cuts at the last "." after the
    // first character; prefix and suffix are put around a non-empty result.
    compat::CFStringRef GetDisplayPathW(bool withoutExtension, bool fullPath, compat::CFStringRef prefix,
                                        compat::CFStringRef suffix) const;

    // ---- queries -----------------------------------------------------------------------------
    bool IsNull() const;
    OSErr TestExist() const;
    bool IsDirectory() const;
    bool IsWriteableDirectory() const;
    // The content-modification time (seconds since 2001); 0 and the status when it fails.
    OSErr GetModTime(TimeRec* time) const;
    OSErr GetFileTypeFromDisk(FinderFileType* type) const;
    void GuessFileType();
    std::int32_t GetFilter() const;
    OSErr TestStationery(bool* isStationery) const;
    // The Finder type, creator and flags of the resolved file (0 where the file system keeps
    // none).
    OSErr GetFinderInfo(FinderFileType* type, FinderFileType* creator, std::uint16_t* flags) const;
    OSErr SetFinderInfo(FinderFileType type, FinderFileType creator, std::uint16_t flags) const;
    // The data fork's size (the file's length).
    OSErr GetDataForkSize(std::int64_t* size) const;

    // ---- creation, deletion, forks -----------------------------------------------------------
    OSErr CreateFile(FinderFileType creator);
    std::shared_ptr<FileReference> CreateSubdirectory(const std::u16string& name) const;
    OSErr DeleteFile();
    OSErr MakeStationery(bool stationery);
    void SetForWriting(bool forWriting) { m_forWriting = forWriting; }
    bool IsForWriting() const { return m_forWriting; }
    OSErr Open(FinderFileType creator);
    OSErr Close();
    bool IsDataForkOpen() const { return m_dataFork >= 0; }
    // The open data fork's descriptor (-1 when closed): where the file is now, whatever its name.
    int DataForkDescriptor() const { return m_dataFork; }
    OSErr OpenRsrc();
    OSErr CloseRsrc();
    std::int16_t GetResourceRefNum() const { return m_resourceFile; }
    // The hidden resource file beside the resolved file; "" when the file does not resolve.
    std::string GetResourceFilePath() const;

    // ---- buffered data fork ------------------------------------------------------------------
    // Reads exactly `count` bytes; -39 (end of file) before copying anything when fewer are left.
    OSErr Read(void* destination, std::uint32_t count);
    // Reads as many bytes as the string holds; the string changes only on success.
    OSErr Read(std::string& bytes);
    // Reads straight from the fork's current position, past the buffer.
    OSErr ReadRaw(std::string& bytes);
    OSErr Write(const void* source, std::uint32_t count);
    // Flushes (status dropped) and frees the buffer.
    void CloseFileBuffer();
    friend OSErr FlushFileBuffer(CwFile& file);
    friend void InitFileBuffer(CwFile& file, RWFlag direction);

    // ---- exchange and temporary files --------------------------------------------------------
    // Replaces the target's file by this one: this file's bytes are synced and given the
    // target's mode, the two swap names atomically (renameat2 RENAME_EXCHANGE, else a rename over
    // the target), the file at the target's name gets Finder type `type`, the old contents are
    // deleted (busy: retried 20 more times, 50 ms apart) and both objects name the new file.
    // Between file systems the bytes are first copied beside the target. A target that does not
    // exist yet gets this file under its name in one rename (never over a file that appeared
    // there meanwhile), with the mode a new file there would have.
    OSErr Exchange(CwFile& target);
    // A new empty file "ZV_Temp.<n>" (the first free n) in the user's private temporary folder,
    // reserved there (created with O_EXCL) so no other process can take the name.
    static OSErr GetTempFile(CwFile& out);
    // The same reservation of "ZV_Temp.<n>" in the given folder (a safe save's temporary file
    // beside its target).
    static OSErr GetTempFileIn(const FSRef& folder, CwFile& out);
    // The private temporary folder: $XDG_RUNTIME_DIR/tolvarine, else /tmp/tolvarine-<uid>,
    // created 0700; refused (-54) unless it is a folder of this user's that only the user may
    // use.
    static OSErr GetTemporaryFolder(FSRef* folder);

    // The Finder type used when creating and exchanging.
    FinderFileType type = 0;

private:
    void CopyFrom(const CwFile& other);
    void DisposeAlias();
    std::string ParentPathForName() const;

    int m_dataFork = -1;
    std::int16_t m_resourceFile = 0;
    bool m_forWriting = false;
    bool writeBuffered = false;
    mutable FSRef m_parent;
    mutable bool m_parentKnown = false;
    mutable FSRef m_ref;
    mutable bool m_refKnown = false;
    mutable std::u16string m_name;
    std::unique_ptr<std::uint8_t[]> buffer;
    std::uint32_t bufferPos = 0;
    std::uint32_t bufferLength = 0;
    std::uint32_t filePos = 0;
    std::uint32_t fileLength = 0;
    mutable compat::Handle m_alias = nullptr;
};

OSErr FlushFileBuffer(CwFile& file);
void InitFileBuffer(CwFile& file, RWFlag direction);

// Opens the file in the application the desktop assigns to it (xdg-open, given the path as its
// one argument); 0 once the opener is started.
OSErr OpenFinderFile(CwFile* file);

// The format names of the open or save list and, when `types` is given, their types in the same
// order (from the resources 'Otyp' 1 and 'NavP' 257).
std::vector<std::string> GetFileTypeList(bool forSaving, std::vector<FinderFileType>* types = nullptr);
// The type codes and names of an open dialog's 'Otyp' resource (1 opening and inserting, 3 custom
// pictures) in resource order: complete records only, none for a count with its high bit set.
std::vector<std::pair<FinderFileType, std::string>> GetOpenTypeList(std::int16_t id);

// Shows the system's folder chooser with the prompt, starting in `start` when that resolves:
// a new file object (the caller's) for the chosen folder, or null with `status` set (-128 when
// the user cancelled). The start folder is handed to the chooser directly, so no event callback
// is needed to place it.
std::unique_ptr<CwFile> AskUserForDirectory(const std::string& prompt, const CwFile* start, OSErr* status);

// ---- what tests replace ------------------------------------------------------------------------

// The calls that meet the outside: removing a file, pausing between retries, starting a program
// (argv, no shell; answers 0 or an errno value). Tests install their own.
struct FileSystemHooks {
    std::function<int(const std::string& path)> unlink;
    std::function<void(std::chrono::milliseconds)> sleep;
    std::function<int(const std::vector<std::string>& argv)> launch;
};
// Starts the program with those arguments (posix_spawnp: no shell) without waiting for it;
// 0 or the errno value.
int LaunchExternalProgram(const std::vector<std::string>& argv);
// The hooks in use; Set returns the ones it replaces. An empty member keeps the standard call.
FileSystemHooks SetFileSystemHooksForTesting(FileSystemHooks hooks);
const FileSystemHooks& CurrentFileSystemHooks();
