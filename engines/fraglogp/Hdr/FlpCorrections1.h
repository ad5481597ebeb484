#pragma once
// Structural corrections counted on the carbon skeleton and the aromatic rings: isolating carbons,
// benzyl bonds, branching, hydrogens, chain/ring/multiple bonds, fragment branches, ring fusion,
// small rings and cyclic ethers, sigma-rho interactions on aromatic rings, zwitterion pairs and
// halogens inside calculated fragments. Every routine takes the table flag, reads its named
// constants once per process, adds its amounts through total_ and, with the flag, writes one
// explanation line per amount.

#include "FlpDatabase.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace flp {

// Isolating carbons, benzyl bonds and branching.
void carbon_(int table);
void benzyl_(int table);
void cbrnch_(int table);
int is_cage__(int atom);

// Hydrogens, bonds and fragment branches.
void nfhydr_(int table);
void nfbond_(int table);
void mbonds_(int table);
void cmbonds_(int table);
void fbrnch_(int table);

// Rings: cyclic ethers, fusion, planar biphenyl ketones, cyclopropyl carbons.
void oether_(int table);
void fusion_(int table);
void ketone_biphenyl__(int table);
void cyclopropyl_(int table);

// Electronic interactions on aromatic rings.
inline constexpr int kMaxLeaves = 512;  // active fragments on rings listed by react_
inline constexpr int kMaxInteractions = 2048;  // potential interactions kept by pact_ (strongest first)
// What sits at position m of ring r: tag (4 characters) "NONE", "FUSE", "RING" or "NORM"; entry the
// fragment (> 0), minus a carbon substituent's atom number, or 0.
void faroid_(int ring, int position, int& entry, int& attachment, int& beyond, std::string& tag);
// Leaves j = 0 .. count-1 in the arrays (each of kMaxLeaves entries); kinds 1 fused_in, 2 attached,
// 3 fused_on.
void react_(int& count, int* fragments, int* rings, int* kinds, float* sigmas, float* rhos, int level);
// Interactions j = 0 .. count-1 (arrays of kMaxInteractions entries), in decreasing strength.
void pact_(int& count, float* values, int* sigmaFragments, int* rhoFragments, int* types, int level);
void elect_(int level, int table);

// Acid-base pairs.
void zwitti_(int explain);

// Halogens bonded inside fragments whose value was calculated.
void xinfrag_(int explain);

// The constants these corrections have read, by identifier. A routine reads the ones it needs on
// its first call; an identifier already here is not read again (so a caller may set them first).
inline std::map<std::string, float, std::less<>> corr1Constants;

// The road by which these corrections read fragment items (branch factors, zwitterion classes,
// values, sigma and rho, flags): the fragment database, unless a caller puts a lookup of the same
// form in its place.
using FragdbLookup =
    std::function<void(std::string_view action, std::string_view tag, std::string& name, std::string& env, int& ori,
                       int& ival, float& rval, std::string& cval, int subst)>;
inline FragdbLookup corr1Fragdb = fragdb_;

}  // namespace flp
