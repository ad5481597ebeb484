#pragma once
// The drawing context of the plots: maps plot-local coordinates onto the page and sends lines,
// pen and colour changes and text to a drawing port, to a PostScript sink, or, while an object
// is highlighted, to a highlighter that collects the strokes as display primitives. Plot-local
// (u, v) lands on origin + u * first axis + v * second axis.

#include "ZVColor.h"

#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

#include <string>
#include <vector>

class CwPortBase;
class ObjectHighlighterBase;
class Page;
class PostScriptSink;
class SXMap;
class ZVObject;

// What a context draws.
enum SXDrawMode : int {
    kSXDrawGraphics = 0,  // lines and ticks
    kSXDrawText = 1,
    kSXDrawBoth = 2,
    kSXDrawMeasure = 3,  // labels are laid out and measured, nothing reaches the port
};

// The extent of a drawn text in page units.
struct SXTextExtent {
    double width = 0;
    double height = 0;
    double depth = 0;
};

// The label font of a plot from its object's settings: family, size in pixels of the page's
// scale (rounded half away from zero) and face.
struct SXLabelFont {
    explicit SXLabelFont(const ZVObject& object);
    short font = 0;
    int size = 0;
    unsigned char face = 0;
};

class SXDC {
public:
    using Point = qk::PointTemplate3D<double>;

    // Drawing on a port or into a sink (either may be null).
    SXDC(const Page* page, CwPortBase* port, const Point& origin, PostScriptSink* sink, int mode, short font,
         double size, unsigned char face);
    // Highlighting: strokes become polyline primitives of the highlighter.
    SXDC(const ObjectHighlighterBase* highlighter, const Point& origin, int mode, short font, double size,
         unsigned char face);
    virtual ~SXDC() = default;

    void SetAxes(const Point& first, const Point& second)
    {
        m_first = first;
        m_second = second;
    }
    Point Map(double u, double v) const;

    void MoveTo(double u, double v);
    void LineTo(double u, double v, bool more);
    void StrokeHighlight();
    void PSstrn(int n);
    void SetPenSize(int n);
    void PSGSave();
    void PSGRestore();
    void SetForeColor(const ZVColor& color);
    ZVColor GetForeColor() const;
    // The port's font becomes the context's; the size given is not used.
    void SetTextSize(double size);
    double GetFontHeight() const;
    // Anchored at plot-local (x, y): horizontal alignment 1 start, 2 centre, 3 end; vertical 2
    // centred, 4 hanging below, others on the baseline. The angle is in degrees.
    SXTextExtent DrawText(double x, int hAlign, double y, int vAlign, const std::string& text, double angle,
                          const ZVColor& color);

    int Mode() const { return m_mode; }
    bool DrawsGraphics() const { return m_mode == kSXDrawGraphics || m_mode == kSXDrawBoth; }
    bool DrawsLabels() const { return m_mode != kSXDrawGraphics; }
    bool IsHighlighting() const { return m_highlighter != nullptr; }
    bool IsPostScript() const { return m_highlighter == nullptr && m_sink != nullptr; }
    const Page* GetPage() const { return m_page; }
    CwPortBase* GetPort() const { return m_port; }
    // Document units per pixel of the page (1 without a page scale).
    double ScaleFactor() const;

private:
    Point m_origin;
    Point m_first{1, 0, 0};
    Point m_second{0, 1, 0};
    PostScriptSink* m_sink = nullptr;
    const Page* m_page = nullptr;
    CwPortBase* m_port = nullptr;
    const ObjectHighlighterBase* m_highlighter = nullptr;
    std::vector<Point> m_stroke;
    int m_mode = kSXDrawBoth;
    short m_font = 0;
    double m_size = 12;
    unsigned char m_face = 0;
};

// What an axis asks of the plot it belongs to.
class IAxisDataSource {
public:
    using Rect = qk::RectTemplate<double>;

    virtual ~IAxisDataSource() = default;
    virtual bool IsYAxisLabeled() const = 0;
    // The bounds of the drawn object.
    virtual Rect GetRect() const = 0;
    virtual const SXMap& GetXMap() const = 0;
    virtual const SXMap& GetYMap() const = 0;
    // The label of a tick at the value, at most size - 1 characters.
    virtual void GetTickText(char* buffer, int size, double value, int decimals) const = 0;
};
