#pragma once
// A refinement set up as symmetry perception sets it up, for tests that drive the partition and
// its passes directly.

#include "vrAtomCodes.h"
#include "vrBond.h"
#include "vrMolecule.h"
#include "vrOrbits.h"
#include "vrSymmetry.h"
#include "vrVal.h"

#include <cstdint>
#include <memory>
#include <vector>

// Bond codes as symmetry perception gives plain bonds: order + 4, delocalized 4.
inline std::vector<unsigned char> SimpleBondCodes(const vrMolecule& mol)
{
    std::vector<unsigned char> codes;
    for (int b = 0; b < mol.GetNB(); ++b) {
        const int order = mol.GetBond(b)->GetCode();
        codes.push_back(static_cast<unsigned char>(order == 6 ? 4 : order + 4));
    }
    return codes;
}

// A refinement from atom codes over all heavy atoms.
struct Refinement {
    explicit Refinement(const vrMolecule& m, uint16_t version = vrSymCanVers::kDefaultVersion)
        : mol(m)
        , codes(SimpleBondCodes(m))
    {
        std::vector<unsigned long> atomCodes;
        vrCreateAtomCodes_32(mol, 0, atomCodes);
        const vrVal& val = *mol.GetValenceInfo();
        atoms = vrSet(mol.GetNA());
        if (mol.GetNA() > 0)
            atoms.Fill(mol.GetNA());
        atoms -= val.HydrogenAtoms();
        bonds = vrSet(mol.GetNB());
        if (mol.GetNB() > 0)
            bonds.Fill(mol.GetNB());
        bonds -= val.HydrogenBonds();
        orbits.Initialize(mol, &atoms, &bonds);
        orbits.CreateOrbitsFromAtomCodes(atomCodes);
        pool.Construct(mol, codes, &atoms, &bonds, nullptr);
        partition = std::make_unique<vrIterativePartition>(mol, &atoms, &bonds, pool, orbits, codes, version);
    }

    const vrMolecule& mol;
    std::vector<unsigned char> codes;
    vrSet atoms{0}, bonds{0};
    vrOrbits orbits;
    vrRipplePool pool;
    std::unique_ptr<vrIterativePartition> partition;
};
