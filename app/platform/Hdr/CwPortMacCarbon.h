#pragma once
// The drawing port over compat/quartz: every operation draws into the port's drawing context,
// which it holds (SetQuartzContext, StQuartzContextSetter) or, in derived ports, provides itself.
// Each operation obtains the context through StQuartzContext, which saves the graphics state
// first and restores it afterwards, so clip, transform, colours and line settings never leak
// from one operation to the next. Without a context an operation draws nothing.
//
// Pixel operations draw in the context's user space, which the context's owner flips so that y
// runs down from the top left of the port. Document-unit operations transform that space by the
// port's scale (GetContext with documentUnits). Colours reach the context with 8-bit precision.
//
// Text is drawn as lines of the text layer (through the text-layout slot) in attributes built
// from the port's font and fore colour and cached until either changes.

#include "CaptionStyleElement.h"
#include "CwPortBase.h"

#include "compatImages.h"
#include "compatQuartz.h"
#include "compatQuickDraw.h"
#include "compatText.h"

#include <cstdint>
#include <memory>

struct QDPicture;
class TextAttributes;

// What a wait for the mouse saw.
enum MouseTrackingResult : std::uint16_t {
    kMouseTrackingMouseDown = 1,
    kMouseTrackingMouseUp = 2,
    kMouseTrackingMouseDragged = 5,
    kMouseTrackingTimedOut = 8,
    kMouseTrackingMouseMoved = 9,
};

class CwPortMacCarbon : public CwPortBase {
public:
    // A port for the window; its native port is the window's graphics port.
    static CwPortMacCarbon* SCreate(CwWindowRef window);
    // A port on a graphics port, without a window.
    static CwPortMacCarbon* SCreate(compat::CGrafPtr port);
    CwPortMacCarbon();
    ~CwPortMacCarbon() override;

    compat::CGrafPtr GetNativePort() const { return m_nativePort; }
    void SetNativePort(compat::CGrafPtr port) { m_nativePort = port; }

    // ---- context ----
    virtual compat::CGContextRef GetQuartzContext() { return m_context; }
    virtual compat::CGContextRef GetRawQuartzContext() { return m_context; }
    // Holds the context (retained; the previous one released); the same context changes nothing.
    void SetQuartzContext(compat::CGContextRef context);
    // Flushes and releases the held context.
    void FlushAndVoidQuartzContext();
    // A new context for the native port (or the window's); the caller owns it.
    compat::CGContextRef CreateCGContext();
    // Makes the native port the current port on the main device.
    void SetCurrentPort();

    // ---- CwPortBase ----
    void MovePenAbs(long x, long y) override;
    void MovePenRel(long dx, long dy) override;
    void DrawLineAbs(long x, long y) override;
    void DrawLineRel(long dx, long dy) override;
    void SetForeColor(const ZVColor& color) override;
    void SetPenSize(unsigned pixels) override { m_penSize = static_cast<int>(pixels); }
    short GetKind() override;
    LongRect GetClipRect() override;
    LongRect GetRect() override;
    CwWindowRef GetWindow() override;
    void SetNativeWindow(CwWindowRef window) override;
    void SetStatics() override { }
    std::shared_ptr<ICwScrollbar> MakeScrollbar(CwScrollbarClient* client, const LongRect& rect, long min, long max,
                                                long value, bool horizontal) override;
    LongPoint GetMousePos() override;
    int PopUpMenuSelect(GUIVisitor* visitor, std::string& text, LongPoint& point, short item, bool& shown) override;
    void ClipToAll() override;
    void SetClipRect(const LongRect& rect) override;
    LongRect GetVisibleClipRect() override;
    void InvalRect(const LongRect& rect) override;
    void ValidateRect(const LongRect& rect) override;
    LongPoint GetOrigin() override { return m_origin; }
    void SetOrigin(long x, long y) override;
    int GetPenSize() override { return m_penSize; }
    long GetPenLocX() override;
    long GetPenLocY() override;
    DrawMode GetTextMode() override { return kPatCopy; }
    DrawMode GetPenMode() override { return kPatCopy; }
    void HidePen() override { }
    void ResetPenState() override;
    void SetTextMode(DrawMode) override { }
    void GetPenState(ThemeDrawingState&) override { }
    void SetColorPenMode(DrawMode mode) override { SetPenMode(mode); }
    void SetPenMode(DrawMode) override { }
    void SetPenState(ThemeDrawingState&) override { }
    void SetRotationAngle(double degrees) override { m_rotation = degrees; }
    double GetRotationAngle() override { return m_rotation; }
    void UseRoundLineEnds(bool round) override { m_roundEnds = round; }
    void UseDashedLine(const long& pixels) override { m_dash = pixels; }
    bool CanAntiAlias() override { return true; }
    bool CanDoGradients() override { return true; }
    bool CanShadowPolygons() override { return true; }
    int GetDepth() override { return 32; }
    bool IsColorPort() override { return true; }
    void SetBackColor(const ZVColor& color) override;
    void FlushBuffer() override;

    void DrawChar(char c, const LongPoint& start, double angle) override;
    void DrawChar(char c, const DoublePoint& start, double angle) override;
    void DrawText(const std::string& text, const LongPoint& start, double angle) override;
    void DrawText(const std::string& text, const DoublePoint& start, double angle) override;
    void DrawThemeText(const std::string&, const LongPoint&, bool, bool, bool) override { }

    void EraseRect(const LongRect& rect) override;
    void Erase() override;
    void RenderPrimitives(const std::vector<GraphicPrimitive>& list, bool highlight) override;
    void HilightPrimitives(const std::vector<GraphicPrimitive>& list) override { RenderPrimitives(list, true); }
    void HiliteRect(const LongRect& rect) override;
    void HiliteFrameRect(const LongRect& rect) override;
    void DrawDragHighlightRect(const LongRect& rect) override;
    void FrameRect(const LongRect& rect) override;
    void PaintRect(const LongRect& rect) override;
    void PaintRect(const DoubleRect& rect) override;
    void BannerRect(const LongRect& rect, bool active) override;
    void FrameOval(const DoubleRect& rect) override;
    void PaintOval(const DoubleRect& rect) override;
    void EraseOval(const DoubleRect& rect) override;
    void ShadowOval(const DoubleRect& rect, const DoublePoint& offset) override;
    void FrameRoundRect(const DoubleRect& rect, double cornerWidth, double cornerHeight) override;
    void FrameRoundRect(const LongRect& rect, long cornerWidth, long cornerHeight) override;
    void PaintRoundRect(const LongRect& rect, long cornerWidth, long cornerHeight) override;
    void EraseRoundRect(const LongRect& rect, long cornerWidth, long cornerHeight);
    void FrameArc(const DoubleRect& rect, short startAngle, short arcAngle) override;
    void MovePenAbs(double x, double y) override;
    void MovePenRel(double dx, double dy) override;
    void DrawLineAbs(double x, double y) override;
    void DrawLineRel(double dx, double dy) override;
    void SetClipPoly(const CwPoly& poly) override;
    void PaintPolygon(const std::vector<DoublePoint>& points) override;
    void ErasePolygon(const std::vector<DoublePoint>& points) override;
    void FramePolygon(const std::vector<DoublePoint>& points) override;
    void RenderPolygonGradient(const CwPoly& poly, double depth) override;
    void ShadowPolygon(CwPoly& poly, const double& offset) override;
    void DrawBeziersAbs(const std::vector<DoublePoint>& points, bool closed) override;
    void DrawBezierShadowAbs(const std::vector<DoublePoint>& points, const DoublePoint& offset) override;
    void DrawPolylineAbs(const std::vector<LongPoint>& points, int count) override;
    // Clips to the polygon through the pixel points and shades radially about the centre from
    // radius 1 to `radius` pixels, inner to outer colour; nothing unless CanDoGradients.
    void FillRadialGradientPolygon(const std::vector<LongPoint>& points, const LongPoint& centre, long radius,
                                   const ZVColor& inner, const ZVColor& outer, bool flag);
    void DrawControls() override;

    bool StringContainsNonWhiteSpaceControlCharacters(const std::string& text) override;
    bool StringCanBeConvertedPortably(const std::string& text) override;
    void SetFont(short family, double size, unsigned char face) override;
    using CwPortBase::SetFont;
    void SetThematicFont(SpecialFonts font) override;
    void SetFontSize(double size) override;
    short GetFontFamily() override { return m_fontFamily; }
    unsigned char GetFontFace() override { return m_fontFace; }
    void SetFontFace(unsigned char face) override;
    double GetFontAscent() override;
    double GetFontDescent() override;
    double GetFontSize() override { return m_fontSize; }
    double GetFontHeight() override;
    double GetFontLeading() override;
    double GetFontCapHeight() override;
    double GetCharWidth(unsigned char c) override;
    double GetTextWidth(const std::string& text) override;
    bool IsOutlineFont() override { return true; }
    void SetUIFont() override;
    void SetAppFont() override;

    void ClosePicture() override { }
    void InsertPictureCreatorComment(LongRect rect) override;
    void InsertPictureApplicationComment(short size, const void* data) override;
    void InsertPictureComment(short, short, const void*) override { }
    bool IsPictureBeingDefined() override { return false; }
    CwPortBase* GetParentPort() override { return m_parent; }
    void SetParentPort(CwPortBase*& parent) override { m_parent = parent; }

    ShortPoint CurToGlobalPoint(const LongPoint& point) override;
    LongPoint GlobalToCurPoint(const ShortPoint& point) override;
    LongRect GlobalToCurRect(const ShortRect& rect) override;
    bool GetPointColor(LongPoint point, ZVColor& color, const std::vector<ZVColor>& colors) override;

    // ---- pictures: each draws in pixels into the rectangle, turned about its centre by the
    // angle in radians; nothing without a context ----
    void RenderNativeImage(compat::CGImageRef image, const compat::Rect& rect, double angle);
    // Page 1, scaled from its media box into the rectangle.
    void RenderPDFDocument(compat::CGPDFDocumentRef document, const compat::Rect& rect, double angle);
    // Legacy pictures are not rendered here: a hairline frame of the rectangle stands for one.
    void RenderQDPicture(const std::shared_ptr<const QDPicture>& picture, const compat::Rect& rect, double angle);
    // Whether text and images are flipped to stand upright (the port's contexts are y-down).
    virtual bool NeedsToFlipTextAndImages() { return true; }

    // ---- text ----
    // The port's font, size (0: 12 points), face and resolved fore colour as a style.
    CaptionStyleElement GetTextStyle();
    // The attributes of text in pixels and in document units (the size times the scale factor).
    std::shared_ptr<const TextAttributes> GetCoreTextAttributes();
    std::shared_ptr<const TextAttributes> GetInternCoreTextAttributes();
    void InvalidateCoreTextFontAttributes();
    // Draws the line at the context's origin turned by the angle, shifted for subscript or
    // superscript alone and shadowed for the shadow face.
    void DrawCoreTextAtAngle(compat::text::TextLine* line, compat::CGContextRef context, double radians);
    // The interface font of the theme at its size, face 0; unchanged when none is found.
    void SetThemeFont(compat::text::UIFont which);
    // The application font's id.
    short GetAppFont();
    // Document units per pixel; 0 without a scale.
    double GetTextFudge();
    static bool SHasShadowTextMode() { return true; }
    std::uint32_t GetTextEncoding() const { return m_textEncoding; }
    // The theme's pop-up arrow centred in the rectangle; grey unless the state is 0 (active).
    void DrawPopupArrow(const LongRect& rect, int state);

    // ---- non-virtual ----
    // Waits up to the time-out (seconds; negative: without limit) for the mouse to move, be pressed
    // or released; the mouse point in port coordinates goes to `point`.
    MouseTrackingResult TrackMouse(std::uint32_t options, double timeoutSeconds, LongPoint& point);
    // The pen size times the scale factor when the port has a non-zero scale factor.
    double GetInternPenSize() const;
    void SetThemeBrush(short brush) { m_themeBrush = brush; }
    short GetThemeBrush() const { return m_themeBrush; }
    long GetDashLength() const { return m_dash; }
    bool GetRoundLineEnds() const { return m_roundEnds; }
    double GetPenX() const { return m_penX; }
    double GetPenY() const { return m_penY; }
    // The highlight colour: explicit (0xAAAA, 0xAAAA, 0xFFFF).
    ZVColor GetHighlightColor() const;
    void SetupHighlightColor(compat::CGContextRef context, bool stroke);

    // The fill and stroke colours of a context, 8-bit precision.
    static void SetFillColorForContext(compat::CGContextRef context, const ZVColor& color);
    static void SetStrokeColorForContext(compat::CGContextRef context, const ZVColor& color);
    // A pixel rectangle as the context draws it: y one lower and one shorter from 2 pixels high.
    static compat::CGRect CurRectToCGRect(const LongRect& rect);
    static compat::CGRect InternRectToCGRectRaw(const DoubleRect& rect);

protected:
    friend class StQuartzContext;
    friend class StQuartzContextSetter;

    compat::CGrafPtr m_nativePort = nullptr;
    CwWindowRef m_window = nullptr;
    short m_fontFamily = 21;
    double m_fontSize = 24.0;
    compat::CGContextRef m_context = nullptr;
    unsigned char m_fontFace = 0;
    long m_dash = 0;
    bool m_roundEnds = false;
    std::uint32_t m_textEncoding = 0;
    double m_penX = 0;
    double m_penY = 0;
    int m_penSize = 1;
    CwPortBase* m_parent = nullptr;
    double m_rotation = 0;
    LongPoint m_origin;
    short m_themeBrush = 0;
    std::shared_ptr<const TextAttributes> m_pixelAttributes;
    std::shared_ptr<const TextAttributes> m_internAttributes;

private:
    void DrawLineInFace(compat::text::TextLine* line, compat::CGContextRef context, double radians);
    void RenderTextPrimitive(const GraphicPrimitive& primitive, compat::CGContextRef context, const DocScale* current);
    // The fill (erase) colour: the theme brush's colour when one is set, else the back colour.
    ZVColor EraseColor() const;
    void FillRoundRectWith(const LongRect& rect, long w, long h, const ZVColor& color);
    void ShadowColor(compat::CGContextRef context);
};

// Lends a port's context to one drawing operation: retains it and saves its graphics state; the
// destructor restores the state and releases it.
class StQuartzContext {
public:
    explicit StQuartzContext(CwPortMacCarbon* port);
    ~StQuartzContext();
    StQuartzContext(const StQuartzContext&) = delete;
    StQuartzContext& operator=(const StQuartzContext&) = delete;

    // Prepares the context for one operation (anti-aliasing, document-unit transform when asked
    // and the port has a scale, dash, line cap) and returns it; null without a context.
    compat::CGContextRef GetContext(bool antialias, long dash, int lineCap, bool documentUnits);

private:
    compat::CGContextRef m_context = nullptr;
    CwPortMacCarbon* m_port;
};

// Makes a port draw into a given context for a scope: installs a non-null context and saves the
// graphics state of the port's raw context; the destructor restores it and, when it installed
// the context, flushes, voids and ends it on the port's graphics port.
class StQuartzContextSetter {
public:
    StQuartzContextSetter(CwPortBase* port, compat::CGContextRef context);
    ~StQuartzContextSetter();
    StQuartzContextSetter(const StQuartzContextSetter&) = delete;
    StQuartzContextSetter& operator=(const StQuartzContextSetter&) = delete;

private:
    CwPortMacCarbon* m_port;
    bool m_installed = false;
    compat::CGContextRef m_saved = nullptr;
};

// Makes a port the current graphics port for a scope; the destructor always restores the
// previous port and device.
class ZvPortStack {
public:
    explicit ZvPortStack(CwPortBase* port);
    ~ZvPortStack();
    ZvPortStack(const ZvPortStack&) = delete;
    ZvPortStack& operator=(const ZvPortStack&) = delete;

private:
    bool m_switched = false;
    compat::CGrafPtr m_previous = nullptr;
    compat::GDHandle m_device = nullptr;
};

// Does nothing on this platform.
void SetPortColor(CwPortBase*& port, bool flag);
