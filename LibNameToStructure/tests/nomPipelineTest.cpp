// Whole names through the parser and the passes, judged by the structures they give.
#include "NameToStruct.h"
#include "vrMolToSmiles.h"
#include "vrSmilesTestSupport.h"
#include "vrStartup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::string Canonical(const vrMolecule* mol) { return vrGetSmilesForMolecule_Priv(mol, nullptr, kvrSmilesCanonical); }

class PipelineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { vrInstallCoreServices(); }
    void SetUp() override { ASSERT_TRUE(engine.LoadLexiconFromBinaryFile(TOLVARINE_NAME_LEXICON)); }

    // The canonical SMILES of the name's structure, or "!" and the message.
    std::string Smiles(const std::string& name, bool verbose = false)
    {
        std::string cleaned;
        std::string message;
        bool ambiguous = false;
        std::unique_ptr<vrMolecule> mol(
            engine.NameToMolecule(name, cleaned, message, true, verbose, false, &ambiguous));
        if (!mol)
            return "!" + message;
        return Canonical(mol.get());
    }

    static std::string Expected(const std::string& smiles) { return Canonical(vrMoleculeFromSmiles(smiles).get()); }

    NameToStruct engine;
};

TEST_F(PipelineTest, SimpleNamesGiveTheirStructures)
{
    struct Case {
        const char* name;
        const char* smiles;
    };
    const Case cases[] = {
        {"hexane", "CCCCCC"},
        {"methane", "C"},
        {"2-methylpropane", "CC(C)C"},
        {"2,2-dimethylbutane", "CCC(C)(C)C"},
        {"cyclohexane", "C1CCCCC1"},
        {"propan-2-ol", "CC(O)C"},
        {"cyclohexanol", "OC1CCCCC1"},
        {"2-propanol", "CC(O)C"},
        {"ethanol", "CCO"},
        {"hexane-1,6-diol", "OCCCCCCO"},
        {"hexan-2-one", "CC(=O)CCCC"},
        {"propan-1-amine", "CCCN"},
        {"but-2-ene", "CC=CC"},
        {"ethyne", "C#C"},
        {"cyclohexene", "C1=CCCCC1"},
        {"2-chlorocyclohexan-1-ol", "OC1C(Cl)CCCC1"},
        {"2-methylpropan-1-ol", "CC(C)CO"},
        {"3-ethylhexane", "CCC(CC)CCC"},
        {"1-chloro-2-methylpropane", "CC(C)CCl"},
        {"1,1-dimethylcyclohexane", "CC1(C)CCCCC1"},
        {"chlorobenzene", "Clc1ccccc1"},
        {"(2-methylpropyl)benzene", "CC(C)Cc1ccccc1"},
        {"cyclopropane", "C1CC1"},
        // Stems past ten are whole words, not a number word and "dec".
        {"tetradecane", "CCCCCCCCCCCCCC"},
        {"2-methylundecane", "CC(C)CCCCCCCCC"},
        {"icosan-1-ol", "OCCCCCCCCCCCCCCCCCCCC"},
        {"vinylbenzene", "C=Cc1ccccc1"},
        {"4-isopropyltoluene", "CC(C)c1ccc(C)cc1"},
        {"2-mercaptoethanol", "OCCS"},
        {"4-carboxybenzoic acid", "OC(=O)c1ccc(C(O)=O)cc1"},
        {"azidobenzene", "[N-]=[N+]=Nc1ccccc1"},
        {"(methylthio)benzene", "CSc1ccccc1"},
        // A hydroxy chain before "amine" bonds to the nitrogen at its far end.
        {"ethanolamine", "NCCO"},
        {"diethanolamine", "OCCNCCO"},
        {"triethanolamine", "OCCN(CCO)CCO"},
        // Von Baeyer names: the main ring, the main bridge, then secondary bridges.
        {"bicyclo[2.2.1]heptane", "C1CC2CCC1C2"},
        {"bicyclo[4.4.0]decane", "C1CCC2CCCCC2C1"},
        // "02,6" is a zero-atom bridge between atoms 2 and 6, its locants written on the line.
        {"tricyclo[2.2.1.02,6]heptane", "C14C2CC(C4)CC12"},
        // "01,6": the locant is no larger than the last main bridge, yet no count begins with 0.
        {"tricyclo[4.4.1.01,6]undecane", "C1CCC23CCCCC2(C1)C3"},
        // Counts of rings from four on ("pentacyclo" of cubane).
        {"pentacyclo[4.2.0.0^{2,5}.0^{3,8}.0^{4,7}]octane", "C12C3C4C1C1C2C3C41"},
        {"tetracyclo[3.3.1.0^{2,4}.0^{6,8}]nonane", "C1(C2)C3CC3C2C2CC12"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Smiles(c.name), Expected(c.smiles)) << c.name;
}

TEST_F(PipelineTest, RetainedParentsAndTheirLocants)
{
    struct Case {
        const char* name;
        const char* smiles;
    };
    const Case cases[] = {
        {"toluene", "Cc1ccccc1"},
        {"4-chlorotoluene", "Cc1ccc(Cl)cc1"},
        {"2,4,6-trichlorophenol", "Oc1c(Cl)cc(Cl)cc1Cl"},
        {"4-methylaniline", "Cc1ccc(N)cc1"},
        {"N-methylaniline", "CNc1ccccc1"},
        {"styrene", "C=Cc1ccccc1"},
        {"acetone", "CC(C)=O"},
        {"chloroacetone", "CC(=O)CCl"},
        {"9-chloroanthracene", "Clc1c2ccccc2cc2ccccc12"},
        {"2-methylanthracene", "Cc1ccc2cc3ccccc3cc2c1"},
        // A ring stem followed by its locant and suffix, as a systematic parent is.
        {"benzene-1,2-diol", "Oc1ccccc1O"},
        {"benzene-1,3,5-triol", "Oc1cc(O)cc(O)c1"},
        {"benzenamine", "Nc1ccccc1"},
        {"naphthalen-2-ol", "Oc1ccc2ccccc2c1"},
        {"2-chloropyridine", "Clc1ccccn1"},
        {"pyridin-3-ol", "Oc1cccnc1"},
        {"4-methylpyridine", "Cc1ccncc1"},
        {"2-methylfuran", "CC1=CC=CO1"},
        {"2-chlorothiophene", "ClC1=CC=CS1"},
        {"pyrrole", "C1=CNC=C1"},
        {"1-methylpyrrole", "CN1C=CC=C1"},
        {"naphthalen-1-amine", "Nc1cccc2ccccc12"},
        {"2-(naphthalen-2-yl)ethanol", "OCCc1ccc2ccccc2c1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Smiles(c.name), Expected(c.smiles)) << c.name;
}

TEST_F(PipelineTest, IndicatedAndAddedHydrogen)
{
    struct Case {
        const char* name;
        const char* smiles;
    };
    const Case cases[] = {
        // Indicated hydrogen in front of a ring names its saturated atom.
        {"2H-pyran", "C1OC=CC=C1"},
        {"4H-pyran", "C1C=COC=C1"},
        {"1H-indene", "C1C=Cc2ccccc12"},
        {"2H-indene", "C1C=C2C=CC=CC2=C1"},
        {"2H-pyrrole", "C1C=CC=N1"},
        {"3H-indole", "C1C=Nc2ccccc12"},
        // Hydro prefixes are left for the hydro passes.
        {"3,4-dihydro-2H-pyran", "C1CC=COC1"},
        // Added hydrogen after a suffix locant: that atom and the bracketed one are saturated.
        {"pyridin-2(1H)-one", "O=C1C=CC=CN1"},
        {"quinolin-2(1H)-one", "O=C1C=Cc2ccccc2N1"},
        {"quinolin-4(1H)-one", "O=C1C=CNc2ccccc12"},
        {"isoquinolin-1(2H)-one", "O=C1NC=Cc2ccccc12"},
        {"naphthalen-1(2H)-one", "O=C1CC=Cc2ccccc12"},
        {"1-methylpyridin-2(1H)-one", "CN1C=CC=CC1=O"},
        {"3,4-dihydroquinolin-2(1H)-one", "O=C1CCc2ccccc2N1"},
        // Two added hydrogens for two suffixes.
        {"pyrimidine-2,4(1H,3H)-dione", "O=C1C=CNC(=O)N1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Smiles(c.name), Expected(c.smiles)) << c.name;
}

TEST_F(PipelineTest, LeftoverAttachPointsBecomeRadicals)
{
    EXPECT_EQ(Smiles("methyl"), Expected("[CH3]"));
    EXPECT_EQ(Smiles("propan-2-yl"), Expected("C[CH]C"));
    std::string cleaned;
    std::string message;
    std::unique_ptr<vrMolecule> mol(engine.NameToMolecule("propyl", cleaned, message, true, false, false, nullptr));
    ASSERT_TRUE(mol);
    EXPECT_EQ(message, "Caution: A radical appears to be present");
}

TEST_F(PipelineTest, NamesThatGiveNoStructureSayWhy)
{
    struct Case {
        const char* name;
        bool verbose;
        const char* message;
    };
    const Case cases[] = {
        {"xyzzy", false, "!Parse error: Long unknown: xyzzy"},
        {"2-xyzzy-propane", false, "!Parse error: Long unknown: xyzzy"},
        {"bicyclo[2.2]heptane", false,
         "!Invalid multicyclic system: Incomplete multicyclic definition: 'bicyclo[2.2]hept'"},
        {"bicyclo[2.2.1]octane", false,
         "!Invalid multicyclic system: Contradictory multicyclic definition: 'bicyclo[2.2.1]oct'"},
        // A locant that no application of the suffix took.
        {"propane-1,2-ol", false, "!Parse error: Unexpected \"2\" found before \"ol\""},
        {"2,4-dimethylpropane", true, "!Parse error: Locant not recognized in this context: 4-(...)propane"},
        {"2-dimethylpropane", false, "!Parse error: Not enough locants (expected 2): 2-"},
        // Garbled input with bracketed group words fails cleanly.
        {"2(chloro)-(hydroxy)prop,nq", false, "!failure"},
        // Steps the engine does not hold fail as such, never with a guessed structure.
        {"acetic acid ester", false, "!failure"},
        {"acetic acid ester", true,
         "!Not handled in this release: Segment::ConsolidateChunks for the word \"ester\" is not built"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Smiles(c.name, c.verbose), c.message) << c.name;
}

}  // namespace
