#pragma once
// The drawing-port interface: every drawing object, ruler, palette, dialog item and tracker draws
// through it. A QuickDraw-shaped vocabulary (a pen, fore and back colours, frame, paint and erase
// of shapes, text with a current font, a clip, invalidation, picture comments) in two units:
// long coordinates are pixels of the port (y down, after the origin shift), double coordinates
// are document units converted through the port's scale (a port without a scale takes them as
// pixels). The base keeps what every port shares (anti-aliasing, default and current colours, the
// page drawn for and an own scale) and resolves colours and scales; the drawing is the derived
// port's (CwPortMacCarbon).

#include "DocScale.h"
#include "ZVColor.h"

#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

#include <memory>
#include <string>
#include <vector>

struct CaptionStyleElement;
class CwFontMeasurerBase;
class CwPoly;
class CwScrollbarClient;
class DragTrackingHandler;
class FontMetricRec;
class GraphicPrimitive;
class GUIVisitor;
class ICwScrollbar;
class Page;

namespace compat {
class Window;
}

using CwWindowRef = compat::Window*;

// A QuickDraw transfer mode; 8 is pattern copy, the only one Quartz drawing knows.
using DrawMode = short;
inline constexpr DrawMode kPatCopy = 8;

enum SpecialFonts { kSystemFont = 0, kSmallSystemFont = 1, kMenuItemFont = 2 };

// Appearance theme drawing state (pen state); opaque on this platform.
struct ThemeDrawingState { };

// The root of the drawing ports; declares nothing.
class CwCanvas {
public:
    virtual ~CwCanvas() = default;
};

class CwPortBase : public CwCanvas {
public:
    using LongRect = qk::RectTemplate<long>;
    using DoubleRect = qk::RectTemplate<double>;
    using LongPoint = qk::PointTemplate3D<long>;
    using DoublePoint = qk::PointTemplate3D<double>;
    using ShortRect = qk::RectTemplate<short>;
    using ShortPoint = qk::PointTemplate3D<short>;

    // Anti-aliasing from the preference "displayAntialiased"; unset colours; no page or scale.
    CwPortBase();
    ~CwPortBase() override;
    CwPortBase(const CwPortBase&) = delete;
    CwPortBase& operator=(const CwPortBase&) = delete;

    // ---- pen, lines (pixels) ----
    virtual void MovePenAbs(long x, long y) = 0;
    virtual void MovePenRel(long dx, long dy) = 0;
    virtual void DrawLineAbs(long x, long y) = 0;
    virtual void DrawLineRel(long dx, long dy) = 0;
    // Stores the colour (channels, method, alpha) as the fore colour.
    virtual void SetForeColor(const ZVColor& color);
    virtual void SetPenSize(unsigned pixels) = 0;
    // The window kind of the port's window, 0 without one (12: invisible document).
    virtual short GetKind() = 0;
    virtual LongRect GetClipRect() = 0;
    virtual LongRect GetRect() = 0;
    virtual CwWindowRef GetWindow() = 0;
    virtual void SetNativeWindow(CwWindowRef window) = 0;
    virtual void SetStatics() = 0;
    // Starts the drag of a page's lassoed objects; empty when the drag cannot start.
    virtual std::shared_ptr<DragTrackingHandler> GetDragTracker(Page* page, const DoublePoint& point, bool flag,
                                                                int count, bool flag2);
    // A scroll bar for the port's window; empty in the base.
    virtual std::shared_ptr<ICwScrollbar> MakeScrollbar(CwScrollbarClient* client, const LongRect& rect, long min,
                                                        long max, long value, bool horizontal);
    virtual LongPoint GetMousePos() = 0;
    virtual int PopUpMenuSelect(GUIVisitor* visitor, std::string& text, LongPoint& point, short item, bool& shown) = 0;
    virtual void ClipToAll() = 0;
    virtual void SetClipRect(const LongRect& rect) = 0;
    virtual LongRect GetVisibleClipRect() = 0;
    // InvalRect of GetRect.
    virtual void InvalAll();
    virtual void InvalRect(const LongRect& rect) = 0;
    // InvalRect of each, in order.
    virtual void InvalidateRects(const std::vector<LongRect>& rects);
    virtual void ValidateRect(const LongRect& rect) = 0;
    virtual void RedrawDocumentFrameAndGrid() { }
    virtual LongPoint GetOrigin() = 0;
    virtual void SetOrigin(long x, long y) = 0;
    virtual int GetPenSize() = 0;
    virtual long GetPenLocX() = 0;
    virtual long GetPenLocY() = 0;
    virtual DrawMode GetTextMode() = 0;
    virtual DrawMode GetPenMode() = 0;
    virtual void HidePen() = 0;
    virtual void ResetPenState() = 0;
    virtual void SetTextMode(DrawMode mode) = 0;
    virtual void GetPenState(ThemeDrawingState& state) = 0;
    virtual void SetColorPenMode(DrawMode mode) = 0;
    virtual void SetPenMode(DrawMode mode) = 0;
    virtual void SetPenState(ThemeDrawingState& state) = 0;
    virtual void SetRotationAngle(double degrees) = 0;
    virtual double GetRotationAngle() = 0;
    virtual void UseRoundLineEnds(bool round) = 0;
    virtual void UseDashedLine(const long& pixels) = 0;
    virtual void DoAntiAliasing(bool on) { m_antiAlias = on; }
    virtual bool CanAntiAlias() { return true; }
    virtual bool CanDoGradients() { return false; }
    virtual bool CanRotateText() { return true; }
    virtual bool CanShadowPolygons() { return false; }
    virtual bool IsNativelyDoubleBuffered() { return false; }
    // The process-wide drag-and-drop flag (SetUseOSDragAndDrop).
    virtual bool UseOSDragAndDrop();
    virtual int GetDepth() = 0;
    virtual bool IsColorPort() = 0;
    // Stores the colour as the back colour.
    virtual void SetBackColor(const ZVColor& color);
    // Fore colour := ContrastGray of the default background colour.
    virtual void SetContrastingGrayColor(bool light);
    virtual ZVColor EnsureContrast(const ZVColor& color, const ZVColor& against);
    virtual void FlushBuffer() { }
    virtual bool BitsLocked() { return false; }
    virtual void Cleanup() { }
    virtual void LockBits() { }
    virtual void UnlockBits() { }

    // ---- text ----
    virtual void DrawChar(char c, const LongPoint& start, double angle) = 0;
    virtual void DrawChar(char c, const DoublePoint& start, double angle) = 0;
    virtual void DrawText(const std::string& text, const LongPoint& start, double angle) = 0;
    virtual void DrawText(const std::string& text, const DoublePoint& start, double angle) = 0;
    virtual void DrawThemeText(const std::string& text, const LongPoint& start, bool, bool, bool) = 0;

    // ---- shapes ----
    virtual void EraseRect(const LongRect& rect) = 0;
    virtual void Erase() = 0;
    virtual void RenderPrimitives(const std::vector<GraphicPrimitive>& list, bool highlight) = 0;
    virtual void HilightPrimitives(const std::vector<GraphicPrimitive>& list) = 0;
    virtual void DrawDragHighlightRect(const LongRect&) { }
    // Highlights the list within the clip (saved and restored); an empty list does nothing.
    virtual void ClipAndHighlightPrimitives(const std::vector<GraphicPrimitive>& list, LongRect& clip, bool flag);
    virtual void FinalizePrimitives() { }
    // What highlighting an empty list without a clip does (nothing here), then FinalizePrimitives.
    virtual void ClearHighlightPrimitives();
    virtual void InvalidateHighlightLayer() { }
    virtual bool HasTextCursorBlinkingSupport() { return false; }
    virtual void DrawTextCursorInRectangle(const LongRect&, const ZVColor&) { }
    virtual void HideTextCursor() { }
    virtual void HiliteRect(const LongRect& rect) = 0;
    virtual void HiliteFrameRect(const LongRect& rect) = 0;
    virtual void FrameRect(const LongRect& rect) = 0;
    virtual void PaintRect(const LongRect& rect) = 0;
    virtual void PaintRect(const DoubleRect& rect) = 0;
    virtual void BannerRect(const LongRect& rect, bool active) = 0;
    virtual void FrameOval(const DoubleRect& rect) = 0;
    virtual void PaintOval(const DoubleRect& rect) = 0;
    virtual void EraseOval(const DoubleRect& rect) = 0;
    virtual void ShadowOval(const DoubleRect& rect, const DoublePoint& offset) = 0;
    virtual void FrameRoundRect(const DoubleRect& rect, double cornerWidth, double cornerHeight) = 0;
    virtual void FrameRoundRect(const LongRect& rect, long cornerWidth, long cornerHeight) = 0;
    virtual void FrameArc(const DoubleRect& rect, short startAngle, short arcAngle) = 0;
    virtual void MovePenAbs(double x, double y) = 0;
    virtual void MovePenRel(double dx, double dy) = 0;
    virtual void DrawLineAbs(double x, double y) = 0;
    virtual void DrawLineRel(double dx, double dy) = 0;
    virtual void SetClipPoly(const CwPoly& poly) = 0;
    virtual void PaintPolygon(const std::vector<DoublePoint>& points) = 0;
    virtual void ErasePolygon(const std::vector<DoublePoint>& points) = 0;
    virtual void FramePolygon(const std::vector<DoublePoint>& points) = 0;
    virtual bool CanRenderPolygonGradient() { return false; }
    virtual void RenderPolygonGradient(const CwPoly&, double) { }
    virtual void ShadowPolygon(CwPoly&, const double&) { }
    virtual bool CanDoBezier() { return true; }
    virtual void DrawBeziersAbs(const std::vector<DoublePoint>& points, bool closed) = 0;
    virtual void DrawBezierShadowAbs(const std::vector<DoublePoint>& points, const DoublePoint& offset) = 0;
    virtual void DrawPolylineAbs(const std::vector<LongPoint>& points, int count) = 0;
    virtual void DrawControls() = 0;
    virtual void OnDraw() { }
    virtual void UpdateOffscreen() { }

    // ---- fonts ----
    virtual bool StringContainsNonWhiteSpaceControlCharacters(const std::string& text) = 0;
    virtual bool StringCanBeConvertedPortably(const std::string& text) = 0;
    virtual void SetFont(short family, double size, unsigned char face) = 0;
    virtual void SetThematicFont(SpecialFonts font) = 0;
    virtual void SetFontSize(double size) = 0;
    // SetFont with the record's family, size and face.
    virtual void SetFont(const FontMetricRec& record);
    virtual short GetFontFamily() = 0;
    virtual unsigned char GetFontFace() = 0;
    virtual void SetFontFace(unsigned char face) = 0;
    virtual double GetFontAscent() = 0;
    virtual double GetFontDescent() = 0;
    virtual double GetFontSize() = 0;
    virtual double GetFontHeight() = 0;
    virtual double GetFontLeading() = 0;
    virtual double GetFontCapHeight() = 0;
    virtual double GetCharWidth(unsigned char c) = 0;
    virtual double GetTextWidth(const std::string& text) = 0;
    virtual bool IsOutlineFont() = 0;
    virtual void SetUIFont() = 0;
    virtual void SetAppFont() = 0;

    // ---- pictures ----
    virtual void ClosePicture() = 0;
    virtual void InsertPictureCreatorComment(LongRect rect) = 0;
    virtual void InsertPictureApplicationComment(short size, const void* data) = 0;
    virtual void InsertPictureComment(short kind, short size, const void* data) = 0;
    virtual bool IsPictureBeingDefined() = 0;
    virtual CwPortBase* GetParentPort() = 0;
    virtual void SetParentPort(CwPortBase*& parent) = 0;

    // ---- global coordinates ----
    virtual ShortRect CurToGlobalRect(const LongRect& rect);
    virtual LongRect GlobalToCurRect(const ShortRect& rect);
    virtual ShortPoint CurToGlobalPoint(const LongPoint& point) = 0;
    virtual LongPoint GlobalToCurPoint(const ShortPoint& point) = 0;
    // Lets the user pick a colour near the point, starting from `color`; true when confirmed.
    virtual bool GetPointColor(LongPoint point, ZVColor& color, const std::vector<ZVColor>& colors) = 0;
    virtual void PaintRoundRect(const LongRect& rect, long cornerWidth, long cornerHeight) = 0;

    // ---- non-virtual ----
    void SetPage(const Page* page) { m_page = page; }
    const Page* GetPage() const { return m_page; }
    // The page's scale when a page with one is set, else the own copy, else none.
    const DocScale* GetScale() const;
    // Stores a copy of the scale (which must not be null) as the own scale.
    void SetScale(const DocScale* scale);
    bool IsAntiAliased() const { return m_antiAlias; }

    ZVColor GetForeColor() const;
    ZVColor GetBackColor() const;
    ZVColor GetDefaultFGColor() const;
    ZVColor GetDefaultBGColor() const;
    void SetDefaultFGColor(const ZVColor& color) { m_defaultFG = color; }
    void SetDefaultBGColor(const ZVColor& color) { m_defaultBG = color; }
    // Explicit red when warning, else the colour.
    void ChoosePenColor(const ZVColor& color, bool warning);
    // Black against a light default background (lightness above 0x8000), else white.
    ZVColor CalcBackgroundComplementColor() const;
    void SetComplementColor();
    std::shared_ptr<CwFontMeasurerBase> MakeFontMeasurer();

protected:
    // What the stored colour stands for, resolved against the defaults; keeps the stored method.
    ZVColor Resolve(const ZVColor& stored) const;

    bool m_antiAlias = false;
    ZVColor m_defaultFG;
    ZVColor m_defaultBG;
    ZVColor m_fore;
    ZVColor m_back{kColorMethodBackground};
    const Page* m_page = nullptr;
    std::unique_ptr<DocScale> m_scale;
};

// The process-wide drag-and-drop flag: true in the application, false in the plug-in (start-up
// sets it).
void SetUseOSDragAndDrop(bool use);
