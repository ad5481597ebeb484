// Hydrazides of several acid groups, alike esters of polyols, gem-diols, oxime carbamates, amido prefixes of esters,
// hydroxylamine and triazene parents, amino amides, acid salts whose ratio leaves protons on the anion, and prefix
// locants beside a cited suffix on fully substituted heterocycles.

#include "snTestKit.h"

namespace {

class SNHydrazidesAndSaltRatiosTest : public snkit::AssembledNames { };

TEST_F(SNHydrazidesAndSaltRatiosTest, SeveralBareHydrazidesMultiplyTheSuffix)
{
    const snkit::NameCase cases[] = {
        {"NNC(=O)CC(=O)NN", "propanedihydrazide"},
        {"NNC(=O)C(=O)NN", "ethanedihydrazide"},
        {"NNC(=O)C1C(C1C(=O)NN)C(=O)NN", "cyclopropane-1,2,3-tricarbohydrazide"},
        {"NNC(=O)c1ccc(cc1)C(=O)NN", "benzene-1,4-dicarbohydrazide"},
        {"NNC(=O)CC(O)(CC(=O)NN)C(=O)NN", "2-hydroxypropane-1,2,3-tricarbohydrazide"},
    };
    Expect(cases);
    // An acid outranks the hydrazides.
    for (const char* smiles : {"NNC(=O)CC(CC(=O)NN)C(=O)O"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0U) << smiles;
}

TEST_F(SNHydrazidesAndSaltRatiosTest, AcylHydrazonesOnOneLinkAreNamedOnOneHydrazide)
{
    // The bis-hydrazones of a dialdehyde or diketone: one hydrazide is the parent, the other with
    // the link its N'-ylidene prefix (no multiplicative name of these reads back).
    const snkit::NameCase cases[] = {
        {"O=C(NN=Cc1ccc(C=NNC(=O)c2ccccc2)cc1)c1ccccc1",
         "<i>N</i>'-(4-((2-benzoylhydrazinylidene)methyl)benzylidene)benzohydrazide"},
        {"CC(=O)NN=Cc1ccc(C=NNC(C)=O)cc1", "<i>N</i>'-(4-((2-acetylhydrazinylidene)methyl)benzylidene)acetohydrazide"},
        {"O=C(NN=Cc1ccc(C=NNC(=O)c2ccncc2)cc1)c1ccncc1",
         "<i>N</i>'-(4-((2-(pyridine-4-carbonyl)hydrazinylidene)methyl)benzylidene)pyridine-4-carbohydrazide"},
        {"O=C(NN=Cc1ccc(C=NNC(=O)c2ccccc2)o1)c1ccccc1",
         "<i>N</i>'-((5-((2-benzoylhydrazinylidene)methyl)furan-2-yl)methylene)benzohydrazide"},
        {"O=C(NN=C1CCC(=NNC(=O)c2ccccc2)CC1)c1ccccc1",
         "<i>N</i>'-(4-(2-benzoylhydrazinylidene)cyclohexylidene)benzohydrazide"},
        {"O=C(NN=CC=NNC(=O)c1ccccc1)c1ccccc1", "<i>N</i>'-(2-(2-benzoylhydrazinylidene)ethylidene)benzohydrazide"},
    };
    Expect(cases);
    ExpectReadBack({"O=C(NN=Cc1ccc(C=NNC(=O)c2ccccc2)cc1)c1ccccc1", "CC(=O)NN=Cc1ccc(C=NNC(C)=O)cc1",
                    "O=C(NN=Cc1ccc(C=NNC(=O)c2ccncc2)cc1)c1ccncc1", "O=C(NN=C1CCC(=NNC(=O)c2ccccc2)CC1)c1ccccc1",
                    "O=C(NN=CC=NNC(=O)c1ccccc1)c1ccccc1"});
    // Unlike units: an acyl group on a ring and one on a chain, the ring's hydrazide the parent
    // (rings before chains), its C=N cited in front of the name; of two rings, the one the ring
    // rules rank first.
    const snkit::NameCase unlike[] = {
        {"O=C(NN=Cc1ccc(C=NNC(=O)c2ccncc2)cc1)c1ccccc1",
         "<i>N</i>'-(4-((2-benzoylhydrazinylidene)methyl)benzylidene)pyridine-4-carbohydrazide"},
        {"O=C(NN=Cc1ccc(C=NNC(=O)c2ccco2)cc1)c1ccncc1",
         "<i>N</i>'-(4-((2-(furan-2-carbonyl)hydrazinylidene)methyl)benzylidene)pyridine-4-carbohydrazide"},
        {"CC(=O)NN=Cc1ccc(C=NNC(=O)c2ccccc2)cc1",
         "<i>N</i>'-(4-((2-acetylhydrazinylidene)methyl)benzylidene)benzohydrazide"},
        {"CCC(=O)NN=Cc1cccc(C=NNC(=O)c2ccncc2)c1",
         "<i>N</i>'-(3-((2-propanoylhydrazinylidene)methyl)benzylidene)pyridine-4-carbohydrazide"},
        {"CC(=O)N/N=C/c1ccc(/C=N\\NC(=O)c2ccccc2)cc1",
         "(<i>Z</i>)-<i>N</i>'-((4-((<i>E</i>)-(2-acetylhydrazinylidene)methyl)phenyl)methylene)benzohydrazide"},
    };
    ExpectNamesReadBack(unlike);
    // Rings the ring rules do not tell apart: the hydrazide whose parent cites more prefixes is
    // the parent, the other its acylhydrazinylidene prefix, in either atom order; so with a group
    // on one amide nitrogen.
    const snkit::NameCase moreprefixes[] = {
        {"O=C(NN=Cc1ccc(C=NNC(=O)c2ccc(C)cc2)cc1)c1ccccc1",
         "<i>N</i>'-(4-((2-benzoylhydrazinylidene)methyl)benzylidene)-4-methylbenzohydrazide"},
        {"O=C(NN=Cc1ccc(C=NNC(=O)c2ccccc2)cc1)c1ccc(C)cc1",
         "<i>N</i>'-(4-((2-benzoylhydrazinylidene)methyl)benzylidene)-4-methylbenzohydrazide"},
        {"O=C(NN=Cc1ccc(C=NN(C)C(=O)c2ccccc2)cc1)c1ccccc1",
         "<i>N</i>'-(4-((2-benzoylhydrazinylidene)methyl)benzylidene)-<i>N</i>-methylbenzohydrazide"},
    };
    ExpectNamesReadBack(moreprefixes);
}

TEST_F(SNHydrazidesAndSaltRatiosTest, AlikeAcylHydrazonesCiteEachCNDescriptorInItsWord)
{
    // The parent's C=N in front of the name, the prefix's in front of its own word; with one Z
    // the parent is the Z unit. A prefix word with a descriptor inside is no longer "benzylidene".
    const snkit::NameCase cases[] = {
        {"O=C(N/N=C/c1ccc(/C=N/NC(=O)c2ccccc2)cc1)c1ccccc1",
         "(<i>E</i>)-<i>N</i>'-((4-((<i>E</i>)-(2-benzoylhydrazinylidene)methyl)phenyl)methylene)benzohydrazide"},
        {"O=C(N/N=C/c1ccc(/C=N\\NC(=O)c2ccccc2)cc1)c1ccccc1",
         "(<i>Z</i>)-<i>N</i>'-((4-((<i>E</i>)-(2-benzoylhydrazinylidene)methyl)phenyl)methylene)benzohydrazide"},
        {"O=C(N/N=C\\c1ccc(/C=N\\NC(=O)c2ccccc2)cc1)c1ccccc1",
         "(<i>Z</i>)-<i>N</i>'-((4-((<i>Z</i>)-(2-benzoylhydrazinylidene)methyl)phenyl)methylene)benzohydrazide"},
        // One C=N drawn: it is the parent's.
        {"O=C(NN=Cc1ccc(/C=N/NC(=O)c2ccccc2)cc1)c1ccccc1",
         "(<i>E</i>)-<i>N</i>'-(4-((2-benzoylhydrazinylidene)methyl)benzylidene)benzohydrazide"},
        {"CC(=O)N/N=C/CC/C=N\\NC(C)=O",
         "(<i>Z</i>)-<i>N</i>'-((<i>E</i>)-4-(2-acetylhydrazinylidene)butylidene)acetohydrazide"},
    };
    Expect(cases);
    ExpectReadBack({"O=C(N/N=C/c1ccc(/C=N/NC(=O)c2ccccc2)cc1)c1ccccc1",
                    "O=C(N/N=C/c1ccc(/C=N\\NC(=O)c2ccccc2)cc1)c1ccccc1",
                    "O=C(N/N=C\\c1ccc(/C=N\\NC(=O)c2ccccc2)cc1)c1ccccc1",
                    "O=C(NN=Cc1ccc(/C=N/NC(=O)c2ccccc2)cc1)c1ccccc1", "CC(=O)N/N=C/CC/C=N\\NC(C)=O"});
}

TEST_F(SNHydrazidesAndSaltRatiosTest, AminoAcidAmidesWithNGroupsTakeTheSystematicWord)
{
    const snkit::NameCase cases[] = {
        {"NCC(=O)NC", "2-amino-<i>N</i>-methylethanamide"},
        {"NCC(=O)NO", "2-amino-<i>N</i>-hydroxyethanamide"},
        {"NC(Cc1ccc(O)cc1)C(=O)NO", "2-amino-<i>N</i>-hydroxy-3-(4-hydroxyphenyl)propanamide"},
        {"CC(C)C(N)C(=O)NC", "2-amino-<i>N</i>,3-dimethylbutanamide"},
        // Without N-groups the retained word stays.
        {"NCC(=O)OC", "methyl glycinate"},
    };
    Expect(cases);
}

TEST_F(SNHydrazidesAndSaltRatiosTest, HydroxylaminesCiteTheirGroupsByTheAtomCarryingThem)
{
    const snkit::NameCase cases[] = {
        {"NN", "hydrazine"},
        {"CON", "<i>O</i>-methylhydroxylamine"},
        {"NOCc1ccccc1", "<i>O</i>-benzylhydroxylamine"},
        {"CCN(CC)O", "<i>N</i>,<i>N</i>-diethylhydroxylamine"},
        {"CNOCC", "<i>O</i>-ethyl-<i>N</i>-methylhydroxylamine"},
        {"CN(C)OC", "<i>N</i>,<i>N</i>,<i>O</i>-trimethylhydroxylamine"},
        {"ONc1ccccc1", "<i>N</i>-phenylhydroxylamine"},
        // A nitroso group on the nitrogen is an N-prefix, as on an amine (NCI molecules).
        {"ON(N=O)C1=CC=CC=C1", "<i>N</i>-nitroso-<i>N</i>-phenylhydroxylamine"},
        {"ON(N=O)C1=C2C=CC=CC2=CC=C1", "<i>N</i>-(naphthalen-1-yl)-<i>N</i>-nitrosohydroxylamine"},
    };
    Expect(cases);
    // An acyl group on the oxygen is not this parent's (the acyl group's ester names that one);
    // on an amino acid's nitrogen its groups are the amino acid's, cited with N locants. Two
    // units on one link are the multiplied parent, tested with the multiplied units.
    EXPECT_EQ(Name("NOC(C)=O"), "amino acetate");
    EXPECT_EQ(Name("ON(N=O)CC(=O)O"), "<i>N</i>-hydroxy-<i>N</i>-nitrosoglycine");
    ExpectReadBack({"ON(N=O)C1=CC=CC=C1", "ON(N=O)C1=C2C=CC=CC2=CC=C1", "CON(N=O)C", "ON(N=O)CC(=O)O"});
}

TEST_F(SNHydrazidesAndSaltRatiosTest, TriazenesAreNumberedFromTheirDoubleBond)
{
    const snkit::NameCase cases[] = {
        {"CN(C)N=Nc1ccccc1", "3,3-dimethyl-1-phenyltriaz-1-ene"},
        {"c1ccccc1NN=Nc1ccccc1", "1,3-diphenyltriaz-1-ene"},
        {"CN=NNC", "1,3-dimethyltriaz-1-ene"},
        {"NN=NC", "1-methyltriaz-1-ene"},
    };
    Expect(cases);
    // Beside a senior group, or on a nitrogenous ring, the triazene is a prefix on its N1.
    const snkit::NameCase prefixes[] = {
        {"CN(C)N=Nc1ccc(cc1)C(=O)O", "4-(3,3-dimethyltriaz-1-en-1-yl)benzoic acid"},
        {"CNN=Nc1ccc(cc1)C(O)=O", "4-(3-methyltriaz-1-en-1-yl)benzoic acid"},
        {"OCCN(CCO)N=NC1=CC=C(C=C1)C(=O)O", "4-(3,3-bis(2-hydroxyethyl)triaz-1-en-1-yl)benzoic acid"},
        {"CCN(CC)N=NC1=CC=C(C=C1)S(N)(=O)=O", "4-(3,3-diethyltriaz-1-en-1-yl)benzene-1-sulfonamide"},
        {"CN(C)N=Nc1ncc[nH]1", "2-(3,3-dimethyltriaz-1-en-1-yl)-1<i>H</i>-imidazole"},
    };
    Expect(prefixes);
    ExpectReadBack({"CN(C)N=Nc1ccc(cc1)C(=O)O", "CNN=Nc1ccc(cc1)C(O)=O", "OCCN(CCO)N=NC1=CC=C(C=C1)C(=O)O",
                    "CCN(CC)N=NC1=CC=C(C=C1)S(N)(=O)=O", "CN(C)N=Nc1ncc[nH]1"});
    // Beside located descriptors the prefix cites its N=N's E or Z in its own word; it had gone
    // uncited and the structure was refused.
    const snkit::NameCase withCentres[] = {
        {"CN(C)/N=N/c1ccc(cc1)[C@@H](C)[C@H](C)O",
         "(2<i>S</i>,3<i>R</i>)-3-(4-((<i>E</i>)-3,3-dimethyltriaz-1-en-1-yl)phenyl)butan-2-ol"},
        {"CN(/N=N/C)c1ccc(cc1)[C@@H](C)[C@H](C)O",
         "(2<i>S</i>,3<i>R</i>)-3-(4-((<i>E</i>)-1,3-dimethyltriaz-2-en-1-yl)phenyl)butan-2-ol"},
    };
    ExpectNamesReadBack(withCentres);
}

TEST_F(SNHydrazidesAndSaltRatiosTest, FormazansCiteTheirDiazenylAndHydrazinylideneGroups)
{
    // The carbon between the two is an ordinary parent atom: beside a senior group it carries
    // both as prefixes, and without one the hydrazine is the parent.
    const snkit::NameCase cases[] = {
        {"CC(=O)C(=NNc1ccccc1)N=Nc1ccccc1", "1-(phenyldiazenyl)-1-(2-phenylhydrazinylidene)propan-2-one"},
        {"O=C(NC1=CC=CC=C1)C(=NNC2=CC=CC=C2)N=NC3=CC=CC=C3",
         "<i>N</i>-phenyl-2-(phenyldiazenyl)-2-(2-phenylhydrazinylidene)ethanamide"},
        {"N(N=C(N=NC1=CC=CC=C1)C2=CC=CC=C2)C3=CC=CC=C3", "1-phenyl-2-(phenyl(phenyldiazenyl)methylene)hydrazine"},
    };
    Expect(cases);
    ExpectReadBack({"CC(=O)C(=NNc1ccccc1)N=Nc1ccccc1", "O=C(NC1=CC=CC=C1)C(=NNC2=CC=CC=C2)N=NC3=CC=CC=C3",
                    "N(N=C(N=NC1=CC=CC=C1)C2=CC=CC=C2)C3=CC=CC=C3"});
}

TEST_F(SNHydrazidesAndSaltRatiosTest, AlikeEstersAndCarbamatesOfAPolyol)
{
    const snkit::NameCase cases[] = {
        {"CC(=O)OCCOCCOC(C)=O", "2-(2-(acetyloxy)ethoxy)ethyl acetate"},
        {"CC(=O)OCCN(CCOC(C)=O)CCOC(C)=O", "2-(bis(2-(acetyloxy)ethyl)amino)ethyl acetate"},
        {"CC(=O)OCC(COC(C)=O)(COC(C)=O)COC(C)=O", "3-(acetyloxy)-2,2-bis((acetyloxy)methyl)propyl acetate"},
        // A polyol that one group names keeps the multiplied ester word.
        {"CC(=O)OCCOC(C)=O", "ethane-1,2-diyl diacetate"},
    };
    Expect(cases);
    // Alike carbamates of one polyol multiply their word after the polyol's group.
    const snkit::NameCase carbamates[] = {
        {"O=C(Nc1ccccc1)OCCOC(=O)Nc1ccccc1", "ethane-1,2-diyl bis(phenylcarbamate)"},
        {"NC(=O)OCCCOC(N)=O", "propane-1,3-diyl dicarbamate"},
        {"CN(C)C(=O)Oc1ccc(OC(=O)N(C)C)cc1", "1,4-phenylene bis(dimethylcarbamate)"},
    };
    Expect(carbamates);
    // Unlike carbamates: one names the molecule, the other its (carbamoyl)oxy prefix.
    EXPECT_EQ(Name("CNC(=O)OCCOC(=O)NCC"), "2-((ethylcarbamoyl)oxy)ethyl methylcarbamate");
    // Esters on unlike arms each give another name: the first in order is taken.
    EXPECT_EQ(Name("CC(=O)OCCOCCCOC(C)=O"), "2-(3-(acetyloxy)propoxy)ethyl acetate");
}

TEST_F(SNHydrazidesAndSaltRatiosTest, GemDiolsAreDiols)
{
    const snkit::NameCase cases[] = {
        {"OC(O)C(Cl)(Cl)Cl", "2,2,2-trichloroethane-1,1-diol"},
        {"OC1(O)CCCCC1", "cyclohexane-1,1-diol"},
        {"OC(O)CC(=O)O", "3,3-dihydroxypropanoic acid"},
    };
    Expect(cases);
    // A hemiaminal is another class.
    EXPECT_EQ(Name("NC(O)(O)C").rfind("%Failure%", 0), 0U);
}

TEST_F(SNHydrazidesAndSaltRatiosTest, OximeCarbamatesAndTheLowerOximeLocant)
{
    const snkit::NameCase cases[] = {
        {"CC(C)=NOC(=O)Nc1ccccc1", "propan-2-one <i>O</i>-(phenylcarbamoyl) oxime"},
        {"CC(C)=NOC(N)=O", "propan-2-one <i>O</i>-carbamoyl oxime"},
        {"O=C(Nc1ccccc1)ON=C1CCCCC1", "cyclohexanone <i>O</i>-(phenylcarbamoyl) oxime"},
        // One oxime of two carbonyls alike takes the lower locant, whatever the atom order.
        {"CC(=O)C(C)=NO", "butane-2,3-dione 2-oxime"},
        {"CC(C(C)=O)=NO", "butane-2,3-dione 2-oxime"},
        {"CC(=O)C(C)=NOC(=O)Nc1ccccc1", "butane-2,3-dione <i>O</i>-(phenylcarbamoyl) 2-oxime"},
    };
    Expect(cases);
}

TEST_F(SNHydrazidesAndSaltRatiosTest, DiacylHydrazinesOfOneAcidAndAcylImines)
{
    // The hydrazide with the other acyl group as its N'-prefix (NCI 2744); an ylidene group on an amide nitrogen is an
    // N-prefix (NCI 4815).
    const snkit::NameCase cases[] = {
        {"O=C(NNC(=O)C1=CC=CC=C1)C2=CC=CC=C2", "<i>N</i>'-benzoylbenzohydrazide"},
        {"O=C(NNC(=O)c1ccncc1)c1ccncc1", "<i>N</i>'-(pyridine-4-carbonyl)pyridine-4-carbohydrazide"},
        {"CC(=O)N=CC1=C(O)C=CC=C1", "<i>N</i>-(2-hydroxybenzylidene)acetamide"},
        {"CC(=O)/N=C/c1ccccc1", "(<i>E</i>)-<i>N</i>-benzylideneacetamide"},
    };
    Expect(cases);
    ExpectReadBack({"O=C(NNC(=O)C1=CC=CC=C1)C2=CC=CC=C2", "O=C(NNC(=O)c1ccncc1)c1ccncc1", "CC(=O)N=CC1=C(O)C=CC=C1"});
    // Prefixes on the parent are ordered with the N'-prefix; of unlike acids on alike rings the
    // parent with more prefixes is the hydrazide.
    EXPECT_EQ(Name("Clc1ccc(cc1)C(=O)NNC(=O)c1ccc(Cl)cc1"), "4-chloro-<i>N</i>'-(4-chlorobenzoyl)benzohydrazide");
    EXPECT_EQ(Name("Cc1ccc(cc1)C(=O)NNC(=O)c1ccccc1"), "<i>N</i>'-benzoyl-4-methylbenzohydrazide");
}

TEST_F(SNHydrazidesAndSaltRatiosTest, AmidoPrefixesOfEstersBeforeOtherPrefixes)
{
    const snkit::NameCase cases[] = {
        {"CC(=O)Nc1ccc(OC(C)=O)cc1[N+](=O)[O-]", "4-acetamido-3-nitrophenyl acetate"},
        {"CC(=O)Nc1ccc(cc1C)C(=O)OC", "methyl 4-acetamido-3-methylbenzoate"},
        // The retained acid word, as for any ester.
        {"CC(=O)Nc1ccc(OC(C)=O)cc1", "4-acetamidophenyl acetate"},
        // First in an enclosed prefix of the ester group, or its only prefix (NCI 1622).
        {"CC(=O)NC1=C(C=NN1CCOC(C)=O)C#N", "2-(5-acetamido-4-cyano-1<i>H</i>-pyrazol-1-yl)ethyl acetate"},
        {"CC(=O)Nc1ccc(cc1)CCOC(C)=O", "2-(4-acetamidophenyl)ethyl acetate"},
        {"CC(=O)Nc1ccc(cc1)OCCOC(C)=O", "2-(4-acetamidophenoxy)ethyl acetate"},
    };
    Expect(cases);
    ExpectReadBack({"CC(=O)NC1=C(C=NN1CCOC(C)=O)C#N", "CC(=O)Nc1ccc(cc1)CCOC(C)=O", "CC(=O)Nc1ccc(cc1)OCCOC(C)=O"});
    // An acyl group with prefixes of its own is cited on an amino prefix.
    const snkit::NameCase acylamino[] = {
        {"OC(=O)c1ccc(NC(=O)c2ccccc2O)cc1", "4-((2-hydroxybenzoyl)amino)benzoic acid"},
        {"CC(NC(=O)c1ccc(cc1)[N+](=O)[O-])C(O)=O", "2-((4-nitrobenzoyl)amino)propanoic acid"},
        {"CCOC(=O)c1ccc(NC(=O)c2ccc(Cl)cc2)cc1", "ethyl 4-((4-chlorobenzoyl)amino)benzoate"},
        {"OC(=O)CNC(=O)c1ccccc1", "<i>N</i>-benzoylglycine"},
    };
    Expect(acylamino);
    // A carboxamide inside a prefix beside the senior acid is a carbamoyl prefix there too.
    const snkit::NameCase carbamoyl[] = {
        {"OC(=O)COc1ccccc1C(=O)Nc1ccccc1", "2-(2-(phenylcarbamoyl)phenoxy)ethanoic acid"},
        {"OC(=O)COc1ccccc1C(N)=O", "2-(2-carbamoylphenoxy)ethanoic acid"},
    };
    Expect(carbamoyl);
    // A free acid in the acyl group outranks the ester on the nitrogen's side, and names the
    // molecule (NCI 2466, 2474).
    const snkit::NameCase acidSide[] = {
        {"OC(=O)CCC(=O)NCC(=O)OC", "4-((2-methoxy-2-oxoethyl)amino)-4-oxobutanoic acid"},
        {"CCOC(=O)C(CC(C)C)NC(=O)C=CC(O)=O", "4-((1-ethoxy-4-methyl-1-oxopentan-2-yl)amino)-4-oxobut-2-enoic acid"},
        {"CCOC(=O)C(NC(=O)CC(=O)O)C(=O)OCC", "3-((1,3-diethoxy-1,3-dioxopropan-2-yl)amino)-3-oxopropanoic acid"},
    };
    Expect(acidSide);
    ExpectReadBack({"OC(=O)CCC(=O)NCC(=O)OC", "CCOC(=O)C(CC(C)C)NC(=O)C=CC(O)=O"});
    // A prefix that sorts after the amido word: the ester's road cites both in their order.
    EXPECT_EQ(Name("CC(=O)Nc1ccc(cc1Br)C(=O)OC"), "methyl 4-acetamido-3-bromobenzoate");
}

TEST_F(SNHydrazidesAndSaltRatiosTest, RingAssembliesAndNitroRingsLinkAlikeAmidesAndEsters)
{
    const snkit::NameCase cases[] = {
        {"CC(=O)Nc1ccc(cc1)-c1ccc(NC(C)=O)cc1", "<i>N</i>,<i>N</i>'-([1,1'-biphenyl]-4,4'-diyl)diacetamide"},
        {"CC(=O)Oc1ccc(cc1)-c1ccc(OC(C)=O)cc1", "[1,1'-biphenyl]-4,4'-diyl diacetate"},
        {"CC(=O)Nc1ccc(NC(C)=O)c(c1)[N+](=O)[O-]", "<i>N</i>,<i>N</i>'-(2-nitro-1,4-phenylene)diacetamide"},
    };
    Expect(cases);
}

TEST_F(SNHydrazidesAndSaltRatiosTest, OneBaseToSulfuricAcidIsTheHydrogenSulfate)
{
    const snkit::NameCase cases[] = {
        {"CCN.OS(O)(=O)=O", "ethanamine hydrogen sulfate"},
        {"Cc1cc(N)ccc1N.OS(O)(=O)=O", "2-methylbenzene-1,4-diamine hydrogen sulfate"},
        // A monoprotic acid and a carboxylic diacid give up every proton, as before.
        {"CN(C)C(N)=N.O[N+]([O-])=O", "1,1-dimethylguanidine nitrate"},
        // One base to a diacid that gives up both is no salt of one proton to each base.
        {"Nc1ccccc1.OC(=O)CCC(O)=O", "aniline compound with succinic acid (1:1)"},
    };
    Expect(cases);
}

TEST_F(SNHydrazidesAndSaltRatiosTest, AnAmidesOrThioamidesNitrogenTakesNoProton)
{
    // An amide or a thioamide beside an acid is no base: the pair is an adduct. A urea's
    // nitrogens still take the proton, as the reader takes them.
    const snkit::NameCase cases[] = {
        {"CN(C)C=O.OC(=O)c1ccccc1", "<i>N</i>,<i>N</i>-dimethylformamide compound with benzoic acid (1:1)"},
        {"CCCCCCCCCCCCC(CCCN)C(=O)O.S=c1[nH]c2cc(Cl)ccc2s1",
         "2-(3-aminopropyl)tetradecanoic acid compound with 5-chloro-1,3-benzothiazole-2(3<i>H</i>)-thione (1:1)"},
        {"NC(N)=O.OC(=O)C", "urea acetate"},
    };
    Expect(cases);
    ExpectReadBack({"CN(C)C=O.OC(=O)c1ccccc1", "CCCCCCCCCCCCC(CCCN)C(=O)O.S=c1[nH]c2cc(Cl)ccc2s1", "NC(N)=O.OC(=O)C"});
}

TEST_F(SNHydrazidesAndSaltRatiosTest, EsterWordsBesideASaltsOtherPartMakeAnAdduct)
{
    // A monoester anion's group word after the base ("pyridine methyl sulfate"), or an ester's
    // name before an anion of two words ("methyl glycinate hydrogen sulfate"), reads as one
    // ester: the two are named as drawn. Before a one-word anion the ester keeps the salt name.
    const snkit::NameCase cases[] = {
        {"C1=CC=NC=C1.COS(=O)(=O)O", "methyl hydrogen sulfate compound with pyridine (1:1)"},
        {"CSC(=N)N.O=S(=O)(O)OC(F)(F)F", "2-methylisothiourea compound with trifluoromethyl hydrogen sulfate (1:1)"},
        {"COC(=O)Oc1nc(N)nc(O)c1N.O=S(=O)(O)O",
         "2,5-diamino-6-hydroxypyrimidin-4-yl methyl carbonate compound with sulfuric acid (1:1)"},
        {"COC(=O)CN.OS(=O)(=O)O", "methyl glycinate compound with sulfuric acid (1:1)"},
        {"COC(=O)CN.OC(=O)C(F)(F)F", "methyl glycinate trifluoroethanoate"},
    };
    Expect(cases);
    ExpectReadBack({"C1=CC=NC=C1.COS(=O)(=O)O", "CSC(=N)N.O=S(=O)(O)OC(F)(F)F", "COC(=O)Oc1nc(N)nc(O)c1N.O=S(=O)(O)O",
                    "COC(=O)CN.OS(=O)(=O)O", "COC(=O)CN.OC(=O)C(F)(F)F"});
}

TEST_F(SNHydrazidesAndSaltRatiosTest, AcidsAndBasesDrawnApartSayTheirRatio)
{
    // A salt name tells the ratio by one base to each acid giving up one proton, by the charge
    // of an inorganic anion with one proton to each base, or by a half count for two of one base
    // to one or three of one acid; every other ratio, and a base that is an alcohol (whose name
    // beside an anion word reads as an ester), is an adduct with its counts.
    const snkit::NameCase cases[] = {
        {"NC(N)=N.OC(O)=O", "guanidine hydrogen carbonate"},
        {"NC(N)=N.NC(N)=N.OC(O)=O", "guanidine hemicarbonate"},
        {"c1ccncc1.c1ccncc1.OS(=O)(=O)O", "pyridine hemisulfate"},
        {"CCN(CC)CC.OC(=O)C", "<i>N</i>,<i>N</i>-diethylethanamine acetate"},
        {"CCN(CC)CC.CCN(CC)CC.OC(=O)C", "<i>N</i>,<i>N</i>-diethylethanamine hemiacetate"},
        {"CCN(CC)CC.CCN(CC)CC.OC(=O)CC(O)=O", "<i>N</i>,<i>N</i>-diethylethanamine hemimalonate"},
        {"Oc1cccc2cccnc12.OC(=O)c1ccccc1", "benzoic acid compound with quinolin-8-ol (1:1)"},
        {"NCCO.OC(=O)c1ccccc1", "2-aminoethan-1-ol compound with benzoic acid (1:1)"},
    };
    Expect(cases);
    ExpectReadBack({"NC(N)=N.OC(O)=O", "NC(N)=N.NC(N)=N.OC(O)=O", "c1ccncc1.c1ccncc1.OS(=O)(=O)O", "CCN(CC)CC.OC(=O)C",
                    "CCN(CC)CC.CCN(CC)CC.OC(=O)C", "CCN(CC)CC.CCN(CC)CC.OC(=O)CC(O)=O",
                    "Oc1cccc2cccnc12.OC(=O)c1ccccc1", "NCCO.OC(=O)c1ccccc1", "Nc1ccccc1.OC(=O)CCC(O)=O"});
}

TEST_F(SNHydrazidesAndSaltRatiosTest, FullySubstitutedHeteroringsCitePrefixLocantsBesideTheSuffix)
{
    const snkit::NameCase cases[] = {
        {"Cc1nnc(N)s1", "5-methyl-1,3,4-thiadiazol-2-amine"},
        {"Nc1nc(N)c(O)c(O)n1", "2,6-diaminopyrimidine-4,5-diol"},
        {"Nc1nc(N)nc(-c2ccccc2)n1", "6-phenyl-1,3,5-triazine-2,4-diamine"},
        // Without a cited suffix, and on carbocycles and chains, the locants stay out.
        {"Clc1nc(Cl)c(Cl)c(Cl)c1Cl", "perchloropyridine"},
        {"Oc1c(Cl)c(Cl)c(Cl)c(Cl)c1Cl", "pentachlorophenol"},
        {"OC(=O)C(F)(F)C(F)(F)C(F)(F)F", "heptafluorobutanoic acid"},
    };
    Expect(cases);
}

TEST_F(SNHydrazidesAndSaltRatiosTest, NewNamesReadBackToTheirStructures)
{
    ExpectReadBack({"NNC(=O)CC(=O)NN", "NNC(=O)C1C(C1C(=O)NN)C(=O)NN", "NNC(=O)CCCCC(=O)NN", "CCN.OS(O)(=O)=O",
                    "Cc1nnc(N)s1", "Nc1nc(N)c(O)c(O)n1", "Nc1nc(N)nc(-c2ccccc2)n1"});
}

}  // namespace
