/*
 * Connects the application's event target to the program: one handler receives command, menu,
 * activation and mouse-move events and branches on their class. Commands go through the command
 * stash to HandleCommand with the front document. Menu tracking and activation start and stop the
 * idle timer, and gSuspended, set on deactivation, also silences mouse moves. Only commands are
 * consumed; the other branches do their work and still answer eventNotHandledErr.
 */
#include "AppStartup.h"

#include "AboutBox.h"
#include "AppGlobals.h"
#include "AppMenus.h"
#include "CommandDispatch.h"
#include "Cursors.h"
#include "CwAlert.h"
#include "CwDocument.h"
#include "CwFile.h"
#include "Document.h"
#include "ErrorReporting.h"
#include "IdleTimer.h"
#include "PlatformHooks.h"
#include "WatchCursorTimer.h"
#include "WindowUtilities.h"
#include "ZvServices.h"
#include "ZvViewService.h"

#include "compatEvents.h"
#include "compatTicks.h"
#include "compatWindows.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace {

// Commands are refused while a modal window is in front (the standard handler sees them).
bool ModalWindowInFront()
{
    const compat::WindowRef front = compat::FrontNonFloatingWindow();
    // With no non-floating window in front, HasModalWindow alone decides.
    return (front && front->Modality() != compat::WindowModality::None) || HasModalWindow();
}

}  // namespace

void InstallCarbonEventHandlers()
{
    compat::InstallEventHandler(compat::GetApplicationEventTarget(),
                                {{kEventClassCommand, kEventCommandProcess},
                                 {kEventClassCommand, kEventCommandUpdateStatus},
                                 {kEventClassMenu, kEventMenuEnableItems},
                                 {kEventClassMenu, kEventMenuBeginTracking},
                                 {kEventClassMenu, kEventMenuEndTracking},
                                 {compat::kEventClassMouse, compat::kEventMouseMoved},
                                 {compat::kEventClassApplication, compat::kEventAppActivated},
                                 {compat::kEventClassApplication, compat::kEventAppDeactivated}},
                                AppEventHandler);
    // The greeting window shown while the program started goes after two seconds.
    compat::InstallEventLoopTimer(2.0, 0, [](compat::EventLoopTimerRef) { palettes::App_CloseGreeting(); });
    StartIdleTimer();
}

compat::OSStatus AppEventHandler(compat::EventHandlerCallRef, compat::Event& event)
{
    if (event.eventClass == kEventClassCommand) {
        const CommandNumber command = event.command;
        // This comes before the kind is examined, so status updates are declined under the same
        // conditions as the command itself.
        if (ModalWindowInFront() || !CommandStash::Instance().HasHandler(command))
            return compat::eventNotHandledErr;
        if (event.kind == kEventCommandProcess) {
            const WatchCursorTimer watch(1.0);
            // A failing status is reported here and the event still counts as handled; an
            // exception instead passes through to RunApplicationLoop, which shows its own alert.
            ErrCheck(kStopAlert, HandleCommand(command, ZvServices::View()->FrontDocument()), nullptr);
        }
        return compat::noErr;
    }
    if (event.eventClass == kEventClassMenu) {
        // Idle work pauses while a menu is being tracked.
        if (event.kind == kEventMenuBeginTracking)
            StopIdleTimer();
        else if (event.kind == kEventMenuEndTracking)
            StartIdleTimer();
        return compat::eventNotHandledErr;
    }
    if (event.eventClass == compat::kEventClassApplication) {
        if (event.kind == compat::kEventAppActivated) {
            gSuspended = false;
            const WatchCursorTimer watch(1.0);
            // Marks the menus stale, so the next App_SetMenus rebuilds the changing titles and the
            // folder lists.
            App_InvalMenus();
            StartIdleTimer();
        } else if (event.kind == compat::kEventAppDeactivated) {
            StopIdleTimer();
            gSuspended = true;
        }
        return compat::eventNotHandledErr;
    }
    if (event.eventClass == compat::kEventClassMouse && event.kind == compat::kEventMouseMoved) {
        // A present watch cursor must stay, so this test comes before the arrow is set; otherwise
        // moving the mouse during a long command would replace it.
        if (gSuspended || palettes::IsGreetingWindowUp() || WatchCursorTimer::WatchPresent())
            return compat::eventNotHandledErr;
        Cursor_ArrowCursor();
        if (Document* front = ZvServices::View()->FrontDocument())
            ZvServices::View()->UpdateObjectHit(*front, nullptr, false, false);
    }
    return compat::eventNotHandledErr;
}
