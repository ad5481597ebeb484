#pragma once
// Source-based names of molecules with polymer brackets: "polyethene", "poly(prop-1-ene)",
// "poly(ethene-<i>co</i>-prop-1-ene)".

#include <functional>
#include <string>

class vrMolecule;

// The polymer name; name gives the name of one monomer molecule. Throws 1062 for brackets of
// other kinds or over parts of fragments, 1214 for components outside the polymer.
std::string SNNamePolymer(const vrMolecule& mol, const std::function<std::string(const vrMolecule&)>& name);
// Removes the placeholders "%k" left in a polymer text, each with its separator.
void SNRemovePolymerPlaceholders(std::string& text);
