/*
 * Answers questions about a tree of drawing objects and rearranges parts of it. The queries check
 * validity, compute boxes and text sizes, look for charges and markers, and follow a bond outward
 * from a fragment nested in a node or inward to an interior node. They leave the tree as it is,
 * while BreakDiscontinuousSetsIntoFragments and FixNestingOfBrackets move children between owners.
 * Walks that follow bonds or maps record what they have passed, since those links, unlike a plain
 * tree, can lead back to their start.
 */
#include "ZVXTreeUtilities.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <typeinfo>
#include <unordered_set>
#include <utility>
#include <vector>

#include "ZVXBond.h"
#include "ZVXBracketedGroup.h"
#include "ZVXDocument.h"
#include "ZVXGraphic.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNode.h"
#include "ZVXNumberText.h"
#include "ZVXObject.h"
#include "ZVXObjectTag.h"
#include "ZVXPage.h"
#include "ZVXRLogic.h"
#include "ZVXText.h"
#include "qkCharUtils.h"

namespace {

// ---- validity ----

struct ValidityCheck {
    // The set belongs to the caller when one is given. An object in it is not checked again, so it
    // must not be reused after the tree has changed.
    std::set<const ZVXObject*>& valid;
    // Objects whose check has begun: met again through a bond's end, they are taken as valid
    // for now, since their own check decides.
    std::unordered_set<const ZVXObject*> started;

    bool IsValid(const ZVXObject* object)
    {
        if (!object)
            return false;
        if (valid.count(object) != 0 || started.count(object) != 0)
            return true;
        if (!object->IsValid() || object->GetID() < 0)
            return false;
        // Marked before the children are visited, which ends the recursion when a bond's end leads
        // back here. A failed object stays marked, but that does no harm: the failure is passed up
        // through every level and ends the whole check.
        started.insert(object);
        std::set<std::int32_t> childIDs;
        for (const auto& [tag, child] : object->Children()) {
            if (child->GetParent() != object)
                return false;
            // ID 0 may repeat among siblings. A repeated ID of another value fails only when the
            // child that repeats it is a node or a bond.
            if (child->GetID() != 0 && !childIDs.insert(child->GetID()).second &&
                (tag == ZVXNode::kTag || tag == ZVXBond::kTag))
                return false;
            if (!IsValid(child))
                return false;
            // A missing end is accepted, but an end that is there must be valid itself, even when
            // it is not among this object's children.
            if (const auto* bond = dynamic_cast<const ZVXBond*>(child)) {
                if (bond->beginNode && !IsValid(bond->beginNode))
                    return false;
                if (bond->endNode && !IsValid(bond->endNode))
                    return false;
            }
        }
        valid.insert(object);
        return true;
    }
};

// ---- extents ----

ZVXCoordinate Saturated(double value) { return ZVXSaturate<ZVXCoordinate>(value); }

// An empty total takes the first box as it is. Starting from a zero rectangle instead would
// stretch every result to the origin.
void Merge(std::optional<ZVXRectangle>& total, const ZVXRectangle& box)
{
    if (!total) {
        total = box;
        return;
    }
    total->top = std::min(total->top, box.top);
    total->left = std::min(total->left, box.left);
    total->bottom = std::max(total->bottom, box.bottom);
    total->right = std::max(total->right, box.right);
}

// What a drawn object adds to a bounding box, if anything.
std::optional<ZVXRectangle> OwnBox(const ZVXGraphicObject& drawn, bool ignoreStored)
{
    // A stored box wins over anything computed, unless the caller asks to ignore it.
    if (drawn.boundingBox.present && !ignoreStored)
        return drawn.boundingBox.value;
    if (!drawn.position2D.present)
        return std::nullopt;
    const ZVXPoint2D& p = drawn.position2D.value;
    // The rectangle is listed as top, left, bottom, right, so this is a box of no size at the
    // position.
    ZVXRectangle box{p.y, p.x, p.y, p.x};
    // Most drawn objects are nodes, which no cast needs to search for a text.
    const ZVXText* text = typeid(drawn) == typeid(ZVXNode) ? nullptr : dynamic_cast<const ZVXText*>(&drawn);
    if (text) {
        const ZVXPoint2D extent = ZVXGetTextExtent(text->text);
        // A text reaches right and down from its position. The sum is made in double and then
        // clamped, because adding two large coordinates as integers could overflow.
        box.bottom = Saturated(double(p.y) + extent.y);
        box.right = Saturated(double(p.x) + extent.x);
    }
    return box;
}

// ---- charges and markers ----

bool IsChargeSymbol(const ZVXGraphic& graphic)
{
    if (graphic.GraphicType != kZVXGraphicType_Symbol)
        return false;
    switch (graphic.SymbolType) {
    case kZVXSymbolType_LonePair:
    case kZVXSymbolType_Electron:
    case kZVXSymbolType_RadicalCation:
    case kZVXSymbolType_RadicalAnion:
    case kZVXSymbolType_CirclePlus:
    case kZVXSymbolType_CircleMinus:
    case kZVXSymbolType_Plus:
    case kZVXSymbolType_Minus:
        return true;
    default:
        return false;
    }
}

bool IsChargeText(const ZVXText& text)
{
    const std::string& chars = text.text.Text();
    // Just a single character counts: "+" qualifies and "2+" does not.
    if (chars.size() != 1)
        return false;
    if (chars[0] != '+' && !qk::IsDashedChar(static_cast<unsigned char>(chars[0])))
        return false;
    // A text without the setting counts as chemical; only an explicit false rules it out.
    const ZVXFlagged<bool>& chemical = text.settings.interpretChemically;
    return !chemical.present || chemical.value;
}

bool HasExternalPoint(const ZVXBond& bond)
{
    const auto isPoint = [](const ZVXNode* node) {
        return node && node->NodeType == kZVXNodeType_ExternalConnectionPoint;
    };
    return isPoint(bond.beginNode) || isPoint(bond.endNode);
}

// ---- external bonds ----

// The attachment of the node that a bond to one of the fragment's external points stands for.
std::optional<std::size_t> AttachmentIndex(const ZVXBond& bond, const ZVXFragment& fragment, const ZVXNode& node)
{
    const std::size_t attachments = node.connectedBonds.size();
    // With one ID for each attachment, the place in ConnectionOrder is the answer. For an order of
    // {7, 9}, where the first bond of point 9 is this bond, the index is 1. If no entry matches,
    // the result is none and the count below is not tried.
    if (fragment.ConnectionOrder.size() == attachments) {
        for (std::size_t i = 0; i < fragment.ConnectionOrder.size(); ++i) {
            const auto* point = dynamic_cast<const ZVXNode*>(fragment.FindByID(fragment.ConnectionOrder[i]));
            if (point && !point->connectedBonds.empty() && point->connectedBonds.front() &&
                point->connectedBonds.front()->GetID() == bond.GetID())
                return i;
        }
        return std::nullopt;
    }
    // Otherwise the index is the number of bonds with an external point that come before this one
    // among the fragment's children: with two ahead of it, the bond gets index 2, which needs at
    // least three attachments.
    std::size_t index = 0;
    for (const auto& entry : fragment.ContainedObjects(ZVXDatumID(ZVXBond::kTag))) {
        const ZVXObject* child = entry.second;
        if (child == &bond)
            break;
        if (const auto* other = dynamic_cast<const ZVXBond*>(child); other && HasExternalPoint(*other))
            ++index;
    }
    if (index >= attachments)
        return std::nullopt;
    return index;
}

// The index must be less than the number of connected bonds, as AttachmentIndex ensures.
// BondOrdering, when long enough, names the bond by ID; if no connected bond has that ID, the
// place in connectedBonds decides. The result can be null.
ZVXBond* OuterBond(const ZVXNode& node, std::size_t index)
{
    if (node.BondOrdering && node.BondOrdering->size() > index) {
        const std::int32_t id = (*node.BondOrdering)[index];
        for (ZVXBond* candidate : node.connectedBonds)
            if (candidate && candidate->GetID() == id)
                return candidate;
    }
    return node.connectedBonds[index];
}

// ---- brackets ----

bool Includes(const std::vector<std::int32_t>& outer, const std::vector<std::int32_t>& inner)
{
    // std::includes needs sorted ranges, so copies are sorted and the brackets' own lists keep
    // their order. Repeats count: {1, 1} is not included in {1, 2}. An empty inner list is
    // included in every outer one.
    std::vector<std::int32_t> a(outer), b(inner);
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return std::includes(a.begin(), a.end(), b.begin(), b.end());
}

}  // namespace

bool ZVXIsValid(const ZVXObject* object, std::set<const ZVXObject*>* valid)
{
    std::set<const ZVXObject*> local;
    ValidityCheck check{valid ? *valid : local, {}};
    return check.IsValid(object);
}

const ZVXGraphicObject* ZVXAsGraphicObject(const ZVXObject* object)
{
    if (!object)
        return nullptr;
    // typeid gives the exact class, so these shortcuts do not catch derived classes, which go on
    // to the dynamic_cast at the end. The null test above must come first, because typeid of a
    // dereferenced null pointer throws.
    const std::type_info& type = typeid(*object);
    if (type == typeid(ZVXNode))
        return static_cast<const ZVXNode*>(object);
    if (type == typeid(ZVXBond))
        return static_cast<const ZVXBond*>(object);
    // The containers every walk meets: the run-time search is kept for the other classes.
    if (type == typeid(ZVXFragment))
        return static_cast<const ZVXFragment*>(object);
    if (type == typeid(ZVXPage) || type == typeid(ZVXDocument))
        return nullptr;
    return dynamic_cast<const ZVXGraphicObject*>(object);
}

ZVXRectangle ZVXReadOrComputeBoundingBox(const ZVXObject* object, bool ignoreStored, bool skipObjectTags)
{
    std::optional<ZVXRectangle> total;
    // An explicit stack replaces recursion, so depth costs no call stack. The order of visits does
    // not matter, because Merge takes minima and maxima.
    std::vector<const ZVXObject*> pending;
    if (object)
        pending.push_back(object);
    while (!pending.empty()) {
        const ZVXObject* current = pending.back();
        pending.pop_back();
        if (const auto* drawn = ZVXAsGraphicObject(current))
            if (const std::optional<ZVXRectangle> box = OwnBox(*drawn, ignoreStored))
                Merge(total, *box);
        if (!current->HasChildren())
            continue;  // most objects are leaves: no cast for them
        const bool isNode = ZVXCast<const ZVXNode>(current) != nullptr;
        for (const auto& [tag, child] : current->Children()) {
            const bool isTag = tag == kZVXObj_ObjectTag;
            // Of a node's children only the object tags count, so a fragment nested in a node does
            // not enlarge the box.
            if ((isTag && skipObjectTags) || (isNode && !isTag))
                continue;
            pending.push_back(child);
        }
    }
    // When nothing has a box the result is a zero rectangle, which looks the same as a single
    // point at the origin.
    return total.value_or(ZVXRectangle{});
}

// Estimates the extent without font metrics: each character is 0.6 of its size wide, and the
// height is the largest size used. Characters outside any run have size 200. Five of them give a
// width of round(5 * 200 * 0.6) = 600 and a height of 200, both then scaled by 65535. Line breaks
// count as ordinary characters, so the text is measured as one line.
ZVXPoint2D ZVXGetTextExtent(const ZVXString& text)
{
    double size = 200;
    double width = 0;
    double height = 0;
    long long previousStart = 0;
    const auto addCharacters = [&](long long count) {
        width += std::round(double(count) * size * 0.6);
        height = std::max(height, size);
    };
    for (const ZVXStyle& run : text.Styles()) {
        // The characters before this run are added while size still holds the previous run's
        // value, so this must come before the size changes.
        if (run.startChar != previousStart)
            addCharacters(run.startChar - previousStart);
        // A size of 0 or 0xFFFF sets none, and the previous size goes on.
        if (run.size != 0 && run.size != 0xFFFF)
            size = run.size;
        previousStart = run.startChar;
    }
    const auto length = static_cast<long long>(text.Text().size());
    // The last run reaches to the end of the text; one that starts at or past the end adds nothing
    // here.
    if (length > previousStart)
        addCharacters(length - previousStart);
    return ZVXPoint2D{Saturated(width * 65535), Saturated(height * 65535)};
}

bool AnyChargeObjects(const ZVXObject* object)
{
    if (!object)
        return false;
    // By the tag, which each of these classes answers alone (a logic text is a text of its own
    // tag): the casts cost more than the rest of the walk. The tag alone does not make the
    // class: a reader whose factory lacks it keeps such a record as an unknown object.
    switch (object->GetTag()) {
    case kZVXObj_Graphic:
        if (const auto* graphic = ZVXCast<const ZVXGraphic>(object); graphic && IsChargeSymbol(*graphic))
            return true;
        // A graphic that is no charge symbol is not the end of it: its children are still searched
        // below, as for texts.
        break;
    case kZVXObj_Text:
    case kZVXObj_RLogic:
        if (const auto* text = ZVXCast<const ZVXText>(object); text && IsChargeText(*text))
            return true;
        break;
    // Nothing inside a node is searched, so a "+" in a node's label does not count.
    case ZVXNode::kTag:
        return false;
    default:
        break;
    }
    for (const auto& entry : object->Children())
        if (AnyChargeObjects(entry.second))
            return true;
    return false;
}

bool AnyAbsRacRelMarkers(const ZVXObject* object, bool& absolute, bool& racemic, bool& relative)
{
    // Cleared before the null test, so the caller's flags are set on every path.
    absolute = racemic = relative = false;
    if (!object)
        return false;
    ZvxGetChildrenIgnoringGroups walk(object, kZVXObj_Graphic);
    while (const ZVXObject* found = walk.NextChild()) {
        const auto* graphic = dynamic_cast<const ZVXGraphic*>(found);
        if (!graphic || graphic->GraphicType != kZVXGraphicType_Symbol)
            continue;
        switch (graphic->SymbolType) {
        case kZVXSymbolType_Absolute:
            absolute = true;
            break;
        case kZVXSymbolType_Racemic:
            racemic = true;
            break;
        case kZVXSymbolType_Relative:
            relative = true;
            break;
        default:
            break;
        }
    }
    // Kinds are counted, not markers: two absolute markers make one kind and give true. An
    // absolute and a racemic marker together make two, so the result is false and all three flags
    // are cleared.
    const int kinds = int(absolute) + int(racemic) + int(relative);
    if (kinds == 1)
        return true;
    absolute = racemic = relative = false;
    return false;
}

// Climbs from a bond that ends at an external point of a nested fragment to the bond it stands for
// on the enclosing node, level by level, and returns the ID of the last bond reached. A null bond
// gives 0 and leaves foundBond untouched.
std::int32_t GetIDOfExternalBond(ZVXBond* bond, ZVXBond** foundBond, ZVXNode* node)
{
    std::int32_t answer = 0;
    // A malformed tree could lead back to a bond already passed; each bond is climbed from once.
    std::unordered_set<const ZVXBond*> passed;
    while (bond && passed.insert(bond).second) {
        // Recorded before any test can leave the loop, so each break below returns the outermost
        // bond reached so far.
        answer = bond->GetID();
        if (foundBond)
            *foundBond = bond;
        if (!bond->beginNode || !bond->endNode || !HasExternalPoint(*bond))
            break;
        const auto* fragment = dynamic_cast<const ZVXFragment*>(bond->GetParent());
        if (!fragment)
            break;
        // A node given by the caller stands in for the fragment's parent at the first level.
        if (!node)
            node = dynamic_cast<ZVXNode*>(fragment->GetParent());
        if (!node || node->connectedBonds.empty())
            break;
        const std::optional<std::size_t> index = AttachmentIndex(*bond, *fragment, *node);
        if (!index)
            break;
        bond = OuterBond(*node, *index);
        // Higher levels must look up their own parent node, so the caller's node is dropped after
        // one step.
        node = nullptr;
    }
    return answer;
}

// Descends from a node to the interior node that the given bond really attaches to, one map entry
// at a time. It returns the last node it could reach, which is the node itself when the map has no
// entry for it, and null only for a null node.
ZVXNode* GetInteriorConnectionForNode(const ZVXInteriorNodeMap& interior, ZVXNode* node, const ZVXBond* bond)
{
    // Each level descends one node; a map that leads back to a node already passed ends there.
    std::unordered_set<const ZVXNode*> passed;
    while (node && bond && passed.insert(node).second) {
        const auto entry = interior.find(node);
        if (entry == interior.end())
            return node;
        const std::vector<ZVXNode*>& inner = entry->second;
        // The index found below is used in both lists, so the search stays within the shorter one.
        const std::size_t count = std::min(inner.size(), node->connectedBonds.size());
        if (count == 0)
            return node;
        std::optional<std::size_t> index;
        if (node->BondOrdering && !node->BondOrdering->empty()) {
            // The ordering lists bond IDs: with {12, 15} and bond 15 the index is 1. The next
            // level then continues with the bond at that place in connectedBonds, which need not
            // be the bond that was passed in.
            const std::vector<std::int32_t>& ordering = *node->BondOrdering;
            for (std::size_t i = 0; i < count && i < ordering.size(); ++i)
                if (ordering[i] == bond->GetID()) {
                    index = i;
                    break;
                }
            if (!index || !inner[*index])
                return node;
            bond = node->connectedBonds[*index];
            node = inner[*index];
            continue;
        }
        // Without an ordering the bond is matched by address, not by ID.
        for (std::size_t i = 0; i < count; ++i)
            if (node->connectedBonds[i] == bond) {
                index = i;
                break;
            }
        if (!index)
            return node;
        ZVXNode* next = inner[*index];
        if (!next || next->connectedBonds.empty())
            return node;
        // The inner node's bond at the same place leads the next step, or its first bond when it
        // has fewer.
        bond = next->connectedBonds.size() > *index ? next->connectedBonds[*index] : next->connectedBonds.front();
        node = next;
    }
    return node;
}

namespace {

// The piece each object of a fragment went to, in one flat open-addressed table: a map with a
// node per object cost more than the flooding itself.
// The table stays with the thread between calls (a table of a usual fragment is a large block,
// which made the C library merge its free lists each time); a large one is let go.
class PieceOfObject {
    struct Slot {
        const ZVXObject* object = nullptr;
        std::size_t piece = 0;
    };
    static constexpr std::size_t kKeptSlots = 4096;

public:
    // The size is a power of two, which the mask in Find relies on, and at least twice the
    // expected count: 10 objects give 32 slots. Since the slots are shared by the whole thread,
    // only one PieceOfObject may be in use on a thread at a time.
    explicit PieceOfObject(std::size_t expected)
        : m_slots(Storage())
    {
        std::size_t size = 16;
        while (size < expected * 2)
            size <<= 1;
        // Also wipes the entries left by the previous call, whose objects may no longer exist.
        m_slots.assign(size, Slot{});
    }
    PieceOfObject(const PieceOfObject&) = delete;
    PieceOfObject& operator=(const PieceOfObject&) = delete;
    ~PieceOfObject()
    {
        // Swapping with an empty vector frees the memory, which clear() would keep.
        if (m_slots.capacity() > kKeptSlots)
            std::vector<Slot>().swap(m_slots);
    }
    // False when the object already has a piece. Pieces are numbered from 1.
    bool Insert(const ZVXObject* object, std::size_t piece)
    {
        // Keeps the table at most half full, so that Find is sure to meet an empty slot and stop.
        // With 16 slots, the ninth object makes it grow.
        if ((m_count + 1) * 2 > m_slots.size())
            Grow();
        Slot& slot = m_slots[Find(object)];
        if (slot.object)
            return false;
        slot = Slot{object, piece};
        ++m_count;
        return true;
    }
    // 0 for none.
    std::size_t PieceOf(const ZVXObject* object) const { return m_slots[Find(object)].piece; }

private:
    static std::vector<Slot>& Storage()
    {
        thread_local std::vector<Slot> slots;
        return slots;
    }
    // The object's slot, or the empty slot where it would go.
    std::size_t Find(const ZVXObject* object) const
    {
        const std::size_t mask = m_slots.size() - 1;
        // The low four address bits tell little, as they are usually the same for allocated
        // objects. The product is shifted before the mask is applied, so the slot comes from its
        // middle bits.
        std::size_t at = ((reinterpret_cast<std::uintptr_t>(object) >> 4) * 0x9E3779B97F4A7C15ull >> 20) & mask;
        // A taken slot sends the search to the next one, wrapping at the end. Entries are never
        // removed singly, so an empty slot proves that the object is absent.
        while (m_slots[at].object && m_slots[at].object != object)
            at = (at + 1) & mask;
        return at;
    }
    void Grow()
    {
        std::vector<Slot> old(m_slots.size() * 2);
        // After the swap m_slots is the larger, empty table. The mask has changed with the size,
        // so each entry must be placed anew with Find.
        old.swap(m_slots);
        for (const Slot& slot : old)
            if (slot.object)
                m_slots[Find(slot.object)] = slot;
    }

    std::vector<Slot>& m_slots;
    std::size_t m_count = 0;
};

}  // namespace

// Numbers the connected pieces of a fragment by flooding along its bonds, then replaces the
// fragment with one new fragment for each piece. With fewer than two pieces, or no parent, the
// tree and nextID stay as they are. Otherwise the old fragment is destroyed on return, and the
// caller's pointer to it must not be used again.
void BreakDiscontinuousSetsIntoFragments(ZVXFragment* fragment, std::int32_t& nextID)
{
    if (!fragment)
        return;
    ZVXObject* parent = fragment->GetParent();
    // A fragment at the root of its tree has nothing to be replaced in.
    if (!parent)
        return;

    // Flooding keeps its own stack, so that a long chain cannot exhaust the call stack. The
    // pieces' fragments are made only when there are two or more (most fragments are one piece).
    PieceOfObject assigned(fragment->Children().size());
    std::size_t pieces = 0;
    thread_local std::vector<ZVXNode*> pending;
    pending.clear();
    for (const auto& entry : fragment->ContainedObjects(ZVXDatumID(ZVXNode::kTag))) {
        auto* start = ZVXCast<ZVXNode>(entry.second);
        if (!start || assigned.PieceOf(start))
            continue;
        const std::size_t target = ++pieces;
        // Marked when pushed, not when popped, so that no node enters the stack twice.
        assigned.Insert(start, target);
        pending.push_back(start);
        while (!pending.empty()) {
            ZVXNode* node = pending.back();
            pending.pop_back();
            for (std::size_t i = 0; i < node->connectedBonds.size(); ++i) {
                ZVXBond* bond = node->connectedBonds[i];
                // A bond already assigned was crossed from its other end.
                if (!bond || !assigned.Insert(bond, target))
                    continue;
                ZVXNode* other = bond->OtherNode(node);
                // The flood stays inside the fragment: a bond to a node with another parent joins
                // the piece, but that node does not.
                if (other && other->GetParent() == fragment && assigned.Insert(other, target))
                    pending.push_back(other);
            }
        }
    }
    if (pending.capacity() > 4096)
        std::vector<ZVXNode*>().swap(pending);  // a large fragment's stack is not kept
    if (pieces < 2)
        return;

    std::vector<std::unique_ptr<ZVXFragment>> made;
    made.reserve(pieces);
    // nextID is the last ID used: with 40 and two pieces, the new fragments get 41 and 42 and
    // nextID ends at 42.
    for (std::size_t i = 0; i < pieces; ++i)
        made.push_back(std::make_unique<ZVXFragment>(++nextID));

    // The children leave first, while the objects themselves stay at the same addresses, so the
    // table's keys still match. The emptied fragment is held until the function ends because the
    // new group is built from it below.
    std::vector<std::unique_ptr<ZVXObject>> children = fragment->DetachChildren();
    const std::unique_ptr<ZVXObject> emptied = parent->DetachChild(fragment);
    ZVXObject* container = parent;
    // A parent that is already a group takes the pieces directly; another parent gets a new group
    // to hold them together.
    if (parent->GetTag() != ZVXGroup::kTag)
        container = parent->AddChild(std::make_unique<ZVXGroup>(*fragment));

    // Piece numbers start at 1, so piece n is made[n - 1]. A child with number 0, such as a text
    // or a bond the flood did not reach, goes to the container beside the pieces.
    for (std::unique_ptr<ZVXObject>& child : children) {
        const std::size_t piece = assigned.PieceOf(child.get());
        (piece ? made[piece - 1].get() : container)->AddChild(std::move(child));
    }
    for (std::unique_ptr<ZVXFragment>& piece : made)
        container->AddChild(std::move(piece));
}

// Moves each bracket into the smallest other one on the list that includes all its object IDs.
// With {1, 2}, {1, 2, 3} and {1, 2, 3, 4} in that order, the first goes into the second and the
// second into the third.
void FixNestingOfBrackets(ZVXObject* page)
{
    if (!page)
        return;
    std::vector<ZVXBracketedGroup*> brackets;
    ZvxGetChildrenIgnoringGroups walk(page, kZVXObj_BracketedGroup);
    // The list is completed before anything moves, so the walk never runs over a tree that is
    // changing.
    while (ZVXObject* found = walk.NextChild())
        brackets.push_back(dynamic_cast<ZVXBracketedGroup*>(found));
    if (brackets.size() < 2)
        return;
    for (std::size_t p = 0; p < brackets.size(); ++p) {
        ZVXBracketedGroup* inner = brackets[p];
        if (!inner)
            continue;
        const std::vector<std::int32_t>& ids = inner->BracketedObjectIDs;
        std::optional<std::size_t> container;
        for (std::size_t q = 0; q < brackets.size(); ++q) {
            const ZVXBracketedGroup* outer = brackets[q];
            if (q == p || !outer)
                continue;
            const std::size_t size = outer->BracketedObjectIDs.size();
            // A list shorter than the inner one cannot include it, and one longer than the best so
            // far is no improvement. Equal lengths pass, so the last of several equals wins. The
            // sizes are compared first to spare the sorting in Includes.
            if (size < ids.size() || (container && size > brackets[*container]->BracketedObjectIDs.size()))
                continue;
            if (Includes(outer->BracketedObjectIDs, ids))
                container = q;
        }
        if (!container || !inner->GetParent())
            continue;
        inner->GetParent()->TransferChildTo(inner, brackets[*container]);
        // A moved bracket is no longer offered as a container. Of two brackets with the same IDs,
        // the first goes into the second, and the second cannot then be put inside the first.
        brackets[p] = nullptr;
    }
}
