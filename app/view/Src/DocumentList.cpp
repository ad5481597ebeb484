/*
 * Keeps the menu of open documents in step with gDocumentList. HandleDocumentListChange rebuilds
 * the whole command list and stores in each command a text reference to its document.
 * SetFrontDocument and SelectIfFrontDocument later use that reference to find the document to
 * bring forward or to mark.
 */
#include "DocumentList.h"

#include "AppGlobals.h"
#include "Document.h"
#include "DocumentWindows.h"
#include "EnableVisitor.h"
#include "MenuUtilities.h"
#include "PublishedCommandLists.h"
#include "WindowUtilities.h"
#include "ZvGuiModelService.h"

#include <cstdint>
#include <vector>

namespace {

EnableStatus EnableAlways(EnableVisitor*) { return kEnabled; }

Document* FrontDocumentOfWindows() { return WindowToDocument(FrontDocWindow()); }

}  // namespace

// The address as a decimal number. It is only ever compared with other such texts, never turned
// back into a pointer, so a reference to a closed document does no harm.
std::string DocumentRefText(const Document* document)
{
    return std::to_string(reinterpret_cast<std::uintptr_t>(document));
}

void InstallOpenDocumentsSource() { ZvServices::GuiModel()->InstallDataSource(0, 2, kOpenDocumentsTag); }

void HandleDocumentListChange()
{
    if (!ZvServices::GuiModel()->SHasContext())
        return;
    CleanArrayOfCommands(kOpenDocumentsTag);
    std::vector<ToolbarContext::DynamicCommandDefinition> definitions;
    int n = 0;
    for (Document* document : gDocumentList) {
        const std::string title = CwDocument::SGetUserVisibleTitle(document);
        if (!CwDocument::SIsDocumentVisible(document) || title.empty())
            continue;
        const CommandNumber command = MenuMgr_AllocateCommandID();
        // An ID of 0 means that none could be had. The list ends there, and the entries made so
        // far are still published.
        if (command == 0)
            break;
        // Counted after the tests above, so hidden or untitled entries leave no gap in the
        // numbering.
        ++n;
        ToolbarContext::DynamicCommandDefinition definition;
        definition.command = command;
        // The second listed document, titled Sketch, reads "&2 Sketch", where the ampersand marks
        // the digit as the menu's access key.
        definition.text = "&" + std::to_string(n) + " " + title;
        definition.properties["documentRef"] = DocumentRefText(document);
        definitions.push_back(definition);
        auto* handler = new VoidCommandHandlerCmd(command, "document_" + document->GetName(), SetFrontDocument,
                                                  EnableAlways, SelectIfFrontDocument);
        handler->SetOwned(true);
    }
    PublishCommandList(kOpenDocumentsTag, definitions, true);
}

void SetFrontDocument(CommandNumber command)
{
    const std::optional<std::string> ref = ZvServices::GuiModel()->SGetAuxDataProperty(command, "documentRef");
    if (!ref || ref->empty())
        return;
    // A closed document is no longer listed, so its reference matches nothing.
    for (Document* document : gDocumentList)
        if (DocumentRefText(document) == *ref)
            document->SelectWindow();
}

SelectionResult SelectIfFrontDocument(EnableVisitor* visitor, CommandNumber command, EnableStatus status)
{
    SelectionResult result{status, 0};
    Document* front = FrontDocumentOfWindows();
    if (!visitor || !front)
        return result;
    const std::optional<std::string> ref = ZvServices::GuiModel()->SGetAuxDataProperty(command, "documentRef");
    // The incoming status is passed through unchanged. Only the selection tells the front
    // document's entry from the others.
    if (ref && *ref == DocumentRefText(front))
        result.selection = 2;
    return result;
}
