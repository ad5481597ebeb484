#pragma once

#include <string>

class vrMolecule;

// The name of a molecule whose chain selenium atoms (selanyl and selanediyl groups) the
// engine names through the sulfur analogue: the copy with sulfur in their
// place is named and its sulfur words swapped one for one. Empty where the swap is not sure to
// give the molecule's own name (sulfur in the molecule, a word that would sort differently, a
// stereo rank the swap could change, a sulfur word without a selenium twin).
std::string SNSeleniumNameBySulfurAnalogue(const vrMolecule& mol);
