// Names that must not depend on the order the atoms are drawn in: each molecule is given in two or
// three atom orders and every order gives the one name.

#include "snTestKit.h"

namespace {

struct OrderCase {
    std::vector<const char*> orders;
    const char* name;
};

class SNOrderInvarianceRoundSixTest : public snkit::AssembledNames {
protected:
    static void ExpectOneName(const std::vector<OrderCase>& cases)
    {
        for (const auto& c : cases)
            for (const char* smiles : c.orders)
                EXPECT_EQ(Name(smiles), c.name) << smiles;
    }
};

TEST_F(SNOrderInvarianceRoundSixTest, AMultipliedPhenyleneIsNumberedFromItsParentEnd)
{
    // Both ends of the phenylene read alike; the end on the parent is 1 whatever the atom order.
    ExpectOneName({
        {{"CC(=O)NC1=CC=C(C=C1)S(=O)C2=CC=C(NC(C)=O)C=C2", "c1c(S(c2ccc(cc2)NC(C)=O)=O)ccc(c1)NC(=O)C"},
         "<i>N</i>,<i>N</i>'-(sulfinylbis(4,1-phenylene))diacetamide"},
        {{"CC(=O)OC1=CC=C(C=C1)C(=O)C2=CC=C(OC(C)=O)C=C2", "c1c(C(c2ccc(cc2)OC(C)=O)=O)ccc(c1)OC(=O)C"},
         "carbonylbis(4,1-phenylene) diacetate"},
        {{"CC(=O)NC1=CC=C(C=C1)C(O)C2=CC=C(NC(C)=O)C=C2", "c1c(C(c2ccc(cc2)NC(C)=O)O)ccc(c1)NC(=O)C"},
         "<i>N</i>,<i>N</i>'-((hydroxymethylene)bis(4,1-phenylene))diacetamide"},
        {{"CCCCCCCCCC1CCN(CC1)C(C2=CC=C(NC(C)=O)C=C2)C3=CC=C(NC(C)=O)C=C3",
          "CC(=O)Nc1ccc(cc1)C(N1CCC(CC1)CCCCCCCCC)c1ccc(cc1)NC(=O)C"},
         "<i>N</i>,<i>N</i>'-(((4-nonylpiperidin-1-yl)methylene)bis(4,1-phenylene))diacetamide"},
        {{"S=C(Nc1ccc(cc1)Oc2ccc(cc2)NC(=S)N)N", "c1(Oc2ccc(cc2)NC(=S)N)ccc(cc1)NC(=S)N"},
         "1,1'-(oxybis(4,1-phenylene))bis(thiourea)"},
        // A substituent decides the numbering: here the centre's end is 1.
        {{"CC(=O)Nc1ccc(C(=O)c2ccc(NC(C)=O)cc2[N+](=O)[O-])c([N+](=O)[O-])c1",
          "c1([N+](=O)[O-])c(C(=O)c2c(cc(cc2)NC(C)=O)[N+]([O-])=O)ccc(c1)NC(C)=O"},
         "<i>N</i>,<i>N</i>'-(carbonylbis(2-nitro-1,4-phenylene))diacetamide"},
    });
    ExpectReadBack({"CC(=O)NC1=CC=C(C=C1)S(=O)C2=CC=C(NC(C)=O)C=C2", "S=C(Nc1ccc(cc1)Oc2ccc(cc2)NC(=S)N)N"});
}

TEST_F(SNOrderInvarianceRoundSixTest, APyridylSulfideIsNoThioesterInEitherKekuleForm)
{
    // The ring's C=N beside the sulfide falls where the drawing puts it; the sulfonamide is named
    // by the same road either way, its benzyl group retained.
    ExpectOneName({
        {{"S(=O)(=O)(N)c1cnc(cc1)SCc2ccccc2", "c1c(CSc2ccc(cn2)S(=O)(=O)N)cccc1", "NS(=O)(=O)c1ccc(SCc2ccccc2)nc1"},
         "6-(benzylsulfanyl)pyridine-3-sulfonamide"},
        {{"S(=O)(=O)(N)c1ccc(cc1)SCc2ccccc2", "c1c(CSc2ccc(cc2)S(=O)(=O)N)cccc1"},
         "4-(benzylsulfanyl)benzene-1-sulfonamide"},
    });
    ExpectReadBack({"c1c(CSc2ccc(cn2)S(=O)(=O)N)cccc1"});
}

TEST_F(SNOrderInvarianceRoundSixTest, AnNAlkoxySulfonamideIsNamedWhateverItsAtomOrder)
{
    // The oxygen on the amide nitrogen belongs to the filed amide group whether it comes before
    // or after the sulfur in the drawing.
    ExpectOneName({
        {{"S(=O)(=O)(NOCc1ccc(cc1)OC)c2ccc(cc2)OC", "COc1ccc(CONS(=O)(=O)c2ccc(OC)cc2)cc1",
          "c1cc(CONS(=O)(=O)c2ccc(OC)cc2)ccc1OC"},
         "4-methoxy-<i>N</i>-((4-methoxybenzyl)oxy)benzene-1-sulfonamide"},
    });
    ExpectReadBack({"COc1ccc(CONS(=O)(=O)c2ccc(OC)cc2)cc1"});
}

TEST_F(SNOrderInvarianceRoundSixTest, ASpiroSystemGivesItsDoubleBondTheLowestLocant)
{
    // Every walk of the system is weighed by the numbers of its double bond's atoms, the ring
    // that holds it first where the rules leave that free.
    ExpectOneName({
        {{"C1CC=CCC12CCCCC2", "C1=CCCC2(C1)CCCCC2", "C1CC2(CCC1)CCC=CC2"}, "spiro[5.5]undec-2-ene"},
        {{"C1=CCCCC12CCCCC2", "C1CC=CC2(C1)CCCCC2", "C1CC2(CCC1)C=CCCC2"}, "spiro[5.5]undec-1-ene"},
        {{"C1CCC2(CC1)CC1(CCC=CC1)CC2", "C1C2(CCC=C1)CC1(CCCCC1)CC2"},
         "dispiro[5.1.5<sup>8</sup>.2<sup>6</sup>]pentadec-2-ene"},
        // The ring nitrogen numbers the ring of the double bond second; the bond still takes 9.
        {{"N3(C1(CCCC=C1)C(=NO)C2(CCCCC2)C3=O)O", "C1C2(CCCC=1)N(O)C(=O)C1(C2=NO)CCCCC1"},
         "14-hydroxy-14-azadispiro[5.1.5<sup>8</sup>.2<sup>6</sup>]pentadec-9-ene-7,15-dione 7-oxime"},
        // The carbonitriles tie; the double bond takes 6, not 9.
        {{"S=C2NC(=C(C1(CCCC1)C2(CC=C)C#N)C#N)N", "C1CCC2(C1)C(C#N)=C(N)NC(=S)C2(CC=C)C#N"},
         "7-amino-10-(prop-2-en-1-yl)-9-thioxo-8-azaspiro[4.5]dec-6-ene-6,10-dicarbonitrile"},
        // A five-membered ring is numbered first whatever its double bond.
        {{"C1=CCCC12CCCCC2", "C1CCC2(CC1)CCC=C2"}, "spiro[4.5]dec-1-ene"},
    });
    ExpectReadBack({"C1CC2(CCC1)CCC=CC2", "N3(C1(CCCC=C1)C(=NO)C2(CCCCC2)C3=O)O"});
}

TEST_F(SNOrderInvarianceRoundSixTest, ALoneCentreBesideAnAromaticFusionCarbonTakesNoLocant)
{
    // The fusion carbon of the benzene ring is no centre in either Kekule form, so the one
    // descriptor stands without its locant.
    ExpectOneName({
        {{"Cc1nnc2n1-c1ccc(Cl)cc1C(c1ccccc1F)=N[C@H]2C", "c12ccc(Cl)cc2C(=N[C@@H](C)c2n-1c(C)nn2)c1c(cccc1)F"},
         "(<i>S</i>)-8-chloro-6-(2-fluorophenyl)-1,4-dimethyl-4<i>H</i>-benzo[<i>f</i>][1,2,4]triazolo[4,3-<i>a</i>]"
         "[1,4]diazepine"},
        {{"Cc1nnc2n1-c1ccc(Cl)cc1[C@@H](c1ccccc1F)CC2", "C1[C@@H](c2c(-n3c(C1)nnc3C)ccc(Cl)c2)c1ccccc1F"},
         "(<i>S</i>)-8-chloro-6-(2-fluorophenyl)-1-methyl-5,6-dihydro-4<i>H</i>-benzo[<i>f</i>][1,2,4]triazolo[4,3-"
         "<i>a</i>]azepine"},
        // A real centre left unset still calls for locants.
        {{"C[C@H](O)CC(C)CC", "[C@@H](CC(C)CC)(C)O"}, "(2<i>S</i>)-4-methylhexan-2-ol"},
    });
    ExpectReadBack({"Cc1nnc2n1-c1ccc(Cl)cc1[C@@H](c1ccccc1F)CC2"});
}

TEST_F(SNOrderInvarianceRoundSixTest, AnAcylatedUreaNitrogenMakesTheAmideWhateverItsGroupsOrder)
{
    // The urea's nitrogen holds a sulfonyl group and an acetyl group: the acetamide names the
    // molecule whether the sulfur or the acyl carbon is drawn first.
    ExpectOneName({
        {{"CC(=O)N(C(=O)NC(C)C)S(=O)(=O)c1cnccc1Nc1cccc(C)c1", "O=C(N(S(c1cnccc1Nc1cc(ccc1)C)(=O)=O)C(C)=O)NC(C)C",
          "c1c(C)cc(Nc2ccncc2S(=O)(=O)N(C(=O)C)C(=O)NC(C)C)cc1"},
         "<i>N</i>-(isopropylcarbamoyl)-<i>N</i>-(4-((3-methylphenyl)amino)pyridine-3-sulfonyl)acetamide"},
    });
    ExpectReadBack({"O=C(N(S(c1cnccc1Nc1cc(ccc1)C)(=O)=O)C(C)=O)NC(C)C"});
}

}  // namespace
