/*
 * Maps an element name to its object tag, or kZVXObj_Unknown if unlisted.
 */
#include "XMLObjectIDTranslator.h"

std::uint16_t XMLObjectIDTranslator::XMLObjectID(std::string_view name) const
{
    const auto it = m_tags.find(name);
    return it == m_tags.end() ? std::uint16_t(kZVXObj_Unknown) : it->second;
}
