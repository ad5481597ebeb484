/*
 * Names a file on disk in one of three ways (a resolved path, an alias record, or a parent folder
 * plus a name) and turns one into another on demand. Const lookups cache what they find, and the
 * setters drop what no longer fits the new identity. Open obtains a descriptor, Read and Write
 * share one buffer of at most 4096 bytes on it, and Close flushes and syncs it. Finder information
 * lives in an extended attribute and resources in a hidden sidecar file. Exchange puts a finished
 * new file under the target's name together with mode, sidecar and type. The functions at the end
 * launch an opener, list file types from resources and ask for a folder.
 */
#include "CwFile.h"

#include "AliasRecord.h"
#include "FileNameText.h"
#include "FileReference.h"
#include "HandleUtilities.h"

#include "TimeRec.h"
#include "compatCalendar.h"
#include "compatPlatform.h"
#include "compatResources.h"
#include "compatTextEncoding.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>

extern char** environ;

using compat::FourCC;

namespace {

constexpr const char* kFinderInfoAttribute = "user.tolvarine.finderinfo";
constexpr std::uint32_t kWriteBufferSize = 4096;
constexpr std::size_t kMaxPathBytes = 2048;
constexpr std::chrono::milliseconds kBusyPause(50);

// ---- the hooks tests replace -----------------------------------------------------------------

int StandardUnlink(const std::string& path)
{
    struct stat info { };
    // lstat looks at the path itself, so a symbolic link to a folder is unlinked as a link and
    // does not reach rmdir, which would refuse it.
    const bool folder = ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    return (folder ? ::rmdir(path.c_str()) : ::unlink(path.c_str())) == 0 ? 0 : errno;
}

void StandardSleep(std::chrono::milliseconds pause) { std::this_thread::sleep_for(pause); }

int StandardLaunch(const std::vector<std::string>& argv)
{
    // arguments[0] is used below as the program to start, so an empty list has to stop here.
    if (argv.empty())
        return EINVAL;
    std::vector<char*> arguments;
    for (const std::string& argument : argv)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    // The spawn call finds the end of the argument list by this null pointer. The other pointers
    // point into argv, which outlives the call.
    arguments.push_back(nullptr);
    pid_t child = 0;
    // posix_spawnp searches PATH and returns the error number as its result, so errno is not
    // consulted. The child gets this process's environment.
    const int error = ::posix_spawnp(&child, arguments[0], nullptr, nullptr, arguments.data(), environ);
    if (error != 0)
        return error;
    // The opener runs on its own; this thread only collects its exit so no zombie stays.
    std::thread([child] { ::waitpid(child, nullptr, 0); }).detach();
    return 0;
}

FileSystemHooks& Hooks()
{
    // One set of hooks for the whole program, built on first use. Unlink, Sleep and Launch look
    // here at every call, so a swapped hook takes effect at once.
    static FileSystemHooks hooks;
    return hooks;
}

// An empty hook means the standard behavior, so a test may replace one of the three and leave the
// others alone.
int Unlink(const std::string& path) { return Hooks().unlink ? Hooks().unlink(path) : StandardUnlink(path); }
void Sleep(std::chrono::milliseconds pause) { Hooks().sleep ? Hooks().sleep(pause) : StandardSleep(pause); }
int Launch(const std::vector<std::string>& argv)
{
    return Hooks().launch ? Hooks().launch(argv) : StandardLaunch(argv);
}

// Deletes, retrying while the file is busy: `retries` more attempts, 50 ms apart.
OSErr DeleteWithRetries(const std::string& path, int retries)
{
    // Busy is the one status worth waiting for; success and other errors return at once. With 10
    // retries there are at most 11 attempts and 10 pauses, about half a second in total.
    OSErr status = FileStatusFromErrno(Unlink(path));
    for (int attempt = 0; status == compat::fBsyErr && attempt < retries; ++attempt) {
        Sleep(kBusyPause);
        status = FileStatusFromErrno(Unlink(path));
    }
    return status;
}

// ---- paths and names ---------------------------------------------------------------------------

std::string Join(const std::string& folder, const std::string& name)
{
    // The root already ends in a slash: "/" and "a" give "/a", while "/d" and "a" give "/d/a".
    return folder == "/" ? "/" + name : folder + "/" + name;
}

std::string ParentOf(const std::string& path)
{
    // Works on the text alone, without touching the disk: "/d/a" gives "/d", "/a" gives "/", and a
    // bare "a" gives "." for the current folder.
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string LastStepOf(const std::string& path)
{
    // The part after the last slash: "/d/a" gives "a", a text without a slash is returned whole,
    // and "/" gives an empty text.
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Bytes to the program's byte strings: Mac Roman when it holds the text, else the bytes as
// they are (UTF-8).
std::string ToProgramBytes(const std::string& utf8)
{
    return compat::ConvertFromUTF8(compat::kTextEncodingMacRoman, utf8, utf8.size()).value_or(utf8);
}

// The resource file is a hidden neighbor of the data file: "/d/a.gif" has its resources in
// "/d/.a.gif.rsrc". DeleteFile and Exchange must treat the two as a pair.
std::string SidecarOf(const std::string& path) { return Join(ParentOf(path), "." + LastStepOf(path) + ".rsrc"); }

// ---- Finder information ------------------------------------------------------------------------

struct FinderInfo {
    // Zero in all three fields also stands for a file that carries no Finder information.
    FinderFileType type = 0;
    FinderFileType creator = 0;
    std::uint16_t flags = 0;
};

// Errors that mean the attribute is absent or is not kept for this file. Reading and writing both
// treat them as success, so saving still works on file systems without extended attributes.
bool AttributesRefused(int error) { return error == ENODATA || error == ENOTSUP || error == EPERM || error == E2BIG; }

OSErr ReadFinderInfo(const std::string& path, FinderInfo& info)
{
    info = FinderInfo{};
    // The record is 10 bytes, high byte first: type in bytes 0 to 3, creator in 4 to 7, flags in 8
    // and 9. WriteFinderInfo must keep the same layout, or files already marked would read
    // wrongly.
    unsigned char bytes[10] = {};
    const ssize_t got = ::getxattr(path.c_str(), kFinderInfoAttribute, bytes, sizeof bytes);
    // ERANGE means the stored value is longer than these 10 bytes, so it is not a record of this
    // layout and reads as none. The caller sees noErr with zero fields and cannot tell that from a
    // record of zeros.
    if (got < 0)
        return errno == ERANGE || AttributesRefused(errno) ? compat::noErr : FileStatusFromErrno(errno);
    if (got < static_cast<ssize_t>(sizeof bytes))
        return compat::noErr;  // a cut record reads as none
    // Joins four bytes high byte first, whatever the byte order of the machine: the bytes of
    // "TEXT", 54 45 58 54 in hex, become 0x54455854. The casts come before the shifts so that a
    // high byte does not run into the sign bit of an int.
    auto word = [&](int at) {
        return (static_cast<std::uint32_t>(bytes[at]) << 24) | (static_cast<std::uint32_t>(bytes[at + 1]) << 16) |
            (static_cast<std::uint32_t>(bytes[at + 2]) << 8) | bytes[at + 3];
    };
    info.type = word(0);
    info.creator = word(4);
    info.flags = static_cast<std::uint16_t>((bytes[8] << 8) | bytes[9]);
    return compat::noErr;
}

OSErr WriteFinderInfo(const std::string& path, const FinderInfo& info)
{
    unsigned char bytes[10];
    // The shift runs 24, 16, 8, 0, which writes the high byte first and mirrors word() in
    // ReadFinderInfo.
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<unsigned char>(info.type >> (24 - 8 * i));
        bytes[4 + i] = static_cast<unsigned char>(info.creator >> (24 - 8 * i));
    }
    bytes[8] = static_cast<unsigned char>(info.flags >> 8);
    bytes[9] = static_cast<unsigned char>(info.flags);
    // The last argument, 0, lets the call create the attribute or replace an existing one.
    if (::setxattr(path.c_str(), kFinderInfoAttribute, bytes, sizeof bytes, 0) == 0)
        return compat::noErr;
    // Where the file system keeps no attributes (or the file may not be changed) the
    // information is simply not kept.
    return AttributesRefused(errno) || errno == EACCES ? compat::noErr : FileStatusFromErrno(errno);
}

FinderFileType CreatorFor(FinderFileType type, FinderFileType otherwise)
{
    // The chosen type can override the caller's creator: PNGf with creator ZVTD is written with
    // 8BIM, while a type not listed here keeps the creator passed in.
    if (type == FourCC("BMP ") || type == FourCC("GIFf") || type == FourCC("PNGf") || type == FourCC("TIFF"))
        return FourCC("8BIM");
    if (type == FourCC("SVG "))
        return FourCC("sfri");
    return otherwise;
}

// ---- fork input and output ---------------------------------------------------------------------

OSErr ReadFork(int fd, void* destination, std::size_t count)
{
    auto* at = static_cast<char*>(destination);
    // read may deliver less than was asked for, so the loop goes on until count bytes have
    // arrived. If the file ends first the result is eofErr, and the destination then holds the
    // part that was read.
    while (count > 0) {
        const ssize_t got = ::read(fd, at, count);
        if (got < 0) {
            // A signal interrupted the call before it moved any data; trying again loses nothing.
            if (errno == EINTR)
                continue;
            return FileStatusFromErrno(errno);
        }
        if (got == 0)
            return compat::eofErr;
        at += got;
        count -= static_cast<std::size_t>(got);
    }
    return compat::noErr;
}

OSErr WriteFork(int fd, const void* source, std::size_t count)
{
    const auto* at = static_cast<const char*>(source);
    // write may accept only part of the block, so the pointer and the count move on by what was
    // taken. On an error, earlier parts may already be in the file.
    while (count > 0) {
        const ssize_t written = ::write(fd, at, count);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return FileStatusFromErrno(errno);
        }
        at += written;
        count -= static_cast<std::size_t>(written);
    }
    return compat::noErr;
}

void SyncFolderOf(const std::string& path)
{
    // A rename is recorded in the folder, so the folder must be synced too for the new name to
    // survive a crash. This is an extra effort: a failure here is not reported.
    const int fd = ::open(ParentOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A fresh hidden file in the folder holding a copy of the file's bytes; its path, or the status.
OSErr CopyBeside(const std::string& source, const std::string& folder, std::string* copy)
{
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return FileStatusFromErrno(errno);
    std::random_device random;
    int out = -1;
    // O_EXCL makes open fail when the name is taken, so an existing file is not overwritten. That
    // failure alone leads to another random name, up to 100 times; any other error ends the
    // search.
    for (int attempt = 0; attempt < 100 && out < 0; ++attempt) {
        *copy = Join(folder, ".ZV_Copy." + std::to_string(random() % 1000000));
        out = ::open(copy->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (out < 0 && errno != EEXIST)
            break;
    }
    if (out < 0) {
        // The status is taken before close, which may change errno.
        const OSErr status = FileStatusFromErrno(errno);
        ::close(in);
        return status;
    }
    OSErr status = compat::noErr;
    char block[65536];
    for (;;) {
        const ssize_t got = ::read(in, block, sizeof block);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            status = FileStatusFromErrno(errno);
            break;
        }
        if (got == 0)
            break;
        // WriteFork handles partial writes, so after noErr the whole block has been handed over
        // and the next one can be read.
        status = WriteFork(out, block, static_cast<std::size_t>(got));
        if (status != compat::noErr)
            break;
    }
    // The copy will be renamed over the target, so its bytes must reach the disk before its name
    // does.
    if (status == compat::noErr && ::fsync(out) != 0)
        status = FileStatusFromErrno(errno);
    ::close(in);
    ::close(out);
    // A partial copy is removed here; after a failure the caller has no file to clean up.
    if (status != compat::noErr)
        ::unlink(copy->c_str());
    return status;
}

}  // namespace

int LaunchExternalProgram(const std::vector<std::string>& argv) { return Launch(argv); }

FileSystemHooks SetFileSystemHooksForTesting(FileSystemHooks hooks)
{
    // After the swap the parameter holds the hooks that were in force before, so a test can put
    // them back by passing the returned value in again.
    std::swap(Hooks(), hooks);
    return hooks;
}

const FileSystemHooks& CurrentFileSystemHooks() { return Hooks(); }

OSErr MakeFSRef(const std::string& path, FSRef* ref)
{
    // A path with a zero byte inside would be cut at that byte by c_str() and name a different
    // file, so it counts as not found.
    if (path.empty() || path.find('\0') != std::string::npos)
        return compat::fnfErr;
    char resolved[PATH_MAX];
    // realpath needs the file to exist. It follows links and removes relative steps, so two
    // spellings of one file lead to the same path.
    if (!::realpath(path.c_str(), resolved))
        return FileStatusFromErrno(errno);
    struct stat info { };
    if (::stat(resolved, &info) != 0)
        return FileStatusFromErrno(errno);
    // A null ref turns the call into a mere test of whether the path resolves.
    if (ref)
        *ref = FSRef{resolved, info.st_dev, info.st_ino};
    return compat::noErr;
}

// ---- value semantics ---------------------------------------------------------------------------

CwFile::CwFile() = default;

CwFile::CwFile(const std::shared_ptr<FileReference>& reference)
{
    // A null reference leaves a null object, which IsNull reports.
    if (!reference)
        return;
    FSRef ref;
    // An existing file is held by its resolved path. Otherwise the object keeps the parent folder
    // and the name, which is enough for CreateFile to make the file later.
    if (reference->ActuallyExists() && MakeFSRef(MacFileReference::SGetFSRef(reference).path, &ref) == compat::noErr) {
        SetFileFSRef(ref);
        return;
    }
    const std::shared_ptr<FileReference> parent = reference->GetParentFileRefPtr();
    FSRef folder;
    if (parent && parent->ActuallyExists() &&
        MakeFSRef(MacFileReference::SGetFSRef(parent).path, &folder) == compat::noErr) {
        SetParentFSRef(folder);
        const std::u16string name = reference->GetName();
        // A longer name is not set; the object then knows its folder but remains null.
        if (name.size() <= 255)
            SetName(name);
    }
}

CwFile::CwFile(const CwFile& other) { CopyFrom(other); }

CwFile& CwFile::operator=(const CwFile& other)
{
    // Without this test, assigning an object to itself would dispose of the alias that CopyFrom is
    // about to duplicate.
    if (this != &other) {
        DisposeAlias();
        CopyFrom(other);
    }
    return *this;
}

// Destruction closes neither fork. Whoever opened them must call Close and CloseRsrc, and bytes
// still in the write buffer are lost without a flush.
CwFile::~CwFile() { DisposeAlias(); }

void CwFile::CopyFrom(const CwFile& other)
{
    // Overwrites m_alias without disposing of it, so the caller must have done that first, as
    // operator= does. The fork numbers are copied as they are: both objects then refer to the same
    // open descriptor.
    type = other.type;
    m_dataFork = other.m_dataFork;
    m_resourceFile = other.m_resourceFile;
    m_forWriting = other.m_forWriting;
    writeBuffered = false;
    m_parent = other.m_parent;
    m_parentKnown = other.m_parentKnown;
    m_ref = other.m_ref;
    m_refKnown = other.m_refKnown;
    m_name = other.m_name;
    // The buffer stays with the other object, along with bytes it has not yet written; the copy
    // starts with no buffer and zero positions.
    buffer.reset();
    bufferPos = bufferLength = filePos = fileLength = 0;
    m_alias = other.m_alias;
    // Each object disposes of its own alias, so the handle must not stay shared between two of
    // them. If duplicating fails, the copy simply has no alias.
    if (m_alias && Handle_NewFromHandle(m_alias) != compat::noErr)
        m_alias = nullptr;
}

void CwFile::Init()
{
    DisposeAlias();
    *this = CwFile();
}

void CwFile::DisposeAlias()
{
    if (m_alias)
        Handle_Dispose(m_alias);
    // Clearing the pointer makes a second call harmless, which matters because several setters and
    // the destructor call this in turn.
    m_alias = nullptr;
}

bool CwFile::operator==(const CwFile& other) const
{
    // Both files must resolve. Two objects that name the same missing file therefore compare
    // unequal, and an object that does not resolve is not even equal to itself.
    FSRef mine, theirs;
    return GetFileFSRef(&mine) == compat::noErr && other.GetFileFSRef(&theirs) == compat::noErr && mine == theirs;
}

// A file that does not resolve, or whose path is too long, counts as an empty path. Such files
// sort before the others and are equivalent to one another in an ordered container.
bool CwFile::operator<(const CwFile& other) const { return GetFullPathName() < other.GetFullPathName(); }

// ---- naming ------------------------------------------------------------------------------------

void CwFile::SetFileFSRef(const FSRef& ref)
{
    // The reference becomes the only source of identity. Folder and name are forgotten here and
    // derived from the path when GetParentFSRef or GetNameUnicode is next called.
    DisposeAlias();
    m_parentKnown = false;
    m_name.clear();
    m_ref = ref;
    m_refKnown = true;
    // Resolving again refreshes path, device and inode. If the file has gone meanwhile, the
    // reference given is kept as it is.
    FSRef resolved;
    if (MakeFSRef(ref.path, &resolved) == compat::noErr)
        m_ref = resolved;
}

void CwFile::SetParentFSRef(const FSRef& parent)
{
    // m_name is left alone, so a name already set is now looked up in the new folder. The old
    // reference must go, or GetFileFSRef would keep answering with the old place.
    DisposeAlias();
    m_refKnown = false;
    m_parent = parent;
    m_parentKnown = true;
}

OSErr CwFile::SetParentTo(const CwFile& parent)
{
    FSRef folder;
    // The parent must exist at this point, because its folder is taken as a resolved path; on
    // failure this object stays unchanged.
    const OSErr status = parent.GetFileFSRef(&folder);
    if (status == compat::noErr)
        SetParentFSRef(folder);
    return status;
}

OSErr CwFile::SetName(const std::u16string& name)
{
    // Checked before anything is changed, so a bad name leaves the object as it was.
    if (!IsValidFileName(name))
        return compat::bdNamErr;
    // The folder must be worked out before the alias and the reference are dropped, as it may be
    // known only through them. An object at "/d/a" given the name "b" then stands for "/d/b".
    GetParentFSRef(nullptr);
    DisposeAlias();
    m_refKnown = false;
    m_name = name;
    return compat::noErr;
}

OSErr CwFile::SetName(const std::string& name)
{
    // UTF-8 comes first because it can reject bytes that do not fit; Mac Roman is the second
    // attempt.
    compat::CFRef<compat::CFStringRef> text(compat::CFStringCreateWithBytes(name, compat::kCFStringEncodingUTF8));
    if (!text)
        text.reset(compat::CFStringCreateWithBytes(name, compat::kCFStringEncodingMacRoman));
    if (!text)
        return compat::bdNamErr;
    return SetName(text.get()->Units());
}

void CwFile::SetAlias(compat::Handle alias)
{
    // From here on the alias alone identifies the file. Reference, folder and name are cleared and
    // found again from the alias on demand.
    DisposeAlias();
    m_parentKnown = false;
    m_refKnown = false;
    m_name.clear();
    if (alias) {
        m_alias = alias;
        if (Handle_NewFromHandle(m_alias) != compat::noErr)
            m_alias = nullptr;
    }
}

void CwFile::SetFullPathName(const std::string& path)
{
    FSRef ref;
    // An existing path is taken over whole. For one that does not exist, folder and name are
    // stored apart: "/d/new.txt" gives the folder "/d" and the name "new.txt", ready for
    // CreateFile.
    if (MakeFSRef(path, &ref) == compat::noErr) {
        SetFileFSRef(ref);
        return;
    }
    const std::size_t slash = path.rfind('/');
    // A text without a slash that names no existing file leaves just the folder the object had;
    // its name is cleared.
    if (slash == std::string::npos) {
        GetParentFSRef(nullptr);
        DisposeAlias();
        m_refKnown = false;
        m_name.clear();
        return;
    }
    const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
    FSRef parent;
    if (MakeFSRef(folder, &parent) != compat::noErr)
        parent = FSRef{folder, 0, 0};  // a folder that does not exist: later calls fail on it
    // The folder goes first: SetName asks for the parent, and an unset one would be derived from
    // the previous identity.
    SetParentFSRef(parent);
    SetName(path.substr(slash + 1));
}

// ---- resolution --------------------------------------------------------------------------------

std::string CwFile::ParentPathForName() const { return m_parent.path; }

OSErr CwFile::GetFileFSRef(FSRef* ref) const
{
    // Answers from the cached reference if there is one, then from the alias, then from folder
    // plus name. A cached reference is not checked against the disk again, so success does not
    // prove that the file still exists; TestExist does that.
    OSErr status = compat::noErr;
    if (!m_refKnown) {
        FSRef made;
        // Stays in force when there is nothing to resolve: a null object, a missing folder, a name
        // that has no byte form, or an alias record that cannot be decoded.
        status = compat::fnfErr;
        if (m_alias) {
            const auto alias = DecodeAliasRecord(std::string_view(*m_alias, compat::GetHandleSize(m_alias)));
            if (alias)
                status = MakeFSRef(alias->path, &made);
        } else if (m_parentKnown && !m_name.empty() && !m_parent.path.empty()) {
            if (const auto name = FileTextToBytes(m_name))
                status = MakeFSRef(Join(m_parent.path, *name), &made);
        }
        // Failures are not cached. That lets CreateFile make the file and then call this again to
        // find it.
        if (status == compat::noErr) {
            m_ref = made;
            m_refKnown = true;
        }
    }
    // Filled in on failure too, with whatever m_ref held, so callers must look at the status
    // before using it.
    if (ref)
        *ref = m_ref;
    return status;
}

OSErr CwFile::GetParentFSRef(FSRef* parent) const
{
    OSErr status = compat::noErr;
    if (!m_parentKnown) {
        // An alias has to be resolved to a reference first, since the folder is taken from the
        // path of that reference.
        if (!m_refKnown && m_alias)
            status = GetFileFSRef(nullptr);
        if (status == compat::noErr) {
            if (m_refKnown) {
                FSRef folder;
                // For the root, ParentOf returns "/" again, so the root is its own parent.
                status = MakeFSRef(ParentOf(m_ref.path), &folder);
                if (status == compat::noErr) {
                    m_parent = folder;
                    m_parentKnown = true;
                }
            } else {
                // With no reference and no alias the folder becomes an empty one, and the result
                // is still noErr. Callers that need a real folder therefore also test whether its
                // path is empty, as CreateFile does.
                m_parent = FSRef{};
                m_parentKnown = true;
            }
        }
    }
    if (parent)
        *parent = m_parent;
    return status;
}

OSErr CwFile::GetNameUnicode(std::u16string* name) const
{
    OSErr status = compat::noErr;
    // A name once set or found is returned without touching the disk.
    if (m_name.empty()) {
        if (!m_refKnown && m_alias) {
            // When the alias cannot be resolved, the error is returned together with the name
            // stored in it. Callers that ignore the status, such as GetName, can thus still show a
            // name.
            status = GetFileFSRef(nullptr);
            if (status != compat::noErr) {
                // An alias that leads nowhere still tells the name it had.
                const auto alias = DecodeAliasRecord(std::string_view(*m_alias, compat::GetHandleSize(m_alias)));
                if (alias)
                    m_name = alias->name;
            }
        }
        // The root has no last step to use as a name, so its name stays empty.
        if (m_refKnown && m_ref.path != "/")
            m_name = FileTextFromBytes(LastStepOf(m_ref.path));
    }
    if (name)
        *name = m_name;
    return status;
}

OSErr CwFile::GetAlias(compat::Handle* alias) const
{
    if (!m_alias) {
        // No alias yet: one is built from the resolved path, device, inode and name, so the file
        // must exist.
        FSRef ref;
        const OSErr status = GetFileFSRef(&ref);
        if (status != compat::noErr)
            return status;
        std::u16string name;
        GetNameUnicode(&name);
        const auto bytes = EncodeAliasRecord(
            AliasRecord{ref.path, static_cast<std::uint64_t>(ref.device), static_cast<std::uint64_t>(ref.inode), name});
        if (!bytes)
            return compat::paramErr;
        compat::Handle made = compat::NewHandle(bytes->size());
        if (!made)
            return compat::memFullErr;
        std::memcpy(*made, bytes->data(), bytes->size());
        // The object keeps the handle and disposes of it in DisposeAlias. The caller receives that
        // same handle, must not dispose of it, and must not use it after the object changes or
        // dies.
        m_alias = made;
    }
    if (alias)
        *alias = m_alias;
    return compat::noErr;
}

std::shared_ptr<FileReference> CwFile::GetReference() const
{
    FSRef ref;
    if (GetFileFSRef(&ref) != compat::noErr)
        return nullptr;
    return std::make_shared<MacFileReference>(ref);
}

OSErr CwFile::ResolveFileAlias(FSRef& ref, bool* isFolder, bool* wasAlias)
{
    // lstat describes the last step itself, before any link is followed; that is how wasAlias is
    // known once the path has been resolved.
    struct stat link { };
    if (::lstat(ref.path.c_str(), &link) != 0)
        return FileStatusFromErrno(errno);
    FSRef resolved;
    const OSErr status = MakeFSRef(ref.path, &resolved);
    if (status != compat::noErr)
        return status;
    struct stat target { };
    ::stat(resolved.path.c_str(), &target);
    if (wasAlias)
        *wasAlias = S_ISLNK(link.st_mode);
    if (isFolder)
        *isFolder = S_ISDIR(target.st_mode);
    // Replaced last, so a failure leaves the caller's reference as it was.
    ref = resolved;
    return compat::noErr;
}

// ---- names and paths ---------------------------------------------------------------------------

std::string CwFile::GetName() const
{
    std::u16string name;
    GetNameUnicode(&name);
    // The Unicode name goes to bytes and then to the program's encoding; a name that has no byte
    // form comes back empty.
    const auto bytes = FileTextToBytes(name);
    return bytes ? ToProgramBytes(*bytes) : std::string();
}

std::string CwFile::GetDisplayName() const { return IsNull() ? std::string() : GetName(); }

std::string CwFile::GetExtension() const
{
    std::u16string name;
    GetNameUnicode(&name);
    // A name without a dot is tried as a whole, so a file called just "png" can count as having
    // that extension.
    const std::size_t dot = name.rfind(u'.');
    const std::u16string candidate = dot == std::u16string::npos ? name : name.substr(dot + 1);
    std::string narrow;
    for (const char16_t unit : candidate)
        narrow += static_cast<char>(unit & 0xFF);
    // The extension is returned only if ExtensionMap knows a format for it. For "notes.backup2"
    // the result is empty unless "backup2" is listed there.
    if (narrow.empty() || ExtensionMap(narrow).formatType == 0)
        return {};
    return narrow;
}

OSErr CwFile::ChangeExtensionTo(const std::string& extension)
{
    std::u16string name;
    GetNameUnicode(&name);
    const std::string known = GetExtension();
    // Erases the letters after the dot and keeps the dot: "photo.png" changed to "gif" becomes
    // "photo." and then "photo.gif". This renames just the object; the file on disk is not moved.
    if (!known.empty())
        name.erase(name.size() - known.size());
    for (const char c : extension)
        name += static_cast<char16_t>(static_cast<unsigned char>(c));
    return SetName(name);
}

std::string CwFile::GetFullPathName() const
{
    const std::string path = GetFullPathNameForExternC();
    const std::string bytes = ToProgramBytes(path);
    // The limit of 2048 bytes is tested again after conversion, and a longer path gives an empty
    // text in place of a cut one.
    return bytes.size() > kMaxPathBytes ? std::string() : bytes;
}

std::string CwFile::GetFullPathNameForExternC() const
{
    FSRef ref;
    // The path is returned in the bytes the file system uses, without conversion to Mac Roman, so
    // it can be passed to system calls. Empty means unresolved or longer than 2048 bytes.
    if (GetFileFSRef(&ref) != compat::noErr || ref.path.size() > kMaxPathBytes)
        return {};
    return ref.path;
}

compat::CFStringRef CwFile::GetDisplayPathW(bool withoutExtension, bool fullPath, compat::CFStringRef prefix,
                                            compat::CFStringRef suffix) const
{
    std::u16string result;
    if (fullPath) {
        FSRef ref;
        if (GetFileFSRef(&ref) != compat::noErr)
            return nullptr;
        result = FileTextFromBytes(ref.path);
        if (withoutExtension) {
            const std::size_t slash = result.rfind(u'/');
            const std::size_t dot = result.rfind(u'.');
            // The dot must lie in the last step, not open it and not end it. In "/d/a.txt" the
            // slash is at 2 and the dot at 4, so the result is "/d/a"; in "/d/.set" the dot is at
            // 3, which is not above 3, and the name stays whole.
            if (dot != std::u16string::npos && dot > slash + 1 && dot + 1 < result.size())
                result.erase(dot);
        }
    } else {
        std::u16string name;
        const OSErr status = GetNameUnicode(&name);
        result = name;
        if (withoutExtension) {
            const std::size_t dot = result.rfind(u'.');
            // A dot at position 0 marks a hidden name and not an extension, so ".set" is kept.
            if (dot != std::u16string::npos && dot >= 1)
                result.erase(dot);
        }
        // When the lookup failed, the stored name is shown in full, even if the extension was to
        // be left out.
        if (status != compat::noErr || result.empty())
            result = m_name;
    }
    // Prefix and suffix are added only around a real name, so an empty result stays empty.
    if (!result.empty()) {
        const std::u16string before = prefix ? prefix->Units() : std::u16string();
        const std::u16string after = suffix ? suffix->Units() : std::u16string();
        result = before + result + after;
    }
    return compat::CFStringCreateWithCharacters(result);
}

// ---- queries -----------------------------------------------------------------------------------

bool CwFile::IsNull() const { return !m_refKnown && !m_alias && m_name.empty(); }

OSErr CwFile::TestExist() const
{
    if (IsNull())
        return compat::fnfErr;
    // The reference may be older than the last change on disk, so the path is asked again. Without
    // a reference, the lookup in GetFileFSRef is itself the test.
    if (m_refKnown) {
        struct stat info { };
        return ::stat(m_ref.path.c_str(), &info) == 0 ? compat::noErr : FileStatusFromErrno(errno);
    }
    return GetFileFSRef(nullptr);
}

bool CwFile::IsDirectory() const
{
    FSRef ref;
    struct stat info { };
    return GetFileFSRef(&ref) == compat::noErr && ::stat(ref.path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Uses m_ref directly, which works because IsDirectory has just resolved it; the order of the two
// tests matters. Adding an entry to a folder takes both write and search permission.
bool CwFile::IsWriteableDirectory() const { return IsDirectory() && ::access(m_ref.path.c_str(), W_OK | X_OK) == 0; }

OSErr CwFile::GetModTime(TimeRec* time) const
{
    if (!time)
        return compat::paramErr;
    *time = TimeRec(0);
    FSRef ref;
    OSErr status = GetFileFSRef(&ref);
    struct stat info { };
    if (status == compat::noErr && ::stat(ref.path.c_str(), &info) != 0)
        status = FileStatusFromErrno(errno);
    // The system counts seconds from 1970; the offset below moves them to the epoch TimeRec uses,
    // and the nanoseconds add the fraction. On an error the time stays at the zero set above.
    if (status != compat::noErr)
        return status;
    *time = TimeRec(static_cast<double>(info.st_mtim.tv_sec) - compat::kAbsoluteTimeEpochOffset +
                    static_cast<double>(info.st_mtim.tv_nsec) * 1e-9);
    return compat::noErr;
}

OSErr CwFile::GetFinderInfo(FinderFileType* fileType, FinderFileType* creator, std::uint16_t* flags) const
{
    FSRef ref;
    OSErr status = GetFileFSRef(&ref);
    FinderInfo info;
    if (status == compat::noErr)
        status = ReadFinderInfo(ref.path, info);
    // The outputs are written whatever the status, with zeros when nothing could be read; a null
    // pointer means the caller does not want that value.
    if (fileType)
        *fileType = info.type;
    if (creator)
        *creator = info.creator;
    if (flags)
        *flags = info.flags;
    return status;
}

OSErr CwFile::SetFinderInfo(FinderFileType fileType, FinderFileType creator, std::uint16_t flags) const
{
    FSRef ref;
    const OSErr status = GetFileFSRef(&ref);
    // Writes all three values at once. To change one of them, read the others first and pass them
    // back, as MakeStationery does.
    return status == compat::noErr ? WriteFinderInfo(ref.path, FinderInfo{fileType, creator, flags}) : status;
}

OSErr CwFile::GetFileTypeFromDisk(FinderFileType* fileType) const
{
    if (IsNull())
        return compat::fnfErr;
    if (!fileType)
        return compat::paramErr;
    FinderFileType read = 0;
    const OSErr status = GetFinderInfo(&read, nullptr, nullptr);
    if (status != compat::noErr)
        return status;
    *fileType = read;
    // No type, or plain TEXT, says little about the contents, so a known extension decides. For
    // "a.png" marked TEXT the result is the type listed for png; with an unknown extension the
    // stored value stands.
    if (read == 0 || read == FourCC("TEXT")) {
        const std::string extension = GetExtension();
        if (!extension.empty())
            *fileType = ExtensionMap(extension).fileType;
    }
    return compat::noErr;
}

void CwFile::GuessFileType()
{
    FinderFileType found = 0;
    // A type found as zero does not overwrite the one the object already has.
    if (GetFileTypeFromDisk(&found) == compat::noErr && found != 0)
        type = found;
}

std::int32_t CwFile::GetFilter() const
{
    const std::string name = GetName();
    return name.empty() ? 0 : ExtensionMap(name).filter;
}

OSErr CwFile::TestStationery(bool* isStationery) const
{
    if (IsNull())
        return compat::fnfErr;
    if (!isStationery)
        return compat::paramErr;
    *isStationery = false;
    OSErr status = GetFileFSRef(nullptr);
    if (status != compat::noErr)
        return status;
    // The name is asked first. A name that maps to one of these two types makes the file
    // stationery without reading its attribute.
    const FinderFileType byName = ExtensionMap(GetName()).fileType;
    if (byName == FourCC("sVTS") || byName == FourCC("sVTT")) {
        *isStationery = true;
        return compat::noErr;
    }
    FinderFileType fileType = 0;
    std::uint16_t flags = 0;
    status = GetFinderInfo(&fileType, nullptr, &flags);
    // Either the flag or a type whose first letter is a small s is enough: shifting the
    // four-letter code right by 24 bits leaves that first letter.
    if (status == compat::noErr)
        *isStationery = (flags & kIsStationery) != 0 || (fileType >> 24) == 's';
    return status;
}

OSErr CwFile::GetDataForkSize(std::int64_t* size) const
{
    struct stat info { };
    // An open fork is measured through its descriptor. Bytes still waiting in the write buffer are
    // not part of this size.
    if (m_dataFork >= 0) {
        if (::fstat(m_dataFork, &info) != 0)
            return FileStatusFromErrno(errno);
    } else {
        FSRef ref;
        const OSErr status = GetFileFSRef(&ref);
        if (status != compat::noErr)
            return status;
        if (::stat(ref.path.c_str(), &info) != 0)
            return FileStatusFromErrno(errno);
    }
    if (size)
        *size = info.st_size;
    return compat::noErr;
}

// ---- creation, deletion, forks -----------------------------------------------------------------

OSErr CwFile::CreateFile(FinderFileType creator)
{
    FSRef parent;
    OSErr status = GetParentFSRef(&parent);
    if (status != compat::noErr)
        return status;
    std::u16string name;
    status = GetNameUnicode(&name);
    if (status != compat::noErr)
        return status;
    const auto bytes = FileTextToBytes(name);
    // GetParentFSRef can succeed with an empty folder, so success alone does not mean there is a
    // place to create the file in.
    if (parent.path.empty() || name.empty())
        return compat::fnfErr;
    if (!bytes || !IsValidFileName(name))
        return compat::bdNamErr;
    const std::string path = Join(parent.path, *bytes);
    // O_EXCL makes the call fail when the name exists, and that case is accepted below: an
    // existing file keeps its contents. The mode 0666 is reduced by the process's umask.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0)
        ::close(fd);
    else if (errno != EEXIST)
        return FileStatusFromErrno(errno);
    // Now that the file exists, folder and name can be resolved to a reference, which the Finder
    // information calls need.
    status = GetFileFSRef(nullptr);
    if (status != compat::noErr)
        return status;
    std::uint16_t flags = 0;
    // The flags of a file that was already there, such as the stationery bit, are carried over;
    // type and creator are replaced.
    GetFinderInfo(nullptr, nullptr, &flags);
    return SetFinderInfo(type, creator, flags);
}

std::shared_ptr<FileReference> CwFile::CreateSubdirectory(const std::u16string& name) const
{
    FSRef folder;
    if (!IsWriteableDirectory() || GetFileFSRef(&folder) != compat::noErr || !IsValidFileName(name))
        return nullptr;
    const std::string path = Join(folder.path, *FileTextToBytes(name));
    // An existing entry is accepted here, so the call also returns a folder made earlier.
    if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST)
        return nullptr;
    FSRef made;
    struct stat info { };
    // EEXIST may have come from an ordinary file with that name; the folder test turns that into a
    // null result.
    if (MakeFSRef(path, &made) != compat::noErr || ::stat(made.path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return nullptr;
    return std::make_shared<MacFileReference>(made, std::make_shared<MacFileReference>(folder), name, true, true);
}

OSErr CwFile::DeleteFile()
{
    FSRef ref;
    const OSErr status = GetFileFSRef(&ref);
    if (status != compat::noErr)
        return status;
    // Ten retries of 50 ms wait up to half a second for a busy file. The reference stays in the
    // object afterwards, so use TestExist to learn whether the file is there.
    const OSErr deleted = DeleteWithRetries(ref.path, 10);
    if (deleted == compat::noErr)
        ::unlink(SidecarOf(ref.path).c_str());  // the resource file goes with it
    return deleted;
}

OSErr CwFile::MakeStationery(bool stationery)
{
    if (IsNull())
        return compat::fnfErr;
    FinderFileType fileType = 0, creator = 0;
    std::uint16_t flags = 0;
    const OSErr status = GetFinderInfo(&fileType, &creator, &flags);
    if (status != compat::noErr)
        return status;
    // Only the stationery bit changes; type, creator and the other flags are written back as they
    // were read.
    flags = stationery ? static_cast<std::uint16_t>(flags | kIsStationery)
                       : static_cast<std::uint16_t>(flags & ~kIsStationery);
    return SetFinderInfo(fileType, creator, flags);
}

OSErr CwFile::Open(FinderFileType creator)
{
    // A second Open would overwrite the descriptor and leave the first one open with no owner.
    if (m_dataFork >= 0)
        return compat::opWrErr;
    OSErr status = compat::noErr;
    // Opening for writing creates the file if it is missing and sets its type and creator. An
    // existing file is not truncated.
    if (m_forWriting) {
        status = CreateFile(CreatorFor(type, creator));
        if (status != compat::noErr)
            return status;
    }
    FSRef ref;
    status = GetFileFSRef(&ref);
    if (status != compat::noErr)
        return status;
    const int fd = ::open(ref.path.c_str(), (m_forWriting ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    if (fd < 0) {
        m_dataFork = -1;
        return FileStatusFromErrno(errno);
    }
    struct stat info { };
    // A folder can be opened for reading without an error, so it has to be refused here before the
    // descriptor is stored.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        return compat::paramErr;
    }
    m_dataFork = fd;
    // A buffer from an earlier use must not be mixed with the new descriptor; the next Read or
    // Write sets up its own.
    buffer.reset();
    bufferPos = bufferLength = filePos = fileLength = 0;
    return compat::noErr;
}

OSErr CwFile::Close()
{
    if (m_dataFork < 0)
        return compat::fnOpnErr;
    // The buffer is emptied first, since fsync can only secure bytes that have already been handed
    // to the system.
    CloseFileBuffer();
    // What the volume flush did: the bytes are on the disk before the file is called closed.
    OSErr synced = compat::noErr;
    if (m_forWriting && ::fsync(m_dataFork) != 0)
        synced = FileStatusFromErrno(errno);
    const OSErr closed = ::close(m_dataFork) == 0 ? compat::noErr : FileStatusFromErrno(errno);
    // Cleared even when close reports an error, because the system may give the same number to
    // another file.
    m_dataFork = -1;
    // One status is returned: a failed lookup of the file comes first, then a failed close, then a
    // failed sync.
    const OSErr resolved = GetFileFSRef(nullptr);
    if (resolved != compat::noErr)
        return resolved;
    if (closed != compat::noErr && closed != compat::fnOpnErr)
        return closed;
    return synced;
}

std::string CwFile::GetResourceFilePath() const
{
    // For an existing file the sidecar is found from its resolved path. For one not yet created it
    // is built from folder and name in the same pattern, so ".a.gif.rsrc" results either way.
    FSRef ref;
    if (GetFileFSRef(&ref) == compat::noErr)
        return SidecarOf(ref.path);
    FSRef parent;
    std::u16string name;
    if (GetParentFSRef(&parent) != compat::noErr || parent.path.empty())
        return {};
    GetNameUnicode(&name);
    const auto bytes = FileTextToBytes(name);
    if (!bytes || !IsValidFileName(name))
        return {};
    return Join(parent.path, "." + *bytes + ".rsrc");
}

OSErr CwFile::OpenRsrc()
{
    // Zero means that no resource file is open; a repeated call keeps the one already open and
    // succeeds.
    if (m_resourceFile != 0)
        return compat::noErr;
    if (m_forWriting) {
        // The data file must exist before its sidecar, so a missing one is created here.
        if (TestExist() != compat::noErr) {
            const OSErr status = CreateFile(FourCC("ZVTD"));
            if (status != compat::noErr)
                return status;
        }
        const std::string sidecar = GetResourceFilePath();
        if (sidecar.empty())
            return compat::fnfErr;
        const OSErr created = compat::FSCreateResourceFile(sidecar);
        // A resource file left from earlier is opened and reused; other errors stop.
        if (created != compat::noErr && created != compat::dupFNErr)
            return created;
    }
    const std::string sidecar = GetResourceFilePath();
    if (sidecar.empty())
        return compat::fnfErr;
    const std::int16_t refNum = compat::FSOpenResourceFile(sidecar, m_forWriting);
    m_resourceFile = refNum > 0 ? refNum : 0;
    return compat::ResError();
}

OSErr CwFile::CloseRsrc()
{
    if (IsNull() || m_resourceFile == 0 || TestExist() != compat::noErr)
        return compat::fnOpnErr;
    compat::CloseResFile(m_resourceFile);
    m_resourceFile = 0;
    return compat::ResError();
}

// ---- buffered data fork ------------------------------------------------------------------------

void InitFileBuffer(CwFile& file, RWFlag direction)
{
    struct stat info { };
    const std::uint32_t size =
        file.m_dataFork >= 0 && ::fstat(file.m_dataFork, &info) == 0 ? static_cast<std::uint32_t>(info.st_size) : 0;
    // The two directions use the same fields differently. For writing, bufferPos is the number of
    // bytes waiting and bufferLength the capacity; for reading, bufferPos is the next unread byte
    // and bufferLength the number held.
    if (direction == kWriteBuffer) {
        file.bufferLength = kWriteBufferSize;
        file.bufferPos = 0;
        file.fileLength = size;
        file.writeBuffered = true;
        file.buffer = std::make_unique<std::uint8_t[]>(kWriteBufferSize);
    } else {
        // A small file gets a buffer of its own size: 100 bytes for a file of 100, and 4096 for
        // one of 10000.
        const std::uint32_t length = std::min(size, kWriteBufferSize);
        file.bufferLength = length;
        file.bufferPos = length;  // used up: the first read fills it
        file.fileLength = size;
        file.writeBuffered = false;
        file.buffer = std::make_unique<std::uint8_t[]>(length);
    }
    file.filePos = 0;
}

OSErr FlushFileBuffer(CwFile& file)
{
    // A read buffer has nothing to write, so calling this on it does nothing.
    if (!file.buffer || !file.writeBuffered || file.bufferPos == 0)
        return compat::noErr;
    const OSErr status =
        file.m_dataFork >= 0 ? WriteFork(file.m_dataFork, file.buffer.get(), file.bufferPos) : compat::fnOpnErr;
    // Reset whatever the status, so the same bytes are not sent again by a later flush.
    file.bufferPos = 0;
    return status;
}

void CwFile::CloseFileBuffer()
{
    FlushFileBuffer(*this);
    buffer.reset();
}

OSErr CwFile::Read(void* destination, std::uint32_t count)
{
    if (m_dataFork < 0)
        return compat::fnOpnErr;
    // The buffer serves one direction at a time; waiting output is written before the buffer is
    // set up for reading.
    if (buffer && writeBuffered)
        CloseFileBuffer();
    if (!buffer)
        InitFileBuffer(*this, kReadBuffer);
    // A request that goes past the end delivers nothing and moves the position to the end, so
    // there are no short reads. The sum is done in 64 bits so that it cannot wrap.
    if (static_cast<std::uint64_t>(filePos) + count > fileLength) {
        filePos = fileLength;
        return compat::eofErr;
    }
    auto* to = static_cast<std::uint8_t*>(destination);
    if (bufferPos + count <= bufferLength) {
        std::memcpy(to, buffer.get() + bufferPos, count);
        bufferPos += count;
        filePos += count;
        return compat::noErr;
    }
    // The buffer holds a part at most. In a file of 10000 bytes, after a first read of 100, a read
    // of 5000 takes the 3996 bytes held and leaves 1004 to be fetched.
    const std::uint32_t held = bufferLength - bufferPos;
    if (held > 0) {
        std::memcpy(to, buffer.get() + bufferPos, held);
        filePos += held;
        to += held;
        count -= held;
    }
    // Near the end less than a full buffer is left. With filePos at 8192 of 10000 the length drops
    // to 1808, so the refill does not ask for bytes beyond the end.
    if (bufferLength > fileLength - filePos)
        bufferLength = fileLength - filePos;
    // A rest larger than the buffer goes straight to the destination. The buffer is then marked as
    // used up, because its bytes lie before the new position.
    if (count > bufferLength) {
        const OSErr status = ReadFork(m_dataFork, to, count);
        if (status != compat::noErr)
            return status;
        bufferPos = bufferLength;
    } else {
        const OSErr status = ReadFork(m_dataFork, buffer.get(), bufferLength);
        if (status != compat::noErr)
            return status;
        std::memcpy(to, buffer.get(), count);
        // The refill took a whole buffer and the caller got the first count bytes; the following
        // reads continue from here without a system call.
        bufferPos = count;
    }
    filePos += count;
    return compat::noErr;
}

OSErr CwFile::Read(std::string& bytes)
{
    // The size of the string on entry is the number of bytes wanted. Reading into a scratch string
    // leaves the caller's bytes untouched on failure.
    std::string scratch(bytes.size(), '\0');
    const OSErr status = Read(scratch.data(), static_cast<std::uint32_t>(scratch.size()));
    if (status == compat::noErr)
        bytes = std::move(scratch);
    return status;
}

OSErr CwFile::ReadRaw(std::string& bytes)
{
    if (m_dataFork < 0)
        return compat::fnOpnErr;
    std::string scratch(bytes.size(), '\0');
    // Reads at the descriptor's own position and does not move filePos. An earlier buffered Read
    // may have taken that position beyond filePos, so the two ways of reading do not mix freely.
    const OSErr status = ReadFork(m_dataFork, scratch.data(), scratch.size());
    if (status == compat::noErr)
        bytes = std::move(scratch);
    return status;
}

OSErr CwFile::Write(const void* source, std::uint32_t count)
{
    if (m_dataFork < 0)
        return compat::fnOpnErr;
    // A read buffer is dropped when writing starts, since its fields mean something else for
    // output.
    if (buffer && !writeBuffered)
        CloseFileBuffer();
    if (!buffer)
        InitFileBuffer(*this, kWriteBuffer);
    const auto* from = static_cast<const std::uint8_t*>(source);
    const std::uint32_t room = bufferLength - bufferPos;
    // Data that fits is only collected. A buffer filled to the last byte is written at once, so
    // after a successful write there is room left for the next one.
    if (count <= room) {
        std::memcpy(buffer.get() + bufferPos, from, count);
        filePos += count;
        bufferPos += count;
        fileLength = std::max(fileLength, filePos);
        return bufferPos == bufferLength ? FlushFileBuffer(*this) : compat::noErr;
    }
    // Larger than the whole buffer: the waiting bytes go out first to keep the order, then the new
    // data is written directly without copying.
    if (count > bufferLength) {
        const OSErr status = FlushFileBuffer(*this);
        if (status != compat::noErr)
            return status;
        filePos += count;
        fileLength = std::max(fileLength, filePos);
        return WriteFork(m_dataFork, from, count);
    }
    // The data straddles the end of the buffer. With 4000 bytes waiting and 200 to add, 96
    // complete the buffer, it is written, and the other 104 start the next one.
    std::memcpy(buffer.get() + bufferPos, from, room);
    filePos += room;
    bufferPos += room;
    fileLength = std::max(fileLength, filePos);
    const OSErr status = FlushFileBuffer(*this);
    if (status != compat::noErr)
        return status;
    std::memcpy(buffer.get(), from + room, count - room);
    filePos += count - room;
    bufferPos += count - room;
    fileLength = std::max(fileLength, filePos);
    return compat::noErr;
}

// ---- exchange and temporary files --------------------------------------------------------------

OSErr CwFile::Exchange(CwFile& target)
{
    // Only identity and type are used from this object; the caller should have closed the new file
    // first, so that no bytes are still waiting in its buffer.
    FSRef mine, theirs;
    OSErr status = GetFileFSRef(&mine);
    if (status != compat::noErr)
        return status;
    // A target that does not exist yet is named by its folder and name: the new file takes that
    // name in one rename, so the name never shows a half-written file.
    bool targetExists = true;
    status = target.GetFileFSRef(&theirs);
    if (status == compat::fnfErr) {
        FSRef folder;
        const auto name = FileTextToBytes(target.m_name);
        // The missing target needs a folder and a name that converts to bytes; otherwise the
        // original "not found" is returned.
        if (!name || target.GetParentFSRef(&folder) != compat::noErr)
            return status;
        theirs = FSRef{};
        theirs.path = Join(folder.path, *name);
        targetExists = false;
    } else if (status != compat::noErr) {
        return status;
    }
    // Swapping a file with itself would end in deleting it, so this is refused.
    if (mine == theirs)
        return compat::paramErr;

    // The new file takes the target's place: its bytes are on the disk first, and it gets the
    // target's mode (and owner, where that is allowed); a new name gets the mode a file created
    // there would have.
    struct stat targetInfo { };
    if (targetExists) {
        if (::stat(theirs.path.c_str(), &targetInfo) != 0)
            return FileStatusFromErrno(errno);
    } else {
        // The folder supplies the device number for the comparison below; mode and owner are then
        // replaced by those of a new file.
        if (::stat(ParentOf(theirs.path).c_str(), &targetInfo) != 0)
            return FileStatusFromErrno(errno);
        // umask gives the old mask only in exchange for a new one, so it is set to zero and put
        // back at once. With a mask of 022, 0666 & ~022 gives 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        targetInfo.st_mode = 0666 & ~mask;
        targetInfo.st_uid = ::geteuid();
        targetInfo.st_gid = ::getegid();
    }
    std::string source = mine.path;
    std::string copied;  // the copy beside the target when the two lie on different file systems
    struct stat sourceInfo { };
    if (::stat(source.c_str(), &sourceInfo) != 0)
        return FileStatusFromErrno(errno);
    // A rename cannot cross file systems. In that case a copy is made in the target's folder and
    // takes the place of the source from here on.
    if (sourceInfo.st_dev != targetInfo.st_dev) {
        status = CopyBeside(source, ParentOf(theirs.path), &copied);
        if (status != compat::noErr)
            return status;
        source = copied;
    } else {
        // CopyBeside has already synced a copy; on the same file system the new file itself must
        // be synced before it gets the target's name.
        const int fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return FileStatusFromErrno(errno);
        const int synced = ::fsync(fd) == 0 ? 0 : errno;
        ::close(fd);
        if (synced != 0)
            return FileStatusFromErrno(synced);
    }
    ::chown(source.c_str(), targetInfo.st_uid, targetInfo.st_gid);  // refused unless allowed: fine
    // This comes after the change of owner, which can clear the set-user and set-group bits. The
    // mask 07777 keeps the permission bits and drops the file type.
    if (::chmod(source.c_str(), targetInfo.st_mode & 07777) != 0) {
        const OSErr failed = FileStatusFromErrno(errno);
        if (!copied.empty())
            ::unlink(copied.c_str());
        return failed;
    }

    // Swap the two names in one step; where the file system cannot, the new file replaces the
    // target in one rename (the old contents then need no deletion).
    bool oldContentsGone = false;
    if (!targetExists) {
        // A file that appeared under the name meanwhile is someone else's: it is not replaced.
        int renamed = ::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, theirs.path.c_str(), RENAME_NOREPLACE);
        // These errors say that the file system does not know this kind of rename. The existence
        // test replaces it, and the comma expression sets errno so that a taken name is reported
        // below as EEXIST.
        if (renamed != 0 && (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP))
            renamed = ::access(theirs.path.c_str(), F_OK) == 0 ? (errno = EEXIST, -1)
                                                               : ::rename(source.c_str(), theirs.path.c_str());
        if (renamed != 0) {
            const OSErr failed = FileStatusFromErrno(errno);
            if (!copied.empty())
                ::unlink(copied.c_str());
            return failed;
        }
        // There were no old contents, so nothing is left under the source name to delete.
        oldContentsGone = true;
    } else if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, theirs.path.c_str(), RENAME_EXCHANGE) != 0) {
        // Only an unsupported exchange leads to the plain rename below. Other errors are real
        // failures, and the copy, if there is one, is removed before returning.
        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
            const OSErr failed = FileStatusFromErrno(errno);
            if (!copied.empty())
                ::unlink(copied.c_str());
            return failed;
        }
        if (::rename(source.c_str(), theirs.path.c_str()) != 0) {
            const OSErr failed = FileStatusFromErrno(errno);
            if (!copied.empty())
                ::unlink(copied.c_str());
            return failed;
        }
        oldContentsGone = true;
    }
    SyncFolderOf(theirs.path);

    // The resource file follows the contents: the new file's takes the target's place.
    const std::string newSidecar = SidecarOf(mine.path);
    const std::string targetSidecar = SidecarOf(theirs.path);
    struct stat sidecarInfo { };
    // Without a new sidecar the target's old one is removed, or the new contents would appear with
    // the resources of the old.
    if (::stat(newSidecar.c_str(), &sidecarInfo) == 0) {
        std::string sidecarSource = newSidecar;
        std::string sidecarCopy;
        if (sidecarInfo.st_dev != targetInfo.st_dev &&
            CopyBeside(newSidecar, ParentOf(theirs.path), &sidecarCopy) == compat::noErr)
            sidecarSource = sidecarCopy;
        // A plain rename has already moved the sidecar; after a copy the original is still in its
        // place and is removed separately.
        if (::rename(sidecarSource.c_str(), targetSidecar.c_str()) == 0 && sidecarSource != newSidecar)
            ::unlink(newSidecar.c_str());
    } else {
        ::unlink(targetSidecar.c_str());
    }

    FinderInfo info;
    if (ReadFinderInfo(theirs.path, info) == compat::noErr) {
        // The type comes from this object and the flags stay as read from the file now under the
        // target's name.
        info.type = type;
        info.creator = CreatorFor(type, FourCC("ZVTD"));
        // Here SVG files get ZVTD in place of the creator CreatorFor chooses; its choice for the
        // other picture types stands, such as 8BIM for PNGf.
        if (info.creator == FourCC("sfri"))
            info.creator = FourCC("ZVTD");
        WriteFinderInfo(theirs.path, info);
    }

    // The old contents now lie under the name the new file had.
    OSErr deleted = compat::noErr;
    // After a swap the source name holds the old contents. Twenty retries of 50 ms allow about one
    // second for another program to let go of them.
    if (!oldContentsGone)
        deleted = DeleteWithRetries(source, 20);
    if (!copied.empty())
        ::unlink(mine.path.c_str());  // the original on the other file system

    // Both objects now refer to the file under the target's name, so later calls on either reach
    // the new contents.
    FSRef result;
    if (MakeFSRef(theirs.path, &result) == compat::noErr) {
        target.SetFileFSRef(result);
        SetFileFSRef(result);
    }
    // The exchange itself is complete here; an error means that the old contents could not be
    // deleted.
    return deleted;
}

OSErr CwFile::GetTemporaryFolder(FSRef* folder)
{
    std::vector<std::string> candidates;
    // Only an absolute path is accepted, as a relative one would depend on the current folder.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/')
        candidates.push_back(Join(runtime, "tolvarine"));
    // The user number in the name keeps the folders of different users apart in the shared /tmp.
    candidates.push_back("/tmp/tolvarine-" + std::to_string(::geteuid()));
    OSErr status = compat::fnfErr;
    for (const std::string& path : candidates) {
        // Only a failed mkdir moves on to the next place. A folder that exists is checked below,
        // and a failed check ends the call without trying another.
        if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
            status = FileStatusFromErrno(errno);
            continue;  // no runtime folder after all: the next place
        }
        struct stat info { };
        // lstat does not follow a link, so a link placed under this name is seen as one and
        // refused by the folder test.
        if (::lstat(path.c_str(), &info) != 0)
            return FileStatusFromErrno(errno);
        // Someone else's folder, a link, or one that others may enter is never used.
        if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0)
            return compat::permErr;
        return MakeFSRef(path, folder);
    }
    return status;
}

OSErr CwFile::GetTempFile(CwFile& out)
{
    FSRef folder;
    const OSErr status = GetTemporaryFolder(&folder);
    if (status != compat::noErr)
        return status;
    return GetTempFileIn(folder, out);
}

OSErr CwFile::GetTempFileIn(const FSRef& folder, CwFile& out)
{
    out.SetParentFSRef(folder);
    // Takes the lowest free number. O_EXCL creates and reserves the name in one step, so two
    // programs running at once cannot get the same file.
    for (int n = 0; n < 1000000; ++n) {
        const std::string name = "ZV_Temp." + std::to_string(n);
        const int fd =
            ::open(Join(folder.path, name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            // The file stays on disk, empty and closed, and out names it; the caller opens it and
            // later exchanges or deletes it.
            return out.SetName(name);
        }
        if (errno != EEXIST)
            return FileStatusFromErrno(errno);
    }
    return compat::dupFNErr;
}

// ---- free functions ----------------------------------------------------------------------------

OSErr OpenFinderFile(CwFile* file)
{
    if (!file)
        return compat::paramErr;
    // The file must exist. Success means that the opener was started, not that it managed to show
    // the file.
    FSRef ref;
    const OSErr status = file->GetFileFSRef(&ref);
    if (status != compat::noErr)
        return status;
    // The path is absolute, so the opener can never take it for an option.
    return FileStatusFromErrno(Launch({"xdg-open", ref.path}));
}

std::vector<std::string> GetFileTypeList(bool forSaving, std::vector<FinderFileType>* types)
{
    std::vector<std::string> names;
    if (types)
        types->clear();
    // Names and codes are added together, so entry i of one list belongs to entry i of the other
    // when the caller asks for both.
    auto add = [&](std::string name, FinderFileType code) {
        names.push_back(std::move(name));
        if (types)
            types->push_back(code);
    };
    auto skipped = [](FinderFileType code) {
        return code == FourCC("ZTF1") || code == FourCC("ZTFM") || code == FourCC("ZTFQ") || code == FourCC("ZVTQ");
    };
    auto word = [](const unsigned char* at) {
        return (static_cast<std::uint32_t>(at[0]) << 24) | (static_cast<std::uint32_t>(at[1]) << 16) |
            (static_cast<std::uint32_t>(at[2]) << 8) | at[3];
    };
    // For opening, the entries come from GetOpenTypeList; those without a name or with a skipped
    // code are left out.
    if (!forSaving) {
        for (auto& [code, name] : GetOpenTypeList(1))
            if (!name.empty() && !skipped(code))
                add(std::move(name), code);
        return names;
    }
    compat::Handle resource = compat::GetResource(FourCC("NavP"), 257);
    if (!resource)
        return names;
    {
        // The pointer into the handle is valid while it is locked. The inner block ends the lock
        // before the resource is released.
        StHandleLocker lock(resource);
        const auto* bytes = reinterpret_cast<const unsigned char*>(*resource);
        const std::size_t size = compat::GetHandleSize(resource);
        {
            add("Zelvane", FourCC("ZVTS"));
            // Records of 512 bytes: version, creator, the type at byte 6, the name at byte 10.
            for (std::size_t record = 0; record + 512 <= size; record += 512) {
                const FinderFileType code = word(bytes + record + 6);
                // SVG is offered for saving only when this program can write it at the moment.
                if (skipped(code) || (code == FourCC("SVG ") && !IsSVGSavingAvailable()))
                    continue;
                // The name is stored as a length byte followed by its text. Even 255 characters
                // end at byte 266, inside the 512-byte record.
                const std::size_t length = bytes[record + 10];
                add(std::string(reinterpret_cast<const char*>(bytes + record + 11), length), code);
            }
        }
    }
    compat::ReleaseResource(resource);
    return names;
}

std::vector<std::pair<FinderFileType, std::string>> GetOpenTypeList(std::int16_t id)
{
    std::vector<std::pair<FinderFileType, std::string>> entries;
    compat::Handle resource = compat::GetResource(FourCC("Otyp"), id);
    if (!resource)
        return entries;
    {
        StHandleLocker lock(resource);
        const auto* bytes = reinterpret_cast<const unsigned char*>(*resource);
        const std::size_t size = compat::GetHandleSize(resource);
        // A count with its high bit set reads as none; only complete records count.
        const int count = size >= 2 ? (bytes[0] << 8) | bytes[1] : 0;
        // After the two count bytes come records of a four-byte code, a length byte and the name.
        // A name of 3 characters makes a record of 8 bytes, so the next one starts at 10.
        std::size_t at = 2;
        for (int i = 0; count < 0x8000 && i < count && at + 5 <= size; ++i) {
            const FinderFileType code = (static_cast<std::uint32_t>(bytes[at]) << 24) |
                (static_cast<std::uint32_t>(bytes[at + 1]) << 16) | (static_cast<std::uint32_t>(bytes[at + 2]) << 8) |
                bytes[at + 3];
            const std::size_t length = bytes[at + 4];
            // The length byte is checked against the size of the resource; a cut record ends the
            // list, and the entries before it are kept.
            if (at + 5 + length > size)
                break;
            entries.emplace_back(code, std::string(reinterpret_cast<const char*>(bytes + at + 5), length));
            at += 5 + length;
        }
    }
    compat::ReleaseResource(resource);
    return entries;
}

std::unique_ptr<CwFile> AskUserForDirectory(const std::string& prompt, const CwFile* start, OSErr* status)
{
    OSErr ignored = compat::noErr;
    // Gives the code below one place to write the status, whether or not the caller asked for it.
    OSErr& result = status ? *status : ignored;
    result = compat::noErr;
    std::string startFolder;
    // The starting folder is optional. If it does not resolve, the text stays empty and the dialog
    // is called without one.
    if (start) {
        CwFile copy(*start);
        FSRef folder;
        if (copy.GetFileFSRef(&folder) == compat::noErr)
            startFolder = folder.path;
    }
    // Program texts are UTF-8 or, when they are not, Mac Roman.
    compat::CFRef<compat::CFStringRef> text(compat::CFStringCreateWithBytes(prompt, compat::kCFStringEncodingUTF8));
    if (!text)
        text.reset(compat::CFStringCreateWithBytes(prompt, compat::kCFStringEncodingMacRoman));
    const std::optional<std::string> chosen = compat::ChooseFolder(compat::CFStringToUTF8(text.get()), startFolder);
    if (!chosen) {
        // A null result has two causes, told apart by the status: the user canceled, or the chosen
        // folder could not be resolved.
        result = compat::userCanceledErr;
        return nullptr;
    }
    FSRef folder;
    result = MakeFSRef(*chosen, &folder);
    if (result != compat::noErr)
        return nullptr;
    auto file = std::make_unique<CwFile>();
    file->SetFileFSRef(folder);
    return file;
}
