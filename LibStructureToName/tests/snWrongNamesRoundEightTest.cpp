// Names that were wrong or that the name reader could not read: bridged fused parents and the
// indicated hydrogen their mancude form needs. Each name of a table is read back to its molecule.

#include "snTestKit.h"

namespace {

std::string RoundEightRefusal(const std::string& what)
{
    return snkit::Failure("This structure cannot be named yet: " + what);
}

class SNWrongNamesRoundEightTest : public snkit::AssembledNames { };

TEST_F(SNWrongNamesRoundEightTest, ANitrogenBridgeheadTakesNoHydroPrefixAndTheParentItsIndicatedHydrogen)
{
    // Brucine's methano bridge ends on a ring nitrogen: that nitrogen has three bonds in the
    // bridged parent and no place for a double bond or a hydrogen, so the mancude parent leaves
    // one position to indicated hydrogen (it was cited as a hydro position before), the ketone's
    // as in 9H-fluoren-9-one.
    const snkit::NameCase cases[] = {
        {"COc1cc2c(cc1OC)C13CCN4CC5=CCOC6CC(=O)N2C1C6C5CC43",
         "10,11-dimethoxy-2,4a,4a<sup>1</sup>,5,5a,7,8,8a<sup>1</sup>,15,15a-decahydro-14<i>H</i>-4,6-"
         "methanoindolo[3,2,1-<i>ij</i>]oxepino[2,3,4-<i>de</i>]pyrrolo[2,3-<i>h</i>]quinolin-14-one"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNWrongNamesRoundEightTest, ABridgedParentWhoseMancudeFormNeedsTwoIndicatedHydrogensCitesBoth)
{
    // The bridge leaves 3a and 8a of azulene without a double bond: three positions of the five-
    // membered ring and five of the seven-membered one, each ring an odd count, so the parent is
    // 1H,4H-3a,8a-methanoazulene. The two indicated hydrogens take the lowest locants among the
    // saturated positions whose others pair up as hydro prefixes; by the suffix a ketone or an
    // ylidene carbon is one of them.
    const snkit::NameCase cases[] = {
        {"C1CCC23CC=CC=CC12C3", "2,3-dihydro-1<i>H</i>,4<i>H</i>-3a,8a-methanoazulene"},
        {"C1=CCC23CC=CC=CC12C3", "1<i>H</i>,8<i>H</i>-3a,8a-methanoazulene"},
        {"O=C1CCC23CC=CC=CC12C3", "2,3-dihydro-1<i>H</i>,4<i>H</i>-3a,8a-methanoazulen-1-one"},
        {"O=C1CCC23CCCCCC12C3", "hexahydro-1<i>H</i>,4<i>H</i>-3a,8a-methanoazulen-1-one"},
        {"OC(=O)CC1CCC23CC=CC=CC12C3", "2-(2,3-dihydro-1<i>H</i>,4<i>H</i>-3a,8a-methanoazulen-1-yl)ethanoic acid"},
        {"Cc1ccc(S(=O)(=O)NN=C2CCC34CC=CC=CC23C4)cc1",
         "<i>N</i>'-(2,3-dihydro-1<i>H</i>,4<i>H</"
         "i>-3a,8a-methanoazulen-1-ylidene)-4-methylbenzene-1-sulfonohydrazide"},
        // Bridgeheads whose rings keep even counts leave the parent as it was.
        {"C1C=CCC23C=CC=CC12C3", "1,4-dihydro-4a,8a-methanonaphthalene"},
        {"C1CCCC23C=CC=CC12C3", "1,2,3,4-tetrahydro-4a,8a-methanonaphthalene"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNWrongNamesRoundEightTest, TwoComponentsOnBondsOfOneRingThatMeetAtAnAtomAreNoFusionDescriptor)
{
    // Two cyclohexane rings fused to bonds b and c of one tetrahydrofuran meet only at its
    // carbon 3: "dibenzo[b,c]furan" cites two letters of furan that share that atom. The system
    // is named from the benzofuran the furan and one ring make, as a cyclopentane on bond c of
    // 2-benzofuran is.
    const snkit::NameCase cases[] = {
        // The carbon of four ring bonds has no place for a double bond or a hydrogen: of the
        // others one is left to indicated hydrogen, or none where they pair up.
        {"O1CC2CCCCC23CCCCC13", "decahydro-1<i>H</i>-benzo[<i>c</i>][1]benzofuran"},
        {"O1CC2CCCCC23CCCC13", "decahydrocyclopenta[<i>c</i>][2]benzofuran"},
        // Two rings on bonds that meet at a fusion atom of their own: acenaphthylene.
        {"C1CC2CCCC3CCCC1C23", "dodecahydroacenaphthylene"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNWrongNamesRoundEightTest, ChainBridgesWithMultipleBondsOtherThanEthenoAreRefused)
{
    // The name reader reads no "but[2]yno" or "hex[3]ene[1,5]diyno" bridge.
    const std::string refusal = RoundEightRefusal("a chain bridge with multiple bonds other than etheno");
    for (const char* smiles :
         {"N#CCC12OCC3CCCC4C#C/C=C\\C#CC1(O)CCCC432", "C1C#CCC2C=CC1c1ccccc12", "C1CC2C#CCCC1C1=CC=CC=C12"})
        EXPECT_EQ(Name(smiles), refusal) << smiles;
    const snkit::NameCase named[] = {
        {"C1=CC2C=CC1c1ccccc12", "1,4-dihydro-1,4-ethenonaphthalene"},
        // A saturated bridge of three ends keeps its bracketed locants.
        {"OC4C2C1C(CC3C1CC2C3C4)O", "octahydro-2,4,1-(epipropane[1,1,3]triyl)pentalene-5,8-diol"},
    };
    ExpectNamesReadBack(named);
}

}  // namespace
