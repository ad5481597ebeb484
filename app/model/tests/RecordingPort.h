/*
 * Stands in for a real drawing surface in tests: calls that draw end in a named entry made of
 * plain numbers, and nothing is rendered. The overrides are thin and pass through a few private
 * helpers: Pen and Line keep the pen position and log it, Text puts the string into the entry's
 * name, Record appends, and Values flattens rectangles and point lists. State changes do not
 * depend on the log, so with `keepLog` off the getters still answer correctly. Integer and
 * floating-point overloads share one pen position and the same entry names, so a test need not
 * know which overload the drawing code picked.
 */
#pragma once
// A drawing port for model tests that records what is drawn on it instead of rendering: every
// drawing, pen, colour, clip and picture-comment operation becomes one entry of `ops` (a name
// and its numbers, in call order). Pen size, dash, round ends, pen position, clip and the fore
// colour are kept, so tests may also read the state an operation left behind. Needs the test
// bed's preferences (the base port reads "displayAntialiased" when made).

#include "CwPortBase.h"
#include "GraphicPrimitive.h"

#include <string>
#include <vector>

namespace testbed {

class RecordingPort : public CwPortBase {
public:
    struct Op {
        // For text the drawn string is part of the name: drawing "OH" gives "text OH". Other
        // operations use a fixed name.
        std::string name;
        // Rectangles are stored as top, left, bottom, right and points as x, y pairs; integers are
        // converted to double.
        std::vector<double> values;
    };

    // A port drawing at the given scale (document units per pixel) when no page is set.
    explicit RecordingPort(double scale = kScreenScale)
    {
        DocScale own(scale);
        SetScale(&own);
    }

    // The names of the operations, in order.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        names.reserve(ops.size());
        for (const Op& op : ops)
            names.push_back(op.name);
        return names;
    }
    // How many operations carry the name.
    int Count(const std::string& name) const
    {
        // The whole name must match, so "text" finds no drawn text while "text N" counts each N
        // drawn.
        int n = 0;
        for (const Op& op : ops)
            n += op.name == name ? 1 : 0;
        return n;
    }
    // The first operation of the name, or null.
    const Op* First(const std::string& name) const
    {
        // The result points into `ops`. Recording another operation may reallocate the vector, and
        // Clear() empties it, so read the entry before drawing again.
        for (const Op& op : ops)
            if (op.name == name)
                return &op;
        return nullptr;
    }
    // Empties the log alone: `primitiveLists`, pen, clip and font keep their values, so a test can
    // set up state, clear, and then check just what follows.
    void Clear() { ops.clear(); }

    // ---- pen, lines ----
    void MovePenAbs(long x, long y) override { Pen("move", x, y); }
    // Relative moves are logged as the absolute position reached: from (10, 20), a move by (5, -3)
    // gives "move" with 15, 17.
    void MovePenRel(long dx, long dy) override { Pen("move", penX + dx, penY + dy); }
    void DrawLineAbs(long x, long y) override { Line(x, y); }
    void DrawLineRel(long dx, long dy) override { Line(penX + dx, penY + dy); }
    void MovePenAbs(double x, double y) override { Pen("move", x, y); }
    void MovePenRel(double dx, double dy) override { Pen("move", penX + dx, penY + dy); }
    void DrawLineAbs(double x, double y) override { Line(x, y); }
    void DrawLineRel(double dx, double dy) override { Line(penX + dx, penY + dy); }
    void SetForeColor(const ZVColor& color) override
    {
        // This class has no field for colours, so the base port must get the colour too; the log
        // entry alone would leave nothing for later reads of the current colour.
        CwPortBase::SetForeColor(color);
        Record("fore colour", {double(color.red), double(color.green), double(color.blue), double(color.method)});
    }
    void SetBackColor(const ZVColor& color) override
    {
        CwPortBase::SetBackColor(color);
        Record("back colour", {double(color.red), double(color.green), double(color.blue), double(color.method)});
    }
    void SetPenSize(unsigned pixels) override
    {
        penSize = static_cast<int>(pixels);
        Record("pen size", {double(pixels)});
    }
    short GetKind() override { return 0; }
    LongRect GetClipRect() override { return clip; }
    LongRect GetRect() override { return rect; }
    CwWindowRef GetWindow() override { return nullptr; }
    void SetNativeWindow(CwWindowRef) override { }
    void SetStatics() override { }
    LongPoint GetMousePos() override { return {}; }
    int PopUpMenuSelect(GUIVisitor*, std::string&, LongPoint&, short, bool& shown) override
    {
        // No menu is ever shown, and `shown` is set so that the caller does not take the returned
        // 0 for a choice.
        shown = false;
        return 0;
    }
    void ClipToAll() override
    {
        // Copies `rect` as it is now; a test that changes `rect` later must call this again to
        // bring the clip along.
        clip = rect;
        Record("clip all", {});
    }
    void SetClipRect(const LongRect& r) override
    {
        // The new clip replaces the old one without intersecting them. It does not filter the log
        // either: drawing outside the clip is recorded like any other.
        clip = r;
        Record("clip", Values(r));
    }
    LongRect GetVisibleClipRect() override { return clip; }
    void InvalRect(const LongRect& r) override { Record("inval", Values(r)); }
    void ValidateRect(const LongRect& r) override { Record("validate", Values(r)); }
    // The origin stays at zero and SetOrigin is ignored, so recorded coordinates are the ones the
    // caller passed.
    LongPoint GetOrigin() override { return {}; }
    void SetOrigin(long, long) override { }
    int GetPenSize() override { return penSize; }
    // The cast drops the fraction, so a pen at 2.75 answers 2. Read `penX` and `penY` where
    // fractions matter.
    long GetPenLocX() override { return static_cast<long>(penX); }
    long GetPenLocY() override { return static_cast<long>(penY); }
    DrawMode GetTextMode() override { return kPatCopy; }
    DrawMode GetPenMode() override { return kPatCopy; }
    void HidePen() override { Record("hide pen", {}); }
    void ResetPenState() override
    {
        // Size, dash and line ends go back to their starting values under a single "reset pen"
        // entry, without entries of their own. Pen position, rotation and colours are left alone.
        penSize = 1;
        dash = 0;
        roundEnds = false;
        Record("reset pen", {});
    }
    void SetTextMode(DrawMode) override { }
    void GetPenState(ThemeDrawingState&) override { }
    void SetColorPenMode(DrawMode) override { }
    void SetPenMode(DrawMode) override { }
    void SetPenState(ThemeDrawingState&) override { }
    // Kept for GetRotationAngle but neither logged nor applied: coordinates recorded after it are
    // unrotated.
    void SetRotationAngle(double degrees) override { rotation = degrees; }
    double GetRotationAngle() override { return rotation; }
    void UseRoundLineEnds(bool round) override
    {
        roundEnds = round;
        Record("round ends", {round ? 1.0 : 0.0});
    }
    void UseDashedLine(const long& pixels) override
    {
        dash = pixels;
        Record("dash", {double(pixels)});
    }
    bool CanAntiAlias() override { return antiAliasing; }
    int GetDepth() override { return 32; }
    bool IsColorPort() override { return true; }

    // ---- text ----
    void DrawChar(char c, const LongPoint& start, double) override { Text(std::string(1, c), start.x, start.y); }
    // A character is logged as a string of length one, so it cannot be told from DrawText of the
    // same single character.
    void DrawChar(char c, const DoublePoint& start, double) override { Text(std::string(1, c), start.x, start.y); }
    void DrawText(const std::string& s, const LongPoint& start, double) override { Text(s, start.x, start.y); }
    void DrawText(const std::string& s, const DoublePoint& start, double) override { Text(s, start.x, start.y); }
    void DrawThemeText(const std::string& s, const LongPoint& start, bool, bool, bool) override
    {
        Text(s, start.x, start.y);
    }

    // ---- shapes ----
    void EraseRect(const LongRect& r) override { Record("erase rect", Values(r)); }
    void Erase() override { Record("erase", {}); }
    void RenderPrimitives(const std::vector<GraphicPrimitive>& list, bool) override
    {
        // The entry has no numbers; the list itself is copied to `primitiveLists`. Both follow
        // `keepLog`, so the first "primitives" entry belongs to the first list as long as neither
        // log is cleared alone.
        Record("primitives", {});
        if (keepLog)
            primitiveLists.push_back(list);
    }
    void HilightPrimitives(const std::vector<GraphicPrimitive>&) override { Record("highlight primitives", {}); }
    void HiliteRect(const LongRect& r) override { Record("hilite rect", Values(r)); }
    void HiliteFrameRect(const LongRect& r) override { Record("hilite frame", Values(r)); }
    void FrameRect(const LongRect& r) override { Record("frame rect", Values(r)); }
    void PaintRect(const LongRect& r) override { Record("paint rect", Values(r)); }
    void PaintRect(const DoubleRect& r) override { Record("paint rect", Values(r)); }
    void BannerRect(const LongRect& r, bool) override { Record("banner", Values(r)); }
    void FrameOval(const DoubleRect& r) override { Record("frame oval", Values(r)); }
    void PaintOval(const DoubleRect& r) override { Record("paint oval", Values(r)); }
    void EraseOval(const DoubleRect& r) override { Record("erase oval", Values(r)); }
    // Unnamed arguments are not logged, here the shadow's point and below the corner sizes and the
    // two arc numbers. Shapes differing just in those give equal entries.
    void ShadowOval(const DoubleRect& r, const DoublePoint&) override { Record("shadow oval", Values(r)); }
    void FrameRoundRect(const DoubleRect& r, double, double) override { Record("frame round rect", Values(r)); }
    void FrameRoundRect(const LongRect& r, long, long) override { Record("frame round rect", Values(r)); }
    void FrameArc(const DoubleRect& r, short, short) override { Record("frame arc", Values(r)); }
    // Leaves `clip` unchanged, so GetClipRect still answers the last rectangle set.
    void SetClipPoly(const CwPoly&) override { Record("clip poly", {}); }
    void PaintPolygon(const std::vector<DoublePoint>& points) override { Record("paint poly", Values(points)); }
    void ErasePolygon(const std::vector<DoublePoint>& points) override { Record("erase poly", Values(points)); }
    void FramePolygon(const std::vector<DoublePoint>& points) override { Record("frame poly", Values(points)); }
    void DrawBeziersAbs(const std::vector<DoublePoint>& points, bool closed) override
    {
        std::vector<double> values = Values(points);
        // The closed flag comes last, after the coordinates: four points of a closed curve give
        // nine values, the ninth being 1.
        values.push_back(closed ? 1 : 0);
        Record("beziers", std::move(values));
    }
    void DrawBezierShadowAbs(const std::vector<DoublePoint>& points, const DoublePoint&) override
    {
        Record("bezier shadow", Values(points));
    }
    void DrawPolylineAbs(const std::vector<LongPoint>& points, int count) override
    {
        std::vector<double> values;
        // Both bounds are needed, since `count` may differ from the list's length. With three
        // points, a count of 5 logs six numbers, a count of 2 logs four, and a negative count logs
        // none.
        for (int i = 0; i < count && i < static_cast<int>(points.size()); ++i)
            values.insert(values.end(), {double(points[i].x), double(points[i].y)});
        Record("polyline", std::move(values));
    }
    void DrawControls() override { }
    void PaintRoundRect(const LongRect& r, long, long) override { Record("paint round rect", Values(r)); }

    // ---- fonts ----
    bool StringContainsNonWhiteSpaceControlCharacters(const std::string&) override { return false; }
    bool StringCanBeConvertedPortably(const std::string&) override { return true; }
    void SetFont(short family, double size, unsigned char face) override
    {
        fontFamily = family;
        fontSize = size;
        fontFace = face;
        Record("font", {double(family), size, double(face)});
    }
    void SetThematicFont(SpecialFonts) override { }
    // Changes the size without an entry, as SetFontFace does for the face; a "font" entry comes
    // from SetFont alone.
    void SetFontSize(double size) override { fontSize = size; }
    short GetFontFamily() override { return fontFamily; }
    unsigned char GetFontFace() override { return fontFace; }
    void SetFontFace(unsigned char face) override { fontFace = face; }
    // Metrics are fixed shares of the font size, independent of family, face and installed fonts,
    // so layouts come out alike on every machine. Ascent and descent add up to the height: 9.6 +
    // 2.4 = 12 at size 12.
    double GetFontAscent() override { return 0.8 * fontSize; }
    double GetFontDescent() override { return 0.2 * fontSize; }
    double GetFontSize() override { return fontSize; }
    double GetFontHeight() override { return fontSize; }
    double GetFontLeading() override { return 0; }
    double GetFontCapHeight() override { return 0.7 * fontSize; }
    double GetCharWidth(unsigned char) override { return 0.6 * fontSize; }
    // Uses the same 0.6 per character as GetCharWidth, so the two agree: "abc" at size 12 is 21.6
    // wide. Bytes are counted, so a character encoded in several bytes is wider.
    double GetTextWidth(const std::string& s) override { return 0.6 * fontSize * static_cast<double>(s.size()); }
    bool IsOutlineFont() override { return true; }
    void SetUIFont() override { }
    void SetAppFont() override { }

    // ---- pictures ----
    void ClosePicture() override { Record("close picture", {}); }
    void InsertPictureCreatorComment(LongRect r) override { Record("creator comment", Values(r)); }
    void InsertPictureApplicationComment(short size, const void*) override
    {
        // The data pointer is not read; the size is all a test can check.
        Record("application comment", {double(size)});
    }
    void InsertPictureComment(short kind, short size, const void*) override
    {
        Record("comment", {double(kind), double(size)});
    }
    // Answers what the test set; ClosePicture logs its entry but does not switch this off.
    bool IsPictureBeingDefined() override { return recordingPicture; }
    CwPortBase* GetParentPort() override { return nullptr; }
    void SetParentPort(CwPortBase*&) override { }

    // ---- global coordinates ----
    ShortPoint CurToGlobalPoint(const LongPoint& p) override
    {
        // Coordinates pass through with no scale or offset, but must fit a short.
        return {static_cast<short>(p.x), static_cast<short>(p.y), 0};
    }
    LongPoint GlobalToCurPoint(const ShortPoint& p) override { return {p.x, p.y, 0}; }
    bool GetPointColor(LongPoint, ZVColor&, const std::vector<ZVColor>&) override { return false; }

    std::vector<Op> ops;
    // Every list played, in order.
    std::vector<std::vector<GraphicPrimitive>> primitiveLists;
    // Off: the port keeps its state but logs nothing (benchmarks time the drawing, not the log).
    bool keepLog = true;
    // What the port answers: anti-aliased drawing, a picture being recorded.
    bool antiAliasing = false;
    bool recordingPicture = false;
    // What GetRect answers and ClipToAll restores. The clip below starts with the same numbers but
    // is a separate value.
    LongRect rect{0, 0, 600, 800};
    LongRect clip{0, 0, 600, 800};
    int penSize = 1;
    long dash = 0;
    bool roundEnds = false;
    // Held as double so that fractional relative moves add up without rounding.
    double penX = 0;
    double penY = 0;
    double rotation = 0;
    short fontFamily = 0;
    double fontSize = 12;
    unsigned char fontFace = 0;

private:
    // Takes the values by value and moves them into the entry, so callers can hand over a list
    // they have just built without a further copy.
    void Record(const char* name, std::vector<double> values)
    {
        if (keepLog)
            ops.push_back({name, std::move(values)});
    }
    void Pen(const char* name, double x, double y)
    {
        // Updated outside the `keepLog` test in Record: later relative moves and lines start from
        // here even when nothing is logged.
        penX = x;
        penY = y;
        Record(name, {x, y});
    }
    void Line(double x, double y)
    {
        // Must run before the pen moves, as the entry holds both ends. From (0, 0), a line to (10,
        // 0) and then one by (0, 5) give 0, 0, 10, 0 and 10, 0, 10, 5.
        Record("line", {penX, penY, x, y});
        penX = x;
        penY = y;
    }
    void Text(const std::string& s, double x, double y)
    {
        // Tests `keepLog` itself instead of going through Record, so the name is not even put
        // together when the log is off.
        if (keepLog)
            ops.push_back({"text " + s, {x, y}});
    }
    // One template serves integer and floating-point rectangles, which is why both kinds produce
    // the same layout.
    template <class T>
    static std::vector<double> Values(const qk::RectTemplate<T>& r)
    {
        return {double(r.top), double(r.left), double(r.bottom), double(r.right)};
    }
    static std::vector<double> Values(const std::vector<DoublePoint>& points)
    {
        std::vector<double> values;
        values.reserve(points.size() * 2);
        for (const DoublePoint& p : points)
            values.insert(values.end(), {p.x, p.y});
        return values;
    }
};

}  // namespace testbed
