/*
 * Calls the plug-in's NPAPI entries and its NPN_ wrappers as a browser would, with the test
 * browser from BrowserHost.h on the other side. Plugin() hands over the browser's table and
 * returns the instance entries; NP_Initialize copies a table into gEntryFuncs, which the wrappers
 * then depend on. That copy, the Browser() record, the plug-in list and the cached preference
 * domain are shared by the whole process. A test that changes the table, a browser flag or the
 * preference domain therefore puts it back before it ends.
 */
#include "BrowserHost.h"

#include "PluginGlobals.h"

#include <cstring>

using namespace browser;

TEST(PluginModule, MimeDescriptionListsTheFiveTypes)
{
    EXPECT_STREQ(NP_GetMIMEDescription(),
                 "chemical/x-zvx:zvx:Zelvane Document;chemical/x-zvxml:zvxml:Zelvane XML Document;"
                 "chemical/x-zelvane:zvt:Zelvane Document;chemical/x-jcamp-dx:jdx:JCAMP-DX Spectrum;"
                 "chemical/x-spectra:spc:Galactic SPC Spectrum");
}

// Checked against the functions themselves, so an entry assigned to the wrong slot of the table
// fails here.
TEST(PluginModule, EntryTableNamesEveryInstanceEntry)
{
    const NPPluginFuncs& funcs = Plugin();
    EXPECT_EQ(funcs.version, 11);
    EXPECT_EQ(funcs.size, sizeof(NPPluginFuncs));
    EXPECT_EQ(funcs.newp, &NPP_New);
    EXPECT_EQ(funcs.getvalue, &NPP_GetValue);
    EXPECT_EQ(funcs.setvalue, &NPP_SetValue);
    EXPECT_EQ(funcs.javaClass, nullptr);
}

// What a browser's table gives depends on its version; a short table is copied and refused.
TEST(PluginModule, BrowserTableIsCopiedByVersion)
{
    Plugin();
    struct Case {
        std::uint16_t minor;
        std::size_t size;
        NPError answer;
        bool scripting;
        bool timers;
    };
    // The minor version decides which entries survive: 14 keeps createobject but loses
    // popupcontextmenu, and 13 loses both. The last case has version 27 but a size one pointer
    // below the minimum: the answer is 1, yet createobject is still copied and only
    // popupcontextmenu stays null.
    for (const Case& c :
         {Case{27, sizeof(NPNetscapeFuncs), 0, true, true}, Case{14, sizeof(NPNetscapeFuncs), 0, true, false},
          Case{13, sizeof(NPNetscapeFuncs), 0, false, false},
          Case{27, kMinBrowserFuncsSize - sizeof(void*), 1, true, false}}) {
        SCOPED_TRACE(c.minor);
        NPNetscapeFuncs table = MakeTable(c.minor);
        table.size = static_cast<std::uint16_t>(c.size);
        // Set in each table, so a null in gEntryFuncs afterwards comes from the copying and not
        // from a gap in the source.
        table.popupcontextmenu = [](NPP, NPNSMenu*) -> NPError { return 0; };
        EXPECT_EQ(NP_Initialize(&table), c.answer);
        // Holds for the refused table too: its size and memory entries are copied although the
        // call answers 1.
        EXPECT_EQ(gEntryFuncs.size, c.size);
        EXPECT_EQ(gEntryFuncs.memalloc, &MemAlloc);
        EXPECT_EQ(gEntryFuncs.createobject != nullptr, c.scripting);
        EXPECT_EQ(gEntryFuncs.popupcontextmenu != nullptr, c.timers);
    }
    // The last case leaves a short table behind; handing over the regular one keeps it from
    // reaching later tests.
    Plugin();
}

TEST(PluginModule, OldBrowsersGetNoNotifyingRequests)
{
    Plugin();
    NPNetscapeFuncs table = MakeTable(8);
    NP_Initialize(&table);
    // The counter belongs to the shared browser and may already be above zero, so only its change
    // is compared.
    const int before = Browser().notifyCalls;
    EXPECT_EQ(NPN_GetURLNotify(nullptr, "http://x/", nullptr, nullptr), NPERR_INCOMPATIBLE_VERSION_ERROR);
    EXPECT_EQ(Browser().notifyCalls, before);
    // Without the scripting entries nothing is created and nothing retained.
    EXPECT_EQ(NPN_CreateObject(reinterpret_cast<NPP>(1), reinterpret_cast<NPClass*>(1)), nullptr);
    EXPECT_EQ(NPN_RetainObject(nullptr), nullptr);
    EXPECT_EQ(NPN_PopUpContextMenu(nullptr, nullptr), NPERR_INCOMPATIBLE_VERSION_ERROR);
    // The two sides are reported separately: the browser's minor is the 8 of the table made above,
    // while the plug-in's own stays 24.
    int pluginMajor = 0, pluginMinor = 0, browserMajor = 0, browserMinor = 0;
    NPN_Version(&pluginMajor, &pluginMinor, &browserMajor, &browserMinor);
    EXPECT_EQ(pluginMinor, 24);
    EXPECT_EQ(browserMinor, 8);
    Plugin();
}

TEST(PluginModule, InstanceEntriesRefuseMissingInstances)
{
    NPPluginFuncs& funcs = Plugin();
    // Value-initialised, so pdata is null: an instance record exists but no plug-in object hangs
    // on it. Most entries answer this differently from a null instance; destroy, for example,
    // gives the invalid-plugin error instead of the invalid-instance one.
    NPP_t empty{};
    EXPECT_EQ(funcs.newp(nullptr, nullptr, NP_EMBED, 0, nullptr, nullptr, nullptr), NPERR_INVALID_INSTANCE_ERROR);
    EXPECT_EQ(funcs.destroy(nullptr, nullptr), NPERR_INVALID_INSTANCE_ERROR);
    EXPECT_EQ(funcs.destroy(&empty, nullptr), NPERR_INVALID_PLUGIN_ERROR);
    EXPECT_EQ(funcs.setwindow(&empty, nullptr), NPERR_INVALID_PLUGIN_ERROR);
    EXPECT_EQ(funcs.getvalue(&empty, NPPVpluginScriptableNPObject, nullptr), NPERR_GENERIC_ERROR);
    EXPECT_EQ(funcs.writeready(nullptr, nullptr), -1);
    EXPECT_EQ(funcs.write(&empty, nullptr, 0, 0, nullptr), -1);
    EXPECT_EQ(funcs.destroystream(&empty, nullptr, NPRES_DONE), NPERR_GENERIC_ERROR);
    EXPECT_EQ(funcs.event(&empty, nullptr), 0);
    EXPECT_EQ(funcs.setvalue(nullptr, NPNVxDisplay, nullptr), NPERR_INVALID_INSTANCE_ERROR);
    // The exception among these entries: setvalue accepts a record without a plug-in object and
    // reports success.
    EXPECT_EQ(funcs.setvalue(&empty, NPNVxDisplay, nullptr), NPERR_NO_ERROR);
}

TEST(PluginModule, BrowserWithoutCoreGraphicsGetsNoInstance)
{
    // The flag matters only while the element is being constructed, which is when the instance is
    // requested. It is set back at once because the browser is shared with the other tests.
    Browser().coreGraphics = false;
    Element element(Attributes{});
    Browser().coreGraphics = true;
    EXPECT_EQ(element.status, NPERR_INCOMPATIBLE_VERSION_ERROR);
    EXPECT_EQ(element.npp.pdata, nullptr);
}

TEST(PluginModule, ScriptableIIDIsAFreshBlockInBrowserMemory)
{
    Element element(Attributes{});
    void* first = nullptr;
    void* second = nullptr;
    // Each successful call hands the caller a block of its own, which is why both are released
    // with MemFree below.
    ASSERT_EQ(Plugin().getvalue(&element.npp, NPPVpluginScriptableIID, &first), NPERR_NO_ERROR);
    ASSERT_EQ(Plugin().getvalue(&element.npp, NPPVpluginScriptableIID, &second), NPERR_NO_ERROR);
    EXPECT_NE(first, second);
    EXPECT_TRUE(Browser().blocks.count(first));
    const std::uint8_t expected[16] = {0x67, 0x85, 0x71, 0xc7, 0x0d, 0x29, 0x0f, 0x41,
                                       0xa0, 0xa3, 0x3a, 0x5b, 0xab, 0xac, 0x75, 0x4f};
    EXPECT_EQ(std::memcmp(first, expected, 16), 0);
    MemFree(first);
    MemFree(second);
    // Every other variable is the instance's own question, which it does not answer.
    EXPECT_EQ(Plugin().getvalue(&element.npp, NPPVpluginNameString, &first), NPERR_GENERIC_ERROR);
}

TEST(PluginModule, TwoInstancesShareOneSetUpAndTheNewerComesFirst)
{
    Element first(Attributes{{"ID", "1"}});
    Element second(Attributes{{"ID", "2"}});
    ASSERT_EQ(first.status, NPERR_NO_ERROR);
    ASSERT_EQ(second.status, NPERR_NO_ERROR);
    // Still one run after two instances: the set-up belongs to the module, not to the instance.
    EXPECT_EQ(PluginSetUpRuns(), 1);
    ASSERT_NE(GetPluginList(), nullptr);
    EXPECT_EQ(GetPluginList()->Plugins().front(), second.Instance());
    EXPECT_NE(first.GetDocument(), nullptr);
    EXPECT_NE(first.GetDocument(), second.GetDocument());
    EXPECT_EQ(Plugin_GetPlugin(first.GetDocument()), first.Instance());
    // An exact count, so it relies on no instance of another test still being alive.
    EXPECT_EQ(Plugin_NumVisiblePlugins(false), 2);
}

TEST(PluginModule, DestroyedInstanceLeavesTheList)
{
    // Held by pointer so that the instance can be destroyed in the middle of the test.
    auto element = std::make_unique<Element>(Attributes{});
    CZVPlugin* instance = element->Instance();
    ASSERT_TRUE(GetPluginList()->Contains(instance));
    element.reset();
    // The object is gone by now; its old address serves only as a value to look up and must not be
    // dereferenced.
    EXPECT_FALSE(GetPluginList()->Contains(instance));
}

TEST(PluginGlobals, CaseInsensitivePrefixComparison)
{
    EXPECT_EQ(strnicmp("FILE:///tmp/a.mol", "file://", 7), 0);
    // The result is the difference of the upper-cased characters at the first mismatch, here 88 -
    // 69 = 19.
    EXPECT_EQ(strnicmp("filX://", "file://", 7), 'X' - 'E');
    // A string that ends early compares as 0 at that place, giving 0 - 76 = -76. Folding to lower
    // case would give -108.
    EXPECT_EQ(strnicmp("fi", "file://", 7), 0 - 'L');
}

TEST(PluginGlobals, GlobalDocumentAndActiveWindow)
{
    // A made-up address that is never dereferenced; it works only as long as the setter and getter
    // just pass the pointer along.
    auto* document = reinterpret_cast<Document*>(0x10);
    SetGlobalPluginDocument(document);
    SetGlobalPluginDocument(document);
    EXPECT_EQ(GetGlobalPluginDocument(), document);
    SetGlobalPluginDocument(nullptr);
    EXPECT_EQ(GetGlobalPluginDocument(), nullptr);
    EXPECT_FALSE(IsAlwaysDraw());
    EXPECT_EQ(FontMgr_Init(), 0);
}

TEST(PluginGlobals, PreferenceDomainIsMadeOnceFromTheHostsIdentifier)
{
    // An earlier test may already have caused the name to be made, and it would then be returned
    // whatever the bundle says.
    ResetPluginNameSpaceForTesting();
    platformtest::TempFolder bundle("plugin-bundle");
    platformtest::WriteFile(bundle / "Info.plist",
                            "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>CFBundleIdentifier</key>"
                            "<string>com.example.Browser</string></dict></plist>");
    compat::SetMainBundleFolderForTesting(bundle.Path());
    EXPECT_EQ(compat::CFStringToUTF8(GetPluginNameSpace()), "org.tolvarine.ZelvanePlugin.Browser");
    platformtest::WriteFile(bundle / "Info.plist",
                            "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>CFBundleIdentifier</key>"
                            "<string>example.Browser</string></dict></plist>");
    compat::SetMainBundleFolderForTesting(bundle.Path());
    // The new identifier has no effect yet, because the name made first is kept. Only after the
    // reset below is it read, and this two-part identifier then gives the current application's
    // domain.
    EXPECT_EQ(compat::CFStringToUTF8(GetPluginNameSpace()), "org.tolvarine.ZelvanePlugin.Browser");
    ResetPluginNameSpaceForTesting();
    EXPECT_EQ(GetPluginNameSpace(), compat::kCFPreferencesCurrentApplication);
    // Ends the override before the temporary folder goes, and the reset after it drops the name
    // derived from that folder.
    compat::SetMainBundleFolderForTesting(std::nullopt);
    ResetPluginNameSpaceForTesting();
}
