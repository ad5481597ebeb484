#pragma once
// vrPerceivedAromaticity: the aromaticity data a molecule keeps, filled by vrAromaticityPerceiver.
// Every set is computed on its first request and kept until the molecule's bonding changes (the
// molecule then deletes this object). vrInstallAromaticityPerception() fills the aromaticity slot
// of vrServices with it and must be called at start-up.

#include "vrAromaticityInfo.h"
#include "vrSet.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

class vrAlf;
class vrDelocAtom;
class vrErr;

class vrPerceivedAromaticity : public vrAromaticityInfo {
public:
    explicit vrPerceivedAromaticity(const vrAdj& adj);
    ~vrPerceivedAromaticity() override;

    std::unique_ptr<vrAromaticityInfo> CopyFor(const vrAdj& adj) const override;

    void FindAromaticSystems() const override;
    bool IsAtomAromatic(int atom) const;
    bool IsBondAromatic(int bond) const override;
    bool IsAtomAromaticOrGraphicallyDeloc(int atom) const;
    bool IsBondAromaticOrGraphicallyDeloc(int bond) const override;
    const vrSet& GetAromaticAtoms() const;
    const vrSet& GetAromaticBonds() const override;
    const vrSet& GetAromaticOrGraphicallyDelocAtoms() const;
    const vrSet& GetAromaticOrGraphicallyDelocBonds() const override;
    const vrSet& GetGraphicallyDelocBonds() const override { return m_graphicallyDeloc; }
    const vrSet& GetCyclicallyAlternatingBonds(bool realBondsOnly) const override;
    const vrSet& GetCyclicallyAlternatingOrGraphicallyDelocBonds() const override;
    vrSymmetry* GetSymmetry(unsigned options, unsigned short version) const override;
    // The symmetry objects are cached per (options, version); a coordinate change drops them.
    void DeleteSymmetry() const override;

    // One record per connected delocalized system: copies of the describing pseudo atoms, then
    // one of charge 0 for each group of order-6 bonds that no pseudo atom describes.
    const std::vector<std::unique_ptr<vrDelocAtom>>& GetDelocalizedSystems() const { return m_systems; }
    // The first problem met while gathering the systems, or null.
    const vrErr* GetFirstError() const { return m_firstError.get(); }

private:
    vrPerceivedAromaticity(const vrPerceivedAromaticity& source, const vrAdj& adj);
    void GatherDelocalizedSystems();

    const vrAdj* m_adj;
    const vrAlf* m_alf;
    // Slot 0 seeds with real double and delocalized bonds only, slot 1 also with any-order and
    // query bonds. At the front, in the object's first two cache lines: a symmetry reads them
    // first of all this object holds, and fetches those lines ahead.
    mutable bool m_alternatingDone[2] = {false, false};
    mutable vrSet m_alternating[2];
    // Held in place, valid once m_aromaticKnown is set.
    mutable vrSet m_aromaticOrDelocAtoms;
    mutable vrSet m_aromaticAtoms;
    mutable vrSet m_aromaticOrDelocBonds;
    mutable vrSet m_aromaticBonds;
    mutable bool m_aromaticKnown = false;
    vrSet m_graphicallyDeloc;
    std::unique_ptr<vrErr> m_firstError;
    std::vector<std::unique_ptr<vrDelocAtom>> m_systems;
    mutable std::unique_ptr<vrSet> m_alternatingOrDeloc;
    mutable std::map<std::pair<unsigned, unsigned short>, std::unique_ptr<vrSymmetry>> m_symmetry;
};

void vrInstallAromaticityPerception();
