/*
 * Writes a small GUI folder to disk, loads it into a context and checks the texts, menus, themes
 * and graphics that the context then answers with. The fixture only writes files and makes an
 * empty context current; nothing is read until a test calls Load with a language and a theme. One
 * test goes through the program's own set-up instead, for which it swaps global services and the
 * search path and puts them back. The closing tests load the description from the source tree and
 * try the menu bar functions with no context. The current context is global, so it is cleared
 * before each test builds on it.
 */
#include "GuiFolder.h"
#include "CwFile.h"
#include "FileReference.h"
#include "GuiCommands.h"
#include "GuiContext.h"
#include "GuiMenuBar.h"
#include "GuiMenus.h"
#include "PreferenceStore.h"
#include "VersionInfo.h"
#include "ZvPreferenceService.h"
#include "ZvShellService.h"
#include "compatCFBundle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using namespace ToolbarContext;
namespace fs = std::filesystem;

namespace {

// Widens the path byte by byte, so ASCII paths come through unchanged. The step through unsigned
// char matters for bytes above 0x7F: 0xE9 becomes 0x00E9, where a signed char would give 0xFFE9.
std::shared_ptr<FileReference> Ref(const fs::path& path)
{
    std::u16string wide;
    for (const char c : path.string())
        wide += static_cast<char16_t>(static_cast<unsigned char>(c));
    return FileReference::SCreate(wide);
}

// An existing file is replaced, which the set-up test uses to change the configuration. The
// temporary stream closes at the end of its statement, so the text is on disk when this returns.
void Write(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// std sets a button height but no width, so a test can tell a written value from a default. The id
// and the shown name of each theme differ, which lets themes be looked up by either.
const std::string kConfiguration = R"(<GUIConfig availableThemes="std dark">
  <Theme uniqueID="std" stdButtonHeight="30px">Standard</Theme>
  <Theme uniqueID="dark" primaryToolbars="main" visibleToolbars="main">Dark</Theme>
</GUIConfig>)";

// A GUI folder of our own: Common with texts in two languages, menus, graphics and a theme
// folder; the product's folder with its own configuration.
class GuiFolder : public ::testing::Test {
protected:
    GuiFolder()
    {
        // The process number keeps test programs that run at the same time out of each other's
        // folders; the removal clears what an earlier run with the same number left behind.
        root = fs::temp_directory_path() / ("tolvarine-gui-" + std::to_string(::getpid()));
        fs::remove_all(root);
        gui = root / "Items" / "GUI";
        // Asked of the program instead of written here, because loading looks for the product's
        // folder under this name.
        product = VersionInfo::SCreate()->GetUIConfigFolderName();
        const fs::path common = gui / "Common";
        Write(common / "XML" / "Configuration" / "GUI.xml", kConfiguration);
        // Menu_File has translations and Item_Quit has none, so one title is replaced and the
        // other falls back to its own text. The unknown element must not stop the rest from
        // loading.
        Write(common / "XML" / "Menus" / "menus.xml", R"(<MenuSet><MenuBar>
            <Menu uniqueID="file"><Title localizationName="Menu_File">File</Title>
              <TextMenuItem uniqueID="quit"><Title localizationName="Item_Quit">Quit</Title></TextMenuItem>
            </Menu><Unknown/></MenuBar></MenuSet>)");
        // A TextSet inside an unknown root, which loading has to pass over.
        Write(common / "XML" / "Menus" / "other.xml", "<Unknown><TextSet/></Unknown>");
        // These files hold well-formed texts in places or under names that must not be read;
        // finding "txt" or "top" later would show that a folder rule was dropped.
        Write(common / "XML" / "Menus" / "ignored.txt", "<TextSet><Text uniqueID=\"txt\">no</Text></TextSet>");
        Write(common / "XML" / "top.xml", "<TextSet><Text uniqueID=\"top\">no</Text></TextSet>");
        Write(common / "XML" / "Broken" / "broken.xml", "<TextSet><Text uniqueID=\"broken\">");
        // The set "tip" gives its texts numbered names: the first answers to its own id "a" and to
        // "tip1", the second, which has no id, to "tip2".
        Write(common / "XML" / "Locales" / "en" / "texts.xml", R"(<TextSet>
            <Text uniqueID="Menu_File">File (en)</Text><Text uniqueID="only_en">English</Text>
            <Text uniqueID="fmt">Saving ^0 of ^1 ^0</Text><Text uniqueID="empty"/>
            <TextSet uniqueID="tip"><Text uniqueID="a">x</Text><Text>y</Text></TextSet></TextSet>)");
        // Holds just one of the English texts, so a French load must take the others from English.
        Write(common / "XML" / "Locales" / "fr" / "texts.xml",
              R"(<TextSet><Text uniqueID="Menu_File">Fichier</Text></TextSet>)");
        // foo takes its file name from its id, and the second graphic takes its id from its file
        // name. none has no file on disk, and alias points at foo.
        Write(common / "XML" / "Graphics" / "graphics.xml", R"(<GraphicSet>
            <Graphic uniqueID="foo"/><Graphic fileName="x"/><Graphic uniqueID="none"/>
            <Graphic uniqueID="alias" sharedGraphic="foo" fileName="ignored"/></GraphicSet>)");
        Write(common / "Images" / "Medium" / "foo.png", "png");
        // x exists in Small and Large but not in Medium, so a request for Medium has to choose
        // between the two.
        Write(common / "Images" / "Small" / "x.png", "png");
        Write(common / "Images" / "Large" / "x.png", "png");
        // The folder carries the theme's shown name, "Dark", not its id "dark".
        Write(common / "Themes" / "Dark" / "XML" / "Menus" / "dark.xml",
              R"(<TextSet><Text uniqueID="themed">dark</Text></TextSet>)");
        Write(gui / product / "XML" / "Configuration" / "GUI.xml",
              R"(<GUIConfig availableThemes=""><Theme uniqueID="prod">Product</Theme></GUIConfig>)");
        // Any context left by an earlier test goes first, so that texts and commands start from
        // nothing.
        Context::SSetCurrentContext(nullptr);
        context = Context::SCreate(30);
        Context::SSetCurrentContext(context);
    }
    ~GuiFolder() override
    {
        // No context stays current once the files it was loaded from are gone.
        Context::SSetCurrentContext(nullptr);
        fs::remove_all(root);
    }
    // The theme may be given by id or by shown name, as the tests do with "std" and "Dark".
    void Load(const std::u16string& language, const std::string& theme)
    {
        context->LoadGUIFolder(Ref(gui), language, product, theme);
    }
    fs::path root, gui;
    std::string product;
    std::shared_ptr<Context> context;
};

TEST_F(GuiFolder, ValidityNeedsCommonTheProductAndTheTheme)
{
    EXPECT_TRUE(Context::SGUIFolderIsValid(Ref(gui), product, "std"));
    EXPECT_TRUE(Context::SGUIFolderIsValid(Ref(gui), product, "Dark"));  // by display name
    // prod is described in the product's configuration alone, so both configurations are searched.
    EXPECT_TRUE(Context::SGUIFolderIsValid(Ref(gui), product, "prod"));
    EXPECT_FALSE(Context::SGUIFolderIsValid(Ref(gui), product, "missing"));
    EXPECT_FALSE(Context::SGUIFolderIsValid(Ref(gui), "Other", "std"));
    EXPECT_FALSE(Context::SGUIFolderIsValid(Ref(root / "nowhere"), product, "std"));
    // The product's folder still describes prod, but without Common beside it the GUI folder does
    // not count as valid.
    fs::rename(gui / "Common", gui / "Moved");
    EXPECT_FALSE(Context::SGUIFolderIsValid(Ref(gui), product, "prod"));
}

TEST_F(GuiFolder, FilesLoadByFolderRulesAndTheUsersLanguageWins)
{
    Load(u"fr", "std");
    EXPECT_EQ(Context::SGetLocalizedText("Menu_File"), "Fichier");
    EXPECT_EQ(Context::SGetLocalizedText("only_en"), "English");
    // Not "xml" files directly in a subfolder, a broken file: nothing from them.
    for (const char* name : {"txt", "top", "broken"})
        EXPECT_EQ(Context::SGetLocalizedText(name), std::nullopt) << name;
    // The same text under its own id and under its number within the set.
    EXPECT_EQ(Context::SGetLocalizedText("a"), "x");
    EXPECT_EQ(Context::SGetLocalizedText("tip1"), "x");
    EXPECT_EQ(Context::SGetLocalizedText("tip2"), "y");
    EXPECT_EQ(Context::SGetLocalizedText("Item_Quit"), "Quit");  // the element's own text as default
    EXPECT_EQ(Context::SGetLocalizedText("themed"), std::nullopt);  // the theme has no folder of its own
    // The theme writes "30px" for the height, read as 30. It writes no width, so 26 is the
    // default.
    EXPECT_EQ(Theme::SGetDefaultToolbarButtonHeight(), 30);
    EXPECT_EQ(Theme::SGetDefaultToolbarButtonWidth(), 26);
    EXPECT_EQ(context->GetAvailableThemeIDs(), (std::vector<std::string>{"std", "dark"}));
    const auto file = Context::SGetMenuForID("file");
    ASSERT_TRUE(file);
    // The title follows its localization name into the user's language, in preference to the
    // "File" written in the element.
    EXPECT_EQ(file->GetTitle()->GetUserViewableString(), "Fichier");

    // Formatting with placeholders and the written button separator.
    EXPECT_EQ(Context::SGetLocalizedFormattedText("fmt", 0), std::nullopt);  // no text "fmt0"
    // Each argument replaces the first occurrence of its placeholder: "Saving ^0 of ^1 ^0" with
    // "2" and "5" keeps the second ^0.
    EXPECT_EQ(Context::SGetLocalizedFormattedText(Context::SGetLocalizedText("fmt"), "2", "5"), "Saving 2 of 5 ^0");
    // The input spells the separator as a backslash and three digits, and the result holds the
    // single character 1. The expected string is joined from two pieces because in "\x01Cancel"
    // the C and the a would be read as further hexadecimal digits.
    EXPECT_EQ(Context::SGetLocalizedFormattedText(std::string("OK\\001Cancel")), std::string("OK\x01") + "Cancel");
    EXPECT_EQ(Context::SGetLocalizedFormattedText(Context::SGetLocalizedText("empty")), std::nullopt);
}

TEST_F(GuiFolder, ThemesByNameLoadTheirFolderAndGraphicsFindTheirSizes)
{
    Load(u"en", "Dark");
    EXPECT_EQ(Context::SGetLocalizedText("Menu_File"), "File (en)");
    EXPECT_EQ(Context::SGetLocalizedText("themed"), "dark");
    ASSERT_TRUE(Context::SGetCurrentTheme());
    // The theme was asked for as "Dark"; the theme found answers with its id.
    EXPECT_EQ(Context::SGetCurrentTheme()->GetUniqueID(), "dark");
    EXPECT_EQ(Context::SGetCurrentTheme()->GetMainToolbarIDs(), (std::set<std::string>{"main"}));

    const auto foo = Context::SGetCachedGraphic("foo");
    ASSERT_TRUE(foo);
    EXPECT_TRUE(foo->IsAvailable(Graphic::kMedium));
    // Only Medium has a file, so the small and the large request both fall back to it.
    for (const auto size : {Graphic::kSmall, Graphic::kMedium, Graphic::kLarge})
        EXPECT_EQ(foo->GetBestSizeFile(size)->GetName(), u"foo.png");
    const auto x = Context::SGetCachedGraphic("x");  // its file name is its id
    ASSERT_TRUE(x);
    // With no medium file the large one is preferred to the small one. Both files are called
    // x.png, so the parent folder is what tells them apart.
    EXPECT_EQ(x->GetBestSizeFile(Graphic::kMedium)->GetParentFileRefPtr()->GetName(), u"Large");
    EXPECT_EQ(x->GetBestSizeFile(Graphic::kSmall)->GetParentFileRefPtr()->GetName(), u"Small");
    const auto none = Context::SGetCachedGraphic("none");
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->IsAvailable(Graphic::kSmall));
    // Without a file in any size, every request here must end in the same answer.
    EXPECT_EQ(none->GetBestSizeFile(Graphic::kLarge), none->GetBestSizeFile(Graphic::kSmall));
    EXPECT_EQ(Context::SGetCachedGraphic("alias"), nullptr);  // it names foo and is foo itself
    EXPECT_EQ(Context::SGetCurrentImageFolder(), nullptr);  // only while loading

    // Outside loading a graphic has no image folder and no files, and reports nothing.
    const auto alone =
        Graphic::SCreate(*LiteXMLParser::SCreate(std::string("<Graphic uniqueID=\"q\"/>"))->GetNthElement(0));
    EXPECT_FALSE(alone->IsAvailable(Graphic::kSmall));
    // The name is still worked out from the id, with the extension added, though there is no
    // folder in which to look for it.
    EXPECT_EQ(alone->GetFileName(), u"q.png");
}

TEST_F(GuiFolder, AvailableThemesAreCachedPerFolder)
{
    Load(u"en", "std");
    const auto themes = context->GetAvailableThemes(product);
    ASSERT_EQ(themes.size(), 2u);  // the product's empty list leaves Common's
    EXPECT_EQ(themes[0]->GetUniqueID(), "std");
    // The product's folder disappears between the two calls; the second still answers with two
    // themes, as the first did.
    fs::remove_all(gui / product);
    EXPECT_EQ(context->GetAvailableThemes(product).size(), 2u);
}

// Answers every string preference with the same theme, whatever name is asked for.
class ThemePreference : public ZvPreferenceService {
public:
    explicit ThemePreference(std::string theme)
        : m_theme(std::move(theme))
    {
    }
    std::string GetPrefString(const char*) override { return m_theme; }

private:
    std::string m_theme;
};

// Counts the folder menus that the set-up asks the shell for.
class FolderMenuShell : public ZvShellService {
public:
    void BuildSamplesMenu() override { ++samples; }
    void BuildScriptsMenu() override { ++scripts; }
    int samples = 0;
    int scripts = 0;
};

TEST_F(GuiFolder, SetUpFindsTheFolderOnTheItemsPathAndFallsBackToTheDefaultTheme)
{
    const auto shell = std::make_shared<FolderMenuShell>();
    const auto previousShell = ZvServices::Shell().Install(shell);
    // Replaces the fixture's configuration, so that Common now describes this one theme and
    // neither "std" nor "dark".
    Write(gui / "Common" / "XML" / "Configuration" / "GUI.xml",
          R"(<GUIConfig><Theme uniqueID="ZelvaneThemeID">Standard</Theme></GUIConfig>)");
    // Points the bundle at a folder that is not there, so the GUI folder can be found through the
    // items path alone.
    compat::SetMainBundleFolderForTesting(root / "NoBundle");
    CwFile items;
    // The path names the folder that contains GUI, not GUI itself.
    items.SetFullPathName((root / "Items").string());
    ReplaceZVItemsSearchPath({items});
    const auto previous = ZvServices::Preferences().Install(std::make_shared<ThemePreference>("ZelvaneThemeID"));
    // This is both input and output: no theme is called "elsewhere", so the search settles on the
    // default and writes its id back.
    std::string theme = "elsewhere";
    ASSERT_TRUE(GetGUIFolder(theme));
    EXPECT_EQ(theme, kDefaultThemeID);
    const auto made = ZVSetupXMLToolbars(true);
    ASSERT_TRUE(made);
    EXPECT_TRUE(Context::SGetMenuForID("file"));
    // This command is not in the fixture's files, so a number for it shows that the set-up added
    // the program's tools as well.
    EXPECT_NE(Context::SGetCommandFromXMLEnumeration("chooseBondTool_Wedged"), 0u);
    EXPECT_TRUE(made->HasTimer());
    EXPECT_EQ(shell->samples, 1);
    EXPECT_EQ(shell->scripts, 1);

    // Without a folder for any theme: no context.
    fs::remove_all(gui / "Common");
    // A failed set-up gives back nothing and also clears the current context, although the earlier
    // call had made one.
    EXPECT_FALSE(ZVSetupXMLToolbars(true));
    EXPECT_FALSE(Context::SHasContext());
    EXPECT_EQ(shell->samples, 1) << "no folder menus without a GUI folder";
    // The services, the search path and the bundle folder are global and must be put back for the
    // tests that follow.
    ZvServices::Shell().Install(previousShell);
    ZvServices::Preferences().Install(previous);
    ReplaceZVItemsSearchPath({});
    compat::SetMainBundleFolderForTesting(std::nullopt);
}

}  // namespace

namespace {

// Does nothing: the test needs quit to be a registered command and never runs it.
void QuitHere(Document*, CommandNumber) { }
EnableStatus Always(EnableVisitor*) { return kEnabled; }

// The program's own description: a main bar of File, Edit and Help whose items name registered
// commands, and Ctrl key equivalents that reach them.
TEST(ShippedGuiDescription, GivesTheMenuBarAndItsKeys)
{
    Context::SSetCurrentContext(nullptr);
    const auto context = Context::SCreate(30);
    Context::SSetCurrentContext(context);
    const CommandNumber quit = CommandCode("quit");
    auto* handler = new VoidCommandHandlerDocCmd(quit, "quit", QuitHere, Always, nullptr);
    // Marked as owned, so the test does not delete it; it is taken out by its number at the end.
    handler->SetOwned(true);
    const fs::path gui = fs::path(TOLVARINE_SOURCE_DATA) / "SpecialPurpose" / "GUI";
    const std::string product = VersionInfo::SCreate()->GetUIConfigFolderName();
    ASSERT_TRUE(Context::SGUIFolderIsValid(Ref(gui), product, kDefaultThemeID));
    // The samples list stands in the File menu for its entries.
    context->RegisterSource({0, kDataSourceStringArray, "availableSamples", {}});
    const std::uint32_t samples = StatusBroadcaster::SGetDataSourceFromTag("availableSamples");
    // The second entry is a placeholder for an empty list. It must give no item, so Benzene is
    // followed directly by a separator.
    StatusBroadcaster::SSetSourcedStringArray(samples, {{0x1234, "Benzene", {}}, {kDisabledDummyCommand, "none", {}}},
                                              false);
    // So does the stationery list, and the changing titles read their text sources.
    context->RegisterSource({0, kDataSourceStringArray, "availableStationery", {}});
    StatusBroadcaster::SSetSourcedStringArray(StatusBroadcaster::SGetDataSourceFromTag("availableStationery"),
                                              {{0x1235, "Letter", {}}}, false);
    context->RegisterSource({0, kDataSourceString, "quitTitle", {}});
    // The Quit title comes from this source. No source is set for the Close title, which is why
    // that item is expected to be missing.
    StatusBroadcaster::SSetSourcedString(StatusBroadcaster::SGetDataSourceFromTag("quitTitle"), "Quit");
    context->LoadGUIFolder(Ref(gui), u"en", product, kDefaultThemeID);

    const std::vector<DescribedMenu> menus = DescribedMainMenuBar();
    // Checked first, because the lines below index all nine menus.
    ASSERT_EQ(menus.size(), 9u);
    EXPECT_EQ(menus[0].title, "File");
    EXPECT_EQ(menus[1].title, "Edit");
    EXPECT_EQ(menus[2].title, "Structure");
    EXPECT_EQ(menus[3].title, "Object");
    EXPECT_EQ(menus[4].title, "Text");
    EXPECT_EQ(menus[5].title, "Color");
    EXPECT_EQ(menus[6].title, "Window");
    EXPECT_EQ(menus[7].title, "Online");
    EXPECT_EQ(menus[8].title, "Help");
    ASSERT_FALSE(menus[0].items.empty());
    EXPECT_EQ(menus[0].items.back().title, "Quit");
    EXPECT_EQ(menus[0].items.back().command, quit);
    // The checks below read up to index 5, which needs at least six items.
    ASSERT_GT(menus[0].items.size(), 5u);
    EXPECT_EQ(menus[0].items[1].title, "Letter");
    EXPECT_EQ(menus[0].items[1].command, 0x1235u);
    // The separator at 3 closes the stationery group that holds Letter at 1, and the samples group
    // follows.
    EXPECT_TRUE(menus[0].items[3].separator);
    EXPECT_EQ(menus[0].items[4].title, "Benzene");
    EXPECT_EQ(menus[0].items[4].command, 0x1234u);
    EXPECT_TRUE(menus[0].items[5].separator) << "the placeholder entry is left out";
    for (const DescribedMenuItem& item : menus[0].items)
        EXPECT_NE(item.title, "Close") << "a title source without its text gives no item";
    EXPECT_TRUE(HasDescribedAccelerators());
    // The key answers with only the last flag set. Adding the first flag or clearing the last one
    // gives 0, so a near match does not trigger Quit.
    EXPECT_EQ(DescribedAcceleratorCommand('Q', false, false, true), quit);
    EXPECT_EQ(DescribedAcceleratorCommand('Q', true, false, true), 0u);
    EXPECT_EQ(DescribedAcceleratorCommand('Q', false, false, false), 0u);
    Context::SSetCurrentContext(nullptr);
    // The handler is registered globally, so clearing the context does not take it away.
    RemoveHandler(quit);
}

TEST(ShippedGuiDescription, NoContextMeansNoDescribedBar)
{
    // Without a context the three functions answer with an empty list, false and 0, so callers
    // need no check of their own.
    Context::SSetCurrentContext(nullptr);
    EXPECT_TRUE(DescribedMainMenuBar().empty());
    EXPECT_FALSE(HasDescribedAccelerators());
    EXPECT_EQ(DescribedAcceleratorCommand('Q', false, false, true), 0u);
}

}  // namespace
