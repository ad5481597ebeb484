#include "CommandDispatch.h"
#include "CommandStash.h"
#include "CommandTestKit.h"
#include "EnableVisitor.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace cmdtest;

namespace {

EnableStatus AlwaysEnabled(EnableVisitor*) { return kEnabled; }

std::vector<std::string> gLog;
std::shared_ptr<TestGuiModel> gGui;  // the GUI double of the running test, for the functions below
CommandServices* gServices = nullptr;

CommandStatus Recording(Document* document, CommandNumber number)
{
    gLog.push_back(std::to_string(number) + (document ? " doc" : " none") +
                   (gGui && gGui->current ? " in context" : ""));
    return 5;
}

CommandStatus ClosingItsDocument(Document* document, CommandNumber)
{
    gServices->view->open.erase(document);
    return 0;
}

CommandStatus Throwing(Document*, CommandNumber) { throw std::runtime_error("command failed"); }

class Dispatch : public ::testing::Test {
protected:
    Dispatch()
    {
        gGui = services.gui;
        gServices = &services;
        gLog.clear();
        services.view->open.insert(Key<Document>(1));
        services.gui->documentContexts[Key<Document>(1)] = SharedKey<ToolbarContext::Context>(7);
        services.gui->current = SharedKey<ToolbarContext::Context>(8);
    }
    ~Dispatch() override
    {
        gGui.reset();
        gServices = nullptr;
    }

    CommandServices services;
    Document* const document = Key<Document>(1);
    const Registrations cleanup{9101, 9102, 9103, CommandCode("undo")};
};

TEST_F(Dispatch, ZeroOnlyFinishesTheContextMenu)
{
    EXPECT_EQ(HandleCommand(0, document), 0);
    EXPECT_EQ(services.contextMenus->completions, std::vector<Document*>{document});
    EXPECT_EQ(services.shell->menuInvalidations, 0);
    EXPECT_TRUE(services.view->dataChecks.empty());
    EXPECT_EQ(HandleCommand(0, static_cast<Document*>(nullptr)), 0);
    EXPECT_EQ(services.contextMenus->completions.size(), 1u);
}

TEST_F(Dispatch, AnUnregisteredNumberAnswersMinus50AndFinishesNothing)
{
    EXPECT_EQ(HandleCommand(9109, document), -50);
    EXPECT_TRUE(services.contextMenus->completions.empty());
    EXPECT_TRUE(services.view->dataChecks.empty());
    EXPECT_EQ(services.shell->menuInvalidations, 1);
    EXPECT_EQ(services.gui->current, SharedKey<ToolbarContext::Context>(8)) << "the previous context is back";
}

TEST_F(Dispatch, TheCommandRunsInTheDocumentsContextThenChecksAndFinishes)
{
    const Live<OSErrCommandHandlerDocCmd> handler(9101, "", Recording, AlwaysEnabled, nullptr);
    EXPECT_EQ(HandleCommand(9101, document), 5);
    EXPECT_EQ(gLog, std::vector<std::string>{"9101 doc in context"});
    EXPECT_EQ(services.gui->current.get(), Key<ToolbarContext::Context>(8));
    EXPECT_EQ(services.view->dataChecks, (std::vector<std::pair<Document*, bool>>{{document, false}}));
    EXPECT_EQ(services.contextMenus->completions, std::vector<Document*>{document});
    EXPECT_EQ(services.shell->menuInvalidations, 1);
    EXPECT_EQ(CommandHandler::SLastCommand(), 9101u);

    // Without a document: no context, no check, no completion.
    gLog.clear();
    services.gui->current = nullptr;
    EXPECT_EQ(HandleCommand(9101, static_cast<Document*>(nullptr)), 5);
    EXPECT_EQ(gLog, std::vector<std::string>{"9101 none"});
    EXPECT_EQ(services.view->dataChecks.size(), 1u);
    EXPECT_EQ(services.contextMenus->completions.size(), 1u);
}

TEST_F(Dispatch, ACommandThatClosesItsDocumentSkipsTheCheckAndTheCompletion)
{
    const Live<OSErrCommandHandlerDocCmd> handler(9102, "", ClosingItsDocument, AlwaysEnabled, nullptr);
    EXPECT_EQ(HandleCommand(9102, document), 0);
    EXPECT_TRUE(services.view->dataChecks.empty());
    EXPECT_TRUE(services.contextMenus->completions.empty());
}

TEST_F(Dispatch, UndoNeverChecksForADataChange)
{
    const Live<OSErrCommandHandlerDocCmd> handler(CommandCode("undo"), "undo", Recording, AlwaysEnabled, nullptr);
    EXPECT_EQ(HandleCommand(CommandCode("undo"), document), 5);
    EXPECT_TRUE(services.view->dataChecks.empty());
    EXPECT_EQ(services.contextMenus->completions, std::vector<Document*>{document});
}

TEST_F(Dispatch, AnExceptionPassesThroughWithThePreviousContextBack)
{
    const Live<OSErrCommandHandlerDocCmd> handler(9103, "", Throwing, AlwaysEnabled, nullptr);
    try {
        HandleCommand(9103, document);
        FAIL() << "the exception was swallowed";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "command failed");
    }
    EXPECT_EQ(services.gui->current.get(), Key<ToolbarContext::Context>(8));
    EXPECT_TRUE(services.view->dataChecks.empty());
    EXPECT_TRUE(services.contextMenus->completions.empty());
}

std::vector<const ZvSelection*> gSelections;
void OnSelection(const ZvSelection& selection) { gSelections.push_back(&selection); }

TEST_F(Dispatch, TheSelectionFormMarksTheLassoThenChecksTheDocument)
{
    const Live<VoidCommandHandlerWhichobj> handler(9101, "", OnSelection, AlwaysEnabled, nullptr);
    ZvSelection* const selection = Key<ZvSelection>(30);
    services.model->selectionPages[selection] = Key<Page>(3);
    services.model->pageLassoed[Key<Page>(3)] = Key<ZvSelection>(31);
    services.model->pageDocuments[Key<Page>(3)] = document;
    gSelections.clear();

    EXPECT_EQ(HandleCommand(9101, *selection), 0);
    EXPECT_EQ(gSelections, std::vector<const ZvSelection*>{selection});
    EXPECT_TRUE(services.tools->modifiedLassos.empty()) << "nothing lassoed on the page";
    EXPECT_EQ(services.view->dataChecks, (std::vector<std::pair<Document*, bool>>{{document, false}}));
    EXPECT_TRUE(services.contextMenus->completions.empty());

    services.model->lassoedCounts[Key<ZvSelection>(31)] = 2;
    EXPECT_EQ(HandleCommand(9101, *selection), 0);
    EXPECT_EQ(services.tools->modifiedLassos, std::vector<Page*>{Key<Page>(3)});

    EXPECT_EQ(HandleCommand(0, *selection), 0);
    EXPECT_EQ(HandleCommand(9109, *selection), -50);
    EXPECT_EQ(services.view->dataChecks.size(), 2u);
}

// ---- the last command and Repeat ----

class Repeat : public ::testing::Test {
protected:
    Repeat()
    {
        services.gui->sources["repeatMenuItemTitle"] = 42;
        services.gui->commandTexts = {{CommandCode("copy"), "Copy"}, {243, "Rotate…"}, {9201, "Bold"}};
        services.gui->localized = {{"MenuItem_RepeatPrefix", "Repeat "},
                                   {"MenuItem_Repeat_Unavailable", "Can't Repeat"},
                                   {"MenuItem_FakeMove", "Move"}};
    }

    // The last title published to the Repeat item's source.
    std::optional<std::string> Title() const
    {
        EXPECT_FALSE(services.gui->published.empty());
        if (services.gui->published.empty())
            return std::nullopt;
        EXPECT_EQ(services.gui->published.back().first, 42);
        return services.gui->published.back().second;
    }

    CommandServices services;
    const Registrations cleanup{CommandCode("copy"), 243, 705, 9201, 9202, 55};
    const Live<VoidCommandHandlerDocCmd> copy{CommandCode("copy"), "copy", [](Document*, CommandNumber) {},
                                              AlwaysEnabled, nullptr};
    const Live<VoidCommandHandlerDocCmd> rotate{243, "showRotationDialog", [](Document*, CommandNumber) {},
                                                AlwaysEnabled, nullptr};
    const Live<VoidCommandHandlerDocCmd> move{705, "fakeMove", [](Document*, CommandNumber) {}, AlwaysEnabled, nullptr};
    const Live<VoidCommandHandlerDocCmd> bold{9201, "bold", [](Document*, CommandNumber) {}, AlwaysEnabled, nullptr};
};

TEST_F(Repeat, TheTitleNamesTheCommandRepeatWouldRun)
{
    struct Row {
        CommandNumber recorded;
        std::optional<std::string> title;
        std::optional<std::string> lastString;
    };
    const std::vector<Row> rows = {
        {704, "Repeat Copy", "Copy"},        {707, "Repeat Rotate…", "Rotate…"},
        {705, "Repeat Move", std::nullopt},  {9201, "Repeat Bold", "Bold"},
        {0, "Can't Repeat", std::nullopt},   {9202, "Can't Repeat", std::nullopt},  // no handler: not enabled
        {706, "Can't Repeat", std::nullopt},  // 244 has no handler
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.recorded);
        CommandHandler::SSetLastCommand(9999);
        CommandHandler::SSetLastCommand(row.recorded);
        EXPECT_EQ(CommandHandler::SLastCommand(), row.recorded);
        EXPECT_EQ(Title(), row.title);
        EXPECT_EQ(CommandHandler::SLastCommandString(), row.lastString);
    }

    // Without the prefix text there is no title at all.
    services.gui->localized.erase("MenuItem_RepeatPrefix");
    CommandHandler::SSetLastCommand(704);
    EXPECT_EQ(Title(), std::nullopt);
}

TEST_F(Repeat, RepeatSelectAllAndTheSameCommandAreNotRecorded)
{
    CommandHandler::SSetLastCommand(9201);
    const std::size_t published = services.gui->published.size();
    for (const CommandNumber ignored : {CommandNumber(55), CommandCode("sall"), CommandNumber(9201)})
        CommandHandler::SSetLastCommand(ignored);
    EXPECT_EQ(CommandHandler::SLastCommand(), 9201u);
    EXPECT_EQ(services.gui->published.size(), published) << "the title is not rebuilt";
}

TEST_F(Repeat, WithoutAGUIDescriptionOnlyTheNumberIsKept)
{
    services.gui->hasContext = false;
    CommandHandler::SSetLastCommand(704);
    EXPECT_EQ(CommandHandler::SLastCommand(), 704u);
    EXPECT_EQ(CommandHandler::SLastCommandString(), std::nullopt);
    EXPECT_TRUE(services.gui->published.empty());
}

TEST_F(Repeat, EnabledOnlyWithSomethingToUndoAndNothingToRedo)
{
    EnableVisitor withDocument(Key<Document>(1), nullptr, nullptr);
    EnableVisitor withoutDocument(nullptr, nullptr, nullptr);
    CommandHandler::SSetLastCommand(9201);
    EXPECT_EQ(EnableIfRepeatable(&withDocument), kEnabled);
    EXPECT_EQ(EnableIfRepeatable(&withoutDocument), kDisabled);
    services.undo->canRedo = true;
    EXPECT_EQ(EnableIfRepeatable(&withDocument), kDisabled);
    services.undo->canRedo = false;
    services.undo->canUndo = false;
    EXPECT_EQ(EnableIfRepeatable(&withDocument), kDisabled);
    services.undo->canUndo = true;

    CommandHandler::SSetLastCommand(705);  // no text of its own, yet repeatable
    EXPECT_EQ(EnableIfRepeatable(&withDocument), kEnabled);
    CommandHandler::SSetLastCommand(9202);  // no handler
    EXPECT_EQ(EnableIfRepeatable(&withDocument), kDisabled);
    services.gui->commandTexts.erase(9201);
    CommandHandler::SSetLastCommand(9201);  // no text
    EXPECT_EQ(EnableIfRepeatable(&withDocument), kDisabled);
    services.ForgetLastCommand();
    EXPECT_EQ(EnableIfRepeatable(&withDocument), kDisabled);
}

std::vector<std::pair<CommandNumber, bool>> gRepeated;
void RecordRepeat(Document*, CommandNumber number) { gRepeated.emplace_back(number, gRepeating); }

TEST_F(Repeat, DoRepeatRunsTheUnmappedLastCommandWhileRepeating)
{
    RegisterRepeatCommand();
    ASSERT_EQ(services.gui->installed.size(), 1u);
    EXPECT_EQ(services.gui->installed[0].tag, "repeatMenuItemTitle");
    EXPECT_EQ(services.gui->installed[0].type, 1);
    EXPECT_EQ(GetCommandForName("repeatLastAction"), 55u);

    const Live<VoidCommandHandlerDocCmd> fakeCopy(704, "fakeCopy", RecordRepeat, AlwaysEnabled, nullptr);
    const Registrations more{704};
    CommandHandler::SSetLastCommand(704);
    gRepeated.clear();
    EXPECT_EQ(HandleCommand(55, static_cast<Document*>(nullptr)), 0);
    EXPECT_EQ(gRepeated, (std::vector<std::pair<CommandNumber, bool>>{{704, true}}));
    EXPECT_FALSE(gRepeating);
    EXPECT_EQ(CommandHandler::SLastCommand(), 704u) << "Repeat itself is never the last command";
}

}  // namespace
