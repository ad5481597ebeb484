// Stereo units of an outside set's isomers. A nitrogen of three non-hydrogen neighbours in a
// three-membered ring (aziridines, oxaziridines, 1-azabicyclo[n.1.0] systems) holds its pyramid:
// it is a stereocentre, its lone pair the fourth substituent, and its descriptor is cited at its
// locant beside the ring's other centres. An N-H of such a ring is no centre. A ring sulfoxide's
// sulfur that makes a centre of a ring carbon, by telling the ring's arms apart, cites that
// carbon's descriptor beside its own, the sulfide having no such centre; so does a ring N-oxide's
// nitrogen, which the oxygen makes a centre, beside the amine copy's descriptors. Each table row
// is read back to the molecule.

#include "snTestKit.h"

namespace {

class SNStereoRoundSixTest : public snkit::AssembledNames { };

TEST_F(SNStereoRoundSixTest, ThreeRingNitrogensCiteTheirDescriptors)
{
    const snkit::NameCase cases[] = {
        // The two N-epimers take two names.
        {"CCOC(=O)[C@@H]1[C@@H](c2ccc([N+](=O)[O-])cc2)[N@]1C(c1ccccc1)c1ccccc1",
         "ethyl (1<i>R</i>,2<i>S</i>,3<i>R</i>)-1-benzhydryl-3-(4-nitrophenyl)aziridine-2-carboxylate"},
        {"CCOC(=O)[C@@H]1[C@@H](c2ccc([N+](=O)[O-])cc2)[N@@]1C(c1ccccc1)c1ccccc1",
         "ethyl (1<i>S</i>,2<i>S</i>,3<i>R</i>)-1-benzhydryl-3-(4-nitrophenyl)aziridine-2-carboxylate"},
        {"C[N@]1C[C@H]1C", "(1<i>S</i>,2<i>R</i>)-1,2-dimethylaziridine"},
        {"C[N@@]1C[C@H]1C", "(1<i>R</i>,2<i>R</i>)-1,2-dimethylaziridine"},
        // The nitrogen alone: a centre beside a carbon drawn flat.
        {"C[N@]1CC1C", "(1<i>S</i>)-1,2-dimethylaziridine"},
        // An oxaziridine as a prefix: its two centres in its own word.
        {"Cc1nc([C@H]2O[N@]2c2ccccc2)no1",
         "5-methyl-3-((2<i>S</i>,3<i>R</i>)-2-phenyl-1,2-oxaziridin-3-yl)-1,2,4-oxadiazole"},
        {"Cc1nc([C@H]2O[N@@]2c2ccccc2)no1",
         "5-methyl-3-((2<i>R</i>,3<i>R</i>)-2-phenyl-1,2-oxaziridin-3-yl)-1,2,4-oxadiazole"},
        // A 1-azabicyclo[6.1.0] system: the ring-fusion nitrogen.
        {"C1CCC[N@@]2O[C@@H]2CC1", "(1<i>S</i>,8<i>R</i>)-9-oxa-1-azabicyclo[6.1.0]nonane"},
        {"C1CCC[N@]2O[C@@H]2CC1", "(1<i>R</i>,8<i>R</i>)-9-oxa-1-azabicyclo[6.1.0]nonane"},
        // An aziridinyl group on an imine's nitrogen.
        {"C/C=N/[N@]1C[C@@H]1c1ccccc1", "(<i>E</i>)-<i>N</i>-((1<i>S</i>,2<i>S</i>)-2-phenylaziridin-1-yl)ethanimine"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNStereoRoundSixTest, ThreeRingNitrogensOfNoStableConfigurationAreNoCentres)
{
    // An N-H exchanges its proton, whatever its drawn parity.
    EXPECT_EQ(Name("[H][N@]1C[C@H]1C"), "(<i>R</i>)-2-methylaziridine");
    const snkit::NameCase cases[] = {
        // An azetidine's nitrogen inverts.
        {"C[N@]1C[C@H](C)C1", "1,3-dimethylazetidine"},
        // Drawn flat, the nitrogen is cited by no descriptor.
        {"CN1CC1C", "1,2-dimethylaziridine"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNStereoRoundSixTest, ACentreTheSulfoxideMakesJoinsTheSulfursDescriptor)
{
    const snkit::NameCase cases[] = {
        {"O=[S@]1C[C@@H](O)CS1", "(1<i>R</i>,4<i>S</i>)-1,2-dithiolan-4-ol 1-oxide"},
        {"O=[S@]1C[C@H](O)CS1", "(1<i>R</i>,4<i>R</i>)-1,2-dithiolan-4-ol 1-oxide"},
        {"O=[S@@]1C[C@H](O)CS1", "(1<i>S</i>,4<i>R</i>)-1,2-dithiolan-4-ol 1-oxide"},
    };
    ExpectNamesReadBack(cases);
    // The carbon alone, or the sulfur alone, is no configuration the name can cite here.
    EXPECT_EQ(Name("O=S1C[C@H](O)CS1").rfind("%Failure%", 0), 0u);
    EXPECT_EQ(Name("O=[S@]1CC(O)CS1").rfind("%Failure%", 0), 0u);
}

TEST_F(SNStereoRoundSixTest, ARingNOxidesNitrogenJoinsTheAmineCopysDescriptors)
{
    const snkit::NameCase cases[] = {
        {"C[C@H]1CCC[N@+]1(C)[O-]", "(1<i>S</i>,2<i>S</i>)-1,2-dimethylpyrrolidine 1-oxide"},
        {"C[C@H]1CCC[N@@+]1(C)[O-]", "(1<i>R</i>,2<i>S</i>)-1,2-dimethylpyrrolidine 1-oxide"},
        {"C[C@H](C[C@H]1CCC[N@+]1(C)[O-])OCc1ccccc1",
         "(1<i>S</i>,2<i>R</i>)-2-((<i>R</i>)-2-(benzyloxy)propyl)-1-methylpyrrolidine 1-oxide"},
        {"COc1ccc(N2C(=O)[C@@H]3C[C@@H](C)[N@+](C)([O-])[C@@H](O)[C@@H]32)cc1",
         "(1<i>R</i>,2<i>S</i>,3<i>S</i>,4<i>R</i>,6<i>R</i>)-2-hydroxy-8-(4-methoxyphenyl)-3,4-dimethyl-3,8-"
         "diazabicyclo[4.2.0]octan-7-one 3-oxide"},
        // The nitrogen alone.
        {"CC1CCC[N@+]1(C)[O-]", "(1<i>S</i>)-1,2-dimethylpyrrolidine 1-oxide"},
    };
    ExpectNamesReadBack(cases);
    // A pseudoasymmetric nitrogen (r or s) is not cited there.
    EXPECT_EQ(Name("C[N@+]1([O-])CC[C@H](O)CC1").rfind("%Failure%", 0), 0u);
}

TEST_F(SNStereoRoundSixTest, AnOxidisedAtomLeftOpenStaysOpenAndTheOthersTakeLocants)
{
    // The oxide's atom is a possible centre the copy lacks: the copy's descriptors are cited, at
    // their locants even when alone, since the reader would give an unplaced one to the oxide.
    const snkit::NameCase cases[] = {
        {"C[C@H]1CCC[N+]1(C)[O-]", "(2<i>S</i>)-1,2-dimethylpyrrolidine 1-oxide"},
        {"C[C@@H](C[C@H]1CCC[N+]1(C)[O-])OCc1ccccc1",
         "(2<i>R</i>)-2-((<i>S</i>)-2-(benzyloxy)propyl)-1-methylpyrrolidine 1-oxide"},
        {"C[C@H]1CCCS1=O", "(2<i>S</i>)-2-methylthiolane 1-oxide"},
        {"OC[C@H]1S(=O)SC[C@H]1O", "(3<i>R</i>,4<i>R</i>)-3-(hydroxymethyl)-1,2-dithiolan-4-ol 2-oxide"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
