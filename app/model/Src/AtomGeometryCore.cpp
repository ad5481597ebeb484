// The core's side of the atom geometry: the tetrahedral code and model of an atom of a core
// molecule. Only the core's headers are included here: the model's own value types share names
// with the core's.

#include "AtomGeometry.h"

#include "vrCommonStereoAnalysis.h"
#include "vrErr.h"
#include "vrGraphicalStereo.h"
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

// The reading's answer, or the fallback when the molecule's data make a perception fail. A
// missing perception is a fault of the program, not of the drawing: it still throws.
template <class Reading, class Result>
Result ReadOr(Reading reading, Result fallback)
{
    try {
        return reading();
    } catch (const vrErr2& error) {
        if (error.GetErr() != nullptr && error.GetErr()->GetCode() == 2210)
            throw;
    } catch (const std::exception&) {
        // A structure the core cannot read has no figure to give: the fallback stands for it.
    }
    return fallback;
}

}  // namespace

int TetrahedralBondsOfAtom(const vrMolecule& molecule, int atom, std::vector<int>& bonds)
{
    return ReadOr([&] { return ReadTetrahedralBonds(molecule, atom, bonds); }, 0);
}

bool IsAtomDrawnAmbiguously(const vrMolecule& molecule, int atom)
{
    return ReadOr(
        [&] {
            return atom >= 0 && atom < molecule.GetNA() &&
                molecule.GetGraphicalStereo()->GetAmbiguousAtoms().IsMem(atom);
        },
        false);
}

std::shared_ptr<vrMolecule> MakeEmptyCoreMolecule() { return std::make_shared<vrMolecule>(); }
