#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "ZVXDatumID.h"

// Element names (exact, case-sensitive) to object tags, for the XML readers that build exchange
// trees. Subclasses fill the map in their constructors; once filled it is only read, so one
// translator can serve many parsers.
class XMLObjectIDTranslator {
public:
    XMLObjectIDTranslator() = default;
    virtual ~XMLObjectIDTranslator() = default;

    // The mapped tag, or kZVXObj_Unknown for a name that is not in the map.
    std::uint16_t XMLObjectID(std::string_view name) const;

protected:
    void Add(std::string name, std::uint16_t tag) { m_tags.emplace(std::move(name), tag); }

private:
    std::map<std::string, std::uint16_t, std::less<>> m_tags;
};
