// Going back to the saved file: the confirmation names the file, and only "Revert" reads it again.
#include "RevertAlert.h"

#include "AppModelTestBed.h"
#include "CwFile.h"
#include "ModelServices.h"
#include "PlatformTestSupport.h"
#include "ZvModelService.h"

#include "compatAlerts.h"
#include "compatHeadless.h"
#include "compatPlatform.h"
#include "compatResources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace testbed;

// Records the name of each file it is asked to read and reads nothing from disk, so a test can
// tell which file was wanted and how often.
class RevertIO : public TestDocumentIO {
public:
    std::int16_t ZVOpenFile(Document&, CwFile& file, bool keepName, std::uint32_t type, bool) override
    {
        reads.push_back(file.GetName());
        EXPECT_TRUE(keepName);
        EXPECT_EQ(type, 0u);
        return status;
    }
    std::vector<std::string> reads;
    std::int16_t status = 0;
};

// The idle pass runs while the sheet is up.
class IdleView : public TestView {
public:
    void App_IdleTasks(bool) override { }
};

class RevertAlertTest : public ::testing::Test {
protected:
    RevertAlertTest()
    {
        platformtest::OpenStagedResourcesOnce(TOLVARINE_STAGED_DATA);
        compat::UseHeadlessBackend();
        compat::ClearShownAlerts();
        InstallModelServices();
        document.NewPage();
        file.SetFullPathName("/tmp/tolvarine-saved.zvx");
    }
    ~RevertAlertTest() override
    {
        // The headless backend is not owned by the fixture, so an answer nobody took would still
        // be queued when the next test shows an alert.
        while (compat::GetHeadless().TakeAnswer()) { }
        ZvServices::Model().Install(model);
    }
    // The question is a sheet on the document: it answers from the event loop.
    std::int16_t AskAndAnswer(int item)
    {
        // The answer is queued before the alert goes up, and the return value is taken before the
        // clock moves. It is therefore the -128 of a sheet still open, not the outcome of the
        // revert, which runs during Advance.
        compat::GetHeadless().PushAnswer(item);
        const std::int16_t answer = RunRevertAlert(document);
        compat::GetHeadless().Advance(0.5);
        return answer;
    }

    TestServices services;
    // As a member this runs before the constructor body, so the former service is kept and the
    // slot emptied before InstallModelServices fills it.
    std::shared_ptr<ZvModelService> model = ZvServices::Model().Install(nullptr);
    std::shared_ptr<RevertIO> io = std::make_shared<RevertIO>();
    ScopedService<ZvDocumentIOService> ioSlot{ZvServices::DocumentIO(), io};
    std::shared_ptr<IdleView> view = std::make_shared<IdleView>();
    ScopedService<ZvViewService> viewSlot{ZvServices::View(), view};
    TestDocument document;
    CwFile file;
};

TEST_F(RevertAlertTest, RevertReadsTheSavedFileAgainKeepingTheName)
{
    document.SetCurFile(file);
    document.SetModified();
    EXPECT_EQ(AskAndAnswer(1), -128) << "a sheet answers later";
    ASSERT_EQ(compat::ShownAlerts().size(), 1u);
    EXPECT_EQ(compat::ShownAlerts()[0].message.find("Revert “tolvarine-saved.zvx”"), 0u);
    EXPECT_EQ(compat::ShownAlerts()[0].buttons[0], "Revert");
    // Comparing the whole list also proves that the file was read just once.
    EXPECT_EQ(io->reads, std::vector<std::string>{"tolvarine-saved.zvx"});
    EXPECT_EQ(view->structureKills, 1);
    EXPECT_FALSE(document.IsModified());
}

TEST_F(RevertAlertTest, CancelChangesNothingAndAStationeryDocumentReadsItsPad)
{
    document.SetCurFile(file);
    document.SetModified();
    AskAndAnswer(2);
    EXPECT_TRUE(io->reads.empty());
    EXPECT_EQ(view->structureKills, 0);
    EXPECT_TRUE(document.IsModified());

    TestDocument fromPad;
    fromPad.NewPage();
    CwFile pad;
    pad.SetFullPathName("/tmp/tolvarine-pad.zvx");
    fromPad.SetStationeryFile(std::make_unique<CwFile>(pad));
    // Here the alert is created and hit directly, without a sheet or the event loop, and the test
    // deletes it itself. fromPad was given no current file, so the file must come from its
    // stationery.
    DoRevertAlert* alert = DoRevertAlert::SCreate(fromPad);
    ASSERT_NE(alert->GetFile(), nullptr);
    alert->OnItemHit(1);
    delete alert;
    EXPECT_EQ(io->reads, std::vector<std::string>{"tolvarine-pad.zvx"});
}

}  // namespace
