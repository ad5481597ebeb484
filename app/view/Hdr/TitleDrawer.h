#pragma once
// The layout of one caption or atom label for one drawing pass: position kinds (the automatic
// formula rule), byte counts, character boxes, line breaks, line heights, bounds, and for a
// label its justification, rearrangement and anchoring on the atom. The results go back into the
// ZVText (bounds, raw position, line starts, line heights); the per-character tables stay here
// for drawing and PostScript output. Lengths are document units, y down; positions inside the
// layout are relative to the text's origin (the left end, middle or right end of the first
// baseline by the justification).

#include "CaptionStyleElement.h"
#include "FontMetrics.h"
#include "ZVText.h"

#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CwPortBase;
class Page;
class PostScriptSink;
class RasterImage;

// Position kinds of the characters.
inline constexpr std::uint8_t kCharNormal = 0;
inline constexpr std::uint8_t kCharRaised = 64;
inline constexpr std::uint8_t kCharLowered = 32;
// The charMap entry of a byte that label rearrangement inserted: no index of a laid-out text
// (at most kMaxLaidOutBytes long) takes it.
inline constexpr std::uint16_t kInsertedByte = 0xFFFF;
// The rotation of a text is in whole degrees.
inline constexpr double kDegreesToRadians = 0.017453292519943295;
// Line ends are 16-bit, so the layout keeps at most this many bytes of a text.
inline constexpr std::size_t kMaxLaidOutBytes = 65534;

// While set, a port that reports outline fonts needs no re-anchoring of labels by its widths.
extern bool gHasOutlineFonts;

// The automatic formula rule: fills kinds with one position kind per byte of the text.
void CalcCharPositions(const std::string& text, const std::vector<CaptionStyleElement>& runs,
                       std::vector<std::uint8_t>& kinds);
// Whether the anchor search passes over the byte.
bool SkipLabelChar(unsigned char c, bool steep, bool raised);
// Process-wide width cache: how many boxes were measured (misses) and cached entries.
long WidthCacheMissesForTesting();
std::size_t WidthCacheSizeForTesting();
void ClearWidthCacheForTesting();

class TitleDrawer {
public:
    using Rect = qk::RectTemplate<double>;
    using Point = qk::PointTemplate3D<double>;

    // Always a TitleDrawerMac.
    static std::shared_ptr<TitleDrawer> SCreate(const ZVText* text, bool rotateInPort);
    virtual ~TitleDrawer() = default;

    virtual void DrawTitleBitMap(CwPortBase* port, const std::shared_ptr<RasterImage>& raster) const = 0;
    virtual void FontGetAdvanceWidths(CwPortBase* port, const FontMetricRec& record, int count,
                                      double* widths) const = 0;
    virtual void GetAtomOffset(CwPortBase* port, const FontMetricRec& record, int index, double size, double* dx,
                               double* dy) const = 0;
    virtual void SetTextStyleFont(CwPortBase* port, const CaptionStyleElement& run, bool setColor, bool flag,
                                  double size, std::int16_t face) const = 0;
    virtual bool CalculateWidthWithOutlineFonts(CwPortBase* port, bool steep) const = 0;

    // Lays the text out completely and updates the text object.
    void CalcTitle();
    void CalcCharBytes();
    void CalcCharWidths();
    void CalcTitleLineHeight() const;
    void PlaceLabel();
    void CalcLineBreaks();
    void CalcLineLengths();
    void CalcLabelClickPt() const;

    // Ascent and height of bytes first..end of a run by their position kinds.
    void GetFormulaHeightAscent(const CaptionStyleElement& run, int first, int end, double& ascent,
                                double& height) const;
    // The box of a stretch: advances added, top and bottom those of its whole line.
    Rect CalcSegmentBox(int first, int end) const;
    Point OffsetConsideringRotation(const Point& p, double dx, double dy) const;
    // The boxes of bytes first..end of one run segment, through the width cache.
    std::vector<Rect> CurSegmentBounds(const std::shared_ptr<CwFontMeasurerBase>& measurer, double size, int first,
                                       int end, const CaptionStyleElement& run) const;
    // Selects the run's font into the measurer; its cap height.
    double PrepareNewStyle(const CaptionStyleElement& run) const;
    void SetTextStyle(CwPortBase* port, const CaptionStyleElement& run, bool setColor, bool flag) const;

    // Drawing (to the port, or with a sink to PostScript, the port then only measuring).
    int DrawTitleInPlace(CwPortBase* port, PostScriptSink* sink, bool black) const;
    void DrawTextMaybeGreeked(const Page* page, CwPortBase* port, Point& pen, int first, int count,
                              const CaptionStyleElement& run, std::vector<Rect>& upper, std::vector<Rect>& full) const;
    void DrawTextWithSpace(const Page* page, CwPortBase* port, Point& pen, int first, int count,
                           const CaptionStyleElement& run, double extra, std::vector<Rect>& upper,
                           std::vector<Rect>& full) const;
    int PSShowString(PostScriptSink* sink, const CaptionStyleElement& run, int first, int end, double spacing,
                     double tab) const;

    // ---- the layout, for drawing, output and tests ----
    const ZVText* text = nullptr;
    mutable std::shared_ptr<CwFontMeasurerBase> measurer;
    bool layoutBeforeBitmap = false;
    std::vector<std::uint16_t> lineEnds;
    std::vector<double> lineWidths;
    std::vector<CaptionStyleElement> runs;
    std::string string;
    // For a rearranged label, the stored byte of each displayed byte (kInsertedByte for an
    // inserted one); empty otherwise.
    std::vector<std::uint16_t> charMap;
    std::vector<std::int32_t> charBytes;
    std::vector<Rect> charBoxes;
    std::vector<std::uint8_t> charKinds;
    std::int16_t justification = 0;
    double maxLineWidth = 0;
    std::int16_t angle = 0;
    double cosAngle = 0;
    double sinAngle = 0;
    bool drawViaBitmap = false;
    bool rotateInPort = false;

protected:
    TitleDrawer(const ZVText* text, bool rotateInPort);

private:
    // The width of bytes a..b (sum of the box advances).
    double Width(int a, int b) const;
    // The run in force at the offset (index into runs).
    std::size_t RunAt(int offset) const;
    // The end of run r: the next run's start (within the text), else the text's length.
    int RunEnd(std::size_t r) const;
    double WrapLimit() const;
    void DrawStretch(CwPortBase* port, PostScriptSink* sink, Point& pen, const CaptionStyleElement& run, int first,
                     int end, double extra, std::vector<Rect>& upper, std::vector<Rect>& full) const;
    void StoreCharRects(int k, const Point& pen, double advance, std::vector<Rect>& upper,
                        std::vector<Rect>& full) const;
};

// The platform half: fonts through the port, bitmaps through the raster image.
class TitleDrawerMac : public TitleDrawer {
public:
    TitleDrawerMac(const ZVText* text, bool rotateInPort)
        : TitleDrawer(text, rotateInPort)
    {
    }
    void DrawTitleBitMap(CwPortBase* port, const std::shared_ptr<RasterImage>& raster) const override;
    void FontGetAdvanceWidths(CwPortBase*, const FontMetricRec&, int, double*) const override { }
    void GetAtomOffset(CwPortBase*, const FontMetricRec&, int, double, double*, double*) const override { }
    void SetTextStyleFont(CwPortBase* port, const CaptionStyleElement& run, bool setColor, bool flag, double size,
                          std::int16_t face) const override;
    bool CalculateWidthWithOutlineFonts(CwPortBase* port, bool steep) const override;
};

// The underline band of a run: top its middle, bottom its bottom (baseline-relative), left and
// right those of the underscore, or 0 and the width of bytes first..end when first < end.
qk::RectTemplate<double> GetUnderlineStats(const std::string& text, const CaptionStyleElement& run, int first, int end);
// False on a port without colour; else whether some run's colour differs from the first's.
bool MultiColored(CwPortBase* port, const std::vector<CaptionStyleElement>& runs);
// Draws the string at the point turned by angle degrees, between string picture comments, with
// the port's page set to page for the call.
void DrawInternText(const Page* page, CwPortBase* port, const std::string& text,
                    const qk::PointTemplate3D<double>& point, double angle);
