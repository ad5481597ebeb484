#pragma once
// The two halves of giving an aromatic system a Kekule structure, shared by the InChI writer
// and the chemistry core: which atoms need a double bond, and a maximum matching that gives
// each of them one. Any perfect matching will do for an identity: two Kekule structures of one
// system differ only on cycles of alternating bonds.

#include <vector>

namespace qk {

// Whether an atom of the element and charge, whose bonds (an aromatic one counted as single),
// hydrogens and radical electrons sum to used, needs one more bond to reach the smallest
// valence its element allows at or above that sum (the charged atom valued as its isoelectronic
// neighbour: N+ as C, O+ as N, C- as N). Second-row atoms keep the octet; heavier main-group
// atoms may expand by pairs. False for elements outside groups 13 to 16.
bool AtomNeedsDoubleBond(int element, int charge, int used);

// A maximum matching of the undirected graph (adjacency lists; every edge listed at both
// ends): the partner of each vertex, -1 when it has none. Odd cycles are handled (Edmonds).
std::vector<int> MaximumMatching(const std::vector<std::vector<int>>& graph);

}  // namespace qk
