// The structure tools on a headless page with the document's own undo history: bonds sprouted
// and dragged (15-degree steps, fixed length), clicked bonds changing order, side and direction,
// zigzag chains, the eraser and the cross-hair, each action one undo step that undoes and redoes
// exactly.

#include "AppModelTestBed.h"
#include "DocumentWindowKit.h"
#include "RecordingPort.h"
#include "UndoTestKit.h"

#include "AddChainDialog.h"
#include "BondTracker.h"
#include "ChainTools.h"
#include "Document.h"
#include "IdleTimer.h"
#include "Page.h"
#include "StructureTools.h"
#include "ToolState.h"
#include "ToolTrackers.h"
#include "ZVAtom.h"
#include "ZVBond.h"

#include "compatAlerts.h"
#include "compatDialogs.h"
#include "compatHeadless.h"
#include "compatPlatform.h"
#include "compatResources.h"
#include "compatWindows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace testbed;
using Point = qk::PointTemplate3D<double>;

// Tests that place atoms at ordinary spacing use this distance too. The fixture never sets it, so
// the document's default bond length has to be 600 for the length checks to hold.
constexpr double kToolsBondLength = 600;
constexpr double kDegree = std::numbers::pi / 180;

class StructureTools : public ::testing::Test {
protected:
    // The tool switches and the miss counter are globals that outlive a test, so each test sets
    // them again here: the bond tool with the plain single bond, both fixed switches on, no misses
    // counted. Without the reset a test that turns a switch off would change the results of the
    // next one.
    StructureTools()
    {
        document.SetPort(&port);
        // The size matters to the dispatch tests: x = 16000 is the right edge of the drawing area,
        // while (9000, 9000) lies well inside it.
        document.SetPageRectOnly({0, 0, 16000, 12000});
        services.tools->currentTool = toolid::kBond;
        services.tools->currentToolSubType = 1;
        gFixedAng = true;
        gFixedLen = true;
        gNumMisses = 0;
    }
    // The port is declared after the document and is therefore destroyed before it. Detaching it
    // here keeps the document from pointing at a dead port while its own destructor runs.
    ~StructureTools() override { document.ClearPort(); }

    ZVAtom* AtomAt(double x, double y) { return page.MakeZVAtom(Point(x, y, 0), nullptr, -1); }
    ZVBond* Bond(ZVAtom* a, ZVAtom* b, std::int8_t order = 1, std::int8_t type = 1)
    {
        return page.MakeZVBond(a, b, order, type, -1, -1, -1);
    }
    // Closes the undo step being recorded. Tests call it after building their starting atoms, so
    // that undoing the tested action goes back to those atoms and not to an empty page.
    void EndAction() { ZvServices::Selection()->EndRecordUndo(document); }
    PageSnapshot Take() { return TakeSnapshot(page); }
    // The action undoes to the state before it and redoes to the state after it.
    void ExpectOneUndoStep(const PageSnapshot& before)
    {
        // Everything recorded since the last EndAction becomes the step under test, so the
        // snapshot passed in must have been taken at that same boundary.
        EndAction();
        const PageSnapshot after = Take();
        // An action that changed nothing would pass the undo and redo comparisons trivially. A
        // failure here leaves only this helper; the calling test goes on.
        ASSERT_NE(after, before);
        document.PerformUndo();
        EXPECT_EQ(Take(), before);
        document.PerformRedo();
        EXPECT_EQ(Take(), after);
    }
    // Drags a bond from the atom to the point and releases.
    std::shared_ptr<BondTracker> Drag(ZVAtom* from, const Point& to, bool newAtom = false)
    {
        // The tracker is handed back so that a test can ask for its mode and decide when it dies.
        // Tests that count the page's objects reset it first, because its temporary objects must
        // be gone by then.
        auto tracker = std::make_shared<BondTracker>(from->GetPos(), from, newAtom);
        tracker->PrepareTracking();
        // The point has to be set before the move, which works from the tracker's current point.
        tracker->SetNewPoint(to);
        tracker->OnMouseMove();
        tracker->FinishTracking();
        return tracker;
    }
    // Sums bond orders instead of counting bonds, so an atom with one double and one single bond
    // gives 3.
    static int Valence(const ZVAtom* atom)
    {
        int used = 0;
        for (const ZVBond* bond : atom->GetBonds())
            used += bond->GetOrder();
        return used;
    }

    // Members are built from here downward and destroyed in reverse. The services and the undo
    // slot come first so that they exist before the document and outlast it.
    TestServices services;
    ModelUndoSlot undoSlot;
    // The work buffer reads page scales and draws the chain's count in real fonts.
    windowkit::RealTextServices text;
    UndoDocument document;
    RecordingPort port;
    // This reference is initialised from the document, so it must stay declared below it.
    Page& page = document.NewPage();
};

// ---- the small rules ----

TEST(ToolRules, FixedAnglesSnapToFifteenDegreesAndFixedLengthsToTheLength)
{
    // This test has no fixture, so it saves both switches and puts them back at the end itself. It
    // uses only EXPECT checks, which do not return early; an ASSERT here could skip the restoring
    // lines.
    const bool angle = gFixedAng;
    const bool fixedLength = gFixedLen;
    gFixedAng = true;
    gFixedLen = true;
    // The z of 7 differs from the 0 in the tested points, which shows that the result takes its z
    // from the origin.
    const Point origin{100, 100, 7};
    struct Case {
        double degrees;
        double snapped;
    };
    // The nearest multiple of 15 wins: 8 is past the half step of 7.5 and goes to 15, 7 falls back
    // to 0, and -172 / 15 = -11.47 rounds to -11, giving -165.
    for (const Case c : {Case{8, 15}, Case{7, 0}, Case{-8, -15}, Case{100, 105}, Case{-172, -165}}) {
        double length = 600;
        // The point lies only 50 from the origin, so a result 600 away shows that the length was
        // replaced and not kept.
        const Point p{origin.x + 50 * std::cos(c.degrees * kDegree), origin.y + 50 * std::sin(c.degrees * kDegree), 0};
        const Point r = FixedAngleScale(p, origin, length);
        EXPECT_NEAR(std::atan2(r.y - origin.y, r.x - origin.x) / kDegree, c.snapped, 1e-9) << c.degrees;
        EXPECT_NEAR(std::hypot(r.x - origin.x, r.y - origin.y), 600, 1e-9);
        EXPECT_EQ(r.z, origin.z);
    }
    double length = 600;
    // A point on the origin has no direction. It comes back as it is and is not pushed 600 out
    // along some arbitrary angle.
    const Point same = FixedAngleScale(origin, origin, length);
    EXPECT_EQ(same.x, origin.x);
    EXPECT_EQ(same.y, origin.y);
    gFixedAng = false;
    gFixedLen = false;
    // This point is 50 away at about 53 degrees, neither a multiple of 15 nor the fixed length, so
    // either switch still acting would move it.
    const Point free = FixedAngleScale({130, 140, 0}, origin, length);
    EXPECT_DOUBLE_EQ(free.x, 130);
    EXPECT_DOUBLE_EQ(free.y, 140);
    gFixedAng = angle;
    gFixedLen = fixedLength;
}

TEST(ToolRules, ReversedTypesSwapDirectionsOnly)
{
    struct Case {
        int type;
        int order;
        int reversed;
    };
    // Single bonds swap in pairs: 4 with 5, 7 with 8, 10 with 11, 12 with 13; types 1 and 6 have
    // no direction. For a double bond the low two bits hold the side, and 0 and 1 swap only when
    // the 0x08 bit is set, so 0x01 stays. A side of 2, as in 0x0A, has no opposite, and a triple
    // bond is left alone.
    for (const Case c :
         {Case{4, 1, 5}, Case{8, 1, 7}, Case{10, 1, 11}, Case{13, 1, 12}, Case{1, 1, 1}, Case{6, 1, 6},
          Case{0x08, 2, 0x09}, Case{0x09, 2, 0x08}, Case{0x0A, 2, 0x0A}, Case{0x01, 2, 0x01}, Case{4, 3, 4}})
        EXPECT_EQ(ReverseType(static_cast<std::int8_t>(c.type), c.order), c.reversed) << c.type << " " << c.order;
}

TEST_F(StructureTools, TheBondToolsSubtypeGivesTypeAndOrder)
{
    struct Case {
        int tool;
        std::uint16_t subType;
        int order;
        int type;
        int reversed;
    };
    // The low byte carries the type. The high byte gives the order only when its upper half is not
    // zero: 0x1200 is a double, but 0x0207 is a single of type 7 in spite of its 2. With tool 4
    // the subtype is ignored and a plain single bond results.
    for (const Case c : {Case{3, 0x1200, 2, 0, 0}, Case{3, 0x0207, 1, 7, 8}, Case{3, 0xF300, 3, 0, 0},
                         Case{3, 0xF204, 2, 4, 5}, Case{3, 12, 1, 12, 13}, Case{4, 0x1200, 1, 1, 1}}) {
        services.tools->currentTool = c.tool;
        // The stored subtype is signed, so 0xF300 arrives as -3328 and its high byte has to be
        // read correctly in spite of the sign.
        services.tools->currentToolSubType = static_cast<std::int16_t>(c.subType);
        EXPECT_EQ(CurrentBondOrder(), c.order) << c.subType;
        EXPECT_EQ(CurrentBondType(false), c.type) << c.subType;
        EXPECT_EQ(CurrentBondType(true), c.reversed) << c.subType;
    }
}

TEST_F(StructureTools, SproutedBondsTakeTheMedianLengthUnlessLengthsAreFixed)
{
    ZVAtom* a = AtomAt(5000, 5000);
    EXPECT_DOUBLE_EQ(GetSproutedBondLength(*a), kToolsBondLength);  // no bonds
    Bond(a, AtomAt(5100, 5000));
    Bond(a, AtomAt(5000, 5200));
    gFixedLen = false;
    EXPECT_DOUBLE_EQ(GetSproutedBondLength(*a), 200);  // two: the longer
    // The lengths are now 100, 150 and 200. With two bonds the answer was 200 and with three it is
    // 150; both are the sorted entry at index count / 2.
    Bond(a, AtomAt(4850, 5000));
    EXPECT_DOUBLE_EQ(GetSproutedBondLength(*a), 150);  // three: the median
    // The atom keeps its three short bonds, so this shows that the fixed length overrides them
    // instead of serving only atoms without bonds.
    gFixedLen = true;
    EXPECT_DOUBLE_EQ(GetSproutedBondLength(*a), kToolsBondLength);
}

// ---- sprouting and clicking ----

TEST_F(StructureTools, AClickOnEmptySpaceDropsABondAtThirtyDegreesOfTheDefaultLength)
{
    const PageSnapshot before = Take();
    // With no atom given, the call has to create the start atom at the clicked point as well as
    // the far one.
    ZVBond* bond = DropBond(page, nullptr, {2000, 3000, 0}, false);
    ASSERT_NE(bond, nullptr);
    const Point b = bond->GetAtom1()->GetPos();
    const Point e = bond->GetAtom2()->GetPos();
    EXPECT_DOUBLE_EQ(b.x, 2000);
    EXPECT_DOUBLE_EQ(b.y, 3000);
    EXPECT_NEAR(std::hypot(e.x - b.x, e.y - b.y), kToolsBondLength, 1e-9);
    // Page y grows downward, so the y difference is taken the other way round to give an angle
    // that is positive upward.
    EXPECT_NEAR(std::atan2(b.y - e.y, e.x - b.x) / kDegree, 30, 1e-9);  // up and to the right
    EXPECT_EQ(bond->GetOrder(), 1);
    EXPECT_EQ(bond->GetType(), 1);
    // The far end becomes the hot key object, not the clicked end.
    EXPECT_EQ(document.GetHotKeyObject(), bond->GetAtom2());
    ExpectOneUndoStep(before);
}

TEST_F(StructureTools, ALoneAtomSproutsStraightDownAndAChainEndContinuesTheZigzag)
{
    ZVAtom* a = AtomAt(3000, 3000);
    ZVBond* down = DropBond(page, a, a->GetPos(), false);
    ASSERT_NE(down, nullptr);
    ZVAtom* b = down->OtherAtom(a);
    EXPECT_NEAR(b->GetPos().x, 3000, 1e-9);
    EXPECT_NEAR(b->GetPos().y, 3000 + kToolsBondLength, 1e-9);

    ZVBond* next = DropBond(page, b, b->GetPos(), false);
    ASSERT_NE(next, nullptr);
    const Point c = next->OtherAtom(b)->GetPos();
    // At the chain angle (120 degrees) to the first bond.
    const double first = std::atan2(a->GetPos().y - b->GetPos().y, a->GetPos().x - b->GetPos().x);
    const double second = std::atan2(c.y - b->GetPos().y, c.x - b->GetPos().x);
    // The first bond points up from b at -90 degrees, and the new one may go to 30 or 150. The
    // plain differences are 120 and 240; folding values over 180 makes both 120, so either side of
    // the zigzag passes.
    double between = std::fabs(first - second) / kDegree;
    if (between > 180)
        between = 360 - between;
    EXPECT_NEAR(between, 120, 1e-6);
    EXPECT_EQ(Valence(b), 2);
}

TEST_F(StructureTools, JoiningBondedAtomsMakesNothing)
{
    ZVAtom* a = AtomAt(1000, 1000);
    ZVAtom* b = AtomAt(1600, 1000);
    ZVBond* bond = Bond(a, b);
    // The pair is already bonded, so the call returns null and, as the next check shows, adds no
    // second bond to the atom's list.
    EXPECT_EQ(DropBondBetweenAtoms(a, b, -1, -1, 1, 1), nullptr);
    EXPECT_EQ(a->GetBonds(), std::vector<ZVBond*>{bond});
    ZVAtom* c = AtomAt(1000, 1600);
    ZVBond* made = DropBondBetweenAtoms(a, c, -1, -1, 2, 0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetOrder(), 2);
    EXPECT_EQ(a->GetOwnGroup(), c->GetOwnGroup());  // one fragment now
}

TEST_F(StructureTools, ClickingABondCyclesItAsTheToolSays)
{
    ZVAtom* a = AtomAt(1000, 1000);
    ZVAtom* b = AtomAt(1600, 1000);
    ZVBond* bond = Bond(a, b);
    EndAction();
    const Point nearB{1500, 1000, 0};
    const PageSnapshot before = Take();
    ChangeBondType(*bond, nearB);  // solid tool: single becomes double
    EXPECT_EQ(bond->GetOrder(), 2);
    // The mask drops the low two bits, which hold the side of the second line, and requires all
    // other bits to be clear, the user-placed flag among them.
    EXPECT_EQ(bond->GetType() & ~3, 0);  // plain; the drawing chooses its side
    ExpectOneUndoStep(before);

    // Again: the second line moves round its sides (for a bond running right, from the centre:
    // left, right, centre).
    std::vector<int> sides;
    for (int i = 0; i < 3; ++i) {
        ChangeBondType(*bond, nearB);
        EXPECT_EQ(bond->GetOrder(), 2);
        // Once a click has picked the side, the flag is set so that the choice counts as the
        // user's and not the drawing's.
        EXPECT_TRUE(bond->GetType() & kDoubleUserPlaced);
        sides.push_back(bond->GetType() & 3);
    }
    EXPECT_EQ(sides, (std::vector<int>{1, 0, 2}));

    services.tools->currentToolSubType = static_cast<std::int16_t>(0xF300);  // triple
    ChangeBondType(*bond, nearB);
    EXPECT_EQ(bond->GetOrder(), 3);
    // A further click with the triple tool has nothing to change, so it must beep once and leave
    // the order at 3.
    const int beeps = services.platform->beeps;
    ChangeBondType(*bond, nearB);
    EXPECT_EQ(bond->GetOrder(), 3);
    EXPECT_EQ(services.platform->beeps, beeps + 1);

    services.tools->currentToolSubType = 7;  // wedge: a single bond flips on each click
    ChangeBondType(*bond, nearB);
    EXPECT_EQ(bond->GetOrder(), 1);
    const int wedge = bond->GetType();
    // Either direction is accepted after the first click, since only the flip is under test: the
    // second click must turn 7 into 8 or 8 into 7.
    EXPECT_TRUE(wedge == 7 || wedge == 8);
    ChangeBondType(*bond, nearB);
    EXPECT_EQ(bond->GetType(), ReverseType(static_cast<std::int8_t>(wedge), 1));
}

TEST_F(StructureTools, DoubleBondStylesFollowTheTool)
{
    ZVAtom* a = AtomAt(1000, 1000);
    ZVAtom* b = AtomAt(1600, 1000);
    struct Case {
        std::int16_t tool;
        int before;
        int after;
    };
    // Bold, dashed (then both dashed) and wavy replace the style bits; solid clears them. The
    // sides were chosen by the user (0x08), so the drawing keeps them.
    for (const Case c :
         {Case{6, 0x09, 0x19}, Case{2, 0x09, 0x0D}, Case{2, 0x0D, 0x49}, Case{9, 0x08, 0x28}, Case{1, 0x1D, 0x09}}) {
        // Compare the bits: bold adds 0x10, dashed adds 0x04, dashed again trades 0x04 for 0x40,
        // wavy adds 0x20, and solid takes 0x1D back to 0x09. The 0x08 flag and the side in the low
        // two bits survive every case.
        ZVBond* bond = Bond(a, b, 2, static_cast<std::int8_t>(c.before));
        services.tools->currentToolSubType = c.tool;
        ChangeBondType(*bond, {1100, 1000, 0});
        EXPECT_EQ(bond->GetOrder(), 2) << c.tool;
        EXPECT_EQ(bond->GetType(), c.after) << c.tool << " from " << c.before;
        bond->Delete();
    }
}

// ---- the bond tool's drag ----

TEST_F(StructureTools, ADragToAFreeEndMakesABondOnTheFifteenDegreeStepAtTheBondLength)
{
    const PageSnapshot before = Take();
    // The atom is made after the snapshot and with no EndAction between, so it belongs to the same
    // step as the drag and one undo must remove it along with the bond.
    ZVAtom* a = AtomAt(4000, 4000);  // as the click made it
    // The offset (500, 100) is about 510 long at 11.3 degrees. The nearest step is 15 degrees, and
    // the length is stretched to 600.
    auto tracker = Drag(a, {4000 + 500, 4000 + 100, 0}, true);
    EXPECT_EQ(tracker->GetMode(), BondTrackMode::kFreeEnd);
    ASSERT_EQ(a->GetBonds().size(), 1u);
    ZVBond* bond = a->GetBonds().front();
    const Point e = bond->OtherAtom(a)->GetPos();
    EXPECT_NEAR(std::hypot(e.x - 4000, e.y - 4000), kToolsBondLength, 1e-9);
    EXPECT_NEAR(std::atan2(e.y - 4000, e.x - 4000) / kDegree, 15, 1e-9);
    tracker.reset();
    EXPECT_EQ(page.Atoms().size(), 2u);  // nothing temporary left
    EXPECT_EQ(page.Bonds().size(), 1u);
    ExpectOneUndoStep(before);
}

TEST_F(StructureTools, DraggingOntoABondedNeighbourRaisesTheOrderAndWrapsToSingle)
{
    ZVAtom* a = AtomAt(4000, 4000);
    ZVAtom* b = AtomAt(4600, 4000);
    ZVBond* bond = Bond(a, b);
    EndAction();
    for (int expected : {2, 3, 4, 1}) {
        const PageSnapshot before = Take();
        Drag(a, b->GetPos());
        // The same bond pointer is read in each round, after the last round's undo and redo, so
        // those must restore the order in the existing object and not replace it.
        EXPECT_EQ(bond->GetOrder(), expected);
        EXPECT_EQ(page.Bonds().size(), 1u);
        ExpectOneUndoStep(before);
        EndAction();
    }
    EXPECT_EQ(bond->GetType(), 1);  // the tool's type once single again
}

TEST_F(StructureTools, DraggingOntoAnotherAtomJoinsThem)
{
    // Two structures (a lone unlabelled atom would go with its last bond).
    ZVAtom* a = AtomAt(4000, 4000);
    ZVAtom* b = AtomAt(4600, 4500);
    Bond(a, AtomAt(3400, 4000));
    Bond(b, AtomAt(5200, 4500));
    EndAction();
    const PageSnapshot before = Take();
    // The target lies about 781 away at 39.8 degrees, which fits neither the fixed length nor an
    // angle step. Reaching an existing atom takes precedence over both, and the atom count of 4
    // shows that no extra end was made.
    auto tracker = Drag(a, b->GetPos());
    EXPECT_EQ(tracker->GetMode(), BondTrackMode::kNewBond);
    ASSERT_NE(BondBetween(a, b, -1, -1), nullptr);
    EXPECT_EQ(page.Atoms().size(), 4u);
    EXPECT_EQ(document.GetHotKeyObject(), b);
    ExpectOneUndoStep(before);
}

TEST_F(StructureTools, ReleasingOnTheStartAtomLeavesNothingAndNoUndo)
{
    ZVAtom* a = AtomAt(4000, 4000);
    // The release is about 11 units from the start, close enough to count as still on the atom.
    // Since the atom is marked as new, it must go when the tracker does, and its making and
    // removal must not leave a step to undo.
    auto tracker = Drag(a, {4010, 4005, 0}, true);
    EXPECT_EQ(tracker->GetMode(), BondTrackMode::kOnStart);
    tracker.reset();
    EXPECT_TRUE(Take().atoms.empty());
    EXPECT_TRUE(Take().bonds.empty());
    EXPECT_FALSE(document.UndoEnabled());
}

TEST_F(StructureTools, APressWithoutAMoveSproutsFromAnAtomWithBonds)
{
    ZVAtom* a = AtomAt(4000, 4000);
    Bond(a, AtomAt(4600, 4000));
    EndAction();
    // Neither SetNewPoint nor OnMouseMove is called, so the release counts as a click and sprouts
    // a second bond with a new atom at its end.
    auto tracker = std::make_shared<BondTracker>(a->GetPos(), a, false);
    tracker->PrepareTracking();
    tracker->FinishTracking();
    EXPECT_EQ(a->GetBonds().size(), 2u);
    EXPECT_EQ(page.Atoms().size(), 3u);

    // On empty space the atom made for the click goes again.
    ZVAtom* lone = AtomAt(8000, 8000);
    auto empty = std::make_shared<BondTracker>(lone->GetPos(), lone, true);
    empty->PrepareTracking();
    empty->FinishTracking();
    empty.reset();
    EXPECT_FALSE(page.IsOnPage(lone));
}

// ---- chains ----

TEST_F(StructureTools, AChainDragCountsBondsFromTheDistanceAndBuildsTheZigzag)
{
    ZVAtom* a = AtomAt(2000, 2000);
    Bond(a, AtomAt(2000, 2600));
    EndAction();
    struct Case {
        double distance;
        int bonds;
    };
    // t = L cos 30 degrees: trunc((t / 2 + 3.5 L) / t) = 4; less than L away still 2.
    for (const Case c : {Case{3.5 * kToolsBondLength, 4}, Case{0.5 * kToolsBondLength, 2}, Case{2, 0}}) {
        // These trackers are never finished; they only check the count shown while dragging. The
        // atom counts further down would also reveal anything they left on the page.
        ChainTracker tracker(a, a->GetPos(), false);
        tracker.SetNewPoint(Point{2000 + c.distance, 2000, 0});
        tracker.OnMouseMove();
        EXPECT_EQ(tracker.GetBondCount(), c.bonds) << c.distance;
    }

    const PageSnapshot before = Take();
    {
        ChainTracker tracker(a, a->GetPos(), false);
        tracker.SetNewPoint(Point{2000 + 3.5 * kToolsBondLength, 2000, 0});
        tracker.OnMouseMove();
        // Four bonds need five vertices, the start atom included.
        ASSERT_EQ(tracker.GetVertices().size(), 5u);
        EXPECT_EQ(tracker.FinishTracking(), 0);
    }
    // The two atoms and one bond already there are joined by four new atoms and four new bonds.
    // The remembered size is 4, so it leaves out the existing start atom.
    EXPECT_EQ(page.Atoms().size(), 6u);
    EXPECT_EQ(page.Bonds().size(), 5u);
    EXPECT_EQ(lChainDialogNumAtoms, 4);
    // Alternating up and down, each bond the bond length, no atom over its valence.
    std::vector<ZVAtom*> atoms;
    for (ZVAtom* atom : page.Atoms())
        if (atom->GetPos().y <= 2000 + 1e-6 || atom->GetPos().x > 2000 + 1e-6)
            atoms.push_back(atom);  // the chain, without the atom below the start
    ASSERT_EQ(atoms.size(), 5u);
    // The page's order of atoms is not relied on. The chain runs along x, so sorting by x puts
    // bonded neighbours next to each other.
    std::sort(atoms.begin(), atoms.end(), [](ZVAtom* p, ZVAtom* q) { return p->GetPos().x < q->GetPos().x; });
    for (std::size_t i = 1; i < atoms.size(); ++i) {
        const Point p = atoms[i - 1]->GetPos();
        const Point q = atoms[i]->GetPos();
        EXPECT_NEAR(std::hypot(q.x - p.x, q.y - p.y), kToolsBondLength, 1e-6);
        EXPECT_NE(BondBetween(atoms[i - 1], atoms[i], -1, -1), nullptr);
        if (i > 1) {
            // The product of two successive y steps is negative only when the chain turns from up
            // to down or back, which is what makes it a zigzag.
            EXPECT_LT((q.y - p.y) * (p.y - atoms[i - 2]->GetPos().y), 0);
        }
    }
    for (ZVAtom* atom : atoms)
        EXPECT_LE(Valence(atom), 3);
    ExpectOneUndoStep(before);
}

TEST_F(StructureTools, WithFixedAnglesTheChainTurnsInFifteenDegreeStepsPastEightDegrees)
{
    ZVAtom* a = AtomAt(2000, 2000);
    struct Case {
        double degrees;
        double direction;
    };
    for (const Case c : {Case{10, 15}, Case{7, 0}, Case{-10, -15}}) {
        ChainTracker tracker(a, a->GetPos(), false);
        const double d = 3 * kToolsBondLength;
        tracker.SetNewPoint(
            Point{2000 + d * std::cos(c.degrees * kDegree), 2000 + d * std::sin(c.degrees * kDegree), 0});
        tracker.OnMouseMove();
        EXPECT_NEAR(tracker.GetDirection() / kDegree, c.direction, 1e-9) << c.degrees;
    }
}

TEST_F(StructureTools, OptionWithTheBondToolTurnsBothFixedSwitchesTogether)
{
    ZVAtom* a = AtomAt(2000, 2000);
    // The switches start out different on purpose. Flipping each by itself would turn the angle
    // switch on; the expected result is both off.
    gFixedAng = false;
    gFixedLen = true;
    BondTracker tracker(a->GetPos(), a, false);
    EXPECT_TRUE(tracker.KeyModifiersChanged(false, true, false, false));
    EXPECT_FALSE(gFixedAng);  // one was on: both go off
    EXPECT_FALSE(gFixedLen);
    // The return value tells whether anything changed: pressing option again while it is already
    // held reports false, and letting it go reports true.
    EXPECT_FALSE(tracker.KeyModifiersChanged(false, true, false, false));
    EXPECT_TRUE(tracker.KeyModifiersChanged(false, false, false, false));
    EXPECT_FALSE(gFixedAng);  // the saved switches come back
    EXPECT_TRUE(gFixedLen);
}

TEST_F(StructureTools, AChainDragThatNeverLeftTheAtomBuildsNothing)
{
    ZVAtom* a = AtomAt(2000, 2000);
    ChainTracker tracker(a, a->GetPos(), false);
    // Here 128 means that nothing was built, while a finished chain returns 0.
    EXPECT_EQ(tracker.FinishTracking(), 128);
    EXPECT_EQ(page.Bonds().size(), 0u);
}

TEST_F(StructureTools, WithFreeLengthsTheChainLiesOnTheAxisAndReachesTheMouse)
{
    gFixedLen = false;
    ZVAtom* a = AtomAt(2000, 2000);
    ChainTracker tracker(a, a->GetPos(), false);
    tracker.SetNewPoint(Point{2000 + 2000, 2000 + 300, 0});  // 300 across: bonds of 600
    tracker.OnMouseMove();
    // The mouse is at about 8.5 degrees, yet the direction stays at 0: the sideways distance sets
    // the bond length, 300 / sin 30 degrees = 600, and does not turn the chain.
    EXPECT_EQ(tracker.GetDirection(), 0);
    // k = 600 cos 30 degrees; trunc((2000 + k - 1) / k) bonds.
    const double k = 600 * std::cos(30 * kDegree);
    // With k about 519.6 this is trunc(4.85) = 4 bonds.
    EXPECT_EQ(tracker.GetBondCount(), static_cast<int>(std::trunc((2000 + k - 1) / k)));
    for (const Point& v : tracker.GetVertices())
        EXPECT_TRUE(std::fabs(v.y - 2000) < 1e-6 || std::fabs(v.y - 2300) < 1e-6);  // zigzag to the mouse
}

TEST_F(StructureTools, AnOptionClickDropsAChainOfTheRememberedSize)
{
    lChainDialogNumAtoms = 5;
    // The last argument stands for the option key, which uses the remembered count at once instead
    // of asking.
    const std::vector<ZVBond*> bonds = DropChain(page, {3000, 3000, 0}, true);
    EXPECT_EQ(bonds.size(), 4u);  // five atoms, one of them the click's
    EXPECT_EQ(page.Atoms().size(), 5u);
    for (ZVAtom* atom : page.Atoms())
        EXPECT_LE(Valence(atom), 2);
}

TEST_F(StructureTools, APlainClickAsksForTheChainLengthAndRefusesOneBeyond999)
{
    compat::UseHeadlessBackend();
    compat::OpenApplicationResourceFile(TOLVARINE_STAGED_DATA);
    compat::ClearShownAlerts();
    // The refusal's alert starts the idle timer again; these documents do not idle.
    struct QuietIdle : TestView {
        void App_IdleTasks(bool) override { }
    };
    // Install returns the service it replaces. It is kept and put back at the end so that later
    // tests do not run with the quiet view.
    const std::shared_ptr<ZvViewService> view = ZvServices::View().Install(std::make_shared<QuietIdle>());
    lChainDialogNumAtoms = 5;
    compat::Headless& headless = compat::GetHeadless();
    const auto front = [] { return compat::GetDialogFromWindow(compat::FrontNonFloatingWindow()); };
    bool finished = false;
    // The three tasks run in time order while the clock advances. Checks inside a task that never
    // ran would be skipped silently, so the flag is tested afterwards.
    headless.At(0, [&] {
        EXPECT_TRUE(DropChain(page, {3000, 3000, 0}, false).empty());  // the dialog builds it
        StopIdleTimer();
        finished = true;
    });
    headless.At(0.1, [&] {
        const compat::DialogRef dialog = front();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Item(kAddChainCountItem)->Text(), "5");
        dialog->Item(kAddChainCountItem)->SetText("1000");
        // The answer has to be queued before the button is hit, because the alert comes up while
        // that hit is being handled.
        headless.PushAnswer(1);
        compat::HitDialogItem(dialog->Item(1));
    });
    headless.At(0.2, [&] {
        StopIdleTimer();
        const compat::DialogRef dialog = front();
        ASSERT_NE(dialog, nullptr);
        // A refused count leaves the dialog open with the text moved to the limit, so the second
        // try can use the same field.
        EXPECT_EQ(dialog->Item(kAddChainCountItem)->Text(), "999");  // the nearest limit
        dialog->Item(kAddChainCountItem)->SetText("4");
        compat::HitDialogItem(dialog->Item(1));
    });
    headless.Advance(1);
    ZvServices::View().Install(view);
    EXPECT_TRUE(finished);
    // Exactly one alert shows that 1000 was refused and that 4 then went through without a
    // complaint.
    ASSERT_EQ(compat::ShownAlerts().size(), 1u);
    EXPECT_EQ(compat::ShownAlerts().front().message, "The field value must be between 2 and 999");
    EXPECT_EQ(lChainDialogNumAtoms, 4);
    EXPECT_EQ(page.Atoms().size(), 4u);  // on empty paper the count includes the first atom
    EXPECT_EQ(page.Bonds().size(), 3u);
}

// ---- eraser and cross-hair ----

TEST_F(StructureTools, TheEraserDeletesWhatItPassesOverAsOneUndoStep)
{
    ZVAtom* a = AtomAt(2000, 2000);
    ZVAtom* b = AtomAt(2600, 2000);
    ZVAtom* c = AtomAt(3200, 2000);
    Bond(a, b);
    Bond(b, c);
    EndAction();
    const PageSnapshot before = Take();
    TrackerHandle eraser = TrackEraser(&page, {3200, 2000, 0}, 0, false, false, false, true);
    eraser->SetNewPoint(Point{3200, 2000, 0});
    eraser->OnMouseMove();
    EXPECT_FALSE(page.IsOnPage(c));
    // Erasing c must take the b-c bond with it, and the single step checked below has to bring
    // back both.
    EXPECT_EQ(b->GetBonds().size(), 1u);  // a-b stays connected
    EXPECT_EQ(Valence(b), 1);
    ExpectOneUndoStep(before);
}

TEST_F(StructureTools, TheCrossHairFollowsOneAxisWithShift)
{
    // The first flag is shift. The move is 300 across and 100 down, so the larger x part is
    // followed and y stays at 1000.
    TrackerHandle tracker = TrackXHair(&page, {1000, 1000, 0}, 0, true, false, false, true);
    tracker->SetNewPoint(Point{1300, 1100, 0});
    tracker->OnMouseMove();
    EXPECT_DOUBLE_EQ(document.GetXHairPoint().x, 1300);
    EXPECT_DOUBLE_EQ(document.GetXHairPoint().y, 1000);
    EXPECT_TRUE(tracker->KeyModifiersChanged(false, false, false, false));
    // After shift is let go the same point is given again, and this time both of its coordinates
    // are taken.
    tracker->SetNewPoint(Point{1300, 1100, 0});
    tracker->OnMouseMove();
    EXPECT_DOUBLE_EQ(document.GetXHairPoint().y, 1100);
}

// ---- the dispatch ----

TEST_F(StructureTools, AnEraserClickDeletesTheAtomAndAMissBeepsThenAlerts)
{
    ZVAtom* a = AtomAt(2000, 2000);
    ZVAtom* b = AtomAt(2600, 2000);
    Bond(a, b);
    EndAction();
    services.tools->currentTool = toolid::kEraser;
    const DocScale& scale = *page.GetScale();
    // TrackWindow expects window coordinates, so page positions go through the page's scale first.
    const WindowPoint onB{scale.InternToCurXCoord(2600), scale.InternToCurYCoord(2000), 0};
    EXPECT_EQ(TrackWindow(document, onB, 0, false, false, false, false), nullptr);
    EXPECT_FALSE(page.IsOnPage(b));

    const WindowPoint empty{scale.InternToCurXCoord(9000), scale.InternToCurYCoord(9000), 0};
    for (int i = 0; i < 3; ++i)
        TrackWindow(document, empty, 0, false, false, false, false);
    // The first two misses beep and the third shows the alert instead. The count relies on the
    // fixture having cleared the misses, and on the successful erase above making no sound.
    EXPECT_EQ(services.platform->beeps, 2);
    EXPECT_EQ(services.platform->stringAlerts, std::vector<short>{605});
}

TEST_F(StructureTools, AClickOutsideTheDrawingAreaDoesNothing)
{
    services.tools->currentTool = toolid::kAtom;
    const DocScale& scale = *page.GetScale();
    // The right edge does not belong to the area. The silence is the point: such a click is
    // ignored and is not counted as a miss.
    TrackWindow(document, {scale.InternToCurXCoord(16000), scale.InternToCurYCoord(100), 0}, 0, false, false, false,
                false);
    EXPECT_EQ(services.platform->beeps, 0);
    TrackWindow(document, {scale.InternToCurXCoord(0), scale.InternToCurYCoord(0), 0}, 0, false, false, false, false);
    EXPECT_EQ(services.platform->beeps, 1);  // the left and top edges belong to the area: a miss
}

TEST_F(StructureTools, ADoubleClickOnABondChangesItWithoutATracker)
{
    ZVAtom* a = AtomAt(2000, 2000);
    ZVAtom* b = AtomAt(2600, 2000);
    ZVBond* bond = Bond(a, b);
    bool handled = false;
    // A null result alone could also mean that the tool did not want the click. The handled flag
    // tells the caller that the change was made and no drag follows.
    EXPECT_EQ(TrackBond(&page, nullptr, bond, {2300, 2000, 0}, 1, false, false, false, false, false, handled), nullptr);
    EXPECT_TRUE(handled);
    EXPECT_EQ(bond->GetOrder(), 2);
}

}  // namespace
