#pragma once
// What the shared editor expects of an application around it, supplied inside the browser: the
// plug-in's preference domain, the current plug-in document, the active plug-in window, and the
// case-insensitive comparison of the stream code. Main thread only.

#include "compatCFBase.h"

#include <cstddef>

class CwPortBase;
class Document;

// "<maker>.ZelvanePlugin.<third part of the host's bundle identifier>" when the identifier has
// more than two parts and a non-empty third one, else the current application's domain. Made on
// the first call and kept, so that every browser keeps its own preferences.
compat::CFStringRef GetPluginNameSpace();
// Tests: forget the domain made by the first call.
void ResetPluginNameSpaceForTesting();

// The document plug-in code treats as the current one (not owned).
Document* GetGlobalPluginDocument();
void SetGlobalPluginDocument(Document* document);

// The drawing port of the active plug-in window (not owned).
CwPortBase* WindMgr_GetActiveWindow();
void WindMgr_SetActiveWindow(CwPortBase*& port);

// Inside the browser a document always draws.
bool IsAlwaysDraw();
// The plug-in has no font manager to start; 0.
int FontMgr_Init();

// Compares at most count characters upper-cased; the difference at the first pair that differs
// (0 when the compared part is equal).
int strnicmp(const char* first, const char* second, std::size_t count);
