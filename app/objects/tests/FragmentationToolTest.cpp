// The bond-breaking tools on a page of real atoms: the cutting line's corners as the pointer and
// the option key move, and a cut of a chain into a reaction step with an intact copy whose atoms
// carry the map numbers of the atoms they were copied from.

#include "FragmentationTool.h"
#include "ArrowObject.h"
#include "CurveServices.h"
#include "RxnAtomMap.h"
#include "RxnInterpreter.h"
#include "RxnServices.h"

#include "AnalysisServices.h"
#include "ChemistryTestKit.h"
#include "PasteTestKit.h"
#include "ZVBond.h"
#include "ZVXWriter.h"
#include "ZvReactionService.h"
#include "vrStartup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

using namespace testbed;
using Point = qk::PointTemplate3D<double>;

// Moves atoms, fragments, arrows and captions by the offset, and records each move.
class MovingTools : public TestTools {
public:
    void MoveStructure(const ZVObjectSet<ZVObject*>& objects, double dx, double dy, bool) override
    {
        moves.push_back({objects, dx, dy});
        std::set<TestFragment*> fragments;
        const auto shift = [&](ZVObject::Rect& r) { r = {r.top + dy, r.left + dx, r.bottom + dy, r.right + dx}; };
        for (ZVObject* object : objects) {
            if (auto* atom = dynamic_cast<ZVAtom*>(object)) {
                atom->SetPos(atom->GetPos() + Point(dx, dy, 0));
                if (auto* fragment = dynamic_cast<TestFragment*>(atom->GetOwnGroup()))
                    fragments.insert(fragment);
            } else if (auto* fragment = dynamic_cast<TestFragment*>(object)) {
                fragments.insert(fragment);
            } else if (ZVArrowObject* arrow = ZVArrowObject::Of(object)) {
                arrow->SetStartAndEnd(arrow->GetHeadPoint() + Point(dx, dy, 0),
                                      arrow->GetEndPoint() + Point(dx, dy, 0));
            } else if (auto* text = dynamic_cast<TestText*>(object)) {
                shift(text->bounds);
            }
        }
        for (TestFragment* fragment : fragments)
            shift(fragment->bounds);
    }
    struct Move {
        ZVObjectSet<ZVObject*> objects;
        double dx;
        double dy;
    };
    std::vector<Move> moves;
};

class Fragmentation : public ChemistryTest {
protected:
    static void SetUpTestSuite() { vrInstallCoreServices(); }
    Fragmentation()
        : m_reactions(ZvServices::Reactions().Install(nullptr))
    {
        InstallAnalysisServices();
        InstallReactionServices();
        InstallCurveServices();
        // The plus signs the layout puts between the pieces.
        services.labels->makeCaption = [](Page* p, const ZVText*) {
            auto caption = std::make_unique<TestText>(p);
            caption->bounds = {-50, -50, 50, 50};
            return caption;
        };
        page.SetInternRect({0, 0, 16000, 12000});
    }
    ~Fragmentation() override
    {
        DisposeReactionMappings(page);
        ZvServices::Reactions().Install(m_reactions);
        ZvServices::Analysis().Install(nullptr);
    }

    // A zig-zag of carbons 520 apart on x, in one fragment.
    std::vector<ZVAtom*> Chain(int n)
    {
        std::vector<ZVAtom*> atoms;
        ZVGroupLikeThing* fragment = nullptr;
        for (int i = 0; i < n; ++i) {
            ZVAtom* atom = AtomAt(520.0 * i, i % 2 ? 300 : 0, fragment);
            fragment = atom->GetOwnGroup();
            if (!atoms.empty())
                Bond(atoms.back(), atom);
            atoms.push_back(atom);
        }
        FragmentOf(atoms.front())->bounds = {-150, -150, 450, 520.0 * (n - 1) + 150};
        return atoms;
    }
    // A drag from one point to the other, ended at mouse-up.
    std::int16_t Drag(bool retrosynthetic, const Point& from, const Point& to)
    {
        RxnBreakBondTracker tracker(from, &page, retrosynthetic);
        tracker.SetNewPoint(to);
        tracker.OnMouseMove();
        cut = tracker.GetCutBonds().size();
        return tracker.FinishTracking();
    }
    std::vector<ZVArrowObject*> Arrows()
    {
        std::vector<ZVArrowObject*> arrows;
        for (ZVArrow* arrow : page.Arrows())
            if (ZVArrowObject* made = ZVArrowObject::Of(arrow))
                arrows.push_back(made);
        return arrows;
    }

    void CutTheMiddleBond(bool retrosynthetic, std::int32_t preset);

    std::size_t cut = 0;
    std::shared_ptr<MovingTools> tools = std::make_shared<MovingTools>();
    ScopedService<ZvToolService> toolSlot{ZvServices::Tools(), tools};
    // The real writer and reader make the copy.
    ScopedService<ZvTextLayoutService> layoutSlot{ZvServices::TextLayout(), std::make_shared<NamedFontLayout>()};
    ScopedService<ZvViewService> viewSlot{ZvServices::View(), std::make_shared<PasteView>()};
    ScopedService<ZvDocumentIOService> ioSlot{ZvServices::DocumentIO(), MakeDocumentWriter()};

private:
    std::shared_ptr<ZvReactionService> m_reactions;
};

TEST_F(Fragmentation, TheLineFollowsThePointerAndTheOptionKeyFixesCorners)
{
    Chain(3);
    RxnBreakBondTracker tracker(Point(0, -1000, 0), &page, false);
    const auto move = [&](double x, double y) {
        tracker.SetNewPoint(Point(x, y, 0));
        tracker.OnMouseMove();
    };
    move(100, -500);
    move(200, -400);  // the one segment follows the pointer
    ASSERT_EQ(tracker.GetPath().size(), 2u);
    EXPECT_EQ(tracker.GetPath().back().x, 200);

    EXPECT_TRUE(tracker.KeyModifiersChanged(false, true, false, false));  // fixes the corner
    EXPECT_FALSE(tracker.KeyModifiersChanged(false, true, false, false));
    ASSERT_EQ(tracker.GetPath().size(), 3u);
    move(205, -400);  // freehand: too near the last corner to add one
    EXPECT_EQ(tracker.GetPath().size(), 3u);
    move(600, -300);
    EXPECT_EQ(tracker.GetPath().size(), 4u);

    EXPECT_TRUE(tracker.KeyModifiersChanged(false, false, false, false));
    move(800, -200);
    EXPECT_EQ(tracker.GetPath().size(), 4u);
    // Back onto the corner before the last takes the last segment away.
    move(201, -401);
    EXPECT_EQ(tracker.GetPath().size(), 3u);

    // A segment across the first bond finds it.
    move(260, 600);
    EXPECT_EQ(tracker.GetCutBonds().size(), 1u);
}

TEST_F(Fragmentation, ALineAcrossNoBondChangesNothing)
{
    Chain(3);
    const std::size_t objects = page.GetObjects().size();
    EXPECT_EQ(Drag(false, Point(0, -1000, 0), Point(2000, -1000, 0)), 0);
    EXPECT_EQ(cut, 0u);
    EXPECT_EQ(page.GetObjects().size(), objects);
    EXPECT_TRUE(Arrows().empty());
}

// Cuts the middle bond of a chain of four carbons.
void Fragmentation::CutTheMiddleBond(bool retrosynthetic, std::int32_t preset)
{
    const std::vector<ZVAtom*> chain = Chain(4);
    ZVObjectSet<ZVObject*> structure;
    chain.front()->GetObjectsInSameGroup(&structure, false);
    const ZVObject::Rect before = ZvSetSelection(&page, structure, false).GetObjectsRect();
    ASSERT_EQ(Drag(retrosynthetic, Point(780, -500, 0), Point(780, 800, 0)), 0);
    ASSERT_EQ(cut, 1u);

    // The middle bond is gone and the copy keeps all three.
    EXPECT_EQ(page.Atoms().size(), 8u);
    EXPECT_EQ(page.Bonds().size(), 5u);
    const std::vector<ZVArrowObject*> arrows = Arrows();
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_EQ(arrows.front()->GetSubtype(), preset);
    // It points away from where the structure was.
    EXPECT_GT(arrows.front()->GetHeadPoint().x, arrows.front()->GetEndPoint().x);

    // The page now reads as the step: two pieces and the intact copy.
    const RxnInterpreter interpreter(page.AllObjects());
    ASSERT_EQ(interpreter.GetSchemes().size(), 1u);
    const RxnScheme& scheme = interpreter.GetSchemes().front();
    ASSERT_EQ(scheme.steps.size(), 1u);
    EXPECT_EQ(scheme.steps.front()->reactants.size(), retrosynthetic ? 1u : 2u);
    EXPECT_EQ(scheme.steps.front()->products.size(), retrosynthetic ? 2u : 1u);

    EXPECT_EQ(document.UndoLabel(), 206);

    // First the copy (dissociative) or the structure (retrosynthetic) moves w + 3L to the right.
    ASSERT_FALSE(tools->moves.empty());
    const MovingTools::Move& first = tools->moves.front();
    EXPECT_NEAR(first.dx, before.right - before.left + 3 * 600, 1e-6);
    EXPECT_EQ(first.objects.count(chain.front()), retrosynthetic ? 1u : 0u);

    // Every atom of the chain shares its automatic map number with one atom of the copy.
    std::vector<int> numbers;
    for (ZVAtom* atom : page.Atoms())
        numbers.push_back(GetAtomMapNumber(*atom));
    for (ZVAtom* atom : chain) {
        const int number = GetAtomMapNumber(*atom);
        EXPECT_GT(number, 0);
        EXPECT_EQ(std::count(numbers.begin(), numbers.end(), number), 2);
    }
}

TEST_F(Fragmentation, TheDissociativeToolDrawsThePiecesGivingTheCopy)
{
    CutTheMiddleBond(false, arrowtype::kSmallSolid);
}

TEST_F(Fragmentation, TheRetrosyntheticToolDrawsTheStructureGivingThePieces)
{
    CutTheMiddleBond(true, arrowtype::kSmallRetrosynthetic);
}

TEST_F(Fragmentation, ACarbonLeftWithoutBondsIsShownAsALabelledAtom)
{
    const std::vector<ZVAtom*> chain = Chain(3);
    ASSERT_EQ(Drag(false, Point(260, -500, 0), Point(260, 800, 0)), 0);
    ASSERT_EQ(cut, 1u);
    ASSERT_NE(chain[0]->GetLabel(), nullptr);
    EXPECT_EQ(chain[0]->GetLabel()->GetText(), "C");
    EXPECT_EQ(chain[1]->GetLabel(), nullptr);
}

TEST_F(Fragmentation, AromaticBondsAreKeptAndSaySo)
{
    const std::vector<ZVAtom*> chain = Chain(3);
    ZVBond* first = chain[0]->GetBonds().front();
    services.selections->aromaticBonds = {first};
    page.AllObjects().InvalidateChemistry();
    const std::size_t objects = page.GetObjects().size();
    Drag(false, Point(260, -500, 0), Point(260, 800, 0));
    EXPECT_EQ(services.platform->stringAlerts, (std::vector<short>{610}));
    EXPECT_EQ(page.GetObjects().size(), objects);
}

}  // namespace
