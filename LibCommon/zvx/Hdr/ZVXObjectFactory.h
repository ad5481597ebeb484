#pragma once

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
    std::map<std::uint16_t, ZVXObjectCreator> m_creators;
};
