#pragma once
// What the naming engine's tests share: molecules from SMILES with the real core installed, and
// a fixture that installs a name assembly of its own and puts the engine back afterwards.

#include "sn.h"
#include "sn_structname.h"

#include "vrErr.h"
#include "vrMolecule.h"
#include "vrPeriodicTable.h"
#include "vrSmilesToMol.h"
#include "vrStartup.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace snkit {

inline std::unique_ptr<vrMolecule> Smiles(const std::string& smiles)
{
    vrErr* errors = nullptr;
    std::unique_ptr<vrMoleculeOrReaction> read(vrSmilesToMol(smiles, 0, nullptr, nullptr, &errors));
    const std::string why = errors ? errors->GetText() : "";
    delete errors;
    auto* mol = dynamic_cast<vrMolecule*>(read.get());
    if (!mol)
        throw std::runtime_error("unreadable " + smiles + ": " + why);
    read.release();
    return std::unique_ptr<vrMolecule>(mol);
}

// The quoted failure text the entry point gives for an engine error.
inline std::string Failure(const std::string& message) { return "%Failure%: \"" + message + "\" in GetName()"; }

class Engine : public ::testing::Test {
protected:
    void SetUp() override
    {
        vrEnsureElementTable();
        vrInstallCoreServices();
        StructureToName_Dispose();
        m_previous = StructName::InstallNameAssembler(nullptr);
    }
    void TearDown() override
    {
        StructName::InstallNameAssembler(m_previous);
        StructureToName_Dispose();
    }

private:
    SNNameAssembler m_previous;
};

}  // namespace snkit
