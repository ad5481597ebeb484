// Alike ring cations bonded by their charged nitrogens, on a link through rings whose chains carry
// groups: the cation is senior to every group, so the link's hydroxy, oxo and chloro groups are
// prefixes of the chains' word, on the chain's end carbons too: the word cites the end at the
// centre first.

#include "snTestKit.h"

namespace {

using SNMultipliedCationUnitsTest = snkit::AssembledNames;

TEST_F(SNMultipliedCationUnitsTest, GroupsOnTheLinksChainsArePrefixesBesideCations)
{
    const snkit::NameCase cases[] = {
        {"CC1(C)C(C(CO)[n+]2ccccc2)CC1C(CO)[n+]1ccccc1",
         "1,1'-((2,2-dimethylcyclobutane-1,3-diyl)bis(2-hydroxyethane-1,1-diyl))di(pyridin-1-ium)"},
        {"CC(=O)C(C[n+]1ccccc1)c1ccc(-c2ccc(C(C[n+]3ccccc3)C(C)=O)cc2)cc1",
         "1,1'-(([1,1'-biphenyl]-4,4'-diyl)bis(3-oxobutane-2,1-diyl))di(pyridin-1-ium)"},
        {"OCC(C1C(C(CO)[n+]2ccccc2)C1C(CO)[n+]1ccccc1)[n+]1ccccc1",
         "1,1',1''-((cyclopropane-1,2,3-triyl)tris(2-hydroxyethane-1,1-diyl))tri(pyridin-1-ium)"},
        // Groups of the link's ring are its prefixes too.
        {"OCC(c1ccc(-c2ccc(C(CO)[n+]3ccccc3)cc2O)c(O)c1)[n+]1ccccc1",
         "1,1'-((2,2'-dihydroxy-[1,1'-biphenyl]-4,4'-diyl)bis(2-hydroxyethane-1,1-diyl))di(pyridin-1-ium)"},
        {"O=C1CC(C[n+]2ccc3ccccc3c2)C(=O)CC1C[n+]1ccc2ccccc2c1",
         "2,2'-((2,5-dioxocyclohexane-1,4-diyl)bis(methylene))di(isoquinolin-2-ium)"},
        // A chlorine between the ends of neutral heterocycles' chains.
        {"ClC(Cc1ccncc1)COCC(Cl)Cc1ccncc1", "4,4'-(oxybis(2-chloropropane-3,1-diyl))dipyridine"},
        {"ClC(Cc1ccncc1)Cc1ccc(CC(Cl)Cc2ccncc2)cc1", "4,4'-((1,4-phenylene)bis(2-chloropropane-3,1-diyl))dipyridine"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNMultipliedCationUnitsTest, AGroupOnAnEndCarbonIsCitedByTheEndsOrder)
{
    const snkit::NameCase cases[] = {
        // The chlorine beside the centre, then beside the unit.
        {"ClC(Cc1ccncc1)c1ccc(C(Cl)Cc2ccncc2)cc1", "4,4'-((1,4-phenylene)bis(1-chloroethane-1,2-diyl))dipyridine"},
        {"ClC(c1ccncc1)Cc1ccc(CC(Cl)c2ccncc2)cc1", "4,4'-((1,4-phenylene)bis(1-chloroethane-2,1-diyl))dipyridine"},
        {"ClC(C[n+]1ccccc1)c1ccc(C(Cl)C[n+]2ccccc2)cc1",
         "1,1'-((1,4-phenylene)bis(1-chloroethane-1,2-diyl))di(pyridin-1-ium)"},
        {"OC(C[n+]1ccccc1)c1ccc(C(O)C[n+]2ccccc2)cc1",
         "1,1'-((1,4-phenylene)bis(1-hydroxyethane-1,2-diyl))di(pyridin-1-ium)"},
        // Through a one-atom centre.
        {"ClC(C[n+]1ccccc1)OC(Cl)C[n+]1ccccc1", "1,1'-(oxybis(1-chloroethane-1,2-diyl))di(pyridin-1-ium)"},
        {"ClC([n+]1ccccc1)COCC(Cl)[n+]1ccccc1", "1,1'-(oxybis(1-chloroethane-2,1-diyl))di(pyridin-1-ium)"},
        {"ClC(C[n+]1ccc2ccccc2c1)SC(Cl)C[n+]1ccc2ccccc2c1",
         "2,2'-(sulfanediylbis(1-chloroethane-1,2-diyl))di(isoquinolin-2-ium)"},
        {"CC(C)(C)c1cc[n+](CC(Cl)OC(Cl)C[n+]2ccc(C(C)(C)C)cc2)cc1",
         "1,1'-(oxybis(1-chloroethane-1,2-diyl))bis(4-<i>tert</i>-butylpyridin-1-ium)"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
