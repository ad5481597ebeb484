#pragma once
// The process-wide command registry. Every action a user can take (a menu item, a toolbar button,
// a key equivalent, a context-menu entry, a scripting request) is a command: a number, a name and
// a function registered here, with the enable callback that tells its state (EnableVisitor.h).
// Handlers register themselves when they are made; each app target makes its handlers from a
// registration function that the start-up calls (a static handler object of a library would be
// dropped by the linker). Dispatch and Repeat are in CommandDispatch.h.
//
// The registry is made on first use and never destroyed, so that it can be used from any static
// constructor. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AuxData;
class Document;
class EnableVisitor;
class Page;
class ZVObject;
class ZvSelection;
class ZvToolBar;

// A command number: 0 is no command; fixed commands use small numbers or four-character codes.
using CommandNumber = std::uint32_t;
// What a command answers: 0 success, negative system codes, positive alert-string ids.
using CommandStatus = std::int16_t;

// 'quit' as a command number (first character in the most significant byte).
constexpr CommandNumber CommandCode(const char (&code)[5])
{
    return (static_cast<CommandNumber>(static_cast<unsigned char>(code[0])) << 24) |
        (static_cast<CommandNumber>(static_cast<unsigned char>(code[1])) << 16) |
        (static_cast<CommandNumber>(static_cast<unsigned char>(code[2])) << 8) |
        static_cast<CommandNumber>(static_cast<unsigned char>(code[3]));
}

// The answer of an entry a command kind does not serve, and of a number without handler.
inline constexpr CommandStatus kCommandParamErr = -50;

inline constexpr CommandNumber kRepeatLastAction = 55;
inline constexpr CommandNumber kFakeCopy = 704;
inline constexpr CommandNumber kFakeMove = 705;
inline constexpr CommandNumber kFakeResize = 706;
inline constexpr CommandNumber kFakeRotate = 707;
inline constexpr CommandNumber kShowRotationDialog = 243;
inline constexpr CommandNumber kShowScaleDialog = 244;

// 1 enabled, 2 disabled, 3 hidden; an enable callback answers 4, 5 or 6 for the same states when
// its answer must not be kept for the rest of an enabling pass.
using EnableStatus = int;
inline constexpr EnableStatus kEnabled = 1;
inline constexpr EnableStatus kDisabled = 2;
inline constexpr EnableStatus kHidden = 3;
inline constexpr EnableStatus kEnabledUncached = 4;
inline constexpr EnableStatus kDisabledUncached = 5;
inline constexpr EnableStatus kHiddenUncached = 6;

// 0 not checked, 1 mixed, 2 checked; any other value leaves an item's mark as it is.
using SelectionStatus = int;

struct SelectionResult {
    EnableStatus enable = 0;
    SelectionStatus selection = 0;
    friend bool operator==(const SelectionResult&, const SelectionResult&) = default;
};

using EnableCallback = EnableStatus (*)(EnableVisitor*);
using SelectCallback = SelectionResult (*)(EnableVisitor*, CommandNumber, EnableStatus);

// Anything that carries an enable and a select callback; making one lists the enable callback in
// the registry (context menus make plain ones for that alone).
class EnableHandler {
public:
    EnableHandler(EnableCallback enable, SelectCallback select);
    virtual ~EnableHandler() = default;
    EnableHandler(const EnableHandler&) = delete;
    EnableHandler& operator=(const EnableHandler&) = delete;

    EnableCallback GetEnableCallback() const { return m_enable; }
    SelectCallback GetSelectCallback() const { return m_select; }

private:
    EnableCallback m_enable;
    SelectCallback m_select;
};

// A registered command. Making one registers it under its number, replacing (and, when owned,
// deleting) the handler registered there before; destroying one does not unregister it.
//
// The entries in turn: Execute() answers 0; each other entry records the command as the last one
// and passes on with a wider target: a selection to its page, a page to its document, a toolbar
// to no document, a document to Execute(). The kinds below serve the entry their function fits.
class CommandHandler : public EnableHandler {
public:
    CommandHandler(CommandNumber number, std::string name, EnableCallback enable, SelectCallback select);

    virtual CommandStatus Execute();
    virtual CommandStatus Execute(Document* document);
    virtual CommandStatus Execute(ZvToolBar* toolbar);
    virtual CommandStatus Execute(Page* page);
    virtual CommandStatus Execute(const ZvSelection& selection);

    CommandNumber GetCommandID() const { return m_number; }
    const std::string& GetName() const { return m_name; }
    // An owned handler is deleted by the registry when it is removed (handlers made at run time).
    bool IsOwned() const { return m_owned; }
    void SetOwned(bool owned) { m_owned = owned; }

    // Records this handler's number as the last command.
    void SetLastCommand() const;

    // ---- the last command, for Repeat (CommandDispatch.cpp) ----

    // Records a command as the last one and retitles the Repeat item; 55 (Repeat), 'sall' and the
    // current last command are ignored, 0 forgets the last command.
    static void SSetLastCommand(CommandNumber number);
    // Whether the last command (as Repeat maps it) has a handler whose enable callback answers
    // enabled for the front document.
    static bool SLastCommandEnabled();
    static CommandNumber SLastCommand();
    // The user-visible text of the last command; none without a GUI description.
    static const std::optional<std::string>& SLastCommandString();

    // ---- what a command acts on ----

    // The lassoed objects of the context menu's page while a context menu is open; else of the
    // document, or of the front document when it is null; with no document at all an empty
    // selection that belongs to no page.
    static const ZvSelection& GetDocSelection(Document* document);
    // The caption being edited in the context menu's document, the given document or the front
    // document; null when none is edited.
    static ZVObject* GetDocTitleBeingEdited(Document* document);
    // The lassoed objects of the page; else of the context menu's page, else of the front
    // document, else an empty selection that belongs to no page.
    static const ZvSelection& GetPageSelection(Page* page);
    // The page's document; without a page the context menu's document, else the front document.
    static Document* GetPageDoc(Page* page);

private:
    CommandNumber m_number;
    std::string m_name;
    bool m_owned = false;
};

// ---- the eleven handler kinds ----
//
// "Void" kinds answer 0 after their function, "OSErr" kinds the function's status. Entries a kind
// does not serve answer -50 and record nothing.

// Functions of a selection: a document reaches them as the caption being edited in it (as a
// selection of that one object) or as its lassoed objects; a page as its lassoed objects.
class WhichobjCommandHandler : public CommandHandler {
public:
    using CommandHandler::Execute;
    CommandStatus Execute() override { return kCommandParamErr; }
    CommandStatus Execute(Document* document) override;
    CommandStatus Execute(Page* page) override;
    CommandStatus Execute(const ZvSelection& selection) override;

protected:
    using CommandHandler::CommandHandler;
    // Calls the kind's function with the selection.
    virtual CommandStatus Run(const ZvSelection& selection) = 0;
};

class VoidCommandHandlerWhichobj : public WhichobjCommandHandler {
public:
    using Function = void (*)(const ZvSelection&);
    VoidCommandHandlerWhichobj(CommandNumber number, std::string name, Function function, EnableCallback enable,
                               SelectCallback select);

protected:
    CommandStatus Run(const ZvSelection& selection) override;

private:
    Function m_function;
};

class OSErrCommandHandlerWhichobj : public WhichobjCommandHandler {
public:
    using Function = CommandStatus (*)(const ZvSelection&);
    OSErrCommandHandlerWhichobj(CommandNumber number, std::string name, Function function, EnableCallback enable,
                                SelectCallback select);

protected:
    CommandStatus Run(const ZvSelection& selection) override;

private:
    Function m_function;
};

class VoidCommandHandlerWhichobjCmd : public WhichobjCommandHandler {
public:
    using Function = void (*)(const ZvSelection&, CommandNumber);
    VoidCommandHandlerWhichobjCmd(CommandNumber number, std::string name, Function function, EnableCallback enable,
                                  SelectCallback select);

protected:
    CommandStatus Run(const ZvSelection& selection) override;

private:
    Function m_function;
};

class OSErrCommandHandlerWhichobjCmd : public WhichobjCommandHandler {
public:
    using Function = CommandStatus (*)(const ZvSelection&, CommandNumber);
    OSErrCommandHandlerWhichobjCmd(CommandNumber number, std::string name, Function function, EnableCallback enable,
                                   SelectCallback select);

protected:
    CommandStatus Run(const ZvSelection& selection) override;

private:
    Function m_function;
};

// Functions of a document (which may be null); pages and selections reach them through the
// base entries as their document.
class VoidCommandHandlerDoc : public CommandHandler {
public:
    using Function = void (*)(Document*);
    VoidCommandHandlerDoc(CommandNumber number, std::string name, Function function, EnableCallback enable,
                          SelectCallback select);
    using CommandHandler::Execute;
    CommandStatus Execute() override { return kCommandParamErr; }
    CommandStatus Execute(Document* document) override;

private:
    Function m_function;
};

class OSErrCommandHandlerDoc : public CommandHandler {
public:
    using Function = CommandStatus (*)(Document*);
    OSErrCommandHandlerDoc(CommandNumber number, std::string name, Function function, EnableCallback enable,
                           SelectCallback select);
    using CommandHandler::Execute;
    CommandStatus Execute() override { return kCommandParamErr; }
    CommandStatus Execute(Document* document) override;

private:
    Function m_function;
};

class VoidCommandHandlerDocCmd : public CommandHandler {
public:
    using Function = void (*)(Document*, CommandNumber);
    VoidCommandHandlerDocCmd(CommandNumber number, std::string name, Function function, EnableCallback enable,
                             SelectCallback select);
    using CommandHandler::Execute;
    CommandStatus Execute() override { return kCommandParamErr; }
    CommandStatus Execute(Document* document) override;

private:
    Function m_function;
};

class OSErrCommandHandlerDocCmd : public CommandHandler {
public:
    using Function = CommandStatus (*)(Document*, CommandNumber);
    OSErrCommandHandlerDocCmd(CommandNumber number, std::string name, Function function, EnableCallback enable,
                              SelectCallback select);
    using CommandHandler::Execute;
    CommandStatus Execute() override { return kCommandParamErr; }
    CommandStatus Execute(Document* document) override;

private:
    Function m_function;
};

// A function of the command number alone: Execute() and Execute(Document*) call it.
class VoidCommandHandlerCmd : public CommandHandler {
public:
    using Function = void (*)(CommandNumber);
    VoidCommandHandlerCmd(CommandNumber number, std::string name, Function function, EnableCallback enable,
                          SelectCallback select);
    using CommandHandler::Execute;
    CommandStatus Execute() override;
    CommandStatus Execute(Document* document) override;

private:
    Function m_function;
};

// Functions without arguments: Execute() calls them; the other entries reach it through the base.
class VoidCommandHandlerVoid : public CommandHandler {
public:
    using Function = void (*)();
    VoidCommandHandlerVoid(CommandNumber number, std::string name, Function function, EnableCallback enable,
                           SelectCallback select);
    using CommandHandler::Execute;
    CommandStatus Execute() override;

private:
    Function m_function;
};

class OSErrCommandHandlerVoid : public CommandHandler {
public:
    using Function = CommandStatus (*)();
    OSErrCommandHandlerVoid(CommandNumber number, std::string name, Function function, EnableCallback enable,
                            SelectCallback select);
    using CommandHandler::Execute;
    CommandStatus Execute() override;

private:
    Function m_function;
};

// ---- factories of handlers for commands made at run time ----

// Whether a factory can serve a command with that auxiliary data.
using AvailabilityTest = bool (*)(const std::shared_ptr<AuxData>&);

// A named maker of handlers. Making one lists its enable callback and registers it under its
// name, replacing an earlier factory of that name in the name map.
class DynamicHandlerFactory : public EnableHandler {
public:
    DynamicHandlerFactory(std::string name, EnableCallback enable, SelectCallback select,
                          AvailabilityTest availability);

    // A new handler of the matching kind, registered under the number (not owned: the caller
    // sets the owned flag).
    virtual CommandHandler* MakeHandler(CommandNumber number, const std::string& handlerName) const = 0;

    const std::string& GetName() const { return m_name; }

    // False without a factory of that name; true when it has no availability test; else the
    // test's answer.
    static bool SIsFactoryAvailable(const std::string& factoryName, const std::shared_ptr<AuxData>& data);
    // The named factory's new handler, or null without such a factory.
    static CommandHandler* SMakeHandler(const std::string& factoryName, CommandNumber number,
                                        const std::string& handlerName);

private:
    std::string m_name;
    AvailabilityTest m_availability;
};

template <class Handler>
class CommandHandlerFactory : public DynamicHandlerFactory {
public:
    using Function = typename Handler::Function;
    CommandHandlerFactory(std::string name, Function function, EnableCallback enable, SelectCallback select,
                          AvailabilityTest availability)
        : DynamicHandlerFactory(std::move(name), enable, select, availability)
        , m_function(function)
    {
    }
    CommandHandler* MakeHandler(CommandNumber number, const std::string& handlerName) const override
    {
        return new Handler(number, handlerName, m_function, GetEnableCallback(), GetSelectCallback());
    }

private:
    Function m_function;
};

class VoidCommandHandlerWhichobjCmdFactory : public CommandHandlerFactory<VoidCommandHandlerWhichobjCmd> {
public:
    using CommandHandlerFactory::CommandHandlerFactory;
};
class OSErrCommandHandlerWhichobjCmdFactory : public CommandHandlerFactory<OSErrCommandHandlerWhichobjCmd> {
public:
    using CommandHandlerFactory::CommandHandlerFactory;
};
class VoidCommandHandlerDocCmdFactory : public CommandHandlerFactory<VoidCommandHandlerDocCmd> {
public:
    using CommandHandlerFactory::CommandHandlerFactory;
};
class OSErrCommandHandlerDocCmdFactory : public CommandHandlerFactory<OSErrCommandHandlerDocCmd> {
public:
    using CommandHandlerFactory::CommandHandlerFactory;
};
class VoidCommandHandlerCmdFactory : public CommandHandlerFactory<VoidCommandHandlerCmd> {
public:
    using CommandHandlerFactory::CommandHandlerFactory;
};

// ---- the registry ----

class CommandStash {
public:
    static CommandStash& Instance();

    // Gives the callback the next enable index unless it has one (null is listed like any other).
    void Add(EnableCallback callback);
    // Number to handler; a non-empty name also maps to the number, and the number to the name.
    void Add(CommandNumber number, const std::string& name, CommandHandler* handler);
    void Add(const std::string& name, DynamicHandlerFactory* factory);
    // Unregisters the number and its name, and deletes the handler when it is owned. A handler
    // removed while it runs under HandleCommand is deleted once HandleCommand has left it.
    void Remove(CommandNumber number);

    CommandHandler* GetHandler(CommandNumber number) const;
    bool HasHandler(CommandNumber number) const { return GetHandler(number) != nullptr; }
    // "" when the number has no name.
    std::string GetName(CommandNumber number) const;
    // 0 when no number has the name.
    CommandNumber GetCommandID(const std::string& name) const;
    // The n-th (from 0) named command number in ascending order; 0 out of range.
    CommandNumber GetNthCommand(long n) const;
    DynamicHandlerFactory* GetFactory(const std::string& name) const;

    // -1 when the callback is not listed.
    int GetEnableIndexForCallback(EnableCallback callback) const;
    // The index of the enable callback of the number's handler; -1 without handler or listing.
    int GetEnableIndexForComand(CommandNumber number) const;
    // Null for a negative index or one past the list.
    EnableCallback GetNthEnableCallback(int index) const;
    int EnableCallbackCount() const { return static_cast<int>(m_callbacks.size()); }

    // Marks a handler as running for the span of a dispatch (CommandDispatch.cpp).
    class Running {
    public:
        explicit Running(CommandHandler* handler);
        ~Running();
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

    private:
        CommandHandler* m_handler;
    };

private:
    CommandStash() = default;
    ~CommandStash();

    std::map<CommandNumber, CommandHandler*> m_handlers;
    std::map<std::string, CommandNumber> m_nameToNumber;
    std::map<CommandNumber, std::string> m_numberToName;
    std::map<EnableCallback, int> m_callbackIndex;
    std::vector<EnableCallback> m_callbacks;
    std::map<std::string, DynamicHandlerFactory*> m_factories;
    // Handlers inside a dispatch, with their nesting, and owned ones removed meanwhile.
    std::map<CommandHandler*, int> m_running;
    std::vector<CommandHandler*> m_removedWhileRunning;
};

void RemoveHandler(CommandNumber number);
std::string GetNameForCommand(CommandNumber number);
CommandNumber GetCommandForName(const std::string& name);
