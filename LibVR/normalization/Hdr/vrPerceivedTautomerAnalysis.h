#pragma once
// vrPerceivedTautomerAnalysis: the tautomer analysis the core's tautomer slot hands out. It
// holds its working state in a vrTaut_Imp; a molecule drawn with delocalized bonds is analysed
// on a private copy given a Kekule structure, whose indices are the molecule's own.

#include "vrTautomerAnalysis.h"

#include <memory>

class vrTaut_Imp;

class vrPerceivedTautomerAnalysis : public vrTautomerAnalysis {
public:
    vrPerceivedTautomerAnalysis(const vrMolecule& mol, unsigned flags);
    ~vrPerceivedTautomerAnalysis() override;

    void IdentifyTautomericRegions() override;
    void OnChangeParent(const vrMolecule* mol) override;
    const std::vector<vrTautomericRegion>& GetTautomericRegions() const override;
    const vrSet& AllTautomericBonds() const override;
    bool IsBondSmeary(int bond) const override;
    vrSet GetStereoFreeBonds() const override;
    void DumpTautomericRegions(bool verbose) const override;

    vrTaut_Imp& GetImp() const { return *m_imp; }

private:
    std::unique_ptr<vrTaut_Imp> m_imp;
};

// Fills vrServices::Tautomers() with this analysis.
void vrInstallTautomerAnalysis();
