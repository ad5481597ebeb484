// The browser's plug-in interface: the records the browser and a plug-in exchange, the error
// codes, the scripting values and objects, and the two function tables (the browser's, which the
// plug-in copies, and the plug-in's, which the browser calls). Every call is made on the
// browser's main thread.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

using NPError = std::int16_t;
using NPReason = std::int16_t;
using NPMIMEType = char*;
using NPBool = unsigned char;

// Error codes of the entry points.
inline constexpr NPError NPERR_NO_ERROR = 0;
inline constexpr NPError NPERR_GENERIC_ERROR = 1;
inline constexpr NPError NPERR_INVALID_INSTANCE_ERROR = 2;
inline constexpr NPError NPERR_INVALID_FUNCTABLE_ERROR = 3;
inline constexpr NPError NPERR_MODULE_LOAD_FAILED_ERROR = 4;
inline constexpr NPError NPERR_OUT_OF_MEMORY_ERROR = 5;
inline constexpr NPError NPERR_INVALID_PLUGIN_ERROR = 6;
inline constexpr NPError NPERR_INVALID_PLUGIN_DIR_ERROR = 7;
inline constexpr NPError NPERR_INCOMPATIBLE_VERSION_ERROR = 8;

// Why a stream ended.
inline constexpr NPReason NPRES_DONE = 0;
inline constexpr NPReason NPRES_NETWORK_ERR = 1;
inline constexpr NPReason NPRES_USER_BREAK = 2;

// Embedding modes and stream delivery types.
inline constexpr std::uint16_t NP_EMBED = 1;
inline constexpr std::uint16_t NP_FULL = 2;
inline constexpr std::uint16_t NP_NORMAL = 1;
inline constexpr std::uint16_t NP_SEEK = 2;
inline constexpr std::uint16_t NP_ASFILE = 3;
inline constexpr std::uint16_t NP_ASFILEONLY = 4;

// The version of the plug-in's entry table.
inline constexpr std::uint16_t NP_VERSION_MINOR = 11;

// One instance (one embedded element): the plug-in's data and the browser's.
struct NPP_t {
    void* pdata;
    void* ndata;
};
using NPP = NPP_t*;

struct NPStream {
    void* pdata;
    void* ndata;
    const char* url;
    std::uint32_t end;
    std::uint32_t lastmodified;
    void* notifyData;
    const char* headers;
};

struct NPByteRange {
    std::int32_t offset;
    std::uint32_t length;
    NPByteRange* next;
};

struct NPSavedData {
    std::int32_t len;
    void* buf;
};

struct NPRect {
    std::uint16_t top;
    std::uint16_t left;
    std::uint16_t bottom;
    std::uint16_t right;
};

enum NPWindowType { NPWindowTypeWindow = 1, NPWindowTypeDrawable = 2 };

// The plug-in's area. Under X11 a window-type record holds the X window id in `window` (the area
// is the whole window, x and y 0) and a drawable-type record leaves `window` unused: the drawable
// comes with each GraphicsExpose event, the area at x, y in it. `ws_info` then points to an
// NPSetWindowCallbackStruct. A browser of the Core Graphics model puts an NP_CGContext in
// `window` and no `ws_info`.
struct NPWindow {
    void* window;
    std::int32_t x;
    std::int32_t y;
    std::uint32_t width;
    std::uint32_t height;
    NPRect clipRect;
    void* ws_info;
    NPWindowType type;
};

inline constexpr std::int32_t NP_SETWINDOW = 1;
// The X display (a Display*), visual (a Visual*), colormap and depth of the area.
struct NPSetWindowCallbackStruct {
    std::int32_t type;
    void* display;
    void* visual;
    unsigned long colormap;
    unsigned int depth;
};

// The drawing record of the Core Graphics drawing model: the browser's graphics context (a
// compat::CGContextRef) and its window.
struct NP_CGContext {
    void* context;
    void* window;
};

struct NPFullPrint {
    NPBool pluginPrinted;
    NPBool printOne;
    void* platformPrint;
};

// platformPrint: the printer's drawing context, a compat::CGContextRef whose user space runs
// y-down in points over the page (a Cairo PDF or PostScript surface); window.x, y, width and
// height place the element on that page.
struct NPEmbedPrint {
    NPWindow window;
    void* platformPrint;
};

struct NPPrint {
    std::uint16_t mode;
    union {
        NPFullPrint fullPrint;
        NPEmbedPrint embedPrint;
    } print;
};

// What the plug-in asks the browser.
enum NPNVariable {
    NPNVxDisplay = 1,
    NPNVxtAppContext = 2,
    NPNVnetscapeWindow = 3,
    NPNVjavascriptEnabledBool = 4,
    NPNVasdEnabledBool = 5,
    NPNVisOfflineBool = 6,
    NPNVserviceManager = 10 | (1 << 24),
    NPNVDOMElement = 11 | (1 << 24),
    NPNVDOMWindow = 12 | (1 << 24),
    NPNVToolkit = 13 | (1 << 24),
    NPNVSupportsXEmbedBool = 14,
    NPNVWindowNPObject = 15,
    NPNVPluginElementNPObject = 16,
    NPNVSupportsWindowless = 17,
    NPNVprivateModeBool = 18,
    NPNVsupportsCoreGraphicsBool = 2001,
    NPNVsupportsCoreAnimationBool = 2003,
    NPNVsupportsCarbonBool = 3000,
    NPNVsupportsCocoaBool = 3001,
};

// What the browser asks the plug-in, and what the plug-in sets in the browser.
inline constexpr std::int32_t NP_ABI_MASK = 1 << 24;
enum NPPVariable {
    NPPVpluginNameString = 1,
    NPPVpluginDescriptionString = 2,
    NPPVpluginWindowBool = 3,
    NPPVpluginTransparentBool = 4,
    NPPVjavaClass = 5,
    NPPVpluginWindowSize = 6,
    NPPVpluginTimerInterval = 7,
    NPPVpluginScriptableInstance = 10 | NP_ABI_MASK,
    NPPVpluginScriptableIID = 11,
    NPPVjavascriptPushCallerBool = 12,
    NPPVpluginKeepLibraryInMemory = 13,
    NPPVpluginNeedsXEmbed = 14,
    NPPVpluginScriptableNPObject = 15,
    NPPVpluginDrawingModel = 1000,
    NPPVpluginEventModel = 1001,
    NPPVpluginCoreAnimationLayer = 1003,
};

enum NPDrawingModel { NPDrawingModelQuickDraw = 0, NPDrawingModelCoreGraphics = 1, NPDrawingModelCoreAnimation = 3 };
enum NPEventModel { NPEventModelCarbon = 0, NPEventModelCocoa = 1 };

// The event records of the Cocoa event model. Texts are null-terminated UTF-16, owned by the
// browser for the length of the call.
// Of int, as the host passes it: a type from a newer host is a value like any other, to be ignored.
enum NPCocoaEventType : int {
    NPCocoaEventDrawRect = 1,
    NPCocoaEventMouseDown = 2,
    NPCocoaEventMouseUp = 3,
    NPCocoaEventMouseMoved = 4,
    NPCocoaEventMouseEntered = 5,
    NPCocoaEventMouseExited = 6,
    NPCocoaEventMouseDragged = 7,
    NPCocoaEventKeyDown = 8,
    NPCocoaEventKeyUp = 9,
    NPCocoaEventFlagsChanged = 10,
    NPCocoaEventFocusChanged = 11,
    NPCocoaEventWindowFocusChanged = 12,
    NPCocoaEventScrollWheel = 13,
    NPCocoaEventTextInput = 14,
};
using NPNSString = const char16_t;

struct NPCocoaEvent {
    NPCocoaEventType type;
    std::uint32_t version;
    union {
        struct {
            std::uint32_t modifierFlags;
            double pluginX;
            double pluginY;
            std::int32_t buttonNumber;
            std::int32_t clickCount;
            double deltaX;
            double deltaY;
            double deltaZ;
        } mouse;
        struct {
            std::uint32_t modifierFlags;
            NPNSString* characters;
            NPNSString* charactersIgnoringModifiers;
            NPBool isARepeat;
            std::uint16_t keyCode;
        } key;
        struct {
            void* context;
            double x;
            double y;
            double width;
            double height;
        } draw;
        struct {
            NPBool hasFocus;
        } focus;
        struct {
            NPNSString* text;
        } text;
    } data;
};

// ---- scripting ----

using NPIdentifier = void*;
using NPUTF8 = char;

struct NPString {
    const NPUTF8* UTF8Characters;
    std::uint32_t UTF8Length;
};

struct NPObject;

enum NPVariantType {
    NPVariantType_Void = 0,
    NPVariantType_Null = 1,
    NPVariantType_Bool = 2,
    NPVariantType_Int32 = 3,
    NPVariantType_Double = 4,
    NPVariantType_String = 5,
    NPVariantType_Object = 6,
};

struct NPVariant {
    NPVariantType type;
    union {
        bool boolValue;
        std::int32_t intValue;
        double doubleValue;
        NPString stringValue;
        NPObject* objectValue;
    } value;
};

using NPAllocateFunctionPtr = NPObject* (*)(NPP, struct NPClass*);
using NPDeallocateFunctionPtr = void (*)(NPObject*);
using NPInvalidateFunctionPtr = void (*)(NPObject*);
using NPHasMethodFunctionPtr = bool (*)(NPObject*, NPIdentifier);
using NPInvokeFunctionPtr = bool (*)(NPObject*, NPIdentifier, const NPVariant*, std::uint32_t, NPVariant*);
using NPInvokeDefaultFunctionPtr = bool (*)(NPObject*, const NPVariant*, std::uint32_t, NPVariant*);
using NPHasPropertyFunctionPtr = bool (*)(NPObject*, NPIdentifier);
using NPGetPropertyFunctionPtr = bool (*)(NPObject*, NPIdentifier, NPVariant*);
using NPSetPropertyFunctionPtr = bool (*)(NPObject*, NPIdentifier, const NPVariant*);
using NPRemovePropertyFunctionPtr = bool (*)(NPObject*, NPIdentifier);
using NPEnumerationFunctionPtr = bool (*)(NPObject*, NPIdentifier**, std::uint32_t*);
using NPConstructFunctionPtr = bool (*)(NPObject*, const NPVariant*, std::uint32_t, NPVariant*);

inline constexpr std::uint32_t NP_CLASS_STRUCT_VERSION = 3;

struct NPClass {
    std::uint32_t structVersion;
    NPAllocateFunctionPtr allocate;
    NPDeallocateFunctionPtr deallocate;
    NPInvalidateFunctionPtr invalidate;
    NPHasMethodFunctionPtr hasMethod;
    NPInvokeFunctionPtr invoke;
    NPInvokeDefaultFunctionPtr invokeDefault;
    NPHasPropertyFunctionPtr hasProperty;
    NPGetPropertyFunctionPtr getProperty;
    NPSetPropertyFunctionPtr setProperty;
    NPRemovePropertyFunctionPtr removeProperty;
    NPEnumerationFunctionPtr enumerate;
    NPConstructFunctionPtr construct;
};

// The browser manages the class pointer and the reference count.
struct NPObject {
    NPClass* _class;
    std::uint32_t referenceCount;
};

// A platform menu handed to the browser for a context menu.
struct NPNSMenu;

// ---- the browser's function table ----

using NPN_GetURLProcPtr = NPError (*)(NPP, const char* url, const char* window);
using NPN_PostURLProcPtr = NPError (*)(NPP, const char* url, const char* window, std::uint32_t len, const char* buf,
                                       NPBool file);
using NPN_RequestReadProcPtr = NPError (*)(NPStream*, NPByteRange*);
using NPN_NewStreamProcPtr = NPError (*)(NPP, NPMIMEType, const char* window, NPStream**);
using NPN_WriteProcPtr = std::int32_t (*)(NPP, NPStream*, std::int32_t len, void* buffer);
using NPN_DestroyStreamProcPtr = NPError (*)(NPP, NPStream*, NPReason);
using NPN_StatusProcPtr = void (*)(NPP, const char* message);
using NPN_UserAgentProcPtr = const char* (*)(NPP);
using NPN_MemAllocProcPtr = void* (*)(std::uint32_t size);
using NPN_MemFreeProcPtr = void (*)(void* ptr);
using NPN_MemFlushProcPtr = std::uint32_t (*)(std::uint32_t size);
using NPN_ReloadPluginsProcPtr = void (*)(NPBool reloadPages);
using NPN_GetJavaEnvProcPtr = void* (*)();
using NPN_GetJavaPeerProcPtr = void* (*)(NPP);
using NPN_GetURLNotifyProcPtr = NPError (*)(NPP, const char* url, const char* window, void* notifyData);
using NPN_PostURLNotifyProcPtr = NPError (*)(NPP, const char* url, const char* window, std::uint32_t len,
                                             const char* buf, NPBool file, void* notifyData);
using NPN_GetValueProcPtr = NPError (*)(NPP, NPNVariable, void* value);
using NPN_SetValueProcPtr = NPError (*)(NPP, NPPVariable, void* value);
using NPN_InvalidateRectProcPtr = void (*)(NPP, NPRect*);
using NPN_InvalidateRegionProcPtr = void (*)(NPP, void* region);
using NPN_ForceRedrawProcPtr = void (*)(NPP);
using NPN_GetStringIdentifierProcPtr = NPIdentifier (*)(const NPUTF8* name);
using NPN_GetStringIdentifiersProcPtr = void (*)(const NPUTF8** names, std::int32_t count, NPIdentifier* out);
using NPN_GetIntIdentifierProcPtr = NPIdentifier (*)(std::int32_t);
using NPN_IdentifierIsStringProcPtr = bool (*)(NPIdentifier);
using NPN_UTF8FromIdentifierProcPtr = NPUTF8* (*)(NPIdentifier);
using NPN_IntFromIdentifierProcPtr = std::int32_t (*)(NPIdentifier);
using NPN_CreateObjectProcPtr = NPObject* (*)(NPP, NPClass*);
using NPN_RetainObjectProcPtr = NPObject* (*)(NPObject*);
using NPN_ReleaseObjectProcPtr = void (*)(NPObject*);
using NPN_InvokeProcPtr = bool (*)(NPP, NPObject*, NPIdentifier, const NPVariant*, std::uint32_t, NPVariant*);
using NPN_InvokeDefaultProcPtr = bool (*)(NPP, NPObject*, const NPVariant*, std::uint32_t, NPVariant*);
using NPN_EvaluateProcPtr = bool (*)(NPP, NPObject*, NPString*, NPVariant*);
using NPN_GetPropertyProcPtr = bool (*)(NPP, NPObject*, NPIdentifier, NPVariant*);
using NPN_SetPropertyProcPtr = bool (*)(NPP, NPObject*, NPIdentifier, const NPVariant*);
using NPN_RemovePropertyProcPtr = bool (*)(NPP, NPObject*, NPIdentifier);
using NPN_HasPropertyProcPtr = bool (*)(NPP, NPObject*, NPIdentifier);
using NPN_HasMethodProcPtr = bool (*)(NPP, NPObject*, NPIdentifier);
using NPN_ReleaseVariantValueProcPtr = void (*)(NPVariant*);
using NPN_SetExceptionProcPtr = void (*)(NPObject*, const NPUTF8*);
// Entries the plug-in never takes from the browser keep only their place in the table.
using NPN_UntakenProcPtr = void (*)();
using NPN_ScheduleTimerProcPtr = std::uint32_t (*)(NPP, std::uint32_t interval, NPBool repeat,
                                                   void (*timer)(NPP, std::uint32_t));
using NPN_UnscheduleTimerProcPtr = void (*)(NPP, std::uint32_t);
using NPN_PopUpContextMenuProcPtr = NPError (*)(NPP, NPNSMenu*);
enum NPCoordinateSpace {
    NPCoordinateSpacePlugin = 1,
    NPCoordinateSpaceWindow,
    NPCoordinateSpaceFlippedWindow,
    NPCoordinateSpaceScreen,
    NPCoordinateSpaceFlippedScreen
};
using NPN_ConvertPointProcPtr = NPBool (*)(NPP, double sourceX, double sourceY, NPCoordinateSpace sourceSpace,
                                           double* destX, double* destY, NPCoordinateSpace destSpace);

// The browser's table: its size and version (major in the high byte, minor in the low one), then
// the entries in their fixed order. A browser fills as many as its size covers.
struct NPNetscapeFuncs {
    std::uint16_t size;
    std::uint16_t version;
    NPN_GetURLProcPtr geturl;
    NPN_PostURLProcPtr posturl;
    NPN_RequestReadProcPtr requestread;
    NPN_NewStreamProcPtr newstream;
    NPN_WriteProcPtr write;
    NPN_DestroyStreamProcPtr destroystream;
    NPN_StatusProcPtr status;
    NPN_UserAgentProcPtr uagent;
    NPN_MemAllocProcPtr memalloc;
    NPN_MemFreeProcPtr memfree;
    NPN_MemFlushProcPtr memflush;
    NPN_ReloadPluginsProcPtr reloadplugins;
    NPN_GetJavaEnvProcPtr getJavaEnv;
    NPN_GetJavaPeerProcPtr getJavaPeer;
    NPN_GetURLNotifyProcPtr geturlnotify;
    NPN_PostURLNotifyProcPtr posturlnotify;
    NPN_GetValueProcPtr getvalue;
    NPN_SetValueProcPtr setvalue;
    NPN_InvalidateRectProcPtr invalidaterect;
    NPN_InvalidateRegionProcPtr invalidateregion;
    NPN_ForceRedrawProcPtr forceredraw;
    NPN_GetStringIdentifierProcPtr getstringidentifier;
    NPN_GetStringIdentifiersProcPtr getstringidentifiers;
    NPN_GetIntIdentifierProcPtr getintidentifier;
    NPN_IdentifierIsStringProcPtr identifierisstring;
    NPN_UTF8FromIdentifierProcPtr utf8fromidentifier;
    NPN_IntFromIdentifierProcPtr intfromidentifier;
    NPN_CreateObjectProcPtr createobject;
    NPN_RetainObjectProcPtr retainobject;
    NPN_ReleaseObjectProcPtr releaseobject;
    NPN_InvokeProcPtr invoke;
    NPN_InvokeDefaultProcPtr invokeDefault;
    NPN_EvaluateProcPtr evaluate;
    NPN_GetPropertyProcPtr getproperty;
    NPN_SetPropertyProcPtr setproperty;
    NPN_RemovePropertyProcPtr removeproperty;
    NPN_HasPropertyProcPtr hasproperty;
    NPN_HasMethodProcPtr hasmethod;
    NPN_ReleaseVariantValueProcPtr releasevariantvalue;
    NPN_SetExceptionProcPtr setexception;
    NPN_UntakenProcPtr pushpopupsenabledstate;
    NPN_UntakenProcPtr poppopupsenabledstate;
    NPN_UntakenProcPtr enumerate;
    NPN_UntakenProcPtr pluginthreadasynccall;
    NPN_UntakenProcPtr construct;
    NPN_UntakenProcPtr getvalueforurl;
    NPN_UntakenProcPtr setvalueforurl;
    NPN_UntakenProcPtr getauthenticationinfo;
    NPN_ScheduleTimerProcPtr scheduletimer;
    NPN_UnscheduleTimerProcPtr unscheduletimer;
    NPN_PopUpContextMenuProcPtr popupcontextmenu;
    NPN_ConvertPointProcPtr convertpoint;
};

// ---- the plug-in's function table ----

using NPP_NewProcPtr = NPError (*)(NPMIMEType, NPP, std::uint16_t mode, std::int16_t argc, char* argn[], char* argv[],
                                   NPSavedData*);
using NPP_DestroyProcPtr = NPError (*)(NPP, NPSavedData**);
using NPP_SetWindowProcPtr = NPError (*)(NPP, NPWindow*);
using NPP_NewStreamProcPtr = NPError (*)(NPP, NPMIMEType, NPStream*, NPBool seekable, std::uint16_t* stype);
using NPP_DestroyStreamProcPtr = NPError (*)(NPP, NPStream*, NPReason);
using NPP_StreamAsFileProcPtr = void (*)(NPP, NPStream*, const char* fname);
using NPP_WriteReadyProcPtr = std::int32_t (*)(NPP, NPStream*);
using NPP_WriteProcPtr = std::int32_t (*)(NPP, NPStream*, std::int32_t offset, std::int32_t len, void* buffer);
using NPP_PrintProcPtr = void (*)(NPP, NPPrint*);
using NPP_HandleEventProcPtr = std::int16_t (*)(NPP, void* event);
using NPP_URLNotifyProcPtr = void (*)(NPP, const char* url, NPReason, void* notifyData);
using NPP_GetValueProcPtr = NPError (*)(NPP, NPPVariable, void* value);
using NPP_SetValueProcPtr = NPError (*)(NPP, NPNVariable, void* value);

struct NPPluginFuncs {
    std::uint16_t size;
    std::uint16_t version;
    NPP_NewProcPtr newp;
    NPP_DestroyProcPtr destroy;
    NPP_SetWindowProcPtr setwindow;
    NPP_NewStreamProcPtr newstream;
    NPP_DestroyStreamProcPtr destroystream;
    NPP_StreamAsFileProcPtr asfile;
    NPP_WriteReadyProcPtr writeready;
    NPP_WriteProcPtr write;
    NPP_PrintProcPtr print;
    NPP_HandleEventProcPtr event;
    NPP_URLNotifyProcPtr urlnotify;
    void* javaClass;
    NPP_GetValueProcPtr getvalue;
    NPP_SetValueProcPtr setvalue;
};

}  // extern "C"

// Variant helpers.
bool NPVARIANT_IS_STRING(const NPVariant& v);
void VOID_TO_NPVARIANT(NPVariant& v);
void BOOLEAN_TO_NPVARIANT(bool b, NPVariant& v);
void INT32_TO_NPVARIANT(std::int32_t i, NPVariant& v);
void DOUBLE_TO_NPVARIANT(double d, NPVariant& v);
// The text is not copied: it must outlive the variant.
void STRINGN_TO_NPVARIANT(const char* text, std::uint32_t length, NPVariant& v);
