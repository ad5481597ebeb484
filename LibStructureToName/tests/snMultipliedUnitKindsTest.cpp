// Alike ring units that carry an N-substituted carboxamide or an N'-substituted carbohydrazide on
// their acyl side, on open-chain and ring links: the units' copies are named with their amides
// as the principal groups (not as ketones with amino prefixes), and the hydrazides' N'-groups
// stand in the units' word. Alike ring units on CH ends double-bonded to one ring of the link.
// Links that read alike end for end about a ring system at their middle, that ring system's own
// ends told apart.

#include "snTestKit.h"

namespace {

using SNMultipliedUnitKindsTest = snkit::AssembledNames;

TEST_F(SNMultipliedUnitKindsTest, NSubstitutedRingAmidesAreMultipliedUnits)
{
    const snkit::NameCase cases[] = {
        {"CNC(=O)c1ccc(cc1)Oc1ccc(cc1)C(=O)NC", "4,4'-oxybis(<i>N</i>-methylbenzamide)"},
        {"CNC(=O)c1ccccc1SSc1ccccc1C(=O)NC", "2,2'-disulfanediylbis(<i>N</i>-methylbenzamide)"},
        {"O=C(Nc1ccccc1)c1ccc(cc1)Oc1ccc(cc1)C(=O)Nc1ccccc1", "4,4'-oxybis(<i>N</i>-phenylbenzamide)"},
        {"O=C(NCc1ccccc1)c1ccc(cc1)Oc1ccc(cc1)C(=O)NCc1ccccc1", "4,4'-oxybis(<i>N</i>-benzylbenzamide)"},
        {"O=C(N=Cc1ccccc1)c1ccc(cc1)SSc1ccc(cc1)C(=O)N=Cc1ccccc1",
         "4,4'-disulfanediylbis(<i>N</i>-benzylidenebenzamide)"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNMultipliedUnitKindsTest, NPrimeGroupsOfRingHydrazideUnitsStandInTheUnitsWord)
{
    const snkit::NameCase cases[] = {
        {"O=C(NN=Cc1ccc(Cl)cc1Cl)c1ccccc1SSc1ccccc1C(=O)NN=Cc1ccc(Cl)cc1Cl",
         "2,2'-disulfanediylbis(<i>N</i>'-(2,4-dichlorobenzylidene)benzohydrazide)"},
        {"O=C(N/N=C\\c1ccc(Cl)cc1Cl)c1ccccc1SSc1ccccc1C(=O)N/N=C\\c1ccc(Cl)cc1Cl",
         "2,2'-disulfanediylbis(<i>N</i>'-((<i>Z</i>)-2,4-dichlorobenzylidene)benzohydrazide)"},
        {"CNNC(=O)c1ccccc1SSc1ccccc1C(=O)NNC", "2,2'-disulfanediylbis(<i>N</i>'-methylbenzohydrazide)"},
        {"O=C(NN=Cc1ccccc1)c1ccc(cc1)Cc1ccc(cc1)C(=O)NN=Cc1ccccc1",
         "4,4'-methylenebis(<i>N</i>'-benzylidenebenzohydrazide)"},
        // The copy's only N-prefix of the units, in a retained form of its own.
        {"CC(C)=NNC(=O)c1ccc(Oc2ccc(C(=O)NN=C(C)C)cc2)cc1", "4,4'-oxybis(<i>N</i>'-(propan-2-ylidene)benzohydrazide)"},
        {"CC(C)=NNC(=O)c1ccc(Oc2ccc(C(=O)NN=C(C)C)cn2)nc1",
         "6,6'-oxybis(<i>N</i>'-(propan-2-ylidene)pyridine-3-carbohydrazide)"},
        // The group's word met in the link's word too.
        {"CNNC(=O)c1ccc(Cc2ccc(C(=O)NNC)cc2)cc1", "4,4'-methylenebis(<i>N</i>'-methylbenzohydrazide)"},
        // The plain hydrazides keep the one multiplied word.
        {"O=C(NN)c1ccccc1SSc1ccccc1C(=O)NN", "2,2'-disulfanediyldibenzohydrazide"},
    };
    ExpectNamesReadBack(cases);
    // Units whose C=N descriptors differ are no alike units: no multiplied name is written.
    EXPECT_EQ(Name("O=C(N/N=C/c1ccc(Cl)cc1Cl)c1ccccc1SSc1ccccc1C(=O)N/N=C\\c1ccc(Cl)cc1Cl"),
              snkit::Refused("a thio acid, hydrazide or amidine in this arrangement"));
}

TEST_F(SNMultipliedUnitKindsTest, CHEndsOnARingOfTheLinkAreItsMethanylylideneEnds)
{
    // The ring's group is named with single bonds to the ends, its free valences then ylidenes;
    // the ends' word holds each double bond and cites its descriptor where all are alike.
    const snkit::NameCase cases[] = {
        {"OC(=O)c1ccc(cc1)C=C1CCC(=Cc2ccc(cc2)C(O)=O)C1=O",
         "4,4'-((2-oxocyclopentane-1,3-diylidene)bis(methanylylidene))dibenzoic acid"},
        {"OC(=O)c1ccc(cc1)C=C1CCC(=Cc2ccc(cc2)C(O)=O)CC1",
         "4,4'-(cyclohexane-1,4-diylidenebis(methanylylidene))dibenzoic acid"},
        {"c1cnccc1C=C1CCC(=Cc2ccncc2)C1", "4,4'-(cyclopentane-1,3-diylidenebis(methanylylidene))dipyridine"},
        {"OC(=O)c1ccc(cc1)/C=C1\\CC/C(=C\\c2ccc(cc2)C(O)=O)C1=O",
         "4,4'-((2-oxocyclopentane-1,3-diylidene)bis((<i>E</i>)-methanylylidene))dibenzoic acid"},
        {"O=C1C=CC(C=C2CCC(=CC3=CC(=NNc4ccccc4)C(=O)C=C3)C2=O)=CC1=NNc1ccccc1",
         "4,4'-((2-oxocyclopentane-1,3-diylidene)bis(methanylylidene))bis(6-(2-phenylhydrazinylidene)cyclohexa-2,4-"
         "dien-1-one)"},
    };
    ExpectNamesReadBack(cases);
    // Unlike descriptors on the two ends: the substitutive name cites each.
    EXPECT_EQ(Name("OC(=O)c1ccc(cc1)/C=C1/CC/C(=C\\c2ccc(cc2)C(O)=O)C1=O"),
              "4-((<i>Z</i>)-((<i>E</i>)-3-(4-carboxybenzylidene)-2-oxocyclopentylidene)methyl)benzoic acid");
}

TEST_F(SNMultipliedUnitKindsTest, ALinkAlikeAboutItsMiddleRingSystemMultipliesTheUnits)
{
    const snkit::NameCase cases[] = {
        {"O=C1C=CC(=O)N1Oc1ccc(ON3C(=O)C=CC3=O)cn1",
         "1,1'-(pyridine-2,5-diylbis(oxy))bis(1<i>H</i>-pyrrole-2,5-dione)"},
        {"O=C1C=CC(=O)N1Oc1ccc2cccc(ON3C(=O)C=CC3=O)c2n1",
         "1,1'-(quinoline-2,8-diylbis(oxy))bis(1<i>H</i>-pyrrole-2,5-dione)"},
        // As on the symmetric link.
        {"O=C1C=CC(=O)N1Oc1cccc(ON3C(=O)C=CC3=O)n1",
         "1,1'-(pyridine-2,6-diylbis(oxy))bis(1<i>H</i>-pyrrole-2,5-dione)"},
    };
    ExpectNamesReadBack(cases);
    // So are ring amides, whose molecule's symmetry does not pair them.
    const snkit::NameCase amides[] = {
        {"NC(=O)c1ccc(cc1)-c1[nH]c2ccccc2c1-c1ccc(cc1)C(N)=O", "4,4'-(1<i>H</i>-indole-2,3-diyl)dibenzamide"},
        {"NC(=O)c1ccc(cc1)-c1ccc(cn1)-c1ccc(cc1)C(N)=O", "4,4'-(pyridine-2,5-diyl)dibenzamide"},
        {"NC(=O)c1ccc(Oc2ccc3c(Oc4ccc(C(N)=O)cc4)cccc3n2)cc1", "4,4'-(quinoline-2,5-diylbis(oxy))dibenzamide"},
    };
    ExpectNamesReadBack(amides);
    // Amides linked at their nitrogens keep their own layout; a link bonded through its ring's
    // heteroatom has no multivalent name here.
    const snkit::NameCase amidesKept[] = {
        {"Clc1c(ccc(c1)NC(=O)C2OCCC2)NC(=O)C3OCCC3",
         "<i>N</i>,<i>N</i>'-(2-chloro-1,4-phenylene)di(oxolane-2-carboxamide)"},
        {"NC(=O)c1ccc(Oc2cccc3ccn(Oc4ccc(C(N)=O)cc4)c23)cc1",
         "4-((1-(4-carbamoylphenoxy)-1<i>H</i>-indol-7-yl)oxy)benzamide"},
    };
    Expect(amidesKept);
    // A ring system of the link alike with the units' rings is the parent, as about a symmetric
    // link.
    const snkit::NameCase kept[] = {
        {"c1cc(Oc2ccc(Oc3ccncc3)cn2)ccn1", "2,5-bis((pyridin-4-yl)oxy)pyridine"},
        {"c1cc(Oc2cccc(Oc3ccncc3)n2)ccn1", "2,6-bis((pyridin-4-yl)oxy)pyridine"},
    };
    Expect(kept);
}

}  // namespace
