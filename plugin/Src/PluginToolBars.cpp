#include "PluginToolBars.h"

#include "CwToolBar.h"
#include "GuiCommands.h"
#include "GuiContext.h"
#include "PreferenceStore.h"
#include "ToolbarLayout.h"

#include <algorithm>
#include <tuple>

namespace {

constexpr std::int32_t kNoPlace = -100;
constexpr std::int32_t kNothingSaved = -1;

std::string SectionFor(const ToolbarContext::NativeWindowModel& model, const std::string& name)
{
    const std::string& key = model.GetPreferenceKey().empty() ? model.GetUniqueID() : model.GetPreferenceKey();
    return CwToolBar::SGetPreferenceSection(key, name, true, "");
}

}  // namespace

// ---- the collection ----

ToolBarCollection::ToolBarCollection(void* host, compat::WindowRef window1, compat::WindowRef window2,
                                     compat::WindowRef window3, const std::shared_ptr<ToolbarContext::Context>& context)
    : m_host(host)
    , m_window1(window1)
    , m_window2(window2)
    , m_window3(window3)
    , m_context(context ? context : ToolbarContext::Context::SGetCurrentContext())
{
    if (m_context)
        for (const auto& model : m_context->GetNativeWindowModels())
            if (model)
                m_toolbars.push_back({model, false, true});
    m_positionsRestored = false;
}

ToolBarCollection::~ToolBarCollection()
{
    if (m_shown)
        Show(false);
}

ToolBarCollection& ToolBarCollection::RemoveExternalReference()
{
    if (m_externalReferences > 0)
        --m_externalReferences;
    return *this;
}

void ToolBarCollection::SaveCurrentPosition(const char* name, bool)
{
    if (!name)
        return;
    if (ToolbarContext::Context::SHasContext())
        if (const std::string tool = ToolbarContext::Command::SGetCurrentToolIdentifier(); !tool.empty())
            WritePref("Last Selected Tool Command", tool, "General");
    for (const Entry& entry : m_toolbars) {
        const bool visible = m_positionsRestored ? entry.model->IsShowing() : entry.visible;
        const bool floating =
            m_positionsRestored ? entry.model->GetDockPosition() == ToolbarLayout::kEdgeNone : entry.floating;
        const std::string section = SectionFor(*entry.model, name);
        WritePref("Palette Visible", visible ? 1 : 0, section.c_str());
        WritePref("Palette Docked", floating ? 0 : 1, section.c_str());
        const ToolbarLayout::LayoutPoint& place = entry.model->GetLocation();
        WritePref("Palette Horizontal Pos", place.h, section.c_str());
        WritePref("Palette Vertical Pos", place.v, section.c_str());
    }
    WriteDirtyPreferences();
}

void ToolBarCollection::MoveToSavedPosition(const std::string& name)
{
    struct Saved {
        ToolbarContext::NativeWindowModel* model;
        bool visible;
        std::int32_t h;
        std::int32_t v;
    };
    std::vector<Saved> saved;
    for (const Entry& entry : m_toolbars) {
        const std::string section = SectionFor(*entry.model, name);
        const std::int32_t visible = ReadPrefLong("Palette Visible", kNothingSaved, section.c_str());
        saved.push_back({entry.model.get(), visible == kNothingSaved ? entry.model->GetStartShowing() : visible != 0,
                         ReadPrefLong("Palette Horizontal Pos", kNoPlace, section.c_str()),
                         ReadPrefLong("Palette Vertical Pos", kNoPlace, section.c_str())});
    }
    // Left to right, then top to bottom, so that the toolbars come up as they were laid out.
    std::stable_sort(saved.begin(), saved.end(), [](const Saved& a, const Saved& b) {
        return std::tie(a.h, a.v, a.model->GetUniqueID()) < std::tie(b.h, b.v, b.model->GetUniqueID());
    });
    m_positionsRestored = true;
    for (const Saved& entry : saved) {
        if (!entry.visible)
            continue;
        if (entry.h != kNoPlace && entry.v != kNoPlace)
            entry.model->SetLocation({entry.h, entry.v}, false);
        entry.model->Show(true);
    }
}

void ToolBarCollection::Initialize()
{
    if (m_initialized)
        return;
    // The plug-in keeps its toolbars' places apart from the program's.
    MoveToSavedPosition("Plugin");
    if (m_context)
        m_context->StartTimer();
    m_initialized = true;
}

void ToolBarCollection::Show(bool show)
{
    if (show) {
        for (const auto& model : m_hiddenByUs)
            model->Show(true);
        m_hiddenByUs.clear();
    } else {
        for (const Entry& entry : m_toolbars)
            if (entry.model->IsShowing()) {
                entry.model->Show(false);
                m_hiddenByUs.push_back(entry.model);
            }
    }
    m_shown = show;
}

// ---- the registry ----

ToolBarCollections::~ToolBarCollections() { DeleteAll(); }

ToolBarCollection* ToolBarCollections::GetToolBars(compat::WindowRef window) const
{
    const auto found = m_collections.find(window);
    return found == m_collections.end() ? nullptr : found->second.get();
}

ToolBarCollection* ToolBarCollections::Add(compat::WindowRef window, std::unique_ptr<ToolBarCollection> collection)
{
    auto& slot = m_collections[window];
    slot = std::move(collection);
    return slot.get();
}

void ToolBarCollections::Delete(const ToolBarCollection* collection)
{
    for (auto it = m_collections.begin(); it != m_collections.end(); ++it)
        if (it->second.get() == collection) {
            // Taken out first: a collection's destructor may look the registry up.
            std::unique_ptr<ToolBarCollection> doomed = std::move(it->second);
            m_collections.erase(it);
            return;
        }
}

void ToolBarCollections::DeleteAll()
{
    auto doomed = std::move(m_collections);
    m_collections.clear();
}

ToolBarCollection* ToolBarCollections::OnlyCollection() const
{
    return m_collections.size() == 1 ? m_collections.begin()->second.get() : nullptr;
}

ToolBarCollections& GetToolBarCollections()
{
    // Never destroyed: at exit the toolbars' windows may already be gone.
    static auto* collections = new ToolBarCollections;
    return *collections;
}

void ShowAppToolBars(compat::WindowRef window, bool show, bool, bool useTemporaryPosition)
{
    ToolBarCollections& all = GetToolBarCollections();
    ToolBarCollection* collection = all.GetToolBars(window);
    if (!collection)
        collection = all.OnlyCollection();
    if (!collection)
        return;
    if (show) {
        // The first showing restores the saved places; later ones bring back what a hiding took.
        collection->Initialize();
        collection->Show(true);
        if (useTemporaryPosition)
            collection->MoveToSavedPosition("temp");
    } else {
        if (useTemporaryPosition)
            collection->SaveCurrentPosition("temp", false);
        collection->Show(false);
    }
}
