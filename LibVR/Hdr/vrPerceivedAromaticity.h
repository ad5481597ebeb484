#pragma once
// vrPerceivedAromaticity: the aromaticity data a molecule keeps, filled by vrAromaticityPerceiver.
// Every set is computed on its first request and kept until the molecule's bonding changes (the
// molecule then deletes this object). vrInstallAromaticityPerception() fills the aromaticity slot
// of vrServices with it and must be called at start-up.

#include "vrAromaticityInfo.h"
#include "vrSet.h"

#include <memory>

class vrAlf;

class vrPerceivedAromaticity : public vrAromaticityInfo
{
public:
    explicit vrPerceivedAromaticity(const vrAdj& adj);
    ~vrPerceivedAromaticity() override;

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
    void DeleteSymmetry() const override {}

private:
    const vrAdj* m_adj;
    const vrAlf* m_alf;
    mutable std::unique_ptr<vrSet> m_aromaticOrDelocAtoms;
    mutable std::unique_ptr<vrSet> m_aromaticAtoms;
    mutable std::unique_ptr<vrSet> m_aromaticOrDelocBonds;
    mutable std::unique_ptr<vrSet> m_aromaticBonds;
    vrSet m_graphicallyDeloc;
    // Slot 0 seeds with real double and delocalized bonds only, slot 1 also with any-order and
    // query bonds.
    mutable vrSet m_alternating[2];
    mutable bool m_alternatingDone[2] = {false, false};
    mutable std::unique_ptr<vrSet> m_alternatingOrDeloc;
};

void vrInstallAromaticityPerception();
