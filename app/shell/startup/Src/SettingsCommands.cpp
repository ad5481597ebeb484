/*
 * Applies stored settings to the lassoed objects, to the document, or to both. ApplyMenu starts
 * from the selection and may include the document; ApplyDocMenu starts from the document and may
 * include its existing objects. Both ask through an alert whose second button cancels, then leave
 * the file handling to DoGetParams, whose two flags say whether objects and document are affected.
 * Only the command that reuses the document's own settings works without a question or a file.
 */
#include "SettingsCommands.h"

#include "CommandRows.h"

#include "CwAlert.h"
#include "DocSettings.h"
#include "Document.h"
#include "Page.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvShellService.h"
#include "ZvViewService.h"

namespace {

constexpr std::int16_t kAlsoDocumentSettingsAlert = 648;
constexpr std::int16_t kSettingsAlsoExistingAlert = 647;

EnableStatus EnableIfLassoed(EnableVisitor*)
{
    Document* document = ZvServices::View()->FrontDocument();
    const ZvLassoedOnly* lasso = document ? document->LassoedOnly() : nullptr;
    return lasso && !lasso->GetObjects().empty() ? kEnabled : kDisabled;
}

EnableStatus EnableIfDocOpen(EnableVisitor*) { return ZvServices::View()->FrontDocument() ? kEnabled : kDisabled; }

// Stops at the first top-level page that holds an object; null page entries are skipped.
bool HoldsObjects(const Document& document)
{
    for (const Page* page : document.GetTopLevelPages())
        if (page && !page->GetObjects().empty())
            return true;
    return false;
}

}  // namespace

// Gives 0 when there is no writable document, -128 (the classic Mac OS code for a user cancel) on
// answer 2, and otherwise the status of the applying call.
CommandStatus ApplyMenu(Document* document, CommandNumber command)
{
    if (!document || !document->Writable())
        return 0;
    CommandStatus status = 0;
    if (command == kApplyCurrentDocumentSettingsCommand) {
        DocSettings settings;
        GetSettingsFrom(document, &settings);
        if (const ZvLassoedOnly* lasso = document->LassoedOnly())
            status = document->ApplyParams(*lasso, &settings, {}, true, false, 0, 0);
    } else {
        // Answer 1 extends the settings to the document; an answer other than 1 or 2 keeps them to
        // the objects.
        const short answer = StringAlert(kCautionAlert, kAlsoDocumentSettingsAlert, nullptr, document->GetName());
        if (answer == 2)
            return -128;
        // A style sheet chosen in the open dialog, or named by a menu item.
        status = ZvServices::Shell()->DoGetParams(*document, true, answer == 1, command);
    }
    // Reached after success and failure alike; the early returns above leave the last command as
    // it was.
    CommandHandler::SSetLastCommand(0);
    return status;
}

CommandStatus ApplyDocMenu(Document* document, CommandNumber command)
{
    if (!document || !document->Writable())
        return 0;
    // A document without objects gets no question, and its settings change with this flag still
    // false.
    bool toObjects = false;
    if (HoldsObjects(*document)) {
        const short answer = StringAlert(kCautionAlert, kSettingsAlsoExistingAlert, nullptr);
        if (answer == 2)
            return -128;
        toObjects = answer == 1;
    }
    const CommandStatus status = ZvServices::Shell()->DoGetParams(*document, toObjects, true, command);
    CommandHandler::SSetLastCommand(0);
    return status;
}

void RegisterSettingsCommands()
{
    RegisterDocCommands({
        {kGrabObjectSettingsCommand, "askForFileToGrabObjectSettings", EnableIfLassoed, ApplyMenu},
        {kApplyCurrentDocumentSettingsCommand, "applyObjectSettingsFromCurrentDocument", EnableIfLassoed, ApplyMenu},
        {kGrabDocumentSettingsCommand, "askForFileToGrabDocumentSettings", EnableIfDocOpen, ApplyDocMenu},
    });
}
