// Groups, suffixes and bond changes named without locants: where they go, and whether the name
// left a choice among positions that differ.
#include "NameToStruct.h"
#include "vrMolToSmiles.h"
#include "vrSmilesTestSupport.h"
#include "vrStartup.h"

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>

namespace {

std::string Canonical(const vrMolecule* mol) { return vrGetSmilesForMolecule_Priv(mol, nullptr, kvrSmilesCanonical); }

class PlacementTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { vrInstallCoreServices(); }
    void SetUp() override { ASSERT_TRUE(engine.LoadLexiconFromBinaryFile(TOLVARINE_NAME_LEXICON)); }

    // The canonical SMILES of the name's structure ("!" and the message on failure) and the
    // engine's ambiguity answer.
    std::string Smiles(const std::string& name, bool* ambiguous = nullptr)
    {
        std::string cleaned;
        std::string message;
        bool choice = false;
        std::unique_ptr<vrMolecule> mol(engine.NameToMolecule(name, cleaned, message, true, true, false, &choice));
        if (ambiguous)
            *ambiguous = choice;
        if (!mol)
            return "!" + message;
        return Canonical(mol.get());
    }

    static std::string Expected(const std::string& smiles) { return Canonical(vrMoleculeFromSmiles(smiles).get()); }

    NameToStruct engine;
};

TEST_F(PlacementTest, NamesWithoutLocantsAreReadAsAChemistReadsThem)
{
    struct Case {
        const char* name;
        const char* smiles;
        bool ambiguous;
    };
    const Case cases[] = {
        // The first position of a chain is the expected one for a suffix.
        {"propanol", "CCCO", false},
        {"butanol", "CCCCO", false},
        {"propanamine", "CCCN", false},
        {"cyclohexanol", "OC1CCCCC1", false},
        // A bond change or a prefix on a chain could go elsewhere: placed first, and reported.
        {"butene", "C=CCC", true},
        {"propene", "C=CC", false},
        {"chloropropane", "CCCCl", true},
        {"chloroethane", "CCCl", false},
        // A carbon chain group goes on an inner atom, never on an end it would only lengthen.
        {"methylpropane", "CC(C)C", false},
        {"methylbutane", "CCC(C)C", false},
        {"methylpentane", "CCCC(C)C", true},
        {"dimethylpropane", "CC(C)(C)C", false},
        // Ring positions that are all alike leave no choice.
        {"chlorocyclohexane", "ClC1CCCCC1", false},
        {"methylcyclohexane", "CC1CCCCC1", false},
        {"dichlorobenzene", "Clc1ccccc1Cl", true},
    };
    for (const Case& c : cases) {
        bool ambiguous = false;
        EXPECT_EQ(Smiles(c.name, &ambiguous), Expected(c.smiles)) << c.name;
        EXPECT_EQ(ambiguous, c.ambiguous) << c.name;
    }
}

}  // namespace

namespace {
TEST_F(PlacementTest, Scratch)
{
    for (const char* n : {"chloromethylbenzene", "(chloromethyl)benzene", "(2-chloroethyl)benzene", "2-chloroethylbenzene",
                          "1-chloro-2-methylbutane", "chloropropanol", "dichloropropane", "butenol", "hydroxybutane",
                          "methylphenol", "propylbenzene", "ethylmethylbenzene", "propenylbenzene", "pentane", "butyl", "cyclohexylmethanol", "nitrobenzene", "methoxybenzene", "cyanobenzene", "iodomethane", "hexachlorobenzene", "decane", "hexane", "pentachloroethane", "octane", "tetrakis(chloromethyl)methane", "bis(2-chloroethyl)benzene", "ethoxyethane", "phenoxybenzene", "2(chloro)-(hydroxy)prop,ne", "n-hexane", "n-butylbenzene", "n-ethane", "methylethylbenzene", "ethylmethylbenzene", "chloroethylbenzene", "2-chloroethylbenzene", "1-chloroethylbenzene", "dichloromethylbenzene", "hydroxymethylbenzene", "aminomethylcyclohexane", "chloromethylcyclohexane", "methoxymethylbenzene", "chloromethylpropane", "chloromethane", "bromochloromethane", "1-bromo-2-chloroethane"}) {
        bool a = false;
        std::string s = Smiles(n, &a);
        std::cout << n << " => " << s << (a ? " AMBIG" : "") << "\n";
    }
}
}  // namespace
