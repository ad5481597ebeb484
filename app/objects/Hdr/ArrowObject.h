#pragma once
// The arrow object: every arrow and plain line of a page. One class carries straight and arced
// reaction arrows, equilibrium, resonance, retrosynthetic and block arrows, electron-pushing
// arrows attached to two objects, no-go and dipole arrows and headless lines; what an arrow is
// follows from its settings alone. Sizes (head size, head centre size, head width, shaft
// spacing) are multiples of the LineWidth draw setting; the arc angle is in degrees.
//
// Points: H, the head point (tip of the head end); E, the stored second point: the tail of a
// straight arrow, the arc's centre of a curved one, whose tail (GetTailPoint) is H turned
// about E by the arc angle.

#include "ArrowShaping.h"
#include "PlanarFrame.h"
#include "UndoCommand.h"
#include "ZVArrow.h"
#include "ZVXArrowHead.h"
#include "ZVXGraphicObject.h"

#include "CwPoly.h"

#include <cstdint>
#include <memory>
#include <vector>

class ZVSpline;
class ZVXArrow;
class ZVArrowObject;

inline constexpr std::int32_t kUndoLabelArrowSettings = 208;
inline constexpr std::int32_t kUndoLabelDeleteArrow = 207;
inline constexpr std::int32_t kUndoLabelMoveArrow = 203;

// The preset codes of the palettes (ApplySubtype, GetSubtype); the table of presets is in the
// arrow's subtype source. Codes not listed there give a headless straight line.
namespace arrowtype {
inline constexpr std::int32_t kSmallSolid = 2;
inline constexpr std::int32_t kArc180Clockwise = 7;
inline constexpr std::int32_t kSmallRetrosynthetic = 10;
inline constexpr std::int32_t kMediumHollow = 11;
inline constexpr std::int32_t kArc180CounterClockwise = 13;
inline constexpr std::int32_t kLine = 58;
inline constexpr std::int32_t kWavyLine = 128;
inline constexpr std::int32_t kEllipticalClockwise = 142;
inline constexpr std::int32_t kEllipticalCounterClockwise = 143;
}  // namespace arrowtype

// One head's outline: the corners as a polygon (hits, bounds) and as a Bezier curve (drawing),
// and the point where the head meets the shaft.
class ZVArrowHead {
public:
    using Point = ZVObject::Point;
    explicit ZVArrowHead(const ZVArrowObject* arrow);
    virtual ~ZVArrowHead();
    ZVArrowHead(const ZVArrowHead&) = delete;
    ZVArrowHead& operator=(const ZVArrowHead&) = delete;

    // A smooth corner p with handles p + u (in) and p + v (out).
    void AddToPolyAndSpline(const Point& p, const Point& u, const Point& v);
    // A sharp corner.
    void AddCorner(const Point& p);
    bool Near(const Point& p, double tolerance) const;
    void Draw(CwPortBase*& port, PostScriptSink* sink, const ZVArrowObject* arrow, double width) const;
    void Offset(const Point& v);
    ZVObject::Rect GetBounds(const ZVArrowObject* arrow) const;

    const std::vector<Point>& Corners() const { return m_poly; }
    ZVSpline* Outline() const { return m_outline.get(); }
    Point base;

private:
    std::vector<Point> m_poly;
    std::unique_ptr<ZVSpline> m_outline;
};

// Every setting of an arrow, as one snapshot.
struct ArrowSettings {
    bool bold = false;
    bool filled = false;
    bool shaded = false;
    bool dashed = false;
    bool shadowed = false;
    bool wavy = false;
    ZVXNoGoType noGo = kZVXNoGoType_None;
    bool dipole = false;
    ZVXArrowHeadPosition headPosition = kZVXArrowHeadPosition_None;
    ZVXArrowHeadPosition tailPosition = kZVXArrowHeadPosition_None;
    ZVXArrowHeadType headType = kZVXArrowHeadType_Solid;
    double arcAngle = 0;
    double headSize = 0;
    double headCenterSize = 0;
    double headWidth = 0;
    double shaftSpacing = 0;
    double equilibriumRatio = 1.0;
    double fadePercent = 100;
};

class UndoChangeArrowType : public UndoCommand {
public:
    explicit UndoChangeArrowType(ZVArrowObject* arrow);
    void Perform() override;

private:
    ZVArrowObject* m_arrow;
    ArrowSettings m_saved;
};

// The deleted arrow, owned until the deletion is undone.
class UndoDeleteArrow : public UndoCommand {
public:
    explicit UndoDeleteArrow(ZVArrowObject* arrow);
    ~UndoDeleteArrow() override;
    void Perform() override;

private:
    ZVArrowObject* m_arrow;
};

// Both points and the sizes that follow the shaft.
class UndoMoveArrow : public UndoCommand {
public:
    UndoMoveArrow(ZVArrowObject* arrow, std::int32_t label);
    void Perform() override;

private:
    ZVArrowObject* m_arrow;
    ZVObject::Point m_head;
    ZVObject::Point m_end;
    double m_shaftSpacing;
    double m_headCenterSize;
    double m_headSize;
    double m_headWidth;
};

class ZVArrowObject : public ZVArrow, public ZVPlanarFrame, public ArrowShaping {
public:
    using Point = ZVObject::Point;
    using Rect = ZVObject::Rect;

    explicit ZVArrowObject(Page* page);
    ~ZVArrowObject() override;

    ZVObject& Object() override { return *this; }
    static ZVArrowObject* Of(ZVObject* object) { return dynamic_cast<ZVArrowObject*>(object); }

    // ---- settings ----
    const ArrowSettings& Settings() const { return m_settings; }
    ZVXArrowHeadPosition GetHeadPositionStart() const { return m_settings.headPosition; }
    ZVXArrowHeadPosition GetHeadPositionTail() const { return m_settings.tailPosition; }
    ZVXArrowHeadType GetArrowHeadType() const override { return m_settings.headType; }
    double GetHeadCenterSize() const { return m_settings.headCenterSize; }
    double GetHeadWidth() const { return m_settings.headWidth; }
    double GetShaftSpacing() const override { return m_settings.shaftSpacing; }
    double GetEquilibriumRatio() const { return m_settings.equilibriumRatio; }
    double GetFadePercent() const { return m_settings.fadePercent; }
    bool IsBold() const { return m_settings.bold; }
    bool IsDashed() const { return m_settings.dashed; }
    bool IsShadowed() const { return m_settings.shadowed; }
    bool IsWavy() const override { return m_settings.wavy; }
    bool IsFilled() const { return m_settings.filled; }
    bool IsShaded() const { return m_settings.shaded; }
    bool IsDipole() const override { return m_settings.dipole; }
    ZVXNoGoType GetNoGo() const { return m_settings.noGo; }
    ZVXFillType GetFillType() const { return m_fillType; }

    void SetHeadPositionStart(ZVXArrowHeadPosition p);
    void SetHeadPositionTail(ZVXArrowHeadPosition p);
    void SetArrowHeadType(ZVXArrowHeadType t);
    void SetArcAngle(double a) override;
    void SetHeadSize(double s) override;
    void SetHeadCenterSize(double s) override;
    void SetHeadWidth(double w);
    void SetShaftSpacing(double s);
    void SetEquilibriumRatio(double r) override;
    void SetFadePercent(double p);
    void SetFilled(bool f);
    void SetShaded(bool s);
    void SetFaded(bool f);
    void SetFillType(const ZVXFillType& t);
    void FlipHead() override;
    virtual void SetBold(bool bold, bool rescale);
    void SetDashed(bool d) override;
    virtual void SetShadowed(bool s);
    virtual void SetWavy(bool w);
    virtual void SetNoGo(ZVXNoGoType n);
    void SetDipole(bool d) override;
    // The default head sizes, without undo or invalidation.
    void SetDefaultHeadSize();
    bool IsAttached() const { return m_source != -1 || m_target != -1; }
    bool HasHeads() const;
    bool HasHeadAtStart() const;
    bool HasHeadAtTail() const;
    bool IsEquilibriumForm() const override;
    bool IsCurvedEquilibrium() const { return IsEquilibriumForm() && m_settings.arcAngle != 0; }
    // Shaft spacing above 0 and not the equilibrium form.
    bool IsDoubleShafted() const { return m_settings.shaftSpacing > 0 && !IsEquilibriumForm(); }

    // ---- presets ----
    void ApplySubtype(std::int32_t code) override;
    std::int32_t GetSubtype() const override;

    // ---- shaft and arc geometry ----
    Point GetHeadPoint() const override { return m_head; }
    Point GetEndPoint() const override { return m_end; }
    Point GetTailPoint() const override;
    Point GetTailBase() const override;
    Point GetMidPoint() const override;
    // A new curve (the caller's): the arc about E through the radius of p, trimmed at the heads.
    std::unique_ptr<ZVSpline> GetArc(const Point& p) const;
    void SetStartAndEnd(const Point& start, const Point& end) override;
    // Places the arrow from its head point and its tail (an arced arrow finds its centre).
    void SetStartAndTail(const Point& head, const Point& tail);
    void AlignWithTarget(const Point& source, const Point& target) override;
    // Moves both points by a vector, without undo (head offsets of sub-arrows).
    void StorePointsDirect(const Point& head, const Point& end);

    // ---- head geometry ----
    void ComputeHeadPoly() const;
    Point GetHeadBase() const override;
    Point GetHeadBarb(bool side) const;
    Point GetTailBarb(bool side) const;
    void ComputeHeadSize(int part, Point p) override;
    const ZVArrowHead* HeadAtStart() const { return m_headEnd.get(); }
    const ZVArrowHead* HeadAtTail() const { return m_tailEnd.get(); }
    const ZVSpline* ArcCurve() const { return m_arc.get(); }
    const ZVSpline* BlockCurve() const { return m_block.get(); }

    // ---- block outline ----
    void CalcBlockArrowSplines() const;

    // ---- handles, hits and interaction ----
    Point GetSubObjectHitPoint(int part) const override;
    int GetEquilibriumAdjustmentPoints(Point& first, Point& second) const override;
    Point PageToArrowPlane(const Point& point) const override;
    Point ArrowPlaneToPage(const Point& point) const override;
    Point GetShaftEnd(bool atHeadEnd, bool side) const;
    void GetCurvedEquilibriumSubarrows(ZVArrowObject& first, ZVArrowObject& second) const;
    void OnChemistryChange(const ZVObject* changed);
    void HighlightLinkedObjects(const ObjectHighlighterBase& highlighter);
    void UnHighlightLinkedObjects();

    // ---- drawing ----
    void DrawBlockArrow(CwPortBase*& port, PostScriptSink* sink) const;
    void DrawCurvedEquilibriumArrows(CwPortBase*& port, PostScriptSink* sink) const;

    // ---- the model's questions ----
    std::int32_t GetArrowSource() const override { return m_source; }
    std::int32_t GetArrowTarget() const override { return m_target; }
    void SetArrowSource(std::int32_t id) override { m_source = id; }
    void SetArrowTarget(std::int32_t id) override { m_target = id; }
    void SetHeadAndTail(const Point& head, const Point& tail) override { SetStartAndTail(head, tail); }
    void MakeWavy() override { SetWavy(true); }
    bool HasHead() const override;
    std::vector<Point> GetHeadOutline() const override;
    std::int32_t GetHeadPositionAtHead() const override { return m_settings.headPosition; }
    std::int32_t GetHeadPositionAtTail() const override { return m_settings.tailPosition; }
    double GetHeadSize() const override { return m_settings.headSize; }
    double GetArcAngle() const override { return m_settings.arcAngle; }

    // ---- ZVObject ----
    bool MakeSquareWhenTransforming() const override { return true; }
    bool ValidSetting(ZVXDatumID id) const override;
    void OnEnter(const ObjectHighlighterBase& highlighter, bool a, bool b, bool c) override;
    void OnExit(const ObjectHighlighterBase& highlighter, bool a, bool b, bool c) override;
    void Invalidate() const override;
    void Validate() const override;
    Point SnapWhenDragging(const Point& delta) const override;
    bool CanRotate() const override { return !IsAttached(); }
    bool CanScale() const override { return !IsAttached(); }
    bool CanRotate3D() const override { return !IsAttached(); }
    bool CanBeFlattened() const override { return m_head.z != 0 || m_end.z != 0; }
    bool CanBeInFragment() const override { return m_settings.arcAngle != 0; }
    void ReadZVX(const ZVXGraphicObject* node, FontConversionTable& fonts) override;
    Rect GetBoundsWithoutTags() const override;
    Point GetPos() const override { return m_end; }
    void SetPos(const Point& position) override;
    bool DrawWithGraphic() const override { return true; }
    void DrawGraphicQD(CwPortBase*& port) const override;
    void DrawGraphicPS(PostScriptSink* sink) const override;
    void Delete() override;
    void RemoveFromPage() override;
    bool Near(const Point& p) const override;
    bool IsInPolygon(const CwPoly& polygon) const override;
    void HighlightError(const ObjectHighlighterBase& highlighter) const override;
    void GetAdjustmentPoints(bool first, bool second, std::vector<Point>& points) const override;
    bool IsHitByTool(ToolID tool, const Point& point, bool shift, bool option) const override;
    int GetSubObjectHit(const Point& p) const override;
    void UpdateCursor(short& cursor, ToolID tool, const Point& p, bool shift, bool option) const override;
    void Flip(FlipType type, const Point& centre, bool depth) override;
    void Flatten() override;
    void Transform(const qk::MatrixTemplate2D<double>& m) override;
    void Transform(const qk::MatrixTemplate3D<double>& m) override;
    void Select() override { }
    void SetPaletteTool() const override;
    std::unique_ptr<ZVXObject> WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const override;
    std::unique_ptr<ZVXObject> WriteZVXSuperseded(const ZvSelection& selection, std::int32_t& nextID) const override;
    void WriteZVX(const ZvSelection& selection, std::int32_t& nextID, ZVXGraphicObject* node) const override;
    void AddToPage(Page& page) override;
    void HighlightObject(const ObjectHighlighterBase& highlighter) const override;

    // The pen width: the bold width when bold, else the line width.
    double PenWidth() const { return m_settings.bold ? GetPropBoldWid() : GetPropLineWid(); }
    // Document units per pixel of the page's scale.
    double PixelSize() const;

private:
    friend class UndoChangeArrowType;
    // Hands a settings snapshot to the undo record.
    void RecordSettings();
    // Rotates P about E by the angle (radians) in the arrow's plane.
    Point RotateAboutEnd(const Point& p, double radians) const;
    void BuildArcCurve() const;
    void DrawGeneral(CwPortBase*& port) const;
    void DrawDoubleLine(CwPortBase*& port) const;
    void DrawDoubleLinePS(PostScriptSink* sink) const;
    void DrawMarks(CwPortBase*& port) const;
    void DrawMarksPS(PostScriptSink* sink) const;
    void DrawTemporaryArc(CwPortBase*& port, PostScriptSink* sink) const;
    void DrawWavyShaft(CwPortBase*& port, PostScriptSink* sink) const;
    // Distance of the head barb (true side) from the shaft line at the head.
    double MarkSize() const;
    // A temporary arrow on this page, to be dropped with undo off.
    std::unique_ptr<ZVArrowObject> TemporaryArrow() const;

    ArrowSettings m_settings;
    Point m_head;
    Point m_end;
    mutable Rect m_bounds;
    mutable std::unique_ptr<ZVArrowHead> m_headEnd;
    mutable std::unique_ptr<ZVArrowHead> m_tailEnd;
    mutable std::unique_ptr<ZVSpline> m_arc;
    ZVXFillType m_fillType = kZVXFillType_None;
    mutable std::unique_ptr<ZVSpline> m_block;
    std::int32_t m_source = -1;
    std::int32_t m_target = -1;
};

// A new curve on the page through the arrows slot (the curve subsystem makes it).
std::unique_ptr<ZVSpline> NewArrowCurve(Page* page);
