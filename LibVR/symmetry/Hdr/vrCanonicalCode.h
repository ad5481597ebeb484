#pragma once
// vrCanonicalCode: the canonical serialized connection table of a molecule; two structures
// share its bytes exactly when they are the same under the equivalence criteria and version.
// A code that could not be made (symmetry not available, for instance after a time limit) is
// invalid: its bytes are empty and it never equals another code, valid or not.

#include "vrSerializedCT.h"

class vrCanonicalOrder;

class vrCanonicalCode : public vrSerCtOut {
public:
    // Version 0: the default version (31). The colouring is accepted and not used.
    vrCanonicalCode(const vrMolecule& mol, unsigned criteria, const vrSet* atoms, const vrSet* bonds,
                    unsigned short version, const vrSetArray* colouring, bool withHeader);
    ~vrCanonicalCode() override;

    void SetStructure(const vrMolecule& mol, const vrSet* atoms, const vrSet* bonds, const vrSetArray* colouring);
    void SetStructure(const vrCanonicalOrder& order, const vrSetArray* colouring);

    // Equal bytes of two valid codes; invalid codes are equal to nothing.
    bool operator==(const vrCanonicalCode& other) const;
    bool operator!=(const vrCanonicalCode& other) const { return !(*this == other); }
};
