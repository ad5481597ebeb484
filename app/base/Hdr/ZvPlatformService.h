#pragma once
// Window and drawing platform layer, as far as the drawing-object model calls it: drawing ports
// are passed by pointer only, and what is asked of them goes through here.

#include "ZvServices.h"

#include "qkRectTemplate.h"

#include <memory>
#include <string>
#include <vector>

class CwDocument;
class CwPopupTip;
class CwPortBase;
class PrintSession;
namespace compat {
class Window;
}

class ZvPlatformService {
public:
    static constexpr const char* kName = "window and drawing platform layer";
    virtual ~ZvPlatformService() = default;

    // PlayMacAlertSound: the alert sound, for a request that cannot be carried out.
    virtual void PlayAlertSound() { throw MissingService(kName, "PlayMacAlertSound"); }

    // StringAlert: shows the alert of the numbered string (kind 2 a caution) for the document
    // or none, its "^0" to "^3" filled with the texts as given; the button hit.
    virtual short StringAlert(short kind, short stringId, CwDocument* document, const std::string (&texts)[4])
    {
        (void)kind, (void)stringId, (void)document, (void)texts;
        throw MissingService(kName, "StringAlert");
    }
    // gMemoryLevel: nonzero while memory is short (drawing then refuses); set around attempts
    // that may run short.
    virtual int GetMemoryLevel() { throw MissingService(kName, "gMemoryLevel"); }
    virtual void SetMemoryLevel(int) { throw MissingService(kName, "gMemoryLevel"); }
    // WatchCursorTimer::Tick: lets the busy cursor advance during long work.
    virtual void WatchCursorTimer_Tick() { throw MissingService(kName, "WatchCursorTimer::Tick"); }
    // CwPortBase::InvalRect: marks a pixel rectangle of the port for redrawing.
    virtual void InvalRect(CwPortBase&, const qk::RectTemplate<long>&)
    {
        throw MissingService(kName, "CwPortBase::InvalRect");
    }
    // CwPortBase::GetPortRect: the port's rectangle in pixels.
    virtual qk::RectTemplate<long> GetPortRect(CwPortBase&) { throw MissingService(kName, "CwPortBase::GetPortRect"); }
    // CwPortBase::InvalidateHighlightLayer: redraws the port's highlight layer (the lasso).
    virtual void InvalidateHighlightLayer(CwPortBase&)
    {
        throw MissingService(kName, "CwPortBase::InvalidateHighlightLayer");
    }
    // Opens a printing session on the current printer: 0 and the session, or the platform's
    // error code.
    virtual short CreatePrintSession(std::unique_ptr<PrintSession>& session)
    {
        (void)session;
        throw MissingService(kName, "CreatePrintSession");
    }
    // StatusBarShowing: the progress window is up; none is while no window layer shows one.
    virtual bool StatusBarShowing() { return false; }
    // CwDocument::SIsDocumentWindowIconic: the window is minimised; none is while the window layer
    // reports no minimised windows.
    virtual bool IsWindowCollapsed(const compat::Window*) { return false; }
    // TickStatusBar: advances the progress display by some steps.
    virtual void TickStatusBar(long) { throw MissingService(kName, "TickStatusBar"); }
    // NewStatusBar: opens the progress window with a message string and a number of steps; 0 when
    // it opened, -128 when nothing opened (none is shown here).
    virtual short NewStatusBar(int /*stringId*/, long /*steps*/) { return -128; }
    // CloseStatusBar: closes the progress window that NewStatusBar opened.
    virtual void CloseStatusBar(short /*status*/) { }
    // GetNumEventsInQueue(GetMainEventQueue()): the events waiting in the main event queue.
    virtual long GetNumEventsInQueue() { throw MissingService(kName, "GetNumEventsInQueue"); }
    // CwPopupTip::SCreate: a tip window showing the lines beside the pixel rectangle of the port;
    // it reuses the window given, when one is. Releasing the last holder closes it.
    virtual std::shared_ptr<CwPopupTip> CreatePopupTip(CwPortBase*&, const qk::RectTemplate<long>&,
                                                       const std::vector<std::string>&, std::shared_ptr<CwPopupTip>)
    {
        throw MissingService(kName, "CwPopupTip::SCreate");
    }
    // NewStatusBar: 0 when it opened the progress window for the steps; -128 when it did not (one
    // already open is extended). CloseStatusBar closes the one opened.
    virtual std::int16_t NewStatusBar(const std::string& /*message*/, long /*steps*/)
    {
        throw MissingService(kName, "NewStatusBar");
    }
    virtual void CloseStatusBar() { throw MissingService(kName, "CloseStatusBar"); }
    // SetStatusString: the message of the open progress window (nothing without one).
    virtual void SetStatusString(const std::string&) { }
    // The user cancelled the open progress window (never without one).
    virtual bool StatusBarCancelled() { return false; }
};
