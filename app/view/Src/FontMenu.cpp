#include "FontMenu.h"

#include "CommandStash.h"
#include "FontManager.h"
#include "MenuUtilities.h"
#include "ZvGuiModelService.h"
#include "ZvSelectionService.h"
#include "ZvTextObjectService.h"

#include <string>
#include <vector>

namespace {

constexpr int kListSource = 2;

// The commands of the last build: each rebuild takes them back first, so that the run-time ids
// stay within the pool.
std::vector<CommandNumber>& MenuCommands()
{
    static std::vector<CommandNumber> commands;
    return commands;
}

void ApplyFont(const ZvSelection& selection, CommandNumber command)
{
    ZvServices::TextObjects()->FontMenu(selection, command);
}

EnableStatus EnableFont(EnableVisitor* visitor) { return ZvServices::Selection()->EnableIfTextSelected(visitor); }

}  // namespace

void FontMgr_RegisterFontMenuSource()
{
    ZvServices::GuiModel()->InstallDataSource(kAvailableFontsSource, kListSource, kAvailableFontsTag);
}

void FontMgr_UpdateFontMenuSource()
{
    const int source = ZvServices::GuiModel()->SGetDataSourceFromTag(kAvailableFontsTag);
    for (const CommandNumber command : MenuCommands()) {
        RemoveHandler(command);
        MenuMgr_DeallocateCommandID(command);
    }
    MenuCommands().clear();

    // The families as a standard font menu lists them: every installed one, by name.
    std::vector<ToolbarContext::DynamicCommandDefinition> entries;
    for (const std::string& family : CurrentFontSystem().Families()) {
        const FontID id = Font_NameToID(family);
        if (id == kNoFont)
            continue;
        const CommandNumber command = MenuMgr_AllocateCommandID();
        if (command == 0)
            break;  // the pool is used up
        entries.push_back({command, family, {{"fondID", std::to_string(id)}}});
        auto* handler =
            new VoidCommandHandlerWhichobjCmd(command, kFontCommandPrefix + family, ApplyFont, EnableFont, nullptr);
        handler->SetOwned(true);
        MenuCommands().push_back(command);
    }
    if (source != 0)
        ZvServices::GuiModel()->SSetSourcedStringArray(source, entries, true);
}
