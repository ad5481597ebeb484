#pragma once
// Source-based names of molecules with polymer brackets: "polyethene", "poly(prop-1-ene)",
// "poly(ethene-<i>co</i>-prop-1-ene)".

#include <cstddef>
#include <functional>
#include <string>

class vrMolecule;

// The polymer name; name gives the name of one monomer molecule. Throws 1062 for brackets of
// other kinds or over parts of fragments, 1214 for components outside the polymer.
std::string SNNamePolymer(const vrMolecule& mol, const std::function<std::string(const vrMolecule&)>& name);
// Removes the placeholders "%k" left in a polymer text, each with its separator.
void GetRidOfPercentSign(std::string& text);

// A component's name placed in the polymer text: where it stands and the depth of its group.
struct POLYMER_COMPONENT {
    std::string name;
    size_t position = 0;
    int value = 0;
};

// By depth, and within one depth by name, descending: the names handed out left to right.
struct Component_Sort_By_Name {
    bool operator()(const POLYMER_COMPONENT& a, const POLYMER_COMPONENT& b) const;
};

// Rightmost first, so that a replaced name leaves the positions of the others valid.
struct Component_Sort_By_Pos {
    bool operator()(const POLYMER_COMPONENT& a, const POLYMER_COMPONENT& b) const;
};
