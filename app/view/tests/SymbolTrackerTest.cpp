// The symbol and charge tools: where a charge put down on an atom goes, what its atom learns,
// picking symbols up with shift, and undo of a new symbol.

#include "ToolTrackersKit.h"

#include "ZVSymbol.h"
#include "ZvSelection.h"

#include <numbers>

namespace {

using namespace trackerkit;

// Symbols belong to the atom the test names.
class ChargeTools : public testbed::TestTools {
public:
    ZVObject* FindClosestChargeableObject(const ZvSelection&, const ZVSymbol&) override { return owner; }
    ZVObject* owner = nullptr;
};

struct SymbolTool : TrackerPage {
    SymbolTool()
    {
        charges->currentTool = 29;
        charges->currentToolSubType = 8;  // a plus
    }
    std::shared_ptr<ChargeTools> charges = std::make_shared<ChargeTools>();
    testbed::ScopedService<ZvToolService> chargeSlot{ZvServices::Tools(), charges};

    ZVSymbol* NewSymbol(ZVXSymbolType kind, const Point& at)
    {
        ZVSymbol* symbol = page.MakeZVSymbol(kind, -1);
        symbol->SetStartAndEnd(at, at);
        return symbol;
    }
    // The start point of a one-size symbol put beside the atom, as angle and distance from the
    // centre of the atom's rectangle.
    static std::pair<double, double> Placement(const ZVSymbol* symbol, const ZVAtom* atom)
    {
        const auto r = atom->GetBounds();
        const double cx = (r.left + r.right) / 2;
        const double cy = (r.top + r.bottom) / 2;
        const Point s = symbol->GetStartPoint();
        return {std::atan2(s.y - cy, s.x - cx) * 180 / std::numbers::pi, std::hypot(s.x - cx, s.y - cy)};
    }
    // max(width sum, height sum) / 2 + 37.5 for a 1-unit atom and the test's 10-unit symbol.
    static constexpr double kDistance = 11.0 / 2 + 37.5;
};

TEST_F(SymbolTool, AChargeOnALoneAtomGoesUpAndToTheRightAndMarksItsChemistry)
{
    ZVAtom* atom = AtomAt(1000, 1000);
    charges->owner = atom;
    page.ChangedChemistry().clear();
    ZVSymbol* plus = NewSymbol(ZVXSymbolType(8), {1000, 1000, 0});
    SymbolTracker tracker(plus, atom, false, nullptr);
    EXPECT_TRUE(tracker.IsPlacing());
    tracker.FinishTracking();

    const auto [angle, distance] = Placement(plus, atom);
    EXPECT_NEAR(angle, -45, 1e-9);  // y grows downward: up and to the right
    EXPECT_NEAR(distance, kDistance, 1e-9);
    const double length = page.GetDrawSetting(kZVXProp_LabelStyleSize).AsDouble() / kScreenScale * 15;
    EXPECT_NEAR(plus->GetEndPoint().x, plus->GetStartPoint().x - length, 1e-9);
    EXPECT_EQ(plus->GetEndPoint().y, plus->GetStartPoint().y);
    EXPECT_EQ(page.ChangedChemistry().count(atom), 1u);  // its charge, formula and hydrogens follow
}

TEST_F(SymbolTool, BondsChooseTheSideOfTheCharge)
{
    struct Case {
        std::vector<Point> neighbours;
        double angle;  // of the charge from the atom, degrees on the screen
    };
    const Case cases[] = {
        {{{1600, 400, 0}}, -90},  // a bond up and to the right: straight up
        {{{1600, 400, 0}, {1000, 400, 0}}, 90},  // up-right and up blocked: straight down
        {{{1600, 1000, 0}}, -45},  // a bond to the right leaves up-right free
    };
    for (const Case& c : cases) {
        ZVAtom* atom = AtomAt(5000, 1000);
        for (const Point& n : c.neighbours)
            Bond(atom, AtomAt(n.x + 4000, n.y));
        charges->owner = atom;
        ZVSymbol* plus = NewSymbol(ZVXSymbolType(8), atom->GetPos());
        SymbolTracker tracker(plus, atom, false, nullptr);
        const auto [angle, distance] = Placement(plus, atom);
        EXPECT_NEAR(angle, c.angle, 1e-9) << c.neighbours.size() << " bonds";
        EXPECT_NEAR(distance, kDistance, 1e-9);
        page.KillAllObjects();
    }
}

TEST_F(SymbolTool, DraggingTurnsTheChargeAroundItsAtomAtTheSameDistance)
{
    ZVAtom* atom = AtomAt(1000, 1000);
    charges->owner = atom;
    ZVSymbol* plus = NewSymbol(ZVXSymbolType(8), {1000, 1000, 0});
    SymbolTracker tracker(plus, atom, false, nullptr);
    const Point centre = tracker.GetStartPoint();  // the reference centre
    MoveTo(tracker, {centre.x, centre.y + 1000, 0});  // straight below
    const Point s = plus->GetStartPoint();
    const double angle = std::atan2(s.y - centre.y, s.x - centre.x) * 180 / std::numbers::pi;
    const double distance = std::hypot(s.x - centre.x, s.y - centre.y);
    EXPECT_NEAR(angle, 90, 1e-9);
    EXPECT_NEAR(distance, kDistance, 1e-9);
}

TEST_F(SymbolTool, ANewSymbolIsOneUndoableCreation)
{
    ZVAtom* atom = AtomAt(1000, 1000);
    charges->owner = atom;
    document.undoSteps.clear();
    bool handled = false;
    TrackerHandle tracker = TrackSymbol(&page, nullptr, {3000, 3000, 0}, 0, false, false, false, true, handled);
    ASSERT_NE(tracker, nullptr);
    EXPECT_TRUE(handled);
    ASSERT_EQ(page.Symbols().size(), 1u);
    ZVSymbol* symbol = page.Symbols().front();
    tracker->FinishTracking();
    tracker.reset();
    document.PerformUndoSteps();
    EXPECT_TRUE(symbol->IsDeleted() || page.Symbols().empty());
}

TEST_F(SymbolTool, ShiftOnNothingBeepsTwiceThenAlerts)
{
    ZVAtom* atom = AtomAt(1000, 1000);
    ZVSymbol* held = NewSymbol(ZVXSymbolType(8), {2000, 2000, 0});
    charges->owner = atom;
    bool handled = false;
    TrackSymbol(&page, held, {2000, 2000, 0}, 0, true, false, false, true, handled);  // a pick-up resets
    const int beeps = services.platform->beeps;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(TrackSymbol(&page, nullptr, {9000, 9000, 0}, 0, true, false, false, true, handled), nullptr);
    EXPECT_EQ(services.platform->beeps - beeps, 2);
    EXPECT_EQ(services.platform->stringAlerts, (std::vector<short>{604, 604}));

    charges->currentTool = 3;
    EXPECT_EQ(TrackSymbol(&page, held, {2000, 2000, 0}, 0, true, false, false, true, handled), nullptr);
    EXPECT_FALSE(handled);
}

TEST_F(SymbolTool, ALonePairLiesAcrossItsDirection)
{
    ZVAtom* atom = AtomAt(1000, 1000);
    charges->owner = atom;
    ZVSymbol* pair = NewSymbol(ZVXSymbolType(0), {1000, 1000, 0});
    SymbolTracker tracker(pair, atom, false, nullptr);
    const Point s = pair->GetStartPoint();
    const Point e = pair->GetEndPoint();
    // Up and to the right of the atom, across that direction: its points differ along (1, 1).
    const double along = (e.x - s.x) + (e.y - s.y);
    const double across = (e.x - s.x) - (e.y - s.y);
    EXPECT_NEAR(across, 0, 1e-9);
    EXPECT_GT(std::fabs(along), 0);
    EXPECT_LT((s.y + e.y) / 2, 1000);
    EXPECT_GT((s.x + e.x) / 2, 1000);
}

}  // namespace
