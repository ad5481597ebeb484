// Isotope labels after a name: deuterium and tritium in place of hydrogens.
#include "NameToStruct.h"
#include "nomNameTestKit.h"
#include "qkPeriodicTable.h"

#include <string>

namespace {

class IsotopeTest : public nomkit::NameTest<NameToStruct> {
protected:
    void SetUp() override
    {
        nomkit::NameTest<NameToStruct>::SetUp();
        // Mass-number labels are judged against the element table.
        if (qk::qkPeriodicTable::m_pActiveTable->GetElements().size() <= 1)
            qk::qkPeriodicTable::m_pActiveTable->LoadDefault();
    }
};

TEST_F(IsotopeTest, HydrogenLabelsReplaceHydrogens)
{
    const Case cases[] = {
        {"chloroform-d", "[2H]C(Cl)(Cl)Cl"},
        {"methane-d4", "[2H]C([2H])([2H])[2H]"},
        {"methane-t", "[3H]C"},
        {"benzene-d6", "[2H]c1c([2H])c([2H])c([2H])c([2H])c1[2H]"},
        {"acetone-d6", "[2H]C([2H])([2H])C(=O)C([2H])([2H])[2H]"},
        {"methanol-d4", "[2H]OC([2H])([2H])[2H]"},
        {"toluene-d8", "[2H]c1c([2H])c([2H])c(C([2H])([2H])[2H])c([2H])c1[2H]"},
        // Locants put the labels on their atoms.
        {"ethanol-1,1-d2", "[2H]C([2H])(C)O"},
        {"ethane-1-d", "[2H]CC"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(IsotopeTest, ChoicesAndLabelsThatDoNotFit)
{
    bool ambiguous = false;
    // All six places taken: no choice was made.
    EXPECT_EQ(Smiles("benzene-d6", &ambiguous), Expected("[2H]c1c([2H])c([2H])c([2H])c([2H])c1[2H]"));
    EXPECT_FALSE(ambiguous);
    // One label on a chain of unlike places is a choice.
    EXPECT_EQ(Smiles("propane-d", &ambiguous).substr(0, 1), "[");
    EXPECT_TRUE(ambiguous);
    // More labels than hydrogens, or a locant of no atom, leave the name unread.
    for (const char* name : {"benzene-d12", "ethane-3-d"})
        EXPECT_EQ(Smiles(name).substr(0, 1), "!") << name;
}

TEST_F(IsotopeTest, DescriptorsInFrontAndMassNumberLabels)
{
    const Case cases[] = {
        {"(2H3)methanol", "[2H]C([2H])([2H])O"},
        {"(2H4)methanol", "[2H]OC([2H])([2H])[2H]"},
        {"(2H6)dimethyl sulfoxide", "[2H]C([2H])([2H])S(=O)C([2H])([2H])[2H]"},
        {"(2H1)chloroform", "[2H]C(Cl)(Cl)Cl"},
        {"(1,1-2H2)ethanol", "[2H]C([2H])(C)O"},
        {"(13C)methane", "[13CH4]"},
        {"(1-13C)acetic acid", "C[13C](=O)O"},
        // Whole names take the labels too.
        {"(18O)water", "[18OH2]"},
        {"(2H2)water", "[2H]O[2H]"},
        {"(15N)ammonia", "[15NH3]"},
        // A mass number from 10 to 19 ending the name is no fusion locant.
        {"methane-13C", "[13CH4]"},
        {"urea-13C", "N[13C](N)=O"},
    };
    Check(std::begin(cases), std::end(cases));
    // A hydrogen descriptor states its count ("(2H)" alone is indicated hydrogen); a locant list
    // must match the count; the mass must fit the element.
    for (const char* name : {"(2H)methane", "(1-2H2)ethanol", "(40C)methane"})
        EXPECT_EQ(Smiles(name).substr(0, 1), "!") << name;
}

// "35s" is a sulfur nuclide after a hyphen behind a word or its own locants, and in a bracket
// right before a word; in a bracket followed by a hyphen, or beside other descriptors, it is an
// S descriptor at a locant.
TEST_F(IsotopeTest, SulfurNuclidesAndSDescriptors)
{
    const Case cases[] = {
        {"methanethiol-35S", "C[35SH]"},
        {"thiophene-35S", "[35S]1C=CC=C1"},
        {"(methylsulfonyl-35S)benzene", "C[35S](C1=CC=CC=C1)(=O)=O"},
        {"(2S)-2-amino-4-(methylsulfanyl-35S)butanoic acid", "OC([C@@H](N)CC[35S]C)=O"},
        {"2-aminoethane-1-sulfonic-35S acid", "O[35S](CCN)(=O)=O"},
        {"ethane-1,2-dithiol-34S2", "[34SH]CC[34SH]"},
        {"2-methylthiophene-1-33S", "CC1=CC=C[33S]1"},
        {"(35S)methanethiol", "C[35SH]"},
        // The same letters as descriptors.
        {"(2S)-butan-2-ol", "C[C@H](O)CC"},
        {"2-[(2S)-butan-2-yl]phenol", "OC1=CC=CC=C1[C@H](CC)C"},
        {"(3S,32S)-3,32-dimethyl-1-oxacyclotritriacontan-2-one", "O=C1OC[C@@H](C)CCCCCCCCCCCCCCCCCCCCCCCCCCCC[C@@H]1C"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(IsotopeTest, CountsAfterMassNumberLabels)
{
    // A count after a mass-number label labels that many atoms of its element.
    const Case cases[] = {
        {"ethane-13C2", "[13CH3][13CH3]"},
        {"ethanol-1,2-13C2", "[13CH3][13CH2]O"},
        {"ethane-1,2-diol-18O2", "[18OH]CC[18OH]"},
        {"acetic acid-13C2", "[13CH3][13C](=O)O"},
    };
    Check(std::begin(cases), std::end(cases));
    // More labels than atoms of the element leave the name unread.
    EXPECT_EQ(Smiles("ethane-13C3").substr(0, 1), "!");
}

TEST_F(IsotopeTest, AcidDescriptorsBeforeTheAcidWord)
{
    // A descriptor before an acid's word labels the acid, as after the word.
    const Case cases[] = {
        {"acetic-2,2,2-d3 acid", "[2H]C([2H])([2H])C(=O)O"},
        {"acetic-13C2 acid", "[13CH3][13C](=O)O"},
        {"propanoic-3,3,3-d3 acid", "[2H]C([2H])([2H])CC(=O)O"},
        {"propionic-2-13C acid", "C[13CH2]C(=O)O"},
        {"4-chlorobenzoic-2-13C acid", "OC(=O)c1[13cH]cc(Cl)cc1"},
        {"cyclohexanecarboxylic-2,2-d2 acid", "[2H]C1([2H])CCCCC1C(=O)O"},
        {"succinic-2,2-d2 acid", "OC(=O)C([2H])([2H])CC(=O)O"},
    };
    Check(std::begin(cases), std::end(cases));
}

// After an acid's word a hydrogen label is the acid's own hydrogen; after an acid halide's word
// a nuclide of its halogen is that of the acyl halogen, and a descriptor before the halide word
// labels the acyl group.
TEST_F(IsotopeTest, LabelsOfTheAcidAndHalideWords)
{
    const Case cases[] = {
        {"acetic acid-d", "[2H]OC(C)=O"},
        {"acetic-d3 acid-d", "[2H]OC(=O)C([2H])([2H])[2H]"},
        {"hexanoic-6-13C acid-d", "[2H]OC(=O)CCCC[13CH3]"},
        {"succinic acid-d2", "[2H]OC(=O)CCC(=O)O[2H]"},
        {"heptanoic acid-t", "[3H]OC(=O)CCCCCC"},
        {"acetyl-2-13C chloride", "O=C(Cl)[13CH3]"},
        {"acetyl-1-13C chloride", "O=[13C](Cl)C"},
        {"propanoyl-3-13C chloride-37Cl", "[13CH3]CC([37Cl])=O"},
        {"pentanoyl bromide-81Br", "CCCCC([81Br])=O"},
        // The acyl halogen, not the ring's.
        {"4-chlorobenzoyl chloride-37Cl", "O=C([37Cl])c1ccc(Cl)cc1"},
        // Other descriptors after the halide word stay the halide's labels.
        {"acetyl chloride-13C2", "O=[13C](Cl)[13CH3]"},
    };
    Check(std::begin(cases), std::end(cases));
    // More acid hydrogens than the acid has, fewer than it has (which ones is unsaid), and the
    // hydrogens of a sulfo prefix, which the descriptor after the acid's word does not name.
    EXPECT_EQ(Smiles("acetic acid-d2").substr(0, 1), "!");
    EXPECT_EQ(Smiles("2-methylbutanedioic acid-d").substr(0, 1), "!");
    EXPECT_EQ(Smiles("4-sulfobenzoic acid-d2").substr(0, 1), "!");
}

// An oxygen nuclide before the acid's word at the end of the name labels the oxygen of the
// molecule's one carboxylic acid, not the first oxygen of the molecule (a hydroxy prefix's); a
// carbon nuclide named "carboxy" labels that acid's carbon, which the parent does not number.
// Of several acids alike, any is the one it names.
TEST_F(IsotopeTest, AnOxygenLabelBeforeTheAcidWordIsTheAcidsOxygen)
{
    const Case cases[] = {
        {"3-hydroxybutanoic-18O acid", "CC(O)CC(=O)[18OH]"},
        {"4-methoxybenzoic-18O acid", "COc1ccc(C(=O)[18OH])cc1"},
        {"hexanoic-17O acid", "CCCCCC(=O)[17OH]"},
        {"benzoic-carboxy-13C acid", "O=[13C](O)c1ccccc1"},
        {"cyclohexanecarboxylic-carboxy-14C acid", "O=[14C](O)C1CCCCC1"},
        {"butanedioic-18O acid", "OC(=O)CCC(=O)[18OH]"},
        {"2,3-dimethylbutanedioic-18O acid", "OC(=O)C(C)C(C)C(=O)[18OH]"},
        {"phthalic-carboxy-13C acid", "OC(=O)c1ccccc1[13C](=O)O"},
        {"pyridine-2,6-dicarboxylic-carboxy-13C acid", "OC(=O)c1cccc([13C](=O)O)n1"},
    };
    Check(std::begin(cases), std::end(cases));
    // Other labels before it in the acid's word: still the one acid's oxygen, no choice (its
    // doubly bonded oxygen had counted as another place).
    const ChoiceCase labelled[] = {
        {"propanoic-3-13C-18O acid", "[13CH3]CC(=O)[18OH]", false},
        {"acetic-2,2,2-d3-18O acid", "[2H]C([2H])([2H])C(=O)[18OH]", false},
    };
    CheckChoices(std::begin(labelled), std::end(labelled));
    // Acids made unlike by the other labels of the acid's word: which one is unsaid.
    EXPECT_EQ(Smiles("butanedioic-2-13C-18O acid").substr(0, 1), "!");
    EXPECT_EQ(Smiles("butanedioic-2-d-18O acid").substr(0, 1), "!");
    // Unlike acids, another label beside them, or no acid: which atom is unsaid.
    EXPECT_EQ(Smiles("2-(carboxymethyl)benzoic-18O acid").substr(0, 1), "!");
    EXPECT_EQ(Smiles("2-methylbutanedioic-18O acid").substr(0, 1), "!");
    EXPECT_EQ(Smiles("2-methyl-3-(methyl-13C)butanedioic-18O acid").substr(0, 1), "!");
}

// A descriptor inside the marks of a word that names a whole group puts the labels on that
// group's atoms, hydrogens on its one nitrogen that carries them.
TEST_F(IsotopeTest, LabelsOfAGroupWordInItsMarks)
{
    const Case cases[] = {
        {"2-(cyano-13C)ethyl acetate", "CC(=O)OCC[13C]#N"},
        {"4-(cyano-15N)benzoic acid", "OC(=O)c1ccc(C#[15N])cc1"},
        {"4-(carbamoyl-18O)benzoic acid", "OC(=O)c1ccc(C(N)=[18O])cc1"},
        {"4-(carbamoyl-d2)benzoic acid", "OC(=O)c1ccc(C(=O)N([2H])[2H])cc1"},
        {"4-(carbamimidoyl-15N2)benzoic acid", "OC(=O)c1ccc(C(=[15NH])[15NH2])cc1"},
        {"2-((carbamimidoyl-13C)amino)ethanoic acid", "OC(=O)CN[13C](N)=N"},
        // Nuclides of several elements in a row, each on its element's atom of the group.
        {"3-(cyano-13C-15N)propanoic acid", "OC(=O)CC[13C]#[15N]"},
        {"4-(carbamoyl-13C-15N)benzoic acid", "OC(=O)c1ccc([13C](=O)[15NH2])cc1"},
        {"N-(4-(cyano-13C-15N)phenyl)acetamide", "CC(=O)Nc1ccc([13C]#[15N])cc1"},
        // A lone hydrogen's letter before another nuclide, with no count of its own.
        {"4-(amino-d-15N)benzoic acid", "OC(=O)c1ccc(cc1)[15NH][2H]"},
        {"4-(amino-d2-15N)benzoic acid", "OC(=O)c1ccc(cc1)[15N]([2H])[2H]"},
        {"4-(methyl-d-13C)benzoic acid", "OC(=O)c1ccc(cc1)[13CH2][2H]"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A nuclide after its locants or an "yl" ending that ends an ester's alcohol word labels that
// word's atom; a number from 10 to 19 and a letter before a hyphen is still a fusion locant.
TEST_F(IsotopeTest, ALabelEndingAnEstersAlcoholWord)
{
    const Case cases[] = {
        {"ethyl-1-13C acetate", "C[13CH2]OC(C)=O"},
        {"methyl-13C benzoate", "[13CH3]OC(=O)c1ccccc1"},
        {"propane-1,2,3-triyl-2-13C triacetate", "CC(=O)OC[13CH](OC(C)=O)COC(C)=O"},
        {"2,3,4,6,7,11b-hexahydro-1H-benzo[a]quinolizine", "C1CCN2CCc3ccccc3C2C1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A located nuclide after an ester's acid word labels the acid's atom of that locant, not the
// alcohol group's: both number an atom 1. Salts keep their later placement.
TEST_F(IsotopeTest, ALabelEndingAnEstersAcidWord)
{
    const Case cases[] = {
        {"methyl acetate-1-13C", "CO[13C](C)=O"},
        {"ethyl acetate-2-13C", "CCOC(=O)[13CH3]"},
        {"methyl propionate-1-13C", "CO[13C](=O)CC"},
        {"methyl 2-chloroethanoate-1-13C", "CO[13C](=O)CCl"},
        {"dimethyl succinate-1-13C", "COC(=O)CC[13C](=O)OC"},
        {"ethyl-1-13C acetate", "C[13CH2]OC(C)=O"},
        {"sodium acetate-1-13C", "C[13C](=O)[O-].[Na+]"},
        // Labels on both words.
        {"ethyl-1,1-d2 acetate-2-13C", "CC([2H])([2H])OC(=O)[13CH3]"},
        {"ethyl-1-13C acetate-1-13C", "C[13CH2]O[13C](C)=O"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A bracketed descriptor in front of one word of an ester labels that word; in front of a whole
// name of one compound ("(2H3)acetic acid") it labels the compound.
TEST_F(IsotopeTest, DescriptorsInFrontOfOneWord)
{
    const Case cases[] = {
        {"methyl (2,2,2-2H3)acetate", "COC(=O)C([2H])([2H])[2H]"},
        {"(2,2,2-2H3)ethyl acetate", "CC(=O)OCC([2H])([2H])[2H]"},
        {"methyl (1-13C)acetate", "CO[13C](C)=O"},
        {"(13C)methyl benzoate", "[13CH3]OC(=O)c1ccccc1"},
        {"(1,1-2H2)ethyl (2-13C)acetate", "CC([2H])([2H])OC(=O)[13CH3]"},
        {"(2,2,2-2H3)acetic acid", "OC(=O)C([2H])([2H])[2H]"},
        {"methyl (2S)-2-aminopropanoate", "C[C@@H](C(=O)OC)N"},
    };
    Check(std::begin(cases), std::end(cases));
}

// An acyl group is numbered from its acyl carbon, as a prefix as well as in an acyloxy group.
TEST_F(IsotopeTest, AcylGroupsNumberTheirAcylCarbonOne)
{
    const Case cases[] = {
        {"N-(acetyl-1-13C)glycine", "OC(=O)CN[13C](C)=O"},
        {"4-(acetyl-1-13C)benzoic acid", "OC(=O)c1ccc([13C](C)=O)cc1"},
        {"4-[(acetyl-1-13C)oxy]benzoic acid", "OC(=O)c1ccc(O[13C](C)=O)cc1"},
        {"1-(acetyl-1-13C)piperidine", "C[13C](=O)N1CCCCC1"},
        {"N-(formyl-1-d)glycine", "OC(=O)CNC([2H])=O"},
        {"4-[(formyl-1-d)oxy]benzoic acid", "OC(=O)c1ccc(OC([2H])=O)cc1"},
        // The locant before the group still names the parent's atom.
        {"1-acetylpiperidine", "CC(=O)N1CCCCC1"},
        {"1,1-diacetylhydrazine", "NN(C(C)=O)C(C)=O"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A hydrogen's letter after another nuclide's locants and mass number: both are labels, the mass
// number no fusion locant ("-11b-d" stays a fusion locant's deuterium).
TEST_F(IsotopeTest, AHydrogensLabelAfterAnotherNuclide)
{
    const Case cases[] = {
        {"pentane-1-13C-2-d", "[13CH3]C([2H])CCC"},
        {"pentane-1-13C-2,2-d2", "[13CH3]C([2H])([2H])CCC"},
        {"2-aminoheptane-1,3-diol-1,2-13C2-1,1-d2", "CCCCC(O)[13CH](N)[13C]([2H])([2H])O"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
