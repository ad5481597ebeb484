/*
 * Represents a file or folder that may not exist yet, and answers questions about its name, text
 * path, parent, children, write access and contents. A Mac reference holds a POSIX path with
 * device and inode, a URL, or both, and PosixPath and GetCFURL give either form on request.
 * Existence and folder state are read at construction, and later methods branch on those flags.
 * Name, text path, parent, URL and child lists are worked out on first use and cached inside const
 * methods, so these answers do not follow later changes on disk.
 */
#include "FileReference.h"

#include "FileNameText.h"

#include "compatFiles.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <limits>
#include <sys/stat.h>

using compat::CFRef;

namespace {

std::string JoinPath(const std::string& folder, const std::string& name)
{
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// Exists and is-a-folder of a path, links followed.
void Probe(const std::string& path, bool& exists, bool& isFolder)
{
    // An empty path counts as missing without asking stat. A link whose target is gone also comes
    // out as missing, which FillSubItemArrays has to sort out with lstat.
    struct stat info { };
    exists = !path.empty() && ::stat(path.c_str(), &info) == 0;
    isFolder = exists && S_ISDIR(info.st_mode);
}

// The reference of a path whether or not it exists: the device and inode when it does.
FSRef RefOfPath(const std::string& path)
{
    FSRef ref{path, 0, 0};
    struct stat info { };
    if (::stat(path.c_str(), &info) == 0) {
        ref.device = info.st_dev;
        ref.inode = info.st_ino;
    }
    return ref;
}

// Puts the current folder in front of a relative path. If the current folder cannot be read the
// path comes back unchanged, so the result can still be relative.
std::string AbsolutePath(const std::string& path)
{
    if (path.empty() || path.front() == '/')
        return path;
    char here[4096];
    if (!::getcwd(here, sizeof here))
        return path;
    return JoinPath(here, path);
}

bool HiddenName(const std::string& name) { return !name.empty() && name.front() == '.'; }

// Case-insensitive order of names (ASCII letters folded), ties broken by the bytes.
bool NameBefore(const std::shared_ptr<FileReference>& a, const std::shared_ptr<FileReference>& b)
{
    const std::u16string x = a->GetName();
    const std::u16string y = b->GetName();
    auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
    const auto order = std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(),
                                                    [&](char16_t l, char16_t r) { return fold(l) < fold(r); });
    const auto reverse = std::lexicographical_compare(y.begin(), y.end(), x.begin(), x.end(),
                                                      [&](char16_t l, char16_t r) { return fold(l) < fold(r); });
    // When neither name comes before the other, they differ at most in ASCII case and the raw
    // units decide. README and Readme fold to the same text, and E (69) is below e (101), so
    // README comes first. std::sort needs such a strict order, in which no name precedes itself.
    return order || (!reverse && x < y);
}

std::u16string DecodedUrlText(compat::CFURLRef url)
{
    if (!url)
        return {};
    CFRef<compat::CFStringRef> decoded(compat::CFURLCreateStringByReplacingPercentEscapes(compat::CFURLGetString(url)));
    if (decoded)
        return decoded.get()->Units();
    // A path whose bytes are not UTF-8: decode it the way file names are.
    const auto path = compat::CFURLGetFileSystemRepresentation(url);
    return path ? u"file://" + FileTextFromBytes(*path) : std::u16string();
}

}  // namespace

// ---- FileReference -------------------------------------------------------------------------------

FileReference::FileReference(std::u16string path)
    : m_path(std::move(path))
{
}

FileReference::FileReference(const FileReference& other)
    : m_subfolders(other.m_subfolders)
    , m_subfiles(other.m_subfiles)
    , m_path(other.m_path)
    , m_pathComputed(other.m_pathComputed)
{
}

FileReference::~FileReference() = default;

std::u16string FileReference::GetFilePath() const
{
    // The flag records that the calculation has run, so a path that comes out empty is not
    // calculated again at each call. A non-empty path given at construction skips the virtual
    // call.
    if (m_path.empty() && !m_pathComputed) {
        m_pathComputed = true;
        m_path = CalculateFilePath();
    }
    return m_path;
}

void FileReference::PreLoadNLevels(unsigned) const { }

bool FileReference::CanIWriteHere() const { return !IsLocked(); }

std::u16string FileReference::CalculateFilePath() const { return {}; }

std::shared_ptr<FileReference> FileReference::SCreate(const std::u16string& path)
{
    return std::make_shared<MacFileReference>(path);
}

// Widens ASCII text; a single byte above 0x7F makes the whole result empty. HasExtension relies on
// this and treats an empty result as no match.
std::u16string FileReference::SConvertStringToUniString(const std::string& text)
{
    std::u16string units;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) > 0x7F)
            return {};
        units += static_cast<char16_t>(c);
    }
    return units;
}

// ---- MacFileReference ----------------------------------------------------------------------------

MacFileReference::MacFileReference(const std::u16string& path)
    : FileReference(path)
{
    const auto bytes = FileTextToBytes(path);
    if (!bytes || bytes->empty())
        return;
    const std::string absolute = AbsolutePath(*bytes);
    m_ref = RefOfPath(absolute);
    Probe(absolute, m_exists, m_isFolder);
    // GetName reads the name of a missing item from the URL, so it must be there from the start.
    // For an existing item GetCFURL creates it when first needed.
    if (!m_exists)
        m_url.reset(compat::CFURLCreateWithFileSystemPath(absolute, false));
}

MacFileReference::MacFileReference(compat::CFURLRef url)
    : FileReference(DecodedUrlText(url))
{
    m_url = CFRef<compat::CFURLRef>::Retain(url);
    if (const auto path = compat::CFURLGetFileSystemRepresentation(url)) {
        m_ref = RefOfPath(*path);
        Probe(*path, m_exists, m_isFolder);
    }
}

MacFileReference::MacFileReference(const FSRef& ref)
    : m_ref(ref)
{
    Probe(ref.path, m_exists, m_isFolder);
}

MacFileReference::MacFileReference(const FSRef& ref, std::shared_ptr<FileReference> parent, std::u16string name,
                                   bool isFolder, bool exists)
    : m_ref(ref)
    , m_exists(exists)
    , m_isFolder(isFolder)
    , m_name(std::move(name))
    , m_parent(std::move(parent))
{
}

// Leaves out the cached name and parent, which the copy works out again when asked. The flag for
// listed children goes with the lists taken by the base class, so a copy of a listed folder does
// not read it a second time.
MacFileReference::MacFileReference(const MacFileReference& other)
    : FileReference(other)
    , m_ref(other.m_ref)
    , m_exists(other.m_exists)
    , m_isFolder(other.m_isFolder)
    , m_childrenListed(other.m_childrenListed)
    , m_url(other.m_url)
{
}

MacFileReference::~MacFileReference() = default;

std::string MacFileReference::PosixPath() const
{
    if (!m_ref.path.empty())
        return m_ref.path;
    return compat::CFURLGetFileSystemRepresentation(m_url.get()).value_or(std::string());
}

std::u16string MacFileReference::GetName() const
{
    if (!m_name.empty())
        return m_name;
    if (m_exists) {
        const std::string path = PosixPath();
        // For /docs/a.txt the last slash is at 5 and the name starts at 6. The root has no name,
        // so it stays empty.
        const std::size_t slash = path.rfind('/');
        if (path != "/")
            m_name = FileTextFromBytes(slash == std::string::npos ? path : path.substr(slash + 1));
    } else if (m_url) {
        CFRef<compat::CFStringRef> last(compat::CFURLCopyLastPathComponent(m_url.get()));
        m_name = ConvertCFStringToWString(last.get());
    }
    return m_name;
}

// Expects the extension without its dot and ignores ASCII case, so PDF matches report.pdf.
bool MacFileReference::HasExtension(const std::string& extension) const
{
    CFRef<compat::CFURLRef> url(GetCFURL(false));
    CFRef<compat::CFStringRef> own(compat::CFURLCopyPathExtension(url.get()));
    if (!own)
        return false;
    const std::u16string wanted = SConvertStringToUniString(extension);
    const std::u16string& have = own.get()->Units();
    auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
    return !wanted.empty() && wanted.size() == have.size() &&
        std::equal(have.begin(), have.end(), wanted.begin(),
                   [&](char16_t a, char16_t b) { return fold(a) == fold(b); });
}

// Tries the known children first, then the disk, and last builds a URL for an item that is not
// there. Null means an invalid name, a plain file as the parent, a listed folder without that
// child, or a URL that could not be made.
std::shared_ptr<FileReference> MacFileReference::GetNamedSubItem(const std::u16string& name) const
{
    if (name.empty() || !IsValidFileName(name))
        return nullptr;
    if (!m_exists) {
        // A folder that is not there yet: the reference to where its item would be.
        CFRef<compat::CFURLRef> folder(GetCFURL(false));
        CFRef<compat::CFStringRef> step(compat::CFStringCreateWithCharacters(name));
        CFRef<compat::CFURLRef> url(compat::CFURLCreateCopyAppendingPathComponent(folder.get(), step.get(), false));
        return url ? std::make_shared<MacFileReference>(url.get()) : nullptr;
    }
    if (!m_isFolder)
        return nullptr;
    for (const auto* list : {&m_subfiles, &m_subfolders})
        for (const auto& child : *list)
            if (const auto* mac = dynamic_cast<const MacFileReference*>(child.get()); mac && mac->GetFileName() == name)
                return child;
    if (m_childrenListed)
        return nullptr;
    const std::string path = JoinPath(PosixPath(), *FileTextToBytes(name));
    FSRef target;
    if (MakeFSRef(path, &target) == compat::noErr)
        return std::make_shared<MacFileReference>(target);  // a link leads to its target
    // Not there: a reference to where it would be.
    CFRef<compat::CFURLRef> url(compat::CFURLCreateWithFileSystemPath(path, false));
    return url ? std::make_shared<MacFileReference>(url.get()) : nullptr;
}

std::shared_ptr<FileReference> MacFileReference::GetParentFileRefPtr() const
{
    if (m_parent)
        return m_parent;
    const std::string path = PosixPath();
    if (m_exists && !path.empty() && path != "/") {
        // For /a/b the slash at 2 gives /a. For /a it is at 0, where the cut would leave an empty
        // text, so the root is named outright.
        const std::size_t slash = path.rfind('/');
        const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
        FSRef ref;
        if (MakeFSRef(folder, &ref) == compat::noErr) {
            m_parent = std::make_shared<MacFileReference>(ref);
            return m_parent;
        }
    }
    if (m_url) {
        CFRef<compat::CFURLRef> up(compat::CFURLCreateCopyDeletingLastPathComponent(m_url.get()));
        if (up)
            m_parent = std::make_shared<MacFileReference>(up.get());
    }
    return m_parent;
}

void MacFileReference::FillSubItemArrays() const
{
    if (m_childrenListed)
        return;
    // Set before the folder is read, so a folder that cannot be opened is not tried again, and
    // before the copy below, which has to carry the flag.
    m_childrenListed = true;
    if (!m_isFolder)
        return;
    // Children own their parent through a shared pointer, and this object owns the children, so
    // pointing them back at it would keep both alive for ever. The copy is taken while both lists
    // are still empty and so owns no child.
    auto self = std::make_shared<MacFileReference>(*this);  // counts as listed; no cycle forms
    const std::string folder = PosixPath();
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || HiddenName(name))
            continue;
        const std::string path = JoinPath(folder, name);
        bool exists = false, isFolder = false;
        Probe(path, exists, isFolder);
        // A link whose target is missing fails stat but passes lstat, so it stays in the list as a
        // file and is marked as existing.
        struct stat link { };
        if (!exists && ::lstat(path.c_str(), &link) != 0)
            continue;  // gone meanwhile
        auto child = std::make_shared<MacFileReference>(RefOfPath(path), self, FileTextFromBytes(name), isFolder, true);
        (isFolder ? m_subfolders : m_subfiles).push_back(std::move(child));
    }
    ::closedir(dir);
    std::sort(m_subfolders.begin(), m_subfolders.end(), NameBefore);
    std::sort(m_subfiles.begin(), m_subfiles.end(), NameBefore);
}

// Replaces the contents of out. False stands alike for no subfolders, a plain file and a folder
// that could not be opened.
bool MacFileReference::GetSubfolders(std::vector<std::shared_ptr<FileReference>>& out) const
{
    FillSubItemArrays();
    out = m_subfolders;
    return !out.empty();
}

bool MacFileReference::GetSubfiles(std::vector<std::shared_ptr<FileReference>>& out) const
{
    FillSubItemArrays();
    out = m_subfiles;
    return !out.empty();
}

void MacFileReference::PreLoadNLevels(unsigned levels) const
{
    // Both 0 and 1 list just this folder. With 3, this folder is listed, its subfolders get 2 and
    // theirs get 1, where the descent ends.
    FillSubItemArrays();
    if (levels >= 2)
        for (const auto& folder : m_subfolders)
            folder->PreLoadNLevels(levels - 1);
}

// An existing item is locked when no write bit is set for owner, group or others: mode 0444 is
// locked, 0644 is not. A missing item takes the answer of its folder, which has to exist, so the
// question goes up one level at most.
bool MacFileReference::IsLocked() const
{
    struct stat info { };
    if (m_exists)
        return ::stat(PosixPath().c_str(), &info) == 0 && (info.st_mode & 0222) == 0;
    const auto parent = GetParentFileRefPtr();
    return parent && parent->ActuallyExists() && parent->IsDirectory() && parent->IsLocked();
}

// Adds to the lock test that the application bundle is off limits. The prefix is compared with a
// slash at its end to keep neighbours apart: for a bundle at /Apps/Z.app, /Apps/Z.app/x is inside
// and /Apps/Z.app2 is not.
bool MacFileReference::CanIWriteHere() const
{
    if (IsLocked())
        return false;
    // Links are resolved here and for the bundle below, because the two paths are compared as
    // plain text.
    CFRef<compat::CFURLRef> url(GetCFURL(true));
    const auto path = compat::CFURLGetFileSystemRepresentation(url.get());
    compat::CFBundleRef bundle = SGetExecutableBundle();
    if (!path || !bundle)
        return true;
    FSRef bundleRef;
    std::string bundlePath = bundle->Folder().string();
    if (MakeFSRef(bundlePath, &bundleRef) == compat::noErr)
        bundlePath = bundleRef.path;
    // Inside the application (the folder itself or below it) nothing is written.
    return !(*path == bundlePath || path->starts_with(bundlePath == "/" ? bundlePath : bundlePath + "/"));
}

std::u16string MacFileReference::CalculateFilePath() const
{
    if (!m_exists)
        return {};
    return SGetStringPath(m_ref);
}

// The caller owns the result and must release it, as the callers here do by wrapping it in CFRef.
// A resolved URL is made anew each time, while the unresolved one is kept in m_url and handed out
// with an extra count. If resolving fails, the unresolved URL is returned instead.
compat::CFURLRef MacFileReference::GetCFURL(bool resolve) const
{
    if (resolve && m_exists) {
        FSRef target;
        if (MakeFSRef(PosixPath(), &target) == compat::noErr)
            return compat::CFURLCreateWithFileSystemPath(target.path, m_isFolder);
    }
    if (!m_url && !m_ref.path.empty())
        m_url.reset(compat::CFURLCreateWithFileSystemPath(m_ref.path, m_isFolder));
    return static_cast<compat::CFURLRef>(compat::CFRetain(m_url.get()));
}

std::shared_ptr<FileReference> MacFileReference::SMakeBundleResourceReference(compat::CFStringRef name,
                                                                              compat::CFStringRef type,
                                                                              compat::CFStringRef subfolder)
{
    CFRef<compat::CFURLRef> url(compat::CFBundleCopyResourceURL(SGetExecutableBundle(), name, type, subfolder));
    return url ? std::make_shared<MacFileReference>(url.get()) : nullptr;
}

compat::CFBundleRef MacFileReference::SGetExecutableBundle() { return compat::CFBundleGetMainBundle(); }

FSRef MacFileReference::SGetFSRef(const std::shared_ptr<FileReference>& reference)
{
    const auto* mac = dynamic_cast<const MacFileReference*>(reference.get());
    return mac ? mac->m_ref : FSRef{};
}

compat::CFURLRef MacFileReference::SGetCFURL(const std::shared_ptr<FileReference>& reference, bool resolve)
{
    const auto* mac = dynamic_cast<const MacFileReference*>(reference.get());
    return mac ? mac->GetCFURL(resolve) : nullptr;
}

// Null stands alike for a missing item, a folder, a failed read and an empty file, so callers
// cannot tell these apart. Running out of memory also ends as null, while other exceptions pass
// through.
compat::CFDataRef MacFileReference::SGetContents(const std::shared_ptr<FileReference>& reference)
{
    const auto* mac = dynamic_cast<const MacFileReference*>(reference.get());
    if (!mac || !mac->m_exists || mac->m_isFolder)
        return nullptr;
    try {
        const auto bytes = compat::ReadFileLimited(mac->PosixPath(),
                                                   static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()));
        if (!bytes || bytes->empty())
            return nullptr;
        return compat::CFDataCreate(*bytes);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// The result is the decoded text of a file URL, not a POSIX path, so it must not be handed to
// calls such as stat.
std::u16string MacFileReference::SGetStringPath(const FSRef& ref)
{
    if (ref.path.empty())
        return {};
    struct stat info { };
    const bool folder = ::stat(ref.path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    CFRef<compat::CFURLRef> url(compat::CFURLCreateWithFileSystemPath(ref.path, folder));
    return DecodedUrlText(url.get());
}

std::u16string MacFileReference::SUnicodeStringFromURL(compat::CFURLRef url) { return DecodedUrlText(url); }

std::u16string ConvertCFStringToWString(compat::CFStringRef string)
{
    if (!string)
        return {};
    return std::u16string(compat::CFStringGetCharactersPtr(string),
                          static_cast<std::size_t>(compat::CFStringGetLength(string)));
}
