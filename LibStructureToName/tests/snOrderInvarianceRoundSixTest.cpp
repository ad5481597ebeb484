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

}  // namespace
