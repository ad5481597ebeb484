// Commands that switch a boolean preference named by their data's "tag".
#include "BoolPrefCommands.h"

#include "AppModelTestBed.h"
#include "PlatformTestSupport.h"
#include "PreferenceItems.h"
#include "PreferenceStore.h"
#include "ZvGuiModelService.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The GUI model's auxiliary data: a "tag" text per command number.
class Tags : public ZvGuiModelService {
public:
    // A command without an entry gives no value at all, which differs from command 4 of the
    // fixture, whose tag is present but empty.
    std::optional<std::string> SGetAuxDataContent(std::uint32_t command, const std::string& path) override
    {
        const auto found = tags.find(command);
        if (path != "tag" || found == tags.end())
            return std::nullopt;
        return found->second;
    }
    std::map<std::uint32_t, std::string> tags;
};

class BoolPrefCommands : public ::testing::Test {
protected:
    BoolPrefCommands()
    {
        // The members are built before this body runs, so the sandbox and the tag service are in
        // place when the preferences load. The reset drops values left by an earlier test.
        ResetPreferencesForTesting();
        LoadPreferences();
        // One command for each case: a boolean, an integer, an unknown key and an empty tag.
        tags->tags = {{1, "showRulers"}, {2, "tolerance"}, {3, "noSuchPreference"}, {4, ""}};
    }
    ~BoolPrefCommands() override { ResetPreferencesForTesting(); }

    platformtest::Sandbox sandbox{"boolprefs"};
    // Declared before gui, whose initializer hands this pointer to the slot.
    std::shared_ptr<Tags> tags = std::make_shared<Tags>();
    testbed::ScopedService<ZvGuiModelService> gui{ZvServices::GuiModel(), tags};
};

TEST_F(BoolPrefCommands, ABooleanTagFlipsAndShowsItsStateOthersDoNothing)
{
    ASSERT_FALSE(GetPrefBool("showRulers"));
    EXPECT_EQ(GetPrefTagForCommand(1), "showRulers");
    // The second value of the result follows the preference: 0 while it is off, 2 once it is on.
    EXPECT_EQ(SelectIfBoolPrefIsChecked(nullptr, 1, kEnabled), (SelectionResult{kEnabled, 0}));
    TogglBoolPref(1);
    EXPECT_TRUE(GetPrefBool("showRulers"));
    EXPECT_EQ(SelectIfBoolPrefIsChecked(nullptr, 1, kEnabled), (SelectionResult{kEnabled, 2}));
    TogglBoolPref(1);
    EXPECT_FALSE(GetPrefBool("showRulers"));

    // An integer preference and an unknown key are hidden and left alone.
    TogglBoolPref(2);
    EXPECT_EQ(GetPrefInteger("tolerance"), 5);
    EXPECT_EQ(SelectIfBoolPrefIsChecked(nullptr, 2, kEnabled), (SelectionResult{kHidden, 0}));
    TogglBoolPref(3);
    EXPECT_EQ(SelectIfBoolPrefIsChecked(nullptr, 3, kEnabled), (SelectionResult{kHidden, 0}));
    // Without a tag, or with an empty one, the visitor's status stands.
    for (const CommandNumber command : {4u, 5u}) {
        // Command 5 has no entry in the map. Passing kDisabled shows that the incoming status is
        // handed back, not a fixed kEnabled.
        EXPECT_EQ(GetPrefTagForCommand(command), "");
        TogglBoolPref(command);
        EXPECT_EQ(SelectIfBoolPrefIsChecked(nullptr, command, kDisabled), (SelectionResult{kDisabled, 0}));
    }
}

TEST_F(BoolPrefCommands, TheFactoryMakesAHandlerForAnyCommandThatNamesIt)
{
    RegisterBoolPrefCommandFactory();
    RegisterBoolPrefCommandFactory();  // once only
    EXPECT_TRUE(DynamicHandlerFactory::SIsFactoryAvailable("toggleBooleanHandler", nullptr));
    constexpr CommandNumber kDynamic = 60001;
    // The handler finds its preference through this tag, so a number that no table lists still
    // works.
    tags->tags[kDynamic] = "showRulers";
    CommandHandler* handler = DynamicHandlerFactory::SMakeHandler("toggleBooleanHandler", kDynamic, "rulers");
    ASSERT_NE(handler, nullptr);
    handler->SetOwned(true);
    // Making the handler also registers it in the stash under its command number.
    EXPECT_EQ(CommandStash::Instance().GetHandler(kDynamic), handler);
    handler->Execute();
    EXPECT_TRUE(GetPrefBool("showRulers"));
    // The stash is shared by the whole program, so the handler is taken out again before the next
    // test.
    CommandStash::Instance().Remove(kDynamic);
}

}  // namespace
