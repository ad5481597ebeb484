/*
 * Composes the error text once, in the constructor, from the object's id and tag; an attribute tag
 * of 0 adds nothing.
 */
#include "invalid_zvx_error.h"

invalid_zvx_error::invalid_zvx_error(std::int32_t objectID, std::uint16_t objectTag, std::uint16_t attributeTag)
    : m_objectID(objectID)
    , m_objectTag(objectTag)
    , m_attributeTag(attributeTag)
{
    m_message = "Invalid ZVX format in object ID " + std::to_string(objectID) + " type " + std::to_string(objectTag);
    if (attributeTag != 0)
        m_message += " attribute " + std::to_string(attributeTag);
}
