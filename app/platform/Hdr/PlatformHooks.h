// Small questions that shared code asks the platform it runs on, and the things it asks it to do
// that this platform does differently (or not at all).
#pragma once

#include "CommandStash.h"
#include "compatHandles.h"

#include <cstdint>
#include <string>

class CwFile;
class Document;
class EnableVisitor;
class Page;

// False in the application; the browser plug-in answers true.
bool IsPluginVersion();
// The browser plug-in's initialisation says so before any shared code runs.
void SetPluginVersion(bool plugin);

// A handle's state flags (locked, purgeable, resource), read and put back.
void SaveState(compat::Handle handle, std::int8_t& state);
void RestoreState(compat::Handle handle, std::int8_t state);

// Whether the menu update must run for a reason: true for 0, 1, 5, 8, 12 and above 13 (callers
// pass 1 context menu, 2 new document, 5 command from the GUI model, 7 menu set-up, 8 scripting
// menu access, 9 command status update, 10 menu about to open, 11 toolbar pop-up, 13 window
// activated).
bool ShouldApp_SetMenus(int reason);

// Stores the status and tells whether it is an error (not 0).
bool CheckError(std::int16_t* result, std::int16_t status);

// Converts a chemical name (UTF-8) into a structure on the page.
void PasteName(Document* document, Page& page, const std::string& name, bool flag);

// Fulfils every clipboard flavour still promised; its status.
compat::OSStatus CallScrapPromises();

// Answers that do not vary on this platform: there is no embedding, no in-place editing, no
// separate Save a Copy, no stationery pad, no pop-up menu handling of its own; the program runs
// standalone with a GUI context and a recent-files list.
bool IsRunStandalone();
void FlushClipboard();
bool PushBackOleDoc();
bool IsOleHandled();
void SaveUndo();
bool CheckInPlaceEditingSession();
void ShutdownOle();
bool IsSaveCopyAs();
bool IsRevert();
bool IsEmbedded();
// The caller makes the new document window itself.
bool CreateNewDocWindow();
void RevokeAndRegisterOle();
bool MenuItemHasDocumentAssociated(CommandNumber command);
CwFile* GetStationeryPad();
void ReDrawMenu();
void UpdateAutomatedItems();
bool IsHandlingPopup();
bool HasContext();
// Sets the flag and answers 0.
std::int16_t MustUpdateToolBars(Document* document, bool flag, bool& update);
bool HasMRU();
bool IsNullOrIconic(Document* document);
// No cursor was set.
bool LoadAndSetCursor(std::int16_t kind);
void ValidateHeap();
bool DocumentEnabled(Document* document);
// An embedded edit is never under way: always disabled.
EnableStatus EnableIfFrontDocumentIsOLEEdit(EnableVisitor* visitor);
void DismissDialogBox();
bool AddMoleculeSproutedAtoms();
void RelocateChargeObjectsCounterFudge();
