// What follows moving objects: geometry objects, constraints and attached arrows found level by
// level, never the moving objects themselves.

#include "AppModelTestBed.h"

#include "ZVGeometry.h"

#include <gtest/gtest.h>

using namespace testbed;

namespace {

struct GeometryDependents : ::testing::Test {
    TestServices services;
    TestDocument document;
    Page& page = document.NewPage();
};

TEST_F(GeometryDependents, DependentsAreFoundThroughOneAnotherAndArrowsByTheirEnds)
{
    auto* atom = Make<TestObject>(page);
    auto* other = Make<TestObject>(page);
    // A distance from a centroid of the moving atom: found in the second level.
    auto* centroid = Make<TestGeometry>(page);
    auto* distance = Make<TestConstraint>(page);
    centroid->basis = {atom, other};
    distance->basis = {centroid, other};
    // Arrows: from the moving atom, pointing at the distance (third level), joined to nothing.
    auto* fromAtom = Make<TestArrow>(page);
    fromAtom->SetArrowSource(atom->GetID());
    fromAtom->SetArrowTarget(-1);
    auto* atDistance = Make<TestArrow>(page);
    atDistance->SetArrowSource(-1);
    atDistance->SetArrowTarget(distance->GetID());
    auto* loose = Make<TestArrow>(page);
    loose->SetArrowSource(-1);
    loose->SetArrowTarget(-1);
    // Unrelated to the moving atom.
    auto* elsewhere = Make<TestGeometry>(page);
    elsewhere->basis = {other};
    auto* toOther = Make<TestArrow>(page);
    toOther->SetArrowSource(other->GetID());
    toOther->SetArrowTarget(-1);

    EXPECT_EQ(GetGeometriesAndConstraintsFromObjects({atom}),
              (ZVObjectSet<ZVObject*>{centroid, distance, fromAtom, atDistance}));
    EXPECT_TRUE(GetGeometriesAndConstraintsFromObjects({}).empty());
}

TEST_F(GeometryDependents, MovingObjectsAreNeverTheirOwnDependentsAndCyclesEnd)
{
    auto* atom = Make<TestObject>(page);
    auto* centroid = Make<TestGeometry>(page);
    centroid->basis = {atom};
    // The arrow moves with the atom and points at the centroid that depends on the atom.
    auto* arrow = Make<TestArrow>(page);
    arrow->SetArrowSource(centroid->GetID());
    arrow->SetArrowTarget(atom->GetID());
    // Two constraints on each other.
    auto* first = Make<TestConstraint>(page);
    auto* second = Make<TestConstraint>(page);
    first->basis = {centroid, second};
    second->basis = {first};

    EXPECT_EQ(GetGeometriesAndConstraintsFromObjects({atom, arrow}), (ZVObjectSet<ZVObject*>{centroid, first, second}));
}

}  // namespace
