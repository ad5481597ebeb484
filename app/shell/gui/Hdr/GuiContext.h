#pragma once
// The one GUI context of the process: what the GUI description defines, here its data sources,
// localized texts and window models, and the idle timer that keeps the GUI current. A theme
// switch makes a new context current; the old one is cleared. Main thread only.

#include "GuiStatusBroadcaster.h"

#include "compatEvents.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ToolbarContext {

class NativeWindowModel;

class Context {
public:
    // Sources registered without an id are numbered from firstSourceID on.
    static std::shared_ptr<Context> SCreate(std::uint32_t firstSourceID);
    static std::shared_ptr<Context> SGetCurrentContext();
    static bool SHasContext();
    // Clears the current context first when nobody else holds it.
    static void SSetCurrentContext(const std::shared_ptr<Context>& context);

    explicit Context(std::uint32_t firstSourceID);
    virtual ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // The idle timer runs the GUI idle pass every 0.15 s until the context is cleared.
    void StartTimer();
    void KillTimer();
    bool HasTimer() const { return m_timer != nullptr; }
    void Clear();

    void RegisterSource(const DataSourceDefinition& definition);
    // The definition entered under the tag (or empty-submenu text); none when there is none.
    const DataSourceDefinition* FindDefinition(const std::string& tag) const;
    // The first definition, in tag order, with that id.
    const DataSourceDefinition* FindDefinition(std::uint32_t id) const;
    GlobalSource* GetGlobalSource(std::uint32_t id) const;
    void SetXMLEnumerationForEmptySubMenu(std::uint32_t id, const std::string& textName);

    static std::optional<std::string> SGetLocalizedText(const std::string& name);
    std::optional<std::string> GetLocalizedText(const std::string& name) const;
    void SetLocalizedText(const std::string& name, const std::string& text);

    // The window models of the description's toolbars, in the context's order.
    void AddNativeWindowModel(const std::shared_ptr<NativeWindowModel>& model);
    const std::vector<std::shared_ptr<NativeWindowModel>>& GetNativeWindowModels() const { return m_windowModels; }

private:
    std::multimap<std::string, DataSourceDefinition> m_definitions;
    std::map<std::uint32_t, std::unique_ptr<GlobalSource>> m_sources;
    std::uint32_t m_nextSourceID;
    std::map<std::string, std::string> m_localizedTexts;
    std::vector<std::shared_ptr<NativeWindowModel>> m_windowModels;
    compat::EventLoopTimerRef m_timer = nullptr;
};

// Keeps a context alive for a scope without changing the current one.
class StContextGuard {
public:
    explicit StContextGuard(std::shared_ptr<Context> context)
        : m_context(std::move(context))
    {
    }
    const std::shared_ptr<Context>& Get() const { return m_context; }

private:
    std::shared_ptr<Context> m_context;
};

}  // namespace ToolbarContext

namespace ToolbarContext {

// Makes the one context of the program current with the fixed sources, every installed source
// and the default font names, and starts its idle timer.
std::shared_ptr<Context> CreateContext();
std::shared_ptr<Context> ZVSetupXMLToolbars(bool atStartup);

}  // namespace ToolbarContext
