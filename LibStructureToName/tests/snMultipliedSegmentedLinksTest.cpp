// Alike ring units on a link of a centre and alike ends, each end a row of rings, sulfur, N=N
// and C=N words from the centre to its unit; the E/Z of an end's double bond before its word; a
// sulfonyl group on a link; and one quaternary centre between alike rings, named on one of them.

#include "snTestKit.h"

namespace {

using SNMultipliedSegmentedLinksTest = snkit::AssembledNames;

TEST_F(SNMultipliedSegmentedLinksTest, EndsThroughRingsAndNitrogenGroupsAreNamedPieceByPiece)
{
    const snkit::NameCase cases[] = {
        {"Oc1ccc(N=Nc2ccc(SCSc3ccc(N=Nc4ccc(O)cc4)cc3)cc2)cc1",
         "4,4'-(methylenebis(sulfanediyl-4,1-phenylenediazene-2,1-diyl))diphenol"},
        {"CC(C)(c1ccc(N=Nc2ccc(O)cc2)cc1)c1ccc(N=Nc2ccc(O)cc2)cc1",
         "4,4'-(propane-2,2-diylbis(4,1-phenylenediazene-2,1-diyl))diphenol"},
        // A ring assembly at the centre; C=N ends, either way round.
        {"Oc1ccccc1N=Cc1ccc(-c2ccc(C=Nc3ccccc3O)cc2)cc1",
         "2,2'-([1,1'-biphenyl]-4,4'-diylbis(methanylylideneazanylylidene))diphenol"},
        {"O=C1CCCCC1C=Nc1ccc(C(Br)(Br)c2ccc(N=CC3CCCCC3=O)cc2)cc1",
         "2,2'-((dibromomethylene)bis(4,1-phenyleneazanylylidenemethanylylidene))di(cyclohexan-1-one)"},
        // A ring of an end with groups of its own is enclosed, the locant at the centre first.
        {"O=C1CCCCC1C=Nc1ccc(SSc2ccc(N=CC3CCCCC3=O)c([N+](=O)[O-])c2)cc1[N+](=O)[O-]",
         "2,2'-(disulfanediylbis((2-nitro-4,1-phenylene)azanylylidenemethanylylidene))di(cyclohexan-1-one)"},
        // A sulfonyl group on an open-chain link is its alkanesulfonyl prefix.
        {"CS(=O)(=O)CC(O)(c1ccccc1O)c1ccccc1O", "2,2'-(1-hydroxy-2-(methanesulfonyl)ethane-1,1-diyl)diphenol"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNMultipliedSegmentedLinksTest, TheDescriptorOfAnEndsDoubleBondStandsBeforeItsWord)
{
    const snkit::NameCase cases[] = {
        {"Oc1ccc(/N=N/c2ccc(SCSc3ccc(/N=N/c4ccc(O)cc4)cc3)cc2)cc1",
         "4,4'-(methylenebis(sulfanediyl-4,1-phenylene-(<i>E</i>)-diazene-2,1-diyl))diphenol"},
        {"Oc1ccccc1/N=C\\c1ccc(-c2ccc(/C=N\\c3ccccc3O)cc2)cc1",
         "2,2'-([1,1'-biphenyl]-4,4'-diylbis((<i>Z</i>)-methanylylideneazanylylidene))diphenol"},
    };
    ExpectNamesReadBack(cases);
}

// An end with two stereogenic double bonds (CH=N-N=CH): a descriptor before the second word was
// read on the first bond, so such ends cite none in their words. Whatever the name, it reads back.
TEST_F(SNMultipliedSegmentedLinksTest, AnEndWithTwoStereogenicDoubleBondsGivesNoMisreadDescriptor)
{
    for (const char* smiles : {"C(=N\\N=C\\c1ccc(-c2ccc(/C=N/N=C\\c3ccc(C4CCC4)cc3)cc2)cc1)\\c1ccc(C2CCC2)cc1",
                               "C(=N/N=C/c1ccc(-c2ccc(C=N/N=C/c3ccc(C4CCC4)cc3)cc2)cc1)c1ccc(C2CCC2)cc1"}) {
        const std::string name = Name(smiles);
        EXPECT_EQ(name.find("azanylylidene-("), std::string::npos) << smiles << " as " << name;
        if (name.find("%Failure%") == std::string::npos)
            ExpectReadBack({smiles});
    }
}

TEST_F(SNMultipliedSegmentedLinksTest, LinksThatAreNoCentreWithAlikeEndsKeepOtherNames)
{
    // Ends that differ (a methyl group on one ring), unlike descriptors, and an isocyanate's
    // N=C=O, which is no imine of a link: the rings form one assembly.
    for (const char* smiles : {"Oc1ccc(N=Nc2ccc(SCSc3ccc(N=Nc4ccc(O)cc4)c(C)c3)cc2)cc1",
                               "Oc1ccc(/N=N/c2ccc(SCSc3ccc(/N=N\\c4ccc(O)cc4)cc3)cc2)cc1"}) {
        const std::string name = Name(smiles);
        EXPECT_EQ(name.find("bis(sulfanediyl"), std::string::npos) << smiles << " as " << name;
    }
    // A methylene group inside an end is a word the reader does not take there.
    const std::string methylene = Name("Oc1ccc(N=Nc2ccc(CS(=O)(=O)Cc3ccc(N=Nc4ccc(O)cc4)cc3)cc2)cc1");
    EXPECT_EQ(methylene.find("bis(methylene-"), std::string::npos) << methylene;
    const snkit::NameCase cases[] = {
        {"O=C=Nc1ccc(-c2ccc(N=C=O)c(-c3ccc(N=C=O)c(-c4ccc(C=O)cc4)c3)c2)cc1-c1ccc(C=O)cc1",
         "4'',4''',6'-triisocyanato-[1,1':3',1'':3'',1''':3''',1''''-quinquephenyl]-4,4''''-dicarbaldehyde"},
    };
    Expect(cases);
}

TEST_F(SNMultipliedSegmentedLinksTest, AQuaternaryCentreBetweenAlikeRingsIsCitedOnOne)
{
    const snkit::NameCase cases[] = {
        {"C[N+](C)(C1CCCCC1)C1CCCCC1", "<i>N</i>-cyclohexyl-<i>N</i>,<i>N</i>-dimethylcyclohexanaminium"},
        {"C[N+](C)(c1ccc(Cl)cc1Cl)c1ccc(Cl)cc1Cl",
         "2,4-dichloro-<i>N</i>-(2,4-dichlorophenyl)-<i>N</i>,<i>N</i>-dimethylbenzenaminium"},
        {"C[NH+](c1ccccc1)c1ccccc1", "<i>N</i>-methyl-<i>N</i>-phenylbenzenaminium"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
