#pragma once
// The logP calculation: canonical order, fragments, their values and every structural
// correction in a fixed order through the running total, with the explanation table.

#include <string>
#include <string_view>

namespace flp {

// Mode above 0 builds the explanation table, above 2 adds the electronic-effect details, above
// 3 the fragment-constant details of a calculated fragment.
void ruded_(int mode, float& value, int& level);
// The second identification pass: resets the total and maps fragments with the alternative rules.
void fraglogpaa_(std::string_view text, int mode, float& value, int& level);

namespace detail {
// Whether the raw input (its text up to the first blank) asks for the peptide correction.
bool PeptideText(std::string_view insmi);
// Type (6) and comment (9 or 10) pieces of the result line.
void ResultPieces(std::string& type, std::string& comment);
}  // namespace detail

}  // namespace flp
