#include "CoreMoleculeKit.h"

#include "vrRingTestSupport.h"

namespace testbed {

std::shared_ptr<void> InstallRingPerception() { return std::make_shared<RingPerceptionInstalled>(); }

std::shared_ptr<vrMolecule> MakeCoreMolecule(int atoms, const std::vector<std::pair<int, int>>& bonds,
                                             const std::vector<int>& doubles)
{
    std::shared_ptr<vrMolecule> molecule = MakeMol(atoms, bonds);
    for (const int bond : doubles)
        molecule->GetBond(bond)->SetCode(vrBondCodes::Double);
    molecule->Modified();
    return molecule;
}

void SetCoreBondDouble(vrMolecule& molecule, int bond, bool isDouble)
{
    molecule.GetBond(bond)->SetCode(isDouble ? vrBondCodes::Double : vrBondCodes::Single);
    molecule.Modified();
}

}  // namespace testbed
