// The page's style records: invalidation reaching the records that depend on one, the face
// codes folded from runs, and the face names of style-change messages.

#include "AppModelTestBed.h"

#include "CommandStash.h"
#include "ResourceStrings.h"
#include "ZvStatusStyleRecord.h"
#include "ZvTextLayoutService.h"

#include "compatResources.h"

#include <gtest/gtest.h>

namespace {

using namespace testbed;

// The view's real records on every page made while it lives.
class RecordLayout : public TestTextLayout {
public:
    // Both flags are passed on unchanged. The fixture's casts depend on this override: with a
    // record of another type they would throw.
    std::unique_ptr<ZvStatusStyle> MakeStatusStyle(const Page& page, bool withTables, bool all) override
    {
        return std::make_unique<ZvStatusStyleRecord>(page, withTables, all);
    }
};

// The page is made in the constructor body, when the members exist and the layout slot already
// holds RecordLayout, so its records are real ones.
class StatusStyleRecord : public ::testing::Test {
protected:
    StatusStyleRecord() { page = &document.NewPage(); }

    const ZvStatusStyleRecord& Lassoed() const
    {
        // The cast is to a reference, so a record of the wrong type throws std::bad_cast here
        // instead of giving a null to test.
        return dynamic_cast<const ZvStatusStyleRecord&>(page->LassoedStatusStyle());
    }
    const ZvStatusStyleRecord& Record(bool pageOnly) const
    {
        return dynamic_cast<const ZvStatusStyleRecord&>(page->StatusStyle(pageOnly));
    }

    TestServices services;
    // Declared before the document, so it is in place when the document is built and is taken out
    // only after the document is destroyed.
    ScopedService<ZvTextLayoutService> layout{ZvServices::TextLayout(), std::make_shared<RecordLayout>()};
    TestDocument document;
    Page* page = nullptr;
};

// Builds a run that differs from the others in its face alone unless a font or size is given.
CaptionStyleElement FaceRun(std::uint8_t face, std::int16_t font = 3, double size = 200)
{
    CaptionStyleElement run;
    run.font = font;
    run.face = face;
    run.size = size;
    return run;
}

// The face codes start at -1, and validating without runs leaves them there; once the record has
// been invalidated, the same validation gives 0. The sets go from null to empty.
TEST_F(StatusStyleRecord, StartsStaleAndValidatesToEmptySetsWithNothingSelected)
{
    const ZvStatusStyleRecord& r = Lassoed();
    EXPECT_TRUE(r.IsStale());
    EXPECT_EQ(r.Fonts(), nullptr);
    EXPECT_EQ(r.FacesInAny(), -1);
    r.ValidateAllStyles();
    EXPECT_FALSE(r.IsStale());
    ASSERT_NE(r.Fonts(), nullptr);
    EXPECT_TRUE(r.Fonts()->empty());
    EXPECT_TRUE(r.Sizes()->empty());
    EXPECT_TRUE(r.Justifications()->empty());
    EXPECT_EQ(r.FacesInAny(), -1);  // no run: the codes keep their value
    EXPECT_EQ(r.FacesInAll(), -1);

    r.Invalidate();
    EXPECT_EQ(r.Fonts(), nullptr);
    r.ValidateAllStyles();
    EXPECT_EQ(r.FacesInAny(), 0);  // after an invalidation
    EXPECT_EQ(r.FacesInAll(), 0);
}

TEST_F(StatusStyleRecord, BoldAndPlainRunsAreInAnyButNotInAll)
{
    const ZvStatusStyleRecord& r = Lassoed();
    // The bold run gives bit 1 and the plain run counts as 256, so any is 1 + 256 = 257, while no
    // bit is common to both and all is 0.
    r.AddRuns({FaceRun(1, 3, 200), FaceRun(0, 4, 240)});
    EXPECT_EQ(r.FacesInAny(), 257);  // bold and plain
    EXPECT_EQ(r.FacesInAll(), 0);
    EXPECT_EQ(*r.Fonts(), (std::set<std::int16_t>{3, 4}));
    EXPECT_EQ(*r.Sizes(), (std::set<double>{200, 240}));
}

TEST_F(StatusStyleRecord, InvalidationReachesTheWiderRecordsButAsksForMenusOnlyOnce)
{
    // All three records must be fresh first, since a stale one asks for no menu update.
    // Invalidating the lassoed record then costs three requests: its own and one for each page
    // record.
    for (bool pageOnly : {true, false})
        Record(pageOnly).ValidateAllStyles();
    Lassoed().ValidateAllStyles();
    const int before = services.shell->menuInvalidations;
    Lassoed().Invalidate();
    EXPECT_TRUE(Record(true).IsStale());
    EXPECT_TRUE(Record(false).IsStale());
    EXPECT_EQ(services.shell->menuInvalidations, before + 3);

    // Only this record is fresh again, so the next invalidation adds a single request, 3 + 1 = 4
    // in total.
    Record(false).ValidateAllStyles();
    Lassoed().Invalidate();  // stale itself: its dependants still go, no second menu update for it
    EXPECT_TRUE(Record(false).IsStale());
    EXPECT_EQ(services.shell->menuInvalidations, before + 4);
}

TEST_F(StatusStyleRecord, FaceNamesOfStyleChangeMessages)
{
    // A static initialiser runs once, so the resource file is not opened again if the test is
    // repeated in the same process.
    static const bool resourcesOpen = [] {
        compat::OpenApplicationResourceFile(TOLVARINE_STAGED_DATA);
        return true;
    }();
    (void)resourcesOpen;
    std::string text;
    AppendStyleName(1, text, 1, 1, 129);
    EXPECT_EQ(text, "");  // in both faces: nothing
    // The first argument is the old face and the third the new one; the mask picks the bits
    // compared. From 0 to 1 adds the name, from 1 to 0 adds it with "no", and names already in the
    // text are followed by a comma.
    AppendStyleName(0, text, 1, 1, 129);
    EXPECT_EQ(text, "Bold");
    AppendStyleName(1, text, 0, 1, 129);
    EXPECT_EQ(text, "Bold, no Bold");

    std::string formula;
    // 32 & 96 is 32, not the whole mask 96, so the group counts as absent in both faces.
    AppendStyleName(0, formula, 32, 96, 136);
    EXPECT_EQ(formula, "");  // one bit of the formula group is not the group
    AppendStyleName(0, formula, 96, 96, 136);
    EXPECT_EQ(formula, "Formula");

    std::string specific;
    // 24 is 8 + 16, which gives two names in the order of their bits.
    AppendSpecificStyleName(0, specific, 24);
    EXPECT_EQ(specific, "Outline, Shadow");
    std::uint8_t face = 0;
    EXPECT_TRUE(GetSpecificStyleMenu(133, face));
    EXPECT_EQ(face, 16);
    // 129 is the bold entry used above and not one of the specific styles, so the lookup refuses
    // it.
    EXPECT_FALSE(GetSpecificStyleMenu(129, face));
}

TEST_F(StatusStyleRecord, OutlineAndShadowCommandsAreRegistered)
{
    // The names can be looked up only after this call.
    RegisterSpecificStyleCommands();
    EXPECT_EQ(CommandStash::Instance().GetCommandID("textStyleOutline"), 132u);
    EXPECT_EQ(CommandStash::Instance().GetCommandID("textStyleShadow"), 133u);
}

}  // namespace
