/*
 * Keeps resources in memory as a chain of open files, searched from the current file towards the
 * application's, and converts them to and from bytes. An open file pairs a ResourceMap, which
 * holds the stored bytes, with the handles callers were given or handed in. Callers edit through
 * those handles; ChangedResource marks the ones to copy back into the map when UpdateResFile or
 * CloseResFile writes the file. The chain, its current file and its last error are process-wide,
 * so opening a file or calling UseResFile decides where later lookups begin. The encoders and
 * decoders leave that state alone.
 */
#include "compatResources.h"

#include "compatBigEndian.h"
#include "compatFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace compat {

// Leaves an existing entry alone and returns false when the (type, id) pair is taken;
// DecodeResourceFile and AddResource rely on this to reject duplicates.
bool ResourceMap::Add(ResType type, std::int16_t id, std::string bytes, std::string name)
{
    return m_resources[type].emplace(id, Resource{std::move(bytes), std::move(name)}).second;
}

void ResourceMap::Set(ResType type, std::int16_t id, std::string bytes, std::string name)
{
    m_resources[type][id] = Resource{std::move(bytes), std::move(name)};
}

bool ResourceMap::Remove(ResType type, std::int16_t id)
{
    const auto byType = m_resources.find(type);
    if (byType == m_resources.end() || byType->second.erase(id) == 0)
        return false;
    if (byType->second.empty())
        m_resources.erase(byType);
    return true;
}

// Gives a pointer into the map, not a copy, so it must not be used after the entry is removed.
const ResourceMap::Resource* ResourceMap::FindResource(ResType type, std::int16_t id) const
{
    const auto byType = m_resources.find(type);
    if (byType == m_resources.end())
        return nullptr;
    const auto byId = byType->second.find(id);
    return byId == byType->second.end() ? nullptr : &byId->second;
}

const std::string* ResourceMap::Find(ResType type, std::int16_t id) const
{
    const Resource* resource = FindResource(type, id);
    return resource ? &resource->bytes : nullptr;
}

std::size_t ResourceMap::Count() const
{
    std::size_t count = 0;
    for (const auto& [type, byId] : m_resources)
        count += byId.size();
    return count;
}

namespace {

// The keys in handles are a subset of the keys in resources, which lets GetResInfo and SetResInfo
// use FindResource's result without a null check. Code that removes or renames a resource must
// update both, and changedHandles too.
struct OpenFile {
    std::int16_t refNum = 0;
    ResourceMap resources;
    std::map<std::pair<ResType, std::int16_t>, Handle> handles;
    // A binary resource file on disk: its path, whether it may be changed, and whether it was.
    std::filesystem::path path;
    // Set only by FSOpenResourceFile, so files made from a ResourceMap or from the application's
    // XML refuse changes.
    bool writable = false;
    // Cleared only after a successful write, so a failed one can be tried again.
    bool changed = false;
    // Resources whose handle's bytes are newer than the map's.
    std::set<std::pair<ResType, std::int16_t>> changedHandles;
};

// Position in files is search order: GetResource walks from the current file down to index 0. The
// numbers kept here are reference numbers, not indexes, since indexes shift when a file is closed.
struct Chain {
    std::vector<std::unique_ptr<OpenFile>> files;  // the application's file first, the newest last
    std::int16_t current = 0;
    std::int16_t application = 0;
    std::int16_t nextRefNum = 1;
    OSErr error = noErr;
};

Chain& TheChain()
{
    // Never destroyed: handles handed out stay valid, and reachable, until the process ends.
    static Chain* chain = new Chain;
    return *chain;
}

std::ptrdiff_t IndexOf(std::int16_t refNum)
{
    const auto& files = TheChain().files;
    for (std::size_t i = 0; i < files.size(); ++i)
        if (files[i]->refNum == refNum)
            return static_cast<std::ptrdiff_t>(i);
    return -1;
}

// Disposes the memory behind the handles this file gave out or took over, so callers must not use
// their copies of them afterwards.
void FreeHandles(OpenFile& file)
{
    for (auto& [key, handle] : file.handles) {
        HSetState(handle, 0);
        DisposeHandle(handle);
    }
    file.handles.clear();
}

std::int16_t NewRefNum()
{
    Chain& chain = TheChain();
    // Numbers are never 0 and not reused while open.
    do {
        // Wraps from 32767 to 1 so the number stays positive, and the loop steps past numbers
        // still in use. With 32767 given last, 1 still open and 2 free, the next is 2.
        chain.nextRefNum = static_cast<std::int16_t>(chain.nextRefNum == 0x7FFF ? 1 : chain.nextRefNum + 1);
    } while (IndexOf(chain.nextRefNum) >= 0);
    return chain.nextRefNum;
}

// Makes the handle on first request and returns the same one afterwards, so callers share one
// block and see each other's edits. Once the handle is released, the next request loads the map's
// bytes again.
Handle Lookup(OpenFile& file, ResType type, std::int16_t id)
{
    const std::string* bytes = file.resources.Find(type, id);
    if (!bytes)
        return nullptr;
    // The lookup inserts a null handle for a new key. The failure path erases it again, so that
    // OwnerOf and FreeHandles meet no null entries.
    Handle& handle = file.handles[{type, id}];
    if (!handle) {
        handle = NewHandle(bytes->size());
        if (!handle) {
            file.handles.erase({type, id});
            // Tells lack of memory from a missing resource: the callers set resNotFound only when
            // no error is recorded.
            TheChain().error = memFullErr;
            return nullptr;
        }
        if (!bytes->empty())
            std::memcpy(*handle, bytes->data(), bytes->size());
        HSetState(handle, kHandleIsResourceBit);
    }
    return handle;
}

// The file that owns the resource handle, and its (type, id).
OpenFile* OwnerOf(Handle handle, std::pair<ResType, std::int16_t>* key)
{
    if (!handle)
        return nullptr;
    for (auto& file : TheChain().files)
        for (const auto& [where, owned] : file->handles)
            if (owned == handle) {
                *key = where;
                return file.get();
            }
    return nullptr;
}

OSErr StatusOfErrno(int error)
{
    switch (error) {
    case 0:
        return noErr;
    case ENOENT:
    case ENOTDIR:
        return fnfErr;
    case EACCES:
    case EPERM:
        return permErr;
    case EROFS:
        return wPrErr;
    case ENOSPC:
    case EDQUOT:
        return dskFulErr;
    default:
        return ioErr;
    }
}

// Writes a changed file that is open for writing; its status (noErr when there is nothing to do).
OSErr WriteOut(OpenFile& file)
{
    if (!file.writable || !file.changed)
        return noErr;
    // Folds edited handles into the map first, because the encoder reads only the map. A key whose
    // handle has been released is skipped, and the map's own bytes are written for it.
    for (const auto& key : file.changedHandles) {
        const auto handle = file.handles.find(key);
        const ResourceMap::Resource* resource = file.resources.FindResource(key.first, key.second);
        if (handle != file.handles.end() && resource)
            file.resources.Set(key.first, key.second, std::string(*handle->second, GetHandleSize(handle->second)),
                               resource->name);
    }
    // An existing file keeps its permission bits across the rewrite. A new one gets 0644 less the
    // process's umask, so a umask of 027 gives 0640.
    mode_t mode = 0644;
    struct stat info { };
    if (::stat(file.path.c_str(), &info) == 0)
        mode = info.st_mode & 07777;
    else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }
    const int error = WriteFileAtomically(file.path, EncodeResourceFile(file.resources), mode);
    if (error != 0)
        return StatusOfErrno(error);
    file.changed = false;
    file.changedHandles.clear();
    return noErr;
}

std::string Cut255(const std::string& name) { return name.size() > 255 ? name.substr(0, 255) : name; }

}  // namespace

// Adds the map as the last file and makes it current, so its resources hide equal (type, id) pairs
// in the files before it. FSOpenResourceFile depends on finding the new file at the back of the
// chain.
std::int16_t OpenResourceMap(ResourceMap resources)
{
    Chain& chain = TheChain();
    auto file = std::make_unique<OpenFile>();
    file->refNum = NewRefNum();
    file->resources = std::move(resources);
    const std::int16_t refNum = file->refNum;
    chain.files.push_back(std::move(file));
    chain.current = refNum;
    chain.error = noErr;
    return refNum;
}

// Replaces the application's file, if one is open, and puts the new one at the front, where
// searches end. It also becomes current, so files already open are not searched until UseResFile
// selects one or another file is opened.
std::int16_t OpenApplicationResourceFile(const std::filesystem::path& dataTree)
{
    ResourceMap resources = ReadResourceXml(dataTree / "Resources.xml");
    Chain& chain = TheChain();
    const std::ptrdiff_t old = IndexOf(chain.application);
    if (chain.application != 0 && old >= 0) {
        FreeHandles(*chain.files[static_cast<std::size_t>(old)]);
        chain.files.erase(chain.files.begin() + old);
    }
    auto file = std::make_unique<OpenFile>();
    file->refNum = NewRefNum();
    file->resources = std::move(resources);
    chain.application = file->refNum;
    chain.current = file->refNum;
    chain.files.insert(chain.files.begin(), std::move(file));
    chain.error = noErr;
    return chain.application;
}

std::int16_t ApplicationResourceFile() { return TheChain().application; }

// Returns the reference number, or -1 with the reason in ResError. The checks come before
// OpenResourceMap, so a failure adds nothing to the chain and leaves the current file as it was.
std::int16_t FSOpenResourceFile(const std::filesystem::path& path, bool forWriting)
{
    Chain& chain = TheChain();
    int error = 0;
    const auto bytes = ReadFileLimited(path, kResourceFileMaxBytes, &error);
    if (!bytes) {
        // StatusOfErrno would turn these three into ioErr; they are reported as an unreadable map
        // instead.
        chain.error = error == EFBIG || error == EISDIR || error == EINVAL ? mapReadErr : StatusOfErrno(error);
        return -1;
    }
    if (forWriting && ::access(path.c_str(), W_OK) != 0) {
        chain.error = StatusOfErrno(errno);
        return -1;
    }
    auto resources = DecodeResourceFile(*bytes);
    if (!resources) {
        chain.error = mapReadErr;
        return -1;
    }
    const std::int16_t refNum = OpenResourceMap(std::move(*resources));
    OpenFile& file = *chain.files.back();
    file.path = path;
    file.writable = forWriting;
    return refNum;
}

// Writes a file with no resources, 10 bytes long: 4 of signature, 2 of version and 4 of count. The
// status is returned directly, ResError is left alone, and the file does not join the chain.
OSErr FSCreateResourceFile(const std::filesystem::path& path)
{
    // O_EXCL makes an existing name fail, which becomes dupFNErr, so no file is overwritten.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno == EEXIST ? dupFNErr : StatusOfErrno(errno);
    const std::string empty = EncodeResourceFile(ResourceMap());
    const bool written = ::write(fd, empty.data(), empty.size()) == static_cast<ssize_t>(empty.size());
    const int error = written ? 0 : (errno ? errno : EIO);
    ::close(fd);
    if (!written) {
        ::unlink(path.c_str());
        return StatusOfErrno(error);
    }
    return noErr;
}

void UpdateResFile(std::int16_t refNum)
{
    Chain& chain = TheChain();
    const std::ptrdiff_t index = IndexOf(refNum);
    if (index < 0) {
        chain.error = resFNotFound;
        return;
    }
    chain.error = WriteOut(*chain.files[static_cast<std::size_t>(index)]);
}

// Writes pending changes before it disposes the handles, because WriteOut reads the edited bytes
// from them. The file closes even when writing fails; ResError then holds the status of the write.
void CloseResFile(std::int16_t refNum)
{
    Chain& chain = TheChain();
    const std::ptrdiff_t index = IndexOf(refNum);
    if (index < 0) {
        chain.error = resFNotFound;
        return;
    }
    const OSErr written = WriteOut(*chain.files[static_cast<std::size_t>(index)]);
    FreeHandles(*chain.files[static_cast<std::size_t>(index)]);
    chain.files.erase(chain.files.begin() + index);
    if (chain.application == refNum)
        chain.application = 0;
    // The file before it takes over, or the new first one when index 0 was closed. In a chain of
    // 2, 5, 7, closing a current 5 selects 2, and closing a current 2 selects 5. With none left
    // the number is 0.
    if (chain.current == refNum)
        chain.current = index > 0 ? chain.files[static_cast<std::size_t>(index - 1)]->refNum
                                  : (chain.files.empty() ? 0 : chain.files.front()->refNum);
    chain.error = written;
}

std::int16_t CurResFile() { return TheChain().current; }

void UseResFile(std::int16_t refNum)
{
    Chain& chain = TheChain();
    if (IndexOf(refNum) < 0) {
        chain.error = resFNotFound;
        return;
    }
    chain.current = refNum;
    chain.error = noErr;
}

// Files later in the chain than the current one are not looked at. A null result comes with the
// reason in ResError.
Handle GetResource(ResType type, std::int16_t id)
{
    Chain& chain = TheChain();
    chain.error = noErr;
    for (std::ptrdiff_t i = IndexOf(chain.current); i >= 0; --i)
        if (Handle handle = Lookup(*chain.files[static_cast<std::size_t>(i)], type, id))
            return handle;
    if (chain.error == noErr)
        chain.error = resNotFound;
    return nullptr;
}

Handle Get1Resource(ResType type, std::int16_t id)
{
    Chain& chain = TheChain();
    chain.error = noErr;
    const std::ptrdiff_t index = IndexOf(chain.current);
    if (index >= 0)
        if (Handle handle = Lookup(*chain.files[static_cast<std::size_t>(index)], type, id))
            return handle;
    if (chain.error == noErr)
        chain.error = resNotFound;
    return nullptr;
}

// Frees the handle but keeps the resource, which the next GetResource loads from the map. Edits
// that have not been written out by then are not in the map.
void ReleaseResource(Handle resource)
{
    Chain& chain = TheChain();
    for (auto& file : chain.files) {
        for (auto it = file->handles.begin(); it != file->handles.end(); ++it) {
            if (it->second == resource) {
                HSetState(resource, 0);
                DisposeHandle(resource);
                file->handles.erase(it);
                chain.error = noErr;
                return;
            }
        }
    }
    chain.error = resNotFound;
}

// Reading the status does not clear it; it stays until another call sets it, so ask right after
// the call of interest.
OSErr ResError() { return TheChain().error; }

// Hands the handle over to the current file, which disposes it on closing, so the caller must not.
// The map gets a copy of the bytes as they are now; later edits need ChangedResource to be saved.
void AddResource(Handle data, ResType type, std::int16_t id, const std::string& name)
{
    Chain& chain = TheChain();
    const std::ptrdiff_t index = IndexOf(chain.current);
    std::pair<ResType, std::int16_t> key;
    if (index < 0) {
        chain.error = resFNotFound;
        return;
    }
    OpenFile& file = *chain.files[static_cast<std::size_t>(index)];
    if (!file.writable) {
        chain.error = wrPermErr;
        return;
    }
    // Add changes the map, so it runs last, after the handle has proved to be non-null and not yet
    // a resource.
    if (!data || OwnerOf(data, &key) || (HGetState(data) & kHandleIsResourceBit) ||
        !file.resources.Add(type, id, std::string(*data, GetHandleSize(data)), Cut255(name))) {
        chain.error = addResFailed;
        return;
    }
    file.handles[{type, id}] = data;
    HSetState(data, static_cast<std::int8_t>(HGetState(data) | kHandleIsResourceBit));
    file.changed = true;
    chain.error = noErr;
}

// Does not dispose the handle: it loses its resource bit and belongs to the caller again.
void RemoveResource(Handle resource)
{
    Chain& chain = TheChain();
    std::pair<ResType, std::int16_t> key;
    OpenFile* file = OwnerOf(resource, &key);
    if (!file) {
        chain.error = rmvResFailed;
        return;
    }
    if (!file->writable) {
        chain.error = wrPermErr;
        return;
    }
    file->resources.Remove(key.first, key.second);
    file->handles.erase(key);
    file->changedHandles.erase(key);
    file->changed = true;
    HSetState(resource, static_cast<std::int8_t>(HGetState(resource) & ~kHandleIsResourceBit));
    chain.error = noErr;
}

// Only marks the resource. The bytes are copied when the file is written, so edits made between
// this call and the write are saved too.
void ChangedResource(Handle resource)
{
    Chain& chain = TheChain();
    std::pair<ResType, std::int16_t> key;
    OpenFile* file = OwnerOf(resource, &key);
    if (!file) {
        chain.error = resNotFound;
        return;
    }
    if (!file->writable) {
        chain.error = resAttrErr;
        return;
    }
    file->changedHandles.insert(key);
    file->changed = true;
    chain.error = noErr;
}

void GetResInfo(Handle resource, std::int16_t* id, ResType* type, std::string* name)
{
    Chain& chain = TheChain();
    std::pair<ResType, std::int16_t> key;
    OpenFile* file = OwnerOf(resource, &key);
    if (!file) {
        chain.error = resNotFound;
        return;
    }
    if (id)
        *id = key.second;
    if (type)
        *type = key.first;
    if (name)
        *name = file->resources.FindResource(key.first, key.second)->name;
    chain.error = noErr;
}

// Keeps the type, the handle and the bytes. An id used by another resource of the type is refused,
// while the resource's own id is allowed, which makes a plain rename possible.
void SetResInfo(Handle resource, std::int16_t id, const std::string& name)
{
    Chain& chain = TheChain();
    std::pair<ResType, std::int16_t> key;
    OpenFile* file = OwnerOf(resource, &key);
    if (!file) {
        chain.error = resNotFound;
        return;
    }
    if (!file->writable || (id != key.second && file->resources.Find(key.first, id))) {
        chain.error = resAttrErr;
        return;
    }
    ResourceMap::Resource moved = *file->resources.FindResource(key.first, key.second);
    file->resources.Remove(key.first, key.second);
    file->resources.Set(key.first, id, std::move(moved.bytes), Cut255(name));
    file->handles.erase(key);
    file->handles[{key.first, id}] = resource;
    // The mark moves to the new id with the resource; under the old key WriteOut would find no
    // handle and leave the edited bytes out.
    if (file->changedHandles.erase(key))
        file->changedHandles.insert({key.first, id});
    file->changed = true;
    chain.error = noErr;
}

// After the header, a resource is stored as type, id, name length, name, data length and data. A
// single one named "Hi" with 3 bytes of data makes a file of 10 + 4 + 2 + 1 + 2 + 4 + 3 = 26
// bytes.
std::string EncodeResourceFile(const ResourceMap& resources)
{
    std::string out = "TVRS";
    AppendBigEndian(out, kResourceFileVersion, 2);
    AppendBigEndian(out, resources.Count(), 4);
    for (const auto& [type, byId] : resources.All()) {
        for (const auto& [id, resource] : byId) {
            AppendBigEndian(out, type, 4);
            // The cast keeps a negative id from being widened with sign bits: -1 is stored as FF
            // FF, and the decoder's casts turn it back into -1.
            AppendBigEndian(out, static_cast<std::uint16_t>(id), 2);
            const std::string name = Cut255(resource.name);
            AppendBigEndian(out, name.size(), 1);
            out += name;
            AppendBigEndian(out, resource.bytes.size(), 4);
            out += resource.bytes;
        }
    }
    return out;
}

// Accepts only an exact match of the layout: a short field, a repeated (type, id) or bytes left
// over give nullopt, not a partial map.
std::optional<ResourceMap> DecodeResourceFile(std::string_view bytes)
{
    if (bytes.size() > kResourceFileMaxBytes || bytes.substr(0, 4) != "TVRS")
        return std::nullopt;
    std::size_t at = 4;
    std::uint64_t version = 0, count = 0;
    if (!ReadBigEndian(bytes, at, 2, version) || version != kResourceFileVersion || !ReadBigEndian(bytes, at, 4, count))
        return std::nullopt;
    ResourceMap resources;
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint64_t type = 0, id = 0, nameLength = 0, dataLength = 0;
        if (!ReadBigEndian(bytes, at, 4, type) || !ReadBigEndian(bytes, at, 2, id) ||
            !ReadBigEndian(bytes, at, 1, nameLength) || bytes.size() - at < nameLength)
            return std::nullopt;
        std::string name(bytes.substr(at, nameLength));
        at += nameLength;
        if (!ReadBigEndian(bytes, at, 4, dataLength) || bytes.size() - at < dataLength)
            return std::nullopt;
        std::string data(bytes.substr(at, dataLength));
        at += dataLength;
        if (!resources.Add(static_cast<ResType>(type), static_cast<std::int16_t>(static_cast<std::uint16_t>(id)),
                           std::move(data), std::move(name)))
            return std::nullopt;
    }
    if (at != bytes.size())
        return std::nullopt;
    return resources;
}

// A count of 2 followed by 03 a b c 00 gives "abc" and "". A string that runs past the end stops
// the reading, and the strings before it are still returned.
std::vector<std::string> DecodeStringList(std::string_view bytes)
{
    std::vector<std::string> strings;
    if (bytes.size() < 2)
        return strings;
    std::uint16_t count = 0;
    std::memcpy(&count, bytes.data(), sizeof count);  // host order
    std::size_t at = 2;
    for (std::uint16_t i = 0; i < count && at < bytes.size(); ++i) {
        const std::size_t length = static_cast<unsigned char>(bytes[at]);
        if (at + 1 + length > bytes.size())
            break;
        strings.emplace_back(bytes.substr(at + 1, length));
        at += 1 + length;
    }
    return strings;
}

// Indexes start at 1. A missing list or an index out of range gives an empty string, just as an
// empty entry does.
std::string GetIndString(std::int16_t listId, std::int16_t index)
{
    Handle list = GetResource(kStringListResType, listId);
    if (!list || index < 1)
        return {};
    const auto strings = DecodeStringList(std::string_view(*list, GetHandleSize(list)));
    const auto i = static_cast<std::size_t>(index - 1);
    return i < strings.size() ? strings[i] : std::string{};
}

namespace {

// Uses host byte order, unlike the big-endian numbers of the resource file around it; Get16 must
// match.
void Put16(std::string& out, std::int16_t value)
{
    char bytes[2];
    std::memcpy(bytes, &value, 2);
    out.append(bytes, 2);
}

std::int16_t Get16(std::string_view in, std::size_t at)
{
    std::int16_t value = 0;
    std::memcpy(&value, in.data() + at, 2);
    return value;
}

}  // namespace

// The fixed part is 21 bytes: bounds at 0, procID at 8, visible at 10, goAway at 12, refCon at 14,
// itemsID at 18 and the title length at 20. DecodeDialogTemplate reads by these offsets, so change
// both together.
std::string EncodeDialogTemplate(const DialogTemplate& dialog)
{
    std::string out;
    Put16(out, dialog.bounds.top);
    Put16(out, dialog.bounds.left);
    Put16(out, dialog.bounds.bottom);
    Put16(out, dialog.bounds.right);
    Put16(out, dialog.procID);
    out += static_cast<char>(dialog.visible ? 1 : 0);
    out += '\0';
    out += static_cast<char>(dialog.goAway ? 1 : 0);
    out += '\0';
    char refCon[4];
    std::memcpy(refCon, &dialog.refCon, 4);
    out.append(refCon, 4);
    Put16(out, dialog.itemsID);
    const std::size_t length = std::min<std::size_t>(dialog.title.size(), 255);
    out += static_cast<char>(length);
    out.append(dialog.title, 0, length);
    return out;
}

// The length at offset 20 decides how many bytes are needed in all: a 5-byte title needs 26. Bytes
// after the title are ignored.
std::optional<DialogTemplate> DecodeDialogTemplate(std::string_view bytes)
{
    if (bytes.size() < 21)
        return std::nullopt;
    const std::size_t length = static_cast<unsigned char>(bytes[20]);
    if (bytes.size() < 21 + length)
        return std::nullopt;
    DialogTemplate dialog;
    dialog.bounds = Rect{Get16(bytes, 0), Get16(bytes, 2), Get16(bytes, 4), Get16(bytes, 6)};
    dialog.procID = Get16(bytes, 8);
    dialog.visible = bytes[10] != 0;
    dialog.goAway = bytes[12] != 0;
    std::memcpy(&dialog.refCon, bytes.data() + 14, 4);
    dialog.itemsID = Get16(bytes, 18);
    dialog.title = std::string(bytes.substr(21, length));
    return dialog;
}

namespace {

constexpr FourCharCode kDialogItemKinds[] = {
    FourCC("upan"), FourCC("push"), FourCC("bevl"), FourCC("cbox"), FourCC("rdio"), FourCC("lbox"),
    FourCC("popb"), FourCC("tabs"), FourCC("etxt"), FourCC("eutx"), FourCC("larr"), FourCC("prgb"),
    FourCC("sepa"), FourCC("dist"), FourCC("stxt"), FourCC("pict"), FourCC("grpb"),
};

// Kind, seven 16-bit fields, flags and title length make 20 bytes, the size of an item with an
// empty title.
constexpr std::size_t kDialogItemFixedBytes = 4 + 7 * 2 + 1 + 1;

}  // namespace

bool IsKnownDialogItemKind(FourCharCode kind)
{
    return std::find(std::begin(kDialogItemKinds), std::end(kDialogItemKinds), kind) != std::end(kDialogItemKinds);
}

std::string EncodeDialogItemList(const std::vector<DialogItemTemplate>& items)
{
    std::string out;
    Put16(out, static_cast<std::int16_t>(items.size()));
    for (const DialogItemTemplate& item : items) {
        char kind[4];
        std::memcpy(kind, &item.kind, 4);
        out.append(kind, 4);
        for (const std::int16_t field : {item.bounds.top, item.bounds.left, item.bounds.bottom, item.bounds.right,
                                         item.value, item.minimum, item.maximum})
            Put16(out, field);
        // Bit 0 is visible and bit 1 active, so an item with both stores 3.
        out += static_cast<char>((item.visible ? 1 : 0) | (item.active ? 2 : 0));
        const std::size_t length = std::min<std::size_t>(item.title.size(), 255);
        out += static_cast<char>(length);
        out.append(item.title, 0, length);
    }
    return out;
}

// One short item or unknown kind fails the whole list, and so do bytes after the last item, which
// DecodeDialogTemplate would ignore.
std::optional<std::vector<DialogItemTemplate>> DecodeDialogItemList(std::string_view bytes)
{
    if (bytes.size() < 2)
        return std::nullopt;
    // Read as unsigned, so a count of 40000 does not turn negative.
    const auto count = static_cast<std::uint16_t>(Get16(bytes, 0));
    std::vector<DialogItemTemplate> items;
    std::size_t at = 2;
    for (std::uint16_t i = 0; i < count; ++i) {
        if (bytes.size() - at < kDialogItemFixedBytes)
            return std::nullopt;
        DialogItemTemplate item;
        std::memcpy(&item.kind, bytes.data() + at, 4);
        if (!IsKnownDialogItemKind(item.kind))
            return std::nullopt;
        item.bounds = Rect{Get16(bytes, at + 4), Get16(bytes, at + 6), Get16(bytes, at + 8), Get16(bytes, at + 10)};
        item.value = Get16(bytes, at + 12);
        item.minimum = Get16(bytes, at + 14);
        item.maximum = Get16(bytes, at + 16);
        const auto flags = static_cast<unsigned char>(bytes[at + 18]);
        item.visible = (flags & 1) != 0;
        item.active = (flags & 2) != 0;
        const std::size_t length = static_cast<unsigned char>(bytes[at + 19]);
        at += kDialogItemFixedBytes;
        if (bytes.size() - at < length)
            return std::nullopt;
        item.title = std::string(bytes.substr(at, length));
        at += length;
        items.push_back(std::move(item));
    }
    if (at != bytes.size())
        return std::nullopt;
    return items;
}

}  // namespace compat
