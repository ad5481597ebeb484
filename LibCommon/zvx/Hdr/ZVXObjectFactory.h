#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

class ZVXDataSource;
class ZVXObject;

// Makes a new object for a tag and id; the caller owns it.
using ZVXObjectCreator = std::unique_ptr<ZVXObject> (*)(std::uint16_t tag, std::int32_t id);

// Creates exchange objects by tag; tags without a creator become ZVXUnknownObject.
class ZVXObjectFactory {
public:
    ZVXObjectFactory() = default;
    virtual ~ZVXObjectFactory() = default;

    // Registers the creator for the tag, replacing an earlier one (null removes it).
    void AddFactory(std::uint16_t tag, ZVXObjectCreator creator);
    std::unique_ptr<ZVXObject> AllocateObject(std::int32_t id, std::uint16_t tag) const;
    // One top-level object with its whole content; the caller owns it. When the first tag is
    // an attribute tag, the object's own tag and id were consumed before (as with the header of
    // a binary document): the result is a document with id 0 holding that content.
    std::unique_ptr<ZVXObject> ReadOneObject(ZVXDataSource& source) const;

private:
    // The object tags the format uses, 0x8000 to 0x80FF, by index; a look in the map for every
    // object read was a tenth of making it.
    static constexpr std::uint16_t kFirstDirectTag = 0x8000;
    static constexpr std::size_t kDirectTags = 0x100;
    static bool IsDirect(std::uint16_t tag)
    {
        return tag >= kFirstDirectTag && static_cast<std::size_t>(tag - kFirstDirectTag) < kDirectTags;
    }

    std::array<ZVXObjectCreator, kDirectTags> m_direct{};
    // Creators of other tags.
    std::map<std::uint16_t, ZVXObjectCreator> m_creators;
};
