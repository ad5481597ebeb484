#pragma once
// Fragment identification and fragment values.
//
// The molecule is cut into isolating carbons and polar fragments; each fragment is named by the
// unique SMILES of its atoms with the attached carbons written as "*" (the database key) and an
// environment text of the attached carbons' type letters. Each fragment then gets its value from
// the database, from the closest environment the database knows, or by calculation.

#include "FlpWork.h"

#include <functional>
#include <string>
#include <string_view>

namespace flp {

// ---- identification
void mapf_();
void mapfaa_();
void mapi_();
void fident_(int& ok);
void fnamer_();
void gnamer_(std::string_view smiles, std::string& name, std::string& env, int& ok);
// keep[0] .. keep[count-1] are the flags of atoms 1 .. count.
void squish_(const int* keep, int count);

// ---- aromatic ring relations (redist)
void redmat_();

// ---- fragment values
void addfrg_(int explain, int& worst);
void evalfr_(int i, int& level, std::string& name);
void adjust_frag__(int i, int& level, std::string& adjust);
void adjust_frag_old__(int i, int& level);
void no_missing_frag__(int i, int& level, std::string& name);
void bitpat_(int pattern, int width, int* bits, int& count);

namespace detail {
// The value (written) and reliability level (returned) of the fragment's name text in the
// environment env (15 characters; a lookup may rewrite substituted letters into it).
using EnvironmentLookup = std::function<int(std::string& env, float& value)>;

// Adjustment constants of the letters "A", "Z", "V", "Y", "a", in that order.
struct LetterConstants {
    float c[5] = {0.0F, 0.0F, 0.0F, 0.0F, 0.0F};
};

// The closest known environment to start, changing as few letters as possible: true with the
// adjusted value, the level 40 + changes and the changed environment (10 characters) when one
// is found.
bool ClosestEnvironment(std::string_view start, const LetterConstants& k, const EnvironmentLookup& lookup, float& value,
                        int& level, std::string& adjust);

// The older benzyl and vinyl approximations; value and level change only as they decide.
void OlderApproximation(std::string_view start, const EnvironmentLookup& lookup, float& value, int& level);

// The display text of a fragment's name (40 characters, rewritten in place).
void DisplayName(std::string& name, std::string_view environment, std::string_view adjust, int level,
                 std::string_view fragmentSmiles);

// What the pyridinium rule adds to fragment i whose English name is name.
float PyridiniumIncrement(int i, std::string_view name);

// The comment word of a fragment level.
std::string_view LevelComment(int level);
}  // namespace detail

}  // namespace flp
