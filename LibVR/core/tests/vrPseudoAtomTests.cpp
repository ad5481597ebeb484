/*
 * Exercises the special objects a molecule can hold: delocalized systems, variable attachments,
 * geometric objects and constraints. Most tests build one object alone, give it a renumbering and
 * read back what it then refers to; the last puts these classes into one molecule and copies it. A
 * renumbering comes as a vector indexed by old number, as a map of selected numbers, or as the
 * replacement of one atom by a set. The returned flag reports a change, though a fitted object
 * also reports one under an identity map.
 */
#include "vrTestSupport.h"

#include "vrMolBuilder.h"

#include "vrConstraint.h"
#include "vrDelocAtom.h"
#include "vrGeom3d.h"
#include "vrMolecule.h"
#include "vrQueryAtom.h"
#include "vrSuperatom.h"
#include "vrVarAttachAtom.h"

#include <map>
#include <memory>
#include <vector>

TEST(vrDelocAtom, AddDelocalizedSystemChecksTheBondList)
{
    auto mol = MakeMol(6, RingBonds(6));
    vrErr* errors = nullptr;
    // An empty bond list is refused with -1, and the error object is handed to the caller, who
    // deletes it.
    EXPECT_EQ(-1, mol->AddDelocalizedSystem(vrSet(), -1, &errors));
    ASSERT_NE(nullptr, errors);
    EXPECT_EQ("Bond list is out of range", errors->GetText());
    delete errors;
    // Cleared so that the next check can tell whether the second call set an error of its own.
    errors = nullptr;
    // The ring has bonds 0-5, so member 6 is out of range, and one such member is enough to refuse
    // the whole list.
    EXPECT_EQ(-1, mol->AddDelocalizedSystem(MakeSet(32, {0, 6}), 0, &errors));
    ASSERT_NE(nullptr, errors);
    delete errors;
    // Neither refused call has left a pseudo atom behind.
    EXPECT_EQ(6, mol->GetNA());

    // The list is passed 256 wide but is stored at the molecule's bond count, as the size of 6
    // below shows. The second argument comes back as the charge.
    const int index = mol->AddDelocalizedSystem(MakeSet(256, {0, 1, 2, 3, 4, 5}), -1, kvrErrThrow);
    EXPECT_EQ(6, index);
    ASSERT_EQ(7, mol->GetNA());
    const vrAtom* atom = mol->GetAtom(index);
    ASSERT_TRUE(atom->IsDelocNode());
    EXPECT_TRUE(atom->IsDummy());
    EXPECT_EQ(4, atom->ObjType());
    EXPECT_EQ(230, atom->GetElement());
    EXPECT_EQ(-1, atom->GetCharge());
    const auto* deloc = static_cast<const vrDelocAtom*>(atom);
    EXPECT_EQ(6, deloc->GetBonds().Size());
    EXPECT_EQ(6, deloc->GetBonds().Count());
}

TEST(vrDelocAtom, DumpWritesTheExternalSumOnlyWhenSet)
{
    vrDelocAtom d(MakeSet(8, {0, 1, 2}), -1, 0.0, 0.0);
    {
        // The inner scope ends this capture before the second one begins.
        CaptureVrOut out;
        d.Dump();
        EXPECT_EQ("Deloc bds = 0-2; Chg = -1; Intern #sb= 0, #db= 0\n", out.Text());
    }
    d.SetExternalBondOrderSum(3);
    d.SetInternalSingleBonds(1);
    d.SetInternalDoubleBonds(2);
    // Dumping the clone rather than the original also checks that Clone() carries the three counts
    // over.
    std::unique_ptr<vrAtom> clone(d.Clone());
    CaptureVrOut out;
    static_cast<vrDelocAtom*>(clone.get())->Dump();
    EXPECT_EQ("Deloc bds = 0-2; Chg = -1; Intern #sb= 1, #db= 2; Extern sbo= 3\n", out.Text());
}

TEST(vrDelocAtom, BondRenumberingDropsRemovedBondsAndGrows)
{
    vrDelocAtom d(MakeSet(4, {0, 1, 3}), 0, 0.0, 0.0);
    // An empty map changes nothing; it is not read as the removal of the bonds.
    EXPECT_FALSE(d.OnChangeExternalBondNumbering({}));
    // Bond 1 goes, bond 3 lies beyond the map.
    EXPECT_TRUE(d.OnChangeExternalBondNumbering({0, -1, 1}));
    // Bond 0 stays, 1 maps to -1 and 3 has no entry, so both of those drop out. The new width of 2
    // is the highest new number, 1, plus one.
    EXPECT_EQ(MakeSet(2, {0}), d.GetBonds());
    EXPECT_EQ(2, d.GetBonds().Size());
    // Bond 0 becomes 9, so the set has to grow from 2 to 10 places to hold it.
    EXPECT_TRUE(d.OnChangeExternalBondNumbering({9, 0}));
    EXPECT_EQ(10, d.GetBonds().Size());
    EXPECT_TRUE(d.GetBonds().IsMem(9));
    EXPECT_FALSE(d.OnChangeExternalBondNumbering(std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(vrVarAttachAtom, FollowsRenumbering)
{
    vrVarAttachAtom v;
    EXPECT_EQ(233, v.GetElement());
    EXPECT_EQ(11, v.ObjType());
    EXPECT_TRUE(v.IsVarAttach());
    EXPECT_TRUE(v.IsDummy());
    const vrSet start = MakeSet(8, {2, 5});

    v.SetAtoms(start);
    // Atom 2 maps to -1 and leaves, while atom 5 becomes the new 2. The remaining 2 is therefore
    // the former 5.
    EXPECT_TRUE(v.OnChangeExternalAtomNumbering(std::vector<int>{0, 1, -1, 3, 4, 2}));
    EXPECT_EQ(MakeSet(8, {2}), v.GetAtoms());

    v.SetAtoms(start);
    // In the map form an atom without an entry keeps its number: 2 becomes 7 and 5 stays. In the
    // vector form an index past the end counts as removed.
    EXPECT_TRUE(v.OnChangeExternalAtomNumbering(std::map<int, int>{{2, 7}}));
    EXPECT_EQ(MakeSet(8, {5, 7}), v.GetAtoms());
    // Atom 5 is a member at this point, yet a map entry leading to -1 reports no change, unlike -1
    // in a vector.
    EXPECT_FALSE(v.OnChangeExternalAtomNumbering(std::map<int, int>{{5, -1}}));

    v.SetAtoms(start);
    // Replacement puts both new atoms in the place of 5, and the set, eight wide until now, must
    // widen to take 8 and 9.
    EXPECT_TRUE(v.OnChangeExternalAtomNumbering(5, MakeSet(16, {8, 9})));
    EXPECT_EQ(MakeSet(16, {2, 8, 9}), v.GetAtoms());
    // Atom 4 is not among the alternatives, so there is nothing to replace.
    EXPECT_FALSE(v.OnChangeExternalAtomNumbering(4, MakeSet(16, {1})));

    std::unique_ptr<vrAtom> clone(v.Clone());
    EXPECT_EQ(v.GetAtoms(), static_cast<vrVarAttachAtom*>(clone.get())->GetAtoms());
}

TEST(vrGeom3d, RenumberingOfBasisObjectsAndAtomSets)
{
    const std::vector<int> identity{0, 1, 2, 3, 4, 5};
    vrGeom3d line(vrGeom3d::kLineFromPoints);
    EXPECT_EQ(240, line.GetElement());
    EXPECT_EQ(12, line.ObjType());
    // With neither atoms nor basis objects set, the identity map reports no change.
    EXPECT_FALSE(line.OnChangeExternalAtomNumbering(identity));
    line.SetAtoms(MakeSet(8, {1, 2, 3}));
    // A fitted object is recomputed whatever the map.
    EXPECT_TRUE(line.OnChangeExternalAtomNumbering(identity));
    EXPECT_EQ(MakeSet(8, {1, 2, 3}), line.GetAtoms());
    EXPECT_EQ(MakeSet(8, {1, 2, 3}), line.FindAtomsReferenced());

    vrGeom3d point(vrGeom3d::kPointFromPointPointPercentage);
    // A vrGeom3d takes both basis objects in one call, whereas vrConstraint::SetBasis takes a slot
    // and an atom.
    point.SetBasis(1, 4);
    EXPECT_FALSE(point.OnChangeExternalAtomNumbering(identity));
    // The vector has four entries: basis object 1 becomes 3, and 4 lies past the end and becomes
    // -1.
    EXPECT_TRUE(point.OnChangeExternalAtomNumbering(std::vector<int>{0, 3, 2, 1}));
    EXPECT_EQ(3, point.GetBasis1());
    EXPECT_EQ(-1, point.GetBasis2());
    // A basis object of -1 is left out of the referenced atoms.
    EXPECT_EQ(MakeSet(8, {3}), point.FindAtomsReferenced());
    EXPECT_TRUE(point.OnChangeExternalAtomNumbering(std::map<int, int>{{3, 6}}));
    EXPECT_EQ(6, point.GetBasis1());
    // Replacement leaves basis objects alone.
    EXPECT_FALSE(point.OnChangeExternalAtomNumbering(6, MakeSet(8, {2})));

    vrGeom3d centroid(vrGeom3d::kCentroidFromPoints);
    // A centroid keeps its atoms in the point list it contains, not in basis objects, and
    // renumbering has to reach through to that list.
    centroid.GetCentroidPoints().SetAtoms(MakeSet(8, {0, 4}));
    // Atom 0 becomes 2 and atom 4 is removed.
    EXPECT_TRUE(centroid.OnChangeExternalAtomNumbering(std::vector<int>{2, 1, 0, 3, -1}));
    EXPECT_EQ(MakeSet(8, {2}), centroid.FindAtomsReferenced());
    // Centroid points do take part in replacement, in contrast to the basis objects above.
    EXPECT_TRUE(centroid.OnChangeExternalAtomNumbering(2, MakeSet(8, {5, 6})));
    std::unique_ptr<vrAtom> clone(centroid.Clone());
    EXPECT_EQ(MakeSet(8, {5, 6}), static_cast<vrGeom3d*>(clone.get())->FindAtomsReferenced());
}

TEST(vrGeom3d, GeomRefType)
{
    vrAtom plain(6, 0, 0, 0);
    // An ordinary atom and a null pointer both count as a point.
    EXPECT_EQ("point", vrGeom3d::GeomRefType(&plain));
    EXPECT_EQ("point", vrGeom3d::GeomRefType(nullptr));
    // Lines and planes have words of their own; the centroid and the normal are reported as
    // points.
    const std::pair<vrGeom3d::GeometryType, const char*> cases[] = {
        {vrGeom3d::kPointFromPointPointDistance, "point"},
        {vrGeom3d::kLineFromPoints, "line"},
        {vrGeom3d::kPlaneFromPoints, "plane"},
        {vrGeom3d::kPlaneFromPointLine, "plane"},
        {vrGeom3d::kCentroidFromPoints, "point"},
        {vrGeom3d::kNormalFromPointPlane, "point"},
    };
    for (auto [type, text] : cases) {
        vrGeom3d g(type);
        EXPECT_EQ(text, vrGeom3d::GeomRefType(&g)) << type;
    }
}

TEST(vrConstraint, BasisObjectsAndReferencedAtoms)
{
    EXPECT_EQ(0, vrConstraint::NumAtomsDefined(-8));
    EXPECT_EQ(0, vrConstraint::NumAtomsDefined(-19));
    EXPECT_EQ(2, vrConstraint::NumAtomsDefined(-9));
    EXPECT_EQ(3, vrConstraint::NumAtomsDefined(-12));
    EXPECT_EQ(4, vrConstraint::NumAtomsDefined(-15));
    EXPECT_EQ(1, vrConstraint::NumAtomsDefined(-16));
    EXPECT_EQ(0, vrConstraint::NumAtomsDefined(-17));

    vrConstraint angle(vrConstraint::kAnglePointPointPoint);
    EXPECT_EQ(10, angle.ObjType());
    EXPECT_TRUE(angle.GetIgnoreUnconnectedAtoms());
    // All four slots are filled with 10-13, but an angle between three points reads the first
    // three. So 13 is missing below, while atom 1 comes in from the atom set.
    for (int i = 0; i < 4; ++i)
        angle.SetBasis(i, 10 + i);
    angle.SetAtoms(MakeSet(8, {1}));
    EXPECT_EQ(MakeSet(16, {1, 10, 11, 12}), angle.FindAtomsReferenced());
    vrConstraint set(vrConstraint::kAtomSet1);
    // An atom-set constraint ignores its basis slots, so 5 is not reported.
    set.SetBasis(0, 5);
    set.SetAtoms(MakeSet(8, {1}));
    EXPECT_EQ(MakeSet(8, {1}), set.FindAtomsReferenced());
    vrConstraint sphere(vrConstraint::kExclusionSphere);
    sphere.SetBasis(0, 3);
    // The sphere refers to its first slot alone; 4 in the second does not count.
    sphere.SetBasis(1, 4);
    EXPECT_EQ(MakeSet(8, {3}), sphere.FindAtomsReferenced());
}

TEST(vrConstraint, FollowsRenumbering)
{
    vrConstraint dihedral(vrConstraint::kDihedral);
    // Atom 4 fills two slots, so the replacement by 7 has to update both of them.
    const int basis[] = {1, 2, 4, 4};
    for (int i = 0; i < 4; ++i)
        dihedral.SetBasis(i, basis[i]);
    EXPECT_TRUE(dihedral.OnChangeExternalAtomNumbering(4, MakeSet(8, {7})));
    EXPECT_EQ(1, dihedral.GetBasis(0));
    EXPECT_EQ(2, dihedral.GetBasis(1));
    EXPECT_EQ(7, dihedral.GetBasis(2));
    EXPECT_EQ(7, dihedral.GetBasis(3));
    EXPECT_FALSE(dihedral.OnChangeExternalAtomNumbering(5, MakeSet(8, {6})));

    const std::vector<int> identity{0, 1, 2, 3, 4, 5, 6, 7};
    EXPECT_FALSE(dihedral.MightChangeExternalAtomNumbering(identity));
    EXPECT_FALSE(dihedral.OnChangeExternalAtomNumbering(identity));
    // Atom 2 goes: its basis object becomes -1.
    EXPECT_TRUE(dihedral.OnChangeExternalAtomNumbering(std::vector<int>{0, 1, -1, 2, 3, 4, 5, 6}));
    // Slots 2 and 3 held 7 before this map, whose entry 7 is 6; atom 1 keeps its number.
    EXPECT_EQ(1, dihedral.GetBasis(0));
    EXPECT_EQ(-1, dihedral.GetBasis(1));
    EXPECT_EQ(6, dihedral.GetBasis(2));

    vrConstraint set(vrConstraint::kAtomSet2);
    set.SetAtoms(MakeSet(8, {1, 3}));
    EXPECT_FALSE(set.MightChangeExternalAtomNumbering(identity));
    // Atom 3 maps to -1 and leaves the set; unlike a basis slot, a set keeps no -1 in its place.
    EXPECT_TRUE(set.OnChangeExternalAtomNumbering(std::vector<int>{0, 1, 2, -1}));
    EXPECT_EQ(MakeSet(8, {1}), set.GetAtoms());
    // Atom 1 becomes 5, and the entry for 9 has no effect because 9 is not a member.
    EXPECT_TRUE(set.OnChangeExternalAtomNumbering(std::map<int, int>{{1, 5}, {9, 9}}));
    EXPECT_EQ(MakeSet(8, {5}), set.GetAtoms());
    EXPECT_TRUE(set.OnChangeExternalAtomNumbering(5, MakeSet(8, {2, 3})));
    EXPECT_EQ(MakeSet(8, {2, 3}), set.GetAtoms());
}

TEST(vrMolecule, CopiesKeepEverySpecialClassAndTheConstraints)
{
    auto mol = MakeMol(3, {{0, 1}, {1, 2}});
    vrQueryAtom* q = mol->ConvertToQueryAtom(0);
    q->SetHCount(1, 2);
    mol->ConvertToQueryBond(1)->SetTopology(vrQueryBond::kTopologyRing);
    // The special atoms follow carbons 0-2 in order of insertion: the system at 3, the attachment
    // at 4, the geometric object at 5 and the superatom at 6.
    mol->AddDelocalizedSystem(MakeSet(2, {0, 1}), 1, kvrErrThrow);
    auto* var = new vrVarAttachAtom;
    var->SetAtoms(MakeSet(8, {0, 2}));
    mol->AddAtom(var);
    auto* geom = new vrGeom3d(vrGeom3d::kNormalFromPointPlane);
    geom->SetBasis(1, 0);
    mol->AddAtom(geom);
    vrMolecule inner;
    inner.AddAtom(vrMolecule::MakeAtom(6, 0, 0, 0));
    auto* super = new vrSuperatom(inner, 6);
    super->AddLink({0, 0, 0});
    mol->AddAtom(super);
    mol->AddProperty(new vrMoleculeProperty(vrMoleculeProperty::kSRU));
    vrConstraint c(vrConstraint::kDistancePointPoint);
    c.SetBasis(0, 0);
    c.SetBasis(1, 2);
    c.SetRange(1.0, 2.0);
    mol->AddConstraint(c);
    mol->Modified();

    vrMolecule copy(*mol);
    ASSERT_EQ(7, copy.GetNA());
    // Object types by atom index: the query atom, two plain atoms, then the four special ones in
    // the order they were added. The casts further down rely on these types, since static_cast
    // does not check them.
    const int expectedTypes[] = {2, 1, 1, 4, 11, 12, 3};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(expectedTypes[i], copy.GetAtom(i)->ObjType()) << i;
        // The copy must own separate atoms, not share pointers with its source.
        EXPECT_NE(mol->GetAtom(i), copy.GetAtom(i));
    }
    EXPECT_EQ(1, static_cast<const vrQueryAtom*>(copy.GetAtom(0))->GetHCountMin());
    EXPECT_EQ(vrQueryBond::kTopologyRing, static_cast<const vrQueryBond*>(copy.GetBond(1))->GetTopology());
    EXPECT_EQ(MakeSet(2, {0, 1}), static_cast<const vrDelocAtom*>(copy.GetAtom(3))->GetBonds());
    EXPECT_EQ(1, copy.GetAtom(3)->GetCharge());
    EXPECT_EQ(MakeSet(8, {0, 2}), static_cast<const vrVarAttachAtom*>(copy.GetAtom(4))->GetAtoms());
    EXPECT_EQ(1, static_cast<const vrGeom3d*>(copy.GetAtom(5))->GetBasis1());
    const auto* superCopy = static_cast<const vrSuperatom*>(copy.GetAtom(6));
    EXPECT_EQ(1, superCopy->GetInnerMolecule().GetNA());
    // The copying goes down into the superatom, whose inner molecule has atoms of its own too.
    EXPECT_NE(super->GetInnerMolecule().GetAtom(0), superCopy->GetInnerMolecule().GetAtom(0));
    EXPECT_EQ(1u, superCopy->GetLinks().size());
    ASSERT_EQ(1u, copy.GetProperties().size());
    EXPECT_EQ(vrMoleculeProperty::kSRU, copy.GetProperties()[0]->GetType());
    ASSERT_EQ(1u, copy.GetConstraints().size());
    EXPECT_EQ(2, copy.GetConstraints()[0].GetBasis(1));
    EXPECT_EQ(2.0, copy.GetConstraints()[0].GetMax());

    // Emptying a molecule drops its constraints along with its atoms.
    copy.Empty();
    EXPECT_TRUE(copy.GetConstraints().empty());
}
