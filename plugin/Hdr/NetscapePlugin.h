#pragma once
// The plug-in's outermost layer: the module entry points the browser calls, the copy of the
// browser's function table with thin NPN_ wrappers over it, the NPP_ entry points that forward to
// the instance object, and the instance, stream, view and navigator base classes. Everything
// here lives in browser memory and runs on the browser's main thread.

#include "compatNpapi.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

class CPluginArguments;
class CPluginView;

// ---- process-wide state ----

// The copy of the browser's table, cleared before it is filled.
extern NPNetscapeFuncs gEntryFuncs;
// The plug-in's and the host's resource maps (-1 when opening failed) and the one the shared
// engine treats as the application's own.
extern std::int16_t gResFile;
extern std::int16_t gAppResFile;
extern std::int16_t gBrowserResFile;

// A browser table at least this long (every entry before the timer entries) is one the plug-in
// can work with; a shorter one is still copied.
inline constexpr std::size_t kMinBrowserFuncsSize = offsetof(NPNetscapeFuncs, scheduletimer);
// The part of the browser's table the plug-in copies.
inline constexpr std::size_t kCopiedBrowserFuncsSize = sizeof(NPNetscapeFuncs);
// What the plug-in reports as its own version to NPN_Version.
inline constexpr int kPluginMajorVersion = 0;
inline constexpr int kPluginMinorVersion = 24;

// ---- browser memory ----

// Objects of this layer take their memory from the browser; a refusal is std::bad_alloc.
class CNetscapeMemObject {
public:
    static void* operator new(std::size_t size);
    static void operator delete(void* block) noexcept;

protected:
    CNetscapeMemObject() = default;
    ~CNetscapeMemObject() = default;
};

// A copy of the text in browser memory (null for null); freed with NPN_MemFree.
char* NPStrDup(const char* text);

// ---- the instance's handle on the browser ----

class CNavigator : public CNetscapeMemObject {
public:
    explicit CNavigator(NPP instance);
    NPP GetInstance() const { return m_instance; }
    int GetBrowserMinorVersion() const { return m_browserMinor; }
    // With notify data and a browser newer than minor version 6 through NPN_GetURLNotify.
    NPError GetURL(const char* url, const char* target, void* notifyData);
    void InvalidateRect(NPRect* rect);
    void ForceRedraw();
    const char* UserAgent();
    NPError PopUpContextMenu(NPNSMenu* menu);

private:
    NPP m_instance;
    int m_browserMinor = 0;
};

// ---- one embedded element ----

class CNetscapeStream;

class CNetscapePlugin : public CNetscapeMemObject {
public:
    // Stores itself in the NPP's pdata and takes over the arguments.
    CNetscapePlugin(NPP instance, std::uint16_t mode, CPluginArguments* arguments);
    virtual ~CNetscapePlugin();
    CNetscapePlugin(const CNetscapePlugin&) = delete;
    CNetscapePlugin& operator=(const CNetscapePlugin&) = delete;

    virtual NPError SaveData(NPSavedData** saved);
    virtual NPError SetWindow(NPWindow* window);
    virtual void Print(NPPrint* print);
    virtual bool Handle_Event(void* event);
    virtual NPError GetValue(NPPVariable variable, void* value);
    virtual CNetscapeStream* CreateStream(NPMIMEType type, NPStream* stream, NPBool seekable, std::uint16_t streamType);
    virtual CPluginView* CreatePluginView();
    virtual CNetscapePlugin* GetPlugin() = 0;
    // The older scripting peer, with a reference for the caller.
    virtual void* GetScriptablePeer() = 0;
    // The 16 bytes of the peer's interface identifier.
    virtual const std::uint8_t* GetScriptablePeerIID() = 0;
    // The page-scripting object, retained for the caller.
    virtual NPObject* GetScriptableObject() = 0;
    virtual bool PrintFull(NPFullPrint& print);
    virtual void PrintEmbeded(NPEmbedPrint& print);

    CPluginView* GetView() const { return m_view; }
    std::uint16_t GetMode() const { return m_mode; }
    CPluginArguments* GetArguments() const { return m_arguments; }
    CNavigator* GetNavigator() const { return m_navigator; }
    NPP GetInstance() const { return m_instance; }
    void SetDelayRedraw(bool delay) { m_delayRedraw = delay; }
    bool IsDelayingRedraw() const { return m_delayRedraw; }

private:
    NPP m_instance;
    CPluginView* m_view = nullptr;
    std::uint16_t m_mode;
    CPluginArguments* m_arguments;
    CNavigator* m_navigator;
    bool m_delayRedraw = false;
};

// ---- one browser stream ----

class CNetscapeStream : public CNetscapeMemObject {
public:
    // The largest chunk a stream takes at once.
    static constexpr std::int32_t kMaxBufSize = 268435455;

    // Stores itself in the stream's pdata.
    CNetscapeStream(NPMIMEType type, NPStream* stream, NPBool seekable, std::uint16_t streamType);
    virtual ~CNetscapeStream();
    CNetscapeStream(const CNetscapeStream&) = delete;
    CNetscapeStream& operator=(const CNetscapeStream&) = delete;

    virtual std::int32_t WriteReady();
    virtual std::int32_t Write(std::int32_t offset, std::int32_t length, void* buffer);
    virtual NPError Finish(NPReason reason);
    virtual void StreamAsFile(const char* path);

    // The stream object that serves a browser stream, or null.
    static CNetscapeStream* EvolveStream(NPStream* stream);

    NPStream* GetStream() const { return m_stream; }
    const char* GetMimeType() const { return m_mimeType; }
    bool IsSeekable() const { return m_seekable != 0; }
    std::uint16_t GetStreamType() const { return m_streamType; }

protected:
    void SetStreamType(std::uint16_t type) { m_streamType = type; }

private:
    NPStream* m_stream;
    char* m_mimeType;
    std::uint8_t m_seekable;
    std::uint16_t m_streamType;
};

// ---- the drawing view ----

class CPluginView : public CNetscapeMemObject {
public:
    explicit CPluginView(CNetscapePlugin* controller)
        : m_controller(controller)
    {
    }
    virtual ~CPluginView() = default;
    CPluginView(const CPluginView&) = delete;
    CPluginView& operator=(const CPluginView&) = delete;

    virtual NPError SetWindow(NPWindow* window);
    virtual void Paint();
    CNetscapePlugin* GetController() const { return m_controller; }

private:
    CNetscapePlugin* m_controller;
};

// ---- the browser's functions ----

void NPN_Version(int* pluginMajor, int* pluginMinor, int* browserMajor, int* browserMinor);
NPError NPN_GetURLNotify(NPP instance, const char* url, const char* target, void* notifyData);
NPError NPN_GetURL(NPP instance, const char* url, const char* target);
const char* NPN_UserAgent(NPP instance);
void* NPN_MemAlloc(std::uint32_t size);
void NPN_MemFree(void* block);
NPError NPN_GetValue(NPP instance, NPNVariable variable, void* value);
NPError NPN_SetValue(NPP instance, NPPVariable variable, void* value);
void NPN_InvalidateRect(NPP instance, NPRect* rect);
void NPN_ForceRedraw(NPP instance);
NPIdentifier NPN_GetStringIdentifier(const NPUTF8* name);
NPObject* NPN_CreateObject(NPP instance, NPClass* aClass);
NPObject* NPN_RetainObject(NPObject* object);
NPError NPN_PopUpContextMenu(NPP instance, NPNSMenu* menu);
NPBool NPN_ConvertPoint(NPP instance, double sourceX, double sourceY, NPCoordinateSpace sourceSpace, double* destX,
                        double* destY, NPCoordinateSpace destSpace);

// ---- module entry points (C linkage, exported) ----

extern "C" {
const char* NP_GetMIMEDescription();
NPError NP_Initialize(NPNetscapeFuncs* browserFuncs);
NPError NP_GetEntryPoints(NPPluginFuncs* pluginFuncs);
NPError NP_Shutdown();
}

// ---- instance entry points ----

NPError NPP_Initialize();
NPError NPP_New(NPMIMEType type, NPP instance, std::uint16_t mode, std::int16_t argc, char* argn[], char* argv[],
                NPSavedData* saved);
NPError NPP_Destroy(NPP instance, NPSavedData** saved);
NPError NPP_SetWindow(NPP instance, NPWindow* window);
NPError NPP_NewStream(NPP instance, NPMIMEType type, NPStream* stream, NPBool seekable, std::uint16_t* stype);
std::int32_t NPP_WriteReady(NPP instance, NPStream* stream);
std::int32_t NPP_Write(NPP instance, NPStream* stream, std::int32_t offset, std::int32_t len, void* buffer);
NPError NPP_DestroyStream(NPP instance, NPStream* stream, NPReason reason);
void NPP_StreamAsFile(NPP instance, NPStream* stream, const char* fname);
void NPP_Print(NPP instance, NPPrint* print);
std::int16_t NPP_HandleEvent(NPP instance, void* event);
void NPP_URLNotify(NPP instance, const char* url, NPReason reason, void* notifyData);
NPError NPP_GetValue(NPP instance, NPPVariable variable, void* value);
NPError NPP_SetValue(NPP instance, NPNVariable variable, void* value);

// Nothing the engine throws may cross into the browser: the failure is shown as an alert and
// the call answers its failure value.
void ReportPluginFailure(const std::exception& error);
template <class Result, class Work>
Result GuardedCall(Result failure, Work&& work)
{
    try {
        return work();
    } catch (const std::exception& error) {
        ReportPluginFailure(error);
        return failure;
    }
}

// ---- lifecycle ----

// Once per process: folders, preferences, the instance list, the screen scale; 0 or 1.
NPError InitializeNetscapePlugin();
// The new instance (the Carbon one; the Cocoa one is not built), or null.
CNetscapePlugin* CreateNetscapePlugin(NPP instance, std::uint16_t mode, CPluginArguments* arguments);
// Saves the toolbar positions and deletes the instance.
void DestroyNetscapePlugin(CNetscapePlugin* plugin);
void SetupResourceMaps();
// How often the shared engine's set-up ran in this process (once, by the first instance).
int PluginSetUpRuns();

// The value of one hexadecimal digit, or -1.
int HexToInt(const char* digit);
// The path of a delivered file: the browser's file name, else the stream's URL (after "///",
// "|" made ":"), percent escapes decoded; a run of three backslashes starts it at the second.
std::string PrepareStreamFilePath(const char* fname, const char* url);
