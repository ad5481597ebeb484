// R-groups from alternative groups (one member table per fragment of the group, each group at
// the position of its number) and 3D query features.

#include <map>

#include "ZVXGeometry.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNamedAlternativeGroup.h"
#include <algorithm>

#include "ffMDL.h"
#include "ffMDLWriterInternal.h"
#include "ffUtils.h"

// Turns named alternative groups into numbered R-groups, and 3D geometry and constraint objects
// into the feature records of a connection table. ReadAltGroups reads each group through this
// constructor, which makes one member table per fragment, and stores the result in rgroups at the
// index of its number. The number map and rgroups are passed down into that reading, so both may
// change while a group is read. Read3DFeatures relies on atomCount and objectAtoms, so the atoms
// must be in the table before it runs. A null group gives an R-group without members.
MDLConnTabRGroup::MDLConnTabRGroup(const ZVXObject* group, MDLIdNumbers& altGroupNumbers,
                                   std::vector<MDLConnTabRGroup>* rgroups, bool hideAtomNumbers)
{
    if (group == nullptr)
        return;
    // The same two containers go into the reading of all fragments of this group, while another
    // group starts with empty ones.
    MDLIdNumbers bondNumbers;
    MDLIdAtomSets crossingAtoms;
    for (const ZVXObject* fragment : mdlwrite::ChildrenOfType(group, ZVXFragment::kTag)) {
        MDLConnTab member(true);
        member.ReadFragment(fragment, bondNumbers, crossingAtoms, altGroupNumbers, rgroups, nullptr, hideAtomNumbers);
        members.push_back(std::move(member));
    }
}

// Numbers already in altGroupNumbers are kept, since atoms read earlier may refer to them. A group
// not yet in the map gets a new number here, so a group that no atom names is still read and
// stored.
void MDLMolFile::ReadAltGroups(const ZVXObject* page, MDLIdNumbers& altGroupNumbers, bool hideAtomNumbers)
{
    for (const ZVXObject* group : mdlwrite::ChildrenOfType(page, ZVXNamedAlternativeGroup::kTag)) {
        if (altGroupNumbers.find(group->GetID()) == altGroupNumbers.end()) {
            // The new number is one above the highest in use, not the first gap: with 1 and 3
            // taken the group becomes 4. An empty map gives 1, so numbers made here do not start
            // at 0.
            int used = 0;
            for (const auto& [id, number] : altGroupNumbers)
                used = std::max(used, number);
            altGroupNumbers[group->GetID()] = used + 1;
        }
        const int n = altGroupNumbers[group->GetID()];
        // Long element lists and anonymous groups inside the members become R-groups of this
        // file too, rather than atom lists cut short.
        MDLConnTabRGroup read(group, altGroupNumbers, &rgroups, hideAtomNumbers);
        // This test comes after the group is read, because the reading receives rgroups and may
        // lengthen it. The index is the number itself, so number 3 needs four slots. The vector is
        // never shortened, and slots without a group stay without members, which the writer passes
        // over.
        if (rgroups.size() < static_cast<std::size_t>(n) + 1)
            rgroups.resize(static_cast<std::size_t>(n) + 1);
        read.number = n;
        rgroups[static_cast<std::size_t>(n)] = std::move(read);
    }
}

// ---------------------------------------------------------------------------- 3D features

namespace {

enum class BasisKind { Point, Line, Plane, Other };

// Sorts a geometry by what it is when another feature is built on it, so that Read3DFeatures can
// count points, lines and planes. Features of the kind Other are valid in a basis but add to none
// of the counts.
BasisKind KindOf(ZVXGeometricFeature feature)
{
    switch (feature) {
    case kZVXGeometricFeature_PointFromPointPointDistance:
    case kZVXGeometricFeature_PointFromPointPointPercentage:
    case kZVXGeometricFeature_PointFromPointNormalDistance:
    case kZVXGeometricFeature_CentroidFromPoints:
        return BasisKind::Point;
    case kZVXGeometricFeature_LineFromPoints:
    case kZVXGeometricFeature_NormalFromPointPlane:
        return BasisKind::Line;
    case kZVXGeometricFeature_PlaneFromPoints:
    case kZVXGeometricFeature_PlaneFromPointLine:
        return BasisKind::Plane;
    default:
        return BasisKind::Other;
    }
}

}  // namespace

void MDLConnTab::Read3DFeatures(const ZVXObject* object)
{
    if (object == nullptr)
        return;
    std::vector<const ZVXGeometry*> geometries;
    std::vector<const ZVXConstraint*> constraints;
    for (const auto& [tag, child] : object->Children()) {
        if (const auto* geometry = dynamic_cast<const ZVXGeometry*>(child))
            geometries.push_back(geometry);
        else if (const auto* constraint = dynamic_cast<const ZVXConstraint*>(child))
            constraints.push_back(constraint);
    }
    // Features are numbered on from the atoms, geometries first and constraints after them. With 6
    // atoms, two geometries and one constraint the numbers are 7, 8 and 9. All numbers are given
    // before a basis is resolved, so a feature may refer to one that comes later among the
    // children.
    std::map<long, int> objectNumbers;
    std::map<long, const ZVXGeometry*> geometryOf;
    int next = atomCount;
    for (const ZVXGeometry* geometry : geometries) {
        objectNumbers[geometry->GetID()] = ++next;
        geometryOf[geometry->GetID()] = geometry;
    }
    for (const ZVXConstraint* constraint : constraints)
        objectNumbers[constraint->GetID()] = ++next;

    int points = 0, lines = 0, planes = 0;
    // Translates object ids to table numbers, one entry per id in the same order. As a side effect
    // it sets points, lines and planes for this basis alone; the constraint switch below reads
    // them, so resolve must run just before it. An atom counts as a point. An unknown id, or an
    // atom with number 0, throws and ends the reading.
    const auto resolve = [&](const std::vector<std::int32_t>& ids) {
        std::vector<int> basis;
        points = lines = planes = 0;
        for (std::int32_t id : ids) {
            int number = 0;
            if (const auto atom = objectAtoms.find(id); atom != objectAtoms.end()) {
                number = atom->second;
                ++points;
            } else if (const auto found = objectNumbers.find(id); found != objectNumbers.end()) {
                number = found->second;
                if (const auto geometry = geometryOf.find(id); geometry != geometryOf.end()) {
                    switch (KindOf(geometry->second->GeometricFeature)) {
                    case BasisKind::Point:
                        ++points;
                        break;
                    case BasisKind::Line:
                        ++lines;
                        break;
                    case BasisKind::Plane:
                        ++planes;
                        break;
                    default:
                        break;
                    }
                }
            } else {
                throw ffTextError("3D feature out of range.", -1, "");
            }
            if (number == 0)
                throw ffTextError("Incomplete description of basis objects for 3D feature.", -1, "");
            basis.push_back(number);
        }
        return basis;
    };
    // Gives Undefined for fewer than two ids, so the swaps below run only on a basis that has a
    // second entry.
    const auto firstFeature = [&](const std::vector<std::int32_t>& ids) -> ZVXGeometricFeature {
        if (ids.size() < 2)
            return kZVXGeometricFeature_Undefined;
        const auto found = geometryOf.find(ids.front());
        return found != geometryOf.end() ? found->second->GeometricFeature : kZVXGeometricFeature_Undefined;
    };

    int colour = 1;
    for (const ZVXGeometry* geometry : geometries) {
        MDLConnTab3DFeature feature;
        // The feature types are the negated values of the geometry enumeration, so those values
        // are part of what is written and cannot be renumbered freely.
        feature.type = -static_cast<int>(geometry->GeometricFeature);
        feature.color = ++colour;
        feature.value1 = geometry->RelationValue;
        feature.basis = resolve(geometry->BasisObjects);
        const ZVXGeometricFeature first = firstFeature(geometry->BasisObjects);
        const ZVXGeometricFeature own = geometry->GeometricFeature;
        // The order of the two entries carries meaning, as the written line does not say which is
        // which. When the first is the plane, line or normal tested here, it changes places with
        // the second: a normal given as plane 8 and atom 3 is stored as 3, 8.
        if ((own == kZVXGeometricFeature_NormalFromPointPlane && first == kZVXGeometricFeature_PlaneFromPoints) ||
            (own == kZVXGeometricFeature_PlaneFromPointLine &&
             (first == kZVXGeometricFeature_LineFromPoints || first == kZVXGeometricFeature_NormalFromPointPlane)) ||
            (own == kZVXGeometricFeature_PointFromPointNormalDistance &&
             first == kZVXGeometricFeature_NormalFromPointPlane))
            std::swap(feature.basis[0], feature.basis[1]);
        features3D.push_back(std::move(feature));
    }
    for (const ZVXConstraint* constraint : constraints) {
        MDLConnTab3DFeature feature;
        feature.color = ++colour;
        feature.value1 = constraint->ConstraintMin;
        feature.value2 = constraint->ConstraintMax;
        feature.basis = resolve(constraint->BasisObjects);
        // The type of an angle or distance follows from the counts resolve has just left. An angle
        // on two lines is -13 and on four points -15, and a mix that fits none becomes -12, for
        // which the writer demands three entries. A distance from a point to a line is -10, to a
        // plane -11, otherwise -9.
        switch (constraint->ConstraintType) {
        case kZVXConstraintType_ExclusionSphere:
            feature.type = -16;
            // An exclusion sphere has a single size, taken from the maximum; the minimum set above
            // is overwritten.
            feature.value1 = constraint->ConstraintMax;
            feature.value2 = 0;
            feature.unconnectedOk = constraint->IgnoreUnconnectedAtoms;
            break;
        case kZVXConstraintType_Angle:
            feature.type = points == 3 ? -12 : lines == 2 ? -13 : planes == 2 ? -14 : points == 4 ? -15 : -12;
            break;
        case kZVXConstraintType_Distance:
            feature.type = points == 1 && lines == 1 ? -10 : points == 1 && planes == 1 ? -11 : -9;
            break;
        default:
            continue;
        }
        const ZVXGeometricFeature first = firstFeature(constraint->BasisObjects);
        if ((feature.type == -11 && first == kZVXGeometricFeature_PlaneFromPoints) ||
            (feature.type == -10 &&
             (first == kZVXGeometricFeature_LineFromPoints || first == kZVXGeometricFeature_NormalFromPointPlane)))
            std::swap(feature.basis[0], feature.basis[1]);
        features3D.push_back(std::move(feature));
    }
}
