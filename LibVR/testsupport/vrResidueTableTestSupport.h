#pragma once
// The compiled-in element table stops at element 112, so residue atoms need a table that names
// them. This fixture makes the default table plus a few residue lines of our own the active one
// for the life of the object.

#include "qkPeriodicTable.h"
#include "vrPeriodicTable.h"

#include <gtest/gtest.h>

#include <string>

class ResidueTable {
public:
    static constexpr int kGly = 130;
    static constexpr int kSer = 133;
    static constexpr int kCys = 147;

    ResidueTable()
    {
        vrEnsureElementTable();
        m_table = *qk::qkPeriodicTable::m_pActiveTable;
        int number = 0;
        std::string rejected;
        EXPECT_TRUE(m_table.LoadElementsTable("Gly 130 75.07 (0) Glycine\n"
                                              "Ser 133 105.09 (0) Serine\n"
                                              "Cys 147 121.16 (0) Cysteine",
                                              number, rejected))
            << rejected;
        m_previous = qk::qkPeriodicTable::SetPTable(m_table);
    }
    ~ResidueTable() { qk::qkPeriodicTable::SetPTable(*m_previous); }
    ResidueTable(const ResidueTable&) = delete;
    ResidueTable& operator=(const ResidueTable&) = delete;

private:
    qk::qkPeriodicTable m_table;
    qk::qkPeriodicTable* m_previous = nullptr;
};
