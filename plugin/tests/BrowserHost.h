#pragma once
// A browser for the plug-in's tests: it fills the browser's function table (memory, values,
// addresses, redraws, identifiers and scripting objects) with recording functions, loads the
// plug-in once per test program on the headless platform, embeds elements, streams files to
// them and calls the page-scripting object by method name.

#include "Document.h"
#include "NetscapePlugin.h"
#include "PasteTestKit.h"
#include "PlatformTestSupport.h"
#include "ZVPlugin.h"

#include "compatAlerts.h"
#include "compatPlatform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace browser {

// What the browser answers and what it saw.
struct State {
    bool coreGraphics = true;
    bool carbon = true;
    bool cocoa = false;
    bool coreAnimation = false;
    NPError getURLAnswer = NPERR_NO_ERROR;
    std::vector<std::string> requestedURLs;
    int notifyCalls = 0;
    int forceRedraws = 0;
    std::vector<NPRect> invalidated;
    int identifierRequests = 0;
    std::map<std::string, std::unique_ptr<std::string>> identifiers;
    std::set<void*> blocks;
};

inline State& Browser()
{
    static State state;
    return state;
}

extern "C" {
inline void* MemAlloc(std::uint32_t size)
{
    void* block = std::malloc(size ? size : 1);
    Browser().blocks.insert(block);
    return block;
}
inline void MemFree(void* block)
{
    Browser().blocks.erase(block);
    std::free(block);
}
inline NPError GetValue(NPP, NPNVariable variable, void* value)
{
    auto* answer = static_cast<NPBool*>(value);
    switch (variable) {
    case NPNVsupportsCoreGraphicsBool:
        *answer = Browser().coreGraphics;
        return NPERR_NO_ERROR;
    case NPNVsupportsCarbonBool:
        *answer = Browser().carbon;
        return NPERR_NO_ERROR;
    case NPNVsupportsCocoaBool:
        *answer = Browser().cocoa;
        return NPERR_NO_ERROR;
    case NPNVsupportsCoreAnimationBool:
        *answer = Browser().coreAnimation;
        return NPERR_NO_ERROR;
    default:
        return NPERR_GENERIC_ERROR;
    }
}
inline NPError SetValue(NPP, NPPVariable, void*) { return NPERR_NO_ERROR; }
inline NPError GetURL(NPP, const char* url, const char*)
{
    Browser().requestedURLs.push_back(url ? url : "");
    return Browser().getURLAnswer;
}
inline NPError GetURLNotify(NPP instance, const char* url, const char* target, void*)
{
    ++Browser().notifyCalls;
    return GetURL(instance, url, target);
}
inline void ForceRedraw(NPP) { ++Browser().forceRedraws; }
inline void InvalidateRect(NPP, NPRect* rect)
{
    if (rect)
        Browser().invalidated.push_back(*rect);
}
inline const char* UserAgent(NPP) { return "TestBrowser/1.0"; }
inline NPIdentifier GetStringIdentifier(const NPUTF8* name)
{
    ++Browser().identifierRequests;
    auto& slot = Browser().identifiers[name];
    if (!slot)
        slot = std::make_unique<std::string>(name);
    return slot.get();
}
inline NPObject* CreateObject(NPP instance, NPClass* aClass)
{
    NPObject* object = aClass->allocate(instance, aClass);
    object->_class = aClass;
    object->referenceCount = 1;
    return object;
}
inline NPObject* RetainObject(NPObject* object)
{
    ++object->referenceCount;
    return object;
}
inline void ReleaseObject(NPObject* object)
{
    if (--object->referenceCount == 0)
        object->_class->deallocate(object);
}
}

// The browser's table as a browser of that minor version fills it.
inline NPNetscapeFuncs MakeTable(std::uint16_t minor = 27)
{
    NPNetscapeFuncs table{};
    table.size = sizeof(NPNetscapeFuncs);
    table.version = minor;
    table.geturl = GetURL;
    table.geturlnotify = GetURLNotify;
    table.memalloc = MemAlloc;
    table.memfree = MemFree;
    table.getvalue = GetValue;
    table.setvalue = SetValue;
    table.forceredraw = ForceRedraw;
    table.invalidaterect = InvalidateRect;
    table.uagent = UserAgent;
    table.getstringidentifier = GetStringIdentifier;
    table.createobject = CreateObject;
    table.retainobject = RetainObject;
    table.releaseobject = ReleaseObject;
    return table;
}

// Loads the plug-in once: a fresh profile, the headless platform, the full table.
inline NPPluginFuncs& Plugin()
{
    static NPPluginFuncs funcs = [] {
        static platformtest::TempFolder profile("plugin-profile");
        ::setenv("HOME", profile.Path().c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (profile / ".config").c_str(), 1);
        ::setenv("XDG_DOCUMENTS_DIR", (profile / "Documents").c_str(), 1);
        compat::UseHeadlessBackend();
        compat::SetAlertsToStandardError(true);
        NPNetscapeFuncs table = MakeTable();
        EXPECT_EQ(NP_Initialize(&table), NPERR_NO_ERROR);
        NPPluginFuncs made{};
        EXPECT_EQ(NP_GetEntryPoints(&made), NPERR_NO_ERROR);
        // Reading at the document's bond length scales what was read, which the editing tools
        // of the program do not do yet: the test bed's tools scale the atoms themselves.
        static testbed::ScopedService<ZvToolService> tools(ZvServices::Tools(),
                                                           std::make_shared<testbed::MovingTools>());
        return made;
    }();
    // Tests that copy other tables put the full one back first.
    static NPNetscapeFuncs table = MakeTable();
    NP_Initialize(&table);
    return funcs;
}

using Attributes = std::vector<std::pair<std::string, std::string>>;

// One embedded element: made by NPP_New with the attributes, given a window, destroyed at the end.
class Element {
public:
    explicit Element(Attributes attributes, bool withWindow = true)
        : m_attributes(std::move(attributes))
    {
        std::vector<char*> names;
        std::vector<char*> values;
        for (auto& [name, value] : m_attributes) {
            names.push_back(name.data());
            values.push_back(value.data());
        }
        status = Plugin().newp(const_cast<char*>("chemical/x-zvx"), &npp, NP_EMBED,
                               static_cast<std::int16_t>(names.size()), names.data(), values.data(), nullptr);
        if (status == NPERR_NO_ERROR && withWindow)
            SetWindow();
    }
    ~Element()
    {
        if (scriptable)
            ReleaseObject(scriptable);
        if (npp.pdata)
            Plugin().destroy(&npp, nullptr);
    }
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    NPError SetWindow() { return Plugin().setwindow(&npp, &window); }

    CZVPlugin* Instance() const { return static_cast<CZVPlugin*>(static_cast<CNetscapePlugin*>(npp.pdata)); }
    Document* GetDocument() const { return Instance() ? Instance()->GetDocument() : nullptr; }

    // The browser delivers a file for the stream of that URL and MIME type.
    void Deliver(const std::string& url, const std::string& mimeType, const std::string& path)
    {
        NPStream stream{};
        stream.url = url.c_str();
        std::uint16_t type = NP_NORMAL;
        ASSERT_EQ(Plugin().newstream(&npp, const_cast<char*>(mimeType.c_str()), &stream, false, &type), NPERR_NO_ERROR);
        EXPECT_EQ(type, NP_ASFILE);
        Plugin().asfile(&npp, &stream, path.c_str());
        EXPECT_EQ(Plugin().destroystream(&npp, &stream, NPRES_DONE), NPERR_NO_ERROR);
    }

    // Calls a method of the page-scripting object; false when the call failed.
    bool Call(const std::string& method, std::vector<NPVariant> args, NPVariant* result)
    {
        if (!scriptable) {
            NPObject* object = nullptr;
            if (Plugin().getvalue(&npp, NPPVpluginScriptableNPObject, &object) != NPERR_NO_ERROR)
                return false;
            scriptable = object;
        }
        VOID_TO_NPVARIANT(*result);
        return scriptable->_class->invoke(scriptable, GetStringIdentifier(method.c_str()), args.data(),
                                          static_cast<std::uint32_t>(args.size()), result);
    }
    // A string result as text (freed in browser memory); "<failed>" when the call failed.
    std::string CallForText(const std::string& method, std::vector<NPVariant> args = {})
    {
        NPVariant result;
        if (!Call(method, std::move(args), &result) || result.type != NPVariantType_String)
            return "<failed>";
        std::string text(result.value.stringValue.UTF8Characters, result.value.stringValue.UTF8Length);
        MemFree(const_cast<char*>(result.value.stringValue.UTF8Characters));
        return text;
    }
    double CallForDouble(const std::string& method)
    {
        NPVariant result;
        if (!Call(method, {}, &result) || result.type != NPVariantType_Double)
            return -1;
        return result.value.doubleValue;
    }

    NPP_t npp{};
    NPWindow window{nullptr, 0, 0, 400, 300, {0, 0, 300, 400}, nullptr, NPWindowTypeWindow};
    NPError status = NPERR_GENERIC_ERROR;
    NPObject* scriptable = nullptr;

private:
    Attributes m_attributes;
};

inline NPVariant Int(std::int32_t value)
{
    NPVariant v;
    INT32_TO_NPVARIANT(value, v);
    return v;
}
inline NPVariant Double(double value)
{
    NPVariant v;
    DOUBLE_TO_NPVARIANT(value, v);
    return v;
}
inline NPVariant Bool(bool value)
{
    NPVariant v;
    BOOLEAN_TO_NPVARIANT(value, v);
    return v;
}
// The text must outlive the call.
inline NPVariant String(const std::string& text)
{
    NPVariant v;
    STRINGN_TO_NPVARIANT(text.data(), static_cast<std::uint32_t>(text.size()), v);
    return v;
}

// Benzene as a V2000 molfile, Kekulé bonds, drawn as a 2 by 1 rectangle of equal bonds: read at
// the standard bond length whatever statistic the reading scales by.
inline const std::string kBenzeneMolfile = "benzene\n"
                                           "  test\n"
                                           "\n"
                                           "  6  6  0  0  0  0  0  0  0  0999 V2000\n"
                                           "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
                                           "    1.5000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
                                           "    3.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
                                           "    3.0000    1.5000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
                                           "    1.5000    1.5000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
                                           "    0.0000    1.5000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
                                           "  1  2  2  0\n"
                                           "  2  3  1  0\n"
                                           "  3  4  2  0\n"
                                           "  4  5  1  0\n"
                                           "  5  6  2  0\n"
                                           "  6  1  1  0\n"
                                           "M  END\n";

}  // namespace browser
