#pragma once
// What the naming engine's tests share: molecules from SMILES with the real core installed, and
// a fixture that installs a name assembly of its own and puts the engine back afterwards.

#include "sn.h"
#include "sn_exception.h"
#include "sn_structname.h"

#include "vrMolecule.h"
#include "vrPeriodicTable.h"
#include "vrSmilesTestSupport.h"
#include "vrStartup.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

namespace snkit {

inline std::unique_ptr<vrMolecule> Smiles(const std::string& smiles) { return vrMoleculeFromSmiles(smiles); }

// The code of the engine error the call throws, or -1 when it throws none.
inline int ThrownCode(const std::function<void()>& call)
{
    try {
        call();
    } catch (const SNException& e) {
        return e.m_code;
    }
    return -1;
}

inline vrSet Set(std::initializer_list<int> members)
{
    vrSet set;
    for (int m : members)
        set.SetMem(m);
    return set;
}

// Every atom of the molecule.
inline vrSet AllAtoms(const vrMolecule& mol)
{
    vrSet atoms;
    if (mol.GetNA() > 0)
        atoms.FillRange(0, mol.GetNA() - 1);
    return atoms;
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
