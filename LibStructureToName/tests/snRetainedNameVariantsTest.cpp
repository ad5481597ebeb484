// Retained names against drawn tautomers and hydrogen variants of their structures: a retained
// name is given only to the structure it stands for, so every variant the engine names reads
// back to itself, and the variants with their own names get those.

#include "snTestKit.h"

namespace {

using snkit::Smiles;

class SNRetainedNameVariantsTest : public snkit::AssembledNames {
protected:
    // Each molecule is either refused or named with a name the reader reads back to it.
    static void ExpectNoOtherStructure(std::initializer_list<const char*> molecules)
    {
        NameToStruct reader;
        ASSERT_TRUE(reader.LoadLexiconFromBinaryFile(TOLVARINE_NAME_LEXICON));
        auto canonical = [](const vrMolecule& mol) {
            return vrGetSmilesForMolecule_Priv(&mol, nullptr, kvrSmilesCanonical);
        };
        for (const char* smiles : molecules) {
            const std::string name = Name(smiles);
            if (name.rfind("%Failure%", 0) == 0)
                continue;
            std::string cleaned, message;
            bool ambiguous = false;
            std::unique_ptr<vrMolecule> mol(
                reader.NameToMolecule(WithoutMarks(name), cleaned, message, true, false, false, &ambiguous));
            if (!mol) {
                ADD_FAILURE() << smiles << " as " << name << ": " << message;
                continue;
            }
            EXPECT_EQ(canonical(*mol), canonical(*Smiles(smiles))) << smiles << " as " << name;
        }
    }
};

// The dehydro forms of semicarbazide and aminoguanidine are diazene's amides, not the hydrazine
// parents; a centre carrying hydrogen is no isourea, isosemicarbazide or guanidine.
TEST_F(SNRetainedNameVariantsTest, DiazeneAndSaturatedCentresKeepTheirOwnNames)
{
    const snkit::NameCase cases[] = {
        {"N=NC(N)=S", "diazene-1-carbothioamide"},
        {"N=NC(N)=O", "diazene-1-carboxamide"},
        {"N=NC(N)=N", "diazene-1-carboximidamide"},
        {"NNC(N)=S", "thiosemicarbazide"},
        {"NNC(N)=O", "semicarbazide"},
        {"NC(=N)O", "isourea"},
    };
    ExpectNamesReadBack(cases);
    // Selenium's amide word is not one the reader has.
    EXPECT_EQ(Name("N=NC(N)=[Se]"), snkit::Refused("an azo (N=N) group on a urea, thiourea or guanidine nitrogen"));
    for (const char* saturated : {"NNC(N)O", "NNC(N)S", "NC(N)N", "NC(N)O"})
        EXPECT_EQ(Name(saturated).rfind("%Failure%", 0), 0U) << saturated;
}

// A six-carbon ring with a cumulated carbon has three hydrogens fewer than phenyl and is named
// as the tetraene it is, never as tolyl, benzyl or benzylidene.
TEST_F(SNRetainedNameVariantsTest, CumulatedRingsAreNoBenzeneRings)
{
    const snkit::NameCase cases[] = {
        {"CC1=CC=C=C=C1CCC(=O)O", "3-(6-methylcyclohexa-1,2,3,5-tetraen-1-yl)propanoic acid"},
        {"NN=CC1=C=C=CC=C1", "((cyclohexa-1,2,3,5-tetraen-1-yl)methylene)hydrazine"},
        {"Cc1ccc(CCC(=O)O)cc1", "3-<i>p</i>-tolylpropanoic acid"},
        {"NN=Cc1ccccc1", "benzylidenehydrazine"},
    };
    ExpectNamesReadBack(cases);
}

// Bond-order and hydrogen variants of every carbon-amide parent with a retained name, of the
// small molecules named by rule, and of the retained substituent names.
TEST_F(SNRetainedNameVariantsTest, VariantsOfRetainedNamesReadBackAsDrawn)
{
    ExpectNoOtherStructure({
        // urea, isourea, uronium, thiourea, selenourea
        "NC(N)=O",
        "N=C(N)O",
        "NC(N)=[OH+]",
        "NC(=O)[NH3+]",
        "NC(N)=S",
        "N=C(N)S",
        "NC(N)=[Se]",
        "N=NC(=O)N",
        // guanidine, guanidinium
        "NC(N)=N",
        "NC(N)=[NH2+]",
        "NC(=N)[NH3+]",
        "N=NC(=N)N",
        "NNC(N)=N",
        "NN=C(N)N",
        // semicarbazide, isosemicarbazide and their dehydro forms
        "NNC(N)=O",
        "NN=C(N)O",
        "NNC(=N)O",
        "N=NC(N)=O",
        "NNC(N)=S",
        "NN=C(N)S",
        "N=NC(N)=S",
        "CN=NC(N)=S",
        "CNNC(N)=S",
        "NC(=S)N=Nc1ccccc1",
        "OC(=O)c1ccc(N=NC(N)=O)cc1",
        // carbonohydrazide, carbazone, carbodiazone, formazan
        "NNC(=O)NN",
        "N=NC(=O)NN",
        "N=NC(=O)N=N",
        "NNC(=S)NN",
        "N=NC(=S)NN",
        "N=NC=NN",
        "NNC=NN",
        "N=NCN=N",
        // the one- to four-atom names
        "O",
        "[OH-]",
        "S",
        "Cl",
        "O=O",
        "OO",
        "[O-]O",
        "N=O",
        "N=S",
        "[O-][O+]=O",
        "N=[N+]=[N-]",
        "[N-]=[N+]=[N-]",
        "ClC(Cl)Cl",
        "ClC(Cl)=O",
        "ClC(Cl)=S",
        "ClCCl",
        "C#N",
        "[C-]#N",
        "[C-]#[N+]O",
        "N",
        "NN",
        "N=N",
        // retained substituent names on variants of their rings and chains
        "CC1=C=C=CC=C1CC(=O)O",
        "CC1=C=C=C(CC(=O)O)C=C1",
        "CC1=CC(CCC(=O)O)=C=C=C1",
        "CC1=C=C=CC=C1NCC(=O)O",
        "NN=CC1=CC=C=C=C1",
        "C=CCC(=O)O",
        "C=CCOC(=O)c1ccccc1",
        "CC(C)OC(=O)c1ccccc1",
        "C=COC(C)=O",
    });
}

}  // namespace
