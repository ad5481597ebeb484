#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "XMLPutEnum.h"
#include "ZVXTextEncoding.h"

class XMLDataSink;
class ZVXDataSink;
class ZVXDataSource;

// The ZVXML names of the character sets; a value without a name is written "Unknown", a name
// without a value reads as 0.
template <>
const XMLPutEnum<ZVXCharSet>& ZVXNames<ZVXCharSet>();

// One font: the id text runs refer to it by, its character set and its name.
struct ZVXFontTableEntry {
    std::uint16_t id = 0;
    ZVXCharSet charSet = kZVXCharSetUnknown;
    std::string name;
    friend bool operator==(const ZVXFontTableEntry&, const ZVXFontTableEntry&) = default;
};

// The fonts of a document. Ids need not be unique: lookups take the first entry.
class ZVXFontTable {
public:
    // The attribute tag of the binary form.
    static constexpr std::uint16_t kAttributeTag = 0x0100;

    std::size_t size() const { return m_fonts.size(); }
    bool empty() const { return m_fonts.empty(); }
    const ZVXFontTableEntry& operator[](std::size_t index) const { return m_fonts[index]; }
    const std::vector<ZVXFontTableEntry>& Fonts() const { return m_fonts; }
    std::vector<ZVXFontTableEntry>& Fonts() { return m_fonts; }
    void Append(ZVXFontTableEntry entry) { m_fonts.push_back(std::move(entry)); }

    // The first entry with the id; throws std::runtime_error "font not found in font table".
    const ZVXFontTableEntry& LookupFont(std::uint16_t id) const;

    // The binary attribute: a platform word (1), a count, then per entry id, character set,
    // name length and name bytes (UTF-8). Reading appends the entries, their names converted
    // and repaired; a length below 4, or entries that do not add up to it, throw
    // std::runtime_error "Bad font table" (entries read before stay).
    void Read(ZVXDataSource& source, std::uint32_t length);
    // The whole attribute record. Each distinct name is converted once, with the character set
    // of the first entry that bears it.
    void Write(ZVXDataSink& sink) const;

    // The "fonttable" element with one "font" element (id, charset, name) per entry.
    void XMLWrite(XMLDataSink& sink) const;
    // The entry of a "font" element's attributes.
    static ZVXFontTableEntry XMLReadFont(const char* const* attributes);

    friend bool operator==(const ZVXFontTable&, const ZVXFontTable&) = default;

private:
    std::vector<ZVXFontTableEntry> m_fonts;
};
