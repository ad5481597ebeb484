#pragma once
// Services the symmetry tests need installed: ring perception, aromaticity (the cyclically
// alternating bonds) and drawn stereo, each put back as it was afterwards.

#include "vrAtom.h"
#include "vrBond.h"
#include "vrGraphicalStereo.h"
#include "vrMolecule.h"
#include "vrPerceivedAromaticity.h"
#include "vrRingTestSupport.h"
#include "vrServices.h"

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

class AromaticityPerceptionInstalled {
public:
    AromaticityPerceptionInstalled()
        : m_previous(vrServices::Aromaticity().Install(nullptr))
    {
        vrInstallAromaticityPerception();
    }
    ~AromaticityPerceptionInstalled() { vrServices::Aromaticity().Install(std::move(m_previous)); }

private:
    RingPerceptionInstalled m_rings;
    vrService<std::unique_ptr<vrAromaticityInfo>(const vrAdj&)>::Factory m_previous;
};

class PerceptionsInstalled {
public:
    PerceptionsInstalled()
        : m_previous(vrServices::GraphicalStereo().Install(nullptr))
    {
        vrInstallDrawnStereoPerception();
    }
    ~PerceptionsInstalled() { vrServices::GraphicalStereo().Install(std::move(m_previous)); }

private:
    AromaticityPerceptionInstalled m_aromaticity;
    vrService<std::unique_ptr<vrGraphicalStereo>(const vrMolecule&)>::Factory m_previous;
};

// The same structure with atoms and bonds in a random order and bond ends swapped at random;
// newIndex receives the new index of each atom. Drawn marks are not carried over.
inline std::unique_ptr<vrMolecule> Renumbered(const vrMolecule& mol, std::mt19937& random, std::vector<int>& newIndex)
{
    std::vector<int> atomOrder(static_cast<size_t>(mol.GetNA()));
    std::vector<int> bondOrder(static_cast<size_t>(mol.GetNB()));
    for (size_t i = 0; i < atomOrder.size(); ++i)
        atomOrder[i] = static_cast<int>(i);
    for (size_t j = 0; j < bondOrder.size(); ++j)
        bondOrder[j] = static_cast<int>(j);
    std::shuffle(atomOrder.begin(), atomOrder.end(), random);
    std::shuffle(bondOrder.begin(), bondOrder.end(), random);
    newIndex.assign(atomOrder.size(), -1);
    auto out = std::make_unique<vrMolecule>();
    for (size_t k = 0; k < atomOrder.size(); ++k) {
        newIndex[static_cast<size_t>(atomOrder[k])] = static_cast<int>(k);
        out->AddAtom(mol.GetAtom(atomOrder[k])->Clone());
    }
    for (int j : bondOrder) {
        const vrBond* b = mol.GetBond(j);
        int a1 = newIndex[static_cast<size_t>(b->GetAtom1())];
        int a2 = newIndex[static_cast<size_t>(b->GetAtom2())];
        if (random() & 1)
            std::swap(a1, a2);
        out->AddBond(vrMolecule::MakeBond(a1, a2, b->GetCode()));
    }
    out->Modified();
    return out;
}

inline std::unique_ptr<vrMolecule> Renumbered(const vrMolecule& mol, std::mt19937& random)
{
    std::vector<int> newIndex;
    return Renumbered(mol, random, newIndex);
}
