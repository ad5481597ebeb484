/*
 * Defines the process-wide flags, counter and document set with their starting values.
 */
#include "AppGlobals.h"

int gInHighLevelEvent = 0;
bool gSuspended = false;
bool gQuit = false;
std::set<Document*> gDocumentList;
int gNextRefCon = 1;
bool gNoPrinterCheck = false;
bool gPrintingOnly = false;
bool gAqua = false;
