#pragma once
// Small shared pieces of the skeleton and ring corrections.

#include "FlpCorrections1.h"
#include "FlpWork.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace flp::corr1 {

// Reads every identifier not yet known (a missing one is reported by the database and reads 0).
void LoadConstants(std::initializer_list<std::string_view> ids);
float Constant(std::string_view id);

// The switch-19 form of a label, or the other.
inline std::string_view Label(std::string_view on, std::string_view off) { return Switch(19) ? on : off; }

// n right-aligned in w characters.
std::string Count(int n, int w = 3);
// Runs of blanks made single, the text keeping its length.
std::string Squeezed(std::string_view text);
// text, in a field of width characters, with the fragment list appended as "(# 1, 2)".
std::string WithFragments(std::string_view text, const int* list, int count, size_t width = 60);

bool InFragment(int atom);
bool IsHalogen(int element);
bool SymbolIs(int atom, std::string_view symbol);
// Some ring holds both atoms.
bool ShareRing(int a, int b);

// Fragment database items for fragment f's name (and environment or orientation).
float FindReal(std::string_view tag, int f, int ori);
int FindInt(std::string_view tag, int f, int subst);
char FindFlag(std::string_view tag, int f);

}  // namespace flp::corr1
