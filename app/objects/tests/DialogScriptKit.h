#pragma once
// Drives a dialog window headless: the call that opens it runs inside the headless loop, the
// answer gets the front dialog a moment later (to fill its items and hit one), and a dialog still
// up afterwards is cancelled. The program's own dialog resources are put on the chain.

#include "AppModelTestBed.h"
#include "IdleTimer.h"
#include "ZvModelService.h"

#include "compatAlerts.h"
#include "compatDialogs.h"
#include "compatHeadless.h"
#include "compatPlatform.h"
#include "compatResources.h"
#include "compatWindows.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace dialogscript {

inline void UseProgramResources()
{
    compat::UseHeadlessBackend();
    compat::OpenApplicationResourceFile(TOLVARINE_STAGED_DATA);
    compat::ClearShownAlerts();
}

inline compat::DialogRef FrontDialog() { return compat::GetDialogFromWindow(compat::FrontNonFloatingWindow()); }

// Documents without windows: dialogs for them are application-modal.
class WindowlessDocuments {
public:
    WindowlessDocuments()
        : m_previous(ZvServices::Model().Install(std::make_shared<NoPorts>()))
    {
    }
    ~WindowlessDocuments() { ZvServices::Model().Install(m_previous); }
    WindowlessDocuments(const WindowlessDocuments&) = delete;
    WindowlessDocuments& operator=(const WindowlessDocuments&) = delete;

private:
    struct NoPorts : ZvModelService {
        CwPortBase* DocumentPort(const Document&) override { return nullptr; }
    };
    std::shared_ptr<ZvModelService> m_previous;
};

// An alert restarts the idle timer; the test view's idle passes do nothing.
class IdleWithoutView {
public:
    IdleWithoutView()
        : m_previous(ZvServices::View().Install(std::make_shared<Quiet>()))
    {
    }
    ~IdleWithoutView() { ZvServices::View().Install(m_previous); }
    IdleWithoutView(const IdleWithoutView&) = delete;
    IdleWithoutView& operator=(const IdleWithoutView&) = delete;

private:
    struct Quiet : testbed::TestView {
        void App_IdleTasks(bool) override { }
    };
    std::shared_ptr<ZvViewService> m_previous;
};

using Step = std::function<void(compat::DialogRef)>;

// Each step is called with the front dialog (null when none is open), a tenth of a second after
// the one before, so that the input it queues is handled in between; true when the call
// returned, that is when the steps closed the dialog.
inline bool Run(const std::function<void()>& open, const std::vector<Step>& steps)
{
    compat::Headless& headless = compat::GetHeadless();
    bool finished = false;
    headless.At(0, [&] {
        open();
        StopIdleTimer();
        finished = true;
    });
    double at = 0;
    for (const Step& step : steps)
        headless.At(at += 0.1, [&step] {
            step(FrontDialog());
            // An alert the step answered starts the idle timer again; these documents do not idle.
            StopIdleTimer();
        });
    headless.At(at + 0.1, [&] {
        if (!finished)
            if (const compat::DialogRef dialog = FrontDialog())
                compat::HitDialogItem(dialog->Item(2));
    });
    headless.Advance(at + 1);
    return finished;
}

// Types the text into an edit item and tells its window, as typing does.
inline void Type(compat::DialogRef dialog, int item, const std::string& text)
{
    dialog->Item(item)->SetText(text);
    compat::NotifyDialogItemChanged(dialog->Item(item));
}

// Clicks the point of the dialog's window content.
inline void ClickAt(compat::DialogRef dialog, int x, int y)
{
    const compat::Rect content = dialog->Window()->Bounds(compat::WindowRegion::Content);
    compat::GetHeadless().Click(
        compat::Point{static_cast<std::int16_t>(content.left + x), static_cast<std::int16_t>(content.top + y)});
}

}  // namespace dialogscript
