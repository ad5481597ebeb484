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
using Matrix = qk::MatrixTemplate3D<double>;

double Length(const Point& p) { return std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z); }
double PlaneLength(const Point& p) { return std::hypot(p.x, p.y); }

Matrix RotateX(double theta)
{
    Matrix r;
    r.m[1][1] = std::cos(theta);
    r.m[1][2] = -std::sin(theta);
    r.m[2][1] = std::sin(theta);
    r.m[2][2] = std::cos(theta);
    return r;
}

Matrix RotateZ(double theta)
{
    Matrix r;
    r.m[0][0] = std::cos(theta);
    r.m[0][1] = -std::sin(theta);
    r.m[1][0] = std::sin(theta);
    r.m[1][1] = std::cos(theta);
    return r;
}

// Hands a step over when the object records undo.
template <class Step, class... Args>
void Record(ZVObject& object, Args&&... args)
{
    if (!object.IsUndoDisabled())
        object.UndoByObject(std::make_unique<Step>(std::forward<Args>(args)...));
}

// A cubic Bezier list (threes per corner) as a polyline of 16 steps per segment.
std::vector<Point> Flatten(const ZVGraphicShape::Outline& outline)
{
    std::vector<Point> line;
    const std::vector<Point>& p = outline.points;
    const std::size_t corners = p.size() / 3;
    if (corners == 0)
        return line;
    const std::size_t segments = outline.closed ? corners : corners - 1;
    line.push_back(p[1]);
    for (std::size_t s = 0; s < segments; ++s) {
        const Point& a = p[3 * s + 1];
        const Point& b = p[3 * s + 2];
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
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

}  // namespace

// ---- undo steps ----

UndoMovePlanarObject::UndoMovePlanarObject(PlanarAccess& object, std::int32_t label)
    : UndoCommand(DocumentOf(&object.Object()), label)
    , m_object(&object)
    , m_centre(object.GetCenter())
    , m_major(object.GetMajorAxis())
    , m_minor(object.GetMinorAxis())
{
}

void UndoMovePlanarObject::Perform()
{
    m_object->SetCenter(m_centre);
    m_object->SetMajorAxis(m_major);
    m_object->SetMinorAxis(m_minor);
    m_object->Object().ChemistryChanged();
    m_object->Object().Invalidate();
}

UndoChangeGraphicType::UndoChangeGraphicType(ZVGraphicShape& graphic)
    : UndoCommand(DocumentOf(&graphic.Object()), kUndoLabelGraphicStyle)
    , m_graphic(&graphic)
    , m_style(graphic.Style())
{
}

void UndoChangeGraphicType::Perform()
{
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
    m_graphic = nullptr;
}

// ---- frame ----

void ZVGraphicShape::SetCenter(const Point& centre)
{
    if (centre == m_centre)
        return;
    Record<UndoMoveObject>(Object(), &Object());
    m_centre = centre;
    Object().Invalidate();
}

void ZVGraphicShape::SetMajorAxis(const Point& axis)
{
    if (axis == m_major)
        return;
    Record<UndoMovePlanarObject>(Object(), *this, kUndoLabelMove);
    m_major = axis;
    Object().Invalidate();
}

void ZVGraphicShape::SetMinorAxis(const Point& axis)
{
    if (axis == m_minor)
        return;
    Record<UndoMovePlanarObject>(Object(), *this, kUndoLabelMove);
    m_minor = axis;
    Object().Invalidate();
}

void ZVGraphicShape::CalculateMatrixes() const
{
    if (!m_stale)
        return;
    Matrix m;
    m.m[3][0] -= m_centre.x;
    m.m[3][1] -= m_centre.y;
    m.m[3][2] -= m_centre.z;
    const Point a = m_major;
    if (!(a.y == 0 && a.z == 0)) {
        if (a.z != 0)
            m *= RotateX(std::atan2(a.z, a.y));
        const Point e = m * GetMajorAxisEnd();
        if (e.y != 0)
            m *= RotateZ(std::atan2(e.y, e.x));
    }
    const Point f = m * GetMinorAxisEnd();
    if (f.z != 0)
        m *= RotateX(std::atan2(f.z, f.y));
    Point g = m * GetMinorAxisEnd();
    if (g.x != 0) {
        Matrix shear;
        shear.m[1][0] = std::tan(-std::atan2(g.x, g.y));
        m *= shear;
    }
    if (MakeSquareWhenTransforming()) {
        g = m * GetMinorAxisEnd();
        const double d = std::hypot(g.x, g.y);
        if (d != 0) {
            const double k = Length(a) / d;
            for (int r = 0; r < 4; ++r)
                m.m[r][1] *= k;
        }
    }
    m.m[3][0] += m_centre.x;
    m.m[3][1] += m_centre.y;
    m_toPlane = m;
    m_toPage = m.GetInverseMatrix();
    m_stale = false;
}

ZVGraphicShape::Point ZVGraphicShape::PointToObjectPlane(const Point& p) const
{
    if (m_centre.z == p.z && m_major.z == 0 && m_minor.z == 0 && PlaneLength(m_major) == PlaneLength(m_minor))
        return p;
    CalculateMatrixes();
    Point a = m_toPlane * p;
    const Point b = m_toPlane * Point(p.x, p.y, p.z + 100);
    Point d = b - a;
    if (d.z != 0)
        d = d * (a.z / d.z);
    a = a - d;
    return m_toPage * a;
}

void ZVGraphicShape::FlipFrame(FlipType type, const Point& about, bool depth)
{
    Record<UndoMovePlanarObject>(Object(), *this, kUndoLabelFlip);
    if (type != 0) {
        m_centre.y = 2 * about.y - m_centre.y;
        m_major.y = -m_major.y;
        m_minor.y = -m_minor.y;
    } else {
        m_centre.x = 2 * about.x - m_centre.x;
        m_major.x = -m_major.x;
        m_minor.x = -m_minor.x;
    }
    if (depth) {
        m_centre.z = 2 * about.z - m_centre.z;
        m_major.z = -m_major.z;
        m_minor.z = -m_minor.z;
    }
}

void ZVGraphicShape::FlattenFrame()
{
    Point c = m_centre;
    Point a = m_major;
    Point b = m_minor;
    c.z = a.z = b.z = 0;
    SetCenter(c);
    SetMajorAxis(a);
    SetMinorAxis(b);
}

void ZVGraphicShape::TransformFrame(const qk::MatrixTemplate2D<double>& t)
{
    Record<UndoMovePlanarObject>(Object(), *this, kUndoLabelMove);
    Object().Invalidate();
    const auto apply = [&t](double x, double y) { return std::pair(t.a * x + t.c * y + t.e, t.b * x + t.d * y + t.f); };
    const Point old = m_centre;
    const auto [cx, cy] = apply(old.x, old.y);
    for (Point* axis : {&m_major, &m_minor}) {
        const auto [ex, ey] = apply(old.x + axis->x, old.y + axis->y);
        axis->x = ex - cx;
        axis->y = ey - cy;
    }
    m_centre.x = cx;
    m_centre.y = cy;
    Object().Invalidate();
}

void ZVGraphicShape::TransformFrame(const qk::MatrixTemplate3D<double>& t)
{
    Record<UndoMovePlanarObject>(Object(), *this, kUndoLabelMove);
    Object().Invalidate();
    const Point c = t * m_centre;
    m_major = t * (m_centre + m_major) - c;
    m_minor = t * (m_centre + m_minor) - c;
    m_centre = c;
    Object().Invalidate();
}

// ---- styles ----

void ZVGraphicShape::RecordStyle() { Record<UndoChangeGraphicType>(Object(), *this); }

void ZVGraphicShape::SetBold(bool on)
{
    if (on == m_style.bold)
        return;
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
    if (percent < 0 || percent > 100 || percent == m_style.fadePercent)
        return;
    RecordStyle();
    Object().Invalidate();
    m_style.fadePercent = percent;
}

void ZVGraphicShape::SetShadowed(bool on)
{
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
    Rect r(m_centre.y, m_centre.x, m_centre.y, m_centre.x);
    for (const Outline& outline : Outlines())
        for (const Point& p : Flatten(outline)) {
            r.top = std::min(r.top, p.y);
            r.bottom = std::max(r.bottom, p.y);
            r.left = std::min(r.left, p.x);
            r.right = std::max(r.right, p.x);
        }
    const double half = (m_style.bold ? Object().GetPropBoldWid() : Object().GetPropLineWid()) / 2;
    return Rect(r.top - half, r.left - half, r.bottom + half, r.right + half);
}

bool ZVGraphicShape::NearShape(const Point& point) const
{
    const double tolerance = Object().GetInternTolerance();
    const Rect b = ShapeBounds();
    if (point.x < b.left - tolerance || point.x > b.right + tolerance || point.y < b.top - tolerance ||
        point.y > b.bottom + tolerance)
        return false;
    for (const Outline& outline : Outlines()) {
        const std::vector<Point> line = Flatten(outline);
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
        for (const Point& p : Flatten(outline))
            if (!Inside(p, polygon))
                return false;
    return true;
}

void ZVGraphicShape::FindAromaticBonds(const ZvSelection&, ZVObjectSet<ZVBond*>&) const { }

std::unique_ptr<ZVXGraphic> ZVGraphicShape::NewExchangeNode(const ZvSelection&, std::int32_t&) const
{
    auto node = std::make_unique<ZVXGraphic>(Object().GetID());
    if (Object().GetIndex() >= 0)
        node->zOrder.Set(static_cast<std::uint16_t>(Object().GetIndex()));
    return node;
}

std::int32_t ToExchange(double value) { return static_cast<std::int32_t>(value * 65536.0 / 20.0); }
double FromExchange(std::int32_t value) { return value * 20.0 / 65536.0; }
