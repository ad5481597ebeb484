#pragma once
// Documents with windows: making a new untitled document (with the default new-document settings
// or given ones), the native window and port of a document, the default cross-hair point, the
// opening tool, and closing a document with its window.

#include "CwDocument.h"

#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

#include <cstdint>
#include <string>
#include <vector>

class Document;
struct DocSettings;

// Status codes of making windows.
inline constexpr std::int16_t kErrNoWindow = -54;
inline constexpr std::int16_t kErrBadWindowKind = -50;
// The numbered strings of the untitled window title and of the default settings file's name.
inline constexpr std::int16_t kUntitledTitleString = 13;
inline constexpr std::int16_t kDefaultSettingsFileString = 54;

// A new document with the default new-document settings (re-read from the default settings file
// when it changed, else the built-in defaults) and a window of the kind; the document is stored
// in `out` and listed in gDocumentList. Without a port afterwards: -54 (the document stays
// listed; the caller closes it).
std::int16_t NewDocWindow(Document** out, const qk::RectTemplate<short>* frame, short kind, int viewType,
                          std::uint32_t fileType);
// The same with given settings.
std::int16_t NewDocWindow(Document** out, const qk::RectTemplate<short>* frame, short kind, int viewType,
                          const DocSettings& settings, std::uint32_t fileType);

// The native window and drawing port of a document: kind 16 a port without a window; otherwise
// a document window at the frame (or the screen area within the docked palettes), titled for
// kind 11.
void NewDocWindowW(Document* document, const qk::RectTemplate<short>* frame, short kind, const std::string& title,
                   const DocSettings* settings, std::uint32_t fileType);

// The grid step of the default cross-hair point for "prefUnit": half a centimetre, 6 points or
// a quarter inch (document units).
double XHairGridStep(int prefUnit);
// The cross-hair point at the pane's centre on the grid of the unit.
void SetDefaultXHairPt(Document& document);
// The tool that "openTool" asks for in a new document window (kind 11).
void SetOpenTool(Document* document, short kind);

// Closes the document with its window and deletes it; 0, or -1 for a nested close of the
// document already being closed.
std::int16_t CloseDocWindow(Document* document);
// Empties a document: its undo stack, every object of every page (without undo), its files; a
// visible one is redrawn empty.
void KillStructure(Document* document);

// A zoomed window is never narrower than this.
inline constexpr long kMinZoomedWindowWidth = 588;

// Where the zoom box and a new window put a window (top, left, bottom, right): at the screen
// area's top left when one is given that does not start at (0, 0), sized within it and the page
// (pixels) plus its borders; else cascaded below the standard rectangle's top in steps of half the
// menu-bar height past the content tops of the other visible document windows (front to back),
// within the available area.
qk::RectTemplate<long> StandardStatePlace(const qk::RectTemplate<long>& standard, const qk::RectTemplate<long>* area,
                                          long menuBarHeight, const std::vector<long>& otherTops,
                                          const qk::RectTemplate<long>& available, long pageWidth, long pageHeight);
// The window's largest (zoomed) size from the document's page; nothing without a window.
void SetupDocumentWindowMaxZoomSize(Document& document);
// The document window's standard rectangle: its standard size at the top left of the screen area
// within the docked palettes (the whole area when the document has no standard size).
qk::RectTemplate<long> DocumentWindowStandardRect(const Document* document, compat::Window* window);
// The window's standard and user states from that place; the window moves there and takes its
// size, at least kMinZoomedWindowWidth wide.
void Doc_SetStandardState(Document* document, const qk::RectTemplate<short>* area);

// Save options of MaybeSaveCurDocument (four-character codes).
inline constexpr std::uint32_t kSaveOptionNo = 0x6E6F2020;  // 'no  '
inline constexpr std::uint32_t kSaveOptionYes = 0x79657320;  // 'yes '
inline constexpr std::uint32_t kSaveOptionAsk = 0x61736B20;  // 'ask '
// The alert of the save question when a window closes.
inline constexpr int kCloseSaveAlert = 15;
inline constexpr std::int16_t kUserCanceled = -128;

// Saves (asking, unless the option or the document's save-on-close flag says otherwise) and
// closes a document: 0, -128 when cancelled (the document stays open), or a save or close
// status.
std::int16_t MaybeSaveCurDocument(Document* document, int alertId, std::uint32_t saveOption, bool closeAfterSaving);
// The close box and Close command of a window: 0 for a window without a document.
std::int16_t CloseMyWindow(compat::Window* window);

// Remakes the document's window as kind 11 (a document window) or 12 (no window on screen): 0,
// -50 for another kind or a document without a window, -54 when no window could be made.
std::int16_t ChangeDocWindowKind(Document* document, short kind);
