#pragma once
// Ring walks: the atoms or bonds of one ring of a molecule's ring information in cyclic order,
// from a defined start and turning in a requested sense read from the 2D coordinates, with
// stepping, jumping, reversing and rotating. vrRingTransit_WithAngles adds the edge leaving each
// position (bond, vector, direction), from which vertex angles and convexity are read.

#include "qkCW_Sense.h"
#include "qkPointTemplate.h"
#include "vrAngle.h"

#include <vector>

class vrAdj;
class vrAlf;
class vrMolecule;
class vrSet;

enum vrAtomOrBondEnum : int { kvrAtoms = 0, kvrBonds = 1 };

// The ring's atoms (or bonds) in walk order; out is resized to the ring size.
void vrCCW_Ring(const vrMolecule& mol, int ring, std::vector<int>& out, vrAtomOrBondEnum kind, qk::CW_Sense sense);
// The same into an array that holds ring-size entries.
void vrCCW_Ring(const vrMolecule& mol, int ring, int* out, vrAtomOrBondEnum kind, qk::CW_Sense sense);

// The two ring neighbours of a ring atom (-1 where there is none).
void FindTwoFlankingAtomsInSameRing(int atom, const vrSet& ringAtoms, const vrSet& ringBonds, const vrAdj& adj,
                                    const vrAlf& alf, int& first, int& second);

class vrRingTransit {
public:
    vrRingTransit(const vrMolecule& mol, int ring, vrAtomOrBondEnum kind, qk::CW_Sense sense);
    virtual ~vrRingTransit();

    // Makes the item current; an item outside the ring throws std::runtime_error and leaves the
    // walk where it was.
    vrRingTransit& MoveTo(int item);
    // The item's position; 0 for an item outside the ring.
    int AtomsIndex(int item) const;
    vrRingTransit& Advance();
    vrRingTransit& Retreat();
    virtual void ReverseSense();
    // Rotates the walk so that the item comes first, and makes it current.
    virtual void CycleToFront(int item);
    // The walk as a table on vrOut; the walk ends where it was.
    virtual void Dump() const;

    int GetPrevious() const { return m_previous; }
    int GetCurrent() const { return m_current; }
    int GetNext() const { return m_next; }
    int GetRing() const { return m_ring; }
    int GetPosition() const { return m_position; }
    qk::CW_Sense GetSense() const { return m_sense; }
    int GetSize() const { return m_size; }
    const std::vector<int>& GetItems() const { return m_items; }
    vrAtomOrBondEnum GetKind() const { return m_kind; }

protected:
    int Find(int item) const;
    int At(int k) const { return m_items[static_cast<size_t>(((k % m_size) + m_size) % m_size)]; }
    // Rotates the item list left by k places.
    void Rotate(int k);

    const vrMolecule& m_mol;
    int m_previous = -1;
    int m_current = -1;
    int m_next = -1;
    int m_ring;
    int m_position = 0;
    qk::CW_Sense m_sense;
    int m_size = 0;
    std::vector<int> m_items;
    vrAtomOrBondEnum m_kind;
};

class vrRingTransit_WithAngles : public vrRingTransit {
public:
    vrRingTransit_WithAngles(const vrMolecule& mol, int ring, qk::CW_Sense sense);

    void ReverseSense() override;
    void CycleToFront(int item) override;
    void Dump() const override;

    // The direction from the current atom back to the previous one.
    vrAngle PrevAngle() const;
    // The direction from the current atom to the next one.
    vrAngle NextAngle() const { return m_angles[static_cast<size_t>(m_position)]; }
    // The sweep, counterclockwise, from the direction to the previous atom to the direction to
    // the next one.
    vrAngle VertexAngle(int k) const;
    double VertexBisector(int k) const;
    // Every vertex angle at least 175 degrees.
    bool IsConvex() const;

    const std::vector<int>& GetBonds() const { return m_bonds; }
    const std::vector<qk::PointTemplate3D<double>>& GetVectors() const { return m_vectors; }
    const std::vector<vrAngle>& GetAngles() const { return m_angles; }

private:
    void BuildEdges();
    double IncomingDirection(int k) const;

    std::vector<int> m_bonds;
    std::vector<qk::PointTemplate3D<double>> m_vectors;
    std::vector<vrAngle> m_angles;
};
