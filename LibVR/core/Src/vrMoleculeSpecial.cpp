// The molecule's operations on its special atoms and bonds.

#include "vrDelocAtom.h"
#include "vrMolecule.h"
#include "vrQueryAtom.h"

vrQueryAtom* vrMolecule::MakeQueryAtom(int element) { return new vrQueryAtom(element); }

vrQueryAtom* vrMolecule::MakeQueryAtom(const vrAtom& atom) { return new vrQueryAtom(atom); }

vrQueryBond* vrMolecule::MakeQueryBond() { return new vrQueryBond; }

vrQueryAtom* vrMolecule::ConvertToQueryAtom(int atom)
{
    vrAtom* old = GetAtom(atom);
    if (old->IsQuery())
        return static_cast<vrQueryAtom*>(old);
    auto* query = new vrQueryAtom;
    query->vrAtom::operator=(*old);
    ReplaceAtom(atom, query);
    return query;
}

void vrMolecule::ConvertToNonQueryAtom(int atom)
{
    vrAtom* old = GetAtom(atom);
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

vrDelocAtom* vrMolecule::MakeDelocAtom(const vrSet& bonds) { return new vrDelocAtom(bonds, 0, 0.0, 0.0); }

int vrMolecule::AddDelocalizedSystem(const vrSet& bonds, int charge, vrErr** errors)
{
    if (bonds.IsEmpty() || bonds.LastMem() >= GetNB()) {
        SetFRE(errors, new vrErr(".e.Bond list is out of range"));
        return -1;
    }
    vrSet sized = bonds;
    sized.Resize(GetNB());
    return AddAtom(new vrDelocAtom(sized, charge, 0.0, 0.0));
}

bool vrMolecule::HasStoichiometry() const
{
    auto counts = [](const vrMoleculeProperty& p) { return p.IsStoichiometry() && p.GetCount() != 1.0; };
    for (const auto& p : m_properties) {
        if (counts(*p))
            return true;
        for (const auto& nested : p->GetNested())
            if (counts(*nested))
                return true;
    }
    return false;
}

bool vrMolecule::HasNonStoichiometryMoleculeProperty() const
{
    for (const auto& p : m_properties)
        if (p->IsOrContainsNonStoichiometry())
            return true;
    return false;
}

void vrMolecule::ClearStoichiometry()
{
    for (size_t i = m_properties.size(); i-- > 0;) {
        m_properties[i]->ClearNestedStoichiometry();
        if (m_properties[i]->IsStoichiometry())
            m_properties.erase(m_properties.begin() + static_cast<std::ptrdiff_t>(i));
    }
}
