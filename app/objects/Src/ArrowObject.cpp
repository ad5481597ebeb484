// The arrow's data: its settings with their interlocks and undo, validation of the cached
// heads, curves and bounds, deletion and the head outlines.

#include "ArrowObject.h"

#include "ArrowGeometry.h"

#include "DocScale.h"
#include "Document.h"
#include "Page.h"
#include "PortGuards.h"
#include "ZVAtomUndo.h"
#include "ZVObjectUndo.h"
#include "ZVSpline.h"
#include "ZvArrowService.h"
#include "ZvServices.h"
#include "ZvToolService.h"
#include "qkGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

using arrowgeom::BoundsCentre;
using arrowgeom::IsHalf;
using arrowgeom::IsHead;
using arrowgeom::Norm180;
using arrowgeom::Rescaled;

using Point = ZVObject::Point;
using Rect = ZVObject::Rect;

constexpr ToolID kToolArrow = ToolID(1);
constexpr ToolID kToolPushElectrons = ToolID(40);

void Include(Rect& r, const Point& p)
{
    r.top = std::min(r.top, p.y);
    r.bottom = std::max(r.bottom, p.y);
    r.left = std::min(r.left, p.x);
    r.right = std::max(r.right, p.x);
}

void Include(Rect& r, const Rect& other)
{
    Include(r, Point(other.left, other.top, 0));
    Include(r, Point(other.right, other.bottom, 0));
}

// Raises the process-wide re-aiming guard for its lifetime.
bool sRecursionGuard = false;

}  // namespace

// The spline comes from the installed arrow service, so that service has to be in place before an
// arrow builds a head or an arc.
std::unique_ptr<ZVSpline> NewArrowCurve(Page* page) { return ZvServices::Arrows()->MakeSpline(page); }

// ---- head ----

ZVArrowHead::ZVArrowHead(const ZVArrowObject* arrow)
    : m_outline(NewArrowCurve(arrow->GetPage()))
{
    m_outline->SetDrawSettings(arrow->GetOwnDrawSettings());
}

ZVArrowHead::~ZVArrowHead() = default;

// Adds one curved corner to both shapes the head keeps: the polygon that Near and GetBounds read,
// and the outline that Draw paints. u and v are offsets from p and give the handles before and
// after it.
void ZVArrowHead::AddToPolyAndSpline(const Point& p, const Point& u, const Point& v)
{
    m_poly.push_back(p);
    std::vector<Point> points = m_outline->GetControlPoints();
    points.push_back(p + u);
    points.push_back(p);
    points.push_back(p + v);
    m_outline->SetControlPoints(std::move(points));
}

void ZVArrowHead::AddCorner(const Point& p)
{
    m_poly.push_back(p);
    m_outline->AppendCorner(p);
}

// Three or more corners also count as hit anywhere inside. Then each edge is measured, with the
// modulo supplying the closing edge from the last corner to the first; a single corner wraps to
// itself and is measured as a point.
bool ZVArrowHead::Near(const Point& p, double tolerance) const
{
    if (m_poly.empty())
        return false;
    if (m_poly.size() > 2 && CwPoly(m_poly).IsInside(p.x, p.y))
        return true;
    for (std::size_t i = 0; i < m_poly.size(); ++i)
        if (qk::DistToLineSegment2D(p, m_poly[i], m_poly[(i + 1) % m_poly.size()]) <= tolerance)
            return true;
    return false;
}

void ZVArrowHead::Draw(CwPortBase*& port, PostScriptSink* sink, const ZVArrowObject* arrow, double width) const
{
    if (arrow->GetArrowHeadType() == kZVXArrowHeadType_Solid) {
        m_outline->SetClosed(true);
        m_outline->SetFilled(true);
    } else {
        if (port)
            MyPenSize(port, width, 0, 1);
        m_outline->SetBold(arrow->IsBold());
        m_outline->SetFilled(false);
    }
    m_outline->Draw(port, sink);
}

void ZVArrowHead::Offset(const Point& v)
{
    for (Point& p : m_poly) {
        p.x += v.x;
        p.y += v.y;
    }
    qk::MatrixTemplate2D<double> move;
    move.e = v.x;
    move.f = v.y;
    m_outline->Transform(move);
    base = base + v;
}

Rect ZVArrowHead::GetBounds(const ZVArrowObject* arrow) const
{
    if (m_poly.empty())
        return Rect(base.y, base.x, base.y, base.x);
    Rect r(m_poly[0].y, m_poly[0].x, m_poly[0].y, m_poly[0].x);
    for (const Point& p : m_poly)
        Include(r, p);
    // An unfilled head is stroked, so its line spills over the corners and the bounds grow by one
    // line width on each side. With a width of 1, a head spanning x 10 to 20 reports 9 to 21.
    if (arrow->GetArrowHeadType() != kZVXArrowHeadType_Solid) {
        const double w = arrow->GetPropLineWid();
        r = Rect(r.top - w, r.left - w, r.bottom + w, r.right + w);
    }
    return r;
}

// ---- undo records ----

UndoChangeArrowType::UndoChangeArrowType(ZVArrowObject* arrow)
    : UndoCommand(DocumentOf(arrow), kUndoLabelArrowSettings)
    , m_arrow(arrow)
    , m_saved(arrow->Settings())
{
}

void UndoChangeArrowType::Perform()
{
    // Later setters overwrite what the interlocks of earlier ones changed, so the arrow ends
    // with exactly the saved settings; each setter records the redo step itself.
    ZVArrowObject& a = *m_arrow;
    const ArrowSettings& s = m_saved;
    a.ModifiedBounds();
    // Passing false keeps SetBold from doubling or halving the sizes, which are set from the
    // record further down.
    a.SetBold(s.bold, false);
    a.SetDashed(s.dashed);
    a.SetShadowed(s.shadowed);
    a.SetFilled(s.filled);
    a.SetShaded(s.shaded);
    a.SetFadePercent(s.fadePercent);
    a.SetWavy(s.wavy);
    a.SetNoGo(s.noGo);
    a.SetDipole(s.dipole);
    a.SetArcAngle(s.arcAngle);
    a.SetHeadPositionStart(s.headPosition);
    a.SetHeadPositionTail(s.tailPosition);
    a.SetArrowHeadType(s.headType);
    // The sizes come after the head positions, the mark and the dipole, because those setters fill
    // in default sizes when the head size is 0 and would otherwise replace the saved ones.
    a.SetHeadSize(s.headSize);
    a.SetHeadCenterSize(s.headCenterSize);
    a.SetHeadWidth(s.headWidth);
    a.SetShaftSpacing(s.shaftSpacing);
    a.SetEquilibriumRatio(s.equilibriumRatio);
}

UndoDeleteArrow::UndoDeleteArrow(ZVArrowObject* arrow)
    : UndoCommand(DocumentOf(arrow), kUndoLabelDeleteArrow)
    , m_arrow(arrow)
{
}

// The record owns the arrow while it is off the page, so dropping the record unperformed frees the
// arrow. Perform hands the arrow back and clears the pointer, and the delete then does nothing.
UndoDeleteArrow::~UndoDeleteArrow() { delete m_arrow; }

void UndoDeleteArrow::Perform()
{
    ZVArrowObject* arrow = m_arrow;
    if (!arrow)
        return;
    arrow->SetDeleted(false);
    arrow->UndoByObject(std::make_unique<UndoCreateObject>(arrow));
    if (Page* page = arrow->GetPage()) {
        page->InsertObject(static_cast<ZVArrow*>(arrow));
        arrow->SetLassoed(ZvServices::Tools()->GetCurrentTool() == 6);
        if (Document* document = page->GetDocument())
            document->AddNewObject(arrow);
    }
    arrow->ChemistryChanged();
    m_arrow = nullptr;
}

// ---- construction and small answers ----

ZVArrowObject::ZVArrowObject(Page* page)
    : ZVArrow(page)
{
}

// The caches go with their owners; an arrow that goes has nothing to redraw.
ZVArrowObject::~ZVArrowObject() = default;

bool ZVArrowObject::HasHeads() const
{
    return m_settings.headSize != 0 &&
        !(m_settings.headPosition == kZVXArrowHeadPosition_None &&
          m_settings.tailPosition == kZVXArrowHeadPosition_None);
}

bool ZVArrowObject::HasHeadAtStart() const { return m_settings.headSize != 0 && IsHead(m_settings.headPosition); }

bool ZVArrowObject::HasHeadAtTail() const { return HasHeads() && IsHead(m_settings.tailPosition); }

bool ZVArrowObject::IsEquilibriumForm() const
{
    return m_settings.shaftSpacing != 0 && m_settings.headSize != 0 && IsHalf(m_settings.headPosition) &&
        IsHalf(m_settings.tailPosition) && m_settings.equilibriumRatio != 0;
}

bool ZVArrowObject::ValidSetting(ZVXDatumID id) const
{
    return id == kZVXProp_BoldWidth || id == kZVXProp_LineWidth || id == kZVXProp_HashSpacing ||
        id == kZVXProp_ForegroundColor;
}

double ZVArrowObject::PixelSize() const
{
    const DocScale* scale = GetScale();
    return scale ? scale->scale : kScreenScale;
}

void ZVArrowObject::SetPaletteTool() const
{
    ZvServices::Tools()->SetLastTool(IsAttached() ? kToolPushElectrons : kToolArrow,
                                     static_cast<std::int16_t>(GetSubtype()));
}

void ZVArrowObject::AddToPage(Page& page) { page.InsertObject(static_cast<ZVArrow*>(this)); }

// The head is a cache that Invalidate drops, so without validating first this would answer false
// after a changed setting.
bool ZVArrowObject::HasHead() const
{
    Validate();
    return m_headEnd != nullptr;
}

std::vector<Point> ZVArrowObject::GetHeadOutline() const
{
    Validate();
    return m_headEnd ? m_headEnd->Corners() : std::vector<Point>{};
}

// ---- settings ----

void ZVArrowObject::RecordSettings() { UndoByObject(std::make_unique<UndoChangeArrowType>(this)); }

void ZVArrowObject::SetHeadPositionStart(ZVXArrowHeadPosition p)
{
    if (p == m_settings.headPosition)
        return;
    // The record takes the settings as they are now, so it has to be made before the field is
    // written. The other setters keep the same order.
    RecordSettings();
    Invalidate();
    m_settings.headPosition = p;
    if (p == kZVXArrowHeadPosition_None) {
        // When the last head goes, the dipole and the no-go mark go too. A head that arrives on an
        // arrow of size 0 gets default sizes, since HasHeads would otherwise stay false.
        if (m_settings.tailPosition == kZVXArrowHeadPosition_None) {
            SetDipole(false);
            SetNoGo(kZVXNoGoType_None);
        }
    } else if (m_settings.headSize == 0) {
        SetDefaultHeadSize();
    }
}

void ZVArrowObject::SetHeadPositionTail(ZVXArrowHeadPosition p)
{
    if (p == m_settings.tailPosition)
        return;
    RecordSettings();
    Invalidate();
    m_settings.tailPosition = p;
    if (p == kZVXArrowHeadPosition_None) {
        if (m_settings.headPosition == kZVXArrowHeadPosition_None) {
            SetDipole(false);
            SetNoGo(kZVXNoGoType_None);
        }
    } else {
        if (m_settings.headSize == 0)
            SetDefaultHeadSize();
        // A tail head ends the dipole. SetDipole(false) calls no other setter, so the interlock
        // stops there.
        SetDipole(false);
    }
}

// The setters without interlocks share one pattern.
#define ARROW_PLAIN_SETTER(Name, Type, field)                                                                          \
    void ZVArrowObject::Name(Type value)                                                                               \
    {                                                                                                                  \
        if (value == m_settings.field)                                                                                 \
            return;                                                                                                    \
        RecordSettings();                                                                                              \
        Invalidate();                                                                                                  \
        m_settings.field = value;                                                                                      \
    }

ARROW_PLAIN_SETTER(SetArrowHeadType, ZVXArrowHeadType, headType)
ARROW_PLAIN_SETTER(SetArcAngle, double, arcAngle)
ARROW_PLAIN_SETTER(SetHeadSize, double, headSize)
ARROW_PLAIN_SETTER(SetHeadCenterSize, double, headCenterSize)
ARROW_PLAIN_SETTER(SetHeadWidth, double, headWidth)
ARROW_PLAIN_SETTER(SetEquilibriumRatio, double, equilibriumRatio)
ARROW_PLAIN_SETTER(SetShadowed, bool, shadowed)
#undef ARROW_PLAIN_SETTER

void ZVArrowObject::SetShaftSpacing(double s)
{
    if (s == m_settings.shaftSpacing)
        return;
    RecordSettings();
    Invalidate();
    m_settings.shaftSpacing = s;
    if (s != 0)
        SetDipole(false);
}

void ZVArrowObject::SetFadePercent(double p)
{
    // 100 stands for no fading. A value outside 0 to 100 is ignored, not clamped: 120 leaves the
    // old percentage in place.
    if (p == m_settings.fadePercent || p < 0 || p > 100)
        return;
    RecordSettings();
    Invalidate();
    m_settings.fadePercent = p;
}

void ZVArrowObject::SetFilled(bool f)
{
    if (f == m_settings.filled)
        return;
    RecordSettings();
    Invalidate();
    m_settings.filled = f;
    // Filling clears shading and fading. Switching filling off touches nothing else, which keeps
    // the calls between SetFilled and SetShaded from going round in circles.
    if (f) {
        SetShaded(false);
        if (m_settings.fadePercent != 100)
            SetFadePercent(100);
    }
}

void ZVArrowObject::SetShaded(bool s)
{
    if (s == m_settings.shaded)
        return;
    RecordSettings();
    Invalidate();
    m_settings.shaded = s;
    if (s) {
        SetFilled(false);
        if (m_settings.fadePercent != 100)
            SetFadePercent(100);
    }
}

void ZVArrowObject::SetFaded(bool f)
{
    // Compares on and off only, so an arrow already faded to 60 percent keeps that value when
    // fading is asked for again.
    if (f == (m_settings.fadePercent != 100))
        return;
    if (f) {
        SetFadePercent(30);
        SetFilled(false);
        SetShaded(false);
    } else {
        SetFadePercent(100);
    }
}

void ZVArrowObject::SetFillType(const ZVXFillType& t)
{
    if (t == kZVXFillType_Shaded) {
        SetShaded(true);
    } else if (t == kZVXFillType_Solid) {
        SetFilled(true);
    } else {
        SetFilled(false);
        if (m_settings.fadePercent != 100)
            SetFadePercent(100);
        SetShaded(false);
    }
    m_fillType = t;
}

void ZVArrowObject::SetBold(bool bold, bool rescale)
{
    if (bold == m_settings.bold)
        return;
    if (!IsUndoDisabled())
        RecordSettings();
    Invalidate();
    m_settings.bold = bold;
    if (bold)
        SetWavy(false);
    if (rescale) {
        // The factors are inverse, so going bold and back restores the sizes: a head size of 10
        // becomes 20, then 10 again. A spacing of 0 stays 0 and its setter returns at once.
        const double k = bold ? 2.0 : 0.5;
        SetHeadCenterSize(m_settings.headCenterSize * k);
        SetHeadWidth(m_settings.headWidth * k);
        SetHeadSize(m_settings.headSize * k);
        SetShaftSpacing(m_settings.shaftSpacing * k);
    }
}

void ZVArrowObject::SetDashed(bool d)
{
    if (d == m_settings.dashed)
        return;
    RecordSettings();
    Invalidate();
    m_settings.dashed = d;
    if (d)
        SetWavy(false);
}

void ZVArrowObject::SetWavy(bool w)
{
    if (w == m_settings.wavy)
        return;
    RecordSettings();
    Invalidate();
    m_settings.wavy = w;
    if (w) {
        SetBold(false, false);
        SetDashed(false);
    }
}

void ZVArrowObject::SetNoGo(ZVXNoGoType n)
{
    if (n == m_settings.noGo)
        return;
    RecordSettings();
    Invalidate();
    m_settings.noGo = n;
    // Validate sizes the mark from the head's barbs, so it needs a head size even on an arrow that
    // shows no head.
    if (n != kZVXNoGoType_None && m_settings.headSize == 0)
        SetDefaultHeadSize();
}

void ZVArrowObject::SetDipole(bool d)
{
    if (d == m_settings.dipole)
        return;
    RecordSettings();
    Invalidate();
    m_settings.dipole = d;
    if (d) {
        if (m_settings.headSize == 0)
            SetDefaultHeadSize();
        SetHeadPositionTail(kZVXArrowHeadPosition_None);
        SetShaftSpacing(0);
    }
}

// Writes the fields directly, without undo or invalidation; the callers have done both before they
// get here. A straight plain arrow gets size 10, centre 8.75 and width 2.5, a curved one 8, 7 and
// 2, and bold doubles each.
void ZVArrowObject::SetDefaultHeadSize()
{
    double size = m_settings.arcAngle == 0 ? 10 : 8;
    if (m_settings.bold)
        size *= 2;
    m_settings.headSize = size;
    m_settings.headCenterSize = std::fabs(size) * 7 / 8;
    m_settings.headWidth = std::fabs(size) / 4;
}

// ---- position, validity ----

void ZVArrowObject::SetPos(const Point& position)
{
    SetCenter(position);
    RecordUndo<UndoMoveObject>(*this, this);
    // The position is that of the end point; the head moves by the same difference, so length and
    // direction stay. Moving the end from x 10 to 15 takes a head at 40 to 45.
    const Point delta = position - m_end;
    m_head = m_head + delta;
    m_end = position;
    Invalidate();
    if (Page* page = GetPage())
        page->ResetChargedObjects();
}

// Can be called on a const arrow because it touches only cached state. An arrow that is already
// invalid skips the base call but still loses its heads, arc and block, so the next Validate
// builds them from the current points.
void ZVArrowObject::Invalidate() const
{
    if (IsValid()) {
        MarkFrameStale();
        ZVArrow::Invalidate();
        m_bounds.left = m_bounds.right = 0;
    }
    MarkFrameStale();
    m_headEnd.reset();
    m_tailEnd.reset();
    m_arc.reset();
    m_block.reset();
}

ZVObject::Rect ZVArrowObject::GetBoundsWithoutTags() const
{
    Validate();
    return m_bounds;
}

// Builds the drawn arc in the arrow's own plane: m_end is the centre, m_head lies on the circle,
// and the result is turned back to the page at the end. It needs m_bounds already set up, as it
// adds the arc's extent to them.
void ZVArrowObject::BuildArcCurve() const
{
    CalculateMatrixes();
    const Point c = PageToPlane() * m_end;
    const Point h = PageToPlane() * m_head;
    const double r = std::hypot(h.x - c.x, h.y - c.y);
    const auto angle = [&](const Point& p) {
        const Point q = PageToPlane() * p;
        return std::atan2(q.y - c.y, q.x - c.x) * 57.29577951308232;
    };
    double start = std::atan2(h.y - c.y, h.x - c.x) * 57.29577951308232;
    double sweep = m_settings.arcAngle;
    // The arc stops at the bases of the heads so that it does not run through them. Angle heads
    // and the equilibrium form keep the full sweep.
    if (m_settings.headType != kZVXArrowHeadType_Angle && m_settings.headSize != 0 && !IsEquilibriumForm()) {
        if (HasHeads() && IsHead(m_settings.tailPosition))
            sweep -= Norm180(angle(GetTailPoint()) - angle(GetTailBase()));
        if (IsHead(m_settings.headPosition)) {
            const double a = angle(GetHeadBase());
            // Moving the start to the head base must shorten the sweep by the same angle, or the
            // far end would move. For a head at 0 degrees, its base at 10 and an arc of 90, the
            // curve starts at 10 and sweeps 80, still ending at 90.
            sweep -= Norm180(a - start);
            start = a;
        }
    }
    // Filling a cache is no change to the document, so the work on the spline must not leave undo
    // records.
    const UndoDisabler quiet(DocumentOf(this));
    if (!m_arc)
        m_arc = NewArrowCurve(GetPage());
    m_arc->SetControlPoints({});
    m_arc->SetDrawSettings(GetOwnDrawSettings());
    m_arc->SetDashed(m_settings.dashed);
    m_arc->SetBold(m_settings.bold);
    m_arc->SetClosed(false);
    m_arc->ComputeArc(c, Point(c.x + r, c.y, 0), start + 90, sweep);
    m_arc->Transform(PlaneToPage());
    Include(m_bounds, m_arc->GetBounds());
}

void ZVArrowObject::Validate() const
{
    if (IsValid())
        return;
    // The caches read the arrow's own points while they are built; the base validates the tags
    // and reports the new bounds for redrawing once they are known.
    SetValidFlag(true);
    // Heads come first: trimming the arc and adding the head bounds below both rely on them.
    ComputeHeadPoly();
    const Point tail = GetTailPoint();
    m_bounds = Rect(std::min(m_head.y, tail.y), std::min(m_head.x, tail.x), std::max(m_head.y, tail.y),
                    std::max(m_head.x, tail.x));
    const ArrowSettings& s = m_settings;
    const bool equilibrium = IsEquilibriumForm();
    if (s.arcAngle != 0) {
        BuildArcCurve();
    } else {
        // The first style that applies sets the width: with a spacing of 3 and a line width of 1
        // it is 3, even if the arrow is also bold.
        const double w = s.shaftSpacing > 0 ? s.shaftSpacing * GetPropLineWid()
            : s.wavy                        ? GetPropBoldWid() + GetPropLineWid()
            : s.bold                        ? GetPropBoldWid()
                                            : GetPropLineWid();
        Point d;
        LineDelta(m_head.x, m_head.y, m_end.x, m_end.y, w, &d);
        for (const Point& p : {m_head + d, m_head - d, m_end + d, m_end - d})
            Include(m_bounds, p);
        if (s.shaftSpacing > 0 && !equilibrium && s.headSize != 0) {
            // A half head has a barb on one side only, so just that side widens the bounds; a full
            // head adds both.
            if (s.headPosition == kZVXArrowHeadPosition_Full || s.headPosition == kZVXArrowHeadPosition_HalfLeft)
                Include(m_bounds, GetHeadBarb(true));
            if (s.headPosition == kZVXArrowHeadPosition_Full || s.headPosition == kZVXArrowHeadPosition_HalfRight)
                Include(m_bounds, GetHeadBarb(false));
            if (HasHeads() &&
                (s.tailPosition == kZVXArrowHeadPosition_Full || s.tailPosition == kZVXArrowHeadPosition_HalfLeft))
                Include(m_bounds, GetTailBarb(true));
            if (HasHeads() &&
                (s.tailPosition == kZVXArrowHeadPosition_Full || s.tailPosition == kZVXArrowHeadPosition_HalfRight))
                Include(m_bounds, GetTailBarb(false));
        }
    }
    const bool marked = s.noGo == kZVXNoGoType_Cross || s.noGo == kZVXNoGoType_Hash;
    if (s.dipole || marked) {
        // The distance of a head barb from the shaft line, that is half the width of the head. It
        // sizes both the dipole's crossbar and the no-go mark.
        const double hw = std::sqrt(qk::DistSquaredToLine2D(GetHeadBarb(true), m_head, GetHeadBase()));
        if (s.dipole) {
            const Point b = GetTailBase();
            // v runs along the shaft, and its two perpendiculars give the ends of the crossbar: v
            // (4, 0) adds the points (0, 4) and (0, -4) away from the tail base.
            const Point v = Rescaled(b - GetTailPoint(), hw);
            Include(m_bounds, b + Point(-v.y, v.x, 0));
            Include(m_bounds, b + Point(v.y, -v.x, 0));
        }
        if (marked) {
            // The mark fits a square around the midpoint, turned with the shaft and reaching twice
            // the head's half width each way. With hw 3 on a horizontal shaft, the corners lie 6
            // across and 6 up or down from the middle.
            const Point v = Rescaled(m_head - GetTailPoint(), 2 * hw);
            const Point m = GetMidPoint();
            const Point n(-v.y, v.x, 0);
            for (const Point& p : {m + v + n, m + v - n, m - v + n, m - v - n})
                Include(m_bounds, p);
        }
    }
    if ((s.shaftSpacing > 0 && !equilibrium) || s.headType == kZVXArrowHeadType_Hollow ||
        s.headType == kZVXArrowHeadType_Angle || marked) {
        const double half = PenWidth() * 0.5;
        m_bounds = Rect(m_bounds.top - half, m_bounds.left - half, m_bounds.bottom + half, m_bounds.right + half);
    }
    if (m_headEnd)
        Include(m_bounds, m_headEnd->GetBounds(this));
    if (m_tailEnd)
        Include(m_bounds, m_tailEnd->GetBounds(this));
    if (s.shaftSpacing != 0 && !equilibrium && s.headType != kZVXArrowHeadType_Angle &&
        std::hypot(tail.x - m_head.x, tail.y - m_head.y) > 1.0) {
        CalcBlockArrowSplines();
        if (m_block)
            Include(m_bounds, m_block->GetBounds());
    }
    // The flag was up only while the caches were being built; it comes down so that the base call
    // works on an arrow still marked invalid.
    SetValidFlag(false);
    ZVArrow::Validate();
    if (IsAttached() && !sRecursionGuard) {
        if (Page* page = GetPage()) {
            // Re-aiming asks for bounds and so can come back into Validate; the guard stops it
            // from starting over. It is shared between arrows, so another attached arrow validated
            // meanwhile is not re-aimed by that call.
            sRecursionGuard = true;
            const ZVObject* source = page->GetObjectByID(m_source);
            const ZVObject* target = page->GetObjectByID(m_target);
            if (source && target) {
                // An exception that left the guard up would stop attached arrows from re-aiming
                // from then on.
                try {
                    const_cast<ZVArrowObject*>(this)->AlignWithTarget(BoundsCentre(source->GetBounds()),
                                                                      BoundsCentre(target->GetBounds()));
                } catch (...) {
                    sRecursionGuard = false;
                    throw;
                }
            }
            sRecursionGuard = false;
        }
    }
}

// ---- removal ----

void ZVArrowObject::Delete()
{
    if (IsDeleted())
        return;
    // With undo on, the record takes ownership and the object lives on off the page. With undo off
    // nothing else holds it and it deletes itself at the end, so callers must not touch the arrow
    // afterwards.
    const bool keep = !IsUndoDisabled();
    if (keep)
        UndoByObject(std::make_unique<UndoDeleteArrow>(this));
    ModifiedBounds();
    SetDeleted(true);
    if (Page* page = GetPage()) {
        // The old area is marked for redrawing before the caches are dropped and while the arrow
        // is still on its page.
        page->InvalWindow(GetBounds());
        Invalidate();
        page->RemoveObject(this);
    }
    if (!keep)
        delete this;
}

// Only takes the arrow out of the page's list and the document's hot key; it frees nothing, as
// ownership is settled in Delete.
void ZVArrowObject::RemoveFromPage()
{
    Page* page = GetPage();
    if (!page)
        return;
    std::vector<ZVArrow*>& arrows = page->Arrows();
    if (const auto it = std::find(arrows.begin(), arrows.end(), static_cast<ZVArrow*>(this)); it != arrows.end())
        arrows.erase(it);
    if (Document* document = page->GetDocument(); document && document->GetHotKeyObject() == this)
        document->SetHotKeyObject(nullptr);
}
