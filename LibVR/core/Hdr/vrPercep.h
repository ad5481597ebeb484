#pragma once
// vrPercep: ready-made atom and bond sets that perception code would otherwise compute again
// and again: atoms by element class, charge, radical and number of neighbours, bonds by code,
// and two sets filled on first request (atoms of lithium to neon, atoms with lone pairs).
// Built by vrMolecule::GetPD and dropped when the molecule changes. Query charges (4094 and
// 4095) put an atom in none of the charge sets; dative bonds count as single bonds.

#include "vrObject.h"
#include "vrSet.h"

#include <memory>

class vrMolecule;

class vrPercep : public vrObject {
public:
    explicit vrPercep(const vrMolecule& mol);
    vrPercep& operator=(const vrPercep&) = delete;
    ~vrPercep() override;

    // The same sets for a copy of the molecule (same atoms and bonds), bound to the copy.
    std::unique_ptr<vrPercep> CopyFor(const vrMolecule& mol) const;

    // Re-points the data at the molecule that now owns them (after two molecules swap).
    void OnChangeParent(const vrMolecule* mol) { m_mol = mol; }
    const vrMolecule* GetMolecule() const { return m_mol; }

    // Elements 3 to 10.
    vrSet Row1Atoms() const;
    // The lone-pair elements of the settings less the cations, plus the anions of elements
    // other than boron.
    const vrSet& GetLonePairAtoms() const;
    // The molecule's atoms of the type (vrMolecule::GetAtomsOfType), for code that holds only
    // the perception data.
    vrSet GetAtomsOfType(int type, bool includeSuperatoms) const;

private:
    // Member-wise, for CopyFor only: the copy must be bound to its molecule.
    vrPercep(const vrPercep&) = default;

    const vrMolecule* m_mol;
    int m_numAtoms;
    int m_numBonds;

public:
    vrSet atomsInSingleBonds;  // atoms of bonds of code 1 or 5
    vrSet atomsInDoubleBonds;
    vrSet atomsInTripleBonds;
    vrSet atomsInNonSingleBonds;
    vrSet atomsInMultipleBonds;
    vrSet atomsDegree1Plus;
    vrSet atomsDegree2Plus;
    vrSet atomsDegree3Plus;
    vrSet atomsDegree4Plus;
    vrSet cationAtoms;
    vrSet neutralAtoms;
    vrSet anionAtoms;
    vrSet doubletAtoms;
    vrSet singletOrTripletAtoms;
    vrSet isotopeAtoms;
    vrSet isolatedAtoms;
    vrSet cumulatedAtoms;  // in two or more double or triple bonds
    vrSet variableAtoms;
    vrSet carbonAtoms;
    vrSet heteroAtoms;  // elements 2 to 112 but carbon
    vrSet nitrogenAtoms;
    vrSet oxygenAtoms;
    vrSet chalcogenAtoms;  // O, S, Se, Te
    vrSet hydrogenAtoms;
    vrSet boronAtoms;
    vrSet metalAtoms;
    vrSet pseudoAtoms;  // type 0 or above 112
    vrSet singleBonds;  // codes 1 and 5
    vrSet doubleBonds;
    vrSet tripleBonds;
    vrSet nonSingleBonds;  // every bond index not in singleBonds
    vrSet multipleBonds;  // codes 2, 3 and 4
    vrSet otherBonds;  // codes 0 and 7 and codes outside 1 to 7
    vrSet variableBonds;
    vrSet dativeBonds;  // of the default set size, not the bond count
    vrSet delocalizedBonds;

private:
    mutable vrSet row1AtomsCache;
    mutable vrSet lonePairAtomsCache;
};
