// Sketch to exchange document: the driver, the converter's shared services and the reading of
// one sketch level.
#include "ffSketchToZVX.h"

#include <algorithm>
#include <deque>

#include "ZVXArrow.h"
#include "ZVXBond.h"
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
#include "ZVXReactionStep.h"
#include "ZVXText.h"
#include "ZVXTreeUtilities.h"
#include "qkCharUtils.h"
#include "qkStringUtils.h"

// ------------------------------------------------------------------------- entry and driver

std::unique_ptr<ZVXDocument> MDLSketchFile::MakeDocument() const
{
    // The constructor does the whole conversion; what remains is to hand the finished document
    // over.
    SketchToZVX converter(this);
    return converter.ReleaseDocument();
}

// Runs the conversion in a fixed order. Top-level fonts and colours come first, because labels
// read later fall back on the default styles. The drawing settings and node adjustments follow the
// reading, which collects their data, and the brackets are nested last, when the page has its
// content.
SketchToZVX::SketchToZVX(const MDLSketchFile* sketch)
    : form(sketch->Format())
{
    // Binary big-endian sketches come from the classic platform and name its fonts.
    charSet = form == kMDLSketchBigEndian ? kZVXCharSetMacRoman : kZVXCharSetWindows1252;
    doc = std::make_unique<ZVXDocument>(0);
    auto newPage = std::make_unique<ZVXPage>(0);
    // The document owns the page; this plain pointer is a shortcut that stays valid while doc
    // lives here.
    page = newPage.get();
    doc->AddChild(std::move(newPage));

    for (const auto& record : sketch->subObjs) {
        switch (record->id) {
        case kSketch_Font:
            if (const auto* font = dynamic_cast<const MDLSketchFont*>(record.get())) {
                const auto index = static_cast<std::uint16_t>(GetFontIndex(font));
                const auto style = static_cast<std::uint16_t>(font->style);
                // Sizes are stored doubled, so 10 becomes 20, and are clamped to 16 bits instead
                // of wrapping.
                const auto size = sketchzvx::Saturate<std::uint16_t>(font->size * 2);
                ZVXFontStyle caption = doc->settings.captionStyle.value;
                caption.font = index;
                caption.face = style;
                caption.size = size;
                doc->settings.captionStyle.Set(caption);
                ZVXFontStyle label = doc->settings.labelStyle.value;
                label.font = index;
                // Labels carry the bits 0x60 on top of the font's own style, so style 1 becomes
                // 0x61, while captions keep the style as it is.
                label.face = static_cast<std::uint16_t>(style | 0x60);
                label.size = size;
                doc->settings.labelStyle.Set(label);
            }
            break;
        case kSketch_Pen_RGB2Color: {
            const auto color = static_cast<std::uint16_t>(GetColorIndex(record.get()));
            doc->settings.labelStyle.value.color = color;
            doc->settings.captionStyle.value.color = color;
            break;
        }
        case kSketch_Fill_RGB2Color:
            // Called for its side effect: the colour enters the colour table, but no default style
            // takes it.
            GetColorIndex(record.get());
            break;
        default:
            break;
        }
    }

    ReadBegsketch(page, page, sketch, nullptr, nullptr);
    ApplyDrawingSettings();
    ApplyNodeAdjustments();

    if (!atomMapGroups.empty()) {
        auto step = New<ZVXReactionStep>();
        // An atom map number gives a pair when exactly two atoms carry it. A number seen once or
        // three times is left out, as it names no clear partner.
        for (const auto& [number, ids] : atomMapGroups)
            if (ids.size() == 2)
                step->ReactionStepAtomMap.push_back(
                    ZVXIDPair{static_cast<std::int32_t>(ids[0]), static_cast<std::int32_t>(ids[1])});
        page->AddChild(std::move(step));
    }
    FixNestingOfBrackets(page);
}

SketchToZVX::~SketchToZVX() = default;

std::unique_ptr<ZVXDocument> SketchToZVX::ReleaseDocument()
{
    // The page goes away with the document, so the shortcut is dropped first. A second call would
    // return null.
    page = nullptr;
    return std::move(doc);
}

// Numbers rise in the order of the calls, so an object made later gets a higher one; past 65535
// the cast starts again at 0.
std::uint16_t SketchToZVX::NextZ() { return static_cast<std::uint16_t>(zCounter++); }

// A record may stand for several objects. Their order counts, because SketchToZVXObj returns the
// first one registered.
void SketchToZVX::Register(const MDLSketchObj* record, ZVXObject* object) { objectMap[record].push_back(object); }

// ------------------------------------------------------------------------ shared services

ZVXObject* SketchToZVX::SketchToZVXObj(const MDLSketchObj* record) const
{
    // A plain find keeps a failed lookup from adding an empty entry, as operator[] would.
    const auto found = objectMap.find(record);
    if (found == objectMap.end() || found->second.empty())
        return nullptr;
    return found->second.front();
}

// Deletes an object with its whole subtree and first removes it from the converter's tables, bonds
// and open levels, which hold plain pointers or IDs. Objects already known to those tables must be
// deleted through here, or later steps would follow dangling pointers.
void SketchToZVX::DeleteZVXObj(ZVXObject* object)
{
    if (!object)
        return;
    // The children are copied to a list first, because each deletion changes the container that
    // Children() walks.
    std::vector<ZVXObject*> children;
    for (const auto& entry : object->Children())
        children.push_back(entry.second);
    for (ZVXObject* child : children)
        DeleteZVXObj(child);

    // The whole entry goes, even if the record had other objects, so the record then counts as
    // having none.
    for (auto it = objectMap.begin(); it != objectMap.end();) {
        if (std::find(it->second.begin(), it->second.end(), object) != it->second.end())
            it = objectMap.erase(it);
        else
            ++it;
    }
    const long id = object->GetID();
    // Losing one atom drops its whole map number, since the remaining atom has no partner to be
    // paired with.
    for (auto it = atomMapGroups.begin(); it != atomMapGroups.end();) {
        if (std::find(it->second.begin(), it->second.end(), id) != it->second.end())
            it = atomMapGroups.erase(it);
        else
            ++it;
    }
    // The pointer is compared as well as the ID, so an adjustment kept for another node under the
    // same ID survives.
    const auto adjustment = nodeAdjustments.find(id);
    if (adjustment != nodeAdjustments.end() && adjustment->second.node == object)
        nodeAdjustments.erase(adjustment);

    // No node may keep a deleted bond or neighbour, and no level a deleted node.
    if (auto* bond = dynamic_cast<ZVXBond*>(object)) {
        bond->Disconnect();
    } else if (auto* node = dynamic_cast<ZVXNode*>(object)) {
        // The front is fetched anew each time, because Disconnect may shorten this very list.
        while (!node->connectedBonds.empty()) {
            ZVXBond* connected = node->connectedBonds.front();
            connected->Disconnect();
            // A bond whose lists disagree with the node's must not stall the loop.
            if (!node->connectedBonds.empty() && node->connectedBonds.front() == connected)
                node->connectedBonds.erase(node->connectedBonds.begin());
        }
        node->connectedNodes.clear();
        // Levels still being read further up the call stack may hold this node too, so each of
        // them is searched.
        for (LevelState* level : levels) {
            if (level->expandedNode == node)
                level->expandedNode = nullptr;
            for (auto it = level->attachmentPoints.begin(); it != level->attachmentPoints.end();) {
                if (it->second == node)
                    it = level->attachmentPoints.erase(it);
                else
                    ++it;
            }
            // The entry is emptied, not erased: ReadBegsketch walks this list by index while
            // nested levels are read, and erasing would shift the entries under it.
            for (auto& expansion : level->expansions)
                if (expansion.first == node)
                    expansion.first = nullptr;
        }
    }

    // A parent owns its children and must do the deletion itself. An object without one, such as a
    // fragment not yet attached, is freed here.
    if (ZVXObject* parent = object->GetParent())
        parent->DeleteChild(object);
    else
        delete object;
}

// Finds a font by name or appends it, and returns its ID. A font already in the table takes over
// the current character set.
int SketchToZVX::GetFontIndex(std::string name)
{
    // Without a name there is nothing to look up; callers get -1 and no entry is made.
    if (name.empty())
        return -1;
    auto& fonts = doc->fontTable.Fonts();
    for (auto& entry : fonts) {
        if (entry.name == name) {
            entry.charSet = static_cast<ZVXCharSet>(charSet);
            return entry.id;
        }
    }
    // The new ID is the number of fonts so far: with IDs 0 and 1 in the table, the next font gets
    // 2.
    const auto id = static_cast<std::uint16_t>(fonts.size());
    doc->fontTable.Append(ZVXFontTableEntry{id, static_cast<ZVXCharSet>(charSet), std::move(name)});
    return id;
}

int SketchToZVX::GetFontIndex(const MDLSketchObj* record)
{
    const auto* font = dynamic_cast<const MDLSketchFont*>(record);
    return font ? GetFontIndex(font->name) : -1;
}

int SketchToZVX::GetColorIndex(const MDLSketchObj* record)
{
    const auto* color = dynamic_cast<const MDLSketchColor*>(record);
    if (!color)
        return -1;
    // Multiplying by 257 spreads a byte over the full 16-bit range: 0 stays 0, 128 becomes 32896
    // and 255 becomes 65535. The mask keeps the low byte of larger values.
    const auto component = [](int c) { return static_cast<std::uint16_t>((c & 0xFF) * 257); };
    return ColorIndex(ZVXColor{component(color->red), component(color->green), component(color->blue)});
}

// Reuses an equal colour or appends a new one, so the result is an index into the table in both
// cases.
int SketchToZVX::ColorIndex(const ZVXColor& color)
{
    const int found = doc->colorTable.GetColorsIndex(color, false, false);
    if (found >= 0)
        return found;
    doc->colorTable.Append(color);
    return static_cast<int>(doc->colorTable.size()) - 1;
}

// ------------------------------------------------------------------------- drawing settings

namespace {

// Takes the upper middle for an even count: 1, 2, 3, 4 gives 3. The list must not be empty, which
// the callers check, and it comes by value so that sorting leaves the caller's samples in their
// order.
template <class T>
T Median(std::vector<T> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// The result is fixed-point with 16 fraction bits: 15 tenths are 1.5 points, or 98304. Working in
// double lets Saturate clamp a huge value before it could overflow.
std::int32_t PointsFromTenths(long tenths)
{
    return sketchzvx::Saturate<std::int32_t>(static_cast<double>(tenths) / 10.0 * 65536.0);
}

}  // namespace

// Derives the document settings from samples gathered while the sketch was read, so it must run
// after ReadBegsketch. The median keeps a few odd values from deciding, and a setting without
// samples keeps its default.
void SketchToZVX::ApplyDrawingSettings()
{
    ZVXDrawingSettings& settings = doc->settings;
    if (!marginWidths.empty())
        settings.marginWidth.Set(PointsFromTenths(Median(marginWidths)));
    if (!hashSpacings.empty())
        settings.hashSpacing.Set(PointsFromTenths(Median(hashSpacings)));
    if (!bondSpacings.empty())
        settings.bondSpacing.Set(static_cast<std::uint16_t>(Median(bondSpacings) * 10));
    if (!penWidths.empty()) {
        settings.lineWidth.Set(PointsFromTenths(Median(penWidths)));
        const std::int32_t bold = PointsFromTenths(*std::max_element(penWidths.begin(), penWidths.end()));
        if (bold != settings.lineWidth.value) {
            settings.boldWidth.Set(bold);
            if (!boldFromAltStereo)
                settings.lineWidth.Set(static_cast<std::int32_t>(2LL * bold / 3));
        }
    }
    // Unlike the widths above, these samples are not scaled, just clamped to 32 bits.
    if (!bondLengths.empty())
        settings.bondLength.Set(sketchzvx::Saturate<std::int32_t>(static_cast<double>(Median(bondLengths))));
}

// ------------------------------------------------------------------------ one sketch level

void SketchToZVX::ReadBegsketch(ZVXObject* top, ZVXObject* current, const MDLSketchObj* level, ZVXNode* expandedNode,
                                DeletedNodes* deletedNodes)
{
    // The state lives in this call, and its address goes on the levels list so that DeleteZVXObj
    // can clear pointers to a node it removes.
    LevelState state;
    state.expandedNode = expandedNode;
    levels.push_back(&state);
    // Takes the address off the list on every way out, exceptions included. Being declared after
    // state, it is destroyed first, so the list never holds a dead level.
    struct Pop {
        std::vector<LevelState*>& levels;
        ~Pop() { levels.pop_back(); }
    } pop{levels};

    ObjectsByNumber objectsByNumber;
    ReactionLinks reactionLinks;
    std::vector<const MDLSketchObj*> geometries;
    std::vector<const MDLSketchObj*> constraints;
    ZVXFragment* levelFragment = nullptr;
    DeletedNodes localDeleted;

    // Objects are numbered from 0 and other records take no number: font, object, pen, object
    // gives 0 and 1. Links and bonds refer to these numbers, so the table is complete before
    // anything is converted.
    int number = 0;
    for (const auto& sub : level->subObjs)
        if (sub->id == kSketch_Obj)
            objectsByNumber[number++] = sub.get();

    // The level fragment, made and added on first need.
    const auto fragmentForAtoms = [&]() -> ZVXObject* {
        // A level that is already a fragment takes the atoms itself, which avoids a fragment
        // inside a fragment.
        if (dynamic_cast<ZVXFragment*>(current))
            return current;
        if (!levelFragment) {
            auto fragment = New<ZVXFragment>();
            levelFragment = fragment.get();
            current->AddChild(std::move(fragment));
        }
        return levelFragment;
    };

    // Pass 1.
    for (const auto& [index, record] : objectsByNumber) {
        // This pass makes what can stand alone. Bonds, S-groups and "no structure" labels refer to
        // other objects and wait for the later loops.
        const MDLSketchObjType type = sketchzvx::ObjType(record);
        switch (type) {
        case kSketchObj_rect:
        case kSketchObj_rounded_rect:
        case kSketchObj_line:
        case kSketchObj_arc:
        case kSketchObj_rxnarrow:
        case kSketchObj_chiral:
        case kSketchObj_bracket_rect:
        case kSketchObj_circ_arc: {
            // The arrow is made for all eight types because MakeZVXGraphic needs one to fill. For
            // the types not listed below it is simply freed at the end of the block.
            auto arrow = New<ZVXArrow>();
            std::unique_ptr<ZVXGraphic> graphic(
                MakeZVXGraphic(record, type, arrow.get(), objectsByNumber, reactionLinks));
            if (!graphic)
                break;
            if (type == kSketchObj_line || type == kSketchObj_arc || type == kSketchObj_rxnarrow ||
                type == kSketchObj_circ_arc) {
                // The graphic points to the arrow that replaces it. The ID must be read before the
                // arrow is moved into the tree.
                graphic->supersededBy = arrow->GetID();
                arrow->zOrder.Set(NextZ());
                current->AddChild(std::move(arrow));
            }
            // The graphic, not the arrow, is registered here as the record's object.
            Register(record, graphic.get());
            graphic->zOrder.Set(NextZ());
            current->AddChild(std::move(graphic));
            break;
        }
        case kSketchObj_polygon:
        case kSketchObj_ellipse:
        case kSketchObj_spline:
        case kSketchObj_smooth_spline: {
            std::unique_ptr<ZVXCurve> curve(MakeZVXCurve(record, type));
            Register(record, curve.get());
            curve->zOrder.Set(NextZ());
            current->AddChild(std::move(curve));
            break;
        }
        case kSketchObj_text: {
            std::unique_ptr<ZVXText> text(MakeZVXText(record, objectsByNumber, reactionLinks));
            if (!text)
                break;
            Register(record, text.get());
            text->zOrder.Set(NextZ());
            const std::string& characters = text->text.Text();
            // A lone plus or dash is a sign between reactants, not a formula, so its chemical
            // interpretation is switched off.
            const bool sign = characters.size() == 1 &&
                (characters[0] == '+' || qk::IsDashedChar(static_cast<unsigned char>(characters[0])));
            text->settings.interpretChemically.Set(!sign);
            current->AddChild(std::move(text));
            break;
        }
        case kSketchObj_subsketch: {
            auto group = New<ZVXGroup>();
            MakeZVXGroupOrFrag(top, group.get(), record, objectsByNumber, reactionLinks);
            Register(record, group.get());
            current->AddChild(std::move(group));
            break;
        }
        case kSketchObj_mol:
            ReadMolecule(top, current, record, objectsByNumber, reactionLinks);
            break;
        case kSketchObj_rgroupid:
            ReadRGroupLabel(current, record);
            break;
        case kSketchObj_rlogic: {
            std::unique_ptr<ZVXRLogic> logic(MakeZVXRLogic(record));
            Register(record, logic.get());
            logic->zOrder.Set(NextZ());
            // R-group logic goes on the page, however deep the level that holds its record.
            page->AddChild(std::move(logic));
            break;
        }
        case kSketchObj_atom: {
            ZVXObject* container = fragmentForAtoms();
            // Besides the node, this call fills the level's attachment points and expansions,
            // which the steps after the bonds work through.
            std::unique_ptr<ZVXNode> node(
                MakeZVXNode(record, objectsByNumber, state.attachmentPoints, state.expansions));
            Register(record, node.get());
            node->zOrder.Set(NextZ());
            container->AddChild(std::move(node));
            break;
        }
        default:
            if (type >= kSketchObj_3D_point_distance && type <= kSketchObj_3D_normal) {
                // Just an empty object for now. What it refers to may come later in the sketch, so
                // FinishZVXGeometry fills it in once the atoms and bonds exist.
                auto geometry = New<ZVXGeometry>();
                Register(record, geometry.get());
                geometry->zOrder.Set(NextZ());
                page->AddChild(std::move(geometry));
                geometries.push_back(record);
            } else if (type >= kSketchObj_3D_distance_point && type <= kSketchObj_3D_exclusion) {
                auto constraint = New<ZVXConstraint>();
                Register(record, constraint.get());
                constraint->zOrder.Set(NextZ());
                page->AddChild(std::move(constraint));
                constraints.push_back(record);
            }
            break;
        }
    }

    // Pass 2: bonds.
    for (const auto& [index, record] : objectsByNumber) {
        if (sketchzvx::ObjType(record) != kSketchObj_bond)
            continue;
        // The atoms at both ends have been made by now, whatever their order in the sketch.
        std::unique_ptr<ZVXBond> bond(MakeZVXBond(record, objectsByNumber));
        if (!bond)
            continue;
        Register(record, bond.get());
        // Bonds join the atoms of this level: in the level fragment if one was made, otherwise in
        // the current container.
        ZVXObject* container = levelFragment ? static_cast<ZVXObject*>(levelFragment) : current;
        container->AddChild(std::move(bond));
    }

    for (const MDLSketchObj* record : geometries)
        FinishZVXGeometry(record, objectsByNumber);
    for (const MDLSketchObj* record : constraints)
        FinishZVXConstraint(record, objectsByNumber);

    // This waits for the bonds, because a listed record contributes an ID only once it has an
    // object.
    for (const auto& [id, adjustment] : nodeAdjustments)
        if (!adjustment.attachmentOrder.empty())
            ApplyAttachmentOrder(adjustment);

    // Expansions: the sub-sketches of abbreviation atoms become the nodes' fragments.
    for (std::size_t i = 0; i < state.expansions.size(); ++i) {
        const std::vector<const MDLSketchObj*> sketches = state.expansions[i].second;
        for (const MDLSketchObj* sketch : sketches) {
            // The node is fetched from the list on each round, because reading the previous
            // sub-sketch may have deleted it. Either sign is enough: an emptied entry, or its
            // address in localDeleted, which is compared but never followed.
            ZVXNode* node = state.expansions[i].first;
            if (!node || localDeleted.count(node))
                break;
            auto fragment = New<ZVXFragment>();
            // The sub-sketch is a level of its own, with its own object numbers, and reports
            // deleted nodes to this level through localDeleted.
            ReadBegsketch(top, fragment.get(), sketch, node, &localDeleted);
            // The node may have gone while its own contents were read; then its contents go
            // too, through the deletion that forgets every record kept of them.
            node = state.expansions[i].first;
            if (!node || localDeleted.count(node)) {
                // The fragment has no parent yet, so DeleteZVXObj frees it itself; release() keeps
                // the smart pointer from freeing it a second time.
                DeleteZVXObj(fragment.release());
                break;
            }
            node->AddChild(std::move(fragment));
            node->NodeType = kZVXNodeType_Fragment;
        }
    }

    // S-groups refer to atoms and bonds by number, so they are read when these and the expanded
    // contents are in place.
    for (const auto& [index, record] : objectsByNumber)
        if (sketchzvx::ObjType(record) == kSketchObj_sgroup)
            ReadSGroup(record, top, current, objectsByNumber, state, deletedNodes);
    for (const auto& [index, record] : objectsByNumber)
        if (sketchzvx::ObjType(record) == kSketchObj_datasgroup)
            ReadDataSGroup(record, current, objectsByNumber, reactionLinks);
    for (const auto& [index, record] : objectsByNumber)
        if (sketchzvx::ObjType(record) == kSketchObj_nostruct)
            ReadNoStructure(record, current, objectsByNumber, reactionLinks);

    // Each attachment point still listed gets an outside node and a bond to it. Entries of deleted
    // nodes were removed by DeleteZVXObj, so the pointers here are live.
    for (const auto& [key, node] : state.attachmentPoints) {
        auto point = New<ZVXNode>();
        point->NodeType = kZVXNodeType_ExternalConnectionPoint;
        auto bond = New<ZVXBond>();
        bond->Connects(node, point.get());
        current->AddChild(std::move(point));
        current->AddChild(std::move(bond));
    }

    // This comes last because a step lists the IDs of its participants, and molecules, texts and
    // labels must all be registered by then.
    if (!reactionLinks.empty())
        ReadReactionSteps(objectsByNumber, reactionLinks);
}

void SketchToZVX::ApplyAttachmentOrder(const nodeAdjustment& adjustment)
{
    auto ordering = std::make_unique<std::vector<std::int32_t>>();
    // A listed record without an exchange object is left out.
    for (const MDLSketchObj* record : adjustment.attachmentOrder)
        if (const ZVXObject* object = SketchToZVXObj(record))
            ordering->push_back(object->GetID());
    // The new list replaces an earlier one, so running this again for the same node, as each
    // nested level does, adds no duplicates.
    adjustment.node->BondOrdering = std::move(ordering);
}

// Chooses the container for a molecule: an alternative group, a group, the current fragment or a
// new fragment.
void SketchToZVX::ReadMolecule(ZVXObject* top, ZVXObject* current, const MDLSketchObj* record,
                               ObjectsByNumber& objectsByNumber, ReactionLinks& reactionLinks)
{
    const auto* molType = sketchzvx::Sub<MDLSketchByte>(record, kSketch_Mol_type);
    // Type 2 makes a named alternative group. It sits on the page and serves as both top and
    // current container for its own contents.
    if (molType && molType->value == 2) {
        auto group = New<ZVXNamedAlternativeGroup>();
        MakeZVXGroupOrFrag(group.get(), group.get(), record, objectsByNumber, reactionLinks);
        Register(record, group.get());
        page->AddChild(std::move(group));
        return;
    }
    const MDLSketchObj* inner = record->HasSubObj(kSketch_BegSketch);
    // A molecule that holds other molecules or sub-sketches, directly or in its inner drawing,
    // becomes a group, since a fragment is meant for a single structure.
    const bool holdsGroups = record->HasSubObjObj(kSketchObj_mol) || record->HasSubObjObj(kSketchObj_subsketch) ||
        (inner && (inner->HasSubObjObj(kSketchObj_mol) || inner->HasSubObjObj(kSketchObj_subsketch)));
    if (holdsGroups) {
        auto group = New<ZVXGroup>();
        MakeZVXGroupOrFrag(top, group.get(), record, objectsByNumber, reactionLinks);
        Register(record, group.get());
        current->AddChild(std::move(group));
    } else if (dynamic_cast<ZVXFragment*>(current)) {
        // Inside a fragment the contents are merged into it, and the record is not registered here
        // because no object of its own exists.
        MakeZVXGroupOrFrag(top, current, record, objectsByNumber, reactionLinks);
    } else {
        auto fragment = New<ZVXFragment>();
        MakeZVXGroupOrFrag(top, fragment.get(), record, objectsByNumber, reactionLinks);
        Register(record, fragment.get());
        current->AddChild(std::move(fragment));
    }
}

void SketchToZVX::ReadRGroupLabel(ZVXObject* current, const MDLSketchObj* record)
{
    const auto* number = sketchzvx::Sub<MDLSketchByte>(record, kSketch_RGroupNo);
    if (!number)
        return;
    auto text = New<ZVXText>();
    // Moving the smart pointer does not move the text itself, so this pointer stays good after the
    // page tree takes ownership.
    ZVXText* label = text.get();
    current->AddChild(std::move(text));
    // Number 3 gives the label "R3".
    label->text.Text() = "R" + std::to_string(number->value);
    ZVXStyle run;
    run.startChar = 0;
    if (const auto* font = sketchzvx::Sub<MDLSketchFont>(record, kSketch_Font)) {
        run.font = static_cast<std::uint16_t>(GetFontIndex(font));
        run.face = static_cast<std::uint16_t>(font->style);
        run.size = sketchzvx::Saturate<std::uint16_t>(font->size * 2);
    } else {
        // Without a font of its own the label follows the document's label style, which the
        // constructor set from the sketch before any object was read.
        const ZVXFontStyle& style = doc->settings.labelStyle.value;
        run.font = style.font;
        run.face = style.face;
        run.size = style.size;
    }
    const MDLSketchObj* color = record->HasSubObj(kSketch_Pen_RGB2Color);
    // A label without a colour record uses colour index 0.
    run.color = static_cast<std::uint16_t>(color ? GetColorIndex(color) : 0);
    label->text.Styles().push_back(run);
}

void SketchToZVX::ReadDataSGroup(const MDLSketchObj* record, ZVXObject* current, ObjectsByNumber& objectsByNumber,
                                 ReactionLinks& reactionLinks)
{
    // The text is made first because the property is built around it. If either is missing,
    // nothing is added to the document.
    std::unique_ptr<ZVXText> text(MakeZVXText(record, objectsByNumber, reactionLinks));
    if (!text)
        return;
    text->settings.interpretChemically.Set(false);
    std::unique_ptr<ZVXChemicalProperty> property(MakeZVXChemicalProperty(record, objectsByNumber, text.get()));
    if (!property)
        return;

    // A reference into the property, so it may be used only until the property is moved away or
    // freed.
    const std::string& name = property->Name;
    ZVXEnhancedStereoType kind = kZVXEnhancedStereo_Unspecified;
    int group = 0;
    if (name == "MDL_STEABS") {
        kind = kZVXEnhancedStereo_Absolute;
    } else if (name.compare(0, 10, "MDL_STERAC") == 0 && name.size() >= 10) {
        kind = kZVXEnhancedStereo_And;
        group = qk::qkStrToInt(name.c_str() + 10);
    } else if (name.compare(0, 10, "MDL_STEREL") == 0 && name.size() >= 10) {
        kind = kZVXEnhancedStereo_Or;
        group = qk::qkStrToInt(name.c_str() + 10);
    }
    if (kind != kZVXEnhancedStereo_Unspecified) {
        // The mark can go on an atom only if the group names exactly one object and that object is
        // a node below current. Otherwise the text and property are added like those of other data
        // groups.
        if (property->BasisObjects.size() == 1)
            if (auto* node = dynamic_cast<ZVXNode*>(current->FindByID(property->BasisObjects.front()))) {
                node->EnhancedStereoType = kind;
                node->EnhancedStereoGroupNum = static_cast<std::int16_t>(group);
                auto tag = New<ZVXObjectTag>();
                tag->Name = "enhancedstereo";
                tag->PositioningType = kZVXPositioningType_Offset;
                const ZVXPoint2D at = text->position2D.value;
                const ZVXPoint2D from = node->position2D.value;
                // The offset runs from the atom to the text: text at 300, 500 and atom at 100, 600
                // give 200, -100. Subtracting as unsigned avoids signed overflow with extreme
                // coordinates.
                tag->PositioningOffset = ZVXPoint2D{
                    static_cast<std::int32_t>(static_cast<std::uint32_t>(at.x) - static_cast<std::uint32_t>(from.x)),
                    static_cast<std::int32_t>(static_cast<std::uint32_t>(at.y) - static_cast<std::uint32_t>(from.y))};
                tag->AddChild(std::move(text));
                node->AddChild(std::move(tag));
                // The atom now carries the stereo data and the tag owns the text, so the property
                // is dropped here.
                return;
            }
    }
    Register(record, text.get());
    current->AddChild(std::move(text));
    page->AddChild(std::move(property));
}

void SketchToZVX::ReadNoStructure(const MDLSketchObj* record, ZVXObject* current, ObjectsByNumber& objectsByNumber,
                                  ReactionLinks& reactionLinks)
{
    auto text = New<ZVXText>();
    text->settings.interpretChemically.Set(false);
    for (const auto& sub : record->subObjs) {
        switch (sub->id) {
        case kSketch_Obj_coords:
            if (const auto* rect = dynamic_cast<const MDLSketchRect*>(sub.get())) {
                const ZVXRectangle box = rect->AsZVXRect();
                text->boundingBox.Set(box);
                // The text is anchored at the lower left corner of its box.
                text->position2D.Set(ZVXPoint2D{box.left, box.bottom});
            }
            break;
        case kSketch_RxnAtch:
            if (const auto* link = dynamic_cast<const MDLSketchWordPair*>(sub.get())) {
                // A pair with equal ends links nothing, which also covers -1, -1. Otherwise -1
                // marks a missing side: 3, -1 adds just the link from object 3 to this record.
                if (link->value1 == link->value2)
                    break;
                if (link->value1 != -1)
                    reactionLinks.emplace_back(sketchzvx::Lookup(objectsByNumber, link->value1), record);
                if (link->value2 != -1)
                    reactionLinks.emplace_back(record, sketchzvx::Lookup(objectsByNumber, link->value2));
            }
            break;
        case kSketch_Pen_RGB2Color: {
            const int color = GetColorIndex(sub.get());
            if (color >= 0)
                text->foregroundColor.Set(static_cast<std::uint16_t>(color));
            break;
        }
        case kSketch_Nostruct_label:
            // An empty label leaves the text as it was created.
            if (const auto* label = dynamic_cast<const MDLSketchString*>(sub.get()); label && !label->text.empty()) {
                text->text.Text() = label->text;
                text->text.Styles().clear();
            }
            break;
        default:
            break;
        }
    }
    // Registered even without a label, so that a reaction step can still list it as a participant.
    Register(record, text.get());
    current->AddChild(std::move(text));
}

// --------------------------------------------------------------------------- reaction steps

void SketchToZVX::ReadReactionSteps(const ObjectsByNumber& objectsByNumber, const ReactionLinks& reactionLinks)
{
    // Neighbours are taken in object-number order; records of other levels after this level's,
    // in the order met.
    std::map<const MDLSketchObj*, long> order;
    for (const auto& [number, record] : objectsByNumber)
        if (record)
            order.emplace(record, number);
    // Records of other levels are numbered after the highest own number: with objects 0 to 3, the
    // first such record gets 4 and the next 5.
    long next = objectsByNumber.empty() ? 0 : static_cast<long>(objectsByNumber.rbegin()->first) + 1;
    const auto rank = [&](const MDLSketchObj* record) {
        const auto found = order.find(record);
        if (found != order.end())
            return found->second;
        order.emplace(record, next);
        return next++;
    };
    // Sorting neighbours by rank, not by address, gives the same order on each run. Because a rank
    // is unique to its record, a link given twice is kept once.
    std::map<const MDLSketchObj*, std::map<long, const MDLSketchObj*>> successors;
    std::map<const MDLSketchObj*, std::map<long, const MDLSketchObj*>> predecessors;
    for (const auto& [first, second] : reactionLinks) {
        // A link whose object number was not found has a null end and is skipped.
        if (!first || !second)
            continue;
        successors[first].emplace(rank(second), second);
        predecessors[second].emplace(rank(first), first);
    }

    // Walks the links breadth first from the arrow in one direction and sorts what it meets into
    // participants and plus signs.
    const auto walk = [&](const MDLSketchObj* arrow,
                          const std::map<const MDLSketchObj*, std::map<long, const MDLSketchObj*>>& links,
                          std::vector<std::int32_t>& participants, std::vector<std::int32_t>& plusses) {
        std::deque<const MDLSketchObj*> queue{arrow};
        std::set<const MDLSketchObj*> expanded;
        while (!queue.empty()) {
            const MDLSketchObj* record = queue.front();
            queue.pop_front();
            // A record is expanded once, so links that form a circle cannot keep the loop going.
            if (!expanded.insert(record).second)
                continue;
            const auto found = links.find(record);
            if (found == links.end())
                continue;
            for (const auto& [rankOfNeighbour, neighbour] : found->second) {
                // Queued before the tests below, so the walk goes on through records that are not
                // listed themselves, such as another arrow.
                queue.push_back(neighbour);
                const MDLSketchObjType type = sketchzvx::ObjType(neighbour);
                const ZVXObject* object = SketchToZVXObj(neighbour);
                if (type == kSketchObj_unknown || type == kSketchObj_rxnarrow || !object)
                    continue;
                if (type == kSketchObj_rxnplus) {
                    plusses.push_back(object->GetID());
                    continue;
                }
                if (type == kSketchObj_text)
                    if (const auto* text = dynamic_cast<const ZVXText*>(object)) {
                        std::string characters = text->text.Text();
                        // Trailing white space is ignored, so "+ " still counts as a plus; other
                        // texts are participants.
                        qk::str_trimRight(characters, " \t\r\n\v\f");
                        if (characters == "+") {
                            plusses.push_back(object->GetID());
                            continue;
                        }
                    }
                participants.push_back(object->GetID());
            }
        }
    };

    for (const auto& [number, record] : objectsByNumber) {
        if (sketchzvx::ObjType(record) != kSketchObj_rxnarrow)
            continue;
        auto step = New<ZVXReactionStep>();
        if (const ZVXObject* arrow = SketchToZVXObj(record)) {
            step->ReactionStepArrows.push_back(arrow->GetID());
            walk(record, predecessors, step->ReactionStepReactants, step->ReactionStepPlusses);
            // The walk starts at the arrow and meets the nearest reactant first. For A, plus, B,
            // arrow it finds B, then A, and reversing restores A, B. The plus signs are reversed
            // before the product side adds its own, which are already in order.
            std::reverse(step->ReactionStepReactants.begin(), step->ReactionStepReactants.end());
            std::reverse(step->ReactionStepPlusses.begin(), step->ReactionStepPlusses.end());
            walk(record, successors, step->ReactionStepProducts, step->ReactionStepPlusses);
        }
        // An arrow without an exchange object still leaves an empty step on the page.
        page->AddChild(std::move(step));
    }
}
