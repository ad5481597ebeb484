// The chemistry core's headers stay out of the drawing-object sources, so the code is made here.

#include "GenericStructureCode.h"

#include "CoreMoleculeBuild.h"

#include "vrCanonicalCode.h"
#include "vrMolecule.h"

#include <cstdint>
#include <vector>

std::string CanonicalCodeOf(const AtomBondTable& table)
{
    const std::shared_ptr<vrMolecule> molecule = CheckedCoreMoleculeOfTable(table);
    if (molecule == nullptr)
        return {};
    const vrCanonicalCode code(*molecule, 0, nullptr, nullptr, 0, nullptr, true);
    if (!code.IsValid())
        return {};
    const std::vector<std::uint8_t>& bytes = code.BinaryRepresentation();
    return std::string(bytes.begin(), bytes.end());
}
