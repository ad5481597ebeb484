/*
 * Computes the box around a structure, or around chosen atoms of it, in three dimensions or as a
 * flat rectangle. MoleculeBox handles one molecule: it covers atoms, geometric objects, the
 * contents of superatoms and exclusion spheres, calling itself for inner molecules. The public
 * functions join the boxes of the components, and the rectangle form goes through the
 * three-dimensional one.
 */
#include "vrSmallestBoundingRect.h"

#include "vrCoordinateSource.h"
#include "vrDefaultToAllAtoms.h"
#include "vrGeom3d.h"
#include "vrMolecule.h"
#include "vrSuperatom.h"

#include <algorithm>
#include <memory>

namespace {

// Returns whether anything was covered; the box is set by the first contribution and widened
// by the later ones.
bool MoleculeBox(const vrMolecule& mol, vrExtents3D& box, const vrSet* atoms)
{
    // Must be read before the next line, after which atoms is no longer null and the two cases
    // look alike.
    const bool allAtoms = atoms == nullptr;
    vrDefaultToAllAtoms all(mol, atoms);
    bool any = false;
    const auto cover = [&](const vrExtents3D& part) {
        if (any)
            box.Include(part);
        else
            box = part;
        any = true;
    };
    std::unique_ptr<vrCoordinateSource_Geom_Mol> geometry;
    // The coordinate source is built on first use and then shared, so a molecule without geometric
    // objects or exclusion spheres never needs one.
    const auto source = [&]() -> vrCoordinateSource_Geom& {
        if (!geometry)
            geometry = std::make_unique<vrCoordinateSource_Geom_Mol>(mol);
        return *geometry;
    };

    for (int i = atoms->NextMem(-1); i >= 0 && i < mol.GetNA(); i = atoms->NextMem(i)) {
        const vrAtom* atom = mol.GetAtom(i);
        if (!atom || atom->IsDelocNode())
            continue;
        if (atom->ObjType() == 12) {
            const auto& geom = static_cast<const vrGeom3d&>(*atom);
            switch (geom.GetGeometryType()) {
            case vrGeom3d::kLineFromPoints: {
                const vrSegment line = source().GetLine(i);
                vrExtents3D part(line.start);
                part.Include(line.end);
                cover(part);
                break;
            }
            case vrGeom3d::kPlaneFromPoints:
            case vrGeom3d::kPlaneFromPointLine: {
                std::vector<vrPoint3D> corners;
                source().GetPlane(i, &corners);
                // A plane is covered by its own position and at most four of its corners.
                vrExtents3D part(atom->GetPos());
                for (size_t k = 0; k < corners.size() && k < 4; ++k)
                    part.Include(corners[k]);
                cover(part);
                break;
            }
            case vrGeom3d::kPointFromPointPointDistance:
            case vrGeom3d::kPointFromPointPointPercentage:
            case vrGeom3d::kPointFromPointNormalDistance:
                cover(vrExtents3D(source().GetPoint(i)));
                break;
            default:
                cover(vrExtents3D(atom->GetPos()));
                break;
            }
            continue;
        }
        vrExtents3D part(atom->GetPos());
        if (atom->IsSuperatom()) {
            vrExtents3D inner;
            // The inner molecule is always measured whole. Its box is added only if something was
            // covered, since inner is otherwise not set.
            if (MoleculeBox(static_cast<const vrSuperatom&>(*atom).GetInnerMolecule(), inner, nullptr))
                part.Include(inner);
        }
        cover(part);
    }

    const std::vector<vrConstraint>& constraints = mol.GetConstraints();
    // Exclusion spheres belong to no single atom, so they count only when the whole molecule is
    // measured, by a null set or by one with as many members as there are atoms.
    if (!constraints.empty() && (allAtoms || atoms->Count() == mol.GetNA())) {
        for (const vrConstraint& c : constraints) {
            if (c.GetType() != vrConstraint::kExclusionSphere)
                continue;
            // The larger of the two limits is the radius. A radius of 2 around the origin gives a
            // cube from -2 to 2 on each axis.
            const double r = std::max(c.GetMin(), c.GetMax());
            const vrPoint3D centre = source().GetPoint(c.GetBasis(0));
            vrExtents3D cube(centre - vrPoint3D(r, r, r));
            cube.Include(centre + vrPoint3D(r, r, r));
            cover(cube);
        }
    }
    return any;
}

} // namespace

void vrSmallestBoundingRect(const vrMoleculeOrReaction& structure, vrExtents3D& box, const vrSet* atoms)
{
    bool first = true;
    // The same atom set is applied to each component by that component's own numbering. A
    // structure without components leaves box unchanged.
    for (const vrMolecule* mol = structure.GetNextComponent(nullptr); mol; mol = structure.GetNextComponent(mol)) {
        vrExtents3D part;
        MoleculeBox(*mol, part, atoms);
        if (first)
            box = part;
        else
            box.Include(part);
        first = false;
    }
}

void vrSmallestBoundingRect(const vrMoleculeOrReaction& structure, vrRect2D& rect, const vrSet* atoms)
{
    // Starting from the caller's rectangle gives the box a value even when the structure has no
    // components.
    vrExtents3D box(rect);
    vrSmallestBoundingRect(structure, box, atoms);
    rect = box.Rect();
}
