#pragma once
// Molar refractivity of the molecule in the work area: atom, bond and ring contributions summed,
// with an error level and, on request, an explanation table in xtag/xplain/nxblok.

#include <string>
#include <string_view>

namespace flp {

// The value stored for a refractivity that has none.
inline constexpr float kMissingRefractivity = -99.99F;

// Computes the molar refractivity; mode 0 is silent, any other mode also writes the table.
void cmr_(int mode, float& value, int& level);
// "CLEAR" empties the table, "DUMP" prints it, any other one-character tag appends a line.
void cmrtxt_(std::string_view tag, std::string_view text);
// The level's message in a 40-character text.
void cmrerr_(std::string& text, int level);
// Element symbol of atomic number z (1..100), capitalised or in lower case; blank otherwise.
void ucsymb_(std::string& symbol, int z);
void lcsymb_(std::string& symbol, int z);
// The non-blank characters of source, in order, blank-padded to the target's size.
void noblnk_(std::string_view source, std::string& target);

// The contribution steps, in the order cmr_ runs them: each adds to sum and raises level.
void atoms_(int mode, float& sum, int& level);
void bonds_(int mode, float& sum, int& level);
void allene_(int mode, float& sum, int& level);
void cyclic_(int mode, float& sum, int& level);
void alicyc_(int mode, float& sum, int& level);
void conjgt_(int mode, float& sum, int& level);
// Conjugation factor of a multiple bond i1-i2 with end codes c1 (at i1) and c2 (at i2), and
// the text that names it; -99 marks a factor that is missing.
float lookup_(int i1, int i2, int slot, int c1, int c2, std::string& text);

// Fixed-width number fields of the explanation lines, asterisks when the number does not fit.
std::string IntField(int value, int width);
std::string FixedField(float value, int width, int decimals);

}  // namespace flp
