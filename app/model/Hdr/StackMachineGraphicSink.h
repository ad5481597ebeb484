#pragma once
// The PostScript sink of outputs that execute the drawing instead of writing PostScript text:
// numbers, booleans and strings go onto an operand stack and each operator number is run by the
// subclass (the PDF writer). Text, comments, the procedure set and lines are switched off; the
// marks the procedure set would define are drawn here in primitive operators.

#include "PostScriptSink.h"

#include <deque>
#include <string>
#include <vector>

class CwPoly;

// One operand.
struct PDFParameter {
    enum Kind { kNumber = 0, kBool = 1, kString = 2 };
    virtual ~PDFParameter() = default;
    Kind kind = kNumber;
    double number = 0;
    bool boolean = false;
    std::string text;
};

class StackMachineGraphicSink : public PostScriptSink {
public:
    // Spline flags.
    static constexpr unsigned kSplineClosed = 1;
    static constexpr unsigned kSplineDashed = 2;
    static constexpr unsigned kSplineBold = 4;
    static constexpr unsigned kSplineFilled = 0x80;
    static constexpr unsigned kSplineShadowed = 0x100;

    StackMachineGraphicSink() = default;
    ~StackMachineGraphicSink() override { m_stack.clear(); }

    void SendBuffer(const std::string&) override { }
    void PSProcs() override { }
    void SendPSProcs(std::int16_t) override { }
    void Flush() override { }
    void PSDone() override { }
    void PSEnter() override { }
    void PSExit() override { }
    void PSstring(const std::string&) override { }
    void PScomment(const std::string&) override { }
    void PSchar(char) override { }
    void InitFonts(const PixelRect& rect, PSSettings& settings) override;
    void SaveCoordinates(const PixelRect& rect) override { SetDrawRect(rect); }
    void PSpoint(const DocScale* scale, const Point& point) override;
    void PSCirclePath(const DocScale* scale, const Point& centre, double radius) override;
    void SetShadowVector(const DocScale* scale, const Point& vector) override;
    void PSbool(bool value) override { PushBool(value); }
    void PSnum(double value) override { PushDouble(value); }
    void PSParenString(const std::string& text) override { PushString(text); }
    void PSTextStyle(short font, double size, unsigned char face) override;
    void PSTextStyle(const CaptionStyleElement& style) override;
    PixelRect GetDrawRect() const override { return m_drawRect; }
    void SetDrawRect(const PixelRect& rect) override { m_drawRect = rect; }

    virtual void StartPage(const PixelRect& /*rect*/, float /*scale*/) { }
    virtual void EndPage() { }
    virtual void SetupLineWidth(double /*width*/) { }
    virtual void DrawSpline(unsigned flags, const std::vector<Point>& points);
    virtual void AddSplineToPath(const std::vector<Point>& points);

    void PushDouble(double value);
    void PushString(const std::string& text);
    void PushBool(bool value);
    // The top operand's number or text, removed. Popping an empty stack is a caller's fault.
    double PopDouble();
    std::string PopString();
    const std::deque<PDFParameter>& GetStack() const { return m_stack; }

    const ZVColor& GetForegroundColor() const { return m_foregroundColor; }
    const ZVColor& GetBackgroundColor() const { return m_backgroundColor; }
    const CaptionStyleElement& GetTextStyle() const { return m_textStyle; }
    const Point& GetShadowVector() const { return m_shadow; }
    double GetMinimumLineWidth() const { return m_minimumLineWidth; }

    // The marks of the procedure-set operators 4, 5, 44, 45 and 49.
    void DrawHDash(double x, double y, double size);
    void DrawHDot(double x, double y, double radius);
    void DrawMulticenter(double x, double y, double size);
    void DrawAttachmentPoint(bool filled, double size, double x, double y);
    void DrawAtomMapBackground(double left, double top, double right, double bottom);

protected:
    void SetMinimumLineWidth(double width) { m_minimumLineWidth = width; }

private:
    PDFParameter Pop();
    void Push(double a, double b, int op);
    // A closed path through the corners, then the operator.
    void Polygon(const std::vector<std::pair<double, double>>& corners);

    std::deque<PDFParameter> m_stack;
    CaptionStyleElement m_textStyle{0, 20, 12, 0, ZVColor(RGBColor{0, 0, 0})};
    PixelRect m_drawRect{0, 0, 0, 0};
    ZVColor m_foregroundColor{RGBColor{0, 0, 0}};
    ZVColor m_backgroundColor{RGBColor{0xFFFF, 0xFFFF, 0xFFFF}};
    Point m_shadow{0, 0, 0};
    double m_minimumLineWidth = 0;
};

// A polygon drawn to any PostScript sink: plainly in the colour, or shaded from the colour at
// the outline to the second colour at the fade point.
void DrawPolyPS(const CwPoly& poly, PostScriptSink* sink, bool closed, bool shaded, bool fill, double lineWidth,
                const ZVColor& color, const ZVColor& secondColor);
