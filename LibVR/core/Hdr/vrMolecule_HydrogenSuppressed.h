#pragma once
// Featureless hydrogens: explicit hydrogen atoms that carry nothing of their own and can become
// implicit hydrogens of their neighbours. Finding them (with options that keep hydrogens that
// matter), removing them, and a wrapper that reads a hydrogen-suppressed copy of a molecule
// without touching the caller's, with the map of how atom and bond indices moved.

#include "vrRenumberingMap.h"
#include "vrSet.h"

#include <memory>
#include <vector>

class vrMolecule;

// Options of vrFindFeaturelessHydrogens.
enum : unsigned {
    kvrFH_SingleNeighbourOnly = 0x1,  // a hydrogen with two or more neighbours stays
    kvrFH_NoneIfOpenValences = 0x4,  // nothing when the molecule has open valences
    kvrFH_KeepCharged = 0x8,
    kvrFH_KeepRadicals = 0x10,
    kvrFH_KeepIsotopes = 0x20,  // mass number or isotopic abundance
    kvrFH_NoneIfZCoordinates = 0x40,
    kvrFH_KeepQuery = 0x80,
    kvrFH_KeepStereo = 0x1000,  // hydrogens that matter for stereochemistry
    kvrFH_KeepDoubleBondStereo = 0x2000,  // at double bonds whose drawing the perception marked
    kvrFH_KeepAtPseudoAtoms = 0x4000,  // next to pseudo atoms and bridging hydrogens
    kvrFH_KeepAtSchematicBonds = 0x8000,  // on bonds drawn schematic dash or wavy cut
    kvrFH_SpecifiedStereocentres = 0x80000,  // with 0x1000: the centres the drawing specifies
};

// The hydrogen atoms that may be removed. The excluded atoms, when given, never are.
vrSet vrFindFeaturelessHydrogens(const vrMolecule& mol, unsigned options, const vrSet* excluded);

// Removes the hydrogens and raises the implicit hydrogen counts of their neighbours, keeping
// the non-graphical stereo codes of atoms and double bonds right; the maps (old to new, -1
// removed) go to the arrays when given. A member with no or several neighbours is removed
// without changing any count.
void vrRemoveFeaturelessHydrogens(vrMolecule& mol, const vrSet& hydrogens, std::vector<int>* atomMap,
                                  std::vector<int>* bondMap);

// The caller's molecule, or an editable copy of it once one is asked for.
class vrMaybeModifiedMolecule {
public:
    explicit vrMaybeModifiedMolecule(const vrMolecule& source);
    virtual ~vrMaybeModifiedMolecule();
    vrMaybeModifiedMolecule(const vrMaybeModifiedMolecule&) = delete;
    vrMaybeModifiedMolecule& operator=(const vrMaybeModifiedMolecule&) = delete;

    // The copy, made on the first call.
    vrMolecule& MakeEditableVersion();
    const vrMolecule& GetSource() const { return *m_source; }
    // The molecule to read.
    const vrMolecule& GetMolecule() const { return *m_current; }
    const vrRenumberingMap& GetRenumberingMap() const { return *m_map; }

protected:
    vrRenumberingMap& RenumberingMap() { return *m_map; }

private:
    const vrMolecule* m_source;
    const vrMolecule* m_current;
    std::unique_ptr<vrMolecule> m_copy;
    std::unique_ptr<vrRenumberingMap> m_map;
};

// The molecule with its featureless hydrogens removed (options 0: every hydrogen atom).
class vrMolecule_HydrogenSuppressed : public vrMaybeModifiedMolecule {
public:
    vrMolecule_HydrogenSuppressed(const vrMolecule& mol, unsigned options);

    // For each atom of the caller's molecule its index in the suppressed one, -1 if removed.
    const std::vector<int>& AAMap_H_to_NonH() const { return GetRenumberingMap().GetAtomMap(); }
    const vrSet& GetAllHydrogens() const { return m_allHydrogens; }
    const vrSet& GetSuppressedHydrogens() const { return m_suppressed; }
    unsigned GetOptions() const { return m_options; }

private:
    unsigned m_options;
    vrSet m_allHydrogens;
    vrSet m_suppressed;
};
