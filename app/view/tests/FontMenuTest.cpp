/*
 * Registers the font menu's source with a recording GUI model, refreshes the menu twice, and
 * checks both the arrays published and the commands stashed for their entries. The recorder has to
 * be in the service slot before registration, since it hands out the source number that belongs to
 * the tag.
 */
#include "FontMenu.h"
#include "CommandStash.h"
#include "MenuUtilities.h"
#include "ViewFontTestKit.h"
#include "ZvGuiModelService.h"

#include <gtest/gtest.h>

using namespace viewtest;

namespace {

struct RecordingGuiModel : ZvGuiModelService {
    std::map<std::string, int> sources;
    std::vector<std::vector<ToolbarContext::DynamicCommandDefinition>> published;
    void InstallDataSource(int number, int type, const std::string& tag) override
    {
        EXPECT_EQ(type, 2);
        sources[tag] = number;
    }
    // A tag that was not installed gives 0. Asking count first keeps operator[] from inserting it.
    int SGetDataSourceFromTag(const std::string& tag) override { return sources.count(tag) ? sources[tag] : 0; }
    void SSetSourcedStringArray(int source, const std::vector<ToolbarContext::DynamicCommandDefinition>& entries,
                                bool notify) override
    {
        EXPECT_EQ(source, kAvailableFontsSource);
        EXPECT_TRUE(notify);
        published.push_back(entries);
    }
};

// Walks the stash by index until command number 0 ends it, counting names with the font prefix, so
// commands of other kinds do not disturb the result.
long FontCommands()
{
    long count = 0;
    for (long n = 0;; ++n) {
        const CommandNumber command = CommandStash::Instance().GetNthCommand(n);
        if (command == 0)
            return count;
        count += CommandStash::Instance().GetName(command).starts_with(kFontCommandPrefix) ? 1 : 0;
    }
}

}  // namespace

TEST_F(FakeFontsTest, FontMenuEntries)
{
    auto gui = std::make_shared<RecordingGuiModel>();
    auto previous = ZvServices::GuiModel().Install(gui);
    FontMgr_RegisterFontMenuSource();
    FontMgr_UpdateFontMenuSource();
    ASSERT_EQ(gui->published.size(), 1u);
    const auto& entries = gui->published[0];
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].text, "Alpha");
    EXPECT_EQ(entries[0].properties.at("fondID"), std::to_string(kFirstDynamicFontID));
    EXPECT_EQ(entries[1].text, "System Sans");
    EXPECT_EQ(entries[1].properties.at("fondID"), "0");
    for (const auto& entry : entries) {
        EXPECT_GE(entry.command, 4096u);
        EXPECT_LE(entry.command, 8191u);
        EXPECT_EQ(CommandStash::Instance().GetName(entry.command), kFontCommandPrefix + entry.text);
        EXPECT_TRUE(CommandStash::Instance().GetHandler(entry.command)->IsOwned());
    }
    const long commands = FontCommands();
    EXPECT_EQ(commands, 4);
    FontMgr_UpdateFontMenuSource();
    // The second refresh publishes a second array but must reuse the four commands. Otherwise the
    // stash would grow with each refresh.
    EXPECT_EQ(FontCommands(), commands);
    ASSERT_EQ(gui->published.size(), 2u);
    ZvServices::GuiModel().Install(previous);
}
