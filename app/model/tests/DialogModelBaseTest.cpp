// The common dialog value model: paths, formatting suffixes, pending values and commits.
#include "DialogModelBase.h"

#include <gtest/gtest.h>

namespace {

// Values live in a map; "missing" paths are handled but hold nothing; commits to "bad." fail.
class MapModel : public DialogModelBase {
public:
    bool CanPathBeHandled(const std::string& path) override
    {
        return PathHasPrefix(path, "v.") || DialogModelBase::CanPathBeHandled(path);
    }
    ZVVariant ExtractValueForPath(const std::string& path) override
    {
        const auto found = stored.find(path);
        return found == stored.end() ? DialogModelBase::ExtractValueForPath(path) : found->second;
    }
    bool CommitAValue(const ZVVariant& value, const std::string& path) override
    {
        committed.push_back(path);
        if (PathHasPrefix(path, "v.bad"))
            return false;
        stored[path] = value;
        return true;
    }
    std::map<std::string, ZVVariant> stored;
    std::vector<std::string> committed;
};

TEST(DialogModelBase, RootsTerminiAndSuffixes)
{
    struct Case {
        const char* path;
        const char* root;
        const char* terminus;
        int request;
    };
    const Case cases[] = {
        {"document.PrintMargins.Left", "document.PrintMargins", "Left", 0},
        {"selectedThemeIndex", "", "selectedThemeIndex", 0},
        {".hidden", "", ".hidden", 0},
        {"prefs.prefUnit.inPercent", "prefs.prefUnit", "inPercent", 2},
        {"a.b.index", "a.b", "index", 7},
        {"a.b.indexes", "a.b", "indexes", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DialogModelBase::SGetPathRoot(c.path), c.root) << c.path;
        EXPECT_EQ(DialogModelBase::SGetPathTerminus(c.path), c.terminus) << c.path;
        EXPECT_EQ(SFindPathFormattingRequest(c.path), c.request) << c.path;
    }
    EXPECT_TRUE(SIsPreferencePath("prefs.prefUnit"));
    EXPECT_FALSE(SIsPreferencePath("prefs"));
    EXPECT_FALSE(SIsPreferencePath("prefs.prefUnit.inPercent"));
}

TEST(DialogModelBase, SuffixesConvertBothWays)
{
    MapModel model;
    model.stored["v.ratio"] = ZVVariant(0.255);
    model.stored["v.angle"] = ZVVariant(0.0);
    EXPECT_EQ(model.GetValueForPath("v.ratio.inPercent").AsString(), "25.50%");
    EXPECT_TRUE(model.SetValueForPath(ZVVariant("12.5"), "v.ratio.inPercent"));
    ASSERT_TRUE(model.DoesPathHaveAnOutstandingChange("v.ratio"));
    EXPECT_DOUBLE_EQ(model.PendingValues().at("v.ratio").AsDouble(), 0.125);
    EXPECT_EQ(model.GetValueForPath("v.angle.inDegrees").AsString(), "0.0\xA1");
    // Writing through the degree form stores the text itself.
    EXPECT_TRUE(model.SetValueForPath(ZVVariant("90"), "v.angle.inDegrees"));
    EXPECT_EQ(model.PendingValues().at("v.angle"), ZVVariant("90"));

    // An empty base value reads as empty text whatever the suffix, but enabling still answers.
    for (const char* suffix : {".isSet", ".index", ".default", ".inPercent"}) {
        const ZVVariant value = model.GetValueForPath(std::string("v.none") + suffix);
        EXPECT_EQ(value.GetKind(), kZVVariantText) << suffix;
        EXPECT_EQ(value.AsString(), "") << suffix;
    }
    EXPECT_EQ(model.GetValueForPath("v.none.isEnabled"), ZVVariant(true));

    model.stored["v.colour"] = ZVVariant(ZVColor(kColorMethodNone));
    model.stored["v.zero"] = ZVVariant(0);
    EXPECT_EQ(model.GetValueForPath("v.colour.isSet"), ZVVariant(false));
    EXPECT_EQ(model.GetValueForPath("v.zero.isSet"), ZVVariant(true));
}

TEST(DialogModelBase, PendingValuesAndCommit)
{
    MapModel model;
    EXPECT_FALSE(model.SetValueForPath(ZVVariant(1), "other.path"));
    EXPECT_EQ(model.GetValueForPath("other.path").GetKind(), kZVVariantEmpty);

    EXPECT_TRUE(model.SetValueForPath(ZVVariant(1), "v.a"));
    EXPECT_TRUE(model.SetValueForPath(ZVVariant(2), "v.a"));
    EXPECT_EQ(model.GetValueForPath("v.a"), ZVVariant(2));
    // An empty value cancels the edit.
    EXPECT_FALSE(model.SetValueForPath(ZVVariant(), "v.a"));
    EXPECT_FALSE(model.HasOutstandingChanges());

    model.SetValueForPath(ZVVariant(3), "v.z");
    model.SetValueForPath(ZVVariant(4), "v.bad");
    model.SetValueForPath(ZVVariant(5), "v.b");
    model.Commit();
    EXPECT_EQ(model.committed, (std::vector<std::string>{"v.b", "v.bad", "v.z"}));
    EXPECT_FALSE(model.HasOutstandingChanges());
    EXPECT_EQ(model.stored.count("v.bad"), 0u);

    // Auto-commit writes at once and answers with the commit's result.
    model.SetAutoCommit(true);
    EXPECT_TRUE(model.SetValueForPath(ZVVariant(6), "v.c"));
    EXPECT_FALSE(model.SetValueForPath(ZVVariant(6), "v.bad2"));
    EXPECT_FALSE(model.HasOutstandingChanges());
}

TEST(DialogModelBase, RevertReturnsKnownPathsWithADefault)
{
    MapModel model;
    model.SetSettingsTable({{"t.width", {"", ZVVariant(10), ZVVariant(20)}}, {"t.none", {"", ZVVariant(1), {}}}});
    model.stored["v.ratio"] = ZVVariant(0.5);
    EXPECT_EQ(model.GetValueForPath("t.width"), ZVVariant(10));
    EXPECT_EQ(model.GetValueForPath("t.none"), ZVVariant(1));
    EXPECT_EQ(model.GetValueForPath("v.ratio"), ZVVariant(0.5));
    EXPECT_EQ(model.RevertKnownPathsToDefaults(), (std::vector<std::string>{"t.width"}));
    EXPECT_EQ(model.GetValueForPath("t.width"), ZVVariant(20));
}

TEST(DialogModelBase, ValidationRecordsOwnTheirMessage)
{
    EXPECT_FALSE(ValidationRecord().HasErrors());
    compat::CFRef<compat::CFStringRef> text(compat::CFStringCreateWithBytes("bad", compat::kCFStringEncodingUTF8));
    ValidationRecord record(text.get(), "v.a");
    ValidationRecord copy;
    copy = record;
    text = {};
    EXPECT_TRUE(copy.HasErrors());
    EXPECT_EQ(copy.GetPath(), "v.a");
}

}  // namespace
