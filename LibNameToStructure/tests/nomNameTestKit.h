#pragma once
// A name engine on the shipped lexicon, and names read into canonical SMILES for comparison.

#include "vrMolToSmiles.h"
#include "vrSmilesTestSupport.h"
#include "vrStartup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace nomkit {

inline std::string Canonical(const vrMolecule* mol)
{
    return vrGetSmilesForMolecule_Priv(mol, nullptr, kvrSmilesCanonical);
}

// Engine: the name engine's class (its NameToMolecule and lexicon loading).
template <class Engine>
class NameTest : public ::testing::Test {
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

    // The name is refused, and the verbose message names the construct.
    void ExpectRefusedNaming(const char* name, const char* construct)
    {
        const std::string got = Smiles(name);
        ASSERT_FALSE(got.empty()) << name;
        EXPECT_EQ(got[0], '!') << name << " gave " << got;
        EXPECT_NE(got.find(construct), std::string::npos) << name << " gave " << got;
    }

    // A table of names with the structures they must give.
    struct Case {
        const char* name;
        const char* smiles;
    };

    void Check(const Case* begin, const Case* end)
    {
        for (const Case* c = begin; c != end; ++c)
            EXPECT_EQ(Smiles(c->name), Expected(c->smiles)) << c->name;
    }

    // A table of names with their structures and whether the engine reports a choice for each.
    struct ChoiceCase {
        const char* name;
        const char* smiles;
        bool choice;
    };

    void CheckChoices(const ChoiceCase* begin, const ChoiceCase* end)
    {
        for (const ChoiceCase* c = begin; c != end; ++c) {
            bool ambiguous = !c->choice;
            EXPECT_EQ(Smiles(c->name, &ambiguous), Expected(c->smiles)) << c->name;
            EXPECT_EQ(ambiguous, c->choice) << c->name;
        }
    }

    Engine engine;
};

}  // namespace nomkit
