#pragma once
// Core molecules for model tests. The core's headers cannot be included next to the model's
// (their value types share names), so tests hold the molecules only by pointer.

#include <memory>
#include <utility>
#include <vector>

class vrMolecule;

namespace testbed {

// Ring perception installed as at start-up while the returned handle lives.
std::shared_ptr<void> InstallRingPerception();
// Atoms 0 .. atoms - 1 of carbon with the bonds listed, single unless listed as double.
std::shared_ptr<vrMolecule> MakeCoreMolecule(int atoms, const std::vector<std::pair<int, int>>& bonds,
                                             const std::vector<int>& doubles);
// Makes the bond double (or single) and drops what was derived from the old bonds.
void SetCoreBondDouble(vrMolecule& molecule, int bond, bool isDouble);

}  // namespace testbed
