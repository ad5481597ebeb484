#pragma once
// Helpers of the SMILES glue tests: the core services the reader and writer need, installed for
// one test and put back afterwards, and short ways to read and write a text.

#include "vrMolToSmiles.h"
#include "vrMolecule.h"
#include "vrPeriodicTable.h"
#include "vrServices.h"
#include "vrSmilesToMol.h"
#include "vrStartup.h"
#include "vrStereoCIP.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// The sorted CIP descriptors of a molecule: the same for any numbering of its atoms.
inline std::vector<std::string> Descriptors(const vrMolecule& mol)
{
    static const char* const names[] = {"", "", "R", "S", "r", "s", "", ""};
    vrStereoCIP cip(mol, vrStereoCIP::kSpecifiedOnly, false, false, true);
    std::vector<std::string> out;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (const vrCIPAtomType d = cip.GetAtomStereo(a, true); d >= 0 && d < 8 && *names[d])
            out.push_back(names[d]);
    for (int b = 0; b < mol.GetNB(); ++b) {
        const vrCIPBondType d = cip.GetBondStereo(b, true);
        if (d == vrCIPBondTypes::E || d == vrCIPBondTypes::Z)
            out.push_back(d == vrCIPBondTypes::E ? "E" : "Z");
    }
    std::sort(out.begin(), out.end());
    return out;
}

template <class Slot>
class ServiceGuard {
public:
    explicit ServiceGuard(Slot& slot)
        : m_slot(slot)
        , m_previous(slot.Install(nullptr))
    {
    }
    ~ServiceGuard() { m_slot.Install(std::move(m_previous)); }
    ServiceGuard(const ServiceGuard&) = delete;
    ServiceGuard& operator=(const ServiceGuard&) = delete;

private:
    Slot& m_slot;
    typename Slot::Factory m_previous;
};

// The core as a program starts it (every perception the glue reads, the formula and the SMILES
// writer behind GetSMILES).
class SmilesTest : public ::testing::Test {
protected:
    SmilesTest()
    {
        vrEnsureElementTable();
        m_formula = vrMoleculeOrReaction::InstallFormulaBuilder(nullptr);
        vrInstallCoreServices();
    }
    ~SmilesTest() override { vrMoleculeOrReaction::InstallFormulaBuilder(std::move(m_formula)); }

    // The structure of a text that must read cleanly.
    static std::unique_ptr<vrMoleculeOrReaction> Read(const std::string& text, unsigned flags = 0)
    {
        vrErr* errors = nullptr;
        std::unique_ptr<vrMoleculeOrReaction> s(vrSmilesToMol(text, flags, nullptr, nullptr, &errors));
        EXPECT_EQ(nullptr, errors) << text << ": " << (errors ? errors->GetText() : "");
        delete errors;
        return s;
    }

    static std::unique_ptr<vrMolecule> ReadMol(const std::string& text, unsigned flags = 0)
    {
        std::unique_ptr<vrMoleculeOrReaction> s = Read(text, flags);
        if (!s || s->IsRxn()) {
            ADD_FAILURE() << text << " gave no molecule";
            return nullptr;
        }
        return std::unique_ptr<vrMolecule>(static_cast<vrMolecule*>(s.release()));
    }

    // The text of a failing read: the first message, or "" when it did not fail.
    static std::string Failure(const std::string& text, unsigned flags = 0)
    {
        vrErr* errors = nullptr;
        std::unique_ptr<vrMoleculeOrReaction> s(vrSmilesToMol(text, flags, nullptr, nullptr, &errors));
        const std::string message = errors ? errors->GetText() : "";
        delete errors;
        if (s)
            return "";
        return message.empty() ? "(no message)" : message;
    }

private:
    ServiceGuard<std::remove_reference_t<decltype(vrServices::Rings())>> m_rings{vrServices::Rings()};
    ServiceGuard<std::remove_reference_t<decltype(vrServices::Aromaticity())>> m_aromaticity{vrServices::Aromaticity()};
    ServiceGuard<std::remove_reference_t<decltype(vrServices::GraphicalStereo())>> m_drawn{
        vrServices::GraphicalStereo()};
    ServiceGuard<std::remove_reference_t<decltype(vrServices::Symmetry())>> m_symmetry{vrServices::Symmetry()};
    ServiceGuard<std::remove_reference_t<decltype(vrServices::Stereo())>> m_stereo{vrServices::Stereo()};
    ServiceGuard<std::remove_reference_t<decltype(vrServices::Smiles())>> m_smiles{vrServices::Smiles()};
    ServiceGuard<std::remove_reference_t<decltype(vrServices::CanonicalOrder())>> m_canonical{
        vrServices::CanonicalOrder()};
    vrMoleculeOrReaction::FormulaBuilder m_formula;
};
