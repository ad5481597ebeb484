#include "GuiContext.h"

#include "GuiUpdate.h"
#include "ToolbarLayout.h"

namespace ToolbarContext {

namespace {

std::shared_ptr<Context>& Current()
{
    static std::shared_ptr<Context> current;
    return current;
}

constexpr double kIdleInterval = 0.15;

}  // namespace

std::shared_ptr<Context> Context::SCreate(std::uint32_t firstSourceID)
{
    return std::make_shared<Context>(firstSourceID);
}

std::shared_ptr<Context> Context::SGetCurrentContext() { return Current(); }

bool Context::SHasContext() { return static_cast<bool>(Current()); }

void Context::SSetCurrentContext(const std::shared_ptr<Context>& context)
{
    std::shared_ptr<Context>& current = Current();
    if (current && current != context && current.use_count() == 1)
        current->Clear();
    if (current != context)
        current = context;
}

Context::Context(std::uint32_t firstSourceID)
    : m_nextSourceID(firstSourceID)
{
}

Context::~Context() { Clear(); }

void Context::StartTimer()
{
    KillTimer();
    m_timer = compat::InstallEventLoopTimer(0, kIdleInterval, [](compat::EventLoopTimerRef) { ToolbarIdle(); });
}

void Context::KillTimer()
{
    if (!m_timer)
        return;
    if (compat::IsEventLoopTimerInstalled(m_timer))
        compat::RemoveEventLoopTimer(m_timer);
    m_timer = nullptr;
}

void Context::Clear()
{
    KillTimer();
    // Sources go in id order, each detaching its listeners.
    while (!m_sources.empty())
        m_sources.erase(m_sources.begin());
    m_windowModels.clear();
    m_localizedTexts.clear();
}

void Context::RegisterSource(const DataSourceDefinition& definition)
{
    if (m_definitions.empty())
        m_definitions.emplace("none", DataSourceDefinition{0, kDataSourceNone, "none", {}});
    DataSourceDefinition copy = definition;
    bool entered = false;
    const auto existing = m_definitions.find(copy.tag);
    if (copy.id == 0 || (existing != m_definitions.end() && existing->second.id != copy.id)) {
        if (existing != m_definitions.end())
            m_definitions.erase(existing);
        copy.id = m_nextSourceID++;
    } else if (existing != m_definitions.end()) {
        entered = true;
    }
    if (!entered) {
        auto enter = [this, &copy](const std::string& key) {
            m_definitions.erase(key);
            m_definitions.emplace(key, copy);
        };
        enter(copy.tag);
        if (!copy.emptySubMenuText.empty())
            enter(copy.emptySubMenuText);
    }
    if (m_sources.find(copy.id) == m_sources.end())
        m_sources.emplace(copy.id, std::make_unique<GlobalSource>(copy));
}

const DataSourceDefinition* Context::FindDefinition(const std::string& tag) const
{
    const auto it = m_definitions.find(tag);
    return it == m_definitions.end() ? nullptr : &it->second;
}

const DataSourceDefinition* Context::FindDefinition(std::uint32_t id) const
{
    for (const auto& [tag, definition] : m_definitions)
        if (definition.id == id)
            return &definition;
    return nullptr;
}

GlobalSource* Context::GetGlobalSource(std::uint32_t id) const
{
    const auto it = m_sources.find(id);
    return it == m_sources.end() ? nullptr : it->second.get();
}

void Context::SetXMLEnumerationForEmptySubMenu(std::uint32_t id, const std::string& textName)
{
    for (auto& [tag, definition] : m_definitions)
        if (definition.id == id) {
            definition.emptySubMenuText = textName;
            return;
        }
}

std::optional<std::string> Context::SGetLocalizedText(const std::string& name)
{
    const std::shared_ptr<Context> context = SGetCurrentContext();
    return context ? context->GetLocalizedText(name) : std::nullopt;
}

std::optional<std::string> Context::GetLocalizedText(const std::string& name) const
{
    const auto it = m_localizedTexts.find(name);
    if (it == m_localizedTexts.end())
        return std::nullopt;
    return it->second;
}

void Context::SetLocalizedText(const std::string& name, const std::string& text) { m_localizedTexts[name] = text; }

void Context::AddNativeWindowModel(const std::shared_ptr<NativeWindowModel>& model)
{
    if (model)
        m_windowModels.push_back(model);
}

}  // namespace ToolbarContext

namespace ToolbarContext {

std::shared_ptr<Context> CreateContext()
{
    std::shared_ptr<Context> context = Context::SCreate(30);
    StatusBroadcaster::SRegisterAllSources(context);
    Context::SSetCurrentContext(context);
    return context;
}

std::shared_ptr<Context> ZVSetupXMLToolbars(bool)
{
    std::shared_ptr<Context> context = CreateContext();
    StatusBroadcaster::SAddSources(FixedDataSourceDefinitions());
    StatusBroadcaster::SSetSourcedString(StatusBroadcaster::SGetDataSourceFromTag("customFontSize"), "12");
    StatusBroadcaster::SSetSourcedString(25, "Helvetica");
    StatusBroadcaster::SSetSourcedString(26, "Times");
    StatusBroadcaster::SSetSourcedString(27, "Symbol");
    context->StartTimer();
    return context;
}

}  // namespace ToolbarContext
