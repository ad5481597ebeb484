#pragma once
// Isotope descriptors written in front of a name.

#include <string>

class Lexicon;
class Segment;

// For a name that begins with a bracketed isotope descriptor ("(13c)methane", "(2h3)methanol",
// "(1,1-2h2)ethanol"): the name after the bracket and, in labels, the descriptor's locants and
// label as they would stand after the name. False, and nothing made, for any other name.
bool nomSplitIsotopeDescriptor(const std::string& name, Lexicon& lexicon, std::string& rest, Segment& labels);
