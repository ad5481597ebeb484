// Alike ring units bonded to each other (ring assemblies of ring cations and of rings named with
// their indicated hydrogen) and alike ring units on a link through rings whose rings rank below
// them or carry fewer of the principal groups.

#include "snTestKit.h"

namespace {

using SNAlikeRingUnitsTest = snkit::AssembledNames;

TEST_F(SNAlikeRingUnitsTest, RingCationsBondedToEachOtherAreOneAssembly)
{
    const snkit::NameCase cases[] = {
        // A fused unit whose ring sulfur or oxygen takes the charge: one "ium" ending per unit.
        {"c1ccc2nc3ccc(-c4ccc5nc6ccccc6[s+]c5c4)cc3[s+]c2c1", "[3,3'-biphenothiazine]-5,5'-diium"},
        {"CCCCCc1ccc2nc3ccc(-c4ccc5nc6ccc(CCCCC)cc6[s+]c5c4)cc3[s+]c2c1",
         "7,7'-dipentyl-[3,3'-biphenothiazine]-5,5'-diium"},
        {"Nc1cc2[o+]c3cc(-c4ccc5nc6c(cc(N)c7ccccc76)[o+]c5c4)ccc3nc2c2ccccc12",
         "5,5'-diamino-[9,9'-bi(benzo[<i>a</i>]phenoxazine)]-7,7'-diium"},
        // Pyrylium units: the assembly's "ylium" ending.
        {"c1cc(-c2cc[o+]cc2)cc[o+]1", "4,4'-bipyrylium"},
        {"Cc1cc(-c2cc(C)[o+]c(C)c2)cc(C)[o+]1", "2,2',6,6'-tetramethyl-4,4'-bipyrylium"},
        {"c1ccc(-c2ccc[o+]c2)[o+]c1", "2,3'-bipyrylium"},
        // Tetrazoles that cite their indicated hydrogen at atom 1.
        {"n1n[nH]c(-c2nnn[nH]2)n1", "1<i>H</i>,1'<i>H</i>-5,5'-bitetrazole"},
        {"Cn1nnnc1-c1nnnn1C", "1,1'-dimethyl-1<i>H</i>,1'<i>H</i>-5,5'-bitetrazole"},
        // Azolium units are named as their neutral rings, the assembly citing the charges (the
        // unit's own "ium" in the stem did not read back).
        {"Cn1nc(-c2nn(C)[n+](-c3ccccc3)n2)n[n+]1-c1ccccc1",
         "2,2'-dimethyl-3,3'-diphenyl-2<i>H</i>,2'<i>H</i>-[5,5'-bitetrazole]-3,3'-diium"},
        {"C[n+]1ccn(C)c1-c1n(C)cc[n+]1C", "1,1',3,3'-tetramethyl-1<i>H</i>,1'<i>H</i>-[2,2'-biimidazole]-3,3'-diium"},
        {"C[n+]1csc(-c2sc[n+](C)c2)c1", "3,3'-dimethyl-[5,5'-bithiazole]-3,3'-diium"},
        // Ring imines are the assembly's suffix, with the added hydrogen of every unit.
        {"N=c1[nH]c(-c2csc(=N)[nH]2)cs1", "[4,4'-bithiazole]-2,2'(3<i>H</i>,3'<i>H</i>)-diimine"},
        {"N=c1[nH]nc(-c2n[nH]c(=N)s2)s1", "[2,2'-bi(1,3,4-thiadiazole)]-5,5'(4<i>H</i>,4'<i>H</i>)-diimine"},
        {"N#CSc1[nH]c(=N)sc1-c1sc(=N)[nH]c1SC#N",
         "4,4'-dithiocyanato-[5,5'-bithiazole]-2,2'(3<i>H</i>,3'<i>H</i>)-diimine"},
    };
    ExpectNamesReadBack(cases);
    // A lone pyrylium or fused cation keeps its name.
    const snkit::NameCase lone[] = {
        {"c1ccc(-c2cc[o+]cc2)cc1", "4-phenylpyrylium"},
        {"c1ccc2nc3ccc(-c4ccccc4)cc3[s+]c2c1", "3-phenylphenothiazin-5-ium"},
    };
    Expect(lone);
}

TEST_F(SNAlikeRingUnitsTest, SeniorAlikeRingsOnALinkThroughRingsAreTheMultipliedParent)
{
    const snkit::NameCase cases[] = {
        // Pyrimidine outranks pyrazine by its heteroatom locants.
        {"c1cnc(-c2nccnc2-c2ncccn2)nc1", "2,2'-(pyrazine-2,3-diyl)dipyrimidine"},
        {"Cc1cc(-c2nccnc2-c2cc(C)nc(Cl)n2)nc(Cl)n1", "4,4'-(pyrazine-2,3-diyl)bis(2-chloro-6-methylpyrimidine)"},
        // Units on senior rings that carry more of the principal groups than the link: the link's
        // own are its prefixes.
        {"Oc1ccc2c(-c3cccc(-c4cccc5cc(O)ccc45)c3O)cccc2c1", "5,5'-(2-hydroxy-1,3-phenylene)di(naphthalen-2-ol)"},
        {"Oc1cc(-c2cnc(O)nc2O)c(O)c(-c2cnc(O)nc2O)c1", "5,5'-(2,5-dihydroxy-1,3-phenylene)di(pyrimidine-2,4-diol)"},
        {"Oc1c(-c2cccc3c(O)ncnc23)cccc1-c1cccc2c(O)ncnc12", "8,8'-(2-hydroxy-1,3-phenylene)di(quinazolin-4-ol)"},
    };
    ExpectNamesReadBack(cases);
    // Thiols are named as the alcohols with their sulfur for oxygen, on the same units.
    const snkit::NameCase thiols[] = {
        {"Sc1ccccc1-c1ccc(Oc2ccc(-c3ccccc3S)cc2)cc1", "4',4'''-oxydi([1,1'-biphenyl]-2-thiol)"},
        {"Sc1ccccc1-c1ccc(N=Nc2ccc(-c3ccccc3S)cc2)cc1", "4',4'''-diazenediyldi([1,1'-biphenyl]-2-thiol)"},
    };
    ExpectNamesReadBack(thiols);
    // A unit of rings that only hydro prefixes tell apart is no ring assembly: the ring that
    // holds the principal group is the unit, the other ring the link's ("...-[1,1'-biphenyl]-3-one"
    // was written without its hydro prefixes).
    const snkit::NameCase hydro[] = {
        {"CC1=CC(=O)CC(c2ccc(cc2Cl)Oc2ccc(C3CC(=O)C=C(C)C3)c(Cl)c2)C1",
         "5,5'-(oxybis(2-chloro-4,1-phenylene))bis(3-methylcyclohex-2-en-1-one)"},
    };
    ExpectNamesReadBack(hydro);
    // Where a ring of the link ties with the units, it stays the parent.
    const snkit::NameCase kept[] = {
        {"COc1cc(C(c2ccc(O)cc2)c2ccc(O)cc2)ccc1O", "4-(bis(4-hydroxyphenyl)methyl)-2-methoxyphenol"},
        {"Oc1ccc(-c2cccc(-c3ccc(O)cc3)c2O)cc1", "[1,1':3',1''-terphenyl]-2',4,4''-triol"},
    };
    Expect(kept);
}

TEST_F(SNAlikeRingUnitsTest, SubstitutedRingsOfAnAzoLinkAreItsWords)
{
    const snkit::NameCase cases[] = {
        // The ring ends of an azo or azoxy centre cite their own prefixes, under the multiplier's
        // marks alone.
        {"N(=Nc1ccc(-c2cccnc2Cl)c(Cl)c1)c1ccc(-c2cccnc2Cl)c(Cl)c1",
         "3,3'-(diazenediylbis(2-chloro-4,1-phenylene))bis(2-chloropyridine)"},
        {"[O-][N+](=Nc1ccc(-c2cccnc2Cl)c(Cl)c1)c1ccc(-c2cccnc2Cl)c(Cl)c1",
         "3,3'-(azoxybis(2-chloro-4,1-phenylene))bis(2-chloropyridine)"},
        {"O=C1c2ccccc2CN1c1ccc(N=[N+]([O-])c2ccc(N3Cc4ccccc4C3=O)c(Cl)c2)cc1Cl",
         "2,2'-(azoxybis(2-chloro-4,1-phenylene))di(isoindolin-1-one)"},
        // An ether centre likewise.
        {"c1cnccc1-c1ccc(Oc2ccc(-c3ccncc3)cc2Cl)c(Cl)c1", "4,4'-(oxybis(2-chloro-1,4-phenylene))dipyridine"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNAlikeRingUnitsTest, SulfonateEstersOfASubstitutedRingDiolNameItsGroup)
{
    // The diol's group cites the ring's own prefixes ("5-amino-1,3-phenylene"), as for the
    // carboxylic esters.
    const snkit::NameCase cases[] = {
        {"Nc1cc(OS(=O)(=O)c2ccccc2)cc(OS(=O)(=O)c2ccccc2)c1", "5-amino-1,3-phenylene dibenzenesulfonate"},
        {"[O-][N+](=O)c1cc(OS(=O)(=O)C)cc(OS(=O)(=O)C)c1", "5-nitro-1,3-phenylene dimethanesulfonate"},
        {"Cc1ccc(S(=O)(=O)Oc2ccc([N+](=O)[O-])cc2OS(=O)(=O)c2ccc(C)cc2)cc1",
         "4-nitro-1,2-phenylene bis(4-methylbenzene-1-sulfonate)"},
        {"CS(=O)(=O)Oc1ccc2cc(OS(C)(=O)=O)c(Cl)cc2c1", "3-chloronaphthalene-2,6-diyl dimethanesulfonate"},
    };
    ExpectNamesReadBack(cases);
    const snkit::NameCase plain[] = {
        {"c1ccc(OS(=O)(=O)c2ccccc2)cc1OS(=O)(=O)c1ccccc1", "1,3-phenylene dibenzenesulfonate"},
    };
    Expect(plain);
}

TEST_F(SNAlikeRingUnitsTest, JuniorGroupsOnARingLinkAreItsPrefixes)
{
    // Beside units that hold a senior group, the link ring's amino and hydroxy groups are its
    // prefixes; beside units without one they make the parent.
    const snkit::NameCase cases[] = {
        {"Nc1cc(-c2cccc3cccc(S(=O)(=O)O)c23)ccc1-c1cccc2cccc(S(=O)(=O)O)c12",
         "8,8'-(2-amino-1,4-phenylene)di(naphthalene-1-sulfonic acid)"},
        {"Oc1cc(-c2cccc3cccc(C(=O)O)c23)ccc1-c1cccc2cccc(C(=O)O)c12",
         "8,8'-(2-hydroxy-1,4-phenylene)di(naphthalene-1-carboxylic acid)"},
    };
    ExpectNamesReadBack(cases);
    const snkit::NameCase kept[] = {
        {"Nc1cc(-c2ccncc2)ccc1-c1ccncc1", "2,5-di(pyridin-4-yl)aniline"},
    };
    Expect(kept);
}

TEST_F(SNAlikeRingUnitsTest, UnitsOnTheYlideneEndsOfAChainAreMultiplied)
{
    // The chain's word from its dialdehyde or ketone, an oxo group in place of each unit.
    const snkit::NameCase cases[] = {
        {"C1CCCC1=CC=C1CCCC1", "1,1'-(ethane-1,2-diylidene)dicyclopentane"},
        {"C1=Cc2ccccc2C1=CC=C1C=Cc2ccccc21", "1,1'-(ethane-1,2-diylidene)bis(1<i>H</i>-indene)"},
        {"O=C1C(Cl)=C(Cl)C(=CCC=C2C(Cl)=C(Cl)C(=O)C(Cl)=C2Cl)C(Cl)=C1Cl",
         "4,4'-(propane-1,3-diylidene)bis(2,3,5,6-tetrachlorocyclohexa-2,5-dien-1-one)"},
        {"O=C1C=CC(=C(C)C(C)=C2C=CC(=O)C=C2)C=C1", "4,4'-(butane-2,3-diylidene)di(cyclohexa-2,5-dien-1-one)"},
        {"O=C(O)C1CCC(=CC=C2CCC(C(=O)O)CC2)CC1", "4,4'-(ethane-1,2-diylidene)di(cyclohexane-1-carboxylic acid)"},
    };
    ExpectNamesReadBack(cases);
    // Unlike ring units on such a chain keep the substitutive name.
    const snkit::NameCase kept[] = {
        {"C1CCCC1=CC=C1CCCCC1", "(2-cyclopentylideneethylidene)cyclohexane"},
    };
    Expect(kept);
}

TEST_F(SNAlikeRingUnitsTest, UnitsOnThePhosphorusEstersOfALinkAreMultipliedBesideASeniorGroup)
{
    // Acids and cations on the units outrank the esters: the phosphorus centre and its oxygens
    // are the link.
    const snkit::NameCase cases[] = {
        {"O=P(Oc1ccc(C(=O)O)cc1)(Oc1ccc(C(=O)O)cc1)c1ccccc1", "4,4'-((phenylphosphoryl)bis(oxy))dibenzoic acid"},
        {"O=P(Oc1ccc(C(=O)O)cc1)(Oc1ccc(C(=O)O)cc1)Oc1ccc(C(=O)O)cc1", "4,4',4''-(phosphoryltris(oxy))tribenzoic acid"},
        {"S=P(Oc1ccc(C(=O)O)cc1)(Oc1ccc(C(=O)O)cc1)Oc1ccc(C(=O)O)cc1",
         "4,4',4''-(phosphorothioyltris(oxy))tribenzoic acid"},
        {"O=P(Oc1ccc(S(=O)(=O)O)cc1)(Oc1ccc(S(=O)(=O)O)cc1)CCl",
         "4,4'-(((chloromethyl)phosphoryl)bis(oxy))dibenzene-1-sulfonic acid"},
        {"C[N+]1(C)CCCC(OP(=O)(OC2CCC[N+](C)(C)C2)c2ccccc2)C1",
         "3,3'-((phenylphosphoryl)bis(oxy))bis(1,1-dimethylpiperidin-1-ium)"},
        {"CC[n+]1ccccc1OP(Oc1cccc[n+]1CC)Oc1cccc[n+]1CC",
         "2,2',2''-(phosphanetriyltris(oxy))tris(1-ethylpyridin-1-ium)"},
    };
    ExpectNamesReadBack(cases);
    // Beside junior groups the esters name the molecule.
    const snkit::NameCase kept[] = {
        {"O=P(Oc1ccc(O)cc1)(Oc1ccc(O)cc1)c1ccccc1", "bis(4-hydroxyphenyl) phenylphosphonate"},
        {"P(Oc1ccc(C)cc1)(Oc1ccc(C)cc1)Oc1ccc(C)cc1", "tris(<i>p</i>-tolyl) phosphite"},
    };
    Expect(kept);
}

// An azine's C=N-N=C between rings of the link is no characteristic group: heterocyclic units on
// the rings are multiplied on "hydrazine-1,2-diylidene" and the words of its ends, the C=N
// descriptors cited by the ends' words when alike and by the hydrazine's locants when not.
TEST_F(SNAlikeRingUnitsTest, AzineLinksThroughRingsHoldHeterocyclicUnits)
{
    const snkit::NameCase cases[] = {
        {"n1ccccc1-c1ccc(C=NN=Cc2ccc(cc2)-c2ccccn2)cc1",
         "2,2'-((hydrazine-1,2-diylidenebis(methanylylidene))bis(4,1-phenylene))dipyridine"},
        {"Clc1ncccc1-c1ccc(/C=N/N=C/c2ccc(-c3cccnc3Cl)cc2)cc1",
         "3,3'-((hydrazine-1,2-diylidenebis((<i>E</i>)-methanylylidene))bis(4,1-phenylene))bis(2-chloropyridine)"},
        {"C(=N\\N=C/c1ccc(-c2nc3ccccc3s2)cc1)\\c1ccc(-c2nc3ccccc3s2)cc1",
         "2,2'-((hydrazine-1,2-diylidenebis((<i>Z</i>)-methanylylidene))bis(4,1-phenylene))bis(1,3-benzothiazole)"},
        {"Clc1ccc(cc1-c1ccccn1)C=NN=Cc1ccc(Cl)c(c1)-c1ccccn1",
         "2,2'-(hydrazine-1,2-diylidenebis(methanylylidene(4-chloro-1,3-phenylene)))dipyridine"},
        {"Clc1ccc(cc1-c1ccccn1)/C=N/N=C/c1ccc(Cl)c(c1)-c1ccccn1",
         "2,2'-(hydrazine-1,2-diylidenebis((<i>E</i>)-methanylylidene(4-chloro-1,3-phenylene)))dipyridine"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
