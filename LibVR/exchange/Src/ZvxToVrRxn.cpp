// Page-level steps of the exchange reader beyond plain fragments: reactions with ordered steps,
// 3-D geometry objects and constraints, and the members of named alternative groups.
#include "ZvxToVr.h"

#include "ZVXArrow.h"
#include "ZVXDocument.h"
#include "ZVXGeometry.h"
#include "ZVXGraphic.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNamedAlternativeGroup.h"
#include "ZVXNode.h"
#include "ZVXPage.h"
#include "ZVXReactionStep.h"
#include "ZVXText.h"
#include "vrConstraint.h"
#include "vrGeom3d.h"
#include "vrLogger.h"
#include "vrMolecule.h"
#include "vrRGroupTable.h"
#include "vrReaction.h"
#include "vrSuperatom.h"
#include "vrValidationPacket.h"

#include <algorithm>

namespace {

// Builds a reaction from the page's steps, then adds geometry atoms, distance and angle limits and
// the members of named alternative groups to what has been read. The stages meet in m_atomIds:
// reading fragments fills it, geometry objects look up their bases there and add themselves, and
// constraints and groups look up the outcome. They must therefore run in that order. Problems are
// treated differently: a geometry object that cannot be resolved ends the conversion, whereas an
// unusable constraint is dropped.
constexpr double kRxnDegreesToRadians = 0.017453292519943295;

bool HasComponents(const ZVXReactionStep& step)
{
    return !step.ReactionStepReactants.empty() || !step.ReactionStepProducts.empty() ||
        !step.ReactionStepObjectsAboveArrow.empty() || !step.ReactionStepObjectsBelowArrow.empty();
}

// Lists link steps only when they name something: two empty lists are not one unit.
bool SameList(const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b) { return !a.empty() && a == b; }

// Reversible and no-go markers of an arrow object.
void ReadArrow(const ZVXArrow& arrow, vrReactionStep& step)
{
    // At the head any position other than unspecified or none counts, but at the tail only a full
    // or half arrowhead does. Both ends together make an equilibrium. Marks are only set here and
    // not cleared, so several arrows of one step add up.
    const bool head =
        arrow.ArrowheadHead != kZVXArrowHeadPosition_Unspecified && arrow.ArrowheadHead != kZVXArrowHeadPosition_None;
    const bool tail = arrow.ArrowheadTail == kZVXArrowHeadPosition_Full ||
        arrow.ArrowheadTail == kZVXArrowHeadPosition_HalfLeft || arrow.ArrowheadTail == kZVXArrowHeadPosition_HalfRight;
    if (head && tail)
        step.SetEquilibrium(true);
    if (arrow.NoGo != 0)
        step.SetNoGo(true);
}

// The noreturn mark lets callers rely on the tested value afterwards, as XtoC_ReadGeom3d does with
// its component. The text goes through "%s" so that a percent sign in it is not taken as a format.
[[noreturn]] void LogAndThrow(const char* text)
{
    vrLogger.Error("%s", text);
    throw vrErr2(new vrErr("%s", text));
}

// Validates a pseudo atom or constraint in repair mode; a failure is logged and thrown.
template <class Check>
void ValidateOrThrow(const vrMolecule& mol, Check check)
{
    bool changed = false;
    vrValidationPacket packet(8, &mol, &changed);
    const bool ok = check(packet);
    // Release hands the errors over. On failure they travel on in the exception, with a general
    // error standing in when the check gave no reason; on success they are mere notes, logged and
    // freed here.
    vrErr* errors = packet.Release();
    if (!ok) {
        if (!errors)
            errors = new vrErr(2063);
        vrLogger.Message(errors);
        throw vrErr2(errors);
    }
    if (errors) {
        vrLogger.Message(errors);
        delete errors;
    }
}

// Gives 0 for an ordinary atom and for an index out of range, so callers can test any basis
// without checking it first. The cast is made only after IsGeom3D has confirmed the type.
int GeomTypeOf(const vrMolecule& mol, int atom)
{
    const vrAtom* a = atom >= 0 && atom < mol.GetNA() ? mol.GetAtom(atom) : nullptr;
    const auto* g = a && a->IsGeom3D() ? static_cast<const vrGeom3d*>(a) : nullptr;
    return g ? g->GetGeometryType() : 0;
}

bool IsLine(int type) { return type == vrGeom3d::kLineFromPoints; }

bool IsPlane(int type) { return type == vrGeom3d::kPlaneFromPoints || type == vrGeom3d::kPlaneFromPointLine; }

}  // namespace

// The object may be a fragment itself or something that contains fragments; in the second case
// they all go into the same molecule. The post-processing record is shared, and the whole-molecule
// step runs once at the end.
void ZvxToVr::ReadComponentInto(const ZVXObject* object, vrMolecule* mol, vrReaction* rxn)
{
    ZvxToVrFragPostProcessing post;
    if (object->GetTag() == ZVXFragment::kTag) {
        XtoC_ReadFragment(object, mol, m_atomIds, m_bondIds, post, nullptr, nullptr, rxn);
    } else {
        ZvxGetChildrenIgnoringGroups fragments(object, ZVXFragment::kTag);
        while (const ZVXObject* fragment = fragments.NextChild())
            XtoC_ReadFragment(fragment, mol, m_atomIds, m_bondIds, post, nullptr, nullptr, rxn);
    }
    XtoC_WholeMoleculeProcessing(mol, m_atomIds, m_bondIds, post);
}

// An id that leads to no object gives null and adds no component. The molecule joins the reaction
// before it is read, so the reaction already owns it if reading throws.
vrMolecule* ZvxToVr::XtoC_RxnFromZvxInfo_OneComponent(long id, vrReaction* rxn)
{
    const ZVXObject* object = m_document ? m_document->FindByIDRecursive(static_cast<std::int32_t>(id)) : nullptr;
    if (!object)
        return nullptr;
    auto* mol = new vrMolecule();
    rxn->AddComponentRaw(mol);
    ReadComponentInto(object, mol, rxn);
    return mol;
}

// Works in three stages: it puts the steps in order, builds units and molecules for each step, and
// finally adds what no step mentions as loose components. The caller owns the result.
vrReaction* ZvxToVr::XtoC_RxnFromZvxInfo(const std::vector<const ZVXReactionStep*>& steps, const ZVXPage* page)
{
    // Order the steps so that each one's products are the next one's reactants.
    std::vector<const ZVXReactionStep*> pending = steps;
    std::vector<const ZVXReactionStep*> ordered;
    while (!pending.empty()) {
        if (ordered.empty()) {
            ordered.push_back(pending.front());
            pending.erase(pending.begin());
            continue;
        }
        std::erase_if(pending, [](const ZVXReactionStep* s) { return !HasComponents(*s); });
        if (pending.empty())
            break;
        bool placed = false;
        for (auto p = pending.begin(); p != pending.end() && !placed; ++p) {
            for (size_t j = 0; j < ordered.size(); ++j) {
                // A step goes directly before the one that consumes its products, or directly
                // after the one that makes its reactants. With B to C already placed, A to B goes
                // in at index 0, and C to D then matches index 1 and goes in at index 2. The id
                // lists must be equal, including their order.
                if (SameList((*p)->ReactionStepProducts, ordered[j]->ReactionStepReactants)) {
                    ordered.insert(ordered.begin() + static_cast<std::ptrdiff_t>(j), *p);
                    placed = true;
                } else if (SameList((*p)->ReactionStepReactants, ordered[j]->ReactionStepProducts)) {
                    ordered.insert(ordered.begin() + static_cast<std::ptrdiff_t>(j) + 1, *p);
                    placed = true;
                }
                if (placed) {
                    pending.erase(p);
                    break;
                }
            }
        }
        // A step that links to nothing placed so far is appended, which may give the remaining
        // steps something to link to. It also means that each round shortens pending, so the loop
        // ends.
        if (!placed) {
            ordered.push_back(pending.back());
            pending.pop_back();
        }
    }

    auto rxn = std::make_unique<vrReaction>();
    // Units are shared by id list and molecules by single id. For the steps [10] to [20] and [20]
    // to [30], the second request for [20] finds the existing unit, which is what joins the steps;
    // the result has three units and three molecules. An id that occurs in two different lists is
    // still read only once.
    std::map<std::vector<std::int32_t>, vrReactionUnit*> units;
    std::map<long, vrMolecule*> components;
    const auto unitFor = [&](const std::vector<std::int32_t>& ids) -> vrReactionUnit* {
        // An empty list gives no unit, and the callers below then leave that side of the step
        // unset.
        if (ids.empty())
            return nullptr;
        if (const auto found = units.find(ids); found != units.end())
            return found->second;
        vrReactionUnit* unit = rxn->AddUnitRaw();
        for (std::int32_t id : ids) {
            vrMolecule* mol = nullptr;
            if (const auto found = components.find(id); found != components.end()) {
                mol = found->second;
            } else {
                mol = XtoC_RxnFromZvxInfo_OneComponent(id, rxn.get());
                if (mol)
                    components[id] = mol;
            }
            // Ids that lead to no object are passed over, so a unit may hold fewer molecules than
            // its list has ids.
            if (mol)
                unit->AddMolecule(mol);
        }
        units[ids] = unit;
        return unit;
    };

    for (const ZVXReactionStep* s : ordered) {
        vrReactionStep* step = rxn->AddStepRaw();
        if (vrReactionUnit* u = unitFor(s->ReactionStepReactants))
            step->SetReactants(u, false);
        if (vrReactionUnit* u = unitFor(s->ReactionStepObjectsAboveArrow))
            step->SetMoleculesAboveArrow(u, false);
        if (vrReactionUnit* u = unitFor(s->ReactionStepObjectsBelowArrow))
            step->SetMoleculesBelowArrow(u, false);
        if (vrReactionUnit* u = unitFor(s->ReactionStepProducts))
            step->SetProducts(u, false);
        for (std::int32_t id : s->ReactionStepArrows) {
            const ZVXObject* object = m_document ? m_document->FindByIDRecursive(id) : nullptr;
            if (const auto* arrow = dynamic_cast<const ZVXArrow*>(object)) {
                ReadArrow(*arrow, *step);
            } else if (const auto* line = dynamic_cast<const ZVXGraphic*>(object);
                       line && line->GraphicType == kZVXGraphicType_Line) {
                // A line can be replaced by an arrow object, whose markers then take precedence.
                // If the reference does not lead to an arrow, the line's own type decides. The
                // document pointer needs no test here, because the line was found through it.
                const auto* superseding = line->supersededBy
                    ? dynamic_cast<const ZVXArrow*>(m_document->FindByIDRecursive(line->supersededBy))
                    : nullptr;
                if (superseding) {
                    ReadArrow(*superseding, *step);
                } else {
                    // The arrow type is tested bit by bit, so one line can set both marks.
                    if (static_cast<std::int32_t>(line->ArrowType) & kZVXArrowType_Equilibrium)
                        step->SetEquilibrium(true);
                    if (static_cast<std::int32_t>(line->ArrowType) & 64)
                        step->SetNoGo(true);
                }
            }
        }
    }

    // Fragments that belong to no component become components outside every step.
    const auto insideComponent = [&](const ZVXObject* object) {
        // Climbing through the parents catches a fragment whose enclosing object was the one named
        // in the step. Without it, such a fragment would be read a second time as a loose
        // component.
        for (const ZVXObject* o = object; o; o = o->GetParent())
            if (components.count(o->GetID()))
                return true;
        return false;
    };
    std::vector<const ZVXObject*> free;
    ZvxGetChildrenIgnoringGroups fragments(page, ZVXFragment::kTag);
    while (const ZVXObject* fragment = fragments.NextChild())
        if (!insideComponent(fragment))
            free.push_back(fragment);
    // The page goes last and is read like a fragment, as on the road without reactions.
    free.push_back(page);
    for (const ZVXObject* object : free) {
        auto mol = std::make_unique<vrMolecule>();
        ZvxToVrFragPostProcessing post;
        XtoC_ReadFragment(object, mol.get(), m_atomIds, m_bondIds, post, nullptr, nullptr, rxn.get());
        XtoC_WholeMoleculeProcessing(mol.get(), m_atomIds, m_bondIds, post);
        // An object that yields no atoms does not become a component, which is the normal case for
        // a page with nothing loose on it.
        if (mol->GetNA() > 0) {
            rxn->AddComponentRaw(mol.release());
        } else {
            // These notes are keyed by the molecule's address. They must go before the molecule is
            // freed, or a later one allocated at the same address would inherit them.
            m_positionless.erase(mol.get());
            m_interiorAtoms.erase(mol.get());
            m_interiorBonds.erase(mol.get());
        }
    }
    return rxn.release();
}

void ZvxToVr::XtoC_ReadGeom3d(const ZVXPage* page)
{
    std::map<long, const ZVXGeometry*> pending;
    ZvxGetChildrenIgnoringGroups objects(page, kZVXObj_Geometry);
    while (const ZVXObject* o = objects.NextChild())
        if (const auto* g = dynamic_cast<const ZVXGeometry*>(o))
            pending[g->GetID()] = g;

    while (!pending.empty()) {
        bool placedAny = false;
        for (auto it = pending.begin(); it != pending.end();) {
            const ZVXGeometry& g = *it->second;
            const int feature = g.GeometricFeature;
            // Features outside the known range are dropped without a message. An object based on
            // such a feature no longer finds it and ends in an error.
            if (feature < kZVXGeometricFeature_PointFromPointPointDistance ||
                feature > kZVXGeometricFeature_NormalFromPointPlane) {
                it = pending.erase(it);
                continue;
            }
            // The geometry types are the negated feature numbers. Lines, planes and centroids made
            // from points take a set of atoms; the other types take two bases in a fixed order.
            auto type = static_cast<vrGeom3d::GeometryType>(-feature);
            const bool twoBasis = type != vrGeom3d::kLineFromPoints && type != vrGeom3d::kPlaneFromPoints &&
                type != vrGeom3d::kCentroidFromPoints;
            // An object that names itself is not waited for, since waiting could never resolve it;
            // it ends in an error instead.
            const auto waitsFor = [&](std::int32_t id) { return id != it->first && pending.count(id) != 0; };
            const vrMolecule* component = nullptr;
            int bases[2] = {-1, -1};
            vrSet set;
            bool wait = false;
            if (twoBasis) {
                // A missing basis is read as id 0 and goes through the same lookup as the others.
                const std::int32_t ids[2] = {g.BasisObjects.size() > 0 ? g.BasisObjects[0] : 0,
                                             g.BasisObjects.size() > 1 ? g.BasisObjects[1] : 0};
                const vrComponentAtom a = LookUpAtomById(ids[0]);
                const vrComponentAtom b = LookUpAtomById(ids[1]);
                // Bases are stored as atom indexes, so both must lie in one molecule. Two resolved
                // atoms in different molecules are no longer pending, and therefore reach the
                // error and not the wait.
                if (a.IsLegal() && b.IsLegal() && a.m_mol == b.m_mol) {
                    component = a.m_mol;
                    bases[0] = a.m_index;
                    bases[1] = b.m_index;
                } else if (waitsFor(ids[0]) || waitsFor(ids[1])) {
                    wait = true;
                } else {
                    LogAndThrow("Illegal atom number in 3D geometry object");
                }
            } else {
                if (g.BasisObjects.empty())
                    LogAndThrow("3D geometry object defined with no basis objects");
                bool allLegal = true;
                for (std::int32_t id : g.BasisObjects) {
                    const vrComponentAtom a = LookUpAtomById(id);
                    if (!a.IsLegal()) {
                        // The loop goes on after an unresolved id to learn whether any of them is
                        // still pending. With one pending and one unknown id, the object waits for
                        // this pass and fails in a later one.
                        allLegal = false;
                        wait = wait || waitsFor(id);
                        continue;
                    }
                    if (!component)
                        component = a.m_mol;
                    else if (component != a.m_mol)
                        allLegal = false;
                    set.SetMem(a.m_index);
                }
                // Clearing the component also covers points from different molecules: with nothing
                // to wait for, the object goes on to the error below.
                if (!allLegal)
                    component = nullptr;
            }
            // The entry stays in the map and is tried again in the next pass.
            if (wait && !component) {
                ++it;
                continue;
            }
            if (!component)
                LogAndThrow("Could not read 3D geometry object");

            auto* mol = const_cast<vrMolecule*>(component);
            if (twoBasis) {
                const int first = GeomTypeOf(*mol, bases[0]);
                // These types expect the point first and the normal, line or plane second. For a
                // plane from point and line with bases {7, 3}, where 7 is the line, the swap gives
                // {3, 7}.
                if ((type == vrGeom3d::kPointFromPointNormalDistance && first == vrGeom3d::kNormalFromPointPlane) ||
                    (type == vrGeom3d::kPlaneFromPointLine && first == vrGeom3d::kLineFromPoints) ||
                    (type == vrGeom3d::kNormalFromPointPlane && IsPlane(first)))
                    std::swap(bases[0], bases[1]);
            }
            auto* geom = new vrGeom3d(type);
            geom->SetPos(ZvxToVr_Coordinates(&g, nullptr));
            geom->SetValue(g.RelationValue);
            if (twoBasis)
                geom->SetBasis(bases[0], bases[1]);
            else if (type == vrGeom3d::kCentroidFromPoints)
                geom->GetCentroidPoints().SetAtoms(set);
            else
                geom->SetAtoms(set);
            const int index = mol->AddAtom(geom);
            mol->Modified();
            // From here on the object can be found by its id like any atom, which lets waiting
            // objects and the later constraints refer to it.
            m_atomIds[it->first] = vrComponentAtom{mol, index};
            XtoC_NoteFragmentAtom(&g, mol, index);
            // The id has been used by now, as the erase invalidates the entry. The reference g
            // stays good because it refers to the document's object and not to the map.
            it = pending.erase(it);
            placedAny = true;
            // Validation comes after the insertion because it needs the object's index in the
            // molecule. A failure throws and ends the conversion.
            ValidateOrThrow(*mol, [&](vrValidationPacket& packet) { return geom->Validate(packet, index); });
        }
        // Geometry objects that only refer to one another would wait for ever.
        if (!placedAny && !pending.empty())
            LogAndThrow("Illegal atom number in 3D geometry object");
    }
}

// Each constraint is handled by itself: one that cannot be used is skipped and reading goes on,
// unlike in XtoC_ReadGeom3d.
void ZvxToVr::XtoC_ReadConstraints(const ZVXPage* page)
{
    ZvxGetChildrenIgnoringGroups objects(page, kZVXObj_Constraint);
    while (const ZVXObject* o = objects.NextChild()) {
        const auto* c = dynamic_cast<const ZVXConstraint*>(o);
        if (!c)
            continue;
        std::vector<int> atoms;
        const vrMolecule* component = nullptr;
        bool oneComponent = true;
        for (std::int32_t id : c->BasisObjects) {
            const vrComponentAtom a = LookUpAtomById(id);
            // Unresolved ids are left out, and the count test below sees only the atoms that
            // remain.
            if (!a.IsLegal())
                continue;
            if (component && component != a.m_mol)
                oneComponent = false;
            component = a.m_mol;
            atoms.push_back(a.m_index);
        }
        // A constraint belongs to a single molecule, so one that spans two components is skipped
        // without a message.
        if (!oneComponent)
            continue;
        const size_t n = atoms.size();
        const bool sphere = c->ConstraintType == kZVXConstraintType_ExclusionSphere;
        // An exclusion sphere needs only its centre, a distance exactly two objects and the rest
        // at least two. A distance that names three atoms is therefore logged and skipped.
        if (n == 0 || (n == 1 && !sphere) || (c->ConstraintType == kZVXConstraintType_Distance && n != 2)) {
            vrLogger.Error("%s", "Geometry references insufficient objects");
            continue;
        }
        auto* mol = const_cast<vrMolecule*>(component);
        vrConstraint::ConstraintType kind;
        double min = c->ConstraintMin;
        double max = c->ConstraintMax;
        switch (c->ConstraintType) {
        case kZVXConstraintType_Distance: {
            int t0 = GeomTypeOf(*mol, atoms[0]);
            const int t1 = GeomTypeOf(*mol, atoms[1]);
            // The point goes first and the line or plane second, as the distance kinds expect. For
            // atoms {4, 1} with 4 a line and 1 a point, the swap gives {1, 4} and the kind becomes
            // kDistancePointLine.
            if ((IsLine(t0) || IsPlane(t0)) && !(IsLine(t1) || IsPlane(t1))) {
                std::swap(atoms[0], atoms[1]);
                t0 = t1;
            }
            const int other = GeomTypeOf(*mol, atoms[1]);
            kind = IsLine(other) ? vrConstraint::kDistancePointLine
                : IsPlane(other) ? vrConstraint::kDistancePointPlane
                                 : vrConstraint::kDistancePointPoint;
            break;
        }
        case kZVXConstraintType_Angle: {
            const int second = GeomTypeOf(*mol, atoms[1]);
            // Four atoms make a dihedral whatever they are; otherwise the second object decides.
            // The count test above guarantees that it exists.
            kind = n == 4         ? vrConstraint::kDihedral
                : IsLine(second)  ? vrConstraint::kAngleLineLine
                : IsPlane(second) ? vrConstraint::kAnglePlanePlane
                                  : vrConstraint::kAnglePointPointPoint;
            // Angles arrive in degrees and are stored in radians: a range of 90 to 180 becomes
            // about 1.571 to 3.142. Distances are passed on unchanged.
            min *= kRxnDegreesToRadians;
            max *= kRxnDegreesToRadians;
            break;
        }
        case kZVXConstraintType_ExclusionSphere:
            kind = vrConstraint::kExclusionSphere;
            break;
        default:
            vrLogger.Error("%s", "Unrecognized geometry");
            // Inside the switch this continues the loop over the constraints, so kind is not used
            // without a value.
            continue;
        }
        vrConstraint constraint(kind);
        constraint.SetRange(min, max);
        if (sphere) {
            // The first atom is the centre and the others form a set, which is empty when the
            // sphere names only its centre.
            constraint.SetBasis(0, atoms[0]);
            vrSet others;
            for (size_t i = 1; i < n; ++i)
                others.SetMem(atoms[i]);
            constraint.SetAtoms(others);
            constraint.SetIgnoreUnconnectedAtoms(c->IgnoreUnconnectedAtoms);
        } else {
            for (size_t i = 0; i < n && i < 4; ++i)
                constraint.SetBasis(static_cast<int>(i), atoms[i]);
        }
        bool changed = false;
        vrValidationPacket packet(8, mol, &changed);
        // A failed check drops the constraint after logging, and nothing is thrown. The constraint
        // is added after the check, so any repair made by it is kept.
        const bool valid = constraint.Validate(packet);
        if (vrErr* errors = packet.Release()) {
            vrLogger.Message(errors);
            delete errors;
        }
        if (valid) {
            mol->AddConstraint(constraint);
            mol->Modified();
        }
    }
}

// Loads the fragments of each group once for every node that refers to the group: two nodes and
// three fragments make six loads. It needs the id tables as the fragment reading left them.
void ZvxToVr::XtoC_ReadNamedAlternativeGroups(const ZVXPage* page, vrMoleculeOrReaction* result)
{
    if (!result)
        return;
    std::vector<const ZVXNamedAlternativeGroup*> groups;
    ZvxGetChildrenIgnoringGroups objects(page, ZVXNamedAlternativeGroup::kTag);
    while (const ZVXObject* o = objects.NextChild())
        if (const auto* g = dynamic_cast<const ZVXNamedAlternativeGroup*>(o))
            groups.push_back(g);

    vrRGroupTable& table = result->GetRGroupTable();
    for (const ZVXNamedAlternativeGroup* group : groups) {
        std::string name;
        const auto texts = group->ContainedObjects(kZVXObj_Text);
        // Only a single text object can name the group. With none or several the name stays empty.
        if (texts.size() == 1)
            if (const auto* text = dynamic_cast<const ZVXText*>(texts.begin()->second))
                name = text->text.Text();
        const int rgroup = table.FindOrCreateRGroup(name);
        const auto refs = m_altGroupRefs.find(group->GetID());
        // A group to which no node refers ends the conversion, in lenient mode too, since this
        // does not go through XtoC_ParseError.
        if (refs == m_altGroupRefs.end() || refs->second.empty())
            throw vrZvxConversionError("Unspecified named alternative group");
        // The list is copied so that the loop does not depend on the table entry while fragments
        // are being loaded.
        const std::vector<const ZVXNode*> nodes = refs->second;
        for (const ZVXNode* node : nodes) {
            vrMolecule* mol = nullptr;
            int atom = -1;
            // A member's inner molecule lives in the table, which loading may grow: read a copy.
            std::unique_ptr<vrMolecule> memberCopy;
            const vrComponentAtom a = LookUpAtomById(node->GetID());
            if (a.IsLegal()) {
                mol = const_cast<vrMolecule*>(a.m_mol);
                atom = a.m_index;
            } else {
                // A node that is no atom of the result may sit inside a group member read earlier.
                // The key holds the group and value numbers, which are checked against the table
                // before use, and the entry gives the atom index in that member's inner molecule.
                for (const auto& [key, ids] : m_memberAtomIds) {
                    const auto found = ids.find(node->GetID());
                    if (found == ids.end() || key.first >= table.NumRGroups())
                        continue;
                    vrRGroup& owner = table.GetRGroup(key.first);
                    if (key.second < 0 || key.second >= owner.NumValues())
                        continue;
                    memberCopy = std::make_unique<vrMolecule>(owner.GetValue(key.second).GetInnerMolecule());
                    mol = memberCopy.get();
                    atom = found->second.m_index;
                    break;
                }
            }
            // A node found in neither place is passed over.
            if (!mol)
                continue;
            // Loading a member may add to the output lists. They are put back afterwards, so the
            // caller's maps do not list atoms and bonds of group members.
            const OutAtomList savedAtoms = m_outAtoms;
            const OutBondList savedBonds = m_outBonds;
            for (const auto& [tag, fragment] : group->ContainedObjects(ZVXDatumID(ZVXFragment::kTag)))
                XtoC_LoadFragment(table, rgroup, fragment, mol, node, atom, false);
            m_outAtoms = savedAtoms;
            m_outBonds = savedBonds;
        }
    }
}
