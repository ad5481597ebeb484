#include "AppGlobals.h"

int gInHighLevelEvent = 0;
bool gSuspended = false;
bool gQuit = false;
std::set<Document*> gDocumentList;
