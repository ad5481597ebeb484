// Late leftovers of the sulfur and multiplicative kinds: halogens on a sulfonamide nitrogen,
// sulfonohydrazides with groups on their outer nitrogen, and the hydrazones the road leaves.

#include "snTestKit.h"

namespace {

using SNMultiplicativeLateRoundTest = snkit::AssembledNames;

TEST_F(SNMultiplicativeLateRoundTest, HalogensOnASulfonamideNitrogenAreItsNPrefixes)
{
    const snkit::NameCase cases[] = {
        {"Cc1ccc(cc1)S(=O)(=O)N(Cl)Cl", "<i>N</i>,<i>N</i>-dichloro-4-methylbenzene-1-sulfonamide"},
        {"Cc1ccc(cc1)S(=O)(=O)NCl", "<i>N</i>-chloro-4-methylbenzene-1-sulfonamide"},
        {"Cc1ccc(cc1)S(=O)(=O)N(Br)C", "<i>N</i>-bromo-<i>N</i>,4-dimethylbenzene-1-sulfonamide"},
    };
    Expect(cases);
    ExpectReadBack({"Cc1ccc(cc1)S(=O)(=O)N(Cl)Cl", "Cc1ccc(cc1)S(=O)(=O)NCl", "Cc1ccc(cc1)S(=O)(=O)N(Br)C"});
}

TEST_F(SNMultiplicativeLateRoundTest, GroupsOnTheOuterNitrogenOfASulfonohydrazideArePrimed)
{
    const snkit::NameCase cases[] = {
        {"O=S(=O)(NN=C1CCCCC1)c1ccccc1", "<i>N</i>'-cyclohexylidenebenzenesulfonohydrazide"},
        {"Cc1ccc(cc1)S(=O)(=O)NN=CC(O)C(O)C(O)C(O)CO",
         "4-methyl-<i>N</i>'-(2,3,4,5,6-pentahydroxyhexylidene)benzene-1-sulfonohydrazide"},
        {"Cc1ccc(cc1)S(=O)(=O)NN(C)C", "<i>N</i>',<i>N</i>',4-trimethylbenzene-1-sulfonohydrazide"},
        {"Clc1ccc(cc1)S(=O)(=O)NNc1ccccc1", "4-chloro-<i>N</i>'-phenylbenzene-1-sulfonohydrazide"},
        // The bare hydrazide keeps its own road.
        {"Cc1ccc(cc1)S(=O)(=O)NN", "4-methylbenzene-1-sulfonohydrazide"},
    };
    Expect(cases);
    ExpectReadBack({"O=S(=O)(NN=C1CCCCC1)c1ccccc1", "Cc1ccc(cc1)S(=O)(=O)NN=CC(O)C(O)C(O)C(O)CO",
                    "Cc1ccc(cc1)S(=O)(=O)NN(C)C", "Clc1ccc(cc1)S(=O)(=O)NNc1ccccc1"});
}

TEST_F(SNMultiplicativeLateRoundTest, NoSulfonohydrazideBesideASeniorAcidOrWithAGroupOnTheInnerNitrogen)
{
    for (const char* smiles : {"OC(=O)c1ccc(cc1)S(=O)(=O)NN=C(C)C", "Cc1ccc(cc1)S(=O)(=O)N(C)N=C1CCCCC1"}) {
        const std::string name = Name(smiles);
        EXPECT_EQ(name.find("sulfonohydrazide"), std::string::npos) << smiles << " as " << name;
    }
}

}  // namespace
