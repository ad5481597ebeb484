// The analysis slot as the program fills it.

#include "AnalysisServices.h"
#include "AtomBondTable.h"
#include "ZvAnalysisService.h"
#include "ZvServices.h"
#include "vrStartup.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(AnalysisServices, TheSlotLaysOutATableAndReportsABadOne)
{
    vrInstallCoreServices();
    // Takes the service in the global slot out and holds it, so that the last line can put it back
    // for the tests that follow.
    const auto previous = ZvServices::Analysis().Install(nullptr);
    InstallAnalysisServices();
    AtomBondTable table;
    for (int i = 0; i < 3; ++i) {
        AtomTabEntry atom;
        atom.element = 6;
        // Neighbours stand 4 apart on a line, so the length of 25 checked below can only come from
        // the layout.
        atom.position[0] = 4.0 * i;
        table.atoms.push_back(atom);
    }
    for (int i = 0; i < 2; ++i) {
        BondTabEntry bond;
        bond.begin = static_cast<std::int16_t>(i);
        bond.end = static_cast<std::int16_t>(i + 1);
        bond.display = 1;
        table.bonds.push_back(bond);
    }
    EXPECT_EQ(ZvServices::Analysis()->SDGCleanUp(table, 0x242871, 25, 120), 0);
    const double* a = table.atoms[0].position;
    const double* b = table.atoms[1].position;
    EXPECT_NEAR(std::hypot(a[0] - b[0], a[1] - b[1]), 25.0, 0.05);

    // Only atoms 0 to 2 exist. SDGCleanUp answers the bond to atom 9 with a nonzero code,
    // SDGCleanUpSelected with false.
    table.bonds[1].end = 9;
    EXPECT_NE(ZvServices::Analysis()->SDGCleanUp(table, 0x242871, 25, 120), 0);
    EXPECT_FALSE(ZvServices::Analysis()->SDGCleanUpSelected(table, 0x242871, {}, {}, 25, 120, {}, {}));
    ZvServices::Analysis().Install(previous);
}

}  // namespace
