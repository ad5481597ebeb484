// Sketch to exchange document: abbreviation and residue S-groups, brackets, R-logic, data
// S-group properties, groups and fragments, and 3D geometries and constraints.
#include <algorithm>
#include <deque>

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
#include "ZVXObjectTag.h"
#include "ZVXPage.h"
#include "ZVXRLogic.h"
#include "ZVXText.h"
#include "ZVXTreeUtilities.h"
#include "ffSketchToZVX.h"
#include "qkGeometry.h"

namespace {

// The placeholder outside the group: the bond's begin node, or its end node when the begin
// node is the inner node.
ZVXNode* OuterNode(const ZVXBond* bond, const ZVXNode* inner)
{
    return bond->beginNode != inner ? bond->beginNode : bond->endNode;
}

void RemoveFirst(std::vector<std::int32_t>& ids, std::int32_t id)
{
    const auto found = std::find(ids.begin(), ids.end(), id);
    // Erasing at end() would be undefined, so an id that is not listed leaves the vector as it is.
    // When an id occurs twice, the second copy stays.
    if (found != ids.end())
        ids.erase(found);
}

// Selects the object types that MakeZVXGroupOrFrag hands to MakeZVXGraphic. Polygons, ellipses,
// splines, text and molecules are left out because that method tests for them in its later
// branches, which a type listed here would never reach.
bool IsGraphicType(MDLSketchObjType type)
{
    switch (type) {
    case kSketchObj_rect:
    case kSketchObj_rounded_rect:
    case kSketchObj_line:
    case kSketchObj_arc:
    case kSketchObj_rxnarrow:
    case kSketchObj_chiral:
    case kSketchObj_bracket_rect:
    case kSketchObj_circ_arc:
        return true;
    default:
        return false;
    }
}

// Must stay a subset of the types in IsGraphicType, since it is asked only inside that branch. A
// false answer means the arrow built alongside the graphic is thrown away.
bool KeepsArrow(MDLSketchObjType type)
{
    return type == kSketchObj_line || type == kSketchObj_arc || type == kSketchObj_rxnarrow ||
        type == kSketchObj_circ_arc;
}

}  // namespace

// ------------------------------------------------------------------------ the S-group pass

void SketchToZVX::ReadSGroup(const MDLSketchObj* sgroup, ZVXObject* top, ZVXObject* current,
                             ObjectsByNumber& objectsByNumber, LevelState& level, DeletedNodes* deletedNodes)
{
    // Without a type record the S-group is ignored completely, because each later decision depends
    // on the type value.
    const auto* typeRecord = sketchzvx::Sub<MDLSketchByte>(sgroup, kSketch_SGroupType);
    if (!typeRecord)
        return;
    const int t = typeRecord->value;
    const auto* newAtch = sketchzvx::Sub<MDLSketchSGroupNewAtch>(sgroup, kSketch_SGroupNewAtch);
    // Types from 3 up are drawn as brackets and need nothing from the expanded node or the
    // fragment, so they leave here. Below that, only 1 and 2 are handled; zero or a negative value
    // produces nothing.
    if (t >= 3) {
        MakeZVXBracket(sgroup, top, newAtch, objectsByNumber);
        return;
    }
    if (t != 1 && t != 2)
        return;

    const auto* context = sketchzvx::Sub<MDLSketchString>(sgroup, kSketch_SGroupContext);
    const auto* name = sketchzvx::Sub<MDLSketchString>(sgroup, kSketch_SGroupName);
    // The context string sets how the expanded node connects to its surroundings. This needs an
    // expanded node at the current level, and a context that is not listed leaves the node's
    // connection type as it was.
    if (context && !context->text.empty() && level.expandedNode) {
        const std::string& c = context->text;
        ZVXNode* expanded = level.expandedNode;
        if (c == "AA" || c == "dAA")
            expanded->ExternalConnectionType = kZVXExternalConnectionType_Peptide;
        else if (c == "DNA")
            expanded->ExternalConnectionType = kZVXExternalConnectionType_DNA;
        else if (c == "RNA")
            expanded->ExternalConnectionType = kZVXExternalConnectionType_RNA;
        else if (c == "LGRP")
            expanded->ExternalConnectionType = kZVXExternalConnectionType_Terminus;
    }
    if (name && level.expandedNode)
        level.expandedNode->LabelDisplay = kZVXLabelDisplay_Best;

    // Resolves in two steps, from object number to sketch record and from record to the object
    // made for it. The cast gives null when that object is not a node, so callers have to test the
    // result.
    const auto nodeOf = [&](int number) {
        return dynamic_cast<ZVXNode*>(SketchToZVXObj(sketchzvx::Lookup(objectsByNumber, number)));
    };
    const auto bondOf = [&](int number) {
        return dynamic_cast<ZVXBond*>(SketchToZVXObj(sketchzvx::Lookup(objectsByNumber, number)));
    };
    const auto* repeat = sketchzvx::Sub<MDLSketchWord>(sgroup, kSketch_SGroupRepeatCount);
    // Turns a type 1 group with a repeat count into a link node on its inner atom. A true result
    // makes the caller return at once, so the first attachment with a usable inner atom settles
    // the whole group and no placeholder is marked after it.
    const auto makeLinkNode = [&](ZVXNode* inner) {
        if (!inner || t != 1 || !repeat)
            return false;
        inner->NodeType = kZVXNodeType_LinkNode;
        inner->LinkCountHigh = static_cast<std::int16_t>(repeat->value);
        return true;
    };
    // The adjustments are keyed by node ID, but the stored pointer is compared too, so an entry
    // that belongs to a different node under the same ID is kept.
    const auto dropAdjustment = [&](const ZVXNode* node) {
        const auto found = nodeAdjustments.find(node->GetID());
        if (found != nodeAdjustments.end() && found->second.node == node)
            nodeAdjustments.erase(found);
    };

    // Only a type 2 group without an attachment point record is a residue. One that has the record
    // continues to the attachment code further down, together with type 1.
    if (t == 2 && !sgroup->HasSubObj(kSketch_SGroupAtchPt)) {
        // A residue: its name as a label, and a property over its atoms.
        if (!name || !context || !newAtch)
            return;
        const std::string& c = context->text;
        // An unlisted context returns before any object is created, so nothing half built reaches
        // the page.
        if (c != "AA" && c != "dAA" && c != "DNA" && c != "RNA" && c != "LGRP")
            return;
        auto text = New<ZVXText>(name->text);
        text->settings.interpretChemically.Set(false);
        // The label is hidden instead of omitted because the property still refers to it by ID as
        // its display object.
        if (c == "LGRP")
            text->visible = false;
        auto property = New<ZVXChemicalProperty>();
        property->Name = "Residue";
        property->ChemicalPropertyIsActive = true;
        property->ChemicalPropertyType = {0};
        AssignSequenceType(current, context, level.expandedNode, name);

        // Collects the residue's atoms with a flood fill that starts at the inner atoms and does
        // not pass a crossing bond. For a chain A-B-C with inner atom B and crossing bond B-C, B
        // is taken first, A is reached over A-B, C is skipped, and the result is A and B.
        std::vector<ZVXNode*> stack;
        std::set<const ZVXBond*> crossing;
        std::set<std::int32_t> ids;
        for (const MDLSketchSGroupAtchData& attachment : newAtch->attachments) {
            if (ZVXNode* inner = nodeOf(attachment.value2))
                stack.push_back(inner);
            if (const ZVXBond* bond = bondOf(attachment.value1))
                crossing.insert(bond);
        }
        while (!stack.empty()) {
            ZVXNode* node = stack.back();
            stack.pop_back();
            ids.insert(node->GetID());
            // The two vectors are read in parallel: entry i of connectedNodes is the atom reached
            // over entry i of connectedBonds. Taking the shorter length keeps the index valid in
            // both if they differ.
            const std::size_t count = std::min(node->connectedBonds.size(), node->connectedNodes.size());
            for (std::size_t i = 0; i < count; ++i) {
                ZVXNode* neighbour = node->connectedNodes[i];
                // The crossing test has to come first. The ids set doubles as the visited set, so
                // inserting first would record the atom beyond the crossing bond as part of the
                // residue. A failed insert means the atom was already seen, which also ends the
                // walk round rings.
                if (crossing.count(node->connectedBonds[i]) || !ids.insert(neighbour->GetID()).second)
                    continue;
                stack.push_back(neighbour);
            }
        }
        property->BasisObjects.assign(ids.begin(), ids.end());
        // The ID has to be read before the text is moved into the page below, because the local
        // pointer is empty after the move.
        property->ChemicalPropertyDisplayID = text->GetID();
        page->AddChild(std::move(property));
        page->AddChild(std::move(text));
        return;
    }

    AssignSequenceType(current, context, level.expandedNode, name);
    if (!newAtch) {
        // The older form: pairs of (crossing bond, inner atom), without order or collapse.
        const auto* old = sketchzvx::Sub<MDLSketchCountedWords>(sgroup, kSketch_SGroupAtch);
        if (!old)
            return;
        // The bound i + 1 drops an unpaired last value. Five values give the pairs at 0 and 1 and
        // at 2 and 3, and the value at index 4 is ignored.
        for (std::size_t i = 0; i + 1 < old->values.size(); i += 2) {
            ZVXNode* inner = nodeOf(old->values[i + 1]);
            if (makeLinkNode(inner))
                return;
            if (ZVXBond* bond = bondOf(old->values[i]))
                if (ZVXNode* outer = OuterNode(bond, inner)) {
                    outer->NodeType = kZVXNodeType_ExternalConnectionPoint;
                    dropAdjustment(outer);
                }
        }
        return;
    }

    const std::vector<MDLSketchSGroupAtchData>& attachments = newAtch->attachments;
    auto* fragment = dynamic_cast<ZVXFragment*>(current);
    // A connection order is recorded only for a fragment with two or more attachments; with a
    // single attachment there is nothing to put in order.
    const bool ordered = attachments.size() >= 2 && fragment;
    // The order is gathered in a loop of its own because the next loop can erase numbers from
    // objectsByNumber and delete nodes. Here the numbers still resolve, and the IDs follow the
    // sequence of the attachment records. An outer node counts only if it has exactly one bond, as
    // a placeholder at the end of a chain does.
    for (const MDLSketchSGroupAtchData& attachment : attachments) {
        ZVXBond* bond = bondOf(attachment.value1);
        if (!bond)
            continue;
        ZVXNode* outer = OuterNode(bond, nodeOf(attachment.value2));
        if (ordered && outer && outer->connectedBonds.size() == 1)
            fragment->ConnectionOrder.push_back(outer->GetID());
    }

    for (const MDLSketchSGroupAtchData& attachment : attachments) {
        ZVXNode* inner = nodeOf(attachment.value2);
        if (makeLinkNode(inner))
            return;
        ZVXBond* bond = bondOf(attachment.value1);
        if (!bond)
            continue;
        ZVXNode* outer = OuterNode(bond, inner);
        if (!outer)
            continue;
        // From here on the outer node stands for a connection point, so any label adjustment
        // stored for it is dropped as well. This happens for each resolved attachment, whether or
        // not the hydrogen step below applies.
        outer->NodeType = kZVXNodeType_ExternalConnectionPoint;
        dropAdjustment(outer);

        // An explicit hydrogen on the outer structure's bond goes, with the placeholder.
        if (!inner || attachment.value4 != 3 || inner->connectedNodes.size() < 2 || outer == inner)
            continue;
        // Starts as null so that a search that finds nothing can be told apart from a hit. The
        // search goes from the crossing bond inside the group to the matching bond on the expanded
        // node outside it.
        ZVXBond* external = nullptr;
        GetIDOfExternalBond(bond, &external, level.expandedNode);
        if (!external || external == bond || !external->beginNode || !external->endNode)
            continue;
        // Both operands are widened to double before the subtraction, because the difference of
        // two large coordinates of opposite sign may not fit the integer type.
        const double dx =
            static_cast<double>(external->beginNode->position2D.value.x) - external->endNode->position2D.value.x;
        const double dy =
            static_cast<double>(external->beginNode->position2D.value.y) - external->endNode->position2D.value.y;
        // Bridged means that the bond is more than ten times as wide as it is high. With dx 50 and
        // dy 4 the test is 5 > 4 and gives Bridged; with dy 5 it is 5 > 5 and gives Staggered.
        // Only the ratio counts, so the coordinate unit does not matter. The value stays on the
        // bond when no hydrogen is found below.
        external->Connectivity =
            std::fabs(dx) / 10 > std::fabs(dy) ? kZVXConnectivity_Bridged : kZVXConnectivity_Staggered;

        // The hydrogen is recognised by its stored adjustment label "H" and by having no bond
        // other than this one. The begin node is tried first, and if neither end qualifies nothing
        // is deleted.
        ZVXNode* hydrogen = nullptr;
        for (ZVXNode* end : {external->beginNode, external->endNode}) {
            const auto found = nodeAdjustments.find(end->GetID());
            if (end->connectedBonds.size() == 1 && found != nodeAdjustments.end() && found->second.node == end &&
                found->second.label == "H") {
                hydrogen = end;
                break;
            }
        }
        // The objects to delete must be four different ones.
        if (!hydrogen || hydrogen == outer || hydrogen == inner || external == bond)
            continue;
        // The placeholder is about to be deleted, and its ID was added by the first loop. Leaving
        // it would make the fragment's order name a node that no longer exists.
        if (ordered)
            RemoveFirst(fragment->ConnectionOrder, outer->GetID());
        for (ZVXNode* end : {external->beginNode, external->endNode}) {
            const auto found = nodeAdjustments.find(end->GetID());
            if (found == nodeAdjustments.end() || found->second.node != end)
                continue;
            if (end == hydrogen) {
                nodeAdjustments.erase(found);
            } else {
                // The end that survives keeps its adjustment, but its attachment order may still
                // list the record of the bond being removed. The entry is found by mapping records
                // to their objects, so this has to run before the bond is deleted.
                auto& order = found->second.attachmentOrder;
                const auto listed = std::find_if(order.begin(), order.end(), [&](const MDLSketchObj* record) {
                    return SketchToZVXObj(record) == external;
                });
                if (listed != order.end())
                    order.erase(listed);
            }
        }
        objectsByNumber.erase(attachment.value2);
        objectsByNumber.erase(attachment.value1);
        // Each node is put in the set before it is deleted, so that the caller can recognise
        // pointers it still holds. Such pointers may be compared afterwards but not dereferenced.
        if (deletedNodes)
            deletedNodes->insert(outer);
        DeleteZVXObj(outer);
        DeleteZVXObj(bond);
        if (deletedNodes)
            deletedNodes->insert(hydrogen);
        DeleteZVXObj(external);
        DeleteZVXObj(hydrogen);
    }
}

// ------------------------------------------------------------------------------ brackets

int SketchToZVX::MakeZVXBracket(const MDLSketchObj* sgroup, ZVXObject* parent,
                                const MDLSketchSGroupNewAtch* attachments, ObjectsByNumber& objectsByNumber)
{
    int usage = 3;
    int pattern = 0;
    int style = 0;
    const MDLSketchCountedPointPairs* brackets = nullptr;
    // Minus one marks a count or order that was not given, since zero is accepted as a real value
    // by the tests further down. The lip width uses zero for the same purpose.
    int repeat = -1;
    int componentOrder = -1;
    int lip = 0;
    const MDLSketchByteQuint* correspondence = nullptr;
    std::string label;
    // One pass gathers the settings in whatever order the records come. If an id is repeated the
    // last record wins, and a record whose class does not fit its id is ignored, leaving the
    // default in place.
    for (const auto& owned : sgroup->subObjs) {
        const MDLSketchObj* sub = owned.get();
        const auto* byte = dynamic_cast<const MDLSketchByte*>(sub);
        const auto* word = dynamic_cast<const MDLSketchWord*>(sub);
        switch (sub->id) {
        case kSketch_SGroupType:
            if (byte)
                usage = byte->value;
            break;
        case kSketch_SGroupConfig:
            if (byte)
                pattern = byte->value;
            break;
        case kSketch_SGroupBracketStyl:
            if (byte)
                style = byte->value;
            break;
        case kSketch_SGroupBrackets:
            if (const auto* pairs = dynamic_cast<const MDLSketchCountedPointPairs*>(sub))
                brackets = pairs;
            break;
        case kSketch_SGroupRepeatCount:
            if (word)
                repeat = word->value;
            break;
        case kSketch_SGroupCompOrder:
            if (word)
                componentOrder = word->value;
            break;
        case kSketch_SGroupBracketWid:
            if (word)
                lip = word->value * 10;
            break;
        case kSketch_SGroupCorres:
            if (const auto* quint = dynamic_cast<const MDLSketchByteQuint*>(sub))
                correspondence = quint;
            break;
        case kSketch_SGroupSRULabel:
            if (const auto* text = dynamic_cast<const MDLSketchString*>(sub))
                label = text->text;
            break;
        default:
            break;
        }
    }
    // One bracket takes four integers, two points of x and y. With fewer than that the method
    // returns 0 and has created nothing; otherwise it returns 1 after the group is added.
    if (!brackets || brackets->segments.size() < 4)
        return 0;
    const std::vector<int>& segments = brackets->segments;
    // Integer division discards an incomplete last bracket: nine values make two brackets, and the
    // ninth is not read.
    const std::size_t count = segments.size() / 4;

    const auto nodeOf = [&](int number) {
        return dynamic_cast<ZVXNode*>(SketchToZVXObj(sketchzvx::Lookup(objectsByNumber, number)));
    };
    const auto bondOf = [&](int number) {
        return dynamic_cast<ZVXBond*>(SketchToZVXObj(sketchzvx::Lookup(objectsByNumber, number)));
    };

    // The flip can be worked out only for exactly two brackets with four attachments and a
    // correspondence record. In every other case it stays at NoFlip.
    ZVXPolymerFlipType flip = kZVXPolymerFlipType_NoFlip;
    if (correspondence && count == 2 && attachments && attachments->attachments.size() == 4) {
        ZVXNode* nodes[4] = {};
        for (int k = 0; k < 4; ++k) {
            const int c = correspondence->values[k + 1];
            if (c >= 1 && c <= 3)
                nodes[k] = nodeOf(attachments->attachments[c].value2);
        }
        // All four atoms must be resolved and have a 2D position. A single gap leaves the default,
        // because the distances below could not be compared.
        if (std::all_of(std::begin(nodes), std::end(nodes),
                        [](const ZVXNode* n) { return n && n->position2D.present; })) {
            // Squared distance from an atom to a bracket point. The atom's coordinate loses its 16
            // fraction bits and is multiplied by ten: a stored 3 << 16 becomes 30, and against a
            // bracket x of 32 it contributes (-2) squared, or 4. The 64-bit type leaves room for
            // the squares.
            const auto square = [](const ZVXNode* node, std::int64_t x, std::int64_t y) {
                const std::int64_t nx = static_cast<std::int64_t>(node->position2D.value.x >> 16) * 10 - x;
                const std::int64_t ny = static_cast<std::int64_t>(node->position2D.value.y >> 16) * 10 - y;
                return nx * nx + ny * ny;
            };
            const std::int64_t ax = segments[0], ay = segments[1], zx = segments[6], zy = segments[7];
            // Each bracket asks which atom of its pair is nearer: the first pair at the first
            // bracket's start point, the second pair at the second bracket's end point. When both
            // answers agree the ends match as they are; when they differ the connection is
            // flipped.
            const bool first = square(nodes[0], ax, ay) < square(nodes[1], ax, ay);
            const bool second = square(nodes[2], zx, zy) < square(nodes[3], zx, zy);
            if (first != second)
                flip = kZVXPolymerFlipType_Flip;
        }
    }

    // Picks the one bracket that carries the usage, pattern, flip and label: the one whose first
    // point has the largest x, with the larger y breaking a tie. For converted starts (10, 50),
    // (90, 50) and (90, 80) the choice moves from the first to the second and ends on the third.
    std::size_t chosen = 0;
    for (std::size_t i = 1; i < count; ++i) {
        const std::int32_t x = sketchzvx::Coord(segments[4 * i]), y = sketchzvx::Coord(segments[4 * i + 1]);
        const std::int32_t bx = sketchzvx::Coord(segments[4 * chosen]), by = sketchzvx::Coord(segments[4 * chosen + 1]);
        if (x > bx || (x == bx && y > by))
            chosen = i;
    }

    auto group = New<ZVXBracketedGroup>();
    std::set<ZVXNode*> innerSet;
    std::set<ZVXNode*> outerSet;
    for (std::size_t i = 0; i < count; ++i) {
        const int x1 = segments[4 * i], y1 = segments[4 * i + 1], x2 = segments[4 * i + 2], y2 = segments[4 * i + 3];
        auto graphic = New<ZVXGraphic>();
        graphic->GraphicType = kZVXGraphicType_Bracket;
        graphic->BracketType = style == 1 ? kZVXBracketType_Round : kZVXBracketType_Square;
        // The width was multiplied by ten when it was read, so a record value of 4000 gives 40000,
        // which is more than a 16-bit field can hold. That is why it is narrowed through Saturate.
        if (lip > 0)
            graphic->LipSize = sketchzvx::Saturate<std::int16_t>(lip);
        graphic->boundingBox.Set(
            ZVXRectangle{sketchzvx::Coord(y2), sketchzvx::Coord(x2), sketchzvx::Coord(y1), sketchzvx::Coord(x1)});
        if (i == chosen) {
            graphic->BracketUsage = static_cast<ZVXBracketUsage>(usage);
            graphic->PolymerRepeatPattern = static_cast<ZVXPolymerRepeatPattern>(pattern);
            graphic->PolymerFlipType = flip;
            // The three sources overwrite each other in a fixed order: repeat count, then
            // component order, then label. Repeat 2 with order 3 and no label shows "c3", while
            // the group's RepeatCount is still 2. An order of 0 shows a plain "c".
            if (repeat >= 0 || componentOrder >= 0 || !label.empty()) {
                auto tag = New<ZVXObjectTag>();
                tag->Name = "bracketusage";
                std::string value;
                if (repeat >= 0) {
                    value = std::to_string(repeat);
                    group->RepeatCount = repeat;
                }
                if (componentOrder >= 0)
                    value = componentOrder > 0 ? "c" + std::to_string(componentOrder) : "c";
                if (!label.empty()) {
                    value = label;
                    group->SRULabel = label;
                }
                tag->SetStringValue(value);
                auto text = New<ZVXText>(value);
                tag->AddChild(std::move(text));
                graphic->AddChild(std::move(tag));
            }
            // The group copies these values from the chosen graphic, so the two descriptions of
            // the same bracket cannot disagree.
            group->BracketUsage = graphic->BracketUsage;
            group->PolymerFlipType = graphic->PolymerFlipType;
            group->PolymerRepeatPattern = graphic->PolymerRepeatPattern;
        }
        // One S-group record maps to several graphics, one for each bracket. Code that needs all
        // of them has to walk the whole list, as MakeZVXChemicalProperty does.
        objectMap[sgroup].push_back(graphic.get());
        auto attachment = New<ZVXBracketAttachment>();
        attachment->GraphicID = graphic->GetID();
        // Every attachment is tried against every bracket, and the intersection test decides which
        // bracket its bond belongs to. The crossing object is made first and simply discarded by
        // any of the early continues.
        if (attachments)
            for (const MDLSketchSGroupAtchData& data : attachments->attachments) {
                auto crossing = New<ZVXCrossingBond>();
                ZVXNode* inner = nodeOf(data.value2);
                ZVXBond* bond = bondOf(data.value1);
                if (!inner || !bond)
                    continue;
                crossing->BondID = bond->GetID();
                ZVXNode* other = bond->OtherNode(inner);
                if (!other)
                    continue;
                using Point = qk::PointTemplate3D<double>;
                const auto at = [](const ZVXNode* node) {
                    return Point(node->position2D.value.x, node->position2D.value.y, 0);
                };
                Point meeting;
                // Tests the bracket line against the bond drawn between its inner and outer atom.
                // Without a meeting point the bond is not listed for this bracket, and its atoms
                // do not enter the two sets from here.
                if (!qk::FindIntersection2D(Point(sketchzvx::Coord(x2), sketchzvx::Coord(y2), 0),
                                            Point(sketchzvx::Coord(x1), sketchzvx::Coord(y1), 0), at(inner), at(other),
                                            &meeting))
                    continue;
                innerSet.insert(inner);
                outerSet.insert(other);
                crossing->InnerAtomID = inner->GetID();
                attachment->AddChild(std::move(crossing));
            }
        group->AddChild(std::move(attachment));
        parent->AddChild(std::move(graphic));
    }

    // Finds the bracket's contents by a breadth-first walk. Marking the outer atoms as visited
    // beforehand is what stops it at the brackets. In a chain A-B-C-D with brackets across A-B and
    // C-D, the inner set is B and C, the outer set is A and D, and the result is B and C. If no
    // bond meets a bracket, the list is empty.
    std::set<const ZVXNode*> visited(outerSet.begin(), outerSet.end());
    std::deque<ZVXNode*> queue(innerSet.begin(), innerSet.end());
    std::set<std::int32_t> ids;
    while (!queue.empty()) {
        ZVXNode* node = queue.front();
        queue.pop_front();
        // An atom can be queued by two neighbours before it is handled, so the insert has to be
        // tested again here.
        if (!visited.insert(node).second)
            continue;
        ids.insert(node->GetID());
        for (ZVXNode* neighbour : node->connectedNodes)
            if (!visited.count(neighbour))
                queue.push_back(neighbour);
    }
    group->BracketedObjectIDs.assign(ids.begin(), ids.end());
    page->AddChild(std::move(group));
    return 1;
}

// ------------------------------------------------------------------ R-logic and properties

ZVXRLogic* SketchToZVX::MakeZVXRLogic(const MDLSketchObj* object)
{
    // Built under a smart pointer and released only at the end, so the caller takes ownership of
    // the result and has to attach or delete it.
    auto logic = New<ZVXRLogic>();
    for (const auto& owned : object->subObjs) {
        if (const auto* rect = dynamic_cast<const MDLSketchRect*>(owned.get()); rect && owned->id == kSketch_Obj_coords)
            logic->boundingBox.Set(rect->AsZVXRect());
        if (const auto* items = dynamic_cast<const MDLSketchRLogic*>(owned.get()); items && owned->id == kSketch_RLogic)
            for (const MDLSketchRLogicData& data : items->items) {
                auto item = New<ZVXRLogicItem>();
                // Group numbers become names: value1 of 1 gives "R1", and value3 of 2 gives the
                // condition "R2". A value3 of 0 means that there is no condition and leaves the
                // name empty.
                item->RLogicGroup = "R" + std::to_string(data.value1);
                item->RLogicIfThenGroup = data.value3 != 0 ? "R" + std::to_string(data.value3) : std::string();
                item->RLogicRestH = data.value2 != 0;
                item->RLogicOccurrence = data.text;
                logic->AddChild(std::move(item));
            }
    }
    return logic.release();
}

// The text is dereferenced without a test, so it must not be null, and it must already have its
// final position because that is copied into the property. The caller owns the returned object.
ZVXChemicalProperty* SketchToZVX::MakeZVXChemicalProperty(const MDLSketchObj* object, ObjectsByNumber& objectsByNumber,
                                                          const ZVXText* text)
{
    auto property = New<ZVXChemicalProperty>();
    for (const auto& owned : object->subObjs) {
        if (const auto* basis = dynamic_cast<const MDLSketchWords*>(owned.get());
            basis && owned->id == kSketch_Basis_objs)
            for (int number : basis->values) {
                // Goes to objectMap directly instead of through SketchToZVXObj because a record
                // may have produced several objects, and the property has to cover all of them. An
                // S-group drawn as two brackets adds two IDs.
                const auto found = objectMap.find(sketchzvx::Lookup(objectsByNumber, number));
                if (found != objectMap.end() && found->first)
                    for (const ZVXObject* made : found->second)
                        property->BasisObjects.push_back(made->GetID());
            }
        if (const auto* name = dynamic_cast<const MDLSketchString*>(owned.get());
            name && owned->id == kSketch_DataSgrpFieldName)
            property->Name = name->text;
    }
    property->ChemicalPropertyDisplayID = text->GetID();
    property->ChemicalPropertyType = {0};
    property->PositioningType = kZVXPositioningType_Absolute;
    property->PositioningOffset = text->position2D.value;
    return property.release();
}

// Affects fragments only and does nothing for any other object or an empty context. ReadSGroup
// calls it for residues and for attachment groups alike, and a context such as "LGRP" leaves the
// sequence type unchanged.
void SketchToZVX::AssignSequenceType(ZVXObject* object, const MDLSketchString* context, const ZVXNode* node,
                                     const MDLSketchString* name)
{
    auto* fragment = dynamic_cast<ZVXFragment*>(object);
    if (!fragment || !context || context->text.empty())
        return;
    const std::string& c = context->text;
    if (c == "AA" || c == "dAA") {
        // The length of the label decides between the one-letter and three-letter peptide forms.
        // The label adjusted on the node is preferred, and the S-group name is used when that is
        // empty. "Ala" has three characters and gives Peptide3; "A", or no label at all, gives
        // Peptide1.
        std::string label;
        if (node) {
            const auto found = nodeAdjustments.find(node->GetID());
            if (found != nodeAdjustments.end())
                label = found->second.label;
        }
        if (label.empty() && name)
            label = name->text;
        fragment->SequenceType = label.size() > 2 ? kZVXSeqType_Peptide3 : kZVXSeqType_Peptide1;
    } else if (c == "DNA") {
        fragment->SequenceType = kZVXSeqType_DNA;
    } else if (c == "RNA") {
        fragment->SequenceType = kZVXSeqType_RNA;
    }
}

// ------------------------------------------------------------------- groups and fragments

void SketchToZVX::MakeZVXGroupOrFrag(ZVXObject* outer, ZVXObject* container, const MDLSketchObj* record,
                                     ObjectsByNumber& objectsByNumber, ReactionLinks& reactionLinks)
{
    // Walks the record's children and calls itself for nested molecules. The container receives
    // the new objects, while outer is passed down unchanged through groups and fragments, so the
    // two differ once nesting begins.
    for (const auto& owned : record->subObjs) {
        const MDLSketchObj* sub = owned.get();
        switch (sub->id) {
        case kSketch_Obj: {
            const MDLSketchObjType type = sketchzvx::ObjType(sub);
            if (IsGraphicType(type)) {
                // MakeZVXGraphic takes an arrow for every graphic type. Where KeepsArrow is false,
                // or no graphic comes back, the arrow is never moved out and is destroyed at the
                // end of this block.
                auto arrow = New<ZVXArrow>();
                std::unique_ptr<ZVXGraphic> graphic(
                    MakeZVXGraphic(sub, type, arrow.get(), objectsByNumber, reactionLinks));
                if (!graphic)
                    break;
                if (KeepsArrow(type)) {
                    // The arrow's ID is noted on the graphic before the arrow is moved into the
                    // container. The arrow also draws its z-order number first, ahead of the
                    // graphic it supersedes.
                    graphic->supersededBy = arrow->GetID();
                    arrow->zOrder.Set(NextZ());
                    container->AddChild(std::move(arrow));
                }
                Register(sub, graphic.get());
                graphic->zOrder.Set(NextZ());
                container->AddChild(std::move(graphic));
            } else if (type == kSketchObj_polygon || type == kSketchObj_ellipse || type == kSketchObj_spline ||
                       type == kSketchObj_smooth_spline) {
                std::unique_ptr<ZVXCurve> curve(MakeZVXCurve(sub, type));
                Register(sub, curve.get());
                curve->zOrder.Set(NextZ());
                container->AddChild(std::move(curve));
            } else if (type == kSketchObj_text) {
                std::unique_ptr<ZVXText> text(MakeZVXText(sub, objectsByNumber, reactionLinks));
                if (!text)
                    break;
                // Registration comes before the move, while the local pointer is still valid.
                // Later lookups by object number depend on it to get from this record to the text.
                Register(sub, text.get());
                text->zOrder.Set(NextZ());
                container->AddChild(std::move(text));
            } else if (type == kSketchObj_subsketch || type == kSketchObj_mol) {
                const auto* molType = sketchzvx::Sub<MDLSketchByte>(sub, kSketch_Mol_type);
                const MDLSketchObj* inner = sub->HasSubObj(kSketch_BegSketch);
                if (molType && molType->value == 2) {
                    // A named alternative group starts a new scope: it is both outer and container
                    // for its contents, and it is added to the page instead of the current
                    // container.
                    auto group = New<ZVXNamedAlternativeGroup>();
                    MakeZVXGroupOrFrag(group.get(), group.get(), sub, objectsByNumber, reactionLinks);
                    page->AddChild(std::move(group));
                } else if (type == kSketchObj_mol && inner &&
                           (inner->HasSubObjObj(kSketchObj_mol) || inner->HasSubObjObj(kSketchObj_subsketch))) {
                    // A molecule whose sketch holds further molecules or subsketches becomes a
                    // group, so that each inner one can become a fragment or group of its own.
                    // Everything else that reaches this chain becomes a fragment.
                    auto group = New<ZVXGroup>();
                    MakeZVXGroupOrFrag(outer, group.get(), sub, objectsByNumber, reactionLinks);
                    container->AddChild(std::move(group));
                } else {
                    auto fragment = New<ZVXFragment>();
                    MakeZVXGroupOrFrag(outer, fragment.get(), sub, objectsByNumber, reactionLinks);
                    container->AddChild(std::move(fragment));
                }
            }
            break;
        }
        case kSketch_RxnAtch:
            // A link is stored as a pair of sketch records, and -1 means that there is no partner
            // on that side. Values 4 and -1 add one pair from object 4 to this record, and 4 and 7
            // add a second one from this record to object 7. Equal values, including -1 twice, add
            // nothing.
            if (const auto* link = dynamic_cast<const MDLSketchWordPair*>(sub); link && link->value1 != link->value2) {
                if (link->value1 != -1)
                    reactionLinks.emplace_back(sketchzvx::Lookup(objectsByNumber, link->value1), record);
                if (link->value2 != -1)
                    reactionLinks.emplace_back(record, sketchzvx::Lookup(objectsByNumber, link->value2));
            }
            break;
        case kSketch_BegSketch:
            ReadBegsketch(outer, container, sub, nullptr, nullptr);
            break;
        default:
            break;
        }
    }
}

// --------------------------------------------------------------- geometries and constraints

void SketchToZVX::FinishZVXGeometry(const MDLSketchObj* object, ObjectsByNumber& objectsByNumber)
{
    // Fills in a geometry that was created and registered for this record earlier. If the record
    // has no such object, or its type is unknown, nothing is changed.
    auto* geometry = dynamic_cast<ZVXGeometry*>(SketchToZVXObj(object));
    const MDLSketchObjType type = sketchzvx::ObjType(object);
    if (!geometry || type == kSketchObj_unknown)
        return;
    // Maps by offset: the first 3D type becomes feature 1, the next becomes 2, and so on. Both
    // enumerations therefore have to keep the same order without gaps, and a type outside the
    // range is stored as Undefined.
    geometry->GeometricFeature = type >= kSketchObj_3D_point_distance && type <= kSketchObj_3D_normal
        ? static_cast<ZVXGeometricFeature>(type - kSketchObj_3D_point_distance + 1)
        : kZVXGeometricFeature_Undefined;
    for (const auto& owned : object->subObjs) {
        const MDLSketchObj* sub = owned.get();
        switch (sub->id) {
        // The basis objects must have been made before this runs, because a number that resolves
        // to no object is skipped and the list just gets shorter.
        case kSketch_3D_basis_objs:
            if (const auto* words = dynamic_cast<const MDLSketchWords*>(sub))
                for (int number : words->values)
                    if (const ZVXObject* basis = SketchToZVXObj(sketchzvx::Lookup(objectsByNumber, number)))
                        geometry->BasisObjects.push_back(basis->GetID());
            break;
        // Tolerance and point distance share the single RelationValue field, so if a record has
        // both, the later one stays.
        case kSketch_3D_tolerance:
        case kSketch_3D_point_dist:
            if (const auto* value = dynamic_cast<const MDLSketchFloat*>(sub))
                geometry->RelationValue = value->value;
            break;
        case kSketch_3D_point_dir:
            if (const auto* byte = dynamic_cast<const MDLSketchByte*>(sub))
                geometry->PointIsDirected = byte->value != 0;
            break;
        case kSketch_Pen_RGB2Color: {
            // A negative index means that no colour was found, and the geometry's foreground
            // colour is then left unset. The test has to come before the cast, which would turn -1
            // into 65535.
            const int color = GetColorIndex(sub);
            if (color >= 0)
                geometry->foregroundColor.Set(static_cast<std::uint16_t>(color));
            break;
        }
        default:
            break;
        }
    }
}

// Counterpart of FinishZVXGeometry for constraints, with the same need for a registered object and
// for basis objects that already exist.
void SketchToZVX::FinishZVXConstraint(const MDLSketchObj* object, ObjectsByNumber& objectsByNumber)
{
    auto* constraint = dynamic_cast<ZVXConstraint*>(SketchToZVXObj(object));
    const MDLSketchObjType type = sketchzvx::ObjType(object);
    if (!constraint || type == kSketchObj_unknown)
        return;
    // The type is classified by ranges, so the distance types and the angle types each have to
    // stay contiguous in the enumeration. A type added between the two ends of a range is picked
    // up automatically; one added elsewhere falls through to Undefined.
    if (type >= kSketchObj_3D_distance_point && type <= kSketchObj_3D_distance_plane)
        constraint->ConstraintType = kZVXConstraintType_Distance;
    else if (type >= kSketchObj_3D_angle_point && type <= kSketchObj_3D_dihedral)
        constraint->ConstraintType = kZVXConstraintType_Angle;
    else if (type == kSketchObj_3D_exclusion)
        constraint->ConstraintType = kZVXConstraintType_ExclusionSphere;
    else
        constraint->ConstraintType = kZVXConstraintType_Undefined;
    for (const auto& owned : object->subObjs) {
        const MDLSketchObj* sub = owned.get();
        const auto* value = dynamic_cast<const MDLSketchFloat*>(sub);
        const auto* byte = dynamic_cast<const MDLSketchByte*>(sub);
        switch (sub->id) {
        case kSketch_3D_basis_objs:
            if (const auto* words = dynamic_cast<const MDLSketchWords*>(sub))
                for (int number : words->values)
                    if (const ZVXObject* basis = SketchToZVXObj(sketchzvx::Lookup(objectsByNumber, number)))
                        constraint->BasisObjects.push_back(basis->GetID());
            break;
        case kSketch_3D_minval:
            if (value)
                constraint->ConstraintMin = value->value;
            break;
        case kSketch_3D_maxval:
            if (value)
                constraint->ConstraintMax = value->value;
            break;
        case kSketch_3D_exclus_radius:
            // An exclusion sphere is stored as a range that starts at zero: a radius of 2.5 gives
            // a minimum of 0 and a maximum of 2.5. It uses the same two fields as the minval and
            // maxval records, so whichever record comes last decides.
            if (value) {
                constraint->ConstraintMin = 0;
                constraint->ConstraintMax = value->value;
            }
            break;
        case kSketch_3D_exclus_ignore:
            if (byte)
                constraint->IgnoreUnconnectedAtoms = byte->value != 0;
            break;
        case kSketch_3D_dihed_chiral:
            if (byte)
                constraint->DihedralIsChiral = byte->value != 0;
            break;
        case kSketch_Pen_RGB2Color: {
            const int color = GetColorIndex(sub);
            if (color >= 0)
                constraint->foregroundColor.Set(static_cast<std::uint16_t>(color));
            break;
        }
        default:
            break;
        }
    }
}
