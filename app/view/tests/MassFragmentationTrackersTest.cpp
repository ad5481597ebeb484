// The mass spectrum tool's fragmentation lines (new, extended, moved corners, undo) and the mass
// fragmentation tool's bond breaking with radicals and formula texts.

#include "MassFragmentationTrackers.h"

#include "ChemistryTestKit.h"
#include "ToolTrackersKit.h"

#include "MoleculeAnalyzer.h"
#include "ObjectDeletion.h"
#include "ObjectHighlighterBase.h"
#include "ZVObjectTag.h"
#include "ZVSpline.h"
#include "ZVSymbol.h"
#include "ZVText.h"
#include "ZvArrowService.h"
#include "ZvSelection.h"

#include "ZVXDrawingSettings.h"

#include <algorithm>

namespace {

using namespace trackerkit;
using testbed::TestChemicalProperty;

// A curve whose crossings are those of its anchor polyline with the bonds asked about.
class CutLine : public testbed::TestSpline {
public:
    explicit CutLine(Page* page)
        : TestSpline(page)
    {
        takesAllSettings = true;
    }
    // Ties membership of a structure to the fragmentation mark, so a plain curve stays out of it.
    // The new line's test relies on this when it compares the line's fragment with that of the
    // molecule.
    bool CanBeInFragment() const override { return IsMassFragmentation(); }
    // Being current is a single pointer on the page, so selecting one curve takes the state from
    // the former one. A curve without a page answers false here, whereas Select needs a page.
    bool IsPagesCurrentSpline() const override { return GetPage() && GetPage()->GetCurrentSpline() == this; }
    void Select() override { GetPage()->SetCurrentSpline(this); }
    void SaveSplineForUndo() override { ++saves; }
    // Tests the segments of the drawn line against the straight line between the two atoms of a
    // bond. The result is a set, so a bond crossed by several segments counts once, and objects
    // other than bonds are skipped.
    std::set<ZVBond*> FindCrossedBonds(const ZvSelection& selection) const override
    {
        Validate();
        std::set<ZVBond*> crossed;
        const std::vector<Point>& line = GetDrawnPoints();
        for (ZVObject* object : selection.GetObjects())
            if (auto* bond = dynamic_cast<ZVBond*>(object))
                for (std::size_t i = 0; i + 1 < line.size(); ++i)
                    if (Cross(line[i], line[i + 1], bond->GetAtom1()->GetPos(), bond->GetAtom2()->GetPos()))
                        crossed.insert(bond);
        return crossed;
    }
    int saves = 0;

private:
    // Cross product of a-b and a-p: its sign tells on which side of the line through a and b the
    // point lies, and 0 means on the line. For a = (0, 0), b = (10, 0) the point (5, 3) gives 30
    // and (5, -3) gives -30.
    static double Side(const Point& a, const Point& b, const Point& p)
    {
        return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    }
    // The segments cross when the ends of each lie on opposite sides of the other. For the line
    // (2300, 1600) to (2300, 2400) and the bond (2000, 2000) to (2600, 2000) the sides are 240000
    // and -240000, then -240000 and 240000, so both products are negative. Merely touching gives 0
    // and does not count, so a corner right on a bond cuts nothing.
    static bool Cross(const Point& a, const Point& b, const Point& c, const Point& d)
    {
        return Side(a, b, c) * Side(a, b, d) < 0 && Side(c, d, a) * Side(c, d, b) < 0;
    }
};

// Radical symbols belong to no atom here.
class Tools : public testbed::TestTools {
public:
    // A test that needs the owner of an electron therefore has to fill the charge bookkeeping
    // itself.
    ZVObject* FindClosestChargeableObject(const ZvSelection&, const ZVSymbol&) override { return nullptr; }
};

// The tests cast the page's curves to CutLine without a check, which holds as long as curves are
// made by this service.
class LineArrows : public ZvArrowService {
public:
    std::unique_ptr<ZVSpline> MakeSpline(Page* page) override { return std::make_unique<CutLine>(page); }
};

// Document units: bonds 600 apart (30 points), the hit tolerance 5 pixels of 20 units.
struct MassTools : TrackerPage {
    MassTools()
    {
        // The constructor runs for each test, but a static local is initialised once per process,
        // so the resource file is opened a single time, and before the elements table is checked.
        static const bool resourcesOpen = [] {
            compat::OpenApplicationResourceFile(TOLVARINE_STAGED_DATA);
            return true;
        }();
        (void)resourcesOpen;
        ResetElementsTableTimeForTesting();
        CheckElementsTable();
        services.analysis->makeProperties = true;
    }
    std::shared_ptr<Tools> massTools = std::make_shared<Tools>();
    testbed::ScopedService<ZvToolService> massToolSlot{ZvServices::Tools(), massTools};
    testbed::ScopedService<ZvArrowService> arrowSlot{ZvServices::Arrows(), std::make_shared<LineArrows>()};

    // C-C-OH from (2000, 2000).
    std::vector<ZVAtom*> Ethanol()
    {
        // The atoms lie on y = 2000, so a vertical line at x = 2300 cuts the carbon bond, one at x
        // = 2900 cuts the bond to oxygen, and one at x = 6000 passes the molecule by. The tests
        // index the result as carbon, carbon, oxygen.
        ZVAtom* c1 = AtomAt(2000, 2000);
        ZVAtom* c2 = AtomAt(2600, 2000);
        ZVAtom* o = AtomAt(3200, 2000);
        Bond(c1, c2);
        Bond(c2, o);
        services.labels->scripts["OH"] = testbed::ChemistryTest::Element(8, "O", 1);
        testbed::TestText& label = Label(o, "OH");
        label.labelAtom = o;
        return {c1, c2, o};
    }
    template <class Tracker>
    std::shared_ptr<Tracker> Drag(TrackerHandle handle, const std::vector<Point>& path)
    {
        // A null handle or a tracker of another type gives null, so the callers check the result
        // to see which tracker the tool chose. The press point is already in the tracker; the path
        // holds the points after it.
        auto tracker = std::dynamic_pointer_cast<Tracker>(handle);
        if (tracker == nullptr)
            return nullptr;
        for (const Point& p : path)
            MoveTo(*tracker, p);
        tracker->FinishTracking();
        return tracker;
    }
    std::vector<ZVSymbol*> Symbols(ZVXSymbolType kind) const
    {
        // Deleted symbols are not filtered out, unlike in Bonds, so a test that deletes objects
        // has to compare counts from before and after.
        std::vector<ZVSymbol*> found;
        for (ZVObject* object : page.GetObjects())
            if (auto* symbol = dynamic_cast<ZVSymbol*>(object); symbol && symbol->GetSymbolType() == kind)
                found.push_back(symbol);
        return found;
    }
    std::vector<ZVBond*> Bonds() const
    {
        std::vector<ZVBond*> bonds;
        for (ZVObject* object : page.GetObjects())
            if (auto* bond = dynamic_cast<ZVBond*>(object); bond && !bond->IsDeleted())
                bonds.push_back(bond);
        return bonds;
    }
    // The exact mass of the objects as the property texts compute it.
    double ExactMass(const std::vector<ZVObject*>& objects)
    {
        const ZvSetSelection selection(&page, ZVObjectSet<ZVObject*>(objects.begin(), objects.end()), false);
        MoleculeAnalyzer analyzer(selection, 0, 1, 0, 0);
        return analyzer.GetExactMass().GetValue();
    }
    std::vector<ZVSpline*> Lines() const
    {
        std::vector<ZVSpline*> lines;
        for (ZVObject* object : page.GetObjects())
            if (auto* curve = dynamic_cast<ZVSpline*>(object); curve && curve->IsMassFragmentation())
                lines.push_back(curve);
        return lines;
    }
};

TEST_F(MassTools, CuttingEthanolsCarbonBondLeavesRadicalEndsAndATextPerPiece)
{
    const std::vector<ZVAtom*> ethanol = Ethanol();
    // The label parser reads a lone "C" as methyl, as its hydrogen rectification makes it.
    services.labels->scripts["C"] = testbed::ChemistryTest::Element(6, "C", 3);
    services.labels->onLabelMade = [](testbed::TestText& label) { label.position = Point(2000, 2000, 0); };
    massTools->currentToolSubType = 0;
    // Drops whatever steps building the molecule left, so that the undo at the end takes back the
    // cut alone.
    document.undoSteps.clear();
    // The last argument says that the drag has begun. The first move ends at y = 1800, still short
    // of the bond at y = 2000; the second goes on to 2400 and crosses it.
    auto tracker = Drag<MassFragTracker>(TrackMassFrag(&page, Point(2300, 1600, 0), 1, false, false, false, true),
                                         {Point(2300, 1800, 0), Point(2300, 2400, 0)});
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(tracker->Mode(), 0);
    ASSERT_EQ(tracker->CrossedBonds().size(), 1u);
    // The bond is gone; the lone carbon is labelled; each end has one electron.
    EXPECT_EQ(Bonds().size(), 1u);
    EXPECT_TRUE(ethanol[0]->IsLabeled());
    ASSERT_NE(ethanol[0]->GetLabel(), nullptr);
    // Searching backwards from position 0 can match there alone, so this asks whether the text
    // begins with C.
    EXPECT_EQ(ethanol[0]->GetLabel()->GetText().rfind('C', 0), 0u);
    EXPECT_FALSE(ethanol[1]->IsLabeled());
    EXPECT_EQ(Symbols(kZVXSymbolType_Electron).size(), 2u);
    EXPECT_TRUE(Symbols(kZVXSymbolType_LonePair).empty());
    EXPECT_EQ(document.UndoLabel(), 254);

    // The charge bookkeeping (a stand-in here) gives each electron to the atom it sits by.
    for (ZVSymbol* electron : Symbols(kZVXSymbolType_Electron)) {
        // The middle of the symbol stands for its place, and the nearest atom of the molecule
        // becomes its owner. This is done before the masses are computed, as the radicals belong
        // to the chemistry they are computed from.
        const Point at = (electron->GetStartPoint() + electron->GetEndPoint()) * 0.5;
        const auto distance = [&at](const ZVAtom* a) { return std::hypot(a->GetPos().x - at.x, a->GetPos().y - at.y); };
        const ZVAtom* owner = *std::min_element(ethanol.begin(), ethanol.end(), [&](const ZVAtom* a, const ZVAtom* b) {
            return distance(a) < distance(b);
        });
        ++massTools->charges->radicalBonds[owner];
        massTools->charges->assigned[electron] = owner;
    }
    EXPECT_EQ(massTools->charges->radicalBonds.size(), 2u);  // one by each end

    // The live texts of the drag are gone; each end's structure has a formula and exact-mass text.
    const auto& made = services.analysis->madeProperties;
    std::vector<TestChemicalProperty*> final;
    for (const auto& p : made)
        if (!p->deleted)
            final.push_back(p.get());
    ASSERT_EQ(final.size(), 2u);
    std::vector<double> masses;
    for (TestChemicalProperty* text : final) {
        EXPECT_EQ(text->types, (std::vector<ZVXChemicalPropertyType>{2, 3}));
        EXPECT_GT(text->propertyUpdates, 0);
        masses.push_back(ExactMass(text->basis));
    }
    // The order in which the pieces got their texts is not part of the test; after sorting, the
    // lighter methyl comes first.
    std::sort(masses.begin(), masses.end());
    // CH3 and CH2OH radicals: 15.02 and 31.02.
    EXPECT_NEAR(masses[0], 12 + 3 * 1.00782503207, 1e-6);
    // Of the three hydrogens two sit on the carbon, whose four valences are less the bond to
    // oxygen and the electron, and one comes from the OH label.
    EXPECT_NEAR(masses[1], 12 + 3 * 1.00782503207 + 15.99491461956, 1e-6);

    // One undo puts the bond back and takes the electrons away.
    document.PerformUndoSteps();
    EXPECT_EQ(Bonds().size(), 2u);
    EXPECT_TRUE(std::all_of(page.GetObjects().begin(), page.GetObjects().end(), [](const ZVObject* o) {
        return dynamic_cast<const ZVSymbol*>(o) == nullptr || o->IsDeleted();
    }));
}

TEST_F(MassTools, ElectronsOnEachEndFollowTheBondOrder)
{
    struct Case {
        std::int8_t order;
        std::size_t pairs;
        std::size_t electrons;
    };
    // Each end gets as many electrons as the bond order, paired as far as possible. Order 2 gives
    // one pair per end, so 2 pairs; order 3 gives a pair and a single one per end, so 2 pairs and
    // 2 electrons.
    for (const Case c : {Case{2, 2, 0}, Case{3, 2, 2}}) {
        SCOPED_TRACE(static_cast<int>(c.order));
        // Walks a copy of the object list, because deleting may change the page's own list during
        // the loop.
        for (ZVObject* object : std::vector<ZVObject*>(page.GetObjects().begin(), page.GetObjects().end()))
            if (!object->IsDeleted())
                DoDelete(object, true, false);
        ZVAtom* a = AtomAt(2000, 2000);
        ZVAtom* b = AtomAt(2600, 2000);
        Bond(a, b, c.order);
        const std::size_t pairsBefore = Symbols(kZVXSymbolType_LonePair).size();
        const std::size_t electronsBefore = Symbols(kZVXSymbolType_Electron).size();
        auto tracker = Drag<MassFragTracker>(TrackMassFrag(&page, Point(2300, 1600, 0), 1, false, false, false, true),
                                             {Point(2300, 2400, 0)});
        ASSERT_NE(tracker, nullptr);
        EXPECT_EQ(Symbols(kZVXSymbolType_LonePair).size() - pairsBefore, c.pairs);
        EXPECT_EQ(Symbols(kZVXSymbolType_Electron).size() - electronsBefore, c.electrons);
    }
}

TEST_F(MassTools, ADragThatCrossesNothingChangesNothing)
{
    Ethanol();
    auto tracker = Drag<MassFragTracker>(TrackMassFrag(&page, Point(6000, 1600, 0), 1, false, false, false, true),
                                         {Point(6000, 2400, 0)});
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(Bonds().size(), 2u);
    EXPECT_TRUE(Symbols(kZVXSymbolType_Electron).empty());
    // Holds for an empty list too: the drag may make no texts, or make some and delete them again.
    EXPECT_TRUE(std::all_of(services.analysis->madeProperties.begin(), services.analysis->madeProperties.end(),
                            [](const auto& p) { return p->deleted; }));
    // A click released before the drag begins starts nothing.
    EXPECT_EQ(TrackMassFrag(&page, Point(6000, 1600, 0), 1, false, false, false, false), nullptr);
}

TEST_F(MassTools, StraightSegmentsFixCornersWithOptionAndGiveThemBack)
{
    massTools->currentToolSubType = 0;
    MassFragTracker tracker(Point(0, 0, 0), &page);
    EXPECT_EQ(tracker.Mode(), 0);
    MoveTo(tracker, Point(2000, 0, 0));
    EXPECT_EQ(tracker.Points().size(), 2u);
    EXPECT_TRUE(tracker.KeyModifiersChanged(false, true, false, false));  // a corner at (100, 0)
    EXPECT_TRUE(tracker.KeyModifiersChanged(false, false, false, false));
    MoveTo(tracker, Point(2000, 2000, 0));
    ASSERT_EQ(tracker.Points().size(), 3u);
    // Points are in document units, 20 to the pixel, so the corner at pixel 100 is 2000 here. The
    // three points are the start, the fixed corner and the moving end.
    EXPECT_EQ(tracker.Points()[1], Point(2000, 0, 0));
    // Back onto the fixed corner: the moving end goes and the corner moves again.
    MoveTo(tracker, Point(2000, 0, 0));
    EXPECT_EQ(tracker.Points().size(), 2u);
    tracker.FinishTracking();

    // Set before the next tracker is constructed, whose mode follows it. Freehand drawing has no
    // corners to fix, so the option key reports no change there.
    massTools->currentToolSubType = 1;
    MassFragTracker freehand(Point(0, 0, 0), &page);
    EXPECT_EQ(freehand.Mode(), 1);
    EXPECT_FALSE(freehand.KeyModifiersChanged(false, true, false, false));
    freehand.FinishTracking();
}

TEST_F(MassTools, ANewLineIsARedTaggedCurveOfTheStructureWithOneUndoStep)
{
    const std::vector<ZVAtom*> ethanol = Ethanol();
    auto tracker = Drag<MassSpecTracker>(
        TrackMassSpec(&page, nullptr, Point(2300, 1200, 0), 1, false, false, false, true), {Point(2300, 2800, 0)});
    ASSERT_NE(tracker, nullptr);
    const std::vector<ZVSpline*> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    ZVSpline* line = lines.front();
    EXPECT_EQ(line->GetColor(), ZVColor(1.0, 0.0, 0.0, 1.0));
    EXPECT_NE(line->GetOwnDrawSettings().count(kZVXProp_LineWidth), 0u);
    EXPECT_NE(line->GetTag("massfrag"), nullptr);
    EXPECT_EQ(line->GetFragment(), ethanol[0]->GetFragment());
    EXPECT_EQ(document.UndoLabel(), 274);
    // Other steps may be recorded along with the analysis, so this looks for one among them. It
    // holds the single bond crossed at (2300, 2000).
    EXPECT_TRUE(std::any_of(document.undoSteps.begin(), document.undoSteps.end(), [](const auto& step) {
        const auto* analysis = dynamic_cast<const UndoMassSpecAnalysis*>(step.get());
        return analysis != nullptr && analysis->Bonds().size() == 1;
    }));
    // A corner takes three control points with the corner itself in the middle, so corner k is at
    // index 3k + 1. That is why the new first corner is later found at index 1 and the former one
    // at 4.
    EXPECT_EQ(line->GetControlPoints().size(), 6u);  // two corners

    // A drag from its last corner extends it at the end.
    auto extend =
        Drag<MassSpecTracker>(TrackMassSpec(&page, nullptr, Point(2300, 2800, 0), 1, false, false, false, true),
                              {Point(2900, 2800, 0), Point(2900, 1200, 0)});
    ASSERT_NE(extend, nullptr);
    EXPECT_EQ(extend->Mode(), MassSpecTracker::kExtendAtEnd);
    EXPECT_EQ(Lines().size(), 1u);
    // Both moves shift the same end, so one corner is added: 6 + 3 = 9, and the line ends where
    // the last move did.
    EXPECT_EQ(line->GetControlPoints().size(), 9u);
    EXPECT_EQ(line->GetControlPoints().back(), Point(2900, 1200, 0));
    EXPECT_EQ(static_cast<CutLine*>(line)->saves, 1);  // the former points are kept for undo

    // From the first corner it grows at the start, in reverse.
    auto before = Drag<MassSpecTracker>(
        TrackMassSpec(&page, nullptr, Point(2300, 1200, 0), 1, false, false, false, true), {Point(1800, 1200, 0)});
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->Mode(), MassSpecTracker::kExtendAtStart);
    ASSERT_EQ(line->GetControlPoints().size(), 12u);
    EXPECT_EQ(line->GetControlPoints()[1], Point(1800, 1200, 0));
    EXPECT_EQ(line->GetControlPoints()[4], Point(2300, 1200, 0));
}

TEST_F(MassTools, ALineCrossingNoBondRecordsNoAnalysisStepAndUndoOfTheStepRedrawsItsBonds)
{
    Ethanol();
    // Clears the label so that a value left from earlier cannot decide the check below.
    document.SetUndoLabel(0);
    Drag<MassSpecTracker>(TrackMassSpec(&page, nullptr, Point(6000, 1200, 0), 1, false, false, false, true),
                          {Point(6000, 2800, 0)});
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_NE(document.UndoLabel(), 274);

    const std::vector<ZVBond*> bonds = Bonds();
    UndoMassSpecAnalysis step(&document, {bonds.begin(), bonds.end()});
    EXPECT_EQ(step.GetLabel(), 274);
    step.Perform();  // hands its twin to the document and changes nothing
    EXPECT_EQ(Bonds().size(), 2u);
}

TEST_F(MassTools, DraggingAnInnerCornerOfTheCurrentLineMovesItElseANewLineStarts)
{
    const std::vector<ZVAtom*> ethanol = Ethanol();
    auto* line = static_cast<CutLine*>(page.MakeZVSpline(-1));
    line->SetMassFragmentation(true);
    line->SetCorners({Point(2300, 1200, 0), Point(2300, 2000, 0), Point(2300, 2800, 0)});
    // Not the page's current curve: a new line is drawn from there.
    EXPECT_NE(std::dynamic_pointer_cast<MassSpecTracker>(
                  TrackMassSpec(&page, line, Point(2300, 2000, 0), 1, false, false, false, true)),
              nullptr);
    // The press is the same as before; being the page's current curve is what turns it from a new
    // line into a moved corner.
    page.SetCurrentSpline(line);
    auto moving = TrackMassSpec(&page, line, Point(2300, 2000, 0), 1, false, false, false, true);
    EXPECT_NE(std::dynamic_pointer_cast<FragmentationLineTracker>(moving), nullptr);
    EXPECT_EQ(line->saves, 1);
    // The mass fragmentation tool moves it with the plain curve tracker.
    auto plain = TrackMassFrag(&page, Point(2300, 2000, 0), 1, false, false, false, true);
    EXPECT_NE(std::dynamic_pointer_cast<SplineTracker>(plain), nullptr);
    // Together with the check before it, this tells the plain curve tracker from the one that the
    // mass spectrum tool uses for the same corner.
    EXPECT_EQ(std::dynamic_pointer_cast<FragmentationLineTracker>(plain), nullptr);
    (void)ethanol;
}

}  // namespace
