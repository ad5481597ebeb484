/*
 * Keeps the tag an object was created with if ZVXIsObjectTag accepts it, and otherwise falls back
 * to kZVXObj_Unknown.
 */
#include "ZVXUnknownObject.h"

ZVXUnknownObject::ZVXUnknownObject(std::uint16_t tag, std::int32_t id)
    : ZVXObject(tag, id)
    , m_tag(ZVXIsObjectTag(tag) ? tag : std::uint16_t(kZVXObj_Unknown))
{
}

std::string ZVXUnknownObject::XMLObjectName() const { return "unknown"; }

std::unique_ptr<ZVXObject> ZVXUnknownObject::Clone() const { return std::make_unique<ZVXUnknownObject>(*this); }
