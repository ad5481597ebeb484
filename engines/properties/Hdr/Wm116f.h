#pragma once

// Fragment descriptors of the Broto logP method: an atom's element and the working bond codes to
// its heavy neighbours; an atom other than carbon also describes each heavy neighbour, a carbon
// by the codes of its own other heavy bonds ("O 1(C21)"), any other atom by the joining bond
// alone ("1(Z)"). Made after the aromatic codes 4 have become 5.

#include "Basefunc.h"

#include <array>
#include <cstdint>
#include <string>

namespace Wm116f {

inline constexpr size_t kDescriptorCapacity = 30;
inline constexpr size_t kTermCapacity = 10;

using Codes = std::array<int32_t, PropertyEngine::kMaxNeighbours + 1>;  // entries 1..8
using Terms = std::array<std::string, PropertyEngine::kMaxNeighbours + 1>;  // entries 1..8

std::string Broto_descriptor(PropertyEngine::CBaseFunc const& molecule, int16_t atom);

// Sort a[1..n] into non-increasing order (texts by character codes, a prefix first).
void Shel2(int16_t n, Codes& a);
void Shel2str(int16_t n, Terms& a);

void init();
void fini();

}  // namespace Wm116f
