/*
 * Carries out the document commands (new, open, close, save, revert, report, quit) and opens help
 * topics. FileMenu first ends text editing and calls SaveUndo, then switches on the command number
 * and returns the status of the branch taken, or 0 when no branch did anything. The enabling
 * callbacks ask about the front document, while the handler gets its document as an argument and
 * therefore tests it again. Help commands take a separate way through a table of topics and a
 * handler that reports no status.
 */
#include "AppStartup.h"

#include "ClosingRoad.h"
#include "CommandRows.h"
#include "CommandStash.h"
#include "CwFile.h"
#include "CwPortBase.h"
#include "Document.h"
#include "DocumentFiles.h"
#include "EnableVisitor.h"
#include "InputPolling.h"
#include "Page.h"
#include "PlatformHooks.h"
#include "SaveRoad.h"
#include "WindowUtilities.h"
#include "ZvServices.h"
#include "ZvShellService.h"
#include "ZvViewService.h"

#include "compatDialogs.h"
#include "compatInput.h"
#include "compatWindows.h"

#include <map>

namespace {

constexpr CommandNumber kRevertDocumentCommand = 23;
constexpr CommandNumber kPropertyReportCommand = 33;
constexpr CommandNumber kRunArdentelCommand = 19;
constexpr CommandNumber kReRunArdentelCommand = 20;
constexpr CommandNumber kCheckForUpdatesCommand = 11;
constexpr std::uint32_t kStationeryFileType = 0x73565453;  // 'sVTS'
constexpr std::uint32_t kAskMode = 0x61736B20;  // 'ask '
constexpr std::int16_t kUntitledString = 13;

Document* FrontDocument() { return ZvServices::View()->FrontDocument(); }

EnableStatus EnableAlwaysHere(EnableVisitor*) { return kEnabled; }
EnableStatus EnableNever(EnableVisitor*) { return kDisabled; }
// No embedded editing exists here, so these only ask for a front document.
EnableStatus EnableIfFrontDocument(EnableVisitor*) { return FrontDocument() ? kEnabled : kDisabled; }

EnableStatus EnableIfDocumentSaveable(EnableVisitor*)
{
    const Document* document = FrontDocument();
    return document && document->IsModified() ? kEnabled : kDisabled;
}

EnableStatus EnableIfDocumentRevertable(EnableVisitor* visitor)
{
    // The visitor may be null, in which case the callback is called directly. Reverting needs
    // whatever saving needs, so an answer other than enabled is handed back unchanged.
    const EnableStatus saveable =
        visitor ? visitor->TestCallback(EnableIfDocumentSaveable) : EnableIfDocumentSaveable(visitor);
    if (saveable != kEnabled && saveable != kEnabledUncached)
        return saveable;
    const Document* document = FrontDocument();
    if (!document)
        return kDisabled;
    // A parent type of 0 rules out reverting even for a document with changes.
    return document->GetParentType() != 0 ? kEnabled : kDisabled;
}

// Listeners see a new or reverted content, but the document counts as unchanged.
void AnnounceFreshContent(Document& document)
{
    // The modified mark is there for the duration of CheckDataChange. Clearing it has to come
    // last: otherwise the fresh document would count as changed, and saving would be enabled at
    // once.
    document.SetModified();
    ZvServices::View()->CheckDataChange(document, false);
    document.ClearModified();
}

const std::map<CommandNumber, const char*>& HelpTopics()
{
    // Built on the first call and shared from then on. Numbers 7 and 11 are registered as help
    // commands but have no topic in this table, so HelpMenu does nothing for them.
    static const std::map<CommandNumber, const char*> topics = {
        {1, "0-Intro_10"},  {2, "Zelvane_HotKeys"},    {3, "1-Basics_10"},       {4, "recent additions"},
        {6, "2-Tutorials"}, {8, "Querying SciFinder"}, {9, "About This Manual"},
    };
    return topics;
}

}  // namespace

// True while a visible sheet hangs on the document's window. The sheet is found by walking the
// window list and asking for parents. FileMenu uses the answer to ignore a save while such a sheet
// is up.
bool IsUpdate(const Document* document)
{
    const compat::Window* window = document ? document->GetWindow() : nullptr;
    if (!window)
        return false;
    for (compat::WindowRef candidate : compat::GetWindowList())
        if (candidate->IsVisible() && compat::GetSheetParent(candidate) == window)
            return true;
    return false;
}

const char* HelpTopicFor(CommandNumber command)
{
    // A number without a topic gives null, which the caller has to test before using the result.
    const auto found = HelpTopics().find(command);
    return found == HelpTopics().end() ? nullptr : found->second;
}

void HelpMenu(Document*, CommandNumber command)
{
    // There is no update check on this platform (command 11 does nothing).
    if (const char* topic = HelpTopicFor(command))
        OpenHelpURL(topic);
}

// Tries the last stationery pad first and falls back to an empty window. Status starts at -1, so
// having no pad and failing to open one lead to the same second attempt. If CreateNewDocWindow()
// then says no, the earlier status is returned.
CommandStatus DoNew(int viewType)
{
    Document* document = nullptr;
    CommandStatus status = -1;
    CwFile pad;
    if (GetLastStationeryPad(pad) == 0) {
        pad.type = kStationeryFileType;
        status = ZvServices::View()->App_OpenDocument(&document, &pad, viewType, kStationeryFileType);
    }
    if (status != 0 && CreateNewDocWindow()) {
        // Whatever the failed attempt left in the pointer is dropped, so the test below sees just
        // what NewDocWindow made.
        document = nullptr;
        status = ZvServices::View()->NewDocWindow(&document, nullptr, kDocumentWindowKind, viewType, 0);
        if (status == 0 && document) {
            document->Untitled(kUntitledString);
            // A shown view comes to the front visible.
            if (compat::Window* window = document->GetWindow(); window && viewType == 0)
                window->Show();
            document->SelectWindow();
            CwPortBase* port = document->GetPort();
            document->DoScrolling(port, nullptr, nullptr);
        }
    }
    // Reached on success and on failure alike.
    RevokeAndRegisterOle();
    return status;
}

CommandStatus FileMenu(Document* document, CommandNumber command)
{
    // Editing ends before the switch, so that saving or closing works on a text that is no longer
    // being edited. This happens for every command that comes with a document, also for those that
    // do not use it, such as open.
    if (document) {
        if (Page* page = document->GetMainPage())
            page->EndEditing();
        SaveUndo();
    }
    CommandStatus status = 0;
    switch (command) {
    case kNewDocumentCommand:
        status = DoNew(0);
        // The new document is found as the front one, since DoNew returns a status and no pointer;
        // the document passed in is still the old one. Success does not promise a front document,
        // hence the second test.
        if (status == 0)
            if (Document* made = FrontDocument())
                AnnounceFreshContent(*made);
        break;
    case kOpenDocumentCommand:
        status = ZvServices::Shell()->DoOpen(nullptr, false);
        break;
    case kCloseDocumentCommand:
        // With the Option key down, closing one window becomes the same as closing all of them.
        if (KB_TestKeyDown(compat::kKeyCodeOption))
            status = CloseAllWindows(FrontDocWindow());
        else if (compat::Window* window = FrontDocWindow())
            status = ZvServices::View()->CloseMyWindow(window);
        break;
    case kCloseAllDocumentsCommand:
        status = CloseAllWindows(FrontDocWindow());
        break;
    case kSaveDocumentCommand:
        // A missing document or a sheet that is still up makes this a silent no-op with status 0.
        if (document && !IsUpdate(document))
            status = SaveCurrent(*document, false, false, 0);
        break;
    case kSaveDocumentAsCommand:
        if (document && !IsSaveCopyAs())
            status = DoSaveCocoa(*document, false, 0, false, false);
        break;
    case kRevertDocumentCommand:
        // The guard repeats part of the enabling test because the handler acts on the document it
        // was given, which need not be the one the callback looked at.
        if (document && document->IsModified() && !IsRevert()) {
            status = ZvServices::View()->DoRevert(*document);
            AnnounceFreshContent(*document);
            if (CwPortBase* port = document->GetPort())
                port->InvalAll();
        }
        break;
    case kPropertyReportCommand:
        if (document)
            status = ZvServices::Shell()->SaveDocumentChemicalProperties(*document);
        break;
    case kQuitCommand:
        if (!CheckInPlaceEditingSession()) {
            status = DoQuit(kAskMode, true);
            ShutdownOle();
        }
        break;
    default:
        break;
    }
    return status;
}

void RegisterFileCommands()
{
    // Running scripts is not available on this platform: those two stay disabled.
    RegisterDocCommands({
        {kQuitCommand, "quit", EnableAlwaysHere, FileMenu},
        {kPropertyReportCommand, "saveDocumentSelectionsChemicalPropertyReport", EnableIfFrontDocument, FileMenu},
        {kSaveDocumentCommand, "saveDocument", EnableIfDocumentSaveable, FileMenu},
        {kSaveDocumentAsCommand, "saveDocumentAs", EnableIfFrontDocument, FileMenu},
        {kNewDocumentCommand, "newDocument", EnableAlwaysHere, FileMenu},
        {kRevertDocumentCommand, "revertDocument", EnableIfDocumentRevertable, FileMenu},
        {kCloseDocumentCommand, "closeDocument", EnableIfFrontDocument, FileMenu},
        {kCloseAllDocumentsCommand, "closeAllDocuments", EnableIfFrontDocument, FileMenu},
        {kOpenDocumentCommand, "openDocument", EnableAlwaysHere, FileMenu},
        {kRunArdentelCommand, "runArdentel", EnableNever, FileMenu},
        {kReRunArdentelCommand, "reRunArdentel", EnableNever, FileMenu},
    });
    const std::pair<CommandNumber, const char*> helpRows[] = {
        {1, "showHelpContents"}, {3, "showHelpGettingStarted"},   {6, "showHelpTutorials"},
        {9, "showHowToUseHelp"}, {7, "showHelpArdentel"},         {8, "showHelpSciFinder"},
        {4, "showWhatsNewHelp"}, {2, "showShortcutsAndKeysHelp"}, {kCheckForUpdatesCommand, "checkForUpdates"},
    };
    CommandStash& stash = CommandStash::Instance();
    // The callback shared by the help rows is entered once, ahead of the rows that refer to it.
    stash.Add(EnableAlwaysHere);
    // These rows do not go through RegisterDocCommands: HelpMenu returns nothing, so it needs the
    // void kind of handler. The title is left null.
    for (const auto& [number, name] : helpRows)
        stash.Add(number, name, new VoidCommandHandlerDocCmd(number, name, HelpMenu, EnableAlwaysHere, nullptr));
}
