// Moving, turning, scaling and centring structures through the program's own tool services: which
// atoms move and which bonds stretch, rings that stay regular, undo of a move, resizing with
// unequal factors and the page-fit check, centring inside the page, structure sets, and a paste
// at a context click that moves what it made.

#include "AppModelTestBed.h"
#include "AtomTestKit.h"
#include "PasteTestKit.h"
#include "UndoTestKit.h"

#include "Document.h"
#include "DragTrackers.h"
#include "Page.h"
#include "PasteFrom.h"
#include "StructureMoves.h"
#include "ToolServices.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVXDrawingSettings.h"
#include "ZvSelection.h"
#include "ZvToolService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using namespace testbed;
using Point = qk::PointTemplate3D<double>;
using Matrix2D = qk::MatrixTemplate2D<double>;

constexpr double kLength = 600;

double Length(const ZVBond* bond)
{
    const Point a = bond->GetAtom1()->GetPos();
    const Point b = bond->GetAtom2()->GetPos();
    return std::hypot(b.x - a.x, b.y - a.y);
}

// The program's tool services in the slot for the test's life.
class RealTools {
public:
    RealTools()
        : m_previous(ZvServices::Tools().Install(MakeToolServices()))
    {
    }
    ~RealTools() { ZvServices::Tools().Install(m_previous); }
    RealTools(const RealTools&) = delete;
    RealTools& operator=(const RealTools&) = delete;

private:
    std::shared_ptr<ZvToolService> m_previous;
};

class StructureMoves : public ::testing::Test {
protected:
    ZVAtom* AtomAt(double x, double y) { return page.MakeZVAtom(Point(x, y, 0), nullptr, -1); }
    ZVBond* Bond(ZVAtom* a, ZVAtom* b) { return page.MakeZVBond(a, b, 1, 1, -1, -1, -1); }
    // A regular hexagon of plain atoms about the centre.
    std::vector<ZVBond*> Benzene(Point centre)
    {
        std::vector<ZVAtom*> atoms;
        for (int i = 0; i < 6; ++i) {
            const double a = i * std::numbers::pi / 3;
            atoms.push_back(AtomAt(centre.x + kLength * std::cos(a), centre.y + kLength * std::sin(a)));
        }
        std::vector<ZVBond*> bonds;
        for (int i = 0; i < 6; ++i)
            bonds.push_back(Bond(atoms[i], atoms[(i + 1) % 6]));
        return bonds;
    }

    TestServices services;
    ModelUndoSlot undoSlot;
    RealTools tools;
    UndoDocument document;
    Page& page = document.NewPage();
};

TEST_F(StructureMoves, AMovedFragmentTakesItsAtomsAndStretchesTheBondToAFixedAtom)
{
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(kLength, 0);
    ZVAtom* c = AtomAt(2 * kLength, 0);
    ZVAtom* d = AtomAt(3 * kLength, 0);
    ZVBond* ab = Bond(a, b);
    ZVBond* bc = Bond(b, c);
    ZVBond* cd = Bond(c, d);
    // The bond a-b alone is selected: its plain end atoms move with it.
    const ZvSetSelection selection(&page, ZVObjectSet<ZVObject*>{ab}, false);
    ZVObjectSet<ZVBond*> moved;
    ZVObjectSet<ZVBond*> stretched;
    ZVObjectSet<ZVAtom*> atoms;
    GetMovingAtomSets(selection, &moved, &stretched, &atoms);
    EXPECT_EQ(moved, (ZVObjectSet<ZVBond*>{ab}));
    EXPECT_EQ(stretched, (ZVObjectSet<ZVBond*>{bc}));
    EXPECT_EQ(atoms, (ZVObjectSet<ZVAtom*>{a, b}));

    ZvServices::Selection()->EndRecordUndo(document);
    const PageSnapshot before = TakeSnapshot(page);
    MoveStructure(selection, Matrix2D{1, 0, 0, 1, 0, 300}, true);
    EXPECT_EQ(a->GetPos(), Point(0, 300, 0));
    EXPECT_EQ(b->GetPos(), Point(kLength, 300, 0));
    EXPECT_EQ(c->GetPos(), Point(2 * kLength, 0, 0));
    EXPECT_NEAR(Length(ab), kLength, 1e-9);
    EXPECT_NEAR(Length(bc), std::hypot(kLength, 300), 1e-9);
    EXPECT_NEAR(Length(cd), kLength, 1e-9);

    // The move and the stretch undo together.
    ZvServices::Selection()->EndRecordUndo(document);
    document.PerformUndo();
    EXPECT_EQ(TakeSnapshot(page), before);
    EXPECT_EQ(b->GetPos(), Point(kLength, 0, 0));
}

TEST_F(StructureMoves, AStretchedBondThatNowCrossesAFixedBondRecordsTheCrossing)
{
    page.SetInternRect({-4000, -4000, 4000, 4000});
    ZVAtom* c = AtomAt(-600, 0);
    ZVAtom* a = AtomAt(0, 0);
    ZVBond* ca = Bond(c, a);
    ZVBond* fixed = Bond(AtomAt(300, -300), AtomAt(300, 300));
    ASSERT_TRUE(ca->GetCrossings().empty());
    const ZvSetSelection selection(&page, ZVObjectSet<ZVObject*>{a}, false);
    MoveStructure(selection, Matrix2D{1, 0, 0, 1, 600, 0}, true);
    EXPECT_EQ(ca->GetCrossings(), (ZVObjectSet<ZVBond*>{fixed}));
    EXPECT_EQ(fixed->GetCrossings(), (ZVObjectSet<ZVBond*>{ca}));
}

TEST_F(StructureMoves, TurnedAndScaledRingsStayRegular)
{
    const std::vector<ZVBond*> ring = Benzene({3000, 3000, 0});
    const double c = std::cos(std::numbers::pi / 2);
    const struct {
        const char* name;
        Matrix2D m;
        double length;
    } rows[] = {
        {"a quarter turn", {c, 1, -1, c, 6000, 0}, kLength},
        {"twice the size", {2, 0, 0, 2, -3000, -3000}, 2 * kLength},
    };
    for (const auto& row : rows) {
        const double was = Length(ring[0]);
        MoveStructure(page.AllObjects(), row.m, true);
        for (const ZVBond* bond : ring)
            EXPECT_NEAR(Length(bond), was * row.length / kLength, 1e-6) << row.name;
        // The ring's angles stay 120 degrees: opposite atoms lie two bond lengths apart.
        const Point p = ring[0]->GetAtom1()->GetPos();
        const Point q = ring[3]->GetAtom1()->GetPos();
        EXPECT_NEAR(std::hypot(q.x - p.x, q.y - p.y), 2 * Length(ring[0]), 1e-6) << row.name;
    }
    EXPECT_TRUE(page.IndexRefreshFlag()) << "a move of everything leaves the index to be rebuilt";
}

TEST_F(StructureMoves, UnequalFactorsDistortAboutTheAnchor)
{
    document.SetPageRectOnly({0, 0, 20000, 20000});
    ZVAtom* a = AtomAt(1000, 1000);
    ZVAtom* b = AtomAt(1600, 1300);
    Bond(a, b);
    Point anchor(1000, 1000, 0);
    ResizeStructure(page.AllObjects(), 2, 1, false, &anchor, false);
    EXPECT_FALSE(gDistorting);
    EXPECT_EQ(a->GetPos(), Point(1000, 1000, 0));
    EXPECT_NEAR(b->GetPos().x, 2200, 1e-9);
    EXPECT_NEAR(b->GetPos().y, 1300, 1e-9);
    EXPECT_EQ(document.UndoLabel(), 205);

    // What lies on the page and would outgrow it is refused with the alert.
    const Point was = b->GetPos();
    ResizeStructure(page.AllObjects(), 100, 100, false, &anchor, false);
    ASSERT_FALSE(services.platform->stringAlerts.empty());
    EXPECT_EQ(services.platform->stringAlerts.back(), 672);
    EXPECT_EQ(b->GetPos(), was);
    // A drag in progress skips the check.
    ResizeStructure(page.AllObjects(), 100, 1, true, &anchor, false);
    EXPECT_NEAR(b->GetPos().x, 1000 + 100 * 1200, 1e-6);
}

TEST_F(StructureMoves, CentringKeepsTheSelectionInsideThePage)
{
    // The drop point (the pane's centre) lies beyond the page's bottom right.
    page.SetInternRect({0, 0, 3000, 3000});
    ZVAtom* a = AtomAt(100, 100);
    ZVAtom* b = AtomAt(700, 100);
    ZVBond* ab = Bond(a, b);
    ZVAtom* other = AtomAt(200, 2000);
    const Point drop = page.GetDropPoint();
    ASSERT_GT(drop.x, 3000);
    const ZvSetSelection selection(&page, ZVObjectSet<ZVObject*>{a, b, ab}, false);
    CenterOnVisiblePage(selection);
    const qk::RectTemplate<double> r = selection.GetObjectsRect();
    EXPECT_NEAR(r.right, 3000, 1e-6);
    EXPECT_GE(r.left, 0);
    EXPECT_LE(r.bottom, 3000 + 1e-6);
    EXPECT_NEAR(Length(ab), kLength, 1e-9);
    EXPECT_EQ(other->GetPos(), Point(200, 2000, 0));
}

TEST_F(StructureMoves, CentringOnThePageTakesTheWholeGroupOfWhatIsSelected)
{
    document.SetPageRectOnly({0, 0, 8000, 10000});
    ZVAtom* a = AtomAt(100, 100);
    ZVAtom* b = AtomAt(700, 100);
    Bond(a, b);
    ZVAtom* alone = AtomAt(200, 3000);
    ZvServices::Tools()->CenterStructure(page, ZVObjectSet<ZVObject*>{a});
    // The selection's own centre (its drawn bounds, within a pixel of the atom) goes to the page's
    // centre; its group goes along.
    EXPECT_NEAR(a->GetPos().x, 5000, 1);
    EXPECT_NEAR(a->GetPos().y, 4000, 1);
    EXPECT_EQ(b->GetPos().x - a->GetPos().x, 600);
    EXPECT_EQ(b->GetPos().y, a->GetPos().y);
    EXPECT_EQ(alone->GetPos(), Point(200, 3000, 0));
}

TEST_F(StructureMoves, TransformedRectanglesKeepTheirCornerOrder)
{
    const struct {
        Point p, q;
        Matrix2D m;
        Point p1, q1;
    } rows[] = {
        {{0, 0, 5}, {10, 20, 6}, {1, 0, 0, 1, 3, 4}, {3, 4, 5}, {13, 24, 6}},
        {{10, 20, 0}, {0, 0, 0}, {2, 0, 0, 2, 0, 0}, {20, 40, 0}, {0, 0, 0}},
        // A quarter turn: the box is the turned corners' bounds.
        {{0, 0, 0}, {10, 20, 0}, {0, 1, -1, 0, 0, 0}, {-20, 0, 0}, {0, 10, 0}},
    };
    for (const auto& row : rows) {
        Point p = row.p;
        Point q = row.q;
        TransformRectangle(row.m, &p, &q);
        EXPECT_EQ(p, row.p1);
        EXPECT_EQ(q, row.q1);
    }
}

TEST(StructureMovesSettings, OnlyLengthLikeSettingsScale)
{
    std::map<ZVXDatumID, ZVVariant> settings{{kZVXProp_BondLength, ZVVariant(30.0)},
                                             {kZVXProp_LineWidth, ZVVariant(1.0)},
                                             {kZVXProp_CaptionStyleSize, ZVVariant(10.0)},
                                             {kZVXProp_ChainAngle, ZVVariant(120.0)}};
    ScaleDrawSettings(settings, 1.5);
    EXPECT_DOUBLE_EQ(settings[kZVXProp_BondLength].AsDouble(), 45);
    EXPECT_DOUBLE_EQ(settings[kZVXProp_LineWidth].AsDouble(), 1.5);
    EXPECT_DOUBLE_EQ(settings[kZVXProp_CaptionStyleSize].AsDouble(), 15);
    EXPECT_DOUBLE_EQ(settings[kZVXProp_ChainAngle].AsDouble(), 120);
}

TEST_F(StructureMoves, AdjacencyAndSubstituentSets)
{
    // A centre with three neighbours, one of which carries a further atom.
    ZVAtom* centre = AtomAt(0, 0);
    ZVAtom* n1 = AtomAt(kLength, 0);
    ZVAtom* n2 = AtomAt(-kLength, 0);
    ZVAtom* n3 = AtomAt(0, kLength);
    ZVAtom* far = AtomAt(2 * kLength, 0);
    ZVBond* b1 = Bond(centre, n1);
    ZVBond* b2 = Bond(centre, n2);
    ZVBond* b3 = Bond(centre, n3);
    ZVBond* b4 = Bond(n1, far);
    EXPECT_EQ(Alpha_AB(ZVObjectSet<ZVAtom*>{centre}), (ZVObjectSet<ZVBond*>{b1, b2, b3}));
    ZVObjectSet<ZVAtom*> ends;
    AtomsAdjacentToBondSet(ZVObjectSet<ZVBond*>{b1, b4}, ends);
    EXPECT_EQ(ends, (ZVObjectSet<ZVAtom*>{centre, n1, far}));

    EXPECT_TRUE(StructureSetContaining(static_cast<ZVObject*>(nullptr)).empty());
    // The atom's whole structure; with the centre as a barrier only n1's side of it.
    const ZVObjectSet<ZVObject*> whole = StructureSetContaining(n1);
    for (ZVObject* o : std::initializer_list<ZVObject*>{centre, n1, n2, n3, far, b1, b2, b3, b4})
        EXPECT_TRUE(whole.count(o));
    const ZVObjectSet<ZVAtom*> barrier{centre};
    EXPECT_EQ(StructureSetContaining(n1, &barrier), (ZVObjectSet<ZVObject*>{n1, far, b4}));
    const std::vector<ZVObject*> slot = ZvServices::Tools()->StructureSetContaining(*n1);
    EXPECT_EQ(ZVObjectSet<ZVObject*>(slot.begin(), slot.end()), whole);
}

// A paste at a context click moves what it made through the real services (no stand-in).
struct PasteMoves : AtomPageTest {
    PasteServices paste;
    RealTools tools;
};

TEST_F(PasteMoves, AContextPasteMovesWhatItMadeByTheClickOffset)
{
    const auto paste = [](Page& on) {
        return PasteFrom(&on, std::string(kEthaneMolfile), "x", FileTypeCode("mMOL"), false, 0, nullptr, false);
    };
    // The same paste on a page of its own, without a click, gives the place the click moves from.
    TestDocument plain;
    Page& elsewhere = plain.NewPage();
    ASSERT_EQ(paste(elsewhere), 0);
    ASSERT_EQ(elsewhere.Atoms().size(), 2u);
    const auto rect = elsewhere.AllObjects().GetAllSelectableObjectsRect();
    const Point centre((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2, 0);

    auto context = std::make_shared<ContextClick>(&page);
    ScopedService<ZvContextMenuService> slot{ZvServices::ContextMenus(), context};
    context->point = {centre.x + 1500, centre.y - 700, 0};
    ASSERT_EQ(paste(page), 0);
    ASSERT_EQ(page.Atoms().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(page.Atoms()[i]->GetPos().x, elsewhere.Atoms()[i]->GetPos().x + 1500, 1e-6) << i;
        EXPECT_NEAR(page.Atoms()[i]->GetPos().y, elsewhere.Atoms()[i]->GetPos().y - 700, 1e-6) << i;
    }
    const double bond = page.GetDrawSetting(kZVXProp_BondLength).AsDouble();
    EXPECT_NEAR(page.Atoms()[1]->GetPos().x - page.Atoms()[0]->GetPos().x, bond, 1e-6);
}

}  // namespace
