#pragma once
// The bridge between the editor's atom-bond tables and the chemistry core: a core molecule from
// a table and back (bond orders and display bytes mapped onto bond codes and drawn stereo, so
// that a structure sent through the core keeps every display choice the core can express), a
// 2D clean-up of a table through the layout library, and the core's start and end.
//
// Only forward declarations here: the core's headers and the model's cannot meet in one file.

#include <cstdint>
#include <map>
#include <set>

class AtomBondTable;
struct BondTabEntry;
class sdgException;
struct SdgStyles;
class vrBond;
class vrMolecule;
class vrSet;

// Fills the empty molecule with the table's atoms and bonds in table order. Bonds to the outside
// (a negative index) or to an atom the table does not have are left out, so core bond indices
// count only the bonds carried over. With styles, its double-bond placements get one word per
// core bond.
void Abt2vrMol(const AtomBondTable& table, vrMolecule& molecule, SdgStyles* styles = nullptr);
// Writes the molecule into the table (resized to its atoms and bonds; entries beyond the old
// ones are fresh). keepLabels keeps the entries' labels and elements and reads each bond's old
// entry as its previous state; scale multiplies the coordinates (1.0 copies them exactly).
void VrMol2Abt(const vrMolecule& molecule, AtomBondTable& table, const SdgStyles* styles, bool keepLabels,
               double& scale);

// One bond each way; index is the core bond's index in the placement list.
void AbtToVr_Bond(const BondTabEntry& entry, vrBond& bond, SdgStyles* styles, int index);
void VrToAbt_Bond(const vrBond& bond, BondTabEntry& entry, const SdgStyles* styles, int index,
                  const BondTabEntry* previous);

// Lays the table out afresh through the layout library and writes the new geometry back into
// it; true when it was laid out. atoms and bonds (table indexes; null or empty: all) restrict
// what moves; atomCodes and bondCodes give three-bit stereo codes the layout is asked to keep.
// On failure the table is left as it was and failure untouched; a table with a bond to an atom
// it does not have fails at once.
bool SDGCleanUp(AtomBondTable& table, std::uint32_t mode, const std::set<int>* atoms, const std::set<int>* bonds,
                std::int16_t bondLength, std::int16_t chainAngle, const std::map<int, int>* atomCodes = nullptr,
                const std::map<int, int>* bondCodes = nullptr, sdgException* failure = nullptr);

// The topological polar surface area of the table's structure, computed within the time limit
// (milliseconds); throws when the core fails or the time runs out.
double TopologicalPolarSurfaceArea(const AtomBondTable& table, int timeLimit);

// A set holding the indexes (it grows to take any of them).
vrSet ConvertSTLToVrSet(const std::set<int>& indexes);

// Starts the core once per process with the stereo preferences; later calls return at once.
void ZVInitVarnesse();
void ZVTerminateVarnesse();
// The core's start with its two default molecule flags (ZVInitVarnesse reads them).
void StartChemistryCore(bool relativeTetStereo, bool suppressWideStereo);
