#include "BrowserHost.h"

#include "PluginArguments.h"

using namespace browser;

namespace {

struct Pairs {
    std::vector<const char*> names;
    std::vector<const char*> values;
    std::unique_ptr<CPluginArguments> Make()
    {
        return std::unique_ptr<CPluginArguments>(
            new CPluginArguments(static_cast<short>(names.size()), names.data(), values.data()));
    }
};

}  // namespace

TEST(PluginArguments, LookupsFoldNamesAndKeepTheFirstOccurrence)
{
    Plugin();
    const auto arguments = Pairs{
        {"src", "Width", "SRC", "ViewOnly", "height", "shrinkToFit"},
        {"a.mol", "120", "b.mol", "TRUE", "abc",
         ""}}.Make();
    EXPECT_STREQ(arguments->ArgumentValueAsString("SRC"), "a.mol");
    EXPECT_STREQ(arguments->ArgumentValueAsString("Src"), "a.mol");
    EXPECT_EQ(arguments->ArgumentValueAsInt("WIDTH", 0), 120);
    // A value without leading digits reads as 0, not as the default.
    EXPECT_EQ(arguments->ArgumentValueAsInt("HEIGHT", 7), 0);
    EXPECT_TRUE(arguments->ArgumentValueAsBool("VIEWONLY", false));
    // Present but empty is false whatever the default.
    EXPECT_FALSE(arguments->ArgumentValueAsBool("SHRINKTOFIT", true));
    EXPECT_STREQ(arguments->ArgumentValueAsString("DATAURL"), "");
    EXPECT_EQ(arguments->ArgumentValueAsInt("ID", -1), -1);
    EXPECT_TRUE(arguments->ArgumentValueAsBool("RECENTERWHENFITTING", true));
}

TEST(PluginArguments, BooleanValues)
{
    Plugin();
    for (const auto& [value, expected] : std::vector<std::pair<const char*, bool>>{{"TRUE", true},
                                                                                   {"true", true},
                                                                                   {"1", true},
                                                                                   {"yes", false},
                                                                                   {"", false},
                                                                                   {"0", false},
                                                                                   {"truer", false}}) {
        SCOPED_TRACE(value);
        const bool read = Pairs{{"VIEWONLY"}, {value}}.Make()->ArgumentValueAsBool("viewonly", !expected);
        EXPECT_EQ(read, expected);
    }
}

TEST(PluginArguments, NoAttributesGiveTheDefaults)
{
    Plugin();
    const auto arguments = Pairs{}.Make();
    EXPECT_STREQ(arguments->ArgumentValueAsString("SRC"), "");
    EXPECT_EQ(arguments->ArgumentValueAsInt("ID", -1), -1);
    EXPECT_TRUE(arguments->ArgumentValueAsBool("SHRINKTOFIT", true));
}

// The instance id: ID, else NAME; text without digits reads as 0.
TEST(PluginArguments, InstanceIdComesFromIdThenName)
{
    struct Case {
        Attributes attributes;
        std::int32_t id;
    };
    for (const Case& c :
         {Case{{{"ID", "7"}, {"NAME", "3"}}, 7}, Case{{{"NAME", "3"}}, 3}, Case{{{"id", "abc"}}, 0}, Case{{}, -1}}) {
        Element element(c.attributes, false);
        ASSERT_EQ(element.status, NPERR_NO_ERROR);
        EXPECT_EQ(element.Instance()->GetID(), c.id);
    }
}

TEST(PluginArguments, InstanceReadsItsFlagsAndBounds)
{
    Element element(Attributes{{"VIEWONLY", "1"},
                               {"SHRINKTOFIT", "false"},
                               {"ENLARGETOFIT", "true"},
                               {"WIDTH", "320"},
                               {"HEIGHT", "240"},
                               {"DOCKINGREFERENCEID", "dock"},
                               {"DONTCACHE", "TRUE"}},
                    false);
    const CZVPlugin& plugin = *element.Instance();
    EXPECT_TRUE(plugin.IsViewOnly());
    EXPECT_FALSE(plugin.ShrinkToFit());
    EXPECT_TRUE(plugin.EnlargeToFit());
    EXPECT_TRUE(plugin.DontCache());
    EXPECT_TRUE(plugin.EditOutOfPlace());
    EXPECT_FALSE(plugin.OpenDoesImport());
    EXPECT_EQ(plugin.GetDockingReferenceID(), "dock");
    EXPECT_EQ(plugin.GetBounds().bottom, 240);
    EXPECT_EQ(plugin.GetBounds().right, 320);
    // A view-only element makes a view-only document.
    ASSERT_EQ(element.SetWindow(), NPERR_NO_ERROR);
    ASSERT_NE(element.GetDocument(), nullptr);
    EXPECT_TRUE(element.GetDocument()->IsViewOnly());
}
