// Small kinds of structures the namer refused: an ether oxygen on a ring nitrogen, phosphorus
// centres with unlike carbon groups, an oxime beside a senior sulfonamide or acyl hydrazone, and
// alike heterocyclic units on a linking group that holds a benzene ring.

#include "snTestKit.h"

namespace {

using SNSmallKindsRoundFiveTest = snkit::AssembledNames;

TEST_F(SNSmallKindsRoundFiveTest, AnEtherOnARingNitrogenIsTheRingsAlkoxyPrefix)
{
    const snkit::NameCase cases[] = {
        {"N1(C=CC=CC1=O)OCc2ccccc2", "1-(benzyloxy)pyridin-2(1<i>H</i>)-one"},
        {"CON1C(=O)c2ccccc2C1=O", "2-methoxyisoindoline-1,3-dione"},
        {"N2(c1c(cccc1)C(=O)N(C2=O)OCC=C)OCC=C",
         "1,3-bis((prop-2-en-1-yl)oxy)quinazoline-2,4(1<i>H</i>,3<i>H</i>)-dione"},
        {"Clc1ccc(cc1)COn2nnc3c2cccc3", "1-((4-chlorobenzyl)oxy)-1<i>H</i>-benzo[<i>d</i>][1,2,3]triazole"},
        // The hydroxy group keeps its own road.
        {"ON1C(=O)c2ccccc2C1=O", "2-hydroxyisoindoline-1,3-dione"},
    };
    ExpectNamesReadBack(cases);
    // An ether between a ring nitrogen and another heteroatom, or an alkoxy group on an open-chain
    // nitrogen beside a ring, is not this prefix.
    for (const char* smiles : {"CN(OC)c1ccccc1", "C1CCN(CC1)OS(=O)(=O)C"})
        EXPECT_EQ(Name(smiles).find("oxy)piperidine"), std::string::npos) << smiles << " as " << Name(smiles);
}

TEST_F(SNSmallKindsRoundFiveTest, ARingNitrogenOnAnEtherOxygenIsTheRingsYloxyPrefix)
{
    // Beside a senior group the ring is the oxygen's group, as a ring boron's is.
    const snkit::NameCase cases[] = {
        {"OC(=O)CON1C(=O)c2ccccc2C1=O", "2-((1,3-dioxoisoindolin-2-yl)oxy)ethanoic acid"},
        {"OC(=O)c1ccc(ON2CCCCC2)cc1", "4-((piperidin-1-yl)oxy)benzoic acid"},
        {"Clc1ccc(cc1)NC(=O)COn2nnc3c2nccc3",
         "<i>N</i>-(4-chlorophenyl)-2-((3<i>H</i>-[1,2,3]triazolo[4,5-<i>b</i>]pyridin-3-yl)oxy)ethanamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNSmallKindsRoundFiveTest, UnlikeCarbonGroupsOnPhosphorusAreCitedInAlphanumericalOrder)
{
    const snkit::NameCase cases[] = {
        {"CCOP(=O)(C)CN1CCOCC1", "ethyl methyl(morpholinomethyl)phosphinate"},
        {"CCP(=O)(O)C", "ethyl(methyl)phosphinic acid"},
        {"OP(=O)(CN1CCOCC1)CCc1ccccn1", "(morpholinomethyl)(2-(pyridin-2-yl)ethyl)phosphinic acid"},
        {"CCOP(=O)(c1ccccc1)C(O)c1ccc(F)cc1", "ethyl ((4-fluorophenyl)(hydroxy)methyl)(phenyl)phosphinate"},
        {"O=P(C)(c1ccccc1)c1ccccc1", "methyldiphenylphosphane oxide"},
        {"O=P(CC)(C)c1ccccc1", "ethyl(methyl)(phenyl)phosphane oxide"},
        // Alike groups keep one multiplier.
        {"OP(=O)(c1ccccc1)c1ccccc1", "diphenylphosphinic acid"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNSmallKindsRoundFiveTest, APhosphorusCentreBesideOtherCentresCitesItsDescriptorBeforeTheAcidPart)
{
    // The carbon centres are cited in their groups' words; the descriptors agree with the CIP
    // labels of an outside toolkit.
    const snkit::NameCase cases[] = {
        {"CCO[P@](=O)(c1ccccc1)[C@H](O)c1ccc(F)cc1",
         "ethyl (<i>R</i>)-((<i>S</i>)-(4-fluorophenyl)(hydroxy)methyl)(phenyl)phosphinate"},
        {"CCO[P@](=O)(c1ccccc1)[C@@H](O)c1ccc(F)cc1",
         "ethyl (<i>R</i>)-((<i>R</i>)-(4-fluorophenyl)(hydroxy)methyl)(phenyl)phosphinate"},
        {"CN(C)c1ccc([P@](=O)(OC2CCCCC2)[C@@H](O)c2ccccc2F)cc1",
         "cyclohexyl (<i>S</i>)-(4-(dimethylamino)phenyl)((<i>R</i>)-(2-fluorophenyl)(hydroxy)methyl)phosphinate"},
        // The acid's phosphorus has no configuration (its =O and -OH are one by tautomerism).
        {"CCN(C[P@](=O)(O)[C@@H]1CCCC[C@@H]1O)C(C)=O",
         "((acetyl(ethyl)amino)methyl)((1<i>R</i>,2<i>S</i>)-2-hydroxycyclohexyl)phosphinic acid"},
        {"O=[P@](C)(c1ccccc1)[C@H](C)O", "(<i>R</i>)-((<i>R</i>)-1-hydroxyethyl)(methyl)(phenyl)phosphane oxide"},
        // Alone the centre stands after the ester's word, without a locant.
        {"CCO[P@@](C)(=O)CN1CCOCC1", "ethyl (<i>R</i>)-methyl(morpholinomethyl)phosphinate"},
        // A phosphorus drawn without configuration adds nothing.
        {"CO[P](=O)(c1ccccc1)[C@H](C)O", "methyl ((<i>R</i>)-1-hydroxyethyl)(phenyl)phosphinate"},
    };
    ExpectNamesReadBack(cases);
    // A pseudo-asymmetric phosphorus between enantiomorphic groups has an r or s no word cites.
    EXPECT_EQ(Name("CO[P@](=O)([C@H](C)O)[C@@H](C)O"),
              snkit::Failure("This structure cannot be named yet: a phosphorus centre whose descriptor the name "
                             "cannot cite"));
}

TEST_F(SNSmallKindsRoundFiveTest, AnOximeBesideASeniorSulfonamideOrAcylHydrazoneIsAHydroxyiminoPrefix)
{
    const snkit::NameCase cases[] = {
        {"S(=O)(=O)(N(C)c1ccccc1)c2c(cccc2)C=NO",
         "2-((hydroxyimino)methyl)-<i>N</i>-methyl-<i>N</i>-phenylbenzene-1-sulfonamide"},
        {"CC(=NO)c1ccc(cc1)S(N)(=O)=O", "4-(1-(hydroxyimino)ethyl)benzene-1-sulfonamide"},
    };
    ExpectNamesReadBack(cases);
    // Beside an acyl hydrazone the hydrazide's own road outranks the oxime too.
    const snkit::NameCase besideHydrazones[] = {
        {"Fc1c(c(ccc1)F)C(=O)NN=C(C)C(=NO)C(=O)OCC",
         "ethyl 3-(2-(2,6-difluorobenzoyl)hydrazinylidene)-2-(hydroxyimino)butanoate"},
        {"N(N=C(C)C(=NO)C(=O)Nc1ccccc1)C(=O)CC#N",
         "3-(2-(2-cyanoethanoyl)hydrazinylidene)-2-(hydroxyimino)-<i>N</i>-phenylbutanamide"},
    };
    ExpectNamesReadBack(besideHydrazones);
    // Alone the oxime is still named by its carbonyl compound.
    EXPECT_EQ(Name("CC(=NO)c1ccccc1"), "1-phenylethan-1-one oxime");
}

TEST_F(SNSmallKindsRoundFiveTest, AlikeHeterocyclesOnALinkWithABenzeneRingAreMultiplied)
{
    const snkit::NameCase cases[] = {
        {"O=C1CCCN1C(c1ccccc1)N1CCCC1=O", "1,1'-(phenylmethylene)di(pyrrolidin-2-one)"},
        {"c1ccccc1C(N1CCCC1)N1CCCC1", "1,1'-(phenylmethylene)dipyrrolidine"},
        {"c1ccncc1C(c1ccccc1)c1cccnc1", "3,3'-(phenylmethylene)dipyridine"},
        {"Clc1ccc(cc1)C(N1CCOCC1)N1CCOCC1", "4,4'-((4-chlorophenyl)methylene)dimorpholine"},
    };
    ExpectNamesReadBack(cases);
    // Alike carbocycles below the benzene ring, and a lone heterocycle beside alike benzene rings,
    // leave the senior ring the parent.
    EXPECT_EQ(Name("C1CCCCC1C(c1ccccc1)C1CCCCC1"), "(dicyclohexylmethyl)benzene");
    EXPECT_EQ(Name("O=C1CCCN1C(c1ccccc1)c1ccccc1"), "1-benzhydrylpyrrolidin-2-one");
}

}  // namespace
