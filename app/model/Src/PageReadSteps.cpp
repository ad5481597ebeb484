// Steps of the page pass that tie the read objects to each other once all of them exist: 3-D
// geometries and constraints on their basis objects, contracted labels on their outer bonds,
// label sizes, charge symbols on their atoms, sequence bridges, chemical-property texts, and the
// crossings and double-bond sides of the new bonds. Each step that needs a neighbour subsystem
// is skipped while that neighbour is not installed; the read goes on without it.

#include "ZVXReader.h"

#include "BondGeometry.h"
#include "Document.h"
#include "LabelParser.h"
#include "Page.h"
#include "SequenceHandler.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVChemicalProperty.h"
#include "ZVGeometry.h"
#include "ZVGroupLikeThing.h"
#include "ZVSymbol.h"
#include "ZVTable.h"
#include "ZVText.h"
#include "ZvAnalysisService.h"
#include "ZvQueryService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"

#include "ZVXChemicalProperty.h"
#include "ZVXGeometry.h"
#include "ZVXPage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <vector>

namespace {

constexpr double kUnitsPerFixed = 20.0 / 65536.0;

// The page's objects from the read's first new one on.
ZvSetSelection NewObjects(Page* page, std::int32_t first)
{
    return ZvSetSelection(page, first, static_cast<int>(page->GetObjects().size()), false);
}

}  // namespace

void ZVXReader::BuildGeometries(const ZVXPage* tree, Page* page, bool placed)
{
    const ZVXObjectsRange geometryNodes = tree->ContainedObjects(kZVXObj_Geometry);
    const ZVXObjectsRange constraintNodes = tree->ContainedObjects(kZVXObj_Constraint);
    if (geometryNodes.empty() && constraintNodes.empty())
        return;
    if (!ZvServices::Queries().IsInstalled())
        return;

    std::map<std::int32_t, ZVGeometry*> made;
    // Atoms first, then geometries of this page; ids that built nothing are left out.
    const auto fillBasis = [&](ZVBasisVector& basis, const std::vector<std::int32_t>& ids) {
        for (const std::int32_t id : ids) {
            if (const auto atom = atoms->find(id); atom != atoms->end() && atom->second)
                basis.AddBasisObject(atom->second);
            else if (const auto geometry = made.find(id); geometry != made.end() && geometry->second)
                basis.AddBasisObject(geometry->second);
        }
    };
    const auto finish = [&](const ZVXGraphicObject* node, ZVObject* object) {
        SetColor(node, object);
        if (node->zOrder.present)
            NoteZOrder(node->zOrder.value, object);
        BuildZVTags(node, object, page, placed);
        object->ReadZVX(node, *fonts);
    };

    try {
        // Made in a first pass, so that geometries may name each other in any order.
        for (const auto& [tag, child] : geometryNodes) {
            const auto* node = dynamic_cast<const ZVXGeometry*>(child);
            if (!node)
                continue;
            if (ZVGeometry* geometry = page->MakeZVGeometry(node->GeometricFeature, node->GetID()))
                made[node->GetID()] = geometry;
        }
        for (const auto& [tag, child] : geometryNodes) {
            const auto* node = dynamic_cast<const ZVXGeometry*>(child);
            const auto found = node ? made.find(node->GetID()) : made.end();
            if (found == made.end())
                continue;
            ZVGeometry* geometry = found->second;
            geometry->SetRelationValue(node->RelationValue);
            fillBasis(*geometry, node->BasisObjects);
            if (geometry->GetBasisObjects().size() < static_cast<std::size_t>(geometry->MinBasisObjects())) {
                made.erase(found);
                geometry->Delete();
                continue;
            }
            finish(node, geometry);
        }
        for (const auto& [tag, child] : constraintNodes) {
            const auto* node = dynamic_cast<const ZVXConstraint*>(child);
            if (!node)
                continue;
            ZVConstraint* constraint = page->MakeZVConstraint(node->ConstraintType, node->GetID());
            if (!constraint)
                continue;
            fillBasis(*constraint, node->BasisObjects);
            if (constraint->GetBasisObjects().size() < static_cast<std::size_t>(constraint->MinBasisObjects())) {
                constraint->Delete();
                continue;
            }
            finish(node, constraint);
            constraint->Validate();
            constraint->ModifiedBounds();
            constraint->Invalidate();
            // The range is stored last: validation computes the constraint's own.
            constraint->SetLowerValue(node->ConstraintMin);
            constraint->SetUpperValue(node->ConstraintMax);
        }
    } catch (const MissingService&) {
        // The 3-D subsystem's provider lacks these objects: the page is read without them.
    }
}

void ZVXReader::ConnectContractedLabels(Page* page)
{
    std::vector<std::pair<ZVText*, std::map<std::int32_t, std::int32_t>>> otherPages;
    for (auto& [label, connections] : nicknameConnections) {
        if (!label)
            continue;
        if (label->GetPage() != page) {
            otherPages.emplace_back(label, std::move(connections));
            continue;
        }
        auto* parser = dynamic_cast<LabelParserContracted*>(label->GetParser());
        if (!parser)
            continue;
        // The hidden structure belongs to the label, not to the page.
        const ZVObjectSet<ZVObject*> hidden = parser->GetObjects();
        for (ZVObject* object : hidden)
            page->RemoveObject(object);
        LabelParserContracted::ECMap map;
        for (const auto& [nodeID, bondID] : connections) {
            const auto bond = bonds.find(bondID);
            const auto atom = atoms->find(nodeID);
            if (bond != bonds.end() && bond->second && atom != atoms->end() && atom->second)
                map.emplace_back(atom->second, bond->second);
        }
        if (map.empty()) {
            if (auto* owner = dynamic_cast<ZVAtom*>(label->GetLabelAtom()))
                map = owner->ConstructEcMap(parser->GetAttachmentPoints());
        }
        parser->SetECMap(map);
    }
    nicknameConnections = std::move(otherPages);
}

void ZVXReader::MakeQueuedLabels()
{
    if (pendingLabels.empty() || !ZvServices::TextObjects().IsInstalled())
        return;
    CreateZVTitlesFromScratch(nullptr, nullptr);
}

void ZVXReader::ResizeLabels(Page* page, bool placed)
{
    // Only the labels the read kept for it are sized here: without any, no selection is built.
    if ((geometryUnchanged && labelUnchanged) || labelsToResize.empty())
        return;
    const ZvSetSelection added = NewObjects(page, firstNewObjectIndex);
    const Matrix& m = placed ? placedLabel : label;
    for (ZVAtom* atom : added.RefreshCachedAtoms()) {
        ZVText* text = atom ? atom->GetLabel() : nullptr;
        // Taken out of the set: a later tree page read onto this page finds its atoms again in
        // the new objects, and their labels are sized already.
        if (text && labelsToResize.erase(text) != 0)
            text->ResizeOneCaption(m);
    }
}

void ZVXReader::AttachChargeSymbols(Page* page)
{
    // Every charge of the page, not only the new ones; a copy, since attaching one changes the
    // page's lists. The page keeps its charges apart: reading its every symbol for each record
    // made a long file with a stereo mark per structure cost what the page held.
    const std::vector<ZVSymbol*> symbols = page->ChargeSymbols();
    if (symbols.empty())
        return;
    try {
        ZvToolService& tools = *ZvServices::Tools().operator->();
        for (ZVSymbol* symbol : symbols) {
            if (!symbol || symbol->IsDeleted() || !symbol->IsChargeOrRadical())
                continue;
            auto* atom = dynamic_cast<ZVAtom*>(tools.FindClosestChargeableObject(page->AllObjects(), *symbol));
            ZVText* text = atom ? atom->GetLabel() : nullptr;
            LabelParser* parser = text ? text->GetParser() : nullptr;
            // A plain label is parsed again with its charge; a contracted one keeps its structure.
            if (parser && !dynamic_cast<LabelParserContracted*>(parser))
                text->ClearParser();
        }
    } catch (const MissingService&) {
        // Without the tools' charge finder the symbols stay free until they are next looked at.
    }
}

void ZVXReader::CleanUpSequences(Page* page)
{
    SequenceHandler* handler = page->GetDocument()->GetSequenceHandler();
    if (!handler)
        return;
    // A read without a sequence builds no selection: the new objects are the last of the page's
    // order, looked at from its end.
    const ZVOrderedObjects& objects = page->GetObjects();
    const long fresh = static_cast<long>(objects.size()) - std::max<long>(firstNewObjectIndex, 0);
    bool anySequence = false;
    auto it = objects.rbegin();
    for (long i = 0; i < fresh && !anySequence; ++i, ++it)
        if (auto* fragment = IsPlainAtomOrBond(*it) ? nullptr : dynamic_cast<ZVFragment*>(*it);
            fragment && fragment->IsFragment())
            anySequence = fragment->GetSequenceType() != 0;
    if (!anySequence)
        return;
    const ZvSetSelection added = NewObjects(page, firstNewObjectIndex);
    // The fragments are taken from the new objects themselves: the selection's fragment list
    // walks every group of the page, which made each paste cost what the page already held.
    std::vector<ZVFragment*> sequences;
    for (ZVObject* object : added.GetObjects())
        if (auto* fragment = dynamic_cast<ZVFragment*>(object);
            fragment && fragment->IsFragment() && fragment->GetSequenceType() != 0)
            sequences.push_back(fragment);
    for (ZVFragment* fragment : sequences)
        handler->CleanUpBridges(fragment);
}

void ZVXReader::BuildChemicalProperties(const ZVXPage* tree, Page* page, bool placed)
{
    const ZVXObjectsRange nodes = tree->ContainedObjects(kZVXObj_ChemicalProperty);
    if (nodes.empty() || !ZvServices::Analysis().IsInstalled())
        return;
    Document& document = *page->GetDocument();
    try {
        for (const auto& [tag, child] : nodes) {
            const auto* node = dynamic_cast<const ZVXChemicalProperty*>(child);
            if (!node || node->BasisObjects.empty())
                continue;
            const auto shown = texts.find(node->ChemicalPropertyDisplayID);
            if (shown == texts.end())
                continue;
            ZVText* display = shown->second;
            std::set<std::int32_t> kinds(node->ChemicalPropertyType.begin(), node->ChemicalPropertyType.end());
            if (kinds.empty())
                kinds.insert(0);
            ZVChemicalProperty* property = page->MakeZVChemicalProperty(kinds, display);
            if (!property)
                continue;
            property->SetID(document.ChooseID(node->GetID()));
            property->SetName(node->Name);
            if (node->ChemicalPropertyIsActive)
                property->Activate();
            else
                property->Deactivate();
            property->SetPositioning(static_cast<PositioningType>(node->PositioningType));
            // Degrees in 16.16, read as unsigned.
            property->SetPositioningAngle(static_cast<std::uint32_t>(node->PositioningAngle) * std::numbers::pi /
                                          180.0 / 65536.0);
            property->SetPositioningOffset(
                ApplyMatrix({node->PositioningOffset.x * kUnitsPerFixed, node->PositioningOffset.y * kUnitsPerFixed, 0},
                            placed, false));
            std::vector<ZVObject*> basis;
            for (const std::int32_t id : node->BasisObjects)
                if (const auto found = objectsByID.find(id); found != objectsByID.end() && found->second)
                    basis.push_back(found->second);
            property->AddBasisObjects(basis);
            if (property->GetBasisObjectCount() == 0)
                property->Delete();
            else if (property->GetDisplay() && display)
                ZvServices::Analysis()->UpdateOnEditText(*property, property->GetDisplay()->GetText(),
                                                         display->GetText(), false);
        }
    } catch (const MissingService&) {
        // The property subsystem is not there: the texts stay plain captions.
    }
}

void ZVXReader::CheckCrossingsAndDoubleBonds(Page* page)
{
    // Live properties would recompute on every crossing and side change; they are switched off
    // meanwhile and recompute once afterwards.
    std::vector<ZVChemicalProperty*> switchedOff;
    const auto switchOff = [&switchedOff](Page& on) {
        for (ZVChemicalProperty* property : on.ChemicalProperties()) {
            if (property && property->IsActive()) {
                switchedOff.push_back(property);
                property->Deactivate();
            }
        }
    };
    const auto switchOn = [&]() {
        // Nothing was switched off: the new objects need no keeping aside.
        if (switchedOff.empty())
            return;
        Document& document = *page->GetDocument();
        const ZVObjectSet<ZVObject*> newObjects = document.NewObjects();
        for (ZVChemicalProperty* property : switchedOff) {
            if (Page* shown = property->GetDisplayPage())
                shown->ProcessAllChangedChemistry();
            property->ResetPreviousBounds();
            property->Activate();
        }
        document.NewObjects() = newObjects;
    };
    switchOff(*page);
    for (ZVTable* table : page->Tables())
        if (table)
            for (Page* cell : table->GetCellPages())
                if (cell)
                    switchOff(*cell);

    try {
        if (!page->Bonds().empty()) {
            // Both steps look at the bonds this read made: gathered once. Neither adds or removes
            // a bond.
            const ZvSetSelection added(page, firstNewObjectIndex, static_cast<int>(page->GetObjects().size()), false);
            const ZVObjectSet<ZVBond*> made = added.RefreshCachedBonds();
            CheckCrossings(page, page->GetContainingTable() != nullptr ? nullptr : &made);
            KeepDoubleBondPositions(page, &made);
        }
    } catch (...) {
        switchOn();
        throw;
    }
    switchOn();
}

void ZVXReader::CheckCrossings(Page* page, const ZVObjectSet<ZVBond*>* given)
{
    try {
        ZvToolService& tools = *ZvServices::Tools().operator->();
        if (tools.IsCrossCheckDeferred())
            return;
        page->AddBondsToTreeFromSet(page->BondsAwaitingIndex(), 0);
        // Only pairs with a bond this read made can cross unrecorded: the page's other bonds were
        // checked against each other when they were made or last moved, and a check only adds
        // crossings. Each such pair is checked from both ends, as a walk over every bond of the
        // page would, so a read costs what it makes rather than what the page holds.
        // A table's cell page is built whole by the read, from its first object on.
        std::optional<ZVObjectSet<ZVBond*>> gathered;
        if (given == nullptr) {
            const int first = page->GetContainingTable() != nullptr ? 0 : firstNewObjectIndex;
            gathered =
                ZvSetSelection(page, first, static_cast<int>(page->GetObjects().size()), false).RefreshCachedBonds();
        }
        const ZVObjectSet<ZVBond*>& made = given != nullptr ? *given : *gathered;
        for (ZVBond* bond : made) {
            const std::unique_ptr<ZVObjectSet<ZVBond*>> near = page->BuildHitSet(bond);
            if (!near)
                continue;
            for (ZVBond* other : *near) {
                bond->CrossCheck(other);
                if (made.count(other) == 0)
                    other->CrossCheck(bond);
            }
        }
    } catch (const MissingService&) {
        // Without the tools' crossing test the bonds are drawn uncrossed until they are edited.
    }
}
