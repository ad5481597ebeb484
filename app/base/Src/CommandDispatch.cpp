/*
 * Runs commands by number and keeps the state behind the Repeat menu item. HandleCommand finds the
 * handler in CommandStash, executes it for a document or a selection, then has the view check for
 * changed data if the document still exists. SSetLastCommand records a number and its display
 * text, which the title, the enable check and DoRepeat all read. DoRepeat feeds the recorded
 * number back through HandleCommand, so a repeated command takes the same path as a first run.
 */
#include "CommandDispatch.h"

#include "EnableVisitor.h"
#include "ZvContextMenuService.h"
#include "ZvGuiModelService.h"
#include "ZvModelService.h"
#include "ZvSelectionService.h"
#include "ZvServices.h"
#include "ZvShellService.h"
#include "ZvToolService.h"
#include "ZvViewService.h"

// True only while DoRepeat is running; its local guard clears the flag on return and when an
// exception passes through.
bool gRepeating = false;
double gLastParam1 = 0;
double gLastParam2 = 0;
qk::PointTemplate3D<double> gLastParam4;
qk::PointTemplate3D<double> gLastParam5;
Page* gLastParam6 = nullptr;
bool gLastParam7 = false;

namespace {

// Zero means that no command has been recorded yet.
CommandNumber sLastCommand = 0;
// Stays empty when the command was recorded without a GUI context or has no viewable text;
// EnableIfRepeatable then disables Repeat, except for kFakeMove.
std::optional<std::string> sLastCommandString;

// Makes a GUI context current for a scope, and the previous one again afterwards.
class ContextGuard {
public:
    // The previous context is read in the initialiser list, before the body replaces it; reading
    // it later would save the new one.
    explicit ContextGuard(const std::shared_ptr<ToolbarContext::Context>& context)
        : m_previous(ZvServices::GuiModel()->SGetCurrentContext())
    {
        ZvServices::GuiModel()->SSetCurrentContext(context);
    }
    ~ContextGuard() { ZvServices::GuiModel()->SSetCurrentContext(m_previous); }
    ContextGuard(const ContextGuard&) = delete;
    ContextGuard& operator=(const ContextGuard&) = delete;

private:
    std::shared_ptr<ToolbarContext::Context> m_previous;
};

// The Repeat item's title for the last command: the prefix and the command's text, or the
// "unavailable" text; none when the prefix text is missing.
std::optional<std::string> RepeatTitle(CommandNumber number)
{
    ZvGuiModelService& gui = ZvServices::GuiModel().Get();
    const std::optional<std::string> unavailable = gui.SGetLocalizedText("MenuItem_Repeat_Unavailable");
    if (number == 0 || !CommandHandler::SLastCommandEnabled())
        return unavailable;
    // kFakeMove has no substitute in MapRepeatCommand, so its text comes from a localized string
    // of its own.
    const std::optional<std::string> text = number == kFakeMove ? gui.SGetLocalizedText("MenuItem_FakeMove")
                                                                : gui.SGetUserViewableString(MapRepeatCommand(number));
    if (!text || text->empty())
        return unavailable;
    const std::optional<std::string> prefix = gui.SGetLocalizedText("MenuItem_RepeatPrefix");
    if (!prefix)
        return std::nullopt;
    // No separator is added, so the prefix must bring its own space: "Repeat " and "Rotate" give
    // "Repeat Rotate".
    return *prefix + *text;
}

}  // namespace

// Gives the command whose handler and text stand in for an action recorded under a fake number:
// kFakeRotate is shown and enabled as kShowRotationDialog. Other numbers pass through unchanged.
CommandNumber MapRepeatCommand(CommandNumber number)
{
    switch (number) {
    case kFakeRotate:
        return kShowRotationDialog;
    case kFakeResize:
        return kShowScaleDialog;
    case kFakeCopy:
        return CommandCode("copy");
    default:
        return number;
    }
}

void CommandHandler::SSetLastCommand(CommandNumber number)
{
    // Skipping kRepeatLastAction keeps Repeat from recording itself, which would make
    // SLastCommandEnabled call EnableIfRepeatable and that call it back without end.
    if (number == kRepeatLastAction || number == CommandCode("sall") || number == sLastCommand)
        return;
    sLastCommand = number;
    sLastCommandString.reset();
    ZvGuiModelService& gui = ZvServices::GuiModel().Get();
    if (!gui.SHasContext())
        return;
    sLastCommandString = gui.SGetUserViewableString(MapRepeatCommand(number));
    // RepeatTitle asks SLastCommandEnabled, which reads sLastCommand, so the new number must
    // already be stored here.
    const std::optional<std::string> title = RepeatTitle(number);
    gui.SSetSourcedString(gui.SGetDataSourceFromTag(kRepeatMenuItemTitleTag), title);
}

bool CommandHandler::SLastCommandEnabled()
{
    const CommandHandler* handler = CommandStash::Instance().GetHandler(MapRepeatCommand(sLastCommand));
    if (!handler || !handler->GetEnableCallback())
        return false;
    // The check is made against the front document, with no selection taken into account,
    // whichever document the command ran on.
    EnableVisitor visitor(ZvServices::View()->FrontDocument(), nullptr, nullptr);
    const EnableStatus status = handler->GetEnableCallback()(&visitor);
    return status == kEnabled || status == kEnabledUncached;
}

CommandNumber CommandHandler::SLastCommand() { return sLastCommand; }

const std::optional<std::string>& CommandHandler::SLastCommandString() { return sLastCommandString; }

CommandStatus HandleCommand(CommandNumber number, Document* document)
{
    // Number 0 runs nothing; it only completes the document's context menu and reports success.
    if (number == 0) {
        if (document)
            ZvServices::ContextMenus()->HandleCompletedContextMenu(*document);
        return 0;
    }
    CommandStatus status = 0;
    {
        // A command without a document (a menu of files with no window open) keeps the current
        // context, where its auxiliary data lives.
        const std::shared_ptr<ToolbarContext::Context> context = document
            ? ZvServices::GuiModel()->GetAssociatedGUIContext(*document)
            : ZvServices::GuiModel()->SGetCurrentContext();
        // The guard lasts to the end of this block, so the data check still runs in the command's
        // context, while the context menu is completed after the previous one is back.
        const ContextGuard guard(context);
        ZvServices::Shell()->App_InvalMenus();
        CommandHandler* handler = CommandStash::Instance().GetHandler(number);
        if (!handler)
            return kCommandParamErr;
        {
            const CommandStash::Running running(handler);
            status = handler->Execute(document);
        }
        // A command may close its own document: then neither the check nor the completion.
        if (document && !ZvServices::View()->DocumentExists(*document))
            document = nullptr;
        if (document && number != CommandCode("undo"))
            ZvServices::View()->CheckDataChange(*document, false);
    }
    if (document)
        ZvServices::ContextMenus()->HandleCompletedContextMenu(*document);
    return status;
}

// Unlike the document overload, this one neither switches the GUI context nor completes a context
// menu.
CommandStatus HandleCommand(CommandNumber number, const ZvSelection& selection)
{
    if (number == 0)
        return 0;
    ZvServices::Shell()->App_InvalMenus();
    CommandHandler* handler = CommandStash::Instance().GetHandler(number);
    if (!handler)
        return kCommandParamErr;
    ZvModelService& model = ZvServices::Model().Get();
    // The document is taken before the command, which may delete the page.
    Document* document = nullptr;
    if (Page* page = model.SelectionPage(selection)) {
        // ModifiedLasso is called before the command runs, and only when the page has at least one
        // lassoed item.
        const ZvSelection* lassoed = model.PageLassoedOnly(*page);
        if (lassoed && model.NumItemsLassoed(*lassoed) > 0)
            ZvServices::Tools()->ModifiedLasso(*page);
        document = model.PageDocument(*page);
    }
    CommandStatus status = 0;
    {
        const CommandStash::Running running(handler);
        status = handler->Execute(selection);
    }
    if (document && ZvServices::View()->DocumentExists(*document))
        ZvServices::View()->CheckDataChange(*document, false);
    return status;
}

CommandStatus DoRepeat(Document* document)
{
    struct Repeating {
        Repeating() { gRepeating = true; }
        ~Repeating() { gRepeating = false; }
    } repeating;
    // The number goes in unmapped, so a recorded kFakeRotate is looked up under its own number,
    // not as kShowRotationDialog. With nothing recorded, 0 takes HandleCommand's early exit.
    return HandleCommand(sLastCommand, document);
}

EnableStatus EnableIfRepeatable(EnableVisitor* visitor)
{
    if (sLastCommand == 0 || !CommandStash::Instance().HasHandler(MapRepeatCommand(sLastCommand)))
        return kDisabled;
    Document* document = visitor ? visitor->GetDocument() : nullptr;
    if (!document)
        return kDisabled;
    // Repeat needs something to undo and nothing to redo, so it is disabled right after an undo
    // that can be redone.
    if (ZvServices::Selection()->RedoEnabled(*document) || !ZvServices::Selection()->UndoEnabled(*document))
        return kDisabled;
    if (!CommandHandler::SLastCommandEnabled())
        return kDisabled;
    if (sLastCommand == kFakeMove)
        return kEnabled;
    return sLastCommandString && !sLastCommandString->empty() ? kEnabled : kDisabled;
}

void RegisterRepeatCommand()
{
    // A text source (type 1) found by its tag (number 0).
    ZvServices::GuiModel()->InstallDataSource(0, 1, kRepeatMenuItemTitleTag);
    auto* handler =
        new OSErrCommandHandlerDoc(kRepeatLastAction, "repeatLastAction", DoRepeat, EnableIfRepeatable, nullptr);
    handler->SetOwned(true);
}
