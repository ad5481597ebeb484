#pragma once
// Invariant atom and bond codes: one integer per atom and one order mask per bond that sum up
// the local chemistry, so that two atoms can be equivalent only when their codes are equal.
// The equivalence modes switch parts of the codes off. All functions only read the molecule
// (and its cached derived data) and fill the caller's vectors.

#include "vrSet.h"

#include <cstdint>
#include <vector>

class vrMolecule;

namespace qk {
class qkCodeNamesMapFlags;
}

// Equivalence modes: a set bit names a property that is disregarded.
namespace vrEquivalence {
enum : unsigned {
    kNone = 0,
    kAtomType = 0x1,
    kCharge = 0x2,
    kRadical = 0x4,
    kIsotopy = 0x8,
    kAtomStereo = 0x10,
    kRNumber = 0x20,
    kEnhancedStereo = 0x40,
    kNoConnectivity = 0x100,  // connectivity and hydrogen fields left out
    kBondType = 0x200,
    kBondStereo = 0x400,
    kRingRTD = 0x800,
    kGenerics = 0x1000,
    kUnspecifiedDbd = 0x2000,
    kUnspecifiedNonEquivTet = 0x4000,
    kConstraints = 0x8000,
    kTautomeric = 0x10000,
    kReactionCenters = 0x20000,
    kReactionCentersButAnyAtom = 0x40000,  // keeps the centre bit except on "any atom or H"
    kAllAtomTypes = 0x7f,
    kAllBondTypes = 0x600,
    kReduced = 0x41e,
    kRingGraphical = 0x67f,
};
}

// The "Equivalence modes" code-name map.
const qk::qkCodeNamesMapFlags& vrEquivalenceModesMap();

// How bond orders are read into bond codes.
enum vrBondCodeOption : unsigned {
    kBondCodeOwnOrder = 0,
    kBondCodeSingleOrAlternating = 1,  // single, or delocalized when cyclically alternating
    kBondCodeOwnOrAlternating = 2,  // own order, or delocalized when cyclically alternating
};

// Atom codes, one per atom (0 outside the atom subset). Null subsets take every atom and bond
// but the explicit hydrogens and their bonds; when either is given, the other null one stands
// for all atoms (or bonds).
void vrCreateAtomCodes_32(const vrMolecule& mol, unsigned modes, std::vector<unsigned long>& codes,
                          const vrSet* atoms = nullptr, const vrSet* bonds = nullptr);

// Bond codes (masks of the order codes a bond stands for), one per bond (0 outside the subset).
void vrCreateBondCodes_8(const vrMolecule& mol, std::vector<unsigned char>& codes,
                         vrBondCodeOption option = kBondCodeOwnOrder, const vrSet* bonds = nullptr);
unsigned char vrMakeBondOrderMask(const vrMolecule& mol, int bond, vrBondCodeOption option);

// Canonical atom types: element, mass difference, radical and charge packed in one number; the
// short form holds element and mass difference only. Either vector may be null.
void vrMakeCanonicalAtomTypes(const vrMolecule& mol, std::vector<long>* types, std::vector<long>* shortTypes);

// Hydrogen counting under the flags below; answers the atoms whose total is not 0.
namespace vrCountH {
enum : unsigned {
    kNoImplicit = 0x1,
    kNoExplicit = 0x2,
    kTautomericRemoval = 0x4,
    kTautomericAddition = 0x20,
    kChargeAdds = 0x40,
    kChargeRemoves = 0x80,
    kRadical = 0x100,
};
}
vrSet vrCountHydrogens(const vrMolecule& mol, std::vector<int>& implicitCounts, std::vector<int>& totalCounts,
                       unsigned flags);

// Adds the focal atoms of every tautomeric region of the molecule's tautomer analysis.
void vrGetTautomericFocalAtoms(const vrMolecule& mol, vrSet& focal);
