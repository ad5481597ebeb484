// Process-wide state of the application shell that the platform layer and every later subsystem
// read. Main thread only.
#pragma once

#include <set>

class Document;

// Nesting count of the scripting events being handled; while it is not 0, dialogs, alerts and the
// status bar stay quiet.
extern int gInHighLevelEvent;
// True while the application is in the background.
extern bool gSuspended;
// True once quitting has begun.
extern bool gQuit;
// Every open document, ordered by address; a document adds and removes itself.
extern std::set<Document*> gDocumentList;
// The reference number of the next document made; each document takes one and raises it.
extern int gNextRefCon;
// While set, documents are made without asking the printer (their pages have the standard size).
extern bool gNoPrinterCheck;
// While set, documents are only printed: no controls and no window drawing.
extern bool gPrintingOnly;
// The modified mark is the close box rather than a " *" after the title; false here.
extern bool gAqua;
