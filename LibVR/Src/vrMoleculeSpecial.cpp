// The molecule's operations on its special atoms and bonds.

#include "vrMolecule.h"
#include "vrDelocAtom.h"
#include "vrQueryAtom.h"

vrQueryAtom* vrMolecule::MakeQueryAtom(int element)
{
    return new vrQueryAtom(element);
}

vrQueryAtom* vrMolecule::MakeQueryAtom(const vrAtom& atom)
{
    return new vrQueryAtom(atom);
}

vrQueryBond* vrMolecule::MakeQueryBond()
{
    return new vrQueryBond;
}

// The slot must be filled, as its object is used unchecked. An atom that is already a query atom
// is returned as it stands, so pointers to it stay valid.
vrQueryAtom* vrMolecule::ConvertToQueryAtom(int atom)
{
    vrAtom* old = GetAtom(atom);
    if (old->IsQuery())
        return static_cast<vrQueryAtom*>(old);
    auto* query = new vrQueryAtom;
    // Assigns the plain atom part only. It has to happen before ReplaceAtom, which deletes the old
    // atom.
    query->vrAtom::operator=(*old);
    ReplaceAtom(atom, query);
    return query;
}

void vrMolecule::ConvertToNonQueryAtom(int atom)
{
    vrAtom* old = GetAtom(atom);
    // These resets are made on the old atom so that the copy below picks them up.
    if (old->GetElement() == 221)
        old->SetElement(6);
    if (old->GetCharge() == kvrFlexibleCharge || old->GetCharge() == kvrAnyCharge)
        old->SetCharge(0);
    auto* plain = new vrAtom;
    plain->vrAtom::operator=(*old);
    ReplaceAtom(atom, plain);
}

vrQueryBond* vrMolecule::ConvertToQueryBond(int bond)
{
    vrBond* old = GetBond(bond);
    if (old->IsQuery())
        return static_cast<vrQueryBond*>(old);
    auto* query = new vrQueryBond(*old);
    ReplaceBond(bond, query);
    return query;
}

vrDelocAtom* vrMolecule::MakeDelocAtom(const vrSet& bonds)
{
    return new vrDelocAtom(bonds, 0, 0.0, 0.0);
}

int vrMolecule::AddDelocalizedSystem(const vrSet& bonds, int charge, vrErr** errors)
{
    // The last member may be at most GetNB() - 1, so a molecule without bonds rejects every set,
    // and the resizing below cuts off no member.
    if (bonds.IsEmpty() || bonds.LastMem() >= GetNB()) {
        SetFRE(errors, new vrErr(".e.Bond list is out of range"));
        return -1;
    }
    // The caller's set is const, so a copy is fitted to the molecule's bond count.
    vrSet sized = bonds;
    sized.Resize(GetNB());
    return AddAtom(new vrDelocAtom(sized, charge, 0.0, 0.0));
}
