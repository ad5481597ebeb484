#pragma once
// The page setup and print dialogs of the dialogs slot, run through a printing session on the
// document's window, and the print job's output: GTK's print operation when the program has a
// display, the print-to-PDF printer otherwise.

#include "DocumentPrint.h"

#include "ZvDialogService.h"

#include <memory>

// Runs the printing session's dialogs; every other member goes to the provider installed before
// (the slot's own answer when there was none).
class PrintDialogService : public ForwardingDialogService {
public:
    explicit PrintDialogService(std::shared_ptr<ZvDialogService> next);

    std::int16_t RunPageSetupDialog(Document& document, PrintPageFormat& format, bool sheetAllowed,
                                    std::function<void(bool)> done, bool& isSheet, bool& accepted) override;
    std::int16_t RunPrintDialog(Document& document, PrintJobSettings& settings, bool sheetAllowed,
                                std::function<void(bool)> done, bool& isSheet, bool& accepted) override;
};

// A print job's pages recorded and handed to GTK's print operation at the end: exported as PDF
// to the settings' output file when one is named, else printed on the settings' printer.
std::unique_ptr<PrintJobOutput> MakeGtkPrintJobOutput();

// Fills the dialogs slot's page setup and print dialogs and lets print jobs use GTK's print
// operation whenever the GTK backend runs.
void InstallPrintingServices();
