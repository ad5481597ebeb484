// Salts of thiocyanic acid and the ester and acid-derivative arrangements left from earlier rounds.

#include "snTestKit.h"

#include <string>

namespace {

using Case = snkit::NameCase;

class SNEsterLeftoversTest : public snkit::AssembledNames { };

TEST_F(SNEsterLeftoversTest, ThiocyanicAcidWithABaseAndThiocyanateIons)
{
    const Case cases[] = {
        // The acid beside a base, drawn either way round, is its salt (NCI 2107).
        {"NC(N)=N.SC#N", "guanidine thiocyanate"},
        {"N#CS.NC(N)=N", "guanidine thiocyanate"},
        {"CN.SC#N", "methanamine thiocyanate"},
        // The anion, whose two ligands differ, with organic and metal cations.
        {"NC(N)=[NH2+].[S-]C#N", "guanidinium thiocyanate"},
        {"C[NH3+].[S-]C#N", "methanaminium thiocyanate"},
        {"[Na+].[S-]C#N", "sodium thiocyanate"},
        {"[K+].[S-]C#N", "potassium thiocyanate"},
    };
    Expect(cases);
    ExpectReadBack({"NC(N)=N.SC#N", "CN.SC#N", "NC(N)=[NH2+].[S-]C#N", "C[NH3+].[S-]C#N", "[Na+].[S-]C#N"});
    // Two bases to one acid, a thiocyanate ester, and the acid alone keep their refusals.
    for (const char* smiles : {"CN.CN.SC#N", "CSC#N.CN", "SC#N"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0U) << smiles;
}

TEST_F(SNEsterLeftoversTest, HydroperoxyPrefixesBesideSeniorGroups)
{
    const Case cases[] = {
        {"OOC1CCC(C(=O)O)CC1", "4-hydroperoxycyclohexane-1-carboxylic acid"},
        {"OOC1CCC(C(=O)OC)CC1", "methyl 4-hydroperoxycyclohexane-1-carboxylate"},
        {"OOC1CCC(C(=O)O)C(C)C1", "4-hydroperoxy-2-methylcyclohexane-1-carboxylic acid"},
        {"OOCCC(=O)O", "3-hydroperoxypropanoic acid"},
        {"CC(C)(OO)CCO", "3-hydroperoxy-3-methylbutan-1-ol"},
        // NCI 2945.
        {"COC(=O)C1(C)CCCC2(C)C1CC(OO)c1ccccc12",
         "methyl 9-hydroperoxy-1,4a-dimethyl-1,2,3,4,4a,9,10,10a-octahydrophenanthrene-1-carboxylate"},
        // A plain group keeps the class name.
        {"OOC(C)(C)c1ccccc1", "2-phenylpropan-2-yl hydroperoxide"},
    };
    Expect(cases);
    ExpectReadBack({"OOC1CCC(C(=O)O)CC1", "OOC1CCC(C(=O)OC)CC1", "OOC1CCC(C(=O)O)C(C)C1", "OOCCC(=O)O", "CC(C)(OO)CCO",
                    "COC(=O)C1(C)CCCC2(C)C1CC(OO)c1ccccc12"});
    // Where an ethyl prefix would stand between chloro and hydroperoxy, the stand-in's numbering
    // and order are not the molecule's; a chlorine already present would be counted with it.
    for (const char* smiles : {"OOC1CCC(C(=O)O)C(CC)C1", "OOC1CCC(C(=O)O)C(Cl)C1"})
        EXPECT_EQ(Name(smiles), snkit::Failure("This structure cannot be named yet: a peroxide with these groups"))
            << smiles;
}

}  // namespace
