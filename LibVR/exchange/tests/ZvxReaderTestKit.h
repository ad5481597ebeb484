#pragma once
// What the exchange-reader tests share: documents from ZVXML text, the core started once as a
// program starts it, and short ways to read a document and look at the result.

#include "ZvxToVrMolecule.h"

#include "ZVXDocument.h"
#include "ZVXMLParser.h"
#include "vrErr.h"
#include "vrMolecule.h"
#include "vrReaction.h"
#include "vrStartup.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace zvxkit {

// The core's services, as a program installs them at start-up.
class CoreServices : public ::testing::Environment {
public:
    void SetUp() override { vrInstallCoreServices(); }
};

inline const bool kInstalled = [] {
    ::testing::AddGlobalTestEnvironment(new CoreServices);
    return true;
}();

// A document from the content of its first page (ZVXML elements).
inline std::unique_ptr<ZVXDocument> Page(const std::string& content)
{
    ZVXMLParser parser;
    const std::string text = "<ZVXML><page id=\"1\">" + content + "</page></ZVXML>";
    if (parser.parseString(text.c_str()) != 1)
        throw std::runtime_error("malformed ZVXML: " + text);
    return std::unique_ptr<ZVXDocument>(parser.ReleaseDocument());
}

// The text of a label child.
inline std::string Label(const std::string& text) { return "<t><s>" + text + "</s></t>"; }

// The reading of a document with everything it hands back.
struct Reading {
    std::unique_ptr<vrMoleculeOrReaction> result;
    vrZvxAtomMap atoms;
    vrZvxBondMap bonds;
    std::vector<std::string> messages;
    vrErr* error = nullptr;

    Reading() = default;
    Reading(const Reading&) = delete;
    ~Reading() { delete error; }

    vrMolecule& Mol() const
    {
        auto* mol = dynamic_cast<vrMolecule*>(result.get());
        if (!mol)
            throw std::runtime_error("the result is not a molecule");
        return *mol;
    }
    vrReaction& Rxn() const
    {
        auto* rxn = dynamic_cast<vrReaction*>(result.get());
        if (!rxn)
            throw std::runtime_error("the result is not a reaction");
        return *rxn;
    }
    // The texts of the error chain, first to last.
    std::vector<std::string> ErrorTexts() const
    {
        std::vector<std::string> texts;
        for (const vrErr* e = error; e && texts.size() < 50; e = e->GetNext())
            texts.push_back(e->GetText());
        return texts;
    }
    // The atom an object id became (the first entry).
    const vrAtom* AtomOf(long id) const
    {
        const auto found = atoms.find(id);
        return found == atoms.end() ? nullptr : found->second.GetAtom();
    }
};

// Reads quietly (no questions to the user); lenient unless options say otherwise.
inline std::unique_ptr<Reading> Read(const ZVXDocument& document, unsigned options = 8)
{
    vrPushNonInteractive quiet;
    auto reading = std::make_unique<Reading>();
    reading->result.reset(
        ZvxToVrMolecule(&document, &reading->atoms, &reading->bonds, options, &reading->messages, &reading->error));
    return reading;
}

inline std::unique_ptr<Reading> Read(const std::string& pageContent, unsigned options = 8)
{
    return Read(*Page(pageContent), options);
}

}  // namespace zvxkit
