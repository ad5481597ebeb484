#include "PluginToolTips.h"

#include "WindowUtilities.h"
#include "ZvPlatformService.h"

#include "compatInput.h"
#include "compatPopupWindows.h"

#include <cmath>
#include <limits>
#include <map>
#include <utility>

namespace {

std::map<compat::WindowRef, PopupWindowHandler*>& Handlers()
{
    static std::map<compat::WindowRef, PopupWindowHandler*> handlers;
    return handlers;
}

PluginFrontProcess ProcessManagerCalls()
{
    return {[] {
                ProcessSerialNumber front;
                GetFrontProcess(front);
                return front;
            },
            [](const ProcessSerialNumber& process) { SetFrontProcess(process); }};
}

bool SameRect(const CwPortBase::ShortRect& a, const CwPortBase::ShortRect& b)
{
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

// A coordinate of the rectangle, whole and within the 16-bit global space; false otherwise.
bool ToCoordinate(double value, std::int16_t& out)
{
    const double whole = std::trunc(value);
    if (!std::isfinite(whole) || whole < std::numeric_limits<std::int16_t>::min() ||
        whole > std::numeric_limits<std::int16_t>::max())
        return false;
    out = static_cast<std::int16_t>(whole);
    return true;
}

}  // namespace

PluginFrontProcess& GetPluginFrontProcess()
{
    static PluginFrontProcess calls = ProcessManagerCalls();
    return calls;
}

void ResetPluginFrontProcess() { GetPluginFrontProcess() = ProcessManagerCalls(); }

void BringPluginHostToFront()
{
    ProcessSerialNumber current;
    GetCurrentProcess(current);
    GetPluginFrontProcess().set(current);
}

// ---- the carrier's handler ----

PopupWindowHandler::~PopupWindowHandler()
{
    StopTracking();
    if (m_window) {
        const auto found = Handlers().find(m_window);
        if (found != Handlers().end() && found->second == this)
            Handlers().erase(found);
    }
}

void PopupWindowHandler::setWindow(compat::WindowRef window)
{
    StopTracking();
    m_window = window;
    m_entered = false;
    m_frontRestored = false;
    if (!window)
        return;
    Handlers()[window] = this;
    m_front = GetPluginFrontProcess().get();
    m_tracking = compat::InstallEventLoopTimer(kTrackingInterval, kTrackingInterval,
                                               [this](compat::EventLoopTimerRef) { Track(); });
    compat::InstallEventHandler(window->Target(),
                                {{compat::kEventClassMouse, compat::kEventMouseDown},
                                 {compat::kEventClassMouse, compat::kEventMouseWheelMoved},
                                 {compat::kEventClassKeyboard, compat::kEventRawKeyDown}},
                                [this](compat::EventHandlerCallRef, compat::Event&) {
                                    Dismiss();
                                    return compat::noErr;
                                });
}

void PopupWindowHandler::Track()
{
    const compat::Point mouse = compat::GetGlobalMouse();
    const compat::Rect content = m_window->Bounds(compat::WindowRegion::Content);
    const bool inside =
        mouse.x >= content.left && mouse.x < content.right && mouse.y >= content.top && mouse.y < content.bottom;
    if (inside)
        m_entered = true;
    else if (m_entered)
        Dismiss();
}

void PopupWindowHandler::Dismiss()
{
    StopTracking();
    if (!m_frontRestored) {
        m_frontRestored = true;
        GetPluginFrontProcess().set(m_front);
    }
    if (m_window)
        m_window->Hide();
}

void PopupWindowHandler::StopTracking()
{
    if (m_tracking && compat::IsEventLoopTimerInstalled(m_tracking))
        compat::RemoveEventLoopTimer(m_tracking);
    m_tracking = nullptr;
}

compat::WindowRef CreateWindowRef(double x, double y, double width, double height)
{
    compat::Rect content;
    if (!(width > 0 && height > 0) || !ToCoordinate(y, content.top) || !ToCoordinate(x, content.left) ||
        !ToCoordinate(y + height, content.bottom) || !ToCoordinate(x + width, content.right) || content.IsEmpty())
        return nullptr;
    compat::WindowRef window = compat::CreateNewWindow(
        compat::WindowClass::Plain, compat::kWindowNoActivatesAttribute | compat::kWindowNoShadowAttribute, content);
    // The window owns its handler: the event handler that holds it goes with the window.
    auto handler = std::make_shared<PopupWindowHandler>();
    handler->setWindow(window);
    compat::InstallEventHandler(
        window->Target(), {{compat::kEventClassWindow, compat::kEventWindowClose}},
        [handler](compat::EventHandlerCallRef, compat::Event&) { return compat::eventNotHandledErr; });
    compat::SetWindowLevel(window, compat::WindowLevel::ModalPanel);
    compat::OrderFrontRegardless(window);
    compat::SetWindowBackgroundColor(window, 0.5, 0.5, 0.5);
    compat::SetWindowAlpha(window, 0.05);
    MakeAppFrontmost();
    return window;
}

PopupWindowHandler* GetPopupWindowHandler(compat::WindowRef window)
{
    const auto found = Handlers().find(window);
    return found == Handlers().end() ? nullptr : found->second;
}

// ---- the tip ----

PluginPopupTip::PluginPopupTip(CwPortBase*& port, const CwPortBase::LongRect& rect, compat::CFStringRef text,
                               const std::vector<std::string>& tips)
{
    m_text = CwPopupTipMac::SCollapseTipText(tips);
    m_content.text.reset(text);
    if (port)
        m_content.absHotRect = port->CurToGlobalRect(rect);
    m_anchor = m_content.absHotRect;
    if (!m_content.text)
        return;  // nothing to show
    m_timer = compat::InstallEventLoopTimer(
        kPluginToolTipDelay, 0, [this](compat::EventLoopTimerRef timer) { ShowToolTipTimerProc(timer, this); });
}

PluginPopupTip::~PluginPopupTip()
{
    if (m_timer && compat::IsEventLoopTimerInstalled(m_timer))
        compat::RemoveEventLoopTimer(m_timer);
    if (m_carrier)
        compat::DisposeWindow(m_carrier);
}

void PluginPopupTip::ShowPluginTooltip()
{
    if (m_carrier)
        return;
    const CwPortBase::ShortRect& a = m_anchor;
    const double height = a.bottom - a.top;
    m_carrier = CreateWindowRef(a.left, a.top - height, a.right - a.left, height);
    compat::HMSetTagDelay(0);
    if (!m_carrier)
        return;
    const compat::Rect bounds = m_carrier->Bounds(compat::WindowRegion::Structure);
    m_content.absHotRect = CwPortBase::ShortRect(bounds.top, bounds.left, bounds.bottom, bounds.right);
    const std::string text = m_content.text ? compat::CFStringToUTF8(m_content.text.get()) : std::string();
    if (compat::HMSetWindowHelpContent(m_carrier, compat::Window::HelpTag{bounds, text}) != compat::noErr)
        compat::HMRemoveWindowHelpContent(m_carrier);
}

bool PluginPopupTip::IsSameTextAndRect(compat::CFStringRef text, const CwPortBase::ShortRect& rect) const
{
    if (!SameRect(m_anchor, rect))
        return false;
    const compat::CFStringRef mine = m_content.text.get();
    if (!mine || !text)
        return !mine && !text;
    return compat::CFStringToUTF8(mine) == compat::CFStringToUTF8(text);
}

void ShowToolTipTimerProc(compat::EventLoopTimerRef timer, PluginPopupTip* tip)
{
    // One shot: the timer is done once it fired.
    compat::RemoveEventLoopTimer(timer);
    if (tip->m_timer == timer)
        tip->m_timer = nullptr;
    tip->ShowPluginTooltip();
}

// ---- the platform slot ----

namespace {

// The platform provider of the program with the plug-in's tips.
class PluginPlatformServices : public ZvPlatformService {
public:
    explicit PluginPlatformServices(std::shared_ptr<ZvPlatformService> next)
        : m_next(next ? std::move(next) : std::make_shared<ZvPlatformService>())
    {
    }

    std::shared_ptr<CwPopupTip> CreatePopupTip(CwPortBase*& port, const qk::RectTemplate<long>& rect,
                                               const std::vector<std::string>& lines,
                                               std::shared_ptr<CwPopupTip> current) override
    {
        compat::CFRef<compat::CFStringRef> text(CwPopupTipMac::SNativeStringFromTips(lines));
        const auto* currentTip = dynamic_cast<const PluginPopupTip*>(current.get());
        if (currentTip &&
            currentTip->IsSameTextAndRect(text.get(), port ? port->CurToGlobalRect(rect) : CwPortBase::ShortRect()))
            return current;
        current.reset();
        return std::make_shared<PluginPopupTip>(port, rect, text.release(), lines);
    }

    void PlayAlertSound() override { m_next->PlayAlertSound(); }
    short StringAlert(short kind, short stringId, CwDocument* document, const std::string (&texts)[4]) override
    {
        return m_next->StringAlert(kind, stringId, document, texts);
    }
    int GetMemoryLevel() override { return m_next->GetMemoryLevel(); }
    void SetMemoryLevel(int level) override { m_next->SetMemoryLevel(level); }
    void WatchCursorTimer_Tick() override { m_next->WatchCursorTimer_Tick(); }
    void InvalRect(CwPortBase& port, const qk::RectTemplate<long>& rect) override { m_next->InvalRect(port, rect); }
    qk::RectTemplate<long> GetPortRect(CwPortBase& port) override { return m_next->GetPortRect(port); }
    void InvalidateHighlightLayer(CwPortBase& port) override { m_next->InvalidateHighlightLayer(port); }
    short CreatePrintSession(std::unique_ptr<PrintSession>& session) override
    {
        return m_next->CreatePrintSession(session);
    }
    bool StatusBarShowing() override { return m_next->StatusBarShowing(); }
    bool IsWindowCollapsed(const compat::Window* window) override { return m_next->IsWindowCollapsed(window); }
    void TickStatusBar(long steps) override { m_next->TickStatusBar(steps); }
    short NewStatusBar(int stringId, long steps) override { return m_next->NewStatusBar(stringId, steps); }
    void CloseStatusBar(short status) override { m_next->CloseStatusBar(status); }
    long GetNumEventsInQueue() override { return m_next->GetNumEventsInQueue(); }
    std::int16_t NewStatusBar(const std::string& message, long steps) override
    {
        return m_next->NewStatusBar(message, steps);
    }
    void CloseStatusBar() override { m_next->CloseStatusBar(); }
    void SetStatusString(const std::string& message) override { m_next->SetStatusString(message); }
    bool StatusBarCancelled() override { return m_next->StatusBarCancelled(); }

private:
    std::shared_ptr<ZvPlatformService> m_next;
};

}  // namespace

void InstallPluginToolTips()
{
    auto& slot = ZvServices::Platform();
    if (slot.IsInstalled() && dynamic_cast<PluginPlatformServices*>(&slot.Get()))
        return;
    std::shared_ptr<ZvPlatformService> previous = slot.Install(nullptr);
    slot.Install(std::make_shared<PluginPlatformServices>(std::move(previous)));
}
