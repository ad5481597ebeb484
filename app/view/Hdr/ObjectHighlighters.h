#pragma once
// Highlighters: how objects show transient feedback (hover marks, hit boxes, the lasso, error
// marks). Objects describe the feedback in document units through the highlighter, which turns it
// into display primitives; when the highlighter goes it hands them to its port, which draws them
// in highlight mode, or to the caller's list when one was given. One drawing step each, on the
// stack, main thread only.

#include "ObjectHighlighterBase.h"

#include "ZVColor.h"

#include <vector>

class CwPortBase;
class DocScale;
class Page;

class ObjectHighlighter : public ObjectHighlighterBase {
public:
    using Point = qk::PointTemplate3D<double>;
    using Rect = qk::RectTemplate<double>;

    // With a list, the primitives are appended to it at the end instead of being drawn.
    ObjectHighlighter(Page* page, CwPortBase* port, std::vector<GraphicPrimitive>* collect = nullptr);
    ~ObjectHighlighter() override;
    ObjectHighlighter(const ObjectHighlighter&) = delete;
    ObjectHighlighter& operator=(const ObjectHighlighter&) = delete;

    void DrawOneHitBox(const Point& point, int size) const override { HitBox(point, size); }
    void DrawOneHitBox(const Point& a, const Point& b, int width, bool whole) const override
    {
        SegmentHitBox(a, b, width, whole);
    }
    void AddPrimitive(const GraphicPrimitive& primitive) const override { m_list.push_back(primitive); }

    // The page's scale, else the port's; null without either.
    const DocScale* GetScale() const;
    void InvalidateRect(const qk::RectTemplate<long>& rect) const { m_invalid.push_back(rect); }
    // A filled rectangle, with a scale only.
    void FillRect(const Rect& rect) const;
    // The filled square round the point (size in document units, 0 the standard one), returned.
    Rect HitBox(const Point& point, double size) const;
    // The filled box along the segment (its middle half unless whole), returned as five points.
    std::vector<Point> SegmentHitBox(Point a, Point b, long width, bool whole) const;
    virtual int GetTolerance() const;
    virtual int GetPenSize() const;
    virtual int GetFrameOutset() const = 0;
    // Also appends stroke and fill colour changes when the colour is set.
    void SetHighlightColor(const ZVColor& color) const;
    bool ShouldObliterateOtherHighlights() const { return m_obliterate; }
    // A filled closed polygon (the error highlighter draws its zig-zag instead).
    virtual void Fill(const std::vector<Point>& points) const = 0;
    // A closed polygon stroked with the pen size.
    virtual void Frame(const std::vector<Point>& points) const;
    bool IsHighlightingUnchanged() const { return m_unchanged; }
    void SetHighlightingUnchanged(bool unchanged) { m_unchanged = unchanged; }
    void SetDrawOnDestruct(bool draw) { m_drawOnDestruct = draw; }
    void SetObliterateOthers(bool obliterate) { m_obliterate = obliterate; }
    const std::vector<GraphicPrimitive>& GetPrimitives() const { return m_list; }

    using ObjectHighlighterBase::Fill;
    using ObjectHighlighterBase::Frame;

protected:
    // Document units per pixel of the scale (0 without one).
    double PerPixel() const;
    Page* m_page;
    CwPortBase* m_port;

private:
    std::vector<GraphicPrimitive>* m_collect;
    mutable std::vector<GraphicPrimitive> m_list;
    mutable std::vector<qk::RectTemplate<long>> m_invalid;
    mutable ZVColor m_color;
    bool m_obliterate = false;
    bool m_unchanged = false;
    bool m_drawOnDestruct = true;
};

// Hover and hit-box feedback: shapes grown to the minimum lasso size and by the tolerance.
class HitBoxHighlighter : public ObjectHighlighter {
public:
    using ObjectHighlighter::ObjectHighlighter;
    void Fill(const Rect& rect) const override;
    void Frame(const Rect& rect) const override;
    void Fill(const std::vector<Point>& points) const override;
    void Frame(const CwPoly& region) const override;
    void Frame(const std::vector<Point>& points) const override { ObjectHighlighter::Frame(points); }
    int GetFrameOutset() const override { return GetTolerance(); }

protected:
    void Box(Rect rect, GraphicPrimitive::PrimitiveOperation operation) const;
};

// The lasso's own feedback: a fixed two-pixel tolerance and pen, no outset; it replaces other
// highlights.
class LassoHighlighter : public HitBoxHighlighter {
public:
    LassoHighlighter(Page* page, CwPortBase* port, std::vector<GraphicPrimitive>* collect = nullptr);
    int GetTolerance() const override { return 2; }
    int GetPenSize() const override { return 2; }
    int GetFrameOutset() const override { return 0; }
};

// Chemical warnings: every shape as a light red zig-zag outline one pixel wide.
class ErrorHighlighter : public ObjectHighlighter {
public:
    using ObjectHighlighter::ObjectHighlighter;
    void Fill(const Rect& rect) const override;
    void Frame(const Rect& rect) const override { Fill(rect); }
    void Fill(const std::vector<Point>& points) const override;
    void Frame(const CwPoly& region) const override { Fill(region.points); }
    int GetPenSize() const override { return 1; }
    int GetFrameOutset() const override { return GetTolerance(); }
    using ObjectHighlighter::Frame;
    // The error colour, once per highlighter.
    void SetPen() const;
};

// The light red of error marks.
ZVColor ErrorHighlightColor();
