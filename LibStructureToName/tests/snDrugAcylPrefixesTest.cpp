// Acyl prefixes of drug-like molecules: the carbonyl of a ring nitrogen beside a senior group is
// the ring's acyl group ("piperidine-1-carbonyl"), and a carboxy group there the ring's own
// carboxylic acid.

#include "snTestKit.h"

namespace {

using Case = snkit::NameCase;

class SNDrugAcylPrefixesTest : public snkit::AssembledNames { };

// The acid of a ring nitrogen is named by the ring ("piperidine-1-carboxylic acid"); beside a
// senior acid, ester or amide its acyl group is cited as the ring's "-carbonyl" prefix, the ring's
// own groups, hydro and replacement prefixes kept inside it.
TEST_F(SNDrugAcylPrefixesTest, RingNitrogenCarbonylBesideASeniorGroup)
{
    const Case cases[] = {
        {"OC(=O)N1CCCCC1", "piperidine-1-carboxylic acid"},
        {"O=C(N1CCCCC1)c1ccccc1C(=O)O", "2-(piperidine-1-carbonyl)benzoic acid"},
        {"O=C(N1CCCCC1)C1CCCCC1C(=O)O", "2-(piperidine-1-carbonyl)cyclohexane-1-carboxylic acid"},
        {"N1(CCN(CC1)C(=O)C2C3CC(C2C(=O)O)C=C3)CCO",
         "3-(4-(2-hydroxyethyl)piperazine-1-carbonyl)bicyclo[2.2.1]hept-5-ene-2-carboxylic acid"},
        {"Fc1c(cc(cc1)C(=O)NC(=O)N2CC(OC(C2)C)C)Cl",
         "3-chloro-<i>N</i>-(2,6-dimethylmorpholine-4-carbonyl)-4-fluorobenzamide"},
        {"s1c(nc2c1cc(cc2)C(=O)N3CCCCC3)NC(=O)c4ccc(cc4)N",
         "4-amino-<i>N</i>-(6-(piperidine-1-carbonyl)-1,3-benzothiazol-2-yl)benzamide"},
        {"n1(nc(cc1C)C)C(=O)C2C(CC=CC2)C(=O)O",
         "6-(3,5-dimethyl-1<i>H</i>-pyrazole-1-carbonyl)cyclohex-3-ene-1-carboxylic acid"},
        {"O=C(N1CCCc2ccccc12)c1ccccc1C(=O)O", "2-(1,2,3,4-tetrahydroquinoline-1-carbonyl)benzoic acid"},
        {"N2(CCc1c(cccc1)C2)C(=O)C4=Cc3c(cccc3)C(=O)O4",
         "3-(1,2,3,4-tetrahydroisoquinoline-2-carbonyl)-1<i>H</i>-isochromen-1-one"},
        {"OC(=O)N1CCC(CC1)C(=O)O", "piperidine-1,4-dicarboxylic acid"},
        {"OC(=O)N1CCCCC1C(=O)Nc1ccccc1", "2-(phenylcarbamoyl)piperidine-1-carboxylic acid"},
        {"O=C(N1CCCNCC1)c1ccccc1C(=O)O", "2-(1,4-diazepane-1-carbonyl)benzoic acid"},
        // Unchanged: an open-chain amide carbonyl stays the oxo and ring-yl prefixes of its chain.
        {"O=C(N1CCOCC1)CC(=O)O", "3-morpholino-3-oxopropanoic acid"},
    };
    ExpectNamesReadBack(cases);
    // Its ester outranks an amide: the ring's carboxylate, the amide an amino and oxo prefix of the
    // ester group, not the amide's name with an alkoxycarbonyl prefix.
    EXPECT_EQ(Name("CNC(=O)CCOC(=O)N1CCOCC1"), "3-(methylamino)-3-oxopropyl morpholine-4-carboxylate");
    // Nor does the carbonyl outrank a semicarbazone, whose urea carbon is no
    // "amino(...hydrazinyl)methanone": it is the semicarbazone's acyl prefix.
    EXPECT_EQ(Name("NC(=O)NN=Cc1ccc(cc1)C(=O)N1CCCCC1"), "1-(4-(piperidine-1-carbonyl)benzylidene)semicarbazide");
}

// An isoquinoline fusion component is cited by its contracted prefix ("isoquino[3,2-a]isoquinoline"),
// not as "isoquinolino".
TEST_F(SNDrugAcylPrefixesTest, IsoquinolineFusionPrefix)
{
    const Case cases[] = {
        {"O=C1N2CCc3ccccc3C2Cc2ccccc12", "5,6,13,13a-tetrahydro-8<i>H</i>-isoquino[3,2-<i>a</i>]isoquinolin-8-one"},
        {"O=C(C1C2N(CCc3ccccc23)C(=O)c4ccccc14)N5CCN(Cc6ccccc6)CC5",
         "13-(4-benzylpiperazine-1-carbonyl)-5,6,13,13a-tetrahydro-8<i>H</i>-isoquino[3,2-<i>a</i>]isoquinolin-8-one"},
    };
    ExpectNamesReadBack(cases);
}

// The groups on a carbamoyl or sulfamoyl nitrogen may hold ketones, ring pseudoketones (lactams,
// lactones, cyclic ureas) and ring sulfones, which rank below the amide and are their oxo prefixes.
TEST_F(SNDrugAcylPrefixesTest, OxoGroupsOnCarbamoylAndSulfamoylNitrogens)
{
    const Case cases[] = {
        {"S(=O)(=O)(Nc1ccc(cc1)C(=O)CCC)c2ccc(cc2)NC(=O)C",
         "<i>N</i>-(4-((4-butanoylphenyl)sulfamoyl)phenyl)acetamide"},
        {"CC(=O)Nc1ccc(S(=O)(=O)NC2CCSC2=O)cc1Cl",
         "<i>N</i>-(2-chloro-4-((2-oxothiolan-3-yl)sulfamoyl)phenyl)acetamide"},
        {"O=C(O)c1cc(S(=O)(=O)NCCN2CCNC2=O)ccc1O",
         "2-hydroxy-5-((2-(2-oxoimidazolidin-1-yl)ethyl)sulfamoyl)benzoic acid"},
    };
    ExpectNamesReadBack(cases);
    const Case lambda[] = {
        {"O=C(O)c1cccc(NC(=S)NC2CCS(=O)(=O)C2)c1",
         "3-(((1,1-dioxo-1<font face=\"Symbol\">l</font><sup>6</sup>-thiolan-3-yl)carbamothioyl)amino)benzoic acid"},
    };
    Expect(lambda);
}

}  // namespace
