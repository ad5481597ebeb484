#pragma once
// vrCanonicalOrder: the molecule model's view of a canonical order of a molecule's atoms and
// bonds, built by the canonical-ordering service (vrServices::CanonicalOrder): an old-to-new atom
// map and an old-to-new bond map that renumber the molecule canonically.

#include "vrObject.h"

#include <vector>

class vrCanonicalOrder : public vrObject
{
public:
    ~vrCanonicalOrder() override = default;

    const std::vector<int>& GetAtomMap() const { return m_atomMap; }
    const std::vector<int>& GetBondMap() const { return m_bondMap; }

protected:
    vrCanonicalOrder() = default;

    // Filled by the ordering.
    std::vector<int> m_atomMap;
    std::vector<int> m_bondMap;
};
