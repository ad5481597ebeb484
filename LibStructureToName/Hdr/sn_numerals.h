#pragma once
// Multiplying prefixes, Roman numerals and CIP descriptor words. A number without a word gives
// an error placeholder ("%1003%") that fails the finished name; only GetRoman throws.

#include "vrStereoCIP.h"

#include <map>
#include <string>

// The basic prefixes: 1 to 9, the tens, hundreds and thousands.
const std::map<int, std::string>& GetMultiplicityPrefixes();
// "di", "henicosa", "docosa" ... up to 9999; empty for 0, and for 1 unless mono is asked for.
std::string GetMultiplicityPrefix(const int& n, bool mono);
// "bis", "tris", then the basic prefix followed by "kis"; empty for 1 or less.
std::string GetKisMultiplicityPrefix(const int& n);
// "bi", "ter", "quater" ... for 1 to 13 (1: empty); "%1037%" otherwise.
const std::string& GetLatinMultiplicityPrefix(const int& n);
// 1 to 3999; throws 1013 otherwise.
std::string GetRoman(int n);
// The italic descriptor ("<i>R</i>"), or "%1047%" ("%1048%" for bonds) for a code without one.
const std::string& GetAtomStereoString(const vrCIPAtomType& code);
const std::string& GetBondStereoString(const vrCIPBondType& code);
