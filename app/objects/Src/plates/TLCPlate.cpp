/*
 * Implements a chromatography plate whose lanes hold spots placed by Rf, a fraction from 0 to 1
 * between the origin line and the solvent front. The plate keeps both lines as fractions of its
 * left edge, and drawing, hit testing and the spots' tail limit work from those. Spots build their
 * display shape lazily: a change invalidates, and Validate rebuilds the shape upright before
 * turning it by the plate angle. Setters that change the plate record an undo step first, so
 * loading and undo itself run them under an UndoDisabler. Writing and reading use the same node
 * types and tail scaling.
 */
#include "PlateKinds.h"

#include "CwPoly.h"
#include "CwPortBase.h"
#include "Document.h"
#include "GraphicShapes.h"
#include "Page.h"
#include "PageDraw.h"
#include "PortGuards.h"
#include "PostScriptSink.h"
#include "SXPlateView.h"
#include "ZVObjectTag.h"
#include "ZVSpline.h"
#include "ZvArrowService.h"
#include "ZvGraphicService.h"
#include "ZvPlatformService.h"
#include "ZvServices.h"

#include "ZVXObjectTag.h"
#include "ZVXTLCPlate.h"

#include "qkStringUtils.h"

#include <algorithm>
#include <cmath>

namespace {

using Point = qk::PointTemplate3D<double>;

// Labels passed to the undo steps created below. Showing or hiding the scale, the origin line and
// the solvent front shares the one flags label.
constexpr std::int32_t kLabelFlags = 211;
constexpr std::int32_t kLabelDuplicateLane = 263;
constexpr std::int32_t kLabelMoveSpot = 257;
constexpr std::int32_t kLabelResizeSpot = 258;

// Ignores z, so the result is the length in the plane of the page.
double TLCPlaneDistance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Turns the shape by the plate's angle about the centre of its bounds.
void TurnByPlate(ZVObject& shape, double theta)
{
    if (theta == 0)
        return;
    const ZVObject::Rect r = shape.GetBoundsWithoutTags();
    const double mx = (r.left + r.right) / 2;
    const double my = (r.top + r.bottom) / 2;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    // The offsets e and f keep the centre fixed. For a quarter turn about (10, 4), c is 0 and s is
    // 1, so e is 14 and f is -6; the centre then maps to (-4 + 14, 10 - 6), which is (10, 4)
    // again.
    qk::MatrixTemplate2D<double> m;
    m.a = c;
    m.b = s;
    m.c = -s;
    m.d = c;
    m.e = mx - c * mx + s * my;
    m.f = my - s * mx - c * my;
    shape.Transform(m);
}

// Port and sink are independent outputs and either may be null, so one call can draw to the
// screen, to PostScript or to both.
void DrawLine(const PlateCore& plate, CwPortBase*& port, PostScriptSink* sink, const Point& from, const Point& to,
              bool dashed)
{
    const ZVPlateBase& object = plate.Plate();
    if (port) {
        if (dashed)
            DrawPolyDash(object.GetScale(), port, from, to, object.GetPropLineWid(), object.GetPropHashSpacing());
        else
            DrawPolyLine(object.GetScale(), port, from, to, object.GetPropLineWid());
    }
    if (sink) {
        sink->MovePenAbs(object.GetScale(), from);
        sink->DrawLineAbs(object.GetScale(), to);
    }
}

}  // namespace

// ---- lanes ----

TLCLane::TLCLane(ZVTLCPlateObject* plate, std::int32_t id)
    : PlateLaneBase(plate, id)
{
}

TLCLane::TLCLane(const TLCLane& other)
    : PlateLane(other)
    , PlateLaneBase(other)
{
    // The items are copied in the body, once both bases are built, because they need a finished
    // lane to belong to.
    CopyItemsFrom(other);
}

// The base point is the middle of the lane line, and the lane vector is half its length, so the
// line runs one vector to either side. A hidden lane returns before the base class call and so
// leaves out its items too.
void TLCLane::DrawGraphics(CwPortBase*& port, PostScriptSink* sink, const Point& base) const
{
    if (!IsVisible())
        return;
    const Point v = GetPlate()->GetLaneVector();
    DrawLine(*GetPlate(), port, sink, base - v, base + v, false);
    PlateLaneBase::DrawGraphics(port, sink, base);
}

// ---- spots ----

TLCSpot::TLCSpot(PlateLaneBase* lane, std::int32_t id)
    : PlateItem(lane, id)
{
}

// The tail is held by this class, so it has to be copied here in addition to what the bases copy.
// CloneItem relies on this.
TLCSpot::TLCSpot(const TLCSpot& other)
    : PlateItemBase(other)
    , PlateItem(other)
    , m_tail(other.GetTail())
{
}

std::unique_ptr<PlateItem> TLCSpot::CloneItem() const { return std::make_unique<TLCSpot>(*this); }

void TLCSpot::SetDistance(double distance)
{
    // Both ends are allowed: 0 is on the origin line and 1 on the solvent front. A value such as
    // 1.2 raises the alert and leaves the old distance in place.
    if (distance < 0 || distance > 1) {
        const std::string texts[4] = {"Invalid Rf value.", "", "", ""};
        ZvServices::Platform()->StringAlert(2, 0, PlateDocument(GetPlate()), texts);
        return;
    }
    PlateItem::SetDistance(distance);
}

ZVObjectTag* TLCSpot::CreateValueTag(Page* page)
{
    PlateCore* plate = GetPlate();
    if (!plate || !page)
        return nullptr;
    std::unique_ptr<ZVObjectTag> tag = ZvServices::Graphics()->MakeObjectTag(page, "rf");
    tag->SetJust(0);
    // The smart pointer lets go before SetTag, so this method no longer frees the tag. The caller
    // receives the same raw pointer that the plate was given.
    ZVObjectTag* made = tag.release();
    plate->Plate().SetTag("rf", made, true);
    Invalidate();
    return made;
}

// Two decimals are shown, so a distance of 0.5 reads "Rf = 0.50".
std::string TLCSpot::GetValueWithUnit() const { return "Rf = " + qk::NumToStr_T(GetDistanceToBase(), "%.2f"); }

// Longest tail that still ends on the plate, measured from the spot's lower edge to the bottom of
// the plate. With a left edge of 100, both margins 0.1, Rf 0.5 and a spot height of 6, it is 10 +
// 80 * 0.5 - 3 = 47. A spot reaching past the bottom gets 0, and so does one that is not on a
// plate of this kind.
double TLCSpot::MaxTail() const
{
    const auto* plate = dynamic_cast<const ZVTLCPlateObject*>(GetPlate());
    if (!plate)
        return 0;
    const double below = plate->GetBottomMarginFraction() * TLCPlaneDistance(plate->TL(), plate->BL());
    const double run = TLCPlaneDistance(plate->TopMarginLeft(), plate->BottomMarginLeft());
    return std::max(0.0, below + run * GetDistanceToBase() - 0.5 * GetHeight());
}

// Rebuilds the display shape if it is stale. The existing shape object is reused unless the spot
// has changed between circle and spline. Const callers such as drawing can reach this, so the work
// must not leave undo steps behind.
void TLCSpot::Validate() const
{
    if (IsItemValid())
        return;
    PlateCore* plate = GetPlate();
    if (!plate) {
        PlateItem::Validate();
        return;
    }
    ZVPlateBase& object = plate->Plate();
    Page* page = object.GetPage();
    UndoDisabler noUndo(&object);
    const double w = GetActualWidth();
    const double h = GetActualHeight();
    // Only the upper end is limited here; negative tails pass through and shorten the spot. The
    // limit goes into the local value, so this method leaves the stored tail alone.
    const double t = std::min(MaxTail(), GetTail());
    const Point c = GetItemCenter(GetLane()->GetBasePoint());
    // A plain circle needs no tail, no spacing between outlines, and a width and height within
    // 0.01 of each other. Anything else takes the spline, whose control points can be moved.
    if (t == 0 && std::fabs(h - w) <= 0.01 && GetSpacing() == 0) {
        if (!dynamic_cast<ZVGraphicEllipse*>(m_display.get()))
            m_display = NewEllipse(page);
        ZVGraphicShape* shape = ShapeOf(m_display.get());
        m_display->SetColor(GetColor());
        shape->SetCenter(c);
        shape->SetMajorAxis({w / 2, 0, 0});
        shape->SetMinorAxis({0, w / 2, 0});
        shape->SetDashed(IsDashed());
        shape->SetBold(IsBold());
        shape->SetFilled(IsFilled());
        // Limits the bold line to a quarter of the diameter so that it does not swamp a small
        // spot: at a width of 4 it may be at most 1.
        if (object.GetPropBoldWid() > w / 4)
            m_display->SetDrawSetting(kZVXProp_BoldWidth, ZVVariant(w / 4));
    } else {
        if (!dynamic_cast<ZVSpline*>(m_display.get()))
            m_display = ZvServices::Arrows()->MakeSpline(page);
        // The check above has just replaced any display that was not a spline, which is what makes
        // the static cast valid.
        auto* spline = static_cast<ZVSpline*>(m_display.get());
        spline->SetColor(GetColor());
        spline->SetClosed(true);
        spline->SetBold(IsBold());
        spline->SetDashed(IsDashed());
        spline->SetFilled(IsFilled());
        spline->SetDoubled(GetSpacing() != 0);
        Point centre = c;
        // Shares a negative tail between both ends. With a tail of -4 the centre moves by +2 and
        // points 3 to 5 then move by -4, so those points end up shifted by -2 and the others by
        // +2.
        if (t < 0)
            centre.y += -0.5 * t;
        // A zero height would divide by zero, so the ratio falls back to 1.
        spline->ComputeOval(centre, centre + Point(0, h / 2, 0), h != 0 ? w / h : 1);
        std::vector<Point> points = spline->GetControlPoints();
        for (std::size_t i = 3; i <= 5 && i < points.size(); ++i)
            points[i].y += t;
        // Once the tail takes away more than half the height, the curve handle is shortened as
        // well. With height 10 and tail -7.5, k is 1 - 2.5 / 5 = 0.5; at a tail of -10 it reaches
        // 0.
        if (t < -h / 2 && h != 0 && points.size() >= 3) {
            const double k = 1 - ((-t) - h / 2) / (h / 2);
            Point u = points[2] - points[1];
            // The length must be taken before Normalize, which reduces u to a bare direction.
            const double length = std::hypot(u.x, u.y);
            u.Normalize();
            points[2] = points[1] + u * (k * length);
            if (points.size() >= 7)
                points[6] = points[7 < points.size() ? 7 : 6] + u * (k * length);
        }
        spline->SetControlPoints(points);
    }
    FrameCustomPict(plate->PlateAngle());
    // The shape was laid out upright, with tail and height along y, so the turn has to come after
    // all the point work.
    TurnByPlate(*m_display, plate->PlateAngle());
    PlateItem::Validate();
}

// ---- the plate ----

ZVTLCPlateObject::ZVTLCPlateObject(Page* page)
    : PlateOf<ZVTLCPlate>(page)
{
}

// Lanes are deleted here, before the base destructors run, while the plate they point back to is
// still whole.
ZVTLCPlateObject::~ZVTLCPlateObject() { DeleteLanes(); }

// The four margin points are found by moving from a corner along the left edge. The right-hand
// points use the left edge too, which keeps the solvent front parallel to the top edge and the
// origin line parallel to the bottom one. With a left edge of 200 and a fraction of 0.1, the
// offset is 20.
ZVTLCPlateObject::Point ZVTLCPlateObject::TopMarginLeft() const { return TL() + (BL() - TL()) * m_solventFraction; }

ZVTLCPlateObject::Point ZVTLCPlateObject::TopMarginRight() const { return TR() + (BL() - TL()) * m_solventFraction; }

ZVTLCPlateObject::Point ZVTLCPlateObject::BottomMarginLeft() const { return BL() + (TL() - BL()) * m_originFraction; }

ZVTLCPlateObject::Point ZVTLCPlateObject::BottomMarginRight() const { return BR() + (TL() - BL()) * m_originFraction; }

double ZVTLCPlateObject::GetBottomMarginDistance() const { return m_originFraction * TLCPlaneDistance(TL(), BL()); }

std::unique_ptr<PlateItem> ZVTLCPlateObject::CreateItem(PlateLaneBase* lane, std::int32_t id)
{
    return std::make_unique<TLCSpot>(lane, id);
}

std::unique_ptr<PlateLaneBase> ZVTLCPlateObject::CreateLane(std::int32_t id)
{
    return std::make_unique<TLCLane>(this, id);
}

// Copies a lane, widens the plate by one lane step on the right and then moves lanes according to
// index and target. A bad index or a zero step returns before anything is recorded, so no empty
// undo step appears.
void ZVTLCPlateObject::DuplicateLane(int index, int target)
{
    if (Lanes().empty() || index < 0 || index >= static_cast<int>(Lanes().size()))
        return;
    // Read before the copy joins the plate, so it is the step between the lanes as they were.
    const Point delta = LaneDelta();
    if (delta.IsNull(0))
        return;
    RecordPlateUndo(*this, CreateUndoMoveObject(kLabelDuplicateLane));
    // The copy files itself after the lane it copies.
    new TLCLane(*static_cast<TLCLane*>(Lanes()[index]));
    SetCorners(TL(), TR() + delta, BR() + delta, BL());
    MoveLanes(index, target);
    ModifiedBounds();
}

// An unchanged value returns early and leaves no undo step. Otherwise the step is created before
// the change, because its constructor reads the current flags and fractions. The two setters that
// follow keep the same order.
void ZVTLCPlateObject::SetShowScale(bool show)
{
    if (show == GetShowScale())
        return;
    RecordPlateUndo(*this, std::make_unique<UndoMoveTLCPlate>(*this, kLabelFlags));
    PlateCore::SetShowScale(show, nullptr, true, 0.25, true, 3, 1, false, true);
}

void ZVTLCPlateObject::SetShowOrigin(bool show)
{
    if (show == m_showOrigin)
        return;
    RecordPlateUndo(*this, std::make_unique<UndoMoveTLCPlate>(*this, kLabelFlags));
    m_showOrigin = show;
}

void ZVTLCPlateObject::SetShowSolventFront(bool show)
{
    if (show == m_showSolventFront)
        return;
    RecordPlateUndo(*this, std::make_unique<UndoMoveTLCPlate>(*this, kLabelFlags));
    m_showSolventFront = show;
}

// Takes both fractions as given and records no undo step. Callers must bring values in the range 0
// to 1, as ReadPlateTree does, and handle undo themselves.
void ZVTLCPlateObject::SetFractions(double origin, double solventFront)
{
    m_originFraction = origin;
    m_solventFraction = solventFront;
    Invalidate();
}

std::unique_ptr<ZVXPlateBase> ZVTLCPlateObject::CreateZVXPlate(std::int32_t id) const
{
    return std::make_unique<ZVXTLCPlate>(id);
}

std::unique_ptr<ZVXPlateItemBase> ZVTLCPlateObject::CreateZVXItem(std::int32_t id) const
{
    return std::make_unique<ZVXTLCSpot>(id);
}

std::unique_ptr<UndoCommand> ZVTLCPlateObject::CreateUndoMoveObject(std::int32_t label)
{
    return std::make_unique<UndoMoveTLCPlate>(*this, label);
}

std::unique_ptr<UndoCommand> ZVTLCPlateObject::CreateUndoDeleteObject()
{
    return std::make_unique<UndoDeleteZVPlate>(this);
}

// Returns null when the item is null or is not a TLCSpot, so callers must allow for having no undo
// step.
std::unique_ptr<UndoCommand> ZVTLCPlateObject::CreateUndoMoveItem(PlateItem* item)
{
    auto* spot = dynamic_cast<TLCSpot*>(item);
    return spot ? std::make_unique<UndoMoveTLCSpot>(*spot, kLabelMoveSpot) : nullptr;
}

std::unique_ptr<UndoCommand> ZVTLCPlateObject::CreateUndoResizeItem(PlateItem* item)
{
    auto* spot = dynamic_cast<TLCSpot*>(item);
    return spot ? std::make_unique<UndoMoveTLCSpot>(*spot, kLabelResizeSpot) : nullptr;
}

// The cast selects the InsertObject overload for this kind of plate.
void ZVTLCPlateObject::AddToPage(Page& page) { page.InsertObject(static_cast<ZVTLCPlate*>(this)); }

// Takes the plate off the page's list without deleting it. The document's hot key object is
// cleared if it is this plate, so that it does not keep pointing at something no longer on the
// page.
void ZVTLCPlateObject::RemoveFromPage()
{
    Page* page = GetPage();
    if (!page)
        return;
    std::vector<ZVTLCPlate*>& plates = page->TLCPlates();
    plates.erase(std::remove(plates.begin(), plates.end(), this), plates.end());
    if (Document* document = page->GetDocument(); document && document->GetHotKeyObject() == this)
        document->SetHotKeyObject(nullptr);
}

bool ZVTLCPlateObject::IsHitByTool(ToolID tool, const Point& point, bool a, bool b) const
{
    return tool == kTLCPlateTool || PlateOf<ZVTLCPlate>::IsHitByTool(tool, point, a, b);
}

// Spots win over the margin lines, and the origin line wins over the solvent front when both are
// within reach. If neither line is close enough, the general hit result stands.
int ZVTLCPlateObject::GetSubObjectHit(const Point& point) const
{
    const DocScale* scale = GetScale();
    const double t = GetInternTolerance() + (scale ? scale->scale : 1.0);
    const int hit = HitTest(point);
    Rect r = GetBounds();
    // The distance test below treats the lines as endless, so this bounds check is what stops a
    // point far to the side of the plate from hitting them.
    if (!(r.left - t <= point.x + 1e-10 && point.x < r.right + t + 1e-10 && r.top - t <= point.y + 1e-10 &&
          point.y < r.bottom + t + 1e-10))
        return hit;
    if (GetItemNumberFromSubIndex(hit) != -1)
        return hit;
    const auto lineDistance = [&](const Point& a, const Point& b) {
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double length = std::hypot(dx, dy);
        if (length == 0)
            return std::hypot(point.x - a.x, point.y - a.y);
        // Distance from the point to the line, by cross product over length. For a line from (0,
        // 0) to (10, 0) and the point (4, 3) it is |4 * 0 - 3 * 10| / 10 = 3. The zero length case
        // above avoids the division.
        return std::fabs((point.x - a.x) * dy - (point.y - a.y) * dx) / length;
    };
    if (lineDistance(BottomMarginLeft(), BottomMarginRight()) <= t)
        return kPlateOriginLine;
    if (lineDistance(TopMarginLeft(), TopMarginRight()) <= t)
        return kPlateSolventFront;
    return hit;
}

void ZVTLCPlateObject::DrawGraphicPS(PostScriptSink* sink) const
{
    // DrawGraphics takes the port by reference, so a null needs a variable of its own.
    CwPortBase* port = nullptr;
    DrawGraphics(port, sink);
}

// Paints from back to front: background and border, margin lines, scale, then lanes with their
// spots. Erase has to come before these or it would wipe them out. With borders hidden, the
// background is not erased either.
void ZVTLCPlateObject::DrawGraphics(CwPortBase*& port, PostScriptSink* sink) const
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
        CwPoly outline = PlatePoly();
        if (port) {
            if (!GetTransparent())
                outline.Erase(port);
            outline.Frame(port);
        }
        // The port has already framed the outline, so the edges go to the sink alone. Each pair of
        // neighbouring points gives one segment: five points make four.
        CwPortBase* noPort = nullptr;
        if (sink)
            for (std::size_t i = 1; i < outline.points.size(); ++i)
                DrawLine(*this, noPort, sink, outline.points[i - 1], outline.points[i], false);
    }
    if (m_showOrigin)
        DrawLine(*this, port, sink, BottomMarginLeft(), BottomMarginRight(), true);
    if (m_showSolventFront)
        DrawLine(*this, port, sink, TopMarginLeft(), TopMarginRight(), true);
    if (GetShowScale() && GetScaleView())
        GetScaleView()->Repaint(port, SubIndex(), sink, 0);
    Point base = GetLaneBase(0);
    for (const PlateLaneBase* lane : Lanes()) {
        lane->DrawGraphics(port, sink, base);
        // The base advances for hidden lanes too, so the visible ones keep their places.
        base += LaneDelta();
    }
}

std::unique_ptr<ZVXObject> ZVTLCPlateObject::WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const
{
    std::unique_ptr<ZVXPlateBase> node = WritePlate(selection, nextID);
    // A typed view of the node, which the smart pointer still owns until it is returned.
    auto* plate = dynamic_cast<ZVXTLCPlate*>(node.get());
    if (!plate)
        return nullptr;
    plate->ShowSideTicks = GetShowScale();
    plate->ShowOrigin = m_showOrigin;
    plate->ShowSolventFront = m_showSolventFront;
    plate->OriginFraction = m_originFraction;
    plate->SolventFrontFraction = m_solventFraction;
    for (const PlateLaneBase* lane : Lanes()) {
        auto laneNode = std::make_unique<ZVXTLCLane>(lane->LaneID());
        laneNode->visible = lane->IsVisible();
        for (const PlateItem* item : lane->Items()) {
            auto spot = std::make_unique<ZVXTLCSpot>(item->ItemID());
            SetPlateItemProperties(*spot, *item, selection, nextID);
            // The cast cuts off the fraction. A tail of 10 is stored as 32768 and reads back
            // exactly, while 1 gives 3276.8, is stored as 3276 and reads back as about 0.9998.
            spot->Tail = static_cast<std::int32_t>(item->GetTail() * 65536.0 / 20.0);
            laneNode->AddChild(std::move(spot));
        }
        plate->AddChild(std::move(laneNode));
    }
    return node;
}

void ZVTLCPlateObject::ReadPlateTree(const ZVXPlateBase& tree, FontConversionTable& fonts)
{
    const auto* plate = dynamic_cast<const ZVXTLCPlate*>(&tree);
    if (!plate)
        return;
    // The three setters below record undo steps of their own, which loading must not produce.
    UndoDisabler noUndo(this);
    SetShowScale(plate->ShowSideTicks);
    SetShowOrigin(plate->ShowOrigin);
    SetShowSolventFront(plate->ShowSolventFront);
    // A fraction outside 0 to 1 is replaced by 0.1, so a stored 1.5 becomes 0.1. The solvent front
    // gets the same treatment.
    const double origin = plate->OriginFraction >= 0 && plate->OriginFraction <= 1 ? plate->OriginFraction : 0.1;
    const double front =
        plate->SolventFrontFraction >= 0 && plate->SolventFrontFraction <= 1 ? plate->SolventFrontFraction : 0.1;
    SetFractions(origin, front);
    for (const auto& [tag, child] : plate->Children()) {
        const auto* laneNode = dynamic_cast<const ZVXTLCLane*>(child);
        if (!laneNode)
            continue;
        auto* lane = new TLCLane(this, laneNode->GetID());
        // Appending keeps the lanes in the order of the tree. The lane joins the plate before its
        // spots are built.
        InsertLane(lane, static_cast<int>(Lanes().size()));
        lane->SetVisible(laneNode->visible);
        for (const auto& [itemTag, itemChild] : laneNode->Children()) {
            const auto* spotNode = dynamic_cast<const ZVXTLCSpot*>(itemChild);
            if (!spotNode)
                continue;
            auto spot = std::make_unique<TLCSpot>(lane, spotNode->GetID());
            for (const auto& [labelTag, labelChild] : spotNode->Children())
                if (const auto* labelNode = dynamic_cast<const ZVXObjectTag*>(labelChild);
                    labelNode && !spot->GetValueLabel()) {
                    std::unique_ptr<ZVObjectTag> label = ZvServices::Graphics()->MakeObjectTag(GetPage(), "rf");
                    label->ReadZVX(labelNode, fonts);
                    ZVObjectTag* made = label.release();
                    SetTag("rf", made, true);
                    spot->SetValueLabel(made);
                }
            ReadItemProperties(*spotNode, *spot);
            // Checked first, so a value that IsValueValid refuses leaves the distance as it was
            // and does not go on to SetDistance.
            if (spot->IsValueValid(spotNode->Value))
                spot->SetDistance(spotNode->Value);
            spot->SetTail(spotNode->Tail * 20.0 / 65536.0);
            // Ownership passes to the lane only now, with the spot fully set up.
            lane->AddItem(spot.release());
        }
    }
    Invalidate();
}

// ---- undo ----

UndoMoveTLCPlate::UndoMoveTLCPlate(ZVTLCPlateObject& plate, std::int32_t label)
    : UndoMovePlate(plate, label)
    , m_showScale(plate.GetShowScale())
    , m_showOrigin(plate.GetShowOrigin())
    , m_showSolventFront(plate.GetShowSolventFront())
    , m_origin(plate.GetBottomMarginFraction())
    , m_solventFront(plate.GetTopMarginFraction())
{
}

// The base step must come first: if the setters ran before it, the redo would capture the restored
// values instead of those being undone.
void UndoMoveTLCPlate::Perform()
{
    // The plate's own step records the redo, flags and fractions included.
    UndoMovePlate::Perform();
    if (auto* plate = dynamic_cast<ZVTLCPlateObject*>(&Plate())) {
        // Without this guard, each setter that finds a difference would add a new undo step in the
        // middle of the undo.
        UndoDisabler noUndo(plate);
        plate->SetShowScale(m_showScale);
        plate->SetShowOrigin(m_showOrigin);
        plate->SetShowSolventFront(m_showSolventFront);
        plate->SetFractions(m_origin, m_solventFront);
    }
}

UndoMoveTLCSpot::UndoMoveTLCSpot(TLCSpot& spot, std::int32_t label)
    : UndoMovePlateItem(spot, label)
    , m_tail(spot.GetTail())
{
}

// The tail is put back after the base step, and the spot is then invalidated so that its shape is
// rebuilt with it.
void UndoMoveTLCSpot::Perform()
{
    UndoMovePlateItem::Perform();
    Item().SetTail(m_tail);
    Item().Invalidate();
}

UndoDeleteZVPlate::UndoDeleteZVPlate(ZVPlateBase* plate)
    : UndoDeleteWholeObject(plate, kUndoLabelDelete)
{
}

// Serves both plate kinds: the cast that succeeds selects the matching InsertObject overload, and
// an object of neither kind is not inserted.
void UndoDeleteZVPlate::PutOnPage(Page& page, ZVObject* object) const
{
    if (auto* tlc = dynamic_cast<ZVTLCPlate*>(object))
        page.InsertObject(tlc);
    else if (auto* gel = dynamic_cast<ZVGEPPlate*>(object))
        page.InsertObject(gel);
}

// Lets callers create a plate through the ZVTLCPlate interface without needing the implementing
// class.
std::unique_ptr<ZVTLCPlate> NewTLCPlate(Page* page) { return std::make_unique<ZVTLCPlateObject>(page); }
