// The parts of the exchange writer beyond atoms and bonds: reactions with their steps and atom
// map, 3D geometry objects, constraints and bracket properties.
#include "VrToZvx.h"

#include "ZVXBracketedGroup.h"
#include "ZVXDocument.h"
#include "ZVXGeometry.h"
#include "ZVXGraphic.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXObjectTag.h"
#include "ZVXReactionStep.h"
#include "ZVXText.h"
#include "vrAdj.h"
#include "vrConstraint.h"
#include "vrFragInfo.h"
#include "vrGeom3d.h"
#include "vrMolecule.h"
#include "vrReaction.h"
#include "vrSmallestBoundingRect.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <utility>

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
// ArrowType bit of a step that does not go; the exchange model has no name for it.
constexpr std::int32_t kNoGoArrow = 64;

const ZVXColor kRed{65535, 0, 0};
const ZVXColor kBlue{0, 0, 65535};
const ZVXColor kYellow{65535, 65535, 0};
const ZVXColor kMagenta{65535, 0, 65535};

// The atoms mapped to one atom in component order, then atom order, so that what is written
// does not depend on where the molecules lie in memory.
std::vector<vrComponentAtom> PartnersInComponentOrder(const vrReaction& rxn, const vrComponentAtom& atom)
{
    // Sorting by component index and not by molecule pointer is what makes the order repeatable. A
    // partner whose molecule is not a component of this reaction gets index -1 and is dropped.
    std::vector<vrComponentAtomByIndex> order;
    for (const vrComponentAtom& p : rxn.GetAtomMap(atom))
        if (const int c = rxn.ComponentIndex(p.m_mol); c >= 0)
            order.push_back({c, p.m_index});
    std::sort(order.begin(), order.end());
    std::vector<vrComponentAtom> partners;
    for (const vrComponentAtomByIndex& p : order)
        partners.push_back({rxn.GetComponent(p.m_component), p.m_atom});
    return partners;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Reactions

void VrToZvx::WriteReaction(ZVXObject* parent, const vrReaction& rxn, vrZvxIdsPerMolecule& atomIds,
                            vrZvxIdsPerMolecule& bondIds)
{
    // Molecule to the id of the object that stands for it in the steps. Null and empty components
    // get no entry, so unitIds later leaves them out of the step lists.
    std::map<const vrMolecule*, std::int32_t> componentIds;
    for (int c = 0; c < rxn.GetComponentCount(); ++c) {
        const vrMolecule* mol = rxn.GetComponent(c);
        if (!mol || mol->IsEmpty())
            continue;
        if (mol->GetAdjInfo()->GetFragInfo()->GetNumFrags() < 2) {
            // The id is worked out before the object exists: with m_nextId at 20 the entry is 21.
            // This holds only while NextId counts up by one and CtoX_WriteNonRxn gives its first
            // id to the fragment, so nothing may take an id between these two lines.
            componentIds[mol] = m_nextId + 1;
            CtoX_WriteNonRxn(parent, *mol, nullptr, atomIds, bondIds, true, nullptr);
        } else {
            // A component of several fragments needs one object that a step can name, so its
            // fragments go into a group and the group's id is recorded.
            auto* group = parent->AddChild(std::make_unique<ZVXGroup>(NextId()));
            componentIds[mol] = group->GetID();
            CtoX_WriteNonRxn(group, *mol, nullptr, atomIds, bondIds, true, nullptr);
        }
    }

    auto* scheme = parent->AddChild(std::make_unique<ZVXReactionScheme>(NextId()));
    // Pairs already in some step, either way round.
    std::set<std::pair<std::int32_t, std::int32_t>> written;
    // Mapping has no direction, but a pair is stored in the order it was met, so both orders are
    // looked up. That also stops the later loop from adding a pair again when it reaches the
    // second atom.
    const auto isWritten = [&](std::int32_t e, std::int32_t f) {
        return written.count({e, f}) != 0 || written.count({f, e}) != 0;
    };
    // A null unit gives an empty list, and a molecule that was not written is passed over.
    const auto unitIds = [&](const vrReactionUnit* unit) {
        std::vector<std::int32_t> ids;
        if (unit)
            for (const vrMolecule* mol : unit->GetMolecules()) {
                const auto found = componentIds.find(mol);
                if (found != componentIds.end())
                    ids.push_back(found->second);
            }
        return ids;
    };

    for (const auto& step : rxn.GetSteps()) {
        auto object = std::make_unique<ZVXReactionStep>(NextId());
        // Everything that goes into the step counts as its left side, including what is drawn
        // above and below the arrow, so atoms of a reagent can be mapped to product atoms too.
        vrSetPerMolecule left;
        for (const vrReactionUnit* unit :
             {step->GetReactants(), step->GetMoleculesAboveArrow(), step->GetMoleculesBelowArrow()})
            if (unit)
                left |= unit->GetAtoms();
        const vrSetPerMolecule right = step->GetProducts() ? step->GetProducts()->GetAtoms() : vrSetPerMolecule();

        // In component order, so that the map does not depend on where molecules lie in memory.
        for (int c = 0; c < rxn.GetComponentCount(); ++c) {
            const vrMolecule* mol = rxn.GetComponent(c);
            const auto atoms = left.find(mol);
            if (atoms == left.end())
                continue;
            for (int a = atoms->second.NextMem(-1); a >= 0; a = atoms->second.NextMem(a))
                for (const vrComponentAtom& partner : PartnersInComponentOrder(rxn, vrComponentAtom{mol, a})) {
                    // Only partners among this step's products belong in its map. A partner on the
                    // left side, or in another step, is left for that step or for the extra step
                    // below.
                    const auto side = right.find(partner.m_mol);
                    if (side == right.end() || !side->second.IsMem(partner.m_index))
                        continue;
                    const std::int32_t e = IdOfAtom(mol, a);
                    const std::int32_t f = IdOfAtom(partner.m_mol, partner.m_index);
                    // Id 0 stands for an atom that has no written object, and a pair naming it
                    // would point nowhere.
                    if (e == 0 || f == 0)
                        continue;
                    object->ReactionStepAtomMap.emplace_back(e, f);
                    // The step's map takes the pair without asking whether an earlier step has it,
                    // so each step's map is complete in itself. The set only remembers it for the
                    // extra step.
                    written.insert({e, f});
                }
        }
        object->ReactionStepReactants = unitIds(step->GetReactants());
        object->ReactionStepObjectsAboveArrow = unitIds(step->GetMoleculesAboveArrow());
        object->ReactionStepObjectsBelowArrow = unitIds(step->GetMoleculesBelowArrow());
        object->ReactionStepProducts = unitIds(step->GetProducts());

        // Only these two kinds get an arrow object; a plain step is written without one.
        if (step->IsEquilibrium() || step->IsNoGo()) {
            auto* arrow = scheme->AddChild(std::make_unique<ZVXGraphic>(NextId()));
            arrow->GraphicType = kZVXGraphicType_Line;
            // The two markers are combined as bits, so a step that is both an equilibrium and a
            // no-go keeps both in one arrow.
            arrow->ArrowType = static_cast<ZVXArrowType>((step->IsEquilibrium() ? kZVXArrowType_Equilibrium : 0) |
                                                         (step->IsNoGo() ? kNoGoArrow : 0));
            // Listed, so that a reader finds the step's markers again.
            object->ReactionStepArrows.push_back(arrow->GetID());
        }
        scheme->AddChild(std::move(object));
    }

    // Mapped pairs that no step took (between two reactants, say) go into a step of their own,
    // unless a reader gets them back anyway: mapping e to z and z to f maps e to f as well.
    std::map<std::int32_t, std::set<std::int32_t>> writtenPartners;
    for (const auto& [e, f] : written) {
        writtenPartners[e].insert(f);
        writtenPartners[f].insert(e);
    }
    // Looks for one common partner. If atoms 11 and 12 of two reactants both map to product atom
    // 31, the sets of 11 and 12 both hold 31 and the pair 11-12 is not written. Longer chains are
    // not followed.
    const auto implied = [&](std::int32_t e, std::int32_t f) {
        const auto a = writtenPartners.find(e);
        const auto b = writtenPartners.find(f);
        if (a == writtenPartners.end() || b == writtenPartners.end())
            return false;
        return std::any_of(a->second.begin(), a->second.end(), [&](std::int32_t z) { return b->second.count(z) != 0; });
    };
    // Takes its id before it is known whether any pair needs the step; the id is handed back below
    // if none does.
    auto extra = std::make_unique<ZVXReactionStep>(NextId());
    for (int c = 0; c < rxn.GetComponentCount(); ++c) {
        const vrMolecule* mol = rxn.GetComponent(c);
        for (int a = 0; a < mol->GetNA(); ++a)
            for (const vrComponentAtom& partner : PartnersInComponentOrder(rxn, vrComponentAtom{mol, a})) {
                const std::int32_t e = IdOfAtom(mol, a);
                const std::int32_t f = IdOfAtom(partner.m_mol, partner.m_index);
                if (e == 0 || f == 0 || isWritten(e, f) || implied(e, f))
                    continue;
                extra->ReactionStepAtomMap.emplace_back(e, f);
                written.insert({e, f});
                // Kept up to date while pairs are added, so that they count for implied too. With
                // atoms 1, 2 and 3 all mapped to each other, 1-2 and 1-3 are written and 2-3 then
                // follows from their common partner 1.
                writtenPartners[e].insert(f);
                writtenPartners[f].insert(e);
            }
    }
    if (extra->ReactionStepAtomMap.empty()) {
        extra.reset();
        // Gives back the unused id. This is right only while the step's id is the last one handed
        // out, so no NextId call may come between its creation and this line.
        --m_nextId;
    } else {
        // The leftover pairs get a scheme of their own, apart from the one with the real steps.
        auto* second = parent->AddChild(std::make_unique<ZVXReactionScheme>(NextId()));
        second->AddChild(std::move(extra));
    }
    // A reaction without steps has put nothing into this scheme.
    CtoX_RemoveFragmentIfEmpty(scheme);
}

// ---------------------------------------------------------------------------------------------
// 3D geometry objects

void VrToZvx::CtoX_WriteGeometry(ZVXObject* parent, const vrMolecule& mol, std::vector<long>& atomIds)
{
    // Two passes: the first finds the geometry atoms and gives each an id, the second writes the
    // objects and can then look up the id of any of them, even one with a higher index.
    std::vector<int> geometry;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (const vrAtom* atom = mol.GetAtom(a); atom && atom->IsGeom3D()) {
            geometry.push_back(a);
            // Ids first, so that geometry objects may refer to each other in any order.
            m_idPerAtom[&mol][a] = NextId();
        }
    if (geometry.empty())
        return;
    // The indices were collected in ascending order, so the last is the largest. With geometry at
    // atoms 5 and 8 and six entries in atomIds, it grows to nine and the new entries start as 0.
    if (atomIds.size() <= static_cast<size_t>(geometry.back()))
        atomIds.resize(static_cast<size_t>(geometry.back()) + 1, 0);

    for (int a : geometry) {
        // The cast is to a reference, so an atom that reports IsGeom3D without being a vrGeom3d
        // throws std::bad_cast here.
        const auto& g = dynamic_cast<const vrGeom3d&>(*mol.GetAtom(a));
        auto* object = parent->AddChild(std::make_unique<ZVXGeometry>(IdOfAtom(&mol, a)));
        atomIds[static_cast<size_t>(a)] = object->GetID();
        object->RelationValue = g.GetValue();
        // Lists the members of a set in ascending atom order, for features defined by any number
        // of points.
        const auto idsOf = [&](const vrSet& atoms) {
            for (int m = atoms.NextMem(-1); m >= 0; m = atoms.NextMem(m))
                object->BasisObjects.push_back(IdOfAtom(&mol, m));
        };
        // For features built on exactly two objects. The first basis is written before the second,
        // and that order is the only thing that tells them apart in BasisObjects.
        const auto twoReferences = [&] {
            object->BasisObjects.push_back(IdOfAtom(&mol, g.GetBasis1()));
            object->BasisObjects.push_back(IdOfAtom(&mol, g.GetBasis2()));
        };
        // Features that give a line or plane from points change this to yellow, as does the plane
        // from a point and a line; the others stay magenta.
        ZVXColor color = kMagenta;
        switch (g.GetGeometryType()) {
        case vrGeom3d::kPointFromPointPointDistance:
            object->GeometricFeature = kZVXGeometricFeature_PointFromPointPointDistance;
            twoReferences();
            break;
        case vrGeom3d::kPointFromPointPointPercentage:
            object->GeometricFeature = kZVXGeometricFeature_PointFromPointPointPercentage;
            twoReferences();
            break;
        case vrGeom3d::kPointFromPointNormalDistance:
            object->GeometricFeature = kZVXGeometricFeature_PointFromPointNormalDistance;
            twoReferences();
            break;
        case vrGeom3d::kLineFromPoints:
            object->GeometricFeature = kZVXGeometricFeature_LineFromPoints;
            idsOf(g.GetAtoms());
            color = kYellow;
            break;
        case vrGeom3d::kPlaneFromPoints:
            object->GeometricFeature = kZVXGeometricFeature_PlaneFromPoints;
            idsOf(g.GetAtoms());
            color = kYellow;
            break;
        case vrGeom3d::kPlaneFromPointLine:
            object->GeometricFeature = kZVXGeometricFeature_PlaneFromPointLine;
            twoReferences();
            color = kYellow;
            break;
        case vrGeom3d::kCentroidFromPoints:
            object->GeometricFeature = kZVXGeometricFeature_CentroidFromPoints;
            // The centroid takes its points from GetCentroidPoints and not from the atom set used
            // for lines and planes.
            idsOf(g.GetCentroidPoints().GetAtoms());
            break;
        // Takes every geometry type not listed above, so a newly added type would be written as a
        // normal until it gets its own case.
        default:
            object->GeometricFeature = kZVXGeometricFeature_NormalFromPointPlane;
            twoReferences();
            break;
        }
        // The object holds an index into the colour table, not the colour itself, and that index
        // must fit 16 bits.
        object->foregroundColor.Set(static_cast<std::uint16_t>(FindOrAddColor(color)));
    }
}

// ---------------------------------------------------------------------------------------------
// Constraints

void VrToZvx::CtoX_WriteConstraints(ZVXObject* parent, const vrMolecule& mol)
{
    for (const vrConstraint& c : mol.GetConstraints()) {
        auto object = std::make_unique<ZVXConstraint>(NextId());
        const int kind = c.GetType();
        // The range test relies on the order of the enum: kExclusionSphere must stay the lowest
        // supported kind and kDistancePointPoint the highest. A kind outside it is not written,
        // though its id has been used up.
        if (kind < vrConstraint::kExclusionSphere || kind > vrConstraint::kDistancePointPoint)
            continue;
        // The defaults describe a constraint between two objects whose limits need no conversion;
        // the cases below change only what differs.
        double factor = 1.0;
        int references = 2;
        ZVXColor color = kMagenta;
        switch (kind) {
        case vrConstraint::kExclusionSphere:
            object->ConstraintType = kZVXConstraintType_ExclusionSphere;
            references = 1;
            color = kRed;
            break;
        // Four basis objects define the dihedral. Limits of 0.5236 and 1.0472 are written as about
        // 30 and 60.
        case vrConstraint::kDihedral:
            object->ConstraintType = kZVXConstraintType_Angle;
            references = 4;
            factor = kDegreesPerRadian;
            break;
        case vrConstraint::kAnglePlanePlane:
        case vrConstraint::kAngleLineLine:
            object->ConstraintType = kZVXConstraintType_Angle;
            factor = kDegreesPerRadian;
            break;
        case vrConstraint::kAnglePointPointPoint:
            object->ConstraintType = kZVXConstraintType_Angle;
            references = 3;
            factor = kDegreesPerRadian;
            break;
        // What is left after the sphere and the angles is written as a distance, with two
        // references and factor 1.
        default:
            object->ConstraintType = kZVXConstraintType_Distance;
            color = kBlue;
            break;
        }
        object->ConstraintMin = c.GetMin() * factor;
        object->ConstraintMax = c.GetMax() * factor;
        for (int i = 0; i < references; ++i)
            object->BasisObjects.push_back(IdOfAtom(&mol, c.GetBasis(i)));
        // The sphere's single basis object is already first in the list, and the atoms of its set
        // follow in ascending order. A reader can tell them apart only by position, so the basis
        // must be added before this loop.
        if (kind == vrConstraint::kExclusionSphere)
            for (int m = c.GetAtoms().NextMem(-1); m >= 0; m = c.GetAtoms().NextMem(m))
                object->BasisObjects.push_back(IdOfAtom(&mol, m));
        object->foregroundColor.Set(static_cast<std::uint16_t>(FindOrAddColor(color)));
        parent->AddChild(std::move(object));
    }
}

// ---------------------------------------------------------------------------------------------
// Bracket properties

void VrToZvx::CtoX_WriteMoleculeProperties(ZVXObject* graphicsParent, ZVXObject* groupParent, const vrMolecule& mol,
                                           const vrMoleculePropertyList& properties, vrExtents3D* outerBox)
{
    // Each property becomes a group, a pair of bracket graphics and the links between them. Nested
    // properties are handled by recursion: their groups become children of this group, while all
    // graphics stay under the same graphicsParent.
    const double s = std::trunc(m_scale);
    for (const auto& property : properties) {
        if (!property)
            continue;
        auto* group = groupParent->AddChild(std::make_unique<ZVXBracketedGroup>(NextId()));
        const vrSet& atoms = property->GetAtoms();
        for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
            group->BracketedObjectIDs.push_back(IdOfAtom(&mol, a));
        // Ids need not rise with the atom index, so the list is sorted once it is complete.
        std::sort(group->BracketedObjectIDs.begin(), group->BracketedObjectIDs.end());
        // The value is cast without a table, so the property types and ZVXBracketUsage must keep
        // the same numbers.
        group->BracketUsage = static_cast<ZVXBracketUsage>(property->GetType());
        switch (property->GetType()) {
        case vrMoleculeProperty::kSRU:
            group->SRULabel = property->GetText();
            break;
        case vrMoleculeProperty::kMixtureComponent:
            group->ComponentOrder = property->GetComponentNumber();
            break;
        case vrMoleculeProperty::kMultipleGroup:
            group->RepeatCount = property->GetCount();
            break;
        default:
            break;
        }

        vrExtents3D box;
        vrSmallestBoundingRect(mol, box, &atoms);
        // Room for the nested brackets is added before ScaleRect, while the box is still in the
        // molecule's own coordinates; from there on it is in scaled ones.
        ExtendBoundsForBrackets(mol, property->GetNested(), nullptr, box);
        m_mapping.ScaleRect(box);
        // Must run before this level's own bracket is placed: the nested calls include their boxes
        // in this one, so the outer bracket is laid around the inner ones.
        CtoX_WriteMoleculeProperties(graphicsParent, group, mol, property->GetNested(), &box);

        // A quarter of a standard bond, in whole exchange units.
        const double size = s > 0 ? std::trunc(m_scale * 0.25) * kCoreBondLength / s : 0.0;
        vrRect2D rect;
        ExtendBoundsForOneBracket(mol, box, size, &rect);
        // Hands the box to the enclosing level, which goes on with it after its recursive call
        // returns.
        if (outerBox)
            outerBox->Include(box);

        auto* left = graphicsParent->AddChild(std::make_unique<ZVXGraphic>(NextId()));
        left->GraphicType = kZVXGraphicType_Bracket;
        left->BracketType = kZVXBracketType_Square;
        // Both brackets are boxes of zero width: the left one uses rect.left twice and runs from
        // bottom to top, the right one uses rect.right twice and runs from top to bottom.
        left->boundingBox.Set(
            ZVXRectangle{Coordinate(rect.bottom), Coordinate(rect.left), Coordinate(rect.top), Coordinate(rect.left)});
        auto* right = graphicsParent->AddChild(std::make_unique<ZVXGraphic>(NextId()));
        right->GraphicType = kZVXGraphicType_Bracket;
        right->BracketType = kZVXBracketType_Square;
        right->boundingBox.Set(ZVXRectangle{Coordinate(rect.top), Coordinate(rect.right), Coordinate(rect.bottom),
                                            Coordinate(rect.right)});
        // Only the right bracket carries the usage and the label tag.
        right->BracketUsage = static_cast<ZVXBracketUsage>(property->GetType());

        const std::string display = property->GetDisplayText();
        auto* tag = right->AddChild(std::make_unique<ZVXObjectTag>(NextId()));
        // The label is stored twice, as the value of the tag and as the text object below it.
        tag->SetStringValue(display);
        tag->Name = "bracketusage";
        auto* text = tag->AddChild(std::make_unique<ZVXText>(NextId()));
        text->text = ZVXString(display);

        // The graphics are not children of the group, so the group refers to them by id through
        // these attachments, left first. The graphics must exist by then to have ids.
        auto* first = group->AddChild(std::make_unique<ZVXBracketAttachment>(NextId()));
        first->GraphicID = left->GetID();
        auto* second = group->AddChild(std::make_unique<ZVXBracketAttachment>(NextId()));
        second->GraphicID = right->GetID();
    }
}
