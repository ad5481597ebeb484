#pragma once
// vrGeom3d: a pseudo atom (type 240) standing for a 3D geometry object (point, line, plane,
// normal, centroid) defined on atoms or on other geometry objects of its molecule. Each geometry
// type is the negative of the exchange format's geometric feature number.

#include "vrAtom.h"
#include "vrSet.h"
#include "vrVarAttachAtom.h"

#include <string>

class vrGeom3d : public vrAtom {
public:
    static constexpr int kType = 240;

    enum GeometryType : int {
        kPointFromPointPointDistance = -1,
        kPointFromPointPointPercentage = -2,
        kPointFromPointNormalDistance = -3,
        kLineFromPoints = -4,
        kPlaneFromPoints = -5,
        kPlaneFromPointLine = -6,
        kCentroidFromPoints = -7,
        kNormalFromPointPlane = -8,
    };

    explicit vrGeom3d(GeometryType type);
    vrGeom3d(const vrGeom3d& other);
    vrGeom3d& operator=(const vrGeom3d& other);
    ~vrGeom3d() override;

    int ObjType() const override { return 12; }
    vrAtom* Clone() const override;
    bool IsGeom3D() const override { return true; }
    bool Validate(vrValidationPacket& packet, int index) override;
    bool MightChangeExternalAtomNumbering() const override { return true; }
    bool OnChangeExternalAtomNumbering(const std::vector<int>& oldToNew) override;
    bool OnChangeExternalAtomNumbering(const std::map<int, int>& oldToNew) override;
    bool OnChangeExternalAtomNumbering(int atom, const vrSet& replacement) override;

    // The atoms this object is defined on: the basis objects, the centroid points or the atom set.
    vrSet FindAtomsReferenced() const;
    // "line", "plane" or "point" (also for a plain atom and for null).
    static std::string GeomRefType(const vrAtom* atom);

    GeometryType GetGeometryType() const { return m_geomType; }
    int GetBasis1() const { return m_basis1; }
    int GetBasis2() const { return m_basis2; }
    void SetBasis(int basis1, int basis2)
    {
        m_basis1 = basis1;
        m_basis2 = basis2;
    }
    double GetValue() const { return m_value; }
    void SetValue(double v) { m_value = v; }
    const vrSet& GetAtoms() const { return m_atoms; }
    void SetAtoms(const vrSet& atoms) { m_atoms = atoms; }
    const vrVarAttachAtom& GetCentroidPoints() const { return m_centroidPoints; }
    vrVarAttachAtom& GetCentroidPoints() { return m_centroidPoints; }

private:
    GeometryType m_geomType;
    int m_basis1 = -1;
    int m_basis2 = -1;
    double m_value = 0.0;
    vrSet m_atoms;
    vrVarAttachAtom m_centroidPoints;
};
