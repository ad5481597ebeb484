// What the shell fills into the registry's shell slot for the layers below it.
#include "ShellServices.h"

#include "AppModelTestBed.h"
#include "ZvShellService.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Text(const qk::RectTemplate<long>& r)
{
    return std::to_string(r.top) + " " + std::to_string(r.left) + " " + std::to_string(r.bottom) + " " +
        std::to_string(r.right);
}

// Marking a rectangle grows the document's changed area and, outside an undo step, the open undo
// step's; while a step is performed only the document's.
TEST(ShellServices, ModifiedRectGrowsTheUndoStepOnlyOutsideUndo)
{
    testbed::TestServices services;
    const auto previous = ZvServices::Shell().Install(nullptr);
    InstallShellServices();
    testbed::TestDocument document;
    document.SetResponsibilityForDrawingEnvironment(false);  // visible without a window

    ZvServices::Shell()->ModifiedRect(document, {10, 10, 20, 20});
    EXPECT_EQ(document.modifications, 1);
    EXPECT_EQ(Text(document.GetChangedArea()), "10 10 20 20");
    EXPECT_EQ(Text(document.GetUndoStepChangedArea()), "10 10 20 20");

    document.SetReplayingUndo(true);
    ZvServices::Shell()->ModifiedRect(document, {0, 0, 5, 5});
    document.SetReplayingUndo(false);
    EXPECT_EQ(Text(document.GetChangedArea()), "0 0 20 20");
    EXPECT_EQ(Text(document.GetUndoStepChangedArea()), "10 10 20 20");

    // A document that is not shown is only marked modified.
    testbed::TestDocument hidden;
    ZvServices::Shell()->ModifiedRect(hidden, {1, 1, 2, 2});
    EXPECT_EQ(hidden.modifications, 1);
    EXPECT_EQ(Text(hidden.GetChangedArea()), "0 0 0 0");
    ZvServices::Shell().Install(previous);
}

}  // namespace
