#include "GroupMoleculeReadings.h"

#include "vrFormula.h"
#include "vrMolecule.h"

int CoreAtomCount(const vrMolecule& molecule) { return molecule.GetNA(); }

std::string CoreFormula(const vrMolecule& molecule)
{
    vrFormula formula(molecule, nullptr);
    return formula.GetFormula();
}
