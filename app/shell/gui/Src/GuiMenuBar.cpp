/*
 * Flattens the main menu bar into plain title and command records and answers accelerator lookups
 * from the current command definitions. Both parts read the shared Context on each call and keep
 * nothing between calls, so a missing menu set, menu bar or command set gives an empty list, false
 * or command 0.
 */
#include "GuiMenuBar.h"

#include "GuiCommands.h"
#include "GuiContext.h"
#include "GuiMenus.h"

std::vector<DescribedMenu> DescribedMainMenuBar()
{
    using namespace ToolbarContext;
    std::vector<DescribedMenu> menus;
    const std::shared_ptr<MenuSet> set = Context::SGetMenuSet();
    const std::shared_ptr<MenuBar> bar = set ? set->GetMenuBar("mainMenuBar") : nullptr;
    if (!bar)
        return menus;
    for (const std::shared_ptr<XMLMenu>& menu : bar->GetMenus()) {
        if (!menu || !menu->IsForThisPlatform())
            continue;
        DescribedMenu described;
        if (const std::shared_ptr<Title> title = menu->GetTitle())
            described.title = StripAmpersands(title->GetUserViewableString().value_or(std::string()));
        // The item is a copied pointer, so swapping in the shared item leaves the menu's own list
        // untouched. Only one step is followed: a shared item's own shared ID is not looked up.
        for (std::shared_ptr<TextMenuItem> item : menu->GetItems()) {
            // A stand-in item answers for the one that names it.
            if (item && !item->GetSharedItemID().empty())
                if (std::shared_ptr<TextMenuItem> shared = Context::SGetMenuItemForID(item->GetSharedItemID()))
                    item = shared;
            // Tested after the swap, so the platform flag that counts is that of the shared item
            // when one was found.
            if (!item || !item->IsForThisPlatform())
                continue;
            if (item->IsSeparator()) {
                described.items.push_back({{}, 0, true});
                continue;
            }
            // An item bound to a list stands for the list's entries (files of the special folders).
            if (item->IsDynamic()) {
                const StatusBroadcaster* source = item->GetSource(kDataSourceStringArray);
                // Entries without a real command are dropped, so an empty list adds no rows at
                // all.
                for (const DynamicCommandDefinition& entry : StatusBroadcaster::SGetSourcedStringArray(source->GetID()))
                    if (entry.command != 0 && entry.command != kDisabledDummyCommand)
                        described.items.push_back({StripAmpersands(entry.text), entry.command, false});
                continue;
            }
            const std::optional<std::string> title = item->GetUserViewableString();
            if (!title || title->empty())
                continue;
            // A titled item is listed even when its command resolves to 0.
            described.items.push_back({StripAmpersands(*title), item->GetCommandNumber(0), false});
        }
        menus.push_back(std::move(described));
    }
    return menus;
}

bool HasDescribedAccelerators()
{
    using namespace ToolbarContext;
    const std::shared_ptr<CommandSet> set = Context::SGetCommandDefinitions();
    return set && !set->GetAccelerators().empty();
}

CommandNumber DescribedAcceleratorCommand(std::uint16_t character, bool shift, bool option, bool command)
{
    using namespace ToolbarContext;
    const std::shared_ptr<CommandSet> set = Context::SGetCommandDefinitions();
    if (!set || character == 0)
        return 0;
    // Character and modifiers share one integer key, so the same character with and without shift
    // gives two different lookups.
    const std::uint32_t key = character | (shift ? CommandAccelerator::kShift : 0) |
        (option ? CommandAccelerator::kOption : 0) | (command ? CommandAccelerator::kCommand : 0);
    const std::shared_ptr<CommandAccelerator> accelerator = set->FindAccelerator(key);
    return accelerator ? accelerator->GetCommandNumber() : 0;
}
