#include "BrowserHost.h"

#include "PluginData.h"
#include "PluginScripting.h"
#include "ZVPExports.h"

#include "Document.h"

using namespace browser;

namespace {

constexpr double kBenzeneWeight = 78.114;
constexpr double kBenzeneExactMass = 78.04695;

std::string InlineMolfile() { return "data:chemical/x-mdl-molfile," + kBenzeneMolfile; }

void ExpectBenzene(Element& element)
{
    EXPECT_EQ(element.CallForText("getFormula"), "C6H6");
    EXPECT_NEAR(element.CallForDouble("getMolWeight"), kBenzeneWeight, 0.01);
    EXPECT_NEAR(element.CallForDouble("getExactMass"), kBenzeneExactMass, 0.0005);
}

}  // namespace

TEST(PluginPage, InlineSourceIsReadWhenTheWindowComes)
{
    Element element(Attributes{{"SRC", InlineMolfile()}}, false);
    ASSERT_EQ(element.status, NPERR_NO_ERROR);
    EXPECT_EQ(element.Instance()->GetDataHandler().QueueSize(), 1u);
    ASSERT_EQ(element.SetWindow(), NPERR_NO_ERROR);
    EXPECT_EQ(element.Instance()->GetDataHandler().QueueSize(), 0u);
    EXPECT_EQ(element.Instance()->GetDataHandler().GetLoadState(), 2);
    ExpectBenzene(element);
    EXPECT_FALSE(element.GetDocument()->IsModified());
}

// A Base64 binary document as SRC is handed to the readers as text; the same data after it, as
// DATAURL, is decoded and added.
TEST(PluginPage, InlineBinaryDocumentsBySourceAndDataUrl)
{
    std::string base64;
    {
        Element source(Attributes{{"SRC", InlineMolfile()}});
        base64 = source.CallForText("getData", {Int(0)});
    }
    ASSERT_FALSE(base64.empty());
    const std::string url = "data:chemical/x-zvx;base64," + base64;
    Element element(Attributes{{"SRC", url}, {"DATAURL", url}});
    EXPECT_EQ(element.CallForText("getFormula"), "C12H12");
    EXPECT_FALSE(element.GetDocument()->IsModified());
    EXPECT_EQ(element.GetDocument()->GetCurFile(), nullptr);
}

TEST(PluginPage, SourceAddressIsReadFromTheDeliveredFile)
{
    platformtest::TempFolder folder("plugin-src");
    platformtest::WriteFile(folder / "benzene.mol", kBenzeneMolfile);
    const std::string path = (folder / "benzene.mol").string();
    Element element(Attributes{{"SRC", "http://example.org/benzene.mol"}, {"DONTCACHE", "true"}});
    ASSERT_EQ(element.status, NPERR_NO_ERROR);
    EXPECT_TRUE(element.Instance()->GetDataHandler().IsWaiting());
    element.Deliver("http://example.org/benzene.mol", "chemical/x-mdl-molfile", path);
    EXPECT_FALSE(element.Instance()->GetDataHandler().IsWaiting());
    ExpectBenzene(element);
    // A downloaded file is not the page's own: with DONTCACHE it goes after reading.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(PluginPage, LocalPageFileIsKeptEvenWithoutCaching)
{
    platformtest::TempFolder folder("plugin-local");
    platformtest::WriteFile(folder / "benzene.mol", kBenzeneMolfile);
    const std::string path = (folder / "benzene.mol").string();
    Element element(Attributes{{"SRC", "benzene.mol"}, {"DONTCACHE", "true"}});
    element.Deliver("file://" + path, "", path);
    ExpectBenzene(element);
    EXPECT_TRUE(std::filesystem::exists(path));
}

// The view's and the instance's window calls each take one request: the data address is asked
// for while the source's file is still on its way.
TEST(PluginPage, SourceAndDataAddressesStartAtTheFirstWindow)
{
    platformtest::TempFolder folder("plugin-both");
    platformtest::WriteFile(folder / "a.mol", kBenzeneMolfile);
    Browser().requestedURLs.clear();
    Element element(Attributes{{"SRC", "http://example.org/a.mol"}, {"DATAURL", "http://example.org/b.mol"}});
    EXPECT_EQ(Browser().requestedURLs, std::vector<std::string>{"http://example.org/b.mol"});
    EXPECT_EQ(element.Instance()->GetDataHandler().QueueSize(), 0u);
    element.Deliver("http://example.org/a.mol", "chemical/x-mdl-molfile", (folder / "a.mol").string());
    EXPECT_EQ(element.CallForText("getFormula"), "C6H6");
    EXPECT_EQ(element.Instance()->GetDataHandler().GetLoadState(), 2);
}

TEST(PluginPage, DataAddressIsAskedOfTheBrowser)
{
    Browser().requestedURLs.clear();
    Browser().getURLAnswer = NPERR_GENERIC_ERROR;
    Element element(Attributes{{"DATAURL", "http://example.org/more.mol"}});
    Browser().getURLAnswer = NPERR_NO_ERROR;
    ASSERT_EQ(Browser().requestedURLs, std::vector<std::string>{"http://example.org/more.mol"});
    // Refused: dropped, and the queue moved on.
    EXPECT_FALSE(element.Instance()->GetDataHandler().IsWaiting());
    EXPECT_EQ(element.Instance()->GetDataHandler().GetLoadState(), 2);
}

TEST(PluginData, RoundTripsByFormatNumber)
{
    Element source(Attributes{{"SRC", InlineMolfile()}});
    // SMILES is written but not read back here: reading it lays the structure out, which the
    // program's clean-up does not do yet.
    EXPECT_EQ(source.CallForText("getData", {Int(2)}), "C1=CC=CC=C1");
    for (const std::int32_t format : {0, 1, 5, 7, 11}) {
        SCOPED_TRACE(format);
        const std::string text = source.CallForText("getData", {Int(format)});
        ASSERT_NE(text, "<failed>");
        ASSERT_FALSE(text.empty());
        Element target(Attributes{});
        NPVariant result;
        ASSERT_TRUE(target.Call("putData", {Int(format), String(text)}, &result));
        EXPECT_EQ(target.CallForText("getFormula"), "C6H6");
        EXPECT_FALSE(target.GetDocument()->IsModified());
    }
}

TEST(PluginData, FormatsWithoutWritersOrReaders)
{
    Element element(Attributes{{"SRC", InlineMolfile()}});
    EXPECT_EQ(element.CallForText("getData", {Int(-1)}), "ZelvanePlugin 14.0.0.117");
    EXPECT_EQ(element.CallForText("getData", {Int(3)}), "");
    EXPECT_EQ(element.CallForText("getData", {Int(4)}), "");
    // Other numbers write a molfile, as 1 does for a drawing without a reaction.
    EXPECT_EQ(element.CallForText("getData", {Int(12)}), element.CallForText("getData", {Int(1)}));
    NPVariant result;
    // A number without a reader empties the drawing and still succeeds.
    ASSERT_TRUE(element.Call("putData", {Int(9), String("anything")}, &result));
    EXPECT_EQ(element.CallForText("getFormula"), "");
    EXPECT_EQ(element.CallForDouble("getExactMass"), 0.0);
    EXPECT_FALSE(element.GetDocument()->IsModified());
    // Text that is not Base64 leaves the document empty.
    ASSERT_TRUE(element.Call("putData", {Int(0), String("%%%")}, &result));
    EXPECT_EQ(element.CallForText("getData", {Int(1)}), "");
}

TEST(PluginScripting, ArgumentsThatFailTheCall)
{
    Element element(Attributes{{"SRC", InlineMolfile()}});
    const std::string before = element.CallForText("getData", {Int(2)});
    NPVariant result;
    EXPECT_FALSE(element.Call("getData", {}, &result));
    EXPECT_FALSE(element.Call("getData", {Int(1), Int(2)}, &result));
    EXPECT_FALSE(element.Call("getData", {Bool(true)}, &result));
    EXPECT_FALSE(element.Call("putData", {Int(2)}, &result));
    EXPECT_FALSE(element.Call("putData", {Int(2), Int(5)}, &result));
    EXPECT_FALSE(element.Call("noSuchMethod", {}, &result));
    EXPECT_EQ(element.CallForText("getData", {Int(2)}), before);
    // Numbers as doubles and as text.
    EXPECT_EQ(element.CallForText("getData", {Double(2.9)}), before);
    const std::string two = "2.9";
    EXPECT_EQ(element.CallForText("getData", {String(two)}), before);
}

TEST(PluginScripting, CommandsByName)
{
    Element element(Attributes{{"SRC", InlineMolfile()}});
    NPVariant result;
    const std::string unknown = "noSuchCommand";
    const std::string empty;
    EXPECT_FALSE(element.Call("executeCommand", {String(unknown)}, &result));
    EXPECT_FALSE(element.Call("executeCommand", {String(empty)}, &result));
    EXPECT_FALSE(element.Call("getCommandEnabled", {String(unknown)}, &result));
    EXPECT_FALSE(element.Call("executeCommand", {Int(1)}, &result));
    // Known commands answer a boolean even when it is false; a disabled one does not run (undo:
    // loading records no undo step).
    const std::string undo = "undo";
    ASSERT_TRUE(element.Call("getCommandEnabled", {String(undo)}, &result));
    ASSERT_EQ(result.type, NPVariantType_Bool);
    EXPECT_FALSE(result.value.boolValue);
    ASSERT_TRUE(element.Call("getCommandChecked", {String(undo)}, &result));
    EXPECT_EQ(result.type, NPVariantType_Bool);
    EXPECT_FALSE(element.Call("executeCommand", {String(undo)}, &result));
}

TEST(PluginScripting, ClearEmptiesAndAsksForARedraw)
{
    Element element(Attributes{{"SRC", InlineMolfile()}});
    const int redraws = Browser().forceRedraws;
    NPVariant result;
    ASSERT_TRUE(element.Call("clear", {}, &result));
    EXPECT_EQ(Browser().forceRedraws, redraws + 1);
    EXPECT_EQ(element.CallForText("getFormula"), "");
    EXPECT_EQ(element.CallForText("getAnalysis"), "");
}

TEST(PluginScripting, AnalysisOfBenzene)
{
    Element element(Attributes{{"SRC", InlineMolfile()}});
    EXPECT_EQ(element.CallForText("getAnalysis"), "C, 92.26; H, 7.74");
}

TEST(PluginScripting, SecondObjectReusesTheMethodIdentifiers)
{
    Element first(Attributes{});
    NPVariant result;
    first.Call("getFormula", {}, &result);
    ASSERT_TRUE(ScriptingIdentifiersFilled());
    const int requests = Browser().identifierRequests;
    Element second(Attributes{});
    NPObject* object = nullptr;
    ASSERT_EQ(Plugin().getvalue(&second.npp, NPPVpluginScriptableNPObject, &object), NPERR_NO_ERROR);
    second.scriptable = object;
    EXPECT_EQ(Browser().identifierRequests, requests);
    EXPECT_TRUE(object->_class->hasMethod(object, GetStringIdentifier("putData")));
    EXPECT_FALSE(object->_class->hasMethod(object, GetStringIdentifier("toString")));
}

TEST(PluginExports, HandlesFindOnlyLiveInstances)
{
    auto element = std::make_unique<Element>(Attributes{{"ID", "42"}, {"SRC", InlineMolfile()}});
    void* handle = element->Instance();
    char* text = nullptr;
    ASSERT_EQ(ZVP_GetFormula(handle, 0, &text), 5);
    EXPECT_STREQ(text, "C6H6");
    ZVP_FreeData(text);
    text = nullptr;
    const std::int32_t length = ZVP_GetData(handle, 2, &text);
    ASSERT_GT(length, 0);
    EXPECT_EQ(text[length], 0);
    ZVP_FreeData(text);
    EXPECT_NEAR(ZVP_GetMolWeight(handle, 0), kBenzeneWeight, 0.01);
    // Nothing is selected.
    EXPECT_EQ(ZVP_GetExactMass(handle, 1), 0.0);
    ZVP_FreeData(nullptr);
    element.reset();
    char* untouched = reinterpret_cast<char*>(0x1);
    EXPECT_EQ(ZVP_GetFormula(handle, 0, &untouched), 0);
    EXPECT_EQ(ZVP_GetData(handle, 2, &untouched), 0);
    EXPECT_EQ(untouched, reinterpret_cast<char*>(0x1));
    EXPECT_EQ(ZVP_GetExactMass(handle, 0), 0.0);
    ZVP_PutData(handle, 2, "C", 1);
    ZVP_Clear(handle);
}

TEST(PluginExports, PutAndClearWorkOnTheInstancesDocument)
{
    Element element(Attributes{});
    void* handle = element.Instance();
    char* text = nullptr;
    EXPECT_EQ(ZVP_GetData(handle, 2, &text), 0);
    EXPECT_EQ(text, nullptr);
    ZVP_PutData(handle, 1, kBenzeneMolfile.data(), static_cast<std::int32_t>(kBenzeneMolfile.size()));
    EXPECT_NEAR(ZVP_GetExactMass(handle, 0), kBenzeneExactMass, 0.0005);
    ZVP_Clear(handle);
    EXPECT_EQ(ZVP_GetExactMass(handle, 0), 0.0);
}

TEST(PluginExports, PeerGoesThroughTheExports)
{
    Element element(Attributes{{"SRC", InlineMolfile()}});
    auto* peer = static_cast<nsScriptablePeer*>(element.Instance()->GetScriptablePeer());
    char* text = nullptr;
    ASSERT_EQ(peer->GetFormula("0", &text), NS_OK);
    EXPECT_STREQ(text, "C6H6");
    MemFree(text);
    ASSERT_EQ(peer->GetMolWeight("0", &text), NS_OK);
    EXPECT_STREQ(text, "78.114000") << "printed with %f";
    MemFree(text);
    void* found = nullptr;
    const std::uint32_t count = peer->RefCount();
    EXPECT_EQ(peer->QueryInterface(kClassInfoIID, nullptr), NS_ERROR_NULL_POINTER);
    EXPECT_EQ(peer->RefCount(), count);
    EXPECT_EQ(peer->QueryInterface(kClassInfoIID, &found), NS_OK);
    EXPECT_EQ(peer->RefCount(), count + 1);
    std::uint8_t other[16] = {1};
    EXPECT_EQ(peer->QueryInterface(other, &found), NS_ERROR_NO_INTERFACE);
    EXPECT_EQ(found, nullptr);
    std::uint32_t flags = 0;
    EXPECT_EQ(peer->GetFlags(&flags), NS_OK);
    EXPECT_EQ(flags, 24u);
    ASSERT_EQ(peer->Clear(), NS_OK);
    EXPECT_EQ(peer->GetData("2", &text), NS_ERROR_NULL_POINTER);
    ASSERT_EQ(peer->GetExactMass("0", &text), NS_OK);
    EXPECT_STREQ(text, "0.000000");
    MemFree(text);
    peer->Release();
    peer->Release();
}

TEST(PluginData, InlineDataUrls)
{
    struct Case {
        std::string url;
        bool inline_;
        std::string mime;
        std::string payload;
        bool base64;
    };
    for (const Case& c :
         {Case{"data:chemical/x-zvx;base64,QUJD", true, "chemical/x-zvx", "QUJD", true},
          Case{"data:;base64,QUJD", true, ";base64", "QUJD", false},
          Case{"data:text/plain,a%20b,c", true, "text/plain", "a%20b,c", false},
          Case{"Data:text/plain,x", false, "", "", false}, Case{"data:text/plain", false, "", "", false}}) {
        SCOPED_TRACE(c.url);
        std::string payload;
        std::string mime;
        bool base64 = false;
        ASSERT_EQ(CZVPluginDataHandler::GetInlineData(c.url, &payload, &mime, &base64), c.inline_);
        if (!c.inline_)
            continue;
        EXPECT_EQ(mime, c.mime);
        EXPECT_EQ(payload, c.payload);
        EXPECT_EQ(base64, c.base64);
    }
}

TEST(PluginData, DeliveredFilePaths)
{
    EXPECT_EQ(PrepareStreamFilePath("/tmp/cache/a.mol", "http://x/a.mol"), "/tmp/cache/a.mol");
    EXPECT_EQ(PrepareStreamFilePath("", "file:///home/me/my%20mol.mol"), "home/me/my mol.mol");
    EXPECT_EQ(PrepareStreamFilePath(nullptr, "file:///C|/a%2"), "C:/a%2");
    EXPECT_EQ(PrepareStreamFilePath("x\\\\\\server\\a.mol", nullptr), "\\\\server\\a.mol");
}

TEST(PluginData, SuperscriptChargeIsSpacedFromADigitOnly)
{
    // Sulfate: S O4 then the superscript 2-.
    EXPECT_EQ(SpaceFormula("SO42-", {0, 0, 32, 64, 64}), "SO4 2-");
    // Ammonium: the plus sign is neither letter nor digit.
    EXPECT_EQ(SpaceFormula("NH4+", {0, 0, 32, 64}), "NH4+");
    EXPECT_EQ(SpaceFormula("", {}), "");
}
