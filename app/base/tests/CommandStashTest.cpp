#include "CommandStash.h"
#include "CommandDispatch.h"
#include "CommandTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cmdtest;

namespace {

EnableStatus CommandStashAlwaysEnabled(EnableVisitor*) { return kEnabled; }

// A handler that tells when it is deleted.
class Tracked : public VoidCommandHandlerVoid {
public:
    Tracked(CommandNumber number, std::string name, bool* deleted)
        : VoidCommandHandlerVoid(
              number, std::move(name), [] {}, CommandStashAlwaysEnabled, nullptr)
        , m_deleted(deleted)
    {
    }
    ~Tracked() override { *m_deleted = true; }

private:
    bool* m_deleted;
};

TEST(CommandStash, RegistrationTable)
{
    CommandStash& stash = CommandStash::Instance();
    const Registrations cleanup{21, 9001, 9002, 9003};

    // 21 twice: the second wins and the owned first is deleted.
    bool firstDeleted = false;
    bool secondDeleted = false;
    auto* first = new Tracked(21, "twentyOne", &firstDeleted);
    first->SetOwned(true);
    Tracked second(21, "twentyOneAgain", &secondDeleted);
    EXPECT_TRUE(firstDeleted);
    EXPECT_EQ(stash.GetHandler(21), &second);
    EXPECT_EQ(GetCommandForName("twentyOne"), 0u);
    EXPECT_EQ(GetCommandForName("twentyOneAgain"), 21u);
    RemoveHandler(21);
    EXPECT_FALSE(secondDeleted) << "a static handler is not the registry's to delete";
    EXPECT_FALSE(stash.HasHandler(21));

    // An empty name: reachable by number only.
    const Live<VoidCommandHandlerVoid> unnamed(
        9001, "", [] {}, CommandStashAlwaysEnabled, nullptr);
    EXPECT_TRUE(stash.HasHandler(9001));
    EXPECT_EQ(GetNameForCommand(9001), "");
    EXPECT_EQ(GetCommandForName(""), 0u);

    // "copy" under two numbers: the name maps to the later, both numbers keep it; removing one
    // drops the name.
    const Live<VoidCommandHandlerVoid> copyA(
        9002, "copy", [] {}, CommandStashAlwaysEnabled, nullptr);
    const Live<VoidCommandHandlerVoid> copyB(
        9003, "copy", [] {}, CommandStashAlwaysEnabled, nullptr);
    EXPECT_EQ(GetCommandForName("copy"), 9003u);
    EXPECT_EQ(GetNameForCommand(9002), "copy");
    EXPECT_EQ(GetNameForCommand(9003), "copy");
    RemoveHandler(9002);
    EXPECT_EQ(GetCommandForName("copy"), 0u);
    EXPECT_EQ(GetNameForCommand(9003), "copy");
    RemoveHandler(9002);  // nothing registered: nothing happens
    EXPECT_TRUE(stash.HasHandler(9003));
}

TEST(CommandStash, NamedCommandsInAscendingOrder)
{
    const Registrations cleanup{9011, 9012, 9013};
    const Live<VoidCommandHandlerVoid> c(
        9013, "gamma", [] {}, CommandStashAlwaysEnabled, nullptr);
    const Live<VoidCommandHandlerVoid> a(
        9011, "alpha", [] {}, CommandStashAlwaysEnabled, nullptr);
    const Live<VoidCommandHandlerVoid> b(
        9012, "", [] {}, CommandStashAlwaysEnabled, nullptr);
    CommandStash& stash = CommandStash::Instance();
    std::vector<CommandNumber> named;
    long count = 0;
    while (stash.GetNthCommand(count) != 0)
        named.push_back(stash.GetNthCommand(count++));
    EXPECT_EQ(stash.GetNthCommand(count), 0u);
    EXPECT_EQ(stash.GetNthCommand(-1), 0u);
    EXPECT_TRUE(std::is_sorted(named.begin(), named.end()));
    EXPECT_NE(std::find(named.begin(), named.end(), 9011u), named.end());
    EXPECT_NE(std::find(named.begin(), named.end(), 9013u), named.end());
    EXPECT_EQ(std::find(named.begin(), named.end(), 9012u), named.end()) << "a command without name is not listed";
}

EnableStatus CallbackA(EnableVisitor*) { return kEnabled; }
EnableStatus CallbackB(EnableVisitor*) { return kDisabled; }

TEST(CommandStash, EnableCallbacksAreListedOnce)
{
    CommandStash& stash = CommandStash::Instance();
    const Registrations cleanup{9021, 9022, 9023};
    const Live<VoidCommandHandlerVoid> a(
        9021, "", [] {}, CallbackA, nullptr);
    const Live<VoidCommandHandlerVoid> b(
        9022, "", [] {}, CallbackA, nullptr);
    const Live<VoidCommandHandlerVoid> c(
        9023, "", [] {}, CallbackB, nullptr);
    const int indexA = stash.GetEnableIndexForCallback(CallbackA);
    ASSERT_GE(indexA, 0);
    EXPECT_EQ(stash.GetEnableIndexForComand(9021), indexA);
    EXPECT_EQ(stash.GetEnableIndexForComand(9022), indexA);
    EXPECT_NE(stash.GetEnableIndexForComand(9023), indexA);
    EXPECT_EQ(stash.GetNthEnableCallback(indexA), &CallbackA);
    EXPECT_EQ(stash.GetEnableIndexForComand(9029), -1) << "no handler";
    EXPECT_EQ(stash.GetNthEnableCallback(-1), nullptr);
    EXPECT_EQ(stash.GetNthEnableCallback(stash.EnableCallbackCount()), nullptr);
    EXPECT_EQ(stash.GetEnableIndexForCallback([](EnableVisitor*) { return kHidden; }), -1);
}

bool OnlyWithData(const std::shared_ptr<AuxData>& data) { return data != nullptr; }
std::vector<std::pair<Document*, CommandNumber>> gFactoryRuns;
void RecordDocCmd(Document* document, CommandNumber number) { gFactoryRuns.emplace_back(document, number); }

TEST(CommandStash, FactoriesMakeHandlersByName)
{
    const CommandServices services;
    const Registrations cleanup{0x6001};
    const VoidCommandHandlerDocCmdFactory plain("testPlainFactory", RecordDocCmd, CallbackA, nullptr, nullptr);
    const VoidCommandHandlerDocCmdFactory tested("testTestedFactory", RecordDocCmd, CallbackA, nullptr, OnlyWithData);

    EXPECT_FALSE(DynamicHandlerFactory::SIsFactoryAvailable("noSuchFactory", nullptr));
    EXPECT_TRUE(DynamicHandlerFactory::SIsFactoryAvailable("testPlainFactory", nullptr));
    EXPECT_FALSE(DynamicHandlerFactory::SIsFactoryAvailable("testTestedFactory", nullptr));
    EXPECT_TRUE(DynamicHandlerFactory::SIsFactoryAvailable("testTestedFactory", SharedKey<AuxData>(1)));
    EXPECT_EQ(DynamicHandlerFactory::SMakeHandler("noSuchFactory", 0x6001, "x"), nullptr);

    CommandHandler* made = DynamicHandlerFactory::SMakeHandler("testPlainFactory", 0x6001, "madeAtRunTime");
    ASSERT_NE(made, nullptr);
    made->SetOwned(true);
    EXPECT_EQ(CommandStash::Instance().GetHandler(0x6001), made);
    EXPECT_EQ(GetCommandForName("madeAtRunTime"), 0x6001u);
    EXPECT_EQ(made->GetEnableCallback(), &CallbackA);
    gFactoryRuns.clear();
    EXPECT_EQ(made->Execute(Key<Document>(3)), 0);
    EXPECT_EQ(gFactoryRuns, (std::vector<std::pair<Document*, CommandNumber>>{{Key<Document>(3), 0x6001}}));

    // A second factory of the name replaces the first.
    const VoidCommandHandlerCmdFactory replacement(
        "testPlainFactory", [](CommandNumber) {}, CallbackB, nullptr, nullptr);
    EXPECT_EQ(CommandStash::Instance().GetFactory("testPlainFactory"), &replacement);
}

// ---- the kinds' entries ----

struct Calls {
    std::vector<std::string> log;
};
Calls gCalls;

void SelectionFunction(const ZvSelection& selection)
{
    gCalls.log.push_back("sel " + std::to_string(reinterpret_cast<std::uintptr_t>(&selection) / 0x1000));
}
CommandStatus SelectionStatusFunction(const ZvSelection& selection, CommandNumber number)
{
    gCalls.log.push_back("sel " + std::to_string(reinterpret_cast<std::uintptr_t>(&selection) / 0x1000) + " cmd " +
                         std::to_string(number));
    return 7;
}
void DocumentFunction(Document* document)
{
    gCalls.log.push_back("doc " + std::to_string(reinterpret_cast<std::uintptr_t>(document) / 0x1000));
}
CommandStatus DocumentStatusFunction(Document* document)
{
    DocumentFunction(document);
    return 9;
}
void NumberFunction(CommandNumber number) { gCalls.log.push_back("cmd " + std::to_string(number)); }
CommandStatus VoidStatusFunction()
{
    gCalls.log.push_back("void");
    return 11;
}

TEST(CommandHandlerKinds, EntriesReachTheFunctionWithTheirTarget)
{
    CommandServices services;
    const Registrations cleanup{9031, 9032, 9033, 9034, 9035, 9036};
    // Page 1 of document 2 with its lassoed selection 10; document 2's lassoed selection 11 and
    // all-objects selection 12; selection 13 lies on page 1.
    services.model->pageDocuments[Key<Page>(1)] = Key<Document>(2);
    services.model->pageLassoed[Key<Page>(1)] = Key<ZvSelection>(10);
    services.model->documentLassoed[Key<Document>(2)] = Key<ZvSelection>(11);
    services.model->documentAll[Key<Document>(2)] = Key<ZvSelection>(12);
    services.model->selectionPages[Key<ZvSelection>(13)] = Key<Page>(1);

    Live<OSErrCommandHandlerWhichobjCmd> whichobj(9031, "", SelectionStatusFunction, CallbackA, nullptr);
    Live<OSErrCommandHandlerDoc> document(9032, "", DocumentStatusFunction, CallbackA, nullptr);
    Live<VoidCommandHandlerCmd> number(9033, "", NumberFunction, CallbackA, nullptr);
    Live<OSErrCommandHandlerVoid> plain(9034, "", VoidStatusFunction, CallbackA, nullptr);
    Live<VoidCommandHandlerWhichobj> whichobjVoid(9035, "", SelectionFunction, CallbackA, nullptr);
    Live<VoidCommandHandlerDoc> documentVoid(9036, "", DocumentFunction, CallbackA, nullptr);

    struct CommandStashRow {
        CommandHandler* handler;
        int entry;  // 0 none, 1 document, 2 toolbar, 3 page, 4 selection
        CommandStatus status;
        std::vector<std::string> calls;
    };
    const std::vector<CommandStashRow> rows = {
        {&whichobj, 0, -50, {}},
        {&whichobj, 1, 7, {"sel 11 cmd 9031"}},
        {&whichobj, 3, 7, {"sel 10 cmd 9031"}},
        {&whichobj, 4, 7, {"sel 13 cmd 9031"}},
        {&whichobj, 2, 7, {"sel 801 cmd 9031"}},  // no document at all: the empty selection
        {&whichobjVoid, 1, 0, {"sel 11"}},
        {&document, 0, -50, {}},
        {&document, 1, 9, {"doc 2"}},
        {&document, 2, 9, {"doc 0"}},
        {&document, 3, 9, {"doc 2"}},
        {&document, 4, 9, {"doc 2"}},
        {&documentVoid, 4, 0, {"doc 2"}},
        {&number, 0, 0, {"cmd 9033"}},
        {&number, 1, 0, {"cmd 9033"}},
        {&number, 4, 0, {"cmd 9033"}},
        {&plain, 0, 11, {"void"}},
        {&plain, 4, 11, {"void"}},
    };
    for (const CommandStashRow& row : rows) {
        SCOPED_TRACE(std::to_string(row.handler->GetCommandID()) + " entry " + std::to_string(row.entry));
        gCalls.log.clear();
        services.ForgetLastCommand();
        CommandStatus status = 0;
        switch (row.entry) {
        case 0:
            status = row.handler->Execute();
            break;
        case 1:
            status = row.handler->Execute(Key<Document>(2));
            break;
        case 2:
            status = row.handler->Execute(static_cast<ZvToolBar*>(nullptr));
            break;
        case 3:
            status = row.handler->Execute(Key<Page>(1));
            break;
        default:
            status = row.handler->Execute(*Key<ZvSelection>(13));
            break;
        }
        EXPECT_EQ(status, row.status);
        EXPECT_EQ(gCalls.log, row.calls);
        // An entry that answers -50 records nothing; the others record the command.
        EXPECT_EQ(CommandHandler::SLastCommand(), row.status == -50 ? 0u : row.handler->GetCommandID());
    }

    // A caption being edited in the document: the function gets a selection of that one object.
    services.model->titles[Key<ZvSelection>(12)] = Key<ZVObject>(40);
    gCalls.log.clear();
    EXPECT_EQ(whichobj.Execute(Key<Document>(2)), 7);
    ASSERT_EQ(services.model->specificObjects, std::vector<ZVObject*>{Key<ZVObject>(40)});
    EXPECT_EQ(gCalls.log, std::vector<std::string>{"sel 901 cmd 9031"});
}

TEST(CommandHandlerKinds, TargetsFollowAnOpenContextMenu)
{
    CommandServices services;
    services.model->pageDocuments[Key<Page>(5)] = Key<Document>(6);
    services.model->pageLassoed[Key<Page>(5)] = Key<ZvSelection>(50);
    services.model->documentLassoed[Key<Document>(2)] = Key<ZvSelection>(20);
    services.model->documentLassoed[Key<Document>(3)] = Key<ZvSelection>(30);
    services.view->front = Key<Document>(3);

    // Without a context menu: the given document, else the front one.
    EXPECT_EQ(&CommandHandler::GetDocSelection(Key<Document>(2)), Key<ZvSelection>(20));
    EXPECT_EQ(&CommandHandler::GetDocSelection(nullptr), Key<ZvSelection>(30));
    EXPECT_EQ(CommandHandler::GetPageDoc(nullptr), Key<Document>(3));
    EXPECT_EQ(&CommandHandler::GetPageSelection(nullptr), Key<ZvSelection>(30));

    // A context menu open on page 5 wins over the given document.
    services.contextMenus->page = Key<Page>(5);
    EXPECT_EQ(&CommandHandler::GetDocSelection(Key<Document>(2)), Key<ZvSelection>(50));
    EXPECT_EQ(CommandHandler::GetPageDoc(nullptr), Key<Document>(6));
    EXPECT_EQ(&CommandHandler::GetPageSelection(nullptr), Key<ZvSelection>(50));
    EXPECT_EQ(CommandHandler::GetPageDoc(Key<Page>(5)), Key<Document>(6));
}

// A command that removes (and so would delete) its own handler while it runs, as a list that
// rebuilds itself does.
bool gSelfRemovedDeleted = false;
bool gStillThereDuringRun = true;
bool gDeletedDuringRun = true;

class SelfRemoving : public VoidCommandHandlerVoid {
public:
    explicit SelfRemoving(CommandNumber number)
        : VoidCommandHandlerVoid(
              number, "selfRemoving", [] {}, CommandStashAlwaysEnabled, nullptr)
    {
    }
    ~SelfRemoving() override { gSelfRemovedDeleted = true; }
    using VoidCommandHandlerVoid::Execute;
    CommandStatus Execute(Document*) override
    {
        RemoveHandler(GetCommandID());
        gStillThereDuringRun = CommandStash::Instance().HasHandler(GetCommandID());
        gDeletedDuringRun = gSelfRemovedDeleted;
        return 3;
    }
};

TEST(CommandStash, AHandlerRemovedWhileItRunsIsDeletedAfterTheDispatch)
{
    CommandServices services;
    auto* handler = new SelfRemoving(9041);
    handler->SetOwned(true);
    gSelfRemovedDeleted = false;
    EXPECT_EQ(HandleCommand(9041, static_cast<Document*>(nullptr)), 3);
    EXPECT_FALSE(gStillThereDuringRun) << "lookups see it removed at once";
    EXPECT_FALSE(gDeletedDuringRun) << "not deleted under its own Execute";
    EXPECT_TRUE(gSelfRemovedDeleted) << "deleted once the dispatch has left it";
    EXPECT_FALSE(CommandStash::Instance().HasHandler(9041));
}

}  // namespace
