#pragma once
// The substituents round one centre atom in circular order, with the sectors between them and
// the placing of new substituents in the widest gap. A parity bit flips with every exchange of
// two entries, so that callers can tell an even rearrangement from an odd one.

#include "qkCW_Sense.h"
#include "vrAngle.h"
#include "vrPoint2D.h"

#include <cstddef>
#include <vector>

class vrMolecule;
class vrSet;

class vrCircularlyOrderedSubstituents {
public:
    struct CircularSubstituent {
        // From a displacement from the centre: its direction, and the displacement itself.
        CircularSubstituent(int atomIndex, const vrPoint2D& displacement);
        // From a direction: a unit vector along it.
        CircularSubstituent(int atomIndex, double direction);

        int atom;  // -1 for a substituent that has no atom yet
        double angle;  // 0 .. 2π
        vrPoint2D vector;  // from the centre to the substituent
    };

    vrCircularlyOrderedSubstituents() = default;

    // The neighbours of the centre (those in atoms, or all) in clockwise order, whatever sense
    // is asked for.
    void Initialize(const vrMolecule& mol, int centre, qk::CW_Sense sense, const vrSet* atoms = nullptr);
    // atoms[i] seen from centres[i], for i below count, skipping atoms of -1; the first centre
    // is the centre. Clockwise order, whatever sense is asked for.
    void Initialize(const vrMolecule& mol, int count, const int* centres, const int* atoms, qk::CW_Sense sense);
    // Appends an entry along a direction; finish with DoneLoading.
    void LoadOneAtom(int atom, double angle);
    // Records centre and sense and sorts the entries into that sense.
    void DoneLoading(int centre, qk::CW_Sense sense);

    // Turns the order so that the atom lands at the slot.
    void Rotate(int atom, int slot);
    // Exchanges the atom's entry with the one at the slot.
    void MoveToSlot(int atom, int slot);

    // With smaller, the smaller angle between the two atoms (0 .. π); otherwise the sweep from
    // the first to the second in the order's sense (0 .. 2π). 0 when an atom is not listed.
    double Separation(int atom1, int atom2, bool smaller) const;
    // The sector between the entry at a position (modulo the count) and the next one.
    vrSector Sector(int position) const;
    // The angle from the previous entry to the next one, through the entry at the position.
    double AngleSurrounding(int position) const;
    // The unit vector along the bisector of the smaller angle between two atoms.
    vrPoint2D Bisector_Vec(int atom1, int atom2) const;
    // The mean length of the entries' vectors; 1 without entries.
    double AvgBndLen() const;
    // The position whose sector (to the next entry) is widest; -1 when there is no entry, or
    // when a margin (degrees) is asked for and the widest beats the runner-up by less.
    int LargestSector(double minimumMarginDegrees) const;
    // A new entry on the bisector of the sector between two positions, at the mean length;
    // returns its position.
    int InsertSubstituent(int position1, int position2, int atom);
    // A new entry in the widest sector; -1 when none is wide enough by the margin.
    int InsertSubstituentInLargestSector(int atom, double minimumMarginDegrees);

    int GetCentre() const { return m_centre; }
    qk::CW_Sense GetSense() const { return m_sense; }
    bool GetParity() const { return m_parity; }
    int Count() const { return static_cast<int>(m_entries.size()); }
    const CircularSubstituent& Entry(int position) const { return m_entries[static_cast<size_t>(position)]; }
    // The entry's position, or -1.
    int Find(int atom) const;

private:
    void Exchange(int i, int j);
    int Wrap(int position) const;
    // The sweep from the first entry to the second in the order's sense.
    double SweepInSense(const CircularSubstituent& from, const CircularSubstituent& to) const;

    int m_centre = -1;
    std::vector<CircularSubstituent> m_entries;
    qk::CW_Sense m_sense = qk::CW_None;
    bool m_parity = false;
};

// Where n new atoms bonded to an atom go: each on the bisector of the widest free angle round
// the atom (new atoms placed earlier counting), at the mean bond length of the atom.
void vrCalcPositionsForNewAtoms(const vrMolecule& mol, int atom, int n, std::vector<vrPoint2D>& positions);
vrPoint2D vrCalcPositionForNewAtom(const vrMolecule& mol, int atom);
