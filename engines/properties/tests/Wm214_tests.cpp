/*
 * Checks the constants that Wm214::Initconstwm214 stores: arrays indexed by type, bond limits
 * indexed by element number, and two sets of charged types. There is no fixture, so each test
 * makes the fill itself before it reads anything.
 */
#include <gtest/gtest.h>

#include "Wm214.h"

namespace {

TEST(TypeConstants, RowsOfEachGroup)
{
    Wm214::Initconstwm214();
    struct Case {
        int Type;
        double Bond;
        double Angle;
        int Saturated;
        int Most;
        int Hyb;
    };
    // Neither limit bounds the other: type 27 has Saturated 3 but Most 1, type 15 has 0 and 6. Hyb
    // is not confined to 0..3 either, as types 5 and 41 show.
    Case const cases[] = {
        {1, 1.09, 109.47, 4, 4, 3},  {4, 0.741, 0.0, 1, 1, 0},      {5, 1.084, 120.0, 3, 3, 9},
        {15, 1.0, 0.0, 0, 6, 0},     {27, 2.244, 120.0, 3, 1, 0},   {41, 1.0, 0.0, 2, 2, 14},
        {52, 1.67, 95.05, 2, 2, 3},  {53, 1.0, 0.0, 0, 4, 3},       {60, 1.0, 0.0, 0, 4, 3},
        {100, 1.0, 0.0, 0, 4, 3},    {101, 0.741, 109.47, 4, 4, 3}, {106, 1.111, 109.47, 4, 4, 3},
        {161, 1.0, 109.47, 4, 4, 3}, {184, 1.881, 109.47, 4, 4, 3}, {192, 1.0, 109.47, 4, 4, 3},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.Type);
        auto const t = static_cast<size_t>(c.Type);
        EXPECT_EQ(Wm214::H_x_bond[t], c.Bond);
        EXPECT_EQ(Wm214::H_x_y_angle[t], c.Angle);
        EXPECT_EQ(Wm214::Max_bnd[t], c.Saturated);
        EXPECT_EQ(Wm214::Max_n_bond[t], c.Most);
        EXPECT_EQ(Wm214::Hyb[t], c.Hyb);
    }
}

TEST(TypeConstants, ElementLimitsAndChargedSets)
{
    Wm214::Initconstwm214();
    // A fill that added to the stored values would turn m[6] from 4 into 8 here.
    Wm214::Initconstwm214();  // a second fill stores the same values
    auto const& m = Wm214::Max_bond_from_atom_with_atom_number;
    EXPECT_EQ(m[1], 1);
    EXPECT_EQ(m[6], 4);
    EXPECT_EQ(m[8], 3);
    EXPECT_EQ(m[15], 5);
    EXPECT_EQ(m[26], 0);  // iron has no value
    EXPECT_EQ(m[27], 6);
    EXPECT_EQ(m[56], 2);
    EXPECT_EQ(m[100], 0);
    int listed = 0;
    // Each non-zero entry adds 1, so the total also catches a value gained or lost at an element
    // not checked above.
    for (int z = 1; z <= Wm214::kLastElement; ++z)
        listed += m[static_cast<size_t>(z)] != 0;
    EXPECT_EQ(listed, 37);
    // The count together with the seven memberships fixes the set exactly; an extra type would
    // fail the count.
    EXPECT_EQ(Wm214::Set_of_positive_charged_atoms.Count(), 7);
    for (int t : {14, 37, 39, 41, 44, 45, 46})
        EXPECT_TRUE(Wm214::Set_of_positive_charged_atoms.Has(t)) << t;
    EXPECT_EQ(Wm214::Set_of_negative_charged_atoms.Count(), 2);
    EXPECT_TRUE(Wm214::Set_of_negative_charged_atoms.Has(17));
    EXPECT_TRUE(Wm214::Set_of_negative_charged_atoms.Has(42));
}

}  // namespace
