// Alike ring cations bonded by their charged nitrogens, on a link through rings whose chains carry
// groups: the cation is senior to every group, so the link's hydroxy, oxo and chloro groups are
// prefixes of the chains' word. A group on a chain's own end carbon keeps the substitutive name.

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

TEST_F(SNMultipliedCationUnitsTest, AGroupOnAnEndCarbonIsNoPrefixOfTheChainsWord)
{
    const snkit::NameCase cases[] = {
        {"ClC(Cc1ccncc1)c1ccc(C(Cl)Cc2ccncc2)cc1", "1,4-bis(1-chloro-2-(pyridin-4-yl)ethyl)benzene"},
    };
    Expect(cases);
    for (const char* smiles :
         {"ClC(C[n+]1ccccc1)c1ccc(C(Cl)C[n+]2ccccc2)cc1", "OC(C[n+]1ccccc1)c1ccc(C(O)C[n+]2ccccc2)cc1"})
        EXPECT_TRUE(Name(smiles).find("Failure") != std::string::npos) << smiles;
}

}  // namespace
