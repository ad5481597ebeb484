#pragma once
// What the group tests read of a core molecule, kept apart: the core's headers clash with the
// test bed's.

#include <string>

class vrMolecule;

int CoreAtomCount(const vrMolecule& molecule);
std::string CoreFormula(const vrMolecule& molecule);

// One carbon converted from a table into a core molecule through the bridge.
void ConvertOneCarbonThroughTheBridge();
