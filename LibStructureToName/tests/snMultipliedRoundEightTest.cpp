// Multiplied units and the parents beside them, eighth round: azo, hydrazine and azine links
// between units whose rings hold nitrogen or whose units hold the principal groups, siloxane links
// between ring or open-chain units that hold the principal groups; the senior ring among rings
// that all hold nitrogen; a ring between two methylene ends as a compound link; heterocyclic units
// on a benzene ring.

#include "snTestKit.h"

#include <string>

namespace {

using SNMultipliedRoundEightTest = snkit::AssembledNames;

TEST_F(SNMultipliedRoundEightTest, NitrogenLinksBetweenRingsWithNitrogenAreMultiplied)
{
    // A ring nitrogen ties with the link's nitrogens on the senior atom, and rings rank before
    // chains: the rings are the parent, multiplied on the link.
    const snkit::NameCase cases[] = {
        {"c1cnccc1N=Nc1ccncc1", "4,4'-diazenediyldipyridine"},
        {"Clc1ncccc1N=Nc1cccnc1Cl", "3,3'-diazenediylbis(2-chloropyridine)"},
        {"Clc1ncccc1/N=N/c1cccnc1Cl", "(<i>E</i>)-3,3'-diazenediylbis(2-chloropyridine)"},
        {"c1cnccc1NNc1ccncc1", "4,4'-(hydrazine-1,2-diyl)dipyridine"},
    };
    ExpectNamesReadBack(cases);
    // Rings of other heteroatoms, or none, rank after the nitrogen chain, which stays the parent.
    const snkit::NameCase parents[] = {
        {"c1ccsc1N=Nc1cccs1", "bis(thiophen-2-yl)diazene"},
        {"c1ccccc1NNc1ccccc1", "1,2-diphenylhydrazine"},
        {"CN(c1ccccc1)N(C)c1ccccc1", "1,2-dimethyl-1,2-diphenylhydrazine"},
    };
    Expect(parents);
}

TEST_F(SNMultipliedRoundEightTest, AHydrazineLinkBetweenUnitsWithPrincipalGroupsIsHydrazineDiyl)
{
    const snkit::NameCase cases[] = {
        {"OC(=O)c1ccc(cc1)NNc1ccc(cc1)C(=O)O", "4,4'-(hydrazine-1,2-diyl)dibenzoic acid"},
        {"OC(=O)c1ccccc1NNc1ccccc1C(=O)O", "2,2'-(hydrazine-1,2-diyl)dibenzoic acid"},
        {"Oc1ccc(cc1)NNc1ccc(O)cc1", "4,4'-(hydrazine-1,2-diyl)diphenol"},
    };
    ExpectNamesReadBack(cases);
    // One unit's group alone is a substituent of hydrazine's other end, which is no link.
    EXPECT_EQ(Name("c1ccccc1NNc1ccccc1C(=O)O"), "2-(2-phenylhydrazinyl)benzoic acid");
}

TEST_F(SNMultipliedRoundEightTest, AnAzineOnRingCarbonsIsTheHydrazineDiylideneLink)
{
    // Each unit is named with a methylene group where the double bond leaves it, the link
    // numbered after the principal groups; the C=N descriptors are cited at the link's nitrogens.
    const snkit::NameCase cases[] = {
        {"CC1(C)CC(=NN=C2CC(C)(C)NC(C)(C)C2)CC(C)(C)N1",
         "4,4'-(hydrazine-1,2-diylidene)bis(2,2,6,6-tetramethylpiperidine)"},
        {"CN1C(=NN=C2Oc3ccccc3N2C)Oc2ccccc21",
         "2,2'-(hydrazine-1,2-diylidene)bis(3-methyl-2,3-dihydro-1,3-benzoxazole)"},
        {"Cn1/c(=N\\N=c2\\oc3ccccc3n2C)oc2ccccc21",
         "2,2'-((1<i>E</i>,2<i>E</i>)-hydrazine-1,2-diylidene)bis(3-methyl-2,3-dihydro-1,3-benzoxazole)"},
        {"O=C1CCCCC1=NN=C1CCCCC1=O", "2,2'-(hydrazine-1,2-diylidene)di(cyclohexan-1-one)"},
        {"O=C1CCCC/C1=N/N=C1/CCCCC1=O", "2,2'-((1<i>Z</i>,2<i>Z</i>)-hydrazine-1,2-diylidene)di(cyclohexan-1-one)"},
        {"O=C1CCCC/C1=N/N=C1\\CCCCC1=O", "2,2'-((1<i>Z</i>,2<i>E</i>)-hydrazine-1,2-diylidene)di(cyclohexan-1-one)"},
        {"OC(=O)C1CCC(CC1)=NN=C1CCC(CC1)C(O)=O", "4,4'-(hydrazine-1,2-diylidene)di(cyclohexane-1-carboxylic acid)"},
    };
    ExpectNamesReadBack(cases);
    // Carbocycles without principal groups leave hydrazine the parent; a C=N left open beside a
    // drawn one, and other stereo elements, keep the substitutive name.
    const snkit::NameCase parents[] = {
        {"C1CCCCC1=NN=C1CCCCC1", "1,2-dicyclohexylidenehydrazine"},
        {"O=C1CCCC/C1=N/N=C1CCCCC1=O", "(2<i>Z</i>)-2-(2-(2-oxocyclohexylidene)hydrazinylidene)cyclohexan-1-one"},
    };
    Expect(parents);
}

TEST_F(SNMultipliedRoundEightTest, ASiloxaneBetweenUnitsWithPrincipalGroupsIsTheirLink)
{
    // The units' principal groups make them the parent; the siloxane, its silicons' groups its
    // prefixes, is the linking group of ring units and of open-chain units alike.
    const snkit::NameCase cases[] = {
        {"C[Si](O[Si](C)(c1ccc(O)cc1)c1ccc(O)cc1)(c1ccc(O)cc1)c1ccc(O)cc1",
         "4,4',4'',4'''-(1,3-dimethyldisiloxane-1,1,3,3-tetrayl)tetraphenol"},
        {"C[Si](C)(c1ccc(C(O)=O)cc1)O[Si](C)(C)c1ccc(C(O)=O)cc1",
         "4,4'-(1,1,3,3-tetramethyldisiloxane-1,3-diyl)dibenzoic acid"},
        {"C[Si](C)(CCC(O)=O)O[Si](C)(C)CCC(O)=O", "3,3'-(1,1,3,3-tetramethyldisiloxane-1,3-diyl)dipropanoic acid"},
        {"OC(=O)CC[Si](C)(C)O[Si](C)(C)O[Si](C)(C)CCC(O)=O",
         "3,3'-(1,1,3,3,5,5-hexamethyltrisiloxane-1,5-diyl)dipropanoic acid"},
        {"NCCC[Si](C)(C)O[Si](C)(C)CCCN", "3,3'-(1,1,3,3-tetramethyldisiloxane-1,3-diyl)di(propan-1-amine)"},
        {"C[Si](C)(CC(N)CO)O[Si](C)(C)CC(N)CO", "3,3'-(1,1,3,3-tetramethyldisiloxane-1,3-diyl)bis(2-aminopropan-1-ol)"},
        {"COC(=O)CCC[Si](C)(C)O[Si](C)(C)CCCC(=O)OC",
         "dimethyl 4,4'-(1,1,3,3-tetramethyldisiloxane-1,3-diyl)dibutanoate"},
    };
    ExpectNamesReadBack(cases);
    // Without principal groups the siloxane is the parent; one unit is a substituent of it, and
    // units that differ are no multiplied parent.
    const snkit::NameCase parents[] = {
        {"C[Si](C)(c1ccccc1)O[Si](C)(C)c1ccccc1", "1,1,3,3-tetramethyl-1,3-diphenyldisiloxane"},
        {"C[Si](C)(CCCl)O[Si](C)(C)CCCl", "1,3-bis(2-chloroethyl)-1,1,3,3-tetramethyldisiloxane"},
        {"C[Si](C)(C)O[Si](C)(C)CCC(O)=O", "3-(1,1,3,3,3-pentamethyldisiloxanyl)propanoic acid"},
    };
    Expect(parents);
    EXPECT_EQ(Name("OC(=O)CC(C)[Si](C)(C)O[Si](C)(C)CCC(O)=O"),
              snkit::Failure("This structure cannot be named yet: a substituent of this kind"));
}

TEST_F(SNMultipliedRoundEightTest, AmongNitrogenousRingsTheFirstSeniorElementDecidesNothing)
{
    // Where every candidate ring holds nitrogen, an oxygen or sulfur in one of them does not make
    // it senior: more rings, then more ring atoms, then more heteroatoms decide.
    const snkit::NameCase cases[] = {
        {"c1ccnc(c1)-c1ncco1", "2-(oxazol-2-yl)pyridine"},
        {"C1COCCN1c1nc2ccccc2s1", "2-morpholino-1,3-benzothiazole"},
        {"FC(F)(F)c1sc(nn1)Nc2cnccc2", "<i>N</i>-(5-(trifluoromethyl)-1,3,4-thiadiazol-2-yl)pyridin-3-amine"},
        {"N1(CCOCC1)c2nc(nc(n2)N3CCC(CC3)C)N4CCOCC4", "2-(4-methylpiperidin-1-yl)-4,6-dimorpholino-1,3,5-triazine"},
    };
    ExpectNamesReadBack(cases);
    // The heteroatom count still ranks rings of one size, and without nitrogen oxygen outranks
    // sulfur.
    const snkit::NameCase kept[] = {
        {"C1COCCN1c1ccncc1", "4-(pyridin-4-yl)morpholine"},
        {"c1ccoc1-c1cccs1", "2-(thiophen-2-yl)furan"},
    };
    Expect(kept);
}

TEST_F(SNMultipliedRoundEightTest, ARingBetweenMethyleneEndsIsACompoundLink)
{
    // A ring is no chain for the methylene ends to lengthen: the ring's group, enclosed as the
    // polyol groups of esters write it, then "bis(methylene)".
    const snkit::NameCase cases[] = {
        {"c1cc(ccc1COC(=O)Nc2ccccc2)COC(=O)Nc3ccccc3", "(1,4-phenylene)bis(methylene) bis(phenylcarbamate)"},
        {"c1cc(ccc1CNC(=O)OC)CNC(=O)OC", "dimethyl <i>N</i>,<i>N</i>'-((1,4-phenylene)bis(methylene))dicarbamate"},
        {"C1CCC(CC1CNC(=O)OC)CNC(=O)OC",
         "dimethyl <i>N</i>,<i>N</i>'-((cyclohexane-1,3-diyl)bis(methylene))dicarbamate"},
    };
    ExpectNamesReadBack(cases);
    // A substituted ring is named from its polyol, as the esters' own groups are, which stay as
    // they were.
    const snkit::NameCase substituted[] = {
        {"Fc1c(cccc1COC(=O)Nc2ccccc2)COC(=O)Nc3ccccc3", "(2-fluoro-1,3-phenylene)bis(methylene) bis(phenylcarbamate)"},
    };
    ExpectNamesReadBack(substituted);
    EXPECT_EQ(Name("c1cc(ccc1COC(=O)C)COC(=O)C"), "(1,4-phenylene)bis(methylene) diacetate");
    EXPECT_EQ(Name("Fc1c(cccc1COC(=O)C)COC(=O)C"), "(2-fluoro-1,3-phenylene)bis(methylene) diacetate");
}

TEST_F(SNMultipliedRoundEightTest, HeterocyclicUnitsOnACarbocycleAreTheParent)
{
    // A heterocycle ranks before a carbocycle: alike heterocycles bonded to a benzene ring are the
    // multiplied parent, the ring their link, with no principal group on them.
    const snkit::NameCase cases[] = {
        {"c1cc(ccc1c1ccncc1)c1ccncc1", "4,4'-(1,4-phenylene)dipyridine"},
        {"Cc1ccc(nc1)-c1ccc(cc1)-c1ccc(C)cn1", "2,2'-(1,4-phenylene)bis(5-methylpyridine)"},
        {"Clc1ccc(cc1-c1ccncc1)-c1ccncc1", "4,4'-(4-chloro-1,3-phenylene)dipyridine"},
    };
    ExpectNamesReadBack(cases);
    // So on a bare carbocycle through alike methylene, ether or sulfide ends.
    const snkit::NameCase ends[] = {
        {"c1cc(ccc1Cc1ccncc1)Cc1ccncc1", "4,4'-((1,4-phenylene)bis(methylene))dipyridine"},
        {"c1cc(ccc1Oc1ccncc1)Oc1ccncc1", "4,4'-(1,4-phenylenebis(oxy))dipyridine"},
        {"c1cc(ccc1Sc1ccncc1)Sc1ccncc1", "4,4'-(1,4-phenylenebis(sulfanediyl))dipyridine"},
        {"C1CC(CCC1Cc1ccncc1)Cc1ccncc1", "4,4'-((cyclohexane-1,4-diyl)bis(methylene))dipyridine"},
        {"c1c(Cc2ccncc2)cc(Cc2ccncc2)cc1Cc1ccncc1", "4,4',4''-((benzene-1,3,5-triyl)tris(methylene))tripyridine"},
        {"OC(=O)c1ccc(nc1)Cc1ccc(cc1)Cc1ccc(cn1)C(O)=O",
         "6,6'-((1,4-phenylene)bis(methylene))di(pyridine-3-carboxylic acid)"},
        // Sulfonyl ends too: no principal group stands anywhere, and the heterocycles are the
        // senior rings.
        {"O=S(=O)(c1cccc(c1)S(=O)(=O)c1ccsc1)c1ccsc1", "3,3'-(1,3-phenylenebis(sulfonyl))dithiophene"},
        {"O=S(=O)(c1ccc(cc1)S(=O)(=O)c1ccncc1)c1ccncc1", "4,4'-(1,4-phenylenebis(sulfonyl))dipyridine"},
        {"O=S(=O)(c1ccc(cc1)S(=O)(=O)c1ccc(C(=O)O)s1)c1ccc(C(=O)O)s1",
         "5,5'-(1,4-phenylenebis(sulfonyl))bis(thiophene-2-carboxylic acid)"},
        // CH= ends by their double bonds to the units, which take no descriptor there.
        {"O=C1NC(=O)C(=Cc2ccc(C=C3C(=O)NC(=O)NC3=O)cc2)C(=O)N1",
         "5,5'-(1,4-phenylenebis(methanylylidene))bis(1,3-diazinane-2,4,6-trione)"},
        {"O=C1NC(=O)C(=Cc2cccc(C=C3C(=O)NC(=O)NC3=O)c2)C(=O)N1",
         "5,5'-(1,3-phenylenebis(methanylylidene))bis(1,3-diazinane-2,4,6-trione)"},
    };
    ExpectNamesReadBack(ends);
    // The carbocycle may bear carbon groups and halogens, its prefixes, where they leave its ends
    // alike; a ring with prefixes is enclosed before the ends' multiplier.
    const snkit::NameCase substituted[] = {
        {"c1cscc1Cc1cc(C)cc(Cc2ccsc2)c1", "3,3'-((5-methyl-1,3-phenylene)bis(methylene))dithiophene"},
        {"Cc1cc(C)c(Cc2ccsc2)cc1Cc1ccsc1", "3,3'-((4,6-dimethyl-1,3-phenylene)bis(methylene))dithiophene"},
        {"c1ccncc1Oc1cc(Cl)cc(Oc2cccnc2)c1", "3,3'-((5-chloro-1,3-phenylene)bis(oxy))dipyridine"},
        // A prefix of the carbocycle beside one end leaves the link's path alike end for end.
        {"c1cscc1Cc1c(C)cccc1Cc1ccsc1", "3,3'-((3-methyl-1,2-phenylene)bis(methylene))dithiophene"},
        {"O=C1NC(=O)C(=Cc2ccc(C=C3C(=O)NC(=O)NC3=O)cc2Cl)C(=O)N1",
         "5-(2-chloro-4-((2,4,6-trioxo-1,3-diazinan-5-ylidene)methyl)benzylidene)-1,3-diazinane-2,4,6-trione"},
    };
    ExpectNamesReadBack(substituted);
    // Alike carbocycles on a heterocycle stay its prefixes; units of carbocycles alone, and units
    // that differ, keep the substitutive names.
    const snkit::NameCase kept[] = {
        {"c1ccc(cc1)-c1ccc(cn1)-c1ccccc1", "2,5-diphenylpyridine"},
        {"c1ccccc1Cc1ccc(cc1)Cc1ccccc1", "1,4-dibenzylbenzene"},
        {"c1cc(ccc1Cc1ccncc1)Cc1cccnc1", "3-(4-((pyridin-4-yl)methyl)benzyl)pyridine"},
        // Either pyridine could be the parent: "(pyridinylmethyl)phenoxy" is cited before
        // "(pyridinyloxy)benzyl", a substituted benzyl being keyed by its letters, not its mark.
        {"c1cc(ccc1Cc1ccncc1)Oc1ccncc1", "4-(4-((pyridin-4-yl)methyl)phenoxy)pyridine"},
        {"O=S(=O)(c1ccccc1)c1cccc(c1)S(=O)(=O)c1ccccc1", "1,3-bis(benzenesulfonyl)benzene"},
        {"Cc1ccc(cc1S(=O)(=O)c1ccsc1)S(=O)(=O)c1ccsc1",
         "3-(2-methyl-5-(thiophene-3-sulfonyl)benzene-1-sulfonyl)thiophene"},
    };
    ExpectNamesReadBack(kept);
}

TEST_F(SNMultipliedRoundEightTest, HeterocyclicUnitsOnALinkOfCarbocyclesAreTheParent)
{
    // Alike heterocycles, each on one bond toward the others, are the senior rings wherever the
    // link between them runs through carbocycles; the link is one multivalent group, however
    // many rings and chains it holds.
    const snkit::NameCase cases[] = {
        {"CC(C)(c1ccc(OCC2CO2)cc1)c1ccc(OCC2CO2)cc1",
         "2,2'-((((propane-2,2-diyl)bis(4,1-phenylene))bis(oxy))bis(methylene))bis(oxirane)"},
        {"CC(C)(c1ccc(OC[C@H]2CO2)cc1)c1ccc(OC[C@H]2CO2)cc1",
         "(2<i>R</i>,2'<i>R</i>)-2,2'-((((propane-2,2-diyl)bis(4,1-phenylene))bis(oxy))bis(methylene))bis(oxirane)"},
        {"c1cc(OCC2CO2)ccc1OCC1CO1", "2,2'-((1,4-phenylenebis(oxy))bis(methylene))bis(oxirane)"},
        {"c1cc(OCc2ccncc2)ccc1OCc1ccncc1", "4,4'-((1,4-phenylenebis(oxy))bis(methylene))dipyridine"},
        {"C(c1ccc(c2ccncc2)cc1)c1ccc(c2ccncc2)cc1", "4,4'-(methylenebis(4,1-phenylene))dipyridine"},
        {"O(c1ccc(OCC2CO2)cc1)c1ccc(OCC2CO2)cc1", "2,2'-((oxybis(4,1-phenyleneoxy))bis(methylene))bis(oxirane)"},
        {"O=S(=O)(Cc1ccsc1)c1ccc(cc1)S(=O)(=O)Cc1ccsc1",
         "3,3'-((1,4-phenylenebis(sulfonyl))bis(methylene))dithiophene"},
    };
    ExpectNamesReadBack(cases);
    // The substitutive name stays where the units are not exchanged by the molecule's symmetry,
    // where a heterocycle of another kind stands in the link, and where the link holds a
    // principal group.
    const snkit::NameCase kept[] = {
        {"c1cc(OCc2ccncc2)ccc1Oc1ccncc1", "4-(4-((pyridin-4-yl)methoxy)phenoxy)pyridine"},
        {"OC(=O)c1cc(OCc2ccncc2)ccc1OCc1ccncc1", "2,5-bis((pyridin-4-yl)methoxy)benzoic acid"},
    };
    Expect(kept);
    EXPECT_EQ(Name("c1ccsc1CSc1ccc(cc1)Cc1ccc(cc1)SCc1cccnc1").find("bis("), std::string::npos);
}

TEST_F(SNMultipliedRoundEightTest, AlikeRingUnitsWithThePrincipalGroupsOnALinkThroughRings)
{
    // Alike rings that carry the principal groups are the parent whatever rings the link holds,
    // heterocycles too; the link's junior groups are its prefixes.
    const snkit::NameCase cases[] = {
        {"CN(C)c1ccc(C=Cc2cnc(C=Cc3ccc(cc3)N(C)C)cn2)cc1",
         "4,4'-((pyrazine-2,5-diyl)bis(ethene-2,1-diyl))bis(<i>N</i>,<i>N</i>-dimethylaniline)"},
        {"CN(C)c1ccc(/C=C/c2cnc(/C=C/c3ccc(cc3)N(C)C)cn2)cc1",
         "4,4'-((pyrazine-2,5-diyl)bis((<i>E</i>)-ethene-2,1-diyl))bis(<i>N</i>,<i>N</i>-dimethylaniline)"},
        {"CCc1cc(Cc2cc(Cc3cc(CC)c(O)c(CC)c3)c(N)nc2N)cc(CC)c1O",
         "4,4'-((2,6-diaminopyridine-3,5-diyl)bis(methylene))bis(2,6-diethylphenol)"},
        {"CC1(C)CC(=O)C(C(C#Cc2ccccc2)C2=C(O)CC(C)(C)CC2=O)=C(O)C1",
         "2,2'-(3-phenylprop-2-yne-1,1-diyl)bis(3-hydroxy-5,5-dimethylcyclohex-2-en-1-one)"},
        {"OC1(c2ccccc2-c2ccccc21)C(=C=C(c1ccccc1)c1ccccc1)C1(O)c2ccccc2-c2ccccc21",
         "9,9'-(3,3-diphenylpropa-1,2-diene-1,1-diyl)bis(9<i>H</i>-fluoren-9-ol)"},
        // Heterocycles of the link are no units where the principal groups lie beyond them.
        {"O=C(O)c1ccc(-c2ccc(-c3ccc(-c4ccc(-c5ccc(C(=O)O)cc5)o4)cc3)o2)cc1",
         "4,4'-((1,4-phenylene)bis(furan-5,2-diyl))dibenzoic acid"},
        {"O=C(O)c1ccc(-c2nc(-c3ccc(-c4ccc(-c5nc(-c6ccc(C(=O)O)cc6)[nH]c5-c5ccccc5)cc4)cc3)c(-c3ccccc3)[nH]2)cc1",
         "4,4'-(([1,1'-biphenyl]-4,4'-diyl)bis(5-phenyl-1<i>H</i>-imidazole-4,2-diyl))dibenzoic acid"},
        // A saturated ring is no like ring of the benzene rings it is bonded to: the units are
        // not an assembly of alike rings.
        {"O=C1CCCC(C1)c1ccc(cc1)Cc1ccc(cc1)C1CCCC(=O)C1", "3,3'-(methylenebis(4,1-phenylene))di(cyclohexan-1-one)"},
    };
    ExpectNamesReadBack(cases);
    // A ring of the link that is not alike end for end, its path between the units alike.
    const snkit::NameCase unlikeRing[] = {
        {"Oc1ccc(Cc2ccc(Cc3ccc(O)cc3)cn2)cc1", "4,4'-((pyridine-2,5-diyl)bis(methylene))diphenol"},
    };
    ExpectNamesReadBack(unlikeRing);
    // Without principal groups alike carbocycles on a heterocycle stay its prefixes.
    const snkit::NameCase kept[] = {
        {"c1ccccc1Cc1ccc(Cc2ccccc2)cn1", "2,5-dibenzylpyridine"},
    };
    Expect(kept);
    // A phenol in the link beside alike phenols leaves them no group senior to its own.
    EXPECT_EQ(Name("COc1cc(C(c2ccc(O)cc2)c2ccc(O)cc2)ccc1O"), "4-(bis(4-hydroxyphenyl)methyl)-2-methoxyphenol");
}

TEST_F(SNMultipliedRoundEightTest, AlikeAminesLinkedAtTheirNitrogensThroughRings)
{
    // The amine's parent is the senior ring on its nitrogen: where the units' rings outrank the
    // link's rings there, the units are linked at their nitrogens, with N locants.
    const snkit::NameCase cases[] = {
        {"C1CC2CC1CC2Nc1ccc(Cc3ccc(NC4CC5CCC4C5)cc3)cc1",
         "<i>N</i>,<i>N</i>'-(methylenebis(4,1-phenylene))bis(bicyclo[2.2.1]heptan-2-amine)"},
        {"CC1(C)[C@@H]2CC[C@@]1(C)[C@H](Nc1ccc(Cc3ccc(N[C@@H]4C[C@H]5CC[C@]4(C)C5(C)C)cc3)cc1)C2",
         "(1<i>R</i>,1'<i>R</i>,2<i>R</i>,2'<i>R</i>,4<i>R</i>,4'<i>R</i>)-<i>N</i>,<i>N</i>'-(methylenebis(4,1-"
         "phenylene))bis(1,7,7-trimethylbicyclo[2.2.1]heptan-2-amine)"},
        {"C1CCC(CC1)NCc1ccc(CNC2CCCCC2)cc1", "<i>N</i>,<i>N</i>'-((1,4-phenylene)bis(methylene))dicyclohexanamine"},
        // An open-chain link that no chain parent of both amines spans.
        {"c1ccccc1NCOCNc1ccccc1", "<i>N</i>,<i>N</i>'-(oxybis(methylene))dianiline"},
        {"CC1CCCCC1NCCOCCNC1CCCCC1C", "<i>N</i>,<i>N</i>'-(oxybis(ethane-2,1-diyl))bis(2-methylcyclohexan-1-amine)"},
    };
    ExpectNamesReadBack(cases);
    // A benzene ring on the nitrogen outranks a cyclohexane: the anilines are the units. A
    // ring assembly of the link holding two of the amines is the parent, with more of them.
    const snkit::NameCase kept[] = {
        {"C1CCC(CC1)Nc1ccc(cc1)Cc1ccc(cc1)NC1CCCCC1", "4,4'-methylenebis(<i>N</i>-cyclohexylaniline)"},
        {"C1CC2CC1CC2Nc1ccc(cc1)-c1ccc(cc1)NC1CC2CCC1C2",
         "<i>N</i><sup>4</sup>,<i>N</i><sup>4'</sup>-di(bicyclo[2.2.1]heptan-2-yl)-[1,1'-biphenyl]-4,4'-diamine"},
        {"C1CCCCC1NCCCNC1CCCCC1", "<i>N</i><sup>1</sup>,<i>N</i><sup>3</sup>-dicyclohexylpropane-1,3-diamine"},
    };
    Expect(kept);
}

TEST_F(SNMultipliedRoundEightTest, AlikeHeterocyclesThatTheRingRulesRankFirstOnALinkOfOtherRings)
{
    // Nitrogenous rings first, then the larger ring: the pyridines, not the pyrroles or
    // thiophenes of the link, and the morpholines, not the spiro ring of oxygens, are the parent.
    const snkit::NameCase cases[] = {
        {"CN1C(=CC=C1C2=CC=CN=C2)SSC3=CC=C(N3C)C4=CC=CN=C4",
         "3,3'-(disulfanediylbis(1-methyl-1<i>H</i>-pyrrole-5,2-diyl))dipyridine"},
        {"c1ccc(-c2ccc(Cc3ccc(-c4ccccn4)s3)s2)nc1", "2,2'-(methylenebis(thiophene-5,2-diyl))dipyridine"},
        {"C1CN(CC2COCC3(COCC(CN4CCOCC4)O3)O2)CCO1",
         "4,4'-((1,4,7,10-tetraoxaspiro[5.5]undecane-2,8-diyl)bis(methylene))dimorpholine"},
    };
    ExpectNamesReadBack(cases);
    // Where the link's pyridine is unlike end for end, the senior pyridine names it alone.
    EXPECT_EQ(Name("c1ccc(-c2ccc(Cc3ccc(-c4cccs4)cn3)cc2)s1"), "5-(thiophen-2-yl)-2-(4-(thiophen-2-yl)benzyl)pyridine");
}

TEST_F(SNMultipliedRoundEightTest, TheFindersUnitsAreNamedOnTheirLinks)
{
    // Where no chain carries every principal group, alike chains that carry them together are the
    // multiplied parent, their link named as such: an azo group, a nitrogen with a group of its
    // own, nitrogen ends that each bear two units, a substituted or three-unit benzene ring.
    StructureToName_GetConfig()->useTrivialNames = true;
    const snkit::NameCase cases[] = {
        {"CC(C)(C#N)N=NC(C)(C)C#N", "2,2'-diazenediylbis(2-methylpropanenitrile)"},
        {"CCC(C)(C)N(CC(=O)O)CC(=O)O", "2,2'-((<i>tert</i>-pentyl)azanediyl)diethanoic acid"},
        {"OC(=O)CN(CC(=O)O)CCN(CC(=O)O)CC(=O)O", "2,2',2'',2'''-(ethane-1,2-diyldinitrilo)tetraethanoic acid"},
        {"CCC(=O)c1cc(cc(c1)C(=O)CC)C(=O)CC", "1,1',1''-(benzene-1,3,5-triyl)tri(propan-1-one)"},
        {"N#CCc1cccc(CC#N)c1F", "2,2'-(2-fluoro-1,3-phenylene)diethanenitrile"},
        // A link on the units' principal groups, the amides' nitrogens.
        {"CC(=O)Nc1ccc(cc1)S(=O)c1ccc(cc1)NC(C)=O", "<i>N</i>,<i>N</i>'-(sulfinylbis(4,1-phenylene))diacetamide"},
    };
    ExpectNamesReadBack(cases);
    // The polyol of alike esters stays their word in front where one group does not name it.
    const snkit::NameCase esters[] = {
        {"CC(=O)OCCOCCOC(C)=O", "2-(2-(acetyloxy)ethoxy)ethyl acetate"},
    };
    Expect(esters);
}

}  // namespace

namespace {

// Alike chains multiplied about a centre are the link's multiplied parent, which a substituent
// cites with "bis" whichever road writes the link: the esters of an ether diol or dithiol, its
// sulfates and sulfonates, and the amides of its diamine.
TEST_F(SNMultipliedRoundEightTest, OneLinkWordOnEveryRoad)
{
    const snkit::NameCase cases[] = {
        {"ClC(=O)OCCOCCOC(Cl)=O", "oxybis(ethane-2,1-diyl) dicarbonochloridate"},
        {"N#CC(=O)OCCOCCOC(=O)C#N", "oxybis(ethane-2,1-diyl) dicarbonocyanidate"},
        {"NC(=O)OCCOCCOC(N)=O", "oxybis(ethane-2,1-diyl) dicarbamate"},
        {"O=S(=O)(OCCOCCOS(=O)(=O)c1ccccc1)c1ccccc1", "oxybis(ethane-2,1-diyl) dibenzenesulfonate"},
        {"OS(=O)(=O)OCCNCCOS(O)(=O)=O", "azanediylbis(ethane-2,1-diyl) bis(hydrogen sulfate)"},
        {"CCN(CC)C(=S)SCCOCCSC(=S)N(CC)CC", "oxybis(ethane-2,1-diyl) bis(diethylcarbamodithioate)"},
        {"CC(=O)NCCOCCNC(C)=O", "<i>N</i>,<i>N</i>'-(oxybis(ethane-2,1-diyl))diacetamide"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace

namespace {

// A benzene ring that bears groups inside a link of multiplied units is a phenylene cited with
// its prefixes, numbered as its diol is and enclosed before the ends' multiplier; a ring whose
// groups leave the units unlike keeps the substitutive name, and the polyol of esters keeps its
// own word.
TEST_F(SNMultipliedRoundEightTest, APhenyleneBearingGroupsInsideALinkCitesThem)
{
    const snkit::NameCase cases[] = {
        {"CC1=CC(=C(C(=C1S(=O)(=O)CC2=CSC=C2)C)S(=O)(=O)CC3=CSC=C3)C",
         "3,3'-(((2,4,6-trimethyl-1,3-phenylene)bis(sulfonyl))bis(methylene))dithiophene"},
        {"Clc1cc(OCc2ccsc2)c(Cl)cc1OCc1ccsc1",
         "3,3'-(((2,5-dichloro-1,4-phenylene)bis(oxy))bis(methylene))dithiophene"},
        {"CC1=CC(=O)OC2=C1C=CC(=C2)OCCCCCCOC3=CC(=C(C=C3I)OCCCCCCOC4=CC5=C(C=C4)C(=CC(=O)O5)C)I",
         "7,7'-((((2,5-diiodo-1,4-phenylene)bis(oxy))bis(hexane-6,1-diyl))bis(oxy))bis(4-methyl-2<i>H</i>-chromen-2-"
         "one)"},
        // Both nitriles are principal groups only in the multiplied parent.
        {"N#CCc1c(cc(c(c1)OCCC)CC#N)OCCC", "2,2'-(2,5-dipropoxy-1,4-phenylene)diethanenitrile"},
        {"Clc1cc(OCc2ccsc2)ccc1OCc1ccsc1", "3-((2-chloro-4-((thiophen-3-yl)methoxy)phenoxy)methyl)thiophene"},
        {"CC(=O)OCc1cc(C)c(COC(C)=O)cc1C", "(2,5-dimethyl-1,4-phenylene)bis(methylene) diacetate"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace

namespace {

// Amine nitrogens inside a link between units that hold a senior group are its azanediyl words,
// a group on the nitrogen cited in the word; of alike ring systems the outermost, on which the
// principal groups sit, are the units. Without a senior group on the units the nitrogens are
// the amine parent.
TEST_F(SNMultipliedRoundEightTest, AmineNitrogensOfALinkAreItsAzanediylWords)
{
    const snkit::NameCase cases[] = {
        {"O=Cc1ccc(cc1)NCCNc1ccc(C=O)cc1", "4,4'-(ethane-1,2-diylbis(azanediyl))dibenzaldehyde"},
        {"O=Cc1ccc(cc1)N(C)CCN(C)c1ccc(C=O)cc1", "4,4'-(ethane-1,2-diylbis(methylazanediyl))dibenzaldehyde"},
        {"OC(=O)c1ccc(cc1)N(CCCl)CCN(CCCl)c1ccc(cc1)C(O)=O",
         "4,4'-(ethane-1,2-diylbis((2-chloroethyl)azanediyl))dibenzoic acid"},
        {"O=Cc1ccc(cc1)N(CC)Cc1ccccc1CN(CC)c1ccc(C=O)cc1",
         "4,4'-(((1,2-phenylene)bis(methylene))bis(ethylazanediyl))dibenzaldehyde"},
        {"CCN(Cc1ccccc1CN(CC)c1ccc(/C=C/c2ccc(C=O)cc2)cc1)c1ccc(/C=C/c2ccc(C=O)cc2)cc1",
         "4,4'-(((((1,2-phenylene)bis(methylene))bis(ethylazanediyl))bis(4,1-phenylene))bis((<i>E</i>)-ethene-2,1-"
         "diyl))dibenzaldehyde"},
        {"Clc1ccc(cc1)N(C)CCN(C)c1ccc(Cl)cc1",
         "<i>N</i><sup>1</sup>,<i>N</i><sup>2</sup>-bis(4-chlorophenyl)-<i>N</i><sup>1</sup>,<i>N</i><sup>2</sup>-"
         "dimethylethane-1,2-diamine"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace

namespace {

// An oxidised ring sulfur of a link between multiplied units takes its oxo prefixes, with its
// bonding number, in the link's word (a sulfonephthalein's sultone); the oxide term is only for
// a parent that holds the sulfur.
TEST_F(SNMultipliedRoundEightTest, OxidisedRingSulfursOfALinkTakeOxoPrefixes)
{
    const std::string lambda = "<font face=\"Symbol\">l</font><sup>";
    const std::string sultone = "1,1-dioxo-3<i>H</i>-1" + lambda + "6</sup>-benzo[<i>c</i>][1,2]oxathiole-3,3-diyl";
    const std::string phenolRed = "4,4'-(" + sultone + ")diphenol";
    const std::string iodo = "4,4'-(" + sultone + ")bis(2,6-diiodophenol)";
    const std::string sulfone = "4,4'-(1,1-dioxo-1" + lambda + "6</sup>-thiane-4,4-diyl)diphenol";
    const std::string sulfoxide = "4,4'-(1-oxo-1" + lambda + "4</sup>-thiane-4,4-diyl)diphenol";
    const std::string branch = "4,4'-((1,1-dioxo-1" + lambda + "6</sup>-thian-4-yl)methylene)diphenol";
    const snkit::NameCase cases[] = {
        {"Oc1ccc(cc1)C1(OS(=O)(=O)c2ccccc12)c1ccc(O)cc1", phenolRed.c_str()},
        {"O=S1(=O)OC(c2cc(I)c(O)c(I)c2)(c2cc(I)c(O)c(I)c2)c2ccccc21", iodo.c_str()},
        {"Oc1ccc(cc1)C1(c3ccc(O)cc3)CCS(=O)(=O)CC1", sulfone.c_str()},
        {"Oc1ccc(cc1)C1(c3ccc(O)cc3)CCS(=O)CC1", sulfoxide.c_str()},
        {"Oc1ccc(cc1)C(c1ccc(O)cc1)C1CCS(=O)(=O)CC1", branch.c_str()},
    };
    ExpectNamesReadBack(cases);
    const snkit::NameCase parents[] = {
        {"O=S1(=O)OC(c2ccccc2)(c2ccccc2)c2ccccc21", "3,3-diphenyl-3<i>H</i>-benzo[<i>c</i>][1,2]oxathiole 1,1-dioxide"},
    };
    Expect(parents);
}

}  // namespace

namespace {

// Alike heterocycles between carbocycles are the units without principal groups only where the
// link holds no characteristic group: beside hydroxy groups of the link's benzene rings, the
// phenols are the units and the pyridines groups of the link's amine nitrogens.
TEST_F(SNMultipliedRoundEightTest, HeterocyclesOfALinkBesidePhenolsAreItsGroups)
{
    const snkit::NameCase cases[] = {
        {"C1=CC=NC(=C1)CN(CCN(CC2=CC=CC=N2)CC3=CC(=CC(=C3O)Cl)Cl)CC4=CC(=CC(=C4O)Cl)Cl",
         "2,2'-((ethane-1,2-diylbis(((pyridin-2-yl)methyl)azanediyl))bis(methylene))bis(4,6-dichlorophenol)"},
        // A link of sulfides holds none: the pyridines are the units.
        {"c1ccncc1CSc1ccc(cc1)Cc1ccc(cc1)SCc1cccnc1",
         "3,3'-(((methylenebis(4,1-phenylene))bis(sulfanediyl))bis(methylene))dipyridine"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace

namespace {

// A thioperoxide (C-S-O-C) on the link is no characteristic group: the units' rings stay the
// parent and a lone one is the link's prefix; two of them are four heteroatom units, and the link
// is the chain through them. Descriptors of the link's centres stand in its word where the units
// are exchanged with their configurations.
TEST_F(SNMultipliedRoundEightTest, ThioperoxidesOnALinkAreItsPrefixesOrItsChain)
{
    const snkit::NameCase cases[] = {
        {"CC(C#CC#CC(C)(OSC(Cl)(Cl)Cl)c1ccccc1)(OSC(Cl)(Cl)Cl)c1ccccc1",
         "1,1'-(1,1,1,12,12,12-hexachloro-4,9-dimethyl-3,10-dioxa-2,11-dithiadodeca-5,7-diyne-4,9-diyl)dibenzene"},
        {"C[C@@](C#CC#C[C@](C)(OSC(Cl)(Cl)Cl)c1ccccc1)(OSC(Cl)(Cl)Cl)c1ccccc1",
         "1,1'-((4<i>R</i>,9<i>R</i>)-1,1,1,12,12,12-hexachloro-4,9-dimethyl-3,10-dioxa-2,11-dithiadodeca-5,7-"
         "diyne-4,9-diyl)dibenzene"},
        {"CC(C#CC(C)(OSC)c1ccccc1)(OSC)c1ccccc1",
         "1,1'-(4,7-dimethyl-3,8-dioxa-2,9-dithiadec-5-yne-4,7-diyl)dibenzene"},
        // One unit only: the substitutive name.
        {"CC(C)(OSC(Cl)(Cl)Cl)c1ccccc1", "(2-(((trichloromethyl)sulfanyl)oxy)propan-2-yl)benzene"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
