#pragma once

// Shell sorts of a key list that carry a companion list of 16-bit numbers along, so that the
// companions end up in the order of their keys. Positions 1 to n take part (entry 0 unused).
// Canonical descriptors are built from where equal keys land, so the gap sequence and the
// exchange tests are fixed: the ascending sorts never exchange equal keys, the descending ones
// always do. n of 1 or less leaves the lists as they are; n beyond a list's length is taken as
// that length.

#include <array>
#include <cstdint>
#include <string>

namespace Wm192 {

using Int16_list = std::array<int16_t, 101>;
using Real_list = std::array<double, 101>;
using Text_list = std::array<std::string, 101>;  // texts of at most 20 characters
using Long_text_list = std::array<std::string, 41>;  // texts of at most 250 characters

void Shel2(int32_t n, Int16_list& keys, Int16_list& companion);  // descending
void Shel2x(int32_t n, Int16_list& keys, Int16_list& companion);  // ascending
void Shel2byt(int16_t n, Int16_list& keys, Int16_list& companion);  // descending
void Shel2_single(int16_t n, Real_list& keys, Int16_list& companion);  // descending
// Texts compare by unsigned character codes, a prefix before the longer text.
void Shel2str(int32_t n, Text_list& keys, Int16_list& companion);  // descending
void Shel2strx(int32_t n, Text_list& keys, Int16_list& companion);  // ascending
void Shel2strx250(int32_t n, Long_text_list& keys, Int16_list& companion);  // ascending

void init();

}  // namespace Wm192
