#pragma once
// Kekule structures. vrKekulize turns cyclically alternating single/double bonds into
// delocalized (code 6) bonds; vrDekekulize gives every connected system of code-6 bonds an
// explicit assignment of single and double bonds, with the charges and radicals that the
// assignment implies, choosing the best-scoring assignment its search finds within a time
// limit. The work is described by a request, vrDekekInfo; the search is vrDekek
// (vrKekuleSearch.h), which gives every system atom one of the 30 atom states (ESVD_Type).

#include "qkCodeNamesMap.h"
#include "vrSet.h"

#include <memory>
#include <string>
#include <vector>

class qkTimeout;
class vrMolecule;

// Mode bits of a request.
enum : unsigned int {
    kvrDekek_FailWithOne_FailWithAll = 0x1,  // one failed system restores the molecule and stops
    kvrDekek_RemoveMuBondingDelreps = 0x2,  // also solve the bonds of bonded delocalized-system atoms
    kvrDekek_DoNotCreateCharges = 0x4,
    kvrDekek_DoNotCreateRadicals = 0x8,
    kvrDekek_DoNotMigrateCharges = 0x10,  // every atom keeps its drawn charge
    kvrDekek_DoNotMigrateRadicals = 0x20,  // every atom keeps its drawn radical
    kvrDekek_ConfineChargesToHeteroatoms = 0x40,
    kvrDekek_ConfineRadicalsToHeteroatoms = 0x80,
    kvrDekek_FavorMultiplyBondedHetero = 0x100,
    kvrDekek_DontDisfavorAntiaromatic = 0x200,
    kvrDekek_MustBeFullyAlternating = 0x400,
    kvrDekek_UseIncomingLabelH = 0x800,
    kvrDekek_SpecifyHCount = 0x1000,  // the system must end with the required implicit hydrogens
    kvrDekek_Default = 0xC,
    kvrDekek_IgnoreIncomingLabelH = 0,
    kvrDekek_OkToCreateCharges = 0,
    kvrDekek_OkToCreateRadicals = 0,
    kvrDekek_DisfavorAntiaromaticSystems = 0,
    kvrDekek_SpareMuBondingDelreps = 0,
};

// "Dekek mode bits": the names of the mode bits.
const qk::qkCodeNamesMapFlags& vrDekekModeBits();
// "Dekek bitmask bits": the names of the feature bits of an atom state.
const qk::qkCodeNamesMapFlags& vrDekekBitmaskBits();

// One atom state: the element, its charge and radical, the orders of its two bonds inside the
// system (ascending), the order sum of its other bonds with its implicit hydrogens (a third
// system bond of a fusion atom counts there), the pi electrons it gives a ring, and its
// feature bits.
struct ESVD_Type {
    // Feature bits.
    enum : unsigned int {
        kHasInternalSingleBond = 0x1,
        kHasTwoInternalSingleBonds = 0x2,
        kHasInternalDoubleBond = 0x4,
        kHasTwoInternalDoubleBonds = 0x8,
        kHasExternalBond = 0x10,
        kDoesNotHaveExternalBond = 0x20,
        kCharge_Neutral = 0x100,
        kCharge_Plus = 0x200,
        kCharge_Minus = 0x400,
        kCharge_NotMinus = 0x800,
        kCharge_NotPlus = 0x1000,
        kHasRadical = 0x2000,
        kDoesNotHaveRadical = 0x4000,
    };

    int element = 0;
    int code = 0;
    int charge = 0;
    int radical = 0;
    int bond1 = 1;
    int bond2 = 1;
    int ext = 0;
    int electrons = 0;
    unsigned int bitmask = 0;

    // "[" + symbol (when asked) + the two bond characters + ext, then the charge and radical
    // (bracketed with the element), "/" + electrons with the element, "]".
    std::string Text(bool withElement) const;
};

// The feature bits of a state from its values.
unsigned int MakeEsvdBitmask(const ESVD_Type& state);

// The per-element states, built once per process on first use.
struct vrEsvdTables {
    static constexpr int kNumCodes = 30;
    static constexpr int kMaxElement = 112;

    // The state definitions, indexed by code (the element left 0).
    static const ESVD_Type& Definition(int code);

    std::vector<ESVD_Type> table;  // sorted by element, then code
    int parentPairs = 0;  // (element, code) pairs of the parent elements
    int congenerCopies = 0;  // heavier elements that copy a lighter one's states
    int supplementalPairs = 0;
    // The run of an element in the table: [start, stop); start -1 when it has no states.
    int Start(int element) const;
    int Stop(int element) const;
    bool HasStates(int element) const { return Start(element) >= 0; }

    std::vector<int> starts;  // per element 0..kMaxElement
    std::vector<int> stops;
};
const vrEsvdTables& vrGetEsvdTables();

// Sets every cyclically alternating bond of the given set (all bonds when null) that is not
// yet delocalized to code 6. The codes are written directly and the molecule is not told; the
// change flag, when given, is set to true when a bond changed (and left alone otherwise).
void vrKekulize(vrMolecule& mol, const vrSet* bonds, bool* changed);

// A request to vrDekekulize.
class vrDekekInfo {
public:
    // Without a time limit the request makes its own, of the core's default length divided by
    // 30. With keepHydrogens the implicit hydrogen counts and the molecule's change
    // notification are left to the caller.
    vrDekekInfo(vrMolecule& mol, unsigned int mode, qkTimeout* limit, bool keepHydrogens);
    ~vrDekekInfo();
    vrDekekInfo(const vrDekekInfo&) = delete;
    vrDekekInfo& operator=(const vrDekekInfo&) = delete;

    vrMolecule& m_mol;
    vrSet m_bonds;  // the bonds asked for; all bonds unless the caller narrows it
    unsigned int m_mode;
    int m_requiredImplicitH = 0;  // with kvrDekek_SpecifyHCount
    bool m_solvedAny = false;
    bool m_failed = false;
    vrSet m_bondsSolved;  // bonds of the systems that got an answer
    qkTimeout* m_timeout;
    bool m_timedOut = false;
    bool m_ownsTimeout = false;
    bool m_trace = false;  // the search's diagnostic trace goes to vrOut
    bool m_keepHydrogens;
};

// Solves every system of requested code-6 bonds; true when no system failed (also when there
// was nothing to do).
bool vrDekekulize(vrDekekInfo& info);
