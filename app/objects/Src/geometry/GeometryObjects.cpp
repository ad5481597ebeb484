// The eight geometry kinds: how each computes its point, line or plane from its basis, and what
// all of them share (drawing, hits, deletion with undo, the exchange node).

#include "GeometryObjects.h"
#include "GeometryMath.h"

#include "CwPoly.h"
#include "CwPortBase.h"
#include "Document.h"
#include "ObjectDeletion.h"
#include "ObjectHighlighterBase.h"
#include "Page.h"
#include "PageDraw.h"
#include "PortGuards.h"
#include "PostScriptSink.h"
#include "ZVArrow.h"
#include "ZVObjectTag.h"
#include "ZvArrowService.h"
#include "ZvDocumentIOService.h"
#include "ZvServices.h"

#include "ZVXDrawingSettings.h"
#include "ZVXGeometry.h"
#include "qkGeometry.h"
#include "qkMatrixTemplate.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace {

using geometrymath::Grown;
using geometrymath::InsideWithSlack;
using geometrymath::kEraserTool;
using geometrymath::kSelectionTool;
using geometrymath::Length;
using geometrymath::Point;
using geometrymath::PositionOf;
using geometrymath::Rect;
using geometrymath::Spanned;
using geometrymath::ToFixed;

// How deep geometry objects built on one another are followed (main thread only).
constexpr int kMaxValidationDepth = 200;
// Counts the Compute calls now nested inside one another over all geometry objects: computing one
// validates its basis objects, which may be geometry too.
int gValidationDepth = 0;

double Length2(const Point& p) { return p.x * p.x + p.y * p.y + p.z * p.z; }

// Rotation by `angle` about the x axis and about the y axis, row-vector form.
qk::MatrixTemplate3D<double> RotationX(double angle)
{
    // Only the four entries of the turn are set; the others rely on a new matrix being the
    // identity.
    qk::MatrixTemplate3D<double> m;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    m.m[1][1] = c;
    m.m[2][1] = -s;
    m.m[1][2] = s;
    m.m[2][2] = c;
    return m;
}

qk::MatrixTemplate3D<double> RotationY(double angle)
{
    qk::MatrixTemplate3D<double> m;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    m.m[0][0] = c;
    m.m[2][0] = -s;
    m.m[0][2] = s;
    m.m[2][2] = c;
    return m;
}

// Turns a fitted normal towards the side that the first three points give by their order.
Point Oriented(const Point& n, const Point& p0, const Point& p1, const Point& p2)
{
    // The squared lengths differ only by the sign of the dot product, so n is turned round exactly
    // when it points against k. With p0 at the origin, p1 at (1,0,0) and p2 at (0,1,0), k is
    // (0,0,-1), so a fitted (0,0,1) comes back as (0,0,-1). Points on one line make k zero and
    // leave n as it was.
    const Point k = qk::Cross(p2 - p0, p1 - p0);
    return Length2(k - n) > Length2(k + n) ? Point() - n : n;
}

// A plane's own frame data, shared by both plane kinds.
class PlaneFigure {
public:
    virtual ~PlaneFigure() = default;
    // The corners run round the rectangle, so each one and the next, with the last joined to the
    // first, form an edge. Hit testing and drawing depend on that order.
    std::array<Point, 4> corners{};
    Point normal;
};

// What every geometry kind shares; Category is the model's point, line or plane class.
template <class Kind>
class GeometryOf : public BasisListOf<Kind> {
public:
    // These three flags choose the branch of each "if constexpr" below, so code for a line never
    // has to compile for a point or a plane.
    static constexpr bool kPoint = std::is_base_of_v<ZVGeometryPoint, Kind>;
    static constexpr bool kLine = std::is_base_of_v<ZVGeometryLine, Kind>;
    static constexpr bool kPlane = std::is_base_of_v<ZVGeometryPlane, Kind>;

    using BasisListOf<Kind>::BasisListOf;
    using Kind::IsInPolygon;
    using Kind::WriteZVX;

    bool ValidSetting(ZVXDatumID id) const override
    {
        return id == kZVXProp_ForegroundColor || id == kZVXProp_BondLength || id == kZVXProp_LineWidth ||
            id == kZVXProp_LabelStyleFont || id == kZVXProp_LabelStyleSize || id == kZVXProp_LabelStyleFace ||
            id == kZVXProp_LabelStyleColor;
    }
    // A geometry means nothing without its basis, so one basis object that cannot be copied rules
    // out the whole. The entries are used without a null check.
    bool CanCopy() const override
    {
        const auto& basis = this->GetBasisObjects();
        return std::all_of(basis.begin(), basis.end(), [](const ZVObject* o) { return o->CanCopy(); });
    }
    // The position always follows from the basis, so a position set from outside is ignored; the
    // next Compute would overwrite it anyway.
    void SetPos(const Point&) override { }
    bool IsHitByTool(ToolID tool, const Point&, bool, bool) const override
    {
        return tool == kEraserTool || tool == kSelectionTool;
    }

    void Delete() override { DeleteDerived(this, this->HasMinimumBasis()); }

    void RemoveFromPage() override
    {
        // The cast gives the pointer the ZVGeometry type that goes with the page's geometry set.
        // An object without a page is in no such set and needs no removal.
        if (Page* page = this->GetPage())
            RemoveDerivedFromPage(page, page->Geometries(), static_cast<ZVGeometry*>(this));
    }

    // Hovering also lights up the basis objects, which shows what the geometry is built from.
    void OnHover(const ObjectHighlighterBase& highlighter, bool a, bool b, bool c) const override
    {
        Kind::OnHover(highlighter, a, b, c);
        for (ZVObject* basis : this->GetBasisObjects())
            basis->Highlight(highlighter);
    }

    // The one place where Compute is called. Drawing, hit tests, bounds and writing all come
    // through here first, and each Compute validates its own basis objects, so one call brings the
    // whole chain below it up to date. An object that is still valid returns at once.
    void Validate() const override
    {
        if (this->IsValid())
            return;
        // Validate is const because readers call it, while Compute stores new coordinates, hence
        // the cast.
        auto* self = const_cast<GeometryOf*>(this);
        // A basis that leads back to this object (only a file can make one) or a chain deeper
        // than any drawing needs leaves the coordinates as they are.
        if (this->HasMinimumBasis() && !m_computing && gValidationDepth < kMaxValidationDepth) {
            // Marks this object as being computed, so a call that comes back to it through its own
            // basis skips Compute instead of recursing without end.
            m_computing = true;
            ++gValidationDepth;
            self->Compute();
            --gValidationDepth;
            m_computing = false;
        }
        // The tags place themselves round the new shape, which must look valid to them.
        this->SetValidFlag(true);
        // With the flag set, a tag that asks for the bounds gets an early return from Validate
        // instead of starting it again.
        this->CalcFittedTags();
        // The flag is taken back so that the base class's Validate, which runs last, still meets
        // an object marked invalid.
        this->SetValidFlag(false);
        Kind::Validate();
    }

    Rect GetBoundsWithoutTags() const override
    {
        // Without the minimum basis there is nothing to compute from, so the stored coordinates
        // are used as they are.
        if (this->HasMinimumBasis())
            Validate();
        return RawBounds();
    }

    Point GetPos() const override
    {
        if constexpr (kPlane) {
            // The mean of the four corners is the middle of the rectangle, which need not be the
            // centroid of the basis points.
            Point sum;
            for (const Point& c : m_plane.corners)
                sum += c;
            return sum * 0.25;
        } else {
            return Kind::GetPos();
        }
    }

    void DrawGraphicQD(CwPortBase*& port) const override
    {
        if (port == nullptr)
            return;
        Validate();
        port->ChoosePenColor(this->GetColor(), this->IsHighlighted());
        const double w = this->GetPropLineWid();
        MyPenSize(port, w, 0, 1);
        for (const auto& [from, to] : Strokes())
            DrawPolyLine(this->GetScale(), port, from, to, w);
    }

    void DrawGraphicPS(PostScriptSink* sink) const override
    {
        if (sink == nullptr)
            return;
        Validate();
        sink->PSGSave();
        sink->PScolor(this->GetColor());
        for (const auto& [from, to] : Strokes()) {
            sink->MovePenAbs(this->GetScale(), from);
            sink->DrawLineAbs(this->GetScale(), to);
        }
        sink->PSGRestore();
    }

    bool Near(const Point& p) const override
    {
        Validate();
        // A point is hit within a square reaching t to each side. A line or plane first has its
        // rectangle, widened by t, tested cheaply and only then measures distances.
        const double t = this->GetInternTolerance();
        if constexpr (kPoint) {
            const Point at = this->GetPos();
            return std::fabs(p.x - at.x) <= t && std::fabs(p.y - at.y) <= t;
        } else if constexpr (kLine) {
            const Point a = this->GetEndPoint1();
            const Point b = this->GetEndPoint2();
            if (!InsideWithSlack(Grown(Spanned(a, b), t), p))
                return false;
            return qk::DistToLineSegment2D(p, a, b) < t;
        } else {
            if (!InsideWithSlack(Grown(this->GetBounds(), t), p))
                return false;
            const auto& c = m_plane.corners;
            // Only the four edges count: a click inside the rectangle but away from them misses,
            // so objects lying within the plane can still be picked. The modulo joins corner 3
            // back to corner 0.
            for (int i = 0; i < 4; ++i)
                if (qk::DistToLineSegment2D(p, c[i], c[(i + 1) % 4]) < t)
                    return true;
            return false;
        }
    }

    bool IsInPolygon(const CwPoly& polygon) const override
    {
        Validate();
        if constexpr (kLine) {
            // Both ends must lie inside, so a line that merely crosses the polygon is not taken.
            // The plane below asks the same of all four corners.
            const Point a = this->GetEndPoint1();
            const Point b = this->GetEndPoint2();
            return polygon.IsInside(a.x, a.y) && polygon.IsInside(b.x, b.y);
        } else if constexpr (kPlane) {
            return std::all_of(m_plane.corners.begin(), m_plane.corners.end(),
                               [&](const Point& c) { return polygon.IsInside(c.x, c.y); });
        } else {
            return Kind::IsInPolygon(polygon);
        }
    }

    void HighlightObject(const ObjectHighlighterBase& highlighter) const override
    {
        Validate();
        if constexpr (kPoint) {
            highlighter.DrawOneHitBox(this->GetPos(), 0);
        } else if constexpr (kLine) {
            highlighter.DrawOneHitBox(this->GetEndPoint1(), 0);
            highlighter.DrawOneHitBox(this->GetEndPoint2(), 0);
        } else {
            for (const Point& c : m_plane.corners)
                highlighter.DrawOneHitBox(c, 0);
        }
    }

    std::unique_ptr<ZVXObject> WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const override
    {
        // Written as it stands now: its shape and tags are brought up to date first.
        this->Validate();
        auto node = std::make_unique<ZVXGeometry>(this->GetID());
        // A negative index means the object has no place in the stacking order, so zOrder is left
        // unset rather than wrapped into a large unsigned number.
        if (this->GetIndex() >= 0)
            node->zOrder.Set(static_cast<std::uint16_t>(this->GetIndex()));
        node->GeometricFeature = this->GetFeatureType();
        // The IDs are written in basis order, and that order carries meaning: the two-point kinds
        // measure from the first object towards the second.
        for (const ZVObject* basis : this->GetBasisObjects())
            node->BasisObjects.push_back(basis->GetID());
        node->RelationValue = this->GetRelationValue();
        node->PointIsDirected = m_pointIsDirected;
        const Rect b = this->GetBounds();
        // ToFixed multiplies by 65536 / 20, so a document length of 10 is written as 32768.
        node->boundingBox.Set(ZVXRectangle{ToFixed(b.top), ToFixed(b.left), ToFixed(b.bottom), ToFixed(b.right)});
        ZvServices::DocumentIO()->WriteZVObjectToZVX(*this, *node, selection, nextID);
        return node;
    }

    void ReadZVX(const ZVXGraphicObject* object, FontConversionTable& fonts) override
    {
        // The flag is only kept here and handed back by WriteZVX, so it survives reading and
        // writing. A node of another type leaves it alone, and the base class reads the rest in
        // either case.
        if (const auto* node = dynamic_cast<const ZVXGeometry*>(object))
            m_pointIsDirected = node->PointIsDirected;
        Kind::ReadZVX(object, fonts);
    }

    const PlaneFigure& Plane() const { return m_plane; }

protected:
    // Recomputes the coordinates from the basis (which holds at least the minimum).
    virtual void Compute() = 0;
    // The fitted kinds keep their deviation tag.
    virtual void CalcFittedTags() const { }

    // The window area of the object is redrawn when its coordinates change.
    void Redraw(const Rect& before) const
    {
        // Both the old and the new area are needed: without the first the former shape would stay
        // on the screen, without the second the new one would not appear. Off a page there is
        // nothing to redraw.
        if (Page* page = this->GetPage()) {
            page->InvalWindow(before);
            page->InvalWindow(RawBounds());
        }
    }

    // Fits the plane's rectangle round the basis positions seen along the normal.
    void CalcCornersFromObjects(const Point& centre, const Point& n)
    {
        // Builds a frame in which the centre is the origin and the normal runs along z. The basis
        // positions can then be boxed by x and y alone, and the box is carried back with the
        // inverse matrix.
        qk::MatrixTemplate3D<double> m;
        m.m[3][0] = -centre.x;
        m.m[3][1] = -centre.y;
        m.m[3][2] = -centre.z;
        // The turn about x brings the normal into the xz plane. Its x part is still there, which
        // is why the tip is carried through the matrix so far before the angle for the turn about
        // y can be taken.
        m *= RotationX(std::atan2(n.y, n.z));
        const Point tip = m * (centre + n);
        m *= RotationY(std::atan2(tip.x, tip.z));
        double minX = 0;
        double maxX = 0;
        double minY = 0;
        double maxY = 0;
        bool first = true;
        for (const ZVObject* basis : this->GetBasisObjects()) {
            const Point p = m * PositionOf(basis);
            // The first position replaces the zeros, so the box starts at a real point and does
            // not take in the origin of its own accord.
            if (first) {
                minX = maxX = p.x;
                minY = maxY = p.y;
                first = false;
            }
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        // Twice the margin setting is added on every side, so the outline stands clear of the
        // objects. It also gives the rectangle some width when all positions fall on one line.
        const double margin = 2 * this->GetDrawSetting(kZVXProp_MarginWidth).AsDouble();
        const qk::MatrixTemplate3D<double> back = m.GetInverseMatrix();
        // The box is laid in z = 0, which the inverse maps onto the plane through the centre. The
        // corners are listed in turn round the box, as the edge loops expect.
        m_plane.corners = {back * Point(minX - margin, minY - margin, 0), back * Point(maxX + margin, minY - margin, 0),
                           back * Point(maxX + margin, maxY + margin, 0),
                           back * Point(minX - margin, maxY + margin, 0)};
        m_plane.normal = n;
    }

    double BondLength() const { return this->GetDrawSetting(kZVXProp_BondLength).AsDouble(); }

    PlaneFigure m_plane;

private:
    // Reads the stored coordinates without calling Validate, so Redraw can use it in the middle of
    // Compute while the object is still marked invalid.
    Rect RawBounds() const
    {
        if constexpr (kPoint) {
            // Strokes uses the same five line widths, so the box encloses the whole mark. With a
            // line width of 2 it reaches 10 to each side.
            const double r = 5 * this->GetPropLineWid();
            const Point p = Kind::GetPos();
            return {p.y - r, p.x - r, p.y + r, p.x + r};
        } else if constexpr (kLine) {
            // Half the line width is added because the stroke lies evenly on both sides of the
            // line.
            return Grown(Spanned(this->GetEndPoint1(), this->GetEndPoint2()), this->GetPropLineWid() / 2);
        } else {
            // Two boxes of two corners each are joined, which covers all four corners however the
            // rectangle is turned.
            Rect r = Spanned(m_plane.corners[0], m_plane.corners[1]);
            const Rect s = Spanned(m_plane.corners[2], m_plane.corners[3]);
            return {std::min(r.top, s.top), std::min(r.left, s.left), std::max(r.bottom, s.bottom),
                    std::max(r.right, s.right)};
        }
    }

    // The segments the object draws (the normal's arrow draws itself).
    std::vector<std::pair<Point, Point>> Strokes() const
    {
        if constexpr (kPoint) {
            const Point p = this->GetPos();
            const double r = 5 * this->GetPropLineWid();
            // A point is drawn as three strokes through its position. The squares of the two
            // factors add up to 1, so the slanting stroke is as long as the other two.
            return {{{p.x - r, p.y, p.z}, {p.x + r, p.y, p.z}},
                    {{p.x, p.y - r, p.z}, {p.x, p.y + r, p.z}},
                    {{p.x + 0.8660254037844387 * r, p.y - 0.49999999999999994 * r, p.z},
                     {p.x - 0.8660254037844387 * r, p.y + 0.49999999999999994 * r, p.z}}};
        } else if constexpr (kLine) {
            return {{this->GetEndPoint1(), this->GetEndPoint2()}};
        } else {
            const auto& c = m_plane.corners;
            return {{c[0], c[1]}, {c[1], c[2]}, {c[2], c[3]}, {c[3], c[0]}};
        }
    }

    bool m_pointIsDirected = false;
    // Mutable because the const Validate sets it.
    mutable bool m_computing = false;
};

// ---- the points ----

class PointFromPointPointDistance final : public GeometryOf<ZVGeometryPointFromPointPointDistance> {
public:
    using GeometryOf::GeometryOf;

private:
    void Compute() override
    {
        const Point p0 = PositionOf(GetBasisObjects()[0]);
        const Point p1 = PositionOf(GetBasisObjects()[1]);
        // The length comes from x and y alone, as the drawing shows it; z is then scaled by the
        // same factor as the other two.
        const double l = std::hypot(p1.x - p0.x, p1.y - p0.y);
        // Two points on one spot give no direction: the point stays on them.
        if (l == 0) {
            StorePoint(p0);
            return;
        }
        // The relation value is turned from angstroms into document length through the bond
        // length, and dividing by l makes it a fraction of the vector. With p0 at (0,0), p1 at
        // (30,40) and a converted distance of 30, l is 50, the factor 0.6 and the point lands at
        // (18,24). A negative value goes the other way from p0.
        StorePoint(p0 + (p1 - p0) * (GetRelationValue() / kAngstromsPerFixedLen * BondLength() / l));
    }
};

class PointFromPointPointPercentage final : public GeometryOf<ZVGeometryPointFromPointPointPercentage> {
public:
    using GeometryOf::GeometryOf;

private:
    void Compute() override
    {
        const Point p0 = PositionOf(GetBasisObjects()[0]);
        const Point p1 = PositionOf(GetBasisObjects()[1]);
        // The value is a fraction: from x = 10 to x = 30, 0.25 gives 15. Values below 0 or above 1
        // put the point beyond the ends, and two equal points simply give that point.
        StorePoint(p0 + (p1 - p0) * GetRelationValue());
    }
};

class PointFromPointNormalDistance final : public GeometryOf<ZVGeometryPointFromPointNormalDistance> {
public:
    using GeometryOf::GeometryOf;

private:
    void Compute() override
    {
        const auto& basis = GetBasisObjects();
        // The normal may stand first or second in the basis, so it is found by type. Without one
        // the point keeps its old coordinates.
        const auto normalAt = std::find_if(basis.begin(), basis.end(), [](const ZVObject* o) {
            return dynamic_cast<const ZVGeometryNormalFromPointPlane*>(o) != nullptr;
        });
        if (normalAt == basis.end())
            return;
        const auto* normal = dynamic_cast<const ZVGeometryNormalFromPointPlane*>(*normalAt);
        // With the normal in front the second object is the starting point, otherwise the first
        // one is.
        const ZVObject* point = normalAt == basis.begin() ? basis[1] : basis[0];
        const Point pos = PositionOf(point);
        // The ends are read directly and not through PositionOf, so the normal has to be brought
        // up to date first.
        normal->Validate();
        const Point first = normal->GetEndPoint1();
        const Point second = normal->GetEndPoint2();
        // A normal that points straight at the viewer has no length in x and y. The bond length
        // then stands in as the divisor, and if that is 0 too the point is left where it was.
        double l = std::hypot(first.x - second.x, first.y - second.y);
        if (l == 0)
            l = BondLength();
        if (l == 0)
            return;
        // Only the direction of the normal counts, from its second end towards its first; the
        // start is the basis point, wherever the normal itself is drawn.
        StorePoint(pos + (first - second) * (GetRelationValue() / kAngstromsPerFixedLen * BondLength() / l));
    }
};

class CentroidFromPoints final : public GeometryOf<ZVGeometryCentroidFromPoints> {
public:
    using GeometryOf::GeometryOf;

private:
    void Compute() override
    {
        const auto& basis = GetBasisObjects();
        Point sum;
        for (const ZVObject* o : basis)
            sum += PositionOf(o);
        // The test for an empty basis avoids dividing by zero. Every object weighs the same, and
        // one listed twice counts twice.
        StorePoint(basis.empty() ? Point() : sum * (1.0 / static_cast<double>(basis.size())));
    }
};

// ---- the lines ----

double Rounded3(double v) { return std::trunc(v * 1000 + (v > 0 ? 0.5 : -0.5)) / 1000; }

class LineFromPoints final : public GeometryOf<ZVGeometryLineFromPoints> {
public:
    using GeometryOf::GeometryOf;

    // The relation value of a fitted line is no distance along it but its deviation, the number
    // the deviation dialog sets.
    double GetRMSDeviation() const override { return GetRelationValue(); }
    // Clearing the deviation tag drops the allowed deviation.
    void SetTag(const std::string& kind, ZVObjectTag* tag, bool add) override
    {
        // Worked out before the base class's SetTag, after which the old tag could no longer be
        // seen. During an undo the value is left alone, so that undoing does not itself change it.
        const bool removes = tag == nullptr && kind == "deviation" && GetTag(kind) != nullptr && !IsUndoing();
        GeometryOf::SetTag(kind, tag, add);
        if (removes)
            SetRelationValue(0);
    }

private:
    void Compute() override
    {
        std::vector<Point> points;
        for (const ZVObject* o : GetBasisObjects()) {
            const Point p = PositionOf(o);
            // Rounding to thousandths keeps tiny differences in the basis positions out of the
            // fit. It goes half away from zero: 1.2346 becomes 1.235 and -1.2346 becomes -1.235.
            points.emplace_back(Rounded3(p.x), Rounded3(p.y), Rounded3(p.z));
        }
        Point first;
        Point second;
        qk::LineFromPoints(points, first, second);
        // Each end is pushed out by a tenth of the fitted length, so the line shows beyond its
        // outer points: 0 to 100 becomes -10 to 110. The step is taken once, before either end
        // moves, so both sides grow equally.
        const Point d = (second - first) * 0.1;
        second += d;
        first -= d;
        // The old area and the comparison must come before StoreEnds, which overwrites the ends
        // they read.
        const Rect before = GetBoundsBefore();
        const bool moved = !(first == GetEndPoint1()) || !(second == GetEndPoint2());
        StoreEnds(first, second);
        // An unchanged line asks for no redraw, so validating it again does not repaint the
        // window.
        if (moved)
            Redraw(before);
    }
    void CalcFittedTags() const override { CalcTags(); }
    // Repeats the line's own bounds from the stored ends, without a Validate, since it runs inside
    // Compute.
    Rect GetBoundsBefore() const { return Grown(Spanned(GetEndPoint1(), GetEndPoint2()), GetPropLineWid() / 2); }
};

class NormalFromPointPlane final : public GeometryOf<ZVGeometryNormalFromPointPlane> {
public:
    using GeometryOf::GeometryOf;

    void DrawGraphicQD(CwPortBase*& port) const override
    {
        if (port == nullptr)
            return;
        Validate();
        // The arrow lives for this one drawing only and is freed on return. When none can be made
        // the normal is drawn as a plain line by the shared code.
        if (std::unique_ptr<ZVArrow> arrow = TemporaryArrow()) {
            arrow->DrawGraphicQD(port);
            return;
        }
        GeometryOf::DrawGraphicQD(port);
    }
    void DrawGraphicPS(PostScriptSink* sink) const override
    {
        if (sink == nullptr)
            return;
        Validate();
        if (std::unique_ptr<ZVArrow> arrow = TemporaryArrow()) {
            arrow->DrawGraphicPS(sink);
            return;
        }
        GeometryOf::DrawGraphicPS(sink);
    }

private:
    // An arrow off the page from the far end to the foot, in the normal's settings; none while
    // the arrows are not available.
    std::unique_ptr<ZVArrow> TemporaryArrow() const
    {
        if (!ZvServices::Arrows().IsInstalled() || GetPage() == nullptr)
            return nullptr;
        // The arrow is a helper that never joins the drawing, so undo recording is switched off
        // while it is made and set up.
        UndoDisabler noUndo(const_cast<NormalFromPointPlane*>(this));
        std::unique_ptr<ZVArrow> arrow;
        try {
            // The service may still be missing although the test above passed; the exception is
            // caught and leads to the plain line, so drawing goes on.
            arrow = ZvServices::Arrows()->MakeArrow(GetPage());
        } catch (const MissingService&) {
            return nullptr;
        }
        if (!arrow)
            return nullptr;
        arrow->ApplySubtype(20);
        // The head sits at the second end, the foot on the plane, and the tail at the first.
        arrow->SetHeadAndTail(GetEndPoint2(), GetEndPoint1());
        arrow->SetDrawSettings(GetOwnDrawSettings());
        return arrow;
    }

    void Compute() override
    {
        const auto& basis = GetBasisObjects();
        const ZVObject* plane = nullptr;
        const ZVObject* point = nullptr;
        for (const ZVObject* o : basis) {
            // The first plane in the basis becomes the plane, and the first remaining object the
            // point, in whichever order they stand. A second plane can therefore serve as the
            // point through its middle.
            if (plane == nullptr && dynamic_cast<const ZVGeometryPlane*>(o) != nullptr)
                plane = o;
            else if (point == nullptr)
                point = o;
        }
        if (plane == nullptr || point == nullptr)
            return;
        // GetPlaneFrame only copies what is stored, so the plane must be computed before its
        // corners and normal are read.
        plane->Validate();
        const Point pos = PositionOf(point);
        std::array<Point, 4> corners;
        Point n;
        // A plane of a type without a frame leaves the ends as they were.
        if (!GetPlaneFrame(plane, corners, n))
            return;
        const Point d = qk::PointToPlane(pos, corners[0], n);
        const Point second = pos - d;
        const double length = Length(d);
        // Below a length of 1 the point practically lies on the plane and d gives no dependable
        // direction, or none at all, so the plane's own normal is used. This also keeps the
        // division away from zero.
        const Point u = length < 1 ? Point() - n : d * (1 / length);
        // The drawn length depends only on the line width, 50 for a width of 1, and not on how far
        // the point is from the plane.
        const Point first = second - u * (50 * GetPropLineWid());
        // Taken from the stored ends before StoreEnds replaces them; afterwards the old area could
        // no longer be cleared.
        const Rect before = Grown(Spanned(GetEndPoint1(), GetEndPoint2()), GetPropLineWid() / 2);
        StoreEnds(first, second);
        Redraw(before);
    }
};

// ---- the planes ----

class PlaneFromPoints final : public GeometryOf<ZVGeometryPlaneFromPoints> {
public:
    using GeometryOf::GeometryOf;

    std::array<Point, 4> GetCorners() const override { return m_plane.corners; }
    double GetRMSDeviation() const override { return GetRelationValue(); }
    void SetTag(const std::string& kind, ZVObjectTag* tag, bool add) override
    {
        const bool removes = tag == nullptr && kind == "deviation" && GetTag(kind) != nullptr && !IsUndoing();
        GeometryOf::SetTag(kind, tag, add);
        if (removes)
            SetRelationValue(0);
    }

private:
    void Compute() override
    {
        std::vector<Point> points;
        for (const ZVObject* o : GetBasisObjects())
            points.push_back(PositionOf(o));
        Point centre;
        Point n;
        qk::PlaneFromPoints(points, centre, n);
        // The fit leaves the side of the normal open, so the order of the first three points
        // settles it, and swapping two of them turns the plane over. The points are indexed
        // without a size check; this rests on Validate calling Compute only with the minimum
        // basis.
        n = Oriented(n, points[0], points[1], points[2]);
        CalcCornersFromObjects(centre, n);
    }
    // The tag goes with any number of points.
    void CalcFittedTags() const override { CalcTags(); }
};

class PlaneFromPointLine final : public GeometryOf<ZVGeometryPlaneFromPointLine> {
public:
    using GeometryOf::GeometryOf;

private:
    void Compute() override
    {
        const auto& basis = GetBasisObjects();
        // Anything but one point and one line leaves the rectangle as it was.
        if (basis.size() != 2)
            return;
        // The two may come in either order. If the first is no line the second has to be one,
        // otherwise the cast below gives null and nothing is computed.
        const bool lineFirst = dynamic_cast<const ZVGeometryLine*>(basis[0]) != nullptr;
        const auto* line = dynamic_cast<const ZVGeometryLine*>(lineFirst ? basis[0] : basis[1]);
        if (line == nullptr)
            return;
        const Point p = PositionOf(lineFirst ? basis[1] : basis[0]);
        // The ends are taken straight from the line, so it is validated here rather than through
        // PositionOf.
        line->Validate();
        const Point a = line->GetEndPoint1();
        const Point b = line->GetEndPoint2();
        Point centre;
        Point n;
        qk::PlaneFromPoints({p, a, b}, centre, n);
        // The side follows from the point and the line's two ends, always in that order, so
        // swapping the two basis objects does not turn the plane over.
        CalcCornersFromObjects(centre, Oriented(n, p, a, b));
    }
};

}  // namespace

// Gives the stored frame as it stands and does not validate, so the caller has to do that first,
// as the normal does. For null or an object that is neither plane kind it returns false and leaves
// both outputs untouched.
bool GetPlaneFrame(const ZVObject* object, std::array<Point, 4>& corners, Point& normal)
{
    const PlaneFigure* plane = nullptr;
    if (const auto* a = dynamic_cast<const PlaneFromPoints*>(object))
        plane = &a->Plane();
    else if (const auto* b = dynamic_cast<const PlaneFromPointLine*>(object))
        plane = &b->Plane();
    if (plane == nullptr)
        return false;
    corners = plane->corners;
    normal = plane->normal;
    return true;
}

// The concrete classes are hidden in this source, so a new kind needs its own case here. An
// unknown feature gives null, which the caller must expect; otherwise the caller owns the object.
std::unique_ptr<ZVGeometry> MakeGeometryObject(Page* page, ZVXGeometricFeature feature)
{
    switch (feature) {
    case kZVXGeometricFeature_PointFromPointPointDistance:
        return std::make_unique<PointFromPointPointDistance>(page);
    case kZVXGeometricFeature_PointFromPointPointPercentage:
        return std::make_unique<PointFromPointPointPercentage>(page);
    case kZVXGeometricFeature_PointFromPointNormalDistance:
        return std::make_unique<PointFromPointNormalDistance>(page);
    case kZVXGeometricFeature_LineFromPoints:
        return std::make_unique<LineFromPoints>(page);
    case kZVXGeometricFeature_PlaneFromPoints:
        return std::make_unique<PlaneFromPoints>(page);
    case kZVXGeometricFeature_PlaneFromPointLine:
        return std::make_unique<PlaneFromPointLine>(page);
    case kZVXGeometricFeature_CentroidFromPoints:
        return std::make_unique<CentroidFromPoints>(page);
    case kZVXGeometricFeature_NormalFromPointPlane:
        return std::make_unique<NormalFromPointPlane>(page);
    default:
        return nullptr;
    }
}

// The basis list is a separate base class, so it is reached by a dynamic cast. The result is null
// for an object without one, and the dialogs use it unchecked on what the page has just made.
OrderedBasis* BasisOf(ZVObject* object) { return dynamic_cast<OrderedBasis*>(object); }

namespace {

// Puts the new object under its basis by raising everything else from the lowest basis index
// upwards. With A, B, C and the new object at 0 to 3 and B as the basis, B and C go to the front
// in turn, leaving A, new, B, C.
void MoveBehind(ZVObject* made, const std::vector<ZVObject*>& basis)
{
    if (basis.empty() || made->GetPage() == nullptr)
        return;
    std::int32_t lowest = -1;
    bool first = true;
    for (const ZVObject* o : basis) {
        // A null entry counts as index -1, which makes every other object on the page move in
        // front of the new one.
        const std::int32_t index = o != nullptr ? o->GetIndex() : -1;
        if (first || index < lowest)
            lowest = index;
        first = false;
    }
    // Copied first: bringing objects to the front reorders the page's set.
    std::vector<ZVObject*> above;
    for (ZVObject* o : made->GetPage()->GetObjects())
        if (o != made && o->GetIndex() >= lowest)
            above.push_back(o);
    // Raised in the order they were collected, so these objects keep their order among themselves.
    for (ZVObject* o : above)
        o->BringToFront();
}

}  // namespace

void MoveGeometryBehindBasisObjs(ZVGeometry* geometry, const std::vector<ZVObject*>& basis)
{
    if (geometry != nullptr)
        MoveBehind(geometry, basis);
}

void MoveConstraintBehindBasisObjs(ZVConstraint* constraint, const std::vector<ZVObject*>& basis)
{
    if (constraint != nullptr)
        MoveBehind(constraint, basis);
}
