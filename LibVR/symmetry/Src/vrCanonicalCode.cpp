#include "vrCanonicalCode.h"

#include "vrPerceivedCanonicalOrder.h"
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
