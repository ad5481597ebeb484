#include "FlpEngine.h"
#include "FlpWork.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace flp;

namespace {

// Switches as a 52-character text of 0 and 1, switch 1 first.
std::string Switches()
{
    std::string s;
    for (int k = 1; k <= kSwitches; ++k)
        s += auditc.sw(k) != 0 ? '1' : '0';
    return s;
}

std::string AllOnBut3And20()
{
    std::string s(kSwitches, '1');
    s[2] = '0';
    s[19] = '0';
    return s;
}

}  // namespace

// Only the first call of a process sets the switches, so each case runs in a child process.
TEST(FlpCoreEngine, AuditFirstCallOnly)
{
    EXPECT_EXIT(
        {
            audit_("OFF");
            const bool off = Switches() == std::string(kSwitches, '0');
            audit_("ON");
            std::exit(off && Switches() == std::string(kSwitches, '0') && auditc.nswitch == 52 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EXIT(
        {
            audit_("maybe");
            const bool on = Switches() == AllOnBut3And20();
            auditc.sw(3) = 1;
            auditc.nswitch = 0;
            audit_("ON");
            // Later calls set only the count.
            std::exit(on && auditc.sw(3) == 1 && auditc.sw(20) == 0 && auditc.nswitch == 52 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EXIT(
        {
            audit_("ON");
            audit_("ON");
            std::exit(Switches() == AllOnBut3And20() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(FlpCoreEngine, RingMembershipInRingOrder)
{
    // Naphthalene: ring 1 is atoms 1-6, ring 2 atoms 5-10 (5 and 6 shared); atom 11 on no ring.
    natoms = 11;
    rrblok.nrings = 2;
    cylen(1) = 6;
    cylen(2) = 6;
    const int r1[] = {1, 2, 3, 4, 5, 6}, r2[] = {6, 5, 7, 8, 9, 10};
    for (int k = 1; k <= 6; ++k) {
        cycle(1, k) = r1[k - 1];
        cycle(2, k) = r2[k - 1];
    }
    cymemb(11, 1) = 7;  // stale entries are cleared
    fraglogpcymemb_();
    EXPECT_EQ(cmap(1), 1);
    EXPECT_EQ(cymemb(1, 1), 1);
    EXPECT_EQ(cmap(5), 2);
    EXPECT_EQ(cymemb(5, 1), 1);
    EXPECT_EQ(cymemb(5, 2), 2);
    EXPECT_EQ(cmap(8), 1);
    EXPECT_EQ(cymemb(8, 1), 2);
    EXPECT_EQ(cmap(11), 0);
    EXPECT_EQ(cymemb(11, 1), 0);
    natoms = 0;
    rrblok.nrings = 0;
}
