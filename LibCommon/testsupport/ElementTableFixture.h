// Symbol lookups need an element table: the compiled-in default one, active for the test and
// the previous one restored after it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "qkPeriodicTable.h"

class WithDefaultElementTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        int number = -1;
        std::string error;
        ASSERT_TRUE(table.LoadElementsTable(qk::kDefaultElementTableText, number, error)) << error;
        previous = qk::qkPeriodicTable::SetPTable(table);
    }
    void TearDown() override { qk::qkPeriodicTable::SetPTable(*previous); }

    qk::qkPeriodicTable table;
    qk::qkPeriodicTable* previous = nullptr;
};
