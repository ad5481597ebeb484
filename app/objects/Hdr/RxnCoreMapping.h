#pragma once
// One drawn reaction step mapped by the chemistry core's atom-to-atom mapper. Kept apart from the
// drawing model: the core's headers cannot stand next to the model's (their value types share
// names), so only this file's source includes them.

#include <exception>
#include <utility>
#include <vector>

class vrMolecule;

// What the mapper found for the two sides of a step.
struct CoreStepMapping {
    // For each atom index of the left side (in order), the atom indices of the right side
    // mapped to it.
    std::vector<std::vector<int>> partners;
    // The core's reaction-centre code per bond of each side, in the molecule's bond order (empty
    // when the side was not asked for, has no component or no centre record).
    std::vector<int> leftBondCodes;
    std::vector<int> rightBondCodes;
};

// Builds a reaction of copies of the two sides (null or empty sides are left out), fixes the
// given pairs (left atom index, right atom index), maps within limitMs milliseconds (a time-out
// keeps the partial map) and reads the centres of the sides asked for. Core failures are
// dropped: what was found before them stays in the answer.
CoreStepMapping MapStepInCore(const vrMolecule* left, const vrMolecule* right,
                              const std::vector<std::pair<int, int>>& fixedPairs, bool leftCentres, bool rightCentres,
                              int limitMs);

// Called in a catch block that drops failures: rethrows the one being handled when it is a fault
// of the program's set-up (an empty service slot of the registry or of the core, a member not
// built), which must reach the caller.
void RethrowSetUpFault(const std::exception& error);
