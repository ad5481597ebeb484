/*
 * Turns the XML menu descriptions into native menus and keeps them in step with the front
 * document. A bar's Setup creates or empties the native menus, fills them from their descriptions
 * and files a wrapper for each non-empty one in the current menu set, which maps native menu to
 * wrapper; submenus are filed the same way while their parent is being built. When a filed menu is
 * about to open, the populate handler sends an EnableVisitor through it: the wrapper rebuilds
 * itself if it is stale, then each command item is offered to the visitor and each submenu is
 * walked in turn. Items hidden on the way are deleted from the native menu and their commands
 * noted, so that a later pass can tell that a rebuild is due.
 */
#include "CarbonMenus.h"

#include "GuiContext.h"
#include "GuiStatusBroadcaster.h"
#include "GuiXml.h"
#include "VersionInfo.h"
#include "ZvServices.h"
#include "ZvShellService.h"
#include "ZvViewService.h"

#include "compatQuartz.h"

#include <algorithm>
#include <charconv>
#include <climits>

namespace ToolbarContext {

namespace {

// The graphic's Quartz image becomes the item's picture (none without an image).
void SetItemPicture(compat::MenuRef menu, compat::MenuItemIndex index, const std::shared_ptr<Graphic>& graphic)
{
    // A status source may have no current image, so null is an ordinary argument here and leaves
    // the item with its text only.
    if (!graphic)
        return;
    if (compat::CGImageRef image = Graphic::SGetNativeImage(graphic))
        if (cairo_surface_t* surface = compat::CGImageGetSurface(image))
            compat::SetMenuItemIconSurface(menu, index, surface);
}

bool IsHiddenStatus(EnableStatus status) { return status == kHidden || status == kHiddenUncached; }

// Without a visitor no command counts as hidden.
bool IsHidden(EnableVisitor* visitor, CommandNumber command)
{
    return visitor && IsHiddenStatus(EnableVisitor::SGetCommandStatus(visitor, command));
}

// The caller owns the one reference returned and must release it. The condensing attribute lets
// neighbouring separators show as one, which matters because hidden items are removed from between
// them.
compat::MenuRef NewMenu()
{
    compat::MenuRef menu = nullptr;
    compat::CreateNewMenu(0, compat::kMenuAttrCondenseSeparators, menu);
    return menu;
}

// Null when there is no current set or when it is of another kind; the static entry points below
// test for that and then do nothing or answer false or null.
std::shared_ptr<CarbonMenuSet> CurrentCarbonSet()
{
    return std::dynamic_pointer_cast<CarbonMenuSet>(Context::SGetMenuSet());
}

Document* FrontDocument() { return ZvServices::View()->FrontDocument(); }

// The populate handler of every menu the bar handles: the menu is brought up to date for the
// front document just before it opens.
compat::OSStatus MyMenuEventHandler(compat::EventHandlerCallRef, compat::Event& event)
{
    if (event.eventClass != compat::kEventClassMenu || event.kind != compat::kEventMenuPopulate)
        return compat::eventNotHandledErr;
    // The pointer form of any_cast gives null for data of another type instead of throwing, so a
    // malformed event ends in paramErr.
    auto* const menu = std::any_cast<compat::MenuRef>(&event.data);
    if (!menu || !*menu)
        return compat::paramErr;
    // The last native menu and menus without a filed description are left to whatever other
    // handler there is.
    if (compat::GetMenuID(*menu) == kLastMenuNativeID || !CarbonMenuSet::SGetXMLMenuFromNative(*menu))
        return compat::eventNotHandledErr;
    Document* front = FrontDocument();
    // The shell is told of the front document before the visitor is made and sent through the
    // menu, so the pass works on the state that this call leaves.
    ZvServices::Shell()->App_SetMenus(front, false);
    EnableVisitor visitor(front, nullptr, nullptr);
    // With INT_MAX levels the count does not run down to zero in the submenus, so the walk does
    // not stop at the first accepted item and the whole menu is brought up to date.
    CarbonMenuSet::SAccept(*menu, visitor, INT_MAX);
    return compat::noErr;
}

void InstallPopulateHandler(compat::MenuRef menu)
{
    compat::InstallEventHandler(compat::GetMenuEventTarget(menu),
                                {{compat::kEventClassMenu, compat::kEventMenuPopulate}}, MyMenuEventHandler);
}

}  // namespace

// ---- CarbonMenuItemWrapper ----

CarbonMenuItemWrapper::CarbonMenuItemWrapper(std::shared_ptr<TextMenuItem> item, bool showAccelerators)
    : MenuItemWrapper(std::move(item))
    , m_showAccelerators(showAccelerators)
{
    SetShowAccelerators(showAccelerators);
}

// Appends nothing, one item, or several for a dynamic item. The kinds are tested in a fixed order:
// separator, submenu, dynamic list, plain command. The first that fits decides.
void CarbonMenuItemWrapper::AddToMenuBeingBuilt(compat::MenuRef menu, MenuWrapper* wrapper, EnableVisitor* visitor,
                                                int depth) const
{
    // An item appears only while its maximum depth reaches the menu's depth plus one: with a
    // maximum of 1 it shows in a top menu (depth 0, 1 < 1 is false) but not in a submenu (depth 1,
    // 1 < 2). The wider type keeps the addition from overflowing.
    if (GetMaximumDepth() < static_cast<std::int64_t>(depth) + 1)
        return;
    const CommandNumber command = GetCommandNumber(0);
    // A separator may carry a command, and then disappears together with it; with command 0 it is
    // added unconditionally.
    if (IsSeparator()) {
        if (command != 0 && IsHidden(visitor, command))
            return;
        compat::AppendMenuItemText(menu, "-", compat::kMenuItemAttrSeparator, command);
        return;
    }
    if (const std::string submenuID = GetSubmenuID(); !submenuID.empty()) {
        const std::shared_ptr<XMLMenu> xmlMenu = Context::SGetMenuForID(submenuID);
        if (!xmlMenu || (command != 0 && IsHidden(visitor, command)))
            return;
        compat::MenuRef submenu = NewMenu();
        // Filing the submenu builds it at once, and so recursively its own submenus one level
        // deeper. That build has no visitor, so commands hidden at the moment are still in it
        // until a visitor first passes through.
        CarbonMenuSet::SAddNativeMenu(submenu, xmlMenu, depth + 1, m_showAccelerators);
        compat::MenuItemIndex index = 0;
        // The parent item gets command 0: Accept recognises it by its attached submenu, not by a
        // command.
        const std::string text = StripAmpersands(GetItem()->GetUserViewableString().value_or(std::string()));
        if (compat::AppendMenuItemText(menu, text, 0, 0, &index) == compat::noErr)
            compat::SetMenuItemHierarchicalMenu(menu, index, submenu);
        InstallPopulateHandler(submenu);
        // Only the reference from NewMenu is given back; the wrapper filed in the set has retained
        // the menu for itself.
        compat::ReleaseMenu(submenu);
        return;
    }
    if (IsDynamic()) {
        for (const DynamicCommandDefinition& definition : GetTitles())
            AddDynamicItemToMenuBeingBuilt(menu, wrapper, visitor, definition);
        return;
    }
    AddSingleItemToMenuBeingBuilt(menu, wrapper, visitor);
}

void CarbonMenuItemWrapper::AddSingleItemToMenuBeingBuilt(compat::MenuRef menu, MenuWrapper* wrapper,
                                                          EnableVisitor* visitor) const
{
    // Enabling goes by command number, and Accept skips 0, so an item without a command is not
    // added at all.
    const CommandNumber command = GetCommandNumber(0);
    if (command == 0)
        return;
    // The command is noted on the wrapper rather than just skipped: Accept asks whether the noted
    // commands are still hidden and rebuilds the menu when one is not.
    if (IsHidden(visitor, command)) {
        if (wrapper)
            wrapper->AddInvisible(command);
        return;
    }
    // The item's own string comes first, then the text held for its command. An item left without
    // text is still added if it has a graphic.
    std::string text = StripAmpersands(GetItem()->GetUserViewableString().value_or(std::string()));
    if (text.empty())
        if (const std::shared_ptr<AuxData> data = Command::SGetAuxDataForCommand(command))
            text = data->GetText().value_or(std::string());
    if (text.empty() && !GetGraphic(0))
        return;
    compat::MenuItemIndex index = 0;
    if (compat::AppendMenuItemText(menu, text, 0, command, &index) != compat::noErr)
        return;
    const std::shared_ptr<CommandAccelerator> accelerator = m_showAccelerators ? GetCommandAccelerator() : nullptr;
    if (accelerator && accelerator->IsValidOnThisPlatform() && accelerator->GetKeyCode() != 0) {
        compat::SetMenuItemCommandKey(menu, index, accelerator->GetKeyCode());
        // The Command key is implied in a native menu shortcut, so its absence is what must be
        // flagged. Shift with Command gives the shift bit alone, Shift without Command gives shift
        // plus no-command, and Command by itself gives 0, for which the default needs no call.
        std::uint8_t modifiers = 0;
        if (accelerator->HasShift())
            modifiers |= compat::kMenuShiftModifier;
        if (accelerator->HasOption())
            modifiers |= compat::kMenuOptionModifier;
        if (!accelerator->HasCommand())
            modifiers |= compat::kMenuNoCommandModifier;
        if (modifiers)
            compat::SetMenuItemModifiers(menu, index, modifiers);
    }
    if (const int style = GetTextStyle())
        compat::SetItemStyle(menu, index, style);
    SetItemPicture(menu, index, GetGraphic(0));
}

void CarbonMenuItemWrapper::AddDynamicItemToMenuBeingBuilt(compat::MenuRef menu, MenuWrapper* wrapper,
                                                           EnableVisitor* visitor,
                                                           const DynamicCommandDefinition& definition) const
{
    const std::string text = StripAmpersands(definition.text);
    // This test precedes the command check, so a list may hold separators with command 0. Unlike a
    // described separator, one from a list is not tested for being hidden.
    if (text == "-") {
        compat::AppendMenuItemText(menu, "-", compat::kMenuItemAttrSeparator, definition.command);
        return;
    }
    if (text.empty() || definition.command == 0)
        return;
    if (IsHidden(visitor, definition.command)) {
        if (wrapper)
            wrapper->AddInvisible(definition.command);
        return;
    }
    compat::MenuItemIndex index = 0;
    if (compat::AppendMenuItemText(menu, text, 0, definition.command, &index) != compat::noErr)
        return;
    // The entry's picture is the current image of the data source its data names; a tag that is
    // not an unsigned number names none.
    if (const auto tag = definition.properties.find("MenuItemGraphicTag"); tag != definition.properties.end()) {
        // The whole tag must parse: "12" gives source 12, while "12a" stops before the end, "-1"
        // is no unsigned number and "99999999999" exceeds 32 bits, so these three leave the entry
        // without a picture.
        std::uint32_t source = 0;
        const char* first = tag->second.data();
        const char* last = first + tag->second.size();
        if (const auto [end, error] = std::from_chars(first, last, source);
            error == std::errc() && end == last && !tag->second.empty())
            SetItemPicture(menu, index, StatusBroadcaster::SGetSourcedImage(source));
    }
    if (GetTextStyle())
        compat::SetItemStyle(menu, index, GetTextStyle());
}

// ---- CarbonMenuWrapper ----

CarbonMenuWrapper::CarbonMenuWrapper(compat::MenuRef menu, std::shared_ptr<XMLMenu> xmlMenu, int depth,
                                     bool showAccelerators)
    : MenuWrapper(std::move(xmlMenu), depth, showAccelerators)
    , m_menu(menu)
{
    // Retained before the early return below, because the destructor releases the menu whether or
    // not there is a description.
    compat::RetainMenu(m_menu);
    if (!m_menu || !GetMenu())
        return;
    // The loop variable is a copy, so putting the shared item in its place leaves the
    // description's own list unchanged. The lookup may find nothing, hence the second null test.
    for (std::shared_ptr<TextMenuItem> item : GetMenu()->GetItems()) {
        // A stand-in item answers for the one that names it.
        if (item && !item->GetSharedItemID().empty())
            item = Context::SGetMenuItemForID(item->GetSharedItemID());
        if (item && item->IsForThisPlatform())
            m_items.push_back(std::make_shared<CarbonMenuItemWrapper>(item, showAccelerators));
    }
}

CarbonMenuWrapper::~CarbonMenuWrapper()
{
    // The items are shared and can outlive this wrapper, so their pointer back to it is cleared.
    for (const auto& item : m_items)
        item->SetParent(nullptr);
    compat::ReleaseMenu(m_menu);
}

// Refills the same native menu from the description. The old items must go first or they would
// appear twice. For a wrapper without a description Clean(false) returns at once and nothing is
// added, so the native items stay as they were.
void CarbonMenuWrapper::Build(EnableVisitor* visitor)
{
    Clean(false);
    MenuWrapper::Build(visitor);
    if (!GetMenu())
        return;
    for (const auto& item : m_items)
        item->AddToMenuBeingBuilt(m_menu, this, visitor, GetDepth());
}

// With dispose false this empties a described menu for a rebuild and keeps the reference; with
// dispose true it empties the menu in any case and gives the reference back. The pointer is then
// nulled, so the destructor does not release the same reference again.
void CarbonMenuWrapper::Clean(bool dispose)
{
    if (!dispose && !GetMenu())
        return;
    // A rebuild makes new submenus: the set lets the old ones go.
    if (!dispose)
        for (std::uint16_t i = compat::CountMenuItems(m_menu); i > 0; --i)
            if (compat::MenuRef submenu = GetSubMenuRefForIndex(i))
                if (const std::shared_ptr<CarbonMenuSet> set = CurrentCarbonSet())
                    set->ForgetNativeMenu(submenu);
    SCleanANativeMenu(m_menu);
    if (dispose) {
        compat::ReleaseMenu(m_menu);
        m_menu = nullptr;
    }
}

void CarbonMenuWrapper::SCleanANativeMenu(compat::MenuRef menu)
{
    // Deleting an item moves the later ones down by one, so counting down is what reaches each of
    // them.
    for (std::uint16_t i = compat::CountMenuItems(menu); i > 0; --i)
        compat::DeleteMenuItem(menu, i);
}

// Called by AddNativeMenu after the first build. The short-lived wrappers used in
// CarbonMenuSet::Accept and in the bar's Setup skip it, so their items are never tied to a source.
void CarbonMenuWrapper::ConnectToSources()
{
    for (const auto& item : m_items) {
        item->SetParent(this);
        item->ConnectToSources();
    }
}

// The cached and uncached forms of a status act alike, and values beyond the last known status are
// ignored. Hiding deletes the item, so indices above it shift down; callers that loop must do so
// from the end.
void CarbonMenuWrapper::Enable(EnableStatus status, compat::MenuItemIndex index)
{
    if (!m_menu || status > kHiddenUncached)
        return;
    if (status == kEnabled || status == kEnabledUncached) {
        compat::EnableMenuItem(m_menu, index);
    } else if (status == kDisabled || status == kDisabledUncached) {
        compat::DisableMenuItem(m_menu, index);
    } else if (IsHiddenStatus(status)) {
        // Read before the deletion: afterwards the index stands for the following item, or for
        // none.
        const CommandNumber command = GetCommandIDForIndex(index);
        compat::DeleteMenuItem(m_menu, index);
        AddInvisible(command);
    }
}

void CarbonMenuWrapper::Select(SelectionStatus status, compat::MenuItemIndex index)
{
    // The old mark is removed first, so any status other than 1 (dash) and 2 (check mark) leaves
    // the item unmarked.
    compat::SetItemMark(m_menu, index, compat::kNoMark);
    if (status == 2)
        compat::SetItemMark(m_menu, index, compat::kCheckMark);
    else if (status == 1)
        compat::SetItemMark(m_menu, index, compat::kDashMark);
}

CommandNumber CarbonMenuWrapper::GetCommandIDForIndex(compat::MenuItemIndex index) const
{
    compat::MenuCommand command = 0;
    // A failed lookup is answered with -1 converted to the command type, which keeps it apart from
    // 0, the number of an item without a command. Accept skips both.
    if (!m_menu || compat::GetMenuItemCommandID(m_menu, index, command) != compat::noErr)
        return static_cast<CommandNumber>(-1);
    return command;
}

int CarbonMenuWrapper::GetMenuCount() const { return compat::CountMenuItems(m_menu); }

compat::MenuRef CarbonMenuWrapper::GetSubMenuRefForIndex(compat::MenuItemIndex index) const
{
    return compat::GetMenuItemHierarchicalMenu(m_menu, index);
}

// Answers whether the visitor accepted anything in this menu or below it. While levels is above 0
// all items are visited; at 0 or less the walk ends at the first acceptance. With levels 1, for
// instance, this menu is walked in full, but each of its submenus gets 0 and stops early.
bool CarbonMenuWrapper::Accept(EnableVisitor& visitor, int levels)
{
    if (NeedsRebuild() || !AreInvisiblesStillInvisible(&visitor))
        Build(&visitor);
    // Counted after the possible rebuild, which can change the number of items.
    const int count = GetMenuCount();
    bool any = false;
    // From the last item, so that deleting a hidden one leaves the indices still to come.
    for (int i = count; i >= 1; --i) {
        const auto index = static_cast<compat::MenuItemIndex>(i);
        if (compat::MenuRef submenu = GetSubMenuRefForIndex(index)) {
            const bool accepted = CarbonMenuSet::SAccept(submenu, visitor, levels - 1);
            // The item that opens a submenu is enabled whatever the result inside, so a submenu
            // whose commands are all disabled can still be opened.
            compat::EnableMenuItem(m_menu, index);
            if (accepted) {
                any = true;
                if (levels <= 0)
                    return true;
            }
            continue;
        }
        const CommandNumber command = GetCommandIDForIndex(index);
        if (command == 0 || command == static_cast<CommandNumber>(-1))
            continue;
        CarbonMenuItemVisitable item(command, index, *this);
        if (visitor.VisitEnableable(&item)) {
            any = true;
            if (levels <= 0)
                return true;
        }
    }
    return any;
}

// ---- CarbonMenuSet ----

CarbonMenuSet::~CarbonMenuSet()
{
    // The map is emptied before the cleaning starts, so a lookup in this set during it finds no
    // wrapper that is being taken apart.
    std::map<compat::MenuRef, std::shared_ptr<CarbonMenuWrapper>> natives = std::move(m_natives);
    for (const auto& [menu, wrapper] : natives)
        wrapper->Clean(true);
}

void CarbonMenuSet::Setup()
{
    if (const std::shared_ptr<MenuBar> bar = GetMenuBar("mainMenuBar"))
        bar->Setup();
}

// Makes a new set holding the same bar objects, those of the other set filed after this one's. The
// native menu map is not carried over: it starts empty in the result.
std::shared_ptr<MenuSet> CarbonMenuSet::Append(const std::shared_ptr<MenuSet>& other) const
{
    auto set = std::make_shared<CarbonMenuSet>();
    for (const auto& [usage, bar] : GetMenuBars())
        set->SetMenuBar(bar);
    if (other)
        for (const auto& [usage, bar] : other->GetMenuBars())
            set->SetMenuBar(bar);
    return set;
}

bool CarbonMenuSet::Accept(compat::MenuRef menu, EnableVisitor& visitor, int levels)
{
    const auto found = m_natives.find(menu);
    // Accept may rebuild the menu and so add and erase map entries for its submenus. Doing that in
    // a std::map does not disturb the entry in use here.
    if (found != m_natives.end())
        return found->second->Accept(visitor, levels);
    if (!menu || compat::GetMenuID(menu) == kLastMenuNativeID)
        return false;
    // A menu no XML menu describes is enabled item by item by command.
    CarbonMenuWrapper temporary(menu, nullptr, 0, true);
    // Cleared so that this wrapper, which has no description to build from, goes straight to
    // visiting the items already in the menu.
    temporary.SetNeedsRebuild(false);
    return temporary.Accept(visitor, levels);
}

// Files the menu, replacing any earlier wrapper for it, and fills it. Without a visitor nothing
// counts as hidden, so the menu starts complete and the first visitor pass removes what the front
// document hides.
void CarbonMenuSet::AddNativeMenu(compat::MenuRef menu, const std::shared_ptr<XMLMenu>& xmlMenu, int depth,
                                  bool showAccelerators)
{
    auto wrapper = std::make_shared<CarbonMenuWrapper>(menu, xmlMenu, depth, showAccelerators);
    m_natives[menu] = wrapper;
    wrapper->Build(nullptr);
    wrapper->ConnectToSources();
}

void CarbonMenuSet::ForgetNativeMenu(compat::MenuRef menu)
{
    const auto found = m_natives.find(menu);
    if (found == m_natives.end())
        return;
    // The local pointer keeps the wrapper alive past the erase. The entry goes first because Clean
    // comes back into this method for each submenu; the wrapper's reference to the menu is
    // released when the last pointer to it goes.
    const std::shared_ptr<CarbonMenuWrapper> wrapper = found->second;
    m_natives.erase(found);
    wrapper->Clean(false);
}

std::shared_ptr<XMLMenu> CarbonMenuSet::GetXMLMenuFromNative(compat::MenuRef menu) const
{
    const auto found = m_natives.find(menu);
    return found == m_natives.end() ? nullptr : found->second->GetMenu();
}

void CarbonMenuSet::RebuildStale(EnableVisitor* visitor)
{
    // Building a menu may add submenus to the map: walk a copy.
    const auto natives = m_natives;
    // The copied pointers also keep a wrapper alive if the rebuild of its parent drops it from the
    // map during the walk.
    for (const auto& entry : natives)
        if (const auto& wrapper = entry.second; wrapper->NeedsRebuild())
            wrapper->Build(visitor);
}

bool CarbonMenuSet::SAccept(compat::MenuRef menu, EnableVisitor& visitor, int levels)
{
    const std::shared_ptr<CarbonMenuSet> set = CurrentCarbonSet();
    return set ? set->Accept(menu, visitor, levels) : false;
}

void CarbonMenuSet::SAddNativeMenu(compat::MenuRef menu, const std::shared_ptr<XMLMenu>& xmlMenu, int depth,
                                   bool showAccelerators)
{
    if (const std::shared_ptr<CarbonMenuSet> set = CurrentCarbonSet())
        set->AddNativeMenu(menu, xmlMenu, depth, showAccelerators);
}

std::shared_ptr<XMLMenu> CarbonMenuSet::SGetXMLMenuFromNative(compat::MenuRef menu)
{
    const std::shared_ptr<CarbonMenuSet> set = CurrentCarbonSet();
    return set ? set->GetXMLMenuFromNative(menu) : nullptr;
}

// ---- CarbonMenuBar ----

compat::MenuRef LoadMainMenuBar()
{
    compat::MenuRef root = nullptr;
    compat::CreateNewMenu(0, 0, root);
    // The menu returned is borrowed: the local reference is already released, and it lives on
    // through the root item it hangs from.
    const auto add = [root](compat::MenuID id, const char* title) {
        compat::MenuRef menu = nullptr;
        compat::CreateNewMenu(id, 0, menu);
        compat::SetMenuTitleWithText(menu, title);
        compat::MenuItemIndex index = 0;
        compat::AppendMenuItemText(root, title, 0, 0, &index);
        compat::SetMenuItemHierarchicalMenu(root, index, menu);
        compat::ReleaseMenu(menu);
        return menu;
    };
    compat::MenuRef application = add(kApplicationMenuID, "Tolvarine");
    // Setup finds these two items again by their commands, to enable Quit and to put the program's
    // name into the about item.
    compat::AppendMenuItemText(application, "About", 0, compat::FourCC("abou"));
    compat::AppendMenuItemText(application, "Quit", 0, compat::FourCC("quit"));
    add(kFileMenuNativeID, "File");
    add(kEditMenuNativeID, "Edit");
    add(kLastMenuNativeID, "Window");
    return root;
}

CarbonMenuBar::~CarbonMenuBar()
{
    if (!m_bar)
        return;
    // Acquiring adds a reference, released below whichever menu it is. The root is cleared only if
    // it is still this bar, so another bar installed since then stays in place.
    compat::MenuRef current = compat::AcquireRootMenu();
    if (current == m_bar)
        compat::SetRootMenu(nullptr);
    compat::ReleaseMenu(current);
    compat::ReleaseMenu(m_bar);
}

void CarbonMenuBar::Setup()
{
    // The native bar is made once and kept. A later Setup reuses it and fills its File and Edit
    // menus anew.
    if (!m_bar) {
        m_bar = LoadMainMenuBar();
        compat::MenuRef application = compat::GetMenuHandle(kApplicationMenuID);
        for (compat::MenuItemIndex i = 1; i <= compat::CountMenuItems(application); ++i) {
            compat::MenuCommand command = 0;
            if (compat::GetMenuItemCommandID(application, i, command) == compat::noErr &&
                command == compat::FourCC("quit"))
                compat::EnableMenuItem(application, i);
        }
    }
    if (!m_bar)
        return;
    // The bar must be the root before the loop below, since InsertMenu works on the current menu
    // bar.
    compat::SetRootMenu(m_bar);
    const auto nibMenu = [this](compat::MenuID id) -> compat::MenuRef {
        for (compat::MenuItemIndex i = 1; i <= compat::CountMenuItems(m_bar); ++i)
            if (compat::MenuRef menu = compat::GetMenuItemHierarchicalMenu(m_bar, i); compat::GetMenuID(menu) == id)
                return menu;
        return nullptr;
    };
    EnableVisitor visitor(FrontDocument(), nullptr, nullptr);
    // As with items, a menu that names a shared one is replaced by it, here in a copy of the
    // pointer. Menus for other platforms and menus without a title are left out.
    for (std::shared_ptr<XMLMenu> xmlMenu : GetMenus()) {
        if (xmlMenu && !xmlMenu->GetSharedMenuID().empty())
            xmlMenu = Context::SGetMenuForID(xmlMenu->GetSharedMenuID());
        if (!xmlMenu || !xmlMenu->IsForThisPlatform())
            continue;
        const std::shared_ptr<Title> title = xmlMenu->GetTitle();
        if (!title)
            continue;
        const std::string& id = xmlMenu->GetUniqueID();
        compat::MenuRef menu = nullptr;
        if (id == "FileMenuID")
            menu = nibMenu(kFileMenuNativeID);
        else if (id == "EditMenuID")
            menu = nibMenu(kEditMenuNativeID);
        // The platform has no Help menu of its own: the Help menu is a new one.
        bool isNew = false;
        if (menu) {
            CarbonMenuWrapper::SCleanANativeMenu(menu);
            compat::ChangeMenuAttributes(menu, compat::kMenuAttrCondenseSeparators, 0);
            // The found menu is borrowed from the bar, a new one is owned. This extra reference
            // makes the two alike, so the single release at the end of the loop fits both.
            compat::RetainMenu(menu);
        } else {
            menu = NewMenu();
            isNew = true;
        }
        if (!menu)
            continue;
        compat::SetMenuTitleWithText(menu, StripAmpersands(title->GetUserViewableString().value_or(std::string())));
        {
            // Items hidden for the front document are left out of a menu that would be empty.
            CarbonMenuWrapper once(menu, xmlMenu, 0, true);
            // This is a trial to see whether anything would be visible; its wrapper is gone before
            // the count is taken, but the items remain. If there are some, SAddNativeMenu clears
            // them, with the submenus filed on the way, and builds the menu again without a
            // visitor.
            once.Build(&visitor);
        }
        if (compat::CountMenuItems(menu) > 0) {
            CarbonMenuSet::SAddNativeMenu(menu, xmlMenu, 0, true);
            if (isNew)
                compat::InsertMenu(menu, kLastMenuNativeID);
        }
        InstallPopulateHandler(menu);
        compat::ReleaseMenu(menu);
    }
    // The about item names the program as its bundle shows it.
    const std::string name = GetAboutAppName(std::string());
    for (const compat::MenuRef menu : compat::MenuBarMenus())
        for (compat::MenuItemIndex i = 1; i <= compat::CountMenuItems(menu); ++i) {
            compat::MenuCommand command = 0;
            if (compat::GetMenuItemCommandID(menu, i, command) != compat::noErr || command != compat::FourCC("abou"))
                continue;
            if (!name.empty())
                compat::SetMenuItemText(menu, i, "About " + name + "...");
            // The first about item found ends the whole method, even when the name was empty and
            // its text was left alone, so work that must always be done cannot be added after this
            // loop.
            return;
        }
}

// Passes the visitor through every menu of the bar, using the current set when the given one is
// null or of another kind. The bar itself does not use up a level: its menus get the same number,
// and at 0 or less the first menu that accepts ends the walk.
bool CarbonMenuBar::Accept(const std::shared_ptr<MenuSet>& set, EnableVisitor& visitor, int levels)
{
    if (!m_bar)
        return false;
    const auto carbonSet = std::dynamic_pointer_cast<CarbonMenuSet>(set);
    bool any = false;
    for (compat::MenuItemIndex i = 1; i <= compat::CountMenuItems(m_bar); ++i) {
        compat::MenuRef menu = compat::GetMenuItemHierarchicalMenu(m_bar, i);
        if (!menu)
            continue;
        const bool accepted =
            carbonSet ? carbonSet->Accept(menu, visitor, levels) : CarbonMenuSet::SAccept(menu, visitor, levels);
        if (accepted) {
            any = true;
            if (levels <= 0)
                break;
        }
    }
    return any;
}

}  // namespace ToolbarContext
