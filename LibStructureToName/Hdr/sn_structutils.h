#pragma once
// Structure utilities of the naming engine: short forwarders to the molecule's derived data
// (connection table, alpha sets, valences, rings, aromaticity, fragments), each asking for its
// record with errors thrown and warnings discarded, and the chemical tests and rewrites that
// several naming steps share.

#include "vrAdj.h"
#include "vrMolecule.h"
#include "vrRingInfo.h"
#include "vrSet.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

// The order of atom sets as map keys.
struct SNSetOrder {
    bool operator()(const vrSet& a, const vrSet& b) const { return vrSet::CompareLexicographically(a, b) < 0; }
};
using SNFragmentMap = std::map<vrSet, double, SNSetOrder>;

// Forwarders. The per-index alpha forms accept any index (empty set outside the range); the
// others expect valid indices.
vrSet vrAlpha_AA(const vrMolecule& mol, const int& atom);
vrSet vrAlpha_AA(const vrMolecule& mol, const vrSet& atoms);
vrSet vrAlpha_AB(const vrMolecule& mol, const int& atom);
vrSet vrAlpha_AB(const vrMolecule& mol, const vrSet& atoms);
vrSet vrAlpha_BA(const vrMolecule& mol, const int& bond);
vrSet vrAlpha_BA(const vrMolecule& mol, const vrSet& bonds);
vrSet vrAlpha_BB(const vrMolecule& mol, const vrSet& bonds);
// The neighbour forwarders and the ring tests below are inline: the naming steps ask them in
// their innermost loops, millions of times over a set of structures.
inline int vrNatch(const vrMolecule& mol, const int& atom)
{
    return mol.GetAdjInfo(kvrErrThrow, kvrErrDiscard)->GetAtchs(atom).Count();
}
inline int vrAatch(const vrMolecule& mol, const int& atom, const int& position)
{
    return mol.GetAdjInfo(kvrErrThrow, kvrErrDiscard)->GetAtchs(atom).Atom(position);
}
inline int vrBatch(const vrMolecule& mol, const int& atom, const int& position)
{
    return mol.GetAdjInfo(kvrErrThrow, kvrErrDiscard)->GetAtchs(atom).Bond(position);
}
// Bond-order sum plus implicit hydrogens.
int vrValence(const vrMolecule& mol, const int& atom);
int vrSumOfBondOrdersToAtom(const vrMolecule& mol, const int& atom);
int vrNumImplicitHydrogens(const vrMolecule& mol, const int& atom);
vrSet vrAtomsWithNonStandardValence(const vrMolecule& mol);
vrSet vrJoiningBonds(const vrMolecule& mol, const vrSet& atoms);
vrSet vrPath_AA(const vrMolecule& mol, const int& start, const vrSet& excluded);
vrSet vrGetAtomsInFrag(const vrMolecule& mol, int fragment);
int vrNumFrags(const vrMolecule& mol);
// The rings perceived once are read without asking the perception again.
inline const vrRingInfo* vrGetRingInfo(const vrMolecule& mol)
{
    const vrAdj* adj = mol.GetAdjInfo(kvrErrThrow, kvrErrDiscard);
    if (const vrRingInfo* rings = adj->PeekRingInfo())
        return rings;
    return mol.GetRingInfo(0);
}
inline bool vrIsAtomInRing(const vrMolecule& mol, const int& atom)
{
    return vrGetRingInfo(mol)->RingAtoms().IsMem(atom);
}
inline bool vrIsBondInRing(const vrMolecule& mol, const int& bond)
{
    return vrGetRingInfo(mol)->RingBonds().IsMem(bond);
}
// Aromatic or drawn delocalised; an atom is when one of its bonds is.
bool vrIsAtomDeloc(const vrMolecule& mol, const int& atom);
bool vrIsBondDeloc(const vrMolecule& mol, const int& bond);
// The first bond at the atom of that order code other than the skipped one (-1: none skipped),
// in attachment order; -1 when there is none.
int vrHasAttachedBondOfOrder(const vrMolecule& mol, const int& atom, int order, int skippedBond);
// The first attached atom other than the skipped one (and in the set when given); -1 for none.
int vrOtherAtom(const vrMolecule& mol, const int& atom, const int& skipped, const vrSet* within);

// O, S, Se, Te and Po: the chalcogens of the structure tests.
bool IsChalcogenElement(int element);
// True for N+ with an attached chalcogen of charge -1 (the first written through the pointer).
bool IsNitrogenOxide(const vrMolecule& mol, int atom, int* oxygen = nullptr);
// Refuses delocalised-representation pseudo atoms (1206) and codes outside 1 to 112 (1011),
// the first offending atom deciding; then removes geometry pseudo atoms with their bonds.
void CheckValidElements(vrMolecule& mol);
// The elements of the central atoms of the oxoanion groups among the atoms; with
// carbonAndChalcogen, carbon- and chalcogen-centred groups count without the neighbour test.
vrSet GetAcidAnionRoots(vrMolecule& mol, const vrSet& atoms, bool carbonAndChalcogen);
// The neutral terminal acidic chalcogens of acid-forming central atoms in the set.
int NumAcids(vrMolecule& mol, const vrSet& atoms);
// Charges the acidic chalcogens of the set -1 (only those on carbon when carbon acids stand
// beside others); false when the set already is an anion or holds no acid. The caller marks
// the molecule changed.
bool ConvertAcidsToAnions(vrMolecule& mol, const vrSet& atoms);
// The fragments of the map less those that are copies of an earlier one of the same size.
int CountUniqueFrags(const vrMolecule& mol, const SNFragmentMap& fragments);

// Predicates over a bridge's property word.
bool IsBridgePolyValent(int word);
bool IsBridgeCyclic(int word);
bool IsBridgeMonocyclic(int word);
bool IsBridgeHomogeneousCarbo(int word);
bool IsBridgeHomogeneousHeteroatom(int word);

// Appends the groups of the atoms connected through the given bonds, in the order of their
// lowest atom.
void GetAtomGroups(const vrMolecule& mol, const vrSet& atoms, const vrSet& bonds, std::vector<vrSet>& groups);
// Rewrites a covalently drawn oxide of one element as ions (the whole rewrite or nothing).
void NormalizeMetalOxides(vrMolecule& mol, const vrSet& atoms, const vrSet& bonds);
// Over all atoms at once, or fragment by fragment from the last.
void NormalizeMetalOxides(vrMolecule& mol, bool byFragment);
// Whether the last whole-molecule rewrite above, on this thread, turned a covalent drawing into
// ions: a salt name that drops the lone cation's oxidation state then names what was drawn.
bool SNOxideDrawnCovalently();
// Whether the chain of atoms (in chain order) runs along a peptide backbone.
bool CheckChainForPeptide(const vrMolecule& mol, const std::vector<int>& chain, const vrSet& chainAtoms);
// The runs of letters of a name with where each begins ("4-(methylsulfanyl)phenyl" gives
// "methylsulfanyl" at 3 and "phenyl" at 18).
std::vector<std::pair<size_t, std::string>> SNLetterRuns(const std::string& text);
