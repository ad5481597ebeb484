// Nitrogen groups cited as prefixes beside a senior group: the nitroso group of an N-nitrosamine
// on the amino prefix, and a triazene joined to the parent by its N3 end; nitrile oxides, named
// from their nitrile with the class word "oxide"; an amino prefix on a ring nitrogen; alike
// hydrazones on one carbon group, hydrazine multiplied on its diylidene name.

#include "snTestKit.h"

#include <string>

namespace {

using Case = snkit::NameCase;

class SNNitrogenRoundSixTest : public snkit::AssembledNames { };

TEST_F(SNNitrogenRoundSixTest, NitrosoGroupOfAnAminoPrefix)
{
    const Case cases[] = {
        {"CC(O)CN(C)N=O", "1-(methyl(nitroso)amino)propan-2-ol"},
        {"CC(=O)OC(C)N(Cc1ccccc1)N=O", "1-(benzyl(nitroso)amino)ethyl acetate"},
        {"CCC(OC(C)=O)N(N=O)C(C)(C)C", "1-((<i>tert</i>-butyl)(nitroso)amino)propyl acetate"},
        {"COC(CN(COC(C)=O)N=O)OC", "((2,2-dimethoxyethyl)(nitroso)amino)methyl acetate"},
        // Alphabetical among the nitrogen's groups: nitroso before phenyl.
        {"OC(=O)CN(N=O)c1ccccc1", "<i>N</i>-nitroso-<i>N</i>-phenylglycine"},
        {"OC(=O)c1ccccc1N(C)N=O", "2-(methyl(nitroso)amino)benzoic acid"},
    };
    ExpectNamesReadBack(cases);
    // The nitrosamine as the parent amine keeps its N-nitroso name.
    EXPECT_EQ(Name("CCN(C)N=O"), "<i>N</i>-methyl-<i>N</i>-nitrosoethanamine");
}

TEST_F(SNNitrogenRoundSixTest, TriazeneOnTheParentByItsThirdNitrogen)
{
    const Case cases[] = {
        {"OC(=O)c1ccccc1NN=Nc1ccccc1", "2-(3-phenyltriaz-2-en-1-yl)benzoic acid"},
        {"CCc1ccccc1N=NNc1ccccc1C(=O)OC", "methyl 2-(3-(2-ethylphenyl)triaz-2-en-1-yl)benzoate"},
        // The groups of both ends, the attached end numbered 1.
        {"OC(=O)c1ccccc1N(C)N=Nc1ccccc1", "2-(1-methyl-3-phenyltriaz-2-en-1-yl)benzoic acid"},
        {"OC(=O)c1ccccc1N(C)N=NC", "2-(1,3-dimethyltriaz-2-en-1-yl)benzoic acid"},
        {"OCCN(C)N=Nc1ccccc1", "2-(1-methyl-3-phenyltriaz-2-en-1-yl)ethan-1-ol"},
        // By its N1 end, as before.
        {"OC(=O)c1ccccc1N=NN(C)C", "2-(3,3-dimethyltriaz-1-en-1-yl)benzoic acid"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNNitrogenRoundSixTest, NitrileOxidesTakeTheClassWordOxide)
{
    const Case cases[] = {
        {"CC#[N+][O-]", "acetonitrile oxide"},
        {"c1ccccc1C#[N+][O-]", "benzonitrile oxide"},
        {"Clc1ccccc1C#[N+][O-]", "2-chlorobenzonitrile oxide"},
        {"Nc1nonc1C#[N+][O-]", "4-amino-1,2,5-oxadiazole-3-carbonitrile oxide"},
        {"C[C@H](Cl)C#[N+][O-]", "(<i>S</i>)-2-chloropropanenitrile oxide"},
        // Hydrogen cyanide's oxide (fulminic acid) by its one-carbon nitrile name.
        {"C#[N+][O-]", "formonitrile oxide"},
    };
    ExpectNamesReadBack(cases);
    // Beside a senior acid or another nitrile the oxide's nitrile is a cyano prefix, whose oxide
    // has no prefix name; two oxides would need their count.
    const std::string refusal =
        snkit::Failure("This structure cannot be named yet: a nitrile oxide in this arrangement");
    EXPECT_EQ(Name("OC(=O)c1ccc(C#[N+][O-])cc1"), refusal);
    EXPECT_EQ(Name("N#Cc1ccc(C#[N+][O-])cc1"), refusal);
    EXPECT_EQ(Name("[O-][N+]#Cc1ccc(C#[N+][O-])cc1"), refusal);
}

TEST_F(SNNitrogenRoundSixTest, AminoPrefixOnARingNitrogenCitesTheRingsGroup)
{
    const Case cases[] = {
        {"OC(=O)c1ccccc1NN1CCCCC1", "2-((piperidin-1-yl)amino)benzoic acid"},
        {"OC(=O)CNN1CCOCC1", "<i>N</i>-morpholinoglycine"},
        {"OC(=O)c1ccccc1N(C)N1CCCCC1", "2-(methyl(piperidin-1-yl)amino)benzoic acid"},
        {"OCCNn1cccc1", "2-((1<i>H</i>-pyrrol-1-yl)amino)ethan-1-ol"},
        {"OC(=O)c1ccccc1NN1C(=O)CCC1=O", "2-((2,5-dioxopyrrolidin-1-yl)amino)benzoic acid"},
        {"O=C1C(=CNN2CCCCC2)C(=O)OC(C)(C)O1",
         "2,2-dimethyl-5-(((piperidin-1-yl)amino)methylene)-1,3-dioxane-4,6-dione"},
    };
    ExpectNamesReadBack(cases);
    // Two ring nitrogens on one amino nitrogen (a triazane) are not named.
    EXPECT_EQ(Name("OC(=O)c1ccccc1N(N1CCCC1)N1CCCC1"),
              snkit::Failure("This structure cannot be named yet: a nitrogen bound to two nitrogens here"));
}

TEST_F(SNNitrogenRoundSixTest, AlikeHydrazonesOnOneGroupMultiplyHydrazine)
{
    const Case cases[] = {
        {"N(N=C2CC(CC(=NNc1ccccc1)C2)(C)C)c3ccccc3",
         "1,1'-(5,5-dimethylcyclohexane-1,3-diylidene)bis(2-phenylhydrazine)"},
        {"NN=C1CCCC(=NN)C1", "1,1'-(cyclohexane-1,3-diylidene)dihydrazine"},
        {"CN(C)N=C(C)C(C)=NN(C)C", "1,1'-(butane-2,3-diylidene)bis(2,2-dimethylhydrazine)"},
        {"c1ccccc1NN=C1C=CC(=NNc2ccccc2)C=C1", "1,1'-(cyclohexa-2,5-diene-1,4-diylidene)bis(2-phenylhydrazine)"},
        {"c1ccccc1NN=C1CCCC(=NNc2ccccc2)C1=NNc1ccccc1",
         "1,1',1''-(cyclohexane-1,2,3-triylidene)tris(2-phenylhydrazine)"},
        // A ring with oxygen is junior to hydrazine; one with nitrogen is senior to it.
        {"c1ccccc1NN=C1CCCC(=NNc2ccccc2)O1", "1,1'-(oxane-2,6-diylidene)bis(2-phenylhydrazine)"},
        {"c1ccccc1NN=C1CNCC(=NNc2ccccc2)C1", "3,5-bis(2-phenylhydrazinylidene)piperidine"},
    };
    ExpectNamesReadBack(cases);
    const std::string refusal =
        snkit::Failure("This structure cannot be named yet: a hydrazine or hydrazide in this arrangement");
    // Unlike units, and an aldehyde's hydrazone, whose group has no dione name.
    EXPECT_EQ(Name("c1ccccc1NN=C1CCCC(=NNc2ccccc2C)C1"), refusal);
    EXPECT_EQ(Name("CC(C=NNc1ccccc1)=NNc1ccccc1"), refusal);
    // Drawn C=N descriptors stand before the group's name at its locants: unlike ones, Z at the
    // lower locant, only where the group drawn flat exchanges its ends (else they would need the
    // group's numbering); one left open would need a descriptor of its own.
    const Case drawn[] = {
        {"c1ccccc1N/N=C(C)/C/C(C)=N/Nc1ccccc1",
         "1,1'-((2<i>E</i>,4<i>E</i>)-pentane-2,4-diylidene)bis(2-phenylhydrazine)"},
        {"CC1(C)C/C(=N\\Nc2ccccc2)C/C(=N/Nc2ccccc2)C1",
         "1,1'-((1<i>E</i>,3<i>E</i>)-5,5-dimethylcyclohexane-1,3-diylidene)bis(2-phenylhydrazine)"},
        {"CC1(C)C/C(=N/Nc2ccccc2)C/C(=N\\Nc2ccccc2)C1",
         "1,1'-((1<i>Z</i>,3<i>Z</i>)-5,5-dimethylcyclohexane-1,3-diylidene)bis(2-phenylhydrazine)"},
        {"CN(C)/N=C(C)/C(C)=N/N(C)C", "1,1'-((2<i>E</i>,3<i>E</i>)-butane-2,3-diylidene)bis(2,2-dimethylhydrazine)"},
    };
    ExpectNamesReadBack(drawn);
    const Case unlike[] = {
        {"CC1(C)C/C(=N/Nc2ccccc2)C/C(=N/Nc2ccccc2)C1",
         "1,1'-((1<i>Z</i>,3<i>E</i>)-5,5-dimethylcyclohexane-1,3-diylidene)bis(2-phenylhydrazine)"},
        {"c1ccccc1N/N=C(C)/C/C(C)=N\\Nc1ccccc1",
         "1,1'-((2<i>Z</i>,4<i>E</i>)-pentane-2,4-diylidene)bis(2-phenylhydrazine)"},
    };
    ExpectNamesReadBack(unlike);
    EXPECT_EQ(Name("CC1CC/C(=N/Nc2ccccc2)C/C(=N/Nc2ccccc2)C1"), refusal);
    EXPECT_EQ(Name("c1ccccc1N/N=C(C)/CC(C)=NNc1ccccc1"), refusal);
}

}  // namespace
