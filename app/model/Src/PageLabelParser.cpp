// Rebuilding the hidden structure of a contracted label after its nickname's definition changed:
// the definition, scaled to the label's fragment, is read in beside the label, takes over the
// label's outside bonds at its attachment points and is contracted into the label again.

#include "Page.h"

#include "LabelParser.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVGroupLikeThing.h"
#include "ZVObjectSet.h"
#include "ZVText.h"
#include "ZvDocumentIOService.h"
#include "ZvSelection.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"

#include <algorithm>
#include <vector>

namespace {

// The connection kinds of an attachment point that hands its bond on to the atom inside.
bool PassesItsBondOn(std::int32_t kind)
{
    return kind == kConnectionUnspecified || kind == kConnectionDiamond || kind == kConnectionStar ||
        kind == kConnectionWavy;
}

// The atom's outside bonds: those the contracted label's map gives for its attachment points, in
// their order, then the rest of the atom's bonds.
std::vector<ZVBond*> ExternalBonds(const ZVAtom& atom)
{
    std::vector<ZVBond*> bonds;
    const auto listed = [&bonds](const ZVBond* bond) {
        return std::find(bonds.begin(), bonds.end(), bond) != bonds.end();
    };
    if (const auto* contracted = dynamic_cast<const LabelParserContracted*>(atom.GetLabel()->GetParser())) {
        for (const ZVAtom* point : contracted->GetAttachmentPoints())
            for (const auto& [hidden, bond] : contracted->GetECMap())
                if (hidden == point && bond != nullptr && !listed(bond)) {
                    bonds.push_back(bond);
                    break;
                }
    }
    for (ZVBond* bond : atom.GetBonds())
        if (!listed(bond))
            bonds.push_back(bond);
    return bonds;
}

}  // namespace

void Page::UpdateLabelParser(ZVAtom& atom)
{
    if (!atom.IsLabeled() || atom.GetLabel() == nullptr || atom.GetPage() == nullptr)
        return;
    Page& target = *atom.GetPage();
    const std::vector<ZVBond*> external = ExternalBonds(atom);
    const std::size_t before = target.GetObjects().size();

    ZVObjectSet<ZVObject*> definition;
    for (ZVObject* object : m_objects)
        definition.insert(object);
    ZvServices::TextObjects()->ExpandLabel(definition, true);

    const double definitionMedian = m_allObjects->FindMedianBond();
    double k = 1;
    if (definitionMedian != 0) {
        const auto* fragment = dynamic_cast<const ZVFragment*>(atom.GetOwnGroup());
        const double wanted =
            fragment != nullptr ? fragment->GetMedianBondLength() : target.AllObjects().FindMedianBond();
        k = wanted / definitionMedian;
    }
    ZvServices::Tools()->ScaleStructure(*m_allObjects, k);

    const ZVXDocument* tree = ZvServices::DocumentIO()->GetZVXDocumentObject(*m_allObjects);
    if (tree == nullptr)
        return;
    ZvServices::DocumentIO()->ReadZVX(target, *tree, 1, 0, nullptr, qk::PointTemplate3D<double>(0, 0, 0));

    // The new objects, in drawing order.
    std::vector<ZVObject*> added;
    std::size_t index = 0;
    for (ZVObject* object : target.GetObjects())
        if (index++ >= before)
            added.push_back(object);

    ZVObjectSet<ZVObject*> made;
    std::vector<ZVAtom*> inner;
    std::vector<ZVAtom*> leavingAtoms;
    std::vector<ZVBond*> leavingBonds;
    for (ZVObject* object : added) {
        auto* newAtom = dynamic_cast<ZVAtom*>(object);
        if ((newAtom == nullptr && dynamic_cast<ZVBond*>(object) == nullptr) || object->GetParent() != nullptr)
            continue;
        object->SetGroup(atom.GetOwnGroup());
        object->SetColor(atom.GetColor());
        if (newAtom != nullptr)
            object->SetDrawSettings(atom.GetOwnDrawSettings());
        made.insert(object);
        if (newAtom != nullptr && newAtom->GetAtomType() == kAtomExternalConnection &&
            PassesItsBondOn(newAtom->GetExternalConnectionType()) && newAtom->GetBonds().size() == 1) {
            ZVBond* bond = newAtom->GetBonds().front();
            if (ZVAtom* other = bond->OtherAtom(newAtom)) {
                inner.push_back(other);
                leavingAtoms.push_back(newAtom);
                leavingBonds.push_back(bond);
            }
        }
    }

    for (std::size_t i = 0; i < external.size() && i < inner.size(); ++i) {
        ZVAtom* to = inner[i];
        ZVBond* reference = to->GetBonds().empty() ? nullptr : to->GetBonds().front();
        external[i]->TransferConnection(&atom, to, reference);
    }

    // The attachment points and their bonds go; a bond first, so that deleting its atom does not
    // take it along twice.
    for (ZVBond* bond : leavingBonds) {
        made.erase(bond);
        if (!bond->IsDeleted())
            bond->Delete();
    }
    for (ZVAtom* point : leavingAtoms) {
        made.erase(point);
        if (!point->IsDeleted())
            point->Delete();
    }

    ZVText* label = atom.GetLabel();
    ZvServices::TextObjects()->ContractLabel(*label, made, true);
    label->ModifiedBounds();
}
