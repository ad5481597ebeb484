// Drawn reactions mapped by the chemistry core's atom mapper: ethanol and acetic acid to ethyl
// acetate and water on a page of real atoms, with the reaction read by the interpreter. The
// carbon skeleton maps onto itself, a map drawn by hand is kept as drawn, the reaction centre is
// marked on the bonds, and clearing takes exactly the selected atoms out of the map.

#include "RxnAutoMap.h"
#include "RxnAtomMap.h"
#include "RxnInterpreter.h"
#include "RxnServices.h"

#include "AnalysisServices.h"
#include "ChemistryTestKit.h"
#include "ReactionMapTracker.h"
#include "ZVBond.h"
#include "ZvReactionService.h"
#include "vrStartup.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace testbed;
using Point = qk::PointTemplate3D<double>;
using Rect = qk::RectTemplate<double>;

class RxnAutoMapTest : public ChemistryTest {
protected:
    static void SetUpTestSuite() { vrInstallCoreServices(); }
    RxnAutoMapTest()
        : m_reactions(ZvServices::Reactions().Install(nullptr))
    {
        InstallAnalysisServices();
        InstallReactionServices();
        services.labels->scripts["OH"] = Element(8, "OH", 1);
        services.labels->scripts["O"] = Element(8, "O", 0);
        services.labels->scripts["H2O"] = Element(8, "H2O", 2);
    }
    ~RxnAutoMapTest() override
    {
        DisposeReactionMappings(page);
        ZvServices::Reactions().Install(m_reactions);
        ZvServices::Analysis().Install(nullptr);
    }

    // A zig-zag of atoms 600 apart from x, in one fragment; labels where given.
    std::vector<ZVAtom*> Chain(double x, const std::vector<std::string>& labels)
    {
        std::vector<ZVAtom*> atoms;
        ZVGroupLikeThing* fragment = nullptr;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            ZVAtom* atom = AtomAt(x + 520.0 * static_cast<double>(i), i % 2 ? 300 : 0, fragment);
            fragment = atom->GetOwnGroup();
            if (!labels[i].empty())
                LabelOn(atom, labels[i]);
            if (!atoms.empty())
                Bond(atoms.back(), atom);
            atoms.push_back(atom);
        }
        return atoms;
    }
    // A label as wide and high as its text would stand.
    void LabelOn(ZVAtom* atom, const std::string& text)
    {
        const Point p = atom->GetPos();
        Label(atom, text).bounds = {p.y - 120, p.x - 120, p.y + 120, p.x + 120};
    }
    ZVAtom* Branch(ZVAtom* from, const std::string& label, std::int8_t order)
    {
        ZVAtom* atom = AtomAt(from->GetPos().x, from->GetPos().y + 600, from->GetOwnGroup());
        LabelOn(atom, label);
        Bond(from, atom, order, order == 2 ? 2 : 1);
        return atom;
    }
    void Plus(double x)
    {
        auto* symbol = Make<TestSymbol>(page);
        symbol->madeKind = 8;
        symbol->bounds = {100, x - 50, 200, x + 50};
    }
    void Arrow(double from, double to)
    {
        auto* arrow = Make<TestArrow>(page);
        arrow->tail = {from, 150, 0};
        arrow->head = {to, 150, 0};
        arrow->bounds = {100, from - 50, 200, to + 50};
    }

    // CH3-CH2-OH + CH3-C(=O)-OH -> CH3-C(=O)-O-CH2-CH3 + H2O
    void Draw()
    {
        ethanol = Chain(0, {"", "", "OH"});
        acid = Chain(2000, {"", "", "OH"});
        acidCarbonyl = Branch(acid[1], "O", 2);
        Plus(1600);
        Arrow(3600, 5000);
        ester = Chain(5600, {"", "", "O", "", ""});
        esterCarbonyl = Branch(ester[1], "O", 2);
        water = Chain(8600, {"H2O"}).front();
        Plus(8300);
        FitFragments();
    }
    // Each structure's bounds are those of its atoms and labels.
    void FitFragments()
    {
        std::map<TestFragment*, Rect> extent;
        for (ZVAtom* atom : page.Atoms()) {
            const Point p = atom->GetPos();
            const Rect around(p.y - 150, p.x - 150, p.y + 150, p.x + 150);
            auto [at, added] = extent.emplace(FragmentOf(atom), around);
            if (!added)
                at->second = UnionRect(at->second, around);
        }
        for (const auto& [fragment, bounds] : extent)
            fragment->bounds = bounds;
    }

    int Number(const ZVAtom* atom) { return GetAtomMapNumber(*atom); }
    const MappedAtomList& List() { return MakeReactionMaps(page).mapList; }
    ZVBond* BondBetween(ZVAtom* a, ZVAtom* b)
    {
        for (ZVBond* bond : a->GetBonds())
            if (bond->GetAtom1() == b || bond->GetAtom2() == b)
                return bond;
        return nullptr;
    }
    // The carbons of the skeleton and the product atoms they become.
    std::vector<std::pair<ZVAtom*, ZVAtom*>> Skeleton()
    {
        return {{ethanol[0], ester[4]},
                {ethanol[1], ester[3]},
                {acid[0], ester[0]},
                {acid[1], ester[1]},
                {acidCarbonyl, esterCarbonyl}};
    }

    std::vector<ZVAtom*> ethanol;
    std::vector<ZVAtom*> acid;
    std::vector<ZVAtom*> ester;
    ZVAtom* acidCarbonyl = nullptr;
    ZVAtom* esterCarbonyl = nullptr;
    ZVAtom* water = nullptr;

private:
    std::shared_ptr<ZvReactionService> m_reactions;
};

// The esterification drawn.
class RxnEsterification : public RxnAutoMapTest {
protected:
    RxnEsterification() { Draw(); }
};

TEST_F(RxnEsterification, TheReactionReadsAsOneStepOfTwoReactantsAndTwoProducts)
{
    const RxnInterpreter* reading = All().GetRxnInterpreter();
    ASSERT_NE(reading, nullptr);
    ASSERT_EQ(reading->GetAllRxnReactionStep().size(), 1u);
    EXPECT_EQ(reading->GetAllRxnReactionStep().front().reactants.size(), 2u);
    EXPECT_EQ(reading->GetAllRxnReactionStep().front().products.size(), 2u);
}

TEST_F(RxnEsterification, MappingTheStepMapsTheCarbonSkeletonOntoItselfWithAutomaticNumbers)
{
    MapReactionAtoms(All());
    for (const auto& [reactant, product] : Skeleton()) {
        EXPECT_GT(Number(reactant), 0);
        EXPECT_EQ(Number(reactant), Number(product));
    }
    EXPECT_EQ(List().NumManual(), 0);
    // The ethanol oxygen becomes the ester oxygen and the acid's hydroxyl leaves as the water:
    // the acyl C-O bond breaks and the ester's C(=O)-O bond is made (2 "MakeOrBreak"); bonds
    // that stay as they were keep no mark.
    EXPECT_EQ(Number(ethanol[2]), Number(ester[2]));
    EXPECT_GT(Number(acid[2]), 0);
    EXPECT_EQ(Number(acid[2]), Number(water));
    EXPECT_EQ(BondBetween(acid[1], acid[2])->GetReactionParticipation(), 2);
    EXPECT_EQ(BondBetween(ester[1], ester[2])->GetReactionParticipation(), 2);
    EXPECT_EQ(BondBetween(ethanol[0], ethanol[1])->GetReactionParticipation(), 0);
    EXPECT_EQ(BondBetween(ethanol[1], ethanol[2])->GetReactionParticipation(), 0);
    EXPECT_EQ(BondBetween(ester[2], ester[3])->GetReactionParticipation(), 0);
}

TEST_F(RxnEsterification, AMapDrawnByHandIsKeptAsDrawnAndComesFirst)
{
    // The ethanol oxygen drawn onto the water: not what the mapper would choose.
    DefineAtomMap(*ethanol[2], water, true);
    MapReactionAtoms(All());
    EXPECT_EQ(Number(ethanol[2]), 1);
    EXPECT_EQ(Number(water), 1);
    EXPECT_EQ(List().GetMappedAtoms(water)->size(), 2u);
    EXPECT_EQ(List().NumManual(), 1);
    for (const auto& [reactant, product] : Skeleton()) {
        EXPECT_GT(Number(reactant), 1);
        EXPECT_EQ(Number(reactant), Number(product));
    }
}

TEST_F(RxnEsterification, TheToolMapsByHandThenTheRestOfTheStep)
{
    services.preferences->values["autoRxnMap"] = ZVVariant(true);
    {
        ReactionToolTracker tracker(ethanol[0]->GetPos(), ethanol[0], false);
        tracker.SetNewPoint(ester[4]->GetPos());
        tracker.OnMouseMove();
        EXPECT_EQ(tracker.GetTargetAtom(), ester[4]);
        EXPECT_EQ(tracker.FinishTracking(), 0);
    }
    EXPECT_EQ(Number(ethanol[0]), 1);
    EXPECT_EQ(Number(ester[4]), 1);
    EXPECT_EQ(List().NumManual(), 1);
    EXPECT_EQ(Number(acid[1]), Number(ester[1]));
    EXPECT_GT(Number(acid[1]), 1);
    EXPECT_TRUE(MakeReactionMaps(page).IsShown());

    // A carbon dropped on an oxygen asks first; a release over nothing unmaps the start atom.
    {
        ReactionToolTracker tracker(acid[0]->GetPos(), acid[0], false);
        tracker.SetNewPoint(esterCarbonyl->GetPos());
        tracker.OnMouseMove();
        tracker.FinishTracking();
    }
    EXPECT_EQ(services.platform->stringAlerts, (std::vector<short>{609}));
    EXPECT_EQ(List().MapNumber(acid[0]), List().MapNumber(esterCarbonyl));
    {
        ReactionToolTracker tracker(acid[0]->GetPos(), acid[0], false);
        tracker.SetNewPoint(Point(20000, 20000, 0));
        tracker.OnMouseMove();
        EXPECT_EQ(tracker.GetTargetAtom(), nullptr);
        tracker.FinishTracking();
    }
    EXPECT_EQ(List().MapNumber(acid[0]), -1);
}

TEST_F(RxnEsterification, ClearingTakesTheSelectedAtomsOutAndResetsTheirBonds)
{
    MapReactionAtoms(All());
    const int partner = Number(ester[0]);
    ASSERT_GT(partner, 0);
    ZvSetSelection some(&page, ZVObjectSet<ZVObject*>{acid[0], acid[1]}, false);
    ClearReactionMap(some);
    EXPECT_EQ(Number(acid[0]), -1);
    EXPECT_EQ(Number(acid[1]), -1);
    EXPECT_EQ(Number(ester[0]), -1);  // its element shrank to one atom
    EXPECT_GT(Number(ethanol[0]), 0);
    for (ZVBond* bond : acid[1]->GetBonds())
        EXPECT_EQ(bond->GetReactionParticipation(), 0);
    EXPECT_EQ(document.UndoLabel(), 249);
}

TEST_F(RxnAutoMapTest, TwoStepsAreBothMappedButTheSharedStructureKeepsItsBondsUnmarked)
{
    // Ethanol -> acetaldehyde -> acetic acid.
    const std::vector<ZVAtom*> alcohol = Chain(0, {"", "", "OH"});
    Arrow(1500, 2700);
    const std::vector<ZVAtom*> aldehyde = Chain(3200, {"", ""});
    Branch(aldehyde[1], "O", 2);
    Arrow(4700, 5900);
    const std::vector<ZVAtom*> carboxylic = Chain(6400, {"", "", "OH"});
    Branch(carboxylic[1], "O", 2);
    FitFragments();
    ASSERT_EQ(All().GetRxnInterpreter()->GetAllRxnReactionStep().size(), 2u);

    MapReactionAtoms(All());
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_GT(Number(alcohol[i]), 0);
        EXPECT_EQ(Number(alcohol[i]), Number(aldehyde[i]));
        EXPECT_EQ(Number(aldehyde[i]), Number(carboxylic[i]));
    }
    EXPECT_EQ(List().GetMappedAtoms(aldehyde[0])->size(), 3u);  // one atom followed through both
    EXPECT_NE(BondBetween(alcohol[1], alcohol[2])->GetReactionParticipation(), 0);
    for (ZVAtom* atom : aldehyde)
        for (const ZVBond* bond : atom->GetBonds())
            EXPECT_EQ(bond->GetReactionParticipation(), 0);
}

}  // namespace
