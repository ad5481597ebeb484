#pragma once
// Font metrics by font id, size and face, cached for the run, and the text measurer of one font.
// Everything is in the unit of the size asked for: captions ask in document units (a 12-point
// run asks for 240), ports in their own font size.

#include "AttributedString.h"
#include "FontManager.h"
#include "qkRectTemplate.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The metrics of one font id at one size and face. Ordered by font, size and face; the metrics
// take no part in the order.
class FontMetricRec {
public:
    FontID font = 0;
    double size = 0;
    std::uint8_t face = 0;
    double capHeight = 0;
    double xHeight = 0;
    double ascent = 0;
    double descent = 0;  // positive below the baseline
    double leading = 0;
    double maxAdvance = 0;

    friend bool operator<(const FontMetricRec& a, const FontMetricRec& b);
    bool SameFont(const FontMetricRec& other) const
    {
        return font == other.font && size == other.size && face == other.face;
    }
};

// The cached record of the font, size and face (never null, owned by the cache). Sizes below 6
// are not measured (cap height and ascent the size, x height half of it); sizes from 6 to 1000
// give the record of the whole size below; larger ones the 1000 record scaled. A size that is
// not a finite number is taken as 0.
const FontMetricRec* Font_GetMetrics(FontID font, double size, std::uint8_t face);
void SetFontMetric(FontMetricRec& record, FontID font, double size, std::uint8_t face);
// Measures the font of the id (that of id 21 when it has none) into the record.
void FillFontMetricRecord(FontID font, long size, std::uint8_t face, FontMetricRec& record);

using Rect = qk::RectTemplate<double>;

// Measures strings in one font. Strings are bytes in the font's legacy encoding; rectangles are
// y down with the top of the line box at 0 and the baseline at the line's ascent. Immutable.
class CwFontMeasurerBase {
public:
    virtual ~CwFontMeasurerBase() = default;
    virtual Rect MeasureTextBoxWithTrailingSpaces(const std::string& text) = 0;
    virtual std::vector<Rect> MeasureTextRectsWithTrailingSpaces(const std::string& text) = 0;
    virtual Rect MeasureTextBox(const std::string& text) = 0;
    virtual Rect MeasureAboveBaselineBox(const std::string& text) = 0;
    virtual Rect MeasureWideTextBox(const std::u16string& text) = 0;
    virtual double GetTextWidth(const std::string& text) = 0;
    virtual double GetTextAdvance(const std::string& text) = 0;
    virtual double GetTextStart(const std::string& text) = 0;
    virtual double GetCharWidth(char c) = 0;
    virtual double GetTabWidth() = 0;
    virtual double GetTopRelativeToBaseline(const std::string& text) = 0;
    virtual double GetBottomRelativeToBaseline(const std::string& text) = 0;
    virtual const FontMetricRec& GetFontMetrics() const = 0;

    static std::shared_ptr<CwFontMeasurerBase> SCreate(const FontMetricRec& record);
    // The current measurer when it measures the same font, size and face; else a new one.
    static std::shared_ptr<CwFontMeasurerBase> SUpdate(const std::shared_ptr<CwFontMeasurerBase>& current,
                                                       const FontMetricRec& record);
};

class CwFontMeasurerCarbon : public CwFontMeasurerBase {
public:
    explicit CwFontMeasurerCarbon(const FontMetricRec& record);
    ~CwFontMeasurerCarbon() override;

    Rect MeasureTextBoxWithTrailingSpaces(const std::string& text) override;
    std::vector<Rect> MeasureTextRectsWithTrailingSpaces(const std::string& text) override;
    Rect MeasureTextBox(const std::string& text) override;
    Rect MeasureAboveBaselineBox(const std::string& text) override;
    Rect MeasureWideTextBox(const std::u16string& text) override;
    double GetTextWidth(const std::string& text) override;
    double GetTextAdvance(const std::string& text) override;
    double GetTextStart(const std::string& text) override;
    double GetCharWidth(char c) override;
    double GetTabWidth() override;
    double GetTopRelativeToBaseline(const std::string& text) override;
    double GetBottomRelativeToBaseline(const std::string& text) override;
    const FontMetricRec& GetFontMetrics() const override { return m_record; }

    Rect MeasureText(const std::string& text, bool withTrailingSpaces, bool withDescent, bool fromOrigin);
    std::vector<Rect> MeasureTextRects(const std::string& text, bool withTrailingSpaces, bool withDescent,
                                       bool fromOrigin);
    // The line of the string: the cached one when the string is the last one measured.
    const compat::text::TextLine* UpdateLineRefForString(const std::string& text);

private:
    // The UTF-16 units the byte becomes in this font (remembered per byte value).
    std::size_t UnitsOfByte(unsigned char byte);

    FontMetricRec m_record;
    FontAttributes m_attributes;
    FontID m_fontID;
    std::string m_lineText;
    bool m_hasLine = false;
    std::unique_ptr<compat::text::TextLine> m_line;
    // -1 while unknown. Bytes, not optional counts: a measurer is made for each label, and a
    // block of four kilobytes took the allocator's slow road for large blocks every time.
    std::array<std::int8_t, 256> m_unitsOfByte;
};

// How often a line was typeset since the start (for tests of the caches).
long LinesTypesetForTesting();
