#include "PluginWind.h"

#include "FauxScrollbar.h"
#include "ZVPlugin.h"

#include "Document.h"
#include "WindowUtilities.h"
#include "ZvServices.h"
#include "ZvViewService.h"

#include "compatQuickDraw.h"
#include "compatResources.h"
#include "compatWindows.h"

#include <cmath>

namespace {

constexpr short kBrowserWindowKind = 11;

bool IsIdentity(const compat::CGAffineTransform& t)
{
    return t.a == 1 && t.b == 0 && t.c == 0 && t.d == 1 && t.tx == 0 && t.ty == 0;
}

}  // namespace

PluginWind::PluginWind(NPWindow* window, CZVPlugin* plugin)
    : m_plugin(plugin)
    , m_npWindow(window)
{
    const auto* record = window ? static_cast<const NP_CGContext*>(window->window) : nullptr;
    if (record && record->window) {
        m_window = static_cast<CwWindowRef>(record->window);
        m_nativePort = compat::GetWindowPort(m_window);
    }
}

compat::CGContextRef PluginWind::BrowserContext() const
{
    if (m_printContext)
        return m_printContext;
    const auto* record = m_npWindow ? static_cast<const NP_CGContext*>(m_npWindow->window) : nullptr;
    return record ? static_cast<compat::CGContextRef>(record->context) : nullptr;
}

compat::CGContextRef PluginWind::GetRawQuartzContext()
{
    if (compat::CGContextRef context = BrowserContext())
        return context;
    return CwPortMacCarbon::GetRawQuartzContext();
}

compat::CGContextRef PluginWind::GetQuartzContext()
{
    compat::CGContextRef context = BrowserContext();
    if (!context)
        return CwPortMacCarbon::GetQuartzContext();
    // A browser that reset its context gets the transform of the last draw back, flipped to y-down.
    if (IsIdentity(compat::CGContextGetCTM(context))) {
        const compat::CGAffineTransform recorded =
            m_plugin ? m_plugin->GetContextTransform() : compat::CGAffineTransform{1, 0, 0, 1, 0, 0};
        compat::CGContextTranslateCTM(context, recorded.tx, recorded.ty);
        compat::CGContextScaleCTM(context, 1, -1);
    }
    return context;
}

CwPortBase::LongRect PluginWind::GetRect()
{
    if (!m_npWindow)
        return {0, 0, 0, 0};
    return {0, 0, static_cast<long>(m_npWindow->height), static_cast<long>(m_npWindow->width)};
}

std::shared_ptr<ICwScrollbar> PluginWind::MakeScrollbar(CwScrollbarClient*, const LongRect& rect, long min, long max,
                                                        long value, bool horizontal)
{
    return std::make_shared<FauxScrollbar>(this, rect, min, max, value, horizontal);
}

CwPortBase::LongPoint PluginWind::GetMousePos()
{
    LongPoint point = CwPortMacCarbon::GetMousePos();
    if (m_npWindow) {
        point.x -= m_npWindow->x;
        point.y -= m_npWindow->y;
    }
    return point;
}

CwPortBase::ShortPoint PluginWind::CurToGlobalPoint(const LongPoint& point)
{
    ShortPoint global = CwPortMacCarbon::CurToGlobalPoint(point);
    if (m_npWindow) {
        global.x = static_cast<short>(global.x + m_npWindow->x);
        global.y = static_cast<short>(global.y + m_npWindow->y);
    }
    return global;
}

CwPortBase::LongPoint PluginWind::GlobalToCurPoint(const ShortPoint& point)
{
    LongPoint local = CwPortMacCarbon::GlobalToCurPoint(point);
    if (m_npWindow) {
        local.x -= m_npWindow->x;
        local.y -= m_npWindow->y;
    }
    return local;
}

CwPortBase::LongRect PluginWind::GetVisibleClipRect()
{
    if (m_pluginClip.size.width == 0 || m_pluginClip.size.height == 0) {
        if (!m_npWindow)
            return CwPortMacCarbon::GetVisibleClipRect();
        const NPRect& c = m_npWindow->clipRect;
        return {c.top - m_npWindow->y, c.left - m_npWindow->x, c.bottom - m_npWindow->y, c.right - m_npWindow->x};
    }
    const compat::CGRect& r = m_pluginClip;
    return {static_cast<long>(std::floor(r.origin.y)), static_cast<long>(std::floor(r.origin.x)),
            static_cast<long>(std::floor(r.origin.y + r.size.height)),
            static_cast<long>(std::floor(r.origin.x + r.size.width))};
}

void PluginWind::FlushBuffer()
{
    CwPortMacCarbon::FlushBuffer();
    if (m_surface)
        m_surface->PresentArea();
}

void PluginWind::InvalRect(const LongRect&)
{
    if (m_tracking)
        return;
    if (m_surface) {
        m_surface->InvalidateArea();
        return;
    }
    if (!m_plugin || !m_plugin->GetNavigator())
        return;
    // The browser redraws the whole area whatever part changed.
    const LongRect all = GetRect();
    NPRect rect{static_cast<std::uint16_t>(all.top), static_cast<std::uint16_t>(all.left),
                static_cast<std::uint16_t>(all.bottom), static_cast<std::uint16_t>(all.right)};
    m_plugin->GetNavigator()->InvalidateRect(&rect);
}

void PluginWind::SetOrigin(long x, long y)
{
    m_originX = static_cast<std::int32_t>(x);
    m_originY = static_cast<std::int32_t>(y);
}

void PluginWind::SetEnvironment(int environment)
{
    if (environment == m_environment)
        return;
    if (environment == 1)
        m_savedResFile = compat::CurResFile();
    else if (environment == 0)
        compat::UseResFile(m_savedResFile);
    m_environment = environment;
}

ZvBrowserStack::ZvBrowserStack(CwPortBase*& port)
    : m_window(dynamic_cast<PluginWind*>(port))
{
    if (!m_window)
        return;
    m_environment = m_window->GetEnvironment();
    if (m_environment != 1)
        m_window->SetEnvironment(1);
}

ZvBrowserStack::~ZvBrowserStack()
{
    if (m_window)
        m_window->SetEnvironment(m_environment);
}

void CloseBrowserPort(Document* document)
{
    CwPortBase* port = document ? document->GetPort() : nullptr;
    CwWindowRef window = port ? port->GetWindow() : nullptr;
    if (!window || window->Kind() != kBrowserWindowKind)
        return;
    if (auto* browserPort = dynamic_cast<PluginWind*>(port))
        Plugin_RemovePluginsIn(browserPort->GetWindow());
    Plugin_Activate(nullptr);
}

void HideAndDeactivate(Document* document, CwWindowRef window, bool hide)
{
    if (!hide)
        return;
    Wind_Hide(window);
    if (document)
        ZvServices::View()->DeActvtMyWindow(*document);
}

void EraseRect(Document* document)
{
    if (!document || !document->GetHScrollBar() || !document->GetVScrollBar() || !document->GetPort())
        return;
    const auto h = document->GetHScrollBar()->GetRect();
    const auto v = document->GetVScrollBar()->GetRect();
    document->GetPort()->EraseRect({v.bottom, h.right, h.bottom, v.right});
}
