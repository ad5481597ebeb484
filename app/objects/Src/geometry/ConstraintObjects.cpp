// The three constraint kinds of 3-D queries: a distance (dashed segment), an angle or dihedral
// (an arc, with the dihedral's arms laid across the axis) and an exclusion sphere (three wire
// ellipses), each with its range tag.

#include "GeometryMath.h"
#include "GeometryObjects.h"

#include "CwPoly.h"
#include "CwPortBase.h"
#include "ObjectHighlighterBase.h"
#include "Page.h"
#include "PageDraw.h"
#include "PostScriptSink.h"
#include "ZVGraphic.h"
#include "ZVObjectTag.h"
#include "ZVSpline.h"
#include "ZvArrowService.h"
#include "ZvDocumentIOService.h"
#include "ZvGraphicService.h"
#include "ZvServices.h"

#include "ZVXDrawingSettings.h"
#include "ZVXGeometry.h"
#include "qkGeometry.h"

#include <algorithm>
#include <cmath>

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

// Vectors no longer than this have no usable direction.
constexpr double kTiny = 1e-10;

// A vector too short to have a direction is returned unchanged, which avoids a division by zero.
// Callers therefore get either length 1 or practically nothing.
Point Unit(const Point& p)
{
    const double l = Length(p);
    return l > kTiny ? p * (1 / l) : p;
}
Point Mean(const Point& a, const Point& b) { return (a + b) * 0.5; }

// The smallest rectangle around both, in the member order top, left, bottom, right.
Rect United(const Rect& a, const Rect& b)
{
    return {std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom), std::max(a.right, b.right)};
}

bool IsConstraintLine(const ZVObject* o) { return dynamic_cast<const ZVGeometryLine*>(o) != nullptr; }
bool IsConstraintPlane(const ZVObject* o) { return dynamic_cast<const ZVGeometryPlane*>(o) != nullptr; }

// The plane is validated first so that its frame is current. A plane without a frame gives its own
// position instead.
Point CornerMean(const ZVObject* plane)
{
    std::array<Point, 4> corners;
    Point n;
    plane->Validate();
    if (!GetPlaneFrame(plane, corners, n))
        return plane->GetPos();
    return (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25;
}

// What every constraint kind shares.
template <class Kind>
class ConstraintOf : public BasisListOf<Kind> {
public:
    using BasisListOf<Kind>::BasisListOf;
    using Kind::IsInPolygon;
    using Kind::WriteZVX;

    double GetLowerValue() const override { return m_minimum; }
    double GetUpperValue() const override { return m_maximum; }
    void SetLowerValue(double value) override { m_minimum = value; }
    void SetUpperValue(double value) override { m_maximum = value; }

    bool ValidSetting(ZVXDatumID id) const override
    {
        return id == kZVXProp_ForegroundColor || id == kZVXProp_BondLength || id == kZVXProp_LineWidth ||
            id == kZVXProp_HashSpacing || id == kZVXProp_LabelStyleFont || id == kZVXProp_LabelStyleSize ||
            id == kZVXProp_LabelStyleFace || id == kZVXProp_LabelStyleColor;
    }
    // A constraint can be copied when all its basis objects can; with no basis objects the answer
    // is yes.
    bool CanCopy() const override
    {
        const auto& basis = this->GetBasisObjects();
        return std::all_of(basis.begin(), basis.end(), [](const ZVObject* o) { return o->CanCopy(); });
    }
    // Grouping and selecting do nothing, as a constraint depends on its basis objects and is not
    // handled on its own.
    void SetGroup(ZVGroupLikeThing*) override { }
    void Select() override { }
    bool DrawWithGraphic() const override { return true; }
    // Says which tools may act on a constraint. The point is not looked at; Near does the
    // geometric test.
    bool IsHitByTool(ToolID tool, const Point&, bool, bool) const override
    {
        return tool == kEraserTool || tool == kSelectionTool;
    }

    // Clearing the range tag takes the whole constraint away.
    void SetTag(const std::string& kind, ZVObjectTag* tag, bool add) override
    {
        // A null tag clears the one of that kind. During undo the tag may be cleared without
        // taking the constraint along, since undo restores the parts itself.
        if (tag == nullptr && (kind == "distance" || kind == "angle") && this->GetTag(kind) != nullptr &&
            !this->IsUndoing()) {
            Delete();
            // Returns at once, so the object is not touched after it has been deleted.
            return;
        }
        Kind::SetTag(kind, tag, add);
    }
    void RemoveTag(ZVObjectTag* tag) override
    {
        if (tag == nullptr)
            return;
        // Here the name of the tag decides, and the range tag of either kind takes the constraint
        // with it. Other tags are simply removed.
        if (tag->GetName() == "distance" || tag->GetName() == "angle") {
            Delete();
            return;
        }
        Kind::RemoveTag(tag);
    }

    void Delete() override { DeleteDerived(this, this->HasMinimumBasis()); }
    void RemoveFromPage() override
    {
        // Does nothing for a constraint that is on no page. The cast gives the pointer type that
        // the page's list of constraints holds.
        if (Page* page = this->GetPage())
            RemoveDerivedFromPage(page, page->Constraints(), static_cast<ZVConstraint*>(this));
    }
    void OnHover(const ObjectHighlighterBase& highlighter, bool a, bool b, bool c) const override
    {
        Kind::OnHover(highlighter, a, b, c);
        // The basis objects light up along with the constraint, so the user sees what it measures.
        for (ZVObject* basis : this->GetBasisObjects())
            basis->Highlight(highlighter);
    }
    void InvalidateSelectionHighlights() override
    {
        Kind::InvalidateSelectionHighlights();
        Page* page = this->GetPage();
        if (page == nullptr)
            return;
        // The margin makes room for highlights drawn outside the bounds: a tolerance of 3 and a
        // line width of 1 grow the rectangle by 7 on each side.
        for (ZVObject* basis : this->GetBasisObjects())
            page->InvalWindow(Grown(basis->GetBounds(), 2 * basis->GetInternTolerance() + basis->GetPropLineWid()));
    }

    std::unique_ptr<ZVXObject> WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const override
    {
        // Written as it stands now: its shape and tags are brought up to date first.
        this->Validate();
        auto node = std::make_unique<ZVXConstraint>(this->GetID());
        // A negative index means there is no place in the stacking order, and the property is then
        // left unset.
        if (this->GetIndex() >= 0)
            node->zOrder.Set(static_cast<std::uint16_t>(this->GetIndex()));
        node->ConstraintType = this->GetConstraintType();
        // The basis is stored as object IDs, in the order in which the constraint holds it. That
        // order matters on the way back: with three points, the second is the vertex.
        for (const ZVObject* basis : this->GetBasisObjects())
            node->BasisObjects.push_back(basis->GetID());
        node->ConstraintMin = m_minimum;
        node->ConstraintMax = m_maximum;
        node->IgnoreUnconnectedAtoms = m_ignoreUnconnected;
        node->DihedralIsChiral = m_dihedralIsChiral;
        // Taken after the validation above, so the box in the file matches the figure being
        // written.
        const Rect b = this->GetBounds();
        node->boundingBox.Set(ZVXRectangle{ToFixed(b.top), ToFixed(b.left), ToFixed(b.bottom), ToFixed(b.right)});
        ZvServices::DocumentIO()->WriteZVObjectToZVX(*this, *node, selection, nextID);
        return node;
    }
    void ReadZVX(const ZVXGraphicObject* object, FontConversionTable& fonts) override
    {
        // A node of another type leaves both flags as they are; the base class reads it in either
        // case.
        if (const auto* node = dynamic_cast<const ZVXConstraint*>(object)) {
            m_ignoreUnconnected = node->IgnoreUnconnectedAtoms;
            m_dihedralIsChiral = node->DihedralIsChiral;
        }
        Kind::ReadZVX(object, fonts);
    }

protected:
    double BondLength() const { return this->GetDrawSetting(kZVXProp_BondLength).AsDouble(); }
    // Ends a validation: the tags are placed round the new figure, which must look valid to them.
    void FinishValidation() const
    {
        // Validate returns at once while the flag is set, so tags that ask for the constraint's
        // bounds do not start the validation again. The flag is cleared afterwards so that the
        // base class does not take its own validation as already done.
        this->SetValidFlag(true);
        this->CalcTags();
        this->SetValidFlag(false);
        Kind::Validate();
    }
    void Redraw(const Rect& area) const
    {
        if (Page* page = this->GetPage())
            page->InvalWindow(area);
    }

private:
    double m_minimum = 0;
    double m_maximum = 1;
    bool m_ignoreUnconnected = false;
    bool m_dihedralIsChiral = false;
};

// ---- distance ----

class DistanceConstraint final : public ConstraintOf<ZVConstraintDistance> {
public:
    using ConstraintOf::ConstraintOf;

    Point GetPoint1() const override { return m_points[1]; }
    Point GetPoint2() const override { return m_points[2]; }
    const std::array<Point, 4>& Points() const { return m_points; }

    // Recomputes the four points from the basis and reports the old and the new area if the
    // measured ends moved. With any number of basis objects other than two, the points stay as
    // they were.
    void Validate() const override
    {
        if (IsValid())
            return;
        if (GetBasisObjects().size() == 2) {
            // Taken before the points are overwritten; otherwise the old line would stay on
            // screen.
            const Rect before = RawBounds();
            const Point p1 = m_points[1];
            const Point p2 = m_points[2];
            CalcPointsFromGeometries(GetBasisObjects(), m_points[0], m_points[1], m_points[2], m_points[3]);
            // The two measured ends decide whether to redraw, since the reported area is built
            // from them.
            if (!(p1 == m_points[1]) || !(p2 == m_points[2])) {
                Redraw(before);
                Redraw(RawBounds());
            }
        }
        FinishValidation();
    }
    Rect GetBoundsWithoutTags() const override
    {
        if (GetBasisObjects().size() == 2)
            Validate();
        return RawBounds();
    }
    bool Near(const Point& p) const override
    {
        Validate();
        const double t = GetInternTolerance();
        // The box test is cheap and rules out most points before the distance to the segment is
        // worked out.
        if (!InsideWithSlack(Grown(Spanned(m_points[1], m_points[2]), t), p))
            return false;
        return qk::DistToLineSegment2D(p, m_points[1], m_points[2]) < t;
    }
    bool IsInPolygon(const CwPoly& polygon) const override
    {
        Validate();
        // Both ends must lie inside, which keeps a lasso that just crosses the line from catching
        // it.
        return polygon.IsInside(m_points[1].x, m_points[1].y) && polygon.IsInside(m_points[2].x, m_points[2].y);
    }
    void HighlightObject(const ObjectHighlighterBase& highlighter) const override
    {
        Validate();
        highlighter.DrawOneHitBox(m_points[1], 0);
        highlighter.DrawOneHitBox(m_points[2], 0);
    }
    void DrawGraphicQD(CwPortBase*& port) const override
    {
        if (port == nullptr)
            return;
        Validate();
        port->ChoosePenColor(GetColor(), IsHighlighted());
        const double w = GetPropLineWid();
        // A dash is at least as long as the line is wide: a spacing of 2 with a width of 3 gives
        // dashes of 3.
        const double dash = std::max(GetPropHashSpacing(), w);
        for (const auto& [from, to] : Segments())
            DrawPolyDash(GetScale(), port, from, to, w, dash);
    }
    void DrawGraphicPS(PostScriptSink* sink) const override
    {
        if (sink == nullptr)
            return;
        Validate();
        // Save and restore enclose the colour change, so it does not carry over to what is drawn
        // next.
        sink->PSGSave();
        sink->PScolor(GetColor());
        for (const auto& [from, to] : Segments()) {
            sink->MovePenAbs(GetScale(), from);
            sink->DrawLineAbs(GetScale(), to);
        }
        sink->PSGRestore();
    }

private:
    // Works from the stored points without validating, which is what allows Validate to call it.
    Rect RawBounds() const { return Grown(Spanned(m_points[1], m_points[2]), GetPropLineWid() / 2); }
    // The measured segment, then the extensions that have a length.
    std::vector<std::pair<Point, Point>> Segments() const
    {
        // Between two points the outer points coincide with the measured ends, and this one
        // segment is all there is. For a line or plane, an extension may run from the foot of the
        // measurement to the middle of that object.
        std::vector<std::pair<Point, Point>> segments{{m_points[1], m_points[2]}};
        if (!(m_points[0] == m_points[1]))
            segments.emplace_back(m_points[0], m_points[1]);
        if (!(m_points[3] == m_points[2]))
            segments.emplace_back(m_points[2], m_points[3]);
        return segments;
    }

    // Points 1 and 2 are the measured ends, and 0 and 3 the outer ends of the extensions. They are
    // mutable because the const Validate refreshes them.
    mutable std::array<Point, 4> m_points{};
};

// ---- angle ----

class AngleConstraint final : public ConstraintOf<ZVConstraintAngle> {
public:
    using ConstraintOf::ConstraintOf;

    Point GetPoint1() const override { return m_b; }
    Point GetPoint2() const override { return m_c; }
    // May be null, for instance before the first validation or when no arrow service is installed.
    const ZVSpline* Figure() const { return m_figure.get(); }

    // The middle of the arc: from the vertex towards the mean of the arc's ends, by the arc's
    // radius. With the vertex at (0, 0) and ends at (10, 0) and (0, 10) this gives about (7.07,
    // 7.07). When the ends lie opposite each other the direction vanishes and the vertex itself is
    // returned. It does not validate first, so a caller needing current points must.
    Point GetPos() const override
    {
        const Point towards = Unit(Mean(m_b, m_c) - m_a);
        return m_a + towards * Length(m_b - m_a);
    }

    void Invalidate() const override
    {
        // An invalid constraint has already passed the news on to its figure, so the work is not
        // repeated.
        if (!IsValid())
            return;
        ConstraintOf::Invalidate();
        if (m_figure)
            m_figure->Invalidate();
    }

    // Works out vertex and arc ends from the basis and rebuilds the figure when these, the
    // settings or the colour have changed. An unchanged figure is kept and just the tags are
    // placed again.
    void Validate() const override
    {
        if (IsValid())
            return;
        // The old points are copied because CalcAngleFromGeometries overwrites the members.
        const Point a = m_a;
        const Point b = m_b;
        const Point c = m_c;
        Point d;
        Point e;
        Point f;
        Point g;
        CalcAngleFromGeometries(GetBasisObjects(), BondLength(), m_a, m_b, m_c, d, e, f, g);
        if (m_figure && a == m_a && b == m_b && c == m_c && m_figure->GetOwnDrawSettings() == GetOwnDrawSettings() &&
            m_figure->GetColor() == GetColor()) {
            FinishValidation();
            return;
        }
        {
            // The figure is derived from the basis objects, so building it must leave no undo
            // steps. The cast is needed because validation is const.
            UndoDisabler noUndo(const_cast<AngleConstraint*>(this));
            // The spline is made on first need and then reused. Without the service the constraint
            // goes on with no figure, and the other methods test for that.
            if (!m_figure && ZvServices::Arrows().IsInstalled()) {
                try {
                    m_figure = ZvServices::Arrows()->MakeSpline(GetPage());
                } catch (const MissingService&) {
                    m_figure.reset();
                }
            }
            if (m_figure) {
                // The old control points are cleared first, so that arms from an earlier build do
                // not remain in the new arc.
                m_figure->SetControlPoints({});
                m_figure->ComputeArc3D(m_a, m_b, m_c, false);
                const auto& basis = GetBasisObjects();
                // Three basis objects form a plain angle, for which the arc is enough; the other
                // combinations are dihedrals and get arms.
                if (basis.size() != 3)
                    AddDihedralArms(d, e, f, g);
                // Copying settings and colour here is also what lets the comparison above find the
                // figure unchanged next time.
                m_figure->SetDrawSettings(GetOwnDrawSettings());
                m_figure->SetColor(GetColor());
                m_figure->Invalidate();
            }
        }
        FinishValidation();
    }

    Rect GetBoundsWithoutTags() const override
    {
        const auto& basis = GetBasisObjects();
        if (basis.size() >= 2) {
            Validate();
            // Without a figure the bounds shrink to the vertex, as a rectangle without size.
            return m_figure ? m_figure->GetBounds() : Rect(m_a.y, m_a.x, m_a.y, m_a.x);
        }
        if (basis.empty())
            return {};
        // With a single basis object there is no angle to compute, so that object's bounds stand
        // in.
        Rect r = basis.front()->GetBounds();
        for (const ZVObject* o : basis)
            r = United(r, o->GetBounds());
        return r;
    }
    void DrawGraphicQD(CwPortBase*& port) const override
    {
        Validate();
        if (m_figure && port != nullptr)
            m_figure->DrawGraphicQD(port);
    }
    void DrawGraphicPS(PostScriptSink* sink) const override
    {
        Validate();
        if (m_figure && sink != nullptr)
            m_figure->DrawGraphicPS(sink);
    }
    bool Near(const Point& p) const override
    {
        Validate();
        // Without a figure there is nothing to hit.
        return m_figure && m_figure->Near(p);
    }
    bool IsInPolygon(const CwPoly& polygon) const override
    {
        Validate();
        return m_figure && m_figure->IsInPolygon(polygon);
    }
    void HighlightObject(const ObjectHighlighterBase& highlighter) const override
    {
        // Needed before GetPos, which reads the stored points as they are.
        Validate();
        highlighter.DrawOneHitBox(GetPos(), 0);
    }

private:
    // The dihedral's figure: the arc's ends joined to the arm ends and the axis, and the planes'
    // centres for two planes.
    void AddDihedralArms(const Point& d, const Point& e, const Point& f, const Point& g) const
    {
        // The spline stays one continuous stroke: from g along the arc to s2, out to d and back,
        // to the vertex, along the axis where there is one to draw, and then to the vertex and s1
        // again. Parts that lead nowhere are drawn out and back.
        std::vector<Point> points = m_figure->GetControlPoints();
        if (points.size() < 2)
            return;
        // The first and last control points are handles, so the curve itself starts at the second
        // and ends at the last but one.
        const Point s1 = points[1];
        const Point s2 = points[points.size() - 2];
        // Pulling the outer handles onto the ends lets straight lines join the arc there without a
        // bulge.
        points.front() = s1;
        points.back() = s2;
        // A corner takes three equal control points, the point and its two handles; this one puts
        // g ahead of the arc.
        points.insert(points.begin(), 3, g);
        m_figure->SetControlPoints(points);
        const auto& basis = GetBasisObjects();
        for (const Point& p : {d, s2, m_a})
            m_figure->AppendCorner(p);
        // Two lines or two planes have no drawn bond as their axis, so the stretch from e to f is
        // added. For a plane the stroke also visits its centre and returns to the axis.
        if (basis.size() == 2) {
            m_figure->AppendCorner(e);
            if (IsConstraintPlane(basis[0])) {
                m_figure->AppendCorner(CornerMean(basis[0]));
                m_figure->AppendCorner(e);
            }
            m_figure->AppendCorner(f);
            if (IsConstraintPlane(basis[1])) {
                m_figure->AppendCorner(CornerMean(basis[1]));
                m_figure->AppendCorner(f);
            }
        }
        m_figure->AppendCorner(m_a);
        m_figure->AppendCorner(s1);
    }

    // Vertex and the two arc ends. Validate compares them with their former values to decide
    // whether the figure must be rebuilt.
    mutable Point m_a;
    mutable Point m_b;
    mutable Point m_c;
    mutable std::unique_ptr<ZVSpline> m_figure;
};

// ---- exclusion sphere ----

class SphereConstraint final : public ConstraintOf<ZVConstraintSphere> {
public:
    using ConstraintOf::ConstraintOf;

    Point GetPoint1() const override { return GetPos(); }
    Point GetPoint2() const override { return GetPos(); }
    // The pointers still belong to the constraint and must not outlive it. The list is empty until
    // a validation has built the ellipses.
    std::vector<const ZVGraphicEllipse*> Figure() const
    {
        std::vector<const ZVGraphicEllipse*> figure;
        for (const auto& e : m_ellipses)
            figure.push_back(e.get());
        return figure;
    }

    // The sphere sits on its first basis object; without one the origin is returned.
    Point GetPos() const override
    {
        const auto& basis = GetBasisObjects();
        return basis.empty() ? Point() : PositionOf(basis.front());
    }

    void Invalidate() const override
    {
        if (!IsValid())
            return;
        ConstraintOf::Invalidate();
        for (const auto& e : m_ellipses)
            e->Invalidate();
    }

    void Validate() const override
    {
        if (IsValid())
            return;
        // Without a basis object there is no centre, so no figure is built, but the tags are still
        // brought up to date.
        if (!GetBasisObjects().empty())
            BuildFigure();
        for (ZVObjectTag* tag : GetTags())
            tag->Invalidate();
        FinishValidation();
    }

    // Computed from centre and radius and not from the ellipses, so it needs no validation and
    // works without a figure.
    Rect GetBoundsWithoutTags() const override
    {
        const Point c = GetPos();
        const double r = Radius();
        return {c.y - r, c.x - r, c.y + r, c.x + r};
    }
    void DrawGraphicQD(CwPortBase*& port) const override
    {
        Validate();
        if (port == nullptr)
            return;
        for (const auto& e : m_ellipses)
            e->DrawGraphicQD(port);
    }
    void DrawGraphicPS(PostScriptSink* sink) const override
    {
        Validate();
        if (sink == nullptr)
            return;
        for (const auto& e : m_ellipses)
            e->DrawGraphicPS(sink);
    }
    bool Near(const Point& p) const override
    {
        Validate();
        // The slack box rules out distant points first. After that, being close to one of the
        // ellipses is enough.
        if (!InsideWithSlack(Grown(GetBounds(), GetInternTolerance()), p))
            return false;
        return std::any_of(m_ellipses.begin(), m_ellipses.end(), [&](const auto& e) { return e->Near(p); });
    }
    bool IsInPolygon(const CwPoly& polygon) const override
    {
        Validate();
        // One ellipse inside the polygon is enough here, whereas a distance needs both its ends
        // inside.
        return std::any_of(m_ellipses.begin(), m_ellipses.end(),
                           [&](const auto& e) { return e->IsInPolygon(polygon); });
    }
    void HighlightObject(const ObjectHighlighterBase& highlighter) const override
    {
        const Point c = GetPos();
        // The page length of one unit of the constraint's value. The four boxes stand at this
        // distance whatever the radius is, and so lie on the rim when the upper value is 1.
        const double k = BondLength() / kAngstromsPerFixedLen;
        for (const Point& offset : {Point(k, 0, 0), Point(-k, 0, 0), Point(0, k, 0), Point(0, -k, 0)})
            highlighter.DrawOneHitBox(c + offset, 0);
    }

private:
    // The upper value of the range sets the size: a value of 2 gives twice the radius that a value
    // of 1 does.
    double Radius() const { return GetUpperValue() * BondLength() / kAngstromsPerFixedLen; }

    // Makes the ellipses on the first call and from then on just moves and resizes them. Undo is
    // off, as they are derived from the basis object.
    void BuildFigure() const
    {
        UndoDisabler noUndo(const_cast<SphereConstraint*>(this));
        if (m_ellipses.empty()) {
            for (int i = 0; i < 3; ++i) {
                std::unique_ptr<ZVGraphicEllipse> e;
                try {
                    e = ZvServices::Graphics()->MakeEllipse(GetPage());
                } catch (const MissingService&) {
                    // Ellipses made before the failure are dropped, so the next validation starts
                    // again from none.
                    m_ellipses.clear();
                    return;
                }
                if (!e)
                    return;
                m_ellipses.push_back(std::move(e));
            }
        }
        const double r = Radius();
        const Point centre = GetPos();
        // A full circle and two flattened ellipses, one lying and one standing, suggest a ball.
        // For a radius of 10 the half axes are 10 by 10, 10 by 4 and 4 by 10.
        const std::array<std::pair<Point, Point>, 3> axes{{{Point(r, 0, 0), Point(0, r, 0)},
                                                           {Point(r, 0, 0), Point(0, 0.4 * r, 0)},
                                                           {Point(0, r, 0), Point(0.4 * r, 0, 0)}}};
        for (std::size_t i = 0; i < m_ellipses.size(); ++i) {
            ZVGraphicEllipse& e = *m_ellipses[i];
            e.SetDrawSettings(GetOwnDrawSettings());
            e.SetMajorAxis(axes[i].first);
            e.SetMinorAxis(axes[i].second);
            e.SetPos(centre);
            // The ellipses are marked stale after the new values and validated at once, so drawing
            // and hit tests find them ready.
            e.Invalidate();
            e.Validate();
        }
    }

    mutable std::vector<std::unique_ptr<ZVGraphicEllipse>> m_ellipses;
};

}  // namespace

// The caller owns the result and must expect null for a kind that is none of the three.
std::unique_ptr<ZVConstraint> MakeConstraintObject(Page* page, ZVXConstraintType kind)
{
    switch (kind) {
    case kZVXConstraintType_Distance:
        return std::make_unique<DistanceConstraint>(page);
    case kZVXConstraintType_Angle:
        return std::make_unique<AngleConstraint>(page);
    case kZVXConstraintType_ExclusionSphere:
        return std::make_unique<SphereConstraint>(page);
    default:
        return nullptr;
    }
}

// Sorts the basis by type first, so the order of a point and a line, or a point and a plane, does
// not matter. p1 and p2 become the measured ends; p0 and p3 are outer ends that coincide with them
// where no extension is wanted.
void CalcPointsFromGeometries(const std::vector<ZVObject*>& basis, Point& p0, Point& p1, Point& p2, Point& p3)
{
    const ZVObject* first = nullptr;
    const ZVObject* later = nullptr;
    const ZVObject* line = nullptr;
    const ZVObject* plane = nullptr;
    for (const ZVObject* o : basis) {
        // Positions and frames are read below, so the basis objects must be current.
        o->Validate();
        if (IsConstraintLine(o))
            line = o;
        else if (IsConstraintPlane(o))
            plane = o;
        else if (first == nullptr)
            first = o;
        else
            later = o;
    }
    if (first != nullptr && line != nullptr) {
        const auto* l = dynamic_cast<const ZVGeometryLine*>(line);
        const Point a = l->GetEndPoint1();
        const Point b = l->GetEndPoint2();
        p0 = p1 = first->GetPos();
        // A second point on the perpendicular through p1. For a line from (0, 0) to (10, 0) and p1
        // at (3, 5) it is (3, -5); the foot is then (3, 0), and the extension runs on to the
        // line's middle at (5, 0).
        const Point across = p1 + Point(b.y - a.y, a.x - b.x, 0);
        // Starts at p1, so the foot has a defined value before the intersection is looked for.
        Point foot = p1;
        qk::FindIntersection2D(a, b, p1, across, &foot);
        p2 = foot;
        p3 = Mean(a, b);
    } else if (first != nullptr && plane != nullptr) {
        std::array<Point, 4> corners;
        Point n;
        p0 = p1 = first->GetPos();
        if (GetPlaneFrame(plane, corners, n)) {
            // Subtracting the point's offset from the plane drops it perpendicularly onto the
            // plane. The extension then leads to the centre of the four corners.
            p2 = p1 - qk::PointToPlane(p1, corners[0], n);
            p3 = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25;
        }
    } else if (first != nullptr && later != nullptr) {
        p0 = p1 = first->GetPos();
        p2 = p3 = later->GetPos();
    } else if (basis.size() == 2) {
        // Two lines or two planes (only from files): the distance between their middles.
        p0 = p1 = basis[0]->GetPos();
        p2 = p3 = basis[1]->GetPos();
    }
}

// Puts the vertex in a, the arc ends in b and c, the arm ends in d and g and the axis ends in e
// and f. It handles three points, two lines, two planes or four points; other mixtures return
// false and leave the outputs untouched. With three points d to g have no meaning.
bool CalcAngleFromGeometries(const std::vector<ZVObject*>& basis, double bondLength, Point& a, Point& b, Point& c,
                             Point& d, Point& e, Point& f, Point& g)
{
    std::vector<Point> positions;
    std::vector<const ZVGeometryLine*> lines;
    std::vector<const ZVObject*> planes;
    for (const ZVObject* o : basis) {
        o->Validate();
        if (const auto* line = dynamic_cast<const ZVGeometryLine*>(o))
            lines.push_back(line);
        else if (IsConstraintPlane(o))
            planes.push_back(o);
        else
            positions.push_back(o->GetPos());
    }
    const std::size_t nPos = positions.size();
    const std::size_t nLines = lines.size();
    const std::size_t nPlanes = planes.size();
    Point u;
    Point w;
    // The second point is the vertex, and the directions run from it to the other two.
    if (nPos == 3 && nLines == 0 && nPlanes == 0) {
        a = positions[1];
        u = positions[0] - a;
        w = positions[2] - a;
    } else if (nPos == 0 && nLines == 2 && nPlanes == 0) {
        d = lines[0]->GetEndPoint1();
        e = lines[0]->GetEndPoint2();
        f = lines[1]->GetEndPoint1();
        g = lines[1]->GetEndPoint2();
        // Squared distances are enough to find the nearest pair of ends, and they save the roots.
        const auto sq = [](const Point& x, const Point& y) {
            const Point v = x - y;
            return v.x * v.x + v.y * v.y + v.z * v.z;
        };
        const double df = sq(d, f);
        const double dg = sq(d, g);
        const double ef = sq(e, f);
        const double eg = sq(e, g);
        const double least = std::min({df, dg, ef, eg});
        // The nearest ends become E and F.
        if (least == dg) {
            std::swap(d, e);
            std::swap(f, g);
        } else if (least == df) {
            std::swap(d, e);
        } else if (least == eg) {
            std::swap(f, g);
        }
        // The vertex lies midway between the near ends, and both directions point away from them
        // along the lines.
        a = Mean(e, f);
        u = d - e;
        w = g - f;
    } else if (nPos == 0 && nLines == 0 && nPlanes == 2) {
        std::array<Point, 4> corners;
        Point n1;
        Point n2;
        GetPlaneFrame(planes[0], corners, n1);
        const Point c1 = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25;
        GetPlaneFrame(planes[1], corners, n2);
        const Point c2 = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25;
        // Values for planes that do not meet in a line: the axis ends then equal the centres, the
        // directions are zero and the figure has no arms.
        b = e = c1;
        c = f = c2;
        Point l;
        Point dir;
        if (qk::LineIntersectionOfPlanes(c1, n1, c2, n2, l, dir) == 1) {
            // The centre of each plane is projected onto the line where the planes meet, so its
            // arm leaves the axis at a right angle.
            e = l + dir * qk::Dot(c1 - l, dir);
            f = l + dir * qk::Dot(c2 - l, dir);
            a = Mean(e, f);
            // When both centres project onto the same point the axis would have no direction, so
            // its ends are moved apart by one step each way. The vertex was taken before and stays
            // in the middle.
            if (e == f) {
                e += dir;
                f -= dir;
            }
        } else {
            a = Mean(c1, c2);
        }
        u = c1 - e;
        w = c2 - f;
    } else if (nPos == 4 && nLines == 0 && nPlanes == 0) {
        d = positions[0];
        e = positions[1];
        f = positions[2];
        g = positions[3];
        // The axis is the bond between the second and third points, and the arms lead to the first
        // and fourth.
        a = Mean(positions[1], positions[2]);
        u = positions[0] - positions[1];
        w = positions[3] - positions[2];
    } else {
        return false;
    }
    // The radius is half the average arm length, but at most the bond length. With a bond length
    // of 30, arms of 40 and 60 give 25, while two arms of 80 would give 40 and are held to 30.
    const double r = std::min(bondLength, (Length(u) + Length(w)) / 4);
    u = Unit(u);
    w = Unit(w);
    b = a + u * r;
    c = a + w * r;
    d = e + u * r;
    g = f + w * r;
    if (basis.size() != 3) {
        // The arms lie across the axis, in the plane through its middle.
        const Point v = Unit(e - f);
        // Removes the part of each arc end that runs along the axis, so that the arc shows the
        // true dihedral and not the slant of the arms.
        b = b - qk::PointToPlane(b, a, v);
        c = c - qk::PointToPlane(c, a, v);
        // Removing that part can leave the two sides unequal, so both are cut to the shorter one,
        // which gives the arc a single radius.
        const double shortest = std::min(Length(b - a), Length(c - a));
        b = a + Unit(b - a) * shortest;
        c = a + Unit(c - a) * shortest;
        // Moves each arm end to where the arm meets the line through the arc end parallel to the
        // axis. The joining stroke from arc to arm then runs along the axis.
        d = qk::FindIntersection3D(d, e, b, b + e - a);
        g = qk::FindIntersection3D(g, f, c, c + f - a);
    }
    return true;
}

// Null for a constraint of another kind, and also for an angle that has no figure yet. The spline
// stays owned by the constraint.
const ZVSpline* GetAngleFigure(const ZVConstraint* constraint)
{
    const auto* angle = dynamic_cast<const AngleConstraint*>(constraint);
    return angle != nullptr ? angle->Figure() : nullptr;
}

// Gives an empty list for null or for another kind of constraint.
std::vector<const ZVGraphicEllipse*> GetSphereFigure(const ZVConstraint* constraint)
{
    const auto* sphere = dynamic_cast<const SphereConstraint*>(constraint);
    return sphere != nullptr ? sphere->Figure() : std::vector<const ZVGraphicEllipse*>{};
}

// Returns the stored points without validating, so they are as fresh as the last validation.
// Another kind of constraint yields four default points.
std::array<Point, 4> GetDistancePoints(const ZVConstraint* constraint)
{
    const auto* distance = dynamic_cast<const DistanceConstraint*>(constraint);
    return distance != nullptr ? distance->Points() : std::array<Point, 4>{};
}
