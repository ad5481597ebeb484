#pragma once
// The Hantzsch-Widman rules that heteromonocycle names and the monocycle components of fusion
// names share.

#include <string>
#include <utility>
#include <vector>

// Whether an element has a Hantzsch-Widman prefix class (A: O, S, Se, Te, Bi, Hg; B: N, Si, Ge,
// Sn, Pb; C: B, F, Cl, Br, I, P, As, Sb).
bool SNIsHantzschWidmanElement(int element);
// The Hantzsch-Widman name of a ring of 3 to 10 atoms without locants and without its hydride
// ending ("oxira", "thiazole", "triazi"): the replacement prefixes of its elements, given senior
// first with their counts, then the stem of its size and saturation. The ending flag is cleared
// where the stem is complete ("ole", "ete"). Throws 1112 for an element outside the classes and
// 1104 for a size outside 3 to 10.
std::string SNHantzschWidmanName(const std::vector<std::pair<int, int>>& elements, int size, bool saturated,
                                 bool& endingFlag);
// Whether a ring's heteroatoms cite no locants: all of one element, in every position or in all
// but one (pentazole, tetrazole).
bool SNHantzschWidmanWithoutLocants(int elementKinds, int heteroatoms, int size);
