#pragma once
// The PostScript writer that objects draw into beside their drawing port. The base assembles
// the text: numbers, strings and the abbreviated operators of string list 256 go into a line
// buffer that is handed on a line at a time (SendBuffer); subclasses deliver the lines (the
// stream sink of the export layer) or execute the operators (the stack-machine sink).

#include "CaptionStyleElement.h"
#include "DocScale.h"
#include "ZVColor.h"

#include "ZVXTextEOL.h"
#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Document;
class PictureSink;
class PostScriptSink;
class ZVObject;

// The graphics state a drawing starts from and that a nested drawing saves and restores:
// colours and line settings in output units. A new record holds the built-in defaults
// (Defaults() derives them from the default document settings).
struct PSSettings {
    PSSettings() = default;
    // The defaults, then the document's colours and widths divided by its main page's scale.
    explicit PSSettings(const Document* document);
    // What the sink last wrote.
    explicit PSSettings(const PostScriptSink& sink);
    virtual ~PSSettings() = default;
    PSSettings(const PSSettings&) = default;
    PSSettings& operator=(const PSSettings&) = default;

    // The record from the default document settings.
    static PSSettings Defaults();

    // The document drawn, when there is one.
    const Document* document = nullptr;
    // When drawn beside a port, that port's background colour; it stands for the background
    // colour below.
    std::optional<ZVColor> background;

    ZVColor foregroundColor{RGBColor{0, 0, 0}};
    ZVColor backgroundColor{RGBColor{0xFFFF, 0xFFFF, 0xFFFF}};
    ZVColor lastColor;
    std::int32_t clipWidth = 2;
    std::int32_t boldWidth = 4;
    std::int32_t lineWidth = 1;
    std::int32_t hashSpacing = 3;
    bool hasLastColor = true;
};

// Halves away from zero; saturated to the 32-bit range, NaN as 0.
std::int32_t PSNearest(double value);

class PostScriptSink {
public:
    using Point = qk::PointTemplate3D<double>;
    using PixelRect = qk::RectTemplate<long>;

    PostScriptSink() = default;
    virtual ~PostScriptSink() = default;
    PostScriptSink(const PostScriptSink&) = delete;
    PostScriptSink& operator=(const PostScriptSink&) = delete;

    // ---- drawing calls shared with the ports ----
    virtual void MovePenAbs(long x, long y);
    virtual void MovePenRel(long dx, long dy);
    virtual void DrawLineAbs(long x, long y);
    virtual void DrawLineRel(long dx, long dy);
    virtual void MovePenAbs(const DocScale* scale, const Point& point);
    virtual void DrawLineAbs(const DocScale* scale, const Point& point);
    virtual void SetForeColor(const ZVColor& color) { PScolor(color); }
    virtual void SetPenSize(unsigned width);

    // ---- what subclasses supply ----
    // One finished line (ending in the line end).
    virtual void SendBuffer(const std::string& /*line*/) { }
    // The procedure set.
    virtual void PSProcs() { }
    virtual void InitFonts(const PixelRect& /*rect*/, PSSettings& /*settings*/) { }
    virtual void SendTrailer() { }
    virtual void SaveCoordinates(const PixelRect& /*rect*/) { }
    virtual bool UseRGB() const { return true; }
    // True while the sink writes the non-graphic pass.
    virtual bool IsNonGraphicPostScript() const { return false; }
    virtual PixelRect GetDrawRect() const { return {}; }
    virtual void SetDrawRect(const PixelRect& /*rect*/) { }

    // Every string of that list, in order.
    virtual void SendPSProcs(std::int16_t listId);
    virtual void WriteDrawSettings();
    virtual void SetLastColor(const ZVColor& color);
    // The current colour.
    virtual ZVColor GetColor() const { return m_lastColor; }
    // The point in device units of the scale.
    virtual void PSpoint(const DocScale* scale, const Point& point);
    virtual void PSCirclePath(const DocScale* scale, const Point& centre, double radius);
    virtual void Flush();
    // Text output: whether the sink underlines text itself (then nobody strokes the
    // underline), a text offset in document units as the sink's text coordinates measure it,
    // and the font id written in place of a font (itself when the sink substitutes none).
    virtual bool HasTextUnderlining() const { return false; }
    virtual bool HasSplineShadows() const { return false; }
    virtual void SetShadowVector(const DocScale* /*scale*/, const Point& /*vector*/) { }
    virtual double ScaleTextCoordinate(double value) const { return value; }
    virtual short GetSubstituteFont(short font) const { return font; }

    // Starts the output for a drawing of the pixel rectangle (once; later calls do nothing);
    // PSDone closes it.
    virtual void PSInit(const PSSettings& settings, const PixelRect& pixels);
    virtual void PSDone();
    // Brackets a graphic part drawn to a port while PostScript is written: the sink forgets the
    // settings and colour it last wrote.
    virtual void PSEnter();
    virtual void PSExit() { }
    virtual void PSstring(const std::string& text);
    virtual void PScomment(const std::string& text);
    // One of the abbreviated operators, by its index in list 256.
    virtual void PSstrn(int index);
    virtual void PSchar(char c);
    virtual void PSbool(bool value);
    virtual void PSnum(double value);
    virtual void PScolor(const ZVColor& color);
    // Saves the graphics state and the remembered settings; PSGRestore gives them back.
    virtual void PSGSave();
    virtual void PSGRestore();
    virtual void ClearLastUsedColor() { m_hasLastColor = false; }
    // Whether the object's settings differ from those last written; UpdateDrawSettings writes
    // them.
    virtual bool NeedToUpdateDrawSettings(const ZVObject& object) const;
    virtual void UpdateDrawSettings(const ZVObject& object);
    // The text, in parentheses and escaped.
    virtual void PSParenString(const std::string& text);
    // The text style of a run: font family, size (document units) and face.
    virtual void PSTextStyle(short /*font*/, double /*size*/, unsigned char /*face*/) { }
    // The same with the run's colour.
    virtual void PSTextStyle(const CaptionStyleElement& style)
    {
        PSTextStyle(style.font, style.size, static_cast<unsigned char>(style.face));
    }
    virtual void PSpoly(const DocScale* scale, const std::vector<Point>& points, bool closed);
    virtual void SetDrawBackground(bool draw) { m_drawBackground = draw; }
    virtual void SetNotifyUser(bool notify) { m_notifyUser = notify; }
    virtual bool ShouldNotifyUser() const { return m_notifyUser; }
    // The picture side of the sink (the PDF writer's), or null when pictures cannot go in
    // natively.
    virtual PictureSink* AsPictureSink() { return nullptr; }

    virtual void Stroke() { PSstrn(16); }
    virtual void Fill() { PSstrn(36); }
    void PSRectPath(const PixelRect& rect);
    void PSpoint(long x, long y);

    // The line end of the text written (the caller's "textFileEOL").
    void SetEOL(EOLIndex eol) { m_eol = eol; }
    EOLIndex GetEOL() const { return m_eol; }
    // The text of operator n of list 256.
    static std::string OperatorText(int index);
    // %g with six digits and a period, whatever the locale; not finite values saturate.
    static std::string FormatNumber(double value);

    const ZVColor& GetForegroundColorSetting() const { return m_foreground; }
    const ZVColor& GetBackgroundColorSetting() const { return m_background; }
    std::int32_t GetClipWidth() const { return m_clipWidth; }
    std::int32_t GetBoldWidth() const { return m_boldWidth; }
    std::int32_t GetLineWidth() const { return m_lineWidth; }
    std::int32_t GetHashSpacing() const { return m_hashSpacing; }
    bool HasLastColor() const { return m_hasLastColor; }
    bool ShouldDrawBackground() const { return m_drawBackground; }
    bool IsInitialised() const { return m_initialised; }
    const std::string& GetBuffer() const { return m_buffer; }

protected:
    // Gives the sink the state of the record.
    void RestoreState(const PSSettings& settings);
    void SetWidths(std::int32_t clip, std::int32_t bold, std::int32_t line, std::int32_t hash)
    {
        m_clipWidth = clip;
        m_boldWidth = bold;
        m_lineWidth = line;
        m_hashSpacing = hash;
    }
    void SetColorSettings(const ZVColor& foreground, const ZVColor& background)
    {
        m_foreground = foreground;
        m_background = background;
    }

private:
    std::string m_buffer;
    ZVColor m_lastColor;
    ZVColor m_foreground;
    ZVColor m_background;
    std::int32_t m_clipWidth = 0;
    std::int32_t m_boldWidth = 0;
    std::int32_t m_lineWidth = 0;
    std::int32_t m_hashSpacing = 0;
    bool m_hasLastColor = false;
    bool m_initialised = false;
    bool m_drawBackground = true;
    bool m_notifyUser = true;
    EOLIndex m_eol = kDefaultEOL;
    std::vector<PSSettings> m_saved;
};
