#include "ZVXColorTable.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "XMLDataSink.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXNumberText.h"
#include "ZVXTextEOL.h"

namespace {
const char kBadColorTable[] = "Bad color table";
// Entries 0 and 1 are not stored.
constexpr std::size_t kFixedEntries = 2;
// The count is 16 bits wide.
constexpr std::size_t kMaxStored = 0xFFFF;

std::int64_t SquaredDistance(const ZVXColor& a, const ZVXColor& b)
{
    const std::int64_t red = a.red - b.red;
    const std::int64_t green = a.green - b.green;
    const std::int64_t blue = a.blue - b.blue;
    return red * red + green * green + blue * blue;
}

std::string Fraction(std::uint16_t component) { return ZVXValueToString(component / 65535.0, 4); }
}  // namespace

ZVXColorTable::ZVXColorTable()
    : m_colors{{0, 0, 0}, {65535, 65535, 65535}, {65535, 65535, 65535}, {0, 0, 0}}
{
}

void ZVXColorTable::Truncate(std::size_t count)
{
    if (count < m_colors.size())
        m_colors.resize(count);
}

int ZVXColorTable::GetColorsIndex(const ZVXColor& color, bool skip, bool closest) const
{
    const std::size_t first = skip ? kFixedEntries : 0;
    for (std::size_t i = first; i < m_colors.size(); ++i)
        if (m_colors[i] == color)
            return static_cast<int>(i);
    if (!closest)
        return -1;
    // The near match skips the fixed entries too, so a skipping caller never gets 0 or 1.
    int best = -1;
    std::int64_t bestDistance = 65535;
    for (std::size_t i = first; i < m_colors.size(); ++i) {
        const std::int64_t distance = SquaredDistance(m_colors[i], color);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void ZVXColorTable::Read(ZVXDataSource& source, std::uint32_t length)
{
    if (length < 2)
        throw std::runtime_error(kBadColorTable);
    const std::uint32_t count = source.GetUINT16();
    if (length != 2 + 6 * count)
        throw std::runtime_error(kBadColorTable);
    std::vector<ZVXColor> stored(count);
    // Only 8 significant bits survive.
    const auto component = [&source] { return static_cast<std::uint16_t>(source.GetUINT16() / 257 * 257); };
    for (ZVXColor& color : stored) {
        color.red = component();
        color.green = component();
        color.blue = component();
    }
    m_colors.resize(kFixedEntries);
    m_colors.insert(m_colors.end(), stored.begin(), stored.end());
}

void ZVXColorTable::Write(ZVXDataSink& sink) const
{
    const std::size_t stored =
        m_colors.size() > kFixedEntries ? std::min(m_colors.size() - kFixedEntries, kMaxStored) : 0;
    sink.PutAttributeHeader(kAttributeTag, static_cast<std::uint32_t>(2 + 6 * stored));
    sink.Put(static_cast<std::uint16_t>(stored));
    for (std::size_t i = 0; i < stored; ++i) {
        const ZVXColor& color = m_colors[kFixedEntries + i];
        sink.Put(color.red);
        sink.Put(color.green);
        sink.Put(color.blue);
    }
}

void ZVXColorTable::XMLWrite(XMLDataSink& sink) const
{
    const std::string& eol = sink.EOL();
    sink << "<colortable>";
    for (std::size_t i = kFixedEntries; i < m_colors.size(); ++i) {
        const ZVXColor& color = m_colors[i];
        sink << eol << "<color r=\"" << Fraction(color.red) << "\" g=\"" << Fraction(color.green) << "\" b=\""
             << Fraction(color.blue) << "\"/>";
    }
    sink << eol << "</colortable>";
}

std::uint16_t ZVXColorTable::XMLColorComponent(std::string_view text)
{
    return ZVXSaturate<std::uint16_t>(std::round(ZVXMLTextToDouble(text) * 255.0) * 257.0);
}

ZVXColor ZVXColorTable::XMLReadColor(const char* const* attributes)
{
    ZVXColor color;
    for (const char* const* a = attributes; a && *a; a += 2) {
        if (std::strcmp(a[0], "r") == 0)
            color.red = XMLColorComponent(a[1]);
        else if (std::strcmp(a[0], "g") == 0)
            color.green = XMLColorComponent(a[1]);
        else if (std::strcmp(a[0], "b") == 0)
            color.blue = XMLColorComponent(a[1]);
    }
    return color;
}
