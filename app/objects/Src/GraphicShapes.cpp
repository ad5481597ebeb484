/*
 * Gives drawn graphics their shared style, hit testing and undo behaviour. Shapes are described by
 * Bezier outlines that are computed on first use and cached; bounds, nearness and polygon tests
 * flatten those outlines into polylines and work on the points. Each style setter returns early
 * when nothing changes, otherwise records an undo step, invalidates the object and then writes the
 * value. Filled, shaded and faded styles exclude one another through calls between their setters.
 */
#include "GraphicShapes.h"

#include "CwPoly.h"
#include "CwPortBase.h"
#include "Document.h"
#include "Page.h"
#include "PostScriptSink.h"
#include "ZVArrow.h"
#include "ZVAtom.h"
#include "ZVAtomUndo.h"
#include "ZVBond.h"
#include "ZVObjectSet.h"
#include "ZVObjectUndo.h"
#include "ZvDocumentIOService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "qkGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

using Point = ZVObject::Point;
// A cubic Bezier list (threes per corner) as a polyline of 16 steps per segment.
std::vector<Point> FlattenOutline(const ZVGraphicShape::Outline& outline)
{
    std::vector<Point> line;
    const std::vector<Point>& p = outline.points;
    // Each corner takes three points: the incoming control, the corner itself and the outgoing
    // control, so the list length must be a multiple of three.
    const std::size_t corners = p.size() / 3;
    if (corners == 0)
        return line;
    const std::size_t segments = outline.closed ? corners : corners - 1;
    line.push_back(p[1]);
    for (std::size_t s = 0; s < segments; ++s) {
        const Point& a = p[3 * s + 1];
        const Point& b = p[3 * s + 2];
        // The modulo joins the last corner to the first in a closed outline. With 4 corners (12
        // points), segment 3 uses p[10], p[11], p[0] and p[1], and the result has 1 + 4 * 16 = 65
        // points, the last equal to the first.
        const Point& c = p[(3 * s + 3) % p.size()];
        const Point& d = p[(3 * s + 4) % p.size()];
        for (int k = 1; k <= 16; ++k) {
            const double t = k / 16.0;
            const double u = 1 - t;
            line.push_back(a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t));
        }
    }
    return line;
}

bool Inside(const Point& p, const std::vector<Point>& polygon)
{
    bool in = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Point& a = polygon[i];
        const Point& b = polygon[j];
        // Even-odd rule: every edge crossed to the right of p flips the answer. The first test
        // also rejects horizontal edges, which would divide by zero. For (5,5) in a square from 0
        // to 10, only the edge at x = 10 lies to the right, so the point is inside.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

}  // namespace

// ---- undo steps ----

UndoChangeGraphicType::UndoChangeGraphicType(ZVGraphicShape& graphic)
    : UndoCommand(DocumentOf(&graphic.Object()), kUndoLabelGraphicStyle)
    , m_graphic(&graphic)
    , m_style(graphic.Style())
{
}

void UndoChangeGraphicType::Perform()
{
    // The order matters: turning on filled or shaded resets the fade to 100, so the recorded
    // percentage has to be put back after both. Going through the setters also records the step
    // that reverses this one.
    m_graphic->SetBold(m_style.bold);
    m_graphic->SetDashed(m_style.dashed);
    m_graphic->SetFilled(m_style.filled);
    m_graphic->SetShadedStyle(m_style.shaded);
    m_graphic->SetFadePercent(m_style.fadePercent);
    m_graphic->SetShadowRatio(m_style.shadowRatio);
    m_graphic->SetFillType(m_style.fillType);
}

UndoDeleteGraphic::UndoDeleteGraphic(ZVGraphicShape& graphic)
    : UndoCommand(DocumentOf(&graphic.Object()), kUndoLabelDeleteGraphic)
    , m_graphic(&graphic)
{
}

UndoDeleteGraphic::~UndoDeleteGraphic()
{
    // The step owns the deleted graphic until Perform hands it back and clears the pointer.
    if (m_graphic)
        delete &m_graphic->Object();
}

void UndoDeleteGraphic::Perform()
{
    ZVObject& object = m_graphic->Object();
    object.SetDeleted(false);
    object.UndoByObject(std::make_unique<UndoCreateObject>(&object));
    if (Page* page = object.GetPage())
        page->InsertObject(static_cast<ZVGraphic*>(&object));
    object.ChemistryChanged();
    // The graphic is back in use, so the destructor must no longer free it.
    m_graphic = nullptr;
}

// ---- styles ----

void ZVGraphicShape::RecordStyle() { RecordUndo<UndoChangeGraphicType>(Object(), *this); }

void ZVGraphicShape::SetBold(bool on)
{
    if (on == m_style.bold)
        return;
    // Recorded before the write, because the undo step reads the current style when it is
    // constructed.
    RecordStyle();
    Object().Invalidate();
    m_style.bold = on;
}

void ZVGraphicShape::SetDashed(bool on)
{
    if (on == m_style.dashed)
        return;
    RecordStyle();
    Object().Invalidate();
    m_style.dashed = on;
}

void ZVGraphicShape::SetFilled(bool on)
{
    if (on == m_style.filled)
        return;
    RecordStyle();
    Object().Invalidate();
    m_style.filled = on;
    // The flag is already stored and the calls pass false, which switches nothing else on, so the
    // setters cannot call each other endlessly.
    if (on) {
        SetShadedStyle(false);
        SetFadedStyle(false);
    }
}

void ZVGraphicShape::SetShadedStyle(bool on)
{
    if (on == m_style.shaded)
        return;
    RecordStyle();
    Object().Invalidate();
    m_style.shaded = on;
    if (on) {
        SetFilled(false);
        SetFadedStyle(false);
    }
}

void ZVGraphicShape::SetFadedStyle(bool on)
{
    if (on) {
        SetFadePercent(30.0);
        SetFilled(false);
        SetShadedStyle(false);
    } else {
        SetFadePercent(100.0);
    }
}

void ZVGraphicShape::SetFadePercent(double percent)
{
    // A percentage outside 0 to 100 is ignored, not clamped.
    if (percent < 0 || percent > 100 || percent == m_style.fadePercent)
        return;
    RecordStyle();
    Object().Invalidate();
    m_style.fadePercent = percent;
}

void ZVGraphicShape::SetShadowed(bool on)
{
    // Switching on a graphic that already has a shadow keeps its present ratio.
    if (on != IsShadowed())
        SetShadowRatio(on ? 4.0 : 0.0);
}

void ZVGraphicShape::SetShadowRatio(double ratio)
{
    if (ratio == m_style.shadowRatio)
        return;
    RecordStyle();
    Object().Invalidate();
    m_style.shadowRatio = ratio;
}

// ---- outlines ----

const std::vector<ZVGraphicShape::Outline>& ZVGraphicShape::Outlines() const
{
    if (!m_outlines)
        m_outlines = CalcOutlines();
    return *m_outlines;
}

ZVGraphicShape::Rect ZVGraphicShape::ShapeBounds() const
{
    // Starting from the centre gives a usable rectangle even without outlines. Rect takes top,
    // left, bottom, right, hence y before x.
    Rect r(m_centre.y, m_centre.x, m_centre.y, m_centre.x);
    for (const Outline& outline : Outlines())
        for (const Point& p : FlattenOutline(outline)) {
            r.top = std::min(r.top, p.y);
            r.bottom = std::max(r.bottom, p.y);
            r.left = std::min(r.left, p.x);
            r.right = std::max(r.right, p.x);
        }
    // The pen straddles the outline, so half its width lies outside: a width of 2 adds 1 on each
    // side.
    const double half = (m_style.bold ? Object().GetPropBoldWid() : Object().GetPropLineWid()) / 2;
    return Rect(r.top - half, r.left - half, r.bottom + half, r.right + half);
}

bool ZVGraphicShape::NearShape(const Point& point) const
{
    const double tolerance = Object().GetInternTolerance();
    const Rect b = ShapeBounds();
    // A cheap rejection that spares the distance test for every flattened segment.
    if (point.x < b.left - tolerance || point.x > b.right + tolerance || point.y < b.top - tolerance ||
        point.y > b.bottom + tolerance)
        return false;
    for (const Outline& outline : Outlines()) {
        const std::vector<Point> line = FlattenOutline(outline);
        if (line.size() > 2 && outline.closed && HitsInterior(outline) && Inside(point, line))
            return true;
        for (std::size_t i = 0; i + 1 < line.size(); ++i)
            if (qk::DistToLineSegment2D(point, line[i], line[i + 1]) <= tolerance)
                return true;
    }
    return false;
}

bool ZVGraphicShape::ShapeInPolygon(const std::vector<Point>& polygon) const
{
    if (polygon.size() < 3)
        return false;
    for (const Outline& outline : Outlines())
        for (const Point& p : FlattenOutline(outline))
            if (!Inside(p, polygon))
                return false;
    return true;
}

void ZVGraphicShape::FindAromaticBonds(const ZvSelection&, ZVObjectSet<ZVBond*>&) const { }

std::unique_ptr<ZVXGraphic> ZVGraphicShape::NewExchangeNode(const ZvSelection&, std::int32_t&) const
{
    // A negative index leaves zOrder unset, since the cast would turn -1 into 65535.
    auto node = std::make_unique<ZVXGraphic>(Object().GetID());
    if (Object().GetIndex() >= 0)
        node->zOrder.Set(static_cast<std::uint16_t>(Object().GetIndex()));
    return node;
}

// 20 units become 65536 and 10 become 32768, which FromExchange turns back into 10. The cast drops
// the fraction, so a round trip can lose a little, and magnitudes must stay below 655360 to fit 32
// bits.
std::int32_t ToExchange(double value) { return static_cast<std::int32_t>(value * 65536.0 / 20.0); }
double FromExchange(std::int32_t value) { return value * 20.0 / 65536.0; }
