// Reads arbitrary text as SMILES into a core molecule or reaction and writes each molecule back
// as SMILES under several options, reading that text again. Nothing may crash, hang or read out
// of bounds; a read either fails with messages and no structure or gives one whose position
// arrays fit it.
//
// Byte 0: the reader's flags (bits 0-2) and the writer's options (bits 3-7); the rest is the text.
#include "LibVRFuzzKit.h"
#include "vrErr.h"
#include "vrMolToSmiles.h"
#include "vrMolecule.h"
#include "vrPeriodicTable.h"
#include "vrReaction.h"
#include "vrSmilesToMol.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using fuzzkit::Check;

// Long texts only repeat what short ones find and make every perception slow.
constexpr size_t kMostTextBytes = 256;

bool Installed()
{
    vrEnsureElementTable();
    fuzzkit::InstallCoreServices();
    return true;
}

void WriteAndReadBack(const vrMolecule& mol, unsigned options)
{
    vrErr* errors = nullptr;
    const std::string text = mol.GetSMILES(options, &errors);
    delete errors;
    Check(!gvrMolToSmiles_Disabled);
    if (text.empty())
        return;
    errors = nullptr;
    std::unique_ptr<vrMoleculeOrReaction> again(vrSmilesToMol(text, 0, nullptr, nullptr, &errors));
    delete errors;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool installed = Installed();
    (void)installed;
    if (size == 0 || size > kMostTextBytes + 1)
        return 0;
    const unsigned flags = data[0] & 0x7u;
    const unsigned options = (data[0] >> 3) & 0x1Fu;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    std::vector<int> atomPositions, positionAtoms;
    vrErr* errors = nullptr;
    std::unique_ptr<vrMoleculeOrReaction> structure(
        vrSmilesToMol(text, flags & ~kvrSmilesCleanUp, &atomPositions, &positionAtoms, &errors));
    Check((structure == nullptr) == (errors != nullptr));
    delete errors;
    std::string prepared = text;
    if (flags & kvrSmilesExternalAttachments)
        vrSmilesToMol_PrepExternalAttachments(prepared);
    Check(positionAtoms.size() == prepared.size());
    if (!structure) {
        Check(atomPositions.empty());
        return 0;
    }
    if (!structure->IsRxn()) {
        const auto& mol = static_cast<const vrMolecule&>(*structure);
        Check(atomPositions.size() == static_cast<size_t>(mol.GetNA()));
        for (size_t p = 0; p < positionAtoms.size(); ++p)
            Check(positionAtoms[p] == -1 ||
                  (positionAtoms[p] >= 0 && positionAtoms[p] < mol.GetNA() &&
                   atomPositions[static_cast<size_t>(positionAtoms[p])] == static_cast<int>(p)));
        WriteAndReadBack(mol, options);
        WriteAndReadBack(mol, options ^ (kvrSmilesAromatic | kvrSmilesSmallRingStereo));
        return 0;
    }
    const auto& reaction = static_cast<const vrReaction&>(*structure);
    Check(atomPositions.empty());
    for (int i = 0; i < reaction.GetComponentCount(); ++i)
        WriteAndReadBack(*reaction.GetComponent(i), options);
    return 0;
}
