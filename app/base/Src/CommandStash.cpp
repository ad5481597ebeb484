/*
 * Registers commands by number and name in one process-wide table and runs them against whatever
 * target the caller has: a document, a page, a selection or nothing. Constructing a handler is
 * what registers it, first its enable callback and then the handler itself. The Execute overloads
 * narrow a target step by step until they reach one that the handler kind redefines, and that one
 * calls the stored function. A Running object held around a dispatch keeps an owned handler alive
 * when the command removes it meanwhile.
 */
#include "CommandStash.h"

#include "ZvContextMenuService.h"
#include "ZvModelService.h"
#include "ZvServices.h"
#include "ZvViewService.h"

#include <algorithm>

// ---- EnableHandler ----

EnableHandler::EnableHandler(EnableCallback enable, SelectCallback select)
    : m_enable(enable)
    , m_select(select)
{
    // Done in the base constructor, so the callback has its index before a CommandHandler adds
    // itself. The select callback gets no index; it is reached through the handler.
    CommandStash::Instance().Add(enable);
}

// ---- CommandHandler ----

CommandHandler::CommandHandler(CommandNumber number, std::string name, EnableCallback enable, SelectCallback select)
    : EnableHandler(enable, select)
    , m_number(number)
    , m_name(std::move(name))
{
    // A later registration of a number replaces the earlier one.
    RemoveHandler(number);
    // The removal has to come first: Add overwrites the table entry, so an owned predecessor could
    // no longer be found for deletion and its old name would keep leading to this number.
    CommandStash::Instance().Add(m_number, m_name, this);
}

// End of the fallback chain: a kind that redefines none of the overloads on the way does nothing
// and reports 0.
CommandStatus CommandHandler::Execute() { return 0; }

// Drops the document and goes on to the overload without a target, so a handler that needs no
// target still answers a call made with a document.
CommandStatus CommandHandler::Execute(Document* document)
{
    SetLastCommand();
    (void)document;
    return Execute();
}

// A toolbar supplies no target, so the call goes on with a null document and a kind that works on
// selections looks for one itself.
CommandStatus CommandHandler::Execute(ZvToolBar*)
{
    SetLastCommand();
    return Execute(static_cast<Document*>(nullptr));
}

// Narrowing runs from selection to page, page to document, document to nothing. Each step sets the
// last command again with the same number, so it is recorded whichever overload the caller enters
// by.
CommandStatus CommandHandler::Execute(Page* page)
{
    SetLastCommand();
    return Execute(GetPageDoc(page));
}

// Carries on only the page of the selection, not the selected objects; WhichobjCommandHandler
// redefines this overload to keep them.
CommandStatus CommandHandler::Execute(const ZvSelection& selection)
{
    SetLastCommand();
    return Execute(ZvServices::Model()->SelectionPage(selection));
}

void CommandHandler::SetLastCommand() const { SSetLastCommand(m_number); }

namespace {

// The lassoed-only selections of no page that stand in when there is no document at all: one
// for document targets and one for page targets, each made on first use and kept until exit.
const ZvSelection& EmptyDocSelection()
{
    static const std::shared_ptr<ZvSelection> empty = ZvServices::Model()->MakeEmptyLassoedOnly();
    return *empty;
}

const ZvSelection& EmptyPageSelection()
{
    static const std::shared_ptr<ZvSelection> empty = ZvServices::Model()->MakeEmptyLassoedOnly();
    return *empty;
}

}  // namespace

const ZvSelection& CommandHandler::GetDocSelection(Document* document)
{
    if (Page* contextPage = ZvServices::ContextMenus()->GetContextMenuPage())
        if (ZvSelection* lassoed = ZvServices::Model()->PageLassoedOnly(*contextPage))
            return *lassoed;
    if (!document)
        document = ZvServices::View()->FrontDocument();
    if (document)
        if (ZvSelection* lassoed = ZvServices::Model()->DocumentLassoedOnly(*document))
            return *lassoed;
    return EmptyDocSelection();
}

// With a context menu page, that page's document replaces the argument. If it has none, the result
// is null and the front document is not tried.
ZVObject* CommandHandler::GetDocTitleBeingEdited(Document* document)
{
    if (Page* contextPage = ZvServices::ContextMenus()->GetContextMenuPage())
        document = ZvServices::Model()->PageDocument(*contextPage);
    else if (!document)
        document = ZvServices::View()->FrontDocument();
    if (!document)
        return nullptr;
    const ZvSelection* all = ZvServices::Model()->DocumentAllObjects(*document);
    return all ? ZvServices::Model()->SelectionTitleBeingEdited(*all) : nullptr;
}

// The order differs from GetDocSelection: the page passed in comes first and the context menu page
// second. When the given page has no lassoed-only selection, the result may therefore come from
// another page or from the front document.
const ZvSelection& CommandHandler::GetPageSelection(Page* page)
{
    if (page)
        if (ZvSelection* lassoed = ZvServices::Model()->PageLassoedOnly(*page))
            return *lassoed;
    if (Page* contextPage = ZvServices::ContextMenus()->GetContextMenuPage())
        if (ZvSelection* lassoed = ZvServices::Model()->PageLassoedOnly(*contextPage))
            return *lassoed;
    if (Document* front = ZvServices::View()->FrontDocument())
        if (ZvSelection* lassoed = ZvServices::Model()->DocumentLassoedOnly(*front))
            return *lassoed;
    return EmptyPageSelection();
}

// A given page settles the answer even if its document is null; the other two sources are
// consulted only for a null page.
Document* CommandHandler::GetPageDoc(Page* page)
{
    if (page)
        return ZvServices::Model()->PageDocument(*page);
    if (Page* contextPage = ZvServices::ContextMenus()->GetContextMenuPage())
        return ZvServices::Model()->PageDocument(*contextPage);
    return ZvServices::View()->FrontDocument();
}

// ---- the kinds ----

CommandStatus WhichobjCommandHandler::Execute(Document* document)
{
    SetLastCommand();
    // A title under edit takes precedence over the lassoed objects of the document.
    if (ZVObject* title = GetDocTitleBeingEdited(document)) {
        // The local shared_ptr has to live until Run returns, because Run gets only a reference to
        // the one-object selection.
        const std::shared_ptr<ZvSelection> caption = ZvServices::Model()->MakeSpecificObject(*title);
        return Run(*caption);
    }
    return Run(GetDocSelection(document));
}

CommandStatus WhichobjCommandHandler::Execute(Page* page)
{
    SetLastCommand();
    return Run(GetPageSelection(page));
}

// The caller's selection goes to Run unchanged; neither the context menu page nor a title under
// edit is looked at.
CommandStatus WhichobjCommandHandler::Execute(const ZvSelection& selection)
{
    SetLastCommand();
    return Run(selection);
}

VoidCommandHandlerWhichobj::VoidCommandHandlerWhichobj(CommandNumber number, std::string name, Function function,
                                                       EnableCallback enable, SelectCallback select)
    : WhichobjCommandHandler(number, std::move(name), enable, select)
    , m_function(function)
{
}

// The function returns nothing, so the command reports 0 whatever happened in it. The OSErr kinds
// hand on their function's result instead.
CommandStatus VoidCommandHandlerWhichobj::Run(const ZvSelection& selection)
{
    m_function(selection);
    return 0;
}

OSErrCommandHandlerWhichobj::OSErrCommandHandlerWhichobj(CommandNumber number, std::string name, Function function,
                                                         EnableCallback enable, SelectCallback select)
    : WhichobjCommandHandler(number, std::move(name), enable, select)
    , m_function(function)
{
}

CommandStatus OSErrCommandHandlerWhichobj::Run(const ZvSelection& selection) { return m_function(selection); }

VoidCommandHandlerWhichobjCmd::VoidCommandHandlerWhichobjCmd(CommandNumber number, std::string name, Function function,
                                                             EnableCallback enable, SelectCallback select)
    : WhichobjCommandHandler(number, std::move(name), enable, select)
    , m_function(function)
{
}

// Passing the command number along lets one function serve several commands and tell them apart.
CommandStatus VoidCommandHandlerWhichobjCmd::Run(const ZvSelection& selection)
{
    m_function(selection, GetCommandID());
    return 0;
}

OSErrCommandHandlerWhichobjCmd::OSErrCommandHandlerWhichobjCmd(CommandNumber number, std::string name,
                                                               Function function, EnableCallback enable,
                                                               SelectCallback select)
    : WhichobjCommandHandler(number, std::move(name), enable, select)
    , m_function(function)
{
}

CommandStatus OSErrCommandHandlerWhichobjCmd::Run(const ZvSelection& selection)
{
    return m_function(selection, GetCommandID());
}

VoidCommandHandlerDoc::VoidCommandHandlerDoc(CommandNumber number, std::string name, Function function,
                                             EnableCallback enable, SelectCallback select)
    : CommandHandler(number, std::move(name), enable, select)
    , m_function(function)
{
}

// The toolbar, page and selection overloads of the base end in this one. The function must expect
// a null document, which a toolbar call passes and which also results when no page or front
// document is found.
CommandStatus VoidCommandHandlerDoc::Execute(Document* document)
{
    SetLastCommand();
    m_function(document);
    return 0;
}

OSErrCommandHandlerDoc::OSErrCommandHandlerDoc(CommandNumber number, std::string name, Function function,
                                               EnableCallback enable, SelectCallback select)
    : CommandHandler(number, std::move(name), enable, select)
    , m_function(function)
{
}

CommandStatus OSErrCommandHandlerDoc::Execute(Document* document)
{
    SetLastCommand();
    return m_function(document);
}

VoidCommandHandlerDocCmd::VoidCommandHandlerDocCmd(CommandNumber number, std::string name, Function function,
                                                   EnableCallback enable, SelectCallback select)
    : CommandHandler(number, std::move(name), enable, select)
    , m_function(function)
{
}

CommandStatus VoidCommandHandlerDocCmd::Execute(Document* document)
{
    SetLastCommand();
    m_function(document, GetCommandID());
    return 0;
}

OSErrCommandHandlerDocCmd::OSErrCommandHandlerDocCmd(CommandNumber number, std::string name, Function function,
                                                     EnableCallback enable, SelectCallback select)
    : CommandHandler(number, std::move(name), enable, select)
    , m_function(function)
{
}

CommandStatus OSErrCommandHandlerDocCmd::Execute(Document* document)
{
    SetLastCommand();
    return m_function(document, GetCommandID());
}

VoidCommandHandlerCmd::VoidCommandHandlerCmd(CommandNumber number, std::string name, Function function,
                                             EnableCallback enable, SelectCallback select)
    : CommandHandler(number, std::move(name), enable, select)
    , m_function(function)
{
}

CommandStatus VoidCommandHandlerCmd::Execute()
{
    SetLastCommand();
    m_function(GetCommandID());
    return 0;
}

// Calls the function itself rather than going on to the plain overload, so one dispatch runs it
// once.
CommandStatus VoidCommandHandlerCmd::Execute(Document*)
{
    SetLastCommand();
    m_function(GetCommandID());
    return 0;
}

VoidCommandHandlerVoid::VoidCommandHandlerVoid(CommandNumber number, std::string name, Function function,
                                               EnableCallback enable, SelectCallback select)
    : CommandHandler(number, std::move(name), enable, select)
    , m_function(function)
{
}

// Redefining the plain overload is enough, since the document overload of the base already leads
// to it.
CommandStatus VoidCommandHandlerVoid::Execute()
{
    SetLastCommand();
    m_function();
    return 0;
}

OSErrCommandHandlerVoid::OSErrCommandHandlerVoid(CommandNumber number, std::string name, Function function,
                                                 EnableCallback enable, SelectCallback select)
    : CommandHandler(number, std::move(name), enable, select)
    , m_function(function)
{
}

CommandStatus OSErrCommandHandlerVoid::Execute()
{
    SetLastCommand();
    return m_function();
}

// ---- factories ----

DynamicHandlerFactory::DynamicHandlerFactory(std::string name, EnableCallback enable, SelectCallback select,
                                             AvailabilityTest availability)
    : EnableHandler(enable, select)
    , m_name(std::move(name))
    , m_availability(availability)
{
    // The stash keeps the bare pointer under the name. A later factory of the same name takes over
    // the entry, and the earlier object is not deleted by that.
    CommandStash::Instance().Add(m_name, this);
}

// An unknown name counts as unavailable, while a known factory without an availability test counts
// as available for any data.
bool DynamicHandlerFactory::SIsFactoryAvailable(const std::string& factoryName, const std::shared_ptr<AuxData>& data)
{
    const DynamicHandlerFactory* factory = CommandStash::Instance().GetFactory(factoryName);
    if (!factory)
        return false;
    return !factory->m_availability || factory->m_availability(data);
}

// Does not ask the availability test; a caller that depends on it has to use SIsFactoryAvailable
// first. An unknown name gives null.
CommandHandler* DynamicHandlerFactory::SMakeHandler(const std::string& factoryName, CommandNumber number,
                                                    const std::string& handlerName)
{
    const DynamicHandlerFactory* factory = CommandStash::Instance().GetFactory(factoryName);
    return factory ? factory->MakeHandler(number, handlerName) : nullptr;
}

// ---- CommandStash ----

CommandStash& CommandStash::Instance()
{
    // Never destroyed: static handlers of any unit may still refer to it at exit.
    static CommandStash* instance = new CommandStash;
    return *instance;
}

// Handlers that do not report IsOwned belong to someone else and are left alone.
CommandStash::~CommandStash()
{
    for (const auto& [number, handler] : m_handlers)
        if (handler->IsOwned())
            delete handler;
}

// Gives each distinct callback an index in order of arrival: the third one gets 2, and adding the
// first again leaves it at 0. Remove takes no callback out, because Enableable and EnableVisitor
// hold on to these indexes. A null callback takes a slot like any other.
void CommandStash::Add(EnableCallback callback)
{
    if (m_callbackIndex.count(callback))
        return;
    m_callbackIndex.emplace(callback, static_cast<int>(m_callbacks.size()));
    m_callbacks.push_back(callback);
}

void CommandStash::Add(CommandNumber number, const std::string& name, CommandHandler* handler)
{
    m_handlers[number] = handler;
    // An unnamed command enters neither name map, so GetName gives an empty string for it and
    // GetNthCommand does not count it.
    if (!name.empty()) {
        m_nameToNumber[name] = number;
        m_numberToName[number] = name;
    }
}

void CommandStash::Add(const std::string& name, DynamicHandlerFactory* factory) { m_factories[name] = factory; }

void CommandStash::Remove(CommandNumber number)
{
    const auto found = m_handlers.find(number);
    if (found == m_handlers.end())
        return;
    // Copied out first, because erasing the entry invalidates the iterator.
    CommandHandler* handler = found->second;
    m_handlers.erase(found);
    const auto name = m_numberToName.find(number);
    if (name != m_numberToName.end()) {
        // The name goes whatever number it maps to now.
        m_nameToNumber.erase(name->second);
        // Must be the second erasure: the key used for the first is the string stored in this
        // entry.
        m_numberToName.erase(name);
    }
    // The number is unregistered by now and only the lifetime of the object is left to settle. A
    // handler that is not owned outlives its registration.
    if (!handler->IsOwned())
        return;
    // A command may remove its own handler (a list that rebuilds itself): it is deleted when the
    // dispatch has left it.
    if (m_running.count(handler))
        m_removedWhileRunning.push_back(handler);
    else
        delete handler;
}

CommandHandler* CommandStash::GetHandler(CommandNumber number) const
{
    const auto found = m_handlers.find(number);
    return found == m_handlers.end() ? nullptr : found->second;
}

std::string CommandStash::GetName(CommandNumber number) const
{
    const auto found = m_numberToName.find(number);
    return found == m_numberToName.end() ? std::string() : found->second;
}

// An unknown name gives 0, so 0 cannot serve as the number of a real command.
CommandNumber CommandStash::GetCommandID(const std::string& name) const
{
    const auto found = m_nameToNumber.find(name);
    return found == m_nameToNumber.end() ? 0 : found->second;
}

// Counts named commands from 0: with three of them, 0 to 2 are valid and 3 gives 0. The position
// of a command may shift as others are added or removed.
CommandNumber CommandStash::GetNthCommand(long n) const
{
    if (n < 0 || n >= static_cast<long>(m_numberToName.size()))
        return 0;
    return std::next(m_numberToName.begin(), n)->first;
}

DynamicHandlerFactory* CommandStash::GetFactory(const std::string& name) const
{
    const auto found = m_factories.find(name);
    return found == m_factories.end() ? nullptr : found->second;
}

// A callback that was never added gives -1, which EnableVisitor::TestCallback takes as the sign to
// call it directly.
int CommandStash::GetEnableIndexForCallback(EnableCallback callback) const
{
    const auto found = m_callbackIndex.find(callback);
    return found == m_callbackIndex.end() ? -1 : found->second;
}

// A number without a handler gives -1, and EnableVisitor then hides the item.
int CommandStash::GetEnableIndexForComand(CommandNumber number) const
{
    const CommandHandler* handler = GetHandler(number);
    return handler ? GetEnableIndexForCallback(handler->GetEnableCallback()) : -1;
}

EnableCallback CommandStash::GetNthEnableCallback(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_callbacks.size()))
        return nullptr;
    return m_callbacks[static_cast<std::size_t>(index)];
}

CommandStash::Running::Running(CommandHandler* handler)
    : m_handler(handler)
{
    // Dispatches of one handler can nest, so they are counted; a new entry starts at 0 and becomes
    // 1 here.
    ++Instance().m_running[handler];
}

CommandStash::Running::~Running()
{
    CommandStash& stash = Instance();
    const auto running = stash.m_running.find(m_handler);
    // With two nested dispatches the inner exit brings 2 down to 1 and leaves; only the outer one
    // reaches 0 and may delete the handler.
    if (--running->second > 0)
        return;
    // Erased before the possible delete, so the map does not keep the address of a dead handler,
    // which a new one could be given later.
    stash.m_running.erase(running);
    auto& removed = stash.m_removedWhileRunning;
    const auto doomed = std::find(removed.begin(), removed.end(), m_handler);
    if (doomed != removed.end()) {
        removed.erase(doomed);
        delete m_handler;
    }
}

void RemoveHandler(CommandNumber number) { CommandStash::Instance().Remove(number); }

std::string GetNameForCommand(CommandNumber number) { return CommandStash::Instance().GetName(number); }

CommandNumber GetCommandForName(const std::string& name) { return CommandStash::Instance().GetCommandID(name); }
