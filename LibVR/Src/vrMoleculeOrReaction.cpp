#include "vrMoleculeOrReaction.h"

#include "vrMolecule.h"

#include <utility>

vrMoleculeOrReaction::~vrMoleculeOrReaction() = default;

void vrMoleculeOrReaction::UpdateRemappedComponent(vrMolecule*, const std::vector<int>&,
                                                   const std::vector<int>*)
{
}

void vrMoleculeOrReaction::Empty()
{
    m_name.clear();
    Modified();
}

vrMoleculeOrReaction& vrMoleculeOrReaction::operator=(const vrMoleculeOrReaction& other)
{
    if (this == &other)
        return *this;
    Empty();
    m_name = other.m_name;
    m_flags = other.m_flags;
    ++m_changeCount;
    m_timeout = nullptr;
    return *this;
}

void vrMoleculeOrReaction::SwapBase(vrMoleculeOrReaction& other)
{
    std::swap(m_name, other.m_name);
    std::swap(m_flags, other.m_flags);
}

const vrMolecule* vrMoleculeOrReaction::GetNextComponent(const vrMolecule*) const
{
    return nullptr;
}

bool vrMoleculeOrReaction::ContainsQueryAtomsOrBonds() const
{
    for (const vrMolecule* mol = GetNextComponent(nullptr); mol; mol = GetNextComponent(mol)) {
        for (int i = 0; i < mol->GetNA(); ++i)
            if (const vrAtom* a = mol->GetAtom(i); a && a->IsQuery())
                return true;
        for (int i = 0; i < mol->GetNB(); ++i)
            if (const vrBond* b = mol->GetBond(i); b && b->IsQuery())
                return true;
    }
    return false;
}
