#pragma once
// One embedded drawing in a page (`CZVPlugin`): its arguments, its queue of data to load, the
// view that makes a document window of the shared engine for it, and the scripting objects that
// pages reach; the browser stream that delivers a fetched file; and the process-wide list of live
// instances with the lookups shared engine code makes to branch for the plug-in.

#include "NetscapePlugin.h"

#include "qkRectTemplate.h"

#include "compatQuartz.h"
#include "compatWindows.h"

#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <string>

class CwDocument;
class CwFile;
class CwPortBase;
class CZVPlugin;
class Document;
class nsScriptablePeer;
class PluginX11View;
class ToolBarCollection;
struct PluginEventRecord;

// The instance's queue of SRC and DATAURL requests.
class CZVPluginDataHandler {
public:
    enum class Kind { Src, DataUrl };
    struct Data {
        Kind kind;
        std::string text;
    };

    explicit CZVPluginDataHandler(CZVPlugin* owner);
    virtual ~CZVPluginDataHandler();

    void HandleSrc(const char* text);
    void HandleData(const char* text);
    // Works on the oldest request when the owner has a document.
    void HandleNextData();
    // Takes over a delivered file (keep: the page's own local file, never deleted).
    void HandleFileData(std::unique_ptr<CwFile>& file, bool keep);
    void HandleSavedFile();
    void OnLoadData();

    // "data:" with a comma: the media part (less ";base64") and the payload after the comma.
    static bool IsInlineData(const std::string& url);
    static bool GetInlineData(const std::string& url, std::string* payload, std::string* mimeType, bool* isBase64);

    int GetLoadState() const { return m_loadState; }
    bool IsWaiting() const { return m_waiting; }
    std::size_t QueueSize() const { return m_queue.size(); }

private:
    // 3 for data from SRC of a type that stores coordinates: they are kept as read.
    int PreferenceFor(std::uint32_t type) const;
    // An inline binary document (or ZVXML) becomes the document's content; text the readers do
    // not recognise is pasted.
    void ReadInlineDocument(Document& document, const std::string& payload, std::uint32_t type);

    int m_loadState = 0;
    CZVPlugin* m_owner;
    std::deque<Data> m_queue;
    std::unique_ptr<CwFile> m_savedFile;
    bool m_currentIsSrc = false;
    bool m_keepFile = false;
    bool m_waiting = false;
};

// The view: a full document window of the shared engine for the instance.
class CZVPluginView : public CPluginView {
public:
    explicit CZVPluginView(CZVPlugin* controller);
    ~CZVPluginView() override;

    NPError SetWindow(NPWindow* window) override;
    void Paint() override;
    virtual void VisuallyPairWithMainToolbar() { }

    NPError SubclassWindow(NPWindow* window);
    NPError UndoSubclassWindow();
    bool IsLive() const { return m_port != nullptr; }
    CwPortBase* GetPort() const { return m_port; }
    Document* GetDocument() const { return m_document; }
    // The record the port is made over: the browser's, or under X11 the plug-in's own.
    NPWindow* GetNPWindow() const { return m_npWindow; }
    // The X11 area, or null in a browser of the Core Graphics model.
    PluginX11View* GetX11View() const { return m_x11.get(); }

private:
    CZVPlugin* Controller() const;
    // Under X11 the document's port becomes a PluginWind over the plug-in's own record.
    void UseBrowserPort(Document& document);

    CwPortBase* m_port = nullptr;
    Document* m_document = nullptr;
    NPWindow* m_npWindow = nullptr;
    NPWindow* m_browserWindow = nullptr;
    std::unique_ptr<PluginX11View> m_x11;
    bool m_paired = false;
};

class CZVPlugin : public CNetscapePlugin {
public:
    CZVPlugin(NPP instance, std::uint16_t mode, CPluginArguments* arguments);
    ~CZVPlugin() override;

    NPError SetWindow(NPWindow* window) override;
    CNetscapeStream* CreateStream(NPMIMEType type, NPStream* stream, NPBool seekable,
                                  std::uint16_t streamType) override;
    CPluginView* CreatePluginView() override;
    CNetscapePlugin* GetPlugin() override { return this; }
    void* GetScriptablePeer() override;
    const std::uint8_t* GetScriptablePeerIID() override;
    NPObject* GetScriptableObject() override;
    bool PrintFull(NPFullPrint& print) override;
    // One event of the browser: an XEvent under X11, else a classic event record; true when
    // handled.
    bool Handle_Event(void* event) override;
    bool HandleCarbonEvent(const PluginEventRecord& event);
    void PrintEmbeded(NPEmbedPrint& print) override;
    virtual bool IsInFrontWindow() { return false; }
    virtual void CenterContent(bool) { }
    virtual Document* GetDocument() const;
    virtual Document* GetViewsDocument() const;

    void SetSrcURL(const char* url);
    void SetDataURL(const char* url);
    void SetViewOnly(bool viewOnly);
    void SetShowTools(bool show);
    void SetRecenterWhenFitting(bool recenter);
    bool HasFocus() const { return m_hasFocus; }
    void SetHasFocus(bool focus) { m_hasFocus = focus; }
    // The browser context's transform at the last draw event, which later events draw with.
    const compat::CGAffineTransform& GetContextTransform() const { return m_contextTransform; }
    void SetContextTransform(const compat::CGAffineTransform& transform) { m_contextTransform = transform; }
    void Activate();

    // ---- the toolbars, one collection shared by every instance ----
    // Nothing when the instance has toolbars; the window is not used (all share no window).
    void CreateToolBars(compat::WindowRef window, bool flag);
    // Shown when visible and not view-only; savePosition keeps the places of toolbars being
    // hidden under "Plugin", with saveAlways also when they stay shown.
    void SetToolsVisibility(bool visible, bool savePosition, bool saveAlways);
    // Hides them and lets them go, unless the collection is held elsewhere too.
    void DeleteToolBars();
    ToolBarCollection* GetToolBars() const { return m_toolbars; }
    bool ToolbarsWanted() const { return m_toolbarsWanted; }

    std::int32_t GetID() const { return m_id; }
    const std::string& GetDockingReferenceID() const { return m_dockingReferenceID; }
    const qk::RectTemplate<long>& GetBounds() const { return m_bounds; }
    bool IsViewOnly() const { return m_viewOnly; }
    bool ShrinkToFit() const { return m_shrinkToFit; }
    bool EnlargeToFit() const { return m_enlargeToFit; }
    bool WrapReactionsToFit() const { return m_wrapReactionsToFit; }
    bool RecenterWhenFitting() const { return m_recenterWhenFitting; }
    bool OpenDoesImport() const { return m_openDoesImport; }
    bool DontCache() const { return m_dontCache; }
    bool EditOutOfPlace() const { return m_editOutOfPlace; }
    bool AllowInvisibleView() const { return m_allowInvisibleView; }
    bool ShowTools() const { return m_showTools; }
    const std::string& GetSrcURL() const { return m_srcURL; }
    const std::string& GetDataURL() const { return m_dataURL; }
    CZVPluginDataHandler& GetDataHandler() { return m_dataHandler; }
    // The page rectangle the shared page-rectangle code copies here.
    qk::RectTemplate<double>& PageRect() { return m_pageRect; }

private:
    nsScriptablePeer* m_scriptablePeer = nullptr;
    NPObject* m_scriptableObject = nullptr;
    std::int32_t m_id = -1;
    std::string m_dockingReferenceID;
    qk::RectTemplate<long> m_bounds{};
    bool m_viewOnly = false;
    bool m_shrinkToFit = true;
    bool m_enlargeToFit = false;
    bool m_wrapReactionsToFit = false;
    bool m_recenterWhenFitting = true;
    bool m_openDoesImport = false;
    bool m_dontCache = false;
    bool m_editOutOfPlace = true;
    bool m_allowInvisibleView = false;
    bool m_showTools = false;
    bool m_toolbarsWanted = false;
    ToolBarCollection* m_toolbars = nullptr;  // not owned
    std::string m_srcURL;
    std::string m_dataURL;
    CZVPluginDataHandler m_dataHandler;
    qk::RectTemplate<double> m_pageRect{};
    bool m_hasFocus = false;
    bool m_inEvent = false;
    compat::CGAffineTransform m_contextTransform{};
};

// The browser stream that delivers a fetched file (as a file: NP_ASFILE).
class CZVPluginStream : public CNetscapeStream {
public:
    CZVPluginStream(CZVPlugin* owner, NPMIMEType type, NPStream* stream, NPBool seekable);
    std::int32_t Write(std::int32_t offset, std::int32_t length, void* buffer) override;
    void StreamAsFile(const char* path) override;

private:
    CZVPlugin* m_owner;
    std::string m_firstChunk;
    bool m_urlEmpty;
};

// The instance's drawing port (of its view's document), or null.
CwPortBase* GetZVPort(const CZVPlugin* plugin);

// ---- the instance list ----

// A test over instances.
class PluginTest {
public:
    virtual ~PluginTest() = default;
    virtual bool operator()(const CZVPlugin& plugin) const = 0;
};
// The native port is the drawing port's window.
class PluginIsInPort : public PluginTest {
public:
    explicit PluginIsInPort(const void* port)
        : m_port(port)
    {
    }
    bool operator()(const CZVPlugin& plugin) const override;

private:
    const void* m_port;
};
class PluginHasID : public PluginTest {
public:
    PluginHasID(std::int32_t id, const void* port)
        : m_id(id)
        , m_port(port)
    {
    }
    bool operator()(const CZVPlugin& plugin) const override;

private:
    std::int32_t m_id;
    const void* m_port;
};
using PluginTestHolder = PluginTest;

class CZVPluginList {
public:
    // Newest first.
    void push_front(CZVPlugin* plugin) { m_plugins.push_front(plugin); }
    void remove(CZVPlugin* plugin) { m_plugins.remove(plugin); }
    bool Contains(const CZVPlugin* plugin) const;
    bool empty() const { return m_plugins.empty(); }
    const std::list<CZVPlugin*>& Plugins() const { return m_plugins; }

    CZVPlugin* Find(const PluginTestHolder& test) const;
    // The native port of the front-most visible window some instance draws into, or null.
    const void* GetTopBrowserWnd() const;
    CZVPlugin* GetPluginWithDocument(const CwDocument* document) const;
    CZVPlugin* GetFrontmostPlugin() const;
    void RemovePluginsIn(const void* port);

private:
    std::list<CZVPlugin*> m_plugins;
};

// The one list, made by the one-time initialisation; null until then (or after a failed one).
CZVPluginList* GetPluginList();
// Tests: a fresh process state (a list made or dropped); answers the old one's absence.
void SetPluginListForTesting(bool exists);

CZVPlugin* Plugin_GetPlugin(const CwDocument* document);
int Plugin_NumVisiblePlugins(bool editableOnly);
void Plugin_RemovePluginsIn(const void* port);
CZVPlugin* Plugin_GetFirstPlugin();
void Plugin_Activate(Document* document);
// Shows the toolbars for the instance that shows the document and makes their GUI context the
// current one.
void Plugin_ShowTools(Document* document, bool savePosition, bool saveAlways);

// Whether the engine's set-up has run in this process.
bool IsPluginSetupComplete();
