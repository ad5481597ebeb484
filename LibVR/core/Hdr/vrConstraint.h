#pragma once
// vrConstraint: a geometric constraint between atoms or 3D geometry objects of a molecule
// (distance, angle, exclusion sphere), held by value in the molecule's constraint list.
// Distances are in the molecule's length units, angles in radians.

#include "vrObject.h"
#include "vrSet.h"

#include <array>
#include <map>
#include <string>
#include <vector>

class vrValidationPacket;

class vrConstraint : public vrObject {
public:
    enum ConstraintType : int {
        kDistancePointPoint = -9,
        kDistancePointLine = -10,
        kDistancePointPlane = -11,
        kAnglePointPointPoint = -12,
        kAngleLineLine = -13,
        kAnglePlanePlane = -14,
        kDihedral = -15,
        kExclusionSphere = -16,
        kAtomSet1 = -17,
        kAtomSet2 = -18,
    };

    explicit vrConstraint(ConstraintType type)
        : m_type(type)
    {
    }

    int ObjType() const override { return 10; }

    // How many basis objects a type uses; 0 outside -18 to -9.
    static int NumAtomsDefined(int type);

    // Whether renumbering by the vector would change a basis object or a member of the atom set.
    bool MightChangeExternalAtomNumbering(const std::vector<int>& oldToNew) const;
    bool OnChangeExternalAtomNumbering(const std::vector<int>& oldToNew);
    bool OnChangeExternalAtomNumbering(const std::map<int, int>& oldToNew);
    bool OnChangeExternalAtomNumbering(int atom, const vrSet& replacement);
    // Checks the type, range and basis objects; in repair mode an inverted range is swapped.
    bool Validate(vrValidationPacket& packet);
    // The atom set plus the basis objects the type uses.
    vrSet FindAtomsReferenced() const;

    ConstraintType GetType() const { return m_type; }
    double GetMin() const { return m_min; }
    double GetMax() const { return m_max; }
    void SetRange(double min, double max)
    {
        m_min = min;
        m_max = max;
    }
    int GetBasis(int i) const { return m_basis[static_cast<size_t>(i)]; }
    void SetBasis(int i, int atom) { m_basis[static_cast<size_t>(i)] = atom; }
    const vrSet& GetAtoms() const { return m_atoms; }
    void SetAtoms(const vrSet& atoms) { m_atoms = atoms; }
    const std::string& GetText() const { return m_text; }
    void SetText(const std::string& text) { m_text = text; }
    bool GetIgnoreUnconnectedAtoms() const { return m_ignoreUnconnected; }
    void SetIgnoreUnconnectedAtoms(bool on) { m_ignoreUnconnected = on; }

private:
    ConstraintType m_type;
    double m_min = 0.0;
    double m_max = 0.0;
    std::array<int, 4> m_basis{-1, -1, -1, -1};
    vrSet m_atoms;
    std::string m_text;
    bool m_ignoreUnconnected = true;
};
