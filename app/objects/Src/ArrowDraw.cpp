// Drawing an arrow on a port and into PostScript: the body by kind (block outline, double
// line with angle heads, headless line, general shaft with heads, curved equilibrium halves),
// then the dipole and no-go marks.

#include "ArrowObject.h"

#include "ArrowGeometry.h"

#include "CwPortBase.h"
#include "DocScale.h"
#include "Document.h"
#include "PageDraw.h"
#include "PortGuards.h"
#include "PostScriptSink.h"
#include "ZVSpline.h"
#include "qkGeometry.h"

#include <cmath>
#include <utility>

namespace {

using arrowgeom::FullOr;
using arrowgeom::NearestOnLine;
using arrowgeom::Rect;
using arrowgeom::Rescaled;
using arrowgeom::RoundHalfAway;

using Point = ZVObject::Point;

// A quarter turn that keeps the length in the plane and drops z: (1, 0) becomes (0, 1).
Point LeftNormal(const Point& v) { return Point(-v.y, v.x, 0); }
Point Flat(const Point& v) { return Point(v.x, v.y, 0); }
// The angle of a point about the rectangle's centre in degrees, 0 at twelve o'clock and growing
// clockwise on the page, in [0, 360).
double AngleOfPoint(const ZVObject::Rect& r, const Point& p)
{
    const double cx = (r.left + r.right) / 2;
    const double cy = (r.top + r.bottom) / 2;
    // The swapped arguments put zero at the top. A point straight to the right gives 90, one
    // straight to the left gives -90 and so 270.
    double a = std::atan2(p.x - cx, cy - p.y) * 57.29577951308232;
    if (a < 0)
        a += 360;
    // A tiny negative angle plus 360 can round to exactly 360, which is brought back into the
    // range.
    return a >= 360 ? a - 360 : a;
}

// The shaft's own ends: one pixel inside each head that is not an angle head.
std::pair<Point, Point> InnerShaft(const ZVArrowObject& a)
{
    Point start = a.GetHeadPoint();
    Point end = a.GetTailPoint();
    // One pixel long and pointing from tail to head: added at the head base and subtracted at the
    // tail base it pushes the shaft into the head, so no gap shows between them.
    const Point v = Rescaled(start - end, a.PixelSize());
    const bool angle = a.GetArrowHeadType() == kZVXArrowHeadType_Angle;
    // An angle head has no filled body to cover the shaft, which therefore runs on to the tip.
    if (a.HasHeadAtStart() && !angle)
        start = a.GetHeadBase() + v;
    if (a.HasHeadAtTail() && !angle)
        end = a.GetTailBase() - v;
    return {start, end};
}

// The two parallel shafts of a straight arrow with a shaft spacing: from p1 to p2 and from q1
// to q2. An end with a head (and, on screen, a head type other than Angle) meets the head one
// pixel inside it, from start and end; any other end runs to its shaft end.
struct TwoShafts {
    Point p1;
    Point p2;
    Point q1;
    Point q2;
};

// Each of the four ends is decided by itself, so a half head shortens just the shaft on its own
// side. The half-left head and the half-right tail share the +d side.
TwoShafts ShaftEnds(const ZVArrowObject& a, const Point& start, const Point& end, bool headsMeet)
{
    const Point head = a.GetHeadPoint();
    const Point stored = a.GetEndPoint();
    Point d;
    LineDelta(head.x, head.y, stored.x, stored.y, a.GetShaftSpacing() * a.GetPropLineWid(), &d);
    d = Flat(d);
    // A negative head size puts the barbs on the other side, and the shafts change over with them.
    if (a.GetHeadSize() < 0)
        d = d * -1;
    // With headsMeet false all four ends come from GetShaftEnd.
    const bool sized = a.GetHeadSize() != 0 && headsMeet;
    const ZVXArrowHeadPosition h = a.GetHeadPositionStart();
    const ZVXArrowHeadPosition t = a.GetHeadPositionTail();
    return {sized && FullOr(h, kZVXArrowHeadPosition_HalfLeft) ? start + d : a.GetShaftEnd(true, true),
            sized && FullOr(t, kZVXArrowHeadPosition_HalfRight) ? end + d : a.GetShaftEnd(false, false),
            sized && FullOr(t, kZVXArrowHeadPosition_HalfLeft) ? end - d : a.GetShaftEnd(false, true),
            sized && FullOr(h, kZVXArrowHeadPosition_HalfRight) ? start - d : a.GetShaftEnd(true, false)};
}

// The corner offsets of a double line: where the shaft lines meet the barb edges.
struct DoubleLine {
    // The tail point.
    Point t;
    // Unit direction from head to tail; it stays unscaled when the arrow has almost no length.
    Point u;
    // Offset from the axis to one shaft line, half the spacing times the line width.
    Point o;
    // Shift along the axis from the head tip to where the shaft line meets the barb edge; kT is
    // the same from the tail.
    Point kH;
    Point kT;
};

DoubleLine DoubleLineGeometry(const ZVArrowObject& a)
{
    DoubleLine g;
    const Point head = a.GetHeadPoint();
    g.t = a.GetTailPoint();
    g.u = g.t - head;
    const double l = std::sqrt(g.u.x * g.u.x + g.u.y * g.u.y + g.u.z * g.u.z);
    if (l > 1e-10)
        g.u = g.u * (1 / l);
    g.o = LeftNormal(g.u) * (a.GetShaftSpacing() * 0.5 * a.GetPropLineWid());
    Point i1;
    // The barb edge runs from barb to tip here, while the block outline uses barb to base. With
    // the tip at (0, 0), tail at (100, 0), o = (0, 5) and a barb at (20, 10) the lines cross at
    // (10, 5), so kH is (10, 0).
    qk::FindIntersection2D(g.t + g.o, g.t + g.o + g.u, a.GetHeadBarb(true), head, &i1);
    Point i2;
    qk::FindIntersection2D(head + g.o, head + g.o + g.u, a.GetTailBarb(false), g.t, &i2);
    g.kH = NearestOnLine(i1, head, a.GetHeadBase()) - head;
    g.kT = NearestOnLine(i2, g.t, a.GetTailBase()) - g.t;
    return g;
}

}  // namespace

double ZVArrowObject::MarkSize() const
{
    // The distance of the barb from the axis is half the width of the head, which sets the size of
    // the marks.
    return std::sqrt(qk::DistSquaredToLine2D(GetHeadBarb(true), m_head, GetHeadBase()));
}

void ZVArrowObject::DrawGraphicQD(CwPortBase*& port) const
{
    // Nothing is sent to the port before this test, so an arrow that does not draw leaves no trace
    // there.
    if (!port || !WillDraw())
        return;
    const double lw = PenWidth();
    PenStateRestore pen(port);
    port->UseRoundLineEnds(true);
    port->ChoosePenColor(GetColor(), IsHighlighted());
    Validate();
    // The comments 140 and 141 enclose the drawing as a pair, so no branch in between may return.
    port->InsertPictureComment(140, 0, nullptr);
    const ArrowSettings& s = m_settings;
    const DocScale* scale = GetScale();
    const bool equilibrium = IsEquilibriumForm();
    bool marks = true;
    // The branches are tried in order. A Solid head with a shaft spacing is kept from the block
    // outline here and falls through to the later cases.
    if (s.shaftSpacing != 0 && !equilibrium && s.headType != kZVXArrowHeadType_Solid &&
        s.headType != kZVXArrowHeadType_Angle) {
        DrawBlockArrow(port, nullptr);
    } else if (s.shaftSpacing > 0 && !equilibrium && s.headType == kZVXArrowHeadType_Angle) {
        const Point t = GetTailPoint();
        // If both differences are below the line width there is no direction to draw along, so the
        // lines and the marks are left out together.
        if (std::fabs(t.x - m_head.x) < lw && std::fabs(t.y - m_head.y) < lw)
            marks = false;
        else
            DrawDoubleLine(port);
    } else if (s.arcAngle == 0 && !HasHeads()) {
        // Dashes come before the other styles, and a bold shaft is not drawn wavy.
        if (s.dashed)
            DrawPolyDash(scale, port, m_head, m_end, lw, GetPropHashSpacing());
        else if (!s.bold && s.wavy)
            DrawWavyShaft(port, nullptr);
        else
            DrawPolyLine(scale, port, m_head, m_end, lw);
    } else {
        DrawGeneral(port);
    }
    if (marks)
        DrawMarks(port);
    port->InsertPictureComment(141, 0, nullptr);
}

void ZVArrowObject::DrawGeneral(CwPortBase*& port) const
{
    const ArrowSettings& s = m_settings;
    const DocScale* scale = GetScale();
    const double lw = PenWidth();
    const bool angle = s.headType == kZVXArrowHeadType_Angle;
    const auto [start, end] = InnerShaft(*this);
    const auto line = [&](const Point& a, const Point& b) {
        if (s.dashed)
            DrawPolyDash(scale, port, a, b, lw, GetPropHashSpacing());
        else
            DrawPolyLine(scale, port, a, b, lw);
    };
    if (s.shaftSpacing > 0 && s.arcAngle != 0) {
        DrawCurvedEquilibriumArrows(port, nullptr);
    } else if (s.shaftSpacing > 0) {
        // With angle heads the shafts are not cut back to the heads but run to their own shaft
        // ends.
        const TwoShafts shafts = ShaftEnds(*this, start, end, !angle);
        line(shafts.p1, shafts.p2);
        line(shafts.q1, shafts.q2);
    } else if (s.arcAngle == 0) {
        line(start, end);
    } else if (m_arc) {
        // A stored arc is preferred; a temporary one is computed when there is none.
        m_arc->DrawGraphicQD(port);
    } else {
        DrawTemporaryArc(port, nullptr);
    }
    // Both halves of a curved equilibrium were drawn as arrows of their own, so the heads of this
    // one are not added.
    if (IsEquilibriumForm() && s.arcAngle != 0)
        return;
    // The heads come after the shaft and cover the pixel by which it reaches into them.
    if (m_headEnd)
        m_headEnd->Draw(port, nullptr, this, lw);
    if (m_tailEnd)
        m_tailEnd->Draw(port, nullptr, this, lw);
}

// Draws the curved shaft through a throwaway curve, shortened at each end that has a head other
// than Angle. It draws on the port if there is one, and otherwise into the sink.
void ZVArrowObject::DrawTemporaryArc(CwPortBase*& port, PostScriptSink* sink) const
{
    const double lw = PenWidth();
    if (port)
        MyPenSize(port, lw, 0, 1);
    const double r = std::hypot(m_head.x - m_end.x, m_head.y - m_end.y);
    // The rectangle only supplies the centre for AngleOfPoint, so its extra half line width does
    // not change the angles.
    const double big = r + lw / 2;
    const Rect rect(m_end.y - big, m_end.x - big, m_end.y + big, m_end.x + big);
    double a = AngleOfPoint(rect, m_head);
    double sweep = m_settings.arcAngle;
    const bool angle = m_settings.headType == kZVXArrowHeadType_Angle;
    if (HasHeads()) {
        const double b = AngleOfPoint(rect, GetHeadBase());
        // Tip and base may lie on either side of twelve o'clock. A base at 350 and a tip at 10 are
        // made 350 and 370, so that their difference is 20 and not -340.
        if (b > 270 && a < 90)
            a += 360;
        else if (b < 90 && a > 270)
            a -= 360;
        // The shaft ends a quarter of the way from base to tip. With b = 350 and a = 370, m is
        // 355; a sweep of -90 becomes -75 and the start 355, so the far end stays at 280.
        const double m = b + (a - b) * 0.25;
        if (HasHeadAtStart() && !angle)
            sweep -= m - a;
        if (HasHeadAtTail() && !angle)
            sweep -= m - a;
        // The start moves last, since the corrections for both ends need the angle of the tip.
        if (HasHeadAtStart() && !angle)
            a = m;
    }
    const UndoDisabler quiet(DocumentOf(this));
    const std::unique_ptr<ZVSpline> arc = NewArrowCurve(GetPage());
    arc->SetDrawSettings(GetOwnDrawSettings());
    arc->SetDashed(m_settings.dashed);
    // The shadow is set for the port alone.
    if (port)
        arc->SetShadowed(m_settings.shadowed);
    arc->SetBold(m_settings.bold);
    // The second point lies at distance r to the right of the centre and so gives the radius; the
    // start comes from the angle a.
    arc->ComputeArc(m_end, Point(m_end.x + r, m_end.y, 0), a, sweep);
    if (port)
        arc->Draw(port, nullptr);
    else
        arc->DrawGraphicPS(sink);
}

void ZVArrowObject::DrawWavyShaft(CwPortBase*& port, PostScriptSink* sink) const
{
    Point d;
    LineDelta(m_head.x, m_head.y, m_end.x, m_end.y, GetPropBoldWid(), &d);
    d = Flat(d);
    std::vector<Point> points;
    CompLineWavy(GetPropBoldWid(), &m_head, &m_end, d, points);
    // Fewer than two triples of control points make no curve, so nothing is drawn.
    if (points.size() < 6)
        return;
    const UndoDisabler quiet(DocumentOf(this));
    const std::unique_ptr<ZVSpline> wave = NewArrowCurve(GetPage());
    wave->SetDrawSettings(GetOwnDrawSettings());
    wave->SetControlPoints(std::move(points));
    if (port)
        wave->DrawGraphicQD(port);
    else
        wave->DrawGraphicPS(sink);
}

// Traces the outline in one round: out along one shaft, over the head, back along the other shaft
// to the tail. Where a barb is missing the pen is moved instead of drawn, which leaves that end
// open.
void ZVArrowObject::DrawDoubleLine(CwPortBase*& port) const
{
    const ArrowSettings& s = m_settings;
    const double lw = PenWidth();
    const DoubleLine g = DoubleLineGeometry(*this);
    const Point& t = g.t;
    const Point& o = g.o;
    if (s.dashed) {
        const DocScale* scale = port->GetScale();
        const double spacing = GetPropHashSpacing();
        // The spacing is converted to port units: 50 with a scale of 20 is 2.5 and rounds to 3. A
        // missing or zero scale leaves it unconverted, which avoids a division by zero.
        port->UseDashedLine(
            static_cast<long>(RoundHalfAway(scale && scale->scale != 0 ? spacing / scale->scale : spacing)));
    }
    const Point headBarb = GetHeadBarb(true) - m_head;
    const Point tailBarb = GetTailBarb(false) - t;
    // The pen is shaped for the line that follows, across the shaft or along the barb, so it has
    // to be set again at each change of direction.
    const auto penN = [&] { MyPenSize(port, lw, LeftNormal(g.u).x, LeftNormal(g.u).y); };
    const auto penH = [&] { MyPenSize(port, lw, headBarb.x, headBarb.y); };
    const auto penT = [&] { MyPenSize(port, lw, tailBarb.x, tailBarb.y); };
    const auto move = [&](const Point& p) { port->MovePenAbs(p.x, p.y); };
    const auto draw = [&](const Point& p) { port->DrawLineAbs(p.x, p.y); };
    const bool sized = s.headSize != 0;
    move(t);
    if (sized && FullOr(s.tailPosition, kZVXArrowHeadPosition_HalfRight)) {
        penT();
        draw(GetTailBarb(false));
        // The shaft starts where it meets the barb edge, not level with the tail, so it does not
        // cross the head.
        draw(t + o + g.kT);
    } else {
        penN();
        move(t + o);
    }
    penN();
    if (sized && FullOr(s.headPosition, kZVXArrowHeadPosition_HalfLeft)) {
        draw(m_head + o + g.kH);
        penH();
        draw(GetHeadBarb(true));
        penH();
        draw(m_head);
    } else {
        draw(m_head + o);
        // Both branches leave the pen at the head tip, where the second half of the outline
        // begins.
        move(m_head);
    }
    if (sized && FullOr(s.headPosition, kZVXArrowHeadPosition_HalfRight)) {
        penH();
        draw(GetHeadBarb(false));
        draw(m_head - o + g.kH);
    } else {
        penN();
        move(m_head - o);
    }
    penN();
    if (sized && FullOr(s.tailPosition, kZVXArrowHeadPosition_HalfLeft)) {
        draw(t - o + g.kT);
        penT();
        draw(GetTailBarb(true));
        penT();
        draw(t);
    } else {
        draw(t - o);
        move(t);
    }
}

void ZVArrowObject::DrawMarks(CwPortBase*& port) const
{
    const ArrowSettings& s = m_settings;
    // Without either mark nothing further is computed.
    if (!s.dipole && s.noGo <= kZVXNoGoType_None)
        return;
    const DocScale* scale = GetScale();
    const double lw = PenWidth();
    double w = 0;
    // The head sets the size of the marks; the tail does so only when there is no head at the
    // start.
    if (HasHeadAtStart())
        w = MarkSize();
    else if (HasHeadAtTail())
        w = std::sqrt(qk::DistSquaredToLine2D(GetTailBarb(true), GetTailPoint(), GetTailBase()));
    if (s.dipole) {
        const Point b = GetTailBase();
        // On an arc the dipole bar lies along the radius through the tail base; on a straight
        // arrow it stands across the axis.
        if (s.arcAngle != 0) {
            const Point r = Rescaled(Flat(b - m_end), w);
            DrawPolyLine(scale, port, b + r, b - r, lw);
        } else {
            const Point c = Rescaled(Flat(b - GetTailPoint()), w);
            DrawPolyLine(scale, port, b + LeftNormal(c), b - LeftNormal(c), lw);
        }
    }
    if (s.noGo > kZVXNoGoType_None) {
        const Point u = Rescaled(Flat(m_head - GetTailPoint()), 2 * w);
        const Point n = LeftNormal(u);
        const Point m = GetMidPoint();
        // With w = 5 on a horizontal arrow u is (10, 0) and n is (0, 10). The cross joins opposite
        // corners of a square of side 20 about the midpoint; the other form draws two parallel
        // slanted strokes 10 apart.
        if (s.noGo == kZVXNoGoType_Cross) {
            DrawPolyLine(scale, port, m + u + n, m - u - n, lw);
            DrawPolyLine(scale, port, m - u + n, m + u - n, lw);
        } else {
            DrawPolyLine(scale, port, m + u - n, m + n, lw);
            DrawPolyLine(scale, port, m - n, m - u + n, lw);
        }
    }
}

// Shared by screen and PostScript: the unused target is null. The outline is computed again on
// every call, so it follows the current settings and points.
void ZVArrowObject::DrawBlockArrow(CwPortBase*& port, PostScriptSink* sink) const
{
    if (port)
        port->InsertPictureComment(140, 0, nullptr);
    CalcBlockArrowSplines();
    if (m_block) {
        const ArrowSettings& s = m_settings;
        m_block->SetDrawSettings(GetOwnDrawSettings());
        m_block->SetDashed(s.dashed);
        m_block->SetBold(s.bold);
        m_block->SetClosed(true);
        // Any fade value other than 100 turns fading on.
        m_block->SetFaded(s.fadePercent != 100);
        m_block->SetShaded(s.shaded);
        m_block->SetFilled(s.filled);
        m_block->SetFillType(m_fillType);
        // The outline reaches beyond the axis, so the arrow's bounds are widened to cover it while
        // drawing.
        m_bounds = qk::operator|(m_bounds, m_block->GetBounds());
        m_block->Draw(port, sink);
    }
    if (port)
        port->InsertPictureComment(141, 0, nullptr);
}

void ZVArrowObject::DrawCurvedEquilibriumArrows(CwPortBase*& port, PostScriptSink* sink) const
{
    const UndoDisabler quiet(DocumentOf(this));
    // The two halves are complete arrows built for this call, and each draws its own shaft and
    // head.
    std::unique_ptr<ZVArrowObject> first = TemporaryArrow();
    std::unique_ptr<ZVArrowObject> second = TemporaryArrow();
    GetCurvedEquilibriumSubarrows(*first, *second);
    m_bounds = qk::operator|(m_bounds, first->GetBounds());
    first->Draw(port, sink);
    m_bounds = qk::operator|(m_bounds, second->GetBounds());
    second->Draw(port, sink);
    // Both are released while undo is still off, the later one first.
    second.reset();
    first.reset();
}

// ---- PostScript ----

void ZVArrowObject::DrawGraphicPS(PostScriptSink* sink) const
{
    // Unlike the port version this one also stops when both stored points coincide.
    if (!sink || !WillDraw() || m_head == m_end)
        return;
    sink->PSGSave();
    if (sink->NeedToUpdateDrawSettings(*this))
        sink->UpdateDrawSettings(*this);
    sink->PScolor(GetColor());
    Validate();
    const double lw = PenWidth();
    const DocScale* scale = GetScale();
    const double px = scale ? scale->scale : 0;
    // The pen is 0.8 of the line width in scaled units, rounded to a whole number: a width of 50
    // with a scale of 20 gives 2. Without a scale the division is left out.
    const unsigned pen = static_cast<unsigned>(RoundHalfAway(px != 0 ? 0.8 * lw / px : 0.8 * lw));
    sink->SetPenSize(pen);
    const ArrowSettings& s = m_settings;
    const bool equilibrium = IsEquilibriumForm();
    const auto segment = [&](const Point& a, const Point& b) {
        sink->MovePenAbs(scale, a);
        sink->DrawLineAbs(scale, b);
    };
    bool marks = true;
    // This form is tested first and draws its own heads, so the head drawing further down is not
    // reached for it.
    if (equilibrium && s.arcAngle != 0) {
        CwPortBase* none = nullptr;
        DrawCurvedEquilibriumArrows(none, sink);
    } else if (s.shaftSpacing != 0 && !equilibrium && s.headType != kZVXArrowHeadType_Angle) {
        CwPortBase* none = nullptr;
        DrawBlockArrow(none, sink);
    } else if (s.shaftSpacing > 0 && !equilibrium) {
        const Point t = GetTailPoint();
        if (std::fabs(t.x - m_head.x) < lw && std::fabs(t.y - m_head.y) < lw)
            marks = false;
        else
            DrawDoubleLinePS(sink);
    } else if (s.arcAngle == 0 && !HasHeads()) {
        if (s.dashed) {
            sink->PSstrn(15);
            segment(m_head, m_end);
        } else if (!s.bold && s.wavy) {
            // The shared helpers take the port by reference, so a named null pointer is passed;
            // with it they write to the sink.
            CwPortBase* none = nullptr;
            DrawWavyShaft(none, sink);
        } else {
            segment(m_head, m_end);
        }
    } else {
        const auto [start, end] = InnerShaft(*this);
        if (s.shaftSpacing > 0) {
            // The head type is not asked here: PostScript writes both shafts to the shaft ends.
            const TwoShafts shafts = ShaftEnds(*this, start, end, true);
            if (s.dashed)
                sink->PSstrn(15);
            segment(shafts.p1, shafts.p2);
            segment(shafts.q1, shafts.q2);
        } else if (s.arcAngle == 0) {
            if (s.dashed)
                sink->PSstrn(15);
            segment(start, end);
        } else if (m_arc) {
            // As on the port, the stored arc is used if there is one.
            m_arc->DrawGraphicPS(sink);
        } else {
            CwPortBase* none = nullptr;
            DrawTemporaryArc(none, sink);
        }
        CwPortBase* none = nullptr;
        if (m_headEnd)
            m_headEnd->Draw(none, sink, this, lw);
        if (m_tailEnd)
            m_tailEnd->Draw(none, sink, this, lw);
    }
    // The marks still need the colour set above, so they come before the graphics state is
    // restored.
    if (marks)
        DrawMarksPS(sink);
    sink->PSGRestore();
}

// Follows the same round as DrawDoubleLine, but as PostScript paths.
void ZVArrowObject::DrawDoubleLinePS(PostScriptSink* sink) const
{
    const ArrowSettings& s = m_settings;
    const DocScale* scale = GetScale();
    const DoubleLine g = DoubleLineGeometry(*this);
    const Point& t = g.t;
    const Point& o = g.o;
    const Point kT = g.kH * -1;
    const auto to = [&](const Point& p) {
        sink->PSpoint(scale, p);
        sink->PSstrn(19);
    };
    // A missing barb breaks the outline: the path so far is stroked and a new one begins at p,
    // because a plain line would close the open end.
    const auto restart = [&](const Point& p) {
        sink->Stroke();
        sink->PSstrn(17);
        sink->MovePenAbs(scale, p);
    };
    const bool sized = s.headSize != 0;
    sink->PSstrn(17);
    if (sized && FullOr(s.tailPosition, kZVXArrowHeadPosition_HalfRight)) {
        sink->MovePenAbs(scale, t);
        to(GetTailBarb(false));
        to(t + o + kT);
    } else {
        sink->MovePenAbs(scale, t + o);
    }
    if (sized && FullOr(s.headPosition, kZVXArrowHeadPosition_HalfLeft)) {
        to(m_head + o + g.kH);
        to(GetHeadBarb(true));
        to(m_head);
    } else {
        to(m_head + o);
        // The new path starts at the tip so that a barb on the other side can continue from there;
        // if there is none, the next step restarts at the second shaft.
        restart(m_head);
    }
    if (sized && FullOr(s.headPosition, kZVXArrowHeadPosition_HalfRight)) {
        to(GetHeadBarb(false));
        to(m_head - o + g.kH);
    } else {
        restart(m_head - o);
    }
    if (sized && FullOr(s.tailPosition, kZVXArrowHeadPosition_HalfLeft)) {
        to(t - o + kT);
        to(GetTailBarb(true));
        to(t);
    } else {
        to(t - o);
        restart(t);
    }
    // Strokes the last path, whether it closed at the tail or was restarted there.
    sink->Stroke();
}

void ZVArrowObject::DrawMarksPS(PostScriptSink* sink) const
{
    const ArrowSettings& s = m_settings;
    if (!s.dipole && s.noGo <= kZVXNoGoType_None)
        return;
    const DocScale* scale = GetScale();
    // The size is taken from the head barb in all cases, with no fallback to the tail.
    const double w = MarkSize();
    if (s.dipole) {
        const Point b = GetTailBase();
        const Point c = Rescaled(Flat(b - GetTailPoint()), w);
        sink->MovePenAbs(scale, b + LeftNormal(c));
        sink->DrawLineAbs(scale, b - LeftNormal(c));
    }
    if (s.noGo > kZVXNoGoType_None) {
        const double px = scale ? scale->scale : 0;
        // The pen is set again by the rule used for the shaft, so the strokes of the mark match it
        // in weight.
        sink->SetPenSize(static_cast<unsigned>(RoundHalfAway(px != 0 ? 0.8 * PenWidth() / px : 0.8 * PenWidth())));
        const Point u = Rescaled(Flat(m_head - GetTailPoint()), 2 * w);
        const Point n = LeftNormal(u);
        const Point m = GetMidPoint();
        const auto segment = [&](const Point& a, const Point& b) {
            sink->MovePenAbs(scale, a);
            sink->DrawLineAbs(scale, b);
        };
        // The geometry is that of DrawMarks: a cross, or two parallel slanted strokes.
        if (s.noGo == kZVXNoGoType_Cross) {
            segment(m + u + n, m - u - n);
            segment(m - u + n, m + u - n);
        } else {
            segment(m + u - n, m + n);
            segment(m - n, m - u + n);
        }
    }
}
