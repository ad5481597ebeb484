#pragma once
// Printing a document: the layout of one printed sheet (pages side by side, or a poster centred
// on the grid of sheets with overlaps), its objects, template grid, trim marks, header and
// footer; the print road (printer check, validation of the page setup against the printer, the
// print dialog) and the print job, which draws every sheet of the page range through the PDF
// sink onto one page of the job's output each; and the page setup with its undo step.

#include "CommandStash.h"
#include "PrintSession.h"

#include "compatQuartz.h"

#include "qkRectTemplate.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CwPrint;
class Document;
class PostScriptSink;
namespace compat {
class Window;
}

// The footer printed when "drawFooter" is on and the document has no footer of its own.
inline constexpr const char* kPrintFooterTemplate = "&f  &d &t";

// ---- one sheet ----

// Draws the sheet of the column and the row (from 0) through the sink, in document units at
// scale 1; the drawing error (0 on success). The document is left as found.
std::int16_t PrintDocumentContentsToPSSink(Document& document, PostScriptSink* sink, int column, int row);

// ---- the printer and the print record ----

// 0 when a printer exists and a session opens on it; 592 without a printer; else the session's
// error.
std::int16_t CheckValidPrinter();
// The margins at half an inch, a record with the printer's defaults (made when there is none);
// the session's error, else the result of closing it.
std::int16_t MyPrintDefault(Document& document);
// Checks the printer and the record against it; 0 when printing may go on (see the print road).
std::int16_t MyPrValidate(Document& document, bool always);
// Reports a printing error the first time in the run, afterwards only when forced.
void MyPrReportError(std::int16_t code, bool force);

// ---- page setup ----

// The page setup dialog of the document; 0, or the error that kept it from opening.
std::int16_t DoPgSetUp(Document* document, bool sheetAllowed);
void DoPgSetupMenu(Document* document);
// The page setup dialog is done: an accepted setup is installed as one undo step (label 225),
// a cancelled one puts the previous record back.
void StlDialogDone(PrintSession* session, compat::Window* window, bool accepted);
// Installs a copy of a record taken from document settings, and the margins when given.
void CopyPreferences(Document& document, const CwPrint* record, const qk::RectTemplate<double>* margins);
// The record that clipboard data carries 6 bytes in (created is set); data too short to hold a
// whole record gives the printer's defaults, and nothing past its end is read.
std::unique_ptr<CwPrint> CreatePrint(bool& created, const std::string& clipboardData);
// A copy of the document's record, or none.
std::unique_ptr<CwPrint> CreatePrint(const Document& document);

// ---- printing ----

inline constexpr CommandNumber kShowPrintSetupCommand = 24;
inline constexpr CommandNumber kPrintCommand = 25;
// The page setup and print commands of the File menu.
void RegisterPrintCommands();
// -50 without a document, else PrintDocument with sheets allowed.
std::int16_t MenuPrint(Document* document);
// Deselects, makes a record when there is none, validates it and opens the print dialog; the
// job runs when the dialog is confirmed. 0 or the error that stopped it.
std::int16_t PrintDocument(Document& document, bool sheetAllowed);
void MyJobDialog(Document& document, bool sheetAllowed);
void JobDialogDone(PrintSession* session, compat::Window* window, bool accepted);
// The print job: every sheet of the settings' page range, one output page each; the first
// error met (128 turned into -128).
std::int16_t DoPrint(Document& document);

// Where a print job's pages go: each page a drawing context of the paper's size in points, y
// down from the paper's top left.
class PrintJobOutput {
public:
    virtual ~PrintJobOutput() = default;
    virtual std::int16_t BeginDocument(const PrintPageFormat& format, const PrintJobSettings& settings) = 0;
    // The page's context (owned by the output), or null with the error in status.
    virtual compat::CGContextRef BeginPage(std::int16_t& status) = 0;
    virtual std::int16_t EndPage() = 0;
    virtual std::int16_t EndDocument() = 0;
};

// The print-to-PDF printer: pages of a Cairo PDF surface written to the settings' output file.
std::unique_ptr<PrintJobOutput> MakePdfPrintJobOutput();
// The output print jobs use (the PDF printer unless a native print path installs its own);
// null restores the PDF printer. Returns the one before.
using PrintJobOutputFactory = std::function<std::unique_ptr<PrintJobOutput>()>;
PrintJobOutputFactory SetPrintJobOutputFactory(PrintJobOutputFactory factory);
