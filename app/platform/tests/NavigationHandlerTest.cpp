// The open dialogs' base: each event reaches its operation, a pop-up choice also reaches the
// event handler, unknown user actions reach nothing, and a dialog's run calls start, the
// user's answer and terminate in that order.
#include "NavigationHandler.h"

#include "compatCarbonTypes.h"
#include "compatFileDialogs.h"
#include "compatPlatform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes one log entry per overridden operation, so a test can compare both which calls were made
// and their order.
class Recorder : public NavigationHandler {
public:
    void HandleEvent(NavCBRec&) override { log.push_back("event"); }
    void Start() override
    {
        log.push_back("start");
        // Choosing an item from code makes no log entry of its own: the dialog runs below log the
        // index from the user's reply, never this 1.
        SelectPopupItem(1);
    }
    void Terminate() override { log.push_back("terminate"); }
    void PopupMenuSelect(int index) override { log.push_back("popup " + std::to_string(index)); }
    void DoUserOpen(const NavReplyRecord& reply) override
    {
        log.push_back("open " + std::to_string(reply.selection.size()));
    }
    void DoUserCancel() override { log.push_back("cancel"); }
    void DoUserSaveAs(const NavReplyRecord&) override { log.push_back("save as"); }
    void DoUserChoose(const NavReplyRecord&) override { log.push_back("choose"); }
    void DoUserNewFolder() override { log.push_back("new folder"); }
    std::vector<std::string> log;
};

TEST(NavigationHandler, EventsReachTheirOperations)
{
    compat::UseHeadlessBackend();
    {
        Recorder never;  // no dialog made: it goes cleanly
    }
    Recorder handler;
    NavCBRec record;
    record.popupIndex = 3;
    handler.HandleNavEvent(kNavCBPopupMenuSelect, record);
    EXPECT_EQ(handler.log, (std::vector<std::string>{"popup 3", "event"}));

    handler.log.clear();
    // Seven actions give five entries, so two of them reach no operation. None adds "event", which
    // here follows a pop-up choice only. "open 0" shows that the record carries no selected files.
    for (int action : {1, 2, 3, 4, 5, 6, 9}) {
        record.userAction = action;
        handler.HandleNavEvent(kNavCBUserAction, record);
    }
    EXPECT_EQ(handler.log, (std::vector<std::string>{"cancel", "open 0", "save as", "choose", "new folder"}));
    handler.log.clear();
    handler.HandleNavEvent(40, record);
    EXPECT_TRUE(handler.log.empty());
}

TEST(NavigationHandler, ADialogRunsFromStartToTerminate)
{
    compat::UseHeadlessBackend();
    Recorder handler;
    // The reply must be queued before the dialog is shown. It holds acceptance, two files and
    // pop-up index 2, so "popup 2" logs the index and "open 2" the number of files.
    compat::PushOpenDialogReply({true, {"/tmp/a.zvx", "/tmp/b.zvx"}, 2});
    EXPECT_EQ(handler.ShowGetDialog({"Open", {"All", "Native", "Text"}}, compat::FourCC("mMOL"), nullptr), 0);
    EXPECT_EQ(handler.GetRequestedType(), compat::FourCC("mMOL"));
    EXPECT_EQ(handler.log, (std::vector<std::string>{"start", "popup 2", "event", "open 2", "terminate"}));

    handler.log.clear();
    compat::PushOpenDialogReply({false, {}, 0});
    handler.ShowGetDialog({"Open", {}}, 0, nullptr);
    // A cancelled dialog still reports its pop-up index and still ends with terminate.
    EXPECT_EQ(handler.log, (std::vector<std::string>{"start", "popup 0", "event", "cancel", "terminate"}));
}

}  // namespace
