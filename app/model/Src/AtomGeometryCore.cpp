// The core's side of the atom geometry: the tetrahedral code and model of an atom of a core
// molecule. Only the core's headers are included here: the model's own value types share names
// with the core's.

#include "AtomGeometry.h"

#include "vrCommonStereoAnalysis.h"
#include "vrErr.h"
#include "vrMolecule.h"
#include "vrStereo.h"
#include "vrStereoModel.h"

#include <utility>

namespace {

int ReadTetrahedralBonds(const vrMolecule& molecule, int atom, std::vector<int>& bonds)
{
    const std::vector<vrStereoCode>& codes = molecule.GetStereo()->Atoms().m_codes;
    if (atom < 0 || atom >= static_cast<int>(codes.size()))
        return 0;
    const vrStereoCode code = codes[static_cast<std::size_t>(atom)];
    if (code != vrStereoCodes::P1 && code != vrStereoCodes::P2)
        return 0;
    const std::unique_ptr<vrStereoModel_Tet> model = GetTetModelForAtom(molecule, atom, code);
    int slots[4];
    for (int slot = 0; slot < 4; ++slot)
        slots[slot] = model->GetBond(slot);
    if (code == vrStereoCodes::P2)
        std::swap(slots[2], slots[3]);
    bonds.insert(bonds.end(), slots, slots + 4);
    return code;
}

}  // namespace

int TetrahedralBondsOfAtom(const vrMolecule& molecule, int atom, std::vector<int>& bonds)
{
    try {
        return ReadTetrahedralBonds(molecule, atom, bonds);
    } catch (const vrErr2& error) {
        // A missing perception is a fault of the program, not of the drawing.
        if (error.GetErr() != nullptr && error.GetErr()->GetCode() == 2210)
            throw;
    } catch (const std::exception&) {
    }
    return 0;
}

std::shared_ptr<vrMolecule> MakeEmptyCoreMolecule() { return std::make_shared<vrMolecule>(); }
