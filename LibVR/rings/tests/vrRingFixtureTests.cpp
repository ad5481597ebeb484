// Ring perception over the committed fixtures against the reference answers recorded with them.

#include "vrJsonMolecule.h"
#include "vrRingTestSupport.h"

#include "vrAdj.h"

#include <gtest/gtest.h>

namespace {

// Runs ring perception on the molecules of each JSON set and compares ring counts and sizes with
// the recorded answers. Where the ring count permits, two perception methods also run separately
// on the same graph and must agree. File names arrive through GetParam from the list at the end,
// so a further set needs only its name there.
class RingFixtures : public ::testing::TestWithParam<const char*> {
protected:
    RingPerceptionInstalled m_installed;
};

TEST_P(RingFixtures, SmallestAndExtendedRingsAreTheReferenceRings)
{
    const auto molecules = LoadJsonMolecules(std::string(TOLVARINE_TEST_DATA) + "/" + GetParam());
    ASSERT_FALSE(molecules.empty());
    for (const JsonMolecule& m : molecules) {
        const vrRingInfo& info = *m.mol->GetRingInfo(vrRingInfo::kPerceiveAll);
        EXPECT_TRUE(info.IsComplete()) << m.name;
        EXPECT_EQ(m.cyclomatic, info.RingsOfType(vrRingInfo::kSSSR).Count()) << m.name;
        EXPECT_EQ(m.symmSSSR, Sizes(info, info.RingsOfType(vrRingInfo::kSSSRAndExtended))) << m.name;

        // Larger systems skip the comparison of methods and rest on the recorded answers alone.
        if (m.cyclomatic > vrRingInfo::kMaxWelchRings)
            continue;
        auto adj = MakeAdj(*m.mol);
        vrRingInfo welch(*adj, vrRingInfo::kPerceiveAll);
        welch.RingMaster(vrRingInfo::kWelch);
        vrRingInfo passing(*adj, vrRingInfo::kPerceiveAll);
        passing.RingMaster(vrRingInfo::kMessagePassing);
        // Sizes are compared, not members, because a smallest set of smallest rings is not unique
        // while its sizes are.
        EXPECT_EQ(Sizes(welch, welch.RingsOfType(vrRingInfo::kSSSR)),
                  Sizes(passing, passing.RingsOfType(vrRingInfo::kSSSR)))
            << m.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, RingFixtures,
                         ::testing::Values("rings_smiles.json", "rings_cdk2.json", "rings_first200.json"));

}  // namespace
