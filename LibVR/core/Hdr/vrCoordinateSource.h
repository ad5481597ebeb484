#pragma once
// Coordinate sources: a uniform way to read atom positions, and, for 3D geometry objects, the
// points, lines and planes they stand for, computed once and cached until Uncache.

#include "vrGeometry.h"

#include <vector>

class vrAtom;
class vrGeom3d;
class vrMolecule;

class vrCoordinateSource {
public:
    virtual ~vrCoordinateSource();
    virtual vrPoint2D GetXY(int atom) const = 0;
    virtual const vrPoint3D& GetXYZ(int atom) const = 0;
    // The base stores nothing.
    virtual void SetXY(int atom, const vrPoint2D& p);
    virtual void SetXYZ(int atom, const vrPoint3D& p);
    virtual int GetNA() const = 0;
};

// The atoms of a molecule. Made over a read-only molecule, the setters store nothing.
class vrCoordinateSource_Mol : public vrCoordinateSource {
public:
    explicit vrCoordinateSource_Mol(vrMolecule& mol)
        : m_mol(&mol)
        , m_writable(&mol)
    {
    }
    explicit vrCoordinateSource_Mol(const vrMolecule& mol)
        : m_mol(&mol)
    {
    }

    vrPoint2D GetXY(int atom) const override;
    const vrPoint3D& GetXYZ(int atom) const override;
    void SetXY(int atom, const vrPoint2D& p) override;
    void SetXYZ(int atom, const vrPoint3D& p) override;
    int GetNA() const override;

private:
    const vrMolecule* m_mol;
    vrMolecule* m_writable = nullptr;
};

// Positions of atoms and of the 3D geometry objects among them, cached per index. Geometry
// objects defined on other geometry objects resolve through the same source. An index outside
// the atoms, an empty slot or a definition that leads back to itself gives zeros.
class vrCoordinateSource_Geom {
public:
    // count -1: the source's atom count.
    vrCoordinateSource_Geom(const vrCoordinateSource& source, int count);
    virtual ~vrCoordinateSource_Geom();
    vrCoordinateSource_Geom(const vrCoordinateSource_Geom&) = delete;
    vrCoordinateSource_Geom& operator=(const vrCoordinateSource_Geom&) = delete;

    // The atom or special atom at the index; null for an empty slot.
    virtual const vrAtom* GetAtom(int i) const = 0;
    // The atom's position, or the point a geometry object stands for.
    virtual vrPoint3D GetPoint(int i);
    // The line a geometry object stands for.
    vrSegment GetLine(int i);
    // The plane a geometry object stands for; the array, when given, receives the four corner
    // points of the plane for drawing.
    vrPlane GetPlane(int i, std::vector<vrPoint3D>* corners = nullptr);
    void Uncache();

    int Count() const { return m_count; }

protected:
    // For a derived class that owns its source: SetSource before the first request.
    explicit vrCoordinateSource_Geom(int count);
    void SetSource(const vrCoordinateSource& source) { m_source = &source; }

private:
    enum Cache : unsigned char { kPoint = 1, kLine = 2, kPlane = 4, kPlanePoints = 8, kBusy = 16 };

    bool InRange(int i) const { return i >= 0 && i < m_count; }
    // The geometry object at the index, or null.
    const vrGeom3d* Geometry(int i) const;
    // Marks the index busy for the duration of a computation; false when it already is (a
    // definition that leads back to itself).
    bool Enter(int i);
    void Leave(int i) { m_flags[static_cast<size_t>(i)] &= static_cast<unsigned char>(~kBusy); }

    int m_count;
    const vrCoordinateSource* m_source = nullptr;
    std::vector<unsigned char> m_flags;
    std::vector<vrPoint3D> m_points;
    std::vector<vrSegment> m_lines;
    std::vector<vrPlane> m_planes;
    std::vector<std::vector<vrPoint3D>> m_planePoints;
};

// The geometry source over a molecule's atoms.
class vrCoordinateSource_Geom_Mol : public vrCoordinateSource_Geom {
public:
    explicit vrCoordinateSource_Geom_Mol(const vrMolecule& mol);
    const vrAtom* GetAtom(int i) const override;

private:
    const vrMolecule& m_mol;
    vrCoordinateSource_Mol m_molSource;
};
