#pragma once
// Small molecules for the tests of the molecule model.

#include "vrAdj.h"
#include "vrGlobals.h"
#include "vrMolecule.h"
#include "vrPeriodicTable.h"

#include <memory>
#include <utility>
#include <vector>

// n atoms of one element, bonded as listed (single bonds), the atoms spread along x.
inline std::unique_ptr<vrMolecule> MakeMol(int n, const std::vector<std::pair<int, int>>& bonds, int element = 6)
{
    auto mol = std::make_unique<vrMolecule>();
    for (int i = 0; i < n; ++i)
        mol->AddAtom(vrMolecule::MakeAtom(element, i, 0.0, 0.0));
    for (auto [a, b] : bonds)
        mol->AddBond(vrMolecule::MakeBond(a, b, 1));
    mol->Modified();
    return mol;
}

// A ring of n atoms 0-1-...-(n-1)-0.
inline std::vector<std::pair<int, int>> RingBonds(int n)
{
    std::vector<std::pair<int, int>> bonds;
    for (int i = 0; i < n; ++i)
        bonds.emplace_back(i, (i + 1) % n);
    return bonds;
}

// A connection table that must build without errors or warnings.
inline std::unique_ptr<vrAdj> MakeAdj(const vrMolecule& mol, vrMolecule::CtOptions options = 0)
{
    bool changed = false;
    return std::make_unique<vrAdj>(mol, kvrErrThrow, kvrErrThrow, options, changed);
}

// Restores the perception switches of the core's settings when it goes.
class PerceptionSettingsGuard {
public:
    PerceptionSettingsGuard()
        : m_saved{g().m_perceiveHaworth,          g().m_perceivePerspective,     g().m_perceiveFischer,
                  g().m_perceiveDoubleBondStereo, g().m_perceiveHinderedBiaryls, g().m_suppressWideStereo,
                  g().m_relativeStereoAndTidy,    g().m_relativeTetStereo}
    {
    }
    ~PerceptionSettingsGuard()
    {
        bool* fields[] = {&g().m_perceiveHaworth,          &g().m_perceivePerspective,     &g().m_perceiveFischer,
                          &g().m_perceiveDoubleBondStereo, &g().m_perceiveHinderedBiaryls, &g().m_suppressWideStereo,
                          &g().m_relativeStereoAndTidy,    &g().m_relativeTetStereo};
        for (int i = 0; i < 8; ++i)
            *fields[i] = m_saved[i];
    }

private:
    static vrGlobals& g() { return vrGlob(); }
    bool m_saved[8];
};
