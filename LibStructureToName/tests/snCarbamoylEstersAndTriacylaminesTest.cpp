// Carbamic acids joined through oxygens to a sulfur or phosphorus acid, named as that acid's
// carbamoyl esters, and to a carboxylic acid, as their anhydride; alike acyl groups on a hydrogen
// or thio acid's oxygens; three acyl groups on one nitrogen, named as the senior acid's amide with the
// other two as N-acyl prefixes.

#include "snTestKit.h"

namespace {

using Case = snkit::NameCase;

class SNCarbamoylEstersAndTriacylaminesTest : public snkit::AssembledNames { };

TEST_F(SNCarbamoylEstersAndTriacylaminesTest, ACarbamoylGroupOnAnInorganicAcidIsItsEsterWord)
{
    const Case cases[] = {
        {"NC(=O)OS(=O)(=O)c1ccc(C)cc1", "carbamoyl 4-methylbenzene-1-sulfonate"},
        // A compound carbamoyl word stands unenclosed before a lone ester word.
        {"CN(C)C(=O)OS(=O)(=O)C", "dimethylcarbamoyl methanesulfonate"},
        // The acid of a hydrazine's carbonyl is refused alone: its methyl ester gives the word.
        {"CC=NNC(=O)OS(=O)(=O)c1ccc(C)cc1", "(2-ethylidenehydrazine-1-carbonyl) 4-methylbenzene-1-sulfonate"},
        {"NNC(=O)OP(N)(=O)c1ccccc1", "hydrazine-1-carbonyl <i>P</i>-phenylphosphonamidate"},
        // Enclosed, so that its locants are not read on an anion's ring.
        {"O=C(NN=Cc1ccccc1O)OS(=O)(=O)c1ccccc1", "(2-(2-hydroxybenzylidene)hydrazine-1-carbonyl) benzenesulfonate"},
        {"O=C(N/N=C/c1ccccc1O)OS(=O)(=O)c1ccccc1",
         "((<i>E</i>)-2-(2-hydroxybenzylidene)hydrazine-1-carbonyl) benzenesulfonate"},
        {"CC=NNC(=O)OP(=O)(N1CCOCC1)N1CCOCC1", "(2-ethylidenehydrazine-1-carbonyl) dimorpholinophosphinate"},
        // Alike carbamoyl groups on one acid are multiplied, the bare one simply.
        {"NC(=O)OP(OC(N)=O)OC(N)=O", "tricarbamoyl phosphite"},
        {"O=C(N1CCOCC1)OP(=O)(c1ccccc1)OC(=O)N1CCOCC1", "bis(morpholine-4-carbonyl) phenylphosphonate"},
        {"NP(=O)(OC(=O)NN=Cc1ccccc1O)OC(=O)NN=Cc1ccccc1O",
         "bis(2-(2-hydroxybenzylidene)hydrazine-1-carbonyl) phosphoramidate"},
        // The hydrazones' descriptors stand in their acyl words.
        {"O=C(N/N=C/c1ccccc1O)O[PH](=O)OC(=O)N/N=C/c1ccccc1O",
         "bis((<i>E</i>)-2-(2-hydroxybenzylidene)hydrazine-1-carbonyl) phosphonate"},
        {"O=C(N/N=C1\\CCCc2ccccc21)OS(=O)OC(=O)N/N=C1\\CCCc2ccccc21",
         "bis((<i>E</i>)-2-(1,2,3,4-tetrahydronaphthalen-1-ylidene)hydrazine-1-carbonyl) sulfite"},
    };
    ExpectNamesReadBack(cases);
    // An ester group of the acid's own gives its copy another name form ("trimethyl phosphate"):
    // left to the roads that refuse it.
    EXPECT_EQ(Name("CN(C)C(=O)OP(=O)(OC)OC"),
              snkit::Failure("This structure cannot be named yet: an ester, anhydride, amide or acid halide in "
                             "this arrangement"));
}

TEST_F(SNCarbamoylEstersAndTriacylaminesTest, HydrogenAndThioAcidsTakeTheirAcylEstersWords)
{
    const Case cases[] = {
        // The acid's hydrogen keeps its word.
        {"NC(=O)OP(=O)(O)O", "carbamoyl dihydrogen phosphate"},
        {"CCC=NNC(=O)OP(=O)(O)O", "(2-propylidenehydrazine-1-carbonyl) dihydrogen phosphate"},
        // Alike acyl groups on a thio acid's oxygens, with their element locants.
        {"CC(C)(C)CC(=O)OP(=S)(S)OC(=O)CC(C)(C)C",
         "<i>O</i>,<i>O</i>-bis(3,3-dimethylbutanoyl) <i>S</i>-hydrogen phosphorodithioate"},
        {"CC(=O)OP(=O)(S)OC(C)=O", "<i>O</i>,<i>O</i>-diacetyl <i>S</i>-hydrogen phosphorothioate"},
        // A lone acyl group with groups the other acyl ester roads leave: its enclosing marks go.
        {"CC(=O)C(CCC#N)(CCC#N)C(=O)OP(N)(=O)c1ccccc1",
         "2,2-bis(2-cyanoethyl)-3-oxobutanoyl <i>P</i>-phenylphosphonamidate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNCarbamoylEstersAndTriacylaminesTest, ACarbamicAndACarboxylicAcidMakeAnAnhydrideOfTwoWords)
{
    const Case cases[] = {
        {"NC(=O)OC(C)=O", "acetic carbamic anhydride"},
        {"O=C(OC(=O)c1ccccc1)Nc1ccccc1", "benzoic phenylcarbamic anhydride"},
        {"CC(=O)OC(=O)N1CCOCC1", "acetic morpholine-4-carboxylic anhydride"},
        {"CN(NC(=O)OC=O)c1ccccc1", "formic 2-methyl-2-phenylhydrazine-1-carboxylic anhydride"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNCarbamoylEstersAndTriacylaminesTest, ThreeAcylGroupsOnANitrogenAreAnAmideWithTwoAcylPrefixes)
{
    const Case cases[] = {
        {"CC(=O)N(C(C)=O)C(C)=O", "<i>N</i>,<i>N</i>-diacetylacetamide"},
        {"CCCCCC(=O)N(C(=O)CCCCC)C(=O)CCCCC", "<i>N</i>,<i>N</i>-dihexanoylhexanamide"},
        // A ring's acid before the chains', the longer chain before the shorter.
        {"CC(=O)N(C(C)=O)C(=O)c1ccccc1", "<i>N</i>,<i>N</i>-diacetylbenzamide"},
        {"CC(=O)N(C(=O)CC)C(=O)CCC", "<i>N</i>-acetyl-<i>N</i>-propanoylbutanamide"},
        {"O=CN(C(=O)C(Cl)Cl)C(=O)C(Cl)Cl", "2,2-dichloro-<i>N</i>-(2,2-dichloroethanoyl)-<i>N</i>-formylethanamide"},
        // The amide's own prefixes and the N-prefixes in one alphabetical order.
        {"CCCCCC(=O)C(=O)N(C(=O)C(=O)CCCCC)C(=O)C(=O)CCCCC", "2-oxo-<i>N</i>,<i>N</i>-bis(2-oxoheptanoyl)heptanamide"},
        {"CC(=O)C(C(C)=O)C(=O)N(C(=O)C(C(C)=O)C(C)=O)C(=O)C(C(C)=O)C(C)=O",
         "2-acetyl-<i>N</i>,<i>N</i>-bis(2-acetyl-3-oxobutanoyl)-3-oxobutanamide"},
        {"CCC(=NO)C(=O)N(C=O)C(=O)C(CC)=NO",
         "<i>N</i>-formyl-2-(hydroxyimino)-<i>N</i>-(2-(hydroxyimino)butanoyl)butanamide"},
        // An amino acid's amide word would carry the N-prefixes to its amino nitrogen: the
        // systematic word cites both ("N-formylglycinamide" was read as another compound).
        {"NCC(=O)N(C=O)C(=O)CN", "2-amino-<i>N</i>-(2-aminoethanoyl)-<i>N</i>-formylethanamide"},
        {"C[C@H](N)C(=O)N(C(C)=O)C(C)=O", "(<i>S</i>)-<i>N</i>,<i>N</i>-diacetyl-2-aminopropanamide"},
        // Beside a free acid, which outranks them, the three acyl groups are its prefix.
        {"C=C(CC(=O)N(C=O)C(=O)CN)C(=O)O", "4-((2-aminoethanoyl)(formyl)amino)-2-methylene-4-oxobutanoic acid"},
    };
    ExpectNamesReadBack(cases);
    // An acid group in an acyl group outranks the amide; the amide does not name the molecule.
    EXPECT_EQ(Name("CCOC(=O)CC(=O)N(C(C)=O)C(C)=O"),
              snkit::Failure("This structure cannot be named yet: a nitrogen holding three acyl groups"));
}

}  // namespace
