// The rectangle, ellipse and lobe-orbital objects on a page: their outlines, drawing, hits,
// exchange form and the ring circle's aromatic bonds.

#include "GraphicShapes.h"

#include "CwPortBase.h"
#include "DocScale.h"
#include "Document.h"
#include "Page.h"
#include "PortGuards.h"
#include "PostScriptSink.h"
#include "RingMarkOwner.h"
#include "SplineCurve.h"
#include "UndoCommand.h"
#include "ZVArrow.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVObjectSet.h"
#include "ZvDocumentIOService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvToolService.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using Point = ZVObject::Point;
using Rect = ZVObject::Rect;
using Outline = ZVGraphicShape::Outline;

constexpr ToolID kToolRectangle = ToolID(22);
constexpr ToolID kToolOval = ToolID(23);
constexpr ToolID kToolCircle = ToolID(24);
constexpr ToolID kToolOrbital = ToolID(25);
constexpr std::int32_t kShapeBondTool = 3;
// First and last tool ids of the range in which WillTrack lets any point of a shape be dragged. A
// graphic tool numbered outside 22 to 27 would drag shapes by their handles alone.
constexpr std::int32_t kFirstGraphicTool = 22;
constexpr std::int32_t kLastGraphicTool = 27;
constexpr ToolID kToolOvalOrbital = ToolID(26);
constexpr ToolID kToolCircleOrbital = ToolID(27);
// Lies above the six style bits of an ellipse's subtype, so it can be added and masked off without
// touching them. FillExchangeNode strips it before writing the oval type.
constexpr int kOrbitalBit = 32768;

// Length in space, not on the page: an axis of (3, 0, 4) measures 5 although it spans just 3 units
// in x and y.
double ShapeAxisLength(const Point& p) { return std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z); }

// Paints an oval (shape < 0) or a rectangle (shape 0) shading from the port's fore colour at its
// rim to its back colour towards a point up and left of the middle; shape > 0 paints nothing.
void FadeRect(const Page*, CwPortBase*& port, const CwPortBase::DoubleRect& rect, double shape)
{
    if (shape > 0)
        return;
    const double w = rect.right - rect.left;
    const double h = rect.bottom - rect.top;
    // Half the longer side in whole units. The factor of the shorter side is scaled by the side
    // ratio so that every step keeps the proportions of the rect: 100 by 50 gives b = 50, kx =
    // 0.875 and ky = 0.4375.
    int b = 0;
    double kx = 0.875;
    double ky = 0.875;
    if (w > h) {
        b = static_cast<int>(w / 2);
        ky = w == 0 ? 0.875 : 0.875 * h / w;
    } else {
        b = static_cast<int>(h / 2);
        kx = h == 0 ? 0.875 : 0.875 * w / h;
    }
    const ZVColor fore = port->GetForeColor();
    const ZVColor back = port->GetBackColor();
    const auto paint = [&](const CwPortBase::DoubleRect& r) {
        if (shape < 0)
            port->PaintOval(r);
        else
            port->PaintRect(r);
    };
    paint(rect);
    // One step per unit of half the longer side, at most 32. A rect whose b is 0 gets a single
    // step, so the loop does not run and the division by steps stays defined.
    const int steps = b > 31 ? 32 : (b == 0 ? 1 : b);
    for (int i = 1; i < steps; ++i) {
        // Steps are painted from the largest to the smallest, each over the one before. Halfway
        // through a 100 by 50 rect (i = 16 of 32), t is 0.5, the blend weight 0.25, dx 21.875 and
        // sx -12.5. The left edge moves in by 9.375 and the right by 34.375, which leaves a width
        // of 56.25 shifted to the left.
        const double t = 1.0 - static_cast<double>(i) / steps;
        port->SetForeColor(fore.Blend(back, t * t));
        const double dx = kx * b * i / steps;
        const double dy = ky * b * i / steps;
        const double sx = (t - 1) / 4 * w;
        const double sy = (t - 1) / 4 * h;
        CwPortBase::DoubleRect step = rect;
        step.left += dx + sx;
        step.right += -dx + sx;
        step.top += dy + sy;
        step.bottom += -dy + sy;
        paint(step);
    }
    // The loop leaves the last blended colour in the port; callers go on to draw the outline and
    // need the original one.
    port->SetForeColor(fore);
}

ZVXPoint3D ExchangePoint(const Point& p) { return ZVXPoint3D{ToExchange(p.x), ToExchange(p.y), ToExchange(p.z)}; }

// A circle of radius r about c in the plane z = c.z: four quarter arcs.
std::vector<Point> CirclePoints(const Point& c, double r)
{
    // The usual factor for approximating a quarter circle with one cubic curve. The points come in
    // threes, the handle before an anchor, the anchor, and the handle after it, so r = 10 puts
    // each handle 5.52 from its anchor. The list runs once round and relies on the outline being
    // closed for its last arc.
    const double k = 0.5522847498307936 * r;
    return {Point(c.x - k, c.y + r, c.z), Point(c.x, c.y + r, c.z), Point(c.x + k, c.y + r, c.z),
            Point(c.x + r, c.y + k, c.z), Point(c.x + r, c.y, c.z), Point(c.x + r, c.y - k, c.z),
            Point(c.x + k, c.y - r, c.z), Point(c.x, c.y - r, c.z), Point(c.x - k, c.y - r, c.z),
            Point(c.x - r, c.y - k, c.z), Point(c.x - r, c.y, c.z), Point(c.x - r, c.y + k, c.z)};
}

// Eight anchors, two at each corner, each stored as incoming handle, anchor and outgoing handle.
// On a straight side the handle equals its anchor, and on the arc side it reaches k towards the
// corner. The last anchor joins the first through the top left arc, so the outline must be closed.
std::vector<Point> RoundRectPoints(double left, double top, double right, double bottom, double r, double z)
{
    // The radius cannot exceed half of either side, or neighbouring arcs would overlap: a 20 by 10
    // rect asked for 8 gets 5. A negative radius, or a rect with its sides swapped, ends up at 0,
    // which is square corners.
    r = std::max(0.0, std::min({r, (right - left) / 2, (bottom - top) / 2}));
    const double k = 0.5522847498307936 * r;
    std::vector<Point> p;
    const auto corner = [&](double ax, double ay, double inx, double iny, double outx, double outy) {
        p.push_back(Point(ax + inx, ay + iny, z));
        p.push_back(Point(ax, ay, z));
        p.push_back(Point(ax + outx, ay + outy, z));
    };
    corner(left + r, top, -k, 0, 0, 0);
    corner(right - r, top, 0, 0, k, 0);
    corner(right, top + r, 0, -k, 0, 0);
    corner(right, bottom - r, 0, 0, 0, k);
    corner(right - r, bottom, k, 0, 0, 0);
    corner(left + r, bottom, 0, 0, -k, 0);
    corner(left, bottom - r, 0, k, 0, 0);
    corner(left, top + r, 0, 0, 0, -k);
    return p;
}

// The ZVObject side of a shape, shared by the three kinds.
template <class Base>
class ShapeObject : public Base, public ZVGraphicShape {
public:
    using Point = ZVObject::Point;
    using Rect = ZVObject::Rect;
    explicit ShapeObject(Page* page)
        : Base(page)
    {
    }
    ~ShapeObject() override = default;

    // The shape half reaches the page object through this, for example when it needs the object's
    // settings while knowing only ZVGraphicShape.
    ZVObject& Object() override { return *this; }
    using ZVGraphicShape::Object;

    // ---- model interface ----
    bool IsShaded() const override { return IsShadedStyle(); }
    bool IsFaded() const override { return IsFadedStyle(); }
    // The setters from here on answer the model interface by handing over to the shape half. Those
    // sharing a name with it have to be qualified, as a plain SetFilled or SetCenter would call
    // this override again.
    void SetShaded(bool on) override { SetShadedStyle(on); }
    void SetFaded(bool on) override { SetFadedStyle(on); }
    void SetFilled(bool on) override { ZVGraphicShape::SetFilled(on); }
    void SetShadowRatio(double ratio) override { ZVGraphicShape::SetShadowRatio(ratio); }
    void SetFadePercent(double percent) override { ZVGraphicShape::SetFadePercent(percent); }
    void SetCenter(const Point& centre) override { ZVGraphicShape::SetCenter(centre); }
    void SetMajorAxis(const Point& axis) override { ZVGraphicShape::SetMajorAxis(axis); }
    void SetMinorAxis(const Point& axis) override { ZVGraphicShape::SetMinorAxis(axis); }
    Point GetMajorAxis() const override { return m_major; }
    Point GetMinorAxis() const override { return m_minor; }
    Point PointToObjectPlane(const Point& point) const override { return ZVPlanarFrame::PointToObjectPlane(point); }
    // The graphic tools drag any shape; other tools only by a handle.
    bool WillTrack(const Point& point, int, bool, bool, bool, bool) const override
    {
        const std::int32_t tool = ZvServices::Tools()->GetCurrentTool();
        return (tool >= kFirstGraphicTool && tool <= kLastGraphicTool) || this->GetSubObjectHit(point) != -1;
    }

    Point GetPos() const override { return m_centre; }
    void SetPos(const Point& position) override { SetCenter(position); }
    // IsValid is asked before the base is invalidated, so that it still tells the state before
    // this call. Cached outlines are dropped if the object was valid; the stale mark is set in
    // either case. The fields are changed from a const method because validity is a cache and not
    // part of the model.
    void Invalidate() const override
    {
        if (this->IsValid()) {
            m_stale = true;
            m_outlines.reset();
        }
        m_stale = true;
        Base::Invalidate();
    }
    // Validates first, as the bounds are taken from the shape's cached geometry. Near and the
    // drawing methods follow the same rule.
    Rect GetBoundsWithoutTags() const override
    {
        this->Validate();
        return ShapeBounds();
    }
    bool ValidSetting(ZVXDatumID id) const override
    {
        return id == ZVXDatumID(2054) || id == ZVXDatumID(2055) || id == ZVXDatumID(2057) || id == ZVXDatumID(769);
    }
    bool DrawWithGraphic() const override { return true; }
    bool Near(const Point& point) const override
    {
        this->Validate();
        return NearShape(point);
    }
    bool IsInPolygon(const CwPoly& polygon) const override { return Base::IsInPolygon(polygon); }
    bool IsHitByTool(ToolID, const Point& point, bool, bool) const override { return Near(point); }
    void Select() override { }
    // The palette follows the shape last worked on.
    void SetPaletteTool() const override
    {
        // The subtype is narrowed to 16 bits. A circle orbital's 32769 becomes -32767, whose low
        // 16 bits are unchanged, so the bit tests in SetStylesFromSubtype read the same styles
        // from it.
        ZvServices::Tools()->SetLastTool(GetPaletteToolID(), static_cast<std::int16_t>(GetSubtype()));
    }
    bool CanBeFlattened() const override { return CanBeFlattenedFrame(); }
    bool CanRotate3D() const override { return true; }
    // Both halves have to be flipped, the frame with its axes and the base object; Invalidate then
    // drops outlines computed for the old position.
    void Flip(FlipType type, const Point& about, bool depth) override
    {
        FlipFrame(type, about, depth);
        Base::Flip(type, about, depth);
        Invalidate();
    }
    void Flatten() override { FlattenFrame(); }
    // The base is transformed first and then the frame. Overriding either overload means keeping
    // both halves in step, as EllipseObject does by calling back into this one.
    void Transform(const qk::MatrixTemplate2D<double>& m) override
    {
        Base::Transform(m);
        TransformFrame(m);
    }
    void Transform(const qk::MatrixTemplate3D<double>& m) override
    {
        Base::Transform(m);
        TransformFrame(m);
    }
    // Turns an absolute end point into the vector kept in the frame: with the centre at (10, 10),
    // an end at (15, 10) gives the axis (5, 0). A later move of the centre therefore carries the
    // ends along.
    void PlaceMajorAxisEnd(const Point& end) { SetMajorAxis(end - m_centre); }
    void PlaceMinorAxisEnd(const Point& end) { SetMinorAxis(end - m_centre); }

    void AddToPage(Page& page) override { page.InsertObject(static_cast<ZVGraphic*>(this)); }
    // Takes the pointer out of the page's list without destroying the object. The document's hot
    // key object is cleared if it is this one, so that it does not go on naming an object that has
    // left the page. An object without a page is left as it is.
    void RemoveFromPage() override
    {
        if (Page* page = this->GetPage()) {
            std::erase(page->Graphics(), static_cast<ZVGraphic*>(this));
            if (Document* document = page->GetDocument(); document && document->GetHotKeyObject() == this)
                document->SetHotKeyObject(nullptr);
        }
    }
    // With undo enabled the object survives, marked as deleted and recorded in an undo command.
    // With undo disabled it destroys itself at the end, so it must have been created with new and
    // the caller may not use its pointer afterwards. A second call on a deleted object returns at
    // once.
    void Delete() override
    {
        if (this->IsDeleted())
            return;
        const bool keep = !this->IsUndoDisabled();
        // Recorded before anything changes, so the command is built from the graphic while it is
        // still live and on its page.
        if (keep)
            this->UndoByObject(std::make_unique<UndoDeleteGraphic>(*this));
        if (Page* page = this->GetPage()) {
            // Arrows attached to this graphic go with it.
            std::vector<ZVArrow*> attached;
            // Collected first and deleted afterwards, so that Arrow deletion cannot disturb the
            // list being walked. An arrow with both ends on this graphic is collected once.
            for (ZVArrow* arrow : page->Arrows())
                if (arrow && !arrow->IsDeleted() &&
                    (arrow->GetArrowSource() == this->GetID() || arrow->GetArrowTarget() == this->GetID()))
                    attached.push_back(arrow);
            for (ZVArrow* arrow : attached)
                arrow->Delete();
        }
        // Comes before the deleted mark and the invalidation, while the object still counts as
        // present and its bounds can be had.
        this->ModifiedBounds();
        this->SetDeleted(true);
        Invalidate();
        if (Page* page = this->GetPage())
            page->RemoveObject(this);
        // Must stay the last statement, since no member may be touched after it.
        if (!keep)
            delete this;
    }

    // Each outline is drawn as a curve with the graphic's styles; a shaded one once more unshaded,
    // so that its outline lies over the shading.
    void DrawGraphicQD(CwPortBase*& port) const override
    {
        if (!port || !this->WillDraw())
            return;
        this->Validate();
        // This comment and the one after the drawing form a pair. The checks that can leave early
        // stand before it, so an opening comment is not left without its partner.
        port->InsertPictureComment(140, 0, nullptr);
        DrawStyledOutlines([&](const SplineCurve& c) { c.DrawGraphicQD(port); }, true);
        port->InsertPictureComment(141, 0, nullptr);
    }
    void DrawGraphicPS(PostScriptSink* sink) const override
    {
        if (!sink || !this->WillDraw())
            return;
        this->Validate();
        DrawStyledOutlines([&](const SplineCurve& c) { c.DrawGraphicPS(sink); }, true);
    }

    std::unique_ptr<ZVXObject> WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const override
    {
        // The node is created first, then given the fields of its kind by FillExchangeNode, and
        // last passed to the document service with the selection and the running id. The caller
        // owns the result.
        std::unique_ptr<ZVXGraphic> node = NewExchangeNode(selection, nextID);
        FillExchangeNode(*node);
        ZvServices::DocumentIO()->WriteZVObjectToZVX(*this, *node, selection, nextID);
        return node;
    }

protected:
    // One pixel of the page's scale, in document units.
    double PixelSize() const
    {
        // Without a scale, or with a scale of 0, a pixel counts as one unit, so the hit tolerance
        // does not lose its pixel share.
        const DocScale* scale = this->GetScale();
        return scale && scale->scale != 0 ? scale->scale : 1.0;
    }
    // Handles are hit within the tolerance and one pixel, square on each axis.
    bool AtHandle(const Point& point, const Point& handle) const
    {
        // The comparison is strict: with a tolerance of 3 and a pixel of 1, a point 3.9 away on
        // both axes hits and one 4 away on either axis does not. Depth is ignored.
        const double tolerance = this->GetInternTolerance() + PixelSize();
        return std::abs(point.x - handle.x) < tolerance && std::abs(point.y - handle.y) < tolerance;
    }
    // The centre is a handle only for the bond tool, which draws from it.
    bool AtCentreHandle(const Point& point) const
    {
        return ZvServices::Tools()->GetCurrentTool() == kShapeBondTool && AtHandle(point, m_centre);
    }
    // Whether an outline that is neither filled nor shaded still covers what lies under it.
    // DrawStyledOutlines then paints the background colour first.
    virtual bool EraseInside() const { return false; }
    virtual void FillExchangeNode(ZVXGraphic& node) const = 0;
    // The vertical coordinate precedes the horizontal one in each pair. The two points are written
    // as given and not sorted, so the first need not be the upper left. Tail and head are added
    // when the major axis or the centre has depth; a shape in the page plane does without them.
    void WriteFrame(ZVXGraphic& node, const Point& first, const Point& second, const Point& tail,
                    const Point& head) const
    {
        node.boundingBox.Set(
            ZVXRectangle{ToExchange(first.y), ToExchange(first.x), ToExchange(second.y), ToExchange(second.x)});
        if (!(m_major.z == 0 && m_centre.z == 0)) {
            node.Tail3D.Set(ExchangePoint(tail));
            node.Head3D.Set(ExchangePoint(head));
        }
    }
    void WriteAxes(ZVXGraphic& node) const
    {
        node.Center3D.Set(ExchangePoint(m_centre));
        node.MajorAxisEnd3D.Set(ExchangePoint(GetMajorAxisEnd()));
        node.MinorAxisEnd3D.Set(ExchangePoint(GetMinorAxisEnd()));
    }
    // Gives the outline the style of the whole graphic. Fill and shading are kept per outline
    // because a lobe orbital styles some of its lobes and leaves others open.
    Outline StyledOutline(std::vector<Point> points) const
    {
        Outline outline;
        outline.points = std::move(points);
        outline.closed = true;
        outline.filled = IsFilledStyle();
        outline.shaded = IsShadedStyle();
        return outline;
    }
    // A curve on the graphic's page (not added to it) through the outline, with the graphic's
    // draw settings and styles and the shadow falling away from its axes.
    std::unique_ptr<SplineCurve> StyledCurve(const Outline& outline) const
    {
        auto curve = std::make_unique<SplineCurve>(this->GetPage());
        // Keeps the setters below from recording undo steps for a curve that exists for one
        // drawing. It ends with this method, so DrawStyledOutlines needs its own before changing
        // the curve again.
        const UndoDisabler quiet(curve.get());
        curve->SetDrawSettings(this->GetOwnDrawSettings());
        curve->SetControlPoints(outline.points);
        curve->SetClosed(outline.closed);
        curve->SetBold(IsBoldStyle());
        curve->SetDashed(IsDashedStyle());
        curve->SetFilled(outline.filled);
        curve->SetShaded(outline.shaded);
        // The fade applies to an outline with neither fill nor shading, and is cut to a whole
        // percent.
        if (!outline.filled && !outline.shaded)
            curve->SetFadePercent(static_cast<int>(GetFadePercent()));
        if (IsShadowed()) {
            curve->SetShadowed(true);
            curve->SetShadowRatio(GetShadowRatio());
            curve->SetShadowForMajorAndMinorAxes(m_major, m_minor);
        }
        return curve;
    }
    // Each outline as a styled curve, an open interior that hides what lies beneath painted first;
    // with redrawShaded a shaded outline is drawn once more unshaded, its line over the shading.
    template <class Draw>
    void DrawStyledOutlines(Draw draw, bool redrawShaded) const
    {
        // The order of the outlines is the stacking order: a later one, with its background
        // interior, covers parts of the earlier ones. The ring of a dz2 orbital is last and so
        // lies over both lobes.
        for (const Outline& outline : Outlines()) {
            const std::unique_ptr<SplineCurve> curve = StyledCurve(outline);
            const UndoDisabler quiet(curve.get());
            if (EraseInside() && !outline.filled && !outline.shaded)
                DrawInteriorAsBackground(*curve, draw);
            draw(*curve);
            if (redrawShaded && outline.shaded) {
                curve->SetShaded(false);
                draw(*curve);
            }
        }
    }
    // An open interior that hides what lies beneath: the curve filled with the background colour
    // and without its shadow and fade, then put back.
    template <class Draw>
    void DrawInteriorAsBackground(SplineCurve& curve, Draw draw) const
    {
        // Shadow and fade are read before the curve is altered. The shadow is switched off so that
        // the background pass does not cast one in the background colour; the real pass that
        // follows draws it. The fade goes back after the fill is off again, and the colour is
        // taken from the graphic because the curve's own has been overwritten.
        const bool shadowed = curve.IsShadowed();
        const int fade = curve.GetFadePercent();
        curve.SetShadowed(false);
        curve.SetFilled(true);
        curve.SetColor(ZVColor(kColorMethodBackground));
        draw(curve);
        curve.SetFilled(false);
        curve.SetColor(this->GetColor());
        curve.SetFadePercent(fade);
        curve.SetShadowed(shadowed);
    }
};

class RectangleObject final : public ShapeObject<ZVGraphicRectangle> {
public:
    using ShapeObject::ShapeObject;

    bool IsOrbital() const override { return false; }
    bool IsRect() const override { return true; }
    void SetMajorAxisEnd(const Point& end) override { PlaceMajorAxisEnd(end); }
    void SetMinorAxisEnd(const Point& end) override { PlaceMinorAxisEnd(end); }
    // Edge midpoints 1 to 4, corners 5 to 8.
    int GetSubObjectHit(const Point& point) const override
    {
        for (int handle = 1; handle <= 8; ++handle)
            if (AtHandle(point, GetSubObjectHitPoint(handle)))
                return handle;
        return AtCentreHandle(point) ? 0 : -1;
    }
    bool IsRRect() const override { return m_cornerRadius != 0; }
    double CornerRadius() const { return m_cornerRadius; }
    void SetCornerRadius(double radius) override { m_cornerRadius = radius; }

    // The value is also written as the rectangle type in the exchange form, so the bits must keep
    // their places. Rounded, shaded and bold gives 1 + 4 + 32 = 37. The ellipse lays out its bits
    // differently, and a fade is not part of either.
    int GetSubtype() const override
    {
        return (IsRRect() ? 1 : 0) | (IsShadedStyle() ? 4 : 0) | (IsFilledStyle() ? 8 : 0) |
            (IsDashedStyle() ? 16 : 0) | (IsBoldStyle() ? 32 : 0) | (IsShadowed() ? 2 : 0);
    }
    // Styles are switched on and never off: a clear bit leaves the present style alone. The
    // rounded bit carries no size, so any radius set earlier is replaced by 6 line widths.
    void SetStylesFromSubtype(int subtype) override
    {
        if (subtype & 1)
            m_cornerRadius = 6.0;
        if (subtype & 4)
            SetShadedStyle(true);
        if (subtype & 8)
            SetFilled(true);
        if (subtype & 16)
            SetDashed(true);
        if (subtype & 32)
            SetBold(true);
        if (subtype & 2)
            SetShadowed(true);
    }
    ToolID GetPaletteToolID() const override { return kToolRectangle; }
    // Appends the four corners in order round the rectangle and keeps what the list already holds.
    void GetAdjustmentPoints(bool, bool, std::vector<Point>& points) const override
    {
        points.push_back(m_centre + m_major + m_minor);
        points.push_back(m_centre + m_major - m_minor);
        points.push_back(m_centre - m_major - m_minor);
        points.push_back(m_centre - m_major + m_minor);
    }

protected:
    // A rounded rectangle is laid out upright about its centre, with the axis lengths as half
    // sides, and then carried over by PlaneToPage. CalculateMatrixes has to run before that matrix
    // is read. Square corners are summed straight from the axis vectors and need no matrix.
    std::vector<Outline> CalcOutlines() const override
    {
        if (IsRRect()) {
            CalculateMatrixes();
            const double a = ShapeAxisLength(m_major);
            const double b = ShapeAxisLength(m_minor);
            std::vector<Point> plane = RoundRectPoints(m_centre.x - a, m_centre.y - b, m_centre.x + a, m_centre.y + b,
                                                       m_cornerRadius * GetPropLineWid(), 0);
            for (Point& p : plane)
                p = PlaneToPage() * p;
            return {StyledOutline(std::move(plane))};
        }
        std::vector<Point> corners;
        // Each corner stands three times, as both handles and the anchor. With the handles on the
        // anchor the sides come out straight, and the four corners make twelve points.
        for (const Point& p : {m_centre + m_major + m_minor, m_centre + m_major - m_minor, m_centre - m_major - m_minor,
                               m_centre - m_major + m_minor})
            corners.insert(corners.end(), {p, p, p});
        return {StyledOutline(std::move(corners))};
    }
    // The node holds scaled whole numbers: a fade of 50 becomes 500, a radius of 6 becomes 600,
    // and adding 0.5 rounds a radius of 1.256 to 126. Radius and shadow size are left out when the
    // rectangle has none. The frame runs between two opposite corners.
    void FillExchangeNode(ZVXGraphic& node) const override
    {
        node.FadePercent = static_cast<std::int16_t>(GetFadePercent() * 10);
        node.GraphicType = kZVXGraphicType_Rectangle;
        node.RectangleType = ZVXRectangleType(GetSubtype());
        if (IsRRect())
            node.CornerRadius = static_cast<std::int16_t>(m_cornerRadius * 100 + 0.5);
        if (IsShadowed())
            node.ShadowSize = static_cast<std::int16_t>(GetShadowRatio() * 100 + 0.5);
        WriteFrame(node, m_centre + m_major + m_minor, m_centre - m_major - m_minor, m_centre + m_major + m_minor,
                   m_centre - m_major - m_minor);
        WriteAxes(node);
    }

private:
    // Measured in line widths, not page units: CalcOutlines multiplies it by the line width, so 6
    // at a width of 0.5 rounds by 3 units. Zero stands for square corners.
    double m_cornerRadius = 0.0;
};

class EllipseObject final : public ShapeObject<ZVGraphicEllipse> {
public:
    using ShapeObject::ShapeObject;

    bool IsOrbital() const override { return m_orbital; }
    void SetOrbitalFlag(bool orbital) override { m_orbital = orbital; }
    void SetMajorAxisEnd(const Point& end) override { PlaceMajorAxisEnd(end); }
    void SetMinorAxisEnd(const Point& end) override { PlaceMinorAxisEnd(end); }
    bool MakeSquareWhenTransforming() const override { return true; }
    bool CanBeInFragment() const override { return true; }

    // The minor axis length divided by the major, not the eccentricity of geometry: a circle gives
    // 1, and a minor axis longer than the major gives more. A major axis of no length gives 1 and
    // so counts as a circle.
    double Eccentricity() const
    {
        const double a = ShapeAxisLength(m_major);
        return a == 0 ? 1.0 : ShapeAxisLength(m_minor) / a;
    }
    bool IsCircleShape() const
    {
        // A ratio within one percent passes, which absorbs rounding from transforms. Axes of 100
        // and 99.5 make a circle, 100 and 98 an oval.
        const double e = Eccentricity();
        return e >= 0.99 && e <= 1.01;
    }
    // Flat means that both axes have exactly no depth; the depth of the centre is not asked.
    bool IsFlatCircleShape() const { return IsCircleShape() && m_major.z == 0 && m_minor.z == 0; }
    bool IsOval() const override { return !IsCircleShape(); }
    bool IsCircle() const override { return IsCircleShape(); }
    bool IsFlatCircle() const override { return IsFlatCircleShape(); }
    // The axis ends and their opposites; a flat circle anywhere on its outline, as 720 plus the
    // angle in whole degrees.
    int GetSubObjectHit(const Point& point) const override
    {
        if (IsFlatCircleShape()) {
            const double r = std::hypot(m_major.x, m_major.y);
            const double dx = point.x - m_centre.x;
            const double dy = point.y - m_centre.y;
            if (std::abs(std::hypot(dx, dy) - r) < GetInternTolerance() + PixelSize() && r > 0) {
                // The angle runs from 0 to 359 and is cut to whole degrees. A point straight along
                // +y gives 90 and returns 810; one along -y gives -90, then 270, and returns 990.
                // The remainder catches a tiny negative angle that becomes 360 when 360 is added.
                // Adding 720 keeps these results clear of the numbered handles.
                double degrees = std::atan2(dy, dx) * 180 / std::numbers::pi;
                if (degrees < 0)
                    degrees += 360;
                return 720 + static_cast<int>(degrees) % 360;
            }
        } else {
            for (int handle = 1; handle <= 4; ++handle)
                if (AtHandle(point, GetSubObjectHitPoint(handle)))
                    return handle;
        }
        return AtCentreHandle(point) ? 0 : -1;
    }

    // Away from both axes: -t (A/|A| + B/|B|), t the shadow length.
    Point EllipseShadowVector() const
    {
        const double t = GetShadowRatio() * GetPropLineWid();
        const auto unit = [](const Point& a) {
            // An axis of almost no length is returned undivided, which avoids dividing by zero.
            // With axes along +x and +y and a shadow length of 2 the result is (-2, -2, 0).
            const double l = ShapeAxisLength(a);
            return l <= 1e-10 ? a : Point(a.x / l, a.y / l, a.z / l);
        };
        const Point a = unit(m_major);
        const Point b = unit(m_minor);
        return Point(-t * (a.x + b.x), -t * (a.y + b.y), -t * (a.z + b.z));
    }
    // Flat circles and axis-aligned undashed ellipses use the port's ovals; every other ellipse
    // is drawn through its curve.
    void DrawGraphicQD(CwPortBase*& port) const override
    {
        if (!port || !this->WillDraw())
            return;
        const double w = IsBoldStyle() ? GetPropBoldWid() : GetPropLineWid();
        port->ChoosePenColor(GetColor(), IsHighlighted());
        Validate();
        port->InsertPictureComment(140, 0, nullptr);
        const bool flat = IsFlatCircleShape();
        // Depth is not tested here: seen from the front, one half axis along x and the other along
        // y still give an upright oval with those half extents. A dashed ellipse is excluded since
        // the port's oval frame is not used for dashes.
        const bool aligned =
            !IsDashedStyle() && ((m_major.x == 0 && m_minor.y == 0) || (m_major.y == 0 && m_minor.x == 0));
        if (flat || aligned) {
            CwPortBase::DoubleRect rect;
            if (flat) {
                const double r = std::hypot(m_major.x, m_major.y);
                rect = {m_centre.y - r, m_centre.x - r, m_centre.y + r, m_centre.x + r};
            } else {
                // In an upright ellipse one of the two terms in each sum is zero, so the sum picks
                // the axis lying in that direction, whichever of the two it is.
                const double dx = std::abs(m_major.x) + std::abs(m_minor.x);
                const double dy = std::abs(m_major.y) + std::abs(m_minor.y);
                rect = {m_centre.y - dy, m_centre.x - dx, m_centre.y + dy, m_centre.x + dx};
            }
            // The shadow goes down first, then the interior over it, and the outline last. Of the
            // interiors one is painted, with shading before fill, fill before fade, and the plain
            // erasing of an orbital last.
            const Point shadow = EllipseShadowVector();
            if (IsShadowed())
                port->ShadowOval(rect, shadow);
            if (IsShadedStyle()) {
                FadeRect(GetPage(), port, rect, -1.0);
            } else if (IsFilledStyle()) {
                port->PaintOval(rect);
            } else if (IsFadedStyle()) {
                // Confines the faded fore colour to this branch; the outline below is framed in
                // the full colour.
                PenStateRestore pen(port);
                port->SetForeColor(port->GetForeColor().Fade(static_cast<int>(GetFadePercent())));
                port->PaintOval(rect);
            } else if (m_orbital) {
                port->EraseOval(rect);
            }
            if (flat && IsDashedStyle()) {
                // Dashes need a curve, so a dashed flat circle gets a temporary one on the same
                // page for its outline. Its interior has already been painted above, hence the
                // curve carries no fill or shading.
                auto curve = std::make_unique<SplineCurve>(GetPage());
                const UndoDisabler quiet(curve.get());
                curve->SetDrawSettings(GetOwnDrawSettings());
                curve->SetClosed(true);
                curve->SetDashed(true);
                curve->SetBold(IsBoldStyle());
                curve->ComputeOval(m_centre, GetMajorAxisEnd(), 1);
                PenStateRestore pen(port);
                // The curve sets up the port for itself; the restorer above puts the earlier pen
                // state back.
                curve->DrawGraphicQD(port);
            } else if (!(flat && IsFilledStyle())) {
                // Reached by every undashed shape of this branch except a filled flat circle,
                // whose painted oval already shows its edge. A filled upright ellipse is still
                // framed.
                MyPenSize(port, w, 0, 1);
                port->FrameOval(rect);
            }
        } else {
            // A shaded outline is not drawn a second time here, unlike in the drawing shared by
            // the other shapes.
            DrawStyledOutlines([&](const SplineCurve& c) { c.DrawGraphicQD(port); }, false);
        }
        port->InsertPictureComment(141, 0, nullptr);
    }
    void DrawGraphicPS(PostScriptSink* sink) const override
    {
        // A major axis of no length would collapse the whole outline to its centre, so nothing is
        // written. The test stands before the save, which must be matched by the restore at the
        // end.
        if (!sink || !this->WillDraw() || (m_major.x == 0 && m_major.y == 0 && m_major.z == 0))
            return;
        sink->PSGSave();
        if (sink->NeedToUpdateDrawSettings(*this))
            sink->UpdateDrawSettings(*this);
        sink->PScolor(GetColor());
        Validate();
        DrawStyledOutlines([&](const SplineCurve& c) { c.DrawGraphicPS(sink); }, false);
        sink->PSGRestore();
    }

    // The lowest bit comes from the axis lengths and can change when the ellipse is resized. A
    // dashed circle gives 1 + 8 = 9, and 32777 as an orbital.
    int GetSubtype() const override
    {
        return (IsCircleShape() ? 1 : 0) | (IsShadedStyle() ? 2 : 0) | (IsFilledStyle() ? 4 : 0) |
            (IsDashedStyle() ? 8 : 0) | (IsBoldStyle() ? 16 : 0) | (IsShadowed() ? 32 : 0) |
            (m_orbital ? kOrbitalBit : 0);
    }
    // Switches styles on and leaves the others as they are. The circle bit is passed over because
    // it follows from the axes and cannot be set as a style.
    void SetStylesFromSubtype(int subtype) override
    {
        if (subtype & 2)
            SetShadedStyle(true);
        if (subtype & 4)
            SetFilled(true);
        if (subtype & 8)
            SetDashed(true);
        if (subtype & 16)
            SetBold(true);
        if (subtype & 32)
            SetShadowed(true);
        if (subtype & kOrbitalBit)
            m_orbital = true;
    }
    ToolID GetPaletteToolID() const override
    {
        if (IsCircleShape())
            return m_orbital ? kToolCircleOrbital : kToolCircle;
        return m_orbital ? kToolOvalOrbital : kToolOval;
    }

    // The ring circle rule: an unstyled flat circle marks the bonds whose midpoints lie between
    // its radius and twice that, nearer than their atoms, and not far beyond the median of them.
    void FindAromaticBonds(const ZvSelection& selection, ZVObjectSet<ZVBond*>& bonds) const override
    {
        if (!IsFlatCircleShape() || IsShadedStyle() || IsFilledStyle() || IsShadowed() || IsFadedStyle())
            return;
        // Half the line width puts the inner limit at the outer edge of the drawn circle. In a
        // regular six-ring with bonds of 30 the midpoints lie 25.98 from the centre and the atoms
        // 30. A circle of radius 18 and line width 1 gives limits of 18.5 and 37, so all six bonds
        // qualify.
        const double rIn = std::hypot(m_major.x, m_major.y) + GetPropLineWid() / 2;
        const double rOut = 2 * rIn;
        struct Candidate {
            ZVBond* bond;
            long distance;
        };
        std::vector<Candidate> candidates;
        const auto planeSquare = [this](const Point& p) {
            return (p.x - m_centre.x) * (p.x - m_centre.x) + (p.y - m_centre.y) * (p.y - m_centre.y);
        };
        for (ZVBond* bond : selection.RefreshCachedBonds()) {
            // A bond in another integral group than the circle is not its concern, even if it lies
            // close enough.
            if (!bond || bond->IsDeleted() || bond->GetIntegralGroup() != GetIntegralGroup())
                continue;
            const ZVAtom* a = bond->GetAtom1();
            const ZVAtom* b = bond->GetAtom2();
            if (!a || !b)
                continue;
            const Point pa = a->GetPos();
            const Point pb = b->GetPos();
            const Point mid((pa.x + pb.x) / 2, (pa.y + pb.y) / 2, 0);
            const double d2 = planeSquare(mid);
            const double d = std::sqrt(d2);
            // Having its midpoint nearer than both atoms means that the bond runs across the
            // direction from the centre. One pointing outwards, such as a substituent's, has one
            // atom nearer than its midpoint and fails. The distance is cut to a whole number for
            // the median below.
            if (rIn < d && d < rOut && d2 < planeSquare(pa) && d2 < planeSquare(pb))
                candidates.push_back({bond, static_cast<long>(d)});
        }
        if (candidates.empty())
            return;
        std::vector<long> distances;
        for (const Candidate& c : candidates)
            distances.push_back(c.distance);
        std::sort(distances.begin(), distances.end());
        const std::size_t n = distances.size();
        // For distances 20, 20, 21, 21, 22 and 30 the median is 21 and the limit 21 + 21 / 6 = 24,
        // in whole numbers. The bond at 30 is dropped although it passed the first test. The list
        // is not empty here, which the indexing needs.
        const long median = n % 2 == 1 ? distances[n / 2] : (distances[n / 2 - 1] + distances[n / 2]) / 2;
        const long limit = median + median / 6;
        std::vector<ZVBond*> marked;
        for (const Candidate& c : candidates)
            if (c.distance <= limit) {
                bonds.insert(c.bond);
                marked.push_back(c.bond);
            }
        // Puts the circle into the group chosen from the bonds it marks. When no bond qualifies
        // the group stays as it was; Transformed is what clears it.
        if (!marked.empty())
            const_cast<EllipseObject*>(this)->SetGroup(RingMarkOwner(marked, GetOwnGroup()));
    }

    // Moving the centre can change which bonds the circle marks, so the chemistry is reported as
    // changed even though the circle holds no atoms.
    void SetPos(const Point& position) override
    {
        SetCenter(position);
        ChemistryChanged();
    }
    // The call inside is qualified so that it reaches the shared transform and not this override
    // again. The wrapper compares the marked bonds on either side of it.
    void Transform(const qk::MatrixTemplate2D<double>& m) override
    {
        Transformed([&] { ShapeObject::Transform(m); });
    }
    void Transform(const qk::MatrixTemplate3D<double>& m) override
    {
        Transformed([&] { ShapeObject::Transform(m); });
    }

protected:
    std::vector<Outline> CalcOutlines() const override
    {
        // Needed before either matrix is used. The centre is taken into the object's plane, a
        // circle with the major axis as radius is laid there, and its points are carried back to
        // the page; the minor axis is not read here.
        CalculateMatrixes();
        const Point c = PageToPlane() * m_centre;
        std::vector<Point> circle = CirclePoints(c, ShapeAxisLength(m_major));
        for (Point& p : circle)
            p = PlaneToPage() * p;
        return {StyledOutline(std::move(circle))};
    }
    bool EraseInside() const override { return m_orbital; }
    void FillExchangeNode(ZVXGraphic& node) const override
    {
        if (IsShadowed())
            node.ShadowSize = static_cast<std::int16_t>(GetShadowRatio() * 100 + 0.5);
        node.OvalType = ZVXOvalType(GetSubtype() & ~kOrbitalBit);
        if (m_orbital) {
            node.GraphicType = kZVXGraphicType_Orbital;
            // Shape 0 is a circle and 1 an oval, with 256 added for shading or 512 for fill, so a
            // filled oval orbital is written as 513. Shading wins if both are set.
            const int shape = IsCircleShape() ? 0 : 1;
            node.OrbitalType = ZVXOrbitalType(shape | (IsShadedStyle() ? 256 : IsFilledStyle() ? 512 : 0));
        } else {
            node.GraphicType = kZVXGraphicType_Oval;
        }
        // Unlike the rectangle's two corners, the frame of an ellipse runs from the end of the
        // major axis to the centre.
        WriteFrame(node, GetMajorAxisEnd(), m_centre, GetMajorAxisEnd(), m_centre);
        WriteAxes(node);
        node.FadePercent = static_cast<std::int16_t>(GetFadePercent() * 10);
    }

private:
    // A lone lassoed circle moved into or out of a ring changes that ring's chemistry.
    template <class Action>
    void Transformed(Action action)
    {
        Page* page = GetPage();
        // The comparison searches all objects of the page twice, so it is made just for a single
        // lassoed item. When several items move together only the closing ChemistryChanged is
        // sent.
        const bool alone = page && this->IsAnythingLassoed() && page->LassoedOnly().GetNumItemsLassoed() == 1;
        ZVObjectSet<ZVBond*> before;
        if (alone)
            FindAromaticBonds(page->PageWideAllObjects(), before);
        action();
        if (alone) {
            ZVObjectSet<ZVBond*> after;
            FindAromaticBonds(page->PageWideAllObjects(), after);
            if (before != after) {
                // Both sets are told: bonds left behind lose the mark and bonds newly enclosed
                // gain it, and the labels of their atoms may need other hydrogen counts. A bond in
                // both sets is told twice.
                for (const ZVObjectSet<ZVBond*>* set : {&before, &after})
                    for (ZVBond* bond : *set) {
                        bond->ChemistryChanged();
                        for (ZVAtom* atom : {bond->GetAtom1(), bond->GetAtom2()})
                            if (atom)
                                atom->AdjustHydrogensInLabel(nullptr, 0, nullptr);
                    }
            }
            // The search sets a group when it finds bonds but leaves the old one otherwise, so a
            // circle dragged out of its ring is released here.
            if (after.empty())
                SetGroup(nullptr);
        }
        ChemistryChanged();
    }

    // When on, an open interior hides what lies beneath, and the ellipse takes the orbital palette
    // tools and the orbital exchange type.
    bool m_orbital = false;
};

// ---- lobe orbitals ----

class LobeOrbitalObject final : public ShapeObject<ZVGraphicOrbital> {
public:
    LobeOrbitalObject(Page* page, ZVXOrbitalType type)
        : ShapeObject(page)
        , m_type(type)
    {
    }
    bool IsOrbital() const override { return true; }
    std::int32_t GetOrbitalType() const override { return m_type; }
    int GetSubtype() const override { return m_type; }
    // The type given to the constructor already holds shape and style together, so there is
    // nothing to switch on.
    void SetStylesFromSubtype(int) override { }
    ToolID GetPaletteToolID() const override { return kToolOrbital; }
    bool CanDistort() const override { return false; }
    bool CanBeInFragment() const override { return true; }
    // Shape 2 in its three styles: plain, with 256 added, and with 512 added.
    bool IsSingleLobe() const { return m_type == 2 || m_type == 258 || m_type == 514; }
    bool IsDXY() const { return m_type == 8 || m_type == 520; }

    // The far end is a handle for the four-lobed shape alone. The centre answers 0 under any tool,
    // where the other shapes offer it to the bond tool. Where handles overlap on a short lobe, the
    // end is found before the centre.
    int GetSubObjectHit(const Point& point) const override
    {
        const double tolerance = GetInternTolerance() + PixelSize();
        const auto at = [&](const Point& p) {
            return std::abs(point.x - p.x) < tolerance && std::abs(point.y - p.y) < tolerance;
        };
        if (at(GetMajorAxisEnd()))
            return 1;
        if (IsDXY() && at(m_centre - m_major))
            return 2;
        if (at(m_centre))
            return 0;
        return -1;
    }

protected:
    std::vector<Outline> CalcOutlines() const override
    {
        const Point c(m_centre.x, m_centre.y, 0);
        const double ax = m_major.x;
        const double ay = m_major.y;
        std::vector<Outline> lobes;
        const auto lobe = [&](double a, double b, bool pointed) {
            Outline outline;
            outline.points = LobePoints(c, a, b, pointed);
            lobes.push_back(std::move(outline));
        };
        // The low byte selects the shape and the bits above it the style, so 516 is shape 4 with
        // 512 for fill. The order in which the lobes are added matters twice: style() below picks
        // them by position, and drawing stacks them in that order.
        const int shape = m_type & 0xFF;
        switch (shape) {
        case 2:
            lobe(ax, ay, false);
            break;
        case 3:
            lobe(ax, ay, false);
            lobe(-ax, -ay, false);
            break;
        case 4:
        case 5:
            // The small back lobe has 0.4 of the length and points the other way: a major axis of
            // (10, 0) sends it to (-4, 0). It is number 0 and the large lobe number 1.
            lobe(-0.4 * ax, -0.4 * ay, false);
            lobe(ax, ay, false);
            break;
        case 6:
        case 7:
            lobe(ax, ay, false);
            lobe(-ax, -ay, false);
            lobes.push_back(Ring(c, -ax, -ay));
            break;
        case 8:
            lobe(ax, ay, true);
            lobe(-ax, -ay, true);
            // The second pair is the first turned by a quarter: an axis of (10, 0) gives lobes
            // towards (0, -10) and (0, 10).
            lobe(ay, -ax, true);
            lobe(-ay, ax, true);
            break;
        default:
            break;
        }
        // One flag decides between filled and shaded for all styled lobes. The switch below then
        // decides which lobes are styled: 516 fills the small lobe, 517 the large one. Types
        // without a case, such as 2 and 259, leave every lobe open.
        const bool filled = (m_type & 0x200) != 0;
        const auto style = [&](std::size_t i) {
            // An index beyond the lobes that were built is ignored instead of writing past the
            // list.
            if (i < lobes.size())
                (filled ? lobes[i].filled : lobes[i].shaded) = true;
        };
        switch (static_cast<std::int32_t>(m_type)) {
        case 258:
        case 514:
        case 3:
        case 515:
        case 4:
        case 516:
            style(0);
            break;
        case 5:
        case 517:
            style(1);
            break;
        case 6:
        case 518:
            style(2);
            break;
        case 7:
        case 519:
        case 8:
        case 520:
            style(0);
            style(1);
            break;
        default:
            break;
        }
        return lobes;
    }
    bool EraseInside() const override { return true; }
    // Lobes of no length write nothing.
    void DrawGraphicPS(PostScriptSink* sink) const override
    {
        if (!(m_major.x == 0 && m_major.y == 0 && m_major.z == 0))
            ShapeObject::DrawGraphicPS(sink);
    }
    // A lobe's open interior is painted with the background, so it hits like a filled one.
    bool HitsInterior(const Outline&) const override { return true; }
    // The type goes out whole, as shape and style share one number. The axis ends are not written,
    // since the end of the major axis in the frame is enough to place the lobes.
    void FillExchangeNode(ZVXGraphic& node) const override
    {
        node.GraphicType = kZVXGraphicType_Orbital;
        node.OrbitalType = ZVXOrbitalType(m_type);
        WriteFrame(node, GetMajorAxisEnd(), m_centre, GetMajorAxisEnd(), m_centre);
    }

private:
    // The band about the middle of a dz2 orbital, across u.
    static Outline Ring(const Point& c, double ux, double uy)
    {
        // Fractions of the length of u, the first across it and the second along it, grouped in
        // threes as handle, anchor, handle. With u = (10, 0) the entry {0.44556, 0.0} lands 4.4556
        // from the centre in -y.
        static constexpr double kT[24][2] = {
            {-0.44556, -0.07935}, {-0.44556, 0.0},      {-0.44556, 0.09918},  {-0.14343, 0.13733},
            {0.0, 0.13733},       {0.14343, 0.13733},   {0.44556, 0.09918},   {0.44556, 0.0},
            {0.44556, -0.07935},  {0.22125, -0.12207},  {0.14038, -0.12665},  {0.14038, -0.12665},
            {0.14038, -0.12665},  {0.14038, -0.12665},  {0.10681, -0.07935},  {0.07019, 0.0},
            {0.0, 0.0},           {-0.07019, 0.0},      {-0.10681, -0.07935}, {-0.14038, -0.12665},
            {-0.14038, -0.12665}, {-0.14038, -0.12665}, {-0.14038, -0.12665}, {-0.22125, -0.12207}};
        const double nx = uy;
        const double ny = -ux;
        Outline ring;
        for (const auto& t : kT)
            ring.points.push_back(Point(c.x + t[1] * ux + t[0] * nx, c.y + t[1] * uy + t[0] * ny, 0));
        return ring;
    }

    // Fixed at construction; shape, style, subtype and exchange type are all read from it.
    ZVXOrbitalType m_type;
};

}  // namespace

// Outlines one lobe from c to its tip at c + (a, b), as four anchors with a handle on either side.
// The width grows with the length, so one call serves large and small lobes alike, and a zero
// vector puts every point on c. All points get depth 0.
std::vector<Point> LobePoints(const Point& c, double a, double b, bool pointed)
{
    const double nx = b;
    const double ny = -a;
    const double w = pointed ? 0.35228 : 0.29124;
    const double base = pointed ? 0.35741 : 0.51;
    // s counts across the lobe and t along it, both in lobe lengths. With a = 20 and b = 0, at(0,
    // 1) is the tip 20 units along x, and a rounded lobe is 0.29124 * 20 = 5.8 units wide on each
    // side.
    const auto at = [&](double s, double t) { return Point(c.x + s * nx + t * a, c.y + s * ny + t * b, 0); };
    std::vector<Point> p;
    if (pointed)
        p = {c, c, c};
    else
        p = {at(-0.15625, 0), c, at(0.15625, 0)};
    p.insert(p.end(),
             {at(w, base), at(w, 0.6675), at(w, 0.86), at(0.25, 1), at(0, 1), at(-0.25, 1), at(-w, 0.86),
              at(-w, 0.6675), at(-w, base)});
    return p;
}

std::unique_ptr<ZVGraphicRectangle> NewRectangle(Page* page) { return std::make_unique<RectangleObject>(page); }
std::unique_ptr<ZVGraphicEllipse> NewEllipse(Page* page) { return std::make_unique<EllipseObject>(page); }

// Returns null for a type not listed. Circle and oval orbitals, written as shapes 0 and 1, are
// among these: they are ellipses with the orbital flag set.
std::unique_ptr<ZVGraphicOrbital> NewLobeOrbital(Page* page, ZVXOrbitalType type)
{
    switch (static_cast<std::int32_t>(type)) {
    case 2:
    case 258:
    case 514:
    case 3:
    case 259:
    case 515:
    case 4:
    case 5:
    case 516:
    case 517:
    case 6:
    case 7:
    case 518:
    case 519:
    case 8:
    case 520:
        return std::make_unique<LobeOrbitalObject>(page, type);
    default:
        return nullptr;
    }
}

// Gives null for an object that is not one of these shapes, and also for a null pointer, so
// callers can test the result alone.
ZVGraphicShape* ShapeOf(ZVObject* object) { return dynamic_cast<ZVGraphicShape*>(object); }
const ZVGraphicShape* ShapeOf(const ZVObject* object) { return dynamic_cast<const ZVGraphicShape*>(object); }

// EllipseObject is local to this source, so other code reaches its flag through here. An ellipse
// of another class is left unchanged without notice.
void SetOrbitalEllipse(ZVGraphicEllipse& ellipse, bool orbital)
{
    if (auto* e = dynamic_cast<EllipseObject*>(&ellipse))
        e->SetOrbitalFlag(orbital);
}

// The radius is in line widths, and zero makes the corners square.
void SetCornerRadius(ZVGraphicRectangle& rectangle, double radius)
{
    if (auto* r = dynamic_cast<RectangleObject*>(&rectangle))
        r->SetCornerRadius(radius);
}

double GetCornerRadius(const ZVGraphicRectangle& rectangle)
{
    const auto* r = dynamic_cast<const RectangleObject*>(&rectangle);
    return r ? r->CornerRadius() : 0.0;
}

// An ellipse of another class reports the ratio of a circle, 1, while IsCircle and IsFlatCircle
// below answer false for it.
double GetEccentricity(const ZVGraphicEllipse& ellipse)
{
    const auto* e = dynamic_cast<const EllipseObject*>(&ellipse);
    return e ? e->Eccentricity() : 1.0;
}

bool IsFlatCircle(const ZVGraphicEllipse& ellipse)
{
    const auto* e = dynamic_cast<const EllipseObject*>(&ellipse);
    return e && e->IsFlatCircleShape();
}

bool IsCircle(const ZVGraphicEllipse& ellipse)
{
    const auto* e = dynamic_cast<const EllipseObject*>(&ellipse);
    return e && e->IsCircleShape();
}
