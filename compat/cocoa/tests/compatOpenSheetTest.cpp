// The open sheet headless: scripted replies, the extension rule of a file chooser, and a stall
// when nothing answers.
#include "compatOpenSheet.h"

#include "compatHeadless.h"
#include "compatPlatform.h"

#include <gtest/gtest.h>

namespace compat {
namespace {

TEST(OpenSheet, AFileChooserTakesOnlyItsTypes)
{
    OpenSheetRequest request;
    request.fileTypes = {"zvs"};
    const struct {
        const char* path;
        bool accepted;
    } cases[] = {{"/a/New Document.zvs", true}, {"/a/b.ZVS", true}, {"/a/b.zvs.txt", false}, {"/a/zvs", false},
                 {"/a.zvs/readme", false},      {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(OpenSheetAccepts(request, c.path), c.accepted) << c.path;
    EXPECT_TRUE(OpenSheetAccepts(OpenSheetRequest{}, "/any/file"));
}

TEST(OpenSheet, HeadlessRepliesComeThroughTheCompletion)
{
    UseHeadlessBackend();
    OpenSheetRequest stationery;
    stationery.prompt = "Choose Default Stationery";
    stationery.fileTypes = {"zvs"};
    std::vector<OpenSheetReply> replies;
    const auto record = [&](const OpenSheetReply& reply) { replies.push_back(reply); };

    PushOpenSheetReply({true, "/a/notes.txt"});
    PushOpenSheetReply({true, "/a/style.zvs"});
    RunOpenSheet(nullptr, stationery, record);
    RunOpenSheet(nullptr, stationery, record);
    ASSERT_EQ(replies.size(), 2u);
    // A file of another type is refused like a cancel.
    EXPECT_FALSE(replies[0].accepted);
    EXPECT_EQ(replies[0].path, "");
    EXPECT_TRUE(replies[1].accepted);
    EXPECT_EQ(replies[1].path, "/a/style.zvs");
    EXPECT_EQ(LastOpenSheetRequest().prompt, "Choose Default Stationery");

    // A folder chooser takes the folder whatever its name.
    OpenSheetRequest folder;
    folder.chooseFolders = true;
    folder.fileTypes = {"zvs"};
    PushOpenSheetReply({true, "/a/items"});
    RunOpenSheet(nullptr, folder, record);
    ASSERT_EQ(replies.size(), 3u);
    EXPECT_TRUE(replies[2].accepted);

    EXPECT_THROW(RunOpenSheet(nullptr, folder, record), HeadlessStall);
}

}  // namespace
}  // namespace compat
