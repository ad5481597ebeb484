/*
 * Toggles tool palettes by command number and reports whether they are showing, for the menu
 * items' marks. The hotlink command works on a toolbar model from the GUI context, while other
 * commands look for a registered palette with a matching id. Both the toggle and the state query
 * try the hotlink path first and use the registry only when that path declines the command.
 */
#include "PaletteCommands.h"

#include "CwToolBar.h"
#include "DatabaseGatewayToolBar.h"
#include "GuiContext.h"
#include "ToolbarLayout.h"

namespace {

constexpr CommandNumber k3DWindowCommand = 100;
constexpr CommandNumber kHotlinkWindowCommand = 104;
constexpr const char* kHotlinkToolbar = "HOTLINKBROWSERID";
// Where the palettes' places are kept on this platform.
constexpr const char* kPalettePrefix = "Application";

// Null when the database gateway is unavailable, so callers must test the result.
std::shared_ptr<ToolbarContext::NativeWindowModel> HotlinkPalette()
{
    if (!DatabaseGatewayToolBar::IsDatabaseGatewayToolBarAvailable())
        return nullptr;
    return ToolbarContext::Context::SGetToolbarByID(kHotlinkToolbar);
}

// The first registered palette whose id is the command's.
CwToolBar* FindToolBar(CommandNumber command)
{
    // The registry is read only once it is known to exist.
    if (!CwToolBar::SHasRegistry())
        return nullptr;
    for (CwToolBar* palette : CwToolBar::SRegisteredToolBars())
        if (palette && static_cast<CommandNumber>(palette->GetResourceId()) == command)
            return palette;
    return nullptr;
}

}  // namespace

// The result says whether the command belongs here, not whether a palette changed. The hotlink
// command returns true even with no palette, which keeps the caller from searching the registry
// for it.
bool ShowToolbarModel(CommandNumber command)
{
    if (command != kHotlinkWindowCommand)
        return false;
    if (const auto palette = HotlinkPalette())
        palette->Show(!palette->IsShowing());
    return true;
}

bool GetSelectionState(CommandNumber command, SelectionResult& result)
{
    if (command != kHotlinkWindowCommand)
        return false;
    // Only the showing state is written, so the caller must pass a result whose selection is
    // already 0.
    if (const auto palette = HotlinkPalette(); palette && palette->IsShowing())
        result.selection = 2;
    return true;
}

void DoToolBarsCommand(Document*, CommandNumber command)
{
    if (ShowToolbarModel(command))
        return;
    CwToolBar* palette = FindToolBar(command);
    if (!palette)
        return;
    if (palette->IsVisible()) {
        // The place is saved before hiding, while the palette is still visible.
        palette->SavePreferences(kPalettePrefix, true, palette->IsFloating());
        palette->Show(false);
    } else {
        palette->Show(true);
    }
}

SelectionResult SelectIfGivenToolbarIsVisible(EnableVisitor*, CommandNumber command, EnableStatus status)
{
    SelectionResult result{status, 0};
    if (GetSelectionState(command, result))
        return result;
    CwToolBar* palette = FindToolBar(command);
    // As for the hotlink palette, 2 means showing and 0 means hidden or not found.
    result.selection = palette && palette->IsVisible() ? 2 : 0;
    return result;
}

EnableStatus EnableIfDBGatewayAvailable(EnableVisitor*)
{
    return DatabaseGatewayToolBar::IsDatabaseGatewayToolBarAvailable() ? kEnabled : kHidden;
}

// The 3D window command is hidden in every case, whatever the visitor holds.
EnableStatus EnableIf3DPreviewAvailable(EnableVisitor*) { return kHidden; }

void RegisterPaletteToggleCommands()
{
    // The command framework keeps the handlers for the program's life.
    if (!CommandStash::Instance().HasHandler(k3DWindowCommand))
        new VoidCommandHandlerDocCmd(k3DWindowCommand, "toggle3DWindow", DoToolBarsCommand, EnableIf3DPreviewAvailable,
                                     SelectIfGivenToolbarIsVisible);
    if (!CommandStash::Instance().HasHandler(kHotlinkWindowCommand))
        new VoidCommandHandlerDocCmd(kHotlinkWindowCommand, "toggleHotlinkWindow", DoToolBarsCommand,
                                     EnableIfDBGatewayAvailable, SelectIfGivenToolbarIsVisible);
}
