#pragma once
// The table of scripting-event handlers: the application's events, the core suite, the
// program's own events and the miscellaneous ones, and the road of one event through them.

#include "compatAppleEvents.h"

#include <cstdint>
#include <functional>

class Document;

// What the handlers ask of the layers above them; start-up fills it. An empty member gives the
// handler's event errAEEventNotHandled.
struct ScriptingHost {
    // A new untitled document window with the normal view.
    std::function<OSErr()> newDocument;
    // Quits with the save option ('yes ', 'no  ', 'ask ').
    std::function<OSErr(std::uint32_t saveOption)> quit;
    std::function<OSErr()> showPreferences;
    // Prints the document (with the print dialog when showDialog), then the caller closes it.
    std::function<OSErr(Document& document, bool showDialog)> printDocument;
    // Whether a document window is visible, or a sheet is up on the front window.
    std::function<bool()> documentWindowOrSheetUp;
};
void SetScriptingHost(ScriptingHost host);

// Installs the 25 handlers, the 12 coercions and the object accessors; the first failing status.
OSErr InstallAEHandlers();

// Listens for events of other programs of this user on the user's socket, answered from the
// event loop; false without a runtime directory or when the socket cannot be made.
bool StartScriptingSocket();
void StopScriptingSocket();

// The application's handling of one event: counted as a scripting event while it runs, the
// status shown to the user when the reply did not take it.
OSErr HandleScriptingEvent(const AppleEvent& event, AppleEvent* reply);

// ---- the application ----
OSErr HandleAEAnswer(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
OSErr HandleAEOpenApplication(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
OSErr HandleAEReopenApplication(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
OSErr HandleAEOpen(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
OSErr HandleAEPrint(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
OSErr HandleAEQuitApplication(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
OSErr HandleAEShowPreferences(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
OSErr OpenDocEventHandler(const AppleEvent* event, AppleEvent* reply, bool printMode);

// ---- the core suite ----
OSErr HandleAEClone(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
OSErr HandleAEClose(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
OSErr HandleAECountElements(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
OSErr HandleAECreateElement(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
OSErr HandleAEDelete(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
OSErr HandleAEDoObjectsExist(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
OSErr HandleAEGetClassInfo(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
OSErr HandleAEGetObjectData(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
OSErr HandleAEGetDataSize(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
OSErr HandleAEGetEventInfo(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
OSErr HandleAEMove(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
OSErr HandleAESave(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
OSErr HandleAESetObjectData(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);

// ---- own and miscellaneous events ----
OSErr HandleAEBeginTransaction(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
OSErr HandleAEDoMenu(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
OSErr HandleAEEndTransaction(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
OSErr HandleAECleanStructure(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
OSErr HandleAEStructToPict(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
