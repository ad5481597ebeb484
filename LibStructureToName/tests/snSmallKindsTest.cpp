// Small kinds of structures the general assembly refused: a hydroxylamine beside a senior group
// as its hydroxyamino or aminooxy prefix, an oxime on the ylidene group of a semicarbazone; carbamates and
// their sulfur analogues with an amide in the ester group or an ether between two alike chains;
// the hydrazone of a ring ketone on a guanidine.

#include "snTestKit.h"

namespace {

class SNSmallKindsTest : public snkit::AssembledNames { };

TEST_F(SNSmallKindsTest, HydroxylamineBesideASeniorGroupIsAHydroxyaminoPrefix)
{
    const snkit::NameCase cases[] = {
        {"C[CH]1CC[CH](C(=O)C1)C(C)(C)NO", "2-(2-(hydroxyamino)propan-2-yl)-5-methylcyclohexan-1-one"},
        {"CCC(=O)CNO", "1-(hydroxyamino)butan-2-one"},
        {"OC(=O)CCNO", "3-(hydroxyamino)propanoic acid"},
        {"CN(O)CC(=O)O", "<i>N</i>-hydroxy-<i>N</i>-methylglycine"},
        // Alone, hydroxylamine stays the parent.
        {"CCN(CC)O", "<i>N</i>,<i>N</i>-diethylhydroxylamine"},
    };
    Expect(cases);
    ExpectReadBack({"C[CH]1CC[CH](C(=O)C1)C(C)(C)NO", "CCC(=O)CNO", "OC(=O)CCNO",
                    "COC1=CC=C(C=CC(C[CH](NO)C2=CC=C(OC)C=C2)=NO)C=C1"});
    // An alkoxy group on the nitrogen makes it an alkoxyamino prefix.
    EXPECT_EQ(Name("CCC(=O)CNOC"), "1-(methoxyamino)butan-2-one");
}

TEST_F(SNSmallKindsTest, OSubstitutedHydroxylamineBesideASeniorGroupOrANitrogenRingIsAnAminooxyPrefix)
{
    const snkit::NameCase cases[] = {
        {"NOCC(=O)O", "2-(aminooxy)ethanoic acid"},
        {"NOCCO", "2-(aminooxy)ethan-1-ol"},
        {"NOCc1ccncc1", "4-((aminooxy)methyl)pyridine"},
        {"NOc1ccccn1", "2-(aminooxy)pyridine"},
        {"CN(C)OCc1ccncc1", "4-(((dimethylamino)oxy)methyl)pyridine"},
        {"CNOCc1ccncc1", "4-(((methylamino)oxy)methyl)pyridine"},
        {"C[C@H](ON)C(=O)O", "(<i>S</i>)-2-(aminooxy)propanoic acid"},
        // The ring outranks a hydroxyamino or alkoxyamino group as well.
        {"ONCc1ccncc1", "4-((hydroxyamino)methyl)pyridine"},
        {"CONCc1ccncc1", "4-((methoxyamino)methyl)pyridine"},
        // Beside the ring a group senior to hydroxylamine keeps its suffix.
        {"NOCc1ccncc1C=N", "(4-((aminooxy)methyl)pyridin-3-yl)methanimine"},
        // With no such ring or group hydroxylamine stays the parent.
        {"NOCc1ccco1", "<i>O</i>-((furan-2-yl)methyl)hydroxylamine"},
    };
    Expect(cases);
    ExpectReadBack({"NOCC(=O)O", "NOCc1ccncc1", "NOc1ccccn1", "CN(C)OCc1ccncc1", "CNOCc1ccncc1", "C[C@H](ON)C(=O)O",
                    "ONCc1ccncc1", "NOCc1ccncc1C=N"});
    // An acyl group on the nitrogen makes an amide, not this prefix.
    EXPECT_EQ(Name("CC(=O)NOC"), "<i>N</i>-methoxyacetamide");
}

TEST_F(SNSmallKindsTest, AlkoxyaminoPrefixOnADisubstitutedNitrogen)
{
    const snkit::NameCase cases[] = {
        {"CON(C)CCC(=O)O", "3-(methoxy(methyl)amino)propanoic acid"},
        {"CON(C)c1ccncc1", "4-(methoxy(methyl)amino)pyridine"},
        // The amino acid keeps its own name.
        {"CON(C)CC(=O)O", "<i>N</i>-methoxy-<i>N</i>-methylglycine"},
    };
    Expect(cases);
    ExpectReadBack({"CON(C)CCC(=O)O", "CON(C)c1ccncc1"});
}

TEST_F(SNSmallKindsTest, HydroxamicAcidAlkoxyAmideOrDiacylhydrazineBesideACationIsItsPrefix)
{
    // The cation outranks the amide, as a free acid does.
    const snkit::NameCase cases[] = {
        {"ONC(=O)Cc1cccc[n+]1C", "2-(2-(hydroxyamino)-2-oxoethyl)-1-methylpyridin-1-ium"},
        {"CN(O)C(=O)Cc1cccc[n+]1C", "2-(2-(hydroxy(methyl)amino)-2-oxoethyl)-1-methylpyridin-1-ium"},
        {"C[N+](C)(C)CCC(=O)NO", "3-(hydroxyamino)-<i>N</i>,<i>N</i>,<i>N</i>-trimethyl-3-oxopropan-1-aminium"},
        // An N-alkoxy amide the same way.
        {"CONC(=O)Cc1cccc[n+]1C", "2-(2-(methoxyamino)-2-oxoethyl)-1-methylpyridin-1-ium"},
        {"CCON(C)C(=O)CC[N+](C)(C)C",
         "3-(ethoxy(methyl)amino)-<i>N</i>,<i>N</i>,<i>N</i>-trimethyl-3-oxopropan-1-aminium"},
        {"CC(O)CN(O)C(=O)c1ccccc1C(=O)C[N+]1=C(N)c2ccccc2C1",
         "3-amino-2-(2-(2-(hydroxy(2-hydroxypropyl)carbamoyl)phenyl)-2-oxoethyl)-1<i>H</i>-isoindol-2-ium"},
    };
    Expect(cases);
    ExpectReadBack({"ONC(=O)Cc1cccc[n+]1C", "C[N+](C)(C)CCC(=O)NO", "CC(O)CN(O)C(=O)c1ccccc1C(=O)C[N+]1=C(N)c2ccccc2C1",
                    "CONC(=O)Cc1cccc[n+]1C", "CCON(C)C(=O)CC[N+](C)(C)C"});
    // So is a diacylhydrazine.
    EXPECT_EQ(Name("C[N+]1(C)CCCC(OCC(=O)NNC(=O)c2ccccc2)C1"),
              "3-(2-(2-benzoylhydrazinyl)-2-oxoethoxy)-1,1-dimethylpiperidin-1-ium");
    ExpectReadBack({"C[N+]1(C)CCCC(OCC(=O)NNC(=O)c2ccccc2)C1"});
    // A nitro group's charges make no cation: the amide stays the parent.
    EXPECT_EQ(Name("ONC(=O)Cc1ccc(cc1)[N+](=O)[O-]"), "<i>N</i>-hydroxy-2-(4-nitrophenyl)ethanamide");
}

TEST_F(SNSmallKindsTest, AcylGroupInAPrefixOfAnAcidCitesItsOwnAcidAsCarboxy)
{
    // The acid parent outranks the free acid of the hydrazide's acyl group inside its prefix.
    const snkit::NameCase cases[] = {
        {"O=C(O)CSCc1ccc(NCC(=O)NN=C2C(=O)N(CC(=O)O)c3ccccc32)cc1",
         "2-((4-((2-(2-(1-(carboxymethyl)-2-oxoindolin-3-ylidene)hydrazinyl)-2-oxoethyl)amino)benzyl)sulfanyl)"
         "ethanoic acid"},
        {"O=C(O)CSCC(=O)NNC(=O)CSCC(=O)O",
         "2-((2-(2-(2-((carboxymethyl)sulfanyl)ethanoyl)hydrazinyl)-2-oxoethyl)sulfanyl)ethanoic acid"},
    };
    Expect(cases);
    ExpectReadBack({"O=C(O)CSCc1ccc(NCC(=O)NN=C2C(=O)N(CC(=O)O)c3ccccc32)cc1", "O=C(O)CSCC(=O)NNC(=O)CSCC(=O)O"});
}

TEST_F(SNSmallKindsTest, OximeOnASemicarbazonesYlideneGroupIsAHydroxyiminoPrefix)
{
    const snkit::NameCase cases[] = {
        {"CC(=NO)C(C)=NNC(N)=S", "1-(3-(hydroxyimino)butan-2-ylidene)thiosemicarbazide"},
        {"CC(=NO)C(C)=NNC(N)=O", "1-(3-(hydroxyimino)butan-2-ylidene)semicarbazide"},
        // A hydrazone with no senior group leaves the oxime its own name.
        {"CC(=NO)C(C)=NNc1ccccc1", "3-(2-phenylhydrazinylidene)butan-2-one oxime"},
        // An O-methyl oxime there is its alkoxyimino prefix.
        {"CC(=NOC)C(C)=NNC(N)=S", "1-(3-(methoxyimino)butan-2-ylidene)thiosemicarbazide"},
    };
    Expect(cases);
    ExpectReadBack({"CC(=NO)C(C)=NNC(N)=S", "CC(=NO)C(C)=NNC(N)=O", "CC(=NOC)C(C)=NNC(N)=S"});
}

TEST_F(SNSmallKindsTest, CarbamatesAndDithiocarbamatesOfTheseEsterGroups)
{
    const snkit::NameCase cases[] = {
        {"NNC(S)=S", "hydrazine-1-carbodithioic acid"},
        // A primary amide in the ester group of a ring's carboxylate is its amino and oxo prefixes.
        {"NC(=O)CCSC(=S)N1CCOCC1", "3-amino-3-oxopropyl morpholine-4-carbodithioate"},
        {"NC(=O)CCOC(=O)N1CCCCC1", "3-amino-3-oxopropyl piperidine-1-carboxylate"},
        {"NC(=O)CCSC(=O)N1CCOCC1", "<i>S</i>-(3-amino-3-oxopropyl) morpholine-4-carbothioate"},
        // Alike carbamates on the two chains of an ether.
        {"CCN(CC)C(=S)SCCOCCSC(=S)N(CC)CC", "oxybis(ethane-2,1-diyl) bis(diethylcarbamodithioate)"},
        {"CCN(CC)C(=O)OCCOCCOC(=O)N(CC)CC", "oxybis(ethane-2,1-diyl) bis(diethylcarbamate)"},
        {"NC(=O)OCCOCCOC(N)=O", "oxybis(ethane-2,1-diyl) dicarbamate"},
        {"CNC(=O)OCOCOC(=O)NC", "oxybis(methylene) bis(methylcarbamate)"},
    };
    Expect(cases);
    ExpectReadBack({"NNC(S)=S", "NC(=O)CCSC(=S)N1CCOCC1", "NC(=O)CCOC(=O)N1CCCCC1", "NC(=O)CCSC(=O)N1CCOCC1",
                    "CCN(CC)C(=S)SCCOCCSC(=S)N(CC)CC", "CCN(CC)C(=O)OCCOCCOC(=O)N(CC)CC", "NC(=O)OCCOCCOC(N)=O",
                    "CNC(=O)OCOCOC(=O)NC"});
    // A carboxylic ester in the ester group outranks the ring's carbamate, which is then its
    // acyloxy prefix.
    EXPECT_EQ(Name("CCOC(=O)CCOC(=O)N1CCOCC1"), "ethyl 3-((morpholine-4-carbonyl)oxy)propanoate");
    ExpectReadBack({"CCOC(=O)CCOC(=O)N1CCOCC1"});
    // A substituted hydrazine stays refused.
    EXPECT_EQ(Name("CNNC(S)=S").rfind("%Failure%", 0), 0U);
}

TEST_F(SNSmallKindsTest, RingKetoneHydrazoneOnAGuanidineIsItsYlideneaminoPrefix)
{
    const snkit::NameCase cases[] = {
        {"NC(=N)NN=C1C(=O)NC2=C1C=CC=C2", "1-((2-oxoindolin-3-ylidene)amino)guanidine"},
        {"ON(O)NC(=N)NN=C1C(=O)NC2=C1C=CC=C2", "1-(dihydroxyamino)-3-((2-oxoindolin-3-ylidene)amino)guanidine"},
        {"NC(=N)NN=C1CCCCC1=O", "1-((2-oxocyclohexylidene)amino)guanidine"},
    };
    Expect(cases);
    ExpectReadBack({"NC(=N)NN=C1C(=O)NC2=C1C=CC=C2", "ON(O)NC(=N)NN=C1C(=O)NC2=C1C=CC=C2", "NC(=N)NN=C1CCCCC1=O"});
}

}  // namespace
