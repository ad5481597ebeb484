#pragma once
// Status broadcasting of the GUI model: program state that menus and toolbars show is published
// through data sources, named by a per-context id and a stable tag; GUI elements are listeners
// bound to at most one source of each kind and told when it changes. The same listener carries
// the enabled, visible and check state that the enabling pass sets. Main thread only.

#include "EnableVisitor.h"
#include "GuiXml.h"
#include "ZVColor.h"
#include "ZvGuiModelService.h"

#include "compatQuartz.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ToolbarContext {

class Context;

// Bits, so that one call can name every kind.
enum DataSourceType : std::int32_t {
    kDataSourceNone = 0,
    kDataSourceString = 1,
    kDataSourceStringArray = 2,
    kDataSourceImage = 4,
    kDataSourceAll = -1,
};

struct DataSourceDefinition {
    std::uint32_t id = 0;  // 0 asks for a fresh id when registered
    DataSourceType type = kDataSourceNone;
    std::string tag;
    // Name of the localized text an empty list source shows as its one entry; empty for none.
    std::string emptySubMenuText;
};

// An image of the GUI description, kept in up to three sizes (the size folders Small, Medium and
// Large of the Images folder being loaded), or a plain colour swatch.
class Graphic : public XMLBasedObject {
public:
    enum GraphicSizeFlags { kSmall = 1, kMedium = 2, kLarge = 3 };

    static std::shared_ptr<Graphic> SCreate(const ZVColor& color);
    // The graphic a "sharedGraphic" element names when the current context caches it; otherwise
    // a new one loaded from the element and cached in the current context.
    static std::shared_ptr<Graphic> SCreate(const LiteXMLNode& node);

    bool SetProperty(const std::string& name, const std::string& value) override;
    bool Complete(const LiteXMLNode& node) override;

    // The platform's image of the graphic: its size once made, and making it ahead of use.
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    virtual void Preload() = 0;
    // The graphic's flat image with a reference the caller releases; null for no graphic.
    static compat::CGImageRef SGetNativeImage(const std::shared_ptr<Graphic>& graphic);

    bool IsColorSwatch() const { return m_color.has_value(); }
    const std::optional<ZVColor>& GetColor() const { return m_color; }
    const std::string& GetSharedGraphicID() const { return m_sharedGraphicID; }
    // What items that show it refer to it by: the graphic it names, else its own id.
    const std::string& GetReferenceName() const { return m_sharedGraphicID.empty() ? m_uniqueID : m_sharedGraphicID; }
    const std::u16string& GetFileName() const { return m_fileName; }
    bool IsAvailable(GraphicSizeFlags size) const { return m_available[Index(size)]; }
    // The file of that size, else the nearest one there is; the small one (maybe empty) when none.
    std::shared_ptr<FileReference> GetBestSizeFile(GraphicSizeFlags size) const;

protected:
    void SetColor(const ZVColor& color) { m_color = color; }

private:
    static int Index(GraphicSizeFlags size) { return size == kSmall ? 0 : size == kMedium ? 1 : 2; }

    std::optional<ZVColor> m_color;
    std::u16string m_fileName;
    std::string m_fileNameValue;
    std::string m_sharedGraphicID;
    bool m_available[3] = {false, false, false};
    std::shared_ptr<FileReference> m_files[3];
};

// The placeholder command that an empty dynamic submenu shows.
inline constexpr CommandNumber kDisabledDummyCommand = 12;
// Registers it ("disabledDummyCommand", always hidden, does nothing).
void RegisterDisabledDummyCommand();

class StatusListener;

class StatusBroadcaster {
public:
    StatusBroadcaster() = default;
    StatusBroadcaster(DataSourceType type, std::uint32_t id)
        : m_type(type)
        , m_id(id)
    {
    }
    StatusBroadcaster(const StatusBroadcaster&) = delete;
    StatusBroadcaster& operator=(const StatusBroadcaster&) = delete;
    // Detaches every bound listener.
    virtual ~StatusBroadcaster();

    void AddListener(StatusListener* listener);
    void RemoveListener(StatusListener* listener);
    void NotifyDataSourceListeners();
    void SetListenersToggleState(bool on);
    const std::vector<StatusListener*>& GetListeners() const { return m_listeners; }

    std::uint32_t GetImageSource() const { return m_imageSource; }
    void SetImageSource(std::uint32_t id) { m_imageSource = id; }
    DataSourceType GetType() const { return m_type; }
    std::uint32_t GetID() const { return m_id; }

    // ---- on the current context (nothing, 0 or empty without one) ----
    // With install set the definition is also remembered for every context made later.
    static void SAddSource(const DataSourceDefinition& definition, bool install);
    static void SAddSources(const std::vector<DataSourceDefinition>& definitions);
    static void SRegisterAllSources(const std::shared_ptr<Context>& context);
    static std::uint32_t SGetDataSourceFromTag(const std::string& tag);
    static DataSourceDefinition SGetSourceDefinition(std::uint32_t id);
    static DataSourceType SGetSourceType(std::uint32_t id);
    static void SRegisterListener(std::uint32_t id, StatusListener* listener);
    static void SSetSourcedString(std::uint32_t id, const std::optional<std::string>& text);
    static std::optional<std::string> SGetSourcedString(std::uint32_t id);
    static void SSetSourcedStringArray(std::uint32_t id, const std::vector<DynamicCommandDefinition>& entries,
                                       bool sort);
    static const std::vector<DynamicCommandDefinition>& SGetSourcedStringArray(std::uint32_t id);
    // Changes made through it notify nobody.
    static std::vector<DynamicCommandDefinition>& SGetSourcedStringArrayNonConst(std::uint32_t id);
    static void SSetSourcedImage(std::uint32_t id, const std::shared_ptr<Graphic>& image);
    static std::shared_ptr<Graphic> SGetSourcedImage(std::uint32_t id);
    static void SSetXMLEnumerationForEmptySubMenu(std::uint32_t id, const std::string& textName);

protected:
    std::uint32_t m_imageSource = 0;
    DataSourceType m_type = kDataSourceNone;
    std::uint32_t m_id = 0;

private:
    std::vector<StatusListener*> m_listeners;
};

// One registered data source of a context.
class GlobalSource : public StatusBroadcaster {
public:
    explicit GlobalSource(const DataSourceDefinition& definition)
        : StatusBroadcaster(definition.type, definition.id)
    {
    }
    void SetStringValue(const std::optional<std::string>& text);
    void SetStringArray(const std::vector<DynamicCommandDefinition>& entries, bool sort);
    void SetImage(const std::shared_ptr<Graphic>& image);
    void ClearStringArray() { m_array.clear(); }

    const std::optional<std::string>& GetStringValue() const { return m_string; }
    const std::vector<DynamicCommandDefinition>& GetStringArray() const { return m_array; }
    std::vector<DynamicCommandDefinition>& GetStringArrayNonConst() { return m_array; }
    const std::shared_ptr<Graphic>& GetImage() const { return m_image; }

private:
    std::optional<std::string> m_string;
    std::vector<DynamicCommandDefinition> m_array;
    std::shared_ptr<Graphic> m_image;
};

// The state of one GUI element, bound to at most one source of each kind.
class StatusListener : public Enableable {
public:
    StatusListener()
        : Enableable(0)
    {
    }
    StatusListener(const StatusListener&) = delete;
    StatusListener& operator=(const StatusListener&) = delete;
    ~StatusListener() override;

    CommandNumber GetCommandID() const override { return 0; }
    // 1 and 4 enabled, 3 and 6 hidden, anything else disabled.
    void Enable(EnableStatus status) override;
    void Select(SelectionStatus status) override;

    virtual bool IsEnabled() const { return m_enabled; }
    virtual bool IsVisible() const { return m_visible; }
    // A mixed state counts as on.
    virtual bool IsToggledOn() const { return GetSelectionState() != 0; }
    virtual SelectionStatus GetSelectionState() const { return m_selection; }
    virtual void SetToggleState(bool on);
    virtual void SetSource(StatusBroadcaster* source, DataSourceType type);
    virtual StatusBroadcaster* GetSource(DataSourceType type) const;
    virtual void HandleDataSourceChange(std::uint32_t, DataSourceType) { }
    virtual std::optional<std::string> GetUserViewableString() const { return std::nullopt; }
    virtual bool GetDisplayColor(ZVColor&) const { return false; }
    virtual void SetEnabled(bool enabled);
    virtual void SetVisibility(bool visible);
    virtual void HandleEnableChange() { }
    virtual void HandleToggleChange() { }
    virtual void HandleVisibilityChange() { }

    std::uint32_t GetDataSourceID(DataSourceType type) const;

private:
    bool m_enabled = false;
    SelectionStatus m_selection = 0;
    bool m_visible = true;
    std::map<DataSourceType, StatusBroadcaster*> m_sources;
};

// Installs one source for every context; holders ask GetDataSource each time, since the id of an
// installed source changes with each new context.
class DataSourceInstaller {
public:
    DataSourceInstaller(std::uint32_t id, DataSourceType type, std::string tag);
    std::uint32_t GetDataSource() const;
    const std::string& GetTag() const { return m_tag; }

private:
    std::uint32_t m_id;
    std::string m_tag;
};

// "&" marks a mnemonic in the GUI description's titles.
std::string StripAmpersands(const std::string& text);

// Forgets every installed definition (tests start from none).
void ClearInstalledSourceDefinitionsForTesting();

}  // namespace ToolbarContext
