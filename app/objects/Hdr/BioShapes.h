#pragma once
// Biological shapes: graphics whose outline is a set of curves computed from a few numeric
// parameters (by shape scripts or by the geometry of the kind), fitted to a centre with two
// axes, with control handles that change single parameters when dragged.

#include "BioShapeScripts.h"
#include "PlanarFrame.h"
#include "SplineCurve.h"
#include "UndoCommand.h"
#include "ZVColor.h"
#include "ZVGraphic.h"

#include "qkMatrixTemplate.h"

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

class CwPortBase;
class PostScriptSink;
class TrackingHandlerBase;
class ZVXBioShape;

inline constexpr std::int32_t kUndoLabelBioShapeStyle = 211;
inline constexpr std::int32_t kUndoLabelDeleteBioShape = 207;
inline constexpr std::int32_t kUndoLabelMoveBioShape = 203;

// The palette tools that make and drag biological shapes.
namespace biotool {
inline constexpr ToolID kDelete = ToolID(5);
inline constexpr ToolID kLasso = ToolID(6);
inline constexpr ToolID kShape = ToolID(30);
inline constexpr ToolID kDNA = ToolID(31);
inline constexpr ToolID kHelix = ToolID(32);
inline constexpr ToolID kMembrane = ToolID(33);
inline constexpr ToolID kMitochondrion = ToolID(34);
inline constexpr ToolID kTRNA = ToolID(35);
}  // namespace biotool

// Where a shape draws its curves: a screen port or a PostScript sink.
struct CwPortScript {
    CwPortBase* port = nullptr;
    PostScriptSink* sink = nullptr;
    bool IsScreen() const { return port != nullptr; }
    void Draw(const ZVObject& curve) const;
};

using BioMatrix = qk::MatrixTemplate2D<double>;

// A script point (y up) through the matrix: (x, -y) mapped.
BioPoint MapScriptPoint(const BioMatrix& m, const BioPoint& p);
// The matrix followed by a rotation about the origin.
void RotateMatrix(BioMatrix& m, double angle);
// How many repeated parts (DNA segments, helix cylinders) a length holds: the count truncated,
// at least 1 and at most 10,000, so that sizes read from a file (a zero distance, a vast axis)
// cannot make a shape without end.
int RepeatCount(double count);
// The octant (0 right, 2 up, 4 left, 6 down on screen) of the major axis plus the direction.
int ControlMoveDirection(const BioPoint& axisEnd, const BioPoint& centre, int direction);
// The parameter change of one mouse step along the octant of a handle.
double ParamChange(const BioPoint& axisEnd, const BioPoint& centre, int direction, const BioPoint& newPoint,
                   const BioPoint& oldPoint);

class BioShapeObject;

// A shape's parameter values; performing it records the current ones and puts these back.
class UndoMoveBioShapeBase : public UndoCommand {
public:
    explicit UndoMoveBioShapeBase(BioShapeObject& shape);
    void Perform() override;

private:
    BioShapeObject* m_shape;
    std::vector<double> m_values;
};

// The shape, held while it is deleted.
class UndoDeleteBioShape : public UndoCommand {
public:
    explicit UndoDeleteBioShape(BioShapeObject& shape);
    ~UndoDeleteBioShape() override;
    void Perform() override;

private:
    BioShapeObject* m_shape;
};

// The style flags of a shape.
struct BioShapeStyle {
    bool bold = false;
    bool dashed = false;
    bool filled = false;
    bool shaded = false;
    bool faded = false;
    bool closed = true;
    double fadePercent = 30;
    ZVXFillType fillType = kZVXFillType_Unspecified;
};

class UndoBioShapeStyle : public UndoCommand {
public:
    explicit UndoBioShapeStyle(BioShapeObject& shape);
    void Perform() override;

private:
    BioShapeObject* m_shape;
    BioShapeStyle m_style;
};

// What every biological shape shares: kind, parameters, handles, the curves and their placing.
class BioShapeObject : public ZVBioShapeBase, public ZVPlanarFrame {
public:
    using Point = ZVObject::Point;
    using Rect = ZVObject::Rect;

    BioShapeObject(Page* page, ZVXBioShapeType kind);
    ~BioShapeObject() override;

    ZVObject& Object() override { return *this; }

    ZVXBioShapeType GetKind() const { return m_kind; }
    const std::vector<ZVPParam>& Params() const { return m_params; }
    std::vector<ZVPParam>& Params() { return m_params; }
    // The values put back (each clamped) and the shape invalidated.
    void SetParamValues(const std::vector<double>& values);
    std::vector<double> ParamValues() const;
    const std::vector<ZVPControl>& Controls() const { return m_controls; }
    const ParamProvider* Provider() const { return m_provider.get(); }
    // The curves (valid shape).
    const std::vector<std::unique_ptr<SplineCurve>>& Curves() const { return m_curves; }
    std::vector<std::unique_ptr<SplineCurve>>& Curves() { return m_curves; }

    // ---- styles ----
    const BioShapeStyle& Style() const { return m_style; }
    void SetStyleDirect(const BioShapeStyle& style);
    bool IsBold() const { return m_style.bold; }
    bool IsDashed() const { return m_style.dashed; }
    bool IsFilled() const { return m_style.filled; }
    bool IsClosed() const { return m_style.closed; }
    double GetFadePercent() const { return m_style.fadePercent; }
    ZVXFillType GetFillType() const { return m_style.fillType; }
    virtual void SetBold(bool on);
    virtual void SetDashed(bool on);
    void SetFilled(bool on) override;
    void SetShaded(bool on) override;
    void SetFaded(bool on) override;
    void SetFadePercent(double percent) override;
    void SetFillType(ZVXFillType type);
    void SetClosed(bool closed);
    // The curve takes the shape's draw settings and every style flag.
    void StyleCurve(SplineCurve& curve) const;

    // ---- ZVGraphic ----
    bool IsOrbital() const override { return false; }
    bool IsShaded() const override { return m_style.shaded; }
    bool IsFaded() const override { return m_style.faded; }
    void SetCenter(const Point& centre) override { ZVPlanarFrame::SetCenter(centre); }
    void SetMajorAxis(const Point& axis) override { ZVPlanarFrame::SetMajorAxis(axis); }
    void SetMinorAxis(const Point& axis) override { ZVPlanarFrame::SetMinorAxis(axis); }
    Point GetMajorAxis() const override { return m_major; }
    Point GetMinorAxis() const override { return m_minor; }
    Point GetMajorAxisEnd() const { return m_centre + m_major; }
    Point GetMinorAxisEnd() const { return m_centre + m_minor; }
    void SetMajorAxisEnd(const Point& end) { SetMajorAxis(end - m_centre); }
    void SetMinorAxisEnd(const Point& end) { SetMinorAxis(end - m_centre); }

    // ---- ZVObject ----
    Point GetPos() const override { return m_centre; }
    void SetPos(const Point& position) override { SetCenter(position); }
    bool ValidSetting(ZVXDatumID id) const override;
    bool DrawWithGraphic() const override { return true; }
    void Validate() const override;
    Rect GetBoundsWithoutTags() const override;
    bool WillTrack(const Point& point, int, bool, bool, bool, bool) const override;
    bool Near(const Point& point) const override;
    bool IsInPolygon(const CwPoly& polygon) const override;
    using ZVObject::IsInPolygon;
    void GetAdjustmentPoints(bool, bool, std::vector<Point>& points) const override;
    bool IsHitByTool(ToolID tool, const Point& point, bool, bool) const override;
    int GetSubObjectHit(const Point& point) const override;
    void UpdateCursor(short& cursor, ToolID, const Point& point, bool, bool) const override;
    void Flip(FlipType type, const Point& point, bool depth) override;
    void Transform(const qk::MatrixTemplate2D<double>& m) override;
    void Transform(const qk::MatrixTemplate3D<double>& m) override;
    void DrawGraphicQD(CwPortBase*& port) const override;
    void DrawGraphicPS(PostScriptSink* sink) const override;
    std::unique_ptr<ZVXObject> WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const override;
    void Select() override { }
    void SetPaletteTool() const override;
    void Delete() override;
    void RemoveFromPage() override;
    void AddToPage(Page& page) override;

    // ---- the shape's own ----
    virtual ToolID GetPaletteTool() const = 0;
    virtual int GetSubtype() const { return 0; }
    virtual bool IsOstrelle() const { return true; }
    void DrawShapesQD(CwPortBase* port) const;
    void DrawShapesPS(PostScriptSink* sink) const;
    virtual void DrawShapes(const CwPortScript& target) const = 0;
    // Feedback while the shape is dragged out.
    virtual void DrawTrackingInfo(TrackingHandlerBase&) const { }
    // One mouse step on a handle (hit as GetSubObjectHit gives it).
    virtual void ControlPointChanged(int hit, const Point& newPoint, const Point& oldPoint);
    // The curves keeping the styles of the parts, for a file's curve children to be read into
    // in order; `groups` gives how many the file holds of each list the kind keeps.
    virtual std::vector<ZVObject*> StyleCurvesToRead(const std::vector<std::size_t>&) { return {}; }
    // A creating drag is normalised to a rectangle.
    virtual bool SwapCoordinatesWhenCreated() const { return false; }
    // Rebuilds the curves and handles from the parameters and the frame.
    virtual void CalcSplines() = 0;

    // ---- placing outlines ----
    void AddShape(const ShapeDescr& outline, const BioMatrix& m);
    void TransformShapesToSplines(const std::vector<ShapeDescr>& outlines);
    void ClearSplines();
    void TransformControls(const BioMatrix& m);
    // The cached bounds, for subclasses that widen them while drawing.
    Rect& CachedBounds() const { return m_bounds; }

protected:
    double PixelSize() const;
    double HandleTolerance() const { return GetInternTolerance() + PixelSize(); }
    // The document's BondLength setting.
    double BondLength() const;
    void RecordStyle();
    void WriteKindAttributes(ZVXBioShape& node) const;
    // The curves' own object-id bits (sub-objects of DNA and helix).
    virtual void WriteChildren(ZVXBioShape&, const ZvSelection&, std::int32_t&) const { }

    ZVXBioShapeType m_kind;
    std::vector<ZVPControl> m_controls;
    std::vector<ZVPParam> m_params;
    std::unique_ptr<ParamProvider> m_provider;
    std::vector<std::unique_ptr<SplineCurve>> m_curves;
    BioShapeStyle m_style;
    mutable Rect m_bounds;
    friend class UndoBioShapeStyle;
};

// Shapes drawn wholly by a script: enzymes, receptor, G proteins, antibody, ion channel,
// reticulum, Golgi body, cloud, ribosomes and any kind no other class claims.
class ZVBioShape : public BioShapeObject {
public:
    ZVBioShape(Page* page, ZVXBioShapeType kind);
    bool CanDistort() const override { return true; }
    ToolID GetPaletteTool() const override { return biotool::kShape; }
    void CalcSplines() override;
    void DrawShapes(const CwPortScript& target) const override;
    bool SwapCoordinatesWhenCreated() const override { return true; }
};

// The tRNA cloverleaf: a thick open outline hollowed by a thin one in the background colour,
// with base-pair ticks.
class ZVGraphictRNA : public ZVBioShape {
public:
    explicit ZVGraphictRNA(Page* page);
    void CalcSplines() override;
    void DrawShapes(const CwPortScript& target) const override;
};

// Outer membrane and cristae.
class ZVMitochondrion : public BioShapeObject {
public:
    explicit ZVMitochondrion(Page* page);
    ToolID GetPaletteTool() const override { return biotool::kMitochondrion; }
    void CalcSplines() override;
    void DrawShapes(const CwPortScript& target) const override;
};

// A membrane: an invisible base curve (line, elliptical arc, ellipse or circle) along which
// ornaments repeat at equal distances: two heads across the curve joined by broken tails, or for
// the micelle one outward head with a wavy tail.
class ZVOrnamentedShape : public BioShapeObject {
public:
    ZVOrnamentedShape(Page* page, ZVXBioShapeType kind);
    ~ZVOrnamentedShape() override;

    bool CanDistort() const override { return true; }
    void Validate() const override;
    bool Near(const Point& point) const override;
    void Transform(const qk::MatrixTemplate2D<double>& m) override;
    using BioShapeObject::Transform;
    ToolID GetPaletteTool() const override { return biotool::kMembrane; }
    void CalcSplines() override;
    void DrawShapes(const CwPortScript& target) const override;
    void ControlPointChanged(int hit, const Point& newPoint, const Point& oldPoint) override;

    // The element size: the heads' distance from the base curve and the ornaments' spacing.
    double ElementSize() const { return m_params.empty() ? 0 : m_params[0].value; }
    const ZVGraphicEllipse& OrnamentOval() const { return *m_ornamentOval; }
    void DrawOrnaments(const CwPortScript& target, const std::vector<Point>& polyline, double s) const;
    void DrawOrnament(const CwPortScript& target, const Point& c1, const Point& c2) const;
    void DrawOval(const CwPortScript& target, const Point& centre, double r) const;
    void ConnectWithTwoLines(const CwPortScript& target, const Point& from, const Point& to, const Point& offset,
                             double r) const;
    void ConnectWithWavyLine(const CwPortScript& target, const Point& from, const Point& to, double r) const;
    bool NearAnyOrnament(const std::vector<Point>& polyline, double s, const Point& point) const;

private:
    std::unique_ptr<ZVGraphicEllipse> m_ornamentOval;
};

// The arc of the ellipse (rx cos t, ry sin t) from a0 to a1 as cubic segments appended to the
// outline; the end is raised by whole turns until it follows the start.
void CalcRotatedEllipticalArc(double rx, double ry, double a0, double a1, ShapeDescr& outline);
// One cubic segment of that ellipse from t0 to t1: four points.
std::vector<BioPoint> CalcSmallRotatedEllipticalArc(double rx, double ry, double t0, double t1);
// Positions a whole number of spacings apart along the polyline, with the slope there; a closed
// polyline starts one spacing in.
void EquiDistancePoints(const std::vector<BioPoint>& polyline, double spacing, std::vector<BioPoint>& points,
                        std::vector<double>& slopes);
// The two heads at distance s on either side of c, across the slope m.
void CalcOrnamentCenters(const BioPoint& c, double m, double s, BioPoint& a, BioPoint& b);
// The crossing of the circle with the line through p and q nearer to q; the number of crossings.
int CircleIntersectsLine2DCloser(const BioPoint& centre, double r, const BioPoint& p, const BioPoint& q, BioPoint& out);

// A shape whose curves are sub-objects: each carries an id (a part number in the high 16 bits);
// the low 16 bits of a hit are left to the handles.
class BioPartsShape : public BioShapeObject {
public:
    using BioShapeObject::BioShapeObject;

    // The id of the curve at the position in the list.
    virtual std::int32_t CurveId(std::size_t k) const = 0;

    bool IsSubselectable(const SubIndex& index) const override { return index.HasNumbers(); }
    bool WillTrack(const Point& point, int, bool, bool, bool, bool) const override;
    bool Near(const Point& point) const override;
    bool IsSubObjectInPolygon(const CwPoly& polygon) const override;
    int GetSubObjectHit(const Point& point) const override;
    void ControlPointChanged(int hit, const Point& newPoint, const Point& oldPoint) override;
    // A handle hit while the first lassoed part is a handle.
    bool CtrlPtSelectsWholeObject() const;

protected:
    // The union of the bounds of the curves whose id the predicate takes; empty for none.
    template <class Take>
    Rect CurveBounds(Take take) const
    {
        Validate();
        Rect r;
        for (std::size_t k = 0; k < m_curves.size(); ++k)
            if (take(CurveId(k)))
                r = r | m_curves[k]->GetBoundsWithoutTags();
        return r;
    }
    // The count drawn in a framed label at the position while the shape is dragged out.
    void DrawCountLabel(TrackingHandlerBase& tracker, int count, const Point& position) const;
    // Marks a recoloured part's area and the page's colour summaries for refresh.
    void NotePartsRecoloured();
};

// A double helix: S-shaped ribbon segments of two strands, each strand coloured on its own.
class ZVGraphicDNA : public BioPartsShape {
public:
    explicit ZVGraphicDNA(Page* page);
    ~ZVGraphicDNA() override;

    std::int32_t CurveId(std::size_t k) const override;
    int StrandCount() const { return m_strandCount; }
    ZVColor GetHelixColor(int strand) const;
    void SetHelixColor(int strand, const ZVColor& color);
    Rect GetStrandBounds(int strand) const;

    Rect GetSubselectionBounds() const override;
    void DrawLassoHighlight(const ObjectHighlighterBase& highlighter) const override;
    const SubIndex& GetSubObjectsInPolygon(const CwPoly& polygon) const override;
    void Transform(const qk::MatrixTemplate2D<double>& m) override;
    using BioShapeObject::Transform;
    std::set<ZVColor> GetSelectedColorSet() const override;
    void SetColor(const ZVColor& color) override;
    ToolID GetPaletteTool() const override { return biotool::kDNA; }
    void CalcSplines() override;
    void DrawShapes(const CwPortScript& target) const override;
    void DrawTrackingInfo(TrackingHandlerBase& tracker) const override;
    std::vector<ZVObject*> StyleCurvesToRead(const std::vector<std::size_t>& groups) override;

protected:
    void WriteChildren(ZVXBioShape& node, const ZvSelection& selection, std::int32_t& nextID) const override;

private:
    std::vector<std::unique_ptr<SplineCurve>> m_strandColors;
    std::int32_t m_strandCount = 2;
};

// A membrane protein: cylinders joined alternately over the top and under the bottom, with
// tails; every link and cylinder is styled on its own through a style curve.
class ZVGraphicHelixProtein : public BioPartsShape {
public:
    explicit ZVGraphicHelixProtein(Page* page);
    ~ZVGraphicHelixProtein() override;

    std::int32_t CurveId(std::size_t k) const override { return static_cast<std::int32_t>((k + 1) << 16); }
    int CylinderCount() const { return static_cast<int>(m_curves.size() / 3); }
    int UpperCount() const;
    bool IsCylinder(std::int32_t id) const;
    // The style curve of a part, or null.
    SplineCurve* GetStyleSpline(std::int32_t id) const;
    void CreateStyleSplines() const;
    std::unique_ptr<SplineCurve> CreateDefaultStyleSpline() const;
    const std::vector<std::unique_ptr<SplineCurve>>& CylinderStyles() const { return m_cylinderStyles; }

    bool CanDistort() const override { return true; }
    Rect GetSubselectionBounds() const override;
    void DrawLassoHighlight(const ObjectHighlighterBase& highlighter) const override;
    const SubIndex& GetSubObjectsInPolygon(const CwPoly& polygon) const override;
    void Transform(const qk::MatrixTemplate2D<double>& m) override;
    using BioShapeObject::Transform;
    std::set<ZVColor> GetSelectedColorSet() const override;
    void SetColor(const ZVColor& color) override;
    ToolID GetPaletteTool() const override { return biotool::kHelix; }
    void SetBold(bool on) override;
    void SetDashed(bool on) override;
    void SetFilled(bool on) override;
    void SetShaded(bool on) override;
    void SetFaded(bool on) override;
    void CalcSplines() override;
    void DrawShapes(const CwPortScript& target) const override;
    void DrawTrackingInfo(TrackingHandlerBase& tracker) const override;
    void ControlPointChanged(int hit, const Point& newPoint, const Point& oldPoint) override;
    // Three groups: upper links, lower links, cylinders; the lists are made afresh.
    std::vector<ZVObject*> StyleCurvesToRead(const std::vector<std::size_t>& groups) override;

protected:
    void WriteChildren(ZVXBioShape& node, const ZvSelection& selection, std::int32_t& nextID) const override;

private:
    // Styles the selected parts' style curves (true), or every style curve (false: the helix
    // itself is styled too).
    template <class Apply>
    bool StyleParts(Apply apply);

    mutable std::vector<std::unique_ptr<SplineCurve>> m_lowerStyles;
    mutable std::vector<std::unique_ptr<SplineCurve>> m_upperStyles;
    mutable std::vector<std::unique_ptr<SplineCurve>> m_cylinderStyles;
};

// The shape of a kind, made on the page (not added to it); null for kind 0.
std::unique_ptr<BioShapeObject> NewBioShape(Page* page, ZVXBioShapeType kind);
