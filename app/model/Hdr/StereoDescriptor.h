#pragma once
// The texts shown for perceived CIP descriptors.

#include "ZVXBond.h"
#include "ZVXNode.h"

#include <string>

// The descriptors atoms and bonds store: the exchange format's codes.
using CIPAtomType = ZVXAtomCIPType;
using CIPBondType = ZVXBondCIPType;

// "R", "S", "r", "s" for R to s, else empty; in parentheses with the preference
// "includeStereoParens".
std::string StereoDescriptor(CIPAtomType descriptor);
// "E" or "Z", else empty; parenthesised the same way.
std::string StereoDescriptor(CIPBondType descriptor);
