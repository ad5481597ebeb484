// Nitrogen groups: nitroso prefixes on carbon and on amine nitrogens, imines with N-prefixes,
// oximes by the functional class name of their carbonyl compound with the C=N descriptors, and
// esters of carbamic acid and amido prefixes beside an acid.

#include "snTestKit.h"

#include <string>

namespace {

using snkit::Smiles;

using Case = snkit::NameCase;

class SNNitrogenGroupsTest : public snkit::AssembledNames { };

TEST_F(SNNitrogenGroupsTest, NitrosoGroupsArePrefixes)
{
    // On an amine nitrogen the nitroso group, and the nitro group, is an N-prefix alphabetized
    // with the carbon groups; on a ring nitrogen it takes the ring locant.
    const Case cases[] = {
        {"CN=O", "nitrosomethane"},
        {"O=Nc1ccccc1", "nitrosobenzene"},
        {"CCN(CC)N=O", "<i>N</i>-ethyl-<i>N</i>-nitrosoethanamine"},
        {"CCCN(CCC)N=O", "<i>N</i>-nitroso-<i>N</i>-propylpropan-1-amine"},
        {"CN(N=O)c1ccccc1", "<i>N</i>-methyl-<i>N</i>-nitrosoaniline"},
        {"O=NN1CCCCC1", "1-nitrosopiperidine"},
        {"O=NN1CCOCC1", "4-nitrosomorpholine"},
        {"O=NN1CCN(N=O)CC1", "1,4-dinitrosopiperazine"},
        {"CN(C)[N+]([O-])=O", "<i>N</i>-methyl-<i>N</i>-nitromethanamine"},
        {"CN(C1=C(C=C(C=C1[N+]([O-])=O)[N+]([O-])=O)[N+]([O-])=O)[N+]([O-])=O",
         "<i>N</i>-methyl-<i>N</i>,2,4,6-tetranitroaniline"},
        // A substituted alkoxy prefix is a compound prefix and stands in marks.
        {"Nc1nc(N)c(N=O)c(OCC2CCCCC2)n1", "6-(cyclohexylmethoxy)-5-nitrosopyrimidine-2,4-diamine"},
    };
    Expect(cases);
}

TEST_F(SNNitrogenGroupsTest, IminesTakeTheImineSuffixAndNPrefixes)
{
    // The nitrogen's group is an N-prefix alphabetized with the parent's prefixes; the C=N bond
    // cites its descriptor like any double bond.
    const Case cases[] = {
        {"CC=N", "ethanimine"},
        {"CC(C)=N", "propan-2-imine"},
        {"N=C1CCCCC1", "cyclohexanimine"},
        {"CC(=N)C(C)=N", "butane-2,3-diimine"},
        {"CC=NC", "<i>N</i>-methylethanimine"},
        {"C/C=N/C", "(<i>E</i>)-<i>N</i>-methylethanimine"},
        {"c1ccccc1/C=N/c1ccccc1", "(<i>E</i>)-<i>N</i>,1-diphenylmethanimine"},
        {"C/C(=N/c1ccccc1)c1ccccc1", "(<i>Z</i>)-<i>N</i>,1-diphenylethan-1-imine"},
        {"CCN=CC(C)C", "<i>N</i>-ethyl-2-methylpropan-1-imine"},
        {"c1ccc(N=C(c2ccccc2)c2ccccc2)cc1", "<i>N</i>,1,1-triphenylmethanimine"},
        {"c1ccc(C(=NC(c2ccccc2)c2ccccc2)c2ccccc2)cc1", "<i>N</i>-benzhydryl-1,1-diphenylmethanimine"},
        // Groups on several imine nitrogens take superscript N-locants, in alphabetical order
        // where the locants tie (NCI 4662).
        {"CC(=Nc1ccccc1)C(C)=Nc1ccccc1", "<i>N</i><sup>2</sup>,<i>N</i><sup>3</sup>-diphenylbutane-2,3-diimine"},
        {"CC(=NC)CC(C)=NCC", "<i>N</i><sup>2</sup>-ethyl-<i>N</i><sup>4</sup>-methylpentane-2,4-diimine"},
        {"Cc1ccnc(/N=C/c2ccccc2)c1", "(<i>E</i>)-<i>N</i>-(4-methylpyridin-2-yl)-1-phenylmethanimine"},
        // On a heteromonocycle the imine takes added hydrogen as a ring ketone does.
        {"N=c1[nH]cc([N+](=O)[O-])s1", "5-nitrothiazol-2(3<i>H</i>)-imine"},
        {"N=c1cc[nH]cc1", "pyridin-4(1<i>H</i>)-imine"},
        {"CN=c1cc[nH]cc1", "<i>N</i>-methylpyridin-4(1<i>H</i>)-imine"},
        {"N=c1[nH]cc[nH]1", "1,3-dihydro-2<i>H</i>-imidazol-2-imine"},
        // A fused parent's ring imine takes added hydrogen, or the indicated hydrogen, as a ring
        // ketone does.
        {"N=C1NC2=CC=CC=C2S1", "1,3-benzothiazol-2(3<i>H</i>)-imine"},
        {"CN=C1SC2=CC=CC=C2N1C", "<i>N</i>,3-dimethyl-1,3-benzothiazol-2(3<i>H</i>)-imine"},
        {"N=C1NC2=CC=CC=C2N1", "1,3-dihydro-2<i>H</i>-benzimidazol-2-imine"},
        // Beside a senior group the imine is an imino prefix.
        {"CC(=O)CC=N", "4-iminobutan-2-one"},
        {"CC(=N)CC(=O)O", "3-iminobutanoic acid"},
        {"CC(N)C=NC", "1-(methylimino)propan-2-amine"},
        // Beside a ring ketone a ring imine is an imino prefix on a hydro position, and the
        // ketone takes added hydrogen.
        {"N=c1[nH]ccc(=O)[nH]1", "2-imino-2,3-dihydropyrimidin-4(1<i>H</i>)-one"},
    };
    Expect(cases);
    ExpectReadBack({"CC(=Nc1ccccc1)C(C)=Nc1ccccc1", "CC(=NC)CC(C)=NCC"});
    ExpectReadBack({"N=c1[nH]ccc(=O)[nH]1", "N=C1NC2=CC=CC=C2S1", "CN=C1SC2=CC=CC=C2N1C", "N=C1NC2=CC=CC=C2N1"});
    // On a fused carbocycle with its added hydrogen; an imidoyl chloride is refused.
    EXPECT_EQ(Name("N=C1C=Cc2ccccc2C1"), "naphthalen-2(1<i>H</i>)-imine");
    EXPECT_EQ(Name("CC(Cl)=N").rfind("%Failure%", 0), 0u);
}

TEST_F(SNNitrogenGroupsTest, OximesTakeTheirCarbonylCompoundsName)
{
    const Case cases[] = {
        {"CC(C)=NO", "propan-2-one oxime"},
        {"ON=C1CCCCC1", "cyclohexanone oxime"},
        {"O/N=C/c1ccc(O)cc1", "(<i>E</i>)-4-hydroxybenzaldehyde oxime"},
        {"O/N=C/c1ccc(Cl)cc1", "(<i>E</i>)-4-chlorobenzaldehyde oxime"},
        {"COc1ccc(/C=N/O)cc1", "(<i>E</i>)-4-methoxybenzaldehyde oxime"},
        {"O=[N+]([O-])c1cccc(/C=N/O)c1", "(<i>E</i>)-3-nitrobenzaldehyde oxime"},
        {"O/N=C/c1ccc2c(c1)OCO2", "(<i>E</i>)-2<i>H</i>-benzo[<i>d</i>][1,3]dioxole-5-carbaldehyde oxime"},
        {"C/C=N\\O", "(<i>Z</i>)-acetaldehyde oxime"},
        {"CC/C(C)=N/O", "(<i>E</i>)-butan-2-one oxime"},
        // Two oximes: a multiplier, and the descriptors with the carbonyl locants.
        {"CC(=NO)C(C)=NO", "butane-2,3-dione dioxime"},
        {"CC(=N\\O)/C(C)=N/O", "(2<i>E</i>,3<i>E</i>)-butane-2,3-dione dioxime"},
        // Retained ketone names of this kind give way to the systematic parent.
        {"CC(=NO)c1ccccc1", "1-phenylethan-1-one oxime"},
        {"ON=C(c1ccccc1)c1ccccc1", "diphenylmethanone oxime"},
        // Not every carbonyl an oxime: the locants of those that are.
        {"CC(=NO)CC(C)=O", "pentane-2,4-dione 2-oxime"},
        {"CC(=NO)CC(C)=NO", "pentane-2,4-dione dioxime"},
        // Beside a senior group the oxime is a hydroxyimino prefix.
        {"OC(=O)CC=NO", "3-(hydroxyimino)propanoic acid"},
        {"OC(=O)/C(C)=N/O", "(<i>E</i>)-2-(hydroxyimino)propanoic acid"},
        {"O=CCC(C)=NO", "3-(hydroxyimino)butanal"},
        {"CC(=NO)C(=O)OCC", "ethyl 2-(hydroxyimino)propanoate"},
        {"N#CC(/C(Cc1ccccc1)=N\\O)c1ccccc1", "(<i>Z</i>)-3-(hydroxyimino)-2,4-diphenylbutanenitrile"},
    };
    Expect(cases);
}

TEST_F(SNNitrogenGroupsTest, OximesBesideOtherGroupsAreRefused)
{
    // Oximes with unlike O-substituents.
    const std::string name = Name("CC(=NOCC)C(C)=NOC");
    EXPECT_EQ(name.rfind("%Failure%", 0), 0u) << name;
}

TEST_F(SNNitrogenGroupsTest, AmidoximesAndAldoximesBesideOtherStereoElements)
{
    // The amide copy of an amidine has no C=N, nor does the carbonyl copy of an oxime: the
    // prefixes cite their own descriptors, and the C=N's letter needs no locant in front, after
    // the parent's centres.
    const Case cases[] = {
        {"N/C(=N/O)c1ccc(/C=C/C)cc1",
         "(<i>E</i>)-<i>N</i>'-hydroxy-4-((<i>E</i>)-prop-1-en-1-yl)benzene-1-carboximidamide"},
        {"NC(=NO)c1ccc(/C=C/C)cc1", "<i>N</i>'-hydroxy-4-((<i>E</i>)-prop-1-en-1-yl)benzene-1-carboximidamide"},
        {"CC(C)/N=C(/N)c1ccc(/C=C/C)cc1",
         "(<i>E</i>)-4-((<i>E</i>)-prop-1-en-1-yl)-<i>N</i>'-(propan-2-yl)benzene-1-carboximidamide"},
        {"CC[C@@H](C)C/C(N)=N/O", "(<i>R</i>,<i>Z</i>)-<i>N</i>'-hydroxy-3-methylpentanimidamide"},
        {"C[C@@H](O)[C@@H](C)C/C(N)=N/O",
         "(3<i>S</i>,4<i>R</i>,<i>Z</i>)-<i>N</i>',4-dihydroxy-3-methylpentanimidamide"},
        // Beside another double bond that could take a letter, a chain's C=N at its carbon's 1.
        {"N/C(=N/O)CCC=CC", "(1<i>E</i>)-<i>N</i>'-hydroxyhex-4-enimidamide"},
        {"N/C(=N/O)C/C=C/C=C/C", "(1<i>E</i>,3<i>E</i>,5<i>E</i>)-<i>N</i>'-hydroxyhepta-3,5-dienimidamide"},
        {"C/C=C/c1ccc(/C=N/O)cc1", "(<i>E</i>)-4-((<i>E</i>)-prop-1-en-1-yl)benzaldehyde oxime"},
        {"O/N=C/c1ccc(/C=C/c2ccccc2)cc1", "(<i>E</i>)-4-((<i>E</i>)-2-phenylethenyl)benzaldehyde oxime"},
    };
    Expect(cases);
    ExpectReadBack({"N/C(=N/O)c1ccc(/C=C/C)cc1", "NC(=NO)c1ccc(/C=C/C)cc1", "C[C@@H](O)[C@@H](C)C/C(N)=N/O",
                    "N/C(=N/O)CCC=CC", "N/C(=N/O)C/C=C/C=C/C", "C/C=C/c1ccc(/C=N/O)cc1"});
    // A double bond drawn without its configuration beside them: the C=N's letter would need a
    // locant that a carbaldehyde's or a ring carboximidamide's carbon does not have. A chain's
    // double bond that the copy cites bare would need one too.
    for (const char* smiles : {"N/C(=N/O)c1ccc(C=CC)cc1", "CC=Cc1ccc(/C=N/O)cc1", "N/C(=N/O)CC/C=C/C"}) {
        const std::string name = Name(smiles);
        EXPECT_EQ(name.rfind("%Failure%", 0), 0u) << smiles << " " << name;
    }
}

TEST_F(SNNitrogenGroupsTest, CarbamatesAreEstersOfCarbamicAcid)
{
    // The ester's group, then the nitrogen's groups joined to "carbamate" as in the carbamoyl word.
    const Case cases[] = {
        {"CCCCOC(N)=O", "butyl carbamate"},
        {"C=CCNC(=O)OCC", "ethyl (prop-2-en-1-yl)carbamate"},
        {"O=C(Nc1ccccc1)OCCCl", "2-chloroethyl phenylcarbamate"},
        {"Cc1ccccc1NC(=O)OCCCl", "2-chloroethyl (<i>o</i>-tolyl)carbamate"},
        {"CNC(=O)Oc1cccc2ccccc12", "naphthalen-1-yl methylcarbamate"},
        {"CCC(CC)(c1ccccc1)C(OC(N)=O)c1ccccc1", "2-ethyl-1,2-diphenylbutyl carbamate"},
        {"CN(C)C(=O)OC", "methyl dimethylcarbamate"},
        // Groups the carbamate outranks are prefixes of the ester group's own name.
        {"CC(OC(=O)Nc1ccccc1)C#N", "1-cyanoethyl phenylcarbamate"},
        {"CC(CN(C)C)OC(=O)Nc1ccccc1", "1-(dimethylamino)propan-2-yl phenylcarbamate"},
        {"NC(=O)OCCO", "2-hydroxyethyl carbamate"},
        // On the nitrogen of a bare ring: the ester of that ring's carboxylic acid.
        {"O=C(OCC)N1CCCC1", "ethyl pyrrolidine-1-carboxylate"},
        {"COC(=O)N1CCOCC1", "methyl morpholine-4-carboxylate"},
        {"CC(C)(C)OC(=O)N1CCNCC1", "<i>tert</i>-butyl piperazine-1-carboxylate"},
        // A ketone in the ester group is its oxo prefix; a nitroso or a bare carbamoyl group on
        // the nitrogen stands in the carbamate word (NCI 272, 2841).
        {"CNC(=O)OCC(C)=O", "2-oxopropyl methylcarbamate"},
        {"CCOC(=O)N(C)N=O", "ethyl methyl(nitroso)carbamate"},
        {"CCOC(=O)NC(N)=O", "ethyl carbamoylcarbamate"},
        {"COC(=O)N(N=O)c1ccccc1", "methyl nitroso(phenyl)carbamate"},
        // An amide in the ester group, and a heteroaryl ester group; the S-esters of the thio
        // analogues the same way (NCI 764, 3992).
        {"NC(=O)CCOC(=O)Nc1ccccc1", "3-amino-3-oxopropyl phenylcarbamate"},
        {"CNC(=O)Oc1nc2ccccc2s1", "1,3-benzothiazol-2-yl methylcarbamate"},
        {"CCN(CC)C(=S)SCCC(N)=O", "3-amino-3-oxopropyl diethylcarbamodithioate"},
        {"CCN(CC)C(=S)SC1=NC2=CC=CC=C2S1", "1,3-benzothiazol-2-yl diethylcarbamodithioate"},
    };
    Expect(cases);
    ExpectReadBack({"CNC(=O)OCC(C)=O", "CCOC(=O)N(C)N=O", "CCOC(=O)NC(N)=O", "COC(=O)N(N=O)c1ccccc1",
                    "NC(=O)CCOC(=O)Nc1ccccc1", "CCN(CC)C(=S)SCCC(N)=O", "CCN(CC)C(=S)SC1=NC2=CC=CC=C2S1"});
    // An acyl group on the nitrogen is the carbamate's prefix: the ester outranks the amide.
    EXPECT_EQ(Name("CCOC(=O)NC(=O)C"), "ethyl acetylcarbamate");
    // A ring with groups of its own is named from its amine copy.
    EXPECT_EQ(Name("CCOC(=O)N1CCC(C)CC1"), "ethyl 4-methylpiperidine-1-carboxylate");
}

TEST_F(SNNitrogenGroupsTest, AcylaminoGroupsBesideAnAcidAreAmidoPrefixes)
{
    const Case cases[] = {
        {"CC(=O)NCC(=O)O", "<i>N</i>-acetylglycine"},
        {"O=CNCC(=O)O", "<i>N</i>-formylglycine"},
        {"OC(=O)c1ccc(NC(=O)C)cc1", "4-acetamidobenzoic acid"},
        {"CC(=O)NCCC(=O)OC", "methyl 3-acetamidopropanoate"},
        {"CCOC(=O)C(NC(=O)c1ccccc1)C(=O)OCC", "diethyl 2-benzamidopropanedioate"},
        {"O=C(NCC(=O)O)C1CCCCC1", "<i>N</i>-(cyclohexanecarbonyl)glycine"},
        {"O=C(NCC(=O)O)c1cccnc1", "<i>N</i>-(pyridine-3-carbonyl)glycine"},
        // An amino acid keeps its retained name, its configuration stated by L or D.
        {"CC(=O)N[C@@H](C)C(=O)O", "<i>N</i>-acetyl-<i>L</i>-alanine"},
        {"CC(=O)N[C@H](C)C(=O)O", "<i>N</i>-acetyl-<i>D</i>-alanine"},
        // Beside a free acid the prefix is alphabetized with the others.
        {"OC(=O)c1ccc(NC(=O)C)cc1Cl", "4-acetamido-2-chlorobenzoic acid"},
        {"OC(=O)c1ccc(NC(=O)C2CCCCC2)cc1Cl", "2-chloro-4-(cyclohexanecarboxamido)benzoic acid"},
        {"CC(=O)N[C@@H](CO)C(=O)O", "<i>N</i>-acetyl-<i>L</i>-serine"},
        {"CC(=O)N[C@@H]([C@H](C)CC)C(=O)O", "<i>N</i>-acetyl-<i>L</i>-alloisoleucine"},
        {"OC(=O)c1ccccc1NC(=O)c1ccccc1", "2-benzamidobenzoic acid"},
        // The acid's own carbonyl beside the nitrogen: an oxo and amino prefix on the chain.
        {"OC(=O)C(=O)NC", "2-(methylamino)-2-oxoethanoic acid"},
        // A second group on the nitrogen: the acyl word on a substituted amino prefix.
        {"OC(=O)CN(C)C(C)=O", "<i>N</i>-acetyl-<i>N</i>-methylglycine"},
        // An acylated peptide: the acyl group on the first residue's nitrogen.
        {"OC(=O)CNC(=O)CNC(=O)C", "<i>N</i>-acetylglycylglycine"},
    };
    Expect(cases);
    // An ester with a prefix beside the amido word: the ester's road cites both in their order.
    EXPECT_EQ(Name("CCOC(=O)C(NC(=O)c1ccccc1)C(Cl)C(=O)OCC"), "diethyl 2-benzamido-3-chlorobutanedioate");
    // An acid in the acyl group beside the senior acid: of the two alike parents, the one whose
    // prefix comes first ("carboxybenzoyl" before "carboxyphenylcarbamoyl").
    const Case acidInAcyl[] = {
        {"OC(=O)c1ccc(NC(=O)c2ccc(C(=O)O)cc2)cc1", "4-((4-carboxybenzoyl)amino)benzoic acid"},
    };
    ExpectNamesReadBack(acidInAcyl);
}

TEST_F(SNNitrogenGroupsTest, NamesReadBackToTheirStructures)
{
    ExpectReadBack({"CCN(CC)N=O", "CN(N=O)c1ccccc1", "O=NN1CCCCC1", "O=NN1CCOCC1", "Nc1nc(N)c(N=O)c(OCC2CCCCC2)n1",
                    "O=Nc1ccccc1", "CN(C)[N+]([O-])=O",
                    "CN(C1=C(C=C(C=C1[N+]([O-])=O)[N+]([O-])=O)[N+]([O-])=O)[N+]([O-])=O"});
}

}  // namespace
