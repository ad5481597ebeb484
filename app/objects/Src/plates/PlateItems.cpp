/*
 * Implements the items of a plate and the lanes that hold them, together with the undo steps that
 * reverse edits to both. A lane owns its items through raw pointers, and an item reaches the plate
 * through its lane, so geometry, colour and undo recording all go through that chain and have
 * fallbacks for when there is no plate. Setters generally leave early when nothing changes, record
 * a step while the old state is still in place, store the new value and then invalidate. Drawing
 * runs from lane to item, and validating a lane also refreshes the value labels of its items. A
 * removed item passes from the lane to its undo step, which then decides when it is deleted.
 */
#include "PlateObjects.h"

#include "CwPict.h"
#include "Document.h"
#include "Page.h"
#include "ZVObjectTag.h"
#include "ZVPictDesc.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

using Point = qk::PointTemplate3D<double>;

// Label numbers that the undo steps below pass to UndoCommand.
constexpr std::int32_t kLabelItemDisplay = 211;
constexpr std::int32_t kLabelItemColor = 222;
constexpr std::int32_t kLabelShowValue = 250;
constexpr std::int32_t kLabelSort = 203;
constexpr std::int32_t kLabelCustomPict = 207;

double PlaneLength(const Point& v) { return std::hypot(v.x, v.y); }

// Lets the document settle the ID, so that a copy asking for its source's ID gets whatever the
// document picks. Without a plate or document the asked ID is kept as it is.
std::int32_t ChooseID(const PlateCore* plate, std::int32_t asked)
{
    Document* document = plate ? DocumentOf(&plate->Plate()) : nullptr;
    return document ? document->ChooseID(asked) : asked;
}

}  // namespace

// ---- items ----

PlateItem::PlateItem(PlateLaneBase* lane, std::int32_t askedID)
    : m_lane(lane)
    , m_id(ChooseID(lane ? lane->GetPlate() : nullptr, askedID))
{
    // A new item starts out square, with its side taken from the plate's line width times the item
    // scale. Without a plate the size members keep their defaults.
    if (PlateCore* plate = GetPlate()) {
        const double size = plate->Plate().GetPropLineWid() * plate->GetItemScale();
        m_width = size;
        m_height = size;
    }
}

// Stays in the same lane by pointer but is not entered in that lane's item list; AddItem does
// that. The custom picture is copied in depth because each item owns its own, while the built
// display and the value label are not taken over.
PlateItem::PlateItem(const PlateItem& other)
    : m_lane(other.m_lane)
    , m_id(ChooseID(other.GetPlate(), other.m_id))
    , m_distance(other.m_distance)
    , m_width(other.m_width)
    , m_height(other.m_height)
    , m_spacing(other.m_spacing)
    , m_bold(other.m_bold)
    , m_dashed(other.m_dashed)
    , m_filled(other.m_filled)
    , m_color(other.m_color)
    , m_visible(other.m_visible)
    , m_showValue(other.m_showValue)
    , m_customPict(other.m_customPict ? std::make_unique<ZVPictDesc>(*other.m_customPict) : nullptr)
{
}

PlateItem::~PlateItem() = default;

PlateCore* PlateItem::GetPlate() const { return m_lane ? m_lane->GetPlate() : nullptr; }

ZVColor PlateItem::GetColor() const
{
    // An item without a colour of its own follows the plate's colour, so recolouring the plate
    // shows on it at once.
    if (m_color)
        return *m_color;
    const PlateCore* plate = GetPlate();
    return plate ? plate->Plate().GetColor() : ZVColor(kColorMethodForeground);
}

void PlateItem::Invalidate() const
{
    // Only the change from valid to invalid is passed on to the plate. Whatever uses the display
    // must call Validate, or later calls stop here.
    if (!m_valid)
        return;
    m_valid = false;
    if (PlateCore* plate = GetPlate())
        plate->Plate().Invalidate();
}

void PlateItem::Validate() const { m_valid = true; }

void PlateItem::DrawGraphics(CwPortBase*& port, PostScriptSink* sink, const Point&) const
{
    if (!m_visible)
        return;
    Validate();
    if (m_customPict)
        m_customPict->Draw(port, sink);
    else if (m_display)
        m_display->Draw(port, sink);
}

// Shares the top edge between the lanes, counting one extra for the margins. With a top edge of
// 200 and three lanes the limit is 2 * 200 / 4 = 100.
double PlateItem::MaxWidth() const
{
    const PlateCore* plate = GetPlate();
    if (!plate)
        return m_width;
    const Point top = plate->TL() - plate->TR();
    return 2 * PlaneLength(top) / (plate->Lanes().size() + 1.0);
}

void PlateItem::SetDistance(double distance)
{
    if (distance == m_distance)
        return;
    // The move step is created before the assignment below, while the item still has its old
    // distance.
    if (PlateCore* plate = GetPlate(); plate && !PlateUndoDisabled(*plate))
        RecordPlateUndo(*plate, plate->CreateUndoMoveItem(this));
    m_distance = distance;
    Invalidate();
}

// The width is held at or above the plate's line width. Neither this nor SetHeight records an undo
// step, so a caller that wants the resize undoable must record one first.
void PlateItem::SetWidth(double width)
{
    const PlateCore* plate = GetPlate();
    m_width = plate ? std::max(width, plate->Plate().GetPropLineWid()) : width;
    Invalidate();
}

void PlateItem::SetHeight(double height)
{
    const PlateCore* plate = GetPlate();
    m_height = plate ? std::max(height, plate->Plate().GetPropLineWid()) : height;
    Invalidate();
}

namespace {

void RecordDisplay(PlateItem& item)
{
    if (PlateCore* plate = item.GetPlate())
        RecordPlateUndo(*plate, std::make_unique<UndoChangeItemDisplay>(item));
}

// Tells the plate directly as well, because Invalidate returns early on an item that is already
// invalid and the plate would then not hear of the change.
void InvalidatePlate(const PlateItem& item)
{
    item.Invalidate();
    if (PlateCore* plate = item.GetPlate())
        plate->Plate().Invalidate();
}

}  // namespace

void PlateItem::SetBold(bool bold)
{
    if (bold == m_bold)
        return;
    RecordDisplay(*this);
    m_bold = bold;
    InvalidatePlate(*this);
}

// Dashed excludes both spacing and filling, so turning it on clears those two, and turning either
// of them on clears dashed. The calls cannot loop: the clearing calls pass 0 or false, which
// trigger no further coupling. Each nested setter that changes something records a display step of
// its own.
void PlateItem::SetDashed(bool dashed)
{
    if (dashed == m_dashed)
        return;
    RecordDisplay(*this);
    m_dashed = dashed;
    if (dashed) {
        SetSpacing(0);
        SetFilled(false);
    }
    InvalidatePlate(*this);
}

void PlateItem::SetSpacing(double spacing)
{
    if (spacing == m_spacing)
        return;
    RecordDisplay(*this);
    m_spacing = spacing;
    if (spacing > 0)
        SetDashed(false);
    InvalidatePlate(*this);
}

void PlateItem::SetFilled(bool filled)
{
    if (filled == m_filled)
        return;
    RecordDisplay(*this);
    m_filled = filled;
    if (filled)
        SetDashed(false);
    InvalidatePlate(*this);
}

void PlateItem::SetColor(const ZVColor& color)
{
    // Compares with the effective colour. Asking for the colour already inherited from the plate
    // stores nothing, and the item goes on following the plate.
    if (color != GetColor()) {
        if (PlateCore* plate = GetPlate())
            RecordPlateUndo(*plate, std::make_unique<UndoColorPlateItem>(*this));
        m_color = color;
        InvalidatePlate(*this);
    }
}

void PlateItem::SetVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    InvalidatePlate(*this);
}

void PlateItem::SetShowValue(bool show)
{
    if (show == m_showValue)
        return;
    PlateCore* plate = GetPlate();
    if (plate)
        RecordPlateUndo(*plate, std::make_unique<UndoShowItemValue>(*this));
    m_showValue = show;
    // The label is made the first time the value is shown and afterwards just switched on and off.
    // An item without a plate has no page to put one on, so it only keeps the flag.
    if (!m_valueLabel && show && plate)
        m_valueLabel = CreateValueTag(plate->Plate().GetPage());
    if (m_valueLabel && m_valueLabel->IsVisible() != show) {
        // UndoShowItemValue already covers this change and sets the label again when performed, so
        // the label must not record a step of its own.
        UndoDisabler noUndo(m_valueLabel);
        m_valueLabel->SetVisible(show);
        m_valueLabel->ModifiedBounds();
    }
    InvalidatePlate(*this);
}

void PlateItem::FormatValueTag() const
{
    if (!m_valueLabel || !m_valueLabel->IsVisible())
        return;
    const std::string value = GetValueWithUnit();
    // Compares the numbers alone, so text around an unchanged number survives: a label reading "Rf
    // = 0.45" is left as it is when the value is "0.45". An empty label is filled in any case,
    // since two texts without a number would compare as equal.
    if (GetValString(m_valueLabel->GetText()) != GetValString(value) || m_valueLabel->GetText().empty()) {
        UndoDisabler noUndo(m_valueLabel);
        m_valueLabel->SetText(value, false);
    }
}

void PlateItem::PositionValueTag(const Point& base) const
{
    const PlateCore* plate = GetPlate();
    if (!m_valueLabel || !m_valueLabel->IsVisible() || !plate)
        return;
    UndoDisabler noUndo(m_valueLabel);
    FormatValueTag();
    Point c = GetItemCenter(base);
    // A negative tail moves the reference point back toward the bottom margin by half the tail's
    // length. The length test avoids dividing by zero when the margins coincide.
    if (GetTail() < 0) {
        Point run = plate->TopMarginLeft() - plate->BottomMarginLeft();
        const double length = PlaneLength(run);
        if (length > 1e-10)
            c += run * (GetTail() * 0.5 / length);
    }
    Point at;
    // In mode 2 the offset is relative to the item's centre, in mode 3 it is an absolute position.
    // Otherwise the label goes to a corner of the item, half its actual width and height away
    // along the plate's axes.
    switch (m_valueLabel->GetPositioning()) {
    case 2:
        at = c + m_valueLabel->GetPositioningOffset();
        break;
    case 3:
        at = m_valueLabel->GetPositioningOffset();
        break;
    default:
        at = c + plate->XNormalized() * (GetActualWidth() / 2) + plate->YNormalized() * (GetActualHeight() / 2);
        break;
    }
    if (!(m_valueLabel->GetPos() == at))
        m_valueLabel->SetPos(at);
}

// The lane may delete this item during the call when undo is disabled, so nothing may touch the
// item afterwards.
void PlateItem::Delete()
{
    if (m_lane)
        m_lane->RemoveItem(this);
}

const ZVObject* PlateItem::GetDisplay() const
{
    Validate();
    return m_display.get();
}

const ZVObject* PlateItem::GetCustomPictOrDisplay() const
{
    Validate();
    return m_customPict ? static_cast<const ZVObject*>(m_customPict.get()) : m_display.get();
}

// Takes ownership of the picture; null removes the current one and the normal display is drawn
// again. The old picture moves into the undo step. Passing the picture already held must return
// early, since resetting to it would leave it with two owners.
void PlateItem::SetCustomPict(ZVPictDesc* picture)
{
    if (picture == m_customPict.get())
        return;
    std::unique_ptr<ZVPictDesc> previous = std::move(m_customPict);
    m_customPict.reset(picture);
    if (PlateCore* plate = GetPlate())
        RecordPlateUndo(*plate, std::make_unique<UndoPlateCustomPict>(*this, std::move(previous)));
    InvalidatePlate(*this);
}

// Fits the picture into the bounds of the built display, so the display has to exist before this
// has an effect.
void PlateItem::FrameCustomPict(double angle) const
{
    if (!m_customPict || !m_display)
        return;
    m_customPict->SetInternalRect(m_display->GetBounds());
    m_customPict->SetRotationAngle(angle);
}

// The distance is a fraction of the way from the bottom to the top margin. With margins 100 apart
// and a distance of 0.3 the centre lies 30 from the base.
Point PlateItem::GetItemCenter(const Point& base) const
{
    const PlateCore* plate = GetPlate();
    if (!plate)
        return base;
    return base + (plate->TopMarginLeft() - plate->BottomMarginLeft()) * m_distance;
}

Point PlateItem::GetItemCenter() const
{
    const PlateCore* plate = GetPlate();
    if (!plate)
        return {};
    return GetItemCenter(plate->GetLaneBase(plate->GetLaneNum(m_lane)));
}

Point PlateItem::GetActualCenter() const
{
    Point c = GetItemCenter();
    const PlateCore* plate = GetPlate();
    if (plate && GetTail() < 0) {
        Point run = plate->TopMarginLeft() - plate->BottomMarginLeft();
        const double length = std::sqrt(run.x * run.x + run.y * run.y + run.z * run.z);
        if (length > 1e-10)
            c += run * (GetTail() * 0.5 / length);
    }
    return c;
}

// Twice the room on the tighter side of the centre, so that the item can grow evenly both ways.
// With margins 100 apart, distance 0.3, 10 free above the lane and 5 below, the sides are 70 + 10
// and 30 + 5, which gives 2 * 35 = 70.
double PlateItem::MaxHeight() const
{
    const PlateCore* plate = GetPlate();
    if (!plate)
        return m_height;
    const double l = PlaneLength(plate->TopMarginLeft() - plate->BottomMarginLeft());
    return 2 *
        std::min(l * (1 - m_distance) + plate->GetDistanceOnPlateAboveLane(),
                 l * m_distance + plate->GetDistanceOnPlateBelowLane());
}

namespace {

double Extra(const PlateItem& item)
{
    const PlateCore* plate = item.GetPlate();
    if (!plate)
        return 0;
    // Spacing replaces the line width rather than adding to it: a spacing of 3 at line width 1
    // adds 6, whether the item is bold or not.
    if (item.GetSpacing() != 0)
        return 2 * item.GetSpacing() * plate->Plate().GetPropLineWid();
    return item.IsBold() ? plate->Plate().GetPropBoldWid() : plate->Plate().GetPropLineWid();
}

}  // namespace

// The lower limit of 1 is applied last and wins even over a smaller MaxWidth. A width of 20 with 6
// extra and a maximum of 24 comes out as 24.
double PlateItem::GetActualWidth() const { return std::max(std::min(m_width + Extra(*this), MaxWidth()), 1.0); }

double PlateItem::GetActualHeight() const { return std::max(std::min(m_height + Extra(*this), MaxHeight()), 1.0); }

// A positive tail lengthens the item toward the base, a negative one shortens it, by no more than
// half its height. With the centre 50 from the base and a height of 10, a tail of 4 gives 50 - 5 -
// 4 = 41, a tail of -4 gives 50 - 6 / 2 = 47, and a tail of -20 is cut to -5 and gives 47.5.
double PlateItem::DistanceFromBottomToBase(const Point& base) const
{
    const double a = PlaneLength(GetItemCenter(base) - base);
    const double h = GetActualHeight();
    const double m = std::max(-h / 2, GetTail());
    if (m > 0)
        return a - h / 2 - m;
    if (m == 0)
        return a - h / 2;
    return a - (h + m) / 2;
}

double PlateItem::DistanceFromTopToBase(const Point& base) const
{
    const double a = PlaneLength(GetItemCenter(base) - base);
    double h = GetActualHeight();
    const double m = std::max(-h / 2, GetTail());
    // Only a negative tail affects the top. With centre 50 and height 10, a tail of 4 leaves it at
    // 55, while -4 reduces the height to 6 and gives 53.
    if (m < 0)
        h += m;
    return a + h / 2;
}

double PlateItem::GetItemAngle(const Point& centre, const Point& point, const Point& foot, const Point& base,
                               double tolerance) const
{
    const double angle = std::atan2(point.y - centre.y, point.x - centre.x);
    // With a strongly negative tail, a point this close to the foot gives no dependable direction,
    // so the angle is decided by which end the foot is nearer to. With top 52.5, bottom 47.5 and
    // tolerance 3 the marks are 55.5 and 44.5; a foot at 45 is nearer the lower one and gives a
    // quarter turn, one at 55 keeps the measured angle.
    if (GetTail() < -m_height / 2 && PlaneLength(point - foot) < tolerance) {
        const double b = PlaneLength(foot - base);
        const double t = DistanceFromTopToBase(base);
        const double bottom = DistanceFromBottomToBase(base);
        if (std::fabs(b - (tolerance + t)) > std::fabs(b - (bottom - tolerance)))
            return M_PI / 2;
    }
    return angle;
}

// Extracts the leading unsigned number as text, after blanks and an optional "Rf" and "=". With
// '.' as the separator, "Rf = 0.45 x" gives "0.45" and ".5" stays ".5", while "Rf =", "abc" and
// "-3" give an empty string because no digit or separator comes next.
std::string PlateItem::GetValString(const std::string& text, char decimal)
{
    std::size_t i = 0;
    const auto blank = [&](std::size_t k) {
        return k < text.size() && (text[k] == '\t' || text[k] == '\n' || text[k] == '\r' || text[k] == ' ');
    };
    while (blank(i))
        ++i;
    if (i >= text.size())
        return {};
    if (text.compare(i, 2, "Rf") == 0) {
        i += 2;
        while (blank(i))
            ++i;
        if (i < text.size() && text[i] == '=')
            ++i;
        while (blank(i))
            ++i;
        if (i >= text.size())
            return {};
    }
    std::string number;
    const auto digit = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
    while (digit(i))
        number += text[i++];
    if (i < text.size() && text[i] == decimal) {
        number += text[i++];
        while (digit(i))
            number += text[i++];
    }
    // A lone separator holds no number.
    if (number.size() == 1 && number[0] == decimal)
        return {};
    return number;
}

// ---- lanes ----

PlateLaneBase::PlateLaneBase(PlateCore* plate, std::int32_t askedID)
    : m_id(ChooseID(plate, askedID))
    , m_plate(plate)
{
}

// Copies the lane without its items. CopyItemsFrom must follow to fill it.
PlateLaneBase::PlateLaneBase(const PlateLaneBase& other)
    : m_id(ChooseID(other.m_plate, other.m_id))
    , m_visible(other.m_visible)
    , m_plate(other.m_plate)
{
}

void PlateLaneBase::CopyItemsFrom(const PlateLaneBase& other)
{
    if (!m_plate)
        return;
    const int index = m_plate->GetLaneNum(&other);
    if (index >= 0) {
        std::vector<PlateLaneBase*> lanes = m_plate->Lanes();
        // The copy goes right after its source, so copying B in A, B, C gives A, B, copy, C. This
        // comes before the items are added, so that the lane already has its place on the plate.
        lanes.insert(lanes.begin() + index + 1, this);
        m_plate->SetLanes(lanes);
    }
    for (const PlateItem* item : other.m_items) {
        std::unique_ptr<PlateItem> clone = item->CloneItem();
        clone->SetLane(this);
        AddItem(clone.release());
    }
}

PlateLaneBase::~PlateLaneBase()
{
    for (PlateItem* item : m_items)
        delete item;
}

// Keeps m_faces in the same order as m_items. It has to run after every change to m_items, or
// m_faces would keep pointers to items that have left.
void PlateLaneBase::Sync()
{
    m_faces.clear();
    for (PlateItem* item : m_items)
        m_faces.push_back(&item->Face());
}

void PlateLaneBase::Invalidate() const
{
    if (!m_valid)
        return;
    m_valid = false;
    for (const PlateItem* item : m_items)
        item->Invalidate();
}

void PlateLaneBase::Validate() const
{
    if (m_valid)
        return;
    // The flag is set before the labels are placed. The base point is worked out once and shared
    // by all items.
    m_valid = true;
    const Point base = GetBasePoint();
    for (const PlateItem* item : m_items) {
        item->Validate();
        item->PositionValueTag(base);
    }
}

void PlateLaneBase::DrawGraphics(CwPortBase*& port, PostScriptSink* sink, const Point& base) const
{
    if (!m_visible)
        return;
    // Items moved beyond either margin stay in the lane but are not drawn until their distance is
    // back between 0 and 1.
    for (const PlateItem* item : m_items)
        if (item->GetDistanceToBase() >= 0 && item->GetDistanceToBase() <= 1)
            item->DrawGraphics(port, sink, base);
}

// Overwrites the visibility of each item, so items hidden one by one reappear when the lane is
// shown. No undo step is recorded.
void PlateLaneBase::SetVisible(bool visible)
{
    m_visible = visible;
    for (PlateItem* item : m_items)
        item->SetVisible(visible);
}

PlateLaneBase::Point PlateLaneBase::GetBasePoint() const
{
    return m_plate ? m_plate->GetLaneBase(m_plate->GetLaneNum(this)) : Point();
}

// Takes ownership of the item. The step is built before the item is appended, because it copies
// the current list and undoing must bring back the list without it.
void PlateLaneBase::AddItem(PlateItem* item)
{
    if (m_plate && !PlateUndoDisabled(*m_plate))
        m_plate->Plate().UndoByObject(std::make_unique<UndoAddRemoveItem>(*this, item, true));
    if (!m_items.empty()) {
        const bool first = m_items.front()->GetShowValue();
        // When the present items all show their values, or all hide them, the newcomer follows
        // suit. In a mixed lane it keeps its own setting.
        const bool agree = std::all_of(m_items.begin(), m_items.end(),
                                       [first](const PlateItem* other) { return other->GetShowValue() == first; });
        if (agree)
            item->SetShowValue(first);
    }
    if (item->GetLane() != this) {
        item->SetLane(this);
        item->Invalidate();
    }
    m_items.push_back(item);
    Sync();
    if (m_plate) {
        m_plate->Plate().Invalidate();
        m_plate->Plate().ModifiedBounds();
    }
}

void PlateLaneBase::RemoveItem(PlateItem* item)
{
    const auto found = std::find(m_items.begin(), m_items.end(), item);
    if (found == m_items.end())
        return;
    // The selection is cleared first, while the item is still in the lane and its sub-index can be
    // matched to it. One match is enough, so the loop stops there.
    if (m_plate) {
        ZVPlateBase& plate = m_plate->Plate();
        for (int s : plate.GetSelectedSet().Numbers())
            if (m_plate->ItemFromSubIndex(s) == item) {
                plate.RemoveSelected(s);
                break;
            }
    }
    // The item lets go of its label before the plate removes it, so that an item kept for undo
    // does not hold on to a removed label.
    if (m_plate && item->GetValueLabel()) {
        ZVObjectTag* label = item->GetValueLabel();
        item->SetValueLabel(nullptr);
        m_plate->Plate().ZVObject::RemoveTag(label);
    }
    // Built before the erase so that its copied list still contains the item. From here the step
    // owns the item.
    auto step = std::make_unique<UndoAddRemoveItem>(*this, item, false);
    m_items.erase(std::find(m_items.begin(), m_items.end(), item));
    Sync();
    if (m_plate && !PlateUndoDisabled(*m_plate))
        m_plate->Plate().UndoByObject(std::move(step));
    // Dropped unrecorded, the step deletes the item with it.
    step.reset();
    if (m_plate)
        m_plate->Plate().Invalidate();
}

void PlateLaneBase::SortItems()
{
    if (m_items.size() < 2)
        return;
    const bool unsorted =
        std::adjacent_find(m_items.begin(), m_items.end(), [](const PlateItem* a, const PlateItem* b) {
            return a->GetDistanceToBase() > b->GetDistanceToBase();
        }) != m_items.end();
    if (unsorted) {
        // The step copies the present order, so it has to be recorded before sorting.
        if (m_plate)
            RecordPlateUndo(*m_plate, std::make_unique<UndoSortItems>(*this));
        std::sort(m_items.begin(), m_items.end(), [](const PlateItem* a, const PlateItem* b) {
            return a->GetDistanceToBase() < b->GetDistanceToBase();
        });
        Sync();
        if (m_plate)
            m_plate->Plate().Invalidate();
    }
    // Drops items closer than 0.01 to the last one kept, measured from that one and not from the
    // direct neighbour. Of 0.100, 0.105, 0.109 and 0.112 the second and third go, and the last
    // stays at 0.012 from the first. They are gathered first because RemoveItem changes m_items.
    std::vector<PlateItem*> crowded;
    const PlateItem* kept = m_items.front();
    for (std::size_t i = 1; i < m_items.size(); ++i) {
        if (m_items[i]->GetDistanceToBase() - kept->GetDistanceToBase() < 0.01)
            crowded.push_back(m_items[i]);
        else
            kept = m_items[i];
    }
    for (auto it = crowded.rbegin(); it != crowded.rend(); ++it)
        RemoveItem(*it);
}

// Swaps the list without deleting items or recording undo. The caller answers for items that drop
// out, as UndoAddRemoveItem does.
void PlateLaneBase::SetItemVector(std::vector<PlateItem*> items)
{
    m_items = std::move(items);
    Sync();
}

// ---- undo steps of lanes and items ----

UndoAddRemoveItem::UndoAddRemoveItem(PlateLaneBase& lane, PlateItem* item, bool adding)
    : UndoCommand(PlateDocument(lane.GetPlate()), adding ? item->GetUndoAddID() : item->GetUndoDeleteID())
    , m_lane(&lane)
    , m_items(lane.Items())
    , m_item(item)
    , m_adding(adding)
{
}

// A removal step owns its item while that is out of the lane. An addition step does not, since
// there the lane is the owner.
UndoAddRemoveItem::~UndoAddRemoveItem()
{
    if (!m_adding && m_item)
        delete m_item;
}

void UndoAddRemoveItem::Perform()
{
    PlateItem* item = m_item;
    // Cleared so that the destructor cannot delete an item that is going back into the lane. The
    // opposite step takes the pointer over and copies the current list, so it must be built before
    // the list is replaced.
    m_item = nullptr;
    if (PlateCore* plate = m_lane->GetPlate())
        plate->Plate().UndoByObject(std::make_unique<UndoAddRemoveItem>(*m_lane, item, !m_adding));
    m_lane->SetItemVector(m_items);
    if (PlateCore* plate = m_lane->GetPlate()) {
        plate->Plate().Invalidate();
        plate->Plate().ModifiedBounds();
    }
}

UndoSortItems::UndoSortItems(PlateLaneBase& lane)
    : UndoCommand(PlateDocument(lane.GetPlate()), kLabelSort)
    , m_lane(&lane)
    , m_items(lane.Items())
{
}

void UndoSortItems::Perform()
{
    if (PlateCore* plate = m_lane->GetPlate())
        plate->Plate().UndoByObject(std::make_unique<UndoSortItems>(*m_lane));
    m_lane->SetItemVector(m_items);
}

UndoChangeItemDisplay::UndoChangeItemDisplay(PlateItem& item)
    : UndoCommand(PlateDocument(item.GetPlate()), kLabelItemDisplay)
    , m_item(&item)
    , m_spacing(item.GetSpacing())
    , m_bold(item.IsBold())
    , m_dashed(item.IsDashed())
    , m_filled(item.IsFilled())
{
}

// Example for the direct writes: the saved look has spacing 2 and dashed on, as recorded halfway
// through SetDashed. SetSpacing(2) turns dashed off, SetDashed(true) then puts spacing back to 0,
// and only the assignment restores the 2.
void UndoChangeItemDisplay::Perform()
{
    // The setters record the inverse steps themselves.
    m_item->SetSpacing(m_spacing);
    m_item->SetBold(m_bold);
    m_item->SetDashed(m_dashed);
    m_item->SetFilled(m_filled);
    // The coupling of the setters can leave a flag short of the saved look.
    m_item->m_spacing = m_spacing;
    m_item->m_bold = m_bold;
    m_item->m_dashed = m_dashed;
    m_item->m_filled = m_filled;
    m_item->Invalidate();
}

UndoColorPlateItem::UndoColorPlateItem(PlateItem& item)
    : UndoCommand(PlateDocument(item.GetPlate()), kLabelItemColor)
    , m_item(&item)
    , m_color(item.GetColor())
{
}

void UndoColorPlateItem::Perform() { m_item->SetColor(m_color); }

// The previous picture may be null, and performing the step then removes the current one.
// Performing hands the picture over to the item, so a step serves once.
UndoPlateCustomPict::UndoPlateCustomPict(PlateItem& item, std::unique_ptr<ZVPictDesc> previous)
    : UndoCommand(PlateDocument(item.GetPlate()), kLabelCustomPict)
    , m_item(&item)
    , m_picture(std::move(previous))
{
}

UndoPlateCustomPict::~UndoPlateCustomPict() = default;

// Setting the held picture records the step that gives the current one back.
void UndoPlateCustomPict::Perform() { m_item->SetCustomPict(m_picture.release()); }

UndoShowItemValue::UndoShowItemValue(PlateItem& item)
    : UndoCommand(PlateDocument(item.GetPlate()), kLabelShowValue)
    , m_item(&item)
    , m_show(item.GetShowValue())
{
}

void UndoShowItemValue::Perform() { m_item->SetShowValue(m_show); }

UndoMovePlateItem::UndoMovePlateItem(PlateItem& item, std::int32_t label)
    : UndoCommand(PlateDocument(item.GetPlate()), label)
    , m_item(&item)
    , m_distance(item.GetDistanceToBase())
    , m_width(item.GetWidth())
    , m_height(item.GetHeight())
{
}

void UndoMovePlateItem::Perform()
{
    PlateCore* plate = m_item->GetPlate();
    if (plate) {
        // The opposite step is made while the item still has its current position and size.
        if (std::unique_ptr<UndoCommand> redo = plate->CreateUndoMoveItem(m_item))
            plate->Plate().UndoByObject(std::move(redo));
    }
    {
        // SetDistance would record another move step here, so undo is off for this block. The size
        // setters below record nothing and can stay outside it.
        UndoDisabler noUndo(plate ? &plate->Plate() : nullptr);
        m_item->SetDistance(m_distance);
    }
    m_item->SetWidth(m_width);
    m_item->SetHeight(m_height);
}
