// Double bonds of a multiplicative linking group: each alike end holding one cites it in front of
// its own word, which keeps the descriptor with its bond when read back; where they differ or a
// centre stands beside them the structure keeps its other roads.

#include "snTestKit.h"

#include <string>

namespace {

class SNStereoLinksLateTest : public snkit::AssembledNames { };

TEST_F(SNStereoLinksLateTest, LinkerEndsCiteTheirDoubleBonds)
{
    const snkit::NameCase cases[] = {
        {"Cc1cc(-c2ccc(/N=N\\c3cc(S(=O)(=O)O)c4ccccc4c3N)c(C)c2)ccc1/N=N\\c1cc(S(=O)(=O)O)c2ccccc2c1N",
         "3,3'-((3,3'-dimethyl-[1,1'-biphenyl]-4,4'-diyl)bis((<i>Z</i>)-diazene-2,1-diyl))bis(4-aminonaphthalene-"
         "1-sulfonic acid)"},
        {"Oc1ccccc1/C=N\\c1ccc(/N=C\\c2ccccc2O)cc1",
         "2,2'-(1,4-phenylenebis((<i>Z</i>)-azanylylidenemethanylylidene))diphenol"},
        {"Oc1ccccc1/C=N/c1ccc(/N=C/c2ccccc2O)cc1",
         "2,2'-(1,4-phenylenebis((<i>E</i>)-azanylylidenemethanylylidene))diphenol"},
        {"Oc1ccccc1/C=N\\N=C/c1ccccc1O", "2,2'-(hydrazine-1,2-diylidenebis((<i>Z</i>)-methanylylidene))diphenol"},
        {"Oc1ccccc1/C=N/N=C/c1ccccc1O", "2,2'-(hydrazine-1,2-diylidenebis((<i>E</i>)-methanylylidene))diphenol"},
        // A lone double bond on a chain link keeps its marker in front; alike ones stand in the
        // link's word at its own locants.
        {"C/C(=C\\c1ccccc1)c1ccccc1", "(<i>E</i>)-1,1'-(prop-1-ene-1,2-diyl)dibenzene"},
        {"C(/C=C\\c1ccccc1)=C/c1ccccc1", "1,1'-((1<i>Z</i>,3<i>Z</i>)-buta-1,3-diene-1,4-diyl)dibenzene"},
        {"Oc1ccc(/C=C/C=C/c2ccc(O)cc2)cc1", "4,4'-((1<i>E</i>,3<i>E</i>)-buta-1,3-diene-1,4-diyl)diphenol"},
    };
    Expect(cases);
    ExpectReadBack({"Cc1cc(-c2ccc(/N=N\\c3cc(S(=O)(=O)O)c4ccccc4c3N)c(C)c2)ccc1/N=N\\c1cc(S(=O)(=O)O)c2ccccc2c1N",
                    "Oc1ccccc1/C=N\\c1ccc(/N=C\\c2ccccc2O)cc1", "Oc1ccccc1/C=N/c1ccc(/N=C/c2ccccc2O)cc1",
                    "Oc1ccccc1/C=N\\N=C/c1ccccc1O", "Oc1ccccc1/C=N/N=C/c1ccccc1O", "C(/C=C\\c1ccccc1)=C/c1ccccc1",
                    "Oc1ccc(/C=C/C=C/c2ccc(O)cc2)cc1"});
}

TEST_F(SNStereoLinksLateTest, AlikeTriazenesOnARingGroupCiteTheirDoubleBonds)
{
    const snkit::NameCase cases[] = {
        {"CN(C)/N=N/c1ccc(-c2ccc(/N=N/N(C)C)cc2)cc1",
         "1,1'-([1,1'-biphenyl]-4,4'-diyl)bis((<i>E</i>)-3,3-dimethyltriaz-1-ene)"},
        {"CN(C)/N=N\\c1ccc(-c2ccc(/N=N\\N(C)C)cc2)cc1",
         "1,1'-([1,1'-biphenyl]-4,4'-diyl)bis((<i>Z</i>)-3,3-dimethyltriaz-1-ene)"},
    };
    Expect(cases);
    ExpectReadBack({"CN(C)/N=N/c1ccc(-c2ccc(/N=N/N(C)C)cc2)cc1", "CN(C)/N=N\\c1ccc(-c2ccc(/N=N\\N(C)C)cc2)cc1"});
}

TEST_F(SNStereoLinksLateTest, FormazansCiteTheHydrazoneBondInFrontAndTheAzoBondInTheirGroup)
{
    const snkit::NameCase cases[] = {
        {"c1ccc(/N=N/C(=N/Nc2ccccc2)c2ccccc2)cc1",
         "(<i>E</i>)-1-phenyl-2-(phenyl((<i>E</i>)-phenyldiazenyl)methylene)hydrazine"},
        {"c1ccc(/N=N/C(=N\\Nc2ccccc2)c2ccccc2)cc1",
         "(<i>Z</i>)-1-phenyl-2-(phenyl((<i>E</i>)-phenyldiazenyl)methylene)hydrazine"},
    };
    Expect(cases);
    ExpectReadBack({"c1ccc(/N=N/C(=N/Nc2ccccc2)c2ccccc2)cc1", "c1ccc(/N=N/C(=N\\Nc2ccccc2)c2ccccc2)cc1",
                    "c1ccc(/N=N\\C(=N/Nc2ccccc2)c2ccccc2)cc1"});
}

TEST_F(SNStereoLinksLateTest, OximesOnASemicarbazoneCiteTheirOwnBond)
{
    // The oxime's C=N lies on the hydroxyimino prefix of the ylidene group, the hydrazone's in
    // front of the thiosemicarbazide.
    const snkit::NameCase cases[] = {
        {"CC(=N/NC(N)=S)/C(C)=N/O", "(<i>Z</i>)-1-((<i>E</i>)-3-(hydroxyimino)butan-2-ylidene)thiosemicarbazide"},
        {"CC(=N\\NC(N)=S)/C(C)=N/O", "(<i>E</i>)-1-((<i>E</i>)-3-(hydroxyimino)butan-2-ylidene)thiosemicarbazide"},
    };
    Expect(cases);
    ExpectReadBack({"CC(=N/NC(N)=S)/C(C)=N/O", "CC(=N\\NC(N)=S)/C(C)=N/O", "CC(=N/NC(N)=S)/C(C)=N\\O"});
}

TEST_F(SNStereoLinksLateTest, DiacylHydrazineAcidUnitsCiteTheirDoubleBonds)
{
    const snkit::NameCase cases[] = {
        // Alike in each unit, unlike in front with Z unprimed.
        {"O=C(O)/C=C\\C(=O)NNC(=O)/C=C\\C(=O)O", "4,4'-(hydrazine-1,2-diyl)bis((<i>Z</i>)-4-oxobut-2-enoic acid)"},
        {"O=C(O)/C=C\\C(=O)NNC(=O)/C=C/C(=O)O",
         "(2<i>Z</i>,2'<i>E</i>)-4,4'-(hydrazine-1,2-diyl)bis(4-oxobut-2-enoic acid)"},
        {"O=C(O)/C=C/C(=O)NNC(=O)/C=C\\C(=O)O",
         "(2<i>Z</i>,2'<i>E</i>)-4,4'-(hydrazine-1,2-diyl)bis(4-oxobut-2-enoic acid)"},
    };
    Expect(cases);
    ExpectReadBack({"O=C(O)/C=C\\C(=O)NNC(=O)/C=C\\C(=O)O", "O=C(O)/C=C\\C(=O)NNC(=O)/C=C/C(=O)O",
                    "O=C(O)/C=C/C(=O)NNC(=O)/C=C/C(=O)O"});
    // One unit drawn without its configuration is no multiplied unit: the other is the parent,
    // citing its own configuration only.
    EXPECT_EQ(Name("O=C(O)/C=C\\C(=O)NNC(=O)C=CC(=O)O"),
              "(2<i>Z</i>)-4-(2-(3-carboxyprop-2-enoyl)hydrazinyl)-4-oxobut-2-enoic acid");
    ExpectReadBack({"O=C(O)/C=C\\C(=O)NNC(=O)C=CC(=O)O"});
}

TEST_F(SNStereoLinksLateTest, UnlikeOrHalfSetLinkerBondsAreNotMultiplied)
{
    // The ends differ by their descriptors, or one is drawn without: no multiplied name.
    for (const char* smiles : {"Oc1ccccc1/C=N\\c1ccc(/N=C/c2ccccc2O)cc1", "Oc1ccccc1/C=N\\c1ccc(N=Cc2ccccc2O)cc1"}) {
        const std::string name = Name(smiles);
        EXPECT_EQ(name.find("phenylenebis"), std::string::npos) << smiles << ": " << name;
    }
}

}  // namespace
