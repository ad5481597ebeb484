// Building the structure of a read: fragments and groups on the reader's group stack, reaction
// steps with their atom maps and new arrows, and the tags and annotations of every object.

#include "ZVXReader.h"

#include "Document.h"
#include "Page.h"
#include "ZVArrow.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVGroupLikeThing.h"
#include "ZVObjectTag.h"
#include "ZVSpline.h"
#include "ZVText.h"
#include "ZvGraphicService.h"
#include "ZvPreferenceService.h"
#include "ZvReactionService.h"

#include "ZVXAnnotation.h"
#include "ZVXArrow.h"
#include "ZVXBond.h"
#include "ZVXCurve.h"
#include "ZVXGraphic.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNode.h"
#include "ZVXObjectTag.h"
#include "ZVXReactionStep.h"
#include "ZVXText.h"

#include <algorithm>
#include <array>

namespace {

constexpr double kGroupUnitsPerFixed = 20.0 / 65536.0;
constexpr std::int32_t kFullHeadArrow = 2;

// Tag kinds of which an object keeps one: a new tag replaces the earlier one.
bool ReplacesEarlierTag(const std::string& kind)
{
    // The match is exact and respects case. A kind that is not listed is added beside the tags the
    // object already has.
    static const std::array<const char*, 13> kReplacing = {
        "query",       "stereo",    "number",   "heading", "idterm",         "bracketusage", "polymerrepeat",
        "polymerflip", "deviation", "distance", "angle",   "enhancedstereo", "residueID"};
    return std::any_of(kReplacing.begin(), kReplacing.end(), [&kind](const char* name) { return kind == name; });
}

// The children a fragment builds itself (or a group leaves to its own fragment).
bool IsStructureChild(std::uint16_t tag)
{
    // 0x8005 is the tag whose children BuildZVMolecule treats as bonds. This list must agree with
    // the kinds that method walks: for a group with atoms of its own, a kind missing here would be
    // built twice, and one too many would not be built at all.
    return tag == ZVXNode::kTag || tag == 0x8005 || tag == kZVXObj_Text || tag == kZVXObj_Graphic ||
        tag == kZVXObj_Curve || tag == kZVXObj_Arrow;
}

// Keeps the group stack balanced when a build ends, also by an exception.
class StackEntry {
public:
    StackEntry(std::vector<ZVGroupLikeThing*>& stack, ZVGroupLikeThing* group)
        : m_stack(stack)
    {
        m_stack.push_back(group);
    }
    ~StackEntry()
    {
        // Takes off whatever is on top, which need not be the group that was pushed:
        // BuildZVMolecule may have swapped the top entry for a merged group.
        if (!m_stack.empty())
            m_stack.pop_back();
    }
    // A copy would pop the stack a second time.
    StackEntry(const StackEntry&) = delete;
    StackEntry& operator=(const StackEntry&) = delete;

private:
    std::vector<ZVGroupLikeThing*>& m_stack;
};

bool HasMember(const std::vector<ZVGroupLikeThing*>& list, const ZVGroupLikeThing* group)
{
    // Compares pointers and does not look into the group.
    return std::find(list.begin(), list.end(), group) != list.end();
}

}  // namespace

// Builds a fragment with its children on top of the group stack, then hangs it into the group that
// was current at the start. Returns null if no fragment could be made, if a bond merged it into
// another group, or if it ended up empty.
ZVGroupLikeThing* ZVXReader::BuildZVMolecule(const ZVXGroupOrFragment* tree, Page* page, bool placed)
{
    // Must be read before the fragment is pushed below, because the fragment joins this group at
    // the end.
    ZVGroupLikeThing* parent = CurrentGroup();
    ZVGroupLikeThing* fragment = page->MakeZVFragment(tree->GetID());
    if (!fragment)
        return nullptr;
    if (tree->SequenceType != kZVXSeqType_Unknown)
        fragment->SetSequenceType(tree->SequenceType);
    if (tree->zOrder.present)
        NoteZOrder(tree->zOrder.value, fragment);
    groups[tree->GetID()] = fragment;
    const StackEntry entry(groupStack, fragment);
    BuildZVTags(tree, fragment, page, placed);

    // Once a bond has merged this fragment into another, the merged group continues the build.
    ZVGroupLikeThing* remembered = fragment;
    // The children are taken kind by kind in this order, not in the order of the tree, so all
    // atoms exist before the first bond is built. Children of other kinds are not visited.
    for (const std::uint16_t kind :
         {std::uint16_t(ZVXNode::kTag), std::uint16_t(0x8005), std::uint16_t(kZVXObj_Graphic),
          std::uint16_t(kZVXObj_Arrow), std::uint16_t(kZVXObj_Curve), std::uint16_t(kZVXObj_Text)}) {
        for (const auto& [tag, child] : tree->ContainedObjects(ZVXDatumID(kind))) {
            ZVObject* made = nullptr;
            if (kind == ZVXNode::kTag) {
                made = BuildZVAtom(static_cast<const ZVXNode*>(child), page, placed);
            } else if (kind == 0x8005) {
                ZVBond* bond = BuildZVBond(static_cast<const ZVXBond*>(child), page, placed);
                // A bond that reports another group means that the fragment was merged. The top of
                // the stack is replaced so that later children go into the merged group. From then
                // on remembered is null, so the top follows the group of each further bond.
                if (bond && bond->GetOwnGroup() != remembered) {
                    groupStack.back() = bond->GetOwnGroup();
                    remembered = nullptr;
                }
                made = bond;
            } else if (kind == kZVXObj_Text) {
                made = BuildZVTitle(static_cast<const ZVXText*>(child), page, placed, nullptr, false);
            } else {
                made = BuildZVObject(child, page, placed, false);
            }
            // A child that could not be built is entered too, as null.
            objectsByID[child->GetID()] = made;
        }
    }
    // Waits for the loop to end, when all children built here are in objectsByID.
    UpdateNodeReference(tree, page);

    // With no z order seen so far, one is derived from the connection order. The key is the object
    // count less one less the number of ids: 10 objects and 3 ids give 6, and the first bond of
    // each listed atom gets that same key. The sum is done in signed 64 bits because unsigned
    // sizes would wrap when there are more ids than objects; 2 objects and 5 ids give -4.
    if (!zSeen && !tree->ConnectionOrder.empty()) {
        const auto key = static_cast<std::int32_t>(static_cast<std::int64_t>(page->GetObjects().size()) - 1 -
                                                   static_cast<std::int64_t>(tree->ConnectionOrder.size()));
        for (const std::int32_t id : tree->ConnectionOrder) {
            const auto found = atoms->find(id);
            if (found != atoms->end() && found->second && !found->second->GetBonds().empty())
                NoteZOrder(key, found->second->GetBonds().front());
        }
        // Whatever the calls above did to the flag, a later fragment must still be able to derive
        // its own order.
        zSeen = false;
    }

    // After a merge the fragment pointer is not used again, and its attributes are not read into
    // the group that took its place.
    if (!remembered)
        return nullptr;
    fragment->ReadZVX(tree, *fonts);
    if (HasMember(page->Groups(), fragment)) {
        if (fragment->GetMemberCount() > 0) {
            // The parent is set this late so that an empty fragment does not enter it.
            fragment->SetGroup(parent);
        } else {
            // Both lookups must forget the fragment before it is deleted, or they would keep a
            // pointer to a dead object.
            groups.erase(tree->GetID());
            ForgetIndex(fragment);
            fragment->Delete();
            return nullptr;
        }
    }
    return fragment;
}

// Builds the group's own atoms as a fragment first, then the group with its other children. If
// there are other members, the fragment is put inside the group; if not, the group is removed and
// the fragment stands alone.
ZVGroupLikeThing* ZVXReader::BuildZVGroup(const ZVXGroup* tree, Page* page, bool placed)
{
    ZVGroupLikeThing* parent = CurrentGroup();
    const bool ownAtoms = !tree->ContainedObjects(ZVXDatumID(ZVXNode::kTag)).empty();
    ZVGroupLikeThing* own = ownAtoms ? BuildZVMolecule(tree, page, placed) : nullptr;

    ZVGroupLikeThing* group = page->MakeZVGroup(tree->GetID());
    if (!group)
        return nullptr;
    if (tree->zOrder.present)
        NoteZOrder(tree->zOrder.value, group);
    group->SetIntegral(tree->Integral);
    group->SetSequenceType(tree->SequenceType);
    // Overwrites the entry that BuildZVMolecule made for the same id, so while the children are
    // built the id names the group.
    groups[tree->GetID()] = group;
    {
        const StackEntry entry(groupStack, group);
        // With atoms of its own, BuildZVMolecule has already put the tags on the fragment; doing
        // it here as well would double them.
        if (!ownAtoms)
            BuildZVTags(tree, group, page, placed);
        for (const auto& [tag, child] : tree->Children()) {
            // Tags and annotations belong to the tag step; the own atoms' kinds to the fragment.
            if (tag == kZVXObj_ObjectTag || tag == kZVXObj_Annotation || (ownAtoms && IsStructureChild(tag)))
                continue;
            if (ZVObject* made = BuildZVObject(child, page, placed, false))
                made->SetGroup(group);
        }
    }
    // The own fragment has not joined yet, so it does not count: the group needs at least one
    // other member to stay.
    if (group->GetMemberCount() > 0) {
        group->SetGroup(parent);
        if (own)
            own->SetGroup(group);
        return group;
    }
    // A group of nothing but its own atoms is that fragment; the group's id then names it.
    groups.erase(tree->GetID());
    if (own)
        groups[tree->GetID()] = own;
    ForgetIndex(group);
    group->Delete();
    // The result is null even when the own fragment lives on; it is then found through the groups
    // map.
    return nullptr;
}

// Applies the step's atom maps in any case, but fills the record just for a step that names
// participants and no arrow. True means that the record was filled, though its arrow may still be
// null if the page made none.
bool ZVXReader::BuildZVReactionStep(const ZVXReactionStep* step, Page* page, RxnReactionStep& record)
{
    const bool needsArrow = step->ReactionStepArrows.empty() &&
        (!step->ReactionStepReactants.empty() || !step->ReactionStepProducts.empty() ||
         !step->ReactionStepObjectsAboveArrow.empty() || !step->ReactionStepObjectsBelowArrow.empty());

    const auto atomOf = [this](std::int32_t id) -> ZVAtom* {
        const auto found = atoms->find(id);
        return found == atoms->end() ? nullptr : found->second;
    };
    const auto applyMaps = [&](const std::vector<ZVXIDPair>& pairs, bool manual) {
        // Without reaction interpretation the maps have nowhere to go; the rest still reads.
        if (!ZvServices::Reactions().IsInstalled())
            return;
        for (const auto& [first, second] : pairs) {
            // A pair counts only when both ids lead to an atom; otherwise it is skipped.
            ZVAtom* a = atomOf(first);
            ZVAtom* b = atomOf(second);
            if (a && b)
                ZvServices::Reactions()->DefineAtomMap(*a, *b, manual);
        }
    };
    // Separate manual and automatic maps take precedence. The plain map is used when both are
    // empty, and its pairs then count as manual.
    if (!step->ReactionStepAtomMapManual.empty() || !step->ReactionStepAtomMapAuto.empty()) {
        applyMaps(step->ReactionStepAtomMapManual, true);
        applyMaps(step->ReactionStepAtomMapAuto, false);
    } else {
        applyMaps(step->ReactionStepAtomMap, true);
    }
    if (!needsArrow)
        return false;

    const auto fill = [this](const std::vector<std::int32_t>& ids, std::vector<ZVObject*>& into) {
        // Ids that name no known group are passed over without an error.
        for (const std::int32_t id : ids) {
            const auto found = groups.find(id);
            if (found != groups.end() && found->second)
                into.push_back(found->second);
        }
    };
    fill(step->ReactionStepObjectsAboveArrow, record.objectsAboveArrow);
    fill(step->ReactionStepObjectsBelowArrow, record.objectsBelowArrow);
    fill(step->ReactionStepReactants, record.reactants);
    for (const std::int32_t id : step->ReactionStepProducts) {
        const auto found = groups.find(id);
        if (found != groups.end() && found->second) {
            record.products.push_back(found->second);
            continue;
        }
        // A product given as a caption is wrapped in a group of its own.
        const auto text = texts.find(id);
        // A text that labels an atom belongs to its molecule and must not be pulled out into a
        // wrapper.
        if (text == texts.end() || !text->second || text->second->GetLabelAtom())
            continue;
        ZVGroupLikeThing* wrapper = page->MakeZVGroup(-1);
        if (!wrapper)
            continue;
        text->second->SetGroupWithUndo(wrapper);
        record.products.push_back(wrapper);
    }
    ZVArrow* arrow = page->MakeZVArrow(-1);
    record.arrow = arrow;
    if (arrow)
        arrow->ApplySubtype(kFullHeadArrow);
    return true;
}

void ZVXReader::BuildZVTags(const ZVXObject* tree, ZVObject* object, Page* page, bool placed)
{
    for (const auto& [tag, child] : tree->ContainedObjects(kZVXObj_ObjectTag)) {
        const auto* treeTag = dynamic_cast<const ZVXObjectTag*>(child);
        if (!treeTag)
            continue;
        ZVObjectTag* made = BuildOneTag(treeTag, page, placed);
        const std::string kind = made->GetName();
        const Document* document = page->GetDocument();
        // In a view-only document the preference decides whether stereo tags show, whatever
        // visibility was read from the tree.
        if (document && document->IsViewOnly() && kind == "stereo") {
            const bool shown = ZvServices::Preferences()->GetPrefBool("showStereoViewOnly");
            if (made->IsVisible() != shown)
                made->SetVisible(shown);
        }
        // The last argument is true for kinds that may stand side by side and false for those that
        // replace. The name was copied above because it is still needed after the tag is handed
        // over.
        object->SetTag(kind, made, !ReplacesEarlierTag(kind));
        if (kind == "massfrag")
            if (auto* curve = dynamic_cast<ZVSpline*>(object))
                curve->SetMassFragmentation(true);
    }
    for (const auto& [tag, child] : tree->ContainedObjects(kZVXObj_Annotation)) {
        if (const auto* annotation = dynamic_cast<const ZVXAnnotation*>(child))
            object->SetAnnotation(annotation->Keyword.Text(), annotation->Content.Text());
    }
}

// Returns a raw pointer that the caller has to give to an owner; BuildZVTags does so through
// SetTag. Until the release at the end a unique_ptr holds the tag, so an exception while reading
// it leaks nothing. A tag without a name is called "unknown".
ZVObjectTag* ZVXReader::BuildOneTag(const ZVXObjectTag* tree, Page* page, bool placed)
{
    const std::string kind = tree->Name.empty() ? "unknown" : tree->Name;
    std::unique_ptr<ZVObjectTag> made = ZvServices::Graphics()->MakeObjectTag(page, kind);
    ZVObjectTag* tag = made.get();
    tag->ReadZVX(tree, *fonts);
    const ZVXPoint2D& offset = tree->PositioningOffset;
    // The offset is mapped with false for placed, whatever the caller passed, while the text below
    // gets the caller's flag.
    const Point mapped = ApplyMatrix({offset.x * kGroupUnitsPerFixed, offset.y * kGroupUnitsPerFixed, 0}, false, false);
    tag->SetPositioningOffset({mapped.x, mapped.y, 0});
    const ZVXObjectsRange textChildren = tree->ContainedObjects(kZVXObj_Text);
    // The first text child becomes the tag's text; further ones are ignored.
    if (!textChildren.empty())
        BuildZVTitle(static_cast<const ZVXText*>(textChildren.begin()->second), page, placed, tag, false);
    return made.release();
}
