/*
 * Reads core molecules out as plain counts and formula strings, and can run one throwaway
 * conversion.
 */
#include "GroupMoleculeReadings.h"

#include "AbtBridge.h"
#include "AtomBondTable.h"

#include "vrFormula.h"
#include "vrMolecule.h"

int CoreAtomCount(const vrMolecule& molecule) { return molecule.GetNA(); }

std::string CoreFormula(const vrMolecule& molecule)
{
    vrFormula formula(molecule, nullptr);
    return formula.GetFormula();
}

void ConvertOneCarbonThroughTheBridge()
{
    AtomBondTable table;
    table.atoms.emplace_back();
    table.atoms.back().element = 6;
    // Dropped on return: callers want the core's first-conversion set-up, not this molecule.
    vrMolecule molecule;
    Abt2vrMol(table, molecule);
}
