#include "vrCanonicalCode.h"

#include "vrMolecule.h"
#include "vrPerceivedCanonicalOrder.h"
#include "vrServices.h"
#include "vrSymmetry.h"

vrCanonicalCode::vrCanonicalCode(const vrMolecule& mol, unsigned criteria, const vrSet* atoms, const vrSet* bonds,
                                 unsigned short version, const vrSetArray* colouring, bool withHeader)
    : vrSerCtOut(version, criteria, withHeader, false, true)
{
    SetStructure(mol, atoms, bonds, colouring);
}

vrCanonicalCode::~vrCanonicalCode() = default;

void vrCanonicalCode::SetStructure(const vrMolecule& mol, const vrSet* atoms, const vrSet* bonds,
                                   const vrSetArray* colouring)
{
    // The whole molecule's symmetry is usually perceived already (its stereo perception asks for
    // it) and kept with its derived data: ordering from it spares a second perception.
    if (!atoms && !bonds && vrServices::Symmetry().IsInstalled() && vrServices::Aromaticity().IsInstalled())
        if (vrSymmetry* kept = mol.GetSymmetry(GetEquivCriteria(), GetVersion())) {
            const vrPerceivedCanonicalOrder order(*kept, true);
            SetStructure(order, colouring);
            return;
        }
    const vrPerceivedCanonicalOrder order(mol, GetEquivCriteria(), atoms, bonds, GetVersion(), true);
    SetStructure(order, colouring);
}

void vrCanonicalCode::SetStructure(const vrCanonicalOrder& order, const vrSetArray* colouring)
{
    if (!order.IsCanonicalized())
        return;
    const vrSymmetry& symmetry = *order.GetSymmetry();
    vrSerCtOut::SetStructure(symmetry.GetStructure(), symmetry.ReducedAtoms(), symmetry.ReducedBonds(),
                             order.GetAtomOrder(), order.GetBondOrder(), colouring);
}

bool vrCanonicalCode::operator==(const vrCanonicalCode& other) const
{
    return IsValid() && other.IsValid() && BinaryRepresentation() == other.BinaryRepresentation() &&
        GetEquivCriteria() == other.GetEquivCriteria() && GetVersion() == other.GetVersion() &&
        GetWithHeader() == other.GetWithHeader();
}
