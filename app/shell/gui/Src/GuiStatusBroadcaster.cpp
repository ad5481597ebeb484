/*
 * Carries changing strings, string arrays and images from their sources to the controls that show
 * them. Definitions live in a process-wide registry and are replayed into contexts made later,
 * while the live GlobalSource objects are looked up by id in the current context. A setter stores
 * the new value and then notifies the listeners; for strings and images it stops early when
 * nothing has changed. Listeners and broadcasters hold raw pointers to each other, so SetSource
 * and both destructors must keep the two sides in step.
 */
#include "GuiStatusBroadcaster.h"

#include "CommandStash.h"
#include "GuiContext.h"

#include <algorithm>
#include <locale>

namespace ToolbarContext {

namespace {

// Every installed definition, for the contexts made later. Entered under its tag and again under
// its empty-submenu text.
std::map<std::string, DataSourceDefinition>*& Registry()
{
    // The map sits on the heap behind a static pointer, so it is not destroyed with the program's
    // other statics. The pointer is returned by reference so that SAddSource can create the map on
    // first use and the testing reset can null it.
    static std::map<std::string, DataSourceDefinition>* registry = nullptr;
    return registry;
}

// The pointer belongs to the context, and the shared copy held here ends on return. Use the result
// at once and do not store it.
GlobalSource* CurrentSource(std::uint32_t id)
{
    const std::shared_ptr<Context> context = Context::SGetCurrentContext();
    return context ? context->GetGlobalSource(id) : nullptr;
}

// Orders by the global locale's collation rather than by byte value. The facet reference stays
// valid after the temporary locale is gone, because the global locale still holds the facet.
bool LocalizedLess(const DynamicCommandDefinition& a, const DynamicCommandDefinition& b)
{
    const auto& collate = std::use_facet<std::collate<char>>(std::locale());
    return collate.compare(a.text.data(), a.text.data() + a.text.size(), b.text.data(), b.text.data() + b.text.size()) <
        0;
}

// Both swatch checks must pass before the colours are dereferenced. Two graphics that are not
// swatches count as different, even if they look alike.
bool SameSwatch(const Graphic& a, const Graphic& b)
{
    if (!a.IsColorSwatch() || !b.IsColorSwatch())
        return false;
    const ZVColor& x = *a.GetColor();
    const ZVColor& y = *b.GetColor();
    return x.method == y.method && x.red == y.red && x.green == y.green && x.blue == y.blue;
}

void SetDummyHandlerMenu(const ZvSelection&, CommandNumber) { }

// StatusListener::Enable reads 3 as both disabled and hidden.
EnableStatus EnableInvisibleAlways(EnableVisitor*) { return 3; }

}  // namespace

void RegisterDisabledDummyCommand()
{
    // Registering is owning: the registry keeps the handler for the program's life.
    new VoidCommandHandlerWhichobjCmd(kDisabledDummyCommand, "disabledDummyCommand", SetDummyHandlerMenu,
                                      EnableInvisibleAlways, nullptr);
}

// Removes every ampersand, doubled ones included: "&Save && Close" becomes "Save  Close", with two
// spaces.
std::string StripAmpersands(const std::string& text)
{
    std::string stripped;
    stripped.reserve(text.size());
    for (const char c : text)
        if (c != '&')
            stripped += c;
    return stripped;
}

void ClearInstalledSourceDefinitionsForTesting()
{
    delete Registry();
    Registry() = nullptr;
}

// ---- StatusBroadcaster ----

StatusBroadcaster::~StatusBroadcaster()
{
    // SetSource makes the listener call RemoveListener on this object, which shrinks the list. The
    // loop therefore takes the front entry afresh each time instead of holding an iterator.
    while (!m_listeners.empty()) {
        StatusListener* first = m_listeners.front();
        first->SetSource(nullptr, m_type);
        // A listener that was not bound through SetSource would stay: drop it.
        if (!m_listeners.empty() && m_listeners.front() == first)
            m_listeners.erase(m_listeners.begin());
    }
}

// A listener is held once at most, so one change notifies it once even if it was added repeatedly.
void StatusBroadcaster::AddListener(StatusListener* listener)
{
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void StatusBroadcaster::RemoveListener(StatusListener* listener)
{
    const auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (it != m_listeners.end())
        m_listeners.erase(it);
}

void StatusBroadcaster::NotifyDataSourceListeners()
{
    // A listener only marks its control for refresh, so the list is stable; a copy guards anyway.
    const std::vector<StatusListener*> listeners = m_listeners;
    for (StatusListener* listener : listeners)
        listener->HandleDataSourceChange(m_id, m_type);
}

void StatusBroadcaster::SetListenersToggleState(bool on)
{
    // SetToggleState runs the listener's own HandleToggleChange, so the loop walks a copy in case
    // that code alters the list.
    const std::vector<StatusListener*> listeners = m_listeners;
    for (StatusListener* listener : listeners)
        listener->SetToggleState(on);
}

// With install set, the definition outlives the current context, and a repeated tag replaces the
// earlier entry. Without it, the definition goes to the current context only, and is dropped if
// there is none.
void StatusBroadcaster::SAddSource(const DataSourceDefinition& definition, bool install)
{
    if (install) {
        if (!Registry())
            Registry() = new std::map<std::string, DataSourceDefinition>;
        (*Registry())[definition.tag] = definition;
        // The second key holds its own copy, so SRegisterAllSources passes such a definition to a
        // context once for each key.
        if (!definition.emptySubMenuText.empty())
            (*Registry())[definition.emptySubMenuText] = definition;
    }
    if (const std::shared_ptr<Context> context = Context::SGetCurrentContext())
        context->RegisterSource(definition);
}

void StatusBroadcaster::SAddSources(const std::vector<DataSourceDefinition>& definitions)
{
    for (const DataSourceDefinition& definition : definitions)
        SAddSource(definition, false);
}

// Definitions arrive in key order, not in the order they were installed.
void StatusBroadcaster::SRegisterAllSources(const std::shared_ptr<Context>& context)
{
    if (!context || !Registry())
        return;
    for (const auto& [tag, definition] : *Registry())
        context->RegisterSource(definition);
}

std::uint32_t StatusBroadcaster::SGetDataSourceFromTag(const std::string& tag)
{
    const std::shared_ptr<Context> context = Context::SGetCurrentContext();
    const DataSourceDefinition* definition = context ? context->FindDefinition(tag) : nullptr;
    return definition ? definition->id : 0;
}

// An unknown id, or no context, gives a default-constructed definition. The result is a copy, so
// it stays usable after the context changes.
DataSourceDefinition StatusBroadcaster::SGetSourceDefinition(std::uint32_t id)
{
    const std::shared_ptr<Context> context = Context::SGetCurrentContext();
    const DataSourceDefinition* definition = context ? context->FindDefinition(id) : nullptr;
    return definition ? *definition : DataSourceDefinition{};
}

DataSourceType StatusBroadcaster::SGetSourceType(std::uint32_t id) { return SGetSourceDefinition(id).type; }

// The source's defined type decides which of the listener's slots is filled, and a source already
// in that slot is replaced. Unknown ids and null listeners are ignored.
void StatusBroadcaster::SRegisterListener(std::uint32_t id, StatusListener* listener)
{
    const DataSourceType type = SGetSourceType(id);
    if (type == kDataSourceNone || !listener)
        return;
    if (GlobalSource* source = CurrentSource(id))
        listener->SetSource(source, type);
}

void StatusBroadcaster::SSetSourcedString(std::uint32_t id, const std::optional<std::string>& text)
{
    if (GlobalSource* source = CurrentSource(id))
        source->SetStringValue(text);
}

std::optional<std::string> StatusBroadcaster::SGetSourcedString(std::uint32_t id)
{
    const GlobalSource* source = CurrentSource(id);
    return source ? source->GetStringValue() : std::nullopt;
}

void StatusBroadcaster::SSetSourcedStringArray(std::uint32_t id, const std::vector<DynamicCommandDefinition>& entries,
                                               bool sort)
{
    if (GlobalSource* source = CurrentSource(id))
        source->SetStringArray(entries, sort);
}

// The reference points into the live source, so it reflects later changes and must not outlive
// that source.
const std::vector<DynamicCommandDefinition>& StatusBroadcaster::SGetSourcedStringArray(std::uint32_t id)
{
    static const std::vector<DynamicCommandDefinition> empty;
    const GlobalSource* source = CurrentSource(id);
    return source ? source->GetStringArray() : empty;
}

std::vector<DynamicCommandDefinition>& StatusBroadcaster::SGetSourcedStringArrayNonConst(std::uint32_t id)
{
    static std::vector<DynamicCommandDefinition> empty;
    GlobalSource* source = CurrentSource(id);
    if (!source) {
        // The fallback list is writable and shared between calls, so whatever an earlier caller
        // put in it is removed before it is handed out again.
        empty.clear();
        return empty;
    }
    return source->GetStringArrayNonConst();
}

void StatusBroadcaster::SSetSourcedImage(std::uint32_t id, const std::shared_ptr<Graphic>& image)
{
    if (GlobalSource* source = CurrentSource(id))
        source->SetImage(image);
}

std::shared_ptr<Graphic> StatusBroadcaster::SGetSourcedImage(std::uint32_t id)
{
    const GlobalSource* source = CurrentSource(id);
    return source ? source->GetImage() : nullptr;
}

void StatusBroadcaster::SSetXMLEnumerationForEmptySubMenu(std::uint32_t id, const std::string& textName)
{
    if (const std::shared_ptr<Context> context = Context::SGetCurrentContext())
        context->SetXMLEnumerationForEmptySubMenu(id, textName);
}

// ---- GlobalSource ----

void GlobalSource::SetStringValue(const std::optional<std::string>& text)
{
    // Ampersands go before the comparison, so setting "&Undo" over "Undo" notifies nobody. No text
    // and an empty text are different values, and moving from one to the other does notify.
    std::optional<std::string> copy;
    if (text)
        copy = StripAmpersands(*text);
    if (copy == m_string)
        return;
    m_string = std::move(copy);
    NotifyDataSourceListeners();
}

// Notifies on each call, without comparing old and new entries.
void GlobalSource::SetStringArray(const std::vector<DynamicCommandDefinition>& entries, bool sort)
{
    m_array = entries;
    // An empty list is given a single disabled row, provided the source's definition names a text
    // and that text resolves to something non-empty. Otherwise the list stays empty.
    if (m_array.empty() && m_id != 0) {
        const DataSourceDefinition definition = SGetSourceDefinition(m_id);
        if (definition.id != 0 && !definition.emptySubMenuText.empty()) {
            const std::optional<std::string> text = Context::SGetLocalizedText(definition.emptySubMenuText);
            if (text && !text->empty())
                m_array.push_back(DynamicCommandDefinition{kDisabledDummyCommand, *text, {}});
        }
    } else if (sort) {
        // The stable sort keeps entries with equal texts in the order the caller gave them.
        std::stable_sort(m_array.begin(), m_array.end(), LocalizedLess);
    }
    NotifyDataSourceListeners();
}

void GlobalSource::SetImage(const std::shared_ptr<Graphic>& image)
{
    if (image == m_image)
        return;
    // A separately built swatch of the same colour keeps the old object and causes no refresh.
    if (image && m_image && SameSwatch(*image, *m_image))
        return;
    m_image = image;
    NotifyDataSourceListeners();
}

// ---- StatusListener ----

StatusListener::~StatusListener()
{
    // Without a context its sources are gone with it: nothing is left to unhook from.
    if (Context::SHasContext())
        StatusListener::SetSource(nullptr, kDataSourceAll);
}

// Statuses 1 and 4 enable; 3 and 6 hide. Other values, such as 0, leave the control visible but
// disabled.
void StatusListener::Enable(EnableStatus status)
{
    SetEnabled(status == 1 || status == 4);
    SetVisibility(!(status == 3 || status == 6));
}

void StatusListener::Select(SelectionStatus status)
{
    if (status == m_selection)
        return;
    m_selection = status;
    HandleToggleChange();
}

void StatusListener::SetToggleState(bool on)
{
    if (on == IsToggledOn())
        return;
    // Reached only on a real change, so a selection that already counts as on keeps its exact
    // value instead of becoming 2.
    m_selection = on ? 2 : 0;
    HandleToggleChange();
}

// Keeps at most one source per type. A null source only unhooks, and kDataSourceAll applies the
// call to the string, string array and image slots in turn.
void StatusListener::SetSource(StatusBroadcaster* source, DataSourceType type)
{
    if (type == kDataSourceNone)
        return;
    if (type == kDataSourceAll) {
        SetSource(source, kDataSourceString);
        SetSource(source, kDataSourceStringArray);
        SetSource(source, kDataSourceImage);
        return;
    }
    // The old broadcaster must forget this listener before the slot is reused, or it would keep a
    // pointer that the destructor no longer knows to remove.
    if (const auto it = m_sources.find(type); it != m_sources.end()) {
        if (it->second)
            it->second->RemoveListener(this);
        m_sources.erase(it);
    }
    if (source) {
        m_sources[type] = source;
        source->AddListener(this);
    }
}

StatusBroadcaster* StatusListener::GetSource(DataSourceType type) const
{
    const auto it = m_sources.find(type);
    return it == m_sources.end() ? nullptr : it->second;
}

void StatusListener::SetEnabled(bool enabled)
{
    if (enabled == IsEnabled())
        return;
    // The field is updated before the hook runs, so the hook sees the new state.
    m_enabled = enabled;
    HandleEnableChange();
}

void StatusListener::SetVisibility(bool visible)
{
    if (visible == IsVisible())
        return;
    m_visible = visible;
    HandleVisibilityChange();
}

std::uint32_t StatusListener::GetDataSourceID(DataSourceType type) const
{
    const StatusBroadcaster* source = GetSource(type);
    return source ? source->GetID() : 0;
}

// ---- DataSourceInstaller ----

DataSourceInstaller::DataSourceInstaller(std::uint32_t id, DataSourceType type, std::string tag)
    : m_id(id)
    , m_tag(std::move(tag))
{
    // The tag parameter has already been moved from, so the member is used here.
    StatusBroadcaster::SAddSource(DataSourceDefinition{id, type, m_tag, {}}, true);
}

// Without a fixed id the tag is looked up on each call, so the answer follows the current context
// and is 0 when there is none.
std::uint32_t DataSourceInstaller::GetDataSource() const
{
    return m_id != 0 ? m_id : StatusBroadcaster::SGetDataSourceFromTag(m_tag);
}

}  // namespace ToolbarContext
