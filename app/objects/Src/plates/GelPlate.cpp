/*
 * Models a gel plate whose lanes may carry a text label and whose bands sit along a lane by the
 * logarithm of their size. A band holds both a whole-number size and a fraction of the lane; the
 * plate's range ties the two together, so a new range moves the bands while their sizes stay. The
 * label, unit and band setters record an undo step before they change state, then invalidate, and
 * layout is rebuilt later in Validate, which drawing runs first. Saving walks plate, lanes, labels
 * and bands into an exchange tree, and loading sets the range before it sizes a band.
 */
#include "PlateKinds.h"

#include "BandMarker.h"
#include "CaptionStyleElement.h"

#include "CwPoly.h"
#include "CwPortBase.h"
#include "Document.h"
#include "GraphicShapes.h"
#include "Page.h"
#include "PortGuards.h"
#include "PostScriptSink.h"
#include "SXPlateView.h"
#include "ZVText.h"
#include "ZvServices.h"
#include "ZvTextObjectService.h"

#include "ZVXGEPPlate.h"
#include "ZVXText.h"

#include <algorithm>
#include <cmath>

namespace {

using Point = qk::PointTemplate3D<double>;

constexpr std::int32_t kGelLabelDuplicateLane = 263;
constexpr std::int32_t kLabelMoveBand = 265;
constexpr std::int32_t kGelLabelResizeBand = 266;
constexpr std::int32_t kGelLabelShowScale = 277;
constexpr std::int32_t kLabelShowLaneLabel = 281;
constexpr std::int32_t kLabelHideLaneLabel = 282;
constexpr double kWellDepth = 150;

// Measures in the x-y plane and leaves z out, so depth has no effect on margin sizes.
double GelPlaneDistance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

Point Unit(Point v)
{
    v.Normalize();
    return v;
}

// Rotates the shape in place by theta radians around c. The offsets e and f cancel the movement of
// c itself: with a quarter turn about (10, 20), e is 30 and f is 10, so x becomes 30 - 20 = 10 and
// y becomes 10 + 10 = 20, the same point.
void TurnAbout(ZVObject& shape, const Point& c, double theta)
{
    // An upright plate has angle 0, so its shapes skip the transform and keep their exact
    // coordinates.
    if (theta == 0)
        return;
    const double cs = std::cos(theta);
    const double sn = std::sin(theta);
    qk::MatrixTemplate2D<double> m;
    m.a = cs;
    m.b = sn;
    m.c = -sn;
    m.d = cs;
    m.e = c.x - cs * c.x + sn * c.y;
    m.f = c.y - sn * c.x - cs * c.y;
    shape.Transform(m);
}

// Takes a one-based number, so callers add 1 to a lane index. UpdateAutoLabels recognises
// automatic labels by the text "Lane ", so the prefix here and the one searched for there must
// stay the same.
std::string LaneName(int number) { return "Lane " + std::to_string(number); }

}  // namespace

// ---- lanes ----

GEPLane::GEPLane(ZVGEPPlateObject* plate, std::int32_t id)
    : PlateLaneBase(plate, id)
{
}

GEPLane::GEPLane(const GEPLane& other)
    : GelLane(other)
    , PlateLaneBase(other)
{
    // The items come over first, then the label. SetShowLabel builds a fresh label for this lane,
    // so the two lanes do not share one, and rotation, text and colour are then carried across.
    // "Control" becomes "Control (2)"; "Lane 3" becomes "Lane 3 (2)", which still contains "Lane "
    // and is renumbered by the next UpdateAutoLabels.
    CopyItemsFrom(other);
    if (other.GetShowLabel()) {
        SetShowLabel(true);
        if (m_label && other.m_label) {
            m_label->SetRotation(other.m_label->GetRotation());
            m_label->SetText(other.m_label->GetText() + " (2)", false);
            m_label->SetColor(other.m_label->GetColor());
        }
    }
}

GEPLane::~GEPLane() = default;

// A label that exists but is hidden counts as not shown. SetShowLabel relies on this to bring a
// hidden label back instead of making a second one.
bool GEPLane::GetShowLabel() const { return m_label && m_label->IsVisible(); }

// Shows or hides the label. The text object is made on first show and kept when hidden, so its
// wording and rotation survive being switched off and on. A lane without a gel plate, or one
// already in the wanted state, is left alone and records nothing.
void GEPLane::SetShowLabel(bool show)
{
    auto* plate = dynamic_cast<ZVGEPPlateObject*>(GetPlate());
    if (!plate || show == GetShowLabel())
        return;
    // Recorded before the label changes. The step stores the wanted state, and undoing it calls
    // this method with the opposite one, which in turn records the step for redo.
    RecordPlateUndo(*plate, std::make_unique<UndoAddRemoveLaneLabel>(*this, show));
    if (show && !m_label) {
        m_label = ZvServices::TextObjects()->MakeCaptionText(plate->GetPage(), nullptr);
        m_label->SetParent(plate);
        m_label->SetText(LaneName(plate->GetLaneNum(this) + 1), false);
        m_label->SetJust(0);
    }
    if (!m_label)
        return;
    // Called once before and followed by invalidation after the change, so that both the old and
    // the new extent of the label are dealt with.
    m_label->ModifiedBounds();
    {
        // The step recorded above already covers the change of visibility; without this guard the
        // label could add a second step for the same action.
        UndoDisabler noUndo(plate);
        m_label->SetVisible(show);
    }
    m_label->Invalidate();
    Invalidate();
    plate->Invalidate();
}

// Takes ownership and drops the label held before, without an undo step. ReadPlateTree uses it to
// replace the label that InsertLane may have made. Null leaves the lane without a label.
void GEPLane::AdoptLabel(std::unique_ptr<ZVText> label)
{
    m_label = std::move(label);
    if (m_label)
        m_label->SetParent(&GetPlate()->Plate());
}

// A lane that is already invalid stops here, so repeated calls cost nothing until Validate has run
// again.
void GEPLane::Invalidate() const
{
    if (IsLaneValid())
        PlateLaneBase::Invalidate();
}

// Lays out the lane, then centres a visible label above it. The target is the lane's base point
// moved up by the plate's full height and by half the label's height, so a label with top 100 and
// bottom 140 has its centre 20 beyond that end point. The direction follows the left edge, so the
// label stays with a turned plate.
void GEPLane::Validate() const
{
    if (IsLaneValid())
        return;
    PlateLaneBase::Validate();
    if (!m_label || !m_label->IsVisible())
        return;
    const PlateCore* plate = GetPlate();
    const Point up = plate->TL() - plate->BL();
    Point p = GetBasePoint() + up;
    const ZVObject::Rect r = m_label->GetBoundsWithoutTags();
    Point half = up;
    half.ScaleTo((r.bottom - r.top) / 2);
    p += half;
    const Point centre((r.left + r.right) / 2, (r.top + r.bottom) / 2, 0);
    // The label is shifted by the gap between its present and wanted centre, since its position
    // need not be its centre. The test avoids moving a label that is already in place.
    if (centre.x != p.x || centre.y != p.y || p.z != 0) {
        // Layout happens while drawing and is no user edit, so moving the label must not leave an
        // undo step.
        UndoDisabler noUndo(const_cast<ZVText*>(m_label.get()));
        m_label->SetPos(m_label->GetPos() + (p - centre));
    }
}

void GEPLane::DrawGraphics(CwPortBase*& port, PostScriptSink* sink, const Point& base) const
{
    if (!IsVisible())
        return;
    PlateLaneBase::DrawGraphics(port, sink, base);
    if (GetShowLabel())
        m_label->Draw(port, sink);
}

// ---- bands ----

GelBand::GelBand(PlateLaneBase* lane, std::int32_t id)
    : PlateItem(lane, id)
{
    // Derives the size from the starting position by interpolating between the logarithms of the
    // range. On a range of 1,000 to 100,000 the logarithms are 3 and 5, so a band halfway up gets
    // 10 to the power 4, or 10,000. The cast drops the fraction.
    if (const ZVGEPPlateObject* plate = GelPlate()) {
        const double low = plate->GetLogScaleMinimum();
        const double high = plate->GetLogScaleMaximum();
        m_value = static_cast<std::int32_t>(std::pow(10.0, low + GetDistanceToBase() * (high - low)));
    }
    SetWidth(600);
}

GelBand::GelBand(const GelBand& other)
    : GEPBand(other)
    , PlateItem(other)
    , m_value(other.m_value)
{
    if (!GetShowValue())
        return;
    // The copy gets a marker of its own, styled like the source's.
    SetShowValue(false);
    // Switching the value off and on again makes the band build its own marker; without that there
    // would be no separate label to receive the style below.
    SetShowValue(true);
    ZVObjectTag* source = other.GetValueLabel();
    ZVObjectTag* label = GetValueLabel();
    if (source == nullptr || label == nullptr)
        return;
    label->SetJust(static_cast<char>(source->GetJustificationSetting()));
    label->SetLineHeight(source->GetLineHeight());
    label->SetStyles(source->GetStyles());
    label->SetWrapWidth(0);
}

// Builds the marker that shows the band's size and hands it to the plate under the marker's own
// name. Without a gel plate or a page there is nowhere to put it, and the result is null. The text
// style is composed from the marker's label settings, with the size cut to three quarters and the
// colour taken from the band.
ZVObjectTag* GelBand::CreateValueTag(Page* page)
{
    ZVGEPPlateObject* plate = GelPlate();
    if (!plate || !page)
        return nullptr;
    plate->ModifiedBounds();
    auto* marker = new BandMarker(page, this);
    // Setting up a new marker is part of a larger action, so the calls below must not record steps
    // of their own.
    UndoDisabler noUndo(page->GetDocument());
    marker->SetTagValue(m_value);
    marker->SetJust(0);
    marker->SetWrapWidth(0);
    marker->SetLineHeight(0);
    CaptionStyleElement run;
    run.font = static_cast<std::int16_t>(marker->GetDrawSetting(kZVXProp_LabelStyleFont).AsInt());
    // The mask clears bits 0x20 and 0x40 of the face setting and keeps the rest of the low byte.
    run.face = static_cast<std::int16_t>(marker->GetDrawSetting(kZVXProp_LabelStyleFace).AsInt() & 0x9f);
    run.size = 0.75 * marker->GetDrawSetting(kZVXProp_LabelStyleSize).AsDouble();
    run.color = GetColor();
    marker->SetStyles({run});
    plate->SetTag(marker->GetName(), marker, true);
    Invalidate();
    return marker;
}

void GelBand::ToggleShowMarker(bool show)
{
    if (ZVObjectTag* label = GetValueLabel())
        label->SetVisible(show);
}

ZVGEPPlateObject* GelBand::GelPlate() const { return dynamic_cast<ZVGEPPlateObject*>(GetPlate()); }

// Copies through the copy constructor, so a clone also gets a marker of its own when the value is
// shown.
std::unique_ptr<PlateItem> GelBand::CloneItem() const { return std::make_unique<GelBand>(*this); }

// Moves the band to a fraction of the lane and derives the size from it, the reverse of SetSize.
// The step is recorded before StoreDistance so that it can capture the old position. Without a gel
// plate the distance is stored but the size is left as it was.
void GelBand::SetDistance(double distance)
{
    ZVGEPPlateObject* plate = GelPlate();
    if (plate)
        RecordPlateUndo(*plate, plate->CreateUndoMoveItem(this));
    StoreDistance(distance);
    if (plate) {
        const double low = std::log10(plate->GetMinimum());
        const double high = std::log10(plate->GetMaximum());
        m_value = static_cast<std::int32_t>(std::pow(10.0, low + distance * (high - low)));
    }
    Invalidate();
}

// Places the band by size: the distance is log(size / minimum) / log(maximum / minimum). On 1,000
// to 100,000, size 10,000 gives log 10 / log 100 = 0.5. Size and range ends must be positive for
// the logarithms, and the two ends must differ.
void GelBand::SetSize(double size)
{
    ZVGEPPlateObject* plate = GelPlate();
    if (!plate)
        return;
    RecordPlateUndo(*plate, plate->CreateUndoResizeItem(this));
    const double d = std::log(size / plate->GetMinimum()) / std::log(plate->GetMaximum() / plate->GetMinimum());
    StoreDistance(d);
    m_value = static_cast<std::int32_t>(size);
    if (GetShowValue()) {
        // A size beyond the range is still stored, with a distance below 0 or above 1, but its
        // marker is hidden. A missing marker is created only once the band lies on the plate.
        const bool onPlate = d >= 0 && d <= 1;
        if (!GetValueLabel() && onPlate)
            SetValueLabel(CreateValueTag(plate->GetPage()));
        if (ZVObjectTag* label = GetValueLabel()) {
            UndoDisabler noUndo(label);
            if (auto* marker = dynamic_cast<BandMarker*>(label))
                marker->SetTagValue(m_value);
            label->SetVisible(onPlate);
        }
    }
    Invalidate();
}

// Recomputes the position from the stored size after a change of range. It leaves m_value alone,
// so the rounding in SetDistance does not build up when the range changes repeatedly.
void GelBand::RecalculateDistanceToBase()
{
    if (const ZVGEPPlateObject* plate = GelPlate())
        StoreDistance(std::log10(m_value / plate->GetMinimum()) /
                      std::log10(plate->GetMaximum() / plate->GetMinimum()));
    Invalidate();
}

// Returns the base-10 logarithm that belongs to the band's position: halfway on 1,000 to 100,000
// gives 4. It is worked out from the distance, not from m_value.
double GelBand::GetValue() const
{
    const ZVGEPPlateObject* plate = GelPlate();
    if (!plate)
        return 0;
    const double low = std::log10(plate->GetMinimum());
    const double high = std::log10(plate->GetMaximum());
    return low + GetDistanceToBase() * (high - low);
}

double GelBand::GetLowestValue() const { return GelPlate() ? GelPlate()->GetMinimum() : 0; }

double GelBand::GetHighestValue() const { return GelPlate() ? GelPlate()->GetMaximum() : 0; }

// Both ends of the range are accepted; without a gel plate no value is.
bool GelBand::IsValueValid(double value) const
{
    const ZVGEPPlateObject* plate = GelPlate();
    return plate && value >= plate->GetMinimum() && value <= plate->GetMaximum();
}

std::string GelBand::GetValueWithUnit() const
{
    const ZVGEPPlateObject* plate = GelPlate();
    if (!plate)
        return {};
    const NumericScale* scale = plate->GetScaleByUnit(plate->GetScaleUnit());
    return scale->GetTextAtPosition(m_value) + scale->GetUnit();
}

double GelBand::MaxWidth() const
{
    const PlateCore* plate = GetPlate();
    return 2 * (plate ? plate->Plate().GetPropBoldWid() : 0) + 600;
}

// Rebuilds the display shape from the band's state. The shape is created once and reused, so later
// passes only refresh its style and geometry. A band without a plate has nothing to lay out
// against and gets the base class's step alone.
void GelBand::Validate() const
{
    if (IsItemValid())
        return;
    PlateCore* plate = GetPlate();
    if (!plate) {
        PlateItem::Validate();
        return;
    }
    ZVPlateBase& object = plate->Plate();
    UndoDisabler noUndo(&object);
    if (!dynamic_cast<ZVGraphicRectangle*>(m_display.get())) {
        auto rectangle = NewRectangle(object.GetPage());
        SetCornerRadius(*rectangle, 4.0);
        m_display = std::move(rectangle);
    }
    ZVGraphicShape* shape = ShapeOf(m_display.get());
    m_display->SetColor(GetColor());
    shape->SetBold(IsBold());
    shape->SetDashed(IsDashed());
    shape->SetFilled(IsFilled());
    const Point c = GetItemCenter(GetLane()->GetBasePoint());
    shape->SetCenter(c);
    // The axes are half extents along x and y, so the rectangle is first built upright; a width of
    // 600 gives a major axis of 300.
    shape->SetMajorAxis({GetActualWidth() / 2, 0, 0});
    shape->SetMinorAxis({0, GetActualHeight() / 2, 0});
    FrameCustomPict(plate->PlateAngle());
    // The turn comes after the axes are set, because setting them again would put the shape back
    // upright. Turning about the band's own centre keeps it on the lane.
    TurnAbout(*m_display, c, plate->PlateAngle());
    PlateItem::Validate();
}

// ---- the plate ----

ZVGEPPlateObject::ZVGEPPlateObject(Page* page)
    : PlateOf<ZVGEPPlate>(page)
    , m_border(std::make_unique<CwPoly>(std::vector<Point>(), page ? page->GetScale() : nullptr))
{
    // The keys are the unit numbers that SetScaleUnit and saved plates use, so renumbering them
    // would change the scale of stored plates. The scales need the range before they can be asked
    // for positions, hence the update that follows.
    m_scales[1] = std::make_unique<LinearScale>();
    m_scales[2] = std::make_unique<PowerScale>();
    m_scales[3] = std::make_unique<FractionScale>();
    UpdateScales(m_start, m_end);
}

// The lanes are deleted here while the gel plate still exists in full; by the time the core's
// destructor runs, that is no longer so.
ZVGEPPlateObject::~ZVGEPPlateObject() { DeleteLanes(); }

// The wells take a fixed depth from the top, measured along the left edge. The right-hand point
// uses the same direction, which keeps the margin line parallel to the top edge.
ZVGEPPlateObject::Point ZVGEPPlateObject::TopMarginLeft() const { return TL() + Unit(BL() - TL()) * kWellDepth; }

ZVGEPPlateObject::Point ZVGEPPlateObject::TopMarginRight() const { return TR() + Unit(BL() - TL()) * kWellDepth; }

ZVGEPPlateObject::Point ZVGEPPlateObject::BottomMarginLeft() const
{
    // The margin is a tenth of the plate's height but at most 200: a height of 1,500 gives 150, a
    // height of 3,000 gives 200.
    return BL() + Unit(TL() - BL()) * std::min(0.1 * GelPlaneDistance(TL(), BL()), 200.0);
}

ZVGEPPlateObject::Point ZVGEPPlateObject::BottomMarginRight() const
{
    return BR() + Unit(TL() - BL()) * std::min(0.1 * GelPlaneDistance(TL(), BL()), 200.0);
}

double ZVGEPPlateObject::GetBottomMarginDistance() const { return 0.1 * GelPlaneDistance(TL(), BL()); }

// An unknown unit falls back to the first scale in the map, so callers can use the result without
// a test as long as the map is not empty.
const NumericScale* ZVGEPPlateObject::GetScaleByUnit(int unit) const
{
    const auto found = m_scales.find(unit);
    return found != m_scales.end() ? found->second.get() : m_scales.begin()->second.get();
}

// Returns a logarithm, not a size. A start of 0 or less has no logarithm and gives 1, which stands
// for a size of 10; the upper end below falls back to 6 in the same way.
double ZVGEPPlateObject::GetLogScaleMinimum() const { return m_start > 0 ? std::log10(m_start) : 1; }

double ZVGEPPlateObject::GetLogScaleMaximum() const { return m_end > 0 ? std::log10(m_end) : 6; }

void ZVGEPPlateObject::GetRange(double& low, double& high) const { GetScaleByUnit(m_unit)->GetLogRange(low, high); }

void ZVGEPPlateObject::UpdateScales(double start, double end)
{
    for (auto& [unit, scale] : m_scales)
        scale->SetRange(start, end);
}

// The new ends must be stored before RepositionBands, which reads them back through the plate. A
// band of 10,000 at 0.5 on 1,000 to 100,000 moves to 1.0 when the upper end becomes 10,000. The
// scale view comes last, since it draws from the updated scales.
void ZVGEPPlateObject::SetRange(double start, double end)
{
    m_start = start;
    m_end = end;
    RepositionBands();
    UpdateScales(start, end);
    if (GetScaleView())
        GetScaleView()->GenerateMaps();
}

void ZVGEPPlateObject::RepositionBands()
{
    for (PlateLaneBase* lane : Lanes())
        for (PlateItem* item : lane->Items())
            if (auto* band = dynamic_cast<GelBand*>(item))
                band->RecalculateDistanceToBase();
}

// A unit of 0 or less is ignored. The step is built while m_unit still holds the old unit, so it
// has to come before the assignment.
void ZVGEPPlateObject::SetScaleUnit(int unit)
{
    if (unit == m_unit || unit <= 0)
        return;
    RecordPlateUndo(*this, std::make_unique<UndoChangeGEPShowScale>(*this, GetShowScale(), m_unit));
    m_unit = unit;
    if (GetScaleView())
        GetScaleView()->ChangeScale(GetScaleByUnit(unit));
    Invalidate();
}

// Records the unit and range along with the old visibility, then lets the core create the scale
// view on first use with the scale of the current unit.
void ZVGEPPlateObject::SetShowScale(bool show)
{
    if (show == GetShowScale())
        return;
    RecordPlateUndo(*this, std::make_unique<UndoChangeGEPShowScale>(*this, GetShowScale(), m_unit));
    PlateCore::SetShowScale(show, GetScaleByUnit(m_unit), false, 0.01, false, -1, 1, true, false);
}

void ZVGEPPlateObject::SetShowLaneLabels(bool show, short angle)
{
    for (PlateLaneBase* lane : Lanes()) {
        auto* gel = dynamic_cast<GEPLane*>(lane);
        // Lanes already in the wanted state are skipped, so their labels keep the rotation they
        // have.
        if (!gel || gel->GetShowLabel() == show)
            continue;
        gel->SetShowLabel(show);
        // The plate's own label angle wins when it is not 0; the angle passed in is just the
        // fallback.
        if (show && gel->GetLabel())
            gel->GetLabel()->SetRotation(m_labelAngle != 0 ? m_labelAngle : angle);
    }
}

// One visible label is enough. InsertLane uses this to decide whether a new lane should get a
// label too.
bool ZVGEPPlateObject::GetShowLaneLabels() const
{
    return std::any_of(Lanes().begin(), Lanes().end(), [](const PlateLaneBase* lane) {
        const auto* gel = dynamic_cast<const GEPLane*>(lane);
        return gel && gel->GetShowLabel();
    });
}

// Renumbers labels by position: "Lane 3" on the second lane becomes "Lane 2". A label counts as
// automatic when "Lane " occurs anywhere in its text, so other wording that contains it is
// replaced as well.
void ZVGEPPlateObject::UpdateAutoLabels()
{
    for (std::size_t i = 0; i < Lanes().size(); ++i) {
        auto* gel = dynamic_cast<GEPLane*>(Lanes()[i]);
        if (gel && gel->GetLabel() && gel->GetLabel()->GetText().find("Lane ") != std::string::npos)
            gel->GetLabel()->SetText(LaneName(static_cast<int>(i) + 1), false);
    }
}

void ZVGEPPlateObject::DeleteLaneLabel(int lane)
{
    if (lane < 0 || lane >= static_cast<int>(Lanes().size()))
        return;
    if (auto* gel = dynamic_cast<GEPLane*>(Lanes()[lane]))
        gel->SetShowLabel(false);
}

void ZVGEPPlateObject::RemoveLaneLabel(const ZVText& label)
{
    for (PlateLaneBase* lane : Lanes())
        if (auto* gel = dynamic_cast<GEPLane*>(lane); gel && gel->GetLabel() == &label)
            gel->SetShowLabel(false);
}

ZVText* ZVGEPPlateObject::GetLaneLabelFromSubIndex(int s) const
{
    if (!IsLaneLabel(s))
        return nullptr;
    const PlateLaneBase* lane = LaneFromSubIndex(s);
    const auto* gel = dynamic_cast<const GEPLane*>(lane);
    return gel ? gel->GetLabel() : nullptr;
}

// Lane labels use the lane's code with bit 0x8000 added, which would land in the lane number.
// Clearing it turns 33024 back into 256, the first lane; -1 means no hit and is passed on
// unchanged.
int ZVGEPPlateObject::GetLaneNumFromSubIndex(int s) const
{
    return PlateCore::GetLaneNumFromSubIndex(s == -1 ? s : (s & ~0x8000));
}

// A label belongs to the lane and not to a band, so its code reports no item.
int ZVGEPPlateObject::GetItemNumberFromSubIndex(int s) const
{
    return IsLaneLabel(s) ? -1 : PlateCore::GetItemNumberFromSubIndex(s);
}

void ZVGEPPlateObject::InsertLane(PlateLaneBase* lane, int index)
{
    // Read before the lane goes in, since a new lane that brings its own visible label would
    // otherwise switch labels on for itself.
    const bool labelled = GetShowLaneLabels();
    PlateCore::InsertLane(lane, index);
    if (auto* gel = dynamic_cast<GEPLane*>(lane); labelled && gel) {
        gel->SetShowLabel(true);
        if (gel->GetLabel())
            gel->GetLabel()->SetRotation(m_labelAngle);
    }
    UpdateAutoLabels();
}

void ZVGEPPlateObject::RemoveLane(PlateLaneBase* lane)
{
    // Worked out beforehand, because after the core's call the plate may no longer exist and its
    // members must not be read.
    const bool last = Lanes().size() == 1 && Lanes().front() == lane;
    PlateCore::RemoveLane(lane);
    // Removing the last lane deleted the plate.
    if (!last)
        UpdateAutoLabels();
}

std::unique_ptr<PlateItem> ZVGEPPlateObject::CreateItem(PlateLaneBase* lane, std::int32_t id)
{
    return std::make_unique<GelBand>(lane, id);
}

std::unique_ptr<PlateLaneBase> ZVGEPPlateObject::CreateLane(std::int32_t id)
{
    return std::make_unique<GEPLane>(this, id);
}

void ZVGEPPlateObject::DuplicateLane(int index, int target)
{
    if (Lanes().empty() || index < 0 || index >= static_cast<int>(Lanes().size()))
        return;
    // The lane spacing is taken before the copy is made, because LaneDelta divides by the number
    // of lanes. The right-hand corners then move out by this one spacing, while the left edge
    // stays where it is.
    const Point delta = LaneDelta();
    if (!delta.IsNull(0)) {
        // The step saves the corners as they were before the plate is widened.
        RecordPlateUndo(*this, CreateUndoMoveObject(kGelLabelDuplicateLane));
        new GEPLane(*static_cast<GEPLane*>(Lanes()[index]));
        SetCorners(TL(), TR() + delta, BR() + delta, BL());
        MoveLanes(index, target);
        ModifiedBounds();
    }
    UpdateAutoLabels();
}

std::unique_ptr<ZVXPlateBase> ZVGEPPlateObject::CreateZVXPlate(std::int32_t id) const
{
    return std::make_unique<ZVXGEPPlate>(id);
}

std::unique_ptr<ZVXPlateItemBase> ZVGEPPlateObject::CreateZVXItem(std::int32_t id) const
{
    return std::make_unique<ZVXGEPBand>(id);
}

std::unique_ptr<UndoCommand> ZVGEPPlateObject::CreateUndoMoveObject(std::int32_t label)
{
    return std::make_unique<UndoMovePlate>(*this, label);
}

std::unique_ptr<UndoCommand> ZVGEPPlateObject::CreateUndoDeleteObject()
{
    return std::make_unique<UndoDeleteZVPlate>(this);
}

// Returns null for an item that is not a gel band; RecordPlateUndo ignores a null step, so callers
// need no test.
std::unique_ptr<UndoCommand> ZVGEPPlateObject::CreateUndoMoveItem(PlateItem* item)
{
    auto* band = dynamic_cast<GelBand*>(item);
    return band ? std::make_unique<UndoMoveGEPBand>(*band, kLabelMoveBand) : nullptr;
}

std::unique_ptr<UndoCommand> ZVGEPPlateObject::CreateUndoResizeItem(PlateItem* item)
{
    auto* band = dynamic_cast<GelBand*>(item);
    return band ? std::make_unique<UndoMoveGEPBand>(*band, kGelLabelResizeBand) : nullptr;
}

void ZVGEPPlateObject::AddToPage(Page& page) { page.InsertObject(static_cast<ZVGEPPlate*>(this)); }

void ZVGEPPlateObject::RemoveFromPage()
{
    Page* page = GetPage();
    if (!page)
        return;
    std::vector<ZVGEPPlate*>& plates = page->GEPPlates();
    plates.erase(std::remove(plates.begin(), plates.end(), this), plates.end());
    // Clears the document's reference to this plate, so that it does not go on pointing to an
    // object that has left the page.
    if (Document* document = page->GetDocument(); document && document->GetHotKeyObject() == this)
        document->SetHotKeyObject(nullptr);
}

bool ZVGEPPlateObject::IsHitByTool(ToolID tool, const Point& point, bool a, bool b) const
{
    return tool == kGEPPlateTool || PlateOf<ZVGEPPlate>::IsHitByTool(tool, point, a, b);
}

// Labels are tested before the plate itself, because they can lie outside the area that HitTest
// accepts. The first lane's label gives 256 | 0x8000 = 33024, which GetLaneNumFromSubIndex undoes.
int ZVGEPPlateObject::GetSubObjectHit(const Point& point) const
{
    for (std::size_t i = 0; i < Lanes().size(); ++i) {
        const auto* gel = dynamic_cast<const GEPLane*>(Lanes()[i]);
        if (gel && gel->GetShowLabel() && gel->GetLabel()->Near(point))
            return static_cast<int>((i + 1) * 256) | 0x8000;
    }
    return HitTest(point);
}

void ZVGEPPlateObject::Invalidate() const
{
    // Nothing is cleared twice: an invalid plate has already dropped its outline and passed the
    // change on.
    if (!IsValid())
        return;
    m_border->points.clear();
    PlateOf<ZVGEPPlate>::Invalidate();
}

void ZVGEPPlateObject::Validate() const
{
    if (IsValid())
        return;
    CalculateBorderPoly();
    PlateOf<ZVGEPPlate>::Validate();
}

// Returns the cached outline, computing it if the plate is valid but the points are missing. The
// reference stays tied to the cache, which the next Invalidate empties, so callers that keep or
// alter the outline need a copy.
const CwPoly& ZVGEPPlateObject::BorderPoly() const
{
    Validate();
    if (m_border->points.empty())
        CalculateBorderPoly();
    return *m_border;
}

// Traces the outline from the top left across the wells and round the bottom. Each lane adds six
// points around its centre: 400 and 300 to the left on the top edge, down 150, across 600, back
// up, then 300 and 400 to the right. Four lanes give 4 + 24 = 28 points. The outline is left open;
// DrawGraphics closes it.
void ZVGEPPlateObject::CalculateBorderPoly() const
{
    const Point v = Unit(TopMarginLeft() - BottomMarginLeft()) * kWellDepth;
    const Point delta = LaneDelta();
    const Point u1 = Unit(delta) * 100;
    const Point u3 = Unit(delta) * 300;
    std::vector<Point>& points = m_border->points;
    points.clear();
    points.push_back(TL());
    // The first centre lies half a lane spacing in from the border, matching GetLaneBase, so wells
    // and lanes line up.
    Point m = TL() + delta * 0.5 + GetPlateBorder();
    for (std::size_t i = 0; i < Lanes().size(); ++i) {
        points.push_back(m - u3 - u1);
        points.push_back(m - u3);
        points.push_back(m - u3 - v);
        points.push_back(m + u3 - v);
        points.push_back(m + u3);
        points.push_back(m + u3 + u1);
        m += delta;
    }
    points.push_back(TR());
    points.push_back(BR());
    points.push_back(BL());
}

// Extends the plate's bounds by the visible lane labels and by the strip for the scale. The strip
// runs out from the left edge along the direction of the top edge, so it is right for a turned
// plate too; an axis width of 300 on an upright plate takes the left bound at least 300 beyond the
// edge.
ZVGEPPlateObject::Rect ZVGEPPlateObject::GetBoundsWithoutTags() const
{
    Rect r = PlateBoundsWithoutTags();
    for (const PlateLaneBase* lane : Lanes()) {
        const auto* gel = dynamic_cast<const GEPLane*>(lane);
        if (!gel || !gel->GetShowLabel())
            continue;
        const Rect l = gel->GetLabel()->GetBoundsWithoutTags();
        r = {std::min(r.top, l.top), std::min(r.left, l.left), std::max(r.bottom, l.bottom),
             std::max(r.right, l.right)};
    }
    if (GetShowScale() && GetScaleView()) {
        const Point left = Unit(TL() - TR()) * GetScaleView()->GetAxisWidth();
        for (const Point& p : {TL() + left, BL() + left}) {
            r.left = std::min(r.left, p.x);
            r.right = std::max(r.right, p.x);
            r.top = std::min(r.top, p.y);
            r.bottom = std::max(r.bottom, p.y);
        }
    }
    return r;
}

CwPoly ZVGEPPlateObject::GetBoundsAsPoly() const { return ZVObject::GetBoundsAsPoly(GetBounds()); }

void ZVGEPPlateObject::DrawGraphicQD(CwPortBase*& port) const
{
    DrawGraphics(port, nullptr);
    ZVObject::DrawGraphicQD(port);
}

void ZVGEPPlateObject::DrawGraphicPS(PostScriptSink* sink) const
{
    if (!sink)
        return;
    CwPortBase* port = nullptr;
    DrawGraphics(port, sink);
    ZVObject::DrawGraphicPS(sink);
}

// Serves screen and PostScript output in one pass; port or sink may be null, and the plate's own
// drawing tests each one before use. The background and border go first, then the scale, then the
// lanes, so that bands end up on top.
void ZVGEPPlateObject::DrawGraphics(CwPortBase*& port, PostScriptSink* sink) const
{
    if (!IsVisible())
        return;
    Validate();
    if (sink)
        sink->SetForeColor(GetColor());
    if (port) {
        MyPenSize(port, GetPropLineWid(), TL().x - BL().x, TL().y - BL().y);
        port->ChoosePenColor(GetColor(), IsHighlighted());
    }
    if (GetShowBorders()) {
        // A copy, because the closing point added next must not get into the cached outline.
        CwPoly outline = BorderPoly();
        outline.points.push_back(outline.points.front());
        if (port) {
            // Erasing covers what lies beneath, so it is skipped for a transparent plate and must
            // come before the frame is drawn.
            if (!GetTransparent())
                outline.Erase(port);
            outline.Frame(port);
        }
        if (sink && outline.points.size() > 1) {
            sink->MovePenAbs(GetScale(), outline.points.front());
            for (std::size_t i = 1; i < outline.points.size(); ++i)
                sink->DrawLineAbs(GetScale(), outline.points[i]);
        }
    }
    if (GetShowScale() && GetScaleView())
        GetScaleView()->Repaint(port, SubIndex(), sink, 2);
    // The lane bases are reached by adding one spacing per lane, which gives the same points as
    // asking GetLaneBase for each index.
    Point base = GetLaneBase(0);
    for (const PlateLaneBase* lane : Lanes()) {
        lane->DrawGraphics(port, sink, base);
        base += LaneDelta();
    }
}

// Builds the tree in the shape that ReadPlateTree expects: lanes under the plate, and a lane's
// visible label and bands under the lane. Hidden labels are not written.
std::unique_ptr<ZVXObject> ZVGEPPlateObject::WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const
{
    std::unique_ptr<ZVXPlateBase> node = WritePlate(selection, nextID);
    auto* plate = dynamic_cast<ZVXGEPPlate*>(node.get());
    if (!plate)
        return nullptr;
    plate->ShowScale = GetShowScale();
    plate->UnitID = m_unit;
    // The range goes out as whole numbers and only when it is not empty, the same condition that
    // the reader tests.
    if (m_start < m_end) {
        plate->StartRange = static_cast<std::int32_t>(m_start);
        plate->EndRange = static_cast<std::int32_t>(m_end);
    }
    if (GetScaleView())
        plate->AxisWidth = GetScaleView()->GetAxisWidth();
    plate->LabelsAngle = m_labelAngle;
    for (const PlateLaneBase* lane : Lanes()) {
        auto laneNode = std::make_unique<ZVXGEPLane>(lane->LaneID());
        laneNode->visible = lane->IsVisible();
        const auto* gel = dynamic_cast<const GEPLane*>(lane);
        if (gel && gel->GetShowLabel())
            laneNode->AddChild(gel->GetLabel()->WriteZVX(selection, nextID));
        for (const PlateItem* item : lane->Items()) {
            auto band = std::make_unique<ZVXGEPBand>(item->ItemID());
            SetPlateItemProperties(*band, *item, selection, nextID);
            if (const auto* gelBand = dynamic_cast<const GelBand*>(item))
                band->BandValue = gelBand->GetBandValue();
            laneNode->AddChild(std::move(band));
        }
        plate->AddChild(std::move(laneNode));
    }
    return node;
}

// Rebuilds the plate from the tree with undo switched off, so that loading leaves no steps behind.
// A tree of another kind is ignored.
void ZVGEPPlateObject::ReadPlateTree(const ZVXPlateBase& tree, FontConversionTable& fonts)
{
    const auto* plate = dynamic_cast<const ZVXGEPPlate*>(&tree);
    if (!plate)
        return;
    UndoDisabler noUndo(this);
    SetShowScale(plate->ShowScale);
    // The range has to be in place before the bands are read, because SetSize turns a size into a
    // distance with it. The start must be above 0 for the logarithm; otherwise the plate keeps its
    // present range.
    if (plate->StartRange < plate->EndRange && plate->StartRange > 0) {
        m_start = plate->StartRange;
        m_end = plate->EndRange;
        UpdateScales(m_start, m_end);
    }
    for (const auto& [tag, child] : plate->Children()) {
        const auto* laneNode = dynamic_cast<const ZVXGEPLane*>(child);
        if (!laneNode)
            continue;
        auto* lane = new GEPLane(this, laneNode->GetID());
        // The lane joins the plate before its children are read, so that labels and bands find a
        // plate to attach to.
        InsertLane(lane, static_cast<int>(Lanes().size()));
        for (const auto& [itemTag, itemChild] : laneNode->Children()) {
            if (const auto* text = dynamic_cast<const ZVXText*>(itemChild)) {
                std::unique_ptr<ZVText> label = ZvServices::TextObjects()->MakeCaptionText(GetPage(), nullptr);
                label->ReadZVX(text, fonts);
                label->SetVisible(true);
                lane->AdoptLabel(std::move(label));
                continue;
            }
            const auto* bandNode = dynamic_cast<const ZVXGEPBand*>(itemChild);
            if (!bandNode)
                continue;
            auto band = std::make_unique<GelBand>(lane, bandNode->GetID());
            // The shown state is read before the size, so that SetSize can create or update the
            // marker in the same pass.
            ReadItemProperties(*bandNode, *band);
            // A size of 0 or less has no logarithm, so it is stored as it stands and the band's
            // position is not recomputed.
            if (bandNode->BandValue > 0)
                band->SetSize(bandNode->BandValue);
            else
                band->SetBandValue(bandNode->BandValue);
            // The marker the band made for its value takes what was written for it.
            for (const auto& [markerTag, markerChild] : bandNode->Children())
                if (const auto* markerNode = dynamic_cast<const ZVXBandMarker*>(markerChild))
                    if (ZVObjectTag* label = band->GetValueLabel()) {
                        UndoDisabler noUndo(label);
                        label->ReadZVX(markerNode, fonts);
                        band->ToggleShowMarker(markerNode->visible);
                    }
            // The lane takes over the band after its properties and marker are complete.
            lane->AddItem(band.release());
        }
        lane->SetVisible(laneNode->visible);
    }
    // A unit of 0 keeps the present one. The scale view may already exist from SetShowScale above,
    // made with the earlier unit, so it is switched over afterwards.
    if (plate->UnitID != 0)
        m_unit = plate->UnitID;
    if (GetScaleView()) {
        GetScaleView()->ChangeScale(GetScaleByUnit(m_unit));
        if (plate->ShowScale)
            GetScaleView()->SetAxisWidth(plate->AxisWidth);
    }
    m_labelAngle = static_cast<short>(plate->LabelsAngle);
    Invalidate();
}

// ---- undo ----

UndoChangeGEPShowScale::UndoChangeGEPShowScale(ZVGEPPlateObject& plate, bool show, int unit)
    : UndoCommand(PlateDocument(&plate), kGelLabelShowScale)
    , m_plate(&plate)
    , m_show(show)
    , m_unit(unit)
    , m_start(plate.GetMinimum())
    , m_end(plate.GetMaximum())
{
}

void UndoChangeGEPShowScale::Perform()
{
    // The two setters record steps that capture the range now in force, so the saved range is put
    // back after them and not before.
    m_plate->SetShowScale(m_show);
    m_plate->SetScaleUnit(m_unit);
    m_plate->SetRange(m_start, m_end);
    m_plate->Invalidate();
}

UndoAddRemoveLaneLabel::UndoAddRemoveLaneLabel(GEPLane& lane, bool shown)
    : UndoCommand(PlateDocument(lane.GetPlate()), shown ? kLabelShowLaneLabel : kLabelHideLaneLabel)
    , m_lane(&lane)
    , m_shown(shown)
{
}

// Going through SetShowLabel records the opposite step, which is what makes redo work.
void UndoAddRemoveLaneLabel::Perform() { m_lane->SetShowLabel(!m_shown); }

std::unique_ptr<ZVGEPPlate> NewGEPPlate(Page* page) { return std::make_unique<ZVGEPPlateObject>(page); }
