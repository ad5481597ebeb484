#pragma once
// Core molecules for model tests. The core's headers cannot be included next to the model's
// (their value types share names), so tests hold the molecules only by pointer.

#include <memory>
#include <utility>
#include <vector>

class AtomBondTable;
class vrMolecule;

namespace testbed {

// Ring perception installed as at start-up while the returned handle lives.
std::shared_ptr<void> InstallRingPerception();
// Atoms 0 .. atoms - 1 of carbon with the bonds listed, single unless listed as double.
std::shared_ptr<vrMolecule> MakeCoreMolecule(int atoms, const std::vector<std::pair<int, int>>& bonds,
                                             const std::vector<int>& doubles);
// Makes the bond double (or single) and drops what was derived from the old bonds.
void SetCoreBondDouble(vrMolecule& molecule, int bond, bool isDouble);

// A carbon (atom 0) with wedges on two neighbouring bonds to atoms 1 and 2 (atoms 3 and 4 plain),
// which the drawn-stereo perception flags as ambiguous; what it needs stays installed while the
// handle lives.
std::shared_ptr<vrMolecule> MakeConflictingWedgeCentre(std::shared_ptr<void>& installed);
// Drops what was perceived of the molecule (its stereo among it).
void ForgetPerceptions(vrMolecule& molecule);
// While the handle lives, stereo perceptions that give each atom the code listed for it (the
// drawn-stereo stand-in perceives nothing, so every centre gets the plain tetrahedral model).
std::shared_ptr<void> InstallAtomStereoCodes(std::vector<int> codes);
// Atoms of the table's elements (carbon for 0) and its bonds with their orders, in table order;
// bonds to the outside of the table are left out.
void CopyTableIntoMolecule(const AtomBondTable& table, vrMolecule& molecule);

}  // namespace testbed
