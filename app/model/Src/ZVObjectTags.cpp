// The owner's side of tags: attaching, replacing and removing them with undo, their texts, the
// rectangle a tag goes in and the placement of tags round a point and along a line.

#include "ObjectTags.h"

#include "BondDirections.h"
#include "DocScale.h"
#include "Document.h"
#include "Page.h"
#include "ZVAtom.h"
#include "ZVObjectTag.h"
#include "ZvGraphicService.h"
#include "ZvSelection.h"
#include "ZvTextLayoutService.h"

#include "ZVXDrawingSettings.h"

#include <cmath>
#include <map>
#include <numbers>

namespace {

// Which undo step holds a detached tag. A tag is held by at most one step: taking hold replaces
// an earlier holder, and attaching the tag to an owner ends every hold.
std::map<const ZVObjectTag*, const void*>& TagHolders()
{
    // One table for all documents, keyed by the tag's address, so an entry must not outlive its
    // tag.
    static std::map<const ZVObjectTag*, const void*> holders;
    return holders;
}

void TakeHold(const ZVObjectTag* tag, const void* holder)
{
    if (tag != nullptr)
        TagHolders()[tag] = holder;
}

// Does nothing for a tag that nobody holds, so callers need not check first.
void ReleaseHold(const ZVObjectTag* tag) { TagHolders().erase(tag); }

// Deletes the tag when the holder still holds it.
void DiscardHeld(ZVObjectTag* tag, const void* holder)
{
    // A step that has lost its hold must not delete: the tag now belongs to an owner or to a later
    // step.
    const auto found = TagHolders().find(tag);
    if (found == TagHolders().end() || found->second != holder)
        return;
    // The entry goes before the tag, so that a new tag allocated at the same address does not
    // inherit a stale holder.
    TagHolders().erase(found);
    delete tag;
}

void InvalidateSelectableObjects(const Page* page)
{
    if (page == nullptr)
        return;
    page->AllObjects().InvalidateSelectableObjects();
    page->LassoedOnly().InvalidateSelectableObjects();
}

void MoveBy(ZVObjectTag* tag, double dx, double dy)
{
    qk::PointTemplate3D<double> p = tag->GetPos();
    p.x += dx;
    p.y += dy;
    tag->SetPos(p);
}

double Width(const qk::RectTemplate<double>& r) { return r.right - r.left; }

// Half the size of the tag's first style run (0 without runs).
double HalfFirstRunSize(const ZVObjectTag* tag)
{
    const auto& styles = tag->GetStyles();
    return styles.empty() ? 0 : styles.front().size / 2;
}

// Tags with an angle, an offset or an absolute place; returns whether the tag was one of them.
bool PlaceFixed(const ZVObject* owner, ZVObjectTag* tag, const qk::PointTemplate3D<double>& reference)
{
    switch (tag->GetPositioning()) {
    case kPositioningAngle: {
        const qk::RectTemplate<double> bounds = tag->GetBounds();
        double angle = tag->GetPositioningAngle();
        const qk::RectTemplate<double> r = owner->GetTagRect(tag->GetText(), Width(bounds), &angle, nullptr, nullptr);
        // Moves the tag by the distance between its present box and the wanted one, so it does not
        // matter where in the box the tag's position lies.
        MoveBy(tag, r.left - bounds.left, r.top - bounds.top);
        return true;
    }
    case kPositioningAbsolute:
        // In this mode the offset is itself the position, and the reference point plays no part.
        tag->SetPos(tag->GetPositioningOffset());
        return true;
    case kPositioningOffset: {
        const qk::PointTemplate3D<double> offset = tag->GetPositioningOffset();
        tag->SetPos({reference.x + offset.x, reference.y + offset.y, reference.z + offset.z});
        return true;
    }
    default:
        return false;
    }
}

}  // namespace

// ---- the owner's operations ----

void ZVObject::SetTag(const std::string& kind, ZVObjectTag* tag, bool add)
{
    const bool record = m_page != nullptr && !IsUndoDisabled();
    // When adding, an existing tag of the same kind is not looked up and stays beside the new one.
    ZVObjectTag* old = add ? nullptr : GetTag(kind);
    // Attaching the tag that is already there replaces nothing.
    const bool replaces = old != nullptr && old != tag;
    // Recording comes before the new tag is attached. With no old tag the assign step holds
    // nothing, and performing it removes the tag that is attached below.
    if (record) {
        if (add) {
            UndoByObject(std::make_unique<UndoInsertTag>(this, tag, kind));
        } else if (old != tag) {
            // The step takes the old tag into its keeping; it leaves the set before the step is
            // handed on, so that a step that nobody takes deletes a tag nobody refers to.
            auto step = std::make_unique<UndoAssignTag>(this, kind, false);
            // Only now, since the step's constructor finds the old tag through the owner's set.
            if (replaces)
                m_tags.erase(old);
            UndoByObject(std::move(step));
        }
    }
    if (replaces) {
        // Needed when nothing was recorded, and without effect otherwise. Only the pointer value
        // is used, because a step that nobody took may already have deleted the tag.
        m_tags.erase(old);
        Document* document = m_page ? m_page->GetDocument() : nullptr;
        // Taking away the number tag also clears the number of an atom that shows it, but not
        // during a replay of undo and not when another tag replaces it.
        if (tag == nullptr && kind == "number" && (document == nullptr || !document->IsReplayingUndo()))
            if (auto* atom = dynamic_cast<ZVAtom*>(this); atom && GetDrawSetting(kZVXProp_ShowAtomNumber).AsBool())
                atom->SetAtomNum(std::string());
        // Ownerless, as RemoveTag leaves it: a tag still naming its owner deletes itself only
        // while the owner lists it, and leaves the owner's own values alone.
        if (!record) {
            old->SetOwner(nullptr);
            old->Delete();
        }
        Invalidate();
        InvalidateSelectableObjects(m_page);
    }
    if (tag != nullptr) {
        // The owner has the tag from here on; without this, destroying the step that held it would
        // delete an attached tag.
        ReleaseHold(tag);
        tag->SetOwner(this);
        m_tags.insert(tag);
    } else {
        ModifiedBounds();
    }
    Invalidate();
    if (Document* document = m_page ? m_page->GetDocument() : nullptr)
        document->SetModified();
    InvalidateSelectableObjects(m_page);
}

void ZVObject::RemoveTag(ZVObjectTag* tag)
{
    // A tag that is not attached here is ignored, which also covers null.
    if (m_tags.count(tag) == 0)
        return;
    const bool record = m_page != nullptr && !IsUndoDisabled();
    const std::string kind = tag->GetName();
    m_tags.erase(tag);
    // Must precede the undo step, whose constructor takes hold only of a tag without an owner.
    tag->SetOwner(nullptr);
    if (record)
        UndoByObject(std::make_unique<UndoRemoveTag>(this, tag, kind));
    InvalidateSelectableObjects(m_page);
    // With no step to hold it, the detached tag has to be deleted here. The name was copied
    // earlier for the step's use.
    if (!record)
        tag->Delete();
}

ZVObject::Rect ZVObject::GetTagRect(const std::string&, double width, double* angle, std::vector<double>* angles,
                                    std::vector<ZVText*>* placed) const
{
    // The text is not used: the box depends on the width, the owner's bounds without tags and the
    // direction.
    return GetTagRect(width, GetBoundsWithoutTags(), GetTagTheta(GetPos(), angle, angles, placed));
}

ZVObject::Rect ZVObject::GetTagRect(double width, const Rect& rect, double theta) const
{
    const double capHeight = ZvServices::TextLayout()->FontCapHeight(
        static_cast<short>(GetDrawSetting(kZVXProp_LabelStyleFont).AsInt()),
        0.75 * GetDrawSetting(kZVXProp_LabelStyleSize).AsDouble(),
        static_cast<unsigned char>(GetDrawSetting(kZVXProp_LabelStyleFace).AsInt() & 0x9F));
    const double height = capHeight + 2 * kScreenScale;
    // The centre runs on an ellipse round the rectangle. For a rectangle from 0 to 20, a tag 10
    // wide and theta 0, x is 25 plus five screen units, so the tag's left edge stays five screen
    // units clear of the rectangle.
    const double x =
        (rect.left + rect.right) / 2 + ((rect.right - rect.left) / 2 + width / 2 + 5 * kScreenScale) * std::cos(theta);
    const double y =
        (rect.top + rect.bottom) / 2 + ((rect.bottom - rect.top) / 2 + height / 2 + 5 * kScreenScale) * std::sin(theta);
    // Top, left, bottom, right again. As y grows towards the bottom, a theta of pi/2 puts the box
    // below.
    return {y - height / 2, x - width / 2, y + height / 2, x + width / 2};
}

// ---- tag texts ----

bool NewTagTextNeeded(const ZVObjectTag* tag, const std::string& text)
{
    // An invisible or invalid tag counts as needing text even when the text is the same.
    return tag == nullptr || !tag->IsValid() || !tag->IsVisible() || tag->GetText() != text;
}

ZVObjectTag* NewTagText(const ZVObject* constOwner, ZVObjectTag* tag, const std::string& kind, const std::string& text)
{
    auto* owner = const_cast<ZVObject*>(constOwner);
    Page* page = owner->GetPage();
    // A tag whose text is being edited is returned as it is, so that the update does not overwrite
    // the typing.
    if (tag != nullptr && page != nullptr && page->AllObjects().GetTitleBeingEdited() == tag)
        return tag;
    // Determined before a tag is made below, so a new tag counts as fresh and gets the default
    // layout, while a tag that has text keeps its own.
    const bool fresh = tag == nullptr || tag->GetText().empty();
    Document* document = page ? page->GetDocument() : nullptr;
    if (text.empty()) {
        // Empty text means no tag: a visible one is removed, an invisible one is left attached,
        // and the result is null either way.
        if (tag == nullptr || !tag->IsVisible())
            return nullptr;
        UndoResetter joinLatest(document);
        owner->SetTag(kind, nullptr, false);
        return nullptr;
    }
    if (tag == nullptr) {
        UndoResetter joinLatest(document);
        std::unique_ptr<ZVObjectTag> made = ZvServices::Graphics()->MakeObjectTag(page, kind);
        tag = made.get();
        // Ownership passes to the owner here; the raw pointer taken before stays usable for the
        // rest of the function.
        owner->SetTag(kind, made.release(), false);
        tag->SetStyles({});
        tag->SetOwner(owner);
    }
    if (fresh) {
        tag->SetJust(0);
        tag->SetWrapWidth(0);
        tag->SetLineHeight(0);
    }
    const std::vector<CaptionStyleElement>& styles = tag->GetStyles();
    if (styles.empty()) {
        CaptionStyleElement run;
        run.start = 0;
        run.font = static_cast<std::int16_t>(tag->GetDrawSetting(kZVXProp_LabelStyleFont).AsInt());
        run.size = 0.75 * tag->GetDrawSetting(kZVXProp_LabelStyleSize).AsDouble();
        run.face = static_cast<std::int16_t>(tag->GetDrawSetting(kZVXProp_LabelStyleFace).AsInt() & 0x9F);
        run.color = owner->GetColor();
        tag->InsertStyle(run, 255);
    } else if (tag->GetText().size() != text.size() && styles.size() >= 2) {
        std::vector<CaptionStyleElement> kept = styles;
        for (std::size_t i = 1; i < kept.size(); ++i) {
            if (kept[i].start >= 0 && static_cast<std::size_t>(kept[i].start) >= text.size()) {
                // Style runs are in order of their start, so the first one beyond the new text
                // takes all later ones with it. With runs at 0, 2 and 5 and a text of 3
                // characters, the run at 5 goes. The first run is never removed.
                kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(i), kept.end());
                tag->SetStyles(kept);
                break;
            }
        }
    }
    tag->SetText(text, false);
    tag->SetVisible(true);
    return tag;
}

// ---- directions and placement ----

double GetTagTheta(const qk::PointTemplate3D<double>& centre, double* angle, std::vector<double>* angles,
                   std::vector<ZVText*>* placed)
{
    constexpr double kTwoPi = 2 * std::numbers::pi;
    // A given angle overrides both lists. Only negative values are brought into range; one above 2
    // pi is returned unchanged.
    if (angle != nullptr) {
        double value = *angle;
        if (value < 0) {
            // Adding 2 pi until it is no longer negative, without looping on huge values.
            value = std::fmod(value, kTwoPi);
            // fmod keeps the sign, so one turn may still have to be added: -7 becomes about -0.717
            // and then 5.566.
            if (value < 0)
                value += kTwoPi;
        }
        return value;
    }
    std::vector<double> list;
    // Works on a copy, so the directions of placed tags do not pile up in the caller's list.
    if (angles != nullptr)
        list = *angles;
    if (placed != nullptr)
        GetAnglesFromTags(centre, list, *placed);
    return FindLargestAngleAroundPoint(nullptr, list, nullptr);
}

void GetAnglesFromTags(const qk::PointTemplate3D<double>& c, std::vector<double>& angles,
                       const std::vector<ZVText*>& texts)
{
    for (const ZVText* text : texts) {
        const qk::RectTemplate<double> b = text->GetBounds();
        // Each text adds the directions of its four corners as seen from the centre, between -pi
        // and pi; what is already in the list stays.
        angles.push_back(std::atan2(b.top - c.y, b.left - c.x));
        angles.push_back(std::atan2(b.top - c.y, b.right - c.x));
        angles.push_back(std::atan2(b.bottom - c.y, b.left - c.x));
        angles.push_back(std::atan2(b.bottom - c.y, b.right - c.x));
    }
}

void PositionOtherTagsNearPoint(const ZVObject* owner, const qk::PointTemplate3D<double>& centre,
                                const std::vector<ZVObjectTag*>& tags, std::vector<double>* angles)
{
    std::vector<ZVText*> placed;
    std::vector<ZVObjectTag*> automatic;
    for (ZVObjectTag* tag : tags) {
        // All fixed tags are placed before the first automatic one, so that the automatic ones can
        // avoid them wherever they stand in the list.
        if (PlaceFixed(owner, tag, centre))
            placed.push_back(tag);
        else
            automatic.push_back(tag);
    }
    for (ZVObjectTag* tag : automatic) {
        qk::RectTemplate<double> b = tag->GetBounds();
        const qk::PointTemplate3D<double> p = tag->GetPos();
        // The small allowance keeps rounding noise from counting a position on the edge as
        // outside.
        const bool inside =
            b.left <= p.x + 1e-10 && p.x < b.right + 1e-10 && b.top <= p.y + 1e-10 && p.y < b.bottom + 1e-10;
        if (!inside) {
            // Grown symmetrically about the position, so that the box keeps its place about it.
            const double cx = (b.left + b.right) / 2;
            const double cy = (b.top + b.bottom) / 2;
            // Mirrors the position about the box's centre: for a box from 0 to 10 and a position
            // at 14 the mirror is -4, so the box becomes -4 to 14 and its centre stays at 5.
            b.left = std::min({b.left, p.x, 2 * cx - p.x});
            b.right = std::max({b.right, p.x, 2 * cx - p.x});
            b.top = std::min({b.top, p.y, 2 * cy - p.y});
            b.bottom = std::max({b.bottom, p.y, 2 * cy - p.y});
        }
        // The null angle makes GetTagTheta choose a direction from the given angles and the tags
        // placed so far.
        const qk::RectTemplate<double> r = owner->GetTagRect(tag->GetText(), Width(b), nullptr, angles, &placed);
        // Keeps the position at the same distance from the box's left and top as before the move.
        tag->SetPos({r.left + p.x - b.left, r.top + p.y - b.top, p.z});
        // Later tags now avoid this one too, so the order of the list influences the result.
        placed.push_back(tag);
    }
}

void PositionTagNearLine(ZVObjectTag* tag, const qk::PointTemplate3D<double>& p1, const qk::PointTemplate3D<double>& p2,
                         double fraction, const qk::PointTemplate3D<double>& o)
{
    const qk::RectTemplate<double> b = tag->GetBounds();
    const double ax = p1.x + (p2.x - p1.x) * fraction + o.x;
    const double ay = p1.y + (p2.y - p1.y) * fraction + o.y;
    const double h = std::fabs(o.x);
    const double v = std::fabs(o.y);
    // The larger component of the offset chooses the side, and the tag's facing edge goes on the
    // shifted point. Ties go to the first match: (0, 0) is right and (-2, 2) is below.
    if (o.x >= 0 && h >= v)
        MoveBy(tag, ax - b.left, ay - (b.top + b.bottom) / 2);  // right
    else if (o.y >= 0 && h <= v)
        MoveBy(tag, ax - (b.left + b.right) / 2, ay - b.top);  // below
    else if (o.x < 0 && h >= v)
        MoveBy(tag, ax - b.right, ay - (b.top + b.bottom) / 2);  // left
    else if (o.y < 0 && h <= v)
        MoveBy(tag, ax - (b.left + b.right) / 2, ay - b.bottom);  // above
    // An offset that is not finite matches no side: the tag stays.
}

void PositionOtherTagsNearLine(const ZVObject* owner, const qk::PointTemplate3D<double>& p1,
                               const qk::PointTemplate3D<double>& p2, const qk::PointTemplate3D<double>& normal,
                               const std::vector<ZVObjectTag*>& tags)
{
    // Keyed by name, so the tags follow the line in name order whatever the order of the list. Of
    // several with the same name, only the last is placed.
    std::map<std::string, ZVObjectTag*> automatic;
    for (ZVObjectTag* tag : tags)
        if (!PlaceFixed(owner, tag, owner->GetPos()))
            automatic[tag->GetName()] = tag;
    const double count = static_cast<double>(automatic.size());
    double i = 0;
    for (const auto& [name, tag] : automatic) {
        const double half = HalfFirstRunSize(tag);
        // Three tags go at 1/3, 2/3 and the end of the line. An empty map never enters the loop,
        // so count is not zero here. A tag without style runs gets a zero offset.
        PositionTagNearLine(tag, p1, p2, ++i / count, {normal.x * half, normal.y * half, normal.z * half});
    }
}

// ---- undo steps ----

UndoInsertTag::UndoInsertTag(ZVObject* owner, ZVObjectTag* tag, std::string kind)
    : UndoCommand(DocumentOf(owner), kUndoLabelTags)
    , m_owner(owner)
    , m_tag(tag)
    , m_kind(std::move(kind))
{
}

void UndoInsertTag::Perform()
{
    // The owner is cleared before the opposite step is built, because that step holds only an
    // ownerless tag.
    if (m_tag != nullptr && m_owner->m_tags.erase(m_tag) != 0)
        m_tag->SetOwner(nullptr);
    // The step that puts the tag back now holds it (it deletes it when nobody takes the step).
    m_owner->UndoByObject(std::make_unique<UndoRemoveTag>(m_owner, m_tag, m_kind));
}

UndoRemoveTag::UndoRemoveTag(ZVObject* owner, ZVObjectTag* tag, std::string kind)
    : UndoCommand(DocumentOf(owner), kUndoLabelTags)
    , m_owner(owner)
    , m_tag(tag)
    , m_kind(std::move(kind))
{
    // A tag that still has an owner is not held, so destroying this step leaves it alone.
    if (m_tag != nullptr && m_tag->GetOwner() == nullptr)
        TakeHold(m_tag, this);
}

UndoRemoveTag::~UndoRemoveTag() { DiscardHeld(m_tag, this); }

void UndoRemoveTag::Perform()
{
    m_owner->UndoByObject(std::make_unique<UndoInsertTag>(m_owner, m_tag, m_kind));
    if (m_tag == nullptr)
        return;
    // Without this the destructor of this step would delete the tag that has just gone back to its
    // owner.
    ReleaseHold(m_tag);
    // A tag that is already attached is not touched again.
    if (m_owner->m_tags.count(m_tag) == 0) {
        m_owner->m_tags.insert(m_tag);
        m_tag->SetOwner(m_owner);
        m_tag->SetDeleted(false);
    }
}

// The tag is looked up with m_kind because the parameter has been moved from by then.
UndoAssignTag::UndoAssignTag(ZVObject* owner, std::string kind, bool add)
    : UndoCommand(DocumentOf(owner), kUndoLabelTags)
    , m_owner(owner)
    , m_kind(std::move(kind))
    , m_add(add)
    , m_tag(owner->GetTag(m_kind))
{
    if (m_tag == nullptr)
        return;
    // Comes first, while the tag still has its owner.
    m_tag->ModifiedBounds();
    m_tag->SetOwner(nullptr);
    TakeHold(m_tag, this);
}

UndoAssignTag::~UndoAssignTag() { DiscardHeld(m_tag, this); }

void UndoAssignTag::Perform()
{
    ZVObjectTag* tag = m_tag;
    // Cleared so that the destructor finds nothing to discard; SetTag decides what becomes of the
    // tag. If none was held, SetTag receives null and removes the present one.
    m_tag = nullptr;
    m_owner->SetTag(m_kind, tag, m_add);
}

// The reset lasts as long as this object's scope, and the destructor ends it even on an early
// return. A null document makes both ends do nothing.
UndoResetter::UndoResetter(Document* document)
    : m_document(document)
{
    if (m_document != nullptr)
        m_document->BeginUndoReset();
}

UndoResetter::~UndoResetter()
{
    if (m_document != nullptr)
        m_document->EndUndoReset();
}
