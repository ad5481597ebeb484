/*
 * Runs ApplyMenu and ApplyDocMenu with scripted alert answers and checks which parameter requests
 * reach the shell service. The fixture puts a recording shell into the service slot, where a
 * request becomes a string of the command number and its flags. An answer has to be pushed before
 * the command that asks for it, since no user is there to give one.
 */
#include "SettingsCommands.h"

#include "AppModelTestBed.h"

#include "compatAlerts.h"
#include "compatHeadless.h"
#include "compatPlatform.h"
#include "compatResources.h"

#include <gtest/gtest.h>

namespace {

class SettingsShell : public testbed::TestShell {
public:
    std::int16_t DoGetParams(Document&, bool toObjects, bool toDocument, std::uint32_t command) override
    {
        // Command 272 with both flags reads "272 objects document"; a flag that is off leaves its
        // word out.
        requests.push_back(std::to_string(command) + (toObjects ? " objects" : "") + (toDocument ? " document" : ""));
        return 0;
    }
    std::vector<std::string> requests;
};

class SettingsCommands : public ::testing::Test {
protected:
    SettingsCommands()
    {
        compat::UseHeadlessBackend();
        compat::OpenApplicationResourceFile(TOLVARINE_STAGED_DATA);
    }

    testbed::TestServices services;
    std::shared_ptr<SettingsShell> shell = std::make_shared<SettingsShell>();
    testbed::ScopedService<ZvShellService> shellSlot{ZvServices::Shell(), shell};
    testbed::TestDocument document;
    Page& page = document.NewPage();
};

TEST_F(SettingsCommands, TheQuestionDecidesWhereTheSettingsGoAndCancelStops)
{
    struct Case {
        int answer;
        CommandStatus status;
        std::vector<std::string> requests;
    };
    const Case cases[] = {
        {1, 0, {"272 objects document"}},
        {3, 0, {"272 objects"}},
        {2, -128, {}},
    };
    for (const Case& c : cases) {
        // The three cases share the fixture's shell, so the requests of the case before must go
        // first.
        shell->requests.clear();
        compat::GetHeadless().PushAnswer(c.answer);
        EXPECT_EQ(ApplyMenu(&document, kGrabObjectSettingsCommand), c.status);
        EXPECT_EQ(shell->requests, c.requests) << c.answer;
    }
}

TEST_F(SettingsCommands, DocumentSettingsForAnEmptyDocumentAskNothing)
{
    // The count is compared by its growth, so alerts recorded before this point do not matter.
    const std::size_t alerts = compat::ShownAlerts().size();
    EXPECT_EQ(ApplyDocMenu(&document, kGrabDocumentSettingsCommand), 0);
    EXPECT_EQ(compat::ShownAlerts().size(), alerts);
    EXPECT_EQ(shell->requests, (std::vector<std::string>{"274 document"}));

    // One object on the page is enough to bring up the question; answer 1 then turns "274
    // document" into "274 objects document".
    testbed::Make<testbed::TestObject>(page);
    shell->requests.clear();
    compat::GetHeadless().PushAnswer(1);
    EXPECT_EQ(ApplyDocMenu(&document, kGrabDocumentSettingsCommand), 0);
    EXPECT_EQ(compat::ShownAlerts().size(), alerts + 1);
    EXPECT_EQ(shell->requests, (std::vector<std::string>{"274 objects document"}));
}

}  // namespace
