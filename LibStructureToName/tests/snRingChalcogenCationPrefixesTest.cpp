// Pyrylium and thiopyrylium rings beside the parent: the ring's charge is in its retained word,
// as a prefix ("2,6-dimethylpyrylium-4-yl") and as multiplied units ("dipyrylium"), never the
// neutral "pyran-4-yl", which would state another compound.

#include "snTestKit.h"

namespace {

using SNRingChalcogenCationPrefixesTest = snkit::AssembledNames;

TEST_F(SNRingChalcogenCationPrefixesTest, PyryliumPrefixesBesideAnotherCation)
{
    const snkit::NameCase cases[] = {
        {"Cc1cc(-c2ccc3ccccc3[n+]2C)cc(C)[o+]1", "2-(2,6-dimethylpyrylium-4-yl)-1-methylquinolin-1-ium"},
        {"Cc1cc(C(CO)[n+]2ccccc2)cc(C)[o+]1", "1-(1-(2,6-dimethylpyrylium-4-yl)-2-hydroxyethyl)pyridin-1-ium"},
        {"c1cc(-c2ccccc2-c2cc[s+]cc2)cc[o+]1", "4-(2-(thiopyrylium-4-yl)phenyl)pyrylium"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNRingChalcogenCationPrefixesTest, AlikePyryliumUnitsAreMultiplied)
{
    const snkit::NameCase cases[] = {
        {"c1cc(Sc2cc[o+]cc2)cc[o+]1", "4,4'-sulfanediyldipyrylium"},
        {"c1cc(Sc2cc[s+]cc2)cc[s+]1", "4,4'-sulfanediylbis(thiopyrylium)"},
        {"ClC(c1cc[o+]cc1)(c1cc[o+]cc1)c1cc[o+]cc1", "4,4',4''-(chloromethanetriyl)tripyrylium"},
        {"Cc1cc(Cc2cc(C)[o+]c(C)c2)cc(C)[o+]1", "4,4'-methylenebis(2,6-dimethylpyrylium)"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
