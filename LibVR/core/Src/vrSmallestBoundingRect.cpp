/*
 * Computes the extents a structure occupies, taking in superatom contents, geometry objects,
 * exclusion spheres and, on request, the brackets around properties. The component loop measures
 * each molecule with MoleculeBox and then lets Brackets widen the result; the 2D overload goes
 * through the 3D one. A flag named any travels with a box and tells whether it holds a
 * contribution yet, so that Cover replaces an unset box and does not merge with it.
 */
#include "vrSmallestBoundingRect.h"

#include "qkRealNum.h"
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
    // Has to be read before the next line, which points atoms at a full set when it was null; the
    // constraint test further down still needs to know.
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
        // Recurses over the whole inner molecule; the result is merged only if something was
        // covered, since inner is otherwise unset.
        if (atom->IsSuperatom()) {
            vrExtents3D inner;
            if (MoleculeBox(static_cast<const vrSuperatom&>(*atom).GetInnerMolecule(), inner, nullptr))
                part.Include(inner);
        }
        cover(part);
    }

    const std::vector<vrConstraint>& constraints = mol.GetConstraints();
    // Spheres belong to the whole molecule: with 10 atoms they count for a null set or a set of
    // 10, but not for a set of 9.
    if (!constraints.empty() && (allAtoms || atoms->Count() == mol.GetNA())) {
        for (const vrConstraint& c : constraints) {
            if (c.GetType() != vrConstraint::kExclusionSphere)
                continue;
            // The sphere is boxed by its cube: centre (1, 2, 0) with limits 0 and 3 gives r = 3
            // and corners (-2, -1, -3) and (4, 5, 3).
            const double r = std::max(c.GetMin(), c.GetMax());
            const vrPoint3D centre = source().GetPoint(c.GetBasis(0));
            vrExtents3D cube(centre - vrPoint3D(r, r, r));
            cube.Include(centre + vrPoint3D(r, r, r));
            cover(cube);
        }
    }
    return any;
}

// A quarter of the median 2D bond length, so a median of 2.0 gives 0.5. The fixed size for a
// median near zero keeps the result away from 0.0, which Brackets reads as not yet computed.
double BracketSize(const vrMolecule& mol)
{
    const double median = mol.MedianBondLength(nullptr, k2Dimensions);
    return median < 2 * qkRealNum::SMALL_VALUE ? 0.38075 : median * 0.25;
}

void Cover(vrExtents3D& box, bool& any, const vrExtents3D& part)
{
    if (any)
        box.Include(part);
    else
        box = part;
    any = true;
}

// The bracket size is worked out on the first property that needs it and shared from then on.
void Brackets(const vrMolecule& mol, const vrMoleculePropertyList& properties, const vrSet* atoms, vrExtents3D& box,
              bool& any, double& size)
{
    for (const auto& property : properties) {
        // With a set given, a property counts only if its atoms contain the whole set; with null,
        // as in the nested call, that filter is off.
        if (!property || (atoms && !property->GetAtoms().Contains(*atoms)))
            continue;
        if (size == 0.0)
            size = BracketSize(mol);
        if (!property->GetNested().empty()) {
            vrExtents3D nested;
            bool nestedAny = false;
            Brackets(mol, property->GetNested(), nullptr, nested, nestedAny, size);
            if (nestedAny) {
                ExtendBoundsForOneBracket(mol, nested, size);
                Cover(box, any, nested);
            }
        }
        // The box already spans exactly these atoms, so it grows in place; otherwise the
        // property's atoms are measured separately and merged.
        if (atoms && *atoms == property->GetAtoms()) {
            ExtendBoundsForOneBracket(mol, box, size);
        } else {
            vrExtents3D own;
            if (MoleculeBox(mol, own, &property->GetAtoms())) {
                ExtendBoundsForOneBracket(mol, own, size);
                Cover(box, any, own);
            }
        }
    }
}

}  // namespace

void ExtendBoundsForBrackets(const vrMolecule& mol, const vrMoleculePropertyList& properties, const vrSet* atoms,
                             vrExtents3D& box)
{
    bool any = true;
    double size = 0.0;
    Brackets(mol, properties, atoms, box, any, size);
}

void ExtendBoundsForOneBracket(const vrMolecule& mol, vrExtents3D& box, double size, vrRect2D* rect)
{
    const double x = size == 0.0 ? BracketSize(mol) : size;
    // Taken before box grows, as it is measured from the unextended bounds. With x = 0.5 and left
    // 0, right 10, top 0, bottom 4, rect runs from (-2, -0.5) to (12, 4.5), while box ends at left
    // -2, right 14, top -1, bottom 4.5.
    if (rect) {
        const bool flipped = box.top > box.bottom;
        *rect = vrRect2D(flipped ? box.top + x : box.top - x, box.left - 4 * x,
                         flipped ? box.bottom - x : box.bottom + x, box.right + 4 * x);
    }
    box.left -= 4 * x;
    box.right += 8 * x;
    // The y axis may run either way: the side with the smaller value gets 2x and the other x. In a
    // flat box top moves by x and bottom by 2x.
    if (box.bottom > box.top) {
        box.top -= 2 * x;
        box.bottom += x;
    } else if (box.top > box.bottom) {
        box.bottom -= 2 * x;
        box.top += x;
    } else {
        box.top -= x;
        box.bottom += 2 * x;
    }
}

void vrSmallestBoundingRect(const vrMoleculeOrReaction& structure, vrExtents3D& box, const vrSet* atoms, bool brackets)
{
    bool first = true;
    for (const vrMolecule* mol = structure.GetNextComponent(nullptr); mol; mol = structure.GetNextComponent(mol)) {
        vrExtents3D part;
        bool any = MoleculeBox(*mol, part, atoms);
        if (brackets && !mol->GetProperties().empty()) {
            // A local copy of the pointer takes the default, so atoms stays null and the next
            // component gets a full set of its own.
            const vrSet* covered = atoms;
            vrDefaultToAllAtoms all(*mol, covered);
            double size = 0.0;
            Brackets(*mol, mol->GetProperties(), covered, part, any, size);
        }
        // The first component overwrites whatever the caller's box held; with no components the
        // box is left as it came.
        if (first)
            box = part;
        else
            box.Include(part);
        first = false;
    }
}

void vrSmallestBoundingRect(const vrMoleculeOrReaction& structure, vrRect2D& rect, const vrSet* atoms, bool brackets)
{
    vrExtents3D box(rect);
    vrSmallestBoundingRect(structure, box, atoms, brackets);
    rect = box.Rect();
}
