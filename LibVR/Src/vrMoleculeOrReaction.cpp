#include "vrMoleculeOrReaction.h"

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
