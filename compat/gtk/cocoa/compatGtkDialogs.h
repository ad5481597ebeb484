#pragma once
// The dialogs that GTK shows itself: the open dialog, the save and open sheets, page setup,
// printing and the default paper. The calls of compat/cocoa answer headless runs from their
// scripted replies and hand the real window's dialogs to these.

#include "compatFileDialogs.h"
#include "compatOpenSheet.h"
#include "compatPrinting.h"

namespace compat::gtk {

OpenDialogReply RunOpenDialog(const OpenDialogRequest& request);
void RunSaveSheet(WindowRef parent, const SaveSheetRequest& request, SaveSheetDone done);
void RunOpenSheet(WindowRef parent, const OpenSheetRequest& request, OpenSheetDone done);

void RunPageSetupDialog(WindowRef parent, const PageSetupValues& values, PageSetupDone done);
void RunPrintDialog(WindowRef parent, const PrintDialogValues& values, PrintDialogDone done);
// How many page-setup and print dialogs are up.
int PrintDialogsUp();
OSStatus RunPrintOperation(const PrintOperationJob& job);
// The locale's default paper (A4 or US Letter) with GTK's default printable margins.
PrintPaper DefaultPaper();

}  // namespace compat::gtk
