// The exchange writer's reactions, 3D geometry objects, constraints and bracket properties.
#include "VrToZvxTestKit.h"

#include "ZVXBracketedGroup.h"
#include "ZVXGeometry.h"
#include "ZVXGraphic.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXObjectTag.h"
#include "ZVXReactionStep.h"
#include "vrConstraint.h"
#include "vrGeom3d.h"
#include "vrMoleculeProperty.h"
#include "vrReaction.h"

#include <cmath>
#include <variant>

using namespace zvxout;

namespace {

// A reaction of chains of carbons: the sizes of the components, one step per entry of steps
// (components by index: reactants, above the arrow, products) and the mapped pairs (component,
// atom, component, atom).
struct StepSpec {
    // Each entry is an index into the components passed to Reaction, used without a range check,
    // so it must be below their count.
    std::vector<int> reactants;
    // May stay empty: Reaction then makes no unit for the arrow, whereas reactants and products
    // get a unit even from an empty list.
    std::vector<int> above;
    std::vector<int> products;
    bool reversible = false;
    bool noGo = false;
};

// Builds the reaction from copies, so the caller keeps its molecules and can pass the same list
// again, as the arrow test does on each pass of its loop.
std::unique_ptr<vrReaction> Reaction(const std::vector<std::unique_ptr<vrMolecule>>& components,
                                     const std::vector<StepSpec>& steps,
                                     const std::vector<std::array<int, 4>>& pairs = {})
{
    auto rxn = std::make_unique<vrReaction>();
    // Runs parallel to components, so the indices in steps and pairs find the reaction's own copy
    // of a molecule.
    std::vector<vrMolecule*> mols;
    for (const auto& c : components) {
        auto* copy = new vrMolecule(*c);
        rxn->AddComponentRaw(copy);
        mols.push_back(copy);
    }
    // Makes a fresh unit on each call and fills it with the copies, in the order the indices are
    // listed.
    const auto unit = [&](const std::vector<int>& which) {
        vrReactionUnit* u = rxn->AddUnitRaw();
        for (int c : which)
            u->AddMolecule(mols[static_cast<size_t>(c)]);
        return u;
    };
    for (const StepSpec& s : steps) {
        vrReactionStep* step = rxn->AddStepRaw();
        step->SetReactants(unit(s.reactants), false);
        if (!s.above.empty())
            step->SetMoleculesAboveArrow(unit(s.above), false);
        step->SetProducts(unit(s.products), false);
        step->SetEquilibrium(s.reversible);
        step->SetNoGo(s.noGo);
    }
    // Runs after the components are in place, because a mapped atom is named by the pointer of the
    // copy and not by that of the caller's molecule.
    for (const auto& p : pairs)
        rxn->AddAtomMapping(vrComponentAtom{mols[static_cast<size_t>(p[0])], p[1]},
                            vrComponentAtom{mols[static_cast<size_t>(p[2])], p[3]});
    return rxn;
}

std::unique_ptr<vrMolecule> Chain(int n, double x0 = 0.0)
{
    std::vector<AtomSpec> atoms;
    std::vector<BondSpec> bonds;
    for (int i = 0; i < n; ++i) {
        atoms.push_back({6, x0 + 1.3 * i, (i % 2) * 0.75});
        // The first atom has no predecessor, so n atoms give n - 1 bonds and Chain(1) gives none.
        if (i > 0)
            bonds.push_back({i - 1, i});
    }
    return Molecule(atoms, bonds);
}

// Looks at direct children only, in the order Children() gives them; All from the test kit
// searches the whole tree. The pointers belong to the document, which must outlive the result.
template <class T>
std::vector<const T*> ChildrenOf(const ZVXObject& object)
{
    std::vector<const T*> out;
    for (const auto& [tag, child] : object.Children())
        if (const auto* t = dynamic_cast<const T*>(child))
            out.push_back(t);
    return out;
}

// Includes the document's own id, which CollectIds puts first; after sorting, back() is the
// largest id in use.
std::vector<std::int32_t> SortedIds(const ZVXDocument& doc)
{
    std::vector<std::int32_t> ids;
    CollectIds(doc, ids);
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace

TEST(VrToZvxReaction, OneStepWithoutMapGivesOneScheme)
{
    std::vector<std::unique_ptr<vrMolecule>> parts;
    parts.push_back(Chain(2));
    parts.push_back(Chain(3, 5.0));
    parts.push_back(Chain(1, 10.0));
    // The braces read as reactants, above the arrow, products: component 2 goes above the arrow
    // and component 1 is the product. The order differs from that of the components, so a mix-up
    // of roles would show.
    const auto rxn = Reaction(parts, {{{0}, {2}, {1}}});
    const auto doc = Write(*rxn);
    const ZVXPage& page = PageOf(*doc);

    const auto fragments = ChildrenOf<ZVXFragment>(page);
    ASSERT_EQ(3u, fragments.size());
    const auto schemes = ChildrenOf<ZVXReactionScheme>(page);
    ASSERT_EQ(1u, schemes.size());
    const auto steps = ChildrenOf<ZVXReactionStep>(*schemes[0]);
    ASSERT_EQ(1u, steps.size());
    // This and the next two checks rely on the fragments standing on the page in component order,
    // so fragments[i] belongs to parts[i].
    EXPECT_EQ(std::vector<std::int32_t>{fragments[0]->GetID()}, steps[0]->ReactionStepReactants);
    EXPECT_EQ(std::vector<std::int32_t>{fragments[2]->GetID()}, steps[0]->ReactionStepObjectsAboveArrow);
    EXPECT_EQ(std::vector<std::int32_t>{fragments[1]->GetID()}, steps[0]->ReactionStepProducts);
    EXPECT_TRUE(steps[0]->ReactionStepObjectsBelowArrow.empty());
    EXPECT_TRUE(steps[0]->ReactionStepAtomMap.empty());
    // The unused extra step gave its id back: ids run without a gap.
    const auto ids = SortedIds(*doc);
    // With distinct ids counted from 1, the number of ids equals the largest one only if none is
    // skipped: 1, 2, 4 would give 3 against 4.
    EXPECT_EQ(static_cast<std::int32_t>(ids.size()), ids.back());
    EXPECT_TRUE(ChildrenOf<ZVXGraphic>(*schemes[0]).empty());
}

TEST(VrToZvxReaction, MappedPairsInTheStepsAndInAnExtraScheme)
{
    std::vector<std::unique_ptr<vrMolecule>> parts;
    parts.push_back(Chain(2));
    parts.push_back(Chain(2, 4.0));
    parts.push_back(Chain(4, 8.0));
    // 0 + 1 -> 2, two pairs into the product and one between the two reactants.
    const auto rxn = Reaction(parts, {{{0, 1}, {}, {2}}}, {{0, 0, 2, 0}, {2, 3, 1, 1}, {0, 1, 1, 0}});
    // Keyed by the molecules inside the reaction, so lookups must go through rxn->GetComponent and
    // not through parts.
    vrZvxIdsPerMolecule atomIds;
    const auto doc = Write(*rxn, 0, &atomIds);
    // Gives the written id of an atom. The table holds long and the document's fields 32-bit
    // values, hence the cast; at() throws if the component or atom has no entry.
    const auto id = [&](int component, int atom) {
        return static_cast<std::int32_t>(atomIds.at(rxn->GetComponent(component)).at(static_cast<size_t>(atom)));
    };
    const ZVXPage& page = PageOf(*doc);
    const auto schemes = ChildrenOf<ZVXReactionScheme>(page);
    // The first scheme holds the real step. The second takes the pair (0, 1)-(1, 0), whose atoms
    // both lie in reactants, so no reactant-to-product map can hold it.
    ASSERT_EQ(2u, schemes.size());
    const ZVXReactionStep& step = *ChildrenOf<ZVXReactionStep>(*schemes[0]).at(0);
    // Left atom first, in component order.
    EXPECT_EQ((std::vector<ZVXIDPair>{{id(0, 0), id(2, 0)}, {id(1, 1), id(2, 3)}}), step.ReactionStepAtomMap);
    const auto extra = ChildrenOf<ZVXReactionStep>(*schemes[1]);
    ASSERT_EQ(1u, extra.size());
    EXPECT_EQ((std::vector<ZVXIDPair>{{id(0, 1), id(1, 0)}}), extra[0]->ReactionStepAtomMap);
    // The extra step carries a map alone and lists no reactants, so it does not stand for another
    // reaction step.
    EXPECT_TRUE(extra[0]->ReactionStepReactants.empty());
}

TEST(VrToZvxReaction, ArrowsAndGroupedComponents)
{
    // A component of two pieces is one group, listed by the group's id.
    auto pieces = Molecule({{6, 0, 0}, {6, 1.3, 0}, {8, 4, 0}}, {{0, 1}});
    std::vector<std::unique_ptr<vrMolecule>> parts;
    parts.push_back(std::move(pieces));
    parts.push_back(Chain(2, 8.0));
    struct Case {
        bool reversible;
        bool noGo;
        std::int32_t arrow;  // -1: no line
    };
    // The arrow values add up: 8 for reversible and 64 for no-go give 72 when both are set.
    for (const Case& c : {Case{false, false, -1}, Case{true, false, 8}, Case{false, true, 64}, Case{true, true, 72}}) {
        const auto rxn = Reaction(parts, {{{0}, {}, {1}, c.reversible, c.noGo}});
        const auto doc = Write(*rxn);
        const ZVXPage& page = PageOf(*doc);
        const auto groups = ChildrenOf<ZVXGroup>(page);
        ASSERT_EQ(1u, groups.size());
        // Atoms 0 and 1 are bonded and atom 2 stands alone, so the group holds two fragments. The
        // one-piece product makes no group, which is why the page has exactly one.
        EXPECT_EQ(2u, ChildrenOf<ZVXFragment>(*groups[0]).size());
        const ZVXObject& scheme = *ChildrenOf<ZVXReactionScheme>(page).at(0);
        const ZVXReactionStep& step = *ChildrenOf<ZVXReactionStep>(scheme).at(0);
        EXPECT_EQ(std::vector<std::int32_t>{groups[0]->GetID()}, step.ReactionStepReactants);
        const auto lines = ChildrenOf<ZVXGraphic>(scheme);
        // A plain forward step needs no line graphic, so there is nothing further to compare in
        // this case.
        if (c.arrow < 0) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(1u, lines.size());
        EXPECT_EQ(kZVXGraphicType_Line, lines[0]->GraphicType);
        EXPECT_EQ(c.arrow, lines[0]->ArrowType);
        EXPECT_FALSE(lines[0]->position2D.present);
        // The line is a child of the scheme, and the step refers to it by id.
        EXPECT_EQ(std::vector<std::int32_t>{lines[0]->GetID()}, step.ReactionStepArrows);
    }
}

TEST(VrToZvxReaction, RoundTripKeepsStepsAndMap)
{
    std::vector<std::unique_ptr<vrMolecule>> parts;
    parts.push_back(Chain(2));
    parts.push_back(Chain(3, 5.0));
    // Chains of two and three atoms let the atom counts below tell reactant from product, and both
    // arrow flags are set so that neither can hide the loss of the other.
    const auto rxn = Reaction(parts, {{{0}, {}, {1}, true, true}}, {{0, 1, 1, 2}});
    const auto bytes = ThroughBytes(*Write(*rxn));
    const auto r = zvxkit::Read(*bytes);
    vrReaction& back = r->Rxn();
    ASSERT_EQ(1u, back.GetSteps().size());
    const vrReactionStep& step = *back.GetSteps()[0];
    ASSERT_EQ(1u, step.GetReactants()->GetMolecules().size());
    EXPECT_EQ(2, step.GetReactants()->GetMolecules()[0]->GetNA());
    EXPECT_EQ(3, step.GetProducts()->GetMolecules()[0]->GetNA());
    EXPECT_TRUE(step.IsEquilibrium());
    EXPECT_TRUE(step.IsNoGo());
    const vrMolecule* left = step.GetReactants()->GetMolecules()[0];
    const vrMolecule* right = step.GetProducts()->GetMolecules()[0];
    EXPECT_EQ(2u, back.GetBasicMap().size()) << "one pair, both ways";
    // Looks up the pair from its left end: atom 1 of the reactant must lead to atom 2 of the
    // product. The keys are molecules of the reaction read back, not those in parts.
    EXPECT_EQ((vrReaction::AtomSet{{right, 2}}), back.GetAtomMap({left, 1}));
}

TEST(VrToZvxGeometry, GeometryObjectsReferToAtomsAndEachOther)
{
    auto mol = Molecule({{6, 0, 0, 0}, {6, 1.5, 0, 0}, {6, 1.5, 1.5, 0.5}}, {{0, 1}, {1, 2}});
    // A point 40 % of the way from atom 0 to the centroid written after it, a line and the
    // centroid.
    auto* point = new vrGeom3d(vrGeom3d::kPointFromPointPointPercentage);
    // Names an atom that does not exist yet. After the three carbons the point becomes atom 3, the
    // line atom 4 and the centroid atom 5, so the order of the AddAtom calls fixes this index.
    point->SetBasis(0, 5);
    point->SetValue(40.0);
    mol->AddAtom(point);
    auto* line = new vrGeom3d(vrGeom3d::kLineFromPoints);
    // Sized for the final six atoms, though only four are in the molecule at this point.
    vrSet ends(6);
    // Set in the order 2, 0 on purpose: the basis is expected in ascending atom order, 0 then 2.
    ends.SetMem(2);
    ends.SetMem(0);
    line->SetAtoms(ends);
    mol->AddAtom(line);
    auto* centroid = new vrGeom3d(vrGeom3d::kCentroidFromPoints);
    vrSet all(6);
    // Both ends are included, so this covers atoms 0, 1 and 2 and gives the three basis objects
    // checked below.
    all.FillRange(0, 2);
    centroid->GetCentroidPoints().SetAtoms(all);
    mol->AddAtom(centroid);
    mol->Modified();

    vrZvxIdsPerMolecule atomIds;
    const auto doc = Write(*mol, 0, &atomIds);
    const std::vector<long>& ids = atomIds.at(mol.get());
    const auto geometry = All<ZVXGeometry>(*doc);
    ASSERT_EQ(3u, geometry.size());
    // Geometry objects are atoms of the molecule, so their ids stand in the same table at their
    // atom index.
    EXPECT_EQ(ids[3], geometry[0]->GetID());
    EXPECT_EQ(ids[5], geometry[2]->GetID());
    EXPECT_EQ(kZVXGeometricFeature_PointFromPointPointPercentage, geometry[0]->GeometricFeature);
    EXPECT_EQ(40.0, geometry[0]->RelationValue);
    // The second basis id belongs to the centroid, which comes later among the objects, so the
    // reference has to resolve forwards.
    EXPECT_EQ((std::vector<std::int32_t>{static_cast<std::int32_t>(ids[0]), static_cast<std::int32_t>(ids[5])}),
              geometry[0]->BasisObjects);
    EXPECT_EQ(kZVXGeometricFeature_LineFromPoints, geometry[1]->GeometricFeature);
    EXPECT_EQ((std::vector<std::int32_t>{static_cast<std::int32_t>(ids[0]), static_cast<std::int32_t>(ids[2])}),
              geometry[1]->BasisObjects);
    EXPECT_EQ(kZVXGeometricFeature_CentroidFromPoints, geometry[2]->GeometricFeature);
    EXPECT_EQ(3u, geometry[2]->BasisObjects.size());
    // Points and centroids magenta, lines and planes yellow.
    const ZVXColor magenta{65535, 0, 65535};
    const ZVXColor yellow{65535, 65535, 0};
    // foregroundColor is an index into the document's colour table, so the colour itself must be
    // looked up there.
    EXPECT_EQ(magenta, doc->colorTable[geometry[0]->foregroundColor.value]);
    EXPECT_EQ(yellow, doc->colorTable[geometry[1]->foregroundColor.value]);
    EXPECT_EQ(magenta, doc->colorTable[geometry[2]->foregroundColor.value]);
    EXPECT_EQ(10u, doc->colorTable.size()) << "found in the table, not added again";
}

TEST(VrToZvxGeometry, Constraints)
{
    auto mol = Molecule({{6, 0, 0}, {6, 1.5, 0}, {6, 1.5, 1.5}, {8, 3, 1.5}}, {{0, 1}, {1, 2}, {2, 3}});
    vrConstraint angle(vrConstraint::kAnglePointPointPoint);
    // Angles are held in radians and written in degrees: 1.5707963 becomes about 89.9999985, which
    // is why the check allows 1e-5.
    angle.SetRange(1.5707963, 1.5707963);
    angle.SetBasis(0, 0);
    angle.SetBasis(1, 1);
    angle.SetBasis(2, 2);
    mol->AddConstraint(angle);
    // Has no counterpart in the written document. It sits between two kinds that have one, so that
    // its effect on the ids can be seen.
    vrConstraint outside(vrConstraint::kAtomSet1);
    mol->AddConstraint(outside);
    vrConstraint distance(vrConstraint::kDistancePointPoint);
    distance.SetRange(1.2, 3.4);
    distance.SetBasis(0, 0);
    distance.SetBasis(1, 3);
    mol->AddConstraint(distance);
    vrConstraint sphere(vrConstraint::kExclusionSphere);
    sphere.SetRange(0, 2.5);
    sphere.SetBasis(0, 3);
    vrSet excluded(4);
    excluded.SetMem(1);
    // Added after atom 1, yet expected before it: the sphere's basis lists its own atom 3 first,
    // then the excluded atoms in ascending order.
    excluded.SetMem(0);
    sphere.SetAtoms(excluded);
    mol->AddConstraint(sphere);
    vrConstraint dihedral(vrConstraint::kDihedral);
    // In radians as well: 0.5 * 180 / pi is 28.6478897565, so the lower limit is written as the
    // negative of that.
    dihedral.SetRange(-0.5, 0.5);
    for (int i = 0; i < 4; ++i)
        dihedral.SetBasis(i, i);
    mol->AddConstraint(dihedral);
    mol->Modified();

    vrZvxIdsPerMolecule atomIds;
    const auto doc = Write(*mol, 0, &atomIds);
    std::vector<std::int32_t> id;
    for (long v : atomIds.at(mol.get()))
        id.push_back(static_cast<std::int32_t>(v));
    const auto constraints = All<ZVXConstraint>(*doc);
    // Five constraints were added and the kAtomSet1 one is left out; the other four keep the order
    // in which they were added.
    ASSERT_EQ(4u, constraints.size());
    EXPECT_EQ(kZVXConstraintType_Angle, constraints[0]->ConstraintType);
    EXPECT_NEAR(90.0, constraints[0]->ConstraintMin, 1e-5);
    EXPECT_NEAR(90.0, constraints[0]->ConstraintMax, 1e-5);
    EXPECT_EQ((std::vector<std::int32_t>{id[0], id[1], id[2]}), constraints[0]->BasisObjects);
    // The dropped kind took an id all the same.
    EXPECT_EQ(constraints[0]->GetID() + 2, constraints[1]->GetID());
    EXPECT_EQ(kZVXConstraintType_Distance, constraints[1]->ConstraintType);
    // Distances pass through without conversion, so exact equality holds here, unlike for the
    // angles.
    EXPECT_EQ(1.2, constraints[1]->ConstraintMin);
    EXPECT_EQ(3.4, constraints[1]->ConstraintMax);
    EXPECT_EQ((std::vector<std::int32_t>{id[0], id[3]}), constraints[1]->BasisObjects);
    EXPECT_EQ(kZVXConstraintType_ExclusionSphere, constraints[2]->ConstraintType);
    EXPECT_EQ((std::vector<std::int32_t>{id[3], id[0], id[1]}), constraints[2]->BasisObjects);
    EXPECT_EQ((std::vector<std::int32_t>{id[0], id[1], id[2], id[3]}), constraints[3]->BasisObjects);
    EXPECT_NEAR(-28.6478897565, constraints[3]->ConstraintMin, 1e-8);
    // In the order of the written constraints: angle, distance, exclusion sphere, dihedral. The
    // two angular kinds share a colour.
    const ZVXColor colours[] = {{65535, 0, 65535}, {0, 0, 65535}, {65535, 0, 0}, {65535, 0, 65535}};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(colours[i], doc->colorTable[constraints[i]->foregroundColor.value]) << i;
}

TEST(VrToZvxBrackets, BracketsTheirGraphicsAndNesting)
{
    // A polymer unit over atoms 1 and 2 holding a multiple group over atom 2.
    auto mol = Molecule({{6, 0, 0}, {6, 1.5, 0}, {8, 3, 0}, {6, 4.5, 0}}, {{0, 1}, {1, 2}, {2, 3}});
    auto* unit = new vrMoleculeProperty(vrMoleculeProperty::kSRU);
    vrSet two(4);
    two.SetMem(2);
    // Again set out of order, so the ascending order of BracketedObjectIDs does not merely echo
    // the calls.
    two.SetMem(1);
    unit->SetAtoms(two);
    unit->SetText("n");
    auto* multiple = new vrMoleculeProperty(vrMoleculeProperty::kMultipleGroup);
    vrSet one(4);
    one.SetMem(2);
    multiple->SetAtoms(one);
    multiple->SetCount(3.0);
    // The nested property goes to its parent and not to the molecule, so its group must appear
    // below the outer group and not on the page.
    unit->AddNested(multiple);
    mol->AddProperty(unit);
    auto* component = new vrMoleculeProperty(vrMoleculeProperty::kMixtureComponent);
    component->SetAtoms(one);
    component->SetComponentNumber(2);
    mol->AddProperty(component);
    mol->Modified();

    vrZvxIdsPerMolecule atomIds;
    const auto doc = Write(*mol, 0, &atomIds);
    const std::vector<long>& ids = atomIds.at(mol.get());
    const ZVXPage& page = PageOf(*doc);
    const auto outer = ChildrenOf<ZVXBracketedGroup>(page);
    // The polymer unit and the mixture component, in the order they were added to the molecule.
    ASSERT_EQ(2u, outer.size());
    const ZVXBracketedGroup& sru = *outer[0];
    EXPECT_EQ(kZVXBracketUsage_SRU, sru.BracketUsage);
    EXPECT_EQ("n", sru.SRULabel);
    EXPECT_EQ((std::vector<std::int32_t>{static_cast<std::int32_t>(ids[1]), static_cast<std::int32_t>(ids[2])}),
              sru.BracketedObjectIDs);
    const auto nested = ChildrenOf<ZVXBracketedGroup>(sru);
    ASSERT_EQ(1u, nested.size());
    EXPECT_EQ(kZVXBracketUsage_MultipleGroup, nested[0]->BracketUsage);
    EXPECT_EQ(3.0, nested[0]->RepeatCount);
    EXPECT_EQ(kZVXBracketUsage_Component, outer[1]->BracketUsage);
    EXPECT_EQ(2, outer[1]->ComponentOrder);

    // Per group: a left and a right bracket on the page, the right one with a tag and its text,
    // and the group's two attachments naming them.
    const auto brackets = ChildrenOf<ZVXGraphic>(page);
    // Three groups with two brackets each. The nested group's brackets lie directly on the page
    // too, although the group itself does not.
    ASSERT_EQ(6u, brackets.size());
    // Finds a group's brackets through its attachments, the first naming the left one and the
    // second the right. A bracket that is not found stays null, so callers assert both before
    // using them. The check inside is an EXPECT because ASSERT cannot be used in a function that
    // returns a value; at() then throws if an attachment is lacking.
    const auto bracketPair = [&](const ZVXBracketedGroup& group) {
        const auto attachments = ChildrenOf<ZVXBracketAttachment>(group);
        EXPECT_EQ(2u, attachments.size());
        std::pair<const ZVXGraphic*, const ZVXGraphic*> pair{nullptr, nullptr};
        for (const ZVXGraphic* g : brackets) {
            if (g->GetID() == attachments.at(0)->GraphicID)
                pair.first = g;
            if (g->GetID() == attachments.at(1)->GraphicID)
                pair.second = g;
        }
        return pair;
    };
    const auto [left, right] = bracketPair(sru);
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->GetID() + 1, right->GetID());
    for (const ZVXGraphic* g : {left, right}) {
        EXPECT_EQ(kZVXGraphicType_Bracket, g->GraphicType);
        EXPECT_EQ(kZVXBracketType_Square, g->BracketType);
    }
    // Only the right bracket carries the usage; the left one stays unspecified.
    EXPECT_EQ(kZVXBracketUsage_Unspecified, left->BracketUsage);
    EXPECT_EQ(kZVXBracketUsage_SRU, right->BracketUsage);
    const auto tags = ChildrenOf<ZVXObjectTag>(*right);
    ASSERT_EQ(1u, tags.size());
    EXPECT_EQ("bracketusage", tags[0]->Name);
    EXPECT_EQ(kZVXObjectTagType_String, tags[0]->TagType());
    // Asked of the property itself, so the tag's value and its visible text are both compared with
    // what the core would display.
    const std::string display = unit->GetDisplayText();
    // std::get throws if the tag's value holds another alternative, so this also checks that a
    // string was stored.
    EXPECT_EQ(std::optional<std::string>(display), std::get<std::optional<std::string>>(tags[0]->Value()));
    EXPECT_EQ(std::vector<std::string>{display}, Texts(*tags[0]));
    // Ids in the order group, nested group, left, right, tag, text, attachments.
    EXPECT_EQ(sru.GetID() + 1, nested[0]->GetID());
    const auto [innerLeft, innerRight] = bracketPair(*nested[0]);
    ASSERT_TRUE(innerLeft && innerRight);
    // The nested group is numbered completely, brackets included, before the outer group's own
    // brackets get their ids.
    EXPECT_LT(innerRight->GetID(), left->GetID());
    EXPECT_EQ(right->GetID() + 1, tags[0]->GetID());
    // The tag's text takes the id in between: with the tag at 20, the text is 21 and the first
    // attachment 22.
    EXPECT_EQ(tags[0]->GetID() + 2, ChildrenOf<ZVXBracketAttachment>(sru).at(0)->GetID());

    // The left bracket is drawn upwards at the box's left, the right one downwards at its
    // right; the enclosing brackets lie outside the nested ones.
    const ZVXRectangle& l = left->boundingBox.value;
    const ZVXRectangle& r = right->boundingBox.value;
    // Each box has no width, and its top and bottom give the direction of drawing, so it must not
    // be normalised as an ordinary rectangle would be.
    EXPECT_EQ(l.left, l.right);
    EXPECT_EQ(r.left, r.right);
    EXPECT_GT(l.top, l.bottom);
    EXPECT_LT(r.top, r.bottom);
    // Both groups end at atom 2, so on the right side only the extra margin of the outer brackets
    // keeps the two apart.
    EXPECT_LT(l.left, innerLeft->boundingBox.value.left);
    EXPECT_GT(r.right, innerRight->boundingBox.value.right);
    // The chain is one fragment, and All goes by id within a level, so nodes[1] and nodes[2] are
    // the first and last atoms of the polymer unit.
    const auto nodes = All<ZVXNode>(page);
    EXPECT_LT(l.left, nodes[1]->position2D.value.x);
    EXPECT_GT(r.right, nodes[2]->position2D.value.x);
}
