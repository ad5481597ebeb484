// How a document is saved, and safe save: a document is written into a temporary file beside
// its target, which replaces the target only when the whole write succeeded, so a failed save
// never leaves a half-written file in place of the old one. One save at a time, main thread
// only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CwFile;
class Document;

using OSErr = std::int16_t;

// ---- safe save --------------------------------------------------------------------------------

// Before a native save: clears the undo stack, types the file ('ZVTS' or 'ZVTT', 'sVTS' or
// 'sVTT' as stationery) and makes it the document's current file; the autosave file goes. 0.
OSErr PrepareWritingFile(Document& document, CwFile& file, bool asStationery);
// Opens the file for writing; when it exists the file object is redirected to a fresh
// "ZV_Temp.<n>" reserved in the same folder. Closing the document's open file first may fail:
// the document then becomes untitled and 941 is returned.
OSErr SafeOpen(Document& document, CwFile& file);
// Ends a native save: a template's preview picture (made when it has none) and grid go into the
// file's resources (a resource error ends the save, the target untouched); closes the forks,
// exchanges the temporary file, sets the stationery bit, reopens the file for reading (or, as
// stationery, leaves the document untitled), clears the modified flag and lists the file among
// the recent files. The final status.
OSErr DoneWritingFile(Document& document, CwFile* file, OSErr status, bool asStationery, bool locked);
// A template's preview picture ('PICT' 200) and its grid's cell height and width ('ZVTT' 0, two
// big-endian 16-bit numbers) into the file's resources: true when both were written; false without
// a picture (the status untouched) or with the resource error in the status.
bool WritePictFile(Document& document, CwFile& file, bool asStationery, CwFile* scratch, OSErr& status);
// With status 0 the temporary file replaces the target; otherwise what was written is deleted
// (never a target that existed before). The file object names the target again afterwards.
OSErr ExchangeTempFile(OSErr status, CwFile& file);

// ---- the save road ----------------------------------------------------------------------------

// The proposed name of the save panel: the current file's, for stationery the source file's, the
// document's, else the localized "UNTITLED_DOCUMENT_NAME".
std::string GetDocumentsSaveName(const Document& document, bool useSourceFile);
// Saves in place, or through the save panel (-128 while it is up), as the document's file and
// save type allow (close when done, autosave, command code 16 while quitting).
OSErr SaveCurrent(Document& document, bool closeWhenDone, bool autosave, std::uint32_t command);

// What the save panel is asked to show, and what it answers with.
struct SaveRequest {
    Document* document = nullptr;
    std::string proposedName;
    std::string folder;
    bool asStationery = false;
    int captionWarning = 0;
    bool closeWhenDone = false;
    bool quitWhenDone = false;
    // The chemical-properties report is saved: no formats, no options.
    bool chemicalProperties = false;
};
// The panel: shows the request as a sheet and later calls CompleteSave with the user's choice
// (path and type), or nothing when cancelled. Nothing is shown while none is installed: the
// save then answers -128 as a cancel.
using SavePanelPresenter = std::function<void(const SaveRequest&)>;
SavePanelPresenter SetSavePanelPresenter(SavePanelPresenter presenter);
// Saving under a new name (the saveDocumentAs command): the save panel, not as stationery, with
// the "checkCopy" warning; -128 while the panel is up.
OSErr Save(Document& document);
// The save panel for a save under a new name; -128 (the save goes on when the panel ends).
OSErr DoSaveCocoa(Document& document, bool asStationery, int captionWarning, bool closeWhenDone, bool quitWhenDone);
// The save panel for the document's chemical-properties report ("Kelmiro Report.txt" in the home
// folder); 0.
OSErr DoSaveDocumentChemicalPropertiesCocoa(Document& document);
// The panel's confirmation: checks the target, warns about data loss, writes, and closes or
// quits when asked; the save's status, reported already.
OSErr CompleteSave(const SaveRequest& request, const std::string& path, std::uint32_t type);

// ---- format options of the save panel ---------------------------------------------------------

// The option tab a type shows: 0 line endings, 1 EPS, 2 GIF, 3 PNG, 4 TIFF, 5 nothing, 6 PDF.
int CalcCurrentTab(std::uint32_t type, bool chemicalProperties);
// The panel's option values: read from their preferences, stored back by tab on confirmation.
struct SaveOptions {
    std::int32_t tiffColor = 0, tiffCompression = 0, tiffResolution = 0;
    std::int32_t epsColor = 0, epsResolution = 0, pngResolution = 0;
    bool gifAntialiased = false, gifTransparent = false, pdfPaginated = false, pdfEmbedded = false;
    std::int32_t textLineEnding = 0;

    static SaveOptions FromPreferences();
    // Stores the values of the tab's controls only.
    void SaveVisibleSettings(int tab) const;
};

// Tests: the safe-save state is forgotten.
void ResetSafeSaveForTesting();
