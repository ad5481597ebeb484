// Names the namer writes must be ones the reader builds as drawn: a retained name that fixes
// more configuration than the structure shows is not written.

#include "snTestKit.h"

namespace {

using SNReaderConsistencyTest = snkit::AssembledNames;

TEST_F(SNReaderConsistencyTest, TwoCentreAminoAcidsWithAnUnsetCentreTakeSystematicNames)
{
    const snkit::NameCase cases[] = {
        {"NC(C(C)O)C(O)=O", "2-amino-3-hydroxybutanoic acid"},
        {"NC(C(C)CC)C(O)=O", "2-amino-3-methylpentanoic acid"},
        // Only the alpha centre given: the beta one is still unset.
        {"CC(O)[C@H](N)C(O)=O", "(2<i>S</i>)-2-amino-3-hydroxybutanoic acid"},
        // Both given: the retained name.
        {"C[C@@H](O)[C@H](N)C(O)=O", "<i>L</i>-threonine"},
    };
    Expect(cases);
    ExpectReadBack({"NC(C(C)O)C(O)=O", "NC(C(C)CC)C(O)=O", "CC(O)[C@H](N)C(O)=O", "CC[C@H](C)[C@H](N)C(O)=O"});
}

TEST_F(SNReaderConsistencyTest, OxidationStatesStopAtTheElementsHighest)
{
    // Platinum's highest is IV for the reader: a name with VI would not be read back.
    EXPECT_EQ(Name("Cl[Pt](Cl)(Cl)Cl"), "platinum(IV) chloride");
    const std::string name = Name("Cl[Pt](Cl)(Cl)(Cl)(Cl)Cl");
    EXPECT_NE(name.find("oxidation state above"), std::string::npos) << name;
}

TEST_F(SNReaderConsistencyTest, CarbocycleComponentsOfHigherOrderNeedTheirOwnLocants)
{
    // "cyclopropa[2,3]cyclopenta[1,2-f]..." and the oxa name of the same system are not read
    // back; "benzo[4,5]imidazo[1,2-a]pyridine" is.
    for (const char* smiles :
         {"CC(C)CCCC(C)C1CCC2C3CC(NCc4ccccc4)C45CC4CCC5(C)C3CCC12C", "CC1(O)CCC2C3CCC4=CC(=O)CCC4(C)C34OC4CC21C"}) {
        const std::string name = Name(smiles);
        EXPECT_NE(name.find("without its own locants"), std::string::npos) << smiles << " as " << name;
    }
    EXPECT_EQ(Name("c1ccc2c(c1)nc1ccccn12"), "benzo[4,5]imidazo[1,2-<i>a</i>]pyridine");
}

TEST_F(SNReaderConsistencyTest, BridgePrefixesRunIntoAFusionNameAtADoubledOAreNotWritten)
{
    // Brucine's system: "...-2,14-methanooxepino[4',3':4,5]pyrido..." is not read back.
    const std::string name = Name("COc1cc2c(cc1OC)C13CCN4CC5=CCOC6CC(=O)N2C1C6C5C3C4");
    EXPECT_NE(name.find("doubled o"), std::string::npos) << name;
    // "4,7-methanoindene" is read back.
    EXPECT_EQ(Name("C1=CC2C3CCC(C3)C2C1"), "3a,4,5,6,7,7a-hexahydro-1<i>H</i>-4,7-methanoindene");
}

}  // namespace
