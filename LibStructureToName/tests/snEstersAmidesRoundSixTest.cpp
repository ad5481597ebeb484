// Acid derivatives of unusual kinds: acyl azides (pseudohalides named like acid halides) and
// the esters of carbonazidic acid and of N-hydroxy rings whose nitrogen sits beside another, and
// halogenated acyloxy prefixes of a senior ester; carbamates of ring sulfones and of rings with
// oxo groups; carbonates of oximes and N-hydroxy rings; two acid halides on unlike acids; esters of N-substituted
// hydroxylamines.

#include "snTestKit.h"

#include <string>

namespace {

using Case = snkit::NameCase;

class SNEstersAmidesRoundSixTest : public snkit::AssembledNames { };

const char* const kAcidDerivativeRefusal =
    "This structure cannot be named yet: an ester, anhydride, amide or acid halide in this arrangement";

TEST_F(SNEstersAmidesRoundSixTest, AcylAzidesAreNamedLikeAcidHalides)
{
    const Case cases[] = {
        {"CCc1ccccc1C(=O)N=[N+]=[N-]", "2-ethylbenzoyl azide"},
        {"[N-]=[N+]=NC(=O)c1cc(Br)cc([N+](=O)[O-])c1", "3-bromo-5-nitrobenzoyl azide"},
        {"O=C(N=[N+]=[N-])C1CCCCC1", "cyclohexanecarbonyl azide"},
        // Two azides on one diacid, counted like halides.
        {"[N-]=[N+]=NC(=O)CC(=O)N=[N+]=[N-]", "propanedioyl diazide"},
    };
    ExpectNamesReadBack(cases);
    // The azide drawn with its charges the other way round (it reads back in the form above).
    EXPECT_EQ(Name("CC(=O)[N-][N+]#N"), "acetyl azide");
    // Beside a free acid or a senior ester the azide would be a prefix, which is not written yet.
    EXPECT_EQ(Name("OC(=O)CC(=O)N=[N+]=[N-]"),
              snkit::Failure("This structure cannot be named yet: an ester, salt, amide or acid halide that the senior "
                             "acid or ester beside it cannot cite as a prefix"));
    EXPECT_EQ(Name("CCOC(=O)CC(=O)N=[N+]=[N-]"),
              snkit::Failure("This structure cannot be named yet: derivatives of unlike kinds (esters, salts, "
                             "anhydrides, acid halides) of which none names the molecule"));
}

TEST_F(SNEstersAmidesRoundSixTest, AzidoformatesAreCarbonazidates)
{
    const Case cases[] = {
        {"CCOC(=O)N=[N+]=[N-]", "ethyl carbonazidate"},
        {"CC(C)(C)OC(=O)N=[N+]=[N-]", "<i>tert</i>-butyl carbonazidate"},
        {"CC(C)=CCCC(C)=CCOC(=O)N=[N+]=[N-]", "3,7-dimethylocta-2,6-dien-1-yl carbonazidate"},
        {"CC(C)=CCC/C(C)=C/COC(=O)N=[N+]=[N-]", "(<i>E</i>)-3,7-dimethylocta-2,6-dien-1-yl carbonazidate"},
        // The acid words name the azido group as the acid's pseudohalide, the ester's group as any
        // other: its descriptor at its word, an amide in it a prefix.
        {"CC[C@@H](C)OC(=O)N=[N+]=[N-]", "(<i>R</i>)-<i>sec</i>-butyl carbonazidate"},
        {"CC(=O)NCCOC(=O)N=[N+]=[N-]", "2-acetamidoethyl carbonazidate"},
        {"[N-]=[N+]=NC(=O)OCC1c2ccccc2-c2ccccc21", "(9<i>H</i>-fluoren-9-yl)methyl carbonazidate"},
    };
    ExpectNamesReadBack(cases);
    // The halide road beside it keeps its linking vowel.
    EXPECT_EQ(Name("CCOC(=O)Cl"), "ethyl carbonochloridate");
    // An azido group elsewhere in the ester's group is not covered yet.
    EXPECT_EQ(Name("[N-]=[N+]=NCCOC(=O)N=[N+]=[N-]"), snkit::Failure(kAcidDerivativeRefusal));
}

TEST_F(SNEstersAmidesRoundSixTest, EstersOfNHydroxyAzoleRingsBesideAnotherRingNitrogen)
{
    const Case cases[] = {
        {"CC(=O)On1nnc2ccccc21", "1<i>H</i>-benzo[<i>d</i>][1,2,3]triazol-1-yl acetate"},
        {"CC(=O)On1nnc(-c2cnc(Br)s2)n1", "5-(2-bromothiazol-5-yl)-2<i>H</i>-tetrazol-2-yl acetate"},
        {"O=C(On1nnc2cccnc21)c1ccccc1", "3<i>H</i>-[1,2,3]triazolo[4,5-<i>b</i>]pyridin-3-yl benzoate"},
        {"CC(=O)On1nccc1", "1<i>H</i>-pyrazol-1-yl acetate"},
        {"CC(=O)ON1N=CCC1", "4,5-dihydro-1<i>H</i>-pyrazol-1-yl acetate"},
        // Between two ring carbons, as before.
        {"CC(=O)ON1C(=O)CCC1=O", "2,5-dioxopyrrolidin-1-yl acetate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNEstersAmidesRoundSixTest, HalogenatedAcyloxyPrefixOfASeniorEster)
{
    const Case cases[] = {
        // A ring acid is senior to the open-chain acyl group whatever its halogens.
        {"COC(=O)c1cc(COC(=O)CCl)oc1CBr",
         "methyl 2-(bromomethyl)-5-(((2-chloroethanoyl)oxy)methyl)furan-3-carboxylate"},
        {"COC(=O)c1ccc(OC(=O)C(F)(F)F)cc1", "methyl 4-((trifluoroethanoyl)oxy)benzoate"},
        // So is the longer chain.
        {"CCCCCCCCOC(=O)CCCCOC(=O)C(Cl)Cl", "octyl 5-((2,2-dichloroethanoyl)oxy)pentanoate"},
    };
    ExpectNamesReadBack(cases);
    // Chains of one length: the full assembly's parent seniority chooses (the prefix first in
    // alphanumerical order, "chloro").
    const Case tied[] = {{"CCOC(=O)COC(=O)CCl", "2-ethoxy-2-oxoethyl 2-chloroethanoate"}};
    ExpectNamesReadBack(tied);
}

TEST_F(SNEstersAmidesRoundSixTest, CarbamateOfARingSulfoneOrSulfoxide)
{
    const std::string lambda = "<font face=\"Symbol\">l</font>";
    EXPECT_EQ(Name("FC(F)(F)c1cc(ccc1)C(=O)NC(=O)OC2CS(=O)(=O)CC2"),
              "1,1-dioxo-1" + lambda + "<sup>6</sup>-thiolan-3-yl (3-(trifluoromethyl)benzoyl)carbamate");
    EXPECT_EQ(Name("CNC(=O)OC1CCS(=O)C1"), "1-oxo-1" + lambda + "<sup>4</sup>-thiolan-3-yl methylcarbamate");
    EXPECT_EQ(Name("O=C(Nc1ccccc1)OCC1CCCS(=O)(=O)C1"),
              "(1,1-dioxo-1" + lambda + "<sup>6</sup>-thian-3-yl)methyl phenylcarbamate");
}

TEST_F(SNEstersAmidesRoundSixTest, CarbamateWhoseEsterGroupHoldsARingOxoGroup)
{
    const Case cases[] = {
        // Lactone, lactam and cyclic carbamate carbons are oxo prefixes of the ring's group.
        {"N1(CCOC1=O)CCOC(=O)Nc2cnccc2", "2-(2-oxooxazolidin-3-yl)ethyl (pyridin-3-yl)carbamate"},
        {"CNC(=O)OC1CCOC1=O", "2-oxooxolan-3-yl methylcarbamate"},
        {"CNC(=O)OCC1CCC(=O)N1", "(5-oxopyrrolidin-2-yl)methyl methylcarbamate"},
        {"CNC(=O)Oc1ccc2ccc(=O)oc2c1", "2-oxo-2<i>H</i>-chromen-7-yl methylcarbamate"},
        {"CNC(=O)OC1CCCCC1=O", "2-oxocyclohexyl methylcarbamate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNEstersAmidesRoundSixTest, CarbonatesOfOximesAndNHydroxyRingsCiteTheirNitrogensGroups)
{
    const Case cases[] = {
        {"CCOC(=O)ON=C(C)C", "ethyl (propan-2-ylidene)amino carbonate"},
        {"C=COC(=O)ON=C1CCCCC1", "cyclohexylideneamino ethenyl carbonate"},
        {"Clc1ccc(cc1)C(=NOC(=O)OCC)N", "(amino(4-chlorophenyl)methylene)amino ethyl carbonate"},
        {"CC(C)=NOC(=O)ON=C(C)C", "bis((propan-2-ylidene)amino) carbonate"},
        {"ClC(=O)ON=C(C)C", "(propan-2-ylidene)amino carbonochloridate"},
        // So does an N-hydroxy ring's nitrogen, its ring's group.
        {"O=C(ON1C(=O)CCC1=O)OCc1ccccc1", "benzyl 2,5-dioxopyrrolidin-1-yl carbonate"},
        {"O=C(ON1C(=O)CCC1=O)ON1C(=O)CCC1=O", "bis(2,5-dioxopyrrolidin-1-yl) carbonate"},
        {"ClC(=O)ON1C(=O)CCC1=O", "2,5-dioxopyrrolidin-1-yl carbonochloridate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNEstersAmidesRoundSixTest, TwoAcidHalidesOnUnlikeAcidsCiteTheJuniorAsHaloAndOxoPrefixes)
{
    const Case cases[] = {
        // The ring acid names the diacid; the chain's halide is a halo and an oxo prefix.
        {"O=C(Cl)Cc1cccc(C(=O)Cl)c1", "3-(2-chloro-2-oxoethyl)benzoyl chloride"},
        {"O=C(Br)Cc1cccc(C(=O)Cl)c1", "3-(2-bromo-2-oxoethyl)benzoyl chloride"},
        {"O=C(Cl)Cc1ccc(C(=O)Cl)s1", "5-(2-chloro-2-oxoethyl)thiophene-2-carbonyl chloride"},
        {"O=C(Cl)CC1CCC(C(=O)Cl)CC1", "4-(2-chloro-2-oxoethyl)cyclohexane-1-carbonyl chloride"},
        // On one chain they are one diacid's, as before.
        {"O=C(Cl)CCCC(=O)Cl", "pentanedioyl dichloride"},
        // Beside another prefix the assembly orders the halo-oxo prefix with it.
        {"O=C(Cl)Cc1cc(C)cc(C(=O)Cl)c1", "3-(2-chloro-2-oxoethyl)-5-methylbenzoyl chloride"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNEstersAmidesRoundSixTest, EstersOfNSubstitutedHydroxylaminesCiteTheirAminoGroups)
{
    const Case cases[] = {
        {"CC(=O)ONc1ccccc1", "phenylamino acetate"},
        {"CC(=O)ON(C)C", "dimethylamino acetate"},
        {"N(OC(=O)c1occc1)c2cnc3c(c2)cccc3", "(quinolin-3-yl)amino furan-2-carboxylate"},
        {"N(OC(=O)CNC(=O)OCc1ccccc1)Cc2ccccc2", "benzylamino 2-(((benzyloxy)carbonyl)amino)ethanoate"},
    };
    ExpectNamesReadBack(cases);
    // An acyl group on that nitrogen makes it an amide's, named from the amide.
    EXPECT_EQ(Name("CC(=O)ON(C)C(C)=O"), "<i>N</i>-(acetyloxy)-<i>N</i>-methylacetamide");
}

}  // namespace
