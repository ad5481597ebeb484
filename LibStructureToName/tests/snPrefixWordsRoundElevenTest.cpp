// Prefix words of groups beside a senior one: a ring nitrogen's carbonyl on a sulfamoyl group,
// an aminal carbon whose other nitrogen is the cation, ring sulfur oxides whose ring holds
// another sulfur, and labels in the groups on a principal group's nitrogen. Each name is
// compared as a user copies it (marks dropped) and read back to its molecule.

#include "snTestKit.h"

namespace {

class SNPrefixWordsRoundElevenTest : public snkit::AssembledNames {
protected:
    template <size_t N>
    static void ExpectPlainNamesReadBack(const snkit::NameCase (&cases)[N])
    {
        for (const snkit::NameCase& c : cases) {
            EXPECT_EQ(WithoutMarks(Name(c.smiles)), c.name) << c.smiles;
            ExpectReadBack({c.smiles});
        }
    }
};

// A urea's carbonyl on a sulfamoyl nitrogen whose far nitrogen is a ring's: that ring's acyl
// group, as it is on an amino prefix.
TEST_F(SNPrefixWordsRoundElevenTest, RingNitrogenCarbonylOnASulfamoylGroup)
{
    const snkit::NameCase cases[] = {
        {"OC(=O)c1ccc(S(=O)(=O)NC(=O)N2CCOCC2)cc1", "4-((morpholine-4-carbonyl)sulfamoyl)benzoic acid"},
        {"OC(=O)COc1ccc(S(=O)(=O)NC(=O)n2ccnc2)cc1", "2-(4-((1H-imidazole-1-carbonyl)sulfamoyl)phenoxy)ethanoic acid"},
        {"OC(=O)COc1ccc(S(=O)(=O)NC(=O)n2c(=S)[nH]c3ccccc32)cc1",
         "2-(4-((2-thioxo-2,3-dihydro-1H-benzimidazole-1-carbonyl)sulfamoyl)phenoxy)ethanoic acid"},
        // An open-chain far nitrogen keeps its carbamoyl word.
        {"OC(=O)c1ccc(S(=O)(=O)NC(=O)NC2CCCCC2)cc1", "4-((cyclohexylcarbamoyl)sulfamoyl)benzoic acid"},
    };
    ExpectPlainNamesReadBack(cases);
}

// An oxime's ester of a ring nitrogen's carboxylic acid beside a senior acid: its acyloxy word
// on the imino prefix.
TEST_F(SNPrefixWordsRoundElevenTest, RingNitrogenCarbonyloxyOnAnImino)
{
    const snkit::NameCase cases[] = {
        {"OC(=O)CCc1ccccc1C=NOC(=O)N1CCCCC1", "3-(2-((((piperidine-1-carbonyl)oxy)imino)methyl)phenyl)propanoic acid"},
        {"OC(=O)c1ccc(cc1)C(C)=NOC(=O)N1CCOCC1", "4-(1-(((morpholine-4-carbonyl)oxy)imino)ethyl)benzoic acid"},
        {"OC(=O)CCc1ccccc1/C=N\\OC(=O)n1ccnc1",
         "(Z)-3-(2-((((1H-imidazole-1-carbonyl)oxy)imino)methyl)phenyl)propanoic acid"},
    };
    ExpectPlainNamesReadBack(cases);
}

// A thiocarbamate ester with descriptors is named from its oxygen copy with the copy's own
// descriptors, turned where the oxygen ranks a centre the other way than the sulfur.
TEST_F(SNPrefixWordsRoundElevenTest, ThiocarbamateEstersWithDescriptors)
{
    const snkit::NameCase cases[] = {
        {"CN(C)C(=S)S[C@@H](CO)[C@H](C)Nc1ccccc1",
         "(2R,3S)-1-hydroxy-3-(phenylamino)butan-2-yl dimethylcarbamodithioate"},
        {"CN(C)C(=S)S[C@H](CO)[C@H](C)Nc1ccccc1",
         "(2S,3S)-1-hydroxy-3-(phenylamino)butan-2-yl dimethylcarbamodithioate"},
        {"CN(C)C(=O)S[C@@H](CO)C(C)Nc1ccccc1", "S-((2R)-1-hydroxy-3-(phenylamino)butan-2-yl) dimethylcarbamothioate"},
        {"CN(C)C(=S)O[C@@H](CO)[C@H](C)Nc1ccccc1",
         "O-((2R,3S)-1-hydroxy-3-(phenylamino)butan-2-yl) dimethylcarbamothioate"},
    };
    ExpectPlainNamesReadBack(cases);
}

// A ring nitrogen's carboxamide or carboximidoyl group beside centres elsewhere: the ring's
// locant comes from a copy that keeps the ring's descriptors only; a substituted carbamoyl
// group on its amide nitrogen stands in marks.
TEST_F(SNPrefixWordsRoundElevenTest, RingNitrogenUreasBesideCentres)
{
    const snkit::NameCase cases[] = {
        {"CCCCCCCN[C@@H]1C[C@H]1NC(=S)NC(=N)N1CCOCC1",
         "1-((1R,2R)-2-(heptylamino)cyclopropyl)-3-(morpholine-4-carboximidoyl)thiourea"},
        {"C[C@H](O)CNC(=O)N1CC[C@@H](C)C1", "(R)-N-((S)-2-hydroxypropyl)-3-methylpyrrolidine-1-carboxamide"},
        {"CC1CCC(NC(=O)NC(=O)N2CCCC2)CC1", "N-((4-methylcyclohexyl)carbamoyl)pyrrolidine-1-carboxamide"},
        {"OC[C@H](Cc1ccccc1)NC(=O)NC(=O)N1CCCCC1",
         "(S)-N-((1-hydroxy-3-phenylpropan-2-yl)carbamoyl)piperidine-1-carboxamide"},
    };
    ExpectPlainNamesReadBack(cases);
}

// A lambda descriptor inside the marks of a multiplied group stands for each unit: the count
// of descriptors the name cites takes the multiplier in.
TEST_F(SNPrefixWordsRoundElevenTest, LambdaDescriptorsOfMultipliedGroups)
{
    const snkit::NameCase cases[] = {
        {"O=C(CC(=O)N1C(=O)CC2CS(=O)(=O)CC21)N1C(=O)CC2CS(=O)(=O)CC21",
         "1,3-bis(2,5,5-trioxohexahydro-1H-5\xce\xbb"
         "6-thieno[3,4-b]pyrrol-1-yl)propane-1,3-dione"},
        {"C=C(CC(=O)N1CCN(C2=NS(=O)(=O)c3ccccc32)CC1)C(=O)N1CCN(C2=NS(=O)(=O)c3ccccc32)CC1",
         "1,4-bis(4-(1,1-dioxo-1\xce\xbb"
         "6-benzo[d]isothiazol-3-yl)piperazin-1-yl)-2-methylenebutane-1,4-dione"},
    };
    ExpectPlainNamesReadBack(cases);
}

// A peroxy acid beside a lactone or lactam ring: the ring's oxo group is a prefix, its ring
// oxygen no ester the acid's suffix would share.
TEST_F(SNPrefixWordsRoundElevenTest, PeroxyAcidsBesideRingLactones)
{
    const snkit::NameCase cases[] = {
        {"CC(Oc1ccc2ccc(=O)oc2c1)C(=O)OO", "2-((2-oxo-2H-chromen-7-yl)oxy)propaneperoxoic acid"},
        {"OOC(=O)CC1CCC(=O)O1", "2-(5-oxooxolan-2-yl)ethaneperoxoic acid"},
        // A benzoic acid with prefixes gives its ring's carboperoxoic acid, numbered alike.
        {"OOC(=O)c1ccc(C2COC(=O)C2)cc1", "4-(5-oxooxolan-3-yl)benzene-1-carboperoxoic acid"},
        {"OOC(=O)c1cccc(Cl)c1", "3-chlorobenzene-1-carboperoxoic acid"},
    };
    ExpectPlainNamesReadBack(cases);
    // An open-chain ester beside it still would share the suffix.
    EXPECT_EQ(Name("OOC(=O)CCC(=O)OC"), snkit::Refused("a peroxy acid or peroxy ester"));
}

// An aminium nitrogen beside an amine or amide nitrogen on one carbon: the cation is the
// suffix, the other nitrogen its prefix; a nitro group on an amine nitrogen is a prefix of it.
TEST_F(SNPrefixWordsRoundElevenTest, AminalCarbonBesideItsCation)
{
    const snkit::NameCase cases[] = {
        {"CC(=O)NC1([NH+](C)C)CCCCC1", "1-acetamido-N,N-dimethylcyclohexan-1-aminium"},
        {"NC1([NH+](C)C)CCCCC1", "1-amino-N,N-dimethylcyclohexan-1-aminium"},
        {"C[NH+](C)CNc1ccccc1", "N,N-dimethyl-1-(phenylamino)methanaminium"},
        {"OC(=O)CC(NC)[NH3+]", "2-carboxy-1-(methylamino)ethan-1-aminium"},
        {"CC(C)C(C(=O)NCCC1=CCCCC1)C(=O)NC(=N)N[N+](=O)[O-]",
         "N1-(2-(cyclohex-1-en-1-yl)ethyl)-N3-(imino(nitroamino)methyl)-2-isopropylpropanediamide"},
    };
    ExpectPlainNamesReadBack(cases);
}

// Oxidised ring sulfurs whose ring systems hold bare sulfurs too: each takes oxo prefixes with
// its bonding number, the general numbering giving it the lower locant.
TEST_F(SNPrefixWordsRoundElevenTest, RingSulfurOxidesBesideBareRingSulfurs)
{
    const snkit::NameCase cases[] = {
        {"O=S1(=O)CCSC1c1ccc(C2CS(=O)(=O)CCS2)cc1",
         "3-(4-(1,1-dioxo-1\xce\xbb"
         "6,3-dithiolan-2-yl)phenyl)-1,1-dioxo-1\xce\xbb"
         "6,4-dithiane"},
        {"N#Cc1cc2cc(Oc3cc(Cl)cc4c3NS(=O)S4)ccc2nc1Sc1cc(Cl)cc2c1NS(=O)S2",
         "6-((6-chloro-2-oxo-3H-2\xce\xbb"
         "4-benzo[d][1,2,3]dithiazol-4-yl)oxy)-2-((6-chloro-2-oxo-3H-2\xce\xbb"
         "4-benzo[d][1,2,3]dithiazol-4-yl)sulfanyl)quinoline-3-carbonitrile"},
    };
    ExpectPlainNamesReadBack(cases);
    // One oxidised sulfur with its ring's bare one keeps the oxide term.
    EXPECT_EQ(WithoutMarks(Name("O=S1Nc2ccccc2S1")), "3H-benzo[d][1,2,3]dithiazole 2-oxide");
}

// Labels in the groups on a principal group's nitrogen are cited by those groups' words; so
// are the labels of a labelled amino acid's prefixes on its amide, with the acid's centre.
TEST_F(SNPrefixWordsRoundElevenTest, LabelsInGroupsOnThePrincipalNitrogen)
{
    const snkit::NameCase cases[] = {
        {"[2H]N([2H])Cc1nc(C)c(Nc2ccc(C)cn2)s1",
         "N-(2-((amino-d2)methyl)-4-methylthiazol-5-yl)-5-methylpyridin-2-amine"},
        {"CC(C)C[C@H]([15NH]CC1COCCO1)C(=O)NC", "(2S)-2-(((1,4-dioxan-2-yl)methyl)amino-15N)-N,4-dimethylpentanamide"},
        {"CC(C)C[C@H]([15NH]C)C(=O)NCC(C)O", "(S)-N-(2-hydroxypropyl)-4-methyl-2-(methylamino-15N)pentanamide"},
    };
    ExpectPlainNamesReadBack(cases);
    // A label on the parent as well keeps its own locants after the suffix.
    EXPECT_EQ(WithoutMarks(Name("[3H]C([3H])([3H])C(=O)N(C(=O)C([3H])([3H])[3H])c1ccc2c(c1)OCO2")),
              "N-(acetyl-2,2,2-t3)-N-(2H-benzo[d][1,3]dioxol-5-yl)acetamide-2,2,2-t3");
}

}  // namespace
