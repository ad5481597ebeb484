/*
 * Checks that one table answers for both chemical elements and generic atom types with high
 * numbers, by symbol, number, valence and metal class. The second test redefines an entry on a
 * local table, not on the shared kvrPTable.
 */
#include "vrTestSupport.h"

#include "vrPeriodicTable.h"

TEST(vrPeriodicTable, GenericTypesOnTopOfTheElements)
{
    vrEnsureElementTable();
    EXPECT_EQ("[*]", kvrPTable.GetSymbol(234));
    EXPECT_EQ("C", kvrPTable.GetSymbol(6));
    EXPECT_EQ("Cus", kvrPTable.GetSymbol(245));
    EXPECT_EQ(236, kvrPTable.GetAtomicNo("Aliph"));
    // Symbols are case-sensitive, and 0 means not found.
    EXPECT_EQ(0, kvrPTable.GetAtomicNo("aliph"));
    EXPECT_EQ(225, kvrPTable.GetAtomicNo("D")) << "before the element table's deuterium";
    EXPECT_EQ(226, kvrPTable.GetAtomicNo("T"));
    EXPECT_EQ(17, kvrPTable.GetAtomicNo("Cl"));
    EXPECT_TRUE(kvrPTable.ElementExists(245));
    EXPECT_TRUE(kvrPTable.ElementExists(220));
    EXPECT_TRUE(kvrPTable.ElementExists(112));
    EXPECT_FALSE(kvrPTable.ElementExists(246));
    // Numbers between the elements and the generic types are gaps, not entries.
    EXPECT_FALSE(kvrPTable.ElementExists(150));
    EXPECT_FALSE(kvrPTable.ElementExists(0));
    EXPECT_FALSE(kvrPTable.ElementExists(-3));
    EXPECT_EQ(1, kvrPTable.GetIntendedValence(222, 3));
    EXPECT_EQ(0, kvrPTable.GetIntendedValence(229, 3));
    EXPECT_EQ(0, kvrPTable.GetIntendedValence(150, 3));
    // Carbon gives 4 although 3 is passed in; the gap at 150 gives 0.
    EXPECT_EQ(4, kvrPTable.GetIntendedValence(6, 3));
    EXPECT_FALSE(vrPeriodicTable::IsMetal(224));
    EXPECT_FALSE(vrPeriodicTable::IsMetal(6));
    EXPECT_TRUE(vrPeriodicTable::IsMetal(26));
    EXPECT_TRUE(vrPeriodicTable::IsMetal(112));
    EXPECT_FALSE(vrPeriodicTable::IsMetal(113));
}

TEST(vrPeriodicTable, DefinedSymbols)
{
    vrPeriodicTable table;
    // The first argument comes back as the valence, 2, and the new symbol resolves in both
    // directions.
    table.DefineSymbol(2, 231, "Sx", nullptr);
    EXPECT_EQ("Sx", table.GetSymbol(231));
    EXPECT_EQ(231, table.GetAtomicNo("Sx"));
    EXPECT_EQ(0, table.GetAtomicNo("SubX"));
    EXPECT_EQ(2, table.GetIntendedValence(231, 0));
    // A number outside the table is ignored without an error, so its symbol stays unknown.
    table.DefineSymbol(1, 300, "Zz", "outside");
    EXPECT_EQ(0, table.GetAtomicNo("Zz"));
}
