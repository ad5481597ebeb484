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
