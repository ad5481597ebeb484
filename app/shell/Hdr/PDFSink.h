#pragma once
// The drawing sink that runs the PostScript-style drawing of the objects on a two-dimensional
// drawing context: each operator is executed at once on the context instead of being written as
// text. The sink draws into a caller's context (printing, bitmaps) or makes its own PDF context
// over a growing byte buffer, so that the drawing becomes PDF data.

#include "StackMachineGraphicSink.h"

#include "compatQuartz.h"

#include <memory>
#include <string>

class TextAttributes;

class PDFSink : public StackMachineGraphicSink {
public:
    // With a context the sink draws into it (and holds a reference). Without one it makes a PDF
    // context whose media box is the rectangle's size (points), translated by its origin.
    PDFSink(const compat::CGRect& rect, compat::CGContextRef context);
    ~PDFSink() override;

    void SetPenSize(unsigned width) override { SetupLineWidth(width); }
    void WriteDrawSettings() override { SetPenSize(static_cast<unsigned>(std::max(GetLineWidth(), 0))); }
    void SetLastColor(const ZVColor& color) override;
    // The text line draws its own underline.
    bool HasTextUnderlining() const override { return true; }
    bool HasSplineShadows() const override { return true; }
    void PSInit(const PSSettings& settings, const PixelRect& pixels) override;
    void PSstrn(int n) override;
    void PSGSave() override;
    void PSGRestore() override;
    void PSTextStyle(const CaptionStyleElement& style) override;
    using StackMachineGraphicSink::PSTextStyle;
    double ScaleTextCoordinate(double value) const override;
    bool IsNonGraphicPostScript() const override { return true; }

    // A page of the whole-number rectangle (top, left, bottom, right; points), drawn in units of
    // 1 / scale points with y down. Nothing without a context.
    void StartPage(const PixelRect& rect, float scale) override;
    void EndPage() override;
    void SetupLineWidth(double width) override;

    virtual void SetTextScaling(double scaling);
    double GetTextScaling() const { return m_textScaling; }
    // Draws the image upright into the rectangle (document units: top, left, bottom, right),
    // turned by the angle (radians) about the rectangle's centre.
    virtual void PSimage(compat::CGImageRef image, const qk::RectTemplate<double>& rect, double angle);

    // The PDF written so far by the sink's own context (null when it draws into a caller's);
    // complete once the sink is destroyed, so callers keep the shared buffer and drop the sink.
    std::shared_ptr<std::string> GetPDF() const { return m_pdf; }
    compat::CGContextRef GetContext() const { return m_context; }

private:
    struct SavedPoint {
        bool hasPoint = false;
        compat::CGPoint point;
    };

    bool Needs(std::size_t operands) const { return GetStack().size() >= operands; }
    std::shared_ptr<const TextAttributes> GetTextAttributes();
    // One line of text from the current point; the current point then moves past it.
    void DrawTextAtCurrentPoint(const std::string& text, double extra);
    void DrawString(const std::string& text, bool stroke);
    void RenderExtraSpaceText(int n);
    void RenderAlignedText();
    void Spline();
    // A line towards the corner (x1, y1) that turns into the arc of the radius touching both legs.
    void ArcToPoint(double x1, double y1, double x2, double y2, double radius);

    compat::CGContextRef m_context = nullptr;
    std::shared_ptr<std::string> m_pdf;
    cairo_surface_t* m_surface = nullptr;
    std::shared_ptr<const TextAttributes> m_textAttributes;
    double m_textScaling = 20;
    float m_pageOrigin[2] = {0, 0};
    double m_creationHeight = 0;
    bool m_pageOpen = false;
    std::vector<SavedPoint> m_savedPoints;
};
