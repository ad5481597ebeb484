#include "ZVXAttributeTable.h"

#include <algorithm>
#include <span>
#include <stdexcept>

ZVXTagIndex::ZVXTagIndex(std::vector<const ZVXAttributeRow*> rows)
    : m_rows(std::move(rows))
{
    std::sort(m_rows.begin(), m_rows.end(), [](const auto* a, const auto* b) { return a->tag < b->tag; });
    if (std::adjacent_find(m_rows.begin(), m_rows.end(),
                           [](const auto* a, const auto* b) { return a->tag == b->tag; }) != m_rows.end())
        throw std::logic_error("attribute table with a tag twice");
    if (!m_rows.empty() && static_cast<std::size_t>(m_rows.back()->tag - m_rows.front()->tag) < kMaxDirectSpan &&
        m_rows.size() < 0xFF) {
        m_firstTag = m_rows.front()->tag;
        m_direct.assign(m_rows.back()->tag - m_firstTag + 1, 0xFF);
        for (std::size_t i = 0; i < m_rows.size(); ++i)
            m_direct[m_rows[i]->tag - m_firstTag] = static_cast<std::uint8_t>(i);
    }
}

const ZVXAttributeRow* ZVXTagIndex::FindSorted(std::uint16_t tag) const
{
    const auto it = std::lower_bound(m_rows.begin(), m_rows.end(), tag,
                                     [](const auto* row, std::uint16_t wanted) { return row->tag < wanted; });
    if (it == m_rows.end() || (*it)->tag != tag)
        return nullptr;
    return *it;
}

ZVXAttributeTable::ZVXAttributeTable(std::initializer_list<ZVXAttributeRow> rows,
                                     std::initializer_list<std::uint16_t> xmlOrder)
    : m_rows(rows)
    , m_index(RowPointers())
{
    OrderXML(xmlOrder.begin(), xmlOrder.size());
}

ZVXAttributeTable::ZVXAttributeTable(const ZVXAttributeRow* rows, std::size_t count, const std::uint16_t* xmlOrder,
                                     std::size_t xmlCount, FixedWriter write, FixedXMLWriter xmlWrite)
    : m_rows(rows, rows + count)
    , m_index(RowPointers())
    , m_fixedWrite(write)
    , m_fixedXMLWrite(xmlWrite)
{
    OrderXML(xmlOrder, xmlCount);
}

std::vector<const ZVXAttributeRow*> ZVXAttributeTable::RowPointers() const
{
    std::vector<const ZVXAttributeRow*> rows;
    for (const ZVXAttributeRow& row : m_rows)
        rows.push_back(&row);
    return rows;
}

void ZVXAttributeTable::OrderXML(const std::uint16_t* xmlOrder, std::size_t xmlCount)
{
    if (xmlCount == 0) {
        for (std::size_t i = 0; i < m_rows.size(); ++i)
            m_xmlOrder.push_back(i);
        return;
    }
    // An order of its own names every tag of the table once.
    for (std::uint16_t tag : std::span(xmlOrder, xmlCount)) {
        const ZVXAttributeRow* row = m_index.Find(tag);
        if (!row)
            throw std::logic_error("attribute table's ZVXML order names a tag it lacks");
        m_xmlOrder.push_back(static_cast<std::size_t>(row - m_rows.data()));
    }
    if (m_xmlOrder.size() != m_rows.size())
        throw std::logic_error("attribute table's ZVXML order misses a tag");
}

void ZVXAttributeTable::WriteRows(const ZVXObject& owner, ZVXDataSink& sink) const
{
    for (const ZVXAttributeRow& row : m_rows)
        row.write(owner, sink, row.tag);
}

void ZVXAttributeTable::XMLWriteRows(const ZVXObject& owner, XMLDataSink& sink) const
{
    for (std::size_t index : m_xmlOrder)
        m_rows[index].xmlWrite(owner, sink, m_rows[index].tag);
}

ZVXAttributeReader::ZVXAttributeReader(std::initializer_list<const ZVXAttributeTable*> tables)
    : m_index([&] {
        std::vector<const ZVXAttributeRow*> rows;
        for (const ZVXAttributeTable* table : tables) {
            const auto own = table->RowPointers();
            rows.insert(rows.end(), own.begin(), own.end());
        }
        return rows;
    }())
{
}
