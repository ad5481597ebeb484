/*
 * Redraws a document window in layers: template pane and controls, page borders, rulers, contents,
 * and the scroll bars last. DocWindow_Draw sets the order and wraps the stages in clip guards, so
 * that a clip set by one does not reach the next. DrawContents copies the picture from the
 * document's offscreen world if that is valid and otherwise draws the objects directly. On top of
 * either it adds the text editor and, through DrawOtherStuff, the lasso, headers and footers, page
 * breaks and error marks.
 */
#include "DocumentWindowDraw.h"

#include "CwOffscreenPort.h"
#include "CwPortBase.h"
#include "DocScale.h"
#include "Document.h"
#include "DocumentRulers.h"
#include "DocumentWindows.h"
#include "DocumentZoom.h"
#include "HeaderFooter.h"
#include "InputPolling.h"
#include "ObjectHighlighterBase.h"
#include "Page.h"
#include "PageDraw.h"
#include "PortGuards.h"
#include "WatchCursorTimer.h"
#include "WindowUtilities.h"
#include "ZVGroupLikeThing.h"
#include "ZVSpline.h"
#include "ZvAnalysisService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvTemplateService.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"
#include "ZvViewService.h"

#include "ZVXDrawingSettings.h"

#include <algorithm>
#include <cmath>

namespace {

using LongRect = qk::RectTemplate<long>;

constexpr RGBColor kLightGray{0xDDDD, 0xDDDD, 0xDDDD};
constexpr std::int32_t kMassSpecTool = 39;
// The key codes of KB_TestKeyDown.
constexpr std::int16_t kShiftKey = 19;
constexpr std::int16_t kOptionKey = 11;

// The port's current page comes back when the scope ends, also through an exception.
class PortPageRestore {
public:
    PortPageRestore(CwPortBase& port, const Page* page)
        : m_port(port)
        , m_page(port.GetPage())
    {
        port.SetPage(page);
    }
    ~PortPageRestore() { m_port.SetPage(m_page); }
    PortPageRestore(const PortPageRestore&) = delete;
    PortPageRestore& operator=(const PortPageRestore&) = delete;

private:
    CwPortBase& m_port;
    const Page* m_page;
};

// The part of the drawing pane that the port can show; if the two do not meet, the size is zero
// and not negative.
LongRect PaneOnScreen(Document& document, CwPortBase& port)
{
    const LongRect a = document.GetDrawingPaneRect();
    const LongRect b = port.GetVisibleClipRect();
    LongRect c{std::max(a.top, b.top), std::max(a.left, b.left), std::min(a.bottom, b.bottom),
               std::min(a.right, b.right)};
    c.bottom = std::max(c.bottom, c.top);
    c.right = std::max(c.right, c.left);
    return c;
}

void SetDocumentColours(CwPortBase& port)
{
    port.SetForeColor(ZVColor(kColorMethodForeground));
    port.SetBackColor(ZVColor(kColorMethodBackground));
}

// Without a main page the screen scale stands in, so the sizes derived from it stay usable.
double MainScale(const Document& document)
{
    const Page* main = document.GetMainPage();
    return main ? main->GetScale()->scale : kScreenScale;
}

void PaintLightGray(CwPortBase& port, const LongRect& r)
{
    PenStateRestore pen(&port);
    port.SetForeColor(ZVColor(kLightGray));
    port.PaintRect(r);
}

// Paints the two parts of the template pane that the grid leaves free: right of the last column,
// up to 15 pixels before the port's edge, and below the last row. Split bar and palette come last
// because they are drawn over the gray.
void DrawTemplatePaneFrame(Document& document, CwPortBase& port)
{
    const long gridWidth = static_cast<long>(document.GetTemplateColumns()) * document.GetTemplateCellWidth();
    const long split = document.GetTemplatePaneHeight();
    LongRect r = port.GetRect();
    r.left += gridWidth;
    r.right -= 15;
    r.bottom = r.top + split;
    if (split > 0 && r.right > r.left)
        PaintLightGray(port, r);
    r = port.GetRect();
    const auto& bar = document.GetTemplateScrollBar();
    r.bottom = r.top + split;
    // The end of the grid moves up with the scroll value: 5 rows of 40 scrolled by 30 end at 170,
    // so a pane of 250 is gray from 170 to 250. A grid that reaches past the pane makes the
    // rectangle empty, and nothing is painted.
    r.top +=
        static_cast<long>(document.GetTemplateRows()) * document.GetTemplateCellHeight() - (bar ? bar->GetValue() : 0);
    r.right = r.left + gridWidth;
    if (r.bottom > r.top && gridWidth > 0)
        PaintLightGray(port, r);
    port.SetForeColor(ZVColor(RGBColor{0, 0, 0}));
    ZvServices::Templates()->DrawSplitBar(document, port);
    ZvServices::Templates()->DrawTplPalette(document, port);
}

}  // namespace

// Turns the line width setting into pixels and keeps it at 1 or more, so borders do not vanish
// when zoomed out. At a scale of 20, a width of 60 gives 3 pixels and a width of 5 gives 1.
unsigned BorderPenSize(const Document& document)
{
    const Page* main = document.GetMainPage();
    const double w = main ? main->GetDrawSetting(kZVXProp_LineWidth).AsDouble() : 0;
    const double s = MainScale(document);
    const double pixels = s != 0 ? w / s : w;
    return static_cast<unsigned>(std::max(1, RoundAwayFromZero(pixels, pixels)));
}

// A null document is looked up through the port's window. The result is false only if that finds
// none; otherwise the whole window is drawn.
bool DocWindow_Draw(Document* document, CwPortBase& port)
{
    if (!document)
        document = WindowToDocument(port.GetWindow());
    if (!document)
        return false;
    // Windows are never iconic here (IsWindowIconic), so there is nothing to skip.
    if (document->IsTemplate()) {
        ClipRegionRestore clip(&port);
        ZvServices::Templates()->DrawAllTemplateBits(*document, port);
    }
    {
        ClipRegionRestore outer(&port);
        {
            ClipRegionRestore inner(&port);
            {
                PenStateRestore pen(&port);
                port.ResetPenState();
                if (document->IsTemplate())
                    DrawTemplatePaneFrame(*document, port);
            }
            if (CwWindowRef window = port.GetWindow(); window && window == FrontDocWindow())
                port.DrawControls();
            port.ResetPenState();
            // Set after the pen guard above has ended, so that the size still holds when
            // DrawPageBorders runs.
            port.SetPenSize(BorderPenSize(*document));
        }
        {
            ClipRegionRestore clip(&port);
            DrawPageBorders(*document, port);
        }
        {
            ClipRegionRestore clip(&port);
            // The top ruler goes first, because it also erases the column in which the left one is
            // drawn.
            DrawTopRuler(document);
            DrawLeftRuler(document);
        }
        DrawContents(*document, port);
    }
    // The outer guard has ended here, so the scroll bars are not cut off by a clip from the stages
    // above.
    ClipRegionRestore clip(&port);
    DrawScrollbars(*document, port);
    return true;
}

void DrawContents(Document& document, CwPortBase& port)
{
    Page* main = document.GetMainPage();
    if (!main)
        return;
    ClipRegionRestore outer(&port);
    LongRect c = PaneOnScreen(document, port);
    if (&port == document.GetPort())
        SetDocumentColours(port);
    ZVObject* hovered = document.GetObjectHit();
    const int hoveredIndex = document.GetObjectHitSubIndex();
    // The object hit is taken off while the contents are drawn. At the end it goes to
    // UpdateObjectHit, with its sub-index put back first.
    document.SetObjectHit(nullptr, -1);
    WatchCursorTimer watch(1);

    // DrawOffscreen may make the offscreen world valid, hence the second test below. If it stays
    // invalid, the objects are drawn straight to the port and gCurRedraw is left true.
    if (!document.OffscreenValid()) {
        main->DrawOffscreen(main->AllObjects());
        gCurRedraw = true;
    }
    if (document.OffscreenValid()) {
        ClipRegionRestore clip(&port);
        port.SetClipRect(c);
        SetDocumentColours(port);
        // Measured again because setting the clip can change the visible part; the editor and the
        // extras below use this newer value.
        c = PaneOnScreen(document, port);
        CwPortBase* source = document.GetOffscreenWorld();
        CwPortBase* destination = &port;
        // One rectangle serves as source and destination, so the offscreen world has to share the
        // port's pixel coordinates.
        BitMap_Copy(source, destination, c, c, 0, nullptr);
        port.SetBackColor(ZVColor(kColorMethodBackground));
        gCurRedraw = false;
    } else {
        ClipRegionRestore clip(&port);
        port.SetClipRect(c);
        SetDocumentColours(port);
        port.EraseRect(c);
        // Cross hair and guides come after the erase, which would wipe them, and before the
        // objects, which lie over them.
        DrawXHair(document, port, nullptr);
        DrawGuides(document, port);
        const qk::RectTemplate<double> clipRect = main->GetScale()->CurToInternRect(c);
        main->DrawAllObjects(&port, nullptr, &clipRect, nullptr);
    }
    if (ZvAllObjects* all = document.AllObjects(); all && all->GetTer()) {
        ClipRegionRestore clip(&port);
        port.SetClipRect(c);
        ZvServices::TextObjects()->DrawEditor(*all->GetTer(), port);
    }
    {
        ClipRegionRestore clip(&port);
        port.SetClipRect(c);
        DrawOtherStuff(document, port, true);
    }
    if (hovered) {
        hovered->SetSubIndexOfHit(SubIndex(hoveredIndex));
        Page* page = hovered->GetPage() ? hovered->GetPage() : main;
        port.SetPage(page);
        ZvServices::View()->UpdateObjectHit(document, hovered, KB_TestKeyDown(kShiftKey), KB_TestKeyDown(kOptionKey));
    }
    ZvLassoedOnly* lassoed = document.LassoedOnly();
    // The sequence highlight gives way to a lasso that has a page; DrawOtherStuff has drawn that
    // lasso already.
    if ((!lassoed || !lassoed->GetPageOfLasso()) && !document.SequenceHighlight().empty()) {
        const auto highlighter = ZvServices::Tools()->MakeHighlighter(kLassoHighlighter, *main, &port, nullptr);
        DrawHighlighting(document, *highlighter);
    }
}

// Gives one entry for each page, or a single one numbered 1 if the document has no pages or is
// less than 3 pixels wide on screen. The loops go down the columns, but the numbers run along the
// rows: with 3 across, row 1 and column 2 give 1 * 3 + 2 + 1 = 6. Top and left are computed as if
// the page rectangle began at 0.
std::vector<HeaderFooterPage> HeaderFooterPages(const Document& document)
{
    const qk::RectTemplate<double>& r = document.GetPageRect();
    if (!document.IsPages())
        return {{1, r}};
    const double width = (r.right - r.left) / (MainScale(document) != 0 ? MainScale(document) : 1);
    if (RoundAwayFromZero(width, width) < 3)
        return {{1, r}};
    std::vector<HeaderFooterPage> pages;
    const int across = document.GetPagesAcross();
    const int down = document.GetPagesDown();
    for (int c = 0; c < across; ++c)
        for (int row = 0; row < down; ++row) {
            const double top = row * r.bottom / down;
            const double left = c * r.right / across;
            pages.push_back({row * across + c + 1, {top, left, top + r.bottom / down, left + r.right / across}});
        }
    return pages;
}

// Lines are start and end points in document coordinates. They repeat at the page step up to the
// pane's edge, also beyond the page rectangle: with r.right = 1200, 2 pages across and a view from
// 500 to 2000, they fall at 600, 1200 and 1800.
std::vector<qk::RectTemplate<double>> PageBreakLines(const Document& document)
{
    std::vector<qk::RectTemplate<double>> lines;
    const Page* main = document.GetMainPage();
    if (!main || !document.IsPages())
        return lines;
    LongRect pane = document.GetDrawingPaneRect();
    pane = {pane.top + 2, pane.left + 2, pane.bottom - 2, pane.right - 2};
    const qk::RectTemplate<double> v = main->GetScale()->CurToInternRect(pane);
    const qk::RectTemplate<double>& r = document.GetPageRect();
    // A page rectangle still at zero gives a step of 0, which would never reach the pane's edge.
    const double dx = r.right / document.GetPagesAcross();
    // The test for a finite step also covers a page count of 0, where the division gives infinity
    // or no number.
    if (std::isfinite(dx) && dx > 0)
        for (double x = dx; x < v.right; x += dx)
            if (x >= v.left)
                lines.push_back({v.top, x, v.bottom, x});
    const double dy = r.bottom / document.GetPagesDown();
    if (std::isfinite(dy) && dy > 0)
        for (double y = dy; y < v.bottom; y += dy)
            if (y >= v.top)
                lines.push_back({y, v.left, y, v.right});
    return lines;
}

void DrawOtherStuff(Document& document, CwPortBase& port, bool withLasso)
{
    Page* main = document.GetMainPage();
    if (!main)
        return;
    // The main page stays set for the whole function, and the caller's page returns at the end.
    PortPageRestore pageRestore(port, main);
    ZvLassoedOnly* lassoed = document.LassoedOnly();
    if (withLasso && lassoed && lassoed->GetPageOfLasso())
        ZvServices::Tools()->DrawLasso(document, port);
    if (!main->GetSplitters().empty())
        ZvServices::Templates()->DrawSplitters(*main, port);
    if (!document.GetHeader().empty() || !document.GetFooter().empty() ||
        ZvServices::Preferences()->GetPrefBool("drawFooter"))
        for (const HeaderFooterPage& page : HeaderFooterPages(document))
            DrawHeaderAndFooter(document, port, page.number, page.rect);
    if (ZvAllObjects* all = document.AllObjects())
        if (ZVSpline* curve = all->GetCurSpline()) {
            Page* page = curve->GetPage() ? curve->GetPage() : main;
            // The curve may lie on another page; this inner guard brings the main page back before
            // the next step.
            PortPageRestore curvePage(port, page);
            const auto highlighter = ZvServices::Tools()->MakeHighlighter(kLassoHighlighter, *page, &port, nullptr);
            ZvServices::Tools()->DrawAdjustmentPoints(*curve, *highlighter);
        }
    if (ZvServices::Tools()->GetCurrentTool() == kMassSpecTool)
        for (ZVObject* object : main->GetObjects())
            if (auto* fragment = dynamic_cast<ZVFragment*>(object))
                if (FragmentationAnalyzer* analyzer = fragment->GetFragmentationAnalyzer(true))
                    ZvServices::Analysis()->HighlightShownFragments(*analyzer, *main, &port);
    if (document.IsPages() && !WillFitToWindow(document)) {
        PenStateRestore pen(&port);
        port.SetPenSize(1);
        port.SetContrastingGrayColor(false);
        port.UseDashedLine(5);
        for (const qk::RectTemplate<double>& line : PageBreakLines(document)) {
            port.MovePenAbs(line.left, line.top);
            port.DrawLineAbs(line.right, line.bottom);
        }
        port.UseDashedLine(0);
    }
    UpdateErrorsDisplayed(document, port);
}

void DrawHighlighting(const Document& document, const ObjectHighlighterBase& highlighter)
{
    for (const GraphicPrimitive& primitive : document.SequenceHighlight())
        highlighter.AddPrimitive(primitive);
}

// Returns whether the error was highlighted. If the document draws its environment itself, the
// highlighter gets no list and has just the port to work with; otherwise it is handed `list`,
// which the caller renders.
bool MaybeHighlightError(const Document& document, CwPortBase& port, const AnalysisError& error,
                         std::vector<GraphicPrimitive>& list)
{
    const ZVObject* object = error.object;
    if (!object || !object->ShouldHighlightError(error) || !object->GetPage())
        return false;
    Page& page = *object->GetPage();
    const bool draws = document.IsResponsibleForDrawingEnvironment();
    const auto highlighter =
        ZvServices::Tools()->MakeHighlighter(kErrorHighlighter, page, &port, draws ? nullptr : &list);
    object->HighlightError(*highlighter);
    return true;
}

// Builds the list afresh and stores it at the end. With the preference off, or while a page has
// changed chemistry or a check due, the stored list therefore ends up empty. While gDeferUpdate is
// not 0, the old list stays.
void UpdateErrorsDisplayed(Document& document, CwPortBase& port)
{
    if (gDeferUpdate != 0)
        return;
    std::vector<GraphicPrimitive> list;
    if (ZvServices::Preferences()->GetPrefBool("showChemicalWarnings")) {
        ZvAllObjects* all = document.AllObjects();
        const std::vector<Page*> pages = all ? all->RefreshCachedPages() : std::vector<Page*>();
        const bool pending = std::any_of(pages.begin(), pages.end(), [](Page* page) {
            return !page->ChangedChemistry().empty() || page->IsTimeToCheckForErrors();
        });
        // Sets the page that the port already has; the guard is needed to bring it back after the
        // loop has changed it.
        PortPageRestore pageRestore(port, port.GetPage());
        if (!pending)
            for (Page* page : pages) {
                port.SetPage(page);
                // Loops over a copy, so the iteration stays valid if highlighting changes the
                // page's own list.
                for (const AnalysisError& error : std::vector<AnalysisError>(page->GetAnalysisErrors()))
                    MaybeHighlightError(document, port, error, list);
            }
        // An empty list is rendered as well if errors were on display before.
        if (!list.empty() || !document.DisplayedErrors().empty()) {
            port.SetPage(document.GetMainPage());
            port.RenderPrimitives(list, false);
        }
    }
    // Has to come last, because the list is empty for practical purposes once moved and
    // RenderPrimitives still reads it.
    document.DisplayedErrors() = std::move(list);
}

// The loop takes the addresses of the document's bar handles, so both the entry and the bar are
// dereferenced; a bar that does not exist is skipped.
void DrawScrollbars(Document& document, CwPortBase& port)
{
    CwPortBase* portPointer = &port;
    for (const auto* bar : {&document.GetHScrollBar(), &document.GetVScrollBar(), &document.GetTemplateScrollBar()})
        if (*bar)
            (*bar)->Draw(portPointer);
}

// There is no early exit, so the point is tested against each bar that exists, in the order in
// which DrawScrollbars draws them.
void HandleScrollbarClick(Document& document, const qk::PointTemplate3D<long>& point, CwPortBase& port)
{
    CwPortBase* portPointer = &port;
    for (const auto* bar : {&document.GetHScrollBar(), &document.GetVScrollBar(), &document.GetTemplateScrollBar()})
        if (*bar && (*bar)->HitTest(point))
            (*bar)->StartTrack(&document, portPointer, point);
}
