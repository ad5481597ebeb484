/*
 * Turns definition text into menu commands through PublishOnlineMenu and checks the three places
 * where the result shows: the list published under kOnlineExtensionsTag, the handlers held by
 * CommandStash, and the properties attached to each command number. The fixture uses the real GUI
 * model, so a toolbar button and the handler factories can be checked against the same entries.
 * Publishing again replaces the previous entries, which both the table of parsing cases and the
 * clean-up depend on. The tests at the end need no fixture: they check the fallback for titles and
 * the rule that sorts items into kinds.
 */
#include "OnlineMenu.h"

#include "CommandStash.h"
#include "GuiCommands.h"
#include "GuiContext.h"
#include "GuiModelServices.h"
#include "GuiStatusBroadcaster.h"
#include "GuiToolbars.h"
#include "GuiXml.h"

#include "compatPlatform.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace {

using ToolbarContext::Command;
using ToolbarContext::DynamicCommandDefinition;
using ToolbarContext::StatusBroadcaster;

// The real GUI model with a context holding the online menu's source.
class OnlineMenuSetup : public ::testing::Test {
protected:
    // The context is created last, once the services, the menu's data source and the factories are
    // in place.
    OnlineMenuSetup()
    {
        compat::UseHeadlessBackend();
        InstallGuiModelServices();
        InstallOnlineMenuSource();
        RegisterOnlineMenuFactories();
        context = ToolbarContext::CreateContext();
    }
    ~OnlineMenuSetup() override
    {
        // Empty text gives an empty list, so this frees the commands the test published. It is
        // done while the context is still current.
        PublishOnlineMenu("");
        ToolbarContext::Context::SSetCurrentContext(nullptr);
    }
    // Looks the source up by its tag on each call, so the result reflects the latest publish and
    // not an earlier copy.
    static std::vector<DynamicCommandDefinition> Published()
    {
        return StatusBroadcaster::SGetSourcedStringArray(
            StatusBroadcaster::SGetDataSourceFromTag(kOnlineExtensionsTag));
    }
    // A separator is recognised by its command number 0 and written as "|", which lets a whole
    // menu be compared as a list of strings.
    static std::vector<std::string> Texts()
    {
        std::vector<std::string> texts;
        for (const DynamicCommandDefinition& entry : Published())
            texts.push_back(entry.command == 0 ? "|" : entry.text);
        return texts;
    }
    std::shared_ptr<ToolbarContext::Context> context;
};

TEST_F(OnlineMenuSetup, EntriesEndAtTheLineAfterTheirLastKey)
{
    // Keys that follow an ended entry without a new title make no entry of their own: after "#
    // note" has ended C, the LaunchURL line adds nothing, and the list stays A, separator, C.
    const struct {
        const char* text;
        std::vector<std::string> titles;
    } cases[] = {
        // The last entry needs a line that ends it.
        {"MenuItem: A\nLaunchURL: http://a/\n\nMenuItem: B\nLaunchURL: http://b/\n", {"A"}},
        {"MenuItem: A\nLaunchURL: http://a/\n\nMenuItem: B\nLaunchURL: http://b/\n\n", {"A", "B"}},
        // A second title with no ending line discards the first entry.
        {"MenuItem: A\nLaunchURL: http://a/\nMenuItem: B\n\n", {"B"}},
        // A separator registers no command; a comment ends an entry.
        {"MenuItem: A\n\nMenuItem: -\n\nMenuItem: C\n# note\nLaunchURL: x\n\n", {"A", "|", "C"}},
        // CR LF: the LF after every key line ends the entry at once.
        {"MenuItem: A\r\nLaunchURL: http://a/\r\n\r\n", {"A"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        // Each case is published over the one before, so a leftover entry would show up as an
        // extra title.
        PublishOnlineMenu(c.text);
        EXPECT_EQ(Texts(), c.titles) << c.text;
    }
}

TEST_F(OnlineMenuSetup, EachEntryIsACommandWithItsPropertiesAndEnabling)
{
    // The second link has a colon after the scheme and another before 8080. Just the first colon
    // of the line separates key from value, so the address must come back whole.
    PublishOnlineMenu("MenuItem: Look &Up\nPostData: q=\nPostURL: http://a/post\n\n"
                      "MenuItem: Open\nLaunchURL: http://a/page:8080\n\n");
    const std::vector<DynamicCommandDefinition> entries = Published();
    ASSERT_EQ(entries.size(), 2u);
    CommandStash& stash = CommandStash::Instance();
    const CommandHandler* post = stash.GetHandler(entries[0].command);
    const CommandHandler* link = stash.GetHandler(entries[1].command);
    // Both handlers are dereferenced below, so a missing one has to stop the test here.
    ASSERT_TRUE(post && link);
    // The name is "online_" plus the title as written, with the ampersand kept.
    EXPECT_EQ(post->GetName(), "online_Look &Up");
    EXPECT_TRUE(post->IsOwned());
    // Only an entry that posts a structure waits for a selection.
    EXPECT_NE(post->GetEnableCallback(), link->GetEnableCallback());
    // The plain link's callback has to cope with a null document and still answer enabled.
    EXPECT_EQ(link->GetEnableCallback()(nullptr), kEnabled);
    const std::shared_ptr<AuxData> data = Command::SGetAuxDataForCommand(entries[1].command);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetProperty("LaunchURL", {}), "http://a/page:8080");
    EXPECT_EQ(data->GetProperty("MenuItem", {}), "Open");
}

TEST_F(OnlineMenuSetup, TheAddOnToolbarsButtonFiresTheEntryOfItsTitle)
{
    const std::shared_ptr<LiteXMLParser> parser = LiteXMLParser::SCreate(
        R"(<Toolbar uniqueID="AddOnToolbarID"><Button row="1" column="1"><Command command="Other"/></Button>)"
        R"(<Button row="1" column="2"><Command command="Look Up"/></Button></Toolbar>)");
    // The toolbar is made before the menu has any entries, so the button can get its command only
    // when the menu is published afterwards.
    ASSERT_TRUE(XMLToolbars::ToolbarModel::SCreateAToolbar(parser, parser->GetNthElement(0)));
    const auto toolbar =
        std::dynamic_pointer_cast<XMLToolbars::ToolbarModel>(ToolbarContext::Context::SGetToolbarByID(kAddOnToolbarID));
    ASSERT_TRUE(toolbar);
    // The title has an ampersand and the button's command text does not; "Look &Up" must still
    // match "Look Up", while the button named "Other" stays without this command.
    PublishOnlineMenu("MenuItem: Look &Up\nLaunchURL: http://a/\n\n");
    ASSERT_EQ(Published().size(), 1u);
    EXPECT_EQ(toolbar->GetItems()[1]->GetCommandID(), Published()[0].command);
    EXPECT_NE(toolbar->GetItems()[0]->GetCommandID(), Published()[0].command);
}

TEST_F(OnlineMenuSetup, ARebuildFreesTheOldCommands)
{
    PublishOnlineMenu("MenuItem: A\n\nMenuItem: B\n\n");
    std::vector<CommandNumber> old;
    for (const DynamicCommandDefinition& entry : Published())
        old.push_back(entry.command);
    PublishOnlineMenu("MenuItem: C\n\n");
    ASSERT_EQ(Texts(), std::vector<std::string>{"C"});
    const CommandNumber now = Published()[0].command;
    for (const CommandNumber number : old) {
        // A number freed by the rebuild may be handed out again. The one now in use is therefore
        // left out here and checked by its name below.
        if (number != now) {
            EXPECT_FALSE(CommandStash::Instance().HasHandler(number));
        }
    }
    EXPECT_EQ(CommandStash::Instance().GetName(now), "online_C");
}

TEST_F(OnlineMenuSetup, GuiDescriptionCommandsReachTheSameFunction)
{
    for (const char* name : {"onlineHandler", "selectionToURLHandler"}) {
        std::unique_ptr<CommandHandler> handler(DynamicHandlerFactory::SMakeHandler(name, 0x6123, "x"));
        ASSERT_TRUE(handler) << name;
        // The handler is taken out of the stash by number, and release() then gives the pointer up
        // without deleting it, leaving the handler's end to the stash.
        CommandStash::Instance().Remove(0x6123);
        handler.release();
    }
    EXPECT_TRUE(DynamicHandlerFactory::SIsFactoryAvailable("onlineHandler", nullptr));
}

TEST_F(OnlineMenuSetup, TheShippedDefinitionsGiveTheirEntries)
{
    // In spite of its extension, the file goes through the same line-based reader as the texts
    // above. Changing its entries means changing the titles expected below.
    std::ifstream in(std::string(TOLVARINE_SOURCE_DATA) + "/SpecialPurpose/Zelvane Items/Online Menu.xml");
    ASSERT_TRUE(in);
    std::ostringstream text;
    text << in.rdbuf();
    PublishOnlineMenu(text.str());
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Search PubChem", "Browse the NIST Chemistry WebBook"}));
    // rfind with position 0 is a test for the prefix alone. at() throws if an entry has no
    // LaunchURL, so a missing link fails the test too.
    for (const DynamicCommandDefinition& entry : Published())
        EXPECT_EQ(entry.properties.at("LaunchURL").rfind("https://", 0), 0u) << entry.text;
}

TEST(OnlineMenuTitles, BuiltInTitlesFallBackToThemselvesWithoutLocalizedText)
{
    // With no current context there is no localized text to find, so a built-in title and an
    // unknown one both come back unchanged.
    ToolbarContext::Context::SSetCurrentContext(nullptr);
    EXPECT_EQ(OnlineMenuDisplayText("Search SciFinder"), "Search SciFinder");
    EXPECT_EQ(OnlineMenuDisplayText("Other"), "Other");
}

TEST(OnlineMenuKinds, TheFirstMatchingRuleDecides)
{
    // The first argument decides even when the second is set as well. Without it, either of the
    // other two makes a structure post, and three empty texts leave a plain link.
    EXPECT_EQ(ClassifyOnlineItem("http://s/", "q=", ""), OnlineItemKind::kTextLookup);
    EXPECT_EQ(ClassifyOnlineItem("", "", "x"), OnlineItemKind::kStructurePost);
    EXPECT_EQ(ClassifyOnlineItem("", "q=", ""), OnlineItemKind::kStructurePost);
    EXPECT_EQ(ClassifyOnlineItem("", "", ""), OnlineItemKind::kPlainLink);
}

}  // namespace
