#pragma once
// Tips in the plug-in. The editor does not own the window it draws in here, so a tip is not the
// help tag of the document's window: 1.5 s after the tip is made a nearly invisible pop-up window
// of its own (the carrier) is put over the place, and the tip's text becomes that window's help
// tag, shown at once. The carrier goes with the tip; a tip removed before the delay shows nothing.

#include "CwModal.h"
#include "CwPopupTip.h"
#include "CwPortBase.h"

#include "compatCFBase.h"
#include "compatEvents.h"
#include "compatWindows.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The wait between a tip's creation and its carrier window, seconds.
inline constexpr double kPluginToolTipDelay = 1.5;

// How the plug-in asks for and brings forward the process in front (the tip carrier's handler, the
// event replay); the process manager's own calls unless a test replaces them.
struct PluginFrontProcess {
    std::function<ProcessSerialNumber()> get;
    std::function<void(const ProcessSerialNumber&)> set;
};
PluginFrontProcess& GetPluginFrontProcess();
// Restores the process manager's calls.
void ResetPluginFrontProcess();
// Makes the process the plug-in runs in (the browser) the front one, through the calls above.
void BringPluginHostToFront();

// Watches the pointer entering and leaving a carrier window's content (a tracking area: the
// pointer is sampled on the main loop, since the carrier does not get the moves over other
// windows or over the browser's). Attached, it records the process in front; when the pointer
// leaves after having entered, it makes that process front again, stops watching and hides the
// carrier, as it also does on a click, a wheel turn or a key in the carrier, so that the nearly
// invisible window never keeps input from what lies under it.
class PopupWindowHandler {
public:
    // How often the tracking area samples the pointer, seconds.
    static constexpr double kTrackingInterval = 0.05;

    PopupWindowHandler() = default;
    ~PopupWindowHandler();
    PopupWindowHandler(const PopupWindowHandler&) = delete;
    PopupWindowHandler& operator=(const PopupWindowHandler&) = delete;

    // Attaches to the window (which then owns the handler through its event handler).
    void setWindow(compat::WindowRef window);

    bool IsTracking() const { return m_tracking != nullptr; }
    bool HasEntered() const { return m_entered; }
    const ProcessSerialNumber& GetRecordedFrontProcess() const { return m_front; }

private:
    void Track();
    void Dismiss();
    void StopTracking();

    compat::WindowRef m_window = nullptr;
    compat::EventLoopTimerRef m_tracking = nullptr;
    ProcessSerialNumber m_front = kNoProcess;
    bool m_entered = false;
    bool m_frontRestored = false;
};

// A borderless, buffered pop-up window over the rectangle (global coordinates: x, y, width,
// height) with a PopupWindowHandler, at the modal-panel level, shown in front whichever program
// is active, gray at an opacity of 0.05; the current process is made front (MakeAppFrontmost). Null when the
// rectangle is empty or does not fit the screen's coordinates.
compat::WindowRef CreateWindowRef(double x, double y, double width, double height);
// The handler of a window made by CreateWindowRef (null for any other window).
PopupWindowHandler* GetPopupWindowHandler(compat::WindowRef window);

class PluginPopupTip : public CwPopupTip {
public:
    // Takes over `text`; keeps the rectangle of the port made global as the anchor and the help
    // content, and arms the one-shot show timer.
    PluginPopupTip(CwPortBase*& port, const CwPortBase::LongRect& rect, compat::CFStringRef text,
                   const std::vector<std::string>& tips);
    ~PluginPopupTip() override;
    PluginPopupTip(const PluginPopupTip&) = delete;
    PluginPopupTip& operator=(const PluginPopupTip&) = delete;

    // Makes the carrier over the place just above the anchor (as wide and as high as the anchor),
    // sets the help-tag delay to 0 and gives the carrier the help content over its bounds; when
    // the content cannot be attached the carrier keeps none.
    void ShowPluginTooltip();

    // The same anchor and the same text (both null, or equal).
    bool IsSameTextAndRect(compat::CFStringRef text, const CwPortBase::ShortRect& rect) const;

    const HMHelpContentRec& GetHelpContent() const { return m_content; }
    const CwPortBase::ShortRect& GetAnchorRect() const { return m_anchor; }
    compat::WindowRef GetCarrierWindow() const { return m_carrier; }
    bool IsTimerArmed() const { return m_timer && compat::IsEventLoopTimerInstalled(m_timer); }

private:
    friend void ShowToolTipTimerProc(compat::EventLoopTimerRef timer, PluginPopupTip* tip);

    HMHelpContentRec m_content;
    CwPortBase::ShortRect m_anchor;
    compat::WindowRef m_carrier = nullptr;
    compat::EventLoopTimerRef m_timer = nullptr;
};

// The show timer's callback: shows the tip's carrier.
void ShowToolTipTimerProc(compat::EventLoopTimerRef timer, PluginPopupTip* tip);

// Puts the plug-in's tips into the platform slot: every other request goes to the provider that
// was installed before.
void InstallPluginToolTips();
