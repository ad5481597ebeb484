#pragma once
// Pieces of the explained text dumps of molecules: number texts and the 32-bit hash of byte
// buffers that the dump prints for positions (the clean-up library uses the hash too).

#include <cstdint>
#include <string>

class vrMolecule;
class vrMoleculeOrReaction;
class vrQueryAtom;
class vrQueryBond;

// Flags of the dumps.
enum : unsigned {
    kvrDumpNoCoordinates = 0x1,  // no coordinates and no hash
    kvrDumpRawCoordinates = 0x2,  // the coordinates as they are, not simplified to integers
    kvrDumpExplanation = 0x4,  // the explanation of the table, once per process
    kvrDumpHash = 0x8,  // a hash of each position
};

// Set, no dump is written. Nothing in the system sets it.
extern bool gvrStrDump_Disabled;

// Whether a dump may be written; with flag 4, the first time in the process, the explanation
// of the table is written first.
bool vrStrDump_ShowMasterHeader(unsigned flags);

// Very large or small magnitudes (log10 outside -4 .. 4) in exponent form with 2 decimals;
// otherwise the fixed form without trailing zeros, keeping the first two characters ("2.").
std::string FloatStringWithoutTrailingZeroes(const double& value);

// Rotate-left-by-5 XOR over the little-endian 32-bit words, then rotate-left-by-13 XOR over
// the remaining bytes; reduced by the modulus unless it is 0.
uint32_t vrHash32_RotatingXOR(const void* data, int length, int modulus);

// The set properties of a query atom, each in angle brackets: element list, ring-bond count,
// link-node range (withLinkNode), unsaturation, hydrogen and substituent counts. Brief texts
// use the short labels.
std::string vrDescribeQueryAtom(const vrQueryAtom& atom, bool brief, bool withLinkNode);
// The allowed orders of a query bond in braces, then its ring or chain topology.
std::string vrDescribeQueryBond(const vrQueryBond& bond, bool brief);

// The header lines: with withFormula, for a molecule, its formula and (when the line-notation
// writer gives one) its SMILES; then counts, flags and the name.
void vrStrDump_DumpCommonFlags(const vrMoleculeOrReaction& structure, bool withFormula);
// The explained table of one molecule: one line per atom with the derived data the molecule
// already holds (it builds none), then bonds, superatoms and properties. The reaction, when
// given, is the one the molecule belongs to.
void vrStrDump_Mol(const vrMolecule& mol, unsigned flags, int rgroupArgument, const vrMoleculeOrReaction* reaction);
// The R-group table, when there is one.
void vrStrDump_CommonEndings(const vrMoleculeOrReaction& structure, int rgroupArgument);
