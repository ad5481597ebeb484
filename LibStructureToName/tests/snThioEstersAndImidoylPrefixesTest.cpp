// Alike thioesters of one acid on one multivalent group, named as its multiplied ester with the
// letters of the sulfur atoms that carry the group; imidic, imidothioic and dithiocarbonic esters
// beside the carboxylic acid that outranks them, cited as its prefixes.

#include "snTestKit.h"

#include <string>

namespace {

using Case = snkit::NameCase;

class SNThioEstersAndImidoylPrefixesTest : public snkit::AssembledNames { };

TEST_F(SNThioEstersAndImidoylPrefixesTest, AlikeThioestersOnOneGroupAreItsMultipliedEster)
{
    // S-esters of a monothio acid cite one primed letter for each sulfur; a dithio acid's esters
    // have no choice of atom and cite none.
    const Case cases[] = {
        {"CC(=O)SCCSC(C)=O", "<i>S</i>,<i>S</i>'-(ethane-1,2-diyl) diethanethioate"},
        {"CC(=O)Sc1ccc(SC(C)=O)c(C)c1", "<i>S</i>,<i>S</i>'-(2-methyl-1,4-phenylene) diethanethioate"},
        {"CC(=S)SCC(C)(C)CSC(C)=S", "2,2-dimethylpropane-1,3-diyl diethanedithioate"},
        {"O=C(SCCCSC(=O)c1ccccc1)c1ccccc1", "<i>S</i>,<i>S</i>'-(propane-1,3-diyl) dibenzenecarbothioate"},
        {"CC(=O)SC1C(SC(C)=O)[C@H]2OC[C@H](O2)C1SC(C)=O",
         "<i>S</i>,<i>S</i>',<i>S</i>''-((1<i>S</i>,5<i>S</i>)-6,8-dioxabicyclo[3.2.1]octane-2,3,4-triyl) "
         "triethanethioate"},
    };
    ExpectNamesReadBack(cases);
    // Beside a carboxylic acid, which outranks them, and as anions they take other names; unlike
    // acids would need a choice of ester: all refused.
    for (const char* smiles : {"CC(=S)SCC(SC(C)=S)C(=O)O", "CC(=O)SCCSC(=O)CC", "CC(=O)[S-].CC(=O)[S-]"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles;
}

TEST_F(SNThioEstersAndImidoylPrefixesTest, ImidicAndDithiocarbonicEstersBesideAnAcidAreItsPrefixes)
{
    const Case cases[] = {
        {"N=C(OCCCCCC(=O)O)c1ccccc1", "6-(imino(phenyl)methoxy)hexanoic acid"},
        {"CN=C(C)OCCC(=O)O", "3-(1-(methylimino)ethoxy)propanoic acid"},
        {"N=C(C)SC(C)C(=O)O", "2-((1-iminoethyl)sulfanyl)propanoic acid"},
        {"CSC(=N)CC(=O)O", "3-imino-3-(methylsulfanyl)propanoic acid"},
        {"N=C(CCCl)SC(CCC(=O)O)C(=O)O", "2-((3-chloro-1-iminopropyl)sulfanyl)pentanedioic acid"},
        {"O=C(O)CCCCCOC(=S)S", "6-(sulfanyl(thioxo)methoxy)hexanoic acid"},
        {"S=C(S)Oc1ccc(C(=O)O)cc1", "4-(sulfanyl(thioxo)methoxy)benzoic acid"},
    };
    ExpectNamesReadBack(cases);
    // On an acyl oxygen the group is a mixed anhydride: no such prefix.
    for (const char* smiles : {"N=C(c1ccccc1)OC(=O)CC(=O)O", "S=C(S)OC(=O)CCC(=O)O"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles;
    // Without the acid an imidic ester outranks an aldehyde: the ester names the molecule.
    EXPECT_EQ(Name("N=C(OCC=O)c1ccccc1"), "2-oxoethyl benzenecarboximidate");
}

TEST_F(SNThioEstersAndImidoylPrefixesTest, DithiocarbamicAcidsTakeJuniorGroupsOnTheirNitrogen)
{
    // Acyl, carbamoyl, oxo and cyano groups rank below the acid: its nitrogen's prefixes.
    const Case cases[] = {
        {"CC(=O)NC(=S)S", "acetylcarbamodithioic acid"},
        {"CCC(C)(Br)C(=O)N(C(=O)C(C)(Br)CC)C(=S)S", "bis(2-bromo-2-methylbutanoyl)carbamodithioic acid"},
        {"N#CCCN(CCC#N)C(=S)S", "bis(2-cyanoethyl)carbamodithioic acid"},
        {"CC(=O)CCN(C)C(S)=S", "methyl(3-oxobutyl)carbamodithioic acid"},
        {"CC(C(N)=O)N(C(=S)S)C(C)C(N)=O", "bis(1-amino-1-oxopropan-2-yl)carbamodithioic acid"},
    };
    ExpectNamesReadBack(cases);
    // S-esters of a ring's carbodithioic acid: the acid's word after the group's, multiplied for
    // alike esters on one group.
    const Case ringEsters[] = {
        {"S=C(SCCSC(=S)N1CCOCC1)N1CCOCC1", "ethane-1,2-diyl bis(morpholine-4-carbodithioate)"},
        {"S=C(Sc1cccc(SC(=S)N2CCOCC2)n1)N1CCOCC1", "pyridine-2,6-diyl bis(morpholine-4-carbodithioate)"},
        {"O=[N+]([O-])c1ccc(SC(=S)N2CCOCC2)c(I)c1", "2-iodo-4-nitrophenyl morpholine-4-carbodithioate"},
    };
    ExpectNamesReadBack(ringEsters);
    // A carboxylic acid outranks it, and its ester is no prefix of this road: both refused.
    for (const char* smiles : {"OC(=O)CCN(CCC(=O)O)C(=S)S", "COC(=O)CCN(C)C(=S)S"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles;
}

TEST_F(SNThioEstersAndImidoylPrefixesTest, ThioamidesOnRingNitrogensBesideKetonesArePrefixes)
{
    // Named as a ketone's thione, the thioacyl group on a ring nitrogen ranks below a ketone: its
    // sulfanylidene or carbothioyl prefix.
    const Case cases[] = {
        {"CC(=O)c1ccc(cc1)C(=S)N1CCCCC1", "1-(4-(piperidine-1-carbothioyl)phenyl)ethan-1-one"},
        {"CC(=O)CC(=S)N1CCOCC1", "4-morpholino-4-thioxobutan-2-one"},
        {"CC1=CC(=O)C(CC(=S)N2CCOCC2)CC1", "3-methyl-6-(2-morpholino-2-thioxoethyl)cyclohex-2-en-1-one"},
        {"O=C1C(O)CCN1CC(=S)N1CCOCC1", "3-hydroxy-1-(2-morpholino-2-thioxoethyl)pyrrolidin-2-one"},
        // Several of them are named as ketones are, multiplied or one the other's prefix.
        {"S=C(Cc1ccc(CC(=S)N2CCOCC2)c2ccccc12)N1CCOCC1", "2,2'-(naphthalene-1,4-diyl)bis(1-morpholinoethane-1-thione)"},
        {"CC1CCCC(CC(=S)N2CCOCC2)(CC(=S)N2CCOCC2)C1",
         "2,2'-(3-methylcyclohexane-1,1-diyl)bis(1-morpholinoethane-1-thione)"},
        {"O=C1C(=O)N(CC(=S)N2CCOCC2)CC1CC(=S)N1CCOCC1", "1,4-bis(2-morpholino-2-thioxoethyl)pyrrolidine-2,3-dione"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
