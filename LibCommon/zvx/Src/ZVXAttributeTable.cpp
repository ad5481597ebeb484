#include "ZVXAttributeTable.h"

#include <algorithm>
#include <stdexcept>

ZVXAttributeTable::ZVXAttributeTable(std::initializer_list<ZVXAttributeRow> rows,
                                     std::initializer_list<std::uint16_t> xmlOrder)
    : m_rows(rows)
{
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        m_byTag.emplace_back(m_rows[i].tag, i);
    std::sort(m_byTag.begin(), m_byTag.end());
    if (std::adjacent_find(m_byTag.begin(), m_byTag.end(),
                           [](const auto& a, const auto& b) { return a.first == b.first; }) != m_byTag.end())
        throw std::logic_error("attribute table with a tag twice");

    // Tags of one class lie close together: a direct index over their span finds a row without
    // a search, as fast as the switch it replaces.
    if (!m_byTag.empty() && static_cast<std::size_t>(m_byTag.back().first - m_byTag.front().first) < kMaxDirectSpan &&
        m_rows.size() < 0xFF) {
        m_firstTag = m_byTag.front().first;
        m_direct.assign(m_byTag.back().first - m_firstTag + 1, 0xFF);
        for (const auto& [tag, index] : m_byTag)
            m_direct[tag - m_firstTag] = static_cast<std::uint8_t>(index);
    }

    if (xmlOrder.size() == 0) {
        for (std::size_t i = 0; i < m_rows.size(); ++i)
            m_xmlOrder.push_back(i);
        return;
    }
    // An order of its own names every tag of the table once.
    for (std::uint16_t tag : xmlOrder) {
        const ZVXAttributeRow* row = FindSorted(tag);
        if (!row)
            throw std::logic_error("attribute table's ZVXML order names a tag it lacks");
        m_xmlOrder.push_back(static_cast<std::size_t>(row - m_rows.data()));
    }
    if (m_xmlOrder.size() != m_rows.size())
        throw std::logic_error("attribute table's ZVXML order misses a tag");
}

const ZVXAttributeRow* ZVXAttributeTable::FindSorted(std::uint16_t tag) const
{
    const auto it = std::lower_bound(m_byTag.begin(), m_byTag.end(), tag,
                                     [](const auto& entry, std::uint16_t wanted) { return entry.first < wanted; });
    if (it == m_byTag.end() || it->first != tag)
        return nullptr;
    return &m_rows[it->second];
}

void ZVXAttributeTable::Write(const ZVXObject& owner, ZVXDataSink& sink) const
{
    for (const ZVXAttributeRow& row : m_rows)
        row.write(owner, sink, row.tag);
}

void ZVXAttributeTable::XMLWrite(const ZVXObject& owner, XMLDataSink& sink) const
{
    for (std::size_t index : m_xmlOrder)
        m_rows[index].xmlWrite(owner, sink, m_rows[index].tag);
}
