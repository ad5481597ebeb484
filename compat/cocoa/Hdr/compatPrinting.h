// The printing system: one printer here, GTK's print-to-PDF printer, with its default paper (the
// locale's) at 72 dots per inch and its default job settings. Tests can take the printer away.
#pragma once

#include "compatCarbonTypes.h"
#include "compatWindows.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace compat {

// No printer to open a session on.
inline constexpr OSStatus kPMNoDefaultPrinter = -30872;

// A page format in points (72 per inch): the paper and the printable area's margins.
struct PrintPaper {
    std::string name;
    double width = 0;
    double height = 0;
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;
    double resolution = 72;
};

class PrintingSession {
public:
    virtual ~PrintingSession() = default;
    virtual const std::string& PrinterName() const = 0;
    virtual PrintPaper DefaultPaper() const = 0;
};

// A session on the current printer: noErr and the session, or kPMNoDefaultPrinter.
OSStatus CreatePrintingSession(std::unique_ptr<PrintingSession>& session);
// Tests: whether a printer is there (true at start).
void SetPrinterAvailableForTesting(bool available);

// The page format a page-setup dialog edits: the paper (with its printable margins) and the
// orientation (1 portrait, 2 landscape, 3 reverse portrait, 4 reverse landscape).
struct PageSetupValues {
    PrintPaper paper;
    int orientation = 1;
};
// What a print dialog edits: the page range (last 0xFFFFFFFF: to the end), copies, job name.
struct PrintDialogValues {
    std::uint32_t firstPage = 1;
    std::uint32_t lastPage = 0xFFFFFFFFu;
    std::uint32_t copies = 1;
    std::string jobName;
    // The printer chosen, and the file the print-to-file printer writes (a path; empty for
    // other printers).
    std::string printerName;
    std::string outputFile;
};
using PageSetupDone = std::function<void(bool accepted, const PageSetupValues& values)>;
using PrintDialogDone = std::function<void(bool accepted, const PrintDialogValues& values)>;

// The page-setup and print dialogs, non-modal and attached to the parent window when one is
// given: the answer (with the values the user chose when accepted) arrives through the
// completion from the event loop. Headless, the next scripted answer is given at once; without
// one HeadlessStall is thrown.
void RunPageSetupDialog(WindowRef parent, const PageSetupValues& values, PageSetupDone done);
void RunPrintDialog(WindowRef parent, const PrintDialogValues& values, PrintDialogDone done);
// Headless answers, taken in order (values null: the dialog's own values come back).
void PushPageSetupAnswer(bool accepted, std::optional<PageSetupValues> values = std::nullopt);
void PushPrintDialogAnswer(bool accepted, std::optional<PrintDialogValues> values = std::nullopt);
// Whether a page-setup or print dialog of the toolkit is up (GTK only).
bool PrintDialogShowing();

// A finished print job handed to the toolkit's print operation: its pages, each drawn already
// (a surface of the paper's size in points, y down, replayed onto the printer's page).
struct PrintOperationJob {
    double paperWidth = 0;  // points
    double paperHeight = 0;
    std::vector<cairo_surface_t*> pages;  // not owned
    std::string jobName;
    std::uint32_t copies = 1;
    // Set: the pages are exported as PDF to this file; else printed on the printer named (the
    // default printer when empty).
    std::string exportFile;
    std::string printerName;
    WindowRef parent = nullptr;
};
// Runs GTK's print operation without a dialog: noErr, userCanceledErr when it was cancelled,
// ioErr when it failed, paramErr without the GTK backend.
OSStatus RunPrintOperation(const PrintOperationJob& job);

}  // namespace compat
