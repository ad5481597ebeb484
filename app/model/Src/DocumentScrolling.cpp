// The page rectangle from the page layout, the content area of the window, its standard size,
// the scroll bars' ranges and scrolling of the main page's origin.

#include "Document.h"

#include "AppGlobals.h"
#include "CwPortBase.h"
#include "CwPrint.h"
#include "DocumentLayout.h"
#include "Page.h"
#include "ZvViewService.h"
#include "compatWindows.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kNoPrinterPageHeight = 14400;
constexpr double kNoPrinterPageWidth = 10800;
constexpr long kMinDocumentBorder = 10;
constexpr long kStdStateExtra = 20;

double ScaleOf(const Document& document)
{
    const Page* main = document.GetMainPage();
    return main ? main->GetScale()->scale : kScreenScale;
}

long Width(const qk::RectTemplate<long>& r) { return r.right - r.left; }
long Height(const qk::RectTemplate<long>& r) { return r.bottom - r.top; }

}  // namespace

void UpdatePageRect(Document* document)
{
    qk::RectTemplate<double> r = document->GetPageRect();
    if (!document->IsPages()) {
        r.bottom = document->GetPosterHeight();
        r.right = document->GetPosterWidth();
        document->SetPageRectOnly(r);
        return;
    }
    const bool noPrinter = gNoPrinterCheck || !document->GetPrintRecord();
    if (noPrinter) {
        if (const Page* main = document->GetMainPage()) {
            const qk::RectTemplate<double> own = main->GetPageInternRectInContainingCoords();
            if (own.right - own.left > 1e-10 && own.bottom - own.top > 1e-10) {
                document->SetPageRectOnly(own);
                return;
            }
        }
    }
    double h = kNoPrinterPageHeight;
    double w = kNoPrinterPageWidth;
    if (!noPrinter) {
        const CwPrint& record = *document->GetPrintRecord();
        const qk::RectTemplate<double> paper = record.GetPaperRect();
        const qk::RectTemplate<double>& m = document->GetPrintMargins();
        const double printerScale = document->GetPrinterScaleValue();
        double vertical = m.top + m.bottom;
        double horizontal = m.left + m.right;
        if (printerScale != 0) {
            vertical /= printerScale;
            horizontal /= printerScale;
        }
        if (record.GetVRes() > 0 && record.GetHRes() > 0) {
            h = (paper.bottom - paper.top) / record.GetVRes() * 1440 - vertical;
            w = (paper.right - paper.left) / record.GetHRes() * 1440 - horizontal;
        }
    }
    const int down = document->GetPagesDown();
    const int across = document->GetPagesAcross();
    r.bottom = down * h - (down - 1) * document->GetPageOverlap();
    r.right = across * w - (across - 1) * document->GetPageOverlap();
    document->SetPageRectOnly(r);
}

void CalcPageRect(Document* document)
{
    const qk::RectTemplate<double> before = document->GetPageRect();
    qk::RectTemplate<double> r = before;
    r.top = 0;
    r.left = 0;
    document->SetPageRectOnly(r);
    UpdatePageRect(document);
    r = document->GetPageRect();
    if (!(r.bottom - r.top > 0) || !(r.right - r.left > 0))
        r = before;
    document->SetPageRect(r);
    document->OffscreenInvalidate();
}

qk::PointTemplate3D<long> DocWindow_ComputeStdState(const Document* document, compat::Window* window)
{
    (void)window;  // the window's own maximum size is kept by the native window shell
    if (!document || !document->IsResponsibleForDrawingEnvironment())
        return {0, 0, 0};
    const double s = ScaleOf(*document);
    const double pane = document->GetTemplatePaneHeight() * s;
    const qk::RectTemplate<double> page = document->GetPageRect();
    const double scale = s == 0 ? 1 : s;
    long width = RoundAwayFromZero((page.right - page.left) / scale, page.right - page.left);
    long height = RoundAwayFromZero((page.bottom - page.top + pane) / scale, page.bottom - page.top + pane);
    if (document->ShowRulers()) {
        width += kRulerThickness;
        height += kRulerThickness;
    }
    width += kStdStateExtra;
    height += kStdStateExtra;
    if (document->GetHScrollBar() && document->GetHScrollBar()->IsVisible())
        width += kScrollBarThickness;
    if (document->GetVScrollBar() && document->GetVScrollBar()->IsVisible())
        height += kScrollBarThickness;
    return {width, height, 0};
}

long GetMinDocumentBorder(const Document*) { return kMinDocumentBorder; }

bool ScrollBarsShowing(const Document*) { return !gSuspended; }

void Document::SetPageRectOnly(const qk::RectTemplate<double>& rect) { m_pageRect = rect; }

std::int16_t Document::InstallPageSetup()
{
    Page* main = GetMainPage();
    const double scaleBefore = main ? main->GetScale()->scale : kScreenScale;
    GetPrinterScale();
    CalcPageRect(this);
    SetControls();
    if (CwPortBase* port = GetPort())
        port->InvalAll();
    (void)scaleBefore;  // rescaling objects belongs to zoom, which keeps the scale here
    return 0;
}

qk::RectTemplate<long> Document::GetContentArea() const
{
    qk::RectTemplate<long> r;
    if (CwPortBase* port = GetPort())
        r = port->GetRect();
    if (IsResponsibleForDrawingEnvironment()) {
        r.top += m_templatePaneHeight;
        r.bottom -= kScrollBarThickness;
        r.right -= kScrollBarThickness;
        if (m_showRulers) {
            r.top += kRulerThickness;
            r.left += kRulerThickness;
        }
    } else if (Width(r) == 0 && Height(r) == 0) {
        r = {0, 0, SaturateToLong(std::trunc(m_posterHeight / kScreenScale)),
             SaturateToLong(std::trunc(m_posterWidth / kScreenScale))};
    }
    r.bottom = std::max(r.bottom, r.top);
    r.right = std::max(r.right, r.left);
    return r;
}

void Document::SetMySize()
{
    if (CwPortBase* port = GetPort()) {
        const qk::RectTemplate<long> r = port->GetRect();
        SetMySize(Width(r), Height(r));
    }
}

void Document::SetMySize(long width, long height)
{
    CwPortBase* port = GetPort();
    compat::Window* window = GetWindow();
    if (!port || !window || !IsResponsibleForDrawingEnvironment())
        return;
    const auto resize = [&] {
        const compat::Rect content = window->Bounds(compat::WindowRegion::Content);
        if (content.right - content.left != width || content.bottom - content.top != height)
            window->Size(static_cast<std::int16_t>(std::clamp<long>(width, 0, 32767)),
                         static_cast<std::int16_t>(std::clamp<long>(height, 0, 32767)));
    };
    resize();
    Page* main = GetMainPage();
    const qk::RectTemplate<long> pageBefore = main ? main->GetCurRect() : qk::RectTemplate<long>();
    const double s = ScaleOf(*this);
    const double divisor = s == 0 ? 1 : s;
    long hMax = RoundAwayFromZero(m_pageRect.right / divisor, m_pageRect.right) + kMinDocumentBorder - width;
    long vMax = RoundAwayFromZero(m_pageRect.bottom / divisor, m_pageRect.bottom) + m_templatePaneHeight +
        kMinDocumentBorder - height;
    if (m_hBar && m_hBar->IsVisible())
        hMax += kScrollBarThickness;
    if (m_vBar && m_vBar->IsVisible())
        vMax += kScrollBarThickness;
    if (m_showRulers) {
        hMax += kRulerThickness;
        vMax += kRulerThickness;
    }
    hMax = std::max(hMax, kMinScrollValue);
    vMax = std::max(vMax, kMinScrollValue);
    long vValue = -pageBefore.top;
    long hValue = -pageBefore.left;
    if (m_showRulers) {
        vValue = kRulerThickness - pageBefore.top;
        hValue = kRulerThickness - pageBefore.left;
    }
    if (!(gPrintingOnly || port->GetKind() == kInvisibleDocumentKind)) {
        const qk::RectTemplate<long> clip = port->GetClipRect();
        NewCtls();
        if (m_hBar && m_vBar) {
            const auto place = [](ICwScrollbar& bar, const qk::RectTemplate<long>& target) {
                if (const qk::RectTemplate<long> now = bar.GetRect(); now.top == target.top &&
                    now.left == target.left && now.bottom == target.bottom && now.right == target.right)
                    return;
                const bool visible = bar.IsVisible();
                bar.SetVisible(false);
                bar.SetRect(target);
                if (visible)
                    bar.SetVisible(true);
            };
            if (m_templateBar) {
                m_templateBar->SetRect({0, width - 15, m_templatePaneHeight - 4, width + 1});
                if (m_templatePaneHeight - 4 >= m_templateRows * m_templateCellHeight)
                    m_templateBar->SetValue(0);
                place(*m_vBar, {m_templatePaneHeight - 1, width - 15, height - 14, width + 1});
            } else {
                place(*m_vBar, {0, width - 15, height - 14, width + 1});
            }
            place(*m_hBar, {height - 15, 0, height + 1, width - 14});
        }
        if (m_vBar) {
            m_vBar->SetMin(kMinScrollValue);
            m_vBar->SetMax(vMax);
            m_vBar->SetViewSize(height - m_templatePaneHeight);
            m_vBar->SetValue(vValue);
            m_vBar->SetEnabled(vMax > 0 && !gSuspended);
        }
        if (m_hBar) {
            m_hBar->SetMin(kMinScrollValue);
            m_hBar->SetMax(hMax);
            m_hBar->SetViewSize(width);
            m_hBar->SetValue(hValue);
            m_hBar->SetEnabled(hMax > 0 && !gSuspended);
        }
        DoScrolling(port, nullptr, nullptr);
        if (SIsDocumentVisible(this)) {
            const qk::RectTemplate<long> pageAfter = main ? main->GetCurRect() : qk::RectTemplate<long>();
            if (hValue > hMax || vValue > vMax || pageAfter.top != pageBefore.top || pageAfter.left != pageBefore.left)
                port->InvalAll();
            DrawMyControls();
            if (!m_wholePageOffscreen)
                OffscreenInvalidate();
            if (IsTemplate() && m_templateBar)
                m_templateBar->SetEnabled(m_templatePaneHeight - 4 < m_templateRows * m_templateCellHeight);
        } else {
            SetScrollBarsVisibility();
            if (m_templateBar)
                m_templateBar->SetVisible(true);
        }
        port->SetClipRect(clip);
    }
    SetScrollBarsVisibility();
}

void Document::SetControls()
{
    if (gPrintingOnly)
        return;
    SetMySize();
    CwPortBase* port = GetPort();
    DoScrolling(port, nullptr, nullptr);
}

void Document::NewCtls()
{
    CwPortBase* port = GetPort();
    if (m_hBar || !port)
        return;
    qk::RectTemplate<long> p = port->GetRect();
    if (Width(p) == 0 || Height(p) == 0)
        p = {0, 0, 100, 100};
    m_hBar = port->MakeScrollbar(this, {p.bottom - 15, p.left, p.bottom + 1, p.right - 14}, 0, 1, 0, true);
    m_vBar = port->MakeScrollbar(this, {p.top, p.right - 15, p.bottom - 14, p.right + 1}, 0, 1, 0, false);
    SetMySize(p.right, p.bottom);
}

void Document::SetScrollBars(std::shared_ptr<ICwScrollbar> horizontal, std::shared_ptr<ICwScrollbar> vertical)
{
    m_hBar = std::move(horizontal);
    m_vBar = std::move(vertical);
}

void Document::SetScrollBarsVisibility()
{
    for (ICwScrollbar* bar : {m_hBar.get(), m_vBar.get()}) {
        if (!bar)
            continue;
        if (gSuspended && bar->IsVisible())
            bar->SetVisible(false);
        else if (!gSuspended && !bar->IsVisible())
            bar->SetVisible(true);
    }
}

void Document::SetMyControlsVisibility(bool show)
{
    for (ICwScrollbar* bar : {m_hBar.get(), m_vBar.get()})
        if (bar) {
            bar->SetVisible(show);
            if (CwPortBase* port = GetPort())
                port->ValidateRect(bar->GetRect());
        }
    if (!m_hBar || !m_vBar || gSuspended)
        return;
    if (!(m_hBar->IsVisible() && m_vBar->IsVisible())) {
        SetScrollBarsVisibility();
        SetMySize();
    }
    DrawMyControls();
}

void Document::SetViewOnly(bool viewOnly)
{
    if (viewOnly == IsViewOnly())
        return;
    CwDocument::SetViewOnly(viewOnly);
    NothingLassoed();
    for (Page* page : GetPages())
        page->EndEditing();
    OffscreenInvalidate();
}

void Document::DrawMyControls()
{
    CwPortBase* port = GetPort();
    if (!port || !SIsDocumentVisible(this) || !IsResponsibleForDrawingEnvironment())
        return;
    port->DrawControls();
}

qk::RectTemplate<long> Document::GetOffscreenMapRect() const
{
    if (!m_wholePageOffscreen)
        return GetDrawingPaneRect();
    const Page* main = GetMainPage();
    return main ? main->GetScale()->InternToCurRect(m_pageRect) : qk::RectTemplate<long>();
}

void Document::OffscreenInvalidate()
{
    const Page* main = GetMainPage();
    if (!main)
        return;
    SetOffscreenChangedArea(main->GetScale()->InternToCurRect(m_pageRect));
}

void Document::InvalidateBelowTemplatePane(CwPortBase* port) const
{
    qk::RectTemplate<long> r = port->GetRect();
    r.top += m_templatePaneHeight;
    port->InvalRect(r);
}

void Document::DoScrolling(CwPortBase*& portRef, const long* dx, const long* dy)
{
    CwPortBase* port = portRef ? portRef : GetPort();
    Page* main = GetMainPage();
    if (!main)
        return;
    DocScale& scale = *main->GetScale();
    const double s = scale.scale;
    const qk::PointTemplate3D<double> before = scale.documentOrigin;
    const qk::RectTemplate<double> area = scale.CurToInternRect(GetContentArea());
    const double spareW = (area.right - area.left) - (m_pageRect.right - m_pageRect.left);
    const double spareH = (area.bottom - area.top) - (m_pageRect.bottom - m_pageRect.top);
    double x;
    if (dx) {
        x = before.x + static_cast<double>(*dx) * s;
    } else {
        if (spareW > 0)
            x = -spareW * 0.5;
        else
            x = m_hBar ? static_cast<double>(m_hBar->GetValue()) * s : 0;
        if (m_showRulers)
            x -= kRulerThickness * s;
    }
    double y;
    if (dy) {
        y = before.y + static_cast<double>(*dy) * s;
    } else {
        if (spareH > 0)
            y = -spareH * 0.5 - m_templatePaneHeight * s;
        else
            y = m_vBar ? static_cast<double>(m_vBar->GetValue() - m_templatePaneHeight) * s : 0;
        if (m_showRulers)
            y -= kRulerThickness * s;
    }
    scale.documentOrigin = {x, y, 0};
    // NaN compares unequal, so it counts as a change.
    const bool changed = !(x == before.x) || !(y == before.y) || !(before.z == 0);
    if (CwPortBase* offscreen = GetOffscreenWorld(); offscreen && changed) {
        if (m_wholePageOffscreen) {
            const qk::RectTemplate<long> page = scale.InternToLCurRect(m_pageRect);
            offscreen->SetOrigin(page.left, page.top);
        } else {
            const double divisor = s == 0 ? 1 : s;
            const qk::PointTemplate3D<long> origin = offscreen->GetOrigin();
            offscreen->SetOrigin(origin.x + RoundAwayFromZero((before.x - x) / divisor, before.x - x),
                                 origin.y + RoundAwayFromZero((before.y - y) / divisor, before.y - y));
        }
        OffscreenInvalidate();
    }
    if (!changed)
        return;
    SetScrollBarsVisibility();
    if (port && gDeferUpdate == 0)
        InvalidateBelowTemplatePane(port);
}

void Document::DoScroll(CwPortBase*& portRef, ICwScrollbar* bar, long delta)
{
    CwPortBase* port = portRef ? portRef : GetPort();
    if (!port || !bar)
        return;
    const qk::RectTemplate<long> clip = port->GetClipRect();
    port->SetClipRect(GetContentArea());
    bar->SetValue(bar->GetValue() + delta);
    const long zero = 0;
    if (bar == m_hBar.get())
        DoScrolling(port, nullptr, &zero);
    else if (bar == m_vBar.get())
        DoScrolling(port, &zero, nullptr);
    else
        DoScrolling(port, nullptr, nullptr);
    port->SetClipRect(clip);
    ZvServices::View()->DocWindow_Draw(*this);
}

void Document::HandleScrollbarUpArrow(CwPortBase*& port, ICwScrollbar* bar) { DoScroll(port, bar, -kScrollArrowStep); }

void Document::HandleScrollbarDownArrow(CwPortBase*& port, ICwScrollbar* bar) { DoScroll(port, bar, kScrollArrowStep); }

void Document::HandleScrollbarPageUp(CwPortBase*& port, ICwScrollbar* bar)
{
    CwPortBase* p = port ? port : GetPort();
    if (!p)
        return;
    const qk::RectTemplate<long> r = p->GetRect();
    DoScroll(port, bar, (r.top + kScrollBarThickness - r.bottom + m_templatePaneHeight) / 2);
}

void Document::HandleScrollbarPageDown(CwPortBase*& port, ICwScrollbar* bar)
{
    CwPortBase* p = port ? port : GetPort();
    if (!p)
        return;
    const qk::RectTemplate<long> r = p->GetRect();
    DoScroll(port, bar, (r.bottom - r.top - m_templatePaneHeight - kScrollBarThickness) / 2);
}

void Document::HandleScrollbarThumbScroll(CwPortBase*& port, ICwScrollbar* bar)
{
    if (!bar)
        return;
    Page* main = GetMainPage();
    const qk::PointTemplate3D<double> before = main ? main->GetScale()->documentOrigin : qk::PointTemplate3D<double>();
    const long zero = 0;
    if (bar == m_hBar.get())
        DoScrolling(port, nullptr, &zero);
    else
        DoScrolling(port, &zero, nullptr);
    // A thumb let go where it was changes nothing and draws nothing.
    if (main && main->GetScale()->documentOrigin == before)
        return;
    DoScroll(port, bar, 0);
}
