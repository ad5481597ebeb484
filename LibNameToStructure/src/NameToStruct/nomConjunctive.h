#pragma once
// Conjunctive names: a ring parent joined to a chain compound written after it in one word.

#include <string>

class nomToken;

// True when some atom of the token lies in a ring.
bool nomHasRingAtom(const nomToken& token);
// The chain atom that bonds to the ring: the carbon with the highest chain number, which is the
// end remote from the principal group (C-2 of acetic acid, C-3 of propanoic acid). -1 when the
// token is no chain with a group of its own.
int nomConjunctiveChainEnd(const nomToken& chain);
// The ring carbon that takes one chain: the one the locant names, else position 1 of a ring that
// already carries groups, else the lowest free carbon (a choice the token reports when the
// ring's carbons differ). Throws when the locant names no carbon with hydrogen.
int nomConjunctiveRingAtom(nomToken& ring, const std::string& locant);
// The chain number a Greek locant names on a conjunctive name's chain: alpha is the carbon next
// to the principal group (the acid carbon itself is not counted), beta the one after it. -1 when
// the chain has no such carbon.
int nomConjunctiveGreekNumber(const nomToken& chain, const std::string& greek);
