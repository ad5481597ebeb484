#pragma once
// The texts shown for perceived CIP descriptors.

#include <cstdint>
#include <string>

// "R", "S", "r", "s" for the atom descriptors 2 to 5, else empty; in parentheses with the
// preference "includeStereoParens".
std::string AtomStereoDescriptor(std::int32_t descriptor);
// "E" for 2, "Z" for 3, else empty; parenthesised the same way.
std::string BondStereoDescriptor(std::int32_t descriptor);
