#pragma once
// Isotope descriptors written in front of a name.

#include <string>

class Lexicon;
class Segment;

// For a name that begins with a bracketed isotope descriptor ("(13c)methane", "(2h3)methanol",
// "(1,1-2h2)ethanol"): the name after the bracket and, in labels, the descriptor's locants and
// label as they would stand after the name. False, and nothing made, for any other name.
bool nomSplitIsotopeDescriptor(const std::string& name, Lexicon& lexicon, std::string& rest, Segment& labels);

// An acid's descriptor written before its word ("propanoic-3,3,3-d3 acid", "acetic-13c2 acid")
// moved after it, where the label steps read it ("propanoic acid-3,3,3-d3"). True when the
// name changed.
bool nomMoveAcidWordIsotopeDescriptor(std::string& name);
