/*
 * Turns tags read from a stream into objects by way of registered creators. Tags that IsDirect
 * accepts index an array, the others are looked up in a map. ReadOneObject takes a tag, allocates
 * through AllocateObject and then lets the object read itself, handing the factory along.
 */
#include "ZVXObjectFactory.h"

#include <memory>

#include "ZVXDataSource.h"
#include "ZVXObject.h"
#include "ZVXUnknownObject.h"

void ZVXObjectFactory::AddFactory(std::uint16_t tag, ZVXObjectCreator creator)
{
    // A null creator unregisters a tag: the direct slot becomes null, the map entry is erased.
    if (IsDirect(tag))
        m_direct[tag - kFirstDirectTag] = creator;
    else if (creator)
        m_creators[tag] = creator;
    else
        m_creators.erase(tag);
}

std::unique_ptr<ZVXObject> ZVXObjectFactory::AllocateObject(std::int32_t id, std::uint16_t tag) const
{
    ZVXObjectCreator creator = nullptr;
    if (IsDirect(tag)) {
        creator = m_direct[tag - kFirstDirectTag];
    } else if (auto it = m_creators.find(tag); it != m_creators.end()) {
        creator = it->second;
    }
    // No creator and a creator that returns null end alike in a ZVXUnknownObject, so the result is
    // never null.
    if (creator)
        if (std::unique_ptr<ZVXObject> object = creator(tag, id))
            return object;
    return std::make_unique<ZVXUnknownObject>(tag, id);
}

std::unique_ptr<ZVXObject> ZVXObjectFactory::ReadOneObject(ZVXDataSource& source) const
{
    const std::uint16_t tag = source.GetTag();
    std::unique_ptr<ZVXObject> object;
    if (ZVXIsObjectTag(tag)) {
        const auto id = static_cast<std::int32_t>(source.GetUINT32());
        object = AllocateObject(id, tag);
        object->ReadFrom(source, *this);
    } else {
        // The content of a document whose tag and id were already read; an end marker here
        // means that document is empty.
        object = AllocateObject(0, kZVXObj_Document);
        if (tag != 0) {
            object->ReadOneAttribute(source, tag);
            object->ReadFrom(source, *this);
        }
    }
    return object;
}
