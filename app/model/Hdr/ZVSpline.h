#pragma once
// A curve: a chain of cubic Bezier segments through a list of corners, open or closed, with its
// style (bold, dashed, doubled, filled, shaded, faded, shadowed) and an arrow head at either end
// of an open curve. The data and the plain answers live here; what records undo, measures, hits
// or draws is the curve subsystem's, which makes the curves (ZvArrowService::MakeSpline).
//
// Control points come in threes per corner: incoming handle (3k), anchor (3k + 1), outgoing
// handle (3k + 2). A sharp corner has both handles on its anchor. Page coordinates, document
// units; z is 0 for a flat curve.

#include "ZVObject.h"
#include "ZVXArrowHead.h"
#include "ZVXGraphicObject.h"

#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

class ZVBond;

class ZVSpline : public ZVObject {
public:
    using ZVObject::ZVObject;

    // An end of the curve.
    enum SplineEndIndicator : std::int32_t { kSplineStart = 0, kSplineEnd = 1 };

    // Gives a new curve the current curve style.
    virtual void SetDefaults() = 0;
    // The curve marks a mass-fragmentation cut.
    void SetMassFragmentation(bool on) { m_massFragmentation = on; }
    bool IsMassFragmentation() const { return m_massFragmentation; }

    // ---- data ----

    const std::vector<Point>& GetControlPoints() const { return m_points; }
    // The list replaces the control points (no undo) and the curve is invalidated.
    void SetControlPoints(std::vector<Point> points)
    {
        m_points = std::move(points);
        Invalidate();
    }
    // The cached polyline of the drawn curve (valid curve).
    const std::vector<Point>& GetDrawnPoints() const { return m_drawn; }
    ZVXFillType GetFillType() const { return m_fillType; }
    ZVXArrowHeadPosition GetHeadPositionAtStart() const { return m_headAtStart; }
    ZVXArrowHeadPosition GetHeadPositionAtEnd() const { return m_headAtEnd; }
    ZVXArrowHeadType GetArrowHeadType() const { return m_headType; }
    double GetHeadSize() const { return m_headSize; }
    double GetHeadCenterSize() const { return m_headCenterSize; }
    double GetHeadWidth() const { return m_headWidth; }
    double GetSpacing() const { return m_spacing; }
    double GetShadowRatio() const { return m_shadowRatio; }
    double GetFadePercent() const { return m_fadePercent; }
    bool IsBold() const { return m_bold; }
    // The dashed flag itself; it draws only while the curve is not doubled.
    bool IsDashedFlag() const { return m_dashed; }
    bool IsDashed() const { return m_dashed && m_spacing == 0; }
    bool IsFilled() const { return m_filled; }
    bool IsShaded() const { return m_shaded; }
    bool IsClosed() const { return m_closed; }
    bool IsShadowed() const { return m_shadowed; }
    bool IsDoubled() const { return m_spacing != 0; }
    bool IsFaded() const { return m_fadePercent != 100; }
    // An arrow head drawn at the end: Full, HalfLeft or HalfRight on an open curve.
    static bool DrawsHead(ZVXArrowHeadPosition p)
    {
        return p == kZVXArrowHeadPosition_Full || p == kZVXArrowHeadPosition_HalfLeft ||
            p == kZVXArrowHeadPosition_HalfRight;
    }
    // Stored as given; no undo, no invalidation.
    void SetFillType(const ZVXFillType& type) { m_fillType = type; }
    Point GetUnitaryShadowVector() const { return m_shadowDirection; }
    // The shadow is drawn at minus this offset.
    Point GetShadowVector() const { return m_shadowDirection * (m_shadowRatio * GetPropLineWid()); }
    // The shadow falls away from both axes: -(major/|major|) - (minor/|minor|), of length sqrt 2.
    void SetShadowForMajorAndMinorAxes(const Point& major, const Point& minor)
    {
        const auto unit = [](const Point& v) {
            const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
            return length > 1e-10 ? v * (1 / length) : v;
        };
        Point v = Point() - unit(major) - unit(minor);
        v.ScaleTo(std::sqrt(2.0));
        m_shadowDirection = v;
    }
    // Appends a sharp corner at p (its handles on it).
    void AppendCorner(const Point& p)
    {
        for (int i = 0; i < 3; ++i) {
            m_points.push_back(p);
            Invalidate();
        }
    }
    // A sharp corner at each point in order; no undo.
    void SetCorners(const std::vector<Point>& points)
    {
        for (const Point& p : points)
            AppendCorner(p);
        Invalidate();
    }

    // ---- what the curve subsystem answers ----

    virtual void SetBold(bool) { Refuse("SetBold"); }
    virtual void SetDashed(bool) { Refuse("SetDashed"); }
    virtual void SetShadowed(bool) { Refuse("SetShadowed"); }
    virtual void SetClosed(bool) { Refuse("SetClosed"); }
    virtual void SetFilled(bool) { Refuse("SetFilled"); }
    virtual void SetShaded(bool) { Refuse("SetShaded"); }
    virtual void SetFaded(bool) { Refuse("SetFaded"); }
    virtual void SetDoubled(bool) { Refuse("SetDoubled"); }
    virtual void SetHeadPositionAtStart(ZVXArrowHeadPosition) { Refuse("SetHeadPositionAtStart"); }
    virtual void SetHeadPositionAtEnd(ZVXArrowHeadPosition) { Refuse("SetHeadPositionAtEnd"); }
    virtual void SetSpacing(double) { Refuse("SetSpacing"); }
    virtual void SetFadePercent(int) { Refuse("SetFadePercent"); }
    virtual void SetShadowRatio(double) { Refuse("SetShadowRatio"); }
    virtual void SetHeadSize(double) { Refuse("SetHeadSize"); }
    virtual void SetHeadCenterSize(double) { Refuse("SetHeadCenterSize"); }
    virtual void SetHeadWidth(double) { Refuse("SetHeadWidth"); }
    virtual void SetArrowHeadType(ZVXArrowHeadType) { Refuse("SetArrowHeadType"); }
    // Back to the plain style (one undo step).
    virtual void SetPlain() { Refuse("SetPlain"); }
    // Half heads change sides.
    virtual void FlipHead() { Refuse("FlipHead"); }
    // Records the control points as one undo step.
    virtual void SaveSplineForUndo() { Refuse("SaveSplineForUndo"); }
    // The curve is its page's current curve (the one edited with the pens).
    virtual bool IsPagesCurrentSpline() const { Refuse("IsPagesCurrentSpline"); }
    // The changed area of a valid curve goes to its page.
    virtual void Modified() const { Refuse("Modified"); }

    // The drawn polyline appended to the polygon (valid curve).
    virtual void AsPoly(CwPoly&) const { Refuse("AsPoly"); }
    // Control points of an ellipse about the centre (4 corners), a circular arc (angles in
    // degrees), an arc in space from the direction of p1 to that of p2, and a rounded rectangle
    // (appended). The caller closes the curve where the outline is closed.
    virtual void ComputeOval(const Point& /*centre*/, const Point& /*axisEnd*/, double /*ratio*/)
    {
        Refuse("ComputeOval");
    }
    virtual void ComputeArc(const Point& /*centre*/, const Point& /*point*/, double /*start*/, double /*sweep*/)
    {
        Refuse("ComputeArc");
    }
    virtual void ComputeArc3D(const Point& /*centre*/, const Point& /*p1*/, const Point& /*p2*/, bool /*reflex*/)
    {
        Refuse("ComputeArc3D");
    }
    virtual void ComputeRRect(const Rect& /*rect*/, double /*radius*/) { Refuse("ComputeRRect"); }
    // The head polygon at tip H pointing away from T.
    virtual std::vector<Point> SplineArrowPoints(ZVXArrowHeadPosition, const Point& /*tail*/, const Point& /*tip*/,
                                                 bool /*bold*/) const
    {
        Refuse("SplineArrowPoints");
    }
    // The bonds the curve marks aromatic (a circle inside a ring); with setGroup the curve joins
    // the group of the first of them, and owner maps each to this curve.
    virtual std::set<ZVBond*> FindAromaticBonds(const ZvSelection&, bool /*setGroup*/,
                                                std::map<ZVBond*, ZVObject*>* /*owner*/) const
    {
        Refuse("FindAromaticBonds");
    }
    // The bonds the drawn polyline crosses.
    virtual std::set<ZVBond*> FindCrossedBonds(const ZvSelection&) const { Refuse("FindCrossedBonds"); }

protected:
    ZVXFillType m_fillType = kZVXFillType_None;
    ZVXArrowHeadPosition m_headAtStart = kZVXArrowHeadPosition_None;
    ZVXArrowHeadPosition m_headAtEnd = kZVXArrowHeadPosition_None;
    ZVXArrowHeadType m_headType = kZVXArrowHeadType_Solid;
    double m_headSize = 0;
    double m_headCenterSize = 0;
    double m_headWidth = 0;
    double m_spacing = 0;
    double m_shadowRatio = 0;
    bool m_bold = false;
    bool m_dashed = false;
    bool m_filled = false;
    bool m_shaded = false;
    bool m_closed = false;
    bool m_shadowed = false;
    Point m_shadowDirection{-1, -1, 0};
    std::vector<Point> m_points;
    mutable Rect m_bounds;
    mutable std::vector<Point> m_drawn;
    double m_fadePercent = 100;

private:
    [[noreturn]] static void Refuse(const char* what)
    {
        throw std::logic_error(std::string("this curve has no ") + what);
    }

    bool m_massFragmentation = false;
};
