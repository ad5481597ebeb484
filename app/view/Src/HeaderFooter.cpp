/*
 * Turns header and footer templates into text on the page and paints the frame around the page.
 * The text path runs from DrawHeaderAndFooter through GetHeaderOrFooterStrings, which fills in the
 * cookies first and splits into left, centre and right afterwards. The frame path runs from
 * DrawPageBorders, which sets up and restores the port, to FillPageBordersPrimitive, which lists
 * the coloured pieces. Layout is computed in pixels, and the frame pieces are converted back to
 * document units before being listed.
 */
#include "HeaderFooter.h"

#include "CwPortBase.h"
#include "DocScale.h"
#include "Document.h"
#include "Page.h"
#include "PortGuards.h"
#include "ZvPreferenceService.h"

#include "TimeRec.h"
#include "ZVXDrawingSettings.h"
#include "qkStringUtils.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr RGBColor kLightGray{0xDDDD, 0xDDDD, 0xDDDD};
constexpr RGBColor kDarkGray{0x6666, 0x6666, 0x6666};
constexpr RGBColor kBlack{0, 0, 0};

// A section marker: "&" and one of L, C, R in either case.
bool IsMarkerAt(const std::string& text, std::size_t at)
{
    // The length test comes first, so an "&" at the very end is ordinary text and text[at + 1] is
    // not read past it.
    if (at + 1 >= text.size() || text[at] != '&')
        return false;
    switch (text[at + 1]) {
    case 'L':
    case 'l':
    case 'C':
    case 'c':
    case 'R':
    case 'r':
        return true;
    default:
        return false;
    }
}

std::size_t FindMarker(const std::string& text)
{
    // An "&" that starts no marker is stepped over: in "A&B&Cx" the result is 3, not 1.
    for (std::size_t at = text.find('&'); at != std::string::npos; at = text.find('&', at + 1))
        if (IsMarkerAt(text, at))
            return at;
    return std::string::npos;
}

// The time the document last changed; a document that never recorded one reads the clock.
TimeRec ModificationTime(const Document& document)
{
    const double time = document.GetModificationTime();
    // A time that is not finite stands for no recorded change.
    return std::isfinite(time) ? TimeRec(time) : TimeRec::CurrentTime();
}

}  // namespace

void SubstituteOneCookie(std::string& text, const std::string& cookie, const std::string& replacement)
{
    // An empty cookie would be found at position 0 and put the replacement in front of the text.
    if (cookie.empty())
        return;
    const std::size_t at = text.find(cookie);
    if (at != std::string::npos)
        text.replace(at, cookie.size(), replacement);
}

// Sections are appended to, so the three output strings should come in empty. "&LDraft&CPage &p"
// with page text 3 gives "Draft" on the left and "Page 3" in the centre.
void GetHeaderOrFooterStrings(const Document& document, const std::string& templateText, const std::string& pageText,
                              std::string& left, std::string& centre, std::string& right)
{
    std::string h = templateText;
    const TimeRec time = ModificationTime(document);
    // Only the first of each, in this order, so that a later cookie also acts on what an earlier
    // one brought in.
    if (h.find("&d") != std::string::npos)
        SubstituteOneCookie(h, "&d", time.GetDateString(TimeRec::kShortDate));
    if (h.find("&t") != std::string::npos)
        SubstituteOneCookie(h, "&t", time.GetTimeString(false));
    SubstituteOneCookie(h, "&f", document.GetName());
    SubstituteOneCookie(h, "&p", pageText);

    // Text without any "&" goes whole to the left, as does text too short to hold a marker.
    if (h.size() < 2 || h.find('&') == std::string::npos) {
        left = h;
        return;
    }
    std::string* part = &left;
    // Each turn consumes either a marker or the text before the next one, so it always ends.
    while (true) {
        // The split sees the substituted text, so a marker inside a document name counts too. Text
        // before the first marker goes left, and a repeated marker adds to its section:
        // "&La&Cb&Lc" gives "ac" and "b".
        const std::size_t p = FindMarker(h);
        if (p == 0) {
            const char which = h[1];
            part = (which == 'L' || which == 'l') ? &left : (which == 'C' || which == 'c') ? &centre : &right;
            h.erase(0, 2);
            continue;
        }
        part->append(h, 0, p);
        // Must come before the erase: with no marker left, p is npos and the rest has just been
        // appended.
        if (p == std::string::npos || h.empty())
            break;
        h.erase(0, p);
    }
}

// Builds the frame for the visible pixel area a. A side is drawn only where a reaches beyond the
// page on that side, so a page filling the area adds nothing.
void FillPageBordersPrimitive(const Document& document, const qk::RectTemplate<long>& a, const DocScale& scale,
                              std::vector<GraphicPrimitive>& list)
{
    const qk::RectTemplate<long> p = scale.InternToCurRect(document.GetPageRect());
    // A view-only page shows no frame: everything in the background colour.
    const bool hidden = document.IsViewOnly();
    const ZVColor background = document.GetBackgroundColor();
    // A colour entry applies to the fills listed after it, so each colour has to be added before
    // its shapes.
    const auto colour = [&](const RGBColor& rgb) {
        list.emplace_back(hidden ? background : ZVColor(rgb), GraphicPrimitive::kSetFillColor);
    };
    const auto rect = [&](long top, long left, long bottom, long right) {
        list.emplace_back(scale.CurToInternRect({top, left, bottom, right}), GraphicPrimitive::kFill, 0,
                          GraphicPrimitive::kRectangle, 0.0);
    };
    const auto polygon = [&](std::initializer_list<std::pair<long, long>> points) {
        std::vector<GraphicPrimitive::Point> converted;
        for (const auto& [x, y] : points)
            converted.push_back({scale.CurToInternXCoord(x), scale.CurToInternYCoord(y), 0});
        list.emplace_back(converted, GraphicPrimitive::kFill, 0, GraphicPrimitive::kPolygon, true);
    };
    // The visible stretch of the page's edges; the black lines are cut to it.
    const long t = std::max(a.top, p.top);
    const long b = std::min(a.bottom, p.bottom);
    const long l = std::max(a.left, p.left);
    const long r = std::min(a.right, p.right);
    if (a.left < p.left) {
        colour(kLightGray);
        // The grey stops one pixel short to leave room for the line. With the page's left edge at
        // 20 and the area starting at 0, grey covers 0 to 19 and black 19 to 20.
        rect(a.top, a.left, a.bottom, p.left - 1);
        colour(kBlack);
        rect(t, p.left - 1, b, p.left);
    }
    if (a.top < p.top) {
        colour(kLightGray);
        rect(a.top, a.left, p.top - 1, a.right);
        colour(kBlack);
        // Starts at p.left - 1 so that it also fills the corner where it meets the left line.
        rect(p.top - 1, p.left - 1, p.top, r);
    }
    if (p.right < a.right) {
        colour(kLightGray);
        // Three pixels are kept free beside the page: for a right edge at 600, the black line
        // takes 600 to 601, the shadow 601 to 603, and grey begins at 603.
        rect(a.top, p.right + 3, a.bottom, a.right);
        // Fills the corner above the shadow with grey, whose slanted lower side matches the
        // slanted start of the dark piece below.
        polygon({{p.right + 1, t - 1}, {p.right + 3, t - 1}, {p.right + 3, t + 3}, {p.right + 1, t}});
        colour(kBlack);
        rect(t, p.right, b, p.right + 1);
        colour(kDarkGray);
        polygon({{p.right + 1, t + 1}, {p.right + 3, t + 3}, {p.right + 3, b}, {p.right + 1, b + 1}});
    }
    if (p.bottom < a.bottom) {
        colour(kLightGray);
        rect(p.bottom + 3, a.left, a.bottom, a.right);
        polygon({{l - 1, p.bottom + 1}, {l + 3, p.bottom + 3}, {l - 1, p.bottom + 3}, {l - 1, p.bottom + 1}});
        colour(kBlack);
        rect(p.bottom, l, p.bottom + 1, r + 1);
        colour(kDarkGray);
        // Runs on to r + 3 so that it meets the shadow down the right side.
        polygon({{l + 1, p.bottom + 1}, {r + 3, p.bottom + 1}, {r + 3, p.bottom + 3}, {l + 3, p.bottom + 3}});
    }
}

void DrawPageBorders(Document& document, CwPortBase& port)
{
    Page* main = document.GetMainPage();
    if (!main)
        return;
    const qk::RectTemplate<long> area = document.GetContentArea();
    // These objects undo their changes in reverse order on leaving: anti-aliasing and page first,
    // then the pen, then the clip. The old page and setting must be read before the calls below
    // replace them.
    ClipRegionRestore clip(&port);
    PenStateRestore pen(&port);
    const Page* previousPage = port.GetPage();
    const bool antiAliased = port.IsAntiAliased();
    struct Restore {
        CwPortBase& port;
        const Page* page;
        bool antiAliased;
        ~Restore()
        {
            port.DoAntiAliasing(antiAliased);
            port.SetPage(page);
        }
    } restore{port, previousPage, antiAliased};
    // Smoothing would blur the one-pixel lines and the seams between adjoining pieces.
    port.DoAntiAliasing(false);
    port.ResetPenState();
    port.SetClipRect(area);
    port.SetPage(main);
    port.SetBackColor(ZVColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF}));
    std::vector<GraphicPrimitive> list;
    FillPageBordersPrimitive(document, area, *main->GetScale(), list);
    port.RenderPrimitives(list, false);
}

// Draws up to six pieces of text inside pageRect, using the main page's scale. Empty pieces are
// skipped.
void DrawHeaderAndFooter(const Document& document, CwPortBase& port, int pageNumber,
                         const qk::RectTemplate<double>& pageRect)
{
    const Page* main = document.GetMainPage();
    if (!main)
        return;
    const qk::RectTemplate<long> r = main->GetScale()->InternToCurRect(pageRect);
    // The distance can round to 0 at small scales, and the font is given at least size 1.
    int size = document.PrintToCurDistance(10 * kScreenScale);
    if (size == 0)
        size = 1;
    port.SetFont(static_cast<short>(document.GetDrawSetting(kZVXProp_CaptionStyleFont).AsInt()), size,
                 static_cast<unsigned char>(document.GetDrawSetting(kZVXProp_CaptionStyleFace).AsInt()));
    port.SetForeColor(ZVColor(kColorMethodForeground));

    const std::string page = qk::NumToStr(pageNumber);
    // 0 to 2 are the header's left, centre and right, 3 to 5 the footer's; the drawing loop relies
    // on this order.
    std::string parts[6];
    if (!document.GetHeader().empty())
        GetHeaderOrFooterStrings(document, document.GetHeader(), page, parts[0], parts[1], parts[2]);
    // The document's own footer comes first. The default one is used only if the preference asks
    // for it, and takes its fixed page text instead of the page number.
    if (!document.GetFooter().empty())
        GetHeaderOrFooterStrings(document, document.GetFooter(), page, parts[3], parts[4], parts[5]);
    else if (ZvServices::Preferences()->GetPrefBool("drawFooter"))
        GetHeaderOrFooterStrings(document, kDefaultFooterTemplate, kDefaultFooterPageText, parts[3], parts[4],
                                 parts[5]);

    // The font must already be set, since the baselines come from its metrics: header text hangs
    // below the top edge and footer text stands above the bottom edge.
    const double leading = port.GetFontLeading();
    const long baselines[2] = {static_cast<long>(static_cast<double>(r.top) + port.GetFontAscent() + leading),
                               static_cast<long>(static_cast<double>(r.bottom) - (port.GetFontDescent() + leading))};
    for (int i = 0; i < 6; ++i) {
        const std::string& text = parts[i];
        if (text.empty())
            continue;
        // i % 3 picks the column and i / 3 the baseline, so i = 5 is the footer's right part. On a
        // page from 0 to 600, text 100 wide starts at 250 when centred and at 500 on the right.
        long x = r.left;
        if (i % 3 == 1)
            x = static_cast<long>((static_cast<double>(r.left + r.right) - port.GetTextWidth(text)) * 0.5);
        else if (i % 3 == 2)
            x = static_cast<long>(static_cast<double>(r.right) - port.GetTextWidth(text));
        port.DrawText(text, qk::PointTemplate3D<long>{x, baselines[i / 3], 0}, 0);
    }
}
