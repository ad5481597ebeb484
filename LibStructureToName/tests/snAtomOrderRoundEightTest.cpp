// Names that must not depend on the order the atoms are drawn in (eighth round): each molecule
// is given in several atom orders, which the SMILES reader turns into different Kekule forms and
// walks, and every order gives the one name, which reads back to the molecule.

#include "snTestKit.h"

namespace {

struct OrderCase {
    std::vector<const char*> orders;
    const char* name;
};

class SNAtomOrderRoundEightTest : public snkit::AssembledNames {
protected:
    static void ExpectOneNameReadBack(const std::vector<OrderCase>& cases)
    {
        for (const auto& c : cases) {
            for (const char* smiles : c.orders)
                EXPECT_EQ(Name(smiles), c.name) << smiles;
            ExpectReadBack({c.orders.front()});
        }
    }
};

TEST_F(SNAtomOrderRoundEightTest, ABenzeneRingOfAVonBaeyerSystemTakesItsKekuleFormOfLowestLocants)
{
    // The ring's double bonds go where the fewest compound locants fall, then the lowest as
    // cited ("1,3,5" before "1(6),2,4"), whichever form the drawing gives.
    ExpectOneNameReadBack({
        {{"c1ccc2c(c1)CC2", "C1Cc2c1cccc2", "c1cccc2c1CC2", "c1cc2CCc2cc1"}, "bicyclo[4.2.0]octa-1,3,5-triene"},
        {{"O(C)c1c2c(c(cc1)OC)C(=O)C2=O", "O(C)c1c2c(=O)c(=O)c2c(cc1)OC", "O=c1c(=O)c2c1c(ccc2OC)OC"},
         "2,5-dimethoxybicyclo[4.2.0]octa-1,3,5-triene-7,8-dione"},
        // The four-membered ring's double bond is fixed; the benzene ring's follow the rule.
        {{"C1=CC2=CC=CC=C12", "c12C=Cc2cccc1", "c1cccc2C=Cc21"}, "bicyclo[4.2.0]octa-1,3,5,7-tetraene"},
        // A para-bridged ring: the form whose bonds avoid the second bridgehead's compound locant.
        {{"O=C1C=C(C2=C(O)c3ccc(cc3)CC2)OC1=O", "c1cc2ccc1CCC(C1=CC(C(O1)=O)=O)=C2O",
          "C1(=O)OC(C2CCc3ccc(cc3)C=2O)=CC1=O"},
         "5-(2-hydroxybicyclo[4.2.2]deca-1(8),2,6,9-tetraen-3-yl)furan-2,3-dione"},
    });
}

TEST_F(SNAtomOrderRoundEightTest, TheBenzeneRingsOfACyclophaneAreNumberedTogetherWithTheirBonds)
{
    // Two rings, each in either form, under every numbering the descriptor allows: one compound
    // locant for the para rings, two for the meta rings ("4,6,8(16)" before "4(16),5,7").
    ExpectOneNameReadBack({
        {{"c1coc(-c2cc3ccc2CCc2ccc(cc2)CC3)c1", "c1c(-c2c3ccc(CCc4ccc(cc4)CC3)c2)occ1",
          "c1ccc(-c2c3ccc(c2)CCc2ccc(cc2)CC3)o1", "c1c2CCc3ccc(CCc(cc2)c1)cc3-c1ccco1"},
         "2-(tricyclo[8.2.2.2<sup>4,7</sup>]hexadeca-1(12),4,6,10,13,15-hexaen-5-yl)furan"},
        {{"C[Ge](C)(C)c1cc2ccc1CCc1ccc(c([Ge](C)(C)C)c1)CC2", "c12cc([Ge](C)(C)C)c(cc1)CCc1cc(c(CC2)cc1)[Ge](C)(C)C",
          "C1Cc2ccc(CCc3c(cc1cc3)[Ge](C)(C)C)cc2[Ge](C)(C)C"},
         "trimethyl(11-(trimethylgermyl)tricyclo[8.2.2.2<sup>4,7</sup>]hexadeca-1(12),4,6,10,13,15-hexaen-5-yl)"
         "germane"},
        {{"Cc1cc2c(C)c(c1)CCc1c(C)c(C)c(C)c(c1C)C=C2", "C1c2c(C)c(c(c(CCc3cc(cc(C=1)c3C)C)c2C)C)C",
          "Cc1c2C=Cc3cc(C)cc(CCc(c2C)c(C)c1C)c3C", "c1(C)c2c(c(C)c(c1C=Cc1cc(cc(c1C)CC2)C)C)C"},
         "5,6,7,13,15,16-hexamethyltricyclo[9.3.1.1<sup>4,8</sup>]hexadeca-1(15),2,4,6,8(16),11,13-heptaene"},
    });
}

TEST_F(SNAtomOrderRoundEightTest, ABondFromAtomOneToTheLastAtomOfAVonBaeyerSystemIsCitedWithBothLocants)
{
    // Only a monocycle closes its ring with the bond 1 to n, cited as n; here the bond from
    // atom 1 to the bridging nitrogen 21 is "1(21)", the form of fewest compound locants.
    ExpectOneNameReadBack({
        {{"Oc1c(Cc2cc3nc(c2)COCCOCCNCCOCCOC3)cc(Cl)c2cccnc12", "c1(Cl)cc(Cc2cc3COCCOCCNCCOCCOCc(c2)n3)c(O)c2ncccc12"},
         "5-chloro-7-((3,6,12,15-tetraoxa-9,21-diazabicyclo[15.3.1]henicosa-1(21),17,19-trien-19-yl)methyl)"
         "quinolin-8-ol"},
    });
}

TEST_F(SNAtomOrderRoundEightTest, HalvesAlikeButForTheirDescriptorsAreNotToldApartByABenzeneRingsKekuleForm)
{
    // A benzene ring's bonds rank nothing when the parent is chosen: the halves go to the
    // stereo rule (the one whose nearest descriptors come first), whichever ring is drawn first;
    // a meso link of alike units is their multiplying group, its own descriptors in its name.
    ExpectOneNameReadBack({
        {{"Oc1ccccc1/C=N\\CC/N=C/c1ccccc1O", "N(=C/c1c(cccc1)O)\\CC/N=C\\c1ccccc1O"},
         "2-((<i>Z</i>)-((2-((<i>E</i>)-(2-hydroxybenzylidene)amino)ethyl)imino)methyl)phenol"},
        {{"C[C@H](Cc1ccc(O)c(O)c1)[C@@H](C)Cc1ccc(O)c(O)c1", "c1c(O)c(cc(c1)C[C@@H]([C@H](C)Cc1cc(c(O)cc1)O)C)O"},
         "4,4'-((2<i>R</i>,3<i>S</i>)-2,3-dimethylbutane-1,4-diyl)di(benzene-1,2-diol)"},
        {{"Nc1ccc(/N=N\\c2cccc(/N=N/c3ccc(N)cc3N)c2)c(N)c1.Nc1cccc(/N=N/c2ccc(N)cc2N)c1",
          "N(\\c1cccc(/N=N/c2c(cc(cc2)N)N)c1)=N\\c1ccc(cc1N)N.c1c(/N=N/c2c(cc(N)cc2)N)cccc1N"},
         "(<i>E</i>)-4-((3-aminophenyl)diazenyl)benzene-1,3-diamine compound with "
         "4-((<i>Z</i>)-(3-((<i>E</i>)-(2,4-diaminophenyl)diazenyl)phenyl)diazenyl)benzene-1,3-diamine (1:1)"},
    });
}

TEST_F(SNAtomOrderRoundEightTest, TwoOximesTheFlatMoleculeCannotTellApartGiveTheLowerLocantToZ)
{
    // Furan rings, O-substituents alike on both oximes, or carbonyls left beside them: the Z
    // oxime still takes the lower locant.
    ExpectOneNameReadBack({
        {{"O/N=C(C(=N\\O)/c1ccco1)\\c1ccco1", "c1(C(=N/O)/C(=N/O)c2occc2)ccco1"},
         "(1<i>Z</i>,2<i>E</i>)-di(furan-2-yl)ethane-1,2-dione dioxime"},
        {{"CCCCCCN1C(=O)/C(=N/O)S/C(=N/O)C1=O", "N(\\O)=C1\\C(=O)N(C(=O)/C(S1)=N/O)CCCCCC"},
         "(2<i>Z</i>,6<i>E</i>)-4-hexylthiomorpholine-2,3,5,6-tetraone 2,6-dioxime"},
        {{"Cc1cccc(NC(=O)O/N=C\\C=N\\OC(=O)Nc2cccc(C)c2)c1", "C(/C=N\\OC(=O)Nc1cc(ccc1)C)=N\\OC(=O)Nc1cc(ccc1)C"},
         "(1<i>Z</i>,2<i>E</i>)-ethanedial <i>O</i>,<i>O</i>-bis((<i>m</i>-tolyl)carbamoyl) dioxime"},
    });
}

TEST_F(SNAtomOrderRoundEightTest, AnOximeOfASymmetricKetoneGivesTheMoleculesDescriptorsTheLowerLocants)
{
    // The flat ketone may be numbered from either bridgehead: R takes 1, whichever is drawn first.
    ExpectOneNameReadBack({
        {{"O=C(Nc1ccccc1)ON=C1C[C@H]2CCC[C@@H](C1)N2Cc1ccccc1",
          "c1ccc(NC(=O)ON=C2C[C@H]3N(Cc4ccccc4)[C@H](CCC3)C2)cc1"},
         "(1<i>R</i>,5<i>S</i>)-9-(phenylmethyl)-9-azabicyclo[3.3.1]nonan-3-one <i>O</i>-(phenylcarbamoyl) oxime"},
    });
}

TEST_F(SNAtomOrderRoundEightTest, ASulfinylCentreOfARingIsCitedAtTheLocantItsOxideTakes)
{
    // Either sulfur of the 1,2-dithiolane could be 1; the oxidised one is, for its oxide and for
    // its descriptor alike.
    ExpectOneNameReadBack({
        {{"O=[S@]1C[C@H](O)CS1", "O[C@@H]1CS[S@@](=O)C1"}, "(1<i>R</i>,4<i>R</i>)-1,2-dithiolan-4-ol 1-oxide"},
    });
}

}  // namespace
