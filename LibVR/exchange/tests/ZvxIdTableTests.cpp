// The reader's table from exchange object ids to what they became.

#include "ZvxToVr.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

// Ids of every sign and spread, written, overwritten and read back against a std::map through
// several growths; iteration meets each entry once.
TEST(ZvxIdTable, KeepsEveryIdThroughGrowthAndOverwrites)
{
    ZvxIdTable<vrComponentAtom> table;
    const ZvxIdTable<vrComponentAtom>& constant = table;
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(constant.end(), constant.find(7));
    EXPECT_EQ(table.begin(), table.end());

    std::map<long, int> expected;
    for (int i = 0; i < 3000; ++i) {
        const long id = (i % 3 == 0 ? -1L : 1L) * (static_cast<long>(i) * 7919 % 4001);
        table[id] = vrComponentAtom{nullptr, i};
        expected[id] = i;
    }
    EXPECT_EQ(expected.size(), table.size());
    for (const auto& [id, index] : expected) {
        const auto found = constant.find(id);
        ASSERT_NE(constant.end(), found) << id;
        EXPECT_EQ(id, found->first);
        EXPECT_EQ(index, found->second.m_index);
    }
    EXPECT_EQ(table.end(), table.find(4001));

    std::set<long> seen;
    for (auto& [id, atom] : table) {
        EXPECT_TRUE(seen.insert(id).second) << id;
        atom.m_index = -atom.m_index;
    }
    EXPECT_EQ(expected.size(), seen.size());
    EXPECT_EQ(-expected.begin()->second, table.find(expected.begin()->first)->second.m_index);

    // A new entry starts from the value's defaults, as a map's would.
    EXPECT_EQ(-1, table[900001].m_index);
    table.clear();
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(table.end(), table.find(0));
}
