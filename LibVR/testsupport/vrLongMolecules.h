#pragma once
// Long molecules for the tests and benchmarks of how the perceptions grow: ladders (a row of
// four-membered rings, all single bonds) and acenes (linearly fused six-membered rings).

#include "vrCodes.h"
#include "vrMolecule.h"

#include <memory>

// Two rows of carbons joined at every position: k = atoms / 2 - 1 squares. Closed, the rows
// become two rings (a prism); a tail puts a chain (ending in oxygen) on two opposite corners.
inline std::unique_ptr<vrMolecule> LadderMolecule(int atoms, bool closed = false, int tail = 0)
{
    const int k = atoms / 2 - 1;
    auto mol = std::make_unique<vrMolecule>();
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i <= k; ++i)
            mol->AddAtom(vrMolecule::MakeAtom(6, 1.5 * i, row == 0 ? 0.0 : 1.5, 0.0));
    const auto top = [](int i) { return i; };
    const auto bottom = [k](int i) { return k + 1 + i; };
    for (int i = 0; i < k; ++i) {
        mol->AddBond(vrMolecule::MakeBond(top(i), top(i + 1), vrBondCodes::Single));
        mol->AddBond(vrMolecule::MakeBond(bottom(i), bottom(i + 1), vrBondCodes::Single));
    }
    if (closed) {
        mol->AddBond(vrMolecule::MakeBond(top(k), top(0), vrBondCodes::Single));
        mol->AddBond(vrMolecule::MakeBond(bottom(k), bottom(0), vrBondCodes::Single));
    }
    for (int i = 0; i <= k; ++i)
        mol->AddBond(vrMolecule::MakeBond(top(i), bottom(i), vrBondCodes::Single));
    // The rungs at the tails differ from their neighbours, in pairs.
    for (const int corner : {top(0), bottom(k)}) {
        int last = corner;
        for (int t = 0; t < tail; ++t) {
            const int a = mol->AddAtom(vrMolecule::MakeAtom(t + 1 == tail ? 8 : 6, -1.5 * (t + 1), 0.0, 0.0));
            mol->AddBond(vrMolecule::MakeBond(last, a, vrBondCodes::Single));
            last = a;
        }
    }
    mol->Modified();
    return mol;
}

// k = (atoms - 2) / 4 fused hexagons: rows of 2k + 1 atoms above and below, joined at every even
// position. Every bond is delocalized, as a line notation gives them, or (kekule) the first rung
// and every second row bond after it are double, which gives each atom one double bond. When
// asked, a substituent on each end ring, the two related by a half turn.
inline std::unique_ptr<vrMolecule> AceneMolecule(int atoms, int substituent = 0, bool kekule = false)
{
    const int k = (atoms - 2) / 4;
    const int row = 2 * k + 1;
    auto mol = std::make_unique<vrMolecule>();
    for (int side = 0; side < 2; ++side)
        for (int j = 0; j < row; ++j) {
            const double y = (j % 2 == 1 ? 1.5 : 0.75) * (side == 0 ? 1 : -1);
            mol->AddAtom(vrMolecule::MakeAtom(6, 1.299 * j, y, 0.0));
        }
    const auto code = [kekule](bool isDouble) {
        return !kekule ? vrBondCodes::Deloc : isDouble ? vrBondCodes::Double : vrBondCodes::Single;
    };
    for (int side = 0; side < 2; ++side)
        for (int j = 0; j + 1 < row; ++j)
            mol->AddBond(vrMolecule::MakeBond(side * row + j, side * row + j + 1, code(j % 2 == 1)));
    for (int j = 0; j < row; j += 2)
        mol->AddBond(vrMolecule::MakeBond(j, row + j, code(j == 0)));
    if (substituent)
        for (const int ring : {1, 2 * row - 2}) {
            const int a = mol->AddAtom(vrMolecule::MakeAtom(substituent, 0.0, 3.0, 0.0));
            mol->AddBond(vrMolecule::MakeBond(ring, a, vrBondCodes::Single));
        }
    mol->Modified();
    return mol;
}
