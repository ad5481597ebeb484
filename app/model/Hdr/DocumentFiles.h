#pragma once
// Which document shows which file or window, the window counter of untitled names, the last
// stationery pad and the two menu titles made from files. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

class CwDocument;
class CwFile;
class Document;
namespace compat {
class Window;
}

// Incremented for every untitled name; only grows.
extern std::int16_t gWindowNumber;

// The file's name (or with fullPath its path) as UTF-8 through the display-path rule; "" when it
// has none.
std::string FileDisplayText(const CwFile& file, bool withoutExtension, bool fullPath);

// The first open document whose current file is the file (same file on disk), or null.
Document* FileToDocument(const CwFile& file);
// The first open document shown in the window, or null (also for no window).
Document* WindowToDocument(const compat::Window* window);

// Copies the last stationery pad into the file and returns its existence status; -43 when there
// is none.
std::int16_t GetLastStationeryPad(CwFile& file);
// A file becomes the last stationery pad and is stored as "Last Used Stationery"; in every case
// the new-document title is republished.
void SaveLastStationeryPad(const CwFile* file);
// Scripts never run on this platform: always -43.
std::int16_t GetLastSuccessfullArdentel(CwFile& file);
// Republish the titles of the new-document and re-run-script items ("newDocumentTitle",
// "reRunArdentelTitle"); nothing until a GUI description is loaded.
void UpdateNewDocumentTitle();
void UpdateReRunArdentelTitle();
// Forgets the last stationery pad (tests, and the end of the program).
void ForgetLastStationeryPad();
// Tests: the pad without storing it.
void SetLastStationeryPadForTesting(const CwFile* file);

// Warns that the format chosen for `name` loses data (dialog `dialogId`, item 3 the check box
// that keeps warning) while "warnAboutDataLoss" is on: 0 to go on, -128 to stop.
std::int16_t ShowDataLossDialog(std::int16_t dialogId, const std::string& name);
