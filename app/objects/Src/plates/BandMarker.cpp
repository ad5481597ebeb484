/*
 * Keeps a text label that carries a whole number for a band on a plate, tied to the band by an
 * arrow when the two are far apart. An edit of the text enters through OnValueChange, which parses
 * the number and passes it to the three-argument SetMarkerValue; that stores the tag, places the
 * label by the band and then brings the digits in the text up to date. Moving or hiding the label
 * invalidates it together with its tether, and Validate rebuilds the tether from the text box and
 * the band's bounds. ZVMarker holds this shared behaviour and relies on BandMarker for the
 * parent's bounds, for unlinking and for the undo command. Delete either frees the marker at once
 * or leaves it flagged as deleted, for UndoDeleteBandMarker to bring back.
 */
#include "BandMarker.h"

#include "ArrowObject.h"
#include "CaptionStyleElement.h"
#include "Document.h"
#include "ObjectHighlighterBase.h"
#include "Page.h"
#include "PlateObjects.h"
#include "ZVObjectUndo.h"
#include "ZVXWriter.h"
#include "ZvServices.h"
#include "ZvToolService.h"

#include "ZVXDrawingSettings.h"
#include "ZVXGEPPlate.h"
#include "ZVXText.h"

#include "qkGeometry.h"
#include "qkStringUtils.h"

#include <algorithm>
#include <cmath>

namespace {

using Point = qk::PointTemplate3D<double>;
using Rect = qk::RectTemplate<double>;

constexpr std::int32_t kUndoLabelDeleteMarker = 207;
constexpr std::int32_t kMarkerSelectionTool = 6;

Point Centre(const Rect& r) { return Point((r.left + r.right) / 2, (r.top + r.bottom) / 2, 0); }

// One marker validation at a time: the text's own validation may ask for the bounds again.
bool gValidating = false;

}  // namespace

namespace marker {

// Tries the sides in the order top, right, bottom, left and keeps the first crossing found. When
// there is none, out is left untouched, so a caller can load it with a fallback beforehand, as
// Validate does.
bool IntersectLineAndRectangle(const Point& a, const Point& b, const Rect& rect, Point& out)
{
    const Point corners[4] = {
        {rect.left, rect.top, 0}, {rect.right, rect.top, 0}, {rect.right, rect.bottom, 0}, {rect.left, rect.bottom, 0}};
    for (int i = 0; i < 4; ++i) {
        Point crossing;
        if (qk::FindIntersection2D(a, b, corners[i], corners[(i + 1) % 4], &crossing)) {
            out = crossing;
            return true;
        }
    }
    return false;
}

// Measures the gap between the boxes on each axis, with zero where they overlap on that axis. A
// gap of 30 across and 40 down gives 900 + 1600 = 2500, and boxes that touch or overlap give 0.
// Staying with the square saves a root, but limits compared with it must be squared too.
double MinDistSquared(const Rect& a, const Rect& b)
{
    const double dx = std::max({0.0, a.left - b.right, b.left - a.right});
    const double dy = std::max({0.0, a.top - b.bottom, b.top - a.bottom});
    return dx * dx + dy * dy;
}

}  // namespace marker

// ================================ the shared marker ================================

ZVMarker::ZVMarker(Page* page)
    : ZVObjectTagObject(page, "marker")
{
    // Setting up a new marker must not leave undo steps. The page may be null: the run then keeps
    // its default font, size and colour.
    UndoDisabler noUndo(page != nullptr ? page->GetDocument() : nullptr);
    SetEditable(true);
    SetPositioning(static_cast<PositioningType>(1));
    CaptionStyleElement run;
    if (page != nullptr) {
        run.font = static_cast<std::int16_t>(page->GetDrawSetting(kZVXProp_CaptionStyleFont).AsInt());
        run.size = page->GetDrawSetting(kZVXProp_CaptionStyleSize).AsDouble();
        if (Document* document = page->GetDocument())
            run.color = document->GetForegroundColor();
    }
    SetStyles({run});
    m_tether = std::make_unique<ZVArrowObject>(page);
    // The tether is owned here and is not a separate object on the page, so drawing, validating
    // and writing it all go through this marker.
    m_tether->SetParent(this);
}

ZVMarker::~ZVMarker() = default;

// A tag of another kind reads as 0, so 0 alone does not tell a stored zero from no number.
long ZVMarker::GetMarkerValue() const { return GetValueKind() == kZVXObjectTagType_Long ? GetLongValue() : 0; }

// The qualified call goes past this class's own GetBoundsWithoutTags, which adds the tether.
// Validate needs the box of the text alone, because the tether's end is worked out from it.
ZVObject::Rect ZVMarker::TextBounds() const { return ZVObjectTagObject::GetBoundsWithoutTags(); }

bool ZVMarker::ShouldDrawTether() const
{
    if (!m_tether || GetText().empty())
        return false;
    // The limit is a squared distance, 200 * 200. Gaps of 120 and 160 give exactly 40000 and still
    // draw no tether; it takes more than that.
    return marker::MinDistSquared(GetParentBounds(), TextBounds()) > 40000;
}

// Compares the sideways offset from the parent's centre with the size of the vertical one. An
// offset of (30, -10) gives 0, (-30, 10) gives -1, and (5, 40) gives 1; a tie such as (10, 10)
// also gives 1.
int ZVMarker::CalculateJust() const
{
    const Point m = GetPos();
    const Rect p = GetParentBounds();
    const double dx = m.x - (p.left + p.right) / 2;
    const double dy = std::fabs(m.y - (p.top + p.bottom) / 2);
    if (dx > dy)
        return 0;
    if (dx < -dy)
        return -1;
    return 1;
}

void ZVMarker::UpdateDisplayPosition(const Point& point)
{
    // CalculateJust reads the position the marker has now, before the move below, so one call
    // justifies for the old place and a second call at the same point for the new one.
    const int just = CalculateJust();
    if (just != GetJustificationSetting()) {
        SetJust(static_cast<char>(just));
        // The line starts depend on the justification, so they are worked out again when it
        // changes.
        ResetLineStarts();
    }
    const Point now = GetPos();
    if (!(now.x == point.x && now.y == point.y && now.z == point.z))
        SetPos(point);
    SetPositioning(static_cast<PositioningType>(2));
}

// Swaps the first occurrence of the old number in the text for the current value and leaves the
// words around it alone: with 120 changed to 150, "120 bp" becomes "150 bp". Empty text becomes
// the bare number, and text without the old number stays as it is. The tag must already hold the
// new value when this is called.
void ZVMarker::SetMarkerValue(const std::string& oldNumber)
{
    if (m_valueInText) {
        const std::string number = std::to_string(GetMarkerValue());
        std::string text = GetText();
        if (text.empty()) {
            text = number;
        } else if (const std::size_t at = oldNumber.empty() ? std::string::npos : text.find(oldNumber);
                   at != std::string::npos) {
            text.replace(at, oldNumber.size(), number);
        }
        if (text != GetText())
            SetText(text, false);
    }
    ModifiedBounds();
}

// Decides whether the edited text still carries the value. Text that is wholly a number sets it
// directly; otherwise the number is looked for at the place where it stood in the old text.
void ZVMarker::OnValueChange(const std::string& oldText)
{
    const std::string text = GetText();
    double number = 0;
    if (qk::IsNumeric(text, &number)) {
        SetMarkerValue(qk::qkStrToInt(text.c_str()), true, 0.0);
        m_valueInText = true;
        return;
    }
    // Cleared before the value is set further down, so that SetMarkerValue leaves the text just
    // typed alone.
    m_valueInText = false;
    if (text.empty())
        return;
    // Only the number was edited when the text still agrees with the old one up to where the
    // value stood.
    const std::size_t at = oldText.find(std::to_string(GetMarkerValue()));
    // With the value 120, old text "MW 120" puts the number at 3. New text "MW 150" has the same
    // first three characters, so parsing starts at "150"; "Mass 150" differs there and leaves the
    // value unchanged.
    if (at == std::string::npos || text.compare(0, at, oldText, 0, at) != 0 || text.size() < at)
        return;
    SetMarkerValue(qk::qkStrToInt(text.c_str() + at), true, 0.0);
    m_valueInText = true;
}

void ZVMarker::SetVisible(bool visible)
{
    ZVObjectTagObject::SetVisible(visible);
    Invalidate();
}

// The tether's ends are derived from the marker's position, so both go stale together.
void ZVMarker::Invalidate() const
{
    ZVObjectTagObject::Invalidate();
    if (m_tether)
        m_tether->Invalidate();
}

void ZVMarker::Validate() const
{
    // The flag is shared by all markers, so a nested call returns at once, whichever marker it is
    // made on.
    if (gValidating || IsValid())
        return;
    gValidating = true;
    // The text is validated first, since TextBounds below feeds the tether's geometry.
    ZVObjectTagObject::Validate();
    if (m_tether) {
        // The tether is derived data, so refreshing it must not be recorded for undo.
        UndoDisabler noUndo(const_cast<ZVMarker*>(this));
        const double grow = GetInternTolerance() / 2;
        Rect r = TextBounds();
        r.left -= grow;
        r.top -= grow;
        r.right += grow;
        r.bottom += grow;
        const Rect p = GetParentBounds();
        const Point cp = Centre(p);
        const Point cr = Centre(r);
        // These are the fallbacks: the tail stays at the marker's position and the start at the
        // parent's centre if the line between the two centres crosses no side of the box in
        // question.
        Point tail = GetPos();
        Point start = cp;
        marker::IntersectLineAndRectangle(cp, cr, r, tail);
        marker::IntersectLineAndRectangle(cp, cr, p, start);
        m_tether->SetStartAndTail(start, tail);
        if (const ZVObject* owner = GetOwner())
            m_tether->SetDrawSettings(owner->GetOwnDrawSettings());
        m_tether->SetColor(GetColor());
        m_tether->Validate();
    }
    gValidating = false;
}

// Takes in the tether even while it is too short to be drawn.
ZVObject::Rect ZVMarker::GetBoundsWithoutTags() const
{
    Rect r = TextBounds();
    if (m_tether)
        r = r | m_tether->GetBounds();
    return r;
}

void ZVMarker::SetPos(const Point& position)
{
    // An unchanged position returns early and so does not invalidate the label and its tether for
    // nothing.
    const Point now = GetPos();
    if (now.x == position.x && now.y == position.y && now.z == position.z)
        return;
    ZVObjectTagObject::SetPos(position);
    Invalidate();
}

// Only a drawn tether asks for the graphic pass; the text's own answer counts in
// DrawWithNonGraphic.
bool ZVMarker::DrawWithGraphic() const { return ShouldDrawTether() && m_tether->DrawWithGraphic(); }

bool ZVMarker::DrawWithNonGraphic() const
{
    return ZVObjectTagObject::DrawWithNonGraphic() || (ShouldDrawTether() && m_tether->DrawWithNonGraphic());
}

// The tether goes under the text.
void ZVMarker::DrawGraphicQD(CwPortBase*& port) const
{
    if (ShouldDrawTether())
        m_tether->DrawGraphicQD(port);
    ZVObjectTagObject::DrawGraphicQD(port);
}

void ZVMarker::DrawNonGraphicQD(CwPortBase*& port) const
{
    if (ShouldDrawTether())
        m_tether->DrawNonGraphicQD(port);
    ZVObjectTagObject::DrawNonGraphicQD(port);
}

void ZVMarker::DrawGraphicPS(PostScriptSink* sink) const
{
    if (ShouldDrawTether())
        m_tether->DrawGraphicPS(sink);
    ZVObjectTagObject::DrawGraphicPS(sink);
}

void ZVMarker::DrawNonGraphicPS(PostScriptSink* sink) const
{
    if (ShouldDrawTether())
        m_tether->DrawNonGraphicPS(sink);
    ZVObjectTagObject::DrawNonGraphicPS(sink);
}

// Safe to call twice, as a marker already flagged is left alone. With undo disabled the object is
// gone on return, so the caller must not touch it again.
void ZVMarker::Delete()
{
    if (IsDeleted())
        return;
    ModifiedBounds();
    SetDeleted(true);
    if (Page* page = GetPage())
        page->InvalWindow(GetBounds());
    Invalidate();
    if (IsUndoDisabled()) {
        // The owner's tags and the band's label still refer to this marker, so they are unlinked
        // before the memory is freed.
        Detach();
        delete this;
        return;
    }
    // With undo on, the marker is not detached, only flagged, and so the undo command can restore
    // it by clearing the flag.
    UndoByObject(CreateUndoDeleteObject());
}

// ================================ the band's marker ================================

BandMarker::BandMarker(Page* page, PlateItem* band)
    : ZVMarker(page)
    , m_band(band)
{
    // The base constructor's own undo guard ended when that constructor returned, so a new one
    // covers the settings made here.
    UndoDisabler noUndo(page != nullptr ? page->GetDocument() : nullptr);
    SetPositioning(static_cast<PositioningType>(0));
    if (band != nullptr) {
        if (PlateCore* plate = band->GetPlate())
            SetOwner(&plate->Plate());
        SetColor(band->GetColor());
    }
}

BandMarker::~BandMarker() = default;

// The owner is asked to drop the tag while it is still known, and is cleared last. The band's
// label is cleared only if it is this marker, so a label that has since replaced it stays.
void BandMarker::Detach()
{
    if (ZVObject* owner = GetOwner())
        owner->RemoveTag(this);
    if (m_band != nullptr && m_band->GetValueLabel() == this)
        m_band->SetValueLabel(nullptr);
    SetOwner(nullptr);
}

std::unique_ptr<UndoCommand> BandMarker::CreateUndoDeleteObject()
{
    return std::make_unique<UndoDeleteBandMarker>(*this);
}

// Returns true only when there is a band and overlap was to be avoided; a plain placement returns
// false.
bool BandMarker::SetMarkerValue(long value, bool avoidOverlap, double)
{
    // Taken before the tag changes, because the text update at the end searches for the old
    // digits.
    const std::string oldNumber = std::to_string(GetMarkerValue());
    // The kind is checked as well, so that a first value of 0 is stored although GetMarkerValue
    // already reads 0.
    if (GetValueKind() != kZVXObjectTagType_Long || GetLongValue() != value)
        SetTagValue(static_cast<std::int32_t>(value));
    bool placed = false;
    if (m_band != nullptr) {
        Point at = m_band->GetItemCenter();
        // The label goes one full band height above the band's centre: a centre at y 300 with
        // height 24 gives 276.
        at.y -= m_band->GetActualHeight();
        UpdateDisplayPosition(at);
        if (avoidOverlap) {
            // Placing again at the same point justifies the label for where it now stands.
            do
                UpdateDisplayPosition(at);
            while (Overlaps());
            placed = true;
        }
    }
    ZVMarker::SetMarkerValue(oldNumber);
    return placed;
}

ZVObject::Rect BandMarker::GetParentBounds() const
{
    if (m_band == nullptr)
        return {};
    // Brings the band up to date first, so the bounds read below are current.
    m_band->Validate();
    const ZVObject* shape = m_band->GetCustomPictOrDisplay();
    return shape != nullptr ? shape->GetBounds() : Rect();
}

// Frames the text box only, grown by the full tolerance on each side; the tether is left out.
void BandMarker::HighlightObject(const ObjectHighlighterBase& highlighter) const
{
    const double t = GetInternTolerance();
    Rect r = TextBounds();
    r.left -= t;
    r.top -= t;
    r.right += t;
    r.bottom += t;
    highlighter.Frame(r);
}

void BandMarker::ReadZVX(const ZVXGraphicObject* object, FontConversionTable& fonts)
{
    const auto* node = dynamic_cast<const ZVXBandMarker*>(object);
    if (node == nullptr)
        return;
    ZVObjectTagObject::ReadZVX(object, fonts);
    const ZVXPoint2D& offset = node->PositioningOffset;
    // The file keeps offsets as fixed point with 65536 to the unit, and one unit is 20 here: 98304
    // is 1.5 units and becomes 30.
    SetPositioningOffset({offset.x * 20.0 / 65536.0, offset.y * 20.0 / 65536.0, 0});
    // The plate reads its own tags, so the marker takes its text from the node itself; its style
    // is the one its band gave it.
    for (const auto& [tag, child] : node->ContainedObjects(kZVXObj_Text))
        if (const auto* text = dynamic_cast<const ZVXText*>(child)) {
            SetText(text->text.Text(), false);
            break;
        }
}

std::unique_ptr<ZVXObject> BandMarker::WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const
{
    // A tag off the page has no id of its own; the plate has just counted one for it.
    auto node = std::make_unique<ZVXBandMarker>(GetID() != 0 ? GetID() : nextID);
    WriteZVX(selection, nextID, node.get());
    WriteZVObjectToZVX(selection, nextID, this, node.get());
    return node;
}

// A node of another type is left unwritten. The tether, if there is one, becomes a child of the
// marker's node.
void BandMarker::WriteZVX(const ZvSelection& selection, std::int32_t& nextID, ZVXGraphicObject* node) const
{
    if (dynamic_cast<ZVXBandMarker*>(node) == nullptr)
        return;
    if (ZVArrowObject* tether = Tether())
        node->AddChild(tether->WriteZVX(selection, nextID));
    ZVObjectTagObject::WriteZVX(selection, nextID, node);
}

// ================================ undo ================================

UndoDeleteBandMarker::UndoDeleteBandMarker(BandMarker& marker)
    : UndoCommand(marker.GetPage() != nullptr ? marker.GetPage()->GetDocument() : nullptr, kUndoLabelDeleteMarker)
    , m_marker(&marker)
    , m_owner(nullptr)
{
    // Only a band on a ZVGEPPlate gives an owner to notify; otherwise it stays null and Perform
    // skips that step.
    if (PlateItem* band = marker.GetBand())
        if (PlateCore* plate = band->GetPlate())
            if (dynamic_cast<ZVGEPPlate*>(&plate->Plate()) != nullptr)
                m_owner = &plate->Plate();
}

void UndoDeleteBandMarker::Perform()
{
    BandMarker* marker = m_marker;
    // Cleared first, so a second Perform finds nothing to restore.
    m_marker = nullptr;
    if (marker == nullptr)
        return;
    marker->SetDeleted(false);
    // Redo deletes it again.
    UndoByObject(std::make_unique<UndoCreateObject>(marker));
    // The restored marker comes back selected only if the selection tool is current, and
    // unselected otherwise.
    marker->SetLassoed(ZvServices::Tools()->GetCurrentTool() == kMarkerSelectionTool);
    if (m_owner != nullptr)
        m_owner->ChemistryChanged();
}
