/*
 * Joins a browser's NPAPI calls to the plug-in's objects. NP_Initialize copies the browser's
 * function table into gEntryFuncs, which the NPN_ wrappers call through, so it must run before
 * they are used. NP_GetEntryPoints hands back the NPP_ functions and starts the shared engine;
 * NPP_New completes that set-up if it is not yet done. Each instance is kept in instance->pdata
 * and each stream object in stream->pdata, where later calls find them, and a null pdata means
 * there is no object to work on.
 */
#include "NetscapePlugin.h"

#include "CocoaNetscapePlugin.h"
#include "PluginMenus.h"
#include "PluginViewOnly.h"
#include "compatErrorLog.h"

#include "PluginArguments.h"
#include "PluginGlobals.h"
#include "PluginToolTips.h"
#include "ToolBarCollection.h"
#include "ZVPlugin.h"

#include "AbtBridge.h"
#include "AppGlobals.h"
#include "AppStartup.h"
#include "CwAlert.h"
#include "CwStatusBar.h"
#include "ErrorReporting.h"
#include "GuiContext.h"
#include "MoleculeAnalyzer.h"
#include "PlatformHooks.h"
#include "PreferenceItems.h"
#include "ZvServices.h"
#include "ZvTextObjectService.h"

#include "compatCFBundle.h"
#include "compatCFURL.h"
#include "compatDataTree.h"
#include "compatResources.h"

#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <new>

// A null entry was not offered, either because the browser's table is too short or because its
// version is too old; several wrappers test for that before calling.
NPNetscapeFuncs gEntryFuncs{};
// -1 stands for no open resource file.
std::int16_t gResFile = -1;
std::int16_t gAppResFile = -1;
std::int16_t gBrowserResFile = -1;

namespace {

// Set only after full success, so a failed set-up is tried again by the next NPP_New; sSetupRuns
// counts the failed tries too.
bool sSetupComplete = false;
int sSetupRuns = 0;

// The version packs the major number in the high byte and the minor in the low one: 0x001B is
// major 0, minor 27.
std::uint8_t BrowserMinor() { return static_cast<std::uint8_t>(gEntryFuncs.version & 0xFF); }

// Reads through instance without a test, so callers check it first. The result is null once
// NPP_Destroy has finished.
CNetscapePlugin* InstanceOf(NPP instance) { return static_cast<CNetscapePlugin*>(instance->pdata); }

// The shared engine's start-up inside the browser: what the program's own set-up does, less
// what belongs to a program of its own (an untitled document, the menu bar, the event loop's
// handlers and the first-run questions). True when the engine can run.
bool PluginSetUp()
{
    ++sSetupRuns;
    try {
        ZVInitVarnesse();
        ToolbarContext::ZVSetupXMLToolbars(true);
        if (const std::int16_t status = CheckElementsTable(); status != 0) {
            ReportError(kStopAlert, status, nullptr);
            return false;
        }
        ZvServices::TextObjects()->LoadNicknamesFromFolder(true);
        ZvServices::TextObjects()->GetGenericFile();
        RegisterViewOnlyToggles();
    } catch (const std::exception& error) {
        StringAlert(kStopAlert, error.what(), nullptr);
        return false;
    }
    sSetupComplete = true;
    return true;
}

}  // namespace

bool IsPluginSetupComplete() { return sSetupComplete; }

void ReportPluginFailure(const std::exception& error) { StringAlert(kStopAlert, error.what(), nullptr); }

int PluginSetUpRuns() { return sSetupRuns; }

// ---- browser memory ----

void* CNetscapeMemObject::operator new(std::size_t size)
{
    // The memory is the browser's, so operator delete must hand it back there. Failure throws
    // because an operator new of this form may not return null.
    if (void* block = NPN_MemAlloc(static_cast<std::uint32_t>(size)))
        return block;
    throw std::bad_alloc();
}

void CNetscapeMemObject::operator delete(void* block) noexcept { NPN_MemFree(block); }

// Copies text into browser memory, to be freed with NPN_MemFree. Null comes back both for null
// input and when the browser has no memory to give.
char* NPStrDup(const char* text)
{
    if (!text)
        return nullptr;
    const std::size_t length = std::strlen(text);
    auto* copy = static_cast<char*>(NPN_MemAlloc(static_cast<std::uint32_t>(length + 1)));
    if (copy)
        std::memcpy(copy, text, length + 1);
    return copy;
}

// ---- navigator ----

CNavigator::CNavigator(NPP instance)
    : m_instance(instance)
{
    // NPN_Version writes through all four pointers, so each needs a target; only the browser's
    // minor version is kept, for the choice in GetURL.
    int pluginMajor = 0;
    int pluginMinor = 0;
    int browserMajor = 0;
    NPN_Version(&pluginMajor, &pluginMinor, &browserMajor, &m_browserMinor);
}

NPError CNavigator::GetURL(const char* url, const char* target, void* notifyData)
{
    // The notifying call is used only when there is data to come back with the answer; a null
    // notifyData takes the plain call whatever the version.
    if (notifyData && m_browserMinor > 6)
        return NPN_GetURLNotify(m_instance, url, target, notifyData);
    return NPN_GetURL(m_instance, url, target);
}

void CNavigator::InvalidateRect(NPRect* rect) { NPN_InvalidateRect(m_instance, rect); }
void CNavigator::ForceRedraw() { NPN_ForceRedraw(m_instance); }
const char* CNavigator::UserAgent() { return NPN_UserAgent(m_instance); }
NPError CNavigator::PopUpContextMenu(NPNSMenu* menu) { return NPN_PopUpContextMenu(m_instance, menu); }

// ---- instance base ----

CNetscapePlugin::CNetscapePlugin(NPP instance, std::uint16_t mode, CPluginArguments* arguments)
    : m_instance(instance)
    , m_mode(mode)
    , m_arguments(arguments)
    , m_navigator(nullptr)
{
    // Stored here, ahead of the derived constructors' bodies; NPP_New later writes the same
    // pointer again.
    instance->pdata = this;
    m_navigator = new CNavigator(instance);
}

CNetscapePlugin::~CNetscapePlugin()
{
    // The instance owns the arguments it was built with. Derived parts are already gone at this
    // point, so the view's destructor must not rely on them.
    delete m_arguments;
    delete m_view;
    delete m_navigator;
}

NPError CNetscapePlugin::SaveData(NPSavedData**) { return NPERR_NO_ERROR; }

NPError CNetscapePlugin::SetWindow(NPWindow* window)
{
    // The view is made at the first window the browser gives and reused by later calls, so code
    // that runs before then must not expect one.
    if (!m_view)
        m_view = CreatePluginView();
    if (!m_view)
        return NPERR_OUT_OF_MEMORY_ERROR;
    return m_view->SetWindow(window);
}

void CNetscapePlugin::Print(NPPrint* print)
{
    if (!print)
        return;
    // In full-page mode the answer goes back through pluginPrinted; false, as the base PrintFull
    // gives, tells the browser that the plug-in printed nothing. An embedded plug-in has no such
    // answer to give.
    if (m_mode == NP_FULL)
        print->print.fullPrint.pluginPrinted = PrintFull(print->print.fullPrint);
    else
        PrintEmbeded(print->print.embedPrint);
}

bool CNetscapePlugin::PrintFull(NPFullPrint&) { return false; }
void CNetscapePlugin::PrintEmbeded(NPEmbedPrint&) { }
bool CNetscapePlugin::Handle_Event(void*) { return false; }
NPError CNetscapePlugin::GetValue(NPPVariable, void*) { return NPERR_GENERIC_ERROR; }

CNetscapeStream* CNetscapePlugin::CreateStream(NPMIMEType type, NPStream* stream, NPBool seekable,
                                               std::uint16_t streamType)
{
    // The constructor puts the new object in stream->pdata, and NPP_DestroyStream deletes it from
    // there, so callers need not keep the pointer.
    return new CNetscapeStream(type, stream, seekable, streamType);
}

CPluginView* CNetscapePlugin::CreatePluginView() { return new CPluginView(this); }

// ---- streams and views ----

CNetscapeStream::CNetscapeStream(NPMIMEType type, NPStream* stream, NPBool seekable, std::uint16_t streamType)
    : m_stream(stream)
    , m_mimeType(NPStrDup(type ? type : ""))
    , m_seekable(seekable)
    , m_streamType(streamType)
{
    if (m_stream)
        m_stream->pdata = this;
}

CNetscapeStream::~CNetscapeStream()
{
    // Cuts the link so that a late call for the same stream finds null and not a deleted object.
    if (m_stream)
        m_stream->pdata = nullptr;
    NPN_MemFree(m_mimeType);
}

std::int32_t CNetscapeStream::WriteReady() { return kMaxBufSize; }
// Reports the whole block as taken although the data is dropped; a smaller count would make the
// browser offer the rest again.
std::int32_t CNetscapeStream::Write(std::int32_t, std::int32_t length, void*) { return length; }
NPError CNetscapeStream::Finish(NPReason) { return NPERR_NO_ERROR; }
void CNetscapeStream::StreamAsFile(const char*) { }

CNetscapeStream* CNetscapeStream::EvolveStream(NPStream* stream)
{
    return stream ? static_cast<CNetscapeStream*>(stream->pdata) : nullptr;
}

NPError CPluginView::SetWindow(NPWindow*) { return NPERR_NO_ERROR; }
void CPluginView::Paint() { }

// ---- the browser's functions ----

void NPN_Version(int* pluginMajor, int* pluginMinor, int* browserMajor, int* browserMinor)
{
    *pluginMajor = kPluginMajorVersion;
    *pluginMinor = kPluginMinorVersion;
    *browserMajor = gEntryFuncs.version >> 8;
    *browserMinor = gEntryFuncs.version & 0xFF;
}

NPError NPN_GetURLNotify(NPP instance, const char* url, const char* target, void* notifyData)
{
    // Notification belongs to the API from minor version 9 on, so older browsers are answered here
    // without touching the entry.
    if (BrowserMinor() < 9)
        return NPERR_INCOMPATIBLE_VERSION_ERROR;
    return gEntryFuncs.geturlnotify(instance, url, target, notifyData);
}

NPError NPN_GetURL(NPP instance, const char* url, const char* target)
{
    return gEntryFuncs.geturl(instance, url, target);
}

const char* NPN_UserAgent(NPP instance) { return gEntryFuncs.uagent(instance); }
void* NPN_MemAlloc(std::uint32_t size) { return gEntryFuncs.memalloc(size); }
void NPN_MemFree(void* block)
{
    // Null is let through, so destructors can pass on a block whose allocation failed.
    if (block)
        gEntryFuncs.memfree(block);
}
NPError NPN_GetValue(NPP instance, NPNVariable variable, void* value)
{
    return gEntryFuncs.getvalue(instance, variable, value);
}
NPError NPN_SetValue(NPP instance, NPPVariable variable, void* value)
{
    return gEntryFuncs.setvalue(instance, variable, value);
}
void NPN_InvalidateRect(NPP instance, NPRect* rect) { gEntryFuncs.invalidaterect(instance, rect); }
void NPN_ForceRedraw(NPP instance) { gEntryFuncs.forceredraw(instance); }
NPIdentifier NPN_GetStringIdentifier(const NPUTF8* name) { return gEntryFuncs.getstringidentifier(name); }

NPObject* NPN_CreateObject(NPP instance, NPClass* aClass)
{
    // The entry stays null when the minor version is below 14 or the table is too short. Callers
    // then get null, the same answer as for a missing instance or class.
    if (!gEntryFuncs.createobject || !instance || !aClass)
        return nullptr;
    return gEntryFuncs.createobject(instance, aClass);
}

NPObject* NPN_RetainObject(NPObject* object)
{
    return gEntryFuncs.retainobject ? gEntryFuncs.retainobject(object) : nullptr;
}

NPError NPN_PopUpContextMenu(NPP instance, NPNSMenu* menu)
{
    return gEntryFuncs.popupcontextmenu ? gEntryFuncs.popupcontextmenu(instance, menu)
                                        : NPERR_INCOMPATIBLE_VERSION_ERROR;
}

NPBool NPN_ConvertPoint(NPP instance, double sourceX, double sourceY, NPCoordinateSpace sourceSpace, double* destX,
                        double* destY, NPCoordinateSpace destSpace)
{
    // This false leaves destX and destY unwritten, so callers must check the result before reading
    // them.
    if (!gEntryFuncs.convertpoint)
        return false;
    return gEntryFuncs.convertpoint(instance, sourceX, sourceY, sourceSpace, destX, destY, destSpace);
}

// ---- module entry points ----

extern "C" {

__attribute__((visibility("default"))) const char* NP_GetMIMEDescription()
{
    // Semicolons part the entries, and colons part the type, extension and description within
    // each: chemical/x-jcamp-dx, then jdx, then JCAMP-DX Spectrum.
    return "chemical/x-zvx:zvx:Zelvane Document;chemical/x-zvxml:zvxml:Zelvane XML Document;chemical/x-zelvane:zvt:"
           "Zelvane Document;chemical/x-jcamp-dx:jdx:JCAMP-DX Spectrum;chemical/x-spectra:spc:Galactic SPC Spectrum";
}

__attribute__((visibility("default"))) NPError NP_Initialize(NPNetscapeFuncs* browser)
{
    // The engine's data tree lies beside the plug-in's own file, not beside the browser.
    if (Dl_info info{}; dladdr(reinterpret_cast<void*>(&NP_Initialize), &info) != 0 && info.dli_fname)
        compat::SetRunningCodeFile(std::filesystem::absolute(info.dli_fname));
    // Cleared first, so a second call keeps nothing of an earlier table and a null browser leaves
    // each entry null.
    gEntryFuncs = NPNetscapeFuncs{};
    if (!browser)
        return NPERR_INVALID_FUNCTABLE_ERROR;
    NPNetscapeFuncs& copy = gEntryFuncs;
    copy.size = browser->size;
    copy.version = browser->version;
    // Only the entries the browser's table is long enough to hold are read from it.
    const std::size_t size = browser->size;
    // An entry is copied only if it lies wholly inside the browser's table: 8 bytes at offset 80
    // need a size of at least 88. Reading beyond the end would take stray memory for function
    // pointers.
    const auto covers = [size](std::size_t offset, std::size_t width) { return offset + width <= size; };
#define TOLVARINE_TAKE(entry)                                                                                          \
    if (covers(offsetof(NPNetscapeFuncs, entry), sizeof(copy.entry)))                                                  \
    copy.entry = browser->entry
    TOLVARINE_TAKE(geturl);
    TOLVARINE_TAKE(posturl);
    TOLVARINE_TAKE(requestread);
    TOLVARINE_TAKE(newstream);
    TOLVARINE_TAKE(write);
    TOLVARINE_TAKE(destroystream);
    TOLVARINE_TAKE(status);
    TOLVARINE_TAKE(uagent);
    TOLVARINE_TAKE(memalloc);
    TOLVARINE_TAKE(memfree);
    TOLVARINE_TAKE(memflush);
    TOLVARINE_TAKE(reloadplugins);
    TOLVARINE_TAKE(geturlnotify);
    TOLVARINE_TAKE(posturlnotify);
    TOLVARINE_TAKE(getvalue);
    TOLVARINE_TAKE(setvalue);
    TOLVARINE_TAKE(invalidaterect);
    TOLVARINE_TAKE(invalidateregion);
    TOLVARINE_TAKE(forceredraw);
    // From here the minor version must be high enough as well as the table long enough. Minor 20,
    // for example, gets createobject but not convertpoint, which stays null for its wrapper to
    // notice.
    const int minor = browser->version & 0xFF;
    if (minor >= 9) {
        TOLVARINE_TAKE(getJavaEnv);
        TOLVARINE_TAKE(getJavaPeer);
    }
    if (minor >= 14) {
        TOLVARINE_TAKE(getstringidentifier);
        TOLVARINE_TAKE(getstringidentifiers);
        TOLVARINE_TAKE(getintidentifier);
        TOLVARINE_TAKE(identifierisstring);
        TOLVARINE_TAKE(utf8fromidentifier);
        TOLVARINE_TAKE(intfromidentifier);
        TOLVARINE_TAKE(createobject);
        TOLVARINE_TAKE(retainobject);
        TOLVARINE_TAKE(releaseobject);
        TOLVARINE_TAKE(invoke);
        TOLVARINE_TAKE(invokeDefault);
        TOLVARINE_TAKE(evaluate);
        TOLVARINE_TAKE(getproperty);
        TOLVARINE_TAKE(setproperty);
        TOLVARINE_TAKE(removeproperty);
        TOLVARINE_TAKE(hasproperty);
        TOLVARINE_TAKE(hasmethod);
        TOLVARINE_TAKE(releasevariantvalue);
        TOLVARINE_TAKE(setexception);
    }
    if (minor >= 24) {
        TOLVARINE_TAKE(scheduletimer);
        TOLVARINE_TAKE(unscheduletimer);
        TOLVARINE_TAKE(popupcontextmenu);
        TOLVARINE_TAKE(convertpoint);
    }
#undef TOLVARINE_TAKE
    // Judged last, so whatever fitted has been copied even when the table is refused as too short.
    return size < kMinBrowserFuncsSize ? NPERR_GENERIC_ERROR : NPERR_NO_ERROR;
}

__attribute__((visibility("default"))) NPError NP_GetEntryPoints(NPPluginFuncs* funcs)
{
    if (!funcs)
        return NPERR_INVALID_FUNCTABLE_ERROR;
    funcs->version = NP_VERSION_MINOR;
    funcs->size = sizeof(NPPluginFuncs);
    funcs->newp = NPP_New;
    funcs->destroy = NPP_Destroy;
    funcs->setwindow = NPP_SetWindow;
    funcs->newstream = NPP_NewStream;
    funcs->destroystream = NPP_DestroyStream;
    funcs->asfile = NPP_StreamAsFile;
    funcs->writeready = NPP_WriteReady;
    funcs->write = NPP_Write;
    funcs->print = NPP_Print;
    funcs->event = NPP_HandleEvent;
    funcs->urlnotify = NPP_URLNotify;
    funcs->getvalue = NPP_GetValue;
    funcs->setvalue = NPP_SetValue;
    // This comes before NPP_Initialize, which copies gResFile into gAppResFile. Trouble in either
    // call is shown by a log entry, sound or alert, not by the value returned here.
    SetupResourceMaps();
    NPP_Initialize();
    return NPERR_NO_ERROR;
}

__attribute__((visibility("default"))) NPError NP_Shutdown()
{
    // SetupResourceMaps opens a file of its own only when there is a main bundle; otherwise
    // gResFile is the current file, merely borrowed, and is not closed here. Setting it to -1
    // makes a second shutdown do nothing.
    if (compat::CFBundleGetMainBundle() && gResFile != -1) {
        gQuit = true;
        compat::CloseResFile(gResFile);
        gResFile = -1;
    }
    return NPERR_NO_ERROR;
}

}  // extern "C"

// ---- instance entry points ----

NPError NPP_Initialize() { return InitializeNetscapePlugin(); }

NPError NPP_New(NPMIMEType, NPP instance, std::uint16_t mode, std::int16_t argc, char* argn[], char* argv[],
                NPSavedData*)
{
    if (!instance)
        return NPERR_INVALID_INSTANCE_ERROR;
    // Starts false and is tested together with the return code, so a browser that reports success
    // but sets nothing counts as lacking the feature.
    NPBool coreGraphics = false;
    const bool drawsWithCoreGraphics =
        NPN_GetValue(instance, NPNVsupportsCoreGraphicsBool, &coreGraphics) == NPERR_NO_ERROR && coreGraphics;
    // A browser of X11 gives its display instead; the plug-in then draws onto X windows itself.
    void* xDisplay = nullptr;
    // Asked only when Core Graphics is missing, and success with a null display does not count.
    const bool drawsOnX11 =
        !drawsWithCoreGraphics && NPN_GetValue(instance, NPNVxDisplay, &xDisplay) == NPERR_NO_ERROR && xDisplay;
    if (!drawsWithCoreGraphics && !drawsOnX11)
        return NPERR_INCOMPATIBLE_VERSION_ERROR;
    if (drawsWithCoreGraphics) {
        // Drawing and event models are settled with the browser during NPP_New. The pointer
        // argument carries the constant itself, not an address.
        NPN_SetValue(instance, NPPVpluginDrawingModel, reinterpret_cast<void*>(NPDrawingModelCoreGraphics));
        NPBool carbon = false;
        if (NPN_GetValue(instance, NPNVsupportsCarbonBool, &carbon) == NPERR_NO_ERROR && carbon)
            NPN_SetValue(instance, NPPVpluginEventModel, reinterpret_cast<void*>(NPEventModelCarbon));
    }
    CPluginArguments* arguments = nullptr;
    try {
        arguments = new CPluginArguments(argc, const_cast<const char**>(argn), const_cast<const char**>(argv));
    } catch (const std::bad_alloc&) {
        return NPERR_OUT_OF_MEMORY_ERROR;
    }
    // Once set-up has succeeded, later instances skip it. The arguments still belong to this
    // function, so a failure frees them here, and the browser gets the out-of-memory code whatever
    // the cause.
    if (!sSetupComplete && !PluginSetUp()) {
        delete arguments;
        return NPERR_OUT_OF_MEMORY_ERROR;
    }
    // Ownership of the arguments passes on with this call. CreateNetscapePlugin frees them itself
    // when there is no plug-in list, so freeing them again on a null result would be a double
    // delete.
    CNetscapePlugin* plugin =
        GuardedCall<CNetscapePlugin*>(nullptr, [&] { return CreateNetscapePlugin(instance, mode, arguments); });
    if (!plugin)
        return NPERR_OUT_OF_MEMORY_ERROR;
    instance->pdata = plugin;
    return NPERR_NO_ERROR;
}

namespace {

// An entry point's work on the instance of the NPP: 2 without an NPP, 6 without an instance.
template <class Work>
NPError WithInstance(NPP instance, Work&& work)
{
    // The work gets a reference to an instance already checked, so the callers' lambdas need no
    // null tests; NPERR_GENERIC_ERROR is the answer if the work throws.
    return GuardedCall<NPError>(NPERR_GENERIC_ERROR, [&]() -> NPError {
        if (!instance)
            return NPERR_INVALID_INSTANCE_ERROR;
        CNetscapePlugin* plugin = InstanceOf(instance);
        if (!plugin)
            return NPERR_INVALID_PLUGIN_ERROR;
        return work(*plugin);
    });
}

}  // namespace

NPError NPP_Destroy(NPP instance, NPSavedData** saved)
{
    return WithInstance(instance, [&](CNetscapePlugin& plugin) {
        // Asked while the instance still exists, and held in a local because the answer must
        // outlast it.
        const NPError result = plugin.SaveData(saved);
        // This inner instance is the plug-in seen as a CZVPlugin, and it hides the NPP only within
        // this if; the pdata line further down means the NPP again. The toolbar position is saved
        // only while the toolbars are shown, and before the object that gives access to them is
        // destroyed.
        if (const auto* instance = dynamic_cast<const CZVPlugin*>(&plugin))
            if (ToolBarCollection* toolbars = instance->GetToolBars(); toolbars && toolbars->IsShown())
                toolbars->SaveCurrentPosition("Plugin", false);
        DestroyNetscapePlugin(&plugin);
        // Later calls that go through WithInstance then get NPERR_INVALID_PLUGIN_ERROR.
        instance->pdata = nullptr;
        return result;
    });
}

NPError NPP_SetWindow(NPP instance, NPWindow* window)
{
    return WithInstance(instance, [&](CNetscapePlugin& plugin) { return plugin.SetWindow(window); });
}

NPError NPP_NewStream(NPP instance, NPMIMEType type, NPStream* stream, NPBool seekable, std::uint16_t* stype)
{
    return WithInstance(instance, [&](CNetscapePlugin& plugin) {
        CNetscapeStream* made = nullptr;
        try {
            // stype works both ways: the browser's proposal goes in, and the type reported by the
            // stream goes back below. Without it NP_NORMAL is used.
            made = plugin.CreateStream(type, stream, seekable, stype ? *stype : NP_NORMAL);
        } catch (const std::bad_alloc&) {
        }
        if (!made)
            return NPERR_OUT_OF_MEMORY_ERROR;
        if (stype)
            *stype = made->GetStreamType();
        return NPERR_NO_ERROR;
    });
}

std::int32_t NPP_WriteReady(NPP instance, NPStream* stream)
{
    // A null instance, a null stream and a stream without an object all end in -1.
    CNetscapeStream* object = instance ? CNetscapeStream::EvolveStream(stream) : nullptr;
    return object ? object->WriteReady() : -1;
}

std::int32_t NPP_Write(NPP instance, NPStream* stream, std::int32_t offset, std::int32_t len, void* buffer)
{
    CNetscapeStream* object = instance ? CNetscapeStream::EvolveStream(stream) : nullptr;
    return object ? object->Write(offset, len, buffer) : -1;
}

NPError NPP_DestroyStream(NPP instance, NPStream* stream, NPReason reason)
{
    return GuardedCall<NPError>(NPERR_GENERIC_ERROR, [&]() -> NPError {
        if (!instance)
            return NPERR_INVALID_INSTANCE_ERROR;
        CNetscapeStream* object = CNetscapeStream::EvolveStream(stream);
        if (!object)
            return NPERR_GENERIC_ERROR;
        // Finish runs before the delete, and its result is returned after it. The destructor
        // clears stream->pdata, so a repeated call for the stream ends in NPERR_GENERIC_ERROR.
        const NPError result = object->Finish(reason);
        delete object;
        return result;
    });
}

// Looks at a single character; PrepareStreamFilePath takes a negative result to mean that it is
// not a hex digit.
int HexToInt(const char* digit) { return digit ? compat::HexDigit(*digit) : -1; }

// Prefers the browser's file name and otherwise works a path out of the URL. Everything through
// the first /// is dropped, the first bar after it becomes a colon, and escapes are decoded, so a
// remainder of C|/My%20Docs/a.zvx gives C:/My Docs/a.zvx. A name from the browser is not decoded.
std::string PrepareStreamFilePath(const char* fname, const char* url)
{
    std::string path;
    if (fname && *fname) {
        path = fname;
    } else {
        std::string text = url ? url : "";
        if (const std::size_t slashes = text.find("///"); slashes != std::string::npos) {
            text = text.substr(slashes + 3);
            if (const std::size_t bar = text.find('|'); bar != std::string::npos)
                text[bar] = ':';
        }
        // Cut before decoding, so the limit counts encoded characters. An escape split by the cut
        // is copied as it stands, because decoding needs two digits after the percent sign.
        if (text.size() > 499)
            text.resize(499);
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '%' && i + 2 < text.size() && HexToInt(&text[i + 1]) >= 0 && HexToInt(&text[i + 2]) >= 0) {
                // For %41 this is 4 * 16 + 1 = 65, the letter A. Adding 2 to i here and 1 in the
                // loop passes over the whole escape.
                path += static_cast<char>(HexToInt(&text[i + 1]) * 16 + HexToInt(&text[i + 2]));
                i += 2;
            } else {
                path += text[i];
            }
        }
    }
    // Where three backslashes stand in a row, the first of them and all text before it go, leaving
    // the two that open a network path: x\\\server\file becomes \\server\file. This applies to
    // names from the browser as well.
    if (const std::size_t run = path.find("\\\\\\"); run != std::string::npos)
        path = path.substr(run + 1);
    return path;
}

void NPP_StreamAsFile(NPP instance, NPStream* stream, const char* fname)
{
    CNetscapeStream* object = instance ? CNetscapeStream::EvolveStream(stream) : nullptr;
    if (!object)
        return;
    // An object was found, so stream cannot be null and its url can be read.
    const std::string path = PrepareStreamFilePath(fname, stream->url);
    // The true only gives GuardedCall a value to return; it is not used.
    GuardedCall(false, [&] {
        object->StreamAsFile(path.c_str());
        return true;
    });
}

void NPP_Print(NPP instance, NPPrint* print)
{
    if (instance && InstanceOf(instance) && print)
        GuardedCall(false, [&] {
            InstanceOf(instance)->Print(print);
            return true;
        });
}

std::int16_t NPP_HandleEvent(NPP instance, void* event)
{
    return GuardedCall<std::int16_t>(std::int16_t{0}, [&]() -> std::int16_t {
        CNetscapePlugin* plugin = instance ? InstanceOf(instance) : nullptr;
        // 1 tells the browser that the event was handled. A missing instance and an exception both
        // count as not handled.
        return plugin && plugin->Handle_Event(event) ? 1 : 0;
    });
}

void NPP_URLNotify(NPP, const char*, NPReason, void*) { }

NPError NPP_SetValue(NPP instance, NPNVariable, void*)
{
    // The variable and its value are ignored; a null instance is the one error reported.
    return instance ? NPERR_NO_ERROR : NPERR_INVALID_INSTANCE_ERROR;
}

NPError NPP_GetValue(NPP instance, NPPVariable variable, void* value)
{
    return GuardedCall<NPError>(NPERR_GENERIC_ERROR, [&]() -> NPError {
        if (!instance)
            return NPERR_INVALID_INSTANCE_ERROR;
        CNetscapePlugin* plugin = InstanceOf(instance);
        if (!plugin)
            return NPERR_GENERIC_ERROR;
        switch (variable) {
        case NPPVpluginScriptableIID: {
            // An IID is 16 bytes long. It is copied into browser memory because the browser takes
            // over the block and frees it with its own allocator.
            void* block = NPN_MemAlloc(16);
            if (!block)
                return NPERR_OUT_OF_MEMORY_ERROR;
            std::memcpy(block, plugin->GetScriptablePeerIID(), 16);
            *static_cast<void**>(value) = block;
            return NPERR_NO_ERROR;
        }
        case NPPVpluginScriptableInstance: {
            void* peer = plugin->GetScriptablePeer();
            if (!peer)
                return NPERR_OUT_OF_MEMORY_ERROR;
            *static_cast<void**>(value) = peer;
            return NPERR_NO_ERROR;
        }
        case NPPVpluginNeedsXEmbed:
            // The plug-in draws onto the X window it is given and watches it itself.
            *static_cast<NPBool*>(value) = false;
            return NPERR_NO_ERROR;
        case NPPVpluginScriptableNPObject: {
            // Under NPAPI the browser releases the object it receives here, so GetScriptableObject
            // has to hand out a reference that the browser may give up.
            NPObject* object = plugin->GetScriptableObject();
            if (!object)
                return NPERR_OUT_OF_MEMORY_ERROR;
            *static_cast<NPObject**>(value) = object;
            return NPERR_NO_ERROR;
        }
        default:
            // Other variables go to the instance, whose base class answers NPERR_GENERIC_ERROR.
            return plugin->GetValue(variable, value);
        }
    });
}

// ---- lifecycle ----

void SetupResourceMaps()
{
    // With a main bundle the engine's own resource file is opened from the data tree. If that
    // throws, start-up goes on without it: the error is logged, a sound plays and gResFile is -1.
    if (compat::CFBundleGetMainBundle()) {
        try {
            gResFile = compat::OpenApplicationResourceFile(compat::DataTreeDirectory());
        } catch (const std::exception&) {
            compat::LogCurrentError("opening the resource file");
            gResFile = -1;
            PlayMacAlertSound(11);
        }
    } else {
        gResFile = compat::CurResFile();
    }
    // The host keeps no resource file of its own here.
    gBrowserResFile = -1;
    // Without a file of its own the code leaves the current resource file as it was.
    if (gResFile != -1)
        compat::UseResFile(gResFile);
}

NPError InitializeNetscapePlugin()
{
    // The work runs once per process. done is set before it starts, so a failure is not tried
    // again, and later calls repeat the stored result.
    static bool done = false;
    static NPError result = NPERR_NO_ERROR;
    if (done)
        return result;
    done = true;
    SetPluginVersion(true);
    gAppResFile = gResFile;
    try {
        // The engine's services and preferences come first: the folder check reads them.
        InstallApplicationServices();
        InstallPluginToolTips();
        LoadPreferences();
        // A missing main bundle skips the folder check and shows the same message as a failed one.
        // The assignment in the return below stores the error for later calls.
        if (!compat::CFBundleGetMainBundle() || ReadPreferencesAndValidateDir() != 0) {
            StringAlert(kStopAlert, kInvalidFoldersMessage, nullptr);
            return result = NPERR_GENERIC_ERROR;
        }
    } catch (const std::exception& error) {
        // Nothing may escape into the browser.
        StringAlert(kStopAlert, error.what(), nullptr);
        return result = NPERR_GENERIC_ERROR;
    }
    // Reached only once the preferences are loaded and the folders have passed, so a failed start
    // leaves fonts, menus and the plug-in list untouched by the calls below.
    FontMgr_Init();
    CwMenuStack::Initialize();
    SetPluginListForTesting(true);
    SetGlobalPluginDocument(nullptr);
    SuppressStatusBar(true);
    return result = NPERR_NO_ERROR;
}

CNetscapePlugin* CreateNetscapePlugin(NPP instance, std::uint16_t mode, CPluginArguments* arguments)
{
    // This function takes over the arguments: without a plug-in list it frees them here, otherwise
    // they go to the new instance, whose destructor frees them.
    if (!GetPluginList()) {
        delete arguments;
        return nullptr;
    }
    // A browser offering Cocoa events with Core Animation gets the layer-backed instance.
    try {
        NPBool cocoa = false, layers = false;
        // Both features must be confirmed, and Core Animation is asked about only after a yes for
        // Cocoa.
        if (NPN_GetValue(instance, NPNVsupportsCocoaBool, &cocoa) == NPERR_NO_ERROR && cocoa &&
            NPN_GetValue(instance, NPNVsupportsCoreAnimationBool, &layers) == NPERR_NO_ERROR && layers)
            return new CZVCocoaNetscapePlugin(instance, mode, arguments);
        // The plain instance serves the browsers that lack either feature, such as one that gave
        // only an X display.
        return new CZVPlugin(instance, mode, arguments);
    } catch (const std::bad_alloc&) {
        // NPP_New reports this null to the browser as out of memory.
        return nullptr;
    }
}

// Deletes through the base type, so the base destructor has to be virtual for the derived part to
// be torn down first.
void DestroyNetscapePlugin(CNetscapePlugin* plugin) { delete plugin; }
