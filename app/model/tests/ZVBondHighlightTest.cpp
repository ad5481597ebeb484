// What bonds show under the pointer, when lassoed and in error, and the two tags that show the
// bond's own values.

#include "AtomTestKit.h"

#include "DocScale.h"

using namespace testbed;

namespace {

// Two unlabelled atoms 600 units apart, joined by one bond. Members are initialised in declaration
// order, so a and b must stay above bond, which takes both.
struct BondHighlightTest : AtomPageTest {
    RecordingHighlighter highlighter;
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(600, 0);
    ZVBond* bond = Bond(a, b);
    void SetUp() override { document.SetPort(TestPort()); }
    // One test sets the page's reaction mappings to a pointer that is not a real list, so it is
    // taken back before the page is destroyed.
    void TearDown() override { page.SetReactionMappings(nullptr); }
};

TEST_F(BondHighlightTest, HighlightsAreAnEndOrTheWholeBondAndNothingWhenHidden)
{
    bond->HighlightObject(highlighter);
    bond->HighlightError(highlighter);
    // One segment comes from each call, in call order: index 0 is the pointer highlight, index 1
    // the error highlight.
    ASSERT_EQ(highlighter.segments.size(), 2u);
    EXPECT_EQ(highlighter.segments[0].tolerance, 5);  // the "tolerance" preference
    EXPECT_EQ(highlighter.segments[1].tolerance, 0);

    RecordingHighlighter end;
    // With an end hit, the highlight is a single hit box and no segment along the bond.
    bond->SetSubIndexOfHit(SubIndex(1));
    bond->HighlightObject(end);
    ASSERT_EQ(end.log, std::vector<std::string>{"hit box"});
    EXPECT_EQ(end.hitBoxes[0].second, 0);

    RecordingHighlighter hidden;
    // One recorder serves all three calls, so an empty log proves that each of them drew nothing.
    bond->SetTemporarilyInvisible(true);
    bond->HighlightObject(hidden);
    bond->HighlightError(hidden);
    bond->DrawLassoHighlight(hidden);
    EXPECT_TRUE(hidden.log.empty());
}

TEST_F(BondHighlightTest, ALassoedBondShowsOneBoxUnlessItIsASequenceBondWithoutOutline)
{
    bond->DrawLassoHighlight(highlighter);
    EXPECT_EQ(highlighter.log, std::vector<std::string>{"hit box"});
    RecordingHighlighter bridged;
    // Only the connectivity changes, so it alone accounts for the missing box. A fresh recorder is
    // used because the first one already holds an entry.
    bond->SetConnectivity(kConnectivityBridged);
    bond->DrawLassoHighlight(bridged);
    EXPECT_TRUE(bridged.log.empty());
}

TEST_F(BondHighlightTest, TheMappingToolLightsUpTheMappedBondUnlessAnEndIsHit)
{
    ZVAtom* p1 = AtomAt(3000, 0);
    ZVAtom* p2 = AtomAt(3600, 0);
    // The mapped bond runs from p2 to p1 while a maps to p1 and b to p2, so finding it must not
    // depend on the direction of the bond.
    ZVBond* mapped = Bond(p2, p1);
    services.reactions->mapped[a] = {p1};
    services.reactions->mapped[b] = {p2};
    // The pairs come from services.reactions. The page's address only makes the list pointer
    // non-null and must not be read as a RxnMapList.
    page.SetReactionMappings(reinterpret_cast<RxnMapList*>(&page));
    services.tools->currentTool = 13;
    bond->OnHover(highlighter, false, false, false);
    EXPECT_EQ(highlighter.segments.size(), 2u);  // itself and the mapped bond

    // Hovering may already have invalidated something, so the exit is measured as a difference:
    // one area for each of the two bonds.
    const std::size_t before = services.platform->invalidated.size();
    bond->OnExit(highlighter, false, false, false);
    EXPECT_EQ(services.platform->invalidated.size(), before + 2);

    RecordingHighlighter endHit;
    bond->SetSubIndexOfHit(SubIndex(0));
    bond->OnHover(endHit, false, false, false);
    EXPECT_EQ(endHit.log, std::vector<std::string>{"hit box"});
    (void)mapped;
}

TEST_F(BondHighlightTest, TheMassSpecToolOnlyTellsTheAnalyzer)
{
    // The test counts on the bond having been put in a fragment when it was made.
    ASSERT_NE(bond->GetFragment(), nullptr);
    services.tools->currentTool = 39;
    bond->OnHover(highlighter, false, false, false);
    bond->OnExit(highlighter, false, false, false);
    EXPECT_TRUE(highlighter.log.empty());
    const std::string id = std::to_string(bond->GetID());
    EXPECT_EQ(services.analysis->log, (std::vector<std::string>{"enter " + id, "exit " + id}));
}

TEST_F(BondHighlightTest, NoErrorOnTheBondJustDrawnNorWhileAnAtomsLabelIsEdited)
{
    const AnalysisError error{};
    ASSERT_EQ(bond->GetID(), document.MaxID());
    // Being in NewObjects is what holds the error back: once the set is cleared the error shows,
    // although the bond still has the highest ID.
    ASSERT_EQ(document.NewObjects().count(bond), 1u);
    EXPECT_FALSE(bond->ShouldHighlightErrorImpl(error));
    document.NewObjects().clear();
    EXPECT_TRUE(bond->ShouldHighlightErrorImpl(error));
    TestText& label = Label(b, "OH");
    page.SetEditedText(&label, nullptr);
    EXPECT_FALSE(bond->ShouldHighlightErrorImpl(error));
    // Resets the page's edited text, so that it does not go on pointing at the label.
    page.SetEditedText(nullptr, nullptr);
}

TEST_F(BondHighlightTest, InvalidatingTheHighlightCoversTheToleranceInScreenPoints)
{
    services.platform->invalidated.clear();
    bond->InvalidateHighlighting();
    ASSERT_EQ(services.platform->invalidated.size(), 1u);
    const DocScale& scale = *bond->GetScale();
    // Five is the tolerance preference. The margin is cut down to a whole multiple of scale.scale:
    // if kScreenScale were 1 and scale.scale 2, 5 / 2 = 2.5 would become 2 and the margin 4.
    const double grow = std::trunc(5 * kScreenScale / scale.scale) * scale.scale;
    ZVObject::Rect r = bond->GetBounds();
    r = {r.top - grow, r.left - grow, r.bottom + grow, r.right + grow};
    EXPECT_EQ(Sides(services.platform->invalidated[0].second), Sides(scale.InternToCurRect(r)));
}

TEST_F(BondHighlightTest, RemovingTheQueryTagClearsWhatItShowsWithUndo)
{
    bond->SetTypeAndOrder(14, 1, false);
    bond->SetTopology(2);
    bond->SetReactionParticipation(2);
    // Validation builds the bond's own "query" tag.
    bond->Invalidate();
    bond->Validate();
    ZVObjectTag* query = bond->GetTag("query");
    ASSERT_NE(query, nullptr);
    // Dropping the steps of the setup leaves only the removal's own step to compare and to undo.
    document.undoSteps.clear();

    bond->SetTag("query", nullptr, false);
    EXPECT_EQ(bond->GetTopology(), 0);
    EXPECT_EQ(bond->GetReactionParticipation(), 0);
    EXPECT_EQ(bond->GetType(), 14);  // the query order stays
    EXPECT_EQ(bond->GetTag("query"), query);  // rebuilt from the bond, not removed
    EXPECT_EQ(document.UndoLabels(), std::vector<std::int32_t>{kUndoLabelBondProperties});
    // The single step brings back both properties.
    document.PerformUndoSteps();
    EXPECT_EQ(bond->GetTopology(), 2);
    EXPECT_EQ(bond->GetReactionParticipation(), 2);
}

TEST_F(BondHighlightTest, RemovingTheStereoTagHidesTheDescriptorOtherTagsGo)
{
    bond->SetDrawSetting(kZVXProp_ShowBondStereo, ZVVariant(true));
    auto* stereo = new TestTag(&page, "stereo");
    bond->SetTag("stereo", stereo, true);
    auto* note = new TestTag(&page, "note");
    bond->SetTag("note", note, true);
    // For "stereo", null turns the display setting off and keeps the tag object, while for "note",
    // which has no such setting here, it detaches the tag.
    bond->SetTag("stereo", nullptr, false);
    EXPECT_FALSE(bond->GetDrawSetting(kZVXProp_ShowBondStereo).AsBool());
    EXPECT_EQ(bond->GetTag("stereo"), stereo);
    bond->SetTag("note", nullptr, false);
    EXPECT_EQ(bond->GetTag("note"), nullptr);
}

TEST_F(BondHighlightTest, HidingATagTurnsOffItsSettings)
{
    auto* query = new TestTag(&page, "query");
    auto* stereo = new TestTag(&page, "stereo");
    auto* note = new TestTag(&page, "note");
    for (TestTag* tag : {query, stereo, note})
        bond->SetTag(tag->GetName(), tag, true);
    bond->SetDrawSetting(kZVXProp_ShowBondStereo, ZVVariant(true));
    // Null is accepted. The stereo setting is still true after this call and the next, so neither
    // touches it.
    bond->HideTag(nullptr);
    // The query tag answers to two settings, query and reaction, and hiding it turns both off.
    bond->HideTag(query);
    EXPECT_FALSE(bond->GetDrawSetting(kZVXProp_ShowBondQuery).AsBool());
    EXPECT_FALSE(bond->GetDrawSetting(kZVXProp_ShowBondRxn).AsBool());
    EXPECT_TRUE(bond->GetDrawSetting(kZVXProp_ShowBondStereo).AsBool());
    bond->HideTag(stereo);
    EXPECT_FALSE(bond->GetDrawSetting(kZVXProp_ShowBondStereo).AsBool());
    // No display setting is checked for this tag; the tag itself becomes invisible.
    bond->HideTag(note);
    EXPECT_FALSE(note->IsVisible());
}

}  // namespace
