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

}  // namespace
