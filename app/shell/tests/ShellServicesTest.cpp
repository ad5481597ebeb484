// What the shell fills into the registry's shell slot for the layers below it.
#include "ShellServices.h"

#include "AppModelTestBed.h"
#include "DocWindowUpdate.h"
#include "ZvShellService.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Text(const qk::RectTemplate<long>& r)
{
    return std::to_string(r.top) + " " + std::to_string(r.left) + " " + std::to_string(r.bottom) + " " +
        std::to_string(r.right);
}

// Marking a rectangle grows the document's changed area and, outside an undo step, its undo area
// (what an undo redraws) and the offscreen image's stale area; while a step is performed only the
// changed area.
TEST(ShellServices, ModifiedRectGrowsTheUndoAreaOnlyOutsideUndo)
{
    testbed::TestServices services;
    const auto previous = ZvServices::Shell().Install(nullptr);
    InstallShellServices();
    testbed::TestDocument document;
    document.SetResponsibilityForDrawingEnvironment(false);  // visible without a window

    ZvServices::Shell()->ModifiedRect(document, {10, 10, 20, 20});
    EXPECT_EQ(document.modifications, 1);
    EXPECT_EQ(Text(document.GetChangedArea()), "10 10 20 20");
    EXPECT_EQ(Text(document.GetUndoArea()), "10 10 20 20");
    EXPECT_EQ(Text(document.GetOffscreenChangedArea()), "10 10 20 20");

    document.SetReplayingUndo(true);
    ZvServices::Shell()->ModifiedRect(document, {0, 0, 5, 5});
    document.SetReplayingUndo(false);
    EXPECT_EQ(Text(document.GetChangedArea()), "0 0 20 20");
    EXPECT_EQ(Text(document.GetUndoArea()), "10 10 20 20");
    EXPECT_EQ(Text(document.GetOffscreenChangedArea()), "10 10 20 20");

    // A document that is not shown is only marked modified.
    testbed::TestDocument hidden;
    ZvServices::Shell()->ModifiedRect(hidden, {1, 1, 2, 2});
    EXPECT_EQ(hidden.modifications, 1);
    EXPECT_EQ(Text(hidden.GetChangedArea()), "0 0 0 0");
    ZvServices::Shell().Install(previous);
}

// After a read into a document without a window nothing is placed or sized (the view is not
// asked), but every caption is laid out anew and the answer is 0.
TEST(ShellServices, UpdatingAWindowlessDocumentLaysItsCaptionsOutAgain)
{
    testbed::TestServices services;
    testbed::TestDocument document;
    Page& page = document.NewPage();
    auto* caption = testbed::Make<testbed::TestText>(page);
    caption->text = "Benzene";
    const int before = caption->lineResets;
    const auto previousShell = ZvServices::Shell().Install(nullptr);
    InstallShellServices();
    const auto previousView = ZvServices::View().Install(nullptr);  // any view call would throw
    WindowInfo info;
    info.positionGiven = true;
    EXPECT_EQ(UpdateDocWindow(document, info), 0);
    EXPECT_EQ(caption->lineResets, before + 1);
    ZvServices::View().Install(previousView);
    ZvServices::Shell().Install(previousShell);
}

bool sGreetingUp = false;

// The shell answers whether the greeting window is up from the test it was handed; without one
// (the plug-in's case) none is.
TEST(ShellServices, TheGreetingWindowIsUpOnlyWhileTheHandedTestSaysSo)
{
    testbed::TestServices services;
    const auto previous = ZvServices::Shell().Install(nullptr);
    InstallShellServices();
    EXPECT_FALSE(ZvServices::Shell()->IsGreetingWindowUp());
    FolderMenuBuilders builders;
    builders.greetingWindowUp = [] { return sGreetingUp; };
    InstallShellServices(builders);
    sGreetingUp = true;
    EXPECT_TRUE(ZvServices::Shell()->IsGreetingWindowUp());
    sGreetingUp = false;
    EXPECT_FALSE(ZvServices::Shell()->IsGreetingWindowUp());
    ZvServices::Shell().Install(previous);
}

}  // namespace
