// Exchange tree to sketch: the document records, reaction steps and atom maps, joint sketches of
// 3D features that span fragments, the walk of one level and the passes after it.

#include "ffZVXToSketch.h"

#include <algorithm>

#include "ZVXArrow.h"
#include "ZVXBond.h"
#include "ZVXBracketedGroup.h"
#include "ZVXChemicalProperty.h"
#include "ZVXCurve.h"
#include "ZVXDocument.h"
#include "ZVXGeometry.h"
#include "ZVXGraphic.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNamedAlternativeGroup.h"
#include "ZVXNode.h"
#include "ZVXPage.h"
#include "ZVXRLogic.h"
#include "ZVXReactionStep.h"
#include "ZVXText.h"
#include "ZVXTreeUtilities.h"

// The converter does all its work in its constructor and fills this file through the pointer, so
// it can be a local that ends here. A tree that is not a document, or has no page, adds no
// records.
MDLSketchFile::MDLSketchFile(const ZVXObject* tree) { ZVXToSketch converter(tree, this); }

namespace {

// These three are the objects that ReadSubObjs writes as nested sketches.
bool IsGroupLike(const ZVXObject* object)
{
    const std::uint16_t tag = object->GetTag();
    return tag == ZVXFragment::kTag || tag == ZVXGroup::kTag || tag == ZVXNamedAlternativeGroup::kTag;
}

}  // namespace

ZVXToSketch::ZVXToSketch(const ZVXObject* tree, MDLSketchFile* target)
    : file(target)
{
    doc = dynamic_cast<const ZVXDocument*>(tree);
    if (doc == nullptr)
        return;
    const ZVXObjectsRange pages = doc->ContainedObjects(kZVXObj_Page);
    // The first page alone is converted. When there is none, doc is reset as well, so the two
    // pointers are either both set or not used.
    if (pages.empty() || (page = dynamic_cast<const ZVXPage*>(pages.begin()->second)) == nullptr) {
        doc = nullptr;
        return;
    }

    // Keyed by the id of the text that displays the property, so that ReadSubObjs can tell such a
    // text from an ordinary one and skip it.
    for (const auto& [tag, child] : page->ContainedObjects(kZVXObj_ChemicalProperty))
        if (const auto* property = dynamic_cast<const ZVXChemicalProperty*>(child); property && !property->Name.empty())
            propertyDisplays[property->ChemicalPropertyDisplayID] = property;

    zvxsketch::Add<MDLSketchByte>(file, kSketch_Version, 4);
    // The object count is written near the start but known only at the end. topCounter points at
    // the record, which stays in the file and is raised as objects are added; its current value is
    // also the next object's number.
    topCounter = zvxsketch::Add<MDLSketchWord>(file, kSketch_Totobjs, 0);
    file->AddSubObj(Color(kSketch_Pen_RGB2Color, 0));
    file->AddSubObj(Color(kSketch_Fill_RGB2Color, 0));
    if (doc->settings.labelStyle.present) {
        const ZVXFontStyle& style = doc->settings.labelStyle.value;
        // The size is halved and just the lowest three bits of the face are kept.
        zvxsketch::Add<MDLSketchFont>(file, kSketch_Font, FontFamily(style.font), style.size / 2, style.face & 7);
    }

    // Must come before the walk, which ends by linking the members listed here. The joint sketches
    // follow, also before the walk, because they record the fragments that it then has to skip.
    ReadReactionSteps();
    ReadGeometriesAndConstraintsCrossingFragments(file, topCounter);
    for (const auto& [tag, child] : page->ContainedObjects(kZVXObj_BracketedGroup))
        ReadNoncrossingBrackets(file, page, dynamic_cast<const ZVXBracketedGroup*>(child), topCounter, 0);

    IDMap idMap;
    NumberMap numberMap;
    ReadSubObjs(page, file, topCounter, idMap, numberMap, false, nullptr);

    // The order of the last passes matters: chains come first, then empty links for objects that
    // still have none, then the layout once no more objects are added, and last the closing
    // record.
    ReadRGroupChains();
    for (const auto& record : file->subObjs)
        AddRxnAtchsIfNecessary(record.get());
    LayOut();
    zvxsketch::AddFlag(file, kSketch_EndSketch);
}

ZVXToSketch::~ZVXToSketch() = default;

void ZVXToSketch::ReadReactionSteps()
{
    // The member list is flat, with -1 before the first step and after each one. A step with
    // reactant 5, arrow 9 and product 7 gives -1, 5, 9, 7, -1. A neighbour of -1 thus means the
    // end of the chain.
    stepMembers.assign(1, -1);
    std::vector<const ZVXReactionStep*> steps;
    // Steps inside schemes are collected before those placed directly on the page, and this order
    // determines the map numbers.
    for (const auto& [tag, scheme] : page->ContainedObjects(kZVXObj_ReactionScheme))
        if (dynamic_cast<const ZVXReactionScheme*>(scheme))
            for (const auto& [stepTag, step] : scheme->ContainedObjects(kZVXObj_ReactionStep))
                if (const auto* typed = dynamic_cast<const ZVXReactionStep*>(step))
                    steps.push_back(typed);
    for (const auto& [tag, step] : page->ContainedObjects(kZVXObj_ReactionStep))
        if (const auto* typed = dynamic_cast<const ZVXReactionStep*>(step))
            steps.push_back(typed);

    // The number runs on across steps, so pairs of different steps do not share one. Both atoms of
    // a pair get the same number; an atom in several pairs keeps the last.
    int mapNumber = 1;
    for (const ZVXReactionStep* step : steps) {
        auto append = [&](const std::vector<std::int32_t>& ids) {
            stepMembers.insert(stepMembers.end(), ids.begin(), ids.end());
        };
        append(step->ReactionStepReactants);
        append(step->ReactionStepObjectsAboveArrow);
        append(step->ReactionStepObjectsBelowArrow);
        for (std::int32_t id : step->ReactionStepArrows) {
            // Follow superseding graphics to the object that replaced them; a cycle ends there.
            std::set<std::int32_t> met{id};
            // With 4 superseded by 6 and 6 by 8, the list gets 8. The set of ids met stops a loop
            // such as 4, 6, 4, and an id that is not found ends the search where it stands.
            while (true) {
                const auto* graphic = dynamic_cast<const ZVXGraphicObject*>(page->FindByIDRecursive(id));
                if (graphic == nullptr || graphic->supersededBy == 0 || !met.insert(graphic->supersededBy).second)
                    break;
                id = graphic->supersededBy;
            }
            stepMembers.push_back(id);
        }
        append(step->ReactionStepProducts);
        stepMembers.push_back(-1);
        for (const ZVXIDPair& pair : step->ReactionStepAtomMap) {
            atomMapNumbers[pair.first] = mapNumber;
            atomMapNumbers[pair.second] = mapNumber;
            ++mapNumber;
        }
    }
}

bool ZVXToSketch::IsStepMember(std::int32_t id) const
{
    // -1 is the separator in the list and would always be found, so it is ruled out first.
    return id != -1 && std::find(stepMembers.begin(), stepMembers.end(), id) != stepMembers.end();
}

// Goes from a feature down through its basis objects, which may be features themselves, to objects
// that are not, and collects the parents of those. The visited set ends circular references; the
// list keeps the order of discovery and holds a parent once.
void ZVXToSketch::FindFragmentsReferencedBy(const ZVXObject* object, Objects& containers,
                                            std::set<const ZVXObject*>& visited)
{
    if (object == nullptr || !visited.insert(object).second)
        return;
    const std::vector<std::int32_t>* basis = nullptr;
    if (const auto* geometry = dynamic_cast<const ZVXGeometry*>(object))
        basis = &geometry->BasisObjects;
    else if (const auto* constraint = dynamic_cast<const ZVXConstraint*>(object))
        basis = &constraint->BasisObjects;
    if (basis == nullptr) {
        // An object that is no feature counts through its parent, which may be null for an object
        // without one; the caller skips such entries when it writes.
        if (std::find(containers.begin(), containers.end(), object->GetParent()) == containers.end())
            containers.push_back(object->GetParent());
        return;
    }
    for (std::int32_t id : *basis)
        if (const ZVXObject* found = page->FindByIDRecursive(id))
            FindFragmentsReferencedBy(found, containers, visited);
}

void ZVXToSketch::ReadGeometriesAndConstraintsCrossingFragments(MDLSketchObj* receiver, MDLSketchWord* counter)
{
    // Features in page order, geometries first, each with the objects holding its atoms.
    std::vector<std::pair<const ZVXObject*, Objects>> containers;
    for (ZVXDatumID tag : {kZVXObj_Geometry, kZVXObj_Constraint})
        for (const auto& [childTag, feature] : page->ContainedObjects(tag))
            if (dynamic_cast<const ZVXGeometry*>(feature) || dynamic_cast<const ZVXConstraint*>(feature)) {
                Objects found;
                std::set<const ZVXObject*> visited;
                FindFragmentsReferencedBy(feature, found, visited);
                containers.emplace_back(feature, std::move(found));
            }

    std::vector<Objects> members(containers.size());
    std::vector<bool> merged(containers.size(), false);
    // Joins each feature to the first earlier group that shares a container. If A uses fragments 1
    // and 2 and B uses 2 and 3, B goes into A's group, which then covers 1, 2 and 3. A match equal
    // to f means that the feature starts a group of its own.
    for (std::size_t f = 0; f < containers.size(); ++f) {
        std::size_t match = f;
        for (const ZVXObject* object : containers[f].second) {
            for (std::size_t k = 0; k < f && match == f; ++k) {
                const Objects& set = containers[k].second;
                // A merged entry is passed over because its containers now belong to the group
                // that took it in.
                if (!merged[k] && std::find(set.begin(), set.end(), object) != set.end())
                    match = k;
            }
            if (match != f)
                break;
        }
        members[match].push_back(containers[f].first);
        if (match != f) {
            for (const ZVXObject* object : containers[f].second)
                if (std::find(containers[match].second.begin(), containers[match].second.end(), object) ==
                    containers[match].second.end())
                    containers[match].second.push_back(object);
            merged[f] = true;
        }
    }

    for (std::size_t k = 0; k < containers.size(); ++k) {
        const Objects& set = containers[k].second;
        // A feature whose atoms lie in one container needs no joint sketch, and that container is
        // left to the ordinary walk.
        if (merged[k] || set.size() < 2)
            continue;
        auto mol = std::make_unique<MDLSketchObjObj>(kSketch_Obj, kSketchObj_mol);
        auto sub = std::make_unique<MDLSketchObj>(kSketch_BegSketch);
        auto* groupCounter = zvxsketch::Add<MDLSketchWord>(sub.get(), kSketch_Totobjs, 0);
        // One pair of maps serves all containers of the group, so numbers run on from one fragment
        // to the next and a feature can refer to atoms in any of them.
        IDMap idMap;
        NumberMap numberMap;
        for (std::size_t i = 0; i < set.size(); ++i) {
            if (set[i] == nullptr)
                continue;
            // The 3D features are asked for with the last container, when the atoms of the others
            // already have their numbers.
            ReadSubObjs(set[i], sub.get(), groupCounter, idMap, numberMap, i + 1 == set.size(), &members[k]);
            // Keeps ReadSubObjs from writing the fragment a second time as a nested sketch.
            writtenFragments.insert(set[i]->GetID());
        }
        // For the enclosing sketch the whole joint molecule is one object, whatever groupCounter
        // has reached inside it.
        counter->value += 1;
        zvxsketch::AddFlag(sub.get(), kSketch_EndSketch);
        mol->AddSubObj(std::move(sub));
        receiver->AddSubObj(std::move(mol));
    }
}

void ZVXToSketch::AddRxnAtchsIfNecessary(MDLSketchObj* record)
{
    const auto* object = dynamic_cast<const MDLSketchObjObj*>(record);
    // Records that are not objects, such as pen colours, are passed over, as are R-group logic and
    // objects that a step or a chain has already linked. This pass therefore has to run after
    // those.
    if (object == nullptr || object->objType == kSketchObj_rlogic || record->HasSubObj(kSketch_RxnAtch))
        return;
    zvxsketch::Prepend(record, std::make_unique<MDLSketchWordPair>(kSketch_RxnAtch, -1, -1));
}

// The number is the counter's value before it is raised, so the first object is 0. The map keeps a
// plain pointer, which stays valid when the caller then moves the owning pointer into the sketch.
// Without idMap the object gets a number but can't be found by id.
void ZVXToSketch::Number(MDLSketchObj* record, MDLSketchWord* counter, NumberMap& numberMap, IDMap* idMap,
                         std::int32_t id)
{
    numberMap[counter->value] = record;
    if (idMap != nullptr)
        (*idMap)[id] = counter->value;
    counter->value += 1;
}

// Writes one level of the tree into one sketch. Numbers are given in the order in which the
// records are added, and later steps look up earlier objects in idMap, so nodes precede bonds,
// bonds precede attachment lists, and the step links come last. Nested levels call this again with
// maps and a counter of their own.
void ZVXToSketch::ReadSubObjs(const ZVXObject* container, MDLSketchObj* receiver, MDLSketchWord* counter, IDMap& idMap,
                              NumberMap& numberMap, bool with3D, const Objects* featureSet)
{
    bool absolute = false, racemic = false, relative = false;
    AnyAbsRacRelMarkers(container, absolute, racemic, relative);
    // The parent's markers count only when the container has none at all; the two are not mixed.
    if (!absolute && !racemic && !relative && container->GetParent() != nullptr)
        AnyAbsRacRelMarkers(container->GetParent(), absolute, racemic, relative);

    // Texts; the first of an alternative group names the group.
    const auto* containerNode = dynamic_cast<const ZVXNode*>(container);
    const bool alternative = container->GetTag() == ZVXNamedAlternativeGroup::kTag ||
        (containerNode != nullptr && containerNode->NodeType == kZVXNodeType_AnonymousAlternativeGroup);
    for (const auto& [tag, child] : container->ContainedObjects(kZVXObj_Text)) {
        const auto* text = dynamic_cast<const ZVXText*>(child);
        if (text == nullptr || propertyDisplays.count(text->GetID()))
            continue;
        if (alternative) {
            // Here the text is replaced by an R-group id object in the text's bounds, and its
            // wording is kept with the group number. The object takes a number but has no entry in
            // either map. The break leaves out further texts.
            const int n = GetRgNum(container->GetID(), receiver);
            auto* id = zvxsketch::Add<MDLSketchObjObj>(receiver, kSketch_Obj, kSketchObj_rgroupid);
            zvxsketch::Add<MDLSketchRect>(id, kSketch_Obj_coords, text->boundingBox.value);
            zvxsketch::Add<MDLSketchByte>(id, kSketch_RGroupNo, n);
            rgroupLabels[text->text.Text()] = n;
            counter->value += 1;
            break;
        }
        auto* record = zvxsketch::Add<MDLSketchObjObj>(receiver, kSketch_Obj, kSketchObj_text);
        ReadText(record, text);
    }

    // Nodes, each followed by its enhanced-stereo group.
    FragmentMap fragmentMap;
    std::vector<const ZVXNode*> deferredPoints;
    std::vector<const ZVXNode*> linkNodes;
    for (const auto& [tag, child] : container->ContainedObjects(kZVXObj_Node)) {
        const auto* node = dynamic_cast<const ZVXNode*>(child);
        if (node == nullptr)
            continue;
        auto atom = std::make_unique<MDLSketchObjObj>(kSketch_Obj, kSketchObj_atom);
        if (node->NodeType == kZVXNodeType_LinkNode && node->connectedNodes.size() == 2)
            linkNodes.push_back(node);
        if (!ReadAtom(node, atom.get(), container, fragmentMap, deferredPoints))
            continue;
        // Taken before Number raises the counter, because the stereo group has to refer to the
        // atom by this number.
        const int atomNumber = counter->value;
        Number(atom.get(), counter, numberMap, &idMap, node->GetID());
        receiver->AddSubObj(std::move(atom));
        if (auto stereo = StereoSGroup(node, atomNumber, racemic, relative)) {
            Number(stereo.get(), counter, numberMap);
            receiver->AddSubObj(std::move(stereo));
        }
    }

    // Bonds follow all the nodes of the container, so idMap already holds the atoms that were
    // written.
    for (const auto& [tag, child] : container->ContainedObjects(ZVXDatumID(ZVXBond::kTag))) {
        const auto* bond = dynamic_cast<const ZVXBond*>(child);
        if (bond == nullptr)
            continue;
        auto record = std::make_unique<MDLSketchObjObj>(kSketch_Obj, kSketchObj_bond);
        if (!ReadBond(bond, record.get(), idMap, numberMap))
            continue;
        Number(record.get(), counter, numberMap, &idMap, bond->GetID());
        receiver->AddSubObj(std::move(record));
    }

    // Attachment lists of contracted labels: the bonds leaving the label, by number.
    for (const auto& [fragment, atomRecord] : fragmentMap) {
        // This has to wait until after the bonds, since the list consists of their numbers.
        auto* list = zvxsketch::Add<MDLSketchCountedWords>(atomRecord, kSketch_Abbrev_atch);
        const auto* holder = dynamic_cast<const ZVXNode*>(fragment->GetParent());
        if (holder == nullptr || holder->connectedBonds.empty())
            continue;
        std::vector<std::int32_t> ids;
        // The stored order is used only when it has as many entries as the label has bonds;
        // otherwise the order of the connected bonds applies. Bonds without a number are left out,
        // so the list may be shorter than either.
        if (holder->BondOrdering && holder->BondOrdering->size() == holder->connectedBonds.size())
            ids = *holder->BondOrdering;
        else
            for (const ZVXBond* bond : holder->connectedBonds)
                ids.push_back(bond->GetID());
        for (std::int32_t id : ids) {
            const auto found = idMap.find(id);
            if (found != idMap.end() && found->second > 0)
                list->values.push_back(found->second);
        }
    }

    AbbreviationSGroup(receiver, container, counter, idMap, numberMap, deferredPoints);

    for (const ZVXNode* link : linkNodes) {
        auto* sgroup = zvxsketch::Add<MDLSketchObjObj>(receiver, kSketch_Obj, kSketchObj_sgroup);
        zvxsketch::Add<MDLSketchByte>(sgroup, kSketch_SGroupType, 1);
        auto* attach = zvxsketch::Add<MDLSketchSGroupNewAtch>(sgroup, kSketch_SGroupNewAtch);
        // Gives 0 for a null object and for one that has no number in this sketch.
        auto numberOf = [&](const ZVXObject* object) {
            const auto found = object ? idMap.find(object->GetID()) : idMap.end();
            return found == idMap.end() ? 0 : found->second;
        };
        // One entry per side of the link node: the number of the bond, then that of the node
        // itself. The two counts set below match these two entries.
        for (std::size_t i = 0; i < 2; ++i) {
            MDLSketchSGroupAtchData data(kSketch_SGroupNewAtch);
            data.value1 = numberOf(i < link->connectedBonds.size() ? link->connectedBonds[i] : nullptr);
            data.value2 = numberOf(link);
            data.value3 = 'A';
            attach->attachments.push_back(data);
        }
        attach->value1 = attach->value2 = 2;
        zvxsketch::Add<MDLSketchWord>(sgroup, kSketch_SGroupRepeatCount, link->LinkCountHigh);
        Number(sgroup, counter, numberMap);
    }

    // Nested sketches of groups, fragments and alternative groups.
    for (const auto& [tag, child] : container->Children()) {
        // Fragments already written in a joint sketch are passed over, here and at deeper levels.
        if (!IsGroupLike(child) || writtenFragments.count(child->GetID()))
            continue;
        auto mol = std::make_unique<MDLSketchObjObj>(kSketch_Obj, kSketchObj_mol);
        if (tag == ZVXNamedAlternativeGroup::kTag)
            zvxsketch::Add<MDLSketchByte>(mol.get(), kSketch_Mol_type, 2);
        auto sub = std::make_unique<MDLSketchObj>(kSketch_BegSketch);
        auto* nested = zvxsketch::Add<MDLSketchWord>(sub.get(), kSketch_Totobjs, 0);
        const bool group = tag == ZVXGroup::kTag;
        if (group)
            for (const auto& [bracketTag, bracket] : page->ContainedObjects(kZVXObj_BracketedGroup))
                ReadNoncrossingBrackets(sub.get(), child, dynamic_cast<const ZVXBracketedGroup*>(bracket), nested, 0);
        // Numbers are local to a sketch: the nested one starts again at 0 with empty maps, while
        // the molecule as a whole gets one number in the outer sketch.
        IDMap nestedIDs;
        NumberMap nestedNumbers;
        ReadSubObjs(child, sub.get(), nested, nestedIDs, nestedNumbers, true, nullptr);
        Number(mol.get(), counter, numberMap, &idMap, child->GetID());
        zvxsketch::AddFlag(sub.get(), kSketch_EndSketch);
        // A group's objects get their missing links here, after the walk inside has added those of
        // the steps. The constructor does the same for the objects at the top level.
        if (group)
            for (const auto& record : sub->subObjs)
                AddRxnAtchsIfNecessary(record.get());
        mol->AddSubObj(std::move(sub));
        receiver->AddSubObj(std::move(mol));
    }

    // The brackets are page objects, so the whole list is offered to each container, together with
    // the numbers of what was written there.
    for (const auto& [tag, bracket] : page->ContainedObjects(kZVXObj_BracketedGroup))
        ReadBracket(receiver, numberMap, dynamic_cast<const ZVXBracketedGroup*>(bracket), idMap, counter, 0);

    for (const auto& [tag, child] : container->Children())
        if (const auto* arrow = dynamic_cast<const ZVXArrow*>(child))
            ReadArrow(receiver, numberMap, arrow, idMap, counter);

    for (const auto& [tag, child] : container->Children()) {
        if (tag == kZVXObj_Graphic || tag == kZVXObj_Curve) {
            const auto* graphic = dynamic_cast<const ZVXGraphic*>(child);
            // A graphic is skipped if the object that supersedes it is already numbered in this
            // sketch, or if it is listed as handled. This is why arrows are read before graphics.
            if ((graphic != nullptr && graphic->supersededBy != 0 && idMap.count(graphic->supersededBy)) ||
                handledGraphics.count(child->GetID()))
                continue;
            if (graphic != nullptr && tag == kZVXObj_Graphic)
                ReadGraphic(receiver, graphic);
            else if (tag == kZVXObj_Curve && dynamic_cast<const ZVXCurve*>(child))
                ReadCurve(receiver, child);
        } else if (tag == kZVXObj_RLogic) {
            if (const auto* rlogic = dynamic_cast<const ZVXRLogic*>(child)) {
                auto* record = zvxsketch::Add<MDLSketchObjObj>(receiver, kSketch_Obj, kSketchObj_rlogic);
                ReadRLogic(record, rlogic);
                // Entered in idMap but not in numberMap. The step links below require both, so
                // R-group logic gets none.
                idMap[rlogic->GetID()] = counter->value;
                counter->value += 1;
            }
        }
    }

    if (with3D)
        Read3DFeatures(receiver, counter, idMap, numberMap, featureSet);

    ReadProperties(receiver, counter, idMap, numberMap);

    // Members of one step written here point to their neighbours in the member list.
    std::vector<int> numbers(stepMembers.size(), -1);
    for (std::size_t i = 0; i < stepMembers.size(); ++i) {
        const auto found = idMap.find(stepMembers[i]);
        if (stepMembers[i] != -1 && found != idMap.end() && numberMap.count(found->second))
            numbers[i] = found->second;
    }
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (numbers[i] == -1)
            continue;
        const int previous = i == 0 ? -1 : numbers[i - 1];
        const int next = i + 1 == numbers.size() ? -1 : numbers[i + 1];
        zvxsketch::Prepend(numberMap[numbers[i]], std::make_unique<MDLSketchWordPair>(kSketch_RxnAtch, previous, next));
    }
}

// Links the objects inside each R-group's sketch in a row, by their position counted from 0. Three
// objects get (-1, 1), (0, 2) and (1, -1); a single one gets (-1, -1).
void ZVXToSketch::ReadRGroupChains()
{
    for (const auto& [key, entry] : rgroups) {
        MDLSketchObj* holder = entry.second;
        if (holder == nullptr)
            continue;
        std::vector<MDLSketchObj*> objects;
        for (const auto& sub : holder->subObjs)
            if (sub->id == kSketch_Obj)
                objects.push_back(sub.get());
        const int n = static_cast<int>(objects.size());
        for (int i = 1; i <= n; ++i)
            zvxsketch::Prepend(objects[i - 1],
                               std::make_unique<MDLSketchWordPair>(kSketch_RxnAtch, i - 2, i < n ? i : -1));
    }
}

void ZVXToSketch::LayOut()
{
    // The space between objects is one bond length in tenths, or 100 if the document gives none.
    const int gap = doc->settings.bondLength.present ? zvxsketch::Tenths(doc->settings.bondLength.value) : 100;
    while (!layout.empty()) {
        MDLSketchObj* sketch = layout.front();
        if (sketch->subObjs.empty()) {
            layout.erase(layout.begin());
            continue;
        }
        // Stack the sketch's objects, each below what was placed before it.
        std::set<const MDLSketchObj*> unplaced;
        // The set names what the bounds must leave out. It starts with all objects and loses one
        // per turn, so the bounds cover just those already stacked.
        for (const auto& sub : sketch->subObjs)
            if (sub->id == kSketch_Obj)
                unplaced.insert(sub.get());
        for (const auto& sub : sketch->subObjs) {
            if (sub->id != kSketch_Obj)
                continue;
            const auto placed = sketch->BoundsIncludingChildren(&unplaced);
            unplaced.erase(sub.get());
            const auto own = sub->BoundsIncludingChildren();
            // With placed objects ending at 300, an object whose top is 50 and a gap of 100, the
            // shift is 350 and the new top 400; left edges are aligned. An object without bounds
            // stays where it is.
            if (placed && own)
                sub->Offset(placed->left - own->left, placed->bottom - own->top + gap);
        }
        // Then put the sketch to the right of everything placed so far.
        std::set<const MDLSketchObj*> excluded(layout.begin(), layout.end());
        const auto placed = file->BoundsIncludingChildren(&excluded);
        layout.erase(layout.begin());
        // Measured after the stacking above, which may have changed the extent. With a right edge
        // of 800, an own left edge of 200 and a gap of 100, the sketch moves by 700 to start at
        // 900, with the tops level.
        const auto own = sketch->BoundsIncludingChildren();
        if (placed && own)
            sketch->Offset(placed->right - own->left + gap, placed->top - own->top);
    }
}
