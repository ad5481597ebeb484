// Fonts and text lines over Pango, HarfBuzz and fontconfig: the roles the program's text code
// expects of its host (font families by name, fonts of a family, size and style with their
// metrics, lines of styled text with their bounds, drawing a line into a compat/quartz context,
// and the interface fonts).
//
// Everything is measured at 72 dpi (one unit per point) with hinting and metric rounding off, so
// sizes and positions scale linearly and do not depend on the screen. Family numbers, encodings
// and the choice of fonts for documents are the text layer's; this layer only knows names.
//
// UseFixedMetrics(true) makes every font measure and draw with fixed metrics that no installed
// font can change (see FixedMetrics), so that tests of text positions are exact.
//
// Main thread only.
#pragma once

#include "compatQuartz.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace compat::text {

// What chooses a face within a family; underline, outline, shadow and the baseline shifts are
// attributes of runs or of the drawing.
struct FontStyle {
    bool bold = false;
    bool italic = false;
    friend bool operator==(const FontStyle&, const FontStyle&) = default;
};

// Points at the font's size; ascent, descent and leading from the font's horizontal header, cap
// and x height from its OS/2 table (the ink of "H" and "x" when the table has none). Descent is
// positive below the baseline.
struct FontMetrics {
    double ascent = 0;
    double descent = 0;
    double leading = 0;
    double capHeight = 0;
    double xHeight = 0;
    double underlinePosition = 0;  // below the baseline, positive down
    double underlineThickness = 0;
    double maxAdvance = 0;  // the largest advance width, from the horizontal header
};

// With fixed metrics every font of size s has: ascent 0.8 s, descent 0.2 s, leading 0, cap
// height 0.7 s, x height 0.5 s, largest advance 0.6 s, and every UTF-16 unit advances 0.6 s; a character other than a
// space draws (and has as ink) the box from 0.1 to 0.5 s along its advance and from the
// baseline up to the cap height.
void UseFixedMetrics(bool fixed);
bool UsesFixedMetrics();
inline constexpr double kFixedAdvance = 0.6;
inline constexpr double kFixedAscent = 0.8;
inline constexpr double kFixedDescent = 0.2;
inline constexpr double kFixedCapHeight = 0.7;
inline constexpr double kFixedXHeight = 0.5;

// The installed families, sorted by name, each once.
std::vector<std::string> FontFamilies();
// Whether a family of that name is installed (case-insensitive).
bool IsFamilyInstalled(const std::string& family);
// The family fontconfig uses for the name (aliases such as "Helvetica" or "sans-serif"
// resolve); empty when there is none.
std::string MatchFamily(const std::string& family);
// The family of the installed font with that PostScript name; empty when there is none.
std::string FamilyOfPostScriptName(const std::string& postScriptName);

class Font;
using FontRef = std::shared_ptr<const Font>;

// A face of a family at a size. Immutable; shared by the runs and lines that use it.
class Font {
public:
    // Never null: an unknown family falls back as fontconfig decides. A size that is not finite
    // or not positive makes a font of size 0, which measures and draws nothing.
    static FontRef Create(const std::string& family, double size, FontStyle style = {});
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& RequestedFamily() const { return m_requested; }
    // The family of the face actually used.
    const std::string& Family() const { return m_family; }
    double Size() const { return m_size; }
    FontStyle Style() const { return m_style; }
    // What the chosen face really is (a family without italic answers false for italic).
    FontStyle FaceStyle() const { return m_faceStyle; }
    std::string PostScriptName() const;
    FontMetrics Metrics() const;

    // The same face at another size.
    FontRef WithSize(double size) const;

    struct Impl;
    const Impl& Internals() const { return *m_impl; }

private:
    Font() = default;
    std::string m_requested;
    std::string m_family;
    double m_size = 0;
    FontStyle m_style;
    FontStyle m_faceStyle;
    std::unique_ptr<Impl> m_impl;
};

// The interface fonts.
enum class UIFont { System, SmallSystem, MenuItem, Application };
struct UIFontChoice {
    std::string family;
    double size = 0;
};
UIFontChoice GetUIFont(UIFont which);

// One stretch of a line's text with its attributes; start and length count UTF-16 units.
struct TextRun {
    std::size_t start = 0;
    std::size_t length = 0;
    FontRef font;
    std::optional<CGColorRGBA> color;  // none: the context's fill (or stroke) colour
    bool underline = false;
    double baselineShift = 0;  // points, positive up
};

struct TypographicBounds {
    double width = 0;
    double ascent = 0;  // above the baseline
    double descent = 0;  // below it, positive
    double leading = 0;
};

// One line of styled text laid out left to right as the text's scripts ask, without wrapping
// (line breaks in the text are shown as glyphs, not broken).
class TextLine {
public:
    // Text outside every run takes the font of the nearest run before it (of the first run at the
    // start). Null without runs, or when a run has no font or reaches past the text. Unpaired
    // surrogates are laid out as U+FFFD.
    static std::unique_ptr<TextLine> Create(const std::u16string& text, const std::vector<TextRun>& runs);
    ~TextLine();
    TextLine(const TextLine&) = delete;
    TextLine& operator=(const TextLine&) = delete;

    const std::u16string& Text() const { return m_text; }

    // Width of the advances; ascent, descent and leading the largest of the runs' fonts (moved by
    // their baseline shifts). An empty line has the first run's font's.
    TypographicBounds GetTypographicBounds() const;
    // The box of the ink, y up from the baseline, placed at the context's text position (at the
    // origin without a context); empty (zero size) when nothing is drawn.
    CGRect GetImageBounds(CGContextRef context) const;
    // Caret positions: the distance from the line's start to the leading edge of the character
    // at the UTF-16 index (the end for an index past it), and the index nearest an x.
    double GetOffsetForIndex(std::size_t index) const;
    std::size_t GetIndexForPosition(double x) const;

    // Draws the line with its baseline start at the context's text position, through the text
    // matrix, upright in a y-up user space, in the context's text drawing mode (fill with the
    // fill colour, stroke with the stroke colour and line width, both, or nothing); runs with a
    // colour of their own use it. The context's shadow, alpha and blend mode apply.
    void Draw(CGContextRef context) const;

    struct Impl;

private:
    TextLine() = default;
    std::u16string m_text;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace compat::text
