#pragma once
// The PostScript writer that objects draw into beside their drawing port.
// Declared here with what the drawing-object model asks of it; the document output fills it in.

#include "DocScale.h"
#include "ZVColor.h"

#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

#include <optional>
#include <string>
#include <vector>

class Document;
class PictureSink;
class ZVObject;

// What a drawing asks of the output as it starts: the document drawn and, when drawn beside a
// port, that port's background colour.
struct PSSettings {
    const Document* document = nullptr;
    std::optional<ZVColor> background;
};

class PostScriptSink {
public:
    using Point = qk::PointTemplate3D<double>;

    virtual ~PostScriptSink() = default;
    // Brackets a graphic part drawn to a port while PostScript is written.
    virtual void PSEnter() = 0;
    virtual void PSExit() = 0;
    // True while the sink writes the non-graphic pass.
    virtual bool IsNonGraphicPostScript() const = 0;

    // Starts the output for a drawing of the pixel rectangle; PSDone closes it.
    virtual void PSInit(const PSSettings& settings, const qk::RectTemplate<long>& pixels) = 0;
    virtual void PSDone() = 0;
    virtual void PSGSave() = 0;
    virtual void PSGRestore() = 0;
    virtual void PSnum(double value) = 0;
    // The point in device units of the scale.
    virtual void PSpoint(const DocScale* scale, const Point& point) = 0;
    virtual void PSpoly(const DocScale* scale, const std::vector<Point>& points, bool closed) = 0;
    virtual void Stroke() = 0;
    virtual void Fill() = 0;
    // One of the sink's abbreviated operators, by its index in the sink's table.
    virtual void PSstrn(int index) = 0;
    virtual void PSchar(char c) = 0;
    virtual void PScolor(const ZVColor& color) = 0;
    // The text, in parentheses and escaped.
    virtual void PSParenString(const std::string& text) = 0;
    // The text style of a run: font family, size (document units) and face.
    virtual void PSTextStyle(short font, double size, unsigned char face) = 0;
    // The current colour.
    virtual ZVColor GetColor() const = 0;
    virtual void SetForeColor(const ZVColor& color) = 0;
    // Whether the object's settings differ from those last written; UpdateDrawSettings writes
    // them.
    virtual bool NeedToUpdateDrawSettings(const ZVObject& object) const = 0;
    virtual void UpdateDrawSettings(const ZVObject& object) = 0;
    // Text output: a text offset in document units as the sink's text coordinates measure it
    // (unchanged by a sink that writes document units), whether the sink underlines text itself
    // (then nobody strokes the underline), and the font id written in place of a font (itself
    // when the sink substitutes none).
    virtual double ScaleTextCoordinate(double value) const { return value; }
    virtual bool HasTextUnderlining() const { return false; }
    virtual short GetSubstituteFont(short font) const { return font; }
    // The picture side of the sink (the PDF writer's), or null when pictures cannot go in
    // natively.
    virtual PictureSink* AsPictureSink() { return nullptr; }
};
