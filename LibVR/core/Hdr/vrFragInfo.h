#pragma once
// vrFragInfo: a molecule's fragments (connected components) with their atoms and bonds, and a
// multiplication factor per fragment when the molecule carries stoichiometry. Fragment 0 holds
// atom 0; each next fragment holds the lowest atom not yet in one.

#include "vrObject.h"
#include "vrSet.h"
#include "vrSetArray.h"

#include <memory>
#include <vector>

class vrAdj;

class vrFragInfo : public vrObject {
public:
    explicit vrFragInfo(const vrAdj& adj);
    vrFragInfo(const vrFragInfo& other);
    vrFragInfo& operator=(const vrFragInfo&) = delete;
    ~vrFragInfo() override;

    int GetNumFrags() const { return m_atoms.Count(); }
    const vrSetArray& AtomsOfFrags() const { return m_atoms; }
    const vrSetArray& BondsOfFrags() const { return m_bonds; }
    // One factor per fragment, or null without stoichiometry.
    const std::vector<double>* GetFactors() const { return m_factors.get(); }

    // -1 when no fragment holds the item.
    int GetAtomsFragNum(int atom) const;
    int GetBondsFragNum(int bond) const;
    const vrSet& GetAtomsInAtomsFrag(int atom) const;
    double GetAtomsStoichiometry(int atom) const;
    vrSet GetAtomsFragNums(const vrSet& atoms) const;
    vrSet GetBondsFragNums(const vrSet& bonds) const;

private:
    vrSetArray m_atoms;
    vrSetArray m_bonds;
    std::unique_ptr<std::vector<double>> m_factors;
};
