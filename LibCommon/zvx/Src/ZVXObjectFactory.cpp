#include "ZVXObjectFactory.h"

#include <memory>

#include "ZVXDataSource.h"
#include "ZVXObject.h"
#include "ZVXUnknownObject.h"

void ZVXObjectFactory::AddFactory(std::uint16_t tag, ZVXObjectCreator creator)
{
    if (creator)
        m_creators[tag] = creator;
    else
        m_creators.erase(tag);
}

std::unique_ptr<ZVXObject> ZVXObjectFactory::AllocateObject(std::int32_t id, std::uint16_t tag) const
{
    auto it = m_creators.find(tag);
    if (it != m_creators.end())
        if (std::unique_ptr<ZVXObject> object = it->second(tag, id))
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
