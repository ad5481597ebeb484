#pragma once
// Element families and heteroatom words of the naming engine, keyed by atomic number. Each table
// is built on first use. A smaller seniority number is more senior. Words an element lacks come
// back as error placeholders ("%1016%") that fail the finished name.

#include "vrSet.h"

#include <map>
#include <string>

class vrMolecule;

// Element families by atomic number, as the structure tests of naming use them.
bool IsHalogenElement(int element);
bool IsTetrelElement(int element);  // C, Si, Ge, Sn, Pb
bool IsPnictogenElement(int element);  // N, P, As, Sb, Bi
bool IsGroup13Element(int element);  // B, Al, Ga, In, Tl
bool IsAlkaliMetal(int element);
bool IsAlkalineEarthMetal(int element);

// "deuterium" for 2, "tritium" for 3, "hydrogen" otherwise.
std::string GetHydrogenName(int massNumber);

const vrSet& GetHalogenSet();
// O, S, Se and Te (polonium is no member).
const vrSet& GetChalcogenSet();
const vrSet& GetHeterochainTerminators();
const vrSet& GetMetals();

const std::string& GetHalogenInfixName(const int& element);
const std::string& GetHalogenSubstitutionName(const int& element);
const std::string& GetHalogenFunctionalClassName(const int& element);
const std::string& GetChalcogenFunctionalClassName(const int& element);
// Empty for oxygen; throws 1020 for an element other than O, S, Se, Te and Po.
const std::string& GetChalcogenBaseName(const int& element);

// 1035 for 0 and outside 0 to 109, which no real valence equals.
int GetHeteroatomStandardBondingNumber(const int& element);
// The element's substituent word ("sodio", "amino"); throws 1206 outside 0 to 109.
std::string GetHeteroatomRadicalName(const int& element);
std::string GetHeteroatomSubstitutionName(const int& element, const bool& hydride);
// The replacement prefix ("aza"); "%1034%" for an element without one.
const std::string& GetHeteroatomReplacementName(const int& element, const bool& unused = false);

int GetBaseChainHeteroatomSeniority(int element);
int GetHeterocycleHeteroatomSeniority(int element);
int AlternatingHeteroPriority(int element);
// Seniority number to element, most senior first.
const std::map<int, int>& GetHeterochainHeteroatomPriority();
const std::map<int, int>& GetHeterocycleHeteroatomPriority();
// Element to rank.
const std::map<int, int>& GetRingFusionHeteroatomSeniority();
const std::map<int, int>& GetRingFusionHeteroatomSeniorityPlus();

// The atom of the set with the most (least) senior heterocycle element, the highest index among
// atoms of one element; throws 1105 (1106) for an empty set.
int GetPreferredHeteroatom(const vrMolecule& mol, const vrSet& atoms);
int GetLeastPreferredHeteroatom(const vrMolecule& mol, const vrSet& atoms);

// The element's name as the active element table spells it, with a small first letter
// ("sodium", "aluminum"); empty for a number the table does not hold.
std::string GetElementName(int element);
// The symbol in the active element table ("?" for a number it does not hold).
const std::string& GetElementSymbol(int element);
