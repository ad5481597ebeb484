// Clicks of the biopolymer tool, presses on gel band labels, and the generic shape tool's
// placement.

#include "BandMarker.h"
#include "BioObjectServices.h"
#include "GenericShapes.h"
#include "PlateKinds.h"
#include "SegmentMatrix.h"
#include "SequenceEditor.h"

#include "AtomTestKit.h"
#include "ReadBackKit.h"
#include "TextObjectServices.h"
#include "ToolState.h"

#include "ZVXDocument.h"
#include "ZVXMLParser.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace testbed;
using Point = qk::PointTemplate3D<double>;

// Records which texts were opened for editing.
class SelectingLabels : public TestLabels {
public:
    short SelectText(ZVText& text) override
    {
        selected.push_back(&text);
        return 0;
    }
    std::vector<ZVText*> selected;
};

// Cursors change only while no modal window runs.
class NoModalWindow : public TestTextLayout {
public:
    bool IsRunningMocalCocoaWindow() override { return false; }
};

struct SequenceClickTest : AtomPageTest {
    SequenceClickTest()
    {
        services.tools->currentTool = kBiopolymerTool;
        services.tools->currentToolSubType = kSeqFreeText;
        auto handler = std::make_unique<SequenceEditor>(&document);
        editor = handler.get();
        document.SetSequenceHandler(std::move(handler));
    }
    std::shared_ptr<SelectingLabels> labels = std::make_shared<SelectingLabels>();
    ScopedService<ZvTextObjectService> textObjects{ZvServices::TextObjects(), labels};
    ScopedService<ZvTextLayoutService> layout{ZvServices::TextLayout(), std::make_shared<NoModalWindow>()};
    SequenceEditor* editor = nullptr;

    // H-Ala-OH, the terminus "OH" at the end of its bond.
    std::vector<ZVAtom*> Peptide()
    {
        ZVAtom* h = AtomAt(0, 0);
        Label(h, "H");
        h->StoreExternalConnectionType(9);
        ZVAtom* ala = AtomAt(600, 0, h->GetOwnGroup());
        ala->SetType(kResidueAtomPeptide, 0);
        Label(ala, "Ala");
        Bond(h, ala);
        ZVAtom* oh = AtomAt(1200, 0, h->GetOwnGroup());
        Label(oh, "OH");
        oh->StoreExternalConnectionType(9);
        Bond(ala, oh);
        return {h, ala, oh};
    }
    bool Click(ZVAtom* atom, bool stillDown = false)
    {
        bool handled = false;
        const Point at = atom != nullptr ? atom->GetPos() : Point(5000, 5000, 0);
        EXPECT_FALSE(TrackSequenceClick(&page, atom, at, 0, false, false, false, stillDown, handled));
        return handled;
    }
};

TEST_F(SequenceClickTest, AResidueOrTerminusBecomesTheActiveResidue)
{
    const std::vector<ZVAtom*> chain = Peptide();
    // A terminus at its bond's end stands for the residue it ends; one at the begin is itself.
    const struct {
        int clicked;
        int active;
    } rows[] = {{1, 1}, {2, 1}, {0, 0}};
    for (const auto& row : rows) {
        EXPECT_TRUE(Click(chain[row.clicked])) << row.clicked;
        EXPECT_EQ(editor->GetActiveSequenceResidue(), chain[row.active]) << row.clicked;
    }
    EXPECT_TRUE(labels->selected.empty());

    // In replace mode with the free text subtype the label opens for editing.
    editor->SetBiopolymerEditMode(SequenceEditor::kReplace);
    labels->selected.clear();
    Click(chain[1]);
    ASSERT_EQ(labels->selected.size(), 1u);
    EXPECT_EQ(labels->selected[0], chain[1]->GetLabel());
    EXPECT_TRUE(services.platform->stringAlerts.empty());
}

TEST_F(SequenceClickTest, APressHeldOrOffAResidueSetsNoResidue)
{
    const std::vector<ZVAtom*> chain = Peptide();
    editor->SetActiveSequenceResidue(chain[0]);
    // Held down: the tool waits for the release.
    EXPECT_TRUE(Click(chain[1], true));
    EXPECT_EQ(editor->GetActiveSequenceResidue(), chain[0]);
    EXPECT_TRUE(services.platform->stringAlerts.empty());

    ZVAtom* carbon = AtomAt(3000, 3000);
    EXPECT_TRUE(Click(carbon));
    EXPECT_EQ(editor->GetActiveSequenceResidue(), chain[0]);
    EXPECT_EQ(services.platform->stringAlerts, std::vector<short>{0});

    // On empty space typing starts afresh at the click.
    labels->makeCaption = [](Page* on, const ZVText*) -> std::unique_ptr<ZVText> {
        return std::make_unique<TestText>(on);
    };
    editor->SetBiopolymerEditMode(SequenceEditor::kReplace);
    EXPECT_TRUE(Click(nullptr));
    EXPECT_EQ(editor->GetActiveSequenceResidue(), nullptr);
    EXPECT_EQ(editor->GetBiopolymerEditMode(), SequenceEditor::kInsert);
    EXPECT_EQ(editor->GetPage(), &page);
    EXPECT_EQ(document.GetHotKeyLastPoint(), Point(5000, 5000, 0));

    // Without a sequence handler the press is not the tool's.
    document.SetSequenceHandler(nullptr);
    EXPECT_FALSE(Click(chain[1]));
}

// ---- gel band labels ----

struct BandMarkerTest : ::testing::Test {
    BandMarkerTest() { InstallBioObjectServices(); }
    TestServices services;
    TestDocument document;
    Page& page = document.NewPage();
};

TEST_F(BandMarkerTest, OnlyALabelOfAGelPlateIsTracked)
{
    auto& plate = dynamic_cast<ZVGEPPlateObject&>(*page.MakeZVGEPPlate(-1));
    plate.SetCorners({0, 0, 0}, {2000, 0, 0}, {2000, 3000, 0}, {0, 3000, 0});
    plate.AppendLane(1);
    BandMarker marker(&page, nullptr);
    marker.SetOwner(&plate);

    // Over the lane the press drags it; the option key is the label mode.
    const Point lane = plate.GetLaneBase(0);
    bool handled = true;
    EXPECT_TRUE(TrackBandMarkerObject(&page, &marker, lane, false, handled));
    EXPECT_TRUE(handled);

    for (ZVObject* owner : {static_cast<ZVObject*>(page.MakeZVTLCPlate(-1)), static_cast<ZVObject*>(nullptr)}) {
        marker.SetOwner(owner);
        handled = true;
        EXPECT_FALSE(TrackBandMarkerObject(&page, &marker, lane, false, handled));
        EXPECT_FALSE(handled);
    }
}

// ---- generic shapes ----

// Fonts by id, and no modal window, so that the tracker may set its cursor.
class ShapeLayout : public NamedFontLayout {
public:
    bool IsRunningMocalCocoaWindow() override { return false; }
};

// A shape of three atoms read from a tree: (0, 0), (600, -350), (1200, 0) in document units.
class GenericShapePlacing : public ReadBackTest {
protected:
    GenericShapePlacing()
    {
        if (qk::qkPeriodicTable::m_pActiveTable->GetElements().empty())
            qk::qkPeriodicTable::m_pActiveTable->LoadDefault();
        InstallTextObjectServices();
        ZVXMLParser parser;
        EXPECT_EQ(parser.parseString("<?xml version=\"1.0\"?><ZVXML><page id=\"1\"><fragment id=\"2\">"
                                     "<n id=\"3\" p=\"0 0\"/><n id=\"4\" p=\"30 -17.5\"/>"
                                     "<n id=\"5\" p=\"60 0\"/>"
                                     "<b id=\"7\" B=\"3\" E=\"4\"/><b id=\"8\" B=\"4\" E=\"5\"/></fragment>"
                                     "</page></ZVXML>"),
                  1);
        tree = parser.ReleaseDocument();
    }
    static std::vector<Point> AtomPositions(const Page& page)
    {
        std::vector<Point> points;
        for (ZVObject* object : page.GetObjects())
            if (auto* atom = dynamic_cast<ZVAtom*>(object))
                points.push_back(atom->GetPos());
        std::sort(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.x < b.x; });
        return points;
    }
    std::unique_ptr<ZVXDocument> tree;
    ScopedService<ZvTextLayoutService> cursors{ZvServices::TextLayout(), std::make_shared<ShapeLayout>()};
};

TEST_F(GenericShapePlacing, TheShapesObjectsArriveTransformedAndTheSourceStays)
{
    ASSERT_TRUE(tree);
    Page& source = Read(*tree);
    const std::vector<Point> before = AtomPositions(source);
    ASSERT_EQ(before.size(), 3u);
    Page& target = NewPage();

    // Twice the size, then moved by (1000, 2000).
    qk::MatrixTemplate2D<double> m;
    m.a = m.d = 2;
    m.e = 1000;
    m.f = 2000;
    CreateGenericShape2D(&target, &source, m);
    const std::vector<Point> placed = AtomPositions(target);
    ASSERT_EQ(placed.size(), 3u);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        EXPECT_NEAR(placed[i].x, 2 * before[i].x + 1000, 1e-6) << i;
        EXPECT_NEAR(placed[i].y, 2 * before[i].y + 2000, 1e-6) << i;
    }
    EXPECT_EQ(AtomPositions(source), before);
    EXPECT_FALSE(target.IsAnythingLassoed());

    // A second copy joins the first; the first stays where it was.
    CreateGenericShape2D(&target, &source, qk::MatrixTemplate2D<double>());
    EXPECT_EQ(AtomPositions(target).size(), 6u);
}

TEST_F(GenericShapePlacing, ADragStraightDownByOneBondLengthPlacesTheShapeAsItIs)
{
    ASSERT_TRUE(tree);
    Page& source = Read(*tree);
    const std::vector<Point> shape = AtomPositions(source);
    Page& target = NewPage();
    gFixedAng = gFixedLen = false;
    const Point click{5000, 6000, 0};
    {
        GenericShapeTracker tracker(&target, click, &source);
        ASSERT_NE(tracker.ScratchPage(), nullptr);
        const double b = tracker.AnchorB().y - tracker.AnchorA().y;
        // Within the tolerance of the click nothing is placed.
        tracker.SetNewPoint(Point(click.x + 1, click.y + 1, 0));
        EXPECT_EQ(tracker.FinishTracking(), 128);
        EXPECT_TRUE(AtomPositions(target).empty());
        (void)b;
    }
    GenericShapeTracker tracker(&target, click, &source);
    const Point a = tracker.AnchorA();
    const double b = tracker.AnchorB().y - a.y;
    EXPECT_GT(b, 0);
    tracker.SetNewPoint(Point(click.x, click.y + b, 0));
    const std::size_t undoBefore = documents.back()->undoSteps.size();
    tracker.OnMouseMove();
    // The preview moves only the scratch copy, without undo.
    EXPECT_EQ(documents.back()->undoSteps.size(), undoBefore);
    EXPECT_TRUE(AtomPositions(target).empty());
    ASSERT_EQ(tracker.FinishTracking(), 0);
    EXPECT_EQ(tracker.ScratchPage(), nullptr);
    const std::vector<Point> placed = AtomPositions(target);
    ASSERT_EQ(placed.size(), shape.size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
        EXPECT_NEAR(placed[i].x - click.x, shape[i].x - a.x, 1e-6) << i;
        EXPECT_NEAR(placed[i].y - click.y, shape[i].y - a.y, 1e-6) << i;
    }
}

TEST_F(GenericShapePlacing, OptionTogglesTheFixedLengthAndAngle)
{
    ASSERT_TRUE(tree);
    Page& source = Read(*tree);
    Page& target = NewPage();
    gFixedAng = gFixedLen = true;
    const Point click{5000, 6000, 0};
    GenericShapeTracker tracker(&target, click, &source);
    const double b = tracker.AnchorB().y - tracker.AnchorA().y;
    const Point raw{click.x + 700, click.y + 300, 0};
    tracker.SetNewPoint(raw);

    // Option up: the shape keeps its size and turns by a multiple of 15 degrees.
    Point p = tracker.ConstrainedPoint();
    EXPECT_NEAR(std::hypot(p.x - click.x, p.y - click.y), b, 1e-6);
    const double degrees = std::atan2(p.y - click.y, p.x - click.x) * 180 / M_PI;
    EXPECT_NEAR(std::remainder(degrees, 15.0), 0, 1e-6);

    // Option held: it follows the mouse freely; releasing it brings the constraints back.
    EXPECT_TRUE(tracker.KeyModifiersChanged(false, true, false, false));
    EXPECT_FALSE(tracker.KeyModifiersChanged(false, true, false, false));
    p = tracker.ConstrainedPoint();
    EXPECT_NEAR(p.x, raw.x, 1e-9);
    EXPECT_NEAR(p.y, raw.y, 1e-9);
    EXPECT_TRUE(tracker.KeyModifiersChanged(false, false, false, false));
    EXPECT_TRUE(gFixedAng && gFixedLen);
    gFixedAng = gFixedLen = false;
}

// Records whether opened files were kept off the recent-files list.
class RecentFiles : public TestShell {
public:
    void SetMRUDisabled(bool disabled) override { changes.push_back(disabled); }
    std::vector<bool> changes;
};

TEST(GenericShapeTool, WithoutItsDrawingTheToolAlertsAndPlacesNothing)
{
    TestServices services;
    TestDocument document;
    Page& page = document.NewPage();
    auto shell = std::make_shared<RecentFiles>();
    const ScopedService<ZvShellService> slot(ZvServices::Shell(), shell);
    // The command of the tool names no file: there is nothing to open.
    for (const bool stillDown : {false, true}) {
        services.platform->stringAlerts.clear();
        shell->changes.clear();
        EXPECT_FALSE(TrackGenericShapeTool(&page, {1000, 1000, 0}, stillDown));
        EXPECT_EQ(services.platform->stringAlerts, std::vector<short>{668});
        EXPECT_EQ(shell->changes, (std::vector<bool>{true, false}));
        EXPECT_TRUE(page.GetObjects().empty());
    }
}

TEST(GenericShapeMatrix, AClickCentresTheShapeWithItsSmallerSideOneBondLength)
{
    const struct {
        qk::RectTemplate<double> shape;  // top, left, bottom, right
        double width;
        double height;
    } rows[] = {
        {{100, 200, 200, 500}, 3 * 600, 600},  // three times as wide as high
        {{0, 0, 400, 100}, 600, 2400},  // four times as high as wide
    };
    const Point click{3000, 4000, 0};
    for (const auto& row : rows) {
        qk::MatrixTemplate3D<double> m;
        ASSERT_TRUE(GenericShapeClickMatrix(row.shape, 600, click, m));
        const Point tl = m * Point(row.shape.left, row.shape.top, 0);
        const Point br = m * Point(row.shape.right, row.shape.bottom, 0);
        EXPECT_NEAR(br.x - tl.x, row.width, 1e-9);
        EXPECT_NEAR(br.y - tl.y, row.height, 1e-9);
        EXPECT_NEAR((tl.x + br.x) / 2, click.x, 1e-9);
        EXPECT_NEAR((tl.y + br.y) / 2, click.y, 1e-9);
    }
    // A flat shape has no finite scale: nothing is placed.
    qk::MatrixTemplate3D<double> m;
    EXPECT_FALSE(GenericShapeClickMatrix({0, 0, 0, 500}, 600, click, m));
}

TEST(GenericShapeMatrix, TheDragMatrixTakesTheReferenceSegmentOntoTheDrag)
{
    const Point a{100, 100, 0};
    const Point b{100, 700, 0};  // one bond length below the centre
    const Point click{2000, 2000, 0};
    const struct {
        Point to;
        double scale;
        double turn;  // degrees, y downward
    } rows[] = {
        {{2000, 2600, 0}, 1, 0},  // straight down by one bond length: unrotated at its own size
        {{2000, 3200, 0}, 2, 0},  // twice as far: twice the size
        {{1400, 2000, 0}, 1, 90},  // to the left: a quarter turn
    };
    for (const auto& row : rows) {
        const qk::MatrixTemplate2D<double> m = SegmentMatrix(a, b, click, row.to);
        const Point pa = MapPoint2D(m, a);
        const Point pb = MapPoint2D(m, b);
        EXPECT_NEAR(pa.x, click.x, 1e-9);
        EXPECT_NEAR(pa.y, click.y, 1e-9);
        EXPECT_NEAR(pb.x, row.to.x, 1e-9);
        EXPECT_NEAR(pb.y, row.to.y, 1e-9);
        EXPECT_NEAR(std::hypot(m.a, m.b), row.scale, 1e-12);
        EXPECT_NEAR(std::atan2(m.b, m.a) * 180 / M_PI, row.turn, 1e-9);
    }
}

}  // namespace
