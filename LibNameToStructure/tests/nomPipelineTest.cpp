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
        std::unique_ptr<vrMolecule> mol(engine.NameToMolecule(name, cleaned, message, true, verbose, false, &ambiguous));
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
    };
    for (const Case& c : cases)
        EXPECT_EQ(Smiles(c.name), Expected(c.smiles)) << c.name;
}

}  // namespace
