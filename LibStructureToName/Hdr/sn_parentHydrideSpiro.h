#pragma once
// SNParentHydrideSpiro: monocycles joined in a chain by spiro atoms (spiro[4.5]decane,
// dispiro[4.2.4<sup>8</sup>.2<sup>5</sup>]tetradecane). The numberings are the walks through every
// bond once that start next to the spiro atom of a smallest terminal ring; those of the lowest
// descriptor are kept.

#include "sn_parentHydrideRing.h"

#include <list>
#include <optional>
#include <string>
#include <vector>

class vrMolecule;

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

// A spiro union of one named ortho-fused block and one saturated monocycle sharing one atom
// (spiro[cyclohexane-1,1'-indene]): it is named as the fused parent with the monocycle's atoms
// beside it, each component keeping its own numbering.
struct SNSpiroUnion {
    vrSet fused;  // the fused block, the spiro atom included
    vrSet ring;  // the monocycle, the spiro atom included
    int spiroAtom = -1;
    bool twoFused = false;  // `ring` is a second fused block, not a monocycle
};
std::optional<SNSpiroUnion> SNFindSpiroUnion(const vrMolecule& mol, const vrSet& atoms, const SNParentOwner* owner);
// Whether the union's monocycle is a five-membered ring whose one double bond joins the two
// carbons beyond the chalcogens on either side of the spiro atom ("[1,3]dithiole").
bool SNSpiroUnionMancudeRing(const vrMolecule& mol, const vrSet& ring, int spiroAtom);

// The monocycle of a spiro union as a component: its name with the heteroatom locants in
// brackets ("cyclohexane", "[1,3]dioxolane") and its numberings (an atom per locant) that give
// the heteroatoms, then the spiro atom, the lowest locants; empty where it has no name.
struct SNSpiroUnionRing {
    std::string name;
    std::vector<std::vector<int>> orders;
};
SNSpiroUnionRing SNNameSpiroUnionRing(const vrMolecule& mol, const vrSet& ring, int spiroAtom);
// A component's name as a spiro or fusion name cites it, its leading locants in brackets:
// "1,3-benzodioxole" as "[1,3]benzodioxole", "1,5-naphthyridine" as "[1,5]naphthyridine".
std::string SNSpiroComponentText(const std::string& name);
// A spiro union's name whose last component ends in "e" inside the closing bracket loses that
// "e" before a suffix beginning with a vowel ("spiro[cyclohexane-1,3'-indolin]-2'-one"):
// whether the name ended so and lost it.
bool SNElideSpiroBracketE(std::string& name);
// Whether the first component name is cited before the second: alphabetical order of the
// letters, locants and brackets left out.
bool SNSpiroComponentFirst(const std::string& first, const std::string& second);
