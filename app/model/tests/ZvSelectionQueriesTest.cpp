// What commands ask of a selection: single objects, capabilities, counts, contiguity,
// rectangles, validation in slices, the median bond, colour, fonts and the legacy signature.

#include "AppModelTestBed.h"

#include "compatTicks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <utility>

using namespace testbed;

namespace {

// Builds small pages of stub objects by hand and checks what selections answer when a command asks
// about them. A test sets the few fields that a question reads, then asks either the page's own
// AllObjects selection or a set or single-object selection made on the spot. The page's selection
// keeps some answers between calls, so a test that changes objects behind a kept answer has to
// invalidate it or ask a fresh selection. Validation in slices also depends on the fixture's tick
// count, which stands still until a test moves it.
struct QueryTest : ::testing::Test {
    TestServices services;
    TestDocument document;
    Page& page = document.NewPage();
    TestCells cells{document};

    // The tick count is set through a free function and not on the fixture, so the destructor has
    // to take the value back; otherwise tests that run later would still see 1000.
    QueryTest() { compat::SetTickCountForTesting(1000); }
    ~QueryTest() override { compat::SetTickCountForTesting(std::nullopt); }

    TestAtom* AtomAt(double x, double y)
    {
        auto* atom = Make<TestAtom>(page);
        atom->position = {x, y, 0};
        return atom;
    }
};

// ---- single objects and capabilities ----

TEST_F(QueryTest, OneLabelledAtom)
{
    auto* atom = Make<TestAtom>(page);
    TestText& label = atom->SetLabel("NH2");
    const ZvSpecificObject selection(atom);
    EXPECT_EQ(selection.OneLabel(), atom);
    EXPECT_EQ(selection.OneObject(), &label);
    EXPECT_TRUE(selection.CanRotate());
    EXPECT_TRUE(selection.CanResize());

    // Without a label: no one label, the atom itself is the one object, and it does not rotate.
    auto* plain = Make<TestAtom>(page);
    const ZvSpecificObject unlabelled(plain);
    EXPECT_EQ(unlabelled.OneLabel(), nullptr);
    EXPECT_EQ(unlabelled.OneObject(), plain);
    EXPECT_FALSE(unlabelled.CanRotate());
    EXPECT_FALSE(unlabelled.CanResize());  // only a polymer bead scales
}

TEST_F(QueryTest, OneBondAsksTheBondOnlyWhetherItDistorts)
{
    auto* bond = Connect(page, *AtomAt(0, 0), *AtomAt(10, 0));
    // One selection is asked before and after the flag changes, without an invalidation, so
    // CanDistort has to read the bond at each call. An answer kept from the first call would fail
    // the second check.
    const ZvSpecificObject selection(bond);
    EXPECT_FALSE(selection.CanRotate());
    EXPECT_FALSE(selection.CanResize());
    bond->distortable = true;
    EXPECT_TRUE(selection.CanDistort());
    bond->distortable = false;
    EXPECT_FALSE(selection.CanDistort());
}

TEST_F(QueryTest, AGroupWithItsMembersIsOneUnit)
{
    auto* group = Make<TestGroup>(page);
    for (int i = 0; i < 3; ++i)
        Make<TestObject>(page)->SetGroup(group);
    const ZvAllObjects& all = page.AllObjects();
    EXPECT_EQ(all.Count(), 4);
    EXPECT_EQ(all.RefreshCachedGroups().size(), 1u);
    EXPECT_EQ(all.GetNumGroups(), 1);
    EXPECT_TRUE(all.IsAnyObjectGrouped());
    EXPECT_EQ(all.OneObject(), nullptr);
    EXPECT_TRUE(all.CanRotate());

    // The members alone are three units; with a member and the group, the group is the one.
    const ZvSetSelection members(&page, group->members, false);
    EXPECT_EQ(members.GetNumGroups(), 3);
    // The group is held with one member only. For the unit count the member folds into its group,
    // but OneObject passes over the group and returns the member, so the two queries do not settle
    // on the same object.
    const ZvSetSelection groupAndMember(&page, {group, *group->members.begin()}, false);
    EXPECT_EQ(groupAndMember.GetNumGroups(), 1);
    EXPECT_EQ(groupAndMember.OneObject(), *group->members.begin());
}

TEST_F(QueryTest, AnEmptySelectionAnswersNothing)
{
    const ZvSetSelection none(&page, ZVObjectSet<ZVObject*>{}, false);
    for (const ZVObject::Rect& r :
         {none.GetActualObjectsRect(), none.GetAllSelectableObjectsRect(), page.AllObjects().GetActualObjectsRect()})
        EXPECT_TRUE(r.top == 0 && r.left == 0 && r.bottom == 0 && r.right == 0);
    EXPECT_FALSE(none.CanCopy());
    EXPECT_FALSE(none.CanRotate());
    EXPECT_EQ(none.FindMedianBond(), 600);  // the document's bond length
    EXPECT_EQ(none.OneObject(), nullptr);
    EXPECT_EQ(none.GetObjectsRectForGraphicsOutput().right, 40);  // the output border
}

TEST_F(QueryTest, CopyingNeedsEveryObjectWhole)
{
    auto* a = Make<TestObject>(page);
    auto* b = Make<TestObject>(page);
    EXPECT_TRUE(page.AllObjects().CanCopy());
    b->subselectable = true;
    // Sub-object 2 of b is lassoed, so b is held only in part. The set below still names both a
    // and b, which shows that the refusal comes from the sub-selection and not from an object left
    // out.
    b->SetLassoed(SubIndex(2), true);
    EXPECT_FALSE(ZvSetSelection(&page, {a, b}, false).CanCopy());
}

TEST_F(QueryTest, CrossedBondsOutsideTheSelectionCanBeFlattened)
{
    auto* held = Connect(page, *AtomAt(0, 0), *AtomAt(10, 0));
    auto* crossed = Connect(page, *AtomAt(5, -5), *AtomAt(5, 5));
    // The selection reads this list, which is filled by hand, rather than working out where bonds
    // cross: flatBond further down is never connected to atoms here and still changes the answer.
    // The crossing bonds are themselves not held.
    held->crossings = {crossed};
    const ZvSetSelection selection(&page, {held}, false);
    EXPECT_FALSE(selection.CanBeFlattened());
    struct Flattening : TestObject {
        using TestObject::TestObject;
        bool CanBeFlattened() const override { return true; }
    };
    auto* flat = Make<Flattening>(page);
    EXPECT_TRUE(ZvSetSelection(&page, {flat}, false).CanBeFlattened());
    struct FlatBond : TestBond {
        using TestBond::TestBond;
        bool CanBeFlattened() const override { return true; }
    };
    auto* flatBond = Make<FlatBond>(page);
    held->crossings = {flatBond};
    EXPECT_TRUE(ZvSetSelection(&page, {held}, false).CanBeFlattened());
}

TEST_F(QueryTest, EditedTextsAndCurvesAreFoundOnThePages)
{
    auto* spline = Make<TestSpline>(page);
    EXPECT_EQ(page.AllObjects().GetCurSpline(), nullptr);
    page.SetCurrentSpline(spline);
    EXPECT_EQ(page.AllObjects().GetCurSpline(), spline);
    EXPECT_EQ(page.AllObjects().GetTitleBeingEdited(), nullptr);
    EXPECT_EQ(page.AllObjects().GetTer(), nullptr);
    page.SetCurrentSpline(nullptr);
}

// ---- contiguity and fragments ----

struct ChainTest : QueryTest {
    // A fragment a0 - a1 - a2 - a3.
    ChainTest()
    {
        fragment = Make<TestFragment>(page);
        for (int i = 0; i < 4; ++i) {
            atoms.push_back(AtomAt(100.0 * i, 0));
            atoms.back()->canBeInFragment = true;
            atoms.back()->SetGroup(fragment);
        }
        for (int i = 0; i < 3; ++i) {
            // bonds[i] joins atoms[i] and atoms[i + 1], and the cases below depend on this
            // indexing: leaving out bonds[1] cuts the chain between atoms[1] and atoms[2].
            bonds.push_back(Connect(page, *atoms[i], *atoms[i + 1]));
            bonds.back()->canBeInFragment = true;
            bonds.back()->SetGroup(fragment);
        }
    }
    TestFragment* fragment = nullptr;
    std::vector<TestAtom*> atoms;
    std::vector<TestBond*> bonds;
};

TEST_F(ChainTest, HeldAtomsMustBeJoinedByHeldParts)
{
    // A bond joins two atoms only if it is held itself and so are both its ends. In the fifth case
    // bonds[0] and bonds[1] are held but the atoms[1] they share is not, so atoms[0] and atoms[2]
    // stay apart.
    struct Case {
        const char* what;
        std::vector<ZVObject*> held;
        bool contiguous;
    };
    const Case cases[] = {
        {"no atom", {bonds[0]}, false},
        {"the whole fragment", {fragment, atoms[0], atoms[1], atoms[2], atoms[3], bonds[0], bonds[1], bonds[2]}, true},
        {"one end", {atoms[0], atoms[1], bonds[0]}, true},
        {"one atom", {atoms[2]}, true},
        {"the middle atom left out", {atoms[0], atoms[2], bonds[0], bonds[1]}, false},
        {"a joining bond left out", {atoms[0], atoms[1], atoms[2], atoms[3], bonds[0], bonds[2]}, false},
        {"two atoms without their bond", {atoms[0], atoms[1]}, false},
    };
    for (const Case& c : cases) {
        const ZvSetSelection selection(&page, ZVObjectSet<ZVObject*>(c.held.begin(), c.held.end()), false);
        EXPECT_EQ(selection.IsContiguous(), c.contiguous) << c.what;
    }
    EXPECT_TRUE(page.AllObjects().IsContiguous());  // nothing held in part
}

TEST_F(ChainTest, FragmentsCountTheOutermostHeldGroups)
{
    auto* lone = AtomAt(1000, 0);
    EXPECT_EQ(page.AllObjects().GetNumFragments(), 2);  // the fragment, and the atoms without a group
    const ZvSetSelection inside(&page, {atoms[0], atoms[1]}, false);
    EXPECT_EQ(inside.GetNumFragments(), 1);
    const ZvSetSelection both(&page, {atoms[0], lone}, false);
    EXPECT_EQ(both.GetNumFragments(), 2);

    // Groups nested in a circle (as a file may have them) end the climb.
    auto* outer = Make<TestGroup>(page);
    outer->canBeInFragment = true;
    fragment->SetGroup(outer);
    outer->SetGroup(fragment);
    // Makes sure that SetGroup accepted the circle; had it refused, the count below would pass
    // without testing the climb.
    ASSERT_EQ(outer->GetOwnGroup(), fragment);
    // Drops what the selection may have kept from the first count, so that the circle is really
    // walked and the 2 below is not just the earlier answer.
    page.AllObjects().InvalidateChemistry();
    EXPECT_EQ(page.AllObjects().GetNumFragments(), 2);
    outer->SetGroup(nullptr);
}

// ---- validation in slices ----

TEST_F(QueryTest, ValidationInSlicesStopsForTimeAndEvents)
{
    std::vector<TestObject*> objects;
    for (int i = 0; i < 3; ++i)
        objects.push_back(Make<TestObject>(page));
    const ZvAllObjects& all = page.AllObjects();
    const auto validated = [&objects] {
        return std::count_if(objects.begin(), objects.end(), [](const TestObject* o) { return o->IsValid(); });
    };

    // Events waiting: one object, then stop.
    services.platform->eventsWaiting = 1;
    // The result tells the caller how to go on: 1 means it stopped early with objects left, -1
    // that this call finished the work, 0 that there was nothing to do. One object is validated
    // even though an event is waiting, so a busy program still makes progress.
    EXPECT_EQ(all.ValidateSomeObjects(5, true), 1);
    EXPECT_EQ(validated(), 1);
    services.platform->eventsWaiting = 0;

    // The deadline passes while an object is validated.
    for (TestObject* object : objects)
        object->onValidate = [] { compat::SetTickCountForTesting(compat::TickCount() + 6); };
    EXPECT_EQ(all.ValidateSomeObjects(5, true), 1);
    EXPECT_EQ(validated(), 2);

    // The last one validated in time, then nothing left to do.
    EXPECT_EQ(all.ValidateSomeObjects(10, true), -1);
    EXPECT_EQ(validated(), 3);
    EXPECT_EQ(all.ValidateSomeObjects(5, true), 0);
    EXPECT_GE(services.platform->statusTicks, 3);
}

TEST_F(QueryTest, ValidationInSlicesSkipsWhatIsNotShown)
{
    document.SetPageRect({0, 0, 20000, 20000});
    auto* shown = Make<TestObject>(page);
    // Rectangles are given as top, left, bottom, right, so onTheAxis below has its top at 1e6 and
    // its left edge at 0.
    shown->bounds = {100, 100, 200, 200};
    auto* farAway = Make<TestObject>(page);
    farAway->bounds = {1e6, 1e6, 1e6 + 10, 1e6 + 10};
    auto* onTheAxis = Make<TestObject>(page);
    onTheAxis->bounds = {1e6, 0, 1e6 + 10, 10};  // a left edge of exactly 0 is never skipped
    auto* hidden = Make<TestObject>(page);
    hidden->bounds = farAway->bounds;
    // It has the same bounds as farAway, yet it is validated below. The test against the shown
    // area therefore applies to visible objects, and hiding an object takes it out of that test.
    hidden->SetVisible(false);

    // The result -1 says that the pass came to its end, not that each object is valid: farAway is
    // passed over and stays invalid. The later call gives 0 for the same reason.
    EXPECT_EQ(page.AllObjects().ValidateSomeObjects(5, false), -1);
    EXPECT_TRUE(shown->IsValid());
    EXPECT_FALSE(farAway->IsValid());
    EXPECT_TRUE(onTheAxis->IsValid());
    EXPECT_TRUE(hidden->IsValid());
    // The whole page area reaches no further.
    EXPECT_EQ(page.AllObjects().ValidateSomeObjects(5, true), 0);
    EXPECT_FALSE(farAway->IsValid());
}

TEST_F(QueryTest, ValidatingAllObjectsValidatesTheirTags)
{
    auto* object = Make<TestObject>(page);
    auto* tag = TestTag::Attach(*object, "number");
    page.AllObjects().ValidateAllObjects();
    EXPECT_TRUE(object->IsValid());
    EXPECT_TRUE(tag->IsValid());
    page.AllObjects().InvalAllObjects();
    EXPECT_FALSE(object->IsValid());
}

// ---- measures ----

TEST_F(QueryTest, TheMedianBondIsTheUpperMiddleLength)
{
    for (double length : {1.0, 2.0, 3.0, 4.0})
        Connect(page, *AtomAt(0, 10 * length), *AtomAt(length, 10 * length));
    // The four lengths in order have the upper middle one at index 4 / 2 = 2, which is 3. The two
    // middle lengths are not averaged, as that would give 2.5.
    EXPECT_EQ(page.AllObjects().FindMedianBond(), 3);

    // Bonds hidden in a contracted label count too; zero lengths do not.
    Page& other = document.NewPage();
    auto* a = Make<TestAtom>(other);
    auto* b = Make<TestAtom>(other);
    auto* c = Make<TestAtom>(other);
    b->position = {1, 0, 0};
    Connect(other, *a, *b);
    Connect(other, *a, *c);
    auto* hidden1 = Make<TestAtom>(other);
    auto* hidden2 = Make<TestAtom>(other);
    hidden2->position = {5, 0, 0};
    auto* hiddenBond = Connect(other, *hidden1, *hidden2);
    auto contracted = std::make_unique<TestContractedLabel>();
    contracted->objects = {hidden1, hidden2, hiddenBond};
    a->SetLabel("Ph").parser = std::move(contracted);
    const ZvSetSelection selection(&other, {a, b, c, a->bonds[0], a->bonds[1]}, false);
    // The lengths are 1 for a to b, 0 for a to c and 5 for the hidden bond, which the set does not
    // name. Dropping the zero leaves 1 and 5, whose upper middle is 5; counting the zero, or
    // missing the hidden bond, would give 1.
    EXPECT_EQ(selection.FindMedianBond(), 5);
}

TEST_F(QueryTest, ColourInUse)
{
    const ZVColor black(kColorMethodRGB);
    ZVColor red(kColorMethodRGB);
    red.red = 0xFFFF;
    struct Case {
        const char* what;
        std::vector<ZVColor> runs;
        bool used;
    };
    const Case cases[] = {
        {"default runs", {ZVColor(), ZVColor()}, false},
        {"a later run in black", {ZVColor(), black}, true},
        {"a later run in red", {ZVColor(), red}, true},
        {"only the first run coloured", {red, ZVColor()}, false},
    };
    for (const Case& c : cases) {
        auto* text = Make<TestText>(page);
        for (const ZVColor& colour : c.runs) {
            CaptionStyleElement run;
            run.color = colour;
            text->styles.push_back(run);
        }
        // A text answers from the runs after its first one, and an explicit black counts as a
        // colour because it differs from a default ZVColor.
        EXPECT_EQ(ZvSpecificObject(text).ColorUsed(), c.used) << c.what;
    }

    auto* object = Make<TestObject>(page);
    const ZvSpecificObject selection(object);
    EXPECT_FALSE(selection.ColorUsed());  // the document's own colour
    object->colour = red;
    EXPECT_TRUE(selection.ColorUsed());

    auto* shaded = Make<TestGraphic>(page);
    EXPECT_FALSE(ZvSpecificObject(shaded).ColorUsed());
    shaded->shaded = true;
    EXPECT_TRUE(ZvSpecificObject(shaded).ColorUsed());
    for (auto [type, used] :
         std::initializer_list<std::pair<int, bool>>{{1, false}, {3, true}, {8, true}, {9, false}, {258, true}}) {
        auto* orbital = Make<TestOrbital>(page);
        orbital->orbitalType = type;
        EXPECT_EQ(ZvSpecificObject(orbital).ColorUsed(), used) << type;
    }
}

TEST_F(QueryTest, UsedFontsCollectPagesObjectsTablesAndTags)
{
    const auto font = [](int family, int face) {
        CaptionStyleElement run;
        run.font = static_cast<std::int16_t>(family);
        run.face = static_cast<std::int16_t>(face);
        return run;
    };
    auto* caption = Make<TestText>(page);
    caption->styles = {font(3, 1), font(4, 2)};
    auto* labelled = Make<TestAtom>(page);
    labelled->SetLabel("OMe").styles = {font(5, 96)};
    auto* point = Make<TestAtom>(page);
    point->atomType = 16;
    point->externalConnectionType = 2;
    auto* otherPoint = Make<TestAtom>(page);
    otherPoint->atomType = 16;
    // This atom differs from point only in its connection type and must not bring in {23, 96}. The
    // last check asks it alone, because in the page's set the entry that point adds would hide a
    // wrong one.
    otherPoint->externalConnectionType = 1;
    TestTag::Attach(*point, "number")->styles = {font(6, 0)};
    Page& cell = cells.AddTable(page);
    Make<TestText>(cell)->styles = {font(7, 4)};
    auto* map = Make<TestPlasmidMap>(page);
    map->styles = {font(8, 0)};
    TestRegion region;
    // Both settings name font 9, so the set gains a single {9, 0} from them.
    region.settings = {{kZVXProp_CaptionStyleFont, ZVVariant(9)}, {kZVXProp_LabelStyleFont, ZVVariant(9)}};
    region.styles = {font(10, 0)};
    map->regions = {&region};
    auto* plate = Make<TestGelPlate>(page);
    TestGelLane lane(1);
    TestText laneLabel(&page);
    laneLabel.styles = {font(11, 0)};
    lane.label = &laneLabel;
    plate->lanes = {&lane};

    const std::set<FontFamilyVariation>& fonts = page.AllObjects().GetUsedFonts();
    const std::set<FontFamilyVariation> expected = {
        {20, 0},  {21, 96},  // the page's caption and label fonts, and every object's
        {3, 1},   {4, 2},   {5, 96},  // text runs and a label's runs
        {23, 96},  // the star connection point in the label face
        {6, 0},   {7, 4},   {8, 0},  // a tag's runs, a table cell's text, the map's text
        {9, 0},   {10, 0},  // a region's fonts (its own settings) and runs
        {11, 0}};  // a gel lane's label
    EXPECT_EQ(fonts, expected);
    // The set is ordered by family before face: {3, 1} comes first, where an order by face would
    // put {6, 0} in front.
    EXPECT_EQ(fonts.begin()->GetFontFamily(), 3);
    EXPECT_EQ(ZvSpecificObject(otherPoint).GetUsedFonts().count({23, 96}), 0u);
}

TEST_F(QueryTest, TheLegacySignatureNamesQueries)
{
    auto* a = AtomAt(0, 0);
    auto* b = AtomAt(10, 0);
    auto* bond = Connect(page, *a, *b);
    const ZvAllObjects& all = page.AllObjects();
    EXPECT_EQ(all.ZvtSignature(), "VY");
    a->usesProperties = true;
    // One atom that uses properties, or one bond with a query tag, is enough to turn VY into Va.
    // The atom b at the other end of the bond keeps VY, so a neighbour's state does not carry
    // over.
    EXPECT_EQ(ZvSpecificObject(a).ZvtSignature(), "Va");
    bond->queryTag = true;
    EXPECT_EQ(ZvSpecificObject(bond).ZvtSignature(), "Va");
    EXPECT_EQ(ZvSpecificObject(b).ZvtSignature(), "VY");
}

TEST_F(QueryTest, TextItemsTakeInLabelsTagsAndSelectedMarkers)
{
    auto* atom = Make<TestAtom>(page);
    TestText& label = atom->SetLabel("Cl");
    auto* tag = TestTag::Attach(*atom, "number");
    auto* caption = Make<TestText>(page);
    auto* map = Make<TestPlasmidMap>(page);
    TestText marker(&page), unselectedMarker(&page);
    map->markers = {{4, &marker}, {5, &unselectedMarker}};
    // Markers and lane labels are stored under a number, and the SubIndex of that number says
    // whether one is selected. Marker 4 is lassoed and comes in; marker 5 stays out, although the
    // page's selection holds its map.
    map->SetLassoed(SubIndex(4), true);
    auto* plate = Make<TestGelPlate>(page);
    TestText laneLabel(&page);
    plate->laneLabels = {{2, &laneLabel}};
    plate->SetLassoed(SubIndex(2), true);
    EXPECT_EQ(page.AllObjects().RefreshCachedTextItems(),
              (ZVObjectSet<ZVText*>{&label, tag, caption, &marker, &laneLabel}));
}

}  // namespace
