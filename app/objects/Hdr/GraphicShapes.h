#pragma once
// Rectangles, ellipses and lobe orbitals: planar objects (a centre and two axes, possibly tilted
// in depth) whose outlines are Bezier point lists computed from that frame. The plane matrices
// map the page into the object's own plane, where a tilted ellipse is a circle and a tilted
// rectangle is upright.

#include "PlanarFrame.h"
#include "UndoCommand.h"
#include "ZVGraphic.h"
#include "ZVXGraphic.h"

#include "qkMatrixTemplate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class ZVBond;
template <class T>
class ZVObjectSet;

inline constexpr std::int32_t kUndoLabelGraphicStyle = 211;
inline constexpr std::int32_t kUndoLabelDeleteGraphic = 207;

// The style flags and values of a graphic, as one step.
struct GraphicStyle {
    bool bold = false;
    bool dashed = false;
    bool filled = false;
    bool shaded = false;
    double fadePercent = 100.0;
    double shadowRatio = 0.0;
    std::uint32_t fillType = 0;
};

class ZVGraphicShape;

class UndoChangeGraphicType : public UndoCommand {
public:
    explicit UndoChangeGraphicType(ZVGraphicShape& graphic);
    void Perform() override;

private:
    ZVGraphicShape* m_graphic;
    GraphicStyle m_style;
};

// The graphic itself, held while it is deleted.
class UndoDeleteGraphic : public UndoCommand {
public:
    explicit UndoDeleteGraphic(ZVGraphicShape& graphic);
    ~UndoDeleteGraphic() override;
    void Perform() override;

private:
    ZVGraphicShape* m_graphic;
};

// The shared frame and styles. The three kinds derive through ShapeOf below, which binds this
// to the abstract class of the drawing-object model.
class ZVGraphicShape : public ZVPlanarFrame {
public:
    // One closed or open outline: points in threes (incoming handle, anchor, outgoing handle).
    struct Outline {
        std::vector<Point> points;
        bool closed = true;
        bool filled = false;
        bool shaded = false;
    };

    ~ZVGraphicShape() override = default;
    const ZVObject& Object() const { return const_cast<ZVGraphicShape*>(this)->Object(); }
    using PlanarAccess::Object;

    // ---- styles ----
    bool IsBoldStyle() const { return m_style.bold; }
    bool IsDashedStyle() const { return m_style.dashed; }
    bool IsFilledStyle() const { return m_style.filled; }
    bool IsShadedStyle() const { return m_style.shaded; }
    bool IsFadedStyle() const { return m_style.fadePercent < 100.0; }
    bool IsShadowed() const { return m_style.shadowRatio > 0.0; }
    bool IsPlain() const { return !m_style.bold && !m_style.dashed && !m_style.filled && !m_style.shaded; }
    double GetFadePercent() const { return m_style.fadePercent; }
    double GetShadowRatio() const { return m_style.shadowRatio; }
    std::uint32_t GetFillType() const { return m_style.fillType; }
    const GraphicStyle& Style() const { return m_style; }
    void SetBold(bool on);
    void SetDashed(bool on);
    void SetFilled(bool on);
    void SetShadedStyle(bool on);
    void SetFadedStyle(bool on);
    void SetFadePercent(double percent);
    void SetShadowed(bool on);
    void SetShadowRatio(double ratio);
    void SetFillType(std::uint32_t type) { m_style.fillType = type; }
    bool IsClosed() const { return m_closed; }
    void SetClosed(bool closed) { m_closed = closed; }

    virtual int GetSubtype() const = 0;
    virtual void SetStylesFromSubtype(int subtype) = 0;
    virtual ToolID GetPaletteToolID() const = 0;

    // ---- outline, bounds, hits ----
    // The outlines in page coordinates (valid object).
    const std::vector<Outline>& Outlines() const;
    Rect ShapeBounds() const;
    bool NearShape(const Point& point) const;
    // Every outline point inside the polygon.
    bool ShapeInPolygon(const std::vector<Point>& polygon) const;
    // The bonds of the selection that this shape marks aromatic (a ring circle); joins the
    // group of one of them when any is found.
    virtual void FindAromaticBonds(const ZvSelection& selection, ZVObjectSet<ZVBond*>& bonds) const;

    // The exchange node with the id, z-order and the common part.
    std::unique_ptr<ZVXGraphic> NewExchangeNode(const ZvSelection& selection, std::int32_t& nextID) const;

protected:
    ZVGraphicShape() = default;
    // Whether a point inside the outline hits it: filled and shaded interiors do.
    virtual bool HitsInterior(const Outline& outline) const { return outline.filled || outline.shaded; }
    // The outlines of the frame and styles, in page coordinates.
    virtual std::vector<Outline> CalcOutlines() const = 0;
    void ForgetOutlines() const
    {
        m_outlines.reset();
        m_stale = true;
    }
    void RecordStyle();
    void StoreStyleDirect(const GraphicStyle& style) { m_style = style; }
    friend class UndoChangeGraphicType;

    GraphicStyle m_style;
    bool m_closed = true;
    mutable std::optional<std::vector<Outline>> m_outlines;
};

class ZVGraphicRectangleObject;
class ZVGraphicEllipseObject;

// Exchange coordinates: 1/65536 point, a document unit being 20 of them.
std::int32_t ToExchange(double value);
double FromExchange(std::int32_t value);

std::unique_ptr<ZVGraphicRectangle> NewRectangle(Page* page);
std::unique_ptr<ZVGraphicEllipse> NewEllipse(Page* page);
// Null for a type that names no lobe orbital.
std::unique_ptr<ZVGraphicOrbital> NewLobeOrbital(Page* page, ZVXOrbitalType type);
// The shape behind a graphic of these kinds, or null.
ZVGraphicShape* ShapeOf(ZVObject* object);
const ZVGraphicShape* ShapeOf(const ZVObject* object);
// Marks an ellipse as an "s" or oval orbital.
void SetOrbitalEllipse(ZVGraphicEllipse& ellipse, bool orbital);
// Rounded-corner radius of a rectangle, a multiple of its line width.
void SetCornerRadius(ZVGraphicRectangle& rectangle, double radius);
double GetCornerRadius(const ZVGraphicRectangle& rectangle);
// Eccentricity |minor| / |major| of an ellipse (1 for a zero major axis).
double GetEccentricity(const ZVGraphicEllipse& ellipse);
bool IsFlatCircle(const ZVGraphicEllipse& ellipse);
bool IsCircle(const ZVGraphicEllipse& ellipse);
// The points of one lobe from the centre along (a, b): four Bezier corners.
std::vector<ZVObject::Point> LobePoints(const ZVObject::Point& centre, double a, double b, bool pointed);
