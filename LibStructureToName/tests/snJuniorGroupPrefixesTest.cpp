// Groups junior to the principal one that had no prefix: a sulfenamide's sulfur on an amino
// prefix, and the ester group of a ring nitrogen's carboxylate holding sulfonamides, secondary
// amides, ketones and other groups the ester outranks, or an oxime's nitrogen.

#include "snTestKit.h"

namespace {

class SNJuniorGroupPrefixesTest : public snkit::AssembledNames { };

TEST_F(SNJuniorGroupPrefixesTest, SulfenamideOnAnAminoPrefixIsItsSulfanylGroup)
{
    const snkit::NameCase cases[] = {
        {"O=C(O)c1ccc(NSc2ccccc2)cc1", "4-((phenylsulfanyl)amino)benzoic acid"},
        {"CSN(C)c1ccc(C(=O)O)cc1", "4-(methyl(methylsulfanyl)amino)benzoic acid"},
        {"O=C(O)CCSNCCC(O)C(=O)O", "4-(((2-carboxyethyl)sulfanyl)amino)-2-hydroxybutanoic acid"},
    };
    Expect(cases);
    ExpectReadBack({"O=C(O)c1ccc(NSc2ccccc2)cc1", "CSN(C)c1ccc(C(=O)O)cc1", "O=C(O)CCSNCCC(O)C(=O)O",
                    "Cc1cc(Br)ccc1SNc1cc(=O)[nH]c(=O)[nH]1"});
}

TEST_F(SNJuniorGroupPrefixesTest, SulfenamideInAnAcylGroupIsNamedByTheAcidsCopy)
{
    // Either way round: the sulfur on the acyl chain or on the amine's nitrogen.
    const snkit::NameCase cases[] = {
        {"O=C(NN=Cc1ccccc1)CNSc1ccccc1", "<i>N</i>'-benzylidene-2-((phenylsulfanyl)amino)ethanohydrazide"},
        {"OC(=O)c1ccc(NC(=O)CSNc2ccccc2)cc1", "4-((2-((phenylamino)sulfanyl)ethanoyl)amino)benzoic acid"},
    };
    Expect(cases);
    ExpectReadBack({"O=C(NN=Cc1ccccc1)CNSc1ccccc1", "OC(=O)c1ccc(NC(=O)CSNc2ccccc2)cc1",
                    "Cc1cc(Br)ccc1SNCC(=O)N/N=C1/C(=O)N(CC(=O)O)c2ccccc21"});
}

TEST_F(SNJuniorGroupPrefixesTest, RingCarboxylateEsterGroupCitesTheGroupsTheEsterOutranks)
{
    const snkit::NameCase cases[] = {
        {"O=C(Oc1ccc(S(N)(=O)=O)cc1)N1CCCCC1", "4-sulfamoylphenyl piperidine-1-carboxylate"},
        {"O=C(OCCS(=O)(=O)NC)N1CCCCC1", "2-(methylsulfamoyl)ethyl piperidine-1-carboxylate"},
        {"N#CCCOC(=O)N1CCCCC1", "2-cyanoethyl piperidine-1-carboxylate"},
        {"CC(=O)CCOC(=O)N1CCOCC1", "3-oxobutyl morpholine-4-carboxylate"},
        // An oxime's nitrogen as the alcohol atom, as for the oxime's other esters.
        {"O=C(ON=Cc1ccccc1)N1CCCCC1", "benzylideneamino piperidine-1-carboxylate"},
        // Hydrazones, hydrazines, oximes and a ring's N-hydroxy group in the ester group.
        {"O=C(Oc1ccc(C=NNc2ccccc2)cc1)N1CCCCC1", "4-((2-phenylhydrazinylidene)methyl)phenyl piperidine-1-carboxylate"},
        {"O=C(Oc1ccc(NNc2ccccc2)cc1)N1CCCCC1", "4-(2-phenylhydrazinyl)phenyl piperidine-1-carboxylate"},
        {"O=C(Oc1ccc(C=NO)cc1)N1CCCCC1", "4-((hydroxyimino)methyl)phenyl piperidine-1-carboxylate"},
        {"O=C(OC1CC(C)(C)N(O)C(C)(C)C1)N1CCCCC1",
         "1-hydroxy-2,2,6,6-tetramethylpiperidin-4-yl piperidine-1-carboxylate"},
    };
    Expect(cases);
    ExpectReadBack({"O=C(Oc1ccc(S(N)(=O)=O)cc1)N1CCCCC1", "O=C(OCCS(=O)(=O)NC)N1CCCCC1", "N#CCCOC(=O)N1CCCCC1",
                    "CC(=O)CCOC(=O)N1CCOCC1", "O=C(ON=Cc1ccccc1)N1CCCCC1", "CNC(=O)CCOC(=O)N1CCOCC1",
                    "N#Cc1c(-c2ccc(F)cc2)c(/C=N/OC(=O)n2c(=S)[nH]c3ccc(Cl)cc32)c[nH]c1=O",
                    "O=C(Oc1ccc(C=NNc2ccccc2)cc1)N1CCCCC1", "O=C(Oc1ccc(/C=N/O)cc1)N1CCCCC1",
                    "O=C(OC1CC(C)(C)N(O)C(C)(C)C1)N1CCCCC1"});
    // An acyl group on a hydrazone there makes a hydrazide, which the ester outranks too: its
    // acylhydrazinylidene prefix.
    EXPECT_EQ(Name("O=C(Oc1ccc(C=NNC(C)=O)cc1)N1CCCCC1"),
              "4-((2-acetylhydrazinylidene)methyl)phenyl piperidine-1-carboxylate");
    ExpectReadBack({"O=C(Oc1ccc(C=NNC(C)=O)cc1)N1CCCCC1"});
    // Acids and their esters in the ester group outrank or rival it: other roads, or refused.
    EXPECT_EQ(Name("O=C(OCC(=O)O)N1CCCCC1"), "2-((piperidine-1-carbonyl)oxy)ethanoic acid");
    EXPECT_EQ(Name("O=C(Oc1ccc(S(=O)(=O)O)cc1)N1CCCCC1"), "4-((piperidine-1-carbonyl)oxy)benzene-1-sulfonic acid");
}

TEST_F(SNJuniorGroupPrefixesTest, OximeOrHydrazoneOnASulfamoylNitrogensGroupIsItsPrefix)
{
    const snkit::NameCase cases[] = {
        {"O=C(O)c1ccc(S(=O)(=O)Nc2ccc(C=NNc3ccccc3)cc2)cc1",
         "4-((4-((2-phenylhydrazinylidene)methyl)phenyl)sulfamoyl)benzoic acid"},
        // A carbonyl between a carbon and a ring nitrogen there is an oxo prefix beside the ring's group.
        {"O=C(O)c1ccc(S(=O)(=O)NCC(=O)N2CCCCC2)cc1", "4-((2-oxo-2-(piperidin-1-yl)ethyl)sulfamoyl)benzoic acid"},
        {"O=C(O)c1ccc(S(=O)(=O)Nc2ccc(C=NO)cc2)cc1", "4-((4-((hydroxyimino)methyl)phenyl)sulfamoyl)benzoic acid"},
        {"CCOC(=O)c1ccc(S(=O)(=O)Nc2ccc(C(C)=NO)cc2)cc1",
         "ethyl 4-((4-(1-(hydroxyimino)ethyl)phenyl)sulfamoyl)benzoate"},
        {"O=C(O)c1ccc(S(=O)(=O)Nc2ccc(/C=N\\O)cc2)cc1",
         "(<i>Z</i>)-4-((4-((hydroxyimino)methyl)phenyl)sulfamoyl)benzoic acid"},
    };
    Expect(cases);
    ExpectReadBack({"O=C(O)c1ccc(S(=O)(=O)Nc2ccc(C=NNc3ccccc3)cc2)cc1", "O=C(O)c1ccc(S(=O)(=O)NCC(=O)N2CCCCC2)cc1",
                    "O=C(Oc1ccc(S(=O)(=O)NCC(=O)n2c3c(c4ccccc42)CCCC3)cc1)C(Cl)Cl",
                    "O=C(O)c1ccc(S(=O)(=O)Nc2ccc(C=NO)cc2)cc1", "CCOC(=O)c1ccc(S(=O)(=O)Nc2ccc(C(C)=NO)cc2)cc1",
                    "O=C(O)c1ccc(S(=O)(=O)Nc2ccc(/C=N\\O)cc2)cc1",
                    "CC1(C)C/C(=N\\O)c2ccc(NS(=O)(=O)c3ccc(OC(=O)C(Cl)Cl)cc3)cc2O1"});
}

TEST_F(SNJuniorGroupPrefixesTest, OximeEsterBesideASeniorAcidIsAnAcyloxyiminoPrefix)
{
    const snkit::NameCase cases[] = {
        {"CC(=O)ON=Cc1ccc(C(=O)O)cc1", "4-(((acetyloxy)imino)methyl)benzoic acid"},
        {"CC(=O)ON=C1CCC(C(=O)O)CC1", "4-((acetyloxy)imino)cyclohexane-1-carboxylic acid"},
        {"CC(=NOC(=O)c1ccccc1)c1ccc(C(=O)O)cc1", "4-(1-((benzoyloxy)imino)ethyl)benzoic acid"},
        {"CC(=O)O/N=C/c1ccc(C(=O)O)cc1", "(<i>E</i>)-4-(((acetyloxy)imino)methyl)benzoic acid"},
        // Without a senior group the oxime's ester names the molecule, as before.
        {"CC(=O)ON=Cc1ccc(C(N)=O)cc1", "(4-carbamoylbenzylidene)amino acetate"},
    };
    Expect(cases);
    ExpectReadBack({"CC(=O)ON=Cc1ccc(C(=O)O)cc1", "CC(=O)ON=C1CCC(C(=O)O)CC1", "CC(=NOC(=O)c1ccccc1)c1ccc(C(=O)O)cc1",
                    "CC(=O)O/N=C/c1ccc(C(=O)O)cc1"});
}

TEST_F(SNJuniorGroupPrefixesTest, HydrazideInAGroupBesideThePrincipalHydrazideIsItsPrefix)
{
    const snkit::NameCase cases[] = {
        // The ring's hydrazide is the principal one; the chain's is a prefix of its group.
        {"O=C(NN=Cc1ccccc1)COc1ccccc1C(C)=NNC(=O)c1ccccc1",
         "<i>N</i>'-(1-(2-(2-(2-benzylidenehydrazinyl)-2-oxoethoxy)phenyl)ethylidene)benzohydrazide"},
        {"O=C(NN=Cc1ccccc1)COc1ccccc1C(C)=NNC(C)=O",
         "2-(2-(1-(2-acetylhydrazinylidene)ethyl)phenoxy)-<i>N</i>'-benzylideneethanohydrazide"},
    };
    Expect(cases);
    ExpectReadBack({"O=C(NN=Cc1ccccc1)COc1ccccc1C(C)=NNC(=O)c1ccccc1", "O=C(NN=Cc1ccccc1)COc1ccccc1C(C)=NNC(C)=O",
                    "O=C(NN=Cc1ccccc1)COc1ccccc1CNNC(=O)c1ccccc1"});
    // With E or Z on the units each C=N is cited at its own ylidene word.
    const snkit::NameCase drawn[] = {
        {"O=C(COc1ccccc1CC(=O)N/N=C/c1ccc(Cl)cc1)N/N=C\\c1ccccc1",
         "<i>N</i>'-((<i>Z</i>)-benzylidene)-2-(2-(2-(2-((<i>E</i>)-4-chlorobenzylidene)hydrazinyl)-2-oxoethyl)phenoxy)"
         "ethanohydrazide"},
    };
    ExpectNamesReadBack(drawn);
}

TEST_F(SNJuniorGroupPrefixesTest, HeteroarylEsterBesideASeniorAcidIsAnAcyloxyPrefix)
{
    const snkit::NameCase cases[] = {
        {"O=C(O)CCc1ccc(OC(=O)C)nc1", "3-(6-(acetyloxy)pyridin-3-yl)propanoic acid"},
        {"O=C(O)CCCCn1ccc(OC(=O)C)n1", "5-(3-(acetyloxy)-1<i>H</i>-pyrazol-1-yl)pentanoic acid"},
        {"O=C(O)CCCCn1ccc(OC(=O)C(=O)NN=Cc2ccc(Cl)cc2)n1",
         "5-(3-((2-(2-(4-chlorobenzylidene)hydrazinyl)-2-oxoethanoyl)oxy)-1<i>H</i>-pyrazol-1-yl)pentanoic acid"},
    };
    Expect(cases);
    ExpectReadBack(
        {"O=C(O)CCc1ccc(OC(=O)C)nc1", "O=C(O)CCCCn1ccc(OC(=O)C)n1", "O=C(O)CCCCn1ccc(OC(=O)C(=O)NN=Cc2ccc(Cl)cc2)n1"});
}

}  // namespace
