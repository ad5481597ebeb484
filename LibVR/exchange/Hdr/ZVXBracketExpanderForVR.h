#pragma once
// The bracket expander over a core molecule: copies atoms and bonds of a multiple-group bracket's
// repeat unit and keeps the copies' stereochemistry and the references of pseudo atoms right.

#include "ffBracketExpander.h"
#include "qkTimer.h"
#include "vrSet.h"
#include "vrStereoModel.h"

#include <map>
#include <memory>
#include <string>

class vrMolecule;

class ZVXBracketExpanderForVR : public ZVXBracketExpander {
public:
    // atomIds and bondIds map exchange ids to indices of this molecule; both must outlive the
    // expander.
    ZVXBracketExpanderForVR(vrMolecule& mol, const ZVXObject* page, std::map<long, int>& atomIds,
                            std::map<long, int>& bondIds, bool clean, const qkTimeout& timeout);
    ~ZVXBracketExpanderForVR() override;

    int DuplicateAtom(int atom) override;
    void DuplicateBond(long bondID, int atom1, int atom2) override;
    void DuplicateBonds(const std::map<int, int>& copies) override;
    void GetAtoms(long bondID, int& atom1, int& atom2) override;
    void SetAtoms(long bondID, int atom1, int atom2) override;
    void CleanupAfterExpansionOneRepeat(std::map<int, int>& copies) override;
    void CleanupAfterExpansionFinal() override;
    void UnsupportedType(const char* message) override;

    // Empty unless the bracket was refused.
    const std::string& GetMessage() const { return m_message; }
    const vrSet& GetNewAtoms() const { return m_newAtoms; }
    const vrSet& GetNewBonds() const { return m_newBonds; }

private:
    int BondIndex(long bondID) const;

    vrMolecule& m_mol;
    std::map<long, int>& m_bondIds;
    std::string m_message;
    vrSet m_newAtoms;
    vrSet m_newBonds;
    bool m_clean;
    // 0 not yet known, 1 atoms or constraints refer to other atoms by number, -1 none do.
    int m_renumbering = 0;
    qkTimeout m_timeout;
    std::map<int, int> m_repeatBonds;
    std::map<int, std::unique_ptr<vrStereoModel_Tet>> m_tetModels;
    std::map<int, std::unique_ptr<vrStereoModel_Dbd>> m_dbModels;
};
