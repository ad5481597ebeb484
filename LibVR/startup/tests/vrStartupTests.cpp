#include "vrStartup.h"

#include "vrCanonicalCode.h"
#include "vrErr.h"
#include "vrMolecule.h"
#include "vrPeriodicTable.h"
#include "vrServices.h"
#include "vrSmilesToMol.h"
#include "vrSymmetry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::unique_ptr<vrMolecule> Read(const std::string& smiles)
{
    vrErr* errors = nullptr;
    std::unique_ptr<vrMoleculeOrReaction> read(vrSmilesToMol(smiles, 0, nullptr, nullptr, &errors));
    delete errors;
    if (!read || read->IsRxn())
        return nullptr;
    return std::unique_ptr<vrMolecule>(static_cast<vrMolecule*>(read.release()));
}

TEST(vrStartup, FillsEveryProvidedSlot)
{
    vrInstallCoreServices();

    struct Slot {
        const char* name;
        bool installed;
    };
    const Slot slots[] = {
        {"rings", vrServices::Rings().IsInstalled()},
        {"aromaticity", vrServices::Aromaticity().IsInstalled()},
        {"drawn stereo", vrServices::GraphicalStereo().IsInstalled()},
        {"stereo", vrServices::Stereo().IsInstalled()},
        {"symmetry", vrServices::Symmetry().IsInstalled()},
        {"canonical order", vrServices::CanonicalOrder().IsInstalled()},
        {"SMILES", vrServices::Smiles().IsInstalled()},
        {"mapped SMILES", vrServices::MappedSmiles().IsInstalled()},
        {"tautomer analysis", vrServices::Tautomers().IsInstalled()},
    };
    for (const Slot& slot : slots)
        EXPECT_TRUE(slot.installed) << slot.name;

    auto builder = vrMoleculeOrReaction::InstallFormulaBuilder(nullptr);
    EXPECT_TRUE(builder) << "formula builder";
    vrMoleculeOrReaction::InstallFormulaBuilder(std::move(builder));
}

// What the services give together: symmetry, a valid canonical code that does not depend on the
// numbering, SMILES and the formula.
TEST(vrStartup, CoreAnswersAfterStartup)
{
    vrInstallCoreServices();
    vrEnsureElementTable();
    const auto acid = Read("OC(=O)c1ccccc1");
    const auto renumbered = Read("c1cc(C(O)=O)ccc1");
    ASSERT_TRUE(acid && renumbered);

    const vrSymmetry* symmetry = acid->GetSymmetry(0, 0);
    ASSERT_NE(nullptr, symmetry);
    EXPECT_TRUE(symmetry->Perceive());

    const vrCanonicalCode code(*acid, 0, nullptr, nullptr, 0, nullptr, true);
    const vrCanonicalCode other(*renumbered, 0, nullptr, nullptr, 0, nullptr, true);
    EXPECT_TRUE(code.IsValid());
    EXPECT_TRUE(code == other);

    vrErr* errors = nullptr;
    EXPECT_FALSE(acid->GetSMILES(0, &errors).empty());
    EXPECT_EQ(nullptr, errors);
    delete errors;

    EXPECT_EQ("C7H6O2", acid->GetFormulaString(nullptr));
}

}  // namespace
