// What atoms show under the pointer, when lassoed, in error and when assigned to a spectrum
// peak; their redraw of a whole structure and the notices that go with a change.

#include "AtomTestKit.h"

#include "CwPoly.h"
#include "DocScale.h"

using namespace testbed;

namespace {

// Drives atoms through hover, lasso, error and assignment feedback and compares what a recording
// highlighter was asked to draw. The current tool and the scripted services decide which path an
// atom takes, so a test sets them before it calls the atom. Effects that bypass the highlighter
// are read from the service logs, the platform's invalidated areas and the document's modified
// rectangles. Several of these build up during setup, so tests clear them or compare with an
// earlier count.
struct AtomHighlightTest : AtomPageTest {
    RecordingHighlighter highlighter;
    // Any non-null map list: the page then has reaction maps and asks the reactions slot.
    void WithReactionMaps() { page.SetReactionMappings(reinterpret_cast<RxnMapList*>(&page)); }
    // The map list set by WithReactionMaps is only the page's own address under another type. It
    // is taken away after each test, before the page is destroyed, so that nothing handles it as a
    // real list.
    void TearDown() override { page.SetReactionMappings(nullptr); }
    // Half the side of the square that stands for an atom without a label; the expected rectangles
    // below are built from it.
    double Tolerance(const ZVAtom* atom) const { return atom->GetInternTolerance(); }
};

TEST_F(AtomHighlightTest, EachKindOfAtomHasItsOwnHighlight)
{
    ZVAtom* plain = AtomAt(100, 200);
    plain->HighlightObject(highlighter);
    ASSERT_EQ(highlighter.log, std::vector<std::string>{"hit box"});
    EXPECT_EQ(highlighter.hitBoxes[0].first, ZVObject::Point(100, 200, 0));
    EXPECT_EQ(highlighter.hitBoxes[0].second, 20);  // the line width

    // Each atom gets its own highlighter, so that its log holds one atom's calls only.
    RecordingHighlighter labelled;
    ZVAtom* oxygen = AtomAt(0, 0);
    TestText& label = Label(oxygen, "OH");
    // Sides are top, left, bottom, right: this label is 100 high and 200 wide, and not centred on
    // the atom.
    label.bounds = {-50, -40, 50, 160};
    oxygen->HighlightObject(labelled);
    ASSERT_EQ(labelled.log, std::vector<std::string>{"frame"});
    EXPECT_EQ(Sides(labelled.frames[0]), Sides(label.bounds));

    RecordingHighlighter bead;
    ZVAtom* polymer = AtomAt(600, 0);
    polymer->SetType(118, 0);
    // Setting the type must also have made the atom a polymer bead; otherwise the fill checked
    // below would be tested on the wrong kind of atom.
    ASSERT_EQ(polymer->GetExternalConnectionType(), kConnectionPolymerBead);
    polymer->HighlightObject(bead);
    ASSERT_EQ(bead.log, std::vector<std::string>{"fill"});
    EXPECT_EQ(Sides(bead.fills[0]), Sides(polymer->GetBounds()));
}

TEST_F(AtomHighlightTest, AMultiCentreNodeShowsItsHitBoxesOnlyToBondTools)
{
    int alive = 0;
    ZVAtom* centre = AtomAt(0, 0);
    centre->StoreAtomType(kAtomMultiCenter);
    TestMultiCenterNode node(alive, centre);
    centre->SetMultiCenterNode(&node);
    services.tools->currentTool = 6;
    centre->HighlightObject(highlighter);
    EXPECT_TRUE(node.log.empty());  // no bonds: no marker either

    Bond(centre, AtomAt(600, 0));
    // Two things differ from the first call: the atom has a bond, and the tool is one that shows
    // the hit boxes. The boxes are drawn before the marker.
    services.tools->currentTool = 4;
    centre->HighlightObject(highlighter);
    EXPECT_EQ(node.log, (std::vector<std::string>{"node hit boxes", "marker"}));
    centre->InvalidateSelectionHighlights();
    EXPECT_EQ(node.log.back(), "invalidate hit boxes");
    // The node is a local object, so the atom must let go of it before the test returns.
    centre->SetMultiCenterNode(nullptr);
}

TEST_F(AtomHighlightTest, LassoAndErrorFeedback)
{
    ZVAtom* plain = AtomAt(100, 200);
    plain->DrawLassoHighlight(highlighter);
    plain->HighlightError(highlighter);
    ASSERT_EQ(highlighter.log, (std::vector<std::string>{"hit box", "frame region"}));
    // The lasso asks for a hit box of width 0, where hovering over the same kind of atom uses the
    // line width of 20.
    EXPECT_EQ(highlighter.hitBoxes[0].second, 0);
    EXPECT_EQ(Sides(highlighter.regions[0]), Sides(plain->GetHighlightRegion(plain->GetPos()).GetBounds()));

    RecordingHighlighter labelled;
    ZVAtom* oxygen = AtomAt(0, 0);
    Label(oxygen, "OH").bounds = {-50, -40, 50, 160};
    oxygen->DrawLassoHighlight(labelled);
    ASSERT_EQ(labelled.log, std::vector<std::string>{"fill"});
    EXPECT_EQ(Sides(labelled.fills[0]), Sides(ZVObject::Rect{-50, -40, 50, 160}));

    // An empty label is no label to the lasso.
    RecordingHighlighter empty;
    ZVAtom* blank = AtomAt(900, 0);
    Label(blank, "");
    blank->DrawLassoHighlight(empty);
    EXPECT_EQ(empty.log, std::vector<std::string>{"hit box"});
}

TEST_F(AtomHighlightTest, TheHitCharacterIsTheLabels)
{
    ZVAtom* oxygen = AtomAt(0, 0);
    TestText& label = Label(oxygen, "OH");
    oxygen->SetSubIndexOfHit(SubIndex(1));
    EXPECT_EQ(oxygen->GetSubIndexOfHit(), 1);
    // The index is passed on to the label as well, so atom and label agree on the character that
    // was hit.
    EXPECT_EQ(label.GetSubIndexOfHit(), 1);
    AtomAt(600, 0)->SetSubIndexOfHit(SubIndex(0));  // no label: kept by the atom alone
}

TEST_F(AtomHighlightTest, NoErrorIsShownOnAnAtomWhoseLabelIsBeingEdited)
{
    ZVAtom* oxygen = AtomAt(0, 0);
    TestText& label = Label(oxygen, "OH");
    ZVAtom* other = AtomAt(600, 0);
    // The error's content plays no part here; the same value is used throughout, so only the
    // edited text can change the answer.
    const AnalysisError error{};
    EXPECT_TRUE(oxygen->ShouldHighlightErrorImpl(error));
    page.SetEditedText(&label, nullptr);
    EXPECT_FALSE(oxygen->ShouldHighlightErrorImpl(error));
    EXPECT_TRUE(other->ShouldHighlightErrorImpl(error));
    // Ends the edit so that the page does not keep pointing at the label.
    page.SetEditedText(nullptr, nullptr);
}

TEST_F(AtomHighlightTest, HiliteRectangles)
{
    ZVAtom* plain = AtomAt(100, 200);
    const double t = Tolerance(plain);
    // The atom is at x 100, y 200, and top comes first, so 200 leads. Bottom and right reach one
    // unit further than top and left. Without a label the character index 3 has no effect.
    EXPECT_EQ(Sides(plain->GetHiliteRect(3)), Sides(ZVObject::Rect{200 - t, 100 - t, 200 + t + 1, 100 + t + 1}));

    ZVAtom* dash = AtomAt(0, 0);
    dash->SetType(kAtomHydrogenDash, 0);
    EXPECT_EQ(Sides(dash->GetHiliteRect(0)), Sides(dash->GetBounds()));

    ZVAtom* oxygen = AtomAt(1000, 1000);
    TestText& label = Label(oxygen, "OH");
    // A character's rectangle grows by two units on each side, multiplied by the page's scale.
    const double grow = 2 * page.GetScale()->scale;
    const ZVObject::Rect c = label.GetCharRect(1);
    EXPECT_EQ(Sides(oxygen->GetHiliteRect(1)),
              Sides(ZVObject::Rect{c.top - grow, c.left - grow, c.bottom + grow, c.right + grow}));
    // An index of -1 means no character, so the whole atom is used. For "OH" the valid indexes are
    // 0 and 1.
    EXPECT_EQ(Sides(oxygen->GetHiliteRect(-1)), Sides(oxygen->GetBounds()));
    EXPECT_EQ(Sides(oxygen->GetHiliteRect(2)), Sides(oxygen->GetBounds()));  // past the text: the atom
}

TEST_F(AtomHighlightTest, TheAssignmentFlagIsAGreenFrameRoundAtomAndLabel)
{
    ZVAtom* oxygen = AtomAt(0, 0);
    Label(oxygen, "OH").bounds = {-50, -40, 50, 160};
    oxygen->DrawAssignmentFlag(highlighter, {});
    // Saving and restoring the state encloses the colour change, so the green does not carry over
    // to whatever is drawn next.
    ASSERT_EQ(highlighter.primitives.size(), 4u);
    const auto& p = highlighter.primitives;
    EXPECT_EQ(p[0].operation, GraphicPrimitive::kSaveState);
    EXPECT_EQ(p[1].operation, GraphicPrimitive::kSetStrokeColor);
    RGBColor green;
    green.green = 0xFFFF;
    EXPECT_EQ(p[1].color, ZVColor(green));
    EXPECT_EQ(p[2].operation, GraphicPrimitive::kStroke);
    EXPECT_EQ(p[2].kind, GraphicPrimitive::kRectangle);
    const double t = Tolerance(oxygen);
    // The frame encloses both the atom's tolerance square and the label, then grows by 2. With a
    // tolerance below 40 the label decides every side: -52, -42, 52, 162.
    EXPECT_EQ(Sides(p[2].rect),
              Sides(ZVObject::Rect{std::min(-t, -50.0) - 2, std::min(-t, -40.0) - 2, std::max(t, 50.0) + 2,
                                   std::max(t, 160.0) + 2}));
    EXPECT_EQ(p[3].operation, GraphicPrimitive::kRestoreState);
}

TEST_F(AtomHighlightTest, TheMassSpecToolHandsTheAtomToItsFragmentsAnalyzer)
{
    ZVAtom* atom = AtomAt(0, 0);
    // The analyzer is reached through the atom's fragment, so the rest of the test depends on
    // there being one.
    ASSERT_NE(atom->GetFragment(), nullptr);
    services.tools->currentTool = 39;
    atom->OnHover(highlighter, false, false, false);
    // The second hover reports to the analyzer again but must reuse it: two entries are logged,
    // one analyzer is made.
    atom->OnHover(highlighter, false, false, false);
    atom->OnExit(highlighter, false, false, false);
    const std::string id = std::to_string(atom->GetID());
    EXPECT_EQ(services.analysis->log, (std::vector<std::string>{"enter " + id, "enter " + id, "exit " + id}));
    EXPECT_EQ(services.analysis->analyzersMade, 1);

    // A change of the structure discards it; leaving makes none.
    atom->ChemistryChanged();
    // Passing false asks for the analyzer without creating one, so null shows that the change
    // dropped it.
    EXPECT_EQ(atom->GetFragment()->GetFragmentationAnalyzer(false), nullptr);
    atom->OnExit(highlighter, false, false, false);
    EXPECT_EQ(services.analysis->analyzersMade, 1);
}

TEST_F(AtomHighlightTest, TheMappingToolLightsUpTheMappedAtoms)
{
    ZVAtom* reactant = AtomAt(0, 0);
    ZVAtom* product = AtomAt(3000, 0);
    // The mapped set contains the hovered atom itself, which must not lead to a second hit box for
    // it.
    services.reactions->mapped[reactant] = {reactant, product};
    services.tools->currentTool = 13;
    reactant->OnHover(highlighter, false, false, false);
    EXPECT_EQ(highlighter.hitBoxes.size(), 1u);  // a page without maps maps nothing

    WithReactionMaps();
    RecordingHighlighter mapped;
    reactant->OnHover(mapped, false, false, false);
    ASSERT_EQ(mapped.hitBoxes.size(), 2u);  // itself, then the product atom once
    EXPECT_EQ(mapped.hitBoxes[1].first, product->GetPos());

    document.SetPort(TestPort());
    // Building the atoms may already have invalidated areas, so the count is compared with this
    // one. Leaving adds two, one for each mapped atom.
    const std::size_t before = services.platform->invalidated.size();
    reactant->OnExit(highlighter, false, false, false);
    EXPECT_EQ(services.platform->invalidated.size(), before + 2);
}

TEST_F(AtomHighlightTest, AShownMapNumberIsPartOfTheBounds)
{
    ZVAtom* atom = AtomAt(0, 0);
    const ZVObject::Rect plain = atom->GetBounds();
    services.reactions->mapNumberRects[atom] = {-300, 100, -100, 200};
    // The number's rectangle is already scripted, but the atom leaves it out until the page has
    // maps.
    EXPECT_EQ(Sides(atom->GetBounds()), Sides(plain));  // no maps on the page
    WithReactionMaps();
    EXPECT_EQ(Sides(atom->GetBounds()), Sides(UnionRect(plain, ZVObject::Rect{-300, 100, -100, 200})));
}

TEST_F(AtomHighlightTest, ModifyingTheWholeStructureRedrawsItsArea)
{
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(600, 300);
    ZVBond* ab = Bond(a, b);
    // The structure is what this service reports, so the redrawn area follows this list of two
    // atoms and their bond.
    services.tools->structure = {a, b, ab};
    document.modifiedRects.clear();
    // The counter is global and must come back to its old value, or updates would stay deferred
    // for later tests.
    ++gDeferUpdate;
    a->ModifiedStructure();
    --gDeferUpdate;
    EXPECT_TRUE(document.modifiedRects.empty());

    a->ModifiedStructure();
    // One rectangle only: the call made while updates were deferred is dropped and not made up for
    // later.
    ASSERT_EQ(document.modifiedRects.size(), 1u);
    ZVObject::Rect r = UnionRect(UnionRect(a->GetBounds(), b->GetBounds()), ab->GetBounds());
    // The margin is added in document units, before the conversion to the current scale; the other
    // way round, the scale would not apply to it.
    const double m = a->GetPropClipMargin();
    r = {r.top - m, r.left - m, r.bottom + m, r.right + m};
    EXPECT_EQ(Sides(document.modifiedRects[0]), Sides(page.GetScale()->InternToCurRect(r)));
}

TEST_F(AtomHighlightTest, AnAlternativeGroupNodeIsToldOfItsChangesButNotWhileUndoing)
{
    ZVAtom* atom = AtomAt(0, 0);
    auto* group = Make<TestAltGroup>(page);
    atom->QueryFieldsForEdit().altGroup = group;
    atom->Modified();
    EXPECT_EQ(services.factories->altGroupNodes, std::vector<ZVAtom*>{atom});
    // While undo is replayed the same call gives no notice, so the list still holds the one entry
    // from before.
    document.SetReplayingUndo(true);
    atom->Modified();
    document.SetReplayingUndo(false);
    EXPECT_EQ(services.factories->altGroupNodes.size(), 1u);
    // Unlinks the group again, so the atom does not keep a pointer to it while the page is taken
    // down.
    atom->QueryFieldsForEdit().altGroup = nullptr;
}

}  // namespace
