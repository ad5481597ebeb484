#pragma once
// The curve object on a page: style setters with their exclusions and undo, deletion and the
// current curve of the pens, the exchange form, the drawn polyline and its bounds, hits and
// transforms, the outline builders (ovals, arcs, rounded rectangles), the two chemical readings
// (a ring circle's aromatic bonds, a fragmentation line's crossed bonds) and the drawing on
// ports and PostScript sinks.

#include "UndoCommand.h"
#include "ZVSpline.h"

#include <cstdint>
#include <memory>
#include <vector>

class ZVXCurve;

inline constexpr std::int32_t kUndoLabelCurveChange = 217;

class SplineCurve final : public ZVSpline {
public:
    // Made on the page (not added to it) with the plain initial style.
    explicit SplineCurve(Page* page);
    ~SplineCurve() override = default;

    // ---- style (each setter records its own undo step) ----
    void SetDefaults() override;
    void SetBold(bool on) override;
    void SetDashed(bool on) override;
    void SetShadowed(bool on) override;
    void SetClosed(bool on) override;
    void SetFilled(bool on) override;
    void SetShaded(bool on) override;
    void SetFaded(bool on) override;
    void SetDoubled(bool on) override;
    void SetHeadPositionAtStart(ZVXArrowHeadPosition position) override;
    void SetHeadPositionAtEnd(ZVXArrowHeadPosition position) override;
    void SetSpacing(double spacing) override;
    void SetFadePercent(int percent) override;
    void SetShadowRatio(double ratio) override;
    void SetHeadSize(double size) override;
    void SetHeadCenterSize(double size) override;
    void SetHeadWidth(double width) override;
    void SetArrowHeadType(ZVXArrowHeadType type) override;
    void SetPlain() override;
    void FlipHead() override;
    void SaveSplineForUndo() override;
    bool IsPagesCurrentSpline() const override;
    void Modified() const override;

    // ---- the object ----
    bool ValidSetting(ZVXDatumID id) const override;
    bool CanBeInFragment() const override { return true; }
    bool CanRotate3D() const override { return true; }
    bool DrawWithGraphic() const override { return true; }
    bool IsHitByTool(ToolID tool, const Point& point, bool, bool) const override;
    bool WillTrack(const Point&, int, bool, bool, bool, bool) const override;
    void SetPaletteTool() const override;
    bool CanBeFlattened() const override;
    void Flatten() override;
    Point GetPos() const override;
    void SetPos(const Point& position) override;
    void Invalidate() const override;
    void Validate() const override;
    void ChemistryChanged() override;
    void Select() override;
    void InvalidateSelectionHighlights() override;
    void Delete() override;
    void RemoveFromPage() override;
    void AddToPage(Page& page) override;
    void ReadZVX(const ZVXGraphicObject* object, FontConversionTable& fonts) override;
    std::unique_ptr<ZVXObject> WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const override;

    // ---- geometry ----
    Rect GetBoundsWithoutTags() const override;
    bool Near(const Point& point) const override;
    bool IsInPolygon(const CwPoly& polygon) const override;
    using ZVSpline::IsInPolygon;
    void GetAdjustmentPoints(bool, bool, std::vector<Point>& points) const override;
    void Flip(FlipType type, const Point& centre, bool depth) override;
    void Transform(const qk::MatrixTemplate2D<double>& m) override;
    void Transform(const qk::MatrixTemplate3D<double>& m) override;
    void AsPoly(CwPoly& polygon) const override;
    void ComputeOval(const Point& centre, const Point& axisEnd, double ratio) override;
    void ComputeArc(const Point& centre, const Point& point, double start, double sweep) override;
    void ComputeArc3D(const Point& centre, const Point& p1, const Point& p2, bool reflex) override;
    void ComputeRRect(const Rect& rect, double radius) override;
    std::vector<Point> SplineArrowPoints(ZVXArrowHeadPosition position, const Point& tail, const Point& tip,
                                         bool bold) const override;
    std::set<ZVBond*> FindAromaticBonds(const ZvSelection& selection, bool setGroup,
                                        std::map<ZVBond*, ZVObject*>* owner) const override;
    std::set<ZVBond*> FindCrossedBonds(const ZvSelection& selection) const override;
    // Rebuilds the drawn points from the control points.
    void CompSplinePts() const;
    // Appends one drawn point, dropping it on the last one's pixel and merging straight runs.
    void AddSplinePt(double x, double y) const;
    // The head's direction point T behind the end anchor H; `drawing` takes the third fallback.
    bool HeadDirection(SplineEndIndicator end, bool drawing, Point& tail, Point& tip) const;
    // Unites one head's rectangle into the cached bounds.
    void SplineArrowRect(SplineEndIndicator end) const;

    // ---- drawing ----
    void DrawGraphicQD(CwPortBase*& port) const override;
    void DrawGraphicPS(PostScriptSink* sink) const override;
    void DrawSinglePS(PostScriptSink* sink, const ZVColor& color, const double& width, int flags) const;
    void SplineArrow(CwPortBase* port, PostScriptSink* sink) const;
    bool DrawAdjustmentPoints(const ObjectHighlighterBase& highlighter, bool a, bool b) const override;
    void HighlightObject(const ObjectHighlighterBase& highlighter) const override;
    void HighlightError(const ObjectHighlighterBase& highlighter) const override;
    void OnHover(const ObjectHighlighterBase& highlighter, bool a, bool b, bool c) const override;
    void OnExit(const ObjectHighlighterBase& highlighter, bool a, bool b, bool c) override;

private:
    friend class UndoSplineType;
    friend class UndoDeleteSpline;

    // Hands a snapshot of the style to the undo record unless undo is off.
    void RecordStyle();
    // The stroke width: the bold width for a bold curve, else the line width.
    double StrokeWidth() const;
    // Document units per pixel of the page's scale (1 without one).
    double PixelSize() const;
    // A temporary curve on this page for one drawing step (undo is suspended by the caller).
    std::unique_ptr<SplineCurve> Temporary() const;
    void DrawShadedPS(PostScriptSink* sink) const;
};

// A snapshot of a curve's style; performing it puts the style back through the setters.
class UndoSplineType : public UndoCommand {
public:
    explicit UndoSplineType(SplineCurve* curve);
    void Perform() override;

private:
    SplineCurve* m_curve;
    ZVXArrowHeadPosition m_headAtStart;
    ZVXArrowHeadPosition m_headAtEnd;
    ZVXArrowHeadType m_headType;
    double m_headSize;
    double m_headCenterSize;
    double m_headWidth;
    double m_spacing;
    double m_fadePercent;
    bool m_bold;
    bool m_dashed;
    bool m_filled;
    bool m_shaded;
    bool m_closed;
    ZVXFillType m_fillType;
    bool m_shadowed;
};

// The control points as they were.
class UndoChangeSpline : public UndoCommand {
public:
    explicit UndoChangeSpline(ZVSpline* curve);
    void Perform() override;

private:
    ZVSpline* m_curve;
    std::vector<ZVObject::Point> m_points;
};

// A deleted curve, owned while it is held; performing it puts the curve back on its page.
class UndoDeleteSpline : public UndoCommand {
public:
    explicit UndoDeleteSpline(ZVSpline* curve);
    ~UndoDeleteSpline() override;
    void Perform() override;

private:
    ZVSpline* m_curve;
};

// The smallest rectangle holding every point of a non-empty list.
ZVObject::Rect PointsToRect(const std::vector<ZVObject::Point>& points);
