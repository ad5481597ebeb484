#include "compatResources.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <system_error>
#include <unistd.h>

namespace compat {

bool ResourceMap::Add(ResType type, std::int16_t id, std::string bytes)
{
    return m_resources[type].emplace(id, std::move(bytes)).second;
}

const std::string* ResourceMap::Find(ResType type, std::int16_t id) const
{
    const auto byType = m_resources.find(type);
    if (byType == m_resources.end())
        return nullptr;
    const auto byId = byType->second.find(id);
    return byId == byType->second.end() ? nullptr : &byId->second;
}

std::size_t ResourceMap::Count() const
{
    std::size_t count = 0;
    for (const auto& [type, byId] : m_resources)
        count += byId.size();
    return count;
}

namespace {

struct OpenFile {
    std::int16_t refNum = 0;
    ResourceMap resources;
    std::map<std::pair<ResType, std::int16_t>, Handle> handles;
};

struct Chain {
    std::vector<std::unique_ptr<OpenFile>> files;  // the application's file first, the newest last
    std::int16_t current = 0;
    std::int16_t application = 0;
    std::int16_t nextRefNum = 1;
    OSErr error = noErr;
};

Chain& TheChain()
{
    static Chain chain;
    return chain;
}

std::ptrdiff_t IndexOf(std::int16_t refNum)
{
    const auto& files = TheChain().files;
    for (std::size_t i = 0; i < files.size(); ++i)
        if (files[i]->refNum == refNum)
            return static_cast<std::ptrdiff_t>(i);
    return -1;
}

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
        chain.nextRefNum = static_cast<std::int16_t>(chain.nextRefNum == 0x7FFF ? 1 : chain.nextRefNum + 1);
    } while (IndexOf(chain.nextRefNum) >= 0);
    return chain.nextRefNum;
}

Handle Lookup(OpenFile& file, ResType type, std::int16_t id)
{
    const std::string* bytes = file.resources.Find(type, id);
    if (!bytes)
        return nullptr;
    Handle& handle = file.handles[{type, id}];
    if (!handle) {
        handle = NewHandle(bytes->size());
        if (!handle) {
            file.handles.erase({type, id});
            TheChain().error = memFullErr;
            return nullptr;
        }
        if (!bytes->empty())
            std::memcpy(*handle, bytes->data(), bytes->size());
        HSetState(handle, kHandleIsResourceBit);
    }
    return handle;
}

} // namespace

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

void CloseResFile(std::int16_t refNum)
{
    Chain& chain = TheChain();
    const std::ptrdiff_t index = IndexOf(refNum);
    if (index < 0) {
        chain.error = resFNotFound;
        return;
    }
    FreeHandles(*chain.files[static_cast<std::size_t>(index)]);
    chain.files.erase(chain.files.begin() + index);
    if (chain.application == refNum)
        chain.application = 0;
    if (chain.current == refNum)
        chain.current = index > 0 ? chain.files[static_cast<std::size_t>(index - 1)]->refNum
                                  : (chain.files.empty() ? 0 : chain.files.front()->refNum);
    chain.error = noErr;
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

OSErr ResError() { return TheChain().error; }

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

} // namespace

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

} // namespace compat
