/*
 * Runs the plug-in's instances inside a browser: the list of live instances, the instance, its
 * view with a document, a queue of data to load and the stream that brings files. Addresses given
 * to the constructor stay queued until the view has made a document in SubclassWindow. Inline data
 * is then read directly, while other requests wait for a file, which arrives through StreamAsFile
 * and HandleFileData. OnLoadData takes the next request, or finishes by centring and redrawing.
 * The instances share one toolbar collection, which goes with the last listed instance.
 */
#include "ZVPlugin.h"

#include "PluginArguments.h"
#include "PluginData.h"
#include "PluginFitting.h"
#include "PluginGlobals.h"
#include "PluginScripting.h"
#include "PluginViewOnly.h"
#include "PluginWind.h"
#include "PluginX11View.h"
#include "ToolBarCollection.h"

#include "CurrentTool.h"
#include "CwFile.h"
#include "CwPortBase.h"
#include "DeferralGuards.h"
#include "Document.h"
#include "DocumentDragDrop.h"
#include "ErrorReporting.h"
#include "FileTypes.h"
#include "FinderFileType.h"
#include "GuiContext.h"
#include "GuiTools.h"
#include "OpenFile.h"
#include "Page.h"
#include "PasteFrom.h"
#include "PortGuards.h"
#include "UndoCommand.h"
#include "ZVXDocument.h"
#include "ZVXReader.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvShellService.h"
#include "ZvTextObjectService.h"
#include "ZvViewService.h"
#include "ffReadAnyFile.h"

#include "compatWindows.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <sstream>
#include <vector>

namespace {

// The list holds raw pointers and owns no instance. It may be null, in which case instances are
// created without being listed.
std::unique_ptr<CZVPluginList> sPluginList;

constexpr FinderFileType kZVXType = FileTypeCode("ZVTS");
constexpr FinderFileType kZVXCreator = FileTypeCode("ZVTD");
constexpr std::int16_t kUntitledPattern = 13;
constexpr short kPluginWindowKind = 11;
constexpr int kViewOnlyViewType = 3;

// The native port an instance draws into: its document port's window.
const void* NativePortOf(const CZVPlugin& plugin)
{
    CwPortBase* port = GetZVPort(&plugin);
    return port ? static_cast<const void*>(port->GetWindow()) : nullptr;
}

// Text shorter than the tail is refused before the subtraction could wrap below zero. "docs/A.ZVX"
// ends with "a.zvx", and an empty tail matches any text.
bool EndsWithIgnoringCase(const std::string& text, const std::string& tail)
{
    if (tail.size() > text.size())
        return false;
    return strnicmp(text.c_str() + text.size() - tail.size(), tail.c_str(), tail.size()) == 0;
}

}  // namespace

// ---- the instance list ----

CZVPluginList* GetPluginList() { return sPluginList.get(); }

// A repeated call with true keeps the existing list and its entries. Dropping the list leaves the
// instances themselves alive.
void SetPluginListForTesting(bool exists)
{
    if (exists && !sPluginList)
        sPluginList = std::make_unique<CZVPluginList>();
    else if (!exists)
        sPluginList.reset();
}

bool CZVPluginList::Contains(const CZVPlugin* plugin) const
{
    return std::find(m_plugins.begin(), m_plugins.end(), plugin) != m_plugins.end();
}

bool PluginIsInPort::operator()(const CZVPlugin& plugin) const
{
    const void* native = NativePortOf(plugin);
    return native && native == m_port;
}

// The ID alone does not decide, since two windows may each hold an instance with ID 1. An instance
// without a port never matches, even when the port asked for is null.
bool PluginHasID::operator()(const CZVPlugin& plugin) const
{
    const void* native = NativePortOf(plugin);
    return plugin.GetID() == m_id && native && native == m_port;
}

CZVPlugin* CZVPluginList::Find(const PluginTestHolder& test) const
{
    for (CZVPlugin* plugin : m_plugins)
        if (test(*plugin))
            return plugin;
    return nullptr;
}

// Takes the first visible window, in the order GetWindowList gives, that holds a listed instance;
// windows without one are passed over.
const void* CZVPluginList::GetTopBrowserWnd() const
{
    for (compat::WindowRef window : compat::GetWindowList()) {
        if (!window || !window->IsVisible())
            continue;
        if (Find(PluginIsInPort(window)))
            return window;
    }
    return nullptr;
}

// The cast result is tested because a null document would otherwise match an instance that has
// none.
CZVPlugin* CZVPluginList::GetPluginWithDocument(const CwDocument* document) const
{
    const auto* wanted = dynamic_cast<const Document*>(document);
    if (!wanted)
        return nullptr;
    for (CZVPlugin* plugin : m_plugins)
        if (plugin->GetDocument() == wanted)
            return plugin;
    return nullptr;
}

// Focus outranks being in the front window, and among equals the one later in the list wins. With
// neither, the choice falls to the instance that shows the global plug-in document, which may be
// none.
CZVPlugin* CZVPluginList::GetFrontmostPlugin() const
{
    CZVPlugin* focused = nullptr;
    CZVPlugin* candidate = nullptr;
    for (CZVPlugin* plugin : m_plugins) {
        if (plugin->HasFocus()) {
            focused = plugin;
            candidate = plugin;
        } else if (plugin->IsInFrontWindow()) {
            candidate = plugin;
        }
    }
    if (focused)
        return focused;
    if (candidate)
        return candidate;
    return GetPluginWithDocument(GetGlobalPluginDocument());
}

// Only unlists the instances. Their destructor later finds them missing from the list and skips
// the toolbar clean-up. Without the null test, a null port would match the instances that have no
// port and unlist them all.
void CZVPluginList::RemovePluginsIn(const void* port)
{
    if (!port)
        return;
    m_plugins.remove_if([port](const CZVPlugin* plugin) { return NativePortOf(*plugin) == port; });
}

CZVPlugin* Plugin_GetPlugin(const CwDocument* document)
{
    return document && sPluginList ? sPluginList->GetPluginWithDocument(document) : nullptr;
}

// Having a view is all that counts as visible here.
int Plugin_NumVisiblePlugins(bool editableOnly)
{
    if (!sPluginList)
        return 0;
    int count = 0;
    for (const CZVPlugin* plugin : sPluginList->Plugins())
        if (plugin->GetView() && (!editableOnly || !plugin->IsViewOnly()))
            ++count;
    return count;
}

void Plugin_RemovePluginsIn(const void* port)
{
    if (sPluginList)
        sPluginList->RemovePluginsIn(port);
}

CZVPlugin* Plugin_GetFirstPlugin() { return sPluginList ? sPluginList->GetFrontmostPlugin() : nullptr; }

void Plugin_Activate(Document* document)
{
    if (CZVPlugin* plugin = Plugin_GetPlugin(document))
        plugin->Activate();
}

CwPortBase* GetZVPort(const CZVPlugin* plugin)
{
    if (!plugin)
        return nullptr;
    const auto* view = dynamic_cast<const CZVPluginView*>(plugin->GetView());
    return view ? view->GetPort() : nullptr;
}

// ---- the instance ----

CZVPlugin::CZVPlugin(NPP instance, std::uint16_t mode, CPluginArguments* arguments)
    : CNetscapePlugin(instance, mode, arguments)
    , m_dataHandler(this)
{
    const CPluginArguments& args = *arguments;
    // NAME is tried when ID is absent or -1, so -1 remains only if neither gives another number.
    m_id = static_cast<std::int32_t>(args.ArgumentValueAsInt("ID", -1));
    if (m_id == -1)
        m_id = static_cast<std::int32_t>(args.ArgumentValueAsInt("NAME", -1));
    m_dockingReferenceID = args.ArgumentValueAsString("DOCKINGREFERENCEID");
    m_viewOnly = args.ArgumentValueAsBool("VIEWONLY", false);
    m_shrinkToFit = args.ArgumentValueAsBool("SHRINKTOFIT", true);
    m_enlargeToFit = args.ArgumentValueAsBool("ENLARGETOFIT", false);
    m_wrapReactionsToFit = args.ArgumentValueAsBool("WRAPREACTIONSTOFIT", false);
    m_recenterWhenFitting = args.ArgumentValueAsBool("RECENTERWHENFITTING", true);
    m_openDoesImport = args.ArgumentValueAsBool("OPENDOESIMPORT", false);
    m_dontCache = args.ArgumentValueAsBool("DONTCACHE", false);
    m_editOutOfPlace = args.ArgumentValueAsBool("EDITOUTOFPLACE", true);
    m_allowInvisibleView = args.ArgumentValueAsBool("ALLOWINVISIBLEVIEW", false);
    m_showTools = args.ArgumentValueAsBool("SHOWTOOLSWHENVISIBLE", false);
    // The options read while loading are already set at this point. SRC is queued before DATAURL
    // and so is loaded first; both wait while there is no document.
    SetSrcURL(args.ArgumentValueAsString("SRC"));
    SetDataURL(args.ArgumentValueAsString("DATAURL"));
    // New instances go to the front, so a search from the start meets the latest one first.
    if (sPluginList)
        sPluginList->push_front(this);
    // The order is top, left, bottom, right: a HEIGHT of 200 and a WIDTH of 300 give a bottom of
    // 200 and a right of 300. SubclassWindow builds the document window's frame from this.
    m_bounds = qk::RectTemplate<long>(0, 0, args.ArgumentValueAsInt("HEIGHT", 0), args.ArgumentValueAsInt("WIDTH", 0));
}

CZVPlugin::~CZVPlugin()
{
    if (sPluginList && sPluginList->Contains(this)) {
        // The instance leaves the list before the test for an empty one, so that the last instance
        // is recognised as the last.
        sPluginList->remove(this);
        DeleteToolBars();
        // The shared toolbars go with the last instance, whichever instance made them.
        if (sPluginList->empty())
            if (ToolBarCollection* shared = GetToolBarCollections().GetToolBars(nullptr))
                GetToolBarCollections().Delete(shared);
    }
    // The instance's own references on its scripting objects go with it; the objects look the
    // instance up on every call, so one the page still holds just fails from now on.
    if (m_scriptableObject && gEntryFuncs.releaseobject)
        gEntryFuncs.releaseobject(m_scriptableObject);
    if (m_scriptablePeer) {
        m_scriptablePeer->Forget();
        m_scriptablePeer->Release();
    }
}

// The base class handles the window first, so that a document may exist when the queue is tried.
// HandleNextData does nothing without a document or a request, so it can be called on each
// SetWindow.
NPError CZVPlugin::SetWindow(NPWindow* window)
{
    const NPError result = CNetscapePlugin::SetWindow(window);
    m_dataHandler.HandleNextData();
    return result;
}

CNetscapeStream* CZVPlugin::CreateStream(NPMIMEType type, NPStream* stream, NPBool seekable, std::uint16_t)
{
    return new CZVPluginStream(this, type, stream, seekable);
}

CPluginView* CZVPlugin::CreatePluginView() { return new CZVPluginView(this); }

// The first call takes two references: one the instance keeps until its destructor, one for the
// caller. Later calls add only the caller's, which the caller has to release.
void* CZVPlugin::GetScriptablePeer()
{
    if (!m_scriptablePeer) {
        m_scriptablePeer = new nsScriptablePeer(this);
        m_scriptablePeer->AddRef();
    }
    m_scriptablePeer->AddRef();
    return m_scriptablePeer;
}

const std::uint8_t* CZVPlugin::GetScriptablePeerIID() { return kZelvanePluginIID; }

// The reference from NPN_CreateObject stays with the instance, and each call retains another for
// the caller. A failed creation is not remembered, so the next call tries again.
NPObject* CZVPlugin::GetScriptableObject()
{
    if (!m_scriptableObject) {
        if (!GetNavigator() || !GetInstance())
            return nullptr;
        m_scriptableObject = NPN_CreateObject(GetInstance(), &snsScriptableObject_NPClass);
        if (!m_scriptableObject)
            return nullptr;
    }
    NPN_RetainObject(m_scriptableObject);
    return m_scriptableObject;
}

bool CZVPlugin::PrintFull(NPFullPrint&) { return true; }

void CZVPlugin::PrintEmbeded(NPEmbedPrint& print)
{
    auto context = static_cast<compat::CGContextRef>(print.platformPrint);
    Document* document = GetDocument();
    CwPortBase* port = document ? document->GetPort() : nullptr;
    if (!context || !port)
        return;
    // The drawing as the view shows it, without scroll bars, rulers or focus frame, in the
    // element's place on the printed page.
    compat::CGContextSaveGState(context);
    // Moving the origin first puts the element's corner at (0, 0), which is why the clip needs
    // only a width and a height.
    compat::CGContextTranslateCTM(context, print.window.x, print.window.y);
    compat::CGContextClipToRect(context, compat::CGRectMake(0, 0, print.window.width, print.window.height));
    auto* browserPort = dynamic_cast<PluginWind*>(port);
    if (browserPort)
        browserPort->SetPrintContext(context);
    {
        // The setter ends the context it installed; the printer keeps its own reference.
        compat::CGContextRetain(context);
        const StQuartzContextSetter drawInto(port, context);
        const ClipRegionRestore clip(port);
        ZvServices::View()->DrawContents(*document, *port);
    }
    // This comes after the inner block, so the clip and the context setter are undone while the
    // port still has the print context.
    if (browserPort)
        browserPort->SetPrintContext(nullptr);
    compat::CGContextRestoreGState(context);
    compat::CGContextFlush(context);
}

Document* CZVPlugin::GetDocument() const
{
    const auto* view = dynamic_cast<const CZVPluginView*>(GetView());
    return view ? view->GetDocument() : nullptr;
}

Document* CZVPlugin::GetViewsDocument() const { return GetDocument(); }

// Null forgets the address but leaves requests already queued alone. Other text goes to the queue,
// which drops an empty one.
void CZVPlugin::SetSrcURL(const char* url)
{
    if (!url) {
        m_srcURL.clear();
        return;
    }
    m_srcURL = url;
    m_dataHandler.HandleSrc(url);
}

void CZVPlugin::SetDataURL(const char* url)
{
    if (!url) {
        m_dataURL.clear();
        return;
    }
    m_dataURL = url;
    m_dataHandler.HandleData(url);
}

// The flag is stored before the tools are updated because SetToolsVisibility reads it:
// Plugin_ShowTools asks for visible tools, and a view-only instance turns that into hiding them.
void CZVPlugin::SetViewOnly(bool viewOnly)
{
    if (viewOnly == m_viewOnly)
        return;
    m_viewOnly = viewOnly;
    Document* document = GetDocument();
    if (document && document->IsViewOnly() != viewOnly)
        document->SetViewOnly(viewOnly);
    if (!viewOnly && !m_toolbars)
        CreateToolBars(nullptr, false);
    Plugin_ShowTools(document, true, false);
}

void CZVPlugin::SetShowTools(bool show)
{
    if (show == m_showTools)
        return;
    m_showTools = show;
    Document* document = GetDocument();
    if (!document || !document->GetPort())
        return;
    if (show && !m_toolbars)
        CreateToolBars(nullptr, false);
    Plugin_ShowTools(document, true, false);
}

void CZVPlugin::SetRecenterWhenFitting(bool recenter)
{
    if (recenter == m_recenterWhenFitting)
        return;
    m_recenterWhenFitting = recenter;
    if (Document* document = GetDocument())
        CenterObjectsForPlugin(document, false, 0);
}

// The active window is asked for again after it has been set, and the tools are brought up only if
// there is one.
void CZVPlugin::Activate()
{
    CwPortBase* port = GetZVPort(this);
    WindMgr_SetActiveWindow(port);
    if (WindMgr_GetActiveWindow()) {
        CreateToolBars(nullptr, false);
        Plugin_ShowTools(GetDocument(), true, false);
    }
}

// Joins the collection stored under the null key, which the instances share, and makes it only if
// there is none. A set m_toolbars means the instance has already joined, so repeated calls do
// nothing. Both parameters are ignored.
void CZVPlugin::CreateToolBars(compat::WindowRef, bool)
{
    if (m_toolbars)
        return;
    m_toolbarsWanted = true;
    ToolBarCollections& all = GetToolBarCollections();
    ToolBarCollection* collection = all.GetToolBars(nullptr);
    if (!collection) {
        std::shared_ptr<ToolbarContext::Context> context;
        // The current toolbar context is reused only while no collection exists at all; otherwise
        // the new collection gets a context of its own.
        if (all.empty() && ToolbarContext::Context::SHasContext())
            context = ToolbarContext::Context::SGetCurrentContext();
        else
            context = ToolbarContext::ZVSetupXMLToolbars(true);
        collection = all.Add(nullptr, std::make_unique<ToolBarCollection>(nullptr, nullptr, nullptr, nullptr, context));
    }
    m_toolbars = collection;
    if (Document* document = GetViewsDocument())
        ZvServices::Shell()->App_CheckOpenDocuments(*document, true);
}

// A view-only instance counts as asking for hidden tools, whatever the caller passes. The position
// is saved before hiding, while the bars are still in place. Bars that stay shown are saved only
// if both save flags are set.
void CZVPlugin::SetToolsVisibility(bool visible, bool savePosition, bool saveAlways)
{
    const bool wanted = visible && !m_viewOnly;
    if (wanted && !m_toolbars && m_toolbarsWanted)
        CreateToolBars(nullptr, false);
    if (!m_toolbars)
        return;
    const bool shown = m_toolbars->IsShown();
    if (shown != wanted) {
        if (shown && savePosition)
            m_toolbars->SaveCurrentPosition("Plugin", false);
        ShowAppToolBars(m_toolbars->GetWindow(), wanted, false, false);
    } else if (shown && savePosition && saveAlways) {
        m_toolbars->SaveCurrentPosition("Plugin", false);
    }
}

// Hides the bars, then lets go of the collection unless it has external references. Only this
// instance's pointer is cleared; the collection stays registered for the others until the
// destructor of the last listed instance deletes it.
void CZVPlugin::DeleteToolBars()
{
    if (m_toolbars && m_toolbars->IsShown())
        SetToolsVisibility(false, false, false);
    if (m_toolbars && m_toolbars->ExternalReferences() <= 0) {
        m_toolbarsWanted = false;
        m_toolbars = nullptr;
    }
}

// Also makes the instance's toolbar context the current one. After such a switch the current tool
// is selected again, so that the newly current context takes it up. An instance is found only
// through its document, so a null document does nothing.
void Plugin_ShowTools(Document* document, bool savePosition, bool saveAlways)
{
    CZVPlugin* plugin = Plugin_GetPlugin(document);
    if (!plugin)
        return;
    plugin->SetToolsVisibility(true, savePosition, saveAlways);
    ToolBarCollection* toolbars = plugin->GetToolBars();
    if (!toolbars || !toolbars->GetContext())
        return;
    if (toolbars->GetContext() != ToolbarContext::Context::SGetCurrentContext()) {
        ToolbarContext::Context::SSetCurrentContext(toolbars->GetContext());
        SelectNewXMLTool(GetCurrentTool(), GetCurrentToolSubType());
    }
}

// ---- the view ----

CZVPluginView::CZVPluginView(CZVPlugin* controller)
    : CPluginView(controller)
{
}

CZVPluginView::~CZVPluginView()
{
    if (IsLive())
        UndoSubclassWindow();
}

// The cast holds because the constructor accepts only a CZVPlugin as controller.
CZVPlugin* CZVPluginView::Controller() const { return static_cast<CZVPlugin*>(GetController()); }

// The outcome depends on whether the view is live and on the record's address. For a live view
// null is ignored, the same record means an update, and a different record only detaches;
// attaching happens on a call that finds the view not live. Before that, a null window or an
// unfinished setup is no error, so a later call can still attach.
NPError CZVPluginView::SetWindow(NPWindow* window)
{
    if (IsLive()) {
        if (!window)
            return NPERR_NO_ERROR;
        if (window == m_browserWindow && m_x11) {
            // An X11 area is redrawn by the plug-in itself, at its new size.
            m_x11->Update(window);
            if (m_document) {
                m_document->SetControls();
                CenterObjectsForPlugin(m_document, false, 0);
            }
            m_x11->Redraw();
            return NPERR_NO_ERROR;
        }
        if (window == m_browserWindow) {
            Controller()->SetDelayRedraw(true);
            // The pairing is done on the first repeat call for a record and not again until a
            // different record has come.
            if (!m_paired) {
                m_paired = true;
                VisuallyPairWithMainToolbar();
            }
            return NPERR_NO_ERROR;
        }
        m_paired = false;
        return UndoSubclassWindow();
    }
    if (!window)
        return NPERR_NO_ERROR;
    if (!IsPluginSetupComplete())
        return NPERR_NO_ERROR;
    if (const NPError status = SubclassWindow(window))
        return status;
    // The document that queued requests have been waiting for now exists.
    Controller()->GetDataHandler().HandleNextData();
    VisuallyPairWithMainToolbar();
    return NPERR_NO_ERROR;
}

// Creates the document for a browser window and ties the view to it. If the document or its port
// cannot be made, a half-made document is closed and the pointers are cleared, so a later
// SetWindow can try again.
NPError CZVPluginView::SubclassWindow(NPWindow* window)
{
    if (IsLive())
        return NPERR_GENERIC_ERROR;
    // Kept apart from m_npWindow, which for X11 points to the record PluginX11View supplies.
    // SetWindow recognises a repeat call by comparing the browser's own pointer.
    m_browserWindow = window;
    if (PluginX11View::IsX11Record(window)) {
        m_x11 = std::make_unique<PluginX11View>(Controller(), window);
        m_npWindow = m_x11->Record();
    } else {
        // Events are ignored until the browser gives a clip of its own.
        window->clipRect = NPRect{0, 0, 0, 0};
        m_npWindow = window;
    }
    const qk::RectTemplate<long>& bounds = Controller()->GetBounds();
    const qk::RectTemplate<short> frame(static_cast<short>(bounds.top), static_cast<short>(bounds.left),
                                        static_cast<short>(bounds.bottom), static_cast<short>(bounds.right));
    Document* document = nullptr;
    const std::int16_t status = ZvServices::View()->NewDocWindow(&document, &frame, kPluginWindowKind,
                                                                 Controller()->IsViewOnly() ? kViewOnlyViewType : 0, 0);
    if (status != 0 || !document || !document->GetPort()) {
        if (document)
            ZvServices::View()->CloseDocWindow(document);
        m_npWindow = nullptr;
        m_browserWindow = nullptr;
        m_x11.reset();
        return NPERR_GENERIC_ERROR;
    }
    document->Untitled(kUntitledPattern);
    // This replaces the document's port, so it has to come before m_port is read from the
    // document.
    if (m_x11)
        UseBrowserPort(*document);
    // Stored before the toolbars are made, because CreateToolBars and Plugin_ShowTools look the
    // document up through the view.
    m_document = document;
    m_port = document->GetPort();
    Controller()->CreateToolBars(nullptr, false);
    Plugin_ShowTools(document, true, false);
    return NPERR_NO_ERROR;
}

// Swaps the port the document was created with for one that draws into the browser's X11 area. The
// old port is unregistered while GetPort still returns it, the new one is registered once it is in
// place, and NewCtls comes last so that the controls are made for the new port.
void CZVPluginView::UseBrowserPort(Document& document)
{
    m_x11->SetCarrierWindow(document.GetWindow());
    auto* port = new PluginWind(m_x11->Record(), Controller());
    port->SetSurface(m_x11.get());
    port->SetPage(document.GetMainPage());
    // The drop handlers and the scroll bars belong to the port they were made for.
    DragDrop_UnregisterPort(document.GetPort());
    document.SetScrollBars(nullptr, nullptr);
    document.SetPort(port);
    DragDrop_RegisterPort(port);
    document.NewCtls();
}

// Editing ends while the view still has its document. The pointers are then cleared before
// CloseDocWindow, so that code running during the close no longer finds the document through this
// view.
NPError CZVPluginView::UndoSubclassWindow()
{
    if (IsLive() && m_document) {
        Document* document = m_document;
        ZvServices::TextObjects()->EndDocumentEditing(*document);
        m_document = nullptr;
        m_port = nullptr;
        m_npWindow = nullptr;
        ZvServices::View()->CloseDocWindow(document);
        if (GetGlobalPluginDocument() == document)
            SetGlobalPluginDocument(nullptr);
    }
    m_document = nullptr;
    m_port = nullptr;
    m_npWindow = nullptr;
    m_browserWindow = nullptr;
    // Released after the document has been closed, because the port made in UseBrowserPort was
    // given this object's record and surface.
    m_x11.reset();
    return NPERR_NO_ERROR;
}

void CZVPluginView::Paint()
{
    if (IsLive() && m_document)
        m_port->InvalAll();
}

// ---- the data queue ----

CZVPluginDataHandler::CZVPluginDataHandler(CZVPlugin* owner)
    : m_owner(owner)
{
}

CZVPluginDataHandler::~CZVPluginDataHandler() = default;

// The request is queued even when it can be handled at once, so that requests keep their order.
// The kind stored with it later decides whether the data may be read as the document itself.
void CZVPluginDataHandler::HandleSrc(const char* text)
{
    if (!text || !*text)
        return;
    m_queue.push_back({Kind::Src, text});
    HandleNextData();
}

void CZVPluginDataHandler::HandleData(const char* text)
{
    if (!text || !*text)
        return;
    m_queue.push_back({Kind::DataUrl, text});
    HandleNextData();
}

// The prefix must stand at the very start, in lower case, and a comma must follow somewhere; other
// text is treated as an address.
bool CZVPluginDataHandler::IsInlineData(const std::string& url)
{
    return url.rfind("data:", 0) == 0 && url.find(',') != std::string::npos;
}

// Splits at the first comma. "data:text/xml;base64,QUJD" has its comma at 20, so the media part is
// the 15 characters from 5 on; without the suffix it leaves "text/xml", and the payload is "QUJD".
// The payload is not decoded, only flagged. Outputs passed as null are skipped, and on false none
// is written.
bool CZVPluginDataHandler::GetInlineData(const std::string& url, std::string* payload, std::string* mimeType,
                                         bool* isBase64)
{
    if (!IsInlineData(url))
        return false;
    const std::size_t comma = url.find(',');
    std::string media = url.substr(5, comma - 5);
    static constexpr std::string_view kBase64Suffix = ";base64";
    bool base64 = false;
    if (media.size() > kBase64Suffix.size() &&
        media.compare(media.size() - kBase64Suffix.size(), kBase64Suffix.size(), kBase64Suffix) == 0) {
        base64 = true;
        media.resize(media.size() - kBase64Suffix.size());
    }
    if (payload)
        *payload = url.substr(comma + 1);
    if (mimeType)
        *mimeType = media;
    if (isBase64)
        *isBase64 = base64;
    return true;
}

// Tries the text as a whole document first and as pasted data if no ZVXDocument comes of it; an
// error is raised only when both fail. Either way the document ends up untitled and without a
// file.
void CZVPluginDataHandler::ReadInlineDocument(Document& document, const std::string& payload, std::uint32_t type)
{
    Page* page = document.GetMainPage();
    if (!page)
        return;
    // The readers sniff the text: ZVXML, or a binary document wrapped in Base64.
    static const std::vector<std::string> kAccepted = {"chemical/x-zelvane", "chemical/x-zvx", "chemical/x-zvxml",
                                                       "text/xml"};
    std::istringstream in(payload);
    std::unique_ptr<ZVXObject> tree;
    std::string message;
    const std::string read = ffReadAnyFile(&in, "chemical/x-zvx", kAccepted, tree, 0, &message);
    if (!read.empty() && dynamic_cast<const ZVXDocument*>(tree.get())) {
        ReadZVX(page, static_cast<const ZVXDocument*>(tree.get()), kZVXReadDocument, 1, nullptr, {0, 0, 0});
    } else if (PasteFrom(page, payload, "<put_data>", 0, false, PreferenceFor(type), nullptr, false) != 0) {
        // Kept for the shell's next report.
        AppStringErr(message);
    }
    document.SetCurFile(std::unique_ptr<CwFile>());
    document.Untitled(kUntitledPattern);
}

// A request from DATAURL gets 0 whatever its type, so only the source can get 3.
int CZVPluginDataHandler::PreferenceFor(std::uint32_t type) const
{
    return m_currentIsSrc && IsFileTypeWithCoordinates(type) ? 3 : 0;
}

// Takes one request off the queue. Without a document the queue is left untouched, so early
// requests are not lost. OnLoadData calls back here while requests remain, and the two work
// through the queue until one has to wait for a file.
void CZVPluginDataHandler::HandleNextData()
{
    Document* document = m_owner->GetDocument();
    if (!document || m_queue.empty())
        return;
    const Data request = m_queue.front();
    m_queue.pop_front();
    // Set before anything is read, since PreferenceFor and HandleSavedFile depend on it.
    m_currentIsSrc = request.kind == Kind::Src;
    if (!request.text.empty()) {
        std::string payload;
        std::string mimeType;
        bool base64 = false;
        if (GetInlineData(request.text, &payload, &mimeType, &base64)) {
            const UndoDisabler noUndo(document);
            const FinderFileType type = MimeTypeToFinderFileType(mimeType);
            // Only the first load, or the source itself, is read as the document. If SRC and
            // DATAURL both hold inline data of this type, SRC becomes the document and raises the
            // state to 1, so DATAURL is put into it.
            if (type == kZVXType && (m_loadState == 0 || m_currentIsSrc)) {
                ReadInlineDocument(*document, payload, type);
            } else {
                const UpdateDeferral deferral;
                Plugin_PutData(document, type, payload.data(), static_cast<long>(payload.size()), base64,
                               PreferenceFor(type));
            }
            // The state is 0 before any data, 1 after the first has been handled and 2 once
            // OnLoadData has finished.
            if (m_loadState == 0)
                m_loadState = 1;
        } else {
            // Set before GetURL, so that a file delivered during that call can clear it again. A
            // refused request clears it as well, or the queue would stay blocked.
            m_waiting = true;
            if (request.kind == Kind::DataUrl) {
                if (m_owner->GetNavigator()->GetURL(request.text.c_str(), nullptr, nullptr) != NPERR_NO_ERROR)
                    m_waiting = false;
            } else if (m_savedFile) {
                // A file is still held here if it came before there was a document, because
                // HandleSavedFile then returned without taking it.
                if (m_savedFile->IsDataForkOpen() && m_savedFile->TestExist() == 0)
                    m_savedFile->Close();
                // The address's extension says what the file is (0: the readers look).
                if (const FinderFileType byExtension = ExtensionMap(request.text).fileType;
                    m_savedFile->type != byExtension)
                    m_savedFile->type = byExtension;
                HandleSavedFile();
                m_waiting = false;
            }
        }
    }
    OnLoadData();
}

// Finishes only when nothing is awaited and the queue is empty, so a run of requests ends in one
// centring and redraw.
void CZVPluginDataHandler::OnLoadData()
{
    if (m_waiting)
        return;
    if (!m_queue.empty()) {
        HandleNextData();
        return;
    }
    Document* document = m_owner->GetDocument();
    if (!document)
        return;
    {
        const UndoDisabler noUndo(document);
        CenterObjectsForPlugin(document, false, 0);
        ResetContextClickPoint(document->GetMainPage());
        if (ZvAllObjects* all = document->AllObjects())
            all->ValidateAllObjects();
        if (CwPortBase* port = document->GetPort())
            port->InvalAll();
    }
    // The first load is not an edit, so the document starts out unmodified. Once the state is 2,
    // later data leaves the modified flag alone.
    if (m_loadState == 0 || m_loadState == 1) {
        document->ClearModified();
        m_loadState = 2;
    }
}

// Takes the file from the caller, whose pointer is left empty, and replaces one still held. The
// keep flag is stored because the file may have to wait for a document.
void CZVPluginDataHandler::HandleFileData(std::unique_ptr<CwFile>& file, bool keep)
{
    m_savedFile = std::move(file);
    if (m_savedFile)
        m_savedFile->Open(kZVXCreator);
    m_keepFile = keep;
    HandleSavedFile();
}

// Without a document the file stays in m_savedFile for HandleNextData. Otherwise it moves into a
// local, so nothing called from here can process it a second time.
void CZVPluginDataHandler::HandleSavedFile()
{
    Document* document = m_owner->GetDocument();
    if (!document || !m_savedFile)
        return;
    std::unique_ptr<CwFile> file = std::move(m_savedFile);
    {
        const UndoDisabler noUndo(document);
        // The same rule as for inline data: a file of the native type opens as the document if it
        // is the source or the first load, and other files are read into memory and put in. If
        // reading fails, nothing is put in and the load still goes on.
        if (file->type != kZVXType || (!m_currentIsSrc && m_loadState != 0)) {
            if (file->IsDataForkOpen() && file->TestExist() == 0)
                file->Close();
            std::string content;
            if (ReadFileBuffer(file.get(), content) == 0)
                Plugin_PutData(document, file->type, content.data(), static_cast<long>(content.size()), false,
                               PreferenceFor(file->type));
        } else {
            const std::int16_t status = ZVOpenFile(document, file.get(), false, 0);
            document->SetModified();
            // The document is cut loose from the file and made untitled, since the file may be
            // deleted below.
            if (status == 0 && document->GetCurFile()) {
                if (CwFile* current = document->GetCurFile(); current->IsDataForkOpen() && current->TestExist() == 0)
                    current->Close();
                document->SetCurFile(std::unique_ptr<CwFile>());
                document->Untitled(kUntitledPattern);
            }
        }
    }
    document->NewObjects().clear();
    if (file->IsDataForkOpen())
        file->Close();
    // Deletion needs both conditions: the stream did not mark the file to be kept, and the
    // instance was told not to cache. The file has been closed by now.
    if (!m_keepFile && m_owner->DontCache())
        file->DeleteFile();
    // Has to be cleared before OnLoadData, which returns at once while it is set.
    m_waiting = false;
    if (m_loadState == 0)
        m_loadState = 1;
    OnLoadData();
}

// ---- the stream ----

CZVPluginStream::CZVPluginStream(CZVPlugin* owner, NPMIMEType type, NPStream* stream, NPBool seekable)
    : CNetscapeStream(type, stream, seekable, NP_ASFILE)
    , m_owner(owner)
    , m_urlEmpty(!stream || !stream->url || !*stream->url)
{
}

// Without an address, the first chunk with data is kept, because StreamAsFile takes it as the path
// when the browser gives none. The whole length is reported as consumed, since the contents are
// read from the file later.
std::int32_t CZVPluginStream::Write(std::int32_t, std::int32_t length, void* buffer)
{
    if (m_urlEmpty && m_firstChunk.empty() && buffer && length > 0)
        m_firstChunk.assign(static_cast<const char*>(buffer), static_cast<std::size_t>(length));
    return length;
}

// Hands a finished stream to the data handler as a file. Without a view, or without a path from
// the browser or the first chunk, the stream is dropped.
void CZVPluginStream::StreamAsFile(const char* path)
{
    if (!m_owner->GetView())
        return;
    const std::string given = path && *path ? path : m_firstChunk;
    if (given.empty())
        return;
    auto file = std::make_unique<CwFile>();
    file->SetFullPathName(given);
    // Decides whether the file may be deleted after loading. An address with a scheme other than
    // file clears the flag, and otherwise the end of the address is compared with the file's name:
    // one ending in "a.zvx" keeps a file called "A.zvx" but not one called "tmp1".
    bool keep = true;
    const char* url = GetStream() ? GetStream()->url : nullptr;
    const std::string address = url ? url : "";
    if (!address.empty() && strnicmp(address.c_str(), "file://", 7) != 0)
        keep = address.find("://") == std::string::npos;
    const std::string name = file->GetName();
    if (!address.empty() && keep && address.size() >= name.size())
        keep = EndsWithIgnoringCase(address, name);
    // The browser's MIME type is asked first; the extension decides only when that gives 0.
    // HandleSavedFile uses the result to choose between opening the file and putting its contents
    // in.
    FinderFileType type = MimeTypeToFinderFileType(GetMimeType() ? GetMimeType() : "");
    if (type == 0)
        type = ExtensionMap(name).fileType;
    file->type = type;
    m_owner->GetDataHandler().HandleFileData(file, keep);
}
