// Flattening and reading back descriptors, bounded against hostile input.
#include "compatAEStream.h"

namespace compat {

namespace {

// High byte first, as Reader::Get32 expects, whatever the byte order of the machine.
void Put32(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(char((value >> shift) & 0xFF));
}

void PutNode(std::string& out, const AEDesc& desc);

void PutItems(std::string& out, const std::vector<AEDescItem>& items)
{
    Put32(out, std::uint32_t(items.size()));
    for (const auto& item : items) {
        Put32(out, item.keyword);
        PutNode(out, item.desc);
    }
}

// A node is one kind byte and four type bytes, then either a length with its bytes or a count with
// its items. An event adds a second list for its attributes. The fetched marks are not written.
// Reader::Node must follow any change made here.
void PutNode(std::string& out, const AEDesc& desc)
{
    out.push_back(char(desc.kind));
    Put32(out, desc.descriptorType);
    switch (desc.kind) {
    case AEDesc::Kind::Data:
        Put32(out, std::uint32_t(desc.data.size()));
        out.append(desc.data.begin(), desc.data.end());
        break;
    case AEDesc::Kind::List:
    case AEDesc::Kind::Record:
        PutItems(out, desc.items);
        break;
    case AEDesc::Kind::Event:
        PutItems(out, desc.items);
        PutItems(out, desc.attributes);
        break;
    }
}

// The smallest node: kind, type and a count or length.
constexpr std::size_t kMinNode = 9;

class Reader {
public:
    Reader(const std::uint8_t* bytes, std::size_t size)
        : m_p(bytes)
        , m_left(size)
    {
    }

    bool Get32(std::uint32_t& value)
    {
        if (m_left < 4)
            return false;
        value = (std::uint32_t(m_p[0]) << 24) | (std::uint32_t(m_p[1]) << 16) | (std::uint32_t(m_p[2]) << 8) |
            std::uint32_t(m_p[3]);
        Skip(4);
        return true;
    }

    bool Node(AEDesc& desc, int depth)
    {
        // The nine bytes are secured here, which is why the result of Get32(type) below needs no
        // test. depth starts at 0 in UnflattenDesc and grows by one in Items; the limit keeps deep
        // nesting from exhausting the stack.
        if (depth > kAEMaxDepth || m_left < kMinNode)
            return false;
        const std::uint8_t kind = *m_p;
        Skip(1);
        // The byte is cast to the enum below, so a number past the last kind must stop here.
        if (kind > 3)
            return false;
        std::uint32_t type = 0;
        Get32(type);
        desc = AEDesc{};
        desc.descriptorType = type;
        desc.kind = AEDesc::Kind(kind);
        if (desc.kind == AEDesc::Kind::Data) {
            std::uint32_t length = 0;
            if (!Get32(length) || length > m_left || length > kAEMaxDataSize)
                return false;
            // m_total adds up over the whole tree, so many nodes together are held to the same
            // limit as a single one.
            m_total += length;
            if (m_total > kAEMaxDataSize)
                return false;
            desc.data.assign(m_p, m_p + length);
            Skip(length);
            return true;
        }
        // Kind and type must agree on whether this is a list, since other code tests one or the
        // other.
        if ((desc.kind == AEDesc::Kind::List) != (type == typeAEList))
            return false;
        if (!Items(desc.items, depth, desc.kind == AEDesc::Kind::List))
            return false;
        if (desc.kind == AEDesc::Kind::Event)
            return type == typeAppleEvent && Items(desc.attributes, depth, false);
        return true;
    }

    bool AtEnd() const { return m_left == 0; }

private:
    bool Items(std::vector<AEDescItem>& items, int depth, bool list)
    {
        // Take 26 bytes left after the count: 26 / (4 + 9) is 2, so a count of 3 is refused.
        std::uint32_t count = 0;
        // Every item takes at least its keyword and a smallest node, so a count the remaining
        // bytes cannot hold is refused before anything is reserved.
        if (!Get32(count) || count > kAEMaxItems || count > m_left / (4 + kMinNode))
            return false;
        // Like m_total, this counts over the whole tree, nested lists and attributes included.
        m_items += count;
        if (m_items > kAEMaxItems)
            return false;
        items.resize(count);
        for (auto& item : items) {
            // List items carry keyword 0, which is what AEPutDesc stores.
            if (!Get32(item.keyword) || (list && item.keyword != 0))
                return false;
            if (!Node(item.desc, depth + 1))
                return false;
        }
        return true;
    }

    void Skip(std::size_t n)
    {
        m_p += n;
        m_left -= n;
    }

    const std::uint8_t* m_p;
    std::size_t m_left;
    std::size_t m_total = 0;
    std::size_t m_items = 0;
};

}  // namespace

std::string FlattenDesc(const AEDesc& desc)
{
    std::string out;
    PutNode(out, desc);
    return out;
}

OSErr UnflattenDesc(const void* bytes, std::size_t size, AEDesc* result)
{
    if (!result || (!bytes && size))
        return paramErr;
    AEInitializeDesc(result);
    Reader reader(static_cast<const std::uint8_t*>(bytes), size);
    AEDesc desc;
    // Bytes left over after the root node make the input corrupt. The tree is built in a local, so
    // the result stays empty on failure.
    if (!reader.Node(desc, 0) || !reader.AtEnd())
        return errAECorruptData;
    *result = std::move(desc);
    return noErr;
}

}  // namespace compat
