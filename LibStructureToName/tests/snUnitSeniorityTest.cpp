// The one choice of the unit (ring system or chain piece) that names an ester's alcohol word, a
// sulfonate's or a sulfonic acid's parent where alike groups sit on several units, and where a
// word in front cites its own lone descriptor.

#include "snTestKit.h"

#include "sn_unitSeniority.h"

namespace {

class SNUnitSeniorityTest : public snkit::AssembledNames { };

vrSet Atoms(std::initializer_list<int> atoms)
{
    vrSet set;
    for (const int a : atoms)
        set.SetMem(a);
    return set;
}

// More groups first, then a ring before a chain, any heterocycle before a carbocycle, and ties
// (two alike benzene rings, two chains of one length) left undecided.
TEST_F(SNUnitSeniorityTest, RanksUnitsByGroupsRingsAndTheRingRules)
{
    // Benzene 0-5, a methylene 6, thiophene 7-10 and 12, a methyl 11 on it.
    const auto mol = snkit::Smiles("c1ccc(cc1)Cc1ccc(C)s1");
    const vrSet benzene = Atoms({0, 1, 2, 3, 4, 5}), thiophene = Atoms({7, 8, 9, 10, 12}), chain = Atoms({11});
    EXPECT_EQ(SNSeniorGroupUnit(*mol, {{benzene, true, 1}, {thiophene, true, 1}}), 1);
    EXPECT_EQ(SNSeniorGroupUnit(*mol, {{thiophene, true, 1}, {benzene, true, 2}}), 1);
    EXPECT_EQ(SNSeniorGroupUnit(*mol, {{chain, false, 1}, {benzene, true, 1}}), 1);
    EXPECT_EQ(SNSeniorGroupUnit(*mol, {{chain, false, 2}, {benzene, true, 1}}), 0);
    EXPECT_EQ(SNSeniorGroupUnit(*mol, {{Atoms({6}), false, 1}, {chain, false, 1}}), -1);
    // Pyridine before furan (nitrogen), furan before benzene.
    const auto rings = snkit::Smiles("c1ccc(cc1)-c1ccc(o1)-c1ccncc1");
    const vrSet phenyl = Atoms({0, 1, 2, 3, 4, 5}), furan = Atoms({6, 7, 8, 9, 10}),
                pyridine = Atoms({11, 12, 13, 14, 15, 16});
    EXPECT_EQ(SNSeniorGroupUnit(*rings, {{phenyl, true, 1}, {furan, true, 1}, {pyridine, true, 1}}), 2);
    EXPECT_EQ(SNSeniorGroupUnit(*rings, {{phenyl, true, 1}, {furan, true, 1}}), 1);
    const auto biphenyl = snkit::Smiles("c1ccc(cc1)Cc1ccccc1");
    EXPECT_EQ(
        SNSeniorGroupUnit(*biphenyl, {{Atoms({0, 1, 2, 3, 4, 5}), true, 1}, {Atoms({7, 8, 9, 10, 11, 12}), true, 1}}),
        -1);
    // A unit of two ring systems taken together is not one the ring rules weigh.
    EXPECT_EQ(SNSeniorGroupUnit(*rings, {{phenyl + furan, true, 1}, {pyridine, true, 1}}), -1);
}

// The esters' and sulfonates' alcohol words and the sulfonic acids' parent on the senior unit:
// the ring of a ring/chain tie, the heterocycle beside a carbocycle.
TEST_F(SNUnitSeniorityTest, WordsAndParentsStandOnTheSeniorUnit)
{
    const snkit::NameCase cases[] = {
        {"CC(=O)OCC1CCCCC1OC(C)=O", "2-((acetyloxy)methyl)cyclohexyl acetate"},
        {"CC(=O)OCC1(CCCCC1)OC(C)=O", "1-((acetyloxy)methyl)cyclohexyl acetate"},
        {"CS(=O)(=O)OCC1CCCCC1OS(C)(=O)=O", "2-(((methanesulfonyl)oxy)methyl)cyclohexyl methanesulfonate"},
        {"CC(=O)Oc1ccc(cc1)-c1ccc(OC(C)=O)s1", "5-(4-(acetyloxy)phenyl)thiophen-2-yl acetate"},
        {"CC(=O)Oc1ccc(cc1)-c1ccc(OC(C)=O)o1", "5-(4-(acetyloxy)phenyl)furan-2-yl acetate"},
        {"CS(=O)(=O)Oc1ccc(cc1)-c1ccc(OS(C)(=O)=O)s1",
         "5-(4-((methanesulfonyl)oxy)phenyl)thiophen-2-yl methanesulfonate"},
        {"OS(=O)(=O)c1ccc(cc1)-c1ccc(s1)S(O)(=O)=O", "5-(4-sulfophenyl)thiophene-2-sulfonic acid"},
        {"OS(=O)(=O)c1ccc(cc1)Oc1ccc(o1)S(O)(=O)=O", "5-(4-sulfophenoxy)furan-2-sulfonic acid"},
    };
    ExpectNamesReadBack(cases);
}

// A word's lone descriptor is the word's own: inside the marks of the prefix that holds its
// centre, in front of the word where the word's chain holds it.
TEST_F(SNUnitSeniorityTest, WordsInFrontCiteTheirOwnLoneDescriptor)
{
    const snkit::NameCase cases[] = {
        {"CC(=O)OC[C@@H]1CCCO1", "((<i>S</i>)-oxolan-2-yl)methyl acetate"},
        {"CC(=O)OCC[C@@H]1CCCO1", "2-((<i>S</i>)-oxolan-2-yl)ethyl acetate"},
        {"CS(=O)(=O)OC[C@@H]1CCCN1C", "((<i>S</i>)-1-methylpyrrolidin-2-yl)methyl methanesulfonate"},
        {"CC(=O)OC[C@@H](C)c1ccccc1", "(<i>S</i>)-2-phenylpropyl acetate"},
        {"CC(=O)OC/C=C/c1ccccc1", "(<i>E</i>)-3-phenylprop-2-en-1-yl acetate"},
        {"C[C@H](Cl)C(=O)OCC1CCCO1", "(oxolan-2-yl)methyl (<i>S</i>)-2-chloropropanoate"},
    };
    ExpectNamesReadBack(cases);
}

// Substituted sulfonamides on unlike units: the senior unit's are the suffixes, the others its
// prefixes, inside its N-prefixes too. A heterocycle before a benzene ring, more rings, and of
// alike units the one with more prefixes; a tie in all of these is left unnamed.
TEST_F(SNUnitSeniorityTest, SulfonamidesOnUnlikeUnitsStandOnTheSeniorUnit)
{
    const snkit::NameCase cases[] = {
        {"Cc1noc(C)c1S(=O)(=O)Nc1csc(NS(=O)(=O)c2ccc(F)c(F)c2)n1",
         "<i>N</i>-(2-((3,4-difluorobenzene-1-sulfonyl)amino)thiazol-4-yl)-3,5-dimethylisoxazole-4-sulfonamide"},
        {"O=c1[nH]c2ccc(S(=O)(=O)Nc3ccncc3S(=O)(=O)Nc3ccon3)cc2s1",
         "<i>N</i>-(3-((isoxazol-3-yl)sulfamoyl)pyridin-4-yl)-2-oxo-2,3-dihydro-1,3-benzothiazole-6-sulfonamide"},
        {"O=S(=O)(Nc1cccc(NS(=O)(=O)c2ccco2)c1)c1ccsc1",
         "<i>N</i>-(3-((thiophene-3-sulfonyl)amino)phenyl)furan-2-sulfonamide"},
        {"Cc1ccc(F)cc1S(=O)(=O)Nc1ccc2nc(NS(=O)(=O)c3c(C)c(C)c(C)c(C)c3C)sc2c1",
         "<i>N</i>-(6-((5-fluoro-2-methylbenzene-1-sulfonyl)amino)-1,3-benzothiazol-2-yl)-2,3,4,5,6-"
         "pentamethylbenzene-1-sulfonamide"},
        {"C[C@@H](CNS(=O)(=O)c1ccccc1)NS(=O)(=O)c1cccnc1",
         "(<i>S</i>)-<i>N</i>-(1-((benzenesulfonyl)amino)propan-2-yl)pyridine-3-sulfonamide"},
    };
    ExpectNamesReadBack(cases);
    EXPECT_EQ(Name("C[C@@H](NS(=O)(=O)c1ccc(F)cc1)N(C)S(=O)(=O)c1ccccc1"),
              snkit::Refused("a sulfonic, sulfinic or sulfuric acid group in this arrangement"));
}

// Semicarbazides on several hydrazines: each centre is tried with the others as prefixes inside
// its groups, and the oxygen parent with the most prefixes, then the lowest locants, names the
// molecule. A thio parent is none while an oxygen centre is left unnamed, and alike units on a
// link, whose name is a multiplied one, are left to that road.
TEST_F(SNUnitSeniorityTest, SemicarbazidesOnSeveralHydrazinesStandOnTheSeniorCentre)
{
    const snkit::NameCase cases[] = {
        {"CNNC(=O)N[C@@H](C)NC(=O)NN", "(<i>S</i>)-4-(1-((hydrazinecarbonyl)amino)ethyl)-1-methylsemicarbazide"},
        {"CCNNC(=S)Nc1nc2ccc(NC(=O)NNc3ccccc3)cc2s1",
         "4-(2-(2-ethylhydrazine-1-carbothioamido)-1,3-benzothiazol-6-yl)-1-phenylsemicarbazide"},
        {"CNNC(=O)Nc1ccc2nc(NC(=O)NN(C)C)sc2c1",
         "1,1-dimethyl-4-(6-(2-methylhydrazine-1-carboxamido)-1,3-benzothiazol-2-yl)semicarbazide"},
        {"N#CCCNNC(=S)Nc1ccnc(NC(=S)NNCCC#N)c1",
         "1-(2-cyanoethyl)-4-(2-(2-(2-cyanoethyl)hydrazine-1-carbothioamido)pyridin-4-yl)thiosemicarbazide"},
        // A bare thiosemicarbazide there is its hydrazinecarbothioyl group's amino prefix.
        {"NNC(=S)Nc1ccnc(NC(=S)NN)c1", "4-(2-((hydrazinecarbothioyl)amino)pyridin-4-yl)thiosemicarbazide"},
    };
    ExpectNamesReadBack(cases);
    EXPECT_EQ(Name("CNC(=S)NNC(=O)Nc1ccc2nc(NC(=O)NNC(=S)NC)sc2c1"),
              snkit::Refused("a group on a urea, thiourea, guanidine or semicarbazide nitrogen that ranks above it or "
                             "has no prefix name here"));
}

// Semicarbazones on several carbonyl carbons: unlike ones, or alike ones the symmetry does not
// exchange, stand on one centre, the others cited as its (carbamoylhydrazinylidene) prefixes;
// alike ones on one linking group are multiplied, the group on single bonds named as the link of
// the units' nitrogens and its free valences turned into ylidenes.
TEST_F(SNUnitSeniorityTest, SemicarbazonesOnSeveralCarbonylsAreMultipliedOrPrefixes)
{
    const snkit::NameCase cases[] = {
        {"NC(=S)NN=Cc1ccc(CCC=NNC(N)=S)cc1",
         "1-(3-(4-((2-carbamothioylhydrazinylidene)methyl)phenyl)propylidene)thiosemicarbazide"},
        {"NC(=S)NN=Cc1ccc(CCc2ccc(C=NNC(N)=O)cc2)cc1",
         "1-(4-(2-(4-((2-carbamothioylhydrazinylidene)methyl)phenyl)ethyl)benzylidene)semicarbazide"},
        {"NC(=O)NN=CCCC=NNC(=O)NC", "1-(4-(2-carbamoylhydrazinylidene)butylidene)-4-methylsemicarbazide"},
        {"NNC(=O)Nc1ccc(NC(=O)NN)cc1", "4,4'-(1,4-phenylene)disemicarbazide"},
        {"NC(=O)NN=CCC=NNC(N)=O", "1,1'-(propane-1,3-diylidene)disemicarbazide"},
        {"NC(=O)NN=CC=CC=NNC(N)=O", "1,1'-(but-2-ene-1,4-diylidene)disemicarbazide"},
        {"NC(=O)NN=C1CCC(=NNC(N)=O)CC1", "1,1'-(cyclohexane-1,4-diylidene)disemicarbazide"},
        {"CNC(=S)NN=Cc1ccc(C=NNC(=S)NC)cc1", "1,1'-(1,4-phenylenebis(methanylylidene))bis(4-methylthiosemicarbazide)"},
        {"NC(=S)NN=Cc1ccc(O)c(-c2cc(C=NNC(N)=S)ccc2O)c1",
         "1,1'-((6,6'-dihydroxy-[1,1'-biphenyl]-3,3'-diyl)bis(methanylylidene))dithiosemicarbazide"},
        {"NC(=O)NN=Cc1ccc(N(c2ccc(C=NNC(N)=O)cc2)c2ccc(C=NNC(N)=O)cc2)cc1",
         "1,1',1''-((nitrilotris(4,1-phenylene))tris(methanylylidene))trisemicarbazide"},
        {"CC(=NNC(N)=S)c1ccc(-c2ccc(C(C)=NNC(N)=S)cc2)cc1",
         "1,1'-(([1,1'-biphenyl]-4,4'-diyl)bis(ethan-1-yl-1-ylidene))dithiosemicarbazide"},
        {"CCC(=NNC(N)=O)c1ccc(C(CC)=NNC(N)=O)cc1", "1,1'-((1,4-phenylene)bis(propan-1-yl-1-ylidene))disemicarbazide"},
        // Their C=N descriptors at the units' nitrogen locants, Z first.
        {"NC(=O)N/N=C/c1ccc(/C=N/NC(N)=O)cc1",
         "(1<i>E</i>,1'<i>E</i>)-1,1'-(1,4-phenylenebis(methanylylidene))disemicarbazide"},
        {"NC(=O)N/N=C\\c1ccc(/C=N/NC(N)=O)cc1",
         "(1<i>Z</i>,1'<i>E</i>)-1,1'-(1,4-phenylenebis(methanylylidene))disemicarbazide"},
        {"NC(=O)N/N=C\\CC/C=N\\NC(N)=O", "(1<i>Z</i>,1'<i>Z</i>)-1,1'-(butane-1,4-diylidene)disemicarbazide"},
    };
    ExpectNamesReadBack(cases);
}

// A sulfonamide outranks a semicarbazide, which is its hydrazine-1-carboxamido prefix also with
// two carbon groups on the far nitrogen, alike ones multiplied, unlike ones in alphabetical order
// (no more "(2,2-dimethylhydrazinyl)(...amino)methanone", a ketone's name).
TEST_F(SNUnitSeniorityTest, ASemicarbazideWithTwoGroupsOnItsHydrazineIsASulfonamidesPrefix)
{
    const snkit::NameCase cases[] = {
        {"CN(C)NC(=O)Nc1cccc(S(N)(=O)=O)c1", "3-(2,2-dimethylhydrazine-1-carboxamido)benzene-1-sulfonamide"},
        {"CCN(C)NC(=O)Nc1cccc(S(N)(=O)=O)c1", "3-(2-ethyl-2-methylhydrazine-1-carboxamido)benzene-1-sulfonamide"},
        {"CN(C)NC(=S)Nc1cccc(S(N)(=O)=O)c1", "3-(2,2-dimethylhydrazine-1-carbothioamido)benzene-1-sulfonamide"},
        {"CN(C)NC(=O)Nc1cccc(S(=O)(=O)N[C@H]2CCCO2)c1",
         "(<i>R</i>)-3-(2,2-dimethylhydrazine-1-carboxamido)-<i>N</i>-(oxolan-2-yl)benzene-1-sulfonamide"},
        {"CN(C)NC(=O)Nc1ccc(C(=O)O)cc1", "4-(2,2-dimethylhydrazine-1-carboxamido)benzoic acid"},
    };
    ExpectNamesReadBack(cases);
    // Without a senior group the semicarbazide stays the parent.
    EXPECT_EQ(Name("CN(C)NC(=O)Nc1ccccc1"), "1,1-dimethyl-4-phenylsemicarbazide");
}

// A sulfonyl or sulfinyl halide outranks carboxamides and ureas, its carbamoyl, amido and
// carbamoylamino prefixes; a carboxylic ester or acid halide outranks it.
TEST_F(SNUnitSeniorityTest, ASulfonylHalideOutranksTheAmidesBesideIt)
{
    const snkit::NameCase cases[] = {
        {"NC(=O)c1ccc(S(=O)(=O)Cl)cc1", "4-carbamoylbenzene-1-sulfonyl chloride"},
        {"CNC(=O)Nc1ccc(S(=O)(=O)Cl)cc1", "4-((methylcarbamoyl)amino)benzene-1-sulfonyl chloride"},
        {"NC(=O)c1ccc(S(=O)(=O)F)cc1", "4-carbamoylbenzene-1-sulfonyl fluoride"},
        {"CC(=O)N[C@@H](C)c1ccc(S(=O)(=O)Cl)cc1", "(<i>S</i>)-4-(1-acetamidoethyl)benzene-1-sulfonyl chloride"},
        {"COC(=O)c1ccc(S(=O)(=O)Cl)cc1", "methyl 4-(chlorosulfonyl)benzoate"},
        {"ClC(=O)c1ccc(S(=O)(=O)Cl)cc1", "4-(chlorosulfonyl)benzoyl chloride"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
