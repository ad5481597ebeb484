// Words settled by the passes between the skeleton and the group merging: a nitrogen group word
// that ends a bracket with its own locant, valence labels after element words, glycerol esters
// named by their acyl groups, imines after their parents and after divalent groups.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <string>

namespace {

class LateClassWordsTest : public nomkit::NameTest<NameToStruct> { };

TEST_F(LateClassWordsTest, GlycerolEstersNamedByTheirAcylStem)
{
    const Case cases[] = {
        {"tributyrin", "CCCC(=O)OCC(COC(=O)CCC)OC(=O)CCC"},
        {"tristearin", "CCCCCCCCCCCCCCCCCC(=O)OCC(COC(=O)CCCCCCCCCCCCCCCCC)OC(=O)CCCCCCCCCCCCCCCCC"},
        {"trilaurin", "CCCCCCCCCCCC(=O)OCC(COC(=O)CCCCCCCCCCC)OC(=O)CCCCCCCCCCC"},
        // Locants name the glycerol's oxygens, the nearest one for the first copy.
        {"1,3-diacetin", "CC(=O)OCC(O)COC(C)=O"},
        {"1,2-dibutyrin", "CCCC(=O)OCC(CO)OC(=O)CCC"},
        {"beta-monoacetin", "CC(=O)OC(CO)CO"},
        {"alpha-monoacetin", "CC(=O)OCC(O)CO"},
    };
    Check(std::begin(cases), std::end(cases));
    // Without locants fewer copies than oxygens go on the outer ones, and the choice is reported.
    for (const char* name : {"acetin", "monoacetin", "diacetin"}) {
        bool ambiguous = false;
        EXPECT_EQ(Smiles(name, &ambiguous)[0] == '!', false) << name;
        EXPECT_TRUE(ambiguous) << name;
    }
    bool ambiguous = true;
    EXPECT_EQ(Smiles("tributyrin", &ambiguous), Expected("CCCC(=O)OCC(COC(=O)CCC)OC(=O)CCC"));
    EXPECT_FALSE(ambiguous);
    // Four acyl groups have no room, and an acid word after the glycerol part is no glyceride.
    for (const char* name : {"tetraacetin", "acetin acid"})
        EXPECT_EQ(Smiles(name)[0], '!') << name;
}

TEST_F(LateClassWordsTest, ALocantBeforeAnEndingNitrogenGroupWordNamesItsNitrogen)
{
    const Case cases[] = {
        // The locant is the group's own: "(1-piperidino)" is the piperidin-1-yl group.
        {"4-(1-piperidino)benzoic acid", "OC(=O)c1ccc(N2CCCCC2)cc1"},
        {"2-(1-piperidino)ethanol", "OCCN1CCCCC1"},
        {"2-(4-morpholino)ethanol", "OCCN1CCOCC1"},
        {"1-(4-morpholino)propan-1-one", "CCC(=O)N1CCOCC1"},
        // Without the locant, or before the parent, the word reads as before.
        {"2-morpholinoethanol", "OCCN1CCOCC1"},
        {"4-piperidinopiperidine", "C1CN(C2CCNCC2)CCC1"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(LateClassWordsTest, AValenceLabelAfterAMetalIsItsChargeAndOnANonmetalCountsTheAnionOut)
{
    // On a nonmetal the label is a covalent valence: the charge step had made ions of it, and
    // before that "sulfur(4) fluoride" had read as a lone SF radical.
    const Case cases[] = {
        {"iron(III) chloride", "[Fe+3].[Cl-].[Cl-].[Cl-]"},
        {"iron(3) chloride", "[Fe+3].[Cl-].[Cl-].[Cl-]"},
        {"copper(I) chloride", "[Cu+].[Cl-]"},
        {"mercury(II) chloride", "[Hg+2].[Cl-].[Cl-]"},
        {"cobalt(II) chloride hexahydrate", "[Co+2].[Cl-].[Cl-].O.O.O.O.O.O"},
        {"sulfur(4) fluoride", "FS(F)(F)F"},
        {"phosphorus(III) chloride", "ClP(Cl)Cl"},
        {"sulfur(IV) oxide", "O=S=O"},
        {"sulfur(II) chloride", "ClSCl"},
        {"selenium(IV) oxide", "O=[Se]=O"},
        {"arsenic(III) chloride", "Cl[As](Cl)Cl"},
        {"arsenic trichloride", "Cl[As](Cl)Cl"},
        // Labels from five on, and metals named by their element words.
        {"phosphorus(V) chloride", "ClP(Cl)(Cl)(Cl)Cl"},
        {"sulfur(VI) fluoride", "FS(F)(F)(F)(F)F"},
        {"chromium(VI) oxide", "[Cr+6].[O-2].[O-2].[O-2]"},
        {"manganese(VII) oxide", "[Mn+7].[Mn+7].[O-2].[O-2].[O-2].[O-2].[O-2].[O-2].[O-2]"},
        {"vanadium(V) oxide", "[V+5].[V+5].[O-2].[O-2].[O-2].[O-2].[O-2]"},
        {"osmium(VIII) oxide", "[Os+8].[O-2].[O-2].[O-2].[O-2]"},
        {"tin(II) chloride", "[Sn+2].[Cl-].[Cl-]"},
        {"titanium(IV) chloride", "[Ti+4].[Cl-].[Cl-].[Cl-].[Cl-]"},
    };
    Check(std::begin(cases), std::end(cases));
    // A valence the element never takes, and words the label cannot count out, are refused.
    EXPECT_EQ(Smiles("nitrogen(IV) oxide"), "!Parse error: Valence not taken by the element: nitrogen(iv)");
    EXPECT_EQ(Smiles("sulfur(3) fluoride"), "!Parse error: Valence not taken by the element: sulfur(3)");
    // On a metal a state above the highest its table gives is refused, never made an ion of.
    EXPECT_EQ(Smiles("platinum(VI) chloride"), "!Parse error: Oxidation state not taken by the element: platinum(vi)");
    EXPECT_EQ(Smiles("iron(VI) chloride"), "!Parse error: Oxidation state not taken by the element: iron(vi)");
    for (const char* name : {"phosphorus(III) oxide", "sulfur(IV) chloride oxide", "disulfur(II) chloride"})
        EXPECT_EQ(
            Smiles(name).rfind(
                "!Not handled in this release: Segment::AssignLabeledValences for the valence label of the nonmetal",
                0),
            0u)
            << name << ": " << Smiles(name);
}

TEST_F(LateClassWordsTest, ImineWrittenApartAfterACarbonylNamesItsNitrogen)
{
    // The word replaces the carbonyl oxygen, as "oxime" does; the suffix reading had put a second
    // =NH on the chain beside the carbonyl ("acetone imine" had read as CC(=O)C=N).
    const Case cases[] = {
        {"acetone imine", "CC(C)=N"},
        {"propan-2-one imine", "CC(C)=N"},
        {"cyclohexanone imine", "N=C1CCCCC1"},
        {"acetophenone imine", "CC(=N)c1ccccc1"},
        {"benzophenone imine", "N=C(c1ccccc1)c1ccccc1"},
        {"acetaldehyde imine", "CC=N"},
        {"benzaldehyde imine", "N=Cc1ccccc1"},
        // Joined to its parent, "imine" is the suffix.
        {"propan-2-imine", "CC(C)=N"},
        {"2,3-epiminobutane", "CC1NC1C"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(LateClassWordsTest, AnImineAfterADivalentGroupClosesTheRingOnItsNitrogen)
{
    // The nitrogen takes both ends of the group ("ethyleneimine" had read as CH2=C=NH, a wrong
    // structure without a word, and "hexamethyleneimine" had failed).
    const Case cases[] = {
        {"ethyleneimine", "C1CN1"},
        {"ethylenimine", "C1CN1"},
        {"ethylene imine", "C1CN1"},
        {"propyleneimine", "CC1CN1"},
        {"trimethyleneimine", "C1CNC1"},
        {"hexamethyleneimine", "C1CCCNCC1"},
        {"hexamethylenimine", "C1CCCNCC1"},
        {"N-methylhexamethyleneimine", "CN1CCCCCC1"},
        // The suffix elsewhere stays the =NH on its carbon.
        {"cyclohexanimine", "N=C1CCCCC1"},
        {"benzylideneimine", "N=Cc1ccccc1"},
        {"hexamethylenediamine", "NCCCCCCN"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(LateClassWordsTest, ACarbonylModifierWordReadsOnTheWholeCarbonylCompound)
{
    const Case cases[] = {
        // After the ketone words, a ketone named by its groups takes the word.
        {"diethyl ketone oxime", "CCC(CC)=NO"},
        {"butane-2,3-dione dioxime", "CC(=NO)C(C)=NO"},
        {"propan-2-one O-methyl oxime", "CON=C(C)C"},
        // Without a locant, the carbonyl the suffix names goes before an oxo prefix's.
        {"2-oxo-2-phenylethanal oxime", "O=C(C=NO)c1ccccc1"},
        {"4-oxopentan-2-one oxime", "CC(=O)CC(C)=NO"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(LateClassWordsTest, ADoubledGroupWithALocantForEachCopyJoinsItsKetoneOrEther)
{
    // Each copy takes the place its own locant names; they had been refused.
    const Case cases[] = {
        {"2,2'-dipyridyl ketone", "O=C(c1ccccn1)c1ccccn1"},
        {"3,3'-dipyridyl ketone", "O=C(c1cccnc1)c1cccnc1"},
        {"4,4'-dipyridyl ether", "c1cc(Oc2ccncc2)ccn1"},
        {"2,2'-dinaphthyl ether", "c1ccc2cc(Oc3ccc4ccccc4c3)ccc2c1"},
        {"di-2-pyridyl ketone", "O=C(c1ccccn1)c1ccccn1"},
        {"diethyl ketone", "CCC(=O)CC"},
        {"ethyl methyl ketone", "CCC(C)=O"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(LateClassWordsTest, AnElementLetterAfterALocantQualifiesThatLocant)
{
    // "3-O-methyl" is the methyl on the oxygen of carbon 3; these had been refused.
    const Case cases[] = {
        {"2-O-methylglycerol", "COC(CO)CO"},
        {"1-O-hexadecylglycerol", "CCCCCCCCCCCCCCCCOCC(O)CO"},
        {"3-O-methyl-D-glucose", "O=C[C@H](O)[C@@H](OC)[C@H](O)[C@H](O)CO"},
        {"6-O-acetyl-D-glucose", "O=C[C@H](O)[C@@H](O)[C@H](O)[C@H](O)COC(C)=O"},
        // Letters that are not element locants of this kind read as before.
        {"n-butyl acetate", "CCCCOC(C)=O"},
        {"o-xylene", "Cc1ccccc1C"},
        {"N,N'-dimethylurea", "CNC(=O)NC"},
        {"propan-2-one O-methyl oxime", "CON=C(C)C"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
