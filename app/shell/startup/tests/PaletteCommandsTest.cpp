// The palette commands: the 3D window is never available here; the hot-link palette follows the
// database gateway's availability; an id without a palette does nothing and shows no mark.
#include "PaletteCommands.h"

#include "AppModelTestBed.h"
#include "PlatformTestSupport.h"

#include <gtest/gtest.h>

namespace {

class PaletteCommands : public ::testing::Test {
protected:
    testbed::TestServices services;
    platformtest::Sandbox sandbox{"palettecommands"};
};

TEST_F(PaletteCommands, NoPaletteMeansNoMarkAndNothingToToggle)
{
    EXPECT_EQ(EnableIf3DPreviewAvailable(nullptr), kHidden);
    // The gateway is available unless the user turned it off.
    EXPECT_EQ(EnableIfDBGatewayAvailable(nullptr), kEnabled);
    for (const CommandNumber command : {100u, 104u, 4242u}) {
        SCOPED_TRACE(command);
        DoToolBarsCommand(nullptr, command);
        EXPECT_EQ(SelectIfGivenToolbarIsVisible(nullptr, command, kEnabled), (SelectionResult{kEnabled, 0}));
    }
    // Only the hot-link command is the GUI description's palette.
    EXPECT_TRUE(ShowToolbarModel(104));
    EXPECT_FALSE(ShowToolbarModel(100));
    SelectionResult result{kDisabled, 0};
    EXPECT_TRUE(GetSelectionState(104, result));
    EXPECT_EQ(result.selection, 0);
    EXPECT_FALSE(GetSelectionState(4242, result));
}

TEST_F(PaletteCommands, TheCommandsAreRegisteredOnce)
{
    RegisterPaletteToggleCommands();
    RegisterPaletteToggleCommands();
    EXPECT_EQ(GetCommandForName("toggle3DWindow"), 100u);
    EXPECT_EQ(GetCommandForName("toggleHotlinkWindow"), 104u);
}

}  // namespace
