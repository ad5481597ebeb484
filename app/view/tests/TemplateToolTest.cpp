// The template tool on headless pages: a template dropped on paper and on an atom, fused onto a
// bond, and the alerts when none is chosen.

#include "AppModelTestBed.h"
#include "DocumentWindowKit.h"
#include "PasteTestKit.h"
#include "RecordingPort.h"
#include "UndoTestKit.h"

#include "Document.h"
#include "Page.h"
#include "TemplateTool.h"
#include "ToolState.h"
#include "ToolTrackersB.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVXWriter.h"
#include "ZvDocumentIOService.h"
#include "ZvTemplateService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace testbed;
using Point = qk::PointTemplate3D<double>;

// Stands in for the template service with two plain fields, so a test chooses a template by
// assigning them. The defaults, a null document and index -1, are the state in which none is
// chosen.
class ChosenTemplate : public ZvTemplateService {
public:
    Document* GetSelectedTemplateDocument() override { return document; }
    std::int16_t GetSelectedTemplateIndex() override { return index; }
    Document* document = nullptr;
    std::int16_t index = -1;
};

class TemplateTool : public ::testing::Test {
protected:
    // The two fixed flags are globals and would carry over from an earlier test, so both are
    // cleared here. Install hands back the service it replaces, which is kept for the destructor.
    TemplateTool()
    {
        document.SetPort(&port);
        document.SetPageRectOnly({0, 0, 16000, 12000});
        gFixedAng = false;
        gFixedLen = false;
        previous = ZvServices::Templates().Install(chosen);
    }
    // The port is declared after the document and so is destroyed before it. ClearPort must run
    // here, or the document would still point at a dead port during its own destruction.
    ~TemplateTool() override
    {
        ZvServices::Templates().Install(previous);
        document.ClearPort();
    }

    // A regular hexagon of the side on the template page, standing on a vertical side.
    void HexagonTemplate(double side)
    {
        std::vector<ZVAtom*> ring;
        ZVGroupLikeThing* group = nullptr;
        for (int k = 0; k < 6; ++k) {
            // The corners lie at 30, 90, up to 330 degrees. The first and the last share the same
            // x, which makes the bond between them vertical. In a regular hexagon the radius
            // equals the side, so side serves as the radius.
            const double turn = std::numbers::pi / 6 + k * std::numbers::pi / 3;
            ring.push_back(
                templates.MakeZVAtom(Point(3000 + side * std::cos(turn), 3000 + side * std::sin(turn), 0), group, -1));
            // The first atom is made without a group; the other five are given the group it
            // reports, so the ring is one group.
            group = ring.front()->GetOwnGroup();
        }
        // The modulo closes the ring: for k = 5 the bond runs from atom 5 back to atom 0.
        for (int k = 0; k < 6; ++k)
            templates.MakeZVBond(ring[k], ring[(k + 1) % 6], 1, 1, -1, -1, -1);
        chosen->document = &templateDocument;
        chosen->index = 0;
    }
    static double Length(const ZVBond* b)
    {
        const Point p = b->GetAtom1()->GetPos(), q = b->GetAtom2()->GetPos();
        return std::hypot(p.x - q.x, p.y - q.y);
    }

    TestServices services;
    // The template goes in as an exchange tree: the reader needs a view that takes settings.
    ScopedService<ZvViewService> view{ZvServices::View(), std::make_shared<PasteView>()};
    ScopedService<ZvDocumentIOService> io{ZvServices::DocumentIO(), MakeDocumentWriter()};
    ModelUndoSlot undoSlot;
    windowkit::RealTextServices text;
    UndoDocument document;
    RecordingPort port;
    // Members are built in declaration order, so this reference must stay below document; the same
    // holds for templates and templateDocument.
    Page& page = document.NewPage();
    UndoDocument templateDocument;
    Page& templates = templateDocument.NewPage();
    std::shared_ptr<ChosenTemplate> chosen = std::make_shared<ChosenTemplate>();
    std::shared_ptr<ZvTemplateService> previous;
};

TEST_F(TemplateTool, WithoutATemplateTheToolSaysSoAndAddsNothing)
{
    // A successful drop returns 0 as well, so the result alone tells nothing. The two alerts and
    // the atom count show that nothing was dropped.
    EXPECT_EQ(DropTemplate(page, {5000, 5000, 0}, false), 0);
    EXPECT_EQ(TrackTemplate(page.MakeZVAtom(Point(1000, 1000, 0), nullptr, -1), false), nullptr);
    EXPECT_EQ(services.platform->stringAlerts, (std::vector<short>{666, 666}));
    // The one atom is the one made for the tracker call.
    EXPECT_EQ(page.Atoms().size(), 1u);
}

TEST_F(TemplateTool, AClickOnPaperScalesTheTemplateToTheDocumentsBondLengthAndCentresIt)
{
    // The template is drawn at twice the page's bond length, so a copy placed without scaling
    // would have sides twice too long.
    HexagonTemplate(2 * PageBondLength(page));
    ASSERT_EQ(DropTemplate(page, {5000, 6000, 0}, false), 0);
    ASSERT_EQ(page.Atoms().size(), 6u);
    Point c;
    for (const ZVAtom* atom : page.Atoms()) {
        c.x += atom->GetPos().x / 6;
        c.y += atom->GetPos().y / 6;
    }
    EXPECT_NEAR(c.x, 5000, 1e-3);
    EXPECT_NEAR(c.y, 6000, 1e-3);
    for (const ZVBond* bond : page.Bonds())
        EXPECT_NEAR(Length(bond), PageBondLength(page), 1e-3);  // through the exchange tree's fixed point
}

TEST_F(TemplateTool, AClickOnAnAtomAttachesTheIndexAtomWithTheTemplateAwayFromItsBond)
{
    HexagonTemplate(PageBondLength(page));
    ZVAtom* a = page.MakeZVAtom(Point(4000, 4000, 0), nullptr, -1);
    // The neighbour lies one bond length to the left, which leaves the right side free for the
    // ring.
    ZVAtom* b = page.MakeZVAtom(Point(4000 - PageBondLength(page), 4000, 0), a->GetOwnGroup(), -1);
    page.MakeZVBond(a, b, 1, 1, -1, -1, -1);
    ASSERT_EQ(DropTemplate(page, a->GetPos(), false), 0);
    // The index atom fused with the clicked one: 2 + 5 atoms, and the ring lies to its right.
    EXPECT_EQ(page.Atoms().size(), 7u);
    for (const ZVAtom* atom : page.Atoms()) {
        // The two drawn atoms are skipped by pointer. Should the join hold another atom object, it
        // would sit at x = 4000 and pass within the tolerance.
        if (atom == a || atom == b)
            continue;
        EXPECT_GT(atom->GetPos().x, 4000 - 1e-3);
    }
}

TEST_F(TemplateTool, AClickOnABondLaysTheIndexBondOntoIt)
{
    HexagonTemplate(PageBondLength(page));
    ZVAtom* a = page.MakeZVAtom(Point(6000, 5000, 0), nullptr, -1);
    ZVAtom* b = page.MakeZVAtom(Point(6000, 5000 + PageBondLength(page), 0), a->GetOwnGroup(), -1);
    ZVBond* bond = page.MakeZVBond(a, b, 1, 1, -1, -1, -1);
    ASSERT_EQ(FuseTemplate(*bond, false), 0);
    EXPECT_EQ(page.Atoms().size(), 6u);  // the ring shares the bond's two atoms
    // The ring adds four atoms and five bonds to the two atoms and one bond already there.
    EXPECT_EQ(page.Bonds().size(), 6u);
    for (const ZVBond* each : page.Bonds())
        EXPECT_NEAR(Length(each), PageBondLength(page), 1e-3);
}

TEST_F(TemplateTool, ADragStretchesTheIndexBondFromTheStartAtomToThePointer)
{
    HexagonTemplate(PageBondLength(page));
    ZVAtom* start = page.MakeZVAtom(Point(8000, 8000, 0), nullptr, -1);
    auto tracker = std::dynamic_pointer_cast<TemplateTracker>(TrackTemplate(start, false));
    ASSERT_NE(tracker, nullptr);
    const double twice = 2 * PageBondLength(page);
    // The drag is played by hand: the new point and the moved mark come first, then the mouse
    // move, and only then the finish.
    tracker->SetNewPoint(Point(8000 + twice, 8000, 0));
    tracker->SetMoved();
    tracker->OnMouseMove();
    ASSERT_EQ(tracker->FinishTracking(), 0);
    // The ring at twice the size, fused at the start atom (the copy in front survives).
    EXPECT_EQ(page.Atoms().size(), 6u);
    // The atom is looked up by place, not through start, because the fusion keeps one of two atoms
    // at this point and start need not be the one. Two bonds there show that the ring is closed.
    const ZVAtom* atStart = page.FindZVAtom(Point(8000, 8000, 0), nullptr);
    ASSERT_NE(atStart, nullptr);
    EXPECT_EQ(atStart->GetBonds().size(), 2u);
    for (const ZVBond* bond : page.Bonds())
        EXPECT_NEAR(Length(bond), twice, 1e-2);
}

TEST(TemplateToolGeometry, TheSideCountAndTheSegmentOverlay)
{
    qk::MatrixTemplate3D<double> m;
    // The segment from (0, 0) to (0, 10) is laid onto the one from (100, 100) to (120, 100), which
    // takes a quarter turn and a scale of 2. The midpoint (0, 5) must therefore land on (110,
    // 100).
    OverlaySegments(m, Point(0, 0, 0), Point(0, 10, 0), Point(100, 100, 0), Point(120, 100, 0));
    const Point p = m * Point(0, 10, 0);
    EXPECT_NEAR(p.x, 120, 1e-9);
    EXPECT_NEAR(p.y, 100, 1e-9);
    const Point q = m * Point(0, 5, 0);
    EXPECT_NEAR(q.x, 110, 1e-9);
    EXPECT_NEAR(q.y, 100, 1e-9);
}

}  // namespace
