#pragma once
// Topological indices of a molecule: the topological polar surface area, the sum over its
// nitrogen and oxygen atoms of a contribution in square ångströms chosen by the atom's bonding
// environment (published contributions of Ertl, Rohde and Selzer, 2000; sulfur and phosphorus
// do not contribute). The work is done on a copy without featureless hydrogens.

#include <memory>

class vrMolecule;
class vrTopologicalIndices_Impl;

class vrTopologicalIndices {
public:
    // The molecule must outlive the object; nothing reads the options.
    vrTopologicalIndices(const vrMolecule& mol, unsigned options);
    virtual ~vrTopologicalIndices();
    vrTopologicalIndices(const vrTopologicalIndices&) = delete;
    vrTopologicalIndices& operator=(const vrTopologicalIndices&) = delete;

    // Computed on the first call.
    double PolarSurfaceArea();

private:
    std::unique_ptr<vrTopologicalIndices_Impl> m_impl;
};
