// Names whose descriptors depended on the order the atoms were drawn in: numberings that tie on
// every other rule take the stereo rule last (lower locants to Z before E, to R before S), so
// that each drawing of one molecule gives one name, and the name reads back to the molecule.

#include "snTestKit.h"

#include <string>
#include <vector>

namespace {

class SNDescriptorOrderRoundSixTest : public snkit::AssembledNames {
protected:
    struct OrderCase {
        std::vector<const char*> orders;  // one molecule, its atoms in different orders
        const char* name;
    };
    template <size_t N>
    static void ExpectOneNameWhateverTheOrder(const OrderCase (&cases)[N])
    {
        for (const OrderCase& c : cases) {
            for (const char* smiles : c.orders)
                EXPECT_EQ(Name(smiles), c.name) << smiles;
            ExpectReadBack({c.orders.front()});
        }
    }
};

TEST_F(SNDescriptorOrderRoundSixTest, ATiedNumberingOfOneParentGivesRTheLowerLocant)
{
    const OrderCase cases[] = {
        // Either spiro atom can be numbered 5: the R centre is.
        {{"C1CO[C@]2(C1)CO[C@]1(CCCO1)CO2", "[C@@]12(CCCO1)CO[C@@]1(CCCO1)CO2", "O1CCC[C@]21OC[C@@]1(OC2)OCCC1"},
         "(5<i>R</i>,8<i>S</i>)-1,6,9,13-tetraoxadispiro[4.2.4<sup>8</sup>.2<sup>5</sup>]tetradecane"},
        // A ring numbered either way round from the dichloro carbon.
        {{"ClC1(Cl)[C@H](C)[C@@H]1C", "ClC1([C@@H](C)[C@H]1C)Cl", "ClC1([C@H]([C@H]1C)C)Cl"},
         "(2<i>R</i>,3<i>S</i>)-1,1-dichloro-2,3-dimethylcyclopropane"},
        // A bridged fused ring whose two numberings differ only in the descriptors they give.
        {{"O=C1[C@@H]2[C@H](C(=O)N1CNc1ccc(Cl)c(Cl)c1)[C@H]1CC[C@H]2O1",
          "[C@@H]12CC[C@@H](O2)[C@H]2[C@@H]1C(=O)N(C2=O)CNc1ccc(c(c1)Cl)Cl",
          "O=C1N(CNc2cc(c(cc2)Cl)Cl)C(=O)[C@H]2[C@@H]1[C@H]1CC[C@H]2O1"},
         "(3a<i>R</i>,4<i>R</i>,7<i>R</i>,7a<i>S</i>)-2-(((3,4-dichlorophenyl)amino)methyl)hexahydro-1<i>H</i>-4,7-"
         "epoxyisoindole-1,3(2<i>H</i>)-dione"},
        // A chain numbered from either end: the meso tartrate.
        {{"CCCCOC(=O)[C@@H](O)[C@@H](O)C(=O)OCCCC", "CCCCOC(=O)[C@H](O)[C@H](O)C(OCCCC)=O",
          "[C@@H](O)([C@@H](C(=O)OCCCC)O)C(=O)OCCCC"},
         "dibutyl (2<i>R</i>,3<i>S</i>)-2,3-dihydroxybutanedioate"},
    };
    ExpectOneNameWhateverTheOrder(cases);
}

TEST_F(SNDescriptorOrderRoundSixTest, ATiedNumberingOfASubstituentGivesRTheLowerLocant)
{
    // The adamantane's 5 and 7 are mirror images of each other: the R centre takes 5.
    const OrderCase cases[] = {
        {{"COC(=O)C(C(=O)OC)C(=O)C12C[C@@H]3C[C@@H](CC(Cl)(C3)C1)C2",
          "C1C2(C(=O)C(C(OC)=O)C(=O)OC)CC3(Cl)C[C@H](C2)C[C@H]1C3",
          "[C@H]12CC3(CC(C[C@H](C3)C1)(Cl)C2)C(C(C(OC)=O)C(OC)=O)=O"},
         "dimethyl 2-((5<i>R</i>,7<i>S</i>)-3-chloroadamantane-1-carbonyl)propanedioate"},
    };
    ExpectOneNameWhateverTheOrder(cases);
}

TEST_F(SNDescriptorOrderRoundSixTest, ATiedNumberingGivesZTheLowerLocant)
{
    // The two imines of the ring differ only in their E/Z: the Z one takes 4.
    const OrderCase cases[] = {
        {{"c1ccc(/N=C2\\SC(=NNc3ccccc3)S\\C2=N\\c2ccccc2)cc1", "c1(/N=C2/SC(=NNc3ccccc3)S/C2=N\\c2ccccc2)ccccc1",
          "C1(SC(/C(=N\\c2ccccc2)S1)=N\\c1ccccc1)=NNc1ccccc1"},
         "(4<i>Z</i>,5<i>E</i>)-<i>N</i><sup>4</sup>,<i>N</i><sup>5</sup>-diphenyl-2-(2-phenylhydrazinylidene)-1,3-"
         "dithiolane-4,5-diimine"},
    };
    ExpectOneNameWhateverTheOrder(cases);
}

TEST_F(SNDescriptorOrderRoundSixTest, UnitsAlikeButForTheirDescriptorsLeaveTheParentToTheStereoRules)
{
    // Two rings or chains of one constitution: the one of more R centres is the parent, whichever
    // was drawn first (its own centres count, not the molecule's).
    const OrderCase cases[] = {
        {{"OC[C@H]1O[C@@H](O[C@H]2O[C@H](CO)[C@@H](O)[C@@H]2O)[C@@H](O)[C@@H]1O",
          "[C@H]1(O[C@@H]2O[C@H](CO)[C@H]([C@@H]2O)O)O[C@H](CO)[C@@H](O)[C@@H]1O"},
         "(2<i>R</i>,3<i>S</i>,4<i>S</i>,5<i>R</i>)-2-(((2<i>S</i>,3<i>S</i>,4<i>S</i>,5<i>R</i>)-3,4-dihydroxy-5-("
         "hydroxymethyl)oxolan-2-yl)oxy)-5-(hydroxymethyl)oxolane-3,4-diol"},
        {{"C1CO[C@H](O[C@H]2CCCO2)C1", "O1CCC[C@@H]1O[C@@H]1CCCO1", "[C@@H]1(CCCO1)O[C@H]1OCCC1"},
         "(<i>R</i>)-2-(((<i>S</i>)-oxolan-2-yl)oxy)oxolane"},
        {{"C[C@H](O)CNC[C@@H](C)O", "O[C@@H](C)CNC[C@H](O)C", "C(NC[C@@H](C)O)[C@H](C)O"},
         "(<i>R</i>)-1-(((<i>S</i>)-2-hydroxypropyl)amino)propan-2-ol"},
    };
    ExpectOneNameWhateverTheOrder(cases);
}

TEST_F(SNDescriptorOrderRoundSixTest, HalvesAlikeButForTheirSubstituentsDescriptorsLeaveTheNearestRFirst)
{
    // Either half of the meso molecule could be the parent: the one whose nearest descriptor
    // outside it is R, whichever was drawn first.
    const OrderCase cases[] = {
        {{"C[C@@H]1CN(C(=O)Cc2ccccc2)[C@@H](C)CN1C(=O)Cc1ccccc1",
          "c1cccc(CC(N2C[C@@H](C)N(C[C@@H]2C)C(=O)Cc2ccccc2)=O)c1",
          "N1(C(=O)Cc2ccccc2)C[C@H](C)N(C(Cc2ccccc2)=O)C[C@H]1C"},
         "1-((2<i>R</i>,5<i>S</i>)-2,5-dimethyl-4-(2-phenylethanoyl)piperazin-1-yl)-2-phenylethan-1-one"},
        {{"C1CO[C@@H](CNC[C@@H]2CCCO2)C1", "C1CO[C@H](CNC[C@H]2CCCO2)C1", "C(NC[C@@H]1CCCO1)[C@H]1CCCO1"},
         "1-((<i>R</i>)-oxolan-2-yl)-<i>N</i>-(((<i>S</i>)-oxolan-2-yl)methyl)methanamine"},
    };
    ExpectOneNameWhateverTheOrder(cases);
}

TEST_F(SNDescriptorOrderRoundSixTest, TwoOximesThatTheDioneCannotTellApartGiveZTheLowerLocant)
{
    // The dione is named flat and either oxime carbon could be the lower: the Z one is, and a
    // given configuration goes before none.
    const OrderCase cases[] = {
        {{"C/C(C/C(C)=N/O)=N/O", "C(/C(C)=N/O)/C(=N\\O)C", "C/C(C/C(=N\\O)C)=N\\O"},
         "(2<i>Z</i>,4<i>E</i>)-pentane-2,4-dione dioxime"},
        {{"O/N=C(\\C)C(=NO)C", "CC(=NO)/C(=N/O)C", "N(O)=C(C)/C(C)=N/O"}, "(2<i>E</i>)-butane-2,3-dione dioxime"},
    };
    ExpectOneNameWhateverTheOrder(cases);
}

}  // namespace
