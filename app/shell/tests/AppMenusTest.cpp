/*
 * Checks that sMenusChecked is cleared by App_InvalMenus, called through the shell slot, and also
 * by a command run through HandleCommand.
 */
#include "AppMenus.h"
#include "CommandDispatch.h"
#include "CommandStash.h"
#include "ShellServices.h"
#include "ZvServices.h"
#include "ZvShellService.h"

#include <gtest/gtest.h>

namespace {

// Running a command marks the menus for an update through the shell slot.
TEST(AppMenus, ACommandMarksTheMenusForAnUpdate)
{
    // Install returns the provider it replaces, so that the end of the test can put it back.
    const auto previous = ZvServices::Shell().Install(nullptr);
    InstallShellServices();
    sMenusChecked = true;
    ZvServices::Shell()->App_InvalMenus();
    EXPECT_FALSE(sMenusChecked);

    sMenusChecked = true;
    const VoidCommandHandlerVoid handler(
        9501, "", [] {}, [](EnableVisitor*) { return kEnabled; }, nullptr);
    EXPECT_EQ(HandleCommand(9501, static_cast<Document*>(nullptr)), 0);
    EXPECT_FALSE(sMenusChecked);
    RemoveHandler(9501);
    ZvServices::Shell().Install(previous);
}

}  // namespace
