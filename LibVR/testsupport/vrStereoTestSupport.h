#pragma once
// Hand-drawn molecules for the stereo tests: atoms at given positions and bonds with their
// order and drawn stereo (the narrow end of a directional mark is the bond's first atom).

#include "vrMolBuilder.h"
#include "vrRingTestSupport.h"

#include <memory>
#include <vector>

struct DrawnAtom {
    int element;
    double x, y, z = 0.0;
    int charge = 0;
};

struct DrawnBond {
    int a1, a2;
    int order = 1;
    int gstereo = 0;
};

inline std::unique_ptr<vrMolecule> Drawn(const std::vector<DrawnAtom>& atoms, const std::vector<DrawnBond>& bonds)
{
    vrEnsureElementTable();
    auto mol = std::make_unique<vrMolecule>();
    for (const DrawnAtom& a : atoms) {
        const int i = mol->AddAtom(vrMolecule::MakeAtom(a.element, a.x, a.y, a.z));
        mol->GetAtom(i)->SetCharge(a.charge);
    }
    for (const DrawnBond& b : bonds) {
        const int i = mol->AddBond(vrMolecule::MakeBond(b.a1, b.a2, b.order));
        mol->GetBond(i)->SetGStereo(b.gstereo);
    }
    mol->Modified();
    return mol;
}
