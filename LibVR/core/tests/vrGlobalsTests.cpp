/*
 * Pins the default settings of the shared globals and the life cycle of the single global object.
 * The second test changes static state, so it first finalizes whatever exists and finalizes again
 * at the end.
 */
#include "vrTestSupport.h"

#include "vrGlobals.h"

TEST(vrGlobals, Defaults)
{
    const vrGlobals& g = vrGlob();
    // Size is the range of element numbers the set can hold, not its member count, which is five
    // here.
    EXPECT_EQ(113, g.m_halogens.Size());
    EXPECT_EQ("9,17,35,53,85", g.m_halogens.SetToText());
    EXPECT_TRUE(g.m_metals.IsMem(13) && g.m_metals.IsMem(84));
    EXPECT_FALSE(g.m_metals.IsMem(5) || g.m_metals.IsMem(14));
    EXPECT_TRUE(g.m_unpredictableValence.IsMem(26));
    EXPECT_FALSE(g.m_unpredictableValence.IsMem(13));
    EXPECT_EQ(g.m_metals.Count() - 15, g.m_unpredictableValence.Count());
    EXPECT_EQ(15, g.m_commonElements.Count());
    // Together with the check for no overlap, this makes the two sets split the whole range of 113
    // between them.
    EXPECT_EQ(113 - 15, g.m_otherElements.Count());
    EXPECT_FALSE(g.m_otherElements.Intersects(g.m_commonElements));
    EXPECT_EQ("220-224,229,233,235-239,245", g.m_variableAtomTypes.SetToText());
    EXPECT_EQ(10, g.m_lonePairElements.Count());
    EXPECT_EQ(12, g.m_alkaliAndAlkalineEarth.Count());
    EXPECT_TRUE(g.m_activeNormalizationRules.IsEmpty());
    EXPECT_EQ(15000, g.m_defaultTimeLimit);
    EXPECT_EQ(9999, g.m_maxBracketRepeat);
    EXPECT_EQ(0x3601, g.m_tautomerFlagsAndVersion);
    EXPECT_TRUE(g.m_perceiveHaworth && g.m_perceivePerspective && g.m_perceiveFischer && g.m_perceiveDoubleBondStereo &&
                g.m_perceiveHinderedBiaryls && g.m_normalize && g.m_searchTautomerRegions && g.m_normalizationOption);
    EXPECT_FALSE(g.m_relativeTetStereo || g.m_relativeStereoAndTidy || g.m_suppressWideStereo ||
                 g.m_exchangeTreeOption);
    EXPECT_EQ(0, g.m_nonInteractive);
}

TEST(vrGlobals, InitializeOnceAndFinalizeOnlyWhatWasCreated)
{
    vrVarnesse::Finalize();
    EXPECT_EQ(nullptr, vrVarnesse::gpvrVarnesse);
    vrVarnesse::Initialize(false);
    vrVarnesse* first = vrVarnesse::gpvrVarnesse;
    ASSERT_NE(nullptr, first);
    // A second call changes nothing: the object stays the same and the DLL flag keeps the false of
    // the first call.
    vrVarnesse::Initialize(true);
    EXPECT_EQ(first, vrVarnesse::gpvrVarnesse);
    EXPECT_FALSE(vrVarnesse::m_fIsDll);
    EXPECT_TRUE(vrVarnesse::gfOwnVarnesse);
    vrVarnesse::Finalize();
    EXPECT_EQ(nullptr, vrVarnesse::gpvrVarnesse);
    EXPECT_FALSE(vrVarnesse::gfOwnVarnesse);
    EXPECT_EQ(nullptr, vrVarnesse::pAlert);
}
