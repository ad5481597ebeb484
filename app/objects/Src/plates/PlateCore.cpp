/*
 * Holds what the plate kinds share: four corners, from which margins, lane positions and outlines
 * are derived on demand, and an ordered list of lanes. HitTest turns a point into one integer
 * code, with small numbers for edges and corners and lane number times 256 plus item number for
 * the contents; cursor, highlight, deletion and colouring decode that same code. Edits record an
 * undo step first, then change corners or lanes and invalidate. The undo steps either record their
 * opposite or replay through the setters that do, which gives redo. A lane belongs to the plate
 * until it is removed with undo on; then the removal step owns it.
 */
#include "PlateObjects.h"

#include "CurrentTool.h"
#include "CwPoly.h"
#include "Document.h"
#include "InputPolling.h"
#include "ObjectHighlighterBase.h"
#include "Page.h"
#include "SXPlateView.h"
#include "ZVAtomUndo.h"
#include "ZVObjectTag.h"
#include "ZVPictDesc.h"
#include "ZVXWriter.h"

#include "ZVXDrawingSettings.h"
#include "ZVXPlateBase.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using Point = qk::PointTemplate3D<double>;
using Rect = qk::RectTemplate<double>;

constexpr double kSlack = 1e-10;
constexpr std::int32_t kLabelMoveLane = 205;
constexpr std::int32_t kLabelFlip = 218;
constexpr std::int32_t kLabelTransform = 203;
constexpr std::int32_t kPlateCoreLabelFlags = 211;
constexpr std::int32_t kLabelMoveLanes = 270;
constexpr std::int32_t kLabelShowScale = 277;
constexpr std::int32_t kLabelLaneAdded = 261;
constexpr std::int32_t kLabelLaneRemoved = 259;
constexpr int kKeyOption = 11;
constexpr int kKeyShift = 19;

double PlateCorePlaneLength(const Point& v) { return std::hypot(v.x, v.y); }
double PlateCorePlaneDistance(const Point& a, const Point& b) { return PlateCorePlaneLength(a - b); }

Point PlateCoreUnit(Point v)
{
    v.Normalize();
    return v;
}

Point ScaledTo(Point v, double length)
{
    v.ScaleTo(length);
    return v;
}

// The right and bottom sides are exclusive but for the slack, which absorbs rounding on all four
// sides.
bool Contains(const Rect& r, const Point& p)
{
    return r.left <= p.x + kSlack && p.x < r.right + kSlack && r.top <= p.y + kSlack && p.y < r.bottom + kSlack;
}

Rect GrownPlateBounds(Rect r, double t)
{
    r.left -= t;
    r.top -= t;
    r.right += t;
    r.bottom += t;
    return r;
}

// The polygon mapped from its bounds onto the bounds widened by t document units.
CwPoly InflatedBy(CwPoly poly, double t)
{
    const Rect from = poly.GetBounds();
    poly.Map(from, GrownPlateBounds(from, t));
    return poly;
}

// Squared distance to the segment, not to the endless line: u is clamped to 0..1, so beyond an end
// the distance to that end counts. A segment of length 0 is treated as the point a. Callers
// compare with a squared tolerance and so avoid the square root.
double SegmentDistanceSquared(const Point& p, const Point& a, const Point& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    double u = length > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length : 0;
    u = std::clamp(u, 0.0, 1.0);
    const double ex = a.x + u * dx - p.x;
    const double ey = a.y + u * dy - p.y;
    return ex * ex + ey * ey;
}

// Projects p onto the line through a and b without clamping, so the foot may lie beyond either
// point. Coinciding points give a and avoid a division by zero.
Point FootOnLine(const Point& p, const Point& a, const Point& b)
{
    const Point d = b - a;
    const double length = d.x * d.x + d.y * d.y;
    if (length <= 0)
        return a;
    const double u = ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / length;
    return a + d * u;
}

// The list must hold at least one point, since the first one seeds the rectangle. The fields are
// in the order top, left, bottom, right.
Rect Around(const std::vector<Point>& points)
{
    Rect r{points[0].y, points[0].x, points[0].y, points[0].x};
    for (const Point& p : points) {
        r.left = std::min(r.left, p.x);
        r.right = std::max(r.right, p.x);
        r.top = std::min(r.top, p.y);
        r.bottom = std::max(r.bottom, p.y);
    }
    return r;
}

Rect Union(const Rect& a, const Rect& b)
{
    return {std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom), std::max(a.right, b.right)};
}

// Scales by 65536 / 20, so a coordinate of 20 becomes 65536. SetPlateItemProperties uses the same
// factor for item sizes, and ReadItemProperties reverses it.
ZVXPoint2D ToPlateFixed(const Point& p)
{
    return {static_cast<ZVXCoordinate>(p.x * 65536.0 / 20.0), static_cast<ZVXCoordinate>(p.y * 65536.0 / 20.0)};
}

}  // namespace

CwDocument* PlateDocument(const PlateCore* plate) { return plate ? DocumentOf(&plate->Plate()) : nullptr; }

bool PlateUndoDisabled(const PlateCore& plate) { return plate.Plate().IsUndoDisabled(); }

// Passes a step on to the plate, or drops it when undo is disabled. A null step is accepted, which
// lets the factories return null for items they do not handle. Callers must get here before they
// change state, because the steps copy the current values when they are built.
void RecordPlateUndo(PlateCore& plate, std::unique_ptr<UndoCommand> step)
{
    if (step && !PlateUndoDisabled(plate))
        plate.Plate().UndoByObject(std::move(step));
}

PlateCore::PlateCore() = default;

PlateCore::~PlateCore()
{
    // The lanes are deleted by the leaf, whose destructor still knows the plate kind.
}

void PlateCore::DeleteLanes()
{
    // The list is emptied before the lanes are deleted, so that nothing reached from a lane's
    // destructor finds half-deleted neighbours in it.
    std::vector<PlateLaneBase*> lanes;
    lanes.swap(m_lanes);
    m_laneFaces.clear();
    for (PlateLaneBase* lane : lanes)
        delete lane;
    m_view.reset();
}

// Rebuilds the second list from the first. It has to follow each change to m_lanes; otherwise
// m_laneFaces would keep entries in the old order or pointers to deleted lanes.
void PlateCore::SyncLanes()
{
    m_laneFaces.clear();
    for (PlateLaneBase* lane : m_lanes)
        m_laneFaces.push_back(&lane->Face());
}

double PlateCore::GetDistanceOnPlateAboveLane() const
{
    return PlateCorePlaneDistance(m_tl, m_bl) * GetTopMarginFraction();
}

double PlateCore::GetDistanceOnPlateBelowLane() const
{
    return PlateCorePlaneDistance(m_tl, m_bl) * GetBottomMarginFraction();
}

// ---- sub-object codes ----

int PlateCore::GetLaneNumFromSubIndex(int s) const { return s < 256 ? -1 : ((s >> 8) & 0xFF) - 1; }

int PlateCore::GetItemNumberFromSubIndex(int s) const { return s < 256 ? -1 : (s & 0xFF) - 1; }

int PlateCore::GetItemSideFromSubIndex(int s) const
{
    if (s < 256)
        return -1;
    // Bits 16 to 23 hold the handle, 1 to 8. Other values there mean something else and come back
    // as 0, while -1 means that the code is no lane or item at all.
    const int side = (s >> 16) & 0xFF;
    return side >= 1 && side <= 8 ? side : 0;
}

// The mask drops bit 16, so the test holds from 0xA0000 up: a field of 10 or more in bits 16 to
// 23. The handles 1 to 8 stay below that.
bool PlateCore::IsHittingMarker(int s) const { return s >= 256 && (s & 0xFE0000) > 0x90000; }

PlateLaneBase* PlateCore::LaneFromSubIndex(int s) const
{
    const int n = GetLaneNumFromSubIndex(s);
    return n >= 0 && n < static_cast<int>(m_lanes.size()) ? m_lanes[n] : nullptr;
}

PlateItem* PlateCore::ItemFromSubIndex(int s) const
{
    if (s < 256)
        return nullptr;
    PlateLaneBase* lane = LaneFromSubIndex(s);
    if (!lane)
        return nullptr;
    const int n = GetItemNumberFromSubIndex(s);
    return n >= 0 && n < static_cast<int>(lane->Items().size()) ? lane->Items()[n] : nullptr;
}

const ZVObject* PlateCore::GetDisplayObjectFromSubIndex(int s) const
{
    const PlateItem* item = ItemFromSubIndex(s);
    return item ? item->GetCustomPictOrDisplay() : nullptr;
}

// Decides by the first number of the set. The low byte must not be 0: 257 is an item, 256 is a
// whole lane.
bool PlateCore::IsPlateItem(const SubIndex& set) const
{
    if (set.IsNothing() || set.IsAll() || set.Numbers().empty())
        return false;
    const int first = *set.Numbers().begin();
    return first > 255 && (first & 0xFF) != 0;
}

// ---- geometry ----

void PlateCore::SetCorners(const Point& tl, const Point& tr, const Point& br, const Point& bl)
{
    m_tl = tl;
    m_tr = tr;
    m_br = br;
    m_bl = bl;
    Plate().Invalidate();
}

Point PlateCore::XNormalized() const { return PlateCoreUnit(m_br - m_bl); }

Point PlateCore::YNormalized() const { return PlateCoreUnit(m_tl - m_bl); }

// The lean of the left edge from upright, with y growing downwards. An edge straight up gives 0; a
// top left at (100, 0) over a bottom left at (0, 100) gives atan2(100, 100), or 45 degrees.
double PlateCore::PlateAngle() const { return std::atan2(m_tl.x - m_bl.x, m_bl.y - m_tl.y); }

Point PlateCore::GetLaneVector() const { return YNormalized() * (3 * Plate().GetPropLineWid()); }

Point PlateCore::GetPlateBorder() const { return ScaledTo(m_br - m_bl, GetMinimumLaneWidth() * 0.5); }

// The step from one lane to the next: the bottom edge less a border at both ends, divided by the
// number of lanes. A width of 1,300 with borders of 150 and four lanes gives 250. An empty plate
// counts as one lane, which avoids a division by zero.
Point PlateCore::LaneDelta() const
{
    const Point border = GetPlateBorder();
    const double n = m_lanes.size() < 2 ? 1.0 : static_cast<double>(m_lanes.size());
    return ((m_br - border) - (m_bl + border)) * (1.0 / n);
}

// The base is the middle of the lane, hence the added half. With a border of 150 and a step of
// 250, lane index 2 lies 150 + 2.5 * 250 = 775 in from the left. An index outside the list gives
// the place of the first lane, so an empty plate has an answer too.
Point PlateCore::GetLaneBase(int lane) const
{
    const double t = lane >= 0 && lane < static_cast<int>(m_lanes.size()) ? lane + 0.5 : 0.5;
    return BottomMarginLeft() + GetPlateBorder() + LaneDelta() * t;
}

// The lane's area from bottom to top margin, centred on its base. A lane wider than three
// tolerances is narrowed by one tolerance on each side: 250 with a tolerance of 10 becomes 230.
// Narrower lanes keep their full width, so they do not shrink to nothing.
CwPoly PlateCore::GetLanePoly(int lane) const
{
    Point w = LaneDelta();
    const double tolerance = Plate().GetInternTolerance();
    const double plane = PlateCorePlaneLength(w);
    if (plane > 3 * tolerance) {
        const double length = std::sqrt(w.x * w.x + w.y * w.y + w.z * w.z);
        if (length > kSlack)
            w *= (plane - 2 * tolerance) / length;
    }
    const Point b0 = GetLaneBase(lane) - w * 0.5;
    const Point b1 = b0 + w;
    const Point h = TopMarginLeft() - BottomMarginLeft();
    return CwPoly({b0, b1, b1 + h, b0 + h}, Plate().GetScale());
}

// One minimum lane width per lane, or a single one for an empty plate, plus the two borders.
double PlateCore::GetMinimumWidth() const
{
    const double w = m_lanes.empty() ? GetMinimumLaneWidth() : m_lanes.size() * GetMinimumLaneWidth();
    return std::trunc(std::trunc(w) + 2 * PlateCorePlaneLength(GetPlateBorder()));
}

CwPoly PlateCore::PlatePoly() const { return CwPoly({m_tl, m_tr, m_br, m_bl, m_tl}, Plate().GetScale()); }

// ---- lanes ----

int PlateCore::GetLaneNum(const PlateLaneBase* lane) const
{
    const auto found = std::find(m_lanes.begin(), m_lanes.end(), lane);
    return found == m_lanes.end() ? -1 : static_cast<int>(found - m_lanes.begin());
}

// Adds the lane at the index, moved into 0..size if it lies outside. The undo step copies the
// present lane list, so it must be recorded before the insertion.
void PlateCore::InsertLane(PlateLaneBase* lane, int index)
{
    if (!PlateUndoDisabled(*this))
        Plate().UndoByObject(std::make_unique<UndoAddRemoveLane>(*this, lane, true));
    index = std::clamp(index, 0, static_cast<int>(m_lanes.size()));
    m_lanes.insert(m_lanes.begin() + index, lane);
    SyncLanes();
    Plate().Invalidate();
}

// Takes a lane off and narrows the plate by one spacing, so that the remaining lanes keep theirs.
// With undo off the lane is deleted here; with undo on the recorded step owns it and can bring it
// back. A lane that is not in the list is ignored.
void PlateCore::RemoveLane(PlateLaneBase* lane)
{
    const auto found = std::find(m_lanes.begin(), m_lanes.end(), lane);
    if (found == m_lanes.end())
        return;
    ZVPlateBase& plate = Plate();
    plate.ModifiedBounds();
    // Measured while the lane is still counted; after the erase the spacing would come out larger.
    const Point delta = LaneDelta();
    const bool noUndo = PlateUndoDisabled(*this);
    if (!noUndo)
        plate.UndoByObject(std::make_unique<UndoAddRemoveLane>(*this, lane, false));
    while (!lane->Items().empty())
        lane->RemoveItem(lane->Items().front());
    m_lanes.erase(std::find(m_lanes.begin(), m_lanes.end(), lane));
    SyncLanes();
    if (noUndo)
        delete lane;
    plate.Invalidate();
    // A plate without lanes is removed altogether. Delete may destroy this object, so nothing may
    // touch it afterwards.
    if (m_lanes.empty()) {
        plate.Delete();
        return;
    }
    // The corners get a step of their own, because the lane step saves the lane list and not the
    // outline.
    if (!noUndo)
        plate.UndoByObject(CreateUndoMoveObject(kLabelMoveLane));
    m_tr -= delta;
    plate.Invalidate();
    m_br -= delta;
    plate.Invalidate();
    plate.ModifiedBounds();
}

// Moves a lane so that it ends at index to. From 1 to 3, A B C D becomes A C D B, because the
// target index applies after the erase; moving from 3 to 1 restores the order, which is how the
// undo step reverses it. An index outside the list changes nothing.
void PlateCore::MoveLanes(int from, int to)
{
    const int n = static_cast<int>(m_lanes.size());
    if (n == 0 || from < 0 || from >= n || to < 0 || to >= n)
        return;
    if (!PlateUndoDisabled(*this))
        Plate().UndoByObject(std::make_unique<UndoMoveLanes>(*this, from, to));
    PlateLaneBase* lane = m_lanes[from];
    m_lanes.erase(m_lanes.begin() + from);
    m_lanes.insert(m_lanes.begin() + to, lane);
    SyncLanes();
}

void PlateCore::SetLanes(const std::vector<PlateLaneBase*>& lanes)
{
    m_lanes = lanes;
    SyncLanes();
    Plate().Invalidate();
}

PlateLaneBase* PlateCore::AppendLane(int items)
{
    // Covers the whole method, so neither the lane nor its items leave undo steps.
    UndoDisabler noUndo(&Plate());
    std::unique_ptr<PlateLaneBase> lane = CreateLane(-1);
    PlateLaneBase* made = lane.release();
    // The lane joins the plate before its items are created, so that they can find the plate
    // through it.
    InsertLane(made, static_cast<int>(m_lanes.size()));
    for (int i = 0; i < items; ++i)
        made->AddItem(CreateItem(made, -1).release());
    return made;
}

// ---- flags ----

void PlateCore::SetShowBorders(bool show)
{
    if (show == m_showBorders)
        return;
    RecordPlateUndo(*this, CreateUndoMoveObject(kPlateCoreLabelFlags));
    m_showBorders = show;
}

void PlateCore::SetTransparent(bool transparent)
{
    if (transparent == m_transparent)
        return;
    RecordPlateUndo(*this, CreateUndoMoveObject(kPlateCoreLabelFlags));
    m_transparent = transparent;
}

void PlateCore::SetShowScale(bool show, const NumericScale* scale, bool flag, double value, bool rightLabelled, int d,
                             int minorTicks, bool outer, bool inner)
{
    if (show == m_showScale)
        return;
    // The view is made on first show and kept when the scale is hidden. The arguments after show
    // therefore matter for the first call; later ones reuse the view as it is.
    if (show && !m_view)
        m_view =
            std::make_unique<SXPlateView>(&Plate(), scale, flag, value, rightLabelled, d, minorTicks, outer, inner);
    PlateCore::SetShowScale(show);
}

void PlateCore::SetShowScale(bool show)
{
    if (show == m_showScale)
        return;
    RecordPlateUndo(*this, std::make_unique<UndoChangeShowScale>(*this));
    m_showScale = show;
    Plate().Invalidate();
}

// ---- editing ----

void PlateCore::ConstraintMinimumSize()
{
    const double w = GetMinimumWidth();
    const double h = GetMinimumHeight();
    if (PlateCorePlaneDistance(m_tl, m_tr) >= w && PlateCorePlaneDistance(m_tl, m_bl) >= h)
        return;
    RecordPlateUndo(*this, CreateUndoMoveObject(kLabelMoveLane));
    ZVPlateBase& plate = Plate();
    if (PlateCorePlaneDistance(m_tl, m_tr) < w) {
        const Point d = ScaledTo(m_tr - m_tl, w);
        m_br = m_bl + d;
        plate.Invalidate();
        m_tr = m_tl + d;
        plate.Invalidate();
    }
    if (PlateCorePlaneDistance(m_tl, m_bl) < h) {
        const Point d = ScaledTo(m_bl - m_tl, h);
        m_bl = m_tl + d;
        plate.Invalidate();
        m_br = m_tr + d;
        plate.Invalidate();
    }
    plate.Invalidate();
    plate.ModifiedBounds();
}

void PlateCore::TransformPlateOnly(const qk::MatrixTemplate3D<double>& m)
{
    RecordPlateUndo(*this, CreateUndoMoveObject(kLabelTransform));
    ZVPlateBase& plate = Plate();
    for (Point* corner : {&m_tl, &m_tr, &m_br, &m_bl}) {
        *corner = m * *corner;
        plate.Invalidate();
    }
    plate.Invalidate();
    ConstraintMinimumSize();
}

// Adds an item where a lane was clicked. The point is projected onto the lane's centre line, and
// its distance from the base becomes a fraction: 200 along a lane of 800 gives 0.25. A lane with
// items copies its first one, so the new item has the same look. The result is false only for -1,
// meaning no hit.
bool PlateCore::OnMouseClick(int s, const Point& point, bool add)
{
    if (s == -1)
        return false;
    Plate().ClearSelected();
    PlateLaneBase* lane = LaneFromSubIndex(s);
    if (!lane || !add)
        return true;
    const Point base = GetLaneBase(GetLaneNum(lane));
    const Point top = base + (TopMarginLeft() - BottomMarginLeft());
    const Point foot = FootOnLine(point, base, top);
    const double run = PlateCorePlaneDistance(top, base);
    const double f = run > 0 ? PlateCorePlaneDistance(foot, base) / run : 0;
    std::unique_ptr<PlateItem> item = lane->Items().empty() ? CreateItem(lane, -1) : lane->Items().front()->CloneItem();
    // The place is set before the lane takes the item, and sorting follows once it is in.
    item->SetDistance(f);
    lane->AddItem(item.release());
    lane->SortItems();
    Plate().ModifiedBounds();
    return true;
}

// The highest identifier among the plate, its lanes and their items; numbers above it are free
// within this plate.
std::int32_t PlateCore::PlateMaxID() const
{
    std::int32_t highest = Plate().GetID();
    for (const PlateLaneBase* lane : m_lanes) {
        highest = std::max(highest, lane->LaneID());
        for (const PlateItem* item : lane->Items())
            highest = std::max(highest, item->ItemID());
    }
    return highest;
}

PlateItem* PlateCore::ItemForTag(const ZVObjectTag* tag) const
{
    if (!tag)
        return nullptr;
    for (const PlateLaneBase* lane : m_lanes)
        for (PlateItem* item : lane->Items())
            if (item->GetValueLabel() == tag)
                return item;
    return nullptr;
}

// ---- hits ----

int PlateCore::HitTest(const Point& point) const
{
    const ZVPlateBase& plate = Plate();
    if (!Contains(plate.GetBounds(), point))
        return -1;
    const double t = plate.GetInternTolerance();
    const auto near = [&](const Point& c) { return std::fabs(c.x - point.x) <= t && std::fabs(c.y - point.y) <= t; };
    if (near(m_tl))
        return 9;
    if (near(m_tr))
        return 3;
    if (near(m_br))
        return 6;
    if (near(m_bl))
        return 12;
    const double t2 = t * t;
    if (SegmentDistanceSquared(point, m_tr, m_br) <= t2)
        return 2;
    if (SegmentDistanceSquared(point, m_tl, m_bl) <= t2)
        return 8;
    if (SegmentDistanceSquared(point, m_tl, m_tr) <= t2)
        return 1;
    if (SegmentDistanceSquared(point, m_bl, m_br) <= t2)
        return 4;
    if (m_lanes.empty())
        return -1;
    // Items are hit by their display shapes, which are up to date only after validation.
    plate.Validate();
    int laneHit = -1;
    for (int i = 0; i < static_cast<int>(m_lanes.size()); ++i) {
        const CwPoly poly = InflatedBy(GetLanePoly(i), t);
        // The lane is remembered but not returned yet, as an item in this or a later lane takes
        // precedence. The widened lane areas can overlap, and then the first lane wins.
        if (laneHit < 0 && poly.IsInside(point.x, point.y))
            laneHit = i;
        const std::vector<PlateItem*>& items = m_lanes[i]->Items();
        for (int j = 0; j < static_cast<int>(items.size()); ++j) {
            const int code = (i + 1) * 256 + (j + 1);
            const ZVObject* display = GetDisplayObjectFromSubIndex(code);
            if (!display || !display->Near(point))
                continue;
            int side = 0;
            const ToolID tool = GetCurrentTool();
            if (!KB_TestKeyDown(kKeyOption) && KB_TestKeyDown(kKeyShift) &&
                (tool == GetPlateToolID() || tool == kSelectionTool)) {
                const Point base = GetLaneBase(i);
                const Point foot = FootOnLine(point, base, base + (TopMarginLeft() - BottomMarginLeft()));
                const double a = items[j]->GetItemAngle(items[j]->GetItemCenter(), point, foot, base, t);
                const double turned =
                    (a - PlateAngle() + std::numbers::pi / 8 + 2 * std::numbers::pi) * 4 / std::numbers::pi;
                // Splits the angle round the item into eight sectors of 45 degrees, centred on the
                // handles. An angle equal to the plate's gives 8.5, floor 8, remainder 0 and side
                // 1; 45 degrees more gives side 2. The added full turn keeps small negative angles
                // positive, so that the remainder is valid.
                side = static_cast<int>(std::floor(turned)) % 8 + 1;
            }
            // The third item of the second lane is 2 * 256 + 3 = 515, and with side 2 in the upper
            // bits it becomes 131587.
            return (side << 16) + code;
        }
    }
    return laneHit < 0 ? -1 : (laneHit + 1) * 256;
}

// The cheap test against the widened bounds comes first; the polygon decides, because a turned
// plate does not fill its bounds.
bool PlateCore::NearPlate(const Point& point) const
{
    const double t = Plate().GetInternTolerance();
    if (!Contains(GrownPlateBounds(Plate().GetBounds(), t), point))
        return false;
    return InflatedBy(PlatePoly(), t).IsInside(point.x, point.y);
}

bool PlateCore::PlateInPolygon(const CwPoly& polygon) const
{
    for (const Point& corner : {m_tl, m_tr, m_br, m_bl})
        if (!polygon.IsInside(corner.x, corner.y))
            return false;
    return true;
}

bool PlateCore::PlateWillTrack(const Point& point, int clicks) const
{
    const ToolID tool = GetCurrentTool();
    if (tool != kSelectionTool && tool != GetPlateToolID())
        return false;
    const SubIndex& selected = Plate().GetSelectedSet();
    // With the selection tool, a plate that is selected as a whole and has no single parts picked
    // does not track here.
    if (tool == kSelectionTool && selected.IsAll() && !selected.HasNumbers())
        return false;
    if (clicks != 0 || HitTest(point) != -1)
        return true;
    // What is left is a plain move that hits nothing. It tracks inside the outline, and then for
    // the plate's own tool alone.
    const CwPoly outline({m_tl, m_tr, m_br, m_bl});
    return outline.IsInside(point.x, point.y) && tool == GetPlateToolID();
}

void PlateCore::PlateCursor(short& cursor, ToolID tool, const Point& point, bool dragging) const
{
    if (tool != GetPlateToolID())
        return;
    const int s = HitTest(point);
    const double dx = std::fabs(m_tr.x - m_tl.x);
    const double dy = std::fabs(m_tr.y - m_tl.y);
    // When the top edge runs more vertically than horizontally, the two edge cursors 322 and 323
    // trade places, so that they match the direction in which the edge can be dragged.
    const bool turned = dy > dx;
    cursor = 2;
    switch (s) {
    case 3:
    case 6:
    case 9:
    case 12:
        cursor = 136;
        return;
    case 1:
    case 4:
    case kPlateOriginLine:
    case kPlateSolventFront:
        cursor = turned ? 323 : 322;
        return;
    case 2:
    case 8:
        cursor = turned ? 322 : 323;
        return;
    default:
        break;
    }
    if (IsHittingMarker(s)) {
        cursor = dragging ? 128 : 312;
        return;
    }
    if (GetLaneNumFromSubIndex(s) < 0)
        return;
    if (dragging || GetItemNumberFromSubIndex(s) < 0)
        return;
    switch (GetItemSideFromSubIndex(s)) {
    // Even sides are the diagonal handles and share the cursor of the plate's corners. Odd sides
    // follow the plate's direction like its edges do.
    case 2:
    case 4:
    case 6:
    case 8:
        cursor = 136;
        break;
    case 1:
    case 5:
        cursor = turned ? 322 : 323;
        break;
    case 3:
    case 7:
        cursor = turned ? 323 : 322;
        break;
    default:
        cursor = KB_TestKeyDown(kKeyOption) ? 129 : 128;
        break;
    }
}

void PlateCore::HighlightLane(const ObjectHighlighterBase& highlighter, int lane) const
{
    highlighter.Frame(GetLanePoly(lane));
}

// Marks the part under the pointer according to the code from HitTest. Under a tool that does not
// work on parts, the whole outline is framed instead; the delete tool counts as working on parts
// only from code 256 up, that is, for lanes and items.
void PlateCore::PlateHighlight(const ObjectHighlighterBase& highlighter) const
{
    const ZVPlateBase& plate = Plate();
    const int s = plate.GetSubIndexOfHit();
    const ToolID tool = GetCurrentTool();
    if (!(tool == GetPlateToolID() || tool == kSelectionTool || (tool == kDeleteTool && s >= 256))) {
        highlighter.Frame(InflatedBy(PlatePoly(), plate.GetInternTolerance()));
        return;
    }
    switch (s) {
    case 1:
        highlighter.DrawOneHitBox(m_tl, m_tr, 0, false);
        return;
    case 2:
        highlighter.DrawOneHitBox(m_tr, m_br, 0, false);
        return;
    case 4:
        highlighter.DrawOneHitBox(m_bl, m_br, 0, false);
        return;
    case 8:
        highlighter.DrawOneHitBox(m_tl, m_bl, 0, false);
        return;
    case 9:
        highlighter.DrawOneHitBox(m_tl, 0);
        return;
    case 3:
        highlighter.DrawOneHitBox(m_tr, 0);
        return;
    case 6:
        highlighter.DrawOneHitBox(m_br, 0);
        return;
    case 12:
        highlighter.DrawOneHitBox(m_bl, 0);
        return;
    case kPlateOriginLine: {
        const double f = GetBottomMarginFraction();
        highlighter.DrawOneHitBox(m_bl + (m_tl - m_bl) * f, m_br + (m_tl - m_bl) * f, 0, false);
        return;
    }
    case kPlateSolventFront: {
        const double f = GetTopMarginFraction();
        highlighter.DrawOneHitBox(m_tl + (m_bl - m_tl) * f, m_tr + (m_bl - m_tl) * f, 0, false);
        return;
    }
    default:
        break;
    }
    if (s < 256 || !LaneFromSubIndex(s))
        return;
    PlateItem* item = ItemFromSubIndex(s);
    if (!item) {
        // The lane is marked only when the code names no item. A code whose item is gone marks
        // nothing.
        if (GetItemNumberFromSubIndex(s) < 0)
            HighlightLane(highlighter, GetLaneNumFromSubIndex(s));
        return;
    }
    const int side = GetItemSideFromSubIndex(s);
    if (side >= 1 && !IsHittingMarker(s)) {
        double w = item->GetActualWidth();
        double h = item->GetActualHeight();
        // The handles sit on the outer line of the item. Spacing widens it by twice the spacing
        // times the line width, and only without spacing does a bold outline add twice the bold
        // width.
        if (item->GetSpacing() != 0) {
            w += 2 * item->GetSpacing() * plate.GetPropLineWid();
            h += 2 * item->GetSpacing() * plate.GetPropLineWid();
        } else if (item->IsBold()) {
            w += 2 * plate.GetPropBoldWid();
            h += 2 * plate.GetPropBoldWid();
        }
        // Side 1 is at angle 0, and each further side adds 45 degrees. On an upright plate side 1
        // lies to the right and side 3 at the bottom.
        const double a = (side - 1) * std::numbers::pi / 4 + PlateAngle();
        Point handle =
            item->GetActualCenter() + XNormalized() * (w / 2 * std::cos(a)) - YNormalized() * (h / 2 * std::sin(a));
        // The tail lengthens the item at its lower end, so it moves the lower handles and leaves
        // the upper ones where they are.
        if (side <= 4)
            handle -= YNormalized() * (item->GetTail() * std::sin(a));
        highlighter.DrawOneHitBox(handle, 0);
        return;
    }
    if (const ZVObject* display = item->GetDisplay())
        highlighter.Fill(display->GetBoundsWithoutTags());
}

void PlateCore::PlateLassoHighlight(const ObjectHighlighterBase& highlighter) const
{
    const ZVPlateBase& plate = Plate();
    if (!plate.GetSelectedSet().HasNumbers()) {
        plate.ZVObject::DrawLassoHighlight(highlighter);
        return;
    }
    // A code with a display shape fills that shape's bounds; otherwise the lane it names is
    // framed.
    for (int s : plate.GetSelectedSet().Numbers()) {
        if (const ZVObject* display = GetDisplayObjectFromSubIndex(s))
            highlighter.Fill(display->GetBoundsWithoutTags());
        else if (LaneFromSubIndex(s))
            HighlightLane(highlighter, GetLaneNumFromSubIndex(s));
    }
}

// Bounds of the corners, grown by the line width and by whatever the lane mark needs beyond the
// bottom margin. With line width 20 an upright mark is 60 long; a margin of 50 leaves 10 over, so
// the bounds grow by 30.
PlateCore::Rect PlateCore::PlateBoundsWithoutTags() const
{
    Plate().Validate();
    Rect r = Around({m_tl, m_tr, m_br, m_bl});
    double grow = Plate().GetPropLineWid();
    const double laneY = std::fabs(GetLaneVector().y);
    if (GetBottomMarginDistance() < laneY)
        grow += laneY - GetBottomMarginDistance();
    return GrownPlateBounds(r, grow);
}

PlateCore::Rect PlateCore::PlateSubselectionBounds() const
{
    const ZVPlateBase& plate = Plate();
    if (!plate.GetSelectedSet().HasNumbers())
        return plate.GetBounds();
    plate.Validate();
    // Stays empty until the first shape is found, so the result does not start from the origin. A
    // selection without display shapes gives the zero rectangle.
    std::optional<Rect> bounds;
    for (int s : plate.GetSelectedSet().Numbers())
        if (const ZVObject* display = GetDisplayObjectFromSubIndex(s)) {
            const Rect r = display->GetBoundsWithoutTags();
            bounds = bounds ? Union(*bounds, r) : r;
        }
    return bounds.value_or(Rect{0, 0, 0, 0});
}

// ---- moves ----

void PlateCore::PlateSetPos(const Point& position)
{
    const Point now = Plate().GetPos();
    if (position == now)
        return;
    if (!PlateUndoDisabled(*this))
        Plate().UndoByObject(std::make_unique<UndoMoveObject>(&Plate()));
    const Point d = position - now;
    m_tl += d;
    m_tr += d;
    m_br += d;
    m_bl += d;
    Plate().Invalidate();
}

// Mirrors the corners about the centre: type 0 changes x, other types change y. With a centre at x
// 100, a corner at 30 goes to 170. The corners keep their roles, so after a flip m_tl may be on
// the right, and code that needs directions takes them from the corners.
void PlateCore::PlateFlip(FlipType type, const Point& centre)
{
    Plate().Invalidate();
    RecordPlateUndo(*this, CreateUndoMoveObject(kLabelFlip));
    for (Point* corner : {&m_tl, &m_tr, &m_br, &m_bl}) {
        if (static_cast<int>(type) != 0)
            corner->y = 2 * centre.y - corner->y;
        else
            corner->x = 2 * centre.x - corner->x;
    }
    Plate().Invalidate();
}

void PlateCore::PlateTransform(const qk::MatrixTemplate3D<double>& m)
{
    const double w = PlateCorePlaneDistance(m_tr, m_tl);
    const double h = PlateCorePlaneDistance(m_bl, m_tl);
    // The factors are measured on the result and not read from the matrix, because the minimum
    // size may have enlarged the plate. A top edge going from 1,000 to 1,500 gives 1.5, and an
    // item 600 wide becomes 900.
    TransformPlateOnly(m);
    // A plate with a side of length 0 has no usable factor, so its items keep their size.
    if (w == 0 || h == 0)
        return;
    const double sx = PlateCorePlaneDistance(m_tr, m_tl) / w;
    const double sy = PlateCorePlaneDistance(m_bl, m_tl) / h;
    if (sx == 1 && sy == 1)
        return;
    for (PlateLaneBase* lane : m_lanes)
        for (PlateItem* item : lane->Items()) {
            // Sizes are changed item by item, so each item needs its own step before its width,
            // height and tail change.
            RecordPlateUndo(*this, CreateUndoResizeItem(item));
            item->SetWidth(item->GetWidth() * sx);
            item->SetHeight(item->GetHeight() * sy);
            item->SetTail(item->GetTail() * sy);
        }
}

// ---- deletion ----

void PlateCore::PlateDelete()
{
    ZVPlateBase& plate = Plate();
    if (plate.IsDeleted())
        return;
    const bool replaying = plate.IsUndoing();
    if (!replaying) {
        SubIndex& selected = plate.GetSelectedSet();
        if (!selected.HasNumbers() && !selected.IsAll()) {
            const int hit = plate.GetSubIndexOfHit();
            if (PlateLaneBase* lane = LaneFromSubIndex(hit)) {
                plate.ModifiedBounds();
                if (PlateItem* item = ItemFromSubIndex(hit))
                    lane->RemoveItem(item);
                else
                    RemoveLane(lane);
                return;
            }
        } else if (selected.HasNumbers()) {
            plate.ModifiedBounds();
            bool removed = false;
            while (!plate.GetSelectedSet().Numbers().empty()) {
                // Takes the highest code first. Removing 259 before 258 leaves the lower item
                // numbers valid, and a lane's items, such as 513, go before the lane itself, 512.
                const int k = *plate.GetSelectedSet().Numbers().rbegin();
                if (PlateItem* item = ItemFromSubIndex(k)) {
                    item->GetLane()->RemoveItem(item);
                    removed = true;
                } else if (PlateLaneBase* lane = LaneFromSubIndex(k)) {
                    // Noted before the call, since removing the last lane deletes the plate and
                    // its members must not be read afterwards.
                    const bool last = m_lanes.size() == 1;
                    RemoveLane(lane);
                    removed = true;
                    if (last)
                        return;
                }
                plate.SetLassoed(SubIndex(k), false);
                plate.GetSelectedSet().RemoveNumber(k);
            }
            if (removed) {
                plate.SetLassoed(false);
                return;
            }
        }
    }
    if (!replaying)
        plate.ModifiedBounds();
    // Marked first, so that a nested call during the steps below returns at once.
    plate.SetDeleted(true);
    Page* page = plate.GetPage();
    if (page)
        page->InvalWindow(plate.GetBounds());
    plate.Invalidate();
    const bool noUndo = plate.IsUndoDisabled();
    if (!noUndo)
        plate.UndoByObject(CreateUndoDeleteObject());
    if (page)
        page->RemoveObject(&plate);
    // With undo on, the plate has to outlive its place on the page for the recorded step. With
    // undo off nobody needs it, so it deletes itself, and no statement may follow.
    if (noUndo)
        delete &plate;
}

// ---- colour ----

void PlateCore::PlateSetColor(const ZVColor& color)
{
    ZVPlateBase& plate = Plate();
    if (plate.GetSelectedSet().HasNumbers()) {
        for (int s : plate.GetSelectedSet().Numbers()) {
            PlateLaneBase* lane = LaneFromSubIndex(s);
            if (!lane)
                continue;
            if (GetItemNumberFromSubIndex(s) == -1) {
                for (PlateItem* item : lane->Items())
                    item->SetColor(color);
            } else if (PlateItem* item = ItemFromSubIndex(s)) {
                item->SetColor(color);
            }
        }
        plate.ModifiedBounds();
        plate.Invalidate();
        return;
    }
    for (PlateLaneBase* lane : m_lanes)
        for (PlateItem* item : lane->Items())
            item->SetColor(color);
    plate.ZVObject::SetColor(color);
}

std::set<ZVColor> PlateCore::PlateColorSet() const
{
    const ZVPlateBase& plate = Plate();
    std::set<ZVColor> colors;
    if (plate.GetSelectedSet().HasNumbers()) {
        // Lane codes add nothing here, because ItemFromSubIndex finds no item for them.
        for (int s : plate.GetSelectedSet().Numbers())
            if (const PlateItem* item = ItemFromSubIndex(s))
                colors.insert(item->GetColor());
        return colors;
    }
    colors = plate.ZVObject::GetSelectedColorSet();
    for (const PlateLaneBase* lane : m_lanes)
        for (const PlateItem* item : lane->Items())
            colors.insert(item->GetColor());
    return colors;
}

void PlateCore::InvalidateLanes() const
{
    for (const PlateLaneBase* lane : m_lanes)
        lane->Invalidate();
}

void PlateCore::ValidateLanes() const
{
    for (const PlateLaneBase* lane : m_lanes)
        lane->Validate();
    // The scale follows the lanes, and its sizes are worked out again only while it is shown.
    if (m_showScale && m_view)
        m_view->RecalculateSubwindowSizes();
}

// ---- exchange tree ----

std::unique_ptr<ZVXPlateBase> PlateCore::WritePlate(const ZvSelection& selection, std::int32_t& nextID) const
{
    const ZVPlateBase& plate = Plate();
    std::unique_ptr<ZVXPlateBase> node = CreateZVXPlate(plate.GetID());
    // An index below 0 means no place in the stacking order, so none is written.
    if (plate.GetIndex() >= 0)
        node->zOrder.Set(static_cast<std::uint16_t>(plate.GetIndex()));
    node->TopLeft = ToPlateFixed(m_tl);
    node->TopRight = ToPlateFixed(m_tr);
    node->BottomRight = ToPlateFixed(m_br);
    node->BottomLeft = ToPlateFixed(m_bl);
    node->ShowBorders = m_showBorders;
    node->Transparent = m_transparent;
    node->TransparentGiven = m_transparent;
    node->boundingBox.Set(zvxwrite::FixedRect(plate.GetBounds()));
    node->foregroundColor.Set(GetColorIndex(plate.GetColor()));
    WriteZVObjectToZVX(selection, nextID, &plate, node.get());
    return node;
}

void PlateCore::SetPlateItemProperties(ZVXPlateItemBase& node, const PlateItem& item, const ZvSelection& selection,
                                       std::int32_t& nextID) const
{
    node.visible = item.IsVisible();
    node.Value = item.GetDistanceToBase();
    node.Width = static_cast<std::int32_t>(item.GetWidth() * 65536.0 / 20.0);
    node.Height = static_cast<std::int32_t>(item.GetHeight() * 65536.0 / 20.0);
    // Colour is written only when the item has its own and it is an RGB colour; alpha follows only
    // when it is not 0xFFFF, so an absent value stands for opaque.
    if (item.HasOwnColor()) {
        const ZVColor color = item.GetColor();
        if (color.method == kColorMethodRGB) {
            node.foregroundColor.Set(GetColorIndex(color));
            if (color.alpha != 0xFFFF)
                node.foregroundAlpha.Set(static_cast<std::uint16_t>(color.alpha));
        }
    }
    // Packs the outline style into bits that ReadItemProperties takes apart again: a bold, filled
    // item without spacing gives 4 | 0x80 = 0x84.
    std::int16_t type = 0;
    if (item.IsBold())
        type |= 4;
    if (item.IsDashed())
        type |= 2;
    if (item.IsFilled())
        type |= 0x80;
    if (item.GetSpacing() != 0)
        type |= 0x200;
    node.CurveType = type;
    node.ShowValue = item.GetShowValue();
    if (item.GetValueLabel() && item.GetShowValue()) {
        ++nextID;
        node.AddChild(item.GetValueLabel()->WriteZVX(selection, nextID));
    }
    if (const ZVPictDesc* picture = item.GetCustomPict())
        node.AddChild(picture->WriteZVX(selection, nextID));
}

void PlateCore::ReadItemProperties(const ZVXPlateItemBase& node, PlateItem& item) const
{
    UndoDisabler noUndo(const_cast<ZVPlateBase*>(&Plate()));
    item.SetVisible(node.visible);
    // Sizes of 0 or less are ignored and leave the item's defaults. The factor reverses the one
    // used for writing, so 1966080 becomes 600.
    if (node.Width > 0)
        item.SetWidth(node.Width * 20.0 / 65536.0);
    if (node.Height > 0)
        item.SetHeight(node.Height * 20.0 / 65536.0);
    // The outline bits as written: dashed clears filled and the doubling, so it goes first.
    item.SetDashed((node.CurveType & 2) != 0);
    item.SetBold((node.CurveType & 4) != 0);
    item.SetFilled((node.CurveType & 0x80) != 0);
    if ((node.CurveType & 0x200) != 0 && item.GetSpacing() == 0)
        item.SetSpacing(Plate().GetPropLineWid() > 0 ? 1.0 : 1.0);
    else if ((node.CurveType & 0x200) == 0)
        item.SetSpacing(0);
    item.SetShowValue(node.ShowValue);
}

void PlateCore::ReadCommon(const ZVXPlateBase& tree)
{
    UndoDisabler noUndo(&Plate());
    SetShowBorders(tree.ShowBorders);
    // Transparency is applied only when the tree says that it was given; otherwise the plate keeps
    // its own setting.
    if (tree.TransparentGiven)
        SetTransparent(tree.Transparent);
}

// ---- the template's out-of-line members ----

template <class Kind>
bool PlateOf<Kind>::ValidSetting(ZVXDatumID id) const
{
    return id == kZVXProp_BoldWidth || id == kZVXProp_LineWidth || id == kZVXProp_MarginWidth ||
        id == kZVXProp_HashSpacing || id == kZVXProp_LabelStyleFont || id == kZVXProp_LabelStyleSize ||
        id == kZVXProp_LabelStyleFace || id == kZVXProp_ForegroundColor;
}

template <class Kind>
void PlateOf<Kind>::ReadZVX(const ZVXGraphicObject* object, FontConversionTable& fonts)
{
    const auto* tree = dynamic_cast<const ZVXPlateBase*>(object);
    if (!tree)
        return;
    // The common flags and the plate's own tree are read before the base class's part. An object
    // that is no plate tree is ignored entirely.
    ReadCommon(*tree);
    ReadPlateTree(*tree, fonts);
    Kind::ReadZVX(object, fonts);
}

template <class Kind>
bool PlateOf<Kind>::IsHitByTool(ToolID tool, const Point&, bool, bool) const
{
    return tool == kDeleteTool || tool == kSelectionTool || tool == GetPlateToolID();
}

template <class Kind>
void PlateOf<Kind>::SetPaletteTool() const
{
    SetLastTool(GetPlateToolID(), 0);
}

template <class Kind>
typename PlateOf<Kind>::Rect PlateOf<Kind>::GetViewRect() const
{
    return Around({TopMarginLeft(), TopMarginRight(), BottomMarginLeft(), BottomMarginRight()});
}

// The template's bodies are in this source file, so other files can link to them only for the
// kinds instantiated here. A new plate kind needs a line of its own.
template class PlateOf<ZVTLCPlate>;
template class PlateOf<ZVGEPPlate>;

// ---- undo steps of the plate ----

UndoMovePlate::UndoMovePlate(PlateCore& plate, std::int32_t label)
    : UndoCommand(PlateDocument(&plate), label)
    , m_plate(&plate)
    , m_tl(plate.TL())
    , m_tr(plate.TR())
    , m_br(plate.BR())
    , m_bl(plate.BL())
    , m_showBorders(plate.GetShowBorders())
    , m_transparent(plate.GetTransparent())
{
}

void UndoMovePlate::Perform()
{
    // The opposite step comes first and captures the present corners and flags, so that undo and
    // redo can alternate.
    m_plate->Plate().UndoByObject(m_plate->CreateUndoMoveObject(GetLabel()));
    {
        // The flag setters record steps of their own; here the opposite step already holds
        // everything.
        UndoDisabler noUndo(&m_plate->Plate());
        m_plate->SetCorners(m_tl, m_tr, m_br, m_bl);
        m_plate->SetShowBorders(m_showBorders);
        m_plate->SetTransparent(m_transparent);
    }
    m_plate->Plate().Invalidate();
    m_plate->Plate().ModifiedBounds();
}

// Copies the lane list as it is before the change, so the step must be built before the lane goes
// in or out.
UndoAddRemoveLane::UndoAddRemoveLane(PlateCore& plate, PlateLaneBase* lane, bool adding)
    : UndoCommand(PlateDocument(&plate), adding ? kLabelLaneAdded : kLabelLaneRemoved)
    , m_plate(&plate)
    , m_lanes(plate.Lanes())
    , m_lane(lane)
    , m_adding(adding)
{
}

// A removal step owns its lane, which is in no plate while the step exists, so discarding the step
// deletes the lane. An adding step leaves it to the plate.
UndoAddRemoveLane::~UndoAddRemoveLane()
{
    if (!m_adding && m_lane)
        delete m_lane;
}

void UndoAddRemoveLane::Perform()
{
    PlateLaneBase* lane = m_lane;
    // Ownership passes to the opposite step created next. Without clearing the pointer, two steps
    // could delete the same lane.
    m_lane = nullptr;
    m_plate->Plate().UndoByObject(std::make_unique<UndoAddRemoveLane>(*m_plate, lane, !m_adding));
    m_plate->SetLanes(m_lanes);
    m_plate->Plate().ModifiedBounds();
}

UndoMoveLanes::UndoMoveLanes(PlateCore& plate, int from, int to)
    : UndoCommand(PlateDocument(&plate), kLabelMoveLanes)
    , m_plate(&plate)
    , m_from(from)
    , m_to(to)
{
}

void UndoMoveLanes::Perform()
{
    // Swapping the two indexes reverses the move, and MoveLanes records the step for redo.
    m_plate->MoveLanes(m_to, m_from);
    m_plate->Plate().Invalidate();
}

UndoChangeShowScale::UndoChangeShowScale(PlateCore& plate)
    : UndoCommand(PlateDocument(&plate), kLabelShowScale)
    , m_plate(&plate)
    , m_show(plate.GetShowScale())
{
}

// The setter records a new step with the present state, and does nothing if the state already
// matches.
void UndoChangeShowScale::Perform() { m_plate->SetShowScale(m_show); }
