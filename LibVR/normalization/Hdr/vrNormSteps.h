#pragma once
// Small operations that several normalization passes share: bond-order changes that keep
// valence overrides and reaction-centre marks right, the test whether an atom can take a charge
// or bond-order change and keep its hydrogens, the hydrogen remover, and the element classes the
// charge and salt steps speak of.

#include "vrCodes.h"
#include "vrSet.h"

#include <string>
#include <vector>

class vrAdj;
class vrMolecule;
class vrNormalizationInfo;
class vrVal;

namespace vrNorm {

bool IsAlkali(int z);
bool IsAlkalineEarth(int z);
bool IsTransition(int z);
bool IsGroup13(int z);
bool IsGroup14(int z);
bool IsGroup15(int z);
// O, S, Se, Te, Po.
bool IsChalcogen(int z);
bool IsHalogen(int z);
bool IsNobleGasNumber(int n);
// A charge of the atom that is a real charge (not one of the query codes 4094/4095).
int RealCharge(int charge);
// 1 <= z <= the table's last element and the element has a symbol.
bool HasElementEntry(int z);
// The element's Pauling electronegativity; 0 without a table entry.
double Pauling(int z);
// The element symbol, "?" without an entry.
const std::string& Symbol(int z);
// "s" for a set of more than one member, else "".
const char* Plural(const vrSet& s);
// The order of a bond code: 1 to 4 for codes 1 to 4, 1 for a dative bond, 0 for the rest.
int BondOrder(vrBondCode code);

// Atom and bond shorthand for the passes (an empty slot reads as element 0, charge 0).
int Z(const vrMolecule& mol, int atom);
int Charge(const vrMolecule& mol, int atom);
// The atom's neighbours in the connection table's order.
std::vector<int> Neighbours(const vrMolecule& mol, int atom);
int Degree(const vrMolecule& mol, int atom);
// The bond joining the two atoms, -1 when none.
int BondBetween(const vrMolecule& mol, int a, int b);
int Other(const vrMolecule& mol, int bond, int atom);

}  // namespace vrNorm

// Sets the bond's code. Any change but single to dative raises the valence overrides of both
// atoms by one; a "changed" reaction-centre mark is cleared here and on the mapped partner bonds.
void SetOrder(vrMolecule& mol, int bond, vrBondCode code);

// Whether a charge changes what valence the element may have (not for the transition block).
bool ValenceMatters(int element, int charge);

// Whether the atom can take the charge change dq and the bond-order-sum change ds and keep its
// implicit hydrogen count. False for atoms without a periodic-table entry (unless both are 0).
bool CanChangeChargeOrSBO(const vrMolecule& mol, int atom, int dq, int ds, bool strict);

// Removes one hydrogen from the atom: an implicit one (lowering a valence override), else the
// lowest plain explicit hydrogen atom (deleted without compressing). False when none could go;
// then `transfer`, when given, names the lowest bonded hydrogen atom that is to be moved instead.
bool ConsumeOrTransferHydrogenOnAtom(vrMolecule& mol, int unused, int atom, vrSet* transfer = nullptr);

// The salt classifications: whether a metal's bonds are candidates for cleaving (1) or not (0),
// and whether a metal-partner pair is cleaved (0) or kept (1).
int Normalize_CleaveIntoSalts_MetalShouldBeCleaved(const vrMolecule& mol, int metal, bool strict);
int Normalize_CleaveIntoSalts_PairShouldBeCleaved(const vrMolecule& mol, const vrNormalizationInfo* info, int metal,
                                                  int partner, bool unused);
// Releases the metal's hydrogens as ions: hydrides, or protons from a transition metal holding
// two or more halogens. Bonds to explicit hydrogens go into `cleaved`.
void CleaveMetalHydrides(int metal, vrMolecule& mol, const vrAdj& adj, const vrVal& val, vrSet& changed,
                         vrSet& cleaved);
int NumBondedHalogens(int atom, const vrMolecule& mol, const vrAdj& adj);
