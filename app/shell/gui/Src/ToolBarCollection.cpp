/*
 * Keeps the tool palettes of a window together: a collection stores its palettes in a map with the
 * state they were added with, and a registry finds the collection for a window. CreateAppToolBars
 * puts one collection under the null window, filled from the context's toolbar models;
 * ShowAppToolBars then initializes it once, moves the palettes to their saved places and shows or
 * hides them. A pop-up torn off a palette joins the same map but belongs to that palette. Palettes
 * and collections point at each other, so the order in which they let go matters when either is
 * destroyed.
 */
#include "ToolBarCollection.h"

#include "EnableVisitor.h"
#include "GuiCommands.h"
#include "GuiContext.h"
#include "GuiTools.h"
#include "GuiUpdate.h"
#include "PlatformHooks.h"
#include "PreferenceStore.h"
#include "ToolbarLayout.h"
#include "ZvContextMenuService.h"
#include "ZvGuiModelService.h"
#include "ZvPreferenceService.h"
#include "ZvServices.h"
#include "ZvShellService.h"
#include "ZvTemplateService.h"
#include "ZvToolService.h"
#include "ZvViewService.h"

#include <algorithm>

namespace {

// Written by SaveCurrentPosition and read back by the collection's constructor, both under
// "General".
constexpr const char* kLastToolKey = "Last Selected Tool Command";
constexpr const char* kDefaultLastTool = "chooseBondTool_Solid";

// The state every palette starts from before its saved one is read.
ToolBarState DefaultState(bool visible, bool floating)
{
    ToolBarState state;
    state.visible = visible;
    state.floating = floating;
    state.dockedX = 0;
    state.dockedY = 0;
    return state;
}

}  // namespace

// ---- the palette ----

ZvToolBar::ZvToolBar(ToolBarCollection* collection, short resourceId)
    : CwToolBar(resourceId)
    , m_collection(collection)
{
    // A palette may be made without a collection and then gets no main window here. Add later sets
    // the host again together with all three windows.
    if (m_collection)
        SetMainWindow(m_collection->GetHost(), m_collection->GetWindow(), nullptr, nullptr);
}

ZvToolBar::ZvToolBar(ToolBarCollection* collection, std::shared_ptr<ToolbarContext::NativeWindowModel> model)
    : CwToolBar(std::move(model))
    , m_collection(collection)
{
    if (m_collection)
        SetMainWindow(m_collection->GetHost(), m_collection->GetWindow(), nullptr, nullptr);
}

ZvToolBar::~ZvToolBar()
{
    // Takes the palette out of the map and the hidden list. The collection's destructor clears
    // m_collection first, so this call is skipped while the collection itself is going.
    if (m_collection)
        m_collection->Remove(this);
}

void ZvToolBar::Show(bool show)
{
    // A call that changes nothing stops here, so the content is validated only when the palette
    // really appears or disappears.
    if (IsVisible() == show)
        return;
    CwToolBar::Show(show);
    ValidateContent();
}

void ZvToolBar::SetCurrentSubtool(int subtool, bool)
{
    if (IsDialogBased() && subtool != m_currentSubtool)
        m_currentSubtool = subtool;
}

void ZvToolBar::OnShowHelp(int item)
{
    // The help book is not part of this system: the identifier is asked for and goes nowhere.
    if (IsDialogBased())
        (void)GetHelpID(item);
}

ZvToolBar* ZvToolBar::FindToolBarByID(const std::string& id, const CwToolBar* except)
{
    return m_collection ? m_collection->GetToolBarByID(id, except) : nullptr;
}

bool ZvToolBar::HandleRightMouseClick(const ToolbarLayout::LayoutPoint& point)
{
    ZvServices::ContextMenus()->ContextMenu(nullptr, static_cast<std::int16_t>(point.h),
                                            static_cast<std::int16_t>(point.v), this, nullptr);
    return true;
}

bool ZvToolBar::HandleLeftMouseDoubleClick(const ToolbarLayout::LayoutPoint& point)
{
    // The click comes in global coordinates and is passed on in those of the palette's port.
    // Without a port it is dropped, yet still reported as handled.
    if (CwPortBase* port = GetPort())
        OnMouseDblClick(port->GlobalToCurPoint(
            CwPortBase::ShortPoint(static_cast<short>(point.h), static_cast<short>(point.v), 0)));
    return true;
}

bool ZvToolBar::HandlePopupRequest(const compat::Rect& anchor, const std::string& toolbarID)
{
    // The templates pop-up is left to the base class, after the shell has checked the front
    // document. Other identifiers, and dialog palettes, get a clone of the toolbar model below.
    if (toolbarID == kTemplatesToolBarID && !IsDialogBased()) {
        if (Document* front = ZvServices::View()->FrontDocument())
            ZvServices::Shell()->App_CheckOpenDocuments(*front, true);
        return CwToolBar::HandlePopupRequest(anchor, toolbarID);
    }
    ShowPopup(-1);
    const auto model = ZvServices::GuiModel()->SGetToolbarByID(toolbarID);
    // A model that cannot be cloned gives none.
    const auto clone = model ? model->Clone() : nullptr;
    // The request counts as handled even when there is nothing to clone or no collection to join;
    // no pop-up appears then.
    if (!clone || !m_collection)
        return true;
    // Shared between this palette (its torn-off pop-up) and the collection's list.
    auto popup = std::make_shared<ZvToolBar>(m_collection, clone);
    // The map keeps only the raw pointer. The pop-up lives on through the shared pointer handed to
    // SetTearPopup, and its destructor takes the map entry out again.
    m_collection->Add(popup.get(), false, true);
    // The owner window also marks the palette as a pop-up for ~ToolBarCollection, which must not
    // delete it a second time.
    popup->SetOwnerWindow(this);
    SetTearPopup(popup);
    const compat::Rect own = clone->CalculateRect(clone->GetDefaultOrientation());
    // ShortRect takes top, left, bottom, right, so the height comes before the width: a toolbar 60
    // high and 100 wide gives (0, 0, 60, 100).
    ShortRect size(0, 0, static_cast<short>(own.bottom - own.top), static_cast<short>(own.right - own.left));
    const ShortRect placed = FindPlaceForPopup(ShortRect(anchor.top, anchor.left, anchor.bottom, anchor.right), size);
    popup->InitializeToolBar(true);
    // The base class's Show is called directly to keep the pop-up hidden, without validating it,
    // while it is moved and its items are enabled. The Show(true) at the end then finds a hidden
    // palette and does not return early.
    popup->CwToolBar::Show(false);
    popup->MoveTo(LongPoint(placed.left, placed.top, 0));
    popup->BringToFront();
    {
        EnableVisitor visitor(ZvServices::View()->FrontDocument(), nullptr, nullptr);
        clone->Accept(visitor, 2147483647);
    }
    popup->Show(true);
    return true;
}

// ---- the collection ----

ToolBarCollection::ToolBarCollection(void* host, CwWindowRef window1, CwWindowRef window2, CwWindowRef window3,
                                     const std::shared_ptr<ToolbarContext::Context>& context)
    : m_host(host)
    , m_window1(window1)
    , m_window2(window2)
    , m_window3(window3)
    , m_context(context ? context : ToolbarContext::Context::SGetCurrentContext())
{
    // Taken before the opening tool is chosen below; MoveToSavedPosition takes both values afresh.
    m_savedTool = GetCurrentTool();
    m_savedSubType = GetCurrentToolSubType();
    // The built-in palettes joined the context when the GUI description was set up.
    if (m_context)
        for (int i = 0; i < m_context->CountToolbars(); ++i)
            if (const auto model = m_context->GetNthToolbar(i))
                Add(new ZvToolBar(this, model), false, true);
    // Only the value 0 brings back the last used tool. The values 1 to 3 are handled in
    // ChangeOpenTool, which needs a front document.
    if (ZvServices::Preferences()->GetPrefInteger("openTool") == 0) {
        const std::string last = ReadPrefString(kLastToolKey, kDefaultLastTool, "General");
        // An identifier the context does not know yields command 0 and leaves the tool alone. Only
        // an empty preference leads to tool 3 with subtype 1.
        if (!last.empty()) {
            if (m_context)
                if (const CommandNumber command = m_context->GetCommandFromXMLEnumeration(last); command != 0) {
                    ChooseTool(nullptr, command);
                    // Recorded with Command as well, because SaveCurrentPosition asks Command for
                    // the identifier it writes.
                    ToolbarContext::Command::SSetCurrentTool(command);
                }
        } else {
            if (GetCurrentTool() != static_cast<ToolID>(3) || GetCurrentToolSubType() != 1) {
                SetCurrentToolAndSubType(static_cast<ToolID>(3), 1);
                App_InvalGUI();
            }
            ZvToolBar::SelectNewTool(static_cast<ToolID>(3), 1, true);
        }
    }
    // Until MoveToSavedPosition has run, SaveCurrentPosition relies on the states given to Add
    // instead of asking the palettes.
    m_positionsRestored = false;
}

ToolBarCollection::~ToolBarCollection()
{
    // Hides the palettes while they are still in the map, since Show walks the map.
    Show(false, false);
    // Palettes leave the map as they go.
    while (!m_toolbars.empty()) {
        // The loop starts from the first entry each time instead of stepping an iterator: deleting
        // a palette can also destroy its torn-off pop-up, whose destructor then erases its own
        // entry. The back pointer is cleared before the delete so that the palette does not call
        // Remove for an entry already gone.
        ZvToolBar* palette = m_toolbars.begin()->first;
        m_toolbars.erase(m_toolbars.begin());
        palette->m_collection = nullptr;
        // A pop-up is also held by the palette it was torn off from, which deletes it.
        if (!palette->GetOwnerWindow())
            delete palette;
    }
}

// Adding a palette again resets its state to the defaults. The caller gets a reference into the
// map, so changes made through it are the ones saved until positions are restored.
ToolBarState& ToolBarCollection::Add(ZvToolBar* palette, bool visible, bool floating)
{
    palette->SetMainWindow(m_host, m_window1, m_window2, m_window3);
    ToolBarState& state = m_toolbars[palette];
    state = DefaultState(visible, floating);
    return state;
}

void ToolBarCollection::Remove(ZvToolBar* palette)
{
    // Both places must forget the palette: a pointer left in m_hiddenByUs would be shown by the
    // next Show(true) after its palette is gone.
    m_toolbars.erase(palette);
    m_hiddenByUs.erase(std::remove(m_hiddenByUs.begin(), m_hiddenByUs.end(), palette), m_hiddenByUs.end());
}

void ToolBarCollection::RemoveExternalReference()
{
    if (m_externalReferences > 0)
        --m_externalReferences;
}

void ToolBarCollection::SaveCurrentPosition(const std::string& name, bool)
{
    // Without a context, or with an empty identifier, the tool saved earlier is kept.
    if (ToolbarContext::Context::SHasContext())
        if (const std::string tool = ToolbarContext::Command::SGetCurrentToolIdentifier(); !tool.empty())
            WritePref(kLastToolKey, tool, "General");
    for (const auto& [palette, state] : m_toolbars) {
        // Before the saved places have been applied, the palettes' own visibility says nothing
        // about the user's choice, so the state from Add is written.
        const bool visible = m_positionsRestored ? palette->IsVisible() : state.visible;
        const bool floating = m_positionsRestored ? palette->IsFloating() : state.floating;
        palette->SavePreferences(name, visible, floating);
    }
}

// Orders by x, then y, then identifier: a palette at (10, 50) comes before one at (20, 5).
bool ToolBarCollection::ToolBarStateExtendedCompare(const std::pair<ZvToolBar*, ToolBarState>& a,
                                                    const std::pair<ZvToolBar*, ToolBarState>& b)
{
    if (a.second.floatX != b.second.floatX)
        return a.second.floatX < b.second.floatX;
    if (a.second.floatY != b.second.floatY)
        return a.second.floatY < b.second.floatY;
    // A dialog palette has no identifier (empty), which keeps the order total.
    return a.first->GetUniqueID() < b.first->GetUniqueID();
}

void ToolBarCollection::MoveToSavedPosition(const std::string& name)
{
    // All places are read before a palette is moved, because the order of moving comes from
    // sorting the whole list.
    std::vector<std::pair<ZvToolBar*, ToolBarState>> saved;
    for (const auto& [palette, added] : m_toolbars) {
        ToolBarState state = DefaultState(false, true);
        palette->ReadSavedPosition(name, state);
        saved.emplace_back(palette, state);
    }
    std::stable_sort(saved.begin(), saved.end(), ToolBarStateExtendedCompare);
    m_positionsRestored = true;
    // Palettes whose saved state is not visible are passed over here; they are neither moved nor
    // hidden.
    for (const auto& [palette, state] : saved)
        if (state.visible) {
            palette->MoveToSavedPosition(name, state);
            // Placed for this name: the first showing must not read the palette's own place.
            if (!palette->IsDialogBased())
                palette->SetIntialized(true);
            palette->Show(true);
        }
    m_savedTool = GetCurrentTool();
    m_savedSubType = GetCurrentToolSubType();
}

std::string ToolBarCollection::OwnPositionName() const
{
    if (m_host)
        return "InPlace";
    // The plug-in keeps its palettes' places apart from the program's.
    return IsPluginVersion() ? "Plugin" : "Application";
}

void ToolBarCollection::ChangeOpenTool()
{
    // The palettes are placed in any case; the tool is changed only when there is a front
    // document.
    MoveToSavedPosition(OwnPositionName());
    // The opening tool of a document window, for the front one.
    if (Document* front = ZvServices::View()->FrontDocument())
        switch (ZvServices::Preferences()->GetPrefInteger("openTool")) {
        case 1:
            ZvServices::Tools()->SelectNewTool(*front, 6, 0);
            break;
        case 2:
            ZvServices::Tools()->SelectNewTool(*front, 6, 1);
            break;
        case 3:
            ZvServices::Tools()->SelectNewTool(*front, 3, 1);
            break;
        default:
            break;
        }
}

void ToolBarCollection::Initialize()
{
    if (m_initialized)
        return;
    ChangeOpenTool();
    if (m_context)
        m_context->StartTimer();
    // Set last, so the placing and the timer start happen once, however often ShowAppToolBars
    // calls this.
    m_initialized = true;
}

void ToolBarCollection::SetNeedsRepositioning(bool flag)
{
    // True only leaves a note for later. False clears the note and does the repositioning at once,
    // which is how ShowAppToolBars uses it.
    m_needsRepositioning = flag;
    if (flag)
        return;
    MoveToSavedPosition(OwnPositionName());
    if (m_positionsRestored && m_context)
        m_context->StartTimer();
}

void ToolBarCollection::Show(bool show, bool)
{
    if (show) {
        // Walks a copy, so the loop stays valid if showing a palette changes m_hiddenByUs.
        for (ZvToolBar* palette : std::vector<ZvToolBar*>(m_hiddenByUs))
            palette->Show(true);
        m_hiddenByUs.clear();
    } else {
        // Only palettes visible now are hidden and remembered, so one the user had closed stays
        // closed at the next Show(true). A second hide finds none visible and leaves the list as
        // it was.
        for (const auto& [palette, state] : m_toolbars)
            if (palette->IsVisible()) {
                palette->Show(false);
                m_hiddenByUs.push_back(palette);
            }
    }
    m_shown = show;
}

ZvToolBar* ToolBarCollection::GetToolBarByID(const std::string& id, const CwToolBar* except) const
{
    // The exception lets a palette look for another one with its own identifier, such as the
    // original behind a cloned pop-up.
    for (const auto& [palette, state] : m_toolbars)
        if (palette != except && palette->GetUniqueID() == id)
            return palette;
    return nullptr;
}

std::vector<ZvToolBar*> ToolBarCollection::GetToolBars() const
{
    std::vector<ZvToolBar*> palettes;
    for (const auto& [palette, state] : m_toolbars)
        palettes.push_back(palette);
    return palettes;
}

const ToolBarState* ToolBarCollection::GetAddedState(const ZvToolBar* palette) const
{
    const auto found = m_toolbars.find(const_cast<ZvToolBar*>(palette));
    return found == m_toolbars.end() ? nullptr : &found->second;
}

// ---- the registry ----

ToolBarCollections::~ToolBarCollections() { DeleteAll(); }

ToolBarCollection* ToolBarCollections::GetToolBars(CwWindowRef window) const
{
    const auto found = m_collections.find(window);
    return found == m_collections.end() ? nullptr : found->second.get();
}

ToolBarCollection* ToolBarCollections::Add(CwWindowRef window, std::unique_ptr<ToolBarCollection> collection)
{
    auto& slot = m_collections[window];
    // A collection already stored for this window is destroyed by the assignment. The registry
    // owns the new one, and the caller gets a plain pointer.
    slot = std::move(collection);
    return slot.get();
}

void ToolBarCollections::Delete(const ToolBarCollection* collection)
{
    for (auto it = m_collections.begin(); it != m_collections.end(); ++it)
        if (it->second.get() == collection) {
            // Taken out first: a collection's destructor may look the registry up.
            std::unique_ptr<ToolBarCollection> doomed = std::move(it->second);
            // Erasing ends the use of the iterator, hence the return right after it; the
            // collection is destroyed on the way out, when its entry is gone.
            m_collections.erase(it);
            return;
        }
}

void ToolBarCollections::DeleteAll()
{
    // The collections are destroyed when this local goes out of scope, so a lookup made from a
    // destructor finds an empty registry.
    auto doomed = std::move(m_collections);
    m_collections.clear();
}

ToolBarCollection* ToolBarCollections::OnlyCollection() const
{
    return m_collections.size() == 1 ? m_collections.begin()->second.get() : nullptr;
}

ToolBarCollections& GetToolBarCollections()
{
    // Never destroyed: at exit the palettes' windows may already be gone.
    static auto* collections = new ToolBarCollections;
    return *collections;
}

ToolBarCollection* CreateAppToolBars()
{
    ToolBarCollections& all = GetToolBarCollections();
    if (ToolBarCollection* existing = all.GetToolBars(nullptr))
        return existing;
    return all.Add(nullptr, std::make_unique<ToolBarCollection>(nullptr, nullptr, nullptr, nullptr));
}

void ShowAppToolBars(CwWindowRef window, bool show, bool flag, bool useTemporaryPosition)
{
    ZvServices::Templates()->CreateTemplateManager();
    ToolBarCollections& all = GetToolBarCollections();
    // The program's collection is stored under the null window, so a call with a real window
    // reaches it through OnlyCollection, provided no second collection exists.
    ToolBarCollection* collection = all.GetToolBars(window);
    if (!collection)
        collection = all.OnlyCollection();
    if (!collection)
        return;
    if (show) {
        collection->Initialize();
        if (collection->NeedsRepositioning())
            collection->SetNeedsRepositioning(false);
        collection->Show(true, flag);
        // Comes last, so that the temporary places win over the ones Initialize has applied.
        if (useTemporaryPosition)
            collection->MoveToSavedPosition("temp");
    } else {
        // Must run before the hiding, or the palettes would be saved as not visible.
        if (useTemporaryPosition)
            collection->SaveCurrentPosition("temp", false);
        collection->Show(false, flag);
    }
}

void DisposeAppToolBars()
{
    ZvServices::Templates()->ShutDownTemplateManager();
    GetToolBarCollections().DeleteAll();
}
