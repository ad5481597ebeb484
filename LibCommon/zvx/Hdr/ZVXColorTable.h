#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class XMLDataSink;
class ZVXDataSink;
class ZVXDataSource;

// One colour: 16-bit intensities.
struct ZVXColor {
    std::uint16_t red = 0;
    std::uint16_t green = 0;
    std::uint16_t blue = 0;
    friend bool operator==(const ZVXColor&, const ZVXColor&) = default;
};

// The colours a document's objects refer to by index. A new table holds black, white, white,
// black; entries 0 and 1 are never written nor replaced by reading, and index 3 is the colour of
// text runs that name none.
class ZVXColorTable {
public:
    // The attribute tag of the binary form.
    static constexpr std::uint16_t kAttributeTag = 0x0300;

    ZVXColorTable();

    std::size_t size() const { return m_colors.size(); }
    const ZVXColor& operator[](std::size_t index) const { return m_colors[index]; }
    ZVXColor& operator[](std::size_t index) { return m_colors[index]; }
    const std::vector<ZVXColor>& Colors() const { return m_colors; }
    std::vector<ZVXColor>& Colors() { return m_colors; }
    void Append(const ZVXColor& color) { m_colors.push_back(color); }
    // Keeps the first count entries.
    void Truncate(std::size_t count);

    // The index of the first entry equal to the colour, searching from index 2 when skip is set.
    // Failing that, with closest set, the first entry (from the same start) of smallest squared
    // distance among those nearer than 65535; else -1.
    int GetColorsIndex(const ZVXColor& color, bool skip, bool closest) const;

    // The binary attribute: a 16-bit count n, then n red, green, blue triples of 16 bits for
    // the entries from index 2 on. Reading replaces those entries (keeping 0 and 1) and keeps 8
    // significant bits of each component; a length below 2 or other than 2 + 6n throws
    // std::runtime_error "Bad color table" and leaves the table unchanged.
    void Read(ZVXDataSource& source, std::uint32_t length);
    // The whole attribute record.
    void Write(ZVXDataSink& sink) const;

    // The "colortable" element with one "color" element per entry from index 2 on.
    void XMLWrite(XMLDataSink& sink) const;
    // The colour of a "color" element's attributes r, g and b (fractions of full intensity,
    // missing ones 0).
    static ZVXColor XMLReadColor(const char* const* attributes);
    // The value × 255 rounded to the nearest whole step, × 257, saturated to 16 bits: the four
    // decimals the writer gives can fall just below a step (1/255 is written 0.0039).
    static std::uint16_t XMLColorComponent(std::string_view text);

    friend bool operator==(const ZVXColorTable&, const ZVXColorTable&) = default;

private:
    std::vector<ZVXColor> m_colors;
};
