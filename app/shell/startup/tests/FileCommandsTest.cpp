#include "AppStartup.h"

#include "AppGlobals.h"
#include "AppModelTestBed.h"
#include "CommandDispatch.h"
#include "CwFile.h"
#include "PlatformTestSupport.h"

#include "compatHeadless.h"
#include "compatPlatform.h"
#include "compatResources.h"

#include <gtest/gtest.h>

namespace {

// The view slot as the file commands see it: new windows, the front document, closing, opening
// and reverting, each recorded.
class RecordingView : public testbed::TestView {
public:
    std::int16_t NewDocWindow(Document** out, const qk::RectTemplate<short>*, short kind, int viewType,
                              std::uint32_t) override
    {
        calls.push_back("new " + std::to_string(kind) + " " + std::to_string(viewType));
        made = std::make_unique<testbed::TestDocument>();
        *out = made.get();
        front = made.get();
        return newStatus;
    }
    short App_OpenDocument(Document**, CwFile* file, int viewType, std::uint32_t type) override
    {
        calls.push_back("open " + file->GetName() + " " + std::to_string(viewType) + " " + std::to_string(type));
        return openStatus;
    }
    Document* FrontDocument() override { return front; }
    void CheckDataChange(Document& document, bool) override
    {
        calls.push_back(std::string("data change, modified ") + (document.IsModified() ? "yes" : "no"));
    }
    short CloseMyWindow(compat::Window*) override
    {
        calls.push_back("close window");
        return 0;
    }
    std::int16_t DoRevert(Document&) override
    {
        calls.push_back("revert");
        return 0;
    }

    std::vector<std::string> calls;
    std::unique_ptr<testbed::TestDocument> made;
    Document* front = nullptr;
    std::int16_t newStatus = 0;
    short openStatus = -1;
};

class FileCommands : public ::testing::Test {
protected:
    FileCommands()
    {
        compat::UseHeadlessBackend();
        compat::OpenApplicationResourceFile(TOLVARINE_STAGED_DATA);
    }

    testbed::TestServices services;
    std::shared_ptr<RecordingView> view = std::make_shared<RecordingView>();
    testbed::ScopedService<ZvViewService> viewSlot{ZvServices::View(), view};
    platformtest::Sandbox sandbox{"filecommands"};
};

TEST_F(FileCommands, NewMakesAnUntitledWindowThatCountsAsUnchanged)
{
    ASSERT_EQ(FileMenu(nullptr, kNewDocumentCommand), 0);
    // Listeners hear of the new content while it counts as modified; then it is unchanged.
    EXPECT_EQ(view->calls, (std::vector<std::string>{"new 11 0", "data change, modified yes"}));
    EXPECT_FALSE(view->made->IsModified());
    EXPECT_EQ(view->made->GetName().rfind("Untitled-", 0), 0u) << view->made->GetName();

    // A failed window makes nothing more happen.
    view->calls.clear();
    view->newStatus = -54;
    EXPECT_EQ(FileMenu(nullptr, kNewDocumentCommand), -54);
    EXPECT_EQ(view->calls, (std::vector<std::string>{"new 11 0"}));
}

TEST_F(FileCommands, RevertOnlyAModifiedDocumentAndCloseTheFrontWindow)
{
    testbed::TestDocument document;
    view->front = &document;
    FileMenu(&document, 23);
    EXPECT_TRUE(view->calls.empty()) << "nothing to revert without changes";
    document.SetModified();
    FileMenu(&document, 23);
    ASSERT_FALSE(view->calls.empty());
    EXPECT_EQ(view->calls.front(), "revert");
    EXPECT_FALSE(document.IsModified());
}

TEST_F(FileCommands, EveryFileAndHelpCommandIsRegisteredWithItsName)
{
    RegisterFileCommands();
    const std::pair<CommandNumber, const char*> rows[] = {
        {kQuitCommand, "quit"},
        {33, "saveDocumentSelectionsChemicalPropertyReport"},
        {21, "saveDocument"},
        {22, "saveDocumentAs"},
        {14, "newDocument"},
        {23, "revertDocument"},
        {17, "closeDocument"},
        {18, "closeAllDocuments"},
        {15, "openDocument"},
        {19, "runArdentel"},
        {20, "reRunArdentel"},
        {1, "showHelpContents"},
        {3, "showHelpGettingStarted"},
        {6, "showHelpTutorials"},
        {9, "showHowToUseHelp"},
        {7, "showHelpArdentel"},
        {8, "showHelpSciFinder"},
        {4, "showWhatsNewHelp"},
        {2, "showShortcutsAndKeysHelp"},
        {11, "checkForUpdates"},
    };
    for (const auto& [number, name] : rows) {
        EXPECT_TRUE(CommandStash::Instance().HasHandler(number)) << name;
        EXPECT_EQ(CommandStash::Instance().GetName(number), name);
    }
    // Help command 5 has no handler, and the unfilled open dialog is a clear error.
    EXPECT_FALSE(CommandStash::Instance().HasHandler(5));
    EXPECT_THROW(HandleCommand(kOpenDocumentCommand, static_cast<Document*>(nullptr)), MissingService);
}

}  // namespace
