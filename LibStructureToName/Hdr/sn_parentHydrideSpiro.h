#pragma once
// SNParentHydrideSpiro: monocycles joined in a chain by spiro atoms (spiro[4.5]decane,
// dispiro[4.2.4<sup>8</sup>.2<sup>5</sup>]tetradecane). The numberings are the walks through every
// bond once that start next to the spiro atom of a smallest terminal ring; those of the lowest
// descriptor are kept.

#include "sn_parentHydrideRing.h"

#include <list>
#include <string>

class SNParentHydrideSpiro : public SNParentHydrideRing {
public:
    SNParentHydrideSpiro(const SNParentOwner* owner, const vrSet& atoms, molecularBaseType kind);
    SNParentHydrideSpiro(const SNParentOwner* owner, const SNAtomSequences& sequences, molecularBaseType kind);

    const vrSet& GetSpiroAtoms(bool) const override { return inheritedSpiroAtoms; }
    bool UseIndicatedHydrogen() const override { return false; }
    bool MinimizeUnsaturationLocants() const override { return true; }
    // The bare descriptor ("4.5"); the name assembly adds the prefix and brackets.
    const std::string& GetName(bool&, bool&, std::string&, std::string&, std::string&) override;
    void GetPossibleChains() const override;

private:
    mutable std::list<SNLocant> spiroLocants;
};
