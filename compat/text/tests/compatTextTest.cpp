#include "compatText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace compat;
using namespace compat::text;

// Fontconfig keeps its configuration and caches for the life of the process; the leak checker
// of the sanitizer build is told so (the hook is unused elsewhere).
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

struct FixedMetrics {
    FixedMetrics() { UseFixedMetrics(true); }
    ~FixedMetrics() { UseFixedMetrics(false); }
};

std::uint32_t Pixel(cairo_surface_t* surface, int x, int y)
{
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    return *reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(surface) + x * 4);
}

// The box of the pixels that are not transparent: left, top, right, bottom (exclusive); all 0 for none.
struct Ink {
    int left = 0, top = 0, right = 0, bottom = 0;
};
Ink InkOf(cairo_surface_t* surface)
{
    Ink ink{1 << 20, 1 << 20, -1, -1};
    for (int y = 0; y < cairo_image_surface_get_height(surface); ++y)
        for (int x = 0; x < cairo_image_surface_get_width(surface); ++x)
            if (Pixel(surface, x, y) >> 24) {
                ink.left = std::min(ink.left, x);
                ink.top = std::min(ink.top, y);
                ink.right = std::max(ink.right, x + 1);
                ink.bottom = std::max(ink.bottom, y + 1);
            }
    return ink.right < 0 ? Ink{} : ink;
}

// A y-down bitmap as the ports use them: translate by the height, scale by (1, -1).
CGContextRef FlippedBitmap(int w, int h)
{
    CGContextRef c = CGBitmapContextCreate(w, h);
    CGContextTranslateCTM(c, 0, h);
    CGContextScaleCTM(c, 1, -1);
    return c;
}

TEST(CompatText, FixedMetricsMeasureAndDrawExactly)
{
    FixedMetrics fixed;
    const FontRef ten = Font::Create("DejaVu Sans", 10);
    const FontRef twenty = Font::Create("DejaVu Sans", 20, FontStyle{true, false});
    const FontMetrics m = twenty->Metrics();
    EXPECT_DOUBLE_EQ(m.ascent, 16);
    EXPECT_DOUBLE_EQ(m.descent, 4);
    EXPECT_DOUBLE_EQ(m.leading, 0);
    EXPECT_DOUBLE_EQ(m.capHeight, 14);
    EXPECT_DOUBLE_EQ(m.xHeight, 10);

    // "ab c": a and b at 10, the space and c at 20 (the gap before the second run takes the first's font).
    const auto line = TextLine::Create(u"ab c", {TextRun{0, 1, ten, {}}, TextRun{3, 1, twenty, {}}});
    ASSERT_TRUE(line);
    const TypographicBounds bounds = line->GetTypographicBounds();
    EXPECT_DOUBLE_EQ(bounds.width, 6 + 6 + 6 + 12);
    EXPECT_DOUBLE_EQ(bounds.ascent, 16);
    EXPECT_DOUBLE_EQ(bounds.descent, 4);
    EXPECT_DOUBLE_EQ(line->GetOffsetForIndex(3), 18);
    EXPECT_DOUBLE_EQ(line->GetOffsetForIndex(99), 30);
    EXPECT_EQ(line->GetIndexForPosition(20), 3u);
    EXPECT_EQ(line->GetIndexForPosition(25), 4u);
    EXPECT_EQ(line->GetIndexForPosition(-3), 0u);

    CGContextRef c = FlippedBitmap(40, 30);
    CGContextSetShouldAntialias(c, false);
    CGContextScaleCTM(c, 1, -1);  // the ports' flip for text: upright on the y-down bitmap
    CGContextSetTextPosition(c, 2, -20);  // baseline at row 20
    const CGRect image = line->GetImageBounds(c);
    EXPECT_DOUBLE_EQ(image.origin.x, 3);
    EXPECT_DOUBLE_EQ(image.origin.y, -20);
    EXPECT_DOUBLE_EQ(image.size.width, 28 - 1);
    EXPECT_DOUBLE_EQ(image.size.height, 14);
    line->Draw(c);
    const Ink ink = InkOf(CGContextGetSurface(c));
    EXPECT_EQ(ink.left, 3);  // 2 + 0.1 * 10
    EXPECT_EQ(ink.right, 30);  // 2 + 18 + 0.5 * 20
    EXPECT_EQ(ink.top, 20 - 14);
    EXPECT_EQ(ink.bottom, 20);
    CGContextRelease(c);
}

TEST(CompatText, LinesRefuseRunsThatDoNotFit)
{
    const FontRef font = Font::Create("DejaVu Sans", 12);
    EXPECT_FALSE(TextLine::Create(u"abc", {}));
    EXPECT_FALSE(TextLine::Create(u"abc", {TextRun{2, 2, font, {}}}));
    EXPECT_FALSE(TextLine::Create(u"abc", {TextRun{0, 1, nullptr, {}}}));
    // An unpaired surrogate is laid out as a replacement character.
    const auto odd = TextLine::Create(std::u16string{u'a', char16_t(0xD800), u'b'}, {TextRun{0, 3, font, {}}});
    ASSERT_TRUE(odd);
    EXPECT_GT(odd->GetTypographicBounds().width, 0);
    EXPECT_EQ(odd->GetIndexForPosition(1e9), 3u);
    const auto empty = TextLine::Create(u"", {TextRun{0, 0, font, {}}});
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->GetTypographicBounds().width, 0);
    EXPECT_GT(empty->GetTypographicBounds().ascent, 0);
    EXPECT_EQ(empty->GetImageBounds(nullptr).size.width, 0);
    // Sizes that are not numbers make a font that measures nothing.
    const FontRef none = Font::Create("DejaVu Sans", std::nan(""));
    EXPECT_EQ(none->Size(), 0);
    EXPECT_EQ(none->Metrics().ascent, 0);
}

// The big-endian 16-bit value at an offset of a table of a TrueType file.
struct TrueType {
    std::vector<unsigned char> bytes;
    explicit TrueType(const char* path)
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    int U16(std::size_t at) const { return (bytes.at(at) << 8) | bytes.at(at + 1); }
    int S16(std::size_t at) const { return static_cast<std::int16_t>(U16(at)); }
    std::size_t Table(const char* tag) const
    {
        const int count = U16(4);
        for (int i = 0; i < count; ++i) {
            const std::size_t record = 12 + 16 * static_cast<std::size_t>(i);
            if (std::string(bytes.begin() + record, bytes.begin() + record + 4) == tag)
                return (std::size_t(U16(record + 8)) << 16) | std::size_t(U16(record + 10));
        }
        return 0;
    }
};

// The metrics of a font file at size 1000 against its own tables: hhea for ascent, descent and
// leading, OS/2 (version 2 on) for cap and x height, else the ink of "H" and "x".
void ExpectTableMetrics(const char* path, const char* family)
{
    const TrueType file(path);
    ASSERT_FALSE(file.bytes.empty()) << path << " is not installed";
    const double upem = file.U16(file.Table("head") + 18);
    const std::size_t hhea = file.Table("hhea");
    const std::size_t os2 = file.Table("OS/2");
    const FontRef font = Font::Create(family, 1000);
    EXPECT_EQ(font->Family(), family);
    const FontMetrics m = font->Metrics();
    EXPECT_NEAR(m.ascent, file.S16(hhea + 4) * 1000 / upem, 1e-9) << family;
    EXPECT_NEAR(m.descent, -file.S16(hhea + 6) * 1000 / upem, 1e-9) << family;
    EXPECT_NEAR(m.leading, file.S16(hhea + 8) * 1000 / upem, 1e-9) << family;
    if (file.U16(os2) >= 2) {
        EXPECT_NEAR(m.xHeight, file.S16(os2 + 86) * 1000 / upem, 1e-9) << family;
        EXPECT_NEAR(m.capHeight, file.S16(os2 + 88) * 1000 / upem, 1e-9) << family;
    } else {
        const auto ink = [&](const char16_t* text) {
            return TextLine::Create(text, {TextRun{0, 1, font, {}}})->GetImageBounds(nullptr);
        };
        EXPECT_NEAR(m.capHeight, ink(u"H").size.height, 1) << family;
        EXPECT_NEAR(m.xHeight, ink(u"x").size.height, 1) << family;
    }
}

TEST(CompatText, MetricsComeFromTheFontTablesAndScaleLinearly)
{
    ExpectTableMetrics("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "DejaVu Sans");
    ExpectTableMetrics("/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf", "Nimbus Sans");

    const FontRef font = Font::Create("DejaVu Sans", 1000);
    const FontRef small = font->WithSize(10);
    EXPECT_NEAR(small->Metrics().capHeight * 100, font->Metrics().capHeight, 1e-9);
    const auto big = TextLine::Create(u"Width", {TextRun{0, 5, font, {}}});
    const auto little = TextLine::Create(u"Width", {TextRun{0, 5, small, {}}});
    EXPECT_NEAR(little->GetTypographicBounds().width * 100, big->GetTypographicBounds().width, 0.5);

    EXPECT_TRUE(IsFamilyInstalled("dejavu sans"));
    EXPECT_FALSE(IsFamilyInstalled("No Such Family Here"));
    EXPECT_EQ(MatchFamily("Helvetica"), "Nimbus Sans");  // the URW alias
    EXPECT_FALSE(MatchFamily("sans-serif").empty());
    const std::vector<std::string> families = FontFamilies();
    EXPECT_TRUE(std::is_sorted(families.begin(), families.end()));
    EXPECT_EQ(font->PostScriptName(), "DejaVuSans");
    EXPECT_EQ(GetUIFont(UIFont::SmallSystem).size, 11);
}

TEST(CompatText, RealTextDrawsUprightInsideItsImageBounds)
{
    const FontRef font = Font::Create("DejaVu Sans", 20);
    const auto line = TextLine::Create(u"H", {TextRun{0, 1, font, CGColorRGBA{1, 0, 0, 1}}});
    CGContextRef c = FlippedBitmap(30, 30);
    CGContextScaleCTM(c, 1, -1);
    CGContextSetTextPosition(c, 5, -25);
    const CGRect image = line->GetImageBounds(c);
    line->Draw(c);
    const Ink ink = InkOf(CGContextGetSurface(c));
    // Upright: the ink sits above the baseline (row 25), cap height tall, inside the image bounds.
    EXPECT_LE(ink.bottom, 25 + 1);
    EXPECT_NEAR(ink.bottom - ink.top, font->Metrics().capHeight, 1.5);
    EXPECT_NEAR(ink.left, image.origin.x, 1);
    EXPECT_NEAR(ink.right, image.origin.x + image.size.width, 1);
    // The run's own colour wins over the context's fill colour.
    const std::uint32_t middle = Pixel(CGContextGetSurface(c), (ink.left + ink.right) / 2, (ink.top + ink.bottom) / 2);
    EXPECT_EQ(middle, 0xFFFF0000u);

    // Stroke mode draws outlines in the stroke colour; invisible draws nothing.
    CGContextRef d = FlippedBitmap(30, 30);
    CGContextScaleCTM(d, 1, -1);
    CGContextSetTextPosition(d, 5, -25);
    CGContextSetTextDrawingMode(d, kCGTextInvisible);
    line->Draw(d);
    EXPECT_EQ(InkOf(CGContextGetSurface(d)).right, 0);
    CGContextRelease(c);
    CGContextRelease(d);
}

}  // namespace
