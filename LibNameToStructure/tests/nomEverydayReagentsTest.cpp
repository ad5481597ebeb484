// Reagents, salts and retained names a chemist types, by the structures they give.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <string>

namespace {

class EverydayReagentsTest : public nomkit::NameTest<NameToStruct> { };

TEST_F(EverydayReagentsTest, ReagentsByTheirEverydayNames)
{
    const Case cases[] = {
        {"di-tert-butyl dicarbonate", "CC(C)(C)OC(=O)OC(=O)OC(C)(C)C"},
        {"dimethyl dicarbonate", "COC(=O)OC(=O)OC"},
        {"(9H-fluoren-9-yl)methyl carbonochloridate", "ClC(=O)OCC1c2ccccc2-c2ccccc12"},
        {"ethyl acetoacetate", "CCOC(=O)CC(C)=O"},
        {"phosphoryl chloride", "ClP(Cl)(Cl)=O"},
        {"triethyl phosphite", "CCOP(OCC)OCC"},
        // Chemists' diethyl phosphite is the P-H tautomer.
        {"diethyl phosphite", "CCOP(=O)OCC"},
        {"N,N'-dicyclohexylcarbodiimide", "C1CCC(CC1)N=C=NC1CCCCC1"},
        {"diisopropylcarbodiimide", "CC(C)N=C=NC(C)C"},
        {"propargyl bromide", "BrCC#C"},
        {"hexamethylphosphoramide", "CN(C)P(=O)(N(C)C)N(C)C"},
        {"4-dimethylaminopyridine", "CN(C)c1ccncc1"},
        {"N-methyl-2-pyrrolidone", "CN1CCCC1=O"},
        {"lithium diisopropylamide", "CC(C)[N-]C(C)C.[Li+]"},
        {"lithium aluminum hydride", "[Li+].[AlH4-]"},
        {"sodium borohydride", "[Na+].[BH4-]"},
        {"sodium hydride", "[Na+].[H-]"},
        {"sodium sec-butoxide", "CCC(C)[O-].[Na+]"},
        {"hydrogen chloride", "Cl"},
        {"deuterium oxide", "[2H]O[2H]"},
        {"diethyl azodicarboxylate", "CCOC(=O)N=NC(=O)OCC"},
        {"diisopropyl azodicarboxylate", "CC(C)OC(=O)N=NC(=O)OC(C)C"},
        {"triethyl orthoformate", "CCOC(OCC)OCC"},
        {"tosyl chloride", "Cc1ccc(cc1)S(Cl)(=O)=O"},
        {"mesyl chloride", "CS(Cl)(=O)=O"},
        {"trityl chloride", "ClC(c1ccccc1)(c1ccccc1)c1ccccc1"},
        {"sodium azide", "[N-]=[N+]=[N-].[Na+]"},
        {"trimethylsilyl azide", "C[Si](C)(C)N=[N+]=[N-]"},
        {"sodium hypochlorite", "[O-]Cl.[Na+]"},
        {"potassium permanganate", "[O-][Mn](=O)(=O)=O.[K+]"},
        {"sodium thiosulfate", "[O-]S([O-])(=O)=S.[Na+].[Na+]"},
        {"ethylene carbonate", "O=C1OCCO1"},
        {"propylene carbonate", "CC1COC(=O)O1"},
        {"2,6-lutidine", "Cc1cccc(C)n1"},
        {"4-picoline", "Cc1ccncc1"},
        {"quinuclidine", "C1CN2CCC1CC2"},
        {"sulfolane", "O=S1(=O)CCCC1"},
        {"epichlorohydrin", "ClCC1CO1"},
        {"sodium triacetoxyborohydride", "CC(=O)O[BH-](OC(C)=O)OC(C)=O.[Na+]"},
        {"sodium cyanoborohydride", "[BH3-]C#N.[Na+]"},
        {"3-chloroperbenzoic acid", "OOC(=O)c1cccc(Cl)c1"},
        {"azobisisobutyronitrile", "CC(C)(C#N)N=NC(C)(C)C#N"},
        {"diphenylphosphoryl azide", "[N-]=[N+]=NP(=O)(Oc1ccccc1)Oc1ccccc1"},
        {"dimethyl disulfide", "CSSC"},
        {"diethyl tartrate", "CCOC(=O)C(O)C(O)C(=O)OCC"},
        {"sodium malate", "[O-]C(=O)CC(O)C([O-])=O.[Na+].[Na+]"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(EverydayReagentsTest, PhosphonateGroupsOfTheAnionsOwnWordGoOnPhosphorus)
{
    const Case cases[] = {
        {"diethyl (chloromethyl)phosphonate", "CCOP(=O)(CCl)OCC"},
        {"diethyl methylphosphonate", "CCOP(C)(=O)OCC"},
        {"diethyl benzylphosphonate", "CCOP(=O)(Cc1ccccc1)OCC"},
        {"disodium methylphosphonate", "CP([O-])([O-])=O.[Na+].[Na+]"},
        {"diethyl phosphonate", "CCOP(=O)OCC"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(EverydayReagentsTest, SaltsBalanceTheirChargesOrFail)
{
    const Case cases[] = {
        {"choline chloride", "C[N+](C)(C)CCO.[Cl-]"},
        {"sodium citrate", "OC(CC(=O)[O-])(CC(=O)[O-])C(=O)[O-].[Na+].[Na+].[Na+]"},
        {"trisodium citrate", "OC(CC(=O)[O-])(CC(=O)[O-])C(=O)[O-].[Na+].[Na+].[Na+]"},
        {"triethyl citrate", "CCOC(=O)CC(O)(CC(=O)OCC)C(=O)OCC"},
        {"tetrabutylammonium bromide", "CCCC[N+](CCCC)(CCCC)CCCC.[Br-]"},
        {"methyltriphenylphosphonium bromide", "C[P+](c1ccccc1)(c1ccccc1)c1ccccc1.[Br-]"},
        {"trimethylsulfonium iodide", "C[S+](C)C.[I-]"},
        {"pyridinium tosylate", "c1cc[nH+]cc1.Cc1ccc(cc1)S(=O)(=O)[O-]"},
        {"trimethylsilyl triflate", "C[Si](C)(C)OS(=O)(=O)C(F)(F)F"},
        {"ethyl mesylate", "CCOS(C)(=O)=O"},
        {"potassium hydrogen phthalate", "OC(=O)c1ccccc1C(=O)[O-].[K+]"},
        {"sodium hydrogen phthalate", "OC(=O)c1ccccc1C(=O)[O-].[Na+]"},
        {"potassium hydrogen tartrate", "OC(=O)C(O)C(O)C([O-])=O.[K+]"},
        {"sodium hydrogen succinate", "OC(=O)CCC([O-])=O.[Na+]"},
        {"methyl hydrogen succinate", "COC(=O)CCC(O)=O"},
        // Fewer cation charges than the anion has leave its other sites protonated.
        {"disodium phosphate", "OP(=O)([O-])[O-].[Na+].[Na+]"},
        {"monopotassium phosphate", "OP(O)([O-])=O.[K+]"},
        {"diammonium phosphate", "OP([O-])([O-])=O.[NH4+].[NH4+]"},
        // One sodium on glutamate leaves the alpha carboxyl acid, as with no count.
        {"monosodium glutamate", "N[C@@H](CCC(=O)[O-])C(=O)O.[Na+]"},
        {"tricalcium phosphate", "[O-]P([O-])([O-])=O.[O-]P([O-])([O-])=O.[Ca+2].[Ca+2].[Ca+2]"},
        // An acid's anion after a cation word is its counterion, not an ester of the cation.
        {"pyridinium acetate", "c1cc[nH+]cc1.CC(=O)[O-]"},
        {"pyridinium benzenesulfonate", "c1cc[nH+]cc1.[O-]S(=O)(=O)c1ccccc1"},
        {"triethylammonium acetate", "CC[NH+](CC)CC.CC(=O)[O-]"},
        // A metal's oxidation state holds before an acid's anion too.
        {"copper(II) acetate", "CC(=O)[O-].CC(=O)[O-].[Cu+2]"},
        {"iron(III) acetate", "CC(=O)[O-].CC(=O)[O-].CC(=O)[O-].[Fe+3]"},
        {"lead(IV) acetate", "CC(=O)[O-].CC(=O)[O-].CC(=O)[O-].CC(=O)[O-].[Pb+4]"},
    };
    Check(std::begin(cases), std::end(cases));
    bool ambiguous = false;
    EXPECT_EQ(Smiles("disodium phosphate", &ambiguous), Expected("OP(=O)([O-])[O-].[Na+].[Na+]"));
    EXPECT_FALSE(ambiguous);
    // A citrate's carboxylates differ: which one keeps its hydrogen is a choice.
    EXPECT_NE(Smiles("disodium citrate", &ambiguous).substr(0, 1), "!");
    EXPECT_TRUE(ambiguous);
    // Counts that cannot balance fail rather than leave a charged salt.
    for (const char* name : {"trisodium sulfate", "tetrasodium citrate", "dicalcium phosphate"})
        EXPECT_EQ(Smiles(name).substr(0, 1), "!") << name;
}

TEST_F(EverydayReagentsTest, RetainedRingsAndTrivialNames)
{
    const Case cases[] = {
        {"isoxazole", "c1cnoc1"},
        {"isothiazole", "c1cnsc1"},
        {"3-methylisoxazole", "Cc1ccon1"},
        {"isoxazol-5-amine", "Nc1ccno1"},
        {"triphenylene", "c1ccc2c(c1)c1ccccc1c1ccccc21"},
        {"2-methyltriphenylene", "Cc1ccc2c(c1)c1ccccc1c1ccccc21"},
        {"chrysene", "c1ccc2c(c1)ccc1c3ccccc3ccc21"},
        // Position 5 is in a bay, next to the fusion atom 4b.
        {"5-methylchrysene", "Cc1cc2ccccc2c2ccc3ccccc3c12"},
        {"thianthrene", "c1ccc2c(c1)Sc1ccccc1S2"},
        {"2-chlorothianthrene", "Clc1ccc2Sc3ccccc3Sc2c1"},
        {"thianthrene 5-oxide", "O=S1c2ccccc2Sc2ccccc12"},
        {"chromane", "C1CCc2ccccc2O1"},
        {"2-(3,4-dihydroxyphenyl)chromane-3,5,7-triol", "OC1Cc2c(O)cc(O)cc2OC1c1ccc(O)c(O)c1"},
        {"2-(3,4-dihydroxyphenyl)-3,5,7-trihydroxychroman-4-one", "OC1C(Oc2cc(O)cc(O)c2C1=O)c1ccc(O)c(O)c1"},
        {"isochromane-1,3-dione", "O=C1Cc2ccccc2C(=O)O1"},
        // Pentalene, heptalene and octalene are ring names, not "hepta" + "al" + "ene".
        {"pentalene", "C1=CC2=CC=CC2=C1"},
        {"heptalene", "C1=CC=CC2=CC=CC=CC2=C1"},
        {"octalene", "C1=CC=CC=C2C=CC=CC=CC2=C1"},
        {"hept-2-enal", "CCCCC=CC=O"},
        {"N-(1,2,3,10-tetramethoxy-9-oxo-5,6,7,9-tetrahydrobenzo[a]heptalen-7-yl)acetamide",
         "COC1=CC=C2C(=CC1=O)C(CCC1=CC(OC)=C(OC)C(OC)=C21)NC(C)=O"},
        {"picric acid", "Oc1c(cc(cc1[N+]([O-])=O)[N+]([O-])=O)[N+]([O-])=O"},
        {"2-(4-methoxyphenyl)pyridine compound with picric acid (1:1)",
         "COc1ccc(cc1)-c1ccccn1.Oc1c(cc(cc1[N+]([O-])=O)[N+]([O-])=O)[N+]([O-])=O"},
        {"2-pyridone", "O=c1cccc[nH]1"},
        {"4-pyridone", "O=c1cc[nH]cc1"},
        {"2-furaldehyde", "O=Cc1ccco1"},
        {"caprolactam", "O=C1CCCCCN1"},
        {"tryptamine", "NCCc1c[nH]c2ccccc12"},
        {"tartaric acid", "OC(C(O)C(O)=O)C(O)=O"},
        {"malic acid", "OC(CC(O)=O)C(O)=O"},
        {"propargyl alcohol", "OCC#C"},
        {"furfuryl alcohol", "OCc1ccco1"},
        {"p-cresol", "Cc1ccc(O)cc1"},
        // Mesityl is no group of mesitylene here.
        {"mesityl oxide", "CC(C)=CC(C)=O"},
        {"metformin", "CN(C)C(=N)NC(N)=N"},
        // Natural products carry the natural configuration.
        {"ascorbic acid", "OC[C@H](O)[C@H]1OC(=O)C(O)=C1O"},
        {"menthol", "CC(C)[C@@H]1CC[C@@H](C)C[C@H]1O"},
        {"cholesterol", "C[C@H](CCCC(C)C)[C@H]1CC[C@@H]2[C@@]1(CC[C@H]3[C@H]2CC=C4[C@@]3(CC[C@@H](C4)O)C)C"},
        {"morphine", "CN1CC[C@]23[C@@H]4[C@H]1CC5=C2C(=C(C=C5)O)O[C@H]3[C@H](C=C4)O"},
        {"quinine", "COC1=CC2=C(C=CN=C2C=C1)[C@H]([C@@H]3C[C@@H]4CCN3C[C@@H]4C=C)O"},
        {"potassium sorbate", "C/C=C/C=C/C(=O)[O-].[K+]"},
        {"2-[2-(2,6-dichloroanilino)phenyl]acetic acid", "OC(=O)Cc1ccccc1Nc1c(Cl)cccc1Cl"},
    };
    Check(std::begin(cases), std::end(cases));
    // Whole names take no groups.
    for (const char* name : {"chlorotryptamine", "methylcaprolactam"})
        EXPECT_EQ(Smiles(name).substr(0, 1), "!") << name;
}

// A whole name stored finished is also a component of a several-component name: its words
// alone ("hydrogen", "water") are unknown.
TEST_F(EverydayReagentsTest, WholeNamesAsComponents)
{
    const Case cases[] = {
        {"ethanol compound with hydrogen cyanide (1:1)", "CCO.C#N"},
        {"hydrogen cyanide compound with pyridine (2:1)", "C#N.C#N.c1ccncc1"},
        {"ethanol compound with water (1:2)", "CCO.O.O"},
        {"methanol compound with hydrogen chloride (1:1)", "CO.Cl"},
        {"methanol compound with ethanol and hydrogen cyanide (1:1:1)", "CO.CCO.C#N"},
        {"hydrogen cyanide hydrate", "C#N.O"},
        {"hydrogen cyanide hemihydrate", "C#N.C#N.O"},
        {"hydrogen peroxide dihydrate", "OO.O.O"},
        {"hydrogen cyanide hydrochloride", "C#N.Cl"},
        // A locant of a component stays its own ("2-pyridone" is no locant and a stored name).
        {"2-aminoethanol compound with water (1:1)", "NCCO.O"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Oxides and halides of carbon, silicon and germanium are molecules.
TEST_F(EverydayReagentsTest, CovalentOxidesAndHalidesOfTheCarbonGroup)
{
    const Case cases[] = {
        {"silicon dioxide", "O=[Si]=O"},
        {"silicon tetrafluoride", "F[Si](F)(F)F"},
        {"silicon tetrabromide", "Br[Si](Br)(Br)Br"},
        {"carbon oxide sulfide", "O=C=S"},
        {"carbonyl sulfide", "O=C=S"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Acyl chlorides, small inorganic reagents and solvents by the names on their bottles.
TEST_F(EverydayReagentsTest, BottleNamesOfAcylChloridesAndSmallReagents)
{
    const Case cases[] = {
        {"isobutyryl chloride", "CC(C)C(Cl)=O"},
        {"valeryl chloride", "CCCCC(Cl)=O"},
        {"isovaleryl chloride", "CC(C)CC(Cl)=O"},
        {"crotonyl chloride", "C/C=C/C(Cl)=O"},
        {"N-isobutyrylglycine", "CC(C)C(=O)NCC(O)=O"},
        {"cyanogen bromide", "BrC#N"},
        {"cyanogen", "N#CC#N"},
        {"nitrosyl chloride", "ClN=O"},
        {"chlorosulfonic acid", "OS(Cl)(=O)=O"},
        {"diglyme", "COCCOCCOC"},
        {"sodium dithionite", "[O-]S(=O)S([O-])=O.[Na+].[Na+]"},
        {"sodium hydrosulfite", "[O-]S(=O)S([O-])=O.[Na+].[Na+]"},
        {"potassium metabisulfite", "[O-]S(=O)(=O)S([O-])=O.[K+].[K+]"},
        {"triflic anhydride", "O=S(=O)(OS(=O)(=O)C(F)(F)F)C(F)(F)F"},
        {"methyl triflate", "COS(=O)(=O)C(F)(F)F"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(EverydayReagentsTest, MixedAnhydridesKeepEachAcidsOwnGroups)
{
    const Case cases[] = {
        // Counted groups on the second acid, and located counted groups on the first.
        {"acetic trifluoroacetic anhydride", "CC(=O)OC(=O)C(F)(F)F"},
        {"acetic dichloroacetic anhydride", "CC(=O)OC(=O)C(Cl)Cl"},
        {"benzoic 3,5-dinitrobenzoic anhydride", "O=C(OC(=O)c1cc(cc(c1)[N+]([O-])=O)[N+]([O-])=O)c1ccccc1"},
        {"2,4-dichlorobenzoic acetic anhydride", "CC(=O)OC(=O)c1ccc(Cl)cc1Cl"},
        {"2,4,6-trichlorobenzoic acetic anhydride", "CC(=O)OC(=O)c1c(Cl)cc(Cl)cc1Cl"},
        {"4-nitrobenzoic acetic anhydride", "CC(=O)OC(=O)c1ccc(cc1)[N+]([O-])=O"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
