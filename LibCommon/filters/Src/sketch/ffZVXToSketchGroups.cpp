// Exchange brackets, 3D features, enhanced stereo, abbreviations, link nodes and chemical
// properties to sketch S-groups and feature records.

#include "ffZVXToSketch.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "../ffMDLSGroupContext.h"
#include "ZVXBond.h"
#include "ZVXBracketedGroup.h"
#include "ZVXChemicalProperty.h"
#include "ZVXDocument.h"
#include "ZVXGeometry.h"
#include "ZVXGraphic.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNode.h"
#include "ZVXObjectTag.h"
#include "ZVXPage.h"
#include "ZVXText.h"
#include "ZVXTreeUtilities.h"
#include "ffMDL.h"
#include "ffUtils.h"
#include "qkStringUtils.h"

namespace {

// Gives the sketch number recorded for an object, or 0 when the object is null or its id was never
// numbered. The lookup uses find, so asking about an unknown object does not add an entry to the
// map.
int NumberOf(const ZVXToSketch::IDMap& idMap, const ZVXObject* object)
{
    if (object == nullptr)
        return 0;
    const auto found = idMap.find(object->GetID());
    return found == idMap.end() ? 0 : found->second;
}

// The bracket's segment: bottom-right to top-left, truncated without rounding.
void AppendSegment(MDLSketchCountedPointPairs* brackets, const ZVXRectangle& box)
{
    // Coordinates are fixed point with 65536 to the unit, and the result is in tenths of a unit.
    // The cast drops the remainder: 98304 gives 15, and 100000, which works out at 15.26, also
    // gives 15.
    auto truncated = [](ZVXCoordinate v) { return static_cast<int>(v * 10.0 / 65536.0); };
    // Four integers are appended per bracket graphic, in the order x, y, x, y. ReadBracket depends
    // on this layout: with two graphics, entries 0 to 3 are the first bracket and entries 6 and 7
    // are the top-left corner of the second.
    for (ZVXCoordinate v : {box.right, box.bottom, box.left, box.top})
        brackets->segments.push_back(truncated(v));
}

// An unspecified usage is treated as generic. The callers compare the result with 3 to reject
// groups and also write it unchanged as the S-group type, so the enumeration's numeric values
// matter. The group must not be null, which the callers test first.
int Usage(const ZVXBracketedGroup* group)
{
    return group->BracketUsage == kZVXBracketUsage_Unspecified ? kZVXBracketUsage_Generic : group->BracketUsage;
}

}  // namespace

// ------------------------------------------------------------------ S-groups of the walk

std::unique_ptr<MDLSketchObjObj> ZVXToSketch::StereoSGroup(const ZVXNode* node, int atomNumber, bool racemic,
                                                           bool relative)
{
    // The stereo type set on the node itself wins; the racemic and relative flags are consulted
    // only when it is none of the three explicit types. An And centre in group 2, for example,
    // gets the label "&2" and the field name "MDL_STERAC2".
    const ZVXEnhancedStereoType type = node->EnhancedStereoType;
    const bool tetrahedral = node->Geometry == kZVXAtomGeometry_Tetrahedral;
    const std::string group = qk::NumToStr(int(node->EnhancedStereoGroupNum));
    std::string label, field;
    if (type == kZVXEnhancedStereo_And) {
        label = "&" + group;
        field = "MDL_STERAC" + group;
    } else if (type == kZVXEnhancedStereo_Or) {
        label = "or" + group;
        field = "MDL_STEREL" + group;
    } else if (type == kZVXEnhancedStereo_Absolute) {
        label = "abs";
        field = "MDL_STEABS";
    } else if (relative && tetrahedral) {
        // The flags apply to tetrahedral atoms only. Relative is tested first, so it prevails when
        // both flags are set. Both fallbacks use the fixed group number 0 instead of the node's
        // own.
        label = "or0";
        field = "MDL_STEREL0";
    } else if (racemic && tetrahedral) {
        label = "&0";
        field = "MDL_STERAC0";
    } else {
        // Null tells the caller that this atom needs no stereo record.
        return nullptr;
    }

    auto data = std::make_unique<MDLSketchObjObj>(kSketch_Obj, kSketchObj_datasgroup);
    for (const auto& [tag, child] : node->ContainedObjects(kZVXObj_ObjectTag)) {
        const auto* objectTag = dynamic_cast<const ZVXObjectTag*>(child);
        if (objectTag == nullptr || objectTag->Name != "enhancedstereo")
            continue;
        const ZVXObjectsRange texts = objectTag->ContainedObjects(kZVXObj_Text);
        // A matching tag without text is passed over and the search goes on. The first matching
        // tag that does contain text ends the loop, so at most one text is read.
        if (texts.empty())
            continue;
        if (const auto* text = dynamic_cast<const ZVXText*>(texts.begin()->second))
            ReadText(data.get(), text);
        break;
    }
    // No records so far means that no displayed text was found, so a label is made up from the
    // stereo type. This test has to come before the basis and field records are added, because
    // they would make the list non-empty.
    if (data->subObjs.empty()) {
        zvxsketch::AddFlag(data.get(), kSketch_Transparent);
        ZVXRectangle box = node->boundingBox.value;
        if (!node->boundingBox.present) {
            // Without a bounding box the label gets a rectangle of zero size, with the node's 2D
            // position as both corners.
            const ZVXPoint2D p = node->position2D.value;
            box = ZVXRectangle{p.y, p.x, p.y, p.x};
        }
        zvxsketch::Add<MDLSketchRect>(data.get(), kSketch_Obj_coords, box);
        auto* edit = zvxsketch::Add<MDLSketchEditText>(data.get());
        edit->text = label;
        // A made-up label takes its font, size and colour from the document's label style, since
        // there is no text object to supply them.
        const ZVXFontStyle& style = doc->settings.labelStyle.value;
        MDLSketchEditText::StyleStruct run;
        run.font = FontFamily(style.font);
        run.size = style.size / 2;
        const ZVXColor color = FullColor(style.color);
        run.red = color.red;
        run.green = color.green;
        run.blue = color.blue;
        edit->runs.push_back(run);
    }
    zvxsketch::Add<MDLSketchWord>(data.get(), kSketch_Num_basis_objs, 1);
    // The stereo record rests on one atom, given by its number in the sketch and not by its
    // document id. The count written just before must agree with the length of this list.
    zvxsketch::Add<MDLSketchWords>(data.get(), kSketch_Basis_objs)->values = {atomNumber};
    zvxsketch::AddString(data.get(), kSketch_DataSgrpFieldName, field);
    zvxsketch::Add<MDLSketchByte>(data.get(), kSketch_DataSgrpFieldType, 0);
    zvxsketch::AddString(data.get(), kSketch_DataSgrpUnits, "");
    zvxsketch::Add<MDLSketchByte>(data.get(), kSketch_DataSgrpTagAlign, 1);
    return data;
}

// Fills in the letter and direction of one attachment point of an abbreviation, using the bond
// that leaves the container. When no such bond can be determined it returns without touching the
// attachment, so the values preset by the caller remain.
static void SetPolarity(MDLSketchSGroupAtchData& attachment, const ZVXNode* node, const ZVXBond* bond, int& counter,
                        const ZVXObject* container)
{
    ZVXBond* outer = nullptr;
    if (bond == nullptr || container == nullptr)
        return;
    // The helper takes a non-const bond, hence the cast. It reports the bond outside the container
    // through the second argument, which stays null when there is none.
    GetIDOfExternalBond(const_cast<ZVXBond*>(bond), &outer);
    if (outer == nullptr)
        return;
    // Bridged bonds are lettered in the order they are met: the first gets 'C', the second 'D'.
    // The counter belongs to the caller and runs across all points of one abbreviation, which
    // keeps the letters distinct. The fourth value is left alone here.
    if (outer->Connectivity == kZVXConnectivity_Bridged) {
        attachment.value3 = static_cast<std::int8_t>('C' + counter);
        ++counter;
        return;
    }
    // Climbs from the inner bond until it reaches a node that is an end of the outer bond. That
    // node is the one holding the abbreviation, which tells the two ends of the outer bond apart.
    const ZVXObject* ancestor = bond->GetParent();
    while (ancestor != nullptr && ancestor != outer->beginNode && ancestor != outer->endNode)
        ancestor = ancestor->GetParent();
    // Both end nodes must exist beyond this point, because their coordinates are read without
    // further checks.
    if (ancestor == nullptr || outer->beginNode == nullptr || outer->endNode == nullptr)
        return;
    auto x = [](const ZVXNode* end) {
        return end->position3D.present ? end->position3D.value.x : end->position2D.value.x;
    };
    const ZVXCoordinate xb = x(outer->beginNode), xe = x(outer->endNode);
    // The letter is 'B' when the far end of the outer bond lies to the right of the holder. With
    // the holder as begin node at x 10 and the far end at x 30, the result is 'B' and direction 1.
    // For equal x the begin side gets 'B' and the end side 'A', so the two ends of a vertical bond
    // still differ.
    const char letter = ancestor == outer->beginNode ? (xe >= xb ? 'B' : 'A') : (xe < xb ? 'B' : 'A');
    attachment.value3 = letter;
    attachment.value4 = letter == 'B' ? 1 : 2;
    // A neighbour with a single bond has its letter cleared, while the direction value just set is
    // kept.
    if (node != nullptr && node->connectedBonds.size() == 1)
        attachment.value3 = 0;
}

void ZVXToSketch::AbbreviationSGroup(MDLSketchObj* receiver, const ZVXObject* container, MDLSketchWord* counter,
                                     IDMap& idMap, NumberMap& numberMap,
                                     const std::vector<const ZVXNode*>& deferredPoints)
{
    // An abbreviation exists only where the container is a group or fragment whose parent is a
    // node with at least one bond. Element lists and anonymous alternative groups are left out by
    // node type.
    const auto* fragment = dynamic_cast<const ZVXGroupOrFragment*>(container);
    const auto* holder = fragment ? dynamic_cast<const ZVXNode*>(fragment->GetParent()) : nullptr;
    if (holder == nullptr || holder->NodeType == kZVXNodeType_ElementList ||
        holder->NodeType == kZVXNodeType_AnonymousAlternativeGroup || holder->connectedBonds.empty())
        return;
    auto* group = zvxsketch::Add<MDLSketchObjObj>(receiver, kSketch_Obj, kSketchObj_sgroup);
    // The holder's displayed text serves twice: as the S-group name and, further down, as the key
    // for finding the residue context.
    const std::string name = GetNodesTextWithSuperSubFormatting(holder, nullptr, false);
    zvxsketch::AddString(group, kSketch_SGroupName, name);
    zvxsketch::Add<MDLSketchByte>(group, kSketch_SGroupType, 2);
    zvxsketch::AddFlag(group, kSketch_SGroupAtchPt);
    auto* attach = zvxsketch::Add<MDLSketchSGroupNewAtch>(group, kSketch_SGroupNewAtch);

    std::vector<const ZVXNode*> points;
    // The stored connection order is used only when it has as many entries as there are deferred
    // points. With three points and two ordered ids, for example, the points keep the order in
    // which they were collected. Ids that do not lead to a node are dropped.
    if (fragment->ConnectionOrder.size() == deferredPoints.size()) {
        for (std::int32_t id : fragment->ConnectionOrder)
            if (const auto* point = dynamic_cast<const ZVXNode*>(fragment->FindByID(id)))
                points.push_back(point);
    } else {
        points = deferredPoints;
    }
    int bridged = 0;
    for (const ZVXNode* point : points) {
        // A point without a neighbour or bond cannot be described, and calling front() on an empty
        // list would be undefined.
        if (point->connectedNodes.empty() || point->connectedBonds.empty())
            continue;
        MDLSketchSGroupAtchData data(kSketch_SGroupNewAtch);
        // Bond and atom are written by sketch number, so they must have been numbered before this
        // method runs. One that was not is written as 0.
        data.value1 = NumberOf(idMap, point->connectedBonds.front());
        data.value2 = NumberOf(idMap, point->connectedNodes.front());
        data.value3 = 'A';
        SetPolarity(data, point->connectedNodes.front(), point->connectedBonds.front(), bridged, container);
        attach->attachments.push_back(data);
    }
    // The counts are taken after the loop because skipped points do not contribute. Both values
    // hold the number of attachments.
    attach->value1 = attach->value2 = static_cast<int>(attach->attachments.size());

    if (const char* context = mdlcontext::ResidueContext(holder->ExternalConnectionType, name))
        zvxsketch::AddString(group, kSketch_SGroupContext, context);
    Number(group, counter, numberMap);
}

void ZVXToSketch::ReadProperties(MDLSketchObj* receiver, MDLSketchWord* counter, IDMap& idMap, NumberMap& numberMap)
{
    // Each entry pairs the id of a displayed object with the property it shows. Entries whose
    // display is not a text are ignored. Basis objects are looked up in idMap, so a property
    // contributes only through objects numbered in the current sketch.
    for (const auto& [displayID, property] : propertyDisplays) {
        const auto* text = dynamic_cast<const ZVXText*>(page->FindByIDRecursive(displayID));
        if (text == nullptr)
            continue;
        const std::vector<std::int32_t>& basis = property->BasisObjects;
        if (property->Name == "Residue") {
            std::string context;
            std::vector<MDLSketchSGroupAtchData> attachments;
            bool stopped = false;
            for (std::int32_t id : basis) {
                if (!idMap.count(id))
                    continue;
                const auto* node = dynamic_cast<const ZVXNode*>(page->FindByIDRecursive(id));
                if (node == nullptr)
                    continue;
                // The residue context comes from the first basis node found in this sketch, using
                // its fragment's sequence type and its own text. If that node yields none, the
                // whole property is abandoned and later nodes are not tried.
                if (context.empty()) {
                    if (const auto* fragment = dynamic_cast<const ZVXFragment*>(node->GetParent()))
                        if (const char* found = mdlcontext::SequenceContext(
                                fragment->SequenceType, GetNodesTextWithSuperSubFormatting(node, nullptr, false)))
                            context = found;
                    if (context.empty()) {
                        stopped = true;
                        break;
                    }
                }
                for (const ZVXBond* bond : node->connectedBonds) {
                    // Bonds listed in the basis are internal to the residue. The remaining ones
                    // lead out of it, and each becomes an attachment point.
                    if (std::find(basis.begin(), basis.end(), bond->GetID()) != basis.end())
                        continue;
                    MDLSketchSGroupAtchData data(kSketch_SGroupNewAtch);
                    data.value1 = NumberOf(idMap, bond);
                    data.value2 = NumberOf(idMap, node);
                    // Letters follow the order of discovery across all nodes of the residue: the
                    // first outgoing bond gets 'A', the third 'C'.
                    data.value3 = static_cast<std::int8_t>('A' + attachments.size());
                    attachments.push_back(data);
                }
            }
            // The S-group is created only after this test, so an abandoned residue leaves nothing
            // behind in the receiver.
            if (stopped || context.empty() || attachments.empty())
                continue;
            // A residue with exactly one outgoing bond is written as "LGRP", whatever context its
            // sequence type gave.
            if (attachments.size() == 1)
                context = "LGRP";
            auto* group = zvxsketch::Add<MDLSketchObjObj>(receiver, kSketch_Obj, kSketchObj_sgroup);
            auto* attach = zvxsketch::Add<MDLSketchSGroupNewAtch>(group, kSketch_SGroupNewAtch);
            attach->attachments = attachments;
            attach->value1 = attach->value2 = static_cast<int>(attachments.size());
            zvxsketch::Add<MDLSketchByte>(group, kSketch_SGroupType, 2);
            zvxsketch::AddString(group, kSketch_SGroupContext, context);
            zvxsketch::Add<MDLSketchRect>(group, kSketch_Obj_coords, text->boundingBox.value);
            zvxsketch::AddString(group, kSketch_SGroupName, text->text.Text());
            // A residue is complete here and must not also be written as a data S-group below.
            continue;
        }

        // The record is built apart from the receiver so that it can simply be dropped if none of
        // the basis objects turns out to be in this sketch.
        auto data = std::make_unique<MDLSketchObjObj>(kSketch_Obj, kSketchObj_datasgroup);
        ReadText(data.get(), text);
        auto words = std::make_unique<MDLSketchWords>(kSketch_Basis_objs);
        // Basis objects outside this sketch are left out quietly, unlike the 3D features, where a
        // missing one raises an error. With ids 5, 6 and 9 of which only 5 and 9 are numbered, two
        // basis numbers are written.
        for (std::int32_t id : basis)
            if (const auto found = idMap.find(id); found != idMap.end())
                words->values.push_back(found->second);
        if (words->values.empty())
            continue;
        // The count is read before the list is moved into the record, since the pointer is null
        // afterwards.
        zvxsketch::Add<MDLSketchWord>(data.get(), kSketch_Num_basis_objs, static_cast<int>(words->values.size()));
        data->AddSubObj(std::move(words));
        zvxsketch::AddString(data.get(), kSketch_DataSgrpFieldName, property->Name);
        zvxsketch::Add<MDLSketchByte>(data.get(), kSketch_DataSgrpFieldType, 0);
        zvxsketch::AddString(data.get(), kSketch_DataSgrpUnits, "");
        zvxsketch::Add<MDLSketchByte>(data.get(), kSketch_DataSgrpTagAlign, 1);
        // Numbering happens while the pointer is still held here. Passing ownership to the
        // receiver does not move the object itself, so an address noted before the move stays
        // valid.
        Number(data.get(), counter, numberMap);
        receiver->AddSubObj(std::move(data));
    }
}

// ------------------------------------------------------------------ 3D features

void ZVXToSketch::Read3DFeatures(MDLSketchObj* receiver, MDLSketchWord* counter, IDMap& idMap, NumberMap& numberMap,
                                 const Objects* featureSet)
{
    // The cast in the last line relies on the caller having established that the feature is either
    // a geometry or a constraint, which the loop below does before using it.
    auto basisOf = [](const ZVXObject* feature) -> const std::vector<std::int32_t>& {
        if (const auto* geometry = dynamic_cast<const ZVXGeometry*>(feature))
            return geometry->BasisObjects;
        return static_cast<const ZVXConstraint*>(feature)->BasisObjects;
    };
    // Features may name other features as their basis, so the work is done in stages. All wanted
    // features first get an empty, numbered record, and only then are types and basis numbers
    // filled in. Merging the stages would make forward references fail.
    std::vector<const ZVXObject*> taken;
    for (ZVXDatumID tag : {kZVXObj_Geometry, kZVXObj_Constraint})
        for (const auto& [childTag, feature] : page->ContainedObjects(tag)) {
            if (!(tag == kZVXObj_Geometry ? dynamic_cast<const ZVXGeometry*>(feature) != nullptr
                                          : dynamic_cast<const ZVXConstraint*>(feature) != nullptr))
                continue;
            const std::vector<std::int32_t>& basis = basisOf(feature);
            if (basis.empty())
                continue;
            // With an explicit set, membership decides. Otherwise a feature is taken when its
            // first basis object already has a number in this sketch; the remaining basis objects
            // are checked later, when their numbers are written.
            const bool wanted = featureSet != nullptr
                ? std::find(featureSet->begin(), featureSet->end(), feature) != featureSet->end()
                : idMap.count(basis.front()) != 0;
            if (!wanted)
                continue;
            // The type is a placeholder until the feature's definition is read in one of the two
            // loops below.
            auto* record = zvxsketch::Add<MDLSketchObjObj>(receiver, kSketch_Obj, kSketchObj_unknown);
            Number(record, counter, numberMap, &idMap, feature->GetID());
            taken.push_back(feature);
        }

    auto recordOf = [&](const ZVXObject* feature) {
        // Goes from feature id to number to record. Both maps must already hold the feature, as
        // the bracket operator would otherwise insert an empty entry; call it only for features in
        // the taken list.
        return static_cast<MDLSketchObjObj*>(numberMap[idMap[feature->GetID()]]);
    };
    auto numbers = [&](const std::vector<std::int32_t>& basis) {
        auto words = std::make_unique<MDLSketchWords>(kSketch_3D_basis_objs);
        for (std::int32_t id : basis) {
            const auto found = idMap.find(id);
            // The meaning of a basis object depends on its position in the list, so a missing one
            // cannot be left out. The exception ends the reading of all 3D features.
            if (found == idMap.end())
                throw ffTextError("Invalid description of basis objects for 3D feature.", -1, "");
            words->values.push_back(found->second);
        }
        return words;
    };

    // Geometries are completed before constraints because the constraint loop looks at the
    // finished record types to tell lines from planes.
    for (const ZVXObject* feature : taken) {
        const auto* geometry = dynamic_cast<const ZVXGeometry*>(feature);
        if (geometry == nullptr)
            continue;
        MDLSketchObjObj* record = recordOf(feature);
        const int kind = geometry->GeometricFeature;
        // Kinds 1 to 8 map to record types by a fixed offset, so kind 3 becomes type 50. The two
        // enumerations must keep the same order; a kind outside the range becomes unknown.
        record->objType = kind >= 1 && kind <= 8 ? MDLSketchObjType(47 + kind) : kSketchObj_unknown;
        if (geometry->foregroundColor.present)
            record->AddSubObj(Color(kSketch_Pen_RGB2Color, geometry->foregroundColor.value));
        // This and the next test compare type values as ranges. Inserting or reordering record
        // types in the enumeration would change which features get a tolerance or a distance.
        if (record->objType >= kSketchObj_3D_line && record->objType <= kSketchObj_3D_plane_line)
            zvxsketch::Add<MDLSketchFloat>(record, kSketch_3D_tolerance, geometry->RelationValue);
        if (record->objType >= kSketchObj_3D_point_distance && record->objType <= kSketchObj_3D_point_normal) {
            zvxsketch::Add<MDLSketchFloat>(record, kSketch_3D_point_dist, geometry->RelationValue);
            if (record->objType == kSketchObj_3D_point_normal)
                zvxsketch::Add<MDLSketchByte>(record, kSketch_3D_point_dir, geometry->PointIsDirected ? 1 : 0);
        }
        auto words = numbers(geometry->BasisObjects);
        // The feature named first moves second where the sketch expects the point first.
        if (words->values.size() >= 2) {
            // The check succeeds only if the first basis object is itself a geometry and not an
            // atom. Positions in the number list match those in the basis list because no entry is
            // ever dropped. A normal given as plane 7 and atom 3, for example, is written as 3, 7.
            if (const auto* first =
                    dynamic_cast<const ZVXGeometry*>(page->FindByIDRecursive(geometry->BasisObjects[0]))) {
                const int f0 = first->GeometricFeature;
                if ((kind == kZVXGeometricFeature_NormalFromPointPlane && f0 == kZVXGeometricFeature_PlaneFromPoints) ||
                    (kind == kZVXGeometricFeature_PlaneFromPointLine &&
                     (f0 == kZVXGeometricFeature_LineFromPoints || f0 == kZVXGeometricFeature_NormalFromPointPlane)) ||
                    (kind == kZVXGeometricFeature_PointFromPointNormalDistance &&
                     f0 == kZVXGeometricFeature_NormalFromPointPlane))
                    std::swap(words->values[0], words->values[1]);
            }
        }
        zvxsketch::Add<MDLSketchWord>(record, kSketch_3D_num_basis_objs, static_cast<int>(words->values.size()));
        record->AddSubObj(std::move(words));
    }

    for (const ZVXObject* feature : taken) {
        const auto* constraint = dynamic_cast<const ZVXConstraint*>(feature);
        if (constraint == nullptr)
            continue;
        MDLSketchObjObj* record = recordOf(feature);
        auto words = numbers(constraint->BasisObjects);
        zvxsketch::Add<MDLSketchWord>(record, kSketch_3D_num_basis_objs, static_cast<int>(words->values.size()));
        std::vector<const MDLSketchObjObj*> bases;
        bool missing = false;
        // Each basis number is traced back to its record. An unresolved one is kept as null so
        // that positions in this list still match the numbers, and its presence is remembered for
        // the choice of type.
        for (int number : words->values) {
            const auto found = numberMap.find(number);
            const auto* base = found == numberMap.end() ? nullptr : dynamic_cast<const MDLSketchObjObj*>(found->second);
            missing = missing || base == nullptr;
            bases.push_back(base);
        }
        auto isLine = [](const MDLSketchObjObj* r) { return r && r->objType == kSketchObj_3D_line; };
        auto isPlane = [](const MDLSketchObjObj* r) {
            return r && (r->objType == kSketchObj_3D_plane_point || r->objType == kSketchObj_3D_plane_line);
        };
        MDLSketchObjType type = kSketchObj_unknown;
        const std::size_t count = words->values.size();
        // Tested before the missing check, so an exclusion sphere keeps its type even when a basis
        // record could not be resolved.
        if (constraint->ConstraintType == kZVXConstraintType_ExclusionSphere) {
            type = kSketchObj_3D_exclusion;
        } else if (missing) {
            type = kSketchObj_unknown;
        } else if (constraint->ConstraintType == kZVXConstraintType_Angle) {
            // The number of basis objects selects the kind of angle: four for a dihedral, three
            // for an angle at a point. Two must be both lines or both planes; a line paired with a
            // plane leaves the type unknown.
            if (count == 4)
                type = kSketchObj_3D_dihedral;
            else if (count == 3)
                type = kSketchObj_3D_angle_point;
            else if (count == 2 && isLine(bases[0]) && isLine(bases[1]))
                type = kSketchObj_3D_angle_line;
            else if (count == 2 && isPlane(bases[0]) && isPlane(bases[1]))
                type = kSketchObj_3D_angle_plane;
        } else if (constraint->ConstraintType == kZVXConstraintType_Distance && count == 2) {
            // Counting the lines and planes among the two bases finds the case where exactly one
            // of them is a line or a plane. Other combinations are written as a point distance.
            const int lines = isLine(bases[0]) + isLine(bases[1]);
            const int planes = isPlane(bases[0]) + isPlane(bases[1]);
            if (lines == 1 && planes == 0) {
                type = kSketchObj_3D_distance_line;
                // The line or plane is written second. If number 9 is a line and number 2 a point,
                // the list 9, 2 becomes 2, 9.
                if (isLine(bases[0]))
                    std::swap(words->values[0], words->values[1]);
            } else if (planes == 1 && lines == 0) {
                type = kSketchObj_3D_distance_plane;
                if (isPlane(bases[0]))
                    std::swap(words->values[0], words->values[1]);
            } else {
                type = kSketchObj_3D_distance_point;
            }
        }
        record->objType = type;
        record->AddSubObj(std::move(words));
        if (constraint->foregroundColor.present)
            record->AddSubObj(Color(kSketch_Pen_RGB2Color, constraint->foregroundColor.value));
        // An exclusion sphere has a single radius, taken from the constraint's maximum. The other
        // types, including unknown, get both limits.
        if (type == kSketchObj_3D_exclusion) {
            zvxsketch::Add<MDLSketchFloat>(record, kSketch_3D_exclus_radius, constraint->ConstraintMax);
            zvxsketch::Add<MDLSketchByte>(record, kSketch_3D_exclus_ignore, constraint->IgnoreUnconnectedAtoms ? 1 : 0);
        } else {
            zvxsketch::Add<MDLSketchFloat>(record, kSketch_3D_minval, constraint->ConstraintMin);
            zvxsketch::Add<MDLSketchFloat>(record, kSketch_3D_maxval, constraint->ConstraintMax);
            if (type == kSketchObj_3D_dihedral)
                zvxsketch::Add<MDLSketchByte>(record, kSketch_3D_dihed_chiral, constraint->DihedralIsChiral ? 1 : 0);
        }
    }
}

// ------------------------------------------------------------------ brackets

namespace {

// The head of a bracket S-group: pen width and the document's label font.
std::unique_ptr<MDLSketchObjObj> BracketHead(const ZVXToSketch& converter)
{
    // Pen width and font are written only when the document specifies them; otherwise the record
    // starts empty.
    auto sgroup = std::make_unique<MDLSketchObjObj>(kSketch_Obj, kSketchObj_sgroup);
    const ZVXDrawingSettings& settings = converter.doc->settings;
    if (settings.lineWidth.present)
        zvxsketch::Add<MDLSketchByte>(sgroup.get(), kSketch_Pen_width, zvxsketch::Tenths(settings.lineWidth.value));
    if (settings.labelStyle.present) {
        const ZVXFontStyle& style = settings.labelStyle.value;
        // The mask keeps the three lowest style bits, so a face value of 11 is written as 3.
        zvxsketch::Add<MDLSketchFont>(sgroup.get(), kSketch_Font, converter.FontFamily(style.font), style.size / 2,
                                      style.face & 7);
    }
    return sgroup;
}

// Adds the one extra record that certain usages need; other usages add nothing. A component order
// of 0 or less is omitted and larger ones are capped, so 300 is written as 256.
void UsageRecords(MDLSketchObj* sgroup, const ZVXBracketedGroup* group, int usage)
{
    if (usage == kZVXBracketUsage_SRU)
        zvxsketch::AddString(sgroup, kSketch_SGroupSRULabel, group->SRULabel);
    else if (usage == kZVXBracketUsage_MultipleGroup)
        zvxsketch::Add<MDLSketchWord>(sgroup, kSketch_SGroupRepeatCount, static_cast<int>(group->RepeatCount));
    else if (usage == kZVXBracketUsage_Component && group->ComponentOrder > 0)
        zvxsketch::Add<MDLSketchWord>(sgroup, kSketch_SGroupCompOrder, std::min(group->ComponentOrder, 256));
}

}  // namespace

namespace {

// The data S-group of a named property shown on one of the group's bracket graphics.
std::unique_ptr<MDLSketchObjObj> BracketProperty(ZVXToSketch& converter, const std::vector<std::int32_t>& graphics,
                                                 int basis)
{
    // Returns the first named property that has one of the bracket graphics among its basis
    // objects and is displayed by a text. A match without a text display is passed over and the
    // search continues; null means that there is none.
    for (const auto& [displayID, property] : converter.propertyDisplays) {
        const bool based =
            std::any_of(property->BasisObjects.begin(), property->BasisObjects.end(), [&](std::int32_t id) {
                return std::find(graphics.begin(), graphics.end(), id) != graphics.end();
            });
        if (property->Name.empty() || !based)
            continue;
        const auto* text = dynamic_cast<const ZVXText*>(converter.page->FindByIDRecursive(displayID));
        if (text == nullptr)
            continue;
        auto data = std::make_unique<MDLSketchObjObj>(kSketch_Obj, kSketchObj_datasgroup);
        converter.ReadText(data.get(), text);
        zvxsketch::Add<MDLSketchWord>(data.get(), kSketch_Num_basis_objs, 1);
        zvxsketch::Add<MDLSketchWords>(data.get(), kSketch_Basis_objs)->values = {basis};
        zvxsketch::AddString(data.get(), kSketch_DataSgrpFieldName, property->Name);
        zvxsketch::Add<MDLSketchByte>(data.get(), kSketch_DataSgrpFieldType, 0);
        zvxsketch::AddString(data.get(), kSketch_DataSgrpUnits, "");
        zvxsketch::Add<MDLSketchByte>(data.get(), kSketch_DataSgrpTagAlign, 1);
        return data;
    }
    return nullptr;
}

}  // namespace

void ZVXToSketch::ReadNoncrossingBrackets(MDLSketchObj* receiver, const ZVXObject* container,
                                          const ZVXBracketedGroup* group, MDLSketchWord* counter, int level)
{
    // A group already written is refused only at the outermost level. Nested calls come from the
    // enclosing group, which needs its inner groups inside its own sketch.
    if (group == nullptr || (level == 0 && handledBrackets.count(group->GetID())) || Usage(group) < 3)
        return;
    // One crossing bond in any attachment is enough to leave the group to ReadBracket. This is
    // settled before any member state changes.
    for (const auto& [tag, attachment] : group->ContainedObjects(kZVXObj_BracketAttachment))
        if (dynamic_cast<const ZVXBracketAttachment*>(attachment) &&
            !attachment->ContainedObjects(kZVXObj_CrossingBond).empty())
            for (const auto& [bondTag, crossing] : attachment->ContainedObjects(kZVXObj_CrossingBond))
                if (dynamic_cast<const ZVXCrossingBond*>(crossing))
                    return;

    auto sgroup = BracketHead(*this);
    auto brackets = std::make_unique<MDLSketchCountedPointPairs>(kSketch_SGroupBrackets);
    std::vector<std::int32_t> graphics;
    int lip = 0;
    bool round = false;
    for (const auto& [tag, child] : group->ContainedObjects(kZVXObj_BracketAttachment)) {
        const auto* attachment = dynamic_cast<const ZVXBracketAttachment*>(child);
        const auto* graphic =
            attachment ? dynamic_cast<const ZVXGraphic*>(page->FindByIDRecursive(attachment->GraphicID)) : nullptr;
        if (graphic == nullptr)
            continue;
        const ZVXObject* parent = graphic->GetParent();
        // A graphic inside a different group or fragment is skipped. One whose parent is neither,
        // or that has no parent, is accepted for any container.
        if (parent != nullptr && dynamic_cast<const ZVXGroupOrFragment*>(parent) && parent != container)
            continue;
        handledGraphics.insert(graphic->GetID());
        graphics.push_back(graphic->GetID());
        AppendSegment(brackets.get(), graphic->boundingBox.value);
        // Lip size and shape are stored once per S-group, so the last accepted graphic decides.
        lip = graphic->LipSize / 10;
        round = graphic->BracketType == kZVXBracketType_Round;
    }
    if (graphics.empty())
        return;

    // The group becomes a molecule object with its own embedded sketch. The object counter of that
    // sketch is kept by hand, so whatever is added to it must be matched by an increment.
    auto mol = std::make_unique<MDLSketchObjObj>(kSketch_Obj, kSketchObj_mol);
    auto* inner = zvxsketch::Add<MDLSketchObj>(mol.get(), kSketch_BegSketch);
    auto* innerCounter = zvxsketch::Add<MDLSketchWord>(inner, kSketch_Totobjs, 0);
    // Nested groups go first so that they claim their fragments before this level does. Each
    // nested call raises the inner counter itself when it succeeds.
    for (const auto& [tag, child] : group->ContainedObjects(kZVXObj_BracketedGroup))
        ReadNoncrossingBrackets(inner, container, dynamic_cast<const ZVXBracketedGroup*>(child), innerCounter,
                                level + 1);
    for (std::int32_t id : group->BracketedObjectIDs) {
        const ZVXObject* object = page->FindByIDRecursive(id);
        const ZVXObject* parent = object ? object->GetParent() : nullptr;
        // The whole parent of a bracketed object is written, once only: insert reports false for a
        // parent already written. Three bracketed atoms of one fragment therefore produce a single
        // copy.
        if (parent == nullptr || !writtenFragments.insert(parent->GetID()).second)
            continue;
        auto* fragment = zvxsketch::Add<MDLSketchObjObj>(inner, kSketch_Obj, kSketchObj_mol);
        zvxsketch::Add<MDLSketchWordPair>(fragment, kSketch_RxnAtch, -1, -1);
        auto* sketch = zvxsketch::Add<MDLSketchObj>(fragment, kSketch_BegSketch);
        auto* sketchCounter = zvxsketch::Add<MDLSketchWord>(sketch, kSketch_Totobjs, 0);
        // The maps are new for each fragment, since its object numbers are valid only within its
        // own embedded sketch.
        IDMap idMap;
        NumberMap numberMap;
        ReadSubObjs(parent, sketch, sketchCounter, idMap, numberMap, true, nullptr);
        innerCounter->value += 1;
        zvxsketch::AddFlag(sketch, kSketch_EndSketch);
    }

    const int usage = Usage(group);
    auto* attach = zvxsketch::Add<MDLSketchSGroupNewAtch>(sgroup.get(), kSketch_SGroupNewAtch);
    // No bond crosses these brackets, so a single placeholder with -1 as bond number stands in the
    // attachment list, and the counts are 1 to match.
    MDLSketchSGroupAtchData placeholder(kSketch_SGroupNewAtch);
    placeholder.value1 = -1;
    placeholder.value5 = 1;
    attach->attachments.push_back(placeholder);
    attach->value1 = attach->value2 = 1;
    zvxsketch::Add<MDLSketchByte>(sgroup.get(), kSketch_SGroupType, usage);
    zvxsketch::Add<MDLSketchByte>(sgroup.get(), kSketch_SGroupConfig, group->PolymerRepeatPattern);
    UsageRecords(sgroup.get(), group, usage);
    if (level > 0)
        zvxsketch::Add<MDLSketchWord>(sgroup.get(), kSketch_SGroupNestLevel, level);
    zvxsketch::Add<MDLSketchWord>(sgroup.get(), kSketch_SGroupBracketWid, lip);
    sgroup->AddSubObj(std::move(brackets));
    zvxsketch::Add<MDLSketchByte>(sgroup.get(), kSketch_SGroupBracketStyl, round ? 1 : 0);
    inner->AddSubObj(std::move(sgroup));
    innerCounter->value += 1;

    // The S-group must already be in the list, because its zero-based object number is computed
    // from the list's length. With the counter record, one fragment and the S-group, the length is
    // 3 and the S-group is object 1, after the fragment as object 0.
    if (auto data = BracketProperty(*this, graphics, static_cast<int>(inner->subObjs.size()) - 2)) {
        inner->AddSubObj(std::move(data));
        innerCounter->value += 1;
    }
    // The enclosing sketch gains one object, the molecule, however much it contains. The counter
    // may be null.
    if (counter != nullptr)
        counter->value += 1;
    zvxsketch::AddFlag(inner, kSketch_EndSketch);
    receiver->AddSubObj(std::move(mol));
    // Marked only on success, so a group that was turned down earlier can still be taken up for
    // another container.
    handledBrackets.insert(group->GetID());
}

void ZVXToSketch::ReadBracket(MDLSketchObj* receiver, NumberMap& numberMap, const ZVXBracketedGroup* group,
                              IDMap& idMap, MDLSketchWord* counter, int level)
{
    // The null test also covers nested children that are not bracketed groups, whose cast in the
    // recursive call gives null.
    if (group == nullptr || Usage(group) < 3)
        return;
    auto sgroup = BracketHead(*this);
    auto brackets = std::make_unique<MDLSketchCountedPointPairs>(kSketch_SGroupBrackets);
    std::vector<std::int32_t> graphics;
    std::vector<MDLSketchSGroupAtchData> attachments;
    std::vector<const ZVXNode*> inner;
    int lip = 0;
    bool round = false;
    for (const auto& [tag, child] : group->ContainedObjects(kZVXObj_BracketAttachment)) {
        const auto* attachment = dynamic_cast<const ZVXBracketAttachment*>(child);
        const auto* graphic =
            attachment ? dynamic_cast<const ZVXGraphic*>(page->FindByIDRecursive(attachment->GraphicID)) : nullptr;
        if (graphic == nullptr)
            continue;
        handledGraphics.insert(graphic->GetID());
        graphics.push_back(graphic->GetID());
        AppendSegment(brackets.get(), graphic->boundingBox.value);
        for (const auto& [bondTag, object] : attachment->ContainedObjects(kZVXObj_CrossingBond)) {
            const auto* crossing = dynamic_cast<const ZVXCrossingBond*>(object);
            if (crossing == nullptr)
                continue;
            const auto bond = idMap.find(crossing->BondID);
            const auto atom = idMap.find(crossing->InnerAtomID);
            // If one crossing bond or its inner atom is not part of this sketch, the whole S-group
            // is given up. Nothing has been added to the receiver yet, and nested groups are not
            // visited.
            if (bond == idMap.end() || atom == idMap.end())
                return;
            MDLSketchSGroupAtchData data(kSketch_SGroupNewAtch);
            data.value1 = bond->second;
            data.value2 = atom->second;
            attachments.push_back(data);
            // The inner atoms run parallel to the attachments, entry for entry. An entry is null
            // if the id does not lead to a node, so later uses check for that.
            inner.push_back(dynamic_cast<const ZVXNode*>(page->FindByIDRecursive(crossing->InnerAtomID)));
        }
        lip = graphic->LipSize / 10;
        round = graphic->BracketType == kZVXBracketType_Round;
    }
    // A group without crossing bonds is the case that ReadNoncrossingBrackets deals with.
    if (attachments.empty())
        return;

    std::vector<int>& segments = brackets->segments;
    // Applies to two brackets with four crossing bonds in total, where entries 0 and 1 are read as
    // the first bracket and 2 and 3 as the second.
    if (inner.size() == 4 && segments.size() == 8 && inner[0] && inner[2] && inner[0]->position2D.present &&
        inner[2]->position2D.present && inner[0]->position2D.value.x > inner[2]->position2D.value.x) {
        // The bracket whose first inner atom lies further left comes first.
        std::swap(inner[0], inner[2]);
        // Atoms, attachments and segments have to be exchanged together, or a bracket would be
        // paired with the bonds of the other one. With first inner atoms at x 30 and x 10, both
        // pairs and both groups of four coordinates trade places.
        std::swap(inner[1], inner[3]);
        std::swap(attachments[0], attachments[2]);
        std::swap(attachments[1], attachments[3]);
        std::swap_ranges(segments.begin(), segments.begin() + 4, segments.begin() + 4);
    }

    const int usage = Usage(group);
    auto* attach = zvxsketch::Add<MDLSketchSGroupNewAtch>(sgroup.get(), kSketch_SGroupNewAtch);
    attach->attachments = attachments;
    attach->value1 = attach->value2 = static_cast<int>(attachments.size());
    zvxsketch::Add<MDLSketchByte>(sgroup.get(), kSketch_SGroupType, usage);
    zvxsketch::Add<MDLSketchWord>(sgroup.get(), kSketch_SGroupBracketWid, lip);
    // The correspondence below still needs the coordinates after the bracket record has been
    // handed to the S-group, so they are copied first.
    const std::vector<int> segmentCopy = segments;
    sgroup->AddSubObj(std::move(brackets));
    if (group->PolymerFlipType == kZVXPolymerFlipType_Flip && attachments.size() == 4 && inner.size() == 4) {
        std::array<int, 5> values{};
        bool write = false;
        if (group->PolymerRepeatPattern == kZVXPolymerRepeatPattern_HeadToHead) {
            // Head-to-head repeats have a fixed correspondence and need no look at the geometry.
            values = {0, 1, 2, 2, 1};
            write = true;
        } else if (std::all_of(inner.begin(), inner.end(),
                               [](const ZVXNode* n) { return n && n->position2D.present; }) &&
                   segmentCopy.size() >= 8) {
            auto position = [](const ZVXNode* n) {
                // Brings atom positions to the scale of the bracket segments, in steps of a whole
                // unit: the shift drops the fraction before the multiplication, so 98304 becomes
                // 10.
                return std::pair<long long, long long>{(n->position2D.value.x >> 16) * 10LL,
                                                       (n->position2D.value.y >> 16) * 10LL};
            };
            auto distance = [&](const ZVXNode* n, long long x, long long y) {
                // Squared distances are enough for comparing, and long long leaves room for the
                // products.
                const auto [px, py] = position(n);
                return (px - x) * (px - x) + (py - y) * (py - y);
            };
            // The reference points are opposite corners: bottom-right of the first bracket and
            // top-left of the second.
            const long long ax = segmentCopy[0], ay = segmentCopy[1];
            const long long zx = segmentCopy[6], zy = segmentCopy[7];
            const bool first = distance(inner[0], ax, ay) < distance(inner[1], ax, ay);
            const bool second = distance(inner[2], zx, zy) < distance(inner[3], zx, zy);
            // Because one corner is at the bottom and the other at the top, equal answers mean
            // that the two brackets list their bonds in opposite vertical order. Take equal x
            // within each pair, corners at y 100 and 0, first atoms at y 90 and 10, second atoms
            // at 10 and 90: both answers are true and the tuple ends in 4, 3.
            values = first == second ? std::array<int, 5>{0, 1, 2, 4, 3} : std::array<int, 5>{0, 1, 2, 3, 4};
            write = true;
        }
        // Without positions for all four atoms no correspondence is written.
        if (write)
            zvxsketch::Add<MDLSketchByteQuint>(sgroup.get(), kSketch_SGroupCorres)->values = values;
    }
    // The repeat pattern is written only when it differs from head-to-tail, whereas
    // ReadNoncrossingBrackets writes it in each case.
    if (group->PolymerRepeatPattern != kZVXPolymerRepeatPattern_HeadToTail)
        zvxsketch::Add<MDLSketchByte>(sgroup.get(), kSketch_SGroupConfig, group->PolymerRepeatPattern);
    UsageRecords(sgroup.get(), group, usage);
    if (level > 0)
        zvxsketch::Add<MDLSketchWord>(sgroup.get(), kSketch_SGroupNestLevel, level);
    zvxsketch::Add<MDLSketchByte>(sgroup.get(), kSketch_SGroupBracketStyl, round ? 1 : 0);

    // The receiver takes ownership and returns the plain pointer needed for numbering.
    MDLSketchObj* written = receiver->AddSubObj(std::move(sgroup));
    Number(written, counter, numberMap);
    // Asked for only after the S-group has been added, because the basis number is computed from
    // the receiver's current length.
    if (auto data = BracketProperty(*this, graphics, static_cast<int>(receiver->subObjs.size()) - 2)) {
        Number(data.get(), counter, numberMap);
        receiver->AddSubObj(std::move(data));
    }
    // Nested groups follow their parent in the same receiver and share its maps and counter, so
    // their relation is expressed by the nesting level alone. They are reached only if this group
    // was written.
    for (const auto& [tag, child] : group->ContainedObjects(kZVXObj_BracketedGroup))
        ReadBracket(receiver, numberMap, dynamic_cast<const ZVXBracketedGroup*>(child), idMap, counter, level + 1);
}
