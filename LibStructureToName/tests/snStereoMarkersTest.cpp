// Stereo descriptors in front of a whole molecule's name: R, S, r, s and E, Z, with locants
// only where more than one stereo element (specified or not) could be meant.

#include "snTestKit.h"

#include "NameToStruct.h"
#include "sn_namedObject.h"
#include "vrMolToSmiles.h"

#include <initializer_list>
#include <memory>

#include <string>

namespace {

using snkit::Smiles;

struct StereoMarkersCase {
    const char* smiles;
    const char* name;
};

class SNStereoMarkersTest : public snkit::Engine {
protected:
    void SetUp() override
    {
        snkit::Engine::SetUp();
        StructName::InstallNameAssembler(SNAssembleName);
        StructureToName_GetConfig()->useTrivialNames = false;
    }
    static std::string Name(const std::string& smiles) { return StructureToName_GetName(*Smiles(smiles)); }
    template <size_t N>
    static void Expect(const StereoMarkersCase (&cases)[N])
    {
        for (const StereoMarkersCase& c : cases)
            EXPECT_EQ(Name(c.smiles), c.name) << c.smiles;
    }
    // Each name, written plain, reads back to its own structure, descriptors included.
    static void ExpectReadBack(std::initializer_list<const char*> smilesList)
    {
        NameToStruct reader;
        ASSERT_TRUE(reader.LoadLexiconFromBinaryFile(TOLVARINE_NAME_LEXICON));
        StructureToName_GetConfig()->symbolFontMarkup = false;
        auto canonical = [](const vrMolecule& mol) {
            return vrGetSmilesForMolecule_Priv(&mol, nullptr, kvrSmilesCanonical);
        };
        for (const char* smiles : smilesList) {
            const std::string name = Name(smiles);
            std::string cleaned, message;
            bool ambiguous = false;
            std::unique_ptr<vrMolecule> mol(
                reader.NameToMolecule(name, cleaned, message, true, false, false, &ambiguous));
            ASSERT_TRUE(mol) << name << ": " << message;
            EXPECT_EQ(canonical(*mol), canonical(*Smiles(smiles))) << name;
        }
    }
};

TEST_F(SNStereoMarkersTest, OneStereoElementIsCitedWithoutALocant)
{
    // The convention of these names: a lone stereo element carries no locant, so a chemist's
    // (2S)-butan-2-ol is written (S)-butan-2-ol, and one centre with one double bond cites
    // the atom first: (S,E).
    const StereoMarkersCase cases[] = {
        {"C[C@H](N)C(O)=O", "(<i>S</i>)-2-aminopropanoic acid"},
        {"N[C@H](C)C(O)=O", "(<i>R</i>)-2-aminopropanoic acid"},
        {"C[C@H](O)CC", "(<i>S</i>)-butan-2-ol"},
        {"F[C@H](Cl)Br", "(<i>R</i>)-bromochlorofluoromethane"},
        {"C[C@H](O)c1ccccc1", "(<i>S</i>)-1-phenylethan-1-ol"},
        {"C[C@H]1CCCO1", "(<i>S</i>)-2-methyloxolane"},
        {"C/C=C/C", "(<i>E</i>)-but-2-ene"},
        {"C/C=C\\C", "(<i>Z</i>)-but-2-ene"},
        {"Cl/C=C\\Cl", "(<i>Z</i>)-1,2-dichloroethene"},
        {"C/C(Cl)=C/C", "(<i>Z</i>)-2-chlorobut-2-ene"},
        {"OC(=O)/C=C/C(O)=O", "(<i>E</i>)-but-2-enedioic acid"},
        {"OC(=O)/C=C\\C(O)=O", "(<i>Z</i>)-but-2-enedioic acid"},
        {"C[C@H](O)/C=C/C", "(<i>S</i>,<i>E</i>)-pent-3-en-2-ol"},
        // A double bond in a ring of eight takes a descriptor; one in a smaller ring none.
        {"C1CCC/C=C\\CC1", "(<i>Z</i>)-cyclooctene"},
        {"CC1=CCCCC1", "1-methylcyclohex-1-ene"},
        // A bridge's double bond is judged by the rings that hold it: only rings of eight (the
        // but[2]eno bridge spans the para atoms 4a and 8a of the middle ring) leave it E or Z;
        // one ring of fewer than eight beside a larger one fixes it.
        {"C1=CC2=CC34C=CC=CC3=CC2(C=C1)C/C=C\\C4", "(<i>Z</i>)-4a,8a-but[2]enoanthracene"},
        {"C1=CC2=CC34C=CC=CC3=CC2(C=C1)C/C=C/C4", "(<i>E</i>)-4a,8a-but[2]enoanthracene"},
        {"C1CC2CCC1C/C=C/C2", "(<i>E</i>)-bicyclo[4.2.2]dec-3-ene"},
        {"C1CC2CCCCCC1/C=C\\2", "bicyclo[5.2.2]undec-8-ene"},
        {"C1CC2CCCCC(C1)/C=C/2", "bicyclo[4.3.2]undec-10-ene"},
    };
    Expect(cases);
}

TEST_F(SNStereoMarkersTest, SeveralStereoElementsTakeTheirLocants)
{
    // An unspecified stereocentre counts: the specified one is then located.
    const StereoMarkersCase cases[] = {
        {"C[C@H](O)C(C)CC", "(2<i>S</i>)-3-methylpentan-2-ol"},
        {"C[C@@H](O)[C@H](C)CC", "(2<i>R</i>,3<i>R</i>)-3-methylpentan-2-ol"},
        {"C[C@H](O)[C@@H](O)C", "(2<i>S</i>,3<i>S</i>)-butane-2,3-diol"},
        {"O[C@@H]1CCCC[C@H]1O", "(1<i>R</i>,2<i>R</i>)-cyclohexane-1,2-diol"},
        {"C[C@@H]1CCC[C@H](C)C1", "(1<i>R</i>,3<i>S</i>)-1,3-dimethylcyclohexane"},
        // Pseudo-asymmetric centres of trans-cyclohexane-1,4-diol.
        {"O[C@H]1CC[C@H](O)CC1", "(1<i>r</i>,4<i>r</i>)-cyclohexane-1,4-diol"},
        {"C/C=C/C=C/C", "(2<i>E</i>,4<i>E</i>)-hexa-2,4-diene"},
        {"C/C=C/C=C", "(<i>E</i>)-penta-1,3-diene"},
    };
    Expect(cases);
}

TEST_F(SNStereoMarkersTest, SubstituentsCiteTheirOwnDescriptorsWhenThereAreSeveral)
{
    // A lone stereo element stands in front of the whole name wherever it lies; with two or
    // more, each substituent cites its own descriptors, enclosed with it, and the parent its.
    const StereoMarkersCase cases[] = {
        {"C[C@H](O)c1ccc(C(=O)O)cc1", "(<i>S</i>)-4-(1-hydroxyethyl)benzoic acid"},
        {"OC(=O)c1ccc(cc1)/C=C/C[C@H](C)O", "(<i>S</i>,<i>E</i>)-4-(4-hydroxypent-1-en-1-yl)benzoic acid"},
        {"CC[C@H](C)c1ccccc1C[C@H](C)CC", "1-((<i>S</i>)-butan-2-yl)-2-((<i>R</i>)-2-methylbutyl)benzene"},
        {"C[C@@H](O)c1ccc(cc1)[C@@H](C)CC", "(<i>R</i>)-1-(4-((<i>S</i>)-butan-2-yl)phenyl)ethan-1-ol"},
        {"C/C=C/c1ccc(/C=C/C)cc1C(O)=O", "2,5-di((<i>E</i>)-prop-1-en-1-yl)benzoic acid"},
        // The parent's unspecified centre is not cited; the substituent's descriptor still is.
        {"CC(O)C(C)c1ccc(cc1)[C@@H](C)CC", "3-(4-((<i>S</i>)-butan-2-yl)phenyl)butan-2-ol"},
        // Two centres in one substituent take its locants.
        {"OC(=O)c1ccc(cc1)[C@@H](C)[C@H](C)O", "4-((2<i>R</i>,3<i>S</i>)-3-hydroxybutan-2-yl)benzoic acid"},
    };
    Expect(cases);
    // With nested marks the substituent's marks follow the descriptor's parentheses.
    StructureToName_GetConfig()->nestedEnclosingMarks = true;
    const StereoMarkersCase nested[] = {
        {"CC[C@H](C)c1ccccc1C[C@H](C)CC", "1-[(<i>S</i>)-butan-2-yl]-2-[(<i>R</i>)-2-methylbutyl]benzene"},
        {"C[C@@H](O)c1ccc(cc1)[C@@H](C)CC", "(<i>R</i>)-1-{4-[(<i>S</i>)-butan-2-yl]phenyl}ethan-1-ol"},
    };
    Expect(nested);
    StructureToName_GetConfig()->nestedEnclosingMarks = false;
}

TEST_F(SNStereoMarkersTest, SubstituentDescriptorsReadBack)
{
    ExpectReadBack({"CC[C@H](C)c1ccccc1C[C@H](C)CC", "C[C@@H](O)c1ccc(cc1)[C@@H](C)CC", "C/C=C/c1ccc(/C=C/C)cc1C(O)=O",
                    "C[C@H](O)c1ccc(C(=O)O)cc1", "OC(=O)c1ccc(cc1)[C@@H](C)[C@H](C)O"});
}

TEST_F(SNStereoMarkersTest, LoneElementBesideUndrawnOnesOfTheOtherKind)
{
    // An R or S can only be the one centre's and an E or Z only the one double bond's, so an
    // undrawn element of the other kind leaves the lone marker in front of the flat name: the
    // roads that carry no descriptors through their copies still name these.
    const StereoMarkersCase cases[] = {
        {"CCC=CC(=O)O[C@H](C)COC(=O)C", "(<i>R</i>)-1-(ethanoyloxy)propan-2-yl pent-2-enoate"},
        {"CCC=CC(=O)OC[C@H](C)OC(=O)C", "(<i>S</i>)-2-(ethanoyloxy)propyl pent-2-enoate"},
        {"CC(/C(=N\\NC(=S)SC)/C)NC(=O)C",
         "methyl (<i>Z</i>)-2-(3-ethanamidobutan-2-ylidene)hydrazine-1-carbodithioate"},
    };
    Expect(cases);
    // A second centre, drawn or not, still calls for locants and the road that gives them.
    EXPECT_EQ(Name("C[C@H](O)C(C)CC"), "(2<i>S</i>)-3-methylpentan-2-ol");
    ExpectReadBack({cases[0].smiles, cases[1].smiles, cases[2].smiles});
}

// The molecule named as the program names it.
using SNLoneMarkerPlacementTest = snkit::AssembledNames;

TEST_F(SNLoneMarkerPlacementTest, LoneMarkerStandsAfterTheWordsInFront)
{
    // The roads that name the molecule drawn flat cite its lone marker where the ester's words
    // leave the rest of the name: after them, save a word's own centre or double bond, which
    // stands in front of its word; where the words hold an ester of their own, which of the
    // groups is the word the structure alone does not tell, and the marker stays in front.
    const snkit::NameCase cases[] = {
        // Hydrazone ester, carbamate, carbamimidothioate, phosphinate.
        {"CC/C=N/NC(=O)OCC", "ethyl (<i>E</i>)-2-propylidenehydrazine-1-carboxylate"},
        {"CCOC(=O)N[C@@H]1CCCc2ccccc21", "ethyl (<i>R</i>)-(1,2,3,4-tetrahydronaphthalen-1-yl)carbamate"},
        {"C/N=C(\\NC1CCCCC1)SCc1ccccc1", "benzyl (<i>E</i>)-<i>N</i>-cyclohexyl-<i>N</i>'-methylcarbamimidothioate"},
        {"CCO[P@@](C)(=O)CN1CCOCC1", "ethyl (<i>R</i>)-methyl(morpholinomethyl)phosphinate"},
        // A labelled ester word; two words; an acyloxy prefix in the acid.
        {"[2H]N([2H])[C@@H](Cc1ccccc1)C(=O)OC([2H])([2H])[2H]",
         "methyl-<i>d</i><sub>3</sub> (<i>S</i>)-2-(amino-<i>d</i><sub>2</sub>)-3-phenylpropanoate"},
        {"CCOC(=O)[C@](CC)(c1ccccc1)C(=O)OC", "ethyl methyl (<i>R</i>)-2-ethyl-2-phenylpropanedioate"},
        {"CC(=O)Oc1ccc(cc1)[C@H](C)C(=O)OCC", "ethyl (<i>S</i>)-2-(4-(acetyloxy)phenyl)propanoate"},
        // The word's own elements, and one of each.
        {"CC[C@H](C)OC(C)=O", "(<i>S</i>)-<i>sec</i>-butyl acetate"},
        {"N#CC(=O)OC[C@H](C)OC(=O)C#N", "(<i>S</i>)-propane-1,2-diyl dicarbonocyanidate"},
        {"CCCOC(=O)N[C@@H](CC)COC(=O)Nc1cccc(C)c1C",
         "(<i>S</i>)-2-((propoxycarbonyl)amino)butyl (2,3-dimethylphenyl)carbamate"},
        {"O=C(N[C@@H](C(=O)OC/C(=N\\O)c1ccccc1)c1ccccc1)c1ccccc1",
         "(<i>Z</i>)-2-(hydroxyimino)-2-phenylethyl (<i>R</i>)-2-benzamido-2-phenylethanoate"},
        // A centre on the ring of a word's enclosed substituent is cited inside its marks; the
        // chain's own centre, and a substituent with marks of its own, keep the word's front.
        {"CCCCCCCC/C=C\\CCCCCCCC(=O)OC[C@H]1CCCO1", "((<i>R</i>)-oxolan-2-yl)methyl (<i>Z</i>)-octadec-9-enoate"},
        {"CCCCCCCC/C=C\\CCCCCCCC(=O)OCC[C@@H]1COc2ccccc2O1",
         "2-((<i>R</i>)-2,3-dihydrobenzo[<i>b</i>][1,4]dioxin-2-yl)ethyl (<i>Z</i>)-octadec-9-enoate"},
        {"CCCCCCCC/C=C\\CCCCCCCC(=O)OCc1ccc(cc1)[C@H]1CCCO1",
         "4-((<i>R</i>)-oxolan-2-yl)benzyl (<i>Z</i>)-octadec-9-enoate"},
        {"CCCCCCCC/C=C\\CCCCCCCC(=O)O[C@@H](C)c1ccccc1", "(<i>S</i>)-1-phenylethyl (<i>Z</i>)-octadec-9-enoate"},
        {"CCCCCCCC/C=C\\CCCCCCCC(=O)OC[C@@H]1CCCN1C(=O)OC",
         "(<i>S</i>,<i>Z</i>)-(1-(methoxycarbonyl)pyrrolidin-2-yl)methyl octadec-9-enoate"},
        // A salt's marker stands before its component's word.
        {"C[C@H](Cl)C(=O)[O-].[Na+]", "sodium (<i>S</i>)-2-chloropropanoate"},
    };
    Expect(cases);
    for (const snkit::NameCase& c : cases)
        ExpectReadBack({c.smiles});
}

TEST_F(SNStereoMarkersTest, AminoAcidsWriteTheirAlphaCarbonDOrL)
{
    StructureToName_GetConfig()->useTrivialNames = true;
    const StereoMarkersCase cases[] = {
        {"C[C@H](N)C(O)=O", "<i>L</i>-alanine"},
        {"C[C@@H](N)C(O)=O", "<i>D</i>-alanine"},
        {"OC(=O)[C@@H]1CCCN1", "<i>L</i>-proline"},
        {"N[C@@H](CC(O)=O)C(O)=O", "<i>L</i>-aspartic acid"},
        // Acids without a retained amino acid name keep R and S.
        {"C[C@H](O)C(O)=O", "(<i>S</i>)-2-hydroxypropanoic acid"},
    };
    Expect(cases);
}

TEST_F(SNStereoMarkersTest, ThreonineAndIsoleucineNameTheirSecondCentre)
{
    // The beta centre turned round from the natural form makes the allo acid; with it left
    // open, the retained name would claim a configuration the drawing does not give.
    StructureToName_GetConfig()->useTrivialNames = true;
    const StereoMarkersCase cases[] = {
        {"C[C@@H](O)[C@H](N)C(O)=O", "<i>L</i>-threonine"},
        {"C[C@H](O)[C@@H](N)C(O)=O", "<i>D</i>-threonine"},
        {"C[C@H](O)[C@H](N)C(O)=O", "<i>L</i>-allothreonine"},
        {"C[C@@H](O)[C@@H](N)C(O)=O", "<i>D</i>-allothreonine"},
        {"CC[C@H](C)[C@H](N)C(O)=O", "<i>L</i>-isoleucine"},
        {"CC[C@@H](C)[C@@H](N)C(O)=O", "<i>D</i>-isoleucine"},
        {"CC[C@@H](C)[C@H](N)C(O)=O", "<i>L</i>-alloisoleucine"},
        {"C[C@@H](O)[C@H](N)C(=O)OC", "methyl <i>L</i>-threoninate"},
    };
    Expect(cases);
    // One centre left open: the systematic name, which fixes only the centre drawn.
    EXPECT_EQ(Name("C[C@@H](O)C(N)C(O)=O"), "(3<i>R</i>)-2-amino-3-hydroxybutanoic acid");
}

TEST_F(SNStereoMarkersTest, PlainTextAndRefusals)
{
    StructureToName_GetConfig()->symbolFontMarkup = false;
    EXPECT_EQ(Name("C[C@@H](O)[C@H](C)CC"), "(2R,3R)-3-methylpentan-2-ol");
    // Esters and salts cite the descriptors of their acid's copy, which keeps them all here.
    EXPECT_EQ(Name("C[C@H](Cl)CC(=O)OC"), "methyl (S)-3-chlorobutanoate");
    EXPECT_EQ(Name("C[C@H](N)C(=O)[O-].[Na+]"), "sodium (S)-2-aminopropanoate");
    // Lone stereo elements the acid's copy loses: the ester group's own centre stands in front of
    // its word, the double bond of the acid and the centre the two ester groups alone make after
    // the words.
    EXPECT_EQ(Name("CC[C@H](C)OC(=O)/C=C/C"), "(S)-butan-2-yl (E)-but-2-enoate");
    EXPECT_EQ(Name("CC(C)[C@H](C(=O)OC)C(=O)OCC"), "ethyl methyl (R)-2-(propan-2-yl)propanedioate");
}

}  // namespace
