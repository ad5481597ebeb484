// Multiple-group expansion for the writer of the generic formats (connection table, SMD, MSI
// ChemNote); the writer itself is GenericMol's (ffReadGeneric.h).
#pragma once

#include <map>

#include "ffBracketExpander.h"
#include "ffReadGeneric.h"

// Atoms and bonds are GenericMol record numbers (from 1); bonds are found by exchange id through
// the bond numbers of the fragment being written.
class ZVXBracketExpanderForGenericMol : public ZVXBracketExpander {
public:
    ZVXBracketExpanderForGenericMol(const ZVXObject* root, std::map<long, int>& atomNumbers, GenericMol& mol,
                                    std::map<long, int>& bondNumbers);
    ~ZVXBracketExpanderForGenericMol() override;

    int DuplicateAtom(int atom) override;
    void DuplicateBond(long bondID, int atom1, int atom2) override;
    void DuplicateBonds(const std::map<int, int>& copies) override;
    void GetAtoms(long bondID, int& atom1, int& atom2) override;
    void SetAtoms(long bondID, int atom1, int atom2) override;

private:
    GenericBond* FindBond(long bondID);

    GenericMol& mMol;
    std::map<long, int>& mBondNumbers;
};
